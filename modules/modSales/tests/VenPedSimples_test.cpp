// The simple order screen driven as a user drives it: a new order from the menu to the stored record,
// read back; stored orders opened editable or for consultation; the edit lock between workstations;
// a save that fails leaving nothing behind; the hand-off other packages drive by component name.
#include <gtest/gtest.h>

#include <vector>

#include "Funcoes/Locks.h"
#include "Funcoes/Login.h"
#include "PedidoSimples.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class VenPedSimplesTest : public PedidoSimplesTeste {
 protected:
  // The order of the scenario: customer 00001, two discounts, three lines priced from the default
  // table (term 28), the customer's 30/60/90 condition, delivery period 0001.
  void MontaPedido() {
    Numero("");
    Campo("txtCod_Cliente", "00001");
    Campo("EdtCodPrz", "0001");
    Campo("EdtDesc1", "10");
    Campo("EdtDesc2", "5");
    C<TMemo>("MmObs")->SetText("ENTREGAR PELA MANHA");  // on the page "Observações"
    Linha("CAM01", "3");
    Linha("CAL01", "2");
    Linha("BER01", "4");
  }
  std::string Cabecalho(const std::string& numero) {
    return Linhas(
        "SELECT CODCLI, CODREP, DT_EMISSAO, DTDIGITA, DT_FATURA, ENTREGA, PERIODO, COLECAO, TAB_PRE, TAB_PRE2, PGTO, "
        "MOEDA, SIT_DUP, COM1, COM2, PER_DESC, DESCONTO, VLR_DESC, FRETE, CIF, TAB_TRANS, TAB_REDES, REDESP_CIF, "
        "BLOQUEIO, FINANCEIRO, MOTIVO, FATURA, IMPRESSO, TIPO, OBS, PED_CLI, RIS, BONIF, NOTA, TAXA, LOCADO "
        "FROM PEDIDO_001 WHERE NUMERO = '" + numero + "'");
  }
  std::string LinhasGravadas(const std::string& numero) {
    return Linhas(
        "SELECT ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_ORIG, QTDE_F, QTDE_CANC, PRECO, PRECO_ORIG, PERC_COMISSAO, "
        "IPI, VALOR_ST, CUSTO, QTDE_PACKS, DESCONTO, DT_ENTREGA, QUALIDADE, EMBALAGEM, NR_ITEM FROM PED_ITEN_001 "
        "WHERE NUMERO = '" + numero + "' ORDER BY ORDEM");
  }
};

