#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "vcl/paths.h"
#include "vcl/strings.h"

using namespace vcl;

namespace {

std::vector<String> Items(const TStrings& l) { return l.ToVector(); }

class TempDir {
public:
  TempDir() {
    char tmpl[] = "/tmp/vx_strings_XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  String operator/(const String& name) const { return path_ + "/" + name; }

private:
  String path_;
};

}  // namespace

TEST(TStringList, TextSplitsAtEveryLineBreakAndJoinsWithCrLf) {
  struct Case {
    const char* text;
    std::vector<String> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\n\nc", {"a", "b", "", "c"}},
      {"\r\n", {""}},
      {"São\r\nJoão", {"São", "João"}},
  };
  for (const auto& c : cases) {
    TStringList l;
    l.SetText(c.text);
    EXPECT_EQ(Items(l), c.lines) << c.text;
  }
  TStringList l;
  l.SetText("a\nb");
  EXPECT_EQ(l.Text(), "a\r\nb\r\n");
  l.LineBreak = "\n";
  EXPECT_EQ(l.Text(), "a\nb\n");
}

TEST(TStringList, CommaTextReadsQuotedBlankAndEmptyItems) {
  struct Case {
    const char* text;
    std::vector<String> items;
  } cases[] = {
      {"", {}},
      {"a,b,c", {"a", "b", "c"}},
      {"a b", {"a", "b"}},                       // a blank separates without StrictDelimiter
      {" a , b ", {"a", "b"}},                   // blanks around items are skipped
      {"\"a b\",c", {"a b", "c"}},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"\"\"", {""}},
  };
  for (const auto& c : cases) {
    TStringList l;
    l.SetCommaText(c.text);
    EXPECT_EQ(Items(l), c.items) << c.text;
  }
}

TEST(TStringList, DelimitedTextQuotesOnlyWhatNeedsIt) {
  struct Case {
    std::vector<String> items;
    bool strict;
    const char* text;
  } cases[] = {
      {{"a", "b"}, false, "a;b"},
      {{"a b", "c"}, false, "\"a b\";c"},
      {{"a b", "c"}, true, "a b;c"},
      {{"x;y", "q\"t"}, true, "\"x;y\";\"q\"\"t\""},
      {{""}, false, "\"\""},
      {{"", "a"}, false, ";a"},
  };
  for (const auto& c : cases) {
    TStringList l;
    l.Delimiter = ';';
    l.StrictDelimiter = c.strict;
    l.AddStrings(c.items);
    EXPECT_EQ(l.DelimitedText(), c.text);
    TStringList back;
    back.Delimiter = ';';
    back.StrictDelimiter = c.strict;
    back.SetDelimitedText(l.DelimitedText());
    EXPECT_EQ(Items(back), c.items) << c.text;
  }
  TStringList strict;
  strict.Delimiter = '|';
  strict.StrictDelimiter = true;
  strict.SetDelimitedText("a b| c |");
  EXPECT_EQ(Items(strict), (std::vector<String>{"a b", " c ", ""}));
  // CommaText ignores the list's own delimiter.
  EXPECT_EQ(strict.CommaText(), "\"a b\",\" c \",");
}

TEST(TStringList, NamesAndValues) {
  TStringList l;
  l.SetText("Host=srv\nPorta=3050\nsem separador\nVazio=\nExpr=a=b");
  EXPECT_EQ(l.Values("host"), "srv");  // names ignore case
  EXPECT_EQ(l.Values("Expr"), "a=b");
  EXPECT_EQ(l.Values("Nada"), "");
  EXPECT_EQ(l.Names(2), "");
  EXPECT_EQ(l.ValueFromIndex(1), "3050");
  EXPECT_EQ(l.IndexOfName("VAZIO"), 3);

  l.SetValue("Porta", "5432");
  l.SetValue("Novo", "1");
  l.SetValue("Host", "");  // an empty value removes the line
  EXPECT_EQ(Items(l), (std::vector<String>{"Porta=5432", "sem separador", "Vazio=", "Expr=a=b", "Novo=1"}));
}

