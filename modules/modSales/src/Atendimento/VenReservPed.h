// "Reserva de Pedidos": the reservation of each open line of one order typed by hand, checked
// against the free balance of the stock and written as the order's whole reservation.
#pragma once

#include "vcl/forms.h"

class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TMenuItem;
class TPopupMenu;
}  // namespace vcl

class TFmVenReservPed : public vcl::TForm {
public:
  explicit TFmVenReservPed(vcl::TComponent* AOwner);

  // Set by the caller before showing: the order and the deposit (blank: every deposit).
  vcl::String sNumero, sDepositos;

  vcl::TClientDataSet* TbItens;
  TVXDBGrid* DBGrid1;
  vcl::TPopupMenu* PopupMenu1;
  vcl::TMenuItem *Atender, *Zerar;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  void FormShow(vcl::TObject* Sender);
  void PopupMenu1Popup(vcl::TObject* Sender);
  void AtenderClick(vcl::TObject* Sender);
  void ZerarClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
};
