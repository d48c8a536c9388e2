#include "vcl/grids.h"

#include <algorithm>

#include "vcl/props.h"

namespace vcl {

TStringGrid::TStringGrid(TComponent* AOwner) : TWinControl(AOwner) {
  tabStop_ = true;
  color_ = clWindow;
  width_ = 320;
  height_ = 120;
  Resize(5, 5);
}

void TStringGrid::Resize(int cols, int rows) {
  cols = std::max(cols, 0);
  rows = std::max(rows, 0);
  std::vector<String> cells(size_t(cols) * size_t(rows));
  std::vector<TObject*> objects(cells.size(), nullptr);
  for (int r = 0; r < std::min(rows, rowCount_); ++r)
    for (int c = 0; c < std::min(cols, colCount_); ++c) {
      size_t from = size_t(r) * size_t(colCount_) + size_t(c), to = size_t(r) * size_t(cols) + size_t(c);
      if (from < cells_.size()) {
        cells[to] = std::move(cells_[from]);
        objects[to] = objects_[from];
      }
    }
  cells_ = std::move(cells);
  objects_ = std::move(objects);
  colCount_ = cols;
  rowCount_ = rows;
  colWidths_.resize(size_t(cols), DefaultColWidth);
  fixedCols_ = std::min(fixedCols_, std::max(0, cols - 1));
  fixedRows_ = std::min(fixedRows_, std::max(0, rows - 1));
  col_ = std::clamp(col_, fixedCols_, std::max(fixedCols_, cols - 1));
  row_ = std::clamp(row_, fixedRows_, std::max(fixedRows_, rows - 1));
}

void TStringGrid::SetColCount(int n) { Resize(n, rowCount_); }
void TStringGrid::SetRowCount(int n) { Resize(colCount_, n); }

void TStringGrid::SetFixedCols(int n) {
  if (n < 0 || n >= colCount_) throw EInvalidOperation("Número de colunas fixas deve ser menor que o de colunas");
  fixedCols_ = n;
  col_ = std::max(col_, n);
}

void TStringGrid::SetFixedRows(int n) {
  if (n < 0 || n >= rowCount_) throw EInvalidOperation("Número de linhas fixas deve ser menor que o de linhas");
  fixedRows_ = n;
  row_ = std::max(row_, n);
}

void TStringGrid::CheckCell(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
    throw EOutOfRange("Índice de grade fora do intervalo (" + IntToStr(col) + ", " + IntToStr(row) + ")");
}

String TStringGrid::Cells(int col, int row) const {
  CheckCell(col, row);
  return cells_[size_t(row) * size_t(colCount_) + size_t(col)];
}

void TStringGrid::SetCells(int col, int row, const String& v) {
  CheckCell(col, row);
  cells_[size_t(row) * size_t(colCount_) + size_t(col)] = v;
}

std::vector<String> TStringGrid::Rows(int row) const {
  CheckCell(0, row);
  return {cells_.begin() + long(size_t(row) * size_t(colCount_)), cells_.begin() + long(size_t(row + 1) * size_t(colCount_))};
}

std::vector<String> TStringGrid::Cols(int col) const {
  CheckCell(col, 0);
  std::vector<String> r;
  for (int row = 0; row < rowCount_; ++row) r.push_back(Cells(col, row));
  return r;
}

TObject* TStringGrid::Objects(int col, int row) const {
  CheckCell(col, row);
  return objects_[size_t(row) * size_t(colCount_) + size_t(col)];
}

void TStringGrid::SetObjects(int col, int row, TObject* o) {
  CheckCell(col, row);
  objects_[size_t(row) * size_t(colCount_) + size_t(col)] = o;
}

bool TStringGrid::MoveTo(int col, int row) {
  if (col < fixedCols_ || col >= colCount_ || row < fixedRows_ || row >= rowCount_)
    throw EOutOfRange("Índice de grade fora do intervalo (" + IntToStr(col) + ", " + IntToStr(row) + ")");
  if (col == col_ && row == row_) return true;
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, col, row, can);
  if (!can) return false;
  col_ = col;
  row_ = row;
  Click();
  return true;
}

