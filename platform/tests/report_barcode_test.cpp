// Barcodes as bars of the prepared page.
#include <gtest/gtest.h>

#include <cmath>

#include "vcl/report.h"

using namespace vcl;

namespace {
// Bars back to a module string ("1" bar, "0" space) given the module width.
String Modules(const std::vector<TprBar>& bars, double module, double width) {
  String m(size_t(std::lround(width / module)), '0');
  for (auto& b : bars)
    for (long k = std::lround(b.X / module); k < std::lround((b.X + b.Width) / module); ++k) m[size_t(k)] = '1';
  return m;
}
}  // namespace

TEST(ReportBarCode, Ean13ComputesAndChecksTheCheckDigit) {
  String text;
  auto bars = EncodeBarCode("EAN13", "400638133393", 95, &text);
  EXPECT_EQ(text, "4006381333931");
  EXPECT_EQ(bars.size(), 30u);
  const String m = Modules(bars, 1, 95);
  EXPECT_EQ(m.substr(0, 3), "101");
  EXPECT_EQ(m.substr(45, 5), "01010");
  EXPECT_EQ(m.substr(92), "101");
  // First digit 4 = parity LGLLGG: the second digit (0) in L, the third (0) in G.
  EXPECT_EQ(m.substr(3, 7), "0001101");
  EXPECT_EQ(m.substr(10, 7), "0100111");
  // The last digit (1) in the right-hand set.
  EXPECT_EQ(m.substr(85, 7), "1100110");
  EXPECT_NO_THROW(EncodeBarCode("EAN13", "4006381333931", 95));
  EXPECT_THROW(EncodeBarCode("EAN13", "4006381333932", 95), EReportError);
  EXPECT_THROW(EncodeBarCode("EAN13", "40063813339", 95), EReportError);
}

TEST(ReportBarCode, Code128AndInterleaved2of5Structure) {
  // Digits: start C, pairs, check, stop = 11 modules per symbol and 13 for the stop.
  auto c = EncodeBarCode("CODE128", "123456", 5 * 11 + 13 + 0.0);
  const String m = Modules(c, 1, 68);
  EXPECT_EQ(m.substr(0, 11), "11010011100");   // start C
  EXPECT_EQ(m.substr(11, 11), "10110011100");  // 12
  EXPECT_EQ(m.substr(55), "1100011101011");    // stop
  // Check symbol: (105 + 12*1 + 34*2 + 56*3) mod 103 = 44 -> widths 132131.
  EXPECT_EQ(m.substr(44, 11), "10001101110");
  // Text uses set B; an odd digit count ends in set B.
  EXPECT_EQ(Modules(EncodeBarCode("CODE128", "A", 46), 1, 46).substr(0, 11), "11010010000");  // start B
  // "12345": start C, 12, 34, code B, "5", check, stop.
  const String odd = Modules(EncodeBarCode("CODE128", "12345", 79), 1, 79);
  EXPECT_EQ(odd.substr(33, 11), "10111101110");  // code B
  EXPECT_EQ(odd.substr(44, 11), "11011100100");  // "5" in set B (value 21: widths 213212)
  EXPECT_THROW(EncodeBarCode("CODE128", "ç", 10), EReportError);
  // Interleaved 2 of 5: start 1010, each pair 18 modules, stop 11101; bars of the even digits only.
  auto i = EncodeBarCode("I25", "1234", 4 + 36 + 5);
  const String im = Modules(i, 1, 45);
  EXPECT_EQ(im.substr(0, 4), "1010");
  EXPECT_EQ(im.substr(40), "11101");
  EXPECT_EQ(i.size(), 2u + 10u + 2u);
  EXPECT_THROW(EncodeBarCode("I25", "123", 10), EReportError);
  EXPECT_THROW(EncodeBarCode("QR", "1", 10), EReportError);
}
