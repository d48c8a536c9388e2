// The dye-house service invoicing screen: its data sets, the FAL list, the header defaults of the
// customer, the loading of the charge and return lines of the ticked FALs with their prices, the
// natures and taxes of the lines, the totals and the instalment schedule.
#include "Servicos/FatTngCobDev.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FatComum.h"
#include "FatEmpenho.h"
#include "FuncaoFat.h"
#include "FuncaoFat/Empenho.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Fiscal.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "Funcoes/Login.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

VX_LAYOUT(TfmFatTngCobDev,
          VX_MEMBERS(PageControl2, PageControl1, TabSheet1, TabSheet2, TabCobranca, EdtCodConsCli, EdtNomeConsCli,
                     EdtFAL, DtEmiIni, DTEmiFim, RgStatus, BitBtn7, BitBtn8, BitBtn9, DBGrid2, pnlGDados, dteGEmissao,
                     dteGSaida, edtGCodCliente, edtGNomeCliente, EdtUF, EdtCliDev, EdtNomeDev, EdtSerie, edtGEspecie,
                     edtGVolumes, edtGCodTransportadora, edtGNomeTransportadora, EdtCodRedesp, EdtNomeRedesp,
                     edtGNatureza, EdtDescNat, EdtNatDev, EdtDescNatDev, EdtCodRep, EdtNomeRep, EdtSitDup, EdtClasse,
                     EdtHist, CbTpFrete, CbTpFreteRed, EdtComFat, EdtComRec, EdtAliquota, EdtIndice, EdtTaxa,
                     EdtBasePISCOFINS, EdtValPIS, EdtValCOFINS, CbReproc, CbMensagens)
              VX_MEMBERS(edtGVencimento0, edtGVencimento1, edtGVencimento2, edtGVencimento3, edtGVencimento4,
                         edtGVencimento5, edtGVencimento6, edtGVencimento7, edtGVencimento8, edtGVencimento9,
                         edtGVencimento10, stgGDuplicatas, edtGTotalNota, EdtValorProd, EdtValDesc, edtGBaseCalculo,
                         EdtValICMS, EdtPesoCobBr, EdtPesoCobLq, EdtDespesas, edtGTotalDev, EdtPesoDevBr,
                         EdtPesoDevLq, btnGEmpenho, DBGrid1, DBGrid3, MmDadosAd, MmDadosAdDev, TbConsulta, TbAFaturar,
                         TbAFaturarResum, TbDevol, TbEmpenho, TbEmpenhoDev, BitBtn4, BitBtn1, BitBtn2, BitBtn11,
                         BitBtn10, BitBtn3)
                  VX_HANDLERS(FormCreate, FormClose, FormKeyPress, BitBtn7Click, BitBtn8Click, BitBtn9Click,
                              EdtFALExit, EdtCodConsCliChange, BaixarFAL1Click, BitBtn4Click, BitBtn1Click,
                              BitBtn2Click, BitBtn11Click, edtGCodClienteChange, edtGCodClienteExit, EdtCodRepChange,
                              EdtCodRepExit, edtGCodTransportadoraChange, edtGCodTransportadoraExit,
                              EdtCodRedespChange, EdtCodRedespExit, EdtCliDevChange, CbMensagensClick,
                              btnGEmpenhoClick, edtGNaturezaEnter, edtGNaturezaChange, edtGNaturezaExit,
                              EdtNatDevEnter, EdtNatDevChange, EdtNatDevExit, SpeedButton1Click, SpeedButton2Click,
                              ExcluirTodos1Click, AdicionarObs1Click, Aplicarparatodos2Click, PqAClienteFechaPesquisa, PqCliDevFechaPesquisa,
                              PqTranFechaPesquisa, PqNatCobFechaPesquisa, PqNatDevFechaPesquisa, PqRepFechaPesquisa, DBGrid1KeyDown,
                              DBGrid3KeyDown, PqLinhaFechaPesquisa, PqNotaEntraFechaPesquisa))

namespace {

struct CampoTng {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};

void DefineTng(TClientDataSet* d, std::initializer_list<CampoTng> campos, const char* indice) {
  if (d->Active()) d->Close();
  d->FieldDefs().Clear();
  for (const CampoTng& c : campos) d->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  d->CreateDataSet();
  if (indice) d->SetIndexFieldNames(indice);
}

String EmpresaTng(const char* coluna) {
  return Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName(coluna)->AsString() : String();
}

// A value rounded half up to n decimals (FormatFloatC) and read back.
double ArredondaC(double v, int n) {
  return NumeroTexto(FormatFloatC(n == 2 ? "0.00" : n == 4 ? "0.0000" : "0.000000", v));
}

String T(const String& raiz) { return Funcoes::DBLocal(raiz); }

// The whole number of a text ("" or not a number: 0).
int InteiroTng(const String& s) {
  const std::string t = Trim(s);
  if (t.empty()) return 0;
  char* fim = nullptr;
  const long v = std::strtol(t.c_str(), &fim, 10);
  return fim && *fim == '\0' ? int(v) : 0;
}

}  // namespace

