// The seeded business database of NegocioDbTest with the tables of invoicing: invoice numbers,
// packing lines, commission splits, and the rights tables for the supervisor's approval.
#pragma once

#include "support/negocio_base.h"

class FaturamentoDbTest : public NegocioDbTest {
protected:
  void SetUp() override {
    NegocioDbTest::SetUp();
    if (IsSkipped()) return;
    static const vx_datacore::Esquema extras = EsquemaDe(
        {"NOTA_NUMERO", "PEDIDO3", "CLI_COM", "PED_COM", "REC_COM", "ACESSO", "ACESSO_MENU"});
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "001", extras);
    con->DefaultTransaction().Commit();
  }
};
