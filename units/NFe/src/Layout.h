// The NF-e 4.00 layout as the kit writes it: the element tree in schema order, each tag bound to a
// named field stored per document, per item or per occurrence of a repeatable group.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace NFe {

// Scopes of the stored values: the document, the items, then the repeatable groups.
constexpr int kEscopoDocumento = 0;
constexpr int kEscopoItem = 1;

struct CampoLayout {
  std::string nome;  // tag + "_" + identifier, as the layout names it
  int escopo = kEscopoDocumento;
  int slot = 0;      // index among the values of its scope
};

struct No {
  std::string nome;                   // element name
  const CampoLayout* campo = nullptr; // a tag: the field holding its text
  std::vector<std::pair<std::string, const CampoLayout*>> atributos;
  int escopo = -1;                    // a repeatable group (or the item): one element per occurrence
  // Written only when every condition holds.
  struct Condicao {
    const CampoLayout* campo = nullptr;
    bool negada = false;              // the value is none of the values
    std::vector<std::string> valores; // none: the field is filled
  };
  std::vector<Condicao> condicoes;
  std::deque<No> filhos;
};

struct Layout {
  No raiz;                                  // <NFe>
  std::vector<std::string> escopos;         // scope names: "", "Item", "NRef", ...
  std::vector<int> slots;                   // values per scope
  std::unordered_map<std::string, CampoLayout> campos;  // by lower-case name
  const CampoLayout* Busca(const std::string& nome) const;
  int Escopo(const std::string& nome) const;  // -1 when unknown (case-insensitive)
};

const Layout& LayoutNFe();

std::string Minusculas(std::string s);

}  // namespace NFe
