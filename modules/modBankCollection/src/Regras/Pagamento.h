// Payment remittance: payables gathered in a payment batch (PAGTO.LOTE and a BORDERO row of type
// "P") and the batch's payment file written by the template "TRemPagto" + bank + operation, with the
// payables' situation set, in one operation.
#pragma once

#include <memory>
#include <vector>

#include "vcl/report.h"
#include "vcl/sysutils.h"

namespace vcl {
class TClientDataSet;
}

namespace cobranca {

using vcl::String;

// The payable kind of a row for the payment file ("1A" transfer, "2J" boleto of the paying bank,
// "3J" boleto of another bank, "4O" bill with barcode, "5N" tax without barcode, "99" other).
String TipoCalculado(const String& tipoHistorico, const String& barra, const String& bancoPagador);
// The 44-character barcode of a 47-character boleto typeable line; any other text unchanged.
String BarraDaLinha(const String& linha);

// A payable chosen for a batch, with the barcode and typeable line of the list.
struct TApLote {
  String Ap, Barra, NrBanco;
};
// Records the payables in the batch (LOTE as a whole number, with their barcode and typeable line)
// and the batch's BORDERO row, in one operation. Raises "Número Lote inválido." for a blank or
// non-numeric batch.
void GravaLote(const String& lote, const std::vector<TApLote>& aps, const String& conta);

struct TPagamento {
  String Lote, Conta, Operacao, Situacao;
  vcl::TDateTime DataPagto = 0;
  int Ordem = 0;              // 0 "Tipo Histórico/Histórico", 1 "Barra/Histórico", 2 "Tipo Calculado"
  vcl::TDateTime Agora = 0;   // moment of the file (0: now)
};
// The payment file's bytes; raises vcl::Exception ("Operação Inválida.", a missing template, ...)
// with nothing written.
String GeraRemessaPagamento(const TPagamento& p);
// The batch's rows as the payment file reads them ("TbArquivo" of the templates), for the batch's
// print; writes the payables' situation and the batch header as the file does, in one operation.
void DadosPagamento(const TPagamento& p, vcl::TClientDataSet& tb);

}  // namespace cobranca
