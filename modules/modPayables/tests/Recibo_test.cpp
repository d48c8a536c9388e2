// Receipts as a user builds them: three payables grouped into one receipt of their total with the
// documents listed and the amount in words; the paid value instead of the balance; a typed payable
// proposing what is left to pay; a typed receivable; the refusals; the date in words; the print.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Funcoes/Conversoes.h"
#include "Pagar.h"
#include "Regras/Extenso.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"

using namespace vcl;

namespace {

class ReciboTest : public PagarTeste {
protected:
  void Titulo(const std::string& num, const std::string& docto, const std::string& valor, const std::string& pago) {
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DUPLI, DOCTO, STATUS, BLOQUEIO, VALOR, VAL_PAG, JUROS, DESCONTO, "
        "VAL_DEV, DT_EMI, DT_VEN, DT_ATUAL, NUM_OS, HISTORICO, SITUACAO, BANCO, OBS) VALUES ('" + num + "', '00010', 'D" +
        num + "', '" + docto + "', 'N', 'N', " + valor + ", " + pago + ", 0, 0, 0, '2024-03-01', '2024-03-15', "
        "'2024-03-01', '0200', '0001', '01', '001', 'COMPRA DE FIO')");
  }
  std::string Recibos(TForm* f) {
    auto* t = C<TClientDataSet>(f, "QryRecibo");
    std::string r;
    for (t->First(); !t->Eof(); t->Next())
      r += std::string(t->FieldByName("Num_AP")->AsString()) + "|" + std::string(FormatFloat("0.00", t->FieldByName("Valor")->AsFloat())) +
           "|" + std::string(t->FieldByName("Nome")->AsString()) + "|" + std::string(t->FieldByName("ObsRef")->AsString()) + "|" +
           std::string(t->FieldByName("Valor_extenso")->AsString()) + "\n";
    return r;
  }
  void Aba(TForm* f, const char* aba) { C<TPageControl>(f, "PageControl1")->SelectTabByUser(C<TTabSheet>(f, aba)); }
  void Escolhe(TForm* f, const char* num) {
    ASSERT_TRUE(C<TClientDataSet>(f, "QryConsulta")->Locate("NUM_AP", Variant(String(num)))) << num;
    C<TControl>(f, "DBGridApagar")->DblClick();
  }
};

TEST_P(ReciboTest, DataPorExtenso) {
  EXPECT_EQ(std::string(Pagar::DataExtenso(EncodeDate(2024, 3, 15))), "15 de MARCO de 2024");
  EXPECT_EQ(std::string(Pagar::DataExtenso(EncodeDate(2025, 12, 1))), "01 de DEZEMBRO de 2025");
  EXPECT_EQ(std::string(Pagar::ValorExtenso(175.50)), std::string(Funcoes::Extenso("175,50")));
}

