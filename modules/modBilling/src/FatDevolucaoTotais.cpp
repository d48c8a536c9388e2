// Taxes and totals of the return invoice: the nature applied to the lines, IPI, ICMS with reduction,
// deferral, substitution and the interstate difference, PIS and COFINS, the spread of discounts and
// extras over the lines and the header totals.
#include <cmath>

#include "FatComum.h"
#include "FatDevolucao.h"
#include "FuncaoFat/Empenho.h"
#include "FuncaoFat/Icms.h"
#include "Funcoes/Fiscal.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

// The nature row the computations read (empty strings when the nature does not exist).
struct NaturezaDev {
  bool existe = false;
  String descricao, mensagem, compBaseIcms, compBasePico, pisCofins, icms, ipi, clatrib, tribIpi, tribPis,
      tribCofins, substTrib, tipo, consFinal;
};

NaturezaDev LeNaturezaDev(const String& codigo) {
  NaturezaDev n;
  auto r = Abre("SELECT DESCRICAO, MENSAGEM, COMP_BASE_ICMS, COMP_BASE_PICO, PIS_COFINS, ICMS, IPI, CLATRIB, "
                "TRIB_IPI, TRIB_PIS, TRIB_COFINS, SUBST_TRIB, TIPO, CONS_FINAL FROM " +
                    Funcoes::DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                {{"N", Trim(codigo)}}, 1);
  if (r.empty()) return n;
  const auto& l = r[0];
  n.existe = true;
  String* campos[] = {&n.descricao, &n.mensagem, &n.compBaseIcms, &n.compBasePico, &n.pisCofins,
                      &n.icms,      &n.ipi,      &n.clatrib,      &n.tribIpi,      &n.tribPis,
                      &n.tribCofins, &n.substTrib, &n.tipo,       &n.consFinal};
  for (size_t i = 0; i < 14; ++i) *campos[i] = Trim(Texto(l[i]));
  return n;
}

// The character at position p (1-based) of a flag text, or a blank.
char Flag(const String& s, size_t p) { return s.size() >= p ? s[p - 1] : ' '; }

}  // namespace

String TfmFatDevolucao::RemoveAcento(const String& S) {
  static const char* const de[] = {"à", "â", "ã", "á", "ç", "ê", "é", "í", "ô", "õ", "ó", "û", "ú", "ü",
                                   "À", "Â", "Ã", "Á", "Ç", "Ê", "É", "Í", "Ô", "Õ", "Ó", "Û", "Ú", "Ü"};
  static const char para[] = "aaaaceeiooouuuAAAACEEIOOOUUU";
  String r = S;
  for (size_t i = 0; i < 28; ++i) r = StringReplace(r, de[i], String(1, para[i]));
  return r;
}

void TfmFatDevolucao::edtDNaturezaExit(TObject*) {
  if (carregando_ || !btnDConfirma->Enabled() || Trim(edtDNatureza->Text()).empty()) return;
  // leaving for "Cancelar" checks nothing
  if (FocusTarget() == btnDCancelar) return;
  NaturezaCheck();
}

