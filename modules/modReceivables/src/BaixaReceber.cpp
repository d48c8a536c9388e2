#include "BaixaReceber.h"

#include <cmath>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Login.h"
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
#include "receber.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmBaixaReceber,
          VX_MEMBERS(PageControl1, tsBaixa, tsContabilidade, tsAntecipacoes, EdtHist, EdtDescHist, EdtDocto, EdtConta,
                     EdtDescConta, EdtObs, EdtClasse, PqHist, PqConta, dtDataPag, dtDataContab, txtVal_Dup,
                     txtVal_juros, EdtDescContrat, txtValDevol, txtVal_Acrescimo, EdtJurosCalc, EdtAntecipa,
                     EdtDescAntec, txtValDesconto, txtQtdDevol, EdtValVar, txtVal_Pag, EdtTotAntec, bbtn_grava,
                     bbtn_cancela, DBGrid1, DBGrid2, TbConta, TbAntec)
              VX_HANDLERS(FormCreate, FormShow, FormClose, FormKeyPress, PageControl1Change, EdtHistChange,
                          EdtHistExit, EdtContaChange, EdtContaExit, PqHistFechaPesquisa, PqContaFechaPesquisa,
                          dtDataPagEnter, dtDataPagExit, dtDataContabEnter, dtDataContabExit, txtVal_PagEnter,
                          txtVal_PagExit, txtVal_AcrescimoExit, EdtValVarExit, txtVal_jurosExit, txtValDescontoExit,
                          TbAntecAfterPost, bbtn_gravaClick, bbtn_cancelaClick))

namespace {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

const char* const kTitulo = "Baixa Receber";

String Campo(TDataSet* d, const char* campo) {
  TField* f = d ? d->FindField(campo) : nullptr;
  return f && !f->IsNull() ? f->AsString() : String();
}

// A money text of the receivables screen ("1.234,56") as a number.
double ValorTexto(const String& texto) {
  double v = 0;
  return TryStrToFloat(Trim(Funcoes::DeletaPonto(texto)), v) ? v : 0.0;
}

// A date edit's date; 0 when it holds none.
TDateTime DataDe(const TVXDateEdit* e) {
  TDateTime d = 0;
  return TVXDateEdit::TextoEhData(Trim(e->Text()), &d) ? d : 0;
}

// The account of CLASSE_CONTA for the bank account: the general row, replaced by the history's.
String ContaBanco(const String& conta, const String& historico) {
  const String sql = "SELECT CONTA_CONT FROM " + Funcoes::DBLocal("CLASSE_CONTA") +
                     " WHERE CONTA = :C AND HISTORICO = :H AND CLASSE = '0' AND CARTEIRA = '0'";
  String r = Primeiro(sql, {{"C", Variant(conta)}, {"H", Variant(String("0"))}});
  const String h = Primeiro(sql, {{"C", Variant(conta)}, {"H", Variant(historico)}});
  return h.empty() ? r : h;
}
String ContaEspecial(const char* tipo) {
  return Primeiro("SELECT CODIGO FROM " + Funcoes::DBLocal("CONTA_CONT") + " WHERE TIPO = :T", {{"T", Variant(String(tipo))}});
}
String DescricaoConta(const String& conta) {
  return conta.empty() ? String()
                       : Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("CONTA_CONT") + " WHERE CODIGO = :C",
                                  {{"C", Variant(conta)}});
}

// The listed advances, read through a second cursor (the grid keeps its row).
struct LinhaAntecipacao {
  bool marcada;
  String numero;
  double valor, pago, saldo;
};
std::vector<LinhaAntecipacao> Antecipacoes(TClientDataSet* tb) {
  std::vector<LinhaAntecipacao> r;
  if (!tb->Active()) return r;
  TClientDataSet c(nullptr);
  c.CloneCursor(tb, true);
  auto num = [&](const char* f) { return c.FieldByName(f)->IsNull() ? 0.0 : c.FieldByName(f)->AsFloat(); };
  for (c.First(); !c.Eof(); c.Next())
    r.push_back({c.FieldByName("SEL")->AsString() == "S", c.FieldByName("NUMERO")->AsString(), num("VALOR"),
                 num("VALOR_PAGO"), num("SALDO")});
  return r;
}

}  // namespace

