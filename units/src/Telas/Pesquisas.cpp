#include "Funcoes/Pesquisas.h"

#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace Funcoes {

namespace {

// The edit of the search that closed, with the value it returned ("" when nothing was picked).
TCustomEdit* Escolha(TComponent& tela, TObject* sender, std::initializer_list<TLigaPesquisa> ligacoes, String& valor,
                     bool* multipla = nullptr) {
  auto* pq = dynamic_cast<TPesquisa*>(sender);
  if (!pq) return nullptr;
  if (multipla) *multipla = pq->MultiSelecao;
  for (const TLigaPesquisa& l : ligacoes) {
    if (!SameText(pq->Name(), l.Pesquisa)) continue;
    valor = Trim(pq->RetornoPesquisa(l.Chave).AsString());
    auto* e = dynamic_cast<TCustomEdit*>(tela.FindComponent(l.Edit));
    return valor.empty() ? nullptr : e;
  }
  return nullptr;
}

}  // namespace

TCustomEdit* PreencheDaPesquisa(TComponent& tela, TObject* sender, std::initializer_list<TLigaPesquisa> ligacoes) {
  String v;
  TCustomEdit* e = Escolha(tela, sender, ligacoes, v);
  if (e) e->SetText(v);
  return e;
}

TCustomEdit* AnexaDaPesquisa(TComponent& tela, TObject* sender, std::initializer_list<TLigaPesquisa> ligacoes) {
  String v;
  bool multipla = false;
  TCustomEdit* e = Escolha(tela, sender, ligacoes, v, &multipla);
  if (!e) return nullptr;
  // A multiple pick comes back as "a','b" (its outer quotes stripped).
  const String novo = multipla ? "'" + v + "'" : Aspas(v);
  e->SetText(Trim(e->Text()).empty() ? novo : e->Text() + "," + novo);
  return e;
}

void LimpaListaDaPesquisa(TComponent& tela, TObject* sender, std::initializer_list<TLigaPesquisa> ligacoes) {
  auto* c = dynamic_cast<TComponent*>(sender);
  if (!c) return;
  for (const TLigaPesquisa& l : ligacoes)
    if (l.Limpa && SameText(c->Name(), l.Limpa))
      if (auto* e = dynamic_cast<TCustomEdit*>(tela.FindComponent(l.Edit))) e->SetText("");
}

}  // namespace Funcoes
