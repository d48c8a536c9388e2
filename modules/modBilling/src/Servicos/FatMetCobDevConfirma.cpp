// The charge, return and remittance screen's natures and taxes, totals and instalments, and
// "&Confirmar": the charge (or remittance) and return invoices, or one combined invoice, with their
// lines, marks on the source documents, accounting, messages, receivables and commissions, written as
// one operation; a failure leaves nothing and gives back every number taken.
#include <cmath>
#include <vector>

#include "Contabil.h"
#include "FatComum.h"
#include "FuncaoFat.h"
#include "FuncaoFat/Empenho.h"
#include "FuncaoFat/Numeracao.h"
#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Servicos/FatMetCobDev.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

const char* const kTelaMet = "FATURA COBRANCA E DEVOLUCAO";

String TC(const String& raiz) { return Funcoes::DBLocal(raiz); }

double Meio(double v, int n) {
  return NumeroTexto(FormatFloatC(n == 2 ? "0.00" : n == 4 ? "0.0000" : "0.000000", v));
}


Variant Dia(TDateTime d) { return Variant::FromDate(std::floor(d)); }


void Posta(TDataSet* d) {
  if (d->Active() && (d->State() == dsEdit || d->State() == dsInsert)) d->Post();
}

struct NaturezaMet {
  bool existe = false;
  String icms, pisCofins, compBase, subst, dupli, tpBase;
  double aliquota = 0, aliqPis = 0, aliqCofins = 0;
};

NaturezaMet LeNatureza(const String& nat) {
  NaturezaMet n;
  const Linhas r = Abre("SELECT ICMS, ALIQUOTA, PIS_COFINS, COMP_BASE_PICO, ALIQ_PIS, ALIQ_COFINS, SUBST_TRIB, DUPLI, "
                        "TP_BASE FROM " + TC("NATUREZA") + " WHERE NATUREZA = :N",
                        {{"N", nat}}, 1);
  if (r.empty()) return n;
  n.existe = true;
  n.icms = Trim(Texto(r[0][0]));
  n.aliquota = Numero(r[0][1]);
  n.pisCofins = Trim(Texto(r[0][2]));
  n.compBase = Texto(r[0][3]);
  n.aliqPis = Numero(r[0][4]);
  n.aliqCofins = Numero(r[0][5]);
  n.subst = UpperCase(Trim(Texto(r[0][6])));
  n.dupli = UpperCase(Trim(Texto(r[0][7])));
  n.tpBase = Trim(Texto(r[0][8]));
  return n;
}

}  // namespace

// ---------------------------------------------------------------- natures

void TfmFatMetCobDev::edtGNaturezaChange(TObject*) {
  const String nat = Trim(edtGNatureza->Text());
  const Linhas r = Abre("SELECT DESCRICAO, ALIQUOTA, CLAFIS, CLATRIB FROM " + TC("NATUREZA") + " WHERE NATUREZA = :N",
                        {{"N", nat}}, 1);
  EdtDescNat->SetText(r.empty() ? String() : Texto(r[0][0]));
  EdtAliquota->SetValue(r.empty() ? 0 : Numero(r[0][1]));
  if (!TbItens->Active() || TbItens->IsEmpty()) return;
  const String clafis = r.empty() ? String() : Trim(Texto(r[0][2]));
  const String clatrib = r.empty() ? String() : Trim(Texto(r[0][3]));
  Posta(TbItens);
  TbItens->DisableControls();
  try {
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      TbItens->Edit();
      It("Natureza")->SetAsString(nat);
      It("Perc_ICMS")->SetAsFloat(EdtAliquota->Value());
      if (!clafis.empty()) It("ClaFis")->SetAsString(clafis);
      if (!clatrib.empty()) It("ClaTrib")->SetAsString(clatrib);
      It("Base_ICMS")->SetAsFloat(EdtAliquota->Value() <= 0 ? 0 : It("Valor")->AsFloat());
      TbItens->Post();
    }
  } catch (...) {
    TbItens->First();
    TbItens->EnableControls();
    throw;
  }
  TbItens->First();
  TbItens->EnableControls();
}

