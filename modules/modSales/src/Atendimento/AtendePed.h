// "Atendimento de Pedidos": open orders attended from the stock of one deposit. The order list
// (TbDados) with what the deposit can serve of each order, the items of the current order
// (TbItens) with their availability, the stock reservation of those items (PED_RESERVA), the
// release of reservations to shipping and the attendance report.
#pragma once

#include "vcl/dbgrids.h"
#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TEdit;
class TMenuItem;
class TPageControl;
class TPanel;
class TprReport;
class TprTxReport;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
}  // namespace vcl

class TfmAtendePed : public vcl::TForm {
public:
  explicit TfmAtendePed(vcl::TComponent* AOwner);
  ~TfmAtendePed() override;

  // Filters.
  vcl::TEdit *EdtCodCli, *EdtNomeCli, *EdtDeposito, *EdtDescDep, *EdtCodPro, *EdtCodRep, *EdtPedidos;
  vcl::TEdit *EdtQtdeDe, *EdtPercAtende;
  TPesquisa *PqCliente, *PqDeposito, *PqProduto, *PqRepresenta;
  TVXDateEdit *EdtEmiIni, *EdtEmiFim, *DtFatIni, *DtFatFim, *dtInicio, *dtFim;
  vcl::TRadioGroup *rdgFiltro, *rgFinanc, *rgCliente, *RgVisualiza, *RgReserva, *RgOrdem;
  vcl::TPanel* PainelFiltros;
  // The order list.
  vcl::TClientDataSet *TbDados, *TbItens, *TbCapacidade, *TbRel;
  TVXDBGrid *DBGrid1, *DBGrid2;
  vcl::TPageControl* PageControl2;
  vcl::TTabSheet *tsPedidos, *tsItens;
  vcl::TEdit *EdtTotPedido, *EdtTotReserva, *EdtValTotPedido, *EdtValTotReserva;
  vcl::TEdit *EdtQtdePedido, *EdtValorPedido, *EdtSaldoQtdePedido, *EdtSaldoValorPedido, *EdtQtdeReserva,
      *EdtValorReserva, *EdtSaldoCredito, *EdtQtdePend, *EdtValorPend;
  vcl::TBitBtn *btnConfirma, *BitBtn2, *BitBtn3, *BitBtn4;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport1;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void EdtCodCliChange(vcl::TObject* Sender);
  void EdtDepositoChange(vcl::TObject* Sender);
  void PqCodigoFechaPesquisa(vcl::TObject* Sender);
  void PqListaFechaPesquisa(vcl::TObject* Sender);
  void LimpaListaClick(vcl::TObject* Sender);
  void SpeedButton10Click(vcl::TObject* Sender);
  void bntConsultaClick(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void DBGrid1DblClick(vcl::TObject* Sender);
  void PageControl2Change(vcl::TObject* Sender);
  // Reservation (item menu, order menu, "Distribuir").
  void Reservar2Click(vcl::TObject* Sender);
  void Alterar1Click(vcl::TObject* Sender);
  void Alterartodos1Click(vcl::TObject* Sender);
  void ReservarTodos1Click(vcl::TObject* Sender);
  void ReservaQuantidademnima1Click(vcl::TObject* Sender);
  void Reservartodosdocdigoselecionado1Click(vcl::TObject* Sender);
  void ExcluirTodos1Click(vcl::TObject* Sender);
  void ExcluirReserva1Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void Reservar1Click(vcl::TObject* Sender);
  // Release to shipping and printing.
  void LiberarExpedio1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void N1Click(vcl::TObject* Sender);
  void NotasFiscais1Click(vcl::TObject* Sender);

  // Reloads the items of the current order row and, in the complete-reservation modes, its
  // capacity (or removes the row).
  void CarregaItensPedido();
  // The nine totals of the items tab for the current order.
  void AtualizaTotais();
  // Appends the report rows of the current order to TbRel.
  void GeraGradeRelatorio();

private:
  void MontaDados();
  vcl::String Pedido() const;
  int Mensagem(const vcl::String& texto, unsigned flags);
  bool DepositoValido();
  void AvisaAtraso();
  // Reservation of the current item; false when the command must end (another deposit).
  bool ReservarItem(bool parcial, bool minimo, bool log);
  void RemoverReservarItem(bool log);
  bool ReservaModo();  // the mode of RgReserva; false when declined
  void ReservaPedido();
  void REservaPedidoCompleto();
  bool ReservaPedidoEntrega();
  double PercPrzEntrega(const vcl::String& numero);
  void MontaCapacidade();
  // Removes the reservations of every item without packed quantity; true when one was skipped.
  bool ExcluiTodasReservas();
  void Imprime(int quais);  // 0 current, 1 reserved, 2 selected
  bool fim_ = false;        // a reservation command ended early
};
