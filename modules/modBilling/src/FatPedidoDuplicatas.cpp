// The receivable instalments of the order invoice: the grid built from the order's payment terms,
// the review dialog filled from them, and the receivables written from either, with their commission
// split, class apportionment and bonus settlement; the separate ICMS-ST title.
#include <cmath>

#include "AlteraDup.h"
#include "Contabil.h"
#include "FatComum.h"
#include "FatPedido.h"
#include "FatPedidoParcela.h"
#include "FuncaoRec.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "VXCurrencyEdit.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

// The day counts of a payment term: three-character groups, a blank group is no due day.
std::vector<int> Prazos(const String& termos) {
  std::vector<int> dias;
  const String t = UpperCase(TrimRight(termos));
  for (size_t i = 0; i < t.size(); i += 3) {
    const String g = Trim(Copy(t, int(i) + 1, 3));
    if (g.empty()) continue;
    int64_t d = 0;
    dias.push_back(TryStrToInt(g, d) ? int(d) : 0);
  }
  return dias;
}

TDateTime LeData(const String& s) {
  TDateTime d = 0;
  return TryStrToDate(Trim(s), d) ? d : 0;
}

std::vector<int> PrazosDoPedido(const String& numero) {
  return Prazos(Primeiro("SELECT PGTO FROM " + Funcoes::DBLocal("PEDIDO") + " WHERE NUMERO = :N", {{"N", numero}}));
}

}  // namespace

bool TfmFatPedido::GeraSTDuplicata(const String& CodCli) {
  auto r = Sql().Abre("SELECT U.GERA_ST FROM " + Funcoes::DBLocal("ENTIDADE") + " E INNER JOIN " +
                          Funcoes::DBLocal("CADCEP") + " C ON (C.CEP = E.CEP) INNER JOIN " +
                          Funcoes::DBLocal("CIDADE") + " CI ON (CI.COD_CID = C.COD_CID) INNER JOIN " +
                          Funcoes::DBLocal("TABUF") + " U ON (U.SIGLA_EST = CI.COD_EST) WHERE E.CODCLI = :C",
                      {{"C", CodCli}}, 1);
  return r.Vazio() || Trim(Texto(r.Linhas[0][0])) != "N";
}

void TfmFatPedido::GeraDuplicatasPedido(TObject*, bool RecalculaDatas) {
  std::vector<String> datas;
  for (int r = 1; r < stgPDuplicatas->RowCount(); ++r) datas.push_back(stgPDuplicatas->Cells(0, r));
  stgPDuplicatas->SetRowCount(2);
  for (int c = 0; c < stgPDuplicatas->ColCount(); ++c) stgPDuplicatas->SetCells(c, 1, "");
  stgPDuplicatas->SetCells(0, 0, "Vencimento");
  stgPDuplicatas->SetCells(1, 0, "Valor");
  stgPDuplicatas->SetCells(2, 0, "Dia");
  if (UpperCase(ColunaNatureza(Trim(edtPNatureza->Text()), "DUPLI")) != "S") return;
  const std::vector<int> dias = PrazosDoPedido(Trim(edtPPedido->Text()));
  const int n = int(dias.size());
  if (n == 0) return;  // no payment term: the confirmation refuses the invoice
  stgPDuplicatas->SetRowCount(n + 1);
  const TDateTime emissao = std::floor(dtePEmissao->Date());
  const int carencia = int(std::trunc(edtPSomaDias->Value()));
  for (int i = 0; i < n; ++i) {
    const String antiga = size_t(i) < datas.size() ? datas[size_t(i)] : String();
    if (RecalculaDatas || Trim(antiga).empty() || LeData(antiga) == 0) {
      TDateTime d = emissao + carencia + dias[size_t(i)];
      if (sParamFAT260 == "S") d = Funcoes::VerificaDiaUtil(d);
      stgPDuplicatas->SetCells(0, i + 1, DataTexto(d));
    } else {
      stgPDuplicatas->SetCells(0, i + 1, antiga);
    }
  }
  const bool stNasParcelas = GeraSTDuplicata(Trim(edtPCodCliente->Text()));
  double valor = EdtTotalDup->Value() - EdtIcmsSubst->Value();
  if (sParamFAT240 == "R" && stNasParcelas) valor = EdtTotalDup->Value();
  const double c = valor / n;
  vValorDuplicata = c;
  const double c2 = Centavos(c);
  for (int i = 1; i <= n; ++i) {
    stgPDuplicatas->SetCells(1, i, FormatFloat("#,##0.00", c));
    stgPDuplicatas->SetCells(2, i, DiaSemana(LeData(stgPDuplicatas->Cells(0, i))));
  }
  stgPDuplicatas->SetCells(1, n, FormatFloat("#,##0.00", valor - (n - 1) * c2));
  if (sParamFAT240 == "D") {
    double primeira = NumeroTexto(stgPDuplicatas->Cells(1, 1));
    if (stNasParcelas) primeira += EdtIcmsSubst->Value();
    stgPDuplicatas->SetCells(1, 1, FormatFloat("#,##0.00", primeira));
  }
}

