#include "vcl/dbgrids.h"

#include <algorithm>

#include "vcl/props.h"
#include "vcl/dialogs.h"
#include "vcl/destruction_internal.h"

namespace vcl {

// ---------------------------------------------------------------- link
class TCustomDBGrid::GridLink : public TDataLink {
public:
  explicit GridLink(TCustomDBGrid* g) : grid_(g) {}

protected:
  void ActiveChanged() override { grid_->LinkActive(Active()); }
  void DataSetChanged() override { grid_->DataChanged(); }
  void DataSetScrolled(int) override { grid_->DataChanged(); }
  void RecordChanged(TField*) override { grid_->DataChanged(); }
  void LayoutChanged() override { grid_->LayoutChanged(); }
  void UpdateData() override { grid_->CommitEditor(); }
  void EditingChanged() override {
    if (!Editing() && !grid_->options_.Contains(dgAlwaysShowEditor)) {
      grid_->editorMode_ = false;
      grid_->editorModified_ = false;
    }
  }

private:
  TCustomDBGrid* grid_;
};

// ---------------------------------------------------------------- columns
String TColumnTitle::Caption() const {
  if (captionSet_) return caption_;
  if (TField* f = column_->Field()) return f->DisplayLabel();
  return column_->FieldName();
}

void TColumnTitle::SetCaption(const String& s) {
  caption_ = s;
  captionSet_ = true;
}

TColumn::TColumn(TCustomDBGrid* grid) : grid_(grid), title_(this), pickList_(std::make_unique<TStringList>()) {}
TColumn::~TColumn() = default;

void TColumn::SetFieldName(const String& n) { fieldName_ = n; }

TField* TColumn::Field() const {
  TDataSet* ds = grid_ ? grid_->DataSet() : nullptr;
  return ds && ds->Active() && !fieldName_.empty() ? ds->FindField(fieldName_) : nullptr;
}

int TColumn::Width() const { return width_ >= 0 ? width_ : DefaultWidth(); }

int TColumn::DefaultWidth() const {
  TField* f = Field();
  return f ? std::max(f->DisplayWidth(), Length(title_.Caption())) * 7 + 4 : 64;
}

void TColumn::SetWidth(int w) { width_ = w; }
void TColumn::SetVisible(bool v) { visible_ = v; }

TAlignment TColumn::Alignment() const {
  if (alignmentSet_) return alignment_;
  TField* f = Field();
  return f ? f->Alignment() : taLeftJustify;
}

int TColumn::Index() const {
  auto& v = grid_->columns_->items_;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : int(it - v.begin());
}

void TColumn::SetIndex(int i) {
  int from = Index();
  auto& v = grid_->columns_->items_;
  i = std::clamp(i, 0, int(v.size()) - 1);
  if (from < 0 || from == i) return;
  TColumn* c = v[size_t(from)];
  v.erase(v.begin() + from);
  v.insert(v.begin() + i, c);
}

TDBGridColumns::~TDBGridColumns() {
  for (TColumn* c : items_) delete c;
}

TColumn* TDBGridColumns::Add() {
  if (state_ == csDefault) {
    for (TColumn* c : items_) delete c;
    items_.clear();
    state_ = csCustomized;
  }
  TColumn* c = grid_->CreateColumn();
  items_.push_back(c);
  return c;
}

void TDBGridColumns::Clear() {
  for (TColumn* c : items_) delete c;
  items_.clear();
}

void TDBGridColumns::Delete(int i) {
  delete items_.at(size_t(i));
  items_.erase(items_.begin() + i);
  state_ = csCustomized;
}

void TDBGridColumns::EndUpdate() {
  if (updating_ > 0 && --updating_ == 0) grid_->LayoutChanged();
}

void TDBGridColumns::SetState(TDBGridColumnsState s) {
  if (s == state_) return;
  state_ = s;
  if (s == csDefault) RebuildColumns();
}

void TDBGridColumns::RebuildColumns() {
  Clear();
  state_ = csDefault;
  TDataSet* ds = grid_->DataSet();
  if (!ds || !ds->Active()) return;
  for (TField* f : ds->Fields().List())
    if (f->Visible()) {
      TColumn* c = grid_->CreateColumn();
      c->SetFieldName(f->FieldName());
      items_.push_back(c);
    }
}

// ---------------------------------------------------------------- grid
TCustomDBGrid::TCustomDBGrid(TComponent* AOwner)
    : TWinControl(AOwner), link_(std::make_unique<GridLink>(this)),
      columns_(std::make_unique<TDBGridColumns>(this)) {
  SetTabStop(true);
}

TCustomDBGrid::~TCustomDBGrid() {
  detail::WhileDestroying([this] { link_->SetDataSource(nullptr); });
  columns_.reset();
}

void TCustomDBGrid::Notification(TComponent* c, TOperation op) { TWinControl::Notification(c, op); }

TDataSource* TCustomDBGrid::DataSource() const { return link_->DataSource(); }
void TCustomDBGrid::SetDataSource(TDataSource* s) {
  link_->SetDataSource(s);
  if (!s) LinkActive(false);
}
TDataSet* TCustomDBGrid::DataSet() const { return link_->DataSet(); }

TColumn* TCustomDBGrid::CreateColumn() { return new TColumn(this); }

void TCustomDBGrid::SetOptions(TDBGridOptions o) {
  if (o.Contains(dgRowSelect)) o.Exclude(dgEditing).Exclude(dgAlwaysShowEditor);
  options_ = o;
  if (!o.Contains(dgEditing)) {
    editorMode_ = false;
    editorModified_ = false;
  }
}

void TCustomDBGrid::LinkActive(bool active) {
  if (columns_->State() == csDefault) {
    if (active) columns_->RebuildColumns();
    else columns_->Clear();
  }
  editorMode_ = editorModified_ = false;
  topRecNo_ = 1;
  if (selectedIndex_ >= columns_->Count()) selectedIndex_ = std::max(0, columns_->Count() - 1);
  if (active) DataChanged();
}

void TCustomDBGrid::LayoutChanged() {
  if (columns_->State() == csDefault && link_->Active()) columns_->RebuildColumns();
  if (selectedIndex_ >= columns_->Count()) selectedIndex_ = std::max(0, columns_->Count() - 1);
}

void TCustomDBGrid::DataChanged() {
  if (!editorModified_) {
    TField* f = SelectedField();
    editText_ = f ? f->Text() : String();
  }
  ScrollToCurrent();
  UpdateScrollBar();
}

int TCustomDBGrid::VisibleRowCount() const {
  TDataSet* ds = DataSet();
  if (Height() <= 0) return ds && ds->Active() ? std::max(1, ds->RecordCount()) : 1;  // no geometry: every row
  int h = Height() - (options_.Contains(dgTitles) ? DefaultRowHeight : 0);
  return std::max(1, h / std::max(1, DefaultRowHeight));
}

void TCustomDBGrid::ScrollToCurrent() {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return;
  int rec = ds->RecNo();
  if (rec < 1) return;
  int vis = VisibleRowCount();
  if (rec < topRecNo_) topRecNo_ = rec;
  else if (rec >= topRecNo_ + vis) topRecNo_ = rec - vis + 1;
  int maxTop = std::max(1, ds->RecordCount() - vis + 1);
  topRecNo_ = std::clamp(topRecNo_, 1, maxTop);
}

int TCustomDBGrid::CurrentRow() const {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return 0;
  int rec = ds->RecNo();
  return rec < 1 ? 0 : rec - topRecNo_ + 1;
}

TField* TCustomDBGrid::SelectedField() const {
  if (selectedIndex_ < 0 || selectedIndex_ >= columns_->Count()) return nullptr;
  return columns_->Items(selectedIndex_)->Field();
}

void TCustomDBGrid::SetSelectedIndex(int i) {
  if (columns_->Count() == 0) return;
  i = std::clamp(i, 0, columns_->Count() - 1);
  if (i == selectedIndex_) return;
  CommitEditor();
  ColExit();
  selectedIndex_ = i;
  editorMode_ = editorModified_ = false;
  if (TField* f = SelectedField()) editText_ = f->Text();
  ColEnter();
}

void TCustomDBGrid::SetSelectedField(TField* f) {
  for (int i = 0; i < columns_->Count(); ++i)
    if (columns_->Items(i)->Field() == f) {
      SetSelectedIndex(i);
      return;
    }
}

bool TCustomDBGrid::CanEditCell() const {
  if (!options_.Contains(dgEditing) || readOnly_ || !link_->Active()) return false;
  if (selectedIndex_ < 0 || selectedIndex_ >= columns_->Count()) return false;
  TColumn* c = columns_->Items(selectedIndex_);
  TField* f = c->Field();
  if (c->ReadOnly() || !f || !f->CanModify()) return false;
  TDataSet* ds = DataSet();
  return ds->State() == dsEdit || ds->State() == dsInsert || DataSource()->AutoEdit;
}

void TCustomDBGrid::SetEditorMode(bool on) {
  if (on && !CanEditCell()) return;
  editorMode_ = on;
  if (!on) CommitEditor();
}

void TCustomDBGrid::SetEditText(const String& text) {
  if (!CanEditCell()) return;
  TDataSet* ds = DataSet();
  if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
  editText_ = text;
  editorMode_ = true;
  editorModified_ = true;
}

void TCustomDBGrid::CommitEditor() {
  if (!editorModified_) return;
  TField* f = SelectedField();
  TDataSet* ds = DataSet();
  if (!f || !ds || (ds->State() != dsEdit && ds->State() != dsInsert)) {
    editorModified_ = false;
    return;
  }
  f->SetText(editText_);  // a refused text raises and stays in the editor
  editorModified_ = false;
}

TRect TCustomDBGrid::CellRect(int col, int row) const {
  int x = options_.Contains(dgIndicator) ? 12 : 0;
  for (int i = 0; i < col && i < columns_->Count(); ++i)
    if (columns_->Items(i)->Visible()) x += columns_->Items(i)->Width() + 1;
  int y = (options_.Contains(dgTitles) ? DefaultRowHeight + 1 : 0) + (row - 1) * (DefaultRowHeight + 1);
  int w = col < columns_->Count() ? columns_->Items(col)->Width() : 0;
  return {x, y, x + w, y + DefaultRowHeight};
}

String TCustomDBGrid::CellText(int col, int row) const {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active() || col < 0 || col >= columns_->Count()) return {};
  if (editorMode_ && col == selectedIndex_ && row == CurrentRow()) return editText_;
  int rec = topRecNo_ + row - 1;
  String out;
  if (ds->SetDisplayRecord(rec)) {
    TField* f = columns_->Items(col)->Field();
    try {
      out = f ? f->DisplayText() : String();
    } catch (...) {
      ds->ResetDisplayRecord();
      throw;
    }
  }
  ds->ResetDisplayRecord();
  return out;
}

