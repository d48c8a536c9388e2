// Tabs and buttons of the product screen: the e-commerce texts written with every confirmed product
// and shown with it, and the linked screens of other packages (process sequence, apportionment).
#include <gtest/gtest.h>

#include "Catalogo.h"
#include "Contabil.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ProdutoAbasTest : public CatalogoTest {
protected:
  void SetUp() override {
    CatalogoTest::SetUp();
    if (IsSkipped()) return;
    Sql("UPDATE PRODUTO_001 SET GRUPO = '01', MARCA = 'AB', CODFIS = '001', CODSPED = '04', FAIXA = '01', "
        "PESO = 0, PESO_TALHADO = 0, STATUS = 'Desenvolvimento', UNI_VOZUV = 'UN', CODTRIB = '000'");
    for (const char* p : {"CAM01", "CAL01"})
      Sql(std::string("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('") + p +
          "', 'AZ', 'P', '0001', '000000', '1', 0)");
    Entra("MASTER");
    f = AbreTela("modCatalog", "TfmProdutoCod");
    ASSERT_NE(f, nullptr);
  }
  void Altera(const char* codigo) {
    ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant(String(codigo))));
    UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  }
  void Foca(const char* nome) {
    for (TControl* c = Comp<TControl>(f, nome); c; c = c->Parent())
      if (auto* aba = dynamic_cast<TTabSheet*>(c)) aba->PageControl()->SetActivePage(aba);
    f->SetActiveControl(Comp<TWinControl>(f, nome));
  }
  void Digita(const char* nome, const char* valor) {
    Foca(nome);
    Comp<TCustomEdit>(f, nome)->SetText(valor);
  }
  void Confirma() { UserClick(Comp<TBitBtn>(f, "btconfirma")); }
  void Mostra(const char* codigo) {
    ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant(String(codigo))));
  }
  TForm* f = nullptr;
};

TEST_P(ProdutoAbasTest, DadosECommerceGravadosEMostrados) {
  Altera("CAL01");  // the tab never filled: a row of empty texts
  Confirma();
  EXPECT_EQ(Linhas("SELECT CODIGO, TITULO, DESC_DETALHADA, INTEGRA_MARKET FROM PRODUTO_ECOM_001"), "CAL01|||N\n");

  Altera("CAM01");
  Comp<TEdit>(f, "edtDEMetaTit")->SetText("Camiseta básica");
  Comp<TEdit>(f, "edtDEMarca")->SetText("Alfa");
  Comp<TMemo>(f, "mmDEDescDetalhada")->Lines().SetText("<p>Algodão</p>");
  Comp<TCheckBox>(f, "cbDEIntMarketplace")->SetChecked(true);
  Confirma();
  EXPECT_EQ(Linhas("SELECT TITULO, MARCA, DESC_DETALHADA, INTEGRA_MARKET FROM PRODUTO_ECOM_001 WHERE CODIGO = 'CAM01'"),
            "Camiseta básica|Alfa|<p>Algodão</p>\r\n|S\n");

  // Each product shows its own row.
  Mostra("CAL01");
  EXPECT_EQ(Comp<TEdit>(f, "edtDEMetaTit")->Text(), "");
  EXPECT_FALSE(Comp<TCheckBox>(f, "cbDEIntMarketplace")->Checked());
  Mostra("CAM01");
  EXPECT_EQ(Comp<TEdit>(f, "edtDEMetaTit")->Text(), "Camiseta básica");
  EXPECT_TRUE(Comp<TCheckBox>(f, "cbDEIntMarketplace")->Checked());

  // Deleting the product deletes its row.
  Mostra("CAL01");
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(Linhas("SELECT CODIGO FROM PRODUTO_ECOM_001"), "CAM01\n");
}

// The fiscal tab: the classification's whole IPI rate taken, descriptions of the kind of each tax
// situation only, the origin kept as its code and a wrong one refused.
TEST_P(ProdutoAbasTest, CamposFiscais) {
  for (const char* s : {"INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, IPI) VALUES ('002', '62034200', 'CALCAS', 6.5)",
                        "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, IPI) VALUES ('003', '61051000', 'CAMISAS', 10)",
                        "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO) VALUES ('50', 'IP', 'SAIDA TRIBUTADA')"})
    Sql(s);
  Altera("CAM01");
  struct Caso {
    const char* codfis;
    double ipi;
    const char* ncm;
  };
  for (const Caso& c : {Caso{"002", 0, "62034200"}, Caso{"003", 10, "61051000"}}) {
    Digita("DBEdtCodFis", c.codfis);
    Foca("DBEdtCodTrib");
    EXPECT_EQ(Tabela->tbProduto->FieldByName("IPI")->AsFloat(), c.ipi) << c.codfis;
    EXPECT_EQ(Comp<TEdit>(f, "EdtNCM")->Text(), c.ncm);
  }
  Comp<TCustomEdit>(f, "DBEdtCodTrib")->SetText("50");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescICMS")->Text(), "");
  Digita("DBEdtTribIpi", "50");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescIPI")->Text(), "SAIDA TRIBUTADA");
  Comp<TCustomEdit>(f, "DBEdtCodTrib")->SetText("000");

  auto* origem = Comp<TDBComboBox>(f, "CbOrigem");
  Foca("CbOrigem");
  origem->SelectByUser(3);
  Foca("DBEdtCustoImp");
  EXPECT_EQ(Tabela->tbProduto->FieldByName("ORIGEM")->AsString(), "3");
  Foca("CbOrigem");
  origem->SetText("X");
  Foca("DBEdtCustoImp");
  EXPECT_EQ(driver->Last().Text, "Origem Inválida.");
  EXPECT_EQ(f->ActiveControl(), origem);
  origem->SelectByUser(0);
  Foca("DBEdtCustoImp");
  Confirma();
  EXPECT_EQ(Linhas("SELECT CODFIS, IPI, TRIB_IPI, ORIGEM FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), "003|10|50|0\n");
}

// "Rateio" opens the apportionment of the ledger for products without a right check; "P&rocessos"
// names the time study's screen: both packages absent here, each tells so and the screen stays.
TEST_P(ProdutoAbasTest, TelasDeOutrosPacotes) {
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  Contabil::sTipoRateio = "";
  const size_t n = driver->Shown.size();
  UserClick(Comp<TBitBtn>(f, "BtRateio"));
  EXPECT_EQ(Contabil::sTipoRateio, "P");
  EXPECT_GT(driver->Shown.size(), n);
  const size_t m = driver->Shown.size();
  UserClick(Comp<TBitBtn>(f, "BtProcessos"));
  EXPECT_GT(driver->Shown.size(), m);
  EXPECT_EQ(Application->FindComponent("FmCadProcesso"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Firebird, ProdutoAbasTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace
