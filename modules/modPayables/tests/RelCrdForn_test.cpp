// The payables report by supplier: pending ordinary titles by supplier name, the days late and the
// late interest at the typed rate (negative before the due date), the last payment and its days, the
// type boxes (an empty status always passes, a return never) and the class list left out.
#include <gtest/gtest.h>

#include <cmath>

#include "Pagar.h"
#include "VXCurrencyEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class RelCrdFornTest : public PagarTeste {
protected:
  static std::string Dia(int d) { return std::string(FormatDateTime("yyyy-mm-dd", std::floor(Date()) + d)); }
  void Titulo(const std::string& num, const std::string& codcre, const std::string& status, int vencimento,
              double valor, double pago, const std::string& classe = "0200") {
    char v[64];
    snprintf(v, sizeof v, "%.2f, %.2f", valor, pago);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, STATUS, VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV, DT_EMI, DT_VEN, "
        "DT_ATUAL, NUM_OS) VALUES ('" + num + "', '" + codcre + "', " + (status == "NULL" ? status : "'" + status + "'") +
        ", " + v + ", 0, 0, 0, '2024-01-02', '" + Dia(vencimento) + "', '2024-01-02', '" + classe + "')");
  }
  std::string Lista(TForm* f, const char* campos) {
    auto* t = C<TClientDataSet>(f, "tbRelatorio");
    std::string r;
    for (t->First(); !t->Eof(); t->Next()) {
      std::string l;
      for (const std::string& c : {std::string("NUM_AP"), std::string(campos)})
        if (!c.empty()) {
          TField* fld = t->FieldByName(c);
          l += (l.empty() ? "" : "/") + (fld->DataType() == ftFloat ? std::string(FormatFloat("0.00", fld->AsFloat()))
                                                                    : std::string(fld->AsString()));
        }
      r += l + " ";
    }
    return r;
  }
};

TEST_P(RelCrdFornTest, AtrasoJurosETipos) {
  Titulo("000001", "00011", "N", -10, 100, 0);   // BLOQUEADA SA, 10 days late
  Titulo("000002", "00010", "N", 15, 250, 50);   // FIACAO DELTA, due in 15 days, balance 200
  Titulo("000003", "00010", "N", -5, 80, 80);    // paid
  Titulo("000004", "00010", "NULL", 3, 30, 0);   // no status
  Titulo("000005", "00010", "DV", 3, 40, 0, "0002");
  Sql("INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG) VALUES ('000100', '000002', '" + Dia(12) + "', 50)");
  TForm* f = AbreTela("modPayables", "TfmRelCrdForn");
  ASSERT_NE(f, nullptr) << Ultima();
  C<TVXCurrEdit>(f, "EdtJuros")->SetValue(3);
  Clica(f, "BtnExecutaSQL");
  // By supplier name: BLOQUEADA before FIACAO, then the due date.
  EXPECT_EQ(Lista(f, "JUROS_MORA"), "000001/1,00 000004/-0,09 000002/-3,00 ");
  EXPECT_EQ(Lista(f, "DIAS_ATRASO"), "000001/10 000004/-3 000002/-15 ");
  EXPECT_EQ(Lista(f, "DIAS_PAG_ATRASO"), "000001/0 000004/0 000002/-3 ");
  EXPECT_EQ(Lista(f, "TIPO_DOC"), "000001/DUP 000004/ 000002/DUP ");

  C<TCheckBox>(f, "cbTipoAP")->SetChecked(false);
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f, ""), "000004 ");
  C<TCheckBox>(f, "cbTipoAP")->SetChecked(true);
  C<TRadioGroup>(f, "rdbTipoDuplicata")->SetItemIndex(2);
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f, "TITULO"), "000003/PAGAS ");
  // "Desconsiderar" with the class list leaves those classes out; with an empty list it applies nothing.
  C<TRadioGroup>(f, "rdbTipoDuplicata")->SetItemIndex(0);
  C<TComboBox>(f, "CbSituacao")->SetItemIndex(1);
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f, ""), "000001 000003 000004 000002 ");
  Escreve(f, "Edit_Grupo", "'0200'");
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f, ""), "");
  C<TComboBox>(f, "CbSituacao")->SetItemIndex(0);
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f, ""), "000001 000003 000004 000002 ");
}

VX_DB_SERVERS(RelCrdFornTest);

}  // namespace
