// Size ranges: sizes added in order with their positions kept after a delete, the checks of a size
// and of the spacing, cancel of a new range, the pass that gives the products of an altered range
// their missing stock items, and the refused deletes.
#include <gtest/gtest.h>

#include "Catalogo.h"
#include "Tabela.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class FaixasTest : public CatalogoTest {
protected:
  void SetUp() override {
    CatalogoTest::SetUp();
    if (IsSkipped()) return;
    for (const char* t : {"P", "M", "G", "GG"}) Sql(std::string("INSERT INTO TABTAM_001 (TAM) VALUES ('") + t + "')");
    Sql("UPDATE FAIXA_001 SET TAMANHO = 6 WHERE CODIGO = '01'");
  }
  TForm* Abre() {
    Entra("MASTER");
    return AbreTela("modCatalog", "TfmFaixasProdutos");
  }
  void Texto(TForm* f, const char* nome, const char* valor) {
    f->SetActiveControl(Comp<TWinControl>(f, nome));
    Comp<TCustomEdit>(f, nome)->SetText(valor);
  }
  void Tamanho(TForm* f, const char* tam) {
    UserClick(Comp<TBitBtn>(f, "BitBtn1"));
    Texto(f, "DBEdit3", tam);
    UserClick(Comp<TBitBtn>(f, "BitBtn3"));
  }
  std::string Tamanhos(const char* faixa) {
    return Linhas(std::string("SELECT POSICAO, TAMANHO FROM FAIXA_ITEN_001 WHERE FAIXA = '") + faixa + "' ORDER BY POSICAO");
  }
};

TEST_P(FaixasTest, IncluiFaixaComTamanhos) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Faixas de Produtos");
  UserClick(Comp<TBitBtn>(f, "btnincluir"));
  Texto(f, "DBEdit1", "05");
  Texto(f, "DBEdit2", "INFANTIL");
  Texto(f, "DBEdit4", "4");
  f->SetActiveControl(Comp<TWinControl>(f, "DBEdit2"));
  EXPECT_EQ(driver->Last().Text, "O valor mínimo deve ser 5.");
  Texto(f, "DBEdit4", "5");
  for (const char* t : {"P", "M", "G"}) Tamanho(f, t);
  struct Caso {
    const char *tam, *mensagem;
  };
  for (const Caso& c : {Caso{"XX", "Tamanho não Existe."}, {"P", "Tamanho já Cadastrado, Escolha outro."}}) {
    SCOPED_TRACE(c.tam);
    Tamanho(f, c.tam);
    EXPECT_EQ(driver->Last().Text, c.mensagem);
    UserClick(Comp<TBitBtn>(f, "BitBtn4"));
  }
  // Deleting the size at position 2 leaves a gap; the next size takes the position after the last.
  auto* q = Comp<TVXQuery>(f, "VXQuery1");
  ASSERT_TRUE(q->Locate("TAMANHO", Variant("M")));
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BitBtn2"));
  Tamanho(f, "GG");
  EXPECT_EQ(Tamanhos("05"), "1|P\n3|G\n4|GG\n");
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "SbConfirmar"));
  EXPECT_EQ(Linhas("SELECT DESCRICAO, TAMANHO FROM FAIXA_001 WHERE CODIGO = '05'"), "INFANTIL|5\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'FAIXA DE PRODUTO' ORDER BY DESCRICAO"),
            "EXCLUSAO DO TAMANHO M NA FAIXA COD. 05\nINCLUSAO DA FAIXA COD. 05, DESC. INFANTIL, ESPACO ENTRE TAM. 5\n"
            "INCLUSAO DO TAMANHO G, POSICAO 3 NA FAIXA COD. 05\nINCLUSAO DO TAMANHO GG, POSICAO 4 NA FAIXA COD. 05\n"
            "INCLUSAO DO TAMANHO M, POSICAO 2 NA FAIXA COD. 05\nINCLUSAO DO TAMANHO P, POSICAO 1 NA FAIXA COD. 05\n");

  // A new range given up takes its sizes with it.
  UserClick(Comp<TBitBtn>(f, "btnincluir"));
  Texto(f, "DBEdit1", "06");
  Texto(f, "DBEdit2", "ADULTO");
  Texto(f, "DBEdit4", "5");
  Tamanho(f, "P");
  EXPECT_EQ(Tamanhos("06"), "1|P\n");
  UserClick(Comp<TBitBtn>(f, "SbDesistir"));
  EXPECT_EQ(Tamanhos("06"), "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM FAIXA_001 WHERE CODIGO = '06'"), "0");
}

// Altering a range with "Yes" gives every product of the range the items it lacks; existing items stay.
TEST_P(FaixasTest, AlteracaoCriaItensFaltantes) {
  Sql("UPDATE PRODUTO_001 SET FAIXA = '01' WHERE CODIGO = 'CAM01'");
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, COMPOSICAO, BARRA) "
      "VALUES ('CAM01', 'AZ', 'P', '0001', '000000', '1', 4, 1, 'ALGODAO', '7891234500014')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Comp<TVXTable>(f, "tbFaixa")->Locate("CODIGO", Variant("01")));
  EXPECT_FALSE(Comp<TBitBtn>(f, "BitBtn2")->Enabled());  // a product uses the range
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  Texto(f, "DBEdit2", "PMG");
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "SbConfirmar"));
  EXPECT_EQ(Linhas("SELECT TAM, QUANTIDADE, ORDEM, COMPOSICAO, BARRA FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' ORDER BY TAM"),
            "G|0|1|ALGODAO|\nM|0|1|ALGODAO|\nP|4|1|ALGODAO|7891234500014\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'FAIXA DE PRODUTO'"),
            "ALTERACAO DA FAIXA COD. 01 - DESC. DE P M G PARA PMG");

  // Unchanged, with "No": no item, no log row.
  Sql("DELETE FROM PA_ITEN_001 WHERE TAM = 'G'");
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  driver->Answer(mbNo);
  UserClick(Comp<TBitBtn>(f, "SbConfirmar"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_ITEN_001 WHERE CODIGO = 'CAM01'"), "2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'FAIXA DE PRODUTO'"), "1");

  // A range with sizes is not deleted.
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(driver->Last().Text, "Impossível Excluir Faixa: Possui Tamanhos Cadastrados.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM FAIXA_001 WHERE CODIGO = '01'"), "1");
}

INSTANTIATE_TEST_SUITE_P(Firebird, FaixasTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace
