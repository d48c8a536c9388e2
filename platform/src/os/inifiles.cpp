#include "vcl/inifiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "vcl/paths.h"

namespace vcl {

namespace {

enum class LineKind { Other, Section, Key };

struct Line {
  String raw;
  LineKind kind = LineKind::Other;
  String name;   // section or key name, trimmed
  String value;  // key: the text after "=", as written
};

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return (unsigned char)c < 0x80; });
}

bool SameName(const String& a, const String& b) {
  if (IsAscii(a) && IsAscii(b)) return SameText(a, b);
  return AnsiUpperCase(a) == AnsiUpperCase(b);
}

Line ParseLine(String raw) {
  Line l;
  l.raw = std::move(raw);
  String t = Trim(l.raw);
  if (t.empty() || t[0] == ';' || t[0] == '#') return l;
  if (t[0] == '[') {
    size_t close = t.find(']');
    l.kind = LineKind::Section;
    l.name = Trim(t.substr(1, close == String::npos ? String::npos : close - 1));
    return l;
  }
  size_t eq = l.raw.find('=');
  if (eq == String::npos) return l;
  String name = Trim(l.raw.substr(0, eq));
  if (name.empty()) return l;
  l.kind = LineKind::Key;
  l.name = name;
  l.value = l.raw.substr(eq + 1);
  return l;
}

struct FileSig {
  bool exists = false;
  long long size = 0, mtimeSec = 0, mtimeNsec = 0, inode = 0;
  bool operator==(const FileSig&) const = default;
};

FileSig StatFile(const String& name) {
  FileSig s;
  struct stat st;
  if (::stat(name.c_str(), &st) == 0) {
    s.exists = true;
    s.size = st.st_size;
    s.mtimeSec = st.st_mtim.tv_sec;
    s.mtimeNsec = st.st_mtim.tv_nsec;
    s.inode = (long long)st.st_ino;
  }
  return s;
}

bool ParseInt(String s, int64_t& out) {
  s = Trim(s);
  bool neg = false;
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  int base = 10;
  if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
    base = 16;
    i += 2;
  } else if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  }
  if (i >= s.size()) return false;
  unsigned long long v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    if (v > (ULLONG_MAX - unsigned(d)) / unsigned(base)) return false;
    v = v * unsigned(base) + unsigned(d);
  }
  if (base == 10) {
    if (v > (unsigned long long)LLONG_MAX + (neg ? 1 : 0)) return false;
  }
  out = neg ? int64_t(0 - v) : int64_t(v);
  return true;
}

void CheckName(const String& text, bool isSection) {
  bool bad = text.find_first_of("\r\n") != String::npos ||
             (isSection ? text.find(']') != String::npos : text.find('=') != String::npos);
  if (bad || Trim(text).empty())
    throw EIniFileException("Nome inválido no arquivo de configuração: \"" + text + "\"");
}

}  // namespace

struct TCustomIniFile::Doc {
  std::vector<Line> lines;
  TTextEncoding encoding = TTextEncoding::UTF8NoBOM;
  String eol = "\n";
  bool dirty = false;
  bool loaded = false;
  FileSig sig;

  // Index of the first header of the section, or -1.
  int FindSection(const String& section) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].kind == LineKind::Section && SameName(lines[i].name, section)) return int(i);
    return -1;
  }
  // One past the last line of the section that starts at header.
  int SectionEnd(int header) const {
    size_t i = size_t(header) + 1;
    while (i < lines.size() && lines[i].kind != LineKind::Section) ++i;
    return int(i);
  }
  int FindKey(int header, const String& ident) const {
    for (int i = header + 1, e = SectionEnd(header); i < e; ++i)
      if (lines[size_t(i)].kind == LineKind::Key && SameName(lines[size_t(i)].name, ident)) return i;
    return -1;
  }
};

TCustomIniFile::TCustomIniFile(String fileName) : fileName_(std::move(fileName)), doc_(std::make_unique<Doc>()) {
  Load();
}

TCustomIniFile::~TCustomIniFile() = default;

void TCustomIniFile::Load() {
  Doc fresh;
  fresh.sig = StatFile(fileName_);
  String bytes;
  if (fresh.sig.exists && TryReadFileBytes(fileName_, bytes)) {
    String text = DecodeText(bytes, &fresh.encoding);
    // An all-ASCII file is written back as it came; keep it plain UTF-8 for new non-ASCII text.
    if (fresh.encoding == TTextEncoding::Ansi && IsValidUtf8(bytes)) fresh.encoding = TTextEncoding::UTF8NoBOM;
    if (text.find("\r\n") != String::npos) fresh.eol = "\r\n";
    size_t i = 0, n = text.size();
    while (i < n) {
      size_t j = i;
      while (j < n && text[j] != '\r' && text[j] != '\n') ++j;
      fresh.lines.push_back(ParseLine(text.substr(i, j - i)));
      if (j < n && text[j] == '\r') ++j;
      if (j < n && text[j] == '\n') ++j;
      i = j;
    }
  }
  fresh.loaded = true;
  *doc_ = std::move(fresh);
}

