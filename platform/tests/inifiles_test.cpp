#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "vcl/inifiles.h"
#include "vcl/paths.h"

using namespace vcl;

namespace {

class TempDir {
public:
  TempDir() {
    char tmpl[] = "/tmp/vx_ini_XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  String operator/(const String& name) const { return path_ + "/" + name; }

private:
  String path_;
};

const char* const kVxIni =
    "; configuração da estação\r\n"
    "[Banco]\r\n"
    "servidor = 192.168.0.10\r\n"
    "Base=/dados/vx.fdb\r\n"
    "\r\n"
    "# caminho da instalação\r\n"
    "[Caminho]\r\n"
    "path=/opt/vx\r\n"
    "\r\n"
    "[Numeros]\r\n"
    "int= 42 \r\n"
    "hex=0x1F\r\n"
    "dolar=$10\r\n"
    "ruim=12a\r\n"
    "sim=1\r\n"
    "nao=0\r\n"
    "float=1234,5\r\n"
    "data=25/12/2023\r\n"
    "aspas=\"  com brancos  \"\r\n";

}  // namespace

TEST(IniFile, ReadsIgnoringCaseWithDefaults) {
  TempDir dir;
  String f = dir / "VX.INI";
  WriteFileBytes(f, kVxIni);
  TIniFile ini(f);
  EXPECT_EQ(ini.ReadString("banco", "SERVIDOR", "x"), "192.168.0.10");
  EXPECT_EQ(ini.ReadString("BANCO", "base", "x"), "/dados/vx.fdb");
  EXPECT_EQ(ini.ReadString("Banco", "usuario", "padrão"), "padrão");
  EXPECT_EQ(ini.ReadString("Outra", "path", ""), "");
  EXPECT_EQ(ini.ReadString("Numeros", "aspas", ""), "  com brancos  ");  // quotes keep inner blanks

  struct IntCase {
    const char* key;
    int64_t expected;
  } ints[] = {{"int", 42}, {"hex", 31}, {"dolar", 16}, {"ruim", -1}, {"float", -1}, {"falta", -1}};
  for (const auto& c : ints) EXPECT_EQ(ini.ReadInteger("Numeros", c.key, -1), c.expected) << c.key;

  EXPECT_TRUE(ini.ReadBool("Numeros", "sim", false));
  EXPECT_FALSE(ini.ReadBool("Numeros", "nao", true));
  EXPECT_TRUE(ini.ReadBool("Numeros", "falta", true));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Numeros", "float", 0), 1234.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Numeros", "ruim", 7.5), 7.5);
  EXPECT_DOUBLE_EQ(ini.ReadDate("Numeros", "data", 0), EncodeDate(2023, 12, 25));
  EXPECT_DOUBLE_EQ(ini.ReadDate("Numeros", "ruim", 3), 3);

  EXPECT_TRUE(ini.SectionExists("caminho"));
  EXPECT_FALSE(ini.SectionExists("Varejo"));
  EXPECT_TRUE(ini.ValueExists("CAMINHO", "Path"));
  EXPECT_FALSE(ini.ValueExists("Caminho", "servidor"));

  TStringList list;
  ini.ReadSections(list);
  EXPECT_EQ(list.ToVector(), (std::vector<String>{"Banco", "Caminho", "Numeros"}));
  ini.ReadSection("banco", list);
  EXPECT_EQ(list.ToVector(), (std::vector<String>{"servidor", "Base"}));
  ini.ReadSectionValues("Banco", list);
  EXPECT_EQ(list.ToVector(), (std::vector<String>{"servidor=192.168.0.10", "Base=/dados/vx.fdb"}));
}

TEST(IniFile, RewritingKeepsOrderCommentsAndLineEnds) {
  TempDir dir;
  String f = dir / "VX.INI";
  WriteFileBytes(f, kVxIni);
  TIniFile ini(f);
  ini.WriteString("BANCO", "Servidor", "srv");  // replaced in place, original spelling kept
  ini.WriteString("banco", "senha", "masterkey");  // appended after the section's last key
  ini.DeleteKey("Numeros", "hex");
  ini.EraseSection("numeros");
  ini.WriteInteger("Varejo", "Loja", 3);  // a new section goes at the end
  EXPECT_EQ(ReadFileBytes(f),
            "; configuração da estação\r\n"
            "[Banco]\r\n"
            "servidor =srv\r\n"
            "Base=/dados/vx.fdb\r\n"
            "senha=masterkey\r\n"
            "\r\n"
            "# caminho da instalação\r\n"
            "[Caminho]\r\n"
            "path=/opt/vx\r\n"
            "\r\n"
            "[Varejo]\r\n"
            "Loja=3\r\n");
}

