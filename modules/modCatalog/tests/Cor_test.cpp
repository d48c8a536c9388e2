// The colour register: the code proposed from the group, the log texts, and the deletes refused by
// stock items, by orders, and the one asked about for a technical sheet.
#include <gtest/gtest.h>

#include "Catalogo.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class CorTest : public CatalogoTest {
protected:
  void SetUp() override {
    CatalogoTest::SetUp();
    if (IsSkipped()) return;
    Parametro("PRO", 160, "3");
    for (const char* s : {"INSERT INTO GRUPO_COR_001 (CODIGO, DESCRICAO) VALUES ('12', 'VERDES')",
                          "INSERT INTO GRUPO_COR_001 (CODIGO, DESCRICAO) VALUES ('13', 'AMARELOS')",
                          "INSERT INTO GRUPO_COR_001 (CODIGO, DESCRICAO) VALUES ('14', 'VERMELHOS')",
                          "INSERT INTO CADCOR_001 (COR, DESCRICAO, GRUPO) VALUES ('12012', 'VERDE MUSGO', '12')",
                          "INSERT INTO CADCOR_001 (COR, DESCRICAO, GRUPO) VALUES ('14A01', 'VINHO', '14')"})
      Sql(s);
  }
  TForm* Abre() {
    Entra("MASTER");
    return AbreTela("modCatalog", "TfmCor");
  }
  // Include up to the code: the group typed, the code edit entered.
  String Propoe(TForm* f, const char* grupo) {
    UserClick(Comp<TBitBtn>(f, "Btincluir"));
    Comp<TDBEdit>(f, "EdtCodGrupo")->SetText(grupo);
    f->SetActiveControl(Comp<TDBEdit>(f, "DBEdit1"));
    return Comp<TDBEdit>(f, "DBEdit1")->Text();
  }
};

TEST_P(CorTest, PropoeCodigoPeloGrupo) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Cadastro de Cor");
  EXPECT_EQ(Propoe(f, "12"), "12013");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDesGrupo")->Text(), "VERDES");
  Comp<TDBEdit>(f, "DBEdit2")->SetText(" VERDE ");
  UserClick(Comp<TBitBtn>(f, "SbConfirmar"));
  EXPECT_EQ(Linhas("SELECT COR, DESCRICAO, GRUPO FROM CADCOR_001 WHERE COR = '12013'"), "12013|VERDE|12\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE CORES'"), "INCLUSÃO DA COR 12013 - VERDE");

  EXPECT_EQ(Propoe(f, "13"), "13000");  // a group without colours
  UserClick(Comp<TBitBtn>(f, "SbDesistir"));
  driver->Clear();
  Propoe(f, "14");  // the sequence holds letters
  EXPECT_EQ(driver->Last().Text, "Cor com letras no código. O novo código deve ser cadastrado manualmente.");
  UserClick(Comp<TBitBtn>(f, "SbDesistir"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CADCOR_001"), "6");
}

TEST_P(CorTest, ExclusaoRecusadaOuPerguntada) {
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'AZ', 'P', '0001', '000000', '1', 0)");
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE) VALUES ('1', 1, 'CAM01', 'PR', 'P', 3)");
  Sql("INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAM01', 'FIO01', 1, 'ZZ', 'BR')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* tb = dynamic_cast<TDataSet*>(f->FindComponent("TbCor"));
  ASSERT_NE(tb, nullptr);
  struct Caso {
    const char* cor;
    std::vector<TMsgDlgBtn> respostas;
    const char* mensagem;
    const char* resta;
  };
  const Caso casos[] = {
      {"AZ", {}, " Cor Utilizada na Tabela Produto.. Não é possível excluí-lo.", "1"},
      {"PR", {}, "Esta cor está sendo usada. Não pode ser excluída.", "1"},
      {"BR", {mbNo}, "Esta cor está sendo usada. Não pode ser excluída.", "1"},
      {"BR", {mbYes, mbYes}, "Deseja eliminar este Registro?", "0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cor);
    ASSERT_TRUE(tb->Locate("COR", Variant(c.cor)));
    for (auto r : c.respostas) driver->Answer(r);
    UserClick(Comp<TBitBtn>(f, "BtExcluir"));
    EXPECT_EQ(driver->Last().Text, c.mensagem);
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM CADCOR_001 WHERE COR = '") + c.cor + "'"), c.resta);
  }
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE CORES'"), "EXCLUSÃO DA COR BR - BRANCO");
}

// "Consumos" positions the shared colour table, held open by the screen, and opens the consultation;
// closing the screen releases the table.
TEST_P(CorTest, ConsumosPosicionaACorCompartilhada) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Comp<TDataSet>(f, "TbCor")->Locate("COR", Variant("PR")));
  const size_t n = driver->Shown.size();
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Shown.size(), n) << driver->Last().Text;
  ASSERT_TRUE(Tabela->tbCor->Active());
  EXPECT_EQ(Tabela->tbCor->FieldByName("COR")->AsString(), "PR");
  EXPECT_NE(Application->FindComponent("FmConsMatCor"), nullptr);
  f->Close();
  Application->ProcessMessages();
  EXPECT_FALSE(Tabela->tbCor->Active());
}

// The print lists the colours as filtered, under the company's name.
TEST_P(CorTest, ImprimeAListaFiltrada) {
  UsaRelatorios();
  Sql("UPDATE EMPRESA SET EMP_NOME = 'MALHARIA TESTE' WHERE EMP_PAT = '_001'");
  Sql("UPDATE CADCOR_001 SET PANTONE = '19-4052' WHERE COR = '12012'");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(Comp<TBitBtn>(f, "SbConsulta")->Visible());
  ASSERT_TRUE(Comp<TBitBtn>(f, "BtnImprimir")->Visible());
  Comp<TEdit>(f, "edtFGrupo")->SetText("12");
  UserClick(Comp<TBitBtn>(f, "BitBtn2"));
  const size_t n = driver->Shown.size();
  UserClick(Comp<TBitBtn>(f, "BtnImprimir"));
  ASSERT_EQ(driver->Shown.size(), n) << driver->Last().Text;
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr);
  auto* rep = Comp<TprReport>(f, "prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0);
  std::string texto;
  for (auto& o : rep->GetEndPage(0).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"MALHARIA TESTE", "Relátorio Cadastro de Cor", "12012", "VERDE MUSGO", "19-4052"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  EXPECT_EQ(texto.find("VINHO"), std::string::npos) << texto;
}

INSTANTIATE_TEST_SUITE_P(Firebird, CorTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace
