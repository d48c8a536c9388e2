// The finishing-service price screen: rows confirmed with the colour's group and their defaults, a
// second price for the same key refused; the readjustment of the rows shown by percentage or value as
// one statement; the suggested price from recipe, service, time and the parameter set; the price lists.
#include <gtest/gtest.h>

#include "Precos.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"

using namespace vcl;

namespace {

class VenTabPrecoCorTest : public PrecosTeste {
 protected:
  void SetUp() override {
    PrecosTeste::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO CADCORTIN_001 (CODIGO, DESCRICAO, COD_GRUPO) VALUES ('100', 'AZUL ROYAL', '02')",
             "INSERT INTO CADCORTIN_001 (CODIGO, DESCRICAO) VALUES ('200', 'CRU')",
             "INSERT INTO VARIANTE_001 (CODIGO, DESCRICAO, GRUPO_IMP) VALUES ('01', 'ALGODAO', '01')",
             "INSERT INTO VARIANTE_001 (CODIGO, DESCRICAO, GRUPO_IMP) VALUES ('02', 'POLIESTER', '02')",
             "INSERT INTO FASE_001 (CODIGO, DESCRICAO) VALUES ('01', 'TINGIMENTO')",
             "INSERT INTO GRAFICO_001 (CODIGO, DESCRICAO, TEMPO) VALUES ('G1', 'REATIVO', '01:30:00')",
             "INSERT INTO RECEITA_001 (CODIGO, COR, VARIANTE, GRAFICO, CUSTO) VALUES ('R1', '100', '01', 'G1', 5)",
             "INSERT INTO TABPRE_SERV_001 (FASE, CODCLI, CUSTO) VALUES ('01', '001', 3)",
             "INSERT INTO PRECO_PARAM_001 (CODIGO, CUSTO_MIN, VOLUME, TAXA, IRPJ, ICMS) VALUES ('001', 2, 100, 3, 8, 12)",
             "INSERT INTO PRECO_PRAZO_001 (PRAZO_1, CODIGO) VALUES (30, '001')",
         })
      Sql(s);
  }
  TVXTable& Tab() { return *Tabela->tbTabPreco; }
  void Servico(const char* cor, const char* variante, double preco) {
    Sql(std::string("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, "
                    "PRECO_07, PRECO_14, PRECO_21, DESC_PRODUTO) VALUES ('001', '") +
        variante + "', '00', '" + cor + "', '0', '00', 'C', " + std::to_string(preco) + ", " + std::to_string(preco) +
        ", " + std::to_string(preco) + ", " + std::to_string(preco) + ", 'COR " + cor + "')");
  }
  std::string Precos(const char* cor) {
    return Linhas(std::string("SELECT VARIANTE, PRECO_00, PRECO_07, PRECO_14, PRECO_21 FROM TABPRECO_001 WHERE TIPO = "
                              "'C' AND COR = '") + cor + "' ORDER BY VARIANTE");
  }
};

// With "VEN" 190 = "N" a row takes its colour's group, "00" without one; the key columns left empty
// become "0"; the suggested price shows beside it; a second price for the same key is refused.
TEST_P(VenTabPrecoCorTest, ConfirmacaoEGrupoDaCor) {
  Parametro("VEN", 190, "N");
  ASSERT_NE(Tela("TfmVenTabPrecoCor"), nullptr);
  std::string custos;
  for (const char* cor : {"100", "200"}) {
    SCOPED_TRACE(cor);
    Clica("btnIncluir");
    Texto("EdtCodReg", "001");
    Texto("EdtCodCor", cor);
    Texto("EdtCodVar", "01");
    Texto("EdtCodServ", "01");
    Texto("edtPreco00", "10");
    Clica("SbConfirmar");
    EXPECT_EQ(Mostrado(), "");
    for (const char* e : {"EdtCustoQuim", "EdtCustoServ", "EdtCustoTempo", "EdtPrecoTab"})
      custos += std::string(C<TEdit>(e)->Text()) + " ";
  }
  // 100: recipe 5 + service 3 + 1,5 h x 60 x 2 / 100 = 9,8; financed 3 % a month for 30 days: 10,094;
  // percentages 20: 10,094 / 0,8. 200: no recipe, the service only.
  EXPECT_EQ(custos, "5,00 3,00 1,80 12,6175 0,00 3,00 0,00 3,8625 ");
  EXPECT_EQ(Linhas("SELECT COR, GRUPO_COR, CODIGO, FAIXA_PRECO, DESC_PRODUTO, DESCRICAO, PRECO_00 FROM TABPRECO_001 "
                   "WHERE TIPO = 'C' ORDER BY COR"),
            "100|02|0|00|AZUL ROYAL|TABELA PADRAO|10\n200|00|0|00|CRU|TABELA PADRAO|10\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'TABELA DE PRECO DE CORES' AND OPERACAO = 'Inclusão' AND "
                  "DESCRICAO = 'INCLUSAO DE PRECO DA COR 100 VARIANTE 01 TABELA 001 PRECO 10'"),
            "1");
  Sql("UPDATE PRECO_PARAM_001 SET IRPJ = 88");  // percentages of 100: no price
  Clica("sbPrime");
  EXPECT_EQ(C<TEdit>("EdtPrecoTab")->Text(), "0,00");

  Clica("btnIncluir");
  Texto("EdtCodReg", "001");
  Texto("EdtCodCor", "100");
  Texto("EdtCodVar", "01");
  Texto("edtPreco00", "11");
  Clica("SbConfirmar");
  EXPECT_EQ(Mostrado(), "Preço já Cadastrado.");
  EXPECT_EQ(Tab().State(), dsBrowse);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABPRECO_001 WHERE TIPO = 'C'"), "2");
}

// A discount of 10 % on every term turns 50 into 45 in the four columns of the rows shown, product rows
// untouched; a value on the first term of one colour moves only that column; nothing to apply is refused.
TEST_P(VenTabPrecoCorTest, Reajuste) {
  Servico("100", "01", 50);
  Servico("200", "01", 20);
  ASSERT_NE(Tela("TfmVenTabPrecoCor"), nullptr);
  EXPECT_EQ(Tab().RecordCount(), 2);
  C<TPageControl>("PageControl1")->SelectTabByUser(C<TTabSheet>("TabReajuste"));
  C<TComboBox>("cbTipo")->SetItemIndex(1);
  C<TEdit>("edtPercPrazo")->SetText("10");
  driver->Answer(mbYes);
  Clica("BitBtn2");
  EXPECT_EQ(Mostrado(), "Esta operação irá atualizar os preços de todos os Produtos selecionados...\nLembre-se de que "
                        "esta operação é IRREVERSÍVEL...\n\nDeseja Realmente Continuar?");
  EXPECT_EQ(Precos("100"), "01|45|45|45|45\n");
  EXPECT_EQ(Precos("200"), "01|18|18|18|18\n");
  EXPECT_EQ(Valor("SELECT PRECO_00 FROM TABPRECO_001 WHERE CODIGO = 'CAM01' AND REGIAO = '001'"), "25");

  Texto("EdtFCodCor", "100");
  C<TComboBox>("cbPrazos")->SetItemIndex(1);
  C<TComboBox>("cbTipo")->SetItemIndex(0);
  C<TEdit>("edtPercPrazo")->SetText("0");
  C<TEdit>("edtValorPrazo")->SetText("2,5");
  driver->Answer(mbYes);
  Clica("BitBtn2");
  EXPECT_EQ(Precos("100"), "01|47,5|45|45|45\n");
  EXPECT_EQ(Precos("200"), "01|18|18|18|18\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'TABELA DE PRECO DE CORES' AND CHAVE = '100'"),
            "REAJUSTE DA COR: 100, VARIANTE: , TABELA: 001, PRAZO: 01º PRAZO, TIPO: ACRÉSCIMO, PERCENTUAL: 0%, VALOR: 2,5\n");

  C<TEdit>("edtValorPrazo")->SetText("0");
  Mostrado();
  driver->Answer(mbYes);
  Clica("BitBtn2");
  EXPECT_EQ(Mostrado(), "Esta operação irá atualizar os preços de todos os Produtos selecionados...\nLembre-se de que "
                        "esta operação é IRREVERSÍVEL...\n\nDeseja Realmente Continuar? | Percentual e Valor Zerados. "
                        "Impossível Continuar.");
}

// The list by group: one line per colour with the lowest first price of each variant's print group.
TEST_P(VenTabPrecoCorTest, ListaPorGrupo) {
  UsaRelatorios();
  Parametro("SIS", 20, "S");
  Servico("100", "01", 50);
  Servico("100", "02", 61);
  Servico("200", "02", 33);
  ASSERT_NE(Tela("TfmVenTabPrecoCor"), nullptr);
  C<TCheckBox>("CbGrupo")->SetChecked(true);
  driver->AnswerModal([](TCustomForm& m) {
    dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SelectByUser(1);
    dynamic_cast<TComboBox*>(m.FindComponent("cbLayout"))->SelectByUser(0);
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  Clica("btnImprimir");
  auto* rel = C<TClientDataSet>("TbRel");
  std::string r;
  for (rel->First(); !rel->Eof(); rel->Next())
    r += std::string(rel->FieldByName("Cor")->AsString()) + ":" + std::string(rel->FieldByName("Preco01")->AsString()) +
         ":" + std::string(rel->FieldByName("Preco02")->AsString()) + " ";
  EXPECT_EQ(r, "100:50:61 200::33 ");
  auto* rep = C<TprReport>("prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0);
  std::string texto;
  for (auto& o : rep->GetEndPage(0).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"POR GRUPO", "COR 100", "61,00", "33,00"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
}

// Leaving the product code of the row being altered finds that very row: "Sim" starts the alteration
// again on it, "Não" gives the entry up; either way the pending price is dropped.
TEST_P(VenTabPrecoCorTest, CadastroExistenteAoSairDoProduto) {
  Servico("100", "01", 50);
  ASSERT_NE(Tela("TfmVenTabPrecoCor"), nullptr);
  for (TMsgDlgBtn resposta : {mbYes, mbNo}) {
    SCOPED_TRACE(resposta == mbYes ? "Sim" : "Não");
    ASSERT_TRUE(Tab().Locate("COR", Variant("100")));
    Clica("btnAlterar");
    Texto("edtPreco00", "99");
    driver->Answer(resposta);
    Texto("EdtCodPro", "0");
    EXPECT_EQ(Mostrado(), "Este Cadastro já Existe, deseja alterar?");
    EXPECT_EQ(Tab().State(), resposta == mbYes ? dsEdit : dsBrowse);
    EXPECT_DOUBLE_EQ(Tab().FieldByName("PRECO_00")->AsFloat(), 50);
    EXPECT_EQ(C<TPanel>("PainelConfirma")->Visible(), resposta == mbYes);
    if (resposta == mbYes) Clica("SbDesistir");
  }
  EXPECT_EQ(Precos("100"), "01|50|50|50|50\n");
}

VX_DB_SERVERS(VenTabPrecoCorTest);

}  // namespace
