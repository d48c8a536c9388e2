// Replacing a material across consumption sheets, production orders and purchase lines.
#include <gtest/gtest.h>

#include "Regras/Consulta.h"
#include "Regras/SubstituiMaterial.h"
#include "VXDatabase.h"
#include "Suprimentos.h"

using namespace Suprimentos;

namespace {

class SubstituiMaterialTest : public SuprimentosTest {
protected:
  void SetUp() override {
    SuprimentosTest::SetUp();
    if (IsSkipped()) return;
    const char* linhas[] = {
        "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, ATIVO) VALUES ('FIO02', 'FIO POLIESTER', 'S')",
        "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO) VALUES ('CAM01', 1, 'M', 'FIO01')",
        "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO) VALUES ('CAL01', 1, 'M', 'FIO01')",
        "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAM01', 'FIO01', 1, 'AZ', 'BR')",
        "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAM01', 'FIO01', 1, 'PT', '*****')",
        "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAL01', 'FIO01', 1, 'AZ', 'BR')",
        "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, ATIVO) VALUES ('FIO02', 'BR', '000000', '01', 0, 'S')",
        "INSERT INTO OF1_001 (NUMERO, CODIGO) VALUES ('000001', 'CAM01')",
        "INSERT INTO OF1_001 (NUMERO, CODIGO) VALUES ('000002', 'CAL01')",
        "INSERT INTO OF1_001 (NUMERO, CODIGO) VALUES ('000003', 'CAL01')",
        "INSERT INTO MAT_RESERVA_001 (NUMERO, CODIGO, COR, QTDE) VALUES ('000001', 'FIO01', 'BR', 5)",
        "INSERT INTO MAT_RESERVA_001 (NUMERO, CODIGO, COR, QTDE) VALUES ('000001', 'FIO01', 'BR', 2)",
        "INSERT INTO MAT_RESERVA_001 (NUMERO, CODIGO, COR, QTDE) VALUES ('000002', 'FIO01', 'BR', 4)",
        // Order 3 of CAL01 has an open substitution of FIO01 (10 given, 4 issued).
        "INSERT INTO OUT_MOV_001 (NUM_DOCTO, CODIGO_ORIG, CODIGO_DEST, COR, COR_DEST, TP_ITEN, TP_MOV, QTDE) "
        "VALUES ('000003', 'FIO01', 'FIO09', 'BR', 'BR', 'M', 'SB', 10)",
        "INSERT INTO MAT_MOV_001 (CODIGO, NUM_DOCTO, OPERACAO, TP_MOV, QTDE) VALUES ('FIO09', '000003', 'S', 'BC', 4)",
    };
    for (auto* l : linhas) Sql(l);
  }
  std::string Estado() {
    return Linhas("SELECT CODIGO, INSUMO FROM PCPFT2_001 ORDER BY CODIGO") +
           Linhas("SELECT CODIGO, INSUMO, COR, COR_I FROM PCPFT3_001 ORDER BY CODIGO, COR") +
           Linhas("SELECT NUM_DOCTO, CODIGO_ORIG, CODIGO_DEST, COR, COR_DEST, QTDE, TP_ITEN, TP_MOV FROM OUT_MOV_001 "
                  "ORDER BY NUM_DOCTO") +
           Linhas("SELECT TELA, DESCRICAO, CHAVE FROM LOG ORDER BY CHAVE");
  }
};

// Per product: the open substitution of an order is re-pointed (no row for the other orders), or,
// when the product has none, one row per order and reserved colour.
TEST_P(SubstituiMaterialTest, TextileRewritesSheetsAndOrders) {
  EXPECT_EQ(SubstituiTextil({"FIO01", "FIO02", "", "", {"CAM01", "CAL01"}}), "");
  EXPECT_EQ(Estado(),
            "CAL01|FIO02\nCAM01|FIO02\n"
            "CAL01|FIO02|AZ|BR\nCAM01|FIO02|AZ|BR\nCAM01|FIO02|PT|*****\n"
            "000001|FIO02|FIO01|BR|BR|7|M|SB\n"
            "000003|FIO02|FIO09|BR|BR|10|M|SB\n"
            "CADASTRO DE CONSUMOS|SUBSTITUICAO DE CONSUMO PROD. CAL01 MAT.ORIG. FIO01 MAT.DEST. FIO02|CAL01\n"
            "CADASTRO DE CONSUMOS|SUBSTITUICAO DE CONSUMO PROD. CAM01 MAT.ORIG. FIO01 MAT.DEST. FIO02|CAM01\n");
  EXPECT_EQ(Valor("SELECT DATA_MOV FROM OUT_MOV_001 WHERE NUM_DOCTO = '000001'").empty(), false);
}

// With colours every sheet line changes material, only the colour map rows of the origin colour
// change colour.
TEST_P(SubstituiMaterialTest, TextileWithColours) {
  EXPECT_EQ(SubstituiTextil({"FIO01", "FIO02", "BR", "VD", {"CAM01"}}), "");
  EXPECT_EQ(Linhas("SELECT CODIGO, INSUMO, COR, COR_I FROM PCPFT3_001 WHERE CODIGO = 'CAM01' ORDER BY COR"),
            "CAM01|FIO02|AZ|VD\nCAM01|FIO01|PT|*****\n");
  EXPECT_EQ(Valor("SELECT INSUMO FROM PCPFT2_001 WHERE CODIGO = 'CAM01'"), "FIO02");
  EXPECT_EQ(Linhas("SELECT CODIGO_ORIG, CODIGO_DEST, COR, COR_DEST, QTDE FROM OUT_MOV_001 WHERE NUM_DOCTO = '000001'"),
            "FIO02|FIO01|VD|BR|7\n");
}

// A colour the new material lacks (or holds inactive) stops everything before any write; so does a
// failure half way, after the first product was written.
TEST_P(SubstituiMaterialTest, RefusalAndFailureLeaveEverythingAsBefore) {
  const std::string antes = Estado();
  Sql("UPDATE MAT_ITEN_001 SET ATIVO = 'N' WHERE CODIGO = 'FIO02'");
  EXPECT_EQ(SubstituiTextil({"FIO01", "FIO02", "", "", {"CAL01", "CAM01"}}),
            "Cor 'BR' do consumo no produto CAL01 não cadastrada para Material Substituto.");
  EXPECT_EQ(Estado(), antes);

  Sql("UPDATE MAT_ITEN_001 SET ATIVO = 'S' WHERE CODIGO = 'FIO02'");
  int gravados = 0;
  EXPECT_THROW(SubstituiTextil({"FIO01", "FIO02", "", "", {"CAM01", "CAL01"}},
                               [&](const vcl::String&) {
                                 if (++gravados == 2) throw vcl::Exception("falha");
                               }),
               vcl::Exception);
  EXPECT_EQ(gravados, 2);
  Banco().CommitRetaining();  // nothing of the operation is left pending either
  EXPECT_EQ(Estado(), antes);
}

TEST_P(SubstituiMaterialTest, MetalworkRewritesListedProductsAndPurchaseLines) {
  const char* linhas[] = {
      "INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO) VALUES ('CAM01', 'FIO01', 'M')",
      "INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO) VALUES ('CAL01', 'FIO01', 'M')",
      "INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO) VALUES ('CAM01', 'FIO01', 'P')",
      "INSERT INTO MAT_FLUXO_001 (PRODUTO, DEPOSITO, ORDEN, CODIGO) VALUES ('CAM01', '01', 1, 'FIO01')",
      "INSERT INTO MAT_FLUXO_001 (PRODUTO, DEPOSITO, ORDEN, CODIGO) VALUES ('CAL01', '01', 2, 'FIO01')",
      "INSERT INTO OF_SETOR_001 (NUMERO, PRODUTO, CODIGO) VALUES ('000001', 'CAM01', 'FIO01')",
      "INSERT INTO CO_ITEN_001 (NUMERO, ORDEM, CODIGO, DESCRICAO, QTDE_B, TP_ITEM) VALUES ('C1', 1, 'FIO01', 'X', 0, 'M')",
      "INSERT INTO CO_ITEN_001 (NUMERO, ORDEM, CODIGO, DESCRICAO, QTDE_B, TP_ITEM) VALUES ('C1', 2, 'FIO01', 'X', 2, 'M')",
  };
  for (auto* l : linhas) Sql(l);
  auto estado = [&] {
    return Linhas("SELECT CODIGO, CODIGO2, TIPO FROM PCPFT_001 ORDER BY CODIGO, TIPO") +
           Linhas("SELECT PRODUTO, CODIGO FROM MAT_FLUXO_001 ORDER BY PRODUTO") +
           Linhas("SELECT PRODUTO, CODIGO FROM OF_SETOR_001") +
           Linhas("SELECT ORDEM, CODIGO, DESCRICAO FROM CO_ITEN_001 ORDER BY ORDEM") +
           Linhas("SELECT ATIVO FROM MATERIAL_001 WHERE CODIGO = 'FIO01'") +
           Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'SUBSTITUICAO DE MATERIAL' ORDER BY DESCRICAO");
  };
  const std::string antes = estado();
  // A description too long for the purchase line fails after the sheets were written: nothing stays.
  EXPECT_ANY_THROW(SubstituiMetal({"FIO01", "FIO02", std::string(100, 'D'), {"CAM01"}, true, true}));
  Banco().CommitRetaining();
  EXPECT_EQ(estado(), antes);

  SubstituiMetal({"FIO01", "FIO02", "FIO POLIESTER", {"CAM01"}, true, true});
  EXPECT_EQ(estado(),
            "CAL01|FIO01|M\nCAM01|FIO02|M\nCAM01|FIO01|P\n"
            "CAL01|FIO01\nCAM01|FIO02\n"
            "CAM01|FIO02\n"
            "1|FIO02|FIO POLIESTER\n2|FIO01|X\n"
            "N\n"
            "ALTERACAO DE MATERIAL NA FICHA TECNICA DE FIO01 PARA FIO02\n"
            "ALTERACAO DE MATERIAL NA ORDEM DE COMPRA DE FIO01 PARA FIO02\n"
            "ALTERACAO DE MATERIAL NO SETOR DE FIO01 PARA FIO02\n"
            "INATIVACAO DO MATERIAL FIO01\n");
}

VX_DB_SERVERS(SubstituiMaterialTest);

}  // namespace
