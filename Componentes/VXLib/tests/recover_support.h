// Ending a connection's server session from another connection, as a server restart or an
// administrator would: the next statement of the victim finds its connection gone.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/dbdriver.h"

namespace vxrecover {

// The server's id of the session of con (Firebird attachment, PostgreSQL backend pid).
inline int64_t SessaoId(vcl::IDbConnection& con) {
  const bool fb = con.ServerKind() == vcl::TServerKind::Firebird;
  auto cur = con.Prepare(fb ? "SELECT CURRENT_CONNECTION FROM RDB$DATABASE" : "SELECT pg_backend_pid()")->Open();
  std::vector<vcl::Variant> row;
  EXPECT_TRUE(cur->Fetch(row));
  return row.at(0).GetInt();
}

// Ends session id; returns when the server has ended it.
inline void DerrubaSessao(vcl::IDbConnection& admin, int64_t id) {
  if (admin.ServerKind() == vcl::TServerKind::Firebird) {
    auto st = admin.Prepare("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
    st->SetParam("ID", id);
    EXPECT_EQ(st->Execute(), 1);
    admin.DefaultTransaction().Commit();
  } else {
    auto st = admin.Prepare("SELECT pg_terminate_backend(CAST(:PID AS INTEGER), 10000)");
    st->SetParam("PID", id);
    auto cur = st->Open();
    std::vector<vcl::Variant> row;
    ASSERT_TRUE(cur->Fetch(row));
    EXPECT_TRUE(row.at(0).GetBool());
    admin.DefaultTransaction().Commit();
  }
}

}  // namespace vxrecover