void TCustomDBGrid::Paint() {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return;
  int cur = ds->RecNo();
  int vis = VisibleRowCount();
  bool focused = Focused();
  try {
    for (int r = 1; r <= vis; ++r) {
      int rec = topRecNo_ + r - 1;
      if (!ds->SetDisplayRecord(rec)) break;
      for (int c = 0; c < columns_->Count(); ++c) {
        TColumn* col = columns_->Items(c);
        if (!col->Visible()) continue;
        TGridDrawState st;
        if (rec == cur && (options_.Contains(dgRowSelect) || c == selectedIndex_)) {
          st.Include(gdSelected);
          if (focused) st.Include(gdFocused);
        }
        TRect rect = CellRect(c, r);
        cellFont_.Assign(Font());
        if (DefaultDrawing) DefaultDrawColumnCell(rect, c, col, st);
        DrawColumnCell(rect, c, col, st);
      }
    }
  } catch (...) {
    ds->ResetDisplayRecord();
    throw;
  }
  ds->ResetDisplayRecord();
}

void TCustomDBGrid::DrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
  if (OnDrawColumnCell) OnDrawColumnCell(this, rect, dataCol, column, state);
}

void TCustomDBGrid::ClickTitle(int col) {
  if (col < 0 || col >= columns_->Count()) return;
  if (options_.Contains(dgTitleClick)) TitleClick(columns_->Items(col));
}

