// The sales analysis as planning staff use it: the product list of a collection with sales, stock and
// need; the grids of the current product; a programme taken from the need; production orders with
// their lines, workshop shipments and sector steps, all or nothing; a purchase request from the need.
// The arithmetic (need by parameter, return date, order numbers, filling by grade) is driven directly.
#include <gtest/gtest.h>

#include "Analise/AnaliseRegras.h"
#include "teste/EmpresaTeste.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"
#include "VXDateEdit.h"

using namespace vcl;

namespace {

TEST(AnaliseRegras, NecessidadeDaGradeSegueOParametro) {
  analise::TQuantidades q;
  q.Estoque = 4;
  q.Producao = 2;
  q.Expedicao = 1;
  q.Compra = 3;
  q.Minimo = 1;
  q.Pedido = 10;
  struct Caso {
    const char* ven20;
    double indice, necessidade;
  } casos[] = {
      {"N", 0, 2},              // only purchases and minimum count
      {"S", 0, 4 + 2 + 1 - 10 + 3 - 1},
      {"PEOX", 0, 4 + 2 + 1 - 10 + 3 - 1},
      {"P", 0, -10 + 3 - 1},
      {"E", 0, 4 + 3 - 1},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(analise::NecessidadeDaGrade(q, c.ven20, c.indice), c.necessidade) << c.ven20;
  analise::TQuantidades j;
  j.Pedido = 40;
  j.Faturado = 10;
  EXPECT_DOUBLE_EQ(analise::VendaDaGrade(j, "J", 1.2), 50);  // (40 + 10) x 1.2 - 10
  EXPECT_DOUBLE_EQ(analise::VendaDaGrade(j, "J", 0), 40);    // an index of 0 counts as 1
  EXPECT_DOUBLE_EQ(analise::VendaDaGrade(j, "P", 1.2), 40);
}

TEST(AnaliseRegras, DataDeRetornoPorDiasUteis) {
  const TDateTime quinta = EncodeDate(2026, 12, 17);
  EXPECT_EQ(analise::DataRetorno(quinta, 3, 5), EncodeDate(2026, 12, 22));  // Fri, Mon, Tue
  EXPECT_EQ(analise::DataRetorno(quinta, 2, 6), EncodeDate(2026, 12, 19));  // Saturday works
  EXPECT_EQ(analise::DataRetorno(quinta, 3, 7), EncodeDate(2026, 12, 20));  // and Sunday
  EXPECT_EQ(analise::DataRetorno(quinta, 0, 0), quinta);
  EXPECT_THROW(analise::DataRetorno(quinta, 3, 0), Exception);  // no working day: never endless
}

TEST(AnaliseRegras, NumerosEProgramas) {
  EXPECT_EQ(analise::PrimeiraOFDoPeriodo("3"), "300001");
  EXPECT_EQ(analise::PrimeiraOFDoPeriodo("012"), "120001");
  EXPECT_THROW(analise::PrimeiraOFDoPeriodo("A1"), Exception);
  EXPECT_EQ(analise::NumeroOF(42), "000042");
  EXPECT_EQ(analise::NumeroOF(1234567), "1234567");
  // 10 pieces over a grade of 1, 2, 1 in two colours: the second pass stops at the first colour's M.
  const auto p = analise::ProgramaPorQuantidade({{1, 2, 1}, {1, 2, 1}}, 10);
  EXPECT_EQ(p, (std::vector<std::vector<int>>{{2, 4, 1}, {1, 2, 1}}));
  EXPECT_EQ(analise::ProgramaPorQuantidade({{-1, -1}}, 10), (std::vector<std::vector<int>>{{0, 0}}));
  EXPECT_EQ(analise::ProgramaNecessidadePercentual(-15, 20), 18);
  EXPECT_EQ(analise::ProgramaNecessidadePercentual(4, 20), 0);
  EXPECT_EQ(analise::ProgramaPorVenda(100, 30, 40), 75);
  EXPECT_EQ(analise::ProgramaPorVenda(100, 10, 40), 25);
  EXPECT_EQ(analise::ProgramaPorVenda(100, 10, 0), 0);
}

TEST(AnaliseRegras, ProjecaoPelaGrade) {
  using G = std::vector<std::vector<int>>;
  struct Caso {
    const char* nome;
    G distribuicao;
    bool pj;
    int q;
    G esperado;
  } casos[] = {
      {"passes without cutting back", {{1, 2, 1}}, false, 10, {{3, 6, 3}}},
      {"PJ percentages rounded up", {{25, 50, 25}}, true, 10, {{3, 5, 3}}},
      {"no pieces per ply: one by one", {{0, 0, 0}, {0, 0, 0}}, false, 10, {{2, 2, 2}, {2, 1, 1}}},
      {"no cells", {}, false, 10, {}},
  };
  for (const auto& c : casos) EXPECT_EQ(analise::DistribuiQuantidadeGrade(c.distribuicao, c.pj, c.q), c.esperado) << c.nome;
  EXPECT_EQ(analise::DistribuiNaColecao(10, 4), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(analise::DistribuiNaColecao(3, 4), (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(analise::AdicionaQuantidade(50, 20, {1, 1, 2}), (std::vector<int>{8, 8, 15}));
  EXPECT_EQ(analise::AdicionaQuantidade(50, 20, {0, 0}), (std::vector<int>{0, 0}));
}

class VenAnalisePedTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modSales");
    for (const char* s : {
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FAC', 20, 'Faccao', 'N')",
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FAC', 40, 'Setor', '0000')",
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FAC', 80, 'Empresa', '00009')",
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'VEN', 20, 'Grade', 'S')",
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'PCP', 150, 'Sequencial', 'N')",
             "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('01', 'EXPEDICAO', '1')",
             "INSERT INTO COLECAO_001 (CODIGO, DESCRICAO, INDICE) VALUES ('C1', 'VERAO', 1)",
             "INSERT INTO TABPRZ_001 (PRAZO, DESCRICAO, ATIVO) VALUES ('3', 'MARCO', 'S')",
             "INSERT INTO TABPRZ_001 (PRAZO, DESCRICAO, ATIVO) VALUES ('9', 'ANTIGO', 'N')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('VM', 'VERMELHO')",
             "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('F1', 'P', 1)",
             "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('F1', 'M', 2)",
             "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, COLECAO, FAIXA) VALUES ('ANA01', 'BLUSA', 'UN', 'S', 'C1', 'F1')",
             "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, COLECAO) VALUES ('ANA02', 'SAIA', 'UN', 'S', 'C1')",
             "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, COLECAO) VALUES ('ANA03', 'SEM ESTOQUE', 'UN', 'S', 'C1')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) VALUES ('ANA01', 'AZ', 'M', '01', '000000', '1', 6, 1, 'S')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) VALUES ('ANA01', 'AZ', 'P', '01', '000000', '1', 4, 1, 'S')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) VALUES ('ANA01', 'VM', 'P', '01', '000000', '1', 0, 2, 'S')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) VALUES ('ANA01', 'VM', 'M', '01', '000000', '1', 0, 2, 'S')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) VALUES ('ANA02', 'AZ', 'U', '01', '000000', '1', 2, 1, 'S')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, PERIODO, BLOQUEIO, FINANCEIRO, DT_EMISSAO) VALUES ('A00001', '00001', '3', '1', '0', '2026-01-10')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, PERIODO, BLOQUEIO, FINANCEIRO, DT_EMISSAO) VALUES ('A00002', '00002', '3', '0', '0', '2026-01-11')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, PERIODO, BLOQUEIO, FINANCEIRO, DT_EMISSAO) VALUES ('A00003', '00001', '9', '1', '0', '2026-01-12')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) VALUES ('A00001', 1, 'ANA01', 'P', 'AZ', 'P', 10, 0, 20, '2026-02-01')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) VALUES ('A00001', 2, 'ANA01', 'P', 'AZ', 'M', 0, 5, 20, '2026-02-01')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) VALUES ('A00002', 1, 'ANA01', 'P', 'AZ', 'P', 3, 0, 20, '2026-02-01')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) VALUES ('A00002', 2, 'ANA02', 'P', 'AZ', 'U', 7, 0, 20, '2026-02-01')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) VALUES ('A00003', 1, 'ANA01', 'P', 'AZ', 'P', 100, 0, 20, '2026-02-01')",
             // Flows: the blouse's part 01 starts in cutting (3 days, Monday to Friday) and is sewn after.
             "INSERT INTO PRO_FLUXO_001 (CODIGO, PARTE, FLUXO, PADRAO) VALUES ('ANA01', '01', '01', 'S')",
             "INSERT INTO PRO_FLUXO_001 (CODIGO, PARTE, FLUXO, PADRAO) VALUES ('ANA02', '01', '02', 'S')",
             "INSERT INTO FLUXO_001 (CODIGO, ORDEM, SETOR, DESCRICAO) VALUES ('01', 1, '010', 'CORTE')",
             "INSERT INTO FLUXO_001 (CODIGO, ORDEM, SETOR, DESCRICAO) VALUES ('01', 2, '020', 'COSTURA')",
             "INSERT INTO FLUXO_001 (CODIGO, ORDEM, SETOR, DESCRICAO) VALUES ('02', 1, '030', 'TRICO')",
             "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, DIAS, DIAS_SEMANA) VALUES ('010', 'CORTE', 3, 5)",
             "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, DIAS, DIAS_SEMANA) VALUES ('020', 'COSTURA', 2, 5)",
             "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, DIAS, DIAS_SEMANA) VALUES ('030', 'TRICO', 2, 0)",
             "INSERT INTO TABELA_001 (NUMERO, CODIGO, PARTE, SETOR, OBSERVACAO) VALUES ('001', 'ANA01', '01', '020', 'LINHA 2')",
         })
      Sql(s);
  }

  std::string Linhas(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i) r += (i ? "|" : "") + (row[i].IsNull() ? std::string() : row[i].AsString());
      r += "\n";
    }
    c->DefaultTransaction().Commit();
    return r;
  }
  template <class T>
  T* C(const char* nome) {
    auto* c = dynamic_cast<T*>(tela->FindComponent(nome));
    if (!c) ADD_FAILURE() << "componente " << nome;
    return c;
  }
  std::string Mensagens(size_t desde = 0) {
    std::string r;
    for (size_t i = desde; i < driver->Shown.size(); ++i) r += std::string(driver->Shown[i].Text) + "\n";
    return r;
  }
  void Abre() {
    Entra("MASTER");
    tela = AbreTela("modSales", "TfmVenAnalisePed");
    ASSERT_NE(tela, nullptr) << Mensagens();
  }
  void Consulta() {
    C<TEdit>("EdtColecao")->SetText("'C1'");
    UserClick(C<TControl>("btnExecutaSQL"));
  }
  TClientDataSet* Lista() { return C<TClientDataSet>("tbProdutos"); }
  double Campo(const char* codigo, const char* campo) {
    EXPECT_TRUE(Lista()->Locate("Codigo", Variant(codigo))) << codigo;
    return Lista()->FieldByName(campo)->AsFloat();
  }
  std::string Grade(const char* nome) {
    auto* g = C<TStringGrid>(nome);
    std::string r;
    for (int l = 0; l < g->RowCount(); ++l) {
      for (int c = 0; c < g->ColCount(); ++c) r += (c ? "|" : "") + std::string(g->Cells(c, l));
      r += "\n";
    }
    return r;
  }
  TForm* tela = nullptr;
};

