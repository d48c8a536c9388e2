#include "IncluiReceber.h"

#include <cmath>
#include <map>

#include "Contabil.h"
#include "FuncaoRec.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Regras/Titulos.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TfmIncluiReceber,
          VX_MEMBERS(edtDuplicata, edtFatura, edtPedido, edtCod_Cliente, edtNom_Cliente, edtCod_Representante,
                     edtNom_Representante, EdtCodClasse, EdtDesClasse, EdtCodHist, EdtDesHist, edtCod_Banco,
                     edtNom_Banco, EdtNum_Bco, edtStc_Duplicata, edtDes_Situacao, edtDias, edtNum_Caixas,
                     EdtObservacao, EdtNumeroCh, EdtBancoCh, EdtContaCh, EdtAgenciaCh, EdtEmissorCh, edtComissao1,
                     edtComissao2, edtVal_Duplicata, edtVal_Fatura, EdtValSubst, EdtValIPI, EdtValFrete, edtDespesas,
                     edtQtd_Pecas, EdtPedoB, EdtPedoL, edtTxa_Permanencia, EdtValorPago, EdtValDev, EdtValJuros,
                     EdtValDesc, dteEmissao, dteVencimento, dtePrevRec, CbTipo, RgTipo, PanelCheque, Label4,
                     PqACliente, PqARepresentante, PqACla_Ger, PqHistorico, PqABanco, PqASituacao, PqConta, btn_grava,
                     BitBtn3, BitBtn1, BitBtn2)
              VX_HANDLERS(FormCreate, FormClose, FormKeyPress, edtDuplicataKeyPress, edtDuplicataExit,
                          edtCod_ClienteChange, edtCod_ClienteExit, edtCod_RepresentanteChange,
                          edtCod_RepresentanteExit, EdtCodClasseChange, EdtCodClasseExit, EdtCodHistChange,
                          EdtCodHistExit, edtCod_BancoChange, edtCod_BancoExit, edtStc_DuplicataChange,
                          edtStc_DuplicataExit, dteEmissaoEnter, dteEmissaoExit, edtDiasExit, dteVencimentoExit,
                          edtVal_DuplicataExit, edtVal_FaturaExit, CbTipoChange, EdtNumeroChExit, Label4Click,
                          PqAClienteFechaPesquisa, PqARepresentanteFechaPesquisa, PqACla_GerFechaPesquisa,
                          PqHistoricoFechaPesquisa, PqABancoFechaPesquisa, PqASituacaoFechaPesquisa,
                          PqContaFechaPesquisa, btn_gravaClick, BitBtn3Click, BitBtn1Click, BitBtn2Click))

namespace {

using Funcoes::consulta::Descricao;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;

// Type list index -> status; situation index -> status (0: the type's).
const TStatusDuplicata kTipos[] = {tpDuplicata, tpAntecipacao, tpOrcamento, tpCheque, tpDevolucao, tpChequeDev};
const char* const kCodTipos[] = {"N", "A", "O", "CH", "DV", "CD"};
const TStatusDuplicata kSituacoes[] = {tpDuplicata, tpCancelada, tpDesdobrada, tpAgrupada};
const char* const kCodSituacoes[] = {"", "C", "D", "G"};

String T(TCustomEdit* e) { return Trim(e->Text()); }

String ContaClasse(const String& onde, const Parametros& p) {
  return Trim(Primeiro("SELECT CONTA_CONT FROM " + Funcoes::DBLocal("CLASSE_CONTA") + " WHERE " + onde, p));
}

}  // namespace

TfmIncluiReceber::TfmIncluiReceber(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }
TfmIncluiReceber::~TfmIncluiReceber() = default;

void TfmIncluiReceber::Mensagem(const String& texto, TWinControl* foco) {
  Application->MessageBox(texto, Caption(), MB_ICONINFORMATION);
  if (foco && foco->CanFocus()) SetActiveControl(foco);
}

void TfmIncluiReceber::FormCreate(TObject*) {
  dteEmissao->SetDate(Date());
  comissoes_ = std::make_unique<TRecComissoes>(ctDuplicata);
}

void TfmIncluiReceber::FormClose(TObject*, TCloseAction& Action) {
  comissoes_.reset();
  Action = caFree;
}

// An apostrophe never reaches a field; a comma never reaches "Número" (key lists split at commas).
void TfmIncluiReceber::FormKeyPress(TObject*, char32_t& Key) {
  if (Key == U'\'') {
    Key = 0;
    return;
  }
  Key = Funcoes::pSetFocus(this, Key);
}
void TfmIncluiReceber::edtDuplicataKeyPress(TObject*, char32_t& Key) {
  if (Key == U'\'' || Key == U',') Key = 0;
}

