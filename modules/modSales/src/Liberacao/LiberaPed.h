// "Liberação de Pedidos Comercial": the orders matching the filters, released or blocked commercially
// (PEDIDO.BLOQUEIO) with their invoicing date and reason, each change written and logged.
#pragma once

#include "Liberacao/LiberaBase.h"

class TfmLiberaPed : public TfmLiberaBase {
public:
  explicit TfmLiberaPed(vcl::TComponent* AOwner);

  vcl::TEdit *edtDescCol, *edtDescGrupoCli, *EdtObs;

  void edtCodColChange(vcl::TObject* Sender);
  void edtCodGrupoCliChange(vcl::TObject* Sender);

protected:
  void MontaLista() override;
  void PreencheLista() override;
  void TotalPedidos() override;
  const char* Flag() const override { return "BLOQUEIO"; }
  const char* TituloObservacao() const override { return "Liberação de Pedido do Comercial"; }
  const char* RelatorioLista() const override { return "WVenLibPed"; }
  const char* TelaLiberacao() const override { return "LIBERACAO DO PEDIDO NO COM. "; }
  const char* TelaBloqueio() const override { return "BLOQUEIO DO PEDIDO NO COM. "; }
  const char* TextoLiberado() const override { return " LIBERADO COMERCIAL POR "; }
  const char* TextoBloqueado() const override { return " BLOQUEADO COMERCIAL POR "; }
  const char* ListaLog() const override {
    return "PEDIDO;LIBERACAO DO PEDIDO NO COM. ;BLOQUEIO DO PEDIDO NO COM. ;LIBERACAO DO PEDIDO NO FINAN. ;"
           "BLOQUEIO DO PEDIDO NO FINAN. ";
  }

private:
  // The conditions of this screen's filters (the list and its totals).
  void Condicoes(vcl::String& onde, std::vector<std::pair<vcl::String, vcl::Variant>>& p, bool comProduto);
};

// The open screen (its component name "fmLiberaPed"), or nullptr.
extern TfmLiberaPed* fmLiberaPed;
