// The invoice alteration on an invoice issued by the order-invoicing screen: what it shows, what a
// confirmation writes (header, titles, commissions, referenced documents, audit row), the model
// check of the referenced documents, a weight that is no number, and an authorised invoice whose
// NF-e fields are locked.
#include <gtest/gtest.h>

#include "Faturamento.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"

class FatAlteraNFTest : public FaturamentoTest {
protected:
  void SetUp() override {
    FaturamentoTest::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO REPRESEN_001 (CODREP, NOME, COMISSAO, ATIVO) VALUES ('FR2', 'PAULO REPRESENTACOES', 3, 'S')");
  }
  vcl::TForm* Abre() {
    vcl::TForm* f = AbreTela("modBilling", "TfmFatAlteraNF", "000001");
    EXPECT_NE(f, nullptr) << Mensagens();
    return f;
  }
  std::string Txt(vcl::TForm* f, const char* nome) { return Comp<vcl::TCustomEdit>(f, nome)->Text(); }
  // A referenced row typed in the grid, then Tab.
  void Referencia(vcl::TForm* f, const char* docto, const char* modelo) {
    Foca(f, "VXDBGrid1");
    auto* t = Dados(f, "TbNFeRef");
    t->Append();
    t->FieldByName("Docto")->SetAsString(docto);
    t->FieldByName("Modelo")->SetAsString(modelo);
    f->PressKey(vcl::VK_TAB);
  }
};

// The invoice as issued, then changed: marks, weights, volumes, freight kind, representative and the
// referenced documents; the representative's change follows into the titles and their commissions.
TEST_P(FatAlteraNFTest, AlteraEGravaTudoNumaOperacao) {
  NotaDoPedido();
  Sql("INSERT INTO NOTA_REF_001 (FATURA, DOCTO, MODELO, CHAVE) VALUES ('000001', '000777', '55', "
      "'35240311222333000181550010000007771000007770')");
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Comp<vcl::TLabel>(f, "LbNumero")->Caption(), "Nº 000001");
  EXPECT_EQ(Comp<vcl::TLabel>(f, "LbSerie")->Caption(), "Série 1");
  EXPECT_EQ(Comp<vcl::TLabel>(f, "LbEmitente")->Caption(), "MALHARIA MODELO LTDA");
  const std::pair<const char*, const char*> mostra[] = {
      {"EdNatureza", "VENDA DE MERCADORIA"}, {"EdDestinatario", "CONFECCOES PARANA LTDA"},
      {"EdCidadeDest", "CURITIBA"},          {"EdVlTotal", "432,00"},
      {"EdVlICMS", "50,64"},                 {"EdVlTotalProd", "422,00"},
      {"EdVlIPI", "10,00"},                  {"EdVlTributos", "0,00"},
      {"EdTransportador", "FT1"},            {"EdCNPJTransportador", "55.666.777/0001-88"},
      {"EdCidadeTransp", "CURITIBA"},        {"EdUFTransp", "PR"},
      {"EdQtde", "2,00"},                    {"EdPesoB", "5,000"},
      {"EdPesoL", "4,300"},                  {"EdEspecie", "CAIXA"},
      {"EdRepresentante", "FR1"}};
  for (const auto& [c, v] : mostra) EXPECT_EQ(Txt(f, c), v) << c;
  EXPECT_EQ(Comp<vcl::TComboBox>(f, "EdFrete")->ItemIndex(), 0);        // "1" CIF
  EXPECT_EQ(Comp<vcl::TComboBox>(f, "EdFreteRedesp")->ItemIndex(), 1);  // "2" FOB
  EXPECT_EQ(Dados(f, "TbNFeRef")->RecordCount(), 1);

  Texto(f, "EdMarca", "MARCA NOVA");
  Texto(f, "EdPesoB", "6,5");
  Texto(f, "EdQtde", "3");
  Texto(f, "EdPlaca", "ABC1D23");
  Texto(f, "EdRepresentante", "FR2");
  Comp<vcl::TComboBox>(f, "EdFrete")->SetItemIndex(1);
  Comp<TVXDateEdit>(f, "DtSaida")->SetDate(vcl::EncodeDate(2024, 3, 18));
  Referencia(f, "000888", "55 ");
  EXPECT_EQ(Mensagens(), "");
  Referencia(f, "000999", "99");
  EXPECT_EQ(Mensagens(), "Modelo inválido.\n");
  EXPECT_EQ(Dados(f, "TbNFeRef")->FieldByName("Modelo")->AsString(), "");
  Dados(f, "TbNFeRef")->Delete();
  driver->Clear();
  Clica(f, "BitBtn1");
  EXPECT_EQ(Mensagens(), "");

  EXPECT_EQ(Linhas("SELECT MARCA, PLACA, VOLUMES, CIF, CODREP, DT_SAIDA, ESPECIE FROM NOTA_001"),
            "MARCA NOVA|ABC1D23|3|2|FR2|18/03/2024|CAIXA\n");
  EXPECT_EQ(Valor("SELECT CAST(PESOB * 10 AS INTEGER) FROM NOTA_001"), "65");
  EXPECT_EQ(Linhas("SELECT NUMERO, CODREP FROM RECEBER_001 ORDER BY NUMERO"), "000001/1|FR2\n000001/2|FR2\n");
  EXPECT_EQ(Linhas("SELECT DISTINCT CODREP FROM REC_COM_001"), "FR2\n");
  EXPECT_EQ(Valor("SELECT CAST(PESOB * 10 AS INTEGER) FROM RECEBER_001 WHERE NUMERO = '000001/1'"), "65");
  EXPECT_EQ(Linhas("SELECT DOCTO, MODELO FROM NOTA_REF_001 ORDER BY DOCTO"), "000777|55\n000888|55\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'FATURAMENTO' AND "
                  "DESCRICAO = 'ALTERADO DADOS DA NOTA FISCAL NR.: 000001'"),
            "1");
}

// A weight that is no number is refused and nothing is written; the screen keeps the input. An
// empty referenced list then deletes the invoice's referenced rows; the representative unchanged
// leaves the commissions alone.
TEST_P(FatAlteraNFTest, PesoInvalidoRecusadoEListaVaziaApagaReferencias) {
  NotaDoPedido();
  Sql("INSERT INTO NOTA_REF_001 (FATURA, DOCTO, MODELO) VALUES ('000001', '000777', '55')");
  Sql("UPDATE REC_COM_001 SET CODREP = 'XX9' WHERE NUMERO = '000001/2'");
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Texto(f, "EdMarca", "OUTRA");
  Texto(f, "EdPesoL", "4,3kg");
  Clica(f, "BitBtn1");
  EXPECT_EQ(Mensagens(), "Valor inválido: \"4,3kg\". Informe um número.\n");
  EXPECT_EQ(Valor("SELECT COALESCE(MARCA, '') FROM NOTA_001"), "");
  EXPECT_EQ(Txt(f, "EdMarca"), "OUTRA");

  driver->Clear();
  Texto(f, "EdPesoL", "4,3");
  Dados(f, "TbNFeRef")->Delete();
  Clica(f, "BitBtn1");
  EXPECT_EQ(Mensagens(), "");
  EXPECT_EQ(Valor("SELECT MARCA FROM NOTA_001"), "OUTRA");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_REF_001"), "0");
  EXPECT_EQ(Linhas("SELECT NUMERO, CODREP FROM REC_COM_001 ORDER BY NUMERO"), "000001/1|FR1\n000001/2|XX9\n");
}

// Authorised: dates, weights, volumes, species, plate, documents, additional data, freight kinds and
// the referenced documents are locked and written back unchanged; the carrier's marks still change.
TEST_P(FatAlteraNFTest, NotaAutorizadaSoAlteraOQueANFeNaoLeva) {
  NotaDoPedido();
  Sql("UPDATE NOTA_001 SET PROTOCOLO_NFE = '135240000000001'");
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  for (const char* c : {"DtEmissao", "DtSaida", "EdFrete", "EdFreteRedesp", "EdPlaca", "EdQtde", "EdEspecie",
                        "EdPesoB", "EdPesoL", "EdDadosAdicionais", "EdtDocto", "EdtDocto2", "VXDBGrid1"})
    EXPECT_FALSE(Comp<vcl::TControl>(f, c)->Enabled()) << c;
  for (const char* c : {"EdTransportador", "EdMarca", "EdNumeracao", "EdRepresentante", "EdRedespacho", "DtFabric"})
    EXPECT_TRUE(Comp<vcl::TControl>(f, c)->Enabled()) << c;
  Texto(f, "EdMarca", "MARCA AUTORIZADA");
  Clica(f, "BitBtn1");
  EXPECT_EQ(Mensagens(), "");
  EXPECT_EQ(Linhas("SELECT MARCA, VOLUMES, CIF, REDESP_CIF, DT_EMISSAO, ESPECIE FROM NOTA_001"),
            "MARCA AUTORIZADA|2|1|2|15/03/2024|CAIXA\n");
  EXPECT_EQ(Valor("SELECT CAST(PESOB * 10 AS INTEGER) FROM NOTA_001"), "50");
}

VX_DB_SERVERS(FatAlteraNFTest);