void TfmFatMetCobDev::edtGNaturezaExit(TObject*) {
  DBGrid1->SetEnabled(false);
  const String nat = Trim(edtGNatureza->Text());
  if (nat.empty()) return;
  const Linhas r =
      Abre("SELECT MENSAGEM, ALIQUOTA FROM " + TC("NATUREZA") + " WHERE NATUREZA = :N", {{"N", nat}}, 1);
  if (r.empty()) {
    if (TPesquisa* p = dynamic_cast<TPesquisa*>(FindComponent("PqNatureza"))) p->AbrePesquisa();
    return;
  }
  DBGrid1->SetEnabled(true);
  const String mensagem = Texto(r[0][0]);
  if (!Trim(mensagem).empty()) {
    if (!Trim(MmAdicionais->Lines().Text()).empty()) MmAdicionais->Lines().Add(mensagem);
    else MmAdicionais->Lines().SetText(mensagem);
  }
  const String cli = Trim(edtGCodCliente->Text());
  const String taxa = Primeiro("SELECT U.ALIQUOTA FROM " + TC("ENTIDADE") + " C INNER JOIN " + TC("CADCEP") +
                                   " CE ON CE.CEP = C.CEP INNER JOIN " + TC("CIDADE") +
                                   " CI ON CI.COD_CID = CE.COD_CID INNER JOIN " + TC("TABUF") +
                                   " U ON U.SIGLA_EST = CI.COD_EST WHERE C.CODCLI = :C",
                               {{"C", cli}});
  const double estado = NumeroTexto(taxa), natureza = Numero(r[0][1]);
  if (estado != natureza)
    EdtAliquota->SetValue(
        Mensagem("Aliquota da Natureza diferente da aliquota do Estado. Usar aliquota do estado?",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES
            ? estado
            : natureza);
  if (Trim(Coluna("ENTIDADE", "CODCLI", cli, "INSCRICAO")).empty() && EdtAliquota->Value() != 17) {
    Mensagem("Cliente sem Inscrição Estadual. Alíquota de 17%.");
    EdtAliquota->SetValue(17);
  }
}

void TfmFatMetCobDev::EdtNatDevChange(TObject*) {
  const String nat = Trim(EdtNatDev->Text());
  const Linhas r =
      Abre("SELECT DESCRICAO, ALIQUOTA FROM " + TC("NATUREZA") + " WHERE NATUREZA = :N", {{"N", nat}}, 1);
  EdtDescNatDev->SetText(r.empty() ? String() : Texto(r[0][0]));
  EdtAliqDev->SetValue(r.empty() ? 0 : Numero(r[0][1]));
}

void TfmFatMetCobDev::EdtNatDevExit(TObject*) {
  if (Trim(EdtNatDev->Text()).empty())
    if (TPesquisa* p = dynamic_cast<TPesquisa*>(FindComponent("PqNatDev"))) p->AbrePesquisa();
  const String nat = Trim(EdtNatDev->Text());
  if (nat.empty()) return;
  const Linhas r = Abre("SELECT MENSAGEM FROM " + TC("NATUREZA") + " WHERE NATUREZA = :N", {{"N", nat}}, 1);
  if (!r.empty()) mmDadosAdicDevol->Lines().SetText(Texto(r[0][0]));
  if (!TbDevol->Active()) return;
  Posta(TbDevol);
  TbDevol->DisableControls();
  for (TbDevol->First(); !TbDevol->Eof(); TbDevol->Next()) {
    TbDevol->Edit();
    Dv("Natureza")->SetAsString(nat);
    TbDevol->Post();
  }
  TbDevol->First();
  TbDevol->EnableControls();
}

void TfmFatMetCobDev::AtualizaTributacaoCFOP(const String& Natureza, TDataSet* Linhas) {
  const fat::Linhas r = Abre("SELECT CLAFIS, CLATRIB, CODSPED, ICMS, ALIQUOTA FROM " + TC("NATUREZA") +
                                 " WHERE NATUREZA = :N",
                             {{"N", Natureza}}, 1);
  auto n = [&](size_t i) { return r.empty() ? String() : Trim(Texto(r[0][i])); };
  Linhas->Edit();
  if (Trim(Linhas->FieldByName("CodSped")->AsString()).empty()) Linhas->FieldByName("CodSped")->SetAsString(Copy(n(2), 1, 2));
  if (!n(0).empty()) Linhas->FieldByName("ClaFis")->SetAsString(n(0));
  if (!n(1).empty()) Linhas->FieldByName("ClaTrib")->SetAsString(n(1));
  double perc;
  if (Trim(Natureza) != Trim(edtGNatureza->Text()))
    perc = n(3) == "1" ? (r.empty() ? 0 : Numero(r[0][4])) : 0;
  else
    perc = EdtAliquota->Value();
  Linhas->FieldByName("Perc_ICMS")->SetAsFloat(perc);
  const double base = perc <= 0 ? 0 : Linhas->FieldByName("Valor")->AsFloat();
  Linhas->FieldByName("Base_ICMS")->SetAsFloat(base);
  Linhas->FieldByName("Val_ICMS")->SetAsFloat(Meio(base / 100 * perc, 2));
  Linhas->Post();
}

void TfmFatMetCobDev::ConfiguraTributacao() {
  if (LeNatureza(Trim(edtGNatureza->Text())).subst != "S") return;
  const String cli = Trim(edtGCodCliente->Text());
  const String uf = Trim(Primeiro("SELECT CI.COD_EST FROM " + TC("ENTIDADE") + " C LEFT JOIN " + TC("CADCEP") +
                                      " CE ON CE.CEP = C.CEP LEFT JOIN " + TC("CIDADE") +
                                      " CI ON CI.COD_CID = CE.COD_CID WHERE C.CODCLI = :C",
                                  {{"C", cli}}));
  const String simples = Coluna("ENTIDADE", "CODCLI", cli, "SIMPLES");
  TbItens->DisableControls();
  try {
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      const fat::Linhas regra =
          Abre("SELECT R.NATUREZA, R.TABTRIB, N.CLATRIB, N.ALIQUOTA FROM " + TC("REDUCAO") + " R LEFT JOIN " +
                   TC("NATUREZA") + " N ON N.NATUREZA = R.NATUREZA WHERE R.TABFIS = :F AND R.ESTADO = :E AND "
                   "R.TP_OPER = 'V' AND R.TRIBUTACAO = :S",
               {{"F", It("ClaFis")->AsString()}, {"E", uf}, {"S", simples}}, 1);
      if (regra.empty()) continue;
      TbItens->Edit();
      It("Natureza")->SetAsString(Texto(regra[0][0]));
      const String cst = Trim(Texto(regra[0][1])), cstNat = Trim(Texto(regra[0][2]));
      if (!cst.empty()) It("ClaTrib")->SetAsString(cst);
      else if (!cstNat.empty()) It("ClaTrib")->SetAsString(cstNat);
      const double aliq = Numero(regra[0][3]);
      It("Base_ICMS")->SetAsFloat(aliq <= 0 ? 0 : It("Valor")->AsFloat());
      It("Perc_ICMS")->SetAsFloat(aliq <= 0 ? 0 : aliq);
      TbItens->Post();
    }
  } catch (...) {
    TbItens->First();
    TbItens->EnableControls();
    throw;
  }
  TbItens->First();
  TbItens->EnableControls();
}

// ---------------------------------------------------------------- charge grid keys

void TfmFatMetCobDev::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid1->SelectedField();
  const String c = f ? f->FieldName() : String();
  auto pesquisa = [&](const char* nome) {
    if (auto* p = dynamic_cast<TPesquisa*>(FindComponent(nome))) p->AbrePesquisa();
  };
  if (Key == VK_F4) {
    if (SameText(c, "Nota")) {
      ConsultaNotaEntrada();
      pesquisa("PqNota");
    } else if (SameText(c, "Codigo")) {
      pesquisa("PqProduto");
    } else if (SameText(c, "ClaFis")) {
      pesquisa("PqClaFis");
    } else if (SameText(c, "ClaTrib")) {
      if (auto* p = dynamic_cast<TPesquisa*>(FindComponent("PqClaTri"))) {
        p->Filtro().Clear();
        p->Filtro().Add("TIPO = 'IC'");
      }
      pesquisa("PqClaTri");
    } else if (SameText(c, "Natureza")) {
      pesquisa("PqNatCob2");
    }
    return;
  }
  if (TbItens->IsEmpty()) return;
  auto limpa = [&](const char* campo) {
    TbItens->Edit();
    It(campo)->SetAsString("");
    TbItens->Post();
  };
  if (Key == VK_TAB && SameText(c, "Codigo")) {
    Posta(TbItens);
    try {
      const fat::Linhas p = Abre("SELECT DESCRICAO, UNIDADE, CODFIS, CODTRIB, ORIGEM, CODSPED, TRIB_PIS, TRIB_IPI, "
                                 "TRIB_COFINS, CUSTO, PRECO FROM " + TC("PRODUTO") + " WHERE CODIGO = :C",
                                 {{"C", It("Codigo")->AsString()}}, 1);
      if (p.empty()) return;
      auto s = [&](size_t i) { return Texto(p[0][i]); };
      TbItens->Edit();
      It("Descricao")->SetAsString(Copy(s(0), 1, 100));
      It("Unidade")->SetAsString(s(1));
      It("ClaFis")->SetAsString(s(2));
      It("ClaTrib")->SetAsString(s(3));
      It("Origem")->SetAsString(s(4));
      It("CodSped")->SetAsString(Copy(s(5), 1, 2));
      It("Trib_PIS")->SetAsString(s(6));
      It("Trib_IPI")->SetAsString(s(7));
      It("Trib_Cofins")->SetAsString(s(8));
      It("Natureza")->SetAsString(Trim(edtGNatureza->Text()));
      It("Perc_ICMS")->SetAsFloat(EdtAliquota->Value());
      if (It("Custo")->AsFloat() == 0) It("Custo")->SetAsFloat(Numero(p[0][9]));
      TbItens->Post();
      if (It("Preco")->AsFloat() == 0) {
        // the price table's column of the chosen term; a term without its column stops here
        const String coluna = "PRECO_" + CbPrazo->Text();
        const double preco = NumeroTexto(Primeiro("SELECT " + coluna + " FROM " + TC("TABPRECO") +
                                                      " WHERE REGIAO = :R AND CODIGO = :C",
                                                  {{"R", Trim(EdtCodTab->Text())}, {"C", It("Codigo")->AsString()}}));
        TbItens->Edit();
        It("Preco")->SetAsFloat(preco != 0 ? preco : Numero(p[0][10]));
        TbItens->Post();
      }
    } catch (const std::exception&) {
      if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Cancel();
    }
    return;
  }
  if (Key == VK_TAB && (SameText(c, "ClaFis") || SameText(c, "ClaTrib"))) {
    Posta(TbItens);
    const bool fis = SameText(c, "ClaFis");
    if (!Funcoes::ExisteChave(fis ? "TABFIS" : "TABTRI", "CODIGO", Trim(It(fis ? "ClaFis" : "ClaTrib")->AsString()))) {
      Mensagem(fis ? "Classificação Fiscal não cadastrada." : "Classificação Tributária não cadastrada.");
      limpa(fis ? "ClaFis" : "ClaTrib");
      Key = 0;
    }
    return;
  }
  if (SameText(c, "Natureza") &&
      (Key == VK_TAB || Key == VK_ESCAPE || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN)) {
    Posta(TbItens);
    const String nat = Trim(It("Natureza")->AsString());
    if (!nat.empty() && !Funcoes::ExisteChave("NATUREZA", "NATUREZA", nat)) {
      Mensagem("Natureza inválida.");
      limpa("Natureza");
    }
    AtualizaTributacaoCFOP(It("Natureza")->AsString(), TbItens);
  }
}

// ---------------------------------------------------------------- totals

void TfmFatMetCobDev::GeraTotalGeral() {
  Posta(TbItens);
  Posta(TbDevol);
  for (TVXCurrEdit* e : {EdtTotCusto, edtGBaseCalculo, EdtValorICMS, edtGBaseCalcDev, EdtValorICMSDev, EdtValPIS,
                         EdtValCOFINS})
    e->SetValue(0);
  double custo = 0, prodCob = 0, qtdCob = 0, qtdDev = 0, prodDev = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    custo += Decimais(It("Custo")->AsFloat(), 4) * It("Qtde")->AsFloat();
    prodCob += It("Valor")->AsFloat();
    qtdCob += It("Qtde")->AsFloat();
  }
  for (TbDevol->First(); !TbDevol->Eof(); TbDevol->Next()) {
    qtdDev += Dv("Qtde")->AsFloat();
    prodDev += Dv("Valor")->AsFloat();
  }
  EdtTotCusto->SetValue(Decimais(custo, 4));
  EdtValProdDev->SetValue(Decimais(prodDev, 4));
  EdtValProdCob->SetValue(Decimais(prodCob, 4));
  double liquido = 0;
  const double a = Decimais(FuncaoFat::DescontoAcrescimo(*TbEmpenho, EdtValProdCob->Value(), liquido), 4);
  prodCob = Decimais(prodCob + a, 4);
  EdtValDesc->SetValue(a < 0 ? -a : 0);
  const double p = EdtValProdCob->Value() > 0 ? Decimais(EdtValDesc->Value() / (EdtValProdCob->Value() / 100), 4) : 0;
  double soma = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    TbItens->Edit();
    It("Desconto")->SetAsFloat(Centavos(It("Valor")->AsFloat() / 100 * p));
    TbItens->Post();
    soma += It("Desconto")->AsFloat();
  }
  if (!TbItens->IsEmpty() && Centavos(soma) != Centavos(EdtValDesc->Value())) {
    TbItens->Last();
    TbItens->Edit();
    It("Desconto")->SetAsFloat(Centavos(It("Desconto")->AsFloat() - (soma - EdtValDesc->Value())));
    TbItens->Post();
  }
  ConfiguraTributacao();
  const String natCob = Trim(edtGNatureza->Text());
  double baseCob = 0, icmsCob = 0, pis = 0, cofins = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const NaturezaMet n = LeNatureza(It("Natureza")->AsString());
    TbItens->Edit();
    const double perc = Trim(It("Natureza")->AsString()) != natCob ? (n.icms == "1" ? n.aliquota : 0)
                                                                   : EdtAliquota->Value();
    It("Perc_ICMS")->SetAsFloat(perc);
    It("Base_ICMS")->SetAsFloat(0);
    const double bruto = It("Qtde")->AsFloat() * It("Preco")->AsFloat() - It("Desconto")->AsFloat();
    if (perc > 0) {
      It("Base_ICMS")->SetAsFloat(bruto);
      It("Val_ICMS")->SetAsFloat(Meio(bruto / 100 * perc, 2));
      baseCob += bruto;
      icmsCob += It("Val_ICMS")->AsFloat();
    } else {
      It("Val_ICMS")->SetAsFloat(0);
    }
    if (n.pisCofins == "S") {
      double base = bruto;
      if (n.compBase.size() >= 3 && n.compBase[2] == 'S') base -= Meio(It("Base_ICMS")->AsFloat() / 100 * perc, 2);
      It("Base_PIS")->SetAsFloat(base);
      It("Base_COFINS")->SetAsFloat(base);
      if (base > 0) {
        pis += Decimais(base / 100 * n.aliqPis, 2);
        cofins += Decimais(base / 100 * n.aliqCofins, 2);
      }
    }
    TbItens->Post();
  }
  EdtValPIS->SetValue(pis);
  EdtValCOFINS->SetValue(cofins);
  edtGBaseCalculo->SetValue(Decimais(baseCob, 4));
  EdtValorICMS->SetValue(Decimais(icmsCob, 4));
  double baseDev = 0, icmsDev = 0;
  for (TbDevol->First(); !TbDevol->Eof(); TbDevol->Next()) {
    const NaturezaMet n = LeNatureza(Dv("Natureza")->AsString());
    const double perc = Trim(Dv("Natureza")->AsString()) != natCob ? (n.icms == "1" ? n.aliquota : 0)
                                                                   : EdtAliquota->Value();
    // the balance check of a post does not apply to the totals' own writes
    const auto antes = TbDevol->BeforePost;
    TbDevol->BeforePost = nullptr;
    TbDevol->Edit();
    Dv("Perc_ICMS")->SetAsFloat(perc);
    Dv("Base_ICMS")->SetAsFloat(0);
    Dv("Val_ICMS")->SetAsFloat(0);
    if (perc > 0) {
      const double base = Dv("Qtde")->AsFloat() * Dv("Preco")->AsFloat();
      Dv("Base_ICMS")->SetAsFloat(base);
      Dv("Val_ICMS")->SetAsFloat(Meio(base / 100 * perc, 2));
      baseDev += base;
      icmsDev += Dv("Val_ICMS")->AsFloat();
    }
    TbDevol->Post();
    TbDevol->BeforePost = antes;
  }
  edtGBaseCalcDev->SetValue(Decimais(baseDev, 4));
  EdtValorICMSDev->SetValue(Decimais(icmsDev, 4));
  if (EdtPBruto->Value() == 0) EdtPBruto->SetValue(qtdDev);
  if (EdtPLiq->Value() == 0) EdtPLiq->SetValue(qtdDev);
  edtGTotalCob->SetValue(prodCob);
  edtGTotalDev->SetValue(Decimais(prodDev, 4));
  edtGTotalPecas->SetValue(qtdCob);
  edtGTotalPecasDev->SetValue(qtdDev);
  edtGTotalNota->SetValue(edtGTotalCob->Value() + edtGTotalDev->Value());
  TbItens->First();
  TbDevol->First();
}

