// "Duplica Pedido": a sales order copied into a new order of the current company or of another one,
// with the quantities chosen per item, optionally taken off the source order.
#pragma once

#include "vcl/forms.h"

class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TEdit;
}  // namespace vcl

class TfmDuplicaPedido : public vcl::TForm {
public:
  explicit TfmDuplicaPedido(vcl::TComponent* AOwner);
  ~TfmDuplicaPedido() override;

  vcl::TEdit *edtPedido, *edtNovo, *edtCodCliente, *edtNomeCli, *edtFantasia, *edtCodRepres, *edtNomeRep, *edtCodTrans,
      *edtNomeTrans, *edtRedespacho, *edtNomeRedes, *EdtRis, *EdtArtCli, *EdtPedCli, *EdtQtde, *EdtValor, *EdtQtdeMov,
      *EdtValorMov;
  vcl::TComboBox* CbEmp;
  TVXDateEdit *DtEmissao, *EdtEntrega, *edtVen_Fatura;
  vcl::TCheckBox *CbExpedicao, *CbBaixa, *cbGeraQtd;
  vcl::TBitBtn *BitBtn1, *BitBtn2;
  vcl::TClientDataSet* TbItens;
  TVXDBGrid* DBGrid1;
  bool FPedidoGrade = false;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtPedidoExit(vcl::TObject* Sender);
  void edtNovoExit(vcl::TObject* Sender);
  void edtCodClienteExit(vcl::TObject* Sender);
  void NomeChange(vcl::TObject* Sender);
  void edtVen_FaturaExit(vcl::TObject* Sender);
  void EdtEntregaExit(vcl::TObject* Sender);
  void CbBaixaClick(vcl::TObject* Sender);
  void ZerarQuantidades1Click(vcl::TObject* Sender);
  void ZerarQuantidadedoProduto1Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

private:
  int Mensagem(const vcl::String& texto, unsigned flags = 0);
  vcl::String Sufixo() const;
  vcl::String Destino(const vcl::String& raiz) const;
  bool EmpresaPermitida(const vcl::String& sufixo);
  void Totais();
  void Zera(const vcl::String& codigo);
  void Grava(const vcl::String& origem, const vcl::String& novo);
  vcl::String FPedidoNovo, sRepresentanteUsuario, sParamFAT60, sParamVEN130;
  bool bAlteraEntregaItem = false;
  int suspenso_ = 0;
};
