#include "vcl/dbctrls.h"

#include "vcl/props.h"

namespace vcl {

namespace {

// Runs f with the control's data guard set (its own changes are not user edits).
template <class F>
void FromData(bool& guard, F f) {
  bool old = guard;
  guard = true;
  try {
    f();
  } catch (...) {
    guard = old;
    throw;
  }
  guard = old;
}

bool InValueList(const String& list, const String& v) {
  for (const String& s : SplitString(list, ";"))
    if (SameText(s, v)) return true;
  return false;
}

String FirstValue(const String& list) {
  auto p = list.find(';');
  return p == String::npos ? list : list.substr(0, p);
}

}  // namespace

// ---------------------------------------------------------------- TDBEdit
TDBEdit::TDBEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
  link_.Control = this;
  link_.OnDataChange = [this](TObject*) { DataChange(); };
  link_.OnUpdateData = [this](TObject*) { UpdateData(); };
  link_.OnEditingChange = [this](TObject*) { TCustomMaskEdit::SetReadOnly(link_.ReadOnly); };
}
// The link leaves its data source silently with the control: a control being freed fires no change.
TDBEdit::~TDBEdit() = default;

void TDBEdit::SetDataSource(TDataSource* s) { link_.SetDataSource(s); }
void TDBEdit::Notification(TComponent* c, TOperation op) { TCustomMaskEdit::Notification(c, op); }

void TDBEdit::DataChange() {
  FromData(updatingFromData_, [this] {
    TField* f = link_.Field();
    if (!f) {
      if (!EditMask().empty()) SetEditMask("");
      SetText("");
      return;
    }
    SetAlignment(f->Alignment());
    if (EditMask() != f->EditMask()) SetEditMask(f->EditMask());
    bool text = f->DataType() == ftString || f->DataType() == ftWideString || f->DataType() == ftFixedChar;
    SetMaxLength(text ? f->Size() : 0);
    SetText(Focused() && link_.CanModify() ? f->Text() : f->DisplayText());
  });
}

void TDBEdit::UpdateData() {
  if (TField* f = link_.Field()) {
    ValidateEdit();
    f->SetText(Text());
  }
}

void TDBEdit::Change() {
  if (!updatingFromData_) {
    // Starting the edit re-reads the row; the user's text and caret stay.
    String typed = text_;
    int ss = selStart_, sl = selLength_;
    if (link_.Edit()) {
      text_ = typed;
      selStart_ = ss;
      selLength_ = sl;
      link_.Modified();
    }
  }
  TCustomMaskEdit::Change();
}

void TDBEdit::DoEnter() {
  DataChange();
  TCustomMaskEdit::DoEnter();
}

void TDBEdit::DoExit() {
  try {
    link_.UpdateRecord();
  } catch (...) {
    SelectAll();
    throw;
  }
  TCustomMaskEdit::DoExit();
  DataChange();
}

void TDBEdit::DefaultKeyDown(Word& key, TShiftState shift) {
  if (key == VK_ESCAPE && link_.IsModified()) {
    link_.Reset();
    SelectAll();
    key = 0;
    return;
  }
  if ((key == VK_DELETE) && !link_.Edit()) {
    key = 0;
    return;
  }
  TCustomMaskEdit::DefaultKeyDown(key, shift);
}

void TDBEdit::DefaultKeyPress(char32_t& key) {
  if ((key >= 32 || key == 8) && !link_.Edit()) {
    key = 0;
    return;
  }
  TCustomMaskEdit::DefaultKeyPress(key);
}

// ---------------------------------------------------------------- TDBText
TDBText::TDBText(TComponent* AOwner) : TCustomLabel(AOwner) {
  link_.Control = this;
  link_.OnDataChange = [this](TObject*) {
    TField* f = link_.Field();
    SetText(f ? f->DisplayText() : String());
    if (f) SetAlignment(f->Alignment());
  };
}
TDBText::~TDBText() = default;
void TDBText::SetDataSource(TDataSource* s) { link_.SetDataSource(s); }
void TDBText::Notification(TComponent* c, TOperation op) { TCustomLabel::Notification(c, op); }

