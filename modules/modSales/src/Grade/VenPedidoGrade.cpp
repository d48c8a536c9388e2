// The colour-by-size order screen: creation, the order number, loading a stored order with its edit
// lock, clearing, new order, cancel, close, the header fields and the deletion of the order. The grid
// and the line list are in VenPedidoGradeItens.cpp, the save in VenPedidoGradeGrava.cpp.
#include "Grade/VenPedidoGrade.h"

#include <cmath>

#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Fiscal.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Locks.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Grade/GradeComum.h"
#include "Pedidos/Calculos.h"
#include "Pedidos/Registro.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "VenPedSimplesComum.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace vendas;
namespace bd = Funcoes::bd;

VX_LAYOUT(TfmVenPedidoGrade,
          VX_MEMBERS(PageControl5, TabSheet1, TabSheet21, TabSheet22, Pnl_manut, pnlDigitaItens, PnlGradeEst,
                     PnlGradeItem, pnlTotalItens, txtNum_Ped, txtCod_Cliente, EdtNomeCliente, txtCod_Rep,
                     txtRepresentante, EdtCom1, EdtCom2, edt_transpor, Edt_DescTranpo, edt_Redesp, EdtNomeRedesp,
                     EdtFrete, txtNum_Ped_cli, EdtArtCli, EdtRis, edt_prazoent, edt_DescPraEntreg, EdtNota, edtMotivo,
                     edtDescMotivo, edt_tabpreco, EdtDescReg, EdtDesc1, EdtDesc2, EdtDesc3, EdtDesc4, edt_descon,
                     EdtDescValor, edtBonif, EdtMoeda, EdtDescMoeda, EdtSitDup, EdtDescSit, EdtPercFat, EdtCodCol,
                     EdtDesCol, EdtProg, EdtPrazoProd, EdtDescPrazoProd, EdtTempo, edtCEndereco, edtCCep, edtCCidade,
                     edtCEstado, edtCTelefone, edtCEmail, edtCCnpj, edtCInscricao, dtDt_Emi, edtDigita, edtVen_Fatura,
                     EdtEntrega, CbModFrete, cbModFreteRedes, CbBloqueio, CbFinanceiro, CbPrazo, CbOrdem, MmObs,
                     MmObsProducao, Label2, PqCliente, PqRepresentante, PqTransporte, PqRedesp, PqPrazo, PqPrazoProd,
                     PqCol, PqSitDup, pqRegiao, PqProduto, PqQualidade, BtnInclui, btnGrava, BtnCancela, bbtn_exclui,
                     BtSaida, edt_codigo11, Edt11_descpro, edt_preco11, Edtqualidade, edtDescQualidade, EdtQtdeItem,
                     Edt_Tot, edt_qtdDePacks, EdtDescPack, Edt11_TotQuant, Edt11_TotVal, Edt11_ValLig, EdtTotPeso,
                     lbQtdDePacks, MmComplProd, stgGrade, StgEstoque, SgTotalTam, sgTotalCor, CbAgrupaPro, BitBtn10,
                     BExcluir, BitBtn7, DBGrid1, QryItens, DsItens, PmSortido, PmItem, SortirQuantidade1,
                     DistribuirQuantidadesDisponibilidadedeEstoque1, LimparOrdenao1, Ordem1,
                     AlterarDatadeEntrega1, qryAtend, TbComb, prReport, prTxReport, BtnAtendimento)
              VX_HANDLERS(FormCreate, FormClose, PageControl5Change, txtNum_PedExit, BtnIncluiClick, BtnCancelaClick,
                          BtSaidaClick, txtCod_ClienteChange, txtCod_ClienteExit, PqClienteFechaPesquisa,
                          txtCod_RepChange, txtCod_RepExit, edt_transporChange, edt_transporExit, edt_RedespChange,
                          edt_RedespExit, edt_prazoentChange, edt_prazoentExit, EdtPrazoProdChange, EdtPrazoProdExit,
                          EdtCodColChange, EdtCodColExit, EdtSitDupChange, EdtSitDupExit, edt_tabprecoChange,
                          EdtMoedaChange, EdtDescExit, dtDt_EmiExit, edtVen_FaturaExit, EdtEntregaExit,
                          txtNum_Ped_cliExit, bbtn_excluiClick, btnGravaClick, edt_codigo11Change,
                          edt_codigo11KeyPress, edt_codigo11Exit, EdtqualidadeChange, edtQualidadeExit,
                          stgGradeKeyDown, stgGradeKeyPress, stgGradeExit, stgGradeMouseDown, BitBtn10Click,
                          CbAgrupaProClick, BExcluirClick, BitBtn7Click, SortirQuantidade1Click,
                          DistribuirQuantidadesDisponibilidadedeEstoque1Click, LimparOrdenao1Click,
                          Ordem1Click, AlterarDatadeEntrega1Click, BtnAtendimentoClick))

namespace {

const char* const kTabelas[] = {"tbtransporte", "tbTabPreco", "TBRepresentante", "TBEntidade", "TBPedido"};

// Raised by a refused header check: the field's exit keeps the focus.
[[noreturn]] void Volta() { Abort(); }

}  // namespace

TfmVenPedidoGrade::TfmVenPedidoGrade(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  for (int i = 0; i < 20; ++i) {
    auto* e = dynamic_cast<TEdit*>(FindComponent("edtGVencimento" + IntToStr(i)));
    if (e) Vencimentos.push_back(e);
  }
}

