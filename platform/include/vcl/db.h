// Datasets, fields, field and index definitions, data sources and data links.
//
// A dataset keeps its rows in memory, compactly (one 16-byte cell per field definition, text in
// blocks shared by the rows); fields read them as Variant values.
// Providers (queries, tables) derive from TDataSet: they define the fields from column metadata
// in InternalOpen (FieldDefs().Add), load rows with LoadRow, and write changes to their server in
// the apply hooks that Post and Delete call before the change reaches the rows; a hook that
// raises leaves the dataset as it was (still in edit or insert on a failed post).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes.h"
#include "vcl/dbtypes.h"
#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace vcl {

struct TDbColumn;
class IDbCursor;
class TDataSet;
class TDataSource;
class TDataLink;
class TField;
class TFieldDefs;
struct TDataStore;
struct TDataRow;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter };
enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };
#ifndef VCL_TALIGNMENT_DEFINED  // also defined, identically, by vcl/stdctrls.h
#define VCL_TALIGNMENT_DEFINED
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
#endif
enum TDataEvent {
  deFieldChange,
  deRecordChange,
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deCheckBrowseMode,
  deFocusControl,
};

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
struct TLocateOptions {
  unsigned bits = 0;
  TLocateOptions() = default;
  TLocateOptions(std::initializer_list<TLocateOption> l) { for (auto o : l) bits |= unsigned(o); }
  bool Contains(TLocateOption o) const { return (bits & unsigned(o)) != 0; }
};

enum TFilterOption { foCaseInsensitive = 1, foNoPartialCompare = 2 };
struct TFilterOptions {
  unsigned bits = 0;
  TFilterOptions() = default;
  TFilterOptions(std::initializer_list<TFilterOption> l) { for (auto o : l) bits |= unsigned(o); }
  bool Contains(TFilterOption o) const { return (bits & unsigned(o)) != 0; }
};

enum TProviderFlag { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };

enum TIndexOption { ixPrimary = 1, ixUnique = 2, ixDescending = 4, ixCaseInsensitive = 8 };
struct TIndexOptions {
  unsigned bits = 0;
  TIndexOptions() = default;
  TIndexOptions(std::initializer_list<TIndexOption> l) { for (auto o : l) bits |= unsigned(o); }
  bool Contains(TIndexOption o) const { return (bits & unsigned(o)) != 0; }
};

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TFilterRecordEvent = std::function<void(TDataSet* DataSet, bool& Accept)>;
using TFieldNotifyEvent = std::function<void(TField* Sender)>;
using TFieldGetTextEvent = std::function<void(TField* Sender, String& Text, bool DisplayText)>;
using TFieldSetTextEvent = std::function<void(TField* Sender, const String& Text)>;
using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

// A position in a dataset's rows, valid while the row exists.
struct TBookmark {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TBookmark&) const = default;
};

using TRecordValues = std::vector<Variant>;

// ---------------------------------------------------------------- field definitions
class TFieldDef {
public:
  String Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;
  int Precision = 0;
  bool Required = false;
  int FieldNo() const { return index_ + 1; }

private:
  friend class TFieldDefs;
  int index_ = 0;
};

class TFieldDefs {
public:
  TFieldDefs() = default;
  TFieldDefs(const TFieldDefs&);
  TFieldDefs& operator=(const TFieldDefs&);
  ~TFieldDefs();
  TFieldDef* Add(const String& name, TFieldType type, int size = 0, bool required = false);
  TFieldDef* AddFieldDef();
  void Clear();
  int Count() const { return int(items_.size()); }
  TFieldDef* Items(int i) const { return items_.at(size_t(i)).get(); }
  TFieldDef* operator[](int i) const { return Items(i); }
  int IndexOf(std::string_view name) const;  // case-insensitive, -1 when absent
  TFieldDef* Find(std::string_view name) const;  // EDatabaseError when absent

private:
  std::vector<std::unique_ptr<TFieldDef>> items_;
};

// ---------------------------------------------------------------- index definitions
class TIndexDef {
public:
  String Name;
  String Fields;          // "A;B"
  String DescFields;      // fields sorted descending ("B;")
  String CaseInsFields;   // fields compared without regard to case
  TIndexOptions Options;
};

class TIndexDefs {
public:
  TIndexDefs() = default;
  TIndexDefs(const TIndexDefs& o) { *this = o; }
  TIndexDefs& operator=(const TIndexDefs& o);
  TIndexDef* Add(const String& name, const String& fields, TIndexOptions options = {});
  TIndexDef* AddIndexDef();
  void Clear();
  void Delete(int i);
  int Count() const { return int(items_.size()); }
  TIndexDef* Items(int i) const { return items_.at(size_t(i)).get(); }
  TIndexDef* operator[](int i) const { return Items(i); }
  int IndexOf(std::string_view name) const;
  TIndexDef* Find(std::string_view name) const;  // EDatabaseError when absent
  TIndexDef* FindIndexForFields(std::string_view fields) const;  // nullptr when none

private:
  std::vector<std::unique_ptr<TIndexDef>> items_;
};

// ---------------------------------------------------------------- fields
class TField : public TComponent {
public:
  explicit TField(TComponent* AOwner = nullptr);
  ~TField() override;

  TDataSet* DataSet() const { return dataset_; }
  void SetDataSet(TDataSet* ds);  // adds the field to the dataset's field list (closed dataset)
  const String& FieldName() const { return fieldName_; }
  void SetFieldName(const String& n);
  TFieldType DataType() const { return dataType_; }
  TFieldKind FieldKind() const { return kind_; }
  void SetFieldKind(TFieldKind k);
  bool Calculated() const { return kind_ == fkCalculated || kind_ == fkInternalCalc; }
  bool IsBlob() const { return IsBlobFieldType(dataType_); }
  int Index() const;  // position in the dataset's field list, -1 when unbound
  int FieldNo() const { return dataIndex_ + 1; }  // 1-based column of the row; 0 when calculated

  int Size() const { return size_; }
  void SetSize(int size);
  String DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
  void SetDisplayLabel(const String& s) { displayLabel_ = s; NotifyLayout(); }
  int DisplayWidth() const;
  void SetDisplayWidth(int w) { displayWidth_ = w; NotifyLayout(); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; NotifyLayout(); }
  bool Required() const { return required_; }
  void SetRequired(bool v) { required_ = v; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  const String& EditMask() const { return editMask_; }
  // A changed mask reaches the field's controls at once (they show the text under the new mask).
  void SetEditMask(const String& m);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; NotifyLayout(); }
  unsigned ProviderFlags = pfInUpdate | pfInWhere;
  String Origin;
  String DefaultExpression;
  // Lookup fields: the value of LookupResultField of the LookupDataSet row whose
  // LookupKeyFields equal this dataset's KeyFields.
  TDataSet* LookupDataSet = nullptr;
  String LookupKeyFields, LookupResultField, KeyFields;

  // Value access. Reading a field never allocates unless it converts.
  const Variant& Value() const;
  Variant AsVariant() const { return Value(); }
  void SetValue(const Variant& v) { SetAsVariant(v); }
  bool IsNull() const { return Value().IsNull(); }
  void Clear();
  virtual String AsString() const;
  virtual int64_t AsInteger() const;
  virtual double AsFloat() const;
  virtual Currency AsCurrency() const;
  virtual bool AsBoolean() const;
  virtual TDateTime AsDateTime() const;
  virtual void SetAsString(const String& s);
  virtual void SetAsInteger(int64_t v);
  virtual void SetAsFloat(double v);
  virtual void SetAsCurrency(Currency v);
  virtual void SetAsBoolean(bool v);
  virtual void SetAsDateTime(TDateTime v);
  virtual void SetAsVariant(const Variant& v);
  // Text for editing (EditFormat) and for display (DisplayFormat); OnGetText/OnSetText apply.
  String Text() const;
  void SetText(const String& s);
  String DisplayText() const;
  // The value before the current edit (Null while inserting).
  const Variant& OldValue() const;
  // Raises when the value cannot be assigned (read-only field or dataset, wrong state).
  void FocusControl();
  bool CanModify() const;

  TFieldNotifyEvent OnChange;
  TFieldNotifyEvent OnValidate;
  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;

