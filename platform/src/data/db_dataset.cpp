#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "db_cells.h"
#include "db_internal.h"
#include "vcl/db.h"
#include "vcl/dbdriver.h"
#include "vcl/dbfilter.h"
#include "vcl/props.h"
#include "vcl/destruction_internal.h"

namespace vcl {

struct TDataRow {
  uint64_t id = 0;
  uint64_t stamp = 0;  // changes whenever the values do
  uint32_t n = 0;
  TCell* cells() { return reinterpret_cast<TCell*>(this + 1); }
  const TCell* cells() const { return reinterpret_cast<const TCell*>(this + 1); }
};
static_assert(sizeof(TDataRow) % alignof(TCell) == 0);

namespace {

constexpr size_t kFirstBlock = 2048, kFullBlock = size_t(1) << 20;

// Full blocks given back by released stores, kept for the next ones (up to kKeep): a query
// opened again reuses memory that is already mapped instead of faulting in fresh pages.
class TBlockPool {
public:
  static TBlockPool& Instance() {
    static auto* pool = new TBlockPool;  // never destroyed: stores may be released at exit
    return *pool;
  }
  std::unique_ptr<std::byte[]> Take() {
    {
      std::lock_guard lock(mutex_);
      if (!free_.empty()) {
        auto b = std::move(free_.back());
        free_.pop_back();
        return b;
      }
    }
    return std::make_unique_for_overwrite<std::byte[]>(kFullBlock);
  }
  void Give(std::unique_ptr<std::byte[]> b) {
    std::lock_guard lock(mutex_);
    if (free_.size() < kKeep) free_.push_back(std::move(b));
  }

private:
  static constexpr size_t kKeep = 32;
  std::mutex mutex_;
  std::vector<std::unique_ptr<std::byte[]>> free_;
};

}  // namespace

void TBlockArena::Reserve(size_t bytes) {
  if (bytes > left_) NewBlock(std::min(bytes, kFullBlock));
}

void TBlockArena::Grow(size_t bytes) {
  NewBlock(std::max(bytes, std::min(std::max(lastBlock_, kFirstBlock / 2) * 2, kFullBlock)));
}

void TBlockArena::Release() {
  for (auto& [block, size] : blocks_)
    if (size == kFullBlock) TBlockPool::Instance().Give(std::move(block));
  blocks_.clear();
  next_ = nullptr;
  left_ = 0;
  lastBlock_ = 0;
}

void TBlockArena::NewBlock(size_t bytes) {
  blocks_.emplace_back(bytes == kFullBlock ? TBlockPool::Instance().Take()
                                           : std::make_unique_for_overwrite<std::byte[]>(bytes),
                       bytes);
  next_ = blocks_.back().first.get();
  left_ = bytes;
  lastBlock_ = std::max(bytes, kFirstBlock);
}

void ThrowValueTooLarge() { throw EDatabaseError("Valor grande demais para um campo"); }

namespace {

void FreeCell(TCell& c) {
  if ((c.kind == Variant::Kind::Text || c.kind == Variant::Kind::Blob) && c.where == TCell::kOwned)
    delete[] c.u.p;
  c.kind = Variant::Kind::Null;
}

// Overwrites out with the value of c, reusing out's text buffer when it holds text already.
template <class T>
void Replace(Variant& out, T value) {  // no temporary Variant to move-assign
  std::destroy_at(&out);
  std::construct_at(&out, value);
}

void GetCell(const TCell& c, Variant& out) {
  switch (c.kind) {
    case Variant::Kind::Null: Replace(out, NullValue{}); return;
    case Variant::Kind::Bool: Replace(out, c.u.i != 0); return;
    case Variant::Kind::Int: Replace(out, int64_t(c.u.i)); return;
    case Variant::Kind::Float: Replace(out, c.u.f); return;
    case Variant::Kind::Curr: Replace(out, Currency::FromRaw(c.u.i)); return;
    case Variant::Kind::Date: Replace(out, DateValue{c.u.f}); return;
    case Variant::Kind::Text:
      if (out.kind() == Variant::Kind::Text) const_cast<String&>(out.GetText()).assign(c.Text());
      else out = Variant(String(c.Text()));
      return;
    case Variant::Kind::Blob:
      if (out.kind() == Variant::Kind::Blob) const_cast<std::string&>(out.AsBytes()).assign(c.Text());
      else out = Variant(Bytes{String(c.Text())});
      return;
  }
}

Variant CellValue(const TCell& c) {
  Variant v;
  GetCell(c, v);
  return v;
}

}  // namespace

struct TDataStore {
  std::vector<TDataRow*> rows;  // natural order
  std::vector<TDataRow*> dead;  // deleted rows other cursors may still show
  uint64_t nextId = 1;
  uint64_t nextStamp = 1;
  uint64_t version = 1;
  size_t ownedCells = 0;  // cells holding a heap block of their own (none after a plain load)
  TBlockArena rowMem, textMem;

  TDataStore() = default;
  TDataStore(const TDataStore&) = delete;
  TDataStore& operator=(const TDataStore&) = delete;
  ~TDataStore() { DestroyAll(); }

  static size_t RowBytes(size_t cols) { return sizeof(TDataRow) + cols * sizeof(TCell); }
  // A row of the given values; shared puts long text in the text blocks. Values past n are Null.
  TDataRow* NewRow(size_t cols, const Variant* values, size_t n, bool shared) {
    TDataRow* row = NewRowUnset(cols);
    TCell* c = row->cells();
    const size_t m = std::min(n, cols);
    size_t i = 0;
    try {
      for (; i < m; ++i) {
        PutCell(c[i], values[i], shared ? &textMem : nullptr);
        if (c[i].where == TCell::kOwned) ++ownedCells;
      }
    } catch (...) {
      SetNull(c + i, cols - i);
      DropNewRow(row);
      throw;
    }
    SetNull(c + m, cols - m);
    return row;
  }
  static void SetNull(TCell* c, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      c[i].u.i = 0;
      c[i].len = 0;
      c[i].kind = Variant::Kind::Null;
      c[i].where = TCell::kInPlace;
    }
  }
  TDataRow* NewRowUnset(size_t cols) {
    auto* row = new (rowMem.Take(RowBytes(cols))) TDataRow();
    row->n = uint32_t(cols);
    row->stamp = nextStamp++;
    return row;
  }
  // Adds the row allocated last after the others (freed when that fails).
  void Append(TDataRow* row) {
    try {
      rows.push_back(row);
    } catch (...) {
      DropNewRow(row);
      throw;
    }
    row->id = nextId++;
    ++version;
  }
  // Frees the row allocated last (nothing else refers to it).
  void DropNewRow(TDataRow* row) {
    FreeCells(row);
    rowMem.GiveBack(row, RowBytes(row->n));
  }
  // Puts values into a row of Null values; shared puts long text in the text blocks.
  void Fill(TDataRow* row, const Variant* values, size_t n, bool shared) {
    TCell* c = row->cells();
    const size_t m = std::min(n, size_t(row->n));
    for (size_t i = 0; i < m; ++i) {
      PutCell(c[i], values[i], shared ? &textMem : nullptr);
      if (c[i].where == TCell::kOwned) ++ownedCells;
    }
  }
  // New values for a stored row (an edit posted).
  void Update(TDataRow* row, const Variant* values, size_t n) {
    FreeCells(row);
    Fill(row, values, n, false);
    row->stamp = nextStamp++;
  }
  void FreeCells(TDataRow* row) {
    if (!ownedCells) return;
    TCell* c = row->cells();
    for (uint32_t i = 0; i < row->n; ++i) {
      if (c[i].where == TCell::kOwned && (c[i].kind == Variant::Kind::Text || c[i].kind == Variant::Kind::Blob))
        --ownedCells;
      FreeCell(c[i]);
    }
  }
  TRecordValues Values(const TDataRow* row) const {
    TRecordValues out(row->n);
    for (uint32_t i = 0; i < row->n; ++i) GetCell(row->cells()[i], out[i]);
    return out;
  }
  void DestroyAll() {
    for (TDataRow* r : rows) FreeCells(r);
    for (TDataRow* r : dead) FreeCells(r);
    rows.clear();
    dead.clear();
    rowMem.Release();
    textMem.Release();
  }
};

