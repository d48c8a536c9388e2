// The NF-e of fixture invoices against golden files, the access key and the official schema.
#include <gtest/gtest.h>

#include <unistd.h>

#include "NFe/Chave.h"
#include "support/nfe_base.h"

using vcl::String;

namespace {

String Golden(const String& nome) { return String(VX_TEST_DATA) + "/nfe/" + nome + ".xml"; }

// One fixture invoice: the statements that make it, and the settings of the emission screen.
struct Fixture {
  const char* nome;
  const char* fatura;
  std::vector<std::string> sql;
  int finalidade = 1;
  int entrega = 1;
  const char* fat280 = "S";
  const char* regime = "3";
};

std::vector<Fixture> Fixtures() {
  return {
      // In-state sale: three items with freight, IPI not taxed, an item note, a message line, an
      // order, a carrier with its vehicle, a redispatch carrier paid by the customer, two instalments.
      {"venda_interna",
       "000101",
       {"INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, DT_SAIDA, NATUREZA, CODCLI, TRANSPORT, REDESP, REDESP_CIF, "
        "CIF, PLACA, TIPFAT, VALOR, VAL_PRODUTOS, VAL_FRETE, DESCONTO, BASE_CALC, VAL_ICMS, VAL_PIS, VAL_COFINS, "
        "VAL_IPI, VOLUMES, ESPECIE, MARCA, NR_VOLUMES, PESOL, PESOB, MENSAGEM, OBS) VALUES ('000101', '1', "
        "'2024-03-15', '2024-03-15', '5102', '00001', '0001', '0002', '2', '1', 'ABC1D23', 'N', 1050, 1000, 50, 0, "
        "1050, 189, 16.51, 76, 0, 3, 'CAIXA', 'MODELO', '1 A 3', 12.5, 13.75, 'MERCADORIA CONFERIDA NA ENTREGA', "
        "'EMBALAGEM REFORÇADA')",
        "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, EMPENHO, ORD_PED, TIPO) VALUES ('000101', 1, "
        "'9999900', 'LAVAR A MÃO', 'O', 1, 'O')",
        "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, EMPENHO, COR, VALOR, PRECO, TIPO) VALUES "
        "('000101', 40, '9999900', 'PEDIDO MINIMO ATENDIDO', 'S', 'O', 0, 0, 'O')",
        "INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2, SITUACAO) VALUES "
        "('000101/2', '000101', 'N', '2024-03-15', '2024-05-15', 525, 'C')",
        "INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2, SITUACAO) VALUES "
        "('000101/1', '000101', 'N', '2024-03-15', '2024-04-15', 525, 'C')"}},
      // Interstate sale over the internet to a person who is no contributor: DIFAL with FCP, the
      // approximate taxes of the IBPT table, the platform as intermediary, paid by instant payment.
      {"difal_consumidor_final",
       "000102",
       {"INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, CIF, TIPFAT, VALOR, VAL_PRODUTOS, "
        "BASE_CALC, VAL_ICMS, VAL_FCP, VAL_ICMS_DEST, VAL_ICMS_REMET, VOLUMES, CODREP) VALUES ('000102', '1', "
        "'2024-03-15', '6108', '00002', '2', 'N', 1000, 1000, 1000, 120, 20, 60, 0, 1, '001')",
        "INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2, SITUACAO) VALUES "
        "('000102/1', '000102', 'N', '2024-03-15', '2024-03-15', 1000, 'PX')"},
       1,
       2,
       "T"},
      // Simples Nacional issuer: ICMS credit on the item value with its freight share, CSOSN 102 and 500.
      {"simples_nacional",
       "000103",
       {"INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, CIF, TIPFAT, VALOR, VAL_PRODUTOS, "
        "VAL_FRETE, VOLUMES) VALUES ('000103', '1', '2024-03-15', '5102', '00001', '4', 'N', 275, 250, 25, 1)"},
       1,
       1,
       "S",
       "1"},
      // Export: a foreign buyer, the export unit in kilograms, goods bought for export with the key
      // of their purchase, and the place of export.
      {"exportacao",
       "000104",
       {"INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, CIF, TIPFAT, VALOR, VAL_PRODUTOS, "
        "VOLUMES, DOCTO) VALUES ('000104', '1', '2024-03-15', '7101', '00004', '1', 'N', 1500, 1500, 2, "
        "'2024/123456')",
        "INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2, SITUACAO) VALUES "
        "('000104/1', '000104', 'N', '2024-03-15', '2024-04-30', 1500, 'TR')"}},
      // Return of purchased yarn to its supplier: the supplier's NF-e, its paper invoice and a coupon
      // as references, the IPI returned without credit.
      {"devolucao",
       "000105",
       {"INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, CIF, TIPFAT, VALOR, VAL_PRODUTOS, "
        "BASE_CALC, VAL_ICMS, VAL_IPI, VOLUMES) VALUES ('000105', '1', '2024-03-15', '5202', '00005', '3', 'N', "
        "440, 400, 400, 72, 40, 1)",
        "INSERT INTO NOTA_REF_001 (FATURA, DOCTO, CHAVE, MODELO) VALUES ('000105', '', "
        "'35240322333444000105550010000098761000098764', '55')",
        "INSERT INTO NOTA_REF_001 (FATURA, DOCTO, CHAVE, MODELO) VALUES ('000105', '4567', '', '01')",
        "INSERT INTO NOTA_REF_001 (FATURA, DOCTO, CHAVE, MODELO) VALUES ('000105', '000.123', '', '2D')",
        "INSERT INTO NOTA_REF_001 (FATURA, DOCTO, CHAVE, MODELO) VALUES ('000105', '1', '', '04')",
        "INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, DT_ENTRADA, DT_EMISSAO, TIPO) VALUES "
        "('4567', '1', '00005', '2024-02-12', '2024-02-10', '01')",
        "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('50', 'IP', 'SAIDA TRIBUTADA', 'A')"},
       4},
      // Medicine with its batch, and an imported jacket with its FCI number and scale indicator,
      // sold to a pharmacy in another state.
      {"grupos_especiais",
       "000106",
       {"INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, CIF, TIPFAT, VALOR, VAL_PRODUTOS, "
        "BASE_CALC, VAL_ICMS, VOLUMES) VALUES ('000106', '1', '2024-03-15', '6102', '00006', '1', 'N', 700, 700, "
        "700, 84, 1)",
        "INSERT INTO OF2_001 (NUMERO, CODIGO, DATA, DATA2) VALUES ('L2024A', 'MED01', '2024-01-10', '2026-01-10')",
        "INSERT INTO NOTA_FCI_001 (TIPO, CODIGO, NRANO_MES, NRFCI, PCFCI) VALUES ('P', 'JAQ01', '202401', "
        "'a0000000-0000-0000-0000-000000000000', 50)",
        "INSERT INTO NOTA_FCI_001 (TIPO, CODIGO, NRANO_MES, NRFCI, PCFCI) VALUES ('P', 'JAQ01', '202402', "
        "'b01f70af-10bf-4b1f-848c-65ff57bed2e5', 45.5)",
        "INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2, SITUACAO) VALUES "
        "('000106/1', '000106', 'N', '2024-03-15', '2024-04-15', 700, 'C')"}},
  };
}

}  // namespace