  // Delphi-style size check of a declared size; raises the invalid-size error.
  virtual void CheckTypeSize(int size);

protected:
  virtual void GetText(String& text, bool displayText) const;
  virtual void SetTextValue(const String& text);
  // Writes an already converted value through the dataset.
  void SetStored(Variant v);
  void SetDataType(TFieldType t) { dataType_ = t; }
  void NotifyLayout();
  [[noreturn]] void ConvertError(const char* kind) const;

private:
  friend class TDataSet;
  friend class TFields;
  TDataSet* dataset_ = nullptr;
  String fieldName_;
  String displayLabel_;
  String editMask_;
  TFieldType dataType_ = ftUnknown;
  TFieldKind kind_ = fkData;
  TAlignment alignment_ = taLeftJustify;
  int size_ = 0;
  int displayWidth_ = 0;
  bool visible_ = true;
  bool required_ = false;
  bool readOnly_ = false;
  int dataIndex_ = -1;  // column of the row (data fields)
  int calcIndex_ = -1;  // slot of the calculated values
};

class TStringField : public TField {
public:
  explicit TStringField(TComponent* AOwner = nullptr);
  void SetAsString(const String& s) override;
  bool FixedChar = false;
};
class TWideStringField : public TStringField {
public:
  explicit TWideStringField(TComponent* AOwner = nullptr);
};

class TNumericField : public TField {
public:
  using TField::TField;
  const String& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const String& f) { displayFormat_ = f; NotifyLayout(); }
  const String& EditFormat() const { return editFormat_; }
  void SetEditFormat(const String& f) { editFormat_ = f; }

protected:
  String displayFormat_, editFormat_;
};

class TIntegerField : public TNumericField {
public:
  explicit TIntegerField(TComponent* AOwner = nullptr);
  int64_t MinValue = 0, MaxValue = 0;  // both 0: no range check
  void SetAsString(const String& s) override;
  void SetAsInteger(int64_t v) override;
  void SetAsFloat(double v) override;
  void SetAsVariant(const Variant& v) override;

protected:
  void GetText(String& text, bool displayText) const override;
};
class TSmallintField : public TIntegerField {
public:
  explicit TSmallintField(TComponent* AOwner = nullptr);
};
class TWordField : public TIntegerField {
public:
  explicit TWordField(TComponent* AOwner = nullptr);
};
class TLargeintField : public TIntegerField {
public:
  explicit TLargeintField(TComponent* AOwner = nullptr);
};
class TAutoIncField : public TIntegerField {
public:
  explicit TAutoIncField(TComponent* AOwner = nullptr);
};

class TFloatField : public TNumericField {
public:
  explicit TFloatField(TComponent* AOwner = nullptr);
  bool Currency() const { return currency_; }
  void SetCurrency(bool v) { currency_ = v; NotifyLayout(); }
  int Precision = 15;
  void SetAsString(const String& s) override;
  void SetAsFloat(double v) override;
  void SetAsInteger(int64_t v) override { SetAsFloat(double(v)); }
  void SetAsCurrency(vcl::Currency v) override { SetAsFloat(v.ToDouble()); }
  void SetAsVariant(const Variant& v) override;

protected:
  void GetText(String& text, bool displayText) const override;
  bool currency_ = false;
};
class TCurrencyField : public TFloatField {
public:
  explicit TCurrencyField(TComponent* AOwner = nullptr);
};

// Exact decimal kept as Currency (4 decimals).
class TBCDField : public TNumericField {
public:
  explicit TBCDField(TComponent* AOwner = nullptr);
  bool Currency() const { return currency_; }
  void SetCurrency(bool v) { currency_ = v; }
  int Precision = 18;
  void SetAsString(const String& s) override;
  void SetAsFloat(double v) override;
  void SetAsInteger(int64_t v) override;
  void SetAsCurrency(vcl::Currency v) override;
  void SetAsVariant(const Variant& v) override;

protected:
  void GetText(String& text, bool displayText) const override;
  bool currency_ = false;
};
class TFMTBCDField : public TBCDField {
public:
  explicit TFMTBCDField(TComponent* AOwner = nullptr);
};

