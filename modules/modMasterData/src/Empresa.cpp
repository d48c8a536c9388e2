#include "Empresa.h"

#include <algorithm>
#include <filesystem>

#include "Consultas.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Login.h"
#include "NFe/Assinatura.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kEmpresa{
    .Tabela = "tbEmpresa",
    .ContaUso = false,
    .Raiz = "EMPRESA",
    .Chave = "EMP_PAT",
    .EdAlterar = "DBEdit1",
    .AcessoIncluir = false,
    // The company is what every user gets: a change needs the right.
    .AcessoAlterar = true,
    .AcessoExcluir = false,
    .GradeAlterar = false,
    .ChaveFixa = false,
    .Duplicada = "",
    .LogTela = "EMPRESA",
    .ChaveLog = "EMP_CNPJ",
};

// The folder of the workstation's certificates (PKCS#12 files): key "DiretorioCertificados" of
// section "NFe" in "NFe.ini", by default "certificados" in the installation folder.
String PastaCertificados() {
  String p = Trim(Funcoes::LeIni("NFe", "DiretorioCertificados", "NFe.ini"));
  if (p.empty()) p = InstallDir() + "certificados";
  return IncludeTrailingPathDelimiter(p);
}

String Data(TField* f) { return f->IsNull() ? String() : DateToStr(f->AsDateTime()); }

// The logo's size: a larger bitmap is reduced to the box; any picture above the bytes is refused.
constexpr int kLogoLargura = 600, kLogoAltura = 300;
constexpr size_t kLogoMaxBytes = 1024 * 1024;

}  // namespace

VX_LAYOUT_INHERITED(TfmEmpresa, TfmCadastro,
                    VX_MEMBERS(EdtCertNFe, EdtSenhaNFe, edtSerie, edtIdToken, edtToken, edtValidade, cbRegime, cbModelo,
                               cbPorta, RgImpressora, lbCertificados, ImgLogo, PnLogo)
                    VX_HANDLERS(FormClose, RgImpressoraClick, Button1Click, btnAlterarCertificadoClick,
                                EdtCertNFeChange, EdtSenhaNFeExit, BtnLogoClick, BtnLimpaLogoClick))

TfmEmpresa::TfmEmpresa(TComponent* AOwner) : TfmCadastro(AOwner, kEmpresa) { LoadLayout(this); }

// The company table belongs to the host: it stays open.
void TfmEmpresa::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TfmEmpresa::MostraRegistro() {
  TDataSet* t = Dados();
  Funcoes::ExecutaRefresh(*t);  // the row as stored now, the current row kept
  EdtSenhaNFe->SetText(t->FieldByName("EMP_EMAIL_SENHA")->AsString());
  const String regime = Trim(t->FieldByName("EMP_REGIME_TRIB")->AsString());
  cbRegime->SetItemIndex(-1);
  for (int i = 0; i < cbRegime->Items().Count(); ++i)
    if (!regime.empty() && cbRegime->Items()[i].rfind(regime, 0) == 0) cbRegime->SetItemIndex(i);
  CarregaDadosNFCe();
  EdtCertNFeChange(nullptr);
  MostraLogo();
}

void TfmEmpresa::MostraLogo() {
  TField* f = Dados() ? Dados()->FindField("EMP_LOGO") : nullptr;
  const String bytes = f && !f->IsNull() ? String(f->Value().AsBytes()) : String();
  ImgLogo->Picture().Clear();
  ImgLogo->Picture().Data = bytes;
  PnLogo->SetVisible(bytes.empty());
}

void TfmEmpresa::BtnLogoClick(TObject*) {
  TDataSet* t = Dados();
  if (!t || !(t->State() == dsEdit || t->State() == dsInsert)) return;
  TOpenDialog dlg(this);
  dlg.Title = "Logo da Empresa";
  dlg.Filter = "Bitmaps (*.bmp)|*.bmp";
  if (!dlg.Execute() || Trim(dlg.FileName).empty()) return;
  String bytes;
  if (!TryReadFileBytes(dlg.FileName, bytes) || bytes.empty()) {
    UIDriver().MessageBox("Não foi possível ler o arquivo " + dlg.FileName + ".", "Erro", MB_OK | MB_ICONERROR);
    return;
  }
  Funcoes::ReduzBitmap(bytes, kLogoLargura, kLogoAltura);
  if (bytes.size() > kLogoMaxBytes) {
    UIDriver().MessageBox("O logo pode ter no máximo " + IntToStr(int64_t(kLogoMaxBytes / 1024)) +
                              " KB; o arquivo escolhido tem " + IntToStr(int64_t((bytes.size() + 1023) / 1024)) + " KB.",
                          "Logo da Empresa", MB_OK | MB_ICONWARNING);
    return;
  }
  t->FieldByName("EMP_LOGO")->SetAsVariant(Variant(Bytes{std::string(bytes)}));
  ImgLogo->Picture().Data = bytes;
  PnLogo->SetVisible(false);
}

void TfmEmpresa::BtnLimpaLogoClick(TObject*) {
  TDataSet* t = Dados();
  if (!t || !(t->State() == dsEdit || t->State() == dsInsert)) return;
  t->FieldByName("EMP_LOGO")->Clear();
  ImgLogo->Picture().Clear();
  PnLogo->SetVisible(true);
}

