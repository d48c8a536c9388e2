// The payments by date by class: two payments of one title in the period give two rows with the
// title's whole value, payments outside the period and advances are left out, and the "ADTO" class
// only when typed.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class RelPagDatModGrupoTest : public PagarTeste {
protected:
  void Titulo(const std::string& num, const std::string& status, const std::string& classe, double valor) {
    char v[32];
    snprintf(v, sizeof v, "%.2f", valor);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, STATUS, VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV, DT_EMI, DT_VEN, "
        "NUM_OS, HISTORICO) VALUES ('" + num + "', '00010', '" + status + "', " + v +
        ", 0, 0, 0, 0, '2024-01-01', '2024-02-01', '" + classe + "', '0001')");
  }
  void Pagamento(const std::string& lanc, const std::string& num, const std::string& data, double valor) {
    char v[32];
    snprintf(v, sizeof v, "%.2f", valor);
    Sql("INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG, JURO, DESCONTO, VAL_DEV) VALUES ('" + lanc +
        "', '" + num + "', '" + data + "', " + v + ", 0, 0, 0)");
  }
  std::string Lista(TForm* f) {
    auto* t = C<TClientDataSet>(f, "tbRelatorio");
    std::string r;
    for (t->First(); !t->Eof(); t->Next())
      r += std::string(t->FieldByName("NUM_AP")->AsString()) + "=" +
           std::string(FormatFloat("0.00", t->FieldByName("VAL_PAG")->AsFloat())) + "/" +
           std::string(FormatFloat("0.00", t->FieldByName("VALOR")->AsFloat())) + " ";
    return r;
  }
};

TEST_P(RelPagDatModGrupoTest, PagamentosDoPeriodo) {
  Titulo("000001", "N", "0200", 100);
  Pagamento("000100", "000001", "2024-03-05", 40);
  Pagamento("000101", "000001", "2024-03-20", 60);
  Titulo("000002", "N", "0200", 30);
  Pagamento("000102", "000002", "2024-05-01", 30);  // outside the period
  Titulo("000003", "A", "0200", 10);
  Pagamento("000103", "000003", "2024-03-06", 10);  // an advance
  Titulo("000004", "N", "ADTO", 20);
  Pagamento("000104", "000004", "2024-03-07", 20);
  TForm* f = AbreTela("modPayables", "TfmRelPagDatModGrupo");
  ASSERT_NE(f, nullptr) << Ultima();
  C<TVXDateEdit>(f, "edtDatIni")->SetDate(EncodeDate(2024, 3, 1));
  C<TVXDateEdit>(f, "edtDatFim")->SetDate(EncodeDate(2024, 3, 31));
  Clica(f, "BtnExecutaSQL");
  const std::string lista = Lista(f);
  EXPECT_TRUE(lista == "000001=40,00/100,00 000001=60,00/100,00 " || lista == "000001=60,00/100,00 000001=40,00/100,00 ")
      << lista;
  Escreve(f, "edt_Grupo", "adto");
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f), "");  // the typed code is compared as typed
  Escreve(f, "edt_Grupo", "ADTO");
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f), "000004=20,00/20,00 ");
}

VX_DB_SERVERS(RelPagDatModGrupoTest);

}  // namespace
