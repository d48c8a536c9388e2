// The screen report window: previews a prepared graphic report, copies the calling screen's edit
// controls into the one-row table `Tela`, and prints, mails, exports or sends the report.
#pragma once

#include <vector>

#include "vcl/forms.h"
#include "vcl/report.h"

namespace vcl {
class TClientDataSet;
class TToolBar;
class TToolButton;
}  // namespace vcl

// The preview of a prepared graphic report: zoom, current page and text search over the pages.
class TprPreviewPanel : public vcl::TWinControl {
public:
  explicit TprPreviewPanel(vcl::TComponent* AOwner);
  vcl::TprReport* Report() const { return report_; }
  void SetReport(vcl::TprReport* r);
  int ScalePercent() const { return scale_; }
  // Kept between 10 and 1000 percent.
  void SetScalePercent(int v);
  int PageCount() const;
  int CurrentPage() const { return page_; }  // 0-based
  void SetCurrentPage(int p);
  // Search: the pages of the objects whose text holds the text (without case), in page order.
  void CancelFind();
  void Find(const vcl::String& texto);
  // Moves to the next match; false when there is none further.
  bool FindNext();
  const vcl::String& FindText() const { return findText_; }
  // The current page drawn at the panel's scale (no side above kMaxLadoPagina pixels); empty when
  // there is no prepared page.
  static constexpr int kMaxLadoPagina = 4000;
  vcl::String PaintToPng() const;

  void Notification(vcl::TComponent* c, vcl::TOperation op) override;

private:
  vcl::TprReport* report_ = nullptr;
  int scale_ = 100;
  int page_ = 0;
  vcl::String findText_;
  std::vector<int> matches_;
  int nextMatch_ = 0;
};

class TFmSReport : public vcl::TForm {
public:
  explicit TFmSReport(vcl::TComponent* AOwner);
  ~TFmSReport() override;

  vcl::TprReport* vReport() const { return fReport; }
  void SetvReport(vcl::TprReport* r) { fReport = r; }
  const vcl::String& vLayout() const { return fLayout; }
  void SetvLayout(const vcl::String& v) { fLayout = v; }
  const vcl::String& vTitulo() const { return fTitulo; }
  void SetvTitulo(const vcl::String& v) { fTitulo = v; }
  const vcl::String& vEmail() const { return fEmail; }
  void SetvEmail(const vcl::String& v) { fEmail = v; }
  vcl::TCustomForm* vForm() const { return fForm; }
  void SetvForm(vcl::TCustomForm* f) { fForm = f; }
  const vcl::String& TituloCalc() const { return fTituloCalc; }

  void CriaReport();
  void CriaTabelaTela();
  void TransfereDadosTela();

  // Tool buttons and keys.
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnEmailClick(vcl::TObject* Sender);
  void BtnExcelClick(vcl::TObject* Sender);
  void BtnPdfClick(vcl::TObject* Sender);
  void BtnWhatsAppClick(vcl::TObject* Sender);
  void BtnLocalizarClick(vcl::TObject* Sender);
  void BtnAumentarClick(vcl::TObject* Sender);
  void BtnReduzirClick(vcl::TObject* Sender);
  void BtnAnteriorClick(vcl::TObject* Sender);
  void BtnProximaClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void FindDialog1Find(vcl::TObject* Sender);
  void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

  TprPreviewPanel* prPreviewPanel = nullptr;
  vcl::TToolBar* ToolBar1 = nullptr;
  vcl::TToolButton *BtnImprimir = nullptr, *BtnEmail = nullptr, *BtnExcel = nullptr, *BtnPdf = nullptr,
                   *BtnWhatsApp = nullptr, *BtnLocalizar = nullptr, *BtnAumentar = nullptr,
                   *BtnReduzir = nullptr, *BtnAnterior = nullptr, *BtnProxima = nullptr, *BtnFechar = nullptr;
  vcl::TprReport* prReport1 = nullptr;
  vcl::TClientDataSet* Tela = nullptr;  // freed once the report is prepared

private:
  vcl::TprReport* fReport = nullptr;
  vcl::String fLayout, fTitulo, fTituloCalc, fEmail;
  vcl::TCustomForm* fForm = nullptr;
  vcl::String BaseNomeArquivo(bool semBrancos) const;
};
