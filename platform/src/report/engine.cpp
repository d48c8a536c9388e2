// Preparation of reports: expression evaluation, values, groups and page layout.
#include "engine.h"

#include <atomic>
#include <climits>
#include <cmath>

#include "rtl/text_internal.h"
#include "vcl/paths.h"

namespace vcl {

using namespace rpt;

namespace {
std::atomic<unsigned> gGeneration{1};

int TenthsToPixels(int tenths) { return int(std::lround(tenths * double(kReportPixelsPerInch) / 254.0)); }

std::u32string ToU32(std::string_view s) {
  std::u32string r;
  r.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) r += detail::NextCodePoint(s, i);
  return r;
}
String ToUtf8(const std::u32string& s) {
  String r;
  r.reserve(s.size());
  for (char32_t c : s) detail::AppendUtf8(r, c);
  return r;
}

std::vector<String> SplitLines(const String& text) {
  std::vector<String> r;
  String cur;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      r.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  r.push_back(std::move(cur));
  return r;
}

bool IsTextLike(const Variant& v) { return v.kind() == Variant::Kind::Text; }
bool IsNumLike(const Variant& v) {
  return v.IsNumeric() || v.kind() == Variant::Kind::Date || v.kind() == Variant::Kind::Bool;
}

double Num(const Variant& v) {
  try {
    return v.AsFloat();
  } catch (const EConvertError&) {
    throw EReportError("Valor não numérico: \"" + v.AsString() + "\"");
  }
}

// Width and height of a PNG or JPEG picture (0 when unknown).
void PictureSize(TPicture& p) {
  const String& d = p.Data;
  auto be16 = [&](size_t i) { return (unsigned char)d[i] << 8 | (unsigned char)d[i + 1]; };
  auto be32 = [&](size_t i) { return int(unsigned(be16(i)) << 16 | unsigned(be16(i + 2))); };
  if (d.size() > 24 && d.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    p.Width = be32(16);
    p.Height = be32(20);
    return;
  }
  if (d.size() > 4 && (unsigned char)d[0] == 0xFF && (unsigned char)d[1] == 0xD8) {
    size_t i = 2;
    while (i + 9 < d.size()) {
      if ((unsigned char)d[i] != 0xFF) return;
      const unsigned char m = (unsigned char)d[i + 1];
      const size_t len = size_t(be16(i + 2));
      if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
        p.Height = be16(i + 5);
        p.Width = be16(i + 7);
        return;
      }
      i += 2 + len;
    }
  }
}
}  // namespace

String ReportValueToText(const Variant& v) { return v.AsString(); }

struct TprEngine::ValState {
  const TprValueDef* def;
  NodePtr expr;
  String dataset;
  double sum = 0;
  int64_t count = 0;
  Variant min, max;
  bool any = false;
};

TprEngine::TprEngine(TprCustomReport& report, TprTemplate* tpl)
    : report_(report), t_(tpl), gen_(gGeneration.fetch_add(1)) {
  if (t_) {
    for (auto& b : t_->bands)
      if (b.kind == BandKind::Detail && b.master.empty()) {
        defaultDataSet_ = b.dataset;
        break;
      }
  }
}

TprEngine::~TprEngine() = default;

// ---------------------------------------------------------------- evaluation

Variant TprEngine::FieldValue(const Node& n) {
  if (n.gen != gen_ || !n.field) {
    TDataSet* ds = report_.FindDataSet(n.a);
    if (!ds) throw EReportError("Conjunto de dados não encontrado: " + n.a);
    TField* f = ds->FindField(n.b);
    if (!f) throw EReportError("Campo desconhecido: " + n.a + "." + n.b);
    n.field = f;
    n.gen = gen_;
  }
  if (!n.field->DataSet() || !n.field->DataSet()->Active())
    throw EReportError("O conjunto de dados " + n.a + " não está aberto");
  return n.field->Value();
}

Variant TprEngine::ValueResult(const ValState& v) const {
  switch (v.def->Kind) {
    case TprValueKind::Sum: return v.sum;
    case TprValueKind::Count: return Variant(static_cast<long long>(v.count));
    case TprValueKind::Avg: return v.count ? v.sum / double(v.count) : 0.0;
    case TprValueKind::Min: return v.min;
    case TprValueKind::Max: return v.max;
  }
  return {};
}

Variant TprEngine::EvalName(const String& name) {
  if (SameText(name, "Page")) return Variant(pageNo_);
  if (SameText(name, "PagesCount")) return Variant(pagesTotal_);
  if (SameText(name, "Date")) return Variant::FromDate(vcl::Date());
  if (SameText(name, "Now")) return Variant::FromDate(vcl::Now());
  if (SameText(name, "Time")) return Variant::FromDate(vcl::Time());
  for (auto& v : values_)
    if (SameText(v.def->Name, name)) return ValueResult(v);
  if (TprVariable* var = report_.Variables().ByName(name)) {
    if (var->Formula.empty()) return var->Value;
    auto it = formulas_.find(var->Formula);
    if (it == formulas_.end()) it = formulas_.emplace(var->Formula, ParseExpr(var->Formula)).first;
    if (++depth_ > 64) {
      depth_ = 0;
      throw EReportError("Referência circular na variável " + name);
    }
    Variant r = Eval(*it->second);
    --depth_;
    return r;
  }
  if (report_.OnUnknownVariable) {
    Variant value;
    bool processed = false;
    report_.OnUnknownVariable(&report_, name, value, processed);
    if (processed) return value;
  }
  throw EReportError("Variável desconhecida: " + name);
}

Variant TprEngine::EvalCall(const Node& n) {
  const String& f = n.a;
  const size_t argc = n.args.size();
  auto need = [&](size_t lo, size_t hi) {
    if (argc < lo || argc > hi) throw EReportError("Número de parâmetros errado em " + f);
  };
  if (SameText(f, "IIF")) {
    need(3, 3);
    return Eval(*n.args[0]).AsBoolean() ? Eval(*n.args[1]) : Eval(*n.args[2]);
  }
  TprValues a;
  a.reserve(argc);
  for (auto& x : n.args) a.push_back(Eval(*x));
  auto S = [&](size_t i) { return ReportValueToText(a[i]); };
  auto I = [&](size_t i) { return int64_t(std::trunc(Num(a[i]))); };
  if (SameText(f, "FormatFloat")) {
    need(2, 2);
    return FormatFloat(S(0), Num(a[1]));
  }
  if (SameText(f, "FormatDateTime")) {
    need(2, 2);
    TDateTime d = 0;
    try {
      d = a[1].AsDateTime();
    } catch (const EConvertError&) {
      throw EReportError("Data inválida: \"" + S(1) + "\"");
    }
    return FormatDateTime(S(0), d);
  }
  if (SameText(f, "Copy")) {
    need(3, 3);
    return Copy(S(0), int(I(1)), int(I(2)));
  }
  if (SameText(f, "Trim")) return need(1, 1), Variant(Trim(S(0)));
  if (SameText(f, "UpperCase")) return need(1, 1), Variant(AnsiUpperCase(S(0)));
  if (SameText(f, "LowerCase")) return need(1, 1), Variant(AnsiLowerCase(S(0)));
  if (SameText(f, "IntToStr")) return need(1, 1), Variant(IntToStr(a[0].IsNull() ? 0 : I(0)));
  if (SameText(f, "FloatToStr")) return need(1, 1), Variant(FloatToStr(Num(a[0])));
  if (SameText(f, "DateToStr")) {
    need(1, 1);
    return a[0].IsNull() ? String() : DateToStr(a[0].AsDateTime());
  }
  if (SameText(f, "Date") || SameText(f, "Now") || SameText(f, "Time")) return need(0, 0), EvalName(f);
  if (SameText(f, "Round")) return need(1, 1), Variant(static_cast<long long>(Round(Num(a[0]))));
  if (SameText(f, "Trunc")) return need(1, 1), Variant(static_cast<long long>(Trunc(Num(a[0]))));
  if (SameText(f, "Abs")) {
    need(1, 1);
    if (a[0].kind() == Variant::Kind::Int) return Variant(static_cast<long long>(std::llabs(a[0].GetInt())));
    return std::fabs(Num(a[0]));
  }
  if (SameText(f, "PadLeft") || SameText(f, "PadRight")) {
    need(2, 3);
    char32_t c = ' ';
    if (argc == 3) {
      String p = S(2);
      size_t i = 0;
      if (!p.empty()) c = detail::NextCodePoint(p, i);
    }
    const int w = int(I(1));
    String s = S(0);
    if (Length(s) > w) s = SameText(f, "PadLeft") ? Copy(s, Length(s) - w + 1, w) : Copy(s, 1, w);
    return SameText(f, "PadLeft") ? PadLeft(s, w, c) : PadRight(s, w, c);
  }
  if (SameText(f, "StringOfChar")) {
    need(2, 2);
    String p = S(0);
    size_t i = 0;
    return StringOfChar(p.empty() ? U' ' : detail::NextCodePoint(p, i), int(std::max<int64_t>(0, I(1))));
  }
  if (SameText(f, "IsNull")) return need(1, 1), Variant(a[0].IsNull());
  if (SameText(f, "UID")) {
    String r;
    for (size_t i = 0; i < argc; ++i) r += S(i) + '\x1f';
    return r;
  }
  if (report_.OnUnknownFunction) {
    Variant value;
    bool processed = false;
    report_.OnUnknownFunction(&report_, f, a, int(argc), value, processed);
    if (processed) return value;
  }
  throw EReportError("Função desconhecida: " + f);
}