// The list: open and invoiced sales of active periods, stock of the deposit, need and surplus per colour
// and size (a surplus never offsets a shortfall), the share of sales; the grids of the current product.
TEST_P(VenAnalisePedTest, ListaENecessidade) {
  Abre();
  EXPECT_EQ(C<TEdit>("EdtDeposito")->Text(), "'01'");
  size_t n = driver->Shown.size();
  UserClick(C<TControl>("btnExecutaSQL"));
  EXPECT_EQ(Mensagens(n), "Coleção Inválida.\n");
  EXPECT_TRUE(Lista()->IsEmpty());

  Consulta();
  EXPECT_EQ(Lista()->RecordCount(), 3) << Mensagens();
  Lista()->First();
  EXPECT_EQ(Lista()->FieldByName("Codigo")->AsString(), "ANA01");  // most open sales first
  EXPECT_EQ(Campo("ANA01", "Qtde_Ped"), 13);                      // the inactive period is left out
  EXPECT_EQ(Campo("ANA01", "Qtde_Fat"), 5);
  EXPECT_EQ(Campo("ANA01", "Qtde_Est"), 10);
  EXPECT_EQ(Campo("ANA01", "Qtde_Nec"), 9);    // P: 4 - 13
  EXPECT_EQ(Campo("ANA01", "Qtde_Saldo"), 6);  // M: 6, not set against P
  EXPECT_EQ(Campo("ANA01", "Perc_TotVen"), 72);  // 18 of 25 units sold
  EXPECT_EQ(Campo("ANA02", "Qtde_Nec"), 5);
  EXPECT_EQ(Campo("ANA03", "Qtde_Ped"), 0);  // no stock items: listed once, all zero
  EXPECT_EQ(Campo("ANA03", "Perc_TotVen"), 0);
  EXPECT_EQ(C<TEdit>("EdtTotPed")->Text(), "20");
  EXPECT_EQ(C<TEdit>("EdtTotNec")->Text(), "14");

  // The grids of the blouse: colours by their order, sizes by the size band.
  ASSERT_TRUE(Lista()->Locate("Codigo", Variant("ANA01")));
  EXPECT_EQ(Grade("StgNecess"), "Cor|Descricao|P|M\nAZ|AZUL|-9|6\nVM|VERMELHO|0|0\n");
  EXPECT_EQ(Grade("StgPedido"), "Cor|Descricao|P|M\nAZ|AZUL|13|0\nVM|VERMELHO|0|0\n");
  EXPECT_EQ(Grade("StgEstoque"), "Cor|Descricao|P|M\nAZ|AZUL|4|6\nVM|VERMELHO|0|0\n");

  // The "Cores" tab: per colour the sales share of each size, the totals and the need.
  auto* d = C<TStringGrid>("StgDisp");
  ASSERT_EQ(d->RowCount(), 29);
  EXPECT_EQ(d->Cells(2, 2), "AZ - AZUL");
  EXPECT_EQ(d->Rows(3), (std::vector<String>{"AZ", "DisV", "Distribuição Vozuv (100,00%)", "72,22", "27,78"}));
  EXPECT_EQ(d->Rows(5), (std::vector<String>{"AZ", "TotV", "Total Vozuv", "13", "5"}));
  EXPECT_EQ(d->Rows(14), (std::vector<String>{"AZ", "Nece", "Necessidade(=)", "-9", "6"}));
  EXPECT_EQ(d->Cells(2, 16), "VM - VERMELHO");
  EXPECT_EQ(d->CellStyleOf(3, 14).Color, clRed);

  // A programme by the sales share: 100 pieces less what stock covers, spread again over the sizes.
  driver->AnswerInput("100");
  UserMenuClick(C<TMenuItem>("GerarOPcombasenoPercdaVozuv1"));
  EXPECT_EQ(Grade("StgProgOF"), "Cor|Descricao|P|M\nAZ|AZUL|75|25\nVM|VERMELHO|0|0\n");
  ASSERT_TRUE(Lista()->Locate("Codigo", Variant("ANA03")));
  n = driver->Shown.size();
  UserMenuClick(C<TMenuItem>("GerarOPcombasenoPercdaVozuv1"));
  EXPECT_EQ(Mensagens(n), "Não foram encontradas vendas para esse produto.\n");

  // Released orders only: the open sales drop, the invoiced ones stay.
  C<TRadioGroup>("RgSituacao")->SetItemIndex(1);
  UserClick(C<TControl>("btnExecutaSQL"));
  EXPECT_EQ(Campo("ANA01", "Qtde_Ped"), 10);
  EXPECT_EQ(Campo("ANA01", "Qtde_Fat"), 5);
  EXPECT_EQ(Campo("ANA01", "Qtde_Nec"), 6);
}

