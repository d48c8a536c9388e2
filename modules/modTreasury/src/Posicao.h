// Reading of text files in a bank's own layout through table POSICAO: where each named field of a
// line lies (bank, file type, field), the cutting of fixed and separated lines, dates by mask,
// amounts with two implied decimals, and the matching of a file's account with a registered one.
#pragma once

#include <functional>
#include <vector>

#include "vcl/sysutils.h"

namespace posicao {

using vcl::String;

// The text of a fixed-position field (bank, field, type "EX"), trimmed; "" without a row.
String Campo(const String& banco, const String& campo, const String& linha, String* mascara = nullptr);
// Day, month and year by the mask ("" = YYYYMMDD); raises vcl::Exception when it is no date.
vcl::TDateTime DataMascara(const String& texto, const String& mascara);
// "0000012345" -> 123.45; raises vcl::Exception when it is no amount.
double ValorImplicito(const String& texto);
// The registered account (CADCONTA.CONTA) a file's account text names; "" when none.
String ContaArquivo(const String& texto);

struct TLinhaExtrato {
  String Conta, Docto, Operacao, Obs, Chave;
  vcl::TDateTime Data = 0;
  double Valor = 0;
};
struct TLeitura {
  std::vector<TLinhaExtrato> Linhas;
  int Ignoradas = 0;  // lines read and not taken (other accounts, marked "*", no key)
};
// Reads a statement layout file (its lines, the first a heading) for the account and its bank.
// A date or amount that does not convert raises vcl::Exception naming the line (from 1).
TLeitura LeExtrato(const String& conta, const String& banco, const std::vector<String>& linhas);

}  // namespace posicao
