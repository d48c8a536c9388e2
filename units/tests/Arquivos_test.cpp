// Pictures, documents, listings and XML elements.
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/strings.h"
#include "vcl/uidriver.h"

using namespace Funcoes;
namespace fs = std::filesystem;

class ArquivosTest : public ::testing::Test {
protected:
  void SetUp() override {
    raiz = fs::temp_directory_path() / ("arquivos_" + std::to_string(::getpid()));
    fs::remove_all(raiz);
    fs::create_directories(raiz / "inst");
    fs::create_directories(raiz / "sistema");
    P = (raiz / "sistema").string();
    Escreve(raiz / "inst" / "VX.INI", "[Caminho]\npath=" + P + "\n");
    vcl::SetInstallDir((raiz / "inst").string());
    SetDadosFuncoes(&dados);
    cwd = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(cwd);
    SetDadosFuncoes(nullptr);
    SetAbreDocumento(nullptr);
    vcl::SetInstallDir("");
    fs::remove_all(raiz);
  }
  static void Escreve(const fs::path& p, const std::string& texto) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << texto;
  }
  fs::path raiz, cwd;
  std::string P;
  TVXDatabase db;
  TDadosFixos dados{db};
  vcl::TScriptedUIDriver ui;
};

TEST_F(ArquivosTest, PicturesAreFoundByCode) {
  const std::string padrao = P + "/imagem.jpg";
  EXPECT_EQ(BuscaArquivo("P1", "", tpProduto), padrao);
  EXPECT_EQ(TrataImagem(P + "/nada.jpg"), padrao);

  Escreve(raiz / "origem" / "foto.jpg", "JPG");
  Escreve(raiz / "origem" / "foto.png", "PNG");
  vcl::TImage imagem(nullptr);
  SalvaArquivo("P1", (raiz / "origem" / "foto.jpg").string(), tpProduto, &imagem);
  const std::string p1 = P + "/arquivos/imagens/produto/P1.jpg";
  EXPECT_TRUE(fs::exists(p1));
  EXPECT_EQ(imagem.Picture().FileName, p1);
  EXPECT_EQ(BuscaArquivo("P1  ", "", tpProduto), p1);
  EXPECT_EQ(BuscaArquivo("P1", "", tpMaterial), padrao);
  // Saved under its own extension, looked up as ".jpg".
  SalvaArquivo("P2", (raiz / "origem" / "foto.png").string(), tpProduto, nullptr);
  EXPECT_TRUE(fs::exists(P + "/arquivos/imagens/produto/P2.png"));
  EXPECT_EQ(BuscaArquivo("P2", "", tpProduto), padrao);
  // A company with its own folder sees only its pictures.
  fs::create_directories(P + "/arquivos/imagens/_001/produto");
  EXPECT_EQ(BuscaArquivo("P1", "", tpProduto), padrao);
  Escreve(P + "/arquivos/imagens/_001/produto/P1.jpg", "X");
  EXPECT_EQ(BuscaArquivo("P1", "", tpProduto), P + "/arquivos/imagens/_001/produto/P1.jpg");
  EXPECT_THROW(SalvaArquivo("P3", (raiz / "origem" / "falta.jpg").string(), tpCores, nullptr), vcl::Exception);
  EXPECT_TRUE(ui.Shown.empty());
}

TEST_F(ArquivosTest, DocumentsOpenWithTheWorkstationProgram) {
  std::vector<std::string> abertos;
  SetAbreDocumento([&](const String& a) { abertos.push_back(a); });
  Escreve(P + "/arquivos/documentos/12345678000190/contrato.pdf", "PDF");
  Escreve(P + "/arquivos/documentos/colaborador/007/ficha.pdf", "PDF");
  EXPECT_EQ(BuscaArquivo("12.345.678/0001-90", "contrato.pdf", tpDocumento), "");
  EXPECT_EQ(BuscaArquivo("007", "ficha.pdf", tpColaborador), "");
  ASSERT_EQ(abertos.size(), 2u);
  EXPECT_EQ(abertos[0], P + "/arquivos/documentos/12345678000190/contrato.pdf");
  EXPECT_EQ(abertos[1], P + "/arquivos/documentos/colaborador/007/ficha.pdf");
  EXPECT_THROW(BuscaArquivo("12.345.678/0001-90", "outro.pdf", tpDocumento), vcl::EAbort);
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text, "Arquivo não encontrado.");
  EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
  EXPECT_EQ(abertos.size(), 2u);
}

