// The header of the simple order screen: the checks of the save, discounts and due days typed, the
// calendar, the items' average commission against the header's, deleting lines and orders, and the
// rights of the user.
#include <gtest/gtest.h>

#include "PedidoSimples.h"
#include "VXDateEdit.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class VenPedSimplesCabecalhoTest : public PedidoSimplesTeste {
 protected:
  void MontaPedido() {
    Numero("");
    Campo("txtCod_Cliente", "00001");
    Campo("EdtCodPrz", "0001");
    Linha("CAM01", "3");
    Linha("CAL01", "2");
    Mostrado();
  }
  void Grava() { UserClick(C<TControl>("bbtn_grava")); }
};

// Each check of the save refuses with its message and writes nothing; the order is saved once the field
// is put right.
TEST_P(VenPedSimplesCabecalhoTest, GravacaoRecusaCabecalhoIncompleto) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  MontaPedido();
  struct Caso {
    const char* campo;
    const char* valor;
    const char* mensagem;
  } casos[] = {
      {"EdtTabPreco", "", "Tabela de Preço Inválida. Impossível Continuar."},
      {"EdtTabPreco", "002", "Tabela de Preço Inativa. Impossível Continuar."},
      {"txtCod_Rep", "R02", "Representante Inativo, Impossível Continuar."},
      {"txtCod_Rep", "", "Representante Inválido."},
      {"edt_transpor", "T02", "Transportadora Inválida."},
      {"edt_transpor", "", "Transportadora Inválida."},
      {"edtGVencimento0", "", "Condicão de Pagamento Inválida."},
      {"edtGVencimento1", "6x", "Condicão de Pagamento Inválida."},
      {"EdtDesc3", "abc", "Desconto inválido."},
      {"EdtCodPrz", "", "Período de entrega inválido."},
      {"EdtMoeda", "", "Moeda Inválida."},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " '" + c.valor + "'");
    Foca("txtNum_Ped_cli");  // away from the field the last refusal focused
    const String antes = E(c.campo)->Text();
    E(c.campo)->SetText(c.valor);
    Grava();
    EXPECT_EQ(Mostrado(), c.mensagem);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001"), "0");
    E(c.campo)->SetText(antes);
  }
  // The customer blocked meanwhile; a line without price.
  Sql("UPDATE ENTIDADE_001 SET BLOQUEIO = 'S' WHERE CODCLI = '00001'");
  Grava();
  EXPECT_EQ(Mostrado(), "Cliente Bloqueado.");
  Sql("UPDATE ENTIDADE_001 SET BLOQUEIO = 'N' WHERE CODCLI = '00001'");
  Itens()->First();
  Itens()->Edit();
  Itens()->FieldByName("PrecoLiq")->SetAsFloat(0);
  Itens()->Post();
  Grava();
  EXPECT_EQ(Mostrado(), "Pedido com itens zerados, verifique e grave novamente.");
  Itens()->Edit();
  Itens()->FieldByName("PrecoLiq")->SetAsFloat(27.5);
  Itens()->Post();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001"), "0");
  driver->Answer(mbYes);
  Grava();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001"), "1");
}

// Discounts typed: the combined rate, a money discount that empties the percentages, a text that is no
// number refused where it is typed.
TEST_P(VenPedSimplesCabecalhoTest, DescontosDigitados) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  Numero("");
  Campo("EdtDesc1", "10");
  Campo("EdtDesc2", "5");
  EXPECT_EQ(E("edt_descon")->Text(), "14,50");
  Campo("edtDescValor", "50");
  for (const char* d : {"EdtDesc1", "EdtDesc2", "EdtDesc3", "EdtDesc4", "edt_descon"}) EXPECT_EQ(E(d)->Text(), "") << d;
  Campo("EdtDesc1", "7");
  EXPECT_EQ(E("edt_descon")->Text(), "7,00");
  EXPECT_EQ(E("edtDescValor")->Text(), "0");
  Mostrado();
  Campo("EdtDesc2", "5 %");
  EXPECT_EQ(Mostrado(), "Desconto inválido.");
  EXPECT_EQ(f->ActiveControl(), C<TWinControl>("EdtDesc2"));
  EXPECT_EQ(E("edt_descon")->Text(), "7,00");
}

