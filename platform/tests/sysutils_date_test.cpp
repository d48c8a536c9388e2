// Dates and times: encoding, calendar arithmetic, formatting, parsing and the clock.
#include <gtest/gtest.h>

#include <array>

#include "vcl/clock.h"
#include "vcl/sysutils.h"

using namespace vcl;

namespace {

// Installs a fixed clock for one test.
class FixedClock {
public:
  explicit FixedClock(TDateTime t) { SetClockSource([t] { return t; }); }
  ~FixedClock() { SetClockSource(nullptr); }
};

TDateTime At(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0) {
  return EncodeDate(y, m, d) + EncodeTime(h, n, s, ms);
}

TEST(Dates, EncodeDecodeAndCalendar) {
  const struct {
    int y, m, d;
    double serial;
    int dow;
  } days[] = {
      {1899, 12, 30, 0, 7}, {1899, 12, 31, 1, 1}, {1900, 1, 1, 2, 2},     {2000, 1, 1, 36526, 7},
      {2024, 2, 29, 45351, 5}, {1, 1, 1, -693593, 2}, {9999, 12, 31, 2958465, 6}, {1899, 12, 29, -1, 6},
  };
  for (const auto& c : days) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    int y, m, d;
    DecodeDate(c.serial, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    EXPECT_EQ(DayOfWeek(c.serial), c.dow) << c.serial;
  }
  for (auto bad : {std::array<int, 3>{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {0, 1, 1}, {2024, 1, 0}}) {
    TDateTime out = 5;
    EXPECT_FALSE(TryEncodeDate(bad[0], bad[1], bad[2], out));
    EXPECT_EQ(out, 5);
    EXPECT_THROW(EncodeDate(bad[0], bad[1], bad[2]), EConvertError);
  }
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  EXPECT_EQ(DaysInAMonth(2023, 2), 28);

  // before 1899-12-30 the time is still counted forward from midnight
  int h, n, s, ms;
  DecodeTime(-1.25, h, n, s, ms);
  EXPECT_EQ(h, 6);
  // a time a hair short of a millisecond boundary reads as that boundary
  DecodeTime(EncodeTime(10, 0, 0, 0) - 1e-12, h, n, s, ms);
  EXPECT_EQ(h * 10000 + n * 100 + s, 100000);
  EXPECT_EQ(ms, 0);
  // ...also at the end of a day: the next day at midnight
  const TDateTime nearly = EncodeDate(2024, 3, 5) + 0.99999999999;
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", nearly), "06/03/2024 00:00:00.000");
}

TEST(Dates, MonthArithmetic) {
  const struct {
    TDateTime from;
    int months;
    TDateTime to;
  } cases[] = {
      {At(2024, 1, 31), 1, At(2024, 2, 29)},      {At(2023, 3, 31), -1, At(2023, 2, 28)},
      {At(2024, 1, 15), -13, At(2022, 12, 15)},   {At(2024, 12, 10), 1, At(2025, 1, 10)},
      {At(2024, 5, 31, 13, 30), 1, At(2024, 6, 30, 13, 30)}, {At(2024, 1, 1), 0, At(2024, 1, 1)},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(IncMonth(c.from, c.months), c.to) << DateToStr(c.from);
  EXPECT_EQ(IncMonth(At(2024, 1, 31)), At(2024, 2, 29));
  EXPECT_EQ(StartOfTheMonth(At(2024, 2, 15, 10)), At(2024, 2, 1));
  EXPECT_DOUBLE_EQ(EndOfTheMonth(At(2024, 2, 15)), At(2024, 2, 29, 23, 59, 59, 999));
  EXPECT_EQ(DateOf(At(2024, 2, 15, 10)), At(2024, 2, 15));
  EXPECT_DOUBLE_EQ(TimeOf(At(2024, 2, 15, 18)), 0.75);
}

TEST(Dates, FormatDateTimeTokens) {
  const TDateTime t = At(2024, 3, 5, 14, 7, 9, 123);
  const struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"dd/mm/yyyy", "05/03/2024"},
      {"d/m/yy", "5/3/24"},
      {"mm/dd/yyyy", "03/05/2024"},
      {"hh:mm:ss", "14:07:09"},
      {"h:mm:ss", "14:07:09"},
      {"hh:mm", "14:07"},
      {"hh:nn", "14:07"},
      {"dd/mm/yy hh:mm:ss", "05/03/24 14:07:09"},
      {"ddmmyyyy", "05032024"},
      {"yyyymmdd", "20240305"},
      {"yyyy-mm-dd", "2024-03-05"},
      {"yyyy/mm/dd", "2024/03/05"},
      {"ddmmyy", "050324"},
      {"yyyy-mm", "2024-03"},
      {"YYYYMMDD-hhnnsszzz", "20240305-140709123"},
      {"ss_zzz", "09_123"},
      {"s.z", "9.123"},
      {"dd/mm/yy - dddd", "05/03/24 - terça-feira"},
      {"ddd, d 'de' mmm", "ter, 5 de mar"},
      {"dddd, d 'de' mmmm 'de' yyyy", "terça-feira, 5 de março de 2024"},
      {"\"Data:\" ddddd", "Data: 05/03/2024"},
      {"dddddd", "terça-feira, 5 de março de 2024"},
      {"c", "05/03/2024 14:07:09"},
      {"t", "14:07"},
      {"tt", "14:07:09"},
      {"h:nn am/pm", "2:07 pm"},
      {"hh:nn AM/PM", "02:07 PM"},
      {"h a/p", "2 p"},
      {"mm", "03"},
      {"mmmm/yyyy", "março/2024"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.pattern, t), c.expected) << c.pattern;
  EXPECT_EQ(FormatDateTime("c", At(2024, 3, 5)), "05/03/2024");
  EXPECT_EQ(FormatDateTime("hh:nn am/pm", At(2024, 3, 5, 0, 5)), "12:05 am");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", 0), "30/12/1899");
  EXPECT_EQ(DateToStr(t), "05/03/2024");
  EXPECT_EQ(TimeToStr(t), "14:07:09");
  EXPECT_EQ(DateTimeToStr(t), "05/03/2024 14:07:09");
  EXPECT_EQ(DateTimeToStr(At(2024, 3, 5)), "05/03/2024");
}

// A run of one letter is one token: its length picks the form and nothing of it is printed again.
TEST(Dates, FormatDateTimeRunsAreOneToken) {
  const TDateTime t = At(2024, 3, 5, 14, 7, 9, 45);
  const struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"z", "45"},           {"zz", "045"},          {"zzzz", "045"},  // only one "z" drops the zeros
      {"ss.zzzzz", "09.045"},
      {"hhh", "14"},         {"hhhh:nn", "14:07"},   {"nnn", "07"},
      {"sss", "09"},         {"mmmmm", "março"},     {"mmmmmmm/yy", "março/24"},
      {"hh:mmm", "14:mar"},  // past two letters m after h is the month again
      {"ddddddd", "terça-feira, 5 de março de 2024"},
      {"ttt", "14:07:09"},   {"cc", "05/03/2024 14:07:09"},
      {"yyy", "2024"},       {"yyyyyy", "2024"},     {"Hhh", "14"},  // case does not split a run
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.pattern, t), c.expected) << c.pattern;
  EXPECT_EQ(FormatDateTime("ss:zz", At(2024, 3, 5, 14, 7, 9, 0)), "09:000");
  EXPECT_EQ(FormatDateTime("ss:z", At(2024, 3, 5, 14, 7, 9, 0)), "09:0");
}

