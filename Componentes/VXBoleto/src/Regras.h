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
  vcl::String Modalidade;  // Sicoob's collection modality ("01" when empty)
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

// Santander: the beneficiary's code (7), the nosso número of 12 digits with its check digit, IOF 0
// and the wallet (3).
CampoLivre CampoLivreSantander(const Conta& c, const vcl::String& nossoNumero);
// Caixa (SIGCB): the beneficiary's code (6) with its check digit and the nosso número of 17 digits
// ("14" registered and issued by the beneficiary, then the sequence of 15) spread in three parts.
CampoLivre CampoLivreCaixa(const Conta& c, const vcl::String& nossoNumero);
// Bradesco: branch (4), wallet (2), nosso número (11), account (7) and 0; the number's check digit
// (modulus 11 base 7 over wallet and number) may be "P".
CampoLivre CampoLivreBradesco(const Conta& c, const vcl::String& nossoNumero);
// Itaú: wallet (3), nosso número (8), its check digit (modulus 10 over branch, account, wallet and
// number), branch (4), account (5), the account's check digit and 000.
CampoLivre CampoLivreItau(const Conta& c, const vcl::String& nossoNumero);
// Sicredi: registered simple collection, the nosso número (year, byte 2, sequence of 5 and check
// digit), cooperative (4), post (2) and beneficiary's code (5) (the agreement "PPCCCCC"), the value
// flag and the field's own modulus 11 digit. A sequence of up to 5 digits gets the 2-digit year.
CampoLivre CampoLivreSicredi(const Conta& c, const vcl::String& nossoNumero, int ano, bool comValor);
// Sicoob: wallet (1), cooperative (4), modality (2), beneficiary's code (7), the nosso número of 7
// digits with its check digit (weights 3, 1, 9, 7) and the instalment 001.
CampoLivre CampoLivreSicoob(const Conta& c, const vcl::String& nossoNumero);

// The banks the library lays out: 001, 033, 077, 104, 237, 341, 748 and 756.
bool BancoAtendido(const vcl::String& banco);
// The bank's name as printed; EBoleto for a bank the library does not serve.
vcl::String NomeBanco(const vcl::String& banco);
// The free field of the bank's layout. ano (4 digits) is the year a Sicredi number is issued in;
// comValor says whether the slip carries a value.
CampoLivre CampoLivreBanco(const vcl::String& banco, const Conta& c, const vcl::String& nossoNumero, int ano = 0,
                           bool comValor = true);

// Only the digits of a text.
vcl::String Digitos(const vcl::String& s);

}  // namespace vxboleto
