// Support routines of the generator: SQL literals, company parameters, one-value look-ups, due
// dates, ini values, text splitting and table roots.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

class TVXDatabase;

namespace apurix {

using vcl::String;
using vcl::TDateTime;

// An SQL text literal: the text between single quotes, each single quote inside doubled.
String AspasSimples(const String& Texto);
// " 1=1 " followed by " and " + field + " like " + value for each field; fields and values are
// ";"-separated lists of the same length (a ";" at the very end of either is no separator).
String MontaFiltroLike(const String& Campos, const String& Valores);
// Day Dia of the next month (ProximoMes) or Data + Dia days; with DiaUtil a Saturday or Sunday moves
// to the next Monday. EConvertError when the day does not exist in the next month.
TDateTime ProximoDiaUtil(int Dia, bool ProximoMes, bool DiaUtil, TDateTime Data);
// A value of an ini file in the folder given (the program's folder); "" when missing.
String LeIni(const String& Pasta, const String& Secao, const String& Chave, const String& Arquivo);
// The parts of Texto between the separators, an empty part kept, a final empty part dropped.
std::vector<String> SeparaTexto(const String& Texto, const String& Separador);
// NOTA_001 -> NOTA; a last part that is no number, or 999, keeps the name.
String RaizTabela(const String& Nome);
// The value without blanks and ( ) , - . /
String LimpaTexto(const String& Valor);
// A value formatted with "0.00" and read back (half away from zero on the binary value).
double Arredonda2(double Valor);
// Characters 4-5 and 9-10 of a date's "dd/mm/yyyy" text: month and two-digit year.
String MesAno(TDateTime Data);

// VALOR of the company parameter (Tipo, Codigo) of the company (code "_001" gives EMPRESA "001");
// "" when there is none. Raises the query's database error.
String BuscaParametro(TVXDatabase& Db, const String& EmpPat, const String& Tipo, int Codigo);
// The column CamposRetorno of the first row of Tabela (already the physical name) matching
// MontaFiltroLike(CamposFiltro, ValoresFiltro) as text; "" when no row matches or it is null.
String BuscaValorTabela(TVXDatabase& Db, const String& Tabela, const String& CamposFiltro,
                        const String& CamposRetorno, const String& ValoresFiltro);

}  // namespace apurix
