// The values of one document of the kit, and the writer of its XML.
#pragma once

#include <string>
#include <vector>

#include "Layout.h"

namespace NFe {

struct Ocorrencias {
  std::vector<std::vector<std::string>> lista;  // the occurrences (the items of the item scope)
  std::vector<std::string> unica;               // values set with no occurrence open
  bool aberta = false;                          // the last occurrence is open
};

struct Documento {
  explicit Documento(const Layout& l) {
    escopos.resize(l.escopos.size());
    for (size_t i = 0; i < escopos.size(); ++i) escopos[i].unica.resize(size_t(l.slots[i]));
  }
  std::vector<Ocorrencias> escopos;  // [0] the document itself (in unica), [1] the items, then the groups
  bool salvo = false;
};

// A tag counts as filled unless it is empty or holds the text "Null".
inline bool Preenchido(const std::string& v) { return !v.empty() && v != "Null"; }

// The value read back outside an open occurrence of a group: the latest occurrence's value for the
// field, else the single occurrence's.
const std::string& ValorForaDaOcorrencia(const Ocorrencias& o, int slot);

// Appends the document's <NFe> element (no XML declaration).
void EscreveNFe(const Layout& l, const Documento& d, std::string& out);

}  // namespace NFe
