// The return invoice screen: parameters, modes, header look-ups, the loading of the returned sales or
// purchase invoice (header, lines, instalments, message lines) and the instalment schedule.
#include "FatDevolucao.h"

#include <cmath>

#include "EmissaoNotas.h"
#include "FatComum.h"
#include "FatEmpenho.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Fiscal.h"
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

VX_LAYOUT(TfmFatDevolucao,
          VX_MEMBERS(PageControl1, pnlDDados, rgTpNota, edtDNotaDevo, EdtSerieDev, EdtSerie, edtDCodCliente,
                     edtDCliente, edtDCodRepre, edtDRepresentante, edtDNatureza, EdtDescNat, edtDTransportadora,
                     edtDNom_Transportadora, edtDRedespacho, edtDNom_Redespacho, edtDEspecie, edtDVolumes,
                     edtDPeso_Liquido, edtDPeso_Bruto, EdtCodMot, EdtDescMot, dteDEmissao, dteDSaida, CbTpFrete,
                     CbTpFreteRed, cmbOperDupli, edtDFrete, CbAtual_Nota_dev, edtDVencimento0, edtDVencimento1,
                     edtDVencimento2, edtDVencimento3, edtDVencimento4, edtDVencimento5, edtDVencimento6,
                     edtDVencimento7, edtDVencimento8, edtDVencimento9, edtDVencimento10, edtDSitDuplicata, EdtObs,
                     EdtCodClasse, EdtCodHist, EdtBanco, edtDTxPermanencia, edtDSomaDias, EdtBonif, stgDDuplicatas)
              VX_MEMBERS(edtDIndice, edtDQual, edtDBaixa, EdtValICMSRem, EdtTotCusto, EdtValReducao, EdtValICMSDest,
                         EdtValFCP, EdtValTotDif, EdtAcresEmpenho, edtDTotalNota, edtDBaseCalculo, edtDTotalPecas,
                         EdtValProd, edtDTotalIPI, EdtValICMS, EdtValPIS, EdtValCOFINS, EdtBaseST, EdtBaseIPI,
                         edtDDesconto, EdtAliq, EdtValST, EdtValSTFCP, EdtDespesas, EdtDesonICMS, CbIPI,
                         CbCalculaTotais, CbMensagens, btnDEmpenho, MmDadosAdic, TbNotaIten, TbDupli, TbEmpenho,
                         dbgDNotatens, ZerarQuantidades1, CarregarQtdePedido1, PqNotaDevol, PqEntidade,
                         pqDConsultaNatureza, PQTRANSPORTADORA, btnDIncluir, btnDConfirma, btnDCancelar, BitBtn1,
                         btnDFechar)
              VX_MEMBERS(pqRepresen, PQREDESPACHO, PqMotivo, PqHist, PqClasse, PqSituacao, PqBanco, PqDeposito)
                  VX_HANDLERS(FormCreate, FormClose, btnDIncluirClick, btnDCancelarClick, btnDFecharClick,
                              btnDConfirmaClick, btnDEmpenhoClick, BitBtn1Click, rgTpNotaClick, dteDEmissaoEnter,
                              edtDNotaDevoExit, edtDCodClienteChange, edtDCodClienteExit, edtDCodRepreChange,
                              edtDTransportadoraChange, edtDTransportadoraExit, edtDRedespachoExit,
                              edtDNaturezaChange, edtDNaturezaExit, EdtCodMotChange, EdtCodHistExit,
                              EdtCodClasseExit, EdtSerieExit, edtDVencimentoExit, edtDSomaDiasExit,
                              CbCalculaTotaisClick, CbIPIClick, CbMensagensClick, dbgDNotatensExit, dbgDNotatensKeyDown, EdtDespesasExit,
                              ZerarQuantidades1Click, CarregarQtdePedido1Click, PqNotaDevolFechaPesquisa,
                              PqEntidadeFechaPesquisa, pqDConsultaNaturezaFechaPesquisa,
                              PQTRANSPORTADORAFechaPesquisa, edtDCodRepreExit, EdtCodMotExit,
                              pqRepresenFechaPesquisa, PQREDESPACHOFechaPesquisa, PqMotivoFechaPesquisa, PqHistFechaPesquisa, PqClasseFechaPesquisa, PqSituacaoFechaPesquisa, PqBancoFechaPesquisa, PqDepositoFechaPesquisa))

namespace {

struct CampoDev {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};

void DefineDev(TClientDataSet* d, std::initializer_list<CampoDev> campos, const char* indice) {
  if (d->Active()) d->Close();
  d->FieldDefs().Clear();
  for (const CampoDev& c : campos) d->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  d->CreateDataSet();
  if (indice) d->SetIndexFieldNames(indice);
}

String EmpresaDev(const char* coluna) {
  return Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName(coluna)->AsString() : String();
}

String NumeroEdit(double v) { return FormatFloat("#,##0.00", v); }

}  // namespace

