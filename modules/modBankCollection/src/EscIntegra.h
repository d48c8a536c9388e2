// "Integração Bancária": open instalments gathered into a bordero ("Seleção"), the bordero registered
// as boletos at Banco do Brasil or Banco Inter, by hand or every 15 minutes ("Registro"), and the
// boletos the bank reports paid brought back and settled ("Retorno").
#pragma once

#include <memory>
#include <vector>

#include "Regras/Integracao.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TEdit;
class TPageControl;
class TPanel;
class TTabSheet;
class TTimer;
}  // namespace vcl

class TFmEscIntegra : public vcl::TForm {
public:
  explicit TFmEscIntegra(vcl::TComponent* AOwner);
  ~TFmEscIntegra() override;

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabSelecao, *TabRegistro, *TabRetorno;
  vcl::TPanel *PnlSelecao, *PnlRegistro, *PnlRetorno;
  // Seleção
  vcl::TEdit *EdtBordero1, *DatEmiIni, *DatEmiFin, *DatVenIni, *DatVenFin, *EdtCodCli, *EdtNomCli, *Edt_BancoS,
      *Edt_NomBanS;
  vcl::TComboBox *RgNrBanco, *RgBordero;
  vcl::TBitBtn *BtnConsultar, *BtnGravar, *BtnFechar;
  TVXDBGrid* VXDBGrid1;
  vcl::TClientDataSet* TbGrava;
  vcl::TDataSource* DsGrava;
  // Registro
  vcl::TEdit *EdtBordero, *EdtConta, *EdtDescConta, *Edt_banco, *Edt_NomBan, *EdtCarteira, *EdtDescCart, *EdtProtesto,
      *EdtVarCart1, *EdtVarCart2;
  vcl::TBitBtn *BtnEnviar, *BtnExcluir, *BtnFechar2;
  vcl::TCheckBox *CbRegistroAut, *CbPixAuto;
  TVXDBGrid* DBGrid2;
  vcl::TClientDataSet* TbBordero;
  vcl::TDataSource* DsBordero;
  vcl::TTimer* Timer1;
  // Retorno
  vcl::TEdit *EdtPagIni, *EdtPagFim, *EdtRetConta, *EdtRetDescConta, *EdtRetBanco, *EdtRetDescBanco, *EdtRetCarteira,
      *EdtRetDescCart;
  vcl::TBitBtn* BtnVerBaixas;
  TVXDBGrid* VXDBGrid2;
  vcl::TClientDataSet* TbLer;
  vcl::TDataSource* DsLer;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtBordero1Exit(vcl::TObject* Sender);
  void EdtCodCliChange(vcl::TObject* Sender);
  void Edt_BancoSChange(vcl::TObject* Sender);
  void BtnConsultarClick(vcl::TObject* Sender);
  void BtnGravarClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void EdtBorderoExit(vcl::TObject* Sender);
  void EdtContaChange(vcl::TObject* Sender);
  void Edt_bancoChange(vcl::TObject* Sender);
  void EdtCarteiraChange(vcl::TObject* Sender);
  void EdtCarteiraExit(vcl::TObject* Sender);
  void EdtProtestoExit(vcl::TObject* Sender);
  void BtnEnviarClick(vcl::TObject* Sender);
  void BtnExcluirClick(vcl::TObject* Sender);
  void CbRegistroAutClick(vcl::TObject* Sender);
  void Timer1Timer(vcl::TObject* Sender);
  void EdtRetContaChange(vcl::TObject* Sender);
  void EdtRetBancoChange(vcl::TObject* Sender);
  void EdtRetCarteiraChange(vcl::TObject* Sender);
  void BtnVerBaixasClick(vcl::TObject* Sender);

  // The batch list of EdtBordero.
  void ConsultaBordero();
  void BuscaDados();
  // Addresses of the banks (tests point them at fakes before the first request).
  bancoapi::TSessaoBanco& Sessao();
  void DefineEnderecos(const bancoapi::TEnderecos& e);

private:
  integracao::TParamEnvio ParamEnvio() const;
  void LeSelecaoBordero();
  void MostraBordero();
  void Transmite(bool automatico);
  std::unique_ptr<bancoapi::TSessaoBanco> sessao_;
  std::vector<integracao::TLinhaBordero> linhas_;
};
