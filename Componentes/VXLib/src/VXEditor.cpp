#include "VXEditor.h"

#include <algorithm>
#include <cstdlib>

#include "vcl/eventloop.h"
#include "vcl/report.h"

using namespace vcl;

namespace {

const char* const kPalavras =
    "SELECT|FROM|UPDATE|DELETE|WHERE|AND|OR|INSERT|INTO|VALUES|SET|CAST|OUTER|INNER|ON|JOIN|LEFT|RIGHT|AS|HAVING|"
    "GROUP|BY|ORDER|MIN|MAX|SUM|AVG|LIST|COUNT|UNION|ALL|SUBSTRING|IS|NULL|WHEN|THEN|ELSE|IN|CASE|LIKE|DISTINCT|NOT|"
    "UPPER|DESC|ASC|EXISTS|COALESCE|DESCENDING|ASCENDING|TO_CHAR|UDF_COPY|UDF_LEN|CHAR_LENGTH|SUB_STR|LISTAGG|REPLACE|"
    "END|BETWEEN|EXTRACT|MONTH|FIRST|NVL|CURRENT_DATE";

}  // namespace

TVXEditor::TVXEditor(TComponent* AOwner) : TCustomMemo(AOwner) {
  Font().SetName("Consolas");
  Font().SetSize(11);
  FPnlGutter = new TPanel(this);
  FPnlGutter->SetName("PnlGutter");
  FPnlGutter->SetParent(this);
  FPnlGutter->SetAlign(alLeft);
  FPnlGutter->SetWidth(45);
  FPnlGutter->SetBevelOuter(bvNone);
  R = {50, 0, Width(), Height()};
  AddWord({lkDigit, "Numeros", "", clNavy, 0, 0, false, false});
  AddWord({lkDigit, "Strings", "", clMaroon, 0, 0, false, false});
  for (const String& p : SplitString(kPalavras, "|")) AddWord({lkWord, p, "", clBlack, 0, 0, true, false});
}

// ---------------------------------------------------------------- positions

std::vector<size_t> TVXEditor::LineStarts() const {
  std::u32string u = Utf8ToU32(text_);
  std::vector<size_t> out{0};
  for (size_t i = 0; i + 1 < u.size(); ++i)
    if (u[i] == '\r' && u[i + 1] == '\n') out.push_back(i + 2);
  return out;
}

int TVXEditor::LineOfChar(int pos) const {
  auto starts = LineStarts();
  return int(std::upper_bound(starts.begin(), starts.end(), size_t(std::max(pos, 0))) - starts.begin()) - 1;
}

int TVXEditor::Line() const { return LineOfChar(SelStart()); }
int TVXEditor::CaretLine() const { return LineOfChar(SelStart() + SelLength()); }
int TVXEditor::ColStart() const { return SelStart() - int(LineStarts()[size_t(Line())]); }
int TVXEditor::CaretCol() const { return SelStart() + SelLength() - int(LineStarts()[size_t(CaretLine())]); }
int TVXEditor::RowHeight() const { return std::abs(Font().Height()) + 3; }
int TVXEditor::VisibleLines() const { return Height() / (std::abs(Font().Height()) + 2); }

void TVXEditor::SetTopLine(int line) {
  topLine_ = std::clamp(line, 0, std::max(0, int(LineStarts().size()) - 1));
  Repaint();
}

int TVXEditor::LineAtY(int y) const {
  int last = int(LineStarts().size()) - 1;
  return std::clamp(topLine_ + std::max(y, 0) / RowHeight(), 0, last);
}

// ---------------------------------------------------------------- words

bool TVXEditor::IsSeparator(char32_t c) const {
  switch (c) {
    case ' ': case '!': case '"': case '(': case ')': case '*': case '+': case ',': case '.': case ':': case ';':
    case '=': case '?': case '[': case '\\': case ']': case '^': case '`': case '{': case '}': case 0xB7:
      return true;
    case '-': return MinusIsSeparator;
    default: return false;
  }
}

TVXEditor::Piece TVXEditor::NextPiece(const std::u32string& line, size_t& pos) const {
  Piece p;
  size_t a = pos;
  while (pos < line.size() && IsSeparator(line[pos])) ++pos;
  p.Separators = U32ToUtf8(line.substr(a, pos - a));
  size_t b = pos;
  while (pos < line.size() && !IsSeparator(line[pos])) ++pos;
  p.Word = U32ToUtf8(line.substr(b, pos - b));
  p.SpellOk = p.Word.empty() || !OnSpellCheck || OnSpellCheck(p.Word);
  return p;
}

int TVXEditor::WordKindOf(const String& word) const {
  if (FWords.empty()) return -1;
  const String w = AnsiUpperCase(word);
  if (std::count(w.begin(), w.end(), '\'') == 2) return 1;
  int64_t n = 0;
  if (TryStrToInt(w, n) && n >= INT32_MIN && n <= INT32_MAX) return 0;
  for (size_t i = 0; i < FWords.size(); ++i)
    if (FWords[i].WordKind == lkWord && FWords[i].Word == w) return int(i);
  return -1;
}

// ---------------------------------------------------------------- painting

