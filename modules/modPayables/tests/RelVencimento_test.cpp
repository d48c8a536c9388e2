// The payables report by issue and due date: the ageing buckets at their bounds, the screen's list and
// ageing over a seeded set relative to today, one row per payment with the days before the due date,
// and the printed page whose ageing lines carry the worked buckets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pagar.h"
#include "Regras/Vencimentos.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"

using namespace vcl;

namespace {

TEST(Vencimentos, FaixasNosLimites) {
  struct Caso {
    int dias;
    bool vencida;
    int faixa;
  } const casos[] = {
      {0, false, 1},  {-8, false, 1}, {-9, false, 2},  {-18, false, 2}, {-19, false, 3}, {-88, false, 9},
      {-89, false, 10}, {-400, false, 10}, {1, true, 1}, {10, true, 1},  {11, true, 2},   {90, true, 9},
      {91, true, 10}, {5000, true, 10},
  };
  for (const Caso& c : casos) {
    const Pagar::TFaixa f = Pagar::FaixaVencimento(c.dias);
    EXPECT_EQ(f.Vencida, c.vencida) << c.dias;
    EXPECT_EQ(f.Numero, c.faixa) << c.dias;
  }
}

class RelVencimentoTest : public PagarTeste {
protected:
  static std::string Dia(int deslocamento) {
    return std::string(FormatDateTime("yyyy-mm-dd", std::floor(Date()) + deslocamento));
  }
  void Titulo(const std::string& num, int vencimento, double valor, double pago = 0) {
    char v[64];
    snprintf(v, sizeof v, "%.2f, %.2f", valor, pago);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DUPLI, DOCTO, STATUS, BLOQUEIO, VALOR, VAL_PAG, JUROS, DESCONTO, "
        "VAL_DEV, DT_EMI, DT_VEN, DT_ATUAL, DT_DIGITA, DATA_ORIG, NUM_OS, HISTORICO, SITUACAO) VALUES ('" + num +
        "', '00010', 'D" + num + "', 'NF1', 'N', 'N', " + v + ", 0, 0, 0, '2024-01-02', '" + Dia(vencimento) +
        "', '2024-01-02', '2024-01-02', '" + Dia(vencimento) + "', '0200', '0001', '01')");
  }
  double Soma(TForm* f, const std::string& campo) {
    return C<TClientDataSet>(f, "tbTemp1")->FieldByName(campo)->AsFloat();
  }
};