// A programme from the need becomes production orders: the first number of the period asked once,
// "Sim Todos" for the rest; a sector working no day stops the run and leaves no order; once fixed, the
// orders carry their lines, the workshop shipment of the first sector with its return date, and the
// sector steps of the piece-rate rows.
TEST_P(VenAnalisePedTest, GeraOrdensDeProducaoTudoOuNada) {
  Abre();
  Consulta();
  C<TVXDateEdit>("EdtDtIni")->SetDate(EncodeDate(2026, 12, 17));  // a Thursday
  C<TVXDateEdit>("EdtDtFim")->SetDate(EncodeDate(2026, 12, 30));
  C<TEdit>("EdtCodPer")->SetText("3");
  auto programa = [&] {
    for (const char* p : {"ANA01", "ANA02"}) {
      ASSERT_TRUE(Lista()->Locate("Codigo", Variant(p)));
      UserMenuClick(C<TMenuItem>("AplicarpProduoProduto1"));
    }
  };
  programa();
  EXPECT_EQ(Campo("ANA01", "Qtde_Prog"), 9);
  EXPECT_EQ(Campo("ANA02", "Qtde_Prog"), 5);
  EXPECT_EQ(C<TEdit>("EdtTotalProg")->Text(), "14");

  size_t n = driver->Shown.size();
  driver->AnswerInput("300001").Answer(mbYesToAll);
  try {
    UserClick(C<TControl>("BitBtn1"));
  } catch (const Exception& e) {
    driver->Shown.push_back({vcl::TScriptedUIDriver::dkMessageBox, e.Message});
  }
  EXPECT_NE(Mensagens(n).find("dias de trabalho"), std::string::npos) << Mensagens(n);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM OF1_001"), "0\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM OF_ITEN_001"), "0\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM FACCAO_001"), "0\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM OF_SETOR_001"), "0\n");

  Sql("UPDATE CADFLUXO_001 SET DIAS_SEMANA = 6 WHERE CODIGO = '030'");
  n = driver->Shown.size();
  driver->AnswerInput("300001").Answer(mbYesToAll);
  UserClick(C<TControl>("BitBtn1"));
  ASSERT_GE(driver->Shown.size(), n + 3) << Mensagens(n);
  EXPECT_EQ(driver->Shown[n].Value, "300001");  // the proposal: period 3, four zeros and 1
  EXPECT_EQ(driver->Shown[n + 1].Text, "Tem certeza que deseja gerar OF Nr. 300001?");
  EXPECT_EQ(driver->Shown.back().Text, "Processo concluído.");
  EXPECT_EQ(Mensagens(n).find("300002?"), std::string::npos);  // "Sim Todos": no second question
  EXPECT_EQ(Linhas("SELECT NUMERO, CODIGO, PERIODO, PARTE, CAST(ATIVOS AS INTEGER), OBSERVACAO FROM OF1_001 ORDER BY NUMERO"),
            "300001|ANA01|3|01|9|OF gerada automaticamente através da análise de necessidades.\n"
            "300002|ANA02|3|01|5|OF gerada automaticamente através da análise de necessidades.\n");
  // A colour with one programmed size gets a line for every size; a colour with none gets no line.
  EXPECT_EQ(Linhas("SELECT NUMERO, COR, TAM, CAST(QTDE AS INTEGER) FROM OF_ITEN_001 ORDER BY NUMERO, COR, TAM"),
            "300001|AZ|M|0\n300001|AZ|P|9\n300002|AZ|U|5\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, COR, TAM, CAST(QT_ORIG AS INTEGER), OP, CODCLI, FLUXO, PARTE, DT_R FROM FACCAO_001 "
                   "ORDER BY NUMERO"),
            "300001|AZ|P|9|010|00009|01|01|22/12/2026\n300002|AZ|U|5|030|00009|02|01|19/12/2026\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, SETOR, ORDEM, PARTE, LOCAL FROM OF_SETOR_001"), "300001|020|2|01|LINHA 2\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'LANCADO OF%'"), "2\n");
}

