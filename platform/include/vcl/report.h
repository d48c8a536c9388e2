// Report engine: graphic and text reports loaded from template files, prepared into pages that
// code can read, previewed, printed and exported (PDF for graphic reports, fixed-width text in the
// file's code page for text reports). The template format is described in src/report/FORMAT.md.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vcl/classes.h"
#include "vcl/graphics.h"

namespace vcl {

class TDataSet;

// Template, expression and export errors ("Erro no relatório: ...").
class EReportError : public Exception {
public:
  using Exception::Exception;
};

// ---------------------------------------------------------------- prepared pages
// Graphic pages: sizes in tenths of a millimetre, object rectangles in page pixels (96 per inch).
constexpr int kReportPixelsPerInch = 96;

struct TprPageInfo {
  int Width = 2100, Height = 2970;  // tenths of a millimetre, as the page lies (landscape swapped)
  int Orientation = 0;              // 0 portrait, 1 landscape
  int LeftMargin = 100, TopMargin = 100, RightMargin = 100, BottomMargin = 100;
  bool SameSettings(const TprPageInfo& o) const {
    return Width == o.Width && Height == o.Height && LeftMargin == o.LeftMargin && TopMargin == o.TopMargin &&
           RightMargin == o.RightMargin && BottomMargin == o.BottomMargin;
  }
};

enum class TprObjKind { Memo, Rich, Image, Shape, BarCode };

struct TprFrameLine {
  bool Show = false;
  int Style = 0;  // 0 solid, 1 dash, 2 dot
  TColor Color = clBlack;
  int Width = 1;
};

struct TprFontRec {
  String Name = "Arial";
  int Size = 10;  // points
  TColor Color = clBlack;
  TFontStyles Style;
};

// One bar of a barcode: offset from the object's left edge and width, in pixels.
struct TprBar {
  double X = 0, Width = 0;
};

struct TprObjRec {
  TprObjKind Kind = TprObjKind::Memo;
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // page pixels
  // memo and rich text
  std::vector<String> Lines;
  TprFrameLine LeftLine, TopLine, RightLine, BottomLine;
  TColor FillColor = clNone;
  int HAlign = 0;  // 0 left, 1 centre, 2 right
  int VAlign = 0;  // 0 top, 1 centre, 2 bottom
  bool Vertical = false;
  TprFontRec Font;
  // image
  TPicture Picture;
  int DrawMode = 0;  // 0 and 2 keep proportions, others stretch
  // shape: 0 horizontal line, 1 rectangle, 3 vertical line
  int ShapeStyle = 0;
  int PenWidth = 1;
  TColor PenColor = clBlack;
  // barcode
  String BarCodeType;  // "EAN13", "CODE128", "I25"
  String BarCodeText;  // the encoded text (EAN-13 with its check digit)
  std::vector<TprBar> Bars;
  String GetText() const;  // lines joined with CR LF
};

struct TprEndPage {
  TprPageInfo PageInfo;
  std::vector<TprObjRec> Objects;
};

// Text pages: lines of characters (UTF-8 in memory; the export writes the code page).
struct TprTxEndPage {
  std::vector<String> Lines;
};

// ---------------------------------------------------------------- variables
class TprVariable {
public:
  explicit TprVariable(String name) : Name(std::move(name)) {}
  String Name;
  Variant Value;
  String Formula;  // when not empty, evaluated where the variable is used
  void SetAsString(const String& v) { Value = v; Formula.clear(); }
  void SetAsDouble(double v) { Value = v; Formula.clear(); }
  void SetAsInteger(int64_t v) { Value = Variant(static_cast<long long>(v)); Formula.clear(); }
  void SetAsDateTime(TDateTime v) { Value = Variant::FromDate(v); Formula.clear(); }
  void SetFormula(const String& f) { Formula = f; }
  String AsString() const { return Value.AsString(); }
};

class TprVariables {
public:
  TprVariables();
  ~TprVariables();
  // Adds a variable, or returns the existing one of that name (compared without case).
  TprVariable* AddVariable(const String& name);
  TprVariable* ByName(std::string_view name) const;  // nullptr when absent
  TprVariable* operator[](std::string_view name) const { return ByName(name); }
  int Count() const { return int(items_.size()); }
  TprVariable* Items(int i) const { return items_.at(size_t(i)).get(); }
  void Clear() { items_.clear(); }

private:
  std::vector<std::unique_ptr<TprVariable>> items_;
};

// ---------------------------------------------------------------- report values
enum class TprValueKind { Sum, Count, Min, Max, Avg };
enum class TprResetOn { Report, Group, Page };

struct TprValueDef {
  String Name;
  TprValueKind Kind = TprValueKind::Sum;
  String Formula;   // expression summed for each detail row
  String DataSet;   // the rows that count; empty = the dataset of the first detail band
  TprResetOn ResetOn = TprResetOn::Report;
  String Group;     // group name for TprResetOn::Group
};

// ---------------------------------------------------------------- events
using TprValues = std::vector<Variant>;
// Functions a template calls that the engine does not know. Parameters[0] is the first argument.
using TprUnknownFunctionEvent = std::function<void(TObject* Sender, const String& FuncName,
                                                   const TprValues& Parameters, int ParametersCount,
                                                   Variant& Value, bool& IsProcessed)>;
using TprUnknownVariableEvent =
    std::function<void(TObject* Sender, const String& VarName, Variant& Value, bool& IsProcessed)>;

// ---------------------------------------------------------------- outside services
// Printing, the print set-up dialog and the preview go through these hooks, so that the host installs
// real ones and tests record them. Defaults: printing hands a PDF (graphic) or the text file (text)
// to the system's print command "lp" (argument list, no shell); the set-up dialog answers true;
// the preview raises EReportError (no window system).
class TprCustomReport;
struct TprPrintJob {
  TprCustomReport* Report = nullptr;
  String FileName;      // the PDF or text file to print
  String PrinterName;   // the report's, else the application's selected printer; empty: the default
  int Copies = 1;
};
struct TprReportServices {
  std::function<void(const TprPrintJob&)> Print;
  std::function<bool(TprCustomReport&)> PrintSetup;
  std::function<void(TprCustomReport&, bool modal)> Preview;
};
TprReportServices& ReportServices();
// Looks up datasets the template names that are neither added to the report nor owned by its owner
// (for example the shared data module's tables). nullptr when unknown.
using TprDataSetResolver = std::function<TDataSet*(const String& name)>;
void SetReportDataSetResolver(TprDataSetResolver r);

// ---------------------------------------------------------------- printers
// The application's printer object over the system's print queues (CUPS). The queues and the
// system default are asked of "lpstat" (found on PATH, started without a shell) on each call.
class TPrinter {
public:
  // Queue names ("lpstat -e"); empty when there are none or lpstat cannot run.
  std::vector<String> Printers() const;
  // The system default queue ("lpstat -d"); "" when there is none.
  String DefaultPrinter() const;
  // The queue selected by the application, else the system default.
  String DeviceName() const;
  // Selects a queue for the application; "" goes back to the system default.
  void SetDeviceName(const String& name) { selected_ = name; }
  const String& Selected() const { return selected_; }

private:
  String selected_;
};
TPrinter& Printer();

// Text measuring with the fonts the PDF output draws with (pixels at 96 per inch).
struct TprPoint {
  int X = 0, Y = 0;
  bool operator==(const TprPoint&) const = default;
};
class TprCanvas {
public:
  TprFontRec Font;
  int TextWidth(const String& text) const;
  int TextHeight(const String& text) const;
};

// ---------------------------------------------------------------- report components
struct TprTemplate;    // the loaded template (src/report)
class TprEngine;

class TprCustomReport : public TComponent {
public:
  explicit TprCustomReport(TComponent* AOwner, bool text);
  ~TprCustomReport() override;

  bool IsText() const { return text_; }
  // Template
  void ClearTemplate();
  void LoadTemplateFromFile(const String& fileName, bool merge = false);  // EReportError / EInOutError
  void LoadTemplate(const String& text, const String& sourceName = "");
  bool HasTemplate() const;
  String Title;  // from the template; may contain [expressions]

  // Datasets named by the template: added ones first, then the owner's components, then the resolver.
  void AddDataSet(const String& name, TDataSet* ds);
  void RemoveDataSet(const String& name);

  TprVariables& Variables() { return variables_; }
  std::vector<TprValueDef>& Values();  // the template's report values (code may add more)

  TprUnknownFunctionEvent OnUnknownFunction;
  TprUnknownVariableEvent OnUnknownVariable;
  TNotifyEvent OnPrintComplete;

  // Runs the template over the data into end pages. False when there is no template;
  // EReportError on an error of the template (unknown field, function, variable, bad expression).
  bool PrepareReport();
  bool Prepared() const { return prepared_; }
  // Evaluates the [expressions] of a text with the report's variables and datasets.
  String FormatTemplate(const String& text);

  // Print set-up dialog (false when cancelled), printing and preview of the prepared pages.
  String PrinterName;
  int Copies = 1;
  bool SetupPrintParams();
  void PrintPreparedReport();
  void PreviewPreparedReport(bool modal = false);

