// Unit FuncaoFat: invoicing functions (one header per topic under FuncaoFat/) and the customer's
// credit figures and billing statistics (TFatCliente).
#pragma once

#include <memory>

#include "FuncaoFat/Empenho.h"
#include "FuncaoFat/Fci.h"
#include "FuncaoFat/FormataNFe.h"
#include "FuncaoFat/Icms.h"
#include "FuncaoFat/NFe.h"
#include "FuncaoFat/NotaFiscal.h"
#include "FuncaoFat/Numeracao.h"
#include "vcl/sysutils.h"

class TVXDatabase;
namespace Funcoes::bd {
class Comandos;
}

// A customer's credit limit, open values and billing statistics. Created and freed by the screen that
// uses it; every query runs on Database (the shared connection unless the screen sets its own, so
// that the statistics are written inside the screen's transaction). Nothing here commits.
class TFatCliente {
public:
  // Bound to the shared connection of the data module.
  TFatCliente();
  explicit TFatCliente(TVXDatabase& db);
  ~TFatCliente();
  TFatCliente(const TFatCliente&) = delete;
  TFatCliente& operator=(const TFatCliente&) = delete;

  TVXDatabase& Database() const;
  void SetDatabase(TVXDatabase& db);

  vcl::String Codcli;
  double ValorFaturamento = 0;  // value of the invoice or order being billed
  double VlrLimite = 0;         // available limit, set by the last LimiteCredito

  // "P" (order): open orders + ValorFaturamento; "F" (invoice): ValorFaturamento; any other kind 0.
  // True when the open receivables plus that value stay within the limit (credit + open advances +
  // open return credits; equal is within). A failing look-up of the credit counts as 0; failures of
  // the sums propagate.
  bool LimiteCredito(const vcl::String& Tipo);
  // Open balance of the debtor's instalments: the customer's group when analysed as a whole, else the
  // customers sharing its CNPJ, else the customer alone. Status "N", or "N", "CH", "CD" unless FIN 130
  // is "N". Every company when FIN 90 is "S" and RECEBER is not shared.
  double ValorEmAberto() const;
  // Value of the open orders of the customer (or of its analysed group) with IPI and less the order
  // discount. The user's companies when FIN 90 is "S" and PEDIDO is not shared.
  double ValorPedidos() const;
  // Open advances ("A") and open return credits ("DV") of the customer code, every company as above.
  double ValorAntecipa() const;
  double ValorDevol() const;
  double VlrEmAberto() const { return ValorEmAberto(); }
  double VlrPedidos() const { return ValorPedidos(); }

  // Statistics on the customer's ENTIDADE row (today's date): the greatest open-plus-billed value, the
  // greatest invoice and the last invoice.
  void MaiorAcumulo();
  void MaiorFaturamento();
  void UltimoFaturamento();

private:
  std::unique_ptr<Funcoes::bd::Comandos> sql_;
};

// The instance in use: set before a credit check, read afterwards. Replacing it frees the old one.
extern thread_local std::unique_ptr<TFatCliente> FatCliente;  // the session's