TfmVenPedidoGrade::~TfmVenPedidoGrade() { vivo_ = false; }

int TfmVenPedidoGrade::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

bool TfmVenPedidoGrade::PedidoGravado() const {
  const String n = Trim(txtNum_Ped->Text());
  return !n.empty() && Funcoes::ExisteChave("PEDIDO", "NUMERO", n);
}

void TfmVenPedidoGrade::FormCreate(TObject*) {
  using Funcoes::BuscaParametro;
  sParamVEN10 = BuscaParametro("VEN", 10);
  sParamVEN20 = BuscaParametro("VEN", 20);
  sParamVEN90 = BuscaParametro("VEN", 90);
  sParamVEN120 = BuscaParametro("VEN", 120);
  sParamVEN130 = BuscaParametro("VEN", 130);
  sParamVEN140 = BuscaParametro("VEN", 140);
  sParamVEN160 = BuscaParametro("VEN", 160);
  sParamVEN170 = BuscaParametro("VEN", 170);
  sParamVEN180 = BuscaParametro("VEN", 180);
  sParamVEN200 = BuscaParametro("VEN", 200);
  sParamVEN210 = BuscaParametro("VEN", 210);
  sParamVEN220 = BuscaParametro("VEN", 220);
  sParamFAT30 = BuscaParametro("FAT", 30);
  sParamFAT160 = BuscaParametro("FAT", 160);
  sParamFIN10 = BuscaParametro("FIN", 10);

  for (const char* t : kTabelas) Tabela->AbreTabela(t);
  TField* demo = Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FindField("EMP_DEMO") : nullptr;
  EdtPercFat->SetVisible(demo && !Trim(demo->AsString()).empty());

  sOrdemCorGrade = " MAX(PA_ITEN.ORDEM) ";
  sRepUsuario = RepresentanteDoUsuario();
  if (!sRepUsuario.empty()) {
    PqRepresentante->Filtro().Clear();
    PqRepresentante->Filtro().Add("CODREP = " + Funcoes::TextoSQL(sRepUsuario));
  }
  edt_preco11->SetReadOnly(sParamVEN10 != "S");
  PnlGradeEst->SetVisible(sParamVEN20 != "N");
  const bool packs = sParamVEN130 != "N";
  for (TControl* c : std::initializer_list<TControl*>{lbQtdDePacks, edt_qtdDePacks, EdtDescPack}) c->SetVisible(packs);
  const bool qualidade = sParamVEN170 != "N";
  for (TControl* c : std::initializer_list<TControl*>{Edtqualidade, PqQualidade, edtDescQualidade}) c->SetVisible(qualidade);
  if (!qualidade) Edtqualidade->SetText("1");
  for (TPesquisa* p : {PqTransporte, PqRedesp}) {
    p->Filtro().Clear();
    p->Filtro().Add("(ATIVO <> 'N' OR ATIVO IS NULL)");
  }
  PqProduto->Filtro().Clear();
  PqProduto->Filtro().Add("ATIVO = 'S'");

  PageControl5->SetActivePageIndex(0);
  recComissoes_ = std::make_unique<TRecComissoes>(ctVendas);
  CbModFrete->SetItemIndex(1);
  cbModFreteRedes->SetItemIndex(1);
  CbOrdem->SetItemIndex(1);
  ConsultaItens();
  btnGrava->SetEnabled(false);
}

void TfmVenPedidoGrade::LiberaLock() {
  const String numero = Trim(txtNum_Ped->Text());
  if (!numero.empty() && Funcoes::sPedidoLocado == numero) Funcoes::PedidoLocado(numero, "0");
}

void TfmVenPedidoGrade::FormClose(TObject*, TCloseAction& Action) {
  // The lines of an order not saved were never written: nothing to delete.
  for (const char* t : kTabelas) Tabela->FechaTabela(t);
  LiberaLock();
  recComissoes_.reset();
  Action = caFree;
}

void TfmVenPedidoGrade::BtSaidaClick(TObject*) { Close(); }

void TfmVenPedidoGrade::PageControl5Change(TObject*) {
  if (edt_codigo11->CanFocus()) SetActiveControl(edt_codigo11);
  const String q = Trim(Edtqualidade->Text());
  if (!q.empty()) edtDescQualidade->SetText(grade::Descricao("TABQUL", "CODIGO", "DESCRICAO", q));
  SetKeyPreview(PageControl5->ActivePage() == TabSheet21);
}

// ---------------------------------------------------------------- number, load, clear

