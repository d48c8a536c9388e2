#include "ConsultaReceita.h"

#include "Funcoes/ConsultaCnpj.h"
#include "Funcoes/Documentos.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"
#include "vcl/webbrowser.h"

using namespace vcl;
using Funcoes::TDocumentoHtml;
using Funcoes::TElementoHtml;

TFmConsultaReceita* FmConsultaReceita = nullptr;

VX_LAYOUT(TFmConsultaReceita,
          VX_MEMBERS(EdtCNPJ, Edit_Inscricao, DtFundacao, img1, sbCaptcha, edtCapcha, Button1, ProgressBar1, WebBrowser,
                     Edit_Nome, Edit_Fantasia, Edit_Endereco, Edit_Numero, Edit_Complemento, Edit_Cep, Edit_Bairro,
                     Edit_Minicipio, Edit_UF, EdtEmail, EdtTelefone, mmCNAE, mmQSA, SbConfirmar, BitBtn1, BtSaida)
          VX_HANDLERS(FormCreate, FormShow, FormClose, WebBrowserBeforeNavigate2, Button1Click, sbCaptchaClick,
                      BitBtn1Click, SbConfirmarClick, BtSaidaClick))

namespace {

const char* const kAtividadePrincipal = "CÓDIGO E DESCRIÇÃO DA ATIVIDADE ECONÔMICA PRINCIPAL";
const char* const kAtividadesSecundarias = "CÓDIGO E DESCRIÇÃO DAS ATIVIDADES ECONÔMICAS SECUNDÁRIAS";
const char* const kNaturezaJuridica = "CÓDIGO E DESCRIÇÃO DA NATUREZA JURÍDICA";

bool Nomeia(const String& url, const char* pagina) { return LowerCase(url).find(LowerCase(pagina)) != String::npos; }

}  // namespace

