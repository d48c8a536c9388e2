#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "DataFile.h"
#include "vcl/controls.h"
#include "vcl/paths.h"
#include "vcl/streams.h"

using vcl::String;

namespace {

class DataFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vx_datafile_XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    vcl::SetInstallDir(dir_);  // no VX.INI there: the built-in key
    file_ = dir_ + "/dados.dat";
  }
  void TearDown() override {
    vcl::SetInstallDir("");
    std::filesystem::remove_all(dir_);
  }
  int64_t FileSize() const { return int64_t(std::filesystem::file_size(file_)); }
  String dir_, file_;
};

void ExpectInvalidFormat(const std::function<void()>& f) {
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const vcl::EInvalidOperation& e) {
    EXPECT_EQ(e.Message, "Invalid file format.");
  }
}

}  // namespace

TEST_F(DataFileTest, EmptyFileGivesDefaults) {
  TDataFile df(file_);
  EXPECT_TRUE(vcl::FileExists(file_));
  EXPECT_FALSE(df.ReadOnly());
  EXPECT_EQ(df.CodeKey, TDataFile::BuiltInCodeKey);
  EXPECT_EQ(std::strlen(TDataFile::BuiltInCodeKey), 29u);
  EXPECT_EQ(df.SectionCount(), 0);
  vcl::TStringList names;
  names.Add("lixo");
  df.GetSectionNames(names);
  EXPECT_EQ(names.Count(), 0);
  EXPECT_FALSE(df.SectionExists("S"));
  EXPECT_EQ(df.ReadString("S", "a", "pad"), "pad");
  EXPECT_EQ(df.ReadInteger("S", "a", -7), -7);
  EXPECT_TRUE(df.ReadBoolean("S", "a", true));
  char buf[4];
  EXPECT_EQ(df.ReadData("S", "a", buf, 4), -1);
}

TEST_F(DataFileTest, EveryTypeRoundTripsAndReadersCheckTheSize) {
  {
    TDataFile df(file_);
    df.WriteString("Geral", "Nome", "Tecelagem São João");
    df.WriteInteger("Geral", "Codigo", -123456);
    df.WriteDouble("Geral", "Taxa", 2.675);
    df.WriteExtended("Geral", "Preciso", 1.0L / 3.0L);
    df.WriteDateTime("Geral", "Quando", 45000.75);
    df.WriteBoolean("Geral", "Ativo", true);
    vcl::TStringList lines;
    lines.SetText("linha um\nação");
    df.WriteAnsiStrings("Listas", "Linhas", lines);
    vcl::TMemoryStream ms(String("\x00\x01\x02\xFF", 4));
    EXPECT_EQ(df.WriteStream("Bin", "Bytes", ms), 4);
  }
  TDataFile df(file_);
  EXPECT_EQ(df.SectionCount(), 8);
  EXPECT_EQ(df.ReadString("GERAL", "nome", ""), "Tecelagem São João");
  EXPECT_EQ(df.ReadInteger("Geral", "Codigo", 0), -123456);
  EXPECT_DOUBLE_EQ(df.ReadDouble("Geral", "Taxa", 0), 2.675);
  EXPECT_EQ(df.ReadExtended("Geral", "Preciso", 0), 1.0L / 3.0L);
  EXPECT_DOUBLE_EQ(df.ReadDateTime("Geral", "Quando", 0), 45000.75);
  EXPECT_TRUE(df.ReadBoolean("Geral", "Ativo", false));
  // One stored byte is too short for an integer, a double or an extended.
  EXPECT_EQ(df.ReadInteger("Geral", "Ativo", 99), 99);
  EXPECT_DOUBLE_EQ(df.ReadDouble("Geral", "Codigo", 1.5), 1.5);
  EXPECT_EQ(df.ReadExtended("Geral", "Taxa", 2.0L), 2.0L);
  // A longer value gives only the first bytes of its type.
  EXPECT_EQ(df.ReadInteger("Geral", "Taxa", 0), [] {
    double d = 2.675;
    int32_t i;
    std::memcpy(&i, &d, 4);
    return i;
  }());

  vcl::TStringList lines;
  df.ReadAnsiStrings("Listas", "Linhas", lines);
  EXPECT_EQ(lines.ToVector(), (std::vector<String>{"linha um", "ação"}));
  String raw;
  EXPECT_EQ(df.ReadData("Listas", "Linhas", raw), 16);  // ANSI text with CR LF after each line
  EXPECT_EQ(raw, "linha um\r\na\xE7\xE3o\r\n");
  df.ReadAnsiStrings("Listas", "Nada", lines);
  EXPECT_EQ(lines.Count(), 0);

  vcl::TMemoryStream ms(String("velho conteúdo"));
  ms.SetPosition(3);
  EXPECT_EQ(df.ReadStream("Bin", "Bytes", ms), 4);
  EXPECT_EQ(ms.Bytes(), String("\x00\x01\x02\xFF", 4));
  EXPECT_EQ(ms.Position(), 0);
  char small[2] = {};
  EXPECT_EQ(df.ReadData("Bin", "Bytes", small, 2), 2);  // never past the caller's buffer
  EXPECT_EQ(small[1], '\x01');

  vcl::TStringList names;
  df.GetSectionNames(names);
  EXPECT_EQ(names.ToVector(), (std::vector<String>{"Geral", "Listas", "Bin"}));
  df.GetValueNames("geral", names);
  EXPECT_EQ(names.ToVector(), (std::vector<String>{"Nome", "Codigo", "Taxa", "Preciso", "Quando", "Ativo"}));
  EXPECT_TRUE(df.ValueExists("Bin", ""));  // an empty value name is SectionExists
  EXPECT_FALSE(df.ValueExists("Nada", ""));
  EXPECT_FALSE(df.ValueExists("Bin", "Outro"));
}

