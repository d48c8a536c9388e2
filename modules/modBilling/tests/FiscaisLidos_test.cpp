// The fiscal tables registered on their screens, one after the other as a user would, and read back
// by the tax functions of modCommon: a tax situation code, a nature of operation pointing to it, an
// NCM with its IBPT rate imported from a file and its ICMS rules pointing to both; the base reduction
// and the interstate difference of an item of that NCM sold to a customer of another state.
#include <gtest/gtest.h>

#include "FuncaoFat/Icms.h"
#include "Fiscais.h"
#include "vcl/dbctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class FiscaisLidosTest : public FiscaisTest {};

TEST_P(FiscaisLidosTest, CadastradosNasTelasELidosPeloCalculo) {
  Entra("MASTER");
  for (const char* s : {"INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO, ALIQUOTA, ALIQ_INT, PERC_FCP) "
                        "VALUES ('31', 'MG', 'MINAS GERAIS', 12, 18, 2)",
                        "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3106200', 'BELO HORIZONTE', 'MG')",
                        "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('30110000', '3106200')",
                        "UPDATE ENTIDADE_001 SET CEP = '30110000', TIPO = '2', SIMPLES = 'N' WHERE CODCLI = '00001'"})
    Sql(s);
  // the tax situation code
  TForm* cst = AbreTela("modBilling", "TfmClaTrib");
  ASSERT_NE(cst, nullptr);
  Clica(cst, "Btincluir");
  Comp<TComboBox>(cst, "CbTipo")->SelectByUser(0);
  Texto(cst, "DBEdit1", "020");
  Texto(cst, "DBEdit2", "COM REDUCAO DE BASE");
  Foca(cst, "EdtOperacao");
  Clica(cst, "SbConfirmar");
  // the nature, pointing to it
  TForm* nat = AbreTela("modBilling", "TfmNatureza");
  ASSERT_NE(nat, nullptr);
  Clica(nat, "Btincluir");
  Texto(nat, "DBEdit1", "6108");
  Texto(nat, "DBEdit2", "VENDA A NAO CONTRIBUINTE FORA DO ESTADO");
  Texto(nat, "EdtCfop", "6108");
  Comp<TComboBox>(nat, "CbAntecipa")->SelectByUser(0);
  Comp<TDBComboBox>(nat, "CbTpBase")->SelectByUser(0);
  Comp<TDBComboBox>(nat, "CbDupli")->SelectByUser(0);
  Texto(nat, "EdtCodTrib", "020");
  Foca(nat, "DBEdit2");
  for (int i = 0; i < 3 && !Comp<TDBCheckBox>(nat, "CbConsFinal")->Checked(); ++i) Clica(nat, "CbConsFinal");
  Clica(nat, "SbConfirmar");
  // the NCM with its IBPT rate and its rules
  TForm* ncm = AbreTela("modBilling", "TfmClaFis");
  ASSERT_NE(ncm, nullptr);
  Clica(ncm, "Btincluir");
  Texto(ncm, "DBEdit2", "6109.10.00");
  Texto(ncm, "DBEdit3", "CAMISETAS DE MALHA");
  Foca(ncm, "EdtIPI");
  driver->AnswerInput(VX_BILLING_DADOS "/ibpt.csv").Answer(mbYes);
  Clica(ncm, "btnAbrirArq");
  auto* regras = Comp<TClientDataSet>(ncm, "TbReducao");
  for (auto [modo, percentual] : {std::pair{"9 - Redução Base Cálculo", 20.0}, {"6 - DIFAL - Fundo de Combate a Pobreza", 0.0}}) {
    regras->Append();
    regras->FieldByName("UF")->SetAsString("MG");
    regras->FieldByName("Tributacao")->SetAsString("N - Normal c/ Substituição");
    regras->FieldByName("Tipo_Ent")->SetAsString("2 - Juridica");
    regras->FieldByName("Mod_Calc")->SetAsString(modo);
    regras->FieldByName("Perc_Reducao")->SetAsFloat(percentual);
    regras->FieldByName("Natureza")->SetAsString("6108");
    regras->FieldByName("Tab_Trib")->SetAsString("020");
    regras->Post();
  }
  Clica(ncm, "SbConfirmar");
  EXPECT_EQ(Mensagens().find("Não foi possível"), std::string::npos) << Mensagens();
  EXPECT_EQ(Linhas("SELECT T.CODIGO, N.NATUREZA, N.CLATRIB, F.CODIGO, CAST(F.IBPT * 100 AS INTEGER) FROM TABTRI_001 T, "
                   "NATUREZA_001 N, TABFIS_001 F"),
            "020|6108|020|01|3145\n");

  String natureza, tabTrib, destaca;
  EXPECT_DOUBLE_EQ(FuncaoFat::ReducaoICMS("01", "00001", "", natureza, tabTrib, destaca), 20);
  EXPECT_EQ(natureza, "6108");
  EXPECT_EQ(tabTrib, "020");
  double fcp = 0, difal = 0, base = 0, regra = 0;
  FuncaoFat::ICMSDIFAL("6108", "00001", "01", 12, 1000, 0, fcp, difal, base, regra);
  EXPECT_DOUBLE_EQ(difal, 60);
  EXPECT_DOUBLE_EQ(fcp, 20);
  EXPECT_DOUBLE_EQ(base, 1000);
}

VX_DB_SERVERS(FiscaisLidosTest);

}  // namespace
