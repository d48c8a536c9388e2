// The knitting service invoicing screen: the knitting-order list, the automatic write-off of the
// customer's yarn lots by the fabric's composition, the header look-ups, the totals and the confirmation.
#include "Servicos/FatMalharia.h"

#include <memory>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "AlteraDup.h"
#include "Contabil.h"
#include "EmissaoNotas.h"
#include "FatComum.h"
#include "FatEmpenho.h"
#include "FuncaoFat.h"
#include "FuncaoFat/Empenho.h"
#include "FuncaoFat/Numeracao.h"
#include "FuncaoRec.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Servicos/FatMalSaldo.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

VX_LAYOUT(TfmFatMalharia,
          VX_MEMBERS(PageControl1, TabTecelagem, TabSheet2, edtCodCliente, edtNomeCliente, edtBusca, CbSitTec,
                     CbMEmpenho, btnEmpenho, SpeedButton2, BitBtn8, edtQtdeOF, edtPerc, DBGridOf, DBGrid2, MmInfAd, pnlGDados,
                     edtMEmissao, edtMSaida, edtMCodCliente, edtMNomeCliente, EdtUF, edtMCodRepresenante,
                     edtMNomeRepre, edtMNatureza, EdtDescNat, edtMEspecie, edtMVolumes, edtMCodTransportadora,
                     edtMNomeTransportadora, edtMCodRedespacho, edtMNomeRedespacho, edtMSomaDias, edtMSitDuplicata,
                     edtMBanco, CbFrete, CbFreteRedesp, edtMComissao01, edtMComissao02, edtMPeso_Bruto)
              VX_MEMBERS(edtMPeso_Liquido, edtMFrete, edtMTxPermanencia, edtMVencimento0, edtMVencimento1,
                         edtMVencimento2, edtMVencimento3, edtMVencimento4, edtMVencimento5, edtMVencimento6,
                         edtMVencimento7, edtMVencimento8, edtMVencimento9, edtMVencimento10, edtMVencimento11,
                         stgGDuplicatas, edtMTotalNota, edtMBaseCalculo, edtMTotalIPI, edtMTotalPecas, EdtValPis,
                         edtMValICMS, edtMTotalBruto, EdtValDesc, EdtValCofins, EdtAliquota, edtMSeguro, EdtValEstoque,
                         EdtPercPIS, EdtPercCOFINS, EdtBaseSimples, btnMIncluir, btnMConfirma, btnMCancelar, BitBtn7,
                         btnMFechar, TbItens, TbEmpenho, TbOf)
                  VX_MEMBERS(TabBenef, TabCobranca, TabDevol, edtCodClienteBenef, edtNomeClienteBenef, edtCodClienteCob,
                             edtNomeClienteCob, edtRegiao, edtDescRegiao, edtCodClienteDevol, edtNomeClienteDevol,
                             CbEmpenhoBenef, CbEmpenhoCob, CbEmpenhoDevol, dbPrazo, btnEmpenhoBenef, btnEmpenhoCob,
                             btnEmpenhoDevol, BitBtn1, BitBtn3, BitBtn5, EdtQtdeCob, EdtValorCob, edtQtdeDevol, DBGrid1,
                             DBGrid3, DBGrid4, DBGrid5, DBGrid6, DBGrid7, TbBenef, TbCob, TbFio)
                  VX_HANDLERS(FormCreate, FormClose, FormCloseQuery, FormKeyPress, edtCodClienteChange,
                              edtCodClienteExit, edtBuscaChange, CbMEmpenhoExit, btnEmpenhoClick, SpeedButton2Click, BitBtn8Click,
                              edtMCodClienteChange, edtMCodClienteExit, edtMCodRepresenanteChange,
                              edtMCodRepresenanteExit, edtMNaturezaChange, edtMNaturezaExit,
                              edtMCodTransportadoraExit, edtMCodRedespachoExit, edtMBancoExit, PqFechaPesquisa,
                              btnMIncluirClick, btnMConfirmaClick, btnMCancelarClick, BitBtn7Click, btnMFecharClick,
                              edtCodClienteBenefChange, edtCodClienteBenefExit, edtCodClienteCobChange,
                              edtCodClienteCobExit, edtCodClienteDevolChange, edtCodClienteDevolExit, edtRegiaoChange,
                              edtRegiaoExit, dbPrazoChange, BitBtn1Click, BitBtn3Click, BitBtn5Click, BuscarCusto1Click,
                              Lanarmaterialaplicado1Click, DBGrid2KeyDown, PqNatLinhaFechaPesquisa,
                              SpeedButton3Click, PqContaOrdemFechaPesquisa))

namespace {

String TK(const String& raiz) { return Funcoes::DBLocal(raiz); }

// Half up to n decimals (FormatFloatC) and read back.
double MeioK(double v, int n) {
  return NumeroTexto(FormatFloatC(n == 2 ? "0.00" : n == 3 ? "0.000" : n == 4 ? "0.0000" : "0.000000", v));
}

String EmpresaK(const char* coluna) {
  return Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName(coluna)->AsString() : String();
}



}  // namespace

TfmFatMalharia::TfmFatMalharia(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

int TfmFatMalharia::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

TField* TfmFatMalharia::It(const char* nome) const { return TbItens->FieldByName(nome); }

void TfmFatMalharia::CriaTabelas() {
  auto define = [](TClientDataSet* d, std::initializer_list<std::tuple<const char*, TFieldType, int>> campos) {
    d->FieldDefs().Clear();
    for (const auto& [n, t, s] : campos) d->FieldDefs().Add(n, t, s);
    d->CreateDataSet();
  };
  define(TbItens, {{"Codigo", ftString, 15},     {"Descricao", ftString, 100},  {"Unidade", ftString, 3},
                   {"Cor", ftString, 10},        {"Tam", ftString, 4},          {"Qtde", ftFloat, 0},
                   {"Preco", ftFloat, 0},        {"Valor", ftFloat, 0},         {"ClaTrib", ftString, 3},
                   {"ClaFis", ftString, 3},      {"IPI", ftFloat, 0},           {"Tipo_IT", ftString, 1},
                   {"Sped", ftString, 3},        {"Tipo", ftString, 1},         {"Pedido", ftString, 12},
                   {"Nota_Cliente", ftString, 7}, {"Natureza", ftString, 7},    {"Empenho", ftString, 1},
                   {"Ordem", ftInteger, 0},      {"Ord_Obs", ftInteger, 0},     {"Lote", ftString, 15},
                   {"Origem", ftString, 2},      {"Custo", ftFloat, 0},         {"Desconto", ftFloat, 0},
                   {"Acrescimo", ftFloat, 0},    {"Fatura", ftString, 7},       {"Trib_IPI", ftString, 3},
                   {"Trib_Pis", ftString, 3},    {"Trib_Cofins", ftString, 3},  {"Mat_Apl", ftString, 1},
                   {"Perc_ICMS", ftFloat, 0}});
  define(TbEmpenho, {{"Codigo", ftString, 15},
                     {"Descricao", ftString, 100},
                     {"TipoVal", ftString, 1},
                     {"Tipo", ftString, 1},
                     {"Preco", ftFloat, 0},
                     {"Valor", ftFloat, 0},
                     {"Subtotal", ftString, 1},
                     {"Ordem", ftInteger, 0}});
  TbEmpenho->SetIndexFieldNames("Ordem");
  define(TbOf, {{"MATERIAL", ftString, 15},
                {"DESCRICAO", ftString, 100},
                {"SALDO", ftFloat, 0},
                {"FATURADO", ftFloat, 0},
                {"PRODUZIDO", ftFloat, 0},
                {"NUM_OF", ftString, 12}});
  const std::initializer_list<std::tuple<const char*, TFieldType, int>> lista = {
      {"FATURA", ftString, 7}, {"CODIGO", ftString, 15}, {"DESCRICAO", ftString, 100}, {"QTDE", ftFloat, 0},
      {"PRECO", ftFloat, 0},   {"VALOR", ftFloat, 0},    {"ORDEM", ftInteger, 0}};
  define(TbBenef, lista);
  define(TbCob, lista);
  define(TbFio, {{"DOCTO", ftString, 7},
                 {"DATA", ftDate, 0},
                 {"CODIGO", ftString, 15},
                 {"DESCRICAO", ftString, 100},
                 {"CODCLI", ftString, 5},
                 {"SALDO", ftFloat, 0},
                 {"ESTOQUE_FISICO", ftFloat, 0},
                 {"UNITARIO", ftFloat, 0},
                 {"VALOR", ftFloat, 0},
                 {"LOTE", ftString, 6},
                 {"MARCA", ftString, 30},
                 {"NUM_OF", ftString, 6},
                 {"OBS", ftString, 30}});
  TbFio->AfterScroll = [this](TDataSet* d) { edtQtdeDevol->SetValue(d->FieldByName("SALDO")->AsFloat()); };
  TbOf->AfterScroll = [this](TDataSet* d) { edtQtdeOF->SetValue(d->FieldByName("SALDO")->AsFloat()); };
  TbItens->OnNewRecord = [](TDataSet* d) {
    d->FieldByName("Ordem")->SetAsInteger(0);
    d->FieldByName("Ord_Obs")->SetAsInteger(0);
  };
  // a line takes the tax codes of the header nature whenever it is posted
  TbItens->BeforePost = [this](TDataSet* d) {
    const Linhas r = Abre("SELECT CLATRIB, CLAFIS, TRIB_IPI, TRIB_PIS, TRIB_COFINS FROM " + TK("NATUREZA") +
                              " WHERE NATUREZA = :N",
                          {{"N", Trim(edtMNatureza->Text())}}, 1);
    auto n = [&](size_t i) { return r.empty() ? String() : Trim(Texto(r[0][i])); };
    if (d->FieldByName("Mat_Apl")->AsString() != "S") {
      if (!n(0).empty()) d->FieldByName("ClaTrib")->SetAsString(n(0));
      if (!n(1).empty()) d->FieldByName("ClaFis")->SetAsString(n(1));
    }
    if (!n(2).empty()) d->FieldByName("Trib_IPI")->SetAsString(n(2));
    if (!n(3).empty()) d->FieldByName("Trib_Pis")->SetAsString(n(3));
    if (!n(4).empty()) d->FieldByName("Trib_Cofins")->SetAsString(n(4));
    if (Trim(d->FieldByName("Mat_Apl")->AsString()).empty()) d->FieldByName("Mat_Apl")->SetAsString("N");
  };
}

void TfmFatMalharia::FormCreate(TObject*) {
  using Funcoes::BuscaParametro;
  sParamFAT30 = Trim(BuscaParametro("FAT", 30));
  sParamMAL30 = Trim(BuscaParametro("MAL", 30));
  sParamMAL40 = Trim(BuscaParametro("MAL", 40));
  sParamFAT40 = Trim(BuscaParametro("FAT", 40));
  sParamMAT120 = Trim(BuscaParametro("MAT", 120));
  sParamTIN110 = Trim(BuscaParametro("TIN", 110));
  TEdit* v[12] = {edtMVencimento0, edtMVencimento1, edtMVencimento2, edtMVencimento3,
                  edtMVencimento4, edtMVencimento5, edtMVencimento6, edtMVencimento7,
                  edtMVencimento8, edtMVencimento9, edtMVencimento10, edtMVencimento11};
  for (int i = 0; i < 12; ++i) vencimentos_[i] = v[i];
  DBFaturamento = new TVXDatabase(this);
  DBFaturamento->Transaction()->AutoCommit = true;
  DBFaturamento->GetDatabase(Tabela->IBDatabase);
  PageControl1->SetActivePage(TabTecelagem);
  CriaTabelas();
  const String f = sParamFAT30;
  CbFrete->SetItemIndex(f == "C" ? 0 : f == "T" ? 2 : f == "S" ? 3 : 1);
  CbFreteRedesp->SetItemIndex(1);
  edtMNatureza->SetText("0");
  edtMVencimento0->SetText("0");
  stgGDuplicatas->SetCells(0, 0, "Vencimento");
  stgGDuplicatas->SetCells(1, 0, "Valor");
  Estado(false);
}

void TfmFatMalharia::FormCloseQuery(TObject*, bool& CanClose) {
  if (!btnMIncluir->Enabled()) CanClose = Funcoes::Acessa(ClassName(), 'E', "1");
}

void TfmFatMalharia::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  if (DBFaturamento && DBFaturamento->Connected()) DBFaturamento->SetConnected(false);
}

void TfmFatMalharia::FormKeyPress(TObject*, char32_t& Key) { Key = Funcoes::pSetFocus(this, Key); }

void TfmFatMalharia::btnMFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- pending consumption

double TfmFatMalharia::Consumido(const String& docto, const String& codigo, const String& lote,
                                 const String& codcli) const {
  double q = 0;
  for (const Consumo& c : consumos)
    if (c.docto == docto && c.codigo == codigo && c.lote == lote && c.codcli == codcli) q += c.qtde;
  return q;
}

double TfmFatMalharia::Movimentado(const String& codigo, const String& numOf) const {
  double q = 0;
  for (const Movimento& m : movimentos)
    if (m.codigo == codigo && m.numOf == numOf) q += m.qtde;
  return q;
}

