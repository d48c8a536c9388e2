#include "vcl/strings.h"

#include <algorithm>

#include "vcl/paths.h"

namespace vcl {

// ---------------------------------------------------------------- encodings

bool IsValidUtf8(std::string_view s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + size_t(len) > n) return false;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;  // overlong forms and surrogates
    i += size_t(len);
  }
  return true;
}

static constexpr std::string_view kBom = "\xEF\xBB\xBF";

String DecodeText(std::string_view bytes, TTextEncoding* detected) {
  TTextEncoding enc;
  String out;
  if (bytes.substr(0, 3) == kBom && IsValidUtf8(bytes.substr(3))) {
    enc = TTextEncoding::UTF8;
    out = String(bytes.substr(3));
  } else if (IsValidUtf8(bytes)) {
    bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
    enc = ascii ? TTextEncoding::Ansi : TTextEncoding::UTF8NoBOM;
    out = String(bytes);
  } else {
    enc = TTextEncoding::Ansi;
    out = Win1252ToUtf8(bytes);
  }
  if (detected) *detected = enc;
  return out;
}

String EncodeText(std::string_view utf8, TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Ansi:
      return Utf8ToWin1252(utf8);
    case TTextEncoding::UTF8:
      return String(kBom) + String(utf8);
    case TTextEncoding::UTF8NoBOM:
      break;
  }
  return String(utf8);
}

// ---------------------------------------------------------------- TStrings

void TStrings::Error(const String& msg, int index) {
  throw EStringListError(StringReplace(msg, "%d", IntToStr(index)));
}

void TStrings::Put(int index, const String& s) {
  TObject* obj = GetObject(index);
  Delete(index);
  InsertObject(index, s, obj);
}

TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}

void TStrings::InsertObject(int index, const String& s, TObject* obj) {
  Insert(index, s);
  PutObject(index, obj);
}

int TStrings::Add(const String& s) { return AddObject(s, nullptr); }

int TStrings::AddObject(const String& s, TObject* obj) {
  int index = Count();
  InsertObject(index, s, obj);
  return index;
}

void TStrings::AddStrings(const TStrings& other) {
  BeginUpdate();
  for (int i = 0, n = other.Count(); i < n; ++i) AddObject(other.Get(i), other.GetObject(i));
  EndUpdate();
}

void TStrings::AddStrings(const std::vector<String>& lines) {
  BeginUpdate();
  for (const auto& s : lines) Add(s);
  EndUpdate();
}

void TStrings::Assign(const TStrings& other) {
  if (&other == this) return;
  BeginUpdate();
  Clear();
  Delimiter = other.Delimiter;
  QuoteChar = other.QuoteChar;
  StrictDelimiter = other.StrictDelimiter;
  NameValueSeparator = other.NameValueSeparator;
  LineBreak = other.LineBreak;
  AddStrings(other);
  EndUpdate();
}

void TStrings::Exchange(int a, int b) {
  String sa = Get(a), sb = Get(b);
  TObject* oa = GetObject(a);
  TObject* ob = GetObject(b);
  Put(a, sb);
  PutObject(a, ob);
  Put(b, sa);
  PutObject(b, oa);
}

void TStrings::Move(int from, int to) {
  if (from == to) return;
  BeginUpdate();
  String s = Get(from);
  TObject* obj = GetObject(from);
  PutObject(from, nullptr);
  Delete(from);
  InsertObject(to, s, obj);
  EndUpdate();
}

int TStrings::CompareStrings(const String& a, const String& b) const { return AnsiCompareText(a, b); }

int TStrings::IndexOf(const String& s) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

