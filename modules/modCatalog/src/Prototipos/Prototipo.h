// Rules of a prototype that hold no screen: its number, its stock items, its deletion, the movement
// test, the documents folder and the folding of the technical-sheet lines for the print.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace Prototipos {

using vcl::String;

// The next prototype number of the code table that is no product code.
String ProximoNumero();
// True when a stock movement, an order line, a shop sale line or a production order refers to the
// code (a prototype number or a product code).
bool TemMovimento(const String& codigo);
// The default deposit: the one of priority "1", else "0000".
String DepositoPadrao();
// One first-quality item of colour "0" per size of the range that the prototype lacks. No commit.
void GeraItens(const String& prototipo, const String& faixa);
// The prototype's notes and stock items. No commit.
void ExcluiDependentes(const String& prototipo);
// The size ranges (CODIGO, DESCRICAO) that hold every size the code already uses (every range when
// it uses none), the code bound as :P. A size is used by an order line with a quantity ordered or
// invoiced, a stock movement, or a stock item with stock or a barcode; a size of no range counts not.
String SqlFaixasPossiveis();

// The documents folder of a prototype (installation folder + arquivos/documentos/prototipo/number).
String PastaDocumentos(const String& prototipo);

// A colour column of the consumption print: the code padded to 6 and " - ".
String ColunaCor(const String& cor);

// A run of measure rows folded into one: sizes across, in the order given.
struct TMedidaLinha {
  int Ordem = 0;
  String Descricao, Abrev, Tam, Medida;
  double Tolerancia = 0;
};
struct TMedidaDobrada {
  String Descricao, Abrev;
  double Tolerancia = 0;
  std::vector<String> Tam, Med;
};
// Raises when a run holds more than 16 sizes.
std::vector<TMedidaDobrada> DobraMedidas(const std::vector<TMedidaLinha>& linhas);

}  // namespace Prototipos
