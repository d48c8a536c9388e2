// Helpers shared by the colour-by-size order screen and its dialogs (grade change, quantity
// distribution): the shared connection, look-ups by one bound key, the form held under a component
// name, and the price of a size by its price band.
#pragma once

#include <vector>

#include "Funcoes/Banco.h"
#include "vcl/sysutils.h"
#include "vcl/variant.h"

class TVXDatabase;
namespace vcl {
class TCustomForm;
class TStringGrid;
}  // namespace vcl

namespace grade {

using vcl::String;

TVXDatabase& Db();
// The first row of a statement with the key bound as :CHAVE; empty when none.
std::vector<vcl::Variant> Linha(const String& sql, const String& chave);
// One column of a register by its key (bound); empty for a blank code or none.
String Descricao(const char* raiz, const char* chave, const char* coluna, const String& valor);
// The form the application holds under a component name; nullptr when none.
vcl::TCustomForm* FormPeloNome(const String& nome);
// A number of a statement's result (Null and failures as 0).
double Soma(const String& sql, const Funcoes::bd::Parametros& p);
// A cell's text as a whole number, "0" prefixed as the grid reads it; 0 when it is none.
int Inteiro(const String& texto);
// A cell's text as a number, "0" prefixed; false when it is none.
bool NumeroCelula(const String& texto, double& valor);

// The price of a product in a price table for a size, by the size's price band (TABTAM.FAIXA_PRECO):
// the column of the payment term in the row of colour group "00" and that band; 0 when there is no
// row, no such column or no number.
double PrecoFaixa(const String& tabela, const String& produto, const String& prazo, const String& tam);

}  // namespace grade
