// A short statement time-out still fires at its own time after statements run with a long one.
#include <gtest/gtest.h>

#include <chrono>

#include "support/testdb.h"

using namespace vcl;

namespace {

class DbTimeoutRearmTest : public vxtest::DbServerTest {};

TEST_P(DbTimeoutRearmTest, ShortTimeOutAfterLongOnesFiresOnTime) {
  auto a = Connect();
  auto b = Connect();
  a->ExecuteDirect("CREATE TABLE CONTA (ID INTEGER NOT NULL PRIMARY KEY, SALDO INTEGER)");
  a->DefaultTransaction().Commit();
  a->ExecuteDirect("INSERT INTO CONTA VALUES (1, 0)");
  a->DefaultTransaction().Commit();

  auto upd = b->Prepare("UPDATE CONTA SET SALDO = SALDO + 1 WHERE ID = 1");
  upd->SetTimeout(120000);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(upd->Execute(), 1);  // the watchdog now sleeps towards a far deadline
  b->DefaultTransaction().Commit();

  a->ExecuteDirect("UPDATE CONTA SET SALDO = 10 WHERE ID = 1");  // row locked by a's open transaction
  upd->SetTimeout(300);
  auto start = std::chrono::steady_clock::now();
  try {
    upd->Execute();
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::Timeout) << e.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));  // not the far deadline
  a->DefaultTransaction().Commit();
  upd->SetTimeout(120000);
  EXPECT_EQ(upd->Execute(), 1);
  b->DefaultTransaction().Commit();
}

}  // namespace

VX_DB_SERVERS(DbTimeoutRearmTest);
