// The screen report window.
#include "SReport.h"

#include <algorithm>
#include <filesystem>

#include "Funcoes/Email.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelExporta.h"
#include "Funcoes/RelFuncoes.h"
#include "Funcoes/Relatorios.h"
#include "Tabela.h"
#include "VXEdGrid.h"
#include "vcl/comctrls.h"
#include "vcl/clock.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/inifiles.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

// ---------------------------------------------------------------- preview panel

TprPreviewPanel::TprPreviewPanel(TComponent* AOwner) : TWinControl(AOwner) {}

void TprPreviewPanel::SetReport(TprReport* r) {
  if (report_) report_->RemoveFreeNotification(this);
  report_ = r;
  if (report_) report_->FreeNotification(this);
  page_ = 0;
  CancelFind();
}

void TprPreviewPanel::Notification(TComponent* c, TOperation op) {
  TWinControl::Notification(c, op);
  if (op == TOperation::opRemove && c == report_) report_ = nullptr;
}

void TprPreviewPanel::SetScalePercent(int v) { scale_ = std::clamp(v, 10, 1000); }

namespace {
// Layouts place the preview in a screen by its class name.
struct RegistroPreview {
  RegistroPreview() { RegisterClass<TprPreviewPanel>("modCommon"); }
  ~RegistroPreview() { UnRegisterClass("TprPreviewPanel"); }
} registroPreview;
}  // namespace

int TprPreviewPanel::PageCount() const { return report_ ? report_->GetEndPagesCount() : 0; }

String TprPreviewPanel::PaintToPng() const {
  if (page_ < 0 || page_ >= PageCount()) return {};
  return PagePng(report_->GetEndPage(page_), scale_, kMaxLadoPagina);
}

void TprPreviewPanel::SetCurrentPage(int p) {
  if (p >= 0 && p < PageCount()) page_ = p;
}

void TprPreviewPanel::CancelFind() {
  findText_.clear();
  matches_.clear();
  nextMatch_ = 0;
}

void TprPreviewPanel::Find(const String& texto) {
  CancelFind();
  findText_ = texto;
  if (!report_ || texto.empty()) return;
  const String alvo = AnsiUpperCase(texto);
  for (int p = 0; p < report_->GetEndPagesCount(); ++p)
    for (const auto& o : report_->GetEndPage(p).Objects)
      if (AnsiUpperCase(o.GetText()).find(alvo) != String::npos) matches_.push_back(p);
}

bool TprPreviewPanel::FindNext() {
  if (nextMatch_ >= int(matches_.size())) return false;
  page_ = matches_[size_t(nextMatch_++)];
  return true;
}

// ---------------------------------------------------------------- the window

