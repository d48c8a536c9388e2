// Report launching.
#include <filesystem>
#include <memory>

#include "Funcoes/Relatorios.h"

#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "ClassesSis.h"
#include "Funcoes/RelFuncoes.h"
#include "Funcoes/Telas.h"
#include "SReport.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace Funcoes {

namespace {

const char* const kIniSistema = "VX.INI";

// A folder written the Windows way ("C:\VX") is mapped into the installation tree; a POSIX
// folder is joined with "/".
String Caminho(const String& pasta, const String& sub, const String& nome) {
  if (pasta.empty() || pasta[0] != '/') return vcl::MapWindowsPath(pasta + "\\" + sub + "\\" + nome + ".prt");
  const String base = vcl::IncludeTrailingPathDelimiter(pasta);
  String dir = sub;
  if (!vcl::DirectoryExists(base + sub)) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::string(base), ec))
      if (e.is_directory(ec) && vcl::SameText(e.path().filename().string(), sub)) {
        dir = e.path().filename().string();
        break;
      }
  }
  return base + dir + "/" + nome + ".prt";
}

}  // namespace

String NomeTemplateRelatorio(const String& Tipo, const String& Nome, int Layout) {
  String r = Tipo + vcl::Trim(vcl::Copy(Nome, 2, vcl::Length(Nome)));
  if (Layout > 0) r += vcl::IntToStr(Layout);
  return r;
}

String PastaRelatorios() { return LeIni("Caminho", "path", kIniSistema); }

String CaminhoTemplate(const String& Sub, const String& NomeTemplate) {
  return Caminho(PastaRelatorios(), Sub, NomeTemplate);
}

bool LocalizaTemplate(const String& NomeTemplate, String& Arquivo) {
  Arquivo = Caminho(PastaRelatorios(), "layout", NomeTemplate);
  if (vcl::FileExists(Arquivo)) return true;
  Arquivo = Caminho(PastaRelatorios(), "Relatorio", NomeTemplate);
  if (vcl::FileExists(Arquivo)) return true;
  // The installation's own templates first; else those installed with the program.
  const String doPrograma = Caminho(vcl::ExtractFilePath(vcl::ExeName()), "layout", NomeTemplate);
  if (!vcl::FileExists(doPrograma)) return false;
  Arquivo = doPrograma;
  return true;
}

void AvisaTemplateAusente(const String& NomeTemplate) {
  vcl::UIDriver().MessageBox("Relatório não foi criado!" + String(1, '\n') + PastaRelatorios() + "\\Relatorio\\" +
                                 NomeTemplate + ".prt",
                             "Quelvo Sistemas", vcl::MB_OK | vcl::MB_ICONINFORMATION);
}

void Chama_RelatorioWin(vcl::TprReport* Report, const String& Nome, bool EmTela, vcl::TCustomForm* Form,
                        const String& Email, bool Dialogo, const String& Arquivo, bool SoPrepara,
                        bool ImprimePreparado, bool ExportaPreparado, bool Escolhido) {
  AnexaFuncoesRelatorio(*Report);
  if (EmTela && !SoPrepara) {
    if (!Form && vcl::Application) Form = vcl::Application->ActiveForm();
    // One screen report per calling screen.
    if (Form)
      if (auto* anterior = Form->FindComponent("FmSReport")) delete anterior;
    auto* fm = vcl::CreateForm<TFmSReport>(Form);
    fm->SetName("FmSReport");
    fm->SetvForm(Form);
    fm->SetvReport(Report);
    fm->SetvLayout(Nome);
    fm->SetvTitulo("Visualização " + (Form ? Form->Caption() : String()));
    fm->SetCaption(fm->vTitulo());
    fm->SetvEmail(Email);
    fm->CriaReport();
    if (sysJanelas) sysJanelas->AddWindowBar(fm, "modToolbox", "");
    fm->Show();
    return;
  }
  if (ImprimePreparado) {
    if (Report->SetupPrintParams()) Report->PrintPreparedReport();
    return;
  }
  if (ExportaPreparado) {
    Report->ExportTo();
    return;
  }
  String arq;
  if (!LocalizaTemplate(Nome, arq)) {
    AvisaTemplateAusente(Nome);
    return;
  }
  Report->LoadTemplateFromFile(arq, false);
  if (SoPrepara) {
    Report->PrepareReport();
    return;
  }
  if (!Report->PrepareReport()) return;
  if (!Arquivo.empty()) {
    Report->ExportFileName = Arquivo;
    Report->ExportTo();
  } else if (Dialogo) {
    if (Report->SetupPrintParams()) Report->PrintPreparedReport();
  } else {
    Report->PrintPreparedReport();
  }
}

void Chama_RelatorioTxt(vcl::TprTxReport* TxReport, const String& Nome, bool EmTela, bool Dialogo,
                        const String& Arquivo, bool Escolhido) {
  AnexaFuncoesRelatorio(*TxReport);
  String arq;
  if (!LocalizaTemplate(Nome, arq)) {
    AvisaTemplateAusente(Nome);
    return;
  }
  TxReport->LoadTemplateFromFile(arq, false);
  if (!TxReport->PrepareReport()) return;
  if (EmTela) {
    TxReport->PreviewPreparedReport(false);
  } else if (!Arquivo.empty()) {
    TxReport->ExportFileName = Arquivo;
    TxReport->ExportTo();
  } else if (Dialogo) {
    if (TxReport->SetupPrintParams()) TxReport->PrintPreparedReport();
  } else {
    TxReport->PrintPreparedReport();
  }
}

