#include <algorithm>

#include "vcl/db.h"
#include "vcl/props.h"
#include "vcl/destruction_internal.h"

namespace vcl {

// ---------------------------------------------------------------- TDataSource
TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

void TDataSource::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TComponent::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP_REF(TDataSource, "DataSet", TDataSet, DataSet, SetDataSet),
      VX_PROP(TDataSource, "AutoEdit", o.AutoEdit, o.AutoEdit = v.AsBoolean()),
      VX_PROP(TDataSource, "Enabled", o.Enabled(), o.SetEnabled(v.AsBoolean())),
  };
  AppendInfos(out, props);
}

void TDataSource::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TComponent::GetEventInfos(out);
  static const TEventInfo events[] = {VX_EVENT(TDataSource, OnDataChange), VX_NOTIFY(TDataSource, OnStateChange),
                                      VX_NOTIFY(TDataSource, OnUpdateData)};
  AppendInfos(out, events);
}

TDataSource::~TDataSource() {
  if (dataset_) dataset_->RemoveDataSource(this);
  dataset_ = nullptr;
  for (TDataLink* l : std::vector<TDataLink*>(links_)) {
    l->source_ = nullptr;
    detail::WhileDestroying([l] { l->UpdateState(); });
  }
  links_.clear();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
}

void TDataSource::SetDataSet(TDataSet* ds) {
  if (ds == dataset_) return;
  if (dataset_) dataset_->RemoveDataSource(this);
  dataset_ = ds;
  if (ds) ds->AddDataSource(this);
  lastState_ = State();
  for (TDataLink* l : std::vector<TDataLink*>(links_)) l->UpdateState();
  if (OnStateChange) OnStateChange(this);
}

void TDataSource::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  for (TDataLink* l : std::vector<TDataLink*>(links_)) l->UpdateState();
}

TDataSetState TDataSource::State() const { return dataset_ && enabled_ ? dataset_->State() : dsInactive; }

void TDataSource::Edit() {
  if (AutoEdit && dataset_ && dataset_->State() == dsBrowse) dataset_->Edit();
}

bool TDataSource::IsLinkedTo(const TDataSet* ds) const {
  for (const TDataSource* s = this; s && s->dataset_;) {
    if (s->dataset_ == ds) return true;
    s = s->dataset_->MasterSource();
    if (s == this) break;
  }
  return false;
}

void TDataSource::DataEvent(TDataEvent event, intptr_t info) {
  if (event == deUpdateState) {
    TDataSetState st = State();
    if (st != lastState_) {
      lastState_ = st;
      if (OnStateChange) OnStateChange(this);
    }
  } else if (enabled_) {
    switch (event) {
      case deFieldChange: case deRecordChange: case deDataSetChange: case deDataSetScroll: case deLayoutChange:
        if (OnDataChange) OnDataChange(this, event == deFieldChange ? reinterpret_cast<TField*>(info) : nullptr);
        break;
      case deUpdateRecord:
        if (OnUpdateData) OnUpdateData(this);
        break;
      default:
        break;
    }
  }
  for (TDataLink* l : std::vector<TDataLink*>(links_)) l->DataEvent(event, info);
}

// ---------------------------------------------------------------- TDataLink
TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
  if (source_) {
    auto& v = source_->links_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

void TDataLink::SetDataSource(TDataSource* s) {
  if (s == source_) return;
  if (source_) {
    auto& v = source_->links_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  source_ = s;
  if (s) s->links_.push_back(this);
  UpdateState();
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

void TDataLink::UpdateState() {
  TDataSet* ds = DataSet();
  bool act = source_ && source_->Enabled() && ds && ds->Active();
  if (act != active_) {
    active_ = act;
    ActiveChanged();
  }
  bool ed = active_ && !ReadOnly && (ds->State() == dsEdit || ds->State() == dsInsert);
  if (ed != editing_) {
    editing_ = ed;
    EditingChanged();
  }
}

bool TDataLink::Edit() {
  TDataSet* ds = DataSet();
  if (!ReadOnly && active_ && source_ && ds->CanModify()) source_->Edit();
  // A link made writable while its dataset was already editing edits from now on.
  UpdateState();
  return editing_;
}

void TDataLink::UpdateRecord() {
  if (updating_) return;
  updating_ = true;
  try {
    UpdateData();
  } catch (...) {
    updating_ = false;
    throw;
  }
  updating_ = false;
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info) {
  if (event == deUpdateState) {
    UpdateState();
    return;
  }
  if (!active_) return;
  switch (event) {
    case deFieldChange:
    case deRecordChange:
      if (!updating_) RecordChanged(reinterpret_cast<TField*>(info));
      break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(int(info)); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord: UpdateRecord(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deFocusControl: FocusControl(reinterpret_cast<TField*>(info)); break;
    default: break;
  }
}

// ---------------------------------------------------------------- TFieldDataLink
void TFieldDataLink::SetFieldName(const String& n) {
  if (n == fieldName_) return;
  fieldName_ = n;
  UpdateField();
}

void TFieldDataLink::UpdateField() {
  TDataSet* ds = DataSet();
  field_ = Active() && ds && !fieldName_.empty() ? ds->FindField(fieldName_) : nullptr;
  RecordChanged(nullptr);
}

bool TFieldDataLink::CanModify() const { return !ReadOnly && field_ && field_->CanModify(); }

bool TFieldDataLink::Edit() {
  if (CanModify()) TDataLink::Edit();
  return Editing();
}

void TFieldDataLink::Reset() { RecordChanged(nullptr); }

void TFieldDataLink::ActiveChanged() {
  UpdateField();
  if (OnActiveChange) OnActiveChange(nullptr);
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

void TFieldDataLink::RecordChanged(TField* field) {
  if (field == nullptr || field == field_) {
    if (OnDataChange) OnDataChange(nullptr);
    modified_ = false;
  }
}

void TFieldDataLink::EditingChanged() {
  if (OnEditingChange) OnEditingChange(nullptr);
}

void TFieldDataLink::UpdateData() {
  if (modified_) {
    if (field_ && OnUpdateData) OnUpdateData(nullptr);
    modified_ = false;
  }
}

}  // namespace vcl
