// PDF and spreadsheet output of prepared reports, and mail handed to the mail driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Funcoes/Email.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelExporta.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/strings.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class RelExportaTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* t = std::getenv("TMPDIR");
    dir = IncludeTrailingPathDelimiter(t && *t ? t : "/tmp") + "vx_relexporta_test/";
    std::system(("rm -rf '" + dir + "'").c_str());
    ForceDirectories(dir + "layout");
    SetInstallDir(dir);
    WriteFileBytes(dir + "VX.INI", "[Caminho]\r\npath=" + ExcludeTrailingPathDelimiter(dir) + "\r\n");
    saved = Funcoes::RelServicos();
    Funcoes::RelServicos().AbreArquivo = [this](const String& a) { abertos.push_back(a); };
  }
  void TearDown() override {
    Funcoes::RelServicos() = saved;
    SetInstallDir("");
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  String dir;
  Funcoes::TRelServicos saved;
  std::vector<String> abertos;
};

struct Gravador : Funcoes::TDriverEmail {
  Gravador() { anterior = Funcoes::SetDriverEmail(this); }
  ~Gravador() override { Funcoes::SetDriverEmail(anterior); }
  void Envia(const Funcoes::TMensagemEmail& m) override {
    if (!falha.empty()) throw Exception(falha);
    if (cancela) throw EAbort();
    msgs.push_back(m);
  }
  std::vector<Funcoes::TMensagemEmail> msgs;
  String falha;
  bool cancela = false;
  Funcoes::TDriverEmail* anterior;
};

}  // namespace

TEST(RelExportaCelula, TextsBecomeNumbersDatesOrText) {
  using T = Funcoes::TTipoCelula;
  struct Caso {
    String texto;
    T tipo;
    double numero;
  };
  const std::vector<Caso> casos = {
      {"0123", T::Texto, 0},          {"0,50", T::Numero, 0.5},  {"1.234,56", T::Numero, 1234.56},
      {"-5", T::Texto, 0},            {"7", T::Numero, 7},       {"0", T::Numero, 0},
      {"15/03/2024", T::Data, EncodeDate(2024, 3, 15)},          {"1234567890123456", T::Texto, 0},
      {"R$ 10,00", T::Texto, 0},
  };
  for (const auto& c : casos) {
    double n = -1;
    String f;
    EXPECT_EQ(Funcoes::ClassificaCelula(c.texto, n, f), c.tipo) << c.texto;
    EXPECT_DOUBLE_EQ(n, c.numero) << c.texto;
  }
  double n = 0;
  String f;
  EXPECT_EQ(Funcoes::ClassificaCelula("15/03/2024 10:30", n, f), T::DataHoraTexto);
  EXPECT_EQ(f, "03/15/2024 10:30:00");
}

TEST_F(RelExportaTest, PdfLoadsThePreparedTemplateAndOpensTheFile) {
  WriteFileBytes(dir + "layout/WLaudo.prt", "report graphic\nvariable vUsuario\nband summary\n  memo text=\"[vUsuario] [Formata('1',2)]\"\n");
  Funcoes::vUsuario = "MARIA";
  TprReport rep;
  const String pdf = dir + "laudo.pdf";
  Funcoes::GeraPDF(pdf, &rep, true, true, nullptr, "WLaudo");
  Funcoes::vUsuario.clear();
  EXPECT_EQ(rep.GetEndPage(0).Objects[0].GetText(), "MARIA 1.00");  // handler attached, user variable set
  EXPECT_EQ(ReadFileBytes(pdf).substr(0, 5), "%PDF-");
  EXPECT_EQ(abertos, std::vector<String>{pdf});
  Funcoes::GeraPDF(dir + "de_novo.pdf", &rep, false, false, nullptr, "");
  EXPECT_EQ(abertos.size(), 1u);
}

