// Identification codes of the stock items: EAN-13 under the company prefix for 100 items with no
// duplicate and a right check digit, the CODE 128 sequence, the prefix's limit, a typed code that
// another item carries, and the confirmation of typed codes.
#include <gtest/gtest.h>

#include <set>

#include "Catalogo.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXTable.h"
#include "vcl/eventloop.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

// The GS1 check digit of a 12-digit stem (weights 1 and 3 from the left).
char Digito(const std::string& stem) {
  int soma = 0;
  for (size_t i = 0; i < 12; ++i) soma += (stem[i] - '0') * (i % 2 ? 3 : 1);
  return char('0' + (10 - soma % 10) % 10);
}

class BarraTest : public CatalogoTest {
protected:
  // A product of `cores` colours by `tamanhos` sizes, first quality, in the default deposit.
  void Itens(int cores, int tamanhos) {
    for (int c = 0; c < cores; ++c)
      for (int t = 0; t < tamanhos; ++t)
        Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM) VALUES ('CAM01', 'C" +
            std::to_string(c) + "', 'T" + std::to_string(t) + "', '0001', '000000', '1', 0, " + std::to_string(c + 1) + ")");
  }
  TForm* Abre() {
    Entra("MASTER");
    Tabela->AbreTabela("tbProduto");
    Tabela->tbProduto->Locate("CODIGO", Variant("CAM01"));
    TForm* f = AbreTela("modCatalog", "TfmBarra");
    if (!f && !driver->Shown.empty()) ADD_FAILURE() << driver->Last().Text;
    return f;
  }
  void TearDown() override {
    if (!IsSkipped() && Tabela && Tabela->tbProduto->Active()) Tabela->FechaTabela("tbProduto");
    CatalogoTest::TearDown();
  }
};

TEST_P(BarraTest, CemItensSemDuplicata) {
  Sql("UPDATE EMPRESA SET EMP_EAN13 = '789123450100' WHERE EMP_PAT = '_001'");
  Tabela->tbEmpresa->Refresh();
  Itens(10, 10);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Cadastro de Itens de Estoque ");
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbBarra")->RecordCount(), 100);
  UserClick(Comp<TBitBtn>(f, "BtnGeraEAN13"));
  std::set<std::string> barras;
  std::string todas = Linhas("SELECT BARRA FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' ORDER BY BARRA");
  for (size_t i = 0; i < todas.size(); i = todas.find('\n', i) + 1) barras.insert(todas.substr(i, todas.find('\n', i) - i));
  ASSERT_EQ(barras.size(), 100u);
  for (const std::string& b : barras) {
    ASSERT_EQ(b.size(), 13u) << b;
    EXPECT_EQ(b.substr(0, 8), "78912345") << b;
    EXPECT_EQ(b[12], Digito(b)) << b;
  }
  EXPECT_EQ(*barras.begin(), "7891234500014");
  EXPECT_EQ(barras.rbegin()->substr(0, 12), "789123450100");
  // Again: the stored codes are kept, none is generated twice.
  UserClick(Comp<TBitBtn>(f, "BtnGeraEAN13"));
  EXPECT_EQ(Linhas("SELECT BARRA FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' ORDER BY BARRA"), todas);
  // One more item is beyond the prefix's limit.
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM) VALUES ('CAM01', 'C9', 'T10', '0001', '000000', '1', 0, 10)");
  UserClick(Comp<TBitBtn>(f, "BtnFechar"));
  ProcessMessages();  // the closed screen is freed
  f = AbreTela("modCatalog", "TfmBarra");
  ASSERT_NE(f, nullptr);
  UserClick(Comp<TBitBtn>(f, "BtnGeraEAN13"));
  EXPECT_EQ(driver->Last().Text, "Número do código de barras ultrapassou o limite.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' AND COALESCE(BARRA, '') = ''"), "1");

  // CODE 128: one company-wide sequence of six digits.
  UserClick(Comp<TBitBtn>(f, "BtnGeraCode128"));
  EXPECT_EQ(Valor("SELECT COUNT(DISTINCT BARRA28) FROM PA_ITEN_001 WHERE CODIGO = 'CAM01'"), "101");
  EXPECT_EQ(Valor("SELECT MIN(BARRA28) FROM PA_ITEN_001"), "000001");
  EXPECT_EQ(Valor("SELECT MAX(BARRA28) FROM PA_ITEN_001"), "000101");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'BARRAS PRODUTO'"), "3");
}

// A typed code of another item is emptied with a message; the confirmation writes the changed rows on
// every stock item of their colour and size, and the customer code replicated from CODE 128.
TEST_P(BarraTest, CodigosDigitadosEConfirmacao) {
  Itens(2, 1);
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA) "
      "VALUES ('CAL01', 'AZ', 'P', '0001', '000000', '1', 0, '7891234500028')");
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) "
      "VALUES ('CAM01', 'C0', 'T0', '0002', '000000', '1', 0)");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* tb = Comp<TClientDataSet>(f, "TbBarra");
  ASSERT_EQ(tb->RecordCount(), 2);
  tb->First();
  tb->Edit();
  tb->FieldByName("Barra")->SetAsString("7891234500028");
  tb->FieldByName("Barra28")->SetAsString("000777");
  tb->Post();
  EXPECT_EQ(driver->Last().Text, "Barra já cadastrada.\nCódigo - CAL01\nCor - AZ\nTam - P\nQualidade - 1");
  EXPECT_EQ(tb->FieldByName("Barra")->AsString(), "");
  tb->Edit();
  tb->FieldByName("Est_Mínimo")->SetAsFloat(5);
  tb->Post();
  // The menu offers the copy in the customer's barcode column only.
  auto* grade = Comp<TDBGrid>(f, "DBGrid1");
  EXPECT_THROW(UserMenuClick(Comp<TMenuItem>(f, "ReplicarCode1281")), EInvalidOperation);
  grade->SetSelectedField(tb->FieldByName("BarraCli"));
  UserMenuClick(Comp<TMenuItem>(f, "ReplicarCode1281"));
  UserClick(Comp<TBitBtn>(f, "BtnConfirmar"));
  EXPECT_EQ(Linhas("SELECT DEPOSITO, BARRA, BARRA28, BARRACLI, QTDE_MIN FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' "
                   "ORDER BY COR, DEPOSITO"),
            "0001||000777|000777|5\n0002||000777|000777|5\n0001||||\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'BARRAS PRODUTO'"), "1");
}

// A click on a title of the "Barras" grid orders the rows by that column, a second click the other way.
TEST_P(BarraTest, TituloOrdena) {
  Itens(3, 1);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* grade = Comp<TVXDBGrid>(f, "DBGrid1");
  auto* tb = Comp<TClientDataSet>(f, "TbBarra");
  auto primeira = [&] {
    tb->First();
    return tb->FieldByName("Cor")->AsString();
  };
  EXPECT_EQ(primeira(), "C0");
  grade->UserTitleClick(grade->GetColumn("Cor")->Index());
  grade->UserTitleClick(grade->GetColumn("Cor")->Index());
  EXPECT_EQ(primeira(), "C2");
}

INSTANTIATE_TEST_SUITE_P(Firebird, BarraTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace
