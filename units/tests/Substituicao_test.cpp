// Item substitution in production orders, lot validity and the checks before deleting an item.
#include <gtest/gtest.h>

#include "Funcoes/Substituicao.h"
#include "support/negocio_base.h"
#include "vcl/clock.h"

using namespace Funcoes;

namespace {
vcl::TDateTime Dia(int a, int m, int d) { return vcl::EncodeDate(a, m, d); }
}  // namespace

class SubstituicaoDbTest : public NegocioDbTest {
protected:
  void SetUp() override {
    NegocioDbTest::SetUp();
    vcl::SetClockSource([] { return Dia(2024, 3, 10) + 0.5; });
  }
  void TearDown() override {
    vcl::SetClockSource(nullptr);
    vEmpresa_Atual = "";
    NegocioDbTest::TearDown();
  }
  std::string Substituicoes() {
    auto c = Connect();
    auto cur = c->Prepare("SELECT CODIGO_ORIG, CODIGO_DEST, COR, COR_DEST, TP_ITEN, TP_MOV, QTDE, DATA_MOV "
                          "FROM OUT_MOV_001 ORDER BY CODIGO_ORIG")->Open();
    std::vector<vcl::Variant> row;
    std::string r;
    while (cur->Fetch(row))
      r += row[0].AsString() + ">" + row[1].AsString() + " " + row[2].AsString() + ">" + row[3].AsString() + " " +
           row[4].AsString() + row[5].AsString() + " " + PermanecePonto(row[6].AsFloat()) + " " +
           vcl::DateToStr(row[7].AsDateTime()) + ";";
    c->DefaultTransaction().Commit();
    return r;
  }
  vcl::TScriptedUIDriver ui;
};

TEST_P(SubstituicaoDbTest, SubstitutionsReplaceEachOtherAndFailuresLeaveNothingHalfDone) {
  struct Caso {
    const char *dest, *orig;
    double qtde;
    bool resultado;
    const char* mensagem;  // start of the box shown, "" for none
    const char* gravado;
  } casos[] = {
      // an item already moved is refused
      {"FIO02", "FIO01", 0, false, "Não pode substituir item já movimentado.", ""},
      {"FIO02", "FIO01", 2.5, true, "", "FIO01>FIO02 CRU>AZ MSB 2.5 10/03/2024;"},
      // a second choice replaces the first
      {"FIO03", "FIO01", 3, true, "", "FIO01>FIO03 CRU>AZ MSB 3 10/03/2024;"},
      // an insert that fails keeps the earlier substitution (its delete is undone)
      {"CODIGO-LONGO-DEMAIS-PARA-A-COLUNA", "FIO01", 3, false, "Erro na gravação do Movimentação Substituição.\r",
       "FIO01>FIO03 CRU>AZ MSB 3 10/03/2024;"},
      // choosing the sheet's own item again only removes the substitution
      {"FIO01", "FIO01", 3, true, "", ""},
  };
  for (auto& c : casos) {
    ui.Clear();
    EXPECT_EQ(GravaSubstituicao(c.dest, "CRU", "AZ", c.orig, "M", "SB", "000100", c.qtde), c.resultado) << c.dest;
    if (*c.mensagem) {
      ASSERT_EQ(ui.Shown.size(), 1u) << c.dest;
      EXPECT_EQ(ui.Last().Text.rfind(c.mensagem, 0), 0u) << ui.Last().Text;
      EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
      EXPECT_EQ(ui.Last().Type, vcl::mtInformation);
    } else {
      EXPECT_TRUE(ui.Shown.empty()) << c.dest;
    }
    EXPECT_EQ(Substituicoes(), c.gravado) << c.dest;
  }
  // Other colours and orders are left alone.
  Sql("INSERT INTO OUT_MOV_001 (NUM_DOCTO, CODIGO_ORIG, CODIGO_DEST, COR) VALUES ('000100', 'FIO01', 'X', 'PRETO')");
  Sql("INSERT INTO OUT_MOV_001 (NUM_DOCTO, CODIGO_ORIG, CODIGO_DEST, COR) VALUES ('000200', 'FIO01', 'X', 'CRU')");
  EXPECT_TRUE(GravaSubstituicao("FIO01", "CRU", "", "FIO01", "M", "SB", "000100", 1));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OUT_MOV_001"), "2");
}

