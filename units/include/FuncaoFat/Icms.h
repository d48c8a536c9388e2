// ICMS rules of an invoice item: base reduction, deferral, tax substitution (ICMS-ST with FCP-ST) and
// the interstate difference of rates on sales to final consumers (DIFAL with FCP), from the company's
// rule table REDUCAO. The functions only read the database (the shared connection).
//
// A rule is looked up by the item's tax classification (TABFIS), the customer's state (the state of
// the city of the customer's postal code, which TABUF must hold), the customer's type and Simples
// Nacional flag, the operation type ("V" when blank) and the calculation mode. A customer without
// that chain, or no rule, gives 0 and leaves the outputs as each function says.
#pragma once

#include "vcl/sysutils.h"

namespace FuncaoFat {

using vcl::String;

// The three text outputs (nature, tax-situation code, show-tax flag) are written only when the
// rule holds a non-blank value in that column (NATUREZA, TABTRIB, DESTACA_IMP).

// Base reduction % of the mode "9" rule; 0 when there is none.
double ReducaoICMS(const String& ClaFis, const String& CodCli, const String& TpOper, String& Natureza,
                   String& TabTrib, String& DestacaImp);
// Deferred share % of the mode "8" rule; 0 when there is none.
double DiferimentoICMS(const String& ClaFis, const String& CodCli, const String& TpOper, String& Natureza,
                       String& TabTrib, String& DestacaImp);

// ICMS-ST value of the item under the rule of mode "0" to "5" (or blank). BaseST is read on entry
// (the item value with IPI and its share of freight) and receives the ST base; MargemST receives the
// value-added margin %; ValorFCPST the FCP-ST value (0 unless the ST value is above 0). Modes "1" to
// "3" give 0 and leave BaseST and MargemST as passed. Mode "5" with BaseST 0 on entry gives the
// margin 0. A customer with its own ST factor in a state without an internal rate raises EZeroDivide
// (the ST base cannot be derived).
double ICMSSubstituicaoTributaria(const String& ClaFis, const String& CodCli, const String& TpOper, double BaseICMS,
                                  double AliqICMS, double Qtde, double& BaseST, double& MargemST, double& ValorFCPST,
                                  String& Natureza, String& TabTrib, String& DestacaImp);

// DIFAL and FCP of an interstate sale to a final consumer (the nature's CFOP, or its code, begins
// with "2" or "6", CONS_FINAL "S" and TIPO not "R"); other operations leave ValorFCP, BaseDIFAL and
// Regra at 0 and ValorDIFAL as passed. Mode "7" (double base) returns the rule's number in Regra and
// raises EZeroDivide for an internal rate of 100 % or more. A base reduction of the company's own
// state applies with the item's reduction PercRed; a PercRed of 100 % or more gives a reduced base
// of 0. Data and Chave are not read. The result is always 0 (the origin state's share).
double ICMSDIFAL(const String& Natureza, const String& CodCli, const String& ClaFis, double AliqICMS, double Base,
                 double PercRed, double& ValorFCP, double& ValorDIFAL, double& BaseDIFAL, double& Regra,
                 vcl::TDateTime Data = 0, bool Chave = false);

}  // namespace FuncaoFat
