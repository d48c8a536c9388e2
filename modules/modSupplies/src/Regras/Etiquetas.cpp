#include "Regras/Etiquetas.h"

#include <algorithm>

#include "Funcoes/Interface.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Relatorios.h"
#include "vcl/paths.h"

namespace Suprimentos {

namespace {

String Pasta() {
  String p = vcl::Trim(Funcoes::PastaRelatorios());
  return vcl::IncludeTrailingPathDelimiter(p.empty() ? vcl::InstallDir() : p);
}

String NomeSimples(const char* chave, const char* padrao) {
  String nome = vcl::Trim(Funcoes::LeIni("Etiquetas", chave, "VX.INI"));
  if (nome.empty()) nome = padrao;
  if (nome.find_first_of("/\\:") != String::npos || nome == "." || nome == "..")
    throw vcl::Exception("Configuração de etiquetas inválida: \"" + nome + "\" deve ser um arquivo da pasta do sistema.");
  return Pasta() + nome;
}

}  // namespace

std::vector<Etiqueta> DistribuiEtiquetas(const std::vector<QtdeCor>& cores, int colunas, double pesoTotal) {
  colunas = std::clamp(colunas, 1, 4);
  std::vector<Etiqueta> r;
  const double unit = !cores.empty() && cores[0].Qtde > 0
                          ? vcl::StrToFloat(vcl::FormatFloat("0.00", pesoTotal / cores[0].Qtde))
                          : 0.0;
  int ordem = 0, coluna = 0, linha = 0;
  for (auto& c : cores)
    for (int i = 0; i < c.Qtde; ++i) {
      ++ordem;
      if (++coluna > colunas) coluna = 1;
      if (coluna == 1) ++linha;
      r.push_back({linha, coluna, ordem, c.Cor, unit});
    }
  if (!r.empty()) r.back().PesoUnit = pesoTotal - unit * double(r.size() - 1);
  return r;
}

SaidaEtiquetas LocalEtiquetas() { return {NomeSimples("arquivo", "Tag.txt"), NomeSimples("programa", "tag.bat")}; }

bool ImprimeEtiquetasTexto(const String& texto) {
  const SaidaEtiquetas s = LocalEtiquetas();
  vcl::WriteFileBytes(s.Arquivo, texto);
  if (!vcl::FileExists(s.Programa)) return false;
  return Funcoes::ExecutaPrograma(s.Programa, {}, Pasta());
}

}  // namespace Suprimentos
