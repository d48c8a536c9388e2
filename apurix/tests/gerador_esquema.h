// The tables the generator reads, as the schema installer makes them (tests and benchmark).
#pragma once

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Schema.h"

namespace geradorteste {

inline const vx_datacore::Esquema& EsquemaDoGerador() {
  static const vx_datacore::Esquema e = [] {
    static const std::set<std::string> tabelas{
        "EMPRESA",    "ARQLOCAL",      "EMP_PARAM", "ACESSO_USUARIOS", "OPCOES_USUARIO", "SPED_CONFIG", "ECFESTACAO",
        "ENTIDADE",   "CADCEP",        "CIDADE",    "TABUF",           "NATUREZA",       "NOTA",        "NOTAITEN",
        "NOTA_ENTRA", "NF_ENTRA_ITEN", "MATERIAL",  "PRODUTO",         "SERVICO",        "TIPO_FISCAL", "TABSPED",
        "TABFIS",     "UNIDADE",       "TABTRAN",   "CADCORTIN",       "PA_ITEN",        "NAT_CONTA",   "CONTA_CONT",
        "CONTABIL",   "RECEBER",       "PAGTO",     "PAGTO1",          "SUBGRUPO",       "NOTA_REF",    "NF_FRETE",
        "MOEDA",      "CONTACOR",      "HISTCP",    "CADCONTA",        "RECEBERB",       "REPRESEN",    "PESQUISA",
        "SPED_SALDO", "INVENTARIO", "CADFLUXO", "GRUPO_MA", "ECFREDUCAOZ", "ECFREDUCAOZALIQUOTA",
        "ECFREDUCAOZMEIOSPAGAMENTO", "CUPOMFISCAL", "CUPPRODUTO", "TABTRI",
        "OF1", "OUT_MOV", "MAT_MOV", "PA_MOV", "PCPFT", "PCPFT2", "COMP_MATERIAL", "TECEL", "TECEL_ITEN", "TINTUR",
        "TINTUR_ITEN", "TINTURB", "CADMATTI", "FAL", "FAL_ITEN", "RECEITA", "MAT_TIN", "PREPARACAO", "EST_QUADRO",
        "OF_MALHA", "OF_MALHA_BAIXAS"};
    std::vector<std::pair<std::string, std::string>> arquivos;
    for (const auto& [nome, texto] : vx_datacore::ArquivosEsquema()) {
      std::istringstream in(texto);
      std::string linha, saida;
      bool dentro = false;
      while (std::getline(in, linha)) {
        std::istringstream palavras(linha);
        std::string p1, p2;
        palavras >> p1 >> p2;
        if (p1 == "TABLE") dentro = tabelas.count(p2) > 0;
        if (dentro) saida += linha + "\n";
      }
      arquivos.emplace_back(nome, saida);
    }
    return vx_datacore::Esquema::Carrega(arquivos);
  }();
  return e;
}

}  // namespace geradorteste