bool TfmIncluiReceber::Existe(const String& numero) {
  return !numero.empty() && Funcoes::ExisteChave("RECEBER", "NUMERO", numero);
}

int TfmIncluiReceber::StatusTela() const {
  const int s = RgTipo->ItemIndex();
  if (s > 0 && s < 4) return 100 + s;
  const int t = CbTipo->ItemIndex();
  return t >= 0 && t < 6 ? t : 0;
}

bool TfmIncluiReceber::Cheque() const { return CbTipo->ItemIndex() == 3 || CbTipo->ItemIndex() == 5; }

void TfmIncluiReceber::edtDuplicataExit(TObject*) {
  const String numero = T(edtDuplicata);
  if (numero.empty()) {
    edtDuplicata->SetText(Funcoes::Proximo("RECEBER", "NUMERO", 6));
    return;
  }
  // Leaving the number the screen already holds (after a declined confirmation) keeps the input.
  if (numero == numeroTela_) return;
  numeroTela_ = numero;
  if (!Existe(numero)) {
    LimpaDados(this, false);
    return;
  }
  const bool travado = Trim(Funcoes::BuscaParametro("FIN", 30)) == "S" ||
                       Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("RECEBERB") + " WHERE NUMERO = :N",
                                                   {{"N", Variant(numero)}});
  for (TControl* c : std::initializer_list<TControl*>{edtCod_Cliente, PqACliente, edtVal_Duplicata, dteEmissao})
    c->SetEnabled(!travado);
  MostraDados(numero);
  RgTipo->SetEnabled(false);
}

void TfmIncluiReceber::MostraDados(const String& numero) {
  const auto r =
      Funcoes::consulta::AbreComColunas("SELECT * FROM " + Funcoes::DBLocal("RECEBER") + " WHERE NUMERO = :N",
                                        {{"N", Variant(numero)}});
  if (r.linhas.empty()) return;
  std::map<String, Variant> v;
  for (size_t i = 0; i < r.colunas.size(); ++i) v[UpperCase(r.colunas[i])] = r.linhas[0][i];
  auto tx = [&](const char* c) { return v.count(c) && !v[c].IsNull() ? Trim(v[c].AsString()) : String(); };
  auto nu = [&](const char* c) { return v.count(c) && !v[c].IsNull() ? Funcoes::consulta::Numero(v[c]) : 0.0; };
  auto dt = [&](TVXDateEdit* e, const char* c) {
    if (v.count(c) && !v[c].IsNull()) e->SetDate(v[c].AsDateTime());
    else e->SetText("");
  };
  edtDuplicata->SetText(tx("NUMERO"));
  edtFatura->SetText(tx("FATURA"));
  edtPedido->SetText(tx("PEDIDO"));
  edtCod_Cliente->SetText(tx("CODCLI"));
  edtCod_Representante->SetText(tx("CODREP"));
  edtComissao1->SetValue(nu("COM1"));
  edtComissao2->SetValue(nu("COM2"));
  EdtCodClasse->SetText(tx("CLASSE"));
  EdtCodHist->SetText(tx("HISTORICO"));
  edtCod_Banco->SetText(tx("BANCO"));
  EdtNum_Bco->SetText(tx("NRBANCO"));
  edtStc_Duplicata->SetText(tx("SITUACAO"));
  dt(dteEmissao, "DT_EMISSAO");
  dt(dteVencimento, "DT_VENCTO");
  dt(dtePrevRec, "DT_PREVISAO");
  edtVal_Duplicata->SetValue(nu("VALOR2"));
  edtVal_Fatura->SetValue(nu("VALOR"));
  EdtValSubst->SetValue(nu("VAL_SUBST"));
  EdtValIPI->SetValue(nu("VAL_IPI"));
  EdtValFrete->SetValue(nu("FRETE"));
  edtDespesas->SetValue(nu("DESPESAS"));
  edtNum_Caixas->SetText(IntToStr(int(std::lround(nu("NUM_CX")))));
  edtQtd_Pecas->SetValue(nu("QUANT"));
  EdtPedoB->SetValue(nu("PESOB"));
  EdtPedoL->SetValue(nu("PESOL"));
  edtTxa_Permanencia->SetValue(nu("TAXA"));
  EdtObservacao->SetText(tx("OBS"));
  EdtNumeroCh->SetText(tx("NUMERO_CH"));
  EdtBancoCh->SetText(tx("BANCO_CH"));
  EdtContaCh->SetText(tx("CONTA_CH"));
  EdtAgenciaCh->SetText(tx("AGENCIA_CH"));
  EdtEmissorCh->SetText(tx("EMISSOR_CH"));
  EdtValorPago->SetValue(nu("VALOR_PAGO"));
  EdtValDev->SetValue(nu("VAL_DEV"));
  EdtValJuros->SetValue(nu("JUROS"));
  EdtValDesc->SetValue(nu("DESCONTO"));
  iNroCupom = int(std::lround(nu("NRO_CUPOM")));
  const String status = tx("STATUS");
  int tipo = 0;
  for (int i = 0; i < 6; ++i)
    if (status == kCodTipos[i]) tipo = i;
  CbTipo->SetItemIndex(tipo);
  RgTipo->SetItemIndex(status == "C" ? 1 : status == "D" ? 2 : status == "G" ? 3 : 0);
  PanelCheque->SetVisible(Cheque());
  if (status == "A") {
    edtVal_Duplicata->SetEnabled(false);
    edtVal_Fatura->SetEnabled(false);
    dteEmissao->SetEnabled(false);
  }
  if (status == "O") edtVal_Duplicata->SetEnabled(true);
  edtDuplicata->SetEnabled(false);
  comissoes_->SetCodigo(tx("NUMERO"));
  comissoes_->CodCli = tx("CODCLI");
  comissoes_->CodRep = tx("CODREP");
  comissoes_->BuscaComissoes(true);
}

