#include <gtest/gtest.h>

#include <algorithm>

#include "apurix/efd_estrutura.h"
#include "gerador_base.h"
#include "gerador_semente.h"

using namespace apurix;
using namespace geradorteste;

namespace {

// The items of a small knitting and garment plant: a T-shirt made of knitted cloth, the cloth woven
// from yarn at the own mill or outside, dyed by a dye house; a trim outside the production types.
std::vector<std::string> Itens() {
  return {
      "INSERT INTO UNIDADE_001 (UNIDADE, ABREVIACAO, DESCRICAO, QTDE) VALUES ('PC', 'PC', 'PECA', 1)",
      "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO) VALUES ('003', '6109.10.00')",
      "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, CODSPED, CODFIS, ICMS) "
      "VALUES ('CAMISA', 'CAMISETA BASICA', 'PC', '04', '003', 18)",
      "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, BARRA) "
      "VALUES ('CAMISA', '', '', '01', '', 'P', '7891234567895')",
      "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODSPED, CODFIS) "
      "VALUES ('TECIDO1', 'MALHA CRUA', 'KG', '03', '001')",
      "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODSPED, CODFIS) "
      "VALUES ('TECIDO2', 'MALHA CRUA PENTEADA', 'KG', '03', '001')",
      "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODSPED, CODFIS) "
      "VALUES ('TECIDO1T', 'MALHA TINTA', 'KG', '04', '001')",
      "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODSPED, CODFIS) "
      "VALUES ('TECIDO2T', 'MALHA PENTEADA TINTA', 'KG', '04', '001')",
      "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODSPED, CODFIS) "
      "VALUES ('AVIAM', 'ETIQUETA', 'UN', '07', '')",
      "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'FAC', 80, '00001')",
  };
}

std::string Mov(const std::string& data, const std::string& doc, const std::string& op, const std::string& tp,
                const std::string& codigo, double qtde, const std::string& codcre = "") {
  return "INSERT INTO MAT_MOV_001 (DT_MOVTO, NUM_DOCTO, OPERACAO, TP_MOV, CODIGO, QTDE, CODCRE) VALUES ('" + data +
         "', '" + doc + "', '" + op + "', '" + tp + "', '" + codigo + "', " + std::to_string(qtde) + ", " +
         (codcre.empty() ? std::string("NULL") : "'" + codcre + "'") + ")";
}
std::string PaMov(const std::string& data, const std::string& doc, const std::string& op, double qtde) {
  return "INSERT INTO PA_MOV_001 (DT_MVTO, NUM_DOCTO, OPERACAO, TP_MOV, CODIGO, QTDE) VALUES ('" + data + "', '" + doc +
         "', '" + op + "', 'FC', 'CAMISA', " + std::to_string(qtde) + ")";
}
std::string OutMov(const std::string& data, const std::string& doc, const std::string& tp, const std::string& orig,
                   const std::string& dest, const std::string& tipo, double qtde) {
  return "INSERT INTO OUT_MOV_001 (DATA_MOV, NUM_DOCTO, TP_MOV, CODIGO_ORIG, CODIGO_DEST, TP_ITEN, QTDE) VALUES ('" +
         data + "', '" + doc + "', '" + tp + "', '" + orig + "', '" + dest + "', '" + tipo + "', " +
         std::to_string(qtde) + ")";
}

// December 2022: the layout of that month has no K010, so K235 and K255 reach the file.
std::vector<std::string> Producao() {
  return {
      // garment orders: 1 finished in the month, 2 with pieces left, 3 without completions, 4 issued
      // cloth before it started
      "INSERT INTO OF1_001 (NUMERO, CODIGO, DT_INICIO, ATIVOS) VALUES ('000001', 'CAMISA', '2022-12-01', 100)",
      "INSERT INTO OF1_001 (NUMERO, CODIGO, DT_INICIO, ATIVOS) VALUES ('000002', 'CAMISA', '2022-12-01', 50)",
      "INSERT INTO OF1_001 (NUMERO, CODIGO, DT_INICIO, ATIVOS) VALUES ('000003', 'CAMISA', '2022-11-20', 10)",
      "INSERT INTO OF1_001 (NUMERO, CODIGO, DT_INICIO, ATIVOS) VALUES ('000004', 'CAMISA', '2022-12-10', 10)",
      "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO) VALUES ('CAMISA', 1, 'M', 'TECIDO1T')",
      "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO) VALUES ('CAMISA', 2, 'M', 'AVIAM')",
      PaMov("2022-12-10", "000001", "E", 60), PaMov("2022-12-20", "000001", "E", 45),
      PaMov("2022-12-20", "000001", "S", 5), PaMov("2022-12-15", "000002", "E", 20),
      PaMov("2022-12-16", "000002", "S", 3),  // an exit on a day without entries is not counted
      Mov("2022-12-05", "000001", "S", "BC", "TECIDO1T", 30), Mov("2022-12-05", "000001", "S", "BC", "TECIDO1T", 2),
      Mov("2022-12-05", "000001", "S", "BC", "AVIAM", 100),  // trim: type 07, no K235
      Mov("2022-12-06", "000001", "S", "BC", "TECIDO2T", 5),  // substitutes the cloth of the sheet
      OutMov("2022-12-06", "000001", "SB", "TECIDO1T", "TECIDO2T", "M", 5),
      Mov("2022-12-16", "000002", "S", "BC", "TECIDO1T", 10), Mov("2022-12-02", "000003", "S", "BC", "TECIDO1T", 3),
      Mov("2022-12-05", "000004", "S", "MN", "TECIDO1T", 4),
      // the own mill weaves TECIDO1 from FIO30; an outside mill weaves TECIDO2
      "INSERT INTO TECEL_001 (NUMERO, MALHARIA, DT_INICIO) VALUES ('T100', '00001', '2022-12-01')",
      "INSERT INTO TECEL_ITEN_001 (NUMERO, ITEM, CODIGO, BAIXADA) VALUES ('T100', 1, 'TECIDO1', 'S')",
      "INSERT INTO TECEL_001 (NUMERO, MALHARIA, DT_INICIO) VALUES ('T200', '00020', '2022-12-01')",
      "INSERT INTO TECEL_ITEN_001 (NUMERO, ITEM, CODIGO, BAIXADA) VALUES ('T200', 1, 'TECIDO2', 'S')",
      "INSERT INTO COMP_MATERIAL_001 (MATERIAL, CODIGO, PERC, ORDEM) VALUES ('TECIDO1', 'FIO30', 100, 1)",
      "INSERT INTO COMP_MATERIAL_001 (MATERIAL, CODIGO, PERC, ORDEM) VALUES ('TECIDO2', 'FIO30', 100, 1)",
      Mov("2022-11-28", "T100", "E", "BT", "TECIDO1", 20), Mov("2022-12-12", "T100", "E", "BT", "TECIDO1", 80),
      Mov("2022-12-03", "T100", "S", "BC", "FIO30", 85),
      Mov("2022-12-14", "T200", "E", "BT", "TECIDO2", 50), Mov("2022-12-14", "T200", "S", "BT", "FIO30", 52, "00020"),
      Mov("2022-12-18", "T200", "E", "BT", "TECIDO2", 10),  // nothing sent that day: no K250
      // dye house: 90 kg back of an order line at 90 % yield; a line without returned weight
      "INSERT INTO CADMATTI_001 (CODIGO2, CODIGO) VALUES ('TECIDO1T', 'TECIDO1')",
      "INSERT INTO CADMATTI_001 (CODIGO2, CODIGO) VALUES ('TECIDO2T', 'TECIDO2')",
      "INSERT INTO TINTUR_ITEN_001 (FLUXO, NUMERO, COR, CODIGO, CODIGO2, PESO_LIQUIDO, PESO_RETORNO) "
      "VALUES ('01', '000010', '', 'TECIDO1', 'TECIDO1T', 100, 90)",
      "INSERT INTO TINTUR_ITEN_001 (FLUXO, NUMERO, COR, CODIGO, CODIGO2, PESO_LIQUIDO, PESO_RETORNO) "
      "VALUES ('01', '000011', '', 'TECIDO2', 'TECIDO2T', 40, 0)",
      "INSERT INTO TINTURB_001 (NUMERO, CODIGO2, CODIGO, DT_LAN, QUANT) "
      "VALUES ('000010', 'TECIDO1T', 'TECIDO1', '2022-12-22', 90)",
      "INSERT INTO TINTURB_001 (NUMERO, CODIGO2, CODIGO, DT_LAN, QUANT) "
      "VALUES ('000011', 'TECIDO2T', 'TECIDO2', '2022-12-23', 10)",
      // reclassifications: one between production items, one to a trim (left out)
      OutMov("2022-12-08", "R1", "TR", "TECIDO1", "TECIDO2", "M", 7),
      OutMov("2022-12-08", "R2", "TR", "TECIDO1", "AVIAM", "M", 1),
  };
}

std::vector<std::string> Estoque() {
  auto inv = [](const std::string& codigo, const std::string& setor, double qtde, const std::string& codcli,
                const std::string& prop) {
    return "INSERT INTO INVENTARIO_001 (LANCAMENTO, CODIGO, DESCRICAO, UNIDADE, QTDE, VALOR, DT_MES, SETOR, CODCLI, "
           "IND_PROP) VALUES ('1', '" + codigo + "', 'MALHA', 'KG', " + std::to_string(qtde) + ", 0, '2022-12-31', '" +
           setor + "', '" + codcli + "', '" + prop + "')";
  };
  return {"INSERT INTO TABSPED_001 (CODIGO, DESCRICAO) VALUES ('03', 'EM PROCESSO')",
          "INSERT INTO TABSPED_001 (CODIGO, DESCRICAO) VALUES ('06', 'INTERMEDIARIO')",
          "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, TIPO, INVENTARIO, CODSPED) VALUES ('TEC', 'TECELAGEM', 'M', "
          "'S', '03')",
          "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, TIPO, INVENTARIO, CODSPED) VALUES ('INT', 'INTERMEDIARIO', "
          "'M', 'S', '06')",
          "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, TIPO, INVENTARIO, CODSPED) VALUES ('ALM', 'ALMOXARIFADO', 'M', "
          "'S', '')",
          "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, TIPO, INVENTARIO, CODSPED) VALUES ('REF', 'REFUGO', 'M', 'N', "
          "'03')",
          inv("TECIDO1", "TEC", 12.5, "", ""), inv("TECIDO1", "TEC", 2.5, "", ""),
          inv("AVIAM", "INT", 40, "", ""),          // type 07 item kept by a sector of type 06
          inv("AVIAM", "ALM", 30, "", ""),          // type 07 without sector type: left out
          inv("FIO30", "ALM", 200, "00020", ""),    // kept by a supplier
          inv("FIO30", "REF", 9, "", ""),           // sector left out of the inventory
          inv("TECIDO2", "ALM", 5, "", "1")};       // owner code 1 without a partner: reported
}

}  // namespace

class GeradorBlocoK : public GeradorDbTeste {
protected:
  void SetUp() override {
    GeradorDbTeste::SetUp();
    if (IsSkipped()) return;
    Sql(Cadastros());
    Sql(Itens());
    Sql(Estoque());
    Sql(Producao());
  }
  static std::vector<std::string> BlocoK(const std::vector<std::string>& linhas) {
    std::vector<std::string> r;
    for (const auto& l : linhas)
      if (l.rfind("|K", 0) == 0 || l.rfind("|0200|", 0) == 0 || l.rfind("|0190|", 0) == 0 ||
          l.rfind("|0150|", 0) == 0)
        r.push_back(l);
    return r;
  }
  std::vector<std::string> Gera(bool completo, int ano, int mes, const std::string& letra = "") {
    if (!letra.empty()) Sql({"INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'PRO', 200, '" +
                             letra + "')"});
    auto f = Form();
    (completo ? f->cbK100C : f->CbK100E)->SetChecked(true);
    f->DtInvK->SetDate(vcl::EncodeDate(2022, 12, 31));
    auto linhas = GeradorDbTeste::Gera(*f, ano, mes);
    EXPECT_TRUE(f->ArquivoGerado());
    EXPECT_EQ(EfdVerificaArquivo(Arquivo()), std::vector<std::string>{});
    erros_ = LogErros(*f);
    return BlocoK(linhas);
  }
  std::string erros_;
};