TfmFatDevolucao::TfmFatDevolucao(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmFatDevolucao::~TfmFatDevolucao() = default;

int TfmFatDevolucao::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

TField* TfmFatDevolucao::Item(const char* nome) const { return TbNotaIten->FieldByName(nome); }

bool TfmFatDevolucao::Vendas() const { return rgTpNota->ItemIndex() != 1; }

double TfmFatDevolucao::Num(TEdit* e) const { return NumeroTexto(e->Text()); }

void TfmFatDevolucao::CriaTabelas() {
  DefineDev(TbNotaIten,
            {{"Codigo", ftString, 15},      {"Cor", ftString, 6},          {"Tamanho", ftString, 4},
             {"Descricao", ftString, 80},   {"Unidade", ftString, 3},      {"Preco", ftFloat, 0},
             {"Qtde", ftFloat, 0},          {"Valor", ftFloat, 0},         {"Pedido", ftString, 12},
             {"Deposito", ftString, 6},     {"ClaFis", ftString, 3},       {"ClaTrib", ftString, 3},
             {"Lote", ftString, 15},        {"Custo", ftFloat, 0},         {"Tipo", ftString, 1},
             {"OrdPed", ftInteger, 0},      {"Base_ICMS", ftFloat, 0},     {"Perc_ICMS", ftFloat, 0},
             {"Valor_ICMS", ftFloat, 0},    {"Base_IPI", ftFloat, 0},      {"Perc_IPI", ftFloat, 0},
             {"Valor_IPI", ftFloat, 0},     {"PIS", ftFloat, 0},           {"Base_PIS", ftFloat, 0},
             {"COFINS", ftFloat, 0},        {"Base_COFINS", ftFloat, 0},   {"DescAcres", ftFloat, 0},
             {"CodSped", ftString, 3},      {"Trib_PIS", ftString, 3},     {"Trib_Cofins", ftString, 3},
             {"Trib_IPI", ftString, 3},     {"Base_ST", ftFloat, 0},       {"Perc_ST", ftFloat, 0},
             {"Valor_ST", ftFloat, 0},      {"Perc_Red", ftFloat, 0},      {"Val_Red", ftFloat, 0},
             {"Natureza", ftString, 7},     {"Origem", ftString, 2},       {"Mov_Est", ftString, 1},
             {"Perc_Dif", ftFloat, 0},      {"Valor_Dif", ftFloat, 0},     {"Desconto", ftFloat, 0},
             {"Acrescimo", ftFloat, 0},     {"Val_FCP", ftFloat, 0},       {"Val_ICMS_Remet", ftFloat, 0},
             {"Val_ICMS_Dest", ftFloat, 0}, {"Valor_ST_FCP", ftFloat, 0},  {"Val_PIS", ftFloat, 0},
             {"Val_COFINS", ftFloat, 0},    {"QtdeOrig", ftFloat, 0}},
            nullptr);
  DefineDev(TbDupli,
            {{"Numero", ftString, 10},
             {"Vencto", ftDateTime, 0},
             {"Valor", ftCurrency, 0},
             {"Devolver", ftCurrency, 0},
             {"Com2", ftFloat, 0},
             {"Saldo", ftCurrency, 0}},
            nullptr);
  DefineDev(TbEmpenho,
            {{"Codigo", ftString, 15},
             {"Descricao", ftString, 50},
             {"TipoVal", ftString, 1},
             {"Tipo", ftString, 1},
             {"Preco", ftFloat, 0},
             {"Valor", ftFloat, 0},
             {"Subtotal", ftString, 1},
             {"Gravar", ftString, 1},
             {"Ordem", ftInteger, 0}},
            "Ordem");
  // Every post of a line: its value follows quantity and price.
  TbNotaIten->BeforePost = [this](TDataSet*) {
    Item("Valor")->SetAsFloat(Centavos(Item("Qtde")->AsFloat() * Item("Preco")->AsFloat()));
  };
  // The amount given back on a payable never passes its value.
  TbDupli->BeforePost = [this](TDataSet*) {
    if (TbDupli->FieldByName("Devolver")->AsFloat() > TbDupli->FieldByName("Valor")->AsFloat() + 1e-9)
      throw Exception("Valor devolvido não pode ser maior do que valor da duplicata!");
  };
}

void TfmFatDevolucao::FreteDoParametro() {
  const char c = sParamFAT30.empty() ? ' ' : sParamFAT30[0];
  CbTpFrete->SetItemIndex(c == 'C' ? 0 : c == 'T' ? 2 : c == 'S' ? 3 : 1);
}

void TfmFatDevolucao::FormCreate(TObject*) {
  using Funcoes::BuscaParametro;
  sParamFAT30 = Trim(BuscaParametro("FAT", 30));
  sParamFAT230 = Trim(BuscaParametro("FAT", 230));
  sParamCOM30 = Trim(BuscaParametro("COM", 30));
  int64_t com70 = 0;
  sParamCOM70 = TryStrToInt(Trim(BuscaParametro("COM", 70)), com70) && com70 >= 0 && com70 <= 2 ? int(com70) : 0;
  sParamVEN140 = Trim(BuscaParametro("VEN", 140));
  sParamFAT120 = Trim(BuscaParametro("FAT", 120));
  TEdit* v[11] = {edtDVencimento0, edtDVencimento1, edtDVencimento2, edtDVencimento3, edtDVencimento4, edtDVencimento5,
                  edtDVencimento6, edtDVencimento7, edtDVencimento8, edtDVencimento9, edtDVencimento10};
  for (int i = 0; i < 11; ++i) edtDVencimento[i] = v[i];
  edtDVencimento0->SetText("0");
  DBFaturamento = new TVXDatabase(this);
  DBFaturamento->Transaction()->AutoCommit = true;
  DBFaturamento->GetDatabase(Tabela->IBDatabase);
  CriaTabelas();
  cmbOperDupli->SetItemIndex(sParamCOM70);
  PageControl1->SetActivePageIndex(0);
  if (Trim(EmpresaDev("EMP_CONTR_SERIE")) == "N") EdtSerie->SetEnabled(false);
  FreteDoParametro();
  CbTpFreteRed->SetItemIndex(1);
  pqDConsultaNatureza->Filtro().Clear();
  pqDConsultaNatureza->Filtro().Add("(ATIVO <> 'N' OR ATIVO IS NULL)");
  PqClasse->Filtro().Clear();
  PqClasse->Filtro().Add("TP_CONTA = 'A'");
  LimpaDados();
  CbIPI->SetChecked(true);
  Estado(false);
}

void TfmFatDevolucao::FormClose(TObject*, TCloseAction& Action) {
  if (DBFaturamento) DBFaturamento->Close();
  Action = caFree;
}

void TfmFatDevolucao::Estado(bool entrada) {
  pnlDDados->SetEnabled(entrada);
  btnDIncluir->SetEnabled(!entrada);
  btnDFechar->SetEnabled(!entrada);
  btnDConfirma->SetEnabled(entrada);
  btnDCancelar->SetEnabled(entrada);
}

void TfmFatDevolucao::btnDFecharClick(TObject*) { Close(); }

void TfmFatDevolucao::btnDIncluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Estado(true);
  dteDEmissao->SetDate(std::floor(Now()));
  dteDSaida->SetDate(std::floor(Now()));
  MontaConsultaNota();
  EdtSerie->SetText(Trim(EmpresaDev("EMP_SERIENF")));
  if (edtDNotaDevo->CanFocus()) SetActiveControl(edtDNotaDevo);
}

void TfmFatDevolucao::CancelaDevolucao() {
  Estado(false);
  btnDEmpenho->SetEnabled(false);
  LimpaDados();
  CbIPI->SetChecked(true);
}

void TfmFatDevolucao::btnDCancelarClick(TObject*) { CancelaDevolucao(); }

void TfmFatDevolucao::LimpaDados() {
  cmbOperDupli->SetItemIndex(sParamCOM70);
  for (TEdit* e : {edtDNotaDevo, edtDCodCliente, EdtSerieDev, edtDCodRepre, edtDCliente, edtDRepresentante,
                   edtDTransportadora, edtDNom_Transportadora, edtDRedespacho, edtDNom_Redespacho, edtDNatureza,
                   edtDIndice, edtDQual, edtDBaixa, edtDSitDuplicata, edtDEspecie, EdtCodClasse, EdtCodHist,
                   EdtCodMot})
    e->SetText("");
  MmDadosAdic->SetText("");
  edtDPeso_Liquido->SetText("0");
  edtDPeso_Bruto->SetText("0");
  for (TVXCurrEdit* e : {edtDDesconto, EdtAcresEmpenho, edtDTotalNota, edtDTotalPecas, EdtValProd, edtDTxPermanencia,
                         edtDBaseCalculo, EdtBaseIPI, edtDTotalIPI, EdtValICMS, EdtValST, EdtValSTFCP, EdtDespesas,
                         EdtValPIS, EdtValCOFINS, EdtValTotDif, EdtDesonICMS, EdtBonif, EdtBaseST, EdtAliq,
                         EdtTotCusto, EdtValICMSRem, EdtValICMSDest, EdtValFCP, EdtValReducao})
    e->SetValue(0);
  edtDNotaDevo->SetEnabled(true);
  edtDCodCliente->SetEnabled(true);
  PqEntidade->SetEnabled(true);
  stgDDuplicatas->SetRowCount(2);
  stgDDuplicatas->SetCells(0, 1, "");
  stgDDuplicatas->SetCells(1, 1, "");
  calculando_ = true;
  CbIPI->SetChecked(false);
  calculando_ = false;
  TbNotaIten->EmptyDataSet();
  if (TbDupli->Active()) TbDupli->EmptyDataSet();
}

