// Code fields with a search button and a read-only description beside them: the register a field
// names, the description that follows the code shown and the code its search picks.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TCustomEdit;
class TEdit;
class TObject;
}  // namespace vcl
class TPesquisa;

namespace Produtos {

struct TCampoBusca {
  vcl::TCustomEdit* edit = nullptr;  // a data-aware edit writes its field, a plain one its text
  vcl::TEdit* descricao = nullptr;   // none: the field shows no description
  TPesquisa* pesquisa = nullptr;
  const char* raiz = "";
  const char* chave = "CODIGO";
  const char* colunaDescricao = "DESCRICAO";
  const char* mensagem = "";  // a code typed that the register lacks
  // A description of its own, in place of the column's.
  vcl::String (*descreve)(const vcl::String& codigo) = nullptr;
  // The value the search writes, from the chosen key (none: the key itself).
  vcl::String (*valor)(const vcl::String& chave) = nullptr;
};

// The field the sender is part of (its edit or its search), or nullptr.
const TCampoBusca* CampoDe(const std::vector<TCampoBusca>& campos, const vcl::TObject* Sender);
// The code shown, trimmed.
vcl::String CodigoDe(const TCampoBusca& c);
// The description follows the code shown (empty when it is blank or not registered).
void MostraDescricao(const TCampoBusca& c);
bool Registrado(const TCampoBusca& c, const vcl::String& codigo);
// The row the search picked goes into the field: a data-aware edit only while its row is edited.
// Whether something was written.
bool EscreveEscolhido(const TCampoBusca& c);

}  // namespace Produtos
