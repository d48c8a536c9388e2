#include "Produtos/Barra.h"

#include "Funcoes/Conversoes.h"
#include "Funcoes/Digitos.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Produtos/Consulta.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

VX_LAYOUT(TFmBarra,
          VX_MEMBERS(PageControl1, TabBarras, TabQuantidades, TbBarra, TbBarraQtde, DsBarra, DsBarraQtde, DBGrid1,
                     DBGrid2, PopupMenu1, ReplicarCode1281, BtnConfirmar, BtnGeraEAN13, BtnGeraCode128, BtnFechar)
              VX_HANDLERS(FormCreate, FormClose, BtnConfirmarClick, BtnGeraEAN13Click, BtnGeraCode128Click,
                          BtnFecharClick, ReplicarCode128Click))

namespace {

// The editable codes of a row and the values they had when loaded.
const char* const kEditaveis[][2] = {{"Barra", "Barra_Ori"},
                                     {"Barra28", "Barra28_Ori"},
                                     {"BarraCli", "BarraCli_Ori"},
                                     {"Est_Mínimo", "Est_Mínimo_Ori"},
                                     {"Est_Maximo", "Est_Maximo_Ori"}};

String Campo(TDataSet* d, const char* nome) { return d->FieldByName(nome)->AsString(); }

}  // namespace