TEST_F(DataFileTest, RecordsAreScrambledWithTheKeyFromByteOne) {
  {
    TDataFile df(file_);
    df.CodeKey = "Ab1";
    df.WriteInteger("S", "v", 0x01020304);
  }
  String bytes = vcl::ReadFileBytes(file_);
  ASSERT_EQ(bytes.size(), 84u);
  // Header: Id 274 = 12 01 00 00, then "S"; each byte from the second on xor key[(i-1) mod 3].
  const String key = "Ab1";
  String plainHeader(80, '\0');
  plainHeader[0] = 0x12;
  plainHeader[1] = 0x01;
  plainHeader[4] = 'S';
  plainHeader[40] = 'v';
  plainHeader[76] = 4;
  for (size_t i = 0; i < 80; ++i) {
    char expected = i == 0 ? plainHeader[i] : char(plainHeader[i] ^ key[(i - 1) % 3]);
    ASSERT_EQ(bytes[i], expected) << i;
  }
  // The data starts again at the beginning of the key.
  const String data{'\x04', char(0x03 ^ 'A'), char(0x02 ^ 'b'), char(0x01 ^ '1')};
  EXPECT_EQ(bytes.substr(80), data);

  // Without a key the file is plain; with another key it is no longer readable.
  TDataFile plain(dir_ + "/plain.dat");
  plain.CodeKey = "";
  plain.WriteString("Sec", "Id", "abc");
  EXPECT_EQ(vcl::ReadFileBytes(dir_ + "/plain.dat").substr(80), String("abc\0", 4));

  TDataFile other(file_);
  other.CodeKey = "OutraChave";
  ExpectInvalidFormat([&] { other.SectionCount(); });
  ExpectInvalidFormat([&] { other.ReadInteger("S", "v", 0); });
  vcl::TStringList names;
  ExpectInvalidFormat([&] { other.GetSectionNames(names); });
  ExpectInvalidFormat([&] { other.WriteInteger("S", "v", 1); });
  other.CodeKey = "Ab1";
  EXPECT_EQ(other.ReadInteger("S", "v", 0), 0x01020304);
}

