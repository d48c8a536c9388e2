// Date edits: "dd/mm/yyyy" typed in overwrite mode with the slashes in place, a calendar button at
// the right edge, "T" for the current date and an optional check when the edit is left.
#pragma once

#include "vcl/db.h"
#include "vcl/stdctrls.h"

// The month calendar dropped below a date edit.
class TVXMonthCalendar : public vcl::TWinControl {
public:
  explicit TVXMonthCalendar(vcl::TComponent* AOwner);
  vcl::TDateTime Date = 0;
};

class TVXDateEdit : public vcl::TEdit {
public:
  explicit TVXDateEdit(vcl::TComponent* AOwner);

  bool ValidaData = false;
  // The text as a date; the current date and time when the text is no valid date.
  vcl::TDateTime Date() const;
  void SetDate(vcl::TDateTime d);
  // Narrows the text area so that it ends 2 pixels before the calendar button.
  void SetEditRect();
  vcl::TRect EditRect() const { return editRect_; }

  vcl::TSpeedButton* Button() const { return button_; }
  TVXMonthCalendar* Calendar() const { return calendar_; }
  // Calendar button click (the mouse x in the edit's client coordinates).
  void ButtonClick(int mouseX = 0);
  // Double-click on the calendar at the mouse y in the edit's client coordinates.
  void CalendarDblClick(int mouseY);

  void SetVisible(bool v) override;
  void SetBounds(int l, int t, int w, int h) override;
  void Click() override;
  void DoExit() override;
  void DefaultKeyDown(vcl::Word& key, vcl::TShiftState shift) override;
  void DefaultKeyPress(char32_t& key) override;

  // "dd/mm/yyyy" holding a valid date.
  static bool TextoEhData(const vcl::String& s, vcl::TDateTime* out = nullptr);
  static constexpr const char* MascaraVazia = "  /  /    ";

protected:
  void Resized() override;

private:
  void Mascara(char32_t key);
  void Sobrescreve(int pos, const vcl::String& ch);
  vcl::TSpeedButton* button_ = nullptr;
  TVXMonthCalendar* calendar_ = nullptr;
  vcl::TRect editRect_;
};

// The data-aware twin: shows the field's text; typing is not written back.
class TVXDBDateEdit : public TVXDateEdit {
public:
  explicit TVXDBDateEdit(vcl::TComponent* AOwner);
  ~TVXDBDateEdit() override;
  vcl::TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(vcl::TDataSource* s) { link_.SetDataSource(s); DataChange(); }
  const vcl::String& DataField() const { return link_.FieldName(); }
  void SetDataField(const vcl::String& f) { link_.SetFieldName(f); DataChange(); }

private:
  void DataChange();
  vcl::TFieldDataLink link_;
};
