#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "VXBoleto.h"
#include "support/pdftexto.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class Boleto : public ::testing::Test {
protected:
  void SetUp() override { SetInstallDir(ExtractFilePath(ExeName())); }  // the library is built beside the tests
  void TearDown() override { SetInstallDir(""); }
  vxtest::TempDir pasta{"vx_vxboleto"};
  const String dir_ = pasta.Path();
  TScriptedUIDriver ui;
};

TEST_F(Boleto, BranchAndAccountAreSplitIntoNumberAndDigit) {
  struct Caso {
    const char *texto, *numero, *digito, *lido;
  };
  const Caso casos[] = {
      {"1234-5", "1234", "5", "1234-5"},    {"1234", "1234", "0", "1234-0"},
      {"12.34-5", "12.34", "5", "12.34-5"},  // the hyphen wins over an earlier point
      {"12/34.5", "12/34", "5", "12/34-5"},  // then the point, then the slash
      {"0042/X", "0042", "X", "0042-X"},     {"7-", "7", "", "7"},
  };
  TVXBoleto b;
  ASSERT_TRUE(b.bDLLOK());
  for (const Caso& c : casos) {
    String n, d;
    TVXBoleto::SeparaDigito(c.texto, n, d);
    EXPECT_EQ(n, c.numero) << c.texto;
    EXPECT_EQ(d, c.digito) << c.texto;
    b.SetAgencia(c.texto);
    EXPECT_EQ(b.Agencia(), c.lido) << c.texto;
    b.SetNumeroContaCorrente(c.texto);
    EXPECT_EQ(b.NumeroContaCorrente(), c.lido) << c.texto;
  }
  b.CriarTituloNaLista();
  b.SetCidadeSacado("São José");
  EXPECT_EQ(b.CidadeSacado(), "São José");
  b.SetEmailSSL(true);
  EXPECT_TRUE(b.EmailSSL());
  b.SetNumeroArquivo(42);
  EXPECT_EQ(b.NumeroArquivo(), 42);
  b.SetEmailRemessa("financeiro@ipe.com.br");
  EXPECT_EQ(b.GetEmailRemessa(), "financeiro@ipe.com.br");
  EXPECT_TRUE(ui.Shown.empty());
}

TEST_F(Boleto, LogoOfTheSelectedBankAndTheLibrarysErrorsAreShown) {
  TVXBoleto b;
  b.SetaBanco("001");
  EXPECT_FALSE(b.BuscaLogotipo(dir_));
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text, "Não encontrou o logotipo do Banco : \r" + dir_ + "001.bmp");
  WriteFileBytes(dir_ + "001.bmp", "BM");
  EXPECT_TRUE(b.BuscaLogotipo(ExcludeTrailingPathDelimiter(dir_)));
  EXPECT_EQ(ui.Shown.size(), 1u);

  b.CriarTituloNaLista();
  b.SetNossoNumero("12A");
  ASSERT_EQ(ui.Shown.size(), 2u);
  EXPECT_EQ(ui.Last().Text, "Nosso número inválido: 12A");
  b.SetInstrucao1("Protestar após 5 dias");
  EXPECT_EQ(ui.Shown.size(), 2u);
  b.LimpaBoletos();
  b.SetEmailNomeArquivo(dir_ + "vazio.pdf");
  b.GeraPDF();
  EXPECT_EQ(ui.Last().Text, "Nenhum boleto na lista");
}

TEST_F(Boleto, TheCallersOrderGivesAPdfOfTheList) {
  if (!vxtest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  TVXBoleto b;
  b.SetaBanco("001");
  b.SetaBancoEmiteBoleto(false);
  b.SetNomeCedente("Malharia Vale Azul Ltda");
  b.SetAgencia("1234-5");
  b.SetNumeroContaCorrente("56789-X");
  b.SetCodigoCedente("123456");
  b.SetConvenio("123456");
  b.BuscaLayout(dir_ + "BoletoFR.fr3");  // absent: the built-in layout
  b.CriarTituloNaLista();
  b.SetCarteira("18-019");
  b.SetNossoNumero("12");
  b.SetNumeroDocumento("123/01-A");
  b.SetNomeSacado("Confecções Ipê S.A.");
  b.SetDataVencimento("22/02/2025");
  b.SetValorDocumento("100,5");
  b.SetEmailNomeArquivo(dir_ + "12301A-12.pdf");
  b.GeraPDF();
  EXPECT_TRUE(ui.Shown.empty()) << ui.Last().Text;
  const String texto = vxtest::PdfText(dir_ + "12301A-12.pdf");
  for (const char* parte : {"00191.23454 60001.212343 00056.789183 6 10000000010050", "12345600012-2", "1234-5 / 00056789-X",
                            "100,50", "22/02/2025"})
    EXPECT_NE(texto.find(parte), String::npos) << parte << "\n" << texto;
}

TEST_F(Boleto, AMissingLibraryIsReportedOnceAndLeavesTheComponentUnusable) {
  SetInstallDir(dir_);
  TVXBoleto b;
  EXPECT_FALSE(b.bDLLOK());
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text.rfind("Erro na DLL VXBoleto.DLL não pode ser carregada ou não encontrada: ", 0), 0u)
      << ui.Last().Text;
  EXPECT_THROW(b.SetaBanco("001"), Exception);
  EXPECT_THROW(b.NomeCedente(), Exception);
  EXPECT_EQ(ui.Shown.size(), 1u);

  // A library without the export.
  ui.Clear();
  std::filesystem::create_symlink(ExtractFilePath(ExeName()) + "libvxplatform.so", dir_ + "VXBOLETO.so");
  TVXBoleto c;
  EXPECT_FALSE(c.bDLLOK());
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text, "Erro na DLL VXBoleto.DLL: função VXfBoleto não encontrada");
  EXPECT_THROW(c.GeraPDF(), Exception);
}

}  // namespace
