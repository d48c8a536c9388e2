// Reading and inserting 100 000 rows through TVXQuery and through the bare client libraries
// (fbclient, libpq), on Firebird embedded and on PostgreSQL (VX_TEST_PG names the server; its
// cases are skipped without it).
#include "bare_client.h"
#include "VXQuery.h"

namespace {

// ------------------------------------------------------------------ TVXQuery
void Connect(TVXDatabase& db, TServerKind kind) {
  TDbConnectParams p = Params(kind);
  db.DriverName = p.DriverID;
  db.HostName = p.Server;
  db.Database = p.Database;
  db.Port = p.Port;
  db.User = p.UserName;
  db.Password = p.Password;
  db.SetConnected(true);
}

void BM_VXQueryRead(benchmark::State& state, TServerKind kind) {
  if (kind == TServerKind::PostgreSQL && !PgAvailable()) { state.SkipWithError("VX_TEST_PG não definida"); return; }
  ResetTable(kind, true);
  TVXDatabase db;
  Connect(db, kind);
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("SELECT ID, NOME, VALOR, DATA FROM BENCH");
  for (auto _ : state) {
    q.Open();
    int64_t n = 0, sum = 0;
    TField* id = q.FieldByName("ID");
    TField* nome = q.FieldByName("NOME");
    for (q.First(); !q.Eof(); q.Next()) {
      sum += id->AsInteger() + int64_t(nome->Value().AsString().size());
      ++n;
    }
    benchmark::DoNotOptimize(sum);
    q.Close();
    db.Commit();
    if (n != kRows) state.SkipWithError("contagem errada");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_VXQueryInsert(benchmark::State& state, TServerKind kind) {
  if (kind == TServerKind::PostgreSQL && !PgAvailable()) { state.SkipWithError("VX_TEST_PG não definida"); return; }
  ResetTable(kind, false);
  TVXDatabase db;
  Connect(db, kind);
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("INSERT INTO BENCH (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)");
  TParam* pId = q.ParamByName("ID");
  TParam* pNome = q.ParamByName("NOME");
  TParam* pValor = q.ParamByName("VALOR");
  TParam* pData = q.ParamByName("DATA");
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) {
      pId->SetAsInteger(i);
      pNome->SetAsString("Cliente número " + std::to_string(i));
      pValor->Value = Currency::FromRaw(int64_t(i) * 100 + 25);
      pData->SetAsDate(45000 + i % 365);
      q.ExecSQL();
    }
    db.Commit();
    state.PauseTiming();
    ResetTable(kind, false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_FirebirdBareRead)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VXQueryRead, Firebird, TServerKind::Firebird)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirebirdBareInsert)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VXQueryInsert, Firebird, TServerKind::Firebird)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresBareRead)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VXQueryRead, PostgreSQL, TServerKind::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresBareInsert)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VXQueryInsert, PostgreSQL, TServerKind::PostgreSQL)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(std::filesystem::path(FbPath()).parent_path());
  return 0;
}
