// The simple order screen's discounts, payment condition, calendar, totals and ICMS-ST.
#include <cmath>
#include <map>
#include <vector>

#include "FuncaoFat/Icms.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Frete.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pedidos/Calculos.h"
#include "Pedidos/Registro.h"
#include "Tabela.h"
#include "VXDateEdit.h"
#include "VenPedSimples.h"
#include "VenPedSimplesComum.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace vendas;
namespace bd = Funcoes::bd;

// ---------------------------------------------------------------- discounts

bool TfmVenPedSimples::DescontosValidos() {
  for (TEdit* e : {EdtDesc1, EdtDesc2, EdtDesc3, EdtDesc4})
    if (!Pedidos::DescontoValido(e->Text())) {
      Mensagem("Desconto inválido.", MB_ICONINFORMATION);
      if (e->CanFocus()) SetActiveControl(e);
      return false;
    }
  return true;
}

double TfmVenPedSimples::DescontoDosCampos() {
  return Pedidos::DescontoCombinado(EdtDesc1->Text(), EdtDesc2->Text(), EdtDesc3->Text(), EdtDesc4->Text());
}

// A discount that is no number is refused where it is typed, with the focus kept on it.
void TfmVenPedSimples::EdtDescExit(TObject* Sender) {
  if (!vivo_) return;
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (e) e->SetText(Trim(e->Text()));
  if (e && !Pedidos::DescontoValido(e->Text())) {
    Mensagem("Desconto inválido.", MB_ICONINFORMATION);
    Abort();
  }
  if (!DescontosValidos()) Abort();
  edt_descon->SetText(Valor2(DescontoDosCampos()));
}

void TfmVenPedSimples::edt_desconChange(TObject*) {
  if (Num(edt_descon) > 0 && Num(edtDescValor) != 0) edtDescValor->SetText("0");
}

void TfmVenPedSimples::edtDescValorExit(TObject*) {
  if (!vivo_ || Num(edtDescValor) <= 0) return;
  for (TEdit* e : {EdtDesc1, EdtDesc2, EdtDesc3, EdtDesc4, edt_descon}) e->SetText("");
}

void TfmVenPedSimples::SomaDescontos() {
  double d[4] = {0, 0, 0, 0};
  TEdit* const campos[4] = {EdtDesc1, EdtDesc2, EdtDesc3, EdtDesc4};
  for (int i = 0; i < 4; ++i)
    if (!TryStrToFloat(Trim(campos[i]->Text()), d[i])) d[i] = 0;
  edt_descon->SetText(FloatToStr(Pedidos::SomaDescontos(d[0], d[1], d[2], d[3])));
}

// ---------------------------------------------------------------- payment condition

void TfmVenPedSimples::Atualiza_Condicao(const String& condicao) {
  for (int i = 0; i < 12; ++i) Vencimento(i)->SetText(Pedidos::CampoPagto(condicao, i));
}

String TfmVenPedSimples::FormasPagto() const {
  std::vector<String> campos;
  for (int i = 0; i < 12; ++i) campos.push_back(Vencimento(i)->Text());
  return Pedidos::FormasPagto(campos);
}

bool TfmVenPedSimples::VencimentosValidos() {
  for (int i = 0; i < 12; ++i) {
    int64_t dias = 0;
    const String t = Trim(Vencimento(i)->Text());
    if (!t.empty() && !TryStrToInt(t, dias)) {
      Mensagem("Condicão de Pagamento Inválida.", MB_ICONINFORMATION);
      if (Vencimento(i)->CanFocus()) SetActiveControl(Vencimento(i));
      return false;
    }
  }
  return true;
}

void TfmVenPedSimples::edtGVencimentoKeyPress(TObject*, char32_t& Key) {
  if (!Funcoes::ValidaNumerico(Key)) Key = 0;
}

void TfmVenPedSimples::edtGVencimento0Exit(TObject*) {
  if (!vivo_) return;
  const String t = Trim(edtGVencimento0->Text());
  int64_t dias = 0;
  if (t.empty()) {
    edtGVencimento0->SetText("0");
    return;
  }
  if (!TryStrToInt(t, dias)) {
    Mensagem("Condicão de Pagamento Inválida.", MB_ICONINFORMATION);
    Abort();
  }
}

