#include <gtest/gtest.h>

#include <fstream>

#include "apurix/efd_estrutura.h"
#include "gerador_base.h"
#include "gerador_semente.h"

using namespace apurix;
using namespace geradorteste;

namespace {
std::string Cupom(int codigo, int situacao, const std::string& dia, double total, double produtos, double acres) {
  return "INSERT INTO CUPOMFISCAL_001 (EMPCODIGO, CUPCODIGO, CUPCUPCOD, CUPSITUACAO, CUPDTEMIS, CUPVLRTOTAL, PESCODIGO, "
         "CUPVLRPRODUTO, CUPVLRACRES, CUPVLRDESC) VALUES (1, " + std::to_string(codigo) + ", '" + std::to_string(codigo) +
         "', " + std::to_string(situacao) + ", '" + dia + "', " + std::to_string(total) + ", '00010', " +
         std::to_string(produtos) + ", " + std::to_string(acres) + ", 0)";
}
std::string ItemCupom(int cupom, int item, const std::string& produto, double valor) {
  return "INSERT INTO CUPPRODUTO_001 (EMPCODIGO, CUPCODIGO, CPRITEM, ECFCODIGO, PROCODIGO, CFOCODIGO, CPRTXICMS, "
         "CPRQTDE, CPRVLRUNITARIO, CPRSITUACAO) VALUES (1, " + std::to_string(cupom) + ", " + std::to_string(item) +
         ", '001', '" + produto + "', '5102', 12, 1, " + std::to_string(valor) + ", 1)";
}
}  // namespace

