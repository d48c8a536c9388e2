// A 10 000-row report of about 200 pages prepared and written to PDF; reports the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>

#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"

using namespace vcl;

namespace {

const char* kTemplate =
    "report graphic\n"
    "page size=A4 margins=10,10,10,10\n"
    "value TotGrupo sum \"D.VALOR\" reset=group:G\n"
    "value Total sum \"D.VALOR\"\n"
    "group G \"D.GRUPO\"\n"
    "band pageheader height=30\n"
    "  memo width=500 height=20 size=12 style=bold text=\"Movimento - página [Page] de [PagesCount]\"\n"
    "band groupheader group=G height=20\n"
    "  memo width=300 height=18 style=bold text=\"Grupo [D.GRUPO]\"\n"
    "band detail dataset=D height=19\n"
    "  memo left=0 width=80 height=16 text=\"[D.CODIGO]\"\n"
    "  memo left=80 width=300 height=16 text=\"[D.DESCRICAO]\"\n"
    "  memo left=380 width=100 height=16 align=right text=\"[FormatFloat('#,##0.00', D.VALOR)]\"\n"
    "  memo left=480 width=100 height=16 align=right text=\"[FormatFloat('#,##0.00', TotGrupo)]\"\n"
    "band groupfooter group=G height=20\n"
    "  memo left=380 width=200 height=16 align=right frame=top text=\"[FormatFloat('#,##0.00', TotGrupo)]\"\n"
    "band summary height=20\n"
    "  memo left=380 width=200 height=16 align=right style=bold text=\"[FormatFloat('#,##0.00', Total)]\"\n"
    "band pagefooter height=20\n"
    "  memo width=710 height=16 align=center size=8 text=\"Quelvo ERP\"\n";

std::unique_ptr<TClientDataSet> Rows(int n) {
  auto ds = std::make_unique<TClientDataSet>();
  ds->FieldDefs().Add("GRUPO", ftInteger);
  ds->FieldDefs().Add("CODIGO", ftInteger);
  ds->FieldDefs().Add("DESCRICAO", ftString, 40);
  ds->FieldDefs().Add("VALOR", ftFloat);
  ds->CreateDataSet();
  for (int i = 0; i < n; ++i)
    ds->AppendRecordValues({i / 100, i, "Tecido de malha penteada " + IntToStr(i), i * 1.25});
  return ds;
}

void BM_Report10000RowsToPdf(benchmark::State& state) {
  auto ds = Rows(10000);
  TprReport rep;
  rep.AddDataSet("D", ds.get());
  rep.LoadTemplate(kTemplate);
  const char* t = std::getenv("TMPDIR");
  const String pdf = IncludeTrailingPathDelimiter(t && *t ? t : "/tmp") + "report_bench.pdf";
  for (auto _ : state) {
    rep.PrepareReport();
    rep.SaveToPdf(pdf);
  }
  state.counters["pages"] = rep.GetEndPagesCount();
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["peak_MB"] = double(ru.ru_maxrss) / 1024.0;
  DeleteFile(pdf);
}
BENCHMARK(BM_Report10000RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