// A due day must come after the one before it; from an empty field the focus goes on to the payment method.
void TfmVenPedSimples::edtGVencimentoExit(TObject* Sender) {
  if (!vivo_) return;
  int n = -1;
  for (int i = 1; i < 12; ++i)
    if (Vencimento(i) == Sender) n = i;
  if (n < 1) return;
  const String t = Trim(Vencimento(n)->Text());
  if (t.empty()) {
    // Tabbing on along the row skips the empty fields after it.
    if (n < 11 && FocusTarget() == Vencimento(n + 1) && EdtMoeda->CanFocus()) SetActiveControl(EdtMoeda);
    return;
  }
  int64_t dias = 0, anterior = 0;
  const String a = Trim(Vencimento(n - 1)->Text());
  if (!TryStrToInt(t, dias) || (!a.empty() && !TryStrToInt(a, anterior))) {
    Mensagem("Condicão de Pagamento Inválida.", MB_ICONINFORMATION);
    Abort();
  }
  if (!a.empty() && anterior >= dias) {
    Mensagem("Vencimento não pode ser menor que anterior.", MB_ICONINFORMATION);
    Abort();
  }
}

void TfmVenPedSimples::edtGVencimentoDblClick(TObject* Sender) {
  int n = -1;
  for (int i = 0; i < 12; ++i)
    if (Vencimento(i) == Sender) n = i;
  if (n < 0) return;
  int64_t dias = 0;
  if (!TryStrToInt(Trim(Vencimento(n)->Text()), dias)) dias = 0;
  TDateTime base = Date();
  DataDe(edtVen_Fatura, base);
  MonthCalendarVenc->SetTop(127);
  MonthCalendarVenc->SetLeft(Vencimento(n)->Left());
  MonthCalendarVenc->Date = base + double(dias);
  MonthCalendarVenc->Tag = n;
  MonthCalendarVenc->SetVisible(true);
}

void TfmVenPedSimples::MonthCalendarVencDblClick(TObject*) {
  MonthCalendarVenc->SetVisible(false);
  TDateTime base = Date();
  DataDe(edtVen_Fatura, base);
  if (TEdit* e = Vencimento(MonthCalendarVenc->Tag))
    e->SetText(IntToStr(Trunc(std::floor(MonthCalendarVenc->Date) - std::floor(base))));
}

String TfmVenPedSimples::DatasPagamento(TDateTime data, const String& condicao, int parcelas) {
  return Pedidos::DatasPagamento(data, condicao, parcelas);
}

// ---------------------------------------------------------------- totals

void TfmVenPedSimples::ZerarTotais() {
  for (TEdit* e : {EdtTotProd, Edt11_TotQuant, EdtTotIPI, Edt11_ValLiq, EdtTotValST, Edt11_ValTot, EdtFreteCalc,
                   EdtPeso, EdtPesoBr, EdtMargem})
    e->SetText("0");
}

void TfmVenPedSimples::AtualizaTotais() {
  if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  if (TbItens->IsEmpty()) return;
  std::vector<Pedidos::LinhaTotal> linhas;
  const TBookmark marca = TbItens->GetBookmark();
  TbItens->DisableControls();
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    Pedidos::LinhaTotal l;
    auto f = [&](const char* n) { return TbItens->FieldByName(n)->AsFloat(); };
    l.Qtde = f("Qtde");
    l.Faturado = f("Faturado");
    l.PrecoLiq = f("PrecoLiq");
    l.Valor = f("Valor");
    l.IPI = f("IPI");
    l.Peso = f("Peso");
    l.PesoBr = f("Peso_Br");
    l.PercMarg = f("Perc_Marg");
    l.Unidade = TbItens->FieldByName("Unidade")->AsString();
    linhas.push_back(l);
  }
  if (TbItens->BookmarkValid(marca)) TbItens->GotoBookmark(marca);
  TbItens->EnableControls();
  const double frete = Num(EdtFrete), perc = Num(edt_descon), valor = Num(edtDescValor);
  const Pedidos::Totais t = Pedidos::CalculaTotais(linhas, frete, perc, valor, sParamFAT230 == "S");
  EdtTotProd->SetText(FormatFloat("#,##0.00", t.Produtos));
  Edt11_TotQuant->SetText(FormatFloat("#,##0.###", t.Quantidade));
  EdtTotIPI->SetText(FormatFloat("#,##0.00", t.IPI));
  if (t.Produtos > 0) {
    Edt11_ValLiq->SetText(FormatFloat("#,##0.00", t.Liquido));
    const double st = ValorST();
    EdtTotValST->SetText(FormatFloat("#,##0.00", st));
    Edt11_ValTot->SetText(FormatFloat("#,##0.00", Pedidos::TotalPedido(t, st, frete, perc, valor)));
    EdtFreteCalc->SetText(FormatFloat(
        "#,##0.00", Funcoes::ValorFrete(txtCod_Cliente->Text(), edt_transpor->Text(), t.Produtos + t.IPI, t.PesoBr, 0, "")));
  }
  EdtPeso->SetText(FormatFloat("#,##0.###", t.Peso));
  EdtPesoBr->SetText(FormatFloat("#,##0.###", t.PesoBr));
  if (t.Produtos > 0) EdtMargem->SetText(FormatFloat("0.00", t.Margem));
}

