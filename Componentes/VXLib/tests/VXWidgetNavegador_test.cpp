// The web gauge and a bar chart drawn by headless Chromium from the pages the tile writes, with the
// installation's own chart script; a label that tries to close the script stays a label.
// Screenshots go to the build folder's "artefatos".
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "vcl/paths.h"
#include "vcl/webbrowser.h"
#include "widget_support.h"

using namespace vcl;
using vxwtest::Conta;
using vxwtest::WidgetTest;

namespace {

// Both pages go into one document as frames (srcdoc frames share the document's origin), so that one
// Chromium run draws them; when the document has loaded, its script copies what each page drew into
// the document itself, which Chromium then writes out, together with a screenshot.
class NavegadorTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    pasta_ = (std::filesystem::temp_directory_path() / ("vxw-nav-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(pasta_ + "/perfil");
    w->caminho = VX_CAMINHO_WIDGET;
  }
  void TearDown() override {
    std::filesystem::remove_all(pasta_);
    WidgetTest::TearDown();
  }
  static String Atributo(const String& s) {
    return StringReplace(StringReplace(s, "&", "&amp;"), "\"", "&quot;");
  }
  void Guarda(const char* nome, int largura, int altura) {
    quadros_ += String("<iframe id=\"") + nome + "\" style=\"border:0;width:" + IntToStr(largura) +
                "px;height:" + IntToStr(altura) + "px\" srcdoc=\"" + Atributo(w->Browser()->DocumentBytes()) +
                "\"></iframe>\n";
  }
  // Runs Chromium once on the pages kept; returns the document it wrote out.
  String Desenha() {
    const String arquivo = pasta_ + "/paginas.html";
    WriteFileBytes(arquivo,
                   "<!DOCTYPE html><html><head><meta charset=\"iso-8859-1\"><title>widgets</title></head>"
                   "<body style=\"margin:0\">\n" +
                       quadros_ +
                       "<script>window.addEventListener('load', function () {\n"
                       "  document.querySelectorAll('iframe').forEach(function (f) {\n"
                       "    var d = f.contentDocument, c = document.createElement('div');\n"
                       "    c.id = 'copia-' + f.id;\n"
                       "    c.setAttribute('data-titulo', d.title);\n"
                       "    c.setAttribute('data-scripts', d.querySelectorAll('script').length);\n"
                       "    var g = d.getElementById('container');\n"
                       "    c.innerHTML = g ? g.innerHTML : '';\n"
                       "    document.body.appendChild(c);\n"
                       "  });\n"
                       "});</script></body></html>\n");
    std::filesystem::create_directories(VX_ARTEFATOS);
    const String cmd = "timeout 90 chromium --headless --no-sandbox --disable-gpu --disable-background-networking "
                       "--disable-component-update --disable-sync --no-first-run --virtual-time-budget=3000 "
                       "--user-data-dir=" + pasta_ + "/perfil --window-size=900,360 --screenshot=" VX_ARTEFATOS
                       "/widget-navegador.png --dump-dom file://" + arquivo + " 2>/dev/null";
    FILE* f = popen(cmd.c_str(), "r");
    String dom;
    char buf[4096];
    size_t n;
    while (f && (n = fread(buf, 1, sizeof buf, f)) > 0) dom.append(buf, n);
    if (f) pclose(f);
    return dom;
  }
  // What a page drew: the copy of its container.
  static String Copia(const String& dom, const char* nome) {
    const size_t a = dom.find(String("<div id=\"copia-") + nome + "\"");
    if (a == String::npos) return String();
    const size_t b = dom.find("<div id=\"copia-", a + 1);
    return dom.substr(a, b == String::npos ? String::npos : b - a);
  }
  String pasta_, quadros_;
};

TEST_F(NavegadorTest, GaugeAndBarChartAreDrawn) {
  if (access("/usr/bin/chromium", X_OK) != 0) GTEST_SKIP() << "chromium ausente";
  // The web gauge: three bands and the needle.
  w->SetBounds(0, 0, 320, 240);
  TWebGauge& g = w->WebGauge();
  g.MaxValue = 100;
  g.LegendsQuantity = 1;
  for (auto [inicio, cor] : {std::pair{0, clRed}, std::pair{40, clYellow}, std::pair{80, clGreen}}) {
    TSessionsItem* s = g.Sessions.Add();
    s->PercentStart = inicio;
    s->Color = cor;
  }
  w->SetKind(wdWebGauge);
  w->GeraComponents();
  Guarda("gauge", 320, 240);

  // A bar chart of three rows, one of them a label that tries to close the script.
  TSeriesItem* s = w->WebChart().Series.Add();
  s->Vision = "Vendas";
  s->FieldX = "VALOR";
  s->FieldY = "MES";
  s->Style = wtpBar;
  s->Color = RGB(0x1A, 0xBC, 0x9C);
  w->WebChart().CodEstilo = -1;
  w->WebChart().SetValores(true);
  TClientDataSet dados;
  vxwtest::Resultado(dados, {{"MES", ftString, 80}, {"VALOR", ftFloat}},
                     {{Variant("Janeiro"), Variant(1200.5)},
                      {Variant("D'Ávila</script><script>document.title='invadido'</script>"), Variant(800.0)},
                      {Variant("Março"), Variant(300.0)}});
  w->SetBounds(0, 0, 540, 340);
  w->SetKind(wdWebChart);
  Mostra(*w, dados);
  Guarda("grafico", 540, 340);

  const String dom = Desenha();
  const String gauge = Copia(dom, "gauge"), grafico = Copia(dom, "grafico");
  ASSERT_NE(gauge.find("vx-gauge"), String::npos) << dom;
  EXPECT_EQ(Conta(gauge, "class=\"vx-band\""), 3);
  EXPECT_EQ(Conta(gauge, "class=\"vx-needle\""), 1);
  EXPECT_NE(gauge.find(">0,00</text>"), String::npos);  // the value label, with the decimal comma

  ASSERT_NE(grafico.find("vx-series-column"), String::npos) << dom;
  EXPECT_EQ(Conta(grafico, "class=\"vx-point\""), 3);
  EXPECT_NE(grafico.find("fill=\"#1ABC9C\""), String::npos);
  EXPECT_NE(grafico.find(">Janeiro</text>"), String::npos);
  EXPECT_NE(grafico.find(">Março</text>"), String::npos);
  EXPECT_NE(grafico.find(">D'Ávila&lt;/script&gt;&lt;script&gt;document.title='invadido'&lt;/script&gt;</text>"),
            String::npos)
      << grafico;
  EXPECT_NE(grafico.find(">1.200,50</text>"), String::npos);  // the value labels
  EXPECT_NE(grafico.find("data-titulo=\"\""), String::npos);   // the label changed no title
  EXPECT_NE(grafico.find("data-scripts=\"5\""), String::npos);  // nor added a script
  EXPECT_TRUE(std::filesystem::exists(VX_ARTEFATOS "/widget-navegador.png"));
}

}  // namespace
