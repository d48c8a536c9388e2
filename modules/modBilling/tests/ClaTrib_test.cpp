// The tax situation codes driven as a user drives them: a code included per tax, the tabs of each tax,
// the natures per state and origin typed and stored by "Gravar" (other origins and the benefit rows
// untouched), the benefit and framing lists, which the invoice functions of modCommon read.
#include <gtest/gtest.h>

#include "Fiscais.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class ClaTribTest : public FiscaisTest {
protected:
  TForm* Abre() {
    Entra("MASTER");
    for (const char* s : {"INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO) VALUES ('35', 'SP', 'SAO PAULO')",
                          "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO) VALUES ('42', 'SC', 'SANTA CATARINA')",
                          "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO) VALUES ('31', 'MG', 'MINAS GERAIS')",
                          "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, ALIQUOTA) VALUES ('5101', 'VENDA', 18)",
                          "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, ALIQUOTA) VALUES ('6101', 'VENDA FORA', 12)"})
      Sql(s);
    TForm* f = AbreTela("modBilling", "TfmClaTrib");
    EXPECT_NE(f, nullptr);
    return f;
  }
  void Inclui(TForm* f, const char* codigo, int tipo, const char* descricao) {
    Clica(f, "Btincluir");
    Comp<TComboBox>(f, "CbTipo")->SelectByUser(tipo);
    Texto(f, "DBEdit1", codigo);
    Texto(f, "DBEdit2", descricao);
    Foca(f, "EdtOperacao");
  }
  // The nature typed into the nature column of a list's grid, then Tab.
  void DigitaNatureza(TForm* f, const char* grade, const char* codigo) {
    auto* g = Comp<TVXDBGrid>(f, grade);
    Foca(f, grade);
    g->SetSelectedField(g->DataSource()->DataSet()->FieldByName("CFOP"));
    g->SetEditorMode(true);
    g->SetEditText(codigo);
    f->PressKey(VK_TAB);
  }
};

// A code stored for ICMS may be stored again for IPI, not again for ICMS; each confirmation is logged
// with the tax list's text.
TEST_P(ClaTribTest, CodigoPorImposto) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Inclui(f, "000", 0, "TRIBUTADA INTEGRALMENTE");
  Clica(f, "SbConfirmar");
  Inclui(f, "000", 1, "SAIDA TRIBUTADA");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Mensagens(), "");
  Inclui(f, "000", 0, "DE NOVO");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Tributação já cadastrada para este Imposto.");
  EXPECT_TRUE(Comp<TControl>(f, "PainelConfirma")->Visible());
  Clica(f, "SbDesistir");
  EXPECT_EQ(Linhas("SELECT CODIGO, TIPO, DESCRICAO, TP_CALC FROM TABTRI_001 ORDER BY TIPO"),
            "000|IC|TRIBUTADA INTEGRALMENTE|V\n000|IP|SAIDA TRIBUTADA|V\n");
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO, OPERACAO FROM LOG ORDER BY DESCRICAO"),
            "CADASTRO DE CST|INCLUSÃO CODIGO CST 000 TIPO IC  - ICMS|Inclusão\n"
            "CADASTRO DE CST|INCLUSÃO CODIGO CST 000 TIPO IP  - IPI|Inclusão\n");
}