TEST_P(GeradorBlocoK, EstoqueComTiposDoSetorEDonos) {
  // Stock only: K010 of type 2 (the layout of 2023 carries it), the stock-take of December dated at
  // the period's end; the item types of the sector name the items.
  const std::vector<std::string> esperado = {
      "|0150|00020|FIACAO CURITIBA SA|1058|33444555000181||9076543210|4106902||AVENIDA BATEL|1200||BATEL|",
      "|0190|KG|QUILOGRAMA|",
      "|0200|AVIAM-06|MALHA-INTERMEDIARIO|||KG|06|||||17,00||",
      "|0200|FIO30|MALHA|||KG|01|52051200||52||17,00||",
      "|0200|TECIDO1-03|MALHA-EM PROCESSO|||KG|03|60062200||60||17,00||",
      "|0200|TECIDO2|MALHA|||KG|03|60062200||60||17,00||",
      "|K001|0|",
      "|K010|2|",
      "|K100|01012023|31012023|",
      "|K200|31012023|AVIAM-06|40,000|0||",
      "|K200|31012023|FIO30|200,000|1|00020|",
      "|K200|31012023|TECIDO1-03|15,000|0||",
      "|K990|7|",
  };
  auto k = Gera(false, 2023, 1);
  // the seeded January documents register their own participants and items: only block K's are compared
  k.erase(std::remove_if(k.begin(), k.end(),
                         [](const std::string& l) {
                           return (l.rfind("|0150|", 0) == 0 && l.find("|00020|") == std::string::npos) ||
                                  (l.rfind("|0190|", 0) == 0 && l != "|0190|KG|QUILOGRAMA|") ||
                                  (l.rfind("|0200|", 0) == 0 && l.find("-0") == std::string::npos &&
                                   l.find("|FIO30|MALHA|") == std::string::npos &&
                                   l.find("|TECIDO2|") == std::string::npos);
                         }),
          k.end());
  EXPECT_EQ(k, esperado);
  // an owner code 1 without a partner is reported and its line left out, the file still written
  EXPECT_NE(erros_.find("Bloco K, registro K200 do item TECIDO2: O campo COD_PART será obrigatório conforme "
                        "informação do campo IND_EST"),
            std::string::npos)
      << erros_;
}