void TfmIncluiReceber::edtCod_ClienteChange(TObject*) {
  edtNom_Cliente->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", T(edtCod_Cliente)));
}

void TfmIncluiReceber::edtCod_ClienteExit(TObject*) {
  const String cli = T(edtCod_Cliente);
  if (cli.empty()) {
    PqACliente->AbrePesquisa();
    return;
  }
  const auto r = Funcoes::consulta::Abre("SELECT BLOQUEIO, ATIVO, BANCO, CODREP, CLASSE, HISTORICO, SIT_DUP FROM " +
                                             Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C",
                                         {{"C", Variant(cli)}}, 1);
  if (r.empty()) return Mensagem("Cliente Inválido.", edtCod_Cliente);
  auto tx = [&](int i) { return r[0][size_t(i)].IsNull() ? String() : Trim(r[0][size_t(i)].AsString()); };
  if (tx(0) == "S") {
    edtCod_Cliente->SetText("");
    return Mensagem("Cliente Bloqueado.", edtCod_Cliente);
  }
  if (tx(1) == "N") {
    edtCod_Cliente->SetText("");
    return Mensagem("Cliente Inativo.", edtCod_Cliente);
  }
  if (!Existe(T(edtDuplicata))) {
    edtCod_Banco->SetText(tx(2));
    edtCod_Representante->SetText(tx(3));
    EdtCodClasse->SetText(tx(4));
    EdtCodHist->SetText(tx(5));
    edtStc_Duplicata->SetText(tx(6));
  }
  if (Trim(Funcoes::BuscaParametro("FAT", 250)) == "S" && Funcoes::DuplicatasAtraso(cli) && Tabela &&
      Tabela->TbEntidade) {
    Tabela->AbreTabela("tbentidade");
    if (Tabela->TbEntidade->Locate("CODCLI", Variant(cli)))
      Funcoes::Carrega_Form("modSales", "TfmVenDupAtraso", "", true, true);
    Tabela->FechaTabela("tbentidade");
  }
  BringToFront();
}

void TfmIncluiReceber::edtCod_RepresentanteChange(TObject*) {
  const String rep = T(edtCod_Representante);
  edtNom_Representante->SetText(Descricao("REPRESEN", "NOME", "CODREP", rep));
  if (rep.empty() || Existe(T(edtDuplicata))) return;
  const auto r = Funcoes::consulta::Abre(
      "SELECT COMISSAO, COMISSAO2 FROM " + Funcoes::DBLocal("REPRESEN") + " WHERE CODREP = :R", {{"R", Variant(rep)}}, 1);
  if (r.empty()) return;
  edtComissao1->SetValue(Funcoes::consulta::Numero(r[0][0]));
  edtComissao2->SetValue(Funcoes::consulta::Numero(r[0][1]));
}
void TfmIncluiReceber::edtCod_RepresentanteExit(TObject*) {
  if (T(edtCod_Representante).empty()) PqARepresentante->AbrePesquisa();
}