void TCustomIniFile::Save() {
  if (!doc_->dirty) return;
  String text;
  for (const auto& l : doc_->lines) {
    text += l.raw;
    text += doc_->eol;
  }
  try {
    WriteFileBytes(fileName_, EncodeText(text, doc_->encoding), PrivateFile);
  } catch (const EInOutError&) {
    doc_->sig = FileSig{};  // memory no longer matches the disk: read it again next time
    doc_->sig.size = -1;
    throw EIniFileException("Não foi possível gravar o arquivo " + fileName_);
  }
  doc_->dirty = false;
  doc_->sig = StatFile(fileName_);
}

void TCustomIniFile::UpdateFile() { Save(); }

bool TCustomIniFile::FindValue(const String& section, const String& ident, String& value) {
  BeforeRead();
  int h = doc_->FindSection(section);
  if (h < 0) return false;
  int k = doc_->FindKey(h, ident);
  if (k < 0) return false;
  value = doc_->lines[size_t(k)].value;
  return true;
}

String TCustomIniFile::ReadString(const String& section, const String& ident, const String& Default) {
  String v;
  if (!FindValue(section, ident, v)) return Default;
  return Unquote(Trim(v));
}

int64_t TCustomIniFile::ReadInteger(const String& section, const String& ident, int64_t Default) {
  String v;
  int64_t out;
  if (!FindValue(section, ident, v) || !ParseInt(Unquote(Trim(v)), out)) return Default;
  return out;
}

bool TCustomIniFile::ReadBool(const String& section, const String& ident, bool Default) {
  return ReadInteger(section, ident, Default ? 1 : 0) != 0;
}

double TCustomIniFile::ReadFloat(const String& section, const String& ident, double Default) {
  String v = ReadString(section, ident, String());
  double out;
  return (!v.empty() && TryStrToFloat(v, out)) ? out : Default;
}

TDateTime TCustomIniFile::ReadDate(const String& section, const String& ident, TDateTime Default) {
  String v = ReadString(section, ident, String());
  TDateTime out;
  return (!v.empty() && TryStrToDate(v, out)) ? out : Default;
}

TDateTime TCustomIniFile::ReadDateTime(const String& section, const String& ident, TDateTime Default) {
  String v = ReadString(section, ident, String());
  TDateTime out;
  return (!v.empty() && TryStrToDateTime(v, out)) ? out : Default;
}

TDateTime TCustomIniFile::ReadTime(const String& section, const String& ident, TDateTime Default) {
  String v = ReadString(section, ident, String());
  TDateTime out;
  return (!v.empty() && TryStrToTime(v, out)) ? out : Default;
}

void TCustomIniFile::WriteString(const String& section, const String& ident, const String& value) {
  CheckName(section, true);
  CheckName(ident, false);
  // A line break would end the line early and could plant other keys in the file.
  if (value.find_first_of("\r\n") != String::npos)
    throw EIniFileException("O valor de \"" + ident + "\" não pode conter quebra de linha");
  BeforeRead();
  auto& lines = doc_->lines;
  int h = doc_->FindSection(section);
  if (h < 0) {
    if (!lines.empty() && !Trim(lines.back().raw).empty()) lines.push_back(ParseLine(String()));
    lines.push_back(ParseLine("[" + section + "]"));
    lines.push_back(ParseLine(ident + "=" + value));
  } else {
    int k = doc_->FindKey(h, ident);
    if (k >= 0) {
      Line& l = lines[size_t(k)];
      if (l.value == value) return;
      l = ParseLine(l.raw.substr(0, l.raw.find('=') + 1) + value);
    } else {
      // After the section's last key, so blank lines and comments that lead into the next
      // section stay in front of it.
      int at = h + 1;
      for (int i = h + 1, e = doc_->SectionEnd(h); i < e; ++i)
        if (lines[size_t(i)].kind == LineKind::Key) at = i + 1;
      lines.insert(lines.begin() + at, ParseLine(ident + "=" + value));
    }
  }
  doc_->dirty = true;
  AfterWrite();
}

