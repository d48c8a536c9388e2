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

namespace {

// The value of <tag> inside an item, "-" when absent.
String Tag(const String& xml, const String& tag) {
  const String e = Elemento(xml, tag);
  if (e.empty()) return "-";
  const size_t a = e.find('>') + 1;
  return e.substr(a, e.rfind("</") - a);
}

}  // namespace

// The item shares of the header amounts, with what rounding leaves over written on the last item.
TEST_P(GeraNFeDbTest, RateioComAcertoNoUltimoItem) {
  struct Nota {
    const char* fatura;
    const char* cabecalho;  // VAL_PRODUTOS, VAL_FRETE, DESPESAS, VAL_SEGURO, VAL_DESONERA, DESCONTO
    std::vector<std::pair<double, double>> itens;  // value and own discount
    std::vector<const char*> esperado;  // per item: vOutro vFrete vSeg vDesc vICMSDeson motDesICMS
  };
  const Nota notas[] = {
      // three thirds: the last item takes the cent; the insurance share rounds up twice and the last
      // item gives it back; the invoice discount goes on the last item
      {"000201", "300, 100, 10, 0.05, 1, 1.5", {{100, 1}, {100, 0}, {100, 0}},
       {"3.33 33.33 0.02 1.00 0.33 9", "3.33 33.33 0.02 - 0.33 9", "3.34 33.34 0.01 0.50 0.34 9"}},
      // shares below a cent are left out, unless the sums still miss the header on the last item
      {"000202", "1000, 0.01, 0, 0, 0, 0", {{499.5, 0}, {499.5, 0}, {1, 0}}, {"- - - - - -", "- - - - - -", "- 0.01 - - - -"}},
      // an invoice without a goods value spreads nothing, not even the items' own discount
      {"000203", "0, 10, 0, 0, 0, 0", {{0, 2}}, {"- - - - - -"}},
  };
  for (const Nota& n : notas) {
    SCOPED_TRACE(n.fatura);
    Sql(std::string("INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, CIF, TIPFAT, VAL_PRODUTOS, "
                    "VAL_FRETE, DESPESAS, VAL_SEGURO, VAL_DESONERA, DESCONTO, VALOR) VALUES ('") +
        n.fatura + "', '1', '2024-03-15', '5102', '00001', '1', 'N', " + n.cabecalho + ", 0)");
    for (size_t i = 0; i < n.itens.size(); ++i)
      Itens(n.fatura, {{int(i) + 1, "CAM01", "CAMISETA " + std::to_string(i), "5102", 1, n.itens[i].first,
                        ", UNIDADE, CLA_FIS, CLA_TRIB, DESCONTO", ", 'PC', '001', '40', " + std::to_string(n.itens[i].second)}});
    const auto r = Gera(n.fatura);
    ASSERT_TRUE(r.ok);
    const auto itens = Dets(r.xml);
    ASSERT_EQ(itens.size(), n.esperado.size());
    for (size_t i = 0; i < itens.size(); ++i) {
      String partes;
      for (const char* tag : {"vOutro", "vFrete", "vSeg", "vDesc", "vICMSDeson", "motDesICMS"})
        partes += (partes.empty() ? "" : " ") + Tag(itens[i], tag);
      EXPECT_EQ(partes, n.esperado[i]) << "item " << i + 1;
    }
  }
}

// The ICMS group of each tax situation, with ICMS-ST, FCP, deferral and the Simples Nacional
// credit; PIS, COFINS and IPI by their codes.
TEST_P(GeraNFeDbTest, ImpostosPorSituacaoTributaria) {
  Sql("UPDATE TABUF_001 SET PERC_FCP = 2 WHERE SIGLA_EST = 'SP'");
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO) VALUES ('006', '6109.90.00')");
  Regra("'001', 'SP', '2', 'A', 'V', '4'", 0, 18, 0, 10);
  Regra("'006', 'SP', '2', 'A', 'V', '0'", 0, 0, 0, 0);
  Regra("'001', 'PR', '1', 'M', 'V', '4'", 0, 18, 0, 10);
  Sql("INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('50', 'IP', 'POR UNIDADE', 'Q')");
  Sql("INSERT INTO TRIBCST_001 (CODTRIB, TIPO, NATUREZA, UF, ORIGEM, ENQ_IPI) VALUES ('50', 'IP', '5102', '0', '0', '101')");
  struct Caso {
    const char* cst;
    const char* colunas;  // CLA_FIS, BASE_ICMS, PERC_RED, PERC_ST, BASE_ST, VALOR_ST, VALOR_ST_FCP, PERC_DIF, VALOR_DIF
    const char* icms;
  };
  const std::vector<Caso> normal = {
      {"00", "'001', 100, 0, 0, 0, 0, 0, 0, 0",
       "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"
       "<pFCP>2.00</pFCP><vFCP>2.00</vFCP></ICMS00>"},
      {"10", "'001', 100, 0, 40, 0, 0, 0, 0, 0",
       "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"
       "<vBCFCP>100.00</vBCFCP><pFCP>2.00</pFCP><vFCP>2.00</vFCP><modBCST>4</modBCST><pMVAST>40.00</pMVAST>"
       "<pRedBCST>10.00</pRedBCST><vBCST>0.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>0.00</vICMSST></ICMS10>"},
      {"10", "'001', 100, 0, 40, 140, 7.2, 2.8, 0, 0",
       "<ICMS10><orig>0</orig><CST>10</CST><modBC>0</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"
       "<vBCFCP>100.00</vBCFCP><pFCP>2.00</pFCP><vFCP>2.00</vFCP><modBCST>4</modBCST><pMVAST>40.00</pMVAST>"
       "<pRedBCST>10.00</pRedBCST><vBCST>140.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST>"
       "<vBCFCPST>140.00</vBCFCPST><pFCPST>2.00</pFCPST><vFCPST>2.80</vFCPST></ICMS10>"},
      {"20", "'001', 66.67, 33.33, 0, 0, 0, 0, 0, 0",
       "<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.33</pRedBC><vBC>66.67</vBC><pICMS>18.00</pICMS>"
       "<vICMS>12.00</vICMS><vBCFCP>66.67</vBCFCP><pFCP>2.00</pFCP><vFCP>1.33</vFCP></ICMS20>"},
      {"30", "'006', 0, 0, 40, 150, 9, 0, 0, 0",
       "<ICMS30><orig>0</orig><CST>30</CST><modBCST>0</modBCST><pRedBCST>0.00</pRedBCST><vBCST>150.00</vBCST>"
       "<pICMSST>18.00</pICMSST><vICMSST>9.00</vICMSST></ICMS30>"},
      {"41", "'001', 0, 0, 0, 0, 0, 0, 0, 0", "<ICMS40><orig>0</orig><CST>41</CST></ICMS40>"},
      {"51", "'001', 100, 0, 0, 0, 0, 0, 33.33, 6",
       "<ICMS51><orig>0</orig><CST>51</CST><modBC>3</modBC><pRedBC>0.00</pRedBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
       "<vICMSOp>18.00</vICMSOp><pDif>33.33</pDif><vICMSDif>6.00</vICMSDif><vICMS>12.00</vICMS><vBCFCP>100.00</vBCFCP>"
       "<pFCP>2.00</pFCP><vFCP>2.00</vFCP></ICMS51>"},
      {"60", "'001', 0, 0, 0, 150, 12, 3, 0, 0",
       "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>150.00</vBCSTRet><pST>0.00</pST><vICMSSubstituto>0.00"
       "</vICMSSubstituto><vICMSSTRet>12.00</vICMSSTRet><vBCFCPSTRet>150.00</vBCFCPSTRet><pFCPSTRet>2.00</pFCPSTRet>"
       "<vFCPSTRet>3.00</vFCPSTRet></ICMS60>"},
      {"70", "'001', 80, 20, 40, 120, 7.2, 0, 0, 0",
       "<ICMS70><orig>0</orig><CST>70</CST><modBC>0</modBC><pRedBC>20.00</pRedBC><vBC>80.00</vBC><pICMS>18.00</pICMS>"
       "<vICMS>14.40</vICMS><vBCFCP>80.00</vBCFCP><pFCP>2.00</pFCP><vFCP>1.60</vFCP><modBCST>4</modBCST>"
       "<vBCST>120.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST></ICMS70>"},
      {"90", "'001', 100, 0, 0, 0, 0, 0, 0, 0",
       "<ICMS90><orig>0</orig><CST>90</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"
       "<vBCFCP>100.00</vBCFCP><pFCP>2.00</pFCP><vFCP>2.00</vFCP><modBCST>0</modBCST><vBCST>0.00</vBCST>"
       "<pICMSST>0.00</pICMSST><vICMSST>0.00</vICMSST></ICMS90>"},
      {"99", "'001', 0, 0, 0, 0, 0, 0, 0, 0", ""},
  };
  // Simples Nacional, sold to a person in another state: every item also carries the DIFAL group.
  const std::vector<Caso> simples = {
      {"101", "'001', 0, 0, 0, 0, 0, 0, 0, 0",
       "<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>1.25</pCredSN><vCredICMSSN>1.25</vCredICMSSN></ICMSSN101>"},
      {"201", "'001', 0, 0, 40, 140, 7.2, 2.8, 0, 0",
       "<ICMSSN201><orig>0</orig><CSOSN>201</CSOSN><modBCST>4</modBCST><pMVAST>40.00</pMVAST><pRedBCST>10.00"
       "</pRedBCST><vBCST>140.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST><vBCFCPST>140.00</vBCFCPST>"
       "<pFCPST>2.00</pFCPST><vFCPST>2.80</vFCPST><pCredSN>1.25</pCredSN><vCredICMSSN>1.25</vCredICMSSN></ICMSSN201>"},
      {"202", "'001', 0, 0, 40, 140, 7.2, 0, 0, 0",
       "<ICMSSN202><orig>0</orig><CSOSN>202</CSOSN><modBCST>4</modBCST><pMVAST>40.00</pMVAST><pRedBCST>10.00"
       "</pRedBCST><vBCST>140.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST></ICMSSN202>"},
      {"500", "'001', 0, 0, 0, 0, 0, 0, 0, 0",
       "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>0.00</vBCSTRet><pST>0.00</pST><vICMSSubstituto>0.00"
       "</vICMSSubstituto><vICMSSTRet>0.00</vICMSSTRet></ICMSSN500>"},
      {"900", "'001', 100, 0, 0, 0, 0, 0, 0, 0",
       "<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
       "<vICMS>18.00</vICMS><modBCST>0</modBCST><vBCST>0.00</vBCST><pICMSST>0.00</pICMSST><vICMSST>0.00</vICMSST>"
       "<pCredSN>1.25</pCredSN><vCredICMSSN>1.25</vCredICMSSN></ICMSSN900>"},
      {"203", "'001', 0, 0, 0, 0, 0, 0, 0, 0", ""},
  };
  const std::string colunas = ", UNIDADE, CLA_TRIB, PERC_ICMS, CLA_FIS, BASE_ICMS, PERC_RED, PERC_ST, BASE_ST, VALOR_ST, "
                              "VALOR_ST_FCP, PERC_DIF, VALOR_DIF, TRIB_PIS, BASE_PIS, PERC_PIS, TRIB_COFINS, BASE_COFINS, "
                              "PERC_COFINS, TRIB_IPI, BASE_IPI, PERC_IPI";
  auto insere = [&](const char* fatura, const char* natureza, const std::vector<Caso>& casos) {
    for (size_t i = 0; i < casos.size(); ++i) {
      // The first items also show PIS, COFINS and IPI: a blank PIS code, COFINS 07 with a base,
      // PIS per quantity and IPI per unit.
      const char* outros = i == 0 ? "'', 100, 1.65, '07', 100, 7.6, '53', 0, 0"
                           : i == 1 ? "'03', 100, 0.5, '', 0, 0, '50', 4, 0.75"
                                    : "'', 0, 0, '', 0, 0, '53', 0, 0";
      Itens(fatura, {{int(i) + 1, "CAM01", std::string("CAMISETA CST ") + casos[i].cst + " " + std::to_string(i),
                      natureza, 4, 25, colunas,
                      std::string(", 'PC', '") + casos[i].cst + "', 18, " + casos[i].colunas + ", " + outros}});
    }
  };
  Sql("INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, CIF, TIPFAT, VALOR, VAL_PRODUTOS, "
      "VAL_ICMS, VAL_PIS, VAL_COFINS) VALUES ('000301', '1', '2024-03-15', '5102', '00001', '1', 'N', 1100, 1100, "
      "110.4, 2.15, 7.6)");
  insere("000301", "5102", normal);
  Sql("INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, CIF, TIPFAT, VALOR, VAL_PRODUTOS, "
      "VAL_ICMS, VAL_PIS, VAL_COFINS) VALUES ('000302', '1', '2024-03-15', '6108', '00002', '1', 'N', 600, 600, "
      "18, 2.15, 7.6)");
  insere("000302", "6108", simples);

  for (auto [fatura, casos] : {std::pair{"000301", &normal}, {"000302", &simples}}) {
    SCOPED_TRACE(fatura);
    Sql(std::string("UPDATE EMPRESA SET EMP_REGIME_TRIB = '") + (casos == &normal ? "3" : "1") + "' WHERE EMP_PAT = '_001'");
    const auto r = Gera(fatura);
    ASSERT_TRUE(r.ok);
    // The item sums match the header (COFINS 07 counts its base x rate): nothing was asked.
    for (const auto& s : ui.Shown) ADD_FAILURE() << "shown: " << s.Text;
    ui.Clear();
    const auto itens = Dets(r.xml);
    ASSERT_EQ(itens.size(), casos->size());
    for (size_t i = 0; i < itens.size(); ++i) {
      const String icms = Elemento(itens[i], "ICMS");
      EXPECT_EQ(icms, (*casos)[i].icms[0] ? "<ICMS>" + String((*casos)[i].icms) + "</ICMS>" : String())
          << "CST " << (*casos)[i].cst;
    }
    EXPECT_EQ(Elemento(itens[0], "PIS"), "<PIS><PISOutr><CST>99</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65"
                                         "</vPIS></PISOutr></PIS>");
    EXPECT_EQ(Elemento(itens[0], "COFINS"), "<COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>");
    EXPECT_EQ(Elemento(itens[1], "PIS"), "<PIS><PISQtde><CST>03</CST><qBCProd>4.0000</qBCProd><vAliqProd>0.5000"
                                         "</vAliqProd><vPIS>0.50</vPIS></PISQtde></PIS>");
    if (casos == &normal)
      EXPECT_EQ(Elemento(itens[1], "IPI"), "<IPI><cEnq>101</cEnq><IPITrib><CST>50</CST><qUnid>4.0000</qUnid><vUnid>"
                                           "0.7500</vUnid><vIPI>3.00</vIPI></IPITrib></IPI>");
    else
      EXPECT_EQ(Elemento(itens[0], "ICMSUFDest"),
                "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><pFCPUFDest>2.00</pFCPUFDest><pICMSUFDest>18.00"
                "</pICMSUFDest><pICMSInter>12.00</pICMSInter><pICMSInterPart>100.00</pICMSInterPart><vFCPUFDest>0.00"
                "</vFCPUFDest><vICMSUFDest>0.00</vICMSUFDest><vICMSUFRemet>0</vICMSUFRemet></ICMSUFDest>");
  }
}

namespace {

double Numero(std::string s) {
  for (char& c : s)
    if (c == ',') c = '.';
  return s.empty() ? 0 : std::stod(s);
}

}  // namespace

class RegrasNFeDbTest : public GeraNFeDbTest {
protected:
  // A one-item sale in SP: ICMS 18.00 and PIS 1.65 on 100.00; the header PIS as given.
  void NotaDeUmItem(const std::string& fatura, double pisCabecalho, const std::string& colunas = "",
                    const std::string& valores = "", const std::string& claFis = "001") {
    Sql("INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, CIF, TIPFAT, VALOR, VAL_PRODUTOS, "
        "BASE_CALC, VAL_ICMS, VAL_PIS" + colunas + ") VALUES ('" + fatura + "', '1', '2024-03-15', '5102', '00001', "
        "'1', 'N', 100, 100, 100, 18, " + std::to_string(pisCabecalho) + valores + ")");
    Itens(fatura, {{1, "CAM01", "CAMISETA", "5102", 4, 25,
                    ", UNIDADE, CLA_FIS, CLA_TRIB, PERC_ICMS, BASE_ICMS, TRIB_PIS, BASE_PIS, PERC_PIS, TRIB_COFINS, TRIB_IPI",
                    ", 'PC', '" + claFis + "', '00', 18, 100, '01', 100, 1.65, '07', '53'"}});
  }
};

// Item sums that differ from the header: the header is corrected only when the user agrees.
TEST_P(RegrasNFeDbTest, ConferenciaDosTotaisDeImpostos) {
  NotaDeUmItem("000401", 1.6);
  ui.Answer(vcl::mbNo);
  auto r = Gera("000401");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.chave.empty());
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Shown[0].Text, "Atenção! Devido ao agrupamento de Itens na transmissão da NFe é necessário refazer a "
                              "cálculo de impostos.\r\nDeseja Recalcular?");
  EXPECT_EQ(ui.Shown[0].Caption, "Transmissão de NFe");
  EXPECT_EQ(ui.Shown[0].Type, vcl::mtWarning);
  EXPECT_TRUE(dados->Filtered());
  EXPECT_DOUBLE_EQ(dados->FieldByName("NOTA_VAL_PIS")->AsFloat(), 1.65);  // corrected in the dataset
  EXPECT_DOUBLE_EQ(Numero(Valor("SELECT VAL_PIS FROM NOTA_001 WHERE FATURA = '000401'")), 1.6);
  EXPECT_EQ(kit.LoteNFe().Count(), 0);

  ui.Clear();
  ui.Answer(vcl::mbYes);
  r = Gera("000401");
  ASSERT_TRUE(r.ok);
  EXPECT_DOUBLE_EQ(Numero(Valor("SELECT VAL_PIS FROM NOTA_001 WHERE FATURA = '000401'")), 1.65);
  EXPECT_DOUBLE_EQ(Numero(Valor("SELECT VAL_ICMS FROM NOTA_001 WHERE FATURA = '000401'")), 18);
  EXPECT_EQ(Tag(Elemento(r.xml, "total"), "vPIS"), "1.65");
}

