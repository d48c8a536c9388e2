// "Recalcular Comissões" of the simple order screen's list: the rule rate of every line (a price-table
// rule above a product rule, a blocked band giving 0, no rule giving the customer's or representative's
// rate on receipt), stored only on lines without one; the average rate into the split by "FIN" 10; the
// header rates; one log row per order; a parameter "FIN" 10 that is no number stops with its message.
#include <gtest/gtest.h>

#include "Precos.h"
#include "VXQuery.h"
#include "vcl/menus.h"

using namespace vcl;

namespace {

class RecalculaComissaoTest : public PrecosTeste {
 protected:
  void SetUp() override {
    PrecosTeste::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO GRUPO_COMISSAO_001 (CODIGO, PRODUTO, CODREP, DESC_DE, DESC_ATE, COMISSAO) "
             "VALUES ('00001', 'CAM01', '*', 0, 50, 3)",
             "INSERT INTO GRUPO_COMISSAO_001 (CODIGO, REGIAO, CODREP, DESC_DE, DESC_ATE, COMISSAO) "
             "VALUES ('00002', '001', '*', 0, 50, 2)",
             "INSERT INTO GRUPO_COMISSAO_001 (CODIGO, REGIAO, CODREP, DESC_DE, DESC_ATE, COMISSAO) "
             "VALUES ('00003', '001', 'R01', 25, 50, -1)",
             // order 00010: customer 00001 (rates 2 and 1), table 001; a split with COM2 0
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, TAB_PRE, COM1, COM2, DT_EMISSAO, DT_FATURA) VALUES ('00010', "
             "'00001', 'R01', '001', 0, 0, '2024-06-05', '2024-06-20')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, PRECO, DESCONTO, PERC_COMISSAO) "
             "VALUES ('00010', 1, 'CAM01', '0', '0', 6, 4, 10, '05', 0)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC, PRECO, DESCONTO, "
             "PERC_COMISSAO) VALUES ('00010', 2, 'CAL01', '0', '0', 5, 0, 3, 20, '0', 4)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, PRECO, DESCONTO) "
             "VALUES ('00010', 3, 'BER01', NULL, NULL, 1, 0, 50, '030')",
             "INSERT INTO PED_COM_001 (NUMERO, CODREP, COM1, COM2) VALUES ('00010', 'R01', 3, 0)",
             // order 00011: customer 00002 without rates (the representative's 3 and 1), table 003
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, TAB_PRE, DT_EMISSAO, DT_FATURA) VALUES ('00011', '00002', "
             "'R01', '003', '2024-06-05', '2024-06-20')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, PRECO, DESCONTO) "
             "VALUES ('00011', 1, 'BER01', '0', '0', 2, 0, 40, '0')",
         })
      Sql(s);
    Sql("UPDATE ENTIDADE_001 SET COM1 = NULL, COM2 = NULL WHERE CODCLI = '00002'");
  }
  void Recalcula(TMsgDlgBtn resposta = mbYes) {
    Clica("BitBtn1");
    driver->Answer(resposta);
    UserMenuClick(C<TMenuItem>("Ajustarcomisses1"));
  }
};

TEST_P(RecalculaComissaoTest, RecalculaOsPedidosListados) {
  Parametro("FIN", 10, "2");
  ASSERT_NO_FATAL_FAILURE(Abre());
  Clica("BitBtn1");
  auto* lista = C<TVXQuery>("QryAcesso");
  ASSERT_EQ(lista->RecordCount(), 2);
  EXPECT_DOUBLE_EQ(lista->FieldByName("VAL_PED")->AsFloat(), 250);
  EXPECT_EQ(lista->FieldByName("STATUS")->AsString(), "Pendente");
  Recalcula(mbNo);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'PEDIDO'"), "0");

  Mostrado();
  Recalcula();
  EXPECT_EQ(Mostrado(), "Será recalculada a comissão de todos os itens dos pedidos listados.\r\nDeseja continuar? | "
                        "Processo finalizado.");
  // Table rule 2 above the product rule; the line set before keeps its 4 (its rule rate 2 counts); the
  // blocked band gives 0. Total 100 x 2 % + 100 x 2 % = 4 on 250: an average of 1,6 into COM2.
  EXPECT_EQ(Linhas("SELECT ORDEM, PERC_COMISSAO FROM PED_ITEN_001 WHERE NUMERO = '00010' ORDER BY ORDEM"),
            "1|2\n2|4\n3|0\n");
  EXPECT_EQ(Linhas("SELECT CODREP, COM1, COM2 FROM PED_COM_001 WHERE NUMERO = '00010'"), "R01|3|1,6\n");
  EXPECT_EQ(Linhas("SELECT COM1, COM2 FROM PEDIDO_001 WHERE NUMERO = '00010'"), "2|1\n");
  // No rule: the representative's rate on receipt, 1; the split made for the representative.
  EXPECT_EQ(Valor("SELECT PERC_COMISSAO FROM PED_ITEN_001 WHERE NUMERO = '00011'"), "1");
  EXPECT_EQ(Linhas("SELECT CODREP, COM1, COM2 FROM PED_COM_001 WHERE NUMERO = '00011'"), "R01|0|1\n");
  EXPECT_EQ(Linhas("SELECT COM1, COM2 FROM PEDIDO_001 WHERE NUMERO = '00011'"), "3|1\n");
  EXPECT_EQ(Linhas("SELECT CHAVE, DESCRICAO, OPERACAO FROM LOG WHERE TELA = 'PEDIDO' ORDER BY CHAVE"),
            "00010|AJUSTE DE COMISSAO NOS ITENS DO PEDIDO 00010|Alteração\n"
            "00011|AJUSTE DE COMISSAO NOS ITENS DO PEDIDO 00011|Alteração\n");
}

TEST_P(RecalculaComissaoTest, ParametroInvalidoOuSemDireito) {
  Parametro("FIN", 10, "x");
  ASSERT_NO_FATAL_FAILURE(Abre());
  Clica("BitBtn1");
  Mostrado();
  UserMenuClick(C<TMenuItem>("Ajustarcomisses1"));
  EXPECT_EQ(Mostrado().rfind("Parâmetro FIN 10 inválido: \"x\".", 0), 0u);
  EXPECT_EQ(Valor("SELECT PERC_COMISSAO FROM PED_ITEN_001 WHERE NUMERO = '00010' AND ORDEM = 1"), "0");
  f->Close();
  ProcessMessages();
  // A user below supervisor level who gives no supervisor's password: nothing is done.
  Parametro("FIN", 10, "1");
  Direito("JOAO", "4101", "Sim", "Sim", "Sim");
  ASSERT_NO_FATAL_FAILURE(Abre("JOAO"));
  Clica("BitBtn1");
  driver->AnswerModal([](TCustomForm& p) {
    EXPECT_EQ(p.Caption(), "Controle de Acesso");
    UserClick(dynamic_cast<TControl*>(p.FindComponent("btnCancelar")));
  });
  UserMenuClick(C<TMenuItem>("Ajustarcomisses1"));
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(Valor("SELECT PERC_COMISSAO FROM PED_ITEN_001 WHERE NUMERO = '00010' AND ORDEM = 1"), "0");
}

VX_DB_SERVERS(RecalculaComissaoTest);

}  // namespace
