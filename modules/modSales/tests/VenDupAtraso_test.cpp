// "Duplicatas do Cliente" opened by the order screen when the chosen customer has overdue instalments:
// the instalments of every code of the customer's tax number, their kinds and colours, the totals
// against the credit limit; paid ones and other statuses left out.
#include <gtest/gtest.h>

#include <string>

#include "PedidoSimples.h"
#include "VXDBGrid.h"
#include "vcl/graphics.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class VenDupAtrasoTest : public PedidoSimplesTeste {
 protected:
  void SetUp() override {
    PedidoSimplesTeste::SetUp();
    if (IsSkipped()) return;
    Parametro("VEN", 140, "S");
    Sql("UPDATE ENTIDADE_001 SET CNPJ = '11222333000181', CREDITO = 1000 WHERE CODCLI IN ('00001', '00002')");
    Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO) VALUES ('01', 'VENDA A PRAZO')");
    // today is 10/06/2024
    struct {
      const char *numero, *codcli, *vencto, *status;
      double valor, pago;
    } titulos[] = {
        {"T1", "00001", "2024-06-01", "N", 100, 0},    // overdue
        {"T2", "00002", "2024-06-10", "N", 200, 50},   // due today, other code of the tax number
        {"T3", "00001", "2024-07-01", "A", 30, 0},     // advance
        {"T4", "00001", "2024-05-01", "DV", 20, 0},    // return
        {"T5", "00002", "2024-05-02", "CD", 40, 0},    // returned cheque
        {"T6", "00001", "2024-05-03", "N", 70, 70},    // paid
        {"T7", "00001", "2024-05-04", "C", 90, 0},     // cancelled
    };
    for (const auto& t : titulos)
      Sql(std::string("INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO, DT_VENCTO, STATUS, VALOR2, VALOR_PAGO, "
                      "HISTORICO) VALUES ('") + t.numero + "', '" + t.codcli + "', '2024-04-01', '" + t.vencto +
          "', '" + t.status + "', " + std::to_string(t.valor) + ", " + std::to_string(t.pago) + ", '01')");
  }
};

TEST_P(VenDupAtrasoTest, TitulosTotaisECores) {
  Abre();
  std::string linhas, cores;
  std::map<std::string, std::string> totais;
  bool aberta = false;
  driver->AnswerModal([&](TCustomForm& m) {
    aberta = true;
    EXPECT_EQ(m.Caption(), "Duplicatas do Cliente");
    auto* t = dynamic_cast<TDataSet*>(m.FindComponent("TbDupli"));
    auto* g = dynamic_cast<TVXDBGrid*>(m.FindComponent("DBGrid1"));
    for (t->First(); !t->Eof(); t->Next()) {
      linhas += t->FieldByName("Empresa")->AsString() + "|" + t->FieldByName("Duplicata")->AsString() + "|" +
                t->FieldByName("Vencimento")->AsString() + "|" + t->FieldByName("Valor")->AsString() + "|" +
                t->FieldByName("Historico")->AsString() + "|" + t->FieldByName("Adto")->AsString() + "\n";
      g->CellFont().SetColor(clBlack);
      g->OnDrawColumnCell(g, TRect{}, 0, nullptr, TGridDrawState{});
      cores += std::to_string(int(g->CellFont().Color())) + " ";
    }
    for (const char* e : {"EdtVencto", "EdtAVencer", "EdtAdiant", "EdtDev", "EdtCHDev", "EdtTotal", "EdtLimite",
                          "EdtDisponivel"})
      totais[e] = dynamic_cast<TEdit*>(m.FindComponent(e))->Text();
    UserClick(dynamic_cast<TControl*>(m.FindComponent("BitBtn1")));
  });
  Numero("");
  Campo("txtCod_Cliente", "00001");
  ASSERT_TRUE(aberta) << Mostrado();
  EXPECT_EQ(linhas,  // the company as its table suffix
            "_001|T4|01/05/2024|20|VENDA A PRAZO|D\n"
            "_001|T5|02/05/2024|40|VENDA A PRAZO|C\n"
            "_001|T1|01/06/2024|100|VENDA A PRAZO|N\n"
            "_001|T2|10/06/2024|150|VENDA A PRAZO|N\n"
            "_001|T3|01/07/2024|30|VENDA A PRAZO|S\n");
  const std::string esperado = std::to_string(int(RGB(248, 128, 23))) + " " + std::to_string(int(clMaroon)) + " " +
                               std::to_string(int(clRed)) + " " + std::to_string(int(clBlue)) + " " +
                               std::to_string(int(clGreen)) + " ";
  EXPECT_EQ(cores, esperado);
  EXPECT_EQ(totais["EdtVencto"], "100,00");
  EXPECT_EQ(totais["EdtAVencer"], "150,00");
  EXPECT_EQ(totais["EdtAdiant"], "30,00");
  EXPECT_EQ(totais["EdtDev"], "20,00");
  EXPECT_EQ(totais["EdtCHDev"], "40,00");
  EXPECT_EQ(totais["EdtTotal"], "240,00");  // 40 + 150 + 100 - 30 - 20
  EXPECT_EQ(totais["EdtLimite"], "1.000,00");
  EXPECT_EQ(totais["EdtDisponivel"], "760,00");
}

// Without a tax number only the customer's own code counts.
TEST_P(VenDupAtrasoTest, SemCnpjSoOProprioCodigo) {
  Sql("UPDATE ENTIDADE_001 SET CNPJ = NULL WHERE CODCLI = '00001'");
  Abre();
  std::string numeros;
  driver->AnswerModal([&](TCustomForm& m) {
    auto* t = dynamic_cast<TDataSet*>(m.FindComponent("TbDupli"));
    for (t->First(); !t->Eof(); t->Next()) numeros += t->FieldByName("Duplicata")->AsString() + " ";
    UserClick(dynamic_cast<TControl*>(m.FindComponent("BitBtn1")));
  });
  Numero("");
  Campo("txtCod_Cliente", "00001");
  EXPECT_EQ(numeros, "T4 T1 T3 ");
}

VX_DB_SERVERS(VenDupAtrasoTest);

}  // namespace