// ---------------------------------------------------------------- instalments

void TfmFatMetCobDev::Atualiza_Condicao() {
  const String cond = Coluna("ENTIDADE", "CODCLI", Trim(edtGCodCliente->Text()), "CONDICAO");
  for (int g = 0; g < 9; ++g) vencimentos_[g]->SetText(Trim(Copy(cond, 1 + g * 3, 3)));
  if (Trim(edtGVencimento0->Text()).empty()) edtGVencimento0->SetText("0");
}

void TfmFatMetCobDev::GeraDuplicatas() {
  stgGDuplicatas->SetRowCount(2);
  stgGDuplicatas->SetCells(0, 0, "Vencto.");
  stgGDuplicatas->SetCells(1, 0, "Valor");
  stgGDuplicatas->SetCells(2, 0, "Dia Sem.");
  for (int c = 0; c < 3; ++c) stgGDuplicatas->SetCells(c, 1, "");
  if (Coluna("NATUREZA", "NATUREZA", Trim(edtGNatureza->Text()), "DUPLI") != "S") return;
  std::vector<int> dias;
  for (int i = 0; i < 12; ++i) {
    const String t = Trim(vencimentos_[i]->Text());
    if (t.empty()) {
      if (i == 0) continue;
      break;
    }
    dias.push_back(InteiroTexto(t));
  }
  if (dias.empty()) dias.push_back(0);
  const int n = int(dias.size());
  const double total = edtGTotalCob->Value();
  const String parcela = FormatFloat(",0.00", total / n);
  const double r = NumeroTexto(parcela);
  stgGDuplicatas->SetRowCount(n + 1);
  for (int i = 0; i < n; ++i) {
    const TDateTime venc = std::floor(dteGEmissao->Date()) + dias[size_t(i)];
    stgGDuplicatas->SetCells(0, i + 1, DataTexto(venc));
    stgGDuplicatas->SetCells(1, i + 1, i == n - 1 ? FormatFloat(",0.00", total - (n - 1) * r) : parcela);
    stgGDuplicatas->SetCells(2, i + 1, DiaSemana(venc));
  }
}

// ---------------------------------------------------------------- confirmation

void TfmFatMetCobDev::BitBtn1Click(TObject*) { ConfirmaNotaFiscal(); }

