// Dates, times and integers as the servers hand them out: the usual shapes and the rarer ones
// (long fractions of a second, extreme integers, years before 1000) read to the same values.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/testdb.h"

using namespace vcl;

namespace {

class DbTextValuesTest : public vxtest::DbServerTest {};

constexpr double kDia = 45351;  // 29/02/2024
constexpr double kMs = 1.0 / 86400000.0;

TEST_P(DbTextValuesTest, DatesTimesAndIntegersReadAlike) {
  auto con = Connect();
  String from = IsFirebird() ? " FROM RDB$DATABASE" : "";
  struct Case {
    const char* expr;
    Variant expected;
  } cases[] = {
      {"CAST('2024-02-29' AS DATE)", Variant::FromDate(kDia)},
      {"CAST('0800-03-01' AS DATE)", Variant::FromDate(-401705)},
      {"CAST('08:05:00' AS TIME)", Variant::FromDate((8 * 60 + 5) * 60000 * kMs)},
      {"CAST('13:45:30.25' AS TIME)", Variant::FromDate(49530250 * kMs)},
      {"CAST('13:45:30.1236' AS TIME)", Variant::FromDate(49530124 * kMs)},
      {"CAST('2024-02-29 23:59:59' AS TIMESTAMP)", Variant::FromDate(kDia + 86399000 * kMs)},
      {"CAST('2024-02-29 10:00:00.5' AS TIMESTAMP)", Variant::FromDate(kDia + 36000500 * kMs)},
      {"CAST(-42 AS INTEGER)", Variant(-42)},
      {"CAST(0 AS SMALLINT)", Variant(0)},
      {"CAST(-9223372036854775807 AS BIGINT) - 1", Variant(INT64_MIN)},
      {"CAST(9223372036854775807 AS BIGINT)", Variant(INT64_MAX)},
      {"CAST(123456789012345678 AS BIGINT)", Variant(123456789012345678LL)},
  };
  // PostgreSQL hands out microseconds, read to the nearest millisecond; Firebird cuts its tenths.
  const double tolerance = IsFirebird() ? 1.01 * kMs : 1e-10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expr);
    auto cur = con->Prepare(String("SELECT ") + c.expr + " AS V" + from)->Open();
    std::vector<Variant> row;
    ASSERT_TRUE(cur->Fetch(row));
    ASSERT_EQ(row[0].kind(), c.expected.kind());
    if (c.expected.kind() == Variant::Kind::Date) EXPECT_NEAR(row[0].GetDate(), c.expected.GetDate(), tolerance);
    else EXPECT_EQ(row[0].GetInt(), c.expected.GetInt());
  }
}

}  // namespace

VX_DB_SERVERS(DbTextValuesTest);
