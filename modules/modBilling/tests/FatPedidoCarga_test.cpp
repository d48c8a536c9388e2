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
  // The screen opens on the released orders, whatever their shipping state.
  EXPECT_EQ(Lista(f), "000601 000603 ");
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

// Each row shows its customer's name and city and its own columns, in order number order; an order of
// a customer without a known postal code or of an unknown customer is listed with those left empty.
TEST_P(FatPedidoCargaTest, ListaMostraClienteECidade) {
  Pedido("000703", {{"FAT01", "01", "M", 1, 20}});
  Pedido("000701", {{"FAT01", "01", "M", 1, 20}});
  Pedido("000702", {{"FAT01", "01", "M", 1, 20}});
  Pedido("000704", {{"FAT01", "01", "M", 1, 20}});
  Sql("UPDATE PEDIDO_001 SET CODCLI = '00102' WHERE NUMERO = '000702'");
  Sql("UPDATE PEDIDO_001 SET CODCLI = '00999' WHERE NUMERO = '000704'");
  Sql("UPDATE ENTIDADE_001 SET CEP = '99999999', GRUPO = 'G2' WHERE CODCLI = '00102'");
  Sql("UPDATE ENTIDADE_001 SET GRUPO = 'G1' WHERE CODCLI = '00101'");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Lista(f), "000701 000702 000703 000704 ");
  vcl::TClientDataSet* l = Dados(f, "QryAcesso");
  std::string r;
  for (l->First(); !l->Eof(); l->Next()) {
    for (const char* c : {"Numero", "CodCli", "CodRep", "Nome", "Cidade", "Estado", "Ped_Cli", "Bloqueio"})
      r += std::string(l->FieldByName(c)->AsString()) + "|";
    r += vcl::FormatDateTime("dd/mm/yyyy", l->FieldByName("Dt_Emissao")->AsDateTime()) + "|" +
         vcl::FormatDateTime("dd/mm/yyyy", l->FieldByName("Dt_Fatura")->AsDateTime()) + "\n";
  }
  EXPECT_EQ(r,
            "000701|00101|FR1|CONFECCOES PARANA LTDA|CURITIBA|PR|PC-000701|1|01/03/2024|15/03/2024\n"
            "000702|00102|FR1|MODAS CURITIBA ME|||PC-000702|1|01/03/2024|15/03/2024\n"
            "000703|00101|FR1|CONFECCOES PARANA LTDA|CURITIBA|PR|PC-000703|1|01/03/2024|15/03/2024\n"
            "000704|00999|FR1||||PC-000704|1|01/03/2024|15/03/2024\n");
  // The customer's group filters by the customer's own row.
  const std::pair<const char*, const char*> grupos[] = {
      {"G1", "000701 000703 "}, {"G2", "000702 "}, {"G9", ""}};
  for (auto [grupo, esperado] : grupos) {
    SCOPED_TRACE(grupo);
    Comp<vcl::TEdit>(f, "EdtGrupoCli")->SetText(grupo);
    EXPECT_EQ(Lista(f), esperado);
  }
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

