#include "Grade/Distribuicao.h"

#include <cmath>

namespace grade {

bool TGradeDistribuicao::Celula(const String& cor, const String& tam, int& linha, int& coluna) const {
  linha = coluna = -1;
  for (size_t i = 0; i < Cores.size() && linha < 0; ++i)
    if (Cores[i] == cor) linha = int(i);
  for (size_t j = 0; j < Tamanhos.size() && coluna < 0; ++j)
    if (Tamanhos[j] == tam) coluna = int(j);
  return linha >= 0 && coluna >= 0;
}

void TGradeDistribuicao::Zera() {
  Qtde.assign(Cores.size(), std::vector<int>(Tamanhos.size(), 0));
}

int DistribuiPorGrade(const std::vector<TRegraSortimento>& regras, int n, TGradeDistribuicao& grade) {
  grade.Zera();
  if (n <= 0 || regras.empty()) return 0;
  // A pass that can place nothing would never end.
  bool cabe = false;
  for (const auto& r : regras) {
    int l = 0, c = 0;
    cabe = cabe || (r.Ordem > 0 && grade.Celula(r.Cor, r.Tam, l, c));
  }
  if (!cabe) return 0;
  size_t atual = 0;
  if (regras[0].Partida > 0)
    for (size_t i = 0; i < regras.size(); ++i)
      if (regras[i].Sequencia == regras[0].Partida) {
        atual = i;
        break;
      }
  int colocadas = 0;
  for (;;) {
    for (size_t i = atual; i < regras.size(); ++i) {
      const auto& r = regras[i];
      int l = 0, c = 0;
      if (!grade.Celula(r.Cor, r.Tam, l, c)) continue;
      for (int k = 0; k < r.Ordem; ++k) {
        ++grade.Qtde[size_t(l)][size_t(c)];
        if (++colocadas == n) return r.Sequencia + 1;
      }
    }
    atual = 0;
  }
}

void DistribuiPorDisponibilidade(const std::vector<TRegraSortimento>& regras, int n,
                                 const std::vector<std::vector<int>>& estoque, TGradeDistribuicao& grade) {
  grade.Zera();
  const size_t tamanhos = grade.Tamanhos.size(), cores = grade.Cores.size();
  std::vector<int> porTamanho(tamanhos, 0);
  std::vector<int> pecas(tamanhos, 0);
  bool cabe = false;
  for (size_t j = 0; j < tamanhos; ++j)
    for (const auto& r : regras)
      if (r.Tam == grade.Tamanhos[j]) {
        pecas[j] = r.Ordem;
        cabe = cabe || r.Ordem > 0;
        break;
      }
  int colocadas = 0;
  while (cabe && colocadas < n)
    for (size_t j = 0; j < tamanhos && colocadas < n; ++j)
      for (int k = 0; k < pecas[j] && colocadas < n; ++k) {
        ++porTamanho[j];
        ++colocadas;
      }
  auto est = [&](size_t i, size_t j) {
    return i < estoque.size() && j < estoque[i].size() ? estoque[i][j] : 0;
  };
  for (size_t j = 0; j < tamanhos; ++j) {
    const int q = porTamanho[j];
    double total = 0;
    size_t maior = 0, menor = 0;
    bool achouMaior = false, achouMenor = false;
    for (size_t i = 0; i < cores; ++i) {
      const int s = est(i, j);
      if (s <= 0) continue;
      total += s;
      if (!achouMaior || s > est(maior, j)) maior = i, achouMaior = true;
      if (!achouMenor || s < est(menor, j)) menor = i, achouMenor = true;
    }
    int soma = 0;
    for (size_t i = 0; i < cores; ++i) {
      const int s = est(i, j);
      const int v = s > 0 ? int(std::nearbyint(q * double(s) / total)) : 0;  // halves to even
      grade.Qtde[i][j] = v;
      soma += v;
    }
    if (cores == 0) continue;
    const int d = soma - q;
    if (d > 0 && grade.Qtde[menor][j] >= d) grade.Qtde[menor][j] -= d;
    else if (d < 0 && est(maior, j) > 0) grade.Qtde[maior][j] += -d;
  }
}

}  // namespace grade
