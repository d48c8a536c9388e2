// Datasets over 100 000 rows: loading, reading fields row by row, sorting, filtering, searching.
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

}  // namespace

BENCHMARK_MAIN();
