// The invoice's totals: the orders' discounts, the message lines, freight, insurance and expenses
// spread over the items; each item's IPI, ICMS and PIS/COFINS; the tax rules of each item (base
// reduction, deferral, tax substitution, interstate difference); the FCI check.
#include <cmath>
#include <map>

#include "FatComum.h"
#include "FatPedido.h"
#include "FuncaoFat.h"
#include "FuncaoRec.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

// Suspends the items' display and restores it, and the index, on every exit.
struct Suspende {
  TClientDataSet* d;
  String indice;
  explicit Suspende(TClientDataSet* ds) : d(ds), indice(ds->IndexFieldNames()) { d->DisableControls(); }
  ~Suspende() {
    try {
      if (d->IndexFieldNames() != indice) d->SetIndexFieldNames(indice);
    } catch (const std::exception&) {
    }
    d->EnableControls();
  }
};

double Empresa(const char* coluna) {
  return Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName(coluna)->AsFloat() : 0;
}

String EmpresaTexto(const char* coluna) {
  return Tabela->tbEmpresa->Active() ? Trim(Tabela->tbEmpresa->FieldByName(coluna)->AsString()) : String();
}

}  // namespace

String TfmFatPedido::ColunaNatureza(const String& natureza, const char* coluna) {
  auto r = Sql().Abre(String("SELECT ") + coluna + " FROM " + Funcoes::DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                      {{"N", natureza}}, 1);
  return r.Vazio() ? String() : Trim(Texto(r.Linhas[0][0]));
}

void TfmFatPedido::edtPDescontoExit(TObject*) { GeraTotalPedido(this); }

void TfmFatPedido::SpeedButton4Click(TObject*) { GeraTotalPedido(this); }

void TfmFatPedido::EdtDesonICMSExit(TObject*) { GeraTotalPedido(this); }

bool TfmFatPedido::ValidaFCI(const String& Codigo, const String& Origem) {
  const String o = Copy(Origem, 1, 1);
  if (sParamFAT130 != "S" || Trim(EdtUF->Text()) == EmpresaTexto("EMP_ESTADO") || Item("Faturar")->AsFloat() <= 0 ||
      !(o == "3" || o == "4" || o == "5" || o == "8"))
    return true;
  const String tipo = Item("Tipo")->AsString() == "M" ? "M" : "P";
  auto r = Sql().Abre("SELECT F.NRFCI FROM " + Funcoes::DBLocal("NOTA_FCI") +
                          " F WHERE F.TIPO = :T AND F.CODIGO = :C AND F.NRANO_MES = (SELECT MAX(G.NRANO_MES) FROM " +
                          Funcoes::DBLocal("NOTA_FCI") +
                          " G WHERE G.TIPO = :T2 AND G.CODIGO = :C2 AND G.NRFCI IS NOT NULL)",
                      {{"T", tipo}, {"C", Codigo}, {"T2", tipo}, {"C2", Codigo}}, 1);
  if (!r.Vazio() && !Trim(Texto(r.Linhas[0][0])).empty()) return true;
  Mensagem("Número de FCI não encontrado para o Produto " + Codigo + ".", MB_ICONINFORMATION);
  return false;
}

