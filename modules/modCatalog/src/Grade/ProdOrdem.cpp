#include "Grade/ProdOrdem.h"

#include <cmath>

#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

VX_LAYOUT(TfmProdOrdem,
          VX_MEMBERS(edtProd, edtDescProd, edtTotal, PqProduto, cbTipo, TbProdutoOrdem, TbSequencia, DsProdutoOrdem,
                     DsSequencia, DBGridProdutoOrdem, GridSequencia, PopupMenu1, Inserirpercentualnacor1, Aplicaratodos1,
                     btnincluir, BtExcluir, BtSaida)
              VX_HANDLERS(FormCreate, FormClose, edtProdChange, edtProdExit, PqProdutoFechaPesquisa, cbTipoChange,
                          btnincluirClick, BtExcluirClick, BtSaidaClick, Inserirpercentualnacor1Click,
                          Aplicaratodos1Click, DBGridProdutoOrdemKeyDown, DBGridProdutoOrdemKeyPress))

namespace {

// The types in the order of the type list.
const char* const kTipos[] = {"V", "V1", "V2", "P", "PJ"};
const char* const kTela = "GRADE PRODUTO";

String Tabela_(const char* raiz) { return Funcoes::DBLocal(raiz); }

}  // namespace

TfmProdOrdem::TfmProdOrdem(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmProdOrdem::~TfmProdOrdem() {
  edtProd->OnChange = nullptr;
  edtProd->OnExit = nullptr;
  PopupMenu1->OnPopup = nullptr;
  TbProdutoOrdem->BeforeInsert = nullptr;
  TbProdutoOrdem->BeforePost = nullptr;
  TbProdutoOrdem->AfterPost = nullptr;
  TbSequencia->BeforeInsert = nullptr;
  DBGridProdutoOrdem->OnKeyDown = nullptr;
  DBGridProdutoOrdem->OnKeyPress = nullptr;
}

String TfmProdOrdem::Tipo() const {
  const int i = cbTipo->ItemIndex();
  return i >= 0 && i < 5 ? String(kTipos[i]) : String();
}

void TfmProdOrdem::FormCreate(TObject*) {
  for (const char* t : {"tbProduto", "tbCor", "tbProdOrdem"}) Tabela->AbreTabela(t);
  PopupMenu1->OnPopup = [this](TObject* s) { PopupMenu1Popup(s); };
  auto semLinhas = [this](TDataSet*) {
    if (!montando_) throw EAbort("");
  };
  TbProdutoOrdem->BeforeInsert = semLinhas;
  TbSequencia->BeforeInsert = semLinhas;
  TbProdutoOrdem->BeforePost = [](TDataSet* d) {
    TField* a = d->FieldByName("ATIVO");
    if (UpperCase(a->AsString()) == "S") a->SetAsString("Sim");
    if (UpperCase(a->AsString()) == "N") a->SetAsString("Não");
  };
  TbProdutoOrdem->AfterPost = [this](TDataSet*) {
    if (!montando_) CalculaTotais();
  };
  const String tabela = Tabela_("PRODUTO_ORDEM");
  Executa("UPDATE " + tabela + " SET TIPO = 'V' WHERE TIPO IS NULL OR TIPO = ''");
  Executa("UPDATE " + tabela + " SET PERCENTUAL = ORDEM WHERE ORDEM > 0 AND PERCENTUAL = 10");
  Tabela->IBDatabase->CommitRetaining();
}

void TfmProdOrdem::FormClose(TObject*, TCloseAction& Action) {
  for (const char* t : {"tbProduto", "tbCor", "tbProdOrdem"}) Tabela->FechaTabela(t);
  Action = caFree;
}

void TfmProdOrdem::edtProdChange(TObject*) {
  edtDescProd->SetText(
      Primeiro("SELECT DESCRICAO FROM " + Tabela_("PRODUTO") + " WHERE CODIGO = :C", {{"C", Trim(edtProd->Text())}}));
}

void TfmProdOrdem::PqProdutoFechaPesquisa(TObject*) {
  edtProd->SetText(PqProduto->RetornoPesquisa("CODIGO").AsString());
  if (edtProd->CanFocus()) SetActiveControl(edtProd);
}

void TfmProdOrdem::Limpa() {
  for (TClientDataSet* d : {TbProdutoOrdem, TbSequencia})
    if (d->Active()) d->Close();
  tamanhos_.clear();
  edtTotal->SetText("");
}

void TfmProdOrdem::Carrega() {
  MontaGrade();
  BuscaDados();
  CalculaTotais();
}

// The product's grade of the type it was last stored with.
void TfmProdOrdem::edtProdExit(TObject*) {
  const String produto = Trim(edtProd->Text());
  if (!Produtos::Existe("PRODUTO", "CODIGO", produto)) {
    Limpa();
    return;
  }
  String tipo = Trim(Primeiro("SELECT TIPO FROM " + Tabela_("PRODUTO_ORDEM") + " WHERE CODIGO = :P", {{"P", produto}}));
  if (tipo.empty()) tipo = "V";
  int indice = -1;
  for (int i = 0; i < 5; ++i)
    if (tipo == kTipos[i]) indice = i;
  cbTipo->SetItemIndex(indice);
  Carrega();
}

void TfmProdOrdem::cbTipoChange(TObject*) {
  if (Produtos::Existe("PRODUTO", "CODIGO", Trim(edtProd->Text()))) Carrega();
}

// One row per colour of the stock items, one column per size in the range's order.
void TfmProdOrdem::MontaGrade() {
  Limpa();
  const String produto = Trim(edtProd->Text());
  for (auto& l : Abre("SELECT I.TAM, MIN(F.POSICAO) FROM " + Tabela_("PA_ITEN") + " I INNER JOIN " + Tabela_("PRODUTO") +
                          " P ON (P.CODIGO = I.CODIGO) LEFT JOIN " + Tabela_("FAIXA_ITEN") +
                          " F ON (F.FAIXA = P.FAIXA AND F.TAMANHO = I.TAM) WHERE I.CODIGO = :P GROUP BY I.TAM"
                          " ORDER BY 2, 1",
                      {{"P", produto}}))
    tamanhos_.push_back(Texto(l[0]));
  TbProdutoOrdem->FieldDefs().Clear();
  TbProdutoOrdem->FieldDefs().Add("ATIVO", ftString, 3);
  TbSequencia->FieldDefs().Clear();
  for (TClientDataSet* d : {TbProdutoOrdem, TbSequencia}) {
    d->FieldDefs().Add("COR", ftString, 6);
    d->FieldDefs().Add("DESC_COR", ftString, 80);
  }
  for (const String& t : tamanhos_) {
    TbProdutoOrdem->FieldDefs().Add(t, ftFloat, 0);
    TbSequencia->FieldDefs().Add(t, ftInteger, 0);
  }
  TbProdutoOrdem->CreateDataSet();
  TbSequencia->CreateDataSet();
  montando_ = true;
  for (auto& l : Abre("SELECT I.COR, C.DESCRICAO FROM " + Tabela_("PA_ITEN") + " I INNER JOIN " + Tabela_("CADCOR") +
                          " C ON (C.COR = I.COR) WHERE I.CODIGO = :P GROUP BY I.COR, C.DESCRICAO ORDER BY I.COR",
                      {{"P", produto}}))
    for (TClientDataSet* d : {TbProdutoOrdem, TbSequencia}) {
      d->Append();
      d->FieldByName("COR")->SetAsString(Texto(l[0]));
      d->FieldByName("DESC_COR")->SetAsString(Texto(l[1]));
      d->Post();
    }
  montando_ = false;
  TbProdutoOrdem->FieldByName("ATIVO")->SetVisible(Tipo() == "V");
  MontaColunas();
}

void TfmProdOrdem::MontaColunas() {
  for (TDBGrid* grade : {DBGridProdutoOrdem, GridSequencia}) {
    TDBGridColumns& colunas = grade->Columns();
    colunas.RebuildColumns();
    for (int i = 0; i < colunas.Count(); ++i) {
      TColumn* c = colunas[i];
      if (c->FieldName() == "COR" || c->FieldName() == "DESC_COR") {
        c->Title().SetCaption(c->FieldName() == "COR" ? "Cor" : "Desc. Cor");
        c->SetReadOnly(true);
        c->Color = clBtnFace;
      } else if (c->FieldName() == "ATIVO") {
        c->Title().SetCaption("Ativo");
        c->SetWidth(50);
        c->PickList().Add("Sim");
        c->PickList().Add("Não");
      }
    }
    colunas.SetState(csCustomized);
  }
}

bool TfmProdOrdem::NaColunaAtivo() const {
  const TField* f = DBGridProdutoOrdem->SelectedField();
  return f && f->FieldName() == "ATIVO";
}

void TfmProdOrdem::DBGridProdutoOrdemKeyDown(TObject*, Word& Key, TShiftState) {
  if (!TbProdutoOrdem->Active() || TbProdutoOrdem->IsEmpty()) return;
  if (Key == VK_TAB && NaColunaAtivo()) {
    DBGridProdutoOrdem->SetEditorMode(false);  // the typed letter into the field
    if (TbProdutoOrdem->State() == dsEdit || TbProdutoOrdem->State() == dsInsert) TbProdutoOrdem->Post();
  }
  switch (Key) {
    case VK_TAB: case VK_RETURN: case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
      if (TbProdutoOrdem->State() == dsBrowse) CalculaTotais();
      break;
    default:
      break;
  }
}

void TfmProdOrdem::DBGridProdutoOrdemKeyPress(TObject*, char32_t& Key) {
  if (!NaColunaAtivo()) return;
  if (Key == U's' || Key == U'n') Key = Key - U'a' + U'A';
  if (Key != U'S' && Key != U'N' && Key != 8 && Key != 9) Key = 0;
}

static bool Coluna(const std::vector<String>& tamanhos, const String& t) {
  for (const String& x : tamanhos)
    if (x == t) return true;
  return false;
}

void TfmProdOrdem::BuscaDados() {
  const String produto = Trim(edtProd->Text());
  montando_ = true;
  for (auto& l : Abre("SELECT COR, TAM, PERCENTUAL, ATIVO FROM " + Tabela_("PRODUTO_ORDEM") +
                          " WHERE CODIGO = :P AND TIPO = :T ORDER BY COR, TAM",
                      {{"P", produto}, {"T", Tipo()}})) {
    if (!Coluna(tamanhos_, Texto(l[1])) || !TbProdutoOrdem->Locate("COR", l[0])) continue;
    TbProdutoOrdem->Edit();
    TbProdutoOrdem->FieldByName(Texto(l[1]))->SetAsFloat(Numero(l[2]));
    TbProdutoOrdem->FieldByName("ATIVO")->SetAsString(Texto(l[3]));
    TbProdutoOrdem->Post();
  }
  for (auto& l : Abre("SELECT DISTINCT COR, TAM, SEQUENCIA FROM " + Tabela_("PRODUTO_ORDEM") +
                          " WHERE CODIGO = :P ORDER BY COR, TAM",
                      {{"P", produto}})) {
    if (!Coluna(tamanhos_, Texto(l[1])) || !TbSequencia->Locate("COR", l[0])) continue;
    TbSequencia->Edit();
    TbSequencia->FieldByName(Texto(l[1]))->SetAsInteger(int64_t(Numero(l[2])));
    TbSequencia->Post();
  }
  montando_ = false;
  TbProdutoOrdem->First();
  TbSequencia->First();
}

void TfmProdOrdem::CalculaTotais() {
  if (!TbProdutoOrdem->Active()) return;
  const int atual = TbProdutoOrdem->RecNo();
  double total = 0;
  for (TbProdutoOrdem->First(); !TbProdutoOrdem->Eof(); TbProdutoOrdem->Next())
    for (const String& t : tamanhos_) total += TbProdutoOrdem->FieldByName(t)->AsFloat();
  if (atual > 0) TbProdutoOrdem->SetRecNo(atual);
  edtTotal->SetText(FloatToStr(total));
}

void TfmProdOrdem::PopupMenu1Popup(TObject*) { Inserirpercentualnacor1->SetEnabled(Tipo() == "PJ"); }

// A whole quantity spread over the sizes of the colour; the last size takes what the division leaves.
void TfmProdOrdem::Inserirpercentualnacor1Click(TObject*) {
  if (Tipo() != "PJ" || tamanhos_.empty() || TbProdutoOrdem->IsEmpty()) return;
  String valor = "100";
  if (!InputQuery("Distribuir quant. no Produto", "Quantidade", valor)) return;
  const int64_t q = StrToIntDef(Trim(valor), 0);
  if (q <= 0) return;
  const int64_t parte = q / int64_t(tamanhos_.size());
  TbProdutoOrdem->Edit();
  for (size_t i = 0; i < tamanhos_.size(); ++i)
    TbProdutoOrdem->FieldByName(tamanhos_[i])
        ->SetAsFloat(double(i + 1 < tamanhos_.size() ? parte : q - parte * int64_t(tamanhos_.size() - 1)));
  TbProdutoOrdem->Post();
  CalculaTotais();
}

void TfmProdOrdem::Aplicaratodos1Click(TObject*) {
  if (TbProdutoOrdem->IsEmpty()) return;
  const int atual = TbProdutoOrdem->RecNo();
  std::vector<double> valores;
  for (const String& t : tamanhos_) valores.push_back(TbProdutoOrdem->FieldByName(t)->AsFloat());
  for (TbProdutoOrdem->First(); !TbProdutoOrdem->Eof(); TbProdutoOrdem->Next()) {
    TbProdutoOrdem->Edit();
    for (size_t i = 0; i < tamanhos_.size(); ++i) TbProdutoOrdem->FieldByName(tamanhos_[i])->SetAsFloat(valores[i]);
    TbProdutoOrdem->Post();
  }
  TbProdutoOrdem->SetRecNo(atual > 0 ? atual : 1);
  CalculaTotais();
}

// The grade of the type rewritten and the sequences set on every type, as one operation.
void TfmProdOrdem::btnincluirClick(TObject*) {
  if (!TbProdutoOrdem->Active()) return;
  for (TClientDataSet* d : {TbProdutoOrdem, TbSequencia})
    if (d->State() == dsEdit) d->Post();
  const String produto = Trim(edtProd->Text()), tipo = Tipo();
  const String tabela = Tabela_("PRODUTO_ORDEM");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    const Parametros chave{{"P", produto}, {"T", tipo}};
    const bool existia = TemLinha("SELECT 1 FROM " + tabela + " WHERE CODIGO = :P AND TIPO = :T", chave);
    const double partida =
        StrToFloatDef(Primeiro("SELECT MAX(PARTIDA) FROM " + tabela + " WHERE CODIGO = :P AND TIPO = :T", chave), 0);
    Executa("DELETE FROM " + tabela + " WHERE CODIGO = :P AND TIPO = :T", chave);
    bool inseriu = false;
    for (TbProdutoOrdem->First(); !TbProdutoOrdem->Eof(); TbProdutoOrdem->Next())
      for (const String& t : tamanhos_) {
        const double v = TbProdutoOrdem->FieldByName(t)->AsFloat();
        if (v <= 0) continue;
        Executa("INSERT INTO " + tabela +
                    " (ORDEM, CODIGO, COR, TAM, PERCENTUAL, SEQUENCIA, ATIVO, PARTIDA, TIPO)"
                    " VALUES (:O, :P, :C, :TAM, :V, 0, :A, :PA, :T)",
                {{"O", int64_t(std::trunc(v))},
                 {"P", produto},
                 {"C", TbProdutoOrdem->FieldByName("COR")->AsString()},
                 {"TAM", t},
                 {"V", v},
                 {"A", Copy(TbProdutoOrdem->FieldByName("ATIVO")->AsString(), 1, 1)},
                 {"PA", int64_t(partida)},
                 {"T", tipo}});
        inseriu = true;
      }
    for (TbSequencia->First(); !TbSequencia->Eof(); TbSequencia->Next())
      for (const String& t : tamanhos_)
        Executa("UPDATE " + tabela + " SET SEQUENCIA = :S WHERE CODIGO = :P AND COR = :C AND TAM = :TAM",
                {{"S", TbSequencia->FieldByName(t)->AsInteger()},
                 {"P", produto},
                 {"C", TbSequencia->FieldByName("COR")->AsString()},
                 {"TAM", t}});
    const String nome = cbTipo->Text();
    if (existia)
      Funcoes::GeraLog(kTela, "ALTERACAO DA GRADE DO PRODUTO " + produto + " TIPO " + nome, Funcoes::oplAlteracao,
                       produto);
    else if (inseriu)
      Funcoes::GeraLog(kTela, "INCLUSAO DA GRADE DO PRODUTO " + produto + " TIPO " + nome, Funcoes::oplInclusao,
                       produto);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Limpa();
  if (edtProd->CanFocus()) SetActiveControl(edtProd);
}

void TfmProdOrdem::BtExcluirClick(TObject*) {
  const String produto = Trim(edtProd->Text());
  if (Application->MessageBox("Deseja eliminar este Registro?", Caption(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
      IDYES)
    return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Executa("DELETE FROM " + Tabela_("PRODUTO_ORDEM") + " WHERE CODIGO = :P AND TIPO = :T",
            {{"P", produto}, {"T", Tipo()}});
    Funcoes::GeraLog(kTela, "EXCLUSAO DA GRADE DO PRODUTO " + produto + " TIPO " + cbTipo->Text(), Funcoes::oplExclusao,
                     produto);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Carrega();
}

void TfmProdOrdem::BtSaidaClick(TObject*) { Close(); }
