// The payables position at a past day: a title paid in full after the day shows nothing open today and
// its later payment, one paid in part before and after shows today's balance plus the later part, a
// title issued after the day never appears, "Contabilização" takes the movement's date, and the same
// number in two companies is kept apart.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "Schema.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class RelPosCtasPagarTest : public PagarTeste {
protected:
  void Titulo(const std::string& tabela, const std::string& num, const std::string& emissao, double valor, double pago) {
    char v[64];
    snprintf(v, sizeof v, "%.2f, %.2f", valor, pago);
    Sql("INSERT INTO " + tabela + " (NUM_AP, CODCRE, STATUS, VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV, DT_EMI, DT_VEN, "
        "DT_ATUAL, NUM_OS) VALUES ('" + num + "', '00010', 'N', " + v + ", 0, 0, 0, '" + emissao + "', '2024-03-01', '" +
        emissao + "', '0200')");
  }
  void Pagamento(const std::string& tabela, const std::string& lanc, const std::string& num, const std::string& data,
                 double valor) {
    char v[32];
    snprintf(v, sizeof v, "%.2f", valor);
    Sql("INSERT INTO " + tabela + " (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG, JURO, DESCONTO, VAL_DEV) VALUES ('" + lanc +
        "', '" + num + "', '" + data + "', " + v + ", 0, 0, 0)");
  }
  std::string Lista(TForm* f) {
    auto* t = C<TClientDataSet>(f, "TbRelatorio");
    std::string r;
    for (t->First(); !t->Eof(); t->Next())
      r += std::string(t->FieldByName("AP")->AsString()) + std::string(t->FieldByName("Empresa")->AsString()) + "=" +
           std::string(FormatFloat("0.00", t->FieldByName("Valor")->AsFloat())) + "+" +
           std::string(FormatFloat("0.00", t->FieldByName("Val_Pag")->AsFloat())) + " ";
    return r;
  }
};

TEST_P(RelPosCtasPagarTest, PosicaoNoDia) {
  {
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  Sql("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '001', 'S')");
  Sql("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '002', 'S')");
  Titulo("PAGTO_001", "000001", "2024-01-05", 100, 100);  // paid in full on the 20th
  Pagamento("PAGTO1_001", "000100", "000001", "2024-01-20", 100);
  Titulo("PAGTO_001", "000002", "2024-01-05", 80, 50);    // 30 before the day, 20 after, 30 open today
  Pagamento("PAGTO1_001", "000101", "000002", "2024-01-08", 30);
  Pagamento("PAGTO1_001", "000102", "000002", "2024-01-25", 20);
  Titulo("PAGTO_001", "000003", "2024-01-12", 40, 0);     // issued after the day
  Titulo("PAGTO_002", "000001", "2024-01-02", 70, 0);
  Sql("INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, BANCO, VALOR, TIPO, DT_LAN, DT_CONT) "
      "VALUES ('CC1', '000101', '-', 'D1', '001', 30, 'P', '2024-01-08', '2024-01-15')");
  TForm* f = AbreTela("modPayables", "TfmRelPosCtasPagar");
  ASSERT_NE(f, nullptr) << Ultima();
  C<TVXDateEdit>(f, "DtIni")->SetDate(EncodeDate(2024, 1, 10));
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f), "000001_001=0,00+100,00 000002_001=30,00+20,00 ");
  // Credited on the 15th, the payment of the 8th counts as made after the day.
  C<TRadioGroup>(f, "RgPagamento")->SetItemIndex(1);
  Clica(f, "BtnExecutaSQL");
  const std::string contab = Lista(f);
  EXPECT_NE(contab.find("000002_001=30,00+30,00"), std::string::npos) << contab;
  EXPECT_EQ(contab.find("000001_001"), std::string::npos) << contab;  // no movement: made on or before the day
  C<TRadioGroup>(f, "RgPagamento")->SetItemIndex(0);
  C<TCheckBox>(f, "cbEmpresa")->SetChecked(true);
  Clica(f, "BtnExecutaSQL");
  const std::string todas = Lista(f);
  EXPECT_NE(todas.find("000001_002=70,00+0,00"), std::string::npos) << todas;
  EXPECT_NE(todas.find("000001_001=0,00+100,00"), std::string::npos) << todas;
}

VX_DB_SERVERS(RelPosCtasPagarTest);

}  // namespace
