#include "Faixas/FaixasProdutos.h"

#include "ClassesSis/Estoque.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

VX_LAYOUT(TfmFaixasProdutos,
          VX_MEMBERS(tbFaixa, tbFaixa_Itens, VXQuery1, dsFaixa, dsFaixa_Itens, dsTamanhos, GroupBox1, GroupBox2, DBEdit1,
                     DBEdit2, DBEdit3, DBEdit4, PqTam, Label5, dbgTamanhos, DBGrid1, Panel1, PainelConfirma,
                     PainelControle, BitBtn1, BitBtn2, BitBtn3, BitBtn4, SbConfirmar, SbDesistir, btnincluir, BtnAltera,
                     BtExcluir, BtSaida)
              VX_HANDLERS(FormCreate, FormClose, btnincluirClick, BtnAlteraClick, SbConfirmarClick, SbDesistirClick,
                          BtExcluirClick, sbPrimeiroClick, sbAnteriorClick, sbProximoClick, sbUltimoClick, BtSaidaClick,
                          DBEdit1Change, DBEdit1Exit, DBEdit2Exit, DBEdit4Exit, BitBtn1Click, BitBtn2Click,
                          BitBtn3Click, BitBtn4Click, DBEdit3Exit, PqTamFechaPesquisa, DBGrid1KeyDown))

namespace {
const char* const kTela = "FAIXA DE PRODUTO";
}  // namespace

TfmFaixasProdutos::TfmFaixasProdutos(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmFaixasProdutos::~TfmFaixasProdutos() {
  for (TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4}) {
    e->OnChange = nullptr;
    e->OnExit = nullptr;
  }
}

void TfmFaixasProdutos::Mensagem(const String& texto) { Application->MessageBox(texto, Caption(), MB_ICONINFORMATION); }

bool TfmFaixasProdutos::Saindo() const { return FocusTarget() == SbDesistir; }

String TfmFaixasProdutos::Codigo() const { return Trim(tbFaixa->FieldByName("CODIGO")->AsString()); }

void TfmFaixasProdutos::FormCreate(TObject*) {
  tbFaixa->TableName = Funcoes::DBLocal("FAIXA");
  tbFaixa_Itens->TableName = Funcoes::DBLocal("FAIXA_ITEN");
  Tabela->AbreTabela("tbTamanho");
  tbFaixa->Open();
  tbFaixa->SetIndexFieldNames("CODIGO");
  tbFaixa_Itens->Open();
  DBEdit1Change(nullptr);
}

void TfmFaixasProdutos::FormClose(TObject*, TCloseAction& Action) {
  if (tbFaixa->State() == dsInsert || tbFaixa->State() == dsEdit) tbFaixa->Cancel();
  tbFaixa->Close();
  tbFaixa_Itens->Close();
  Tabela->FechaTabela("tbTamanho");
  Action = caFree;
}

// The sizes of the current range, in their order.
void TfmFaixasProdutos::ListaTamanhos() {
  VXQuery1->Close();
  VXQuery1->SQL().SetText("SELECT * FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F ORDER BY POSICAO");
  VXQuery1->ParamByName("F")->Value = Variant(Codigo());
  VXQuery1->Open();
}

void TfmFaixasProdutos::DBEdit1Change(TObject*) {
  ListaTamanhos();
  BitBtn2->SetEnabled(!Produtos::Existe("PRODUTO", "FAIXA", Codigo()) && !VXQuery1->IsEmpty());
}

void TfmFaixasProdutos::Entrada(bool sim) {
  Panel1->SetEnabled(sim);
  GroupBox1->SetEnabled(sim);
  DBGrid1->SetEnabled(!sim);
  PainelConfirma->SetVisible(sim);
  PainelControle->SetVisible(!sim);
}

void TfmFaixasProdutos::btnincluirClick(TObject*) {
  tbFaixa->Append();
  Entrada(true);
  DBEdit1->SetEnabled(true);
  SetActiveControl(DBEdit1);
}

