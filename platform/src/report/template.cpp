// Reader of the report template text format (see FORMAT.md).
#include <cmath>
#include <cstdlib>

#include "report_internal.h"

namespace vcl {

namespace {

using namespace rpt;

struct Stmt {
  String word;
  std::vector<String> pos;
  std::vector<std::pair<String, String>> attrs;
  int line = 0;
  std::vector<bool> used;
};

class TemplateReader {
public:
  TemplateReader(const String& text, const String& source) : text_(text), source_(source) {}

  std::shared_ptr<TprTemplate> Read() {
    t_ = std::make_shared<TprTemplate>();
    t_->source = source_;
    size_t start = 0;
    int lineNo = 0;
    bool first = true;
    while (start <= text_.size()) {
      size_t end = text_.find('\n', start);
      if (end == String::npos) end = text_.size();
      String line = text_.substr(start, end - start);
      start = end + 1;
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const String trimmed = Trim(line);
      if (trimmed.empty() || trimmed[0] == '#') {
        if (end == text_.size()) break;
        continue;
      }
      Stmt s = Tokenize(trimmed, lineNo);
      if (first) {
        if (!SameText(s.word, "report") || s.pos.size() != 1)
          Fail(s.line, "o modelo deve começar com \"report graphic\" ou \"report text\"");
        if (SameText(s.pos[0], "text")) t_->text = true;
        else if (!SameText(s.pos[0], "graphic")) Fail(s.line, "tipo de relatório desconhecido: " + s.pos[0]);
        first = false;
      } else {
        Statement(s);
      }
      if (end == text_.size()) break;
    }
    if (first) Fail(0, "modelo vazio");
    Validate();
    String lower = LowerCase(text_);
    t_->usesPagesCount = lower.find("pagescount") != String::npos;
    return t_;
  }

private:
  [[noreturn]] void Fail(int line, const String& why) const {
    String where = source_.empty() ? String("modelo") : "modelo " + source_;
    if (line > 0) where += ", linha " + IntToStr(line);
    throw EReportError("Erro no " + where + ": " + why);
  }

  Stmt Tokenize(const String& line, int lineNo) {
    Stmt s;
    s.line = lineNo;
    size_t i = 0;
    auto quoted = [&](size_t& p) {
      String v;
      ++p;
      for (;;) {
        if (p >= line.size()) Fail(lineNo, "texto entre aspas sem fim");
        char c = line[p++];
        if (c == '"') break;
        if (c == '\\' && p < line.size()) {
          char e = line[p++];
          switch (e) {
            case 'n': v += '\n'; break;
            case 't': v += '\t'; break;
            case 'r': v += '\r'; break;
            default: v += e; break;
          }
          continue;
        }
        v += c;
      }
      return v;
    };
    bool firstTok = true;
    while (i < line.size()) {
      if (line[i] == ' ' || line[i] == '\t') {
        ++i;
        continue;
      }
      if (line[i] == '"') {
        String v = quoted(i);
        if (firstTok) Fail(lineNo, "comando esperado");
        s.pos.push_back(v);
        continue;
      }
      size_t q = i;
      while (q < line.size() && line[q] != ' ' && line[q] != '\t' && line[q] != '=') ++q;
      String word = line.substr(i, q - i);
      if (q < line.size() && line[q] == '=') {
        ++q;
        String v;
        if (q < line.size() && line[q] == '"') {
          v = quoted(q);
        } else {
          size_t r = q;
          while (r < line.size() && line[r] != ' ' && line[r] != '\t') ++r;
          v = line.substr(q, r - q);
          q = r;
        }
        if (firstTok) Fail(lineNo, "comando esperado");
        s.attrs.emplace_back(LowerCase(word), v);
      } else if (firstTok) {
        s.word = word;
      } else {
        s.pos.push_back(word);
      }
      firstTok = false;
      i = q;
    }
    s.used.assign(s.attrs.size(), false);
    return s;
  }