// ------------------------------------------------------------------ header look-ups

void TfmFatDevolucao::dteDEmissaoEnter(TObject*) {
  dteDEmissao->SetDate(std::floor(Now()));
  dteDSaida->SetDate(std::floor(Now()));
}

void TfmFatDevolucao::edtDCodClienteChange(TObject*) {
  const String c = Trim(edtDCodCliente->Text());
  edtDCliente->SetText(Coluna("ENTIDADE", "CODCLI", c, "NOME"));
  EdtBanco->SetText(Coluna("ENTIDADE", "CODCLI", c, "BANCO"));
}

void TfmFatDevolucao::edtDCodClienteExit(TObject*) {
  if (carregando_ || !btnDConfirma->Enabled()) return;
  if (Trim(edtDCodCliente->Text()).empty()) PqEntidade->AbrePesquisa();
  const String c = Trim(edtDCodCliente->Text());
  if (Vendas()) {
    if (c.empty()) return;
    Funcoes::ObsCliente(c);
    if (sParamVEN140 == "S" && Funcoes::DuplicatasAtraso(c)) {
      if (!Tabela->TbEntidade->Active()) Tabela->AbreTabela("TbEntidade");
      Tabela->TbEntidade->Locate("codcli", Variant(c));
      Funcoes::Carrega_Form("modSales", "TfmVenDupAtraso", "", false, true);
    }
    return;
  }
  CarregaNotaCompras();
}

void TfmFatDevolucao::edtDCodRepreChange(TObject*) {
  edtDRepresentante->SetText(Coluna("REPRESEN", "CODREP", Trim(edtDCodRepre->Text()), "NOME"));
}

void TfmFatDevolucao::edtDTransportadoraChange(TObject*) {
  edtDNom_Transportadora->SetText(Coluna("TABTRAN", "CODIGO", Trim(edtDTransportadora->Text()), "NOME"));
}

void TfmFatDevolucao::edtDTransportadoraExit(TObject*) {
  const String c = Trim(edtDTransportadora->Text());
  if (Funcoes::ExisteChave("TABTRAN", "CODIGO", c)) return;
  if (!c.empty()) {
    Mensagem("Transportadora não encontrada.");
    if (edtDTransportadora->CanFocus()) SetActiveControl(edtDTransportadora);
    return;
  }
  PQTRANSPORTADORA->AbrePesquisa();
}

void TfmFatDevolucao::edtDRedespachoExit(TObject*) {
  const String c = Trim(edtDRedespacho->Text());
  if (c.empty()) return;
  if (!Funcoes::ExisteChave("TABTRAN", "CODIGO", c)) {
    Mensagem("Transportadora não encontrada.");
    if (edtDRedespacho->CanFocus()) SetActiveControl(edtDRedespacho);
    return;
  }
  edtDNom_Redespacho->SetText(Coluna("TABTRAN", "CODIGO", c, "NOME"));
}

void TfmFatDevolucao::edtDNaturezaChange(TObject*) {
  EdtDescNat->SetText(Coluna("NATUREZA", "NATUREZA", Trim(edtDNatureza->Text()), "DESCRICAO"));
}

void TfmFatDevolucao::EdtCodMotChange(TObject*) {
  EdtDescMot->SetText(Coluna("MENSAGEM", "CODMEN", Trim(EdtCodMot->Text()), "DESCRICAO"));
}

void TfmFatDevolucao::EdtCodHistExit(TObject*) {
  if (!btnDConfirma->Enabled() || FocusTarget() == btnDCancelar) return;
  if (Trim(EdtCodHist->Text()).empty()) PqHist->AbrePesquisa();
  const String c = Trim(EdtCodHist->Text());
  if (c.empty() || Funcoes::ExisteChave("HISTCP", "HISTORICO", c)) return;
  Mensagem("Especifique o Histórico.");
  if (EdtCodHist->CanFocus()) SetActiveControl(EdtCodHist);
}

void TfmFatDevolucao::EdtCodClasseExit(TObject*) {
  if (!btnDConfirma->Enabled() || FocusTarget() == btnDCancelar) return;
  if (Trim(EdtCodClasse->Text()).empty()) PqClasse->AbrePesquisa();
  const String c = Trim(EdtCodClasse->Text());
  if (c.empty()) return;
  if (Funcoes::ExisteChaves("SUBGRUPO", {{"CODIGO", c}, {"TP_CONTA", "A"}})) {
    if (btnDConfirma->CanFocus()) SetActiveControl(btnDConfirma);
    return;
  }
  Mensagem("Classe Gerencial de devolução inválida.");
  if (EdtCodClasse->CanFocus()) SetActiveControl(EdtCodClasse);
}

void TfmFatDevolucao::EdtSerieExit(TObject*) {
  if (!Trim(EdtSerie->Text()).empty()) return;
  Mensagem("Série Inválida.");
  if (EdtSerie->CanFocus()) SetActiveControl(EdtSerie);
}

void TfmFatDevolucao::PqEntidadeFechaPesquisa(TObject*) {
  edtDCodCliente->SetText(Texto(PqEntidade->RetornoPesquisa("codcli")));
}

void TfmFatDevolucao::PQTRANSPORTADORAFechaPesquisa(TObject*) {
  edtDTransportadora->SetText(Texto(PQTRANSPORTADORA->RetornoPesquisa("CODIGO")));
}

void TfmFatDevolucao::pqDConsultaNaturezaFechaPesquisa(TObject*) {
  edtDNatureza->SetText(Texto(pqDConsultaNatureza->RetornoPesquisa("NATUREZA")));
  NaturezaCheck();
}

void TfmFatDevolucao::pqRepresenFechaPesquisa(TObject*) { edtDCodRepre->SetText(Texto(pqRepresen->RetornoPesquisa("CODREP"))); }

void TfmFatDevolucao::PQREDESPACHOFechaPesquisa(TObject*) {
  edtDRedespacho->SetText(Texto(PQREDESPACHO->RetornoPesquisa("CODIGO")));
}

void TfmFatDevolucao::PqMotivoFechaPesquisa(TObject*) { EdtCodMot->SetText(Texto(PqMotivo->RetornoPesquisa("CODMEN"))); }

void TfmFatDevolucao::PqHistFechaPesquisa(TObject*) { EdtCodHist->SetText(Texto(PqHist->RetornoPesquisa("HISTORICO"))); }

void TfmFatDevolucao::PqClasseFechaPesquisa(TObject*) { EdtCodClasse->SetText(Texto(PqClasse->RetornoPesquisa("CODIGO"))); }

void TfmFatDevolucao::PqSituacaoFechaPesquisa(TObject*) {
  edtDSitDuplicata->SetText(Texto(PqSituacao->RetornoPesquisa("CODIGO")));
}

void TfmFatDevolucao::PqBancoFechaPesquisa(TObject*) { EdtBanco->SetText(Texto(PqBanco->RetornoPesquisa("BANCO"))); }

