// Unit FuncaoFat: invoicing functions (one header per topic under FuncaoFat/) and the customer's
// credit figures: open receivables, open orders and the credit limit.
#pragma once

#include <memory>

#include "FuncaoFat/Empenho.h"
#include "FuncaoFat/Fci.h"
#include "FuncaoFat/FormataNFe.h"
#include "FuncaoFat/Icms.h"
#include "FuncaoFat/NFe.h"
#include "FuncaoFat/NotaFiscal.h"
#include "vcl/sysutils.h"

class TVXDatabase;

class TFatCliente {
public:
  // Bound to the shared connection of the data module.
  TFatCliente();
  explicit TFatCliente(TVXDatabase& db);
  ~TFatCliente();
  TFatCliente(const TFatCliente&) = delete;
  TFatCliente& operator=(const TFatCliente&) = delete;

  TVXDatabase& Database() const { return *db_; }

  vcl::String Codcli;
  double ValorFaturamento = 0;  // value about to be invoiced or ordered
  double VlrLimite = 0;         // set by LimiteCredito

  // "P" (order): open orders + ValorFaturamento; "F" (invoice): ValorFaturamento alone. True when
  // the open receivables plus that amount stay within the limit (credit + open advance and return
  // titles). Database errors propagate.
  bool LimiteCredito(const vcl::String& Tipo);
  // Open balance of the debtor's normal titles (computed on each read).
  double VlrEmAberto() const;
  // Value of the debtor's open sales orders (computed on each read).
  double VlrPedidos() const;

private:
  TVXDatabase* db_;
};

// The instance in use: set before a credit check, read afterwards. Replacing it frees the old one.
extern thread_local std::unique_ptr<TFatCliente> FatCliente;  // the session's
