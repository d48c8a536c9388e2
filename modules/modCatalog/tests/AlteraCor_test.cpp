// The colour change of a product: the refusals of the new colour, the right and the confirmation, the
// rows of this product only, and a failure half way that leaves every table as it was.
#include <gtest/gtest.h>

#include "Catalogo.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class AlteraCorTest : public CatalogoTest {
protected:
  void SetUp() override {
    CatalogoTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'AZ', 'P', '0001', '000000', '1', 2)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'PR', 'P', '0001', '000000', '1', 0)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAL01', 'AZ', 'P', '0001', '000000', '1', 0)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE) VALUES ('1', 1, 'CAM01', 'AZ', 'P', 3)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE) VALUES ('1', 2, 'CAL01', 'AZ', 'P', 3)",
             "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAM01', 'FIO01', 1, 'AZ', 'AZ')",
             "INSERT INTO OF1_001 (NUMERO, CODIGO) VALUES ('000001', 'CAM01')",
             "INSERT INTO OF1_001 (NUMERO, CODIGO) VALUES ('000002', 'CAL01')",
             "INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE) VALUES ('000001', 'CAM01', 'AZ', 'P', 10)",
             "INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE) VALUES ('000002', 'CAL01', 'AZ', 'P', 10)",
             "INSERT INTO PRODUTO_ORDEM_001 (CODIGO, COR, ORDEM, TAM) VALUES ('CAM01', 'AZ', 1, 'P')",
         })
      Sql(s);
  }
  TForm* Abre(const char* usuario = "MASTER") {
    Entra(usuario);
    TForm* f = AbreTela("modCatalog", "TFmAlteraCor");
    if (!f) return f;
    f->SetActiveControl(Comp<TEdit>(f, "EdtCodPro"));
    Comp<TEdit>(f, "EdtCodPro")->SetText("CAM01");
    f->SetActiveControl(Comp<TEdit>(f, "EdtCodNCor"));  // leaving the product lists its colours
    Comp<TClientDataSet>(f, "TbCor")->Locate("Cor", Variant("AZ"));
    return f;
  }
  void Nova(TForm* f, const char* cor) { Comp<TEdit>(f, "EdtCodNCor")->SetText(cor); }
  std::string Cores() {
    return Linhas("SELECT 'I', CODIGO, COR FROM PA_ITEN_001 UNION ALL SELECT 'P', CODIGO, COR FROM PED_ITEN_001 "
                  "UNION ALL SELECT 'F', COR, COR_I FROM PCPFT3_001 UNION ALL SELECT 'O', NUMERO, COR FROM OF_ITEN_001 "
                  "UNION ALL SELECT 'G', CODIGO, COR FROM PRODUTO_ORDEM_001 ORDER BY 1, 2, 3");
  }
};

TEST_P(AlteraCorTest, TrocaACorDoProduto) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Alteração de Cores");
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbCor")->RecordCount(), 2);
  EXPECT_EQ(Comp<TEdit>(f, "EdtCodCor")->Text(), "AZ");
  const std::string antes = Cores();
  struct Caso {
    const char* cor;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"", "Nova Cor não Cadastrada."}, {"XX", "Cor Não Cadastrada."},
                        {"PR", "Cor Já Cadastrada no Produto, Impossível Continuar."}}) {
    SCOPED_TRACE(c.cor);
    Nova(f, c.cor);
    UserClick(Comp<TBitBtn>(f, "BitBtn1"));
    EXPECT_EQ(driver->Last().Text, c.mensagem);
  }
  Nova(f, "BR");
  driver->Answer(mbNo);
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Confirma a alteração da cor AZ para BR no produto CAM01?");
  EXPECT_EQ(Cores(), antes);

  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Cor alterada no Produto, Pedidos, OFs e Notas Fiscais.");
  // this product's rows only; the material colour of the sheet stays
  EXPECT_EQ(Cores(),
            "F|BR|AZ\nG|CAM01|BR\nI|CAL01|AZ\nI|CAM01|BR\nI|CAM01|PR\nO|000001|BR\nO|000002|AZ\nP|CAL01|AZ\nP|CAM01|BR\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'ALTERACAO COR'"),
            "ALTERACAO DE COR DO PRODUTO.: CAM01 COR ANT.-AZ COR NOVA.BR");
}

// A failure half way (the standard grade already holds the new colour in the same place) undoes the
// updates made before it.
TEST_P(AlteraCorTest, FalhaNoMeioNaoMudaNada) {
  Sql("INSERT INTO PRODUTO_ORDEM_001 (CODIGO, COR, ORDEM, TAM) VALUES ('CAM01', 'BR', 1, 'P')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  const std::string antes = Cores();
  Nova(f, "BR");
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_NE(driver->Last().Text, "Cor alterada no Produto, Pedidos, OFs e Notas Fiscais.");
  EXPECT_EQ(Cores(), antes);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'ALTERACAO COR'"), "0");
}

// Without the right to change, nothing is asked and nothing changes.
TEST_P(AlteraCorTest, SemDireito) {
  TForm* f = Abre("JOAO");
  ASSERT_NE(f, nullptr);
  const std::string antes = Cores();
  Nova(f, "BR");
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_NE(Application->FindComponent("fmNegado"), nullptr);
  EXPECT_EQ(Cores(), antes);
}

INSTANTIATE_TEST_SUITE_P(Firebird, AlteraCorTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace
