// The invoice being built, before it is confirmed: discounts, message lines, IPI, ICMS and PIS/COFINS
// of the items and the totals; the tax rules of the items (base reduction and tax substitution by
// NCM, natures by tax situation); the instalment grid; the nature of operation and its dialog.
#include <gtest/gtest.h>

#include "Faturamento.h"
#include "vcl/eventloop.h"
#include "vcl/stdctrls.h"

using vcl::String;

class FatPedidoTotaisTest : public FaturamentoTest {
protected:
  // The invoice of the orders, loaded one after the other on a new invoice.
  vcl::TForm* Monta(const std::vector<std::string>& pedidos) {
    vcl::TForm* f = Tela();
    if (!f) return nullptr;
    Inclui(f);
    for (const auto& p : pedidos) CarregaPedido(f, p);
    return f;
  }
  double Item(vcl::TForm* f, int linha, const char* campo) {
    vcl::TClientDataSet* d = Dados(f, "TbPedItens");
    d->SetRecNo(linha);
    return d->FieldByName(campo)->AsFloat();
  }
  // A nature typed over the invoice's (its change handler re-taxes the items), then the totals.
  void Natureza(vcl::TForm* f, const char* codigo) {
    Comp<vcl::TEdit>(f, "edtPNatureza")->SetText(codigo);
    ClicaNaAba(f, "SpeedButton4");
  }
  void Nat(const std::string& codigo, const std::string& cols, const std::string& vals) {
    Sql("INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, COMP_BASE_ICMS, COMP_BASE_PICO, "
        "CONS_FINAL" + cols + ") VALUES ('" + codigo + "', '6.102', 'NATUREZA " + codigo + "', 'V', '1', 'S', 'NNN', "
        "'NNN', 'N'" + vals + ")");
  }
};

// The discounts of the orders and of the message lines spread over the items, the IPI by the
// nature's switch and the tax code's calculation, ICMS and receivables by the nature.
TEST_P(FatPedidoTotaisTest, DescontosEImpostos) {
  Pedido("000701", {{"FAT02", "01", "42", 4, 55.5}});
  Pedido("000702", {{"FAT01", "01", "M", 10, 20}});
  Sql("UPDATE PEDIDO_001 SET PER_DESC = 10 WHERE NUMERO IN ('000701', '000702')");
  vcl::TForm* f = Monta({"000701", "000702"});
  ASSERT_NE(f, nullptr);
  // 10 % of both orders' products (422.00); FAT01's IPI base loses its share of the discount.
  EXPECT_DOUBLE_EQ(Numero(f, "edtPDesconto"), 10);
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalIPI"), 9);  // 5 % of 200.00 - 20.00
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalNota"), 388.8);
  EXPECT_DOUBLE_EQ(Numero(f, "EdtValICMS"), 45.58);  // 12 % of 199.80 and of 180.00
  f->Close();
  vcl::ProcessMessages();

  // Value discounts of two orders add up.
  Sql("UPDATE PEDIDO_001 SET PER_DESC = 0, VLR_DESC = 50 WHERE NUMERO = '000701'");
  Sql("UPDATE PEDIDO_001 SET PER_DESC = 0, VLR_DESC = 30 WHERE NUMERO = '000702'");
  f = Monta({"000701", "000702"});
  ASSERT_NE(f, nullptr);
  EXPECT_DOUBLE_EQ(Numero(f, "EdtVlrDesconto"), 80);
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalNota"), 350.1);  // 342.00 net and 5 % of the IPI base 162.09
  f->Close();
  vcl::ProcessMessages();
}

TEST_P(FatPedidoTotaisTest, RestoDoDescontoNoUltimoItem) {
  Pedido("000701", {{"FAT02", "01", "42", 1, 33.33}, {"FAT02", "01", "44", 1, 33.33}, {"FAT02", "01", "46", 1, 33.33}});
  Sql("UPDATE PEDIDO_001 SET VLR_DESC = 10 WHERE NUMERO = '000701'");
  vcl::TForm* f = Monta({"000701"});
  ASSERT_NE(f, nullptr);
  EXPECT_DOUBLE_EQ(Item(f, 1, "Desconto"), 3.33);
  EXPECT_DOUBLE_EQ(Item(f, 2, "Desconto"), 3.33);
  EXPECT_DOUBLE_EQ(Item(f, 3, "Desconto"), 3.34);
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalNota"), 89.99);
}

