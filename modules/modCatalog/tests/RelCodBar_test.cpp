// Barcode emission: the filters (product, colours, barcode of any kind, orders), stock items of several
// deposits folded into one row, typed lists bound as values, and the labels printed.
#include <gtest/gtest.h>

#include "Catalogo.h"
#include "VXQuery.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class RelCodBarTest : public CatalogoTest {
protected:
  void SetUp() override {
    CatalogoTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA, BARRA28, ATIVO) "
             "VALUES ('CAM01', 'AZ', 'P', '0001', '000000', '1', 1, '7891234500014', '000001', 'S')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA, BARRA28, ATIVO) "
             "VALUES ('CAM01', 'AZ', 'P', '0002', '000000', '1', 1, '7891234500014', '000001', 'S')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA, BARRA28, ATIVO) "
             "VALUES ('CAM01', 'PR', 'P', '0001', '000000', '1', 1, '7891234500021', '000002', 'N')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA, BARRA28, ATIVO) "
             "VALUES ('CAL01', 'AZ', 'P', '0001', '000000', '1', 1, '7891234500038', '000003', 'S')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE) VALUES ('10', 1, 'CAM01', 'PR', 'P', 2)",
         })
      Sql(s);
  }
  std::string Resultado(TForm* f) {
    auto* q = Comp<TVXQuery>(f, "qryRelatorio");
    std::string r;
    if (!q->Active()) return "fechada: " + (driver->Shown.empty() ? std::string() : driver->Last().Text);
    for (q->First(); !q->Eof(); q->Next())
      r += q->FieldByName("ARTIGO")->AsString() + "/" + q->FieldByName("COR")->AsString() + " ";
    return r;
  }
};

TEST_P(RelCodBarTest, FiltrosEImpressao) {
  UsaRelatorios();
  Parametro("SIS", 20, "S");  // graphic reports
  Entra("MASTER");
  TForm* f = AbreTela("modCatalog", "TfmRelCodBar");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Emissão de Codigo de Barras");
  struct Caso {
    const char *edit, *valor, *esperado;
  };
  const Caso casos[] = {
      {"EdtCodigo", "", "CAL01/AZ CAM01/AZ CAM01/PR "},
      {"EdtCodigo", "CAM01", "CAM01/AZ CAM01/PR "},
      {"EdtBarra", "000002", "CAM01/PR "},        // the CODE 128 number
      {"EdtBarra", "7891234500038", "CAL01/AZ "}, // the EAN-13
      {"EdtCor", "'AZ','BR'", "CAL01/AZ CAM01/AZ "},
      {"EdtCor", "AZ') OR (1=1", ""},             // a typed list is values, never SQL
      {"EdtPedido", "10", "CAM01/PR "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.edit) + "=" + c.valor);
    for (const char* e : {"EdtCodigo", "EdtBarra", "EdtCor", "EdtPedido"}) Comp<TEdit>(f, e)->SetText("");
    Comp<TEdit>(f, c.edit)->SetText(c.valor);
    UserClick(Comp<TBitBtn>(f, "BtnConsultar"));
    EXPECT_EQ(Resultado(f), c.esperado) << (driver->Shown.empty() ? "" : driver->Last().Text);
  }
  EXPECT_EQ(Comp<TEdit>(f, "EdtDesCodigo")->Text(), "");
  Comp<TEdit>(f, "EdtCodigo")->SetText("CAM01");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDesCodigo")->Text(), "CAMISETA BASICA");

  // The labels: the graphic template on screen, one per item with a code, whichever codes it has.
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA, ATIVO) "
      "VALUES ('CAM01', 'BR', 'M', '0001', '000000', '1', 1, '7891234500045', 'S')");
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA28, ATIVO) "
      "VALUES ('CAM01', 'BR', 'G', '0001', '000000', '1', 1, '000004', 'S')");
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ATIVO) "
      "VALUES ('CAM01', 'BR', 'GG', '0001', '000000', '1', 1, 'S')");
  Comp<TEdit>(f, "EdtPedido")->SetText("");
  UserClick(Comp<TBitBtn>(f, "BtnConsultar"));
  const size_t n = driver->Shown.size();
  EscolheRelatorioGrafico();
  UserClick(Comp<TBitBtn>(f, "BtnImprimir"));
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr);
  ASSERT_EQ(driver->Shown.size(), n + 1) << driver->Last().Text;  // the print-mode box only
  EXPECT_EQ(driver->Last().FormClass, "TForm");
  const std::string texto = TextoImpresso(f);
  for (const char* e : {"Cor: AZ AZUL   Tam: P", "Cor: BR BRANCO   Tam: M", "Cor: BR BRANCO   Tam: G\n"})
    EXPECT_NE(texto.find(e), std::string::npos) << e << "\n" << texto;
  EXPECT_EQ(texto.find("Tam: GG"), std::string::npos) << texto;  // no code, no label
}

INSTANTIATE_TEST_SUITE_P(Firebird, RelCodBarTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace
