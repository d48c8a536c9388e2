// The order-invoicing screen before the confirmation: the order list and its filters, the refusals
// of loading, the batch skipping a blocked order, several orders in one invoice, the release of a
// lock, closing in the middle of an invoice, the nature of operation, scheduling data, boxes, packs
// and weights.
#include <gtest/gtest.h>

#include "Faturamento.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"

using vcl::String;

class FatPedidoCargaTest : public FaturamentoTest {
protected:
  std::string Lista(vcl::TForm* f) {
    Clica(f, "BtnConsultar");
    std::string r;
    vcl::TClientDataSet* l = Dados(f, "QryAcesso");
    for (l->First(); !l->Eof(); l->Next()) r += std::string(l->FieldByName("Numero")->AsString()) + " ";
    return r;
  }
  void Radio(vcl::TForm* f, const char* nome, int item) { Comp<vcl::TRadioGroup>(f, nome)->SetItemIndex(item); }
};

// The list shows orders with open quantity by release state and shipping state, every filter bound.
TEST_P(FatPedidoCargaTest, ListaFiltraPedidos) {
  Pedido("000601", {{"FAT01", "01", "M", 10, 20}});
  Pedido("000602", {{"FAT01", "01", "M", 5, 20}});
  Pedido("000603", {{"FAT02", "01", "42", 2, 55.5}});
  Pedido("000604", {{"FAT01", "01", "G", 0, 20}});  // nothing open
  Sql("UPDATE PEDIDO_001 SET BLOQUEIO = '0', FINANCEIRO = '0' WHERE NUMERO = '000602'");
  Sql("UPDATE PEDIDO_001 SET PED_CLI = 'D''AVILA 7' WHERE NUMERO = '000603'");
  Sql("INSERT INTO PEDIDO3_001 (NUMERO, ORDEM, CODIGO, COR, TAM, CAIXA, QTDE, QTDE_F, LIBERADO) VALUES ('000601', 1, "
      "'FAT01', '01', 'M', '1', 10, 0, 'S')");
  Sql("INSERT INTO PEDIDO3_001 (NUMERO, ORDEM, CODIGO, COR, TAM, CAIXA, QTDE, QTDE_F, LIBERADO) VALUES ('000603', 1, "
      "'FAT02', '01', '42', '1', 2, 0, 'N')");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  struct Caso {
    int status, expedicao;
    const char *campo, *valor, *esperado;
  };
  const Caso casos[] = {
      {0, 0, nullptr, nullptr, "000601 000603 "},         // released, any shipping state
      {1, 0, nullptr, nullptr, "000602 "},                // blocked
      {2, 0, nullptr, nullptr, "000601 000602 000603 "},  // every order with open quantity
      {2, 1, nullptr, nullptr, "000601 "},                // packed and released to invoicing
      {2, 2, nullptr, nullptr, "000603 "},                // packed, not released
      {2, 0, "EdtPedido", "000602", "000602 "},
      {2, 0, "EdtPedCli", "D'AVILA 7", "000603 "},
      {2, 0, "EdtCodPro", "FAT02", "000603 "},
      {2, 0, "EdtCodCli", "00102", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.expedicao) + " " + (c.valor ? c.valor : ""));
    for (const char* e : {"EdtPedido", "EdtPedCli", "EdtCodPro", "EdtCodCli"}) Comp<vcl::TEdit>(f, e)->SetText("");
    if (c.campo) Comp<vcl::TEdit>(f, c.campo)->SetText(c.valor);
    Radio(f, "RgStatus", c.status);
    Radio(f, "RgFiltro", c.expedicao);
    EXPECT_EQ(Lista(f), c.esperado);
  }
  Comp<vcl::TEdit>(f, "EdtCodCli")->SetText("");
  Comp<vcl::TEdit>(f, "edtPedidos")->SetText("'000601','000603'");
  EXPECT_EQ(Lista(f), "000601 000603 ");
  EXPECT_EQ(Dados(f, "QryAcesso")->FieldByName("Sel")->AsString(), "N");
}