class GeradorCupomFiscal : public GeradorDbTeste {
protected:
  void SetUp() override {
    GeradorDbTeste::SetUp();
    if (IsSkipped()) return;
    Sql(Cadastros());
    std::ofstream(pasta_ / "ECF_001.ini") << "[001]\r\nECFMODELO=ECF-IF\r\nECFNUMEROUSUARIO=001\r\n";
    Sql({"INSERT INTO ECFESTACAO_001 (ESTCODIGO) VALUES ('001')",
         "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, CODSPED, CODFIS, ICMS) "
         "VALUES ('MALHA03', 'MALHA MESCLA', 'KG', '04', '001', 12)",
         "UPDATE PRODUTO_001 SET CODTRIB = '000'",
         "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, CFOP, TIPO, PIS_COFINS, ALIQ_PIS, ALIQ_COFINS) "
         "VALUES ('5.102', 'VENDA AO CONSUMIDOR', '5.102', 'V', 'S', 0, 0)",
         // a day of sales with a taxed totaliser (and two that stay out), a day without sales
         "INSERT INTO ECFREDUCAOZ_001 (ECFCODIGO, REDNUMSERIE, REDDATAMOVIMENTO, REDCRO, REDCRZ, REDCOO, "
         "REDVLRGRANDETOTAL, REDVLRVENDABRUTA, REDVLRACRESCIMOS, REDVLRDESCONTOS, REDVLRCANCELAMENTOS, "
         "REDVLRSUBSTTRIBUTARIA, REDVLRISENTOS, REDVLRNAOTRIBUTADO) VALUES ('001', 'BE0910', '2023-01-20', 1, 250, "
         "4321, 152340.50, 36, 1, 0, -5, 0, 0, 0)",
         "INSERT INTO ECFREDUCAOZ_001 (ECFCODIGO, REDNUMSERIE, REDDATAMOVIMENTO, REDCRO, REDCRZ, REDCOO, "
         "REDVLRGRANDETOTAL, REDVLRVENDABRUTA, REDVLRACRESCIMOS, REDVLRDESCONTOS, REDVLRCANCELAMENTOS, "
         "REDVLRSUBSTTRIBUTARIA, REDVLRISENTOS, REDVLRNAOTRIBUTADO) VALUES ('001', 'BE0910', '2023-01-21', 1, 251, "
         "4330, 152340.50, 0, 0, 0, 0, 0, 0, 0)",
         "INSERT INTO ECFREDUCAOZALIQUOTA_001 (ECFCODIGO, REDDATAMOVIMENTO, RALINDICE, RALTIPO, RALALIQUOTA, "
         "RALVLRTOTAL) VALUES ('001', '2023-01-20', 1, 'T', 1200, 31)",
         "INSERT INTO ECFREDUCAOZALIQUOTA_001 (ECFCODIGO, REDDATAMOVIMENTO, RALINDICE, RALTIPO, RALALIQUOTA, "
         "RALVLRTOTAL) VALUES ('001', '2023-01-20', 91, 'T', 1800, 5)",
         "INSERT INTO ECFREDUCAOZALIQUOTA_001 (ECFCODIGO, REDDATAMOVIMENTO, RALINDICE, RALTIPO, RALALIQUOTA, "
         "RALVLRTOTAL) VALUES ('001', '2023-01-20', 2, 'D', 0, 5)",
         // three equal items and a surcharge of 1,00: shares of 0,33 and 0,01 left for the last item
         Cupom(10, 1, "2023-01-20", 31, 30, 1), ItemCupom(10, 1, "MALHA01", 10), ItemCupom(10, 2, "MALHA02", 10),
         ItemCupom(10, 3, "MALHA03", 10),
         // a cancelled coupon, and one without product value (reported, its items left out)
         Cupom(11, 2, "2023-01-20", 5, 5, 0), ItemCupom(11, 1, "MALHA01", 5),
         Cupom(12, 1, "2023-01-20", 0, 0, 0), ItemCupom(12, 1, "MALHA01", 0),
         // card sales of the reductions, by administrator
         "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO, SITUACAO, TIPO, OPERADORA) VALUES (1, 'CREDITO', '10', 3, '00060')",
         "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO, SITUACAO, TIPO, OPERADORA) VALUES (2, 'DINHEIRO', '01', 1, '')",
         "INSERT INTO ECFREDUCAOZMEIOSPAGAMENTO_001 (ECFCODIGO, REDDATAMOVIMENTO, RMPINDICE, RMPVLRTOTAL) "
         "VALUES ('001', '2023-01-20', 1, 31)",
         "INSERT INTO ECFREDUCAOZMEIOSPAGAMENTO_001 (ECFCODIGO, REDDATAMOVIMENTO, RMPINDICE, RMPVLRTOTAL) "
         "VALUES ('001', '2023-02-01', 1, 99)",
         "INSERT INTO ECFREDUCAOZMEIOSPAGAMENTO_001 (ECFCODIGO, REDDATAMOVIMENTO, RMPINDICE, RMPVLRTOTAL) "
         "VALUES ('001', '2023-01-20', 2, 5)"});
  }
  std::vector<std::string> Gera(int perfil) {
    auto f = Form();
    f->CbC400->SetChecked(true);
    f->Cb1600->SetChecked(false);
    f->rgPerfil->SetItemIndex(perfil);
    auto linhas = GeradorDbTeste::Gera(*f, 2023, 1);
    EXPECT_TRUE(f->ArquivoGerado());
    EXPECT_EQ(EfdVerificaArquivo(Arquivo()), std::vector<std::string>{});
    erros_ = LogErros(*f);
    std::vector<std::string> r;
    for (const auto& l : linhas)
      if (l.rfind("|C4", 0) == 0 || l.rfind("|1600|", 0) == 0 || l.rfind("|0200|", 0) == 0 || l.rfind("|0150|", 0) == 0)
        r.push_back(l);
    return r;
  }
  std::string erros_;
};