// A surcharge of 15 % closing a subtotal outweighs the order's 10 % discount: the invoice carries the
// net addition and no discount.
TEST_P(FatPedidoTotaisTest, AcrescimoDaMensagem) {
  Pedido("000701", {{"FAT01", "01", "M", 10, 20}});
  Sql("UPDATE PEDIDO_001 SET PER_DESC = 10 WHERE NUMERO = '000701'");
  vcl::TForm* f = Monta({"000701"});
  ASSERT_NE(f, nullptr);
  vcl::TClientDataSet* m = Dados(f, "TbEmpenho");
  m->AppendRecordValues({vcl::Variant(int64_t(1)), vcl::Variant(String("9999900")), vcl::Variant(String("FRETE")),
                         vcl::Variant(String("P")), vcl::Variant(String("A")), vcl::Variant(15.0), vcl::Variant(0.0),
                         vcl::Variant(String("S")), vcl::Variant(String("N"))});
  ClicaNaAba(f, "SpeedButton4");
  EXPECT_DOUBLE_EQ(Item(f, 1, "Acrescimo"), 7);  // 15 % of 180.00 less the discount of 20.00
  EXPECT_DOUBLE_EQ(Item(f, 1, "Desconto"), 0);
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalIPI"), 10.35);
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalNota"), 217.35);
}

TEST_P(FatPedidoTotaisTest, NaturezaDecideIPIICMSEDuplicatas) {
  Nat("6103", ", DUPLI, ICMS, IPI, PIS_COFINS, ALIQUOTA", ", 'S', '1', '3', 'N', 12");
  Nat("6104", ", DUPLI, ICMS, IPI, PIS_COFINS, ALIQUOTA", ", 'S', '1', '2', 'N', 12");
  Nat("6105", ", DUPLI, ICMS, IPI, PIS_COFINS, ALIQUOTA", ", 'S', '2', '1', 'N', 12");
  Nat("6106", ", DUPLI, ICMS, IPI, PIS_COFINS, ALIQUOTA", ", 'N', '1', '1', 'N', 12");
  Sql("INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('98', 'IP', 'POR UNIDADE', 'Q')");
  Pedido("000701", {{"FAT01", "01", "M", 10, 20}});
  Sql("UPDATE PEDIDO_001 SET FRETE = 15 WHERE NUMERO = '000701'");
  vcl::TForm* f = Monta({"000701"});
  ASSERT_NE(f, nullptr);
  struct Caso {
    const char* natureza;
    double ipi, baseIpi, valIpi, baseIcms, valIcms, totalDup;
  };
  const Caso casos[] = {
      {"6102", 5, 200, 10, 215, 25.8, 225},  // freight in the ICMS base, not in the IPI base
      {"6103", 5, 0, 0, 215, 25.8, 215},     // the rate stays, no IPI
      {"6104", 0, 0, 0, 215, 25.8, 215},     // no IPI rate either
      {"6105", 5, 200, 10, 0, 0, 225},       // no ICMS on the invoice
      {"6106", 5, 200, 10, 215, 25.8, 25},   // no receivables: only the freight's share and the IPI
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.natureza);
    Natureza(f, c.natureza);
    EXPECT_DOUBLE_EQ(Item(f, 1, "Ipi"), c.ipi);
    EXPECT_DOUBLE_EQ(Item(f, 1, "Base_IPI"), c.baseIpi);
    EXPECT_DOUBLE_EQ(Item(f, 1, "Val_IPI"), c.valIpi);
    EXPECT_DOUBLE_EQ(Numero(f, "edtPBaseCalculo"), c.baseIcms);
    EXPECT_DOUBLE_EQ(Numero(f, "EdtValICMS"), c.valIcms);
    EXPECT_DOUBLE_EQ(Numero(f, "EdtTotalDup"), c.totalDup);
  }
  // An IPI code calculated per unit: the base is the quantity.
  Sql("UPDATE NATUREZA_001 SET TRIB_IPI = '98' WHERE NATUREZA = '6102'");
  Natureza(f, "6102");
  EXPECT_DOUBLE_EQ(Item(f, 1, "Base_IPI"), 10);
  EXPECT_DOUBLE_EQ(Item(f, 1, "Val_IPI"), 50);
}

// A nature with tax rules: the NCM's base reduction and tax substitution, shown or not on the
// invoice; a nature without them: the item's nature and rate by its tax situation.
TEST_P(FatPedidoTotaisTest, RegrasDeTributacao) {
  Nat("6403", ", DUPLI, ICMS, IPI, PIS_COFINS, ALIQUOTA, SUBST_TRIB", ", 'S', '1', '1', 'N', 12, 'S'");
  auto regra = [&](const char* modo, double valor, const char* destaca) {
    Sql(std::string("INSERT INTO REDUCAO_001 (TABFIS, ESTADO, TIPO, TRIBUTACAO, TP_OPER, MOD_CALC, REDUCAO, ALIQ_INT, "
                    "ALIQ_ST, RED_ST, PERC_FCP, DESTACA_IMP) VALUES ('101', 'PR', '2', 'N', 'V', '") +
        modo + "', " + std::to_string(valor) + ", 0, 0, 0, 0, '" + destaca + "')");
  };
  regra("9", 20, "S");    // base reduced by 20 %
  regra("0", 0.4, "S");   // ST with a margin of 40 %, the state's internal rate 19 %
  Pedido("000701", {{"FAT02", "01", "42", 4, 55.5}});
  vcl::TForm* f = Monta({"000701"});
  ASSERT_NE(f, nullptr);
  Natureza(f, "6403");
  EXPECT_DOUBLE_EQ(Item(f, 1, "Red_ICMS"), 20);
  EXPECT_DOUBLE_EQ(Item(f, 1, "Val_Red"), 44.4);
  EXPECT_DOUBLE_EQ(Item(f, 1, "Base_ST"), 310.8);
  EXPECT_DOUBLE_EQ(Item(f, 1, "Val_ST"), 37.74);  // 19 % of 310.80 less 12 % of 177.60
  EXPECT_DOUBLE_EQ(Item(f, 1, "Per_ST"), 40);
  EXPECT_DOUBLE_EQ(Numero(f, "EdtValReducao"), 44.4);
  EXPECT_DOUBLE_EQ(Numero(f, "EdtIcmsSubst"), 37.74);
  EXPECT_DOUBLE_EQ(Numero(f, "EdtBaseSubst"), 310.8);
  EXPECT_DOUBLE_EQ(Numero(f, "EdtValICMS"), 21.31);
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalNota"), 259.74);

  // Neither shown: the reduction's value stays in the total, the ST goes to "not shown".
  Sql("UPDATE REDUCAO_001 SET DESTACA_IMP = 'N'");
  ClicaNaAba(f, "SpeedButton4");
  EXPECT_DOUBLE_EQ(Item(f, 1, "Red_ICMS"), 0);
  EXPECT_DOUBLE_EQ(Item(f, 1, "Val_Red"), 44.4);
  EXPECT_DOUBLE_EQ(Item(f, 1, "Val_ST"), 0);
  EXPECT_DOUBLE_EQ(Item(f, 1, "Base_ST"), 0);
  EXPECT_DOUBLE_EQ(Numero(f, "EdtValReducao"), 44.4);
  EXPECT_DOUBLE_EQ(Numero(f, "EdtIcmsSubst"), 0);
  EXPECT_DOUBLE_EQ(Numero(f, "EdtValSTNaoDestac"), 37.74);

  // Without tax rules the tax situation of the item names its nature and rate in the customer's state.
  Nat("6108", ", DUPLI, ICMS, IPI, PIS_COFINS, ALIQUOTA", ", 'S', '1', '1', 'N', 7");
  Sql("INSERT INTO TRIBCST_001 (CODTRIB, TIPO, NATUREZA, UF, ORIGEM) VALUES ('00', 'IC', '6108', 'PR', '0')");
  Natureza(f, "6102");
  vcl::TClientDataSet* d = Dados(f, "TbPedItens");
  d->First();
  EXPECT_EQ(std::string(d->FieldByName("Natureza")->AsString()), "6108");
  EXPECT_DOUBLE_EQ(d->FieldByName("ICMS")->AsFloat(), 7);
  EXPECT_DOUBLE_EQ(Numero(f, "EdtValICMS"), 15.54);
}

