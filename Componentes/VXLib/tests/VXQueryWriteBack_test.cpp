// Edits, inserts and deletes made through an open TVXQuery are written to the table it reads.
#include <gtest/gtest.h>

#include "vxquery_support.h"

namespace {

using vcl::String;
using Strings = std::vector<String>;

class VXQueryWriteBackTest : public vxqtest::QueryServerTest {
protected:
  void Fill() {
    Other("INSERT INTO CLIENTE (CODIGO, NOME, CREDITO) VALUES (1, 'ANA', 10.5)");
    Other("INSERT INTO CLIENTE (CODIGO, NOME, CREDITO) VALUES (2, 'BIA', 20)");
    Other("INSERT INTO ITEM (CODIGO, COR, QTDE) VALUES (1, 'AZUL', 5)");
    Other("INSERT INTO ITEM (CODIGO, COR, QTDE) VALUES (1, 'VERDE', 5)");
  }
  void OpenOn(TVXQuery& q, const String& sql) {
    q.SetDatabase(&db);
    q.SQL().SetText(sql);
    q.Open();
  }
};

TEST_P(VXQueryWriteBackTest, PostAndDeleteReachTheTableByItsPrimaryKey) {
  Fill();
  TVXQuery q;
  OpenOn(q, "SELECT CODIGO, NOME, CREDITO FROM CLIENTE ORDER BY CODIGO");
  q.Edit();
  q.FieldByName("NOME")->SetAsString("ANA MARIA");
  q.Post();
  q.Append();
  q.FieldByName("CODIGO")->SetAsInteger(3);
  q.FieldByName("NOME")->SetAsString("CIA");
  q.Post();
  q.Locate("CODIGO", 2);
  q.BloqueiaDelete = false;
  q.Delete();
  EXPECT_EQ(Seen("SELECT NOME FROM CLIENTE ORDER BY CODIGO"), (Strings{"ANA", "BIA"}));  // not committed yet
  db.Commit();
  EXPECT_EQ(Seen("SELECT NOME FROM CLIENTE ORDER BY CODIGO"), (Strings{"ANA MARIA", "CIA"}));
  EXPECT_EQ(Seen("SELECT CREDITO FROM CLIENTE WHERE CODIGO = 1"), (Strings{"10,5"}));

  // A refused delete writes nothing.
  q.BloqueiaDelete = true;
  q.First();
  EXPECT_THROW(q.Delete(), vcl::EAbort);
  db.Commit();
  EXPECT_EQ(Seen("SELECT CODIGO FROM CLIENTE ORDER BY CODIGO"), (Strings{"1", "3"}));
}

TEST_P(VXQueryWriteBackTest, WithoutAKeyEveryColumnLocatesTheRowAndExpressionsAreNotWritten) {
  Fill();
  TVXQuery q;
  OpenOn(q, "SELECT I.CODIGO, I.COR, I.QTDE, I.QTDE * 2 AS DOBRO FROM ITEM I WHERE I.COR = 'VERDE'");
  q.Edit();
  q.FieldByName("QTDE")->SetAsInteger(7);
  q.FieldByName("DOBRO")->SetAsInteger(99);
  q.Post();
  db.Commit();
  EXPECT_EQ(Seen("SELECT QTDE FROM ITEM ORDER BY COR"), (Strings{"5", "7"}));

  // Fields flagged as key locate the row instead (both rows match CODIGO = 1 here).
  TVXQuery k;
  OpenOn(k, "SELECT CODIGO, COR, QTDE FROM ITEM ORDER BY COR");
  k.FieldByName("CODIGO")->ProviderFlags |= vcl::pfInKey;
  k.FieldByName("COR")->ProviderFlags |= vcl::pfInKey;
  k.Edit();
  k.FieldByName("QTDE")->SetAsInteger(1);
  k.Post();
  db.Commit();
  EXPECT_EQ(Seen("SELECT QTDE FROM ITEM ORDER BY COR"), (Strings{"1", "7"}));
}

TEST_P(VXQueryWriteBackTest, OnlyStatementsOverOneTableWrite) {
  Fill();
  struct Case {
    const char* sql;
    bool writes;
  } cases[] = {
      {"SELECT * FROM CLIENTE WHERE CODIGO = 1", true},
      {"select codigo, nome from cliente c order by codigo", true},
      {"SELECT CODIGO, NOME, (SELECT COUNT(*) FROM ITEM I WHERE I.CODIGO = C.CODIGO) AS N FROM CLIENTE AS C "
       "ORDER BY CODIGO",
       true},
      {"SELECT DISTINCT CODIGO, NOME FROM CLIENTE ORDER BY CODIGO", false},
      {"SELECT C.CODIGO, C.NOME FROM CLIENTE C, ITEM I WHERE I.CODIGO = C.CODIGO", false},
      {"SELECT C.CODIGO, C.NOME FROM CLIENTE C JOIN ITEM I ON I.CODIGO = C.CODIGO", false},
      {"SELECT CODIGO, MAX(NOME) AS NOME FROM CLIENTE GROUP BY CODIGO", false},
      {"SELECT CODIGO, NOME FROM CLIENTE UNION SELECT CODIGO, COR FROM ITEM", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    String nome = "N" + std::to_string(++n);
    TVXQuery q;
    OpenOn(q, c.sql);
    q.Locate("CODIGO", 1);
    q.Edit();
    q.FieldByName("NOME")->SetAsString(nome);
    if (c.writes) {
      q.Post();
      db.Commit();
      EXPECT_EQ(Seen("SELECT NOME FROM CLIENTE WHERE CODIGO = 1"), (Strings{nome}));
    } else {
      try {
        q.Post();
        ADD_FAILURE() << "gravou";
      } catch (const vcl::EDatabaseError& e) {
        EXPECT_EQ(String(e.what()), "Não é possível gravar as alterações: a consulta não lê uma única tabela");
      }
      EXPECT_EQ(q.State(), vcl::dsEdit);  // the edit stays for the user
      q.Cancel();
    }
  }

  // Naming the table lets a join write to it.
  TVXQuery j;
  j.UpdateTableName = "CLIENTE";
  OpenOn(j, "SELECT C.CODIGO, C.NOME, I.COR FROM CLIENTE C JOIN ITEM I ON I.CODIGO = C.CODIGO WHERE I.COR = 'AZUL'");
  j.Edit();
  j.FieldByName("NOME")->SetAsString("JOIN");
  j.FieldByName("COR")->SetAsString("ROXO");
  j.Post();
  db.Commit();
  EXPECT_EQ(Seen("SELECT NOME FROM CLIENTE WHERE CODIGO = 1"), (Strings{"JOIN"}));
  EXPECT_EQ(Seen("SELECT COR FROM ITEM ORDER BY COR"), (Strings{"AZUL", "VERDE"}));
}

TEST_P(VXQueryWriteBackTest, ARowGoneOrRefusedByTheServerKeepsTheEdit) {
  Fill();
  TVXQuery q;
  OpenOn(q, "SELECT CODIGO, NOME FROM CLIENTE ORDER BY CODIGO");
  Other("DELETE FROM CLIENTE WHERE CODIGO = 2");
  q.Last();
  q.Edit();
  q.FieldByName("NOME")->SetAsString("X");
  try {
    q.Post();
    ADD_FAILURE() << "gravou";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_EQ(String(e.what()),
              "Registro não encontrado ou alterado por outro usuário. Atualize os dados e tente novamente.");
  }
  EXPECT_EQ(q.State(), vcl::dsEdit);
  q.Cancel();

  // A duplicate key: the server's error, the insert stays open and the next statements still run.
  q.Append();
  q.FieldByName("CODIGO")->SetAsInteger(1);
  try {
    q.Post();
    ADD_FAILURE() << "gravou";
  } catch (const vcl::EDbError& e) {
    EXPECT_EQ(e.Kind, vcl::TDbErrorKind::UniqueViolation);
  }
  EXPECT_EQ(q.State(), vcl::dsInsert);
  q.FieldByName("CODIGO")->SetAsInteger(5);
  q.Post();
  db.Commit();
  EXPECT_EQ(Seen("SELECT CODIGO FROM CLIENTE ORDER BY CODIGO"), (Strings{"1", "5"}));
}

VX_DB_SERVERS(VXQueryWriteBackTest);

}  // namespace
