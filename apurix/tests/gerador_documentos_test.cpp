#include <gtest/gtest.h>

#include "apurix/efd_estrutura.h"
#include "gerador_base.h"
#include "gerador_semente.h"

using namespace apurix;
using namespace geradorteste;

namespace {
// A sale of January 2023 to the customer, model of TIPO_FISCAL "01" (55) unless told.
std::string Venda(const std::string& fatura, const std::string& serie, const std::string& cliente, double produtos,
                  double frete, double valor, double icms, const std::string& tipoFiscal = "01") {
  return "INSERT INTO NOTA_001 (FATURA, SERIE, CODCLI, DT_EMISSAO, DT_SAIDA, NATUREZA, CHAVE_NFE, PROTOCOLO_NFE, "
         "IMPRESSO, CIF, VAL_PRODUTOS, VAL_FRETE, VALOR, BASE_CALC, VAL_ICMS, BAI_EST, TIPFAT, TIPO_FISCAL) VALUES ('" +
         fatura + "', '" + serie + "', '" + cliente + "', '2023-01-10', '2023-01-10', '6101', '" +
         ComDigito("35230111222333000181" + std::string(tipoFiscal == "06" ? "65" : "55") +
                   std::string(3 - serie.size(), '0') + serie + "000" + fatura + "100000000") +
         "', '135230" + fatura + "', 'S', '1', " +
         std::to_string(produtos) + ", " + std::to_string(frete) + ", " + std::to_string(valor) + ", " +
         std::to_string(produtos) + ", " + std::to_string(icms) + ", 'S', 'P', '" + tipoFiscal + "')";
}
std::string Item(const std::string& fatura, int ordem, const std::string& codigo, const std::string& natureza,
                 double valor, double base, double perc, const std::string& cst = "00", double percDif = 0,
                 double valorDif = 0) {
  return "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, QTDE, PRECO, VALOR, BASE_ICMS, PERC_ICMS, "
         "CLA_TRIB, ORIGEM, NATUREZA, UNIDADE, EMPENHO, TIPO_IT, PERC_DIF, VALOR_DIF) VALUES ('" +
         fatura + "', " + std::to_string(ordem) + ", '" + codigo + "', 'MALHA', 1, " + std::to_string(valor) + ", " +
         std::to_string(valor) + ", " + std::to_string(base) + ", " + std::to_string(perc) + ", '" + cst + "', '0', '" +
         natureza + "', 'KG', 'N', 'P', " + std::to_string(percDif) + ", " + std::to_string(valorDif) + ")";
}
}  // namespace

class GeradorDocumentos : public GeradorDbTeste {
protected:
  void SetUp() override {
    GeradorDbTeste::SetUp();
    if (IsSkipped()) return;
    Sql(Cadastros());
    Sql({"INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, CFOP, TP_BASE, TIPO, DUPLI) "
         "VALUES ('6102', 'VENDA DE MERCADORIA PARA OUTRO ESTADO', '6.102', '1', 'V', 'S')",
         "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, CFOP, TP_BASE, TIPO) "
         "VALUES ('6199', 'COMPLEMENTO DE ICMS', '6.101', '1', 'I')",
         "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, CFOP, TP_BASE, TIPO, COD_AJ_SPED) "
         "VALUES ('5101', 'VENDA COM DIFERIMENTO', '5.101', '1', 'V', 'SP10090718')",
         "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, CFOP, TP_BASE, TIPO, CONS_FINAL) "
         "VALUES ('6108', 'VENDA A NAO CONTRIBUINTE', '6.108', '1', 'V', 'S')",
         "INSERT INTO TIPO_FISCAL_001 (CODIGO, ABREVI, DESCRICAO) VALUES ('06', '65', 'NFC-E')",
         "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3304557', 'RIO DE JANEIRO', 'RJ')",
         "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('20010000', '3304557')",
         "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, COD_PAIS, PERC_FCP, ALIQ_INT) VALUES ('RJ', 'RJ', '1058', 2, 18)",
         "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, INSCRICAO, ENDERECO, CEP, TIPO, COD_PAIS) "
         "VALUES ('00015', 'JOSE CONSUMIDOR', '111.444.777-35', '', 'RUA DO OUVIDOR', '20010000', '1', '1058')"});
  }
  static std::vector<std::string> Com(const std::vector<std::string>& linhas, const std::string& inicio) {
    std::vector<std::string> r;
    for (const auto& l : linhas)
      if (l.rfind(inicio, 0) == 0) r.push_back(l);
    return r;
  }
};