void TfmFaixasProdutos::BtnAlteraClick(TObject*) {
  if (tbFaixa->IsEmpty()) return;
  tbFaixa->Edit();
  Entrada(true);
  DBEdit1->SetEnabled(false);
  if (DBEdit2->CanFocus()) SetActiveControl(DBEdit2);
}

void TfmFaixasProdutos::DBEdit1Exit(TObject*) {
  if (Saindo() || tbFaixa->State() != dsInsert) return;
  tbFaixa->UpdateRecord();
  if (Codigo().empty()) tbFaixa->FieldByName("CODIGO")->SetAsString(Funcoes::Proximo("FAIXA", "CODIGO", 2));
  if (Codigo().empty()) {
    Mensagem("Campo obrigatório. Código");
    SetActiveControl(DBEdit1);
  } else if (Produtos::Existe("FAIXA", "CODIGO", Codigo())) {
    Mensagem("Código já cadastrado, impossível continuar.");
    tbFaixa->FieldByName("CODIGO")->SetAsString("");
    SetActiveControl(DBEdit1);
  }
}

void TfmFaixasProdutos::DBEdit2Exit(TObject*) {
  if (Saindo() || !GroupBox1->Enabled()) return;
  if (Trim(DBEdit2->Text()).empty()) {
    Mensagem("Campo obrigatório.Descrição");
    SetActiveControl(DBEdit2);
  }
}

void TfmFaixasProdutos::DBEdit4Exit(TObject*) {
  if (Saindo() || !GroupBox1->Enabled()) return;
  const String texto = Trim(DBEdit4->Text());
  if (texto.empty()) {
    Mensagem("Campo obrigatório.Tamanho");
    SetActiveControl(DBEdit4);
  } else if (StrToIntDef(texto, 0) <= 4) {
    Mensagem("O valor mínimo deve ser 5.");
    SetActiveControl(DBEdit4);
  } else if (BitBtn1->CanFocus()) {
    SetActiveControl(BitBtn1);
  }
}

// The sizes bar while a size is added, and back.
void TfmFaixasProdutos::BarraTamanho(bool incluindo) {
  BitBtn1->SetVisible(!incluindo);
  BitBtn2->SetVisible(!incluindo);
  BitBtn3->SetVisible(incluindo);
  BitBtn4->SetVisible(incluindo);
  GroupBox1->SetEnabled(!incluindo);
  GroupBox2->SetEnabled(incluindo);
  PainelConfirma->SetEnabled(!incluindo);
}

void TfmFaixasProdutos::BitBtn1Click(TObject*) {
  tbFaixa->UpdateRecord();
  tbFaixa_Itens->Append();
  tbFaixa_Itens->FieldByName("FAIXA")->SetAsString(Codigo());
  BarraTamanho(true);
  SetActiveControl(DBEdit3);
}

void TfmFaixasProdutos::DBEdit3Exit(TObject*) {
  if (FocusTarget() == BitBtn4 || tbFaixa_Itens->State() != dsInsert) return;
  const String tam = Trim(DBEdit3->Text());
  if (tam.empty()) return;
  if (!Produtos::Existe("TABTAM", "TAM", tam)) {
    Mensagem("Tamanho não Existe.");
    SetActiveControl(DBEdit3);
  }
  if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F AND TAMANHO = :T",
               {{"F", Codigo()}, {"T", tam}})) {
    Mensagem("Tamanho já Cadastrado, Escolha outro.");
    SetActiveControl(DBEdit3);
  }
}

void TfmFaixasProdutos::PqTamFechaPesquisa(TObject*) {
  if (tbFaixa_Itens->State() == dsInsert)
    tbFaixa_Itens->FieldByName("TAMANHO")->SetAsString(PqTam->RetornoPesquisa("TAM").AsString());
}

