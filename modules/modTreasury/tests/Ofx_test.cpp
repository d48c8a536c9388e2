// The OFX reader on the three forms of one statement (SGML over several lines, XML, SGML on one
// line): the same transactions and totals; and the refusals that name the line.
#include <gtest/gtest.h>

#include "Ofx.h"
#include "vcl/paths.h"

using namespace vcl;

namespace {

String Arquivo(const char* nome) { return ReadFileBytes(String(VX_TEST_DATA) + "/" + nome); }

TEST(OfxTest, AsTresFormasDoMesmoExtratoDaoAsMesmasTransacoes) {
  for (const char* nome : {"extrato_sgml.ofx", "extrato_xml.ofx", "extrato_linha.ofx"}) {
    SCOPED_TRACE(nome);
    const ofx::TExtratoOfx e = ofx::Le(Arquivo(nome));
    EXPECT_EQ(std::string(Copy(e.Banco, int(e.Banco.size()) - 2, 3)), "001");
    EXPECT_EQ(std::string(e.Conta), "12345-6");
    EXPECT_EQ(e.DataServidor, EncodeDate(2024, 3, 10));
    ASSERT_EQ(e.Transacoes.size(), 3u);
    double total = 0, creditos = 0;
    for (const auto& t : e.Transacoes) {
      total += t.Valor;
      if (t.Valor > 0) creditos += t.Valor;
    }
    EXPECT_NEAR(total, 1149.60, 1e-9);
    EXPECT_NEAR(creditos, 1500.00, 1e-9);
    const auto& a = e.Transacoes[0];
    EXPECT_EQ(std::string(a.Tipo), "DEBIT");
    EXPECT_EQ(a.Data, EncodeDate(2024, 3, 5));
    EXPECT_EQ(std::string(a.Cheque), "000123");
    EXPECT_EQ(std::string(a.Id), "2024030501");
    EXPECT_EQ(std::string(a.Memo), "PAGAMENTO FORNECEDOR");
    // Windows-1252 of the SGML header and UTF-8 of the XML file both arrive as UTF-8; entities decoded.
    EXPECT_EQ(std::string(e.Transacoes[1].Memo), "DEPÓSITO DE CLIENTE");
    EXPECT_EQ(e.Transacoes[1].Data, EncodeDate(2024, 3, 6));
    EXPECT_EQ(std::string(e.Transacoes[2].Memo), "TARIFA & JUROS");
    EXPECT_EQ(std::string(e.Transacoes[2].Cheque), "12345678901234");
  }
}

TEST(OfxTest, ValoresEDatas) {
  struct Caso {
    const char* texto;
    bool ok;
    double valor;
  } casos[] = {{"-250.50", true, -250.50}, {"1500", true, 1500},     {"+12,34", true, 12.34},
               {"1.234,56", true, 1234.56}, {"1,234.56", true, 1234.56}, {"-.5", true, -0.5},
               {"", false, 0},              {"12a", false, 0},           {"-", false, 0}};
  for (const auto& c : casos) {
    double v = 0;
    EXPECT_EQ(ofx::Valor(c.texto, v), c.ok) << c.texto;
    if (c.ok) EXPECT_NEAR(v, c.valor, 1e-9) << c.texto;
  }
  TDateTime d = 0;
  EXPECT_TRUE(ofx::Data("20240229235959.000[-3:BRT]", d));
  EXPECT_EQ(d, EncodeDate(2024, 2, 29));
  EXPECT_FALSE(ofx::Data("20230229", d));
  EXPECT_FALSE(ofx::Data("2024-03-01", d));
}

TEST(OfxTest, RecusasNomeiamALinha) {
  const String bom = Arquivo("extrato_sgml.ofx");
  // An amount that does not convert stops the reading (never a zero).
  String semValor = bom;
  semValor.replace(semValor.find("<TRNAMT>1500.00"), 15, "<TRNAMT>1500,00X");
  try {
    ofx::Le(semValor);
    FAIL() << "aceitou valor inválido";
  } catch (const EOfx& e) {
    EXPECT_EQ(std::string(e.Message), "Valor inválido na linha 46: '1500,00X'.");
  }
  String semData = bom;
  semData.replace(semData.find("<DTPOSTED>20240307"), 18, "");
  EXPECT_THROW(ofx::Le(semData), EOfx);
  EXPECT_THROW(ofx::Le("OFXHEADER:100\nnada aqui\n"), EOfx);
}

}  // namespace
