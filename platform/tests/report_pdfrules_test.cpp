// Drawing rules of the PDF output, checked on the PDF read back: word boxes from pdftotext -bbox and
// pixels from pdftoppm at 96 dpi (one pixel per page pixel).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <regex>

#include "vcl/paths.h"
#include "vcl/report.h"

extern char** environ;

using namespace vcl;

namespace {

String TmpFile(const String& name) {
  const char* t = std::getenv("TMPDIR");
  return IncludeTrailingPathDelimiter(t && *t ? t : "/tmp") + name;
}

// Runs a program with its arguments (no shell); true when it exits with 0.
bool Run(std::vector<String> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

bool HavePoppler() { return Run({"pdftotext", "-v"}) && Run({"pdftoppm", "-v"}); }

// A word as pdftotext places it, in page pixels.
struct PdfWord {
  String text;
  double x0, y0, x1, y1;
};

std::vector<PdfWord> Words(const String& pdf) {
  const String html = pdf + ".html";
  std::vector<PdfWord> r;
  if (!Run({"pdftotext", "-bbox", "-enc", "UTF-8", pdf, html})) return r;
  const String t = ReadFileBytes(html);
  DeleteFile(html);
  static const std::regex re(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  const double k = 96.0 / 72.0;
  for (std::sregex_iterator it(t.begin(), t.end(), re), end; it != end; ++it)
    r.push_back({(*it)[5].str(), std::stod((*it)[1]) * k, std::stod((*it)[2]) * k, std::stod((*it)[3]) * k,
                 std::stod((*it)[4]) * k});
  return r;
}

const PdfWord* Find(const std::vector<PdfWord>& ws, const String& text) {
  for (auto& w : ws)
    if (w.text == text) return &w;
  return nullptr;
}

// Grey levels of the first page rendered at 96 dpi.
struct Gray {
  int w = 0, h = 0;
  String px;
  int At(int x, int y) const { return static_cast<unsigned char>(px.at(size_t(y) * size_t(w) + size_t(x))); }
};

Gray Render(const String& pdf) {
  const String root = pdf + ".r";
  Gray g;
  if (!Run({"pdftoppm", "-r", "96", "-gray", "-singlefile", "-f", "1", "-l", "1", pdf, root})) return g;
  const String data = ReadFileBytes(root + ".pgm");
  DeleteFile(root + ".pgm");
  int maxv = 0, n = 0;
  if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &g.w, &g.h, &maxv, &n) != 3) return g;
  g.px = data.substr(size_t(n) + 1);
  return g;
}

TprObjRec Memo(int l, int t, int r, int b, std::vector<String> lines) {
  TprObjRec o;
  o.Left = l, o.Top = t, o.Right = r, o.Bottom = b;
  o.Lines = std::move(lines);
  return o;
}

String Write(const String& name, std::vector<TprObjRec> objs) {
  std::vector<TprEndPage> pages(1);
  pages[0].Objects = std::move(objs);
  const String pdf = TmpFile(name);
  WritePdf(pdf, pages);
  return pdf;
}

}  // namespace

TEST(ReportPdfRules, OneLineMemosAlignInsideTheirFrame) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  TprFrameLine grossa;
  grossa.Show = true, grossa.Width = 6;
  TprObjRec topo = Memo(100, 100, 400, 200, {"Topo"});
  topo.LeftLine = topo.TopLine = grossa;
  TprObjRec base = Memo(100, 250, 400, 350, {"Base"});
  base.HAlign = 2, base.VAlign = 2;
  base.RightLine = base.BottomLine = grossa;
  TprObjRec meio = Memo(100, 400, 400, 500, {"Meio"});
  meio.HAlign = 1, meio.VAlign = 1;
  // Several lines start at the top edge whatever the vertical alignment.
  TprObjRec varias = Memo(450, 400, 700, 500, {"Primeira", "Segunda"});
  varias.VAlign = 1;
  const String pdf = Write("report_pdfrules_align.pdf", {topo, base, meio, varias});
  const auto ws = Words(pdf);
  DeleteFile(pdf);
  const PdfWord *t = Find(ws, "Topo"), *b = Find(ws, "Base"), *m = Find(ws, "Meio"), *p = Find(ws, "Primeira"),
             *s = Find(ws, "Segunda");
  ASSERT_TRUE(t && b && m && p && s) << ws.size();
  EXPECT_NEAR(t->x0, 106, 2);
  EXPECT_NEAR(t->y0, 106, 3);
  EXPECT_NEAR(b->x1, 394, 2);
  EXPECT_NEAR(b->y1, 344, 3);
  EXPECT_NEAR((m->x0 + m->x1) / 2, 250, 2);
  EXPECT_NEAR((m->y0 + m->y1) / 2, 450, 3);
  EXPECT_NEAR(p->y0, 400, 3);
  EXPECT_NEAR(s->y0 - p->y0, 14, 1.5);  // font size 10 + 4
}