void TCustomDBGrid::ClickCell(int col, int row) {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active() || col < 0 || col >= columns_->Count()) return;
  int cur = CurrentRow();
  if (cur > 0 && row != cur) ds->MoveBy(row - cur);
  SetSelectedIndex(col);
  CellClick(columns_->Items(col));
}

void TCustomDBGrid::MoveColumn(int fromIndex, int toIndex) {
  if (fromIndex < 0 || fromIndex >= columns_->Count()) return;
  toIndex = std::clamp(toIndex, 0, columns_->Count() - 1);
  if (fromIndex == toIndex) return;
  TField* sel = SelectedField();
  columns_->state_ = csCustomized;
  columns_->Items(fromIndex)->SetIndex(toIndex);
  for (int i = 0; i < columns_->Count(); ++i)
    if (columns_->Items(i)->Field() == sel) selectedIndex_ = i;
  ColumnMoved(fromIndex, toIndex);
}

const TFont& TCustomDBGrid::CellFontOf(int col) {
  cellFont_.Assign(Font());
  if (OnDrawColumnCell && col >= 0 && col < columns_->Count())
    OnDrawColumnCell(this, CellRect(col, 1), col, columns_->Items(col), {});
  return cellFont_;
}

void TCustomDBGrid::ClickCurrentCell(int col) {
  if (col < 0 || col >= columns_->Count()) return;
  SetSelectedIndex(col);
  CellClick(columns_->Items(col));
}