class GeraNFeDbTest : public NFeDbTest {
protected:
  void ItensDasFixtures() {
    const std::string normal = ", UNIDADE, CLA_FIS, CLA_TRIB, ORIGEM, PERC_ICMS, BASE_ICMS, TRIB_PIS, BASE_PIS, "
                               "PERC_PIS, TRIB_COFINS, BASE_COFINS, PERC_COFINS, TRIB_IPI, COR, TAMANHO";
    Itens("000101", {{1, "CAM01", "CAMISETA MALHA AZUL P", "5102", 10, 25, normal + ", PEDIDO, ORD_PED",
                      ", 'PC', '001', '00', '0', 18, 262.5, '01', 250, 1.65, '01', 250, 7.6, '53', 'AZ', 'P', '000777', 1"},
                     {2, "CAM01", "CAMISETA MALHA VERDE P", "5102", 10, 25, normal + ", PEDIDO, ORD_PED",
                      ", 'PC', '001', '00', '0', 18, 262.5, '01', 250, 1.65, '01', 250, 7.6, '53', 'VD', 'P', '000777', 2"},
                     {3, "CAL01", "CALCA JEANS 42", "5102", 5, 100, normal,
                      ", 'PC', '001', '00', '0', 18, 525, '01', 500, 1.65, '01', 500, 7.6, '53', 'AZ', '42'"}});
    Itens("000102", {{1, "CAM01", "CAMISETA MALHA PRETA M", "6108", 40, 25,
                      normal + ", VAL_FCP, VAL_ICMS_DEST, VAL_ICMS_REMET",
                      ", 'PC', '001', '00', '0', 12, 1000, '07', 0, 0, '07', 0, 0, '53', 'PT', 'M', 20, 60, 0"}});
    const std::string simples = ", UNIDADE, CLA_FIS, CLA_TRIB, ORIGEM, COR, TAMANHO";
    Itens("000103", {{1, "CAM01", "CAMISETA SN CREDITO", "5102", 4, 25, simples, ", 'PC', '001', '101', '0', 'BR', 'P'"},
                     {2, "CAM01", "CAMISETA SN SEM CREDITO", "5102", 4, 25, simples, ", 'PC', '001', '102', '0', 'BR', 'M'"},
                     {3, "CAL01", "CALCA SN ST RETIDO", "5102", 1, 50, simples + ", BASE_ST, VALOR_ST",
                      ", 'PC', '001', '500', '0', 'AZ', '40', 0, 0"}});
    Itens("000104", {{1, "TEC01", "TECIDO PLANO ALGODAO", "7101", 100, 10, normal,
                      ", 'MT', '003', '41', '0', 0, 0, '08', 0, 0, '08', 0, 0, '53', 'CR', 'U'"},
                     {2, "TEC01", "TECIDO ADQUIRIDO PARA EXPORTACAO", "7501", 50, 10, normal + ", CHAVE_REF",
                      ", 'MT', '003', '41', '0', 0, 0, '08', 0, 0, '08', 0, 0, '53', 'CR', 'U', "
                      "'35240211222333000181550010000045671000045675'"}});
    Sql("INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, NATUREZA, QTDE, PRECO, VALOR, EMPENHO, TIPO_IT, "
        "UNIDADE, CLA_FIS, CLA_TRIB, ORIGEM, PERC_ICMS, BASE_ICMS, TRIB_PIS, TRIB_COFINS, TRIB_IPI, BASE_IPI, PERC_IPI) "
        "VALUES ('000105', 1, 'FIO01', 'FIO DE ALGODAO 30/1', '5202', 20, 20, 400, 'N', 'M', 'KG', '005', '00', '0', "
        "18, 400, '49', '49', '50', 400, 10)");
    Itens("000106", {{1, "MED01", "ANTISSEPTICO 100ML", "6102", 0.5, 200, normal + ", LOTE",
                      ", 'CX', '002', '00', '0', 12, 100, '07', 0, 0, '07', 0, 0, '51', '', '', 'L2024A'"},
                     {2, "JAQ01", "JAQUETA IMPORTADA", "6102", 2, 300, normal,
                      ", 'PC', '004', '00', '3', 12, 600, '07', 0, 0, '07', 0, 0, '51', 'PT', 'G'"}});
  }
};

