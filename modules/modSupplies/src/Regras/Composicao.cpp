#include "Regras/Composicao.h"

namespace Suprimentos {

bool ConsumoDaLinha(LinhaComposicao& l) {
  if (!(l.LFA > 0 && l.ROCA > 0 && l.NE > 0)) return false;
  l.Consumo = (l.LFA * 0.59 * l.ROCA) / (l.NE * 100.0);
  return true;
}

bool CalculaComposicao(std::vector<LinhaComposicao>& linhas) {
  std::vector<double> consumo;
  double total = 0;
  for (auto& l : linhas) {
    const double lfa = double(vcl::Round(l.LFA)), roca = double(vcl::Round(l.ROCA));
    int64_t ne = l.NE;
    if (ne <= 0) ne = 1;
    consumo.push_back((0.59 * lfa * roca) / (double(ne) * 100.0));
    total += consumo.back();
  }
  if (total == 0) throw vcl::Exception("Problemas no cálculo, verifique os dados.");
  double soma = 0;
  for (size_t i = 0; i < linhas.size(); ++i) {
    linhas[i].Consumo = consumo[i];
    linhas[i].Perc = consumo[i] / total * 100.0;
    soma += linhas[i].Perc;
  }
  return vcl::StrToFloat(vcl::FormatFloat("0.0", soma)) == 100.0;
}

double TotalPercentual(const std::vector<LinhaComposicao>& linhas) {
  double soma = 0;
  for (auto& l : linhas) soma += l.Perc;
  return vcl::StrToFloat(vcl::FormatFloat("0.00", soma));
}

}  // namespace Suprimentos
