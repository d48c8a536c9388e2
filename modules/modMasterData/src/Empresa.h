// The register of the logged-in company (EMPRESA) and its NFC-e issuing settings (ECFNFCE): a member
// of the registration frame (Cadastro.h) with alter and close only.
#pragma once

#include "Cadastro.h"

namespace vcl {
class TComboBox;
class TDBEdit;
class TEdit;
class TImage;
class TListBox;
class TPanel;
class TRadioGroup;
}  // namespace vcl

class TfmEmpresa : public TfmCadastro {
public:
  explicit TfmEmpresa(vcl::TComponent* AOwner);
  vcl::TDBEdit* EdtCertNFe;
  vcl::TEdit *EdtSenhaNFe, *edtSerie, *edtIdToken, *edtToken, *edtValidade;
  vcl::TComboBox *cbRegime, *cbModelo, *cbPorta;
  vcl::TRadioGroup* RgImpressora;
  vcl::TListBox* lbCertificados;
  vcl::TImage* ImgLogo;
  vcl::TPanel* PnLogo;
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CarregaDadosNFCe();
  void RgImpressoraClick(vcl::TObject* Sender);
  void Button1Click(vcl::TObject* Sender);
  void btnAlterarCertificadoClick(vcl::TObject* Sender);
  void EdtCertNFeChange(vcl::TObject* Sender);
  void EdtSenhaNFeExit(vcl::TObject* Sender);
  // The logo: load a bitmap into EMP_LOGO, clear it (entry mode only: the buttons lie on the panel).
  void SpeedButton1Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);

protected:
  // The stored logo in the image, or the placeholder "Logo da Empresa" while there is none.
  void MostraLogo();
  void MostraRegistro() override;
  bool Valida() override;
  void Grava(bool inserindo) override;
  void TravaAlteracao(bool travar) override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
};