struct TDataSet::SortKey {
  int col;
  bool desc;
  bool caseIns;
};

// Filter expressions read the dataset's fields of the row being tested.
class TDataSet::FilterSource : public TFilterFieldSource {
public:
  explicit FilterSource(const TDataSet* ds) : ds_(ds) {}
  int FindFilterField(std::string_view name) const override {
    TField* f = ds_->fields_.FindField(name);
    return f ? ds_->fields_.IndexOf(f) : -1;
  }
  TFieldType FilterFieldType(int i) const override { return ds_->fields_[i]->DataType(); }
  const Variant& FilterFieldValue(int i) const override { return ds_->ActiveValue(ds_->fields_[i]); }

private:
  const TDataSet* ds_;
};

class TDataSet::MasterLink : public TDataLink {
public:
  explicit MasterLink(TDataSet* detail) : detail_(detail) {}

protected:
  void ActiveChanged() override { Changed(); }
  void DataSetChanged() override { Changed(); }
  void DataSetScrolled(int) override { Changed(); }
  void RecordChanged(TField* f) override {
    if (f) Changed();
  }

private:
  void Changed() {
    if (detail_->Active()) detail_->MasterChanged();
  }
  TDataSet* detail_;
};

namespace {
const String kNotEditing = "Conjunto de dados não está em modo de edição ou inserção";
const String kClosed = "Não é possível executar esta operação em um conjunto de dados fechado";
const String kOpen = "Não é possível executar esta operação em um conjunto de dados aberto";
const String kEmpty = "Não é possível executar esta operação em um conjunto de dados vazio";
const String kReadOnly = "Não é possível modificar um conjunto de dados somente leitura";
}  // namespace

// ---------------------------------------------------------------- construction
TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner), store_(std::make_shared<TDataStore>()) {
  fields_.owner_ = this;
}

TDataSet::~TDataSet() {
  // Closing on destruction fires no events: their handlers may belong to objects already gone.
  state_ = dsInactive;
  SetActiveRow(nullptr);
  for (TDataSource* s : std::vector<TDataSource*>(dataSources_)) {
    s->dataset_ = nullptr;
    for (TDataLink* l : std::vector<TDataLink*>(s->links_)) detail::WhileDestroying([l] { l->UpdateState(); });
  }
  dataSources_.clear();
  masterLink_.reset();
  for (TField* f : fields_.items_) f->dataset_ = nullptr;
  fields_.items_.clear();
}

void TDataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == masterSource_) {
    masterSource_ = nullptr;
    if (masterLink_) masterLink_->SetDataSource(nullptr);
  }
}

void TDataSet::DatabaseError(const String& msg) const {
  throw EDatabaseError(Name().empty() ? msg : Name() + ": " + msg);
}
void TDataSet::CheckActive() const {
  if (state_ == dsInactive) DatabaseError(kClosed);
}
void TDataSet::CheckInactive() const {
  if (state_ != dsInactive) DatabaseError(kOpen);
}

// ---------------------------------------------------------------- fields
void TDataSet::AddField(TField* f) {
  fields_.items_.push_back(f);
  f->dataset_ = this;
}

void TDataSet::RemoveField(TField* f) {
  auto& v = fields_.items_;
  v.erase(std::remove(v.begin(), v.end(), f), v.end());
  f->dataset_ = nullptr;
}

TField* TDataSet::CreateFieldForDef(const TFieldDef& def) { return CreateDefaultField(def.DataType, this); }

void TDataSet::CreateFields() {
  for (int i = 0; i < fieldDefs_.Count(); ++i) {
    const TFieldDef& d = *fieldDefs_[i];
    TField* f = CreateFieldForDef(d);
    f->fieldName_ = d.Name;
    if (f->DataType() == ftString || f->DataType() == ftWideString || f->DataType() == ftFixedChar ||
        (d.Size > 0 && (f->DataType() == ftBCD || f->DataType() == ftFMTBcd)))
      f->size_ = d.Size;
    f->required_ = d.Required;
    AddField(f);
  }
  defaultFields_ = true;
}

void TDataSet::BindFields() {
  calcCount_ = 0;
  for (TField* f : fields_.items_) {
    f->dataIndex_ = f->calcIndex_ = -1;
    if (f->kind_ == fkData) {
      int idx = fieldDefs_.IndexOf(f->fieldName_);
      if (idx < 0) DatabaseError("Campo " + dbi::Quoted(f->fieldName_) + " não encontrado");
      f->dataIndex_ = idx;
    } else {
      f->calcIndex_ = calcCount_++;
    }
  }
  calc_.assign(size_t(calcCount_), Variant());
}

void TDataSet::GetFieldNames(std::vector<String>& names) const {
  names.clear();
  if (fields_.Count())
    for (TField* f : fields_.items_) names.push_back(f->FieldName());
  else
    for (int i = 0; i < fieldDefs_.Count(); ++i) names.push_back(fieldDefs_[i]->Name);
}

Variant TDataSet::FieldValues(std::string_view names) const {
  auto list = SplitFieldNames(names);
  if (list.size() == 1) return FieldByName(list[0])->Value();
  String out;
  for (size_t i = 0; i < list.size(); ++i) out += (i ? ";" : "") + FieldByName(list[i])->AsString();
  return out;
}

const Variant& TDataSet::StoredValue(const TDataRow* row, int col, ValueCache& cache) const {
  if (col < 0 || uint32_t(col) >= row->n) return Null;
  const size_t c = size_t(col);
  if (c >= cache.values.size()) {
    cache.values.resize(row->n);
    cache.stamps.resize(row->n, 0);
  }
  Variant& v = cache.values[c];
  if (cache.stamps[c] != row->stamp) {
    GetCell(row->cells()[c], v);
    cache.stamps[c] = row->stamp;
  }
  return v;
}

// Stamps count per store: values decoded from another store are stale.
void TDataSet::ForgetCachedValues() {
  std::fill(activeCache_.stamps.begin(), activeCache_.stamps.end(), 0);
  std::fill(originalCache_.stamps.begin(), originalCache_.stamps.end(), 0);
}

const Variant& TDataSet::ActiveValue(const TField* f) const {
  if (f->calcIndex_ >= 0) return size_t(f->calcIndex_) < calc_.size() ? calc_[size_t(f->calcIndex_)] : Null;
  if (f->dataIndex_ < 0) return Null;
  if (active_) return active_[f->dataIndex_];
  return activeRow_ ? StoredValue(activeRow_, f->dataIndex_, activeCache_) : Null;
}

const Variant& TDataSet::OriginalValue(const TField* f) const {
  if (state_ == dsEdit) return originalRow_ ? StoredValue(originalRow_, f->dataIndex_, originalCache_) : Null;
  if (state_ == dsInsert) return Null;
  return ActiveValue(f);
}