class TBooleanField : public TField {
public:
  explicit TBooleanField(TComponent* AOwner = nullptr);
  // "True;False" by default; "Sim;Não" and the like.
  const String& DisplayValues() const { return displayValues_; }
  void SetDisplayValues(const String& v);
  String AsString() const override;
  void SetAsString(const String& s) override;
  void SetAsBoolean(bool v) override;
  void SetAsVariant(const Variant& v) override;

protected:
  void GetText(String& text, bool displayText) const override;

private:
  String displayValues_, textTrue_ = "True", textFalse_ = "False";
};

class TDateTimeField : public TField {
public:
  explicit TDateTimeField(TComponent* AOwner = nullptr);
  const String& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const String& f) { displayFormat_ = f; NotifyLayout(); }
  String AsString() const override;
  void SetAsString(const String& s) override;
  void SetAsDateTime(TDateTime v) override;
  void SetAsFloat(double v) override { SetAsDateTime(v); }
  void SetAsVariant(const Variant& v) override;

protected:
  void GetText(String& text, bool displayText) const override;
  virtual String DefaultFormat(TDateTime v) const;
  virtual TDateTime ParseText(const String& s) const;
  String displayFormat_;
};
class TDateField : public TDateTimeField {
public:
  explicit TDateField(TComponent* AOwner = nullptr);

protected:
  String DefaultFormat(TDateTime v) const override;
  TDateTime ParseText(const String& s) const override;
};
class TTimeField : public TDateTimeField {
public:
  explicit TTimeField(TComponent* AOwner = nullptr);

protected:
  String DefaultFormat(TDateTime v) const override;
  TDateTime ParseText(const String& s) const override;
};
class TSQLTimeStampField : public TDateTimeField {
public:
  explicit TSQLTimeStampField(TComponent* AOwner = nullptr);
};

class TBlobField : public TField {
public:
  explicit TBlobField(TComponent* AOwner = nullptr);
  void SetAsString(const String& s) override;
  void SetAsVariant(const Variant& v) override;
  virtual void SetFieldType(TFieldType t);
  int BlobSize() const { return int(Value().AsBytes().size()); }
  void LoadFromFile(const String& fileName);
  void SaveToFile(const String& fileName) const;

protected:
  void GetText(String& text, bool displayText) const override;
};
class TMemoField : public TBlobField {
public:
  explicit TMemoField(TComponent* AOwner = nullptr);
};
class TWideMemoField : public TMemoField {
public:
  explicit TWideMemoField(TComponent* AOwner = nullptr);
};
class TGraphicField : public TBlobField {
public:
  explicit TGraphicField(TComponent* AOwner = nullptr);
};

// A new field of the default class for a data type, owned by AOwner.
TField* CreateDefaultField(TFieldType type, TComponent* AOwner);

class TFields {
public:
  int Count() const { return int(items_.size()); }
  TField* Fields(int i) const { return items_.at(size_t(i)); }
  TField* operator[](int i) const { return Fields(i); }
  TField* FindField(std::string_view name) const;  // case-insensitive; nullptr when absent
  TField* FieldByName(std::string_view name) const;  // EDatabaseError when absent
  int IndexOf(const TField* f) const;
  const std::vector<TField*>& List() const { return items_; }
  // Removes every field (closed dataset): fields the dataset owns are freed, others let go.
  void Clear();

private:
  friend class TDataSet;
  friend class TField;
  TDataSet* owner_ = nullptr;
  std::vector<TField*> items_;
};

// ---------------------------------------------------------------- dataset
class TDataSet : public TComponent {
public:
  explicit TDataSet(TComponent* AOwner = nullptr);
  ~TDataSet() override;

  // Lifecycle
  bool Active() const { return state_ != dsInactive; }
  virtual void SetActive(bool value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return state_; }
  bool Modified() const { return modified_; }
  bool IsEmpty() const;
  bool CanModify() const { return !readOnly_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }

  // Fields
  TFields& Fields() { return fields_; }
  const TFields& Fields() const { return fields_; }
  int FieldCount() const { return fields_.Count(); }
  TFieldDefs& FieldDefs() { return fieldDefs_; }
  const TFieldDefs& FieldDefs() const { return fieldDefs_; }
  TField* FieldByName(std::string_view name) const { return fields_.FieldByName(name); }
  TField* FindField(std::string_view name) const { return fields_.FindField(name); }
  void GetFieldNames(std::vector<String>& names) const;
  // Values of several ";"-separated fields: a single value for one field, else a Text list joined by ";".
  Variant FieldValues(std::string_view names) const;
  bool DefaultFields() const { return defaultFields_; }
  bool AutoCalcFields = true;

