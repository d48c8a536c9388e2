// A customer's history over a period, in the views the customer and order-release reports print.
#pragma once

#include "vcl/sysutils.h"

class TVXQuery;

namespace Funcoes {

using vcl::String;

enum TOpcaoInfEst { TpieTitulo, TpieEstatistica, TpiePedido, TpieNotaFiscal, TpieContato, TpieCheque, TpieVarejo };

// Closes Qry, composes the view of the customer's history from De to Ate (both days included) and
// opens it. Ordem: 0 "Título", 1 "Vencimento", 2 "Emissão", 3 "Fatura"; Situacao 0: only what is
// still open. TodasEmpresas: every company the user may access, EMPRESA giving each row's company.
void BuscaInformacoesEstatisticas(TVXQuery& Qry, TOpcaoInfEst Opcao, vcl::TDateTime De, vcl::TDateTime Ate,
                                  const String& CodCli, int Ordem, int Situacao, bool TodasEmpresas);

}  // namespace Funcoes
