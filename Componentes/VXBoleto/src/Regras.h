// The national bank-slip rules (bar code of 44 digits and its digitable line, with the modulus 10
// and 11 check digits) and the free field of each bank the library serves.
#pragma once

#include "vcl/sysutils.h"

namespace vxboleto {

// Data the slip cannot be made of ("Nosso número ... maior que ...").
class EBoleto : public vcl::Exception {
public:
  using vcl::Exception::Exception;
};

// Weights 2, 1, 2, 1 ... from the right, digits of each product added; 0 when the sum ends in 0.
int Modulo10(std::string_view digitos);
// Weights 2 to 9 from the right; 11 minus the remainder, with 0, 10 and 11 giving 1 (bar code).
int DigitoCodigoBarras(std::string_view digitos43);
// Weights 2 to 9 from the right; 11 minus the remainder, 10 giving "X" and 11 "0" (bank code,
// Banco do Brasil's nosso número).
char Modulo11(std::string_view digitos);

// Days from 07/10/1997, restarting at 1000 after 9999 (22/02/2025 is 1000); "0000" without a date.
vcl::String FatorVencimento(vcl::TDateTime vencimento);
// Bank, currency 9, check digit, due factor, value in cents (10 digits) and the free field.
vcl::String CodigoBarras(const vcl::String& banco, const vcl::String& fator, int64_t centavos,
                         const vcl::String& campoLivre);
// "AAABC.CCCCX CCCCC.CCCCCY CCCCC.CCCCCZ K UUUUVVVVVVVVVV" of a 44-digit bar code.
vcl::String LinhaDigitavel(const vcl::String& codigoBarras);

// The account data of a slip, as the beneficiary set them.
struct Conta {
  vcl::String Agencia, DigitoAgencia, Conta, DigitoConta, Convenio, Carteira;
};

struct CampoLivre {
  vcl::String Campo;          // 25 digits
  vcl::String NossoNumero;    // as printed
  vcl::String AgenciaCodigo;  // "Agência/Código do Beneficiário" as printed
};

// Banco do Brasil: agreements of 4, 6 and 7 digits. The nosso número is the sequence of the title
// (the agreement in front of it is accepted and dropped).
CampoLivre CampoLivreBancoDoBrasil(const Conta& c, const vcl::String& nossoNumero);
// Banco Inter: branch, wallet, the beneficiary's operation code and the 11-digit nosso número the
// bank issued (with its check digit).
CampoLivre CampoLivreInter(const Conta& c, const vcl::String& nossoNumero);

// Only the digits of a text.
vcl::String Digitos(const vcl::String& s);

}  // namespace vxboleto