  // Navigation (scrolling first posts a pending edit)
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  int MoveBy(int distance);
  bool Bof() const;
  bool Eof() const;
  int RecordCount() const;  // rows that pass the filter and range
  int RecNo() const;        // 1-based; -1 when empty or on a new row not yet posted
  void SetRecNo(int n);
  TBookmark GetBookmark() const;
  bool BookmarkValid(TBookmark b) const;
  void GotoBookmark(TBookmark b);  // EDatabaseError when the row is gone
  void FreeBookmark(TBookmark&) {}
  int CompareBookmarks(TBookmark a, TBookmark b) const;

  // Editing
  void Insert();
  void Append();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void CheckBrowseMode();
  void UpdateRecord();  // data-aware controls write their pending text
  virtual void Refresh();
  void ClearFields();

  // Searching
  bool Locate(std::string_view keyFields, const Variant& keyValue, TLocateOptions options = {});
  bool Locate(std::string_view keyFields, const std::vector<Variant>& keyValues, TLocateOptions options = {});
  // The result fields (";"-separated) of the first row matching, without moving; Null when none.
  Variant Lookup(std::string_view keyFields, const std::vector<Variant>& keyValues, std::string_view resultFields);
  Variant Lookup(std::string_view keyFields, const Variant& keyValue, std::string_view resultFields);

  // Filter, order, master-detail
  const String& Filter() const { return filterText_; }
  void SetFilter(const String& text);
  bool Filtered() const { return filtered_; }
  void SetFiltered(bool on);
  TFilterOptions FilterOptions() const { return filterOptions_; }
  void SetFilterOptions(TFilterOptions o);
  const String& IndexFieldNames() const { return indexFieldNames_; }
  void SetIndexFieldNames(const String& names);
  const String& IndexName() const { return indexName_; }
  void SetIndexName(const String& name);
  TIndexDefs& IndexDefs() { return indexDefs_; }
  void AddIndex(const String& name, const String& fields, TIndexOptions options = {},
                const String& descFields = {}, const String& caseInsFields = {});
  void DeleteIndex(const String& name);
  TDataSource* MasterSource() const { return masterSource_; }
  void SetMasterSource(TDataSource* src);
  const String& MasterFields() const { return masterFields_; }
  void SetMasterFields(const String& names);

  // Data-aware controls
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }
  const std::vector<TDataSource*>& DataSources() const { return dataSources_; }

  // Events
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
  TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh;
  TDataSetNotifyEvent OnNewRecord, OnCalcFields;
  TFilterRecordEvent OnFilterRecord;

  // Published to layouts: IndexFieldNames, Filtered and the notify events.
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

  // Points the fields at row recNo (1-based among the rows shown) without moving or firing
  // events, as a grid does to paint; false when there is no such row. ResetDisplayRecord goes back.
  bool SetDisplayRecord(int recNo);
  void ResetDisplayRecord();

  // Internal value access for fields (the active row).
  const Variant& ActiveValue(const TField* f) const;
  const Variant& OriginalValue(const TField* f) const;
  void SetFieldValue(TField* f, Variant v);
  void DataEvent(TDataEvent event, intptr_t info = 0) {
    if (disableCount_ == 0 && dataSources_.empty()) return;  // no control to tell (every scroll)
    NotifyDataSources(event, info);
  }

