// Bank collection files: the template functions of the remittance templates, the remittance of a
// bordero by template (bordero row, file text, titles marked as sent and the account's remittance
// sequence, in one operation), the reading of a collection return file through POSICAO and its
// settlement by occurrence (one operation per file).
#pragma once

#include <vector>

#include "vcl/report.h"
#include "vcl/sysutils.h"

namespace cobranca {

using vcl::String;

// ---------------------------------------------------------------- template functions
// Modulo-10 digit, weights 2, 1 from the rightmost digit; EConvertError on a character that is no digit.
String DVModulo10(const String& digitos);
// The text without ",", "-", "." and "/".
String TiraPontos(const String& texto);
// Left-padded with "0" up to the length; a longer text unchanged.
String ZeroE(const String& texto, int tamanho);
// The value (empty = 0, decimal comma) with exactly that many decimals, comma, no thousands.
String Formata(const String& valor, int casas);
// The remittance templates' functions (DVModulo10, DVModulo11, TiraPontos, ZeroE, valorint, Formata,
// and ParteConta / DigitoConta: an account "12345-6" before and after its "-").
void FuncaoRemessa(vcl::TObject* Sender, const String& nome, const vcl::TprValues& p, int n, vcl::Variant& v,
                   bool& feito);

// ---------------------------------------------------------------- remittance
struct TGeracao {
  String Bordero, Conta, Carteira, Banco;
  String Situacao;    // "Situação Dpl.": the situation the sent titles take ("" keeps theirs)
  String Modelo;      // template name ("Modelo Arquivo")
  String Variacao;    // first wallet datum
  String Ocorrencia;  // remittance occurrence
  String DiasProtesto = "0";
  bool EnviaInstrucoes = true;  // links the wallet's pending bank instructions to the bordero
  vcl::TDateTime Agora = 0;     // moment of the generation (0: now)
};
struct TRemessa {
  String Texto;      // the file's bytes
  int Sequencia = 0; // the account's remittance number this file took
  int Titulos = 0;
};
// The remittance file of a bordero by its template. Raises vcl::Exception (Portuguese message) and
// writes nothing when the account, wallet, template or data fail.
TRemessa GeraRemessa(const TGeracao& g);
// The start every generator shares, inside the caller's operation: the checks (account, wallet,
// template found), the bordero row (replaced), the pending instructions linked to it and the lock
// of the account's rows. Returns the bordero number and the template's file.
int IniciaRemessa(const TGeracao& g, vcl::TDateTime hoje, String& arquivoModelo);
// The close every generator shares: the bordero's titles as sent (bank, day, situation) and the
// account's remittance number.
void ConcluiRemessa(const TGeracao& g, int bordero, vcl::TDateTime hoje, const String& sequencia);

// ---------------------------------------------------------------- return file
struct TParamRetorno {
  String Banco, NomeBanco;
  String Conta;      // the screen's account (used when the file names none)
  String Historico;  // the screen's history (occurrences without one)
  String Classe;     // the screen's class ("" = each instalment's)
  String Arquivo;    // the file's name
  vcl::TDateTime DataCont = 0;  // accounting date for dates the file lacks
};
struct TTituloRetorno {
  String Nota_F, Numero, Cliente, CodCli, CodOcorr, Ocorrencia, Nr_Banco, Nr_Banco1, Nombanco, Banco, Conta,
      Carteira, Situacao, Historico, Classe, Arquivo, Ordem, Obs, Sit_Dup, Desc_Sit_Dup, Desc_Ocorr, Descontada,
      Motivo, Status, Desc_Status;
  vcl::TDateTime Data_Vencto = 0, Data_Cont = 0, Data = 0;
  double ValorDup = 0, Valor = 0, VlrPago = 0, Juro = 0, Acrescimo = 0, Desconto = 0, Juro_Desc = 0, Taxa = 0,
         Tarifa = 0, Tarifa_Baixa = 0, Despesa = 0, IOF = 0, Abatimento = 0;
  int Linha = 0;  // line of the file, from 1
};
struct TLeituraRetorno {
  std::vector<TTituloRetorno> Titulos;
  std::vector<String> Ilegiveis;  // "Linha N: ..." of the lines that could not be read
  int TotalLinhas = 0, Importados = 0;
  bool Cancelada = false;  // some listed instalment is cancelled
};
// Reads the lines of a return file through the bank's reading positions (type "ES"). Writes nothing.
TLeituraRetorno LeRetorno(const TParamRetorno& p, const std::vector<String>& linhas);

struct TBaixaRetorno {
  std::vector<String> Mensagens;  // rows not settled, in list order
  int Baixados = 0, Movimentos = 0;
};
// Settles the list: instalments, bank-account movements and accounting in one operation (all or
// nothing). Raises the database's or the posting's error, with nothing written.
TBaixaRetorno ConfirmaRetorno(const TParamRetorno& p, std::vector<TTituloRetorno> titulos);

}  // namespace cobranca
