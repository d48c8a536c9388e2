// Sorting, filtering and exporting a 100 000-row in-memory dataset through the data grid.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "VXDBGrid.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

struct Fixture {
  Fixture() {
    cds.FieldDefs().Add("CODIGO", ftInteger);
    cds.FieldDefs().Add("NOME", ftString, 40);
    cds.FieldDefs().Add("CIDADE", ftString, 30);
    cds.FieldDefs().Add("VALOR", ftFloat);
    cds.FieldDefs().Add("DT_CAD", ftDate);
    cds.CreateDataSet();
    static const char* const cidades[] = {"BLUMENAU", "GASPAR", "INDAIAL", "POMERODE", "BRUSQUE"};
    for (int i = 0; i < 100000; ++i)
      cds.AppendRecordValues({Variant(i + 1), Variant("CLIENTE " + std::to_string((i * 7919) % 100000)),
                              Variant(cidades[i % 5]), Variant((i % 1000) * 1.25),
                              Variant::FromDate(EncodeDate(2024, 1, 1) + i % 365)});
    cds.First();
    src.SetDataSet(&cds);
    grid.SetDataSource(&src);
    grid.SetOrdenacao(true);
    for (TField* f : cds.Fields().List()) grid.Columns().Add()->SetFieldName(f->FieldName());
  }
  TClientDataSet cds;
  TDataSource src;
  TVXDBGrid grid{nullptr};
};

void BM_SortByTitleClick(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.grid.UserTitleClick(1);  // NOME, alternating ascending and descending
    benchmark::DoNotOptimize(f.cds.RecNo());
  }
}
BENCHMARK(BM_SortByTitleClick)->Unit(benchmark::kMillisecond);

void BM_FilterLikeTheDialog(benchmark::State& state) {
  Fixture f;
  int n = 0;
  for (auto _ : state) {
    f.cds.SetFiltered(false);
    f.cds.SetFilter("(1=1) AND (3=3) AND   (UPPER(NOME) LIKE UPPER('%99%')) AND (UPPER(CIDADE) = UPPER('gaspar'))");
    f.cds.SetFiltered(true);
    n = f.cds.RecordCount();
  }
  state.counters["linhas"] = n;
}
BENCHMARK(BM_FilterLikeTheDialog)->Unit(benchmark::kMillisecond);

void BM_ExportXlsx(benchmark::State& state) {
  Fixture f;
  TScriptedUIDriver ui;
  std::string nome = (std::filesystem::temp_directory_path() / "grid_bench.xlsx").string();
  TVXFileDialog::Executor = [&](TVXFileDialog& d) {
    d.FileName = nome;
    return true;
  };
  for (auto _ : state) {
    f.grid.ExpXLS();
    ui.Clear();
  }
  state.counters["bytes"] = double(std::filesystem::file_size(nome));
  TVXFileDialog::Executor = nullptr;
  std::filesystem::remove(nome);
}
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