void TfmFatPedido::SpeedButton5Click(TObject*) { GeraDuplicatasPedido(this, false); }

void TfmFatPedido::edtPSomaDiasExit(TObject*) { GeraDuplicatasPedido(this, true); }

void TfmFatPedido::edtPSomaDiasDblClick(TObject*) {
  MonthCalendarCarencia->SetTop(edtPSomaDias->Top() + edtPSomaDias->Height() + 22);
  MonthCalendarCarencia->SetLeft(edtPSomaDias->Left());
  MonthCalendarCarencia->Date = std::floor(dtePEmissao->Date()) + std::trunc(edtPSomaDias->Value());
  MonthCalendarCarencia->SetVisible(true);
}

void TfmFatPedido::MonthCalendarCarenciaDblClick(TObject*) {
  edtPSomaDias->SetValue(std::floor(MonthCalendarCarencia->Date) - std::floor(dtePEmissao->Date()));
  MonthCalendarCarencia->SetVisible(false);
}

void TfmFatPedido::GeraDuplicatasTela(const String& Empresa, TObject*) {
  // Only the current company's instalments: the part of an order kept in a companion company is not
  // built.
  if (Empresa != "1" || !fmAlteraDup) return;
  TfmAlteraDup& d = *fmAlteraDup;
  const bool stNasParcelas = GeraSTDuplicata(Trim(edtPCodCliente->Text()));
  const double valor = EdtTotalDup->Value() - (stNasParcelas ? 0 : EdtIcmsSubst->Value());
  const double ipi = edtPTotalIPI->Value(), frete = edtPFrete->Value(), subst = stNasParcelas ? EdtIcmsSubst->Value() : 0;
  const TDateTime emissao = std::floor(dtePEmissao->Date());
  const int carencia = int(std::trunc(edtPSomaDias->Value()));
  const std::vector<int> dias = PrazosDoPedido(Trim(edtPPedido->Text()));
  for (size_t i = 0; i < dias.size(); ++i) {
    TDateTime venc = emissao + carencia + dias[i];
    if (sParamFAT260 == "S") venc = Funcoes::VerificaDiaUtil(venc);
    d.TbDupli->Append();
    d.TbDupli->FieldByName("Vencimento")->SetAsDateTime(venc);
    d.TbDupli->FieldByName("Duplicata")->SetAsString(vNota + Funcoes::SepDupli() + IntToStr(int64_t(i + 1)));
    d.TbDupli->FieldByName("CodSit")->SetAsString(Trim(edtPSitDuplicata->Text()));
    d.TbDupli->FieldByName("CodHist")->SetAsString(Trim(edtPCodHist->Text()));
    d.TbDupli->FieldByName("Soma")->SetAsString("S");
    d.TbDupli->FieldByName("Dias")->SetAsInteger(int64_t(venc - emissao));
    d.TbDupli->Post();
  }
  d.FNota = vNota;
  d.FValor = valor - ipi - frete - subst;
  d.FIPI = ipi;
  d.FFrete = frete;
  d.FSubst = subst;
  d.FEmissao = emissao;
  d.FDupDemo.clear();
  d.FCarencia = carencia;
  d.RecalculaDuplicatas();
}