TEST_F(ArquivosTest, XmlElementsAndPathJoins) {
  const std::string xml = "<ide><nNF>123</nNF><dEmi>2024-03-05</dEmi><vNF>1234.56</vNF><CNPJ>12345678000190</CNPJ>"
                          "<nNF>456</nNF><xNome>ABC</xNome></ide>";
  struct Caso {
    const char *tag, *tipo, *esperado;
  } casos[] = {
      {"<nNF", "I", "123"},          {"<nNF", "", "123"},        {"<falta", "I", "0"},  {"<falta", "", ""},
      {"<vNF", "N", "1234,56"},      {"<dEmi", "D", "05/03/2024"}, {"<CNPJ", "CNPJ", "12.345.678/0001-90"},
      {"<xNome", "I", "0"},          {"<xNome", "X", "ABC"},
  };
  for (auto& c : casos) EXPECT_EQ(LeTagXML(xml, c.tag, c.tipo), c.esperado) << c.tag << " " << c.tipo;
  struct Junta {
    const char *pasta, *nome, *esperado;
  } juntas[] = {{"C:\\dir", "a.txt", "C:\\dir\\a.txt"}, {"C:\\dir\\", "a.txt", "C:\\dir\\a.txt"}, {"/tmp/", "a", "/tmp/a"}};
  for (auto& c : juntas) EXPECT_EQ(SlashSep(c.pasta, c.nome), c.esperado);
}

TEST_F(ArquivosTest, Listings) {
  const fs::path d = raiz / "lista";
  Escreve(d / "b.txt", "1");
  Escreve(d / "a.xml", "1");
  Escreve(d / "sem_ext", "1");
  Escreve(d / "sub" / "c.xml", "1");
  Escreve(d / "sub" / "fundo" / "d.xml", "1");
  Escreve(d / ".oculta" / "e.xml", "1");
  auto pastas = getDiretorios(d.string());
  EXPECT_EQ(pastas->Count(), 2);
  EXPECT_EQ(pastas->Get(0), ".oculta");
  EXPECT_EQ(pastas->Get(1), "sub");

  auto arqs = getArquivos(d.string(), "*.xml;*.txt");
  ASSERT_EQ(arqs->Count(), 2);
  EXPECT_EQ(arqs->Get(0), "a.xml");
  EXPECT_EQ(arqs->Get(1), "b.txt");
  EXPECT_EQ(fs::current_path(), d);  // left at the listed folder
  EXPECT_EQ(getArquivos(d.string(), "*.*")->Count(), 3);
  EXPECT_THROW(getArquivos((d / "falta").string(), "*.*"), vcl::EInOutError);

  vcl::TStringList todos;
  AddArquivos((d / "sub").string(), todos, true);
  ASSERT_EQ(todos.Count(), 2);
  EXPECT_EQ(todos.Get(0), (d / "sub" / "fundo" / "d.xml").string());
  EXPECT_EQ(todos.Get(1), (d / "sub" / "c.xml").string());

  vcl::TStringList xmls;
  FindFiles(xmls, d.string(), "*.xml");
  ASSERT_EQ(xmls.Count(), 3);  // the folder starting with "." is not entered
  EXPECT_EQ(xmls.Get(0), (d / "a.xml").string());
  EXPECT_EQ(xmls.Get(2), (d / "sub" / "fundo" / "d.xml").string());
}

TEST_F(ArquivosTest, FileDate) {
  const fs::path f = raiz / "data.txt";
  Escreve(f, "x");
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 7;
  t.tm_sec = 9;
  t.tm_isdst = -1;
  utimbuf u{std::mktime(&t), std::mktime(&t)};
  ASSERT_EQ(::utime(f.c_str(), &u), 0);
  EXPECT_EQ(FileDate(f.string()), "05/03/2024 14:07:09");
  EXPECT_THROW(FileDate((raiz / "falta").string()), vcl::EInOutError);
}

