// "Movimentação de Pedido": the open quantities of one order cancelled or marked as invoiced by
// hand, with the optional stock write-off and open shop sale, and the reversal of cancellations.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TDataSet;
class TEdit;
class TMemo;
}  // namespace vcl

class TfmVenCancelPed : public vcl::TForm {
public:
  explicit TfmVenCancelPed(vcl::TComponent* AOwner);
  ~TfmVenCancelPed() override;

  vcl::TEdit *EdtNumero, *EdtCodigo, *Edtdescpro, *EdtCor, *edtDescCor, *edtcodcli, *edtdescli, *edtObs, *EdtNF,
      *EdtCodMov, *EdtDescMov, *EdtCodDep, *EdtDescDep;
  vcl::TEdit *EdtValor, *EdtTotCanc, *edtValorFat, *edtQtdeFat, *edtQtdeCanc;
  vcl::TMemo* mmOBS;
  TVXDateEdit* DtFatura;
  TPesquisa *PqPedido, *PqProduto, *PqCor, *PqMotivo, *PqDeposito;
  vcl::TCheckBox *CbBaixar, *CbRomaneio, *CbCanTot, *CbFatTot, *CbFatExp;
  vcl::TBitBtn *bbtn_grava, *BitBtn1, *BtSaida;
  vcl::TClientDataSet* TbCancela;
  TVXDBGrid* DBGrid3;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void EdtNumeroExit(vcl::TObject* Sender);
  void EdtCodigoExit(vcl::TObject* Sender);
  void EdtCorExit(vcl::TObject* Sender);
  void EdtNFExit(vcl::TObject* Sender);
  void DescricaoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void CbCanTotClick(vcl::TObject* Sender);
  void CbFatTotClick(vcl::TObject* Sender);
  void CbFatExpClick(vcl::TObject* Sender);
  void CbRomaneioClick(vcl::TObject* Sender);
  void Alterarquantidadedepacks1Click(vcl::TObject* Sender);
  void bbtn_gravaClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);

private:
  int Mensagem(const vcl::String& texto, unsigned flags = 0);
  void BuscaCores();
  void CarregaItens();
  void Cancela_Total();
  void Fatura_Total();
  void Fatura_Expedicao();
  void AplicaOpcoes(bool romaneio);
  void GeraTotais();
  bool PossuiOF(const vcl::String& pedido);
  void GeraRomaneio(double valor);
  void Limpa(bool numero);
  void OpcaoQuantidade(vcl::TCheckBox* clicada);
  int enchendo_ = 0;  // rows posted by a fill or a load: no totals per row
  bool cancelando_ = false;
  vcl::String sParamLOJ30, tabPre_, codRep_;
};
