// String lists: TStrings (the list interface shared by controls) and TStringList (the stored list),
// plus the text-file encodings used when lists and ini files are loaded and saved.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes.h"
#include "vcl/sysutils.h"

namespace vcl {

// Encoding of a text file on disk. Text in memory is always UTF-8.
enum class TTextEncoding {
  Ansi,       // Windows-1252
  UTF8,       // UTF-8 with a byte-order mark
  UTF8NoBOM,  // UTF-8 without a byte-order mark
};

// Decodes file bytes to UTF-8: a UTF-8 byte-order mark gives UTF8, valid UTF-8 with non-ASCII bytes
// gives UTF8NoBOM, anything else (plain ASCII or invalid UTF-8) is read as Windows-1252 (Ansi).
String DecodeText(std::string_view bytes, TTextEncoding* detected = nullptr);
// Encodes UTF-8 text for a file in the given encoding (the UTF8 form starts with the byte-order mark).
String EncodeText(std::string_view utf8, TTextEncoding encoding);
bool IsValidUtf8(std::string_view bytes);

class EStringListError : public Exception {
public:
  using Exception::Exception;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStrings : public TObject {
public:
  ~TStrings() override = default;

  // Storage primitives supplied by the concrete list.
  virtual int Count() const = 0;
  virtual String Get(int index) const = 0;
  virtual void Put(int index, const String& s);
  virtual TObject* GetObject(int index) const;
  virtual void PutObject(int index, TObject* obj);
  virtual void Insert(int index, const String& s) = 0;
  virtual void InsertObject(int index, const String& s, TObject* obj);
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;

  String Strings(int index) const { return Get(index); }
  String operator[](int index) const { return Get(index); }
  TObject* Objects(int index) const { return GetObject(index); }

  virtual int Add(const String& s);
  virtual int AddObject(const String& s, TObject* obj);
  void Append(const String& s) { Add(s); }
  void AddStrings(const TStrings& other);
  void AddStrings(const std::vector<String>& lines);
  virtual void Assign(const TStrings& other);
  virtual void Exchange(int a, int b);
  void Move(int from, int to);
  virtual int IndexOf(const String& s) const;
  int IndexOfName(const String& name) const;
  int IndexOfObject(const TObject* obj) const;
  bool Equals(const TStrings& other) const;
  std::vector<String> ToVector() const;

  // Whole text: every line followed by LineBreak. Setting it splits at CR LF, LF or CR.
  String Text() const;
  void SetText(std::string_view text);
  String LineBreak = "\r\n";

  // Delimited text: items joined by Delimiter, quoted with QuoteChar when they hold a blank, a control
  // character, the quote or the delimiter (with StrictDelimiter only the quote or the delimiter).
  // Reading splits at the delimiter and, without StrictDelimiter, at blanks too.
  String DelimitedText() const;
  void SetDelimitedText(std::string_view text);
  // DelimitedText with ",", '"' and blanks as separators, whatever Delimiter, QuoteChar and
  // StrictDelimiter hold.
  String CommaText() const;
  void SetCommaText(std::string_view text);
  char Delimiter = ',';
  char QuoteChar = '"';
  bool StrictDelimiter = false;

  // name=value lines.
  char NameValueSeparator = '=';
  String Names(int index) const;  // "" for a line without the separator
  String Values(const String& name) const;
  // An empty value removes the line; a new name is added at the end.
  void SetValue(const String& name, const String& value);
  String ValueFromIndex(int index) const;
  void SetValueFromIndex(int index, const String& value);

  // Files. Loading detects the encoding (see DecodeText) and keeps it in Encoding; saving writes in
  // Encoding (Windows-1252 for a list never loaded, as the peers of most exchanged files expect).
  void LoadFromFile(const String& fileName);
  void LoadFromFile(const String& fileName, TTextEncoding encoding);
  void SaveToFile(const String& fileName) const;
  void SaveToFile(const String& fileName, TTextEncoding encoding) const;
  TTextEncoding Encoding = TTextEncoding::Ansi;

  // Between BeginUpdate and the matching EndUpdate, OnChanging fires before the first change and
  // OnChange once at the end, and only when something changed.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

protected:
  // Compares two items as the list does (case-insensitive here).
  virtual int CompareStrings(const String& a, const String& b) const;
  virtual void SetUpdateState(bool updating) {}
  [[noreturn]] static void Error(const String& msg, int index);

private:
  String JoinDelimited(char delimiter, char quoteChar, bool strict) const;
  void SplitDelimited(std::string_view text, char delimiter, char quoteChar, bool strict);
  int updateCount_ = 0;
};

class TStringList : public TStrings {
public:
  TStringList() = default;
  explicit TStringList(bool ownsObjects) : OwnsObjects(ownsObjects) {}
  TStringList(const TStringList& other);
  TStringList& operator=(const TStringList& other);
  ~TStringList() override;

  int Count() const override { return int(items_.size()); }
  String Get(int index) const override;
  void Put(int index, const String& s) override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* obj) override;
  void Insert(int index, const String& s) override;
  void InsertObject(int index, const String& s, TObject* obj) override;
  void Delete(int index) override;
  void Clear() override;
  int AddObject(const String& s, TObject* obj) override;
  void Exchange(int a, int b) override;
  int IndexOf(const String& s) const override;

  // Binary search in a sorted list: true when found; index is the place of s or where it would go.
  bool Find(const String& s, int& index) const;
  void Sort();
  void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool value);
  TDuplicates Duplicates = TDuplicates::dupIgnore;
  // When set, the list deletes the objects of removed items and its own on destruction.
  bool OwnsObjects = false;

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  int CompareStrings(const String& a, const String& b) const override;
  void SetUpdateState(bool updating) override;
  void Changing();
  void Changed();

private:
  struct Item {
    String text;
    TObject* object = nullptr;
  };
  void InsertItem(int index, const String& s, TObject* obj);
  void CheckIndex(int index, bool allowEnd = false) const;
  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  bool changedInUpdate_ = false;
};

}  // namespace vcl