// Due dates from the order's terms, the issue date and the grace days; the remainder on the last
// instalment; working days; typed dates kept until the grace days change them.
TEST_P(FatPedidoTotaisTest, GradeDeDuplicatas) {
  Pedido("000701", {{"FAT02", "01", "42", 1, 1000}}, "030060090");
  vcl::TForm* f = Monta({"000701"});
  ASSERT_NE(f, nullptr);
  auto* g = Comp<vcl::TStringGrid>(f, "stgPDuplicatas");
  auto grade = [&] {
    std::string r;
    for (int i = 1; i < g->RowCount(); ++i)
      r += std::string(g->Cells(0, i)) + " " + std::string(g->Cells(1, i)) + " " + std::string(g->Cells(2, i)) + "\n";
    return r;
  };
  Texto(f, "dtePEmissao", "10/01/2023");
  Foca(f, "edtPSomaDias");
  Foca(f, "EdtMarca");  // leaving the grace days recomputes every date
  EXPECT_EQ(grade(), "09/02/2023 333,33 Quinta\n11/03/2023 333,33 Sábado\n10/04/2023 333,34 Segunda\n");
  g->SetCells(0, 2, "15/03/2023");
  ClicaNaAba(f, "SpeedButton5");  // "Atualizar" keeps a typed date
  EXPECT_EQ(grade(), "09/02/2023 333,33 Quinta\n15/03/2023 333,33 Quarta\n10/04/2023 333,34 Segunda\n");
  Texto(f, "edtPSomaDias", "10");
  Foca(f, "EdtMarca");
  EXPECT_EQ(grade(), "19/02/2023 333,33 Domingo\n21/03/2023 333,33 Terça\n20/04/2023 333,34 Quinta\n");
  Parametro("FAT", 260, "S");
  f->Close();
  vcl::ProcessMessages();
  f = Monta({"000701"});
  ASSERT_NE(f, nullptr);
  g = Comp<vcl::TStringGrid>(f, "stgPDuplicatas");
  Texto(f, "dtePEmissao", "10/01/2023");
  Foca(f, "edtPSomaDias");
  Foca(f, "EdtMarca");
  EXPECT_EQ(grade(), "09/02/2023 333,33 Quinta\n13/03/2023 333,33 Segunda\n10/04/2023 333,34 Segunda\n");
  // A nature without receivables leaves the title row and one empty row.
  Nat("5949", ", DUPLI, ICMS, IPI, PIS_COFINS, ALIQUOTA", ", 'N', '1', '1', 'N', 12");
  Comp<vcl::TEdit>(f, "edtPNatureza")->SetText("5949");
  ClicaNaAba(f, "SpeedButton5");
  EXPECT_EQ(g->RowCount(), 2);
  EXPECT_EQ(grade(), "  \n");
}