// An order joins the invoice only when it may be invoiced and matches the orders already in it.
TEST_P(FatPedidoCargaTest, RecusasDaCarga) {
  Pedido("000601", {{"FAT01", "01", "M", 10, 20}});
  Pedido("000602", {{"FAT01", "01", "G", 2, 20}});
  Sql("UPDATE PEDIDO_001 SET CODCLI = '00102' WHERE NUMERO = '000602'");
  Pedido("000603", {{"FAT01", "01", "G", 2, 20}}, "030");
  Pedido("000604", {{"FAT01", "01", "G", 0, 20}});
  Sql("UPDATE PED_ITEN_001 SET QTDE_F = 5 WHERE NUMERO = '000604'");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  CarregaPedido(f, "000601");
  ASSERT_EQ(Dados(f, "TbPedItens")->RecordCount(), 1);
  struct Caso {
    const char *pedido, *mensagem;
  };
  const Caso casos[] = {
      {"000602", "Para que possa faturar mais de um pedido é preciso que\n todos tenham o mesmo cliente."},
      {"000603", "Para que possa faturar mais de um pedido é preciso que\n todos tenham a mesma condição de pagamento."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pedido);
    driver->Clear();
    driver->Answer(vcl::mbOK).Answer(vcl::mbNo);  // the refusal, then: Deseja cancelar o faturamento?
    CarregaPedido(f, c.pedido);
    EXPECT_EQ(Caixas(), std::string(c.mensagem) + "\nDeseja cancelar o faturamento?\n");
    EXPECT_EQ(TextoDe(f, "edtPPedido"), "000601");
    EXPECT_EQ(TextoDe(f, "edtPCodCliente"), "00101");
    EXPECT_EQ(Dados(f, "TbPedidos")->RecordCount(), 1);
  }
  // Accepting to abandon: the screen goes back to idle and the order's lock is released.
  driver->Clear();
  driver->Answer(vcl::mbOK).Answer(vcl::mbYes);
  CarregaPedido(f, "000602");
  EXPECT_TRUE(Comp<vcl::TControl>(f, "btnPIncluir")->Enabled());
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '000601'"), "0");

  // Release states and customers, an unknown order, an order already invoiced.
  Sql("UPDATE PEDIDO_001 SET CODCLI = '00101' WHERE NUMERO = '000602'");
  struct Liberacao {
    const char *sql, *pedido, *mensagem;
  };
  const Liberacao liberacoes[] = {
      {"UPDATE PEDIDO_001 SET BLOQUEIO = '0' WHERE NUMERO = '000602'", "000602",
       "Pedido está Bloqueado no Vendas, Impossível Faturar."},
      {"UPDATE PEDIDO_001 SET BLOQUEIO = '1', FINANCEIRO = '0' WHERE NUMERO = '000602'", "000602",
       "Pedido está Bloqueado no Financeiro, Impossível Faturar."},
      {"UPDATE ENTIDADE_001 SET ATIVO = NULL WHERE CODCLI = '00101'", "000603",
       "Cliente está Inativo, Impossível Faturar."},
      {"UPDATE ENTIDADE_001 SET ATIVO = 'S', BLOQUEIO = 'S' WHERE CODCLI = '00101'", "000603",
       "Cliente está Bloqueado, Impossível Faturar."},
      {"UPDATE ENTIDADE_001 SET BLOQUEIO = 'N' WHERE CODCLI = '00101'", "999999", "Pedido não encontrado."},
      {"UPDATE ENTIDADE_001 SET BLOQUEIO = 'N' WHERE CODCLI = '00101'", "000604", "Pedido já Faturado."},
  };
  for (const Liberacao& l : liberacoes) {
    SCOPED_TRACE(l.mensagem);
    Sql(l.sql);
    Inclui(f);

    driver->Clear();
    CarregaPedido(f, l.pedido);
    EXPECT_EQ(Caixas(), std::string(l.mensagem) + "\n");
    EXPECT_TRUE(Comp<vcl::TControl>(f, "btnPIncluir")->Enabled());
    EXPECT_EQ(Dados(f, "TbPedItens")->RecordCount(), 0);
  }
}

