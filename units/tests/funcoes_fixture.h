// A database with the schema of two companies ("_001", "_002"), a TVXDatabase on it installed as
// the data module of Funcoes, and a clean login state.
#pragma once

#include <memory>
#include <set>
#include <sstream>

#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Locks.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "support/funcoes_db.h"
#include "vcl/uidriver.h"

class FuncoesDbTest : public FuncoesDbBase {
protected:
  void SetUp() override {
    SetUpFromTemplate("funcoes", [](vcl::IDbConnection& con) {
      vx_datacore::InstalaBanco(con, "001", EsquemaDosTestes());
      vx_datacore::InstalaBanco(con, "002", EsquemaDosTestes());
    });
    if (IsSkipped()) return;
    ConectaFuncoes();
    LimpaLogin();
    Funcoes::vUsuario = "JOAO";
  }
  void TearDown() override {
    DesconectaFuncoes();
    LimpaLogin();
  }
  static void LimpaLogin() {
    using namespace Funcoes;
    vUsuario = vUsuarioCodigo = vEmpresa_Atual = vSupervisor = vSenha = sPedidoLocado = sOrcamentoLocado = "";
  }
  // The tables these tests use, taken from the compiled-in schema (installing all of them is slow).
  static const vx_datacore::Esquema& EsquemaDosTestes() {
    static const vx_datacore::Esquema e = [] {
      const std::set<std::string> usadas{"EMPRESA",  "ARQLOCAL",  "ACESSO_USUARIOS", "ACESSO_EMPRESA", "ACESSO",
                                         "ACESSO_MENU", "EMP_PARAM", "LOG", "CODIGOS", "CODIGOSVALOR",
                                         "PEDIDO", "ORCAMENTO", "MAT_ITEN", "TECELB", "FACCAO",
                                         "PESQUISA" /* seeded by the installer */};
      return EsquemaDe(usadas);
    }();
    return e;
  }
};
