// Helpers shared by the invoicing screens of the package: rounding of amounts, values read back
// from the database and the statements of the shared connection.
#pragma once

#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

class TVXDatabase;
namespace vcl {
class TClientDataSet;
class TCustomEdit;
class TDataSet;
}  // namespace vcl

namespace fat {

using vcl::String;
using Parametros = std::vector<std::pair<String, vcl::Variant>>;
using Linhas = std::vector<std::vector<vcl::Variant>>;

// Cents the usual way: formatted with "0.00" and read back (the exact binary value, a tie away from
// zero).
double Centavos(double v);
// Cents with a half always up, on the value's decimal text (FormatFloatC "0.00").
double CentavosC(double v);
// Rounded to n decimals the usual way ("0.00000" for five).
double Decimais(double v, int n);
// A value read as text ("" for Null) or as a number (0 for Null or a text that is no number).
String Texto(const vcl::Variant& v);
double Numero(const vcl::Variant& v);
// A number typed or shown in an edit ("1.234,50" reads 1234.5); 0 when there is none.
double NumeroTexto(const String& s);

// The shared connection.
TVXDatabase& Banco();
// Rows of a SELECT on the shared connection (at most maxLinhas when >= 0).
Linhas Abre(const String& sql, const Parametros& p = {}, int maxLinhas = -1);
// The first column of the first row as text ("" when none).
String Primeiro(const String& sql, const Parametros& p = {});
// Runs a statement on the shared connection; the rows affected.
int64_t Executa(const String& sql, const Parametros& p = {});
// A column of a company table's row whose key column holds the value (bound); "" when none.
String Coluna(const char* raiz, const char* chave, const String& valor, const char* coluna);
// INSERT of one row into the current company's table of that root: the parameters name the columns
// and hold their (bound) values.
void InsereLinha(const char* raiz, const Parametros& p);
// The whole number of a text ("" or not a number: 0).
int InteiroTexto(const String& s);

// "dd/mm/yyyy" of a date.
String DataTexto(vcl::TDateTime d);
// The weekday name of a date ("Domingo" ... "Sábado").
String DiaSemana(vcl::TDateTime d);

}  // namespace fat

namespace vcl {
class TObject;
}

namespace fat {

// The wait cursor while the object lives.
class Ocupado {
public:
  explicit Ocupado(vcl::TObject* sender);
  ~Ocupado();
  Ocupado(const Ocupado&) = delete;
  Ocupado& operator=(const Ocupado&) = delete;

private:
  vcl::TObject* sender_;
};

// Walks that edit rows keep a unique order while they run (the rows stay where they are when they
// are posted) and give the dataset its order back afterwards.
class OrdemUnica {
public:
  OrdemUnica(vcl::TClientDataSet& d, const String& campos);
  ~OrdemUnica();
  OrdemUnica(const OrdemUnica&) = delete;
  OrdemUnica& operator=(const OrdemUnica&) = delete;

private:
  vcl::TClientDataSet& d_;
  String antes_;
};

}  // namespace fat
