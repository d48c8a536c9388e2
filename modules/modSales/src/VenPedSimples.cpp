// The simple order screen: creation, the order number, loading a stored order with its edit lock,
// clearing, new order, cancel and close. The header checks are in VenPedSimplesCabecalho.cpp, the
// item grid in VenPedSimplesItens.cpp, totals and terms in VenPedSimplesTotais.cpp, the save in
// VenPedSimplesGrava.cpp.
#include "VenPedSimples.h"

#include "FuncaoRec.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Locks.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pedidos/Calculos.h"
#include "Pedidos/Registro.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "VenPedSimplesComum.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace vendas;

VX_LAYOUT(TfmVenPedSimples,
          VX_MEMBERS(PageControl5, PageControl1, TabSheet1, TabSheet21, TabSheet2, TabSheet3, TabItens, TabObs,
                     Pnl_manut, Panel14, Panel4, txtNum_Ped, txtNum_Ped_cli, EdtCodTipo, EdtDescTipo, EdtNota,
                     edtStatus, txtCod_Cliente, txtCliente, txtCod_Rep, txtRepresentante, EdtCom1, EdtCom2, EdtCodPrz,
                     EdtDescPrz, edt_transpor, Edt_DescTranpo, EdtFrete, edt_Redesp, EdtDescRed, EdtMoeda,
                     EdtDescMoeda, EdtCodSit, EdtDescSit, EdtTabPreco, EdtDescTabPreco, EdtDesc1, EdtDesc2, EdtDesc3,
                     EdtDesc4, edt_descon, edtDescValor, EdtPercFat, edtGVencimento0, edtGVencimento1,
                     edtGVencimento2, edtGVencimento3, edtGVencimento4, edtGVencimento5, edtGVencimento6,
                     edtGVencimento7, edtGVencimento8, edtGVencimento9, edtGVencimento10, edtGVencimento11, CbSituacao,
                     CbSitFinan, CbTpFrete, CbTpFreteRed, CbPrazo, CbTipo, CbPeso, DtDigita, dtDt_Emi, edtVen_Fatura,
                     DtFatura, MonthCalendarVenc, Label2, MmObs, MmObsCli)
              VX_MEMBERS(EdtCFantasia, edtCEndereco, edtCCidade, edtCEstado, edtCCep, edtCTelefone, edtCEmail,
                         edtCCnpj, edtCInscricao, edtCobCid, edtCobEst, edtEntCid, edtEntEst, EdtTipoCli, EdtTribCli,
                         EdtAliqNF, PqCliente, PqRepresentante, PqTransporte, PqRedesp, PqSituacao, PqTipoPed, PqPrazo,
                         PqMoeda, PqTabPreco, PqTabPrecoItem, EdtTotProd, Edt11_TotQuant, EdtTotIPI, Edt11_ValLiq,
                         EdtTotValST, Edt11_ValTot, EdtFreteCalc, EdtPeso, EdtPesoBr, EdtMargem, bbtn_grava, BitBtn2,
                         btnCancelar, BitBtn3, BitBtn4, bbtn_exclui, BtSaida, btnExcluirTodosItens, BExcluir, btnCRM,
                         BitBtn12, DBGrid3, DsItens, TbItens, PopupMenu1, Aplicaratodos1, AplicarparatodosPreco,
                         AplicarparatodosEntrega1, N2, PqProduto, PqMaterial, PqCor, PqCorProdOrd, PqCaixa2, btnPqIOSMac,
                         edtcodRep, edtCodEtq, edtPedidoReserva, EdtDepositoReserva, EdtQtde_Ped_Res, EdtAtendido_Res,
                         PqACliente, PqArepresentante, TbReserva)
                  VX_HANDLERS(FormCreate, FormClose, FormKeyPress, PageControl5Change, txtNum_PedChange,
                              txtNum_PedExit, BitBtn2Click, btnCancelarClick, BtSaidaClick, txtCod_ClienteChange,
                              txtCod_ClienteEnter, txtCod_ClienteExit, txtCod_ClienteKeyDown, PqClienteFechaPesquisa,
                              txtCod_RepChange, txtCod_RepExit, PqRepresentanteFechaPesquisa, Label2Click,
                              edt_transporChange, edt_transporExit, PqTransporteFechaPesquisa, edt_RedespChange,
                              edt_RedespExit, PqRedespFechaPesquisa, EdtCodSitChange, EdtCodSitExit,
                              PqSituacaoFechaPesquisa, EdtCodTipoChange, EdtCodTipoExit, PqTipoPedFechaPesquisa,
                              EdtCodPrzChange, EdtCodPrzExit, EdtCodPrzKeyDown, PqPrazoFechaPesquisa, EdtMoedaChange,
                              EdtMoedaExit, PqMoedaFechaPesquisa, EdtTabPrecoChange, EdtTabPrecoExit,
                              PqTabPrecoFechaPesquisa, PqTabPrecoItemFechaPesquisa, dtDt_EmiExit, edtVen_FaturaExit,
                              edtVen_FaturaKeyDown, txtNum_Ped_cliExit, edtCEstadoChange, CbPesoClick)
                      VX_HANDLERS(bbtn_excluiClick, BExcluirClick, btnExcluirTodosItensClick, btnCRMClick,
                                  BitBtn12Click, BitBtn4Click, btnPqIOSMacClick, EdtDescExit, edt_desconChange,
                                  edtDescValorExit, edtGVencimentoKeyPress, edtGVencimento0Exit, edtGVencimentoExit,
                                  edtGVencimentoDblClick, MonthCalendarVencDblClick, DBGrid3KeyDown, DBGrid3ColEnter,
                                  DBGrid3ColExit, DBGrid3Exit, DBGrid3TitleClick, N2Click, PqProdutoFechaPesquisa,
                                  PqCorFechaPesquisa, PqCaixa2FechaPesquisa, Aplicaratodos1Click,
                                  AplicarparatodosPrecoClick, AplicarparatodosEntrega1Click,
                                  bbtn_gravaClick)
                          VX_MEMBERS(QryAcesso, DsAcesso, DBGridApagar, PopupMenu, Ajustarcomisses1, BitBtn1)
                              VX_MEMBERS(DesalocarPedido1, BitBtn8, Panel3, dtInicio, dtFim, DtFatIni,
                                         DtFatFim, EdtPedido, EdtPedCli, EdtArtCli, EdtAObs, EdtCodCli, edtNomcli,
                                         edtNomrep, EdtCodPro, EdtDescPro, EdtACodMat, EdtADescMat, EdtCodCor,
                                         EdtDescCor, EdtCodGrupo, EdtDescGrupo, EdtCodLin, EdtDescLin, EdtTipoPedido,
                                         EdtDescTipoPedido, edtCodPrazEnt, edtDescPrazEnt, EdtTransporte,
                                         EdtDescTransporte, EdtTotalQtde, EdtTotalValor, PqAProd, PqAMaterial, PqACor,
                                         PqGrupo, PqLinha, PqTipoPedido, pqPrazoEnt, PqTransportadora, rgComercial,
                                         rgFinanceiro, RgPendente)
                                  VX_HANDLERS(BitBtn1Click, Ajustarcomisses1Click, BitBtn8Click,
                                              FiltroCodigoChange, PqFiltroFechaPesquisa, EdtCodCliExit,
                                              edtcodRepExit, EdtTransporteExit, DBGridApagarDblClick,
                                              DBGridApagarTitleClick, DBGridApagarDrawColumnCell,
                                              DesalocarPedido1Click)
                                      VX_MEMBERS(GridReserva, DsReserva, PopupMenu2, DupItReserva, Panel5, Panel6,
                                                 PqDepositoRes, EdtDescDepReserva, BtnReservar, BtnGravarReserva,
                                                 BtnExcluirItemReserva, BtnExcluirTudoReserva)
                                          VX_HANDLERS(BtnReservarClick, BtnGravarReservaClick,
                                                      BtnExcluirItemReservaClick, BtnExcluirTudoReservaClick,
                                                      DupItReservaClick, EdtDepositoReservaChange,
                                                      PqDepositoResFechaPesquisa)
                                              VX_MEMBERS(AgruparPedido1, PqAgrupar)
                                                  VX_HANDLERS(AgruparPedido1Click, PqAgruparFechaPesquisa)
                                                      VX_MEMBERS(BitBtn5, QryRel, TbImagens, QryNota, QryReceber,
                                                                 QryRep, QryAux, prReport, prTxReport)
                                                          VX_HANDLERS(BitBtn3Click, BitBtn5Click))

