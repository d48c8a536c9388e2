// PDF output of graphic reports, read back with pdftotext.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "support/pdftexto.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"

using namespace vcl;
using vxtest::HavePdfToText;
using vxtest::InOrder;
using vxtest::PdfText;

namespace {

const String kData = String(VX_TEST_DATA) + "/report/";

String TmpDir() {
  const char* t = std::getenv("TMPDIR");
  return IncludeTrailingPathDelimiter(t && *t ? t : "/tmp");
}

}  // namespace

TEST(ReportPdf, SampleReportPrintsItsTextInOrder) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  auto ds = std::make_unique<TClientDataSet>();
  ds->FieldDefs().Add("REGIAO", ftString, 20);
  ds->FieldDefs().Add("CLIENTE", ftString, 20);
  ds->FieldDefs().Add("PRODUTO", ftString, 30);
  ds->FieldDefs().Add("VALOR", ftFloat);
  ds->CreateDataSet();
  ds->AppendRecordValues({"Sul", "Ana", "Camisa", 100.5});
  ds->AppendRecordValues({"Sul", "Ana", "Calção", 200.0});
  ds->AppendRecordValues({"Sul", "Bruno", "Meia", 10.25});
  ds->AppendRecordValues({"Sudeste", "Carla", "Jaqueta", 1234.5});
  TprReport rep;
  rep.AddDataSet("Vendas", ds.get());
  rep.LoadTemplateFromFile(kData + "vendas.prt");
  rep.Variables().AddVariable("vUsuario")->SetAsString("Joana");
  ASSERT_TRUE(rep.PrepareReport());
  const String pdf = TmpDir() + "vendas_report_test.pdf";
  WriteFileBytes(pdf, "old content");  // an existing file is replaced
  rep.ExportFileName = pdf;
  ASSERT_TRUE(rep.ExportTo());
  const String bytes = ReadFileBytes(pdf);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  EXPECT_TRUE(InOrder(PdfText(pdf),
                      {"Malharia Exemplo - VENDAS POR REGIÃO", "Página 1 de 1", "Emitido por Joana", "REGIÃO: Sul",
                       "Cliente Ana", "Camisa", "100,50", "Calção", "200,00", "Total do cliente", "300,50",
                       "Cliente Bruno", "Meia", "10,25", "Total da região", "310,75", "REGIÃO: Sudeste",
                       "Cliente Carla", "Jaqueta", "1.234,50", "TOTAL GERAL", "1.545,25", "Quelvo ERP"}));
  DeleteFile(pdf);
}

TEST(ReportPdf, PagesSizesWrappingAndPageSelection) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  std::vector<TprEndPage> pages(2);
  pages[0].PageInfo = TprPageInfo{};
  pages[1].PageInfo.Width = 2970;
  pages[1].PageInfo.Height = 2100;
  pages[1].PageInfo.Orientation = 1;
  TprObjRec memo;
  memo.Left = 40, memo.Top = 40, memo.Right = 140, memo.Bottom = 200;
  memo.Lines = {"uma frase longa que quebra nas palavras", "W"};
  pages[0].Objects.push_back(memo);
  // A box narrower than one character still prints its text, one character per line.
  TprObjRec narrow = memo;
  narrow.Top = 300, narrow.Bottom = 400, narrow.Right = 42, narrow.Lines = {"xyz"};
  pages[0].Objects.push_back(narrow);
  TprObjRec second = memo;
  second.Lines = {"segunda página"};
  second.Right = 400;
  pages[1].Objects.push_back(second);
  const String pdf = TmpDir() + "report_pdf_pages.pdf";
  WritePdf(pdf, pages);
  const String info = pdf + ".info";
  ASSERT_EQ(std::system(("pdfinfo -f 1 -l 2 '" + pdf + "' > '" + info + "'").c_str()), 0);
  const String meta = ReadFileBytes(info);
  DeleteFile(info);
  EXPECT_NE(meta.find("Page    1 size:  595 x 841 pts"), String::npos) << meta;  // truncated A4
  EXPECT_NE(meta.find("Page    2 size:  841 x 595 pts"), String::npos) << meta;
  const String text = PdfText(pdf);
  EXPECT_TRUE(InOrder(text, {"uma frase", "longa que", "quebra nas", "palavras", "W", "x", "y", "z", "segunda página"}));
  // Only the second page.
  WritePdf(pdf, pages, TextToPageList("2", 2));
  const String only = PdfText(pdf);
  EXPECT_EQ(only.find("uma frase"), String::npos);
  EXPECT_NE(only.find("segunda página"), String::npos);
  DeleteFile(pdf);
  EXPECT_THROW(WritePdf("/nao/existe/x.pdf", pages), EReportError);
}

namespace {
struct PngLido {
  int largura = 0, altura = 0;
  cairo_surface_t* s = nullptr;
  ~PngLido() {
    if (s) cairo_surface_destroy(s);
  }
  // True when the pixel is dark (below half grey in every channel).
  bool Escuro(int x, int y) const {
    const unsigned char* d = cairo_image_surface_get_data(s);
    const uint32_t px = *reinterpret_cast<const uint32_t*>(d + size_t(y) * size_t(cairo_image_surface_get_stride(s)) + size_t(x) * 4);
    return ((px >> 16) & 0xFF) < 128 && ((px >> 8) & 0xFF) < 128 && (px & 0xFF) < 128;
  }
};
cairo_status_t LePng(void* closure, unsigned char* out, unsigned int len) {
  auto* r = static_cast<std::pair<const String*, size_t>*>(closure);
  if (r->second + len > r->first->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, r->first->data() + r->second, len);
  r->second += len;
  return CAIRO_STATUS_SUCCESS;
}
void Decodifica(const String& png, PngLido& p) {
  std::pair<const String*, size_t> leitor{&png, 0};
  p.s = cairo_image_surface_create_from_png_stream(LePng, &leitor);
  ASSERT_EQ(cairo_surface_status(p.s), CAIRO_STATUS_SUCCESS);
  p.largura = cairo_image_surface_get_width(p.s);
  p.altura = cairo_image_surface_get_height(p.s);
}
}  // namespace

// A page drawn as a picture for the preview: its size follows the page and the scale, the bound
// lowers the scale, and the objects land where the PDF puts them.
TEST(ReportPng, PageSizeScaleBoundAndObjects) {
  TprEndPage page;  // A4 portrait
  TprObjRec barras;
  barras.Kind = TprObjKind::BarCode;
  barras.Left = 100, barras.Top = 200, barras.Right = 140, barras.Bottom = 260;
  barras.Bars = {TprBar{0, 40}};
  page.Objects.push_back(barras);
  struct Caso {
    int escala, limite, largura, altura;
  } casos[] = {{100, 0, 794, 1123}, {50, 0, 397, 561}, {1000, 2000, 1414, 2000}};
  for (const Caso& c : casos) {
    PngLido p;
    Decodifica(PagePng(page, c.escala, c.limite), p);
    EXPECT_EQ(p.largura, c.largura) << c.escala;
    EXPECT_EQ(p.altura, c.altura) << c.escala;
    const double f = double(p.largura) / 794;
    EXPECT_TRUE(p.Escuro(int(120 * f), int(230 * f))) << c.escala;   // inside the bar
    EXPECT_FALSE(p.Escuro(int(60 * f), int(230 * f))) << c.escala;   // white page beside it
  }
}
