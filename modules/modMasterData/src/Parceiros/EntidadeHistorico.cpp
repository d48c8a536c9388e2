// Page "Histórico" of the partner register: seven reports of the partner's commercial and
// financial history and four charts (monthly sales, punctuality, sales by group and by product).
#include "DadosParceiros.h"
#include "Entidade.h"
#include "Funcoes/Estatisticas.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelExporta.h"
#include "Funcoes/RelFuncoes.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "SReport.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/chart.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using parceiros::Texto;

namespace {

// Data-module rows a report's template prints, positioned before it runs.
enum : unsigned { pCidade = 1, pRepresentante = 2, pClasse = 4, pTransporte = 8, pSituacao = 16 };
constexpr unsigned pTodas = pCidade | pRepresentante | pClasse | pTransporte | pSituacao;

TDateTime DataDe(TVXDateEdit* e) { return parceiros::DataOuZero(e->Text()); }

// The first seven characters of a date as text ("yyyy-mm").
String Mes(const String& coluna) { return "SUBSTRING(CAST(" + coluna + " AS VARCHAR(24)) FROM 1 FOR 7)"; }

// Closes the wait window and enables the buttons however the report ends.
struct Espera {
  Espera(TFmEntidade* f) : f_(f) {
    Funcoes::Ocupado(true, f_, true);
    f_->DesabilitaBotoes(true);
  }
  ~Espera() {
    Funcoes::Ocupado(false, f_, true);
    f_->DesabilitaBotoes(false);
  }
  TFmEntidade* f_;
};

void PreencheGrafico(TChartControl* grafico, TChartSeriesKind tipo, TDataSet* tabela, const char* rotulo,
                     int porPagina, bool ultimaPagina) {
  grafico->RemoveAllSeries();
  TChartSeries* s = grafico->AddSeries(tipo);
  s->ColorEachPoint = tipo == skPie;
  s->MarksVisible = true;
  grafico->LegendVisible = tipo == skPie;
  grafico->SetMaxPointsPerPage(porPagina);
  int i = 0;
  for (tabela->First(); !tabela->Eof(); tabela->Next())
    s->AddXY(i++, tabela->FieldByName("Valor")->AsFloat(), tabela->FieldByName(rotulo)->AsString());
  tabela->First();
  grafico->SetPage(ultimaPagina ? grafico->NumPages() : 1);
}

}  // namespace

void TFmEntidade::IniciaHistorico() {
  for (auto [tabela, rotulo, tamanho] : {std::tuple{TbVozuvMes, "Mes", 7}, std::tuple{TbReceberMes, "Mes", 7},
                                         std::tuple{TbVozuvGrupo, "Grupo", 60}, std::tuple{TbVozuvProd, "Descricao", 30}}) {
    tabela->FieldDefs().Add(rotulo, ftString, tamanho);
    tabela->FieldDefs().Add("Valor", ftCurrency);
    tabela->CreateDataSet();
  }
  DBChart1->Title = "Pontualidade de Pagamento (%)";
  DBChart2->Title = "Vendas por Mês";
  DBChart3->Title = "Vendas por Grupo";
  DBChart4->Title = "Vendas por Produto";
  PageControl1->SetActivePage(TabRelatorios);
  prPreviewPanel1->SetScalePercent(95);
  // The templates print the partner and the rows of its codes from the data module.
  for (const char* nome : {"TbEntidade", "TbCidade", "TbGrupoCli", "tbSituaCliente", "tbRepresentante", "tbTransporte",
                           "tbSubGrupo", "tbNatureza", "tbBanco", "tbRegiao"})
    if (auto* t = dynamic_cast<TDataSet*>(Tabela->FindComponent(nome))) prReport->AddDataSet(nome, t);
}

void TFmEntidade::DesabilitaBotoes(bool desabilita) {
  for (TBitBtn* b : {BitBtn2, BitBtn3, BitBtn4, BitBtn7, BitBtn8, BitBtn1}) b->SetEnabled(!desabilita);
}

void TFmEntidade::PosicionaTabela(const char* tabela, const char* campo, const String& valor) {
  auto* t = dynamic_cast<TDataSet*>(Tabela->FindComponent(tabela));
  if (t && t->Active() && !Trim(valor).empty()) t->Locate(campo, Variant(Trim(valor)));
}

