// Receivable instalments written by TRecDuplicata and the numbers of remittance batches.
#include <gtest/gtest.h>

#include <set>

#include "FuncaoRec.h"
#include "support/faturamento_base.h"
#include "vcl/eventloop.h"

class DuplicatasTest : public FaturamentoDbTest {
protected:
  void SetUp() override {
    FaturamentoDbTest::SetUp();
    if (IsSkipped()) return;
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002", EsquemaDe({"RECEBER"}));
    con->DefaultTransaction().Commit();
    vcl::UseVirtualClock(vcl::EncodeDate(2024, 6, 15) + 0.5);
  }
  void TearDown() override {
    vcl::UseWallClock();
    FaturamentoDbTest::TearDown();
  }
  std::string Coluna(const std::string& coluna, const std::string& numero, const std::string& tabela = "RECEBER_001") {
    return Valor("SELECT " + coluna + " FROM " + tabela + " WHERE NUMERO = '" + numero + "'");
  }
};

TEST_P(DuplicatasTest, EveryKindWritesItsStatusCode) {
  const std::pair<TStatusDuplicata, const char*> casos[] = {
      {tpDuplicata, "N"}, {tpAntecipacao, "A"}, {tpOrcamento, "O"}, {tpCheque, "CH"},     {tpCancelada, "C"},
      {tpDesdobrada, "D"}, {tpAgrupada, "G"},   {tpDevolucao, "DV"}, {tpChequeDev, "CD"},
  };
  TRecDuplicata d(tpDuplicata);
  int i = 0;
  for (auto [status, codigo] : casos) {
    d.Status = status;
    d.Numero = "100/" + std::to_string(++i);
    EXPECT_EQ(d.StatusDuplicata(), codigo);
    d.IncluiDuplicata();
    db->CommitRetaining();  // the caller commits
    EXPECT_EQ(Coluna("STATUS", d.Numero), codigo);
  }
}

TEST_P(DuplicatasTest, IncluiAndAlteraWriteTheirColumns) {
  TRecDuplicata d(tpCheque);
  d.Numero = "000123/1";
  d.CodCli = "00001";
  d.CodRep = "R1";
  d.Fatura = "000123";
  d.Valor = vcl::Currency(150.25);
  d.ValorFatura = vcl::Currency(300.5);
  d.ValorPago = vcl::Currency(10);
  d.Juros = vcl::Currency(99);  // never written by an insert
  d.ValorOriginal = vcl::Currency(1);
  d.DataOriginal = vcl::EncodeDate(2020, 1, 1);
  d.DataVencimento = vcl::EncodeDate(2024, 7, 15) + 0.75;
  d.DataEmissao = vcl::EncodeDate(2024, 6, 15);
  d.Observacao = "Entrega d'Ávila";
  d.Comissao3 = vcl::Currency(1.5);
  d.ValorSubst = vcl::Currency(7.1);
  d.Lancamento = "000042";
  d.TipoFat = "V";
  d.CH_Emissor = "JOSÉ";
  d.NumeroCupom = 77;
  d.PesoBruto = 2.5;
  d.IncluiDuplicata();
  db->CommitRetaining();
  const std::string n = d.Numero;
  struct Caso {
    const char *coluna, *valor;
  } incluidos[] = {
      {"VALOR2", "150,25"},         {"VALOR", "300,5"},        {"VALOR_PAGO", "10"},     {"JUROS", "0"},
      {"VAL_ORIGIN", "150,25"},     {"DT_VENCTO", "15/07/2024"}, {"ORIGINAL", "15/07/2024"},
      {"EXTRACT(YEAR FROM DT_PREVISAO)", "1899"}, {"OBS", "Entrega d'Ávila"}, {"COM3", "1,5"},         {"VAL_SUBST", "7,1"},
      {"LANCAMENTO", "000042"},     {"TIPFAT", "V"},           {"EMISSOR_CH", "JOSÉ"},   {"NRO_CUPOM", "77"},
      {"PESOB", "2,5"},             {"STATUS", "CH"},          {"CODREP2", ""},
  };
  for (auto& c : incluidos) EXPECT_EQ(Coluna(c.coluna, n), c.valor) << c.coluna;

  // A rewrite keeps what settlement and invoicing own.
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 20, JUROS = 3, VAL_DEV = 4, DESCONTO = 5 WHERE NUMERO = '000123/1'");
  d.Status = tpDuplicata;
  d.Valor = vcl::Currency(160);
  d.ValorPago = vcl::Currency(0);
  d.Lancamento = "999999";
  d.TipoFat = "X";
  d.DataVencimento = vcl::EncodeDate(2024, 8, 1);
  d.Observacao = "nova";
  d.AlteraDuplicata();
  db->CommitRetaining();
  const Caso alterados[] = {
      {"VALOR2", "160"},       {"VAL_ORIGIN", "150,25"}, {"DT_VENCTO", "01/08/2024"}, {"ORIGINAL", "15/07/2024"},
      {"VALOR_PAGO", "20"},    {"JUROS", "3"},           {"VAL_DEV", "4"},            {"DESCONTO", "5"},
      {"STATUS", "CH"},        {"LANCAMENTO", "000042"}, {"TIPFAT", "V"},             {"OBS", "nova"},
      {"DT_STATUS", "15/06/2024"},
  };
  for (auto& c : alterados) EXPECT_EQ(Coluna(c.coluna, n), c.valor) << c.coluna;
  d.Numero = "999/9";  // no such row: nothing happens
  d.AlteraDuplicata();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "1");
}