// A size joins the range after its last position, committed at once with its log row.
void TfmFaixasProdutos::BitBtn3Click(TObject*) {
  tbFaixa_Itens->UpdateRecord();
  const String tam = Trim(tbFaixa_Itens->FieldByName("TAMANHO")->AsString());
  if (tam.empty() || !Produtos::Existe("TABTAM", "TAM", tam) ||
      TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F AND TAMANHO = :T",
               {{"F", Codigo()}, {"T", tam}})) {
    Mensagem(tam.empty() || !Produtos::Existe("TABTAM", "TAM", tam) ? "Tamanho não Existe."
                                                                     : "Tamanho já Cadastrado, Escolha outro.");
    if (DBEdit3->CanFocus()) SetActiveControl(DBEdit3);
    return;
  }
  ListaTamanhos();
  const int posicao = int(StrToIntDef(
      Primeiro("SELECT MAX(POSICAO) FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F", {{"F", Codigo()}}),
      0)) + 1;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    tbFaixa_Itens->FieldByName("TAMANHO")->SetAsString(tam);
    tbFaixa_Itens->FieldByName("POSICAO")->SetAsInteger(posicao);
    tbFaixa_Itens->Post();
    Funcoes::GeraLog(kTela,
                     "INCLUSAO DO TAMANHO " + tam + ", POSICAO " + IntToStr(posicao) + " NA FAIXA COD. " + Codigo(),
                     Funcoes::oplInclusao, tam);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  BarraTamanho(false);
  DBEdit1Change(nullptr);
}

void TfmFaixasProdutos::BitBtn4Click(TObject*) {
  tbFaixa_Itens->Cancel();
  BarraTamanho(false);
}

