// The order-invoicing screen: creation and company parameters, the order list, the two states of the
// screen, the batch "Gerar Notas Fiscais", the hand-over to the NF-e screen, the release of order locks
// and closing. Loading orders is in FatPedidoCarga.cpp, the header in FatPedidoCabecalho.cpp, items and
// boxes in FatPedidoItens.cpp, totals and item taxes in FatPedidoTotais.cpp, instalments in
// FatPedidoDuplicatas.cpp, the checks in FatPedidoVerifica.cpp and the confirmation in
// FatPedidoConfirma.cpp.
#include "FatPedido.h"

#include <iterator>
#include <unordered_map>
#include <vector>

#include "FatComum.h"
#include "EmissaoNotas.h"
#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Locks.h"
#include "Funcoes/Log.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXDialect.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/dbdriver.h"
#include "vcl/db.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

thread_local TfmFatPedido* fmFatPedido = nullptr;

VX_LAYOUT(TfmFatPedido,
          VX_MEMBERS(PageControl3, PageControl1, TabAcesso, TabManutencao, TabItens, TabDuplicatas, TabDadosAdicionais,
                     TabPedidos, TabTotais, Panel_Principal, pnlDados, dtInicio, dtFim, dtFatInicio, dtFatFim, EdtCodCli,
                     edtNomcli, edtcodRep, edtNomrep, EdtRis, EdtPedCli, EdtPedido, edtPedidos, EdtCArtCli, EdtCodPro,
                     EdtDescPro, EdtGrupoCli, EdtDescGrupoCli, edtColecao, PqACliente, PqaRepresentante, pqCProduto,
                     PqGrupoCLi, pqColecao, PqPedidos, sbClearColecao, sbClearPedidos, RgStatus, RgFiltro,
                     BtnConsultar, BitBtn3, DBGridPedidos, QryAcesso, PopupMenuAcesso, GerarNotasFiscais1,
                     FaturarPedido1, DesalocarPedido2)
              VX_MEMBERS(edtPPedido, edtPCodCliente, edtPCliente, EdtUF, edtInscricao, EdtSuframa, edtPCodRepre,
                         edtPRepresentante, edtPNatureza, EdtDescNat, EdtSerie, edtPTransportadora,
                         edtPNom_Transportadora, edtPRedespacho, edtPNom_Redespacho, edtDeposito, EdtPDescDeposito,
                         edtPEspecie, EdtMarca, EdtMoeda, edtPQual, edtPBaixa, EdtAliq, edtPVolumes, EdtPack,
                         edtPPeso_Bruto, edtPPeso_Liquido, EdtCubagem, EdtCotacao, dtePEmissao, dtePSaida, CbIPI, CbCanc,
                         CbMensagens, CbTpFrete, CbTpFreteRed, CbBaiEstoque, PqMPedidos, PqCliente, PqNatureza,
                         PqTransporte, PqRedespacho, PqDeposito, pqMelhorFrete, PqMotivo, SpeedButton3)
                  VX_MEMBERS(dbgridPedidoItens, VXDBGridCaixas, DBGridPedidosNota, TbPedItens, TbPedidos, tbCaixas,
                             TbEmpenho, PopupMenu, ZerarProduto1, ZerarTodos1, Alterarquantidadedevolumes2,
                             AlterarQuantidadedeVolumesporCdigo1, AplicarnaDescrioaBarradoCliente1, Aplicarparatodos1,
                             PqDep, PqLote, pqNaturezaGrid, PqUnidade, PqClaFis, stgPDuplicatas, edtPSitDuplicata,
                             edtPBanco, edtPCodClasse, edtPCodHist, EdtBonif, edtPTxPermanencia, edtPSomaDias,
                             edtPComissao01, edtPComissao02, PqSituacao, pqBanco, pqClasse, pqHistorico,
                             MonthCalendarCarencia, SpeedButton5, MMensagem, MMObs, MMEndEntrega, SpeedButton1,
                             SpeedButton2, PqContaOrdem)
                      VX_MEMBERS(edtPTotalNota, edtPTotalBruto, edtPTotalPecas, edtPBaseCalculo, EdtValICMS,
                                 edtPTotalIPI, EdtBaseIPI, EdtValPis, EdtValCofins, EdtIcmsSubst, EdtIcmsSubstFCP,
                                 EdtBaseSubst, EdtValSTNaoDestac, EdtValTotDif, EdtValReducao, EdtValFCP, EdtDesonICMS,
                                 edtPFrete, edtPSeguro, EdtDespesa, edtPDesconto, EdtVlrDesconto, EdtValProd,
                                 EdtValEstoque, EdtValComissao, EdtValICMSRem, EdtValICMSDest, EdtBaseSimples,
                                 EdtTotalDup, btnPEmpenho, SpeedButton4, btnPIncluir, btnPCancelar, btnConfirmar,
                                 BtnTransmitir, BtnImprimir, btnPFechar)
                          VX_HANDLERS(FormCreate, FormShow, FormClose, FormKeyPress, BtnConsultarClick, DBGridPedidosDblClick,
                                      GerarNotasFiscais1Click, FaturarPedido1Click, DesalocarPedido2Click, BitBtn3Click,
                                      btnPIncluirClick, btnPCancelarClick, btnConfirmarClick, BtnTransmitirClick,
                                      BtnImprimirClick, btnPFecharClick, EdtCodCliChange, EdtCodCliExit,
                                      edtcodRepChange, edtcodRepExit, EdtCodProChange, EdtGrupoCliChange,
                                      sbClearColecaoClick, sbClearPedidosClick, PqFiltroFechaPesquisa,
                                      pqColecaoFechaPesquisa, PqPedidosFechaPesquisa, dbgridPedidoItensTitleClick,
                                      edtPPedidoExit, PqMPedidosFechaPesquisa)
                              VX_HANDLERS(edtPNaturezaExit, edtPNaturezaChange, edtPCodClienteChange,
                                          edtPCodClienteExit, edtPTransportadoraExit, edtPTransportadoraChange,
                                          edtPRedespachoChange, edtPRedespachoExit, edtPCodRepreChange,
                                          edtDepositoChange, edtDepositoExit, edtPBancoExit, edtPSitDuplicataExit,
                                          edtPCodClasseExit, edtPCodHistExit, dtePEmissaoEnter, dtePEmissaoExit,
                                          dtePSaidaEnter, SpeedButton1Click, SpeedButton2Click, btnPEmpenhoClick,
                                          CbIPIClick, CbMensagensClick, pqMelhorFreteClick, PqCabecalhoFechaPesquisa,
                                          PqNaturezaFechaPesquisa, PqRedespachoFechaPesquisa,
                                          PqTransporteFechaPesquisa, PqDepositoFechaPesquisa, PqMotivoFechaPesquisa,
                                          PqContaOrdemFechaPesquisa)
                                  VX_HANDLERS(ZerarProduto1Click, ZerarTodos1Click, Alterarquantidadedevolumes2Click,
                                              AlterarQuantidadedeVolumesporCdigo1Click,
                                              AplicarnaDescrioaBarradoCliente1Click, Aplicarparatodos1Click,
                                              PopupMenuPopup, VXDBGridCaixasExit, EdtPackExit, SpeedButton3Click,
                                              dbgridPedidoItensExit, dbgridPedidoItensKeyDown, PqItemFechaPesquisa,
                                              edtPDescontoExit, SpeedButton4Click, EdtDesonICMSExit, SpeedButton5Click,
                                              edtPSomaDiasExit, edtPSomaDiasDblClick, MonthCalendarCarenciaDblClick))

namespace {

// The data module's tables the screen keeps open.
const char* const kTabelas[] = {"TbEntidade", "tbNatureza"};

// The invoice issue screen, opened when it is not: nullptr when it could not be opened (the failure
// was shown).
TCustomForm* TelaNFe() {
  if (!Funcoes::TelaCarregada("TfmFatImpressao", ""))
    Funcoes::Carrega_Form("modBilling", "TfmFatImpressao", "", false, true);
  return dynamic_cast<TCustomForm*>(Application->FindComponent("fmFatImpressao"));
}

// The issue screen lists today's invoices not yet transmitted; then the invoice `nota` is located
// (and marked, when `transmite`), or every invoice listed is marked (empty `nota`); with `transmite`
// its transmission button is pressed. The screen is reached through its component names.
void EntregaNota(TCustomForm& tela, const String& nota, bool transmite) {
  for (const char* n : {"dteEmiIni02", "dteEmiFim02"})
    if (auto* d = dynamic_cast<TVXDateEdit*>(tela.FindComponent(n))) d->SetDate(Date());
  if (auto* c = dynamic_cast<TComboBox*>(tela.FindComponent("CbStatus"))) c->SetItemIndex(0);
  if (auto* e = dynamic_cast<IEmissaoNotas*>(&tela)) e->BuscaNota();
  auto* lista = dynamic_cast<TDataSet*>(tela.FindComponent("TbNota"));
  if (!lista || !lista->Active()) return;
  auto marca = [&] {
    if (!transmite) return;
    lista->Edit();
    lista->FieldByName("Selecao")->SetAsString("S");
    lista->Post();
  };
  if (nota.empty()) {
    for (lista->First(); !lista->Eof(); lista->Next()) marca();
  } else if (lista->Locate("Fatura", Variant(nota))) {
    marca();
  }
  if (transmite)
    if (auto* b = dynamic_cast<TControl*>(tela.FindComponent("btnGeraNFe"))) UserClick(b);
}

struct Campo {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};

void Define(TClientDataSet* d, std::initializer_list<Campo> campos, const char* indice) {
  if (d->Active()) d->Close();
  d->FieldDefs().Clear();
  for (const Campo& c : campos) d->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  d->CreateDataSet();
  if (indice) d->SetIndexFieldNames(indice);
}

}  // namespace

TfmFatPedido::TfmFatPedido(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  fmFatPedido = this;
}

TfmFatPedido::~TfmFatPedido() {
  if (fmFatPedido == this) fmFatPedido = nullptr;
}

void TfmFatPedido::BeforeDestruction() {
  vivo_ = false;
  TForm::BeforeDestruction();
}

Funcoes::bd::Comandos& TfmFatPedido::Sql() {
  if (!sql_) sql_ = std::make_unique<Funcoes::bd::Comandos>();
  sql_->SetDatabase(&Banco());
  return *sql_;
}

int TfmFatPedido::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

TField* TfmFatPedido::Item(const char* nome) const { return TbPedItens->FieldByName(nome); }

void TfmFatPedido::CriaListas() {
  Define(QryAcesso,
         {{"Sel", ftString, 1},        {"Numero", ftString, 12},   {"CodCli", ftString, 5},   {"CodRep", ftString, 5},
          {"Nome", ftString, 80},      {"Dt_Emissao", ftDate, 0},  {"Dt_Fatura", ftDate, 0},  {"Periodo", ftString, 6},
          {"RIS", ftString, 10},       {"Cidade", ftString, 60},   {"Estado", ftString, 2},   {"Bloqueio", ftString, 1},
          {"Financeiro", ftString, 1}, {"Ped_Cli", ftString, 30}, {"Locado", ftString, 20}},
         nullptr);
  Define(TbEmpenho,
         {{"Ordem", ftInteger, 0},
          {"Codigo", ftString, 7},
          {"Descricao", ftString, 200},
          {"TipoVal", ftString, 1},
          {"Tipo", ftString, 1},
          {"Preco", ftFloat, 0},
          {"Valor", ftFloat, 0},
          {"Subtotal", ftString, 1},
          {"Gravar", ftString, 1}},
         "Ordem");
  Define(tbCaixas,
         {{"SEL", ftString, 1},
          {"CAIXA", ftString, 10},
          {"NUMERO", ftString, 12},
          {"PESO", ftFloat, 0},
          {"PESO_L", ftFloat, 0},
          {"QTDE", ftFloat, 0},
          {"Cubagem", ftFloat, 0}},
         "NUMERO;CAIXA");
  CriaTbPedItens();
}

void TfmFatPedido::CriaTbPedItens() {
  if (!TbPedItens->Active() || !TbPedItens->FindField("Qtde_Ped")) {
    TbPedItens->BeforeInsert = nullptr;
    TbPedItens->BeforePost = nullptr;
    Define(TbPedItens,
           {{"Numero", ftString, 12},      {"Codigo", ftString, 15},      {"Cor", ftString, 6},
            {"DescCor", ftString, 40},     {"Tam", ftString, 4},          {"Qtde", ftFloat, 0},
            {"Faturar", ftFloat, 0},       {"Preco", ftFloat, 0},         {"Valor", ftFloat, 0},
            {"Qtde_Fat", ftFloat, 0},      {"Barra_Cli", ftString, 30},   {"Descricao", ftString, 100},
            {"codFis", ftString, 3},       {"Unidade", ftString, 3},      {"Ipi", ftFloat, 0},
            {"Ipi2", ftFloat, 0},          {"Peso", ftFloat, 0},          {"PesoBruto", ftFloat, 0},
            {"Tipo", ftString, 1},         {"Pack", ftInteger, 0},        {"Lote", ftString, 15},
            {"Custo", ftFloat, 0},         {"Volumes", ftInteger, 0},     {"Deposito", ftString, 6},
            {"Natureza", ftString, 7},     {"Ordem", ftInteger, 0},       {"Red_ICMS", ftFloat, 0},
            {"Per_ST", ftFloat, 0},        {"Val_ST", ftFloat, 0},        {"Val_ST_FCP", ftFloat, 0},
            {"Base_ST", ftFloat, 0},       {"ICMS", ftFloat, 0},          {"Base_ICMS", ftFloat, 0},
            {"Val_ICMS", ftFloat, 0},      {"Base_IPI", ftFloat, 0},      {"Trib_IPI", ftString, 3},
            {"Val_IPI", ftFloat, 0},       {"CodSped", ftString, 3},      {"PIS", ftFloat, 0},
            {"Base_PIS", ftFloat, 0},      {"Trib_PIS", ftString, 3},     {"COFINS", ftFloat, 0},
            {"Base_COFINS", ftFloat, 0},   {"Trib_COFINS", ftString, 3},  {"Val_Red", ftFloat, 0},
            {"Estoque", ftFloat, 0},       {"Reserva", ftFloat, 0},       {"UniPro", ftString, 3},
            {"Obs", ftString, 1024},       {"Entrega", ftDate, 0},        {"Origem", ftString, 2},
            {"Val_Dif", ftFloat, 0},       {"Per_Dif", ftFloat, 0},       {"Cubagem", ftFloat, 0},
            {"Posicao", ftInteger, 0},     {"Desconto", ftFloat, 0},      {"Acrescimo", ftFloat, 0},
            {"CodTri", ftString, 3},       {"Val_FCP", ftFloat, 0},       {"Val_ICMS_Remet", ftFloat, 0},
            {"Val_ICMS_Dest", ftFloat, 0}, {"DescCodFis", ftString, 60},  {"DescontoInc", ftFloat, 0},
            {"Qtde_Ped", ftFloat, 0}},
           "Numero;Ordem");
    for (const char* n : {"Preco"})
      if (auto* c = dynamic_cast<TNumericField*>(TbPedItens->FieldByName(n))) c->SetDisplayFormat("#,##0.00000");
    for (const char* n : {"Valor"})
      if (auto* c = dynamic_cast<TNumericField*>(TbPedItens->FieldByName(n))) c->SetDisplayFormat("#,##0.00");
    // Items come only from orders; every post recomputes the item's value.
    TbPedItens->BeforeInsert = [this](TDataSet*) {
      if (!carregando_) Abort();
    };
    TbPedItens->BeforePost = [this](TDataSet*) {
      Item("Valor")->SetAsFloat(CentavosC(Item("Preco")->AsFloat() * Item("Faturar")->AsFloat()));
    };
  } else {
    TbPedItens->SetFiltered(false);
    carregando_ = true;
    TbPedItens->EmptyDataSet();
    carregando_ = false;
  }
  if (TbEmpenho->Active()) TbEmpenho->EmptyDataSet();
  Define(TbPedidos,
         {{"Numero", ftString, 12},
          {"Cliente", ftString, 5},
          {"Nome", ftString, 80},
          {"CNPJ", ftString, 18},
          {"Condicao", ftString, 60},
          {"PerDesc", ftFloat, 0},
          {"ValDesc", ftFloat, 0},
          {"PesoB", ftFloat, 0},
          {"PesoL", ftFloat, 0},
          {"Valor", ftFloat, 0},
          {"Volumes", ftInteger, 0},
          {"Transportadora", ftString, 5},
          {"PedCliente", ftString, 30},
          {"CIF", ftString, 1},
          {"REDESP_CIF", ftString, 1},
          {"CODREP", ftString, 5}},
         "Numero");
}

void TfmFatPedido::FormCreate(TObject*) {
  using Funcoes::BuscaParametro;
  sParamVEN130 = BuscaParametro("VEN", 130);
  sParamVEN150 = BuscaParametro("VEN", 150);
  sParamFAT20 = BuscaParametro("FAT", 20);
  sParamFAT40 = BuscaParametro("FAT", 40);
  sParamFAT60 = BuscaParametro("FAT", 60);
  sParamFAT70 = BuscaParametro("FAT", 70);
  sParamFAT80 = BuscaParametro("FAT", 80);
  sParamFAT100 = BuscaParametro("FAT", 100);
  sParamFAT120 = BuscaParametro("FAT", 120);
  sParamFAT130 = BuscaParametro("FAT", 130);
  sParamFAT180 = BuscaParametro("FAT", 180);
  sParamFAT230 = BuscaParametro("FAT", 230);
  sParamFAT240 = Trim(BuscaParametro("FAT", 240));
  sParamFAT250 = BuscaParametro("FAT", 250);
  sParamFAT260 = BuscaParametro("FAT", 260);
  sParamFAT290 = BuscaParametro("FAT", 290);
  sParamFAT310 = BuscaParametro("FAT", 310);
  sParamFAT320 = BuscaParametro("FAT", 320);

  CriaListas();
  for (const char* t : kTabelas) Tabela->AbreTabela(t);
  stgPDuplicatas->Options.Include(goEditing);
  stgPDuplicatas->Options.Include(goTabs);
  stgPDuplicatas->SetCells(0, 0, "Vencimento");
  stgPDuplicatas->SetCells(1, 0, "Valor");
  stgPDuplicatas->SetCells(2, 0, "Dia");
  dtePEmissao->SetDate(Date());
  dtePSaida->SetDate(Date());
  dtInicio->SetDate(EncodeDate(1980, 1, 1));
  dtFim->SetDate(EncodeDate(2050, 12, 31));
  dtFatInicio->SetDate(EncodeDate(1980, 1, 1));
  dtFatFim->SetDate(EncodeDate(2050, 12, 31));
  edtDeposito->SetText(Funcoes::DepositoPadrao("1"));

  DBFaturamento = new TVXDatabase(this);
  DBFaturamento->Transaction()->AutoCommit = true;
  DBFaturamento->GetDatabase(Tabela->IBDatabase);
  recComissoes_ = std::make_unique<TRecComissoes>(ctFatPedido);
  bFaturaAutomatico = false;
  CbBaiEstoque->SetItemIndex(sParamFAT60 == "S" ? 0 : 1);
  if (Tabela->tbEmpresa->Active() && Trim(Tabela->tbEmpresa->FieldByName("EMP_CONTR_SERIE")->AsString()) == "N")
    EdtSerie->SetEnabled(false);
  PageControl3->SetActivePageIndex(0);
  PageControl1->SetActivePageIndex(0);
  CbTpFrete->SetItemIndex(0);
  CbTpFreteRed->SetItemIndex(1);

  PqCliente->BuscaSQL().Clear();
  PqCliente->BuscaSQL().Add(
      "SELECT CLIENTE.NOME, CLIENTE.CODCLI, CLIENTE.CNPJ, CIDADE.NOME_CID AS NOMCEP, CIDADE.COD_EST AS ESTCEP, "
      "CLIENTE.FANTASIA FROM " +
      Funcoes::DBLocal("ENTIDADE") + " CLIENTE LEFT JOIN " + Funcoes::DBLocal("CADCEP") +
      " CADCEP ON (CADCEP.CEP = CLIENTE.CEP) LEFT JOIN " + Funcoes::DBLocal("CIDADE") +
      " CIDADE ON (CIDADE.COD_CID = CADCEP.COD_CID)");
  pqClasse->Filtro().Clear();
  pqClasse->Filtro().Add("TP_CONTA = 'A'");
  for (TPesquisa* p : {PqTransporte, PqRedespacho}) {
    p->Filtro().Clear();
    p->Filtro().Add("(ATIVO <> 'N' OR ATIVO IS NULL OR ATIVO = '')");
  }
  for (TPesquisa* p : {PqNatureza, pqNaturezaGrid}) {
    p->Filtro().Clear();
    p->Filtro().Add("(ATIVO <> 'N' OR ATIVO IS NULL OR ATIVO = '')");
  }
  Estado(false);

  if (sParamFAT240.empty()) {
    Mensagem("Atenção. Parametro FAT - 240 não configurado. Configure antes de prosseguir.", MB_ICONINFORMATION);
    naoConfigurada_ = true;  // closed as soon as it shows
  }
}

void TfmFatPedido::FormShow(TObject*) {
  if (naoConfigurada_) PostCall([this] { Close(); }, this);
}

void TfmFatPedido::Estado(bool montando) {
  Panel_Principal->SetEnabled(montando);
  pnlDados->SetEnabled(montando);
  TabAcesso->SetEnabled(!montando);
  btnPCancelar->SetEnabled(montando);
  btnConfirmar->SetEnabled(montando);
  BtnTransmitir->SetEnabled(!montando);
  BtnImprimir->SetEnabled(!montando);
  btnPIncluir->SetEnabled(!montando);
  btnPFechar->SetEnabled(!montando);
  btnPEmpenho->SetEnabled(montando && CbMensagens->Checked());
}

void TfmFatPedido::FormKeyPress(TObject*, char32_t& Key) { Key = Funcoes::pSetFocus(this, Key); }

void TfmFatPedido::FormClose(TObject*, TCloseAction& Action) {
  if (!btnPIncluir->Enabled()) {
    if (!Funcoes::Acessa(ClassName(), 'E', "1")) {
      Action = caNone;
      return;
    }
    // The orders of the invoice left unfinished are released for the other workstations.
    LimpaDadosPedido();
  }
  for (const char* t : kTabelas) Tabela->FechaTabela(t);
  TbEmpenho->Close();
  TbPedItens->Close();
  tbCaixas->Close();
  recComissoes_.reset();
  DBFaturamento->Close();
  Action = caFree;
}

void TfmFatPedido::BitBtn3Click(TObject*) { Close(); }

void TfmFatPedido::btnPFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- the order list

namespace {
// A key read from a statement as the server compares it: trailing blanks do not count.
String Chave(const Variant& v) {
  if (v.IsNull()) return String();
  String t = v.kind() == Variant::Kind::Text ? v.GetText() : v.AsString();
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}
}  // namespace

void TfmFatPedido::BtnConsultarClick(TObject*) {
  Ocupado espera(this);
  QryAcesso->DisableControls();
  struct Reativa {
    TClientDataSet* d;
    ~Reativa() { d->EnableControls(); }
  } reativa{QryAcesso};
  QryAcesso->SetIndexFieldNames("");
  QryAcesso->EmptyDataSet();

  Parametros p{{"E1", Variant::FromDate(Trunc(dtInicio->Date()))},
               {"E2", Variant::FromDate(Trunc(dtFim->Date()))},
               {"F1", Variant::FromDate(Trunc(dtFatInicio->Date()))},
               {"F2", Variant::FromDate(Trunc(dtFatFim->Date()))}};
  String onde = " WHERE P.DT_EMISSAO BETWEEN :E1 AND :E2 AND P.DT_FATURA BETWEEN :F1 AND :F2";
  auto filtro = [&](TEdit* e, const char* coluna, const char* nome) {
    const String v = Trim(e->Text());
    if (v.empty()) return;
    onde += String(" AND ") + coluna + " = :" + nome;
    p.push_back({nome, v});
  };
  filtro(EdtCodCli, "P.CODCLI", "CLI");
  filtro(EdtRis, "P.RIS", "RIS");
  filtro(edtcodRep, "P.CODREP", "REP");
  filtro(EdtPedCli, "P.PED_CLI", "PEDCLI");
  filtro(EdtPedido, "P.NUMERO", "PED");
  filtro(EdtCArtCli, "P.ART_CLI", "ARTCLI");
  if (const String grupo = Trim(EdtGrupoCli->Text()); !grupo.empty()) {
    onde += " AND EXISTS (SELECT E.CODCLI FROM " + Funcoes::DBLocal("ENTIDADE") +
            " E WHERE E.CODCLI = P.CODCLI AND E.GRUPO = :GRUPO)";
    p.push_back({"GRUPO", grupo});
  }
  onde += " " + Funcoes::consulta::CondicaoEm("P.NUMERO", "PS", Funcoes::consulta::CodigosDaLista(edtPedidos->Text()), p);
  onde += " " + Funcoes::consulta::CondicaoEm("P.COLECAO", "CO", Funcoes::consulta::CodigosDaLista(edtColecao->Text()), p);
  switch (RgStatus->ItemIndex()) {
    case 0: onde += " AND P.BLOQUEIO = '1' AND P.FINANCEIRO = '1'"; break;
    case 1: onde += " AND P.BLOQUEIO = '0' AND P.FINANCEIRO = '0'"; break;
    default: break;
  }
  // An open line of the order (of the product asked for), with its shipping state when asked.
  String linha = "SELECT I.NUMERO FROM " + Funcoes::DBLocal("PED_ITEN") + " I";
  if (RgFiltro->ItemIndex() == 1 || RgFiltro->ItemIndex() == 2)
    linha += " INNER JOIN " + Funcoes::DBLocal("PEDIDO3") +
             " P3 ON (P3.NUMERO = I.NUMERO AND P3.CODIGO = I.CODIGO AND P3.COR = I.COR AND P3.TAM = I.TAM AND"
             " P3.ORDEM = I.ORDEM)";
  linha += " WHERE I.NUMERO = P.NUMERO AND I.QTDE > 0";
  if (const String prod = Trim(EdtCodPro->Text()); !prod.empty()) {
    linha += " AND I.CODIGO = :PROD";
    p.push_back({"PROD", prod});
  }
  if (RgFiltro->ItemIndex() == 1) linha += " AND P3.LIBERADO = 'S' AND P3.QTDE > 0";
  if (RgFiltro->ItemIndex() == 2) linha += " AND (P3.LIBERADO <> 'S' OR P3.LIBERADO IS NULL) AND P3.QTDE > 0";
  onde += " AND EXISTS (" + linha + ")";

  // The orders alone, unsorted: the names and cities come from small tables joined here, and the
  // list sorts itself, which spares the server a sort of every wide row.
  const String sql = "SELECT P.NUMERO, P.CODCLI, P.CODREP, P.DT_EMISSAO, P.DT_FATURA, P.PERIODO, P.RIS,"
                     " P.BLOQUEIO, P.FINANCEIRO, P.PED_CLI, P.LOCADO FROM " +
                     Funcoes::DBLocal("PEDIDO") + " P" + onde;
  TVXDatabase& db = Funcoes::consulta::Banco();
  auto le = [&](const String& texto, const Parametros& prm, auto&& linha) {
    auto st = db.Driver()->Prepare(vx::dialect::RewriteSQL(std::string(texto) + "\r\n", std::string(db.DriverName)),
                                   &db.Transaction()->Handle());
    for (const auto& [nome, valor] : prm) st->SetParam(nome, valor);
    auto cursor = st->Open();
    std::vector<Variant> v;
    while (cursor->Fetch(v)) linha(v);
  };
  using Mapa = std::unordered_map<String, std::vector<Variant>>;
  auto mapa = [&](const String& texto) {
    Mapa m;
    le(texto, {}, [&](std::vector<Variant>& v) {
      m.emplace(Chave(v[0]), std::vector<Variant>(std::make_move_iterator(v.begin() + 1), std::make_move_iterator(v.end())));
    });
    return m;
  };
  const Mapa clientes = mapa("SELECT CODCLI, NOME, CEP FROM " + Funcoes::DBLocal("ENTIDADE"));
  const Mapa ceps = mapa("SELECT CEP, COD_CID FROM " + Funcoes::DBLocal("CADCEP"));
  const Mapa cidades = mapa("SELECT COD_CID, NOME_CID, COD_EST FROM " + Funcoes::DBLocal("CIDADE"));
  auto busca = [](const Mapa& m, const Variant& chave) -> const std::vector<Variant>* {
    if (chave.IsNull()) return nullptr;
    const auto r = m.find(Chave(chave));
    return r == m.end() ? nullptr : &r->second;
  };
  le(sql, p, [&](std::vector<Variant>& l) {
    enum { NUMERO, CODCLI, CODREP, DT_EMISSAO, DT_FATURA, PERIODO, RIS, BLOQUEIO, FINANCEIRO, PED_CLI, LOCADO };
    const auto* cli = busca(clientes, l[CODCLI]);
    const auto* cep = cli ? busca(ceps, (*cli)[1]) : nullptr;
    const auto* cid = cep ? busca(cidades, (*cep)[0]) : nullptr;
    TRecordValues v;
    v.reserve(15);
    v.push_back(Variant(String("N")));
    for (int i : {NUMERO, CODCLI, CODREP}) v.push_back(std::move(l[size_t(i)]));
    v.push_back(cli ? (*cli)[0] : Variant());
    for (int i : {DT_EMISSAO, DT_FATURA, PERIODO, RIS}) v.push_back(std::move(l[size_t(i)]));
    v.push_back(cid ? (*cid)[0] : Variant());
    v.push_back(cid ? (*cid)[1] : Variant());
    for (int i : {BLOQUEIO, FINANCEIRO, PED_CLI, LOCADO}) v.push_back(std::move(l[size_t(i)]));
    QryAcesso->AppendRecordValues(std::move(v));
  });
  QryAcesso->SetIndexFieldNames("Numero");
  QryAcesso->First();
}

void TfmFatPedido::EdtCodCliChange(TObject*) {
  edtNomcli->SetText(Coluna("ENTIDADE", "CODCLI", Trim(EdtCodCli->Text()), "NOME"));
}

void TfmFatPedido::EdtCodCliExit(TObject*) {
  const String c = Trim(EdtCodCli->Text());
  if (!c.empty() && !Funcoes::ExisteChave("ENTIDADE", "CODCLI", c)) {
    Mensagem("Cliente Inválido.", MB_ICONINFORMATION);
    if (EdtCodCli->CanFocus()) SetActiveControl(EdtCodCli);
  }
}

void TfmFatPedido::edtcodRepChange(TObject*) {
  edtNomrep->SetText(Coluna("REPRESEN", "CODREP", Trim(edtcodRep->Text()), "NOME"));
}

void TfmFatPedido::edtcodRepExit(TObject*) {
  const String c = Trim(edtcodRep->Text());
  if (!c.empty() && !Funcoes::ExisteChave("REPRESEN", "CODREP", c)) {
    Mensagem("Representante Inválido.", MB_ICONINFORMATION);
    if (edtcodRep->CanFocus()) SetActiveControl(edtcodRep);
  }
}

void TfmFatPedido::EdtCodProChange(TObject*) {
  EdtDescPro->SetText(Coluna("PRODUTO", "CODIGO", Trim(EdtCodPro->Text()), "DESCRICAO"));
}

void TfmFatPedido::EdtGrupoCliChange(TObject*) {
  EdtDescGrupoCli->SetText(Coluna("GRUPO_CLI", "CODIGO", Trim(EdtGrupoCli->Text()), "DESCRICAO"));
}

void TfmFatPedido::sbClearColecaoClick(TObject*) { edtColecao->SetText(""); }

void TfmFatPedido::sbClearPedidosClick(TObject*) { edtPedidos->SetText(""); }

