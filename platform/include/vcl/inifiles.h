// Ini files: sections of name=value keys, names matched without regard to case.
//
// TMemIniFile keeps the file in memory and writes it on UpdateFile; TIniFile reads the file again when
// it changed on disk and writes it after every change. Rewriting keeps the order of the lines, blank
// lines and comments. A file is read as UTF-8 when it is valid UTF-8, as Windows-1252 otherwise, and is
// written back in the encoding it was read in (a new file is UTF-8).
#pragma once

#include <memory>
#include <string>

#include "vcl/strings.h"
#include "vcl/sysutils.h"

namespace vcl {

class EIniFileException : public Exception {
public:
  using Exception::Exception;
};

class TCustomIniFile : public TObject {
public:
  explicit TCustomIniFile(String fileName);
  ~TCustomIniFile() override;
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  const String& FileName() const { return fileName_; }

  // The value trimmed of blanks; Default when the key is missing.
  String ReadString(const String& section, const String& ident, const String& Default);
  // Decimal or hexadecimal ("0x1F", "$1F"); Default when missing or not a number.
  int64_t ReadInteger(const String& section, const String& ident, int64_t Default);
  // Any integer other than 0 is true; Default when missing or not a number.
  bool ReadBool(const String& section, const String& ident, bool Default);
  // Regional format (decimal comma); Default when missing or not a number.
  double ReadFloat(const String& section, const String& ident, double Default);
  // "dd/mm/yyyy" (and the time forms for the other two); Default when missing or not a date.
  TDateTime ReadDate(const String& section, const String& ident, TDateTime Default);
  TDateTime ReadDateTime(const String& section, const String& ident, TDateTime Default);
  TDateTime ReadTime(const String& section, const String& ident, TDateTime Default);

  void WriteString(const String& section, const String& ident, const String& value);
  void WriteInteger(const String& section, const String& ident, int64_t value);
  void WriteBool(const String& section, const String& ident, bool value);  // "1" / "0"
  void WriteFloat(const String& section, const String& ident, double value);
  void WriteDate(const String& section, const String& ident, TDateTime value);
  void WriteDateTime(const String& section, const String& ident, TDateTime value);
  void WriteTime(const String& section, const String& ident, TDateTime value);

  bool SectionExists(const String& section);
  bool ValueExists(const String& section, const String& ident);
  void ReadSection(const String& section, TStrings& idents);        // key names, in file order
  void ReadSections(TStrings& sections);                            // section names, in file order
  void ReadSectionValues(const String& section, TStrings& values);  // "name=value" lines
  void EraseSection(const String& section);
  void DeleteKey(const String& section, const String& ident);
  // Writes the file when it holds unsaved changes.
  virtual void UpdateFile();

  // Files holding passwords or keys: written with mode 0600.
  bool PrivateFile = false;

protected:
  struct Doc;
  // Before each read (TIniFile: reload when the file changed) and after each change (TIniFile: save).
  virtual void BeforeRead() {}
  virtual void AfterWrite() {}
  // Value text as stored, before trimming or unquoting; false when missing.
  bool FindValue(const String& section, const String& ident, String& value);
  void Load();
  void Save();
  virtual String Unquote(const String& v) const { return v; }

  String fileName_;
  std::unique_ptr<Doc> doc_;
};

class TMemIniFile : public TCustomIniFile {
public:
  explicit TMemIniFile(String fileName);
  ~TMemIniFile() override;
  // Drops the unsaved changes and reads the file again.
  void Reload();
  void Clear();
  // The whole file as text lines, and replacing it (kept in memory until UpdateFile).
  void GetStrings(TStrings& list);
  void SetStrings(const TStrings& list);
};

class TIniFile : public TCustomIniFile {
public:
  explicit TIniFile(String fileName);
  ~TIniFile() override;

protected:
  void BeforeRead() override;
  void AfterWrite() override;
  // As the platform's profile functions: a value enclosed in a pair of quotes loses them.
  String Unquote(const String& v) const override;
};

}  // namespace vcl
