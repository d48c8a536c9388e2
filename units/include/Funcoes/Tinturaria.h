// Dyeing: recipe rule quantities, recipe costs, dye-house flow costs and return dates, and the
// laboratory certificate check of a lot.
#pragma once

#include "vcl/sysutils.h"

namespace vcl {
class TStrings;
class TProgressBar;
}  // namespace vcl

namespace Funcoes {

using vcl::String;

// Quantity of a rule-driven recipe line (0 when no band applies): the depth of the recipe's dyes of
// the rule's product line, else the machine load band, else the product row, else the customer row.
double CalculaQtdeRegra(const String& Receita, const String& Variante, const String& Regra, double PercFibra1,
                        double PercFibra2, double Peso, const String& Maquina, const String& Produto,
                        const String& Cliente);
// Figure of a material-group rule over the composition of a fabric: R / 100 * (1000 - P).
double CalculaPercRegra(const String& Material, const String& Regra);
// Recomputes RECEITA.CUSTO (per kilogram of fabric) of every recipe that uses the material or one of
// the preparations (a list of SQL literals the caller built). Lista and Barra may be null.
// Returns whether any recipe was selected.
bool RecalculaReceitas(const String& Material, const String& Variante, const String& Preparacoes,
                       vcl::TStrings* Lista = nullptr, vcl::TProgressBar* Barra = nullptr);

// Cost of a dye-house flow: the dye house's own row wins over the general row "0"; 0 when none.
double CustoFluxoTin(const String& Codigo, const String& CodCli);
// Return date of a dye-house order line; 0 when there is no such line.
vcl::TDateTime BuscaDtRetorno_Tin(const String& Numero, const String& Codigo, const String& Cor, const String& Ficha,
                                  const String& CorT, const String& Fluxo, const String& Situacao);
// Whether a lot may go on, by its laboratory certificate (asks or tells the user).
bool VerificaStatusLaudo(const String& Codigo, const String& Lote, const String& Tela);

}  // namespace Funcoes
