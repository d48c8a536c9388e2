// Scale readings and conversion of quantities between units of measure.
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// The weight in a scale's reading: the field after the first separator ("0": the whole reading),
// its digits with "Decimal" + 1 of them as decimals ("Decimal" of the scale's settings key). 0 after
// a message when the scale reports an unstable weight (a capital "I").
double PegaPesoBalanca(const String& leitura, const String& separador, const String& balanca);
// Quantity converted from one registered unit to another (UNIDADE.QTDE factors); resultante gets
// the unit of the result. A destination whose factor is zero raises EZeroDivide.
double ConverteUnidade(const String& origem, const String& destino, String& resultante, double quantidade);
// Quantity times / divided by the factor (the material's DIVISOR when COM 30 is "S" and the origin
// is "M", else the unit's QTDE); unchanged when there is no factor or the result is not positive.
double QuantidadeConv(const String& codigo, const String& unidade, const String& origem, double quantidade);
double QtdeUnCompra(const String& codigo, const String& unidade, const String& origem, double quantidade);

}  // namespace Funcoes
