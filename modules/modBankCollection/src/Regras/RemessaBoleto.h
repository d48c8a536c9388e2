// Remittance through the boleto component: the beneficiary, one title per instalment of the bordero
// and one per pending bank instruction are handed to TVXBoleto, which writes the file by the
// layout named in "Modelo Arquivo".
#pragma once

#include <map>

#include "Regras/Cobranca.h"

namespace cobranca {

// The values of one bordero row the user may edit in the list (they exist only there).
struct TAjusteTitulo {
  double Acrescimo = 0, Abatimento = 0, PercDesconto = 0, Multa = 0;
};

struct TGeracaoBoleto : TGeracao {
  String Variacao2;                       // second wallet datum
  String Instrucao1, Instrucao2;          // the two instruction texts
  bool ComInstrucao1 = true, ComInstrucao2 = true;
  bool BancoEmite = true;                 // "Banco Emite Boleto"
  String Arquivo;                         // the file to write (folder + name)
  std::map<String, TAjusteTitulo> Ajustes;  // by instalment number; missing = zeros and the wallet's fine
};

// The sequence of a component generator: the stored one + 1 ("0" when blank or not a number),
// left-padded with "0" to `digitos` characters.
String SequenciaComponente(const String& armazenada, int digitos);

// Writes the remittance file of a bordero through the boleto component, in one operation with the
// bordero row, the sent marks and the account's sequence. Raises vcl::Exception with a Portuguese
// message, EAbort when the component already showed its own error; nothing is kept then.
TRemessa GeraRemessaBoleto(const TGeracaoBoleto& g);

}  // namespace cobranca
