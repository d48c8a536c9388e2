// The free invoice screen: header checks, the item table and its fill from the registers, the item
// taxes of the nature, totals, the instalment schedule and the confirmation, written as one operation
// on the shared connection (a failure leaves nothing and releases the number).
#include "FatSimples.h"

#include <cmath>

#include "ClassesSis/Estoque.h"
#include "Contabil.h"
#include "FatComum.h"
#include "FuncaoFat.h"
#include "FuncaoFat/Empenho.h"
#include "FuncaoFat/Numeracao.h"
#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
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
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

VX_LAYOUT(TfmFatSimples,
          VX_MEMBERS(PageControl1, pnlDados, edtGCodCliente, edtGNomeCliente, EdtSerie, edtGNatureza, EdtDescNat,
                     edtGCodRepresenante, edtGNomeRepre, edtGCodTransportadora, edtGNomeTransportadora,
                     edtGCodRedespacho, edtGNomeRedespacho, edtGEspecie, EdtMarca, edtGVolumes, edtGPeso_Bruto,
                     edtGPeso_Liquido, edtDeposito, EdtUF, edtDocto, dteGEmissao, dteGSaida, edtGComissao01,
                     edtGComissao02, edtGFrete, CbTpFrete, CbTpFreteRed, CbBaixaEstoque, CbItem, CbIPI,
                     CbCalculaTotais, MmDadosAd, edtGVencimento0, edtGVencimento1, edtGVencimento2, edtGVencimento3,
                     edtGVencimento4, edtGVencimento5, edtGVencimento6, edtGVencimento7, edtGVencimento8,
                     edtGVencimento9, edtGVencimento10, edtGVencimento11, edtGSomaDias, edtGTxPermanencia, EdtBonif,
                     stgGDuplicatas, edtPSitDuplicata, EdtClasse, EdtHist, EdtCodTipoBai, EdtBanco)
              VX_MEMBERS(edtGTotalNota, edtGBaseCalculo, edtGValorICMS, edtGTotalIPI, EdtBaseIPI, edtGTotalPecas,
                         edtGTotalProd, edtGValorPIS, edtGValorCofins, EdtValorSubst, EdtBaseSubst, edtGSeguro,
                         EdtDespesa, EdtDesconto, EdtAliq, EdtValEstoque, TbItens, TbEmpenho, TbNFeRef, DBGrid2,
                         DBGrid1, VXDBGrid1, btnGIncluir, btnConfirma, btnGCancelar, btnGFechar, BtnImprimir,
                         BtnTransmitir, BtnImportaXML)
                  VX_HANDLERS(BtnImportaXMLClick, FormCreate, FormClose, btnGIncluirClick, btnGCancelarClick, btnGFecharClick,
                              btnConfirmaClick, BtnImprimirClick, BtnTransmitirClick, edtGCodClienteChange,
                              edtGCodClienteExit, edtGNaturezaChange, edtGCodRepresenanteChange,
                              edtGCodTransportadoraChange, edtGSomaDiasExit, edtGVencimentoExit))

namespace {

const char* const kTela = "FATURAMENTO SIMPLES";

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

Variant Data(TDateTime d) { return Variant::FromDate(std::floor(d)); }

String Empresa(const char* coluna) {
  return Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName(coluna)->AsString() : String();
}

TDateTime LeData(const String& s) {
  TDateTime d = 0;
  return TryStrToDate(Trim(s), d) ? d : 0;
}

}  // namespace