// ---------------------------------------------------------------- the receivables

bool TfmFatPedido::PreparaParcelas(std::vector<Parcela>& parcelas) {
  parcelas.clear();
  const String sep = Funcoes::SepDupli();
  if (sParamFAT40 == "N") {
    for (int r = 1; r < stgPDuplicatas->RowCount(); ++r) {
      const String limpo = StringReplace(stgPDuplicatas->Cells(1, r), ".", "", true);
      stgPDuplicatas->SetCells(1, r, limpo);
      Parcela p;
      p.Numero = vNota + sep + IntToStr(r);
      p.Vencimento = LeData(stgPDuplicatas->Cells(0, r));
      p.Valor = NumeroTexto(limpo);
      parcelas.push_back(p);
    }
    return true;  // the numbers were checked against the receivables before (same numbers)
  }
  // Reviewed in the dialog before the invoice's operation begins: no transaction waits for the user.
  Funcoes::Carrega_Form("modBilling", "TfmAlteraDup", "", false, false);
  TfmAlteraDup* d = fmAlteraDup;
  if (!d) return false;
  struct Libera {
    TfmAlteraDup* d;
    ~Libera() {
      if (fmAlteraDup == d) delete d;
    }
  } libera{d};
  try {
    GeraDuplicatasTela("1", this);
  } catch (const EAbort&) {
    return false;  // the dialog said why
  }
  d->ShowModal();
  if (d->TbDupli->State() == dsEdit || d->TbDupli->State() == dsInsert) d->TbDupli->Post();
  for (d->TbDupli->First(); !d->TbDupli->Eof(); d->TbDupli->Next()) {
    auto f = [&](const char* n) { return d->TbDupli->FieldByName(n); };
    Parcela p;
    p.Numero = f("Duplicata")->AsString();
    p.Vencimento = f("Vencimento")->AsDateTime();
    p.Valor = f("Valor")->AsFloat();
    p.CodSit = f("CodSit")->AsString();
    p.CodHist = f("CodHist")->AsString();
    p.Frete = f("Frete")->AsFloat();
    p.IPI = f("IPI")->AsFloat();
    p.ST = f("ST")->AsFloat();
    p.Revisada = true;
    parcelas.push_back(p);
  }
  for (const Parcela& p : parcelas)
    if (Funcoes::ExisteChave("RECEBER", "NUMERO", Trim(p.Numero))) {
      Mensagem("Atenção. Já existe uma duplicata com o Número " + p.Numero + ".", MB_ICONINFORMATION);
      return false;
    }
  return true;
}

namespace {

// The columns every title of the invoice shares.
void Comuns(TRecDuplicata& t, TfmFatPedido& f, const String& nota, double com1, double com2) {
  t.CodCli = Trim(f.edtPCodCliente->Text());
  t.Fatura = nota;
  t.ValorFatura = f.edtPTotalNota->Value();
  t.ValorPago = 0;
  t.Juros = 0;
  t.Devolucao = 0;
  t.DataEmissao = std::floor(f.dtePEmissao->Date());
  t.Classe = Trim(f.edtPCodClasse->Text());
  t.Banco = Trim(f.edtPBanco->Text());
  t.CodRep = Trim(f.edtPCodRepre->Text());
  t.Comissao1 = com1;
  t.Comissao2 = com2;
  t.Despesas = f.EdtDespesa->Value();
  t.Pedido = Trim(f.edtPPedido->Text());
  t.Taxa = f.edtPTxPermanencia->Value();
  t.NumeroCaixas = int(std::trunc(f.edtPVolumes->Value()));
  t.NrBanco.clear();
  t.TipoFat = "P";
  t.PesoLiquido = f.edtPPeso_Liquido->Value();
  t.PesoBruto = f.edtPPeso_Bruto->Value();
  t.Aliquota = f.EdtAliq->Value();
  t.Transporte = Trim(f.edtPTransportadora->Text());
}

}  // namespace