protected:
  // Provider hooks
  virtual void OpenCursor(bool infoQuery = false);  // calls InternalOpen
  virtual void InternalOpen();    // define FieldDefs and load rows; default: rows already held
  virtual void CloseCursor();     // calls InternalClose
  virtual void InternalClose();   // default: drops the rows
  virtual void InternalRefresh(); // default: nothing (rows are in memory)
  virtual void InternalPost();    // calls the apply hooks and stores the row
  virtual void InternalDelete();  // calls ApplyDelete and removes the row
  virtual void ApplyInsert(TRecordValues& newValues) {}
  virtual void ApplyUpdate(const TRecordValues& oldValues, TRecordValues& newValues) {}
  virtual void ApplyDelete(const TRecordValues& oldValues) {}
  // Field class for a column (queries make their own choices).
  virtual TField* CreateFieldForDef(const TFieldDef& def);
  // Called when the master row changes; default: re-applies the detail range.
  virtual void MasterChanged();

  // Row loading for providers (no events; the row is resized to the field definitions).
  void ClearRows();
  void ReserveRows(size_t n);
  void LoadRow(TRecordValues&& values);
  // Loads rows until fill returns false: fill gets one value per field definition to overwrite
  // (the previous row's values, so a driver reuses their text buffers; Null for the first row)
  // and returns whether it filled a row.
  void LoadRows(const std::function<bool(Variant* values)>& fill);
  // Loads the remaining rows of a cursor whose columns define the fields (drivers that can write
  // them straight into the stored rows do).
  void LoadRows(IDbCursor& cursor);
  // Loads a row after the others of an open dataset and shows it where the filter and order put
  // it, without moving the cursor (which goes to the first row when there was none).
  void AddRow(TRecordValues&& values);
  // Sharing of rows between cursors (clones).
  std::shared_ptr<TDataStore> Store() const { return store_; }
  void ShareStore(const TDataSet& other);
  void NewStore();
  size_t StoredRowCount() const;

  // Event dispatchers
  virtual void DoBeforeOpen() { if (BeforeOpen) BeforeOpen(this); }
  virtual void DoAfterOpen() { if (AfterOpen) AfterOpen(this); }
  virtual void DoBeforeClose() { if (BeforeClose) BeforeClose(this); }
  virtual void DoAfterClose() { if (AfterClose) AfterClose(this); }
  virtual void DoBeforeInsert() { if (BeforeInsert) BeforeInsert(this); }
  virtual void DoAfterInsert() { if (AfterInsert) AfterInsert(this); }
  virtual void DoBeforeEdit() { if (BeforeEdit) BeforeEdit(this); }
  virtual void DoAfterEdit() { if (AfterEdit) AfterEdit(this); }
  virtual void DoBeforePost() { if (BeforePost) BeforePost(this); }
  virtual void DoAfterPost() { if (AfterPost) AfterPost(this); }
  virtual void DoBeforeCancel() { if (BeforeCancel) BeforeCancel(this); }
  virtual void DoAfterCancel() { if (AfterCancel) AfterCancel(this); }
  virtual void DoBeforeDelete() { if (BeforeDelete) BeforeDelete(this); }
  virtual void DoAfterDelete() { if (AfterDelete) AfterDelete(this); }
  virtual void DoBeforeScroll() { if (BeforeScroll) BeforeScroll(this); }
  virtual void DoAfterScroll() { if (AfterScroll) AfterScroll(this); }
  virtual void DoOnNewRecord() { if (OnNewRecord) OnNewRecord(this); }

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CheckActive() const;
  void CheckInactive() const;
  [[noreturn]] void DatabaseError(const String& msg) const;
  void RebuildView();  // re-applies filter, range and order, keeping the current row