TfmFatTngCobDev::TfmFatTngCobDev(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmFatTngCobDev::~TfmFatTngCobDev() {
  delete oSLFals;
  delete oSLFalsLista;
}

int TfmFatTngCobDev::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

TField* TfmFatTngCobDev::Cob(const char* nome) const { return TbAFaturar->FieldByName(nome); }
TField* TfmFatTngCobDev::Dev(const char* nome) const { return TbDevol->FieldByName(nome); }

double TfmFatTngCobDev::Indice(double v) const {
  const double i = EdtIndice->Value();
  return i == 100 ? v : v / 100 * i;
}

void TfmFatTngCobDev::CriaTabelas() {
  DefineTng(TbConsulta,
            {{"SEL", ftString, 1},        {"NUMERO", ftString, 8},     {"CLIENTE", ftString, 5},
             {"NOME", ftString, 80},      {"DATA_INI", ftDate, 0},     {"PESO", ftFloat, 0},
             {"PARTIDA", ftString, 6},    {"PRODUTO", ftString, 100},  {"ESTAMPA", ftString, 10},
             {"FLUXO", ftString, 3},      {"COR", ftString, 10},       {"DESCCOR", ftString, 50},
             {"VARIANTE", ftString, 4},   {"CODIGO", ftString, 15},    {"ROLO", ftInteger, 0},
             {"LOTE", ftString, 25},      {"TIPO", ftString, 1},       {"NOTA", ftString, 9},
             {"NOME_EMI_NOTA", ftString, 80}, {"UF", ftString, 2},     {"CONCLUIDO", ftString, 1},
             {"INICIADO", ftString, 1},   {"OBSERVACAO", ftString, 100}, {"TABPRECO", ftString, 5},
             {"COD_CLAFIS", ftString, 3}},
            nullptr);
  const std::initializer_list<CampoTng> cobranca = {
      {"FAL", ftString, 8},        {"Codigo", ftString, 15},    {"Cor", ftString, 10},
      {"Descricao", ftString, 100}, {"Unidade", ftString, 3},   {"Lote", ftString, 15},
      {"Peso_Fal", ftFloat, 0},    {"Peso", ftFloat, 0},        {"Preco", ftFloat, 0},
      {"Valor", ftFloat, 0},       {"Rolo", ftInteger, 0},      {"ClaFis", ftString, 3},
      {"ClaTrib", ftString, 3},    {"Tipo", ftString, 1},       {"Variante", ftString, 4},
      {"Nota", ftString, 9},       {"Gramatura", ftFloat, 0},   {"Largura", ftFloat, 0},
      {"Nat_Entra", ftString, 7},  {"Base_ICMS", ftFloat, 0},   {"Val_ICMS", ftFloat, 0},
      {"Perc_ICMS", ftFloat, 0},   {"CodSped", ftString, 2},    {"TabPreco", ftString, 5},
      {"Ordem", ftInteger, 0},     {"Peso_Liq", ftFloat, 0},    {"Obs", ftString, 1024},
      {"Natureza", ftString, 7},   {"Observacao", ftString, 100}, {"Origem", ftString, 2},
      {"Desc_Prod", ftString, 100}, {"Desconto", ftFloat, 0},   {"Acrescimo", ftFloat, 0},
      {"Base_PisCofins", ftFloat, 0}, {"Seq", ftInteger, 0}};
  // lines of one FAL and kind keep the order they were added in, so a walk that edits them never
  // sees a line move
  DefineTng(TbAFaturar, cobranca, "FAL;Ordem;Seq");
  TbAFaturar->OnNewRecord = [this](TDataSet* d) { d->FieldByName("Seq")->SetAsInteger(++seq_); };
  DefineTng(TbAFaturarResum, cobranca, nullptr);
  DefineTng(TbDevol,
            {{"Nota", ftString, 9},      {"Codigo", ftString, 15},   {"Descricao", ftString, 100},
             {"Saldo_dev", ftFloat, 0},  {"Preco", ftFloat, 0},      {"Peso", ftFloat, 0},
             {"Rolo", ftInteger, 0},     {"CodCli", ftString, 5},    {"ClaFis", ftString, 3},
             {"ClaTrib", ftString, 3},   {"Nat_Entra", ftString, 7}, {"Base_ICMS", ftFloat, 0},
             {"CodSped", ftString, 2},   {"FAL", ftString, 8},       {"Natureza", ftString, 7},
             {"Ord_NF", ftInteger, 0},   {"Lote", ftString, 15},     {"Origem", ftString, 2},
             {"Serie", ftString, 3},     {"Unidade", ftString, 3},   {"ChaveNFe", ftString, 50}},
            nullptr);
  for (TClientDataSet* e : {TbEmpenho, TbEmpenhoDev})
    DefineTng(e,
              {{"Ordem", ftInteger, 0},
               {"Codigo", ftString, 15},
               {"Descricao", ftString, 100},
               {"TipoVal", ftString, 1},
               {"Tipo", ftString, 1},
               {"Preco", ftFloat, 0},
               {"Valor", ftFloat, 0},
               {"Subtotal", ftString, 1}},
              "Ordem");
  // the value of a charge line follows its quantity and price
  auto valor = [](TDataSet* d) {
    d->FieldByName("Valor")->SetAsFloat(
        ArredondaC(d->FieldByName("Peso")->AsFloat() * d->FieldByName("Preco")->AsFloat(), 2));
  };
  TbAFaturar->BeforePost = valor;
  TbAFaturarResum->BeforePost = valor;
  // rows are never added in the FAL list by the user
  TbConsulta->AfterInsert = [this](TDataSet* d) {
    if (!carregando_) d->Cancel();
  };
}

void TfmFatTngCobDev::FormCreate(TObject*) {
  using Funcoes::BuscaParametro;
  sParamFAT30 = Trim(BuscaParametro("FAT", 30));
  sParamFAT50 = Trim(BuscaParametro("FAT", 50));
  sParamFAT190 = Trim(BuscaParametro("FAT", 190));
  sParamTIN110 = Trim(BuscaParametro("TIN", 110));
  sParamTIN160 = Trim(BuscaParametro("TIN", 160));
  sParamTIN170 = Trim(BuscaParametro("TIN", 170));
  sParamTIN200 = Trim(BuscaParametro("TIN", 200));
  sParamTIN230 = Trim(BuscaParametro("TIN", 230));
  sParamTIN270 = Trim(BuscaParametro("TIN", 270));
  sParamTIN280 = Trim(BuscaParametro("TIN", 280));
  TEdit* v[11] = {edtGVencimento0, edtGVencimento1, edtGVencimento2, edtGVencimento3, edtGVencimento4, edtGVencimento5,
                  edtGVencimento6, edtGVencimento7, edtGVencimento8, edtGVencimento9, edtGVencimento10};
  for (int i = 0; i < 11; ++i) vencimentos_[i] = v[i];
  DBFaturamento = new TVXDatabase(this);
  DBFaturamento->Transaction()->AutoCommit = true;
  DBFaturamento->GetDatabase(Tabela->IBDatabase);
  PageControl1->SetActivePage(TabCobranca);
  TabSheet2->SetTabVisible(false);
  oSLFals = new TStringList;
  oSLFalsLista = new TStringList;
  CriaTabelas();
  DtEmiIni->SetDate(EncodeDate(2000, 1, 1));
  DTEmiFim->SetDate(EncodeDate(2050, 1, 1));
  const String f = sParamFAT30;
  CbTpFrete->SetItemIndex(f == "C" ? 0 : f == "T" ? 2 : f == "S" ? 3 : 1);
  CbTpFreteRed->SetItemIndex(0);
  EdtIndice->SetValue(100);
  if (sParamTIN170 == "S") {
    RgStatus->SetItemIndex(0);
    RgStatus->SetEnabled(false);
  }
  stgGDuplicatas->SetCells(0, 0, "Vencimento");
  stgGDuplicatas->SetCells(1, 0, "Valor");
  stgGDuplicatas->SetCells(2, 0, "Duplicata");
}

void TfmFatTngCobDev::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  if (DBFaturamento && DBFaturamento->Connected()) DBFaturamento->SetConnected(false);
}

