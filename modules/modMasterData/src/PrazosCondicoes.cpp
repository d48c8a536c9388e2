#include "PrazosCondicoes.h"

#include "Consultas.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kTabPrz{
    .Tabela = "tbTabPrazos",
    .Ordem = "PRAZO",
    .Raiz = "TABPRZ",
    .Chave = "PRAZO",
    .EdChave = "DBEdit1",
    .GradeIncluir = true,
    .ChaveFixa = false,
    .Duplicada = "",
    .LogTela = "CADPRAZOS",
    .LogInclusao = "INCLUSAO / ALTERACAO CADASTRO PRAZOS CODIGO: ",
    .LogAlteracao = "INCLUSAO / ALTERACAO CADASTRO PRAZOS CODIGO: ",
    .LogExclusao = "EXCLUSAO CADASTRO PRAZOS CODIGO: ",
    .Referencias = {{"PEDIDO", "PERIODO", "Impossível excluir, existem pedidos cadastrados com este prazo."},
                    {"OF1", "PERIODO", "Impossível excluir, existem OFs cadastradas com este prazo."}},
    .ConfirmaExclusao = "Voce tem certeza que deseja excluir este registro?",
    .NaoPadrao = false,
    .Relatorio = "WCadPrazo",
};

const TCadastroMembro kCondiPagto{
    .Tabela = "TbCondicao",
    .Propria = true,
    .Raiz = "CONDICAO",
    .Chave = "CODCOND",
    .EdChave = "",
    .FocoAoIncluir = false,
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .ChaveFixa = false,
    .Duplicada = "",
    .ConfirmaExclusao = "Deseja realmente excluir este registro?",
};

}  // namespace

// ---------------------------------------------------------------- delivery terms
VX_LAYOUT_INHERITED(TfmTabPrz, TfmCadastro,
                    VX_MEMBERS(DBEdit1, DBEdit2, DBDateEdit1, DBDateEdit2, cbTipo, TbPrzItem, VXDBGridEnt, PGPrazos)
                    VX_HANDLERS(FormCreate, DBEdit1Change))

TfmTabPrz::TfmTabPrz(TComponent* AOwner) : TfmCadastro(AOwner, kTabPrz) {
  LoadLayout(this);
  TbPrzItem->FieldDefs().Add("PRAZO", ftString, 6);
  TbPrzItem->FieldDefs().Add("PERC", ftFloat);
  TbPrzItem->FieldDefs().Add("DT_INICIO", ftDate);
  TbPrzItem->FieldDefs().Add("DT_FIM", ftDate);
  TbPrzItem->CreateDataSet();
}

void TfmTabPrz::FormCreate(TObject* Sender) {
  TfmCadastro::FormCreate(Sender);
  PGPrazos->SetActivePageIndex(0);
  DBEdit1Change(nullptr);
}

// The schedule and the kind follow the code edit.
void TfmTabPrz::DBEdit1Change(TObject*) {
  if (!Dados() || !TbPrzItem->Active()) return;
  BuscaPrzItem(DBEdit1->Text());
  TField* tipo = Dados()->FieldByName("TIPO");
  if (tipo->AsString() == "P")
    cbTipo->SetItemIndex(0);
  else if (tipo->IsNull() || tipo->AsString() == "V")
    cbTipo->SetItemIndex(1);
}

void TfmTabPrz::BuscaPrzItem(const String& prazo) {
  TbPrzItem->EmptyDataSet();
  for (const auto& l : cadastros::Consulta("SELECT PRAZO, DT_INICIO, DT_FIM, PERC FROM " + Funcoes::DBLocal("PRZ_ITEM") +
                                               " WHERE PRAZO = :PRAZO",
                                           {{"PRAZO", Variant(prazo)}})) {
    TbPrzItem->Append();
    TbPrzItem->FieldByName("PRAZO")->SetValue(l[0]);
    TbPrzItem->FieldByName("DT_INICIO")->SetValue(l[1]);
    TbPrzItem->FieldByName("DT_FIM")->SetValue(l[2]);
    TbPrzItem->FieldByName("PERC")->SetValue(l[3]);
    TbPrzItem->Post();
  }
  TbPrzItem->First();
}

void TfmTabPrz::NovoRegistro() {
  Dados()->FieldByName("ATIVO")->SetAsString("S");
  VXDBGridEnt->SetEnabled(true);
}

// The schedule grid is open to changes only while a term is entered.
void TfmTabPrz::TravaAlteracao(bool travar) { VXDBGridEnt->SetEnabled(travar); }

