// Reading of OFX bank statements (Open Financial Exchange): the SGML form (versions 1.x, a header of
// "NAME:VALUE" lines and elements whose values close implicitly) and the XML form (versions 2.x), in
// any line layout, a whole statement on one line included. The reader builds the element tree and
// takes from it what a statement line needs; it never guesses: a date or an amount that does not
// convert raises EOfx naming the line of the file where it stands.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

class EOfx : public vcl::Exception {
public:
  using vcl::Exception::Exception;
};

namespace ofx {

using vcl::String;

struct TTransacao {
  String Tipo;       // TRNTYPE
  vcl::TDateTime Data = 0;  // DTPOSTED (the day)
  double Valor = 0;  // TRNAMT, signed
  String Id;         // FITID
  String Cheque;     // CHECKNUM
  String Memo;       // MEMO
  String Nome;       // NAME
  int Linha = 0;     // line of the file where the transaction starts (from 1)
};

struct TExtratoOfx {
  String Banco;                 // BANKID of the first account statement
  String Conta;                 // ACCTID
  vcl::TDateTime DataServidor = 0;  // DTSERVER (0 when absent)
  std::vector<TTransacao> Transacoes;  // in file order, over every statement of the file
};

// Parses the bytes of an OFX file (Windows-1252 or UTF-8 as its header says; UTF-8 text is kept).
// Raises EOfx when the file holds no OFX element, or a date or amount does not convert.
TExtratoOfx Le(const String& bytes);

// An OFX amount: optional sign, digits, one decimal separator ("." or ","), thousands separators
// allowed when the decimal one is the last. False when the text is no amount.
bool Valor(const String& texto, double& valor);
// An OFX date "YYYYMMDD[HHMMSS[.XXX]][[gmt:tz]]": the day. False when the text is no date.
bool Data(const String& texto, vcl::TDateTime& data);

}  // namespace ofx