void TfmFatDevolucao::PqDepositoFechaPesquisa(TObject*) {
  if (TbNotaIten->IsEmpty()) return;
  TbNotaIten->Edit();
  Item("Deposito")->SetAsString(Texto(PqDeposito->RetornoPesquisa("CODIGO")));
}

void TfmFatDevolucao::edtDCodRepreExit(TObject*) {
  if (carregando_ || !btnDConfirma->Enabled() || FocusTarget() == btnDCancelar) return;
  if (Vendas() && Trim(edtDCodRepre->Text()).empty()) pqRepresen->AbrePesquisa();
}

void TfmFatDevolucao::EdtCodMotExit(TObject*) {
  if (carregando_ || !btnDConfirma->Enabled() || FocusTarget() == btnDCancelar) return;
  if (Trim(EdtCodMot->Text()).empty()) PqMotivo->AbrePesquisa();
}

// ------------------------------------------------------------------ the returned invoice

void TfmFatDevolucao::rgTpNotaClick(TObject*) { MontaConsultaNota(); }

void TfmFatDevolucao::MontaConsultaNota() {
  TStringList& s = PqNotaDevol->BuscaSQL();
  s.Clear();
  if (Vendas()) {
    s.Add("SELECT NOTA.FATURA, NOTA.CODCLI, CLIENTE.NOME, NOTA.DT_EMISSAO, NOTA.VALOR");
    s.Add("FROM " + Funcoes::DBLocal("NOTA") + " NOTA INNER JOIN " + Funcoes::DBLocal("ENTIDADE") +
          " CLIENTE ON (CLIENTE.CODCLI = NOTA.CODCLI)");
    s.Add("WHERE NOTA.IMPRESSO = 'S'");
  } else {
    s.Add("SELECT NOTA.NOTAFISCAL, NOTA.CREDOR, FORNECEDOR.NOME, NOTA.DT_EMISSAO, NOTA.VALOR, NOTA.SERIE");
    s.Add("FROM " + Funcoes::DBLocal("NOTA_ENTRA") + " NOTA INNER JOIN " + Funcoes::DBLocal("ENTIDADE") +
          " FORNECEDOR ON (FORNECEDOR.CODCLI = NOTA.CREDOR)");
  }
}

void TfmFatDevolucao::PqNotaDevolFechaPesquisa(TObject*) {
  if (Vendas()) {
    edtDNotaDevo->SetText(Texto(PqNotaDevol->RetornoPesquisa("FATURA")));
    return;
  }
  edtDNotaDevo->SetText(Texto(PqNotaDevol->RetornoPesquisa("NOTAFISCAL")));
  edtDCodCliente->SetText(Texto(PqNotaDevol->RetornoPesquisa("CREDOR")));
  EdtSerieDev->SetText(Texto(PqNotaDevol->RetornoPesquisa("SERIE")));
}

