// Stock movements (TEstoque) and reservations (TReserva).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ClassesSis/Estoque.h"
#include "VXQuery.h"
#include "support/estoque_base.h"
#include "vcl/clock.h"

using namespace vcl;

class ClassesEstoqueTest : public EstoqueDbTest {
protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    if (IsSkipped()) return;
    SetClockSource([] { return EncodeDate(2024, 3, 10) + 0.5; });
    for (const char* s : {
             "INSERT INTO DEPOSITO_001 (CODIGO, PRIORIDADE) VALUES ('01', '1')",
             "INSERT INTO DEPOSITO_001 (CODIGO, PRIORIDADE) VALUES ('02', '2')",
             "INSERT INTO UNIDADE_001 (UNIDADE, QTDE) VALUES ('PC', 1)",
             "INSERT INTO UNIDADE_001 (UNIDADE, QTDE) VALUES ('CX', 12)",
             "INSERT INTO PRODUTO_001 (CODIGO, CUSTO, PRECO, UNIDADE, ESTOQUE) VALUES ('CAM01', 10, 25, 'PC', 'S')",
             "INSERT INTO PRODUTO_001 (CODIGO, CUSTO, PRECO, UNIDADE, ESTOQUE) VALUES ('SERV', 1, 1, 'PC', 'N')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA, ORDEM, COMPOSICAO,"
             " QTDE_MIN, QTDE_MAX, QTDE_BRUTO) VALUES ('CAM01', 'AZ', 'P', '01', '000000', '1', 10, '789001', 3,"
             " 'ALGODAO', 2, 50, 0)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA) VALUES"
             " ('CAM01', 'AZ', 'P', '02', '000000', '1', 0, '789009')",
             "INSERT INTO MATERIAL_001 (CODIGO, PRECO, ESTOQUE) VALUES ('FIO01', 3.5, 'S')",
             "INSERT INTO MATERIAL_001 (CODIGO, PRECO, ESTOQUE) VALUES ('BOT01', 0.2, 'S')",
             "INSERT INTO MATERIAL_001 (CODIGO, PRECO, ESTOQUE) VALUES ('ETQ', 0.1, 'N')",
             "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED, LOCAL, QTD_MINIMA, QTD_MAXIMA)"
             " VALUES ('FIO01', 'CRU', 'L1', '01', 10, 5, 'A1', 1, 99)",
         })
      Sql(s);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    EstoqueDbTest::TearDown();
  }
  // A product movement of CAM01 in the default deposit and lot.
  static void Produto(TEstoque& e, TOperacaoEstoque op, const char* cor, const char* tam, const char* unidade,
                      double qtde, double custo, const char* docto) {
    e.ECodigo = "CAM01";
    e.ECor = cor;
    e.ETamanho = tam;
    e.EUnidade = unidade;
    e.EOperacao = op;
    e.EQuantidade = qtde;
    e.ECusto = custo;
    e.EDocumento = docto;
    e.ETipo = "MN";
    e.ECliente = "00001";
  }
  static void Material(TEstoque& e, TOperacaoEstoque op, const char* codigo, const char* lote, double qtde,
                       double custo, const char* docto) {
    e.ECodigo = codigo;
    e.ECor = "CRU";
    e.ELote = lote;
    e.EDeposito = "01";
    e.EOperacao = op;
    e.EQuantidade = qtde;
    e.ECusto = custo;
    e.EDocumento = docto;
    e.ETipo = "EX";
  }
  double Custo() { return StrToFloat(Valor("SELECT CUSTO FROM PRODUTO_001 WHERE CODIGO = 'CAM01'")); }
  // Whether another connection's insert into PA_ITEN comes to wait on a lock (polled on the
  // server's monitoring tables, for at most about ten seconds of polling).
  bool EsperaInsercaoBloqueada() {
    const std::string sql =
        IsFirebird() ? "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
                       "CURRENT_CONNECTION AND MON$SQL_TEXT STARTING WITH 'INSERT INTO PA_ITEN'"
                     : "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                       "wait_event_type = 'Lock' AND query LIKE 'INSERT INTO PA_ITEN%'";
    auto c = Connect();
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < fim) {
      auto cur = c->Prepare(sql)->Open();
      std::vector<Variant> row;
      const bool achou = cur->Fetch(row) && row[0].AsInteger() > 0;
      cur.reset();
      c->DefaultTransaction().Commit();
      if (achou) return true;
      std::this_thread::yield();
    }
    return false;
  }
};