TEST(TStringList, SortedListsKeepOrderAndApplyDuplicates) {
  TStringList l;
  l.SetSorted(true);
  for (const char* s : {"pera", "Banana", "abacaxi", "banana", "Caju"}) l.Add(s);
  EXPECT_EQ(Items(l), (std::vector<String>{"abacaxi", "Banana", "Caju", "pera"}));  // dupIgnore, no case
  EXPECT_EQ(l.IndexOf("BANANA"), 1);
  int at = -1;
  EXPECT_FALSE(l.Find("b", at));
  EXPECT_EQ(at, 1);
  EXPECT_THROW(l.Insert(0, "x"), EStringListError);

  l.Duplicates = TDuplicates::dupError;
  EXPECT_THROW(l.Add("caju"), EStringListError);
  EXPECT_EQ(l.Count(), 4);

  l.Duplicates = TDuplicates::dupAccept;
  l.SetCaseSensitive(true);
  l.Add("caju");
  EXPECT_EQ(l.IndexOf("caju"), 2);  // lower case sorts before upper case
  EXPECT_EQ(l.IndexOf("Caju"), 3);

  TStringList plain;
  plain.AddStrings({"b", "a", "B"});
  EXPECT_EQ(plain.IndexOf("A"), 1);
  plain.SetSorted(true);
  EXPECT_EQ(Items(plain), (std::vector<String>{"a", "b", "B"}));  // stable for equal items
}

TEST(TStringList, IndexErrorsAndObjects) {
  TStringList l(true);
  l.AddObject("a", new TObject);
  l.AddObject("b", new TObject);
  try {
    l.Get(2);
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message, "Índice da lista fora dos limites (2)");
  }
  EXPECT_THROW(l.Delete(-1), EStringListError);
  TObject* b = l.Objects(1);
  EXPECT_EQ(l.IndexOfObject(b), 1);
  l.Move(1, 0);
  EXPECT_EQ(l.Objects(0), b);
  EXPECT_EQ(l[0], "b");
  l.Delete(0);  // owned objects are freed with their items
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
}

TEST(TStringList, ChangeEventsAreHeldDuringAnUpdate) {
  TStringList l;
  int changing = 0, changed = 0;
  l.OnChanging = [&](TObject*) { ++changing; };
  l.OnChange = [&](TObject*) { ++changed; };
  l.Add("a");
  EXPECT_EQ(changed, 1);
  l.BeginUpdate();
  l.Add("b");
  l.Add("c");
  l.Delete(0);
  EXPECT_EQ(changed, 1);
  l.EndUpdate();
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(changed, 2);
  l.BeginUpdate();
  l.EndUpdate();  // nothing changed: no event
  EXPECT_EQ(changed, 2);
  l.SetText("x\ny");  // one event for the whole text
  EXPECT_EQ(changed, 3);
}

TEST(TStringList, FilesKeepTheirEncoding) {
  TempDir dir;
  struct Case {
    String bytes;
    TTextEncoding encoding;
  } cases[] = {
      {"Jo\xE3o\r\nA\xE7\xFA" "car\r\n", TTextEncoding::Ansi},         // Windows-1252
      {"Jo\xC3\xA3o\r\nA\xC3\xA7\xC3\xBA" "car\r\n", TTextEncoding::UTF8NoBOM},
      {"\xEF\xBB\xBFJo\xC3\xA3o\r\nA\xC3\xA7\xC3\xBA" "car\r\n", TTextEncoding::UTF8},
  };
  for (const auto& c : cases) {
    String in = dir / "in.txt", out = dir / "out.txt";
    WriteFileBytes(in, c.bytes);
    TStringList l;
    l.LoadFromFile(in);
    EXPECT_EQ(l.Encoding, c.encoding);
    EXPECT_EQ(Items(l), (std::vector<String>{"João", "Açúcar"}));
    l.SaveToFile(out);
    EXPECT_EQ(ReadFileBytes(out), c.bytes);
  }
  TStringList fresh;  // a list never loaded writes Windows-1252
  fresh.Add("Ação");
  fresh.SaveToFile(dir / "new.txt");
  EXPECT_EQ(ReadFileBytes(dir / "new.txt"), "A\xE7\xE3o\r\n");
  EXPECT_THROW(fresh.LoadFromFile(dir / "missing.txt"), EInOutError);
}