void TfmFaixasProdutos::BitBtn2Click(TObject*) {
  if (VXQuery1->IsEmpty()) return;
  if (Application->MessageBox("Deseja eliminar este Registro?", Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const String tam = VXQuery1->FieldByName("TAMANHO")->AsString();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::GeraLog(kTela, "EXCLUSAO DO TAMANHO " + tam + " NA FAIXA COD. " + Codigo(), Funcoes::oplExclusao, tam);
    Executa("DELETE FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F AND TAMANHO = :T",
            {{"F", Codigo()}, {"T", tam}});
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  tbFaixa_Itens->Refresh();
  DBEdit1Change(nullptr);
}

// Every product of the range gets a first-quality item for each of its colours and each size.
void TfmFaixasProdutos::CriaItensFaltantes(const String& faixa) {
  const String itens = Funcoes::DBLocal("PA_ITEN");
  const auto tamanhos =
      Abre("SELECT TAMANHO FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F", {{"F", faixa}});
  for (auto& p : Abre("SELECT CODIGO FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE FAIXA = :F ORDER BY CODIGO",
                      {{"F", faixa}})) {
    const String produto = Texto(p[0]);
    for (auto& c : Abre("SELECT COR, MAX(COMPOSICAO), MAX(ORDEM) FROM " + itens + " WHERE CODIGO = :P GROUP BY COR",
                        {{"P", produto}})) {
      for (auto& t : tamanhos) {
        Label5->SetCaption("Produto - " + produto + "  | Cor - " + Texto(c[0]) + " | Tamanho - " + Texto(t[0]) + "    ");
        if (TemLinha("SELECT 1 FROM " + itens + " WHERE TIPO = '1' AND CODIGO = :P AND COR = :C AND TAM = :T",
                     {{"P", produto}, {"C", Texto(c[0])}, {"T", Texto(t[0])}}))
          continue;
        TEstoque e;
        e.ECodigo = produto;
        e.ECor = Texto(c[0]);
        e.ETamanho = Texto(t[0]);
        e.EComposicao = Texto(c[1]);
        e.EOrdem = int(Numero(c[2]));
        e.CadastraEstoque();
      }
    }
  }
}

void TfmFaixasProdutos::SbConfirmarClick(TObject*) {
  tbFaixa->UpdateRecord();
  const bool incluindo = tbFaixa->State() == dsInsert;
  const bool atualiza = Application->MessageBox("Deseja atualizar os tamanhos do produto?", Caption(),
                                                MB_YESNO | MB_ICONQUESTION) == IDYES;
  if (atualiza) {
    struct Obrigatorio {
      const char* campo;
      const char* mensagem;
      TDBEdit* edit;
    };
    for (const Obrigatorio& o : {Obrigatorio{"CODIGO", "Campo obrigatório. Código", DBEdit1},
                                 {"DESCRICAO", "Campo obrigatório. Descrição", DBEdit2},
                                 {"TAMANHO", "Campo obrigatório. Tamanho", DBEdit4}})
      if (Trim(tbFaixa->FieldByName(o.campo)->AsString()).empty()) {
        Mensagem(o.mensagem);
        if (o.edit->CanFocus()) SetActiveControl(o.edit);
        return;
      }
  }
  const String codigo = Codigo();
  const String descricao = tbFaixa->FieldByName("DESCRICAO")->AsString();
  const String espaco = tbFaixa->FieldByName("TAMANHO")->AsString();
  String texto;
  if (incluindo) {
    texto = "INCLUSAO DA FAIXA COD. " + codigo + ", DESC. " + descricao + ", ESPACO ENTRE TAM. " + espaco;
  } else {
    auto antes = Abre("SELECT DESCRICAO, TAMANHO FROM " + Funcoes::DBLocal("FAIXA") + " WHERE CODIGO = :C",
                      {{"C", codigo}}, 1);
    String pedacos;
    if (!antes.empty()) {
      if (Texto(antes[0][0]) != descricao) pedacos += " - DESC. DE " + Texto(antes[0][0]) + " PARA " + descricao;
      if (Texto(antes[0][1]) != espaco)
        pedacos += String(pedacos.empty() ? " - " : ", ") + "TAMANHO DE " + Texto(antes[0][1]) + " PARA " + espaco;
    }
    if (!pedacos.empty()) texto = "ALTERACAO DA FAIXA COD. " + codigo + pedacos;
  }
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    if (atualiza && !incluindo) CriaItensFaltantes(codigo);
    if (!texto.empty())
      Funcoes::GeraLog(kTela, texto, incluindo ? Funcoes::oplInclusao : Funcoes::oplAlteracao, codigo);
    tbFaixa->Post();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Entrada(false);
}

void TfmFaixasProdutos::SbDesistirClick(TObject*) {
  const bool incluindo = tbFaixa->State() == dsInsert;
  const String codigo = Codigo();
  if (tbFaixa_Itens->State() == dsInsert) tbFaixa_Itens->Cancel();
  if (incluindo && !codigo.empty()) {
    Executa("DELETE FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F", {{"F", codigo}});
    tbFaixa_Itens->Refresh();
  }
  tbFaixa->Cancel();
  Entrada(false);
  Tabela->IBDatabase->CommitRetaining();
  DBEdit1Change(nullptr);
}

void TfmFaixasProdutos::BtExcluirClick(TObject*) {
  if (tbFaixa->IsEmpty()) return;
  if (Application->MessageBox("Deseja eliminar este Registro?", Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const String codigo = Codigo();
  if (Produtos::Existe("FAIXA_ITEN", "FAIXA", codigo)) {
    Mensagem("Impossível Excluir Faixa: Possui Tamanhos Cadastrados.");
    return;
  }
  if (Produtos::Existe("PRODUTO", "FAIXA", codigo)) {
    Mensagem("Impossível Excluir Faixa: Utilizada no Cadastro de Produto.");
    return;
  }
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::GeraLog(kTela, "EXCLUSAO DA FAIXA COD. " + codigo, Funcoes::oplExclusao, codigo);
    tbFaixa->Delete();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

void TfmFaixasProdutos::sbPrimeiroClick(TObject*) { tbFaixa->First(); }
void TfmFaixasProdutos::sbAnteriorClick(TObject*) { tbFaixa->Prior(); }
void TfmFaixasProdutos::sbProximoClick(TObject*) { tbFaixa->Next(); }
void TfmFaixasProdutos::sbUltimoClick(TObject*) { tbFaixa->Last(); }
void TfmFaixasProdutos::BtSaidaClick(TObject*) { Close(); }

// Ctrl+Delete removes no row from the grids.
void TfmFaixasProdutos::DBGrid1KeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key == VK_DELETE && Shift.Contains(ssCtrl)) Key = 0;
}