void TfmFatDevolucao::NaturezaCheck() {
  const String natureza = Trim(edtDNatureza->Text());
  const NaturezaDev n = LeNaturezaDev(natureza);
  if (!n.existe) {
    Mensagem("Natureza não encontrada.");
    pqDConsultaNatureza->AbrePesquisa();
    return;
  }
  if (!Funcoes::ValidaNatureza(Trim(edtDCodCliente->Text()), natureza) &&
      Mensagem("Estado(UF) da Natureza Incorreto. Deseja Continuar?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) !=
          IDYES) {
    if (edtDNatureza->CanFocus()) SetActiveControl(edtDNatureza);
    return;
  }
  const String numero = Trim(edtDNotaDevo->Text());
  Linhas r = Vendas() ? Abre("SELECT DT_EMISSAO FROM " + Funcoes::DBLocal("NOTA") + " WHERE FATURA = :F",
                             {{"F", numero}}, 1)
                      : Abre("SELECT DT_EMISSAO FROM " + Funcoes::DBLocal("NOTA_ENTRA") +
                                 " WHERE NOTAFISCAL = :N AND CREDOR = :C AND SERIE = :S",
                             {{"N", numero}, {"C", Trim(edtDCodCliente->Text())}, {"S", Trim(EdtSerieDev->Text())}}, 1);
  const String data = r.empty() || r[0][0].IsNull() ? String() : DataTexto(r[0][0].AsDateTime());
  String linha;
  if (!Vendas())
    linha = "Devolucao Ref. NF:" + numero + " de " + data + ".";
  else if (numero.size() == 7)
    linha = "Devolucao Ref. NF:" + Copy(numero, 1, 6) + " Série:" + Copy(numero, 7, 1) + " de " + data + ".";
  else
    linha = "Devolucao Ref. NF:" + numero + " de " + data + ".";
  MmDadosAdic->SetText(n.mensagem.empty() ? linha : n.mensagem + "\r\n" + linha);
  CbIPI->SetChecked(false);
  CbIPI->SetChecked(Flag(n.compBaseIcms, 1) == 'S');
  carregando_ = true;
  try {
    if (Vendas())
      BuscaItens();
    else
      BuscaItensCompras();
  } catch (...) {
    carregando_ = false;
    throw;
  }
  carregando_ = false;
  AddItemNatureza();
}

void TfmFatDevolucao::CbCalculaTotaisClick(TObject*) {
  if (!calculando_ && !TbNotaIten->IsEmpty()) AddItemNatureza();
}

void TfmFatDevolucao::CbIPIClick(TObject*) {
  if (calculando_) return;
  edtDBaseCalculo->SetValue(edtDBaseCalculo->Value() + (CbIPI->Checked() ? 1 : -1) * edtDTotalIPI->Value());
}

void TfmFatDevolucao::AddItemNatureza() {
  const String natureza = Trim(edtDNatureza->Text());
  const NaturezaDev n = LeNaturezaDev(natureza);
  EdtDescNat->SetText(n.descricao);
  for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
    TbNotaIten->Edit();
    Item("Natureza")->SetAsString(natureza);
    if (!n.clatrib.empty()) Item("ClaTrib")->SetAsString(n.clatrib);
    if (!n.tribIpi.empty()) Item("Trib_IPI")->SetAsString(n.tribIpi);
    if (!n.tribPis.empty()) Item("Trib_PIS")->SetAsString(n.tribPis);
    if (!n.tribCofins.empty()) Item("Trib_Cofins")->SetAsString(n.tribCofins);
    if (CbCalculaTotais->Checked()) {
      if (n.pisCofins == "N")
        for (const char* c : {"Base_PIS", "PIS", "Base_COFINS", "COFINS"}) Item(c)->SetAsFloat(0);
      if (n.existe && n.icms != "1")
        for (const char* c : {"Perc_ICMS", "Base_ICMS"}) Item(c)->SetAsFloat(0);
      if (n.existe && n.ipi != "1")
        for (const char* c : {"Perc_IPI", "Base_IPI"}) Item(c)->SetAsFloat(0);
    }
    TbNotaIten->Post();
  }
  TbNotaIten->First();
}

