// Byte streams: TStream, TMemoryStream (bytes in memory) and TFileStream (an open file).
#pragma once

#include <cstdint>
#include <string>

#include "vcl/classes.h"
#include "vcl/sysutils.h"

namespace vcl {

class EStreamError : public Exception {
public:
  using Exception::Exception;
};
class EFOpenError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
public:
  using EStreamError::EStreamError;
};

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
public:
  // Up to count bytes; the number read.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // The number written.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual void SetSize(int64_t size) = 0;
  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
  virtual int64_t Size();
  // Exactly count bytes, or EReadError / EWriteError.
  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);
  // Copies count bytes from source (its whole content from the start when count is 0).
  int64_t CopyFrom(TStream& source, int64_t count);
  // The whole content, and replacing it.
  String ReadAll();
};

class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(String bytes) : data_(std::move(bytes)) {}
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  int64_t Size() override { return int64_t(data_.size()); }
  void Clear() { data_.clear(); pos_ = 0; }
  const String& Bytes() const { return data_; }
  void LoadFromFile(const String& fileName);
  void SaveToFile(const String& fileName) const;

private:
  String data_;
  int64_t pos_ = 0;
};

// File modes: one of fmCreate, fmOpenRead, fmOpenWrite, fmOpenReadWrite, combined with a share mode
// (sharing is not enforced on this platform).
enum : uint16_t {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyNone = 0x0040,
  fmCreate = 0xFF00,
};

class TFileStream : public TStream {
public:
  // EFCreateError "Não foi possível criar o arquivo X" / EFOpenError "Não foi possível abrir o arquivo X".
  TFileStream(const String& fileName, uint16_t mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  const String& FileName() const { return fileName_; }

private:
  String fileName_;
  int fd_ = -1;
};

}  // namespace vcl