// A new order for a seeded customer with three items priced from the default table, two discounts
// and three due dates: saved, then read back column by column and loaded again on the screen.
TEST_P(VenPedSimplesTest, NovoPedidoGravadoELidoDeVolta) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  MontaPedido();
  const std::string numero = E("txtNum_Ped")->Text();
  EXPECT_EQ(numero, "00001");
  EXPECT_EQ(E("txtCliente")->Text(), "CONFECCOES ALFA LTDA");
  EXPECT_EQ(E("txtCod_Rep")->Text(), "R01");
  EXPECT_EQ(E("edt_transpor")->Text(), "T01");
  EXPECT_EQ(E("EdtTabPreco")->Text(), "001");
  EXPECT_EQ(C<TComboBox>("CbPrazo")->Text(), "28");
  EXPECT_EQ(E("edt_descon")->Text(), "14,50");
  for (auto [campo, dias] : {std::pair{"edtGVencimento0", "30"}, {"edtGVencimento1", "60"}, {"edtGVencimento2", "90"},
                             {"edtGVencimento3", ""}})
    EXPECT_EQ(E(campo)->Text(), dias) << campo;
  ASSERT_EQ(Itens()->RecordCount(), 3) << Mostrado();
  EXPECT_EQ(Mostrado(), "");
  Itens()->First();
  EXPECT_EQ(Itens()->FieldByName("Descricao")->AsString(), "CAMISETA BASICA - C-1");
  EXPECT_DOUBLE_EQ(Itens()->FieldByName("PrecoLiq")->AsFloat(), 27.5);
  EXPECT_DOUBLE_EQ(Itens()->FieldByName("Estoque")->AsFloat(), 0);  // colour and size "0": no such stock row

  driver->Answer(mbYes);  // items due on the emission date
  UserClick(C<TControl>("bbtn_grava"));
  EXPECT_EQ(Mostrado(), "Atenção. Existem itens a serem entregues na data de emissão do Pedido. Deseja continuar?");
  EXPECT_EQ(driver->Pending(), 0);

  EXPECT_EQ(Cabecalho(numero),
            "00001|R01|10/06/2024|10/06/2024|10/06/2024|10/06/2024|0001|00|001|28|30 60 90 " + std::string(27, ' ') +
                "|0|01|2|1|14,5|10,005,00 0,00 0,00 |0|0|2|T01||2|1|1||100|0|P|ENTREGAR PELA MANHA|||0||0|0\n");
  EXPECT_EQ(LinhasGravadas(numero),
            "1|CAM01|0|0|P|3|3|0|0|27,5|27,5|0|0|0|12|1|00|10/06/2024|1||\n"
            "2|CAL01|0|0|P|2|2|0|0|88|88|0|5|0|40|1|00|10/06/2024|1||\n"
            "3|BER01|0|0|P|4|4|0|0|45|45|0|10|0|20|1|00|10/06/2024|1||\n");
  EXPECT_EQ(Linhas("SELECT CODREP, COM1, COM2 FROM PED_COM_001 WHERE NUMERO = '" + numero + "'"), "R01|2|1\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, OPERACAO FROM LOG WHERE TELA = 'PEDIDO' AND CHAVE = '" + numero +
                   "' ORDER BY DESCRICAO"),
            "CADASTRO DO PEDIDO Nº 00001 FAT 10/06/2024|Inclusão\nDESALOCAÇÃO DO PEDIDO 00001|Movimentação\n");
  // The screen is empty again, ready for the next number.
  EXPECT_TRUE(Itens()->IsEmpty());
  EXPECT_FALSE(C<TControl>("bbtn_grava")->Enabled());
  EXPECT_TRUE(C<TControl>("txtNum_Ped")->Enabled());

  // Loaded again: the header, the lines and the totals as stored; the lock taken.
  Numero(numero);
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '" + numero + "'"), "MASTER");
  EXPECT_EQ(E("txtCliente")->Text(), "CONFECCOES ALFA LTDA");
  EXPECT_EQ(E("EdtDesc1")->Text(), "10,00");
  EXPECT_EQ(E("EdtDesc2")->Text(), "5,00");
  EXPECT_EQ(E("edt_descon")->Text(), "14,5");
  EXPECT_EQ(E("edtGVencimento2")->Text(), "90");
  EXPECT_EQ(E("edtStatus")->Text(), "Pendente");
  EXPECT_EQ(C<TMemo>("MmObs")->Text(), "ENTREGAR PELA MANHA");
  ASSERT_EQ(Itens()->RecordCount(), 3);
  EXPECT_EQ(E("EdtTotProd")->Text(), "438,50");
  EXPECT_EQ(E("Edt11_TotQuant")->Text(), "9");
  EXPECT_EQ(E("EdtTotIPI")->Text(), "22,91");
  EXPECT_EQ(E("Edt11_ValLiq")->Text(), "374,92");
  EXPECT_EQ(E("Edt11_ValTot")->Text(), "397,83");
  EXPECT_TRUE(C<TControl>("bbtn_grava")->Enabled());
}

// Stored orders open with their lock; an order with nothing left open opens for consultation only.
TEST_P(VenPedSimplesTest, PedidoSemSaldoAbertoAbreSomenteParaConsulta) {
  struct Caso {
    const char* numero;
    std::vector<LinhaGravada> linhas;
    const char* mensagem;
    const char* status;
    bool consulta;
  } casos[] = {
      {"00011", {{"CAM01", 0, 5, 0}}, "Pedido Faturado. Disponível somente para consulta.", "Faturado", true},
      {"00012", {{"CAM01", 0, 0, 3}}, "Pedido Faturado ou Cancelado. Disponível somente para consulta.", "Cancelado", true},
      {"00013", {{"CAM01", 0, 2, 0}, {"CAL01", 0, 0, 3}}, "Pedido Faturado ou Cancelado. Disponível somente para consulta.",
       "Faturado", true},
      {"00014", {}, "Pedido Faturado. Disponível somente para consulta.", "Pendente", true},
      {"00015", {{"CAM01", 1, 5, 0}}, "", "Pendente", false},
  };
  ASSERT_NO_FATAL_FAILURE(Abre());
  PaginaPedido();
  for (auto& c : casos) {
    SCOPED_TRACE(c.numero);
    Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, LOCADO) VALUES ('" + std::string(c.numero) +
        "', '00001', 'R01', '0')");
    int ordem = 0;
    for (const auto& l : c.linhas)
      Sql("INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_F, QTDE_CANC, PRECO, PRECO_ORIG) "
          "VALUES ('" + std::string(c.numero) + "', " + std::to_string(++ordem) + ", '" + l.codigo + "', '0', '0', 'P', " +
          std::to_string(l.qtde) + ", " + std::to_string(l.faturado) + ", " + std::to_string(l.cancelado) + ", 10, 10)");
    UserClick(C<TControl>("BitBtn2"));  // "&Incluir": a fresh screen
    Mostrado();
    Numero(c.numero);
    EXPECT_EQ(Mostrado(), c.mensagem);
    EXPECT_EQ(E("edtStatus")->Text(), c.status);
    EXPECT_EQ(Itens()->RecordCount(), int(c.linhas.size()));
    EXPECT_EQ(C<TControl>("Pnl_manut")->Enabled(), !c.consulta);
    EXPECT_EQ(Grade()->ReadOnly(), c.consulta);
    EXPECT_EQ(C<TControl>("bbtn_grava")->Enabled(), !c.consulta);
    EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '" + std::string(c.numero) + "'"), "MASTER");
  }
  // Each order opened released the one before.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001 WHERE LOCADO = 'MASTER'"), "1");
}

// A second workstation cannot take an order another one holds; cancelling releases it.
TEST_P(VenPedSimplesTest, SegundaEstacaoNaoTomaPedidoLocado) {
  PedidoGravado("00020", {{"CAM01", 2, 0, 0}});
  ASSERT_NO_FATAL_FAILURE(Abre());
  Numero("00020");
  ASSERT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00020'"), "MASTER");
  EXPECT_EQ(Funcoes::sPedidoLocado, "00020");

  // Another workstation (its own lock memory) and user.
  Funcoes::sPedidoLocado.clear();
  Entra("JOAO");
  UserClick(C<TControl>("BitBtn2"));
  Mostrado();
  Numero("00020");
  ASSERT_FALSE(driver->Shown.empty());
  EXPECT_EQ(driver->Last().Text, "Pedido em alteracão por MASTER. Tente novamente mais tarde.");
  EXPECT_EQ(driver->Last().Caption, "Quelvo Sistemas");
  EXPECT_EQ(E("txtNum_Ped")->Text(), "");
  EXPECT_TRUE(C<TControl>("txtNum_Ped")->Enabled());
  EXPECT_TRUE(Itens()->IsEmpty());
  EXPECT_EQ(E("txtCod_Cliente")->Text(), "");
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00020'"), "MASTER");

  // The holder cancels: the lock is released with its log row.
  Entra("MASTER");
  Funcoes::sPedidoLocado = "00020";
  E("txtNum_Ped")->SetText("00020");
  UserClick(C<TControl>("btnCancelar"));
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00020'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'DESALOCAÇÃO DO PEDIDO 00020'"), "1");
  EXPECT_EQ(Funcoes::sPedidoLocado, "");
}

// A save that fails at its last statement (the log row of the lock's release) stores nothing: no
// header, no line, no commission row, no log row, the lock as it was; the screen keeps what was typed
// and the same save goes through once the fault is gone.
TEST_P(VenPedSimplesTest, GravacaoQueFalhaNaoDeixaNada) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  MontaPedido();
  const std::string numero = E("txtNum_Ped")->Text();
  Sql("ALTER TABLE LOG ADD CONSTRAINT CK_FALHA_LOG CHECK (DESCRICAO <> 'DESALOCAÇÃO DO PEDIDO " + numero + "')");
  driver->Answer(mbYes);
  UserClick(C<TControl>("bbtn_grava"));
  ASSERT_FALSE(driver->Shown.empty());
  EXPECT_EQ(driver->Last().Type, mtError);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PED_ITEN_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PED_COM_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE CHAVE = '" + numero + "'"), "0");
  EXPECT_EQ(Itens()->RecordCount(), 3);
  EXPECT_EQ(E("txtCliente")->Text(), "CONFECCOES ALFA LTDA");
  EXPECT_EQ(E("edt_descon")->Text(), "14,50");
  EXPECT_TRUE(C<TControl>("bbtn_grava")->Enabled());
  Sql("ALTER TABLE LOG DROP CONSTRAINT CK_FALHA_LOG");
  Mostrado();
  driver->Answer(mbYes);
  UserClick(C<TControl>("bbtn_grava"));
  EXPECT_EQ(Mostrado(), "Atenção. Existem itens a serem entregues na data de emissão do Pedido. Deseja continuar?");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PED_ITEN_001 WHERE NUMERO = '" + numero + "'"), "3");

  // A stored order: the failed save leaves its rows and its lock; the good one rewrites the header,
  // keeping what other subsystems wrote there.
  PedidoGravado("00030", {{"CAM01", 2, 0, 0}});
  Numero("00030");
  ASSERT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00030'"), "MASTER");
  const std::string antes = Cabecalho("00030") + LinhasGravadas("00030") +
                            Linhas("SELECT CODREP, COM1, COM2 FROM PED_COM_001 WHERE NUMERO = '00030'");
  Campo("EdtCom1", "4");
  Sql("ALTER TABLE LOG ADD CONSTRAINT CK_FALHA_LOG CHECK (DESCRICAO <> 'DESALOCAÇÃO DO PEDIDO 00030')");
  Mostrado();
  UserClick(C<TControl>("bbtn_grava"));
  EXPECT_EQ(driver->Last().Type, mtError);
  EXPECT_EQ(Cabecalho("00030") + LinhasGravadas("00030") +
                Linhas("SELECT CODREP, COM1, COM2 FROM PED_COM_001 WHERE NUMERO = '00030'"),
            antes);
  EXPECT_EQ(Funcoes::sPedidoLocado, "00030");
  Sql("ALTER TABLE LOG DROP CONSTRAINT CK_FALHA_LOG");
  UserClick(C<TControl>("bbtn_grava"));
  EXPECT_EQ(Linhas("SELECT COM1, LOCADO, TEMPO, CFOP FROM PEDIDO_001 WHERE NUMERO = '00030'"), "4|0|480|5101\n");
  EXPECT_EQ(Linhas("SELECT CODREP, COM1, COM2 FROM PED_COM_001 WHERE NUMERO = '00030'"), "R01|4|1\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE CHAVE = '00030' AND DESCRICAO LIKE 'ALTERACAO PEDIDO 00030, CLI "
                  "00001, TRANSP T01, VAL %'"),
            "1");
}

// What other packages rely on: the form found by name, page 1, "&Cancelar" clearing everything and the
// number's exit handler loading the order whatever the sender; leaving the number for "&Fechar" loads
// nothing.
TEST_P(VenPedSimplesTest, OutrasTelasDirigemPeloNome) {
  PedidoGravado("00040", {{"CAM01", 2, 0, 0}, {"CAL01", 1, 0, 0}});
  ASSERT_NO_FATAL_FAILURE(Abre());
  auto* tela = dynamic_cast<TForm*>(Application->FindComponent("fmVenPedSimples"));
  ASSERT_EQ(tela, f);
  C<TPageControl>("PageControl5")->SetActivePageIndex(1);
  auto* cancelar = C<TBitBtn>("btnCancelar");
  ASSERT_TRUE(cancelar->OnClick);
  cancelar->OnClick(nullptr);
  auto* numero = E("txtNum_Ped");
  numero->SetText("00040");
  ASSERT_TRUE(numero->OnExit);
  numero->OnExit(nullptr);
  EXPECT_EQ(E("txtCliente")->Text(), "CONFECCOES ALFA LTDA");
  EXPECT_EQ(Itens()->RecordCount(), 2);
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00040'"), "MASTER");
  cancelar->OnClick(nullptr);
  EXPECT_TRUE(Itens()->IsEmpty());
  EXPECT_EQ(E("txtCod_Cliente")->Text(), "");
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00040'"), "0");

  // The number typed, then "&Fechar": nothing is loaded or locked, the screen closes.
  Foca("txtNum_Ped");
  numero->SetText("00040");
  UserClick(C<TControl>("BtSaida"));
  ProcessMessages();
  EXPECT_EQ(Application->FindComponent("fmVenPedSimples"), nullptr);
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00040'"), "0");
}

VX_DB_SERVERS(VenPedSimplesTest);

}  // namespace
