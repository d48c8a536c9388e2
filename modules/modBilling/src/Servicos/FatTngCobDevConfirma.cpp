// The dye-house invoicing screen's natures, taxes, totals and instalments, the start of invoicing and
// "&Confirmar": both invoices with their lines, references, marks, accounting, receivables and
// commissions are written as one operation; a failure leaves nothing and gives back every number taken.
#include <algorithm>
#include <cmath>
#include <set>

#include "Contabil.h"
#include "FatComum.h"
#include "FuncaoFat.h"
#include "FuncaoFat/Empenho.h"
#include "FuncaoFat/Numeracao.h"
#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Documentos.h"
#include "Funcoes/Fiscal.h"
#include "Funcoes/Log.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Servicos/FatTngCobDev.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "Funcoes/Login.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

const char* const kTelaTng = "FATURA COBRANCA E DEVOLUCAO";

String TN(const String& raiz) { return Funcoes::DBLocal(raiz); }

double ArredondaConf(double v, int n) {
  return NumeroTexto(FormatFloatC(n == 2 ? "0.00" : n == 4 ? "0.0000" : "0.000000", v));
}


Variant DataConf(TDateTime d) { return Variant::FromDate(std::floor(d)); }

TDateTime LeDataConf(const String& s) {
  TDateTime d = 0;
  return TryStrToDate(Trim(s), d) ? d : 0;
}


std::vector<TRecordValues> CopiaTng(TDataSet& d) {
  std::vector<TRecordValues> linhas;
  for (d.First(); !d.Eof(); d.Next()) {
    TRecordValues l;
    for (int i = 0; i < d.FieldCount(); ++i) l.push_back(d.Fields().Fields(i)->Value());
    linhas.push_back(std::move(l));
  }
  return linhas;
}

void RestauraTng(TClientDataSet& d, const std::vector<TRecordValues>& linhas) {
  d.EmptyDataSet();
  for (const auto& l : linhas) d.AppendRecordValues(l);
}

}  // namespace

// ---------------------------------------------------------------- natures and taxes

void TfmFatTngCobDev::edtGNaturezaEnter(TObject*) { bNatCobFocus = true; }
void TfmFatTngCobDev::EdtNatDevEnter(TObject*) { bNatDevFocus = true; }

void TfmFatTngCobDev::edtGNaturezaChange(TObject*) {
  const String nat = Trim(edtGNatureza->Text());
  const Linhas r = Abre("SELECT DESCRICAO, ALIQUOTA, CLAFIS, CLATRIB, SUBST_TRIB, TIPO FROM " + TN("NATUREZA") +
                            " WHERE NATUREZA = :N",
                        {{"N", nat}}, 1);
  EdtDescNat->SetText(r.empty() ? String() : Texto(r[0][0]));
  EdtAliquota->SetValue(r.empty() ? 0 : Numero(r[0][1]));
  if (TbAFaturar->IsEmpty()) return;
  const String clafis = r.empty() ? String() : Trim(Texto(r[0][2]));
  const String clatrib = r.empty() ? String() : Trim(Texto(r[0][3]));
  const bool st = !r.empty() && Trim(Texto(r[0][4])) == "S";
  const String uf = Trim(TbConsulta->FieldByName("UF")->AsString());
  TbAFaturar->DisableControls();
  for (TbAFaturar->First(); !TbAFaturar->Eof(); TbAFaturar->Next()) {
    TbAFaturar->Edit();
    Cob("Natureza")->SetAsString(nat);
    if (sParamTIN110.empty() || Cob("Cor")->AsString() != sParamTIN110) {
      Cob("Perc_ICMS")->SetAsFloat(EdtAliquota->Value());
      if (!clafis.empty()) Cob("ClaFis")->SetAsString(clafis);
      if (!clatrib.empty()) Cob("ClaTrib")->SetAsString(clatrib);
    } else if (!st) {
      Cob("Perc_ICMS")->SetAsFloat(Numero(Coluna("TABUF", "SIGLA_EST", uf, "ALIQUOTA")));
    } else {
      // the applied material under substitution: the rule of the NCM and the customer's state
      const Linhas regra = Abre(
          "SELECT R.NATUREZA, N.ALIQUOTA, R.TABTRIB, N.CLATRIB FROM " + TN("REDUCAO") + " R INNER JOIN " +
              TN("NATUREZA") + " N ON N.NATUREZA = R.NATUREZA INNER JOIN " + TN("ENTIDADE") +
              " C ON C.CODCLI = :C WHERE R.TABFIS = :F AND R.ESTADO = :E AND R.TP_OPER = :T AND "
              "R.TRIBUTACAO = C.SIMPLES AND R.TIPO = C.TIPO",
          {{"C", Trim(edtGCodCliente->Text())}, {"F", Cob("ClaFis")->AsString()}, {"E", uf},
           {"T", Trim(Texto(r[0][5]))}},
          1);
      if (regra.empty()) {
        Cob("Perc_ICMS")->SetAsFloat(Numero(Coluna("TABUF", "SIGLA_EST", uf, "ALIQUOTA")));
      } else {
        Cob("Natureza")->SetAsString(Texto(regra[0][0]));
        Cob("Perc_ICMS")->SetAsFloat(Numero(regra[0][1]));
        const String cst = Trim(Texto(regra[0][2]));
        Cob("ClaTrib")->SetAsString(cst.empty() ? Texto(regra[0][3]) : cst);
      }
    }
    Cob("Base_ICMS")->SetAsFloat(Cob("Perc_ICMS")->AsFloat() > 0 ? Cob("Valor")->AsFloat() : 0);
    TbAFaturar->Post();
  }
  TbAFaturar->EnableControls();
  TbAFaturar->First();
}