Variant TprEngine::Eval(const Node& n) {
  switch (n.op) {
    case Node::Lit: return n.lit;
    case Node::Field: return FieldValue(n);
    case Node::Name: return EvalName(n.a);
    case Node::Call: return EvalCall(n);
    case Node::Neg: {
      Variant v = Eval(*n.args[0]);
      if (v.kind() == Variant::Kind::Int) return Variant(static_cast<long long>(-v.GetInt()));
      return -Num(v);
    }
    case Node::Not: return !Eval(*n.args[0]).AsBoolean();
    case Node::And: return Eval(*n.args[0]).AsBoolean() && Eval(*n.args[1]).AsBoolean();
    case Node::Or: return Eval(*n.args[0]).AsBoolean() || Eval(*n.args[1]).AsBoolean();
    default: break;
  }
  const Variant l = Eval(*n.args[0]);
  const Variant r = Eval(*n.args[1]);
  const bool ints = l.kind() == Variant::Kind::Int && r.kind() == Variant::Kind::Int;
  switch (n.op) {
    case Node::Add:
      if (IsTextLike(l) || IsTextLike(r)) {
        if ((IsTextLike(l) || l.IsNull()) && (IsTextLike(r) || r.IsNull()))
          return ReportValueToText(l) + ReportValueToText(r);
        if (!IsNumLike(l) && !l.IsNull()) return ReportValueToText(l) + ReportValueToText(r);
        if (!IsNumLike(r) && !r.IsNull()) return ReportValueToText(l) + ReportValueToText(r);
      }
      if (ints) return Variant(static_cast<long long>(l.GetInt() + r.GetInt()));
      if (l.kind() == Variant::Kind::Date && r.IsNumeric()) return Variant::FromDate(l.GetDate() + Num(r));
      return Num(l) + Num(r);
    case Node::Sub:
      if (ints) return Variant(static_cast<long long>(l.GetInt() - r.GetInt()));
      if (l.kind() == Variant::Kind::Date && r.IsNumeric()) return Variant::FromDate(l.GetDate() - Num(r));
      return Num(l) - Num(r);
    case Node::Mul:
      if (ints) return Variant(static_cast<long long>(l.GetInt() * r.GetInt()));
      return Num(l) * Num(r);
    case Node::Div: {
      const double d = Num(r);
      if (d == 0) throw EReportError("Divisão por zero");
      return Num(l) / d;
    }
    case Node::IDiv:
    case Node::Mod: {
      const int64_t d = int64_t(std::trunc(Num(r)));
      if (d == 0) throw EReportError("Divisão por zero");
      const int64_t x = int64_t(std::trunc(Num(l)));
      return Variant(static_cast<long long>(n.op == Node::IDiv ? x / d : x % d));
    }
    default: break;
  }
  // comparisons
  int c;
  if ((IsNumLike(l) || l.IsNull()) && (IsNumLike(r) || r.IsNull()) && !(l.IsNull() && r.IsNull())) {
    const double a = Num(l), b = Num(r);
    c = a < b ? -1 : a > b ? 1 : 0;
  } else {
    double a, b;
    const String ls = ReportValueToText(l), rs = ReportValueToText(r);
    if ((IsNumLike(l) || IsNumLike(r)) && TryStrToFloat(ls, a) && TryStrToFloat(rs, b)) c = a < b ? -1 : a > b ? 1 : 0;
    else c = ls.compare(rs) < 0 ? -1 : ls == rs ? 0 : 1;
  }
  switch (n.op) {
    case Node::Eq: return c == 0;
    case Node::Ne: return c != 0;
    case Node::Lt: return c < 0;
    case Node::Gt: return c > 0;
    case Node::Le: return c <= 0;
    case Node::Ge: return c >= 0;
    default: return {};
  }
}

