// The standard search definitions (table PESQUISA) that a new database receives. Each module adds
// its own blocks to the data in src/PesquisaPadrao.cpp; existing rows are never changed.
#pragma once

#include <string>
#include <vector>

namespace vcl {
class IDbConnection;
}

namespace vx_datacore {

struct DefinicaoPesquisa {
  std::string Tabela;   // PESQ_TAB: the table root
  std::string Descricao;
  std::string SQL;      // with {ROOT} placeholders
  std::string Titulos;  // one caption per line (CR LF)
  std::string Retorno;  // return columns, one per line
  std::string Chave;
  std::string Form, Bpl;
};

// The definitions of the data file, in order. Raises vcl::Exception naming the line on a bad block.
std::vector<DefinicaoPesquisa> PesquisasPadrao();
std::vector<DefinicaoPesquisa> LePesquisas(const std::string& texto);

// Inserts the definitions whose PESQ_TAB has no row yet (codes after the highest PESQ_CODI) and
// commits; returns how many were inserted.
int SemeiaPesquisa(vcl::IDbConnection& con);

}  // namespace vx_datacore
