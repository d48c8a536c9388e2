// A seeded company database for the dyeing, metalwork and costing functions of Funcoes: dye
// materials, baths, variants, recipes with preparations and rules, metalwork sheets, workshop
// shipments and returns of a production order, dye-house flows and lot certificates.
// Company "_001"; user "JOAO". Only the tables these functions read are installed.
//
//   class MyTest : public Negocio2DbTest {};
//   TEST_P(MyTest, X) { Sql("INSERT ..."); EXPECT_EQ(Valor("SELECT ..."), "1"); }
//   VX_DB_SERVERS(MyTest);
#pragma once

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Funcoes.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "support/funcoes_db.h"

class Negocio2DbTest : public FuncoesDbBase {
protected:
  void SetUp() override {
    if (!InstalaEConecta(Esquema())) return;
    for (const char* s : Semente()) Sql(s);
  }
  void TearDown() override { DesconectaUsuario(); }

  static const std::set<std::string>& Tabelas() {
    static const std::set<std::string> t{
        "EMPRESA", "ARQLOCAL", "EMP_PARAM", "ACESSO_USUARIOS", "ACESSO", "ACESSO_MENU", "TNG_REGRA", "RECEITA",
        "MAT_TIN", "PREPARACAO", "CONTRATIPO", "MATERIAL", "BANHO", "VARIANTE", "COMP_MATERIAL", "PCPFT",
        "MAT_FLUXO", "PRODUTO", "PRE_CORTE", "FACCAO3", "FACCAO", "FLUXO", "PCPFTOF", "PCPFAIXA", "PRECO_ITEN",
        "FLUXOTIN", "TINTUR_ITEN", "OF2", "PESQUISA"};
    return t;
  }
  // Keys of the registers' table components that do not fit rows of several steps per flow or
  // several shipments per workshop are left out here.
  static const std::set<std::string>& SemChave() {
    static const std::set<std::string> t{"FLUXO", "FACCAO", "MAT_FLUXO", "RECEITA", "MAT_TIN", "TINTUR_ITEN",
                                         "PRE_CORTE", "COMP_MATERIAL"};
    return t;
  }
  static const vx_datacore::Esquema& Esquema() {
    static const vx_datacore::Esquema e = EsquemaDe(Tabelas(), SemChave());
    return e;
  }
  static std::vector<const char*> Semente() {
    return {
        "UPDATE EMPRESA SET EMP_NOME = 'TINTURARIA MODELO' WHERE EMP_PAT = '_001'",
        // dye materials: line "REAT" reactive dyes (concentration in percent), auxiliaries of group "AUX"
        "INSERT INTO MATERIAL_001 (CODIGO, LINHA, GRUPO, CONCENTRACAO, REPOSICAO) VALUES ('COR1', 'REAT', 'COR', 100, 80)",
        "INSERT INTO MATERIAL_001 (CODIGO, LINHA, GRUPO, CONCENTRACAO, REPOSICAO) VALUES ('COR2', 'REAT', 'COR', 50, 120)",
        "INSERT INTO MATERIAL_001 (CODIGO, LINHA, GRUPO, CONCENTRACAO, REPOSICAO) VALUES ('SAL', 'AUXI', 'AUX', 0, 2)",
        "INSERT INTO MATERIAL_001 (CODIGO, LINHA, GRUPO, CONCENTRACAO, REPOSICAO) VALUES ('BARRILHA', 'AUXI', 'AUX', 0, 4)",
        "INSERT INTO MATERIAL_001 (CODIGO, LINHA, GRUPO, CONCENTRACAO, REPOSICAO) VALUES ('COR1B', 'REAT', 'COR', 100, 60)",
        // fabric and its composition: 60% cotton, 40% polyester
        "INSERT INTO MATERIAL_001 (CODIGO, GRUPO) VALUES ('ALG', 'ALG')",
        "INSERT INTO MATERIAL_001 (CODIGO, GRUPO) VALUES ('POL', 'POL')",
        "INSERT INTO MATERIAL_001 (CODIGO, GRUPO) VALUES ('MALHA', 'TEC')",
        "INSERT INTO COMP_MATERIAL_001 (MATERIAL, CODIGO, ORDEM, PERC) VALUES ('MALHA', 'ALG', 1, 60)",
        "INSERT INTO COMP_MATERIAL_001 (MATERIAL, CODIGO, ORDEM, PERC) VALUES ('MALHA', 'POL', 2, 40)",
        // baths (litres per kilogram) and variants (percentage of fibre 1)
        "INSERT INTO BANHO_001 (CODIGO, PROPORCAO) VALUES ('B10', 10)",
        "INSERT INTO VARIANTE_001 (CODIGO, INDICE) VALUES ('V60', 60)",
        "INSERT INTO VARIANTE_001 (CODIGO) VALUES ('V0')",
        // preparation PR1: salt 50 g/l
        "INSERT INTO PREPARACAO_001 (CODIGO, ORDEM, MATERIAL, QTDE, UNIDADE) VALUES ('PR1', 1, 'SAL', 50, 'GL')",
    };
  }

  // First column of the first row as a number (0 when none or null).
  double Numero(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<vcl::Variant> row;
    double r = cur->Fetch(row) && !row[0].IsNull() ? row[0].AsFloat() : 0;
    c->DefaultTransaction().Commit();
    return r;
  }

};