// The tabs follow the stored tax of the code shown.
TEST_P(ClaTribTest, AbasDoImposto) {
  Sql("INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO) VALUES ('000', 'IC', 'ICMS')");
  Sql("INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO) VALUES ('50', 'IP', 'IPI')");
  Sql("INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO) VALUES ('01', 'PI', 'PIS')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* tb = dynamic_cast<TDataSet*>(Tabela->FindComponent("tbTabTri"));
  ASSERT_NE(tb, nullptr);
  const std::pair<const char*, const char*> casos[] = {{"IC", "110"}, {"IP", "001"}, {"PI", "000"}};
  for (auto [tipo, abas] : casos) {
    SCOPED_TRACE(tipo);
    ASSERT_TRUE(tb->Locate("TIPO", Variant(tipo)));
    std::string vistas;
    for (const char* a : {"tsUF", "tsBenef", "tsIPI"}) vistas += Comp<TTabSheet>(f, a)->TabVisible() ? "1" : "0";
    EXPECT_EQ(vistas, abas);
    EXPECT_EQ(Comp<TComboBox>(f, "CbTipo")->Text().substr(0, 2), tipo);
  }
}

// The natures of the states for one origin: typed with Tab (an unknown nature refused, the row keeping
// its own), stored by "Gravar" for the states given one; the rows of another origin and the benefit
// rows of the code stay; the benefit list is stored the same way and read by the NF-e functions' query.
TEST_P(ClaTribTest, NaturezasPorEstadoEBeneficios) {
  Sql("INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO) VALUES ('000', 'IC', 'ICMS')");
  Sql("INSERT INTO TRIBCST_001 (CODTRIB, TIPO, NATUREZA, UF, ORIGEM) VALUES ('000', 'IC', '6101', 'SC', '1')");
  Sql("INSERT INTO TRIBCST_001 (CODTRIB, TIPO, NATUREZA, UF, ORIGEM) VALUES ('000', 'IC', '6101', 'MG', '0')");
  Sql("INSERT INTO TRIBCST_001 (CODTRIB, TIPO, NATUREZA, UF, ORIGEM, COD_BENEF) VALUES ('000', 'IC', '5101', '0', '0', 'SP000001')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* icms = Comp<TClientDataSet>(f, "TbICMS");
  EXPECT_EQ(icms->RecordCount(), 3);  // blank origin: every state, none with a nature
  Clica(f, "BtnAltera");
  EXPECT_TRUE(Comp<TControl>(f, "DBGrid2")->Enabled());
  Comp<TComboBox>(f, "CbOrigem")->SelectByUser(1);  // "0 - Nacional"
  ASSERT_TRUE(icms->Locate("UF", Variant("MG")));
  EXPECT_EQ(icms->FieldByName("CFOP")->AsString(), "6101");
  ASSERT_TRUE(icms->Locate("UF", Variant("SP")));
  DigitaNatureza(f, "DBGrid2", "9999");
  EXPECT_EQ(driver->Last().Text, "Natureza Inválida.");
  EXPECT_EQ(icms->FieldByName("CFOP")->AsString(), "");
  ASSERT_TRUE(icms->Locate("UF", Variant("SP")));
  DigitaNatureza(f, "DBGrid2", "5101");
  EXPECT_EQ(icms->FieldByName("Natureza")->AsString(), "VENDA");
  EXPECT_DOUBLE_EQ(icms->FieldByName("ICMS")->AsFloat(), 18);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Linhas("SELECT UF, ORIGEM, NATUREZA, COD_BENEF FROM TRIBCST_001 ORDER BY UF, ORIGEM"),
            "0|0|5101|SP000001\nMG|0|6101|\nSC|1|6101|\nSP|0|5101|\n");
  // benefits: one more nature with its code
  auto* benef = Comp<TClientDataSet>(f, "TbBenef");
  EXPECT_EQ(benef->RecordCount(), 1);
  benef->Append();
  benef->Post();
  DigitaNatureza(f, "DBGrid4", "6101");
  benef->Edit();
  benef->FieldByName("Benef")->SetAsString("SP000002");
  benef->Post();
  Clica(f, "BitBtn3");
  EXPECT_EQ(Linhas("SELECT NATUREZA, COD_BENEF FROM TRIBCST_001 WHERE UF = '0' ORDER BY NATUREZA"),
            "5101|SP000001\n6101|SP000002\n");
  EXPECT_EQ(Valor("SELECT COD_BENEF FROM TRIBCST_001 WHERE CODTRIB = '000' AND TIPO = 'IC' AND NATUREZA = '6101' "
                  "AND UF = '0'"),
            "SP000002");
  Clica(f, "SbDesistir");
  EXPECT_FALSE(Comp<TControl>(f, "DBGrid2")->Enabled());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TRIBCST_001"), "5");  // stored by "Gravar", not undone by Desistir
}

VX_DB_SERVERS(ClaTribTest);

}  // namespace