void TCustomIniFile::WriteInteger(const String& section, const String& ident, int64_t value) {
  WriteString(section, ident, IntToStr(value));
}
void TCustomIniFile::WriteBool(const String& section, const String& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}
void TCustomIniFile::WriteFloat(const String& section, const String& ident, double value) {
  WriteString(section, ident, FloatToStr(value));
}
void TCustomIniFile::WriteDate(const String& section, const String& ident, TDateTime value) {
  WriteString(section, ident, DateToStr(value));
}
void TCustomIniFile::WriteDateTime(const String& section, const String& ident, TDateTime value) {
  WriteString(section, ident, DateTimeToStr(value));
}
void TCustomIniFile::WriteTime(const String& section, const String& ident, TDateTime value) {
  WriteString(section, ident, TimeToStr(value));
}

bool TCustomIniFile::SectionExists(const String& section) {
  BeforeRead();
  return doc_->FindSection(section) >= 0;
}

bool TCustomIniFile::ValueExists(const String& section, const String& ident) {
  String v;
  return FindValue(section, ident, v);
}

void TCustomIniFile::ReadSection(const String& section, TStrings& idents) {
  BeforeRead();
  idents.BeginUpdate();
  idents.Clear();
  int h = doc_->FindSection(section);
  if (h >= 0)
    for (int i = h + 1, e = doc_->SectionEnd(h); i < e; ++i)
      if (doc_->lines[size_t(i)].kind == LineKind::Key) idents.Add(doc_->lines[size_t(i)].name);
  idents.EndUpdate();
}

void TCustomIniFile::ReadSections(TStrings& sections) {
  BeforeRead();
  sections.BeginUpdate();
  sections.Clear();
  std::vector<String> seen;
  for (const auto& l : doc_->lines) {
    if (l.kind != LineKind::Section) continue;
    bool dup = std::any_of(seen.begin(), seen.end(), [&](const String& s) { return SameName(s, l.name); });
    if (!dup) {
      seen.push_back(l.name);
      sections.Add(l.name);
    }
  }
  sections.EndUpdate();
}

void TCustomIniFile::ReadSectionValues(const String& section, TStrings& values) {
  BeforeRead();
  values.BeginUpdate();
  values.Clear();
  int h = doc_->FindSection(section);
  if (h >= 0)
    for (int i = h + 1, e = doc_->SectionEnd(h); i < e; ++i) {
      const Line& l = doc_->lines[size_t(i)];
      if (l.kind == LineKind::Key) values.Add(l.name + "=" + Unquote(Trim(l.value)));
    }
  values.EndUpdate();
}

void TCustomIniFile::EraseSection(const String& section) {
  BeforeRead();
  bool changed = false;
  for (int h; (h = doc_->FindSection(section)) >= 0;) {
    auto& lines = doc_->lines;
    lines.erase(lines.begin() + h, lines.begin() + doc_->SectionEnd(h));
    changed = true;
  }
  if (!changed) return;
  doc_->dirty = true;
  AfterWrite();
}

void TCustomIniFile::DeleteKey(const String& section, const String& ident) {
  BeforeRead();
  int h = doc_->FindSection(section);
  if (h < 0) return;
  bool changed = false;
  for (int k; (k = doc_->FindKey(h, ident)) >= 0;) {
    doc_->lines.erase(doc_->lines.begin() + k);
    changed = true;
  }
  if (!changed) return;
  doc_->dirty = true;
  AfterWrite();
}

// ---------------------------------------------------------------- TMemIniFile

TMemIniFile::TMemIniFile(String fileName) : TCustomIniFile(std::move(fileName)) {}
TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Reload() { Load(); }

void TMemIniFile::Clear() {
  if (doc_->lines.empty()) return;
  doc_->lines.clear();
  doc_->dirty = true;
}

void TMemIniFile::GetStrings(TStrings& list) {
  list.BeginUpdate();
  list.Clear();
  for (const auto& l : doc_->lines) list.Add(l.raw);
  list.EndUpdate();
}

void TMemIniFile::SetStrings(const TStrings& list) {
  doc_->lines.clear();
  for (int i = 0, n = list.Count(); i < n; ++i) {
    String s = list.Get(i);
    // A list item holding line breaks becomes several lines, as it would after a round trip.
    size_t a = 0;
    while (true) {
      size_t b = s.find_first_of("\r\n", a);
      doc_->lines.push_back(ParseLine(s.substr(a, b == String::npos ? String::npos : b - a)));
      if (b == String::npos) break;
      a = b + ((s[b] == '\r' && b + 1 < s.size() && s[b + 1] == '\n') ? 2 : 1);
    }
  }
  doc_->dirty = true;
}

// ---------------------------------------------------------------- TIniFile

TIniFile::TIniFile(String fileName) : TCustomIniFile(std::move(fileName)) {}
TIniFile::~TIniFile() = default;

void TIniFile::BeforeRead() {
  if (!(StatFile(fileName_) == doc_->sig)) Load();
}

void TIniFile::AfterWrite() { Save(); }

String TIniFile::Unquote(const String& v) const {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace vcl