TfmFatSimples::TfmFatSimples(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmFatSimples::~TfmFatSimples() = default;

int TfmFatSimples::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

TField* TfmFatSimples::Item(const char* nome) const { return TbItens->FieldByName(nome); }

void TfmFatSimples::CriaTabelas() {
  Define(TbItens,
         {{"Codigo", ftString, 15},      {"Descricao", ftString, 100},  {"Unidade", ftString, 3},
          {"Cor", ftString, 10},         {"Tam", ftString, 4},          {"Qtde", ftFloat, 0},
          {"Preco", ftFloat, 0},         {"Preco_Liq", ftFloat, 0},     {"Valor", ftFloat, 0},
          {"Desconto", ftFloat, 0},      {"ValDesconto", ftFloat, 0},   {"ValDescontoInc", ftFloat, 0},
          {"ValAcrescimo", ftFloat, 0},  {"ClaFis", ftString, 3},       {"Sped", ftString, 3},
          {"Natureza", ftString, 7},     {"Tipo_IT", ftString, 1},      {"Origem", ftString, 2},
          {"ClaTrib", ftString, 3},      {"Base_ICMS", ftFloat, 0},     {"ICMS", ftFloat, 0},
          {"Valor_ICMS", ftFloat, 0},    {"Perc_Red", ftFloat, 0},      {"Val_Red", ftFloat, 0},
          {"Base_ST", ftFloat, 0},       {"Perc_ST", ftFloat, 0},       {"Valor_ST", ftFloat, 0},
          {"Val_ST_FCP", ftFloat, 0},    {"Trib_IPI", ftString, 3},     {"Base_IPI", ftFloat, 0},
          {"IPI", ftFloat, 0},           {"Valor_IPI", ftFloat, 0},     {"Trib_PIS", ftString, 3},
          {"Base_PIS", ftFloat, 0},      {"PIS", ftFloat, 0},           {"Valor_PIS", ftFloat, 0},
          {"Trib_COFINS", ftString, 3},  {"Base_COFINS", ftFloat, 0},   {"COFINS", ftFloat, 0},
          {"Valor_COFINS", ftFloat, 0},  {"Base_II", ftFloat, 0},       {"Taxa_II", ftFloat, 0},
          {"Perc_II", ftFloat, 0},       {"Valor_II", ftFloat, 0},      {"AliqImp1", ftFloat, 0},
          {"AliqImp2", ftFloat, 0},      {"Per_Dif", ftFloat, 0},       {"Val_Dif", ftFloat, 0},
          {"Val_FCP", ftFloat, 0},       {"Val_ICMS_Remet", ftFloat, 0}, {"Val_ICMS_Dest", ftFloat, 0},
          {"Custo", ftFloat, 0},         {"Lote", ftString, 15},        {"Deposito", ftString, 6},
          {"Estoque", ftFloat, 0},       {"Controla_Est", ftString, 1}, {"Pedido", ftString, 12},
          {"Ordem", ftInteger, 0},       {"Volumes", ftInteger, 0},     {"Chave_Ref", ftString, 44},
          {"Observacao", ftString, 50}},
         nullptr);
  Define(TbEmpenho,
         {{"Ordem", ftInteger, 0},
          {"Codigo", ftString, 15},
          {"Descricao", ftString, 100},
          {"TipoVal", ftString, 1},
          {"Tipo", ftString, 1},
          {"Preco", ftFloat, 0},
          {"Valor", ftFloat, 0},
          {"Subtotal", ftString, 1},
          {"Gravar", ftString, 1}},
         "Ordem");
  Define(TbNFeRef, {{"Fatura", ftString, 7}, {"Docto", ftString, 9}, {"Modelo", ftString, 2}, {"Chave", ftString, 44}},
         nullptr);
  // A row posted with a new code is filled from the registers; its value follows quantity, price and
  // discount.
  TbItens->BeforePost = [this](TDataSet*) {
    if (calculando_ || Trim(Item("Codigo")->AsString()).empty()) return;
    if (Trim(Item("Descricao")->AsString()).empty()) {
      // what was typed beside the code stays
      const double preco = Item("Preco")->AsFloat();
      const String cor = Trim(Item("Cor")->AsString()), tam = Trim(Item("Tam")->AsString());
      DadosItens();
      if (preco > 0) Item("Preco")->SetAsFloat(preco);
      if (!cor.empty()) Item("Cor")->SetAsString(cor);
      if (!tam.empty()) Item("Tam")->SetAsString(tam);
    }
    const double liq = Item("Preco")->AsFloat() * (1 - Item("Desconto")->AsFloat() / 100);
    Item("Preco_Liq")->SetAsFloat(liq);
    Item("Valor")->SetAsFloat(Centavos(Item("Qtde")->AsFloat() * liq));
  };
  TbItens->AfterPost = [this](TDataSet*) {
    if (!calculando_ && CbCalculaTotais->Checked()) GeraTotalGeral();
  };
}

void TfmFatSimples::FormCreate(TObject*) {
  using Funcoes::BuscaParametro;
  sParamFAT10 = Trim(BuscaParametro("FAT", 10));
  sParamFAT30 = Trim(BuscaParametro("FAT", 30));
  sParamFAT40 = Trim(BuscaParametro("FAT", 40));
  sParamFAT70 = Trim(BuscaParametro("FAT", 70));
  sParamFAT80 = Trim(BuscaParametro("FAT", 80));
  sParamFAT180 = Trim(BuscaParametro("FAT", 180));
  sParamFAT230 = Trim(BuscaParametro("FAT", 230));
  sParamFAT240 = Trim(BuscaParametro("FAT", 240));
  FaturaNegativo = sParamFAT70 != "N";
  TEdit* v[12] = {edtGVencimento0, edtGVencimento1, edtGVencimento2, edtGVencimento3,
                  edtGVencimento4, edtGVencimento5, edtGVencimento6, edtGVencimento7,
                  edtGVencimento8, edtGVencimento9, edtGVencimento10, edtGVencimento11};
  for (int i = 0; i < 12; ++i) edtGVencimento[i] = v[i];
  CriaTabelas();
  DBFaturamento = new TVXDatabase(this);
  DBFaturamento->Transaction()->AutoCommit = true;
  DBFaturamento->GetDatabase(Tabela->IBDatabase);
  recComissoes_ = std::make_unique<TRecComissoes>(ctFatPedido);
  CbItem->SetItemIndex(sParamFAT10 == "P" ? 0 : 1);
  const String fretes = "CFTS";
  const int frete = sParamFAT30.empty() ? 1 : int(fretes.find(sParamFAT30[0]));
  CbTpFrete->SetItemIndex(frete < 0 || frete > 3 ? 1 : frete);
  CbTpFreteRed->SetItemIndex(1);
  CbBaixaEstoque->SetItemIndex(0);
  CbCalculaTotais->SetChecked(true);
  if (Trim(Empresa("EMP_CONTR_SERIE")) == "N") EdtSerie->SetEnabled(false);
  edtDeposito->SetText(Funcoes::DepositoPadrao("1"));
  LimpaDadosGeral();
  Estado(false);
  if (sParamFAT240.empty()) Mensagem("Atenção. Parâmetro FAT - 240 não configurado. Configure antes de prosseguir.");
}

void TfmFatSimples::Estado(bool entrada) {
  pnlDados->SetEnabled(entrada);
  btnGIncluir->SetEnabled(!entrada);
  btnConfirma->SetEnabled(entrada);
  btnGCancelar->SetEnabled(entrada);
  btnGFechar->SetEnabled(!entrada);
  BtnImprimir->SetEnabled(!entrada);
  BtnTransmitir->SetEnabled(!entrada);
}

void TfmFatSimples::FormClose(TObject*, TCloseAction& Action) {
  if (btnConfirma->Enabled() && !Funcoes::Acessa(ClassName(), 'E', "1")) {
    Action = caNone;
    return;
  }
  recComissoes_.reset();
  if (DBFaturamento) DBFaturamento->Close();
  Action = caFree;
}

void TfmFatSimples::btnGFecharClick(TObject*) { Close(); }

void TfmFatSimples::btnGIncluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Estado(true);
  EdtSerie->SetText(Trim(Empresa("EMP_SERIENF")));
  edtGTxPermanencia->SetValue(fat::NumeroTexto(Empresa("EMP_TAXA")));
  dteGEmissao->SetDate(Now());
  dteGSaida->SetDate(Now());
  if (edtGCodCliente->CanFocus()) SetActiveControl(edtGCodCliente);
}

