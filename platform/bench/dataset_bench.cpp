// Datasets over 100 000 rows: loading, reading fields row by row, sorting, filtering, searching;
// and filling an in-memory dataset row by row (10 000 to 1 000 000 rows), as work tables are filled.
#include <benchmark/benchmark.h>

#include "vcl/memds.h"

using namespace vcl;

namespace {

constexpr int kRows = 100000;

// A provider that loads its rows as a query does.
class Rows : public TDataSet {
public:
  using TDataSet::TDataSet;

protected:
  void InternalOpen() override {
    FieldDefs().Clear();
    FieldDefs().Add("ID", ftInteger);
    FieldDefs().Add("NOME", ftString, 40);
    FieldDefs().Add("VALOR", ftFloat);
    FieldDefs().Add("DT", ftDate);
    ClearRows();
    ReserveRows(kRows);
    for (int i = 0; i < kRows; ++i)
      LoadRow({Variant(i), Variant("Nome do cliente numero " + std::to_string(i * 7919 % kRows)), Variant(i * 1.5),
               Variant::FromDate(45000 + i % 365)});
  }
};

void BM_Open(benchmark::State& st) {
  for (auto _ : st) {
    Rows r;
    r.Open();
    benchmark::DoNotOptimize(r.RecordCount());
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_ScanFields(benchmark::State& st) {
  Rows r;
  r.Open();
  TField* id = r.FieldByName("ID");
  TField* valor = r.FieldByName("VALOR");
  TField* nome = r.FieldByName("NOME");
  for (auto _ : st) {
    double s = 0;
    size_t len = 0;
    for (r.First(); !r.Eof(); r.Next()) {
      s += double(id->AsInteger()) + valor->AsFloat();
      len += nome->Value().GetText().size();
    }
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(len);
  }
}
BENCHMARK(BM_ScanFields)->Unit(benchmark::kMillisecond);

void BM_SortByText(benchmark::State& st) {
  Rows r;
  r.Open();
  for (auto _ : st) {
    r.SetIndexFieldNames("NOME");
    r.SetIndexFieldNames("");
  }
}
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State& st) {
  Rows r;
  r.Open();
  r.SetFilter("VALOR > 1000 AND UPPER(NOME) LIKE '%99%'");
  for (auto _ : st) {
    r.SetFiltered(true);
    benchmark::DoNotOptimize(r.RecordCount());
    r.SetFiltered(false);
  }
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

void BM_Locate(benchmark::State& st) {
  Rows r;
  r.Open();
  for (auto _ : st) benchmark::DoNotOptimize(r.Locate("NOME", Variant("nome do cliente numero 5"), {loCaseInsensitive}));
}
BENCHMARK(BM_Locate)->Unit(benchmark::kMillisecond);

// Row by row into an in-memory dataset: the ways screens fill their work tables.
std::unique_ptr<TClientDataSet> WorkTable() {
  auto ds = std::make_unique<TClientDataSet>();
  ds->FieldDefs().Add("ID", ftInteger);
  ds->FieldDefs().Add("NOME", ftString, 40);
  ds->FieldDefs().Add("VALOR", ftFloat);
  ds->FieldDefs().Add("DT", ftDate);
  ds->CreateDataSet();
  return ds;
}

String NomeDe(int i, int n) { return "Cliente " + std::to_string(int64_t(i) * 7919 % n); }

void BM_AppendRecordValues(benchmark::State& st) {
  const int n = int(st.range(0));
  for (auto _ : st) {
    auto ds = WorkTable();
    for (int i = 0; i < n; ++i)
      ds->AppendRecordValues({Variant(i), Variant(NomeDe(i, n)), Variant(i * 1.5), Variant::FromDate(45000 + i % 365)});
    if (ds->RecordCount() != n) st.SkipWithError("contagem errada");
  }
  st.SetItemsProcessed(st.iterations() * n);
}
BENCHMARK(BM_AppendRecordValues)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Append, fields set one by one, Post; optionally over an order by name (rows arrive out of order).
void AppendPost(benchmark::State& st, bool sorted) {
  const int n = int(st.range(0));
  for (auto _ : st) {
    auto ds = WorkTable();
    if (sorted) ds->SetIndexFieldNames("NOME");
    TField* id = ds->FieldByName("ID");
    TField* nome = ds->FieldByName("NOME");
    TField* valor = ds->FieldByName("VALOR");
    TField* dt = ds->FieldByName("DT");
    for (int i = 0; i < n; ++i) {
      ds->Append();
      id->SetAsInteger(i);
      nome->SetAsString(NomeDe(i, n));
      valor->SetAsFloat(i * 1.5);
      dt->SetAsDateTime(45000 + i % 365);
      ds->Post();
    }
    ds->First();
    if (ds->RecordCount() != n) st.SkipWithError("contagem errada");
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void BM_AppendPost(benchmark::State& st) { AppendPost(st, false); }
void BM_AppendPostSorted(benchmark::State& st) { AppendPost(st, true); }
BENCHMARK(BM_AppendPost)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendPostSorted)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Every row edited and posted in turn, in natural order and over an order by name.
void EditEveryRow(benchmark::State& st, bool sorted) {
  const int n = int(st.range(0));
  auto ds = WorkTable();
  for (int i = 0; i < n; ++i)
    ds->AppendRecordValues({Variant(i), Variant(NomeDe(i, n)), Variant(i * 1.5), Variant::FromDate(45000 + i % 365)});
  if (sorted) ds->SetIndexFieldNames("NOME");
  TField* valor = ds->FieldByName("VALOR");
  for (auto _ : st) {
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ds->Edit();
      valor->SetAsFloat(valor->AsFloat() + 1);
      ds->Post();
    }
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void BM_EditEveryRow(benchmark::State& st) { EditEveryRow(st, false); }
void BM_EditEveryRowSorted(benchmark::State& st) { EditEveryRow(st, true); }
BENCHMARK(BM_EditEveryRow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditEveryRowSorted)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
