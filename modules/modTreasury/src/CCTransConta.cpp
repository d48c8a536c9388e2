#include "CCTransConta.h"

#include "Comum.h"
#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

thread_local TFmCCTransConta* FmCCTransConta = nullptr;

VX_LAYOUT(TFmCCTransConta,
          VX_MEMBERS(EdtDocto, EdtConta, EdtDescConta, EdtContaDest, EdtDescContaDest, EdtClasseSai, EdtDesClaSai,
                     EdtClasseEnt, EdtDesClaEnt, EdtHisSai, EdtDescHistSai, EdtHisEnt, EdtDescHistEnt, EdtObs,
                     EdtValor, DtLan, DtCont, CbPendente, PqConta, PqContaDest, PqClasseSai, PqClasseEnt, pqHistSai,
                     pqHistEnt, BitBtn1, BitBtn2)
              VX_HANDLERS(FormClose, ContaChange, ContaExit, ClasseChange, ClasseExit, EdtHisSaiChange,
                          EdtHisEntChange, HistoricoExit, PesquisaFechaPesquisa, DataEnter, BitBtn1Click,
                          BitBtn2Click))

namespace {
const char* const kTitulo = "Transferência de Contas";
void Msg(const String& t) { Application->MessageBox(t, kTitulo, MB_ICONINFORMATION); }
String Desc(const char* raiz, const char* coluna, const char* chave, const String& valor) {
  return Funcoes::consulta::Descricao(raiz, coluna, chave, Trim(valor));
}
}  // namespace

TFmCCTransConta::TFmCCTransConta(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  FmCCTransConta = this;
}

TFmCCTransConta::~TFmCCTransConta() {
  if (FmCCTransConta == this) FmCCTransConta = nullptr;
}

void TFmCCTransConta::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFmCCTransConta::ContaChange(TObject* Sender) {
  if (Sender == EdtConta) EdtDescConta->SetText(Desc("CADCONTA", "EMPRESA", "CONTA", EdtConta->Text()));
  if (Sender == EdtContaDest) EdtDescContaDest->SetText(Desc("CADCONTA", "EMPRESA", "CONTA", EdtContaDest->Text()));
}

void TFmCCTransConta::ContaExit(TObject* Sender) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e) return;
  if (Trim(e->Text()).empty()) {
    (e == EdtConta ? PqConta : PqContaDest)->AbrePesquisa();
    IncluiObservacao();
  } else if (Funcoes::ExisteChave("CADCONTA", "CONTA", e->Text())) {
    IncluiObservacao();
  } else {
    SetActiveControl(e);
    Msg("A conta informada é inválida.");
  }
}

void TFmCCTransConta::ClasseChange(TObject* Sender) {
  if (Sender == EdtClasseSai) EdtDesClaSai->SetText(Desc("SUBGRUPO", "DESCRICAO", "CODIGO", EdtClasseSai->Text()));
  if (Sender == EdtClasseEnt) EdtDesClaEnt->SetText(Desc("SUBGRUPO", "DESCRICAO", "CODIGO", EdtClasseEnt->Text()));
}

void TFmCCTransConta::ClasseExit(TObject* Sender) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e) return;
  if (Trim(e->Text()).empty()) {
    (e == EdtClasseSai ? PqClasseSai : PqClasseEnt)->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("SUBGRUPO", "CODIGO", e->Text())) {
    SetActiveControl(e);
    Msg("A Classe informada é inválida.");
  }
}

void TFmCCTransConta::EdtHisSaiChange(TObject*) {
  EdtDescHistSai->SetText(Desc("HISTCP", "DESCRICAO", "HISTORICO", EdtHisSai->Text()));
}

void TFmCCTransConta::EdtHisEntChange(TObject*) {
  EdtDescHistEnt->SetText(Desc("HISTCP", "DESCRICAO", "HISTORICO", EdtHisEnt->Text()));
  CbPendente->SetChecked(Trim(Desc("HISTCP", "SITUACAO", "HISTORICO", EdtHisEnt->Text())) == "P");
}

void TFmCCTransConta::HistoricoExit(TObject* Sender) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e) return;
  if (Trim(e->Text()).empty()) {
    (e == EdtHisSai ? pqHistSai : pqHistEnt)->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", e->Text())) {
    SetActiveControl(e);
    Msg("O histórico informado é inválido.");
  }
}