// ---------------------------------------------------------------- TDBMemo
TDBMemo::TDBMemo(TComponent* AOwner) : TCustomMemo(AOwner) {
  link_.Control = this;
  link_.OnDataChange = [this](TObject*) { DataChange(); };
  link_.OnUpdateData = [this](TObject*) {
    if (TField* f = link_.Field()) f->SetAsString(Text());
  };
}
TDBMemo::~TDBMemo() = default;
void TDBMemo::SetDataSource(TDataSource* s) { link_.SetDataSource(s); }
void TDBMemo::Notification(TComponent* c, TOperation op) { TCustomMemo::Notification(c, op); }

void TDBMemo::DataChange() {
  FromData(updatingFromData_, [this] {
    TField* f = link_.Field();
    SetText(f ? f->AsString() : String());
  });
}

void TDBMemo::Change() {
  if (!updatingFromData_) {
    String typed = Text();
    int ss = selStart_, sl = selLength_;
    if (link_.Edit()) {
      if (Text() != typed) FromData(updatingFromData_, [&] { SetText(typed); });
      SetSelStart(ss);
      SetSelLength(sl);
      link_.Modified();
    }
  }
  TCustomMemo::Change();
}

void TDBMemo::DoExit() {
  link_.UpdateRecord();
  TCustomMemo::DoExit();
}

void TDBMemo::DefaultKeyPress(char32_t& key) {
  if ((key >= 32 || key == 8 || key == 13) && !link_.Edit()) {
    key = 0;
    return;
  }
  TCustomMemo::DefaultKeyPress(key);
}

// ---------------------------------------------------------------- TDBCheckBox
TDBCheckBox::TDBCheckBox(TComponent* AOwner) : TCheckBox(AOwner) {
  link_.Control = this;
  link_.OnDataChange = [this](TObject*) { DataChange(); };
}
TDBCheckBox::~TDBCheckBox() = default;
void TDBCheckBox::SetDataSource(TDataSource* s) { link_.SetDataSource(s); }
void TDBCheckBox::Notification(TComponent* c, TOperation op) { TCheckBox::Notification(c, op); }

TCheckBoxState TDBCheckBox::FieldState() const {
  TField* f = link_.Field();
  if (!f) return cbUnchecked;
  if (f->IsNull()) return cbGrayed;
  if (f->DataType() == ftBoolean) return f->AsBoolean() ? cbChecked : cbUnchecked;
  String t = f->Text();
  if (InValueList(ValueChecked, t)) return cbChecked;
  if (InValueList(ValueUnchecked, t)) return cbUnchecked;
  return cbGrayed;
}

void TDBCheckBox::DataChange() {
  FromData(updatingFromData_, [this] { SetState(FieldState()); });
}

void TDBCheckBox::UserClickAction() {
  if (!link_.Edit()) return;
  Toggle();
  TField* f = link_.Field();
  if (!f) return;
  FromData(updatingFromData_, [&] {
    if (State() == cbGrayed) f->Clear();
    else if (f->DataType() == ftBoolean) f->SetAsBoolean(Checked());
    else f->SetText(FirstValue(Checked() ? ValueChecked : ValueUnchecked));
  });
}

void TDBCheckBox::DefaultKeyPress(char32_t& key) {
  if (key == ' ') {
    UserClickAction();
    key = 0;
  }
}

// ---------------------------------------------------------------- TDBComboBox
TDBComboBox::TDBComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
  link_.Control = this;
  link_.OnDataChange = [this](TObject*) { DataChange(); };
  link_.OnUpdateData = [this](TObject*) {
    if (TField* f = link_.Field()) f->SetText(Text());
  };
}
TDBComboBox::~TDBComboBox() = default;
void TDBComboBox::SetDataSource(TDataSource* s) { link_.SetDataSource(s); }
void TDBComboBox::Notification(TComponent* c, TOperation op) { TCustomComboBox::Notification(c, op); }

void TDBComboBox::DataChange() {
  FromData(updatingFromData_, [this] {
    TField* f = link_.Field();
    SetText(f ? f->Text() : String());
  });
}

void TDBComboBox::UserChanged() {
  if (updatingFromData_) return;
  String typed = text_;
  int idx = itemIndex_;
  if (link_.Edit()) {
    text_ = typed;
    itemIndex_ = idx;
    link_.Modified();
  } else {
    DataChange();
  }
}

void TDBComboBox::Change() {
  UserChanged();
  TCustomComboBox::Change();
}

void TDBComboBox::Click() {
  UserChanged();
  TCustomComboBox::Click();
}