namespace {

// A bitmap of w x h pixels (24 bits, or 8 bits with a grey palette), each pixel's blue, green and
// red from a function of its place (top row first).
std::string Bitmap(int w, int h, int bits, const std::function<unsigned(int x, int y)>& cor, bool deCima = false) {
  const size_t linha = ((size_t(w) * size_t(bits) + 31) / 32) * 4;
  const uint32_t paleta = bits == 8 ? 1024 : 0;
  std::string b = "BM";
  auto p32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
  };
  auto p16 = [&](uint16_t v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
  };
  p32(uint32_t(54 + paleta + linha * size_t(h)));
  p32(0);
  p32(54 + paleta);
  p32(40);
  p32(uint32_t(w));
  p32(uint32_t(deCima ? -h : h));
  p16(1);
  p16(uint16_t(bits));
  p32(0);
  p32(uint32_t(linha * size_t(h)));
  p32(2835);
  p32(2835);
  p32(bits == 8 ? 256 : 0);
  p32(0);
  for (int i = 0; i < (bits == 8 ? 256 : 0); ++i) b += std::string{char(i), char(i), char(i), 0};
  for (int fila = 0; fila < h; ++fila) {
    const int y = deCima ? fila : h - 1 - fila;
    std::string l(linha, '\0');
    for (int x = 0; x < w; ++x) {
      const unsigned c = cor(x, y);
      if (bits == 8) l[size_t(x)] = char(c & 0xFF);
      else
        for (int k = 0; k < 3; ++k) l[size_t(x) * size_t(bits / 8) + size_t(k)] = char((c >> (8 * k)) & 0xFF);
    }
    b += l;
  }
  return b;
}

uint32_t L32(const std::string& b, size_t p) {
  return uint32_t(uint8_t(b[p])) | uint32_t(uint8_t(b[p + 1])) << 8 | uint32_t(uint8_t(b[p + 2])) << 16 |
         uint32_t(uint8_t(b[p + 3])) << 24;
}

}  // namespace

// A bitmap larger than the box is reduced to fit it with its proportions (24 bits, bottom-up, each
// pixel the mean of those it covers); one that fits, a compressed one and other pictures stay.
TEST(ReduzBitmap, BitmapMaiorQueACaixaEReduzido) {
  struct Caso {
    const char* nome;
    std::string bmp;
    int largura, altura;  // expected; 0 when left as it is
  };
  // Left half black, right half white; the top quarter red (0xRRGGBB).
  auto cor = [](int w, int h) {
    return [w, h](int x, int y) -> unsigned { return y < h / 4 ? 0xFF0000u : x < w / 2 ? 0u : 0xFFFFFFu; };
  };
  const Caso casos[] = {
      {"24 bits, largo", Bitmap(1200, 400, 24, cor(1200, 400)), 600, 200},
      {"32 bits, alto", Bitmap(200, 1200, 32, cor(200, 1200)), 50, 300},
      {"de cima para baixo", Bitmap(1200, 600, 24, cor(1200, 600), true), 600, 300},
      {"8 bits", Bitmap(900, 300, 8, [](int x, int) { return x < 450 ? 0u : 200u; }), 600, 200},
      {"cabe", Bitmap(600, 300, 24, cor(600, 300)), 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    vcl::String b = c.bmp;
    EXPECT_EQ(ReduzBitmap(b, 600, 300), c.largura > 0);
    if (!c.largura) {
      EXPECT_EQ(b, c.bmp);
      continue;
    }
    ASSERT_GE(b.size(), 54u);
    EXPECT_EQ(L32(b, 18), uint32_t(c.largura));
    EXPECT_EQ(L32(b, 22), uint32_t(c.altura));
    EXPECT_EQ(uint8_t(b[28]), 24);
    const size_t linha = ((size_t(c.largura) * 24 + 31) / 32) * 4;
    EXPECT_EQ(b.size(), 54 + linha * size_t(c.altura));
    // The bottom row (stored first): black on the left, white (or grey) on the right.
    EXPECT_EQ(uint8_t(b[54]), 0);
    EXPECT_GE(uint8_t(b[54 + size_t(c.largura - 1) * 3]), 200);
    if (std::string(c.nome) != "8 bits") {
      // The top row (stored last): red.
      const size_t topo = 54 + linha * size_t(c.altura - 1);
      EXPECT_EQ(uint8_t(b[topo]), 0);
      EXPECT_EQ(uint8_t(b[topo + 2]), 255);
    }
  }
  std::string comprimido = Bitmap(1200, 400, 24, cor(1200, 400));
  comprimido[30] = 1;  // RLE
  for (const std::string& outro : {comprimido, std::string("\x89PNG") + std::string(5000, 'x'), std::string("BM")}) {
    vcl::String b = outro;
    EXPECT_FALSE(ReduzBitmap(b, 600, 300));
    EXPECT_EQ(b, outro);
  }
}
