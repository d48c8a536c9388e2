// A multi-line edit that draws its own text with SQL colouring and numbers its lines in a gutter
// on the left. Editing, caret and selection are the memo's. Headless: a paint produces the runs
// of text drawn (Pinta) and the gutter's numbers (PintaGutter) instead of pixels.
#pragma once

#include <functional>
#include <vector>

#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

enum TWordKind { lkDigit, lkWord };

// One entry of the colouring table; only Color and Bold change the drawing.
struct TWordRec {
  TWordKind WordKind = lkWord;
  vcl::String Word;  // upper case
  vcl::String AddWord;
  vcl::TColor Color = vcl::clBlack;
  int Group = 0;
  int Size = 0;
  bool Bold = false;
  bool Italic = false;
};

using TStrBoolFunc = std::function<bool(const vcl::String&)>;

class TVXEditor : public vcl::TCustomMemo {
public:
  explicit TVXEditor(vcl::TComponent* AOwner);

  bool MinusIsSeparator = true;
  // Asked for every word drawn outside a selection; false draws the word on the spell colour.
  TStrBoolFunc OnSpellCheck;
  static constexpr vcl::TColor FBackColor = vcl::RGB(250, 200, 225);

  void AddWord(const TWordRec& AWordRec) { FWords.push_back(AWordRec); }
  const std::vector<TWordRec>& Words() const { return FWords; }
  vcl::TPanel* Gutter() const { return FPnlGutter; }

  // ---- line positions
  int TopLine() const { return topLine_; }
  // Scrolls so that the line is the first visible one (kept within the text); repaints.
  void SetTopLine(int line);
  int Line() const;        // line of the selection start
  int CaretLine() const;   // line of selection start + length
  int ColStart() const;    // column of the selection start in its line
  int CaretCol() const;    // column of selection start + length in the caret line
  int VisibleLines() const;
  int RowHeight() const;   // |Font.Height| + 3

  // ---- words
  struct Piece {
    vcl::String Separators;
    vcl::String Word;
    bool SpellOk = true;
  };
  // Separators at the front of the line from pos (characters), then the word after them.
  Piece NextPiece(const std::u32string& line, size_t& pos) const;
  bool IsSeparator(char32_t c) const;
  // Index of the word's entry in the colouring table, -1 for none.
  int WordKindOf(const vcl::String& word) const;

  // ---- painting
  struct Run {
    int Line = 0;  // text line
    int X = 0, Y = 0;
    vcl::String Text;
    vcl::TColor Color = vcl::clWindowText;
    vcl::TColor Back = vcl::clBtnFace;
    bool Bold = false;
  };
  struct Pintura {
    vcl::TRect FormatRect;
    std::vector<Run> Runs;
    std::vector<vcl::TRect> Fills;  // background areas filled around and below the rows
  };
  struct NumeroGutter {
    int Number = 0;
    vcl::TRect Rect;  // drawn right-aligned in it
  };
  // One paint of the text; posts the gutter's redraw.
  Pintura Pinta();
  std::vector<NumeroGutter> PintaGutter();
  int PaintCount() const { return paintCount_; }
  int GutterPaintCount() const { return gutterPaintCount_; }
  void Repaint() { ++paintCount_; }

  // ---- gutter mouse (y in the editor's client coordinates): passed to the edit at x = 1, so
  // dragging down the gutter selects whole lines.
  void GutterMouseDown(int y);
  void GutterMouseMove(int y);
  void GutterMouseUp(int y);

  void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;
  void SetBounds(int l, int t, int w, int h) override;

  // Colours of the visual style's roles (the platform's defaults).
  static constexpr vcl::TColor CorTexto = vcl::clWindowText, CorFundo = vcl::clBtnFace,
                               CorSelecao = vcl::clHighlight, CorTextoSelecao = vcl::clHighlightText;

protected:
  void Change() override;

private:
  std::vector<size_t> LineStarts() const;  // character index of each line's start
  int LineOfChar(int pos) const;
  int LineAtY(int y) const;
  int TextWidth(const vcl::String& s, bool bold) const;
  std::vector<TWordRec> FWords;
  vcl::TPanel* FPnlGutter = nullptr;
  vcl::TRect R;
  int topLine_ = 0;
  int paintCount_ = 0, gutterPaintCount_ = 0;
  int anchor_ = -1;  // gutter drag
};
