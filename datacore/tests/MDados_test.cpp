#include "MDados.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "VXDatabase.h"
#include "VXQuery.h"
#include "support/testdb.h"
#include "vcl/dialogs.h"
#include "vcl/paths.h"

using vcl::String;

namespace {

// A temporary installation folder with an optional "C:\VX\Banco2.ini" (mapped to VX/Banco2.ini).
class PastaMDados {
public:
  PastaMDados() {
    char modelo[] = "/tmp/vx-mdados-XXXXXX";
    dir_ = mkdtemp(modelo);
    vcl::SetInstallDir(dir_);
  }
  ~PastaMDados() {
    if (MDados) MDados->Free();
    vcl::SetInstallDir("");
    std::filesystem::remove_all(dir_);
  }
  void EscreveBanco2(const String& chaves) {
    vcl::ForceDirectories(dir_ + "/VX");
    vcl::WriteFileBytes(dir_ + "/VX/Banco2.ini", "[Banco2]\n" + chaves, true);
  }
  TMDados* Cria() { return MDados = vcl::CreateComponent<TMDados>(vcl::Application); }
  vcl::TScriptedUIDriver ui;

private:
  String dir_;
};

}  // namespace

TEST(MDados, SemArquivoOuSemBancoNaoConectaEmSilencio) {
  for (const String& chaves : {String("#none"), String("banco=\nservidor=x\n"), String("banco=firebird\nbase=/tmp/x.fdb\n"),
                              String("banco=Sybase\nbase=x\n")}) {
    SCOPED_TRACE(chaves);
    PastaMDados pasta;
    if (chaves != "#none") pasta.EscreveBanco2(chaves);
    TMDados* m = pasta.Cria();
    EXPECT_FALSE(m->VXDatabase2->Connected());
    EXPECT_TRUE(pasta.ui.Shown.empty());
    EXPECT_EQ(vcl::ExtractFileName(m->ArqIni()), "Banco2.ini");
  }
}

// Servers without a client on this platform: a clear message, the module stays unconnected.
TEST(MDados, SqlServerEOracleDaoMensagemClara) {
  for (const String& banco : {String("MSSQL"), String("Oracle")}) {
    SCOPED_TRACE(banco);
    PastaMDados pasta;
    pasta.EscreveBanco2("banco=" + banco + "\nservidor=srv\nbase=VX\nusuario=u\nsenha=segredo\n");
    TMDados* m = pasta.Cria();
    EXPECT_FALSE(m->VXDatabase2->Connected());
    ASSERT_EQ(pasta.ui.Shown.size(), 1u);
    EXPECT_EQ(pasta.ui.Shown[0].Caption, "Quelvo ERP");
    EXPECT_EQ(pasta.ui.Shown[0].Type, vcl::mtInformation);
    EXPECT_NE(pasta.ui.Shown[0].Text.find(banco == "MSSQL" ? "Microsoft SQL Server" : "Oracle"), String::npos);
    EXPECT_EQ(pasta.ui.Shown[0].Text.find("segredo"), String::npos);
    EXPECT_EQ(m->VXDatabase2->Port, banco == "MSSQL" ? 1433 : 1521);
  }
}

// The second database is a Firebird one (its other kinds have no client here).
TEST(MDados, FirebirdConectaEReconecta) {
  auto db = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
  PastaMDados pasta;
  pasta.EscreveBanco2("banco=Firebird\nservidor=\nbase=" + db->Params().Database + "\nusuario=SYSDBA\nsenha=\n");
  TMDados* m = pasta.Cria();
  ASSERT_TRUE(m->VXDatabase2->Connected());
  EXPECT_TRUE(pasta.ui.Shown.empty());
  EXPECT_EQ(m->VXDatabase2->DriverName, "FB");
  m->QuerySel->SQL().SetText("SELECT 1 AS UM FROM RDB$DATABASE");
  m->QuerySel->Open();
  EXPECT_EQ(m->QuerySel->FieldByName("UM")->AsInteger(), 1);
  m->QuerySel->Close();
  m->Conecta();
  EXPECT_TRUE(m->VXDatabase2->Connected());
}

// A Firebird connection error at creation goes to the application's error box; the module stays.
TEST(MDados, FirebirdComErroVaiParaCaixaDeErro) {
  PastaMDados pasta;
  pasta.EscreveBanco2("banco=Firebird\nservidor=\nbase=/tmp/vx-mdados-naoexiste.fdb\n");
  TMDados* m = pasta.Cria();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->VXDatabase2->Connected());
  ASSERT_EQ(pasta.ui.Shown.size(), 1u);
  EXPECT_EQ(pasta.ui.Shown[0].Type, vcl::mtError);
  EXPECT_THROW(m->Conecta(), vcl::EDatabaseError);  // called directly, the error passes on
}