  const String* Attr(Stmt& s, const char* name) {
    for (size_t k = 0; k < s.attrs.size(); ++k)
      if (s.attrs[k].first == name) {
        s.used[k] = true;
        return &s.attrs[k].second;
      }
    return nullptr;
  }
  void CheckUsed(const Stmt& s) {
    for (size_t k = 0; k < s.attrs.size(); ++k)
      if (!s.used[k]) Fail(s.line, "atributo desconhecido \"" + s.attrs[k].first + "\"");
  }
  int IntAttr(Stmt& s, const char* name, int def) {
    const String* v = Attr(s, name);
    if (!v) return def;
    int64_t n;
    if (!TryStrToInt(*v, n)) Fail(s.line, String("valor inválido para ") + name + ": " + *v);
    return int(n);
  }
  double NumAttr(Stmt& s, const char* name, double def) {
    const String* v = Attr(s, name);
    if (!v) return def;
    char* end = nullptr;
    double d = std::strtod(v->c_str(), &end);
    if (v->empty() || *end) Fail(s.line, String("valor inválido para ") + name + ": " + *v);
    return d;
  }
  bool BoolAttr(Stmt& s, const char* name, bool def) {
    const String* v = Attr(s, name);
    if (!v) return def;
    if (SameText(*v, "yes") || SameText(*v, "true") || *v == "1") return true;
    if (SameText(*v, "no") || SameText(*v, "false") || *v == "0") return false;
    Fail(s.line, String("valor inválido para ") + name + ": " + *v);
  }
  TColor ColorAttr(Stmt& s, const char* name, TColor def) {
    const String* v = Attr(s, name);
    if (!v) return def;
    try {
      return StringToColor(*v);
    } catch (const Exception&) {
      Fail(s.line, "cor inválida: " + *v);
    }
  }
  NodePtr ExprOf(int line, const String& text) {
    try {
      return ParseExpr(text);
    } catch (const EReportError& e) {
      Fail(line, e.Message);
    }
  }
  TextExpr TextOf(int line, const String& text) {
    try {
      return ParseText(text);
    } catch (const EReportError& e) {
      Fail(line, e.Message);
    }
  }

  void Statement(Stmt& s) {
    const String w = LowerCase(s.word);
    if (w == "title") {
      if (s.pos.size() != 1) Fail(s.line, "title pede um texto entre aspas");
      t_->title = s.pos[0];
      TextOf(s.line, t_->title);
    } else if (w == "page") {
      Page(s);
    } else if (w == "encoding") {
      if (s.pos.size() != 1) Fail(s.line, "encoding pede um nome");
      t_->codePage = CodePageFromName(s.pos[0]);
      if (!t_->codePage) Fail(s.line, "codificação não suportada: " + s.pos[0]);
    } else if (w == "lineend") {
      if (s.pos.size() != 1) Fail(s.line, "lineend pede crlf, lf ou cr");
      const String e = LowerCase(s.pos[0]);
      if (e == "crlf") t_->lineEnd = "\r\n";
      else if (e == "lf") t_->lineEnd = "\n";
      else if (e == "cr") t_->lineEnd = "\r";
      else Fail(s.line, "fim de linha desconhecido: " + s.pos[0]);
    } else if (w == "variable") {
      if (s.pos.size() != 1) Fail(s.line, "variable pede um nome");
      VarDef v;
      v.name = s.pos[0];
      if (const String* x = Attr(s, "value")) v.value = *x;
      if (const String* x = Attr(s, "formula")) {
        v.formula = *x;
        ExprOf(s.line, v.formula);
      }
      t_->vars.push_back(v);
    } else if (w == "value") {
      if (s.pos.size() != 3) Fail(s.line, "value pede nome, tipo e fórmula");
      TprValueDef v;
      v.Name = s.pos[0];
      const String k = LowerCase(s.pos[1]);
      if (k == "sum") v.Kind = TprValueKind::Sum;
      else if (k == "count") v.Kind = TprValueKind::Count;
      else if (k == "min") v.Kind = TprValueKind::Min;
      else if (k == "max") v.Kind = TprValueKind::Max;
      else if (k == "avg") v.Kind = TprValueKind::Avg;
      else Fail(s.line, "tipo de valor desconhecido: " + s.pos[1]);
      v.Formula = s.pos[2];
      ExprOf(s.line, v.Formula);
      if (const String* x = Attr(s, "dataset")) v.DataSet = *x;
      if (const String* x = Attr(s, "reset")) {
        const String r = LowerCase(*x);
        if (r == "report") v.ResetOn = TprResetOn::Report;
        else if (r == "page") v.ResetOn = TprResetOn::Page;
        else if (r.rfind("group:", 0) == 0) {
          v.ResetOn = TprResetOn::Group;
          v.Group = x->substr(6);
        } else {
          Fail(s.line, "reset desconhecido: " + *x);
        }
      }
      t_->values.push_back(v);
    } else if (w == "group") {
      if (s.pos.size() != 2) Fail(s.line, "group pede nome e expressão");
      GroupDef g;
      g.name = s.pos[0];
      g.raw = s.pos[1];
      g.expr = ExprOf(s.line, g.raw);
      if (const String* x = Attr(s, "dataset")) g.dataset = *x;
      t_->groups.push_back(std::move(g));
    } else if (w == "band") {
      Band(s);
      return;
    } else if (w == "memo" || w == "shape" || w == "image" || w == "barcode") {
      Object(s, w);
      return;
    } else {
      Fail(s.line, "comando desconhecido \"" + s.word + "\"");
    }
    CheckUsed(s);
  }