void TFmCCTransConta::PesquisaFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  auto ret = [&](const char* c) { return Trim(pq->RetornoPesquisa(c).AsString()); };
  if (pq == PqConta) EdtConta->SetText(ret("CONTA"));
  if (pq == PqContaDest) EdtContaDest->SetText(ret("CONTA"));
  if (pq == PqConta || pq == PqContaDest) IncluiObservacao();
  if (pq == PqClasseSai) EdtClasseSai->SetText(ret("CODIGO"));
  if (pq == PqClasseEnt) EdtClasseEnt->SetText(ret("CODIGO"));
  if (pq == pqHistSai) EdtHisSai->SetText(ret("HISTORICO"));
  if (pq == pqHistEnt) EdtHisEnt->SetText(ret("HISTORICO"));
}

void TFmCCTransConta::DataEnter(TObject* Sender) {
  if (auto* d = dynamic_cast<TVXDateEdit*>(Sender)) d->SetDate(Date());
}

void TFmCCTransConta::IncluiObservacao() {
  if (Trim(EdtConta->Text()).empty() || Trim(EdtContaDest->Text()).empty()) return;
  const String obs = Trim(EdtObs->Text());
  if (obs.empty() || obs.find("Transferência bancária - conta ") != std::string::npos)
    EdtObs->SetText("Trf. cc - de " + EdtConta->Text() + " para " + EdtContaDest->Text());
}

void TFmCCTransConta::LimpaTela() {
  for (TEdit* e : {EdtDocto, EdtConta, EdtDescConta, EdtContaDest, EdtDescContaDest, EdtClasseSai, EdtDesClaSai,
                   EdtClasseEnt, EdtDesClaEnt, EdtHisSai, EdtDescHistSai, EdtHisEnt, EdtDescHistEnt, EdtObs})
    e->SetText("");
  EdtValor->SetValue(0);
  CbPendente->SetChecked(false);
}

void TFmCCTransConta::BitBtn2Click(TObject*) { Close(); }

void TFmCCTransConta::BitBtn1Click(TObject*) {
  const String origem = Trim(EdtConta->Text()), destino = Trim(EdtContaDest->Text());
  // A transfer moves money between two different accounts; the same account on both sides would
  // write a movement and its reversal and nothing else.
  if (origem.empty() || destino.empty() || origem == destino) {
    Msg("A conta de destino deve ser diferente da conta de origem.");
    SetActiveControl(EdtContaDest);
    return;
  }
  const String lancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  const TDateTime dtLan = DtLan->Date(), dtCont = DtCont->Date();
  tesouraria::PosicionaConta(origem);
  if (Contabil::PeriodoConciliado(dtCont, "CT")) return;
  tesouraria::PosicionaConta(destino);
  if (Contabil::PeriodoConciliado(dtCont, "CT")) return;
  const String obsContabil = Copy(EdtDesClaSai->Text(), 1, 200) + " - " + EdtObs->Text();
  auto ledger = [](const String& conta, const String& historico) {
    String r = tesouraria::ContaContabil("CONTA = :C ORDER BY HISTORICO", {{"C", Variant(conta)}});
    const String h = tesouraria::ContaContabil("CONTA = :C AND HISTORICO = :H",
                                               {{"C", Variant(conta)}, {"H", Variant(historico)}});
    return h.empty() ? r : h;
  };
  const String contaDest = ledger(destino, EdtHisEnt->Text()), contaOrig = ledger(origem, EdtHisSai->Text());
  const double valor = tesouraria::Arred2(EdtValor->Value());
  const String docto = EdtDocto->Text();
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    {
      TContabil contabil;
      contabil.SetContabilidadeFinan(lancto, docto, docto, contaOrig, contaDest, "-", "CC", EdtClasseSai->Text(),
                                     EdtHisSai->Text(), valor, dtLan, "000-00", obsContabil);
      if (!contabil.ConfirmaDadosContabilidade(Currency(0))) Abort();
      contabil.GravaContabilidadeFinan();
    }
    Contabil::LancaContaCorrente(lancto, docto, "", origem, EdtClasseSai->Text(), EdtHisSai->Text(), "TR",
                                 Funcoes::LancamentoPendente(origem, EdtHisSai->Text()), "-", EdtObs->Text(), valor,
                                 dtLan, dtCont, dtCont, "");
    Contabil::LancaContaCorrente(lancto, docto, "", destino, EdtClasseEnt->Text(), EdtHisEnt->Text(), "TR",
                                 CbPendente->Checked() ? "S" : "N", "+", EdtObs->Text(), valor, dtLan, dtCont, dtCont,
                                 "");
    Funcoes::GeraLog("TRANSFERENCIA ENTRE CONTAS",
                     "LANCAMENTO:" + lancto + " TRASFERENCIA DA CONTA:" + origem + " PARA CONTA:" + destino,
                     Funcoes::oplMovimentacao, origem, this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), kTitulo, MB_ICONINFORMATION);
    return;
  }
  LimpaTela();
  Close();
}