void TDataSet::SetFieldValue(TField* f, Variant v) {
  if (f->calcIndex_ >= 0) {
    if (state_ != dsCalcFields && state_ != dsFilter)
      DatabaseError("O campo " + dbi::Quoted(f->DisplayLabel()) + " não pode ser modificado");
    calc_[size_t(f->calcIndex_)] = std::move(v);
    return;
  }
  if (state_ == dsCalcFields || state_ == dsFilter)
    DatabaseError("O campo " + dbi::Quoted(f->DisplayLabel()) + " não pode ser modificado");
  if (state_ != dsEdit && state_ != dsInsert) DatabaseError(kNotEditing);
  if (f->dataIndex_ < 0) DatabaseError("Campo " + dbi::Quoted(f->FieldName()) + " não encontrado");
  Variant& slot = editBuf_[size_t(f->dataIndex_)];
  Variant old = std::move(slot);
  slot = std::move(v);
  if (f->OnValidate) {
    try {
      f->OnValidate(f);
    } catch (...) {
      editBuf_[size_t(f->dataIndex_)] = std::move(old);
      throw;
    }
  }
  modified_ = true;
  if (f->OnChange) f->OnChange(f);
  if (AutoCalcFields) CalculateFields();
  DataEvent(deFieldChange, intptr_t(f));
}

void TDataSet::ClearFields() {
  if (state_ != dsEdit && state_ != dsInsert) DatabaseError(kNotEditing);
  for (auto& v : editBuf_) v = Variant();
  modified_ = true;
  CalculateFields();
  DataEvent(deRecordChange);
}

// ---------------------------------------------------------------- rows
void TDataSet::NewStore() {
  store_ = std::make_shared<TDataStore>();
  ForgetCachedValues();
  view_.clear();
  pending_.clear();
  pendingCur_ = nullptr;
  viewVersion_ = 0;
}

void TDataSet::ShareStore(const TDataSet& other) {
  store_ = other.store_;
  ForgetCachedValues();
  fieldDefs_ = other.fieldDefs_;
  viewVersion_ = 0;
}

size_t TDataSet::StoredRowCount() const { return store_->rows.size(); }

void TDataSet::ClearRows() {
  auto& st = *store_;
  if (store_.use_count() > 1) {
    st.dead.insert(st.dead.end(), st.rows.begin(), st.rows.end());
    st.rows.clear();
  } else {
    if (state_ != dsInactive) {
      SetActiveRow(nullptr);
      view_.clear();  // cur_ stays: a reload keeps the position by number
      pending_.clear();
      pendingCur_ = nullptr;
    }
    st.DestroyAll();
  }
  ++st.version;
}

void TDataSet::ReserveRows(size_t n) {
  store_->rows.reserve(store_->rows.size() + n);
  store_->rowMem.Reserve(n * TDataStore::RowBytes(size_t(fieldDefs_.Count())));
}

void TDataSet::LoadRow(TRecordValues&& values) {
  TDataStore& st = *store_;
  st.Append(st.NewRow(size_t(fieldDefs_.Count()), values.data(), values.size(), true));
}

void TDataSet::LoadRows(const std::function<bool(Variant* values)>& fill) {
  TDataStore& st = *store_;
  const size_t cols = size_t(fieldDefs_.Count());
  TRecordValues values(cols);
  while (fill(values.data())) {
    st.Append(st.NewRow(cols, values.data(), cols, true));
  }
}

void TDataSet::LoadRows(IDbCursor& cursor) {
  auto* direct = dynamic_cast<dbi::ICellCursor*>(&cursor);
  if (!direct) {
    LoadRows([&](Variant* values) { return cursor.FetchValues(values); });
    return;
  }
  TDataStore& st = *store_;
  const size_t cols = size_t(fieldDefs_.Count());
  const size_t given = std::min(cols, cursor.Columns().size());
  for (;;) {
    TDataRow* row = st.NewRowUnset(cols);
    TCell* c = row->cells();
    TCellWriter cells(c, given, st.textMem);
    bool got;
    try {
      got = direct->FetchCells(cells);
    } catch (...) {
      TDataStore::SetNull(c, cols);  // the cursor left nothing to free
      st.DropNewRow(row);
      throw;
    }
    if (!got) {
      TDataStore::SetNull(c, cols);
      st.DropNewRow(row);
      return;
    }
    TDataStore::SetNull(c + given, cols - given);
    st.Append(row);
  }
}

void TDataSet::AddRow(TRecordValues&& values) {
  const bool inSync = viewVersion_ == store_->version;
  LoadRow(std::move(values));
  if (!inSync || state_ != dsBrowse || !tiesInNaturalOrder_) {  // a rebuild puts equal rows in natural order
    RebuildView();
    return;
  }
  viewVersion_ = store_->version;
  AddToView(store_->rows.back());  // rows placed in view_ go last: the current index stays right
  if (!pending_.empty()) {
    CalculateFields();
    return;
  }
  if (cur_ < 0 || size_t(cur_) >= view_.size()) cur_ = std::min(std::max(cur_, 0), int(view_.size()) - 1);
  SetCurrent(cur_);
  if (view_.empty()) bof_ = eof_ = true;
}

// ---------------------------------------------------------------- open and close
void TDataSet::OpenCursor(bool) { InternalOpen(); }
void TDataSet::InternalOpen() {}
void TDataSet::CloseCursor() { InternalClose(); }
void TDataSet::InternalClose() { NewStore(); }
void TDataSet::InternalRefresh() {}

void TDataSet::SetActive(bool value) {
  if (value == Active()) return;
  if (value) {
    DoBeforeOpen();
    try {
      OpenCursor(false);
      if (fields_.Count() == 0) CreateFields();
      else defaultFields_ = false;
      if (fieldDefs_.Count() == 0) {
        // Rows defined by persistent fields alone.
        for (TField* f : fields_.items_)
          if (f->FieldKind() == fkData) fieldDefs_.Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
      }
      BindFields();
      state_ = dsBrowse;
      PrepareFilter();
      PrepareOrder();
      PrepareRange();
      viewVersion_ = 0;
      cur_ = 0;
      RebuildView();
      SetCurrent(view_.empty() ? -1 : 0);
    } catch (...) {
      state_ = dsInactive;
      view_.clear();
      pending_.clear();
      pendingCur_ = nullptr;
      SetActiveRow(nullptr);
      try {
        CloseCursor();
      } catch (...) {
      }
      if (defaultFields_) {
        for (TField* f : std::vector<TField*>(fields_.items_)) delete f;
        defaultFields_ = false;
      }
      throw;
    }
    bof_ = true;
    eof_ = view_.empty();
    state_ = dsInactive;
    SetState(dsBrowse);
    DoAfterOpen();
    if (!view_.empty()) DoAfterScroll();
  } else {
    DoBeforeClose();
    editBuf_.clear();
    editRow_ = nullptr;
    modified_ = false;
    CloseCursor();
    view_.clear();
    pending_.clear();
    pendingCur_ = nullptr;
    for (auto& v : calc_) v = Variant();
    cur_ = -1;
    SetActiveRow(nullptr);
    SetState(dsInactive);
    if (defaultFields_) {
      for (TField* f : std::vector<TField*>(fields_.items_)) delete f;
      defaultFields_ = false;
    }
    bof_ = eof_ = true;
    DoAfterClose();
  }
}

void TDataSet::SetState(TDataSetState s) {
  if (state_ == s) return;
  state_ = s;
  modified_ = false;
  DataEvent(deUpdateState);
}

bool TDataSet::IsEmpty() const {
  if (state_ == dsInactive) return true;
  const_cast<TDataSet*>(this)->SyncView(false);
  return ViewEmpty() && state_ != dsInsert;
}

// ---------------------------------------------------------------- view: filter, range, order
void TDataSet::PrepareFilter() {
  filterExpr_.reset();
  if (!filtered_ || Trim(filterText_).empty()) return;
  auto expr = std::make_shared<TFilterExpression>();
  expr->Parse(filterText_);
  FilterSource src(this);
  expr->Bind(src, filterOptions_.Contains(foCaseInsensitive), !filterOptions_.Contains(foNoPartialCompare));
  filterExpr_ = expr;
}

