#include "vcl/dbfilter.h"

#include <vector>

#include "db_internal.h"

namespace vcl {

namespace {

enum class Op {
  Lit, Field, Not, Neg, And, Or, Eq, Ne, Lt, Le, Gt, Ge, Like, NotLike, In, NotIn, IsNull, IsNotNull,
  Add, Sub, Mul, Div, Upper, Lower, Trim, LTrim, RTrim,
};

struct Node {
  Op op;
  Variant lit;
  String name;
  int field = -1;
  bool partial = false;  // "= 'AB*'": prefix compare
  std::vector<std::unique_ptr<Node>> kids;
  explicit Node(Op o) : op(o) {}
};
using NodePtr = std::unique_ptr<Node>;

enum class Tok { End, Ident, QIdent, Str, Num, Sym };
struct Token {
  Tok kind = Tok::End;
  String text;
  size_t pos = 0;
};

class Parser {
public:
  explicit Parser(std::string_view s) : s_(s) { Advance(); }

  NodePtr ParseAll() {
    NodePtr n = ParseOr();
    if (tok_.kind != Tok::End) Fail("texto inesperado '" + tok_.text + "'");
    return n;
  }

private:
  [[noreturn]] void Fail(const String& what) const {
    throw EDatabaseError("Expressão de filtro inválida: " + what + " na posição " + IntToStr(int64_t(tok_.pos + 1)) +
                         " de \"" + String(s_) + "\"");
  }

