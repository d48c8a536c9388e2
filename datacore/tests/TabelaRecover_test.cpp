// The shared data module after a lost connection: it always retries and starts the shared
// transaction again once the connection is restored.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Schema.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "support/testdb.h"
#include "vcl/dialogs.h"
#include "vcl/paths.h"

using vcl::String;

namespace {

int64_t SessaoId(vcl::IDbConnection& con) {
  const bool fb = con.ServerKind() == vcl::TServerKind::Firebird;
  auto cur = con.Prepare(fb ? "SELECT CURRENT_CONNECTION FROM RDB$DATABASE" : "SELECT pg_backend_pid()")->Open();
  std::vector<vcl::Variant> row;
  EXPECT_TRUE(cur->Fetch(row));
  return row.at(0).GetInt();
}

// Ends session id from admin and returns when the server has ended it.
void DerrubaSessao(vcl::IDbConnection& admin, int64_t id) {
  const bool fb = admin.ServerKind() == vcl::TServerKind::Firebird;
  auto st = admin.Prepare(fb ? "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"
                             : "SELECT pg_terminate_backend(CAST(:ID AS INTEGER), 10000)");
  st->SetParam("ID", id);
  if (fb) EXPECT_EQ(st->Execute(), 1);
  else st->Open();
  admin.DefaultTransaction().Commit();
}

class TabelaRecoverTest : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    admin_ = Connect();
    vx_datacore::InstalaBanco(*admin_);
    char modelo[] = "/tmp/vx-tabrec-XXXXXX";
    dir_ = mkdtemp(modelo);
    vcl::SetInstallDir(dir_);
    const vcl::TDbConnectParams& p = Db().Params();
    String ini = p.DriverID == "PG"
                     ? "servidor=" + p.Server + ":" + std::to_string(p.Port) + "\nbase=" + p.Database +
                           "\nusuario=" + p.UserName + "\nsenha=" + p.Password + "\nbanco=POSTGRES\n"
                     : "servidor=" + p.Server + "\nbase=" + p.Database + "\nusuario=" + p.UserName +
                           "\nsenha=" + p.Password + "\nbanco=\n";
    vcl::WriteFileBytes(dir_ + "/VX.INI", "[Banco]\n" + ini);
    ui_ = std::make_unique<vcl::TScriptedUIDriver>();
    ASSERT_TRUE(InicializaModDataCore());
    TVXCustomDatabase::SetEsperaReconexao([this](int ms) { esperas_.push_back(ms); });
  }
  void TearDown() override {
    TVXCustomDatabase::SetEsperaReconexao(nullptr);
    FinalizaModDataCore();
    vcl::Application->Reset();
    ui_.reset();
    vcl::SetInstallDir("");
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    if (admin_) admin_->Close();
  }
  void Derruba() { DerrubaSessao(*admin_, SessaoId(*Tabela->IBDatabase->Driver())); }

  std::unique_ptr<vcl::IDbConnection> admin_;
  std::unique_ptr<vcl::TScriptedUIDriver> ui_;
  String dir_;
  std::vector<int> esperas_;
};

TEST_P(TabelaRecoverTest, ConexaoRestauradaReiniciaATransacaoEIrrecuperavelDaMensagem) {
  TVXDatabase* db = Tabela->IBDatabase;
  Tabela->IBExecuta->SQL().SetText("SELECT EMP_PAT FROM EMPRESA");
  Tabela->IBExecuta->Open();
  EXPECT_EQ(Tabela->IBExecuta->RecordCount(), 1);
  Tabela->IBExecuta->Close();

  int restaurada = 0;
  auto original = db->OnRestored;
  db->OnRestored = [&](vcl::TObject* s) {
    EXPECT_FALSE(Tabela->VXTransaction->Active());  // the server ended the old one
    original(s);
    EXPECT_TRUE(Tabela->VXTransaction->Active());
    ++restaurada;
  };
  Derruba();
  Tabela->IBExecuta->Open();  // the data module answers retry: reconnect and repeat
  EXPECT_EQ(Tabela->IBExecuta->RecordCount(), 1);
  EXPECT_EQ(restaurada, 1);
  EXPECT_TRUE(Tabela->VXTransaction->Active());
  Tabela->IBExecuta->Close();

  // A table component opened after a further loss reads through the restored connection.
  Derruba();
  Tabela->AbreTabela("tbEmpresa");
  EXPECT_EQ(restaurada, 2);
  EXPECT_TRUE(Tabela->tbEmpresa->Locate("EMP_PAT", vcl::Variant("_001")));
  Tabela->FechaTabela("tbEmpresa");
  EXPECT_TRUE(ui_->Shown.empty());
  EXPECT_TRUE(esperas_.empty());

  // A connection that cannot be restored: bounded attempts, then the data module's message.
  int tentativas = 0;
  db->OnRecover = [&](vcl::TObject* s, vcl::TObject* i, const std::exception& e, TVXRecoverAction& a) {
    ++tentativas;
    Tabela->IBDatabaseRecover(s, i, e, a);
  };
  Derruba();
  db->Database = IsFirebird() ? db->Database + ".nao-existe" : String("nao_existe_vx");
  Tabela->IBExecuta->SQL().SetText("SELECT EMP_PAT FROM EMPRESA");
  try {
    Tabela->IBExecuta->Open();
    FAIL() << "sem erro";
  } catch (const vcl::EDbError& e) {
    EXPECT_NE(String(e.what()).find("A conexão com o banco de dados foi perdida e não pôde ser recuperada.\r\n"
                                    "Feche o sistema e abra novamente."),
              String::npos)
        << e.what();
    EXPECT_EQ(e.Kind, vcl::TDbErrorKind::ConnectionLost);
  }
  EXPECT_EQ(tentativas, db->MaxReconexoes);
  EXPECT_EQ(esperas_.size(), size_t(db->MaxReconexoes - 1));
  EXPECT_FALSE(db->Connected());
}

TEST(TabelaRecover, RecuperacaoSempreRepete) {
  TTabela t(nullptr);
  for (TVXRecoverAction a : {TVXRecoverAction::faDefault, TVXRecoverAction::faFail, TVXRecoverAction::faCloseAbort}) {
    t.IBDatabaseRecover(t.IBDatabase, nullptr, vcl::EDbError("x", vcl::TDbErrorKind::ConnectionLost), a);
    EXPECT_EQ(a, TVXRecoverAction::faRetry);
  }
}

VX_DB_SERVERS(TabelaRecoverTest);

}  // namespace
