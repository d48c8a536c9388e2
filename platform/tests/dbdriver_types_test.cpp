// Values of every column kind through bound parameters and back, on both servers.
#include <gtest/gtest.h>

#include <cmath>

#include "support/testdb.h"
#include "vcl/db.h"

using namespace vcl;

namespace {

class DbTypesTest : public vxtest::DbServerTest {
protected:
  void CreateTable(IDbConnection& con) {
    String text = IsFirebird() ? "BLOB SUB_TYPE TEXT" : "TEXT";
    String bin = IsFirebird() ? "BLOB SUB_TYPE BINARY" : "BYTEA";
    con.ExecuteDirect(
        "CREATE TABLE TIPOS (ID INTEGER NOT NULL PRIMARY KEY, PEQ SMALLINT, GRANDE BIGINT, VALOR NUMERIC(15,2), "
        "QTD NUMERIC(15,4), TAXA DOUBLE PRECISION, NOME VARCHAR(40), SIGLA CHAR(5), DATA DATE, HORA TIME, "
        "MOMENTO TIMESTAMP, ATIVO BOOLEAN, OBS " + text + ", FOTO " + bin + ")");
    con.DefaultTransaction().Commit();
  }
};

// A dataset holding the rows of a statement, loaded as the queries load them.
class TStatementRows : public TDataSet {
public:
  explicit TStatementRows(IDbStatement& st) : st_(st) {}

protected:
  void InternalOpen() override {
    auto cur = st_.Open();
    FieldDefs().Clear();
    for (const TDbColumn& c : cur->Columns()) FieldDefs().Add(c.Name, ftString, 0);
    ClearRows();
    LoadRows(*cur);
  }

private:
  IDbStatement& st_;
};

// Every row of the statement, as Fetch reads it and as a dataset holds it.
void ExpectDatasetHoldsFetchedRows(IDbStatement& st) {
  std::vector<std::vector<Variant>> fetched;
  st.Open()->FetchAll(fetched);
  TStatementRows ds(st);
  ds.Open();
  ASSERT_EQ(ds.RecordCount(), int(fetched.size()));
  ds.First();
  for (size_t r = 0; r < fetched.size(); ++r, ds.Next()) {
    ASSERT_EQ(ds.Fields().Count(), int(fetched[r].size()));
    for (size_t c = 0; c < fetched[r].size(); ++c) {
      const Variant& got = ds.Fields()[int(c)]->Value();
      const Variant& want = fetched[r][c];
      EXPECT_EQ(int(got.kind()), int(want.kind())) << "linha " << r << " coluna " << c;
      if (want.kind() == Variant::Kind::Float && std::isnan(want.GetFloat()))
        EXPECT_TRUE(std::isnan(got.GetFloat())) << "linha " << r << " coluna " << c;
      else
        EXPECT_TRUE(got == want) << "linha " << r << " coluna " << c << ": " << got.AsString().substr(0, 40);
    }
  }
}

constexpr double kDia = 45351;  // 29/02/2024
constexpr double kHora = (13 * 3600 + 45 * 60 + 30.25) / 86400.0;

TEST_P(DbTypesTest, EveryKindRoundTripsThroughParameters) {
  auto con = Connect();
  CreateTable(*con);
  String longText;
  for (int i = 0; i < 14000; ++i) longText += "ação ";  // 84 000 bytes: several blob segments
  String bytes("\x00\x01\xff\xfe" "abc\x00", 8);

  auto ins = con->Prepare(
      "INSERT INTO TIPOS (ID, PEQ, GRANDE, VALOR, QTD, TAXA, NOME, SIGLA, DATA, HORA, MOMENTO, ATIVO, OBS, FOTO) "
      "VALUES (:ID, :PEQ, :GRANDE, :VALOR, :QTD, :TAXA, :NOME, :SIGLA, :DATA, :HORA, :MOMENTO, :ATIVO, :OBS, :FOTO)");
  ASSERT_EQ(ins->ParamCount(), 14);
  ins->SetParam("ID", 1);
  ins->SetParam("PEQ", -7);
  ins->SetParam("GRANDE", int64_t(9000000000000LL));
  ins->SetParam("VALOR", Currency::FromRaw(12345600));
  ins->SetParam("QTD", 2.5);
  ins->SetParam("TAXA", 0.1);
  ins->SetParam("NOME", "Confecção São José");
  ins->SetParam("SIGLA", "AB");
  ins->SetParam("DATA", Variant::FromDate(kDia));
  ins->SetParam("HORA", Variant::FromDate(kHora));
  ins->SetParam("MOMENTO", Variant::FromDate(kDia + kHora));
  ins->SetParam("ATIVO", true);
  ins->SetParam("OBS", longText);
  ins->SetParam("FOTO", Bytes{bytes});
  EXPECT_EQ(ins->Execute(), 1);
  ins->ClearParams();
  ins->SetParam("ID", 2);  // every other column null
  EXPECT_EQ(ins->Execute(), 1);
  // Text that the server converts, and a date before 1899.
  ins->SetParam("ID", "3");
  ins->SetParam("VALOR", "-0.05");
  ins->SetParam("DATA", Variant::FromDate(-18109));
  EXPECT_EQ(ins->Execute(), 1);
  con->DefaultTransaction().Commit();

  auto sel = con->Prepare("SELECT * FROM TIPOS ORDER BY ID");
  const auto& cols = sel->Columns();
  ASSERT_EQ(cols.size(), 14u);
  struct Expect {
    TDbDataType type;
    int size, scale;
  } expect[] = {{TDbDataType::dtInt32, 0, 0},     {TDbDataType::dtInt16, 0, 0},        {TDbDataType::dtInt64, 0, 0},
                {TDbDataType::dtBCD, 0, 2},       {TDbDataType::dtBCD, 0, 4},          {TDbDataType::dtDouble, 0, 0},
                {TDbDataType::dtWideString, 40, 0}, {TDbDataType::dtWideString, 5, 0}, {TDbDataType::dtDate, 0, 0},
                {TDbDataType::dtTime, 0, 0},      {TDbDataType::dtDateTimeStamp, 0, 0}, {TDbDataType::dtBoolean, 0, 0},
                {TDbDataType::dtWideMemo, 0, 0},  {TDbDataType::dtBlob, 0, 0}};
  for (size_t i = 0; i < cols.size(); ++i) {
    EXPECT_EQ(cols[i].DataType, expect[i].type) << cols[i].Name;
    EXPECT_EQ(cols[i].Size, expect[i].size) << cols[i].Name;
    EXPECT_EQ(cols[i].Scale, expect[i].scale) << cols[i].Name;
  }
  EXPECT_TRUE(cols[0].Name == "ID" || cols[0].Name == "id") << cols[0].Name;
  if (IsFirebird()) {
    EXPECT_FALSE(cols[0].Nullable);
    EXPECT_TRUE(cols[1].Nullable);
  }

  auto cur = sel->Open();
  std::vector<Variant> row;
  ASSERT_TRUE(cur->Fetch(row));
  EXPECT_EQ(row[0].kind(), Variant::Kind::Int);
  EXPECT_EQ(row[0].GetInt(), 1);
  EXPECT_EQ(row[1].GetInt(), -7);
  EXPECT_EQ(row[2].GetInt(), 9000000000000LL);
  ASSERT_EQ(row[3].kind(), Variant::Kind::Curr);
  EXPECT_EQ(row[3].GetCurr().raw, 12345600);
  ASSERT_EQ(row[4].kind(), Variant::Kind::Curr);
  EXPECT_EQ(row[4].GetCurr().raw, 25000);
  ASSERT_EQ(row[5].kind(), Variant::Kind::Float);
  EXPECT_DOUBLE_EQ(row[5].GetFloat(), 0.1);
  EXPECT_EQ(row[6].GetText(), "Confecção São José");
  EXPECT_EQ(row[7].GetText(), "AB");  // trailing blanks of CHAR removed
  ASSERT_EQ(row[8].kind(), Variant::Kind::Date);
  EXPECT_DOUBLE_EQ(row[8].GetDate(), kDia);
  EXPECT_NEAR(row[9].GetDate(), kHora, 1e-9);
  EXPECT_NEAR(row[10].GetDate(), kDia + kHora, 1e-9);
  EXPECT_EQ(row[11].kind(), Variant::Kind::Bool);
  EXPECT_TRUE(row[11].GetBool());
  ASSERT_EQ(row[12].kind(), Variant::Kind::Text);
  EXPECT_EQ(row[12].GetText(), longText);
  ASSERT_EQ(row[13].kind(), Variant::Kind::Blob);
  EXPECT_EQ(row[13].AsBytes(), bytes);

  ASSERT_TRUE(cur->Fetch(row));
  EXPECT_EQ(row[0].GetInt(), 2);
  for (size_t i = 1; i < row.size(); ++i) EXPECT_TRUE(row[i].IsNull()) << cols[i].Name;

  ASSERT_TRUE(cur->Fetch(row));
  EXPECT_EQ(row[0].GetInt(), 3);
  EXPECT_EQ(row[3].GetCurr().raw, -500);
  EXPECT_DOUBLE_EQ(row[8].GetDate(), -18109);
  EXPECT_FALSE(cur->Fetch(row));

  // A dataset loading the rows keeps every value as Fetch gave it (PostgreSQL writes them
  // straight into the stored rows).
  ExpectDatasetHoldsFetchedRows(*sel);
}

// Decimal texts of PostgreSQL numerics: exact while the digits fit in 64 bits, beyond that (or for
// a scale the value cannot keep) a double.
TEST_P(DbTypesTest, NumericTextsDecodeExactlyWhileTheyFit) {
  if (IsFirebird()) GTEST_SKIP() << "o Firebird entrega numéricos como inteiros escalados";
  auto con = Connect();
  struct Case {
    const char* literal;
    const char* type;
    Variant want;
  } cases[] = {
      {"12345.25", "NUMERIC(15,2)", Variant(Currency::FromRaw(123452500))},
      {"-0.05", "NUMERIC(15,2)", Variant(Currency::FromRaw(-500))},
      {"2.5", "NUMERIC(15,4)", Variant(Currency::FromRaw(25000))},
      {"42", "NUMERIC(10,0)", Variant(int64_t(42))},
      {"-9223372036854775807", "NUMERIC(19,0)", Variant(int64_t(-9223372036854775807LL))},
      {"922337203685477.5807", "NUMERIC(19,4)", Variant(Currency::FromRaw(9223372036854775807LL))},
      {"92233720368547758.07", "NUMERIC(19,2)", Variant(92233720368547758.07)},
      {"9223372036854775808", "NUMERIC(19,0)", Variant(9223372036854775808.0)},
      {"123456789012345678901234.5678", "NUMERIC(30,4)", Variant(123456789012345678901234.5678)},
      {"0.123456", "NUMERIC(10,6)", Variant(0.123456)},
  };
  String sql = "SELECT ";
  for (size_t i = 0; i < std::size(cases); ++i)
    sql += String(i ? ", " : "") + "CAST('" + cases[i].literal + "' AS " + cases[i].type + ") AS C" + std::to_string(i);
  sql += ", CAST('NaN' AS NUMERIC) AS NAO_NUMERO";
  auto st = con->Prepare(sql);
  std::vector<Variant> row;
  ASSERT_TRUE(st->Open()->Fetch(row));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(int(row[i].kind()), int(cases[i].want.kind())) << cases[i].literal;
    EXPECT_TRUE(row[i] == cases[i].want) << cases[i].literal << " lido " << row[i].AsString();
  }
  ASSERT_EQ(row.back().kind(), Variant::Kind::Float);
  EXPECT_TRUE(std::isnan(row.back().GetFloat()));
  ExpectDatasetHoldsFetchedRows(*st);
}

