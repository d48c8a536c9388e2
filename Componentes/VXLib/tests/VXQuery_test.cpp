#include <gtest/gtest.h>

#include <filesystem>

#include "VXQuery.h"
#include "vcl/clock.h"
#include "vcl/forms.h"
#include "vxquery_support.h"

using vcl::String;
using vxqtest::LogLines;

namespace {

bool Contains(const String& s, const String& piece) { return s.find(piece) != String::npos; }

TEST(VXQuery, TextsStartingWithAWriteVerbAreExecuted) {
  struct Case {
    const char* sql;
    bool query;
  } cases[] = {
      {"SELECT * FROM CLIENTE", true},
      {"update CLIENTE set NOME = 'A'", false},
      {"Insert into CLIENTE values (1)", false},
      {"DELETE FROM CLIENTE", false},
      {"  UPDATE CLIENTE SET NOME = 'A'", true},  // the first six characters are taken as they stand
      {"\r\nDELETE FROM CLIENTE", true},
      {"EXECUTE PROCEDURE X", true},
      {"", true},
  };
  for (const Case& c : cases) EXPECT_EQ(TVXQuery::EhSelect(c.sql), c.query) << c.sql;
  EXPECT_EQ(TVXQuery::CountChar("aa", "aaaa"), 3);  // overlapping occurrences count
  EXPECT_EQ(TVXQuery::CountChar("x", "abc"), 0);
}

TEST(VXQuery, RunningWithoutAnyConnectionIsADatabaseError) {
  TVXQuery q;
  q.SQL().SetText("UPDATE CLIENTE SET NOME = 'A'");
  EXPECT_THROW(q.ExecSQL(), vcl::EDatabaseError);
  EXPECT_THROW(q.TryExecSQL(), vcl::EDatabaseError);
  q.SQL().SetText("SELECT 1 FROM RDB$DATABASE");
  try {
    q.Open();
    FAIL() << "sem erro";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_TRUE(Contains(e.what(), "Erro VXQuery.Open: ")) << e.what();
  }
}

TEST(VXQuery, ParametersFollowTheTextAndKeepTheirValues) {
  TVXQuery q;
  q.SQL().SetText("SELECT * FROM CLIENTE WHERE CODIGO = :COD AND NOME = :NOME AND ':X' <> NOME");
  ASSERT_EQ(q.ParamCount(), 2);
  q.ParamByName("cod")->SetAsInteger(7);
  q.SQL().SetText("SELECT * FROM CLIENTE WHERE CODIGO = :COD OR CODIGO = :OUTRO");
  EXPECT_EQ(q.ParamByName("COD")->AsInteger(), 7);
  EXPECT_TRUE(q.ParamByName("OUTRO")->IsNull());
  EXPECT_EQ(q.FindParam("NOME"), nullptr);
}

TEST(VXFuncoesDB, LogLineLayoutAndFileName) {
  String dir = (std::filesystem::temp_directory_path() / "vxq-gravalog").string() + "/sub/";
  std::filesystem::remove_all(std::filesystem::path(dir).parent_path().parent_path());
  SetPastaLog(dir);
  vcl::SetClockSource([] { return vcl::EncodeDate(2024, 3, 5) + vcl::EncodeTime(14, 7, 9, 0); });
  GravaLog("MAQ1", "10.0.0.2", "ana", "SELECT A|B\r\nFROM T  \r\n");
  GravaLog("", "", "", "X");
  vcl::SetClockSource(nullptr);
  SetPastaLog("");
  ASSERT_TRUE(vcl::FileExists(dir + "MAQ1-20240305.log"));
  ASSERT_TRUE(vcl::FileExists(dir + "MaqDesconhecida-20240305.log"));
  String bytes = vcl::ReadFileBytes(dir + "MAQ1-20240305.log");
  // Windows-1252 on disk: "ß" is one byte.
  EXPECT_EQ(bytes, "|10.0.0.2||ana|05/03/24 14:07:09|SELECT A\xDF" "B FROM T|\r\n");
  EXPECT_EQ(vcl::ReadFileBytes(dir + "MaqDesconhecida-20240305.log"), "||||05/03/24 14:07:09|X|\r\n");
  EXPECT_EQ(StrNumb(7, 2), "07");
  EXPECT_EQ(StrNumb(123, 2), "123");
  std::filesystem::remove_all(std::filesystem::path(dir).parent_path().parent_path());
}

TEST(VXFuncoesDB, UnwritableLogRaises) {
  String dir = (std::filesystem::temp_directory_path() / "vxq-gravalog-ro").string() + "/";
  std::filesystem::remove_all(dir);
  SetPastaLog(dir);
  std::filesystem::create_directories(ArquivoLog("M"));  // a folder where the file should be
  EXPECT_THROW(GravaLog("M", "", "", "x"), vcl::EInOutError);
  SetPastaLog("");
  std::filesystem::remove_all(dir);
}

class VXQueryServerTest : public vxqtest::QueryServerTest {};

TEST_P(VXQueryServerTest, BoundValuesRoundTripAndWriteVerbsExecuteFromOpen) {
  TVXQuery ins;
  ins.SetDatabase(&db);
  ins.SQL().SetText("INSERT INTO CLIENTE (CODIGO, NOME, CREDITO, DT_CAD) VALUES (:COD, :NOME, :CRED, :DT)");
  const char* nomes[] = {"D'Ávila; DROP TABLE CLIENTE", "Zé", "Ana"};
  for (int i = 0; i < 3; ++i) {
    ins.ParamByName("COD")->SetAsInteger(i + 1);
    ins.ParamByName("NOME")->SetAsString(nomes[i]);
    ins.ParamByName("CRED")->SetAsFloat(10.25 * (i + 1));
    ins.ParamByName("DT")->SetAsDate(vcl::EncodeDate(2024, 1, 31));
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);
  }
  TVXQuery up;
  up.SetDatabase(&db);
  up.SQL().SetText("update CLIENTE set NOME = NOME || '!' where CODIGO = :COD");
  up.ParamByName("COD")->SetAsInteger(3);
  up.Open();  // executed, not opened
  EXPECT_FALSE(up.Active());
  EXPECT_EQ(up.RowsAffected(), 1);

  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("SELECT CODIGO, NOME, CREDITO, DT_CAD FROM CLIENTE WHERE CODIGO >= :DE ORDER BY CODIGO");
  q.ParamByName("DE")->SetAsInteger(1);
  q.Open();
  ASSERT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(q.FieldByName("NOME")->AsString(), nomes[0]);
  EXPECT_DOUBLE_EQ(q.FieldByName("CREDITO")->AsFloat(), 10.25);
  EXPECT_EQ(q.FieldByName("DT_CAD")->AsDateTime(), vcl::EncodeDate(2024, 1, 31));
  q.Last();
  EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Ana!");
  // The SQL list keeps the portable text; the same text again is answered from the cache.
  q.Close();
  q.SQL().SetText("SELECT CODIGO, NOME, CREDITO, DT_CAD FROM CLIENTE WHERE CODIGO >= :DE ORDER BY CODIGO");
  q.ParamByName("DE")->SetAsInteger(3);
  q.Open();
  EXPECT_TRUE(q.UltimaReescritaDoCache());
  EXPECT_EQ(q.RecordCount(), 1);
}