void TDataSet::PrepareOrder() {
  sortKeys_.clear();
  auto addKey = [&](const String& name, bool desc, bool caseIns) {
    TField* f = fields_.FindField(name);
    if (!f) DatabaseError("Campo " + dbi::Quoted(name) + " não encontrado");
    if (f->dataIndex_ < 0) DatabaseError("O campo " + dbi::Quoted(name) + " não pode ser usado em um índice");
    sortKeys_.push_back({f->dataIndex_, desc, caseIns});
  };
  if (!Trim(indexFieldNames_).empty()) {
    for (String name : SplitFieldNames(indexFieldNames_)) {
      bool desc = false, caseIns = false;
      // "NOME:D" descending, ":N" without regard to case, ":A" ascending; a trailing " ASC" or " DESC".
      auto colon = name.rfind(':');
      if (colon != String::npos) {
        String opts = UpperCase(name.substr(colon + 1));
        name = Trim(name.substr(0, colon));
        desc = opts.find('D') != String::npos;
        caseIns = opts.find('N') != String::npos;
      } else {
        String up = UpperCase(name);
        if (up.size() > 5 && up.compare(up.size() - 5, 5, " DESC") == 0) {
          desc = true;
          name = Trim(name.substr(0, name.size() - 5));
        } else if (up.size() > 4 && up.compare(up.size() - 4, 4, " ASC") == 0) {
          name = Trim(name.substr(0, name.size() - 4));
        }
      }
      addKey(name, desc, caseIns);
    }
  } else if (!indexName_.empty()) {
    TIndexDef* d = indexDefs_.Find(indexName_);
    auto desc = SplitFieldNames(d->DescFields);
    auto ci = SplitFieldNames(d->CaseInsFields);
    auto has = [](const std::vector<String>& l, const String& n) {
      return std::any_of(l.begin(), l.end(), [&](const String& x) { return SameText(x, n); });
    };
    for (const String& name : SplitFieldNames(d->Fields))
      addKey(name, d->Options.Contains(ixDescending) || has(desc, name),
             d->Options.Contains(ixCaseInsensitive) || has(ci, name));
  }
}

void TDataSet::PrepareRange() {
  range_.clear();
  rangeActive_ = false;
  if (!masterSource_ || !masterSource_->DataSet() || !masterSource_->DataSet()->Active()) return;
  auto masters = SplitFieldNames(masterFields_);
  if (masters.empty()) return;
  TDataSet* m = masterSource_->DataSet();
  // Detail fields: the leading fields of the order, else the master's names.
  std::vector<String> details;
  if (!Trim(indexFieldNames_).empty()) {
    for (String n : SplitFieldNames(indexFieldNames_)) {
      auto c = n.rfind(':');
      details.push_back(c == String::npos ? n : Trim(n.substr(0, c)));
    }
  } else if (!indexName_.empty()) {
    details = SplitFieldNames(indexDefs_.Find(indexName_)->Fields);
  }
  for (size_t i = 0; i < masters.size(); ++i) {
    const String& dn = i < details.size() ? details[i] : masters[i];
    TField* df = fields_.FindField(dn);
    if (!df || df->dataIndex_ < 0) DatabaseError("Campo " + dbi::Quoted(dn) + " não encontrado");
    TField* mf = m->FieldByName(masters[i]);
    range_.push_back({df->dataIndex_, mf->Value()});
  }
  rangeActive_ = true;
}

static int CompareValues(const Variant& a, const Variant& b, bool caseIns) {
  if (a.kind() == Variant::Kind::Text && b.kind() == Variant::Kind::Text)
    return CollateText(a.GetText(), b.GetText(), caseIns);
  return a.Compare(b);
}

// As CompareValues, on stored values.
static int CompareCells(const TCell& a, const TCell& b, bool caseIns) {
  if (a.IsText() && b.IsText()) return CollateText(a.Text(), b.Text(), caseIns);
  return CompareValues(CellValue(a), CellValue(b), caseIns);
}

static int CompareCell(const TCell& a, const Variant& b, bool caseIns) {
  if (a.IsText() && b.kind() == Variant::Kind::Text) return CollateText(a.Text(), b.GetText(), caseIns);
  return CompareValues(CellValue(a), b, caseIns);
}

int TDataSet::CompareRows(const TDataRow* a, const TDataRow* b) const {
  for (const SortKey& k : sortKeys_) {
    int c = CompareCells(a->cells()[k.col], b->cells()[k.col], k.caseIns);
    if (c) return k.desc ? -c : c;
  }
  return 0;
}

bool TDataSet::RowPasses(TDataRow* row) {
  if (rangeActive_) {
    for (auto& [col, val] : range_) {
      const TCell& v = row->cells()[col];
      if (val.IsNull() || v.kind == Variant::Kind::Null || CompareCell(v, val, false) != 0) return false;
    }
  }
  if (!filtered_ || (!filterExpr_ && !OnFilterRecord)) return true;
  const Variant* savedActive = active_;
  const TDataRow* savedActiveRow = activeRow_;
  TDataSetState savedState = state_;
  active_ = nullptr;
  activeRow_ = row;
  state_ = dsFilter;
  bool accept = true;
  try {
    if (calcCount_) {
      state_ = savedState;
      CalculateFields();
      state_ = dsFilter;
    }
    if (filterExpr_) accept = static_cast<TFilterExpression*>(filterExpr_.get())->Evaluate(FilterSource(this));
    if (accept && OnFilterRecord) OnFilterRecord(this, accept);
  } catch (...) {
    active_ = savedActive;
    activeRow_ = savedActiveRow;
    state_ = savedState;
    throw;
  }
  active_ = savedActive;
  activeRow_ = savedActiveRow;
  state_ = savedState;
  return accept;
}

void TDataSet::RebuildView() {
  TDataRow* current = CurrentRow();
  int oldCur = cur_;
  pending_.clear();
  pendingCur_ = nullptr;
  tiesInNaturalOrder_ = true;
  view_.clear();
  view_.reserve(store_->rows.size());
  for (TDataRow* r : store_->rows)
    if (RowPasses(r)) view_.push_back(r);
  if (!sortKeys_.empty()) {
    // Sort (first key, row) pairs: one indirection less per comparison.
    const SortKey k0 = sortKeys_[0];
    std::vector<std::pair<const TCell*, TDataRow*>> keyed;
    keyed.reserve(view_.size());
    for (TDataRow* r : view_) keyed.emplace_back(&r->cells()[k0.col], r);
    std::stable_sort(keyed.begin(), keyed.end(), [this, &k0](const auto& a, const auto& b) {
      int c = CompareCells(*a.first, *b.first, k0.caseIns);
      if (c) return k0.desc ? c > 0 : c < 0;
      for (size_t i = 1; i < sortKeys_.size(); ++i) {
        const SortKey& k = sortKeys_[i];
        c = CompareCells(a.second->cells()[k.col], b.second->cells()[k.col], k.caseIns);
        if (c) return k.desc ? c > 0 : c < 0;
      }
      return false;
    });
    for (size_t i = 0; i < keyed.size(); ++i) view_[i] = keyed[i].second;
  }
  viewVersion_ = store_->version;
  int idx = current ? ViewIndexOf(current, oldCur) : -1;
  if (idx < 0) idx = std::min(std::max(oldCur, 0), int(view_.size()) - 1);
  if (state_ == dsBrowse || state_ == dsInactive) SetCurrent(idx);
  else cur_ = idx;
  if (view_.empty()) bof_ = eof_ = true;
}

void TDataSet::SyncView(bool materialize) {
  if (state_ == dsInactive) return;
  if (viewVersion_ != store_->version && state_ == dsBrowse) RebuildView();
  else if (materialize) MergePending();
}