TEST_P(DuplicatasTest, TheTableOfAnotherCompanyAndTheCallersTransaction) {
  TRecDuplicata d(tpDuplicata);
  d.Numero = "1/1";
  d.Empresa = "_002";
  d.IncluiDuplicata();
  db->CommitRetaining();
  EXPECT_EQ(Coluna("STATUS", "1/1", "RECEBER_002"), "N");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "0");
  d.Empresa = "_002 WHERE 1=1";
  EXPECT_THROW(d.AlteraDuplicata(), vcl::EDatabaseError);

  // On the caller's connection the row waits for the caller's commit.
  auto fat = NovaConexao();
  fat->Transaction()->AutoCommit = false;
  d.Empresa = "";
  d.SetDatabase(*fat);
  d.Numero = "1/2";
  d.IncluiDuplicata();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "0");
  fat->Rollback();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "0");
  d.IncluiDuplicata();
  fat->Commit();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "1");
}

TEST_P(DuplicatasTest, BatchNumbers) {
  struct Caso {
    const char* nome;
    std::vector<std::string> dados;
    const char* tipo;
    std::vector<std::string> esperados;
  } casos[] = {
      {"no batch yet", {}, "R", {"000001", "000002"}},
      {"lower case counts with upper case", {}, "r", {"000001", "000002"}},
      {"after the greatest batch of the type, over receivables' batches",
       {"INSERT INTO BORDERO_001 (NUMERO, TIPO) VALUES (7, 'R')", "INSERT INTO BORDERO_001 (NUMERO, TIPO) VALUES (30, 'P')",
        "INSERT INTO RECEBER_001 (NUMERO, BORDERO) VALUES ('A', 8)",
        "INSERT INTO RECEBER_001 (NUMERO, BORDERO) VALUES ('B', 9)",
        "INSERT INTO RECEBER_001 (NUMERO, BORDERO) VALUES ('C', 11)"},
       "R",
       {"000010", "000012"}},
      {"payables' batches compared as whole numbers",
       {"INSERT INTO BORDERO_001 (NUMERO, TIPO) VALUES (3, 'P')",
        "INSERT INTO PAGTO_001 (NUM_AP, LOTE) VALUES ('1', '4')",
        "INSERT INTO PAGTO_001 (NUM_AP, LOTE) VALUES ('2', '000005')",
        "INSERT INTO PAGTO_001 (NUM_AP, LOTE) VALUES ('3', 'LOTE7')",  // no number: no batch, no error
        "INSERT INTO PAGTO_001 (NUM_AP, LOTE) VALUES ('4', NULL)",
        "INSERT INTO RECEBER_001 (NUMERO, BORDERO) VALUES ('A', 6)"},
       "P",
       {"000006", "000007"}},
      {"another type: no further test", {"INSERT INTO RECEBER_001 (NUMERO, BORDERO) VALUES ('A', 1)"}, "X",
       {"000001"}},
      {"more than six digits", {"INSERT INTO BORDERO_001 (NUMERO, TIPO) VALUES (1234567, 'R')"}, "R", {"1234568"}},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"BORDERO_001", "RECEBER_001", "PAGTO_001", "RESERVA_NUMERO_001"})
      Sql(std::string("DELETE FROM ") + t);
    for (auto& s : c.dados) Sql(s);
    for (auto& e : c.esperados) EXPECT_EQ(FuncaoRec::ProximoNumeroBordero(c.tipo), e);
  }
}

TEST_P(DuplicatasTest, TwoConnectionsNeverTakeTheSameBatchNumber) {
  constexpr int kVezes = 500;
  const auto numeros = DuasEstacoes<std::string>([](TVXDatabase& con, int, std::vector<std::string>& saida) {
    for (int i = 0; i < kVezes; ++i) saida.push_back(FuncaoRec::ProximoNumeroBordero("R", &con));
  });
  const std::set<std::string> todos(numeros.begin(), numeros.end());
  EXPECT_EQ(todos.size(), size_t(2 * kVezes));
}

VX_DB_SERVERS(DuplicatasTest);