TEST_P(GeradorBlocoK, ProducaoPropriaEDeTerceirosDaFonteC) {
  const std::vector<std::string> esperado = {
      "|0150|00020|FIACAO CURITIBA SA|1058|33444555000181||9076543210|4106902||AVENIDA BATEL|1200||BATEL|",
      "|0190|KG|QUILOGRAMA|",
      "|0190|PC|PECA|",
      "|0200|AVIAM-06|MALHA-INTERMEDIARIO|||KG|06|||||17,00||",
      "|0200|FIO30|MALHA|||KG|01|52051200||52||17,00||",
      "|0200|TECIDO1-03|MALHA-EM PROCESSO|||KG|03|60062200||60||17,00||",
      "|0200|TECIDO2|MALHA|||KG|03|60062200||60||17,00||",
      "|0200|TECIDO1|MALHA CRUA|||KG|03|60062200||60||17,00||",
      "|0200|CAMISA|CAMISETA BASICA|7891234567895||PC|04|61091000||61||18,00||",
      "|0200|TECIDO1T|MALHA TINTA|||KG|04|60062200||60||17,00||",
      "|0200|TECIDO2T|MALHA PENTEADA TINTA|||KG|04|60062200||60||17,00||",
      "|K001|0|",
      "|K100|01122022|31122022|",
      "|K200|31122022|AVIAM-06|40,000|0||",
      "|K200|31122022|FIO30|200,000|1|00020|",
      "|K200|31122022|TECIDO1-03|15,000|0||",
      // only the reclassification between production items
      "|K220|08122022|TECIDO1|TECIDO2|7,000000|0,000000|",
      // finished in the month: net completions 60 + 45 - 5, ended on the last completion; the two
      // issues of one day summed, the trim (type 07) left out, the substitute cloth names the original
      "|K230|01122022|20122022|000001|CAMISA|100,000000|",
      "|K235|05122022|TECIDO1T|32,000000||",
      "|K235|06122022|TECIDO2T|5,000000|TECIDO1T|",
      // pieces left: open; the exit on a day without entries does not lower the completions
      "|K230|01122022||000002|CAMISA|20,000000|",
      "|K235|16122022|TECIDO1T|10,000000||",
      "|K230|20112022||000003|CAMISA|0,000000|",
      "|K235|02122022|TECIDO1T|3,000000||",
      // its issue before the start is reported and left out
      "|K230|10122022||000004|CAMISA|0,000000|",
      // second pass: the own mill's weaving order, every receipt up to the end, closed on the last one
      "|K230|01122022|12122022|T100|TECIDO1|100,000000|",
      "|K235|03122022|FIO30|85,000000||",
      // third parties: the outside mill (the receipt of the 18th had no shipment that day), then the
      // dye house: 90 kg back at 90 % yield consumed 100 kg; a line without returned weight gives 0
      "|K250|14122022|TECIDO2|50,000000|",
      "|K255|14122022|FIO30|52,000000||",
      "|K250|22122022|TECIDO1T|90,000000|",
      "|K255|22122022|TECIDO1|100,000000||",
      "|K250|23122022|TECIDO2T|10,000000|",
      "|K255|23122022|TECIDO2|0,000000||",
      "|K990|23|",
  };
  EXPECT_EQ(Gera(true, 2022, 12), esperado);
  for (const char* achado :
       {"Bloco K, registro K235 da ordem 000004, item CAMISA, insumo TECIDO1T de 05/12/2022: A data de saída deve "
        "ser igual ou posterior ao início da produção",
        "Bloco K: retorno de TECIDO2T em 23/12/2022 de ordem sem peso líquido ou de retorno: quantidade consumida de "
        "TECIDO2 não calculada"})
    EXPECT_NE(erros_.find(achado), std::string::npos) << erros_;
}

