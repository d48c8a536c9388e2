#include "DataFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "vcl/controls.h"  // EInvalidOperation
#include "vcl/inifiles.h"
#include "vcl/paths.h"
#include "vcl/streams.h"

using vcl::String;

namespace {

constexpr int kHeaderSize = 80;
constexpr int32_t kId = 274;
constexpr size_t kNameField = 36;  // 35 characters and the zero byte

[[noreturn]] void InvalidFormat() { throw vcl::EInvalidOperation("Invalid file format."); }

void Scramble(char* buf, size_t size, const String& key) {
  if (key.empty()) return;
  for (size_t i = 1; i < size; ++i) buf[i] = char(buf[i] ^ key[(i - 1) % key.size()]);
}

int32_t GetInt32(const char* p) {
  uint32_t v = uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 |
               uint32_t(uint8_t(p[3])) << 24;
  return int32_t(v);
}

void PutInt32(char* p, int32_t value) {
  uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

String FieldName(const char* p) {
  size_t n = 0;
  while (n < kNameField && p[n] != '\0') ++n;
  return vcl::Win1252ToUtf8(std::string_view(p, n));
}

// The name as ANSI bytes; a name that does not fit its field is refused.
String AnsiName(const String& name) {
  String ansi = vcl::Utf8ToWin1252(name);
  if (ansi.size() >= kNameField)
    throw vcl::EInvalidOperation("Nome com mais de 35 caracteres no arquivo de dados: \"" + name + "\"");
  return ansi;
}

bool SameName(const String& a, const String& b) { return vcl::AnsiUpperCase(a) == vcl::AnsiUpperCase(b); }

}  // namespace

struct TDataFile::Record {
  int64_t headerPos = 0;
  int32_t size = 0;
  String section, ident;
};

const char* const TDataFile::BuiltInCodeKey = "VxLibArquivoDadosChaveQmTzW7p";

String TDataFile::DefaultCodeKey() {
  String file = vcl::InstallDir() + "VX.INI";
  if (vcl::FileExists(file)) {
    vcl::TIniFile ini(file);
    if (ini.ValueExists("DataFile", "CodeKey")) return vcl::Utf8ToWin1252(ini.ReadString("DataFile", "CodeKey", ""));
  }
  return BuiltInCodeKey;
}

TDataFile::TDataFile(const String& fileName) : fileName_(fileName) {
  if (vcl::FileExists(fileName)) {
    // The read-only attribute: no write permission bit, or no right to write for this user.
    struct stat st;
    readOnly_ = ::access(fileName.c_str(), W_OK) != 0 ||
                (::stat(fileName.c_str(), &st) == 0 && (st.st_mode & 0222) == 0);
    stream_ = std::make_unique<vcl::TFileStream>(
        fileName, uint16_t((readOnly_ ? vcl::fmOpenRead : vcl::fmOpenReadWrite) | vcl::fmShareDenyNone));
  } else {
    stream_ = std::make_unique<vcl::TFileStream>(fileName, vcl::fmCreate);
  }
  CodeKey = DefaultCodeKey();
}

TDataFile::~TDataFile() = default;

// Calls visit(record) for each record in file order until it returns true.
template <class F>
void TDataFile::Walk(F&& visit) {
  int64_t fileSize = stream_->Size();
  int64_t pos = 0;
  char header[kHeaderSize];
  while (true) {
    stream_->Seek(pos, vcl::TSeekOrigin::soBeginning);
    if (stream_->Read(header, kHeaderSize) < kHeaderSize) return;
    Scramble(header, kHeaderSize, CodeKey);
    if (GetInt32(header) != kId) InvalidFormat();
    Record rec;
    rec.headerPos = pos;
    rec.size = GetInt32(header + 76);
    // A size that runs backwards or past the end cannot be walked.
    if (rec.size < 0 || pos + kHeaderSize + rec.size > fileSize) InvalidFormat();
    rec.section = FieldName(header + 4);
    rec.ident = FieldName(header + 40);
    if (visit(rec)) return;
    pos += kHeaderSize + rec.size;
  }
}

bool TDataFile::FindRecord(const String& section, const String& ident, Record& rec) {
  bool found = false;
  Walk([&](const Record& r) {
    if (SameName(r.section, section) && (ident.empty() || SameName(r.ident, ident))) {
      rec = r;
      found = true;
    }
    return found;
  });
  return found;
}

int TDataFile::SectionCount() {
  int n = 0;
  Walk([&](const Record&) {
    ++n;
    return false;
  });
  return n;
}

void TDataFile::GetSectionNames(vcl::TStrings& list) {
  list.BeginUpdate();
  list.Clear();
  try {
    Walk([&](const Record& r) {
      if (list.IndexOf(r.section) < 0) list.Add(r.section);
      return false;
    });
  } catch (...) {
    list.EndUpdate();
    throw;
  }
  list.EndUpdate();
}

void TDataFile::GetValueNames(const String& section, vcl::TStrings& list) {
  list.BeginUpdate();
  list.Clear();
  try {
    Walk([&](const Record& r) {
      if (SameName(r.section, section)) list.Add(r.ident);
      return false;
    });
  } catch (...) {
    list.EndUpdate();
    throw;
  }
  list.EndUpdate();
}

bool TDataFile::SectionExists(const String& section) { return ValueExists(section, String()); }

bool TDataFile::ValueExists(const String& section, const String& ident) {
  Record rec;
  return FindRecord(section, ident, rec);
}

int TDataFile::ReadData(const String& section, const String& ident, String& data) {
  Record rec;
  if (!FindRecord(section, ident, rec)) return -1;
  data.assign(size_t(rec.size), '\0');
  stream_->Seek(rec.headerPos + kHeaderSize, vcl::TSeekOrigin::soBeginning);
  stream_->ReadBuffer(data.data(), rec.size);
  Scramble(data.data(), data.size(), CodeKey);
  return rec.size;
}

int TDataFile::ReadData(const String& section, const String& ident, void* buf, int bufSize) {
  String data;
  if (ReadData(section, ident, data) < 0) return -1;
  size_t n = std::min(data.size(), size_t(std::max(bufSize, 0)));
  if (n > 0) std::memcpy(buf, data.data(), n);
  return int(n);
}

int TDataFile::ReadStream(const String& section, const String& ident, vcl::TStream& stream) {
  String data;
  int n = ReadData(section, ident, data);
  if (n < 0) return -1;
  stream.SetSize(0);
  stream.SetPosition(0);
  stream.WriteBuffer(data.data(), int64_t(data.size()));
  stream.SetPosition(0);
  return n;
}

String TDataFile::ReadString(const String& section, const String& ident, const String& Default) {
  String data;
  if (ReadData(section, ident, data) < 0) return Default;
  return vcl::Win1252ToUtf8(std::string_view(data.c_str()));  // up to the first zero byte
}

template <class T>
T TDataFile::ReadTyped(const String& section, const String& ident, T Default, size_t size) {
  String data;
  if (ReadData(section, ident, data) < 0 || data.size() < size) return Default;
  T value{};
  std::memcpy(&value, data.data(), std::min(size, sizeof(T)));
  return value;
}

int32_t TDataFile::ReadInteger(const String& section, const String& ident, int32_t Default) {
  String data;
  if (ReadData(section, ident, data) < 0 || data.size() < 4) return Default;
  return GetInt32(data.data());
}

double TDataFile::ReadDouble(const String& section, const String& ident, double Default) {
  return ReadTyped<double>(section, ident, Default, 8);
}

long double TDataFile::ReadExtended(const String& section, const String& ident, long double Default) {
  static_assert(sizeof(long double) >= 10, "an 80-bit extended type is needed");
  return ReadTyped<long double>(section, ident, Default, 10);
}

vcl::TDateTime TDataFile::ReadDateTime(const String& section, const String& ident, vcl::TDateTime Default) {
  return ReadTyped<double>(section, ident, Default, 8);
}

bool TDataFile::ReadBoolean(const String& section, const String& ident, bool Default) {
  String data;
  if (ReadData(section, ident, data) < 0 || data.empty()) return Default;
  return data[0] != '\0';
}

void TDataFile::ReadAnsiStrings(const String& section, const String& ident, vcl::TStrings& list) {
  list.Clear();
  String data;
  if (ReadData(section, ident, data) >= 0) list.SetText(vcl::Win1252ToUtf8(data));
}

int TDataFile::WriteData(const String& section, const String& ident, const void* buf, int count) {
  String sec = AnsiName(section), id = AnsiName(ident);
  if (count < 0) count = 0;
  // The old record is removed only after the new one is safely written.
  Record old;
  bool hadOld = false;
  Walk([&](const Record& r) {
    hadOld = SameName(r.section, section) && SameName(r.ident, ident);
    if (hadOld) old = r;
    return hadOld;
  });

  char header[kHeaderSize] = {};
  PutInt32(header, kId);
  std::memcpy(header + 4, sec.data(), sec.size());
  std::memcpy(header + 40, id.data(), id.size());
  PutInt32(header + 76, count);
  Scramble(header, kHeaderSize, CodeKey);
  String data(static_cast<const char*>(buf), size_t(count));
  Scramble(data.data(), data.size(), CodeKey);

  int64_t end = stream_->Seek(0, vcl::TSeekOrigin::soEnd);
  try {
    stream_->WriteBuffer(header, kHeaderSize);
    stream_->WriteBuffer(data.data(), int64_t(data.size()));
  } catch (...) {
    if (!readOnly_) {
      try {
        stream_->SetSize(end);
      } catch (...) {
      }
    }
    throw;
  }
  if (hadOld) RemoveAt(old.headerPos, old.size);
  return count;
}

int TDataFile::WriteStream(const String& section, const String& ident, vcl::TStream& stream) {
  String data = stream.ReadAll();
  return WriteData(section, ident, data.data(), int(data.size()));
}

void TDataFile::WriteString(const String& section, const String& ident, const String& value) {
  String ansi = vcl::Utf8ToWin1252(value);
  WriteData(section, ident, ansi.c_str(), int(ansi.size()) + 1);
}

void TDataFile::WriteInteger(const String& section, const String& ident, int32_t value) {
  char b[4];
  PutInt32(b, value);
  WriteData(section, ident, b, 4);
}

void TDataFile::WriteDouble(const String& section, const String& ident, double value) {
  WriteData(section, ident, &value, 8);
}

void TDataFile::WriteExtended(const String& section, const String& ident, long double value) {
  char b[sizeof(long double)] = {};
  std::memcpy(b, &value, sizeof value);
  WriteData(section, ident, b, 10);
}

void TDataFile::WriteDateTime(const String& section, const String& ident, vcl::TDateTime value) {
  WriteDouble(section, ident, value);
}

void TDataFile::WriteBoolean(const String& section, const String& ident, bool value) {
  char b = value ? 1 : 0;
  WriteData(section, ident, &b, 1);
}

void TDataFile::WriteAnsiStrings(const String& section, const String& ident, const vcl::TStrings& list) {
  String text;
  for (int i = 0; i < list.Count(); ++i) text += list.Get(i) + "\r\n";
  String ansi = vcl::Utf8ToWin1252(text);
  WriteData(section, ident, ansi.data(), int(ansi.size()));
}

void TDataFile::RemoveAt(int64_t headerPos, int64_t dataSize) {
  int64_t oldSize = stream_->Size();
  int64_t after = headerPos + kHeaderSize + dataSize;
  String rest(size_t(oldSize - after), '\0');
  stream_->Seek(after, vcl::TSeekOrigin::soBeginning);
  stream_->ReadBuffer(rest.data(), int64_t(rest.size()));
  stream_->Seek(headerPos, vcl::TSeekOrigin::soBeginning);
  stream_->WriteBuffer(rest.data(), int64_t(rest.size()));
  stream_->SetSize(oldSize - kHeaderSize - dataSize);
}

void TDataFile::Delete(const String& section, const String& ident) {
  Record rec;
  if (FindRecord(section, ident, rec)) RemoveAt(rec.headerPos, rec.size);
}

void TDataFile::DeleteSection(const String& section) {
  Record rec;
  while (FindRecord(section, String(), rec)) RemoveAt(rec.headerPos, rec.size);
}