void TfmVenPedidoGrade::txtNum_PedExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || PageControl5->ActivePageIndex() == 0) return;
  bCalcComissao = false;
  bValidaColecao = true;
  struct Espera {
    explicit Espera(TObject* s) : sender(s) { Funcoes::Ocupado(true, s); }
    ~Espera() { Funcoes::Ocupado(false, sender); }
    TObject* sender;
  } espera(this);
  const String numero = Trim(txtNum_Ped->Text());
  if (!numero.empty() && Funcoes::ExisteChave("PEDIDO", "NUMERO", numero)) {
    if (Funcoes::PedidoLocado(numero, "1")) {
      LimpaPedido();
      txtNum_Ped->SetText("");
      txtNum_Ped->SetEnabled(true);
      if (BtnInclui->CanFocus()) SetActiveControl(BtnInclui);
      return;
    }
    pedidoNovo_ = false;
    try {
      Atualiza_Pedido();
    } catch (const std::exception& e) {
      // A failed load gives back the lock it took and leaves the screen empty.
      Mensagem(e.what(), MB_ICONERROR);
      Funcoes::PedidoLocado(numero, "0");
      LimpaPedido();
      txtNum_Ped->SetText("");
      txtNum_Ped->SetEnabled(true);
      return;
    }
    if (Funcoes::ExisteChave("PED_RESERVA", "NUMERO", numero)) Mensagem("Pedido possui reservas.", MB_ICONINFORMATION);
    for (TControl* c : std::initializer_list<TControl*>{edt_tabpreco, pqRegiao, CbPrazo}) c->SetEnabled(false);
  } else {
    LimpaPedido();
    if (numero.empty()) {
      String novo;
      for (int tentativa = 0; tentativa < 1000; ++tentativa) {
        novo = Funcoes::Proximo("PEDIDO", "NUMERO", 5);
        if (!Funcoes::ExisteChave("PEDIDO", "NUMERO", novo)) break;
      }
      txtNum_Ped->SetText(novo);
    }
    pedidoNovo_ = true;
    NovoPedidoPadroes();
    LeLinhas(Trim(txtNum_Ped->Text()));
    ConsultaItens();
  }
  txtNum_Ped->SetEnabled(false);
  btnGrava->SetEnabled(true);
}

void TfmVenPedidoGrade::NovoPedidoPadroes() {
  vValorOrig = 0;
  EdtProg->SetText(sParamVEN220);
  dtDt_Emi->SetDate(Date());
  edtDigita->SetDate(Date());
  const String sit = Tabela->tbEmpresa->Active() && Tabela->tbEmpresa->FindField("EMP_SITUACAO")
                         ? Tabela->tbEmpresa->FieldByName("EMP_SITUACAO")->AsString()
                         : String();
  EdtSitDup->SetText(sit);
  EdtMoeda->SetText("0");
  auto r = bd::Abre(grade::Db(), "SELECT REGIAO FROM " + Funcoes::DBLocal("REGIAO") + " WHERE PADRAO = 'S' ORDER BY REGIAO",
                    {}, 1);
  edt_tabpreco->SetText(r.Vazio() ? String() : Texto(r.Linhas[0][0]));
  CbModFrete->SetItemIndex(IndiceFreteParametro(sParamFAT30));
}

void TfmVenPedidoGrade::LeLinhas(const String& numero) {
  linhas_.Limpa();
  if (numero.empty()) return;
  auto r = bd::Abre(
      grade::Db(),
      "SELECT I.ORDEM, I.CODIGO, I.COR, I.TAM, I.TIPO, I.QUALIDADE, I.QTDE, I.QTDE_ORIG, I.QTDE_F, I.QTDE_CANC, "
      "I.PRECO, I.PRECO_ORIG, I.PERC_COMISSAO, I.IMPOSTOS, I.QTDE_PACKS, I.DESC_PACK, I.ESTAMPA, I.OBSERVACAO, "
      "I.DT_ENTREGA, I.NR_ITEM, I.MARGEM, I.CUSTO, I.INDICE, I.INDICE2, I.IPI, I.VALOR_ST, I.EMBALAGEM, I.DESCONTO, "
      "I.BONIF, P.DESCRICAO, C.DESCRICAO, P.PESO_TALHADO, F.POSICAO FROM " + Funcoes::DBLocal("PED_ITEN") + " I JOIN " +
          Funcoes::DBLocal("PRODUTO") + " P ON P.CODIGO = I.CODIGO LEFT JOIN " + Funcoes::DBLocal("CADCOR") +
          " C ON C.COR = I.COR LEFT JOIN " + Funcoes::DBLocal("FAIXA_ITEN") +
          " F ON F.FAIXA = P.FAIXA AND F.TAMANHO = I.TAM WHERE I.NUMERO = :NUMERO ORDER BY I.ORDEM",
      {{"NUMERO", numero}});
  for (const auto& c : r.Linhas) {
    grade::TLinha l;
    l.Ordem = int(Numero(c[0]));
    l.Codigo = Texto(c[1]);
    l.Cor = Texto(c[2]);
    l.Tam = Texto(c[3]);
    l.Tipo = Texto(c[4]);
    l.Qualidade = Texto(c[5]);
    l.Qtde = Numero(c[6]);
    l.QtdeOrig = Numero(c[7]);
    l.QtdeF = Numero(c[8]);
    l.QtdeCanc = Numero(c[9]);
    l.Preco = Numero(c[10]);
    l.PrecoOrig = Numero(c[11]);
    l.PercComissao = Numero(c[12]);
    l.Impostos = Numero(c[13]);
    l.QtdePacks = c[14].IsNull() ? 1 : int(Numero(c[14]));
    l.DescPack = Texto(c[15]);
    l.Estampa = Texto(c[16]);
    l.Observacao = Texto(c[17]);
    l.DtEntrega = c[18].IsNull() ? 0 : c[18].AsDateTime();
    l.NrItem = int(Numero(c[19]));
    l.Margem = c[20];
    l.Custo = c[21];
    l.Indice = c[22];
    l.Indice2 = c[23];
    l.IPI = c[24];
    l.ValorST = c[25];
    l.Embalagem = c[26];
    l.Desconto = c[27];
    l.Bonif = c[28];
    l.Descricao = Texto(c[29]);
    l.DescCor = Texto(c[30]);
    l.Peso = Numero(c[31]);
    l.Posicao = int(Numero(c[32]));
    linhas_.Linhas().push_back(l);
  }
}

