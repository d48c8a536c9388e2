// What a module package seeds at install, from its data files (modules/<pkg>/data/*.data, compiled
// into the package): its menu entries (ACESSO_MENU), the rights rows (ACESSO) of the users that exist
// when an entry is added, search definitions (PESQUISA) and seed rows of any table. Everything is
// keyed, so seeding again changes nothing, and rows already there are never changed. The format is
// described in modules/README.md.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "PesquisaPadrao.h"

namespace vcl {
class IDbConnection;
}

namespace vx_datacore {

class Esquema;

struct EntradaMenu {
  std::string Nivel, Caption, Caption2, Descricao, Bpl, Form, Relatorio, OnClick, Ativo = "Sim", SalvarTela;
  std::string Imagem;    // icon number, "" for none
  std::string Direitos;  // the checks the screen makes: letters C, A, E (masters get "Sim" on these)
  std::string Origem;    // "modUsers, menu.data, linha 4", for messages
};

struct LinhaSemente {
  std::string Tabela;               // table root
  std::vector<std::string> Chave;   // key columns: the row is inserted when no row has these values
  std::vector<std::pair<std::string, std::string>> Valores;  // column, value ("{EMPRESA}": the company code)
  std::string Origem;
};

struct DadosPacote {
  std::string Pacote;
  std::vector<EntradaMenu> Menu;
  std::vector<DefinicaoPesquisa> Pesquisas;
  std::vector<LinhaSemente> Linhas;
};

// Parses the data files (name, text) of a package. A menu entry with a form and no BPL opens a
// screen of this package. Raises vcl::Exception "Dados do pacote modX, menu.data, linha 4: ...".
DadosPacote LeDadosPacote(const std::string& pacote, const std::vector<std::pair<std::string, std::string>>& arquivos);

struct ResultadoSemente {
  int Menus = 0, Direitos = 0, Pesquisas = 0, Linhas = 0;
  // Entries left out because their level is another entry's.
  std::vector<std::string> Avisos;
};

// Seeds the data on an open connection and commits (everything is rolled back on an error), in the
// order menu entries with their rights, search definitions, seed rows:
// - a menu entry with a form is present when an entry opens that package, form and report code at
//   any level (the user may have moved it); otherwise it is inserted at its level, and every user
//   gets a rights row for it: masters (type "2") "Sim" for the checks the entry lists, "Não" for the
//   rest, other users "Não" for all. An entry without a form (a menu group) is keyed by its level.
// - a search definition is keyed by its table root (PESQ_TAB);
// - a seed row by its key columns; a company table gets the row in every company's table, and a
//   value "{EMPRESA}" is the company code (so a shared table gets one row per company).
// Raises vcl::Exception naming the source for a table or column the schema does not have.
ResultadoSemente SemeiaDadosPacote(vcl::IDbConnection& con, const DadosPacote& dados, const Esquema& esquema);
ResultadoSemente SemeiaDadosPacote(vcl::IDbConnection& con, const DadosPacote& dados);

// The physical tables of a table root with the company code each serves: a shared table once (code
// ""), a company table once per company (a table that ARQLOCAL maps companies to, for each of them).
std::vector<std::pair<std::string, std::string>> TabelasDasEmpresas(vcl::IDbConnection& con, const std::string& raiz);

}  // namespace vx_datacore
