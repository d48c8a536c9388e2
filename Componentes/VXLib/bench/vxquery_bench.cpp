// Reading and inserting 100 000 rows through TVXQuery and through the bare client libraries
// (fbclient, libpq), on Firebird embedded, on a Firebird server and on PostgreSQL (see
// bare_client.h for the servers).
#include "bare_client.h"
#include "VXQuery.h"

namespace {

// ------------------------------------------------------------------ TVXQuery
// A connection to target and a query on it holding sql.
struct Session {
  Session(Target target, const char* sql) {
    TDbConnectParams p = Params(target);
    db.DriverName = p.DriverID;
    db.HostName = p.Server;
    db.Database = p.Database;
    db.Port = p.Port;
    db.User = p.UserName;
    db.Password = p.Password;
    db.SetConnected(true);
    q.SetDatabase(&db);
    q.SQL().SetText(sql);
  }
  TVXDatabase db;
  TVXQuery q;
};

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
  Session s(target, "SELECT ID, NOME, VALOR, DATA FROM BENCH");
  for (auto _ : state)
    if (TimedVXQueryRead(s.db, s.q) != kRows) state.SkipWithError("contagem errada");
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
  Session s(target, "INSERT INTO BENCH (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)");
  for (auto _ : state) {
    TimedVXQueryInsert(s.db, s.q);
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