void TfmFatTngCobDev::FormKeyPress(TObject*, char32_t& Key) { Key = Funcoes::pSetFocus(this, Key); }

void TfmFatTngCobDev::BitBtn9Click(TObject*) { Close(); }

// ---------------------------------------------------------------- the FAL list

void TfmFatTngCobDev::ConsultaFAL(const String& Selecao) {
  if (Trim(EdtCodConsCli->Text()).empty()) {
    Mensagem("Escolha um cliente para fazer a consulta.");
    return;
  }
  Parametros p = {{"CLI", Trim(EdtCodConsCli->Text())},
                  {"INI", Variant::FromDate(std::floor(DtEmiIni->Date()))},
                  {"FIM", Variant::FromDate(std::floor(DTEmiFim->Date()))}};
  String lista;
  for (int i = 0; i < oSLFalsLista->Count(); ++i) {
    const String n = "F" + IntToStr(i);
    lista += (lista.empty() ? ":" : ", :") + n;
    p.push_back({n, Trim(oSLFalsLista->Strings(i))});
  }
  // One row per open item with its descriptions; the items are summed per FAL, product, invoice, flow
  // and observation here, so the database sorts nothing. The step status is read per FAL by its index.
  const String conc = "(SELECT MIN(CONCLUIDO) FROM " + T("PROCESSO_TIN") + " PT WHERE PT.FAL = F.NUMERO)";
  const String inic = "(SELECT MAX(CONCLUIDO) FROM " + T("PROCESSO_TIN") + " PT WHERE PT.FAL = F.NUMERO)";
  String sql =
      "SELECT F.NUMERO, F.CLIENTE, C.NOME, F.DATA_INI, I.PESO, F.PARTIDA, P.DESCRICAO AS PRODUTO, F.ESTAMPA, "
      "I.FLUXO, F.COR, K.DESCRICAO AS DESCCOR, F.VARIANTE, I.CODIGO, I.ROLO, I.LOTE, F.TIPO, I.NOTA, "
      "E.NOME AS NOME_EMI_NOTA, CI.COD_EST AS UF, " + conc + " AS CONC_MIN, " + inic + " AS CONC_MAX, "
      "I.OBSERVACAO, F.TABPRECO, K.COD_CLAFIS "
      "FROM " + T("FAL") + " F "
      "INNER JOIN " + T("FAL_ITEN") + " I ON I.FAL = F.NUMERO AND I.FATURADO <> 'S' "
      "INNER JOIN " + T("CADCORTIN") + " K ON K.CODIGO = F.COR "
      "INNER JOIN " + T("ENTIDADE") + " C ON C.CODCLI = F.CLIENTE "
      "LEFT JOIN " + T("PRODUTO") + " P ON P.CODIGO = I.CODIGO "
      "LEFT JOIN " + T("NFTIN") + " N ON N.NOTA = I.NOTA AND N.CLIENTE = F.CLIENTE "
      "LEFT JOIN " + T("ENTIDADE") + " E ON E.CODCLI = N.EMISSOR "
      "LEFT JOIN " + T("CADCEP") + " CE ON CE.CEP = C.CEP "
      "LEFT JOIN " + T("CIDADE") + " CI ON CI.COD_CID = CE.COD_CID "
      "WHERE F.DATA_INI BETWEEN :INI AND :FIM AND F.CLIENTE = :CLI ";
  if (!lista.empty()) sql += "AND F.NUMERO IN (" + lista + ") ";
  switch (RgStatus->ItemIndex()) {
    case 0: sql += "AND " + conc + " = 'S'"; break;
    case 1: sql += "AND " + inic + " = 'S'"; break;
    case 2: sql += "AND " + inic + " = 'N'"; break;
    default: sql += "AND F.TIPO > '1'"; break;
  }
  const Linhas linhas = Abre(sql, p);
  // grouped in the list's order: FAL, batch, colour, variant, then product, invoice, flow, observation
  std::map<std::vector<std::string>, std::vector<Variant>> grupos;
  for (const auto& l : linhas) {
    std::vector<std::string> chave;
    for (size_t i : {0, 5, 9, 11, 12, 16, 8, 21}) chave.push_back(std::string(Texto(l[i])));
    auto [it, novo] = grupos.try_emplace(std::move(chave), l);
    if (novo) continue;
    std::vector<Variant>& g = it->second;
    g[4] = Variant(Numero(g[4]) + Numero(l[4]));
    g[13] = Variant(Numero(g[13]) + Numero(l[13]));
    if (Texto(l[14]) > Texto(g[14])) g[14] = l[14];
  }
  Linhas r;
  r.reserve(grupos.size());
  for (auto& [chave, l] : grupos) r.push_back(std::move(l));
  carregando_ = true;
  TbConsulta->DisableControls();
  try {
    TbConsulta->EmptyDataSet();
    // columns of the query in the order of the fields below; DATA_INI, PESO and ROLO are not texts
    static const char* const kCampos[] = {"NUMERO", "CLIENTE", "NOME", "DATA_INI", "PESO", "PARTIDA", "PRODUTO",
                                          "ESTAMPA", "FLUXO", "COR", "DESCCOR", "VARIANTE", "CODIGO", "ROLO", "LOTE",
                                          "TIPO", "NOTA", "NOME_EMI_NOTA", "UF", "CONCLUIDO", "INICIADO",
                                          "OBSERVACAO", "TABPRECO", "COD_CLAFIS"};
    TField* campos[24];
    for (int i = 0; i < 24; ++i) campos[i] = TbConsulta->FieldByName(kCampos[i]);
    TField* sel = TbConsulta->FieldByName("SEL");
    const String marca = Selecao == "S" ? "S" : "N";
    for (const auto& l : r) {
      TbConsulta->Append();
      sel->SetAsString(marca);
      for (int i = 0; i < 24; ++i) {
        if (i == 3) {
          if (!l[3].IsNull()) campos[3]->SetAsDateTime(l[3].AsDateTime());
        } else if (i == 4) {
          campos[4]->SetAsFloat(Numero(l[4]));
        } else if (i == 13) {
          campos[13]->SetAsInteger(int(Numero(l[13])));
        } else {
          campos[i]->SetAsString(Texto(l[i]));
        }
      }
      TbConsulta->Post();
    }
  } catch (...) {
    carregando_ = false;
    TbConsulta->EnableControls();
    throw;
  }
  carregando_ = false;
  TbConsulta->EnableControls();
  TbConsulta->First();
}