TEST_P(ClassesEstoqueTest, ProductMovementsKeepBalanceAverageCostAndMovementRows) {
  struct Passo {
    TOperacaoEstoque op;
    const char *cor, *tam, *unidade;
    double qtde, custo;
    const char* barraMat;
    double saldo, custoMedio;  // of the item's row in deposit 01; PRODUTO.CUSTO
  } passos[] = {
      {opEntrada, "AZ", "P", "PC", 10, 13, "", 20, 11.5},          // (10 x 10 + 10 x 13) / 20
      {opSaida, "AZ", "P", "CX", 1, 0, "", 8, 11.5},               // one box of 12 at the current cost
      {opSaida, "AZ", "P", "PC", 3, 46, "", 5, 0},                 // the value left falls below 0.01
      {opEntrada, "AZ", "P", "PC", 5, 0, "", 10, 0},               // no cost: the product's (0)
      {opEntrada, "AZ", "P", "PC", 10, 6, "", 20, 6},              // no cost before: the movement's
      {opSaida, "AZ", "P", "PC", 19.995, 6, "", 0.005, 6},         // 0.01 or less left: the cost stays
      {opEntrada, "VD", "G", "PC", 5, 0, "555", 5, 0},             // new row, no cost to read: 0
      {opEntrada, "VD", "G", "PC", 5, 8, "", 10, 8},
      {opEntrada, "VD", "G", "XX", 2, 4, "", 12, 8},               // unknown unit: 1 in quantity, 0 in cost
  };
  TEstoque e;
  int n = 0;
  for (auto& p : passos) {
    const std::string docto = "D" + std::to_string(++n);
    Produto(e, p.op, p.cor, p.tam, p.unidade, p.qtde, p.custo, docto.c_str());
    e.EBarraMat = p.barraMat;
    e.MovimentaEstoqueProduto(false);
    db->CommitRetaining();
    EXPECT_EQ(Linhas(std::string("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE DEPOSITO = '01' AND COR = '") + p.cor + "'"),
              Funcoes::PermanecePonto(p.saldo) + "\n")
        << docto;
    EXPECT_NEAR(Custo(), p.custoMedio, 1e-9) << docto;
  }
  EXPECT_EQ(Linhas("SELECT NUM_DOCTO, CODIGO, COR, TAMANHO, LOTE, DEPOSITO, TIPO, QTDE, TIP_BAI, OPERACAO, DT_MVTO,"
                   " DESCRICAO, TURNO, PRECO, CUSTO, CODCLI, CODFUN, TP_MOV, ORDEM FROM PA_MOV_001 ORDER BY NUM_DOCTO"),
            "D1|CAM01|AZ|P|000000|01|1|10|0|E|10/03/2024|JOAO|1|25|13|00001|00007|MN|0\n"
            "D2|CAM01|AZ|P|000000|01|1|12|0|S|10/03/2024|JOAO|1|25|11.5|00001|00007|MN|0\n"
            "D3|CAM01|AZ|P|000000|01|1|3|0|S|10/03/2024|JOAO|1|25|46|00001|00007|MN|0\n"
            "D4|CAM01|AZ|P|000000|01|1|5|0|E|10/03/2024|JOAO|1|25|0|00001|00007|MN|0\n"
            "D5|CAM01|AZ|P|000000|01|1|10|0|E|10/03/2024|JOAO|1|25|6|00001|00007|MN|0\n"
            "D6|CAM01|AZ|P|000000|01|1|19.995|0|S|10/03/2024|JOAO|1|25|6|00001|00007|MN|0\n"
            "D7|CAM01|VD|G|000000|01|1|5|0|E|10/03/2024|JOAO|1|0|0|00001|00007|MN|0\n"
            "D8|CAM01|VD|G|000000|01|1|5|0|E|10/03/2024|JOAO|1|25|8|00001|00007|MN|0\n"
            "D9|CAM01|VD|G|000000|01|1|2|0|E|10/03/2024|JOAO|1|25|4|00001|00007|MN|0\n");
  // Entries write the highest bar code of the colour and size; a new row takes EBarraMat and the
  // order, minimum and maximum the object carries (reset after each movement).
  EXPECT_EQ(Linhas("SELECT COR, TAM, DEPOSITO, QUANTIDADE, BARRA, ORDEM, COMPOSICAO, QTDE_MIN, QTDE_MAX, QTDE_BRUTO,"
                   " ATIVO FROM PA_ITEN_001 ORDER BY COR, DEPOSITO"),
            "AZ|P|01|0.005|789009|3|ALGODAO|2|50|0|~\n"
            "AZ|P|02|0|789009|~|~|~|~|~|~\n"
            "VD|G|01|12|555|3||0|0|0|S\n");
  EXPECT_EQ(e.EPreco, 0);
  EXPECT_EQ(e.EComposicao, "");
}

