// The product listing: the registration period, products against prototypes, the colours and the
// ordered quantities of the options, the price of the chosen table and term, the family lists and
// the group refused on leaving its edit.
#include <gtest/gtest.h>

#include "Catalogo.h"
#include "CpoBusca.h"
#include "Pesquisa.h"
#include "VXQuery.h"
#include "VXDateEdit.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class RelCadastroTest : public CatalogoTest {
protected:
  void SetUp() override {
    CatalogoTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "UPDATE PRODUTO_001 SET DATA_CAD = '2024-05-10', GRUPO = '01', CODFIS = '001', CODTRIB = '000', "
             "FAMILIA = 'F1' WHERE CODIGO = 'CAM01'",
             "UPDATE PRODUTO_001 SET DATA_CAD = '2024-06-01', GRUPO = '01', FAMILIA = 'F2' WHERE CODIGO = 'CAL01'",
             "INSERT INTO PRODUTO_001 (CODIGO, PROTOTIPO, DESCRICAO, DATA_CAD, ATIVO) VALUES ('', '0007', 'PROTO', "
             "'2024-05-11', 'S')",
             "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, ATIVO) VALUES ('SEM01', 'SEM DATA', 'S')",
             "INSERT INTO FAMILIA_001 (CODIGO, DESCRICAO, GRUPO) VALUES ('F0', 'VESTUARIO', '')",
             "INSERT INTO FAMILIA_001 (CODIGO, DESCRICAO, GRUPO) VALUES ('F1', 'MALHA', 'F0')",
             "INSERT INTO FAMILIA_001 (CODIGO, DESCRICAO) VALUES ('F2', 'JEANS')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA) VALUES "
             "('CAM01', 'AZ', 'P', '0001', '000000', '1', 0, '7890000000017')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES "
             "('CAM01', 'PR', 'P', '0001', '000000', '1', 0)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F) VALUES ('1', 1, 'CAM01', 'AZ', 'P', 3, 1)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F) VALUES ('2', 1, 'CAM01', 'PR', 'P', 4, 2)",
             "INSERT INTO TABPRECO_001 (CODIGO, REGIAO, VARIANTE, GRUPO_COR, COR, FAIXA_PRECO, TIPO, PRECO_00, PRECO_28) "
             "VALUES ('CAM01', 'SP', '', '', '', '', 'V', 10, 12.5)",
             "INSERT INTO PRO_FLUXO_001 (CODIGO, PARTE, FLUXO) VALUES ('CAM01', '01', '001')",
             "INSERT INTO PRO_FLUXO_001 (CODIGO, PARTE, FLUXO) VALUES ('CAM01', '02', '001')",
         })
      Sql(s);
    f = AbreTela("modCatalog", "TfmRelCadastro");
    ASSERT_NE(f, nullptr);
    lista = Comp<TClientDataSet>(f, "tbRelatorio");
  }
  // The codes listed, in order.
  std::string Consulta() {
    UserClick(Comp<TBitBtn>(f, "btnConsultar"));
    std::string r;
    for (lista->First(); !lista->Eof(); lista->Next()) r += lista->FieldByName("Codigo")->AsString() + ";";
    return r;
  }
  String Campo(const char* codigo, const char* campo) {
    return lista->Locate("Codigo", Variant(String(codigo))) ? lista->FieldByName(campo)->AsString() : String("?");
  }
  TForm* f = nullptr;
  TClientDataSet* lista = nullptr;
};

TEST_P(RelCadastroTest, PeriodoTipoEOpcoes) {
  EXPECT_EQ(Comp<TVXDateEdit>(f, "dtDe")->Text(), "01/01/1980");
  EXPECT_FALSE(Comp<TBitBtn>(f, "btnImprimir")->Enabled());
  // Every product dated in the default span once, whatever its flow rows; the undated one left out.
  EXPECT_EQ(Consulta(), ";CAL01;CAM01;");
  EXPECT_TRUE(Comp<TBitBtn>(f, "btnImprimir")->Enabled());
  EXPECT_EQ(Campo("CAM01", "Opcoes"), "NNNN");
  EXPECT_EQ(Campo("CAM01", "Barra"), "7890000000017");
  EXPECT_EQ(Campo("CAM01", "DescFis"), "61091000");
  EXPECT_EQ(Campo("CAM01", "DescTri"), "TRIBUTADA");
  EXPECT_EQ(Campo("CAM01", "Desc_Grupo_Familia"), "VESTUARIO");
  EXPECT_EQ(Campo("CAM01", "Cor"), "");

  struct Caso {
    int tipo;
    const char* esperado;
  };
  for (const Caso& c : {Caso{1, "CAL01;CAM01;"}, Caso{2, ";"}}) {
    Comp<TRadioGroup>(f, "rgTipo")->SetItemIndex(c.tipo);
    EXPECT_EQ(Consulta(), c.esperado) << c.tipo;
  }
  EXPECT_EQ(Campo("", "Prototipo"), "0007");

  Comp<TRadioGroup>(f, "rgTipo")->SetItemIndex(1);
  Comp<TVXDateEdit>(f, "dtAte")->SetText("31/05/2024");
  Comp<TCheckBox>(f, "cbPorCores")->SetChecked(true);
  Comp<TCheckBox>(f, "cbQtdeVendida")->SetChecked(true);
  Comp<TEdit>(f, "edtTabela")->SetText("SP");
  Comp<TComboBox>(f, "cbPrazo")->SetItemIndex(4);  // 28 days
  EXPECT_EQ(Consulta(), "CAM01;");
  EXPECT_EQ(Campo("CAM01", "Opcoes"), "NSSN");
  EXPECT_EQ(Campo("CAM01", "Cor"), "AZ / PR / ");
  EXPECT_EQ(Campo("CAM01", "CorDesc"), "AZ-AZUL / PR-PRETO / ");
  EXPECT_EQ(lista->FieldByName("Qtde")->AsFloat(), 7);
  EXPECT_EQ(lista->FieldByName("Qtde_Fat")->AsFloat(), 3);
  EXPECT_EQ(lista->FieldByName("Preco")->AsFloat(), 12.5);
}

