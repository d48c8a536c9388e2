// "Recalcula Pedido": the prices of an order revised from another price table or by an index, typed
// prices, commissions and observations, an item's size changed, and the order's header saved.
#pragma once

#include <memory>

#include "vcl/forms.h"

class TRecComissoes;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TComboBox;
class TEdit;
class TMemo;
}  // namespace vcl

class TfmRecalPedido : public vcl::TForm {
public:
  explicit TfmRecalPedido(vcl::TComponent* AOwner);
  ~TfmRecalPedido() override;

  vcl::TEdit *edtPedido, *edtCodCliente, *edtNomeCli, *edtCodRep, *edtNomeRep, *edtCodTabela, *edtDescTabela,
      *edtDescValor, *EdtIndice, *EdtCodPro, *edtDescPro, *EdtQtdeTotal, *EdtValorTotal;
  vcl::TComboBox* cbDecimais;
  TVXDateEdit* EdtDtEnt;
  vcl::TMemo* mmOBS;
  vcl::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3;
  vcl::TClientDataSet* CDSPedidoItens;
  TVXDBGrid* DBGrid1;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtPedidoEnter(vcl::TObject* Sender);
  void edtPedidoChange(vcl::TObject* Sender);
  void edtPedidoExit(vcl::TObject* Sender);
  void NomeChange(vcl::TObject* Sender);
  void EdtCodProExit(vcl::TObject* Sender);
  void edtCodTabelaExit(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void AplicaTodos1Click(vcl::TObject* Sender);
  void BuscarComposicao1Click(vcl::TObject* Sender);
  void AlterarTamanho1Click(vcl::TObject* Sender);

  // Whether the order (or one product of it) has no pending quantity left.
  bool PedidoFaturado(const vcl::String& pedido, const vcl::String& produto);

private:
  int Mensagem(const vcl::String& texto, unsigned flags = 0);
  void Totais();
  void Limpa();
  void SoComQuantidade(bool on);
  void PrecoSomenteLeitura(bool on);
  std::unique_ptr<TRecComissoes> RecComissoes;
  vcl::String sTabelaPedido, sTabelaOriginal, sParamVEN180, sParamVEN190, sParamCUS40, sParamFAC80, filtroProduto_;
  double vDesconto = 0;
  bool soComQtde_ = false;
  int suspenso_ = 0;
};