TEST(IniFile, KeepsTheEncodingItWasReadIn) {
  TempDir dir;
  struct Case {
    String before;
    String after;
  } cases[] = {
      // Invalid UTF-8: Windows-1252, written back the same way.
      {"[Empresa]\nNome=Tecelagem S\xE3o Jo\xE3o\n",
       "[Empresa]\nNome=Tecelagem S\xE3o Jo\xE3o\nCidade=Jaragu\xE1\n"},
      {"[Empresa]\nNome=Tecelagem S\xC3\xA3o Jo\xC3\xA3o\n",
       "[Empresa]\nNome=Tecelagem S\xC3\xA3o Jo\xC3\xA3o\nCidade=Jaragu\xC3\xA1\n"},
      {"\xEF\xBB\xBF[Empresa]\nNome=x\n", "\xEF\xBB\xBF[Empresa]\nNome=x\nCidade=Jaragu\xC3\xA1\n"},
  };
  for (const auto& c : cases) {
    String f = dir / "e.ini";
    WriteFileBytes(f, c.before);
    TMemIniFile ini(f);
    if (c.before.find("Nome=T") != String::npos) {
      EXPECT_EQ(ini.ReadString("empresa", "nome", ""), "Tecelagem São João");
    }
    ini.WriteString("Empresa", "Cidade", "Jaraguá");
    EXPECT_EQ(ReadFileBytes(f), c.before);  // nothing written before UpdateFile
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(f), c.after);
  }
}

TEST(IniFile, TIniFileSeesOtherWritersAndMemIniFileKeepsItsCopy) {
  TempDir dir;
  String f = dir / "NFe.ini";
  TIniFile a(f);
  TMemIniFile m(f);
  EXPECT_FALSE(a.SectionExists("NFe"));
  {
    TIniFile b(f);
    b.WriteString("NFe", "Fuso", "-03:00");
  }
  EXPECT_EQ(a.ReadString("NFe", "Fuso", ""), "-03:00");
  EXPECT_EQ(m.ReadString("NFe", "Fuso", ""), "");
  m.Reload();
  EXPECT_EQ(m.ReadString("NFe", "Fuso", ""), "-03:00");
  a.WriteInteger("NFe", "TransmissaoAuto", 5);
  TIniFile c(f);
  EXPECT_EQ(c.ReadInteger("nfe", "transmissaoauto", 0), 5);
  EXPECT_EQ(c.ReadString("NFe", "Fuso", ""), "-03:00");
}

TEST(IniFile, RefusesTextThatWouldBreakTheFileAndWritesSecretsPrivately) {
  TempDir dir;
  String f = dir / "Banco2.ini";
  TIniFile ini(f);
  ini.PrivateFile = true;
  ini.WriteString("Banco2", "senha", "segredo");
  struct stat st;
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  String before = ReadFileBytes(f);
  struct Bad {
    const char* section;
    const char* key;
    const char* value;
  } bad[] = {
      {"Banco2", "senha", "x\r\n[Banco]\r\nservidor=invasor"},
      {"Banco2", "a=b", "1"},
      {"Ban]co", "k", "1"},
      {"", "k", "1"},
      {"Banco2", " ", "1"},
  };
  for (const auto& b : bad) EXPECT_THROW(ini.WriteString(b.section, b.key, b.value), EIniFileException);
  EXPECT_EQ(ReadFileBytes(f), before);

  TIniFile semPasta(dir / "nao/existe/x.ini");
  EXPECT_THROW(semPasta.WriteString("a", "b", "c"), EIniFileException);
  EXPECT_EQ(semPasta.ReadString("a", "b", "padrão"), "padrão");
}

TEST(IniFile, TypedWritersRoundTrip) {
  TempDir dir;
  TMemIniFile ini(dir / "t.ini");
  ini.WriteFloat("S", "f", 1234.5);
  ini.WriteBool("S", "b", true);
  ini.WriteDate("S", "d", EncodeDate(2024, 2, 29));
  ini.WriteDateTime("S", "dt", EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 10, 0));
  TStringList values;
  ini.ReadSectionValues("S", values);
  EXPECT_EQ(values.ToVector(),
            (std::vector<String>{"f=1234,5", "b=1", "d=29/02/2024", "dt=29/02/2024 13:45:10"}));
  EXPECT_DOUBLE_EQ(ini.ReadDateTime("S", "dt", 0), EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 10, 0));
  ini.UpdateFile();
  TMemIniFile again(dir / "t.ini");
  EXPECT_DOUBLE_EQ(again.ReadFloat("s", "F", 0), 1234.5);
}
