// Expression parser of report templates.
#include <cctype>
#include <cstdlib>

#include "report_internal.h"

namespace vcl::rpt {

namespace {

struct Tok {
  enum K { End, Num, Str, Ident, Sym } k = End;
  String s;
  double num = 0;
  bool isInt = false;
};

class Parser {
public:
  explicit Parser(std::string_view t) : t_(t) { Advance(); }

  NodePtr Parse() {
    NodePtr n = Or();
    if (cur_.k != Tok::End) Fail("símbolo inesperado \"" + cur_.s + "\"");
    return n;
  }

private:
  [[noreturn]] void Fail(const String& why) const {
    throw EReportError("Expressão inválida \"" + String(t_) + "\": " + why);
  }

  void Advance() {
    while (p_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[p_]))) ++p_;
    cur_ = Tok{};
    if (p_ >= t_.size()) return;
    const char c = t_[p_];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t q = p_;
      while (q < t_.size() && std::isdigit(static_cast<unsigned char>(t_[q]))) ++q;
      bool isInt = true;
      if (q + 1 < t_.size() && t_[q] == '.' && std::isdigit(static_cast<unsigned char>(t_[q + 1]))) {
        isInt = false;
        ++q;
        while (q < t_.size() && std::isdigit(static_cast<unsigned char>(t_[q]))) ++q;
      }
      cur_.k = Tok::Num;
      cur_.s = String(t_.substr(p_, q - p_));
      cur_.num = std::strtod(cur_.s.c_str(), nullptr);
      cur_.isInt = isInt && cur_.s.size() < 18;
      p_ = q;
      return;
    }
    if (c == '\'' || c == '"') {
      String s;
      size_t q = p_ + 1;
      for (;;) {
        if (q >= t_.size()) Fail("texto sem fim");
        if (t_[q] == c) {
          if (q + 1 < t_.size() && t_[q + 1] == c) {
            s += c;
            q += 2;
            continue;
          }
          ++q;
          break;
        }
        s += t_[q++];
      }
      cur_.k = Tok::Str;
      cur_.s = s;
      p_ = q;
      return;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
      size_t q = p_;
      while (q < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[q])) || t_[q] == '_' ||
                               static_cast<unsigned char>(t_[q]) >= 0x80))
        ++q;
      cur_.k = Tok::Ident;
      cur_.s = String(t_.substr(p_, q - p_));
      p_ = q;
      return;
    }
    static const char* two[] = {"<>", "<=", ">="};
    for (const char* op : two)
      if (t_.substr(p_, 2) == op) {
        cur_.k = Tok::Sym;
        cur_.s = op;
        p_ += 2;
        return;
      }
    if (String("+-*/=<>(),.").find(c) == String::npos) Fail(String("caractere inválido '") + c + "'");
    cur_.k = Tok::Sym;
    cur_.s = String(1, c);
    ++p_;
  }

  bool IsSym(const char* s) const { return cur_.k == Tok::Sym && cur_.s == s; }
  bool IsWord(const char* w) const { return cur_.k == Tok::Ident && SameText(cur_.s, w); }
  void Expect(const char* s) {
    if (!IsSym(s)) Fail(String("esperado \"") + s + "\"");
    Advance();
  }

  static NodePtr Bin(Node::Op op, NodePtr l, NodePtr r) {
    auto n = std::make_unique<Node>();
    n->op = op;
    n->args.push_back(std::move(l));
    n->args.push_back(std::move(r));
    return n;
  }

  NodePtr Or() {
    NodePtr l = And();
    while (IsWord("or")) {
      Advance();
      l = Bin(Node::Or, std::move(l), And());
    }
    return l;
  }
  NodePtr And() {
    NodePtr l = NotE();
    while (IsWord("and")) {
      Advance();
      l = Bin(Node::And, std::move(l), NotE());
    }
    return l;
  }
  NodePtr NotE() {
    if (IsWord("not")) {
      Advance();
      auto n = std::make_unique<Node>();
      n->op = Node::Not;
      n->args.push_back(NotE());
      return n;
    }
    return Cmp();
  }
  NodePtr Cmp() {
    NodePtr l = Add();
    static const std::pair<const char*, Node::Op> ops[] = {{"=", Node::Eq}, {"<>", Node::Ne}, {"<", Node::Lt},
                                                           {">", Node::Gt}, {"<=", Node::Le}, {">=", Node::Ge}};
    for (auto& [s, op] : ops)
      if (IsSym(s)) {
        Advance();
        return Bin(op, std::move(l), Add());
      }
    return l;
  }
  NodePtr Add() {
    NodePtr l = Mul();
    for (;;) {
      if (IsSym("+")) {
        Advance();
        l = Bin(Node::Add, std::move(l), Mul());
      } else if (IsSym("-")) {
        Advance();
        l = Bin(Node::Sub, std::move(l), Mul());
      } else {
        return l;
      }
    }
  }
  NodePtr Mul() {
    NodePtr l = Unary();
    for (;;) {
      Node::Op op;
      if (IsSym("*")) op = Node::Mul;
      else if (IsSym("/")) op = Node::Div;
      else if (IsWord("div")) op = Node::IDiv;
      else if (IsWord("mod")) op = Node::Mod;
      else return l;
      Advance();
      l = Bin(op, std::move(l), Unary());
    }
  }
  NodePtr Unary() {
    if (IsSym("-")) {
      Advance();
      auto n = std::make_unique<Node>();
      n->op = Node::Neg;
      n->args.push_back(Unary());
      return n;
    }
    if (IsSym("+")) {
      Advance();
      return Unary();
    }
    return Primary();
  }
  NodePtr Primary() {
    auto n = std::make_unique<Node>();
    switch (cur_.k) {
      case Tok::Num:
        n->op = Node::Lit;
        if (cur_.isInt) n->lit = Variant(static_cast<long long>(std::strtoll(cur_.s.c_str(), nullptr, 10)));
        else n->lit = cur_.num;
        Advance();
        return n;
      case Tok::Str:
        n->op = Node::Lit;
        n->lit = cur_.s;
        Advance();
        return n;
      case Tok::Ident: {
        if (IsWord("true") || IsWord("false")) {
          n->op = Node::Lit;
          n->lit = IsWord("true");
          Advance();
          return n;
        }
        String name = cur_.s;
        Advance();
        if (IsSym("(")) {
          Advance();
          n->op = Node::Call;
          n->a = name;
          if (!IsSym(")")) {
            n->args.push_back(Or());
            while (IsSym(",")) {
              Advance();
              n->args.push_back(Or());
            }
          }
          Expect(")");
          return n;
        }
        if (IsSym(".")) {
          Advance();
          if (cur_.k != Tok::Ident) Fail("esperado o nome do campo");
          n->op = Node::Field;
          n->a = name;
          n->b = cur_.s;
          Advance();
          return n;
        }
        n->op = Node::Name;
        n->a = name;
        return n;
      }
      case Tok::Sym:
        if (IsSym("(")) {
          Advance();
          NodePtr e = Or();
          Expect(")");
          return e;
        }
        Fail("símbolo inesperado \"" + cur_.s + "\"");
      case Tok::End:
        break;
    }
    Fail("fim inesperado");
  }

  std::string_view t_;
  size_t p_ = 0;
  Tok cur_;
};

}  // namespace

