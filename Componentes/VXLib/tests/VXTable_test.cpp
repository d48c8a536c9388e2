#include <gtest/gtest.h>

#include "VXClientDataSet.h"
#include "VXTable.h"
#include "vxquery_support.h"

using vcl::String;

namespace {

TEST(VXTable, SchemaIsTheUserOnOracleOnly) {
  struct Case {
    const char* driver;
    const char* user;
    const char* schema;
  } cases[] = {{"Ora", "SCOTT", "SCOTT"}, {"Ora", "  ", ""}, {"FB", "SYSDBA", ""}, {"PG", "postgres", ""}};
  for (const Case& c : cases) {
    TVXDatabase db;
    db.DriverName = c.driver;
    db.User = c.user;
    TVXTable t;
    t.SetDatabase(&db);
    EXPECT_EQ(t.SchemaName(), c.schema) << c.driver << " " << c.user;
  }
}

class VXTableServerTest : public vxqtest::QueryServerTest {
protected:
  void SetUp() override {
    QueryServerTest::SetUp();
    if (IsSkipped()) return;
    for (int c = 1; c <= 2; ++c) Other("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (" + std::to_string(c) + ", 'C')");
    // ITEM has no primary key: the index fields act as the key.
    Other("INSERT INTO ITEM (CODIGO, COR, QTDE) VALUES (1, 'AZUL', 10)");
    Other("INSERT INTO ITEM (CODIGO, COR, QTDE) VALUES (1, 'VERDE', 20)");
    Other("INSERT INTO ITEM (CODIGO, COR, QTDE) VALUES (2, 'AZUL', 30)");
    t.SetDatabase(&db);
    t.TableName = "ITEM";
    t.SetIndexFieldNames("CODIGO;COR ASC");
  }
  // Persistent fields, as the shared data module declares them.
  void AddFields() {
    for (const char* n : {"CODIGO", "COR", "QTDE"}) {
      vcl::TField* f = String(n) == "COR" ? (vcl::TField*)new vcl::TStringField(&t) : new vcl::TIntegerField(&t);
      f->SetFieldName(n);
      f->SetDataSet(&t);
    }
  }
  TVXTable t;
};

TEST_P(VXTableServerTest, KeyFieldEditsPostAndCancelReachTheRightRow) {
  AddFields();
  t.Open();
  EXPECT_EQ(t.IndexFieldNames(), "CODIGO;COR");
  EXPECT_TRUE(t.FieldByName("CODIGO")->ProviderFlags & vcl::pfInKey);
  EXPECT_TRUE(t.FieldByName("COR")->ProviderFlags & vcl::pfInKey);
  EXPECT_FALSE(t.FieldByName("QTDE")->ProviderFlags & vcl::pfInKey);
  EXPECT_EQ(t.CursorKind, TVXCursorKind::ckDynamic);
  ASSERT_EQ(t.RecordCount(), 3);
  ASSERT_TRUE(t.Locate("CODIGO;COR", std::vector<vcl::Variant>{vcl::Variant(1LL), vcl::Variant(String("VERDE"))}));
  t.Edit();
  t.FieldByName("COR")->SetAsString("ROXO");  // a key field
  t.FieldByName("QTDE")->SetAsInteger(21);
  t.Post();
  // Cancel writes nothing.
  t.First();
  t.Edit();
  t.FieldByName("QTDE")->SetAsInteger(999);
  t.Cancel();
  db.Commit();
  EXPECT_EQ(Seen("SELECT COR || '=' || CAST(QTDE AS VARCHAR(10)) FROM ITEM ORDER BY CODIGO, COR"),
            (std::vector<String>{"AZUL=10", "ROXO=21", "AZUL=30"}));
  // Delete by key.
  t.First();
  t.Delete();
  db.Commit();
  EXPECT_EQ(Seen("SELECT COUNT(*) FROM ITEM WHERE CODIGO = 1 AND COR = 'AZUL'"), std::vector<String>{"0"});
}

TEST_P(VXTableServerTest, AppendStartsAtTheLastRowAndAFailedPostStaysInInsert) {
  t.Open();
  t.First();
  t.Append();
  EXPECT_EQ(t.State(), vcl::dsInsert);
  t.FieldByName("CODIGO")->SetAsInteger(2);
  t.FieldByName("COR")->SetAsString("ZINCO");
  t.Post();
  t.Last();
  EXPECT_EQ(t.FieldByName("COR")->AsString(), "ZINCO");
  // A row of a customer that does not exist: the server refuses, the insert stays pending.
  t.Append();
  t.FieldByName("CODIGO")->SetAsInteger(77);
  t.FieldByName("COR")->SetAsString("X");
  EXPECT_THROW(t.Post(), vcl::EDatabaseError);
  EXPECT_EQ(t.State(), vcl::dsInsert);
  t.Cancel();
  db.Commit();
  EXPECT_EQ(Seen("SELECT COR FROM ITEM WHERE CODIGO = 2 ORDER BY COR"), (std::vector<String>{"AZUL", "ZINCO"}));
}

TEST_P(VXTableServerTest, ARowChangedByAnotherUserIsNotSilentlyLost) {
  t.Open();
  Other("DELETE FROM ITEM WHERE CODIGO = 2");
  t.Last();
  t.Edit();
  t.FieldByName("QTDE")->SetAsInteger(5);
  EXPECT_THROW(t.Post(), vcl::EDatabaseError);
  EXPECT_EQ(t.State(), vcl::dsEdit);
  t.Cancel();
}

TEST_P(VXTableServerTest, PersistentKeyFieldsAreKept) {
  AddFields();
  t.FieldByName("COR")->ProviderFlags |= vcl::pfInKey;  // the screen's own key: COR alone
  t.SetIndexFieldNames("CODIGO");
  t.Open();
  EXPECT_FALSE(t.FieldByName("CODIGO")->ProviderFlags & vcl::pfInKey);
  ASSERT_TRUE(t.Locate("COR", vcl::Variant(String("VERDE"))));
  t.Edit();
  t.FieldByName("QTDE")->SetAsInteger(1);
  t.Post();
  db.Commit();
  EXPECT_EQ(Seen("SELECT QTDE FROM ITEM WHERE COR = 'VERDE'"), std::vector<String>{"1"});
}

// A table opened without an order reads its rows in the order of its primary key, in key order,
// on both servers: an altered row keeps its place (PostgreSQL would give it last). A table without
// a primary key reads as the server gives it.
TEST_P(VXTableServerTest, WithoutAnOrderRowsComeInKeyOrder) {
  db.Driver()->ExecuteDirect("CREATE TABLE DUPLA (A INTEGER NOT NULL, B INTEGER NOT NULL, NOME VARCHAR(10), "
                             "PRIMARY KEY (B, A))");
  db.Commit();
  for (const char* v : {"(1, 2, 'b2')", "(2, 1, 'a2')", "(1, 1, 'a1')", "(3, 0, 'c0')"})
    Other(String("INSERT INTO DUPLA (A, B, NOME) VALUES ") + v);
  auto nomes = [](vcl::TDataSet& ds) {
    std::vector<String> r;
    for (ds.First(); !ds.Eof(); ds.Next()) r.push_back(ds.FieldByName("NOME")->AsString());
    return r;
  };
  TVXTable dupla;
  dupla.SetDatabase(&db);
  dupla.TableName = "dupla";
  dupla.Open();
  const std::vector<String> ordem{"c0", "a1", "a2", "b2"};
  EXPECT_EQ(nomes(dupla), ordem);
  ASSERT_TRUE(dupla.Locate("NOME", vcl::Variant(String("a1"))));
  dupla.Edit();
  dupla.FieldByName("NOME")->SetAsString("a1x");
  dupla.Post();
  db.Commit();
  dupla.Refresh();
  EXPECT_EQ(nomes(dupla), (std::vector<String>{"c0", "a1x", "a2", "b2"}));

  t.SetIndexFieldNames("");
  t.Open();
  EXPECT_EQ(t.RecordCount(), 3);
}

TEST_P(VXTableServerTest, ClientDataSetLoadsThroughItsQueryAndKeepsEditsInMemory) {
  TVXClientDataSet cds;
  cds.SetDatabase(&db);
  cds.SQL().SetText("SELECT COR, QTDE FROM ITEM WHERE CODIGO = :CODIGO ORDER BY COR");
  cds.ParamByName("CODIGO")->SetAsInteger(1);
  cds.SQL().SetText("SELECT COR, QTDE FROM ITEM WHERE CODIGO = :CODIGO ORDER BY COR DESC");
  EXPECT_EQ(cds.Text(), "SELECT COR, QTDE FROM ITEM WHERE CODIGO = :CODIGO ORDER BY COR DESC\r\n");
  cds.Open();
  ASSERT_EQ(cds.RecordCount(), 2);
  EXPECT_EQ(cds.FieldByName("COR")->AsString(), "VERDE");
  EXPECT_TRUE(cds.Query()->Active());
  cds.Edit();
  cds.FieldByName("QTDE")->SetAsInteger(0);
  cds.Post();
  cds.Close();
  EXPECT_FALSE(cds.Query()->Active());
  EXPECT_FALSE(cds.MemTable()->Active());
  EXPECT_EQ(Seen("SELECT QTDE FROM ITEM WHERE COR = 'VERDE'"), std::vector<String>{"20"});
  // Errors of the statement come with the query's text.
  cds.SQL().SetText("SELECT * FROM NAO_EXISTE");
  try {
    cds.Open();
    FAIL() << "sem erro";
  } catch (const vcl::Exception& e) {
    EXPECT_EQ(String(e.what()).rfind("Erro VXQuery.Open: ", 0), 0u) << e.what();
  }
  EXPECT_FALSE(cds.Active());
}

VX_DB_SERVERS(VXTableServerTest);

}  // namespace
