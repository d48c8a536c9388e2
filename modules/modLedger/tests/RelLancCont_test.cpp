// The journal and ledger over the seeded June 2024: every line under both its accounts with the
// contra account, the opening balance and running balance worked out by hand, the filters by result
// account and by account code, and the shares of the current line.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class RelLancContTest : public ContabilidadeTest {
protected:
  void SetUp() override {
    ContabilidadeTest::SetUp();
    if (IsSkipped()) return;
    SemeiaJunho();
    Sql("UPDATE CONTABIL_001 SET CONTA_R = '4101' WHERE LANCAMENTO = '000103'");
    Sql("INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT, TIPO) VALUES "
        "('000103', 1, '4101', '0001', 60, 180, 'MN')");
    Sql("INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT, TIPO) VALUES "
        "('000103', 1, '4101', '0002', 40, 120, 'MN')");
    // A line with one account only: never listed.
    Sql("INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, DATA, DATA_LAN, CONTA_D, CONTA_C, VALOR, TIPO) VALUES "
        "('000107', 1, '2024-06-20', '2024-06-20', '4101', '', 10, 'MN')");
    f = AbreTela("modLedger", "TFmRelLancCont");
    ASSERT_NE(f, nullptr);
    // As a user types the period: leaving the start copies it into the end, which is typed then.
    f->SetActiveControl(Comp<TVXDateEdit>(f, "EdtContIni"));
    Comp<TVXDateEdit>(f, "EdtContIni")->SetText("01/06/2024");
    f->SetActiveControl(Comp<TVXDateEdit>(f, "EdtContFim"));
    EXPECT_EQ(Comp<TVXDateEdit>(f, "EdtContFim")->Text(), "01/06/2024");
    Comp<TVXDateEdit>(f, "EdtContFim")->SetText("30/06/2024");
    lista = Comp<TClientDataSet>(f, "TbCont");
  }
  // "number|date|contra|debit|credit|balance" per row.
  std::string Listagem() {
    UserClick(Comp<TControl>(f, "BtnConfirmar"));
    std::string r;
    for (lista->First(); !lista->Eof(); lista->Next())
      r += lista->FieldByName("Classe")->AsString() + "|" + lista->FieldByName("Data")->AsString().substr(0, 5) + "|" +
           lista->FieldByName("ContraPartida")->AsString() + "|" + Numero(lista->FieldByName("Debito")->AsFloat()) +
           "|" + Numero(lista->FieldByName("Credito")->AsFloat()) + "|" + Numero(lista->FieldByName("Saldo")->AsFloat()) +
           "\n";
    return r;
  }
  TForm* f = nullptr;
  TClientDataSet* lista = nullptr;
};

TEST_P(RelLancContTest, RazaoDoMes) {
  EXPECT_EQ(Comp<TRadioGroup>(f, "RgTipo")->ItemIndex(), 1);  // "Razão"
  EXPECT_EQ(Listagem(),
            "1.1.01|10/06|4101|0|300|-300\n1.1.01|15/06|3|0|40|-340\n1.2.01|05/06|3101|1000|0|1500\n"
            "2.2.01|05/06|4201|0|180|-180\n3|15/06|1101|40|0|40\n3.1.01|05/06|1201|0|1000|-1500\n"
            "3.1.01|28/06|9999|200|0|-1300\n4.1.01|10/06|1101|300|0|300\n4.2.01|05/06|2201|180|0|180\n"
            "9.9.99|28/06|3101|0|200|-200\n");
  ASSERT_TRUE(lista->Locate("Codigo", Variant("1201")));
  EXPECT_EQ(lista->FieldByName("SaldoIni")->AsFloat(), 500);
  EXPECT_EQ(lista->FieldByName("Tipo")->AsString(), "1");

  // The result account: only its own side of the line; the lower grid holds the line's shares.
  Comp<TEdit>(f, "EdtContaResultado")->SetText("4101");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescContaResultado")->Text(), "MATERIAIS");
  EXPECT_EQ(Listagem(), "4.1.01|10/06|1101|300|0|300\n");
  lista->First();
  auto* centros = Comp<TClientDataSet>(f, "TbCCusto");
  std::string partes;
  for (centros->First(); !centros->Eof(); centros->Next())
    partes += centros->FieldByName("Codigo")->AsString() + "|" + Numero(centros->FieldByName("Valor")->AsFloat()) + "\n";
  EXPECT_EQ(partes, "0001|180\n0002|120\n");

  // The account code: both sides of every line that touches it.
  Comp<TEdit>(f, "EdtContaResultado")->SetText("");
  Comp<TEdit>(f, "EdtContaCodigo")->SetText("1101");
  EXPECT_EQ(Listagem(), "1.1.01|10/06|4101|0|300|-300\n1.1.01|15/06|3|0|40|-340\n3|15/06|1101|40|0|40\n"
                        "4.1.01|10/06|1101|300|0|300\n");
}

VX_DB_SERVERS(RelLancContTest);

}  // namespace
