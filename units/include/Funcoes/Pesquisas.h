// The filter searches of a screen (TPesquisa): a search fills a code edit, or appends its pick to a
// list edit as a quoted literal after a comma (a multiple pick appends every code); a button clears
// a list. The screens name them in tables, by component name.
#pragma once

#include <initializer_list>

#include "vcl/sysutils.h"

namespace vcl {
class TComponent;
class TCustomEdit;
class TObject;
}  // namespace vcl

namespace Funcoes {

struct TLigaPesquisa {
  const char* Pesquisa;        // the TPesquisa
  const char* Edit;            // the edit it fills
  const char* Chave;           // the column it returns
  const char* Limpa = nullptr; // the button that clears a list edit
};

// The edit the closed search filled (nullptr when the sender is none of them or nothing was picked).
vcl::TCustomEdit* PreencheDaPesquisa(vcl::TComponent& tela, vcl::TObject* sender,
                                     std::initializer_list<TLigaPesquisa> ligacoes);
// The same for list edits: the pick appended as a quoted literal.
vcl::TCustomEdit* AnexaDaPesquisa(vcl::TComponent& tela, vcl::TObject* sender,
                                  std::initializer_list<TLigaPesquisa> ligacoes);
// Clears the list edit whose button is the sender.
void LimpaListaDaPesquisa(vcl::TComponent& tela, vcl::TObject* sender, std::initializer_list<TLigaPesquisa> ligacoes);

}  // namespace Funcoes
