#include <gtest/gtest.h>

#include "apurix/efd_estrutura.h"
#include "gerador_base.h"
#include "gerador_semente.h"

using namespace apurix;
using namespace geradorteste;

class GeradorInventario : public GeradorDbTeste {
protected:
  void SetUp() override {
    GeradorDbTeste::SetUp();
    if (IsSkipped()) return;
    Sql(Cadastros());
    auto inv = [](const std::string& codigo, const std::string& descricao, const std::string& setor, double qtde,
                  double valor, const std::string& codcli, const std::string& prop, const std::string& data) {
      return "INSERT INTO INVENTARIO_001 (LANCAMENTO, CODIGO, DESCRICAO, UNIDADE, QTDE, VALOR, DT_MES, SETOR, CODCLI, "
             "IND_PROP, CONTA) VALUES ('1', '" + codigo + "', '" + descricao + "', 'KG', " + std::to_string(qtde) +
             ", " + std::to_string(valor) + ", '" + data + "', '" + setor + "', '" + codcli + "', '" + prop + "', '')";
    };
    Sql({"INSERT INTO TABSPED_001 (CODIGO, DESCRICAO) VALUES ('04', 'ACABADO')",
         "INSERT INTO TABSPED_001 (CODIGO, DESCRICAO) VALUES ('03', 'EM PROCESSO')",
         "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, TIPO, INVENTARIO, CODSPED) VALUES ('EXP', 'EXPEDICAO', 'P', "
         "'S', '04')",
         "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, TIPO, INVENTARIO, CODSPED) VALUES ('TEC', 'TECELAGEM', 'P', "
         "NULL, '03')",
         "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, TIPO, INVENTARIO, CODSPED) VALUES ('ALM', 'ALMOXARIFADO', 'M', "
         "'S', '')",
         "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, TIPO, INVENTARIO, CODSPED) VALUES ('REF', 'REFUGO', 'P', 'N', "
         "'04')",
         // the same cloth finished in two places and in process; yarn kept by a supplier; a sector left out;
         // a row without sector owned by a customer; and a month whose values cancel out
         inv("MALHA01", "MALHA DE ALGODAO", "EXP", 2, 6, "", "", "2023-01-31"),
         inv("MALHA01", "MALHA DE ALGODAO", "EXP", 1, 4, "", "", "2023-01-31"),
         inv("MALHA01", "MALHA DE ALGODAO", "TEC", 0, 5, "", "", "2023-01-31"),
         inv("FIO30", "FIO DE ALGODAO", "ALM", 100, 500, "00020", "", "2023-01-31"),
         inv("MALHA02", "MALHA PENTEADA", "REF", 7, 70, "", "", "2023-01-31"),
         inv("MALHA02", "MALHA PENTEADA", "SEM", 4, 40, "00010", "2", "2023-01-31"),
         inv("MALHA01", "MALHA DE ALGODAO", "EXP", 1, 5, "", "", "2022-12-31"),
         inv("MALHA02", "MALHA PENTEADA", "EXP", 1, -5, "", "", "2022-12-31")});
  }
  std::vector<std::string> Inventario(const std::vector<std::string>& linhas) {
    std::vector<std::string> r;
    for (const auto& l : linhas)
      if (l.rfind("|H", 0) == 0 || l.rfind("|0200|", 0) == 0 || l.rfind("|0150|", 0) == 0 || l.rfind("|0190|", 0) == 0)
        r.push_back(l);
    return r;
  }
  std::vector<std::string> Gera(TDateTime data) {
    auto f = Form();
    f->CbInv->SetChecked(true);
    f->DtInv->SetDate(data);
    auto linhas = GeradorDbTeste::Gera(*f, 2023, 1);
    EXPECT_TRUE(f->ArquivoGerado());
    EXPECT_EQ(EfdVerificaArquivo(Arquivo()), std::vector<std::string>{});
    return Inventario(linhas);
  }
};

TEST_P(GeradorInventario, ItensPorSetorEDonoComParticipantesEItens) {
  // The item type comes from the product; the sector's code only names the item and its description.
  const std::vector<std::string> esperado = {
      "|0150|00020|FIACAO CURITIBA SA|1058|33444555000181||9076543210|4106902||AVENIDA BATEL|1200||BATEL|",
      "|0150|00010|CONFECCOES PARANA LTDA|1058|22333444000181||9012345678|4106902||RUA XV DE NOVEMBRO|50||CENTRO|",
      "|0190|KG|QUILOGRAMA|",
      "|0200|FIO30|FIO DE ALGODAO|||KG|01|52051200||52||17,00||",
      "|0200|MALHA01-03|MALHA DE ALGODAO-EM PROCESSO|||KG|04|60062200||60||12,00||",
      "|0200|MALHA01-04|MALHA DE ALGODAO-ACABADO|||KG|04|60062200||60||12,00||",
      "|0200|MALHA02|MALHA PENTEADA|||KG|00|||||||",
      "|H001|0|",
      "|H005|31012023|555,00|01|",
      "|H010|FIO30|KG|100,000|5,000000|500,00|1|00020|FIO DE ALGODAO||500,00|",
      "|H010|MALHA01-03|KG|0,000|0,000000|5,00|0||MALHA DE ALGODAO||5,00|",
      "|H010|MALHA01-04|KG|3,000|3,333333|10,00|0||MALHA DE ALGODAO||10,00|",
      "|H010|MALHA02|KG|4,000|10,000000|40,00|2|00010|MALHA PENTEADA||40,00|",
      "|H990|7|"};
  EXPECT_EQ(Gera(vcl::EncodeDate(2023, 1, 31)), esperado);
}

TEST_P(GeradorInventario, InventarioVazioOuDeValorZero) {
  EXPECT_EQ(Gera(vcl::EncodeDate(2023, 2, 28)), (std::vector<std::string>{"|H001|1|", "|H990|2|"}));
  EXPECT_EQ(Gera(vcl::EncodeDate(2022, 12, 31)),
            (std::vector<std::string>{"|H001|0|", "|H005|31122022|0,00|01|", "|H990|3|"}));
}

TEST(GeradorTipoPosse, CodigosDoIndicador) {
  EXPECT_EQ(TFrmApurix::TipoPosse(""), piInformante);
  EXPECT_EQ(TFrmApurix::TipoPosse("  "), piInformante);
  EXPECT_EQ(TFrmApurix::TipoPosse("0"), piInformante);
  EXPECT_EQ(TFrmApurix::TipoPosse("1"), piInformanteNoTerceiro);
  EXPECT_EQ(TFrmApurix::TipoPosse("2"), piTerceiroNoInformante);
  EXPECT_EQ(TFrmApurix::TipoPosse("9"), piInformante);
}

VX_DB_SERVERS(GeradorInventario);
