// Shared fixture of the grid and search tests: a fresh database with the system tables the search
// machinery reads (PESQUISA, ARQLOCAL, EMPRESA, access rights, OPCOES_USUARIO), a customer table,
// a virtual clock, a scripted UI driver and a private registry holding the user's name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "VXDatabase.h"
#include "VXQuery.h"
#include "support/testdb.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/uidriver.h"
#include "vxquery_support.h"

namespace gridtest {

inline void GravaUsuario(const vcl::String& nome) {
  vcl::TRegistry reg;
  reg.OpenKey("Vozuv\\Parametros", true);
  reg.WriteString("Usuario", nome);
}

inline std::string PastaTemp(const std::string& nome) {
  auto p = std::filesystem::temp_directory_path() / (nome + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string() + "/";
}

class SearchDbTest : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    pasta = PastaTemp("vx-grid");
    vcl::SetUserDir(pasta);
    GravaUsuario("ANA");
    vcl::UseVirtualClock(vcl::EncodeDate(2024, 3, 5));
    vxqtest::ConnectTo(db, Db().Params());
    bool fb = IsFirebird();
    auto* d = db.Driver();
    d->ExecuteDirect("CREATE TABLE ARQLOCAL (ARQUIVO VARCHAR(31) NOT NULL PRIMARY KEY)");
    d->ExecuteDirect("CREATE TABLE EMPRESA (EMP_PAT VARCHAR(4), EMP_NOME VARCHAR(60))");
    d->ExecuteDirect(
        "CREATE TABLE PESQUISA (PESQ_CODI INTEGER NOT NULL PRIMARY KEY, PESQ_DESC VARCHAR(50), PESQ_TAB VARCHAR(50), "
        "PESQ_SQL " + std::string(fb ? "BLOB SUB_TYPE TEXT" : "TEXT") + ", PESQ_CAPT " +
        (fb ? "BLOB SUB_TYPE TEXT" : "TEXT") + ", PESQ_RETORNO " + (fb ? "BLOB SUB_TYPE TEXT" : "TEXT") +
        ", PESQ_CHAVE VARCHAR(60), PESQ_FORM VARCHAR(60), PESQ_BPL VARCHAR(60))");
    d->ExecuteDirect("CREATE TABLE CLIENTE_001 (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), "
                     "CIDADE VARCHAR(30), DT_CAD DATE, CREDITO NUMERIC(15,2))");
    d->ExecuteDirect("CREATE TABLE OPCOES_USUARIO_001 (TELA VARCHAR(60), USUARIO VARCHAR(20), COMPONENTE VARCHAR(60), "
                     "VALOR VARCHAR(1024))");
    d->ExecuteDirect("CREATE TABLE ACESSO_USUARIOS (CODIGO VARCHAR(4), NOME VARCHAR(20), TIPO VARCHAR(1))");
    d->ExecuteDirect("CREATE TABLE ACESSO (CODIGO INTEGER, USUARIO VARCHAR(4), LOCAL VARCHAR(20), ALTERA VARCHAR(3))");
    d->ExecuteDirect("CREATE TABLE ACESSO_MENU (NIVEL VARCHAR(20), NOME_FORM VARCHAR(60), DESCRICAO VARCHAR(100))");
    if (fb)
      d->ExecuteDirect("CREATE OR ALTER FUNCTION UDF_LEN (S VARCHAR(8000)) RETURNS INTEGER AS BEGIN "
                       "RETURN CHAR_LENGTH(S); END");
    db.Commit();
    Exec("INSERT INTO EMPRESA VALUES ('_001', 'Malharia Teste')");
    Exec("INSERT INTO ARQLOCAL VALUES ('CLIENTE_001')");
    Exec("INSERT INTO ARQLOCAL VALUES ('OPCOES_USUARIO_001')");
    Exec("INSERT INTO CLIENTE_001 VALUES (1, 'ANA MARIA', 'BLUMENAU', '2024-03-05', 10.5)");
    Exec("INSERT INTO CLIENTE_001 VALUES (2, 'JOAO D''AVILA', 'GASPAR', '2023-12-31', 200)");
    Exec("INSERT INTO CLIENTE_001 VALUES (3, 'MARIANA', 'BLUMENAU', NULL, 0)");
    Exec("INSERT INTO CLIENTE_001 VALUES (4, 'PEDRO', 'INDAIAL', '2024-01-10', 33.25)");
    db.Commit();
  }
  void TearDown() override {
    vcl::ProcessMessages();
    vcl::Application->Reset();
    vcl::UseWallClock();
    vcl::SetUserDir("");
    if (!pasta.empty()) std::filesystem::remove_all(pasta);
  }
  void Exec(const std::string& sql) { db.Driver()->ExecuteDirect(sql); }
  // A PESQUISA row for CLIENTE.
  void DefinePesquisaCliente(const std::string& form = "") {
    auto st = db.Driver()->Prepare(
        "INSERT INTO PESQUISA (PESQ_CODI, PESQ_DESC, PESQ_TAB, PESQ_SQL, PESQ_CAPT, PESQ_RETORNO, PESQ_CHAVE, PESQ_FORM) "
        "VALUES (1, 'Clientes', 'CLIENTE', :S, :C, :R, 'CODIGO', :F)");
    st->SetParam("S", vcl::Variant("SELECT CODIGO, NOME, CIDADE, DT_CAD FROM {CLIENTE}"));
    st->SetParam("C", vcl::Variant("Código\r\nNome\r\nCidade\r\nCadastro"));
    st->SetParam("R", vcl::Variant("NOME"));
    st->SetParam("F", vcl::Variant(form));
    st->Execute();
    db.Commit();
  }
  TVXDatabase db;
  vcl::TScriptedUIDriver ui;
  std::string pasta;
};

}  // namespace gridtest