TFmConsultaReceita::TFmConsultaReceita(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TFmConsultaReceita::~TFmConsultaReceita() {
  if (FmConsultaReceita == this) FmConsultaReceita = nullptr;
}

void TFmConsultaReceita::FormCreate(TObject*) {
  FmConsultaReceita = this;
  SetWidth(800);
  sessao_ = Funcoes::NovaSessaoCnpj();
}

void TFmConsultaReceita::FormShow(TObject*) {
  if (Tabela->TbEntidade->State() == dsEdit) {
    EdtCNPJ->SetEnabled(false);
    if (edtCapcha->CanFocus()) SetActiveControl(edtCapcha);
  } else if (EdtCNPJ->CanFocus()) {
    SetActiveControl(EdtCNPJ);
  }
}

void TFmConsultaReceita::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TFmConsultaReceita::BtSaidaClick(TObject*) { Close(); }

// ---------------------------------------------------------------- pages

void TFmConsultaReceita::IniciaConsulta() { WebBrowser->Navigate(Funcoes::EnderecoConsultaCnpj()); }

// An address sent to the control by another screen is loaded through the session.
void TFmConsultaReceita::WebBrowserBeforeNavigate2(TObject*, const String& URL, bool& Cancel) {
  htmlDoc.reset();
  if (carregando_) return;
  Cancel = true;
  Carrega(false, URL, {});
}

void TFmConsultaReceita::WebBrowserProgressChange(TObject*, int Progress, int ProgressMax) {
  try {
    ProgressBar1->SetMax(ProgressMax);
    ProgressBar1->SetPosition(Progress);
  } catch (const std::exception&) {
  }
}

void TFmConsultaReceita::Carrega(bool post, const String& url, const std::string& corpo) {
  htmlDoc.reset();
  try {
    WebBrowserProgressChange(WebBrowser, 0, 100);
    const Funcoes::TPaginaWeb pagina = post ? sessao_->Envia(url, corpo) : sessao_->Abre(url);
    WebBrowserProgressChange(WebBrowser, 100, 100);
    carregando_ = true;
    WebBrowser->Navigate(pagina.Endereco);
    carregando_ = false;
    WebBrowser->LoadDocument(pagina.Corpo);
    htmlDoc = std::make_unique<TDocumentoHtml>(TDocumentoHtml::Le(pagina));
    WebBrowserDocumentComplete(WebBrowser, pagina.Endereco);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    carregando_ = false;
    Application->ShowException(e);
  }
}

void TFmConsultaReceita::WebBrowserDocumentComplete(TObject*, const String& URL) {
  if (Nomeia(URL, "Cnpjreva_Solicitacao2.asp") || Nomeia(URL, "Cnpjreva_Solicitacao_CS.asp")) {
    MostraCaptcha(true);
    return;
  }
  if (Nomeia(URL, "Cnpjreva_Comprovante.asp")) {
    MostraCaptcha(false);
    PegaDados();
    ConsultaQSA();
    return;
  }
  if (Nomeia(URL, "Cnpjreva_qsa.asp")) {
    PegaDadosQSA();
    return;
  }
  // A new query that again ends on a page of this kind stops, instead of asking for it forever.
  if (reiniciando_) {
    Application->MessageBox("Página não reconhecida na consulta à Receita Federal: " + URL, Caption(),
                            MB_ICONINFORMATION);
    return;
  }
  if (Nomeia(URL, "Cnpjreva_Solicitacao.asp"))
    Application->MessageBox("Captcha inválido. Favor iniciar nova consulta.", Caption(), MB_ICONINFORMATION);
  else if (Nomeia(URL, "Cnpjreva_Erro.asp"))
    Application->MessageBox("CNPJ inválido. Favor iniciar nova consulta.", Caption(), MB_ICONINFORMATION);
  reiniciando_ = true;
  IniciaConsulta();
  reiniciando_ = false;
}

std::vector<TElementoHtml> TFmConsultaReceita::GetElementsByTagName(const String& Tag) {
  if (!htmlDoc || !htmlDoc->Valido) throw Exception("Documento HTML inválido");
  if (!htmlDoc->TemCorpo) throw Exception("Não foi possível localizar a tag <body>");
  if (SameText(Tag, "button")) return htmlDoc->Botoes;
  if (SameText(Tag, "img")) return htmlDoc->Imagens;
  std::vector<TElementoHtml> out;
  for (const Funcoes::TFormHtml& f : htmlDoc->Forms)
    for (const TElementoHtml& e : f.Elementos)
      if (SameText(e.Tag, Tag)) out.push_back(e);
  return out;
}

// The captcha image of the request page: fetched in the same session, so that the answer typed
// belongs to it.
void TFmConsultaReceita::MostraCaptcha(bool Mostra) {
  img1->Picture().Clear();
  captcha_ = Mostra;
  Button1->SetEnabled(Mostra);
  sbCaptcha->SetVisible(Mostra);
  if (!Mostra) {
    if (BitBtn1->CanFocus()) SetActiveControl(BitBtn1);
    return;
  }
  if (!htmlDoc || !htmlDoc->Valido) throw Exception("Invalid HTML document");
  if (!htmlDoc->TemCorpo) throw Exception("Cant find <body> element");
  for (const TElementoHtml& i : htmlDoc->Imagens)
    if (SameText(i.Id, "imgCaptcha")) {
      img1->Picture().Data = Funcoes::BaixaImagem(*sessao_, Funcoes::ResolveUrl(htmlDoc->Endereco, i.Src));
      return;
    }
}

bool TFmConsultaReceita::IsCnpj() {
  if (Funcoes::VerCgc(EdtCNPJ->Text())) return true;
  Application->MessageBox("CNPJ Inválido.", Caption(), MB_ICONINFORMATION);
  if (EdtCNPJ->CanFocus()) SetActiveControl(EdtCNPJ);
  EdtCNPJ->SelectAll();
  return false;
}

void TFmConsultaReceita::Button1Click(TObject*) {
  if (!IsCnpj()) return;
  Button1->SetEnabled(false);
  PreencheCNPJ();
  Button1->SetEnabled(captcha_);
}

void TFmConsultaReceita::Submete(const TElementoHtml& Botao, const std::vector<std::pair<String, String>>& Valores) {
  if (!htmlDoc || Botao.Form < 0 || size_t(Botao.Form) >= htmlDoc->Forms.size()) return;
  const Funcoes::TFormHtml form = htmlDoc->Forms[size_t(Botao.Form)];
  const TElementoHtml botao = Botao;
  String acao = Funcoes::ResolveUrl(htmlDoc->Endereco, form.Acao);
  const std::string corpo = Funcoes::CorpoForm(form, Valores, &botao);
  if (SameText(Trim(form.Metodo), "post")) {
    Carrega(true, acao, corpo);
    return;
  }
  acao = acao.substr(0, acao.find_first_of("?#"));
  Carrega(false, corpo.empty() ? acao : acao + "?" + corpo, {});
}

// The CNPJ and the captcha's text into the page's form, which is then sent by its submit button.
void TFmConsultaReceita::PreencheCNPJ() {
  if (!htmlDoc || !htmlDoc->Valido) return;
  String cnpj;
  for (char c : EdtCNPJ->Text())
    if (c != '.' && c != '/' && c != '-') cnpj += c;
  const String campo = Funcoes::CampoCaptchaCnpj();
  std::vector<std::pair<String, String>> valores;
  const TElementoHtml* botao = nullptr;
  for (const Funcoes::TFormHtml& f : htmlDoc->Forms)
    for (const TElementoHtml& e : f.Elementos) {
      if (e.Nome == "cnpj")
        valores.emplace_back(e.Nome, cnpj);
      else if (e.Nome == campo)
        valores.emplace_back(e.Nome, edtCapcha->Text());
      else if (e.Tipo == "submit" && !botao)
        botao = &e;
    }
  if (botao) Submete(*botao, valores);
}

// The card's text: every edit with a hint takes the line after the last line naming its hint.
void TFmConsultaReceita::PegaDados() {
  mmCNAE->Lines().Clear();
  if (!htmlDoc) return;
  std::vector<TCustomEdit*> edits;
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* e = dynamic_cast<TCustomEdit*>(Components(i)); e && !Trim(e->Hint()).empty() && e != mmCNAE && e != mmQSA)
      edits.push_back(e);
  const std::vector<String> linhas = htmlDoc->Linhas();
  for (size_t i = 0; i < linhas.size(); ++i) {
    const String linha = Trim(linhas[i]);
    const String proxima = i + 1 < linhas.size() ? Trim(linhas[i + 1]) : String();
    for (TCustomEdit* e : edits)
      if (linha.find(Trim(e->Hint())) != String::npos) e->SetText(proxima);
    if (linha == kAtividadePrincipal && !proxima.empty()) mmCNAE->Lines().Add(proxima);
    if (linha == kAtividadesSecundarias)
      for (size_t j = i + 1; j < linhas.size(); ++j) {
        const String l = Trim(linhas[j]);
        if (l.empty() || l == kNaturezaJuridica) break;
        mmCNAE->Lines().Add(l);
      }
  }
}