  void Advance() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
    tok_ = Token();
    tok_.pos = i_;
    if (i_ >= s_.size()) return;
    char c = s_[i_];
    if (c == '\'') {
      String v;
      ++i_;
      for (;;) {
        if (i_ >= s_.size()) Fail("texto sem apóstrofo de fechamento");
        if (s_[i_] == '\'') {
          if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
            v += '\'';
            i_ += 2;
            continue;
          }
          ++i_;
          break;
        }
        v += s_[i_++];
      }
      tok_.kind = Tok::Str;
      tok_.text = std::move(v);
      return;
    }
    if (c == '[' || c == '"') {
      char close = c == '[' ? ']' : '"';
      size_t end = s_.find(close, i_ + 1);
      if (end == std::string_view::npos) Fail("nome de campo sem fechamento");
      tok_.kind = Tok::QIdent;
      tok_.text = String(s_.substr(i_ + 1, end - i_ - 1));
      i_ = end + 1;
      return;
    }
    if ((c >= '0' && c <= '9') || (c == '.' && i_ + 1 < s_.size() && s_[i_ + 1] >= '0' && s_[i_ + 1] <= '9')) {
      size_t st = i_;
      while (i_ < s_.size() && ((s_[i_] >= '0' && s_[i_] <= '9') || s_[i_] == '.')) ++i_;
      if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
        size_t save = i_++;
        if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
        if (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
          while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
        } else {
          i_ = save;
        }
      }
      tok_.kind = Tok::Num;
      tok_.text = String(s_.substr(st, i_ - st));
      return;
    }
    auto identChar = [](unsigned char ch, bool first) {
      return ch == '_' || ch == '$' || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch >= 0x80 ||
             (!first && ((ch >= '0' && ch <= '9') || ch == '.'));
    };
    if (identChar((unsigned char)c, true)) {
      size_t st = i_;
      while (i_ < s_.size() && identChar((unsigned char)s_[i_], false)) ++i_;
      tok_.kind = Tok::Ident;
      tok_.text = String(s_.substr(st, i_ - st));
      return;
    }
    static const char* const two[] = {"<>", "<=", ">=", "!="};
    for (const char* t : two)
      if (s_.substr(i_, 2) == t) {
        tok_.kind = Tok::Sym;
        tok_.text = t;
        i_ += 2;
        return;
      }
    if (String("=<>()+-*/,").find(c) != String::npos) {
      tok_.kind = Tok::Sym;
      tok_.text = String(1, c);
      ++i_;
      return;
    }
    Fail(String("caractere inesperado '") + c + "'");
  }

  bool IsKw(const char* kw) const { return tok_.kind == Tok::Ident && SameText(tok_.text, kw); }
  bool IsSym(const char* s) const { return tok_.kind == Tok::Sym && tok_.text == s; }
  void Expect(const char* s) {
    if (!IsSym(s)) Fail(String("esperado '") + s + "'");
    Advance();
  }

  static NodePtr Make(Op op, NodePtr a, NodePtr b = nullptr) {
    auto n = std::make_unique<Node>(op);
    n->kids.push_back(std::move(a));
    if (b) n->kids.push_back(std::move(b));
    return n;
  }

  NodePtr ParseOr() {
    NodePtr l = ParseAnd();
    while (IsKw("OR")) {
      Advance();
      l = Make(Op::Or, std::move(l), ParseAnd());
    }
    return l;
  }
  NodePtr ParseAnd() {
    NodePtr l = ParseNot();
    while (IsKw("AND")) {
      Advance();
      l = Make(Op::And, std::move(l), ParseNot());
    }
    return l;
  }
  NodePtr ParseNot() {
    if (IsKw("NOT")) {
      Advance();
      return Make(Op::Not, ParseNot());
    }
    return ParseCmp();
  }
  NodePtr ParseCmp() {
    NodePtr l = ParseSum();
    struct { const char* sym; Op op; } ops[] = {{"=", Op::Eq}, {"<>", Op::Ne}, {"!=", Op::Ne}, {"<", Op::Lt},
                                               {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
    for (auto& o : ops)
      if (IsSym(o.sym)) {
        Advance();
        return Make(o.op, std::move(l), ParseSum());
      }
    bool neg = false;
    if (IsKw("NOT")) {
      Advance();
      neg = true;
      if (!IsKw("LIKE") && !IsKw("IN")) Fail("esperado LIKE ou IN depois de NOT");
    }
    if (IsKw("LIKE")) {
      Advance();
      return Make(neg ? Op::NotLike : Op::Like, std::move(l), ParseSum());
    }
    if (IsKw("IN")) {
      Advance();
      Expect("(");
      auto n = std::make_unique<Node>(neg ? Op::NotIn : Op::In);
      n->kids.push_back(std::move(l));
      n->kids.push_back(ParseSum());
      while (IsSym(",")) {
        Advance();
        n->kids.push_back(ParseSum());
      }
      Expect(")");
      return n;
    }
    if (IsKw("IS")) {
      Advance();
      bool isNot = false;
      if (IsKw("NOT")) {
        Advance();
        isNot = true;
      }
      if (!IsKw("NULL")) Fail("esperado NULL depois de IS");
      Advance();
      return Make(isNot ? Op::IsNotNull : Op::IsNull, std::move(l));
    }
    return l;
  }
  NodePtr ParseSum() {
    NodePtr l = ParseTerm();
    while (IsSym("+") || IsSym("-")) {
      Op op = IsSym("+") ? Op::Add : Op::Sub;
      Advance();
      l = Make(op, std::move(l), ParseTerm());
    }
    return l;
  }
  NodePtr ParseTerm() {
    NodePtr l = ParseUnary();
    while (IsSym("*") || IsSym("/")) {
      Op op = IsSym("*") ? Op::Mul : Op::Div;
      Advance();
      l = Make(op, std::move(l), ParseUnary());
    }
    return l;
  }
  NodePtr ParseUnary() {
    if (IsSym("-")) {
      Advance();
      return Make(Op::Neg, ParseUnary());
    }
    if (IsSym("+")) Advance();
    return ParsePrimary();
  }
  NodePtr ParsePrimary() {
    if (IsSym("(")) {
      Advance();
      NodePtr n = ParseOr();
      Expect(")");
      return n;
    }
    if (tok_.kind == Tok::Str) {
      auto n = std::make_unique<Node>(Op::Lit);
      n->lit = tok_.text;
      Advance();
      return n;
    }
    if (tok_.kind == Tok::Num) {
      auto n = std::make_unique<Node>(Op::Lit);
      if (tok_.text.find_first_of(".eE") == String::npos) {
        int64_t v;
        if (TryStrToInt(tok_.text, v)) n->lit = Variant((long long)v);
        else Fail("número inválido '" + tok_.text + "'");
      } else {
        double d;
        if (!dbi::ParseIsoNumber(tok_.text, d)) Fail("número inválido '" + tok_.text + "'");
        n->lit = d;
      }
      Advance();
      return n;
    }
    if (tok_.kind == Tok::QIdent) {
      auto n = std::make_unique<Node>(Op::Field);
      n->name = tok_.text;
      Advance();
      return n;
    }
    if (tok_.kind == Tok::Ident) {
      if (IsKw("NULL")) {
        Advance();
        return std::make_unique<Node>(Op::Lit);
      }
      if (IsKw("TRUE") || IsKw("FALSE")) {
        auto n = std::make_unique<Node>(Op::Lit);
        n->lit = IsKw("TRUE");
        Advance();
        return n;
      }
      String name = tok_.text;
      Advance();
      if (IsSym("(")) {
        struct { const char* fn; Op op; } fns[] = {{"UPPER", Op::Upper}, {"LOWER", Op::Lower}, {"TRIM", Op::Trim},
                                                  {"LTRIM", Op::LTrim}, {"RTRIM", Op::RTrim}};
        for (auto& f : fns)
          if (SameText(name, f.fn)) {
            Advance();
            NodePtr arg = ParseOr();
            Expect(")");
            return Make(f.op, std::move(arg));
          }
        Fail("função desconhecida '" + name + "'");
      }
      static const char* const reserved[] = {"AND", "OR", "NOT", "LIKE", "IN", "IS"};
      for (const char* r : reserved)
        if (SameText(name, r)) Fail("palavra '" + name + "' fora de lugar");
      auto n = std::make_unique<Node>(Op::Field);
      n->name = name;
      return n;
    }
    if (tok_.kind == Tok::End) Fail("fim inesperado da expressão");
    Fail("texto inesperado '" + tok_.text + "'");
  }

  std::string_view s_;
  size_t i_ = 0;
  Token tok_;
};

std::string_view RTrimBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsNumberKind(const Variant& v) {
  return v.kind() == Variant::Kind::Int || v.kind() == Variant::Kind::Float || v.kind() == Variant::Kind::Curr ||
         v.kind() == Variant::Kind::Date || v.kind() == Variant::Kind::Bool;
}

bool TextToNumber(std::string_view t, double& d) {
  String s = Trim(t);
  if (s.find(',') != String::npos) return dbi::ParseRegionalNumber(s, d);
  return dbi::ParseIsoNumber(s, d);
}

bool TextToDate(std::string_view t, TDateTime& d) {
  String s = Trim(t);
  return dbi::ParseIsoDateTime(s, d) || TryStrToDateTime(s, d) || TryStrToDate(s, d);
}

// LIKE over code points; % any text, _ one character.
size_t CharLen(unsigned char c) { return c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1; }

bool LikeMatch(std::string_view v, std::string_view p, bool ci) {
  size_t vi = 0, pi = 0, starP = std::string_view::npos, starV = 0;
  while (vi < v.size()) {
    if (pi < p.size() && p[pi] == '%') {
      starP = ++pi;
      starV = vi;
      continue;
    }
    if (pi < p.size()) {
      size_t pl = CharLen((unsigned char)p[pi]), vl = CharLen((unsigned char)v[vi]);
      bool eq = p[pi] == '_' ||
                (ci ? SameTextNoCase(v.substr(vi, vl), p.substr(pi, pl)) : v.substr(vi, vl) == p.substr(pi, pl));
      if (eq) {
        vi += vl;
        pi += pl;
        continue;
      }
    }
    if (starP == std::string_view::npos) return false;
    pi = starP;
    starV += CharLen((unsigned char)v[starV]);
    vi = starV;
  }
  while (pi < p.size() && p[pi] == '%') ++pi;
  return pi == p.size();
}

}  // namespace

struct TFilterExpression::Impl {
  NodePtr root;
  bool caseIns = false;
  bool partial = true;

  void BindNode(Node* n, const TFilterFieldSource& src) {
    if (n->op == Op::Field) {
      n->field = src.FindFilterField(n->name);
      if (n->field < 0) throw EDatabaseError("Campo " + dbi::Quoted(n->name) + " não encontrado");
      return;
    }
    for (auto& k : n->kids) BindNode(k.get(), src);
    switch (n->op) {
      case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge: case Op::In: case Op::NotIn: {
        // Literals meet the type of the field they are compared with.
        Node* fieldNode = nullptr;
        for (auto& k : n->kids)
          if (k->op == Op::Field) { fieldNode = k.get(); break; }
        if (fieldNode) {
          TFieldType t = src.FilterFieldType(fieldNode->field);
          for (auto& k : n->kids)
            if (k->op == Op::Lit && k->lit.kind() == Variant::Kind::Text) Coerce(*k, t, fieldNode->name);
        }
        if ((n->op == Op::Eq || n->op == Op::Ne) && partial) {
          Node* r = n->kids[1].get();
          if (r->op == Op::Lit && r->lit.kind() == Variant::Kind::Text) {
            const String& t = r->lit.GetText();
            if (!t.empty() && t.back() == '*') {
              n->partial = true;
              r->lit = t.substr(0, t.size() - 1);
            }
          }
        }
        break;
      }
      default:
        break;
    }
  }