void TfmFatSimples::btnGCancelarClick(TObject*) {
  if (Application->MessageBox("Deseja Cancelar todas alterações feitas?", "Cancelamento",
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  LimpaDadosGeral();
  Estado(false);
}

void TfmFatSimples::LimpaDadosGeral() {
  for (TEdit* e : {edtDocto, EdtSerie, edtGCodCliente, edtGNomeCliente, edtGCodRepresenante, edtGNomeRepre,
                   edtGCodTransportadora, edtGNomeTransportadora, edtGCodRedespacho, edtGNomeRedespacho, edtGEspecie,
                   EdtClasse, EdtBanco, EdtHist, edtPSitDuplicata, EdtUF})
    e->SetText("");
  MmDadosAd->SetText("");
  edtGNatureza->SetText("0");
  for (int i = 0; i < 12; ++i) edtGVencimento[i]->SetText(i == 0 ? "0" : "");
  dteGEmissao->SetDate(0);
  dteGSaida->SetDate(0);
  for (TEdit* e : {edtGVolumes, edtGPeso_Bruto, edtGPeso_Liquido}) e->SetText("0");
  for (TVXCurrEdit* e : {EdtBonif, edtGSomaDias, edtGComissao01, edtGComissao02, edtGTxPermanencia, edtGSeguro,
                         edtGFrete, EdtDespesa, EdtDesconto, edtGTotalNota, edtGBaseCalculo, edtGValorICMS,
                         edtGTotalIPI, EdtBaseIPI, edtGTotalPecas, edtGTotalProd, edtGValorPIS, edtGValorCofins,
                         EdtValorSubst, EdtBaseSubst, EdtAliq, EdtValEstoque})
    e->SetValue(0);
  stgGDuplicatas->SetRowCount(2);
  for (int c = 0; c < 3; ++c) stgGDuplicatas->SetCells(c, 1, "");
  stgGDuplicatas->SetCells(0, 0, "Vencimento");
  stgGDuplicatas->SetCells(1, 0, "Valor");
  stgGDuplicatas->SetCells(2, 0, "Dia");
  vAliqUF = 0;
  for (TClientDataSet* t : {TbItens, TbEmpenho, TbNFeRef})
    if (t->Active()) t->EmptyDataSet();
  PageControl1->SetActivePageIndex(0);
  if (recComissoes_) recComissoes_->SetCodigo("");
}

// ---------------------------------------------------------------- header

void TfmFatSimples::edtGCodClienteChange(TObject*) {
  const String c = Trim(edtGCodCliente->Text());
  auto r = Abre("SELECT E.NOME, CI.COD_EST FROM " + Funcoes::DBLocal("ENTIDADE") + " E LEFT JOIN " +
                    Funcoes::DBLocal("CADCEP") + " C ON (C.CEP = E.CEP) LEFT JOIN " + Funcoes::DBLocal("CIDADE") +
                    " CI ON (CI.COD_CID = C.COD_CID) WHERE E.CODCLI = :C",
                {{"C", c}}, 1);
  edtGNomeCliente->SetText(r.empty() ? String() : Texto(r[0][0]));
  EdtUF->SetText(r.empty() ? String() : UpperCase(Texto(r[0][1])));
  vAliqUF = r.empty() ? 0 : NumeroTexto(Coluna("TABUF", "SIGLA_EST", Trim(EdtUF->Text()), "ALIQUOTA"));
}

void TfmFatSimples::edtGCodClienteExit(TObject*) {
  const String c = Trim(edtGCodCliente->Text());
  if (c.empty()) return;
  auto r = Abre("SELECT ATIVO, CODREP, COM1, COM2, TRANSPORTE, NATUREZA, BANCO, CLASSE, SIT_DUP, HISTORICO, CIF, "
                "REDESP_CIF FROM " +
                    Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C",
                {{"C", c}}, 1);
  if (r.empty()) {
    Mensagem("Cliente Inválido.");
    if (edtGCodCliente->CanFocus()) SetActiveControl(edtGCodCliente);
    return;
  }
  const auto& l = r[0];
  if (Trim(Texto(l[0])) == "N") {
    Mensagem("Cliente Inativo.");
    edtGCodCliente->SetText("");
    if (edtGCodCliente->CanFocus()) SetActiveControl(edtGCodCliente);
    return;
  }
  int64_t cif = 0;
  if (TryStrToInt(Trim(Texto(l[10])), cif) && cif >= 1 && cif <= 6) CbTpFrete->SetItemIndex(int(cif - 1));
  if (TryStrToInt(Trim(Texto(l[11])), cif) && cif >= 1 && cif <= 6) CbTpFreteRed->SetItemIndex(int(cif - 1));
  auto poe = [](TEdit* e, const Variant& v) {
    if (!Trim(Texto(v)).empty()) e->SetText(Trim(Texto(v)));
  };
  edtGComissao01->SetValue(Numero(l[2]));
  edtGComissao02->SetValue(Numero(l[3]));
  poe(edtGCodRepresenante, l[1]);
  poe(edtGCodTransportadora, l[4]);
  poe(edtGNatureza, l[5]);
  poe(EdtBanco, l[6]);
  poe(EdtClasse, l[7]);
  poe(edtPSitDuplicata, l[8]);
  poe(EdtHist, l[9]);
}

void TfmFatSimples::edtGCodRepresenanteChange(TObject*) {
  const String rep = Trim(edtGCodRepresenante->Text());
  auto r = Abre("SELECT NOME, COMISSAO, COMISSAO2 FROM " + Funcoes::DBLocal("REPRESEN") + " WHERE CODREP = :C",
                {{"C", rep}}, 1);
  edtGNomeRepre->SetText(r.empty() ? String() : Texto(r[0][0]));
  if (r.empty()) return;
  if (edtGComissao01->Value() == 0) edtGComissao01->SetValue(Numero(r[0][1]));
  if (edtGComissao02->Value() == 0) edtGComissao02->SetValue(Numero(r[0][2]));
}

void TfmFatSimples::edtGCodTransportadoraChange(TObject*) {
  edtGNomeTransportadora->SetText(Coluna("TABTRAN", "CODIGO", Trim(edtGCodTransportadora->Text()), "NOME"));
}

void TfmFatSimples::edtGNaturezaChange(TObject*) {
  auto r = Abre("SELECT DESCRICAO, ICMS, ALIQUOTA, MOV_EST FROM " + Funcoes::DBLocal("NATUREZA") +
                    " WHERE NATUREZA = :N",
                {{"N", Trim(edtGNatureza->Text())}}, 1);
  EdtDescNat->SetText(r.empty() ? String() : Texto(r[0][0]));
  if (r.empty()) return;
  double aliq = Trim(Texto(r[0][1])) == "1" ? Numero(r[0][2]) : 0;
  if (Trim(Texto(r[0][1])) == "1" && aliq == 0) aliq = vAliqUF;
  EdtAliq->SetValue(aliq);
  CbBaixaEstoque->SetItemIndex(UpperCase(Trim(Texto(r[0][3]))) == "N" ? 1 : 0);
}

// ---------------------------------------------------------------- items

void TfmFatSimples::DadosItens() {
  if (TbItens->State() != dsEdit && TbItens->State() != dsInsert) TbItens->Edit();
  const String codigo = Trim(Item("Codigo")->AsString());
  const bool produto = CbItem->ItemIndex() == 0;
  const double empPis = NumeroTexto(Empresa("EMP_PIS")), empCofins = NumeroTexto(Empresa("EMP_COFINS"));
  auto comum = [&](const char* tipo) {
    Item("PIS")->SetAsFloat(empPis);
    Item("COFINS")->SetAsFloat(empCofins);
    Item("Natureza")->SetAsString(Trim(edtGNatureza->Text()));
    Item("Deposito")->SetAsString(Trim(edtDeposito->Text()));
    Item("Tipo_IT")->SetAsString(tipo);
    Item("Cor")->SetAsString("0");
    Item("Tam")->SetAsString("0");
    if (Trim(Item("Lote")->AsString()).empty()) Item("Lote")->SetAsString("000000");
  };
  Linhas r;
  if (produto)
    r = Abre("SELECT DESCRICAO, UNIDADE, CODFIS, CODSPED, CODTRIB, TRIB_IPI, IPI, TRIB_PIS, TRIB_COFINS, CUSTO, "
             "ORIGEM, ESTOQUE, FICHA, PRECO FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C",
             {{"C", codigo}}, 1);
  else
    r = Abre("SELECT DESCRICAO, UNIDADE, CODFIS, CODSPED, CODTRI, TRIB_IPI, IPI, TRIB_PIS, TRIB_COFINS, PRECO, "
             "ORIGEM, ESTOQUE, '', PRECO FROM " + Funcoes::DBLocal("MATERIAL") + " WHERE CODIGO = :C",
             {{"C", codigo}}, 1);
  if (!r.empty()) {
    const auto& l = r[0];
    Item("Descricao")->SetAsString(Texto(l[0]));
    Item("Unidade")->SetAsString(Texto(l[1]));
    Item("ClaFis")->SetAsString(Texto(l[2]));
    Item("Sped")->SetAsString(Texto(l[3]));
    Item("ClaTrib")->SetAsString(Texto(l[4]));
    Item("Trib_IPI")->SetAsString(Texto(l[5]));
    Item("IPI")->SetAsFloat(Numero(l[6]));
    Item("Trib_PIS")->SetAsString(Texto(l[7]));
    Item("Trib_COFINS")->SetAsString(Texto(l[8]));
    Item("Custo")->SetAsFloat(Numero(l[9]));
    Item("Origem")->SetAsString(Texto(l[10]));
    Item("Controla_Est")->SetAsString(Texto(l[11]));
    comum(produto ? "P" : "M");
    if (produto) {
      Item("Pedido")->SetAsString(Texto(l[12]));
      auto e = Abre("SELECT LOTE, ORDEM FROM " + Funcoes::DBLocal("PA_ITEN") + " WHERE CODIGO = :C", {{"C", codigo}},
                    1);
      Item("Lote")->SetAsString(e.empty() ? String() : Texto(e[0][0]));
      Item("Ordem")->SetAsInteger(e.empty() ? 0 : int64_t(Numero(e[0][1])));
    }
    Item("Preco")->SetAsFloat(Numero(l[13]));
  } else {
    comum(produto ? "P" : "M");
    Item("Unidade")->SetAsString("UN");
    Item("ClaFis")->SetAsString("00");
    Item("Sped")->SetAsString("00");
    Item("ClaTrib")->SetAsString("000");
    for (const char* t : {"Trib_IPI", "Trib_PIS", "Trib_COFINS"}) Item(t)->SetAsString("99");
    Item("IPI")->SetAsFloat(0);
    Item("Preco")->SetAsFloat(0);
    Item("Custo")->SetAsFloat(0);
    Item("Origem")->SetAsString("0");
    Item("Controla_Est")->SetAsString("N");
  }
  Item("Perc_II")->SetAsFloat(NumeroTexto(Coluna("TABFIS", "CODIGO", Item("ClaFis")->AsString(), "PERC_II")));
  const String uf = Empresa("EMP_ESTADO");
  Item("AliqImp1")->SetAsFloat(NumeroTexto(Coluna("TABUF", "SIGLA_EST", uf, "ALIQ_INT")));
  Item("AliqImp2")->SetAsFloat(NumeroTexto(Coluna("TABUF", "SIGLA_EST", uf, "ALIQUOTA")));
  AtualizaTributacaoCFOP(Item("Natureza")->AsString());
}

void TfmFatSimples::AtualizaTributacaoCFOP(const String& Natureza) {
  auto r = Abre("SELECT ICMS, IPI, PIS_COFINS, ALIQUOTA, CFOP, CLAFIS, CLATRIB, TRIB_IPI, CODSPED, TRIB_PIS, "
                "TRIB_COFINS FROM " + Funcoes::DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                {{"N", Trim(Natureza)}}, 1);
  if (r.empty()) return;
  const auto& n = r[0];
  if (TbItens->State() != dsEdit && TbItens->State() != dsInsert) TbItens->Edit();
  Item("Natureza")->SetAsString(Trim(Natureza));
  if (Trim(Natureza) != Trim(edtGNatureza->Text())) {
    double aliq = Numero(n[3]);
    if (aliq == 0) aliq = vAliqUF;
    Item("ICMS")->SetAsFloat(Trim(Texto(n[0])) == "1" ? aliq : 0);
  } else {
    Item("ICMS")->SetAsFloat(EdtAliq->Value());
  }
  if (Trim(Texto(n[1])) != "1") {
    Item("IPI")->SetAsFloat(0);
    Item("Base_IPI")->SetAsFloat(0);
  }
  String cfop = Trim(Texto(n[4]));
  if (cfop.empty()) cfop = Trim(Natureza);
  if (Copy(cfop, 1, 1) != "3")
    for (const char* c : {"Base_II", "Perc_II", "Valor_II"}) Item(c)->SetAsFloat(0);
  const std::pair<const char*, int> codigos[] = {{"ClaFis", 5}, {"ClaTrib", 6}, {"Trib_IPI", 7}, {"Sped", 8},
                                                 {"Trib_PIS", 9}, {"Trib_COFINS", 10}};
  for (const auto& [campo, i] : codigos)
    if (!Trim(Texto(n[size_t(i)])).empty()) Item(campo)->SetAsString(Trim(Texto(n[size_t(i)])));
  if (Trim(Texto(n[2])) == "N") {
    for (const char* c : {"Base_PIS", "PIS", "Base_COFINS", "COFINS"}) Item(c)->SetAsFloat(0);
  } else {
    auto qtde = [&](const char* trib, const char* tipo) {
      auto t = Abre("SELECT TP_CALC FROM " + Funcoes::DBLocal("TABTRI") + " WHERE CODIGO = :C AND TIPO = :T",
                    {{"C", Item(trib)->AsString()}, {"T", String(tipo)}}, 1);
      return !t.empty() && Trim(Texto(t[0][0])) == "Q";
    };
    Item("Base_PIS")->SetAsFloat(qtde("Trib_PIS", "PI") ? Item("Qtde")->AsFloat() : Item("Valor")->AsFloat());
    Item("Base_COFINS")->SetAsFloat(qtde("Trib_COFINS", "CO") ? Item("Qtde")->AsFloat() : Item("Valor")->AsFloat());
  }
}

// ---------------------------------------------------------------- totals and instalments

void TfmFatSimples::GeraTotalGeral() {
  if (!TbItens->Active()) return;
  if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  calculando_ = true;
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{calculando_};
  auto n = Abre("SELECT PIS_COFINS, ICMS, IPI, ALIQ_PIS, ALIQ_COFINS FROM " + Funcoes::DBLocal("NATUREZA") +
                    " WHERE NATUREZA = :N",
                {{"N", Trim(edtGNatureza->Text())}}, 1);
  const bool pisCofins = !n.empty() && Trim(Texto(n[0][0])) == "S";
  const bool icms = !n.empty() && Trim(Texto(n[0][1])) == "1";
  const bool ipi = !n.empty() && Trim(Texto(n[0][2])) == "1";
  const double aliqPis = n.empty() ? 0 : Numero(n[0][3]), aliqCofins = n.empty() ? 0 : Numero(n[0][4]);
  double produtos = 0, pecas = 0, estoque = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    produtos += Item("Valor")->AsFloat();
    pecas += Item("Qtde")->AsFloat();
    estoque += Centavos(Item("Custo")->AsFloat() * Item("Qtde")->AsFloat());
  }
  const double desconto = EdtDesconto->Value();
  const double acrescimo = edtGSeguro->Value() + EdtDespesa->Value() + edtGFrete->Value();
  double baseIcms = 0, totIcms = 0, baseIpi = 0, totIpi = 0, totPis = 0, totCofins = 0, somaDesc = 0, somaAcr = 0;
  const int n_itens = TbItens->RecordCount();
  int i = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    ++i;
    const double valor = Item("Valor")->AsFloat();
    TbItens->Edit();
    double d = produtos > 0 ? Centavos(valor / produtos * desconto) : 0;
    double a = produtos > 0 ? Centavos(valor / produtos * acrescimo) : 0;
    if (i == n_itens) {  // the rounding remainder goes to the last item
      d = Centavos(desconto - somaDesc);
      a = Centavos(acrescimo - somaAcr);
    }
    somaDesc += d;
    somaAcr += a;
    Item("ValDesconto")->SetAsFloat(d);
    Item("ValAcrescimo")->SetAsFloat(a);
    if (ipi && Item("IPI")->AsFloat() > 0) {
      const double b = valor + (sParamFAT230 == "S" ? a : 0) - d;
      Item("Base_IPI")->SetAsFloat(Centavos(b));
      Item("Valor_IPI")->SetAsFloat(CentavosC(b * Item("IPI")->AsFloat() / 100));
    } else {
      Item("Base_IPI")->SetAsFloat(0);
      Item("Valor_IPI")->SetAsFloat(0);
    }
    baseIpi += Item("Base_IPI")->AsFloat();
    totIpi += Item("Valor_IPI")->AsFloat();
    double base = valor - Item("Val_Red")->AsFloat() + (CbIPI->Checked() ? Item("Valor_IPI")->AsFloat() : 0);
    base = CentavosC(base + a - d);
    if (!icms || Item("ICMS")->AsFloat() <= 0) {
      Item("Base_ICMS")->SetAsFloat(0);
      Item("Valor_ICMS")->SetAsFloat(0);
      Item("ICMS")->SetAsFloat(0);
    } else {
      Item("Base_ICMS")->SetAsFloat(base);
      Item("Valor_ICMS")->SetAsFloat(CentavosC(Item("ICMS")->AsFloat() * base / 100 - Item("Val_Dif")->AsFloat()));
      baseIcms += base;
      totIcms += Item("Valor_ICMS")->AsFloat();
    }
    if (pisCofins) {
      const double bp = Centavos(valor - d);
      if (Item("PIS")->AsFloat() == 0) Item("PIS")->SetAsFloat(aliqPis);
      if (Item("COFINS")->AsFloat() == 0) Item("COFINS")->SetAsFloat(aliqCofins);
      Item("Base_PIS")->SetAsFloat(bp);
      Item("Base_COFINS")->SetAsFloat(bp);
      Item("Valor_PIS")->SetAsFloat(CentavosC(bp * Item("PIS")->AsFloat() / 100));
      Item("Valor_COFINS")->SetAsFloat(CentavosC(bp * Item("COFINS")->AsFloat() / 100));
    } else {
      for (const char* c : {"PIS", "Base_PIS", "Valor_PIS", "COFINS", "Base_COFINS", "Valor_COFINS"})
        Item(c)->SetAsFloat(0);
    }
    totPis += Item("Valor_PIS")->AsFloat();
    totCofins += Item("Valor_COFINS")->AsFloat();
    TbItens->Post();
  }
  TbItens->First();
  edtGTotalProd->SetValue(produtos);
  edtGTotalPecas->SetValue(pecas);
  EdtValEstoque->SetValue(estoque);
  edtGBaseCalculo->SetValue(baseIcms);
  edtGValorICMS->SetValue(totIcms);
  EdtBaseIPI->SetValue(baseIpi);
  edtGTotalIPI->SetValue(totIpi);
  edtGValorPIS->SetValue(totPis);
  edtGValorCofins->SetValue(totCofins);
  edtGTotalNota->SetValue(Centavos(produtos - desconto + acrescimo + totIpi + EdtValorSubst->Value()));
}