void TCustomDBGrid::TitleClick(TColumn* column) {
  if (OnTitleClick) OnTitleClick(column);
}
void TCustomDBGrid::CellClick(TColumn* column) {
  if (OnCellClick) OnCellClick(column);
}
void TCustomDBGrid::ColumnMoved(int fromIndex, int toIndex) {
  if (OnColumnMoved) OnColumnMoved(this, fromIndex, toIndex);
}
void TCustomDBGrid::ColEnter() {
  if (OnColEnter) OnColEnter(this);
}
void TCustomDBGrid::ColExit() {
  if (OnColExit) OnColExit(this);
}

bool TCustomDBGrid::WantsKey(Word key, TShiftState shift) const {
  if (key == VK_TAB) return options_.Contains(dgTabs);
  return key == VK_RETURN || key == VK_ESCAPE || key == VK_UP || key == VK_DOWN || key == VK_LEFT ||
         key == VK_RIGHT;
}

void TCustomDBGrid::DefaultKeyDown(Word& key, TShiftState shift) {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return;
  bool ctrl = shift.Contains(ssCtrl);
  bool canModify = !readOnly_ && ds->CanModify() && options_.Contains(dgEditing);
  auto nextVisible = [&](int from, int step) {
    for (int i = from + step; i >= 0 && i < columns_->Count(); i += step)
      if (columns_->Items(i)->Visible()) return i;
    return -1;
  };
  switch (key) {
    case VK_DOWN:
      CommitEditor();
      if (ds->State() == dsInsert && !ds->Modified()) break;
      ds->Next();
      if (ds->Eof() && canModify && ds->State() == dsBrowse && !ds->IsEmpty()) ds->Append();
      break;
    case VK_UP:
      CommitEditor();
      if (ds->State() == dsInsert && !ds->Modified()) ds->Cancel();
      else ds->Prior();
      break;
    case VK_NEXT:
      CommitEditor();
      ds->MoveBy(VisibleRowCount());
      break;
    case VK_PRIOR:
      CommitEditor();
      ds->MoveBy(-VisibleRowCount());
      break;
    case VK_HOME:
      if (ctrl) ds->First();
      else if (int i = nextVisible(-1, 1); i >= 0) SetSelectedIndex(i);
      break;
    case VK_END:
      if (ctrl) ds->Last();
      else if (int i = nextVisible(columns_->Count(), -1); i >= 0) SetSelectedIndex(i);
      break;
    case VK_LEFT:
      if (int i = nextVisible(selectedIndex_, -1); i >= 0) SetSelectedIndex(i);
      break;
    case VK_RIGHT:
      if (int i = nextVisible(selectedIndex_, 1); i >= 0) SetSelectedIndex(i);
      break;
    case VK_TAB: {
      int i = nextVisible(selectedIndex_, shift.Contains(ssShift) ? -1 : 1);
      if (i >= 0) SetSelectedIndex(i);
      else if (!shift.Contains(ssShift)) {
        CommitEditor();
        ds->Next();
        if (int f = nextVisible(-1, 1); f >= 0) SetSelectedIndex(f);
      }
      break;
    }
    case VK_INSERT:
      if (canModify) ds->Insert();
      break;
    case VK_DELETE:
      if (ctrl && canModify && !ds->IsEmpty()) {
        if (!options_.Contains(dgConfirmDelete) ||
            MessageDlg("Excluir registro?", mtConfirmation, mbOKCancel) == mrOk)
          ds->Delete();
      }
      break;
    case VK_ESCAPE:
      if (editorModified_) {
        editorModified_ = false;
        editorMode_ = options_.Contains(dgAlwaysShowEditor);
        if (TField* f = SelectedField()) editText_ = f->Text();
      } else if (ds->State() == dsEdit || ds->State() == dsInsert) {
        ds->Cancel();
      }
      break;
    case VK_RETURN:
      if (editorMode_) {
        CommitEditor();
        editorMode_ = options_.Contains(dgAlwaysShowEditor);
      } else {
        SetEditorMode(true);
      }
      break;
    case VK_F2:
      SetEditorMode(!editorMode_);
      break;
    default:
      return;
  }
  key = 0;
}

