#include "Grade/LinhasGrade.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace grade {

void TLinhasPedido::Limpa() {
  linhas_.clear();
  alterados_.clear();
}

int TLinhasPedido::ProximaOrdem() const {
  int maior = 0;
  for (const TLinha& l : linhas_) maior = std::max(maior, l.Ordem);
  return maior + 1;
}

bool TLinhasPedido::TemProduto(const String& codigo) const {
  return std::any_of(linhas_.begin(), linhas_.end(), [&](const TLinha& l) { return l.Codigo == codigo; });
}

int TLinhasPedido::OrdemDoProduto(const String& codigo) const {
  for (const TLinha& l : linhas_)
    if (l.Codigo == codigo) return l.Ordem;
  return 0;
}

std::vector<TLinha> TLinhasPedido::DoProduto(const String& codigo) const {
  std::vector<TLinha> r;
  for (const TLinha& l : linhas_)
    if (l.Codigo == codigo) r.push_back(l);
  return r;
}

const TLinha* TLinhasPedido::Primeira(const String& codigo, const String& cor, const String& tam,
                                      const String& qualidade) const {
  for (const TLinha& l : linhas_)
    if (l.Codigo == codigo && l.Cor == cor && l.Tam == tam && l.Qualidade == qualidade) return &l;
  return nullptr;
}

void TLinhasPedido::RemoveProduto(const String& codigo) {
  std::erase_if(linhas_, [&](const TLinha& l) { return l.Codigo == codigo; });
  alterados_.insert(codigo);
}

void TLinhasPedido::Remove(const String& codigo, const String& cor, const String& tam, int ordem) {
  std::erase_if(linhas_, [&](const TLinha& l) {
    return l.Codigo == codigo && l.Cor == cor && l.Tam == tam && l.Ordem == ordem;
  });
  alterados_.insert(codigo);
}

void TLinhasPedido::Adiciona(const TLinha& l) {
  linhas_.push_back(l);
  alterados_.insert(l.Codigo);
}

void TLinhasPedido::MarcaTodosAlterados() {
  for (const TLinha& l : linhas_) alterados_.insert(l.Codigo);
}

std::vector<TLinhaLista> TLinhasPedido::Lista(bool agrupada) const {
  std::vector<TLinhaLista> r;
  if (!agrupada) {
    for (const TLinha& l : linhas_) {
      TLinhaLista x;
      x.Ordem = l.Ordem;
      x.Codigo = l.Codigo;
      x.Descricao = l.Descricao;
      x.Cor = l.Cor;
      x.DescCor = l.DescCor;
      x.Tam = l.Tam;
      x.Qtde = l.Qtde;
      x.QtdeFat = l.QtdeF;
      x.QtdeOrig = l.QtdeOrig;
      x.Preco = l.Preco;
      x.Valor = l.Preco * (l.Qtde + l.QtdeF);
      x.Pack = l.DescPack;
      x.Peso = l.Peso;
      x.QtdePacks = l.QtdePacks;
      x.Estampa = l.Estampa;
      x.NrItem = l.NrItem;
      x.Posicao = l.Posicao;
      x.DtEntrega = l.DtEntrega;
      r.push_back(x);
    }
    std::stable_sort(r.begin(), r.end(), [](const TLinhaLista& a, const TLinhaLista& b) {
      return std::tie(a.Ordem, a.Posicao) < std::tie(b.Ordem, b.Posicao);
    });
    return r;
  }
  using Chave = std::tuple<String, double, double, double, int, String>;
  std::map<Chave, size_t> grupos;
  for (const TLinha& l : linhas_) {
    const Chave k{l.Codigo, l.Preco, l.Peso, l.DtEntrega, l.QtdePacks, l.Estampa};
    auto it = grupos.find(k);
    if (it == grupos.end()) {
      TLinhaLista x;
      x.Codigo = l.Codigo;
      x.Descricao = l.Descricao;
      x.Preco = l.Preco;
      x.Peso = l.Peso;
      x.DtEntrega = l.DtEntrega;
      x.QtdePacks = l.QtdePacks;
      x.Estampa = l.Estampa;
      it = grupos.emplace(k, r.size()).first;
      r.push_back(x);
    }
    TLinhaLista& x = r[it->second];
    x.Ordem = std::max(x.Ordem, l.Ordem);
    x.Pack = std::max(x.Pack, l.DescPack);
    x.NrItem = std::max(x.NrItem, l.NrItem);
    x.Qtde += l.Qtde;
    x.QtdeFat += l.QtdeF;
    x.QtdeOrig += l.QtdeOrig;
    x.Valor += l.Preco * (l.Qtde + l.QtdeF);
  }
  std::stable_sort(r.begin(), r.end(), [](const TLinhaLista& a, const TLinhaLista& b) { return a.Ordem < b.Ordem; });
  return r;
}

double TLinhasPedido::SomaQtde() const {
  double s = 0;
  for (const TLinha& l : linhas_) s += l.Qtde;
  return s;
}

double TLinhasPedido::SomaFaturada() const {
  double s = 0;
  for (const TLinha& l : linhas_) s += l.QtdeF;
  return s;
}

double TLinhasPedido::SomaCancelada() const {
  double s = 0;
  for (const TLinha& l : linhas_) s += l.QtdeCanc;
  return s;
}

}  // namespace grade