TfmBaixaReceber::TfmBaixaReceber(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmReceber* TfmBaixaReceber::Receber() const {
  return dynamic_cast<TfmReceber*>(Application->FindComponent("fmReceber"));
}

int TfmBaixaReceber::Mensagem(const String& texto) { return Application->MessageBox(texto, kTitulo, MB_ICONINFORMATION); }

double TfmBaixaReceber::SaldoDuplicata() const {
  TfmReceber* r = Receber();
  return r ? ValorTexto(r->txtSaldo->Text()) : 0.0;
}

void TfmBaixaReceber::FormCreate(TObject*) {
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
  for (const char* c : {"Valor"})
    if (auto* f = dynamic_cast<TNumericField*>(TbConta->FieldByName(c))) f->SetDisplayFormat(",0.00");
  for (const char* c : {"VALOR", "VALOR_PAGO", "SALDO"})
    if (auto* f = dynamic_cast<TNumericField*>(TbAntec->FieldByName(c))) f->SetDisplayFormat(",0.00");
  PageControl1->SetActivePage(tsBaixa);

  TfmReceber* r = Receber();
  if (!r) return;
  txtVal_Dup->SetValue(SaldoDuplicata());
  EdtClasse->SetText(r->EdtCodClasse->Text());
  EdtHist->SetText(r->EdtCodHist->Text());
  // The default account: the collection batch's, else the title's bank's default one, else any of it.
  const int64_t bordero = StrToIntDef("0" + Trim(r->TxtBordero->Text()), 0);
  String conta = Primeiro("SELECT CONTA FROM " + Funcoes::DBLocal("BORDERO") + " WHERE NUMERO = :N AND TIPO = 'R'",
                          {{"N", Variant(bordero)}});
  const String banco = Trim(r->txtCod_Banco->Text());
  if (Trim(conta).empty())
    conta = Primeiro("SELECT MIN(CONTA) FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE BANCO = :B AND PADRAO = 'S'",
                     {{"B", Variant(banco)}});
  if (Trim(conta).empty())
    conta = Primeiro("SELECT MIN(CONTA) FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE BANCO = :B",
                     {{"B", Variant(banco)}});
  EdtConta->SetText(Trim(conta));
  if (Trim(Campo(r->qryaReceber, "STATUS")) != "A") BuscaAntecipacoes();
}

void TfmBaixaReceber::FormShow(TObject*) {
  if (EdtHist->CanFocus()) SetActiveControl(EdtHist);
}

void TfmBaixaReceber::FormClose(TObject*, TCloseAction& Action) {
  TbConta->Close();
  TbAntec->Close();
  Action = caFree;
  if (TfmReceber* r = Receber()) {
    r->SetWindowState(wsMaximized);
    if (r->txtNum_Dup->CanFocus()) r->SetActiveControl(r->txtNum_Dup);
    r->txtNum_Dup->SelectAll();
  }
}

void TfmBaixaReceber::FormKeyPress(TObject*, char32_t& Key) {
  if (Key == 27) Key = Funcoes::pSetFocus(this, Key);
}

void TfmBaixaReceber::bbtn_cancelaClick(TObject*) {
  SetModalResult(mrCancel);
  Close();
}

// ---------------------------------------------------------------- fields

void TfmBaixaReceber::EdtHistChange(TObject*) {
  EdtDescHist->SetText(Texto(Funcoes::BuscaChave("HISTCP", "HISTORICO", "DESCRICAO", Trim(EdtHist->Text()))));
}

bool TfmBaixaReceber::ConfereHistorico() {
  const String h = Trim(EdtHist->Text());
  if (h.empty()) {
    PqHist->AbrePesquisa();
    return true;
  }
  if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", h)) {
    Mensagem("Histórico inválido.");
    if (EdtHist->CanFocus()) SetActiveControl(EdtHist);
  }
  return true;  // an unknown history does not stop the settlement
}

void TfmBaixaReceber::EdtHistExit(TObject*) { ConfereHistorico(); }

void TfmBaixaReceber::EdtContaChange(TObject*) {
  EdtDescConta->SetText(Texto(Funcoes::BuscaChave("CADCONTA", "CONTA", "DESCRICAO", Trim(EdtConta->Text()))));
}