private:
  friend class TField;
  friend class TFields;
  friend class TDataSource;
  friend class TClientDataSet;
  struct SortKey;
  class FilterSource;
  class MasterLink;

  void AddField(TField* f);
  void RemoveField(TField* f);
  void CreateFields();
  void BindFields();
  void SetState(TDataSetState s);
  // Brings the view up to date with the rows; with materialize false the rows of an ordered view
  // that wait for their place (pending_) may stay waiting.
  void SyncView(bool materialize = true);
  void MergePending();
  int AddToView(TDataRow* row);
  TDataRow* CurrentRow() const;
  bool ViewEmpty() const { return view_.empty() && pending_.empty(); }
  void SetCurrent(int index);
  void CalculateFields();
  bool RowPasses(TDataRow* row);
  void PrepareFilter();
  void PrepareOrder();
  void PrepareRange();
  int CompareRows(const TDataRow* a, const TDataRow* b) const;
  int ViewIndexOf(const TDataRow* row, int hint = -1) const;
  int InsertPosition(const TDataRow* row, int hint) const;
  int Reposition(int pos);
  void NotePlacedAfterEquals(int pos);
  void BeginInsertAppend(bool append);
  int FindRow(const std::vector<TField*>& keys, const std::vector<Variant>& values, TLocateOptions opts);
  void ResolveKeyFields(std::string_view names, std::vector<TField*>& out) const;
  void NotifyDataSources(TDataEvent event, intptr_t info);
  void AddDataSource(TDataSource* s);
  void RemoveDataSource(TDataSource* s);
  void ComputeLookup(TField* f);

  TDataSetState state_ = dsInactive;
  bool modified_ = false;
  bool readOnly_ = false;
  bool bof_ = true, eof_ = true;
  bool defaultFields_ = false;
  TFields fields_;
  TFieldDefs fieldDefs_;
  TIndexDefs indexDefs_;
  std::shared_ptr<TDataStore> store_;
  std::vector<TDataRow*> view_;
  // Rows added at the end of the store that an ordered view has not placed yet (they passed the
  // filter and range; they come after every row of view_ in natural order). While there are any,
  // pendingCur_ is the current row and cur_ is not used; MergePending places them.
  std::vector<TDataRow*> pending_;
  TDataRow* pendingCur_ = nullptr;
  // Rows of view_ that compare equal are in natural order, as a rebuild leaves them (an edited
  // or inserted row goes after its equals instead).
  bool tiesInNaturalOrder_ = true;
  uint64_t viewVersion_ = 0;
  int cur_ = -1;                 // index into view_
  int insertPos_ = -1;           // view position of the row being inserted
  TDataRow* editRow_ = nullptr;  // stored row being edited
  TRecordValues editBuf_;
  // The active row's values: the edit buffer (active_), or a stored row (activeRow_) whose
  // values are decoded on demand into activeCache_; at most one is set. originalRow_ is the
  // stored row being edited.
  const Variant* active_ = nullptr;
  const TDataRow* activeRow_ = nullptr;
  const TDataRow* originalRow_ = nullptr;
  // Values decoded from stored rows, one per column, each with the stamp of the row version
  // it came from.
  struct ValueCache {
    std::vector<Variant> values;
    std::vector<uint64_t> stamps;
  };
  mutable ValueCache activeCache_, originalCache_;
  const Variant& StoredValue(const TDataRow* row, int col, ValueCache& cache) const;
  void SetActiveRow(const TDataRow* row) {
    active_ = nullptr;
    activeRow_ = originalRow_ = row;
  }
  void SetActiveBuffer(const Variant* values, const TDataRow* original) {
    active_ = values;
    activeRow_ = nullptr;
    originalRow_ = original;
  }
  bool HasActive() const { return active_ || activeRow_; }
  void ForgetCachedValues();
  std::vector<Variant> calc_;
  int calcCount_ = 0;
  bool displaySaved_ = false;
  int displayRecNo_ = -1;
  const Variant* savedActive_ = nullptr;
  const TDataRow* savedActiveRow_ = nullptr;
  const TDataRow* savedOriginal_ = nullptr;
  std::vector<Variant> savedCalc_;

  String filterText_;
  bool filtered_ = false;
  TFilterOptions filterOptions_;
  std::shared_ptr<void> filterExpr_;  // parsed TFilterExpression
  String indexFieldNames_, indexName_;
  std::vector<SortKey> sortKeys_;
  TDataSource* masterSource_ = nullptr;
  String masterFields_;
  std::unique_ptr<MasterLink> masterLink_;
  std::vector<std::pair<int, Variant>> range_;  // detail range: column, value
  bool rangeActive_ = false;

  int disableCount_ = 0;
  bool pendingChange_ = false;
  std::vector<TDataSource*> dataSources_;
};

