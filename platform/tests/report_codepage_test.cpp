// Text reports written in code pages other than Windows-1252 and UTF-8.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"

using namespace vcl;

namespace {

String TmpFile(const String& name) {
  const char* t = std::getenv("TMPDIR");
  return IncludeTrailingPathDelimiter(t && *t ? t : "/tmp") + name;
}

std::unique_ptr<TClientDataSet> Nomes(const std::vector<String>& nomes) {
  auto ds = std::make_unique<TClientDataSet>();
  ds->FieldDefs().Add("NOME", ftString, 40);
  ds->CreateDataSet();
  for (auto& n : nomes) ds->AppendRecordValues({n});
  return ds;
}

String Template(const String& encoding) {
  return "report text\n" + (encoding.empty() ? String() : "encoding " + encoding + "\n") +
         "band detail dataset=N\n"
         "  memo col=0 width=8 text=\"[N.NOME]\"\n";
}

}  // namespace

TEST(ReportCodePage, Windows1251FileFromTheTemplateOrTheComponent) {
  auto ds = Nomes({"Привет", "№ 5", "Ação"});
  TprTxReport rep;
  rep.AddDataSet("N", ds.get());
  rep.LoadTemplate(Template("windows-1251"));
  ASSERT_TRUE(rep.PrepareReport());
  const String out = TmpFile("report_cp1251_test.txt");
  rep.ExportFileName = out;
  ASSERT_TRUE(rep.ExportTo());
  // Cyrillic and the numero sign are in 1251, the Portuguese accents are not.
  EXPECT_EQ(ReadFileBytes(out), "\xCF\xF0\xE8\xE2\xE5\xF2  \r\n"
                                "\xB9 5     \r\n"
                                "A??o    \r\n");
  // The component's setting wins over the template's (a 1252 template exported as 1251).
  TprTxReport rep2;
  rep2.AddDataSet("N", ds.get());
  rep2.LoadTemplate(Template(""));
  rep2.CodePage = prtxcpWIN1251;
  ASSERT_TRUE(rep2.PrepareReport());
  EXPECT_EQ(rep2.ExportText(), ReadFileBytes(out));
  rep2.CodePage = 0;
  EXPECT_EQ(rep2.ExportText().substr(0, 10), "??????  \r\n");
  DeleteFile(out);
}

TEST(ReportCodePage, OtherSinglePagesByName) {
  struct Case {
    const char* encoding;
    const char* text;
    const char* bytes;
  } cases[] = {
      {"cp850", "Ação", "A\x87\xC6o"},       {"ibm437", "é€", "\x82?"},
      {"cp866", "Жук", "\x86\xE3\xAA"},      {"windows-1250", "łódź", "\xB3\xF3\x64\x9F"},
      {"iso-8859-15", "€½", "\xA4?"},        {"1251", "ё", "\xB8"},
      {"utf-8", "Жé", "Жé"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    auto ds = Nomes({c.text});
    TprTxReport rep;
    rep.AddDataSet("N", ds.get());
    rep.LoadTemplate("report text\nencoding " + String(c.encoding) +
                     "\nlineend lf\nband detail dataset=N\n  memo col=0 text=\"[N.NOME]\"\n");
    ASSERT_TRUE(rep.PrepareReport());
    EXPECT_EQ(rep.ExportText(), String(c.bytes) + "\n");
  }
}

TEST(ReportCodePage, BrokenTextAndUnknownPages) {
  // Broken UTF-8 in the data becomes "?" and the rest of the line survives.
  auto ds = Nomes({String("a\xC3") + "b\xE2\x82" + "c\xFF" + "d"});
  TprTxReport rep;
  rep.AddDataSet("N", ds.get());
  rep.LoadTemplate("report text\nencoding cp1251\nlineend lf\nband detail dataset=N\n  memo col=0 text=\"[N.NOME]\"\n");
  ASSERT_TRUE(rep.PrepareReport());
  const String bytes = rep.ExportText();
  EXPECT_EQ(bytes.substr(0, 3), "a?b");
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "c?d\n");
  EXPECT_EQ(bytes.find_first_not_of("abcd?\n"), String::npos) << bytes;

  try {
    rep.LoadTemplate("report text\nencoding koi8-r\n", "x.prt");
    FAIL() << "no error";
  } catch (const EReportError& e) {
    EXPECT_NE(e.Message.find("linha 2"), String::npos) << e.Message;
    EXPECT_NE(e.Message.find("codificação não suportada: koi8-r"), String::npos) << e.Message;
  }
  // An unsupported page set by code fails without touching the file already there.
  TprTxReport rep2;
  rep2.AddDataSet("N", ds.get());
  rep2.LoadTemplate(Template(""));
  ASSERT_TRUE(rep2.PrepareReport());
  rep2.CodePage = 9999;
  const String out = TmpFile("report_cp_unknown_test.txt");
  WriteFileBytes(out, "anterior");
  rep2.ExportFileName = out;
  EXPECT_THROW(rep2.ExportTo(), EReportError);
  EXPECT_EQ(ReadFileBytes(out), "anterior");
  DeleteFile(out);
}