bool TfmBaixaReceber::ConfereConta() {
  if (txtVal_Pag->Value() + txtVal_juros->Value() + txtVal_Acrescimo->Value() <= 0) return true;
  const String c = Trim(EdtConta->Text());
  if (c.empty()) {
    PqConta->AbrePesquisa();
    if (Trim(EdtConta->Text()).empty()) return true;  // the confirmation refuses an empty account
  }
  if (!Funcoes::ExisteChave("CADCONTA", "CONTA", Trim(EdtConta->Text()))) {
    Mensagem("Conta inválida.");
    if (EdtConta->CanFocus()) SetActiveControl(EdtConta);
    return false;
  }
  return true;
}

void TfmBaixaReceber::EdtContaExit(TObject*) { ConfereConta(); }

void TfmBaixaReceber::PqHistFechaPesquisa(TObject*) {
  const String v = Trim(PqHist->RetornoPesquisa("HISTORICO").AsString());
  if (!v.empty()) EdtHist->SetText(v);
}

void TfmBaixaReceber::PqContaFechaPesquisa(TObject*) {
  const String v = Trim(PqConta->RetornoPesquisa("CONTA").AsString());
  if (!v.empty()) EdtConta->SetText(v);
}

void TfmBaixaReceber::dtDataPagEnter(TObject*) {
  dtDataPag->SetDate(Date());
  dtDataContab->SetDate(Date());
}

void TfmBaixaReceber::dtDataPagExit(TObject*) {
  TfmReceber* r = Receber();
  const TDateTime pagamento = DataDe(dtDataPag);
  if (!r || pagamento <= 0) return;
  TField* v = r->qryaReceber->FindField("DT_VENCTO");
  const TDateTime vencto = v && !v->IsNull() ? v->AsDateTime() : 0;
  EdtJurosCalc->SetValue(Receber::JurosTitulo(SaldoDuplicata(), ValorTexto(r->txtTaxa->Text()), vencto, pagamento));
}

void TfmBaixaReceber::dtDataContabEnter(TObject*) { dtDataContab->SetText(dtDataPag->Text()); }

void TfmBaixaReceber::dtDataContabExit(TObject*) {
  const TDateTime cont = DataDe(dtDataContab), pag = DataDe(dtDataPag);
  if (cont > 0 && pag > 0 && cont < pag) {
    Mensagem("A data de contabilização não pode ser menor que a data de lançamento.");
    if (dtDataContab->CanFocus()) SetActiveControl(dtDataContab);
  }
}

void TfmBaixaReceber::ValorPagoPadrao() {
  txtVal_Pag->SetValue(SaldoDuplicata() + txtVal_juros->Value() + EdtValVar->Value() - txtValDesconto->Value() -
                       txtValDevol->Value() - EdtDescContrat->Value() - EdtDescAntec->Value());
}

void TfmBaixaReceber::txtVal_PagEnter(TObject*) { ValorPagoPadrao(); }
void TfmBaixaReceber::txtVal_AcrescimoExit(TObject*) { ValorPagoPadrao(); }
void TfmBaixaReceber::EdtValVarExit(TObject*) { ValorPagoPadrao(); }

void TfmBaixaReceber::txtVal_jurosExit(TObject*) {
  if (txtVal_juros->Value() >= 0) return;
  Mensagem("Valor do juro não pode ser menor que 0.");
  if (txtVal_juros->CanFocus()) SetActiveControl(txtVal_juros);
}

void TfmBaixaReceber::txtValDescontoExit(TObject*) {
  if (txtValDesconto->Value() >= 0) return;
  Mensagem("Valor do desconto não pode ser menor que 0.");
  if (txtValDesconto->CanFocus()) SetActiveControl(txtValDesconto);
}

bool TfmBaixaReceber::ConferePago() {
  if (txtVal_Pag->Value() < 0) {
    Mensagem("Valor pago não pode ser menor que zero.");
    if (txtVal_Pag->CanFocus()) SetActiveControl(txtVal_Pag);
    return false;
  }
  if (AntecipacaoMarcada()) {
    const double todas = Receber::Arred2(SaldoAntecipacoes(false));
    if (Receber::Arred2(txtVal_Pag->Value()) > todas) {
      Mensagem("O valor da baixa deve ser menor ou igual ao valor das antecipações.");
      if (txtVal_Pag->CanFocus()) SetActiveControl(txtVal_Pag);
      txtVal_Pag->SetValue(todas);  // after the focus, whose entry proposes the balance
      return false;
    }
  }
  return true;
}

void TfmBaixaReceber::txtVal_PagExit(TObject*) { ConferePago(); }

// ---------------------------------------------------------------- advances