// The pending rows go to their places: sorted among themselves in natural order, then merged
// after the rows of the view that compare equal, as a rebuild would place them.
void TDataSet::MergePending() {
  if (pending_.empty()) return;
  auto less = [this](const TDataRow* a, const TDataRow* b) { return CompareRows(a, b) < 0; };
  std::stable_sort(pending_.begin(), pending_.end(), less);
  std::vector<TDataRow*> merged;
  merged.reserve(view_.size() + pending_.size());
  std::merge(view_.begin(), view_.end(), pending_.begin(), pending_.end(), std::back_inserter(merged), less);
  view_.swap(merged);
  TDataRow* current = pendingCur_;
  pending_.clear();
  pendingCur_ = nullptr;
  int idx = current ? ViewIndexOf(current) : -1;
  cur_ = idx >= 0 ? idx : std::min(std::max(cur_, 0), int(view_.size()) - 1);
}

// Shows a row just added at the end of the store in a view that was in sync with the store
// before: at the end of the view, at its place in the order, or among the pending rows of an
// ordered view when it belongs before the last row. Returns its index in view_, -1 when the
// filter or range leaves it out, -2 when it waits among the pending rows. The cursor's row stays
// current (cur_ is not moved: an index at or after the returned one now names the next row).
int TDataSet::AddToView(TDataRow* row) {
  if (!RowPasses(row)) return -1;
  if (pending_.empty()) {
    if (sortKeys_.empty() || view_.empty() || CompareRows(view_.back(), row) <= 0) {
      view_.push_back(row);
      return int(view_.size()) - 1;
    }
    pendingCur_ = cur_ >= 0 && size_t(cur_) < view_.size() ? view_[size_t(cur_)] : nullptr;
  }
  pending_.push_back(row);
  return -2;
}

TDataRow* TDataSet::CurrentRow() const {
  if (!pending_.empty()) return pendingCur_;
  return cur_ >= 0 && size_t(cur_) < view_.size() ? view_[size_t(cur_)] : nullptr;
}

int TDataSet::ViewIndexOf(const TDataRow* row, int hint) const {
  if (hint >= 0 && size_t(hint) < view_.size() && view_[size_t(hint)] == row) return hint;
  for (size_t i = 0; i < view_.size(); ++i)
    if (view_[i] == row) return int(i);
  return -1;
}

void TDataSet::SetCurrent(int index) {
  cur_ = index;
  SetActiveRow((index >= 0 && size_t(index) < view_.size()) ? view_[size_t(index)] : nullptr);
  if (!activeRow_) cur_ = -1;
  CalculateFields();
}

void TDataSet::CalculateFields() {
  if (!calcCount_) return;
  for (auto& v : calc_) v = Variant();
  if (!HasActive()) return;
  TDataSetState saved = state_;
  state_ = dsCalcFields;
  try {
    for (TField* f : fields_.items_)
      if (f->kind_ == fkLookup) ComputeLookup(f);
    if (OnCalcFields) OnCalcFields(this);
  } catch (...) {
    state_ = saved;
    throw;
  }
  state_ = saved;
}

void TDataSet::ComputeLookup(TField* f) {
  if (!f->LookupDataSet || !f->LookupDataSet->Active()) return;
  std::vector<Variant> keys;
  for (const String& k : SplitFieldNames(f->KeyFields)) keys.push_back(FieldByName(k)->Value());
  calc_[size_t(f->calcIndex_)] = f->LookupDataSet->Lookup(f->LookupKeyFields, keys, f->LookupResultField);
}

// ---------------------------------------------------------------- filter and order setters
void TDataSet::SetFilter(const String& text) {
  if (text == filterText_) return;
  if (Active()) CheckBrowseMode();
  String old = filterText_;
  filterText_ = text;
  if (Active() && filtered_) {
    try {
      PrepareFilter();
    } catch (...) {
      filterText_ = old;
      PrepareFilter();
      throw;
    }
    RebuildView();
    First();
  }
}

void TDataSet::SetFiltered(bool on) {
  if (on == filtered_) return;
  if (Active()) CheckBrowseMode();
  filtered_ = on;
  if (Active()) {
    try {
      PrepareFilter();
    } catch (...) {
      filtered_ = !on;
      PrepareFilter();
      throw;
    }
    RebuildView();
    First();
  }
}

void TDataSet::SetFilterOptions(TFilterOptions o) {
  if (o.bits == filterOptions_.bits) return;
  if (Active()) CheckBrowseMode();
  filterOptions_ = o;
  if (Active() && filtered_) {
    PrepareFilter();
    RebuildView();
    First();
  }
}

void TDataSet::SetIndexFieldNames(const String& names) {
  if (names == indexFieldNames_ && indexName_.empty()) return;
  if (Active()) CheckBrowseMode();
  String oldNames = indexFieldNames_, oldName = indexName_;
  indexFieldNames_ = names;
  indexName_.clear();
  if (Active()) {
    try {
      PrepareOrder();
      PrepareRange();
    } catch (...) {
      indexFieldNames_ = oldNames;
      indexName_ = oldName;
      PrepareOrder();
      throw;
    }
    RebuildView();
    DataEvent(deDataSetChange);
  }
}

void TDataSet::SetIndexName(const String& name) {
  if (name == indexName_ && indexFieldNames_.empty()) return;
  if (Active()) CheckBrowseMode();
  if (!name.empty()) indexDefs_.Find(name);  // raises for an unknown index
  String oldNames = indexFieldNames_, oldName = indexName_;
  indexName_ = name;
  indexFieldNames_.clear();
  if (Active()) {
    try {
      PrepareOrder();
      PrepareRange();
    } catch (...) {
      indexFieldNames_ = oldNames;
      indexName_ = oldName;
      PrepareOrder();
      throw;
    }
    RebuildView();
    DataEvent(deDataSetChange);
  }
}

void TDataSet::AddIndex(const String& name, const String& fields, TIndexOptions options, const String& descFields,
                        const String& caseInsFields) {
  if (indexDefs_.IndexOf(name) >= 0) DatabaseError("Nome de índice duplicado: " + name);
  TIndexDef* d = indexDefs_.Add(name, fields, options);
  d->DescFields = descFields;
  d->CaseInsFields = caseInsFields;
}

void TDataSet::DeleteIndex(const String& name) {
  int i = indexDefs_.IndexOf(name);
  if (i < 0) DatabaseError("Índice " + dbi::Quoted(name) + " não encontrado");
  if (SameText(indexName_, name)) SetIndexName("");
  indexDefs_.Delete(i);
}

void TDataSet::SetMasterSource(TDataSource* src) {
  if (src == masterSource_) return;
  if (src && src->DataSet() == this) DatabaseError("Referência circular de fonte de dados");
  if (masterSource_) RemoveFreeNotification(masterSource_);
  masterSource_ = src;
  if (src) {
    FreeNotification(src);
    if (!masterLink_) masterLink_ = std::make_unique<MasterLink>(this);
  }
  if (masterLink_) masterLink_->SetDataSource(src);
  if (Active()) MasterChanged();
}

void TDataSet::SetMasterFields(const String& names) {
  masterFields_ = names;
  if (Active()) MasterChanged();
}

void TDataSet::MasterChanged() {
  if (!Active()) return;
  CheckBrowseMode();
  auto oldRange = range_;
  bool oldActive = rangeActive_;
  PrepareRange();
  bool same = oldActive == rangeActive_ && oldRange.size() == range_.size();
  for (size_t i = 0; same && i < range_.size(); ++i)
    same = oldRange[i].first == range_[i].first && oldRange[i].second.IsNull() == range_[i].second.IsNull() &&
           oldRange[i].second == range_[i].second;
  if (same && viewVersion_ == store_->version) return;
  RebuildView();
  First();
}

