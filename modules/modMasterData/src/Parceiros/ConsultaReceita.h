// The federal revenue's CNPJ look-up: the captcha of the public request page shown on the screen,
// the page's form filled and sent, the registration card and its partners read back as text, and
// on Confirm the company's data copied into the partner row being entered (Tabela.TbEntidade).
// Other screens drive it by the names FmConsultaReceita, EdtCNPJ and WebBrowser.
#pragma once

#include <memory>
#include <vector>

#include "vcl/forms.h"
#include "vcl/layout.h"

namespace Funcoes {
class TSessaoWeb;
struct TDocumentoHtml;
struct TElementoHtml;
}  // namespace Funcoes
namespace vcl {
class TBitBtn;
class TButton;
class TEdit;
class TImage;
class TMaskEdit;
class TMemo;
class TProgressBar;
class TSpeedButton;
class TWebBrowser;
}  // namespace vcl

class TFmConsultaReceita : public vcl::TForm {
public:
  explicit TFmConsultaReceita(vcl::TComponent* AOwner);
  ~TFmConsultaReceita() override;

  vcl::TMaskEdit *EdtCNPJ, *Edit_Inscricao, *DtFundacao;
  vcl::TImage* img1;
  vcl::TSpeedButton* sbCaptcha;
  vcl::TEdit* edtCapcha;
  vcl::TButton* Button1;
  vcl::TProgressBar* ProgressBar1;
  vcl::TWebBrowser* WebBrowser;
  vcl::TEdit *Edit_Nome, *Edit_Fantasia, *Edit_Endereco, *Edit_Numero, *Edit_Complemento, *Edit_Cep, *Edit_Bairro,
      *Edit_Minicipio, *Edit_UF, *EdtEmail, *EdtTelefone;
  vcl::TMemo *mmCNAE, *mmQSA;
  vcl::TBitBtn *SbConfirmar, *BitBtn1, *BtSaida;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void WebBrowserBeforeNavigate2(vcl::TObject* Sender, const vcl::String& URL, bool& Cancel);
  void WebBrowserProgressChange(vcl::TObject* Sender, int Progress, int ProgressMax);
  void WebBrowserDocumentComplete(vcl::TObject* Sender, const vcl::String& URL);
  void Button1Click(vcl::TObject* Sender);
  void sbCaptchaClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);

  // Goes to the request page.
  void IniciaConsulta();
  void PreencheCNPJ();
  void MostraCaptcha(bool Mostra);
  void PegaDados();
  void ConsultaQSA();
  void PegaDadosQSA();
  bool IsCnpj();
  // The page's elements of a tag; raises when the page is no HTML document or has no body.
  std::vector<Funcoes::TElementoHtml> GetElementsByTagName(const vcl::String& Tag);

private:
  // Loads a page into the browser control and runs the page-loaded handler; failures reach the
  // standard error box.
  void Carrega(bool post, const vcl::String& url, const std::string& corpo);
  // Sends the form that holds the element, the element as the one clicked.
  void Submete(const Funcoes::TElementoHtml& Botao, const std::vector<std::pair<vcl::String, vcl::String>>& Valores);

  std::unique_ptr<Funcoes::TSessaoWeb> sessao_;
  std::unique_ptr<Funcoes::TDocumentoHtml> htmlDoc;
  bool carregando_ = false;   // writing a loaded page into the control
  bool reiniciando_ = false;  // a new query started by an unexpected page
  bool captcha_ = false;      // a captcha is shown
};

// The open look-up screen, set by its FormCreate (nullptr when there is none).
extern TFmConsultaReceita* FmConsultaReceita;

VX_LAYOUT_DECLARE(TFmConsultaReceita)
