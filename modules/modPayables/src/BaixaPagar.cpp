#include "BaixaPagar.h"

#include <cmath>

#include "Contabil.h"
#include "CtasPagar.h"
#include "DataTela.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Regras/Baixa.h"
#include "Regras/Titulos.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmBaixaPagar,
          VX_MEMBERS(PageControl1, tsBaixa, tsContabilidade, tsAntecipacoes, EdtHist, EdtDescHist, EdtCheque,
                     edtCodConta, EdtDescConta, EdtObs, EdtClasse, PqHist, pqConta, dtDataPag, DtCont, txtVal_Dup,
                     txtVal_juros, txtValDesconto, EdtValDev, EdtValVar, txtVal_Pag, EdtSaldo, EdtAntecipa,
                     EdtTotAntec, bbtn_grava, BitBtn1, DBGrid1, DBGrid2, TbConta, TbAntec)
              VX_HANDLERS(FormCreate, FormShow, FormClose, FormKeyPress, PageControl1Change, EdtHistChange,
                          EdtHistExit, edtCodContaChange, edtCodContaExit, PqHistFechaPesquisa, pqContaFechaPesquisa,
                          dtDataPagExit, DtContExit, txtVal_jurosExit, txtValDescontoExit, txtVal_PagEnter,
                          txtVal_PagExit, TbAntecAfterPost, bbtn_gravaClick, BitBtn1Click))

namespace {

using Funcoes::consulta::Numero;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

String Campo(TDataSet* d, const char* campo) {
  TField* f = d && d->Active() ? d->FindField(campo) : nullptr;
  return f && !f->IsNull() ? Trim(f->AsString()) : String();
}

double ValorTexto(const String& texto) {
  double v = 0;
  return TryStrToFloat(Trim(Funcoes::DeletaPonto(texto)), v) ? v : 0.0;
}

// The account of CLASSE_CONTA for the bank side: each key that exists replaces the earlier one.
String ContaBanco(const String& conta, const String& historico, const String& classe) {
  struct Chave {
    String conta, historico, classe, carteira, codcli;
    bool ocorrencia;
  };
  const Chave chaves[] = {{"0", historico, classe, "0", "0", false},   {conta, "0", "0", "0", "0", false},
                          {conta, historico, "0", "0", "0", false},    {conta, historico, classe, "0", "0", false},
                          {conta, historico, classe, "000", "0", false}, {conta, historico, classe, "000", "0", true},
                          {"0", historico, "0", "0", conta, false}};
  String r;
  for (const Chave& k : chaves) {
    String sql = "SELECT CONTA_CONT FROM " + Funcoes::DBLocal("CLASSE_CONTA") +
                 " WHERE CONTA = :C AND HISTORICO = :H AND CLASSE = :K AND CARTEIRA = :CA AND CODCLI = :CLI";
    if (k.ocorrencia) sql += " AND COALESCE(OCORRENCIA, '') = ''";
    const auto l = Funcoes::consulta::Abre(sql, {{"C", Variant(k.conta)},
                                                 {"H", Variant(k.historico)},
                                                 {"K", Variant(k.classe)},
                                                 {"CA", Variant(k.carteira)},
                                                 {"CLI", Variant(k.codcli)}},
                                           1);
    if (!l.empty()) r = Texto(l[0][0]);
  }
  return r;
}
String ContaEspecial(const char* tipo) {
  return Primeiro("SELECT CODIGO FROM " + Funcoes::DBLocal("CONTA_CONT") + " WHERE TIPO = :T",
                  {{"T", Variant(String(tipo))}});
}
String DescricaoConta(const String& conta) {
  return conta.empty() ? String()
                       : Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("CONTA_CONT") + " WHERE CODIGO = :C",
                                  {{"C", Variant(conta)}});
}

