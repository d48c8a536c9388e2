// A database with the whole schema for company "_001", a TVXDatabase on it installed as the data
// module of Funcoes, and the user "JOAO" logged in.
#pragma once

#include <memory>
#include <string>

#include "Funcoes.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "support/funcoes_db.h"

class TelasDbTest : public FuncoesDbBase {
protected:
  void SetUp() override {
    SetUpFromTemplate("telas", [](vcl::IDbConnection& con) { vx_datacore::InstalaBanco(con, "001"); });
    if (IsSkipped()) return;
    ConectaFuncoes();
    Funcoes::vUsuario = "JOAO";
  }
  void TearDown() override {
    DesconectaFuncoes();
    Funcoes::vUsuario.clear();
    Funcoes::vUsuarioCodigo.clear();
  }
};
