// The tile's web renderings: a page with a script that draws a gauge or a chart (through the chart
// script of the installation's "arquivos/webchart" folder), or a card, written into the tile's browser.
// Every value that comes from the data or the settings is escaped for the place it goes: HTML text
// and attributes, or script strings (which also never hold "<", so no data can close the script).
#include <cmath>

#include "VXQuery.h"
#include "VXWidgetInternal.h"
#include "vcl/memds.h"
#include "vcl/webbrowser.h"

using namespace vcl;

namespace {

const char* const kSemEstrutura = "Estrutura de arquivos necessários para montagem dos gráficos não encontrada";

// Decodes one UTF-8 character at s[i]; advances i.
char32_t NextChar(const String& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : 0xFFFD;
  for (; extra > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; --extra)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return extra ? 0xFFFD : cp;
}

String Hex4(unsigned v) {
  static const char* d = "0123456789ABCDEF";
  return String{d[(v >> 12) & 15], d[(v >> 8) & 15], d[(v >> 4) & 15], d[v & 15]};
}

// A script string literal in apostrophes: every character outside plain ASCII letters, digits and
// a few safe signs is written as an escape, so the text can neither end the string nor the script.
String Js(const String& s) {
  String out = "'";
  for (size_t i = 0; i < s.size();) {
    const char32_t c = NextChar(s, i);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        String(" _-.,:;%$#()[]{}*+=!?@|~^/").find(char(c)) != String::npos) {
      if (c < 0x80) {
        out += char(c);
        continue;
      }
    }
    if (c >= 0x10000) {
      const char32_t v = c - 0x10000;
      out += "\\u" + Hex4(0xD800 + (v >> 10)) + "\\u" + Hex4(0xDC00 + (v & 0x3FF));
    } else {
      out += "\\u" + Hex4(unsigned(c));
    }
  }
  return out + "'";
}

// HTML text or attribute value: markup characters and everything beyond ASCII as references.
String Html(const String& s) {
  String out;
  for (size_t i = 0; i < s.size();) {
    const char32_t c = NextChar(s, i);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        if (c >= 0x80 || c < 0x20) out += "&#" + IntToStr(int64_t(c)) + ";";
        else out += char(c);
    }
  }
  return out;
}

// "#RRGGBB" of the stored colour value as it is.
String CorWeb(TColor c) {
  return "#" + IntToHex(uint64_t(c & 0xFF), 2) + IntToHex(uint64_t((c >> 8) & 0xFF), 2) +
         IntToHex(uint64_t((c >> 16) & 0xFF), 2);
}

// A number for the script: the regional text with a decimal point.
String Num(double v) { return std::isfinite(v) ? StringReplace(FloatToStr(v), ",", ".") : String("0"); }

// The address of a file of the asset folder, percent-encoded.
String Endereco(const String& caminho, const char* pasta, const char* nome) {
  String p = StringReplace(caminho, "\\", "/");
  if (!p.empty() && p.back() != '/') p += '/';
  p += String("arquivos/webchart/") + pasta + "/" + nome;
  String out = "file://";
  if (p.empty() || p[0] != '/') out += '/';
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : p) {
    if (std::isalnum(c) || String("/-_.~").find(char(c)) != String::npos) out += char(c);
    else out += String("%") + hex[c >> 4] + hex[c & 15];
  }
  return out;
}

String Cabecalho(const String& caminho, std::initializer_list<const char*> scripts,
                 std::initializer_list<const char*> folhas) {
  String p = "<!DOCTYPE html>\r\n<html lang=\"br\">\r\n<head>\r\n<title></title>\r\n"
             "<meta charset=\"iso-8859-1\">\r\n"
             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
             "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">\r\n";
  for (const char* s : scripts) p += "<script src=\"" + Html(Endereco(caminho, "js", s)) + "\"></script>\r\n";
  for (const char* f : folhas)
    p += "<link rel=\"stylesheet\" href=\"" + Html(Endereco(caminho, "css", f)) + "\">\r\n";
  return p;
}

// The script block that creates the chart once the document is loaded, and the body.
String CorpoGrafico(const String& opcoes, int altura) {
  return "<script>\r\ndocument.addEventListener('DOMContentLoaded', function () {\r\n"
         "  Highcharts.setOptions({ lang: { decimalPoint: ',', thousandsSep: '.' } });\r\n"
         "  Highcharts.chart('container', {\r\n" +
         opcoes + "  });\r\n});\r\n</script>\r\n</head>\r\n<body>\r\n<div id=\"container\" style=\"width: 100%; height: " +
         IntToStr(altura) + "px\"></div>\r\n</body>\r\n</html>\r\n";
}

const char* const kEstiloRotulo = "style: { fontWeight: 'lighter', fontStyle: 'normal', color: 'black', "
                                  "fontSize: '8px', fontFamily: 'Verdana' }";

String RotulosValor(int rotacao, bool acima) {
  return ", dataLabels: { enabled: true, allowOverlap: true, overflow: 'allow', crop: false, align: 'left', "
         "format: '{point.y:,.2f}', rotation: " +
         IntToStr(rotacao) + ", y: " + (acima ? "-5" : "0") + ", " + kEstiloRotulo + " }";
}

// The value labels of a series of style s under the chart style k.
String FragmentoRotulos(TStyle s, int k, int series, int linhas, int largura) {
  String f;
  if (s == wtpBar || k == 0) {
    if (series == 1 && linhas <= 5 && largura < 300) f = RotulosValor(0, true);
    else if (series > 1 || linhas > 10 || largura <= 300) f = RotulosValor(-45, true);
    else f = RotulosValor(0, true);
  }
  if (s == wtpHorizontalBar || k == 1) f = RotulosValor(0, false);
  if (s == wtpLine || k == 3) f = RotulosValor(-45, true);
  if (s == wtpArea || k == 4) f = RotulosValor(-45, true);
  if (s == wtpPie || k == 2) f = ", showInLegend: true";
  if (s == wtpPoint && k != 2) f = RotulosValor(-45, true);
  return f;
}

String CentroPizza(int p, int pc) {
  if (pc == 1 && p == 0) return "center:['50%','50%'],";
  if ((pc == 1 && p == 1) || (pc == 2 && p == 1)) return "center:['75%','50%'],";
  if ((pc == 1 && p == 2) || (pc == 3 && p == 2)) return "center:['100%','50%'],";
  if (pc == 2 && p == 0) return "center:['25%','50%'],";
  return String();
}

String TipoSerie(TStyle s) {
  switch (s) {
    case wtpArea: return "type: 'area',";
    case wtpBar: return "type: 'column',";
    case wtpHorizontalBar: return "type: 'bar',";
    case wtpLine: return "type: 'line',";
    case wtpPie: return "type: 'pie',";
    case wtpPoint: return "type: 'point',";
    default: return String();
  }
}

// Offset of the web gauge's height by the tile's height.
int DescontoGauge(int h) {
  if (h <= 170) return 60;
  if (h < 220) return 50;
  if (h < 270) return 35;
  if (h <= 320) return 10;
  if (h < 370) return -5;
  if (h < 420) return -20;
  if (h < 470) return -35;
  if (h < 570) return -50;  // 520 to 569 take the band below
  if (h < 620) return -65;
  if (h < 670) return -80;
  if (h < 720) return -95;
  if (h < 770) return -110;
  return -135;
}

// Label step of the web gauge's axis by the tile's height.
int PassoRotulos(int h) {
  if (h <= 170) return 100;
  if (h < 200) return 125;
  if (h < 250) return 150;
  if (h <= 275) return 175;
  if (h < 350) return 200;  // 300 to 349 take the band below
  if (h < 400) return 225;
  if (h < 450) return 250;
  if (h < 500) return 275;
  if (h < 550) return 300;
  if (h < 600) return 325;
  if (h < 650) return 350;
  if (h < 700) return 375;
  return 400;
}

}  // namespace

// ---------------------------------------------------------------- web gauge