void TfmFatTngCobDev::EdtCodConsCliChange(TObject*) {
  EdtNomeConsCli->SetText(Coluna("ENTIDADE", "CODCLI", Trim(EdtCodConsCli->Text()), "NOME"));
}

void TfmFatTngCobDev::BitBtn7Click(TObject*) {
  const String cli = Trim(EdtCodConsCli->Text());
  if (!cli.empty()) {
    const char* recusa = nullptr;
    if (Funcoes::ExisteChaves("ENTIDADE", {{"CODCLI", cli}, {"BLOQUEIO", "S"}}))
      recusa = "Cliente Bloqueado.";
    else if (Funcoes::ExisteChaves("ENTIDADE", {{"CODCLI", cli}, {"ATIVO", "N"}}))
      recusa = "Cliente Inativo.";
    if (recusa) {
      Mensagem(recusa);
      EdtCodConsCli->SetText("");
      if (EdtCodConsCli->CanFocus()) SetActiveControl(EdtCodConsCli);
      return;
    }
  }
  Ocupado espera(this);
  oSLFalsLista->Clear();
  ConsultaFAL("N");
}

void TfmFatTngCobDev::EdtFALExit(TObject*) {
  const String fal = Trim(EdtFAL->Text());
  if (fal.empty()) return;
  auto volta = [&] {
    EdtFAL->SetText("");
    if (EdtFAL->CanFocus()) SetActiveControl(EdtFAL);
  };
  const String cliente = Trim(Coluna("FAL", "NUMERO", fal, "CLIENTE"));
  const String atual = Trim(EdtCodConsCli->Text());
  if (!atual.empty() && atual != cliente) {
    Mensagem("FAL com cliente diferente do selecionado. \r\nImpossível continuar.");
    volta();
    return;
  }
  if (atual.empty()) EdtCodConsCli->SetText(cliente);
  const char* recusa = nullptr;
  if (Funcoes::ExisteChaves("ENTIDADE", {{"CODCLI", cliente}, {"BLOQUEIO", "S"}}))
    recusa = "Cliente Bloqueado.";
  else if (Funcoes::ExisteChaves("ENTIDADE", {{"CODCLI", cliente}, {"ATIVO", "N"}}))
    recusa = "Cliente Inativo.";
  if (recusa) {
    Mensagem(recusa);
    volta();
    EdtCodConsCli->SetText("");
    return;
  }
  oSLFalsLista->Add(fal);
  ConsultaFAL("S");
  volta();
}

// ---------------------------------------------------------------- screen states

void TfmFatTngCobDev::Estado(bool nota) {
  pnlGDados->SetEnabled(nota);
  BitBtn1->SetEnabled(nota);
  BitBtn2->SetEnabled(nota);
  BitBtn3->SetEnabled(!nota);
  BitBtn4->SetEnabled(!nota);
}

