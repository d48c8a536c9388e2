#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "VXColorButton.h"
#include "VXUnZip.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- colour button

class ColorButton : public ::testing::Test {
protected:
  void SetUp() override {
    tela = CreateForm<TForm>(Application);
    b = new TVXColorButton(tela);
    b->SetParent(tela);
    b->SetBounds(10, 10, 100, 30);
    b->SetCaption("Gravar");
    outro = new TButton(tela);
    outro->SetParent(tela);
    tela->Show();
    tela->SetActiveControl(outro);
  }
  void TearDown() override { Application->Reset(); }
  TScriptedUIDriver ui;
  TForm* tela;
  TVXColorButton* b;
  TButton* outro;
};

TEST_F(ColorButton, HoverPaintsTheHoverColourAndLeavingRestoresTheFace) {
  b->SetBackColor(clNavy);
  b->SetForeColor(clWhite);
  b->SetHoverColor(clRed);
  int pinturas = b->PaintCount();
  b->SetHoverColor(clRed);  // unchanged: no repaint
  EXPECT_EQ(b->PaintCount(), pinturas);
  b->MouseEnter();
  EXPECT_EQ(b->BackColor(), clRed);
  EXPECT_EQ(b->Pinta().Cor, clRed);
  EXPECT_GT(b->PaintCount(), pinturas);
  b->MouseLeave();
  EXPECT_EQ(b->BackColor(), clNavy);
  auto d = b->Pinta();
  EXPECT_EQ(d.CorTexto, clWhite);
  EXPECT_TRUE(d.MolduraBotao);
  EXPECT_FALSE(d.MolduraFoco);
  EXPECT_EQ(d.Face, (TRect{2, 2, 98, 28}));
  // Centred caption.
  EXPECT_EQ(d.RetanguloTexto.Left - d.Face.Left, d.Face.Right - d.RetanguloTexto.Right + (d.Face.Width() - d.RetanguloTexto.Width()) % 2);
}

TEST_F(ColorButton, FocusPressedAndDisabledStates) {
  tela->SetActiveControl(b);
  EXPECT_TRUE(b->IsFocused());
  auto d = b->Pinta(true);
  EXPECT_TRUE(d.MolduraFoco);
  EXPECT_TRUE(d.Pressionado);
  EXPECT_FALSE(d.MolduraBotao);
  EXPECT_EQ(d.Face, (TRect{3, 3, 99, 29}));  // 1 for the focus frame, 1 for the pressed frame, moved 1
  EXPECT_TRUE(d.RetanguloFoco);
  EXPECT_EQ(d.Foco, (TRect{4, 4, 96, 26}));
  tela->SetActiveControl(outro);
  EXPECT_FALSE(b->IsFocused());
  b->SetDefault(true);  // a default button keeps its frame when the focus leaves
  tela->SetActiveControl(b);
  tela->SetActiveControl(outro);
  EXPECT_TRUE(b->IsFocused());
  d = b->Pinta();
  EXPECT_TRUE(d.MolduraFoco);
  EXPECT_FALSE(d.RetanguloFoco);

  int pinturas = b->PaintCount();
  b->SetEnabled(false);
  EXPECT_GT(b->PaintCount(), pinturas);
  d = b->Pinta();
  EXPECT_TRUE(d.Relevo);
  EXPECT_TRUE(d.MolduraInativa);
  pinturas = b->PaintCount();
  b->Font().SetSize(12);
  EXPECT_GT(b->PaintCount(), pinturas);
}

// ---------------------------------------------------------------- zip extraction

class UnZip : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(dir_ + "/alvo");
    fs::create_directories(dir_ + "/fora");
  }
  struct Membro {
    String nome, dados;
    bool link = false;
  };
  String Zip(const std::vector<Membro>& membros) {
    String arq = dir_ + "/teste.zip";
    int e = 0;
    zip_t* z = zip_open(arq.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    for (const Membro& m : membros) {
      zip_int64_t i;
      if (!m.dados.empty() || m.nome.back() != '/') {
        zip_source_t* s = zip_source_buffer(z, m.dados.data(), m.dados.size(), 0);
        i = zip_file_add(z, m.nome.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      } else {
        i = zip_dir_add(z, m.nome.c_str(), ZIP_FL_ENC_UTF_8);
      }
      EXPECT_GE(i, 0) << m.nome;
      if (m.link) zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    EXPECT_EQ(zip_close(z), 0);
    return arq;
  }
  static std::vector<String> Arquivos(const String& pasta) {
    std::vector<String> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(pasta, ec))
      out.push_back(e.path().lexically_relative(pasta).string() + (e.is_symlink() ? "@" : e.is_directory() ? "/" : ""));
    std::sort(out.begin(), out.end());
    return out;
  }
  vxtest::TempDir pasta{"vx_unzip"};
  const String dir_ = ExcludeTrailingPathDelimiter(pasta.Path());
  const String destino = dir_ + "/alvo/saida";
  TScriptedUIDriver ui;
  TVXUnZip unzip;
};

TEST_F(UnZip, ExtractsEveryMemberInsideTheFolderAndNothingOutside) {
  String arq = Zip({{"nota.txt", "nova"},
                    {"sub/dir/a.txt", "A"},
                    {"vazia/", ""},
                    {"../fora.txt", "x"},
                    {"sub/../../fora2.txt", "x"},
                    {"..\\..\\fora\\f3.txt", "x"},
                    {"/tmp/abs-vx.txt", "x"},
                    {"C:/x.txt", "x"},
                    {"./ponto/b.txt", "B"},
                    {"link", "../../fora", true},
                    {"escape/x.txt", "x"}});
  fs::create_directories(destino);
  WriteFileBytes(destino + "/nota.txt", "velha");
  fs::create_directory_symlink(dir_ + "/fora", destino + "/escape");  // a link already in the folder
  unzip.UnZipToDir(arq, destino);
  EXPECT_EQ(Arquivos(destino), (std::vector<String>{"escape@", "nota.txt", "ponto/", "ponto/b.txt", "sub/", "sub/dir/",
                                                    "sub/dir/a.txt", "vazia/"}));
  EXPECT_EQ(ReadFileBytes(destino + "/nota.txt"), "nova");  // overwritten
  EXPECT_EQ(ReadFileBytes(destino + "/sub/dir/a.txt"), "A");
  EXPECT_TRUE(Arquivos(dir_ + "/fora").empty());
  EXPECT_EQ(Arquivos(dir_ + "/alvo"), (std::vector<String>{"saida/", "saida/escape@", "saida/nota.txt", "saida/ponto/",
                                                           "saida/ponto/b.txt", "saida/sub/", "saida/sub/dir/",
                                                           "saida/sub/dir/a.txt", "saida/vazia/"}));
  EXPECT_FALSE(fs::exists("/tmp/abs-vx.txt"));
  EXPECT_TRUE(ui.Shown.empty());
}

TEST_F(UnZip, AnArchiveThatCannotBeReadExtractsNothingSilently) {
  unzip.UnZipToDir(dir_ + "/nao-existe.zip", destino);
  WriteFileBytes(dir_ + "/ruim.zip", "isto não é um zip");
  unzip.UnZipToDir(dir_ + "/ruim.zip", destino);
  EXPECT_TRUE(Arquivos(dir_ + "/alvo").empty());
  EXPECT_TRUE(ui.Shown.empty());
  // A folder that does not exist yet is made.
  unzip.UnZipToDir(Zip({{"a.txt", "1"}}), destino + "/nova");
  EXPECT_EQ(ReadFileBytes(destino + "/nova/a.txt"), "1");
}

}  // namespace