void TfmFatDevolucao::edtDNotaDevoExit(TObject*) {
  if (FocusTarget() == rgTpNota || FocusTarget() == btnDCancelar || !btnDConfirma->Enabled()) return;
  const String numero = Trim(edtDNotaDevo->Text());
  if (numero.empty()) return;
  if (!Vendas()) {
    if (edtDCodCliente->CanFocus()) SetActiveControl(edtDCodCliente);
    PqEntidade->Filtro().Clear();
    PqEntidade->Filtro().Add(" CODCLI IN (SELECT CREDOR FROM " + Funcoes::DBLocal("NOTA_ENTRA") +
                             " WHERE NOTAFISCAL = '" + StringReplace(numero, "'", "''") + "' )");
    FreteDoParametro();
    return;
  }
  const String cliente = Primeiro("SELECT CODCLI FROM " + Funcoes::DBLocal("NOTA") + " WHERE FATURA = :F",
                                  {{"F", numero}});
  if (Abre("SELECT FATURA FROM " + Funcoes::DBLocal("NOTA") + " WHERE FATURA = :F", {{"F", numero}}, 1).empty()) {
    Mensagem("Nota Fiscal não Encontrada.", MB_ICONWARNING);
    LimpaDados();
    return;
  }
  if (!Abre("SELECT FATURA FROM " + Funcoes::DBLocal("NOTA") + " WHERE NOTA_DEV = :F AND CODCLI = :C",
            {{"F", numero}, {"C", cliente}}, 1)
           .empty() &&
      Mensagem("Nota Fiscal já Devolvida. Deseja continuar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    CancelaDevolucao();
    return;
  }
  edtDNotaDevo->SetEnabled(false);
  carregando_ = true;
  try {
    BuscaDados();
    BuscaItens();
    BuscaDupliReceber();
  } catch (...) {
    carregando_ = false;
    throw;
  }
  carregando_ = false;
}

void TfmFatDevolucao::CarregaNotaCompras() {
  const String numero = Trim(edtDNotaDevo->Text()), fornecedor = Trim(edtDCodCliente->Text());
  if (numero.empty() || fornecedor.empty()) return;
  const String tabela = Funcoes::DBLocal("NOTA_ENTRA");
  if (Trim(EdtSerieDev->Text()).empty())
    EdtSerieDev->SetText(Primeiro("SELECT SERIE FROM " + tabela + " WHERE NOTAFISCAL = :N AND CREDOR = :C",
                                  {{"N", numero}, {"C", fornecedor}}));
  if (Abre("SELECT NOTAFISCAL FROM " + tabela + " WHERE NOTAFISCAL = :N AND CREDOR = :C AND SERIE = :S",
           {{"N", numero}, {"C", fornecedor}, {"S", Trim(EdtSerieDev->Text())}}, 1)
          .empty()) {
    Mensagem("Nota Fiscal não Encontrada.", MB_ICONWARNING);
    LimpaDados();
    return;
  }
  if (!Abre("SELECT FATURA FROM " + Funcoes::DBLocal("NOTA") + " WHERE NOTA_DEV = :F AND CODCLI = :C",
            {{"F", numero}, {"C", fornecedor}}, 1)
           .empty() &&
      Mensagem("Nota Fiscal já Devolvida. Deseja continuar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    CancelaDevolucao();
    return;
  }
  edtDNotaDevo->SetEnabled(false);
  carregando_ = true;
  try {
    BuscaDadosCompras();
    BuscaItensCompras();
    BuscaDuplicatasCompras();
  } catch (...) {
    carregando_ = false;
    throw;
  }
  carregando_ = false;
  if (edtDNatureza->CanFocus()) SetActiveControl(edtDNatureza);
  edtDCodCliente->SetEnabled(false);
  PqEntidade->SetEnabled(false);
}

void TfmFatDevolucao::BuscaDados() {
  const String numero = Trim(edtDNotaDevo->Text());
  auto r = Abre("SELECT NAT_NOTA.COMP_BASE_ICMS, NOTA.CODCLI, NOTA.CODREP, NOTA.TRANSPORT, NOTA.CIF, NOTA.REDESP_CIF, "
                "ENTIDADE.NATUREZA, NOTA.REDESP, NOTA.VALOR, NOTA.VAL_PRODUTOS, NOTA.BASE_CALC, NOTA.VAL_ICMS, "
                "NOTA.BASE_IPI, NOTA.VAL_IPI, NOTA.BASE_SUBST, NOTA.PECAS, NOTA.DESCONTO, NOTA.VAL_FRETE, NOTA.PESOL, "
                "NOTA.PESOB, NOTA.VOLUMES, NOTA.VAL_SUBST, NOTA.DESPESAS, NOTA.VAL_DESONERA, NOTA.VAL_PIS, "
                "NOTA.VAL_COFINS, NOTA.VAL_ICMS_REMET, NOTA.VAL_ICMS_DEST, NOTA.VAL_FCP, "
                "(SELECT SUM(R.VALOR_PAGO) FROM " + Funcoes::DBLocal("RECEBER") + " R WHERE R.FATURA = NOTA.FATURA) "
                "FROM " + Funcoes::DBLocal("NOTA") + " NOTA "
                "LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") + " ENTIDADE ON (ENTIDADE.CODCLI = NOTA.CODCLI) "
                "LEFT JOIN " + Funcoes::DBLocal("NATUREZA") + " NAT_NOTA ON (NAT_NOTA.NATUREZA = NOTA.NATUREZA) "
                "WHERE NOTA.FATURA = :F",
                {{"F", numero}}, 1);
  if (r.empty()) return;
  const auto& l = r[0];
  CbIPI->SetChecked(false);
  CbIPI->SetChecked(Copy(Texto(l[0]), 1, 1) == "S");
  edtDCodCliente->SetText(Texto(l[1]));
  edtDCodRepre->SetText(Texto(l[2]));
  edtDTransportadora->SetText(Texto(l[3]));
  auto item = [](const vcl::Variant& v) {
    int64_t n = 0;
    return TryStrToInt(Trim(Texto(v)), n) && n >= 1 && n <= 6 ? int(n) - 1 : 1;
  };
  CbTpFrete->SetItemIndex(item(l[4]));
  CbTpFreteRed->SetItemIndex(item(l[5]));
  edtDNatureza->SetText(Texto(l[6]));
  edtDRedespacho->SetText(Texto(l[7]));
  edtDNom_Redespacho->SetText(Coluna("TABTRAN", "CODIGO", Texto(l[7]), "NOME"));
  edtDIndice->SetText("100");
  edtDQual->SetText(EmpresaDev("EMP_QUALIDADE"));
  edtDBaixa->SetText(EmpresaDev("EMP_BAIXA"));
  edtDSitDuplicata->SetText(EmpresaDev("EMP_SITUACAO"));
  edtDEspecie->SetText(EmpresaDev("EMP_ESPECIE"));
  edtDTotalNota->SetValue(Numero(l[8]));
  EdtValProd->SetValue(Numero(l[9]));
  edtDBaseCalculo->SetValue(Numero(l[10]));
  EdtValICMS->SetValue(Numero(l[11]));
  EdtBaseIPI->SetValue(Numero(l[12]));
  edtDTotalIPI->SetValue(Numero(l[13]));
  EdtBaseST->SetValue(Numero(l[14]));
  edtDTotalPecas->SetValue(Numero(l[15]));
  edtDDesconto->SetValue(Numero(l[16]));
  edtDFrete->SetValue(Numero(l[17]));
  edtDPeso_Liquido->SetText(FormatFloat("0.000", Numero(l[18])));
  edtDPeso_Bruto->SetText(FormatFloat("0.000", Numero(l[19])));
  edtDVolumes->SetText(Texto(l[20]));
  EdtValST->SetValue(Numero(l[21]));
  EdtDespesas->SetValue(Numero(l[22]));
  EdtDesonICMS->SetValue(Numero(l[23]));
  EdtValPIS->SetValue(Numero(l[24]));
  EdtValCOFINS->SetValue(Numero(l[25]));
  EdtValICMSRem->SetValue(Numero(l[26]));
  EdtValICMSDest->SetValue(Numero(l[27]));
  EdtValFCP->SetValue(Numero(l[28]));
  if (CbCalculaTotais->Checked()) edtDDesconto->SetValue(0);
  if (Numero(l[29]) > 0) Mensagem("Atenção. Existem Duplicatas Baixadas desta Nota Fiscal.");
  CarregaEmpenho();
}

void TfmFatDevolucao::BuscaItens() {
  const String numero = Trim(edtDNotaDevo->Text());
  auto r = Abre("SELECT I.CODIGO, I.COR, I.TAMANHO, I.DESCRICAO, I.UNIDADE, I.ORD_PED, I.PEDIDO, I.DEPOSITO, I.LOTE, "
                "I.CUSTO, I.PRECO, I.QTDE, I.DESCONTO, I.BASE_IPI, I.PERC_IPI, I.BASE_ICMS, I.PERC_ICMS, I.CLA_FIS, "
                "I.CLA_TRIB, I.TRIB_IPI, I.TRIB_PIS, I.TRIB_COFINS, I.TIPO_IT, I.CODSPED, I.ORIGEM, I.BASE_ST, "
                "I.PERC_ST, I.VALOR_ST, I.VALOR_ST_FCP, I.PERC_PIS, I.PERC_COFINS, I.BASE_PIS, I.BASE_COFINS, "
                "N.BAI_EST, I.PERC_DIF, I.VALOR_DIF, I.VAL_FCP, I.VAL_ICMS_REMET, I.VAL_ICMS_DEST, I.PERC_RED, "
                "N.ALIQUOTA FROM " + Funcoes::DBLocal("NOTAITEN") + " I INNER JOIN " + Funcoes::DBLocal("NOTA") +
                " N ON (N.FATURA = I.FATURA) WHERE I.FATURA = :F AND I.EMPENHO = 'N' ORDER BY I.ORDEM",
                {{"F", numero}});
  EdtAliq->SetValue(r.empty() ? 0 : Numero(r[0][40]));
  TbNotaIten->EmptyDataSet();
  double custo = 0, fcp = 0;
  for (const auto& l : r) {
    TbNotaIten->Append();
    auto s = [&](const char* c, size_t i) { Item(c)->SetAsString(Texto(l[i])); };
    auto f = [&](const char* c, size_t i) { Item(c)->SetAsFloat(Numero(l[i])); };
    s("Codigo", 0);
    s("Cor", 1);
    s("Tamanho", 2);
    s("Descricao", 3);
    s("Unidade", 4);
    Item("OrdPed")->SetAsInteger(int(Numero(l[5])));
    s("Pedido", 6);
    s("Deposito", 7);
    s("Lote", 8);
    f("Custo", 9);
    f("Preco", 10);
    f("Qtde", 11);
    f("QtdeOrig", 11);
    f("Desconto", 12);
    f("Base_IPI", 13);
    f("Perc_IPI", 14);
    Item("Valor_IPI")->SetAsFloat(CentavosC(Numero(l[13]) / 100 * Numero(l[14])));
    f("Base_ICMS", 15);
    f("Perc_ICMS", 16);
    Item("Valor_ICMS")->SetAsFloat(Numero(l[15]) / 100 * Numero(l[16]));
    s("ClaFis", 17);
    Item("ClaTrib")->SetAsString(Funcoes::TrocaCST("IC", Texto(l[18])));
    Item("Trib_IPI")->SetAsString(Funcoes::TrocaCST("IP", Texto(l[19])));
    Item("Trib_PIS")->SetAsString(Funcoes::TrocaCST("PI", Texto(l[20])));
    Item("Trib_Cofins")->SetAsString(Funcoes::TrocaCST("CO", Texto(l[21])));
    s("Tipo", 22);
    s("CodSped", 23);
    s("Origem", 24);
    f("Base_ST", 25);
    f("Perc_ST", 26);
    f("Valor_ST", 27);
    f("Valor_ST_FCP", 28);
    f("PIS", 29);
    f("COFINS", 30);
    f("Base_PIS", 31);
    f("Base_COFINS", 32);
    Item("Val_PIS")->SetAsFloat(Centavos(Numero(l[31]) / 100 * Numero(l[29])));
    Item("Val_COFINS")->SetAsFloat(Centavos(Numero(l[32]) / 100 * Numero(l[30])));
    s("Mov_Est", 33);
    Item("Natureza")->SetAsString(Trim(edtDNatureza->Text()));
    f("Perc_Dif", 34);
    f("Valor_Dif", 35);
    f("Val_FCP", 36);
    f("Val_ICMS_Remet", 37);
    f("Val_ICMS_Dest", 38);
    f("Perc_Red", 39);
    Item("Val_Red")->SetAsFloat(Centavos(Numero(l[39]) * (Centavos(Numero(l[11]) * Numero(l[10])) - Numero(l[12])) / 100));
    TbNotaIten->Post();
    custo += Centavos(Item("Custo")->AsFloat() * Item("Qtde")->AsFloat());
    fcp += Item("Valor_ST_FCP")->AsFloat();
  }
  TbNotaIten->First();
  EdtTotCusto->SetValue(custo);
  EdtValSTFCP->SetValue(fcp);
}

void TfmFatDevolucao::BuscaDupliReceber() {
  stgDDuplicatas->SetRowCount(2);
  stgDDuplicatas->SetCells(0, 1, "");
  stgDDuplicatas->SetCells(1, 1, "");
  auto r = Abre("SELECT VALOR2, DT_VENCTO FROM " + Funcoes::DBLocal("RECEBER") + " WHERE FATURA = :F ORDER BY NUMERO",
                {{"F", Trim(edtDNotaDevo->Text())}});
  if (r.empty()) return;
  stgDDuplicatas->SetRowCount(int(r.size()) + 1);
  for (size_t i = 0; i < r.size(); ++i) {
    stgDDuplicatas->SetCells(0, int(i) + 1, r[i][1].IsNull() ? String() : DataTexto(r[i][1].AsDateTime()));
    stgDDuplicatas->SetCells(1, int(i) + 1, NumeroEdit(Numero(r[i][0])));
  }
}

void TfmFatDevolucao::BuscaDadosCompras() {
  const String numero = Trim(edtDNotaDevo->Text()), fornecedor = Trim(edtDCodCliente->Text()),
               serie = Trim(EdtSerieDev->Text());
  auto r = Abre("SELECT NAT_NOTA.COMP_BASE_ICMS, N.VAL_PRODUTOS, N.VALOR, N.DESCONTO, N.BASE_ICM, N.ALIQUOTA, "
                "N.VALOR_ICM, N.BASE_IPI, N.VALOR_IPI, N.BASE_ST, N.VALOR_ST, N.PIS, N.COFINS, N.DESPESA FROM " +
                    Funcoes::DBLocal("NOTA_ENTRA") + " N LEFT JOIN " + Funcoes::DBLocal("NATUREZA") +
                    " NAT_NOTA ON (NAT_NOTA.NATUREZA = N.NATUREZA) WHERE N.NOTAFISCAL = :N AND N.CREDOR = :C AND "
                    "N.SERIE = :S",
                {{"N", numero}, {"C", fornecedor}, {"S", serie}}, 1);
  if (r.empty()) return;
  const auto& l = r[0];
  CbIPI->SetChecked(Copy(Texto(l[0]), 1, 1) == "S");
  TVXCurrEdit* alvos[] = {EdtValProd, edtDTotalNota, edtDDesconto, edtDBaseCalculo, EdtAliq, EdtValICMS, EdtBaseIPI,
                          edtDTotalIPI, EdtBaseST, EdtValST, EdtValPIS, EdtValCOFINS, EdtDespesas};
  for (size_t i = 0; i < 13; ++i) alvos[i]->SetValue(Numero(l[i + 1]));
  edtDIndice->SetText("100");
  edtDQual->SetText(EmpresaDev("EMP_QUALIDADE"));
  edtDBaixa->SetText(EmpresaDev("EMP_BAIXA"));
  edtDSitDuplicata->SetText(EmpresaDev("EMP_SITUACAO"));
  edtDEspecie->SetText(EmpresaDev("EMP_ESPECIE"));
  if (CbCalculaTotais->Checked()) edtDDesconto->SetValue(0);
  const double pagas = Numero(Primeiro("SELECT SUM(VAL_PAG) FROM " + Funcoes::DBLocal("PAGTO") +
                                           " WHERE DOCTO = :N AND CODCRE = :C",
                                       {{"N", numero}, {"C", fornecedor}}));
  if (pagas > 0) Mensagem("Atenção. Existem APs pagas desta Nota Fiscal.");
  CarregaEmpenho();
}

double TfmFatDevolucao::CustoOriginal(const String& Tipo, const String& codigo, const String& cor, const String& tam) {
  const String numero = Trim(edtDNotaDevo->Text()), fornecedor = Trim(edtDCodCliente->Text());
  Linhas r;
  if (Tipo != "M")
    r = Abre("SELECT CUSTO FROM " + Funcoes::DBLocal("PA_MOV") +
                 " WHERE CODIGO = :P AND COR = :C AND TAMANHO = :T AND NUM_DOCTO = :N AND CODCLI = :F AND "
                 "OPERACAO = 'E' AND TP_MOV = 'CP'",
             {{"P", codigo}, {"C", cor}, {"T", tam}, {"N", numero}, {"F", fornecedor}}, 1);
  else
    r = Abre("SELECT CUSTO FROM " + Funcoes::DBLocal("MAT_MOV") +
                 " WHERE CODIGO = :P AND COR = :C AND NUM_DOCTO = :N AND CODCRE = :F AND OPERACAO = 'E' AND "
                 "TP_MOV = 'EN'",
             {{"P", codigo}, {"C", cor}, {"N", numero}, {"F", fornecedor}}, 1);
  return r.empty() ? 0 : Numero(r[0][0]);
}

void TfmFatDevolucao::BuscaItensCompras() {
  const String numero = Trim(edtDNotaDevo->Text()), fornecedor = Trim(edtDCodCliente->Text()),
               serie = Trim(EdtSerieDev->Text());
  auto r = Abre("SELECT I.CODIGO, I.COR, I.TAM, I.DESCRICAO, I.UNIDADE, I.VALOR, I.QTDE, I.VAL_DESC, I.DEPOSITO, "
                "I.BASE_ST, I.VALOR_ST, I.CLAFIS, I.CLATRIB, I.TRIB_IPI, I.TRIB_PIS, I.TRIB_COFINS, "
                "I.PIS, I.COFINS, I.BASE_PIS, I.BASE_COFINS, I.TIPO, I.LOTE, I.ORIGEM, "
                "I.ESTOQUE, I.ICMS, I.BASE_ICMS, I.VLR_IPI, I.BASE_IPI FROM " + Funcoes::DBLocal("NF_ENTRA_ITEN") +
                " I LEFT JOIN " + Funcoes::DBLocal("PRODUTO") + " P ON (P.CODIGO = I.CODIGO) LEFT JOIN " +
                Funcoes::DBLocal("MATERIAL") + " M ON (M.CODIGO = I.CODIGO) "
                "WHERE I.NUMERO = :N AND I.CODCRE = :C AND I.SERIE = :S ORDER BY I.ITEM",
                {{"N", numero}, {"C", fornecedor}, {"S", serie}});
  const String depPadrao = Primeiro("SELECT CODIGO FROM " + Funcoes::DBLocal("DEPOSITO") + " WHERE PRIORIDADE = '1'");
  TbNotaIten->EmptyDataSet();
  double pecas = 0;
  for (const auto& l : r) {
    TbNotaIten->Append();
    auto s = [&](const char* c, size_t i) { Item(c)->SetAsString(Texto(l[i])); };
    auto f = [&](const char* c, size_t i) { Item(c)->SetAsFloat(Numero(l[i])); };
    s("Codigo", 0);
    s("Cor", 1);
    s("Tamanho", 2);
    s("Descricao", 3);
    s("Unidade", 4);
    f("Preco", 5);
    f("Qtde", 6);
    f("Desconto", 7);
    Item("Custo")->SetAsFloat(CustoOriginal(Texto(l[20]), Texto(l[0]), Texto(l[1]), Texto(l[2])));
    Item("Deposito")->SetAsString(Trim(Texto(l[8])).empty() ? depPadrao : Texto(l[8]));
    f("Base_ST", 9);
    f("Valor_ST", 10);
    s("ClaFis", 11);
    Item("ClaTrib")->SetAsString(Funcoes::TrocaCST("IC", Texto(l[12])));
    Item("Trib_IPI")->SetAsString(Funcoes::TrocaCST("IP", Texto(l[13])));
    Item("Trib_PIS")->SetAsString(Funcoes::TrocaCST("PI", Texto(l[14])));
    Item("Trib_Cofins")->SetAsString(Funcoes::TrocaCST("CO", Texto(l[15])));
    f("PIS", 16);
    f("COFINS", 17);
    f("Base_PIS", 18);
    f("Base_COFINS", 19);
    Item("Val_PIS")->SetAsFloat(Centavos(Numero(l[18]) / 100 * Numero(l[16])));
    Item("Val_COFINS")->SetAsFloat(Centavos(Numero(l[19]) / 100 * Numero(l[17])));
    s("Tipo", 20);
    s("Lote", 21);
    s("Origem", 22);
    s("Mov_Est", 23);
    if (Numero(l[24]) > 0) {
      f("Base_ICMS", 25);
      f("Perc_ICMS", 24);
      Item("Valor_ICMS")->SetAsFloat(Numero(l[25]) / 100 * Numero(l[24]));
    }
    if (Numero(l[26]) > 0) {
      f("Base_IPI", 27);
      f("Perc_IPI", 26);
      Item("Valor_IPI")->SetAsFloat(CentavosC(Numero(l[27]) / 100 * Numero(l[26])));
    }
    TbNotaIten->Post();
    pecas += Numero(l[6]);
  }
  TbNotaIten->First();
  edtDTotalPecas->SetValue(pecas);
}

void TfmFatDevolucao::BuscaDuplicatasCompras() {
  TbDupli->EmptyDataSet();
  auto r = Abre("SELECT NUM_AP, DT_VEN, VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV FROM " + Funcoes::DBLocal("PAGTO") +
                    " WHERE DOCTO = :N AND CODCRE = :C AND SERIE = :S ORDER BY NUM_AP",
                {{"N", Trim(edtDNotaDevo->Text())}, {"C", Trim(edtDCodCliente->Text())},
                 {"S", Trim(EdtSerieDev->Text())}});
  for (const auto& l : r) {
    TbDupli->Append();
    TbDupli->FieldByName("Numero")->SetAsString(Texto(l[0]));
    if (!l[1].IsNull()) TbDupli->FieldByName("Vencto")->SetAsDateTime(l[1].AsDateTime());
    TbDupli->FieldByName("Valor")->SetAsFloat(Numero(l[2]));
    TbDupli->FieldByName("Saldo")->SetAsFloat(Numero(l[2]) - Numero(l[3]) + Numero(l[4]) - Numero(l[5]) -
                                              Numero(l[6]));
    TbDupli->Post();
  }
  TbDupli->First();
}

void TfmFatDevolucao::CbMensagensClick(TObject*) { CarregaEmpenho(); }

void TfmFatDevolucao::CarregaEmpenho() {
  TbEmpenho->EmptyDataSet();
  if (!CbMensagens->Checked()) {
    btnDEmpenho->SetEnabled(false);
    return;
  }
  btnDEmpenho->SetEnabled(true);
  const String numero = Trim(edtDNotaDevo->Text());
  if (!Vendas()) {
    const double desconto = Numero(Primeiro("SELECT DESCONTO FROM " + Funcoes::DBLocal("NOTA_ENTRA") +
                                                " WHERE NOTAFISCAL = :N AND CREDOR = :C AND SERIE = :S",
                                            {{"N", numero}, {"C", Trim(edtDCodCliente->Text())},
                                             {"S", Trim(EdtSerieDev->Text())}}));
    if (desconto > 0) {
      TbEmpenho->Append();
      TbEmpenho->FieldByName("Ordem")->SetAsInteger(1);
      TbEmpenho->FieldByName("Codigo")->SetAsString("7777701");
      TbEmpenho->FieldByName("Descricao")->SetAsString("DESCONTO REFERENTE A NOTA " + numero);
      TbEmpenho->FieldByName("TipoVal")->SetAsString("V");
      TbEmpenho->FieldByName("Subtotal")->SetAsString("S");
      TbEmpenho->FieldByName("Tipo")->SetAsString("D");
      TbEmpenho->FieldByName("Preco")->SetAsFloat(0);
      TbEmpenho->FieldByName("Valor")->SetAsFloat(desconto);
      TbEmpenho->Post();
    }
    return;
  }
  auto r = Abre("SELECT ORDEM, DESCRICAO, COR, TAMANHO, TIPO, PRECO, VALOR FROM " + Funcoes::DBLocal("NOTAITEN") +
                    " WHERE FATURA = :F AND EMPENHO = 'S' AND (TIPO IS NULL OR TIPO <> 'T') ORDER BY ORDEM",
                {{"F", numero}});
  for (const auto& l : r) {
    TbEmpenho->Append();
    TbEmpenho->FieldByName("Ordem")->SetAsInteger(int(Numero(l[0])));
    TbEmpenho->FieldByName("Codigo")->SetAsString(Texto(l[0]));
    TbEmpenho->FieldByName("Descricao")->SetAsString(Texto(l[1]));
    TbEmpenho->FieldByName("TipoVal")->SetAsString(Texto(l[2]));
    TbEmpenho->FieldByName("Subtotal")->SetAsString(Texto(l[3]));
    TbEmpenho->FieldByName("Tipo")->SetAsString(Texto(l[4]));
    TbEmpenho->FieldByName("Preco")->SetAsFloat(Numero(l[5]));
    TbEmpenho->FieldByName("Valor")->SetAsFloat(Numero(l[6]));
    TbEmpenho->Post();
  }
}

void TfmFatDevolucao::btnDEmpenhoClick(TObject*) {
  Funcoes::Carrega_Form("modBilling", "TfmFatEmpenho", "", false, true);
  auto* f = dynamic_cast<TfmFatEmpenho*>(Application->FindComponent("fmFatEmpenho"));
  if (!f) return;
  f->SetTab(TbEmpenho);
  f->Inicializa();
}

// ------------------------------------------------------------------ grid

void TfmFatDevolucao::ZerarQuantidades1Click(TObject*) {
  calculando_ = true;
  for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
    TbNotaIten->Edit();
    Item("Qtde")->SetAsFloat(0);
    TbNotaIten->Post();
  }
  calculando_ = false;
  TbNotaIten->First();
}