String TprEngine::EvalText(const TextExpr& t) {
  String r;
  for (auto& s : t.segs) {
    if (!s.expr) {
      r += s.lit;
      continue;
    }
    r += ReportValueToText(Eval(*s.expr));
  }
  return r;
}

// ---------------------------------------------------------------- values

void TprEngine::ResetValues(TprResetOn on, const String& group) {
  for (auto& v : values_) {
    if (v.def->ResetOn != on) continue;
    if (on == TprResetOn::Group && !SameText(v.def->Group, group)) continue;
    v.sum = 0;
    v.count = 0;
    v.min = v.max = Variant();
    v.any = false;
  }
}

void TprEngine::Accumulate(const String& dataset) {
  for (auto& v : values_) {
    if (!SameText(v.dataset, dataset)) continue;
    Variant x = Eval(*v.expr);
    if (v.def->Kind == TprValueKind::Count) {
      ++v.count;
      continue;
    }
    if (x.IsNull()) continue;
    if (v.def->Kind == TprValueKind::Sum || v.def->Kind == TprValueKind::Avg) {
      v.sum += Num(x);
      ++v.count;
    } else {
      if (!v.any || (v.def->Kind == TprValueKind::Min ? x.Compare(v.min) < 0 : x.Compare(v.max) > 0)) {
        (v.def->Kind == TprValueKind::Min ? v.min : v.max) = x;
      }
      v.any = true;
    }
  }
}

// ---------------------------------------------------------------- layout

bool TprEngine::Visible(const NodePtr& cond) { return !cond || Eval(*cond).AsBoolean(); }

int TprEngine::FooterHeight() const {
  int h = 0;
  for (auto& b : t_->bands)
    if (b.kind == BandKind::PageFooter) h += b.height;
  return h;
}

void TprEngine::StartPage() {
  ++pageNo_;
  pageOpen_ = true;
  if (t_->text) {
    auto& pages = static_cast<TprTxReport&>(report_).pages_;
    pages.emplace_back();
    txLines_.clear();
    top_ = 0;
    limit_ = t_->pageLines > 0 ? std::max(1, t_->pageLines - FooterHeight()) : INT_MAX;
  } else {
    auto& pages = static_cast<TprReport&>(report_).pages_;
    pages.emplace_back();
    pages.back().PageInfo = t_->page;
    const TprPageInfo& p = t_->page;
    top_ = TenthsToPixels(p.TopMargin);
    bottom_ = TenthsToPixels(p.Height - p.BottomMargin);
    left_ = TenthsToPixels(p.LeftMargin);
    limit_ = bottom_ - FooterHeight();
  }
  ResetValues(TprResetOn::Page, {});
  y_ = top_;
  for (auto& b : t_->bands)
    if (b.kind == BandKind::PageHeader && Visible(b.visible)) {
      Render(b, y_);
      y_ += b.height;
    }
  bodyStart_ = y_;
}