void TCustomDBGrid::DefaultKeyPress(char32_t& key) {
  if (key < 32 || !CanEditCell()) return;
  String ch;
  char32_t c = key;
  if (c < 0x80) ch += char(c);
  else if (c < 0x800) { ch += char(0xC0 | (c >> 6)); ch += char(0x80 | (c & 0x3F)); }
  else if (c < 0x10000) { ch += char(0xE0 | (c >> 12)); ch += char(0x80 | ((c >> 6) & 0x3F)); ch += char(0x80 | (c & 0x3F)); }
  else { ch += char(0xF0 | (c >> 18)); ch += char(0x80 | ((c >> 12) & 0x3F)); ch += char(0x80 | ((c >> 6) & 0x3F)); ch += char(0x80 | (c & 0x3F)); }
  SetEditText(editorMode_ && editorModified_ ? editText_ + ch : ch);
  key = 0;
}

void TCustomDBGrid::DoExit() {
  TDataSet* ds = DataSet();
  if (ds && ds->Active() && options_.Contains(dgCancelOnExit) && ds->State() == dsInsert && !ds->Modified() &&
      !editorModified_)
    ds->Cancel();
  TWinControl::DoExit();
}

// ---------------------------------------------------------------- published properties

namespace {
const char* const kGridOptions[] = {"dgEditing",     "dgAlwaysShowEditor", "dgTitles",        "dgIndicator",
                                    "dgColumnResize", "dgColLines",        "dgRowLines",      "dgTabs",
                                    "dgRowSelect",   "dgAlwaysShowSelection", "dgConfirmDelete", "dgCancelOnExit",
                                    "dgMultiSelect", "dgTitleClick",       "dgTitleHotTrack"};
const char* const kColumnAlignments[] = {"taLeftJustify", "taRightJustify", "taCenter"};
const char* const kButtonStyles[] = {"cbsAuto", "cbsEllipsis", "cbsNone"};
TAlignment ColumnAlignment(const Variant& v) {
  return TAlignment(EnumFromVariant(v, kColumnAlignments, "um alinhamento válido"));
}

const TItemPropInfo kColumnProps[] = {
    VX_ITEM_PROP(TColumn, "FieldName", o.SetFieldName(v.AsString())),
    VX_ITEM_PROP(TColumn, "Title.Caption", o.Title().SetCaption(v.AsString())),
    VX_ITEM_PROP(TColumn, "Title.Alignment", o.Title().Alignment = ColumnAlignment(v)),
    VX_ITEM_PROP(TColumn, "Width", o.SetWidth(int(v.AsInteger()))),
    VX_ITEM_PROP(TColumn, "Visible", o.SetVisible(v.AsBoolean())),
    VX_ITEM_PROP(TColumn, "ReadOnly", o.SetReadOnly(v.AsBoolean())),
    VX_ITEM_PROP(TColumn, "Alignment", o.SetAlignment(ColumnAlignment(v))),
    VX_ITEM_PROP(TColumn, "PickList", o.PickList().SetText(v.AsString())),
    VX_ITEM_PROP(TColumn, "ButtonStyle",
                 o.ButtonStyle = TColumnButtonStyle(EnumFromVariant(v, kButtonStyles, "um estilo de botão válido"))),
    VX_ITEM_PROP(TColumn, "Color", o.Color = v.kind() == Variant::Kind::Text ? StringToColor(v.GetText())
                                                                             : TColor(v.AsInteger())),
};
const TCollectionInfo kColumns{
    [](TComponent& c) { static_cast<TCustomDBGrid&>(c).Columns().Clear(); },
    [](TComponent& c) -> void* { return static_cast<TCustomDBGrid&>(c).Columns().Add(); },
    kColumnProps, sizeof kColumnProps / sizeof kColumnProps[0]};
}  // namespace