void Chama_Relatorio(vcl::TprReport* Report, vcl::TprTxReport* TxReport, const String& Nome,
                     vcl::TCustomForm* Form, const String& Email, bool EmTela, bool Dialogo, const String& Tipo,
                     const String& Arquivo, bool SoPrepara, bool ImprimePreparado, bool ExportaPreparado) {
  if (Tipo.empty()) {
    int layout = 0;
    String tipo;
    if (!InputBoxImpressao(Nome, layout, tipo)) return;
    const String nome = NomeTemplateRelatorio(tipo, Nome, layout);
    if (tipo == "W")
      Chama_RelatorioWin(Report, nome, EmTela, Form, Email, Dialogo, Arquivo, SoPrepara, ImprimePreparado,
                         ExportaPreparado, true);
    else
      Chama_RelatorioTxt(TxReport, nome, EmTela, Dialogo, Arquivo, true);
    return;
  }
  const String nome = NomeTemplateRelatorio(Tipo, Nome, 0);
  if (Tipo == "W")
    Chama_RelatorioWin(Report, nome, EmTela, Form, Email, Dialogo, Arquivo, SoPrepara, ImprimePreparado,
                       ExportaPreparado, false);
  else
    Chama_RelatorioTxt(TxReport, nome, EmTela, Dialogo, Arquivo, false);
}

String ImpressoraPadrao() {
  String valor = "Nenhuma";
  vcl::TRegistry reg;
  reg.RootKey = vcl::HKEY_CURRENT_USER;
  if (reg.OpenKeyReadOnly("Vozuv\\Parametros") && reg.ValueExists("ImpPadrao")) valor = reg.ReadString("ImpPadrao");
  if (!vcl::Trim(valor).empty() && valor != "Nenhuma") return valor;
  return vcl::Printer().DeviceName();
}

void SelecionaImpressora(String& Nome) {
  std::unique_ptr<vcl::TForm> form(vcl::CreateForm<vcl::TForm>(nullptr));
  form->SetName("PrintDialog");
  form->SetCaption("Imprimir");
  form->SetBorderStyle(vcl::bsDialog);
  form->SetPosition(vcl::poMainFormCenter);
  form->SetBounds(0, 0, 300, 100);

  auto* cbImpressora = new vcl::TComboBox(form.get());
  cbImpressora->SetName("cbImpressora");
  cbImpressora->SetParent(form.get());
  cbImpressora->SetBounds(10, 10, 280, cbImpressora->Height());
  cbImpressora->SetStyle(vcl::csDropDownList);
  for (const String& p : vcl::Printer().Printers()) cbImpressora->Items().Add(p);
  cbImpressora->SetItemIndex(cbImpressora->Items().IndexOf(vcl::Printer().DeviceName()));
  if (cbImpressora->ItemIndex() < 0 && cbImpressora->Items().Count() > 0) cbImpressora->SetItemIndex(0);

  auto* btOk = new vcl::TButton(form.get());
  btOk->SetName("btOk");
  btOk->SetParent(form.get());
  btOk->SetCaption("OK");
  btOk->SetBounds(130, 65, 75, 25);
  btOk->SetModalResult(vcl::mrOk);
  btOk->SetDefault(true);

  auto* btCancelar = new vcl::TButton(form.get());
  btCancelar->SetName("btCancelar");
  btCancelar->SetParent(form.get());
  btCancelar->SetCaption("Cancelar");
  btCancelar->SetBounds(215, 65, 75, 25);
  btCancelar->SetModalResult(vcl::mrCancel);
  btCancelar->SetCancel(true);

  if (form->ShowModal() != vcl::mrOk) vcl::Abort();
  if (cbImpressora->ItemIndex() >= 0) vcl::Printer().SetDeviceName(cbImpressora->Items()[cbImpressora->ItemIndex()]);
  Nome = vcl::Printer().DeviceName();
}

bool VerificaFormatos() {
  bool ok = true;
  if (vcl::Length(vcl::FormatDateTime(vcl::FormatSettings().ShortDateFormat, vcl::Date())) <= 9) {
    vcl::UIDriver().MessageBox("O formato de data deve ser DD/MM/YYYY.", "Quelvo Sistemas",
                               vcl::MB_OK | vcl::MB_ICONINFORMATION);
    ok = false;
  }
  if (vcl::FormatSettings().DecimalSeparator == '.') {
    vcl::UIDriver().MessageBox("O caracter separador de números deve der \",\".", "Quelvo Sistemas",
                               vcl::MB_OK | vcl::MB_ICONINFORMATION);
    ok = false;
  }
  return ok;
}

vcl::TprPoint GetAveCharSizeFat(const vcl::TprCanvas& Canvas) {
  static const String kLetras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  return {Canvas.TextWidth(kLetras) / 52, Canvas.TextHeight(kLetras)};
}

}  // namespace Funcoes