void TfmFatMalharia::InsereMovto(const String& NumOF, const String& Material, double Qtde) {
  movimentos.push_back({Material, NumOF, MeioK(Qtde, 3)});
}

// ---------------------------------------------------------------- lists

void TfmFatMalharia::edtCodClienteChange(TObject*) {
  edtNomeCliente->SetText(Coluna("ENTIDADE", "CODCLI", Trim(edtCodCliente->Text()), "NOME"));
}

void TfmFatMalharia::edtBuscaChange(TObject*) { ConsultaOf(); }

void TfmFatMalharia::edtCodClienteExit(TObject* Sender) {
  const String cli = Trim(edtCodCliente->Text());
  if (!Funcoes::ExisteChave("ENTIDADE", "CODCLI", cli)) {
    if (!cli.empty()) Mensagem("Cliente não existe.", MB_ICONERROR);
    return;
  }
  ConsultaOf();
  if (Sender != edtCodCliente) return;
  CbMEmpenho->SetEnabled(true);
  if (cli != Trim(edtMCodCliente->Text())) {
    CbMEmpenho->SetItemIndex(1);
    CbMEmpenhoExit(CbMEmpenho);
    btnEmpenhoClick(btnEmpenho);
  }
}

void TfmFatMalharia::ConsultaOf() {
  const String cli = Trim(edtCodCliente->Text()), busca = Trim(edtBusca->Text());
  const bool pendentes = CbSitTec->ItemIndex() == 1;
  Parametros p;
  String sql;
  if (sParamMAL40 != "S") {
    sql = "SELECT PM.CODIGO, M.DESCRICAO, PM.QTDE_TOTAL, PM.NUM_OF, PM.FATURADO FROM " + TK("PA_MALHA") +
          " PM LEFT JOIN " + TK("MATERIAL") + " M ON M.CODIGO = PM.CODIGO WHERE 1 = 1";
  } else {
    // the charged quantity per fabric: lines of transmitted invoices not yet charged
    sql = "SELECT O.MATERIAL, M.DESCRICAO, SUM(B.QTDE), '0', MAX(F.QTDE) FROM " + TK("OF_MALHA") + " O LEFT JOIN " +
          TK("OF_MALHA_BAIXAS") + " B ON B.NUM_OF = O.NUM_OF LEFT JOIN " + TK("MATERIAL") +
          " M ON M.CODIGO = O.MATERIAL LEFT JOIN (SELECT I.CODIGO, SUM(I.QTDE) AS QTDE FROM " + TK("NOTA") +
          " N INNER JOIN " + TK("NOTAITEN") + " I ON I.FATURA = N.FATURA WHERE I.EMPENHO = 'N' AND "
          "I.NOTA_CLIENTE = 'COBNAO' AND I.TIPO = 'S' AND N.IMPRESSO = 'S' GROUP BY I.CODIGO) F ON F.CODIGO = "
          "O.MATERIAL WHERE O.CLIENTE = :CLI";
    p.push_back({"CLI", cli});
  }
  if (sParamMAT120 == "S") {
    sql += " AND M.CODCLI = :CLIM";
    p.push_back({"CLIM", cli});
  }
  if (!busca.empty()) {
    sql += " AND M.DESCRICAO LIKE :BUSCA";
    p.push_back({"BUSCA", "%" + busca + "%"});
  }
  sql += sParamMAL40 != "S" ? " ORDER BY PM.CODIGO" : " GROUP BY O.MATERIAL, M.DESCRICAO ORDER BY O.MATERIAL";
  const Linhas r = Abre(sql, p);
  TbOf->DisableControls();
  TbOf->EmptyDataSet();
  for (const auto& l : r) {
    const String material = Texto(l[0]), numOf = Texto(l[3]);
    const double produzido = Numero(l[2]);
    const double faturado = Numero(l[4]) + Movimentado(material, numOf);
    const double saldo = produzido - faturado;
    if (pendentes && !(saldo > 0)) continue;
    TbOf->Append();
    TbOf->FieldByName("MATERIAL")->SetAsString(material);
    TbOf->FieldByName("DESCRICAO")->SetAsString(Texto(l[1]));
    TbOf->FieldByName("PRODUZIDO")->SetAsFloat(produzido);
    TbOf->FieldByName("FATURADO")->SetAsFloat(faturado);
    TbOf->FieldByName("SALDO")->SetAsFloat(saldo);
    TbOf->FieldByName("NUM_OF")->SetAsString(numOf);
    TbOf->Post();
  }
  TbOf->EnableControls();
  TbOf->First();
}

// ---------------------------------------------------------------- returns of knitted fabric

void TfmFatMalharia::SpeedButton2Click(TObject* Sender) {
  EscondeAbas({TabBenef, TabCobranca});
  if (TbOf->IsEmpty()) return;
  if (!btnMConfirma->Enabled()) return;
  const String material = TbOf->FieldByName("MATERIAL")->AsString();
  String numOf = TbOf->FieldByName("NUM_OF")->AsString();
  if (Trim(numOf).empty()) numOf = "0";
  if (edtQtdeOF->Value() < 0) Mensagem("Valor negativo.");
  else if (edtQtdeOF->Value() == 0) Mensagem("Quantidade a faturar não informada.");
  else if (Sender == BitBtn8) Fatura_Manual(numOf, material);
  else FaturaOF(numOf, material);
  ConsultaOf();
  if (TbOf->Locate("MATERIAL", Variant(material)) && TbOf->FieldByName("SALDO")->AsFloat() < 0) {
    InsereMovto(TbOf->FieldByName("NUM_OF")->AsString(), material, TbOf->FieldByName("SALDO")->AsFloat());
    ConsultaOf();
  }
}

void TfmFatMalharia::BitBtn8Click(TObject*) { SpeedButton2Click(BitBtn8); }

