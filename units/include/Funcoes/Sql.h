// Pieces of SQL text and one-value look-ups.
//
// Field and value lists are single strings separated by ";". Values are SQL literals as the caller
// wrote them: text through Aspas (for lists the system built) or TextoSQL (anything a user typed or a
// file gave, which doubles inner apostrophes), numbers through PermanecePonto.
#pragma once

#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

class TVXDatabase;
class TVXQuery;
class TVXTransaction;
class TPesquisa;
namespace vcl {
class TCustomEdit;
class TDataSet;
}  // namespace vcl

namespace Funcoes {

using vcl::String;

// The text enclosed in apostrophes; inner apostrophes are left as they are (A','B -> 'A','B').
String Aspas(const String& texto);
// A text literal with every inner apostrophe doubled (O'Brien -> 'O''Brien').
String TextoSQL(const String& texto);
// The shortest decimal text of the value with a point as decimal separator.
String PermanecePonto(double valor);
// " 1=1 " and, for each field, " and field = value" (" like " when the value holds "%").
String Cria_Where(const String& campos, const String& valores);
// "( (field op 'v1') conn (field op 'v2'))": every value must end with ";".
String retorna_condicao(const String& valores, const String& operador, const String& conector,
                        const String& campo);

// The return field of the first row whose keys equal the values. Empty text when there is no row or
// the value list is blank (no query then); Null for a null value. With several return fields the first
// one's value (see Busca_Valores). Query errors pass to the caller.
vcl::Variant Busca_Valor(const String& tabela, const String& chaves, const String& retornos,
                         const String& valores, bool = true, bool porEmpresa = false);
// The same for several return fields: the first row's values in list order; one Null when there is
// no row; an empty vector when the value list is blank.
std::vector<vcl::Variant> Busca_Valores(const String& tabela, const String& chaves, const String& retornos,
                                        const String& valores, bool = true, bool porEmpresa = false);
// Whether a row of DBLocal(root) matches; false without a query when the value list is blank. A
// failing query raises (it never answers "not found"). "," separates values too.
bool Existe(const String& raiz, const String& campos, const String& valores, TVXDatabase* db = nullptr);
// One key typed by a user, bound as a parameter (it may hold "," ";" or apostrophes): whether a row of
// DBLocal(raiz) has it in column campo; false without a query for an empty value.
bool ExisteChave(const String& raiz, const String& campo, const String& valor, TVXDatabase* db = nullptr);
// The same over several columns: whether one row holds every pair's value in its column.
bool ExisteChaves(const String& raiz, const std::vector<std::pair<String, String>>& colunas, TVXDatabase* db = nullptr);
// The column retorno of the first row of DBLocal(raiz) whose campo equals the value (bound); empty
// text when there is none or the value is empty, Null for a null value.
vcl::Variant BuscaChave(const String& raiz, const String& campo, const String& retorno, const String& valor);

// A new query owned by the application. Without a transaction (null), also a new connection with a
// copy of the shared connection's settings and a new transaction, both auto-commit; the query works
// on that connection. The caller frees all three.
void ConfiguraQuery(TVXQuery*& query, TVXTransaction*& transacao, TVXDatabase*& conexao);
// The shared connection (Tabela.IBDatabase).
void GetConection(TVXDatabase*& conexao);
// Checks a typed code against the search button's table and field: an unknown code tells "Código
// digitado inválido. Consulte." and gives the focus back to the edit; an empty edit opens the search
// when abrePesquisa is on.
void ValidaCampo(bool abrePesquisa, vcl::TCustomEdit* edit, TPesquisa* pesquisa);
// Refreshes the dataset and moves back to the record number it was on.
void ExecutaRefresh(vcl::TDataSet& dataset);

}  // namespace Funcoes