// The ICMS-ST of every line, shown on the line where the customer's rules name it; the sum of the
// lines' values. A fiscal class without a rule for the customer keeps the line's value as it was.
double TfmVenPedSimples::ValorST() {
  const double totalProdutos = Num(EdtTotProd);
  const double ajuste = Num(EdtFrete) - totalProdutos * Num(edt_descon) / 100 - Num(edtDescValor);
  const String cliente = txtCod_Cliente->Text();
  const double aliquota = Num(EdtAliqNF);
  struct Regra {
    bool existe = false;
    bool destaca = true;
    double reducao = 0;
  };
  std::map<String, String> classes;  // product -> fiscal class
  std::map<String, Regra> regras;     // fiscal class -> the customer's rule
  double soma = 0;
  const TBookmark marca = TbItens->GetBookmark();
  const int tag = TbItens->Tag;
  TbItens->Tag = 1;
  TbItens->DisableControls();
  try {
    // The fiscal classes of the lines' products: as read with the lines, the others read together.
    std::vector<String> codigos;
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      const String codigo = TbItens->FieldByName("Codigo")->AsString();
      auto conhecida = classesFiscais_.find(codigo);
      if (conhecida != classesFiscais_.end())
        classes.emplace(codigo, conhecida->second);
      else if (classes.emplace(codigo, String()).second)
        codigos.push_back(codigo);
    }
    for (size_t i = 0; i < codigos.size(); i += 500) {
      String lista;
      bd::Parametros p;
      for (size_t j = i; j < codigos.size() && j < i + 500; ++j) {
        lista += (lista.empty() ? ":C" : ", :C") + IntToStr(int64_t(j - i));
        p.push_back({"C" + IntToStr(int64_t(j - i)), codigos[j]});
      }
      for (const auto& l : bd::Abre(*Tabela->IBDatabase,
                                    "SELECT CODIGO, CODFIS FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO IN (" +
                                        lista + ")",
                                    p)
                               .Linhas)
        classes[Texto(l[0])] = Texto(l[1]);
    }
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      const String& tabFis = classes[TbItens->FieldByName("Codigo")->AsString()];
      auto r = regras.find(tabFis);
      if (r == regras.end()) {
        Regra regra;
        auto linha = bd::Abre(*Tabela->IBDatabase,
                              "SELECT DESTACA_IMP FROM " + Funcoes::DBLocal("REDUCAO") +
                                  " WHERE TABFIS = :TABFIS AND ESTADO = :ESTADO AND TIPO = :TIPO AND "
                                  "TRIBUTACAO = :TRIBUTACAO AND (MOD_CALC <> '6' OR MOD_CALC IS NULL)",
                              {{"TABFIS", tabFis},
                               {"ESTADO", Trim(edtCEstado->Text())},
                               {"TIPO", EdtTipoCli->Text()},
                               {"TRIBUTACAO", EdtTribCli->Text()}},
                              1);
        regra.existe = !linha.Vazio();
        if (regra.existe) {
          regra.destaca = Texto(linha.Linhas[0][0]) != "N";
          String natureza, trib, destaca;
          regra.reducao = FuncaoFat::ReducaoICMS(tabFis, cliente, "", natureza, trib, destaca);
        }
        r = regras.emplace(tabFis, regra).first;
      }
      if (r->second.existe) {
        const double valor = TbItens->FieldByName("Valor")->AsFloat();
        double q = TbItens->FieldByName("Qtde")->AsFloat() + TbItens->FieldByName("Faturado")->AsFloat();
        if (q <= 0) q = 1;
        const Pedidos::BasesST b =
            Pedidos::BasesDaLinha(valor, ajuste, totalProdutos, TbItens->FieldByName("IPI")->AsFloat(), r->second.reducao);
        double baseST = b.ST, margemST = 0, fcp = 0;
        String natureza, trib, destaca;
        const double st = FuncaoFat::ICMSSubstituicaoTributaria(tabFis, cliente, "", b.ICMS, aliquota, q, baseST,
                                                                margemST, fcp, natureza, trib, destaca);
        TbItens->Edit();
        TbItens->FieldByName("Val_ST")->SetAsFloat(r->second.destaca ? st : 0);
        TbItens->Post();
      }
      soma += TbItens->FieldByName("Val_ST")->AsFloat();
    }
  } catch (...) {
    TbItens->Tag = tag;
    TbItens->EnableControls();
    throw;
  }
  TbItens->Tag = tag;
  if (TbItens->BookmarkValid(marca)) TbItens->GotoBookmark(marca);
  TbItens->EnableControls();
  return soma;
}
