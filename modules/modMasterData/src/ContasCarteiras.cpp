#include "ContasCarteiras.h"

#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kCadConta{
    .Tabela = "TbCadConta",
    .Raiz = "CADCONTA",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .ChaveFixa = false,
    .Proximo = 3,
    .Duplicada = "",
    .LogTela = "CADASTRO DE CONTA CORRENTE",
    .ChaveLog = "CONTA",
    .TituloExclusao = "Eliminação de Registro",
    .Relatorio = "WCadConta",
};

const TCadastroMembro kCarteira{
    .Tabela = "tbCarteira",
    .Raiz = "CARTEIRA",
    .Chave = "CARTEIRA",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .Duplicada = "",
    .LogTela = "CARTEIRAS DE COBRANCA",
    .ChaveLog = "CONTA",
    .ConfirmaExclusao = "Deseja eliminar este registro?",
};

String Texto(TDataSet* t, const char* campo) { return t->FieldByName(campo)->AsString(); }

}  // namespace

// ---------------------------------------------------------------- bank accounts
VX_LAYOUT_INHERITED(TfmCadConta, TfmCadastro,
                    VX_MEMBERS(DBEdit1, DBEdit3, DBEdit4, DBEdit5, edtBanco, cbTipo, PqBanco)
                    VX_HANDLERS(FormCreate, FormClose, DBEdit1Change, DBEdit5Change, DBEdit18Exit,
                                PqBancoFechaPesquisa))

TfmCadConta::TfmCadConta(TComponent* AOwner) : TfmCadastro(AOwner, kCadConta) { LoadLayout(this); }

void TfmCadConta::FormCreate(TObject* Sender) {
  Tabela->AbreTabela("tbBanco");
  TfmCadastro::FormCreate(Sender);
}

void TfmCadConta::FormClose(TObject* Sender, TCloseAction& Action) {
  TfmCadastro::FormClose(Sender, Action);
  Tabela->FechaTabela("tbBanco");
}

void TfmCadConta::MostraRegistro() {
  DBEdit1Change(nullptr);
  DBEdit5Change(nullptr);
}

// The kind list follows the row: the item whose index is TIPO (an empty one: "Conta Corrente").
void TfmCadConta::DBEdit1Change(TObject*) {
  if (!Dados()) return;
  const int i = StrToIntDef("0" + Trim(Texto(Dados(), "TIPO")), 0);
  cbTipo->SetItemIndex(i >= 0 && i < cbTipo->Items().Count() ? i : -1);
}

void TfmCadConta::DBEdit5Change(TObject*) {
  if (!Dados()) return;
  const String banco = Trim(DBEdit5->Text());
  edtBanco->SetText(banco.empty() ? String() : Funcoes::BuscaChave("CADBAN", "BANCO", "NOME_BANCO", banco).AsString());
}

void TfmCadConta::DBEdit18Exit(TObject*) {
  if (EmEntrada() && FocusTarget() != SbDesistir && SbConfirmar->CanFocus()) SetActiveControl(SbConfirmar);
}

void TfmCadConta::PqBancoFechaPesquisa(TObject*) {
  if (!EmEntrada()) return;
  Dados()->FieldByName("BANCO")->SetAsString(PqBanco->RetornoPesquisa("BANCO").AsString());
}

// Bank, branch and account never change in an alteration.
void TfmCadConta::TravaAlteracao(bool travar) {
  for (TControl* c : std::initializer_list<TControl*>{DBEdit5, PqBanco, DBEdit4, DBEdit3}) c->SetEnabled(!travar);
}

// The bank must exist; an account number is taken once per bank.
bool TfmCadConta::Valida() {
  TDataSet* t = Dados();
  if (!Funcoes::ExisteChave("CADBAN", "BANCO", Trim(Texto(t, "BANCO")))) {
    Mensagem("Banco Inválido. Impossível Continuar.", MB_ICONINFORMATION);
    Foca(DBEdit5->Name());
    return false;
  }
  if (t->State() == dsInsert &&
      Funcoes::ExisteChaves("CADCONTA", {{"CONTA", Texto(t, "CONTA")}, {"BANCO", Texto(t, "BANCO")}})) {
    Mensagem("Conta já cadastrada no banco. Impossível Continuar.", MB_ICONINFORMATION);
    return false;
  }
  t->FieldByName("TIPO")->SetAsString(cbTipo->ItemIndex() < 0 ? String() : IntToStr(cbTipo->ItemIndex()));
  return true;
}

// An account number that exists anywhere is logged as an alteration, an insert included.
Funcoes::TOperacaoLog TfmCadConta::OperacaoConfirma(bool) {
  return Funcoes::ExisteChave("CADCONTA", "CONTA", Texto(Dados(), "CONTA")) ? Funcoes::oplAlteracao
                                                                            : Funcoes::oplInclusao;
}