// "Transportadora": the carriers whose ranges hold the customer's postal code, one row per matching
// price band, cheapest first; the one confirmed becomes the invoice's carrier, a cancel keeps it; a
// customer whose postal code is in no city gets an empty list and keeps the carrier.
TEST_P(FatPedidoCargaTest, EscolhaDaTransportadora) {
  for (const char* s : {
           "UPDATE ENTIDADE_001 SET CEP_ENT = '80010000' WHERE CODCLI = '00101'",
           "INSERT INTO TABTRAN_001 (CODIGO, NOME, ATIVO, OBSERVACAO) VALUES ('FT2', 'RAPIDO NORTE', 'S', 'COLETA 14H')",
           "INSERT INTO TABTRAN_001 (CODIGO, NOME, ATIVO) VALUES ('FT3', 'SO SAO PAULO', 'S')",
           "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, OBS) VALUES ('R1', 'SUL', 'CAPITAL')",
           "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('R2', 'SUDESTE')",
           "INSERT INTO TRANS_REGIAO_001 (CODTRAN, TABELA, CEP, CEP_FIM) VALUES ('FT1', 'R1', '80000000', '80999999')",
           "INSERT INTO TRANS_REGIAO_001 (CODTRAN, TABELA, CEP, CEP_FIM) VALUES ('FT2', 'R1', '80000000', '82999999')",
           "INSERT INTO TRANS_REGIAO_001 (CODTRAN, TABELA, CEP, CEP_FIM) VALUES ('FT3', 'R2', '01000000', '09999999')",
           // FT1: one band by value, any value; FT2: a band by weight and one by value up to 1000.00
           "INSERT INTO TABPRE_TRAN_001 (CODTRAN, REGIAO, TP_FAIXA, PESO_INI, PESO_FIM, VALOR_DE, VALOR_ATE, PRECO, "
           "TP_ICMS) VALUES ('FT1', 'R1', 'V', 0, 99999, 0, 0, 120, 'N')",
           "INSERT INTO TABPRE_TRAN_001 (CODTRAN, REGIAO, TP_FAIXA, PESO_INI, PESO_FIM, VALOR_DE, VALOR_ATE, PRECO, "
           "TP_ICMS) VALUES ('FT2', 'R1', 'P', 0, 50, 0, 0, 95.5, 'N')",
           "INSERT INTO TABPRE_TRAN_001 (CODTRAN, REGIAO, TP_FAIXA, PESO_INI, PESO_FIM, VALOR_DE, VALOR_ATE, PRECO, "
           "TP_ICMS) VALUES ('FT2', 'R1', 'V', 0, 99999, 1, 1000, 130, 'N')",
           "INSERT INTO TABPRE_TRAN_001 (CODTRAN, REGIAO, TP_FAIXA, PESO_INI, PESO_FIM, VALOR_DE, VALOR_ATE, PRECO, "
           "TP_ICMS) VALUES ('FT3', 'R2', 'V', 0, 99999, 0, 0, 10, 'N')",
       })
    Sql(s);
  Pedido("000601", {{"FAT01", "01", "M", 10, 20}});
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  CarregaPedido(f, "000601");
  ASSERT_EQ(TextoDe(f, "edtPTransportadora"), "FT1");
  auto escolhe = [&](const char* botao, std::string& lista) {
    driver->AnswerModal([&lista, botao](vcl::TCustomForm& d) {
      auto* t = dynamic_cast<vcl::TClientDataSet*>(d.FindComponent("tbTransp"));
      for (t->First(); !t->Eof(); t->Next())
        lista += std::string(t->FieldByName("CODTRAN")->AsString()) + " " +
                 std::string(t->FieldByName("REGIAO")->AsString()) + " " +
                 std::string(t->FieldByName("OBS_TRAN")->AsString()) + " " +
                 std::string(vcl::FormatFloat("0.00", t->FieldByName("PRECO_SUGERIDO")->AsFloat())) + "\n";
      t->First();
      vcl::UserClick(dynamic_cast<vcl::TControl*>(d.FindComponent(botao)));
    });
    ClicaNaAba(f, "pqMelhorFrete");
    EXPECT_EQ(driver->Pending(), 0);
  };
  // The weight band and the value band of FT2 both match: FT2 is listed twice, each at its own
  // freight (the freight of a carrier is its first band's).
  std::string lista;
  escolhe("BitBtn1", lista);  // cancelled
  EXPECT_EQ(lista, "FT2 R1 COLETA 14H 95,50\nFT2 R1 COLETA 14H 95,50\nFT1 R1  120,00\n");
  EXPECT_EQ(TextoDe(f, "edtPTransportadora"), "FT1");
  lista.clear();
  escolhe("BitBtn2", lista);
  EXPECT_EQ(TextoDe(f, "edtPTransportadora"), "FT2");
  // Out of every city: nothing to choose, the carrier stays.
  Sql("DELETE FROM CADCEP_001 WHERE CEP = '80010000'");
  lista.clear();
  escolhe("BitBtn2", lista);
  EXPECT_EQ(lista, "");
  EXPECT_EQ(TextoDe(f, "edtPTransportadora"), "FT2");
}

