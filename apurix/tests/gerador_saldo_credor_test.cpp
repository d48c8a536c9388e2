#include <gtest/gtest.h>

#include "apurix/efd_estrutura.h"
#include "gerador_base.h"
#include "gerador_semente.h"

using namespace apurix;
using namespace geradorteste;

class GeradorSaldoCredor : public GeradorDbTeste {
protected:
  void SetUp() override {
    GeradorDbTeste::SetUp();
    if (IsSkipped()) return;
    Sql(Cadastros());
    Sql(Janeiro2023());
    // A large sale of February: 1000 kg at 6,00 with 12% ICMS (720,00 of debit).
    Sql({std::string("INSERT INTO NOTA_001 (FATURA, SERIE, CODCLI, DT_EMISSAO, DT_SAIDA, NATUREZA, CHAVE_NFE, PROTOCOLO_NFE, "
         "IMPRESSO, CIF, VAL_PRODUTOS, VALOR, BASE_CALC, VAL_ICMS, TIPFAT, TIPO_FISCAL) VALUES ('000105', '1', "
         "'00010', '2023-02-10', '2023-02-10', '6101', '" +
             ComDigito("3523021122233300018155001000000105100000105") + "', '135230000000105', 'S', '1', 6000, 6000, 6000, 720, 'P', '01')"),
         "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, QTDE, PRECO, VALOR, BASE_ICMS, PERC_ICMS, "
         "CLA_TRIB, ORIGEM, NATUREZA, UNIDADE, EMPENHO, TIPO_IT, TIPO, TRIB_IPI, BASE_IPI, PERC_IPI) VALUES "
         "('000105', 1, 'MALHA01', 'MALHA', 1000, 6, 6000, 6000, 12, '00', '0', '6101', 'KG', 'N', 'P', 'P', '53', 0, "
         "0)"});
  }
  std::vector<std::string> Mes(int mes, const std::string& sldIcms = "", const std::string& sldIpi = "") {
    auto f = Form();
    f->CbE100->SetChecked(true);
    f->CbE500->SetChecked(true);
    f->EdtSldICMS->SetText(sldIcms);
    f->EdtSldIPI->SetText(sldIpi);
    auto linhas = Gera(*f, 2023, mes, "SPED_" + std::to_string(mes) + ".txt");
    EXPECT_TRUE(f->ArquivoGerado());
    // The rows counted for the progress bar are the rows the run read.
    EXPECT_GT(f->QryNotaLidas, 0);
    EXPECT_EQ(f->QryNotaLinhas, f->QryNotaLidas);
    return linhas;
  }
  static std::string Linha(const std::vector<std::string>& linhas, const std::string& reg) {
    for (const auto& l : linhas)
      if (l.rfind("|" + reg + "|", 0) == 0) return l;
    return "";
  }
};

TEST_P(GeradorSaldoCredor, CreditoDoMesPassaParaOSeguinte) {
  // January: debits 126,00 against credits 423,00 and 100,00 typed as carried in: 397,00 to carry.
  auto jan = Mes(1, "100,00", "50,00");
  EXPECT_EQ(Linha(jan, "E110"), "|E110|126,00|0,00|0,00|0,00|423,00|0,00|0,00|0,00|100,00|0,00|0,00|0,00|397,00|0,00|");
  EXPECT_EQ(Linha(jan, "E116"), "");
  EXPECT_EQ(Linha(jan, "E520"), "|E520|50,00|0,00|0,00|0,00|0,00|50,00|0,00|");
  EXPECT_EQ(Valor("SELECT SLD_ICMS FROM SPED_SALDO WHERE EMPRESA = '_001' AND MES = '202301'").substr(0, 3), "397");

  // February starts from January's stored balances (the typed ones no longer count): debits 846,00
  // (126,00 and 720,00 of the two sales) less 397,00 carried in leaves 449,00 to pay.
  auto fev = Mes(2, "999,00", "999,00");
  EXPECT_EQ(Linha(fev, "E110"), "|E110|846,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|397,00|449,00|0,00|449,00|0,00|0,00|");
  EXPECT_EQ(Linha(fev, "E116"), "|E116|000|449,00|10032023|144910014|||||022023|");
  EXPECT_EQ(Linha(fev, "E520"), "|E520|50,00|0,00|0,00|0,00|0,00|50,00|0,00|");
  EXPECT_EQ(EfdVerificaArquivo(Arquivo("SPED_2.txt")), std::vector<std::string>{});

  // Generating January again replaces its stored balance.
  Mes(1);
  EXPECT_EQ(Valor("SELECT SLD_ICMS FROM SPED_SALDO WHERE EMPRESA = '_001' AND MES = '202301'").substr(0, 3), "297");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM SPED_SALDO WHERE MES = '202301'"), "1");
}

TEST_P(GeradorSaldoCredor, SaldoDigitadoInvalidoNaoGeraArquivo) {
  auto f = Form();
  f->CbE100->SetChecked(true);
  f->EdtSldICMS->SetText("-5,00");
  Gera(*f, 2023, 1);
  EXPECT_FALSE(f->ArquivoGerado());
  EXPECT_EQ(ui_.Last().Text, "Saldo credor anterior inválido.");
  EXPECT_FALSE(vcl::FileExists(Arquivo()));
}

VX_DB_SERVERS(GeradorSaldoCredor);