  static void Coerce(Node& lit, TFieldType t, const String& fieldName) {
    const String& text = lit.lit.GetText();
    if (IsNumericFieldType(t)) {
      double d;
      if (!TextToNumber(text, d))
        throw EDatabaseError("Valor " + dbi::Quoted(text) + " inválido para o campo " + dbi::Quoted(fieldName) + " no filtro");
      lit.lit = d;
    } else if (IsDateFieldType(t)) {
      TDateTime d;
      if (!TextToDate(text, d))
        throw EDatabaseError("Data " + dbi::Quoted(text) + " inválida para o campo " + dbi::Quoted(fieldName) + " no filtro");
      lit.lit = Variant::FromDate(d);
    } else if (t == ftBoolean) {
      try {
        lit.lit = Variant(text).AsBoolean();
      } catch (const EConvertError&) {
        throw EDatabaseError("Valor " + dbi::Quoted(text) + " inválido para o campo " + dbi::Quoted(fieldName) + " no filtro");
      }
    }
  }

  // Comparison: -2 when unknown (a null side), else -1, 0, 1.
  int Compare(const Variant& a, const Variant& b, bool prefix) const {
    if (a.IsNull() || b.IsNull()) return -2;
    bool at = a.kind() == Variant::Kind::Text || a.kind() == Variant::Kind::Blob;
    bool bt = b.kind() == Variant::Kind::Text || b.kind() == Variant::Kind::Blob;
    if (at && bt) {
      std::string_view x = RTrimBlanks(a.AsBytes()), y = RTrimBlanks(b.AsBytes());
      if (prefix) {
        if (x.size() < y.size()) return CollateText(x, y, caseIns) < 0 ? -1 : 1;
        x = x.substr(0, y.size());
        return caseIns ? (SameTextNoCase(x, y) ? 0 : CollateText(x, y, true)) : (x == y ? 0 : CollateText(x, y, false));
      }
      if (!caseIns && x == y) return 0;
      int c = CollateText(x, y, caseIns);
      if (c == 0 && !caseIns) c = x < y ? -1 : 1;
      return c;
    }
    if (at != bt) {
      const Variant& t = at ? a : b;
      const Variant& o = at ? b : a;
      double d;
      TDateTime dt;
      bool ok = o.kind() == Variant::Kind::Date ? TextToDate(t.AsBytes(), dt) : TextToNumber(t.AsBytes(), d);
      if (ok) {
        Variant conv = o.kind() == Variant::Kind::Date ? Variant::FromDate(dt) : Variant(d);
        int c = at ? conv.Compare(o) : o.Compare(conv);
        return c;
      }
      int c = CollateText(a.AsString(), b.AsString(), caseIns);
      return c;
    }
    return a.Compare(b);
  }

