#include "VXZip.h"

namespace vxzip {

uint32_t Crc32(const std::string& data) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    ready = true;
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : data) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

namespace {
void U16(std::string& o, uint32_t v) {
  o += char(v & 0xFF);
  o += char((v >> 8) & 0xFF);
}
void U32(std::string& o, uint32_t v) {
  U16(o, v & 0xFFFF);
  U16(o, v >> 16);
}
}  // namespace

std::string Zip(const std::vector<Entry>& entries) {
  std::string out, central;
  for (const Entry& e : entries) {
    uint32_t crc = Crc32(e.data), offset = uint32_t(out.size()), size = uint32_t(e.data.size());
    U32(out, 0x04034b50);
    U16(out, 20);
    U16(out, 0);
    U16(out, 0);  // stored
    U16(out, 0);
    U16(out, 0x21);  // 1980-01-01
    U32(out, crc);
    U32(out, size);
    U32(out, size);
    U16(out, uint32_t(e.name.size()));
    U16(out, 0);
    out += e.name;
    out += e.data;
    U32(central, 0x02014b50);
    U16(central, 20);
    U16(central, 20);
    U16(central, 0);
    U16(central, 0);
    U16(central, 0);
    U16(central, 0x21);
    U32(central, crc);
    U32(central, size);
    U32(central, size);
    U16(central, uint32_t(e.name.size()));
    U16(central, 0);
    U16(central, 0);
    U16(central, 0);
    U16(central, 0);
    U32(central, 0);
    U32(central, offset);
    central += e.name;
  }
  uint32_t cdOffset = uint32_t(out.size());
  out += central;
  U32(out, 0x06054b50);
  U16(out, 0);
  U16(out, 0);
  U16(out, uint32_t(entries.size()));
  U16(out, uint32_t(entries.size()));
  U32(out, uint32_t(central.size()));
  U32(out, cdOffset);
  U16(out, 0);
  return out;
}

std::string XmlEscape(const std::string& s) {
  std::string o;
  o.reserve(s.size());
  for (unsigned char c : s) {
    switch (c) {
      case '&': o += "&amp;"; break;
      case '<': o += "&lt;"; break;
      case '>': o += "&gt;"; break;
      case '"': o += "&quot;"; break;
      case '\'': o += "&apos;"; break;
      default:
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') break;  // not allowed in XML 1.0
        o += char(c);
    }
  }
  return o;
}

}  // namespace vxzip