  // Export of the prepared pages to ExportFileName with ExportFilter; the page selection is a
  // list like "1-3,5" (empty: all pages).
  String ExportFileName;
  String ExportFilter;
  String ExportPages;
  bool ExportTo();

  // Component glue
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  friend class TprEngine;
  TDataSet* FindDataSet(const String& name) const;
  virtual void ClearPages() = 0;
  virtual void WriteExport(const String& fileName, const std::vector<int>& pages) = 0;
  virtual int PageCount() const = 0;
  virtual void WritePrintFile(const String& fileName) = 0;

  bool text_;
  bool prepared_ = false;
  std::shared_ptr<TprTemplate> template_;
  TprVariables variables_;
  std::vector<TprValueDef> values_;
  std::vector<std::pair<String, TDataSet*>> datasets_;

private:
  friend class TprReport;
  friend class TprTxReport;
};

class TprReport : public TprCustomReport {
public:
  explicit TprReport(TComponent* AOwner = nullptr);
  ~TprReport() override;
  int GetEndPagesCount() const { return int(pages_.size()); }
  const TprEndPage& GetEndPage(int index) const { return pages_.at(size_t(index)); }
  const std::vector<TprEndPage>& EndPages() const { return pages_; }
  // Writes the prepared pages (all, or the listed 0-based indexes) to a PDF file.
  void SaveToPdf(const String& fileName, const std::vector<int>& pages = {}) const;

protected:
  void ClearPages() override { pages_.clear(); }
  void WriteExport(const String& fileName, const std::vector<int>& pages) override;
  int PageCount() const override { return int(pages_.size()); }
  void WritePrintFile(const String& fileName) override { SaveToPdf(fileName); }

private:
  friend class TprEngine;
  std::vector<TprEndPage> pages_;
};

class TprTxReport : public TprCustomReport {
public:
  explicit TprTxReport(TComponent* AOwner = nullptr);
  ~TprTxReport() override;
  int GetEndPagesCount() const { return int(pages_.size()); }
  const TprTxEndPage& GetEndPage(int index) const { return pages_.at(size_t(index)); }
  // The bytes of the text export: lines in the template's code page, each closed by its line end
  // (CR LF by default); pages closed by a form feed when the template asks for one.
  String ExportText(const std::vector<int>& pages = {}) const;
  // Code page of the export: 1252 (default, or the template's), 65001 (UTF-8), or one of the
  // single-byte pages 1250-1258, 437, 850, 852, 860, 866, 28591, 28592, 28605. Characters the page
  // lacks become "?"; an unsupported page raises EReportError and writes nothing.
  int CodePage = 0;  // 0: the template's

protected:
  void ClearPages() override { pages_.clear(); }
  void WriteExport(const String& fileName, const std::vector<int>& pages) override;
  int PageCount() const override { return int(pages_.size()); }
  void WritePrintFile(const String& fileName) override;

private:
  friend class TprEngine;
  std::vector<TprTxEndPage> pages_;
};

// Export code pages of text reports, as the screens name them.
constexpr int prtxcpWIN1251 = 1251;

// "1-3,5" -> {0,1,2,4} (0-based, only pages below count); empty text -> every page.
std::vector<int> TextToPageList(const String& text, int count);

// Writes graphic pages to a PDF file (the drawing used by every PDF output of the system).
void WritePdf(const String& fileName, const std::vector<TprEndPage>& pages, const std::vector<int>& select = {});

// One graphic page drawn as a PNG picture at the scale in percent (100: 96 pixels per inch), white
// behind; the scale is lowered so that no side passes maxSide pixels (0: no bound).
String PagePng(const TprEndPage& page, int scalePercent = 100, int maxSide = 0);

// Barcode bars for an object of the given width in pixels: EAN13 (12 or 13 digits; the check digit is
// computed), CODE128 (sets B and C), I25 (interleaved 2 of 5, even digit count). EReportError on
// text the symbology cannot encode. text receives the encoded text.
std::vector<TprBar> EncodeBarCode(const String& type, const String& value, double width, String* text = nullptr);

}  // namespace vcl