void TfmFatSimples::edtGSomaDiasExit(TObject*) { GeraDuplicataGeral(); }

void TfmFatSimples::edtGVencimentoExit(TObject* Sender) {
  for (int k = 1; k < 12; ++k) {
    if (Sender != edtGVencimento[k]) continue;
    if (Trim(edtGVencimento[k]->Text()).empty()) return;
    int64_t antes = 0, este = 0;
    if (!TryStrToInt(Trim(edtGVencimento[k - 1]->Text()), antes) ||
        !TryStrToInt(Trim(edtGVencimento[k]->Text()), este) || antes >= este) {
      Mensagem("Dias da Duplicata menor ou igual existente.");
      if (edtGVencimento[k]->CanFocus()) SetActiveControl(edtGVencimento[k]);
    }
    return;
  }
}

void TfmFatSimples::GeraDuplicataGeral() {
  stgGDuplicatas->SetRowCount(2);
  for (int c = 0; c < 3; ++c) stgGDuplicatas->SetCells(c, 1, "");
  if (UpperCase(Trim(Coluna("NATUREZA", "NATUREZA", Trim(edtGNatureza->Text()), "DUPLI"))) != "S") return;
  std::vector<int> dias;
  for (int i = 0; i < 12; ++i) {
    const String t = Trim(edtGVencimento[i]->Text());
    if (t.empty() && i > 0) continue;
    int64_t d = 0;
    if (!t.empty() && !TryStrToInt(t, d)) return;  // refused by the order check of the edit
    dias.push_back(int(d));
  }
  const int n = int(dias.size());
  stgGDuplicatas->SetRowCount(n + 1);
  const TDateTime emissao = std::floor(dteGEmissao->Date());
  const int carencia = int(std::trunc(edtGSomaDias->Value()));
  const double total = edtGTotalNota->Value();
  const String texto = FormatFloat("#,##0.00", total / n);
  const double r = NumeroTexto(texto);
  for (int i = 0; i < n; ++i) {
    const TDateTime venc = emissao + carencia + dias[size_t(i)];
    stgGDuplicatas->SetCells(0, i + 1, DataTexto(venc));
    stgGDuplicatas->SetCells(1, i + 1, texto);
    stgGDuplicatas->SetCells(2, i + 1, DiaSemana(venc));
  }
  stgGDuplicatas->SetCells(1, n, FormatFloat("#,##0.00", total - (n - 1) * r));
}
