#include "Precos/Cotacoes.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"

using vcl::String;

namespace precos {

String TextoDataCotacao(vcl::TDateTime dia) { return vcl::FormatDateTime("dd/mm/yyyy", dia); }

bool NormalizaDataCotacao(const String& digitada, String& texto) {
  vcl::TDateTime d = 0;
  if (!vcl::TryStrToDate(vcl::Trim(digitada), d)) return false;
  texto = TextoDataCotacao(d);
  return true;
}

String DataDaCotacaoSQL(const String& coluna) {
  return "CAST(SUBSTRING(" + coluna + " FROM 7 FOR 4) || '-' || SUBSTRING(" + coluna + " FROM 4 FOR 2) || '-' || SUBSTRING(" +
         coluna + " FROM 1 FOR 2) AS DATE)";
}

bool Cotacao(int moeda, vcl::TDateTime dia, double& valor) {
  const auto r = Funcoes::consulta::Abre("SELECT VALOR FROM " + Funcoes::DBLocal("VALOR_MOEDA") +
                                             " WHERE MOEDA = :M AND DATA = :D",
                                         {{"M", vcl::IntToStr(moeda)}, {"D", TextoDataCotacao(dia)}}, 1);
  if (r.empty()) return false;
  valor = Funcoes::consulta::Numero(r[0][0]);
  return true;
}

}  // namespace precos