void TfmFatDevolucao::CarregarQtdePedido1Click(TObject*) {
  if (!Vendas() || TbNotaIten->IsEmpty()) return;
  const String pedido = Trim(Item("Pedido")->AsString());
  if (pedido.empty()) return;
  for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
    if (Trim(Item("Pedido")->AsString()) != pedido) continue;
    TbNotaIten->Edit();
    Item("Qtde")->SetAsFloat(Item("QtdeOrig")->AsFloat());
    TbNotaIten->Post();
  }
  TbNotaIten->First();
}

// Tab on the nature applies the line's nature; on the deposit it checks the code (F4 searches it).
void TfmFatDevolucao::dbgDNotatensKeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = dbgDNotatens->SelectedField();
  if (!f || TbNotaIten->IsEmpty()) return;
  if (SameText(f->FieldName(), "Natureza") && Key == VK_TAB) {
    ConfiguraNaturezaItem();
    return;
  }
  if (!SameText(f->FieldName(), "Deposito")) return;
  if (Key == VK_F4) {
    PqDeposito->AbrePesquisa();
    return;
  }
  if (Key != VK_TAB) return;
  if (TbNotaIten->State() == dsEdit || TbNotaIten->State() == dsInsert) TbNotaIten->Post();
  TbNotaIten->Edit();
  if (!Funcoes::ExisteChave("DEPOSITO", "CODIGO", Trim(Item("Deposito")->AsString()))) {
    Mensagem("Depósito Inválido.");
    Key = 0;
  }
}

