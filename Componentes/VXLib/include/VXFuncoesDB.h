// Plain functions shared by the data-access components: the workstation's name and address, the
// daily statement log, zero-padded numbers, the Oracle empty-string rule and the re-reading of a
// query's column types.
#pragma once

#include <cstdint>

#include "vcl/sysutils.h"

class TVXCustomQuery;

// The workstation's computer name (at most 15 characters).
vcl::String Func_getComputerName();
// The local IP address (may be empty).
vcl::String Func_getIP();

// Appends one line to the daily log "<Logs folder>/<computer>-yyyymmdd.log":
// "|ip|active form|user|dd/mm/yy hh:mm:ss|text|". Line breaks become blanks, "|" becomes "ß".
// A log file that cannot be written raises EInOutError.
void GravaLog(const vcl::String& NmMaquina, const vcl::String& NrIP, const vcl::String& NmUsuario,
              const vcl::String& Texto);
// The folder of the daily logs (default: the installation folder + "Logs/"); an empty text restores it.
vcl::String PastaLog();
void SetPastaLog(const vcl::String& dir);
// The file GravaLog writes today for that computer name.
vcl::String ArquivoLog(const vcl::String& NmMaquina);

// n in decimal left-padded with "0" to at least width characters.
vcl::String StrNumb(int64_t n, int width);
// Oracle's empty-string rule.
vcl::String InsereNull(const vcl::String& sql);

// Re-reads the exact column types of a query whose fields were created with other types;
// TemMemo tells whether it has a memo field.
void AjustaFields(TVXCustomQuery* Query, bool& TemMemo);