// Due days: only digits reach a field; each must come after the one before; the calendar writes the
// days from the delivery date to the day picked.
TEST_P(VenPedSimplesCabecalhoTest, VencimentosECalendario) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  Numero("");
  Foca("edtGVencimento0");
  E("edtGVencimento0")->SetText("");
  f->TypeText("6a0");
  EXPECT_EQ(E("edtGVencimento0")->Text(), "60");
  f->PressKey(VK_TAB);
  Mostrado();
  for (const char* dias : {"30", "60"}) {
    SCOPED_TRACE(dias);
    Campo("edtGVencimento1", dias);
    EXPECT_EQ(Mostrado(), "Vencimento não pode ser menor que anterior.");
    EXPECT_EQ(f->ActiveControl(), C<TWinControl>("edtGVencimento1"));
  }
  Campo("edtGVencimento1", "90");
  EXPECT_EQ(Mostrado(), "");
  // The calendar, from the third field: 45 days after the delivery date (today, 10/06/2024).
  auto* cal = C<TControl>("MonthCalendarVenc");
  UserDblClick(C<TControl>("edtGVencimento2"));
  EXPECT_TRUE(cal->Visible());
  auto* calendario = dynamic_cast<TVXMonthCalendar*>(cal);
  ASSERT_NE(calendario, nullptr);
  EXPECT_DOUBLE_EQ(calendario->Date, EncodeDate(2024, 6, 10));
  calendario->Date = EncodeDate(2024, 7, 25);
  UserDblClick(cal);
  EXPECT_FALSE(cal->Visible());
  EXPECT_EQ(E("edtGVencimento2")->Text(), "45");
}

// Parameter FIN 10 = "1": the items' average commission (2.50) against the header's 3.00 is asked; No
// keeps 3.00, Yes stores 2.50 in the header and the split. A parameter that is no number is reported
// once and nothing is compared.
TEST_P(VenPedSimplesCabecalhoTest, MediaDaComissaoDosItens) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  for (auto resposta : {mbNo, mbYes}) {
    SCOPED_TRACE(resposta == mbYes ? "Sim" : "Não");
    MontaPedido();
    Campo("EdtCom1", "3");
    Digita("Comissao", "2,5");
    Itens()->First();
    Digita("Comissao", "2,5");
    const String numero = E("txtNum_Ped")->Text();
    driver->Answer(resposta);
    driver->Answer(mbYes);
    Grava();
    EXPECT_EQ(driver->Shown.front().Text,
              "Média da comissão dos itens difere do pedido. Deseja utilizar o percentual calculado?");
    const std::string com1 = resposta == mbYes ? "2,5" : "3";
    EXPECT_EQ(Valor("SELECT COM1 FROM PEDIDO_001 WHERE NUMERO = '" + numero + "'"), com1);
    EXPECT_EQ(Valor("SELECT COM1 FROM PED_COM_001 WHERE NUMERO = '" + numero + "'"), com1);
    Mostrado();
  }
  Parametro("FIN", 10, "x");
  UserClick(C<TControl>("BtSaida"));
  ProcessMessages();
  ASSERT_NO_FATAL_FAILURE(Abre());
  for (int vez = 0; vez < 2; ++vez) {
    MontaPedido();
    Campo("EdtCom1", "3");
    Digita("Comissao", "2,5");
    if (vez == 0) driver->Answer(mbOK);  // the configuration error, shown once
    driver->Answer(mbYes);
    Grava();
    const std::string aviso = "Parâmetro FIN 10 inválido: \"x\". A média da comissão dos itens não é comparada.";
    EXPECT_EQ(Mostrado().find(aviso) != std::string::npos, vez == 0) << vez;
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001 WHERE COM1 = 3"), "3");
}