// ---------------------------------------------------------------- data source and links
class TDataSource : public TComponent {
public:
  explicit TDataSource(TComponent* AOwner = nullptr);
  ~TDataSource() override;
  TDataSet* DataSet() const { return dataset_; }
  void SetDataSet(TDataSet* ds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool AutoEdit = true;
  TDataSetState State() const;
  // Puts the dataset in edit when AutoEdit is on and it is browsing.
  void Edit();
  bool IsLinkedTo(const TDataSet* ds) const;

  TDataChangeEvent OnDataChange;
  TNotifyEvent OnStateChange;
  TNotifyEvent OnUpdateData;

  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TDataSet;
  friend class TDataLink;
  void DataEvent(TDataEvent event, intptr_t info);
  TDataSet* dataset_ = nullptr;
  bool enabled_ = true;
  TDataSetState lastState_ = dsInactive;
  std::vector<TDataLink*> links_;
};

class TDataLink {
public:
  TDataLink();
  virtual ~TDataLink();
  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* s);
  TDataSet* DataSet() const;
  bool Active() const { return active_; }
  bool Editing() const { return editing_; }
  bool ReadOnly = false;
  bool Edit();  // puts the dataset in edit when allowed; true when editing
  void UpdateRecord();

protected:
  virtual void ActiveChanged() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(int distance) { DataSetChanged(); }
  virtual void RecordChanged(TField* field) {}
  virtual void EditingChanged() {}
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void UpdateData() {}
  virtual void CheckBrowseMode() {}
  virtual void FocusControl(TField* field) {}

private:
  friend class TDataSource;
  friend class TDataSet;
  void DataEvent(TDataEvent event, intptr_t info);
  void UpdateState();
  TDataSource* source_ = nullptr;
  bool active_ = false;
  bool editing_ = false;
  bool updating_ = false;
};

// The link of a control bound to one field.
class TFieldDataLink : public TDataLink {
public:
  const String& FieldName() const { return fieldName_; }
  void SetFieldName(const String& n);
  TField* Field() const { return field_; }
  bool CanModify() const;
  bool Edit();  // only for a field that can be modified
  void Modified() { modified_ = true; }
  void Reset();
  bool IsModified() const { return modified_; }
  TComponent* Control = nullptr;
  // The record's update (before a post) reaches OnUpdateData also when the control holds no change
  // of the user's: a date edit stores the zero date for an edit left empty.
  bool UpdateAlways = false;

  TNotifyEvent OnDataChange, OnEditingChange, OnUpdateData, OnActiveChange;

protected:
  void ActiveChanged() override;
  void LayoutChanged() override;
  void RecordChanged(TField* field) override;
  void EditingChanged() override;
  void UpdateData() override;

private:
  void UpdateField();
  String fieldName_;
  TField* field_ = nullptr;
  bool modified_ = false;
};

// ---------------------------------------------------------------- parameters
class TParam {
public:
  String Name;
  TFieldType DataType = ftUnknown;
  Variant Value;
  // Free text of the parameter's data-type name (some callers keep a display label in it).
  String DataTypeName;
  bool IsNull() const { return Value.IsNull(); }
  void Clear() { Value = Variant(); }
  String AsString() const { return Value.AsString(); }
  int64_t AsInteger() const { return Value.AsInteger(); }
  double AsFloat() const { return Value.AsFloat(); }
  TDateTime AsDateTime() const { return Value.AsDateTime(); }
  void SetAsString(const String& s) { Value = s; DataType = ftString; }
  void SetAsInteger(int64_t v) { Value = Variant((long long)v); DataType = ftInteger; }
  void SetAsFloat(double v) { Value = v; DataType = ftFloat; }
  void SetAsDateTime(TDateTime v) { Value = Variant::FromDate(v); DataType = ftDateTime; }
  void SetAsDate(TDateTime v) { Value = Variant::FromDate(v); DataType = ftDate; }
};

class TParams {
public:
  TParam* Add(const String& name);
  void Clear() { items_.clear(); }
  int Count() const { return int(items_.size()); }
  TParam* Items(int i) const { return items_.at(size_t(i)).get(); }
  TParam* operator[](int i) const { return Items(i); }
  TParam* FindParam(std::string_view name) const;
  TParam* ParamByName(std::string_view name) const;  // EDatabaseError when absent
  // Copies the values of same-named parameters of other.
  void AssignValues(const TParams& other);
  // Becomes a copy of other (names, types, values, data-type names).
  void Assign(const TParams& other);

private:
  std::vector<std::unique_ptr<TParam>> items_;
};

// The field definition of a result column of the database layer (its type after the mapping
// rules): integers, floats, currency, BCD (size = scale), dates, strings (size in characters),
// memos (a CLOB as ftOraClob) and blobs.
TFieldDef* AddFieldDefForColumn(TFieldDefs& defs, const TDbColumn& column);

// Splits "A;B; C" into trimmed, non-empty names.
std::vector<String> SplitFieldNames(std::string_view names);

}  // namespace vcl