String TfmCadConta::TextoLog(Funcoes::TOperacaoLog op, const String&) {
  TDataSet* t = Dados();
  TField* data = t->FieldByName("DT_CAIXA");
  const String inicio = op == Funcoes::oplInclusao    ? "INCLUSAO DA CONTA: "
                        : op == Funcoes::oplAlteracao ? "ALTERACAO DA CONTA: "
                                                      : "EXCLUSAO DA CONTA: ";
  return inicio + Texto(t, "CONTA") + " CONCILIADO: " + (data->IsNull() ? String() : DateToStr(data->AsDateTime()));
}

bool TfmCadConta::PodeExcluir() {
  TDataSet* t = Dados();
  if (!Funcoes::ExisteChaves("CONTACOR", {{"CONTA", Texto(t, "CONTA")}, {"BANCO", Texto(t, "BANCO")}})) return true;
  Mensagem("Conta já movimentada no Fluxo de Caixa. Impossível excluir.", MB_ICONINFORMATION);
  return false;
}

// ---------------------------------------------------------------- collection wallets
VX_LAYOUT_INHERITED(TfmCarteira, TfmCadastro,
                    VX_MEMBERS(DBEdit3, DBEdit4, edtConta, edtSituacao, PqConta, PqSituacao, PqASituacao)
                    VX_HANDLERS(DBEdit3Change, DBEdit4Change, PqCarteiraFechaPesquisa, PqContaFechaPesquisa,
                                PqSituacaoFechaPesquisa, PqASituacaoFechaPesquisa))

TfmCarteira::TfmCarteira(TComponent* AOwner) : TfmCadastro(AOwner, kCarteira) { LoadLayout(this); }

void TfmCarteira::MostraRegistro() {
  DBEdit3Change(nullptr);
  DBEdit4Change(nullptr);
}

void TfmCarteira::DBEdit3Change(TObject*) {
  if (!Dados()) return;
  const String conta = Trim(DBEdit3->Text());
  edtConta->SetText(conta.empty() ? String() : Funcoes::BuscaChave("CADCONTA", "CONTA", "EMPRESA", conta).AsString());
}

void TfmCarteira::DBEdit4Change(TObject*) {
  if (!Dados()) return;
  const String sit = Trim(DBEdit4->Text());
  edtSituacao->SetText(sit.empty() ? String() : Funcoes::BuscaChave("TABSIT", "CODIGO", "DESCRICAO", sit).AsString());
}

// A wallet is the pair of wallet and account.
void TfmCarteira::PqCarteiraFechaPesquisa(TObject*) {
  const String carteira = PqPesquisa->RetornoPesquisa("CARTEIRA").AsString();
  if (carteira.empty()) return;
  Dados()->Locate("CARTEIRA;CONTA", std::vector<Variant>{Variant(carteira), PqPesquisa->RetornoPesquisa("CONTA")});
}

void TfmCarteira::PqContaFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("CONTA")->SetAsString(PqConta->RetornoPesquisa("CONTA").AsString());
}

void TfmCarteira::PqSituacaoFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("SITUACAO")->SetAsString(PqSituacao->RetornoPesquisa("CODIGO").AsString());
}

void TfmCarteira::PqASituacaoFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("SITUA_BCO")->SetAsString(PqASituacao->RetornoPesquisa("CODIGO").AsString());
}

void TfmCarteira::TravaAlteracao(bool travar) {
  if (!travar) return;
  TDataSet* t = Dados();
  conta_ = Texto(t, "CONTA");
  convenio_ = Texto(t, "CONVENIO");
  nrBanco_ = Texto(t, "NR_BANCO");
}

// An alteration logs the account, document number and agreement as they were when it began.
String TfmCarteira::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  TDataSet* t = Dados();
  if (op == Funcoes::oplExclusao) return "EXCLUSAO DA CARTEIRA: " + chave + " - CONTA: " + Texto(t, "CONTA");
  const bool inclusao = op == Funcoes::oplInclusao;
  return String(inclusao ? "INCLUSAO DA CARTEIRA: " : "ALTERACAO DA CARTEIRA: ") + chave +
         " - CONTA: " + (inclusao ? Texto(t, "CONTA") : conta_) +
         " - NR. BANCO: " + (inclusao ? Texto(t, "NR_BANCO") : nrBanco_) +
         " - CONV.: " + (inclusao ? Texto(t, "CONVENIO") : convenio_);
}

String TfmCarteira::ChaveDoLog(Funcoes::TOperacaoLog op, const String& chave) {
  return op == Funcoes::oplAlteracao ? conta_ : TfmCadastro::ChaveDoLog(op, chave);
}