bool TfmBaixaReceber::AntecipacaoMarcada() const {
  for (const auto& a : Antecipacoes(TbAntec))
    if (a.marcada) return true;
  return false;
}

double TfmBaixaReceber::SaldoAntecipacoes(bool soMarcadas) const {
  double t = 0;
  for (const auto& a : Antecipacoes(TbAntec))
    if (!soMarcadas || a.marcada) t += a.saldo;
  return t;
}

void TfmBaixaReceber::BuscaAntecipacoes() {
  TfmReceber* r = Receber();
  TbAntec->Tag = 1;
  EdtTotAntec->SetValue(0);
  EdtAntecipa->SetValue(0);
  TbAntec->EmptyDataSet();
  double total = 0, saldo = 0;
  if (r) {
    auto linhas = Abre("SELECT NUMERO, FATURA, DT_EMISSAO, DT_VENCTO, VALOR2, VALOR_PAGO, OBS FROM " +
                           Funcoes::DBLocal("RECEBER") + " RECEBER WHERE RECEBER.STATUS = 'A' AND RECEBER.CODCLI = :C AND " +
                           String(Receber::kSaldoSQL) + " > 0.005 ORDER BY RECEBER.DT_VENCTO, RECEBER.NUMERO",
                       {{"C", Variant(Trim(r->txtCod_Cliente->Text()))}});
    for (const auto& l : linhas) {
      const double valor = Numero(l[4]), pago = Numero(l[5]);
      auto data = [](const Variant& v) { return v.IsNull() || v.AsDateTime() <= 0 ? Variant() : v; };
      TbAntec->AppendRecordValues({Variant(String("N")), l[0], data(l[2]), data(l[3]), Variant(valor), Variant(pago),
                                   Variant(Receber::Arred2(valor - pago)), Variant(Copy(Texto(l[6]), 1, 50))});
      total += valor;
      saldo += valor - pago;
    }
  }
  TbAntec->First();
  EdtTotAntec->SetValue(total);
  EdtAntecipa->SetValue(saldo);
  TbAntec->Tag = 0;
}

void TfmBaixaReceber::TbAntecAfterPost(TDataSet*) {
  if (TbAntec->Tag == 1) return;
  EdtAntecipa->SetValue(SaldoAntecipacoes(true));
}

// ---------------------------------------------------------------- accounting preview

void TfmBaixaReceber::PageControl1Change(TObject*) { MostraContabilidade(); }

void TfmBaixaReceber::MostraContabilidade() {
  TfmReceber* r = Receber();
  TbConta->EmptyDataSet();
  if (!r) return;
  const String banco = ContaBanco(Trim(EdtConta->Text()), Trim(EdtHist->Text()));
  const String cliente = Texto(Funcoes::BuscaChave("ENTIDADE", "CODCLI", "CONTAC", Trim(r->txtCod_Cliente->Text())));
  auto linha = [&](double valor, const String& debita, const String& credita) {
    if (!Receber::Positivo(valor)) return;
    TbConta->AppendRecordValues({Variant(debita), Variant(DescricaoConta(debita)), Variant(credita),
                                 Variant(DescricaoConta(credita)), Variant(valor)});
  };
  linha(txtVal_Pag->Value(), banco, cliente);
  linha(txtVal_Acrescimo->Value(), banco, ContaEspecial("RJ"));
  linha(txtValDesconto->Value(), ContaEspecial("RD"), cliente);
  linha(EdtDescContrat->Value(), ContaEspecial("RC"), cliente);
  linha(EdtDescAntec->Value(), ContaEspecial("RP"), cliente);
  linha(txtValDevol->Value(), ContaEspecial("RV"), cliente);
  linha(txtVal_juros->Value(), cliente, ContaEspecial("RA"));
  TbConta->First();
}

// ---------------------------------------------------------------- confirmation

