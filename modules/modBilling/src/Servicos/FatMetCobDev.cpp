// The charge, return and remittance invoicing screen: its data sets, the document list and its
// actions, the entry mode, the customer defaults, the loaders of the three line lists and the small
// look-ups of the header.
#include "Servicos/FatMetCobDev.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EmissaoNotas.h"
#include "FatComum.h"
#include "FatEmpenho.h"
#include "FuncaoFat.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Custos.h"
#include "Funcoes/Fiscal.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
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
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

VX_LAYOUT(TfmFatMetCobDev,
          VX_MEMBERS(PageControl2, PageControl1, TabAcesso, TabManutencao, TabCobranca, TabRemessa, TabDevolucao,
                     TabDadosAdic, edtCodCli, edtDescCli, edtCodSetor, edtDescSetor, edtCodParte, edtDescParte, edtMov,
                     dtInicio, dtFim, rgDocumento, rgStatus, cbParteProc, btnConsultar, btnFechar, DBGridAcesso,
                     Carregar1, GerarNotas1, AplicarTodos1, pnlGDados, dteGEmissao, dteGSaida, edtGCodCliente,
                     edtGNomeCliente, EdtCliDev, EdtNomeDev, edtGEspecie, edtGCodTransportadora,
                     edtGNomeTransportadora, EdtPlaca, EdtCodRedesp, EdtNomeRedesp, edtGNatureza, EdtDescNat)
              VX_MEMBERS(EdtNatDev, EdtDescNatDev, edtGVolumes, EdtCodRep, EdtNomeRep, EdtCodTab, EdtDescTab, EdtSerie,
                         EdtSitDup, EdtClasse, EdtHist, edtDocto, CbTpFrete, CbTpFreteRed, CbPrazo, EdtPBruto, EdtPLiq,
                         EdtComFat, EdtComRec, EdtTaxa, EdtAliquota, EdtAliqDev, edtGVencimento0, edtGVencimento1,
                         edtGVencimento2, edtGVencimento3, edtGVencimento4, edtGVencimento5, edtGVencimento6,
                         edtGVencimento7, edtGVencimento8, edtGVencimento9, edtGVencimento10, edtGVencimento11,
                         stgGDuplicatas, cbTIN160, CbMensagens, CbBaixaEstoqueCob, CbBaixaEstoqueDev, btnGEmpenho)
                  VX_MEMBERS(EdtValProdCob, EdtValDesc, edtGTotalCob, edtGTotalPecas, edtGBaseCalculo, EdtValorICMS,
                             EdtValPIS, EdtValCOFINS, EdtTotCusto, EdtValProdDev, edtGTotalDev, edtGTotalPecasDev,
                             edtGBaseCalcDev, EdtValorICMSDev, edtGTotalNota, DBGrid1, DBGridRemessa, DBGridDevol,
                             MmAdicionais, mmDadosAdicDevol, tbDocto, TbItens, TbDevol, TbEmpenho, BitBtn4, BitBtn1,
                             BitBtn2, BitBtn5, BitBtn3)
                      VX_HANDLERS(FormCreate, FormClose, FormKeyPress, btnConsultarClick, btnFecharClick,
                                  edtCodCliChange, edtCodSetorChange, edtCodParteChange, DBGridAcessoDblClick,
                                  DBGridAcessoKeyDown, Carregar1Click, GerarNotas1Click, AplicarTodos1Click,
                                  pmDoctoPopup, pqNatDev3FechaPesquisa, BitBtn4Click, BitBtn1Click, BitBtn2Click,
                                  BitBtn5Click, edtGCodClienteChange, edtGCodClienteExit, edtGCodTransportadoraChange,
                                  edtGCodTransportadoraExit, EdtCodRedespChange, EdtCodRedespExit, EdtCodRepChange,
                                  EdtCodRepExit, EdtCliDevChange, EdtCodTabChange, edtGNaturezaChange,
                                  edtGNaturezaExit, EdtNatDevChange, EdtNatDevExit, CbMensagensClick,
                                  btnGEmpenhoClick, PageControl1Change, DBGrid1KeyDown, DBGridDevolKeyDown,
                                  PqFechaPesquisa, PqNotaFechaPesquisa, PqNotaEntraFechaPesquisa,
                                  PqNotasFechaPesquisa, ContaOrdemClick, BuscarInsumos1Click,
                                  PqNFpopupFechaPesquisa, BuscarTecelagem1Click, PqTecelItemFechaPesquisa))

namespace {

struct CampoMet {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};

void DefineMet(TClientDataSet* d, std::initializer_list<CampoMet> campos, const char* indice = nullptr) {
  if (d->Active()) d->Close();
  d->FieldDefs().Clear();
  for (const CampoMet& c : campos) d->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  d->CreateDataSet();
  if (indice) d->SetIndexFieldNames(indice);
}

String EmpresaMet(const char* coluna) {
  return Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName(coluna)->AsString() : String();
}

double ArredondaMet(double v, int n) {
  return NumeroTexto(FormatFloatC(n == 2 ? "0.00" : n == 4 ? "0.0000" : "0.000000", v));
}

String TM(const String& raiz) { return Funcoes::DBLocal(raiz); }

TPesquisa* PesquisaMet(TForm* f, const char* nome) { return dynamic_cast<TPesquisa*>(f->FindComponent(nome)); }

TColumn* ColunaMet(TVXDBGrid* g, const char* campo) {
  for (int i = 0; i < g->Columns().Count(); ++i)
    if (SameText(g->Columns()[i]->FieldName(), campo)) return g->Columns()[i];
  return nullptr;
}

bool SaiDaCelulaMet(Word k) {
  return k == VK_TAB || k == VK_ESCAPE || k == VK_LEFT || k == VK_RIGHT || k == VK_UP || k == VK_DOWN;
}

void PostaMet(TDataSet* d) {
  if (d->Active() && (d->State() == dsEdit || d->State() == dsInsert)) d->Post();
}

// The fiscal data of a code: the product's when it is a product, else the material's.
struct FiscalMet {
  String unidade, clatrib, origem, codsped, pis, ipi, cofins, tipo = "P";
};

FiscalMet LeFiscal(const Variant& prodCodigo, const std::vector<Variant>& prod, const std::vector<Variant>& mat) {
  FiscalMet f;
  const bool produto = !prodCodigo.IsNull() && !Trim(Texto(prodCodigo)).empty();
  const auto& v = produto ? prod : mat;
  f.unidade = Texto(v[0]);
  f.clatrib = Texto(v[1]);
  f.origem = Texto(v[2]);
  f.codsped = Copy(Texto(v[3]), 1, 2);
  f.pis = Texto(v[4]);
  f.ipi = Texto(v[5]);
  f.cofins = Texto(v[6]);
  f.tipo = produto ? "P" : "M";
  return f;
}

// Columns of a customer-invoice line with its product and material, as the loaders read them.
const char* const kColunasNF =
    "T.NOTA, T.CLIENTE, T.DATA, T.SERIE, NI.CODIGO, NI.DESCRICAO, NI.ORDEM, "
    "COALESCE(NI.PESO_NOTA, 0) - COALESCE(NI.PESO_DEVOL, 0), NI.VALOR, NI.CLAFIS, NI.LOTE, "
    "P.CODIGO, P.UNIDADE, P.CODTRIB, P.ORIGEM, P.CODSPED, P.TRIB_PIS, P.TRIB_IPI, P.TRIB_COFINS, "
    "M.UNIDADE, M.CODTRI, M.ORIGEM, M.CODSPED, M.TRIB_PIS, M.TRIB_IPI, M.TRIB_COFINS";

String FromNF() {
  return " FROM " + TM("NFTIN") + " T INNER JOIN " + TM("NFITIN") +
         " NI ON NI.NOTA = T.NOTA AND NI.CODCLI = T.CLIENTE LEFT JOIN " + TM("PRODUTO") +
         " P ON P.CODIGO = NI.CODIGO LEFT JOIN " + TM("MATERIAL") + " M ON M.CODIGO = NI.CODIGO ";
}

}  // namespace

TfmFatMetCobDev::TfmFatMetCobDev(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

int TfmFatMetCobDev::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

TField* TfmFatMetCobDev::It(const char* nome) const { return TbItens->FieldByName(nome); }
TField* TfmFatMetCobDev::Dv(const char* nome) const { return TbDevol->FieldByName(nome); }

void TfmFatMetCobDev::CriaTabelas() {
  DefineMet(tbDocto, {{"Sel", ftString, 1},
                      {"TipoDoc", ftString, 2},
                      {"Numero", ftString, 9},
                      {"CodCli", ftString, 5},
                      {"NomeCli", ftString, 80},
                      {"Setor", ftString, 3},
                      {"Parte", ftString, 2},
                      {"Mov", ftInteger, 0},
                      {"NatDevol", ftString, 7}});
  DefineMet(TbItens, {{"Codigo", ftString, 15},   {"Descricao", ftString, 100}, {"Unidade", ftString, 3},
                      {"Preco", ftFloat, 0},       {"Qtde", ftFloat, 0},         {"Valor", ftFloat, 0},
                      {"ClaFis", ftString, 3},     {"ClaTrib", ftString, 3},     {"Nota", ftString, 9},
                      {"Pedido", ftString, 12},    {"Custo", ftFloat, 0},        {"Lote", ftString, 15},
                      {"Ord_Ped", ftInteger, 0},   {"CodSped", ftString, 2},     {"Trib_PIS", ftString, 3},
                      {"Trib_IPI", ftString, 3},   {"Trib_Cofins", ftString, 3}, {"Origem", ftString, 2},
                      {"Natureza", ftString, 7},   {"Perc_ICMS", ftFloat, 0},    {"Base_ICMS", ftFloat, 0},
                      {"Val_ICMS", ftFloat, 0},    {"Base_PIS", ftFloat, 0},     {"Base_COFINS", ftFloat, 0},
                      {"Desconto", ftFloat, 0},    {"Cor", ftString, 6},         {"Tam", ftString, 4},
                      {"TipoItem", ftString, 1},   {"TipoDoc", ftString, 2},     {"CodCli", ftString, 5},
                      {"Setor", ftString, 3},      {"Parte", ftString, 2},       {"Mov", ftInteger, 0}});
  DefineMet(TbDevol, {{"Nota", ftString, 9},        {"Ord_NF", ftString, 4},    {"Ordem", ftString, 4},
                      {"Codigo", ftString, 15},     {"Descricao", ftString, 100}, {"Saldo", ftFloat, 0},
                      {"Preco", ftFloat, 0},        {"Qtde", ftFloat, 0},       {"Valor", ftFloat, 0},
                      {"CodCli", ftString, 5},      {"Dt_Emi", ftDate, 0},      {"Serie", ftString, 3},
                      {"ClaFis", ftString, 3},      {"ClaTrib", ftString, 3},   {"Unidade", ftString, 3},
                      {"Lote", ftString, 15},       {"Pedido", ftString, 12},   {"Custo", ftFloat, 0},
                      {"CodSped", ftString, 2},     {"Trib_PIS", ftString, 3},  {"Trib_IPI", ftString, 3},
                      {"Trib_Cofins", ftString, 3}, {"Origem", ftString, 2},    {"TpItem", ftString, 1},
                      {"Natureza", ftString, 7},    {"Perc_ICMS", ftFloat, 0},  {"Base_ICMS", ftFloat, 0},
                      {"Val_ICMS", ftFloat, 0}});
  DefineMet(TbEmpenho, {{"Codigo", ftString, 15},
                        {"Descricao", ftString, 100},
                        {"TipoVal", ftString, 1},
                        {"Tipo", ftString, 1},
                        {"Preco", ftFloat, 0},
                        {"Valor", ftFloat, 0},
                        {"Subtotal", ftString, 1},
                        {"Ordem", ftInteger, 0}},
            "Ordem");
  TbItens->BeforePost = [](TDataSet* d) {
    d->FieldByName("Valor")->SetAsFloat(
        ArredondaMet(d->FieldByName("Qtde")->AsFloat() * d->FieldByName("Preco")->AsFloat(), 2));
  };
  TbDevol->BeforePost = [this](TDataSet* d) {
    if (d->FieldByName("Qtde")->AsFloat() > d->FieldByName("Saldo")->AsFloat() + 1e-9) {
      Mensagem("Quantidade maior que o saldo.");
      d->FieldByName("Qtde")->SetAsFloat(0);
      Abort();
    }
    d->FieldByName("Valor")->SetAsFloat(
        ArredondaMet(d->FieldByName("Qtde")->AsFloat() * d->FieldByName("Preco")->AsFloat(), 2));
  };
  // the user never adds rows to the document list
  tbDocto->AfterInsert = [this](TDataSet* d) {
    if (!carregando_) d->Cancel();
  };
}

void TfmFatMetCobDev::FormCreate(TObject*) {
  using Funcoes::BuscaParametro;
  sParamTIN160 = Trim(BuscaParametro("TIN", 160));
  sParamFAT30 = Trim(BuscaParametro("FAT", 30));
  sParamFAT50 = Trim(BuscaParametro("FAT", 50));
  sParamFAT110 = Trim(BuscaParametro("FAT", 110));
  sParamFAC40 = Trim(BuscaParametro("FAC", 40));
  sParamPRO100 = Trim(BuscaParametro("PRO", 100));
  TEdit* v[12] = {edtGVencimento0, edtGVencimento1, edtGVencimento2, edtGVencimento3,
                  edtGVencimento4, edtGVencimento5, edtGVencimento6, edtGVencimento7,
                  edtGVencimento8, edtGVencimento9, edtGVencimento10, edtGVencimento11};
  for (int i = 0; i < 12; ++i) vencimentos_[i] = v[i];
  DBFaturamento = new TVXDatabase(this);
  DBFaturamento->Transaction()->AutoCommit = true;
  DBFaturamento->GetDatabase(Tabela->IBDatabase);
  CriaTabelas();
  cbTIN160->SetChecked(sParamTIN160 != "N");
  bFaturaAutomatico = false;
  int a, m, d;
  DecodeDate(Date(), a, m, d);
  const int mesAnt = m == 1 ? 12 : m - 1, anoAnt = m == 1 ? a - 1 : a;
  dtInicio->SetDate(EncodeDate(Word(anoAnt), Word(mesAnt), 1));
  const int mesSeg = m == 12 ? 1 : m + 1, anoSeg = m == 12 ? a + 1 : a;
  dtFim->SetDate(EncodeDate(Word(anoSeg), Word(mesSeg), Word(DaysInAMonth(anoSeg, mesSeg))));
  const String f = sParamFAT30;
  CbTpFrete->SetItemIndex(f == "C" ? 0 : f == "T" ? 2 : f == "S" ? 3 : 1);
  CbTpFreteRed->SetItemIndex(0);
  PageControl1->SetActivePage(TabCobranca);
  PageControl2->SetActivePage(TabAcesso);
  // FAT 110 "N" locks the quantity of the charge lines
  if (TColumn* c = ColunaMet(DBGrid1, "Qtde")) {
    c->SetReadOnly(sParamFAT110 == "N");
    c->Color = sParamFAT110 == "N" ? clBtnFace : clWindow;
  }
  // PRO 100: which of colour and size the remittance grid shows
  if (sParamPRO100 == "0" || sParamPRO100 == "1" || sParamPRO100 == "2" || sParamPRO100 == "3") {
    if (TColumn* c = ColunaMet(DBGridRemessa, "Cor")) c->SetVisible(sParamPRO100 == "2" || sParamPRO100 == "3");
    if (TColumn* c = ColunaMet(DBGridRemessa, "Tam")) c->SetVisible(sParamPRO100 == "1" || sParamPRO100 == "3");
  }
  stgGDuplicatas->SetCells(0, 0, "Vencto.");
  stgGDuplicatas->SetCells(1, 0, "Valor");
  stgGDuplicatas->SetCells(2, 0, "Dia Sem.");
  edtGVencimento0->SetText("0");
  Estado(false);
}

void TfmFatMetCobDev::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  if (DBFaturamento && DBFaturamento->Connected()) DBFaturamento->SetConnected(false);
}

void TfmFatMetCobDev::FormKeyPress(TObject*, char32_t& Key) { Funcoes::pSetFocus(this, Key); }

void TfmFatMetCobDev::btnFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- document list

void TfmFatMetCobDev::edtCodCliChange(TObject*) {
  edtDescCli->SetText(Coluna("ENTIDADE", "CODCLI", Trim(edtCodCli->Text()), "NOME"));
}
void TfmFatMetCobDev::edtCodSetorChange(TObject*) {
  edtDescSetor->SetText(Coluna("CADFLUXO", "CODIGO", Trim(edtCodSetor->Text()), "DESCRICAO"));
}
void TfmFatMetCobDev::edtCodParteChange(TObject*) {
  edtDescParte->SetText(Coluna("TIPO_APL", "CODIGO", Trim(edtCodParte->Text()), "DESCRICAO"));
}

void TfmFatMetCobDev::btnConsultarClick(TObject*) {
  Ocupado espera(this);
  carregando_ = true;
  tbDocto->DisableControls();
  tbDocto->SetIndexFieldNames("");
  try {
    tbDocto->EmptyDataSet();
    if (rgDocumento->ItemIndex() == 0) {
      ConsultaNF();
    } else {
      ConsultaOP();
      ConsultaOT();
      ConsultaOB();
    }
  } catch (const std::exception& e) {
    carregando_ = false;
    tbDocto->EnableControls();
    tbDocto->First();
    Mensagem(e.what());
    return;
  }
  carregando_ = false;
  tbDocto->SetIndexFieldNames("TipoDoc;Numero;Setor;Parte;Mov");
  tbDocto->EnableControls();
  tbDocto->First();
}

namespace {

void AdicionaDocto(TClientDataSet* d, const char* tipo, const String& numero, const String& cli, const String& nome,
                   const String& setor = {}, const String& parte = {}, int mov = 0) {
  d->Append();
  d->FieldByName("Sel")->SetAsString("N");
  d->FieldByName("TipoDoc")->SetAsString(tipo);
  d->FieldByName("Numero")->SetAsString(numero);
  d->FieldByName("CodCli")->SetAsString(cli);
  d->FieldByName("NomeCli")->SetAsString(Copy(nome, 1, 80));
  d->FieldByName("Setor")->SetAsString(setor);
  d->FieldByName("Parte")->SetAsString(parte);
  d->FieldByName("Mov")->SetAsInteger(mov);
  d->Post();
}

}  // namespace

void TfmFatMetCobDev::ConsultaNF() {
  Parametros p = {{"INI", Variant::FromDate(std::floor(dtInicio->Date()))},
                  {"FIM", Variant::FromDate(std::floor(dtFim->Date()))}};
  // an invoice once, however many of its lines are open: tested by its key, nothing to sort
  String sql = "SELECT T.NOTA, T.CLIENTE, E.NOME FROM " + TM("NFTIN") + " T LEFT JOIN " + TM("ENTIDADE") +
               " E ON E.CODCLI = T.CLIENTE WHERE T.DATA_LAN BETWEEN :INI AND :FIM AND EXISTS (SELECT 1 FROM " +
               TM("NFITIN") + " NI WHERE NI.NOTA = T.NOTA AND NI.CODCLI = T.CLIENTE AND "
               "COALESCE(NI.PESO_NOTA, 0) > COALESCE(NI.PESO_DEVOL, 0))";
  if (!Trim(edtCodCli->Text()).empty()) {
    sql += " AND T.CLIENTE = :CLI";
    p.push_back({"CLI", Trim(edtCodCli->Text())});
  }
  for (const auto& l : Abre(sql, p)) AdicionaDocto(tbDocto, "NF", Texto(l[0]), Texto(l[1]), Texto(l[2]));
}

void TfmFatMetCobDev::ConsultaOP() {
  Parametros p = {{"INI", Variant::FromDate(std::floor(dtInicio->Date()))},
                  {"FIM", Variant::FromDate(std::floor(dtFim->Date()))}};
  // the main workshop of the product's part and sector: the highest code marked as main
  String sql =
      "SELECT M.NUMERO, M.SETOR, M.PARTE, F.MOV, F.CODCLI, E1.NOME, M.CODCLI, E2.NOME, "
      "(SELECT MAX(FP.CODCLI) FROM " + TM("FAC_PROD") + " FP WHERE FP.PRODUTO = O.CODIGO AND FP.PARTE = M.PARTE AND "
      "FP.SETOR = M.SETOR AND FP.PRINCIPAL = 'S') AS PRINC, "
      "(SELECT MIN(FL.SETOR) FROM " + TM("FLUXO") + " FL WHERE FL.CODIGO = F.FLUXO AND FL.ORDEM = 1) AS PRIMEIRO "
      "FROM " + TM("OF1") + " O INNER JOIN " + TM("PCP_MOV") + " M ON M.NUMERO = O.NUMERO "
      "LEFT JOIN " + TM("FACCAO") + " F ON F.NUMERO = M.NUMERO AND F.PARTE = M.PARTE AND F.OP = M.SETOR "
      "LEFT JOIN " + TM("ENTIDADE") + " E1 ON E1.CODCLI = F.CODCLI "
      "LEFT JOIN " + TM("ENTIDADE") + " E2 ON E2.CODCLI = M.CODCLI "
      "WHERE O.DT_INICIO BETWEEN :INI AND :FIM";
  if (!Trim(edtCodSetor->Text()).empty()) {
    sql += " AND M.SETOR = :SETOR";
    p.push_back({"SETOR", Trim(edtCodSetor->Text())});
  }
  if (!Trim(edtCodParte->Text()).empty()) {
    sql += " AND M.PARTE = :PARTE";
    p.push_back({"PARTE", Trim(edtCodParte->Text())});
  }
  if (!Trim(edtMov->Text()).empty()) {
    sql += " AND F.MOV = :MOV";
    p.push_back({"MOV", Variant(int64_t(StrToIntDef(Trim(edtMov->Text()), 0)))});
  }
  if (rgStatus->ItemIndex() == 1) sql += " AND COALESCE(F.NOTA_REM, '') = ''";
  if (rgStatus->ItemIndex() == 2) sql += " AND COALESCE(F.NOTA_REM, '') <> ''";
  // the rows of a step repeat per shipped colour and size: each distinct row once, in memory
  Linhas linhas;
  {
    std::set<std::string> vistas;
    for (auto& l : Abre(sql, p)) {
      std::string chave;
      for (const Variant& v : l) chave += std::string(Texto(v)) + '\x1f';
      if (vistas.insert(std::move(chave)).second) linhas.push_back(std::move(l));
    }
  }
  const String cli = Trim(edtCodCli->Text());
  std::set<std::string> comPlanejamento;
  if (cbParteProc->Checked())
    for (const auto& l : linhas)
      if (Trim(Texto(l[9])) == sParamFAC40) comPlanejamento.insert(std::string(Texto(l[0])));
  for (const auto& l : linhas) {
    const String principal = Texto(l[8]);
    if (!cli.empty() && Trim(Texto(l[4])) != cli && Trim(Texto(l[6])) != cli && Trim(principal) != cli) continue;
    if (comPlanejamento.count(std::string(Texto(l[0]))) && Trim(Texto(l[9])) != sParamFAC40) continue;
    String parceiro, nome;
    if (!Trim(Texto(l[4])).empty()) {
      parceiro = Texto(l[4]);
      nome = Texto(l[5]);
    } else if (!Trim(Texto(l[6])).empty()) {
      parceiro = Texto(l[6]);
      nome = Texto(l[7]);
    } else if (!Trim(principal).empty()) {
      parceiro = principal;
      nome = Coluna("ENTIDADE", "CODCLI", principal, "NOME");
    }
    AdicionaDocto(tbDocto, "OP", Texto(l[0]), parceiro, nome, Texto(l[1]), Texto(l[2]), int(Numero(l[3])));
  }
}

namespace {

// The status condition of weaving and dye-house orders: whether a remittance invoice names the order.
String CondicaoNotaRemessa(int status, const char* coluna) {
  if (status == 0) return {};
  const String existe = "EXISTS (SELECT 1 FROM " + TM("NOTA") + " N INNER JOIN " + TM("NOTAITEN") +
                        " NI2 ON NI2.FATURA = N.FATURA WHERE N.TIPFAT = 'R' AND COALESCE(N.IMPRESSO, '') NOT IN "
                        "('C', 'D') AND NI2.LOTE = " + coluna + ")";
  return status == 1 ? " AND NOT " + existe : " AND " + existe;
}

}  // namespace

void TfmFatMetCobDev::ConsultaOT() {
  Parametros p = {{"INI", Variant::FromDate(std::floor(dtInicio->Date()))},
                  {"FIM", Variant::FromDate(std::floor(dtFim->Date()))}};
  String sql = "SELECT DISTINCT I.NUMERO, T.MALHARIA, E.NOME FROM " + TM("TECEL") + " T INNER JOIN " +
               TM("TECEL_ITEN") + " I ON I.NUMERO = T.NUMERO LEFT JOIN " + TM("ENTIDADE") +
               " E ON E.CODCLI = T.MALHARIA WHERE T.DT_INICIO BETWEEN :INI AND :FIM AND "
               "COALESCE(I.BAIXADA, 'N') <> 'S' AND COALESCE(I.QTDE, 0) - COALESCE(I.QTDE_B, 0) > 0";
  if (!Trim(edtCodCli->Text()).empty()) {
    sql += " AND T.MALHARIA = :CLI";
    p.push_back({"CLI", Trim(edtCodCli->Text())});
  }
  sql += CondicaoNotaRemessa(rgStatus->ItemIndex(), "I.NUMERO");
  for (const auto& l : Abre(sql, p)) AdicionaDocto(tbDocto, "OT", Texto(l[0]), Texto(l[1]), Texto(l[2]));
}

void TfmFatMetCobDev::ConsultaOB() {
  Parametros p = {{"INI", Variant::FromDate(std::floor(dtInicio->Date()))},
                  {"FIM", Variant::FromDate(std::floor(dtFim->Date()))}};
  String sql = "SELECT DISTINCT I.NUMERO, T.TINTURARIA, E.NOME FROM " + TM("TINTUR") + " T INNER JOIN " +
               TM("TINTUR_ITEN") + " I ON I.NUMERO = T.NUMERO LEFT JOIN " + TM("ENTIDADE") +
               " E ON E.CODCLI = T.TINTURARIA WHERE T.DATS BETWEEN :INI AND :FIM AND "
               "COALESCE(I.SITUACAO, 'N') <> 'B'";
  if (!Trim(edtCodCli->Text()).empty()) {
    sql += " AND T.TINTURARIA = :CLI";
    p.push_back({"CLI", Trim(edtCodCli->Text())});
  }
  sql += CondicaoNotaRemessa(rgStatus->ItemIndex(), "I.NUMERO");
  for (const auto& l : Abre(sql, p)) AdicionaDocto(tbDocto, "OB", Texto(l[0]), Texto(l[1]), Texto(l[2]));
}

bool TfmFatMetCobDev::FaturamentoLiberado() {
  const String cli = Trim(edtGCodCliente->Text());
  if (cli.empty()) {
    Mensagem("Cliente não localizado. Impossível faturar.");
    return false;
  }
  const Linhas r =
      Abre("SELECT ATIVO, BLOQUEIO FROM " + TM("ENTIDADE") + " WHERE CODCLI = :C", {{"C", cli}}, 1);
  if (r.empty() || Trim(Texto(r[0][0])) != "S") {
    Mensagem("Cliente está Inativo. Impossível faturar.");
    return false;
  }
  if (Trim(Texto(r[0][1])) == "S") {
    Mensagem("Cliente está Bloqueado. Impossível faturar.");
    return false;
  }
  return true;
}

bool TfmFatMetCobDev::AdicionaDocumento() {
  if (!FaturamentoLiberado()) return false;
  const String tipo = tbDocto->FieldByName("TipoDoc")->AsString();
  const String numero = Trim(edtDocto->Text()), cli = Trim(edtGCodCliente->Text());
  const char* raiz = tipo == "OP" ? "OF1" : tipo == "OT" ? "TECEL" : tipo == "OB" ? "TINTUR" : nullptr;
  if (raiz && !Funcoes::ExisteChave(raiz, "NUMERO", numero)) {
    Mensagem("Ordem de produção não encontrada.");
    return false;
  }
  if (tipo == "NF" && !Funcoes::ExisteChaves("NFTIN", {{"NOTA", numero}, {"CLIENTE", cli}})) {
    Mensagem("Nota de entrada não encontrada.");
    return false;
  }
  TClientDataSet* linhas = raiz ? TbItens : tipo == "NF" ? TbDevol : nullptr;
  if (linhas && linhas->Active() && !linhas->IsEmpty() && Trim(linhas->FieldByName("CodCli")->AsString()) != cli) {
    Mensagem("Para que possa faturar mais de um documento é preciso que\r\ntodos tenham o mesmo cliente.");
    return false;
  }
  return true;
}

void TfmFatMetCobDev::CarregaDocumento() {
  const String tipo = tbDocto->FieldByName("TipoDoc")->AsString();
  if (tipo == "NF") BuscarItensNFEntrada();
  else if (tipo == "OP") BuscarItensFaccao();
  else if (tipo == "OT") BuscarItensTecelagem();
  else if (tipo == "OB") BuscarItensTinturaria();
}

void TfmFatMetCobDev::DBGridAcessoDblClick(TObject*) {
  if (tbDocto->IsEmpty()) return;
  Ocupado espera(this);
  PageControl2->SetActivePage(TabManutencao);
  if (!BitBtn4->Enabled() && !pnlGDados->Enabled()) return;
  if (BitBtn4->Enabled()) {
    BitBtn4Click(BitBtn4);
    if (!pnlGDados->Enabled()) return;
  }
  edtDocto->SetText(tbDocto->FieldByName("Numero")->AsString());
  edtGCodCliente->SetText(tbDocto->FieldByName("CodCli")->AsString());
  if (AdicionaDocumento()) {
    CarregaDocumento();
    return;
  }
  const bool nf = tbDocto->FieldByName("TipoDoc")->AsString() == "NF";
  TClientDataSet* linhas = nf ? TbDevol : TbItens;
  if (linhas->IsEmpty() ||
      Mensagem("Deseja cancelar o faturamento?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    CancelaFaturamento(this);
    return;
  }
  edtDocto->SetText(linhas->FieldByName(nf ? "Nota" : "Lote")->AsString());
  edtGCodCliente->SetText(linhas->FieldByName("CodCli")->AsString());
}

void TfmFatMetCobDev::Carregar1Click(TObject*) {
  Ocupado espera(this);
  PostaMet(tbDocto);
  tbDocto->SetFilter("Sel = 'S'");
  tbDocto->SetFiltered(true);
  struct Restaura {
    TClientDataSet* d;
    ~Restaura() {
      d->SetFiltered(false);
      d->SetFilter("");
    }
  } restaura{tbDocto};
  tbDocto->First();
  if (tbDocto->IsEmpty() || Trim(tbDocto->FieldByName("Numero")->AsString()).empty()) return;
  PageControl2->SetActivePage(TabManutencao);
  if (BitBtn4->Enabled()) BitBtn4Click(BitBtn4);
  if (!pnlGDados->Enabled()) return;
  for (tbDocto->First(); !tbDocto->Eof(); tbDocto->Next()) {
    edtDocto->SetText(tbDocto->FieldByName("Numero")->AsString());
    edtGCodCliente->SetText(tbDocto->FieldByName("CodCli")->AsString());
    if (!AdicionaDocumento()) {
      CancelaFaturamento(this);
      PageControl2->SetActivePage(TabAcesso);
      return;
    }
    CarregaDocumento();
  }
}

void TfmFatMetCobDev::GerarNotas1Click(TObject*) {
  PostaMet(tbDocto);
  std::vector<TRecordValues> marcadas;
  for (tbDocto->First(); !tbDocto->Eof(); tbDocto->Next())
    if (tbDocto->FieldByName("Sel")->AsString() == "S") {
      TRecordValues l;
      for (int i = 0; i < tbDocto->FieldCount(); ++i) l.push_back(tbDocto->Fields().Fields(i)->Value());
      marcadas.push_back(std::move(l));
    }
  int geradas = 0;
  try {
    for (const auto& l : marcadas) {
      // the list row of this document stays current while its items are loaded
      tbDocto->Locate("TipoDoc;Numero;Setor;Parte;Mov", std::vector<Variant>{l[1], l[2], l[5], l[6], l[7]});
      bFaturaAutomatico = true;
      if (BitBtn4->Enabled()) BitBtn4Click(BitBtn4);
      if (!pnlGDados->Enabled()) break;
      edtDocto->SetText(Texto(l[2]));
      edtGCodCliente->SetText(Texto(l[3]));
      Funcoes::Ocupado(true, this, true, "Gerando NFe do documento " + Texto(l[2]) + "...");
      bool ok = false;
      if (AdicionaDocumento()) {
        CarregaDocumento();
        bFaturaAutomatico = true;
        ok = ConfirmaNotaFiscal();
      }
      Funcoes::Ocupado(false, this, true);
      if (ok) ++geradas;
      else CancelaFaturamento(this);
    }
  } catch (...) {
    Funcoes::Ocupado(false, this, true);
    bFaturaAutomatico = false;
    throw;
  }
  bFaturaAutomatico = false;
  if (geradas == 0) return;
  if (Mensagem(IntToStr(geradas) + " NFe(s) gerada(s) com sucesso! Deseja transmitir as NFes?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  if (!Funcoes::Acessa("TfmFatImpressao", 'C', "0")) return;
  if (!Funcoes::TelaCarregada("TfmFatImpressao", ""))
    Funcoes::Carrega_Form("modBilling", "TfmFatImpressao", "", false, true);
  auto* f = dynamic_cast<TForm*>(Application->FindComponent("fmFatImpressao"));
  if (!f) return;
  if (auto* d = dynamic_cast<TVXDateEdit*>(f->FindComponent("dteEmiIni02"))) d->SetDate(std::floor(Now()));
  if (auto* d = dynamic_cast<TVXDateEdit*>(f->FindComponent("dteEmiFim02"))) d->SetDate(std::floor(Now()));
  if (auto* c = dynamic_cast<TComboBox*>(f->FindComponent("CbStatus"))) c->SetItemIndex(0);
  if (auto* e = dynamic_cast<IEmissaoNotas*>(f)) e->BuscaNota();
  if (auto* t = dynamic_cast<TDataSet*>(f->FindComponent("TbNota"))) {
    for (t->First(); !t->Eof(); t->Next()) {
      t->Edit();
      t->FieldByName("Selecao")->SetAsString("S");
      t->Post();
    }
  }
  if (auto* b = dynamic_cast<TBitBtn*>(f->FindComponent("btnGeraNFe"))) UserClick(b);
}

void TfmFatMetCobDev::pmDoctoPopup(TObject*) {
  TField* f = DBGridAcesso->SelectedField();
  AplicarTodos1->SetVisible(f && SameText(f->FieldName(), "NatDevol") && !tbDocto->IsEmpty() &&
                            tbDocto->FieldByName("TipoDoc")->AsString() == "NF");
}

void TfmFatMetCobDev::AplicarTodos1Click(TObject*) {
  PostaMet(tbDocto);
  const String nat = Trim(tbDocto->FieldByName("NatDevol")->AsString());
  if (nat.empty()) return;
  const TBookmark atual = tbDocto->GetBookmark();
  tbDocto->DisableControls();
  for (tbDocto->First(); !tbDocto->Eof(); tbDocto->Next()) {
    tbDocto->Edit();
    tbDocto->FieldByName("NatDevol")->SetAsString(nat);
    tbDocto->Post();
  }
  tbDocto->GotoBookmark(atual);
  tbDocto->EnableControls();
}

void TfmFatMetCobDev::DBGridAcessoKeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGridAcesso->SelectedField();
  if (!f || !SameText(f->FieldName(), "NatDevol") || tbDocto->IsEmpty()) return;
  if (Key == VK_F4) {
    PesquisaMet(this, "pqNatDev3")->AbrePesquisa();
    return;
  }
  if (!SaiDaCelulaMet(Key)) return;
  PostaMet(tbDocto);
  const String nat = Trim(tbDocto->FieldByName("NatDevol")->AsString());
  if (!nat.empty() && !Funcoes::ExisteChave("NATUREZA", "NATUREZA", nat)) {
    Mensagem("Natureza inválida.");
    tbDocto->Edit();
    tbDocto->FieldByName("NatDevol")->SetAsString("");
    tbDocto->Post();
  }
}

void TfmFatMetCobDev::pqNatDev3FechaPesquisa(TObject* Sender) {
  const String nat = Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa("NATUREZA"));
  PostaMet(tbDocto);
  if (tbDocto->IsEmpty()) return;
  tbDocto->Edit();
  tbDocto->FieldByName("NatDevol")->SetAsString(nat);
  tbDocto->Post();
}

bool TfmFatMetCobDev::VerificaCertificados() {
  if (TbItens->IsEmpty()) return true;
  if (It("TipoDoc")->AsString() != "OP") return true;
  const TBookmark atual = TbItens->GetBookmark();
  TbItens->DisableControls();
  bool ok = true;
  String anterior = "\x01", tipo, ativo;
  for (TbItens->First(); !TbItens->Eof() && ok; TbItens->Next()) {
    const String nat = It("Natureza")->AsString();
    if (nat != anterior) {
      const Linhas r = Abre("SELECT TIPO, ATIVO FROM " + TM("NATUREZA") + " WHERE NATUREZA = :N", {{"N", nat}}, 1);
      tipo = r.empty() ? String() : Trim(Texto(r[0][0]));
      ativo = r.empty() ? String() : Trim(Texto(r[0][1]));
      anterior = nat;
    }
    if (ativo == "N") {
      Mensagem("Natureza Inativa no Item " + It("Codigo")->AsString() + ".");
      ok = false;
    } else if (tipo == "R") {
      String faltam;
      if (!Funcoes::ValidaCertificados(It("Codigo")->AsString(), Trim(edtGCodCliente->Text()),
                                       std::floor(dteGEmissao->Date()), faltam, "P")) {
        Mensagem("Cliente não possui os certificados exigidos para o item " + It("Codigo")->AsString() + " / " +
                 It("Descricao")->AsString() + "." + "\r" + faltam + "\r\rImpossível continuar.");
        ok = false;
      }
    }
  }
  TbItens->GotoBookmark(atual);
  TbItens->EnableControls();
  return ok;
}

void TfmFatMetCobDev::FiltroItens(bool remessa) {
  TbItens->SetFilter(remessa ? "TipoDoc = 'OP' OR TipoDoc = 'OT' OR TipoDoc = 'OB'"
                             : "TipoDoc = 'NF' OR TipoDoc = ''");
  TbItens->SetFiltered(true);
}

void TfmFatMetCobDev::PageControl1Change(TObject*) {
  if (!TbItens->Active()) return;
  PostaMet(TbItens);
  if (PageControl1->ActivePage() == TabCobranca) FiltroItens(false);
  else if (PageControl1->ActivePage() == TabRemessa) FiltroItens(true);
}

// ---------------------------------------------------------------- entry mode

void TfmFatMetCobDev::Estado(bool entrada) {
  pnlGDados->SetEnabled(entrada);
  BitBtn1->SetEnabled(entrada);
  BitBtn2->SetEnabled(entrada);
  BitBtn4->SetEnabled(!entrada);
  BitBtn5->SetEnabled(!entrada);
  BitBtn3->SetEnabled(!entrada);
}

void TfmFatMetCobDev::BitBtn4Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Estado(true);
  Busca_Dados();
}

void TfmFatMetCobDev::Busca_Dados() {
  dteGEmissao->SetDate(std::floor(Date()));
  dteGSaida->SetDate(std::floor(Date()));
  edtGEspecie->SetText(EmpresaMet("EMP_ESPECIE"));
  EdtSitDup->SetText(EmpresaMet("EMP_SITUACAO"));
  EdtTaxa->SetValue(NumeroTexto(EmpresaMet("EMP_TAXA")));
  if (Tabela->tbEmpresa->Active()) EdtTaxa->SetValue(Tabela->tbEmpresa->FieldByName("EMP_TAXA")->AsFloat());
  EdtSerie->SetText(EmpresaMet("EMP_SERIENF"));
  if (edtGCodCliente->CanFocus()) SetActiveControl(edtGCodCliente);
}

void TfmFatMetCobDev::LimpaTela() {
  for (TClientDataSet* d : {TbItens, TbDevol, TbEmpenho})
    if (d->Active()) {
      if (d->State() == dsEdit || d->State() == dsInsert) d->Cancel();
      d->EmptyDataSet();
    }
  for (TEdit* e : {edtGCodCliente, edtGNomeCliente, EdtCliDev, EdtNomeDev, EdtSerie, EdtCodRedesp, EdtNomeRedesp,
                   edtGCodTransportadora, edtGNomeTransportadora, EdtPlaca, EdtCodRep, EdtNomeRep, edtGNatureza,
                   EdtDescNat, EdtNatDev, EdtDescNatDev, edtGEspecie, edtDocto})
    e->SetText("");
  CbMensagens->SetChecked(false);
  btnGEmpenho->SetEnabled(false);
  dteGEmissao->SetDate(0);
  dteGSaida->SetDate(0);
  edtGVolumes->SetText("0");
  for (TVXCurrEdit* e : {EdtPBruto, EdtPLiq, EdtComFat, EdtComRec, EdtValProdCob, EdtValDesc, edtGTotalCob,
                         edtGTotalPecas, edtGBaseCalculo, EdtValorICMS, EdtValPIS, EdtValCOFINS, EdtTotCusto,
                         EdtValProdDev, edtGTotalDev, edtGTotalPecasDev, edtGBaseCalcDev, EdtValorICMSDev,
                         edtGTotalNota, EdtAliquota, EdtAliqDev})
    e->SetValue(0);
  stgGDuplicatas->SetRowCount(2);
  for (int c = 0; c < 3; ++c) stgGDuplicatas->SetCells(c, 1, "");
  MmAdicionais->Lines().Clear();
  mmDadosAdicDevol->Lines().Clear();
  CbTpFrete->SetItemIndex(0);
  CbTpFreteRed->SetItemIndex(0);
  edtGVencimento0->SetText("0");
  for (int i = 1; i < 12; ++i) vencimentos_[i]->SetText("");
  CbBaixaEstoqueCob->SetChecked(true);
  CbBaixaEstoqueDev->SetChecked(false);
}

void TfmFatMetCobDev::CancelaFaturamento(TObject*) {
  Ocupado espera(this);
  const TNotifyEvent saida = edtGCodCliente->OnExit;
  edtGCodCliente->OnExit = nullptr;
  LimpaTela();
  edtGCodCliente->OnExit = saida;
  Estado(false);
}

void TfmFatMetCobDev::BitBtn2Click(TObject* Sender) { CancelaFaturamento(Sender); }

void TfmFatMetCobDev::BitBtn5Click(TObject*) {
  if (!Funcoes::Acessa("TfmFatImpressao", 'C', "0")) return;
  if (!Funcoes::TelaCarregada("TfmFatImpressao", ""))
    Funcoes::Carrega_Form("modBilling", "TfmFatImpressao", "", false, true);
  if (VNota.empty() || !Funcoes::ExisteChave("NOTA", "FATURA", VNota)) return;
  auto* f = dynamic_cast<TForm*>(Application->FindComponent("fmFatImpressao"));
  if (!f) return;
  if (auto* d = dynamic_cast<TVXDateEdit*>(f->FindComponent("dteEmiIni02"))) d->SetDate(std::floor(Now()));
  if (auto* d = dynamic_cast<TVXDateEdit*>(f->FindComponent("dteEmiFim02"))) d->SetDate(std::floor(Now()));
  if (auto* c = dynamic_cast<TComboBox*>(f->FindComponent("CbStatus"))) c->SetItemIndex(0);
  if (auto* e = dynamic_cast<IEmissaoNotas*>(f)) e->BuscaNota();
  if (auto* t = dynamic_cast<TDataSet*>(f->FindComponent("TbNota"))) t->Locate("Fatura", Variant(VNota));
}

void TfmFatMetCobDev::CbMensagensClick(TObject*) { btnGEmpenho->SetEnabled(CbMensagens->Checked()); }

void TfmFatMetCobDev::btnGEmpenhoClick(TObject*) {
  Funcoes::Carrega_Form("modBilling", "TfmFatEmpenho", "", false, true);
  auto* f = dynamic_cast<TfmFatEmpenho*>(Application->FindComponent("fmFatEmpenho"));
  if (!f) return;
  f->SetTab(TbEmpenho);
  f->Inicializa();
}

// ---------------------------------------------------------------- header look-ups

void TfmFatMetCobDev::edtGCodClienteChange(TObject*) {
  const String cli = Trim(edtGCodCliente->Text());
  const Linhas r = Abre("SELECT TRANSPORTE, REDESP, NATUREZA, NOME, CODREP, CLASSE, HISTORICO, TABELA, COM1, COM2, "
                        "CIF, REDESP_CIF FROM " + TM("ENTIDADE") + " WHERE CODCLI = :C",
                        {{"C", cli}}, 1);
  if (r.empty()) {
    edtGNomeCliente->SetText("");
    return;
  }
  auto s = [&](size_t i) { return Trim(Texto(r[0][i])); };
  edtGCodTransportadora->SetText(s(0));
  EdtCodRedesp->SetText(s(1));
  edtGNatureza->SetText(s(2));
  edtGNomeCliente->SetText(s(3));
  EdtCodRep->SetText(s(4));
  EdtClasse->SetText(s(5));
  EdtHist->SetText(s(6));
  EdtCodTab->SetText(s(7));
  EdtComFat->SetValue(Numero(r[0][8]));
  EdtComRec->SetValue(Numero(r[0][9]));
  auto frete = [](const String& c, TComboBox* cb) {
    if (c.size() == 1 && c[0] >= '1' && c[0] <= '6') cb->SetItemIndex(c[0] - '1');
  };
  frete(s(10), CbTpFrete);
  frete(s(11), CbTpFreteRed);
  EdtCliDev->SetText(cli);
  ConsultaNotaEntrada();
  Atualiza_Condicao();
}

void TfmFatMetCobDev::edtGCodClienteExit(TObject*) {
  const String cli = Trim(edtGCodCliente->Text());
  if (cli.empty()) {
    PesquisaMet(this, "PqCliente")->AbrePesquisa();
    return;
  }
  const char* recusa = Funcoes::ExisteChaves("ENTIDADE", {{"CODCLI", cli}, {"BLOQUEIO", "S"}}) ? "Cliente bloqueado."
                       : Funcoes::ExisteChaves("ENTIDADE", {{"CODCLI", cli}, {"ATIVO", "N"}}) ? "Cliente inativo."
                                                                                              : nullptr;
  if (recusa) {
    Mensagem(recusa);
    edtGCodCliente->SetText("");
    if (edtGCodCliente->CanFocus()) SetActiveControl(edtGCodCliente);
    return;
  }
  Funcoes::ObsCliente(cli);
  EdtCliDev->SetText(cli);
}

void TfmFatMetCobDev::edtGCodTransportadoraChange(TObject*) {
  const String c = Trim(edtGCodTransportadora->Text());
  edtGNomeTransportadora->SetText(Coluna("TABTRAN", "CODIGO", c, "NOME"));
  EdtPlaca->SetText(Coluna("TABTRAN", "CODIGO", c, "PLACA"));
}

void TfmFatMetCobDev::edtGCodTransportadoraExit(TObject*) {
  const String c = Trim(edtGCodTransportadora->Text());
  if (c.empty()) {
    PesquisaMet(this, "PqTrans")->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("TABTRAN", "CODIGO", c)) {
    Mensagem("Transportadora inválida.");
    edtGCodTransportadora->SetText("");
    if (edtGCodTransportadora->CanFocus()) SetActiveControl(edtGCodTransportadora);
  }
}

void TfmFatMetCobDev::EdtCodRedespChange(TObject*) {
  EdtNomeRedesp->SetText(Coluna("TABTRAN", "CODIGO", Trim(EdtCodRedesp->Text()), "NOME"));
}

void TfmFatMetCobDev::EdtCodRedespExit(TObject*) {
  const String c = Trim(EdtCodRedesp->Text());
  if (!c.empty() && !Funcoes::ExisteChave("TABTRAN", "CODIGO", c)) {
    Mensagem("Transportadora inválida.");
    EdtCodRedesp->SetText("");
    if (EdtCodRedesp->CanFocus()) SetActiveControl(EdtCodRedesp);
  }
}

void TfmFatMetCobDev::EdtCodRepChange(TObject*) {
  EdtNomeRep->SetText(Coluna("REPRESEN", "CODREP", Trim(EdtCodRep->Text()), "NOME"));
}

void TfmFatMetCobDev::EdtCodRepExit(TObject*) {
  const String c = Trim(EdtCodRep->Text());
  if (c.empty()) {
    PesquisaMet(this, "PqRep")->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("REPRESEN", "CODREP", c)) {
    Mensagem("Representante não encontrado.");
    if (EdtCodRep->CanFocus()) SetActiveControl(EdtCodRep);
  }
}

void TfmFatMetCobDev::EdtCliDevChange(TObject*) {
  EdtNomeDev->SetText(Coluna("ENTIDADE", "CODCLI", Trim(EdtCliDev->Text()), "NOME"));
}

void TfmFatMetCobDev::EdtCodTabChange(TObject*) {
  EdtDescTab->SetText(Coluna("REGIAO", "REGIAO", Trim(EdtCodTab->Text()), "DESCRICAO"));
}

// The header searches put the chosen code in their edit; the line searches in the current line.
void TfmFatMetCobDev::PqFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const String n = pq->Name();
  struct Destino {
    const char* pesquisa;
    const char* coluna;
    TEdit* TfmFatMetCobDev::*edit;
  };
  static const Destino kEdits[] = {
      {"PqCliente", "CODCLI", &TfmFatMetCobDev::edtGCodCliente},
      {"PqRep", "CODREP", &TfmFatMetCobDev::EdtCodRep},
      {"PqTrans", "CODIGO", &TfmFatMetCobDev::edtGCodTransportadora},
      {"PqRedesp", "CODIGO", &TfmFatMetCobDev::EdtCodRedesp},
      {"PqNatureza", "NATUREZA", &TfmFatMetCobDev::edtGNatureza},
      {"PqNatDev", "NATUREZA", &TfmFatMetCobDev::EdtNatDev},
      {"PqCliDev", "CODCLI", &TfmFatMetCobDev::EdtCliDev},
      {"PqTabela", "REGIAO", &TfmFatMetCobDev::EdtCodTab},
      {"PqSituacao", "CODIGO", &TfmFatMetCobDev::EdtSitDup},
      {"PqClasse", "CODIGO", &TfmFatMetCobDev::EdtClasse},
      {"PqHistorico", "HISTORICO", &TfmFatMetCobDev::EdtHist},
      {"pqACliente", "CODCLI", &TfmFatMetCobDev::edtCodCli},
      {"pqASetor", "CODIGO", &TfmFatMetCobDev::edtCodSetor},
      {"pqAParte", "CODIGO", &TfmFatMetCobDev::edtCodParte},
  };
  for (const Destino& d : kEdits)
    if (n == d.pesquisa) {
      (this->*d.edit)->SetText(Texto(pq->RetornoPesquisa(d.coluna)));
      return;
    }
  struct Linha {
    const char* pesquisa;
    bool devolucao;
    const char* campo;
    const char* coluna;
  };
  static const Linha kLinhas[] = {
      {"PqClaFis", false, "ClaFis", "CODIGO"},       {"PqClaTri", false, "ClaTrib", "CODIGO"},
      {"PqProduto", false, "Codigo", "CODIGO"},      {"PqNatCob2", false, "Natureza", "NATUREZA"},
      {"PqClaFisDev", true, "ClaFis", "CODIGO"},     {"PqClaTribDev", true, "ClaTrib", "CODIGO"},
      {"PqNatDev2", true, "Natureza", "NATUREZA"},
  };
  for (const Linha& l : kLinhas)
    if (n == l.pesquisa) {
      TClientDataSet* d = l.devolucao ? TbDevol : TbItens;
      const String valor = Texto(pq->RetornoPesquisa(l.coluna));
      PostaMet(d);
      if (d->IsEmpty()) d->Append();
      else d->Edit();
      d->FieldByName(l.campo)->SetAsString(valor);
      d->Post();
      return;
    }
}

// ---------------------------------------------------------------- loaders

void TfmFatMetCobDev::BuscarItensNFEntrada() {
  const String nota = Trim(edtDocto->Text()), cli = Trim(edtGCodCliente->Text());
  const Linhas r = Abre(String("SELECT ") + kColunasNF + FromNF() +
                            "WHERE T.NOTA = :N AND T.CLIENTE = :C AND COALESCE(NI.PESO_NOTA, 0) > "
                            "COALESCE(NI.PESO_DEVOL, 0) ORDER BY NI.ORDEM",
                        {{"N", nota}, {"C", cli}});
  EdtNatDev->SetText(tbDocto->FieldByName("NatDevol")->AsString());
  bool continua = true;
  for (const auto& l : r) {
    AdicionaDevolucao(Texto(l[0]), Texto(l[1]), Texto(l[4]), Texto(l[10]), int(Numero(l[6])), false, continua);
  }
  PageControl1->SetActivePage(TabDevolucao);
}

void TfmFatMetCobDev::AdicionaDevolucao(const String& Nota, const String& Cliente, const String& Codigo,
                                        const String& Lote, int Ordem, bool PerguntaRepetido, bool& Continua) {
  Continua = true;
  const String ordem = IntToStr(Ordem);
  if (PerguntaRepetido) {
    bool repetida = false;
    for (TbDevol->First(); !TbDevol->Eof() && !repetida; TbDevol->Next())
      repetida = Dv("Nota")->AsString() == Nota && Dv("CodCli")->AsString() == Cliente &&
                 Dv("Codigo")->AsString() == Codigo && Dv("Lote")->AsString() == Lote && Dv("Ord_NF")->AsString() == ordem;
    if (repetida &&
        Mensagem("Item já foi adicionado. Desejar continuar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      Continua = false;
      return;
    }
  }
  const Linhas r = Abre(String("SELECT ") + kColunasNF + FromNF() +
                            "WHERE T.NOTA = :N AND T.CLIENTE = :C AND NI.CODIGO = :P AND COALESCE(NI.LOTE, '') = :L "
                            "AND NI.ORDEM = :O",
                        {{"N", Nota}, {"C", Cliente}, {"P", Codigo}, {"L", Lote}, {"O", Variant(int64_t(Ordem))}}, 1);
  if (r.empty()) return;
  const auto& l = r[0];
  const FiscalMet f = LeFiscal(l[11], {l[12], l[13], l[14], l[15], l[16], l[17], l[18]},
                               {l[19], l[20], l[21], l[22], l[23], l[24], l[25]});
  const Linhas custo = Abre("SELECT CUSTO, PEDIDO FROM " + TM("NOTAITEN") + " WHERE FATURA = :F AND CODIGO = :C",
                            {{"F", Nota}, {"C", Codigo}}, 1);
  TbDevol->Append();
  Dv("Nota")->SetAsString(Nota);
  Dv("CodCli")->SetAsString(Texto(l[1]));
  if (!l[2].IsNull()) Dv("Dt_Emi")->SetAsDateTime(l[2].AsDateTime());
  Dv("Serie")->SetAsString(Texto(l[3]));
  Dv("Codigo")->SetAsString(Texto(l[4]));
  Dv("Descricao")->SetAsString(Copy(Texto(l[5]), 1, 100));
  Dv("Ord_NF")->SetAsString(ordem);
  Dv("Ordem")->SetAsString(ordem);
  Dv("Saldo")->SetAsFloat(Numero(l[7]));
  Dv("Qtde")->SetAsFloat(Numero(l[7]));
  Dv("Preco")->SetAsFloat(Numero(l[8]));
  Dv("ClaFis")->SetAsString(Texto(l[9]));
  Dv("Lote")->SetAsString(Texto(l[10]));
  Dv("Unidade")->SetAsString(f.unidade);
  Dv("ClaTrib")->SetAsString(f.clatrib);
  Dv("Origem")->SetAsString(f.origem);
  Dv("CodSped")->SetAsString(f.codsped);
  Dv("Trib_PIS")->SetAsString(f.pis);
  Dv("Trib_IPI")->SetAsString(f.ipi);
  Dv("Trib_Cofins")->SetAsString(f.cofins);
  Dv("TpItem")->SetAsString(f.tipo);
  Dv("Custo")->SetAsFloat(custo.empty() ? 0 : Numero(custo[0][0]));
  Dv("Pedido")->SetAsString(custo.empty() ? String() : Texto(custo[0][1]));
  Dv("Natureza")->SetAsString(Trim(EdtNatDev->Text()));
  Dv("Perc_ICMS")->SetAsFloat(EdtAliqDev->Value());
  TbDevol->Post();
  if (!Trim(EdtNatDev->Text()).empty()) AtualizaTributacaoCFOP(Trim(EdtNatDev->Text()), TbDevol);
}

void TfmFatMetCobDev::BuscarItensFaccao() {
  const String numero = Trim(edtDocto->Text()), cli = Trim(edtGCodCliente->Text());
  const String setor = tbDocto->FieldByName("Setor")->AsString(), parte = tbDocto->FieldByName("Parte")->AsString();
  const int mov = tbDocto->FieldByName("Mov")->AsInteger();
  const String colunasProduto =
      "P.DESCRICAO, P.UNIDADE, P.CODTRIB, P.CODFIS, P.PRECO, P.CUSTO, P.CODSPED, P.ORIGEM, P.TRIB_IPI, P.TRIB_PIS, "
      "P.TRIB_COFINS";
  Linhas r = Abre("SELECT F.CODIGO, F.COR, F.TAM, " + colunasProduto + ", SUM(F.QT_ORIG) FROM " + TM("FACCAO") +
                      " F LEFT JOIN " + TM("PRODUTO") + " P ON P.CODIGO = F.CODIGO WHERE F.NUMERO = :N AND F.OP = :S "
                      "AND F.PARTE = :P AND F.MOV = :M GROUP BY F.CODIGO, F.COR, F.TAM, " + colunasProduto +
                      " ORDER BY F.CODIGO, F.COR, F.TAM",
                  {{"N", numero}, {"S", setor}, {"P", parte}, {"M", Variant(int64_t(mov))}});
  if (r.empty())
    r = Abre("SELECT M.CODIGO, I.COR, I.TAM, " + colunasProduto + ", SUM(I.QTDE) FROM " + TM("PCP_MOV") +
                 " M LEFT JOIN " + TM("OF_ITEN") + " I ON I.NUMERO = M.NUMERO LEFT JOIN " + TM("PRODUTO") +
                 " P ON P.CODIGO = M.CODIGO WHERE M.NUMERO = :N AND M.SETOR = :S AND M.PARTE = :P "
                 "GROUP BY M.CODIGO, I.COR, I.TAM, " + colunasProduto + " ORDER BY M.CODIGO, I.COR, I.TAM",
             {{"N", numero}, {"S", setor}, {"P", parte}});
  if (r.empty()) return;
  const double preco = ArredondaMet(Funcoes::GeraPreco(numero, Texto(r[0][0]), setor, parte, cli, Texto(r[0][1]),
                                                       Texto(r[0][2]), Numero(r[0][14])),
                                    2);
  const String pedido = Coluna("OF1", "NUMERO", numero, "PEDIDO");
  TbItens->SetFiltered(false);
  for (const auto& l : r) {
    TbItens->Append();
    It("CodCli")->SetAsString(cli);
    It("Setor")->SetAsString(setor);
    It("Parte")->SetAsString(parte);
    It("Mov")->SetAsInteger(mov);
    It("Codigo")->SetAsString(Texto(l[0]));
    It("Cor")->SetAsString(Texto(l[1]));
    It("Tam")->SetAsString(Texto(l[2]));
    It("Descricao")->SetAsString(Copy(Texto(l[3]), 1, 100));
    It("Unidade")->SetAsString(Texto(l[4]));
    It("ClaTrib")->SetAsString(Texto(l[5]));
    It("ClaFis")->SetAsString(Texto(l[6]));
    It("Preco")->SetAsFloat(preco > 0 ? preco : Numero(l[7]));
    It("Custo")->SetAsFloat(Numero(l[8]));
    It("CodSped")->SetAsString(Copy(Texto(l[9]), 1, 2));
    It("Origem")->SetAsString(Texto(l[10]));
    It("Trib_IPI")->SetAsString(Texto(l[11]));
    It("Trib_PIS")->SetAsString(Texto(l[12]));
    It("Trib_Cofins")->SetAsString(Texto(l[13]));
    It("Qtde")->SetAsFloat(Numero(l[14]));
    It("Lote")->SetAsString(numero);
    It("Natureza")->SetAsString(Trim(edtGNatureza->Text()));
    It("Pedido")->SetAsString(pedido);
    It("TipoItem")->SetAsString("P");
    It("TipoDoc")->SetAsString("OP");
    TbItens->Post();
  }
  PageControl1->SetActivePage(TabRemessa);
  FiltroItens(true);
}

namespace {

const char* const kColunasMaterial =
    "M.DESCRICAO, M.UNIDADE, M.CODFIS, M.CODTRI, M.ORIGEM, M.CODSPED, M.TRIB_IPI, M.TRIB_PIS, M.TRIB_COFINS, M.PRECO";

}  // namespace

void TfmFatMetCobDev::BuscarItensTecelagem() {
  const String numero = Trim(edtDocto->Text()), cli = Trim(edtGCodCliente->Text());
  const Linhas r = Abre(String("SELECT I.CODIGO, ") + kColunasMaterial +
                            ", I.CUSTO, COALESCE(I.QTDE, 0) - COALESCE(I.QTDE_B, 0) FROM " + TM("TECEL_ITEN") +
                            " I LEFT JOIN " + TM("MATERIAL") + " M ON M.CODIGO = I.CODIGO WHERE I.NUMERO = :N "
                            "ORDER BY I.ITEM",
                        {{"N", numero}});
  TbItens->SetFiltered(false);
  for (const auto& l : r) {
    TbItens->Append();
    It("CodCli")->SetAsString(cli);
    It("Codigo")->SetAsString(Texto(l[0]));
    It("Descricao")->SetAsString(Copy(Texto(l[1]), 1, 100));
    It("Unidade")->SetAsString(Texto(l[2]));
    It("ClaFis")->SetAsString(Texto(l[3]));
    It("ClaTrib")->SetAsString(Texto(l[4]));
    It("Origem")->SetAsString(Texto(l[5]));
    It("CodSped")->SetAsString(Copy(Texto(l[6]), 1, 2));
    It("Trib_IPI")->SetAsString(Texto(l[7]));
    It("Trib_PIS")->SetAsString(Texto(l[8]));
    It("Trib_Cofins")->SetAsString(Texto(l[9]));
    It("Preco")->SetAsFloat(Numero(l[11]));
    It("Custo")->SetAsFloat(Numero(l[11]));
    It("Qtde")->SetAsFloat(Numero(l[12]));
    It("Lote")->SetAsString(numero);
    It("Natureza")->SetAsString(Trim(edtGNatureza->Text()));
    It("Cor")->SetAsString("0");
    It("Tam")->SetAsString("0");
    It("TipoItem")->SetAsString("M");
    It("TipoDoc")->SetAsString("OT");
    TbItens->Post();
  }
  PageControl1->SetActivePage(TabRemessa);
  FiltroItens(true);
}

void TfmFatMetCobDev::BuscarItensTinturaria() {
  const String numero = Trim(edtDocto->Text()), cli = Trim(edtGCodCliente->Text());
  const Linhas r = Abre(String("SELECT I.CODIGO, ") + kColunasMaterial +
                            ", I.PRECO, I.PESO_LIQUIDO, I.COR, I.CUSTO FROM " + TM("TINTUR_ITEN") + " I LEFT JOIN " +
                            TM("MATERIAL") + " M ON M.CODIGO = I.CODIGO WHERE I.NUMERO = :N ORDER BY I.CODIGO, I.COR",
                        {{"N", numero}});
  TbItens->SetFiltered(false);
  for (const auto& l : r) {
    TbItens->Append();
    It("CodCli")->SetAsString(cli);
    It("Codigo")->SetAsString(Texto(l[0]));
    It("Descricao")->SetAsString(Copy(Texto(l[1]), 1, 100));
    It("Unidade")->SetAsString(Texto(l[2]));
    It("ClaFis")->SetAsString(Texto(l[3]));
    It("ClaTrib")->SetAsString(Texto(l[4]));
    It("Origem")->SetAsString(Texto(l[5]));
    It("CodSped")->SetAsString(Copy(Texto(l[6]), 1, 2));
    It("Trib_IPI")->SetAsString(Texto(l[7]));
    It("Trib_PIS")->SetAsString(Texto(l[8]));
    It("Trib_Cofins")->SetAsString(Texto(l[9]));
    It("Preco")->SetAsFloat(Numero(l[11]) > 0 ? Numero(l[11]) : Numero(l[10]));
    It("Qtde")->SetAsFloat(Numero(l[12]));
    It("Cor")->SetAsString(Texto(l[13]));
    It("Custo")->SetAsFloat(Numero(l[14]));
    It("Lote")->SetAsString(numero);
    It("Natureza")->SetAsString(Trim(edtGNatureza->Text()));
    It("Tam")->SetAsString("0");
    It("TipoItem")->SetAsString("M");
    It("TipoDoc")->SetAsString("OB");
    TbItens->Post();
  }
  PageControl1->SetActivePage(TabRemessa);
  FiltroItens(true);
}

// The search lists of the partner's customer-invoice lines (values as quoted literals).
void TfmFatMetCobDev::ConsultaNotaEntrada() {
  const String cli = Funcoes::TextoSQL(Trim(edtGCodCliente->Text()));
  if (TPesquisa* pq = PesquisaMet(this, "PqNota")) {
    pq->BuscaSQL().Clear();
    pq->BuscaSQL().Add("SELECT DISTINCT NOTA, CODCLI, ORDEM, CODIGO, DESCRICAO, LOTE, PESO_NOTA AS QTDE_NOTA, "
                       "PESO_FATUR AS QTDE_FATUR, PESO_NOTA - PESO_DEVOL AS SALDO_PESO_DEVOL FROM " + TM("NFITIN") +
                       " WHERE CODCLI = " + cli);
  }
  if (TPesquisa* pq = PesquisaMet(this, "PqNotaEntra")) {
    TField* f = DBGridDevol->SelectedField();
    const bool porCodigo = f && SameText(f->FieldName(), "Codigo");
    const String inicio = porCodigo ? "SELECT NI.CODIGO, SUBSTRING(NI.DESCRICAO FROM 1 FOR 30) AS DESCRICAO, "
                                      "NI.ORDEM, NI.NOTA, NI.CODCLI, NI.LOTE, "
                                    : "SELECT NI.NOTA, NI.CODIGO, SUBSTRING(NI.DESCRICAO FROM 1 FOR 30) AS DESCRICAO, "
                                      "NI.ORDEM, NI.CODCLI, NI.LOTE, ";
    pq->BuscaSQL().Clear();
    pq->BuscaSQL().Add(inicio + "(SELECT MAX(SUBSTRING(E.NOME FROM 1 FOR 30)) FROM " + TM("NFTIN") + " T INNER JOIN " +
                       TM("ENTIDADE") + " E ON E.CODCLI = T.EMISSOR WHERE T.NOTA = NI.NOTA AND T.CLIENTE = NI.CODCLI) "
                       "AS EMISSOR, NI.PESO_NOTA - NI.PESO_DEVOL AS SALDO, NI.PESO_NOTA, NI.PESO_DEVOL, "
                       "NI.GRAMATURA, NI.LARGURA FROM " + TM("NFITIN") + " NI WHERE NI.CODCLI = " + cli +
                       " AND NI.PESO_NOTA > NI.PESO_DEVOL");
  }
  if (TPesquisa* pq = PesquisaMet(this, "PqNotas")) {
    pq->BuscaSQL().Clear();
    pq->BuscaSQL().Add("SELECT DISTINCT NI.NOTA, NI.CODCLI, (SELECT MAX(SUBSTRING(E.NOME FROM 1 FOR 30)) FROM " +
                       TM("NFTIN") + " T INNER JOIN " + TM("ENTIDADE") + " E ON E.CODCLI = T.EMISSOR WHERE "
                       "T.NOTA = NI.NOTA AND T.CLIENTE = NI.CODCLI) AS EMISSOR FROM " + TM("NFITIN") +
                       " NI WHERE NI.CODCLI = " + cli + " AND NI.PESO_NOTA > NI.PESO_DEVOL");
  }
}

void TfmFatMetCobDev::PqNotaEntraFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  bool continua = true;
  AdicionaDevolucao(Texto(pq->RetornoPesquisa("NOTA")), Texto(pq->RetornoPesquisa("CODCLI")),
                    Texto(pq->RetornoPesquisa("CODIGO")), Texto(pq->RetornoPesquisa("LOTE")),
                    int(Numero(pq->RetornoPesquisa("ORDEM"))), true, continua);
}

void TfmFatMetCobDev::PqNotasFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const String nota = Texto(pq->RetornoPesquisa("NOTA")), cli = Trim(edtGCodCliente->Text());
  const Linhas r = Abre("SELECT CODIGO, LOTE, ORDEM FROM " + TM("NFITIN") +
                            " WHERE NOTA = :N AND CODCLI = :C AND PESO_NOTA > PESO_DEVOL ORDER BY ORDEM",
                        {{"N", nota}, {"C", cli}});
  for (const auto& l : r) {
    bool continua = true;
    AdicionaDevolucao(nota, cli, Texto(l[0]), Texto(l[1]), int(Numero(l[2])), true, continua);
    if (!continua) break;
  }
}

// A charge line from the partner's invoice line: the part not yet charged.
void TfmFatMetCobDev::PqNotaFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const String nota = Texto(pq->RetornoPesquisa("NOTA")), cli = Texto(pq->RetornoPesquisa("CODCLI")),
               codigo = Texto(pq->RetornoPesquisa("CODIGO"));
  const int ordem = int(Numero(pq->RetornoPesquisa("ORDEM")));
  const Linhas r = Abre("SELECT NI.DESCRICAO, NI.VALOR, COALESCE(NI.PESO_NOTA, 0) - COALESCE(NI.PESO_FATUR, 0), "
                        "NI.LOTE, NI.CLAFIS, P.UNIDADE, P.CODTRIB, P.ORIGEM, P.CODSPED, P.TRIB_PIS, P.TRIB_IPI, "
                        "P.TRIB_COFINS FROM " + TM("NFITIN") + " NI LEFT JOIN " + TM("PRODUTO") +
                            " P ON P.CODIGO = NI.CODIGO WHERE NI.NOTA = :N AND NI.CODCLI = :C AND NI.CODIGO = :P AND "
                            "NI.ORDEM = :O",
                        {{"N", nota}, {"C", cli}, {"P", codigo}, {"O", Variant(int64_t(ordem))}}, 1);
  if (r.empty()) return;
  const Linhas custo = Abre("SELECT CUSTO, PEDIDO FROM " + TM("NOTAITEN") + " WHERE FATURA = :F AND CODIGO = :C",
                            {{"F", nota}, {"C", codigo}}, 1);
  auto s = [&](size_t i) { return Texto(r[0][i]); };
  PostaMet(TbItens);
  if (TbItens->IsEmpty()) TbItens->Append();
  else TbItens->Edit();
  It("Nota")->SetAsString(nota);
  It("CodCli")->SetAsString(Trim(edtGCodCliente->Text()));
  It("Descricao")->SetAsString(Copy(s(0), 1, 100));
  It("Codigo")->SetAsString(codigo);
  It("Preco")->SetAsFloat(Numero(r[0][1]));
  It("Qtde")->SetAsFloat(Numero(r[0][2]));
  It("Ord_Ped")->SetAsInteger(ordem);
  It("Lote")->SetAsString(s(3));
  It("ClaFis")->SetAsString(s(4));
  It("Unidade")->SetAsString(s(5));
  It("ClaTrib")->SetAsString(s(6));
  It("Origem")->SetAsString(s(7));
  It("CodSped")->SetAsString(Copy(s(8), 1, 2));
  It("Trib_PIS")->SetAsString(s(9));
  It("Trib_IPI")->SetAsString(s(10));
  It("Trib_Cofins")->SetAsString(s(11));
  It("Natureza")->SetAsString(Trim(edtGNatureza->Text()));
  It("Custo")->SetAsFloat(custo.empty() ? 0 : Numero(custo[0][0]));
  It("Pedido")->SetAsString(custo.empty() ? String() : Texto(custo[0][1]));
  It("Cor")->SetAsString("0");
  It("Tam")->SetAsString("0");
  It("TipoItem")->SetAsString("P");
  It("TipoDoc")->SetAsString("NF");
  TbItens->Post();
}

// "Conta e Ordem": the billed partner named on the return invoice when another customer receives it.
void TfmFatMetCobDev::ContaOrdemClick(TObject*) {
  const String cli = Trim(edtGCodCliente->Text());
  if (cli == Trim(EdtCliDev->Text())) return;
  const Linhas r = Abre("SELECT C.NOME, C.CNPJ, C.ENDERECO, C.BAIRRO, C.CEP, CI.NOME_CID, CI.COD_EST FROM " +
                            TM("ENTIDADE") + " C INNER JOIN " + TM("CADCEP") + " CE ON CE.CEP = C.CEP LEFT JOIN " +
                            TM("CIDADE") + " CI ON CI.COD_CID = CE.COD_CID WHERE C.CODCLI = :C",
                        {{"C", cli}}, 1);
  if (r.empty()) return;
  auto s = [&](size_t i) { return Texto(r[0][i]); };
  mmDadosAdicDevol->Lines().Add("Por Conta e Ordem de: " + s(0));
  mmDadosAdicDevol->Lines().Add(s(1));
  mmDadosAdicDevol->Lines().Add(s(2) + " - " + s(3));
  mmDadosAdicDevol->Lines().Add(s(4) + " - " + s(5) + " - " + s(6));
}