// Lines with a reservation stay; all lines go only when none has one; the order goes only without lines,
// with its split and a log row; an ordinary user without the right deletes nothing.
TEST_P(VenPedSimplesCabecalhoTest, ExclusaoDeItensEDoPedido) {
  PedidoGravado("00060", {{"CAM01", 2, 0, 0}, {"CAL01", 1, 0, 0}, {"BER01", 1, 0, 0}});
  Sql("INSERT INTO PED_RESERVA_001 (NUMERO, RESERVA, CODIGO, COR, TAM, QTDE) VALUES ('00060', 0, 'CAL01', '0', '0', 1)");
  ASSERT_NO_FATAL_FAILURE(Abre());
  Numero("00060");
  Mostrado();
  UserClick(C<TControl>("bbtn_exclui"));
  EXPECT_EQ(Mostrado(), "Antes de Excluir o Pedido os itens devem ser Excluídos.");
  UserClick(C<TControl>("btnExcluirTodosItens"));
  EXPECT_EQ(Mostrado(), "Item em Reserva. Impossível excluir.");
  EXPECT_EQ(Itens()->RecordCount(), 3);
  EXPECT_EQ(Itens()->FieldByName("Codigo")->AsString(), "CAL01");  // the line that failed stays current
  UserClick(C<TControl>("BExcluir"));
  EXPECT_EQ(Mostrado(), "Item em Reserva. Impossível excluir.");
  Sql("DELETE FROM PED_RESERVA_001");
  driver->Answer(mbYes);
  UserClick(C<TControl>("btnExcluirTodosItens"));
  EXPECT_EQ(Mostrado(), "Deseja realmente excluir todos os itens do pedido?");
  EXPECT_TRUE(Itens()->IsEmpty());
  EXPECT_EQ(E("EdtTotProd")->Text(), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PED_ITEN_001"), "3");  // the lines go from the table with the order

  Entra("JOAO");
  Direito("JOAO", "4101", "Sim", "Sim", "Não");
  UserClick(C<TControl>("bbtn_exclui"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001"), "1");
  Entra("MASTER");
  Mostrado();
  driver->Answer(mbNo);
  UserClick(C<TControl>("bbtn_exclui"));
  EXPECT_EQ(Mostrado(), "Deseja realmente excluir este item?");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001"), "1");
  driver->Answer(mbYes);
  UserClick(C<TControl>("bbtn_exclui"));
  for (const char* t : {"PEDIDO_001", "PED_ITEN_001", "PED_COM_001"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'EXCLUSÃO DO PEDIDO 00060.' AND OPERACAO = 'Exclusão'"),
            "1");
  EXPECT_TRUE(C<TControl>("txtNum_Ped")->Enabled());
  EXPECT_FALSE(C<TControl>("bbtn_grava")->Enabled());
}

// The customer relationship screen of the partners' package opens by name with the order as document.
TEST_P(VenPedSimplesCabecalhoTest, ContatoDoClienteAbrePeloNome) {
  InstalaPacote("modMasterData");
  ASSERT_NO_FATAL_FAILURE(Abre());
  MontaPedido();
  UserClick(C<TControl>("btnCRM"));
  auto* crm = dynamic_cast<TForm*>(Application->FindComponent("fmContatoMov"));
  ASSERT_NE(crm, nullptr) << Mostrado();
  auto campo = [&](const char* n) { return dynamic_cast<TEdit*>(crm->FindComponent(n))->Text(); };
  EXPECT_EQ(campo("edtCliente"), "00001");
  EXPECT_EQ(campo("edtDocto"), E("txtNum_Ped")->Text());
  EXPECT_EQ(campo("dtRegistro"), "10/06/2024");
  EXPECT_EQ(crm->ActiveControl(), crm->FindComponent("EdtMotivo"));
  // The additional information is a screen a later version of the package brings: it is reported missing.
  f->Show();
  Mostrado();
  UserClick(C<TControl>("BitBtn4"));
  EXPECT_EQ(Mostrado(), "Não foi possível encontrar a classe da Tela!");
}

VX_DB_SERVERS(VenPedSimplesCabecalhoTest);

}  // namespace
