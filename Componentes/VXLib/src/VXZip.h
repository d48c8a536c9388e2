// A small zip writer (stored entries) for the office documents the grid exports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vxzip {

struct Entry {
  std::string name;
  std::string data;
};

// The bytes of a zip archive holding the entries, uncompressed.
std::string Zip(const std::vector<Entry>& entries);
uint32_t Crc32(const std::string& data);
// Text escaped for XML content and attribute values.
std::string XmlEscape(const std::string& s);

}  // namespace vxzip