bool TfmFatMetCobDev::ConfirmaNotaFiscal() {
  struct FimAutomatico {
    bool& b;
    ~FimAutomatico() { b = false; }
  } fim{bFaturaAutomatico};
  Ocupado espera(this);
  Posta(TbItens);
  Posta(TbDevol);
  TbItens->SetFiltered(false);
  auto foca = [&](TWinControl* c) {
    if (c && c->CanFocus()) SetActiveControl(c);
    return false;
  };
  if (Trim(EdtSerie->Text()).empty()) {
    Mensagem("Preencha o campo da Série da Nota Fiscal.");
    return foca(EdtSerie);
  }
  if (Contabil::PeriodoConciliado(std::floor(dteGEmissao->Date()), "CX")) return false;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next())
    if (Trim(It("Natureza")->AsString()).empty()) {
      Mensagem("CFOP inválida.");
      return false;
    }
  for (TbDevol->First(); !TbDevol->Eof(); TbDevol->Next())
    if (Trim(Dv("Natureza")->AsString()).empty()) {
      Mensagem("CFOP de devolução inválida.");
      return false;
    }
  if (!VerificaCertificados()) return false;
  GeraTotalGeral();
  const NaturezaMet natCob = LeNatureza(Trim(edtGNatureza->Text()));
  const bool dupli = natCob.dupli == "S" && natCob.tpBase != "2";
  if (dupli) {
    if (!Funcoes::ExisteChave("REPRESEN", "CODREP", Trim(EdtCodRep->Text()))) {
      Mensagem("Representante inválido.");
      return foca(EdtCodRep);
    }
    if (!Funcoes::ExisteChave("SUBGRUPO", "CODIGO", Trim(EdtClasse->Text()))) {
      Mensagem("Classe gerencial das Duplicatas inválida.");
      return foca(EdtClasse);
    }
    if (!Funcoes::ExisteChave("TABSIT", "CODIGO", Trim(EdtSitDup->Text()))) {
      Mensagem("Situação das duplicatas inválida.");
      return foca(EdtSitDup);
    }
    if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", Trim(EdtHist->Text()))) {
      Mensagem("Histórico das duplicatas inválida.");
      return foca(EdtHist);
    }
    GeraDuplicatas();
  }
  const double pis = EdtValPIS->Value() > 0 ? EdtValPIS->Value() : 0;
  const double cofins = EdtValCOFINS->Value() > 0 ? EdtValCOFINS->Value() : 0;
  if (!bFaturaAutomatico &&
      Application->MessageBox("Faturar a Nota?", "Faturamento", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;

  const bool combinada = cbTIN160->Checked() && !bFaturaAutomatico;
  const bool temCob = !TbItens->IsEmpty(), temDev = !TbDevol->IsEmpty();
  const String serie = Trim(EdtSerie->Text()), cliente = Trim(edtGCodCliente->Text());
  // Every number taken is given back when the invoices are not written.
  std::vector<String> numeros;
  String etapa, notaCob, notaDev;
  const String vNotaAntes = VNota;
  std::vector<TRecordValues> mensagens;
  for (TbEmpenho->First(); !TbEmpenho->Eof(); TbEmpenho->Next()) {
    TRecordValues l;
    for (int i = 0; i < TbEmpenho->FieldCount(); ++i) l.push_back(TbEmpenho->Fields().Fields(i)->Value());
    mensagens.push_back(std::move(l));
  }
  bool ok = false;
  try {
    TVXOperacao op(Banco());
    TFatCliente estat(Banco());
    estat.Codcli = cliente;
    estat.ValorFaturamento = edtGTotalNota->Value();
    estat.MaiorFaturamento();
    estat.MaiorAcumulo();
    estat.UltimoFaturamento();
    auto numero = [&](bool semDialogo) {
      const String n = FuncaoFat::ProximaNotaFiscal(serie, semDialogo, DBFaturamento);
      if (n.empty()) Abort();
      numeros.push_back(n);
      VNota = n;
      return n;
    };
    if (!combinada) {
      if (temDev) {
        notaDev = numero(bFaturaAutomatico);
        etapa = "Gravando Contabilidade...";
        // the return posts its own value once; the charge's values stay with the charge invoice
        Contabiliza(notaDev, Trim(EdtNatDev->Text()), edtGTotalDev->Value(), 0, EdtValorICMSDev->Value(), 0, 0);
        etapa = "Gravando Nota e Itens...";
        GravaItensDev(notaDev);
        GravaNotaFiscalDev(notaDev);
        Funcoes::GeraLog(kTelaMet, "FATURAMENTO DA NF " + notaDev + ", CLIENTE " + cliente + ", NATUREZA " +
                                       Trim(EdtNatDev->Text()),
                         Funcoes::oplInclusao, notaDev);
      }
      if (temCob) {
        notaCob = numero(bFaturaAutomatico);
        etapa = "Gravando Contabilidade...";
        Contabiliza(notaCob, Trim(edtGNatureza->Text()), edtGTotalCob->Value(), EdtTotCusto->Value(),
                    EdtValorICMS->Value(), pis, cofins);
        etapa = "Gravando Nota e Itens...";
        GravaItensCob(notaCob);
        GravaNotaFiscalCob(notaCob);
        Funcoes::GeraLog(kTelaMet, "FATURAMENTO DA NF " + notaCob + ", CLIENTE " + cliente + ", NATUREZA " +
                                       Trim(edtGNatureza->Text()),
                         Funcoes::oplInclusao, notaCob);
      }
    } else {
      notaCob = notaDev = numero(false);
      etapa = "Gravando Contabilidade...";
      Contabiliza(notaCob, Trim(edtGNatureza->Text()), edtGTotalNota->Value(), EdtTotCusto->Value(),
                  EdtValorICMS->Value(), pis, cofins);
      etapa = "Gravando Nota e Itens...";
      GravaItensCob(notaCob);
      GravaItensDev(notaCob);
      GravaNotaFiscalCobDev(notaCob);
    }
    etapa = "Gravando Empenho...";
    if (CbMensagens->Checked() && !notaCob.empty()) {
      FuncaoFat::GravaEmpenhoNota(*TbEmpenho, EdtValProdCob->Value(), notaCob, "", &Banco());
      FuncaoFat::Grava_Empenho(nullptr, *TbEmpenho, cliente, notaCob);
    }
    etapa = "Gravando Duplicatas...";
    if (dupli && !notaCob.empty()) GravaReceber(notaCob);
    if (!notaDev.empty()) {
      TbEmpenho->EmptyDataSet();
      FuncaoFat::AddEnderecoEntrega(nullptr, *TbEmpenho, notaDev, cliente);
      FuncaoFat::GravaEmpenhoNota(*TbEmpenho, EdtValProdCob->Value(), notaDev, "", &Banco());
    }
    Banco().CommitRetaining();
    ok = true;
  } catch (const std::exception& e) {
    for (const String& n : numeros) try {
        FuncaoFat::DeletaNumeroNotaFiscal(n, DBFaturamento);
      } catch (const std::exception&) {
      }
    VNota = vNotaAntes;
    TbEmpenho->EmptyDataSet();
    for (const auto& l : mensagens) TbEmpenho->AppendRecordValues(l);
    PageControl1Change(PageControl1);
    if (!dynamic_cast<const EAbort*>(&e))
      Mensagem(String("Inconsistências na gravação da Nota Fiscal. Operação Abortada. \nConfira os dados e tente "
                      "Novamente.\n") +
               e.what() + "\n" + etapa);
    // the entry stays as typed so the user can correct it and confirm again
    return false;
  }
  LimpaTela();
  Estado(false);
  return ok;
}

void TfmFatMetCobDev::Contabiliza(const String& Nota, const String& Natureza, double Valor, double Custo, double Icms,
                                  double Pis, double Cofins) {
  TContabil contabil;
  contabil.SetDatabase(&Banco());
  if (!Contabil::TbDadosContabeis) return;
  const String cli = Trim(edtGCodCliente->Text());
  const TDateTime d = std::floor(dteGEmissao->Date());
  for (const auto& [tipo, valor] : {std::pair<const char*, double>{"VF", Valor}, {"ES", Custo}, {"IC", Icms},
                                    {"PI", Pis}, {"CO", Cofins}})
    contabil.SetContabilidadeFiscal(Nota, "S", Natureza, cli, "", tipo, valor, d);
  if (!Contabil::TbDadosContabeis->IsEmpty())
    contabil.GravaContabilidadeFiscal(Funcoes::ProximoNaConexao(*DBFaturamento, "CONTACOR", "LANCAMENTO", 6), true);
}

// ---------------------------------------------------------------- rows

namespace {

Parametros CabecalhoMet(TfmFatMetCobDev& t, const String& Nota) {
  return {{"FATURA", Nota},
          {"SERIE", Trim(t.EdtSerie->Text())},
          {"DT_EMISSAO", Dia(t.dteGEmissao->Date())},
          {"DT_SAIDA", Dia(t.dteGSaida->Date())},
          {"CODREP", Trim(t.EdtCodRep->Text())},
          {"VOLUMES", Variant(int64_t(InteiroTexto(Trim(t.edtGVolumes->Text()))))},
          {"TRANSPORT", Trim(t.edtGCodTransportadora->Text())},
          {"REDESP", Trim(t.EdtCodRedesp->Text())},
          {"CIF", IntToStr(t.CbTpFrete->ItemIndex() + 1)},
          {"REDESP_CIF", IntToStr(t.CbTpFreteRed->ItemIndex() + 1)},
          {"PLACA", Trim(t.EdtPlaca->Text())},
          {"VAL_IPI", 0.0},
          {"PESOL", t.EdtPLiq->Value()},
          {"PESOB", t.EdtPBruto->Value()},
          {"IMPRESSO", String("N")},
          {"VAL_FRETE", 0.0},
          {"VAL_SEGURO", 0.0},
          {"ESPECIE", t.edtGEspecie->Text()}};
}

}  // namespace

void TfmFatMetCobDev::GravaNotaFiscalCob(const String& Nota) {
  TbItens->Last();
  const String tipoDoc = Trim(It("TipoDoc")->AsString());
  Parametros p = CabecalhoMet(*this, Nota);
  for (auto& c : Parametros{{"TIPFAT", String(tipoDoc.empty() || tipoDoc == "NF" ? "C" : "R")},
                            {"VALOR", edtGTotalCob->Value()},
                            {"BASE_CALC", edtGBaseCalculo->Value()},
                            {"ALIQUOTA", EdtAliquota->Value()},
                            {"NATUREZA", Trim(edtGNatureza->Text())},
                            {"CODCLI", Trim(edtGCodCliente->Text())},
                            {"PECAS", edtGTotalPecas->Value()},
                            {"VAL_ICMS", EdtValorICMS->Value()},
                            {"VAL_PIS", Centavos(EdtValPIS->Value())},
                            {"VAL_COFINS", Centavos(EdtValCOFINS->Value())},
                            {"MENSAGEM", MmAdicionais->Lines().Text()},
                            {"VAL_PRODUTOS", EdtValProdCob->Value()},
                            {"DESCONTO", EdtValDesc->Value()},
                            {"BAI_EST", String(CbBaixaEstoqueCob->Checked() ? "S" : "N")}})
    p.push_back(std::move(c));
  InsereLinha("NOTA", p);
}

void TfmFatMetCobDev::GravaNotaFiscalDev(const String& Nota) {
  Parametros p = CabecalhoMet(*this, Nota);
  for (auto& c : Parametros{{"TIPFAT", String("C")},
                            {"VALOR", edtGTotalDev->Value()},
                            {"BASE_CALC", edtGBaseCalcDev->Value()},
                            {"ALIQUOTA", EdtAliqDev->Value()},
                            {"NATUREZA", Trim(EdtNatDev->Text())},
                            {"CODCLI", Trim(EdtCliDev->Text())},
                            {"COBCLI", Trim(edtGCodCliente->Text())},
                            {"PECAS", edtGTotalPecasDev->Value()},
                            {"VAL_ICMS", EdtValorICMSDev->Value()},
                            {"VAL_PIS", 0.0},
                            {"VAL_COFINS", 0.0},
                            {"MENSAGEM", mmDadosAdicDevol->Lines().Text()},
                            {"VAL_PRODUTOS", EdtValProdDev->Value()},
                            {"BAI_EST", String(CbBaixaEstoqueDev->Checked() ? "S" : "N")}})
    p.push_back(std::move(c));
  InsereLinha("NOTA", p);
}

void TfmFatMetCobDev::GravaNotaFiscalCobDev(const String& Nota) {
  Parametros p = CabecalhoMet(*this, Nota);
  for (auto& c : Parametros{{"TIPFAT", String("C")},
                            {"VALOR", edtGTotalNota->Value()},
                            {"BASE_CALC", edtGBaseCalculo->Value()},
                            {"ALIQUOTA", EdtAliquota->Value()},
                            {"NATUREZA", Trim(edtGNatureza->Text())},
                            {"CODCLI", Trim(EdtCliDev->Text())},
                            {"COBCLI", Trim(edtGCodCliente->Text())},
                            {"PECAS", EdtPBruto->Value()},
                            {"VAL_ICMS", EdtValorICMS->Value()},
                            {"VAL_PIS", Centavos(EdtValPIS->Value())},
                            {"VAL_COFINS", Centavos(EdtValCOFINS->Value())},
                            {"MENSAGEM", mmDadosAdicDevol->Lines().Text() + MmAdicionais->Lines().Text()},
                            {"VAL_PRODUTOS", EdtValProdCob->Value() + EdtValProdDev->Value()},
                            {"DESCONTO", EdtValDesc->Value()}})
    p.push_back(std::move(c));
  InsereLinha("NOTA", p);
}

void TfmFatMetCobDev::GravaItensCob(const String& Nota) {
  double valPis = 0, valCofins = 0;
  int ordem = 0;
  const TDateTime emissao = std::floor(dteGEmissao->Date());
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const double qtde = It("Qtde")->AsFloat();
    if (qtde <= 0) continue;
    ++ordem;
    const fat::Linhas nat = Abre("SELECT TRIB_IPI, TRIB_PIS, TRIB_COFINS, ALIQ_PIS, ALIQ_COFINS, PIS_COFINS FROM " +
                                     TC("NATUREZA") + " WHERE NATUREZA = :N",
                                 {{"N", It("Natureza")->AsString()}}, 1);
    auto n = [&](size_t i) { return nat.empty() ? String() : Trim(Texto(nat[0][i])); };
    const String tribIpi = n(0).empty() ? It("Trib_IPI")->AsString() : n(0);
    const String tribPis = n(1).empty() ? It("Trib_PIS")->AsString() : n(1);
    const String tribCofins = n(2).empty() ? It("Trib_Cofins")->AsString() : n(2);
    const bool pico = n(5) == "S";
    const double aliqPis = pico ? Numero(nat[0][3]) : 0, aliqCofins = pico ? Numero(nat[0][4]) : 0;
    const double basePis = pico ? It("Base_PIS")->AsFloat() : 0, baseCofins = pico ? It("Base_COFINS")->AsFloat() : 0;
    if (basePis > 0) valPis += Decimais(basePis / 100 * aliqPis, 2);
    if (baseCofins > 0) valCofins += Decimais(baseCofins / 100 * aliqCofins, 2);
    auto padrao = [&](const char* campo, const char* valor) {
      const String v = Trim(It(campo)->AsString());
      return v.empty() ? String(valor) : v;
    };
    const String tipoDoc = padrao("TipoDoc", "NF");
    InsereLinha("NOTAITEN", {{"CODIGO", It("Codigo")->AsString()},
                        {"ORDEM", Variant(int64_t(ordem))},
                        {"DATA_MVTO", Dia(emissao)},
                        {"QTDE", Decimais(qtde, 4)},
                        {"COR", padrao("Cor", "0")},
                        {"VALOR", Meio(It("Preco")->AsFloat() * qtde, 2)},
                        {"PRECO", Meio(It("Preco")->AsFloat(), 6)},
                        {"CUSTO", Decimais(It("Custo")->AsFloat(), 4)},
                        {"FATURA", Nota},
                        {"PEDIDO", It("Pedido")->AsString()},
                        {"TAMANHO", padrao("Tam", "0")},
                        {"LOTE", It("Lote")->AsString()},
                        {"DEPOSITO", String("0000")},
                        {"CLA_FIS", It("ClaFis")->AsString()},
                        {"CLA_TRIB", It("ClaTrib")->AsString()},
                        {"BASE_ICMS", It("Base_ICMS")->AsFloat()},
                        {"PERC_ICMS", It("Perc_ICMS")->AsFloat()},
                        {"TRIB_IPI", tribIpi},
                        {"BASE_IPI", 0.0},
                        {"PERC_IPI", 0.0},
                        {"CODSPED", It("CodSped")->AsString()},
                        {"TRIB_PIS", tribPis},
                        {"TRIB_COFINS", tribCofins},
                        {"PERC_PIS", aliqPis},
                        {"PERC_COFINS", aliqCofins},
                        {"BASE_PIS", basePis},
                        {"BASE_COFINS", baseCofins},
                        {"UNIDADE", Copy(It("Unidade")->AsString(), 1, 2)},
                        {"DESCRICAO", It("Descricao")->AsString()},
                        {"EMPENHO", String("N")},
                        {"TIPO_IT", padrao("TipoItem", "P")},
                        {"NOTA_CLIENTE", It("Nota")->AsString()},
                        {"ORD_PED", Variant(int64_t(It("Ord_Ped")->AsInteger()))},
                        {"NATUREZA", It("Natureza")->AsString()},
                        {"ORIGEM", It("Origem")->AsString()},
                        {"DESCONTO", It("Desconto")->AsFloat()}});
    if (tipoDoc == "NF")
      Executa("UPDATE " + TC("NFITIN") + " SET PESO_FATUR = COALESCE(PESO_FATUR, 0) + :Q WHERE NOTA = :N AND "
              "CODCLI = :C AND CODIGO = :P",
              {{"Q", qtde},
               {"N", It("Nota")->AsString()},
               {"C", Trim(edtGCodCliente->Text())},
               {"P", It("Codigo")->AsString()}});
    else if (tipoDoc == "OP")
      Executa("UPDATE " + TC("FACCAO") + " SET NOTA_REM = :F WHERE NUMERO = :N AND OP = :S AND PARTE = :P AND "
              "MOV = :M",
              {{"F", Nota},
               {"N", It("Lote")->AsString()},
               {"S", It("Setor")->AsString()},
               {"P", It("Parte")->AsString()},
               {"M", Variant(int64_t(It("Mov")->AsInteger()))}});
  }
  EdtValPIS->SetValue(valPis);
  EdtValCOFINS->SetValue(valCofins);
}