std::vector<Pagar::TAntecipacao> Lista(TClientDataSet* tb) {
  std::vector<Pagar::TAntecipacao> r;
  if (!tb->Active()) return r;
  TClientDataSet c(nullptr);
  c.CloneCursor(tb, true);
  auto num = [&](const char* f) { return c.FieldByName(f)->IsNull() ? 0.0 : c.FieldByName(f)->AsFloat(); };
  for (c.First(); !c.Eof(); c.Next()) {
    Pagar::TAntecipacao a;
    a.Sel = c.FieldByName("SEL")->AsString() == "S";
    a.Numero = c.FieldByName("NUMERO")->AsString();
    a.Valor = num("VALOR");
    a.ValorPago = num("VALOR_PAGO");
    a.Saldo = num("SALDO");
    r.push_back(a);
  }
  return r;
}

bool Marcada(TClientDataSet* tb) {
  for (const auto& a : Lista(tb))
    if (a.Sel) return true;
  return false;
}

}  // namespace

TfmBaixaPagar::TfmBaixaPagar(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmCtasPagar* TfmBaixaPagar::Pagar() const {
  return dynamic_cast<TfmCtasPagar*>(Application->FindComponent("fmCtasPagar"));
}

int TfmBaixaPagar::Mensagem(const String& texto) { return Application->MessageBox(texto, Caption(), MB_ICONINFORMATION); }

void TfmBaixaPagar::FormCreate(TObject*) {
  TbConta->FieldDefs().Clear();
  TbConta->FieldDefs().Add("Debita", ftString, 12);
  TbConta->FieldDefs().Add("Desc_Deb", ftString, 50);
  TbConta->FieldDefs().Add("Credita", ftString, 12);
  TbConta->FieldDefs().Add("Desc_Cred", ftString, 50);
  TbConta->FieldDefs().Add("Valor", ftFloat);
  TbConta->CreateDataSet();
  TbAntec->FieldDefs().Clear();
  TbAntec->FieldDefs().Add("SEL", ftString, 1);
  TbAntec->FieldDefs().Add("NUMERO", ftString, 12);
  TbAntec->FieldDefs().Add("EMISSAO", ftDate);
  TbAntec->FieldDefs().Add("VENCTO", ftDate);
  TbAntec->FieldDefs().Add("VALOR", ftFloat);
  TbAntec->FieldDefs().Add("VALOR_PAGO", ftFloat);
  TbAntec->FieldDefs().Add("SALDO", ftFloat);
  TbAntec->FieldDefs().Add("OBSERVACAO", ftString, 50);
  TbAntec->CreateDataSet();
  if (auto* f = dynamic_cast<TNumericField*>(TbConta->FieldByName("Valor"))) f->SetDisplayFormat(",0.00");
  for (const char* c : {"VALOR", "VALOR_PAGO", "SALDO"})
    if (auto* f = dynamic_cast<TNumericField*>(TbAntec->FieldByName(c))) f->SetDisplayFormat(",0.00");
  PageControl1->SetActivePage(tsBaixa);
  BuscaAntecipacoes();

  // The defaults of the "Baixa" page, from the title on the payables screen.
  vLanc.clear();
  TfmCtasPagar* p = Pagar();
  if (!p) return;
  EdtHist->SetText(Trim(p->txtHistorico->Text()));
  txtVal_Dup->SetValue(ValorTexto(p->txtSaldo->Text()));
  EdtCheque->SetText(Copy(Trim(p->EdtDup->Text()), 1, 15));
  EdtClasse->SetText(Trim(p->txtNum_OS->Text()));
  const String banco = Trim(p->txtBanco->Text());
  String conta = Primeiro("SELECT MIN(CONTA) FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE BANCO = :B AND PADRAO = 'S'",
                          {{"B", Variant(banco)}});
  if (Trim(conta).empty())
    conta = Primeiro("SELECT MIN(CONTA) FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE BANCO = :B",
                     {{"B", Variant(banco)}});
  edtCodConta->SetText(Trim(conta));
  dtDataPag->SetDate(std::floor(Date()));
  DtCont->SetDate(std::floor(Date()));
  CalculaSaldo();
}

void TfmBaixaPagar::FormShow(TObject*) {
  if (EdtHist->CanFocus()) SetActiveControl(EdtHist);
}

void TfmBaixaPagar::FormClose(TObject*, TCloseAction& Action) {
  TbConta->Close();
  TbAntec->Close();
  Action = caFree;
}

void TfmBaixaPagar::FormKeyPress(TObject*, char32_t& Key) { Key = Funcoes::pSetFocus(this, Key); }

void TfmBaixaPagar::BitBtn1Click(TObject*) {
  SetModalResult(mrCancel);
  Close();
}

// ---------------------------------------------------------------- fields

void TfmBaixaPagar::CalculaSaldo() {
  const String conta = Trim(edtCodConta->Text());
  double saldo = 0;
  for (const char* op : {"+", "-"}) {
    const String sql = Funcoes::UnionTodasEmpresas(
        "SELECT SUM(VALOR) AS VALOR FROM {CONTACOR} WHERE CONTA = :C AND OPERACAO = :O AND PENDENTE IN ('N', 'C') "
        "AND DT_CONT <= :D",
        "CONTACOR", true);
    for (const auto& l : Funcoes::consulta::Abre(
             sql, {{"C", Variant(conta)}, {"O", Variant(String(op))}, {"D", Variant::FromDate(std::floor(Date()))}}))
      saldo += (String(op) == "+" ? 1 : -1) * Numero(l[0]);
  }
  EdtSaldo->SetValue(saldo);
}

void TfmBaixaPagar::EdtHistChange(TObject*) {
  EdtDescHist->SetText(Texto(Funcoes::BuscaChave("HISTCP", "HISTORICO", "DESCRICAO", Trim(EdtHist->Text()))));
}

bool TfmBaixaPagar::ConfereHistorico() {
  if (Trim(EdtHist->Text()).empty()) PqHist->AbrePesquisa();
  if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", Trim(EdtHist->Text()))) {
    Mensagem("Código do histórico não encontrado.");
    if (EdtHist->CanFocus()) SetActiveControl(EdtHist);
    return false;
  }
  return true;
}

