// The item grid of the simple order screen: the refusals of a typed code, the price from the price
// table with its fallbacks, discount and net price kept consistent, quantity price breaks, lines
// already packed for shipping, and the ICMS-ST of a line under the customer's rule.
#include <gtest/gtest.h>

#include <tuple>

#include "PedidoSimples.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class VenPedSimplesItensTest : public PedidoSimplesTeste {
 protected:
  double V(const char* campo) { return Itens()->FieldByName(campo)->AsFloat(); }
  String S(const char* campo) { return Itens()->FieldByName(campo)->AsString(); }
  // A new order for customer 00001 (price table 001, term 28).
  void NovoPedido() {
    Numero("");
    Campo("txtCod_Cliente", "00001");
    Mostrado();
  }
};

// A typed code is refused when it is not registered, inactive in the price table or of a status that
// blocks sales (the code is cleared); an inactive product keeps its code and fills nothing.
TEST_P(VenPedSimplesItensTest, CodigosRecusados) {
  Sql("INSERT INTO SITPROD_001 (CODIGO, DESCRICAO, BLOQ_VEN) VALUES ('SUS', 'SUSPENSO', 'S')");
  Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, STATUS, PRECO) VALUES ('SUS01', 'SAIA', 'UN', 'S', "
      "'SUSPENSO', 10)");
  Sql("UPDATE PRODUTO_001 SET ATIVO = 'N' WHERE CODIGO = 'CAL01'");
  Sql("UPDATE TABPRECO_001 SET LIBERADO = 'N' WHERE CODIGO = 'BER01'");
  ASSERT_NO_FATAL_FAILURE(Abre());
  NovoPedido();
  struct Caso {
    const char* codigo;
    const char* mensagem;
    const char* codigoDepois;
    bool ficaNoCodigo;
  } casos[] = {
      {"XYZ", "Produto não cadastrado.", "", true},
      {"CAL01", "Produto inativo.", "CAL01", false},
      {"BER01", "Item inativo na tabela de preços. Impossível continuar.", "", true},
      {"SUS01", "Produto SUS01 com status bloqueado para cadastro de pedidos.", "", true},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    if (!Itens()->IsEmpty()) {
      if (Itens()->State() != dsBrowse) Itens()->Cancel();
      Itens()->EmptyDataSet();
    }
    f->SetActiveControl(Grade());
    f->PressKey(VK_INSERT);
    Digita("Codigo", c.codigo);
    EXPECT_EQ(Mostrado(), c.mensagem);
    EXPECT_EQ(S("Codigo"), c.codigoDepois);
    EXPECT_EQ(S("Descricao"), "");
    EXPECT_EQ(Grade()->SelectedField()->FieldName() == "Codigo", c.ficaNoCodigo);
  }
  // The same product twice while colours are hidden: asked, and No takes the new line away.
  Itens()->Cancel();
  Itens()->EmptyDataSet();
  Linha("CAM01", "2");
  driver->Answer(mbNo);
  Linha("CAM01", "1");
  EXPECT_EQ(driver->Shown.front().Text, "Atenção. Produto já cadastrado no Pedido. Deseja Continuar?");
  EXPECT_EQ(Itens()->RecordCount(), 1);
  // The Delete key removes nothing.
  f->SetActiveControl(Grade());
  f->PressKey(VK_DELETE, {ssCtrl});
  EXPECT_EQ(Itens()->RecordCount(), 1);
}

// The price of a line: the table's column of the order's term, the item's own price when the table has
// no row or a zero price (with the row's discount); discount and net price derive from each other.
TEST_P(VenPedSimplesItensTest, PrecoDescontoEPrecoLiquido) {
  Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, PRECO) VALUES ('SEM01', 'MEIA', 'UN', 'S', 12.5)");
  Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, PRECO) VALUES ('ZER01', 'BONE', 'UN', 'S', 12.5)");
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, PRECO_28, "
      "DESCONTO) VALUES ('001', '0', '00', '0', 'ZER01', '00', 'P', 9, 0, 7)");
  ASSERT_NO_FATAL_FAILURE(Abre());
  NovoPedido();
  struct {
    const char *codigo, *prazo;
    double preco, desconto;
  } precos[] = {{"CAM01", "28", 27.5, 0}, {"CAM01", "00", 25, 0}, {"SEM01", "28", 12.5, 0}, {"ZER01", "28", 12.5, 7}};
  for (auto& p : precos) {
    SCOPED_TRACE(std::string(p.codigo) + " " + p.prazo);
    auto* prazo = C<TComboBox>("CbPrazo");
    prazo->SetItemIndex(prazo->Items().IndexOf(p.prazo));
    if (Itens()->State() != dsBrowse) Itens()->Post();
    Itens()->EmptyDataSet();
    Linha(p.codigo, "1");
    EXPECT_DOUBLE_EQ(V("Preco"), p.preco);
    EXPECT_DOUBLE_EQ(V("PrecoLiq"), p.preco);
    EXPECT_DOUBLE_EQ(V("Desconto"), p.desconto);
  }
  // Discount and net price.
  struct {
    const char *campo, *valor;
    double preco, precoLiq, desconto;
  } contas[] = {
      {"Desconto", "12,5", 10.333, 9.04, 12.5},  // rounded to two decimals
      {"PrecoLiq", "90", 100, 90, 10},
      {"PrecoLiq", "99,995", 100, 99.995, 0},   // 0.005 is not above 0.01
      {"PrecoLiq", "120", 100, 120, 0},         // at or above the list price: unchanged
  };
  for (auto& c : contas) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
    Itens()->Edit();
    Itens()->FieldByName("Preco")->SetAsFloat(c.preco);
    Itens()->FieldByName("PrecoLiq")->SetAsFloat(c.preco);
    Itens()->FieldByName("Desconto")->SetAsFloat(0);
    Itens()->Post();
    Digita(c.campo, c.valor);
    EXPECT_NEAR(V("PrecoLiq"), c.precoLiq, 1e-9);
    EXPECT_NEAR(V("Desconto"), c.desconto, 1e-9);
    EXPECT_NEAR(V("Valor"), (V("Qtde") + V("Faturado")) * V("PrecoLiq"), 1e-9);
  }
}