void TDBComboBox::DoExit() {
  link_.UpdateRecord();
  TCustomComboBox::DoExit();
}

void TDBComboBox::DefaultKeyPress(char32_t& key) {
  if ((key >= 32 || key == 8) && !link_.Edit()) {
    key = 0;
    return;
  }
  TCustomComboBox::DefaultKeyPress(key);
}

// ---------------------------------------------------------------- TDBRadioGroup
TDBRadioGroup::TDBRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner), values_(std::make_unique<TStringList>()) {
  link_.Control = this;
  link_.OnDataChange = [this](TObject*) { DataChange(); };
}
TDBRadioGroup::~TDBRadioGroup() = default;
void TDBRadioGroup::SetDataSource(TDataSource* s) { link_.SetDataSource(s); }
void TDBRadioGroup::Notification(TComponent* c, TOperation op) { TCustomRadioGroup::Notification(c, op); }

String TDBRadioGroup::ItemValue(int i) const {
  if (i < values_->Count() && !values_->Strings(i).empty()) return values_->Strings(i);
  return i >= 0 && i < items_->Count() ? items_->Strings(i) : String();
}

void TDBRadioGroup::DataChange() {
  FromData(updatingFromData_, [this] {
    TField* f = link_.Field();
    value_ = f ? f->Text() : String();
    int idx = -1;
    for (int i = 0; i < items_->Count() && idx < 0; ++i)
      if (ItemValue(i) == value_) idx = i;
    SetItemIndex(idx);
  });
}

void TDBRadioGroup::Click() {
  if (!updatingFromData_) {
    int chosen = itemIndex_;
    if (chosen >= 0 && link_.Edit()) {
      value_ = ItemValue(chosen);
      FromData(updatingFromData_, [&] {
        if (TField* f = link_.Field()) f->SetText(value_);
        SetItemIndex(chosen);
      });
    } else {
      DataChange();
      return;
    }
  }
  TCustomRadioGroup::Click();
}

// ---------------------------------------------------------------- published properties

#define VX_DB_FIELD_PROPS(Cls)                                                   \
  VX_PROP_REF(Cls, "DataSource", TDataSource, DataSource, SetDataSource),        \
      VX_PROP(Cls, "DataField", o.DataField(), o.SetDataField(v.AsString()))
#define VX_DB_READONLY_PROP(Cls) VX_PROP(Cls, "ReadOnly", o.ReadOnly(), o.SetReadOnly(v.AsBoolean()))

void TDBEdit::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomMaskEdit::GetPropInfos(out);
  static const TPropInfo props[] = {VX_DB_FIELD_PROPS(TDBEdit), VX_DB_READONLY_PROP(TDBEdit)};
  AppendInfos(out, props);
}

void TDBText::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomLabel::GetPropInfos(out);
  static const TPropInfo props[] = {VX_DB_FIELD_PROPS(TDBText)};
  AppendInfos(out, props);
}

void TDBMemo::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomMemo::GetPropInfos(out);
  static const TPropInfo props[] = {VX_DB_FIELD_PROPS(TDBMemo), VX_DB_READONLY_PROP(TDBMemo)};
  AppendInfos(out, props);
}

void TDBCheckBox::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCheckBox::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_DB_FIELD_PROPS(TDBCheckBox), VX_DB_READONLY_PROP(TDBCheckBox),
      VX_PROP(TDBCheckBox, "ValueChecked", o.ValueChecked, o.ValueChecked = v.AsString()),
      VX_PROP(TDBCheckBox, "ValueUnchecked", o.ValueUnchecked, o.ValueUnchecked = v.AsString()),
  };
  AppendInfos(out, props);
}

void TDBComboBox::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomComboBox::GetPropInfos(out);
  static const TPropInfo props[] = {VX_DB_FIELD_PROPS(TDBComboBox), VX_DB_READONLY_PROP(TDBComboBox)};
  AppendInfos(out, props);
}

void TDBRadioGroup::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomRadioGroup::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_DB_FIELD_PROPS(TDBRadioGroup), VX_DB_READONLY_PROP(TDBRadioGroup),
      VX_PROP(TDBRadioGroup, "Values", const_cast<TDBRadioGroup&>(o).Values().Text(), o.Values().SetText(v.AsString())),
  };
  AppendInfos(out, props);
}

}  // namespace vcl