void TfmFatTngCobDev::edtGNaturezaExit(TObject*) {
  MmDadosAd->Lines().Clear();
  const String nat = Trim(edtGNatureza->Text());
  const Linhas r =
      Abre("SELECT MENSAGEM, ALIQUOTA FROM " + TN("NATUREZA") + " WHERE NATUREZA = :N", {{"N", nat}}, 1);
  if (r.empty()) {
    bNatCobFocus = false;
    if (auto* p = dynamic_cast<TPesquisa*>(FindComponent("PqNatCob"))) p->AbrePesquisa();
    return;
  }
  const String cliente = Trim(edtGCodCliente->Text());
  if (!Funcoes::ValidaNatureza(cliente, nat) &&
      Mensagem("Estado(UF) da Natureza Incorreto. Deseja Continuar?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) !=
          IDYES) {
    if (edtGNatureza->CanFocus()) SetActiveControl(edtGNatureza);
    return;
  }
  MmDadosAd->Lines().Add("NUMERO DA FAL: " + VFals);
  MmDadosAd->Lines().Add("NUMERO DO LOTE: " + VLotes);
  MmDadosAd->Lines().Add(Copy(Texto(r[0][0]), 1, 4000));
  MmDadosAd->Lines().Add(Copy(Coluna("ENTIDADE", "CODCLI", cliente, "OBS_NOTA"), 1, 4000));
  const String uf = Trim(Primeiro("SELECT CI.COD_EST FROM " + TN("ENTIDADE") + " C LEFT JOIN " + TN("CADCEP") +
                                      " CE ON CE.CEP = C.CEP LEFT JOIN " + TN("CIDADE") +
                                      " CI ON CI.COD_CID = CE.COD_CID WHERE C.CODCLI = :C",
                                  {{"C", Trim(EdtCodConsCli->Text())}}));
  const Linhas est = Abre("SELECT ALIQUOTA FROM " + TN("TABUF") + " WHERE SIGLA_EST = :U", {{"U", uf}}, 1);
  if (est.empty()) {
    Mensagem("Alíquota de ICMS do estado " + uf + " não cadastrada. Impossível continuar.");
    BitBtn2Click(BitBtn2);
    return;
  }
  if (!EscolheuAliquota && Numero(est[0][0]) != Numero(r[0][1])) {
    const bool doEstado = Mensagem("Alíquotas da natureza é diferente do estado do cliente,\n Continuar com alíquota "
                                   "do estado?",
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL) == IDYES;
    EdtAliquota->SetValue(doEstado ? Numero(est[0][0]) : Numero(r[0][1]));
    EscolheuAliquota = true;
  }
}

void TfmFatTngCobDev::EdtNatDevChange(TObject*) {
  EdtDescNatDev->SetText(Coluna("NATUREZA", "NATUREZA", Trim(EdtNatDev->Text()), "DESCRICAO"));
}

void TfmFatTngCobDev::EdtNatDevExit(TObject*) {
  const String nat = Trim(EdtNatDev->Text());
  const Linhas r = Abre("SELECT MENSAGEM FROM " + TN("NATUREZA") + " WHERE NATUREZA = :N", {{"N", nat}}, 1);
  if (r.empty()) {
    bNatDevFocus = false;
    if (auto* p = dynamic_cast<TPesquisa*>(FindComponent("PqNatDev"))) p->AbrePesquisa();
  } else {
    const String cliDev = Trim(EdtCliDev->Text());
    if (!Funcoes::ValidaNatureza(cliDev, nat) &&
        Mensagem("Estado (UF) da Natureza Incorreto. Deseja Continuar?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) !=
            IDYES) {
      if (EdtNatDev->CanFocus()) SetActiveControl(EdtNatDev);
      return;
    }
    MmDadosAdDev->Lines().Clear();
    MmDadosAdDev->Lines().Add(" NUMERO DA FAL: " + VFals);
    MmDadosAdDev->Lines().Add(" NUMERO DO LOTE: " + VLotes);
    MmDadosAdDev->Lines().Add(Texto(r[0][0]));
    MmDadosAdDev->Lines().Add(Coluna("ENTIDADE", "CODCLI", cliDev, "OBS_NOTA"));
  }
  const String natDev = Trim(EdtNatDev->Text());
  if (natDev.empty()) return;
  TbDevol->DisableControls();
  for (TbDevol->First(); !TbDevol->Eof(); TbDevol->Next()) {
    TbDevol->Edit();
    Dev("Natureza")->SetAsString(natDev);
    TbDevol->Post();
  }
  TbDevol->EnableControls();
  TbDevol->First();
}

void TfmFatTngCobDev::AtualizaTributacaoCFOP(const String& Natureza) {
  const Linhas r = Abre("SELECT CODSPED, CLAFIS, CLATRIB, PIS_COFINS, COMP_BASE_PICO FROM " + TN("NATUREZA") +
                            " WHERE NATUREZA = :N",
                        {{"N", Natureza}}, 1);
  auto n = [&](size_t i) { return r.empty() ? String() : Trim(Texto(r[0][i])); };
  TbAFaturar->Edit();
  if (sParamTIN110.empty() || Cob("Cor")->AsString() != sParamTIN110) {
    if (Trim(Cob("CodSped")->AsString()).empty()) Cob("CodSped")->SetAsString(Copy(n(0), 1, 2));
    if (!n(1).empty()) Cob("ClaFis")->SetAsString(n(1));
    if (!n(2).empty()) Cob("ClaTrib")->SetAsString(n(2));
  }
  const double perc = Cob("Perc_ICMS")->AsFloat();
  const double base = Cob("Valor")->AsFloat() + Cob("Acrescimo")->AsFloat() - Cob("Desconto")->AsFloat();
  if (perc <= 0) {
    Cob("Base_ICMS")->SetAsFloat(0);
    Cob("Val_ICMS")->SetAsFloat(0);
  } else {
    Cob("Base_ICMS")->SetAsFloat(ArredondaConf(base, 2));
    Cob("Val_ICMS")->SetAsFloat(ArredondaConf(Cob("Base_ICMS")->AsFloat() / 100 * perc, 2));
  }
  double pico = 0;
  if (n(3) == "S") {
    pico = ArredondaConf(base, 2);
    if (n(4).size() >= 3 && n(4)[2] == 'S') pico -= ArredondaConf(Cob("Base_ICMS")->AsFloat() / 100 * perc, 2);
  }
  Cob("Base_PisCofins")->SetAsFloat(pico);
  TbAFaturar->Post();
}

void TfmFatTngCobDev::GeraTotalGeral() {
  double v = 0, w = 0, wl = 0, rolos = 0;
  for (TbAFaturar->First(); !TbAFaturar->Eof(); TbAFaturar->Next()) {
    v += Cob("Valor")->AsFloat();
    if (Cob("Tipo")->AsString() == "C") {
      w += Cob("Peso")->AsFloat();
      wl += Cob("Peso_Liq")->AsFloat();
      rolos += Cob("Rolo")->AsFloat();
    }
  }
  double wd = 0, rd = 0, td = 0;
  for (TbDevol->First(); !TbDevol->Eof(); TbDevol->Next()) {
    wd += Dev("Peso")->AsFloat();
    rd += Dev("Rolo")->AsFloat();
    td += ArredondaConf(Decimais(Dev("Peso")->AsFloat(), 4) * Decimais(Dev("Preco")->AsFloat(), 4), 2);
  }
  v = Decimais(v, 4);
  if (w == 0) w = wd;
  if (rolos == 0) rolos = rd;
  EdtValorProd->SetValue(v);
  double liquido = 0;
  const double n = FuncaoFat::DescontoAcrescimo(*TbEmpenho, v, liquido);
  EdtDespesas->SetValue(n >= 0 ? n : 0);
  EdtValDesc->SetValue(n < 0 ? -n : 0);
  const double total = v + n;
  double pe = 0, pd = 0;
  if (total > 0 && v != 0) {
    pe = Decimais(EdtDespesas->Value() / (v / 100), 4);
    pd = Decimais(EdtValDesc->Value() / (v / 100), 4);
  }
  // expenses and discounts spread over the lines, the rounding difference on the last one
  double somaA = 0, somaD = 0;
  for (TbAFaturar->First(); !TbAFaturar->Eof(); TbAFaturar->Next()) {
    TbAFaturar->Edit();
    Cob("Acrescimo")->SetAsFloat(Centavos(Cob("Valor")->AsFloat() / 100 * pe));
    Cob("Desconto")->SetAsFloat(Centavos(Cob("Valor")->AsFloat() / 100 * pd));
    TbAFaturar->Post();
    somaA += Cob("Acrescimo")->AsFloat();
    somaD += Cob("Desconto")->AsFloat();
  }
  if (!TbAFaturar->IsEmpty()) {
    TbAFaturar->Last();
    TbAFaturar->Edit();
    if (Centavos(somaD) != Centavos(EdtValDesc->Value()))
      Cob("Desconto")->SetAsFloat(Centavos(Cob("Desconto")->AsFloat() - (somaD - EdtValDesc->Value())));
    if (Centavos(somaA) != Centavos(EdtDespesas->Value()))
      Cob("Acrescimo")->SetAsFloat(Centavos(Cob("Acrescimo")->AsFloat() - (somaA - EdtDespesas->Value())));
    TbAFaturar->Post();
  }
  const double pis = Tabela->tbEmpresa->FieldByName("EMP_PIS")->AsFloat();
  const double cofins = Tabela->tbEmpresa->FieldByName("EMP_COFINS")->AsFloat();
  double baseIcms = 0, valIcms = 0, basePico = 0, valPis = 0, valCofins = 0;
  for (TbAFaturar->First(); !TbAFaturar->Eof(); TbAFaturar->Next()) {
    AtualizaTributacaoCFOP(Cob("Natureza")->AsString());
    baseIcms += Cob("Base_ICMS")->AsFloat();
    valIcms += Cob("Val_ICMS")->AsFloat();
    const double b = Cob("Base_PisCofins")->AsFloat();
    basePico += b;
    valPis += ArredondaConf(b / 100 * pis, 2);
    valCofins += ArredondaConf(b / 100 * cofins, 2);
  }
  TbAFaturar->First();
  edtGBaseCalculo->SetValue(baseIcms);
  EdtValICMS->SetValue(valIcms);
  edtGTotalNota->SetValue(total);
  edtGVolumes->SetText(IntToStr(int(std::llround(rolos))));
  edtGTotalDev->SetValue(td);
  EdtPesoCobLq->SetValue(w);
  EdtPesoCobBr->SetValue(w);
  EdtPesoDevLq->SetValue(wl > 0 ? wl : wd);
  EdtPesoDevBr->SetValue(wd);
  EdtBasePISCOFINS->SetValue(basePico > 0 ? basePico : 0);
  EdtValPIS->SetValue(basePico > 0 ? valPis : 0);
  EdtValCOFINS->SetValue(basePico > 0 ? valCofins : 0);
}

void TfmFatTngCobDev::Atualiza_Condicao() {
  const String cond = Coluna("ENTIDADE", "CODCLI", Trim(edtGCodCliente->Text()), "CONDICAO");
  for (int g = 0; g < 9; ++g) vencimentos_[g]->SetText(Trim(Copy(cond, 1 + g * 3, 3)));
  if (Trim(edtGVencimento0->Text()).empty()) edtGVencimento0->SetText("0");
}

void TfmFatTngCobDev::GeraDuplicatas() {
  stgGDuplicatas->SetRowCount(2);
  for (int c = 0; c < 3; ++c) stgGDuplicatas->SetCells(c, 1, "");
  stgGDuplicatas->SetCells(0, 0, "Vencimento");
  stgGDuplicatas->SetCells(1, 0, "Valor");
  stgGDuplicatas->SetCells(2, 0, "Duplicata");
  if (UpperCase(Trim(Coluna("NATUREZA", "NATUREZA", Trim(edtGNatureza->Text()), "DUPLI"))) != "S") return;
  std::vector<int> dias;
  for (int i = 0; i < 11; ++i) {
    String t = Trim(vencimentos_[i]->Text());
    if (i > 0 && t.empty()) continue;
    t = "000" + t;
    t = Copy(t, t.size() - 2, 3);
    vencimentos_[i]->SetText(t);
    dias.push_back(InteiroTexto(t));
  }
  const int n = int(dias.size());
  const double total = edtGTotalNota->Value();
  const String parcela = FormatFloat(",0.00", total / n);
  const double r = NumeroTexto(parcela);
  stgGDuplicatas->SetRowCount(n + 1);
  for (int i = 0; i < n; ++i) {
    stgGDuplicatas->SetCells(0, i + 1, DateToStr(std::floor(dteGEmissao->Date()) + dias[i]));
    stgGDuplicatas->SetCells(1, i + 1, i == n - 1 ? FormatFloat(",0.00", total - (n - 1) * r) : parcela);
    stgGDuplicatas->SetCells(2, i + 1, "");
  }
}

void TfmFatTngCobDev::Aplicarparatodos2Click(TObject*) {
  if (TbAFaturar->IsEmpty()) return;
  const String cor = Cob("Cor")->AsString(), nat = Cob("Natureza")->AsString();
  TbAFaturar->DisableControls();
  for (TbAFaturar->First(); !TbAFaturar->Eof(); TbAFaturar->Next()) {
    if (Cob("Cor")->AsString() != cor || Cob("Natureza")->AsString() == nat) continue;
    TbAFaturar->Edit();
    Cob("Natureza")->SetAsString(nat);
    TbAFaturar->Post();
    AtualizaTributacaoCFOP(nat);
  }
  TbAFaturar->EnableControls();
}

// ---------------------------------------------------------------- texts and line commands

void TfmFatTngCobDev::SpeedButton1Click(TObject*) {
  std::vector<String> notas;
  for (TbAFaturar->First(); !TbAFaturar->Eof(); TbAFaturar->Next()) {
    const String n = Trim(Cob("Nota")->AsString());
    if (!n.empty() && std::find(notas.begin(), notas.end(), n) == notas.end()) notas.push_back(n);
  }
  String linha = "Referente as suas NFs: ";
  for (size_t i = 0; i < notas.size(); ++i) linha += (i ? ", " : "") + notas[i];
  MmDadosAd->Lines().Add(linha);
}

void TfmFatTngCobDev::SpeedButton2Click(TObject*) {
  const String cli = Trim(edtGCodCliente->Text());
  if (Trim(EdtCliDev->Text()) == cli) return;
  const Linhas r = Abre("SELECT C.NOME, C.CNPJ, C.INSCRICAO, C.ENDERECO, C.BAIRRO, C.CEP, CI.NOME_CID, CI.COD_EST FROM " +
                            TN("ENTIDADE") + " C LEFT JOIN " + TN("CADCEP") + " CE ON CE.CEP = C.CEP LEFT JOIN " +
                            TN("CIDADE") + " CI ON CI.COD_CID = CE.COD_CID WHERE C.CODCLI = :C",
                        {{"C", cli}}, 1);
  if (r.empty()) return;
  auto s = [&](size_t i) { return Texto(r[0][i]); };
  MmDadosAdDev->Lines().Add("Por Conta e Ordem de: " + s(0));
  MmDadosAdDev->Lines().Add(s(1) + " IE:" + s(2));
  MmDadosAdDev->Lines().Add(s(3) + " - " + s(4));
  MmDadosAdDev->Lines().Add(s(5) + " - " + s(6) + " - " + s(7));
}

void TfmFatTngCobDev::ExcluirTodos1Click(TObject*) {
  if (Mensagem("Deseja excluir todos os itens de cobrança?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO)
    return;
  TbAFaturar->EmptyDataSet();
}

void TfmFatTngCobDev::AdicionarObs1Click(TObject*) {
  for (TbAFaturar->First(); !TbAFaturar->Eof(); TbAFaturar->Next()) {
    TbAFaturar->Edit();
    Cob("Descricao")->SetAsString(Copy(Cob("Descricao")->AsString() + " - " + Cob("Observacao")->AsString(), 1, 100));
    TbAFaturar->Post();
  }
}

// ---------------------------------------------------------------- start of invoicing

bool TfmFatTngCobDev::IniciaFaturamento() {
  Ocupado espera(this);
  VFals.clear();
  VLotes.clear();
  oSLFals->Clear();
  double c1Ant = 0, c2Ant = 0;
  bool algum = false;
  TbConsulta->DisableControls();
  String primeiro;
  for (TbConsulta->First(); !TbConsulta->Eof(); TbConsulta->Next()) {
    if (TbConsulta->FieldByName("SEL")->AsString() != "S") continue;
    algum = true;
    const String fal = Trim(TbConsulta->FieldByName("NUMERO")->AsString());
    bool visto = false;
    for (int i = 0; i < oSLFals->Count(); ++i) visto = visto || oSLFals->Strings(i) == fal;
    if (visto) continue;
    double c1 = 0, c2 = 0;
    ComissoesRegiao(TbConsulta->FieldByName("TABPRECO")->AsString(), c1, c2);
    if (VFals.empty()) {
      VFals = fal;
      VLotes = TbConsulta->FieldByName("LOTE")->AsString();
      primeiro = fal;
    } else {
      if (c1 != c1Ant || c2 != c2Ant) {
        TbConsulta->EnableControls();
        Mensagem("Impossível faturar FALs com Tabelas de preços diferentes.");
        return false;
      }
      VFals += "," + fal;
      VLotes += "," + TbConsulta->FieldByName("LOTE")->AsString();
    }
    oSLFals->Add(fal);
    sTabPreco = TbConsulta->FieldByName("TABPRECO")->AsString();
    c1Ant = c1;
    c2Ant = c2;
  }
  TbConsulta->EnableControls();
  if (!algum) {
    Mensagem("Selecione as FALs para faturar.");
    return false;
  }
  TbConsulta->Locate("NUMERO", Variant(primeiro));
  try {
    BitBtn4Click(BitBtn4);
  } catch (const EAbort&) {
    return false;
  }
  TabSheet2->SetTabVisible(true);
  TabSheet1->SetTabVisible(false);
  PageControl2->SetActivePage(TabSheet2);
  GeraTotalGeral();
  return true;
}

void TfmFatTngCobDev::BitBtn8Click(TObject*) {
  if (!IniciaFaturamento()) return;
  Funcoes::ObsCliente(Trim(edtGCodCliente->Text()));
  EdtCliDev->SetText(edtGCodCliente->Text());
}

// ---------------------------------------------------------------- confirmation

void TfmFatTngCobDev::BitBtn1Click(TObject*) {
  if (Confirma()) {
    LimpaTela();
    Estado(false);
    BitBtn7Click(BitBtn7);
  }
}

bool TfmFatTngCobDev::Confirma() {
  for (TClientDataSet* d : {TbAFaturar, TbDevol})
    if (d->State() == dsEdit || d->State() == dsInsert) d->Post();
  auto foca = [&](TWinControl* c) {
    if (c && c->CanFocus()) SetActiveControl(c);
    return false;
  };
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return false;
  if (Trim(EdtSerie->Text()).empty()) {
    Mensagem("Preencha o campo Série da Nota Fiscal.");
    return foca(EdtSerie);
  }
  const bool reproc = CbReproc->Checked();
  if (reproc && Mensagem("Atenção, você está emitindo a NF com a opção de Reprocesso. Esta opção não gera cobrança. "
                         "Deseja Continuar?",
                         MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return false;
  const bool temDev = !TbDevol->IsEmpty(), temCob = !TbAFaturar->IsEmpty();
  if (temDev && Trim(EdtNatDev->Text()).empty()) {
    Mensagem("Natureza de devolução inválida.");
    return foca(EdtNatDev);
  }
  if (temCob && Trim(edtGNatureza->Text()).empty()) {
    Mensagem("Natureza de cobrança inválida.");
    return foca(edtGNatureza);
  }
  for (TbAFaturar->First(); !TbAFaturar->Eof(); TbAFaturar->Next()) {
    if (Cob("Preco")->AsFloat() == 0) {
      if (Mensagem("Atenção. Item com preço zerado. Deseja Continuar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
          IDYES)
        return false;
      break;
    }
    const char* erro = Trim(Cob("Natureza")->AsString()).empty() ? "Natureza Inválida."
                       : Trim(Cob("ClaFis")->AsString()).empty() ? "NCM Inválida."
                       : Trim(Cob("ClaTrib")->AsString()).empty() ? "CST Inválida."
                                                                    : nullptr;
    if (erro) {
      Mensagem(erro);
      return false;
    }
  }
  for (TbDevol->First(); !TbDevol->Eof(); TbDevol->Next()) {
    if (Dev("Peso")->AsFloat() > Dev("Saldo_dev")->AsFloat() &&
        Mensagem("Peso maior que o saldo disponível para devolução.\r\nNota: " + Dev("Nota")->AsString() +
                     "\r\nItem: " + Dev("Codigo")->AsString() + " - " + Dev("Descricao")->AsString() +
                     "\r\nDeseja continuar?",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return false;
    if (Trim(Dev("Natureza")->AsString()).empty()) {
      Mensagem("Natureza de devolução inválida.");
      return false;
    }
  }
  GeraTotalGeral();
  const bool dupli =
      UpperCase(Trim(Coluna("NATUREZA", "NATUREZA", Trim(edtGNatureza->Text()), "DUPLI"))) == "S";
  if (dupli) {
    if (!Funcoes::ExisteChave("REPRESEN", "CODREP", Trim(EdtCodRep->Text()))) {
      Mensagem("Representante inválido.");
      return foca(EdtCodRep);
    }
    if (!Funcoes::ExisteChave("SUBGRUPO", "CODIGO", Trim(EdtClasse->Text()))) {
      Mensagem("Classe gerencial das duplicatas inválida.");
      return foca(EdtClasse);
    }
    if (!Funcoes::ExisteChave("TABSIT", "CODIGO", Trim(EdtSitDup->Text()))) {
      Mensagem("Situação das duplicatas inválida.");
      return foca(EdtSitDup);
    }
    if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", Trim(EdtHist->Text()))) {
      Mensagem("Histórico das duplicatas inválido.");
      return foca(EdtHist);
    }
    GeraDuplicatas();
  }
  const String cliente = Trim(edtGCodCliente->Text());
  TFatCliente credito(Banco());
  credito.Codcli = cliente;
  credito.ValorFaturamento = edtGTotalNota->Value();
  if (!credito.LimiteCredito("F")) {
    Mensagem("Cliente excedeu o limite de crédito.");
    return foca(DBGrid1);
  }
  if (Mensagem("Faturar a Nota?", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;

  // Every number taken is given back when the invoices are not written.
  std::vector<String> numeros;
  auto devolveNumeros = [&] {
    for (const String& n : numeros) try {
        FuncaoFat::DeletaNumeroNotaFiscal(n, DBFaturamento);
      } catch (const std::exception&) {
      }
  };
  const String serie = Trim(EdtSerie->Text());
  String notaDev, notaCob;
  try {
    if (temDev) {
      notaDev = FuncaoFat::ProximaNotaFiscal(serie, false, DBFaturamento);
      if (notaDev.empty()) Abort();
      numeros.push_back(notaDev);
    }
    if (temCob && !reproc) {
      notaCob = FuncaoFat::ProximaNotaFiscal(serie, false, DBFaturamento);
      if (notaCob.empty()) Abort();
      numeros.push_back(notaCob);
    }
  } catch (const std::exception&) {
    devolveNumeros();
    return false;
  }
  const auto empenhoAntes = CopiaTng(*TbEmpenho), empenhoDevAntes = CopiaTng(*TbEmpenhoDev);
  const TDateTime emissao = std::floor(dteGEmissao->Date());
  try {
    TVXOperacao op(Banco());
    credito.MaiorFaturamento();
    credito.MaiorAcumulo();
    credito.UltimoFaturamento();
    if (temDev) {
      VNota = notaDev;
      GravaNotaFiscalDev(notaDev);
      GravaItensDev(notaDev);
      GravaNFeRef(notaDev);
      ContabilNota(notaDev, "D", Trim(EdtNatDev->Text()), {{"VF", edtGTotalDev->Value()}});
      FuncaoFat::AddEnderecoEntrega(nullptr, *TbEmpenhoDev, notaDev, Trim(EdtCliDev->Text()));
      FuncaoFat::GravaEmpenhoNota(*TbEmpenhoDev, EdtValorProd->Value(), notaDev, "", &Banco());
      Funcoes::GeraLog(kTelaTng, "NF " + notaDev + " CLIENTE " + cliente + " CFOP " + Trim(EdtNatDev->Text()),
                       Funcoes::oplInclusao, notaDev);
    }
    if (temCob && !reproc) {
      VNota = notaCob;
      GravaNotaFiscalCob(notaCob);
      GravaItensCob(notaCob);
      ContabilNota(notaCob, "S", Trim(edtGNatureza->Text()),
                   {{"VF", edtGTotalNota->Value()},
                    {"IC", EdtValICMS->Value()},
                    {"PI", EdtValPIS->Value()},
                    {"CO", EdtValCOFINS->Value()}});
      for (int i = 0; i < oSLFals->Count(); ++i)
        Funcoes::GeraLog(kTelaTng,
                         "NF " + notaCob + " CLIENTE " + cliente + " CFOP " + Trim(edtGNatureza->Text()) + " FAL " +
                             oSLFals->Strings(i),
                         Funcoes::oplInclusao, notaCob);
      FuncaoFat::AddEnderecoEntrega(nullptr, *TbEmpenho, notaCob, cliente);
      FuncaoFat::GravaEmpenhoNota(*TbEmpenho, EdtValorProd->Value(), notaCob, "", &Banco());
      if (dupli) GravaReceber(notaCob);
    }
    if (reproc) BaixaFALReprocesso();
    Banco().CommitRetaining();
  } catch (const std::exception& e) {
    devolveNumeros();
    RestauraTng(*TbEmpenho, empenhoAntes);
    RestauraTng(*TbEmpenhoDev, empenhoDevAntes);
    if (!dynamic_cast<const EAbort*>(&e))
      Mensagem(String("Inconsistências na gravação da Nota fiscal. Operação abortada. \nConfira os dados e tente "
                      "Novamente.\n") +
               e.what() + "\n");
    return false;
  }
  (void)emissao;
  return true;
}

void TfmFatTngCobDev::ContabilNota(const String& Nota, const char* Tipo, const String& Natureza,
                                   const std::vector<std::pair<const char*, double>>& Valores) {
  TContabil contabil;
  contabil.SetDatabase(&Banco());
  if (!Contabil::TbDadosContabeis) return;
  for (const auto& [tipoValor, valor] : Valores)
    contabil.SetContabilidadeFiscal(Nota, Tipo, Natureza, Trim(edtGCodCliente->Text()), "", tipoValor, valor,
                                    std::floor(dteGEmissao->Date()));
  if (!Contabil::TbDadosContabeis->IsEmpty())
    contabil.GravaContabilidadeFiscal(Funcoes::ProximoNaConexao(*DBFaturamento, "CONTACOR", "LANCAMENTO", 6), true);
}

// ---------------------------------------------------------------- the rows of the invoices

namespace {

Parametros CabecalhoComum(TfmFatTngCobDev& t) {
  const String transp = Trim(t.edtGCodTransportadora->Text());
  return {{"SERIE", Trim(t.EdtSerie->Text())},
          {"DT_EMISSAO", DataConf(t.dteGEmissao->Date())},
          {"DT_SAIDA", DataConf(t.dteGSaida->Date())},
          {"CODREP", Trim(t.EdtCodRep->Text())},
          {"VOLUMES", Variant(int64_t(InteiroTexto(Trim(t.edtGVolumes->Text()))))},
          {"TRANSPORT", transp},
          {"REDESP", Trim(t.EdtCodRedesp->Text())},
          {"PLACA", Coluna("TABTRAN", "CODIGO", transp, "PLACA")},
          {"CIF", IntToStr(t.CbTpFrete->ItemIndex() + 1)},
          {"REDESP_CIF", IntToStr(t.CbTpFreteRed->ItemIndex() + 1)},
          {"VAL_IPI", 0.0},
          {"IMPRESSO", String("N")},
          {"VAL_FRETE", 0.0},
          {"VAL_SEGURO", 0.0},
          {"ESPECIE", t.edtGEspecie->Text()}};
}

}  // namespace

void TfmFatTngCobDev::GravaNotaFiscalCob(const String& Nota) {
  Parametros p = CabecalhoComum(*this);
  for (const auto& c : Parametros{{"FATURA", Nota},
                                  {"TIPFAT", String("T")},
                                  {"VALOR", edtGTotalNota->Value()},
                                  {"BASE_CALC", edtGBaseCalculo->Value()},
                                  {"ALIQUOTA", EdtAliquota->Value()},
                                  {"NATUREZA", Trim(edtGNatureza->Text())},
                                  {"CODCLI", Trim(edtGCodCliente->Text())},
                                  {"PECAS", EdtPesoCobLq->Value()},
                                  {"VAL_ICMS", EdtValICMS->Value()},
                                  {"DESCONTO", EdtValDesc->Value()},
                                  {"DESPESAS", EdtDespesas->Value()},
                                  {"PESOL", EdtPesoCobLq->Value()},
                                  {"PESOB", EdtPesoCobBr->Value()},
                                  {"MENSAGEM", MmDadosAd->Text()},
                                  {"VAL_PRODUTOS", EdtValorProd->Value()},
                                  {"VAL_PIS", EdtValPIS->Value()},
                                  {"VAL_COFINS", EdtValCOFINS->Value()}})
    p.push_back(c);
  InsereLinha("NOTA", p);
}

void TfmFatTngCobDev::GravaNotaFiscalDev(const String& Nota) {
  Parametros p = CabecalhoComum(*this);
  for (const auto& c : Parametros{{"FATURA", Nota},
                                  {"TIPFAT", String("C")},
                                  {"VALOR", edtGTotalDev->Value()},
                                  {"BASE_CALC", 0.0},
                                  {"ALIQUOTA", 0.0},
                                  {"NATUREZA", Trim(EdtNatDev->Text())},
                                  {"CODCLI", Trim(EdtCliDev->Text())},
                                  {"PECAS", EdtPesoDevLq->Value()},
                                  {"VAL_ICMS", 0.0},
                                  {"DESCONTO", 0.0},
                                  {"PESOL", EdtPesoDevLq->Value()},
                                  {"PESOB", EdtPesoDevBr->Value()},
                                  {"MENSAGEM", MmDadosAdDev->Text()},
                                  {"VAL_PRODUTOS", edtGTotalDev->Value()},
                                  {"COBCLI", Trim(edtGCodCliente->Text())}})
    p.push_back(c);
  InsereLinha("NOTA", p);
}

void TfmFatTngCobDev::GravaItensCob(const String& Nota) {
  const String uf = Trim(Primeiro("SELECT CI.COD_EST FROM " + TN("ENTIDADE") + " C LEFT JOIN " + TN("CADCEP") +
                                      " CE ON CE.CEP = C.CEP LEFT JOIN " + TN("CIDADE") +
                                      " CI ON CI.COD_CID = CE.COD_CID WHERE C.CODCLI = :C",
                                  {{"C", Trim(edtGCodCliente->Text())}}));
  const double pis = Tabela->tbEmpresa->FieldByName("EMP_PIS")->AsFloat();
  const double cofins = Tabela->tbEmpresa->FieldByName("EMP_COFINS")->AsFloat();
  const TDateTime emissao = std::floor(dteGEmissao->Date());
  int ordem = 0;
  for (TbAFaturar->First(); !TbAFaturar->Eof(); TbAFaturar->Next()) {
    ++ordem;
    const double peso = Cob("Peso")->AsFloat();
    if (peso <= 0) continue;
    const Linhas prod = Abre("SELECT TRIB_IPI, TRIB_PIS, TRIB_COFINS FROM " + TN("PRODUTO") + " WHERE CODIGO = :C",
                             {{"C", Cob("Codigo")->AsString()}}, 1);
    String tribIpi = prod.empty() ? String() : Texto(prod[0][0]), tribPis = prod.empty() ? String() : Texto(prod[0][1]),
           tribCofins = prod.empty() ? String() : Texto(prod[0][2]);
    String origem = Trim(Cob("Origem")->AsString());
    if (origem.empty()) origem = "0";
    String clafis = Cob("ClaFis")->AsString(), clatrib = Cob("ClaTrib")->AsString(), sped = Cob("CodSped")->AsString();
    double custo = CustoFaturamento(Cob("FAL")->AsString(), Cob("Cor")->AsString(), Cob("Variante")->AsString());
    if (EdtIndice->Value() != 100) custo = ArredondaConf(EdtIndice->Value() * custo / 100, 2);
    if (sParamTIN110.empty() || Cob("Cor")->AsString() != sParamTIN110) {
      const Linhas nat = Abre("SELECT CLAFIS, CLATRIB, TRIB_PIS, TRIB_COFINS, TRIB_IPI, CODSPED FROM " +
                                  TN("NATUREZA") + " WHERE NATUREZA = :N",
                              {{"N", Cob("Natureza")->AsString()}}, 1);
      if (!nat.empty()) {
        auto troca = [&](String& alvo, size_t i) {
          if (!Trim(Texto(nat[0][i])).empty()) alvo = Trim(Texto(nat[0][i]));
        };
        troca(clafis, 0);
        troca(clatrib, 1);
        troca(tribPis, 2);
        troca(tribCofins, 3);
        troca(tribIpi, 4);
        troca(sped, 5);
      }
    }
    const double perc = Cob("Perc_ICMS")->AsFloat(), basePico = Cob("Base_PisCofins")->AsFloat();
    InsereLinha("NOTAITEN", {{"CODIGO", Cob("Codigo")->AsString()},
                           {"ORDEM", Variant(int64_t(ordem))},
                           {"DATA_MVTO", DataConf(emissao)},
                           {"QTDE", Decimais(peso, 4)},
                           {"COR", Cob("Cor")->AsString()},
                           {"VALOR", ArredondaConf(Cob("Valor")->AsFloat(), 2)},
                           {"PRECO", ArredondaConf(Cob("Preco")->AsFloat(), 6)},
                           {"FATURA", Nota},
                           {"PEDIDO", Cob("FAL")->AsString()},
                           {"TAMANHO", String("0")},
                           {"LOTE", Cob("Lote")->AsString()},
                           {"DEPOSITO", String("0000")},
                           {"UNIDADE", Cob("Unidade")->AsString()},
                           {"CODSPED", sped},
                           {"CLA_FIS", clafis},
                           {"CLA_TRIB", clatrib},
                           {"BASE_ICMS", perc > 0 ? Cob("Base_ICMS")->AsFloat() : 0.0},
                           {"PERC_ICMS", perc > 0 ? perc : 0.0},
                           {"TRIB_IPI", tribIpi},
                           {"BASE_IPI", 0.0},
                           {"PERC_IPI", 0.0},
                           {"TRIB_PIS", tribPis},
                           {"BASE_PIS", basePico > 0 ? basePico : 0.0},
                           {"PERC_PIS", basePico > 0 ? pis : 0.0},
                           {"TRIB_COFINS", tribCofins},
                           {"BASE_COFINS", basePico > 0 ? basePico : 0.0},
                           {"PERC_COFINS", basePico > 0 ? cofins : 0.0},
                           {"DESCRICAO", Cob("Descricao")->AsString()},
                           {"VOLUMES", Variant(int64_t(Cob("Rolo")->AsInteger()))},
                           {"EMPENHO", String("N")},
                           {"NOTA_CLIENTE", Cob("Nota")->AsString()},
                           {"LARGURA", Cob("Largura")->AsFloat()},
                           {"GRAMATURA", Cob("Gramatura")->AsFloat()},
                           {"NATUREZA", Cob("Natureza")->AsString()},
                           {"ORIGEM", origem},
                           {"CUSTO", custo},
                           {"DESCONTO", Cob("Desconto")->AsFloat()}});
    FuncaoFat::AddMenssagemFCI(*TbEmpenho, Cob("Cor")->AsString(), origem, "C", uf, ordem, Cob("Preco")->AsFloat());
    if (Cob("Tipo")->AsString() == "C")
      Executa("UPDATE " + TN("FAL_ITEN") +
                  " SET PESO_DEV = COALESCE(PESO_DEV, 0) + :P, PESO_FATUR = COALESCE(PESO_FATUR, 0) + :P2, "
                  "FATURADO = 'S', DT_FATURA = :D WHERE FAL = :F AND CODIGO = :C AND COALESCE(NOTA, '') = :N AND "
                  "COALESCE(LOTE, '') = :L",
              {{"P", peso},
               {"P2", peso},
               {"D", DataConf(Date())},
               {"F", Cob("FAL")->AsString()},
               {"C", Cob("Codigo")->AsString()},
               {"N", Cob("Nota")->AsString()},
               {"L", Cob("Lote")->AsString()}});
  }
}

void TfmFatTngCobDev::GravaItensDev(const String& Nota) {
  int codigoTexto = 79000, ordem = 0;
  const TDateTime emissao = std::floor(dteGEmissao->Date());
  for (TbDevol->First(); !TbDevol->Eof(); TbDevol->Next()) {
    ++ordem;
    const Linhas prod = Abre("SELECT TRIB_IPI, TRIB_PIS, TRIB_COFINS FROM " + TN("PRODUTO") + " WHERE CODIGO = :C",
                             {{"C", Dev("Codigo")->AsString()}}, 1);
    String tribIpi = prod.empty() ? String() : Texto(prod[0][0]), tribPis = prod.empty() ? String() : Texto(prod[0][1]),
           tribCofins = prod.empty() ? String() : Texto(prod[0][2]);
    String clafis = Dev("ClaFis")->AsString(), clatrib = Dev("ClaTrib")->AsString(), sped = Dev("CodSped")->AsString();
    const Linhas nat = Abre("SELECT CLAFIS, CLATRIB, TRIB_PIS, TRIB_IPI, TRIB_COFINS, CODSPED FROM " + TN("NATUREZA") +
                                " WHERE NATUREZA = :N",
                            {{"N", Dev("Natureza")->AsString()}}, 1);
    if (!nat.empty()) {
      auto troca = [&](String& alvo, size_t i) {
        if (!Trim(Texto(nat[0][i])).empty()) alvo = Trim(Texto(nat[0][i]));
      };
      troca(clafis, 0);
      troca(clatrib, 1);
      troca(tribPis, 2);
      troca(tribIpi, 3);
      troca(tribCofins, 4);
      troca(sped, 5);
    }
    const double peso = Dev("Peso")->AsFloat(), preco = Dev("Preco")->AsFloat();
    const String lote = Dev("Lote")->AsString();
    InsereLinha("NOTAITEN", {{"CODIGO", Dev("Codigo")->AsString()},
                           {"ORDEM", Variant(int64_t(ordem))},
                           {"DATA_MVTO", DataConf(emissao)},
                           {"QTDE", peso},
                           {"COR", String("0")},
                           {"VALOR", ArredondaConf(preco * peso, 6)},
                           {"PRECO", preco},
                           {"FATURA", Nota},
                           {"PEDIDO", CbReproc->Checked() ? Dev("FAL")->AsString() : String()},
                           {"LOTE", Trim(lote).empty() ? String("000000") : lote},
                           {"DEPOSITO", String("0000")},
                           {"VOLUMES", Variant(int64_t(Dev("Rolo")->AsInteger()))},
                           {"UNIDADE", Dev("Unidade")->AsString()},
                           {"CODSPED", sped},
                           {"CLA_FIS", clafis},
                           {"CLA_TRIB", clatrib},
                           {"TRIB_IPI", tribIpi},
                           {"TRIB_PIS", tribPis},
                           {"TRIB_COFINS", tribCofins},
                           {"BASE_IPI", 0.0},
                           {"PERC_IPI", 0.0},
                           {"BASE_ICMS", 0.0},
                           {"PERC_ICMS", 0.0},
                           {"DESCRICAO", Dev("Descricao")->AsString()},
                           {"NOTA_CLIENTE", Dev("Nota")->AsString()},
                           {"EMPENHO", String("N")},
                           {"TAMANHO", String("0")},
                           {"ORD_PED", Variant(int64_t(Dev("Ord_NF")->AsInteger()))},
                           {"NATUREZA", Dev("Natureza")->AsString()},
                           {"ORIGEM", Dev("Origem")->AsString()}});
    Parametros p = {{"P", peso},
                    {"P2", peso},
                    {"N", Dev("Nota")->AsString()},
                    {"CLI", Dev("CodCli")->AsString()},
                    {"C", Dev("Codigo")->AsString()},
                    {"L", lote}};
    String sql = "UPDATE " + TN("NFITIN") +
                 " SET PESO_FATUR = COALESCE(PESO_FATUR, 0) + :P, PESO_DEVOL = COALESCE(PESO_DEVOL, 0) + :P2 "
                 "WHERE NOTA = :N AND CODCLI = :CLI AND CODIGO = :C AND COALESCE(LOTE, '') = :L";
    if (Dev("Ord_NF")->AsInteger() != 0) {
      sql += " AND ORDEM = :O";
      p.push_back({"O", Variant(int64_t(Dev("Ord_NF")->AsInteger()))});
    }
    Executa(sql, p);
    const String nota = Trim(Dev("Nota")->AsString());
    if (sParamFAT50 != "S" || nota.empty()) continue;
    const Linhas cab = Abre("SELECT T.DATA_LAN, E.NOME, E.CNPJ, E.INSCRICAO FROM " + TN("NFTIN") + " T LEFT JOIN " +
                                TN("ENTIDADE") + " E ON E.CODCLI = T.EMISSOR WHERE T.NOTA = :N AND T.CLIENTE = :C",
                            {{"N", nota}, {"C", Dev("CodCli")->AsString()}}, 1);
    String data, nome, cnpj, ie;
    if (!cab.empty()) {
      if (!cab[0][0].IsNull()) data = DataTexto(cab[0][0].AsDateTime());
      nome = Texto(cab[0][1]);
      cnpj = Funcoes::LimpaCpfCnpj(Texto(cab[0][2]));
      ie = Funcoes::LimpaCpfCnpj(Texto(cab[0][3]));
    }
    const String inicio = "Devol. Ref. NF. " + nota + " Série " + Dev("Serie")->AsString() + " De " + data + " - ";
    const String fim = " - " + cnpj + " - " + ie;
    String texto = inicio + nome + fim;
    if (texto.size() > 100) {
      const int resta = int(100) - int(inicio.size() + fim.size());
      texto = inicio + Copy(nome, 1, resta > 0 ? resta : 0) + fim;
    }
    InsereLinha("NOTAITEN", {{"CODIGO", IntToStr(codigoTexto)},
                           {"QTDE", 0.0},
                           {"COR", String("O")},
                           {"VALOR", 0.0},
                           {"PRECO", 0.0},
                           {"FATURA", Nota},
                           {"CLA_FIS", String()},
                           {"CLA_TRIB", String()},
                           {"UNIDADE", String()},
                           {"DESCRICAO", Copy(texto, 1, 100)},
                           {"PERC_IPI", 0.0},
                           {"NOTA_CLIENTE", nota},
                           {"ORDEM", Variant(int64_t(ordem))},
                           {"ORD_PED", Variant(int64_t(ordem))},
                           {"EMPENHO", String("O")},
                           {"TAMANHO", String("0")}});
    codigoTexto += 2;
  }
}

void TfmFatTngCobDev::GravaNFeRef(const String& Nota) {
  std::set<std::string> vistas;
  for (TbDevol->First(); !TbDevol->Eof(); TbDevol->Next()) {
    const String n = Dev("Nota")->AsString();
    if (!vistas.insert(n).second) continue;
    InsereLinha("NOTA_REF",
              {{"FATURA", Nota}, {"DOCTO", n}, {"CHAVE", Copy(Dev("ChaveNFe")->AsString(), 1, 44)}, {"MODELO", String("55")}});
  }
}

void TfmFatTngCobDev::GravaReceber(const String& Nota) {
  const int n = stgGDuplicatas->RowCount() - 1;
  if (n <= 0 || Trim(stgGDuplicatas->Cells(0, 1)).empty()) return;
  const String cliente = Trim(edtGCodCliente->Text());
  const String banco = Coluna("ENTIDADE", "CODCLI", cliente, "BANCO");
  const String classeCli = Coluna("ENTIDADE", "CODCLI", cliente, "CLASSE");
  TRecDuplicata t(tpDuplicata);
  t.SetDatabase(Banco());
  TRecComissoes com(ctDuplicata);
  com.SetDatabase(Banco());
  for (int i = 1; i <= n; ++i) {
    const String numero = Nota + "/" + IntToStr(i);
    const double valor = NumeroTexto(stgGDuplicatas->Cells(1, i));
    const TDateTime venc = LeDataConf(stgGDuplicatas->Cells(0, i));
    t.Numero = numero;
    t.Fatura = Nota;
    t.CodCli = cliente;
    t.Valor = valor;
    t.ValorOriginal = valor;
    t.ValorFatura = edtGTotalNota->Value();
    t.ValorPago = 0;
    t.Juros = 0;
    t.Devolucao = 0;
    t.Desconto = 0;
    t.DataVencimento = t.DataPrevisao = t.DataOriginal = venc;
    t.DataEmissao = std::floor(dteGEmissao->Date());
    t.QtdePecas = EdtPesoCobLq->Value();
    t.Historico = Trim(EdtHist->Text());
    t.Classe = Trim(EdtClasse->Text());
    t.Situacao = Trim(EdtSitDup->Text());
    t.Banco = banco;
    t.CodRep = Trim(EdtCodRep->Text());
    t.Comissao1 = EdtComFat->Value();
    t.Comissao2 = EdtComRec->Value();
    t.ValorIPI = 0;
    t.Despesas = 0;
    t.ValorSubst = 0;
    t.Frete = 0;
    t.Pedido.clear();
    t.Observacao.clear();
    t.NrBanco.clear();
    t.Taxa = EdtTaxa->Value();
    t.NumeroCaixas = InteiroTexto(Trim(edtGVolumes->Text()));
    t.TipoFat = "H";
    t.PesoLiquido = EdtPesoCobLq->Value();
    t.PesoBruto = EdtPesoCobBr->Value();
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
    Contabil::SetRateioClasse(numero, classeCli, "CR", valor, Nota + "/" + IntToStr(i - 1), false, 0, true);
  }
}

void TfmFatTngCobDev::BaixaFALReprocesso() {
  for (TbAFaturar->First(); !TbAFaturar->Eof(); TbAFaturar->Next())
    Executa("UPDATE " + TN("FAL_ITEN") + " SET PESO_DEV = PESO, DT_FATURA = :D, FATURADO = 'S' WHERE FAL = :F",
            {{"D", DataConf(Date())}, {"F", Cob("FAL")->AsString()}});
}

// ---------------------------------------------------------------- "Considerar Faturada"

void TfmFatTngCobDev::ConsideraFalBaixada(const String& Fal, const String& Cliente) {
  TVXOperacao op(Banco());
  Executa("UPDATE " + TN("FAL_ITEN") +
              " SET PESO_DEV = PESO, PESO_FATUR = PESO, FATURADO = 'S', DT_FATURA = :D WHERE FAL = :F",
          {{"D", DataConf(Date())}, {"F", Fal}});
  Funcoes::GeraLog(kTelaTng, "FAL CONSIDERADA FATURADA CLIENTE " + Cliente + " FAL " + Fal, Funcoes::oplMovimentacao,
                   Fal);
  Banco().CommitRetaining();
}

void TfmFatTngCobDev::BaixarFAL1Click(TObject*) {
  if (TbConsulta->IsEmpty()) return;
  const String falAtual = TbConsulta->FieldByName("NUMERO")->AsString();
  const String cliAtual = TbConsulta->FieldByName("CLIENTE")->AsString();
  std::vector<std::pair<String, String>> marcadas;
  std::set<std::string> vistas;
  for (TbConsulta->First(); !TbConsulta->Eof(); TbConsulta->Next())
    if (TbConsulta->FieldByName("SEL")->AsString() == "S" &&
        vistas.insert(TbConsulta->FieldByName("NUMERO")->AsString()).second)
      marcadas.push_back({TbConsulta->FieldByName("NUMERO")->AsString(), TbConsulta->FieldByName("CLIENTE")->AsString()});
  try {
    if (marcadas.empty()) {
      if (!Trim(falAtual).empty() && !Trim(cliAtual).empty()) ConsideraFalBaixada(falAtual, cliAtual);
    } else if (Mensagem("Todas FALs selecionadas serão consideradas faturadas. Deseja continuar?",
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
      for (const auto& [fal, cli] : marcadas) ConsideraFalBaixada(fal, cli);
    }
  } catch (const std::exception& e) {
    Mensagem(e.what());
  }
  TbConsulta->Locate("NUMERO", Variant(falAtual));
}