void TfmFatMetCobDev::GravaItensDev(const String& Nota) {
  int codigoTexto = 79000, posicao = 0;
  // in a combined invoice the return lines follow the charge lines
  int ordem = int(NumeroTexto(Primeiro("SELECT COUNT(*) FROM " + TC("NOTAITEN") + " WHERE FATURA = :F",
                                       {{"F", Nota}})));
  const TDateTime emissao = std::floor(dteGEmissao->Date());
  for (TbDevol->First(); !TbDevol->Eof(); TbDevol->Next()) {
    ++posicao;
    ++ordem;
    const fat::Linhas nat = Abre("SELECT TRIB_PIS, TRIB_IPI, TRIB_COFINS FROM " + TC("NATUREZA") +
                                     " WHERE NATUREZA = :N",
                                 {{"N", Dv("Natureza")->AsString()}}, 1);
    auto n = [&](size_t i, const char* campo) {
      const String v = nat.empty() ? String() : Trim(Texto(nat[0][i]));
      return v.empty() ? Dv(campo)->AsString() : v;
    };
    const String tpItem = Trim(Dv("TpItem")->AsString()).empty() ? String("P") : Dv("TpItem")->AsString();
    const double qtde = Decimais(Dv("Qtde")->AsFloat(), 4);
    InsereLinha("NOTAITEN", {{"CODIGO", Dv("Codigo")->AsString()},
                        {"ORDEM", Variant(int64_t(ordem))},
                        {"DATA_MVTO", Dia(emissao)},
                        {"QTDE", qtde},
                        {"COR", String("0")},
                        {"VALOR", Meio(Dv("Valor")->AsFloat(), 2)},
                        {"PRECO", Meio(Dv("Preco")->AsFloat(), 6)},
                        {"CUSTO", Decimais(Dv("Custo")->AsFloat(), 4)},
                        {"FATURA", Nota},
                        {"PEDIDO", Dv("Pedido")->AsString()},
                        {"LOTE", Dv("Lote")->AsString()},
                        {"DEPOSITO", String("0000")},
                        {"CLA_FIS", Dv("ClaFis")->AsString()},
                        {"CLA_TRIB", Dv("ClaTrib")->AsString()},
                        {"BASE_ICMS", Dv("Base_ICMS")->AsFloat()},
                        {"PERC_ICMS", Dv("Perc_ICMS")->AsFloat()},
                        {"TRIB_IPI", n(1, "Trib_IPI")},
                        {"BASE_IPI", 0.0},
                        {"PERC_IPI", 0.0},
                        {"CODSPED", Dv("CodSped")->AsString()},
                        {"TRIB_PIS", n(0, "Trib_PIS")},
                        {"TRIB_COFINS", n(2, "Trib_Cofins")},
                        {"UNIDADE", Copy(Dv("Unidade")->AsString(), 1, 2)},
                        {"DESCRICAO", Dv("Descricao")->AsString()},
                        {"NOTA_CLIENTE", Dv("Nota")->AsString()},
                        {"EMPENHO", String("N")},
                        {"TIPO_IT", tpItem},
                        {"TAMANHO", String("0")},
                        {"ORD_PED", Variant(int64_t(InteiroTexto(Dv("Ord_NF")->AsString())))},
                        {"NATUREZA", Dv("Natureza")->AsString()},
                        {"ORIGEM", Dv("Origem")->AsString()}});
    Parametros p = {{"Q", qtde},
                    {"N", Dv("Nota")->AsString()},
                    {"C", Dv("CodCli")->AsString()},
                    {"P", Dv("Codigo")->AsString()}};
    String sql = "UPDATE " + TC("NFITIN") + " SET PESO_DEVOL = COALESCE(PESO_DEVOL, 0) + :Q WHERE NOTA = :N AND "
                 "CODCLI = :C AND CODIGO = :P";
    if (!Trim(Dv("Lote")->AsString()).empty()) {
      sql += " AND LOTE = :L";
      p.push_back({"L", Dv("Lote")->AsString()});
    }
    if (!Trim(Dv("Ordem")->AsString()).empty()) {
      sql += " AND ORDEM = :O";
      p.push_back({"O", Variant(int64_t(InteiroTexto(Dv("Ordem")->AsString())))});
    }
    Executa(sql, p);
    if (sParamFAT50 != "S") continue;
    const fat::Linhas cab = Abre("SELECT T.DATA_LAN, E.NOME FROM " + TC("NFTIN") + " T LEFT JOIN " + TC("ENTIDADE") +
                                     " E ON E.CODCLI = T.EMISSOR WHERE T.NOTA = :N AND T.CLIENTE = :C",
                                 {{"N", Dv("Nota")->AsString()}, {"C", Dv("CodCli")->AsString()}}, 1);
    String data, nome;
    if (!cab.empty()) {
      if (!cab[0][0].IsNull()) data = DataTexto(cab[0][0].AsDateTime());
      nome = Texto(cab[0][1]);
    }
    ++ordem;
    InsereLinha("NOTAITEN", {{"CODIGO", IntToStr(codigoTexto)},
                        {"ORDEM", Variant(int64_t(ordem))},
                        {"QTDE", 0.0},
                        {"COR", String("O")},
                        {"VALOR", 0.0},
                        {"PRECO", 0.0},
                        {"FATURA", Nota},
                        {"CLA_FIS", String()},
                        {"CLA_TRIB", String()},
                        {"UNIDADE", String()},
                        {"DESCRICAO", Copy("Devol. Ref. NF. " + Dv("Nota")->AsString() + " Série " +
                                               Dv("Serie")->AsString() + " De " + data + " - " + nome,
                                           1, 100)},
                        {"PERC_IPI", 0.0},
                        {"NOTA_CLIENTE", Dv("Nota")->AsString()},
                        {"EMPENHO", String("O")},
                        {"ORD_PED", Variant(int64_t(posicao))},
                        {"TAMANHO", String()}});
    codigoTexto += 2;
  }
}

