// Material tags: the layout of a run and the printing program of the text labels.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Funcoes/Parametros.h"
#include "Regras/Etiquetas.h"
#include "Suprimentos.h"
#include "vcl/paths.h"

using namespace Suprimentos;

namespace {

std::string Posicoes(const std::vector<Etiqueta>& e) {
  std::string r;
  for (auto& t : e) r += std::to_string(t.Linha) + "-" + std::to_string(t.Coluna) + ":" + t.Cor + " ";
  return r;
}

TEST(Etiquetas, RowsColumnsAndWeights) {
  auto e = DistribuiEtiquetas({{"AZ", 3}, {"VM", 2}}, 2, 10);
  EXPECT_EQ(Posicoes(e), "1-1:AZ 1-2:AZ 2-1:AZ 2-2:VM 3-1:VM ");
  EXPECT_EQ(e.back().Ordem, 5);
  EXPECT_DOUBLE_EQ(e[0].PesoUnit, 3.33);  // 10 over the first colour's 3 tags
  EXPECT_NEAR(e.back().PesoUnit, 10 - 4 * 3.33, 1e-9);

  auto tres = DistribuiEtiquetas({{"AZ", 3}}, 4, 10);
  EXPECT_EQ(Posicoes(tres), "1-1:AZ 1-2:AZ 1-3:AZ ");
  EXPECT_NEAR(tres[0].PesoUnit + tres[1].PesoUnit + tres[2].PesoUnit, 10, 1e-9);
  EXPECT_NEAR(tres[2].PesoUnit, 3.34, 1e-9);

  // First colour without tags: no unit weight, the last tag carries the whole total.
  auto semPrimeira = DistribuiEtiquetas({{"AZ", 0}, {"VM", 2}}, 1, 8);
  EXPECT_EQ(Posicoes(semPrimeira), "1-1:VM 2-1:VM ");
  EXPECT_EQ(semPrimeira[0].PesoUnit, 0);
  EXPECT_EQ(semPrimeira[1].PesoUnit, 8);
  EXPECT_TRUE(DistribuiEtiquetas({{"AZ", 0}}, 2, 5).empty());
}

class EtiquetasTest : public SuprimentosTest {};

// The labels go to a file of the installation folder and only a program named in the settings, in
// that folder, prints them.
TEST_P(EtiquetasTest, PrintingProgramFromTheInstallationFolderOnly) {
  const std::string dir = vcl::IncludeTrailingPathDelimiter(pasta);
  EXPECT_EQ(LocalEtiquetas().Arquivo, dir + "Tag.txt");
  EXPECT_EQ(LocalEtiquetas().Programa, dir + "tag.bat");
  EXPECT_FALSE(ImprimeEtiquetasTexto("ETIQUETA 1\n"));  // no program installed: nothing runs
  EXPECT_EQ(vcl::ReadFileBytes(dir + "Tag.txt"), "ETIQUETA 1\n");

  vcl::WriteFileBytes(dir + "imprime.sh", "#!/bin/sh\ncp Tag.txt impresso.txt\n");
  chmod((dir + "imprime.sh").c_str(), 0755);
  Funcoes::GravaIni("Etiquetas", "programa", "imprime.sh", "VX.INI");
  EXPECT_TRUE(ImprimeEtiquetasTexto("ETIQUETA 2\n"));
  EXPECT_EQ(vcl::ReadFileBytes(dir + "impresso.txt"), "ETIQUETA 2\n");

  for (const char* fora : {"/tmp/tag.sh", "..\\tag.bat", "c:\\tag.bat"}) {
    Funcoes::GravaIni("Etiquetas", "programa", fora, "VX.INI");
    EXPECT_THROW(LocalEtiquetas(), vcl::Exception) << fora;
  }
}

VX_DB_SERVERS(EtiquetasTest);

}  // namespace