// Leaving the quantity takes the price of the largest break not above it.
TEST_P(VenPedSimplesItensTest, PrecoPorQuantidade) {
  for (auto [variante, minimo, preco] : {std::tuple{"1", 10, 80.0}, {"2", 20, 75.0}, {"3", 30, 0.0}})
    Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_28, QTDE_MIN) "
        "VALUES ('001', '" + std::string(variante) + "', '00', '0', 'CAL01', '00', 'P', " + std::to_string(preco) +
        ", " + std::to_string(minimo) + ")");
  ASSERT_NO_FATAL_FAILURE(Abre());
  NovoPedido();
  Linha("CAL01", "5");
  EXPECT_DOUBLE_EQ(V("Preco"), 88);
  for (auto [qtde, preco] : {std::pair{"12", 80.0}, {"25", 75.0}, {"35", 75.0}}) {
    Digita("Qtde", qtde);
    EXPECT_DOUBLE_EQ(V("Preco"), preco) << qtde;
    EXPECT_DOUBLE_EQ(V("PrecoLiq"), preco) << qtde;
    EXPECT_DOUBLE_EQ(V("Qtde_PC"), V("Qtde"));
  }
}

// A line partly packed for shipping keeps its key fields and at least the packed quantity, and cannot
// be removed.
TEST_P(VenPedSimplesItensTest, LinhaJaNaExpedicao) {
  PedidoGravado("00050", {{"CAM01", 8, 0, 0}});
  Sql("INSERT INTO PEDIDO3_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE) VALUES ('00050', 1, 'CAM01', '0', '0', 5)");
  ASSERT_NO_FATAL_FAILURE(Abre());
  Numero("00050");
  ASSERT_EQ(Itens()->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(V("Qtde_Exp"), 5);
  Mostrado();
  Digita("Qtde", "4");
  EXPECT_EQ(Mostrado(), "Quantidade menor que Expedição. Impossível Alterar.");
  EXPECT_DOUBLE_EQ(V("Qtde"), 8);
  Digita("Qtde", "5");
  EXPECT_EQ(Mostrado(), "");
  EXPECT_DOUBLE_EQ(V("Qtde"), 5);
  Digita("Codigo", "CAL01");
  ProcessMessages();
  EXPECT_EQ(Mostrado(), "Produto já possui expedição. Impossível Alterar.");
  EXPECT_EQ(S("Codigo"), "CAM01");
  UserClick(C<TControl>("BExcluir"));
  EXPECT_EQ(Mostrado(), "Este Produto já possui Expedição. Impossível Excluir.");
  EXPECT_EQ(Itens()->RecordCount(), 1);
}

// The ICMS-ST of a line under the customer's rule (mode 0, value added 40 %, internal rate 18 %): the
// line's value and IPI give the ST base; a rule that does not show the tax gives 0.
TEST_P(VenPedSimplesItensTest, ICMSSubstituicaoTributaria) {
  Sql("UPDATE PRODUTO_001 SET CODFIS = '001' WHERE CODIGO = 'CAL01'");
  Sql("UPDATE ENTIDADE_001 SET SIMPLES = 'N' WHERE CODCLI = '00001'");
  Sql("INSERT INTO REDUCAO_001 (TABFIS, ESTADO, TIPO, TRIBUTACAO, MOD_CALC, TP_OPER, REDUCAO, ALIQ_INT) VALUES "
      "('001', 'SP', 'C', 'N', '0', 'V', 0.4, 18)");
  ASSERT_NO_FATAL_FAILURE(Abre());
  NovoPedido();
  EXPECT_EQ(E("EdtAliqNF")->Text(), "18");
  Linha("CAL01", "2");
  Linha("CAM01", "1");  // a new line recomputes the totals of the lines before it
  Itens()->First();
  // 176 with 5 % IPI: ST base 1.4 x 184.80 = 258.72; 18 % of it less 18 % of 176.
  EXPECT_DOUBLE_EQ(V("Val_ST"), 14.89);
  EXPECT_EQ(E("EdtTotValST")->Text(), "14,89");
  Campo("EdtCodPrz", "0001");
  driver->Answer(mbYes);
  UserClick(C<TControl>("bbtn_grava"));
  EXPECT_EQ(Linhas("SELECT CODIGO, VALOR_ST FROM PED_ITEN_001 ORDER BY ORDEM"), "CAL01|14,89\nCAM01|0\n");
  Sql("UPDATE REDUCAO_001 SET DESTACA_IMP = 'N'");
  Numero("00001");
  Mostrado();
  UserClick(C<TControl>("bbtn_grava"));
  EXPECT_EQ(Linhas("SELECT CODIGO, VALOR_ST FROM PED_ITEN_001 ORDER BY ORDEM"), "CAL01|0\nCAM01|0\n");
}

// With colours and sizes shown ("PRO" 100 = "3"): a colour or size the item's stock does not hold is
// refused; the next line starts with the same product; the line is stored with its colour and size, and
// loaded back with the stock of the default deposit less what other orders hold open.
TEST_P(VenPedSimplesItensTest, CoresETamanhos) {
  Parametro("PRO", 100, "3");
  Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI) VALUES ('00070', '00002')");
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC) VALUES ('00070', 1, 'CAM01', "
      "'AZ', 'P', 4, 0, 0)");
  ASSERT_NO_FATAL_FAILURE(Abre());
  NovoPedido();
  const std::string numero = E("txtNum_Ped")->Text();
  Linha("CAM01", "3");
  for (auto [campo, valor, mensagem] : {std::tuple{"Cor", "VM", "Cor Inválida."}, {"Tam", "GG", "Tamanho Inválido."}}) {
    if (std::string(campo) == "Tam") Digita("Cor", "AZ");
    Mostrado();
    Digita(campo, valor);
    EXPECT_EQ(Mostrado(), mensagem);
    EXPECT_EQ(S(campo), "");
    EXPECT_EQ(Grade()->SelectedField()->FieldName(), campo);
  }
  Digita("Tam", "P");
  EXPECT_EQ(S("DescCor"), "AZUL MARINHO");
  f->PressKey(VK_DOWN);  // a new line with the same product
  EXPECT_EQ(S("Codigo"), "CAM01");
  f->PressKey(VK_ESCAPE);
  Campo("EdtCodPrz", "0001");
  driver->Answer(mbYes);
  UserClick(C<TControl>("bbtn_grava"));
  EXPECT_EQ(Linhas("SELECT CODIGO, COR, TAM, QTDE FROM PED_ITEN_001 WHERE NUMERO = '" + numero + "'"), "CAM01|AZ|P|3\n");
  Numero(numero);
  ASSERT_EQ(Itens()->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(V("Estoque"), 10);
  EXPECT_DOUBLE_EQ(V("Saldo_Est"), 6);
  EXPECT_EQ(S("DescCor"), "AZUL MARINHO");
}

