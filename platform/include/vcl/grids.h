// The string grid: cells of text, fixed rows and columns, the current cell, an in-cell editor fed by
// the keyboard, a number per cell (its tag), and how each cell is drawn (row and column colours, and
// what an OnDrawCell handler sets for it). Headless: painting reports each cell to OnDrawCell with its
// rectangle and state, and the handler sets CellStyle() instead of drawing on a canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "vcl/controls.h"

namespace vcl {

enum TGridOption { goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
                   goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
                   goAlwaysShowEditor, goThumbTracking };
using TGridOptions = TSet<TGridOption>;
enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const String& Value)>;
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;

// How one cell is drawn. Color and FontColor clDefault: the grid's (fixed cells: FixedColor).
struct TGridCellStyle {
  TColor Color = clDefault;
  TColor FontColor = clDefault;
  bool Bold = false;
  bool SortMark = false;  // a small upward triangle: the rows are sorted by this column
  bool operator==(const TGridCellStyle&) const = default;
};

class TStringGrid : public TWinControl {
public:
  explicit TStringGrid(TComponent* AOwner);
  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  // Resizing keeps the cells that remain (text, tags, objects); the current cell moves inside.
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedCols() const { return fixedCols_; }
  int FixedRows() const { return fixedRows_; }
  void SetFixedCols(int n);
  void SetFixedRows(int n);
  // EOutOfRange-like Exception outside the grid ("Índice de grade fora do intervalo").
  String Cells(int col, int row) const;
  void SetCells(int col, int row, const String& v);
  std::vector<String> Rows(int row) const;
  std::vector<String> Cols(int col) const;
  TObject* Objects(int col, int row) const;
  void SetObjects(int col, int row, TObject* o);
  // A number the screen keeps with a cell (0 until set).
  int64_t CellTags(int col, int row) const;
  void SetCellTags(int col, int row, int64_t tag);
  int Col() const { return col_; }
  int Row() const { return row_; }
  // Moves the current cell (OnSelectCell may refuse); must be a non-fixed cell. Ends the editor.
  void SetCol(int c);
  void SetRow(int r);
  bool MoveTo(int col, int row);
  TGridOptions Options{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  // Setting the default width sets every column's width.
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int w);
  int DefaultRowHeight = 24;
  TColor FixedColor = clBtnFace;
  int ColWidths(int c) const;
  void SetColWidths(int c, int w);
  // Deletes a row, moving the ones below up (RowCount decreases).
  void DeleteRow(int row);

  // Where a cell is drawn (rows DefaultRowHeight high, columns ColWidths wide, from the top left), and
  // the cell under a point (false, and -1, outside the cells).
  TRect CellRect(int col, int row) const;
  bool MouseToCell(int x, int y, int& col, int& row) const;

  // The in-cell editor. With goEditing, the first character typed into the current cell replaces its
  // text and opens the editor; the next ones are appended, backspace removes the last one, Escape puts
  // the text back as it was and F2 opens the editor keeping the text. Moving to another cell closes it.
  bool EditorMode() const { return editorMode_; }
  void SetEditorMode(bool on);

  // Row and column colours (clDefault: none); a row's colour wins over its column's.
  TColor RowColors(int row) const;
  void SetRowColors(int row, TColor c);
  TColor ColColors(int col) const;
  void SetColColors(int col, TColor c);
  // The style of the cell being drawn: its row's or column's colour before each cell, which an
  // OnDrawCell handler may change. CellStyleOf gives it for a cell, running the handler.
  TGridCellStyle& CellStyle() { return cellStyle_; }
  TGridCellStyle CellStyleOf(int col, int row);

  // A user's click on a cell: a non-fixed cell becomes current (when OnSelectCell allows), then
  // OnMouseDown fires at the cell's centre and OnClick follows, as with a mouse.
  void UserClickCell(int col, int row);
  // A user typing text into a cell: it becomes current, its text is replaced by what the keys typed
  // make of the text (OnKeyPress may discard keys). When every key is discarded the cell keeps its text.
  void UserEditCell(int col, int row, const String& text);

  TSelectCellEvent OnSelectCell;
  TSetEditEvent OnSetEditText;
  TDrawCellEvent OnDrawCell;

  bool WantsKey(Word key, TShiftState shift) const override;
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void DefaultKeyPress(char32_t& key) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

protected:
  TColor DefaultColor() const override { return clWindow; }
  void CheckCell(int col, int row) const;
  void Resize(int cols, int rows);
  void EditaCelula(const String& v);
  int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1, col_ = 1, row_ = 1;
  std::vector<String> cells_;  // row-major
  std::vector<TObject*> objects_;
  std::vector<int64_t> tags_;
  std::vector<int> colWidths_;
  int defaultColWidth_ = 64;
  std::vector<TColor> rowColors_, colColors_;
  TGridCellStyle cellStyle_;
  bool editorMode_ = false;
  String textoAntes_;  // the cell's text when the editor opened
};

}  // namespace vcl
