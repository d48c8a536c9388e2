#include <algorithm>

#include "Documento.h"

namespace NFe {

namespace {

void Escapa(std::string& out, const std::string& v, bool atributo) {
  size_t inicio = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const char* troca = nullptr;
    switch (v[i]) {
      case '&': troca = "&amp;"; break;
      case '<': troca = "&lt;"; break;
      case '>': troca = "&gt;"; break;
      case '"': troca = atributo ? "&quot;" : nullptr; break;
      default: break;
    }
    if (!troca) continue;
    out.append(v, inicio, i - inicio);
    out += troca;
    inicio = i + 1;
  }
  out.append(v, inicio, std::string::npos);
}

class Escritor {
public:
  Escritor(const Layout& l, const Documento& d, std::string& out)
      : d_(d), out_(out), atual_(l.escopos.size(), nullptr) {
    atual_[kEscopoDocumento] = &d.escopos[kEscopoDocumento].unica;
  }

  void Raiz(const No& raiz) {
    out_ += "<" + raiz.nome + " xmlns=\"http://www.portalfiscal.inf.br/nfe\">";
    for (const No& f : raiz.filhos) Escreve(f);
    out_ += "</" + raiz.nome + ">";
  }

private:
  const std::string& Valor(const CampoLayout& c) const {
    if (const auto* v = atual_[size_t(c.escopo)]) return (*v)[size_t(c.slot)];
    return ValorForaDaOcorrencia(d_.escopos[size_t(c.escopo)], c.slot);
  }

  bool Vale(const No& no) const {
    for (const No::Condicao& c : no.condicoes) {
      const std::string& v = Valor(*c.campo);
      if (c.valores.empty()) {
        if (!Preenchido(v)) return false;
        continue;
      }
      const bool consta = std::find(c.valores.begin(), c.valores.end(), v) != c.valores.end();
      if (consta == c.negada) return false;
    }
    return true;
  }

  void Escreve(const No& no) {
    if (no.escopo >= 0) {
      const Ocorrencias& o = d_.escopos[size_t(no.escopo)];
      if (o.lista.empty()) {
        Unico(no, &o.unica);
      } else {
        for (const auto& valores : o.lista) Unico(no, &valores);
      }
      atual_[size_t(no.escopo)] = nullptr;
      return;
    }
    Elemento(no);
  }

  void Unico(const No& no, const std::vector<std::string>* valores) {
    atual_[size_t(no.escopo)] = valores;
    Elemento(no);
  }

  // Writes the element unless nothing of it is filled.
  void Elemento(const No& no) {
    if (!Vale(no)) return;
    if (no.campo) {
      const std::string& v = Valor(*no.campo);
      if (!Preenchido(v)) return;
      out_ += '<';
      out_ += no.nome;
      out_ += '>';
      Escapa(out_, v, false);
      out_ += "</";
      out_ += no.nome;
      out_ += '>';
      return;
    }
    const size_t marca = out_.size();
    out_ += '<';
    out_ += no.nome;
    bool atributo = false;
    for (const auto& [nome, campo] : no.atributos) {
      const std::string& v = Valor(*campo);
      if (!Preenchido(v)) continue;
      out_ += ' ' + nome + "=\"";
      Escapa(out_, v, true);
      out_ += '"';
      atributo = true;
    }
    out_ += '>';
    const size_t conteudo = out_.size();
    for (const No& f : no.filhos) Escreve(f);
    if (out_.size() == conteudo && !atributo) {
      out_.resize(marca);
      return;
    }
    out_ += "</";
    out_ += no.nome;
    out_ += '>';
  }

  const Documento& d_;
  std::string& out_;
  std::vector<const std::vector<std::string>*> atual_;
};

}  // namespace

const std::string& ValorForaDaOcorrencia(const Ocorrencias& o, int slot) {
  for (auto it = o.lista.rbegin(); it != o.lista.rend(); ++it)
    if (Preenchido((*it)[size_t(slot)])) return (*it)[size_t(slot)];
  return o.unica[size_t(slot)];
}

void EscreveNFe(const Layout& l, const Documento& d, std::string& out) { Escritor(l, d, out).Raiz(l.raiz); }

}  // namespace NFe
