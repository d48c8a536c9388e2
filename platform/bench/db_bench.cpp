// Reading and inserting 100 000 rows through the bare client libraries (fbclient, libpq) and
// through the driver layer of vcl/dbdriver.h, on Firebird embedded and on PostgreSQL
// (VX_TEST_PG names the server; its cases are skipped without it).
#include "bare_client.h"

namespace {

// ------------------------------------------------------------------ driver layer
void BM_DriverRead(benchmark::State& state, TServerKind kind) {
  if (kind == TServerKind::PostgreSQL && !PgAvailable()) { state.SkipWithError("VX_TEST_PG não definida"); return; }
  ResetTable(kind, true);
  auto con = CreateDbConnection(kind == TServerKind::Firebird ? "FB" : "PG");
  con->Open(Params(kind));
  std::vector<Variant> row;
  for (auto _ : state) {
    auto cur = con->Prepare("SELECT ID, NOME, VALOR, DATA FROM BENCH")->Open();
    int64_t n = 0;
    while (cur->Fetch(row)) ++n;
    con->DefaultTransaction().Commit();
    if (n != kRows) state.SkipWithError("contagem errada");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_DriverInsert(benchmark::State& state, TServerKind kind) {
  if (kind == TServerKind::PostgreSQL && !PgAvailable()) { state.SkipWithError("VX_TEST_PG não definida"); return; }
  ResetTable(kind, false);
  auto con = CreateDbConnection(kind == TServerKind::Firebird ? "FB" : "PG");
  con->Open(Params(kind));
  for (auto _ : state) {
    auto st = con->Prepare("INSERT INTO BENCH (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)");
    for (int i = 0; i < kRows; ++i) {
      st->SetParam(0, i);
      st->SetParam(1, "Cliente número " + std::to_string(i));
      st->SetParam(2, Currency::FromRaw(int64_t(i) * 100 + 25));
      st->SetParam(3, Variant::FromDate(45000 + i % 365));
      st->Execute();
    }
    con->DefaultTransaction().Commit();
    state.PauseTiming();
    ResetTable(kind, false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_FirebirdBareRead)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DriverRead, Firebird, TServerKind::Firebird)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirebirdBareInsert)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DriverInsert, Firebird, TServerKind::Firebird)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresBareRead)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DriverRead, PostgreSQL, TServerKind::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresBareInsert)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DriverInsert, PostgreSQL, TServerKind::PostgreSQL)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(std::filesystem::path(FbPath()).parent_path());
  return 0;
}