void TfmEmpresa::CarregaDadosNFCe() {
  const auto r = cadastros::Consulta("SELECT IDTOKEN, TOKEN, SERIE, IMPTIPO, IMPMODELO, IMPPORTA FROM " +
                                     Funcoes::DBLocal("ECFNFCE"));
  auto texto = [&](size_t i) { return r.empty() || r[0][i].IsNull() ? String() : r[0][i].AsString(); };
  auto indice = [&](size_t i, int n) {
    const int v = r.empty() || r[0][i].IsNull() ? 0 : int(r[0][i].AsInteger());
    return v >= 0 && v < n ? v : 0;
  };
  edtIdToken->SetText(texto(0));
  edtToken->SetText(texto(1));
  edtSerie->SetText(texto(2));
  RgImpressora->SetItemIndex(indice(3, RgImpressora->Items().Count()));
  cbModelo->SetItemIndex(indice(4, cbModelo->Items().Count()));
  cbPorta->SetItemIndex(indice(5, cbPorta->Items().Count()));
  RgImpressoraClick(nullptr);
}

// A fiscal printer ("Normal") needs neither model nor port.
void TfmEmpresa::RgImpressoraClick(TObject*) {
  const bool normal = RgImpressora->ItemIndex() == 1;
  if (normal) {
    cbModelo->SetItemIndex(0);
    cbPorta->SetItemIndex(0);
  }
  cbModelo->SetEnabled(!normal);
  cbPorta->SetEnabled(!normal);
}

void TfmEmpresa::Button1Click(TObject*) {
  lbCertificados->Items().Clear();
  std::vector<String> nomes;
  std::error_code erro;
  for (const auto& e : std::filesystem::directory_iterator(std::string(PastaCertificados()), erro)) {
    const String ext = LowerCase(e.path().extension().string());
    if (e.is_regular_file() && (ext == ".pfx" || ext == ".p12")) nomes.push_back(e.path().filename().string());
  }
  std::sort(nomes.begin(), nomes.end());
  for (const String& n : nomes) lbCertificados->Items().Add(n);
}

void TfmEmpresa::btnAlterarCertificadoClick(TObject*) {
  const int i = lbCertificados->ItemIndex();
  if (i < 0 || !EmEntrada()) return;
  Dados()->FieldByName("EMP_CERT")->SetAsString(lbCertificados->Items()[i]);
}

// The validity of the certificate named; a certificate that cannot be read leaves it as it was.
void TfmEmpresa::EdtCertNFeChange(TObject*) {
  if (!Dados()) return;
  const String nome = Trim(EdtCertNFe->Text());
  if (nome.empty() || nome.find('/') != String::npos) return;
  try {
    const auto c = NFe::TCertificado::DoArquivo(PastaCertificados() + nome, String());
    edtValidade->SetText(DateToStr(c->ValidoAte()));
  } catch (const std::exception&) {
  }
}

void TfmEmpresa::EdtSenhaNFeExit(TObject*) {
  if (EdtSenhaNFe->Text().size() <= 15 || FocusTarget() == SbDesistir) return;
  Mensagem("A senha deve conter até 15 caracteres.", MB_ICONWARNING);
  EdtSenhaNFe->SetText(String());
  SetActiveControl(EdtSenhaNFe);
}

// Back in browse mode (after a confirm or a cancel) the password and the NFC-e controls show what is stored.
void TfmEmpresa::TravaAlteracao(bool travar) {
  if (travar || !Dados()) return;
  Funcoes::ExecutaRefresh(*Dados());
  EdtSenhaNFe->SetText(Dados()->FieldByName("EMP_EMAIL_SENHA")->AsString());
  CarregaDadosNFCe();
  MostraLogo();
}

bool TfmEmpresa::Valida() {
  TDataSet* t = Dados();
  t->FieldByName("EMP_EMAIL_SENHA")->SetAsString(EdtSenhaNFe->Text());
  if (cbRegime->ItemIndex() >= 0) t->FieldByName("EMP_REGIME_TRIB")->SetAsString(cbRegime->Text().substr(0, 1));
  return true;
}

// The company row and the NFC-e settings, rewritten whole, in the confirm's one operation; the
// statements before the Post, so a refusal leaves the row in entry with the input.
void TfmEmpresa::Grava(bool inserindo) {
  const String tabela = Funcoes::DBLocal("ECFNFCE");
  cadastros::Executa("DELETE FROM " + tabela);
  cadastros::Executa("INSERT INTO " + tabela +
                         " (IDTOKEN, TOKEN, IMPTIPO, IMPMODELO, IMPPORTA, SERIE) VALUES (:ID, :TOKEN, :TIPO, :MODELO, "
                         ":PORTA, :SERIE)",
                     {{"ID", Variant(edtIdToken->Text())},
                      {"TOKEN", Variant(edtToken->Text())},
                      {"TIPO", Variant(std::max(0, RgImpressora->ItemIndex()))},
                      {"MODELO", Variant(std::max(0, cbModelo->ItemIndex()))},
                      {"PORTA", Variant(std::max(0, cbPorta->ItemIndex()))},
                      {"SERIE", Variant(edtSerie->Text())}});
  TfmCadastro::Grava(inserindo);
}

String TfmEmpresa::TextoLog(Funcoes::TOperacaoLog, const String&) {
  TDataSet* t = Dados();
  return "ALTERACAO EMPRESA CONT:" + Data(t->FieldByName("EMP_DTCONT")) + " INV:" + Data(t->FieldByName("EMP_DTINV")) +
         " FIS:" + Data(t->FieldByName("EMP_DTFISCAL"));
}