TEST_P(RelVencimentoTest, AgeingDaListaEImpressao) {
  // Still to fall due: today and 8 days ahead in 01, 9 ahead in 02, 88 in 09, 89 in 10.
  Titulo("000001", 0, 100);
  Titulo("000002", 8, 10);
  Titulo("000003", 9, 20);
  Titulo("000004", 88, 35);
  Titulo("000005", 89, 30);
  // Overdue: 1 and 10 days in 01, 11 in 02 (aged with its full value), 90 in 09, 91 in 10.
  Titulo("000006", -1, 40);
  Titulo("000007", -10, 50);
  Titulo("000008", -11, 60, 10);
  Titulo("000009", -90, 80);
  Titulo("000010", -91, 70);
  Titulo("000011", 0, 999, 999);  // paid: not listed, not aged
  TForm* f = AbreTela("modPayables", "TfmRelVencimento");
  ASSERT_NE(f, nullptr) << Ultima();
  Clica(f, "BtnExecutaSQL");
  auto* rel = C<TClientDataSet>(f, "tbRelatorio");
  EXPECT_EQ(rel->RecordCount(), 10);
  rel->First();
  EXPECT_EQ(std::string(rel->FieldByName("NUM_AP")->AsString()), "000010");  // by due date
  ASSERT_TRUE(rel->Locate("NUM_AP", Variant(String("000008"))));
  EXPECT_DOUBLE_EQ(rel->FieldByName("SALDO")->AsFloat(), 50);
  EXPECT_EQ(std::string(rel->FieldByName("OPCAO")->AsString()), "NSSN");
  EXPECT_EQ(std::string(rel->FieldByName("SITUACAO1")->AsString()), "Abertas");

  const std::pair<const char*, double> somas[] = {
      {"VENCEM01", 110}, {"VENCEM02", 20}, {"VENCEM09", 35}, {"VENCEM10", 30}, {"VENCEM03", 0},
      {"VENCIDAS01", 90}, {"VENCIDAS02", 60}, {"VENCIDAS09", 80}, {"VENCIDAS10", 70}, {"VENCIDAS03", 0},
      {"CONTVENCEM01", 2}, {"CONTVENCID01", 2}, {"CONTVENCID02", 1}, {"CONTVENCEM05", 0}};
  for (const auto& [campo, valor] : somas) EXPECT_DOUBLE_EQ(Soma(f, campo), valor) << campo;

  // A second query appends its own ageing row, which is the current one.
  C<TRadioGroup>(f, "rgSit")->SetItemIndex(2);
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(C<TClientDataSet>(f, "tbTemp1")->RecordCount(), 2);
  EXPECT_DOUBLE_EQ(Soma(f, "VENCEM01"), 999);
  C<TRadioGroup>(f, "rgSit")->SetItemIndex(1);
  Clica(f, "BtnExecutaSQL");

  driver->AnswerModal([](TCustomForm& m) {
    auto* tipo = dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"));
    tipo->SelectByUser(tipo->Items().IndexOf("Gráfico"));
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  Clica(f, "BtnImprimir");
  auto* rep = C<TprReport>(f, "prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0) << Ultima();
  const std::string pdf = pasta + "/vencimento.pdf", txt = pasta + "/vencimento.txt";
  rep->SaveToPdf(pdf);
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
  const std::string texto = ReadFileBytes(txt);
  auto linha = [&](const std::string& inicio) {
    const size_t i = texto.find(inicio);
    if (i == std::string::npos) return std::string();
    return texto.substr(i, texto.find('\n', i) - i);
  };
  // Each ageing line: days, count and value still to fall due, then the same overdue.
  const std::vector<std::pair<std::string, std::vector<std::string>>> linhas = {
      {"Hoje a 8 ", {"2", "110,00", "1 a 10", "90,00"}},
      {"9 a 18 ", {"20,00", "11 a 20", "60,00"}},
      {"79 a 88 ", {"35,00", "81 a 90", "80,00"}},
      {"89 ou mais", {"30,00", "mais de 90", "70,00"}},
  };
  for (const auto& [inicio, partes] : linhas) {
    const std::string l = linha(inicio);
    ASSERT_FALSE(l.empty()) << inicio << "\n" << texto;
    for (const std::string& p : partes) EXPECT_NE(l.find(p), std::string::npos) << l << " / " << p;
  }
  EXPECT_NE(texto.find("495,00"), std::string::npos);  // the total value listed
}

// One row per payment since the given date, each with the days it was paid before the due date.
TEST_P(RelVencimentoTest, BaixasDoPeriodo) {
  Titulo("000001", 5, 300, 200);
  Titulo("000002", 5, 50);
  Sql("INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG, JURO, DESCONTO, VAL_DEV) VALUES ('000001', "
      "'000001', '" + Dia(-2) + "', 120, 0, 0, 0)");
  Sql("INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG, JURO, DESCONTO, VAL_DEV) VALUES ('000002', "
      "'000001', '" + Dia(1) + "', 80, 0, 0, 0)");
  TForm* f = AbreTela("modPayables", "TfmRelVencimento");
  ASSERT_NE(f, nullptr) << Ultima();
  C<TCheckBox>(f, "cbBaixas")->SetChecked(true);
  C<TRadioGroup>(f, "RgOrdem")->SetItemIndex(2);
  Clica(f, "BtnExecutaSQL");
  auto* rel = C<TClientDataSet>(f, "tbRelatorio");
  std::vector<std::string> r;
  for (rel->First(); !rel->Eof(); rel->Next())
    r.push_back(std::string(rel->FieldByName("NUM_AP")->AsString()) + "/" +
                std::string(FormatFloat("0", rel->FieldByName("VAL_PAG")->AsFloat())) + "/" +
                std::string(rel->FieldByName("DIAS_PAGTO")->AsString()));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], "000002/0/0");  // the lower balance first among equal dates
  std::sort(r.begin() + 1, r.end());
  EXPECT_EQ(r[1], "000001/120/7");
  EXPECT_EQ(r[2], "000001/80/4");
  EXPECT_DOUBLE_EQ(Soma(f, "VENCEM01"), 650);  // each row with the payable's full value
  // Payments before the date leave the title out; a title without payments stays.
  C<TVXDateEdit>(f, "DtConsBaixa")->SetDate(std::floor(Date()) + 2);
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(rel->RecordCount(), 1);
}

VX_DB_SERVERS(RelVencimentoTest);

}  // namespace