void TprEngine::EndPage() {
  if (!pageOpen_) return;
  int fy;
  if (t_->text) fy = t_->pageLines > 0 ? std::max(y_, t_->pageLines - FooterHeight()) : y_;
  else fy = bottom_ - FooterHeight();
  for (auto& b : t_->bands)
    if (b.kind == BandKind::PageFooter && Visible(b.visible)) {
      Render(b, fy);
      fy += b.height;
    }
  if (t_->text) {
    auto& page = static_cast<TprTxReport&>(report_).pages_.back();
    page.Lines.reserve(txLines_.size());
    for (auto& l : txLines_) page.Lines.push_back(ToUtf8(l));
    txLines_.clear();
  }
  pageOpen_ = false;
}

void TprEngine::NewPage() {
  EndPage();
  StartPage();
}

void TprEngine::PrintBand(const BandDef& b) {
  if (!Visible(b.visible)) return;
  if (b.newPage && y_ > bodyStart_) NewPage();
  // A band taller than the page body is printed where it stands rather than paging forever.
  if (y_ + b.height > limit_ && y_ > bodyStart_) NewPage();
  Render(b, y_);
  y_ += b.height;
}

void TprEngine::Render(const BandDef& b, int y) {
  if (t_->text) RenderText(b, y);
  else RenderGraphic(b, y);
}

void TprEngine::RenderGraphic(const BandDef& b, int y) {
  auto& page = static_cast<TprReport&>(report_).pages_.back();
  for (auto& o : b.objs) {
    if (!Visible(o.visible)) continue;
    TprObjRec r;
    r.Kind = o.kind;
    r.Left = left_ + o.left;
    r.Top = y + o.top;
    r.Right = r.Left + o.width;
    r.Bottom = r.Top + o.height;
    switch (o.kind) {
      case TprObjKind::Memo:
      case TprObjKind::Rich:
        r.Lines = SplitLines(EvalText(o.text));
        r.LeftLine = o.lines[0];
        r.TopLine = o.lines[1];
        r.RightLine = o.lines[2];
        r.BottomLine = o.lines[3];
        r.FillColor = o.fill;
        r.HAlign = o.halign;
        r.VAlign = o.valign;
        r.Vertical = o.vertical;
        r.Font = o.font;
        break;
      case TprObjKind::Shape:
        r.ShapeStyle = o.shapeStyle;
        r.PenWidth = o.penWidth;
        r.PenColor = o.penColor;
        break;
      case TprObjKind::Image: {
        r.DrawMode = o.drawMode;
        if (!o.imageField.empty()) {
          Node n;
          n.op = Node::Field;
          const size_t dot = o.imageField.find('.');
          n.a = o.imageField.substr(0, dot);
          n.b = o.imageField.substr(dot + 1);
          r.Picture.Data = FieldValue(n).AsBytes();
          PictureSize(r.Picture);
        } else {
          String name = EvalText(o.text);
          if (name.empty()) break;
          if (name[0] != '/' && !t_->source.empty()) name = ExtractFilePath(t_->source) + name;
          auto it = pictures_.find(name);
          if (it == pictures_.end()) {
            TPicture p;
            if (!TryReadFileBytes(name, p.Data)) throw EReportError("Imagem não encontrada: " + name);
            p.FileName = name;
            PictureSize(p);
            it = pictures_.emplace(name, std::move(p)).first;
          }
          r.Picture.Assign(it->second);
        }
        break;
      }
      case TprObjKind::BarCode:
        r.BarCodeType = o.barType;
        r.Bars = EncodeBarCode(o.barType, EvalText(o.text), o.width, &r.BarCodeText);
        break;
    }
    page.Objects.push_back(std::move(r));
  }
}