namespace {

// The shared table components the screen uses, opened at creation and closed at close.
const char* const kTabelas[] = {"TBPedido", "TbCor",       "TbProduto", "TbMateriais", "TBEntidade", "TBRepresentante",
                                "TBMoeda",  "TbPreco_Param", "TbPreco", "TbReducao",   "tbTabUf"};

}  // namespace

TfmVenPedSimples::TfmVenPedSimples(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmVenPedSimples::~TfmVenPedSimples() = default;

void TfmVenPedSimples::BeforeDestruction() {
  vivo_ = false;
  TForm::BeforeDestruction();
}

int TfmVenPedSimples::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

TEdit* TfmVenPedSimples::Vencimento(int i) const {
  TEdit* const v[12] = {edtGVencimento0, edtGVencimento1, edtGVencimento2, edtGVencimento3,
                        edtGVencimento4, edtGVencimento5, edtGVencimento6, edtGVencimento7,
                        edtGVencimento8, edtGVencimento9, edtGVencimento10, edtGVencimento11};
  return i >= 0 && i < 12 ? v[i] : nullptr;
}

bool TfmVenPedSimples::Carregando() const { return carregando_ || TbItens->Tag == 1; }

bool TfmVenPedSimples::PedidoGravado() const {
  const String n = Trim(txtNum_Ped->Text());
  return !n.empty() && Funcoes::ExisteChave("PEDIDO", "NUMERO", n);
}

void TfmVenPedSimples::FormCreate(TObject*) {
  using Funcoes::BuscaParametro;
  sParamFAT10 = BuscaParametro("FAT", 10);
  sParamFAT30 = BuscaParametro("FAT", 30);
  sParamFAT230 = BuscaParametro("FAT", 230);
  sParamVEN10 = BuscaParametro("VEN", 10);
  sParamVEN70 = BuscaParametro("VEN", 70);
  sParamVEN80 = BuscaParametro("VEN", 80);
  sParamVEN110 = BuscaParametro("VEN", 110);
  sParamVEN140 = BuscaParametro("VEN", 140);
  sParamVEN160 = BuscaParametro("VEN", 160);
  sParamVEN180 = BuscaParametro("VEN", 180);
  sParamVEN190 = BuscaParametro("VEN", 190);
  sParamVEN210 = BuscaParametro("VEN", 210);
  sParamVEN230 = BuscaParametro("VEN", 230);
  sParamPRO100 = BuscaParametro("PRO", 100);
  sParamFIN10 = BuscaParametro("FIN", 10);
  sParamCUS40 = BuscaParametro("CUS", 40);
  sParamFAC80 = BuscaParametro("FAC", 80);

  for (const char* t : kTabelas) Tabela->AbreTabela(t);
  LigaRelatorios();
  TField* demo = Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FindField("EMP_DEMO") : nullptr;
  EdtPercFat->SetVisible(demo && !Trim(demo->AsString()).empty());

  CriaItens(*this);
  TbItens->BeforeInsert = [this](TDataSet* d) { TbItensBeforeInsert(d); };
  TbItens->AfterInsert = [this](TDataSet* d) { TbItensAfterInsert(d); };
  TbItens->BeforePost = [this](TDataSet* d) { TbItensBeforePost(d); };
  TbItens->AfterScroll = [this](TDataSet* d) { TbItensAfterScroll(d); };
  Validadores(true);
  CriaReserva();
  PageControl5->SetActivePageIndex(0);

  PqCliente->Filtro().Clear();
  PqCliente->Filtro().Add("(ATIVO <> 'N' OR ATIVO IS NULL)");
  PqCliente->Filtro().Add("AND (BLOQUEIO <> 'S' OR BLOQUEIO IS NULL)");
  for (TPesquisa* p : {PqTransporte, PqRedesp}) {
    p->Filtro().Clear();
    p->Filtro().Add("(ATIVO <> 'N' OR ATIVO IS NULL OR ATIVO = '')");
  }
  for (TVXDateEdit* d : {dtInicio, DtFatIni}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {dtFim, DtFatFim}) d->SetDate(EncodeDate(2050, 12, 31));
  vRepresentanteUsuario = RepresentanteDoUsuario();
  if (!vRepresentanteUsuario.empty()) {
    const String rep = Funcoes::TextoSQL(vRepresentanteUsuario);
    edtcodRep->SetText(vRepresentanteUsuario);
    for (TPesquisa* p : {PqRepresentante, PqArepresentante}) {
      p->Filtro().Clear();
      p->Filtro().Add("CODREP = " + rep);
    }
    for (TPesquisa* p : {PqCliente, PqACliente}) {
      p->Filtro().Clear();
      p->Filtro().Add("(ATIVO <> 'N' OR ATIVO IS NULL)");
      p->Filtro().Add("AND (BLOQUEIO <> 'S' OR BLOQUEIO IS NULL)");
      p->Filtro().Add("AND CODREP = " + rep);
    }
  }

  // Colours and sizes of the lines, and the typed price, by the company's parameters.
  const bool cores = sParamPRO100 == "2" || sParamPRO100 == "3";
  const bool tamanhos = sParamPRO100 == "3";
  TColumn* descricao = Coluna(*DBGrid3, "Descricao");
  if (TColumn* c = Coluna(*DBGrid3, "Cor")) c->SetVisible(cores);
  if (TColumn* c = Coluna(*DBGrid3, "DescCor")) c->SetVisible(cores);
  if (TColumn* c = Coluna(*DBGrid3, "Tam")) c->SetVisible(tamanhos);
  if (descricao) descricao->SetWidth(descricao->Width() + (cores ? 0 : 160) + (tamanhos ? 0 : 30));
  if (TColumn* c = Coluna(*DBGrid3, "Qtde_PC")) c->SetVisible(false);
  if (TColumn* c = Coluna(*DBGrid3, "Preco"); c && sParamVEN10 == "N") {
    c->SetReadOnly(true);
    c->Color = clBtnFace;
  }

  CbTipo->SetItemIndex(sParamFAT10 == "P" ? 0 : 1);
  CbTpFrete->SetItemIndex(IndiceFreteParametro(sParamFAT30));
  if (sParamVEN80 == "S") {
    EdtTabPreco->SetEnabled(false);
    PqTabPreco->SetEnabled(false);
  }
  PqTabPreco->BuscaSQL().SetText("SELECT DESCRICAO, REGIAO, LIBERADO FROM " + Funcoes::DBLocal("REGIAO") +
                                 " WHERE LIBERADO = 'S'");
  recComissoes_ = std::make_unique<TRecComissoes>(ctVendas);
  bbtn_grava->SetEnabled(false);
}

void TfmVenPedSimples::FormClose(TObject*, TCloseAction& Action) {
  for (const char* t : kTabelas) Tabela->FechaTabela(t);
  recComissoes_.reset();
  LiberaLock();
  Action = caFree;
}

void TfmVenPedSimples::FormKeyPress(TObject*, char32_t& Key) { Key = Funcoes::pSetFocus(this, Key); }

void TfmVenPedSimples::PageControl5Change(TObject*) {
  if (PageControl5->ActivePageIndex() == 2 && Trim(edtCodEtq->Text()).empty()) {
    auto r = Funcoes::bd::Abre(*Tabela->IBDatabase,
                               "SELECT CODIGO FROM " + Funcoes::DBLocal("CADTAG") + " WHERE PADRAO = 'S'", {}, 1);
    if (!r.Vazio()) edtCodEtq->SetText(Texto(r.Linhas[0][0]));
  }
  if (PageControl5->ActivePageIndex() == 1 && Trim(txtNum_Ped->Text()).empty() && txtNum_Ped->CanFocus())
    SetActiveControl(txtNum_Ped);
}

void TfmVenPedSimples::txtNum_PedChange(TObject*) {
  if (DBGrid3->Columns().Count() > 0) DBGrid3->SetSelectedIndex(0);
}

// A stored number loads its order (with the lock); any other number, or none, starts a new order.
void TfmVenPedSimples::txtNum_PedExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida) return;
  if (PageControl5->ActivePage() != TabSheet21 && TabSheet21->TabVisible()) return;
  struct Espera {
    explicit Espera(TObject* s) : sender(s) { Funcoes::Ocupado(true, s); }
    ~Espera() { Funcoes::Ocupado(false, sender); }
    TObject* sender;
  } espera(this);
  sProgramacao.clear();
  const String numero = Trim(txtNum_Ped->Text());
  bool fechado = false;
  if (!numero.empty() && Funcoes::ExisteChave("PEDIDO", "NUMERO", numero)) {
    if (Funcoes::PedidoLocado(numero, "1")) {
      LimpaPedido();
      txtNum_Ped->SetText("");
      txtNum_Ped->SetEnabled(true);
      if (txtNum_Ped->CanFocus()) SetActiveControl(txtNum_Ped);
      return;
    }
    pedidoNovo_ = false;
    Atualiza_Pedido();
    AtualizaTotais();
    BuscaReserva();
    fechado = PedidoFaturado(numero);
  } else {
    LimpaPedido();
    String novo = numero;
    if (novo.empty()) {
      // A number someone typed by hand may already hold an order: the counter is asked again.
      for (int tentativa = 0; tentativa < 1000; ++tentativa) {
        novo = Funcoes::Proximo("PEDIDO", "NUMERO", 5);
        if (!Funcoes::ExisteChave("PEDIDO", "NUMERO", novo)) break;
      }
      txtNum_Ped->SetText(novo);
    }
    pedidoNovo_ = true;
    EdtPercFat->SetText("100");
    for (TVXDateEdit* d : {DtDigita, dtDt_Emi, edtVen_Fatura}) d->SetDate(Date());
    EdtCodTipo->SetText(sParamVEN230);
    EdtMoeda->SetText("0");
    CbTpFrete->SetItemIndex(IndiceFreteParametro(sParamFAT30));
  }
  txtNum_Ped->SetEnabled(false);
  edtPedidoReserva->SetText(txtNum_Ped->Text());
  if (!fechado) {
    bbtn_grava->SetEnabled(true);
    AbreGrade(true);
    Pnl_manut->SetEnabled(true);
  }
}

