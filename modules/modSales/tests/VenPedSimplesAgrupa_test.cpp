// "Agrupar Pedido" of the order list of the simple order screen: the candidate sources offered, the
// merge of the source's pending lines into the listed order with the source marked "AGP", and the
// refusals that change nothing (no pending quantity, different prices, an order another user edits).
#include <gtest/gtest.h>

#include <string>

#include "CpoBusca.h"
#include "PedidoSimples.h"
#include "VXQuery.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class VenPedSimplesAgrupaTest : public PedidoSimplesTeste {
 protected:
  void SetUp() override {
    PedidoSimplesTeste::SetUp();
    if (IsSkipped()) return;
    PedidoGravado("00401", {{"CAM01", 3, 0, 0}, {"CAL01", 2, 0, 0}});
    PedidoGravado("00402", {{"CAM01", 4, 0, 0}, {"CAL01", 0, 2, 0}, {"BER01", 5, 0, 1}});
    PedidoGravado("00403", {{"CAM01", 1, 0, 0}});
    Sql("UPDATE PEDIDO_001 SET PGTO = '30 60' WHERE NUMERO = '00403'");  // equal once trimmed
    PedidoGravado("00404", {{"CAM01", 1, 0, 0}});
    Sql("UPDATE PEDIDO_001 SET COM1 = 4 WHERE NUMERO = '00404'");
    PedidoGravado("00405", {{"CAM01", 1, 0, 0}});
    Sql("INSERT INTO PED_RESERVA_001 (NUMERO, RESERVA, CODIGO, COR, TAM, LOTE, TIPO, DEPOSITO, QTDE) VALUES "
        "('00405', 0, 'CAM01', '0', '0', '000000', '1', '01', 1)");
    PedidoGravado("00406", {{"CAM01", 1, 0, 0}});
    Sql("UPDATE PEDIDO_001 SET NOTA = 'AGP' WHERE NUMERO = '00406'");
    PedidoGravado("00407", {{"CAM01", 0, 3, 0}});
  }

  // Lists every order and selects one.
  void Seleciona(const std::string& numero) {
    C<TRadioGroup>("RgPendente")->SetItemIndex(0);
    UserClick(C<TControl>("BitBtn1"));
    ASSERT_TRUE(C<TVXQuery>("QryAcesso")->Locate("NUMERO", Variant(String(numero))));
  }
  // "Agrupar Pedido" with the source picked in the search (empty: the search is closed); the
  // candidates offered, joined by " ".
  std::string Agrupa(const std::string& origem) {
    std::string candidatos;
    driver->AnswerModal([&](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      for (busca.QryBusca->First(); !busca.QryBusca->Eof(); busca.QryBusca->Next())
        candidatos += (candidatos.empty() ? "" : " ") + busca.QryBusca->FieldByName("NUMERO")->AsString();
      if (origem.empty()) {
        m.SetModalResult(mrCancel);
        return;
      }
      ASSERT_TRUE(busca.QryBusca->Locate("NUMERO", Variant(String(origem))));
      UserClick(busca.BitBtn2);
    });
    C<TMenuItem>("AgruparPedido1")->Click();
    return candidatos;
  }
  std::string Itens(const std::string& numero) {
    return Linhas("SELECT ORDEM, CODIGO, QTDE, QTDE_F, QTDE_CANC, QTDE_ORIG FROM PED_ITEN_001 WHERE NUMERO = '" +
                  numero + "' ORDER BY ORDEM");
  }
};

TEST_P(VenPedSimplesAgrupaTest, AgrupaLinhasPendentes) {
  Abre();
  Seleciona("00401");
  EXPECT_EQ(Agrupa("00402"), "00402 00403");
  EXPECT_EQ(Mostrado(), "Processo concluído.");
  EXPECT_EQ(Itens("00401"), "1|CAM01|7|0|0|7\n2|CAL01|2|0|0|2\n3|BER01|5|0|1|6\n");
  EXPECT_EQ(Itens("00402"), "1|CAM01|0|0|4|4\n2|CAL01|0|2|0|2\n3|BER01|0|0|6|6\n");
  EXPECT_EQ(Linhas("SELECT NOTA, OBS, LOCADO FROM PEDIDO_001 WHERE NUMERO IN ('00401', '00402') ORDER BY NUMERO"),
            "|GUARDAR NA CAIXA|0\nAGP|GUARDAR NA CAIXA Itens cancelados e agrupados com pedido 00401|0\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CHAVE FROM LOG WHERE DESCRICAO LIKE 'PEDIDO % AGRUPADO%'"),
            "PEDIDO 00402 AGRUPADO COM PEDIDO 00401, CLIENTE 00001|00402\n");
  // A grouped order is never offered again.
  EXPECT_EQ(Agrupa(""), "00403");
}

TEST_P(VenPedSimplesAgrupaTest, RecusasNaoMudamNada) {
  Abre();
  const std::string antes = Itens("00401") + Itens("00403");

  // A destination with nothing pending: refused before the search.
  Seleciona("00407");
  C<TMenuItem>("AgruparPedido1")->Click();
  EXPECT_EQ(Mostrado(), "Pedido sem quantidades pendentes. Impossível agrupar.");
  Seleciona("00405");
  C<TMenuItem>("AgruparPedido1")->Click();
  EXPECT_EQ(Mostrado(), "Pedido com itens reservados. Impossível agrupar.");

  // The same item at another price.
  Sql("UPDATE PED_ITEN_001 SET PRECO = 30 WHERE NUMERO = '00403'");
  Seleciona("00401");
  Agrupa("00403");
  EXPECT_EQ(Mostrado(), "Pedidos com itens iguais e preços diferentes. Impossível Continuar.");

  // An order another user is editing.
  Sql("UPDATE PED_ITEN_001 SET PRECO = 22.5 WHERE NUMERO = '00403'");
  Sql("UPDATE PEDIDO_001 SET LOCADO = 'JOAO' WHERE NUMERO = '00403'");
  Agrupa("00403");
  EXPECT_EQ(Mostrado(), "Pedido 00403 em alteração por JOAO. Impossível agrupar.");

  EXPECT_EQ(Itens("00401") + Itens("00403"), antes);
  EXPECT_EQ(Linhas("SELECT NUMERO, LOCADO FROM PEDIDO_001 WHERE NUMERO IN ('00401', '00403') ORDER BY NUMERO"),
            "00401|0\n00403|JOAO\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'PEDIDO % AGRUPADO%'"), "0");
}

VX_DB_SERVERS(VenPedSimplesAgrupaTest);

}  // namespace
