// Rich text: a document of text runs with fonts, sizes, styles, text and background colours, read
// from and written to the Rich Text Format, and the data-aware rich-text editor that keeps it in a
// text or memo field.
#pragma once

#include <algorithm>
#include <vector>

#include "vcl/dbctrls.h"
#include "vcl/graphics.h"
#include "vcl/stdctrls.h"

namespace vcl {

// The format of one character. BackColor clNone: no marker.
struct TCharFormat {
  String Name = "MS Sans Serif";
  int Size = 8;
  TColor Color = clWindowText;
  TColor BackColor = clNone;
  TFontStyles Style;
  bool operator==(const TCharFormat&) const = default;
};

// A document: the text (line breaks CR LF, as memos give it) and one format per character.
class TRichText {
public:
  TRichText() = default;
  explicit TRichText(const TCharFormat& base) : base_(base) {}

  // An RTF document ("{\rtf..."); any other text is read as plain text in the base format.
  static TRichText FromRtf(const String& rtf, const TCharFormat& base = {});
  // The RTF document: font and colour tables, then the runs.
  String ToRtf() const;

  const String& Text() const { return text_; }
  int Length() const { return int(formats_.size()); }  // characters
  const TCharFormat& Base() const { return base_; }
  const TCharFormat& Format(int pos) const;  // the base format outside the text
  // The text becomes novo; the unchanged head and tail keep their formats, the new middle takes
  // the format of the character before it (or inserted, when given).
  void Replace(const String& novo, const TCharFormat* inserted = nullptr);
  // Applies change to the format of every character of [start, start + length).
  template <class F>
  void Apply(int start, int length, F change) {
    for (int i = std::max(0, start); i < std::min(Length(), start + length); ++i) {
      TCharFormat f = Format(i);
      change(f);
      formats_[size_t(i)] = Index(f);
    }
  }

private:
  uint16_t Index(const TCharFormat& f);
  TCharFormat base_;
  String text_;
  std::vector<TCharFormat> table_;
  std::vector<uint16_t> formats_;  // per character, into table_
};

// A rich-text editor over a field (unbound without a data source): the field holds the RTF
// document; the text shown is the plain text. SelAttributes are those of the selection's first
// character (of the character before the caret when nothing is selected); the setters change the
// whole selection, or the format of the next typed text when nothing is selected.
class TDBRichEdit : public TCustomMemo, public TDBFieldBinding {
public:
  explicit TDBRichEdit(TComponent* AOwner);
  ~TDBRichEdit() override;
  void SetDataSource(TDataSource* s);
  void SetDataField(const String& f) { link_.SetFieldName(f); }
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool v) { link_.ReadOnly = v; TCustomMemo::SetReadOnly(v); }
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

  const TRichText& Document() const { return doc_; }
  // Loads an RTF (or plain) document, as reading the field does.
  void SetRtf(const String& rtf);
  // The document as RTF: what was loaded, byte for byte, while the document is still the one
  // loaded (parts this editor does not read, such as pictures, are kept); else written anew.
  String Rtf() const;
  void SetText(const String& v) override;

  TCharFormat SelAttributes() const;
  void SetSelName(const String& v);
  void SetSelSize(int v);
  void SetSelColor(TColor v);
  void SetSelStyle(TFontStyles v);
  void SetSelBackColor(TColor v);  // the marker
  // Moves the selection (fires OnSelectionChange).
  void Select(int start, int length);

  void DoExit() override;
  void DefaultKeyPress(char32_t& key) override;

  TNotifyEvent OnSelectionChange;

protected:
  void Change() override;
  void Notification(TComponent* c, TOperation op) override;

private:
  template <class F>
  void Formata(F change);
  void DataChange();
  TRichText doc_;
  String stored_, storedAsRead_;  // the document loaded, and as this editor writes it
  TCharFormat typing_;
  bool hasTyping_ = false;
};

// The names of the typefaces installed on the workstation, one per family, as the system lists them.
std::vector<String> ScreenFonts();

}  // namespace vcl