void TfmFatPedido::GeraTotalPedido(TObject*) {
  if (!TbPedItens->Active() || TbPedItens->IsEmpty()) return;
  if (TbPedItens->State() == dsEdit) TbPedItens->Post();
  fciFaltando_ = false;
  OrdemUnica ordem(*TbPedItens, "Numero;Ordem");  // by order, and each row stays in place when posted
  double produtos = 0;
  {
    Suspende suspende(TbPedItens);
    std::map<String, double> porPedido;
    String natAnterior, ipiNatureza;
    bool primeira = true;
    for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
      const String codigo = Item("Codigo")->AsString();
      if (Trim(Item("Origem")->AsString()).empty()) {
        Application->MessageBox("Origem não cadastrada para o item " + codigo + ".", "Faturamento de Pedidos",
                                MB_ICONWARNING);
        return;
      }
      if (!ValidaFCI(codigo, Item("Origem")->AsString())) fciFaltando_ = true;
      const double valor = Item("Valor")->AsFloat();
      porPedido[Item("Numero")->AsString()] += valor;
      produtos += valor;
      const String natureza = Item("Natureza")->AsString();
      if (primeira || natureza != natAnterior) {
        ipiNatureza = ColunaNatureza(natureza, "IPI");
        natAnterior = natureza;
        primeira = false;
      }
      TbPedItens->Edit();
      // (the deferral too: a nature without tax rules leaves it unset)
      for (const char* c : {"Val_Red", "Red_ICMS", "Per_ST", "Base_ST", "Val_ST", "Val_ST_FCP", "Val_Dif", "Per_Dif"})
        Item(c)->SetAsFloat(0);
      if (ipiNatureza != "2" && Item("Ipi2")->AsFloat() > 0) {
        Item("Ipi")->SetAsFloat(Item("Ipi2")->AsFloat());
        Item("Base_IPI")->SetAsFloat(valor);
      } else {
        Item("Ipi")->SetAsFloat(0);
        Item("Base_IPI")->SetAsFloat(0);
        Item("Val_IPI")->SetAsFloat(0);
      }
      TbPedItens->Post();
    }
    for (const auto& [numero, soma] : porPedido)
      if (TbPedidos->Locate("Numero", Variant(numero))) {
        TbPedidos->Edit();
        TbPedidos->FieldByName("Valor")->SetAsFloat(soma);
        TbPedidos->Post();
      }
  }
  if (produtos <= 0) return;

  Suspende suspende(TbPedItens);
  // 2. The orders' discounts.
  double desconto = 0;
  for (TbPedidos->First(); !TbPedidos->Eof(); TbPedidos->Next()) {
    const double per = TbPedidos->FieldByName("PerDesc")->AsFloat();
    if (per <= 0) {
      desconto += TbPedidos->FieldByName("ValDesc")->AsFloat();
      EdtVlrDesconto->SetValue(desconto);
    } else {
      edtPDesconto->SetValue(per);
      EdtVlrDesconto->SetValue(0);
      desconto += CentavosC(per / 100 * TbPedidos->FieldByName("Valor")->AsFloat());
    }
  }
  if (EdtVlrDesconto->Value() > 0) desconto = EdtVlrDesconto->Value();  // the whole order is invoiced
  if (edtPDesconto->Value() > 0) desconto = Centavos(edtPDesconto->Value() * produtos / 100);

  // 3. The message lines.
  double liquidoLinhas = 0;
  const double linhas = FuncaoFat::DescontoAcrescimo(*TbEmpenho, produtos - desconto, liquidoLinhas);
  const double incondicional = desconto - liquidoLinhas;
  const double liquido = linhas - desconto;
  double acrescimo = 0;
  if (liquido < 0) {
    desconto = -liquido;
  } else {
    acrescimo = liquido;
    desconto = 0;
  }

  // 4. IPI.
  double totIPI = 0, totBaseIPI = 0;
  {
    String natAnterior, ipiNatureza, tribAnterior, tpCalc;
    bool primeiraNat = true, primeiroTrib = true;
    for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
      const double ipi = Item("Ipi")->AsFloat();
      if (ipi <= 0) continue;
      const String natureza = Item("Natureza")->AsString();
      if (primeiraNat || natureza != natAnterior) {
        ipiNatureza = ColunaNatureza(natureza, "IPI");
        natAnterior = natureza;
        primeiraNat = false;
      }
      TbPedItens->Edit();
      if (ipiNatureza != "1") {
        Item("Base_IPI")->SetAsFloat(0);
        Item("Val_IPI")->SetAsFloat(0);
      } else {
        const String trib = Item("Trib_IPI")->AsString();
        if (primeiroTrib || trib != tribAnterior) {
          auto t = Sql().Abre("SELECT TP_CALC FROM " + Funcoes::DBLocal("TABTRI") +
                                  " WHERE CODIGO = :C AND TIPO = 'IP'",
                              {{"C", trib}}, 1);
          tpCalc = t.Vazio() ? String() : Trim(Texto(t.Linhas[0][0]));
          tribAnterior = trib;
          primeiroTrib = false;
        }
        if (tpCalc != "Q") {
          const double base = Item("Base_IPI")->AsFloat();
          double parte = (acrescimo - desconto) * base / produtos;
          if (sParamFAT230 == "S")
            parte = (EdtDespesa->Value() + edtPFrete->Value() + acrescimo - desconto) * base / produtos;
          Item("Base_IPI")->SetAsFloat(CentavosC(Item("Valor")->AsFloat() + parte));
          Item("Val_IPI")->SetAsFloat(CentavosC(ipi * Item("Base_IPI")->AsFloat() / 100));
        } else {
          Item("Base_IPI")->SetAsFloat(Item("Faturar")->AsFloat());
          Item("Val_IPI")->SetAsFloat(CentavosC(ipi * Item("Faturar")->AsFloat()));
        }
      }
      TbPedItens->Post();
      totIPI += Item("Val_IPI")->AsFloat();
      totBaseIPI += Item("Base_IPI")->AsFloat();
    }
  }

  // 5. Spreading over the items, the rounding remainder on the last item with a quantity.
  const double despesas = edtPFrete->Value() + edtPSeguro->Value() + EdtDespesa->Value() + acrescimo;
  const double pctAcrescimo = despesas / (produtos / 100), pctDesconto = desconto / (produtos / 100),
               pctIncondicional = incondicional / (produtos / 100);
  double somaDesc = 0, somaInc = 0, somaAcr = 0;
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    const double valor = Item("Valor")->AsFloat();
    TbPedItens->Edit();
    Item("Acrescimo")->SetAsFloat(Centavos(valor / 100 * pctAcrescimo));
    Item("Desconto")->SetAsFloat(Centavos(valor / 100 * pctDesconto));
    Item("DescontoInc")->SetAsFloat(Centavos(valor / 100 * pctIncondicional));
    TbPedItens->Post();
    somaDesc += Item("Desconto")->AsFloat();
    somaInc += Item("DescontoInc")->AsFloat();
    somaAcr += Item("Acrescimo")->AsFloat();
  }
  auto resto = [&](const char* campo, double soma, double alvo) {
    if (Centavos(soma) == Centavos(alvo)) return;
    for (TbPedItens->Last(); !TbPedItens->Bof(); TbPedItens->Prior()) {
      if (Item("Faturar")->AsFloat() == 0) continue;
      TbPedItens->Edit();
      Item(campo)->SetAsFloat(Centavos(Item(campo)->AsFloat() - (soma - alvo)));
      TbPedItens->Post();
      return;
    }
  };
  resto("Desconto", somaDesc, desconto);
  resto("DescontoInc", somaInc, incondicional);
  resto("Acrescimo", somaAcr, despesas);

  // 6. The tax rules of each item.
  ConfiguraTributacao();

  // 7. ICMS, PIS and COFINS per item, and the totals.
  produtos = 0;
  double estoque = 0, quantidade = 0, liquidoTotal = 0, baseICMS = 0, totICMS = 0, remet = 0, dest = 0, fcp = 0,
         simples = 0, baseDup = 0, totPis = 0, totCofins = 0;
  String natAnterior, tribPisAnt, tribCofAnt, tpPis, tpCofins;
  bool primeira = true, primeiroPis = true, primeiroCof = true;
  std::vector<Variant> nat(6);
  const double empPis = Empresa("EMP_PIS"), empCofins = Empresa("EMP_COFINS");
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    const double valor = Item("Valor")->AsFloat(), faturar = Item("Faturar")->AsFloat();
    estoque += Centavos(Item("Custo")->AsFloat() * faturar);
    produtos += valor;
    quantidade += faturar;
    const double liq = valor + Item("Acrescimo")->AsFloat() - Item("Desconto")->AsFloat();
    liquidoTotal += Centavos(liq);
    const double base = Centavos(liq - Item("Val_Red")->AsFloat()) + (CbIPI->Checked() ? Item("Val_IPI")->AsFloat() : 0);
    TbPedItens->Edit();
    if (Item("ICMS")->AsFloat() > 0) {
      Item("Base_ICMS")->SetAsFloat(base);
      Item("Val_ICMS")->SetAsFloat(CentavosC(base / 100 * Item("ICMS")->AsFloat() - Item("Val_Dif")->AsFloat()));
      baseICMS += Item("Base_ICMS")->AsFloat();
      totICMS += Item("Val_ICMS")->AsFloat();
    } else {
      Item("Base_ICMS")->SetAsFloat(0);
      Item("Val_ICMS")->SetAsFloat(0);
    }
    const String natureza = Item("Natureza")->AsString();
    if (primeira || natureza != natAnterior) {
      auto r = Sql().Abre("SELECT ICMS, PIS_COFINS, DUPLI, ALIQ_PIS, ALIQ_COFINS, COMP_BASE_PICO FROM " +
                              Funcoes::DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                          {{"N", natureza}}, 1);
      nat = r.Vazio() ? std::vector<Variant>(6) : r.Linhas[0];
      natAnterior = natureza;
      primeira = false;
    }
    remet += Item("Val_ICMS_Remet")->AsFloat();
    dest += Item("Val_ICMS_Dest")->AsFloat();
    fcp += Item("Val_FCP")->AsFloat();
    if (Trim(Texto(nat[0])) == "1") simples += Centavos(liq);
    if (Trim(Texto(nat[2])) != "N")
      baseDup += Centavos(liq);
    else
      baseDup += Centavos(Item("Acrescimo")->AsFloat() - Item("Desconto")->AsFloat());
    if (Trim(Texto(nat[1])) != "S") {
      for (const char* c : {"PIS", "Base_PIS", "COFINS", "Base_COFINS"}) Item(c)->SetAsFloat(0);
    } else {
      auto ncm = Sql().Abre("SELECT PIS, COFINS FROM " + Funcoes::DBLocal("TABFIS") + " WHERE CODIGO = :C",
                            {{"C", Item("codFis")->AsString()}}, 1);
      const double ncmPis = ncm.Vazio() ? 0 : Numero(ncm.Linhas[0][0]),
                   ncmCofins = ncm.Vazio() ? 0 : Numero(ncm.Linhas[0][1]);
      double basePico = Centavos(liq);
      if (Copy(Texto(nat[5]), 3, 1) == "S") {
        basePico -= Item("Val_ICMS")->AsFloat();
        if (sParamFAT320 == "S") basePico -= Item("Val_ICMS_Dest")->AsFloat() + Item("Val_FCP")->AsFloat();
      }
      const double pis = Numero(nat[3]) > 0 ? Numero(nat[3]) : ncmPis > 0 ? ncmPis : empPis;
      const double cofins = Numero(nat[4]) > 0 ? Numero(nat[4]) : ncmCofins > 0 ? ncmCofins : empCofins;
      Item("PIS")->SetAsFloat(pis);
      Item("COFINS")->SetAsFloat(cofins);
      auto tipoCalculo = [&](const String& trib, const char* tipo, String& anterior, String& tp, bool& primeiro) {
        if (primeiro || trib != anterior) {
          auto t = Sql().Abre("SELECT TP_CALC FROM " + Funcoes::DBLocal("TABTRI") + " WHERE CODIGO = :C AND TIPO = :T",
                              {{"C", trib}, {"T", String(tipo)}}, 1);
          tp = t.Vazio() ? String() : Trim(Texto(t.Linhas[0][0]));
          anterior = trib;
          primeiro = false;
        }
        return tp;
      };
      Item("Base_PIS")->SetAsFloat(0);
      if (pis > 0) {
        if (tipoCalculo(Item("Trib_PIS")->AsString(), "PI", tribPisAnt, tpPis, primeiroPis) != "Q") {
          Item("Base_PIS")->SetAsFloat(basePico);
          totPis += Centavos(pis * basePico / 100);
        } else {
          Item("Base_PIS")->SetAsFloat(faturar);
          totPis += Centavos(pis * faturar);
        }
      }
      Item("Base_COFINS")->SetAsFloat(0);
      if (cofins > 0) {
        if (tipoCalculo(Item("Trib_COFINS")->AsString(), "CO", tribCofAnt, tpCofins, primeiroCof) != "Q") {
          Item("Base_COFINS")->SetAsFloat(basePico);
          totCofins += Centavos(cofins * basePico / 100);
        } else {
          Item("Base_COFINS")->SetAsFloat(faturar);
          totCofins += Centavos(cofins * faturar);
        }
      }
    }
    TbPedItens->Post();
  }

  // 8. The header.
  if (ColunaNatureza(Trim(edtPNatureza->Text()), "ICMS") == "2") baseICMS = totICMS = 0;
  EdtValProd->SetValue(produtos);
  edtPBaseCalculo->SetValue(baseICMS);
  EdtValICMS->SetValue(totICMS);
  edtPTotalIPI->SetValue(totIPI);
  EdtBaseIPI->SetValue(totBaseIPI);
  EdtValPis->SetValue(totPis);
  EdtValCofins->SetValue(totCofins);
  edtPTotalBruto->SetValue(EdtValProd->Value());
  edtPTotalNota->SetValue(EdtIcmsSubst->Value() + liquidoTotal + totIPI - EdtDesonICMS->Value());
  edtPTotalPecas->SetValue(quantidade);
  EdtValEstoque->SetValue(estoque);
  EdtValComissao->SetValue(RecComissoes().ValorTotalComissoes().ToDouble() *
                           (edtPTotalNota->Value() - edtPTotalIPI->Value() - EdtIcmsSubst->Value()) / 100);
  EdtBaseSimples->SetValue(simples);
  EdtTotalDup->SetValue(EdtIcmsSubst->Value() + baseDup + totIPI - EdtDesonICMS->Value());
  EdtValICMSRem->SetValue(remet);
  EdtValICMSDest->SetValue(dest);
  EdtValFCP->SetValue(fcp);
  TbPedItens->First();
}