void TfmFatMetCobDev::GravaReceber(const String& Nota) {
  const int n = stgGDuplicatas->RowCount() - 1;
  if (n <= 0 || Trim(stgGDuplicatas->Cells(0, 1)).empty()) return;
  const String cliente = Trim(edtGCodCliente->Text());
  const String banco = Coluna("ENTIDADE", "CODCLI", cliente, "BANCO");
  TRecDuplicata t(tpDuplicata);
  t.SetDatabase(Banco());
  TRecComissoes com(ctDuplicata);
  com.SetDatabase(Banco());
  for (int i = 1; i <= n; ++i) {
    const String numero = Nota + "/" + IntToStr(i);
    const double valor = NumeroTexto(stgGDuplicatas->Cells(1, i));
    TDateTime venc = 0;
    TryStrToDate(Trim(stgGDuplicatas->Cells(0, i)), venc);
    t.Numero = numero;
    t.Fatura = Nota;
    t.CodCli = cliente;
    t.Valor = valor;
    t.ValorOriginal = valor;
    t.ValorFatura = edtGTotalCob->Value();
    t.ValorPago = 0;
    t.Juros = 0;
    t.Devolucao = 0;
    t.Desconto = 0;
    t.ValorIPI = 0;
    t.Despesas = 0;
    t.ValorSubst = 0;
    t.Frete = 0;
    t.DataVencimento = t.DataPrevisao = t.DataOriginal = venc;
    t.DataEmissao = std::floor(dteGEmissao->Date());
    t.QtdePecas = edtGTotalPecas->Value();
    t.Historico = Trim(EdtHist->Text());
    t.Classe = Trim(EdtClasse->Text());
    t.Banco = banco;
    t.Situacao = Trim(EdtSitDup->Text());
    t.CodRep = Trim(EdtCodRep->Text());
    t.Comissao1 = EdtComFat->Value();
    t.Comissao2 = EdtComRec->Value();
    t.Pedido.clear();
    t.Observacao.clear();
    t.NrBanco.clear();
    t.Taxa = EdtTaxa->Value();
    t.NumeroCaixas = InteiroTexto(Trim(edtGVolumes->Text()));
    t.TipoFat = "H";
    t.PesoLiquido = EdtPLiq->Value();
    t.PesoBruto = EdtPBruto->Value();
    t.Aliquota = EdtAliquota->Value();
    t.Transporte = Trim(edtGCodTransportadora->Text());
    t.IncluiDuplicata();
    com.SetCodigo(numero);
    com.Comissoes().Append();
    com.Comissoes().FieldByName("CODREP")->SetAsString(Trim(EdtCodRep->Text()));
    com.Comissoes().FieldByName("COM1")->SetAsFloat(EdtComFat->Value());
    com.Comissoes().FieldByName("COM2")->SetAsFloat(EdtComRec->Value());
    com.Comissoes().Post();
    com.GravarDados();
    com.Comissoes().EmptyDataSet();
    Contabil::SetRateioClasse(numero, Trim(EdtClasse->Text()), "CR", valor, Nota + "/" + IntToStr(i - 1), false, 0,
                              true);
  }
}
