// A company database for the generator tests: the tables the generator reads, installed by the
// schema installer, an installation folder with VX.ini pointing at it, and the form made there.
//
//   class MyTest : public GeradorDbTeste {};
//   TEST_P(MyTest, X) { Sql("INSERT ..."); auto f = Form(); Gera(*f, 2023, 1); ... }
//   VX_DB_SERVERS(MyTest);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "efd_teste_util.h"
#include "gerador_esquema.h"
#include "frm_apurix.h"
#include "support/testdb.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

class GeradorDbTeste : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    con_ = Connect();
    vx_datacore::InstalaBanco(*con_, "001", Esquema());
    con_->DefaultTransaction().Commit();
    std::filesystem::create_directories(pasta_.dir / "SPED");
    EscreveIni();
    vcl::SetInstallDir(pasta_.dir.string());
  }
  void TearDown() override {
    vcl::SetInstallDir("");
    con_.reset();
  }

  static const vx_datacore::Esquema& Esquema() { return geradorteste::EsquemaDoGerador(); }

  // VX.ini of the installation folder, section [Banco], for the test database.
  void EscreveIni(const std::string& extra = {}) {
    const auto& p = Db().Params();
    std::ofstream ini(pasta_ / "VX.ini");
    ini << "[Banco]\r\n";
    if (IsFirebird()) {
      ini << "Banco=FIREBIRD\r\nServidor=\r\nBase=" << p.Database << "\r\nusuario=" << p.UserName << "\r\n";
    } else {
      ini << "Banco=postgres\r\nServidor=" << p.Server << ":" << p.Port << "\r\nBase=" << p.Database
          << "\r\nusuario=" << p.UserName << "\r\nsenha=" << p.Password << "\r\n";
    }
    ini << extra;
  }

  // Runs statements on the test connection and commits.
  void Sql(const std::vector<std::string>& comandos) {
    for (const auto& s : comandos) con_->ExecuteDirect(s);
    con_->DefaultTransaction().Commit();
  }
  // First column of the first row ("" when none or null).
  std::string Valor(const std::string& s) {
    auto cur = con_->Prepare(s)->Open();
    std::vector<vcl::Variant> row;
    std::string r = cur->Fetch(row) && !row[0].IsNull() ? row[0].AsString() : "";
    cur->Close();
    con_->DefaultTransaction().Commit();
    return r;
  }

  // The form as the program makes it: created (start-up) and shown (saved options).
  std::unique_ptr<apurix::TFrmApurix> Form() {
    std::unique_ptr<apurix::TFrmApurix> f(vcl::CreateForm<apurix::TFrmApurix>(nullptr));
    f->Show();
    return f;
  }
  // One run for the month, writing SPED/nome; returns the file's lines.
  std::vector<std::string> Gera(apurix::TFrmApurix& f, int ano, int mes, const std::string& nome = "SPED.txt") {
    f.dtEntIni->SetDate(vcl::EncodeDate(ano, mes, 1));
    f.dtEntFim->SetDate(vcl::EndOfTheMonth(vcl::EncodeDate(ano, mes, 1)));
    f.EdtArq->SetText(nome);
    f.EdtLocal->SetText((pasta_.dir / "SPED").string());
    f.Button1Click(f.Button1);
    return efdteste::LeLinhas(Arquivo(nome));
  }
  std::string Arquivo(const std::string& nome = "SPED.txt") const { return pasta_ / ("SPED/" + nome); }
  // The error log of the run (UTF-8), "" when none was written.
  static std::string LogErros(const apurix::TFrmApurix& f) {
    return vcl::FileExists(f.ArqLog()) ? vcl::Win1252ToUtf8(efdteste::LeBytes(f.ArqLog())) : "";
  }

  efdteste::PastaTemp pasta_;
  std::unique_ptr<vcl::IDbConnection> con_;
  vcl::TScriptedUIDriver ui_;
};