void TfmFatPedido::AdicionaDescontoPedido() {
  TbEmpenho->Append();
  TbEmpenho->FieldByName("Ordem")->SetAsInteger(0);
  TbEmpenho->FieldByName("Codigo")->SetAsString("9999900");
  TbEmpenho->FieldByName("Descricao")->SetAsString("DESCONTO CONCEDIDO EM PERCENTUAL.");
  TbEmpenho->FieldByName("TipoVal")->SetAsString("P");
  TbEmpenho->FieldByName("Tipo")->SetAsString("D");
  TbEmpenho->FieldByName("Preco")->SetAsFloat(edtPDesconto->Value());
  TbEmpenho->FieldByName("Valor")->SetAsFloat(Centavos(edtPTotalBruto->Value() * edtPDesconto->Value() / 100));
  TbEmpenho->FieldByName("Subtotal")->SetAsString("S");
  TbEmpenho->Post();
}

void TfmFatPedido::AdicionaDescontoValorPedido() {
  TbEmpenho->Append();
  TbEmpenho->FieldByName("Ordem")->SetAsInteger(0);
  TbEmpenho->FieldByName("Codigo")->SetAsString("9999900");
  TbEmpenho->FieldByName("Descricao")->SetAsString("DESCONTO CONCEDIDO EM VALOR.");
  TbEmpenho->FieldByName("TipoVal")->SetAsString("V");
  TbEmpenho->FieldByName("Tipo")->SetAsString("D");
  TbEmpenho->FieldByName("Preco")->SetAsFloat(0);
  TbEmpenho->FieldByName("Valor")->SetAsFloat(EdtVlrDesconto->Value());
  TbEmpenho->FieldByName("Subtotal")->SetAsString("S");
  TbEmpenho->Post();
}

