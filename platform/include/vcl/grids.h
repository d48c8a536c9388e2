// The string grid: cells of text, fixed rows and columns, the current cell.
#pragma once

#include <functional>
#include <vector>

#include "vcl/controls.h"

namespace vcl {

enum TGridOption { goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
                   goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
                   goAlwaysShowEditor, goThumbTracking };
using TGridOptions = TSet<TGridOption>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const String& Value)>;

class TStringGrid : public TWinControl {
public:
  explicit TStringGrid(TComponent* AOwner);
  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  // Resizing keeps the cells that remain; the current cell moves inside.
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
  int Col() const { return col_; }
  int Row() const { return row_; }
  // Moves the current cell (OnSelectCell may refuse); must be a non-fixed cell.
  void SetCol(int c);
  void SetRow(int r);
  bool MoveTo(int col, int row);
  TGridOptions Options{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  int DefaultColWidth = 64, DefaultRowHeight = 24;
  int ColWidths(int c) const;
  void SetColWidths(int c, int w);
  // Deletes a row, moving the ones below up (RowCount decreases).
  void DeleteRow(int row);

  TSelectCellEvent OnSelectCell;
  TSetEditEvent OnSetEditText;

  bool WantsKey(Word key, TShiftState shift) const override;
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void DefaultKeyPress(char32_t& key) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

protected:
  TColor DefaultColor() const override { return clWindow; }
  void CheckCell(int col, int row) const;
  void Resize(int cols, int rows);
  int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1, col_ = 1, row_ = 1;
  std::vector<String> cells_;  // row-major
  std::vector<TObject*> objects_;
  std::vector<int> colWidths_;
};

}  // namespace vcl