// ---------------------------------------------------------------- navigation
void TDataSet::First() {
  CheckActive();
  CheckBrowseMode();
  DoBeforeScroll();
  SyncView();
  SetCurrent(view_.empty() ? -1 : 0);
  bof_ = true;
  eof_ = view_.empty();
  DataEvent(deDataSetChange);
  DoAfterScroll();
}

void TDataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  DoBeforeScroll();
  SyncView();
  SetCurrent(int(view_.size()) - 1);
  eof_ = true;
  bof_ = view_.empty();
  DataEvent(deDataSetChange);
  DoAfterScroll();
}

int TDataSet::MoveBy(int distance) {
  CheckActive();
  CheckBrowseMode();
  DoBeforeScroll();
  SyncView();
  int n = int(view_.size()), moved = 0;
  if (n == 0) {
    bof_ = eof_ = true;
  } else if (distance > 0) {
    int target = cur_ + distance;
    if (target >= n) {
      moved = n - 1 - cur_;
      target = n - 1;
      eof_ = true;
    } else {
      moved = distance;
      eof_ = false;
    }
    if (moved) bof_ = false;
    SetCurrent(target);
  } else if (distance < 0) {
    int target = cur_ + distance;
    if (target < 0) {
      moved = -cur_;
      target = 0;
      bof_ = true;
    } else {
      moved = distance;
      bof_ = false;
    }
    if (moved) eof_ = false;
    SetCurrent(target);
  }
  if (moved) DataEvent(deDataSetScroll, moved);
  DoAfterScroll();
  return moved;
}

bool TDataSet::Bof() const {
  if (state_ == dsBrowse && viewVersion_ != store_->version) const_cast<TDataSet*>(this)->SyncView();
  return bof_;
}

bool TDataSet::Eof() const {
  if (state_ == dsBrowse && viewVersion_ != store_->version) const_cast<TDataSet*>(this)->SyncView();
  return eof_;
}

int TDataSet::RecordCount() const {
  if (state_ == dsInactive) return 0;
  const_cast<TDataSet*>(this)->SyncView(false);
  return int(view_.size() + pending_.size());
}

int TDataSet::RecNo() const {
  if (displaySaved_ && state_ != dsInactive) return displayRecNo_;
  if (state_ == dsInactive || state_ == dsInsert) return -1;
  const_cast<TDataSet*>(this)->SyncView();
  return cur_ >= 0 ? cur_ + 1 : -1;
}

void TDataSet::SetRecNo(int n) {
  CheckActive();
  CheckBrowseMode();
  SyncView();
  if (view_.empty()) return;
  n = std::clamp(n, 1, int(view_.size()));
  if (n - 1 == cur_) return;
  DoBeforeScroll();
  SetCurrent(n - 1);
  bof_ = eof_ = false;
  DataEvent(deDataSetChange);
  DoAfterScroll();
}

TBookmark TDataSet::GetBookmark() const {
  if (state_ == dsInactive || state_ == dsInsert) return {};
  if (state_ == dsEdit && editRow_) return {editRow_->id};
  const TDataRow* row = CurrentRow();
  return row ? TBookmark{row->id} : TBookmark{};
}

bool TDataSet::BookmarkValid(TBookmark b) const {
  if (!b || state_ == dsInactive) return false;
  const_cast<TDataSet*>(this)->SyncView();
  return std::any_of(view_.begin(), view_.end(), [&](const TDataRow* r) { return r->id == b.id; });
}

void TDataSet::GotoBookmark(TBookmark b) {
  CheckActive();
  CheckBrowseMode();
  SyncView();
  int idx = -1;
  for (size_t i = 0; i < view_.size() && idx < 0; ++i)
    if (view_[i]->id == b.id) idx = int(i);
  if (idx < 0) DatabaseError("Registro não encontrado");
  DoBeforeScroll();
  SetCurrent(idx);
  bof_ = eof_ = false;
  DataEvent(deDataSetChange);
  DoAfterScroll();
}

int TDataSet::CompareBookmarks(TBookmark a, TBookmark b) const {
  if (a.id == b.id) return 0;
  if (!a) return -1;
  if (!b) return 1;
  const_cast<TDataSet*>(this)->MergePending();
  int ia = -1, ib = -1;
  for (size_t i = 0; i < view_.size(); ++i) {
    if (view_[i]->id == a.id) ia = int(i);
    if (view_[i]->id == b.id) ib = int(i);
  }
  return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

// ---------------------------------------------------------------- editing
void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode);
  if (state_ == dsEdit || state_ == dsInsert) {
    UpdateRecord();
    if (modified_) Post();
    else Cancel();
  }
}

void TDataSet::UpdateRecord() {
  if (state_ != dsEdit && state_ != dsInsert) DatabaseError(kNotEditing);
  DataEvent(deUpdateRecord);
}

void TDataSet::BeginInsertAppend(bool append) {
  CheckActive();
  CheckBrowseMode();
  if (!CanModify()) DatabaseError(kReadOnly);
  DoBeforeInsert();
  DoBeforeScroll();
  // An ordered view places an appended row when it is posted: the rows waiting for their place
  // may wait on.
  SyncView(!(append && !sortKeys_.empty()));
  insertPos_ = append ? int(view_.size() + pending_.size()) : std::max(cur_, 0);
  editRow_ = append || cur_ < 0 ? nullptr : view_[size_t(cur_)];  // the row the new one goes before
  editBuf_.assign(size_t(fieldDefs_.Count()), Variant());
  if (rangeActive_)
    for (auto& [col, val] : range_) editBuf_[size_t(col)] = val;
  SetActiveBuffer(editBuf_.data(), nullptr);
  state_ = dsInsert;
  DataEvent(deUpdateState);
  try {
    CalculateFields();
    DoOnNewRecord();
  } catch (...) {
    editBuf_.clear();
    editRow_ = nullptr;
    state_ = dsBrowse;
    MergePending();
    SetCurrent(cur_);
    DataEvent(deUpdateState);
    throw;
  }
  modified_ = false;
  DataEvent(deDataSetChange);
  DoAfterInsert();
  DoAfterScroll();
}

void TDataSet::Insert() { BeginInsertAppend(false); }
void TDataSet::Append() { BeginInsertAppend(true); }

void TDataSet::Edit() {
  CheckActive();
  if (state_ == dsEdit || state_ == dsInsert) return;
  SyncView();
  if (view_.empty()) {
    Insert();
    return;
  }
  if (!CanModify()) DatabaseError(kReadOnly);
  DoBeforeEdit();
  editRow_ = view_[size_t(cur_)];
  editBuf_ = store_->Values(editRow_);
  SetActiveBuffer(editBuf_.data(), editRow_);
  SetState(dsEdit);
  CalculateFields();
  DataEvent(deRecordChange);
  DoAfterEdit();
}

void TDataSet::Post() {
  CheckActive();
  if (state_ != dsEdit && state_ != dsInsert) DatabaseError(kNotEditing);
  UpdateRecord();
  DoBeforePost();
  for (TField* f : fields_.items_)
    if (f->Required() && f->FieldKind() == fkData && f->Value().IsNull())
      DatabaseError("O campo " + dbi::Quoted(f->DisplayLabel()) + " deve ter um valor");
  InternalPost();
  editBuf_.clear();
  editRow_ = nullptr;
  modified_ = false;
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
  DoAfterPost();
}