// True when the order has nothing left open: then it is shown for consultation only.
bool TfmVenPedSimples::PedidoFaturado(const String& numero) {
  auto r = Funcoes::bd::Abre(*Tabela->IBDatabase,
                             "SELECT SUM(QTDE), SUM(QTDE_CANC) FROM " + Funcoes::DBLocal("PED_ITEN") +
                                 " WHERE NUMERO = :NUMERO",
                             {{"NUMERO", numero}});
  const double aberto = r.Vazio() ? 0 : Numero(r.Linhas[0][0]);
  const double cancelado = r.Vazio() ? 0 : Numero(r.Linhas[0][1]);
  if (aberto != 0) return false;
  Mensagem(cancelado > 0 ? "Pedido Faturado ou Cancelado. Disponível somente para consulta."
                         : "Pedido Faturado. Disponível somente para consulta.",
           MB_ICONINFORMATION);
  Pnl_manut->SetEnabled(false);
  AbreGrade(false);
  bbtn_grava->SetEnabled(false);
  return true;
}

void TfmVenPedSimples::AbreGrade(bool editavel) { DBGrid3->SetReadOnly(!editavel); }

void TfmVenPedSimples::Atualiza_Pedido() {
  const String numero = Trim(txtNum_Ped->Text());
  TVXQuery q;
  q.SetDatabase(Tabela->IBDatabase);
  const bool produto = CbTipo->ItemIndex() != 1;
  const String deposito = "SELECT D.CODIGO FROM " + Funcoes::DBLocal("DEPOSITO") + " D WHERE D.PRIORIDADE = '1'";
  const String estoque =
      produto ? "(SELECT SUM(E.QUANTIDADE) FROM " + Funcoes::DBLocal("PA_ITEN") +
                    " E WHERE E.CODIGO = I.CODIGO AND E.COR = I.COR AND E.TAM = I.TAM AND E.QUANTIDADE > 0 "
                    "AND E.DEPOSITO IN (" + deposito + "))"
              : "(SELECT SUM(E.QTDE) FROM " + Funcoes::DBLocal("MAT_ITEN") +
                    " E WHERE E.CODIGO = I.CODIGO AND E.COR = I.COR AND E.QTDE > 0 AND E.DEPOSITO IN (" + deposito +
                    "))";
  q.SQL().SetText(
      "SELECT P.NUMERO, P.COM1, P.COM2, P.CIF, P.CODCLI, P.BLOQUEIO, P.FATURA, P.COLECAO, P.CODREP, P.VLR_DESC, "
      "P.PED_CLI, P.CODREP2, P.DESCONTO AS DESCONTOS, P.MOEDA, P.TAB_TRANS, P.PROGRAMACAO, P.TAB_REDES, "
      "P.DT_EMISSAO, P.PGTO, P.PERIODO, P.PER_DESC, P.TAB_PRE, P.TAB_PRE2, P.DT_FATURA, P.DTDIGITA, P.OBS, "
      "P.IMPRESSO, P.RIS, P.FRETE, P.ART_CLI, P.FINANCEIRO, P.REDESP_CIF, P.SIT_DUP, P.ENTREGA, P.NOTA, "
      "I.CODIGO, I.ORDEM, I.OBSERVACAO, I.IPI, I.QTDE, I.QTDE_F, I.DESCONTO, I.TIPO, I.PRECO, I.PRECO_ORIG, "
      "I.MARGEM, I.BONIF, I.EMBALAGEM, I.PERC_COMISSAO, I.QTDE_ORIG, I.COR, I.TAM, I.DT_ENTREGA, I.QTDE_CANC, "
      "I.QTDE_PACKS, I.VALOR_ST, I.NR_ITEM, "
      "PR.DESCRICAO AS PDESCRICAO, PR.UNIDADE AS PUNIDADE, PR.CODIGO2, PR.COMP1, PR.CUSTO, PR.PESO AS PPESO, "
      "PR.PESO_TALHADO, PR.CODFIS, M.DESCRICAO AS MDESCRICAO, M.UNIDADE AS MUNIDADE, M.PESO AS MPESO, C.DESCRICAO AS DESCCOR, " +
      estoque +
      " AS ESTOQUE, "
      "(SELECT SUM(O.QTDE) FROM " + Funcoes::DBLocal("PED_ITEN") +
      " O WHERE O.CODIGO = I.CODIGO AND O.COR = I.COR AND O.TAM = I.TAM AND O.NUMERO <> I.NUMERO) AS QTDE_PED, "
      "(SELECT SUM(X.QTDE) FROM " + Funcoes::DBLocal("PEDIDO3") +
      " X WHERE X.NUMERO = I.NUMERO AND X.CODIGO = I.CODIGO AND X.COR = I.COR AND X.TAM = I.TAM) AS QTDE_EXP "
      "FROM " + Funcoes::DBLocal("PEDIDO") + " P LEFT JOIN " + Funcoes::DBLocal("PED_ITEN") +
      " I ON I.NUMERO = P.NUMERO LEFT JOIN " + Funcoes::DBLocal("PRODUTO") + " PR ON PR.CODIGO = I.CODIGO LEFT JOIN " +
      Funcoes::DBLocal("MATERIAL") + " M ON M.CODIGO = I.CODIGO LEFT JOIN " + Funcoes::DBLocal("CADCOR") +
      " C ON C.COR = I.COR WHERE P.NUMERO = :NUMERO ORDER BY I.ORDEM");
  q.ParamByName("NUMERO")->SetAsString(numero);
  q.Open();
  if (q.IsEmpty()) return;

  carregando_ = true;
  struct Fim {
    TfmVenPedSimples* f;
    ~Fim() { f->carregando_ = false; }
  } fim{this};
  LimpaPedido();
  auto campo = [&](const char* n) { return q.FieldByName(n); };
  txtNum_Ped->SetText(campo("NUMERO")->AsString());
  txtNum_Ped_cli->SetText(campo("PED_CLI")->AsString());
  EdtCodTipo->SetText(campo("COLECAO")->AsString());
  EdtNota->SetText(campo("NOTA")->AsString());
  CbSituacao->SetItemIndex(IndiceSituacao(campo("BLOQUEIO")->AsString()));
  CbSitFinan->SetItemIndex(IndiceSituacao(campo("FINANCEIRO")->AsString()));
  txtCod_Cliente->SetText(campo("CODCLI")->AsString());
  txtCod_Rep->SetText(campo("CODREP")->AsString());
  EdtCom1->SetText(Valor2(campo("COM1")->AsFloat()));
  EdtCom2->SetText(Valor2(campo("COM2")->AsFloat()));
  PoeData(DtDigita, campo("DTDIGITA")->Value());
  PoeData(dtDt_Emi, campo("DT_EMISSAO")->Value());
  PoeData(edtVen_Fatura, campo("ENTREGA")->Value());
  PoeData(DtFatura, campo("DT_FATURA")->Value());
  EdtCodPrz->SetText(campo("PERIODO")->AsString());
  edt_transpor->SetText(campo("TAB_TRANS")->AsString());
  if (int i = Pedidos::IndiceFrete(campo("CIF")->AsString()); i >= 0) CbTpFrete->SetItemIndex(i);
  EdtFrete->SetText(Valor2(campo("FRETE")->AsFloat()));
  edt_Redesp->SetText(campo("TAB_REDES")->AsString());
  if (int i = Pedidos::IndiceFrete(campo("REDESP_CIF")->AsString()); i >= 0) CbTpFreteRed->SetItemIndex(i);
  const String pgto = campo("PGTO")->AsString();
  for (int i = 0; i < 12; ++i) Vencimento(i)->SetText(Pedidos::CampoPagto(pgto, i));
  EdtMoeda->SetText(campo("MOEDA")->AsString());
  EdtCodSit->SetText(campo("SIT_DUP")->AsString());
  EdtTabPreco->SetText(campo("TAB_PRE")->AsString());
  const String prazo = campo("TAB_PRE2")->AsString();
  if (CbPrazo->Items().IndexOf(prazo) >= 0) CbPrazo->SetItemIndex(CbPrazo->Items().IndexOf(prazo));
  const String descontos = campo("DESCONTOS")->AsString();
  TEdit* const desc[4] = {EdtDesc1, EdtDesc2, EdtDesc3, EdtDesc4};
  for (int i = 0; i < 4; ++i) desc[i]->SetText(Pedidos::PecaDesconto(descontos, i));
  edt_descon->SetText(Valor2(campo("PER_DESC")->AsFloat()));
  SomaDescontos();
  edtDescValor->SetText(Valor2(campo("VLR_DESC")->AsFloat()));
  EdtPercFat->SetText(campo("FATURA")->IsNull() ? String("100") : IntToStr(campo("FATURA")->AsInteger()));
  MmObs->SetText(campo("OBS")->AsString());
  sProgramacao = campo("PROGRAMACAO")->AsString();

  // The lines, with the checks of their key fields aside while they are filled.
  Validadores(false);
  TbItens->DisableControls();
  TbItens->Tag = 1;
  double aberto = 0, faturado = 0, cancelado = 0;
  try {
    TbItens->EmptyDataSet();
    for (q.First(); !q.Eof(); q.Next()) {
      if (campo("CODIGO")->IsNull()) continue;  // an order without lines
      aberto += campo("QTDE")->AsFloat();
      faturado += campo("QTDE_F")->AsFloat();
      cancelado += campo("QTDE_CANC")->AsFloat();
      CarregaItens(&q);
    }
  } catch (...) {
    TbItens->Tag = 0;
    TbItens->EnableControls();
    Validadores(true);
    throw;
  }
  TbItens->Tag = 0;
  TbItens->First();
  TbItens->EnableControls();
  Validadores(true);

  if (aberto > 0)
    edtStatus->SetText("Pendente");
  else if (faturado > 0)
    edtStatus->SetText("Faturado");
  else if (cancelado > 0)
    edtStatus->SetText("Cancelado");

  recComissoes_->SetCodigo(numero);
  recComissoes_->CodCli = txtCod_Cliente->Text();
  recComissoes_->CodRep = txtCod_Rep->Text();
  recComissoes_->BuscaComissoes(true);
}

