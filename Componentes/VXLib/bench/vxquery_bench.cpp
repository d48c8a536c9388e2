// Reading and inserting 100 000 rows through TVXQuery and through the bare client libraries
// (fbclient, libpq), on Firebird embedded, on a Firebird server and on PostgreSQL (see
// bare_client.h for the servers).
#include "bare_client.h"
#include "VXQuery.h"

namespace {

// ------------------------------------------------------------------ TVXQuery
void Connect(TVXDatabase& db, Target target) {
  TDbConnectParams p = Params(target);
  db.DriverName = p.DriverID;
  db.HostName = p.Server;
  db.Database = p.Database;
  db.Port = p.Port;
  db.User = p.UserName;
  db.Password = p.Password;
  db.SetConnected(true);
}

[[gnu::noinline]] int64_t TimedVXQueryRead(TVXDatabase& db, TVXQuery& q) {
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
  return n;
}

void BM_VXQueryRead(benchmark::State& state, Target target) {
  if (Skip(state, target)) return;
  ResetTable(target, true);
  TVXDatabase db;
  Connect(db, target);
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("SELECT ID, NOME, VALOR, DATA FROM BENCH");
  for (auto _ : state)
    if (TimedVXQueryRead(db, q) != kRows) state.SkipWithError("contagem errada");
  state.SetItemsProcessed(state.iterations() * kRows);
}

[[gnu::noinline]] void TimedVXQueryInsert(TVXDatabase& db, TVXQuery& q) {
  TParam* pId = q.ParamByName("ID");
  TParam* pNome = q.ParamByName("NOME");
  TParam* pValor = q.ParamByName("VALOR");
  TParam* pData = q.ParamByName("DATA");
  for (int i = 0; i < kRows; ++i) {
    pId->SetAsInteger(i);
    pNome->SetAsString("Cliente número " + std::to_string(i));
    pValor->Value = Currency::FromRaw(int64_t(i) * 100 + 25);
    pData->SetAsDate(45000 + i % 365);
    q.ExecSQL();
  }
  db.Commit();
}

void BM_VXQueryInsert(benchmark::State& state, Target target) {
  if (Skip(state, target)) return;
  ResetTable(target, false);
  TVXDatabase db;
  Connect(db, target);
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("INSERT INTO BENCH (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)");
  for (auto _ : state) {
    TimedVXQueryInsert(db, q);
    state.PauseTiming();
    ResetTable(target, false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterCases("VXQuery", BM_VXQueryRead, BM_VXQueryInsert);
  return RunBenchmarks(argc, argv);
}
