// The cells of stored dataset rows, shared by the datasets and the drivers that load rows
// straight into them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace vcl {

// A stored value in 16 bytes: numbers, dates and booleans in place; text and bytes of up to
// 8 bytes in place, longer ones in the store's text blocks (rows loaded together) or in a heap
// block of the cell's own (values posted later, freed when overwritten).
struct TCell {
  union {
    int64_t i;
    double f;
    const char* p;
    char in[8];
  } u;
  uint32_t len;
  Variant::Kind kind : 8;
  uint8_t where;  // of text and bytes
  enum : uint8_t { kInPlace, kShared, kOwned };

  std::string_view Text() const { return {where == kInPlace ? u.in : u.p, len}; }
  bool IsText() const { return kind == Variant::Kind::Text; }
};
static_assert(sizeof(TCell) == 16);

// Blocks of memory handed out in pieces and released together.
class TBlockArena {
public:
  TBlockArena() = default;
  TBlockArena(const TBlockArena&) = delete;
  TBlockArena& operator=(const TBlockArena&) = delete;
  ~TBlockArena() { Release(); }
  // Room for the next pieces of bytes in all (up to a full block) without a new block.
  void Reserve(size_t bytes);
  void* Take(size_t bytes) {
    if (bytes > left_) Grow(bytes);
    std::byte* mem = next_;
    next_ += bytes;
    left_ -= bytes;
    return mem;
  }
  // Gives back the piece taken last.
  void GiveBack(void* mem, size_t bytes) {
    if (static_cast<std::byte*>(mem) + bytes == next_) {
      next_ -= bytes;
      left_ += bytes;
    }
  }
  void Release();

private:
  void Grow(size_t bytes);
  void NewBlock(size_t bytes);
  std::vector<std::pair<std::unique_ptr<std::byte[]>, size_t>> blocks_;
  std::byte* next_ = nullptr;
  size_t left_ = 0;
  size_t lastBlock_ = 0;
};

[[noreturn]] void ThrowValueTooLarge();

// Writes text or bytes into a cell that holds nothing to free; long ones go to the text blocks
// when there are any, else to a heap block of the cell's own.
inline void PutCellChars(TCell& c, Variant::Kind kind, const char* p, size_t n, TBlockArena* text) {
  if (n > UINT32_MAX) ThrowValueTooLarge();
  c.kind = kind;
  c.len = uint32_t(n);
  if (n <= sizeof c.u.in) {
    c.where = TCell::kInPlace;
    std::memcpy(c.u.in, p, n);
    return;
  }
  char* mem;
  if (text) {
    mem = static_cast<char*>(text->Take(n));
    c.where = TCell::kShared;
  } else {
    mem = new char[n];
    c.where = TCell::kOwned;
  }
  std::memcpy(mem, p, n);
  c.u.p = mem;
}

// Writes v into a cell that holds nothing to free (see PutCellChars for text).
[[gnu::always_inline]] inline void PutCell(TCell& c, const Variant& v, TBlockArena* text) {
  c.kind = v.kind();
  c.len = 0;
  c.where = TCell::kInPlace;
  switch (c.kind) {
    case Variant::Kind::Null: c.u.i = 0; return;
    case Variant::Kind::Bool: c.u.i = v.GetBool(); return;
    case Variant::Kind::Int: c.u.i = v.GetInt(); return;
    case Variant::Kind::Float: c.u.f = v.GetFloat(); return;
    case Variant::Kind::Curr: c.u.i = v.GetCurr().raw; return;
    case Variant::Kind::Date: c.u.f = v.GetDate(); return;
    case Variant::Kind::Text:
    case Variant::Kind::Blob: {
      const std::string& s = c.kind == Variant::Kind::Text ? v.GetText() : v.AsBytes();
      PutCellChars(c, c.kind, s.data(), s.size(), text);
      return;
    }
  }
}

// The cells of a row being loaded, written once each by a driver; long text and bytes go to
// the store's text blocks.
class TCellWriter {
public:
  TCellWriter(TCell* cells, size_t count, TBlockArena& text) : cells_(cells), count_(count), text_(&text) {}
  size_t Count() const { return count_; }
  void Null(size_t i) { Set(i, Variant::Kind::Null, int64_t(0)); }
  void Bool(size_t i, bool v) { Set(i, Variant::Kind::Bool, int64_t(v)); }
  void Int(size_t i, int64_t v) { Set(i, Variant::Kind::Int, v); }
  void Curr(size_t i, int64_t raw) { Set(i, Variant::Kind::Curr, raw); }
  void Float(size_t i, double v) { Set(i, Variant::Kind::Float, std::bit_cast<int64_t>(v)); }
  void Date(size_t i, TDateTime v) { Set(i, Variant::Kind::Date, std::bit_cast<int64_t>(v)); }
  void Text(size_t i, const char* p, size_t n) { PutCellChars(cells_[i], Variant::Kind::Text, p, n, text_); }
  void Blob(size_t i, const char* p, size_t n) { PutCellChars(cells_[i], Variant::Kind::Blob, p, n, text_); }

private:
  void Set(size_t i, Variant::Kind k, int64_t v) {
    TCell& c = cells_[i];
    c.u.i = v;
    c.len = 0;
    c.kind = k;
    c.where = TCell::kInPlace;
  }
  TCell* cells_;
  size_t count_;
  TBlockArena* text_;
};

namespace dbi {

// A cursor that writes its rows straight into dataset cells (no Variant in between).
class ICellCursor {
public:
  virtual ~ICellCursor() = default;
  // Writes the next row's first row.Count() columns (the cursor has at least as many) and
  // returns true, or returns false at the end.
  virtual bool FetchCells(TCellWriter& row) = 0;
};

}  // namespace dbi
}  // namespace vcl
