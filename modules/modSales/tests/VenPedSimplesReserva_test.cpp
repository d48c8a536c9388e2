// The stock reservation of an order on page "Reserva" of the simple order screen: the proposal over
// the eligible positions (earliest lot validity first, other orders' reservations less what they
// packed, deposits that never reserve), the row check, the save with its questions and the load;
// and two workstations reserving the same stock never reserve more than its free balance.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "Pedidos/Reserva.h"
#include "PedidoSimples.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "vcl/menus.h"
#include "vcl/uidriver.h"

using namespace vcl;
namespace r = vendas::reserva;

namespace {

class VenPedSimplesReservaTest : public PedidoSimplesTeste {
 protected:
  void SetUp() override {
    PedidoSimplesTeste::SetUp();
    if (IsSkipped()) return;
    for (const char* l : {
             "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('02', 'REPROVADO', '8')",
             "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('03', 'FILIAL', '1')",
             "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO) VALUES ('04', 'SEM TIPO')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES "
             "('CAM01', 'AZ', 'P', '02', '000000', '1', 50)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES "
             "('CAM01', 'AZ', 'P', '04', '000000', '1', 50)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES "
             "('CAM01', 'AZ', 'P', '99', '000000', '1', 50)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES "
             "('CAM01', 'AZ', 'P', '03', 'L2', '1', 5)",
             "INSERT INTO OF2_001 (CODIGO, NUMERO, DATA2) VALUES ('CAM01', '000000', '2025-01-10')",
             "INSERT INTO OF2_001 (CODIGO, NUMERO, DATA2) VALUES ('CAM01', 'L2', '2024-12-01')",
             // Order 00300 holds 3 of the first lot and has packed 1 of them.
             "INSERT INTO PED_RESERVA_001 (NUMERO, RESERVA, CODIGO, COR, TAM, LOTE, TIPO, DEPOSITO, QTDE) VALUES "
             "('00300', 0, 'CAM01', 'AZ', 'P', '000000', '1', '01', 3)",
             "INSERT INTO PEDIDO3_001 (NUMERO, ORDEM, CODIGO, COR, TAM, LOTE, DEPOSITO, TCAIXA, QTDE) VALUES "
             "('00300', 1, 'CAM01', 'AZ', 'P', '000000', '01', '1', 1)",
         })
      Sql(l);
    // 00201: two lines of the same key (8 and 6) and a line of another key without stock.
    PedidoGravado("00201", {{"CAM01", 8, 0, 0}, {"CAM01", 6, 0, 0}, {"CAL01", 2, 0, 0}});
    Sql("UPDATE PED_ITEN_001 SET COR = 'AZ', TAM = 'P' WHERE NUMERO = '00201' AND CODIGO = 'CAM01'");
    PedidoGravado("00202", {{"CAM01", 8, 0, 0}});
    Sql("UPDATE PED_ITEN_001 SET COR = 'BR', TAM = 'M' WHERE NUMERO = '00202'");
    PedidoGravado("00203", {{"CAM01", 8, 0, 0}});
    Sql("UPDATE PED_ITEN_001 SET COR = 'BR', TAM = 'M' WHERE NUMERO = '00203'");
  }

  vcl::TClientDataSet* Reserva() { return C<vcl::TClientDataSet>("TbReserva"); }
  void Carrega(const std::string& numero) {
    Numero(numero);
    C<TPageControl>("PageControl5")->SelectTabByUser(C<TTabSheet>("TabSheet3"));
    driver->Clear();
  }
  // Code, colour, size, lot, deposit, ordered, reserved, balance of each grid row.
  std::string Grade() {
    std::string s;
    auto* t = Reserva();
    for (t->First(); !t->Eof(); t->Next()) {
      for (const char* c : {"CODIGO", "COR", "TAMANHO", "LOTE", "DEPOSITO", "QTDE_PED", "QTDE_ATE", "SALDO_EST"})
        s += t->FieldByName(c)->AsString() + (std::string(c) == "SALDO_EST" ? "\n" : "|");
    }
    return s;
  }
  std::string Gravadas(const std::string& numero) {
    return Linhas("SELECT CODIGO, COR, TAM, LOTE, TIPO, DEPOSITO, QTDE, RESERVA FROM PED_RESERVA_001 WHERE NUMERO = '" +
                  numero + "' ORDER BY LOTE");
  }
};

// The proposal, the row check, the save with its question, and the load of the stored reservation.
TEST_P(VenPedSimplesReservaTest, PropoeGravaECarrega) {
  Abre();
  Carrega("00201");
  EXPECT_TRUE(Reserva()->IsEmpty());
  UserClick(C<TControl>("BtnReservar"));
  // Lot L2 (earliest validity) in full, then the first lot up to 10 - (3 - 1 packed); nothing from
  // the rejected, untyped and unregistered deposits; CAL01 has no stock.
  EXPECT_EQ(Grade(), "CAM01|AZ|P|000000|01|14|8|8\nCAM01|AZ|P|L2|03|14|5|5\n");
  EXPECT_EQ(E("EdtQtde_Ped_Res")->Text(), "14,00");
  EXPECT_EQ(E("EdtAtendido_Res")->Text(), "13,00");

  // A row above its balance is refused and set to 0.
  auto* t = Reserva();
  t->First();
  t->Edit();
  t->FieldByName("QTDE_ATE")->SetAsFloat(9);
  EXPECT_THROW(t->Post(), EAbort);
  EXPECT_EQ(Mostrado(), "Reserva maior que saldo em estoque.");
  EXPECT_EQ(t->FieldByName("QTDE_ATE")->AsFloat(), 0);
  t->FieldByName("QTDE_ATE")->SetAsFloat(8);
  t->Post();

  // Less than ordered: the question; No writes nothing, Yes stores and logs.
  driver->Answer(mbNo);
  UserClick(C<TControl>("BtnGravarReserva"));
  EXPECT_EQ(Mostrado(), "Alguns itens não foram reservados por completo.\rDeseja continuar?");
  EXPECT_EQ(Gravadas("00201"), "");
  driver->Answer(mbYes);
  UserClick(C<TControl>("BtnGravarReserva"));
  EXPECT_EQ(Mostrado(), "Alguns itens não foram reservados por completo.\rDeseja continuar? | Reserva gravada com sucesso.");
  EXPECT_EQ(Gravadas("00201"), "CAM01|AZ|P|000000|1|01|8|0\nCAM01|AZ|P|L2|1|03|5|0\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'GRAVAÇÃO RESERVA PEDIDO Nº 00201'"), "1");

  // Loaded again with the order.
  PaginaPedido();
  UserClick(C<TControl>("btnCancelar"));
  EXPECT_TRUE(Reserva()->IsEmpty());
  Carrega("00201");
  EXPECT_EQ(Grade(), "CAM01|AZ|P|000000|01|14|8|8\nCAM01|AZ|P|L2|03|14|5|5\n");

  // One more row of the key (Duplicar) makes more reserved than ordered: refused, nothing changes.
  C<TMenuItem>("DupItReserva")->Click();
  auto* t2 = Reserva();
  ASSERT_EQ(t2->RecordCount(), 3);
  for (t2->First(); !t2->FieldByName("LOTE")->AsString().empty(); t2->Next()) {
  }
  EXPECT_EQ(t2->FieldByName("QTDE_ATE")->AsFloat(), 0);
  t2->Edit();
  t2->FieldByName("QTDE_ATE")->SetAsFloat(5);
  t2->Post();
  UserClick(C<TControl>("BtnGravarReserva"));
  EXPECT_EQ(Mostrado(),
            "Reserva maior que a quantidade do item no pedido.\r  Item: CAM01 / Cor: AZ / Tamanho: P\r\r"
            "  Qtde. Pedido: 14,000\r  Qtde. Reservada: 18,000");
  EXPECT_EQ(Gravadas("00201"), "CAM01|AZ|P|000000|1|01|8|0\nCAM01|AZ|P|L2|1|03|5|0\n");

  // An empty grid removes the stored reservation without a question.
  driver->Answer(mbYes);
  UserClick(C<TControl>("BtnExcluirTudoReserva"));
  EXPECT_TRUE(Reserva()->IsEmpty());
  driver->Clear();
  UserClick(C<TControl>("BtnGravarReserva"));
  EXPECT_EQ(Mostrado(), "Reserva gravada com sucesso.");
  EXPECT_EQ(Gravadas("00201"), "");
}

// Two workstations reserve the same position (stock 10) for two orders of 8 each: the one that saves
// second finds the balance taken and nothing of it is written.
TEST_P(VenPedSimplesReservaTest, DuasEstacoesNaoPassamDoSaldo) {
  Abre();
  Carrega("00202");
  UserClick(C<TControl>("BtnReservar"));
  EXPECT_EQ(Grade(), "CAM01|BR|M|000000|01|8|8|10\n");

  // The other workstation proposes and saves 00203 first, on its own connection.
  const r::TTabelas tb = r::TTabelas::DaEmpresa();
  {
    TVXDatabase outra;
    outra.GetDatabase(Tabela->IBDatabase);
    r::TItemPedido i;
    i.Codigo = "CAM01", i.Cor = "BR", i.Tam = "M", i.Qtde = 8;
    auto linhas = r::Propoe(outra, tb, "00203", {i}, "");
    ASSERT_EQ(linhas.size(), 1u);
    r::Grava(outra, tb, "00203", linhas, "");
    outra.Commit();
    outra.Close();
  }
  UserClick(C<TControl>("BtnGravarReserva"));
  EXPECT_EQ(Mostrado(),
            "Saldo insuficiente para o item:\rCódigo: CAM01\rCor: BR\rTamanho: M\rLote: 000000\rQualidade: 1\rDepósito: 01");
  EXPECT_EQ(Gravadas("00202"), "");
  EXPECT_EQ(Gravadas("00203"), "CAM01|BR|M|000000|1|01|8|0\n");

  // Both at once, each on its own connection: at most the stock is reserved.
  Sql("DELETE FROM PED_RESERVA_001 WHERE NUMERO = '00203'");
  std::atomic<int> gravados{0};
  TVXDatabase* base = Tabela->IBDatabase;  // the data module belongs to this thread
  auto estacao = [&](const char* numero) {
    TVXDatabase con;
    con.GetDatabase(base);
    r::TLinha l;
    l.Codigo = "CAM01", l.Cor = "BR", l.Tam = "M", l.Lote = "000000", l.Deposito = "01", l.Qualidade = "1";
    l.QtdeAte = 8;
    try {
      r::Grava(con, tb, numero, {l}, "");
      con.Commit();
      ++gravados;
    } catch (const std::exception&) {
      con.Rollback();
    }
    con.Close();
  };
  std::thread a(estacao, "00202"), b(estacao, "00203");
  a.join();
  b.join();
  EXPECT_EQ(gravados.load(), 1);
  EXPECT_EQ(Valor("SELECT SUM(QTDE) FROM PED_RESERVA_001 WHERE CODIGO = 'CAM01' AND COR = 'BR' AND TAM = 'M'"), "8");
}

VX_DB_SERVERS(VenPedSimplesReservaTest);

}  // namespace