  static Variant Bool(bool b) { return Variant(b); }

  Variant Eval(const Node* n, const TFilterFieldSource& src) const {
    switch (n->op) {
      case Op::Lit: return n->lit;
      case Op::Field: return src.FilterFieldValue(n->field);
      case Op::Not: {
        Variant v = Eval(n->kids[0].get(), src);
        if (v.IsNull()) return v;
        return Bool(!Truth(v));
      }
      case Op::And: {
        Variant a = Eval(n->kids[0].get(), src);
        if (!a.IsNull() && !Truth(a)) return Bool(false);
        Variant b = Eval(n->kids[1].get(), src);
        if (!b.IsNull() && !Truth(b)) return Bool(false);
        if (a.IsNull() || b.IsNull()) return Variant();
        return Bool(true);
      }
      case Op::Or: {
        Variant a = Eval(n->kids[0].get(), src);
        if (!a.IsNull() && Truth(a)) return Bool(true);
        Variant b = Eval(n->kids[1].get(), src);
        if (!b.IsNull() && Truth(b)) return Bool(true);
        if (a.IsNull() || b.IsNull()) return Variant();
        return Bool(false);
      }
      case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge: {
        int c = Compare(Eval(n->kids[0].get(), src), Eval(n->kids[1].get(), src), n->partial);
        if (c == -2) return Variant();
        switch (n->op) {
          case Op::Eq: return Bool(c == 0);
          case Op::Ne: return Bool(c != 0);
          case Op::Lt: return Bool(c < 0);
          case Op::Le: return Bool(c <= 0);
          case Op::Gt: return Bool(c > 0);
          default: return Bool(c >= 0);
        }
      }
      case Op::Like: case Op::NotLike: {
        Variant v = Eval(n->kids[0].get(), src), p = Eval(n->kids[1].get(), src);
        if (v.IsNull() || p.IsNull()) return Variant();
        String vs = v.AsString(), ps = p.AsString();
        bool m = LikeMatch(RTrimBlanks(vs), ps, caseIns);
        return Bool(n->op == Op::Like ? m : !m);
      }
      case Op::In: case Op::NotIn: {
        Variant v = Eval(n->kids[0].get(), src);
        if (v.IsNull()) return Variant();
        bool found = false;
        for (size_t i = 1; i < n->kids.size() && !found; ++i) found = Compare(v, Eval(n->kids[i].get(), src), false) == 0;
        return Bool(n->op == Op::In ? found : !found);
      }
      case Op::IsNull: return Bool(Eval(n->kids[0].get(), src).IsNull());
      case Op::IsNotNull: return Bool(!Eval(n->kids[0].get(), src).IsNull());
      case Op::Neg: {
        Variant v = Eval(n->kids[0].get(), src);
        if (v.IsNull()) return v;
        if (v.kind() == Variant::Kind::Int) return Variant((long long)-v.GetInt());
        return Variant(-NumberOf(v));
      }
      case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: {
        Variant a = Eval(n->kids[0].get(), src), b = Eval(n->kids[1].get(), src);
        if (a.IsNull() || b.IsNull()) return Variant();
        if (n->op == Op::Add && !IsNumberKind(a) && !IsNumberKind(b)) return Variant(a.AsString() + b.AsString());
        if (a.kind() == Variant::Kind::Date && (n->op == Op::Add || n->op == Op::Sub) && b.kind() != Variant::Kind::Date)
          return Variant::FromDate(a.GetDate() + (n->op == Op::Add ? NumberOf(b) : -NumberOf(b)));
        if (a.kind() == Variant::Kind::Int && b.kind() == Variant::Kind::Int && n->op != Op::Div) {
          int64_t x = a.GetInt(), y = b.GetInt();
          return Variant((long long)(n->op == Op::Add ? x + y : n->op == Op::Sub ? x - y : x * y));
        }
        double x = NumberOf(a), y = NumberOf(b);
        switch (n->op) {
          case Op::Add: return Variant(x + y);
          case Op::Sub: return Variant(x - y);
          case Op::Mul: return Variant(x * y);
          default: return y == 0 ? Variant() : Variant(x / y);
        }
      }
      case Op::Upper: case Op::Lower: case Op::Trim: case Op::LTrim: case Op::RTrim: {
        Variant v = Eval(n->kids[0].get(), src);
        if (v.IsNull()) return v;
        String s = v.AsString();
        switch (n->op) {
          case Op::Upper: return Variant(AnsiUpperCase(s));
          case Op::Lower: return Variant(AnsiLowerCase(s));
          case Op::Trim: return Variant(vcl::Trim(s));
          case Op::LTrim: return Variant(TrimLeft(s));
          default: return Variant(TrimRight(s));
        }
      }
    }
    return Variant();
  }

