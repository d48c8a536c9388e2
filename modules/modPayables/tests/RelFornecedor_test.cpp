// The supplier list: only entities marked as suppliers with payables, the purchase date applied only
// when changed from its default, the active filter and the order by city.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class RelFornecedorTest : public PagarTeste {
protected:
  void Titulo(const std::string& num, const std::string& codcre, const std::string& emissao) {
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, STATUS, VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV, DT_EMI, DT_VEN) "
        "VALUES ('" + num + "', '" + codcre + "', 'N', 10, 0, 0, 0, 0, '" + emissao + "', '" + emissao + "')");
  }
  std::string Lista(TForm* f) {
    auto* t = C<TClientDataSet>(f, "tbRelatorio");
    std::string r;
    for (t->First(); !t->Eof(); t->Next()) r += std::string(t->FieldByName("CODCLI")->AsString()) + " ";
    return r;
  }
};

TEST_P(RelFornecedorTest, FiltrosEOrdem) {
  Sql("INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, TIPO_ENTIDADE) VALUES ('00012', 'ANTIGA LTDA', 'J', 'N', 'CF')");
  Sql("INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, TIPO_ENTIDADE) VALUES ('00013', 'CLIENTE SO', 'J', 'S', 'C')");
  Sql("INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, TIPO_ENTIDADE) VALUES ('00014', 'SEM TITULOS', 'J', 'S', 'F')");
  Titulo("000001", "00010", "2024-01-02");
  Titulo("000002", "00010", "2024-02-02");
  Titulo("000003", "00012", "1999-05-01");
  Titulo("000004", "00013", "2024-01-02");
  TForm* f = AbreTela("modPayables", "TfmRelFornecedor");
  ASSERT_NE(f, nullptr) << Ultima();
  struct Caso {
    int ativo;
    int ordem;
    TDateTime compra;
    const char* lista;
  } const casos[] = {
      {0, 0, EncodeDate(2000, 1, 1), "00010 00012 "},  // the default date applies nothing
      {0, 1, EncodeDate(2000, 1, 1), "00012 00010 "},  // by name
      {0, 0, EncodeDate(2001, 1, 1), "00010 "},
      {2, 0, EncodeDate(2000, 1, 1), "00012 "},
      {1, 2, EncodeDate(2000, 1, 1), "00010 "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    C<TRadioGroup>(f, "RgAtivo")->SetItemIndex(c.ativo);
    C<TRadioGroup>(f, "RgOrdem")->SetItemIndex(c.ordem);
    C<TVXDateEdit>(f, "EdtCompra")->SetDate(c.compra);
    Clica(f, "btnExecutaSQL");
    EXPECT_EQ(Lista(f), c.lista);
  }
  driver->AnswerModal([](TCustomForm& m) {
    auto* tipo = dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"));
    tipo->SelectByUser(tipo->Items().IndexOf("Gráfico"));
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  Clica(f, "BtnImprimir");
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr) << Ultima();
}

VX_DB_SERVERS(RelFornecedorTest);

}  // namespace