// The count of the last execute is read late: after a commit, a new text and another open.
TEST_P(VXQueryServerTest, RowsAffectedIsTheLastExecutesCountWhenReadLate) {
  for (int i = 1; i <= 3; ++i)
    Other("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (" + std::to_string(i) + ", 'C" + std::to_string(i) + "')");
  TVXQuery q;
  q.SetDatabase(&db);
  EXPECT_EQ(q.RowsAffected(), 0);
  q.SQL().SetText("UPDATE CLIENTE SET NOME = 'x' WHERE CODIGO <= :N");
  q.ParamByName("N")->SetAsInteger(2);
  q.ExecSQL();
  db.Commit();
  q.SQL().SetText("SELECT CODIGO FROM CLIENTE");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 3);
  q.Close();
  EXPECT_EQ(q.RowsAffected(), 2);
  q.SQL().SetText("DELETE FROM CLIENTE WHERE CODIGO > :N");
  q.ParamByName("N")->SetAsInteger(1);
  q.ExecSQL();
  q.ParamByName("N")->SetAsInteger(5);
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected(), 0);
  q.ParamByName("N")->SetAsInteger(1);
  q.ExecSQL();
  q.Open();  // a write verb: executed again, nothing left to delete
  EXPECT_EQ(q.RowsAffected(), 0);
  q.SQL().SetText("UPDATE CLIENTE SET NOME = 'y'");
  q.ExecSQL();
  q.SetDatabase(nullptr);
  EXPECT_EQ(q.RowsAffected(), 1);
}