TEST_P(GeradorCupomFiscal, PerfilAComCuponsItensETotais) {
  // PIS 1,65% and COFINS 7,6% of each item's 10,33 (0,17 and 0,79); the day's sums unrounded until C410.
  const std::vector<std::string> esperado = {
      "|0150|00060|CARTOES BRASIL SA|1058|77888999000181|||3550308||AVENIDA FARIA LIMA|3000||ITAIM|",
      "|0200|MALHA01|MALHA DE ALGODAO|||KG|04|60062200||60||12,00||",
      "|0200|MALHA02|MALHA DE ALGODAO PENTEADO|||KG|04|60062200||60||12,00||",
      "|0200|MALHA03|MALHA MESCLA|||KG|04|60062200||60||12,00||",
      "|C400|2D|ECF-IF|BE0910|001|",
      "|C405|20012023|001|000250|000004321|152340,50|36,00|",
      "|C410|0,51|2,36|",
      "|C420|AT|1,00|||",
      "|C420|Can-T|-5,00|||",
      "|C420|T1200|31,00|01||",
      "|C460|2D|00|000000010|20012023|31,00|||22333444000181|CONFECCOES PARANA LTDA|",
      "|C470|MALHA01|1,000|0,000|KG|10,33|000|5102|12,00|0,17|0,79|",
      "|C470|MALHA02|1,000|0,000|KG|10,33|000|5102|12,00|0,17|0,79|",
      "|C470|MALHA03|1,000|0,000|KG|10,34|000|5102|12,00|0,17|0,79|",
      "|C460|2D|02|000000011|||||||",
      "|C460|2D|00|000000012|20012023||||22333444000181|CONFECCOES PARANA LTDA|",
      "|C490|000|5102|12,00|30,00|30,00|3,60||",
      "|C405|21012023|001|000251|000004330|152340,50|0,00|",
      "|1600|00060|31,00|0,00|"};
  EXPECT_EQ(Gera(0), esperado);
  EXPECT_NE(erros_.find("Cupom fiscal 12 da estação 001 com valor de produtos zero"), std::string::npos) << erros_;
}

TEST_P(GeradorCupomFiscal, PerfilCSemCupons) {
  // No C460/C470, but the items are registered and count in C410.
  const std::vector<std::string> esperado = {
      "|0150|00060|CARTOES BRASIL SA|1058|77888999000181|||3550308||AVENIDA FARIA LIMA|3000||ITAIM|",
      "|0200|MALHA01|MALHA DE ALGODAO|||KG|04|60062200||60||12,00||",
      "|0200|MALHA02|MALHA DE ALGODAO PENTEADO|||KG|04|60062200||60||12,00||",
      "|0200|MALHA03|MALHA MESCLA|||KG|04|60062200||60||12,00||",
      "|C400|2D|ECF-IF|BE0910|001|",
      "|C405|20012023|001|000250|000004321|152340,50|36,00|",
      "|C410|0,51|2,36|",
      "|C420|AT|1,00|||",
      "|C420|Can-T|-5,00|||",
      "|C420|T1200|31,00|01||",
      "|C490|000|5102|12,00|30,00|30,00|3,60||",
      "|C405|21012023|001|000251|000004330|152340,50|0,00|",
      "|1600|00060|31,00|0,00|"};
  EXPECT_EQ(Gera(2), esperado);
}

TEST_P(GeradorCupomFiscal, PerfilBResumeOsItensSobOsTotalizadores) {
  // Items of totaliser 01 go under T1200; the residue 0,01 adds to the last item and to the C490 base.
  Sql({"UPDATE CUPPRODUTO_001 SET CPRINDTOTAL = '01'"});
  const std::vector<std::string> esperado = {
      "|0150|00060|CARTOES BRASIL SA|1058|77888999000181|||3550308||AVENIDA FARIA LIMA|3000||ITAIM|",
      "|0200|MALHA01|MALHA DE ALGODAO|||KG|04|60062200||60||12,00||",
      "|0200|MALHA02|MALHA DE ALGODAO PENTEADO|||KG|04|60062200||60||12,00||",
      "|0200|MALHA03|MALHA MESCLA|||KG|04|60062200||60||12,00||",
      "|C400|2D|ECF-IF|BE0910|001|",
      "|C405|20012023|001|000250|000004321|152340,50|36,00|",
      "|C410|0,51|2,36|",
      "|C420|AT|1,00|||",
      "|C420|Can-T|-5,00|||",
      "|C420|T1200|31,00|01||",
      "|C425|MALHA01|1,000|KG|10,33|0,17|0,79|",
      "|C425|MALHA02|1,000|KG|10,33|0,17|0,79|",
      "|C425|MALHA03|1,000|KG|10,34|0,17|0,79|",
      "|C490|000|5102|12,00|31,00|31,00|3,72||",
      "|C405|21012023|001|000251|000004330|152340,50|0,00|",
      "|1600|00060|31,00|0,00|"};
  EXPECT_EQ(Gera(1), esperado);
}

VX_DB_SERVERS(GeradorCupomFiscal);