void TfmFatTngCobDev::LimpaTela() {
  for (TClientDataSet* d : {TbAFaturar, TbAFaturarResum, TbDevol, TbEmpenho, TbEmpenhoDev}) d->EmptyDataSet();
  edtGCodCliente->SetText("");
  edtGCodClienteChange(edtGCodCliente);
  for (TEdit* e : {edtGNomeCliente, EdtUF, edtGCodTransportadora, edtGNomeTransportadora, EdtCodRedesp, EdtCodRep,
                   edtGNatureza, EdtNatDev, edtGEspecie, EdtCliDev})
    e->SetText("");
  CbMensagens->SetChecked(false);
  CbReproc->SetChecked(false);
  dteGEmissao->SetDate(0);
  dteGSaida->SetDate(0);
  edtGVolumes->SetText("0");
  for (TVXCurrEdit* e : {edtGTotalNota, edtGBaseCalculo, EdtPesoCobLq, EdtPesoCobBr, EdtPesoDevLq, EdtPesoDevBr,
                         EdtValICMS, EdtValorProd, EdtComFat, EdtComRec, EdtValPIS, EdtValCOFINS, EdtBasePISCOFINS,
                         edtGTotalDev, EdtValDesc, EdtDespesas})
    e->SetValue(0);
  stgGDuplicatas->SetRowCount(2);
  for (int c = 0; c < 3; ++c) stgGDuplicatas->SetCells(c, 1, "");
  VFals.clear();
  VLotes.clear();
  MmDadosAd->Lines().Clear();
  MmDadosAdDev->Lines().Clear();
  oSLFals->Clear();
  oSLFalsLista->Clear();
  CbTpFrete->SetItemIndex(0);
  CbTpFreteRed->SetItemIndex(0);
  PageControl1->SetActivePage(TabCobranca);
  TabSheet1->SetTabVisible(true);
  PageControl2->SetActivePage(TabSheet1);
  TabSheet2->SetTabVisible(false);
  edtGVencimento0->SetText("0");
  for (int i = 1; i < 11; ++i) vencimentos_[i]->SetText("");
}

void TfmFatTngCobDev::BitBtn2Click(TObject*) {
  LimpaTela();
  Estado(false);
}

void TfmFatTngCobDev::BitBtn11Click(TObject*) {
  LimpaTela();
  IniciaFaturamento();
}

void TfmFatTngCobDev::BuscaDados() {
  const TDateTime hoje = Date();
  dteGEmissao->SetDate(hoje);
  dteGSaida->SetDate(hoje);
  EdtSerie->SetText(EmpresaTng("EMP_SERIENF"));
  const String especie = Trim(EmpresaTng("EMP_ESPECIE"));
  edtGEspecie->SetText(especie.empty() ? String("ROLOS") : especie);
  EdtSitDup->SetText(EmpresaTng("EMP_SITUACAO"));
  EdtTaxa->SetValue(Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName("EMP_TAXA")->AsFloat() : 0);
  edtGCodCliente->SetText(TbConsulta->FieldByName("CLIENTE")->AsString());
}

// "&Incluir": loads the lines of every ticked FAL.
void TfmFatTngCobDev::BitBtn4Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) Abort();
  Estado(true);
  btnGEmpenho->SetEnabled(false);
  for (TClientDataSet* d : {TbAFaturar, TbAFaturarResum, TbDevol, TbEmpenho, TbEmpenhoDev}) d->EmptyDataSet();
  BuscaDados();
  for (TbConsulta->First(); !TbConsulta->Eof(); TbConsulta->Next()) {
    const String fal = TbConsulta->FieldByName("NUMERO")->AsString();
    if (TbAFaturar->Locate("FAL", Variant(fal))) continue;
    if (TbConsulta->FieldByName("SEL")->AsString() != "S") continue;
    const String ncm = TbConsulta->FieldByName("COD_CLAFIS")->AsString();
    BuscaItens(fal, ncm);
    BuscaEstampas(fal, ncm);
    BuscaServicosFal(fal, ncm);
    BuscaServicosFluxo(fal, ncm);
  }
  edtGNaturezaChange(edtGNatureza);
}

// ---------------------------------------------------------------- header defaults

void TfmFatTngCobDev::edtGCodClienteChange(TObject*) {
  const String cli = Trim(edtGCodCliente->Text());
  const Linhas r =
      cli.empty() ? Linhas{}
                  : Abre("SELECT C.NOME, CI.COD_EST, C.TRANSPORTE, C.NATUREZA, C.COM1, C.COM2, C.CODREP, C.REDESP, "
                         "C.CLASSE, C.HISTORICO, C.CONSUMOS, C.CIF, C.REDESP_CIF FROM " + T("ENTIDADE") + " C "
                         "LEFT JOIN " + T("CADCEP") + " CE ON CE.CEP = C.CEP LEFT JOIN " + T("CIDADE") +
                             " CI ON CI.COD_CID = CE.COD_CID WHERE C.CODCLI = :C",
                         {{"C", cli}}, 1);
  if (r.empty()) {
    for (TEdit* e : {edtGNomeCliente, EdtUF, edtGCodTransportadora, edtGNatureza, EdtCodRep, EdtCodRedesp, EdtClasse,
                     EdtHist, EdtCliDev})
      e->SetText("");
    EdtComFat->SetValue(0);
    EdtComRec->SetValue(0);
    EdtIndice->SetValue(100);
    return;
  }
  const auto& l = r[0];
  edtGNomeCliente->SetText(Texto(l[0]));
  EdtUF->SetText(UpperCase(Trim(Texto(l[1]))));
  edtGCodTransportadora->SetText(Trim(Texto(l[2])));
  edtGNatureza->SetText(Trim(Texto(l[3])));
  EdtComFat->SetValue(Numero(l[4]));
  EdtComRec->SetValue(Numero(l[5]));
  EdtCodRep->SetText(Trim(Texto(l[6])));
  EdtCodRedesp->SetText(Trim(Texto(l[7])));
  EdtClasse->SetText(Trim(Texto(l[8])));
  EdtHist->SetText(Trim(Texto(l[9])));
  const double consumos = Numero(l[10]);
  EdtIndice->SetValue(consumos > 0 ? consumos : 100);
  const int cif = InteiroTng(Texto(l[11])), red = InteiroTng(Texto(l[12]));
  if (cif >= 1 && cif <= 6) CbTpFrete->SetItemIndex(cif - 1);
  if (red >= 1 && red <= 6) CbTpFreteRed->SetItemIndex(red - 1);
  EdtCliDev->SetText(cli);
  ConsultaNotaEntrada();
  Atualiza_Condicao();
}