  static double NumberOf(const Variant& v) {
    if (v.kind() == Variant::Kind::Text) {
      double d;
      if (TextToNumber(v.GetText(), d)) return d;
      throw EDatabaseError("Valor " + dbi::Quoted(v.GetText()) + " não é numérico no filtro");
    }
    return v.AsFloat();
  }

  static bool Truth(const Variant& v) {
    if (v.kind() == Variant::Kind::Bool) return v.GetBool();
    if (v.IsNumeric()) return v.AsFloat() != 0;
    if (v.kind() == Variant::Kind::Text) {
      try {
        return v.AsBoolean();
      } catch (const EConvertError&) {
        return false;
      }
    }
    return false;
  }

  static bool Uses(const Node* n, std::string_view name) {
    if (n->op == Op::Field && SameText(n->name, name)) return true;
    for (auto& k : n->kids)
      if (Uses(k.get(), name)) return true;
    return false;
  }
};

TFilterExpression::TFilterExpression() : impl_(std::make_unique<Impl>()) {}
TFilterExpression::~TFilterExpression() = default;
TFilterExpression::TFilterExpression(TFilterExpression&&) noexcept = default;
TFilterExpression& TFilterExpression::operator=(TFilterExpression&&) noexcept = default;

void TFilterExpression::Parse(std::string_view text) {
  impl_->root.reset();
  if (Trim(text).empty()) return;
  impl_->root = Parser(text).ParseAll();
}

void TFilterExpression::Bind(const TFilterFieldSource& source, bool caseInsensitive, bool partialCompare) {
  impl_->caseIns = caseInsensitive;
  impl_->partial = partialCompare;
  if (impl_->root) impl_->BindNode(impl_->root.get(), source);
}

bool TFilterExpression::Evaluate(const TFilterFieldSource& source) const {
  if (!impl_->root) return true;
  Variant v = impl_->Eval(impl_->root.get(), source);
  return !v.IsNull() && Impl::Truth(v);
}

bool TFilterExpression::Empty() const { return !impl_->root; }

bool TFilterExpression::UsesField(std::string_view name) const {
  return impl_->root && Impl::Uses(impl_->root.get(), name);
}

}  // namespace vcl
