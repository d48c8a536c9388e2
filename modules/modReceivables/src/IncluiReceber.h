// "Inclusão/Alteração Duplicatas": one receivable title entered by hand or the editable data of an
// existing one changed. A new title of a financial type is accounted (and an advance puts its money
// into the chosen account); every save rewrites the commission split and logs, in one operation.
#pragma once

#include <memory>

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TRecComissoes;
class TVXCurrEdit;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TRadioGroup;
}  // namespace vcl

class TfmIncluiReceber : public vcl::TForm {
public:
  explicit TfmIncluiReceber(vcl::TComponent* AOwner);
  ~TfmIncluiReceber() override;

  vcl::TEdit *edtDuplicata, *edtFatura, *edtPedido, *edtCod_Cliente, *edtNom_Cliente, *edtCod_Representante,
      *edtNom_Representante, *EdtCodClasse, *EdtDesClasse, *EdtCodHist, *EdtDesHist, *edtCod_Banco, *edtNom_Banco,
      *EdtNum_Bco, *edtStc_Duplicata, *edtDes_Situacao, *edtDias, *edtNum_Caixas, *EdtObservacao, *EdtNumeroCh,
      *EdtBancoCh, *EdtContaCh, *EdtAgenciaCh, *EdtEmissorCh;
  TVXCurrEdit *edtComissao1, *edtComissao2, *edtVal_Duplicata, *edtVal_Fatura, *EdtValSubst, *EdtValIPI,
      *EdtValFrete, *edtDespesas, *edtQtd_Pecas, *EdtPedoB, *EdtPedoL, *edtTxa_Permanencia, *EdtValorPago,
      *EdtValDev, *EdtValJuros, *EdtValDesc;
  TVXDateEdit *dteEmissao, *dteVencimento, *dtePrevRec;
  vcl::TComboBox* CbTipo;
  vcl::TRadioGroup* RgTipo;
  vcl::TPanel* PanelCheque;
  vcl::TLabel* Label4;
  TPesquisa *PqACliente, *PqARepresentante, *PqACla_Ger, *PqHistorico, *PqABanco, *PqASituacao, *PqConta;
  vcl::TBitBtn *btn_grava, *BitBtn3, *BitBtn1, *BitBtn2;

  int iNroCupom = 0;
  vcl::String sContaAnt;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void edtDuplicataKeyPress(vcl::TObject* Sender, char32_t& Key);
  void edtDuplicataExit(vcl::TObject* Sender);
  void edtCod_ClienteChange(vcl::TObject* Sender);
  void edtCod_ClienteExit(vcl::TObject* Sender);
  void edtCod_RepresentanteChange(vcl::TObject* Sender);
  void edtCod_RepresentanteExit(vcl::TObject* Sender);
  void EdtCodClasseChange(vcl::TObject* Sender);
  void EdtCodClasseExit(vcl::TObject* Sender);
  void EdtCodHistChange(vcl::TObject* Sender);
  void EdtCodHistExit(vcl::TObject* Sender);
  void edtCod_BancoChange(vcl::TObject* Sender);
  void edtCod_BancoExit(vcl::TObject* Sender);
  void edtStc_DuplicataChange(vcl::TObject* Sender);
  void edtStc_DuplicataExit(vcl::TObject* Sender);
  void dteEmissaoEnter(vcl::TObject* Sender);
  void dteEmissaoExit(vcl::TObject* Sender);
  void edtDiasExit(vcl::TObject* Sender);
  void dteVencimentoExit(vcl::TObject* Sender);
  void edtVal_DuplicataExit(vcl::TObject* Sender);
  void edtVal_FaturaExit(vcl::TObject* Sender);
  void CbTipoChange(vcl::TObject* Sender);
  void EdtNumeroChExit(vcl::TObject* Sender);
  void Label4Click(vcl::TObject* Sender);
  void PqAClienteFechaPesquisa(vcl::TObject* Sender);
  void PqARepresentanteFechaPesquisa(vcl::TObject* Sender);
  void PqACla_GerFechaPesquisa(vcl::TObject* Sender);
  void PqHistoricoFechaPesquisa(vcl::TObject* Sender);
  void PqABancoFechaPesquisa(vcl::TObject* Sender);
  void PqASituacaoFechaPesquisa(vcl::TObject* Sender);
  void PqContaFechaPesquisa(vcl::TObject* Sender);
  void btn_gravaClick(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

  void LimpaDados(vcl::TObject* Sender, bool numero);
  void LancarReceber(bool limpa);
  void BuscaCodRep2(vcl::String& codRep2, double& com3, double& com4);

private:
  void Mensagem(const vcl::String& texto, vcl::TWinControl* foco = nullptr);
  bool Existe(const vcl::String& numero);
  void MostraDados(const vcl::String& numero);
  // The status of a new title: the situation when it is not "Normal", else the type's.
  int StatusTela() const;
  bool Cheque() const;
  std::unique_ptr<TRecComissoes> comissoes_;
  vcl::String numeroTela_;  // the number whose data the screen holds
};

VX_LAYOUT_DECLARE(TfmIncluiReceber)
