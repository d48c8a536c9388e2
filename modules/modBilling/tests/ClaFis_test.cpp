// The NCM register and its ICMS rules driven as a user drives them: an NCM included with rules, the
// rules' key checks and duplicates, the IPI update of an alteration, the default mark, the IBPT and
// CEST imports from files, the copy of rules to another NCM and the delete refused by a product. The
// rules stored are read back by the tax functions of modCommon.
#include <gtest/gtest.h>

#include "FuncaoFat/Icms.h"
#include "Fiscais.h"
#include "Tabela.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

struct Regra {
  const char *uf, *tributacao, *pessoa, *modo, *operacao;
  double percentual;
  const char *natureza = "", *tabTrib = "";
  double fcp = 0;
};

class ClaFisTest : public FiscaisTest {
protected:
  TForm* Abre() {
    Entra("MASTER");
    TForm* f = AbreTela("modBilling", "TfmClaFis");
    EXPECT_NE(f, nullptr);
    return f;
  }
  // A rule typed into the rule list of the NCM under entry.
  void NovaRegra(TForm* f, const Regra& r) {
    auto* t = Comp<TClientDataSet>(f, "TbReducao");
    t->Append();
    t->FieldByName("UF")->SetAsString(r.uf);
    t->FieldByName("Tributacao")->SetAsString(r.tributacao);
    t->FieldByName("Tipo_Ent")->SetAsString(r.pessoa);
    t->FieldByName("Mod_Calc")->SetAsString(r.modo);
    t->FieldByName("Tp_Oper")->SetAsString(r.operacao);
    t->FieldByName("Perc_Reducao")->SetAsFloat(r.percentual);
    t->FieldByName("Natureza")->SetAsString(r.natureza);
    t->FieldByName("Tab_Trib")->SetAsString(r.tabTrib);
    t->FieldByName("Perc_FCP")->SetAsFloat(r.fcp);
    t->Post();
  }
  void Inclui(TForm* f, const char* ncm, const char* descricao) {
    Clica(f, "Btincluir");
    Texto(f, "DBEdit2", ncm);
    Texto(f, "DBEdit3", descricao);
    Foca(f, "EdtIPI");
  }
  const std::string kReducao =
      "SELECT TABFIS, ESTADO, TIPO, TRIBUTACAO, MOD_CALC, TP_OPER, NATUREZA, TABTRIB FROM REDUCAO_001 ORDER BY TABFIS, "
      "ESTADO, MOD_CALC";
};

const Regra kReducaoSP{"SP", "N - Normal c/ Substituição", "2 - Juridica", "9 - Redução Base Cálculo", "", 33.33,
                       "5101", "020"};

// A new NCM takes the next code; its rules are stored with it (a rule without an operation kind as
// "V"), one audit row; the tax function finds the rule for a customer of that state.
TEST_P(ClaFisTest, IncluiComRegrasLidasPelaReducao) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Inclui(f, "61091000", "CAMISETAS DE MALHA");
  EXPECT_EQ(Comp<TDBEdit>(f, "DBEdit1")->Text(), "01");
  NovaRegra(f, kReducaoSP);
  NovaRegra(f, {"MG", "A - Normal s/ Substituição", "1 - Fisica", "8 - Diferimento de ICMS", "Devolução", 10});
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Mensagens(), "");
  EXPECT_EQ(Linhas("SELECT CODIGO, DESCRICAO, TIPO, IND_ESCALA, ESP_FIS FROM TABFIS_001"),
            "01|61091000|CAMISETAS DE MALHA|0|0\n");
  EXPECT_EQ(Linhas(kReducao), "01|MG|1|A|8|D||\n01|SP|2|N|9|V|5101|020\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, OPERACAO FROM LOG"), "INCLUSAO DA CLASSIF FISCAL 01|Inclusão\n");
  // Reloaded, the stored codes show as their labels.
  auto* t = Comp<TClientDataSet>(f, "TbReducao");
  ASSERT_TRUE(t->Locate("UF", Variant("SP")));
  EXPECT_EQ(t->FieldByName("Tp_Oper")->AsString(), "Vozuv/Compra");
  EXPECT_EQ(t->FieldByName("Mod_Calc")->AsString(), "9 - Redução Base Cálculo");

  for (const char* s : {"INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO) VALUES ('35', 'SP', 'SAO PAULO')",
                        "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')",
                        "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('01001000', '3550308')",
                        "UPDATE ENTIDADE_001 SET CEP = '01001000', TIPO = '2', SIMPLES = 'N' WHERE CODCLI = '00001'"})
    Sql(s);
  String natureza = "5102", tabTrib = "000", destaca = "S";
  EXPECT_DOUBLE_EQ(FuncaoFat::ReducaoICMS("01", "00001", "", natureza, tabTrib, destaca), 33.33);
  EXPECT_EQ(natureza, "5101");
  EXPECT_EQ(tabTrib, "020");
  EXPECT_EQ(destaca, "S");
}