int TVXEditor::TextWidth(const String& s, bool bold) const {
  if (s.empty()) return 0;
  TprCanvas c;
  c.Font.Name = Font().Name();
  c.Font.Size = Font().Size();
  if (bold) c.Font.Style = TFontStyles{fsBold};
  return c.TextWidth(s);
}

TVXEditor::Pintura TVXEditor::Pinta() {
  ++paintCount_;
  Pintura p;
  R = {50, 0, Width(), Height()};
  p.FormatRect = R;
  p.Fills.push_back({0, 0, Width(), 1});
  const int altura = RowHeight();
  const int ultima = std::min(topLine_ + VisibleLines(), Lines().Count() - 1);
  const bool comSelecao = SelLength() > 0;
  const int l1 = Line(), l2 = CaretLine(), cs = ColStart(), cc = CaretCol();
  int y = 1;
  for (int i = topLine_; i <= ultima; ++i, y += altura) {
    const std::u32string linha = Utf8ToU32(Lines()[i]);
    const int len = int(linha.size());
    int x = 51;
    auto desenha = [&](const String& t, TColor cor, TColor fundo, bool negrito) {
      if (t.empty()) return;
      p.Runs.push_back({i, x, y, t, cor, fundo, negrito});
      x += TextWidth(t, negrito);
    };
    if (comSelecao && i >= l1 && i <= l2) {
      int a = 0, b = len;
      if (l1 == l2 && cs > 0) a = cs, b = cc;
      else if (i == l1 && cs > 0) a = cs;
      else if (i == l2 && cc < len) b = cc;
      a = std::clamp(a, 0, len);
      b = std::clamp(b, a, len);
      desenha(U32ToUtf8(linha.substr(0, size_t(a))), CorTexto, CorFundo, false);
      desenha(U32ToUtf8(linha.substr(size_t(a), size_t(b - a))), CorTextoSelecao, CorSelecao, false);
      desenha(U32ToUtf8(linha.substr(size_t(b))), CorTexto, CorFundo, false);
    } else {
      size_t pos = 0;
      while (pos < linha.size()) {
        Piece pc = NextPiece(linha, pos);
        desenha(pc.Separators, CorTexto, CorFundo, false);
        if (pc.Word.empty()) continue;
        int k = WordKindOf(pc.Word);
        TColor cor = k < 0 ? CorTexto : FWords[size_t(k)].Color;
        bool negrito = k >= 0 && FWords[size_t(k)].Bold;
        desenha(pc.Word, cor, pc.SpellOk ? CorFundo : FBackColor, negrito);
      }
    }
    p.Fills.push_back({0, y, 51, y + altura});
    p.Fills.push_back({x, y, Width(), y + altura});
  }
  if (y < Height()) p.Fills.push_back({0, y, Width(), Height()});
  PostCall([this] { PintaGutter(); }, this);
  return p;
}

std::vector<TVXEditor::NumeroGutter> TVXEditor::PintaGutter() {
  ++gutterPaintCount_;
  std::vector<NumeroGutter> out;
  const int altura = RowHeight();
  int y = R.Top, anterior = -1;
  for (int n = 0; n < VisibleLines() + 1 && y <= R.Bottom; ++n, y += altura) {
    int linha = LineAtY(y);
    if (linha == anterior) break;
    out.push_back({topLine_ + n + 1, {0, y, FPnlGutter->Width() - 8, y + altura}});
    anterior = linha;
  }
  return out;
}

// ---------------------------------------------------------------- gutter mouse

void TVXEditor::GutterMouseDown(int y) {
  anchor_ = int(LineStarts()[size_t(LineAtY(y))]);
  selStart_ = anchor_;
  selLength_ = 0;
  Repaint();
}

void TVXEditor::GutterMouseMove(int y) {
  if (anchor_ < 0) return;
  int pos = int(LineStarts()[size_t(LineAtY(y))]);
  selStart_ = std::min(anchor_, pos);
  selLength_ = std::abs(pos - anchor_);
  Repaint();
}

void TVXEditor::GutterMouseUp(int y) {
  GutterMouseMove(y);
  anchor_ = -1;
}

// ---------------------------------------------------------------- keys and changes

void TVXEditor::KeyDown(Word& key, TShiftState shift) {
  if (key != VK_TAB) return TCustomMemo::KeyDown(key, shift);
  key = 0;
  if (readOnly_) return;
  if (Trim(SelText()).empty()) {
    SetSelText("  ");
    return;
  }
  const int inicio = SelStart(), tamanho = SelLength();
  const int l1 = LineOfChar(inicio), l2 = LineOfChar(inicio + tamanho);
  const auto starts = LineStarts();
  std::u32string u = Utf8ToU32(text_);
  for (int i = l2; i >= l1; --i) u.insert(starts[size_t(i)], U"  ");
  text_ = U32ToUtf8(u);
  inLinesChange_ = true;
  lines_->SetText(text_);
  inLinesChange_ = false;
  modified_ = true;
  selStart_ = inicio;
  selLength_ = tamanho + 2 * (l2 - l1 + 1);
  Change();
}

void TVXEditor::Change() {
  Repaint();
  TCustomMemo::Change();
}

void TVXEditor::SetBounds(int l, int t, int w, int h) {
  TCustomMemo::SetBounds(l, t, w, h);
  R = {50, 0, Width(), Height()};
  Repaint();
}
