// The plain data grid: one column per field (or the columns the screen defines), the dataset's
// current row as the selected row, title and cell clicks, an in-cell editor and the keyboard.
// Headless: painting reports each cell to DrawColumnCell with its rectangle and state.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vcl/controls.h"
#include "vcl/db.h"
#include "vcl/grids.h"
#include "vcl/strings.h"

namespace vcl {

enum TDBGridOption {
  dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
  dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect, dgTitleClick, dgTitleHotTrack,
};
using TDBGridOptions = TSet<TDBGridOption>;
enum TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };
enum TDBGridColumnsState { csDefault, csCustomized };

class TCustomDBGrid;
class TColumn;

class TColumnTitle {
public:
  explicit TColumnTitle(TColumn* c) : column_(c) {}
  String Caption() const;  // the field's display label unless set
  void SetCaption(const String& s);
  TAlignment Alignment = taLeftJustify;
  TColor Color = clBtnFace;

private:
  TColumn* column_;
  String caption_;
  bool captionSet_ = false;
};

class TColumn : public TPersistent {
public:
  explicit TColumn(TCustomDBGrid* grid);
  ~TColumn() override;
  TCustomDBGrid* Grid() const { return grid_; }
  const String& FieldName() const { return fieldName_; }
  void SetFieldName(const String& n);
  TField* Field() const;  // the grid's dataset field of that name, nullptr when none
  TColumnTitle& Title() { return title_; }
  const TColumnTitle& Title() const { return title_; }
  int Width() const;  // from the field's display width unless set
  void SetWidth(int w);
  // The width the column has while none is set.
  int DefaultWidth() const;
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  TAlignment Alignment() const;
  void SetAlignment(TAlignment a) { alignment_ = a; alignmentSet_ = true; }
  int Index() const;
  void SetIndex(int i);
  TStringList& PickList() { return *pickList_; }
  TColumnButtonStyle ButtonStyle = cbsAuto;
  TColor Color = clWindow;
  // Free text of the column's input-method name; some screens keep a code of their own in it.
  String ImeName;

private:
  TCustomDBGrid* grid_;
  String fieldName_;
  TColumnTitle title_;
  int width_ = -1;
  bool visible_ = true, readOnly_ = false, alignmentSet_ = false;
  TAlignment alignment_ = taLeftJustify;
  std::unique_ptr<TStringList> pickList_;
};

class TDBGridColumns {
public:
  explicit TDBGridColumns(TCustomDBGrid* grid) : grid_(grid) {}
  ~TDBGridColumns();
  TColumn* Add();  // makes the columns customized
  int Count() const { return int(items_.size()); }
  TColumn* Items(int i) const { return items_.at(size_t(i)); }
  TColumn* operator[](int i) const { return Items(i); }
  void Clear();
  void Delete(int i);
  void BeginUpdate() { ++updating_; }
  void EndUpdate();
  TDBGridColumnsState State() const { return state_; }
  void SetState(TDBGridColumnsState s);
  // Back to one column per visible field of the dataset.
  void RebuildColumns();
  TCustomDBGrid* Grid() const { return grid_; }

private:
  friend class TColumn;
  friend class TCustomDBGrid;
  TCustomDBGrid* grid_;
  std::vector<TColumn*> items_;
  TDBGridColumnsState state_ = csDefault;
  int updating_ = 0;
};

using TDBGridClickEvent = std::function<void(TColumn* Column)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;
using TDrawColumnCellEvent =
    std::function<void(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)>;

class TCustomDBGrid : public TWinControl {
public:
  explicit TCustomDBGrid(TComponent* AOwner);
  ~TCustomDBGrid() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* s);
  TDataSet* DataSet() const;
  TDBGridColumns& Columns() { return *columns_; }
  const TDBGridColumns& Columns() const { return *columns_; }
  TDBGridOptions Options() const { return options_; }
  virtual void SetOptions(TDBGridOptions o);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool DefaultDrawing = true;
  int DefaultRowHeight = 18;

  // The selected column (index into Columns) and its field.
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int i);
  TField* SelectedField() const;
  void SetSelectedField(TField* f);
  // Fields shown, in column order.
  int FieldCount() const { return columns_->Count(); }
  TField* Fields(int i) const { return columns_->Items(i)->Field(); }

  // Rows shown: the current record's row among them (1-based, titles not counted), the first
  // record number shown, and how many rows fit.
  int VisibleRowCount() const;
  int TopRecNo() const { return topRecNo_; }
  int CurrentRow() const;

  // The in-cell editor.
  bool EditorMode() const { return editorMode_; }
  void SetEditorMode(bool on);
  const String& EditText() const { return editText_; }
  // What a user typing into the selected cell does (starts the edit when allowed).
  void SetEditText(const String& text);

  // Text of a cell of the rows shown, as painted.
  String CellText(int col, int row) const;
  // The font of the cell being drawn: the grid's font before each cell, which an OnDrawColumnCell
  // handler may change (a bold row). CellFontOf gives it for column col of the record shown.
  TFont& CellFont() { return cellFont_; }
  const TFont& CellFontOf(int col);
  // A user's click on column col of the current record (the grid's own reaction, then OnCellClick).
  void ClickCurrentCell(int col);
  // The item properties of Columns, for a derived grid's own column class.
  static const TCollectionInfo& ColumnsInfo();
  // Paints every visible cell of the rows shown (DrawColumnCell for each).
  void Paint();
  // A user's clicks and drags.
  void ClickTitle(int col);
  void ClickCell(int col, int row);
  void MoveColumn(int fromIndex, int toIndex);

  TDBGridClickEvent OnTitleClick, OnCellClick;
  TMovedEvent OnColumnMoved;
  TNotifyEvent OnColEnter, OnColExit;
  TDrawColumnCellEvent OnDrawColumnCell;

  bool WantsKey(Word key, TShiftState shift) const override;
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void DefaultKeyPress(char32_t& key) override;
  void DoExit() override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

protected:
  friend class TDBGridColumns;
  friend class TColumn;
  class GridLink;

  virtual TColumn* CreateColumn();
  virtual void TitleClick(TColumn* column);
  virtual void CellClick(TColumn* column);
  virtual void ColumnMoved(int fromIndex, int toIndex);
  virtual void ColEnter();
  virtual void ColExit();
  virtual void DrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);
  virtual void DefaultDrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {}
  virtual void LinkActive(bool active);
  virtual void DataChanged();
  virtual void LayoutChanged();
  virtual void UpdateScrollBar() {}
  TColor DefaultColor() const override { return clWindow; }
  void Notification(TComponent* c, TOperation op) override;
  bool CanEditCell() const;
  void CommitEditor();
  void ScrollToCurrent();
  TRect CellRect(int col, int row) const;

  std::unique_ptr<GridLink> link_;
  std::unique_ptr<TDBGridColumns> columns_;
  TDBGridOptions options_{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                          dgConfirmDelete, dgCancelOnExit, dgTitleClick, dgTitleHotTrack};
  bool readOnly_ = false;
  int selectedIndex_ = 0;
  int topRecNo_ = 1;
  bool editorMode_ = false, editorModified_ = false;
  String editText_;
  TFont cellFont_;
};

class TDBGrid : public TCustomDBGrid {
public:
  using TCustomDBGrid::TCustomDBGrid;
};

}  // namespace vcl