void TfmFatTngCobDev::edtGCodClienteExit(TObject*) {
  Funcoes::ObsCliente(Trim(edtGCodCliente->Text()));
  EdtCliDev->SetText(edtGCodCliente->Text());
}

void TfmFatTngCobDev::ComissoesRegiao(const String& Tabela_, double& Com1, double& Com2) {
  Com1 = Com2 = 0;
  const Linhas r = Abre("SELECT COM1, COM2 FROM " + T("REGIAO") + " WHERE REGIAO = :R", {{"R", Tabela_}}, 1);
  if (r.empty()) return;
  Com1 = Numero(r[0][0]);
  Com2 = Numero(r[0][1]);
}

// The commissions still at 0 from the price table, then from the representative.
void TfmFatTngCobDev::ComissoesEmZero(bool incluiRepresentante) {
  double c1 = 0, c2 = 0;
  ComissoesRegiao(sTabPreco, c1, c2);
  if (EdtComRec->Value() == 0) EdtComRec->SetValue(c2);
  if (EdtComFat->Value() == 0) EdtComFat->SetValue(c1);
  const String rep = Trim(EdtCodRep->Text());
  if (EdtComRec->Value() == 0) EdtComRec->SetValue(Numero(Coluna("REPRESEN", "CODREP", rep, "COMISSAO2")));
  if (incluiRepresentante && EdtComFat->Value() == 0)
    EdtComFat->SetValue(Numero(Coluna("REPRESEN", "CODREP", rep, "COMISSAO")));
}

void TfmFatTngCobDev::EdtCodRepChange(TObject*) {
  EdtNomeRep->SetText(Coluna("REPRESEN", "CODREP", Trim(EdtCodRep->Text()), "NOME"));
  ComissoesEmZero(true);
}

void TfmFatTngCobDev::EdtCodRepExit(TObject*) {
  const String rep = Trim(EdtCodRep->Text());
  if (rep.empty()) {
    if (auto* p = dynamic_cast<TPesquisa*>(FindComponent("PqRep"))) p->AbrePesquisa();
    return;
  }
  if (!Funcoes::ExisteChave("REPRESEN", "CODREP", rep)) {
    Mensagem("Representante não encontrado.");
    if (EdtCodRep->CanFocus()) SetActiveControl(EdtCodRep);
  }
}

void TfmFatTngCobDev::edtGCodTransportadoraChange(TObject*) {
  edtGNomeTransportadora->SetText(Coluna("TABTRAN", "CODIGO", Trim(edtGCodTransportadora->Text()), "NOME"));
}

void TfmFatTngCobDev::edtGCodTransportadoraExit(TObject*) {
  const String t = Trim(edtGCodTransportadora->Text());
  if (t.empty()) {
    if (auto* p = dynamic_cast<TPesquisa*>(FindComponent("PqTran"))) p->AbrePesquisa();
    return;
  }
  if (!Funcoes::ExisteChave("TABTRAN", "CODIGO", t)) {
    Mensagem("Transportadora inválida.");
    edtGCodTransportadora->SetText("");
    if (edtGCodTransportadora->CanFocus()) SetActiveControl(edtGCodTransportadora);
  }
}

void TfmFatTngCobDev::EdtCodRedespChange(TObject*) {
  EdtNomeRedesp->SetText(Coluna("TABTRAN", "CODIGO", Trim(EdtCodRedesp->Text()), "NOME"));
}

void TfmFatTngCobDev::EdtCodRedespExit(TObject*) {
  const String t = Trim(EdtCodRedesp->Text());
  if (!t.empty() && !Funcoes::ExisteChave("TABTRAN", "CODIGO", t)) {
    Mensagem("Transportadora inválida.");
    EdtCodRedesp->SetText("");
    if (EdtCodRedesp->CanFocus()) SetActiveControl(EdtCodRedesp);
  }
}

void TfmFatTngCobDev::EdtCliDevChange(TObject*) {
  EdtNomeDev->SetText(Coluna("ENTIDADE", "CODCLI", Trim(EdtCliDev->Text()), "NOME"));
}

void TfmFatTngCobDev::CbMensagensClick(TObject*) { btnGEmpenho->SetEnabled(CbMensagens->Checked()); }

void TfmFatTngCobDev::btnGEmpenhoClick(TObject*) {
  Funcoes::Carrega_Form("modBilling", "TfmFatEmpenho", "", false, true);
  auto* f = dynamic_cast<TfmFatEmpenho*>(Application->FindComponent("fmFatEmpenho"));
  if (!f) return;
  f->SetTab(TbEmpenho);
  f->Inicializa();
}

