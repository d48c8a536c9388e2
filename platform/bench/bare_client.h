// Shared by the database benchmarks: the test table and the bare client (fbclient, libpq) cases,
// reading and inserting 100 000 rows on Firebird embedded, on a Firebird server and on PostgreSQL.
// The servers are those of the tests (scripts/test starts them): VX_TEST_FB ("host/port") with
// VX_TEST_FB_USER and VX_TEST_FB_PASSWORD_FILE, and VX_TEST_PG (a libpq connection string); their
// cases are skipped without them. Include once per program.
//
// The work each case times sits in a function of its own whose name holds "Timed", so that
// `valgrind --tool=callgrind --toggle-collect='*Timed*' ...` counts the instructions of that work
// alone (the table fills and resets are left out).
#pragma once

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "support/fbserver.h"
#include "vcl/dbdriver.h"

using namespace vcl;

namespace {

constexpr int kRows = 100000;
const char* kCreate = "CREATE TABLE BENCH (ID INTEGER NOT NULL, NOME VARCHAR(40), VALOR NUMERIC(15,2), DATA DATE)";

// Where a case runs.
enum class Target { FbEmbedded, FbServer, Postgres };

std::filesystem::path BenchDir() {
  static std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("vx-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

std::string FbPath(Target t) { return (BenchDir() / (t == Target::FbServer ? "server.fdb" : "bench.fdb")).string(); }

// Why a target cannot run here ("" when it can).
std::string Unavailable(Target t) {
  if (t == Target::FbServer) return vxtest::FbServerSkipReason();
  if (t == Target::Postgres && !(std::getenv("VX_TEST_PG") && *std::getenv("VX_TEST_PG")))
    return "VX_TEST_PG não definida";
  return {};
}

// Skips the case (true) when its target is unavailable.
bool Skip(benchmark::State& state, Target t) {
  std::string why = Unavailable(t);
  if (why.empty()) return false;
  state.SkipWithError(why.c_str());
  return true;
}

TDbConnectParams Params(Target t) {
  TDbConnectParams p;
  if (t != Target::Postgres) {
    p.DriverID = "FB";
    p.Database = FbPath(t);
    p.UserName = "SYSDBA";
    if (t == Target::FbServer) {
      vxtest::FbServerInfo info;
      vxtest::FbServerSkipReason(&info);
      p.Server = info.Host;
      p.Port = info.Port;
      p.UserName = info.User;
      p.Password = info.Password;
    }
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

// Empty BENCH table (created on first use), optionally filled with kRows rows.
void ResetTable(Target t, bool fill) {
  auto con = CreateDbConnection(Params(t).DriverID);
  if (t != Target::Postgres && !std::filesystem::exists(FbPath(t))) {
    con->CreateDatabase(Params(t));
  } else {
    con->Open(Params(t));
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
  explicit FbBare(Target t) {
    TDbConnectParams p = Params(t);
    std::string target = p.Server.empty() ? p.Database : p.Server + "/" + std::to_string(p.Port) + ":" + p.Database;
    IProvider* prov = master->getDispatcher();
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, p.UserName.c_str());
    if (!p.Password.empty()) dpb->insertString(&st, isc_dpb_password, p.Password.c_str());
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    att = prov->attachDatabase(&st, target.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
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

[[gnu::noinline]] int64_t TimedFbBareRead(FbBare& fb) {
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
  return n;
}

void BM_FirebirdBareRead(benchmark::State& state, Target target) {
  if (Skip(state, target)) return;
  ResetTable(target, true);
  FbBare fb(target);
  for (auto _ : state)
    if (TimedFbBareRead(fb) != kRows) state.SkipWithError("contagem errada");
  state.SetItemsProcessed(state.iterations() * kRows);
}

[[gnu::noinline]] void TimedFbBareInsert(FbBare& fb, benchmark::State& state) {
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
}

void BM_FirebirdBareInsert(benchmark::State& state, Target target) {
  if (Skip(state, target)) return;
  ResetTable(target, false);
  FbBare fb(target);
  for (auto _ : state) {
    TimedFbBareInsert(fb, state);
    state.PauseTiming();
    ResetTable(target, false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// ------------------------------------------------------------------ bare libpq
PGconn* PgConnect() {
  return PQconnectdb((std::string(std::getenv("VX_TEST_PG")) + " client_encoding=UTF8").c_str());
}

[[gnu::noinline]] int TimedPgBareRead(PGconn* c) {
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
  return n;
}

void BM_PostgresBareRead(benchmark::State& state) {
  if (Skip(state, Target::Postgres)) return;
  ResetTable(Target::Postgres, true);
  PGconn* c = PgConnect();
  for (auto _ : state)
    if (TimedPgBareRead(c) != kRows) state.SkipWithError("contagem errada");
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kRows);
}

[[gnu::noinline]] void TimedPgBareInsert(PGconn* c, benchmark::State& state) {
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
}

void BM_PostgresBareInsert(benchmark::State& state) {
  if (Skip(state, Target::Postgres)) return;
  ResetTable(Target::Postgres, false);
  PGconn* c = PgConnect();
  for (auto _ : state) {
    TimedPgBareInsert(c, state);
    state.PauseTiming();
    ResetTable(Target::Postgres, false);
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Registers the bare and layered cases of read and insert for every target, bare case first.
template <class Read, class Insert>
void RegisterCases(const char* layer, Read read, Insert insert) {
  struct T {
    Target t;
    const char* name;
  };
  for (T t : {T{Target::FbEmbedded, "FirebirdEmbedded"}, T{Target::FbServer, "FirebirdServer"},
              T{Target::Postgres, "PostgreSQL"}}) {
    std::string n = t.name;
    bool pg = t.t == Target::Postgres;
    Target tt = t.t;
    auto* br = pg ? benchmark::RegisterBenchmark(("BareRead/" + n).c_str(), BM_PostgresBareRead)
                  : benchmark::RegisterBenchmark(("BareRead/" + n).c_str(), BM_FirebirdBareRead, tt);
    auto* lr = benchmark::RegisterBenchmark((std::string(layer) + "Read/" + n).c_str(), read, tt);
    auto* bi = pg ? benchmark::RegisterBenchmark(("BareInsert/" + n).c_str(), BM_PostgresBareInsert)
                  : benchmark::RegisterBenchmark(("BareInsert/" + n).c_str(), BM_FirebirdBareInsert, tt);
    auto* li = benchmark::RegisterBenchmark((std::string(layer) + "Insert/" + n).c_str(), insert, tt);
    for (auto* b : {br, lr, bi, li}) b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
  }
}

// Runs the registered cases and removes the bench databases.
int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(BenchDir());
  return 0;
}

}  // namespace