TFmBarra::TFmBarra(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TFmBarra::~TFmBarra() {
  PopupMenu1->OnPopup = nullptr;
  TbBarra->BeforePost = nullptr;
  TbBarra->AfterScroll = nullptr;
  TbBarraQtde->OnNewRecord = nullptr;
}

void TFmBarra::FormCreate(TObject*) {
  PageControl1->SetActivePage(TabBarras);
  produto_ = Tabela->tbProduto && Tabela->tbProduto->Active() ? Tabela->tbProduto->FieldByName("CODIGO")->AsString()
                                                              : String();
  TbBarraQtde->FieldDefs().Add("Barra", ftString, 18);
  TbBarraQtde->FieldDefs().Add("Qtde", ftFloat, 0);
  TbBarraQtde->FieldDefs().Add("Codigo", ftString, 15);
  TbBarraQtde->FieldDefs().Add("Cor", ftString, 6);
  TbBarraQtde->FieldDefs().Add("Tam", ftString, 4);
  TbBarraQtde->CreateDataSet();
  TbBarra->Tag = 0;
  for (auto [nome, tamanho] : std::initializer_list<std::pair<const char*, int>>{
           {"Qual", 1}, {"Cor", 6}, {"Desc_Cor", 80}, {"Tam", 4}, {"Barra", 13}, {"Barra28", 6}, {"BarraCli", 25},
           {"Barra_Ori", 13}, {"Barra28_Ori", 6}, {"BarraCli_Ori", 25}})
    TbBarra->FieldDefs().Add(nome, ftString, tamanho);
  for (const char* nome : {"Est_Mínimo", "Est_Maximo", "Qtde", "Est_Mínimo_Ori", "Est_Maximo_Ori"})
    TbBarra->FieldDefs().Add(nome, ftFloat, 0);
  TbBarra->CreateDataSet();
  PopupMenu1->OnPopup = [this](TObject* s) { PopupMenu1Popup(s); };
  TbBarra->BeforePost = [this](TDataSet* d) { TbBarraBeforePost(d); };
  TbBarra->AfterScroll = [this](TDataSet* d) { TbBarraAfterScroll(d); };
  TbBarraQtde->OnNewRecord = [this](TDataSet* d) { TbBarraQtdeNewRecord(d); };
  auto linhas = Abre("SELECT I.TIPO, I.COR, C.DESCRICAO, I.TAM, MAX(I.BARRA), MAX(I.BARRA28), MAX(I.BARRACLI),"
                     " SUM(I.QUANTIDADE), MAX(I.QTDE_MIN), MAX(I.QTDE_MAX) FROM " +
                         Funcoes::DBLocal("PRODUTO") + " P INNER JOIN " + Funcoes::DBLocal("PA_ITEN") +
                         " I ON (I.CODIGO = P.CODIGO) LEFT JOIN " + Funcoes::DBLocal("FAIXA_ITEN") +
                         " F ON (F.FAIXA = P.FAIXA AND F.TAMANHO = I.TAM) LEFT JOIN " + Funcoes::DBLocal("CADCOR") +
                         " C ON (C.COR = I.COR) WHERE P.CODIGO = :P AND I.TIPO = '1'"
                         " GROUP BY P.DESCRICAO, P.UNIDADE, I.TIPO, I.COR, I.TAM, F.POSICAO, C.DESCRICAO"
                         " ORDER BY MAX(I.ORDEM), F.POSICAO",
                     {{"P", produto_}});
  for (auto& l : linhas) {
    TbBarra->Append();
    const char* campos[] = {"Qual", "Cor", "Desc_Cor", "Tam", "Barra", "Barra28", "BarraCli"};
    for (int i = 0; i < 7; ++i) TbBarra->FieldByName(campos[i])->SetAsString(Texto(l[i]));
    TbBarra->FieldByName("Qtde")->SetAsFloat(Numero(l[7]));
    TbBarra->FieldByName("Est_Mínimo")->SetAsFloat(Numero(l[8]));
    TbBarra->FieldByName("Est_Maximo")->SetAsFloat(Numero(l[9]));
    for (auto& e : kEditaveis) TbBarra->FieldByName(e[1])->SetAsString(Campo(TbBarra, e[0]));
    TbBarra->Post();
  }
  try {
    for (auto& l : Abre("SELECT BARRA, QTDE, CODIGO, COR, TAM FROM " + Funcoes::DBLocal("PA_BARRA") + " WHERE CODIGO = :P",
                        {{"P", produto_}})) {
      TbBarraQtde->Append();
      TbBarraQtde->FieldByName("Barra")->SetAsString(Texto(l[0]));
      TbBarraQtde->FieldByName("Qtde")->SetAsFloat(Numero(l[1]));
      TbBarraQtde->FieldByName("Codigo")->SetAsString(Texto(l[2]));
      TbBarraQtde->FieldByName("Cor")->SetAsString(Texto(l[3]));
      TbBarraQtde->FieldByName("Tam")->SetAsString(Texto(l[4]));
      TbBarraQtde->Post();
    }
  } catch (const std::exception&) {
    TabQuantidades->SetTabVisible(false);
  }
  TbBarra->First();
  TbBarra->Tag = 1;
  TbBarraAfterScroll(TbBarra);
}

void TFmBarra::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

// The pack barcodes shown are those of the current colour and size.
void TFmBarra::TbBarraAfterScroll(TDataSet*) {
  if (TbBarra->Tag != 1) return;
  TbBarraQtde->SetFilter("codigo = " + Funcoes::TextoSQL(produto_) + " and cor = " +
                         Funcoes::TextoSQL(Campo(TbBarra, "Cor")) + " and tam = " +
                         Funcoes::TextoSQL(Campo(TbBarra, "Tam")));
  TbBarraQtde->SetFiltered(true);
}

void TFmBarra::TbBarraQtdeNewRecord(TDataSet* d) {
  d->FieldByName("Codigo")->SetAsString(produto_);
  d->FieldByName("Cor")->SetAsString(Campo(TbBarra, "Cor"));
  d->FieldByName("Tam")->SetAsString(Campo(TbBarra, "Tam"));
}

// A typed code that another stock item carries is emptied, with one message per such item.
void TFmBarra::TbBarraBeforePost(TDataSet*) {
  if (TbBarra->Tag != 1) return;
  const String cor = Campo(TbBarra, "Cor"), tam = Campo(TbBarra, "Tam");
  for (const auto& [campo, coluna] : {std::pair<const char*, const char*>{"Barra28", "BARRA28"}, {"Barra", "BARRA"}}) {
    const String valor = Trim(Campo(TbBarra, campo));
    if (valor.empty()) continue;
    bool limpa = false;
    for (auto& l : Abre("SELECT CODIGO, COR, TAM, TIPO FROM " + Funcoes::DBLocal("PA_ITEN") + " WHERE " + coluna + " = :B",
                        {{"B", valor}})) {
      if (Texto(l[0]) == produto_ && Texto(l[1]) == cor && Texto(l[2]) == tam) continue;
      Application->MessageBox("Barra já cadastrada.\nCódigo - " + Texto(l[0]) + "\nCor - " + Texto(l[1]) + "\nTam - " +
                                  Texto(l[2]) + "\nQualidade - " + Texto(l[3]),
                              Caption(), MB_ICONINFORMATION);
      limpa = true;
    }
    if (limpa) TbBarra->FieldByName(campo)->SetAsString("");
  }
}

void TFmBarra::Log() {
  Funcoes::GeraLog("BARRAS PRODUTO", "ALTERACAO DE CODIGO DE BARRAS PRODUTO " + produto_, Funcoes::oplAlteracao,
                   produto_);
}

void TFmBarra::BtnGeraEAN13Click(TObject*) {
  if (PageControl1->ActivePage() == TabQuantidades) {
    // pack barcodes: the next stem after the largest stored one
    for (TbBarraQtde->First(); !TbBarraQtde->Eof(); TbBarraQtde->Next()) {
      if (!Trim(Campo(TbBarraQtde, "Barra")).empty()) continue;
      const String maior = Primeiro("SELECT MAX(SUBSTRING(BARRA FROM 1 FOR 12)) FROM " + Funcoes::DBLocal("PA_BARRA"));
      const int64_t proximo = StrToIntDef(Trim(maior), 0) + 1;
      const String barra = Funcoes::Calcula_digito_EAN13(Funcoes::LeftPad(IntToStr(proximo), U'0', 12));
      Executa("UPDATE " + Funcoes::DBLocal("PA_BARRA") +
                  " SET BARRA = :B WHERE CODIGO = :P AND COR = :C AND TAM = :T AND QTDE = :Q"
                  " AND (BARRA IS NULL OR BARRA = '')",
              {{"B", barra},
               {"P", produto_},
               {"C", Campo(TbBarraQtde, "Cor")},
               {"T", Campo(TbBarraQtde, "Tam")},
               {"Q", TbBarraQtde->FieldByName("Qtde")->AsFloat()}});
      TbBarraQtde->Edit();
      TbBarraQtde->FieldByName("Barra")->SetAsString(barra);
      TbBarraQtde->Post();
    }
    Tabela->IBDatabase->CommitRetaining();
    Log();
    return;
  }
  const String limite = Tabela->tbEmpresa->FieldByName("EMP_EAN13")->AsString();
  for (TbBarra->First(); !TbBarra->Eof(); TbBarra->Next()) {
    TbBarra->Edit();
    const String cor = Campo(TbBarra, "Cor"), tam = Campo(TbBarra, "Tam");
    if (Funcoes::ExisteBarra("BARRA", produto_, cor, tam, "P")) {
      TbBarra->FieldByName("Barra")->SetAsString(
          Primeiro("SELECT BARRA FROM " + Funcoes::DBLocal("PA_ITEN") +
                       " WHERE CODIGO = :P AND COR = :C AND TAM = :T AND TIPO = '1' AND BARRA <> ''",
                   {{"P", produto_}, {"C", cor}, {"T", tam}}));
    } else {
      if (!Funcoes::VerificaLimiteBarraEAN13(limite)) return;
      const String barra = Funcoes::Gera_EAN13(produto_, cor, tam, "P");
      TbBarra->FieldByName("Barra")->SetAsString(barra);
      TbBarra->FieldByName("Barra_Ori")->SetAsString(barra);
    }
    TbBarra->Post();
  }
  Log();
  Tabela->IBDatabase->CommitRetaining();
}

void TFmBarra::BtnGeraCode128Click(TObject*) {
  for (TbBarra->First(); !TbBarra->Eof(); TbBarra->Next()) {
    TbBarra->Edit();
    const String cor = Campo(TbBarra, "Cor"), tam = Campo(TbBarra, "Tam");
    if (Funcoes::ExisteBarra("BARRA28", produto_, cor, tam, "P"))
      TbBarra->FieldByName("Barra28")->SetAsString(
          Primeiro("SELECT BARRA28 FROM " + Funcoes::DBLocal("PA_ITEN") +
                       " WHERE CODIGO = :P AND COR = :C AND TAM = :T AND TIPO = '1' AND BARRA28 <> ''",
                   {{"P", produto_}, {"C", cor}, {"T", tam}}));
    else
      TbBarra->FieldByName("Barra28")->SetAsString(Funcoes::Gera_EAN28(produto_, cor, tam));
    TbBarra->Post();
  }
  Log();
  Tabela->IBDatabase->CommitRetaining();
}

void TFmBarra::PopupMenu1Popup(TObject*) {
  TField* campo = DBGrid1->SelectedField();
  ReplicarCode1281->SetEnabled(campo && campo->FieldName() == "BarraCli");
}

void TFmBarra::ReplicarCode128Click(TObject*) {
  for (TbBarra->First(); !TbBarra->Eof(); TbBarra->Next()) {
    if (!Campo(TbBarra, "BarraCli").empty()) continue;
    TbBarra->Edit();
    TbBarra->FieldByName("BarraCli")->SetAsString(Campo(TbBarra, "Barra28"));
    TbBarra->Post();
  }
}

// The changed rows of every stock item of their colour and size, the pack barcodes and the audit
// row, as one operation.
void TFmBarra::BtnConfirmarClick(TObject*) {
  if (TbBarra->State() == dsEdit || TbBarra->State() == dsInsert) TbBarra->Post();
  if (TbBarraQtde->State() == dsEdit || TbBarraQtde->State() == dsInsert) TbBarraQtde->Post();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    for (TbBarra->First(); !TbBarra->Eof(); TbBarra->Next()) {
      bool mudou = false;
      for (auto& e : kEditaveis) mudou = mudou || Campo(TbBarra, e[0]) != Campo(TbBarra, e[1]);
      if (!mudou) continue;
      Executa("UPDATE " + Funcoes::DBLocal("PA_ITEN") +
                  " SET BARRA = :B, BARRA28 = :B28, BARRACLI = :BC, QTDE_MIN = :MI, QTDE_MAX = :MA"
                  " WHERE CODIGO = :P AND COR = :C AND TAM = :T",
              {{"B", Campo(TbBarra, "Barra")},
               {"B28", Campo(TbBarra, "Barra28")},
               {"BC", Campo(TbBarra, "BarraCli")},
               {"MI", TbBarra->FieldByName("Est_Mínimo")->AsFloat()},
               {"MA", TbBarra->FieldByName("Est_Maximo")->AsFloat()},
               {"P", produto_},
               {"C", Campo(TbBarra, "Cor")},
               {"T", Campo(TbBarra, "Tam")}});
    }
    TbBarraQtde->SetFiltered(false);
    if (!TbBarraQtde->IsEmpty()) {
      Executa("DELETE FROM " + Funcoes::DBLocal("PA_BARRA") + " WHERE CODIGO = :P", {{"P", produto_}});
      for (TbBarraQtde->First(); !TbBarraQtde->Eof(); TbBarraQtde->Next())
        Executa("INSERT INTO " + Funcoes::DBLocal("PA_BARRA") + " (CODIGO, COR, TAM, QTDE, BARRA) VALUES (:P, :C, :T, :Q, :B)",
                {{"P", produto_},
                 {"C", Campo(TbBarraQtde, "Cor")},
                 {"T", Campo(TbBarraQtde, "Tam")},
                 {"Q", TbBarraQtde->FieldByName("Qtde")->AsFloat()},
                 {"B", Campo(TbBarraQtde, "Barra")}});
    }
    Log();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    TbBarraAfterScroll(TbBarra);
    Application->MessageBox(String("Ocorreu algum erro durante a gravação dos dados.\rErro: ") + e.what(), Caption(),
                            MB_ICONINFORMATION);
    return;
  }
  Close();
}

void TFmBarra::BtnFecharClick(TObject*) { Close(); }