// Moves view_[pos], whose values changed, to where taking it out and putting it back after the
// rows that compare equal would put it; returns its new index.
int TDataSet::Reposition(int pos) {
  auto less = [this](const TDataRow* a, const TDataRow* b) { return CompareRows(a, b) < 0; };
  const auto begin = view_.begin(), p = begin + pos;
  TDataRow* row = *p;
  int np = pos;
  if (p != begin && less(row, *(p - 1))) {
    auto to = std::upper_bound(begin, p, row, less);
    std::rotate(to, p, p + 1);
    np = int(to - begin);
  } else if (p + 1 != view_.end() && !less(row, *(p + 1))) {
    auto to = std::upper_bound(p + 1, view_.end(), row, less);
    std::rotate(p, p + 1, to);
    np = int(to - begin) - 1;
  }
  NotePlacedAfterEquals(np);
  return np;
}

void TDataSet::NotePlacedAfterEquals(int pos) {
  if (pos > 0 && CompareRows(view_[size_t(pos) - 1], view_[size_t(pos)]) == 0) tiesInNaturalOrder_ = false;
}

int TDataSet::InsertPosition(const TDataRow* row, int hint) const {
  if (sortKeys_.empty()) return std::clamp(hint, 0, int(view_.size()));
  auto it = std::upper_bound(view_.begin(), view_.end(), row,
                             [this](const TDataRow* a, const TDataRow* b) { return CompareRows(a, b) < 0; });
  return int(it - view_.begin());
}

void TDataSet::InternalPost() {
  TDataStore& st = *store_;
  bool inSync = viewVersion_ == st.version;
  if (state_ == dsEdit) {
    TRecordValues old = st.Values(editRow_);
    ApplyUpdate(old, editBuf_);
    TDataRow* row = editRow_;
    st.Update(row, editBuf_.data(), editBuf_.size());
    ++st.version;
    MergePending();
    int pos = ViewIndexOf(row, cur_);
    if (!inSync || pos < 0) {
      cur_ = pos;
      RebuildView();
      int idx = ViewIndexOf(row);
      cur_ = idx >= 0 ? idx : std::min(std::max(pos, 0), int(view_.size()) - 1);
    } else if (!sortKeys_.empty() || rangeActive_ || (filtered_ && (filterExpr_ || OnFilterRecord))) {
      if (RowPasses(row)) {
        cur_ = sortKeys_.empty() ? pos : Reposition(pos);
      } else {
        view_.erase(view_.begin() + pos);
        cur_ = std::min(pos, int(view_.size()) - 1);
      }
      viewVersion_ = st.version;
    } else {
      viewVersion_ = st.version;
    }
  } else {
    ApplyInsert(editBuf_);
    auto at = st.rows.end();
    if (editRow_) at = std::find(st.rows.begin(), st.rows.end(), editRow_);
    TDataRow* row = st.NewRow(editBuf_.size(), editBuf_.data(), editBuf_.size(), false);
    try {
      st.rows.insert(at, row);
    } catch (...) {
      st.DropNewRow(row);
      throw;
    }
    row->id = st.nextId++;
    ++st.version;
    if (!inSync) {
      RebuildView();
      int idx = ViewIndexOf(row);
      cur_ = idx >= 0 ? idx : std::min(std::max(insertPos_, 0), int(view_.size()) - 1);
    } else if (!editRow_ && !sortKeys_.empty()) {  // appended to an ordered view
      viewVersion_ = st.version;
      int at = AddToView(row);
      if (at == -2) pendingCur_ = row;
      else if (at >= 0) cur_ = at;
      else if (pending_.empty()) cur_ = std::min(std::max(cur_, 0), int(view_.size()) - 1);
    } else {
      MergePending();
      if (RowPasses(row)) {
        int np = InsertPosition(row, insertPos_);
        view_.insert(view_.begin() + np, row);
        if (!sortKeys_.empty()) NotePlacedAfterEquals(np);
        cur_ = np;
      } else {
        cur_ = std::min(std::max(cur_, 0), int(view_.size()) - 1);
      }
      viewVersion_ = st.version;
    }
  }
  SetActiveRow(CurrentRow());
  TDataSetState saved = state_;
  state_ = dsBrowse;
  try {
    CalculateFields();
  } catch (...) {
    state_ = saved;
    throw;
  }
  state_ = saved;
  bof_ = eof_ = ViewEmpty();
}

void TDataSet::Cancel() {
  CheckActive();
  if (state_ != dsEdit && state_ != dsInsert) return;
  DoBeforeCancel();
  editBuf_.clear();
  editRow_ = nullptr;
  modified_ = false;
  state_ = dsBrowse;
  SyncView();
  SetCurrent(std::min(cur_, int(view_.size()) - 1));
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
  DoAfterCancel();
}

void TDataSet::Delete() {
  CheckActive();
  if (state_ == dsInsert) {
    Cancel();
    return;
  }
  if (state_ == dsBrowse) SyncView();
  if (view_.empty() || cur_ < 0) DatabaseError(kEmpty);
  if (!CanModify()) DatabaseError(kReadOnly);
  DataEvent(deCheckBrowseMode);
  DoBeforeDelete();
  DoBeforeScroll();
  InternalDelete();
  editBuf_.clear();
  editRow_ = nullptr;
  state_ = dsInactive;  // forces the state notice below
  SetState(dsBrowse);
  SetCurrent(std::min(cur_, int(view_.size()) - 1));
  bof_ = eof_ = view_.empty();
  DataEvent(deDataSetChange);
  DoAfterDelete();
  DoAfterScroll();
}

void TDataSet::InternalDelete() {
  TDataStore& st = *store_;
  MergePending();
  TDataRow* row = state_ == dsEdit && editRow_ ? editRow_ : view_[size_t(cur_)];
  ApplyDelete(st.Values(row));
  auto it = std::find(st.rows.begin(), st.rows.end(), row);
  bool inSync = viewVersion_ == st.version;
  if (it != st.rows.end()) {
    st.dead.push_back(row);
    st.rows.erase(it);
  }
  ++st.version;
  int pos = ViewIndexOf(row, cur_);
  if (pos >= 0) view_.erase(view_.begin() + pos);
  if (inSync) viewVersion_ = st.version;
  if (pos >= 0) cur_ = pos;
  else cur_ = std::min(cur_, int(view_.size()) - 1);
}

void TDataSet::Refresh() {
  CheckActive();
  CheckBrowseMode();
  if (BeforeRefresh) BeforeRefresh(this);
  InternalRefresh();
  viewVersion_ = 0;
  RebuildView();
  bof_ = eof_ = view_.empty();
  DataEvent(deDataSetChange);
  if (AfterRefresh) AfterRefresh(this);
}

// ---------------------------------------------------------------- searching
void TDataSet::ResolveKeyFields(std::string_view names, std::vector<TField*>& out) const {
  out.clear();
  for (const String& n : SplitFieldNames(names)) out.push_back(FieldByName(n));
  if (out.empty()) DatabaseError("Nenhum campo informado para a pesquisa");
}

namespace {
// A key value converted once to the kind of its field.
struct KeyMatch {
  TField* field;
  Variant value;
  bool text;
};

bool Matches(const KeyMatch& k, const Variant& v, TLocateOptions o) {
  if (k.value.IsNull() || v.IsNull()) return k.value.IsNull() && v.IsNull();
  if (k.text) {
    const String& key = k.value.GetText();
    std::string_view have = v.kind() == Variant::Kind::Text ? std::string_view(v.GetText()) : std::string_view(v.AsBytes());
    if (o.Contains(loPartialKey)) {
      if (have.size() < key.size()) return false;
      have = have.substr(0, key.size());
    }
    return o.Contains(loCaseInsensitive) ? SameTextNoCase(have, key) : have == key;
  }
  return v.Compare(k.value) == 0;
}
}  // namespace