TEST_P(RelCadastroTest, ListasEGrupo) {
  Comp<TEdit>(f, "edtFamilia")->SetText("'F2','F9'");
  EXPECT_EQ(Consulta(), "CAL01;");
  UserClick(Comp<TBitBtn>(f, "btLimpaFamilia"));
  EXPECT_EQ(Comp<TEdit>(f, "edtFamilia")->Text(), "");
  Comp<TEdit>(f, "edtFluxo")->SetText("001");
  EXPECT_EQ(Consulta(), "CAM01;");
  Comp<TEdit>(f, "edtFluxo")->SetText("");

  auto* grupo = Comp<TEdit>(f, "edtGrupo");
  f->SetActiveControl(grupo);
  grupo->SetText("01");
  EXPECT_EQ(Comp<TEdit>(f, "edtDescGrupo")->Text(), "CAMISETAS");
  grupo->SetText("99");
  EXPECT_EQ(Comp<TEdit>(f, "edtDescGrupo")->Text(), "");
  f->SetActiveControl(Comp<TEdit>(f, "edtFornec"));
  EXPECT_EQ(driver->Last().Text, "Grupo Inválido.");
  EXPECT_EQ(f->ActiveControl(), grupo);
  Comp<TBitBtn>(f, "btnConsultar")->Click();  // the query still runs with the typed group
  EXPECT_EQ(lista->RecordCount(), 0);
}

// The graphic listing: one line per product, and under it the lines of the options chosen.
TEST_P(RelCadastroTest, ImprimeAListagem) {
  UsaRelatorios();
  Parametro("SIS", 20, "S");  // graphic reports
  Comp<TRadioGroup>(f, "rgTipo")->SetItemIndex(1);
  Comp<TCheckBox>(f, "cbPorCores")->SetChecked(true);
  EXPECT_EQ(Consulta(), "CAL01;CAM01;");
  const size_t n = driver->Shown.size();
  EscolheRelatorioGrafico();
  UserClick(Comp<TBitBtn>(f, "btnImprimir"));
  ASSERT_EQ(driver->Shown.size(), n + 1) << driver->Last().Text;  // the print-mode box only
  const std::string texto = TextoImpresso(f);
  for (const char* e : {"RELAÇÃO DE PRODUTOS CADASTRADOS", "CAM01", "CAL01", "7890000000017", "Cores: AZ-AZUL / PR-PRETO / "})
    EXPECT_NE(texto.find(e), std::string::npos) << e << "\n" << texto;
  EXPECT_EQ(texto.find("Quantidade Vendida:"), std::string::npos) << texto;  // an option not chosen
}

VX_DB_SERVERS(RelCadastroTest);

}  // namespace

// The unit searches are keyed on the unit column of the unit register: the chosen unit fills its edit.
TEST_P(RelCadastroTest, PesquisaDeUnidade) {
  InstalaPacote("modMasterData");
  Sql("INSERT INTO UNIDADE_001 (UNIDADE, DESCRICAO) VALUES ('PCT', 'PACOTE')");
  driver->AnswerModal([&](TCustomForm& m) {
    auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
    if (!busca.QryBusca->Active() || !busca.QryBusca->Locate("UNIDADE", Variant(String("PCT"))))
      return m.PressKey(VK_ESCAPE);
    UserClick(busca.BitBtn2);
  });
  UserClick(Comp<TSpeedButton>(f, "PqUnidade"));
  EXPECT_EQ(Comp<TEdit>(f, "edtUnidade")->Text(), "PCT");
}