void TfmFatPedido::PqFiltroFechaPesquisa(TObject* Sender) {
  if (Sender == PqACliente) EdtCodCli->SetText(Texto(PqACliente->RetornoPesquisa("CODCLI")));
  if (Sender == PqaRepresentante) edtcodRep->SetText(Texto(PqaRepresentante->RetornoPesquisa("CODREP")));
  if (Sender == pqCProduto) EdtCodPro->SetText(Texto(pqCProduto->RetornoPesquisa("CODIGO")));
  if (Sender == PqGrupoCLi) EdtGrupoCli->SetText(Texto(PqGrupoCLi->RetornoPesquisa("CODIGO")));
}

void TfmFatPedido::pqColecaoFechaPesquisa(TObject*) {
  const String codigo = Funcoes::Aspas(Texto(pqColecao->RetornoPesquisa("CODIGO")));
  edtColecao->SetText(Trim(edtColecao->Text()).empty() ? codigo : edtColecao->Text() + "," + codigo);
}

void TfmFatPedido::PqPedidosFechaPesquisa(TObject*) {
  const String lista = Texto(PqPedidos->RetornoPesquisa("NUMERO"));
  if (lista.empty()) return;
  edtPedidos->SetText(Trim(edtPedidos->Text()).empty() ? lista : edtPedidos->Text() + "," + lista);
}

void TfmFatPedido::DBGridPedidosDblClick(TObject*) {
  if (QryAcesso->IsEmpty()) return;
  const String numero = QryAcesso->FieldByName("Numero")->AsString();
  Ocupado espera(this);
  btnPIncluirClick(this);
  PageControl3->SetActivePage(TabManutencao);
  edtPPedido->SetText(numero);
  edtPPedidoExit(edtPPedido);
  if (btnConfirmar->CanFocus()) SetActiveControl(btnConfirmar);
}

void TfmFatPedido::dbgridPedidoItensTitleClick(TColumn* Column) {
  if (!Column || !TbPedItens->Active()) return;
  const String campo = Column->FieldName();
  if (SameText(campo, "Codigo"))
    TbPedItens->SetIndexFieldNames("Codigo;Cor;Posicao");
  else if (SameText(campo, "Tam"))
    TbPedItens->SetIndexFieldNames("Posicao;Tam");
  else if (SameText(campo, "Descricao") || SameText(campo, "Cor") || SameText(campo, "Lote") ||
           SameText(campo, "Natureza") || SameText(campo, "Entrega"))
    TbPedItens->SetIndexFieldNames(campo);
}

// ---------------------------------------------------------------- states

void TfmFatPedido::btnPIncluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) Abort();
  Estado(true);
  TbEmpenho->EmptyDataSet();
  if (edtPPedido->CanFocus()) SetActiveControl(edtPPedido);
  CriaTbPedItens();
  CbBaiEstoque->SetItemIndex(sParamFAT60 == "S" ? 0 : 1);
}