void TfmFatPedido::GravaParcelas(const std::vector<Parcela>& parcelas) {
  if (parcelas.empty()) return;
  if (parcelas.front().Revisada)
    GravaReceberIncicePedido();
  else
    GravaReceberNormal();
}

void TfmFatPedido::GravaReceberNormal() {
  const std::vector<Parcela>& parcelas = *parcelas_;
  const int n = int(parcelas.size());
  if (n == 0) return;
  auto c = Sql().Abre("SELECT COM1, COM2 FROM " + Funcoes::DBLocal("PEDIDO") + " WHERE NUMERO = :N",
                      {{"N", Trim(edtPPedido->Text())}}, 1);
  const double com1 = c.Vazio() ? 0 : Numero(c.Linhas[0][0]), com2 = c.Vazio() ? 0 : Numero(c.Linhas[0][1]);
  const double ipi = edtPTotalIPI->Value() / n, frete = edtPFrete->Value() / n;
  const double bonus = edtPTotalNota->Value() / 100 * EdtBonif->Value() / n;
  const String obs = EdtBonif->Value() > 0 ? "Bonificação de " + FloatToStr(EdtBonif->Value()) + " % concedida."
                                           : Copy(MMObs->Text(), 1, 249);
  const bool stNasParcelas = GeraSTDuplicata(Trim(edtPCodCliente->Text()));
  const String sep = Funcoes::SepDupli();
  TRecDuplicata t(tpDuplicata);
  t.SetDatabase(Banco());
  for (int i = 0; i < n; ++i) {
    const Parcela& p = parcelas[size_t(i)];
    double st = 0;
    if (stNasParcelas && sParamFAT240 == "D" && i == 0) st = EdtIcmsSubst->Value();
    if (stNasParcelas && sParamFAT240 == "R") st = EdtIcmsSubst->Value() / n;
    Comuns(t, *this, vNota, com1, com2);
    t.Numero = p.Numero;
    t.Valor = p.Valor;
    t.ValorOriginal = p.Valor;
    t.Desconto = bonus;
    t.DataVencimento = t.DataOriginal = t.DataPrevisao = p.Vencimento;
    t.QtdePecas = edtPTotalPecas->Value();
    t.Historico = Trim(edtPCodHist->Text());
    t.Situacao = Trim(edtPSitDuplicata->Text());
    t.ValorIPI = ipi;
    t.ValorSubst = st;
    t.Frete = frete;
    t.Observacao = obs;
    t.IncluiDuplicata();
    RecComissoes().GravarDados(p.Numero);
    Contabil::SetRateioClasse(p.Numero, Trim(edtPCodClasse->Text()), "CR", p.Valor, vNota + sep + IntToStr(i), false,
                              0, true);
    LancaBonificacao(p.Numero, bonus);
  }
}

