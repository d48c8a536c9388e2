// The seeded company database every module test starts from, on Firebird and on PostgreSQL: the whole
// schema for company "001" with its row, users with rights, parameters, a few customers, products and
// materials (EmpresaTeste::Semente); an installation folder holding VX.INI and the packages beside
// the test program, the data module `Tabela` started on it with company "_001" current, user JOAO
// logged in, a scripted UI driver, and the host's main form "fmPrincipal" with its window bar, so that
// screens open through Carrega_Form as they do in the host.
//
//   class BancoTest : public EmpresaTeste {};
//   TEST_P(BancoTest, IncluiBanco) {
//     InstalaPacote("modMasterData");                 // its menu entries and rights, as installed
//     vcl::TForm* f = AbreTela("modMasterData", "TfmBanco");
//     ...
//   }
//   VX_DB_SERVERS(BancoTest);
//
// A module that needs more rows adds them to Semente() in EmpresaTeste.cpp (grouped by area), so
// that every module test sees one company.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/funcoes_db.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"

class EmpresaTeste : public FuncoesDbBase {
protected:
  void SetUp() override;
  void TearDown() override;

  // The rows every module test starts with (after the schema and the company row).
  static const std::vector<std::string>& Semente();

  // Seeds a package's data files as the installer does (it is loaded for the purpose).
  void InstalaPacote(const vcl::String& pacote);
  // Opens a screen as a menu entry does; the screen (owned by the application), or nullptr when it
  // did not open (the error box is in driver->Shown).
  vcl::TForm* AbreTela(const vcl::String& pacote, const vcl::String& classe, const vcl::String& parametro = "");
  // Runs a statement on the data module's connection and commits it (retaining).
  void Sql(const std::string& s);
  // A rights row of a user for a menu entry ("Sim"/"Não" for query, change, delete).
  void Direito(const std::string& usuario, const std::string& nivel, const std::string& consulta,
               const std::string& altera, const std::string& exclui);
  // Logs a user of Semente() in (name and code in the login state of Funcoes).
  void Entra(const std::string& nome);

  std::unique_ptr<vcl::TScriptedUIDriver> driver;
  vcl::TForm* principal = nullptr;
  std::string pasta;  // the installation folder

private:
  std::vector<vcl::String> pacotes_;
};