// The shortfall of the current product becomes a purchase request, one line per colour and size short.
TEST_P(VenAnalisePedTest, SolicitacaoDeCompraDaNecessidade) {
  Abre();
  Consulta();
  ASSERT_TRUE(Lista()->Locate("Codigo", Variant("ANA01")));
  const size_t n = driver->Shown.size();
  UserMenuClick(C<TMenuItem>("ComBasenaNecessidade2"));
  EXPECT_EQ(Mensagens(n), "Solicitação de compra 000001 gerada com sucesso.\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, STATUS, TIPO FROM SOL_COMPRA_001"), "000001|A|C\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, DESCRICAO, UNI_COM, COR, TAM, ORDEM, CAST(QTDE AS INTEGER), TP_ITEM FROM SOL_ITEN_001"),
            "ANA01|BLUSA|UN|AZ|P|1|9|P\n");
}

// A projection spread over the products, stored under a new number (a size of 0 leaves no row), read
// back through the filter, programmed at half and put into production with its write-down, then deleted.
TEST_P(VenAnalisePedTest, ProjecaoGravadaProgramadaEExcluida) {
  Abre();
  Consulta();
  driver->AnswerInput("10");
  UserMenuClick(C<TMenuItem>("GerarprojeoporquantnoProduto1"));
  EXPECT_EQ(Campo("ANA01", "Qtde_Proj"), 10);
  EXPECT_EQ(Campo("ANA02", "Qtde_Proj"), 10);
  ASSERT_TRUE(Lista()->Locate("Codigo", Variant("ANA01")));
  EXPECT_EQ(Grade("StgProjecao"), "Cor|Descricao|P|M|Total\nAZ|AZUL|3|3|6\nVM|VERMELHO|2|2|4\n");
  auto* g = C<TStringGrid>("StgProjecao");
  C<TPageControl>("PageControl2")->SelectTabByUser(C<TTabSheet>("tsProjecao"));
  tela->SetActiveControl(g);
  g->SetCells(3, 2, "0");
  tela->SetActiveControl(C<TWinControl>("EdtNumProj"));
  EXPECT_EQ(Campo("ANA01", "Qtde_Proj"), 8);

  size_t n = driver->Shown.size();
  driver->Answer(mbYes);
  UserClick(C<TControl>("BitBtn2"));
  EXPECT_EQ(Mensagens(n), "Tem certeza que deseja gravar a projeção?\nProjeção 000001 gravada com sucesso.\n");
  EXPECT_EQ(C<TEdit>("EdtNumProj")->Text(), "000001");
  EXPECT_EQ(Linhas("SELECT CODIGO, COR, TAM, CAST(QTDE AS INTEGER) FROM PED_PROJECAO_001 WHERE NUMERO = '000001' "
                   "ORDER BY CODIGO, COR, TAM"),
            "ANA01|AZ|M|3\nANA01|AZ|P|3\nANA01|VM|P|2\nANA02|AZ|U|10\n");

  C<TEdit>("EdtProjecao")->SetText("000001");
  UserClick(C<TControl>("btnExecutaSQL"));
  EXPECT_EQ(Campo("ANA01", "Qtde_Proj"), 8);
  ASSERT_TRUE(Lista()->Locate("Codigo", Variant("ANA01")));
  driver->AnswerInput("50");
  UserMenuClick(C<TMenuItem>("GerarOPcombase1"));
  EXPECT_EQ(Grade("StgProgOF"), "Cor|Descricao|P|M\nAZ|AZUL|1|1\nVM|VERMELHO|1|0\n");
  C<TEdit>("EdtCodPer")->SetText("3");
  n = driver->Shown.size();
  driver->Answer(mbYes).AnswerInput("300001").Answer(mbYes);
  UserClick(C<TControl>("BitBtn1"));
  EXPECT_EQ(driver->Shown[n].Text, "Deseja baixar as quantidades da projeção?");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM OF1_001"), "1\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, COR, TAM, CAST(QTDE AS INTEGER) FROM PED_PROJECAO_001 ORDER BY CODIGO, COR, TAM"),
            "ANA01|AZ|M|2\nANA01|AZ|P|2\nANA01|VM|P|1\nANA02|AZ|U|10\n");

  n = driver->Shown.size();
  driver->Answer(mbYes);
  UserClick(C<TControl>("BitBtn4"));
  EXPECT_EQ(Mensagens(n), "Tem certeza que deseja excluir a projeção 000001?\nProjeção 000001 excluída com sucesso.\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM PED_PROJECAO_001"), "0\n");
}