void TfmVenPedidoGrade::Atualiza_Pedido() {
  const String numero = Trim(txtNum_Ped->Text());
  carregando_ = true;
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{carregando_};
  auto r = bd::Abre(grade::Db(),
                    "SELECT P.CODCLI, P.CODREP, P.PGTO, P.CIF, P.REDESP_CIF, P.BLOQUEIO, P.FINANCEIRO, P.DESCONTO, "
                    "P.DT_FATURA, P.DT_EMISSAO, P.PED_CLI, P.COLECAO, P.COM1, P.COM2, P.TAB_PRE, P.PER_DESC, "
                    "P.PROG_SETOR, P.TAB_TRANS, P.PERIODO, P.PERIODO_PROD, P.OBS, P.ENTREGA, P.ART_CLI, P.RIS, P.MOEDA, "
                    "P.TAB_PRE2, P.TAB_REDES, P.SIT_DUP, P.PROGRAMACAO, P.BONIF, P.FRETE, P.VLR_DESC, P.FATURA, "
                    "T.MINUTO, P.MOTIVO, P.DTDIGITA, P.NOTA, P4.OBS_PRODUCAO, M.DESCRICAO FROM " +
                        Funcoes::DBLocal("PEDIDO") + " P LEFT JOIN " + Funcoes::DBLocal("TABPRZ") +
                        " T ON T.PRAZO = P.PERIODO_PROD LEFT JOIN " + Funcoes::DBLocal("PEDIDO4") +
                        " P4 ON P4.NUMERO = P.NUMERO LEFT JOIN " + Funcoes::DBLocal("MENSAGEM") +
                        " M ON M.CODMEN = P.MOTIVO WHERE P.NUMERO = :NUMERO",
                    {{"NUMERO", numero}}, 1);
  if (r.Vazio()) throw Exception("Pedido não encontrado.");
  const auto& c = r.Linhas[0];
  auto t = [&](int i) { return Texto(c[size_t(i)]); };
  txtCod_Cliente->SetText(t(0));
  txtCod_Rep->SetText(t(1));
  PoeCondicao(t(2));
  CbModFrete->SetItemIndex(std::max(0, Pedidos::IndiceFrete(t(3)) + 1));
  cbModFreteRedes->SetItemIndex(std::max(0, Pedidos::IndiceFrete(t(4)) + 1));
  int64_t n = 0;
  CbBloqueio->SetItemIndex(TryStrToInt(Trim(t(5)), n) && n >= 0 && n <= 1 ? int(n) : -1);
  CbFinanceiro->SetItemIndex(TryStrToInt(Trim(t(6)), n) && n >= 0 && n <= 1 ? int(n) : -1);
  TEdit* const descontos[4] = {EdtDesc1, EdtDesc2, EdtDesc3, EdtDesc4};
  for (int i = 0; i < 4; ++i) descontos[i]->SetText(Pedidos::PecaDesconto(t(7), i));
  PoeData(edtVen_Fatura, c[8]);
  PoeData(dtDt_Emi, c[9]);
  txtNum_Ped_cli->SetText(t(10));
  EdtCodCol->SetText(t(11));
  EdtCom1->SetText(Valor2(Numero(c[12])));
  EdtCom2->SetText(Valor2(Numero(c[13])));
  edt_tabpreco->SetText(t(14));
  edt_descon->SetText(Valor2(Numero(c[15])));
  sProgSetor = t(16);
  edt_transpor->SetText(t(17));
  edt_prazoent->SetText(t(18));
  EdtPrazoProd->SetText(t(19));
  MmObs->SetText(StringReplace(StringReplace(t(20), "\r\n", "\n"), "\n", "\r\n"));
  PoeData(EdtEntrega, c[21]);
  EdtArtCli->SetText(t(22));
  EdtRis->SetText(t(23));
  EdtMoeda->SetText(t(24));
  const int prazo = CbPrazo->Items().IndexOf(Trim(t(25)));
  CbPrazo->SetItemIndex(prazo >= 0 ? prazo : 0);
  edt_Redesp->SetText(t(26));
  EdtSitDup->SetText(t(27));
  EdtProg->SetText(t(28));
  edtBonif->SetText(Valor2(Numero(c[29])));
  EdtFrete->SetText(Valor2(Numero(c[30])));
  EdtDescValor->SetText(Valor2(Numero(c[31])));
  EdtPercFat->SetText(FloatToStr(sParamFAT160 == "Q" ? Numero(c[31]) : Numero(c[32])));
  EdtTempo->SetText(IntToStr(int64_t(Numero(c[33])) - Funcoes::TempoPeriodo(Trim(EdtPrazoProd->Text()))));
  edtMotivo->SetText(t(34));
  PoeData(edtDigita, c[35]);
  EdtNota->SetText(t(36));
  MmObsProducao->SetText(t(37));
  edtDescMotivo->SetText(t(38));
  LeLinhas(numero);
  ConsultaItens();
  AtualizaTotais();
  vValorOrig = Num(Edt11_ValLig);
  TRecComissoes& rc = *recComissoes_;
  rc.SetCodigo(numero);
  rc.CodCli = t(0);
  rc.CodRep = t(1);
  rc.BuscaComissoes(true);
  TDateTime d = 0;
  dtEntrada = DataDe(EdtEntrega, d) ? d : 0;
}