TEST_P(ClassesEstoqueTest, ExitsWithoutBalanceRowWarnAndLetTheCallerGoOn) {
  // An invoice of three items, all moved in the invoice's operation: the second item has no
  // balance row in deposit 09. The user is warned, that item moves nothing, the others move and
  // the invoice's operation commits.
  const std::string aviso =
      "Saída de Estoque não encontrada. Produto CAM01, Cor AZ, Tamanho P, Qualidade 1, Deposito 09, Lote 000000";
  struct Item {
    const char* deposito;
    double qtde;
  } itens[] = {{"01", 2}, {"09", 3}, {"02", 1}};
  TEstoque e;
  for (bool comita : {true, false}) {
    SCOPED_TRACE(comita ? "Comita" : "sem Comita");
    Sql("DELETE FROM PA_MOV_001");
    Sql("UPDATE PA_ITEN_001 SET QUANTIDADE = CASE WHEN DEPOSITO = '01' THEN 10 ELSE 0 END");
    Sql("UPDATE PRODUTO_001 SET CUSTO = 10 WHERE CODIGO = 'CAM01'");
    const size_t avisos = ui.Shown.size();
    int n = 0;
    EXPECT_NO_THROW({
      TVXOperacao nota(*db);
      for (auto& i : itens) {
        Produto(e, opSaida, "AZ", "P", "PC", i.qtde, 0, ("NF" + std::to_string(++n)).c_str());
        e.ETipo = "NF";
        e.EDeposito = i.deposito;
        e.MovimentaEstoqueProduto(comita);
      }
      db->CommitRetaining();
    });
    ASSERT_EQ(ui.Shown.size(), avisos + 1);
    EXPECT_EQ(ui.Last().Text, aviso);
    EXPECT_EQ(ui.Last().Caption, "Movimentação de estoque");
    EXPECT_EQ(ui.Last().Type, mtWarning);
    EXPECT_EQ(Linhas("SELECT NUM_DOCTO, DEPOSITO, QTDE FROM PA_MOV_001 ORDER BY NUM_DOCTO"), "NF1|01|2\nNF3|02|1\n");
    EXPECT_EQ(Linhas("SELECT DEPOSITO, QUANTIDADE FROM PA_ITEN_001 ORDER BY DEPOSITO"), "01|8\n02|-1\n");
    EXPECT_EQ(Custo(), 10);
  }

  // The refused call keeps what the defaults filled in; a reused object carries it to the next call.
  Produto(e, opSaida, "AZ", "P", "PC", 2, 0, "S1");
  e.EDeposito = "09";
  e.MovimentaEstoqueProduto(true);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = 'S1'"), "0");
  EXPECT_EQ(e.ECusto, 10);
  EXPECT_EQ(e.EPreco, 25);
  EXPECT_EQ(e.EQtdeMin, 2);
  EXPECT_EQ(e.EComposicao, "ALGODAO");

  // Materials: the same contract; cost and price are reset after the call.
  EXPECT_NO_THROW({
    TVXOperacao op(*db);
    Material(e, opSaida, "FIO01", "L9", 1, 0, "S2");
    e.MovimentaEstoqueMaterial(true, true);
    Material(e, opSaida, "FIO01", "L1", 4, 0, "S3");
    e.MovimentaEstoqueMaterial(true, true);
  });
  EXPECT_EQ(ui.Last().Text, "Saída de Estoque não encontrada. Material FIO01, Cor CRU, Deposito 01, Lote L9");
  EXPECT_EQ(e.ECusto, 0);
  EXPECT_EQ(e.EPreco, 0);
  EXPECT_EQ(Linhas("SELECT LOTE, QTDE FROM MAT_ITEN_001"), "L1|6\n");
  EXPECT_EQ(Linhas("SELECT NUM_DOCTO, LOTE, QTDE FROM MAT_MOV_001"), "S3|L1|4\n");
}