TEST_F(RelExportaTest, SpreadsheetWritesOneSheetPerGroupOfPageSettings) {
  WriteFileBytes(dir + "layout/WPlan.prt",
                 "report graphic\n"
                 "band summary\n  memo left=10 top=10 width=100 height=20 text=\"1.234,56\"\n"
                 "  memo left=120 top=10 width=100 height=20 text=\"0123\"\n");
  TprReport rep;
  Funcoes::GeraPDF(dir + "x.pdf", &rep, false, true, nullptr, "WPlan");
  ASSERT_EQ(rep.GetEndPagesCount(), 1);
  const String xlsx = dir + "plan.xlsx";
  TScriptedUIDriver ui;
  ui.AnswerInput(xlsx);
  Funcoes::ExportaPrtXls(&rep);
  const String bytes = ReadFileBytes(xlsx);
  EXPECT_EQ(bytes.substr(0, 2), "PK");
  EXPECT_NE(bytes.find("xl/worksheets/sheet1.xml"), String::npos);
  EXPECT_EQ(bytes.find("xl/worksheets/sheet2.xml"), String::npos);
  ui.CancelInput();
  std::remove(xlsx.c_str());
  Funcoes::ExportaPrtXls(&rep);
  EXPECT_FALSE(FileExists(xlsx));
}

TEST_F(RelExportaTest, MailGoesToTheDriverWithAttachmentsInOrder) {
  Gravador g;
  String erro = "x";
  Funcoes::EnviaOutLook("a@x.com;", "c@x.com", "", "Pedido", "<b>oi</b>", "/tmp/um.pdf;/tmp/dois.pdf", true, true,
                        erro);
  EXPECT_EQ(erro, "");
  ASSERT_EQ(g.msgs.size(), 1u);
  EXPECT_EQ(g.msgs[0].Para, std::vector<String>{"a@x.com"});
  EXPECT_EQ(g.msgs[0].Copia, std::vector<String>{"c@x.com"});
  EXPECT_EQ(g.msgs[0].Anexos, (std::vector<String>{"/tmp/um.pdf", "/tmp/dois.pdf"}));
  EXPECT_TRUE(g.msgs[0].CorpoHTML);
  g.falha = "caixa de saída indisponível";
  Funcoes::EnviaOutLook("a@x.com", "", "", "", "", "", true, true, erro);
  EXPECT_EQ(erro, "caixa de saída indisponível");
  g.falha.clear();
  g.cancela = true;
  TScriptedUIDriver ui;
  Funcoes::EnviaOutLook("a@x.com", "", "", "", "", "", true, true, erro);
  EXPECT_EQ(erro, "");
  EXPECT_EQ(ui.Last().Text, "Ocorreu um erro ao criar o e-mail ou foi cancelado pelo usuário.");
  EXPECT_EQ(ui.Last().Caption, "EMAIL");
  TStringList p;
  p.Add("to=b@x.com;c@x.com");
  p.Add("CCo=d@x.com");
  p.Add("attachment0=/tmp/a");
  p.Add("attachment2=/tmp/c");
  EXPECT_EQ(Funcoes::SendEMail(nullptr, p), 1);
  g.cancela = false;
  EXPECT_EQ(Funcoes::SendEMail(nullptr, p), 0);
  EXPECT_EQ(g.msgs.back().Para, (std::vector<String>{"b@x.com", "c@x.com"}));
  EXPECT_EQ(g.msgs.back().CopiaOculta, std::vector<String>{"d@x.com"});
  EXPECT_EQ(g.msgs.back().Anexos, std::vector<String>{"/tmp/a"});  // the first missing number ends the list
}

TEST_F(RelExportaTest, EmlDriverWritesAMimeMessageWithItsAttachment) {
  WriteFileBytes(dir + "rel.pdf", "%PDF-1.4 abc");
  Funcoes::TDriverEmailEml eml(dir + "saida");
  Funcoes::TMensagemEmail m;
  m.Para = {"a@x.com"};
  m.Assunto = "Relatório\r\nBcc: intruso@x.com";
  m.Anexos = {dir + "rel.pdf"};
  eml.Envia(m);
  const String t = ReadFileBytes(eml.UltimoArquivo());
  EXPECT_NE(t.find("To: a@x.com\r\n"), String::npos);
  EXPECT_EQ(t.find("\r\nBcc:"), String::npos);  // a line break in the subject never makes a header
  EXPECT_NE(t.find("filename=\"rel.pdf\""), String::npos);
  EXPECT_NE(t.find("JVBERi0xLjQgYWJj"), String::npos);  // base64 of the file
}
