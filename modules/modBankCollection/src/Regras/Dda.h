// DDA titles: the bank's positional file of the boletos registered against the company, read through
// the bank's reading positions (type "DA"), each title's supplier found by its tax number and paired
// with an open payable of the same supplier, value and due date; on confirmation the pairs get the
// title's bar code and the rest is kept for pairing by hand.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace dda {

using vcl::String;

// The field of a detail line (eighth character "3") by the bank's reading positions of that type;
// false (valor untouched) for any other line. A field without a position reads as "".
bool ValorCampo(const String& campo, const String& tipo, const String& banco, const String& linha, String& valor);

struct TTituloDDA {
  String Banco, DtEmissao, NrDocumento, DtVencimento, Cedente, Barra, Classe, Historico, Obs, AP, CodCre, ExisteAP;
  double ValorTitulo = 0;
};
// "&Carregar": the titles (segment G lines) of the file. Raises "É necessário selecionar um banco para
// carregar o arquivo." without a bank. Writes nothing.
std::vector<TTituloDDA> CarregaDDA(const String& banco, const std::vector<String>& linhas);
// "&Confirmar": the paired payables get the bar code, the others are kept in PAGTO_DDA (updated in
// place by bar code), in one operation. Raises "É necessário o preenchimento de todos os campos para
// realizar a importação." when the bank, the situation or the list is missing.
void ConfirmaDDA(const String& banco, const String& situacao, const std::vector<TTituloDDA>& titulos);

// "Conciliação": the kept titles no payable carries yet, and the open payables without a bar code.
struct TLinhaDDA {
  String Docto, CodCli, Nome, Barra;
  vcl::TDateTime Emissao = 0, Vencto = 0;
  double Valor = 0;
};
std::vector<TLinhaDDA> TitulosSemPar(vcl::TDateTime de, vcl::TDateTime ate);
std::vector<TLinhaDDA> PagtosSemBarra(vcl::TDateTime de, vcl::TDateTime ate);  // Docto holds NUM_AP
// Whether the title and the payable differ in supplier or value (the screen asks first).
bool ParDiferente(const TLinhaDDA& titulo, const TLinhaDDA& pagto);
// Writes the title's bar code into the payable, with its audit row, in one operation.
void Concilia(const TLinhaDDA& titulo, const String& numAp);

}  // namespace dda