// ---------------------------------------------------------------- grid keys

void TfmFatMetCobDev::DBGridDevolKeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGridDevol->SelectedField();
  const String c = f ? f->FieldName() : String();
  if (SameText(c, "Nota") || SameText(c, "Codigo")) {
    if (Key == VK_F4 || Key == VK_F5) {
      ConsultaNotaEntrada();
      PesquisaMet(this, Key == VK_F4 ? "PqNotaEntra" : "PqNotas")->AbrePesquisa();
    }
    return;
  }
  if (TbDevol->IsEmpty()) return;
  if (Key == VK_F4) {
    const char* pq = SameText(c, "ClaFis") ? "PqClaFisDev" : SameText(c, "ClaTrib") ? "PqClaTribDev"
                     : SameText(c, "Natureza") ? "PqNatDev2" : nullptr;
    if (pq) {
      if (SameText(c, "ClaTrib")) {
        TPesquisa* p = PesquisaMet(this, pq);
        p->Filtro().Clear();
        p->Filtro().Add("TIPO = 'IC'");
      }
      PesquisaMet(this, pq)->AbrePesquisa();
    }
    return;
  }
  auto volta = [&](const char* campo) {
    TbDevol->Edit();
    Dv(campo)->SetAsString("");
    TbDevol->Post();
  };
  if (Key == VK_TAB && (SameText(c, "ClaFis") || SameText(c, "ClaTrib") || SameText(c, "Qtde"))) {
    PostaMet(TbDevol);
    if (SameText(c, "ClaFis") && !Funcoes::ExisteChave("TABFIS", "CODIGO", Trim(Dv("ClaFis")->AsString()))) {
      Mensagem("Classificação Fiscal não cadastrada.");
      volta("ClaFis");
      Key = 0;
    } else if (SameText(c, "ClaTrib") && !Funcoes::ExisteChave("TABTRI", "CODIGO", Trim(Dv("ClaTrib")->AsString()))) {
      Mensagem("Classificação Tributária não cadastrada.");
      volta("ClaTrib");
      Key = 0;
    }
    return;
  }
  if (SameText(c, "Natureza") && SaiDaCelulaMet(Key)) {
    PostaMet(TbDevol);
    const String nat = Trim(Dv("Natureza")->AsString());
    if (!nat.empty() && !Funcoes::ExisteChave("NATUREZA", "NATUREZA", nat)) {
      Mensagem("Natureza inválida.");
      volta("Natureza");
    }
    AtualizaTributacaoCFOP(Dv("Natureza")->AsString(), TbDevol);
  }
}

// ---------------------------------------------------------------- "Buscar Insumos da NF"

void TfmFatMetCobDev::BuscarInsumos1Click(TObject*) {
  const String cli = Trim(edtGCodCliente->Text());
  if (cli.empty()) {
    Mensagem("Cliente inválido. Impossível continuar.", MB_ICONWARNING);
    return;
  }
  TPesquisa* pq = PesquisaMet(this, "PqNFpopup");
  pq->BuscaSQL().Clear();
  pq->BuscaSQL().Add("SELECT N.FATURA, N.CODCLI, E.NOME, N.DT_EMISSAO, N.VALOR FROM " + TM("NOTA") + " N INNER JOIN " +
                     TM("ENTIDADE") + " E ON E.CODCLI = N.CODCLI WHERE N.IMPRESSO = 'S' AND N.CODCLI = " +
                     Funcoes::TextoSQL(cli));
  pq->AbrePesquisa();
}

// The inputs the picked invoices consumed, covered by the partner's invoice lines, oldest first.
void TfmFatMetCobDev::PqNFpopupFechaPesquisa(TObject* Sender) {
  // the picked numbers come as quoted literals joined by "','": each one is bound
  const std::string lista = Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa("FATURA"));
  std::vector<String> notas;
  for (size_t i = 0; i <= lista.size();) {
    size_t fim = lista.find("','", i);
    if (fim == std::string::npos) fim = lista.size();
    std::string n = lista.substr(i, fim - i);
    for (size_t k = n.find("''"); k != std::string::npos; k = n.find("''", k + 1)) n.erase(k, 1);
    if (!n.empty()) notas.push_back(n);
    i = fim + 3;
  }
  TbDevol->EmptyDataSet();
  if (notas.empty()) return;
  Parametros p;
  String marcas;
  for (size_t i = 0; i < notas.size(); ++i) {
    marcas += String(i ? ", :N" : ":N") + IntToStr(int(i));
    p.push_back({"N" + IntToStr(int(i)), notas[i]});
  }
  const Linhas insumos = Abre("SELECT F.INSUMO, SUM(I.QTDE * F.CONSUMO), MAX(P.DESCRICAO), MAX(M.DESCRICAO), "
                              "MAX(P.CODIGO) FROM " + TM("NOTAITEN") + " I INNER JOIN " + TM("PCPFT2") +
                                  " F ON F.CODIGO = I.CODIGO LEFT JOIN " + TM("PRODUTO") +
                                  " P ON P.CODIGO = F.INSUMO LEFT JOIN " + TM("MATERIAL") +
                                  " M ON M.CODIGO = F.INSUMO WHERE I.FATURA IN (" + marcas +
                                  ") AND F.PRECO = 'N' AND F.CONSUMO > 0 GROUP BY F.INSUMO ORDER BY F.INSUMO",
                              p);
  if (insumos.empty()) {
    Mensagem("Notas sem saldo suficiente.");
    return;
  }
  const String cli = Trim(edtGCodCliente->Text());
  for (const auto& ins : insumos) {
    const String codigo = Texto(ins[0]);
    double falta = Numero(ins[1]);
    const Linhas linhas = Abre("SELECT NI.NOTA, NI.CODCLI, NI.LOTE, NI.ORDEM, COALESCE(NI.PESO_NOTA, 0) - "
                               "COALESCE(NI.PESO_DEVOL, 0) FROM " + TM("NFTIN") + " T INNER JOIN " + TM("NFITIN") +
                                   " NI ON NI.NOTA = T.NOTA AND NI.CODCLI = T.CLIENTE WHERE NI.CODIGO = :C AND "
                                   "T.CLIENTE = :CLI AND COALESCE(NI.PESO_NOTA, 0) - COALESCE(NI.PESO_DEVOL, 0) > 0 "
                                   "ORDER BY T.DATA, NI.NOTA, NI.ORDEM",
                               {{"C", codigo}, {"CLI", cli}});
    for (const auto& l : linhas) {
      if (falta <= 0) break;
      const double saldo = Numero(l[4]);
      bool continua = true;
      AdicionaDevolucao(Texto(l[0]), Texto(l[1]), codigo, Texto(l[2]), int(Numero(l[3])), false, continua);
      const double q = saldo >= falta ? falta : saldo;
      TbDevol->Last();
      const auto antes = TbDevol->BeforePost;
      TbDevol->BeforePost = nullptr;
      TbDevol->Edit();
      Dv("Qtde")->SetAsFloat(q);
      Dv("Saldo")->SetAsFloat(q);
      Dv("Valor")->SetAsFloat(ArredondaMet(q * Dv("Preco")->AsFloat(), 2));
      Dv("Custo")->SetAsFloat(0);
      Dv("Pedido")->SetAsString("");
      TbDevol->Post();
      TbDevol->BeforePost = antes;
      falta -= saldo;
    }
    if (falta > 0) {
      const String desc = !ins[4].IsNull() && !Trim(Texto(ins[4])).empty() ? Texto(ins[2]) : Texto(ins[3]);
      Mensagem("Insumo " + codigo + "-" + desc + " sem saldo suficiente.");
      TbDevol->EmptyDataSet();
      return;
    }
  }
  TbDevol->First();
}

// ---------------------------------------------------------------- "Buscar Itens Tecelagem"

void TfmFatMetCobDev::BuscarTecelagem1Click(TObject*) {
  TPesquisa* pq = PesquisaMet(this, "PqTecelItem");
  pq->BuscaSQL().Clear();
  pq->BuscaSQL().Add("SELECT DISTINCT T.NUMERO, T.MALHARIA, E.NOME FROM " + TM("TECEL") + " T INNER JOIN " +
                     TM("TECEL_ITEN") + " I ON I.NUMERO = T.NUMERO LEFT JOIN " + TM("ENTIDADE") +
                     " E ON E.CODCLI = T.MALHARIA WHERE I.QTDE_B > 0 AND T.MALHARIA = " +
                     Funcoes::TextoSQL(Trim(edtGCodCliente->Text())));
  pq->AbrePesquisa();
}

// The woven quantities of the picked weaving order as charge lines.
void TfmFatMetCobDev::PqTecelItemFechaPesquisa(TObject* Sender) {
  const String numero = Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa("NUMERO"));
  PostaMet(TbItens);
  const double aliquota = NumeroTexto(Coluna("NATUREZA", "NATUREZA", Trim(edtGNatureza->Text()), "ALIQUOTA"));
  const Linhas r = Abre(String("SELECT I.CODIGO, ") + kColunasMaterial + ", I.CUSTO, I.QTDE_B FROM " +
                            TM("TECEL_ITEN") + " I LEFT JOIN " + TM("MATERIAL") +
                            " M ON M.CODIGO = I.CODIGO WHERE I.NUMERO = :N AND I.QTDE_B > 0 ORDER BY I.ITEM",
                        {{"N", numero}});
  for (const auto& l : r) {
    TbItens->Append();
    It("CodCli")->SetAsString(Trim(edtGCodCliente->Text()));
    It("Codigo")->SetAsString(Texto(l[0]));
    It("Lote")->SetAsString(numero);
    It("Descricao")->SetAsString(Copy(Texto(l[1]), 1, 100));
    It("Unidade")->SetAsString(Texto(l[2]));
    It("ClaFis")->SetAsString(Texto(l[3]));
    It("ClaTrib")->SetAsString(Texto(l[4]));
    It("Origem")->SetAsString(Texto(l[5]));
    It("CodSped")->SetAsString(Copy(Texto(l[6]), 1, 2));
    It("Trib_IPI")->SetAsString(Texto(l[7]));
    It("Trib_PIS")->SetAsString(Texto(l[8]));
    It("Trib_Cofins")->SetAsString(Texto(l[9]));
    It("Natureza")->SetAsString(Trim(edtGNatureza->Text()));
    It("Perc_ICMS")->SetAsFloat(aliquota);
    It("Custo")->SetAsFloat(Numero(l[11]));
    It("Preco")->SetAsFloat(Numero(l[11]));
    It("Qtde")->SetAsFloat(Numero(l[12]));
    It("Cor")->SetAsString("0");
    It("Tam")->SetAsString("0");
    It("TipoItem")->SetAsString("P");
    It("TipoDoc")->SetAsString("NF");
    TbItens->Post();
  }
}