void TfmFatPedido::GravaReceberIncicePedido() {
  const std::vector<Parcela>& parcelas = *parcelas_;
  auto c = Sql().Abre("SELECT COM1, COM2 FROM " + Funcoes::DBLocal("PEDIDO") + " WHERE NUMERO = :N",
                      {{"N", Trim(edtPPedido->Text())}}, 1);
  const double com1 = c.Vazio() ? 0 : Numero(c.Linhas[0][0]), com2 = c.Vazio() ? 0 : Numero(c.Linhas[0][1]);
  TRecDuplicata t(tpDuplicata);
  t.SetDatabase(Banco());
  for (const Parcela& p : parcelas) {
    Comuns(t, *this, vNota, com1, com2);
    t.Numero = p.Numero;
    t.Valor = p.Valor;
    t.ValorOriginal = p.Valor;
    t.Desconto = p.Valor / 100 * EdtBonif->Value();
    t.DataVencimento = t.DataOriginal = t.DataPrevisao = p.Vencimento;
    t.QtdePecas = edtPTotalPecas->Value();
    t.Historico = p.CodHist;
    t.Situacao = p.CodSit;
    t.ValorIPI = p.IPI;
    t.ValorSubst = p.ST;
    t.Frete = p.Frete;
    t.Observacao.clear();
    t.IncluiDuplicata();
    RecComissoes().GravarDados(p.Numero);
    Contabil::SetRateioClasse(p.Numero, Trim(edtPCodClasse->Text()), "CR", p.Valor, "", false, 0, true);
    LancaBonificacao(p.Numero, p.Valor / 100 * EdtBonif->Value());
  }
}

void TfmFatPedido::GravaDuplicataST() {
  if (sParamFAT240 == "D" || sParamFAT240 == "R") return;
  const double valor = EdtIcmsSubst->Value() + EdtValSTNaoDestac->Value();
  if (valor <= 0) return;
  int64_t dias = 0;
  if (!TryStrToInt(sParamFAT240, dias)) dias = 0;
  const String cliente = Trim(edtPCodCliente->Text());
  const String uf = Primeiro("SELECT CI.COD_EST FROM " + Funcoes::DBLocal("ENTIDADE") + " E INNER JOIN " +
                                 Funcoes::DBLocal("CADCEP") + " C ON (C.CEP = E.CEP) INNER JOIN " +
                                 Funcoes::DBLocal("CIDADE") + " CI ON (CI.COD_CID = C.COD_CID) WHERE E.CODCLI = :C",
                             {{"C", cliente}});
  TRecDuplicata t(tpDuplicata);
  t.SetDatabase(Banco());
  Comuns(t, *this, vNota, 0, 0);
  t.Numero = vNota + (EdtIcmsSubst->Value() > 0 ? "/88" : "/ST");
  t.Valor = valor;
  t.ValorOriginal = valor;
  t.Desconto = 0;
  t.DataVencimento = t.DataOriginal = t.DataPrevisao = std::floor(dtePEmissao->Date()) + double(dias);
  t.QtdePecas = edtPTotalPecas->Value();
  t.Historico = Trim(edtPCodHist->Text());
  t.Situacao = Trim(edtPSitDuplicata->Text());
  t.ValorIPI = 0;
  t.ValorSubst = valor;
  t.Frete = 0;
  t.Observacao = "DUPLICATA DE COBRANÇA DE VALOR DE S.T. PARA " + uf;
  t.IncluiDuplicata();
}

void TfmFatPedido::LancaBonificacao(const String& Numero, double Valor) {
  if (Valor <= 0) return;
  const String lancamento = Funcoes::ProximoNaConexao(*DBFaturamento, "CONTACOR", "LANCAMENTO", 6);
  const Variant hoje = Variant::FromDate(std::floor(Date()));
  Sql().Executa("INSERT INTO " + Funcoes::DBLocal("RECEBERB") +
                    " (LANCAMENTO, NUMERO, VALOR2, DT_PAGTO, DT_CONT, HISTORICO, VALOR_PAGO, JUROS, VAL_DEV, QT_DEV,"
                    " DESCONTO, DESCONTO2, DESCONTO3, DOCTO, OBS, COMISSAO) VALUES (:L, :N, 0, :P, :C, '0', 0, 0, 0,"
                    " 0, :D, 0, 0, :DOC, :OBS, 'N')",
                {{"L", lancamento},
                 {"N", Numero},
                 {"P", hoje},
                 {"C", hoje},
                 {"D", Valor},
                 {"DOC", vNota},
                 {"OBS", "Bonificacao de " + FloatToStr(EdtBonif->Value()) + " % concedida na NF."}});
}