String TVXWidget::PaginaWebGauge() {
  if (caminho.empty()) throw Exception(String(kSemEstrutura) + ".");
  TWebGauge& g = *webGauge_;
  auto maximo = [&g] {
    if (g.MaxValue <= 0) g.MaxValue = 100;
    return g.MaxValue;
  };
  if (!oQry->Active() && !Trim(oQry->SQL().Text()).empty()) oQry->Open();
  double valor = oQry->Active() && oQry->FieldCount() > 0 ? oQry->Fields()[0]->AsFloat() : 0.0;
  valor = std::min(valor, maximo());
  if (g.PercentFormat) valor = valor * 100.0 / maximo();
  else valor = StrToFloat(FormatFloat("#0.00", valor));
  g.Value = valor;

  const int H = Height();
  const int base = H - DescontoGauge(H);
  const int h1 = base + base / 2;

  String faixas;
  for (int i = 0; i < g.Sessions.Count(); ++i) {
    const double inicio = g.Sessions.Items(i)->PercentStart;
    const double de = i == 0 ? g.MinValue
                             : g.PercentFormat ? g.Sessions.Items(i - 1)->PercentStart
                                               : g.Sessions.Items(i - 1)->PercentStart * maximo() / 100.0;
    const double ate = g.PercentFormat ? inicio : inicio * maximo() / 100.0;
    if (i > 0) faixas += ",";
    faixas += "{ from: " + Num(de) + ", to: " + Num(ate) + ", color: " + Js(CorWeb(g.Sessions.Items(i)->Color)) + " }";
  }

  String rotulos;
  if (g.LegendsQuantity < 1) {
    rotulos = "labels: { enabled: false }";
  } else {
    String m;
    for (char c : g.MaskValues)
      if (c != '#' && c != ',') m += c;
    const size_t zero = m.find('0');
    const String prefixo = zero == String::npos ? m : m.substr(0, zero);
    const size_t ponto = m.find('.');
    int decimais = int(m.size() - (ponto == String::npos ? 0 : ponto + 1));
    decimais = std::min(decimais, int(m.size()) - 2);
    if (decimais < 1) decimais = 0;
    const String sufixo = g.MaskValues.find('%') != String::npos ? "%" : "";
    rotulos = "labels: { enabled: true, step: " + IntToStr(PassoRotulos(H)) + ", formatter: function () { return " +
              Js(prefixo) + " + Highcharts.numberFormat(this.value, " + IntToStr(decimais) + ") + " + Js(sufixo) +
              "; }, style: { color: 'black', fontSize: '10px', fontFamily: 'Verdana' } }";
  }
  const String minimo = g.PercentFormat ? "0" : Num(g.MinValue);
  const String maximoTxt = g.PercentFormat || g.MaxValue <= 0 ? "100" : Num(g.MaxValue);

  const String opcoes =
      "    chart: { type: 'gauge', height: " + IntToStr(h1) +
      ", plotBackgroundColor: null, plotBackgroundImage: null, plotBorderWidth: 0, plotShadow: false },\r\n"
      "    title: { text: '' },\r\n"
      "    tooltip: { pointFormat: '{series.name}: {point.y:,.2f}' },\r\n"
      "    pane: { startAngle: -90, endAngle: 90, background: null, size: " +
      IntToStr(h1 - 5) +
      " },\r\n"
      "    yAxis: { min: " +
      minimo + ", max: " + maximoTxt +
      ", lineWidth: 0, tickPixelInterval: 1, tickWidth: 0, tickPosition: 'outside', tickLength: 5, "
      "tickColor: '#FFFFFF', " +
      rotulos + ", title: { text: '' }, plotBands: [" + faixas +
      "] },\r\n"
      "    series: [{ name: 'Valor', data: [" +
      StringReplace(FormatFloat("#0.00", valor), ",", ".") +
      "], tooltip: { valueSuffix: '' }, dataLabels: { format: '{point.y:,.2f}', y: 5, "
      "style: { fontSize: '10px', fontFamily: 'Verdana' } } }]\r\n";
  return Cabecalho(caminho, {"bootstrap.min.js", "jquery.js", "highcharts.js", "highcharts-more.js", "index.js"},
                   {"geral.css"}) +
         CorpoGrafico(opcoes, H - 20);
}

// ---------------------------------------------------------------- web chart

