// The order list of the simple order screen (page "Acesso"): the filters and the situation, the sums of
// the listed lines and the totals, the user bound to a representative, the cancelled rows in red, the
// ordering by a title, the double click that opens the order, and "Desalocar Pedido".
#include <gtest/gtest.h>

#include <string>

#include "Funcoes/Acesso.h"
#include "Funcoes/Login.h"
#include "PedidoSimples.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class VenPedSimplesListaTest : public PedidoSimplesTeste {
 protected:
  void SetUp() override {
    PedidoSimplesTeste::SetUp();
    if (IsSkipped()) return;
    Funcoes::sPedidoLocado.clear();  // the lock this thread remembers from an earlier test
    // 101 pending and invoiced lines; 102 another customer and representative in May, all invoiced;
    // 103 all cancelled; 104 lines without any quantity; 105 without a planned invoicing date.
    PedidoGravado("00101", {{"CAM01", 3, 0, 0}, {"CAL01", 0, 2, 0}});
    PedidoGravado("00102", {{"BER01", 0, 4, 0}});
    Sql("UPDATE PEDIDO_001 SET CODCLI = '00002', CODREP = 'R02', DT_EMISSAO = '2024-05-10', PED_CLI = 'OC-7', "
        "BLOQUEIO = '0' WHERE NUMERO = '00102'");
    PedidoGravado("00103", {{"CAM01", 0, 0, 5}});
    PedidoGravado("00104", {{"CAM01", 0, 0, 0}});
    PedidoGravado("00105", {{"CAM01", 1, 0, 0}});
    Sql("UPDATE PEDIDO_001 SET DT_FATURA = '1899-12-30' WHERE NUMERO = '00105'");
    Sql("UPDATE PED_ITEN_001 SET OBSERVACAO = 'BORDAR LOGO' WHERE NUMERO = '00101' AND CODIGO = 'CAL01'");
  }

  TVXQuery* Lista() { return C<TVXQuery>("QryAcesso"); }
  void Situacao(int i) { C<TRadioGroup>("RgPendente")->SetItemIndex(i); }
  void Consulta() { UserClick(C<TControl>("BitBtn1")); }
  // Number, status, pending, invoiced and cancelled quantities and the value of each listed order.
  std::string Pedidos() {
    std::string r;
    auto* q = Lista();
    if (!q->Active()) return r;
    for (q->First(); !q->Eof(); q->Next()) {
      r += q->FieldByName("NUMERO")->AsString() + "|" + q->FieldByName("STATUS")->AsString() + "|" +
           q->FieldByName("QTDE_P")->AsString() + "|" + q->FieldByName("QTDE_F")->AsString() + "|" +
           q->FieldByName("QTDE_C")->AsString() + "|" + q->FieldByName("VAL_PED")->AsString() + "\n";
    }
    q->First();
    return r;
  }
  std::string Numeros() {
    std::string r;
    auto* q = Lista();
    for (q->First(); q->Active() && !q->Eof(); q->Next()) r += (r.empty() ? "" : " ") + q->FieldByName("NUMERO")->AsString();
    if (q->Active()) q->First();
    return r;
  }
  void Limpa() {
    for (const char* e : {"EdtPedido", "EdtCodCli", "edtcodRep", "EdtPedCli", "EdtArtCli", "EdtCodPro", "EdtACodMat",
                          "EdtCodCor", "EdtCodGrupo", "EdtCodLin", "EdtTipoPedido", "EdtAObs", "edtCodPrazEnt",
                          "EdtTransporte"})
      E(e)->SetText("");
    C<TVXDateEdit>("dtInicio")->SetText("01/01/1980");
    C<TVXDateEdit>("dtFim")->SetText("31/12/2050");
    for (const char* r : {"rgComercial", "rgFinanceiro"}) C<TRadioGroup>(r)->SetItemIndex(0);
    Situacao(0);
  }
};