// Rules shown without a key refuse the confirmation; a second rule of the same six keys is refused
// when posted. Nothing is stored.
TEST_P(ClaFisTest, ChavesDasRegras) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Inclui(f, "61091000", "CAMISETAS");
  NovaRegra(f, kReducaoSP);
  EXPECT_THROW(NovaRegra(f, kReducaoSP), EAbort);
  EXPECT_EQ(Mensagens(), "Configuração Tributária já cadastrada.\n");
  auto* t = Comp<TClientDataSet>(f, "TbReducao");
  EXPECT_EQ(t->State(), dsEdit);
  t->FieldByName("Mod_Calc")->SetAsString("");
  t->Post();
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Campos chave não preenchidos.");
  EXPECT_TRUE(Comp<TControl>(f, "PainelConfirma")->Visible());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFIS_001"), "0");
  Clica(f, "SbDesistir");
  EXPECT_EQ(t->RecordCount(), 0);
}

// An alteration asks for the materials' and products' IPI; the answers choose the updates and the
// audit text; a default NCM takes the mark from every other one.
TEST_P(ClaFisTest, AlteracaoComIPIEPadrao) {
  struct Caso {
    TMsgDlgBtn materiais, produtos;
    const char* sufixo;
    const char *ipiMaterial, *ipiProduto;
  };
  const Caso casos[] = {
      {mbYes, mbYes, " / ATUALIZADO ALÍQUOTA DE IPI NOS PRODUTOS - ATUALIZADO ALÍQUOTA DE IPI NOS MATERIAIS", "7", "7"},
      {mbYes, mbNo, " / ATUALIZADO ALÍQUOTA DE IPI NOS MATERIAIS", "7", "0"},
      {mbNo, mbNo, "", "0", "0"},
  };
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, IPI, PADRAO) VALUES ('01', '61091000', 0, 'N')");
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, IPI, PADRAO) VALUES ('02', '62034200', 0, 'S')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* tb = dynamic_cast<TDataSet*>(Tabela->FindComponent("tbTabFis"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sufixo);
    Sql("DELETE FROM LOG");
    Sql("UPDATE TABFIS_001 SET IPI = 0, PADRAO = CASE WHEN CODIGO = '02' THEN 'S' ELSE 'N' END");
    Sql("UPDATE MATERIAL_001 SET CODFIS = '01', IPI = 0");
    Sql("UPDATE PRODUTO_001 SET CODFIS = '01', IPI = 0");
    tb->Refresh();
    ASSERT_TRUE(tb->Locate("CODIGO", Variant("01")));
    Clica(f, "BtnAltera");
    Texto(f, "EdtIPI", "7");
    if (!Comp<TDBCheckBox>(f, "CbPadrao")->Checked()) Clica(f, "CbPadrao");
    driver->Answer(c.materiais).Answer(c.produtos);
    Clica(f, "SbConfirmar");
    EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG"), "ALTERACAO DA CLASSIF FISCAL 01" + std::string(c.sufixo) + "\n");
    EXPECT_EQ(Linhas("SELECT DISTINCT IPI FROM MATERIAL_001"), std::string(c.ipiMaterial) + "\n");
    EXPECT_EQ(Linhas("SELECT DISTINCT IPI FROM PRODUTO_001"), std::string(c.ipiProduto) + "\n");
    EXPECT_EQ(Linhas("SELECT CODIGO, PADRAO FROM TABFIS_001 ORDER BY CODIGO"), "01|S\n02|N\n");
  }
}

// The IBPT table: NCMs match with or without the dots of their formatting, the last line wins, a
// short line gives 0; the NCM under entry takes its rate too.
TEST_P(ClaFisTest, ImportaIBPT) {
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, IBPT) VALUES ('01', '61091000', 1)");
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, IBPT) VALUES ('02', '6203.42.00', 1)");
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, IBPT) VALUES ('03', '38151210', 1)");
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, IBPT) VALUES ('04', '99999999', 1)");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(Comp<TControl>(f, "PainelDados")->Enabled());  // the imports only while an NCM is entered
  Clica(f, "BtnAltera");
  driver->AnswerInput(VX_BILLING_DADOS "/ibpt.csv").Answer(mbYes);
  Clica(f, "btnAbrirArq");
  EXPECT_EQ(driver->Last().Text, "Alíquotas Nacionais, atualizado com Sucesso.");
  EXPECT_EQ(Comp<TDBEdit>(f, "EdtIBPT")->Text(), "31,45");
  EXPECT_EQ(Linhas("SELECT CODIGO, CAST(IBPT * 100 AS INTEGER) FROM TABFIS_001 ORDER BY CODIGO"),
            "01|3145\n02|2710\n03|0\n04|100\n");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Valor("SELECT CAST(IBPT * 100 AS INTEGER) FROM TABFIS_001 WHERE CODIGO = '01'"), "3145");
}

// The CEST workbook: items trimmed, numeric cells as displayed, an NCM that has a CEST kept; a file
// that is no workbook refused with its message.
TEST_P(ClaFisTest, ImportaCEST) {
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO) VALUES ('01', '61091000')");
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO) VALUES ('02', '61099000')");
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, CEST) VALUES ('03', '62034200', '9999999')");
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO) VALUES ('04', '38151210')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BtnAltera");
  driver->AnswerInput(VX_BILLING_DADOS "/ibpt.csv");
  Clica(f, "SbImportaCest");
  EXPECT_EQ(driver->Last().Text, "Arquivo inválido. Tente novamente com um arquivo .xls");
  driver->AnswerInput(VX_BILLING_DADOS "/cest.xls");
  Clica(f, "SbImportaCest");
  EXPECT_EQ(driver->Last().Text, "Processo Concluído.");
  EXPECT_EQ(Comp<TDBEdit>(f, "EdtCEST")->Text(), "28.038.00");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Linhas("SELECT CODIGO, CEST FROM TABFIS_001 ORDER BY CODIGO"),
            "01|28.038.00\n02|28.038.00\n03|9999999\n04|100100\n");
}

// "Duplicar Cadastro" copies the stored rules the target lacks, without their FCP; an unknown target
// changes nothing.
TEST_P(ClaFisTest, DuplicaRegras) {
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO) VALUES ('01', '61091000')");
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO) VALUES ('02', '61099000')");
  const char* regra = "INSERT INTO REDUCAO_001 (TABFIS, ESTADO, TIPO, TRIBUTACAO, MOD_CALC, TP_OPER, REDUCAO, PERC_FCP) "
                      "VALUES ('%s', '%s', '2', 'N', '9', 'V', %s, 2)";
  auto insere = [&](const char* fis, const char* uf, const char* red) {
    char s[400];
    snprintf(s, sizeof s, regra, fis, uf, red);
    Sql(s);
  };
  insere("01", "SP", "10");
  insere("01", "MG", "20");
  insere("02", "SP", "50");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Comp<TPageControl>(f, "PageControl1")->SelectTabByUser(Comp<TTabSheet>(f, "tabReducao"));
  driver->AnswerInput("77");
  UserMenuClick(Comp<TMenuItem>(f, "DuplicarCadastro1"));
  EXPECT_EQ(driver->Last().Text, "Class. Fiscal inválida.");
  driver->AnswerInput("02");
  UserMenuClick(Comp<TMenuItem>(f, "DuplicarCadastro1"));
  EXPECT_EQ(Linhas("SELECT TABFIS, ESTADO, REDUCAO, PERC_FCP FROM REDUCAO_001 ORDER BY TABFIS, ESTADO"),
            "01|MG|20|2\n01|SP|10|2\n02|MG|20|\n02|SP|50|2\n");
  EXPECT_EQ(Comp<TDBEdit>(f, "DBEdit1")->Text(), "02");
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbReducao")->RecordCount(), 2);
}

// A classification of a product cannot be deleted; a free one goes with its rules.
TEST_P(ClaFisTest, Exclusao) {
  Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO) VALUES ('01', '61091000')");
  Sql("INSERT INTO REDUCAO_001 (TABFIS, ESTADO, TIPO, TRIBUTACAO, MOD_CALC, TP_OPER) VALUES ('01', 'SP', '2', 'N', '9', 'V')");
  Sql("UPDATE PRODUTO_001 SET CODFIS = '01' WHERE CODIGO = 'CAM01'");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Classificação fiscal vinculada ao cadastro de produtos.\nImpossível Excluir ");
  EXPECT_EQ(driver->Last().Caption, "Quelvo Sistemas");
  Sql("UPDATE PRODUTO_001 SET CODFIS = NULL");
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFIS_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM REDUCAO_001"), "0");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG"), "EXCLUSAO DA CLASSIF FISCAL 01\n");
}

VX_DB_SERVERS(ClaFisTest);

}  // namespace
