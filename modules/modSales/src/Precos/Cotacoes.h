// Currency quotes (VALOR_MOEDA): one value per currency and day, the day stored as the text
// "dd/mm/yyyy". Readers look a quote up by that text; a query that takes a range of days or orders
// quotes by day converts the text to a date (DataDaCotacaoSQL).
#pragma once

#include "vcl/sysutils.h"

namespace precos {

// The day as VALOR_MOEDA stores it: two-digit day and month, four-digit year ("05/03/2024").
vcl::String TextoDataCotacao(vcl::TDateTime dia);
// A typed day in the stored form; false when it is not a valid date.
bool NormalizaDataCotacao(const vcl::String& digitada, vcl::String& texto);
// The SQL expression of a quote column's day as a date (the column holds "dd/mm/yyyy").
vcl::String DataDaCotacaoSQL(const vcl::String& coluna);
// The quote of a currency (MOEDA.CODMOE) on a day; false when the day has none.
bool Cotacao(int moeda, vcl::TDateTime dia, double& valor);

}  // namespace precos