void TfmFatPedido::ConfiguraTributacao() {
  for (TVXCurrEdit* e : {EdtValReducao, EdtIcmsSubst, EdtIcmsSubstFCP, EdtBaseSubst, EdtValSTNaoDestac, EdtValTotDif})
    e->SetValue(0);
  double reducao = 0, diferido = 0, st = 0, stFcp = 0, baseSt = 0, naoDestacado = 0;
  const String estadoEmpresa = EmpresaTexto("EMP_ESTADO");
  const double fcpEmpresa = NumeroTexto(Coluna("TABUF", "SIGLA_EST", estadoEmpresa, "PERC_FCP"));
  const String uf = Trim(EdtUF->Text());
  if (uf.empty()) Mensagem("Estado não cadastrado, verifique.", MB_ICONINFORMATION);
  const String natureza = Trim(edtPNatureza->Text()), cliente = Trim(edtPCodCliente->Text());
  auto rn = Sql().Abre("SELECT N.SUBST_TRIB, N.CLAFIS, N.CLATRIB, N.ALIQUOTA, N.TIPO, N.CONS_FINAL, F.DESCRICAO FROM " +
                           Funcoes::DBLocal("NATUREZA") + " N LEFT JOIN " + Funcoes::DBLocal("TABFIS") +
                           " F ON (F.CODIGO = N.CLAFIS) WHERE N.NATUREZA = :N",
                       {{"N", natureza}}, 1);
  const std::vector<Variant> nat = rn.Vazio() ? std::vector<Variant>(7) : rn.Linhas[0];
  const bool regras = Trim(Texto(nat[0])) == "S";
  const String claFis = Trim(Texto(nat[1])), claTrib = Trim(Texto(nat[2]));
  const double aliquotaNat = Numero(nat[3]);
  const String tpOper = Trim(Texto(nat[4]));
  const bool consumidor = Trim(Texto(nat[5])) == "S";
  const bool regimeSimples = EmpresaTexto("EMP_REGIME_TRIB") == "1";

  Suspende suspende(TbPedItens);
  String cstAnterior, origemAnterior, natCst;
  double aliqCst = 0;
  bool achouCst = false, primeira = true;
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    if (regras) {
      String regraNat, regraTrib, destRed, destDif, destSt;
      TbPedItens->Edit();
      if (!claFis.empty()) {
        Item("codFis")->SetAsString(claFis);
        Item("DescCodFis")->SetAsString(Texto(nat[6]));
      }
      if (!claTrib.empty()) Item("CodTri")->SetAsString(claTrib);
      TbPedItens->Post();
      const String ncm = Item("codFis")->AsString();
      const double v = Item("Valor")->AsFloat() + Item("Acrescimo")->AsFloat() - Item("DescontoInc")->AsFloat();
      double r = FuncaoFat::ReducaoICMS(ncm, cliente, tpOper, regraNat, regraTrib, destRed);
      const double valRed = Centavos(v / 100 * r);
      reducao += valRed;
      const double d = FuncaoFat::DiferimentoICMS(ncm, cliente, tpOper, regraNat, regraTrib, destDif);
      const double icms = Centavos(v / 100 * Item("ICMS")->AsFloat());
      double valDif = Centavos(icms / 100 * d);
      diferido += valDif;
      double b = v - v / 100 * r;
      if (CbIPI->Checked()) b += Item("Val_IPI")->AsFloat();
      double bSt = Item("Valor")->AsFloat() + Item("Acrescimo")->AsFloat() - Item("Desconto")->AsFloat() +
                   Item("Val_IPI")->AsFloat();
      double perSt = 0, fcpSt = 0;
      double valSt = FuncaoFat::ICMSSubstituicaoTributaria(ncm, cliente, tpOper, b, aliquotaNat,
                                                           Item("Faturar")->AsFloat(), bSt, perSt, fcpSt, regraNat,
                                                           regraTrib, destSt);
      if (destRed == "N") r = 0;
      if (destDif == "N") valDif = 0;
      if (destSt == "N") {
        if (valSt > 0) {
          naoDestacado += valSt;
          if (fcpSt > 0) naoDestacado += fcpSt;
        }
        bSt = valSt = fcpSt = perSt = 0;
      } else if (valSt > 0) {
        st += valSt;
        baseSt += bSt;
        if (fcpSt > 0) {
          st += fcpSt;
          stFcp += fcpSt;
        }
      } else {
        bSt = perSt = 0;
      }
      TbPedItens->Edit();
      Item("Val_Dif")->SetAsFloat(valDif);
      Item("Per_Dif")->SetAsFloat(d);
      Item("Val_Red")->SetAsFloat(valRed);
      Item("Red_ICMS")->SetAsFloat(r);
      Item("Per_ST")->SetAsFloat(perSt);
      Item("Base_ST")->SetAsFloat(bSt);
      Item("Val_ST")->SetAsFloat(valSt);
      Item("Val_ST_FCP")->SetAsFloat(fcpSt);
      if (!Trim(regraNat).empty()) {
        auto rr = Sql().Abre("SELECT ALIQUOTA, MENSAGEM, ALIQ_COFINS, ALIQ_PIS, TRIB_IPI, TRIB_PIS, TRIB_COFINS, ICMS"
                             " FROM " +
                                 Funcoes::DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                             {{"N", regraNat}}, 1);
        const std::vector<Variant> rnat = rr.Vazio() ? std::vector<Variant>(8) : rr.Linhas[0];
        double aliq = Numero(rnat[0]);
        if (aliq == 0 && Trim(Texto(rnat[7])) == "1" && !regimeSimples)
          aliq = NumeroTexto(Coluna("TABUF", "SIGLA_EST", uf, "ALIQUOTA"));
        Item("ICMS")->SetAsFloat(aliq);
        Item("Natureza")->SetAsString(regraNat);
        Item("PIS")->SetAsFloat(Numero(rnat[3]));
        Item("COFINS")->SetAsFloat(Numero(rnat[2]));
        if (!Trim(Texto(rnat[4])).empty()) Item("Trib_IPI")->SetAsString(Texto(rnat[4]));
        if (!Trim(Texto(rnat[5])).empty()) Item("Trib_PIS")->SetAsString(Texto(rnat[5]));
        if (!Trim(Texto(rnat[6])).empty()) Item("Trib_COFINS")->SetAsString(Texto(rnat[6]));
        const String msg = Texto(rnat[1]);
        if (!msg.empty() && Pos(msg, MMensagem->Text()) == 0) MMensagem->SetText(MMensagem->Text() + msg);
      }
      if (!Trim(regraTrib).empty()) Item("CodTri")->SetAsString(regraTrib);
      if (Item("Val_ST_FCP")->AsFloat() > 0) {
        const double proprio = Centavos(fcpEmpresa / 100 * b);
        Item("Val_ST_FCP")->SetAsFloat(Item("Val_ST_FCP")->AsFloat() - proprio);
        stFcp -= proprio;
        st -= proprio;
      }
      TbPedItens->Post();
    } else {
      const String cst = Item("CodTri")->AsString(), origem = Item("Origem")->AsString();
      if (primeira || cst != cstAnterior || origem != origemAnterior) {
        auto c = Sql().Abre("SELECT T.NATUREZA, N.ALIQUOTA FROM " + Funcoes::DBLocal("TRIBCST") + " T LEFT JOIN " +
                                Funcoes::DBLocal("NATUREZA") +
                                " N ON (N.NATUREZA = T.NATUREZA) WHERE T.CODTRIB = :C AND T.ORIGEM = :O AND"
                                " T.UF = :U AND T.TIPO = 'IC'",
                            {{"C", cst}, {"O", origem}, {"U", uf}}, 1);
        achouCst = !c.Vazio();
        natCst = achouCst ? Texto(c.Linhas[0][0]) : String();
        aliqCst = achouCst ? Numero(c.Linhas[0][1]) : 0;
        cstAnterior = cst;
        origemAnterior = origem;
        primeira = false;
      }
      if (achouCst) {
        TbPedItens->Edit();
        Item("Natureza")->SetAsString(natCst);
        Item("ICMS")->SetAsFloat(aliqCst);
        TbPedItens->Post();
      }
      if (Trim(edtPNatureza->Text()).empty()) edtPNatureza->SetText(natCst);
    }
    if (consumidor) {
      double base = Centavos(Item("Valor")->AsFloat() + Item("Acrescimo")->AsFloat() - Item("Desconto")->AsFloat() -
                             Item("Val_Red")->AsFloat());
      if (CbIPI->Checked()) base += Item("Val_IPI")->AsFloat();
      double valorFcp = 0, valorDest = 0, baseDifal = 0, regra = 0;
      const double remet = FuncaoFat::ICMSDIFAL(natureza, cliente, Item("codFis")->AsString(), Item("ICMS")->AsFloat(),
                                                base, Item("Red_ICMS")->AsFloat(), valorFcp, valorDest, baseDifal,
                                                regra, Date(), true);
      TbPedItens->Edit();
      Item("Val_ICMS_Remet")->SetAsFloat(remet);
      Item("Val_ICMS_Dest")->SetAsFloat(valorDest);
      Item("Val_FCP")->SetAsFloat(valorFcp);
      TbPedItens->Post();
    } else if (Item("Val_ICMS_Dest")->AsFloat() != 0 || Item("Val_FCP")->AsFloat() != 0 ||
               Item("Val_ICMS_Remet")->AsFloat() != 0) {
      // A nature for final consumers chosen before: its interstate shares go with it.
      TbPedItens->Edit();
      for (const char* c : {"Val_ICMS_Remet", "Val_ICMS_Dest", "Val_FCP"}) Item(c)->SetAsFloat(0);
      TbPedItens->Post();
    }
  }
  EdtValReducao->SetValue(reducao);
  EdtValTotDif->SetValue(diferido);
  EdtIcmsSubst->SetValue(st);
  EdtIcmsSubstFCP->SetValue(stFcp);
  EdtBaseSubst->SetValue(baseSt);
  EdtValSTNaoDestac->SetValue(naoDestacado);
}