// The lots chosen by the user in the yarn balance dialog, one yarn of the composition at a time.
void TfmFatMalharia::Fatura_Manual(const String& NumOF, const String& Material) {
  if (edtPerc->Value() > 0) edtQtdeOF->SetValue(edtQtdeOF->Value() + edtQtdeOF->Value() * edtPerc->Value() / 100);
  const double q = edtQtdeOF->Value();
  edtMPeso_Bruto->SetValue(edtMPeso_Bruto->Value() + q);
  edtMPeso_Liquido->SetValue(edtMPeso_Liquido->Value() + q);
  const String cli = Trim(edtCodCliente->Text());
  double saldoTotal = NumeroTexto(Primeiro("SELECT SUM(COALESCE(I.ESTOQUE_FISICO, 0) - COALESCE(I.QTDE_DEVOL, 0)) FROM " +
                                               TK("NFTERCEIROS") + " T INNER JOIN " + TK("NFT_ITEN") +
                                               " I ON I.DOCTO = T.DOCTO AND I.CODCLI = T.CODCLI WHERE T.CODCLI = :C",
                                           {{"C", cli}}));
  for (const Consumo& c : consumos)
    if (c.codcli == cli) saldoTotal -= c.qtde;
  if (q > saldoTotal &&
      Application->MessageBox("Cliente não possui entradas suficientes de fios para esta quantidade.\r\nSaldo total "
                              "dos fios: " + FormatFloat("0.00", saldoTotal) + "\r\nContinuar?",
                              "Malharia", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const Linhas comp = Abre("SELECT C.CODIGO, C.MATERIAL, C.PERC FROM " + TK("COMP_MATERIAL") +
                               " C INNER JOIN (SELECT DISTINCT CODIGO, COR FROM " + TK("MAT_ITEN") +
                               " WHERE COALESCE(ATIVO, '') IN ('S', '')) MI ON MI.CODIGO = C.MATERIAL AND MI.COR = "
                               "C.COR WHERE C.MATERIAL = :M ORDER BY C.CODIGO",
                           {{"M", Material}});
  if (comp.empty()) {
    Mensagem("Composição da malha não cadastrada ou cor inativa.\r\nCódigo: " + Material);
    return;
  }
  double soma = 0, valorFio = 0;
  for (size_t k = 0; k < comp.size(); ++k) {
    double u = Decimais(Numero(comp[k][2]) / 100 * q, 2);
    soma += u;
    if (k + 1 == comp.size() && Decimais(q - soma, 2) != 0) u = u + (q - soma);
    const String fio = Texto(comp[k][0]);
    double resta = Decimais(u, 2);
    while (resta > 0) {
      std::unique_ptr<TfmFatMalhariaSaldo> d(new TfmFatMalhariaSaldo(this));
      d->edtSaldo->SetValue(resta);
      d->edtMaterial->SetText(Coluna("MATERIAL", "CODIGO", fio, "DESCRICAO"));
      d->edtQtde->SetValue(u);
      d->NumeroOF = NumOF;
      d->Cliente = cli;
      if (d->ShowModal() != mrOk || d->qryNotaEntrada->IsEmpty()) break;
      auto e = [&](const char* c) { return d->qryNotaEntrada->FieldByName(c); };
      const double tomado = Decimais(std::min(resta, e("SALDO")->AsFloat()), 2);
      consumos.push_back({e("DOCTO")->AsString(), e("CODIGO")->AsString(), e("LOTE")->AsString(), cli, tomado});
      InsereMovto(NumOF, Material, tomado);
      const std::vector<Variant> entrada = {Variant(e("DOCTO")->AsString()), Variant(e("CODIGO")->AsString()),
                                            e("DATA")->IsNull() ? Variant() : Variant::FromDate(e("DATA")->AsDateTime()),
                                            Variant(e("LOTE")->AsString()), Variant(e("MARCA")->AsString()),
                                            Variant(e("UNITARIO")->AsFloat())};
      InsertNotaItensFio(entrada, Material, tomado);
      if (sParamMAL30 != "S") InsertNotaItensMalha(NumOF, Material, tomado, 0);
      valorFio += e("UNITARIO")->AsFloat() * tomado;
      resta = Decimais(resta - tomado, 2);
    }
  }
  if (sParamMAL30 == "S" && valorFio > 0) InsertNotaItensMalha(NumOF, Material, q, valorFio);
}

void TfmFatMalharia::FaturaOF(const String& NumOF, const String& Material) {
  ++vSeqOrdem;
  if (edtPerc->Value() > 0) edtQtdeOF->SetValue(edtQtdeOF->Value() + edtQtdeOF->Value() * edtPerc->Value() / 100);
  const double q = edtQtdeOF->Value();
  edtMPeso_Bruto->SetValue(edtMPeso_Bruto->Value() + q);
  edtMPeso_Liquido->SetValue(edtMPeso_Liquido->Value() + q);
  const String cli = Trim(edtCodCliente->Text());
  const String fromEntradas = " FROM " + TK("NFTERCEIROS") + " T INNER JOIN " + TK("NFT_ITEN") +
                              " I ON I.DOCTO = T.DOCTO AND I.CODCLI = T.CODCLI ";
  double saldoTotal = NumeroTexto(Primeiro(
      "SELECT SUM(COALESCE(I.ESTOQUE_FISICO, 0) - COALESCE(I.QTDE_DEVOL, 0))" + fromEntradas + "WHERE T.CODCLI = :C",
      {{"C", cli}}));
  for (const Consumo& c : consumos)
    if (c.codcli == cli) saldoTotal -= c.qtde;
  if (q > saldoTotal &&
      Application->MessageBox("O cliente não possui estoque de fio suficiente para este faturamento.\r\nSaldo estoque "
                              "de fios: " + FormatFloat("0.00", saldoTotal) + "\r\nContinuar?",
                              "Malharia", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const Linhas comp = Abre("SELECT C.CODIGO, C.MATERIAL, C.PERC FROM " + TK("COMP_MATERIAL") +
                               " C INNER JOIN (SELECT DISTINCT CODIGO, COR FROM " + TK("MAT_ITEN") +
                               " WHERE COALESCE(ATIVO, '') IN ('S', '')) MI ON MI.CODIGO = C.MATERIAL AND MI.COR = "
                               "C.COR WHERE C.MATERIAL = :M ORDER BY C.CODIGO",
                           {{"M", Material}});
  if (comp.empty()) {
    Mensagem("Composição da malha não cadastrada ou cor inativa.\r\nCódigo: " + Material, MB_ICONERROR);
    return;
  }
  double soma = 0, valorFio = 0;
  for (size_t k = 0; k < comp.size(); ++k) {
    const String fio = Texto(comp[k][0]);
    const bool ultimo = k + 1 == comp.size();
    double w = MeioK(Numero(comp[k][2]) / 100 * q, 2);
    soma += w;
    const double falta = MeioK(q - soma, 2);
    if (ultimo && falta != 0) w = MeioK(w + falta, 2);
    // the customer's lots of this yarn with their balance less what the entry already took
    const bool comOrdem = Trim(NumOF) != "0";
    Parametros p = {{"C", cli}, {"F", fio}};
    String sql = "SELECT DISTINCT I.DOCTO, I.CODIGO, T.DATA, I.LOTE, I.MARCA, I.UNITARIO, "
                 "COALESCE(I.ESTOQUE_FISICO, 0) - COALESCE(I.QTDE_DEVOL, 0), " +
                 String(comOrdem ? "B.QTDE" : "0") + fromEntradas;
    if (comOrdem) {
      sql += "INNER JOIN " + TK("BAIXA_FIO") +
             " B ON B.NUMERO = :O AND B.DOCTO = I.DOCTO AND B.CODIGO = I.CODIGO AND B.LOTE = I.LOTE ";
      p.push_back({"O", NumOF});
    }
    sql += "WHERE T.CODCLI = :C AND I.CODIGO = :F AND COALESCE(I.ESTOQUE_FISICO, 0) - COALESCE(I.QTDE_DEVOL, 0) > 0";
    Linhas entradas;
    for (auto& l : Abre(sql, p)) {
      l[6] = Variant(Numero(l[6]) - Consumido(Texto(l[0]), Texto(l[1]), Texto(l[3]), cli));
      if (Numero(l[6]) > 1e-9) entradas.push_back(std::move(l));
    }
    std::stable_sort(entradas.begin(), entradas.end(), [](const auto& a, const auto& b) {
      if (Numero(a[6]) != Numero(b[6])) return Numero(a[6]) < Numero(b[6]);
      const double da = a[2].IsNull() ? 0 : double(a[2].AsDateTime()), db = b[2].IsNull() ? 0 : double(b[2].AsDateTime());
      if (da != db) return da < db;
      return std::string(Texto(a[0])) < std::string(Texto(b[0]));
    });
    if (entradas.empty()) {
      Mensagem("Cliente não possui Entradas Suficientes no Estoque", MB_ICONERROR);
      continue;
    }
    double t = 0;
    for (const auto& e : entradas) {
      double x = MeioK(Numero(e[7]), 2);
      if (x == 0) x = Numero(e[6]);
      double b = t + x >= w ? w - t : x;
      if (t + x < w && ultimo && falta != 0) b = MeioK(x + falta, 2);
      t += x;
      b = Decimais(b, 2);
      consumos.push_back({Texto(e[0]), Texto(e[1]), Texto(e[3]), cli, b});
      InsereMovto(NumOF, Material, b);
      InsertNotaItensFio(e, Material, b);
      valorFio += Numero(e[5]) * b;
      if (sParamMAL30 != "S") InsertNotaItensMalha(NumOF, Material, b, 0);
      if (w <= t) break;
    }
  }
  if (sParamMAL30 == "S") InsertNotaItensMalha(NumOF, Material, q, valorFio);
}

void TfmFatMalharia::InsertNotaItensFio(const std::vector<Variant>& Entrada, const String& Material, double Qtde) {
  const String fio = Texto(Entrada[1]);
  const Linhas m = Abre("SELECT DESCRICAO, UNIDADE, CODFIS, CODTRI, TRIB_IPI, TRIB_PIS, TRIB_COFINS, ORIGEM, "
                        "CODSPED, PRE_MEDIO FROM " + TK("MATERIAL") + " WHERE CODIGO = :C",
                        {{"C", fio}}, 1);
  auto s = [&](size_t i) { return m.empty() ? String() : Texto(m[0][i]); };
  const bool valorNoFio = sParamMAL30 != "S";
  TbItens->Append();
  It("Codigo")->SetAsString(fio);
  It("Unidade")->SetAsString(s(1));
  It("ClaFis")->SetAsString(s(2));
  It("ClaTrib")->SetAsString(s(3));
  It("Trib_IPI")->SetAsString(s(4));
  It("Trib_Pis")->SetAsString(s(5));
  It("Trib_Cofins")->SetAsString(s(6));
  It("Origem")->SetAsString(s(7));
  It("Sped")->SetAsString(s(8));
  It("Custo")->SetAsFloat(m.empty() ? 0 : Numero(m[0][9]));
  It("Qtde")->SetAsFloat(Qtde);
  It("Cor")->SetAsString("0");
  It("Tam")->SetAsString("0");
  It("Nota_Cliente")->SetAsString(Texto(Entrada[0]));
  It("Pedido")->SetAsString("MAL100");
  It("Natureza")->SetAsString(Trim(edtMNatureza->Text()));
  It("Lote")->SetAsString(Texto(Entrada[3]));
  It("Tipo_IT")->SetAsString("M");
  if (valorNoFio) {
    const double preco = MeioK(Numero(Entrada[5]), 6);
    It("Preco")->SetAsFloat(preco);
    It("Valor")->SetAsFloat(Decimais(Qtde * preco, 2));
    It("Empenho")->SetAsString("N");
    It("Ord_Obs")->SetAsInteger(0);
    It("Ordem")->SetAsInteger(vSeqOrdem);
    It("Descricao")->SetAsString(Copy(Trim(s(0)) + " (" + Material + ")", 1, 100));
  } else {
    It("Preco")->SetAsFloat(0);
    It("Valor")->SetAsFloat(0);
    It("Empenho")->SetAsString("O");
    It("Ord_Obs")->SetAsInteger(vSeqOrdem);
    It("Ordem")->SetAsInteger(vSeqOrdem + 1);
    It("Descricao")->SetAsString(Copy(Trim(s(0)) + " - " + FormatFloat("0.00", Qtde), 1, 100));
  }
  TbItens->Post();
  TbItens->Append();
  It("Codigo")->SetAsString(fio);
  It("Cor")->SetAsString("0");
  It("Tam")->SetAsString("0");
  It("Empenho")->SetAsString("O");
  const String data = Entrada[2].IsNull() ? String() : DataTexto(Entrada[2].AsDateTime());
  It("Descricao")->SetAsString(Copy("Ref. Sua N.F.: " + Texto(Entrada[0]) + " de: " + data + ". Lote: " +
                                        Texto(Entrada[3]) + ". Marca: " + Texto(Entrada[4]),
                                    1, 100));
  It("Lote")->SetAsString("000000");
  It("Ord_Obs")->SetAsInteger(vSeqOrdem);
  It("Ordem")->SetAsInteger(vSeqOrdem);
  It("Natureza")->SetAsString(Trim(edtMNatureza->Text()));
  TbItens->Post();
  if (valorNoFio) ++vSeqOrdem;
}

void TfmFatMalharia::InsertNotaItensMalha(const String& NumOF, const String& Material, double Qtde, double Total) {
  Parametros p = {{"C", Material}};
  String sql = "SELECT M.DESCRICAO, M.UNIDADE, M.CODFIS, M.CODTRI, M.ORIGEM, M.CODSPED, M.PRE_MEDIO, M.TRIB_IPI, "
               "M.TRIB_PIS, M.TRIB_COFINS, O.LOTE FROM " + TK("MATERIAL") + " M LEFT JOIN " + TK("OF_MALHA") +
               " O ON O.MATERIAL = M.CODIGO WHERE M.CODIGO = :C";
  if (!Trim(NumOF).empty() && Trim(NumOF) != "0") {
    sql += " AND O.NUM_OF = :O";
    p.push_back({"O", NumOF});
  }
  const Linhas m = Abre(sql, p);
  auto s = [&](size_t i) { return m.empty() ? String() : Texto(m[0][i]); };
  TbItens->Append();
  It("Codigo")->SetAsString(Material);
  It("Descricao")->SetAsString(m.size() == 1 && !Trim(s(10)).empty() ? Copy(s(0), 1, 100) + " - Lote Cli.: " + s(10)
                                                                       : s(0));
  It("Unidade")->SetAsString(s(1));
  It("ClaFis")->SetAsString(s(2));
  It("ClaTrib")->SetAsString(s(3));
  It("Origem")->SetAsString(s(4));
  It("Sped")->SetAsString(s(5));
  It("Custo")->SetAsFloat(m.empty() ? 0 : Numero(m[0][6]));
  It("Trib_IPI")->SetAsString(s(7));
  It("Trib_Pis")->SetAsString(s(8));
  It("Trib_Cofins")->SetAsString(s(9));
  It("Cor")->SetAsString("0");
  It("Tam")->SetAsString("0");
  It("Qtde")->SetAsFloat(Qtde);
  It("Pedido")->SetAsString("MAL150");
  It("Tipo")->SetAsString("N");
  It("Nota_Cliente")->SetAsString("COBNAO");
  It("Natureza")->SetAsString(Trim(edtMNatureza->Text()));
  It("Lote")->SetAsString(NumOF);
  It("Tipo_IT")->SetAsString("M");
  It("Ordem")->SetAsInteger(vSeqOrdem);
  if (sParamMAL30 != "N") {
    // the fabric carries the value of the yarn consumed (nothing when no quantity was returned)
    const double preco = edtQtdeOF->Value() != 0 ? MeioK(Total / edtQtdeOF->Value(), 6) : 0;
    It("Ord_Obs")->SetAsInteger(0);
    It("Empenho")->SetAsString("N");
    It("Preco")->SetAsFloat(preco);
    It("Valor")->SetAsFloat(Decimais(Qtde * preco, 2));
  } else {
    It("Ord_Obs")->SetAsInteger(vSeqOrdem - 1);
    It("Empenho")->SetAsString("O");
    It("Preco")->SetAsFloat(0);
    It("Valor")->SetAsFloat(0);
  }
  TbItens->Post();
  if (sParamMAL30 != "N") ++vSeqOrdem;
}

// ---------------------------------------------------------------- header

void TfmFatMalharia::Estado(bool entrada) {
  pnlGDados->SetEnabled(entrada);
  btnMConfirma->SetEnabled(entrada);
  btnMCancelar->SetEnabled(entrada);
  btnMIncluir->SetEnabled(!entrada);
  btnMFechar->SetEnabled(!entrada);
}

void TfmFatMalharia::btnMIncluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  consumos.clear();
  movimentos.clear();
  marcas.clear();
  Estado(true);
  if (edtMCodCliente->CanFocus()) SetActiveControl(edtMCodCliente);
  edtMEmissao->SetDate(std::floor(Date()));
  edtMSaida->SetDate(std::floor(Date()));
  edtMEspecie->SetText(EmpresaK("EMP_ESPECIE"));
  edtMTxPermanencia->SetValue(Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName("EMP_TAXA")->AsFloat() : 0);
  vSeqOrdem = 1;
  vSeqCodigo = 1;
}

void TfmFatMalharia::LimpaTela() {
  for (TClientDataSet* d : {TbEmpenho, TbItens, TbOf, TbBenef, TbCob, TbFio}) {
    if (d->State() == dsEdit || d->State() == dsInsert) d->Cancel();
    d->EmptyDataSet();
  }
  consumos.clear();
  movimentos.clear();
  marcas.clear();
  MmInfAd->Lines().Clear();
  for (TEdit* e : {edtCodCliente, edtCodClienteBenef, edtCodClienteCob, edtCodClienteDevol, edtRegiao}) e->SetText("");
  CbEmpenhoBenef->SetItemIndex(1);
  CbEmpenhoCob->SetItemIndex(1);
  MostraAbas();
  edtMCodCliente->SetEnabled(true);
  for (TEdit* e : {edtMCodCliente, edtMNomeCliente, EdtUF, edtMCodRepresenante, edtMNomeRepre, edtMCodTransportadora,
                   edtMNomeTransportadora, edtMCodRedespacho, edtMNomeRedespacho, edtMEspecie, edtMBanco,
                   edtMSitDuplicata})
    e->SetText("");
  edtMNatureza->SetText("0");
  edtMSomaDias->SetText("0");
  CbMEmpenho->SetItemIndex(1);
  edtMEmissao->SetDate(0);
  edtMSaida->SetDate(0);
  edtMVolumes->SetText("0");
  for (TVXCurrEdit* e : {edtMComissao01, edtMComissao02, edtMPeso_Bruto, edtMPeso_Liquido, edtMTxPermanencia,
                         edtMSeguro, edtMFrete, EdtValDesc, edtMTotalNota, edtMBaseCalculo, edtMTotalIPI,
                         edtMTotalPecas, EdtValPis, edtMValICMS, edtMTotalBruto, EdtValCofins, EdtValEstoque,
                         EdtPercPIS, EdtPercCOFINS, EdtBaseSimples})
    e->SetValue(0);
  CbFreteRedesp->SetItemIndex(1);
  edtMVencimento0->SetText("0");
  for (int i = 1; i < 12; ++i) vencimentos_[i]->SetText("");
  stgGDuplicatas->SetRowCount(2);
  stgGDuplicatas->SetCells(0, 1, "");
  stgGDuplicatas->SetCells(1, 1, "");
}

void TfmFatMalharia::btnMCancelarClick(TObject*) {
  if (Application->MessageBox("Deseja Cancelar todas alterações feitas?", "Cancelamento", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  LimpaTela();
  Estado(false);
}

void TfmFatMalharia::Atualiza_Condicao() {
  const String cond = Coluna("ENTIDADE", "CODCLI", Trim(edtMCodCliente->Text()), "CONDICAO");
  for (int g = 0; g < 9; ++g) vencimentos_[g]->SetText(Trim(Copy(cond, 1 + g * 3, 3)));
}

void TfmFatMalharia::edtMCodClienteChange(TObject*) {
  const String cli = Trim(edtMCodCliente->Text());
  edtMNomeCliente->SetText(Coluna("ENTIDADE", "CODCLI", cli, "NOME"));
  EdtUF->SetText(Primeiro("SELECT CI.COD_EST FROM " + TK("ENTIDADE") + " C LEFT JOIN " + TK("CADCEP") +
                              " CE ON CE.CEP = C.CEP LEFT JOIN " + TK("CIDADE") +
                              " CI ON CI.COD_CID = CE.COD_CID WHERE C.CODCLI = :C",
                          {{"C", cli}}));
}

void TfmFatMalharia::edtMCodClienteExit(TObject*) {
  const String cli = Trim(edtMCodCliente->Text());
  const Linhas r = Abre("SELECT C.NOME, C.CODREP, C.NATUREZA, C.TRANSPORTE, C.BANCO, R.COMISSAO, R.COMISSAO2, "
                        "CI.COD_EST, C.ATIVO, C.CIF, C.REDESP_CIF FROM " + TK("ENTIDADE") + " C LEFT JOIN " +
                            TK("CADCEP") + " CE ON CE.CEP = C.CEP LEFT JOIN " + TK("CIDADE") +
                            " CI ON CI.COD_CID = CE.COD_CID LEFT JOIN " + TK("REPRESEN") +
                            " R ON R.CODREP = C.CODREP WHERE C.CODCLI = :C",
                        {{"C", cli}}, 1);
  if (!r.empty() && UpperCase(Trim(Texto(r[0][8]))) != "S") {
    Mensagem("Cliente está inativo. Impossível faturar.");
    LimpaTela();
    Estado(false);
    return;
  }
  if (!r.empty()) {
    auto s = [&](size_t i) { return Trim(Texto(r[0][i])); };
    Atualiza_Condicao();
    edtCodCliente->SetText(cli);
    edtCodClienteExit(this);
    edtCodClienteBenef->SetText(cli);
    edtCodClienteBenefExit(this);
    edtCodClienteCob->SetText(cli);
    edtCodClienteCobExit(this);
    edtCodClienteDevol->SetText(cli);
    edtCodClienteDevolExit(this);
    edtMNomeCliente->SetText(s(0));
    EdtUF->SetText(s(7));
    edtMNatureza->SetText(s(2));
    edtMCodTransportadora->SetText(s(3));
    edtMNomeTransportadora->SetText(Coluna("TABTRAN", "CODIGO", s(3), "NOME"));
    edtMCodRepresenante->SetText(s(1));
    edtMComissao01->SetValue(Numero(r[0][5]));
    edtMComissao02->SetValue(Numero(r[0][6]));
    edtMBanco->SetText(s(4));
    edtMCodCliente->SetEnabled(false);
    edtMSitDuplicata->SetText(EmpresaK("EMP_SITUACAO"));
    if (s(9) == "1") CbFrete->SetItemIndex(0);
    if (s(9) == "2") CbFrete->SetItemIndex(1);
    if (s(10) == "1") CbFreteRedesp->SetItemIndex(0);
    if (s(10) == "2") CbFreteRedesp->SetItemIndex(1);
  } else if (!cli.empty()) {
    Mensagem("Cliente não encontrado.");
    if (auto* p = dynamic_cast<TPesquisa*>(FindComponent("Pqcliente"))) p->AbrePesquisa();
    if (edtMCodCliente->CanFocus()) SetActiveControl(edtMCodCliente);
  }
  Funcoes::ObsCliente(cli);
}

void TfmFatMalharia::edtMCodRepresenanteChange(TObject*) {
  edtMNomeRepre->SetText(Coluna("REPRESEN", "CODREP", Trim(edtMCodRepresenante->Text()), "NOME"));
}

void TfmFatMalharia::edtMCodRepresenanteExit(TObject*) {
  const String c = Trim(edtMCodRepresenante->Text());
  if (c.empty()) {
    if (auto* p = dynamic_cast<TPesquisa*>(FindComponent("PqRepresentante"))) p->AbrePesquisa();
    return;
  }
  const Linhas r = Abre("SELECT COMISSAO, COMISSAO2, NOME FROM " + TK("REPRESEN") + " WHERE CODREP = :C", {{"C", c}}, 1);
  if (r.empty()) return;
  edtMComissao01->SetValue(Numero(r[0][0]));
  edtMComissao02->SetValue(Numero(r[0][1]));
  edtMNomeRepre->SetText(Texto(r[0][2]));
}

void TfmFatMalharia::edtMCodTransportadoraExit(TObject*) {
  const String c = Trim(edtMCodTransportadora->Text());
  if (!c.empty() && Funcoes::ExisteChave("TABTRAN", "CODIGO", c)) {
    edtMNomeTransportadora->SetText(Coluna("TABTRAN", "CODIGO", c, "NOME"));
    return;
  }
  Mensagem("Transportadora não encontrada.");
  if (auto* p = dynamic_cast<TPesquisa*>(FindComponent("PqTransporte"))) p->AbrePesquisa();
}

void TfmFatMalharia::edtMCodRedespachoExit(TObject*) {
  const String c = Trim(edtMCodRedespacho->Text());
  if (c.empty()) return;
  if (Funcoes::ExisteChave("TABTRAN", "CODIGO", c)) {
    edtMNomeRedespacho->SetText(Coluna("TABTRAN", "CODIGO", c, "NOME"));
    return;
  }
  Mensagem("Transportadora não encontrada.");
  if (edtMCodRedespacho->CanFocus()) SetActiveControl(edtMCodRedespacho);
}

void TfmFatMalharia::edtMBancoExit(TObject*) {
  if (Funcoes::ExisteChave("CADBAN", "BANCO", Trim(edtMBanco->Text()))) return;
  edtMBanco->SetText("000");
  Mensagem("Banco não encontrado.");
  if (edtMBanco->CanFocus()) SetActiveControl(edtMBanco);
}

void TfmFatMalharia::edtMNaturezaChange(TObject*) {
  const Linhas r = Abre("SELECT DESCRICAO, ALIQUOTA FROM " + TK("NATUREZA") + " WHERE NATUREZA = :N",
                        {{"N", Trim(edtMNatureza->Text())}}, 1);
  EdtDescNat->SetText(r.empty() ? String() : Texto(r[0][0]));
  EdtAliquota->SetValue(r.empty() ? 0 : Numero(r[0][1]));
}

void TfmFatMalharia::edtMNaturezaExit(TObject*) {
  const String nat = Trim(edtMNatureza->Text());
  const Linhas r = Abre("SELECT MENSAGEM, ICMS, PIS_COFINS, ALIQ_PIS, ALIQ_COFINS FROM " + TK("NATUREZA") +
                            " WHERE NATUREZA = :N",
                        {{"N", nat}}, 1);
  if (r.empty()) {
    if (auto* p = dynamic_cast<TPesquisa*>(FindComponent("PqNatureza"))) p->AbrePesquisa();
    return;
  }
  MmInfAd->Lines().SetText(Texto(r[0][0]));
  const String cli = Trim(edtMCodCliente->Text());
  if (EdtAliquota->Value() == 0 && Trim(Texto(r[0][1])) == "1" && Trim(EmpresaK("EMP_REGIME_TRIB")) != "1")
    EdtAliquota->SetValue(NumeroTexto(Primeiro(
        "SELECT U.ALIQUOTA FROM " + TK("ENTIDADE") + " C INNER JOIN " + TK("CADCEP") +
            " CE ON CE.CEP = C.CEP INNER JOIN " + TK("CIDADE") + " CI ON CI.COD_CID = CE.COD_CID INNER JOIN " +
            TK("TABUF") + " U ON U.SIGLA_EST = CI.COD_EST WHERE C.CODCLI = :C",
        {{"C", cli}})));
  if (Trim(Texto(r[0][2])) == "S") {
    EdtPercPIS->SetValue(Numero(r[0][3]));
    EdtPercCOFINS->SetValue(Numero(r[0][4]));
  }
  if (Trim(Coluna("ENTIDADE", "CODCLI", cli, "INSCRICAO")).empty() && EdtAliquota->Value() != 17) {
    Mensagem("Cliente sem Inscrição Estadual. Alíquota de 17%.");
    EdtAliquota->SetValue(17);
  }
}

// The active tab decides whose standard message lines are taken; the tabs that may not share the
// invoice are hidden.
void TfmFatMalharia::CbMEmpenhoExit(TObject*) {
  TTabSheet* aba = PageControl1->ActivePage();
  TComboBox* combo;
  TBitBtn* botao;
  String cliente;
  if (aba == TabTecelagem) {
    combo = CbMEmpenho, botao = btnEmpenho, cliente = Trim(edtCodCliente->Text());
    EscondeAbas({TabBenef, TabCobranca});
  } else if (aba == TabBenef) {
    combo = CbEmpenhoBenef, botao = btnEmpenhoBenef, cliente = Trim(edtCodClienteBenef->Text());
    EscondeAbas({TabTecelagem, TabCobranca, TabDevol});
  } else if (aba == TabCobranca) {
    combo = CbEmpenhoCob, botao = btnEmpenhoCob, cliente = Trim(edtCodClienteCob->Text());
    EscondeAbas({TabTecelagem, TabBenef, TabDevol});
  } else if (aba == TabDevol) {
    combo = CbEmpenhoDevol, botao = btnEmpenhoDevol, cliente = Trim(edtMCodCliente->Text());
    EscondeAbas({TabBenef, TabTecelagem, TabCobranca});
  } else {
    return;
  }
  botao->SetEnabled(false);
  if (Trim(combo->Text()) != "S") return;
  botao->SetEnabled(true);
  FuncaoFat::Transfere_Empenho(nullptr, *TbEmpenho, cliente);
}

void TfmFatMalharia::btnEmpenhoClick(TObject*) {
  Funcoes::Carrega_Form("modBilling", "TfmFatEmpenho", "", false, true);
  auto* f = dynamic_cast<TfmFatEmpenho*>(Application->FindComponent("fmFatEmpenho"));
  if (!f) return;
  f->SetTab(TbEmpenho);
  f->Inicializa();
}

void TfmFatMalharia::PqFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const String n = pq->Name();
  struct Destino {
    const char* pesquisa;
    const char* coluna;
    TEdit* TfmFatMalharia::*edit;
  };
  static const Destino kEdits[] = {
      {"PqCliTecelagem", "CODCLI", &TfmFatMalharia::edtCodCliente},
      {"Pqcliente", "CODCLI", &TfmFatMalharia::edtMCodCliente},
      {"PqRepresentante", "CODREP", &TfmFatMalharia::edtMCodRepresenante},
      {"PqNatureza", "NATUREZA", &TfmFatMalharia::edtMNatureza},
      {"PqTransporte", "CODIGO", &TfmFatMalharia::edtMCodTransportadora},
      {"PqRedespacho", "CODIGO", &TfmFatMalharia::edtMCodRedespacho},
      {"PqSituacao", "CODIGO", &TfmFatMalharia::edtMSitDuplicata},
  };
  for (const Destino& d : kEdits)
    if (n == d.pesquisa) (this->*d.edit)->SetText(Texto(pq->RetornoPesquisa(d.coluna)));
}

void TfmFatMalharia::BitBtn7Click(TObject*) {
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

// ---------------------------------------------------------------- totals

void TfmFatMalharia::GeraTotalMalharia2() {
  if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  double ipi = 0, produtos = 0, qtde = 0, estoque = 0;
  for (TbItens->First(); !TbItens->Eof();) {
    if (Trim(It("Codigo")->AsString()).empty()) {
      TbItens->Delete();
      continue;
    }
    ipi += MeioK(It("Valor")->AsFloat() * It("IPI")->AsFloat() / 100, 2);
    produtos += Decimais(It("Valor")->AsFloat(), 2);
    if (!Trim(It("Unidade")->AsString()).empty()) qtde += It("Qtde")->AsFloat();
    estoque += MeioK(It("Qtde")->AsFloat() * It("Custo")->AsFloat(), 2);
    TbItens->Next();
  }
  produtos = Decimais(produtos, 4);
  EdtValDesc->SetValue(0);
  double liquido = 0;
  const double a = FuncaoFat::DescontoAcrescimo(*TbEmpenho, produtos, liquido);
  const double acrescimo = a >= 0 ? a : 0, desconto = a < 0 ? -a : 0;
  EdtValDesc->SetValue(desconto);
  const double seguro = edtMSeguro->Value(), frete = edtMFrete->Value();
  double pa = 0, pd = 0;
  if (produtos > 0) {
    pa = (seguro + frete + acrescimo) / (produtos / 100);
    pd = desconto / (produtos / 100);
  }
  double somaA = 0, somaD = 0, simples = 0, baseLinhas = 0, icmsLinhas = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    TbItens->Edit();
    It("Acrescimo")->SetAsFloat(Decimais(It("Valor")->AsFloat() / 100 * pa, 2));
    It("Desconto")->SetAsFloat(Decimais(It("Valor")->AsFloat() / 100 * pd, 2));
    TbItens->Post();
    const double liquidoLinha = It("Valor")->AsFloat() + It("Acrescimo")->AsFloat() - It("Desconto")->AsFloat();
    if (Trim(Coluna("NATUREZA", "NATUREZA", It("Natureza")->AsString(), "ICMS")) == "1") simples += liquidoLinha;
    somaA += It("Acrescimo")->AsFloat();
    somaD += It("Desconto")->AsFloat();
    if (It("Perc_ICMS")->AsFloat() > 0) {
      const double b = MeioK(liquidoLinha, 2);
      baseLinhas += b;
      icmsLinhas += MeioK(It("Perc_ICMS")->AsFloat() * b / 100, 2);
    }
  }
  // rounding differences go to the last priced line that is not the first
  const double alvoA = seguro + frete + acrescimo;
  if (Decimais(somaD, 2) != Decimais(desconto, 2) || Decimais(somaA, 2) != Decimais(alvoA, 2)) {
    TbItens->Last();
    while (!TbItens->Bof() && (It("Empenho")->AsString() != "N" || TbItens->RecNo() == 1)) TbItens->Prior();
    if (It("Empenho")->AsString() == "N" && TbItens->RecNo() != 1) {
      TbItens->Edit();
      if (Decimais(somaD, 2) != Decimais(desconto, 2))
        It("Desconto")->SetAsFloat(Decimais(It("Desconto")->AsFloat() - (somaD - desconto), 2));
      if (Decimais(somaA, 2) != Decimais(alvoA, 2))
        It("Acrescimo")->SetAsFloat(Decimais(It("Acrescimo")->AsFloat() - (somaA - alvoA), 2));
      TbItens->Post();
    }
  }
  const double p = produtos + acrescimo - desconto;
  edtMBaseCalculo->SetValue(seguro + p + frete);
  if (EdtAliquota->Value() != 0) {
    edtMValICMS->SetValue(MeioK(edtMBaseCalculo->Value() / 100 * EdtAliquota->Value(), 2));
  } else if (baseLinhas > 0) {
    edtMBaseCalculo->SetValue(baseLinhas);
    edtMValICMS->SetValue(icmsLinhas);
  } else {
    edtMBaseCalculo->SetValue(0);
    edtMValICMS->SetValue(0);
  }
  double basePico = edtMBaseCalculo->Value();
  const String comp = Coluna("NATUREZA", "NATUREZA", Trim(edtMNatureza->Text()), "COMP_BASE_PICO");
  if (EdtAliquota->Value() > 0 && comp.size() >= 3 && comp[2] == 'S') basePico -= edtMValICMS->Value();
  EdtValPis->SetValue(EdtPercPIS->Value() > 0 ? MeioK(EdtPercPIS->Value() * basePico / 100, 2) : 0);
  EdtValCofins->SetValue(EdtPercCOFINS->Value() > 0 ? MeioK(EdtPercCOFINS->Value() * basePico / 100, 2) : 0);
  edtMTotalBruto->SetValue(produtos);
  edtMTotalNota->SetValue(seguro + p + frete + ipi);
  edtMTotalIPI->SetValue(ipi);
  edtMTotalPecas->SetValue(qtde);
  EdtValEstoque->SetValue(estoque);
  EdtBaseSimples->SetValue(simples);
  TbItens->First();
}

// ---------------------------------------------------------------- confirmation

void TfmFatMalharia::btnMConfirmaClick(TObject*) {
  if (Confirma()) {
    LimpaTela();
    Estado(false);
  }
}

bool TfmFatMalharia::Confirma() {
  if (edtMPeso_Bruto->Value() == 0 || edtMPeso_Liquido->Value() == 0) {
    if (Mensagem("Peso bruto ou Peso líquido inválido. Deseja continuar?",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      TWinControl* c = edtMPeso_Bruto->Value() == 0 ? static_cast<TWinControl*>(edtMPeso_Bruto) : edtMPeso_Liquido;
      if (c->CanFocus()) SetActiveControl(c);
      return false;
    }
  }
  GeraTotalMalharia2();
  const String cli = Trim(edtMCodCliente->Text()), nat = Trim(edtMNatureza->Text());
  TFatCliente estat(Banco());
  estat.Codcli = cli;
  estat.ValorFaturamento = edtMTotalNota->Value();
  if (!estat.LimiteCredito("F") && Trim(Coluna("NATUREZA", "NATUREZA", nat, "TIPO")) != "R") {
    Mensagem("Cliente Excedeu o Limite de Crédito.");
    return false;
  }
  if (Application->MessageBox("Faturar a Nota?", "Faturamento", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  if (edtMTotalNota->Value() <= 0 &&
      Application->MessageBox("Nota com Valor zerado. Continuar?", "Faturamento", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // the billed customer is the last visible source tab's; the message lines go to the first one's
  String cobrado, clienteMsg;
  bool retornoVisivel = TabTecelagem->TabVisible();
  for (const auto& [aba, edit] : std::initializer_list<std::pair<TTabSheet*, TEdit*>>{
           {TabTecelagem, edtCodCliente}, {TabBenef, edtCodClienteBenef}, {TabCobranca, edtCodClienteCob},
           {TabDevol, edtCodClienteDevol}})
    if (aba->TabVisible()) {
      cobrado = Trim(edit->Text());
      if (clienteMsg.empty()) clienteMsg = aba == TabDevol ? cli : Trim(edit->Text());
    }
  const bool dupli = UpperCase(Trim(Coluna("NATUREZA", "NATUREZA", nat, "DUPLI"))) == "S" && !retornoVisivel;
  String nota, etapa;
  std::vector<ParcelaRevista> revistas;
  const bool revisa = dupli && sParamFAT40 == "S";
  try {
    // The number is claimed on its own connection; with FAT 40 "S" the instalments are reviewed in
    // their dialog before the operation begins, so no transaction waits for the user.
    nota = FuncaoFat::ProximaNotaFiscal(Trim(EmpresaK("EMP_SERIENF")), false, DBFaturamento);
    if (nota.empty()) Abort();
    if (revisa && !RevisaDuplicatas(nota, revistas)) Abort();
    TVXOperacao op(Banco());
    estat.MaiorFaturamento();
    estat.MaiorAcumulo();
    estat.UltimoFaturamento();
    // the yarn and output the entry took, each lot checked against its balance now
    for (const Consumo& c : consumos)
      if (Executa("UPDATE " + TK("NFT_ITEN") + " SET QTDE_DEVOL = COALESCE(QTDE_DEVOL, 0) + :Q" +
                      String(c.baixa ? ", QTDE_BAIXA = COALESCE(QTDE_BAIXA, 0) + :QB" : "") +
                      " WHERE DOCTO = :D AND CODIGO = :C AND LOTE = :L AND CODCLI = :CLI AND "
                      "COALESCE(ESTOQUE_FISICO, 0) - COALESCE(QTDE_DEVOL, 0) >= :Q2",
                  c.baixa ? Parametros{{"Q", c.qtde}, {"QB", c.qtde}, {"D", c.docto}, {"C", c.codigo}, {"L", c.lote},
                                       {"CLI", c.codcli}, {"Q2", c.qtde - 0.000001}}
                          : Parametros{{"Q", c.qtde}, {"D", c.docto}, {"C", c.codigo}, {"L", c.lote},
                                       {"CLI", c.codcli}, {"Q2", c.qtde - 0.000001}}) == 0)
        throw Exception("Saldo insuficiente do fio " + c.codigo + ", lote " + c.lote + ", nota " + c.docto +
                        ". Refaça o faturamento.");
    // fabric lines of earlier invoices charged now; one charged meanwhile elsewhere is refused
    for (const Marca& m : marcas)
      if (Executa("UPDATE " + TK("NOTAITEN") + " SET TIPO = 'S' WHERE FATURA = :F AND CODIGO = :C AND ORDEM = :O AND "
                  "TIPO = 'N'",
                  {{"F", m.fatura}, {"C", m.codigo}, {"O", Variant(int64_t(m.ordem))}}) == 0)
        throw Exception("Item " + m.codigo + " da nota " + m.fatura + " já cobrado. Refaça o faturamento.");
    for (const Movimento& m : movimentos)
      Executa("UPDATE " + TK("PA_MALHA") + " SET FATURADO = COALESCE(FATURADO, 0) + :Q WHERE CODIGO = :C AND "
              "NUM_OF = :O",
              {{"Q", m.qtde}, {"C", m.codigo}, {"O", m.numOf}});
    {
      TContabil contabil;
      contabil.SetDatabase(&Banco());
      if (Contabil::TbDadosContabeis) {
        const TDateTime d = std::floor(edtMEmissao->Date());
        for (const auto& [tipo, valor] : {std::pair<const char*, double>{"VF", edtMTotalNota->Value()},
                                          {"ES", EdtValEstoque->Value()}, {"IC", edtMValICMS->Value()},
                                          {"IP", edtMTotalIPI->Value()}, {"PI", EdtValPis->Value()},
                                          {"CO", EdtValCofins->Value()}})
          contabil.SetContabilidadeFiscal(nota, "S", nat, cli, "", tipo, valor, d);
        if (!Contabil::TbDadosContabeis->IsEmpty())
          contabil.GravaContabilidadeFiscal(Funcoes::ProximoNaConexao(*DBFaturamento, "CONTACOR", "LANCAMENTO", 6),
                                            true);
      }
    }
    etapa = "Problema na ALIQUOTA da Natureza!";
    const String transp = Trim(edtMCodTransportadora->Text());
    InsereLinha("NOTA", {{"FATURA", nota},
                     {"DT_EMISSAO", Variant::FromDate(std::floor(edtMEmissao->Date()))},
                     {"DT_SAIDA", Variant::FromDate(std::floor(edtMSaida->Date()))},
                     {"TIPFAT", String("M")},
                     {"VALOR", edtMTotalNota->Value()},
                     {"BASE_CALC", edtMBaseCalculo->Value()},
                     {"ALIQUOTA", EdtAliquota->Value()},
                     {"NATUREZA", nat},
                     {"CODCLI", cli},
                     {"VOLUMES", Variant(int64_t(InteiroTexto(edtMVolumes->Text())))},
                     {"SERIE", Trim(EmpresaK("EMP_SERIENF"))},
                     {"TRANSPORT", transp},
                     {"REDESP", Trim(edtMCodRedespacho->Text())},
                     {"CIF", IntToStr(CbFrete->ItemIndex() + 1)},
                     {"REDESP_CIF", IntToStr(CbFreteRedesp->ItemIndex() + 1)},
                     {"PECAS", edtMTotalPecas->Value()},
                     {"VAL_ICMS", edtMValICMS->Value()},
                     {"VAL_IPI", edtMTotalIPI->Value()},
                     {"VAL_PIS", EdtValPis->Value()},
                     {"VAL_COFINS", EdtValCofins->Value()},
                     {"PESOL", edtMPeso_Liquido->Value()},
                     {"PESOB", edtMPeso_Bruto->Value()},
                     {"MENSAGEM", MmInfAd->Lines().Text()},
                     {"COBCLI", cobrado},
                     {"IMPRESSO", String("N")},
                     {"VAL_FRETE", edtMFrete->Value()},
                     {"VAL_SEGURO", edtMSeguro->Value()},
                     {"DESCONTO", EdtValDesc->Value()},
                     {"VAL_PRODUTOS", edtMTotalBruto->Value()},
                     {"PLACA", Coluna("TABTRAN", "CODIGO", transp, "PLACA")},
                     {"ESPECIE", edtMEspecie->Text()}});
    GravaNotaItens(nota);
    etapa = "Problema na Natureza, campo: DUPLI.";
    // an invoice of knitted fabric returned writes no instalments
    if (dupli) GeraDuplicatas(nota, revisa ? &revistas : nullptr);
    FuncaoFat::AddMenssagemSIMPLES(EdtBaseSimples->Value(), 0, cli, nat, std::floor(edtMEmissao->Date()), *TbEmpenho);
    FuncaoFat::GravaEmpenhoNota(*TbEmpenho, edtMTotalBruto->Value(), nota, "", &Banco());
    FuncaoFat::Grava_Empenho(nullptr, *TbEmpenho, clienteMsg);
    Banco().CommitRetaining();
  } catch (const std::exception& e) {
    if (!nota.empty()) try {
        FuncaoFat::DeletaNumeroNotaFiscal(nota, DBFaturamento);
      } catch (const std::exception&) {
      }
    if (!dynamic_cast<const EAbort*>(&e))
      Mensagem(String("Problemas na Gravação da Nota Fiscal.\n\n") + e.what() + "\n" + etapa);
    // the entry stays as typed, with what it took from the yarn lots, to be corrected and confirmed again
    return false;
  }
  vNota = nota;
  return true;
}

void TfmFatMalharia::GravaNotaItens(const String& Fatura) {
  const double aliq = EdtAliquota->Value(), pis = EdtPercPIS->Value(), cofins = EdtPercCOFINS->Value();
  const String comp = Coluna("NATUREZA", "NATUREZA", Trim(edtMNatureza->Text()), "COMP_BASE_PICO");
  const bool tiraIcms = comp.size() >= 3 && comp[2] == 'S';
  auto trib = [&](const char* campo) {
    const String v = Trim(It(campo)->AsString());
    return v.empty() ? String("99") : v;
  };
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const double liquido = It("Valor")->AsFloat() + It("Acrescimo")->AsFloat() - It("Desconto")->AsFloat();
    const double percLinha = It("Perc_ICMS")->AsFloat();
    const double baseIcms = aliq > 0 || percLinha > 0 ? liquido : 0;
    const double percIcms = percLinha > 0 ? percLinha : aliq;
    auto basePico = [&](double perc) {
      if (perc <= 0) return 0.0;
      return tiraIcms ? liquido - MeioK(aliq * baseIcms / 100, 2) : liquido;
    };
    InsereLinha("NOTAITEN", {{"FATURA", Fatura},
                         {"PEDIDO", It("Pedido")->AsString()},
                         {"CODIGO", It("Codigo")->AsString()},
                         {"COR", It("Cor")->AsString()},
                         {"TAMANHO", It("Tam")->AsString()},
                         {"QTDE", It("Qtde")->AsFloat()},
                         {"VALOR", It("Valor")->AsFloat()},
                         {"DEPOSITO", String("0000")},
                         {"LOTE", It("Lote")->AsString()},
                         {"DESCRICAO", Trim(It("Descricao")->AsString())},
                         {"DATA_MVTO", Variant::FromDate(std::floor(Date()))},
                         {"CODSPED", It("Sped")->AsString()},
                         {"PRECO", It("Preco")->AsFloat()},
                         {"EMPENHO", It("Empenho")->AsString()},
                         {"UNIDADE", Copy(It("Unidade")->AsString(), 1, 2)},
                         {"NOTA_CLIENTE", It("Nota_Cliente")->AsString()},
                         {"NATUREZA", It("Natureza")->AsString()},
                         {"ORDEM", Variant(int64_t(It("Ordem")->AsInteger()))},
                         {"ORD_PED", Variant(int64_t(It("Ord_Obs")->AsInteger()))},
                         {"TIPO", It("Tipo")->AsString()},
                         {"TIPO_IT", It("Tipo_IT")->AsString()},
                         {"CLA_FIS", It("ClaFis")->AsString()},
                         {"CLA_TRIB", It("ClaTrib")->AsString()},
                         {"BASE_ICMS", baseIcms},
                         {"PERC_ICMS", percIcms},
                         {"TRIB_IPI", trib("Trib_IPI")},
                         {"BASE_IPI", It("Valor")->AsFloat()},
                         {"PERC_IPI", It("IPI")->AsFloat()},
                         {"TRIB_PIS", trib("Trib_Pis")},
                         {"BASE_PIS", basePico(pis)},
                         {"PERC_PIS", pis},
                         {"TRIB_COFINS", trib("Trib_Cofins")},
                         {"BASE_COFINS", basePico(cofins)},
                         {"PERC_COFINS", cofins},
                         {"ORIGEM", It("Origem")->AsString()},
                         {"DESCONTO", It("Desconto")->AsFloat()}});
  }
}

// ---------------------------------------------------------------- tabs that may not share an invoice

void TfmFatMalharia::EscondeAbas(std::initializer_list<TTabSheet*> abas) {
  for (TTabSheet* a : abas) a->SetTabVisible(false);
}

void TfmFatMalharia::MostraAbas() {
  for (TTabSheet* a : {TabTecelagem, TabBenef, TabCobranca, TabDevol}) a->SetTabVisible(true);
}

// ---------------------------------------------------------------- "Remessa de Malha"

void TfmFatMalharia::edtCodClienteBenefChange(TObject*) {
  edtNomeClienteBenef->SetText(Coluna("ENTIDADE", "CODCLI", Trim(edtCodClienteBenef->Text()), "NOME"));
}

void TfmFatMalharia::edtCodClienteBenefExit(TObject*) {
  const String cli = Trim(edtCodClienteBenef->Text());
  if (!Funcoes::ExisteChave("ENTIDADE", "CODCLI", cli)) {
    if (!cli.empty()) Mensagem("Cliente não existe.");
    return;
  }
  ConsultaBenef();
  CbEmpenhoBenef->SetEnabled(true);
}

void TfmFatMalharia::ConsultaBenef() {
  const Linhas r = Abre("SELECT I.FATURA, I.CODIGO, I.DESCRICAO, I.QTDE, M.PRECO, I.QTDE * M.PRECO, I.ORDEM FROM " +
                            TK("NOTAITEN") + " I LEFT JOIN " + TK("MATERIAL") + " M ON M.CODIGO = I.CODIGO LEFT JOIN " +
                            TK("NOTA") + " N ON N.FATURA = I.FATURA WHERE COALESCE(N.IMPRESSO, '') <> 'C' AND "
                            "I.TIPO = 'N' AND N.CODCLI = :C AND I.CODIGO LIKE '15%' ORDER BY I.FATURA, I.ORDEM",
                        {{"C", Trim(edtCodClienteBenef->Text())}});
  TbBenef->EmptyDataSet();
  for (const auto& l : r) {
    TbBenef->Append();
    for (int i = 0; i < 7; ++i) {
      TField* c = TbBenef->Fields().Fields(i);
      if (i == 0 || i == 1 || i == 2) c->SetAsString(Texto(l[size_t(i)]));
      else if (i == 6) c->SetAsInteger(int(Numero(l[6])));
      else c->SetAsFloat(Numero(l[size_t(i)]));
    }
    TbBenef->Post();
  }
  TbBenef->First();
}

namespace {

// The material columns of a line.
void ColunasMaterial(TClientDataSet* d, const String& codigo) {
  const Linhas m = Abre("SELECT UNIDADE, CODFIS, CODTRI, TRIB_IPI, TRIB_PIS, TRIB_COFINS, ORIGEM, CODSPED, PRE_MEDIO, "
                        "DESCRICAO FROM " + TK("MATERIAL") + " WHERE CODIGO = :C",
                        {{"C", codigo}}, 1);
  auto s = [&](size_t i) { return m.empty() ? String() : Texto(m[0][i]); };
  d->FieldByName("Unidade")->SetAsString(s(0));
  d->FieldByName("ClaFis")->SetAsString(s(1));
  d->FieldByName("ClaTrib")->SetAsString(s(2));
  d->FieldByName("Trib_IPI")->SetAsString(s(3));
  d->FieldByName("Trib_Pis")->SetAsString(s(4));
  d->FieldByName("Trib_Cofins")->SetAsString(s(5));
  d->FieldByName("Origem")->SetAsString(s(6));
  d->FieldByName("Sped")->SetAsString(s(7));
  d->FieldByName("Custo")->SetAsFloat(m.empty() ? 0 : Numero(m[0][8]));
  d->FieldByName("Cor")->SetAsString("0");
  d->FieldByName("Tam")->SetAsString("0");
}

}  // namespace

void TfmFatMalharia::BitBtn1Click(TObject*) {
  EscondeAbas({TabCobranca, TabTecelagem, TabDevol});
  if (TbBenef->IsEmpty()) {
    Mensagem("Nada para faturar.");
    return;
  }
  auto b = [&](const char* c) { return TbBenef->FieldByName(c); };
  const String codigo = b("CODIGO")->AsString();
  const String descMat = Coluna("MATERIAL", "CODIGO", codigo, "DESCRICAO");
  TbItens->Append();
  It("Fatura")->SetAsString(b("FATURA")->AsString());
  It("Codigo")->SetAsString(codigo);
  const String desc = b("DESCRICAO")->AsString();
  It("Descricao")->SetAsString(UpperCase(desc).find(std::string(UpperCase(descMat))) != std::string::npos ? desc
                                                                                                           : descMat);
  ColunasMaterial(TbItens, codigo);
  It("Qtde")->SetAsFloat(b("QTDE")->AsFloat());
  It("Valor")->SetAsFloat(b("VALOR")->AsFloat());
  It("Preco")->SetAsFloat(b("PRECO")->AsFloat());
  It("Nota_Cliente")->SetAsString("COBSIM");
  It("Tipo")->SetAsString("S");
  It("Empenho")->SetAsString("N");
  It("Natureza")->SetAsString(Trim(edtMNatureza->Text()));
  It("Lote")->SetAsString("000000");
  It("Tipo_IT")->SetAsString("M");
  It("Ordem")->SetAsInteger(b("ORDEM")->AsInteger());
  TbItens->Post();
  edtMPeso_Bruto->SetValue(edtMPeso_Bruto->Value() + b("QTDE")->AsFloat());
  edtMPeso_Liquido->SetValue(edtMPeso_Liquido->Value() + b("QTDE")->AsFloat());
  TbBenef->Delete();
}

// ---------------------------------------------------------------- "Devolução de Fio"

void TfmFatMalharia::edtCodClienteDevolChange(TObject*) {
  edtNomeClienteDevol->SetText(Coluna("ENTIDADE", "CODCLI", Trim(edtCodClienteDevol->Text()), "NOME"));
}

void TfmFatMalharia::edtCodClienteDevolExit(TObject*) {
  const String cli = Trim(edtCodClienteDevol->Text());
  if (!Funcoes::ExisteChave("ENTIDADE", "CODCLI", cli)) {
    if (!cli.empty()) Mensagem("Cliente não existe.");
    return;
  }
  ConsultaDevol();
  CbEmpenhoDevol->SetEnabled(true);
}

void TfmFatMalharia::ConsultaDevol() {
  const String cli = Trim(edtCodClienteDevol->Text());
  const Linhas r = Abre("SELECT T.DOCTO, T.DATA, I.CODIGO, M.DESCRICAO, T.CODCLI, COALESCE(I.ESTOQUE_FISICO, 0) - "
                        "COALESCE(I.QTDE_DEVOL, 0), I.ESTOQUE_FISICO, I.UNITARIO, I.VALOR, I.LOTE, I.MARCA, T.OBS FROM " +
                            TK("NFTERCEIROS") + " T INNER JOIN " + TK("NFT_ITEN") +
                            " I ON I.DOCTO = T.DOCTO AND I.CODCLI = T.CODCLI LEFT JOIN " + TK("MATERIAL") +
                            " M ON M.CODIGO = I.CODIGO WHERE T.CODCLI = :C ORDER BY T.DATA, T.DOCTO, I.CODIGO, I.LOTE",
                        {{"C", cli}});
  TbFio->DisableControls();
  TbFio->EmptyDataSet();
  for (const auto& l : r) {
    // the balance less what the entry has already taken from the lot
    const double saldo = Numero(l[5]) - Consumido(Texto(l[0]), Texto(l[2]), Texto(l[9]), cli);
    if (!(saldo > 1e-9)) continue;
    TbFio->Append();
    TbFio->FieldByName("DOCTO")->SetAsString(Texto(l[0]));
    if (!l[1].IsNull()) TbFio->FieldByName("DATA")->SetAsDateTime(l[1].AsDateTime());
    TbFio->FieldByName("CODIGO")->SetAsString(Texto(l[2]));
    TbFio->FieldByName("DESCRICAO")->SetAsString(Texto(l[3]));
    TbFio->FieldByName("CODCLI")->SetAsString(Texto(l[4]));
    TbFio->FieldByName("SALDO")->SetAsFloat(saldo);
    TbFio->FieldByName("ESTOQUE_FISICO")->SetAsFloat(Numero(l[6]));
    TbFio->FieldByName("UNITARIO")->SetAsFloat(Numero(l[7]));
    TbFio->FieldByName("VALOR")->SetAsFloat(Numero(l[8]));
    TbFio->FieldByName("LOTE")->SetAsString(Texto(l[9]));
    TbFio->FieldByName("MARCA")->SetAsString(Texto(l[10]));
    TbFio->FieldByName("NUM_OF")->SetAsString("000000");
    TbFio->FieldByName("OBS")->SetAsString(Texto(l[11]));
    TbFio->Post();
  }
  TbFio->EnableControls();
  TbFio->First();
}

void TfmFatMalharia::BitBtn5Click(TObject*) {
  EscondeAbas({TabBenef, TabCobranca});
  if (TbFio->IsEmpty()) return;
  auto f = [&](const char* c) { return TbFio->FieldByName(c); };
  const double q = edtQtdeDevol->Value();
  if (q > f("SALDO")->AsFloat() + 0.0001 || q <= 0) {
    Mensagem("Quantidade inválida a ser devolvida.");
    if (edtQtdeDevol->CanFocus()) SetActiveControl(edtQtdeDevol);
    return;
  }
  const int c = vSeqCodigo + 1;
  ++vSeqOrdem;
  const String fio = f("CODIGO")->AsString(), docto = f("DOCTO")->AsString(), lote = f("LOTE")->AsString();
  TbItens->Append();
  It("Codigo")->SetAsString(fio);
  It("Descricao")->SetAsString(Coluna("MATERIAL", "CODIGO", fio, "DESCRICAO"));
  ColunasMaterial(TbItens, fio);
  It("Qtde")->SetAsFloat(q);
  const double preco = MeioK(f("UNITARIO")->AsFloat(), 6);
  It("Preco")->SetAsFloat(preco);
  It("Valor")->SetAsFloat(Decimais(preco * q, 2));
  It("Nota_Cliente")->SetAsString(docto);
  It("Pedido")->SetAsString("DEV100");
  It("Empenho")->SetAsString("N");
  It("Ord_Obs")->SetAsInteger(0);
  It("Natureza")->SetAsString(Trim(edtMNatureza->Text()));
  It("Ordem")->SetAsInteger(vSeqOrdem);
  It("Lote")->SetAsString(lote);
  It("Tipo_IT")->SetAsString("M");
  TbItens->Post();
  TbItens->Append();
  It("Codigo")->SetAsString(IntToStr(c));
  It("Cor")->SetAsString("0");
  It("Tam")->SetAsString("0");
  It("Ord_Obs")->SetAsInteger(vSeqOrdem);
  It("Empenho")->SetAsString("O");
  const String data = f("DATA")->IsNull() ? String() : DataTexto(f("DATA")->AsDateTime());
  It("Descricao")->SetAsString(Copy("Ref. Sua N.F.: " + docto + " de: " + data + ". Lote: " + lote + ". Marca: " +
                                        f("MARCA")->AsString(),
                                    1, 100));
  It("Lote")->SetAsString("000000");
  It("Ordem")->SetAsInteger(0);
  TbItens->Post();
  consumos.push_back({docto, fio, lote, f("CODCLI")->AsString(), q, true});
  edtMPeso_Bruto->SetValue(edtMPeso_Bruto->Value() + q);
  edtMPeso_Liquido->SetValue(edtMPeso_Liquido->Value() + q);
  ConsultaDevol();
  vSeqCodigo = c;
}

// ---------------------------------------------------------------- "Cobrança de Indust."

void TfmFatMalharia::edtCodClienteCobChange(TObject*) {
  const String cli = Trim(edtCodClienteCob->Text());
  edtRegiao->SetText(Coluna("ENTIDADE", "CODCLI", cli, "TABELA"));
  edtNomeClienteCob->SetText(Coluna("ENTIDADE", "CODCLI", cli, "NOME"));
}

void TfmFatMalharia::edtCodClienteCobExit(TObject*) {
  const String cli = Trim(edtCodClienteCob->Text());
  if (!Funcoes::ExisteChave("ENTIDADE", "CODCLI", cli)) {
    if (!cli.empty()) Mensagem("Cliente não existe.");
    return;
  }
  ConsultaCob();
}

void TfmFatMalharia::edtRegiaoChange(TObject*) {
  const String r = Trim(edtRegiao->Text());
  if (Funcoes::ExisteChave("REGIAO", "REGIAO", r)) edtDescRegiao->SetText(Coluna("REGIAO", "REGIAO", r, "DESCRICAO"));
}

void TfmFatMalharia::edtRegiaoExit(TObject*) {
  const String r = Trim(edtRegiao->Text());
  if (Funcoes::ExisteChave("REGIAO", "REGIAO", r)) ConsultaCob();
  else if (!r.empty()) Mensagem("Regiao não existe.");
}

void TfmFatMalharia::dbPrazoChange(TObject*) { ConsultaCob(); }

void TfmFatMalharia::ConsultaCob() {
  // the price column of the chosen term, from the fixed list of terms
  String prazo = Trim(dbPrazo->Text());
  bool valido = false;
  for (const char* t : {"00", "07", "14", "21", "28", "35", "42", "49", "56", "63", "70", "77", "84", "91"})
    valido = valido || prazo == t;
  if (!valido) prazo = "00";
  const String preco = "TP.PRECO_" + prazo;
  const String cli = Trim(edtCodClienteCob->Text());
  const Linhas r = Abre("SELECT I.FATURA, I.CODIGO, I.DESCRICAO, I.QTDE, " + preco + ", I.QTDE * " + preco +
                            ", I.ORDEM FROM " + TK("NOTA") + " N LEFT JOIN " + TK("NOTAITEN") +
                            " I ON I.FATURA = N.FATURA LEFT JOIN " + TK("TABPRECO") +
                            " TP ON TP.CODIGO = I.CODIGO AND TP.REGIAO = :R LEFT JOIN " + TK("MATERIAL") +
                            " M ON M.CODIGO = I.CODIGO WHERE I.TIPO = 'N' AND COALESCE(N.IMPRESSO, '') <> 'C' AND "
                            "M.GRUPO IN ('150', '15') AND " + String(sParamMAT120 == "S" ? "M.CODCLI" : "N.COBCLI") +
                            " = :C ORDER BY I.FATURA, I.CODIGO",
                        {{"R", Trim(edtRegiao->Text())}, {"C", cli}});
  TbCob->DisableControls();
  TbCob->EmptyDataSet();
  double qtde = 0, valor = 0;
  for (const auto& l : r) {
    const String fatura = Texto(l[0]), codigo = Texto(l[1]);
    const int ordem = int(Numero(l[6]));
    bool cobrada = false;
    for (const Marca& m : marcas) cobrada = cobrada || (m.fatura == fatura && m.codigo == codigo && m.ordem == ordem);
    if (cobrada) continue;
    TbCob->Append();
    TbCob->FieldByName("FATURA")->SetAsString(fatura);
    TbCob->FieldByName("CODIGO")->SetAsString(codigo);
    TbCob->FieldByName("DESCRICAO")->SetAsString(Texto(l[2]));
    TbCob->FieldByName("QTDE")->SetAsFloat(Numero(l[3]));
    TbCob->FieldByName("PRECO")->SetAsFloat(Numero(l[4]));
    TbCob->FieldByName("VALOR")->SetAsFloat(Numero(l[5]));
    TbCob->FieldByName("ORDEM")->SetAsInteger(ordem);
    TbCob->Post();
    qtde += Decimais(Numero(l[3]), 4);
    valor += Decimais(Numero(l[5]), 4);
  }
  EdtQtdeCob->SetValue(Decimais(qtde, 4));
  EdtValorCob->SetValue(Decimais(valor, 4));
  TbCob->EnableControls();
  TbCob->First();
}

void TfmFatMalharia::BitBtn3Click(TObject*) {
  EscondeAbas({TabBenef, TabTecelagem, TabDevol});
  if (TbCob->IsEmpty()) {
    Mensagem("Nada para faturar.");
    return;
  }
  auto c = [&](const char* n) { return TbCob->FieldByName(n); };
  if (c("PRECO")->AsFloat() == 0) {
    Mensagem("Material sem preço.");
    return;
  }
  const double q = c("QTDE")->AsFloat(), v = c("VALOR")->AsFloat();
  const String fatura = c("FATURA")->AsString(), codigo = c("CODIGO")->AsString();
  edtMPeso_Bruto->SetValue(edtMPeso_Bruto->Value() + q);
  edtMPeso_Liquido->SetValue(edtMPeso_Liquido->Value() + q);
  marcas.push_back({fatura, codigo, c("ORDEM")->AsInteger()});
  if (std::string(vNotas).find(std::string(fatura)) == std::string::npos) vNotas += " - " + fatura;
  bool achou = false;
  for (TbItens->First(); !TbItens->Eof() && !achou; TbItens->Next())
    if (It("Codigo")->AsString() == codigo && It("Mat_Apl")->AsString() == "N") {
      achou = true;
      vSeqOrdem = It("Ordem")->AsInteger();
      TbItens->Edit();
      It("Qtde")->SetAsFloat(It("Qtde")->AsFloat() + q);
      It("Valor")->SetAsFloat(It("Valor")->AsFloat() + v);
      TbItens->Post();
      break;
    }
  if (!achou) {
    ++vLastOrdem;
    vSeqOrdem = vLastOrdem;
    TbItens->Append();
    It("Codigo")->SetAsString(codigo);
    It("Ordem")->SetAsInteger(vLastOrdem);
    It("Descricao")->SetAsString(Copy(Coluna("MATERIAL", "CODIGO", codigo, "DESCRICAO") +
                                          " - SERVICO DE INDUSTRIALIZACAO",
                                      1, 100));
    ColunasMaterial(TbItens, codigo);
    It("Qtde")->SetAsFloat(q);
    It("Valor")->SetAsFloat(v);
    It("Preco")->SetAsFloat(c("PRECO")->AsFloat());
    It("Nota_Cliente")->SetAsString("COBSIM");
    It("Tipo")->SetAsString("S");
    It("Empenho")->SetAsString("N");
    It("Natureza")->SetAsString(Trim(edtMNatureza->Text()));
    It("Lote")->SetAsString("000000");
    It("Tipo_IT")->SetAsString("M");
    TbItens->Post();
  }
  AddMenssagemRef(q);
  ConsultaCob();
}

void TfmFatMalharia::AddMenssagemRef(double Qtde) {
  int contador = 9999900;
  while (!vNotas.empty()) {
    const String texto = "Ref. NF: " + Copy(vNotas, 1, 36);
    vNotas = Copy(vNotas, 37, vNotas.size());
    bool achou = false;
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next())
      if (It("Descricao")->AsString() == texto) {
        TbItens->Edit();
        It("Qtde")->SetAsFloat(It("Qtde")->AsFloat() + Qtde);
        TbItens->Post();
        achou = true;
        break;
      }
    if (!achou) {
      TbItens->Append();
      It("Codigo")->SetAsString(IntToStr(contador));
      It("Ord_Obs")->SetAsInteger(vSeqOrdem);
      It("Descricao")->SetAsString(texto);
      It("Cor")->SetAsString("0");
      It("Tam")->SetAsString("0");
      It("Empenho")->SetAsString("O");
      It("Qtde")->SetAsFloat(Qtde);
      It("Lote")->SetAsString("000000");
      TbItens->Post();
    }
    ++contador;
  }
}

// ---------------------------------------------------------------- instalments

bool TfmFatMalharia::RevisaDuplicatas(const String& Fatura, std::vector<ParcelaRevista>& parcelas) {
  parcelas.clear();
  Funcoes::Carrega_Form("modBilling", "TfmAlteraDup", "", false, false);
  TfmAlteraDup* d = fmAlteraDup;
  if (!d) return false;
  struct Libera {
    TfmAlteraDup* d;
    ~Libera() {
      if (fmAlteraDup == d) delete d;
    }
  } libera{d};
  const String cli = Trim(edtMCodCliente->Text());
  const TDateTime emissao = std::floor(edtMEmissao->Date());
  const int carencia = InteiroTexto(edtMSomaDias->Text());
  std::vector<int> dias;
  for (int i = 0; i < 12; ++i) {
    const String t = Trim(vencimentos_[i]->Text());
    if (t.empty()) break;
    dias.push_back(InteiroTexto(t));
  }
  if (dias.empty()) dias.push_back(0);  // one instalment on the day, as without the review
  int k = 0;
  for (int dia : dias) {
    const TDateTime venc = emissao + carencia + dia;
    d->TbDupli->Append();
    d->TbDupli->FieldByName("Vencimento")->SetAsDateTime(venc);
    d->TbDupli->FieldByName("Duplicata")->SetAsString(Fatura + Funcoes::SepDupli() + IntToStr(++k));
    d->TbDupli->FieldByName("CodSit")->SetAsString(Trim(edtMSitDuplicata->Text()));
    d->TbDupli->FieldByName("Soma")->SetAsString("S");
    d->TbDupli->FieldByName("CodHist")->SetAsString(Trim(Coluna("ENTIDADE", "CODCLI", cli, "HISTORICO")));
    d->TbDupli->FieldByName("Dias")->SetAsInteger(int64_t(venc - emissao));
    d->TbDupli->Post();
  }
  d->FNota = Fatura;
  d->FValor = edtMTotalNota->Value() - edtMTotalIPI->Value() - edtMFrete->Value();
  d->FIPI = edtMTotalIPI->Value();
  d->FFrete = edtMFrete->Value();
  d->FSubst = 0;
  d->FEmissao = emissao;
  d->FCarencia = carencia;
  d->RecalculaDuplicatas();
  d->ShowModal();
  if (d->TbDupli->State() == dsEdit || d->TbDupli->State() == dsInsert) d->TbDupli->Post();
  for (d->TbDupli->First(); !d->TbDupli->Eof(); d->TbDupli->Next()) {
    auto f = [&](const char* n) { return d->TbDupli->FieldByName(n); };
    ParcelaRevista p;
    p.Numero = Trim(f("Duplicata")->AsString());
    p.Vencimento = f("Vencimento")->AsDateTime();
    p.Valor = f("Valor")->AsFloat();
    p.CodSit = Trim(f("CodSit")->AsString());
    p.IPI = f("IPI")->AsFloat();
    p.Frete = f("Frete")->AsFloat();
    parcelas.push_back(p);
  }
  return true;
}

void TfmFatMalharia::GeraDuplicatas(const String& Fatura, const std::vector<ParcelaRevista>* revistas) {
  std::vector<int> dias;
  for (int i = 0; i < 12; ++i) {
    const String t = Trim(vencimentos_[i]->Text());
    if (t.empty()) break;
    dias.push_back(InteiroTexto(t));
  }
  if (dias.empty()) dias.push_back(0);
  const int n = revistas ? int(revistas->size()) : int(dias.size());
  const double total = edtMTotalNota->Value();
  const double parcela = n > 0 ? Decimais(total / n, 2) : 0;
  const String cli = Trim(edtMCodCliente->Text());
  const TDateTime emissao = std::floor(edtMEmissao->Date());
  const int carencia = InteiroTexto(edtMSomaDias->Text());
  TRecDuplicata t(tpDuplicata);
  t.SetDatabase(Banco());
  TRecComissoes com(ctDuplicata);
  com.SetDatabase(Banco());
  for (int i = 0; i < n; ++i) {
    const ParcelaRevista* r = revistas ? &(*revistas)[size_t(i)] : nullptr;
    const String numero = r ? r->Numero : Fatura + Funcoes::SepDupli() + IntToStr(i + 1);
    const double valor = r ? r->Valor : i == n - 1 ? Decimais(total - parcela * (n - 1), 2) : parcela;
    t.Numero = numero;
    t.Valor = t.ValorOriginal = valor;
    t.DataVencimento = t.DataPrevisao = r ? std::floor(r->Vencimento) : emissao + carencia + dias[size_t(i)];
    t.ValorIPI = r ? r->IPI : 0;
    t.Frete = r ? r->Frete : 0;
    t.Situacao = r ? r->CodSit : Trim(edtMSitDuplicata->Text());
    t.CodCli = cli;
    t.Fatura = Fatura;
    t.ValorFatura = total;
    t.ValorPago = t.Juros = t.Devolucao = t.Desconto = t.Despesas = t.ValorSubst = 0;
    t.DataEmissao = emissao;
    t.QtdePecas = edtMTotalPecas->Value();
    t.Historico = Coluna("ENTIDADE", "CODCLI", cli, "HISTORICO");
    t.Classe = Coluna("ENTIDADE", "CODCLI", cli, "CLASSE");
    t.Banco = Trim(edtMBanco->Text());
    t.CodRep = Trim(edtMCodRepresenante->Text());
    t.Comissao1 = edtMComissao01->Value();
    t.Comissao2 = edtMComissao02->Value();
    t.Pedido.clear();
    t.Observacao.clear();
    t.NrBanco.clear();
    t.Taxa = edtMTxPermanencia->Value();
    t.NumeroCaixas = InteiroTexto(edtMVolumes->Text());
    t.DataOriginal = std::floor(Date());
    t.TipoFat = "P";
    t.PesoLiquido = edtMPeso_Liquido->Value();
    t.PesoBruto = edtMPeso_Bruto->Value();
    t.Aliquota = EdtAliquota->Value();
    t.Transporte = Trim(edtMCodTransportadora->Text());
    t.IncluiDuplicata();
    com.SetCodigo(numero);
    com.Comissoes().Append();
    com.Comissoes().FieldByName("CODREP")->SetAsString(Trim(edtMCodRepresenante->Text()));
    com.Comissoes().FieldByName("COM1")->SetAsFloat(edtMComissao01->Value());
    com.Comissoes().FieldByName("COM2")->SetAsFloat(edtMComissao02->Value());
    com.Comissoes().Post();
    com.GravarDados();
    com.Comissoes().EmptyDataSet();
  }
}

// ---------------------------------------------------------------- "Buscar Preço do Fio e Serviço"

// The shipment line priced as the yarn its knitting order consumed per kilo plus the service price.
void TfmFatMalharia::BuscarCusto1Click(TObject*) {
  if (TbItens->IsEmpty()) return;
  const String ordem = Primeiro("SELECT LOTE FROM " + TK("NOTAITEN") + " WHERE FATURA = :F AND CODIGO = :C AND ORDEM = :O",
                                {{"F", It("Fatura")->AsString()},
                                 {"C", It("Codigo")->AsString()},
                                 {"O", Variant(int64_t(It("Ordem")->AsInteger()))}});
  const Linhas of = Abre("SELECT O.KG_TOTAL, E.TABELA, O.CLIENTE FROM " + TK("OF_MALHA") + " O INNER JOIN " +
                             TK("ENTIDADE") + " E ON E.CODCLI = O.CLIENTE WHERE O.NUM_OF = :N",
                         {{"N", ordem}}, 1);
  const double kg = of.empty() ? 0 : Numero(of[0][0]);
  const String regiao = of.empty() ? String() : Texto(of[0][1]), cliente = of.empty() ? String() : Texto(of[0][2]);
  const double servico = NumeroTexto(Primeiro("SELECT PRECO_00 FROM " + TK("TABPRECO") +
                                                  " WHERE REGIAO = :R AND CODIGO = :C",
                                              {{"R", regiao}, {"C", It("Codigo")->AsString()}}));
  const Linhas fios = Abre("SELECT B.QTDE, I.UNITARIO FROM " + TK("BAIXA_FIO") + " B INNER JOIN " + TK("NFT_ITEN") +
                               " I ON I.DOCTO = B.DOCTO AND I.CODIGO = B.CODIGO AND I.LOTE = B.LOTE AND I.CODCLI = :C "
                               "WHERE B.NUMERO = :N",
                           {{"C", cliente}, {"N", ordem}});
  if (!fios.empty() && kg <= 0) {
    Mensagem("Peso total da OF " + ordem + " não informado. Impossível calcular o custo do fio.");
    return;
  }
  double fio = 0;
  for (const auto& l : fios) fio += Numero(l[0]) / kg * Numero(l[1]);
  TbItens->Edit();
  It("Preco")->SetAsFloat(Decimais(fio + servico, 4));
  It("Valor")->SetAsFloat(It("Qtde")->AsFloat() * It("Preco")->AsFloat());
  TbItens->Post();
}

// ---------------------------------------------------------------- "Lançar material aplicado"

// Part of the service price moved to a line of the material applied to the fabric: the service line
// loses the price per unit and the applied line carries it, so the invoice value stays the same.
void TfmFatMalharia::Lanarmaterialaplicado1Click(TObject*) {
  if (TbCob->IsEmpty()) return;
  const String k = TbCob->FieldByName("CODIGO")->AsString(), descricao = TbCob->FieldByName("DESCRICAO")->AsString();
  bool existe = false;
  for (TbItens->First(); !TbItens->Eof() && !existe; TbItens->Next())
    existe = It("Codigo")->AsString() == k && It("Mat_Apl")->AsString() == "S";
  double p = 0;
  if (!existe) {
    String texto = "0";
    if (!InputQuery("Material aplicado.", "Preço", texto)) return;
    p = NumeroTexto(texto);
    if (!(p > 0)) return;
  }
  const String unidade = Coluna("MATERIAL", "CODIGO", k, "UNIDADE");
  const double medio = NumeroTexto(Coluna("MATERIAL", "CODIGO", k, "PRE_MEDIO"));
  BitBtn3Click(BitBtn3);
  bool servico = false;
  double qtde = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next())
    if (It("Codigo")->AsString() == k && It("Mat_Apl")->AsString() == "N") {
      servico = true;
      qtde = It("Qtde")->AsFloat();
      TbItens->Edit();
      if (!existe) It("Preco")->SetAsFloat(It("Preco")->AsFloat() - p);
      It("Valor")->SetAsFloat(Decimais(It("Qtde")->AsFloat() * It("Preco")->AsFloat(), 2));
      TbItens->Post();
      break;
    }
  if (!servico) return;
  if (existe) {
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next())
      if (It("Codigo")->AsString() == k && It("Mat_Apl")->AsString() == "S") {
        TbItens->Edit();
        It("Qtde")->SetAsFloat(qtde);
        It("Valor")->SetAsFloat(Decimais(qtde * It("Preco")->AsFloat(), 2));
        vSeqOrdem = It("Ordem")->AsInteger();
        TbItens->Post();
        break;
      }
    return;
  }
  ++vLastOrdem;
  vSeqOrdem = vLastOrdem;
  const Linhas cor = Abre("SELECT DESCRICAO, COD_CLAFIS, COD_CLATRIB, ORIGEM FROM " + TK("CADCORTIN") +
                              " WHERE CODIGO = :C",
                          {{"C", sParamTIN110}}, 1);
  auto c = [&](size_t i) { return cor.empty() ? String() : Texto(cor[0][i]); };
  const String cli = Trim(edtMCodCliente->Text()), nat = Trim(edtMNatureza->Text());
  const String uf = Trim(EdtUF->Text());
  const double taxaEstado = NumeroTexto(Coluna("TABUF", "SIGLA_EST", uf, "ALIQUOTA"));
  TbItens->Append();
  It("Codigo")->SetAsString(k);
  It("Ordem")->SetAsInteger(vLastOrdem);
  It("Descricao")->SetAsString(Copy(descricao + " - " + c(0), 1, 100));
  It("Unidade")->SetAsString(unidade);
  It("ClaFis")->SetAsString(c(1));
  It("ClaTrib")->SetAsString(c(2));
  It("Origem")->SetAsString(c(3));
  It("Sped")->SetAsString("01");
  It("Custo")->SetAsFloat(medio);
  It("Cor")->SetAsString("0");
  It("Tam")->SetAsString("0");
  It("Qtde")->SetAsFloat(qtde);
  It("Valor")->SetAsFloat(qtde * p);
  It("Preco")->SetAsFloat(p);
  It("Nota_Cliente")->SetAsString("COBSIM");
  It("Tipo")->SetAsString("S");
  It("Empenho")->SetAsString("N");
  It("Natureza")->SetAsString(nat);
  It("Lote")->SetAsString("000000");
  It("Tipo_IT")->SetAsString("M");
  It("Mat_Apl")->SetAsString("S");
  It("Perc_ICMS")->SetAsFloat(taxaEstado);
  if (UpperCase(Trim(Coluna("NATUREZA", "NATUREZA", nat, "SUBST_TRIB"))) == "S") {
    // the rule of the fiscal classification for the customer's state, regime and kind
    const Linhas regra = Abre("SELECT R.NATUREZA, N.ALIQUOTA, R.TABTRIB FROM " + TK("REDUCAO") + " R INNER JOIN " +
                                  TK("NATUREZA") + " N ON N.NATUREZA = R.NATUREZA INNER JOIN " + TK("ENTIDADE") +
                                  " E ON E.CODCLI = :C WHERE R.TABFIS = :F AND R.ESTADO = :U AND R.TP_OPER = :T AND "
                                  "R.TRIBUTACAO = E.SIMPLES AND R.TIPO = E.TIPO",
                              {{"C", cli}, {"F", c(1)}, {"U", uf}, {"T", Coluna("NATUREZA", "NATUREZA", nat, "TIPO")}},
                              1);
    if (!regra.empty()) {
      It("Natureza")->SetAsString(Texto(regra[0][0]));
      It("Perc_ICMS")->SetAsFloat(Numero(regra[0][1]));
      if (!Trim(Texto(regra[0][2])).empty()) It("ClaTrib")->SetAsString(Texto(regra[0][2]));
    }
  }
  TbItens->Post();
}

// ---------------------------------------------------------------- nature of a return line, "Conta e Ordem"

// On the nature column of the return grids: F4 searches, Tab checks the typed nature.
void TfmFatMalharia::DBGrid2KeyDown(TObject* Sender, Word& Key, TShiftState) {
  auto* grade = dynamic_cast<TVXDBGrid*>(Sender);
  TField* f = grade ? grade->SelectedField() : nullptr;
  if (!f || !SameText(f->FieldName(), "Natureza") || TbItens->IsEmpty()) return;
  if (Key == VK_F4) {
    if (auto* p = dynamic_cast<TPesquisa*>(FindComponent(grade == DBGrid7 ? "PqNatDev" : "PqNatTecel")))
      p->AbrePesquisa();
    return;
  }
  if (Key != VK_TAB) return;
  if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  TbItens->Edit();
  const String nat = Trim(It("Natureza")->AsString());
  if (!Funcoes::ExisteChave("NATUREZA", "NATUREZA", nat)) {
    Mensagem("Natureza inválida.");
    It("Natureza")->SetAsString("");
  }
}

void TfmFatMalharia::PqNatLinhaFechaPesquisa(TObject* Sender) {
  const String nat = Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa("NATUREZA"));
  if (TbItens->IsEmpty()) return;
  if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  TbItens->Edit();
  It("Natureza")->SetAsString(nat);
}

void TfmFatMalharia::SpeedButton3Click(TObject*) {
  if (auto* p = dynamic_cast<TPesquisa*>(FindComponent("PqContaOrdem"))) p->AbrePesquisa();
}

void TfmFatMalharia::PqContaOrdemFechaPesquisa(TObject* Sender) {
  const String cod = Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa("CODCLI"));
  const Linhas r = Abre("SELECT C.NOME, C.CNPJ, C.INSCRICAO, C.ENDERECO, C.BAIRRO, C.COMPLEMENTO, C.NUM_END, C.CEP, "
                        "CI.NOME_CID, CI.COD_EST FROM " + TK("ENTIDADE") + " C LEFT JOIN " + TK("CADCEP") +
                            " CE ON CE.CEP = C.CEP LEFT JOIN " + TK("CIDADE") +
                            " CI ON CI.COD_CID = CE.COD_CID WHERE C.CODCLI = :C",
                        {{"C", cod}}, 1);
  if (r.empty()) return;
  auto s = [&](size_t i) { return Texto(r[0][i]); };
  MmInfAd->Lines().Add("Por Conta e Ordem de: " + s(0));
  MmInfAd->Lines().Add("CNPJ - " + s(1) + ", INSCRICAO - " + s(2));
  MmInfAd->Lines().Add(s(3) + " - " + s(4) + " - " + s(5) + " - " + s(6));
  MmInfAd->Lines().Add(s(7) + " - " + s(8) + " - " + s(9));
}