// One line of the loaded order from the query's current row.
void TfmVenPedSimples::CarregaItens(const void* consulta) {
  const auto& q = *static_cast<const TVXQuery*>(consulta);
  auto campo = [&](const char* n) { return q.FieldByName(n); };
  const bool material = campo("TIPO")->AsString() == "M";
  if (!material) classesFiscais_[campo("CODIGO")->AsString()] = campo("CODFIS")->AsString();
  TbItens->Append();
  auto poe = [&](const char* n, const Variant& v) { TbItens->FieldByName(n)->SetValue(v); };
  poe("Ordem", campo("ORDEM")->Value());
  poe("Codigo", campo("CODIGO")->Value());
  if (material)
    poe("Descricao", campo("MDESCRICAO")->Value());
  else
    poe("Descricao", campo("PDESCRICAO")->AsString() + " - " + campo("CODIGO2")->AsString());
  poe("Unidade", material ? campo("MUNIDADE")->Value() : campo("PUNIDADE")->Value());
  poe("Cor", campo("COR")->Value());
  poe("Qtde_PC", campo("QTDE_ORIG")->Value());
  poe("Qtde", campo("QTDE")->AsFloat());
  poe("Faturado", campo("QTDE_F")->AsFloat());
  poe("Preco", campo("PRECO_ORIG")->AsFloat());
  double desconto = 0;
  const String textoDesconto = Trim(campo("DESCONTO")->AsString());
  if (!TryStrToFloat(textoDesconto, desconto)) desconto = 0;
  poe("Desconto", desconto);
  poe("IPI", campo("IPI")->AsFloat());
  poe("Comissao", campo("PERC_COMISSAO")->AsFloat());
  poe("Tipo", campo("TIPO")->Value());
  poe("Qtde_Orig", campo("QTDE_ORIG")->AsFloat());
  poe("PrecoLiq", campo("PRECO")->AsFloat());
  poe("DescCor", campo("DESCCOR")->Value());
  poe("Tam", campo("TAM")->Value());
  const double estoque = campo("ESTOQUE")->AsFloat();
  poe("Estoque", estoque);
  poe("Saldo_Est", RoundTo(estoque - campo("QTDE_PED")->AsFloat(), -3));
  poe("Observacao", campo("OBSERVACAO")->Value());
  poe("Custo", campo("CUSTO")->AsFloat());
  poe("Perc_Marg", campo("MARGEM")->AsFloat());
  poe("Peso", material ? campo("MPESO")->AsFloat() : campo("PESO_TALHADO")->AsFloat());
  poe("Val_ST", campo("VALOR_ST")->AsFloat());
  const Variant entrega = campo("DT_ENTREGA")->Value();
  if (!entrega.IsNull() && entrega.AsDateTime() >= 1)
    poe("Dt_Entrega", Variant::FromDate(entrega.AsDateTime()));
  else if (TDateTime d = 0; TVXDateEdit::TextoEhData(edtVen_Fatura->Text(), &d))
    poe("Dt_Entrega", Variant::FromDate(d));
  poe("Peso_Br", material ? campo("MPESO")->AsFloat() : campo("PPESO")->AsFloat());
  poe("Qtde_Canc", campo("QTDE_CANC")->AsFloat());
  poe("Qtde_Exp", campo("QTDE_EXP")->AsFloat());
  poe("CodEmb", campo("EMBALAGEM")->Value());
  const int64_t packs = campo("QTDE_PACKS")->AsInteger();
  poe("Qtde_Pack", packs < 1 ? int64_t(1) : packs);
  poe("NrItem", campo("NR_ITEM")->Value());
  poe("Comp1", campo("COMP1")->Value());
  TbItens->Post();
}