void TfmFatDevolucao::ConfiguraNaturezaItem() {
  if (TbNotaIten->IsEmpty()) return;
  if (TbNotaIten->State() == dsEdit || TbNotaIten->State() == dsInsert) TbNotaIten->Post();
  TbNotaIten->Edit();
  const String natureza = Trim(Item("Natureza")->AsString());
  if (natureza.empty()) return;
  const NaturezaDev n = LeNaturezaDev(natureza);
  if (!n.existe) {
    Mensagem("Natureza Inválida.");
    Item("Natureza")->SetAsString("");
    return;
  }
  if (n.pisCofins == "N")
    for (const char* c : {"Base_PIS", "PIS", "Base_COFINS", "COFINS"}) Item(c)->SetAsFloat(0);
  if (n.icms != "1")
    for (const char* c : {"Perc_ICMS", "Base_ICMS"}) Item(c)->SetAsFloat(0);
  if (n.ipi != "1")
    for (const char* c : {"Perc_IPI", "Base_IPI"}) Item(c)->SetAsFloat(0);
  TbNotaIten->Post();
}

void TfmFatDevolucao::GeraTotalDevolucao() {
  if (!CbCalculaTotais->Checked() || calculando_) return;
  if (TbNotaIten->State() == dsEdit || TbNotaIten->State() == dsInsert) TbNotaIten->Post();
  calculando_ = true;
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{calculando_};
  EdtAcresEmpenho->SetValue(0);
  edtDDesconto->SetValue(0);
  const NaturezaDev n = LeNaturezaDev(Trim(edtDNatureza->Text()));
  auto tpCalc = [&](const String& trib) {
    return Trim(Primeiro("SELECT TP_CALC FROM " + Funcoes::DBLocal("TABTRI") + " WHERE CODIGO = :C AND TIPO = 'IP'",
                         {{"C", Trim(trib)}}));
  };
  // First pass: products total and the IPI of each line.
  double p = 0;
  for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
    const String codigo = Item("Codigo")->AsString();
    if (!Funcoes::ExisteChave("TABFIS", "CODIGO", Trim(Item("ClaFis")->AsString())))
      Mensagem("Atenção. Classificação Fiscal não cadastrada para o produto " + codigo + ".");
    if (!Funcoes::ExisteChave("TABTRI", "CODIGO", Trim(Item("ClaTrib")->AsString())))
      Mensagem("Atenção. Situação Tributária não cadastrada para o produto " + codigo + ".");
    p += Item("Valor")->AsFloat();
    TbNotaIten->Edit();
    if (n.ipi == "2") {
      for (const char* c : {"Perc_IPI", "Base_IPI", "Valor_IPI"}) Item(c)->SetAsFloat(0);
    } else if (tpCalc(Item("Trib_IPI")->AsString()) == "Q") {
      Item("Base_IPI")->SetAsFloat(Item("Qtde")->AsFloat());
      Item("Valor_IPI")->SetAsFloat(CentavosC(Item("Base_IPI")->AsFloat() * Item("Perc_IPI")->AsFloat()));
    } else {
      Item("Base_IPI")->SetAsFloat(Item("Valor")->AsFloat());
      Item("Valor_IPI")->SetAsFloat(CentavosC(Item("Base_IPI")->AsFloat() / 100 * Item("Perc_IPI")->AsFloat()));
    }
    TbNotaIten->Post();
  }
  // The message lines over the products total.
  double liquido = 0;
  const double ajuste = FuncaoFat::DescontoAcrescimo(*TbEmpenho, p, liquido);
  if (ajuste < 0) edtDDesconto->SetValue(-ajuste);
  if (ajuste > 0) EdtAcresEmpenho->SetValue(ajuste);
  const double frete = edtDFrete->Value(), despesas = EdtDespesas->Value(), acres = EdtAcresEmpenho->Value(),
               desconto = edtDDesconto->Value();
  // Second pass: IPI on the extras. A products total of 0 leaves no share to spread.
  bool semBase = false;
  double totIPI = 0, baseIPI = 0;
  for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
    double s = 0;
    if (Item("Base_IPI")->AsFloat() > 0) {
      const double extras = sParamFAT230 == "S" ? frete + despesas + acres - desconto : acres - desconto;
      if (p > 0)
        s = Item("Base_IPI")->AsFloat() / p * extras;
      else if (extras != 0)
        semBase = true;
    }
    if (Item("Perc_IPI")->AsFloat() <= 0) continue;
    TbNotaIten->Edit();
    if (tpCalc(Item("Trib_IPI")->AsString()) == "Q") {
      Item("Base_IPI")->SetAsFloat(Item("Qtde")->AsFloat());
      Item("Valor_IPI")->SetAsFloat(CentavosC(Item("Base_IPI")->AsFloat() * Item("Perc_IPI")->AsFloat()));
    } else {
      Item("Base_IPI")->SetAsFloat(CentavosC(Item("Valor")->AsFloat() + s));
      Item("Valor_IPI")->SetAsFloat(CentavosC(Item("Base_IPI")->AsFloat() / 100 * Item("Perc_IPI")->AsFloat()));
    }
    TbNotaIten->Post();
    totIPI += Item("Valor_IPI")->AsFloat();
    baseIPI += Item("Base_IPI")->AsFloat();
  }
  if (semBase)
    Mensagem("Valor dos produtos zerado: as despesas, acréscimos e descontos não entram na base do IPI.");
  // Spread of the extras over the lines; the rounding difference goes to the last line.
  const double e = Flag(n.compBaseIcms, 4) == 'N' ? 0 : despesas;
  const double percAcres = p > 0 ? (frete + e + acres) / (p / 100) : 0, percDesc = p > 0 ? desconto / (p / 100) : 0;
  double somaDesc = 0, somaAcres = 0;
  for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
    TbNotaIten->Edit();
    Item("Acrescimo")->SetAsFloat(Centavos(Item("Valor")->AsFloat() / 100 * percAcres));
    Item("Desconto")->SetAsFloat(Centavos(Item("Valor")->AsFloat() / 100 * percDesc));
    TbNotaIten->Post();
    somaDesc += Item("Desconto")->AsFloat();
    somaAcres += Item("Acrescimo")->AsFloat();
  }
  if (!TbNotaIten->IsEmpty()) {
    TbNotaIten->Last();
    if (std::fabs(somaDesc - desconto) > 1e-9) {
      TbNotaIten->Edit();
      Item("Desconto")->SetAsFloat(Centavos(Item("Desconto")->AsFloat() - (somaDesc - desconto)));
      TbNotaIten->Post();
    }
    if (p > 0 && std::fabs(somaAcres - (frete + e + acres)) > 1e-9) {
      TbNotaIten->Edit();
      Item("Acrescimo")->SetAsFloat(Centavos(Item("Acrescimo")->AsFloat() - (somaAcres - (frete + e + acres))));
      TbNotaIten->Post();
    }
  }
  calculando_ = false;
  ConfiguraTributacao();
  calculando_ = true;
  // Third pass: costs, quantities, ICMS, PIS and COFINS.
  double custo = 0, qtde = 0, baseIcms = 0, valIcms = 0, remet = 0, dest = 0, fcp = 0;
  Currency pis = 0, cofins = 0;
  p = 0;
  for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
    TbNotaIten->Edit();
    custo += Centavos(Item("Custo")->AsFloat() * Item("Qtde")->AsFloat());
    p += Item("Valor")->AsFloat();
    qtde += Item("Qtde")->AsFloat();
    const double valor = Item("Valor")->AsFloat(), acresL = Item("Acrescimo")->AsFloat(),
                 descL = Item("Desconto")->AsFloat(), percIcms = Item("Perc_ICMS")->AsFloat();
    Item("Base_ICMS")->SetAsFloat(0);
    if (percIcms > 0) {
      const double b = Centavos(valor + (CbIPI->Checked() ? Item("Valor_IPI")->AsFloat() : 0) + acresL - descL -
                                Item("Val_Red")->AsFloat());
      Item("Base_ICMS")->SetAsFloat(b);
      Item("Valor_ICMS")->SetAsFloat(Centavos(b / 100 * percIcms - Item("Valor_Dif")->AsFloat()));
      baseIcms += b;
      valIcms += Item("Valor_ICMS")->AsFloat();
    }
    remet += Item("Val_ICMS_Remet")->AsFloat();
    dest += Item("Val_ICMS_Dest")->AsFloat();
    fcp += Item("Val_FCP")->AsFloat();
    if (n.pisCofins == "S") {
      double b = Centavos(valor + acresL - descL);
      if (n.icms == "1" && Flag(n.compBasePico, 3) == 'S')
        b -= Centavos(Item("Base_ICMS")->AsFloat() / 100 * percIcms - Item("Valor_Dif")->AsFloat()) +
             Item("Val_FCP")->AsFloat() + Item("Val_ICMS_Dest")->AsFloat();
      if (Item("PIS")->AsFloat() > 0) {
        Item("Base_PIS")->SetAsFloat(b);
        pis += Currency(Centavos(b / 100 * Item("PIS")->AsFloat()));
      }
      if (Item("COFINS")->AsFloat() > 0) {
        Item("Base_COFINS")->SetAsFloat(b);
        cofins += Currency(Centavos(b / 100 * Item("COFINS")->AsFloat()));
      }
    } else {
      for (const char* c : {"PIS", "Base_PIS", "COFINS", "Base_COFINS"}) Item(c)->SetAsFloat(0);
    }
    TbNotaIten->Post();
  }
  TbNotaIten->First();
  if (n.icms == "2") baseIcms = valIcms = 0;
  EdtValPIS->SetValue(n.pisCofins == "S" ? double(pis) : 0);
  EdtValCOFINS->SetValue(n.pisCofins == "S" ? double(cofins) : 0);
  EdtValProd->SetValue(p);
  edtDBaseCalculo->SetValue(baseIcms);
  EdtValICMS->SetValue(valIcms);
  EdtBaseIPI->SetValue(baseIPI);
  edtDTotalIPI->SetValue(totIPI);
  edtDTotalPecas->SetValue(qtde);
  EdtTotCusto->SetValue(custo);
  EdtValICMSRem->SetValue(remet);
  EdtValICMSDest->SetValue(dest);
  EdtValFCP->SetValue(fcp);
  edtDTotalNota->SetValue(Centavos(despesas + p + frete + acres + totIPI + EdtValST->Value() - desconto -
                                   EdtDesonICMS->Value()));
}