  void Page(Stmt& s) {
    if (t_->text) {
      t_->pageLines = IntAttr(s, "lines", 0);
      t_->formFeed = BoolAttr(s, "formfeed", false);
      if (t_->pageLines < 0) Fail(s.line, "lines não pode ser negativo");
      CheckUsed(s);
      return;
    }
    TprPageInfo& p = t_->page;
    int w = 2100, h = 2970;
    if (const String* size = Attr(s, "size")) {
      const String z = LowerCase(*size);
      if (z == "a4") w = 2100, h = 2970;
      else if (z == "a3") w = 2970, h = 4200;
      else if (z == "a5") w = 1480, h = 2100;
      else if (z == "letter") w = 2159, h = 2794;
      else if (z == "legal") w = 2159, h = 3556;
      else Fail(s.line, "tamanho de página desconhecido: " + *size);
    }
    w = int(std::lround(NumAttr(s, "width", w / 10.0) * 10));
    h = int(std::lround(NumAttr(s, "height", h / 10.0) * 10));
    if (w <= 0 || h <= 0) Fail(s.line, "tamanho de página inválido");
    if (const String* o = Attr(s, "orientation")) {
      if (SameText(*o, "landscape")) p.Orientation = 1;
      else if (SameText(*o, "portrait")) p.Orientation = 0;
      else Fail(s.line, "orientação desconhecida: " + *o);
    }
    if (p.Orientation == 1 && w < h) std::swap(w, h);
    p.Width = w;
    p.Height = h;
    if (const String* m = Attr(s, "margins")) {
      auto parts = SplitString(*m, ",");
      if (parts.size() != 4) Fail(s.line, "margins pede quatro valores: esquerda,topo,direita,base");
      int v[4];
      for (int k = 0; k < 4; ++k) {
        char* end = nullptr;
        double d = std::strtod(parts[size_t(k)].c_str(), &end);
        if (parts[size_t(k)].empty() || *end || d < 0) Fail(s.line, "margem inválida: " + parts[size_t(k)]);
        v[k] = int(std::lround(d * 10));
      }
      p.LeftMargin = v[0], p.TopMargin = v[1], p.RightMargin = v[2], p.BottomMargin = v[3];
    }
    if (p.LeftMargin + p.RightMargin >= p.Width || p.TopMargin + p.BottomMargin >= p.Height)
      Fail(s.line, "as margens não cabem na página");
    CheckUsed(s);
  }