void TfmIncluiReceber::EdtCodClasseChange(TObject*) {
  EdtDesClasse->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", T(EdtCodClasse)));
}
void TfmIncluiReceber::EdtCodClasseExit(TObject*) {
  const String c = T(EdtCodClasse);
  if (c.empty()) return PqACla_Ger->AbrePesquisa();
  const auto r = Funcoes::consulta::Abre("SELECT TP_CONTA FROM " + Funcoes::DBLocal("SUBGRUPO") + " WHERE CODIGO = :C",
                                         {{"C", Variant(c)}}, 1);
  if (r.empty()) return Mensagem("Classe Inválida.", EdtCodClasse);
  if (!r[0][0].IsNull() && Trim(r[0][0].AsString()) == "T")
    return Mensagem("Não é possível fazer lançamentos em classe do Tipo Título.", EdtCodClasse);
}

void TfmIncluiReceber::EdtCodHistChange(TObject*) {
  EdtDesHist->SetText(Descricao("HISTCP", "DESCRICAO", "HISTORICO", T(EdtCodHist)));
}
void TfmIncluiReceber::EdtCodHistExit(TObject*) {
  const String h = T(EdtCodHist);
  if (h.empty()) return PqHistorico->AbrePesquisa();
  if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", h)) {
    EdtCodHist->SetText("");
    Mensagem("Histórico Inexistente.", EdtCodHist);
  }
}

void TfmIncluiReceber::edtCod_BancoChange(TObject*) {
  edtNom_Banco->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", T(edtCod_Banco)));
}
void TfmIncluiReceber::edtCod_BancoExit(TObject*) {
  if (T(edtCod_Banco).empty()) PqABanco->AbrePesquisa();
}

void TfmIncluiReceber::edtStc_DuplicataChange(TObject*) {
  edtDes_Situacao->SetText(Descricao("TABSIT", "DESCRICAO", "CODIGO", T(edtStc_Duplicata)));
}
void TfmIncluiReceber::edtStc_DuplicataExit(TObject*) {
  const String s = T(edtStc_Duplicata);
  if (s.empty()) return PqASituacao->AbrePesquisa();
  if (!Funcoes::ExisteChave("TABSIT", "CODIGO", s)) Mensagem("Situação Inválida.", edtStc_Duplicata);
}

void TfmIncluiReceber::dteEmissaoEnter(TObject*) {
  if (T(dteEmissao).empty() || dteEmissao->Date() <= 0) dteEmissao->SetDate(Date());
  if (T(dteVencimento).empty() || dteVencimento->Date() <= 0) dteVencimento->SetDate(Date());
}
void TfmIncluiReceber::dteEmissaoExit(TObject*) {
  if (dteEmissao->Date() <= 0) return Mensagem("Data de emissão inválida.", dteEmissao);
  if (CbTipo->ItemIndex() != 2 && Contabil::PeriodoConciliado(dteEmissao->Date(), "CX") && dteEmissao->CanFocus())
    SetActiveControl(dteEmissao);
}
void TfmIncluiReceber::edtDiasExit(TObject*) {
  if (Existe(T(edtDuplicata)) || T(edtDias).empty() || dteEmissao->Date() <= 0) return;
  const TDateTime d = dteEmissao->Date() + StrToIntDef(T(edtDias), 0);
  dteVencimento->SetDate(d);
  dtePrevRec->SetDate(d);
}
void TfmIncluiReceber::dteVencimentoExit(TObject*) {
  if (dteEmissao->Date() > 0 && dteVencimento->Date() > 0 && dteEmissao->Date() > dteVencimento->Date())
    return Mensagem("Vencimento menor que a emissão. Impossível continuar.", dteVencimento);
  if (dteVencimento->Date() <= 0) Mensagem("Previsão recebimento inválida.", dteVencimento);
}
void TfmIncluiReceber::edtVal_DuplicataExit(TObject*) {
  edtVal_Fatura->SetValue(edtVal_Duplicata->Value());
  if (CbTipo->ItemIndex() != 2 && Contabil::PeriodoConciliado(dteEmissao->Date(), "CX") && dteEmissao->CanFocus())
    SetActiveControl(dteEmissao);
}
void TfmIncluiReceber::edtVal_FaturaExit(TObject*) {
  if (edtVal_Fatura->Value() == 0) Mensagem("Valor Fatura não pode ser ZERO.", edtVal_Fatura);
}
void TfmIncluiReceber::CbTipoChange(TObject*) { PanelCheque->SetVisible(Cheque()); }