TEST_P(GeradorDocumentos, TotaisAnaliticosDosDocumentosProprios) {
  Sql({// two natures and freight: the last totals row takes what the spread leaves of the total value
       Venda("000201", "1", "00010", 100, 10, 110.01, 13.20), Item("000201", 1, "MALHA01", "6101", 60, 66, 12),
       Item("000201", 2, "MALHA02", "6102", 40, 44, 12),
       // special series; the items' ICMS (17,99) short of the document's (18,00); a reduced base
       Venda("000202", "890", "00010", 100, 0, 100, 18), Item("000202", 1, "MALHA01", "6101", 100, 99.94, 18),
       // a complementary document: its values only, still in the totals
       Venda("000203", "1", "00010", 0, 0, 50, 6), Item("000203", 1, "MALHA01", "6199", 0, 50, 12),
       // a consumer invoice without the participant option
       Venda("000204", "1", "00020", 20, 0, 20, 0, "06"), Item("000204", 1, "MALHA01", "6101", 20, 0, 0, "40")});
  auto f = Form();
  f->CbE100->SetChecked(true);
  auto linhas = Gera(*f, 2023, 1);
  ASSERT_TRUE(f->ArquivoGerado());
  EXPECT_EQ(LogErros(*f), "");
  EXPECT_EQ(EfdVerificaArquivo(Arquivo()), std::vector<std::string>{});

  EXPECT_EQ(Com(linhas, "|C190|"),
            (std::vector<std::string>{
                "|C190|000|6101|12,00|66,00|66,00|7,92|0,00|0,00|0,00|0,00||",
                "|C190|000|6102|12,00|44,01|44,00|5,28|0,00|0,00|0,01|0,00||",
                "|C190|000|6101|18,00|100,00|99,94|18,00|0,00|0,00|0,06|0,00||",
                "|C190|000|6101|12,00|50,00|50,00|6,00|0,00|0,00|0,00|0,00||",
                "|C190|040|6101|0,00|20,00|0,00|0,00|0,00|0,00|0,00|0,00||",
            }));
  EXPECT_EQ(Com(linhas, "|C170|"), std::vector<std::string>{});  // own items only on request
  auto c100 = Com(linhas, "|C100|");
  ASSERT_EQ(c100.size(), 4u);
  EXPECT_EQ(c100[1].rfind("|C100|1|0|00010|55|08|890|000202|", 0), 0u) << c100[1];
  EXPECT_EQ(c100[2].rfind("|C100|1|0|00010|55|06|001|000203|", 0), 0u) << c100[2];
  EXPECT_EQ(c100[3].rfind("|C100|1|0||65|00|001|000204|", 0), 0u) << c100[3];
  EXPECT_EQ(Com(linhas, "|0150|00020|"), std::vector<std::string>{});
  EXPECT_EQ(Com(linhas, "|E110|"), std::vector<std::string>{"|E110|37,20|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|37,20|"
                                                            "0,00|37,20|0,00|0,00|"});
  EXPECT_EQ(Com(linhas, "|E116|"), std::vector<std::string>{"|E116|000|37,20|10022023|144910014|||||012023|"});
}

TEST_P(GeradorDocumentos, AcertoDoICMSDiferimentoEVendaAConsumidorDeOutroEstado) {
  Sql({// the items' ICMS 0,05 short of the document's: whole-cent steps on the items
       Venda("000301", "1", "00010", 300, 0, 300, 36.05), Item("000301", 1, "MALHA01", "6101", 100, 100, 12),
       Item("000301", 2, "MALHA02", "6101", 100, 100, 12), Item("000301", 3, "MALHA01", "6101", 100, 100, 12),
       // half of the ICMS deferred
       Venda("000302", "1", "00010", 100, 0, 100, 9), Item("000302", 1, "MALHA01", "5101", 100, 100, 18, "51", 50, 9),
       // an interstate sale to a final consumer without state registration
       Venda("000303", "1", "00015", 100, 0, 100, 12), Item("000303", 1, "MALHA02", "6108", 100, 100, 12)});
  auto f = Form();
  for (auto* c : {f->CbAcerto, f->cbC170ep, f->CbE100}) c->SetChecked(true);
  f->EdtTTD->SetText(" TTD 123 ");
  auto linhas = Gera(*f, 2023, 1);
  ASSERT_TRUE(f->ArquivoGerado());
  EXPECT_EQ(LogErros(*f), "");
  EXPECT_EQ(EfdVerificaArquivo(Arquivo()), std::vector<std::string>{});

  auto campo = [](const std::string& l, int n) { return std::string(TFrmApurix::PegaCampo(l, n)); };
  std::vector<std::string> c170;
  for (const auto& l : Com(linhas, "|C170|")) c170.push_back(campo(l, 2) + " " + campo(l, 10) + " " + campo(l, 15));
  EXPECT_EQ(c170, (std::vector<std::string>{"1 000 12,02", "2 000 12,02", "3 000 12,02", "1 051 9,00", "1 000 12,00"}));
  EXPECT_EQ(Com(linhas, "|C190|000|6101|"), std::vector<std::string>{"|C190|000|6101|12,00|300,00|300,00|36,05|0,00|"
                                                                      "0,00|0,00|0,00||"});
  EXPECT_EQ(Com(linhas, "|C190|051|"), std::vector<std::string>{"|C190|051|5101|18,00|100,00|100,00|9,00|0,00|0,00|"
                                                                 "0,00|0,00||"});
  EXPECT_EQ(Com(linhas, "|C195|"), std::vector<std::string>{"|C195|01|Observação Ajuste de ICMS|"});
  EXPECT_EQ(Com(linhas, "|C197|"), std::vector<std::string>{"|C197|SP10090718|TTD 123|MALHA01|100,00|9,00|9,00|0,00|"});
  EXPECT_EQ(Com(linhas, "|0460|"), std::vector<std::string>{"|0460|01|Observação Ajuste de ICMS|"});
  EXPECT_EQ(Com(linhas, "|C101|"), std::vector<std::string>{"|C101|2,00|6,00|0,00|"});
  // Debits of the totals (36,05 + 18,00 + 12,00) and the deferral as an adjustment credit.
  EXPECT_EQ(Com(linhas, "|E110|"), std::vector<std::string>{"|E110|66,05|0,00|0,00|0,00|0,00|9,00|0,00|0,00|0,00|57,05|"
                                                            "0,00|57,05|0,00|0,00|"});
}

VX_DB_SERVERS(GeradorDocumentos);