// The margin stored with each line, from the company's price-formation parameters: taxes 1 + 3 + 1 and
// the state's 18 %, indexes 5 + 10 + 2, the order's commissions 2 + 1, the rate 3 % a month over the
// average term of 60 days and the financial share 1, on a net price of 27.50 at a cost of 12.
TEST_P(VenPedSimplesItensTest, MargemGravadaComOsItens) {
  Sql("INSERT INTO PRECO_PARAM_001 (CODIGO, TAXA, IRPJ, COFINS, CONTR_SOCIAL, INDICE_N, FIXO, MARKTING, FINANCEIRO) "
      "VALUES ('00000', 3, 1, 3, 1, 5, 10, 2, 1)");
  ASSERT_NO_FATAL_FAILURE(Abre());
  NovoPedido();
  Linha("CAM01", "2");
  Campo("EdtCodPrz", "0001");
  driver->Answer(mbYes);
  UserClick(C<TControl>("bbtn_grava"));
  const double margem = 100 - 23 - 26 - 1 - 100 * 12 / 27.5;
  auto r = Linhas("SELECT MARGEM, INDICE, INDICE2, IMPOSTOS, CUSTO FROM PED_ITEN_001");
  EXPECT_EQ(r.substr(r.find('|')), "|26|1|23|12\n");
  EXPECT_NEAR(std::stod(StringReplace(r.substr(0, r.find('|')), ",", ".")), margem, 1e-6);
  EXPECT_EQ(Valor("SELECT TAXA FROM PEDIDO_001"), "3");
}

VX_DB_SERVERS(VenPedSimplesItensTest);

}  // namespace