TEST(Dates, ParsingAndItsErrors) {
  FixedClock clock(At(2024, 6, 10, 9));
  const struct {
    const char* text;
    TDateTime value;
  } good[] = {
      {"05/03/2024", At(2024, 3, 5)}, {"5/3/2024", At(2024, 3, 5)}, {"5/3/24", At(2024, 3, 5)},
      {" 05/03/2024 ", At(2024, 3, 5)}, {"2024-03-05", At(2024, 3, 5)}, {"05/03", At(2024, 3, 5)},
      {"29/02/2024", At(2024, 2, 29)}, {"01/01/74", At(1974, 1, 1)},  // the window starts 50 years back
      {"01/01/73", At(2073, 1, 1)},   {"31/12/0099", At(99, 12, 31)},
  };
  for (const auto& c : good) EXPECT_EQ(StrToDate(c.text), c.value) << c.text;
  for (const char* bad : {"32/01/2020", "29/02/2023", "", "abc", "05-03-2024", "05/03/2024 10:00", "2024-13-01",
                          "05/03/2024x", "5//2024", "00/01/2024"}) {
    TDateTime out = 7;
    EXPECT_FALSE(TryStrToDate(bad, out)) << bad;
    EXPECT_EQ(out, 7);
    EXPECT_EQ(StrToDateDef(bad, -1), -1);
  }
  try {
    StrToDate("32/01/2020");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'32/01/2020' não é uma data válida");
  }

  {
    // the order follows the regional short date format
    TFormatSettings& fs = FormatSettings();
    const TFormatSettings saved = fs;
    fs.ShortDateFormat = "mm/dd/yyyy";
    EXPECT_EQ(StrToDate("03/05/2024"), At(2024, 3, 5));
    EXPECT_EQ(StrToDate("03/05"), At(2024, 3, 5));
    fs.ShortDateFormat = "yyyy/mm/dd";
    EXPECT_EQ(StrToDate("24/03/05"), At(2024, 3, 5));
    fs = saved;
  }

  EXPECT_DOUBLE_EQ(StrToTime("14:07"), EncodeTime(14, 7, 0, 0));
  EXPECT_DOUBLE_EQ(StrToTime("14:07:09"), EncodeTime(14, 7, 9, 0));
  EXPECT_DOUBLE_EQ(StrToTime("14:07:09.5"), EncodeTime(14, 7, 9, 500));
  EXPECT_DOUBLE_EQ(StrToTime("2:07 pm"), EncodeTime(14, 7, 0, 0));
  for (const char* bad : {"25:00", "14", "14:60", "ab:cd", "13:00 pm", ""}) {
    TDateTime out;
    EXPECT_FALSE(TryStrToTime(bad, out)) << bad;
  }
  EXPECT_THROW(StrToTime("25:00"), EConvertError);
  EXPECT_DOUBLE_EQ(StrToDateTime("05/03/2024 14:07:09"), At(2024, 3, 5, 14, 7, 9));
  EXPECT_DOUBLE_EQ(StrToDateTime("05/03/2024"), At(2024, 3, 5));
  EXPECT_DOUBLE_EQ(StrToDateTime("14:07"), EncodeTime(14, 7, 0, 0));
  try {
    StrToDateTime("05/03/2024 99:00");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'05/03/2024 99:00' não é uma data e hora válida");
  }
}

TEST(Clock, VirtualClockDrivesNowDateAndTime) {
  TDateTime t = At(2024, 3, 5, 14, 7, 9);
  SetClockSource([&t] { return t; });
  EXPECT_EQ(Now(), t);
  EXPECT_EQ(Date(), At(2024, 3, 5));
  EXPECT_DOUBLE_EQ(Time(), EncodeTime(14, 7, 9, 0));
  t += 1.5;  // advancing the virtual clock
  EXPECT_EQ(ClockNow(), At(2024, 3, 7, 2, 7, 9));
  SetClockSource(nullptr);
  const TDateTime wall = Now();
  EXPECT_GT(wall, At(2020, 1, 1));
  EXPECT_LT(wall, At(2200, 1, 1));
}

}  // namespace
