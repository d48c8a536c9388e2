// The order record: the text encodings of the payment condition, the discounts and the freight modes,
// and the tables holding what both order screens write, on both servers.
#include <gtest/gtest.h>

#include "Pedidos/Registro.h"
#include "Tabela.h"
#include "VXTable.h"
#include "Vendas.h"
#include "vcl/db.h"

using namespace Pedidos;

namespace {

std::vector<vcl::String> Campos(std::initializer_list<const char*> preenchidos, int total) {
  std::vector<vcl::String> v(preenchidos.begin(), preenchidos.end());
  v.resize(size_t(total));
  return v;
}

TEST(RegistroPedido, CondicaoDePagamento) {
  struct Caso {
    const char* nome;
    std::vector<vcl::String> campos;
    bool grade;
    vcl::String esperado;
  } casos[] = {
      {"simple: 30 60 90", Campos({"30", "60", "90"}, 12), false, "30 60 90 " + vcl::String(27, ' ')},
      {"simple: a field longer than three is cut", Campos({"1234", "7"}, 12), false, "1237  " + vcl::String(30, ' ')},
      {"simple: all blank", Campos({}, 12), false, vcl::String(36, ' ')},
      {"grade: 30 60", Campos({"30", "60"}, 20), true, "30 60 " + vcl::String(54, ' ')},
      {"grade: all blank", Campos({}, 20), true, "0  "},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const vcl::String pgto = c.grade ? JuntaCondicoes(c.campos) : FormasPagto(c.campos);
    EXPECT_EQ(pgto, c.esperado);
  }
  const vcl::String pgto = FormasPagto(Campos({"30", "60", "90"}, 12));
  EXPECT_EQ(CampoPagto(pgto, 0), "30");
  EXPECT_EQ(CampoPagto(pgto, 2), "90");
  EXPECT_EQ(CampoPagto(pgto, 3), "");
  EXPECT_EQ(CampoPagto(pgto, 19), "");  // beyond a simple screen's condition
}

TEST(RegistroPedido, DescontosEModosDeFrete) {
  const vcl::String d = CampoDesconto(10, 5, 0, 0);
  EXPECT_EQ(d, "10,005,00 0,00 0,00 ");
  EXPECT_EQ(CampoDesconto(100, 2.5, 0, 12.345), "100,02,50 0,00 12,35");
  EXPECT_EQ(PecaDesconto(d, 0), "10,00");
  EXPECT_EQ(PecaDesconto(d, 1), "5,00");
  EXPECT_EQ(PecaDesconto("", 3), "");
  struct {
    const char* codigo;
    int indice;
  } fretes[] = {{"1", 0}, {"6", 5}, {" 2 ", 1}, {"7", -1}, {"0", -1}, {"", -1}, {"12", -1}};
  for (auto& f : fretes) EXPECT_EQ(IndiceFrete(f.codigo), f.indice) << f.codigo;
  EXPECT_EQ(CodigoFrete(0), "1");
  EXPECT_EQ(CodigoFrete(5), "6");
  EXPECT_EQ(CodigoFrete(-1), "0");
  EXPECT_STREQ(kModosFrete[3], "Sem Frete");
}

class RegistroPedidoBanco : public VendasTeste {};

// What the two screens write fits the tables: a grade condition of 60 characters, the freight mode as
// text and as a number, two lines of one product, colour and size, the long observation of a line and
// the commission split; the data module's components carry the order's columns.
TEST_P(RegistroPedidoBanco, TabelasAceitamOQueAsTelasGravam) {
  const std::string pgto = "30 60 " + std::string(54, ' ');
  Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, PGTO, CIF, REDESP_CIF, DESCONTO, IMPRESSO, TIPO, OBS, DT_ALTERA, "
      "ID_TRANSACAO, CFOP, PROG_SETOR) VALUES ('00001', '00001', '" + pgto +
      "', '1', 2, '10,005,00 0,00 0,00 ', 0, 'P', 'OBS LONGA', CURRENT_TIMESTAMP, 'TX-9', '5101', 'S1')");
  const std::string obs(300, 'x');
  for (int i = 0; i < 2; ++i)
    Sql("INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC, PRECO, VALOR_ST, "
        "DT_ENTREGA, EMBALAGEM, NR_ITEM, OBSERVACAO) VALUES ('00001', " + std::to_string(i + 1) +
        ", 'CAM01', 'AZ', 'P', 2, 0, 0, 25.5, 1.25, '2024-06-10', 'CX1', NULL, '" + obs + "')");
  Sql("INSERT INTO PED_COM_001 (NUMERO, CODREP, COM1, COM2) VALUES ('00001', 'R01', 3, 1)");
  EXPECT_EQ(Linhas("SELECT PGTO, CIF, REDESP_CIF, DESCONTO FROM PEDIDO_001"),
            pgto + "|1|2|10,005,00 0,00 0,00 \n");
  EXPECT_EQ(Linhas("SELECT COUNT(*), SUM(QTDE), MAX(CHAR_LENGTH(OBSERVACAO)) FROM PED_ITEN_001 WHERE NUMERO = '00001' "
                   "AND CODIGO = 'CAM01' AND COR = 'AZ' AND TAM = 'P'"),
            "2|4|300\n");
  EXPECT_EQ(Valor("SELECT CODREP FROM PED_COM_001 WHERE NUMERO = '00001'"), "R01");
  for (const char* campo : {"tbPedidoIMPRESSO", "tbPedidoID_TRANSACAO", "tbPedidoCFOP", "tbPedidoPROG_SETOR"})
    EXPECT_NE(Tabela->FindComponent(campo), nullptr) << campo;
  Tabela->AbreTabela("tbPedido");
  ASSERT_TRUE(Tabela->tbPedido->Locate("NUMERO", vcl::Variant("00001")));
  EXPECT_EQ(Tabela->tbPedido->FieldByName("PGTO")->AsString(), pgto);
  Tabela->FechaTabela("tbPedido");
}
VX_DB_SERVERS(RegistroPedidoBanco);

}  // namespace