void TfmFatTngCobDev::PqAClienteFechaPesquisa(TObject* Sender) {
  EdtCodConsCli->SetText(Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa("CODCLI")));
}
void TfmFatTngCobDev::PqCliDevFechaPesquisa(TObject* Sender) {
  EdtCliDev->SetText(Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa("CODCLI")));
}
void TfmFatTngCobDev::PqTranFechaPesquisa(TObject* Sender) {
  edtGCodTransportadora->SetText(Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa("CODIGO")));
}
void TfmFatTngCobDev::PqRepFechaPesquisa(TObject* Sender) {
  EdtCodRep->SetText(Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa("CODREP")));
}
void TfmFatTngCobDev::PqNatCobFechaPesquisa(TObject* Sender) {
  edtGNatureza->SetText(Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa("NATUREZA")));
  if (bNatCobFocus && edtGNatureza->CanFocus()) SetActiveControl(edtGNatureza);
}
void TfmFatTngCobDev::PqNatDevFechaPesquisa(TObject* Sender) {
  EdtNatDev->SetText(Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa("NATUREZA")));
  if (bNatDevFocus && EdtNatDev->CanFocus()) SetActiveControl(EdtNatDev);
}

// ---------------------------------------------------------------- searches of the line grids

namespace {

TPesquisa* PesquisaTng(TForm* f, const char* nome) { return dynamic_cast<TPesquisa*>(f->FindComponent(nome)); }

}  // namespace

// Leaving a cell: the line is posted and its nature, unit or colour checked.
bool TfmFatTngCobDev::SaiCelula(TClientDataSet* d, const String& c, bool cobranca) {
  if (!SameText(c, "Natureza") && !SameText(c, "Unidade") && !(cobranca && SameText(c, "Cor"))) return false;
  if (d->State() == dsEdit || d->State() == dsInsert) d->Post();
  d->Edit();
  TField* f = d->FieldByName(c);
  const String v = Trim(f->AsString());
  const String produto = Trim(d->FieldByName("Codigo")->AsString());
  const char* colunaUnidade = cobranca ? "UNI_VOZUV" : "UNIDADE";
  if (SameText(c, "Natureza")) {
    if (!v.empty() && !Funcoes::ExisteChave("NATUREZA", "NATUREZA", v)) {
      Mensagem("Natureza inválida.");
      f->SetAsString("");
    }
  } else if (SameText(c, "Unidade")) {
    if (cobranca && v.empty()) {
      f->SetAsString(Coluna("PRODUTO", "CODIGO", produto, colunaUnidade));
    } else if (!produto.empty() && (v.empty() || !Funcoes::ExisteChave("UNIDADE", "UNIDADE", v))) {
      Mensagem("Unidade inválida.");
      f->SetAsString(Coluna("PRODUTO", "CODIGO", produto, colunaUnidade));
    }
  } else if (d->FieldByName("Tipo")->AsString() == "S" && !Funcoes::ExisteChave("CADCORTIN", "CODIGO", v)) {
    Mensagem("Cor Inválida.");
  }
  d->Post();
  if (cobranca && SameText(c, "Natureza")) AtualizaTributacaoCFOP(Cob("Natureza")->AsString());
  return true;
}

namespace {

bool SaiDaCelula(Word k) {
  return k == VK_TAB || k == VK_ESCAPE || k == VK_LEFT || k == VK_RIGHT || k == VK_UP || k == VK_DOWN;
}

}  // namespace

void TfmFatTngCobDev::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  if (TbAFaturar->IsEmpty()) return;
  TField* f = DBGrid1->SelectedField();
  if (!f) return;
  const String c = f->FieldName();
  if (SaiDaCelula(Key)) {
    SaiCelula(TbAFaturar, c, true);
    return;
  }
  if (Key != VK_F4) return;
  const char* pq = SameText(c, "ClaFis")     ? "PqCClaFis"
                   : SameText(c, "ClaTrib")  ? "PqCClaTrib"
                   : SameText(c, "Natureza") ? "PqNatItemCob"
                   : SameText(c, "Unidade")  ? "PqUnidadeFaturar"
                   : SameText(c, "Cor") && Cob("Tipo")->AsString() == "S" ? "PqCor"
                                                                          : nullptr;
  if (pq) PesquisaTng(this, pq)->AbrePesquisa();
}

void TfmFatTngCobDev::DBGrid3KeyDown(TObject*, Word& Key, TShiftState) {
  if (TbDevol->IsEmpty()) return;
  TField* f = DBGrid3->SelectedField();
  const String c = f ? f->FieldName() : String();
  if (SaiDaCelula(Key)) {
    SaiCelula(TbDevol, c, false);
    return;
  }
  if (Key != VK_F4) return;
  const char* pq = SameText(c, "ClaFis")     ? "PqDClaFis"
                   : SameText(c, "ClaTrib")  ? "PqDClaTrib"
                   : SameText(c, "Natureza") ? "PqNatItemDev"
                   : SameText(c, "Unidade")  ? "PqUnidade"
                                             : "PqNotaEntra";
  PesquisaTng(this, pq)->AbrePesquisa();
}

// The code chosen in a search of a line grid goes into the line's column.
void TfmFatTngCobDev::PqLinhaFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const String nome = pq->Name();
  const bool devolucao = nome == "PqDClaFis" || nome == "PqDClaTrib" || nome == "PqNatItemDev" || nome == "PqUnidade";
  TClientDataSet* d = devolucao ? TbDevol : TbAFaturar;
  const char* campo = nome.find("ClaFis") != String::npos   ? "ClaFis"
                      : nome.find("ClaTrib") != String::npos ? "ClaTrib"
                      : nome.find("NatItem") != String::npos ? "Natureza"
                      : nome.find("Unidade") != String::npos ? "Unidade"
                                                              : "Cor";
  const char* coluna = SameText(campo, "Natureza") ? "NATUREZA" : SameText(campo, "Unidade") ? "UNIDADE" : "CODIGO";
  const String valor = Texto(pq->RetornoPesquisa(coluna));
  if (d->State() == dsEdit || d->State() == dsInsert) d->Post();
  d->Edit();
  d->FieldByName(campo)->SetAsString(valor);
  d->Post();
  if (!devolucao && SameText(campo, "Natureza")) AtualizaTributacaoCFOP(valor);
}