void TfmVenPedidoGrade::LimpaPedido() {
  for (TControl* c : std::initializer_list<TControl*>{pnlTotalItens, pnlDigitaItens, Pnl_manut, bbtn_exclui, edt_tabpreco,
                                                      pqRegiao, CbPrazo, btnGrava, EdtDesc1, EdtDesc2, EdtDesc3, EdtDesc4,
                                                      EdtDescValor})
    c->SetEnabled(true);
  for (TVXDateEdit* d : {dtDt_Emi, edtVen_Fatura, EdtEntrega, edtDigita}) d->SetText("");
  for (TEdit* e : {txtCod_Cliente, txtCod_Rep, EdtCodCol, txtNum_Ped_cli, EdtNota, EdtCom1, EdtCom2, edt_prazoent,
                   EdtPrazoProd, edt_tabpreco, edt_transpor, edt_Redesp, edt_descon, EdtDesc1, EdtDesc2, EdtDesc3,
                   EdtDesc4, EdtMoeda, EdtSitDup, EdtRis, EdtProg, edtBonif, EdtArtCli, EdtFrete, EdtDescValor, edtMotivo,
                   edtDescMotivo, edt_codigo11, Edt11_descpro, edt_preco11, Edt_Tot, EdtQtdeItem, EdtTotPeso,
                   Edt11_TotVal, Edt11_TotQuant, Edt11_ValLig})
    e->SetText("");
  for (TEdit* e : Vencimentos) e->SetText("");
  MmObs->SetText("");
  MmObsProducao->SetText("");
  CbPrazo->SetItemIndex(0);
  EdtPercFat->SetText("100");
  EdtTempo->SetText("0");
  sProgSetor.clear();
  vValorOrig = 0;
  dtEntrada = 0;
  if (recComissoes_) recComissoes_->SetCodigo("");
  linhas_.Limpa();
  stgGrade->Tag = 0;
  stgGrade->SetRowCount(1);
  stgGrade->SetColCount(2);
  StgEstoque->SetRowCount(1);
  StgEstoque->SetColCount(2);
  LimpaGrade();
  ConsultaItens();
  txtNum_Ped->SetEnabled(true);
}

void TfmVenPedidoGrade::BtnIncluiClick(TObject*) {
  LiberaLock();
  LimpaPedido();
  txtNum_Ped->SetText(Funcoes::Proximo("PEDIDO", "NUMERO", 5));
  NovoPedidoPadroes();
  PageControl5->SetActivePage(TabSheet21);
  if (txtNum_Ped->CanFocus()) SetActiveControl(txtNum_Ped);
}

void TfmVenPedidoGrade::BtnCancelaClick(TObject*) {
  bCalcComissao = false;
  // The lines typed were held by the screen only: dropping them leaves the database as it was.
  LiberaLock();
  btnGrava->SetEnabled(false);
  Mensagem("Alterações Canceladas.", MB_ICONWARNING);
  PageControl5->SetActivePage(TabSheet21);
  LimpaPedido();
  if (txtNum_Ped->CanFocus()) SetActiveControl(txtNum_Ped);
}

// ---------------------------------------------------------------- payment condition

String TfmVenPedidoGrade::Condicao() const {
  std::vector<String> campos;
  for (TEdit* e : Vencimentos) campos.push_back(Trim(e->Text()));
  return Pedidos::JuntaCondicoes(campos);
}

void TfmVenPedidoGrade::PoeCondicao(const String& condicao) {
  for (size_t i = 0; i < Vencimentos.size(); ++i) Vencimentos[i]->SetText(Pedidos::CampoPagto(condicao, int(i)));
}

// ---------------------------------------------------------------- header fields

void TfmVenPedidoGrade::txtCod_ClienteChange(TObject*) {
  const String codigo = Trim(txtCod_Cliente->Text());
  TEdit* const dados[] = {EdtNomeCliente, edtCEndereco, edtCCep,  edtCCidade,
                          edtCEstado,     edtCTelefone, edtCEmail, edtCCnpj, edtCInscricao};
  if (codigo.empty()) {
    for (TEdit* e : dados) e->SetText("");
    return;
  }
  const auto c = grade::Linha("SELECT E.NOME, E.ENDERECO, E.NUM_END, P.CEP, C.NOME_CID, C.COD_EST, E.TELEFONE, "
                              "E.EMAIL, E.CNPJ, E.INSCRICAO FROM " + Funcoes::DBLocal("ENTIDADE") + " E LEFT JOIN " +
                                  Funcoes::DBLocal("CADCEP") + " P ON P.CEP = E.CEP LEFT JOIN " +
                                  Funcoes::DBLocal("CIDADE") + " C ON C.COD_CID = P.COD_CID WHERE E.CODCLI = :CHAVE",
                              codigo);
  if (c.empty()) return;
  auto t = [&](int i) { return Texto(c[size_t(i)]); };
  EdtNomeCliente->SetText(t(0));
  edtCEndereco->SetText(t(1) + ", " + t(2));
  edtCCep->SetText(t(3));
  edtCCidade->SetText(t(4));
  edtCEstado->SetText(t(5));
  edtCTelefone->SetText(t(6));
  edtCEmail->SetText(t(7));
  edtCCnpj->SetText(t(8));
  edtCInscricao->SetText(t(9));
}

