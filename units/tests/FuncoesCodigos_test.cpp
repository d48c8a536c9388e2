// Next codes and reserved codes.
#include <set>

#include "VXQuery.h"
#include "vcl/memds.h"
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
  // An integer code column.
  dados->empPat = "_001";
  Sql("INSERT INTO TECELB_001 (NUMERO, CODIGO, COR, ORDEM) VALUES ('1', 'T', '1', 1)");
  EXPECT_EQ(Proximo("TECELB", "ORDEM", 3), "002");
  // A counter that holds no number starts again at 1.
  dados->empPat = "_001";
  Sql("UPDATE CODIGOS_001 SET PROXIMO = NULL WHERE TABELA = 'PEDIDO'");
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
  const auto codigos = DuasEstacoes<std::string>([](TVXDatabase& con, int, std::vector<std::string>& saida) {
    for (int n = 0; n < kVezes; ++n) saida.push_back(ProximoNaConexao(con, "PEDIDO", "NUMERO", 8));
  });
  const std::set<std::string> todos(codigos.begin(), codigos.end());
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

TEST_P(FuncoesCodigosTest, LotAndMovementSequencesFollowTheData) {
  EXPECT_EQ(ProximoRolo("2401000"), "001");
  EXPECT_EQ(ProximaOrdemTecelB("ABCDEF"), "001");
  EXPECT_EQ(Proximo_FacMov("000001", "01", "A"), "1");

  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO) VALUES ('M1', '1', '240100007', '1')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO) VALUES ('M1', '1', '240100002', '1')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO) VALUES ('M1', '1', '2401', '1')");  // too short
  EXPECT_EQ(ProximoRolo("2401000"), "008");
  // Lots that are no numbers: the plain maximum.
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO) VALUES ('M2', '1', 'RL0000011', '1')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO) VALUES ('M2', '1', 'RL0000009', '1')");
  EXPECT_EQ(ProximoRolo("RL"), "012");

  Sql("INSERT INTO TECELB_001 (NUMERO, CODIGO, COR, ORDEM, LOTE) VALUES ('1', 'T', '1', 1, 'ABCDEF012')");
  Sql("INSERT INTO TECELB_001 (NUMERO, CODIGO, COR, ORDEM, LOTE) VALUES ('1', 'T', '1', 2, 'ABCDEF003')");
  EXPECT_EQ(ProximaOrdemTecelB("ABCDEF"), "013");

  Sql("INSERT INTO FACCAO_001 (CODCLI, COR, NUMERO, OP, TAM, CODIGO, PARTE, MOV) VALUES ('C', '1', '000001', '01', 'P', 'X', 'A', 4)");
  Sql("INSERT INTO FACCAO_001 (CODCLI, COR, NUMERO, OP, TAM, CODIGO, PARTE, MOV) VALUES ('C', '1', '000001', '01', 'M', 'X', 'A', NULL)");
  Sql("INSERT INTO FACCAO_001 (CODCLI, COR, NUMERO, OP, TAM, CODIGO, PARTE, MOV) VALUES ('C', '1', '000001', '01', 'G', 'X', 'B', 9)");
  EXPECT_EQ(Proximo_FacMov("000001", "01", "A"), "5");
}

TEST_P(FuncoesCodigosTest, ConfiguraQueryWorksOnAnAutoCommitConnectionOfItsOwn) {
  // Pending work of the shared transaction.
  db->Driver()->ExecuteDirect("INSERT INTO PEDIDO_001 (NUMERO) VALUES ('P1')", &db->Transaction()->Handle());
  TVXQuery* q = nullptr;
  TVXTransaction* t = nullptr;
  TVXDatabase* c = nullptr;
  ConfiguraQuery(q, t, c);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, db.get());
  EXPECT_EQ(q->Database(), c);
  q->SQL().SetText("INSERT INTO PEDIDO_001 (NUMERO) VALUES ('P2')");
  q->ExecSQL();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001"), "1");  // P2 committed, P1 still pending
  delete q;
  delete t;
  delete c;
  db->Rollback();
  EXPECT_EQ(Valor("SELECT NUMERO FROM PEDIDO_001"), "P2");

  // With a transaction given, the query goes to the connection given.
  TVXQuery* q2 = nullptr;
  TVXTransaction* t2 = db->Transaction();
  TVXDatabase* c2 = db.get();
  ConfiguraQuery(q2, t2, c2);
  EXPECT_EQ(q2->Database(), db.get());
  delete q2;
  TVXDatabase* shared = nullptr;
  GetConection(shared);
  EXPECT_EQ(shared, db.get());
}

VX_DB_SERVERS(FuncoesCodigosTest);

// A dataset whose refresh brings one more row, as a re-read query would.
class TRecarregavel : public vcl::TClientDataSet {
public:
  using vcl::TClientDataSet::TClientDataSet;
  std::string proxima;

protected:
  void InternalRefresh() override {
    if (!proxima.empty()) AppendRecordValues({vcl::Variant(proxima)});
  }
};

TEST(FuncoesRefresh, ExecutaRefreshKeepsTheRecordNumber) {
  TRecarregavel ds;
  ds.FieldDefs().Add("NUMERO", vcl::ftString, 10);
  ds.CreateDataSet();
  for (auto n : {"A", "B", "C"}) ds.AppendRecordValues({vcl::Variant(n)});
  ds.SetRecNo(2);
  ds.proxima = "D";
  ExecutaRefresh(ds);
  EXPECT_EQ(ds.RecordCount(), 4);
  EXPECT_EQ(ds.RecNo(), 2);
  EXPECT_EQ(ds.FieldByName("NUMERO")->AsString(), "B");
  ds.SetRecNo(4);
  ds.proxima.clear();
  ExecutaRefresh(ds);
  EXPECT_EQ(ds.RecNo(), 4);
}