TEST_P(GeradorBlocoK, ProducaoCompletaNoLeiauteComK010) {
  // The complete box gives layout type 0, under which the writer leaves out K235 and K255.
  const auto k = Gera(true, 2023, 1);
  EXPECT_NE(std::find(k.begin(), k.end(), "|K010|0|"), k.end());
  for (const auto& l : k) EXPECT_TRUE(l.rfind("|K235|", 0) != 0 && l.rfind("|K255|", 0) != 0) << l;
}

// The other production sources on the same month: each query runs on the server and groups its rows.
TEST_P(GeradorBlocoK, OutrasFontesDeProducao) {
  Sql({// dye house order: two consumptions of the sheet's yarn-dyed cloth and an issue of the item itself
       "INSERT INTO TINTUR_001 (NUMERO, DATS, DATA_BAIXA) VALUES ('000010', '2022-12-01', '2022-12-20')",
       "UPDATE TINTUR_ITEN_001 SET CODIGO2 = 'TECIDO1T' WHERE NUMERO = '000010'",
       "INSERT INTO COMP_MATERIAL_001 (MATERIAL, CODIGO, PERC, ORDEM) VALUES ('TECIDO1T', 'TECIDO1', 100, 1)",
       Mov("2022-12-02", "000010", "S", "BT", "TECIDO1", 60), Mov("2022-12-21", "000010", "S", "MN", "TECIDO1", 40),
       Mov("2022-12-02", "000010", "S", "BT", "TECIDO1T", 1),
       // dyeing lots: by colour with a recipe line, by print with a variant
       "INSERT INTO CADCORTIN_001 (CODIGO, DESCRICAO) VALUES ('AZ01', 'AZUL MARINHO')",
       "INSERT INTO CADCORTIN_001 (CODIGO, DESCRICAO) VALUES ('EST9', 'FLORAL')",
       "INSERT INTO FAL_001 (NUMERO, COR, ESTAMPA, VAR_EST, DATA_INI, DATA_FIN) "
       "VALUES ('L1', 'AZ01', 'EST9', '2', '2022-12-01', '2022-12-15')",
       "INSERT INTO FAL_ITEN_001 (FAL, PESO_DEV) VALUES ('L1', 48)",
       "INSERT INTO RECEITA_001 (CODIGO, VARIANTE, COR) VALUES ('R1', '01', 'AZ01')",
       "INSERT INTO MAT_TIN_001 (RECEITA, ORDEN, CODIGO, VARIANTE, QTDE) VALUES ('R1', 1, 'TECIDO1', '01', 2)",
       "INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, VARIANTE, CONSUMO, ORDEM) VALUES ('CAMISA', 'EST9', '2', 1, 1)",
       "INSERT INTO COMP_MATERIAL_001 (MATERIAL, CODIGO, PERC, ORDEM) VALUES ('CAMISA', 'TECIDO1', 100, 1)",
       Mov("2022-12-03", "L1", "S", "BT", "TECIDO1", 50), Mov("2022-12-16", "L1", "E", "BT", "TECIDO1", 48),
       // knitting: 200 kg planned, 120 kg knitted so far, the last 70 in the month; the yarn at 60 %
       "INSERT INTO OF_MALHA_001 (NUM_OF, MATERIAL, DATA, KG_TOTAL) VALUES ('M1', 'TECIDO1', '2022-11-25', 200)",
       "INSERT INTO OF_MALHA_BAIXAS_001 (NUM_OF, DATA, QTDE) VALUES ('M1', '2022-11-30', 50)",
       "INSERT INTO OF_MALHA_BAIXAS_001 (NUM_OF, DATA, QTDE) VALUES ('M1', '2022-12-07', 70)",
       "UPDATE COMP_MATERIAL_001 SET PERC = 60 WHERE MATERIAL = 'TECIDO1' AND CODIGO = 'FIO30'",
       // garment orders by sheet: an open order with an issue of its own item; a closed one whose
       // issue after the end is dated at the end
       "UPDATE OF1_001 SET DT_FINAL = '2022-12-18', QTDE_B = 98 WHERE NUMERO = '000001'",
       "INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO) VALUES ('CAMISA', 'TECIDO1T', 'M')",
       "INSERT INTO PA_MOV_001 (DT_MVTO, NUM_DOCTO, OPERACAO, TP_MOV, CODIGO, QTDE) "
       "VALUES ('2022-12-19', '000001', 'S', 'BO', 'CAMISA', 2)",
       Mov("2022-12-21", "000001", "S", "EN", "TECIDO1T", 6),
       "INSERT INTO PA_MOV_001 (DT_MVTO, NUM_DOCTO, OPERACAO, TP_MOV, CODIGO, QTDE) "
       "VALUES ('2022-12-04', '000002', 'S', 'MN', 'CAMISA', 1)"});
  auto producao = [&](const std::string& letra) {
    Sql({"DELETE FROM EMP_PARAM WHERE TIPO = 'PRO'"});
    std::vector<std::string> r;
    for (const auto& l : Gera(true, 2022, 12, letra))
      if (l.rfind("|K23", 0) == 0 || l.rfind("|K25", 0) == 0 ||
          (l.rfind("|0200|", 0) == 0 && (l.find("AZ01") != std::string::npos || l.find("EST9") != std::string::npos)))
        r.push_back(l);
    return r;
  };
  const std::vector<std::string> fichaGarmentos = {
      // closed in the month: the sheet's cloth issued after the end is dated at the end; the
      // finished-goods issue of its own item is not a consumption
      "|K230|01122022|18122022|000001|CAMISA|98,000000|",
      "|K235|18122022|TECIDO1T|6,000000||",
      // open: any issue of the period, its own item included, or one K230 without K235
      "|K230|01122022||000002|CAMISA|0,000000|",
      "|K235|04122022|CAMISA|1,000000||",
      "|K230|20112022||000003|CAMISA|0,000000|",
      "|K230|10122022||000004|CAMISA|0,000000|",
  };
  const struct {
    const char* letra;
    std::vector<std::string> esperado;
  } casos[] = {
      // dye house: the issue after the order's end dated at the end, the dyed item's own issue left
      // out; then the own mill and the outside mill, no dye-house returns
      {"R",
       {"|K230|01122022|20122022|000010|TECIDO1T|90,000000|", "|K235|02122022|TECIDO1|60,000000||",
        "|K235|20122022|TECIDO1|40,000000||", "|K230|01122022|12122022|T100|TECIDO1|100,000000|",
        "|K235|03122022|FIO30|85,000000||", "|K250|14122022|TECIDO2|50,000000|", "|K255|14122022|FIO30|52,000000||"}},
      // a lot by colour (its recipe names the cloth) and by print; it ends on its last movement
      {"T",
       {"|0200|AZ01|AZUL MARINHO|||UNID|04|||||17,00||", "|0200|EST9 - V2|FLORAL|||UNID|04|||||17,00||",
        "|K230|01122022|16122022|L1|AZ01|48,000000|", "|K235|03122022|TECIDO1|50,000000||",
        "|K230|01122022|16122022|L1|EST9 - V2|48,000000|", "|K235|03122022|TECIDO1|50,000000||"}},
      // knitting: the month's output of 70 kg at 60 % of the yarn; the order still open with 120 kg
      {"L", {"|K230|25112022||M1|TECIDO1|120,000000|", "|K235|07122022|FIO30|42,000000||"}},
      {"M", fichaGarmentos},
      {"Q", fichaGarmentos},
  };
  for (const auto& c : casos) EXPECT_EQ(producao(c.letra), c.esperado) << c.letra;
}

TEST_P(GeradorBlocoK, FonteDeProducaoInvalida) {
  Sql({"INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'PRO', 200, 'X')"});
  auto f = Form();
  f->cbK100C->SetChecked(true);
  f->DtInvK->SetDate(vcl::EncodeDate(2022, 12, 31));
  try {
    GeradorDbTeste::Gera(*f, 2022, 12);
    ADD_FAILURE() << "a run with an unknown source letter went on";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Fonte de produção \"X\" inválida no parâmetro PRO 200 da empresa: use C, L, M, Q, R ou T.");
  }
  EXPECT_FALSE(f->ArquivoGerado());
}

VX_DB_SERVERS(GeradorBlocoK);