void TfmFatDevolucao::dbgDNotatensExit(TObject*) { GeraTotalDevolucao(); }

void TfmFatDevolucao::EdtDespesasExit(TObject*) { GeraTotalDevolucao(); }

// ------------------------------------------------------------------ instalment schedule

void TfmFatDevolucao::edtDVencimentoExit(TObject* Sender) {
  for (int k = 1; k < 11; ++k) {
    if (Sender != edtDVencimento[k]) continue;
    if (Trim(edtDVencimento[k]->Text()).empty()) {
      if (EdtCodMot->CanFocus()) SetActiveControl(EdtCodMot);
      return;
    }
    int64_t antes = 0, este = 0;
    const String a = Trim(edtDVencimento[k - 1]->Text()), b = Trim(edtDVencimento[k]->Text());
    const bool okA = TryStrToInt(a, antes);
    if (!okA || !TryStrToInt(b, este)) {
      Mensagem("'" + (okA ? b : a) + "' não é um número válido.", MB_ICONERROR);
      if (edtDVencimento[k]->CanFocus()) SetActiveControl(edtDVencimento[k]);
      return;
    }
    if (antes >= este) {
      Mensagem("Dias da Duplicata menor ou igual existente.");
      if (edtDVencimento[k]->CanFocus()) SetActiveControl(edtDVencimento[k]);
    }
    return;
  }
}