TEST_P(ClassesEstoqueTest, ItemsWithoutStockControlOnlyLog) {
  TEstoque e;
  Produto(e, opEntrada, "AZ", "P", "PC", 5, 10, "E2");
  e.ECodigo = "SERV";
  e.ETipo = "NF";
  e.MovimentaEstoqueProduto(true);
  Material(e, opSaida, "ETQ", "L1", 1, 0, "S3");
  e.MovimentaEstoqueMaterial(true, true);
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO, OPERACAO, CHAVE FROM LOG ORDER BY CHAVE"),
            "OBJETO ESTOQUE|MOVIMENTO DE MATERIAL SEM CONTROLE DE ESTOQUE - ETQ TIPO - EX.|Movimentação|ETQ\n"
            "OBJETO ESTOQUE|MOVIMENTO DE PRODUTO SEM CONTROLE DE ESTOQUE - SERV TIPO - NF.|Movimentação|SERV\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MOV_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM MAT_MOV_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_ITEN_001"), "2");
}

TEST_P(ClassesEstoqueTest, MaterialMovementsKeepBalanceAveragePriceAndMovementRows) {
  TEstoque e;
  e.EOrdem = 5;
  e.EParte = "01";
  e.ECentroCusto = "CC1";
  e.EMaquina = "M1";
  Material(e, opEntrada, "FIO01", "L1", 10, 7, "M1");  // (10 x 5 + 70) / 20
  e.MovimentaEstoqueMaterial(true, true);
  Material(e, opEntrada, "FIO01", "L2", 4, 10, "M2");  // new lot; 10 is above 1.5 x 6: logged
  e.MovimentaEstoqueMaterial(true, true);
  // One box of 12 registered units: the new row gets the converted quantity; not logged without Comita.
  Material(e, opEntrada, "FIO01", "L3", 1, 12, "M3");
  e.EUnidade = "CX";
  e.EUnCad = "KG";
  e.EUnQtde = 12;
  e.MovimentaEstoqueMaterial(false, true);
  db->CommitRetaining();
  e.EUnidade = "";
  Material(e, opSaida, "FIO01", "L1", 20, 5, "M4");  // (36 x 6.88 - 100) / 16; L1, emptied, keeps its price
  e.MovimentaEstoqueMaterial(true, true);
  TEstoque novo;  // no balance yet and no current price: any cost is logged
  Material(novo, opEntrada, "BOT01", "L1", 100, 0.1, "M5");
  novo.MovimentaEstoqueMaterial(true, false);

  EXPECT_EQ(Linhas("SELECT CODIGO, LOTE, DEPOSITO, QTDE, PRECO_MED, LOCAL, QTD_MINIMA, QTD_MAXIMA, QTDE_R, ATIVO,"
                   " QUALIDADE FROM MAT_ITEN_001 ORDER BY CODIGO, LOTE"),
            "BOT01|L1|01|100|0.1||0|0|0|S|1\n"
            "FIO01|L1|01|0|6.88|A1|1|99|~|~|~\n"
            "FIO01|L2|01|4|9.23|A1|1|99|0|S|1\n"
            "FIO01|L3|01|12|9.23|A1|1|99|0|S|1\n");
  EXPECT_EQ(Linhas("SELECT ORDEM, NUM_DOCTO, CODIGO, COR, LOTE, DEPOSITO, TIPO, QTDE, OPERACAO, DT_MOVTO, DESCRICAO,"
                   " PRECO, CUSTO, C_CUSTO, MAQUINA, FUNCIONARIO, TP_MOV, GRUPO FROM MAT_MOV_001 ORDER BY NUM_DOCTO"),
            "5|M1|FIO01|CRU|L1|01|0|10|E|10/03/2024|JOAO|3.5|7|CC1|M1|00007|EX|01\n"
            "5|M2|FIO01|CRU|L2|01|0|4|E|10/03/2024|JOAO|3.5|10|CC1|M1|00007|EX|01\n"
            "5|M3|FIO01|CRU|L3|01|0|12|E|10/03/2024|JOAO|3.5|12|CC1|M1|00007|EX|01\n"
            "5|M4|FIO01|CRU|L1|01|0|20|S|10/03/2024|JOAO|3.5|5|CC1|M1|00007|EX|01\n"
            "0|M5|BOT01|CRU|L1|01|0|100|E|10/03/2024|JOAO|0|0.1|||00007|EX|\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG ORDER BY CHAVE"),
            "CUSTO FORA DOS PADROES DOCTO:M5 LOTE:L1 MATERIAL:BOT01 COR:CRU CUSTO ATUAL:0 CUSTO NOVO:0,1 QTDE:100 "
            "OPERACAO:E\n"
            "CUSTO FORA DOS PADROES DOCTO:M2 LOTE:L2 MATERIAL:FIO01 COR:CRU CUSTO ATUAL:6 CUSTO NOVO:10 QTDE:4 "
            "OPERACAO:E\n");
}