TEST(ReportPdfRules, LongTextWrapsAtBlanksAndStopsAtTheBottomEdge) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const String texto =
      "algodão penteado fio trinta malha jersey tinto lavado amaciado acabamento compactado "
      "largura tubular gramatura média rendimento ótimo cor marinho FIM";
  // Room for three lines of size 10 (0, 14, 28; 42 + 10 passes the bottom edge).
  TprObjRec esq = Memo(100, 100, 300, 145, {texto});
  TprObjRec dir = Memo(400, 100, 600, 145, {texto});
  dir.HAlign = 2;
  const String pdf = Write("report_pdfrules_wrap.pdf", {esq, dir});
  const auto ws = Words(pdf);
  DeleteFile(pdf);
  std::vector<String> palavras;
  for (size_t i = 0, j; i < texto.size(); i = j + 1) {
    j = texto.find(' ', i);
    if (j == String::npos) j = texto.size();
    palavras.push_back(texto.substr(i, j - i));
  }
  std::vector<double> linhasEsq, linhasDir;
  for (const PdfWord& w : ws) {
    // Whole words only: the wrap never splits one.
    EXPECT_NE(std::find(palavras.begin(), palavras.end(), w.text), palavras.end()) << w.text;
    EXPECT_NE(w.text, "FIM");
    auto& linhas = w.x0 < 350 ? linhasEsq : linhasDir;
    if (std::find_if(linhas.begin(), linhas.end(), [&](double y) { return std::fabs(y - w.y0) < 2; }) == linhas.end())
      linhas.push_back(w.y0);
    if (w.x0 < 350) {
      EXPECT_LE(w.x1, 301) << w.text;
    }
  }
  EXPECT_EQ(linhasEsq.size(), 3u);
  EXPECT_EQ(linhasDir.size(), 3u);
  EXPECT_TRUE(Find(ws, "algodão"));
  // Each wrapped line of a right-aligned memo ends at the right edge.
  for (double y : linhasDir) {
    double fim = 0;
    for (const PdfWord& w : ws)
      if (w.x0 > 350 && std::fabs(w.y0 - y) < 2) fim = std::max(fim, w.x1);
    EXPECT_NEAR(fim, 600, 2) << y;
  }
}

TEST(ReportPdfRules, RichTextIsSmallBlackCutAndNotLimitedByTheBottom) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  TprObjRec rich = Memo(100, 100, 200, 110, {"Observação de entrega longa demais", "dois", "tres", "quatro"});
  rich.Kind = TprObjKind::Rich;
  rich.Font.Size = 24;  // the object's font is not used
  rich.Font.Color = clRed;
  rich.HAlign = 2;
  const String pdf = Write("report_pdfrules_rich.pdf", {rich});
  const auto ws = Words(pdf);
  DeleteFile(pdf);
  const PdfWord *obs = Find(ws, "Observação"), *dois = Find(ws, "dois"), *quatro = Find(ws, "quatro");
  ASSERT_TRUE(obs && dois && quatro);
  EXPECT_FALSE(Find(ws, "demais"));  // the rest of a cut line is dropped, not wrapped
  EXPECT_NEAR(obs->x0, 100, 2);      // left edge
  EXPECT_NEAR(dois->x0, 100, 2);
  EXPECT_LT(obs->y1 - obs->y0, 16);  // size 8, not 24
  EXPECT_NEAR(dois->y0 - obs->y0, 12, 1.5);
  EXPECT_NEAR(quatro->y0 - obs->y0, 36, 1.5);  // printed below the bottom edge
  for (const PdfWord& w : ws) EXPECT_LE(w.x1, 201) << w.text;
}

TEST(ReportPdfRules, ShapesLinesFillAndFrame) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  TprObjRec ret;
  ret.Kind = TprObjKind::Shape;
  ret.Left = 100, ret.Top = 100, ret.Right = 200, ret.Bottom = 200, ret.ShapeStyle = 1, ret.PenWidth = 3;
  TprObjRec hline = ret;
  hline.Left = 100, hline.Top = 300, hline.Right = 300, hline.Bottom = 310, hline.ShapeStyle = 0, hline.PenWidth = 2;
  TprObjRec vline = ret;
  vline.Left = 400, vline.Top = 100, vline.Right = 410, vline.Bottom = 200, vline.ShapeStyle = 3, vline.PenWidth = 2;
  TprObjRec caixa = Memo(500, 100, 600, 200, {""});
  caixa.FillColor = clSilver;
  caixa.LeftLine.Show = true, caixa.LeftLine.Width = 4;
  const String pdf = Write("report_pdfrules_shapes.pdf", {ret, hline, vline, caixa});
  const Gray g = Render(pdf);
  DeleteFile(pdf);
  ASSERT_GT(g.w, 700);
  // A rectangle shape leaves the page blank.
  EXPECT_EQ(g.At(100, 150), 255);
  EXPECT_EQ(g.At(150, 100), 255);
  EXPECT_EQ(g.At(199, 150), 255);
  // Lines at the middle less half the pen: y = 305 - 1, x = 405 - 1.
  EXPECT_LT(g.At(200, 304), 64);
  EXPECT_EQ(g.At(200, 300), 255);
  EXPECT_LT(g.At(404, 150), 64);
  EXPECT_EQ(g.At(400, 150), 255);
  // The frame line stays whole over the fill.
  EXPECT_LT(g.At(500, 150), 64);
  EXPECT_NEAR(g.At(550, 150), 192, 8);
}