// A 34-character text is the cheque's code line; 11 to 33 characters are refused.
void TfmIncluiReceber::EdtNumeroChExit(TObject*) {
  const String t = T(EdtNumeroCh);
  if (t.size() == 34) {
    EdtBancoCh->SetText(t.substr(1, 3));
    EdtAgenciaCh->SetText(t.substr(4, 4));
    EdtContaCh->SetText(t.substr(25, 7));
    EdtNumeroCh->SetText(t.substr(13, 6));
    return;
  }
  if (t.size() > 10 && t.size() < 34) {
    EdtNumeroCh->SetText("");
    Mensagem("Campo de número de cheque maior que o permitido.", EdtNumeroCh);
  }
}

void TfmIncluiReceber::Label4Click(TObject*) {
  comissoes_->SetCodigo(T(edtDuplicata));
  comissoes_->CodCli = T(edtCod_Cliente);
  comissoes_->CodRep = T(edtCod_Representante);
  comissoes_->BuscaComissoes(true);
  comissoes_->ShowModal();
  TClientDataSet& c = comissoes_->Comissoes();
  if (c.IsEmpty()) return;
  c.First();
  edtCod_Representante->SetText(Trim(c.FieldByName("CODREP")->AsString()));
  edtComissao1->SetValue(c.FieldByName("COM1")->AsFloat());
  edtComissao2->SetValue(c.FieldByName("COM2")->AsFloat());
}

void TfmIncluiReceber::PqAClienteFechaPesquisa(TObject*) {
  edtCod_Cliente->SetText(Trim(PqACliente->RetornoPesquisa("CODCLI").AsString()));
}
void TfmIncluiReceber::PqARepresentanteFechaPesquisa(TObject*) {
  edtCod_Representante->SetText(Trim(PqARepresentante->RetornoPesquisa("CODREP").AsString()));
}
void TfmIncluiReceber::PqACla_GerFechaPesquisa(TObject*) {
  EdtCodClasse->SetText(Trim(PqACla_Ger->RetornoPesquisa("CODIGO").AsString()));
}
void TfmIncluiReceber::PqHistoricoFechaPesquisa(TObject*) {
  EdtCodHist->SetText(Trim(PqHistorico->RetornoPesquisa("HISTORICO").AsString()));
}
void TfmIncluiReceber::PqABancoFechaPesquisa(TObject*) {
  edtCod_Banco->SetText(Trim(PqABanco->RetornoPesquisa("BANCO").AsString()));
}
void TfmIncluiReceber::PqASituacaoFechaPesquisa(TObject*) {
  edtStc_Duplicata->SetText(Trim(PqASituacao->RetornoPesquisa("CODIGO").AsString()));
}
// A search closed without a choice keeps the previous account.
void TfmIncluiReceber::PqContaFechaPesquisa(TObject*) {
  const String c = Trim(PqConta->RetornoPesquisa("CONTA").AsString());
  if (!c.empty()) sContaAnt = c;
}

void TfmIncluiReceber::btn_gravaClick(TObject*) { LancarReceber(true); }
void TfmIncluiReceber::BitBtn3Click(TObject*) { LancarReceber(false); }
void TfmIncluiReceber::BitBtn1Click(TObject* Sender) { LimpaDados(Sender, true); }
void TfmIncluiReceber::BitBtn2Click(TObject*) { Close(); }

void TfmIncluiReceber::BuscaCodRep2(String& codRep2, double& com3, double& com4) {
  const auto r = Funcoes::consulta::Abre("SELECT REC.NUMERO, REC.CODREP2, REC.COM3, REC.COM4 FROM " +
                                             Funcoes::DBLocal("RECEBER") + " REC WHERE REC.NUMERO = :N",
                                         {{"N", Variant(T(edtDuplicata))}}, 1);
  if (r.empty()) return;
  codRep2 = r[0][1].IsNull() ? String() : Trim(r[0][1].AsString());
  com3 = Funcoes::consulta::Numero(r[0][2]);
  com4 = Funcoes::consulta::Numero(r[0][3]);
}

void TfmIncluiReceber::LimpaDados(TObject*, bool numero) {
  if (numero) edtDuplicata->SetText("");
  numeroTela_ = numero ? String() : T(edtDuplicata);
  for (TCustomEdit* e :
       std::initializer_list<TCustomEdit*>{edtCod_Cliente, edtNom_Cliente, edtCod_Representante, edtNom_Representante,
                                           edtFatura, EdtCodClasse, EdtDesClasse, EdtCodHist, EdtDesHist, edtPedido,
                                           dteEmissao, dteVencimento, dtePrevRec, edtCod_Banco, edtNom_Banco,
                                           edtStc_Duplicata, edtDes_Situacao, edtNum_Caixas, EdtObservacao, EdtNum_Bco,
                                           EdtNumeroCh, EdtBancoCh, EdtContaCh, EdtAgenciaCh, EdtEmissorCh})
    e->SetText("");
  for (TVXCurrEdit* e : {edtComissao1, edtComissao2, EdtValorPago, EdtValDev, EdtValJuros, EdtValDesc,
                         edtVal_Duplicata, edtVal_Fatura, edtDespesas, EdtValSubst, edtQtd_Pecas, edtTxa_Permanencia,
                         EdtValIPI, EdtValFrete})
    e->SetValue(0);
  for (TControl* c : std::initializer_list<TControl*>{edtDuplicata, edtCod_Cliente, PqACliente, edtVal_Duplicata,
                                                      dteEmissao, RgTipo, edtVal_Fatura})
    c->SetEnabled(true);
  iNroCupom = 0;
  if (comissoes_) comissoes_->SetCodigo("");
}