TEST_P(ClassesEstoqueTest, EveryStatementRunsOnTheCallersConnection) {
  auto outra = NovaConexao();
  TEstoque e;
  e.EDatabase = outra.get();
  try {
    TVXOperacao op(*outra);
    Produto(e, opEntrada, "AZ", "P", "PC", 5, 20, "E1");
    e.MovimentaEstoqueProduto(true);
    Material(e, opEntrada, "FIO01", "L2", 4, 8, "M1");
    e.MovimentaEstoqueMaterial(true, true);
    throw Exception("falha na gravação da nota");
  } catch (const Exception&) {
  }
  db->CommitRetaining();  // whatever the shared connection holds
  EXPECT_EQ(Linhas("SELECT SUM(QUANTIDADE) FROM PA_ITEN_001") + Linhas("SELECT SUM(QTDE), MAX(PRECO_MED) FROM MAT_ITEN_001") +
                Linhas("SELECT COUNT(*) FROM PA_MOV_001") + Linhas("SELECT COUNT(*) FROM MAT_MOV_001"),
            "10\n10|5\n0\n0\n");
  EXPECT_EQ(Custo(), 10);

  {
    TVXOperacao op(*outra);
    Material(e, opEntrada, "FIO01", "L2", 4, 8, "M1");  // (10 x 5 + 32) / 14
    e.MovimentaEstoqueMaterial(false, true);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MAT_MOV_001"), "0");
    outra->CommitRetaining();
  }
  EXPECT_EQ(Linhas("SELECT LOTE, QTDE, PRECO_MED FROM MAT_ITEN_001 ORDER BY LOTE"), "L1|10|5.8571\nL2|4|5.8571\n");
}

TEST_P(ClassesEstoqueTest, MovementTypeCodesAndSequence) {
  for (int t = tmeEMAN; t <= tmeSREC; ++t) {
    const int p = TEstoque::PosicaoTipoMovEstoque(TTipoMovimentoEstoque(t));
    EXPECT_EQ(p, t < tmeSMAN ? t + 1 : t + 2);
    EXPECT_NE(p, 10);
  }
  EXPECT_EQ(TEstoque::CodigoTipoMovEstoque(tmeSMAN), "");  // no flagged row
  Sql("INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('01', 'SAIDA MANUAL', 'NNNNNNNNNNSNNNNNNNN')");
  Sql("INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('02', 'RECEITA', 'SNNNNNNNSSNNNNNNNNN')");
  EXPECT_EQ(TEstoque::CodigoTipoMovEstoque(tmeSMAN), "01");  // position 11
  EXPECT_EQ(TEstoque::CodigoTipoMovEstoque(tmeEREC), "02");  // position 9
  EXPECT_EQ(TEstoque::CodigoTipoMovEstoque(tmeEMAN), "02");
  EXPECT_EQ(TEstoque::CodigoTipoMovEstoque(tmeSREC), "");
  TEstoque e;
  EXPECT_EQ(e.SequenciaMovimento(), 1);
  EXPECT_EQ(e.SequenciaMovimento(), 2);
}