TEST_P(RegrasNFeDbTest, RegrasDoDocumento) {
  {
    SCOPED_TRACE("contingency, presence 5 and an intermediary without a valid CNPJ");
    NotaDeUmItem("000403", 1.65, ", CODREP", ", '002'");
    FuncaoFat::ITpTrasNFe = 3;
    FuncaoFat::ITpEntrega = 5;
    const auto r = Gera("000403");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(Tag(r.xml, "tpEmis"), "6");
    EXPECT_EQ(Tag(r.xml, "indPres"), "9");
    EXPECT_EQ(Tag(r.xml, "indIntermed"), "0");
    EXPECT_EQ(Tag(r.xml, "dhCont"), "2024-03-15T10:20:30-03:00");
    EXPECT_EQ(Tag(r.xml, "xJust"), "Danfe em contingência - Impresso em decorrência de problemas técnicos");
    EXPECT_EQ(Elemento(r.xml, "infIntermed"), "");
    EXPECT_EQ(r.chave.substr(34, 1), "6");
    EXPECT_EQ(FuncaoFat::ITpTrasNFe, 6);
    EXPECT_EQ(FuncaoFat::ITpEntrega, 9);
    EXPECT_EQ(kit.ValidaEsquema(Assina(r.xml)), "");
    FuncaoFat::ITpTrasNFe = 1;
    FuncaoFat::ITpEntrega = 1;
  }
  {
    SCOPED_TRACE("a document built again keeps its key");
    NotaDeUmItem("000402", 1.65);
    const auto primeira = Gera("000402");
    Sql("UPDATE NOTA_001 SET CHAVE_NFE = '" + primeira.chave + "' WHERE FATURA = '000402'");
    vcl::SetClockSource([] { return vcl::EncodeDate(2024, 3, 15) + vcl::EncodeTime(11, 45, 7, 0); });
    const auto segunda = Gera("000402");
    EXPECT_EQ(segunda.chave, primeira.chave);
    EXPECT_EQ(Tag(segunda.xml, "cNF"), primeira.chave.substr(35, 8));
    EXPECT_EQ(Tag(segunda.xml, "dhEmi"), "2024-03-15T11:45:07-03:00");
  }
  {
    SCOPED_TRACE("no recipient e-mail; the accountant is the customer");
    Ini("N");
    Sql("UPDATE ENTIDADE_001 SET CNPJ_ENT = '11222333000181' WHERE CODCLI = '00009'");
    const auto r = Gera("000402");
    EXPECT_EQ(Elemento(Elemento(r.xml, "dest"), "email"), "");
    EXPECT_EQ(Elemento(r.xml, "autXML"), "");
  }
  {
    SCOPED_TRACE("a new vehicle needs its 17-character chassis");
    Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, ESP_FIS) VALUES ('007', '8711.20.10', '1')");
    Sql("UPDATE PRODUTO_001 SET DT_PRODUCAO = '2023-11-20' WHERE CODIGO = 'CAM01'");
    NotaDeUmItem("000405", 1.65, ", DOCTO2", ", '9BWZZZ377VT00425'", "007");
    try {
      Gera("000405");
      ADD_FAILURE() << "a 16-character chassis was accepted";
    } catch (const vcl::Exception& e) {
      EXPECT_STREQ(e.what(), "Número do Chassi inválido. Impossível continuar.");
    }
    EXPECT_TRUE(dados->Filtered());
    Sql("UPDATE NOTA_001 SET DOCTO2 = '9BWZZZ377VT004251' WHERE FATURA = '000405'");
    const auto r = Gera("000405");
    const String veiculo = Elemento(r.xml, "veicProd");
    EXPECT_EQ(Tag(veiculo, "chassi") + "/" + Tag(veiculo, "anoMod") + "/" + Tag(veiculo, "anoFab") + "/" +
                  Tag(veiculo, "pesoL") + "/" + Tag(veiculo, "cMod"),
              "9BWZZZ377VT004251/2023/2023/0.000/667209");
  }
  {
    SCOPED_TRACE("import: declaration, addition numbered as the item, import tax; fuel data");
    Sql("INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, TP_BASE, CONS_FINAL, DESCRICAO) VALUES "
        "('3102', '3.102', 'C', '0', 'N', 'COMPRA PARA COMERCIALIZACAO')");
    Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, ESP_FIS) VALUES ('008', '2711.19.10', '4')");
    Sql("INSERT INTO PRODUTO_001 (CODIGO, CODIGO2, DESCRICAO2) VALUES ('GLP01', '210203001', 'GLP')");
    Sql("INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, CIF, TIPFAT, VAL_PRODUTOS, DOCTO, DOCTO2) "
        "VALUES ('000407', '1', '2024-03-15', '3102', '00004', '1', 'N', 300, '24/0123456-7', '')");
    Itens("000407", {{1, "CAM01", "CAMISETA IMPORTADA", "3102", 1, 100, ", CLA_FIS, BASE_II, PERC_II", ", '001', 100, 14"},
                     {2, "GLP01", "GAS LIQUEFEITO", "3102", 2, 100, ", CLA_FIS, BASE_II, PERC_II", ", '008', 200, 0"}});
    const auto r = Gera("000407");
    const auto itens = Dets(r.xml);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(Elemento(itens[0], "DI"),
              "<DI><nDI>2401234567</nDI><dDI>2024-03-15</dDI><xLocDesemb>Porto</xLocDesemb><UFDesemb>SC</UFDesemb>"
              "<dDesemb>2024-03-15</dDesemb><tpViaTransp>1</tpViaTransp><vAFRMM>0.00</vAFRMM><tpIntermedio>1"
              "</tpIntermedio><cExportador>0</cExportador><adi><nAdicao>1</nAdicao><nSeqAdic>1</nSeqAdic>"
              "<cFabricante>00004</cFabricante></adi></DI>");
    EXPECT_EQ(Elemento(itens[0], "II"), "<II><vBC>100.00</vBC><vDespAdu>0.00</vDespAdu><vII>14.00</vII><vIOF>0.00"
                                         "</vIOF></II>");
    EXPECT_EQ(Tag(Elemento(itens[1], "adi"), "nAdicao"), "2");
    EXPECT_EQ(Elemento(itens[1], "comb"), "<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><UFCons>EX"
                                          "</UFCons></comb>");
  }
  {
    SCOPED_TRACE("goods bought for export without their key: the document's reference and export record");
    Sql("INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, CIF, TIPFAT, VAL_PRODUTOS, DOCTO) "
        "VALUES ('000408', '1', '2024-03-15', '7501', '00004', '1', 'N', 100, '2024/999')");
    Sql("INSERT INTO NOTA_REF_001 (FATURA, DOCTO, CHAVE, MODELO) VALUES ('000408', '', "
        "'35240211222333000181550010000045671000045675', '55')");
    Itens("000408", {{1, "TEC01", "TECIDO", "7501", 10, 10, ", CLA_FIS", ", '003'"}});
    const auto r = Gera("000408");
    EXPECT_EQ(Elemento(r.xml, "detExport"),
              "<detExport><exportInd><nRE>2024999</nRE><chNFe>35240211222333000181550010000045671000045675</chNFe>"
              "<qExport>10.0000</qExport></exportInd></detExport>");
  }
  {
    SCOPED_TRACE("an invoice without goods lines has no number to build");
    Sql("INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI) VALUES ('000406', '1', '2024-03-15', "
        "'5102', '00001')");
    Sql("INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, EMPENHO, COR, VALOR, PRECO, TIPO) VALUES "
        "('000406', 1, '9999900', 'SOMENTE MENSAGEM', 'S', 'O', 0, 0, 'O')");
    EXPECT_THROW(Gera("000406"), vcl::EConvertError);
  }
  {
    SCOPED_TRACE("lot numbers and item texts");
    EXPECT_EQ(FuncaoFat::ProximoLoteNFe(), "000001");
    Sql("UPDATE NOTA_001 SET LOTE_NFE = '000041' WHERE FATURA = '000402'");
    EXPECT_EQ(FuncaoFat::ProximoLoteNFe(), "000042");
    const std::string descricao = std::string(120, 'A') + std::string(30, 'B');
    EXPECT_EQ(FuncaoFat::ObsProdutoNFe("000402", "", descricao, 1), "\\" + std::string(30, 'B'));
    EXPECT_EQ(FuncaoFat::ObsProdutoNFe("000402", "  ", "CURTA", 1), "");
  }
}

VX_DB_SERVERS(RegrasNFeDbTest);
