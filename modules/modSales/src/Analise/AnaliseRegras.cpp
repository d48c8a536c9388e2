#include "Analise/AnaliseRegras.h"

#include <algorithm>
#include <cmath>

using namespace vcl;

namespace analise {

namespace {
bool Tem(const String& s, char c) { return s.find(c) != String::npos; }
}  // namespace

double VendaDaGrade(const TQuantidades& q, const String& ven20, double indice) {
  if (!Tem(ven20, 'J')) return q.Pedido;
  if (indice == 0) indice = 1;
  return std::round((q.Pedido + q.Faturado) * indice - q.Faturado);
}

double NecessidadeDaGrade(const TQuantidades& q, const String& ven20, double indice) {
  const bool todos = ven20 == "S";
  const double venda = todos || Tem(ven20, 'P') || Tem(ven20, 'J') ? VendaDaGrade(q, ven20, indice) : 0;
  const double producao = todos || Tem(ven20, 'O') ? q.Producao : 0;
  const double expedicao = todos || Tem(ven20, 'X') ? q.Expedicao : 0;
  const double estoque = todos || Tem(ven20, 'E') ? q.Estoque : 0;
  return estoque + producao + expedicao - venda + q.Compra - q.Minimo;
}

double SaldoDaLista(const TQuantidades& q) {
  return q.Estoque + q.Expedicao + q.Producao + q.Compra - q.Pedido - q.Minimo;
}

TDateTime DataRetorno(TDateTime inicio, int dias, int diasSemana) {
  if (dias <= 0) return inicio;
  if (diasSemana < 1)
    throw Exception("O setor não tem dias de trabalho na semana (Dias/Semana). Corrija o cadastro do setor.");
  TDateTime dia = inicio;
  int contados = 0;
  while (contados < dias) {
    dia = dia + 1;
    const int semana = DayOfWeek(dia);  // Sunday 1
    if ((semana == 1 && diasSemana >= 7) || (semana > 1 && semana <= diasSemana + 1)) ++contados;
  }
  return dia;
}

String PrimeiraOFDoPeriodo(const String& periodo) {
  String t = IntToStr(StrToInt(Trim(periodo)));
  while (t.size() < 5) t += "0";
  return t + "1";
}

String NumeroOF(long long numero) {
  String t = IntToStr(numero);
  while (t.size() < 6) t = "0" + t;
  return t;
}

std::vector<std::vector<int>> ProgramaPorQuantidade(const std::vector<std::vector<int>>& grade, int quantidade) {
  std::vector<std::vector<int>> r(grade.size());
  for (size_t i = 0; i < grade.size(); ++i) r[i].assign(grade[i].size(), 0);
  if (quantidade <= 0) return r;
  while (quantidade > 0) {
    int passo = 0;
    for (size_t i = 0; i < grade.size() && quantidade > 0; ++i)
      for (size_t j = 0; j < grade[i].size() && quantidade > 0; ++j) {
        if (grade[i][j] < 0) continue;
        r[i][j] += grade[i][j];
        quantidade -= grade[i][j];
        passo += grade[i][j];
      }
    if (passo == 0) break;
  }
  return r;
}

int ProgramaNecessidadePercentual(double necessidade, int percentual) {
  if (necessidade >= 0) return 0;
  return int(-necessidade + std::round(percentual / 100.0 * -necessidade));
}

int ProgramaPorVenda(int quantidade, double venda, double total) {
  if (total == 0) return 0;
  return int(std::round(quantidade * venda / total));
}

std::vector<std::vector<int>> DistribuiQuantidadeGrade(const std::vector<std::vector<int>>& d, bool gradePJ,
                                                       int quantidade) {
  std::vector<std::vector<int>> r(d.size());
  for (size_t i = 0; i < d.size(); ++i) r[i].assign(d[i].size(), 0);
  if (quantidade <= 0) return r;
  int colocadas = 0;
  if (gradePJ) {
    for (size_t i = 0; i < d.size(); ++i)
      for (size_t j = 0; j < d[i].size(); ++j) {
        r[i][j] = int(std::ceil(d[i][j] / 100.0 * quantidade - 1e-9));
        colocadas += r[i][j];
      }
  } else {
    while (colocadas < quantidade) {
      int passo = 0;
      for (size_t i = 0; i < d.size(); ++i)
        for (size_t j = 0; j < d[i].size(); ++j)
          for (int k = 0; k < d[i][j]; ++k) {
            ++r[i][j];
            ++passo;
          }
      colocadas += passo;
      if (passo == 0) break;
    }
  }
  if (colocadas == 0) {
    size_t celulas = 0;
    for (auto& l : r) celulas += l.size();
    if (celulas == 0) return r;
    while (colocadas < quantidade)
      for (size_t i = 0; i < r.size() && colocadas < quantidade; ++i)
        for (size_t j = 0; j < r[i].size() && colocadas < quantidade; ++j) {
          ++r[i][j];
          ++colocadas;
        }
  }
  return r;
}

std::vector<int> DistribuiNaColecao(int quantidade, int produtos) {
  std::vector<int> r(produtos > 0 ? produtos : 0, 0);
  if (quantidade <= 0 || produtos <= 0) return r;
  const int cada = std::max(1, quantidade / produtos);
  int dados = 0;
  for (int i = 0; i < produtos && dados < quantidade; ++i) {
    r[i] = cada;
    dados += cada;
  }
  return r;
}

std::vector<int> AdicionaQuantidade(int c, int b, const std::vector<int>& vendas) {
  std::vector<int> r(vendas.size(), 0);
  int s = 0;
  for (int v : vendas) s += v;
  if (s == 0) return r;
  for (size_t i = 0; i < vendas.size(); ++i) {
    if (vendas[i] <= 0) continue;
    const double parte = std::round(double(vendas[i]) / s * 100 * 100) / 100;
    r[i] = int(std::ceil((c - b) * parte / 100 - 1e-9));
  }
  return r;
}

}  // namespace analise