NodePtr ParseExpr(std::string_view text) { return Parser(text).Parse(); }

TextExpr ParseText(std::string_view text) {
  TextExpr r;
  r.raw = String(text);
  String lit;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '[') {
      if (i + 1 < text.size() && text[i + 1] == '[') {
        lit += '[';
        i += 2;
        continue;
      }
      // The expression ends at the matching "]" outside quotes.
      size_t q = i + 1;
      int depth = 0;
      char quote = 0;
      for (; q < text.size(); ++q) {
        const char d = text[q];
        if (quote) {
          if (d == quote) quote = 0;
        } else if (d == '\'' || d == '"') {
          quote = d;
        } else if (d == '[') {
          ++depth;
        } else if (d == ']') {
          if (depth == 0) break;
          --depth;
        }
      }
      if (q >= text.size()) throw EReportError("Expressão sem \"]\" em \"" + String(text) + "\"");
      if (!lit.empty()) r.segs.push_back(Segment{std::move(lit), nullptr});
      lit.clear();
      r.segs.push_back(Segment{{}, ParseExpr(text.substr(i + 1, q - i - 1))});
      i = q + 1;
      continue;
    }
    if (c == ']' && i + 1 < text.size() && text[i + 1] == ']') {
      lit += ']';
      i += 2;
      continue;
    }
    lit += c;
    ++i;
  }
  if (!lit.empty()) r.segs.push_back(Segment{std::move(lit), nullptr});
  return r;
}

}  // namespace vcl::rpt
