#include "CadContaNat.h"

#include "CadRateio.h"
#include "Contabilidade.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TFmCadContaNat,
          VX_MEMBERS(PageControl1, TabAcesso, TabCadastro, EdtCodigo, EdtDescCodigo, EdtDebito, EdtDescDebito,
                     EdtCredito, EdtDescCredito, CbTipoFiltro, PqCodigo, PqDebito, PqCredito, BtnConsultar, QryConsulta,
                     GridConsulta, TbNatConta, PainelDados, PainelControle, PainelConfirma, DBEdtCodigo, DBEdtDescricao,
                     DBEdtDebito, DBEdtCredito, EdtDescDebitoCad, EdtDescCreditoCad, CbTipo, PqCodigoCad, PqDebitoCad,
                     PqCreditoCad, DBGrid1, Btincluir, BtnAltera, BtExcluir, BtnImprimir, BtRateio, BtSaida,
                     SbConfirmar, SbDesistir, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, DescricaoChange, PqFechaPesquisa, BtnConsultarClick,
                          GridConsultaDblClick, DBEdtCodigoExit, DBGrid1TitleClick, BtincluirClick, BtnAlteraClick,
                          BtExcluirClick, BtnImprimirClick, BtRateioClick, BtSaidaClick, SbConfirmarClick,
                          SbDesistirClick))

TFmCadContaNat::TFmCadContaNat(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmCadContaNat::FormCreate(TObject*) {
  TbNatConta->SetDatabase(Tabela->IBDatabase);
  TbNatConta->TableName = Funcoes::DBLocal("NAT_CONTA");
  TbNatConta->Open();
  TbNatConta->AfterScroll = [this](TDataSet*) { MostraTipo(); };
  prReport->AddDataSet("TbNatConta", TbNatConta);
  prTxReport->AddDataSet("TbNatConta", TbNatConta);
  PageControl1->SetActivePage(TabAcesso);
  MostraTipo();
}

void TFmCadContaNat::BeforeDestruction() {
  liberando_ = true;
  TForm::BeforeDestruction();
}

void TFmCadContaNat::FormClose(TObject*, TCloseAction& Action) {
  TbNatConta->Close();
  Action = caFree;
}

void TFmCadContaNat::BtSaidaClick(TObject*) { Close(); }

// The value-type list shows the row's type; a type it does not hold leaves it as it is.
void TFmCadContaNat::MostraTipo() {
  if (liberando_) return;
  if (!TbNatConta->Active() || TbNatConta->IsEmpty()) return;
  const String tipo = Campo(TbNatConta, "TIPO");
  for (int i = 0; i < CbTipo->Items().Count(); ++i)
    if (Copy(CbTipo->Items()[i], 1, 2) == tipo) return CbTipo->SetItemIndex(i);
}

// The names beside the codes, looked up as they change.
void TFmCadContaNat::DescricaoChange(TObject* Sender) {
  if (liberando_) return;
  struct TDescricao {
    TCustomEdit* codigo;
    TEdit* descricao;
    const char* raiz;
  };
  const TDescricao descricoes[] = {{EdtCodigo, EdtDescCodigo, "NAT_CONTA"},
                                   {EdtDebito, EdtDescDebito, "CONTA_CONT"},
                                   {EdtCredito, EdtDescCredito, "CONTA_CONT"},
                                   {DBEdtDebito, EdtDescDebitoCad, "CONTA_CONT"},
                                   {DBEdtCredito, EdtDescCreditoCad, "CONTA_CONT"}};
  for (const TDescricao& d : descricoes)
    if (d.codigo == Sender) {
      const String codigo = Trim(d.codigo->Text());
      d.descricao->SetText(codigo.empty() ? String()
                                          : Primeiro(String("SELECT DESCRICAO FROM ") + Funcoes::DBLocal(d.raiz) +
                                                         " WHERE CODIGO = :C",
                                                     {{"C", codigo}}));
    }
}

// A search fills the edit it stands beside: the query page's edits, or the row's fields.
void TFmCadContaNat::PqFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  const String codigo = Trim(pq->RetornoPesquisa("CODIGO").AsString());
  if (codigo.empty()) return;
  if (pq == PqCodigo) EdtCodigo->SetText(codigo);
  if (pq == PqDebito) EdtDebito->SetText(codigo);
  if (pq == PqCredito) EdtCredito->SetText(codigo);
  const char* campo = pq == PqCodigoCad ? "CODIGO" : pq == PqDebitoCad ? "CONTA_D" : pq == PqCreditoCad ? "CONTA_C" : "";
  if (*campo && Editando(TbNatConta)) TbNatConta->FieldByName(campo)->SetAsString(codigo);
}