void TfmVenPedSimples::LimpaPedido() {
  CbTpFrete->SetItemIndex(0);
  CbTpFreteRed->SetItemIndex(1);
  for (TVXDateEdit* d : {dtDt_Emi, edtVen_Fatura, DtFatura}) d->SetText(TVXDateEdit::MascaraVazia);
  for (TEdit* e : {txtCod_Cliente, txtCliente, txtCod_Rep, txtNum_Ped_cli, EdtNota, edt_transpor, edt_Redesp,
                   EdtCodPrz, EdtTabPreco, EdtMoeda, EdtCodSit, EdtCodTipo, EdtFrete, EdtDesc1, EdtDesc2, EdtDesc3,
                   EdtDesc4, edt_descon, edtDescValor, EdtDepositoReserva, EdtQtde_Ped_Res, EdtAtendido_Res})
    e->SetText("");
  MmObs->SetText("");
  CbPrazo->SetItemIndex(0);
  edtGVencimento0->SetText("0");
  for (int i = 1; i < 12; ++i) Vencimento(i)->SetText("");
  EdtPercFat->SetText("100");
  for (TEdit* e : {EdtCom1, EdtCom2, Edt11_TotQuant, EdtTotIPI, Edt11_ValTot, Edt11_ValLiq, EdtPeso, EdtPesoBr,
                   EdtTotValST, EdtMargem})
    e->SetText("0");
  TbItens->Tag = 1;
  TbItens->EmptyDataSet();
  TbItens->Tag = 0;
  if (TbReserva->Active()) {
    TbReserva->EmptyDataSet();
    TotaisReserva();
  }
  edtStatus->SetText("Pendente");
  if (recComissoes_) recComissoes_->SetCodigo("");
  classesFiscais_.clear();
}

void TfmVenPedSimples::LiberaLock() {
  const String numero = Trim(txtNum_Ped->Text());
  if (!numero.empty() && Funcoes::sPedidoLocado == numero) Funcoes::PedidoLocado(numero, "0");
}

void TfmVenPedSimples::BitBtn2Click(TObject*) {
  LiberaLock();
  LimpaPedido();
  Pnl_manut->SetEnabled(true);
  AbreGrade(true);
  bbtn_grava->SetEnabled(false);
  txtNum_Ped->SetEnabled(true);
  txtNum_Ped->SetText("");
  if (txtNum_Ped->CanFocus()) SetActiveControl(txtNum_Ped);
}

void TfmVenPedSimples::btnCancelarClick(TObject*) {
  LiberaLock();
  LimpaPedido();
  Pnl_manut->SetEnabled(true);
  AbreGrade(true);
  bbtn_grava->SetEnabled(false);
  Tabela->IBDatabase->RollbackRetaining();
  txtNum_Ped->SetEnabled(true);
}

void TfmVenPedSimples::BtSaidaClick(TObject*) {
  LiberaLock();
  btnCancelarClick(nullptr);
  Close();
}
