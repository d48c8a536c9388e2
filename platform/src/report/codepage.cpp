// Code pages of the text export: UTF-8 in memory, the file's single-byte code page on output.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "report_internal.h"

namespace vcl {

namespace {

struct CodePageName {
  int cp;
  const char* iconvName;
};

// Code pages the text export writes besides 1252 and UTF-8.
const CodePageName kCodePages[] = {
    {1250, "WINDOWS-1250"}, {1251, "WINDOWS-1251"}, {1253, "WINDOWS-1253"}, {1254, "WINDOWS-1254"},
    {1255, "WINDOWS-1255"}, {1256, "WINDOWS-1256"}, {1257, "WINDOWS-1257"}, {1258, "WINDOWS-1258"},
    {437, "IBM437"},        {850, "IBM850"},        {852, "IBM852"},        {860, "IBM860"},
    {866, "IBM866"},        {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},  {28605, "ISO-8859-15"},
};

const char* IconvName(int cp) {
  for (const auto& c : kCodePages)
    if (c.cp == cp) return c.iconvName;
  return nullptr;
}

// Length of the UTF-8 sequence that starts with b (1 for a stray byte).
size_t SequenceLength(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}

}  // namespace

bool CodePageSupported(int cp) { return cp == 1252 || cp == 65001 || IconvName(cp) != nullptr; }

int CodePageFromName(const String& name) {
  String n = LowerCase(Trim(name));
  if (n == "utf-8" || n == "utf8" || n == "65001") return 65001;
  if (n == "latin1" || n == "iso-8859-1") return 28591;
  if (n == "latin2" || n == "iso-8859-2") return 28592;
  if (n == "latin9" || n == "iso-8859-15") return 28605;
  for (const char* prefix : {"windows-", "cp", "ibm"})
    if (n.rfind(prefix, 0) == 0) {
      n.erase(0, std::char_traits<char>::length(prefix));
      break;
    }
  if (n.empty() || n.find_first_not_of("0123456789") != String::npos || n.size() > 5) return 0;
  const int cp = std::stoi(n);
  return CodePageSupported(cp) ? cp : 0;
}

String Utf8ToCodePage(std::string_view utf8, int cp) {
  if (cp == 65001) return String(utf8);
  if (cp == 1252) return Utf8ToWin1252(utf8);
  const char* name = IconvName(cp);
  if (!name) throw EReportError("Página de código não suportada: " + IntToStr(cp));
  iconv_t cd = iconv_open(name, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw EReportError("Página de código não disponível no sistema: " + IntToStr(cp));
  String out;
  out.reserve(utf8.size());
  char buf[256];
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  while (inLeft > 0) {
    char* o = buf;
    size_t oLeft = sizeof buf;
    const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, size_t(o - buf));
    if (r != size_t(-1)) break;
    if (errno == E2BIG) continue;
    // A character the code page lacks, or a broken sequence, becomes "?".
    out += '?';
    size_t skip = 1;
    if (errno == EINVAL) {
      skip = inLeft;
    } else {
      const size_t len = std::min(inLeft, SequenceLength(static_cast<unsigned char>(*in)));
      while (skip < len && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
    }
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace vcl