void TFmEntidade::PosicionaCidade() {
  if (!Dados()) return;
  PosicionaTabela("TbCidade", "COD_CID",
                  parceiros::Valor("SELECT COD_CID FROM " + Funcoes::DBLocal("CADCEP") + " WHERE CEP = :C",
                                   {{"C", Trim(Dados()->FieldByName("CEP")->AsString())}}));
}

// One report of the family: the option's rows of the partner in the period, printed by its template.
void TFmEntidade::Relatorio(int opcao, const char* modelo, unsigned posiciona) {
  TDataSet* d = Dados();
  if (!d || d->IsEmpty()) return;
  try {
    PageControl1->SetActivePage(TabRelatorios);
    Espera espera(this);
    if (posiciona & pCidade) PosicionaCidade();
    if (posiciona & pRepresentante) PosicionaTabela("tbRepresentante", "CODREP", d->FieldByName("CODREP")->AsString());
    if (posiciona & pClasse) PosicionaTabela("tbSubGrupo", "CODIGO", d->FieldByName("CLASSE")->AsString());
    if (posiciona & pTransporte) PosicionaTabela("tbTransporte", "CODIGO", d->FieldByName("TRANSPORTE")->AsString());
    if (posiciona & pSituacao) PosicionaTabela("tbSituaCliente", "CODIGO", d->FieldByName("SIT_CLI")->AsString());
    Funcoes::BuscaInformacoesEstatisticas(*QryRel, Funcoes::TOpcaoInfEst(opcao), DataDe(DtIni), DataDe(DtFin),
                                          d->FieldByName("CODCLI")->AsString(), RgOrdem->ItemIndex(),
                                          RgSituacao->ItemIndex(), cbEmpresas->Checked());
    Funcoes::AnexaFuncoesRelatorio(*prReport);
    String arquivo;
    prPreviewPanel1->SetReport(nullptr);
    prReport->ClearTemplate();
    if (!Funcoes::LocalizaTemplate(modelo, arquivo)) return;
    prReport->LoadTemplateFromFile(arquivo);
    prReport->PrepareReport();
    prPreviewPanel1->SetReport(prReport);
  } catch (const std::exception&) {
    // a report that cannot be made shows nothing
  }
}

void TFmEntidade::BitBtn2Click(TObject*) { Relatorio(Funcoes::TpieTitulo, "WCliTitulo", pTodas); }
void TFmEntidade::BitBtn3Click(TObject*) { Relatorio(Funcoes::TpieEstatistica, "WCliEstat", pTodas); }
void TFmEntidade::BitBtn4Click(TObject*) { Relatorio(Funcoes::TpiePedido, "WCliPedido", pRepresentante | pCidade); }
void TFmEntidade::BitBtn8Click(TObject*) { Relatorio(Funcoes::TpieNotaFiscal, "WCliNotas", pCidade | pRepresentante); }
void TFmEntidade::BitBtn7Click(TObject*) { Relatorio(Funcoes::TpieCheque, "WCliCheque", pCidade | pRepresentante); }
void TFmEntidade::BitBtn1Click(TObject*) { Relatorio(Funcoes::TpieVarejo, "WCliVarejo", pCidade); }
void TFmEntidade::BitBtn10Click(TObject*) { Relatorio(Funcoes::TpieContato, "WContatoCli", pRepresentante); }

void TFmEntidade::SpeedButton5Click(TObject*) {
  if (prReport->Prepared() && prReport->SetupPrintParams()) prReport->PrintPreparedReport();
}

void TFmEntidade::SpeedButton6Click(TObject*) {
  if (prReport->Prepared()) Funcoes::ExportaPrtXls(prReport);
}

// ---------------------------------------------------------------- charts

void TFmEntidade::PageControlChange(TObject*) {
  if (PageControl->ActivePage() == TabHistorico && PageControl1->ActivePage() == TabGraficos) GeraGraficos();
}

void TFmEntidade::PageControl1Change(TObject* Sender) { PageControlChange(Sender); }

void TFmEntidade::PageControl1Resize(TObject*) {
  PainelGraficos->SetHeight(PageControl1->Height() / 2 - 10);
  for (TChartControl* c : {DBChart1, DBChart2, DBChart3, DBChart4}) c->SetWidth(PageControl1->Width() / 2 - 20);
}