void TfmBaixaReceber::bbtn_gravaClick(TObject*) {
  TfmReceber* r = Receber();
  if (!r || !r->qryaReceber->Active() || r->qryaReceber->IsEmpty()) return;
  // 1. closed periods of the company and of the account
  const String conta = Trim(EdtConta->Text());
  const bool contaAchada = !conta.empty() && Tabela->TbCadConta->Active() &&
                           Tabela->TbCadConta->Locate("CONTA", Variant(conta));
  if (Contabil::PeriodoConciliado(DataDe(dtDataContab), contaAchada ? "CT" : "CX")) return;
  // 2. the value paid against the balance
  const double saldo = Receber::Arred2(SaldoDuplicata() + txtVal_juros->Value() + EdtValVar->Value() -
                                       txtValDesconto->Value() - txtValDevol->Value() - EdtDescContrat->Value() -
                                       EdtDescAntec->Value());
  if (Receber::Arred2(txtVal_Pag->Value()) > saldo) {
    Mensagem("Valor pago não pode ser maior que o saldo da duplicata.\rSaldo: R$ " + FormatFloat("0.00", saldo));
    if (txtVal_Pag->CanFocus()) SetActiveControl(txtVal_Pag);
    return;
  }
  // 3. the fields' own checks; 4. the account
  if (!ConfereHistorico() || !ConfereConta() || !ConferePago()) return;
  if (conta.empty() || !Funcoes::ExisteChave("CADCONTA", "CONTA", conta)) {
    Mensagem("Conta inválida.");
    if (EdtConta->CanFocus()) SetActiveControl(EdtConta);
    return;
  }
  // 5. the posting date against the issue date; 6. something to settle
  const bool antecipa = AntecipacaoMarcada();
  TDateTime emissao = 0;
  TryStrToDate(Trim(r->txtEmissao->Text()), emissao);
  if (!antecipa && DataDe(dtDataContab) < emissao) {
    Mensagem("A data de contabilização não pode ser menor que a de emissão.");
    return;
  }
  if (std::fabs(EdtValVar->Value()) + txtVal_juros->Value() + txtVal_Pag->Value() + txtValDesconto->Value() +
          txtValDevol->Value() + txtVal_Acrescimo->Value() + EdtDescContrat->Value() + EdtDescAntec->Value() <=
      0) {
    Mensagem("O valor da baixa deve ser maior que zero.");
    return;
  }

  Receber::TBaixa b;
  b.Numero = Campo(r->qryaReceber, "NUMERO");
  b.Status = Trim(Campo(r->qryaReceber, "STATUS"));
  TField* v2 = r->qryaReceber->FindField("VALOR2");
  b.ValorDup = v2 && !v2->IsNull() ? v2->AsFloat() : 0.0;
  b.SaldoVisto = SaldoDuplicata();
  b.CodCli = Trim(r->txtCod_Cliente->Text());
  b.NomeCli = r->txtCliente->Text();
  b.Classe = Trim(EdtClasse->Text());
  b.Historico = Trim(EdtHist->Text());
  b.Conta = conta;
  b.Documento = EdtDocto->Text();
  b.Observacao = EdtObs->Text();
  b.DataPagamento = DataDe(dtDataPag);
  b.DataContabil = DataDe(dtDataContab);
  b.Pago = Receber::Arred2(txtVal_Pag->Value());
  b.LancaJuros = Receber::Arred2(txtVal_Acrescimo->Value());
  b.Acrescimo = Receber::Arred2(txtVal_juros->Value());
  b.Desconto = Receber::Arred2(txtValDesconto->Value());
  b.DescContrato = Receber::Arred2(EdtDescContrat->Value());
  b.DespAntecip = Receber::Arred2(EdtDescAntec->Value());
  b.Devolvido = Receber::Arred2(txtValDevol->Value());
  b.QtdDevolvida = txtQtdDevol->Value();
  b.Variacao = Receber::Arred2(EdtValVar->Value());
  if (antecipa)
    for (const auto& a : Antecipacoes(TbAntec))
      if (a.marcada) b.Antecipacoes.push_back({a.numero, a.valor, a.pago});
  fAcrescAuto = b.LancaJuros;

  Receber::TResultadoBaixa res;
  try {
    vLancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
    res = Receber::GravaBaixa(b, vLancto, this);
  } catch (const EAbort&) {
    return;
  } catch (const Receber::ETituloAlterado& e) {
    Mensagem(e.Message);
    // What the other user left: the title shown again, its balance here, the advances listed again.
    r->MostraTitulo();
    txtVal_Dup->SetValue(SaldoDuplicata());
    BuscaAntecipacoes();
    return;
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  if (res.Restante > 0) {
    Mensagem("Antenção. Duplicata baixada parcialmente com antecipação. Saldo " + FloatToStr(res.Restante));
    txtVal_Pag->SetValue(res.PagoEfetivo);
  }
  // W13: the receivables screen shows the settled title.
  r->MostraTitulo();
  SetModalResult(mrOk);  // a modal dialog closes with its result
}
