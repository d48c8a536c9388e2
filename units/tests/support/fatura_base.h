// The seeded business database with the invoicing tables: tax rules, fiscal classifications,
// sizes, banks, countries, FCI sheets and the customers' standing invoice lines. Customer 00002
// (Curitiba, PR) is a company ("1") outside the Simples Nacional; the issuing company is in SP.
#pragma once

#include "support/negocio_base.h"

class FaturaDbTest : public NegocioDbTest {
protected:
  void SetUp() override {
    NegocioDbTest::SetUp();
    if (IsSkipped()) return;
    Sql("UPDATE ENTIDADE_001 SET TIPO = '1', SIMPLES = 'N' WHERE CODCLI IN ('00001', '00002')");
    Sql("UPDATE EMPRESA SET EMP_REGIME_TRIB = '3' WHERE EMP_PAT = '_001'");
  }
  const vx_datacore::Esquema& EsquemaDoTeste() const override {
    static const vx_datacore::Esquema e = [] {
      auto t = Tabelas();
      t.insert({"REDUCAO", "TABFIS", "TABTAM", "CADBAN", "PAIS", "NOTA_FCI", "EMPENHO", "NOTA_REF", "TRIBCST"});
      return EsquemaDe(t);
    }();
    return e;
  }
  // A rule of REDUCAO: TABFIS, ESTADO, TIPO, TRIBUTACAO, TP_OPER, MOD_CALC, then the values.
  void Regra(const std::string& chave, double reducao, double aliqInt = 0, double aliqSt = 0, double redSt = 0,
             double percFcp = 0, const std::string& impostos = "'', '', ''") {
    Sql("INSERT INTO REDUCAO_001 (TABFIS, ESTADO, TIPO, TRIBUTACAO, TP_OPER, MOD_CALC, REDUCAO, ALIQ_INT, ALIQ_ST,"
        " RED_ST, PERC_FCP, NATUREZA, TABTRIB, DESTACA_IMP) VALUES (" + chave + ", " + std::to_string(reducao) + ", " +
        std::to_string(aliqInt) + ", " + std::to_string(aliqSt) + ", " + std::to_string(redSt) + ", " +
        std::to_string(percFcp) + ", " + impostos + ")");
  }
};