// Leaving the nature: the additional-data dialog, the customer's invoice note, the rate of the
// customer's state when the nature has none, no rate for a nature without ICMS; an inactive nature
// is cleared and its search opens.
TEST_P(FatPedidoTotaisTest, SaidaDaNatureza) {
  Nat("6107", ", DUPLI, ICMS, IPI, PIS_COFINS, ALIQUOTA, MENSAGEM", ", 'S', '1', '1', 'N', 0, 'SEM ALIQUOTA'");
  Nat("6109", ", DUPLI, ICMS, IPI, PIS_COFINS, ALIQUOTA, MENSAGEM", ", 'S', '2', '1', 'N', 12, 'SEM ICMS'");
  Nat("6110", ", DUPLI, ICMS, IPI, PIS_COFINS, ALIQUOTA", ", 'S', '1', '1', 'N', 12");
  Sql("UPDATE NATUREZA_001 SET ATIVO = 'N' WHERE NATUREZA = '6110'");
  Sql("UPDATE ENTIDADE_001 SET OBS_NOTA = 'ENTREGAR NO DEPOSITO' WHERE CODCLI = '00101'");
  Pedido("000701", {{"FAT01", "01", "M", 10, 20}});
  vcl::TForm* f = Monta({"000701"});
  ASSERT_NE(f, nullptr);
  struct Caso {
    const char *natureza, *texto;
    double aliquota;
  };
  const Caso casos[] = {{"6107", "SEM ALIQUOTA - CONFERIDO", 12}, {"6109", "SEM ICMS", 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.natureza);
    std::string mostrado;
    driver->AnswerModal([&](vcl::TCustomForm& d) {
      auto* m = dynamic_cast<vcl::TMemo*>(d.FindComponent("MMensagem"));
      mostrado = m->Text();
      if (std::string(c.natureza) == "6107") m->SetText(c.texto);
      vcl::UserClick(dynamic_cast<vcl::TControl*>(d.FindComponent("BitBtn1")));
    });
    Texto(f, "edtPNatureza", c.natureza);
    Foca(f, "EdtMarca");
    EXPECT_EQ(driver->Pending(), 0);
    EXPECT_EQ(mostrado, std::string(c.natureza) == "6107" ? "SEM ALIQUOTA" : "SEM ICMS");
    EXPECT_EQ(std::string(Comp<vcl::TMemo>(f, "MMensagem")->Text()),
              std::string("ENTREGAR NO DEPOSITO\r\n") + c.texto);
    EXPECT_DOUBLE_EQ(Numero(f, "EdtAliq"), c.aliquota);
    EXPECT_DOUBLE_EQ(Item(f, 1, "ICMS"), 12);  // the items took the rate before a nature without ICMS zeroed it
  }
  // An inactive nature is cleared and its search opens (here closed without a choice).
  driver->AnswerModal([](vcl::TCustomForm& d) { d.SetModalResult(vcl::mrCancel); });
  Texto(f, "edtPNatureza", "6110");
  Foca(f, "EdtMarca");
  EXPECT_EQ(TextoDe(f, "edtPNatureza"), "");
  EXPECT_EQ(driver->Pending(), 0);
}

// The scheduling data enter the additional data once, however often "&Agenda" is pressed.
TEST_P(FatPedidoTotaisTest, AgendaUmaVez) {
  Pedido("000701", {{"FAT01", "01", "M", 10, 20}});
  Sql("INSERT INTO PEDIDO4_001 (NUMERO, OBS_04, OBS_05, AGENDAMENTO, OBS_10, VALOR_FRETE) VALUES ('000701', "
      "'08:30', 'AG123', 'DOCA 2', 'JOANA', 35)");
  Sql("UPDATE PEDIDO_001 SET ENTREGA = '2024-03-20', RIS = 'R77' WHERE NUMERO = '000701'");
  Parametro("VEN", 150, "N");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  driver->Clear();
  CarregaPedido(f, "000701");
  EXPECT_EQ(Caixas(), "DOCA 2\n");  // the scheduling shown when the order is loaded
  Comp<vcl::TMemo>(f, "MMensagem")->SetText("");
  Comp<vcl::TPageControl>(f, "PageControl1")->SetActivePage(Comp<vcl::TTabSheet>(f, "TabDadosAdicionais"));
  ClicaNaAba(f, "SpeedButton1");
  ClicaNaAba(f, "SpeedButton1");
  EXPECT_EQ(std::string(Comp<vcl::TMemo>(f, "MMensagem")->Text()),
            "DATA DE ENTREGA: 20/03/2024\r\nHORA: 08:30\r\nSENHA: AG123\r\nPEDIDO : PC-000701\r\nRIS: R77\r\n"
            "DOCA 2\r\nContato: JOANA\r\nFrete combinado: R$35,00");
}

