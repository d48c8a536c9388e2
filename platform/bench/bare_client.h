// Shared by the database benchmarks: the test table and the bare client (fbclient, libpq) cases,
// reading and inserting 100 000 rows. Include once per program.
#pragma once

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "vcl/dbdriver.h"

using namespace vcl;

namespace {

constexpr int kRows = 100000;
const char* kCreate = "CREATE TABLE BENCH (ID INTEGER NOT NULL, NOME VARCHAR(40), VALOR NUMERIC(15,2), DATA DATE)";

std::string FbPath() {
  static std::string path = [] {
    auto dir = std::filesystem::temp_directory_path() / ("vx-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "bench.fdb").string();
  }();
  return path;
}

TDbConnectParams Params(TServerKind kind) {
  TDbConnectParams p;
  if (kind == TServerKind::Firebird) {
    p.DriverID = "FB";
    p.Database = FbPath();
    p.UserName = "SYSDBA";
    return p;
  }
  p.DriverID = "PG";
  std::istringstream in(std::getenv("VX_TEST_PG") ? std::getenv("VX_TEST_PG") : "");
  std::string item;
  while (in >> item) {
    auto eq = item.find('=');
    if (eq == std::string::npos) continue;
    std::string k = item.substr(0, eq), v = item.substr(eq + 1);
    if (k == "host") p.Server = v;
    else if (k == "port") p.Port = std::atoi(v.c_str());
    else if (k == "user") p.UserName = v;
    else if (k == "password") p.Password = v;
    else if (k == "dbname") p.Database = v;
  }
  return p;
}

bool PgAvailable() { return std::getenv("VX_TEST_PG") && *std::getenv("VX_TEST_PG"); }

// Empty BENCH table (created on first use), optionally filled with kRows rows.
void ResetTable(TServerKind kind, bool fill) {
  auto con = CreateDbConnection(kind == TServerKind::Firebird ? "FB" : "PG");
  if (kind == TServerKind::Firebird && !std::filesystem::exists(FbPath())) {
    con->CreateDatabase(Params(kind));
  } else {
    con->Open(Params(kind));
  }
  try {
    con->ExecuteDirect("DELETE FROM BENCH");
  } catch (const EDbError&) {
    con->DefaultTransaction().Rollback();
    con->ExecuteDirect(kCreate);
  }
  con->DefaultTransaction().Commit();
  if (fill) {
    auto st = con->Prepare("INSERT INTO BENCH (ID, NOME, VALOR, DATA) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < kRows; ++i) {
      st->SetParam(0, i);
      st->SetParam(1, "Cliente número " + std::to_string(i));
      st->SetParam(2, Currency::FromRaw(int64_t(i) * 100 + 25));
      st->SetParam(3, Variant::FromDate(45000 + i % 365));
      st->Execute();
    }
    con->DefaultTransaction().Commit();
  }
}

// ------------------------------------------------------------------ bare fbclient
using namespace Firebird;

struct FbBare {
  IMaster* master = fb_get_master_interface();
  ThrowStatusWrapper st{master->getStatus()};
  IAttachment* att = nullptr;
  FbBare() {
    IProvider* prov = master->getDispatcher();
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    att = prov->attachDatabase(&st, FbPath().c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    prov->release();
  }
  ~FbBare() {
    att->detach(&st);
    st.dispose();
  }
  ITransaction* Start() {
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait};
    return att->startTransaction(&st, sizeof tpb, tpb);
  }
};

void BM_FirebirdBareRead(benchmark::State& state) {
  ResetTable(TServerKind::Firebird, true);
  FbBare fb;
  for (auto _ : state) {
    ITransaction* tra = fb.Start();
    IStatement* stmt = fb.att->prepare(&fb.st, tra, 0, "SELECT ID, NOME, VALOR, DATA FROM BENCH", 3,
                                       IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&fb.st);
    std::vector<unsigned char> buf(meta->getMessageLength(&fb.st));
    unsigned offId = meta->getOffset(&fb.st, 0), offNome = meta->getOffset(&fb.st, 1);
    IResultSet* rs = stmt->openCursor(&fb.st, tra, nullptr, nullptr, meta, 0);
    int64_t n = 0, sum = 0;
    while (rs->fetchNext(&fb.st, buf.data()) == IStatus::RESULT_OK) {
      int32_t id;
      std::memcpy(&id, buf.data() + offId, 4);
      uint16_t len;
      std::memcpy(&len, buf.data() + offNome, 2);
      sum += id + len;
      ++n;
    }
    benchmark::DoNotOptimize(sum);
    rs->close(&fb.st);
    meta->release();
    stmt->free(&fb.st);
    tra->commit(&fb.st);
    if (n != kRows) state.SkipWithError("contagem errada");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_FirebirdBareInsert(benchmark::State& state) {
  ResetTable(TServerKind::Firebird, false);
  FbBare fb;
  for (auto _ : state) {
    ITransaction* tra = fb.Start();
    IStatement* stmt = fb.att->prepare(&fb.st, tra, 0, "INSERT INTO BENCH (ID, NOME, VALOR, DATA) VALUES (?, ?, ?, ?)",
                                       3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getInputMetadata(&fb.st);
    std::vector<unsigned char> buf(meta->getMessageLength(&fb.st), 0);
    unsigned off[4], nul[4];
    for (unsigned i = 0; i < 4; ++i) {
      off[i] = meta->getOffset(&fb.st, i);
      nul[i] = meta->getNullOffset(&fb.st, i);
    }
    int scale = meta->getScale(&fb.st, 2);
    for (int i = 0; i < kRows; ++i) {
      int32_t id = i;
      std::memcpy(&buf[off[0]], &id, 4);
      std::string nome = "Cliente número " + std::to_string(i);
      uint16_t len = uint16_t(nome.size());
      std::memcpy(&buf[off[1]], &len, 2);
      std::memcpy(&buf[off[1] + 2], nome.data(), len);
      int64_t valor = int64_t(i) * 100 + 25;  // NUMERIC(15,2) is a scaled 64-bit integer
      if (scale != -2) state.SkipWithError("escala inesperada");
      std::memcpy(&buf[off[2]], &valor, 8);
      ISC_DATE d = ISC_DATE(45000 + i % 365 + 15018);
      std::memcpy(&buf[off[3]], &d, 4);
      for (unsigned k = 0; k < 4; ++k) std::memset(&buf[nul[k]], 0, 2);
      stmt->execute(&fb.st, tra, meta, buf.data(), nullptr, nullptr);
    }
    meta->release();
    stmt->free(&fb.st);
    tra->commit(&fb.st);
    state.PauseTiming();
    ResetTable(TServerKind::Firebird, false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// ------------------------------------------------------------------ bare libpq
PGconn* PgConnect() {
  return PQconnectdb((std::string(std::getenv("VX_TEST_PG")) + " client_encoding=UTF8").c_str());
}

void BM_PostgresBareRead(benchmark::State& state) {
  if (!PgAvailable()) { state.SkipWithError("VX_TEST_PG não definida"); return; }
  ResetTable(TServerKind::PostgreSQL, true);
  PGconn* c = PgConnect();
  for (auto _ : state) {
    PGresult* r = PQexecParams(c, "SELECT ID, NOME, VALOR, DATA FROM BENCH", 0, nullptr, nullptr, nullptr, nullptr, 0);
    int n = PQntuples(r);
    int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
      sum += std::strtoll(PQgetvalue(r, i, 0), nullptr, 10) + PQgetlength(r, i, 1);
      benchmark::DoNotOptimize(std::strtod(PQgetvalue(r, i, 2), nullptr));
      benchmark::DoNotOptimize(PQgetvalue(r, i, 3));
    }
    benchmark::DoNotOptimize(sum);
    PQclear(r);
    if (n != kRows) state.SkipWithError("contagem errada");
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PostgresBareInsert(benchmark::State& state) {
  if (!PgAvailable()) { state.SkipWithError("VX_TEST_PG não definida"); return; }
  ResetTable(TServerKind::PostgreSQL, false);
  PGconn* c = PgConnect();
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQprepare(c, "ins", "INSERT INTO BENCH (ID, NOME, VALOR, DATA) VALUES ($1, $2, $3, $4)", 0, nullptr));
    for (int i = 0; i < kRows; ++i) {
      std::string id = std::to_string(i), nome = "Cliente número " + std::to_string(i),
                  valor = std::to_string(i) + ".25", data = "2023-03-" + std::to_string(10 + i % 18);
      const char* v[4] = {id.c_str(), nome.c_str(), valor.c_str(), data.c_str()};
      PGresult* r = PQexecPrepared(c, "ins", 4, v, nullptr, nullptr, 0);
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "DEALLOCATE ins"));
    PQclear(PQexec(c, "COMMIT"));
    state.PauseTiming();
    ResetTable(TServerKind::PostgreSQL, false);
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kRows);
}


}  // namespace
