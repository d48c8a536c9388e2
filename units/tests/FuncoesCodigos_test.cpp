// Next codes and reserved codes.
#include <set>
#include <thread>

#include "funcoes_fixture.h"

using namespace Funcoes;

class FuncoesCodigosTest : public FuncoesDbTest {};

TEST_P(FuncoesCodigosTest, ProximoCreatesTheCounterAndSkipsUsedCodes) {
  EXPECT_EQ(Proximo("PEDIDO", "NUMERO", 6), "000001");
  EXPECT_EQ(Valor("SELECT PROXIMO FROM CODIGOS_001 WHERE TABELA = 'PEDIDO' AND CAMPO = 'NUMERO'"), "2");
  EXPECT_EQ(Valor("SELECT TAMANHO FROM CODIGOS_001 WHERE TABELA = 'PEDIDO' AND CAMPO = 'NUMERO'"), "6");
  // The stored length wins over the one asked for.
  EXPECT_EQ(Proximo("PEDIDO", "NUMERO", 4), "000002");
  // Codes already used in the table are passed over; the counter ends after the code returned.
  Sql("INSERT INTO PEDIDO_001 (NUMERO) VALUES ('000003')");
  Sql("INSERT INTO PEDIDO_001 (NUMERO) VALUES ('000004')");
  EXPECT_EQ(Proximo("PEDIDO", "NUMERO", 6), "000005");
  EXPECT_EQ(Valor("SELECT PROXIMO FROM CODIGOS_001 WHERE TABELA = 'PEDIDO' AND CAMPO = 'NUMERO'"), "6");
  // Each company counts on its own.
  dados->empPat = "_002";
  EXPECT_EQ(Proximo("PEDIDO", "NUMERO", 3), "001");
  // A counter that holds no number starts again at 1.
  dados->empPat = "_001";
  Sql("UPDATE CODIGOS_001 SET PROXIMO = NULL");
  EXPECT_EQ(Proximo("PEDIDO", "NUMERO", 6), "000001");
  EXPECT_EQ(Valor("SELECT PROXIMO FROM CODIGOS_001 WHERE TABELA = 'PEDIDO' AND CAMPO = 'NUMERO'"), "2");
}

TEST_P(FuncoesCodigosTest, ACodeStaysTakenWhenTheOperationFails) {
  try {
    TVXOperacao op(*db);
    Sql("INSERT INTO PEDIDO_001 (NUMERO) VALUES ('X')");
    EXPECT_EQ(Proximo("PEDIDO", "NUMERO", 6), "000001");
    // Already visible to other workstations while the operation is open.
    EXPECT_EQ(Valor("SELECT PROXIMO FROM CODIGOS_001 WHERE TABELA = 'PEDIDO'"), "2");
    throw vcl::Exception("falha");
  } catch (const vcl::Exception&) {
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001"), "0");
  EXPECT_EQ(Proximo("PEDIDO", "NUMERO", 6), "000002");
}

TEST_P(FuncoesCodigosTest, TwoConnectionsNeverReceiveTheSameCode) {
  EXPECT_EQ(Proximo("PEDIDO", "NUMERO", 8), "00000001");
  constexpr int kVezes = 1000;
  std::vector<std::string> codigos[2];
  std::string erro[2];
  auto trabalho = [&](int i) {
    try {
      auto con = NovaConexao();
      con->Transaction()->AutoCommit = true;
      for (int n = 0; n < kVezes; ++n) codigos[i].push_back(ProximoNaConexao(*con, "PEDIDO", "NUMERO", 8));
    } catch (const std::exception& e) {
      erro[i] = e.what();
    }
  };
  std::thread a(trabalho, 0), b(trabalho, 1);
  a.join();
  b.join();
  EXPECT_EQ(erro[0], "");
  EXPECT_EQ(erro[1], "");
  std::set<std::string> todos(codigos[0].begin(), codigos[0].end());
  todos.insert(codigos[1].begin(), codigos[1].end());
  EXPECT_EQ(todos.size(), size_t(2 * kVezes));
  EXPECT_EQ(*todos.begin(), "00000002");
  EXPECT_EQ(*todos.rbegin(), "00002001");
  EXPECT_EQ(Valor("SELECT PROXIMO FROM CODIGOS_001 WHERE TABELA = 'PEDIDO'"), "2002");
}

TEST_P(FuncoesCodigosTest, ReservationsKeepOneRowPerValue) {
  EXPECT_FALSE(CodigoReservado("ENTIDADE", "CODIGO", "15"));
  ReservaCodigo("ENTIDADE", "CODIGO", "15");
  ReservaCodigo("ENTIDADE", "CODIGO", "15");
  ReservaCodigo("ENTIDADE", "CODIGO", "16");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CODIGOSVALOR_001 WHERE VALOR = 15 AND LIVRE = 0"), "1");  // committed
  EXPECT_TRUE(CodigoReservado("ENTIDADE", "CODIGO", "15"));
  EXPECT_FALSE(CodigoReservado("ENTIDADE", "OUTRO", "15"));
  LiberaCodigos("ENTIDADE", "CODIGO", "15");
  EXPECT_FALSE(CodigoReservado("ENTIDADE", "CODIGO", "15"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CODIGOSVALOR_001"), "1");
  EXPECT_THROW(ReservaCodigo("ENTIDADE", "CODIGO", "1 OR 1=1"), vcl::EConvertError);
}

VX_DB_SERVERS(FuncoesCodigosTest);
