// Currency quotes: one per currency and day, the day stored as "dd/mm/yyyy" and refused when it is no
// date; a quote moved onto a day that already has one is refused with the same message; giving up a new
// quote leaves no row; the search lists quotes by day as a date; the reader looks a day up.
#include <gtest/gtest.h>

#include "Precos.h"
#include "Precos/Cotacoes.h"
#include "Tabela.h"
#include "VXTable.h"

using namespace vcl;

namespace {

class ValorMoedaTest : public PrecosTeste {
 protected:
  void Nova(const char* data, const char* moeda, const char* valor) {
    Clica("Btincluir");
    EXPECT_EQ(C<TCustomEdit>("DtData")->Text(), "10/06/2024");
    Texto("DtData", data);
    Texto("EdtCodMoe", moeda);
    Texto("EdtValor", valor);
    Clica("SBConfirmar");
  }
};

TEST_P(ValorMoedaTest, CotacoesPorMoedaEDia) {
  ASSERT_NE(Tela("TfmValorMoeda"), nullptr);
  Nova("05/03/2024", "1", "5,1234");
  EXPECT_EQ(Mostrado(), "");
  Nova("05/03/2024", "0", "1");
  Nova("05/03/2024", "1", "5,2");
  EXPECT_EQ(Mostrado(), "Valor da Cotação para esta data já cadastrado.");
  EXPECT_EQ(Tabela->TbValor_Moeda->State(), dsInsert);
  Texto("DtData", "31/02/2024");
  Clica("SBConfirmar");
  EXPECT_EQ(Mostrado(), "Data inválida.");
  Texto("DtData", "06/03/2024");
  Clica("SBConfirmar");
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(Linhas("SELECT MOEDA, DATA, VALOR FROM VALOR_MOEDA_001 ORDER BY " + std::string(precos::DataDaCotacaoSQL("DATA")) +
                   ", MOEDA"),
            "0|05/03/2024|1\n1|05/03/2024|5,1234\n1|06/03/2024|5,2\n");
  // Moving the quote of the 6th onto the 5th is refused like a new one.
  ASSERT_TRUE(Tabela->TbValor_Moeda->Locate("DATA", Variant("06/03/2024")));
  Clica("BtnAltera");
  Texto("DtData", "05/03/2024");
  Clica("SBConfirmar");
  EXPECT_EQ(Mostrado(), "Valor da Cotação para esta data já cadastrado.");
  Clica("btnDesistir");
  Clica("Btincluir");
  Clica("btnDesistir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM VALOR_MOEDA_001"), "3");
  driver->Answer(mbYes);
  Clica("BtExcluir");
  EXPECT_EQ(driver->Last().Caption, "Confirmação");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM VALOR_MOEDA_001"), "2");

  double valor = 0;
  EXPECT_TRUE(precos::Cotacao(1, EncodeDate(2024, 3, 5), valor));
  EXPECT_DOUBLE_EQ(valor, 5.1234);
  EXPECT_FALSE(precos::Cotacao(1, EncodeDate(2024, 3, 7), valor));
  // The search lists by day.
  Sql("INSERT INTO VALOR_MOEDA_001 (MOEDA, DATA, VALOR) VALUES ('1', '01/12/2023', 4.9)");
  driver->AnswerModal([](TCustomForm& m) {
    auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
    busca.QryBusca->First();
    EXPECT_EQ(busca.QryBusca->FieldByName("DATA")->AsString(), "01/12/2023");
    ASSERT_TRUE(busca.QryBusca->Locate("DATA", Variant("05/03/2024")));
    ASSERT_TRUE(busca.QryBusca->Locate("MOEDA;DATA", std::vector<Variant>{Variant("1"), Variant("05/03/2024")}));
    UserClick(busca.BitBtn2);
  });
  Clica("btnConsultar");
  EXPECT_EQ(Tabela->TbValor_Moeda->FieldByName("VALOR")->AsFloat(), 5.1234);
}

VX_DB_SERVERS(ValorMoedaTest);

}  // namespace
