// The standard search definitions (table PESQUISA) that a new database receives; existing rows are
// never changed. A module package adds the definitions of its own screens as PESQUISA blocks of its
// data files (DadosPacote.h).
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
// Sets the field of key DESC, SQL, CAPT, RETORNO (items separated by "|"), CHAVE, FORM or BPL;
// false for another key.
bool CampoPesquisa(DefinicaoPesquisa& d, const std::string& chave, const std::string& valor);

// Inserts the standard definitions whose PESQ_TAB has no row yet (codes after the highest PESQ_CODI)
// and commits; returns how many were inserted.
int SemeiaPesquisa(vcl::IDbConnection& con);
// The same for the given definitions, without committing.
int InserePesquisas(vcl::IDbConnection& con, const std::vector<DefinicaoPesquisa>& definicoes);

}  // namespace vx_datacore