bool TfmTabPrz::Valida() {
  const std::pair<TDBEdit*, const char*> exigidos[] = {{DBEdit2, "Descrição é obrigatório."},
                                                       {DBDateEdit2, "Data Início é obrigatório."},
                                                       {DBDateEdit1, "Data Fim é obrigatório."}};
  // A date edit holding only its separators is empty too (it would store the zero date).
  const auto vazio = [](TDBEdit* e) {
    return dynamic_cast<TDBDateEdit*>(e) ? TDBDateEdit::TextoVazio(e->Text()) : Trim(e->Text()).empty();
  };
  for (const auto& [edit, mensagem] : exigidos)
    if (vazio(edit) || edit->Field()->IsNull()) {
      Mensagem(mensagem, MB_ICONINFORMATION);
      Foca(edit->Name());
      return false;
    }
  if (TbPrzItem->State() == dsInsert || TbPrzItem->State() == dsEdit) TbPrzItem->Post();
  double soma = 0;
  bool linhas = false;
  for (TbPrzItem->First(); !TbPrzItem->Eof(); TbPrzItem->Next()) {
    soma += TbPrzItem->FieldByName("PERC")->AsFloat();
    linhas = true;
  }
  if (linhas && soma != 100 &&
      Mensagem("Percentual de entrega diferente de 100%. Deseja continuar?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return false;
  if (cbTipo->ItemIndex() == 0)
    Dados()->FieldByName("TIPO")->SetAsString("P");
  else if (cbTipo->ItemIndex() == 1)
    Dados()->FieldByName("TIPO")->SetAsString("V");
  return true;
}

// The schedule goes first: the Post moves the code edit, which reloads the schedule from the table.
void TfmTabPrz::Grava(bool inserindo) {
  GravarPrzItem();
  TfmCadastro::Grava(inserindo);
}

// The term's schedule as a whole: its rows deleted, the rows with both dates inserted again.
void TfmTabPrz::GravarPrzItem() {
  const String prazo = DBEdit1->Text();
  const String tabela = Funcoes::DBLocal("PRZ_ITEM");
  cadastros::Executa("DELETE FROM " + tabela + " WHERE PRAZO = :PRAZO", {{"PRAZO", Variant(prazo)}});
  for (TbPrzItem->First(); !TbPrzItem->Eof(); TbPrzItem->Next()) {
    TField* ini = TbPrzItem->FieldByName("DT_INICIO");
    TField* fim = TbPrzItem->FieldByName("DT_FIM");
    if (ini->IsNull() || fim->IsNull()) continue;
    cadastros::Executa("INSERT INTO " + tabela + " (PRAZO, DT_INICIO, DT_FIM, PERC) VALUES (:PRAZO, :INI, :FIM, :PERC)",
                       {{"PRAZO", Variant(prazo)},
                        {"INI", Variant::FromDate(ini->AsDateTime())},
                        {"FIM", Variant::FromDate(fim->AsDateTime())},
                        {"PERC", Variant(TbPrzItem->FieldByName("PERC")->AsFloat())}});
  }
}

// ---------------------------------------------------------------- payment conditions
VX_LAYOUT_INHERITED(TfmCadCondiPagto, TfmCadastro,
                    VX_MEMBERS(EDTTABELA, EDITDESCREGIAO, PqRegiao) VX_HANDLERS(EDTTABELAChange, PqRegiaoFechaPesquisa))

TfmCadCondiPagto::TfmCadCondiPagto(TComponent* AOwner) : TfmCadastro(AOwner, kCondiPagto) { LoadLayout(this); }

// The next number: the largest plus one (1 in an empty table); no down payment.
void TfmCadCondiPagto::NovoRegistro() {
  const auto r = cadastros::Consulta("SELECT MAX(CODCOND) FROM " + Funcoes::DBLocal("CONDICAO"));
  const int64_t maior = r.empty() || r[0][0].IsNull() ? 0 : r[0][0].AsInteger();
  Dados()->FieldByName("CODCOND")->SetAsInteger(int(maior + 1));
  Dados()->FieldByName("ENTRADA")->SetAsInteger(0);
}

void TfmCadCondiPagto::EDTTABELAChange(TObject*) {
  if (!Dados()) return;
  const String tabela = Trim(EDTTABELA->Text());
  EDITDESCREGIAO->SetText(tabela.empty() ? String()
                                         : Funcoes::BuscaChave("REGIAO", "REGIAO", "DESCRICAO", tabela).AsString());
}

void TfmCadCondiPagto::PqRegiaoFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("TABELA")->SetAsString(PqRegiao->RetornoPesquisa("REGIAO").AsString());
}