TEST_F(DataFileTest, RewritingAndDeletingKeepTheFileExact) {
  TDataFile df(file_);
  df.WriteString("A", "x", "primeiro");  // 80 + 9
  df.WriteInteger("B", "y", 1);           // 80 + 4
  df.WriteInteger("A", "z", 2);           // 80 + 4
  EXPECT_EQ(FileSize(), 89 + 84 + 84);
  df.WriteString("a", "X", "segundo!!");  // replaces the first record, now last
  EXPECT_EQ(df.SectionCount(), 3);
  EXPECT_EQ(FileSize(), 84 + 84 + 90);
  vcl::TStringList names;
  df.GetSectionNames(names);
  EXPECT_EQ(names.ToVector(), (std::vector<String>{"B", "A"}));
  df.GetValueNames("A", names);
  EXPECT_EQ(names.ToVector(), (std::vector<String>{"z", "X"}));
  EXPECT_EQ(df.ReadString("A", "x", ""), "segundo!!");

  df.DeleteSection("A");
  EXPECT_EQ(FileSize(), 84);
  df.GetSectionNames(names);
  EXPECT_EQ(names.ToVector(), (std::vector<String>{"B"}));
  df.Delete("B", "nada");
  EXPECT_EQ(FileSize(), 84);
  df.Delete("b", "Y");
  EXPECT_EQ(FileSize(), 0);
  EXPECT_EQ(df.SectionCount(), 0);
}

TEST_F(DataFileTest, NamesMustFitTheirFields) {
  TDataFile df(file_);
  String nome35(35, 'n');
  df.WriteInteger(nome35, nome35, 5);
  EXPECT_EQ(df.ReadInteger(nome35, nome35, 0), 5);
  EXPECT_THROW(df.WriteInteger(nome35 + "x", "v", 1), vcl::EInvalidOperation);
  EXPECT_THROW(df.WriteInteger("S", String(36, 'v'), 1), vcl::EInvalidOperation);
  EXPECT_EQ(df.ReadInteger(nome35 + "x", "v", -1), -1);
  EXPECT_EQ(df.SectionCount(), 1);
}

TEST_F(DataFileTest, DamagedFilesRaiseInsteadOfLooping) {
  {
    TDataFile df(file_);
    df.CodeKey = "";
    df.WriteInteger("S", "v", 1);
  }
  String bytes = vcl::ReadFileBytes(file_);
  bytes[76] = '\xF0';  // size -16: would walk backwards
  bytes[79] = '\xFF';
  vcl::WriteFileBytes(file_, bytes);
  TDataFile df(file_);
  df.CodeKey = "";
  ExpectInvalidFormat([&] { df.SectionCount(); });
  bytes[76] = 100;  // past the end of the file
  bytes[79] = 0;
  vcl::WriteFileBytes(file_, bytes);
  TDataFile df2(file_);
  df2.CodeKey = "";
  ExpectInvalidFormat([&] { df2.ReadInteger("S", "v", 0); });
}

TEST_F(DataFileTest, ReadOnlyFilesAndTheKeySetting) {
  {
    TDataFile df(file_);
    df.WriteInteger("S", "v", 7);
  }
  ::chmod(file_.c_str(), 0444);
  {
    TDataFile ro(file_);
    EXPECT_TRUE(ro.ReadOnly());
    EXPECT_EQ(ro.ReadInteger("S", "v", 0), 7);
    EXPECT_THROW(ro.WriteInteger("S", "w", 1), vcl::EWriteError);
    EXPECT_THROW(ro.WriteInteger("S", "v", 1), vcl::EWriteError);
    EXPECT_EQ(ro.ReadInteger("S", "v", 0), 7);  // the stored value survives the failed write
    EXPECT_EQ(ro.SectionCount(), 1);
  }
  EXPECT_THROW(TDataFile(dir_ + "/nao/existe.dat"), vcl::EFCreateError);

  vcl::WriteFileBytes(dir_ + "/VX.INI", "[DataFile]\nCodeKey=ChaveDaInstalacao\n");
  EXPECT_EQ(TDataFile::DefaultCodeKey(), "ChaveDaInstalacao");
  TDataFile df(dir_ + "/novo.dat");
  EXPECT_EQ(df.CodeKey, "ChaveDaInstalacao");
}