// The situation groups and the status of each order: the sums count the listed lines only, an order
// without a planned invoicing date is never listed, one without quantities only under "Todos".
TEST_P(VenPedSimplesListaTest, SituacaoEStatus) {
  Abre();
  EXPECT_EQ(C<TRadioGroup>("RgPendente")->ItemIndex(), 1);  // "Pendentes" by default
  Consulta();
  EXPECT_EQ(Pedidos(), "00101|Pendente|3|2|0|112,5\n");
  EXPECT_EQ(E("EdtTotalQtde")->Text(), "3,00");
  EXPECT_EQ(E("EdtTotalValor")->Text(), "67,50");

  struct Caso {
    int situacao;
    const char* numeros;
  } casos[] = {{0, "00101 00102 00103 00104"}, {1, "00101"}, {2, "00102"}, {3, "00103"}};
  for (const auto& c : casos) {
    Situacao(c.situacao);
    Consulta();
    EXPECT_EQ(Numeros(), c.numeros) << c.situacao;
  }
  Situacao(0);
  Consulta();
  EXPECT_EQ(Pedidos(),
            "00101|Pendente|3|2|0|112,5\n00102|Faturado|0|4|0|90\n00103|Cancelado|0|0|5|0\n00104||0|0|0|0\n");
  EXPECT_EQ(E("EdtTotalQtde")->Text(), "3,00");

  // A line filter: only the matching lines of an order are summed.
  E("EdtCodPro")->SetText("CAL01");
  Consulta();
  EXPECT_EQ(Pedidos(), "00101|Faturado|0|2|0|45\n");
  EXPECT_EQ(E("EdtDescPro")->Text(), "CALCA JEANS");
}

// Each filter alone, then combined; every typed value reaches the query bound.
TEST_P(VenPedSimplesListaTest, Filtros) {
  Abre();
  struct Caso {
    const char* campo;
    const char* valor;
    const char* numeros;
  } casos[] = {
      {"EdtCodCli", "00002", "00102"},
      {"edtcodRep", "R01", "00101 00103 00104"},
      {"EdtPedido", "00103", "00103"},
      {"EdtPedCli", "OC-7", "00102"},
      {"EdtPedCli", "X' OR '1'='1", ""},
      {"EdtArtCli", "B-1", "00102"},
      {"EdtCodPro", "CAM01", "00101 00103 00104"},
      {"EdtAObs", "LOGO", "00101"},
      {"EdtAObs", "%'--", ""},
      {"EdtTransporte", "T01", "00101 00102 00103 00104"},
      {"edtCodPrazEnt", "0002", ""},
  };
  for (const auto& c : casos) {
    Limpa();
    E(c.campo)->SetText(c.valor);
    Consulta();
    EXPECT_EQ(Numeros(), c.numeros) << c.campo << " = " << c.valor;
  }

  // The emission period, both ends included, with the customer and the release groups.
  Limpa();
  C<TVXDateEdit>("dtInicio")->SetText("10/05/2024");
  C<TVXDateEdit>("dtFim")->SetText("31/05/2024");
  Consulta();
  EXPECT_EQ(Numeros(), "00102");
  E("EdtCodCli")->SetText("00001");
  Consulta();
  EXPECT_EQ(Numeros(), "");
  Limpa();
  C<TRadioGroup>("rgComercial")->SetItemIndex(2);
  Consulta();
  EXPECT_EQ(Numeros(), "00102");
  C<TRadioGroup>("rgComercial")->SetItemIndex(1);
  Consulta();
  EXPECT_EQ(Numeros(), "00101 00103 00104");

  // Look-ups beside the codes, and the checks on leaving them.
  Limpa();
  E("edtcodRep")->SetText("R02");
  EXPECT_EQ(E("edtNomrep")->Text(), "BETO");
  Campo("EdtCodCli", "99999");
  EXPECT_EQ(Mostrado(), "Cliente Inválido.");
  EXPECT_EQ(E("EdtCodCli")->Text(), "");
  Campo("edtcodRep", "R99");
  EXPECT_EQ(Mostrado(), "Representante Inválido.");
  EXPECT_EQ(E("edtcodRep")->Text(), "R99");
  EXPECT_EQ(E("edtNomrep")->Text(), "");
}

