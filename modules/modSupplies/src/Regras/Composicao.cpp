#include "Regras/Composicao.h"

#include "Funcoes/Login.h"
#include "Regras/Consulta.h"
#include "VXDatabase.h"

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

void GravaComposicao(const String& material, const std::vector<String>& cores, const DadosMalha& malha,
                     const std::vector<LinhaComposicao>& linhas) {
  const String tabela = Funcoes::DBLocal("COMP_MATERIAL");
  if (!linhas.empty())
    Executa("DELETE FROM " + tabela + " WHERE MATERIAL = :M AND (PRODUTO IS NULL OR PRODUTO = '')", {{"M", material}});
  for (size_t c = 0; c < cores.size(); ++c)
    for (size_t i = 0; i < linhas.size(); ++i) {
      const LinhaComposicao& l = linhas[i];
      Executa("INSERT INTO " + tabela +
                  " (MATERIAL, CODIGO, ORDEM, LFA, ROCA, COMP_PONTO, TENSAO, LARGURA, GRAMATURA, RPM, DIAMETRO, FINURA,"
                  " KG_ROLO, ALIMENTADORES, PERC, COR, COR_I, REGRA, DESPERDICIO) VALUES (:M, :C, :O, :LFA, :ROCA, :MM,"
                  " :T, :LA, :GR, :RPM, :DI, :FI, :KG, :AL, :PE, :COR, :CI, :RE, :DE)",
              {{"M", material},
               {"C", l.Codigo},
               {"O", int(i + 1)},
               {"LFA", l.LFA},
               {"ROCA", l.ROCA},
               {"MM", l.Milimetros},
               {"T", l.Tensao},
               {"LA", malha.Largura},
               {"GR", malha.Gramatura},
               {"RPM", malha.RPM},
               {"DI", malha.Diametro},
               {"FI", malha.Finura},
               {"KG", malha.KgRolo},
               {"AL", malha.Alimentadores},
               {"PE", l.Perc},
               {"COR", cores[c]},
               {"CI", c < l.CorI.size() ? l.CorI[c] : String()},
               {"RE", l.Regra},
               {"DE", malha.Desperdicio}});
    }
  Banco().CommitRetaining();
}

}  // namespace Suprimentos