void TFmCadContaNat::BtnConsultarClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  struct Fim {
    ~Fim() { Funcoes::Ocupado(false); }
  } fim;
  String sql = Funcoes::DBLocal_SQL(
      "SELECT N.CODIGO, N.DESCRICAO, N.TIPO, N.CONTA_C, C.DESCRICAO AS DESC_CREDITO, N.CONTA_D,"
      " D.DESCRICAO AS DESC_DEBITO FROM {NAT_CONTA} N LEFT JOIN {CONTA_CONT} C ON (C.CODIGO = N.CONTA_C)"
      " LEFT JOIN {CONTA_CONT} D ON (D.CODIGO = N.CONTA_D) WHERE 1 = 1");
  QryConsulta->Close();
  Parametros p;
  auto igual = [&](const char* coluna, const char* nome, const String& valor) {
    if (valor.empty()) return;
    sql += String(" AND ") + coluna + " = :" + nome;
    p.push_back({nome, Variant(valor)});
  };
  igual("N.CODIGO", "COD", Trim(EdtCodigo->Text()));
  igual("N.TIPO", "TIPO", Trim(Copy(CbTipoFiltro->Text(), 1, 2)));
  igual("N.CONTA_D", "DEB", Trim(EdtDebito->Text()));
  igual("N.CONTA_C", "CRED", Trim(EdtCredito->Text()));
  sql += " ORDER BY N.CODIGO, N.TIPO";
  QryConsulta->SetDatabase(Tabela->IBDatabase);
  QryConsulta->SQL().SetText(sql);
  for (auto& [nome, valor] : p) QryConsulta->ParamByName(nome)->Value = valor;
  QryConsulta->Open();
}

// The row of the query found in the register.
void TFmCadContaNat::GridConsultaDblClick(TObject*) {
  if (!QryConsulta->Active() || QryConsulta->IsEmpty()) return;
  TbNatConta->Locate("CODIGO;TIPO;CONTA_D;CONTA_C",
                     std::vector<Variant>{QryConsulta->FieldByName("CODIGO")->Value(),
                                          QryConsulta->FieldByName("TIPO")->Value(),
                                          QryConsulta->FieldByName("CONTA_D")->Value(),
                                          QryConsulta->FieldByName("CONTA_C")->Value()});
  PageControl1->SetActivePage(TabCadastro);
}

void TFmCadContaNat::DBGrid1TitleClick(TColumn* Column) {
  if (Column && !Column->FieldName().empty()) TbNatConta->SetIndexFieldNames(Column->FieldName());
}

// A new value type of an existing structure takes its name.
void TFmCadContaNat::DBEdtCodigoExit(TObject*) {
  if (!Editando(TbNatConta)) return;
  const String codigo = Trim(DBEdtCodigo->Text());
  TbNatConta->FieldByName("DESCRICAO")->SetAsString(
      codigo.empty() ? String()
                     : Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("NAT_CONTA") + " WHERE CODIGO = :C",
                                {{"C", codigo}}));
}

void TFmCadContaNat::Entrada(bool entrada) {
  PainelDados->SetEnabled(entrada);
  PainelConfirma->SetVisible(entrada);
  PainelControle->SetVisible(!entrada);
  DBGrid1->SetEnabled(!entrada);
  if (entrada && DBEdtCodigo->CanFocus()) SetActiveControl(DBEdtCodigo);
}

void TFmCadContaNat::BtincluirClick(TObject*) {
  PageControl1->SetActivePage(TabCadastro);
  TbNatConta->Append();
  Entrada(true);
}

void TFmCadContaNat::BtnAlteraClick(TObject*) {
  if (TbNatConta->IsEmpty()) return;
  PageControl1->SetActivePage(TabCadastro);
  TbNatConta->Edit();
  Entrada(true);
}

void TFmCadContaNat::SbConfirmarClick(TObject*) {
  TbNatConta->UpdateRecord();
  TbNatConta->FieldByName("TIPO")->SetAsString(Trim(Copy(CbTipo->Text(), 1, 2)));
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    TbNatConta->Post();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);  // the row stays under entry with what was typed
    return;
  }
  Entrada(false);
}

void TFmCadContaNat::SbDesistirClick(TObject*) {
  TbNatConta->Cancel();
  Entrada(false);
  MostraTipo();
}

// Deleted at once, without a question.
void TFmCadContaNat::BtExcluirClick(TObject*) {
  if (TbNatConta->IsEmpty()) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    TbNatConta->Delete();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

void TFmCadContaNat::BtnImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WContCadCtNat", this, "", true, true, "", "", false, false, false);
}

// The rules of the row's value type; the default account is a result account of the row, the debit
// one when both are.
void TFmCadContaNat::BtRateioClick(TObject*) {
  if (TbNatConta->IsEmpty()) return;
  const String debito = Campo(TbNatConta, "CONTA_D"), credito = Campo(TbNatConta, "CONTA_C");
  String conta;
  if (ContaResultado(credito)) conta = credito;
  if (ContaResultado(debito)) conta = debito;
  TFmCadRateio::AbreModal("N", Campo(TbNatConta, "CODIGO"), Campo(TbNatConta, "TIPO"), conta);
}
