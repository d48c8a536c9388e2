// "Cadastro de Classificação Tributária": the tax situation codes (TABTRI) of ICMS, IPI, PIS and
// COFINS and, per code, their companion rows in TRIBCST: the nature per destination state and goods
// origin and the fiscal benefit code per nature (ICMS codes), the IPI framing code per nature (IPI
// codes). Each companion list is stored by its own "Gravar".
#pragma once

#include "Cadastro.h"

class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TPageControl;
class TTabSheet;
}  // namespace vcl

class TfmClaTrib : public TfmCadastro {
public:
  explicit TfmClaTrib(vcl::TComponent* AOwner);
  ~TfmClaTrib() override;

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *tsCST, *tsUF, *tsIPI, *tsBenef;
  vcl::TComboBox *CbTipo, *CbOrigem;
  vcl::TPanel* Panel2;
  vcl::TClientDataSet *TbICMS, *TbIPI, *TbBenef;
  TVXDBGrid *DBGrid2, *DBGrid3, *DBGrid4;
  vcl::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3;
  TPesquisa *PqNatureza, *PqNatureza1, *PqNatureza2;
  vcl::TDataSource* DsCodigo;

  void EdtCodigoExit(vcl::TObject* Sender);
  void CbTipoChange(vcl::TObject* Sender);
  void CbOrigemChange(vcl::TObject* Sender);
  void GradeNaturezaKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqNaturezaFechaPesquisa(vcl::TObject* Sender);
  void PqPesquisaCstFechaPesquisa(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);

  void CarregaEstados();
  void CarregaBeneficios();
  void CarregaEnquadramentos();

protected:
  void NovoRegistro() override;
  bool Valida() override;
  void Grava(bool inserindo) override;
  void TravaAlteracao(bool entrada) override;
  void MostraRegistro() override;

private:
  vcl::String Codigo() const;
  vcl::String Imposto() const;  // the first two characters of the tax list
  vcl::String Origem() const;   // the first character of the origin list
  void MostraCodigo(bool sempre);
  void Companheiros(bool habilita);
  vcl::String codigoMostrado_, tipoMostrado_;
};
