// The payables position: an open payable with a payment shows its open part plus the paid part, a
// paid one only through its payments, zero payments ignored, the "ADTO" class only when asked for, and
// the same number in two companies kept apart.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "Schema.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class RelPagGruDespTest : public PagarTeste {
protected:
  void Titulo(const std::string& tabela, const std::string& num, const std::string& classe, double valor, double pago,
              double devolvido = 0) {
    char v[80];
    snprintf(v, sizeof v, "%.2f, %.2f, %.2f", valor, pago, devolvido);
    Sql("INSERT INTO " + tabela + " (NUM_AP, CODCRE, STATUS, VALOR, VAL_PAG, VAL_DEV, JUROS, DESCONTO, DT_EMI, DT_VEN, "
        "NUM_OS, SITUACAO) VALUES ('" + num + "', '00010', 'N', " + v + ", 0, 0, '2024-01-01', '2024-02-05', '" +
        classe + "', '01')");
  }
  void Pagamento(const std::string& tabela, const std::string& lanc, const std::string& num, double valor, double juro) {
    char v[64];
    snprintf(v, sizeof v, "%.2f, %.2f", valor, juro);
    Sql("INSERT INTO " + tabela + " (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG, JURO, DESCONTO) VALUES ('" + lanc + "', '" +
        num + "', '2024-02-01', " + v + ", 0)");
  }
  std::string Lista(TForm* f) {
    auto* t = C<TClientDataSet>(f, "tbRelatorio");
    std::string r;
    for (t->First(); !t->Eof(); t->Next())
      r += std::string(t->FieldByName("AP")->AsString()) + std::string(t->FieldByName("EMPRESA")->AsString()) + "=" +
           std::string(FormatFloat("0.00", t->FieldByName("VALOR")->AsFloat())) + "/" +
           std::string(FormatFloat("0.00", t->FieldByName("JURO")->AsFloat())) + " ";
    return r;
  }
};

TEST_P(RelPagGruDespTest, AbertoMaisPago) {
  {
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  Sql("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '001', 'S')");
  Sql("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '002', 'S')");
  Titulo("PAGTO_001", "000001", "0200", 100, 40, 10);  // the returned 10 stays in the balance here
  Pagamento("PAGTO1_001", "000100", "000001", 40, 2);
  Titulo("PAGTO_001", "000002", "0200", 30, 30);
  Pagamento("PAGTO1_001", "000101", "000002", 30, 0);
  Pagamento("PAGTO1_001", "000102", "000002", 0, 0);
  Titulo("PAGTO_001", "000003", "ADTO", 50, 0);
  Titulo("PAGTO_002", "000001", "0200", 70, 0);
  TForm* f = AbreTela("modPayables", "TfmRelPagGruDesp");
  ASSERT_NE(f, nullptr) << Ultima();
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f), "000001_001=100,00/2,00 000002_001=30,00/0,00 ");
  Escreve(f, "edt_Grupo", "ADTO");
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f), "000003_001=50,00/0,00 ");
  Escreve(f, "edt_Grupo", "");
  C<TCheckBox>(f, "CbEmpresa")->SetChecked(true);
  Clica(f, "BtnExecutaSQL");
  const std::string todas = Lista(f);
  EXPECT_NE(todas.find("000001_001=100,00/2,00"), std::string::npos) << todas;
  EXPECT_NE(todas.find("000001_002=70,00/0,00"), std::string::npos) << todas;
}

VX_DB_SERVERS(RelPagGruDespTest);

}  // namespace