TEST_P(ClassesEstoqueTest, TwoStationsMovingTheSameItemLoseNothing) {
  constexpr int kVezes = 1000;
  TVXQuery::SetEspera([](int) {});  // retries of update conflicts without waiting
  std::atomic<int> repeticoes{0};
  std::string erro[2];
  auto estacao = [&](int t) {
    UsaDadosNestaThread();
    try {
      auto con = NovaConexao();
      TEstoque e;
      e.EDatabase = con.get();
      for (int i = 0; i < kVezes;) {
        Produto(e, t == 0 ? opEntrada : opSaida, "AZ", "P", "PC", t == 0 ? 3 : 1, 0, t == 0 ? "A" : "B");
        try {
          TVXOperacao op(*con);
          e.MovimentaEstoqueProduto(true);
          ++i;
        } catch (const EDbError& x) {
          if (x.Kind != TDbErrorKind::Deadlock && x.Kind != TDbErrorKind::Timeout) throw;
          ++repeticoes;  // the user confirms again
        }
      }
    } catch (const std::exception& x) {
      erro[t] = x.what();
    }
  };
  std::thread a(estacao, 0), b(estacao, 1);
  a.join();
  b.join();
  TVXQuery::SetEspera(nullptr);
  EXPECT_EQ(erro[0], "");
  EXPECT_EQ(erro[1], "");
  EXPECT_EQ(Valor("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE DEPOSITO = '01'"), std::to_string(10 + 2 * kVezes));
  EXPECT_EQ(Linhas("SELECT OPERACAO, COUNT(*), SUM(QTDE) FROM PA_MOV_001 GROUP BY OPERACAO ORDER BY OPERACAO"),
            "E|1000|3000\nS|1000|1000\n");
  RecordProperty("repeticoes", repeticoes.load());
}

TEST_P(ClassesEstoqueTest, NewBalanceRowCreatedMeanwhileByAnotherStation) {
  // Station A has created the row and not committed yet; station B, moving the same new item,
  // does not see it, tries to create it too and waits on the key.
  auto outra = NovaConexao();
  TEstoque a;
  a.EDatabase = outra.get();
  Produto(a, opEntrada, "VD", "G", "PC", 4, 0, "E1");
  outra->StartTransaction();
  a.CadastraEstoque();
  std::string erro;
  std::thread t([&] {
    UsaDadosNestaThread();
    try {
      auto con = NovaConexao();
      TEstoque b;
      b.EDatabase = con.get();
      Produto(b, opEntrada, "VD", "G", "PC", 6, 0, "E2");
      b.MovimentaEstoqueProduto(true);
    } catch (const std::exception& x) {
      erro = x.what();
    }
  });
  const bool esperou = EsperaInsercaoBloqueada();
  outra->Commit();
  t.join();
  EXPECT_TRUE(esperou) << "station B never waited on the new row";
  EXPECT_EQ(erro, "");
  EXPECT_EQ(Valor("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE COR = 'VD'"), "10");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MOV_001"), "1");
}