// Save: the checks, then the accounting, the bank movement of an advance, the title, the commission
// split and the log in one operation (a refusal or error leaves nothing and keeps the screen).
void TfmIncluiReceber::LancarReceber(bool limpa) {
  const String numero = T(edtDuplicata);
  if (numero.empty()) {
    if (edtDuplicata->CanFocus()) SetActiveControl(edtDuplicata);
    return;
  }
  const bool novo = !Existe(numero);
  if (Cheque() && novo &&
      Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("RECEBER") +
                                      " WHERE NUMERO_CH = :N AND BANCO_CH = :B AND CONTA_CH = :C AND AGENCIA_CH = :A",
                                  {{"N", Variant(T(EdtNumeroCh))},
                                   {"B", Variant(T(EdtBancoCh))},
                                   {"C", Variant(T(EdtContaCh))},
                                   {"A", Variant(T(EdtAgenciaCh))}}))
    return Mensagem("Cheque já cadastrado.");
  if (!novo && !T(EdtNum_Bco).empty() && dteVencimento->Date() > 0 && dteVencimento->Date() < Date()) {
    const auto r = Funcoes::consulta::Abre("SELECT DT_VENCTO FROM " + Funcoes::DBLocal("RECEBER") + " WHERE NUMERO = :N",
                                           {{"N", Variant(numero)}}, 1);
    const bool mudou = !r.empty() && !r[0][0].IsNull() &&
                       std::floor(double(r[0][0].AsDateTime())) != std::floor(double(dteVencimento->Date()));
    if (mudou && Application->MessageBox("O banco pode não aceitar uma data de vencimento inferior a data atual.\r"
                                         "Deseja realmente continuar?",
                                         Caption(), MB_ICONQUESTION | MB_YESNO) != IDYES)
      return;
  }
  if (dteVencimento->Date() <= 0) return Mensagem("Data de Vencimento inválida.", dteVencimento);
  if (dtePrevRec->Date() <= 0)
    return Mensagem("Previsão Recebimento inválido.", dtePrevRec);
  if (edtVal_Duplicata->Value() == 0) return Mensagem("Valor Duplicata não pode ser ZERO.", edtVal_Duplicata);
  if (Application->MessageBox("Confirma os Dados?", Caption(), MB_ICONQUESTION | MB_YESNO) != IDYES) {
    BringToFront();
    if (limpa && edtDuplicata->CanFocus()) SetActiveControl(edtDuplicata);
    return;
  }

  const int st = StatusTela();
  const TStatusDuplicata status = st >= 100 ? kSituacoes[st - 100] : kTipos[st];
  const String codStatus = st >= 100 ? String(kCodSituacoes[st - 100]) : String(kCodTipos[st]);
  const String repAnterior =
      novo ? String()
           : Trim(Primeiro("SELECT CODREP FROM " + Funcoes::DBLocal("RECEBER") + " WHERE NUMERO = :N",
                           {{"N", Variant(numero)}}));
  const String cliente = T(edtCod_Cliente), classe = T(EdtCodClasse), hist = T(EdtCodHist);
  const TDateTime emissao = dteEmissao->Date();
  const double valor = Receber::Arred2(edtVal_Duplicata->Value());
  const bool financeiro = codStatus == "N" || codStatus == "A" || codStatus == "CH" || codStatus == "CD";
  const bool comConta = codStatus == "A" || codStatus == "CH" || codStatus == "CD";

  // The checks that need no write come first: period, account and its reconciliation date.
  if (novo && codStatus != "O" && Contabil::PeriodoConciliado(emissao, "CX")) return;
  if (novo && financeiro && comConta) {
    PqConta->AbrePesquisa();
    // An account that is not registered would leave accounting without its bank movement.
    if (Trim(sContaAnt).empty() || !Funcoes::ExisteChave("CADCONTA", "CONTA", Trim(sContaAnt))) {
      Application->MessageBox("Conta Inválida.", "Inclusão do Receber", MB_ICONWARNING);
      return;
    }
    if (codStatus == "A" && Tabela && Tabela->TbCadConta) {
      Tabela->AbreTabela("tbcadconta");
      const bool achou = Tabela->TbCadConta->Locate("CONTA", Variant(Trim(sContaAnt)));
      if (achou && Contabil::PeriodoConciliado(emissao, "CT")) return;
    }
  }

  TRecDuplicata dup(status);
  String codRep2;
  double com3 = 0, com4 = 0;
  if (!novo) BuscaCodRep2(codRep2, com3, com4);
  dup.Numero = numero;
  dup.Fatura = T(edtFatura);
  dup.Pedido = T(edtPedido);
  dup.CodCli = cliente;
  dup.CodRep = T(edtCod_Representante);
  dup.Comissao1 = Currency(edtComissao1->Value());
  dup.Comissao2 = Currency(edtComissao2->Value());
  dup.CodRep2 = codRep2;
  dup.Comissao3 = Currency(com3);
  dup.Comissao4 = Currency(com4);
  dup.Classe = classe;
  dup.Historico = hist;
  dup.Banco = T(edtCod_Banco);
  dup.NrBanco = T(EdtNum_Bco);
  dup.Situacao = T(edtStc_Duplicata);
  dup.DataEmissao = emissao;
  dup.DataVencimento = dteVencimento->Date();
  dup.DataOriginal = dteVencimento->Date();
  dup.DataPrevisao = dtePrevRec->Date();
  dup.Valor = Currency(valor);
  dup.ValorOriginal = Currency(valor);
  dup.ValorFatura = Currency(edtVal_Fatura->Value());
  dup.ValorSubst = Currency(EdtValSubst->Value());
  dup.ValorIPI = Currency(EdtValIPI->Value());
  dup.Frete = EdtValFrete->Value();
  dup.Despesas = Currency(edtDespesas->Value());
  dup.NumeroCaixas = StrToIntDef(T(edtNum_Caixas), 0);
  dup.QtdePecas = edtQtd_Pecas->Value();
  dup.PesoBruto = EdtPedoB->Value();
  dup.PesoLiquido = EdtPedoL->Value();
  dup.Taxa = Currency(edtTxa_Permanencia->Value());
  dup.Observacao = T(EdtObservacao);
  dup.CH_Numero = T(EdtNumeroCh);
  dup.CH_Banco = T(EdtBancoCh);
  dup.CH_Conta = T(EdtContaCh);
  dup.CH_Agencia = T(EdtAgenciaCh);
  dup.CH_Emissor = T(EdtEmissorCh);
  dup.TipoFat = "M";
  dup.NumeroCupom = iNroCupom;
  if (!novo) {
    // Columns this screen does not show keep their stored values.
    const auto r = Funcoes::consulta::Abre("SELECT ALIQUOTA, TRANSPORT FROM " + Funcoes::DBLocal("RECEBER") +
                                               " WHERE NUMERO = :N",
                                           {{"N", Variant(numero)}}, 1);
    if (!r.empty()) {
      dup.Aliquota = Funcoes::consulta::Numero(r[0][0]);
      dup.Transporte = r[0][1].IsNull() ? String() : Trim(r[0][1].AsString());
    }
  }

  TVXDatabase& db = Funcoes::consulta::Banco();
  Funcoes::Ocupado(true, this, false, "");
  try {
    TVXOperacao op(db);
    if (novo) {
      if (financeiro) {
        const String lanc = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
        const String nome = T(edtNom_Cliente);
        String debito, credito, tipo;
        if (!comConta) {
          debito = Trim(Primeiro("SELECT CONTAC FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C",
                                 {{"C", Variant(cliente)}}));
          credito = ContaClasse("CONTA = '0' AND CLASSE = :K AND HISTORICO = :H AND CARTEIRA = '0'",
                                {{"K", Variant(classe)}, {"H", Variant(hist)}});
          tipo = "CR";
        } else {
          const String conta = Trim(sContaAnt);
          debito = ContaClasse("CONTA = :C AND CLASSE = :K AND HISTORICO = '0' AND CARTEIRA = '0'",
                               {{"C", Variant(conta)}, {"K", Variant(classe)}});
          credito = ContaClasse("CODCLI = :L AND CLASSE = :K AND CONTA = '0' AND HISTORICO = '0' AND CARTEIRA = '0'",
                                {{"L", Variant(cliente)}, {"K", Variant(classe)}});
          if (credito.empty())
            credito = ContaClasse("CLASSE = :K AND CONTA = '0' AND HISTORICO = :H AND CARTEIRA = '0'",
                                  {{"K", Variant(classe)}, {"H", Variant(hist)}});
          tipo = "AR";
        }
        {
          TContabil contabil;
          contabil.SetContabilidadeFinan(lanc, T(edtFatura), numero, credito, debito, "+", tipo, classe, hist, valor,
                                         emissao, "000", nome);
          if (!contabil.ConfirmaDadosContabilidade(0)) Abort();
          contabil.GravaContabilidadeFinan();
        }
        if (!Contabil::SetRateioClasse(numero, classe, "CR", Currency(valor), "0", true, 0, true)) Abort();
        if (codStatus == "A") {
          const String conta = Trim(sContaAnt);
          Contabil::LancaContaCorrente(lanc, numero, "", conta, classe, hist, "R",
                                       Funcoes::LancamentoPendente(conta, hist), "+",
                                       (nome + T(EdtObservacao)).substr(0, 100), valor, emissao, emissao, emissao, "",
                                       &db);
          dup.Lancamento = lanc;
        }
      }
      dup.IncluiDuplicata();
      Funcoes::GeraLog("RECEBER", "INCLUSAO DA DUPLICATA " + numero, Funcoes::oplInclusao, numero, this);
    } else {
      const String rep = T(edtCod_Representante), fatura = T(edtFatura);
      if (!fatura.empty() && !rep.empty()) {
        const auto n = Funcoes::consulta::Abre("SELECT NOTA.CODREP, NOTA.FATURA FROM " + Funcoes::DBLocal("NOTA") +
                                                   " NOTA WHERE NOTA.FATURA = :F AND NOTA.CODCLI = :C",
                                               {{"F", Variant(fatura)}, {"C", Variant(cliente)}}, 1);
        if (!n.empty() && (n[0][0].IsNull() ? String() : Trim(n[0][0].AsString())) != rep)
          Executa("UPDATE " + Funcoes::DBLocal("NOTA") + " SET CODREP = :R WHERE FATURA = :F AND CODCLI = :C",
                  {{"R", Variant(rep)}, {"F", Variant(fatura)}, {"C", Variant(cliente)}});
      }
      dup.AlteraDuplicata();
      Funcoes::GeraLog("RECEBER",
                       "ALTERACAO DA DUPLICATA " + numero + " SITUACAO: " + T(edtStc_Duplicata) +
                           " DATA VENC.: " + FormatDateTime("dd/mm/yyyy", dteVencimento->Date()),
                       Funcoes::oplAlteracao, numero, this);
    }
    // The split is rewritten unless a commission of the title's representative was paid.
    const String repChave = repAnterior.empty() ? T(edtCod_Representante) : repAnterior;
    const bool paga = Funcoes::consulta::TemLinha("SELECT NUMERO FROM " + Funcoes::DBLocal("REC_COM") +
                                                      " WHERE NUMERO = :N AND CODREP = :R AND DT_COMISSAO IS NOT NULL",
                                                  {{"N", Variant(numero)}, {"R", Variant(repChave)}});
    if (!paga) {
      comissoes_->SetCodigo(numero);
      comissoes_->CodCli = cliente;
      comissoes_->CodRep = T(edtCod_Representante);
      comissoes_->BuscaComissoes(true);
      TClientDataSet& c = comissoes_->Comissoes();
      c.First();
      if (c.IsEmpty()) c.Append();
      else c.Edit();
      c.FieldByName("CODREP")->SetAsString(T(edtCod_Representante));
      c.FieldByName("COM1")->SetAsFloat(edtComissao1->Value());
      c.FieldByName("COM2")->SetAsFloat(edtComissao2->Value());
      c.Post();
      comissoes_->GravarDados();
    }
    db.CommitRetaining();
  } catch (const EAbort&) {
    Funcoes::Ocupado(false);
    return;
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    return;
  }
  Funcoes::Ocupado(false);
  if (limpa) {
    LimpaDados(this, true);
  } else {
    edtDuplicata->SetText(Funcoes::Proximo("RECEBER", "NUMERO", 6));
    numeroTela_ = T(edtDuplicata);
    edtDuplicata->SetEnabled(true);
    dteVencimento->SetText("");
    iNroCupom = 0;
    if (dteVencimento->CanFocus()) SetActiveControl(dteVencimento);
  }
  BringToFront();
  if (limpa && edtDuplicata->CanFocus()) SetActiveControl(edtDuplicata);
  iNroCupom = 0;
}