const TCollectionInfo& TCustomDBGrid::ColumnsInfo() { return kColumns; }

void TCustomDBGrid::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TWinControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP_REF(TCustomDBGrid, "DataSource", TDataSource, DataSource, SetDataSource),
      VX_PROP(TCustomDBGrid, "Options", SetToText(o.Options(), kGridOptions),
              o.SetOptions(SetFromText<TDBGridOption>(v.AsString(), kGridOptions, "uma opção de grade válida"))),
      VX_PROP(TCustomDBGrid, "ReadOnly", o.ReadOnly(), o.SetReadOnly(v.AsBoolean())),
      VX_PROP(TCustomDBGrid, "DefaultRowHeight", o.DefaultRowHeight, o.DefaultRowHeight = int(v.AsInteger())),
      VX_PROP_ITEMS("Columns", kColumns),
  };
  AppendInfos(out, props);
}

void TCustomDBGrid::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TWinControl::GetEventInfos(out);
  static const TEventInfo events[] = {
      VX_EVENT(TCustomDBGrid, OnTitleClick),  VX_EVENT(TCustomDBGrid, OnCellClick),
      VX_EVENT(TCustomDBGrid, OnColumnMoved), VX_NOTIFY(TCustomDBGrid, OnColEnter),
      VX_NOTIFY(TCustomDBGrid, OnColExit),    VX_EVENT(TCustomDBGrid, OnDrawColumnCell),
  };
  AppendInfos(out, events);
}

}  // namespace vcl