TEST_P(SubstituicaoDbTest, ExpiredLotIsToldUntilAcknowledged) {
  Sql("INSERT INTO OF2_001 (CODIGO, NUMERO, DATA2) VALUES ('CAM01', '000100', '2024-03-10')");
  Sql("INSERT INTO OF2_001 (CODIGO, NUMERO, DATA2) VALUES ('CAM01', '000100', '2024-04-01')");
  Sql("INSERT INTO OF2_001 (CODIGO, NUMERO, DATA2) VALUES ('CAM01', '000200', '2024-03-01')");
  Sql("INSERT INTO OF2_001 (CODIGO, NUMERO, DATA2) VALUES ('CAM01', '000200', '2024-03-09')");
  Sql("INSERT INTO OF2_001 (CODIGO, NUMERO, DATA2) VALUES ('CAM01', '000200', '2024-05-01')");
  struct Caso {
    const char *codigo, *lote;
    bool resultado;
  } passam[] = {{"CAM01", "", true}, {"CAM01", "000100", true}, {"CAM02", "000200", true}, {"CAM01", "000300", true}};
  for (auto& c : passam) EXPECT_TRUE(BuscarDtValidadeLote(c.codigo, c.lote)) << c.codigo << c.lote;
  EXPECT_TRUE(ui.Shown.empty());

  ui.Answer(vcl::mbCancel).Answer(vcl::mbCancel).Answer(vcl::mbOK);
  EXPECT_FALSE(BuscarDtValidadeLote("CAM01", "000200"));
  ASSERT_EQ(ui.Shown.size(), 3u);
  for (auto& s : ui.Shown) {
    EXPECT_EQ(s.Text, "Lote Vencido:  000200\rData Validade: 09/03/2024");
    EXPECT_EQ(s.Caption, "Quelvo Sistemas");
    EXPECT_EQ(s.DefaultButton, vcl::mbCancel);
    EXPECT_EQ(s.Buttons, (std::vector<vcl::TMsgDlgBtn>{vcl::mbOK, vcl::mbCancel}));
  }
}

TEST_P(SubstituicaoDbTest, MaterialDeletionListsEveryUse) {
  // FIO01 is in stock (seed); MAT2 is used everywhere; MAT3 is free; MAT4 only has stock that adds to 0.
  for (const char* s : {
           "INSERT INTO PCPFT2_001 (CODIGO, INSUMO) VALUES ('CAM01', 'FIO01')",
           "INSERT INTO PCPFT2_001 (CODIGO, INSUMO) VALUES ('CAM01', 'MAT2')",
           "INSERT INTO CADMATTI_001 (CODIGO, CODIGO2) VALUES ('MAT2', 'MAT2')",
           "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('MAT2', 'CRU', '', '01', 1)",
           "INSERT INTO MAT_MOV_001 (CODIGO, QTDE) VALUES ('MAT2', 1)",
           "INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, TIPO) VALUES ('1', 'MAT2', 'M')",
           "INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, TIPO) VALUES ('1', 'MAT3', 'P')",
           "INSERT INTO CO_ITEN_001 (NUMERO, ORDEM, CODIGO, TP_ITEM) VALUES ('1', 1, 'MAT2', 'M')",
           "INSERT INTO CO_ITEN_001 (NUMERO, ORDEM, CODIGO, TP_ITEM) VALUES ('1', 2, 'MAT3', 'P')",
           "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('MAT4', 'CRU', '', '01', 2)",
           "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('MAT4', 'AZ', '', '01', -2)",
       })
    Sql(s);
  struct Caso {
    const char *codigo, *aviso;
  } casos[] = {
      {"FIO01", "Impossível Excluir.\r\n\r\n- Material na Ficha técnica.\r\n- Quantidades em estoque. \r\n"},
      {"MAT2",
       "Impossível Excluir.\r\n\r\n- Material na Ficha técnica.\r\n- Material cadastrado na Tinturaria.\r\n"
       "- Material cadastrado na Tinturaria.\r\n- Quantidades em estoque. \r\n- Material com movimentações. \r\n"
       "- Existem pedidos cadastrados com esse material. \r\n- Existem compras cadastradas com esse material. \r\n"},
      {"MAT3", ""},
      {"MAT4", ""},
      {"O'BRIEN", ""},
  };
  for (auto& c : casos) {
    ui.Clear();
    EXPECT_EQ(ValidaExclusaoMaterial(c.codigo), !*c.aviso) << c.codigo;
    if (*c.aviso) {
      ASSERT_EQ(ui.Shown.size(), 1u);
      EXPECT_EQ(ui.Last().Text, c.aviso);
      EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
    } else {
      EXPECT_TRUE(ui.Shown.empty()) << c.codigo;
    }
  }
}

TEST_P(SubstituicaoDbTest, ProductDeletionStopsAtTheFirstUseAndAFailedLookUpIsNoAnswer) {
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, TIPO) VALUES ('1', 'CAM01', 'P')");
  Sql("INSERT INTO PCPFT2_001 (CODIGO, INSUMO) VALUES ('CAM02', 'FIO01')");
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM03', 'AZ', 'P', '01', '', '1', 0)");
  struct Caso {
    const char *codigo, *aviso;
  } casos[] = {
      {"CAM01", "Impossível Excluir \nExistem registros de produtos na tabela de Itens de Pedidos."},
      {"CAM02", "Impossível Excluir \nExistem registros de Produtos na tabela de Insumos."},
      {"CAM03", "Impossível Excluir \nExistem registros de Produtos na tabela de Itens de Produtos."},
      {"CAM04", ""},
  };
  for (auto& c : casos) {
    ui.Clear();
    EXPECT_EQ(ValidaExclusaoProduto(c.codigo), !*c.aviso) << c.codigo;
    ASSERT_EQ(ui.Shown.size(), *c.aviso ? 1u : 0u) << c.codigo;
    if (*c.aviso) {
      EXPECT_EQ(ui.Last().Text, c.aviso);
    }
  }
  // A company without these tables: the failed query is an error, never "free to delete".
  vEmpresa_Atual = "_999";
  EXPECT_ANY_THROW(ValidaExclusaoProduto("CAM04"));
  EXPECT_ANY_THROW(ValidaExclusaoMaterial("MAT3"));
}

VX_DB_SERVERS(SubstituicaoDbTest);