void TfmVenPedidoGrade::PqClienteFechaPesquisa(TObject*) {
  txtCod_Cliente->SetText(Texto(PqCliente->RetornoPesquisa("CODCLI")));
}

void TfmVenPedidoGrade::txtCod_ClienteExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  if (Trim(txtCod_Cliente->Text()).empty()) PqCliente->AbrePesquisa();
  const String codigo = Trim(txtCod_Cliente->Text());
  const auto c = grade::Linha("SELECT CIF, REDESP_CIF, CODREP, TRANSPORTE, TABELA, REDESP, DESCONTO, CONSUMOS, SIT_DUP, "
                              "PRAZO, BLOQUEIO, ATIVO, BONIF, CONDICAO FROM " + Funcoes::DBLocal("ENTIDADE") +
                                  " WHERE CODCLI = :CHAVE",
                              codigo);
  auto recusa = [&](const char* texto) {
    Mensagem(texto, MB_ICONINFORMATION);
    txtCod_Cliente->SetText("");
    Volta();
  };
  if (c.empty()) recusa("Cliente não Cadastrado.");
  auto t = [&](int i) { return Texto(c[size_t(i)]); };
  if (t(10) == "S") recusa("Cliente Bloqueado.");
  if (t(11) == "N") recusa("Cliente Inativo.");
  Funcoes::ObsCliente(codigo);
  const bool novo = !PedidoGravado();
  if (novo) {
    auto frete = [](const String& v) {
      int64_t n = 0;
      return TryStrToInt(Trim(v), n) && n >= 0 && n <= 6 ? int(n) : 1;
    };
    CbModFrete->SetItemIndex(frete(t(0)));
    cbModFreteRedes->SetItemIndex(frete(t(1)));
    txtCod_Rep->SetText(t(2));
    edt_transpor->SetText(t(3));
    edt_tabpreco->SetText(t(4));
    edt_Redesp->SetText(t(5));
    if (Numero(c[6]) > 0) EdtDesc1->SetText(Valor2(Numero(c[6])));
    if (Numero(c[7]) > 0) EdtPercFat->SetText(FloatToStr(Numero(c[7])));
    if (!Trim(t(8)).empty()) EdtSitDup->SetText(t(8));
    const int prazo = CbPrazo->Items().IndexOf(Trim(t(9)));
    CbPrazo->SetItemIndex(prazo >= 0 ? prazo : 0);
    if (Numero(c[12]) > 0 &&
        Mensagem("Deseja adicionar a bonificação do cliente ao pedido?", MB_YESNO | MB_ICONQUESTION) == IDYES)
      edtBonif->SetText(Valor2(Numero(c[12])));
    PoeCondicao(t(13));
    EdtDescExit(nullptr);
    if (!Trim(EdtArtCli->Text()).empty() &&
        Funcoes::ExisteChaves("PEDIDO", {{"CODCLI", codigo}, {"ART_CLI", Trim(EdtArtCli->Text())}}) &&
        Mensagem("Já existe um pedido com o código do Artigo/Modelo cadastrado para o cliente informado, deseja "
                 "continuar?",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO)
      Volta();
    if (!Trim(txtNum_Ped_cli->Text()).empty() &&
        Funcoes::ExisteChaves("PEDIDO", {{"CODCLI", codigo}, {"PED_CLI", Trim(txtNum_Ped_cli->Text())}}))
      Mensagem("Pedido do cliente já cadastrado.", MB_ICONINFORMATION);
  }
  if (sParamVEN140 == "S" && Funcoes::DuplicatasAtraso(codigo)) {
    Tabela->TbEntidade->Locate("CODCLI", Variant(codigo));
    Funcoes::Carrega_Form("modSales", "TfmVenDupAtraso", "", true, true);
    BringToFront();
  }
  if (txtCod_Rep->CanFocus()) SetActiveControl(txtCod_Rep);
}

void TfmVenPedidoGrade::txtCod_RepChange(TObject*) {
  txtRepresentante->SetText(grade::Descricao("REPRESEN", "CODREP", "NOME", Trim(txtCod_Rep->Text())));
}

void TfmVenPedidoGrade::txtCod_RepExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  const String codigo = Trim(txtCod_Rep->Text());
  const auto r = grade::Linha("SELECT ATIVO, COMISSAO, COMISSAO2 FROM " + Funcoes::DBLocal("REPRESEN") +
                                  " WHERE CODREP = :CHAVE",
                              codigo);
  if (codigo.empty() || r.empty()) {
    Mensagem("Representante não cadastrado.", MB_ICONINFORMATION);
    Volta();
  }
  if (Trim(Texto(r[0])) == "N") {
    Mensagem("Representante Não Está Ativo, Pedido Não Pode Continuar.", MB_ICONINFORMATION);
    Volta();
  }
  if (PedidoGravado()) return;
  const auto cli = grade::Linha("SELECT COM1, COM2 FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :CHAVE",
                                Trim(txtCod_Cliente->Text()));
  const double c1 = cli.empty() ? 0 : Numero(cli[0]), c2 = cli.empty() ? 0 : Numero(cli[1]);
  EdtCom1->SetText(Valor2(c1 > 0 ? c1 : Numero(r[1])));
  EdtCom2->SetText(Valor2(c2 > 0 ? c2 : Numero(r[2])));
}

