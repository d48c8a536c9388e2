// TDataFile: named values in sections, kept in one binary file of scrambled records.
//
// Each record is an 80-byte header (Id 274, section and value names of at most 35 ANSI characters,
// data size) followed by the value's data; header and data are scrambled apart with CodeKey.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vcl/strings.h"
#include "vcl/sysutils.h"

namespace vcl {
class TStream;
class TFileStream;
}  // namespace vcl

class TDataFile {
public:
  using String = vcl::String;

  // The built-in key, used when the installation sets none.
  static const char* const BuiltInCodeKey;
  // The key for new objects: key "CodeKey" of section "DataFile" in InstallDir() + "VX.INI", else the
  // built-in key.
  static String DefaultCodeKey();

  // Opens the file for reading and writing, or for reading only when it is read-only; creates a
  // missing file. Raises the stream's open or create error.
  explicit TDataFile(const String& fileName);
  ~TDataFile();
  TDataFile(const TDataFile&) = delete;
  TDataFile& operator=(const TDataFile&) = delete;

  const String& FileName() const { return fileName_; }
  bool ReadOnly() const { return readOnly_; }
  // Scrambling key as ANSI bytes; empty switches scrambling off.
  String CodeKey;
  // Number of records (one per stored value).
  int SectionCount();

  // Names of the sections in record order, each once; names of the values of one section.
  void GetSectionNames(vcl::TStrings& list);
  void GetValueNames(const String& section, vcl::TStrings& list);
  bool SectionExists(const String& section);
  // An empty ident matches any value of the section.
  bool ValueExists(const String& section, const String& ident);

  // Copies at most bufSize bytes of the value into buf; the number copied, -1 when the value is missing.
  int ReadData(const String& section, const String& ident, void* buf, int bufSize);
  // The whole data; its size, -1 when missing.
  int ReadData(const String& section, const String& ident, String& data);
  int ReadStream(const String& section, const String& ident, vcl::TStream& stream);
  String ReadString(const String& section, const String& ident, const String& Default);
  int32_t ReadInteger(const String& section, const String& ident, int32_t Default);
  double ReadDouble(const String& section, const String& ident, double Default);
  long double ReadExtended(const String& section, const String& ident, long double Default);
  vcl::TDateTime ReadDateTime(const String& section, const String& ident, vcl::TDateTime Default);
  bool ReadBoolean(const String& section, const String& ident, bool Default);
  void ReadAnsiStrings(const String& section, const String& ident, vcl::TStrings& list);

  // Each replaces a stored value of the same names; the number of data bytes written.
  int WriteData(const String& section, const String& ident, const void* buf, int count);
  int WriteStream(const String& section, const String& ident, vcl::TStream& stream);
  void WriteString(const String& section, const String& ident, const String& value);
  void WriteInteger(const String& section, const String& ident, int32_t value);
  void WriteDouble(const String& section, const String& ident, double value);
  void WriteExtended(const String& section, const String& ident, long double value);
  void WriteDateTime(const String& section, const String& ident, vcl::TDateTime value);
  void WriteBoolean(const String& section, const String& ident, bool value);
  void WriteAnsiStrings(const String& section, const String& ident, const vcl::TStrings& list);

  void Delete(const String& section, const String& ident);
  void DeleteSection(const String& section);

private:
  struct Record;
  bool FindRecord(const String& section, const String& ident, Record& rec);
  template <class F>
  void Walk(F&& visit);
  void RemoveAt(int64_t headerPos, int64_t dataSize);
  template <class T>
  T ReadTyped(const String& section, const String& ident, T Default, size_t size);

  String fileName_;
  bool readOnly_ = false;
  std::unique_ptr<vcl::TFileStream> stream_;
};