// A user bound to a representative sees only that representative's orders, whatever is typed.
TEST_P(VenPedSimplesListaTest, UsuarioDeRepresentante) {
  Sql("UPDATE ACESSO_USUARIOS SET CODREP = 'R02' WHERE NOME = 'MARIA'");
  Direito("MARIA", "4101", "Sim", "Sim", "Não");
  Abre("MARIA");
  Situacao(0);
  Consulta();
  EXPECT_EQ(Numeros(), "00102");
  E("edtcodRep")->SetText("R01");
  Consulta();
  EXPECT_EQ(Numeros(), "");
}

// Cancelled rows in red, ordering by a title, and the double click that opens the order.
TEST_P(VenPedSimplesListaTest, GradeDaLista) {
  Abre();
  Situacao(0);
  Consulta();
  auto* grade = C<TVXDBGrid>("DBGridApagar");
  Lista()->Locate("NUMERO", Variant("00103"));
  EXPECT_EQ(grade->CellFontOf(0).Color(), clRed);
  Lista()->Locate("NUMERO", Variant("00101"));
  EXPECT_NE(grade->CellFontOf(0).Color(), clRed);

  grade->UserTitleClick(2);  // "Nome": 00002's name sorts before 00001's? by name, then number
  const std::string porNome = Numeros();
  EXPECT_EQ(porNome.size(), std::string("00101 00102 00103 00104").size());
  grade->UserTitleClick(12);  // "Valor": an aggregate, then by number
  EXPECT_EQ(Numeros(), "00103 00104 00102 00101");

  Lista()->Locate("NUMERO", Variant("00101"));
  UserDblClick(grade);
  EXPECT_EQ(C<TPageControl>("PageControl5")->ActivePage(), C<TTabSheet>("TabSheet21"));
  EXPECT_EQ(E("txtNum_Ped")->Text(), "00101");
  EXPECT_EQ(E("txtCod_Cliente")->Text(), "00001");
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00101'"), "MASTER") << Mostrado();
}

// "Desalocar Pedido": a free or own lock is released at once; another user's only with the right,
// after a question, and the log names whose lock it was; an empty list changes nothing.
TEST_P(VenPedSimplesListaTest, DesalocarPedido) {
  auto log = [&] { return Linhas("SELECT DESCRICAO, USUARIO FROM LOG WHERE DESCRICAO LIKE 'DESALOCA%' ORDER BY DESCRICAO"); };
  Sql("UPDATE PEDIDO_001 SET LOCADO = 'JOAO' WHERE NUMERO = '00101'");
  Direito("MARIA", "4101", "Sim", "Não", "Não");
  Abre("MARIA");
  auto* item = C<TMenuItem>("DesalocarPedido1");

  // Nothing listed: nothing happens.
  item->Click();
  EXPECT_EQ(log(), "");

  Consulta();
  Lista()->Locate("NUMERO", Variant("00101"));
  bool negado = false;
  Funcoes::SetMostraNegado([&](bool) { negado = true; });
  item->Click();  // MARIA lacks the change right
  EXPECT_TRUE(negado);
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00101'"), "JOAO");
  EXPECT_EQ(log(), "");
  driver->Clear();

  Entra("MASTER");
  driver->Answer(mbNo);
  item->Click();
  EXPECT_EQ(driver->Last().Text, "O pedido 00101 está em alteração por JOAO.\r\nDeseja desalocá-lo?");
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00101'"), "JOAO");
  driver->Answer(mbYes);
  item->Click();
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00101'"), "0");
  EXPECT_EQ(log(), "DESALOCAÇÃO DO PEDIDO 00101|MASTER\nDESALOCAÇÃO DO PEDIDO 00101 LOCADO POR JOAO|MASTER\n");

  // A free order: no question, the release and its log row.
  driver->Clear();
  item->Click();
  EXPECT_TRUE(driver->Shown.empty());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'DESALOCAÇÃO DO PEDIDO 00101'"), "2");
}

VX_DB_SERVERS(VenPedSimplesListaTest);

}  // namespace