TEST_P(ReciboTest, AgrupaDigitaEImprime) {
  Titulo("000001", "NF1", "100", "0");
  Titulo("000002", "NF2", "50", "0");
  Titulo("000003", "NF3", "25.50", "0");
  Titulo("000004", "NF4", "300", "100");
  TForm* f = AbreTela("modPayables", "TfmRecibo");
  ASSERT_NE(f, nullptr) << Ultima();
  Clica(f, "BtConsultar");
  EXPECT_EQ(C<TClientDataSet>(f, "QryConsulta")->RecordCount(), 4);
  C<TCheckBox>(f, "CbAgrupRec")->SetChecked(true);
  for (const char* n : {"000001", "000002", "000003"}) Escolhe(f, n);
  const std::string extenso = std::string(Funcoes::Extenso("175,50"));
  EXPECT_EQ(Recibos(f), "000001|175,50|FIACAO DELTA LTDA|NF1, NF2, NF3|" + extenso + "\n");
  // The paid value of a title, in a receipt of its own.
  C<TCheckBox>(f, "CbAgrupRec")->SetChecked(false);
  C<TCheckBox>(f, "CbValorPago")->SetChecked(true);
  Escolhe(f, "000004");
  auto* t = C<TClientDataSet>(f, "QryRecibo");
  t->Last();
  EXPECT_DOUBLE_EQ(t->FieldByName("Valor")->AsFloat(), 100);
  EXPECT_EQ(std::string(t->FieldByName("Data_extenso")->AsString()), std::string(Pagar::DataExtenso(Date())));

  // Typed: an unknown number, then 000004 proposing 200,00; no value is refused.
  Aba(f, "tsEmissao");
  Escreve(f, "Edtap", "999999");
  Passa(f, "Edtap", "EdtDoc");
  EXPECT_EQ(Ultima(), "A.P. inexistente.");
  EXPECT_EQ(Le(f, "Edtap"), "");
  Escreve(f, "Edtap", "000004");
  Passa(f, "Edtap", "EdtDoc");
  EXPECT_DOUBLE_EQ(C<TVXCurrEdit>(f, "EdtVlr")->Value(), 200);
  EXPECT_EQ(Le(f, "EdtNomFor"), "FIACAO DELTA LTDA");
  EXPECT_EQ(Le(f, "edtRef"), "COMPRA DE FIO");
  C<TVXCurrEdit>(f, "EdtVlr")->SetValue(0);
  Clica(f, "BtIncluir");
  EXPECT_EQ(Ultima(), "Informe o valor.");
  C<TVXCurrEdit>(f, "EdtVlr")->SetValue(200);
  Clica(f, "BtIncluir");
  t->Last();
  EXPECT_EQ(std::string(t->FieldByName("Num_AP")->AsString()), "000004");
  EXPECT_DOUBLE_EQ(t->FieldByName("Valor")->AsFloat(), 200);
  EXPECT_EQ(std::string(t->FieldByName("Data_extenso")->AsString()), "15 de MARCO de 2024");
  EXPECT_EQ(Le(f, "Edtap"), "");
  EXPECT_EQ(t->RecordCount(), 3);
  Clica(f, "BtExcluir");
  EXPECT_EQ(t->RecordCount(), 2);

  // The promissory note prints without asking.
  C<TCheckBox>(f, "cbPromissoria")->SetChecked(true);
  Clica(f, "BtImprimir");
  auto* rep = C<TprReport>(f, "prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0) << Ultima();
  const std::string pdf = pasta + "/recibo.pdf", txt = pasta + "/recibo.txt";
  rep->SaveToPdf(pdf);
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
  const std::string texto = ReadFileBytes(txt);
  for (const char* s : {"NOTA PROMISSÓRIA", "175,50", "FIACAO", "NF1, NF2, NF3"})
    EXPECT_NE(texto.find(s), std::string::npos) << s << "\n" << texto;
  EXPECT_EQ(Conta("PAGTO_001", "VAL_PAG <> 0"), 1);  // nothing of the titles changes
}

TEST_P(ReciboTest, Receber) {
  Sql("INSERT INTO ENTIDADE_001 (CODCLI, NOME, FANTASIA, TIPO, ATIVO, BLOQUEIO, TIPO_ENTIDADE, CNPJ_COB, END_COB) "
      "VALUES ('00020', 'MALHARIA CLIENTE', 'MALHA', 'J', 'S', 'N', 'C', '11.222.333/0001-44', 'RUA DAS MALHAS')");
  Sql("INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, CODCLI, VALOR2, VALOR, VALOR_PAGO, JUROS, DESCONTO, VAL_DEV,"
      " DT_EMISSAO, DT_VENCTO, OBS) VALUES ('R0001', 'FAT1', 'N', '00020', 80, 80, 30, 0, 0, 0, '2024-03-01',"
      " '2024-03-20', 'VENDA')");
  TForm* f = AbreTela("modPayables", "TfmRecibo");
  ASSERT_NE(f, nullptr) << Ultima();
  C<TRadioGroup>(f, "RgTipo")->SetItemIndex(1);
  Aba(f, "tsEmissao");
  Escreve(f, "Edtap", "R9999");
  Passa(f, "Edtap", "EdtDoc");
  EXPECT_EQ(Ultima(), "Duplicata inexistente.");
  Aba(f, "tsSelecao");
  Clica(f, "BtConsultar");
  Escolhe(f, "R0001");
  auto* t = C<TClientDataSet>(f, "QryRecibo");
  EXPECT_EQ(std::string(t->FieldByName("Empresa")->AsString()), "MALHARIA CLIENTE");
  EXPECT_EQ(std::string(t->FieldByName("Emp_CNPJ")->AsString()), "11.222.333/0001-44");
  EXPECT_EQ(std::string(t->FieldByName("Docto")->AsString()), "R0001");
  EXPECT_DOUBLE_EQ(t->FieldByName("Valor")->AsFloat(), 50);
}

VX_DB_SERVERS(ReciboTest);

}  // namespace