TEST_P(VXQueryServerTest, PortableTextIsRewrittenOnEveryReopen) {
  Other("INSERT INTO CLIENTE (CODIGO, NOME, DT_CAD) VALUES (1, 'A', '2023-12-31')");
  TVXQuery q;
  q.SetDatabase(&db);
  const String portable = "SELECT CODIGO FROM CLIENTE WHERE DT_CAD = '12/31/2023' ORDER BY 1 DESCENDING\r\n";
  q.SQL().SetText(portable);
  for (int i = 0; i < 2; ++i) {
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.SQL().Text(), portable);
    q.Close();
  }
  EXPECT_EQ(q.SQLOriginal(), portable);
  EXPECT_TRUE(Contains(q.SQLAnterior(), "DESC\r\n"));
  EXPECT_FALSE(Contains(q.SQLAnterior(), "DESCENDING"));
}

TEST_P(VXQueryServerTest, BindsToTheSharedConnectionOfTabela) {
  auto* tabela = new vcl::TDataModule(vcl::Application);
  tabela->SetName("Tabela");
  auto* ib = new TVXDatabase(tabela);
  ib->SetName("IBDatabase");
  vxqtest::ConnectTo(*ib, Db().Params());
  TVXQuery q;
  q.SQL().SetText("SELECT COUNT(*) FROM CLIENTE");
  q.Open();
  EXPECT_EQ(q.Database(), ib);
  EXPECT_EQ(q.Fields()[0]->AsInteger(), 0);
  q.Close();
  delete tabela;
  EXPECT_EQ(q.Database(), nullptr);  // the freed connection is forgotten
}

TEST_P(VXQueryServerTest, FailuresCarryTheirTextsAndAreLogged) {
  db.NmUsuario = "ana";
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("SELECT * FROM NAO_EXISTE");
  try {
    q.Open();
    FAIL() << "sem erro";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_EQ(String(e.what()).rfind("Erro VXQuery.Open: ", 0), 0u) << e.what();
  }
  q.SQL().SetText("INSERT INTO ITEM (CODIGO, COR) VALUES (99, 'AZUL')");  // no CLIENTE 99
  String driverMessage;
  try {
    q.ExecSQL();
    FAIL() << "sem erro";
  } catch (const vcl::EDbError& e) {
    driverMessage = e.what();
    EXPECT_EQ(e.Kind, vcl::TDbErrorKind::ForeignKey);
  }
  // The failed statement alone is undone: the transaction goes on.
  q.SQL().SetText("INSERT INTO CLIENTE (CODIGO) VALUES (99)");
  q.ExecSQL();
  db.Commit();
  EXPECT_EQ(Seen("SELECT CODIGO FROM CLIENTE"), std::vector<String>{"99"});
  auto lines = LogLines(logDir);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(Contains(lines[0], "|ana|")) << lines[0];
  EXPECT_TRUE(Contains(lines[0], "|ExecSQL (")) << lines[0];
  EXPECT_TRUE(Contains(lines[0], "): INSERT INTO ITEM (CODIGO, COR) VALUES (99, 'AZUL')|")) << lines[0];
}

