#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "vcl/inifiles.h"
#include "vcl/paths.h"
#include "vcl/registry.h"

using namespace vcl;

namespace {

class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vx_reg_XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    SetUserDir(dir_ + "/user");  // not created yet: the first write creates it
    SetInstallDir(dir_ + "/inst");
  }
  void TearDown() override {
    SetUserDir("");
    SetInstallDir("");
    std::filesystem::remove_all(dir_);
  }
  String dir_;
};

}  // namespace

TEST_F(RegistryTest, ParametrosLiveInThePerUserFileUnderTheirOwnNames) {
  {
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey("\\Vozuv\\Parametros", false));
    ASSERT_TRUE(reg.OpenKey("\\Vozuv\\Parametros", true));
    reg.WriteString("Usuario", "MARIA");
    reg.WriteInteger("Decimal", 3);
    reg.WriteString("ImpPadrao", "Nenhuma");
    reg.CloseKey();
  }
  String file = dir_ + "/user/Registro.ini";
  EXPECT_EQ(TRegistry::RootFile(HKEY_CURRENT_USER), file);
  struct stat st;
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  TMemIniFile ini(file);
  EXPECT_EQ(ini.ReadString("Vozuv\\Parametros", "Usuario", ""), "MARIA");

  TRegistry reg;
  reg.RootKey = HKEY_CURRENT_USER;
  ASSERT_TRUE(reg.OpenKeyReadOnly("vozuv\\PARAMETROS\\"));  // case and a trailing "\" do not matter
  EXPECT_EQ(reg.ReadString("usuario"), "MARIA");
  EXPECT_EQ(reg.ReadInteger("Decimal"), 3);
  EXPECT_TRUE(reg.ValueExists("ImpPadrao"));
  EXPECT_FALSE(reg.ValueExists("Tema"));
  EXPECT_EQ(reg.ReadString("Tema"), "");
  EXPECT_THROW(reg.ReadInteger("Tema"), ERegistryException);
  EXPECT_THROW(reg.ReadInteger("Usuario"), ERegistryException);
  EXPECT_THROW(reg.WriteString("Tema", "escuro"), ERegistryException);  // opened read-only
  TStringList names;
  reg.GetValueNames(names);
  EXPECT_EQ(names.ToVector(), (std::vector<String>{"Usuario", "Decimal", "ImpPadrao"}));
}

TEST_F(RegistryTest, KeysNestRelativeToTheOpenKey) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Vozuv", true));
  ASSERT_TRUE(reg.OpenKey("Parametros\\Balanca\\Toledo", true));  // relative to Vozuv
  EXPECT_EQ(reg.CurrentPath(), "Vozuv\\Parametros\\Balanca\\Toledo");
  reg.WriteInteger("Decimal", 2);
  ASSERT_TRUE(reg.OpenKey("\\Vozuv\\Parametros\\Balanca\\Filizola", true));
  reg.WriteInteger("Decimal", 1);
  ASSERT_TRUE(reg.OpenKey("\\Quelvo\\RelWin", true));
  reg.WriteInteger("ScalePercent", 120);

  EXPECT_TRUE(reg.KeyExists("\\Vozuv\\Parametros"));  // a parent of stored keys exists
  EXPECT_FALSE(reg.KeyExists("\\Vozuv\\Outro"));
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Vozuv\\Parametros\\Balanca"));
  TStringList keys;
  reg.GetKeyNames(keys);
  EXPECT_EQ(keys.ToVector(), (std::vector<String>{"Toledo", "Filizola"}));
  EXPECT_TRUE(reg.HasSubKeys());

  ASSERT_TRUE(reg.OpenKeyReadOnly("Toledo"));
  EXPECT_EQ(reg.ReadInteger("Decimal"), 2);

  EXPECT_TRUE(reg.DeleteKey("\\Vozuv\\Parametros\\Balanca"));
  EXPECT_FALSE(reg.KeyExists("\\Vozuv\\Parametros\\Balanca\\Filizola"));
  EXPECT_TRUE(reg.KeyExists("\\Quelvo\\RelWin"));
  EXPECT_FALSE(reg.DeleteKey("\\Vozuv\\Parametros\\Balanca"));
}

TEST_F(RegistryTest, RootsWithoutAFileHoldNothing) {
  TRegistry reg;
  reg.RootKey = HKEY_CLASSES_ROOT;
  EXPECT_FALSE(reg.OpenKey("\\software\\x", true));
  EXPECT_FALSE(reg.KeyExists("\\software"));
  reg.RootKey = HKEY_CURRENT_USER;
  // The mail program check opens this key read-only and treats a missing key as "Outlook".
  EXPECT_FALSE(reg.OpenKeyReadOnly("\\software\\microsoft\\windows\\shell\\associations\\urlassociations"
                                   "\\mailto\\userchoice"));
  EXPECT_EQ(reg.ReadString("ProgId"), "");
  EXPECT_FALSE(reg.ValueExists("ProgId"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/user"));  // reading creates nothing
}

TEST_F(RegistryTest, TypedValuesRoundTrip) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\VX\\RFID", true));
  reg.WriteBool("Ativo", true);
  reg.WriteFloat("Fator", 0.125);
  reg.WriteDateTime("Quando", 45000.5);
  reg.WriteString("Password", "s3gr3do");
  EXPECT_TRUE(reg.ReadBool("Ativo"));
  EXPECT_DOUBLE_EQ(reg.ReadFloat("Fator"), 0.125);
  EXPECT_DOUBLE_EQ(reg.ReadDateTime("Quando"), 45000.5);
  EXPECT_TRUE(reg.DeleteValue("Password"));
  EXPECT_FALSE(reg.DeleteValue("Password"));
  EXPECT_FALSE(reg.ValueExists("Password"));
}
