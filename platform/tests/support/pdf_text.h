// The text of a PDF file as pdftotext reads it back (layout kept), for tests of PDF output.
#pragma once

#include <cstdlib>
#include <string>

#include "vcl/paths.h"

namespace vxtest {

inline bool HavePdfToText() { return std::system("pdftotext -v > /dev/null 2>&1") == 0; }

inline std::string PdfText(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  const std::string cmd = "pdftotext -layout -enc UTF-8 '" + pdf + "' '" + txt + "'";
  if (std::system(cmd.c_str()) != 0) return "(pdftotext falhou)";
  std::string t = vcl::ReadFileBytes(txt);
  vcl::DeleteFile(txt);
  return t;
}

}  // namespace vxtest
