// "Cobrança Escritural": open receivable instalments gathered into a bordero ("Seleção") and the
// bordero sent to the bank ("Envio"): its remittance file by the account's template, leaving as a
// download, with the titles marked as sent and the account's remittance number taken.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TMenuItem;
class TPopupMenu;
class TBitBtn;
class TButton;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TDataSet;
class TDataSource;
class TEdit;
class TPageControl;
class TPanel;
class TTabSheet;
class TprReport;
}  // namespace vcl

class TfmEscEnvio : public vcl::TForm {
public:
  explicit TfmEscEnvio(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabSelecao, *TabEnvio;
  vcl::TPanel *PnlFiltro, *PnlTotais, *PnlEnvio;
  vcl::TEdit *edtBordero1, *EdtEmiIni, *EdtEmiFim, *EdtVenIni, *EdtVenFim, *EdtCliente, *EdtNomeCliente, *EdtBanco,
      *EdtNomeBanco, *EdtDescTitulo, *EdtTaxaTitulo, *EdtIOF, *EdtValorLiquido, *EdtValorBruto;
  vcl::TEdit *EdtNFDe, *EdtNFAte, *EdtVenNFIni, *EdtVenNFFim, *EdtValorDe, *EdtValorAte, *EdtClassifica, *EdtRep,
      *EdtNomeRep, *EdtListaSit, *EdtListaHist, *EdtListaClasse;
  vcl::TComboBox *CbDuplicatas, *CbOpcao, *CbStatusNF, *CbConsSit;
  TPesquisa *PqCliente, *PqBanco, *PqRep, *PqSit, *PqHist, *PqClasse, *PqConta, *PqCarteira, *PqOcorrencia;
  vcl::TBitBtn *BtLimpaSit, *BtLimpaHist, *BtLimpaClasse;
  vcl::TBitBtn *BitBtn2, *BitBtn13, *BitBtn14, *Button1, *BitBtn3, *BtnFechar1;
  TVXDBGrid* GridGrava;
  vcl::TPopupMenu* PopupGrava;
  vcl::TMenuItem* AplicarparaTodos1;
  vcl::TClientDataSet* TbGrava;
  vcl::TDataSource* DsGrava;

  vcl::TEdit *edtBordero, *edtConta, *EdtDescConta, *edt_banco, *EdtNomeBancoEnv, *EdtSequencial, *EdtCarteira,
      *EdtDescCarteira, *EdtVariacao1, *EdtVariacao2, *EdtDiasProtesto, *EdtSituacao, *EdtDescSituacao,
      *EdtOcorrencia, *EdtDescOcorrencia, *EdtInstrucao1, *EdtInstrucao2, *EdtNomeArquivo, *EdtModelo, *EdtQtde,
      *EdtTotal;
  vcl::TCheckBox *CkInstrucao1, *CkInstrucao2, *CkBancoEmite, *CkEnviarInstrucoes;
  vcl::TComboBox* CbGeracao;
  vcl::TBitBtn *BitBtn12, *BitBtn6, *BitBtn1, *BtnFechar2;
  TVXDBGrid* GridBordero;
  vcl::TClientDataSet* tbBordero;
  vcl::TDataSource* DsBordero;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtClienteChange(vcl::TObject* Sender);
  void EdtBancoChange(vcl::TObject* Sender);
  void edtBordero1Exit(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn13Click(vcl::TObject* Sender);
  void BitBtn14Click(vcl::TObject* Sender);
  void Button1Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void FecharClick(vcl::TObject* Sender);
  void edtBorderoExit(vcl::TObject* Sender);
  void edtContaChange(vcl::TObject* Sender);
  void edt_bancoChange(vcl::TObject* Sender);
  void EdtCarteiraChange(vcl::TObject* Sender);
  void EdtCarteiraExit(vcl::TObject* Sender);
  void EdtSituacaoChange(vcl::TObject* Sender);
  void EdtOcorrenciaChange(vcl::TObject* Sender);
  void EdtDiasProtestoExit(vcl::TObject* Sender);
  void BitBtn12Click(vcl::TObject* Sender);
  void BitBtn6Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void EdtClienteExit(vcl::TObject* Sender);
  void EdtRepChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void PqListaFechaPesquisa(vcl::TObject* Sender);
  void LimpaListaClick(vcl::TObject* Sender);
  void GridGravaColEnter(vcl::TObject* Sender);
  void GridGravaColExit(vcl::TObject* Sender);
  void AplicarparaTodos1Click(vcl::TObject* Sender);

private:
  void TbGravaAfterPost(vcl::TDataSet* DataSet);
  void Totais();
  void Marca(const char* valor);
  void ConsultaBordero();
  void GeraArquivoBoleto(const vcl::String& conta, const vcl::String& carteira);
  bool Pergunta(const vcl::String& texto);
  void Aviso(const vcl::String& texto);
};