void TfmFatTngCobDev::ConsultaNotaEntrada() {
  TPesquisa* pq = PesquisaTng(this, "PqNotaEntra");
  if (!pq) return;
  TField* f = DBGrid3->SelectedField();
  const bool porCodigo = f && SameText(f->FieldName(), "Codigo");
  const String inicio = porCodigo ? "SELECT NI.CODIGO, SUBSTRING(NI.DESCRICAO FROM 1 FOR 30) AS DESCRICAO, NI.NOTA, "
                                    "NI.ORDEM, NI.LOTE, "
                                  : "SELECT NI.NOTA, NI.CODIGO, SUBSTRING(NI.DESCRICAO FROM 1 FOR 30) AS DESCRICAO, "
                                    "NI.ORDEM, NI.LOTE, ";
  pq->BuscaSQL().Clear();
  pq->BuscaSQL().Add(inicio + "(SELECT MAX(SUBSTRING(E.NOME FROM 1 FOR 30)) FROM " + T("NFTIN") + " T INNER JOIN " +
                     T("ENTIDADE") + " E ON E.CODCLI = T.EMISSOR WHERE T.NOTA = NI.NOTA AND T.CLIENTE = NI.CODCLI) "
                     "AS EMISSOR, NI.PESO_NOTA - NI.PESO_DEVOL AS SALDO, NI.PESO_NOTA, NI.PESO_DEVOL, NI.GRAMATURA, "
                     "NI.LARGURA, NI.CODCLI FROM " + T("NFITIN") + " NI WHERE NI.CODCLI = " +
                     Funcoes::TextoSQL(Trim(edtGCodCliente->Text())) + " AND NI.PESO_NOTA > NI.PESO_DEVOL");
}

// Points the current return line to the chosen line of the customer's invoice, with its whole open
// balance.
void TfmFatTngCobDev::PqNotaEntraFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const String nota = Texto(pq->RetornoPesquisa("NOTA")), codcli = Texto(pq->RetornoPesquisa("CODCLI")),
               codigo = Texto(pq->RetornoPesquisa("CODIGO")), lote = Texto(pq->RetornoPesquisa("LOTE"));
  const int ordem = int(Numero(pq->RetornoPesquisa("ORDEM")));
  if (TbDevol->IsEmpty()) return;
  {
    const TBookmark atual = TbDevol->GetBookmark();
    bool repetida = false;
    for (TbDevol->First(); !TbDevol->Eof() && !repetida; TbDevol->Next())
      repetida = Dev("Nota")->AsString() == nota && Dev("Ord_NF")->AsInteger() == ordem;
    TbDevol->GotoBookmark(atual);
    if (repetida) {
      Mensagem("Item já selecionado para devolução.");
      return;
    }
  }
  const Linhas r = Abre("SELECT T.NOTA, T.CLIENTE, T.NATUREZA, T.SERIE, T.DANFE, NI.DESCRICAO, NI.CODIGO, NI.ORDEM, "
                        "COALESCE(NI.PESO_NOTA, 0) - COALESCE(NI.PESO_DEVOL, 0), NI.VALOR, NI.CLAFIS, NI.LOTE, "
                        "NI.ROLOS, P.CODTRIB, P.CODSPED, P.UNIDADE, P.ORIGEM FROM " + T("NFTIN") + " T LEFT JOIN " +
                            T("NFITIN") + " NI ON NI.NOTA = T.NOTA AND NI.CODCLI = T.CLIENTE LEFT JOIN " +
                            T("PRODUTO") + " P ON P.CODIGO = NI.CODIGO WHERE T.NOTA = :N AND T.CLIENTE = :C AND "
                            "NI.CODIGO = :P AND NI.LOTE = :L AND NI.ORDEM = :O",
                        {{"N", nota}, {"C", codcli}, {"P", codigo}, {"L", lote}, {"O", Variant(int64_t(ordem))}}, 1);
  if (r.empty()) return;
  auto s = [&](size_t i) { return Texto(r[0][i]); };
  TbDevol->Edit();
  Dev("Nota")->SetAsString(s(0));
  Dev("CodCli")->SetAsString(s(1));
  Dev("Descricao")->SetAsString(Copy(s(5), 1, 100));
  Dev("Codigo")->SetAsString(s(6));
  Dev("Ord_NF")->SetAsInteger(int(Numero(r[0][7])));
  Dev("Saldo_dev")->SetAsFloat(Numero(r[0][8]));
  Dev("Peso")->SetAsFloat(Numero(r[0][8]));
  Dev("Preco")->SetAsFloat(Numero(r[0][9]));
  Dev("ClaFis")->SetAsString(s(10));
  Dev("Lote")->SetAsString(s(11));
  Dev("Nat_Entra")->SetAsString(s(2));
  Dev("Rolo")->SetAsInteger(int(Numero(r[0][12])));
  Dev("ClaTrib")->SetAsString(s(13));
  Dev("CodSped")->SetAsString(Copy(s(14), 1, 2));
  Dev("Unidade")->SetAsString(s(15));
  Dev("Origem")->SetAsString(s(16));
  Dev("Natureza")->SetAsString(Trim(EdtNatDev->Text()));
  Dev("Serie")->SetAsString(s(3));
  Dev("ChaveNFe")->SetAsString(s(4));
  TbDevol->Post();
}