namespace {

const char* const kChaveZoom = "\\Quelvo\\RelWin";

// The installation folder of the system ini file joined with a sub-folder (Windows paths are mapped
// into the installation tree).
String PastaInstalacao(const String& sub) {
  const String pasta = Funcoes::PastaRelatorios();
  if (pasta.empty() || pasta[0] != '/') return MapWindowsPath(pasta + "\\" + sub);
  // Folder names are matched without case, as on the workstations the names come from.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(pasta, ec))
    if (e.is_directory(ec) && SameText(e.path().filename().string(), sub))
      return IncludeTrailingPathDelimiter(pasta) + e.path().filename().string();
  return IncludeTrailingPathDelimiter(pasta) + sub;
}

int LeZoom() {
  TRegistry reg;
  if (reg.OpenKey(kChaveZoom, true) && reg.ValueExists("ScalePercent")) {
    try {
      return int(reg.ReadInteger("ScalePercent"));
    } catch (const ERegistryException&) {
    }
  }
  return 100;
}

void GravaZoom(int v) {
  TRegistry reg;
  if (reg.OpenKey(kChaveZoom, true)) reg.WriteInteger("ScalePercent", v);
}

String RemoveCaracteres(String s, const String& quais) {
  s.erase(std::remove_if(s.begin(), s.end(), [&](char c) { return quais.find(c) != String::npos; }), s.end());
  return s;
}

// What a component of the calling screen puts in the screen table.
enum class TCampoTela { Nenhum, Texto, Memo };

struct TValorTela {
  TCampoTela Tipo = TCampoTela::Nenhum;
  String Valor;
  int Tamanho = 0;
};

TValorTela ValorDe(TComponent* c) {
  TValorTela v;
  auto tamanho = [&](const TControl* ctl, const String& texto) {
    int t = ctl->Width() / 6;
    if (t < Length(texto)) t = Length(texto) + 1;
    return t;
  };
  if (auto* g = dynamic_cast<TVXCustomEdGrid*>(c)) {
    v.Tipo = TCampoTela::Texto;
    v.Valor = g->TextDesc();
    v.Tamanho = tamanho(g, g->Text());
  } else if (auto* m = dynamic_cast<TMemo*>(c)) {
    v.Tipo = TCampoTela::Memo;
    v.Valor = m->Text();
  } else if (auto* cb = dynamic_cast<TComboBox*>(c)) {
    v.Tipo = TCampoTela::Texto;
    v.Valor = cb->Text();
    v.Tamanho = tamanho(cb, v.Valor);
  } else if (dynamic_cast<TEdit*>(c) || dynamic_cast<TMaskEdit*>(c) || dynamic_cast<TDBEdit*>(c)) {
    auto* e = static_cast<TControl*>(c);
    v.Tipo = TCampoTela::Texto;
    v.Valor = e->Text();
    v.Tamanho = tamanho(e, v.Valor);
  } else if (auto* ck = dynamic_cast<TCheckBox*>(c); ck && !dynamic_cast<TDBCheckBox*>(c)) {
    v.Tipo = TCampoTela::Texto;
    v.Valor = ck->Checked() ? "-1" : "0";
    v.Tamanho = tamanho(ck, v.Valor);
  } else if (auto* rg = dynamic_cast<TRadioGroup*>(c)) {
    v.Tipo = TCampoTela::Texto;
    v.Valor = IntToStr(rg->ItemIndex());
    v.Tamanho = tamanho(rg, v.Valor);
  }
  return v;
}

}  // namespace

TFmSReport::TFmSReport(TComponent* AOwner) : TForm(AOwner) {
  SetFormStyle(fsMDIChild);
  SetWindowState(wsMaximized);
  SetPosition(poDefault);
  SetKeyPreview(true);
  SetColor(clWindow);

  ToolBar1 = new TToolBar(this);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetParent(this);
  ToolBar1->SetAlign(alLeft);
  ToolBar1->SetWidth(72);
  ToolBar1->ButtonWidth = 68;
  ToolBar1->ButtonHeight = 36;
  struct TBotao {
    TToolButton** Botao;
    const char* Nome;
    const char* Dica;
    void (TFmSReport::*Evento)(TObject*);
  };
  const TBotao botoes[] = {
      {&BtnImprimir, "BtnImprimir", "Imprimir", &TFmSReport::BtnImprimirClick},
      {&BtnEmail, "BtnEmail", "Enviar por Email", &TFmSReport::BtnEmailClick},
      {&BtnExcel, "BtnExcel", "Salvar em Excel/HTML", &TFmSReport::BtnExcelClick},
      {&BtnPdf, "BtnPdf", "Salvar em PDF", &TFmSReport::BtnPdfClick},
      {&BtnWhatsApp, "BtnWhatsApp", "WhatsApp", &TFmSReport::BtnWhatsAppClick},
      {&BtnLocalizar, "BtnLocalizar", "Localizar", &TFmSReport::BtnLocalizarClick},
      {&BtnAumentar, "BtnAumentar", "Aumentar Fonte", &TFmSReport::BtnAumentarClick},
      {&BtnReduzir, "BtnReduzir", "Reduzir Fonte", &TFmSReport::BtnReduzirClick},
      {&BtnAnterior, "BtnAnterior", "Página Anterior", &TFmSReport::BtnAnteriorClick},
      {&BtnProxima, "BtnProxima", "Próxima Página", &TFmSReport::BtnProximaClick},
      {&BtnFechar, "BtnFechar", "Fechar", &TFmSReport::BtnFecharClick},
  };
  int i = 0;
  for (const auto& b : botoes) {
    auto* t = new TToolButton(this);
    t->SetName(b.Nome);
    t->SetParent(ToolBar1);
    t->SetBounds(0, i * 36, 68, 36);
    t->SetHint(b.Dica);
    t->SetShowHint(true);
    t->ImageIndex = i++;
    auto ev = b.Evento;
    t->OnClick = [this, ev](TObject* s) { (this->*ev)(s); };
    *b.Botao = t;
  }

  prPreviewPanel = new TprPreviewPanel(this);
  prPreviewPanel->SetName("prPreviewPanel");
  prPreviewPanel->SetParent(this);
  prPreviewPanel->SetAlign(alClient);
  prPreviewPanel->SetCursor(crHandPoint);

  prReport1 = new TprReport(this);
  prReport1->SetName("prReport1");
  prReport1->PrinterName = "Virtual printer";
  prReport1->OnUnknownFunction = Funcoes::prReport1UnknownFunction;
  prReport1->Variables().AddVariable("vUsuario");

  Tela = new TClientDataSet(this);
  Tela->SetName("Tela");

  OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnKeyPress = [this](TObject* s, char32_t& k) { FormKeyPress(s, k); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

  prPreviewPanel->SetScalePercent(LeZoom());
}

TFmSReport::~TFmSReport() = default;

void TFmSReport::CriaReport() {
  if (!fForm) fForm = this;
  if (fReport && !fReport->OnUnknownFunction) Funcoes::AnexaFuncoesRelatorio(*fReport);
  CriaTabelaTela();
  prPreviewPanel->SetReport(fReport);
  String arq;
  if (fReport && Funcoes::LocalizaTemplate(fLayout, arq)) {
    fReport->LoadTemplateFromFile(arq, false);
    fReport->Variables().AddVariable("vUsuario")->SetAsString(Funcoes::vUsuario);
    fReport->Variables().AddVariable("vUsuarioEMail")->SetAsString(Funcoes::vUsuarioEMail);
    fReport->PrepareReport();
    prPreviewPanel->SetReport(fReport);
  } else {
    UIDriver().MessageBox("Relatório não foi criado. Layout " + fLayout, "Quelvo ERP", MB_OK | MB_ICONINFORMATION);
  }
  try {
    fTituloCalc = fReport ? fReport->FormatTemplate(fReport->Title) : String();
  } catch (const std::exception&) {
    fTituloCalc.clear();
  }
  delete Tela;
  Tela = nullptr;
}

void TFmSReport::CriaTabelaTela() {
  std::vector<TClientDataSet*> tabelas;
  if (Tela) tabelas.push_back(Tela);
  if (Tabela && Tabela->Tela) tabelas.push_back(Tabela->Tela);
  for (auto* t : tabelas) {
    t->Close();
    t->FieldDefs().Clear();
    t->FieldDefs().Add("Vazio", ftString, 1);
  }
  bool algum = false;
  TCustomForm* origem = fForm ? fForm : this;
  for (int i = 0; i < origem->ComponentCount(); ++i) {
    TComponent* c = origem->Components(i);
    const TValorTela v = ValorDe(c);
    if (v.Tipo == TCampoTela::Nenhum || c->Name().empty()) continue;
    algum = true;
    for (auto* t : tabelas)
      t->FieldDefs().Add(c->Name(), v.Tipo == TCampoTela::Memo ? ftMemo : ftString,
                         v.Tipo == TCampoTela::Memo ? 0 : std::max(v.Tamanho, 1));
  }
  for (auto* t : tabelas) t->CreateDataSet();
  if (algum) TransfereDadosTela();
}

void TFmSReport::TransfereDadosTela() {
  std::vector<TClientDataSet*> tabelas;
  if (Tabela && Tabela->Tela) tabelas.push_back(Tabela->Tela);
  if (Tela) tabelas.push_back(Tela);
  for (auto* t : tabelas) t->Append();
  TCustomForm* origem = fForm ? fForm : this;
  for (int i = 0; i < origem->ComponentCount(); ++i) {
    TComponent* c = origem->Components(i);
    const TValorTela v = ValorDe(c);
    if (v.Tipo == TCampoTela::Nenhum || c->Name().empty()) continue;
    for (auto* t : tabelas) t->FieldByName(c->Name())->SetAsString(v.Valor);
  }
  for (auto* t : tabelas) {
    t->Post();
    t->Last();
  }
}

String TFmSReport::BaseNomeArquivo(bool semBrancos) const {
  const String base = fTituloCalc.empty() ? Caption() : fTituloCalc;
  return RemoveCaracteres(base, semBrancos ? "/\\. " : "/\\.");
}

void TFmSReport::BtnImprimirClick(TObject*) {
  if (fReport && fReport->SetupPrintParams()) fReport->PrintPreparedReport();
}

void TFmSReport::BtnEmailClick(TObject*) {
  const String pasta = Funcoes::RelServicos().PastaArquivos ? Funcoes::RelServicos().PastaArquivos()
                                                            : PastaInstalacao("relatorio");
  const String arquivo = ExcludeTrailingPathDelimiter(pasta) + "/" + BaseNomeArquivo(false) + "_" +
                         FormatDateTime("yyMMddHHmmss", ClockNow()) + ".pdf";
  String erro;
  try {
    Funcoes::GeraPDF(arquivo, fReport, false, false, nullptr, "");
    Funcoes::EnviaOutLook(fEmail, "", "", fTituloCalc, "", arquivo, true, true, erro);
  } catch (...) {
    DeleteFile(arquivo);
    throw;
  }
  DeleteFile(arquivo);
  if (!Trim(erro).empty())
    UIDriver().MessageBox("Ocorreu um erro ao criar o e-mail.\r" + erro,
                          "Erro", MB_OK | MB_ICONWARNING);
}

void TFmSReport::BtnExcelClick(TObject*) { Funcoes::ExportaPrtXls(prPreviewPanel->Report()); }

void TFmSReport::BtnPdfClick(TObject*) {
  const String arquivo = Funcoes::PerguntaArquivoSalvar(fTituloCalc, "pdf");
  if (!arquivo.empty()) Funcoes::GeraPDF(arquivo, fReport, true, false, nullptr, "");
}

void TFmSReport::BtnWhatsAppClick(TObject*) {
  const String pasta = InstallDir() + "WhatsApp";
  if (!DirectoryExists(pasta)) {
    UIDriver().MessageBox("Funcionalidade não disponível.", "Quelvo ERP", MB_OK | MB_ICONINFORMATION);
    return;
  }
  {
    TIniFile ini(pasta + "/ConfTInject.ini");
    ini.WriteString("Informacao", "Usuario Logado", Funcoes::vUsuario);
    ini.UpdateFile();
  }
  const String base = BaseNomeArquivo(true) + "_" + FormatDateTime("yyMMddHHmmss", ClockNow());
  const String pdf = InstallDir() + "Relatorio/" + base + ".pdf";
  Funcoes::Ocupado(true, this, true);
  try {
    Funcoes::GeraPDF(pdf, fReport, false, false, nullptr, "");
    Funcoes::RelServicos().Executa(pasta + "/uWhatsApp.exe", {pdf});
  } catch (...) {
    Funcoes::Ocupado(false, this, true);
    throw;
  }
  Funcoes::Ocupado(false, this, true);
}

void TFmSReport::BtnLocalizarClick(TObject* Sender) {
  prPreviewPanel->CancelFind();
  String texto;
  if (!UIDriver().InputQuery("Localizar", "Localizar:", texto)) return;
  prPreviewPanel->Find(texto);
  FindDialog1Find(Sender);
}

void TFmSReport::FindDialog1Find(TObject*) { prPreviewPanel->FindNext(); }

void TFmSReport::BtnAumentarClick(TObject*) { prPreviewPanel->SetScalePercent(prPreviewPanel->ScalePercent() + 10); }

void TFmSReport::BtnReduzirClick(TObject*) { prPreviewPanel->SetScalePercent(prPreviewPanel->ScalePercent() - 10); }

void TFmSReport::BtnAnteriorClick(TObject*) {
  if (prPreviewPanel->CurrentPage() > 0) prPreviewPanel->SetCurrentPage(prPreviewPanel->CurrentPage() - 1);
}

void TFmSReport::BtnProximaClick(TObject*) {
  if (prPreviewPanel->CurrentPage() < prPreviewPanel->PageCount() - 1)
    prPreviewPanel->SetCurrentPage(prPreviewPanel->CurrentPage() + 1);
}

void TFmSReport::BtnFecharClick(TObject*) { Close(); }

void TFmSReport::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    Close();
  }
}

void TFmSReport::FormKeyPress(TObject*, char32_t& Key) {
  if (Key == U'+') {
    BtnAumentarClick(this);
    Key = 0;
  } else if (Key == U'-') {
    BtnReduzirClick(this);
    Key = 0;
  }
}

void TFmSReport::FormClose(TObject*, TCloseAction& Action) {
  GravaZoom(prPreviewPanel->ScalePercent());
  Action = caFree;
}