void TfmVenPedidoGrade::edt_transporChange(TObject*) {
  Edt_DescTranpo->SetText(grade::Descricao("TABTRAN", "CODIGO", "NOME", Trim(edt_transpor->Text())));
}

void TfmVenPedidoGrade::edt_transporExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  const String codigo = Trim(edt_transpor->Text());
  if (codigo.empty()) {
    PqTransporte->AbrePesquisa();
    return;
  }
  if (!Funcoes::ValidaTransportadora(codigo)) {
    Mensagem("Transportadora Inválida.", MB_ICONINFORMATION);
    Volta();
  }
}

void TfmVenPedidoGrade::edt_RedespChange(TObject*) {
  EdtNomeRedesp->SetText(grade::Descricao("TABTRAN", "CODIGO", "NOME", Trim(edt_Redesp->Text())));
}

void TfmVenPedidoGrade::edt_RedespExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  const String codigo = Trim(edt_Redesp->Text());
  if (!codigo.empty() && !Funcoes::ValidaTransportadora(codigo)) {
    Mensagem("Transportadora Inválida.", MB_ICONINFORMATION);
    edt_Redesp->SetText("");
    PqRedesp->AbrePesquisa();
  }
}

void TfmVenPedidoGrade::edt_prazoentChange(TObject*) {
  edt_DescPraEntreg->SetText(grade::Descricao("TABPRZ", "PRAZO", "DESCRICAO", Trim(edt_prazoent->Text())));
}

void TfmVenPedidoGrade::edt_prazoentExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  const String codigo = Trim(edt_prazoent->Text());
  if (codigo.empty()) {
    PqPrazo->AbrePesquisa();
    return;
  }
  const auto r = grade::Linha("SELECT ATIVO, DT_FIM FROM " + Funcoes::DBLocal("TABPRZ") + " WHERE PRAZO = :CHAVE", codigo);
  if (r.empty()) {
    Mensagem("Prazo Não Cadastrado.", MB_ICONINFORMATION);
    Volta();
  }
  if (PedidoGravado()) return;
  if (Texto(r[0]) != "S") {
    Mensagem("Prazo de entrega escolhido está inativo, não é possível continuar.", MB_ICONINFORMATION);
    Volta();
  }
  PoeData(edtVen_Fatura, r[1]);
  PoeData(EdtEntrega, r[1]);
}

void TfmVenPedidoGrade::EdtPrazoProdChange(TObject*) {
  EdtDescPrazoProd->SetText(grade::Descricao("TABPRZ", "PRAZO", "DESCRICAO", Trim(EdtPrazoProd->Text())));
}

void TfmVenPedidoGrade::EdtPrazoProdExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  const String codigo = Trim(EdtPrazoProd->Text());
  if (codigo.empty()) {
    PqPrazoProd->AbrePesquisa();
  } else {
    const auto r = grade::Linha("SELECT ATIVO, MINUTO FROM " + Funcoes::DBLocal("TABPRZ") + " WHERE PRAZO = :CHAVE", codigo);
    if (r.empty()) {
      Mensagem("Prazo Não Cadastrado.", MB_ICONINFORMATION);
      Volta();
    }
    if (!PedidoGravado() && Texto(r[0]) != "S") {
      Mensagem("Prazo de entrega escolhido está inativo, não é possível continuar.", MB_ICONINFORMATION);
      Volta();
    }
  }
  if (sParamVEN200 == "S") {
    const String p = Trim(EdtPrazoProd->Text());
    const auto r = grade::Linha("SELECT MINUTO FROM " + Funcoes::DBLocal("TABPRZ") + " WHERE PRAZO = :CHAVE", p);
    EdtTempo->SetText(IntToStr(int64_t(r.empty() ? 0 : Numero(r[0])) - Funcoes::TempoPeriodo(p)));
  }
}

void TfmVenPedidoGrade::EdtCodColChange(TObject*) {
  EdtDesCol->SetText(grade::Descricao("COLECAO", "CODIGO", "DESCRICAO", Trim(EdtCodCol->Text())));
}

void TfmVenPedidoGrade::EdtCodColExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  const String codigo = Trim(EdtCodCol->Text());
  if (codigo.empty()) {
    PqCol->AbrePesquisa();
    return;
  }
  if (!Funcoes::ExisteChave("COLECAO", "CODIGO", codigo)) {
    Mensagem("Coleção Inválida.", MB_ICONINFORMATION);
    Volta();
  }
}

void TfmVenPedidoGrade::EdtSitDupChange(TObject*) {
  EdtDescSit->SetText(grade::Descricao("TABSIT", "CODIGO", "DESCRICAO", Trim(EdtSitDup->Text())));
}

void TfmVenPedidoGrade::EdtSitDupExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  const String codigo = Trim(EdtSitDup->Text());
  if (codigo.empty()) {
    PqSitDup->AbrePesquisa();
    return;
  }
  if (!Funcoes::ExisteChave("TABSIT", "CODIGO", codigo)) {
    Mensagem("Situação não Cadastrada.", MB_ICONINFORMATION);
    Volta();
  }
}