void TprEngine::RenderText(const BandDef& b, int y) {
  if (int(txLines_.size()) < y + b.height) txLines_.resize(size_t(y + b.height));
  for (auto& o : b.objs) {
    if (!Visible(o.visible)) continue;
    const std::vector<String> lines = SplitLines(EvalText(o.text));
    char32_t pad = U' ';
    {
      size_t i = 0;
      pad = detail::NextCodePoint(o.pad, i);
    }
    for (size_t k = 0; k < lines.size(); ++k) {
      std::u32string s = ToU32(lines[k]);
      if (o.hasWidth) {
        const size_t w = size_t(o.width);
        if (s.size() > w) s.resize(w);
        const size_t gap = w - s.size();
        if (o.halign == 2) s.insert(0, gap, pad);
        else if (o.halign == 1) s = std::u32string(gap / 2, pad) + s + std::u32string(gap - gap / 2, pad);
        else s.append(gap, pad);
      }
      const size_t row = size_t(y + o.top) + k;
      if (txLines_.size() <= row) txLines_.resize(row + 1);
      std::u32string& line = txLines_[row];
      const size_t col = size_t(o.left);
      if (line.size() < col + s.size()) line.resize(col + s.size(), U' ');
      line.replace(col, s.size(), s);
    }
  }
}

void TprEngine::RunDetail(const BandDef& detail) {
  TDataSet* ds = report_.FindDataSet(detail.dataset);
  if (!ds) throw EReportError("Conjunto de dados não encontrado: " + detail.dataset);
  if (!ds->Active()) throw EReportError("O conjunto de dados " + detail.dataset + " não está aberto");
  std::vector<const GroupDef*> groups;
  for (auto& g : t_->groups)
    if (SameText(g.dataset, detail.dataset)) groups.push_back(&g);
  auto bandsOf = [&](BandKind k, const String& group) {
    std::vector<const BandDef*> r;
    for (auto& b : t_->bands)
      if (b.kind == k && SameText(b.group, group)) r.push_back(&b);
    return r;
  };
  std::vector<const BandDef*> children;
  for (auto& b : t_->bands)
    if (b.kind == BandKind::Detail && SameText(b.master, detail.dataset)) children.push_back(&b);
  auto footers = [&](size_t from) {
    for (size_t g = groups.size(); g-- > from;)
      for (auto* b : bandsOf(BandKind::GroupFooter, groups[g]->name)) PrintBand(*b);
  };
  auto keysOf = [&]() {
    std::vector<Variant> k;
    for (auto* g : groups) k.push_back(Eval(*g->expr));
    return k;
  };
  ds->First();
  if (ds->Eof()) return;
  std::vector<Variant> keys = keysOf();
  size_t open = 0;  // groups whose header starts at this row
  for (;;) {
    for (size_t g = open; g < groups.size(); ++g) {
      ResetValues(TprResetOn::Group, groups[g]->name);
      for (auto* b : bandsOf(BandKind::GroupHeader, groups[g]->name)) PrintBand(*b);
    }
    Accumulate(detail.dataset);
    PrintBand(detail);
    for (auto* c : children) RunDetail(*c);
    ds->Next();
    if (ds->Eof()) {
      footers(0);
      break;
    }
    std::vector<Variant> next = keysOf();
    size_t level = groups.size();
    for (size_t g = 0; g < groups.size(); ++g)
      if (!(next[g] == keys[g])) {
        level = g;
        break;
      }
    if (level < groups.size()) {
      // Footers read the last row of the closing group.
      ds->Prior();
      footers(level);
      ds->Next();
    }
    keys = std::move(next);
    open = level;
  }
}

void TprEngine::Run(int pagesTotal) {
  pagesTotal_ = pagesTotal;
  pageNo_ = 0;
  values_.clear();
  for (auto& v : report_.Values()) {
    ValState s;
    s.def = &v;
    s.expr = ParseExpr(v.Formula);
    s.dataset = v.DataSet.empty() ? defaultDataSet_ : v.DataSet;
    values_.push_back(std::move(s));
  }
  report_.ClearPages();
  StartPage();
  for (auto& b : t_->bands)
    if (b.kind == BandKind::Title) PrintBand(b);
  for (auto& b : t_->bands)
    if (b.kind == BandKind::Detail && b.master.empty()) RunDetail(b);
  for (auto& b : t_->bands)
    if (b.kind == BandKind::Summary) PrintBand(b);
  EndPage();
}

void TprEngine::Prepare() {
  Run(0);
  if (t_->usesPagesCount) {
    const int total = report_.PageCount();
    gen_ = gGeneration.fetch_add(1);
    Run(total);
  }
}

}  // namespace vcl