TEST_P(ClassesEstoqueTest, Reservations) {
  TReserva r;
  EXPECT_EQ(r.EData, EncodeDate(2024, 3, 10));
  struct Linha {
    const char *numero, *codigo, *cor, *tam, *deposito, *lote, *tipo;
    double qtde;
  } linhas[] = {
      {"P1", "CAM01", "AZ", "P", "01", "L1", "F", 5}, {"P1", "CAM01", "AZ", "", "01", "L1", "F", 3},
      {"P1", "CAM01", "VD", "M", "02", "L2", "1", 2}, {"P1", "CAM02", "AZ", "P", "01", "L1", "F", 1},
      {"P2", "CAM01", "AZ", "P", "01", "L1", "F", 7},
  };
  auto grava = [&] {
    for (auto& l : linhas) {
      r.ENumero = l.numero, r.ECodigo = l.codigo, r.ECor = l.cor, r.ETam = l.tam, r.EDeposito = l.deposito;
      r.ELote = l.lote, r.ETipo = l.tipo, r.EQuantidade = l.qtde, r.EQuantidade_E = 1, r.EQuantidade_B = 0;
      r.GravarReservaProduto(true);
      r.GravarReservaMaterial(true);
    }
  };
  grava();
  EXPECT_EQ(Linhas("SELECT DT_CAD, TIPO, NUMERO, RESERVA, CODIGO, COR, TAM, LOTE, DEPOSITO, QTDE, QTDE_EXP, QTDE_B"
                   " FROM PED_RESERVA_001 WHERE NUMERO = 'P2'"),
            "10/03/2024|F|P2|0|CAM01|AZ|P|L1|01|7|1|0\n");
  EXPECT_EQ(Linhas("SELECT DT_CAD, TIPO, NUMERO, CODIGO, COR, DEPOSITO, LOTE, QTDE, QTDE_EXP, QTDE_B"
                   " FROM MAT_RESERVA_001 WHERE NUMERO = 'P2'"),
            "10/03/2024|F|P2|CAM01|AZ|01|L1|7|1|0\n");

  // Write-offs match every key column, an empty size only an empty size; a kind narrows materials.
  r.ENumero = "P1", r.ECodigo = "CAM01", r.ECor = "AZ", r.ETam = "", r.EDeposito = "01", r.ELote = "L1";
  r.EQuantidade = 2, r.EQuantidade_B = 2, r.ETipo = "1";
  r.BaixarReservaProduto(true);
  r.BaixarReservaMaterial(true);  // kind 1: no row of CAM01 AZ
  r.ETipo = "";
  r.BaixarReservaMaterial(true);
  EXPECT_EQ(Linhas("SELECT TAM, QTDE, QTDE_B FROM PED_RESERVA_001 WHERE NUMERO = 'P1' AND CODIGO = 'CAM01' AND"
                   " COR = 'AZ' ORDER BY TAM"),
            "|1|2\nP|5|0\n");
  EXPECT_EQ(Linhas("SELECT SUM(QTDE), SUM(QTDE_B) FROM MAT_RESERVA_001 WHERE NUMERO = 'P1' AND CODIGO = 'CAM01' AND"
                   " COR = 'AZ'"),
            "4|4\n");  // both rows (no size for materials)

  struct Exclusao {
    const char *numero, *codigo, *cor, *tipo;
    const char *produtos, *materiais;  // rows left of P1 (code colour size), after deleting again from the full set
  } exclusoes[] = {
      {"P1", "", "", "", "", ""},
      {"P1", "CAM01", "", "", "CAM02 AZ P", "CAM02 AZ"},
      {"P1", "CAM01", "VD", "F", "CAM01 AZ \nCAM01 AZ P\nCAM02 AZ P", "CAM01 AZ\nCAM01 AZ\nCAM01 VD\nCAM02 AZ"},
      {"P1", "CAM01", "", "1", "CAM02 AZ P", "CAM01 AZ\nCAM01 AZ\nCAM02 AZ"},
  };
  for (auto& x : exclusoes) {
    Sql("DELETE FROM PED_RESERVA_001");
    Sql("DELETE FROM MAT_RESERVA_001");
    grava();
    TReserva d;
    d.ENumero = x.numero, d.ECodigo = x.codigo, d.ECor = x.cor, d.ETipo = x.tipo;
    d.ExcluirReservaProduto(false);
    d.ExcluirReservaMaterial(false);
    db->CommitRetaining();
    auto lista = [&](const std::string& sql) {
      std::string s = Linhas(sql);
      for (char& c : s) c = c == '|' ? ' ' : c;
      return s.empty() ? s : s.substr(0, s.size() - 1);
    };
    EXPECT_EQ(lista("SELECT CODIGO, COR, TAM FROM PED_RESERVA_001 WHERE NUMERO = 'P1' ORDER BY CODIGO, TAM"),
              x.produtos)
        << x.codigo << x.cor << x.tipo;
    EXPECT_EQ(lista("SELECT CODIGO, COR FROM MAT_RESERVA_001 WHERE NUMERO = 'P1' ORDER BY CODIGO, COR"), x.materiais)
        << x.codigo << x.cor << x.tipo;
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PED_RESERVA_001 WHERE NUMERO = 'P2'"), "1");
  }
}

VX_DB_SERVERS(ClassesEstoqueTest);