void TFmConsultaReceita::ConsultaQSA() {
  for (const TElementoHtml& b : GetElementsByTagName("button"))
    if (b.Nome == "qsa") {
      if (b.Tipo == "submit") Submete(b, {});
      return;
    }
}

void TFmConsultaReceita::PegaDadosQSA() {
  mmQSA->Lines().Clear();
  if (!htmlDoc) return;
  for (const String& l : htmlDoc->Linhas()) {
    const String linha = Trim(l);
    if (linha.find("Nome/Nome Empresarial") != String::npos || linha.find("Qualificação") != String::npos)
      mmQSA->Lines().Add(linha);
  }
}

// ---------------------------------------------------------------- buttons

void TFmConsultaReceita::sbCaptchaClick(TObject*) {
  IniciaConsulta();
  edtCapcha->SetText("");
  if (edtCapcha->CanFocus()) SetActiveControl(edtCapcha);
}

void TFmConsultaReceita::BitBtn1Click(TObject*) {
  if (Tabela->TbEntidade->State() == dsInsert) {
    EdtCNPJ->SetText("");
    edtCapcha->SetText("");
    if (EdtCNPJ->CanFocus()) SetActiveControl(EdtCNPJ);
  } else {
    edtCapcha->SetText("");
    if (edtCapcha->CanFocus()) SetActiveControl(edtCapcha);
  }
  IniciaConsulta();
}

// The company's data into the partner row being entered; the partner screen saves it.
void TFmConsultaReceita::SbConfirmarClick(TObject*) {
  SbConfirmar->SetEnabled(false);
  try {
    TDataSet* d = Tabela->TbEntidade;
    auto campo = [d](const char* nome) { return d->FieldByName(nome); };
    const String cnpj = EdtCNPJ->Text(), cep = Funcoes::LimpaCpfCnpj(Edit_Cep->Text());
    campo("CNPJ")->SetAsString(cnpj);
    campo("NOME")->SetAsString(Edit_Nome->Text());
    if (!Trim(EdtEmail->Text()).empty()) campo("EMAIL")->SetAsString(EdtEmail->Text());
    if (!Trim(EdtTelefone->Text()).empty()) campo("TELEFONE")->SetAsString(EdtTelefone->Text());
    const String fantasia = Edit_Fantasia->Text();
    campo("FANTASIA")->SetAsString(fantasia.find('*') != String::npos ? Edit_Nome->Text() : fantasia);
    campo("ENDERECO")->SetAsString(Edit_Endereco->Text());
    campo("NUM_END")->SetAsString(Edit_Numero->Text());
    campo("COMPLEMENTO")->SetAsString(Edit_Complemento->Text());
    campo("BAIRRO")->SetAsString(Edit_Bairro->Text());
    campo("CEP")->SetAsString(cep);
    campo("COD_PAIS")->SetAsString("1058");
    if (d->State() == dsInsert) {
      for (const char* c : {"CNPJ_COB", "CNPJ_ENT"}) campo(c)->SetAsString(cnpj);
      for (const char* c : {"CEP_COB", "CEP_ENT"}) campo(c)->SetAsString(cep);
      for (const char* c : {"END_COB", "END_ENT"}) campo(c)->SetAsString(Edit_Endereco->Text());
      for (const char* c : {"BAIRRO_COB", "BAIRRO_ENT"}) campo(c)->SetAsString(Edit_Bairro->Text());
      for (const char* c : {"NUM_COB", "NUM_ENT"}) campo(c)->SetAsString(Edit_Numero->Text());
    }
    const String fundacao = Trim(DtFundacao->EditText());
    if (fundacao != "/  /" && !fundacao.empty()) campo("DATA_FUND")->SetAsDateTime(StrToDate(fundacao));
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Close();
}