int TStrings::IndexOfName(const String& name) const {
  for (int i = 0, n = Count(); i < n; ++i) {
    String line = Get(i);
    size_t p = line.find(NameValueSeparator);
    if (p != String::npos && CompareStrings(line.substr(0, p), name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(const TObject* obj) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (GetObject(i) == obj) return i;
  return -1;
}

bool TStrings::Equals(const TStrings& other) const {
  if (Count() != other.Count()) return false;
  for (int i = 0, n = Count(); i < n; ++i)
    if (Get(i) != other.Get(i)) return false;
  return true;
}

std::vector<String> TStrings::ToVector() const {
  std::vector<String> v;
  v.reserve(size_t(Count()));
  for (int i = 0, n = Count(); i < n; ++i) v.push_back(Get(i));
  return v;
}

String TStrings::Text() const {
  String out;
  for (int i = 0, n = Count(); i < n; ++i) {
    out += Get(i);
    out += LineBreak;
  }
  return out;
}

void TStrings::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  size_t i = 0, n = text.size();
  while (i < n) {
    size_t j = i;
    while (j < n && text[j] != '\r' && text[j] != '\n') ++j;
    Add(String(text.substr(i, j - i)));
    if (j < n && text[j] == '\r') ++j;
    if (j < n && text[j] == '\n') ++j;
    i = j;
  }
  EndUpdate();
}

String TStrings::DelimitedText() const { return JoinDelimited(Delimiter, QuoteChar, StrictDelimiter); }
void TStrings::SetDelimitedText(std::string_view text) {
  SplitDelimited(text, Delimiter, QuoteChar, StrictDelimiter);
}
String TStrings::CommaText() const { return JoinDelimited(',', '"', false); }
void TStrings::SetCommaText(std::string_view text) { SplitDelimited(text, ',', '"', false); }

String TStrings::JoinDelimited(char delimiter, char quoteChar, bool strict) const {
  int n = Count();
  if (n == 1 && Get(0).empty()) return String(2, quoteChar);
  String out;
  for (int i = 0; i < n; ++i) {
    String s = Get(i);
    bool quote = std::any_of(s.begin(), s.end(), [&](char c) {
      return c == quoteChar || c == delimiter || (!strict && (unsigned char)c <= ' ');
    });
    if (quote) {
      String q(1, quoteChar);
      for (char c : s) {
        q += c;
        if (c == quoteChar) q += c;
      }
      q += quoteChar;
      s = q;
    }
    if (i > 0) out += delimiter;
    out += s;
  }
  return out;
}

void TStrings::SplitDelimited(std::string_view text, char delimiter, char quoteChar, bool strict) {
  auto blank = [&](char c) { return !strict && c != '\0' && (unsigned char)c <= ' '; };
  BeginUpdate();
  Clear();
  size_t i = 0, n = text.size();
  while (i < n && blank(text[i])) ++i;
  while (i < n) {
    String item;
    if (text[i] == quoteChar) {
      ++i;
      while (i < n) {
        if (text[i] == quoteChar) {
          if (i + 1 < n && text[i + 1] == quoteChar) {
            item += quoteChar;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      size_t j = i;
      while (j < n && text[j] != delimiter && !blank(text[j])) ++j;
      item = String(text.substr(i, j - i));
      i = j;
    }
    Add(item);
    while (i < n && blank(text[i])) ++i;
    if (i < n && text[i] == delimiter) {
      ++i;
      if (i == n) Add(String());  // a trailing delimiter ends with an empty item
      while (i < n && blank(text[i])) ++i;
    }
  }
  EndUpdate();
}

String TStrings::Names(int index) const {
  String line = Get(index);
  size_t p = line.find(NameValueSeparator);
  return p == String::npos ? String() : line.substr(0, p);
}

String TStrings::Values(const String& name) const {
  int i = IndexOfName(name);
  return i < 0 ? String() : ValueFromIndex(i);
}

void TStrings::SetValue(const String& name, const String& value) {
  int i = IndexOfName(name);
  if (!value.empty()) {
    String line = name + NameValueSeparator + value;
    if (i < 0)
      Add(line);
    else
      Put(i, line);
  } else if (i >= 0) {
    Delete(i);
  }
}

String TStrings::ValueFromIndex(int index) const {
  String line = Get(index);
  size_t p = line.find(NameValueSeparator);
  return p == String::npos ? String() : line.substr(p + 1);
}

void TStrings::SetValueFromIndex(int index, const String& value) {
  if (value.empty()) {
    Delete(index);
    return;
  }
  String line = Get(index);
  size_t p = line.find(NameValueSeparator);
  Put(index, (p == String::npos ? line : line.substr(0, p)) + NameValueSeparator + value);
}

void TStrings::LoadFromFile(const String& fileName) {
  String bytes = ReadFileBytes(fileName);
  TTextEncoding enc;
  String text = DecodeText(bytes, &enc);
  SetText(text);
  Encoding = enc;
}

void TStrings::LoadFromFile(const String& fileName, TTextEncoding encoding) {
  String bytes = ReadFileBytes(fileName);
  if (encoding == TTextEncoding::Ansi) {
    SetText(Win1252ToUtf8(bytes));
  } else {
    std::string_view v(bytes);
    if (v.substr(0, 3) == kBom) v.remove_prefix(3);
    SetText(v);
  }
  Encoding = encoding;
}

void TStrings::SaveToFile(const String& fileName) const { SaveToFile(fileName, Encoding); }

void TStrings::SaveToFile(const String& fileName, TTextEncoding encoding) const {
  WriteFileBytes(fileName, EncodeText(Text(), encoding));
}

void TStrings::BeginUpdate() {
  if (updateCount_++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) SetUpdateState(false);
}

// ---------------------------------------------------------------- TStringList

static const char* kIndexError = "Índice da lista fora dos limites (%d)";

TStringList::TStringList(const TStringList& other) : TStrings() {
  Duplicates = other.Duplicates;
  sorted_ = other.sorted_;
  caseSensitive_ = other.caseSensitive_;
  Encoding = other.Encoding;
  Delimiter = other.Delimiter;
  QuoteChar = other.QuoteChar;
  StrictDelimiter = other.StrictDelimiter;
  NameValueSeparator = other.NameValueSeparator;
  LineBreak = other.LineBreak;
  items_ = other.items_;
  // A copy never owns the objects of the original.
  OwnsObjects = false;
}

TStringList& TStringList::operator=(const TStringList& other) {
  if (this != &other) {
    Changing();
    if (OwnsObjects)
      for (auto& it : items_) delete it.object;
    items_ = other.items_;
    OwnsObjects = false;
    Duplicates = other.Duplicates;
    sorted_ = other.sorted_;
    caseSensitive_ = other.caseSensitive_;
    Encoding = other.Encoding;
    Delimiter = other.Delimiter;
    QuoteChar = other.QuoteChar;
    StrictDelimiter = other.StrictDelimiter;
    NameValueSeparator = other.NameValueSeparator;
    LineBreak = other.LineBreak;
    Changed();
  }
  return *this;
}

TStringList::~TStringList() {
  OnChange = nullptr;
  OnChanging = nullptr;
  if (OwnsObjects)
    for (auto& it : items_) delete it.object;
}

void TStringList::CheckIndex(int index, bool allowEnd) const {
  int limit = allowEnd ? Count() : Count() - 1;
  if (index < 0 || index > limit) Error(kIndexError, index);
}

String TStringList::Get(int index) const {
  CheckIndex(index);
  return items_[size_t(index)].text;
}

void TStringList::Put(int index, const String& s) {
  if (sorted_) throw EStringListError("Operação não permitida em lista ordenada");
  CheckIndex(index);
  Changing();
  items_[size_t(index)].text = s;
  Changed();
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return items_[size_t(index)].object;
}

void TStringList::PutObject(int index, TObject* obj) {
  CheckIndex(index);
  Changing();
  items_[size_t(index)].object = obj;
  Changed();
}

void TStringList::InsertItem(int index, const String& s, TObject* obj) {
  Changing();
  items_.insert(items_.begin() + index, Item{s, obj});
  Changed();
}

void TStringList::Insert(int index, const String& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const String& s, TObject* obj) {
  if (sorted_) throw EStringListError("Operação não permitida em lista ordenada");
  CheckIndex(index, true);
  InsertItem(index, s, obj);
}

int TStringList::AddObject(const String& s, TObject* obj) {
  int index = Count();
  if (sorted_) {
    if (Find(s, index)) {
      if (Duplicates == TDuplicates::dupIgnore) return index;
      if (Duplicates == TDuplicates::dupError)
        throw EStringListError("A lista não permite valores duplicados");
    }
  }
  InsertItem(index, s, obj);
  return index;
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  TObject* obj = items_[size_t(index)].object;
  items_.erase(items_.begin() + index);
  if (OwnsObjects) delete obj;
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  std::vector<Item> old;
  old.swap(items_);
  if (OwnsObjects)
    for (auto& it : old) delete it.object;
  Changed();
}

void TStringList::Exchange(int a, int b) {
  CheckIndex(a);
  CheckIndex(b);
  Changing();
  std::swap(items_[size_t(a)], items_[size_t(b)]);
  Changed();
}

int TStringList::CompareStrings(const String& a, const String& b) const {
  int r = AnsiCompareText(a, b);
  if (r != 0 || !caseSensitive_) return r;
  // Same letters: lower case sorts before upper case, as the platform's collation does.
  int c = a.compare(b);
  return c < 0 ? 1 : (c > 0 ? -1 : 0);
}

int TStringList::IndexOf(const String& s) const {
  if (!sorted_) return TStrings::IndexOf(s);
  int index;
  return Find(s, index) ? index : -1;
}

bool TStringList::Find(const String& s, int& index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = CompareStrings(items_[size_t(mid)].text, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        if (Duplicates != TDuplicates::dupAccept) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

void TStringList::Sort() {
  CustomSort([](const TStringList& l, int a, int b) {
    return l.CompareStrings(l.items_[size_t(a)].text, l.items_[size_t(b)].text);
  });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare) {
  if (items_.size() < 2) return;
  Changing();
  // Sort a permutation with the index-based comparer, then apply it.
  std::vector<int> order(items_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  for (int i : order) sorted.push_back(std::move(items_[size_t(i)]));
  items_.swap(sorted);
  Changed();
}

void TStringList::SetSorted(bool value) {
  if (sorted_ == value) return;
  if (value) Sort();
  sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value) {
  if (caseSensitive_ == value) return;
  caseSensitive_ = value;
  if (sorted_) Sort();
}

void TStringList::SetUpdateState(bool updating) {
  if (updating) {
    changedInUpdate_ = false;
  } else if (changedInUpdate_) {
    changedInUpdate_ = false;
    if (OnChange) OnChange(this);
  }
}

void TStringList::Changing() {
  if (UpdateCount() == 0) {
    if (OnChanging) OnChanging(this);
  } else if (!changedInUpdate_) {
    changedInUpdate_ = true;  // OnChanging once, before the first change of the update
    if (OnChanging) OnChanging(this);
  }
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

}  // namespace vcl