String TVXWidget::PaginaWebChart() {
  if (caminho.empty()) throw Exception(kSemEstrutura);
  TWebChart& cfg = *webChart_;
  TSeries& series = cfg.Series;
  const int n = series.Count();
  if (oCds->Active() && n > 0) {
    oCds->DisableControls();
    struct Religa {
      TClientDataSet* d;
      ~Religa() { d->EnableControls(); }
    } religa{oCds};
    auto ehPizza = [&](const TSeriesItem& s) { return s.Style == wtpPie || cfg.CodEstilo == 2; };
    int pc = 0;
    for (int i = 0; i < n; ++i) pc += series.Items(i)->Visible && ehPizza(*series.Items(i)) ? 1 : 0;
    const int linhas = oCds->RecordCount();
    const int limite = cfg.PontosPagina() > 0 ? cfg.PontosPagina() : linhas;
    String colunaRotulo = series.Items(n - 1)->FieldY;
    if (ehPizza(*series.Items(n - 1))) {
      cfg.Dados.clear();
      cfg.Categories = "  series: [ ";
    } else {
      cfg.Dados = " series: [";
      cfg.Categories = " xAxis: { categories: [";
    }
    std::vector<double> valores;  // every value of the visible series, in row order
    for (int i = 0; i < n; ++i) {
      const TSeriesItem& s = *series.Items(i);
      if (!s.Visible) continue;
      const String rotulos = cfg.Valores() ? FragmentoRotulos(s.Style, cfg.CodEstilo, n, linhas, Width()) : String();
      if (ehPizza(s)) {
        colunaRotulo = s.FieldY;
        cfg.Estilo = " chart: { plotBackgroundColor: null, plotBorderWidth: null, plotShadow: false, type: 'pie' },"
                     " tooltip: { pointFormat: '{series.name}: {point.percentage:.2f}%' },"
                     " plotOptions: { pie: { allowPointSelect: true, cursor: 'pointer'" +
                     rotulos +
                     ", dataLabels: { enabled: true, format: '{point.name}: {point.percentage:.1f} %',"
                     " style: { fontSize: '10px', fontFamily: 'Verdana' } } } },";
        String d = String(i == 0 ? "{" : ",{") + " type: 'pie', size: '100%', " + CentroPizza(i, pc) +
                   " name: " + Js(s.FieldY) + ",  colorByPoint: true, \r\n  data: [";
        int r = 0;
        for (oCds->First(); !oCds->Eof(); oCds->Next(), ++r) {
          const double v = oCds->FieldByName(s.FieldX)->AsFloat();
          valores.push_back(v);
          if (r >= limite) continue;
          d += String(r == 0 ? "{ name: " : ",{ name: ") + Js(oCds->FieldByName(colunaRotulo)->AsString()) +
               ", y: " + Num(v) + ", sliced: true  }\r\n";
        }
        cfg.Dados += d + "]}";
        continue;
      }
      const String cor = s.ColorEachPoint ? String("colorByPoint: true,") : "color:" + Js(CorWeb(s.Color)) + ",";
      String d = String("\r\n") + (i == 0 ? "{" : ",{") + cor + (i == 0 ? " " + CentroPizza(0, pc) : String()) +
                 (cfg.Estilo.empty() ? TipoSerie(s.Style) : String()) + " name: " + Js(s.FieldX) + ", data:[";
      String categorias;
      int r = 0;
      for (oCds->First(); !oCds->Eof(); oCds->Next(), ++r) {
        const double v = oCds->FieldByName(s.FieldX)->AsFloat();
        valores.push_back(v);
        if (r >= limite) continue;
        d += (r ? "," : "") + Num(v);
        if (i == 0) categorias += (r ? "," : "") + Js(oCds->FieldByName(colunaRotulo)->AsString());
      }
      cfg.Dados += d + "]" + rotulos + " }";
      cfg.Categories += categorias;
    }
    if (pc > 0) {
      cfg.Dados += "]";
    } else {
      const TStyle primeiro = series.Items(0)->Style;
      String parteMin, parteMax;
      if (primeiro == wtpBar || primeiro == wtpHorizontalBar || cfg.CodEstilo == 0 || cfg.CodEstilo == 1) {
        parteMin = "min: 0,";
      } else {
        double mx = 0, mn = 0;
        for (double v : valores) {
          if (mx == 0 || (v > 0 && v > mx)) mx = v;
          if (mn == 0 || (v >= 0 && v < mn)) mn = v;
        }
        parteMax = "max: " + Num(mx + 100) + ",";
        parteMin = "min: " + Num(mn) + ",";
      }
      cfg.Categories += "], title: { text: '' } }  , yAxis: { " + parteMin + " " + parteMax +
                        " title: { text: " + Js(colunaRotulo) +
                        ", align: 'center' }, labels: { overflow: 'justify', formatter: function () { return "
                        "Highcharts.numberFormat(this.value, 0); } } },";
      cfg.Dados += "] ";
    }
  }
  const String legenda = cfg.Legenda() ? "    legend: { enabled: true, itemStyle: { fontWeight: 'lighter', fontStyle: "
                                         "'normal', fontSize: '10px', fontFamily: 'Verdana' } },\r\n"
                                       : "    legend: { enabled: false },\r\n";
  const String opcoes = "    title: { text: '' },\r\n    tooltip: { pointFormat: '{series.name}: {point.y:,.2f}' },\r\n" +
                        legenda + "      " + cfg.Estilo + "\r\n      " + cfg.Categories + "\r\n      " + cfg.Dados +
                        "\r\n";
  return Cabecalho(caminho, {"bootstrap.min.js", "jquery.js", "index.js", "highcharts.js"},
                   {"geral.css", "bootstrap.min.css", "highcharts.css", "highcharts.scss"}) +
         CorpoGrafico(opcoes, Height() - 30);
}

