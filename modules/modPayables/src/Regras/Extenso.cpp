#include "Regras/Extenso.h"

#include "Funcoes/Conversoes.h"
#include "Regras/Titulos.h"

using namespace vcl;

namespace Pagar {

String DataExtenso(TDateTime d) {
  static const char* const meses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                      "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
  int a = 0, m = 0, dd = 0;
  DecodeDate(d, a, m, dd);
  const String texto = FormatDateTime("dd/mm/yyyy", d);
  return texto.substr(0, 2) + " de " + meses[(m + 11) % 12] + " de " + texto.substr(6, 4);
}

String ValorExtenso(double v) {
  const String s = Funcoes::Extenso(FormatFloat("0.00", Arred2(v)));
  return s.size() > 100 ? s.substr(0, 100) : s;
}

}  // namespace Pagar
