// Reading and inserting 100 000 rows through the bare client libraries (fbclient, libpq) and
// through the driver layer of vcl/dbdriver.h, on Firebird embedded, on a Firebird server and on
// PostgreSQL (see bare_client.h for the servers).
#include "bare_client.h"

namespace {

// ------------------------------------------------------------------ driver layer
[[gnu::noinline]] int64_t TimedDriverRead(IDbConnection& con) {
  std::vector<Variant> row;
  auto cur = con.Prepare("SELECT ID, NOME, VALOR, DATA FROM BENCH")->Open();
  int64_t n = 0;
  while (cur->Fetch(row)) ++n;
  con.DefaultTransaction().Commit();
  return n;
}

void BM_DriverRead(benchmark::State& state, Target target) {
  if (Skip(state, target)) return;
  ResetTable(target, true);
  auto con = CreateDbConnection(Params(target).DriverID);
  con->Open(Params(target));
  for (auto _ : state)
    if (TimedDriverRead(*con) != kRows) state.SkipWithError("contagem errada");
  state.SetItemsProcessed(state.iterations() * kRows);
}

[[gnu::noinline]] void TimedDriverInsert(IDbConnection& con) {
  auto st = con.Prepare("INSERT INTO BENCH (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)");
  for (int i = 0; i < kRows; ++i) {
    st->SetParam(0, i);
    st->SetParam(1, "Cliente número " + std::to_string(i));
    st->SetParam(2, Currency::FromRaw(int64_t(i) * 100 + 25));
    st->SetParam(3, Variant::FromDate(45000 + i % 365));
    st->Run();
  }
  con.DefaultTransaction().Commit();
}

void BM_DriverInsert(benchmark::State& state, Target target) {
  if (Skip(state, target)) return;
  ResetTable(target, false);
  auto con = CreateDbConnection(Params(target).DriverID);
  con->Open(Params(target));
  for (auto _ : state) {
    TimedDriverInsert(*con);
    state.PauseTiming();
    ResetTable(target, false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterCases("Driver", BM_DriverRead, BM_DriverInsert);
  return RunBenchmarks(argc, argv);
}