void TfmFatDevolucao::edtDSomaDiasExit(TObject*) { GeraDuplicatasDevolucao(); }

void TfmFatDevolucao::GeraDuplicatasDevolucao() {
  if (Vendas()) return;
  stgDDuplicatas->SetRowCount(2);
  stgDDuplicatas->SetCells(0, 1, "");
  stgDDuplicatas->SetCells(1, 1, "");
  if (UpperCase(Trim(Coluna("NATUREZA", "NATUREZA", Trim(edtDNatureza->Text()), "DUPLI"))) != "S") return;
  std::vector<int> dias;
  for (int i = 0; i < 11; ++i) {
    const String t = Trim(edtDVencimento[i]->Text());
    if (t.empty() && i > 0) continue;
    const String g = Copy("000" + t, int(t.size()) + 1, 3);
    edtDVencimento[i]->SetText(g);
    int64_t d = 0;
    if (!TryStrToInt(g, d)) return;  // refused by the order check of the edit
    dias.push_back(int(d));
  }
  const int n = int(dias.size());
  stgDDuplicatas->SetRowCount(n + 1);
  const TDateTime emissao = std::floor(dteDEmissao->Date());
  const int carencia = int(std::trunc(edtDSomaDias->Value()));
  const double total = edtDTotalNota->Value();
  const String texto = NumeroEdit(total / n);
  const double r = NumeroTexto(texto);
  for (int i = 0; i < n; ++i) {
    stgDDuplicatas->SetCells(0, i + 1, DataTexto(emissao + carencia + dias[size_t(i)]));
    stgDDuplicatas->SetCells(1, i + 1, texto);
  }
  stgDDuplicatas->SetCells(1, n, NumeroEdit(total - (n - 1) * r));
}

// ------------------------------------------------------------------ printing

void TfmFatDevolucao::BitBtn1Click(TObject*) {
  if (!Funcoes::Acessa("TfmFatImpressao", 'C', "0")) return;
  if (!Funcoes::TelaCarregada("TfmFatImpressao", ""))
    Funcoes::Carrega_Form("modBilling", "TfmFatImpressao", "", false, true);
  if (vNota.empty() || !Funcoes::ExisteChave("NOTA", "FATURA", vNota)) return;
  auto* f = dynamic_cast<TForm*>(Application->FindComponent("fmFatImpressao"));
  if (!f) return;
  if (auto* d = dynamic_cast<TVXDateEdit*>(f->FindComponent("dteEmiIni02"))) d->SetDate(std::floor(Now()));
  if (auto* d = dynamic_cast<TVXDateEdit*>(f->FindComponent("dteEmiFim02"))) d->SetDate(std::floor(Now()));
  if (auto* c = dynamic_cast<TComboBox*>(f->FindComponent("CbStatus"))) c->SetItemIndex(0);
  if (auto* e = dynamic_cast<IEmissaoNotas*>(f)) e->BuscaNota();
  if (auto* t = dynamic_cast<TDataSet*>(f->FindComponent("TbNota"))) t->Locate("Fatura", Variant(vNota));
}