void TfmBaixaPagar::EdtHistExit(TObject*) { ConfereHistorico(); }

void TfmBaixaPagar::edtCodContaChange(TObject*) {
  EdtDescConta->SetText(Texto(Funcoes::BuscaChave("CADCONTA", "CONTA", "EMPRESA", Trim(edtCodConta->Text()))));
}

bool TfmBaixaPagar::ConfereConta() {
  if (!Trim(edtCodConta->Text()).empty()) CalculaSaldo();
  if (txtVal_Pag->Value() <= 0 || Marcada(TbAntec)) return true;
  if (Trim(edtCodConta->Text()).empty()) pqConta->AbrePesquisa();
  if (!Funcoes::ExisteChave("CADCONTA", "CONTA", Trim(edtCodConta->Text()))) {
    Mensagem("Código da conta não encontrado.");
    if (edtCodConta->CanFocus()) SetActiveControl(edtCodConta);
    return false;
  }
  return true;
}

void TfmBaixaPagar::edtCodContaExit(TObject*) { ConfereConta(); }

void TfmBaixaPagar::PqHistFechaPesquisa(TObject*) {
  const String v = Trim(PqHist->RetornoPesquisa("HISTORICO").AsString());
  if (!v.empty()) EdtHist->SetText(v);
}

void TfmBaixaPagar::pqContaFechaPesquisa(TObject*) {
  const String v = Trim(pqConta->RetornoPesquisa("CONTA").AsString());
  if (v.empty()) return;
  edtCodConta->SetText(v);
  CalculaSaldo();
}