  void Band(Stmt& s) {
    if (s.pos.size() != 1) Fail(s.line, "band pede o tipo da banda");
    BandDef b;
    const String k = LowerCase(s.pos[0]);
    if (k == "title") b.kind = BandKind::Title;
    else if (k == "pageheader") b.kind = BandKind::PageHeader;
    else if (k == "pagefooter") b.kind = BandKind::PageFooter;
    else if (k == "groupheader") b.kind = BandKind::GroupHeader;
    else if (k == "groupfooter") b.kind = BandKind::GroupFooter;
    else if (k == "detail") b.kind = BandKind::Detail;
    else if (k == "summary") b.kind = BandKind::Summary;
    else Fail(s.line, "tipo de banda desconhecido: " + s.pos[0]);
    if (const String* x = Attr(s, "dataset")) b.dataset = *x;
    if (const String* x = Attr(s, "group")) b.group = *x;
    if (const String* x = Attr(s, "master")) b.master = *x;
    b.height = IntAttr(s, "height", t_->text ? 1 : 20);
    if (b.height < 0) Fail(s.line, "altura inválida");
    b.newPage = BoolAttr(s, "newpage", false);
    if (const String* x = Attr(s, "visible")) b.visible = ExprOf(s.line, *x);
    if (b.kind == BandKind::Detail && b.dataset.empty()) Fail(s.line, "banda detail pede dataset=");
    if ((b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) && b.group.empty())
      Fail(s.line, "banda de grupo pede group=");
    CheckUsed(s);
    t_->bands.push_back(std::move(b));
  }

  static int Align(const String& v, bool vertical, bool& ok) {
    ok = true;
    const String a = LowerCase(v);
    if (a == (vertical ? "top" : "left")) return 0;
    if (a == "center" || a == "centre") return 1;
    if (a == (vertical ? "bottom" : "right")) return 2;
    ok = false;
    return 0;
  }

  void Object(Stmt& s, const String& w) {
    if (t_->bands.empty()) Fail(s.line, "objeto fora de uma banda");
    BandDef& band = t_->bands.back();
    ObjDef o;
    bool ok = true;
    if (w == "memo") o.kind = TprObjKind::Memo;
    else if (w == "shape") o.kind = TprObjKind::Shape;
    else if (w == "image") o.kind = TprObjKind::Image;
    else o.kind = TprObjKind::BarCode;
    if (t_->text) {
      if (o.kind != TprObjKind::Memo) Fail(s.line, "relatório texto aceita apenas memo");
      o.top = IntAttr(s, "line", 0);
      o.left = IntAttr(s, "col", 0);
      if (Attr(s, "width")) {
        o.hasWidth = true;
        o.width = IntAttr(s, "width", 0);
      }
      if (o.top < 0 || o.left < 0 || o.width < 0) Fail(s.line, "posição inválida");
      if (const String* a = Attr(s, "align")) {
        o.halign = Align(*a, false, ok);
        if (!ok) Fail(s.line, "alinhamento desconhecido: " + *a);
      }
      if (const String* p = Attr(s, "pad")) {
        if (Length(*p) != 1) Fail(s.line, "pad pede um caractere");
        o.pad = *p;
      }
    } else {
      o.left = IntAttr(s, "left", 0);
      o.top = IntAttr(s, "top", 0);
      o.width = IntAttr(s, "width", 0);
      o.height = IntAttr(s, "height", 0);
      if (o.width < 0 || o.height < 0) Fail(s.line, "tamanho inválido");
    }
    if (const String* v = Attr(s, "visible")) o.visible = ExprOf(s.line, *v);
    if (o.kind == TprObjKind::Memo) {
      const String* text = Attr(s, "text");
      o.text = TextOf(s.line, text ? *text : String());
      if (!t_->text) {
        if (const String* f = Attr(s, "font")) o.font.Name = *f;
        o.font.Size = IntAttr(s, "size", o.font.Size);
        if (o.font.Size <= 0) Fail(s.line, "tamanho de fonte inválido");
        if (const String* st = Attr(s, "style")) {
          for (const String& part : SplitString(*st, ",")) {
            const String p = LowerCase(Trim(part));
            if (p == "bold") o.font.Style.Include(fsBold);
            else if (p == "italic") o.font.Style.Include(fsItalic);
            else if (p == "underline") o.font.Style.Include(fsUnderline);
            else if (p == "strikeout") o.font.Style.Include(fsStrikeOut);
            else if (!p.empty()) Fail(s.line, "estilo de fonte desconhecido: " + part);
          }
        }
        o.font.Color = ColorAttr(s, "color", clBlack);
        if (const String* a = Attr(s, "align")) {
          o.halign = Align(*a, false, ok);
          if (!ok) Fail(s.line, "alinhamento desconhecido: " + *a);
        }
        if (const String* a = Attr(s, "valign")) {
          o.valign = Align(*a, true, ok);
          if (!ok) Fail(s.line, "alinhamento vertical desconhecido: " + *a);
        }
        o.vertical = BoolAttr(s, "vertical", false);
        o.fill = ColorAttr(s, "fill", clNone);
        TprFrameLine proto;
        proto.Width = IntAttr(s, "framewidth", 1);
        proto.Color = ColorAttr(s, "framecolor", clBlack);
        if (const String* fs = Attr(s, "framestyle")) {
          const String f = LowerCase(*fs);
          proto.Style = f == "solid" ? 0 : f == "dash" ? 1 : f == "dot" ? 2 : -1;
          if (proto.Style < 0) Fail(s.line, "estilo de borda desconhecido: " + *fs);
        }
        for (auto& l : o.lines) l = proto;
        if (const String* fr = Attr(s, "frame")) {
          for (const String& part : SplitString(*fr, ",")) {
            const String p = LowerCase(Trim(part));
            if (p == "all") for (auto& l : o.lines) l.Show = true;
            else if (p == "left") o.lines[0].Show = true;
            else if (p == "top") o.lines[1].Show = true;
            else if (p == "right") o.lines[2].Show = true;
            else if (p == "bottom") o.lines[3].Show = true;
            else if (!p.empty()) Fail(s.line, "borda desconhecida: " + part);
          }
        }
      }
    } else if (o.kind == TprObjKind::Shape) {
      if (const String* st = Attr(s, "style")) {
        const String p = LowerCase(*st);
        o.shapeStyle = p == "hline" ? 0 : p == "rect" ? 1 : p == "vline" ? 3 : -1;
        if (o.shapeStyle < 0) Fail(s.line, "estilo de figura desconhecido: " + *st);
      }
      o.penWidth = IntAttr(s, "pen", 1);
      o.penColor = ColorAttr(s, "color", clBlack);
    } else if (o.kind == TprObjKind::Image) {
      const String* file = Attr(s, "file");
      const String* field = Attr(s, "field");
      if (!file == !field) Fail(s.line, "image pede file= ou field=");
      if (file) o.text = TextOf(s.line, *file);
      if (field) {
        o.imageField = *field;
        if (field->find('.') == String::npos) Fail(s.line, "field= pede conjunto.campo");
      }
      o.drawMode = IntAttr(s, "mode", 0);
    } else {
      const String* type = Attr(s, "type");
      if (!type) Fail(s.line, "barcode pede type=");
      o.barType = UpperCase(*type);
      if (o.barType != "EAN13" && o.barType != "CODE128" && o.barType != "I25")
        Fail(s.line, "código de barras desconhecido: " + *type);
      const String* text = Attr(s, "text");
      o.text = TextOf(s.line, text ? *text : String());
    }
    CheckUsed(s);
    band.objs.push_back(std::move(o));
  }

