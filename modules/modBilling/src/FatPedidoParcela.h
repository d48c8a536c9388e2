// One receivable instalment of the invoice being confirmed, read from the grid or from the review
// dialog before the invoice's operation begins.
#pragma once

#include "FatPedido.h"

struct TfmFatPedido::Parcela {
  vcl::String Numero, CodSit, CodHist;
  vcl::TDateTime Vencimento = 0;
  double Valor = 0, Frete = 0, IPI = 0, ST = 0;
  bool Revisada = false;  // reviewed in the dialog (else taken from the grid)
};
