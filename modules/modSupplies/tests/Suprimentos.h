// The seeded company with the helpers of the package's tests.
#pragma once

#include <string>
#include <vector>

#include "teste/EmpresaTeste.h"

class SuprimentosTest : public EmpresaTeste {
protected:
  // Every row of a query, columns joined by "|", rows ended by "\n" (committed data only).
  std::string Linhas(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<vcl::Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i) r += (i ? "|" : "") + (row[i].IsNull() ? std::string() : row[i].AsString());
      r += "\n";
    }
    c->DefaultTransaction().Commit();
    return r;
  }
  void Parametro(const std::string& tipo, int codigo, const std::string& valor) {
    Sql("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = '" + tipo + "' AND CODIGO = " + std::to_string(codigo));
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', '" + tipo + "', " +
        std::to_string(codigo) + ", 'Teste', '" + valor + "')");
  }
};