void TfmFatPedido::btnPCancelarClick(TObject*) {
  if (Mensagem("Deseja realmente cancelar o faturamento?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
    CancelaPedido();
}

void TfmFatPedido::btnConfirmarClick(TObject*) { ConfirmaNotaFiscal(); }

void TfmFatPedido::CancelaPedido() {
  Ocupado espera(this);
  Estado(false);
  btnPEmpenho->SetEnabled(false);
  LimpaDadosPedido();
}

void TfmFatPedido::LimpaDadosPedido() {
  if (TbPedidos->Active()) {
    for (TbPedidos->First(); !TbPedidos->Eof(); TbPedidos->Next())
      Funcoes::PedidoLocado(TbPedidos->FieldByName("Numero")->AsString(), "0");
    TbPedidos->EmptyDataSet();
  }
  if (TbPedItens->Active()) {
    TbPedItens->SetFiltered(false);
    TbPedItens->EmptyDataSet();
  }
  if (tbCaixas->Active()) tbCaixas->EmptyDataSet();
  // The check boxes first: their click handlers read the totals cleared below.
  CbMensagens->SetChecked(false);
  CbIPI->SetChecked(false);
  for (TMemo* m : {MMensagem, MMObs, MMEndEntrega}) m->Clear();
  for (TEdit* e : {edtPPedido, EdtSerie, edtPCodCliente, edtPCliente, edtPCodRepre, edtPRepresentante,
                   edtPTransportadora, edtPNom_Transportadora, edtPRedespacho, edtPNom_Redespacho, edtPNatureza,
                   EdtDescNat, edtPQual, edtPBaixa, edtPEspecie, EdtMarca, EdtSuframa, edtInscricao, EdtUF,
                   edtPSitDuplicata, edtPCodClasse, edtPCodHist, edtPBanco, EdtMoeda})
    e->SetText("");
  for (TVXCurrEdit* e :
       {edtPSeguro, edtPDesconto, EdtVlrDesconto, edtPVolumes, edtPFrete, edtPPeso_Bruto, edtPPeso_Liquido, EdtCubagem,
        edtPTotalNota, edtPTotalBruto, edtPTotalPecas, edtPBaseCalculo, EdtAliq, EdtValICMS, edtPTotalIPI, EdtBaseIPI,
        EdtValPis, EdtValCofins, EdtIcmsSubst, EdtIcmsSubstFCP, EdtBaseSubst, EdtValSTNaoDestac, EdtValTotDif,
        EdtValReducao, EdtValFCP, EdtDesonICMS, EdtDespesa, EdtValProd, EdtValEstoque, EdtValComissao, EdtValICMSRem,
        EdtValICMSDest, EdtBaseSimples, EdtTotalDup, EdtBonif, edtPTxPermanencia, edtPSomaDias, edtPComissao01,
        edtPComissao02, EdtCotacao})
    e->SetValue(0);
  EdtPack->SetValue(1);
  CbTpFrete->SetItemIndex(0);
  CbTpFreteRed->SetItemIndex(1);
  for (int r = 0; r < stgPDuplicatas->RowCount(); ++r)
    for (int c = 0; c < stgPDuplicatas->ColCount(); ++c)
      if (r > 0) stgPDuplicatas->SetCells(c, r, "");
  stgPDuplicatas->SetRowCount(2);
  vValorDuplicata = 0;
}

// ---------------------------------------------------------------- batch invoicing

void TfmFatPedido::GerarNotasFiscais1Click(TObject*) {
  std::vector<String> numeros;
  int geradas = 0;
  {
    struct Fim {
      TfmFatPedido* f;
      ~Fim() {
        if (!f->Vivo()) return;
        f->QryAcesso->SetFiltered(false);
        f->bFaturaAutomatico = false;
      }
    } fim{this};
    QryAcesso->SetFilter("Sel = 'S'");
    QryAcesso->SetFiltered(true);
    for (QryAcesso->First(); !QryAcesso->Eof(); QryAcesso->Next())
      numeros.push_back(QryAcesso->FieldByName("Numero")->AsString());
    for (const String& numero : numeros) {
      bFaturaAutomatico = true;
      btnPIncluirClick(this);
      edtPPedido->SetText(numero);
      Funcoes::Ocupado(true, this, true, "Gerando NFe do Pedido " + numero + "...");
      struct Esconde {
        TObject* s;
        ~Esconde() { Funcoes::Ocupado(false, s, true); }
      } esconde{this};
      if (AdicionaPedido()) {
        MostraDadosPedido(this);
        BuscaItensPedido(numero);
        if (TbPedItens->IsEmpty()) continue;  // already invoiced: the screen is back to idle
        RecalculaItensPedido();
        GeraTotalPedido(this);
        GeraDuplicatasPedido(this, false);
        if (ConfirmaNotaFiscal())
          ++geradas;
        else
          CancelaPedido();
      } else {
        CancelaPedido();
      }
    }
  }
  if (geradas > 0 &&
      Mensagem(IntToStr(geradas) + " NFe(s) gerada(s) com sucesso! Deseja transmitir as NFes?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
    if (!Funcoes::Acessa("TfmFatImpressao", 'C', "0")) Abort();
    if (TCustomForm* tela = TelaNFe()) EntregaNota(*tela, "", true);
  }
}

void TfmFatPedido::FaturarPedido1Click(TObject*) {
  Ocupado espera(this);
  struct Fim {
    TfmFatPedido* f;
    ~Fim() {
      if (f->Vivo()) f->QryAcesso->SetFiltered(false);
    }
  } fim{this};
  QryAcesso->SetFilter("Sel = 'S'");
  QryAcesso->SetFiltered(true);
  QryAcesso->First();
  if (QryAcesso->IsEmpty() || Trim(QryAcesso->FieldByName("Numero")->AsString()).empty()) return;
  std::vector<String> numeros;
  for (; !QryAcesso->Eof(); QryAcesso->Next()) numeros.push_back(QryAcesso->FieldByName("Numero")->AsString());
  PageControl3->SetActivePage(TabManutencao);
  btnPIncluirClick(this);
  for (const String& numero : numeros) {
    edtPPedido->SetText(numero);
    if (!AdicionaPedido()) {
      CancelaPedido();
      PageControl3->SetActivePage(TabAcesso);
      return;
    }
    MostraDadosPedido(this);
    BuscaItensPedido(numero);
    if (TbPedItens->IsEmpty()) {
      PageControl3->SetActivePage(TabAcesso);
      return;
    }
    RecalculaItensPedido();
    GeraTotalPedido(this);
    GeraDuplicatasPedido(this, false);
  }
  ConfirmaNotaFiscal();
}

// ---------------------------------------------------------------- locks and the NF-e screen

void TfmFatPedido::DesalocarPedido2Click(TObject*) {
  if (QryAcesso->IsEmpty()) return;
  if (!Funcoes::Acessa(ClassName(), 'A', "1")) return;
  const String numero = QryAcesso->FieldByName("Numero")->AsString();
  TVXOperacao op(Banco());
  Funcoes::PedidoLocado(numero, "0");
  Funcoes::GeraLog("FATURAMENTO DE PEDIDOS", "DESALOCAR PEDIDO " + numero, Funcoes::oplMovimentacao, numero);
  Banco().CommitRetaining();
}

void TfmFatPedido::BtnTransmitirClick(TObject*) { TransmiteOuMostra(true); }

void TfmFatPedido::BtnImprimirClick(TObject*) { TransmiteOuMostra(false); }

void TfmFatPedido::TransmiteOuMostra(bool transmite) {
  if (!Funcoes::Acessa("TfmFatImpressao", 'C', "0")) Abort();
  TCustomForm* tela = TelaNFe();
  if (!tela) return;
  if (!Funcoes::ExisteChave("NOTA", "FATURA", vNota)) {
    if (transmite) Mensagem("Nota Fiscal não encontrada.", MB_ICONINFORMATION);
    return;
  }
  EntregaNota(*tela, vNota, transmite);
}