TEST_P(VXQueryServerTest, ATimedOutExecuteIsReportedAsAProbableDeadlock) {
  Other("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (1, 'A')");
  other->ExecuteDirect("UPDATE CLIENTE SET NOME = 'B' WHERE CODIGO = 1");  // holds the row
  TVXCustomQuery::SetTemposLimite(300, 300);
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("UPDATE CLIENTE SET NOME = 'C' WHERE CODIGO = 1");
  try {
    q.ExecSQL();
    FAIL() << "sem erro";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_EQ(String(e.what()), "ERRO PROVÁVEL DE DEADLOCK :\r\rUPDATE CLIENTE SET NOME = 'C' WHERE CODIGO = 1\r\n");
  }
  other->DefaultTransaction().Rollback();
  auto lines = LogLines(logDir);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(Contains(lines[0], "|ExecSQL (TIMEOUT EXPIRED")) << lines[0];
}

TEST_P(VXQueryServerTest, TryExecSQLRetriesALockConflictUntilTheOtherCommits) {
  Other("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (1, 'A')");
  other->ExecuteDirect("UPDATE CLIENTE SET NOME = 'B' WHERE CODIGO = 1");
  TVXCustomQuery::SetTemposLimite(300, 300);
  std::vector<int> waits;
  TVXQuery::SetEspera([&](int ms) {
    waits.push_back(ms);
    if (waits.size() == 2) other->DefaultTransaction().Commit();  // the holder lets go
  });
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("UPDATE CLIENTE SET NOME = NOME || 'C' WHERE CODIGO = 1");
  q.TryExecSQL();
  db.Commit();
  EXPECT_EQ(waits, (std::vector<int>{1000, 1000}));
  EXPECT_EQ(Seen("SELECT NOME FROM CLIENTE"), std::vector<String>{"BC"});
  EXPECT_TRUE(LogLines(logDir).empty());
}

TEST_P(VXQueryServerTest, TryExecSQLGivesUpAfterFourRuns) {
  Other("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (1, 'A')");
  other->ExecuteDirect("UPDATE CLIENTE SET NOME = 'B' WHERE CODIGO = 1");
  TVXCustomQuery::SetTemposLimite(200, 200);
  int waited = 0;
  TVXQuery::SetEspera([&](int ms) { waited += ms; });
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("UPDATE CLIENTE SET NOME = 'C' WHERE CODIGO = 1");
  try {
    q.TryExecSQL();
    FAIL() << "sem erro";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_TRUE(Contains(e.what(), "TIMEOUT EXPIRED") || Contains(e.what(), "DEADLOCK")) << e.what();
    EXPECT_FALSE(Contains(e.what(), "ERRO PROVÁVEL"));
  }
  other->DefaultTransaction().Rollback();
  EXPECT_EQ(waited, 3000);
  auto lines = LogLines(logDir);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(Contains(lines[0], "|TryExecSQL (Tentativa: 4) (")) << lines[0];

  // Any other error: logged with attempt 1 and raised at once.
  waited = 0;
  q.SQL().SetText("INSERT INTO ITEM (CODIGO, COR) VALUES (99, 'AZUL')");
  EXPECT_THROW(q.TryExecSQL(), vcl::EDatabaseError);
  EXPECT_EQ(waited, 0);
  lines = LogLines(logDir);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(Contains(lines[1], "|TryExecSQL (Tentativa: 1) (")) << lines[1];
}

