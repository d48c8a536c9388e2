// The seeded business database of NegocioDbTest with the tables of invoicing: invoice numbers,
// packing lines, commission splits, and the rights tables for the supervisor's approval.
#pragma once

#include "support/negocio_base.h"

class FaturamentoDbTest : public NegocioDbTest {
protected:
  const vx_datacore::Esquema& EsquemaDoTeste() const override {
    static const vx_datacore::Esquema e = [] {
      auto t = Tabelas();
      t.insert({"NOTA_NUMERO", "PEDIDO3", "CLI_COM", "PED_COM", "REC_COM", "ACESSO", "ACESSO_MENU"});
      return EsquemaDe(t);
    }();
    return e;
  }
};