// "Mensagens da NF" edits the invoice's message lines in place: a percentage (the type it opens
// with) above 100 % is refused on leaving the value, a discount of 10 % and an observation under the
// free-text code are added, the totals take the discount; "&Alterar" without a line shown asks for one; the lines stay after closing.
TEST_P(FatPedidoTotaisTest, MensagensDaNota) {
  Pedido("000701", {{"FAT01", "01", "M", 10, 20}});
  vcl::TForm* f = Monta({"000701"});
  ASSERT_NE(f, nullptr);
  if (!Comp<vcl::TCheckBox>(f, "CbMensagens")->Checked()) ClicaNaAba(f, "CbMensagens");
  ASSERT_TRUE(Comp<vcl::TControl>(f, "btnPEmpenho")->Enabled());
  vcl::TClientDataSet* m = Dados(f, "TbEmpenho");
  const int antes = m->RecordCount();
  ClicaNaAba(f, "btnPEmpenho");
  auto* e = dynamic_cast<vcl::TForm*>(vcl::Application->FindComponent("fmFatEmpenho"));
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->Visible());
  driver->Clear();
  Clica(e, "btnIncluir");
  Comp<vcl::TComboBox>(e, "cmbTipo")->SelectByUser(1);  // Desconto, as a percentage
  Foca(e, "EdtCodMen");
  Foca(e, "edtValor");
  Comp<TVXCurrEdit>(e, "edtValor")->SetValue(150);
  Foca(e, "edtTexto");
  EXPECT_EQ(Mensagens(), "Impossível Desconto Maior que 100%.\n");
  Comp<TVXCurrEdit>(e, "edtValor")->SetValue(10);
  Texto(e, "edtTexto", "DESCONTO ESPECIAL");
  Clica(e, "SbConfirmar");
  Clica(e, "btnIncluir");
  Comp<vcl::TComboBox>(e, "cmbTipo")->SelectByUser(3);  // Observação
  Foca(e, "EdtCodMen");
  Foca(e, "edtTexto");  // the code left empty: the free text's
  Texto(e, "edtTexto", "ENTREGA URGENTE");
  Clica(e, "SbConfirmar");
  Clica(e, "BtnAltera");
  EXPECT_EQ(Mensagens(), "Impossível Desconto Maior que 100%.\nSelecione um Registro.\n");
  Clica(e, "BtSaida");
  vcl::ProcessMessages();
  EXPECT_EQ(vcl::Application->FindComponent("fmFatEmpenho"), nullptr);
  ASSERT_EQ(m->RecordCount(), antes + 2);
  std::string linhas;
  for (m->First(); !m->Eof(); m->Next())
    linhas += std::string(m->FieldByName("Ordem")->AsString()) + " " + std::string(m->FieldByName("Tipo")->AsString()) +
              " " + std::string(m->FieldByName("TipoVal")->AsString()) + " " +
              std::string(m->FieldByName("Descricao")->AsString()) + " " +
              std::string(vcl::FormatFloat("0.00", m->FieldByName("Preco")->AsFloat())) + " " +
              std::string(m->FieldByName("Subtotal")->AsString()) + "\n";
  EXPECT_EQ(linhas, "1 D P DESCONTO ESPECIAL 10,00 N\n2 S O ENTREGA URGENTE 0,00 N\n");
  EXPECT_EQ(std::string(m->FieldByName("Codigo")->AsString()), "9999900");
  ClicaNaAba(f, "SpeedButton4");
  EXPECT_DOUBLE_EQ(Item(f, 1, "Desconto"), 20);
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalIPI"), 9);  // 5 % of 180.00
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalNota"), 189);
}

VX_DB_SERVERS(FatPedidoTotaisTest);
