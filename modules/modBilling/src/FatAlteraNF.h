// "Alteração Nota Fiscal": corrects an invoice already written (dates, transport and volumes,
// representative, carriers, additional data, control documents, the lines' taxable quantity and the
// documents it refers to). Once the NF-e has its authorisation protocol, what the NF-e carries is
// locked. Opened by the invoice issue screen for its current invoice, or by name with the invoice
// number as the parameter.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXDateEdit;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TComboBox;
class TDataSet;
class TEdit;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
}  // namespace vcl

class TfmFatAlteraNF : public vcl::TForm {
public:
  explicit TfmFatAlteraNF(vcl::TComponent* AOwner);

  vcl::TLabel *LbEmitente, *LbDadosEmitente, *LbNumero, *LbSerie;
  vcl::TPanel* PnlTipo;
  vcl::TPageControl* PageControl1;
  vcl::TEdit *EdNatureza, *EdDestinatario, *EdCNPJCPF, *EdEnderecoDest, *EdBairroDest, *EdCEPDest, *EdCidadeDest;
  TVXDateEdit *DtEmissao, *DtSaida, *DtFabric;
  vcl::TEdit *EdBCICMS, *EdVlICMS, *EdBCICMSSub, *EdVlICMSSub, *EdVlTotalProd, *EdVlTributos, *EdVlFrete,
      *EdVlSeguro, *EdVlDesconto, *EdVlOutras, *EdVlIPI, *EdVlTotal;
  vcl::TEdit *EdTransportador, *EdANTT, *EdPlaca, *EdUFVeiculo, *EdCNPJTransportador, *EdEnderecoTransp,
      *EdCidadeTransp, *EdUFTransp, *EdIETransp;
  vcl::TComboBox *EdFrete, *EdFreteRedesp;
  vcl::TEdit *EdQtde, *EdEspecie, *EdMarca, *EdNumeracao, *EdPesoB, *EdPesoL;
  vcl::TMemo* EdDadosAdicionais;
  vcl::TEdit *EdRepresentante, *EdRedespacho, *EdtDocto, *EdtDocto2;
  TVXDBGrid* VXDBGrid1;
  vcl::TClientDataSet* TbNFeRef;
  TPesquisa* PqNFRef;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  vcl::String sFatura, sCodRepAnt;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void Documentosdesada1Click(vcl::TObject* Sender);
  void Documentosdeentrada1Click(vcl::TObject* Sender);
  void PqNFRefFechaPesquisa(vcl::TObject* Sender);
  void VXDBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

  void CarregaNfeRef();
  void GravaNFeRef();
  void MargemEdits();

private:
  vcl::String parametro_;
  vcl::TDataSet* ItensEmissao() const;
};
