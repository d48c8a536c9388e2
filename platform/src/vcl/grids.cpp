#include "vcl/grids.h"

#include <algorithm>

#include "vcl/forms.h"
#include "vcl/props.h"

namespace vcl {

namespace {

const char* const kGridOptions[] = {"goFixedVertLine", "goFixedHorzLine", "goVertLine",     "goHorzLine",
                                    "goRangeSelect",   "goDrawFocusSelected", "goRowSizing", "goColSizing",
                                    "goRowMoving",     "goColMoving",     "goEditing",      "goTabs",
                                    "goRowSelect",     "goAlwaysShowEditor", "goThumbTracking"};

String Utf8(char32_t key) {
  std::string ch;
  if (key < 0x80) {
    ch += char(key);
  } else if (key < 0x800) {
    ch += char(0xC0 | (key >> 6));
    ch += char(0x80 | (key & 0x3F));
  } else if (key < 0x10000) {
    ch += char(0xE0 | (key >> 12));
    ch += char(0x80 | ((key >> 6) & 0x3F));
    ch += char(0x80 | (key & 0x3F));
  } else {
    ch += char(0xF0 | (key >> 18));
    ch += char(0x80 | ((key >> 12) & 0x3F));
    ch += char(0x80 | ((key >> 6) & 0x3F));
    ch += char(0x80 | (key & 0x3F));
  }
  return ch;
}

// The text without its last character (UTF-8).
String SemUltimo(const String& s) {
  size_t n = s.size();
  if (n == 0) return s;
  --n;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

}  // namespace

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
  if (cols != colCount_ || rows != rowCount_) editorMode_ = false;
  std::vector<String> cells(size_t(cols) * size_t(rows));
  std::vector<TObject*> objects(cells.size(), nullptr);
  std::vector<int64_t> tags(cells.size(), 0);
  for (int r = 0; r < std::min(rows, rowCount_); ++r)
    for (int c = 0; c < std::min(cols, colCount_); ++c) {
      size_t from = size_t(r) * size_t(colCount_) + size_t(c), to = size_t(r) * size_t(cols) + size_t(c);
      if (from < cells_.size()) {
        cells[to] = std::move(cells_[from]);
        objects[to] = objects_[from];
        tags[to] = tags_[from];
      }
    }
  cells_ = std::move(cells);
  objects_ = std::move(objects);
  tags_ = std::move(tags);
  colCount_ = cols;
  rowCount_ = rows;
  colWidths_.resize(size_t(cols), defaultColWidth_);
  colColors_.resize(size_t(cols), clDefault);
  rowColors_.resize(size_t(rows), clDefault);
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

int64_t TStringGrid::CellTags(int col, int row) const {
  CheckCell(col, row);
  return tags_[size_t(row) * size_t(colCount_) + size_t(col)];
}

void TStringGrid::SetCellTags(int col, int row, int64_t tag) {
  CheckCell(col, row);
  tags_[size_t(row) * size_t(colCount_) + size_t(col)] = tag;
}

bool TStringGrid::MoveTo(int col, int row) {
  if (col < fixedCols_ || col >= colCount_ || row < fixedRows_ || row >= rowCount_)
    throw EOutOfRange("Índice de grade fora do intervalo (" + IntToStr(col) + ", " + IntToStr(row) + ")");
  if (col == col_ && row == row_) return true;
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, col, row, can);
  if (!can) return false;
  editorMode_ = false;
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

void TStringGrid::SetDefaultColWidth(int w) {
  defaultColWidth_ = w;
  std::fill(colWidths_.begin(), colWidths_.end(), w);
}

void TStringGrid::DeleteRow(int row) {
  CheckCell(0, row);
  const long de = long(size_t(row) * size_t(colCount_)), ate = long(size_t(row + 1) * size_t(colCount_));
  cells_.erase(cells_.begin() + de, cells_.begin() + ate);
  objects_.erase(objects_.begin() + de, objects_.begin() + ate);
  tags_.erase(tags_.begin() + de, tags_.begin() + ate);
  rowColors_.erase(rowColors_.begin() + row);
  --rowCount_;
  editorMode_ = false;
  row_ = std::clamp(row_, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
}

TRect TStringGrid::CellRect(int col, int row) const {
  CheckCell(col, row);
  int x = 0;
  for (int c = 0; c < col; ++c) x += colWidths_[size_t(c)] + 1;
  const int y = row * (DefaultRowHeight + 1);
  return {x, y, x + colWidths_[size_t(col)], y + DefaultRowHeight};
}

bool TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
  col = row = -1;
  if (x < 0 || y < 0) return false;
  int esquerda = 0;
  for (int c = 0; c < colCount_; ++c) {
    if (x < esquerda + colWidths_[size_t(c)] + 1) {
      col = c;
      break;
    }
    esquerda += colWidths_[size_t(c)] + 1;
  }
  const int r = y / (DefaultRowHeight + 1);
  if (col < 0 || r >= rowCount_) {
    col = -1;
    return false;
  }
  row = r;
  return true;
}

void TStringGrid::SetEditorMode(bool on) {
  if (on && !editorMode_ && rowCount_ > fixedRows_ && colCount_ > fixedCols_) textoAntes_ = Cells(col_, row_);
  editorMode_ = on && rowCount_ > fixedRows_ && colCount_ > fixedCols_;
}

TColor TStringGrid::RowColors(int row) const {
  CheckCell(0, row);
  return rowColors_[size_t(row)];
}

void TStringGrid::SetRowColors(int row, TColor c) {
  CheckCell(0, row);
  rowColors_[size_t(row)] = c;
}

TColor TStringGrid::ColColors(int col) const {
  CheckCell(col, 0);
  return colColors_[size_t(col)];
}

void TStringGrid::SetColColors(int col, TColor c) {
  CheckCell(col, 0);
  colColors_[size_t(col)] = c;
}

TGridCellStyle TStringGrid::CellStyleOf(int col, int row) {
  CheckCell(col, row);
  cellStyle_ = {};
  const bool fixa = col < fixedCols_ || row < fixedRows_;
  if (rowColors_[size_t(row)] != clDefault) cellStyle_.Color = rowColors_[size_t(row)];
  else if (colColors_[size_t(col)] != clDefault) cellStyle_.Color = colColors_[size_t(col)];
  if (OnDrawCell) {
    TGridDrawState estado;
    if (fixa) estado.Include(gdFixed);
    if (!fixa && col == col_ && row == row_) {
      estado.Include(gdSelected);
      if (Focused()) estado.Include(gdFocused);
    }
    OnDrawCell(this, col, row, CellRect(col, row), estado);
  }
  return cellStyle_;
}

void TStringGrid::UserClickCell(int col, int row) {
  CheckCell(col, row);
  if (col >= fixedCols_ && row >= fixedRows_ && !MoveTo(col, row)) return;
  const TRect r = CellRect(col, row);
  UserMouseDown(mbLeft, {}, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  if (col < fixedCols_ || row < fixedRows_) Click();
  UserMouseUp(mbLeft, {}, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

void TStringGrid::UserEditCell(int col, int row, const String& text) {
  CheckCell(col, row);
  if (!MoveTo(col, row)) return;
  if (!Options.Contains(goEditing)) return;
  TCustomForm* form = ParentForm();
  const String antes = Cells(col, row);
  // The editor opens empty: each key appends what OnKeyPress lets through.
  SetEditorMode(true);
  textoAntes_ = antes;
  EditaCelula("");
  if (form && form->ActiveControl() == this)
    form->TypeText(text);
  else
    for (char32_t ch : Utf8ToU32(text)) KeyPress(ch);
  if (Cells(col, row).empty() && !text.empty()) EditaCelula(antes);
}

void TStringGrid::EditaCelula(const String& v) {
  SetCells(col_, row_, v);
  if (OnSetEditText) OnSetEditText(this, col_, row_, v);
}

bool TStringGrid::WantsKey(Word key, TShiftState) const {
  return (key == VK_TAB && Options.Contains(goTabs)) || (key == VK_ESCAPE && editorMode_);
}

void TStringGrid::DefaultKeyDown(Word& key, TShiftState shift) {
  if (key == VK_F2 && Options.Contains(goEditing)) {
    SetEditorMode(true);
    key = 0;
    return;
  }
  if (key == VK_ESCAPE && editorMode_) {
    editorMode_ = false;
    EditaCelula(textoAntes_);
    key = 0;
    return;
  }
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
  if (!Options.Contains(goEditing) || rowCount_ <= fixedRows_ || colCount_ <= fixedCols_) return;
  if (key == 8) {
    if (!editorMode_) SetEditorMode(true);
    EditaCelula(SemUltimo(Cells(col_, row_)));
    return;
  }
  if (key < 32 || key == 127) return;
  if (!editorMode_) {
    SetEditorMode(true);
    EditaCelula(Utf8(key));
    return;
  }
  EditaCelula(Cells(col_, row_) + Utf8(key));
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
      VX_PROP(TStringGrid, "DefaultColWidth", o.DefaultColWidth(), o.SetDefaultColWidth(int(v.AsInteger()))),
      VX_PROP(TStringGrid, "DefaultRowHeight", o.DefaultRowHeight, o.DefaultRowHeight = int(v.AsInteger())),
      VX_PROP(TStringGrid, "FixedColor", ColorToString(o.FixedColor), o.FixedColor = v.kind() == Variant::Kind::Text ? StringToColor(v.GetText()) : TColor(v.AsInteger())),
      VX_PROP(TStringGrid, "Options", SetToText(o.Options, kGridOptions),
              o.Options = SetFromText<TGridOption>(v.AsString(), kGridOptions, "uma opção de grade válida")),
  };
  AppendInfos(out, props);
}

void TStringGrid::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TWinControl::GetEventInfos(out);
  static const TEventInfo events[] = {VX_EVENT(TStringGrid, OnSelectCell), VX_EVENT(TStringGrid, OnSetEditText),
                                      VX_EVENT(TStringGrid, OnDrawCell)};
  AppendInfos(out, events);
}

}  // namespace vcl