void TfmVenPedidoGrade::edt_tabprecoChange(TObject*) {
  EdtDescReg->SetText(grade::Descricao("REGIAO", "REGIAO", "DESCRICAO", Trim(edt_tabpreco->Text())));
}

void TfmVenPedidoGrade::EdtMoedaChange(TObject*) {
  EdtDescMoeda->SetText(grade::Descricao("MOEDA", "CODMOE", "DESCRICAO", Trim(EdtMoeda->Text())));
}

void TfmVenPedidoGrade::EdtDescExit(TObject*) {
  TEdit* const d[4] = {EdtDesc1, EdtDesc2, EdtDesc3, EdtDesc4};
  for (TEdit* e : d)
    if (!Pedidos::DescontoValido(e->Text())) {
      Mensagem("Desconto inválido.", MB_ICONINFORMATION);
      e->SetText("");
    }
  edt_descon->SetText(Valor2(Pedidos::DescontoCombinado(d[0]->Text(), d[1]->Text(), d[2]->Text(), d[3]->Text())));
  AtualizaTotais();
}

void TfmVenPedidoGrade::dtDt_EmiExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  TDateTime emissao = 0;
  if (!DataDe(dtDt_Emi, emissao)) return;
  if (std::floor(emissao) > std::floor(Date())) {
    Mensagem("Data de emissão superior a data atual.", MB_ICONINFORMATION);
    Volta();
  }
  if (PedidoGravado()) return;
  int64_t dias = 0;
  if (!TryStrToInt(Trim(Texto(Funcoes::BuscaChave("ENTIDADE", "CODCLI", "DIAS", Trim(txtCod_Cliente->Text())))), dias))
    dias = 0;
  if (dias > 0) {
    edtVen_Fatura->SetDate(emissao + double(dias));
    EdtEntrega->SetDate(emissao + double(dias));
  }
}

void TfmVenPedidoGrade::edtVen_FaturaExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  TDateTime emissao = 0, fatura = 0;
  if (DataDe(dtDt_Emi, emissao) && DataDe(edtVen_Fatura, fatura) && std::floor(emissao) > std::floor(fatura)) {
    Mensagem("Data de fatura não pode ser menor que a data de emissão.", MB_ICONINFORMATION);
    Volta();
  }
}

void TfmVenPedidoGrade::EdtEntregaExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  TDateTime emissao = 0, entrega = 0;
  if (!DataDe(EdtEntrega, entrega)) return;
  if (DataDe(dtDt_Emi, emissao) && std::floor(emissao) > std::floor(entrega)) {
    Mensagem("Data de entrega não pode ser menor que a data de emissão.", MB_ICONINFORMATION);
    Volta();
  }
  if (linhas_.Vazio() || std::floor(entrega) == std::floor(dtEntrada)) return;
  bool difere = false;
  for (const auto& l : linhas_.Linhas())
    if (l.DtEntrega == 0 || std::floor(l.DtEntrega) != std::floor(entrega)) difere = true;
  if (difere && Mensagem("Deseja atualizar a data de entrega em todos os itens do pedido?", MB_YESNO | MB_ICONQUESTION) ==
                    IDYES) {
    for (auto& l : linhas_.Linhas()) l.DtEntrega = std::floor(entrega);
    linhas_.MarcaTodosAlterados();
    ConsultaItens();
  }
}

void TfmVenPedidoGrade::txtNum_Ped_cliExit(TObject*) {
  txtNum_Ped_cli->SetText(Trim(txtNum_Ped_cli->Text()));
  const String numero = Trim(txtNum_Ped->Text()), pedCli = txtNum_Ped_cli->Text();
  if (numero.empty() || pedCli.empty() || PedidoGravado()) return;
  if (Funcoes::ExisteChaves("PEDIDO", {{"CODCLI", Trim(txtCod_Cliente->Text())}, {"PED_CLI", pedCli}}))
    Mensagem("Pedido do cliente já cadastrado.", MB_ICONINFORMATION);
}

void TfmVenPedidoGrade::bbtn_excluiClick(TObject*) {
  if (!Funcoes::Acessa("TfmVenPedidoGrade", 'E', "0")) return;
  if (!linhas_.Vazio()) {
    Mensagem("Para excluir o pedido é necessário excluir os itens.", MB_ICONINFORMATION);
    return;
  }
  const String numero = Trim(txtNum_Ped->Text());
  try {
    TVXOperacao op(grade::Db());
    for (const char* t : {"PED_ITEN", "PED_COM", "PEDIDO4", "PEDIDO"})
      bd::Executa(grade::Db(), "DELETE FROM " + Funcoes::DBLocal(t) + " WHERE NUMERO = :NUMERO", {{"NUMERO", numero}});
    Funcoes::GeraLog("PEDIDO", "EXCLUSÃO DO PEDIDO " + numero + " CNPJ " + edtCCnpj->Text() + ".", Funcoes::oplExclusao,
                     numero);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  if (Funcoes::sPedidoLocado == numero) Funcoes::sPedidoLocado.clear();
  grade::Db().CommitRetaining();
  LimpaPedido();
  btnGrava->SetEnabled(false);
}