// ---------------------------------------------------------------- web card

String TVXWidget::PaginaWebCard() {
  if (caminho.empty()) throw Exception(kSemEstrutura);
  SetTitle("");
  if (!oCds->Active() || oCds->FieldCount() < 1) return String();
  const String valor = vxwidget::TextoValor(oCds->Fields()[0], "#,##0");
  const int n = Length(valor);
  const int d = n <= 3 ? 5 : n <= 6 ? 6 : n <= 9 ? 7 : n <= 12 ? 8 : 9;
  return Cabecalho(caminho, {"bootstrap.min.js", "jquery.js", "index.js"}, {"geral.css"}) +
         "</head>\r\n<body>\r\n<div class=\"container_card\" style=\"color: " + CorWeb(FontColor) +
         "; background-color: " + CorWeb(Color()) + "; height: " + IntToStr(Height() - 30) +
         "px\">\r\n<div class=\"title_card\" style=\"font-size: " + IntToStr(Width() / 30) + "px\">" +
         Html(Caption()) + "</div>\r\n<div class=\"value_card\" style=\"font-size: " + IntToStr(Width() / d) +
         "px\">" + Html(valor) + "</div>\r\n</div>\r\n</body>\r\n</html>\r\n";
}

// ---------------------------------------------------------------- the browser

void TVXWidget::GeraWeb(const String& pagina) {
  if (!browser_) {
    browser_ = new TWebBrowser(this);
    browser_->SetName("Web" + Name());
    FreeNotification(browser_);
  }
  browser_->SetParent(this);
  browser_->SetAlign(alClient);
  browser_->AlignWithMargins = true;
  const int m = kind_ == wdWebCard ? 1 : 5;
  browser_->Margins = TRect{m, 0, m, m};
  browser_->SetVisible(true);
  browser_->Silent = true;
  browser_->Navigate("about:blank");
  // Navigation is synchronous here: the document exists at once (ready state complete).
  if (browser_->HasDocument()) browser_->LoadDocument(Utf8ToWin1252(pagina));
}

void TWidgetRender::WebGauge(TVXWidget& w) { w.GeraWeb(w.PaginaWebGauge()); }

void TWidgetRender::WebChart(TVXWidget& w) { w.GeraWeb(w.PaginaWebChart()); }

void TWidgetRender::WebCard(TVXWidget& w) {
  const String pagina = w.PaginaWebCard();
  if (!pagina.empty()) w.GeraWeb(pagina);
}