  const GroupDef* FindGroup(const String& name) const {
    for (auto& g : t_->groups)
      if (SameText(g.name, name)) return &g;
    return nullptr;
  }

  void Validate() {
    String firstDetail;
    for (auto& b : t_->bands)
      if (b.kind == BandKind::Detail && b.master.empty()) {
        firstDetail = b.dataset;
        break;
      }
    for (auto& g : t_->groups) {
      if (g.dataset.empty()) g.dataset = firstDetail;
      if (g.dataset.empty()) Fail(0, "o grupo " + g.name + " não tem banda detail");
    }
    for (auto& b : t_->bands) {
      if (!b.group.empty() && !FindGroup(b.group)) Fail(0, "grupo desconhecido: " + b.group);
      if (!b.master.empty()) {
        bool found = false;
        for (auto& m : t_->bands)
          if (m.kind == BandKind::Detail && SameText(m.dataset, b.master) && &m != &b) found = true;
        if (!found) Fail(0, "banda mestre desconhecida: " + b.master);
      }
    }
    for (auto& v : t_->values)
      if (v.ResetOn == TprResetOn::Group && !FindGroup(v.Group)) Fail(0, "grupo desconhecido: " + v.Group);
  }

  const String& text_;
  String source_;
  std::shared_ptr<TprTemplate> t_;
};

}  // namespace

std::shared_ptr<TprTemplate> ParseTemplate(const String& text, const String& sourceName) {
  return TemplateReader(text, sourceName).Read();
}

}  // namespace vcl
