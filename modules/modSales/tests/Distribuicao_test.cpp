// Dealing a quantity over a colour-by-size grid: by the assortment sequence, resuming where the last
// distribution stopped, and by the stock available per colour; and the order's lines held by the
// colour-by-size screen until the save.
#include <gtest/gtest.h>

#include "Grade/Distribuicao.h"
#include "Grade/LinhasGrade.h"

using namespace grade;

namespace {

TGradeDistribuicao Grade(std::vector<String> cores, std::vector<String> tamanhos) {
  TGradeDistribuicao g;
  g.Cores = std::move(cores);
  g.Tamanhos = std::move(tamanhos);
  g.Zera();
  return g;
}

std::vector<TRegraSortimento> Regras(int partida) {
  // Sequence 1: A/P 2 pieces; 2: A/M 1; 3: B/P 1.
  return {{"A", "P", 1, 2, partida}, {"A", "M", 2, 1, partida}, {"B", "P", 3, 1, partida}};
}

TEST(DistribuicaoGrade, PelaSequenciaRetomandoDeOndeParou) {
  struct Caso {
    int partida, n;
    std::vector<std::vector<int>> qtde;  // [A, B][P, M]
    int proxima;
  } casos[] = {
      {0, 5, {{3, 1}, {1, 0}}, 2},  // a pass and a half: the last piece went to sequence 1
      {2, 2, {{0, 1}, {1, 0}}, 4},  // resumes at sequence 2
      {4, 2, {{2, 0}, {0, 0}}, 2},  // no sequence 4: from the first row again
      {0, 0, {{0, 0}, {0, 0}}, 0},  // nothing asked: zeroed, and the next starts over
  };
  for (const Caso& c : casos) {
    TGradeDistribuicao g = Grade({"A", "B"}, {"P", "M"});
    g.Qtde[1][1] = 7;  // what was typed before is replaced
    EXPECT_EQ(DistribuiPorGrade(Regras(c.partida), c.n, g), c.proxima) << c.partida << "/" << c.n;
    EXPECT_EQ(g.Qtde, c.qtde) << c.partida << "/" << c.n;
  }
}

TEST(DistribuicaoGrade, RegrasForaDaGradeNaoColocamPecas) {
  // Colour C and size G are not on the grid: their pieces are passed over.
  std::vector<TRegraSortimento> r = {{"C", "P", 1, 5, 0}, {"A", "G", 2, 5, 0}, {"B", "M", 3, 1, 0}};
  TGradeDistribuicao g = Grade({"A", "B"}, {"P", "M"});
  EXPECT_EQ(DistribuiPorGrade(r, 3, g), 4);
  EXPECT_EQ(g.Qtde, (std::vector<std::vector<int>>{{0, 0}, {0, 3}}));
  // No row fits (or none takes pieces): nothing is placed and the dealing ends.
  for (auto regras : {std::vector<TRegraSortimento>{{"C", "P", 1, 5, 0}},
                      std::vector<TRegraSortimento>{{"A", "P", 1, 0, 0}}, std::vector<TRegraSortimento>{}}) {
    TGradeDistribuicao h = Grade({"A", "B"}, {"P", "M"});
    EXPECT_EQ(DistribuiPorGrade(regras, 4, h), 0);
    EXPECT_EQ(h.Qtde, (std::vector<std::vector<int>>{{0, 0}, {0, 0}}));
  }
  TGradeDistribuicao semTamanhos = Grade({"A"}, {});
  EXPECT_EQ(DistribuiPorGrade(Regras(0), 4, semTamanhos), 0);
}

TEST(DistribuicaoGrade, PorDisponibilidadeDeEstoque) {
  struct Caso {
    const char* nome;
    int n;
    std::vector<std::vector<int>> estoque, qtde;  // [colour][size]
  } casos[] = {
      // Size M only: shares 2,5 2,5 5 round to 2 2 5; the missing piece goes to the largest stock.
      {"falta vai ao maior", 10, {{1}, {1}, {2}}, {{2}, {2}, {6}}},
      // Shares 1,5 1,5 round to 2 2; the excess piece comes from the first smallest stock.
      {"sobra sai do menor", 3, {{1}, {1}, {0}}, {{1}, {2}, {0}}},
      // No positive stock: the size keeps zero in every colour.
      {"sem estoque", 4, {{0}, {-3}, {0}}, {{0}, {0}, {0}}},
  };
  for (const Caso& c : casos) {
    TGradeDistribuicao g = Grade({"A", "B", "C"}, {"M"});
    DistribuiPorDisponibilidade({{"A", "M", 1, 10, 0}}, c.n, c.estoque, g);
    EXPECT_EQ(g.Qtde, c.qtde) << c.nome;
  }
  // Over sizes first, by each size's pieces per pass (P 2, M 1), then over the colours; a size without
  // a rule row gets nothing; without a stock grid nothing is placed.
  TGradeDistribuicao g = Grade({"A", "B"}, {"P", "M", "G"});
  DistribuiPorDisponibilidade(Regras(0), 7, {{1, 0, 5}, {1, 2, 5}}, g);
  // Passes P 2, M 1, P 2, M 1, P 1: P 5, M 2. P over stocks 1 and 1: 2,5 and 2,5 round to 2 and 2,
  // the missing piece to the first largest (A); M all to B, the only positive stock.
  EXPECT_EQ(g.Qtde, (std::vector<std::vector<int>>{{3, 0, 0}, {2, 2, 0}}));
  TGradeDistribuicao vazia = Grade({"A", "B"}, {"P", "M"});
  DistribuiPorDisponibilidade(Regras(0), 5, {}, vazia);
  EXPECT_EQ(vazia.Qtde, (std::vector<std::vector<int>>{{0, 0}, {0, 0}}));
}

TEST(LinhasGrade, ListaAgrupadaEProdutosAlterados) {
  TLinhasPedido p;
  auto linha = [](int ordem, const char* cod, const char* cor, const char* tam, int pos, double qtde, double preco) {
    TLinha l;
    l.Ordem = ordem;
    l.Codigo = cod;
    l.Cor = cor;
    l.Tam = tam;
    l.Posicao = pos;
    l.Qtde = qtde;
    l.Preco = preco;
    return l;
  };
  p.Adiciona(linha(2, "CAM", "AZ", "G", 3, 1, 10));
  p.Adiciona(linha(2, "CAM", "AZ", "P", 1, 2, 10));
  p.Adiciona(linha(1, "CAL", "PR", "M", 2, 4, 20));
  p.Adiciona(linha(2, "CAM", "VD", "P", 1, 3, 12));  // another price: a row of its own when grouped
  EXPECT_EQ(p.ProximaOrdem(), 3);
  EXPECT_EQ(p.OrdemDoProduto("CAM"), 2);

  std::vector<TLinhaLista> l = p.Lista(false);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].Codigo, "CAL");
  EXPECT_EQ(l[1].Tam, "P");  // by position, then the size's position
  EXPECT_EQ(l[2].Tam, "P");
  EXPECT_EQ(l[3].Tam, "G");

  std::vector<TLinhaLista> a = p.Lista(true);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].Codigo, "CAL");
  double total10 = 0, total12 = 0;
  for (const auto& x : a) (x.Preco == 10 ? total10 : total12) += x.Codigo == "CAM" ? x.Qtde : 0;
  EXPECT_EQ(total10, 3);
  EXPECT_EQ(total12, 3);
  EXPECT_EQ(p.SomaQtde(), 10);

  // A loaded order has nothing changed; removing a line marks its product for the save.
  TLinhasPedido q;
  q.Linhas() = p.Linhas();
  EXPECT_TRUE(q.Alterados().empty());
  q.Remove("CAM", "AZ", "G", 2);
  EXPECT_EQ(q.Alterados(), (std::set<String>{"CAM"}));
  EXPECT_EQ(q.DoProduto("CAM").size(), 2u);
  q.RemoveProduto("CAL");
  EXPECT_FALSE(q.TemProduto("CAL"));
  EXPECT_EQ(q.OrdemDoProduto("CAL"), 0);
}

}  // namespace
