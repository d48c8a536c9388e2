// Size grades: all sizes of TABTAM, and the sizes of one size range at their positions.
#include <gtest/gtest.h>

#include "ClassesSis/Grade.h"
#include "support/estoque_base.h"

using namespace vcl;

class ClassesGradeTest : public EstoqueDbTest {
protected:
  void Tamanho(const std::string& tam, int acrescimo) {
    Sql("INSERT INTO TABTAM_001 (TAM, ACRESCIMO) VALUES ('" + tam + "', " + std::to_string(acrescimo) + ")");
  }
  void Faixa(const std::string& faixa, int largura, const std::vector<std::pair<std::string, int>>& itens) {
    Sql("INSERT INTO FAIXA_001 (CODIGO, TAMANHO) VALUES ('" + faixa + "', " + std::to_string(largura) + ")");
    for (auto& [tam, pos] : itens)
      Sql("INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('" + faixa + "', '" + tam + "', " +
          std::to_string(pos) + ")");
  }
};

TEST_P(ClassesGradeTest, AllSizesOfTheSizeTable) {
  Tamanho("G", 3);
  Tamanho("P", 1);
  Tamanho("M", 2);
  Tamanho("", 0);  // an empty size is left out
  TGradeTam g;
  TTabTam t;
  t[4].tam = "X";
  t[4].qtde = 7;
  g.Busca_Array_Tamanhos(t);
  EXPECT_EQ(g.cabecalho, "      P     M     G");
  EXPECT_EQ(g.ULT_Pos, 3);
  EXPECT_EQ(t[1].tam, "   P");
  EXPECT_EQ(t[2].tam, "   M");
  EXPECT_EQ(t[3].tam, "   G");
  EXPECT_EQ(t[4].tam, "X");  // slots after the last size are not touched
  EXPECT_EQ(t[4].qtde, 7);
  g.Busca_Tamanhos();
  EXPECT_EQ(g.ULT_Pos, 0);
  EXPECT_THROW(t[31], EOutOfRange);
  EXPECT_THROW(t[0], EOutOfRange);

  // At most 24 sizes of 6 columns: the 25th is neither in the header nor in the array.
  Sql("DELETE FROM TABTAM_001");
  for (int i = 1; i <= 25; ++i) Tamanho((i < 10 ? "T0" : "T") + std::to_string(i), i);
  g.Busca_Array_Tamanhos(t);
  EXPECT_EQ(Length(g.cabecalho), 145);
  EXPECT_EQ(g.cabecalho.substr(g.cabecalho.size() - 6), "   T24");
  EXPECT_EQ(g.ULT_Pos, 24);
  EXPECT_EQ(t[24].tam, " T24");
  EXPECT_EQ(t[25].tam, "");
}

TEST_P(ClassesGradeTest, SizesOfARangeAtTheirPositions) {
  Faixa("AD", 6, {{"G", 3}, {"P", 1}, {"M", 2}});
  Faixa("INFA", 4, {{"2", 1}, {"4", 2}, {"10", 3}});
  TGradeFaixa f;
  TTabTam a, b;
  a[5].tam = "XX";
  a[5].qtde = 9;
  f.setFaixa("ad");
  f.Busca_Array_Faixa(a);
  EXPECT_EQ(f.getCabecalho(), "     P     M     G" + std::string(116, ' '));  // sizes end at columns 6, 12, 18
  EXPECT_EQ(f.getTamanho(), 6);
  EXPECT_EQ(f.getUlt(), 3);
  EXPECT_EQ(a[1].tam + a[2].tam + a[3].tam, "   P   M   G");
  EXPECT_EQ(a[3].Posicao, 3);
  EXPECT_EQ(a[5].tam, "");  // slots after the last size are cleared
  EXPECT_EQ(a[5].qtde, 0);

  // The loaded range is kept: asking again fills nothing.
  f.setFaixa("AD");
  f.Busca_Array_Faixa(b);
  EXPECT_EQ(b[1].tam, "");
  // A range that does not exist changes nothing, the cached range included.
  f.setFaixa("zz");
  f.Busca_Array_Faixa(b);
  EXPECT_EQ(b[1].tam, "");
  EXPECT_EQ(f.getTamanho(), 6);
  // Codes are upper-cased and cut to 4 characters.
  f.setFaixa("infantil");
  f.Busca_Array_Faixa(b);
  EXPECT_EQ(f.getUlt(), 3);
  EXPECT_EQ(b[3].tam, "  10");
  EXPECT_EQ(f.getCabecalho().substr(0, 13), "   2   4  10 ");  // ends at columns 4, 8, 12
  f.setFaixa("AD");
  f.Busca_Array_Faixa(b);  // no longer the loaded range: read again
  EXPECT_EQ(b[1].tam, "   P");
  EXPECT_EQ(b[4].tam, "");

  // A range of more than 30 sizes fills the 30 slots.
  std::vector<std::pair<std::string, int>> itens;
  for (int i = 1; i <= 32; ++i) itens.emplace_back("S" + std::to_string(i), i);
  Faixa("GG", 4, itens);
  f.setFaixa("GG");
  f.Busca_Array_Faixa(a);
  EXPECT_EQ(f.getUlt(), 30);
  EXPECT_EQ(a[30].tam, " S30");
  EXPECT_EQ(f.getCabecalho().find("S31"), std::string::npos);
}

VX_DB_SERVERS(ClassesGradeTest);
