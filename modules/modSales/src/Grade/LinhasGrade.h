// The lines of the order on the colour-by-size screen, held by the screen from loading or starting the
// order until it is saved: confirming a product's grid, deleting lines and the line menu change them
// here, and the save writes the products changed (their stored lines deleted, these inserted) in the
// same operation as the header. Nothing of them is in the database before the save, so no other
// screen reads an order that is being entered, and cancelling leaves the stored order as it was.
#pragma once

#include <set>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace grade {

using vcl::String;

// One line (PED_ITEN row) and what the line list shows of it.
struct TLinha {
  int Ordem = 0;
  String Codigo, Cor, Tam, Tipo = "P", Qualidade = "1";
  double Qtde = 0, QtdeOrig = 0, QtdeF = 0, QtdeCanc = 0, Preco = 0, PrecoOrig = 0, PercComissao = 0, Impostos = 0;
  int QtdePacks = 1;
  String DescPack, Estampa, Observacao;
  vcl::TDateTime DtEntrega = 0;  // 0: none
  int NrItem = 0;                // 0: none (NULL)
  // Columns of a stored line that this screen does not set, written back as they were read.
  vcl::Variant Margem, Custo, Indice, Indice2, IPI, ValorST, Embalagem, Desconto, Bonif;
  // Shown in the list.
  String Descricao, DescCor;
  double Peso = 0;
  int Posicao = 0;  // the size's position in the product's size band
};

// A row of the line list: one line, or (grouped) the lines of one product, price, weight, delivery
// date, pack count and embroidery code.
struct TLinhaLista {
  int Ordem = 0, QtdePacks = 0, NrItem = 0, Posicao = 0;
  String Codigo, Descricao, Cor, DescCor, Tam, Pack, Estampa;
  double Qtde = 0, QtdeFat = 0, QtdeOrig = 0, Preco = 0, Valor = 0, Peso = 0;
  vcl::TDateTime DtEntrega = 0;
};

class TLinhasPedido {
public:
  std::vector<TLinha>& Linhas() { return linhas_; }
  const std::vector<TLinha>& Linhas() const { return linhas_; }
  bool Vazio() const { return linhas_.empty(); }
  void Limpa();

  // The largest position plus 1; 1 for an order without lines.
  int ProximaOrdem() const;
  bool TemProduto(const String& codigo) const;
  // The position of the product's first line; 0 when it has none.
  int OrdemDoProduto(const String& codigo) const;
  std::vector<TLinha> DoProduto(const String& codigo) const;
  // The first line of a product, colour, size and quality; nullptr when none.
  const TLinha* Primeira(const String& codigo, const String& cor, const String& tam, const String& qualidade) const;
  // Lines removed: all of a product, or those of a product, colour, size and position.
  void RemoveProduto(const String& codigo);
  void Remove(const String& codigo, const String& cor, const String& tam, int ordem);
  void Adiciona(const TLinha& l);

  // The products whose lines changed since the order was loaded: the save rewrites them.
  const std::set<String>& Alterados() const { return alterados_; }
  void MarcaAlterado(const String& codigo) { alterados_.insert(codigo); }
  void MarcaTodosAlterados();

  // The list as the screen shows it, ordered by position and then the size's position.
  std::vector<TLinhaLista> Lista(bool agrupada) const;

  // Sums over the lines: open, invoiced and cancelled quantities.
  double SomaQtde() const;
  double SomaFaturada() const;
  double SomaCancelada() const;

private:
  std::vector<TLinha> linhas_;
  std::set<String> alterados_;
};

}  // namespace grade