// The materials of a stored projection: one row per input and colour summed over the products, sizes
// outside a sheet line's band and input colours "*****" left out; printed by its template.
TEST_P(VenAnalisePedTest, ConsumosDaProjecao) {
  for (const char* s : {
           "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'SIS', 20, 'Graficos', 'S')",
           "INSERT INTO GRUPO_MA_001 (CODIGO, DESCRICAO) VALUES ('TEC', 'TECIDOS')",
           "UPDATE MATERIAL_001 SET GRUPO = 'TEC' WHERE CODIGO = 'TEC01'",
           "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, GRUPO) VALUES ('LIN01', 'LINHA', 'UN', 'S', 'TEC')",
           "INSERT INTO PCPAPL_001 (CODIGO, DESCRICAO) VALUES ('CORP', 'CORPO')",
           "INSERT INTO PCPFAIXA_001 (FAIXA, TAM01, TAM02) VALUES ('F1', 'P', 'M')",
           "INSERT INTO PCPFAIXA_001 (FAIXA, TAM01) VALUES ('FU', 'U')",
           "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO, APLICACAO, FAIXA, CONSUMO) VALUES ('ANA01', 1, 'M', 'TEC01', 'CORP', 'F1', 1.5)",
           "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO, APLICACAO, FAIXA, CONSUMO) VALUES ('ANA01', 2, 'M', 'LIN01', 'CORP', 'F1', 0.1)",
           "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO, APLICACAO, FAIXA, CONSUMO) VALUES ('ANA02', 1, 'M', 'TEC01', 'CORP', 'FU', 2)",
           "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I, FAIXA, APLICACAO) VALUES ('ANA01', 'TEC01', 1, 'AZ', 'AZ', 'F1', 'CORP')",
           "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I, FAIXA, APLICACAO) VALUES ('ANA01', 'TEC01', 1, 'VM', 'VM', 'F1', 'CORP')",
           "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I, FAIXA, APLICACAO) VALUES ('ANA01', 'LIN01', 2, 'AZ', '*****', 'F1', 'CORP')",
           "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I, FAIXA, APLICACAO) VALUES ('ANA02', 'TEC01', 1, 'AZ', 'AZ', 'FU', 'CORP')",
           "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('TEC01', 'AZ', 'L1', '01', 100)",
           "INSERT INTO PED_PROJECAO_001 (NUMERO, CODIGO, COR, TAM, QTDE) VALUES ('000009', 'ANA01', 'AZ', 'P', 4)",
           "INSERT INTO PED_PROJECAO_001 (NUMERO, CODIGO, COR, TAM, QTDE) VALUES ('000009', 'ANA01', 'AZ', 'M', 2)",
           "INSERT INTO PED_PROJECAO_001 (NUMERO, CODIGO, COR, TAM, QTDE) VALUES ('000009', 'ANA01', 'VM', 'G', 5)",
           "INSERT INTO PED_PROJECAO_001 (NUMERO, CODIGO, COR, TAM, QTDE) VALUES ('000009', 'ANA01', 'VM', 'P', 2)",
           "INSERT INTO PED_PROJECAO_001 (NUMERO, CODIGO, COR, TAM, QTDE) VALUES ('000009', 'ANA02', 'AZ', 'U', 3)",
       })
    Sql(s);
  Abre();
  size_t n = driver->Shown.size();
  UserClick(C<TControl>("BitBtn3"));
  EXPECT_EQ(Mensagens(n), "Informe uma projeção para necessidade de consumos.\n");
  C<TEdit>("EdtProjecao")->SetText("000009");
  n = driver->Shown.size();
  driver->AnswerModal([](TCustomForm& m) {
    EXPECT_EQ(m.Caption(), "Modo de Impressão");
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  UserClick(C<TControl>("BitBtn3"));
  auto* t = C<TClientDataSet>("TbConsumo");
  std::string r;
  for (t->First(); !t->Eof(); t->Next())
    r += std::string(t->FieldByName("Insumo")->AsString()) + "|" + std::string(t->FieldByName("Cor")->AsString()) + "|" +
         std::string(t->FieldByName("DescCor")->AsString()) + "|" + std::string(t->FieldByName("grupo")->AsString()) + "|" +
         std::string(FormatFloat("0.###", t->FieldByName("Consumo")->AsFloat())) + "|" +
         std::string(FormatFloat("0", t->FieldByName("Qtde_Est")->AsFloat())) + "\n";
  EXPECT_EQ(r, "TEC01|AZ|AZUL|TEC|15|100\nTEC01|VM|VERMELHO|TEC|3|0\n") << Mensagens(n);
  auto* rep = C<TprReport>("prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0) << Mensagens(n);
  std::string texto;
  for (auto& o : rep->GetEndPage(0).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"Consumos da Projeção", "Grupo TEC - TECIDOS", "MALHA PENTEADA", "15,000", "VERMELHO"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
}

VX_DB_SERVERS(VenAnalisePedTest);

}  // namespace
