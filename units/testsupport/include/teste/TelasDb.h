// A database with the whole schema for company "_001", a TVXDatabase on it installed as the data
// module of Funcoes, and the user "JOAO" logged in.
#pragma once

#include <memory>
#include <string>

#include "Funcoes.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "teste/FuncoesDb.h"

class TelasDbTest : public FuncoesDbBase {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    {
      auto con = Connect();
      vx_datacore::InstalaBanco(*con, "001");
      con->DefaultTransaction().Commit();
    }
    ConectaFuncoes();
    Funcoes::vUsuario = "JOAO";
  }
  void TearDown() override {
    DesconectaFuncoes();
    Funcoes::vUsuario.clear();
    Funcoes::vUsuarioCodigo.clear();
  }
};
