// A company database ("_001") with the tables of the stock classes: products and materials with
// their balances and movements, units, deposits, movement types, reservations, size grades, sales
// orders and technical sheets; user JOAO (employee 00007); a scripted UI driver.
//
//   class MyTest : public EstoqueDbTest {};
//   TEST_P(MyTest, X) { ... Sql("INSERT ..."); EXPECT_EQ(Valor("SELECT ..."), "1"); }
//   VX_DB_SERVERS(MyTest);
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "support/funcoes_db.h"
#include "vcl/uidriver.h"

class EstoqueDbTest : public FuncoesDbBase {
protected:
  void SetUp() override {
    if (!InstalaEConecta(Esquema())) return;
    Sql("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, CODFUN) VALUES ('0001', 'JOAO', '00007')");
  }
  void TearDown() override { DesconectaUsuario(); }

  static const vx_datacore::Esquema& Esquema() {
    static const vx_datacore::Esquema e = EsquemaDe(
        {"EMPRESA", "ARQLOCAL", "ACESSO_USUARIOS", "LOG", "CODIGOS", "RESERVA_NUMERO", "PRODUTO", "PA_ITEN", "PA_MOV",
         "MATERIAL", "MAT_ITEN", "MAT_MOV", "UNIDADE", "DEPOSITO", "TABBAI", "PED_RESERVA", "MAT_RESERVA", "TABTAM",
         "FAIXA", "FAIXA_ITEN", "PEDIDO", "PED_ITEN", "PCPFT2", "PCPFT3", "PCPFAIXA", "CADCOR", "MAT_PRECO",
         "PESQUISA" /* seeded by the installer */});
    return e;
  }

  // Rows of a query on a fresh connection (committed data only): columns joined by "|", rows by
  // "\n"; numbers in their shortest form with a point, nulls as "~".
  std::string Linhas(const std::string& sql) {
    auto c = Connect();
    auto cur = c->Prepare(sql)->Open();
    std::vector<vcl::Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i) {
        if (row[i].IsNull()) r += "~";
        else if (row[i].IsNumeric()) r += Funcoes::PermanecePonto(row[i].AsFloat());
        else r += vcl::TrimRight(row[i].AsString());
        r += i + 1 < row.size() ? "|" : "\n";
      }
    }
    c->DefaultTransaction().Commit();
    return r;
  }

  vcl::TScriptedUIDriver ui;
};
