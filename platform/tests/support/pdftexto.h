// PDF files read back as text with pdftotext (poppler-utils), for the tests of PDF output.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "vcl/paths.h"

namespace vxtest {

inline bool HavePdfToText() { return std::system("pdftotext -v > /dev/null 2>&1") == 0; }

// The text of the PDF in its layout (UTF-8); "(pdftotext falhou)" when it cannot be read.
inline vcl::String PdfText(const vcl::String& pdf) {
  const vcl::String txt = pdf + ".txt";
  const vcl::String cmd = "pdftotext -layout -enc UTF-8 '" + pdf + "' '" + txt + "'";
  if (std::system(cmd.c_str()) != 0) return "(pdftotext falhou)";
  vcl::String t = vcl::ReadFileBytes(txt);
  vcl::DeleteFile(txt);
  return t;
}

// Each piece appears after the previous one.
inline ::testing::AssertionResult InOrder(const vcl::String& text, const std::vector<vcl::String>& pieces) {
  size_t at = 0;
  for (auto& p : pieces) {
    const size_t f = text.find(p, at);
    if (f == vcl::String::npos)
      return ::testing::AssertionFailure() << "\"" << p << "\" missing after offset " << at << " in:\n" << text;
    at = f + p.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace vxtest