void TfmBaixaPagar::dtDataPagExit(TObject*) {
  const TDateTime pag = pagar::DataDe(dtDataPag);
  if (pag <= 0) {
    Mensagem("Data da baixa inválida.");
    if (dtDataPag->CanFocus()) SetActiveControl(dtDataPag);
    return;
  }
  String dias = Trim(Funcoes::BuscaParametro("FIN", 20));
  if (dias.empty()) dias = "10";
  if (dias == "S" || dias == "N") dias = "0";
  int64_t n = 0;
  TfmCtasPagar* p = Pagar();
  TDateTime vencto = 0;
  if (p && dias != "0" && TryStrToInt(dias, n) && TryStrToDate(Trim(p->dtDt_Ven->Text()), vencto) &&
      std::floor(pag) - std::floor(vencto) > n &&
      Application->MessageBox("Data do Pagamento maior que o apos vencimento .Continuar?", "",
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    if (dtDataPag->CanFocus()) SetActiveControl(dtDataPag);
    return;
  }
  DtCont->SetDate(pag);
}

void TfmBaixaPagar::DtContExit(TObject*) {
  const TDateTime cont = pagar::DataDe(DtCont);
  if (cont <= 0)
    Mensagem("Data da baixa inválida.");
  else if (cont < pagar::DataDe(dtDataPag))
    Mensagem("A data de contabilização não pode ser menor que a data de lançamento.");
  else
    return;
  if (DtCont->CanFocus()) SetActiveControl(DtCont);
}

void TfmBaixaPagar::txtVal_jurosExit(TObject*) {
  if (txtVal_juros->Value() >= 0) return;
  Mensagem("Valor do juro não pode ser menor que 0.");
  if (txtVal_juros->CanFocus()) SetActiveControl(txtVal_juros);
}

void TfmBaixaPagar::txtValDescontoExit(TObject*) {
  if (txtValDesconto->Value() >= 0) return;
  Mensagem("Valor do desconto não pode ser menor que 0.");
  if (txtValDesconto->CanFocus()) SetActiveControl(txtValDesconto);
}

void TfmBaixaPagar::txtVal_PagEnter(TObject*) {
  double v = txtVal_Dup->Value() - txtValDesconto->Value() - EdtValDev->Value() + txtVal_juros->Value();
  if (Marcada(TbAntec) && v > EdtAntecipa->Value()) v = EdtAntecipa->Value() - txtValDesconto->Value();
  txtVal_Pag->SetValue(v);
  txtVal_Pag->SelectAll();
}

bool TfmBaixaPagar::ConferePago() {
  if (!Marcada(TbAntec)) return true;
  const double marcadas = Pagar::SaldoMarcadas(Lista(TbAntec));
  if (Pagar::Arred2(txtVal_Pag->Value() + txtValDesconto->Value()) > marcadas) {
    Mensagem("O valor da baixa deve ser menor ou igual ao valor das antecipações.");
    txtVal_Pag->SetValue(marcadas);
    if (txtVal_Pag->CanFocus()) SetActiveControl(txtVal_Pag);
    return false;
  }
  return true;
}

void TfmBaixaPagar::txtVal_PagExit(TObject*) { ConferePago(); }

// ---------------------------------------------------------------- advances

void TfmBaixaPagar::BuscaAntecipacoes() {
  TfmCtasPagar* p = Pagar();
  TbAntec->Tag = 1;
  TbAntec->EmptyDataSet();
  double total = 0, saldo = 0;
  if (p)
    for (const Pagar::TAntecipacao& a : Pagar::Antecipacoes(Trim(p->txtCodCre->Text()), Trim(p->txtNum_AP->Text()))) {
      auto dia = [](TDateTime d) { return d > 0 ? Variant::FromDate(d) : Variant(); };
      TbAntec->AppendRecordValues({Variant(String("N")), Variant(a.Numero), dia(a.Emissao), dia(a.Vencto),
                                   Variant(a.Valor), Variant(a.ValorPago), Variant(a.Saldo),
                                   Variant(Copy(a.Obs, 1, 50))});
      total += a.Valor;
      saldo += a.Saldo;
    }
  TbAntec->First();
  EdtTotAntec->SetValue(total);
  EdtAntecipa->SetValue(saldo);
  TbAntec->Tag = 0;
}

void TfmBaixaPagar::TbAntecAfterPost(TDataSet*) {
  if (TbAntec->Tag == 1) return;
  EdtAntecipa->SetValue(Pagar::SaldoMarcadas(Lista(TbAntec)));
}

// ---------------------------------------------------------------- accounting preview

void TfmBaixaPagar::PageControl1Change(TObject*) { MostraContabilidade(); }

void TfmBaixaPagar::MostraContabilidade() {
  TbConta->EmptyDataSet();
  TfmCtasPagar* p = Pagar();
  if (!p) return;
  const String banco = ContaBanco(Trim(edtCodConta->Text()), Trim(EdtHist->Text()), Trim(EdtClasse->Text()));
  const String fornecedor =
      Texto(Funcoes::BuscaChave("ENTIDADE", "CODCLI", "CONTAD", Trim(p->txtCodCre->Text())));
  auto linha = [&](double valor, const String& debita, const String& credita) {
    if (Pagar::Arred2(valor) <= 0) return;
    TbConta->AppendRecordValues({Variant(debita), Variant(DescricaoConta(debita)), Variant(credita),
                                 Variant(DescricaoConta(credita)), Variant(Pagar::Arred2(valor))});
  };
  if (txtVal_Pag->Value() > 0) linha(txtVal_Pag->Value() - txtVal_juros->Value(), fornecedor, banco);
  linha(txtVal_juros->Value(), ContaEspecial("PJ"), banco);
  linha(txtValDesconto->Value(), fornecedor, ContaEspecial("PD"));
  linha(EdtValDev->Value(), fornecedor, ContaEspecial("PV"));
  TbConta->First();
}

// ---------------------------------------------------------------- confirmation

void TfmBaixaPagar::bbtn_gravaClick(TObject*) {
  TfmCtasPagar* p = Pagar();
  if (!p || !p->qryAPagar->Active() || p->qryAPagar->IsEmpty()) return;
  if (!ConfereConta() || !ConfereHistorico() || !ConferePago()) return;
  const String conta = Trim(edtCodConta->Text());
  // the closed-period check of "CT" reads the current row of the shared account table
  if (!conta.empty() && Tabela->TbCadConta && Tabela->TbCadConta->Active())
    Tabela->TbCadConta->Locate("CONTA", Variant(conta));
  const TDateTime cont = pagar::DataDe(DtCont);
  if (Contabil::PeriodoConciliado(cont, "CX") || Contabil::PeriodoConciliado(cont, "CT")) return;

  Pagar::TBaixaPagar b;
  b.NumAp = Campo(p->qryAPagar, "NUM_AP");
  b.Dupli = Trim(p->EdtDup->Text());
  b.Documento = EdtCheque->Text();
  b.Historico = Trim(EdtHist->Text());
  b.Conta = conta;
  b.Classe = Trim(EdtClasse->Text());
  b.CodCre = Trim(p->txtCodCre->Text());
  b.NomeFornecedor = Trim(p->EdtFornecedor->Text());
  b.Obs = EdtObs->Text();
  b.Saldo = ValorTexto(p->txtSaldo->Text());
  b.Pago = Pagar::Arred2(txtVal_Pag->Value());
  b.Juros = Pagar::Arred2(txtVal_juros->Value());
  b.Desconto = Pagar::Arred2(txtValDesconto->Value());
  b.Devolvido = Pagar::Arred2(EdtValDev->Value());
  b.Variacao = Pagar::Arred2(EdtValVar->Value());
  b.DataPag = pagar::DataDe(dtDataPag);
  b.DataCont = cont;
  b.Antecipacoes = Lista(TbAntec);
  TField* entrada = p->qryAPagar->FindField("DT_ATUAL");
  const String recusa = Pagar::ChecaBaixa(b, entrada && !entrada->IsNull() ? entrada->AsDateTime() : 0,
                                          Campo(p->qryAPagar, "BLOQUEIO"));
  if (!recusa.empty()) {
    Mensagem(recusa);
    TWinControl* foco = recusa.find("bloqueada") != String::npos ? static_cast<TWinControl*>(EdtHist)
                                                                  : static_cast<TWinControl*>(txtVal_Pag);
    if (foco->CanFocus()) SetActiveControl(foco);
    return;
  }
  Pagar::TResultadoBaixa r;
  try {
    r = Pagar::GravaBaixa(b, this);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  vLanc = r.Lancamento;
  if (r.Restante > 0)
    Mensagem("Antenção. Duplicata baixada parcialmente com antecipação. Saldo " + FloatToStr(r.Restante));
  p->MostraTitulo();
  SetModalResult(mrOk);
}