void TStringGrid::SetCol(int c) { MoveTo(c, row_); }
void TStringGrid::SetRow(int r) { MoveTo(col_, r); }

int TStringGrid::ColWidths(int c) const {
  CheckCell(c, 0);
  return colWidths_[size_t(c)];
}

void TStringGrid::SetColWidths(int c, int w) {
  CheckCell(c, 0);
  colWidths_[size_t(c)] = w;
}

void TStringGrid::DeleteRow(int row) {
  CheckCell(0, row);
  cells_.erase(cells_.begin() + long(size_t(row) * size_t(colCount_)), cells_.begin() + long(size_t(row + 1) * size_t(colCount_)));
  objects_.erase(objects_.begin() + long(size_t(row) * size_t(colCount_)), objects_.begin() + long(size_t(row + 1) * size_t(colCount_)));
  --rowCount_;
  row_ = std::clamp(row_, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
}

bool TStringGrid::WantsKey(Word key, TShiftState) const {
  return key == VK_TAB && Options.Contains(goTabs);
}

void TStringGrid::DefaultKeyDown(Word& key, TShiftState shift) {
  int c = col_, r = row_;
  switch (key) {
    case VK_UP: r = std::max(fixedRows_, r - 1); break;
    case VK_DOWN: r = std::min(rowCount_ - 1, r + 1); break;
    case VK_LEFT: c = std::max(fixedCols_, c - 1); break;
    case VK_RIGHT: c = std::min(colCount_ - 1, c + 1); break;
    case VK_HOME: c = fixedCols_; break;
    case VK_END: c = colCount_ - 1; break;
    case VK_TAB:
      if (shift.Contains(ssShift)) {
        if (c > fixedCols_) --c;
        else if (r > fixedRows_) c = colCount_ - 1, --r;
      } else {
        if (c < colCount_ - 1) ++c;
        else if (r < rowCount_ - 1) c = fixedCols_, ++r;
      }
      break;
    default: return;
  }
  key = 0;
  if (c >= fixedCols_ && r >= fixedRows_ && c < colCount_ && r < rowCount_) MoveTo(c, r);
}

void TStringGrid::DefaultKeyPress(char32_t& key) {
  if (!Options.Contains(goEditing) || key < 32) return;
  std::string ch;
  if (key < 0x80) ch += char(key);
  else {
    // Characters beyond ASCII in UTF-8.
    if (key < 0x800) ch += char(0xC0 | (key >> 6)), ch += char(0x80 | (key & 0x3F));
    else ch += char(0xE0 | (key >> 12)), ch += char(0x80 | ((key >> 6) & 0x3F)), ch += char(0x80 | (key & 0x3F));
  }
  String v = Cells(col_, row_) + ch;
  SetCells(col_, row_, v);
  if (OnSetEditText) OnSetEditText(this, col_, row_, v);
}

void TStringGrid::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TWinControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TStringGrid, "ColCount", o.ColCount(), o.SetColCount(int(v.AsInteger()))),
      VX_PROP(TStringGrid, "RowCount", o.RowCount(), o.SetRowCount(int(v.AsInteger()))),
      VX_PROP(TStringGrid, "FixedCols", o.FixedCols(), o.SetFixedCols(int(v.AsInteger()))),
      VX_PROP(TStringGrid, "FixedRows", o.FixedRows(), o.SetFixedRows(int(v.AsInteger()))),
      VX_PROP(TStringGrid, "Col", o.Col(), o.SetCol(int(v.AsInteger()))),
      VX_PROP(TStringGrid, "Row", o.Row(), o.SetRow(int(v.AsInteger()))),
  };
  AppendInfos(out, props);
}

void TStringGrid::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TWinControl::GetEventInfos(out);
  static const TEventInfo events[] = {VX_EVENT(TStringGrid, OnSelectCell), VX_EVENT(TStringGrid, OnSetEditText)};
  AppendInfos(out, events);
}

}  // namespace vcl
