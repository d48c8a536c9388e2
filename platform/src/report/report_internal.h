// Template model and expressions of the report engine.
#pragma once

#include <memory>
#include <vector>

#include "vcl/db.h"
#include "vcl/report.h"

namespace vcl {

namespace rpt {

struct Node;
using NodePtr = std::unique_ptr<Node>;

struct Node {
  enum Op { Lit, Field, Name, Call, Neg, Not, Add, Sub, Mul, Div, IDiv, Mod, Eq, Ne, Lt, Gt, Le, Ge, And, Or };
  Op op = Lit;
  Variant lit;
  String a, b;  // dataset and field, or a name
  std::vector<NodePtr> args;
  // Field cache, valid for one preparation (gen).
  mutable unsigned gen = 0;
  mutable TField* field = nullptr;
};

// Parses one expression; EReportError("Expressão inválida ...") on a syntax error.
NodePtr ParseExpr(std::string_view text);

// A text with [expression] parts; "[[" is a literal "[".
struct Segment {
  String lit;
  NodePtr expr;  // null: literal
};
struct TextExpr {
  std::vector<Segment> segs;
  String raw;
  bool Constant() const {
    for (auto& s : segs)
      if (s.expr) return false;
    return true;
  }
};
TextExpr ParseText(std::string_view text);

enum class BandKind { Title, PageHeader, PageFooter, GroupHeader, GroupFooter, Detail, Summary };

struct ObjDef {
  TprObjKind kind = TprObjKind::Memo;
  // graphic: pixels relative to the band; text: line and column relative to the band
  int left = 0, top = 0, width = 0, height = 0;
  bool hasWidth = false;
  TextExpr text;
  TprFrameLine lines[4];  // left, top, right, bottom
  TColor fill = clNone;
  int halign = 0, valign = 0;
  bool vertical = false;
  TprFontRec font;
  String pad = " ";  // text reports: fill character
  // image: a file name (text with expressions) or a blob field
  String imageField;
  int drawMode = 0;
  int shapeStyle = 0, penWidth = 1;
  TColor penColor = clBlack;
  String barType;
  NodePtr visible;  // optional condition
};

struct BandDef {
  BandKind kind = BandKind::Detail;
  String dataset, group, master;
  int height = 0;
  bool newPage = false;
  NodePtr visible;
  std::vector<ObjDef> objs;
};

struct GroupDef {
  String name;
  NodePtr expr;
  String raw;
  String dataset;  // empty: the first detail band's
};

struct VarDef {
  String name;
  String value;
  String formula;
};

}  // namespace rpt

struct TprTemplate {
  bool text = false;
  String source;
  String title;
  TprPageInfo page;
  int pageLines = 0;     // text: 0 = one endless page
  bool formFeed = false;
  int codePage = 1252;
  String lineEnd = "\r\n";
  std::vector<rpt::VarDef> vars;
  std::vector<TprValueDef> values;
  std::vector<rpt::GroupDef> groups;
  std::vector<rpt::BandDef> bands;
  bool usesPagesCount = false;
};

// Parses a template text; EReportError naming the line on an error.
std::shared_ptr<TprTemplate> ParseTemplate(const String& text, const String& sourceName);

// Turns an engine value into text as templates print it.
String ReportValueToText(const Variant& v);

// Code pages of the text export (codepage.cpp): 1252, 65001 and the single-byte pages iconv gives
// (125x, 437, 850, 852, 860, 866, 28591, 28592, 28605).
bool CodePageSupported(int cp);
// "windows-1251", "cp1251", "1251", "ibm850", "utf-8", "iso-8859-1" ...; 0 when not supported.
int CodePageFromName(const String& name);
// UTF-8 text in the code page; characters it lacks become "?". EReportError on an unsupported page.
String Utf8ToCodePage(std::string_view utf8, int cp);

}  // namespace vcl
