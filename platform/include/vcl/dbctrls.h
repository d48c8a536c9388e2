// Data-aware controls: each shows one field of the current row of its data source and writes
// what the user enters back into the field (starting the edit when the source allows it).
#pragma once

#include <memory>

#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

namespace vcl {

// What every data-aware control of one field has: the source, the field and the link.
class TDBFieldBinding {
public:
  TDataSource* DataSource() const { return link_.DataSource(); }
  const String& DataField() const { return link_.FieldName(); }
  TField* Field() const { return link_.Field(); }
  TFieldDataLink& DataLink() { return link_; }

protected:
  TFieldDataLink link_;
  bool updatingFromData_ = false;  // the control's own change comes from the field
};

class TDBEdit : public TCustomMaskEdit, public TDBFieldBinding {
public:
  explicit TDBEdit(TComponent* AOwner);
  ~TDBEdit() override;
  void SetDataSource(TDataSource* s);
  void SetDataField(const String& f) { link_.SetFieldName(f); }
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool v) { link_.ReadOnly = v; TCustomMaskEdit::SetReadOnly(v); }

  void DoEnter() override;
  void DoExit() override;  // writes the text to the field; a refused text keeps the focus here
  void DefaultKeyDown(Word& key, TShiftState shift) override;  // Escape restores the field's text
  void DefaultKeyPress(char32_t& key) override;  // refused while the dataset cannot be edited

protected:
  void Change() override;
  void Notification(TComponent* c, TOperation op) override;
  // The field's value into the text / the text into the field.
  virtual void DataChange();
  virtual void UpdateData();
};

// The data-aware date edit: an empty edit stores the zero date (30/12/1899, the date value 0), and
// a field holding the zero date, or null, shows empty. Any other text goes to the field as typed.
// A row posted with the edit empty (a new row the user left so, too) gets the zero date.
class TDBDateEdit : public TDBEdit {
public:
  explicit TDBDateEdit(TComponent* AOwner);
  // Whether a text holds no date: empty, or only blanks and date separators ("  /  /    ").
  static bool TextoVazio(const String& s);

protected:
  void DataChange() override;
  void UpdateData() override;
};

class TDBText : public TCustomLabel, public TDBFieldBinding {
public:
  explicit TDBText(TComponent* AOwner);
  ~TDBText() override;
  void SetDataSource(TDataSource* s);
  void SetDataField(const String& f) { link_.SetFieldName(f); }
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  void Notification(TComponent* c, TOperation op) override;
};

class TDBMemo : public TCustomMemo, public TDBFieldBinding {
public:
  explicit TDBMemo(TComponent* AOwner);
  ~TDBMemo() override;
  void SetDataSource(TDataSource* s);
  void SetDataField(const String& f) { link_.SetFieldName(f); }
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool v) { link_.ReadOnly = v; TCustomMemo::SetReadOnly(v); }
  void DoExit() override;
  void DefaultKeyPress(char32_t& key) override;

protected:
  void Change() override;
  void Notification(TComponent* c, TOperation op) override;

private:
  void DataChange();
};

// Checked when the field holds ValueChecked ("True" by default; several values separated by ";"),
// unchecked for ValueUnchecked, grayed otherwise (a null). A user's click writes the first value.
class TDBCheckBox : public TCheckBox, public TDBFieldBinding {
public:
  explicit TDBCheckBox(TComponent* AOwner);
  ~TDBCheckBox() override;
  void SetDataSource(TDataSource* s);
  void SetDataField(const String& f) { link_.SetFieldName(f); }
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  String ValueChecked = "True";
  String ValueUnchecked = "False";
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool v) { link_.ReadOnly = v; }
  void UserClickAction() override;
  void DefaultKeyPress(char32_t& key) override;

protected:
  void Notification(TComponent* c, TOperation op) override;

private:
  void DataChange();
  TCheckBoxState FieldState() const;
};

class TDBComboBox : public TCustomComboBox, public TDBFieldBinding {
public:
  explicit TDBComboBox(TComponent* AOwner);
  ~TDBComboBox() override;
  void SetDataSource(TDataSource* s);
  void SetDataField(const String& f) { link_.SetFieldName(f); }
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool v) { link_.ReadOnly = v; }
  void DoExit() override;
  void DefaultKeyPress(char32_t& key) override;

protected:
  void Change() override;
  void Click() override;
  void Notification(TComponent* c, TOperation op) override;

private:
  void DataChange();
  void UserChanged();
};

// The item whose value (Values[i], else Items[i]) equals the field's text is selected; a user's
// choice writes that value.
class TDBRadioGroup : public TCustomRadioGroup, public TDBFieldBinding {
public:
  explicit TDBRadioGroup(TComponent* AOwner);
  ~TDBRadioGroup() override;
  void SetDataSource(TDataSource* s);
  void SetDataField(const String& f) { link_.SetFieldName(f); }
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  TStringList& Values() { return *values_; }
  String Value() const { return value_; }
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool v) { link_.ReadOnly = v; }
  void Click() override;

protected:
  void Notification(TComponent* c, TOperation op) override;

private:
  void DataChange();
  String ItemValue(int i) const;
  std::unique_ptr<TStringList> values_;
  String value_;
};

}  // namespace vcl
