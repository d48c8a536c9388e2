// Dates, clock times and working days: the company calendar (table ANO), sector schedules,
// production time of orders against a period's capacity, average payment terms.
#pragma once

#include <cstdint>

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;
using vcl::TDateTime;

extern const String NomeMes[12];  // "Janeiro" ... "Dezembro"
extern const int DiaDoMes[12];    // days of the months of a common year

// The date, or the next day that is neither a weekend day nor marked "N" in the calendar.
// Raises an error when the calendar leaves no working day within ten years.
TDateTime VerificaDiaUtil(TDateTime data, bool = false);
// Working-day rule n (1 to 7 weekdays counted from Monday) and not marked in the calendar.
bool DiaUtil(TDateTime data, int regra);
// "S" when a working day (Monday to Friday, not marked) lies from the first date up to the day
// before the second one, else "N".
String AtrasoDiaUtil(TDateTime primeira, TDateTime segunda);
// Steps dias days accepted by DiaUtil forward ("I") or backward ("F"); dias <= 0 takes the
// fractional days rounded up. A rule outside 1 to 7 accepts no day: an error when days are asked.
TDateTime CalculaDataSetor(TDateTime data, int regra, int dias, double diasFracao, const String& sentido);
// Expected return date of a workshop step (CADFLUXO.DIAS days of the sector's DIAS_SEMANA rule, or
// the earliest DT_FIM of PCP_MOV when parameter FAC 100 is "S").
TDateTime CalculaPrevRetorno(TDateTime data, const String& setor, const String& parte, const String& ordem);
// DT_INICIO of the movement of the order in the sector the part feeds; else the date passed.
TDateTime BuscaDataFimParte(TDateTime data, const String& ordem, const String& produto, const String& parte);
// Production minutes of the orders of the period.
int64_t TempoPeriodo(const String& periodo);
// Stores the order's production minutes; warns when the period's capacity is exceeded.
void VerificaTempoPedido(const String& pedido, const String& periodo);
// "hh:mm:ss" as minutes (emMinutos) or hours, four decimals.
double TempoNumerico(const String& texto, bool emMinutos);
// Sum of two "hh:mm:ss" texts; b when either cannot be read.
String SomaTempoString(const String& a, const String& b);
// Hours as "hh:mm:ss".
String TempoString(double horas);
// Average days of a payment term written as groups of three characters.
int TotalDias(const String& prazo);
// Average days of the order's payment term.
int PrazoMedio(const String& pedido);
// Average days of the non-blank groups among the nine groups of an invoice's payment term.
int PrazoMedioNota(const String& prazo);
// True when the customer bought within parameter VEN 240 days; otherwise blocks the customer.
bool PeriodoLimiteAnalise(const String& cliente);
// A "dd/mm/yyyy" text that forms a valid date.
bool ValidaData(const String& texto);
// The portable time macro: "HORA[MM/DD/YYYY hh:nn:ss,True|False]".
String HoraSQL(TDateTime dataHora, bool comData);

}  // namespace Funcoes