int TDataSet::FindRow(const std::vector<TField*>& keys, const std::vector<Variant>& values, TLocateOptions opts) {
  if (keys.size() != values.size()) DatabaseError("Número de valores diferente do número de campos da pesquisa");
  std::vector<KeyMatch> km;
  for (size_t i = 0; i < keys.size(); ++i) {
    TField* f = keys[i];
    const Variant& v = values[i];
    KeyMatch m{f, Variant(), false};
    TFieldType t = f->DataType();
    if (!v.IsNull()) {
      if (IsTextFieldType(t)) {
        m.text = true;
        m.value = v.AsString();
      } else if (t == ftBoolean) {
        m.value = v.AsBoolean();
      } else if (IsDateFieldType(t)) {
        m.value = Variant::FromDate(v.kind() == Variant::Kind::Text ? StrToDateTime(Trim(v.GetText())) : v.AsDateTime());
      } else if (t == ftBCD || t == ftFMTBcd) {
        m.value = v.AsCurrency();
      } else if (IsNumericFieldType(t)) {
        if (v.kind() == Variant::Kind::Text) {
          double d;
          if (!dbi::ParseRegionalNumber(Trim(v.GetText()), d))
            throw EConvertError(dbi::Quoted(v.GetText()) + " não é um valor numérico válido");
          m.value = d;
        } else {
          m.value = v;
        }
      } else {
        m.value = v;
      }
    }
    km.push_back(std::move(m));
  }
  bool anyCalc = std::any_of(keys.begin(), keys.end(), [](TField* f) { return f->dataIndex_ < 0; });
  const Variant* savedActive = active_;
  const TDataRow* savedActiveRow = activeRow_;
  auto restore = [&] {
    active_ = savedActive;
    activeRow_ = savedActiveRow;
    CalculateFields();
  };
  Variant v;  // the row's value, its text buffer reused from row to row
  for (size_t r = 0; r < view_.size(); ++r) {
    TDataRow* row = view_[r];
    if (anyCalc) {
      active_ = nullptr;
      activeRow_ = row;
      CalculateFields();
    }
    bool ok = true;
    for (size_t k = 0; k < km.size() && ok; ++k) {
      TField* f = km[k].field;
      if (f->dataIndex_ >= 0) {
        GetCell(row->cells()[f->dataIndex_], v);
        ok = Matches(km[k], v, opts);
      } else {
        ok = Matches(km[k], ActiveValue(f), opts);
      }
    }
    if (ok) {
      if (anyCalc) restore();
      return int(r);
    }
  }
  if (anyCalc) restore();
  return -1;
}

bool TDataSet::Locate(std::string_view keyFields, const std::vector<Variant>& keyValues, TLocateOptions options) {
  CheckActive();
  CheckBrowseMode();
  SyncView();
  std::vector<TField*> keys;
  ResolveKeyFields(keyFields, keys);
  int idx = FindRow(keys, keyValues, options);
  if (idx < 0) return false;
  DoBeforeScroll();
  SetCurrent(idx);
  bof_ = eof_ = false;
  DataEvent(deDataSetChange);
  DoAfterScroll();
  return true;
}

bool TDataSet::Locate(std::string_view keyFields, const Variant& keyValue, TLocateOptions options) {
  return Locate(keyFields, std::vector<Variant>{keyValue}, options);
}

Variant TDataSet::Lookup(std::string_view keyFields, const std::vector<Variant>& keyValues,
                         std::string_view resultFields) {
  CheckActive();
  SyncView();
  std::vector<TField*> keys;
  ResolveKeyFields(keyFields, keys);
  int idx = FindRow(keys, keyValues, {});
  if (idx < 0) return Variant();
  auto names = SplitFieldNames(resultFields);
  const Variant* saved = active_;
  const TDataRow* savedRow = activeRow_;
  active_ = nullptr;
  activeRow_ = view_[size_t(idx)];
  bool calc = calcCount_ > 0;
  if (calc) CalculateFields();
  Variant out;
  if (names.size() == 1) {
    out = FieldByName(names[0])->Value();
  } else {
    String s;
    for (size_t i = 0; i < names.size(); ++i) s += (i ? ";" : "") + FieldByName(names[i])->AsString();
    out = s;
  }
  active_ = saved;
  activeRow_ = savedRow;
  if (calc) CalculateFields();
  return out;
}

Variant TDataSet::Lookup(std::string_view keyFields, const Variant& keyValue, std::string_view resultFields) {
  return Lookup(keyFields, std::vector<Variant>{keyValue}, resultFields);
}

bool TDataSet::SetDisplayRecord(int recNo) {
  if (state_ == dsInactive) return false;
  if (!displaySaved_) {
    SyncView();
    savedActive_ = active_;
    savedActiveRow_ = activeRow_;
    savedOriginal_ = originalRow_;
    savedCalc_ = calc_;
    displaySaved_ = true;
  }
  if (recNo < 1 || size_t(recNo) > view_.size()) return false;
  TDataRow* row = view_[size_t(recNo - 1)];
  displayRecNo_ = recNo;
  if (state_ == dsEdit && row == editRow_) {
    active_ = editBuf_.data();
    activeRow_ = nullptr;
  } else {
    active_ = nullptr;
    activeRow_ = row;
  }
  CalculateFields();
  return true;
}

void TDataSet::ResetDisplayRecord() {
  if (!displaySaved_) return;
  active_ = savedActive_;
  activeRow_ = savedActiveRow_;
  originalRow_ = savedOriginal_;
  calc_ = savedCalc_;
  displaySaved_ = false;
}

// ---------------------------------------------------------------- controls
void TDataSet::DisableControls() { ++disableCount_; }

void TDataSet::EnableControls() {
  if (disableCount_ == 0) return;
  if (--disableCount_ == 0 && pendingChange_) {
    pendingChange_ = false;
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
  }
}

void TDataSet::NotifyDataSources(TDataEvent event, intptr_t info) {
  if (disableCount_ > 0 && event != deUpdateRecord && event != deCheckBrowseMode) {
    pendingChange_ = true;
    return;
  }
  if (dataSources_.empty()) return;
  for (TDataSource* s : std::vector<TDataSource*>(dataSources_)) s->DataEvent(event, info);
}

void TDataSet::AddDataSource(TDataSource* s) {
  if (std::find(dataSources_.begin(), dataSources_.end(), s) == dataSources_.end()) dataSources_.push_back(s);
}

void TDataSet::RemoveDataSource(TDataSource* s) {
  dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), s), dataSources_.end());
}

void TDataSet::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TComponent::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TDataSet, "IndexFieldNames", o.IndexFieldNames(), o.SetIndexFieldNames(v.AsString())),
      VX_PROP(TDataSet, "Filtered", o.Filtered(), o.SetFiltered(v.AsBoolean())),
  };
  AppendInfos(out, props);
}

void TDataSet::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TComponent::GetEventInfos(out);
  static const TEventInfo events[] = {
      VX_EVENT(TDataSet, BeforeOpen),   VX_EVENT(TDataSet, AfterOpen),   VX_EVENT(TDataSet, BeforeClose),
      VX_EVENT(TDataSet, AfterClose),   VX_EVENT(TDataSet, BeforeInsert), VX_EVENT(TDataSet, AfterInsert),
      VX_EVENT(TDataSet, BeforeEdit),   VX_EVENT(TDataSet, AfterEdit),   VX_EVENT(TDataSet, BeforePost),
      VX_EVENT(TDataSet, AfterPost),    VX_EVENT(TDataSet, BeforeCancel), VX_EVENT(TDataSet, AfterCancel),
      VX_EVENT(TDataSet, BeforeDelete), VX_EVENT(TDataSet, AfterDelete), VX_EVENT(TDataSet, BeforeScroll),
      VX_EVENT(TDataSet, AfterScroll),  VX_EVENT(TDataSet, OnNewRecord),
  };
  AppendInfos(out, events);
}

}  // namespace vcl
