// Undoing an issued invoice: the reversal of its effects by invoicing kind (stock, orders, third-party
// balances, receivables, payables, fiscal accounting) and the four actions of the invoice issue
// screen built on it: cancellation, deletion of a cancelled invoice, deletion of an invoice never
// authorised, and the return of a cancelled invoice. Each action is one operation on the shared
// connection: all of it or nothing, its failure shown.
#pragma once

#include <functional>
#include <memory>

#include "vcl/sysutils.h"

namespace fat {

using vcl::String;

// What the actions need of the issue screen: the caption of its boxes and, for the deletion of an
// invoice never authorised, the NF-e service (whether a key was transmitted; voiding a number).
struct TEmissaoNF {
  String Caption = "Emissão de Notas Fiscais";
  bool Homologacao = false;  // the "Impressão" buttons show only in the homologation environment
  std::function<bool(const String& chave)> NotaTransmitida;
  std::function<bool(const String& numero, const String& serie, const String& justificativa)> InutilizaNFe;
};

class TVoltaNota {
public:
  // The invoice and its lines as the issue screen's lists hold them.
  explicit TVoltaNota(const String& fatura);
  ~TVoltaNota();
  TVoltaNota(const TVoltaNota&) = delete;
  TVoltaNota& operator=(const TVoltaNota&) = delete;

  bool Existe() const;
  const String& Fatura() const;
  const String& Status() const;  // NOTA.IMPRESSO

  // "&Cancelar N.F.", "&Excluir N.F.", "&Excluir" (Transmissão), "&Voltar Canc.": the checks, the
  // question and the operation. True when the invoice was changed.
  bool Cancela(const TEmissaoNF& tela);
  bool ExcluiCancelada(const TEmissaoNF& tela);
  bool ExcluiTransmissao(const TEmissaoNF& tela);
  bool VoltaCancelamento(const TEmissaoNF& tela);

  // The reversal sequence (for an invoice not yet cancelled), inside the caller's operation; also
  // run by the NF-e cancellation and denial.
  void VoltaEfeitosNota();
  // An instalment of the invoice in status "N" has a settlement row.
  bool BuscaReceberB() const;
  // The payables of a return to a supplier, by COM 70 (part of every cancellation).
  void ExcluiPagar();
  const String& Tipo() const;  // NOTA.TIPFAT

  struct Dados;

private:
  void CancelaContabilidade();
  void VoltaConsignacao();
  void VoltaBaixaDevolucao();
  void VoltaEstoqueEntradaSaida(size_t linha, bool inverso = false);
  void VoltaEstoque(size_t linha, bool saida);
  void VoltaNotaPedido(size_t linha, bool devolucao);
  void VoltaNotaTingimento(size_t linha);
  void VoltaCobrancaDevolucaoConsignada(size_t linha);
  void VoltaNotaRemessa(size_t linha);
  void VoltaNotaMalharia();
  void VoltaFaturaCupom();
  void ExcluiReceber();
  void MarcaCancelada();
  void ApagaNota();
  bool EmBanco() const;
  bool Devolvida() const;
  String VoltaPossivel() const;

  std::unique_ptr<Dados> d_;
};

}  // namespace fat
