// The commission statement: a title with two settlements in the period under each basis, the
// representative's ledger entry, printing, and its "Gerar Pagamento de Comissões" writing the
// partner's payable net of the income tax withheld.
#include <gtest/gtest.h>

#include "Receber.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class RelRepComTest : public ReceberTeste {
protected:
  void SetUp() override {
    ReceberTeste::SetUp();
    if (IsSkipped()) return;
    Parametro("FIN", 10, "3");
    Parametro("FIN", 60, "N");
    Sql("INSERT INTO REPRESEN_001 (CODREP, NOME, CODCLI, IMP_RENDA) VALUES ('R1', 'REPRES UM', '00002', 1.5)");
    Sql("UPDATE ENTIDADE_001 SET CLASSE = '000100', BANCO = '001' WHERE CODCLI = '00002'");
    Titulo("T1", "00001", 1000, Dia(10), Dia(-5));
    Sql("INSERT INTO REC_COM_001 (NUMERO, CODREP, COM1, COM2) VALUES ('T1', 'R1', 2, 3)");
    for (const char* s : {"('900001', 'T1', 400, 400, 0, 0, 0, 'S')", "('900002', 'T1', 600, 600, 0, 0, 0, 'S')"})
      Sql("INSERT INTO RECEBERB_001 (LANCAMENTO, NUMERO, VALOR2, VALOR_PAGO, JUROS, VAL_DEV, DESCONTO, COMISSAO)"
          " VALUES " + std::string(s));
    Sql("UPDATE RECEBERB_001 SET DT_PAGTO = '" + Dia(-2) + "', DT_CONT = '" + Dia(-2) + "'");
    Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 1000");
    // An open ledger entry of the representative (a debit).
    Sql("INSERT INTO FACCAO4_001 (OP, CODCLI, CODIGO, VALOR, DT_LAN, DESCRICAO, PAGO, TIPO) VALUES ('D', 'R1', 'L1', 10,"
        " '" + Dia(-1) + "', 'ADIANTAMENTO', 'N', 'R')");
  }
  TForm* Abre() {
    TForm* f = AbreTela("modReceivables", "TfmRelRepCom");
    EXPECT_NE(f, nullptr) << Ultima();
    if (!f) return nullptr;
    C<TVXDateEdit>(f, "dtEmiIni")->SetDate(Date() - 30);
    C<TVXDateEdit>(f, "dtEmiFim")->SetDate(Date());
    return f;
  }
  // The work rows as "NUMERO|VALOR2|VALOR_PAGO|VLR_COM1|VLR_COM2|PARAM|PARAM1", in the list's order.
  std::string Rows(TForm* f) {
    auto* t = C<TClientDataSet>(f, "tbRelatorio");
    std::string r;
    char b[160];
    for (t->First(); !t->Eof(); t->Next()) {
      snprintf(b, sizeof b, "%s|%s|%.2f|%.2f|%.2f|%.2f|%s|%s\n", std::string(t->FieldByName("CODREP")->AsString()).c_str(),
               std::string(t->FieldByName("NUMERO")->AsString()).c_str(), t->FieldByName("VALOR2")->AsFloat(),
               t->FieldByName("VALOR_PAGO")->AsFloat(), t->FieldByName("VLR_COM1")->AsFloat(),
               t->FieldByName("VLR_COM2")->AsFloat(), std::string(t->FieldByName("PARAM")->AsString()).c_str(),
               std::string(t->FieldByName("PARAM1")->AsString()).c_str());
      r += b;
    }
    return r;
  }
};

TEST_P(RelRepComTest, BasesDeComissaoELancamentos) {
  EXPECT_EQ(Valor("SELECT NOME_FORM FROM ACESSO_MENU WHERE NIVEL = '64'"), "TfmRelRepCom");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(C<TRadioGroup>(f, "RgCom")->ItemIndex(), 2);  // FIN 10
  struct Caso {
    int base;
    bool lancamentos;
    std::string linhas;
  };
  // Both bases: the issue commission and the title's value once, each settlement its own receipt
  // commission; issue only: no receipt commission; receipt only: no issue commission, the
  // title's figures on every row, the ledger entry's zeroed as well.
  for (const Caso& c : std::vector<Caso>{
           {2, false,
            "R1|T1|1000.00|400.00|20.00|12.00|S|S\nR1|T1|0.00|600.00|0.00|18.00|S|S\nTot||0.00|0.00|0.00|0.00||\n"},
           {0, false,
            "R1|T1|1000.00|400.00|20.00|0.00|1|\nR1|T1|0.00|600.00|0.00|0.00|1|\nTot||0.00|0.00|0.00|0.00||\n"},
           {1, true,
            "R1|L1|-10.00|0.00|0.00|0.00|S|S\nR1|T1|1000.00|400.00|0.00|12.00|2|\nR1|T1|1000.00|600.00|0.00|18.00|2|\n"
            "Tot||0.00|0.00|0.00|0.00||\n"},
       }) {
    C<TRadioGroup>(f, "RgCom")->SetItemIndex(c.base);
    C<TCheckBox>(f, "cbLancto")->SetChecked(c.lancamentos);
    Mostrados();
    Clica(f, "btnExecutaSQL");
    EXPECT_EQ(Mostrados(), std::vector<std::string>{});
    EXPECT_EQ(Rows(f), c.linhas) << c.base;
  }
  RespondeGrafico();
  Clica(f, "btnImprimir");
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr) << Ultima();
}

// The way into "Gera Comissão": the listed commissions (20 + 12 + 18 = 50, less 1,5 %) become
// one payable of the representative's partner.
TEST_P(RelRepComTest, GeraPagamentoDasComissoesListadas) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnExecutaSQL");
  driver->AnswerModal([&](TCustomForm& d) {
    auto& g = static_cast<TForm&>(d);
    Clica(&g, "BitBtn3");
    auto* pagar = C<TClientDataSet>(&g, "TbPagar");
    ASSERT_EQ(pagar->RecordCount(), 1) << Ultima();
    EXPECT_EQ(std::string(pagar->FieldByName("CodRep")->AsString()), "00002");
    EXPECT_NEAR(pagar->FieldByName("Valor")->AsFloat(), 49.25, 0.001);
    Clica(&g, "BitBtn1");
    EXPECT_EQ(Ultima(), "Comissões a Pagar geradas com Sucesso.");
    g.SetModalResult(mrOk);
  });
  Clica(f, "BtGeraPagto");
  EXPECT_EQ(Linhas("SELECT CODCRE, VALOR, BLOQUEIO, STATUS FROM PAGTO_001"), "00002|49,25|N|N\n");
}

VX_DB_SERVERS(RelRepComTest);

}  // namespace