// The shipped boxes decide what is invoiced: a box left out takes its goods and weights away; the
// volumes asked for take the first boxes in turn (more than there are: all of them, the number as
// typed); per product only its own boxes, each once; packs divide each line; the weights of the
// items, a product sold by the kilo by its quantity.
TEST_P(FatPedidoCargaTest, CaixasVolumesPacksEPesos) {
  Parametro("FAT", 100, "S");
  Parametro("FAT", 120, "N");
  Pedido("000601", {{"FAT01", "01", "M", 10, 20}, {"FAT02", "01", "42", 4, 55.5}});
  Sql("UPDATE PED_ITEN_001 SET QTDE_PACKS = 2 WHERE NUMERO = '000601' AND ORDEM = 1");
  auto caixa = [&](const char* cx, int ordem, const char* codigo, const char* tam, double qtde, double peso,
                   double pesoL) {
    Sql(std::string("INSERT INTO PEDIDO3_001 (NUMERO, ORDEM, CODIGO, COR, TAM, LOTE, DEPOSITO, CAIXA, QTDE, QTDE_F, "
                    "PESO, PESO_L) VALUES ('000601', ") +
        std::to_string(ordem) + ", '" + codigo + "', '01', '" + tam + "', '000000', 'FAT', '" + cx + "', " +
        std::to_string(qtde) + ", 0, " + std::to_string(peso) + ", " + std::to_string(pesoL) + ")");
  };
  caixa("1", 1, "FAT01", "M", 6, 2.5, 2);
  caixa("2", 1, "FAT01", "M", 4, 4, 3.5);
  caixa("2", 2, "FAT02", "42", 2, 4, 3.5);
  caixa("3", 2, "FAT02", "42", 2, 1.5, 1.2);
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  CarregaPedido(f, "000601");
  vcl::TClientDataSet* itens = Dados(f, "TbPedItens");
  vcl::TClientDataSet* cx = Dados(f, "tbCaixas");
  auto faturar = [&] {
    std::string r;
    for (itens->First(); !itens->Eof(); itens->Next())
      r += std::string(itens->FieldByName("Codigo")->AsString()) + " " +
           std::string(vcl::FormatFloat("0.##", itens->FieldByName("Faturar")->AsFloat())) + "\n";
    itens->First();
    return r;
  };
  auto marcadas = [&] {
    std::string r;
    for (cx->First(); !cx->Eof(); cx->Next())
      if (cx->FieldByName("SEL")->AsString() == "S") r += std::string(cx->FieldByName("CAIXA")->AsString());
    return r;
  };
  ASSERT_EQ(cx->RecordCount(), 3) << Mensagens();
  EXPECT_EQ(faturar(), "FAT01 10\nFAT02 4\n");

  // Box 2 left out.
  ASSERT_TRUE(cx->Locate("CAIXA", vcl::Variant(String("2"))));
  cx->Edit();
  cx->FieldByName("SEL")->SetAsString("N");
  cx->Post();
  Foca(f, "VXDBGridCaixas");
  Foca(f, "EdtMarca");
  EXPECT_EQ(faturar(), "FAT01 6\nFAT02 2\n");
  EXPECT_DOUBLE_EQ(Numero(f, "edtPPeso_Bruto"), 4);
  EXPECT_NEAR(Numero(f, "edtPPeso_Liquido"), 3.2, 1e-9);

  struct Caso {
    const char *menu, *codigo, *resposta, *faturar, *caixas;
    double volumes;
  };
  const Caso casos[] = {
      {"Alterarquantidadedevolumes2", "FAT01", "2", "FAT01 10\nFAT02 2\n", "12", 2},
      {"Alterarquantidadedevolumes2", "FAT01", "7", "FAT01 10\nFAT02 4\n", "123", 7},
      {"Alterarquantidadedevolumes2", "FAT01", "", "FAT01 0\nFAT02 0\n", "", 0},
      {"AlterarQuantidadedeVolumesporCdigo1", "FAT02", "9", "FAT01 0\nFAT02 4\n", "23", 2},
      {"AlterarQuantidadedeVolumesporCdigo1", "FAT01", "1", "FAT01 6\nFAT02 4\n", "13", 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.menu) + " " + c.resposta);
    ASSERT_TRUE(itens->Locate("Codigo", vcl::Variant(String(c.codigo))));
    driver->AnswerInput(c.resposta);
    Menu(f, c.menu);
    EXPECT_EQ(driver->Pending(), 0);
    EXPECT_EQ(faturar(), c.faturar);
    EXPECT_EQ(marcadas(), c.caixas);
    EXPECT_DOUBLE_EQ(Numero(f, "edtPVolumes"), c.volumes);
  }
  // A cancelled answer leaves the items as they were.
  driver->CancelInput();
  Menu(f, "Alterarquantidadedevolumes2");
  EXPECT_EQ(faturar(), "FAT01 6\nFAT02 4\n");

  // One pack of each line: FAT01 comes in 2 packs of 5.
  Foca(f, "EdtPack");
  Comp<TVXCurrEdit>(f, "EdtPack")->SetValue(1);
  Foca(f, "EdtMarca");
  EXPECT_EQ(faturar(), "FAT01 5\nFAT02 4\n");
  // Net weights 0.25 and 0.45, gross 0.30 and 0.50 a unit; FAT02 then by the kilo.
  ClicaNaAba(f, "SpeedButton3");
  EXPECT_NEAR(Numero(f, "edtPPeso_Liquido"), 3.05, 1e-9);
  EXPECT_NEAR(Numero(f, "edtPPeso_Bruto"), 3.5, 1e-9);
  ASSERT_TRUE(itens->Locate("Codigo", vcl::Variant(String("FAT02"))));
  itens->Edit();
  itens->FieldByName("Unidade")->SetAsString("KG");
  itens->Post();
  ClicaNaAba(f, "SpeedButton3");
  EXPECT_NEAR(Numero(f, "edtPPeso_Liquido"), 5.25, 1e-9);
  EXPECT_NEAR(Numero(f, "edtPPeso_Bruto"), 5.5, 1e-9);
}

VX_DB_SERVERS(FatPedidoCargaTest);