TEST_P(DbTypesTest, MappingRulesChangeTypeAndValueKind) {
  auto con = Connect();
  CreateTable(*con);
  con->ExecuteDirect("INSERT INTO TIPOS (ID, VALOR, MOMENTO) VALUES (1, 10.25, '2024-02-29 13:45:30')");
  con->SetMapRules({{TDbDataType::dtBCD, TDbDataType::dtDouble, 2, 21, 2, 15, -1, -1},
                    {TDbDataType::dtDateTimeStamp, TDbDataType::dtDate},
                    {TDbDataType::dtWideString, TDbDataType::dtAnsiString}});
  auto st = con->Prepare("SELECT VALOR, MOMENTO, NOME FROM TIPOS");
  EXPECT_EQ(st->Columns()[0].DataType, TDbDataType::dtDouble);
  EXPECT_EQ(st->Columns()[0].SourceType, TDbDataType::dtBCD);
  EXPECT_EQ(st->Columns()[1].DataType, TDbDataType::dtDate);
  EXPECT_EQ(st->Columns()[2].DataType, TDbDataType::dtAnsiString);
  std::vector<Variant> row;
  auto cur = st->Open();
  ASSERT_TRUE(cur->Fetch(row));
  ASSERT_EQ(row[0].kind(), Variant::Kind::Float);
  EXPECT_DOUBLE_EQ(row[0].GetFloat(), 10.25);
  EXPECT_DOUBLE_EQ(row[1].GetDate(), kDia);  // mapped to a date: the time is dropped
}

// Names come as Firebird gives them on both servers: upper case, unless written quoted with capitals.
TEST_P(DbTypesTest, ColumnNamesAsFirebirdGivesThem) {
  auto con = Connect();
  CreateTable(*con);
  auto st = con->Prepare("SELECT id, Nome AS nome_curto, COUNT(*) AS \"Total\", MAX(sigla) AS \"MAIOR\" FROM TIPOS "
                         "GROUP BY id, nome");
  std::vector<std::string> nomes;
  for (const TDbColumn& c : st->Columns()) nomes.push_back(c.Name);
  EXPECT_EQ(nomes, (std::vector<std::string>{"ID", "NOME_CURTO", "Total", "MAIOR"}));
  auto cur = st->Open();
  EXPECT_EQ(cur->Columns()[1].Name, "NOME_CURTO");
}

VX_DB_SERVERS(DbTypesTest);

}  // namespace
