// "Liberação de Pedidos Financeiro": the financial twin of the commercial release screen. The
// finance office judges each customer's credit (limit, open receivables and orders, overdue
// amount), releases or blocks orders financially (PEDIDO.FINANCEIRO), changes a customer's credit
// limit and financial note, and may have the list refilled every five minutes.
#pragma once

#include "Liberacao/LiberaBase.h"

namespace vcl {
class TComboBox;
class TMemo;
class TTimer;
}  // namespace vcl

class TfmLiberaPedFinan : public TfmLiberaBase {
public:
  explicit TfmLiberaPedFinan(vcl::TComponent* AOwner);

  TVXDateEdit *DtFatIni, *DtFatFim;
  vcl::TRadioGroup *RGMotivo, *RgSituacaoRec;
  vcl::TEdit *EdtCodMot, *EdtDescMot;
  TPesquisa* PqMotivoFiltro;
  vcl::TComboBox* cbGrupoCli;
  vcl::TCheckBox* cbAtuCons;
  vcl::TTimer* TimerConsulta;
  vcl::TEdit *edtValLimite, *edtValReceber, *edtValPedidos, *edtValSaldo, *EdtValAtrasado, *EdtTotQtd;
  vcl::TMemo* MemoObsFinan;
  vcl::TBitBtn* btnConfOBSFinan;

  void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void EdtCodMotChange(vcl::TObject* Sender);
  void PqMotivoFiltroFechaPesquisa(vcl::TObject* Sender);
  void cbAtuConsClick(vcl::TObject* Sender);
  void TimerConsultaTimer(vcl::TObject* Sender);
  void wwDBGrid1DblClick(vcl::TObject* Sender);
  void btnConfOBSFinanClick(vcl::TObject* Sender);
  // A title past its due date and still open shows red.
  void DBGrid2DrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                             vcl::TGridDrawState State);
  void FinanClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

  void CarregaLimiteCredito();
  void CarregaValorVencido();

protected:
  void Cria() override;
  void MontaLista() override;
  void PreencheLista() override;
  void TotalPedidos() override;
  void AoMudarLinha() override;
  void AntesDeGravarLinha() override;
  bool TelaFinanceira() const override { return true; }
  const char* Flag() const override { return "FINANCEIRO"; }
  const char* TituloObservacao() const override { return "Liberação de Pedido do Financeiro"; }
  const char* RelatorioLista() const override { return "WVenLibPedFin"; }
  const char* TelaLiberacao() const override { return "LIBERACAO DO PEDIDO NO FINAN. "; }
  const char* TelaBloqueio() const override { return "BLOQUEIO DO PEDIDO NO FINAN. "; }
  const char* TextoLiberado() const override { return " LIBERADO FINANCEIRO POR "; }
  const char* TextoBloqueado() const override { return " BLOQUEADO FINANCEIRO POR "; }
  const char* ListaLog() const override {
    return "PEDIDO;LIBERACAO DO PEDIDO NO FINAN. ;BLOQUEIO DO PEDIDO NO FINAN. ;LIBERACAO DO PEDIDO NO COM. ;"
           "BLOQUEIO DO PEDIDO NO COM. ";
  }

private:
  void Condicoes(vcl::String& onde, std::vector<std::pair<vcl::String, vcl::Variant>>& p);
  vcl::String sParamFIN90, sParamFIN130;
};

// The open screen (its component name "fmLiberaPedFinan"), or nullptr.
extern TfmLiberaPedFinan* fmLiberaPedFinan;