void TFmEntidade::GeraGraficos() {
  TDataSet* d = Dados();
  for (TClientDataSet* t : {TbVozuvMes, TbReceberMes, TbVozuvGrupo, TbVozuvProd}) t->EmptyDataSet();
  if (d && !d->IsEmpty()) {
    const String codcli = d->FieldByName("CODCLI")->AsString();
    const parceiros::Parametros periodo{{"C", codcli},
                                        {"DE", Variant::FromDate(DataDe(DtIni))},
                                        {"ATE", Variant::FromDate(DataDe(DtFin))}};
    const String itens = " FROM " + Funcoes::DBLocal("PEDIDO") + " P INNER JOIN " + Funcoes::DBLocal("PED_ITEN") +
                         " I ON (I.NUMERO = P.NUMERO) ";
    const String doCliente = " WHERE P.CODCLI = :C AND P.DT_EMISSAO BETWEEN :DE AND :ATE ";
    const String valor = "SUM(I.PRECO * (I.QTDE + I.QTDE_F))";
    auto enche = [](TClientDataSet* t, const char* rotulo, const std::vector<parceiros::Linha>& linhas) {
      const size_t tamanho = size_t(t->FieldDefs().Find(rotulo)->Size);
      for (const auto& l : linhas) {
        t->Append();
        t->FieldByName(rotulo)->SetAsString(Texto(l[0]).substr(0, tamanho));
        t->FieldByName("Valor")->SetAsFloat(l[1].IsNull() ? 0 : l[1].AsFloat());
        t->Post();
      }
    };
    const String mes = Mes("P.DT_EMISSAO");
    enche(TbVozuvMes, "Mes",
          parceiros::Consulta("SELECT " + mes + ", " + valor + itens + doCliente + "GROUP BY " + mes + " ORDER BY 1",
                              periodo));
    // Per title, what was paid within the month of its due date.
    const String pago = "COALESCE((SELECT SUM(COALESCE(B.VALOR_PAGO, 0) - COALESCE(B.JUROS, 0) + "
                        "COALESCE(B.DESCONTO, 0) + COALESCE(B.DESCONTO2, 0) + COALESCE(B.DESCONTO3, 0) + "
                        "COALESCE(B.VAL_DEV, 0)) FROM " + Funcoes::DBLocal("RECEBERB") +
                        " B WHERE B.NUMERO = R.NUMERO AND " + Mes("B.DT_PAGTO") + " = " + Mes("R.DT_VENCTO") + "), 0)";
    const String vence = Mes("R.DT_VENCTO");
    auto pontual = parceiros::Consulta("SELECT " + vence + ", SUM(" + pago + "), SUM(R.VALOR2) FROM " +
                                           Funcoes::DBLocal("RECEBER") +
                                           " R WHERE R.CODCLI = :C AND R.STATUS = 'N' AND R.DT_VENCTO < :HOJE "
                                           "GROUP BY " + vence + " ORDER BY 1",
                                       {{"C", codcli}, {"HOJE", Variant::FromDate(Date())}});
    for (const auto& l : pontual) {
      const double devido = l[2].IsNull() ? 0 : l[2].AsFloat();
      const double pagoNoMes = l[1].IsNull() ? 0 : l[1].AsFloat();
      TbReceberMes->Append();
      TbReceberMes->FieldByName("Mes")->SetAsString(Texto(l[0]));
      TbReceberMes->FieldByName("Valor")->SetAsFloat(devido == 0 ? 0 : 100 - pagoNoMes / devido * 100);
      TbReceberMes->Post();
    }
    const String produtos = " LEFT JOIN " + Funcoes::DBLocal("PRODUTO") + " PR ON (PR.CODIGO = I.CODIGO) ";
    enche(TbVozuvGrupo, "Grupo",
          parceiros::Consulta("SELECT G.DESCRICAO, " + valor + itens + produtos + "LEFT JOIN " +
                                  Funcoes::DBLocal("GRUPO_PA") + " G ON (G.CODIGO = PR.GRUPO)" + doCliente +
                                  "GROUP BY G.DESCRICAO ORDER BY 2 DESC",
                              periodo));
    enche(TbVozuvProd, "Descricao",
          parceiros::Consulta("SELECT PR.DESCRICAO, " + valor + itens + produtos + doCliente +
                                  "GROUP BY PR.DESCRICAO ORDER BY 2 DESC",
                              periodo));
  }
  PreencheGrafico(DBChart1, skArea, TbReceberMes, "Mes", 12, true);
  PreencheGrafico(DBChart2, skBar, TbVozuvMes, "Mes", 12, true);
  PreencheGrafico(DBChart3, skPie, TbVozuvGrupo, "Grupo", 10, false);
  PreencheGrafico(DBChart4, skHorizBar, TbVozuvProd, "Descricao", 10, false);
}
