// Payment return files: the bank's positional file of the payments it made for the company, read
// through the bank's reading positions (type "PG"), each payment matched with an open payable by bar
// code or payable number, and on confirmation the payables settled, the money that left the account
// posted as one movement per payment date, the accounting entries made and the situations set.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace retpagto {

using vcl::String;

struct TLinhaPag {
  String Dupli, Num_AP, CodCre, Nome, Documento, CodOcorr, Ocorrencia, Situacao, Historico, Ordem, Barra, Observacao;
  vcl::TDateTime Data_Vencto = 0, Data_Emissao = 0, Data_Pagto = 0;
  double Valor = 0, VlrPago = 0, Juro = 0, Desconto = 0;
};
// "&Carregar": the lines between the header and the trailer, ordered by occurrence code. A payment
// date that is no date raises EConvertError. Writes nothing.
std::vector<TLinhaPag> Carrega(const String& banco, const std::vector<String>& linhas);

struct TParamPag {
  String Banco, Conta, Classe;
};
struct TConfirmacao {
  std::vector<String> Avisos;  // "Valor Excedido. Duplicata N."
  int Baixados = 0, Movimentos = 0;
};
// "&Confirmar", in one operation: a payable that no longer exists raises "Duplicata não encontrada.
// Número N." with nothing written; the bank movement's and the postings' errors undo everything.
TConfirmacao Confirma(const TParamPag& p, const std::vector<TLinhaPag>& lista);

}  // namespace retpagto