void TfmFatDevolucao::ConfiguraTributacao() {
  for (TVXCurrEdit* e : {EdtValReducao, EdtValST, EdtValSTFCP, EdtBaseST, EdtValTotDif}) e->SetValue(0);
  const NaturezaDev n = LeNaturezaDev(Trim(edtDNatureza->Text()));
  const String cliente = Trim(edtDCodCliente->Text()), numero = Trim(edtDNotaDevo->Text());
  TDateTime referencia = 0;
  if (n.consFinal == "S") {
    Linhas r = Vendas() ? Abre("SELECT DT_EMISSAO FROM " + Funcoes::DBLocal("NOTA") + " WHERE FATURA = :F",
                               {{"F", numero}}, 1)
                        : Abre("SELECT DT_EMISSAO FROM " + Funcoes::DBLocal("NOTA_ENTRA") +
                                   " WHERE NOTAFISCAL = :N AND CREDOR = :C AND SERIE = :S",
                               {{"N", numero}, {"C", cliente}, {"S", Trim(EdtSerieDev->Text())}}, 1);
    referencia = r.empty() || r[0][0].IsNull() ? std::floor(Now()) : r[0][0].AsDateTime();
  }
  if (n.substTrib == "S") {
    for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
      const String clafis = Trim(Item("ClaFis")->AsString());
      const double valor = Item("Valor")->AsFloat(), b0 = valor + Item("Acrescimo")->AsFloat() -
                                                          Item("Desconto")->AsFloat(),
                   percIcms = Item("Perc_ICMS")->AsFloat(), valIpi = Item("Valor_IPI")->AsFloat();
      String nat, trib, destaca;
      const double r = FuncaoFat::ReducaoICMS(clafis, cliente, n.tipo, nat, trib, destaca);
      EdtValReducao->SetValue(EdtValReducao->Value() + Centavos(b0 / 100 * r));
      double valRed = b0 / 100 * r;
      const double f = FuncaoFat::DiferimentoICMS(clafis, cliente, n.tipo, nat, trib, destaca);
      const double icmsCheio = Centavos(percIcms * b0 / 100);
      double diferido = Centavos(icmsCheio / 100 * f);
      EdtValTotDif->SetValue(EdtValTotDif->Value() + diferido);
      const double baseIcms = b0 - b0 / 100 * r + (CbIPI->Checked() ? valIpi : 0);
      double baseSt = b0 + valIpi, margem = 0, fcpSt = 0;
      double st = FuncaoFat::ICMSSubstituicaoTributaria(clafis, cliente, n.tipo, baseIcms, percIcms,
                                                        Item("Qtde")->AsFloat(), baseSt, margem, fcpSt, nat, trib,
                                                        destaca);
      double percRed = r, percDif = f;
      if (destaca == "N") {
        baseSt = st = margem = percRed = valRed = fcpSt = diferido = percDif = 0;
      } else if (st > 0) {
        EdtBaseST->SetValue(EdtBaseST->Value() + baseSt);
        EdtValST->SetValue(EdtValST->Value() + st);
        if (fcpSt > 0) {
          EdtValST->SetValue(EdtValST->Value() + fcpSt);
          EdtValSTFCP->SetValue(EdtValSTFCP->Value() + fcpSt);
        }
      } else {
        baseSt = margem = 0;
      }
      if (!Trim(nat).empty()) {
        TbNotaIten->Edit();
        Item("Natureza")->SetAsString(Trim(nat));
        TbNotaIten->Post();
        ConfiguraNaturezaItem();
      }
      TbNotaIten->Edit();
      if (!Trim(trib).empty()) Item("ClaTrib")->SetAsString(Trim(trib));
      Item("Val_Red")->SetAsFloat(CentavosC(valRed));
      Item("Perc_Red")->SetAsFloat(CentavosC(percRed));
      Item("Valor_ST")->SetAsFloat(CentavosC(st));
      Item("Valor_ST_FCP")->SetAsFloat(CentavosC(fcpSt));
      Item("Base_ST")->SetAsFloat(CentavosC(baseSt));
      Item("Perc_ST")->SetAsFloat(CentavosC(margem));
      Item("Valor_Dif")->SetAsFloat(CentavosC(diferido));
      Item("Perc_Dif")->SetAsFloat(CentavosC(percDif));
      TbNotaIten->Post();
    }
  }
  if (n.consFinal == "S") {
    for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
      const double base = Centavos(Item("Valor")->AsFloat() + (CbIPI->Checked() ? Item("Valor_IPI")->AsFloat() : 0) +
                                   Item("Acrescimo")->AsFloat() - Item("Desconto")->AsFloat() -
                                   Item("Val_Red")->AsFloat());
      double fcp = 0, dest = 0, baseDifal = 0, regra = 0;
      const double remet = FuncaoFat::ICMSDIFAL(Trim(edtDNatureza->Text()), cliente, Trim(Item("ClaFis")->AsString()),
                                                Item("Perc_ICMS")->AsFloat(), base, Item("Perc_Red")->AsFloat(), fcp,
                                                dest, baseDifal, regra, referencia, false);
      TbNotaIten->Edit();
      Item("Val_ICMS_Remet")->SetAsFloat(remet);
      Item("Val_ICMS_Dest")->SetAsFloat(dest);
      Item("Val_FCP")->SetAsFloat(fcp);
      TbNotaIten->Post();
    }
  }
  TbNotaIten->First();
}