// A batch of three orders whose second is blocked issues two invoices and says so; "Faturar
// Pedidos" puts two orders into one invoice.
TEST_P(FatPedidoCargaTest, LoteComPedidoBloqueadoEFaturarPedidos) {
  Parametro("FAT", 40, "N");
  Pedido("000601", {{"FAT01", "01", "M", 1, 20}});
  Pedido("000602", {{"FAT01", "01", "M", 1, 20}});
  Pedido("000603", {{"FAT01", "01", "M", 1, 20}});
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Marca(f, {"000601", "000602", "000603"});
  Sql("UPDATE PEDIDO_001 SET FINANCEIRO = '0' WHERE NUMERO = '000602'");
  driver->Answer(vcl::mbOK).Answer(vcl::mbNo);
  Menu(f, "GerarNotasFiscais1");
  EXPECT_EQ(Caixas(), "Pedido está Bloqueado no Financeiro, Impossível Faturar.\n"
                      "2 NFe(s) gerada(s) com sucesso! Deseja transmitir as NFes?\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, NOTA FROM PEDIDO_001 ORDER BY NUMERO"), "000601|000001\n000602|\n000603|000002\n");
  EXPECT_FALSE(Dados(f, "QryAcesso")->Filtered());

  Pedido("000604", {{"FAT01", "01", "M", 2, 20}});
  Pedido("000605", {{"FAT02", "01", "42", 1, 55.5}});
  Marca(f, {"000604", "000605"});
  driver->Clear();
  driver->Answer(vcl::mbYes);  // Faturar o pedido?
  Menu(f, "FaturarPedido1");
  EXPECT_EQ(Caixas(), "Faturar o pedido?\n");
  EXPECT_EQ(Linhas("SELECT DISTINCT PEDIDO FROM NOTAITEN_001 WHERE FATURA = '000003' AND EMPENHO = 'N' "
                   "ORDER BY PEDIDO"),
            "000604\n000605\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, NOTA FROM PEDIDO_001 WHERE NUMERO IN ('000604', '000605') ORDER BY NUMERO"),
            "000604|000003\n000605|000003\n");
}

// "Desalocar Pedido" releases the lock another user holds and logs it; closing in the middle of an
// invoice needs the delete right of a supervisor.
TEST_P(FatPedidoCargaTest, DesalocaEFechaNoMeio) {
  Pedido("000601", {{"FAT01", "01", "M", 1, 20}});
  Sql("UPDATE PEDIDO_001 SET LOCADO = 'MARIA' WHERE NUMERO = '000601'");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Clica(f, "BtnConsultar");
  EXPECT_EQ(Dados(f, "QryAcesso")->FieldByName("Locado")->AsString(), "MARIA");
  Menu(f, "DesalocarPedido2");
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '000601'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'DESALOCAR PEDIDO 000601'"), "1");

  // JOAO may build invoices; leaving one half built needs a supervisor's password.
  f->Close();
  vcl::ProcessMessages();
  Entra("JOAO");
  Direito("JOAO", "5201", "Sim", "Sim", "Não");
  f = AbreTela("modBilling", "TfmFatPedido");
  ASSERT_NE(f, nullptr);
  Inclui(f);
  CarregaPedido(f, "000601");
  driver->Clear();
  Senha(nullptr);
  f->Close();
  EXPECT_NE(vcl::Application->FindComponent("fmFatPedido"), nullptr);
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '000601'"), "JOAO");
  Senha("Senha-123");  // MARIA's, a supervisor
  f->Close();
  vcl::ProcessMessages();
  EXPECT_EQ(vcl::Application->FindComponent("fmFatPedido"), nullptr);
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '000601'"), "0");
}

VX_DB_SERVERS(FatPedidoCargaTest);