// Each fixture invoice gives the XML of its golden file (VX_NFE_GRAVA=1 rewrites them), a valid
// access key, and a document that passes the official schema once signed.
TEST_P(GeraNFeDbTest, NotasFiscaisDeReferencia) {
  ItensDasFixtures();
  const bool grava = std::getenv("VX_NFE_GRAVA") != nullptr;
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.nome);
    for (const auto& s : f.sql) Sql(s);
    Sql(std::string("UPDATE EMPRESA SET EMP_REGIME_TRIB = '") + f.regime + "' WHERE EMP_PAT = '_001'");
    Parametro("FAT", 280, f.fat280);
    FuncaoFat::IFinNFe = f.finalidade;
    FuncaoFat::ITpEntrega = f.entrega;
    const auto r = Gera(f.fatura);
    ASSERT_TRUE(r.ok);
    for (const auto& s : ui.Shown) ADD_FAILURE() << "shown: " << s.Text;
    ui.Clear();
    EXPECT_TRUE(NFe::ChaveValida(r.chave)) << r.chave;
    EXPECT_NE(r.xml.find("Id=\"NFe" + r.chave + "\""), String::npos);
    EXPECT_FALSE(dados->Filtered());
    if (grava) vcl::WriteFileBytes(Golden(f.nome), r.xml + "\n");
    EXPECT_EQ(r.xml + "\n", vcl::ReadFileBytes(Golden(f.nome)));
    EXPECT_EQ(kit.ValidaEsquema(Assina(r.xml)), "");
  }
}

VX_DB_SERVERS(GeraNFeDbTest);