TEST_P(VXQueryServerTest, DeleteIsRefusedSilentlyUntilAllowed) {
  Other("INSERT INTO CLIENTE (CODIGO) VALUES (1)");
  Other("INSERT INTO CLIENTE (CODIGO) VALUES (2)");
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("SELECT CODIGO FROM CLIENTE ORDER BY CODIGO");
  q.Open();
  int handlerRuns = 0;
  q.BeforeDelete = [&](vcl::TDataSet*) { ++handlerRuns; };
  EXPECT_THROW(q.Delete(), vcl::EAbort);
  EXPECT_EQ(q.RecordCount(), 2);
  q.BloqueiaDelete = false;
  q.Delete();
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("CODIGO")->AsInteger(), 2);
  EXPECT_EQ(handlerRuns, 0);
}

TEST_P(VXQueryServerTest, CommitRetainingKeepsOpenDatasetsAndTheLogRecordsEveryStatement) {
  db.SetGravaLog(true);
  db.NmUsuario = "bia";
  TVXQuery ins;
  ins.SetDatabase(&db);
  ins.SQL().SetText("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (:C, 'X')");
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("SELECT CODIGO FROM CLIENTE ORDER BY CODIGO");
  for (int i = 1; i <= 2; ++i) {
    ins.ParamByName("C")->SetAsInteger(i);
    ins.ExecSQL();
  }
  q.Open();
  db.CommitRetaining();
  EXPECT_TRUE(q.Active());
  q.Next();
  EXPECT_EQ(q.FieldByName("CODIGO")->AsInteger(), 2);
  EXPECT_EQ(Seen("SELECT COUNT(*) FROM CLIENTE"), std::vector<String>{"2"});
  auto lines = LogLines(logDir);
  ASSERT_EQ(lines.size(), 3u);
  const String ip = db.DadosGravaLog()->NrIP;
  for (auto& l : lines) EXPECT_EQ(l.rfind("|" + ip + "||bia|", 0), 0u) << l;
  EXPECT_TRUE(Contains(lines[0], "|INSERT INTO CLIENTE (CODIGO, NOME) VALUES (:C, 'X')|")) << lines[0];
  EXPECT_TRUE(Contains(lines[2], "|SELECT CODIGO FROM CLIENTE ORDER BY CODIGO|")) << lines[2];
  // Disconnecting switches the log off.
  db.SetConnected(false);
  EXPECT_FALSE(db.GravaLog);
}

TEST_P(VXQueryServerTest, AFailedOperationRollsBackEveryWrite) {
  Other("INSERT INTO CLIENTE (CODIGO) VALUES (1)");
  TVXQuery q;
  q.SetDatabase(&db);
  EXPECT_THROW(
      {
        TVXOperacao op(db);
        q.SQL().SetText("UPDATE CLIENTE SET NOME = 'NOVO' WHERE CODIGO = 1");
        q.ExecSQL();
        q.SQL().SetText("INSERT INTO CLIENTE (CODIGO) VALUES (2)");
        q.ExecSQL();
        db.CommitRetaining();  // deferred to the end of the operation
        q.SQL().SetText("INSERT INTO CLIENTE (CODIGO) VALUES (2)");
        q.ExecSQL();  // duplicate key
      },
      vcl::EDatabaseError);
  db.Commit();
  EXPECT_EQ(Seen("SELECT COALESCE(NOME, '-') FROM CLIENTE"), std::vector<String>{"-"});
}

TEST_P(VXQueryServerTest, MinutesBetweenGivesTheWholeMinutes) {
  if (IsFirebird()) GTEST_SKIP() << "UDF_MINUTESBETWEEN is a stored function of the schema on Firebird";
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText(
      "SELECT UDF_MINUTESBETWEEN(CAST('2024-01-02 10:30:00' AS TIMESTAMP), "
      "CAST('2024-01-02 08:05:00' AS TIMESTAMP)) AS M FROM CLIENTE");
  Other("INSERT INTO CLIENTE (CODIGO) VALUES (1)");
  q.Open();
  EXPECT_EQ(q.FieldByName("M")->AsInteger(), 145);
}

VX_DB_SERVERS(VXQueryServerTest);

}  // namespace
