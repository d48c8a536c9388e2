// Report components: template loading, datasets, variables, printing, preview and export.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine.h"
#include "vcl/paths.h"

extern char** environ;

namespace vcl {

namespace {

TprDataSetResolver& Resolver() {
  static TprDataSetResolver r;
  return r;
}

void DefaultPrint(const TprPrintJob& job) {
  std::vector<String> args{"lp"};
  if (!job.PrinterName.empty()) args.insert(args.end(), {"-d", job.PrinterName});
  if (job.Copies > 1) args.insert(args.end(), {"-n", IntToStr(job.Copies)});
  args.push_back(job.FileName);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, "lp", nullptr, nullptr, argv.data(), environ) != 0)
    throw EReportError("Não foi possível imprimir: o comando de impressão \"lp\" não está disponível.");
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw EReportError("Não foi possível imprimir: o comando de impressão falhou.");
}

String TempFileName(const String& ext) {
  const char* dir = std::getenv("TMPDIR");
  String t = IncludeTrailingPathDelimiter(dir && *dir ? dir : "/tmp") + "vxrel_XXXXXX";
  int fd = mkstemp(t.data());
  if (fd < 0) throw EReportError("Não foi possível criar um arquivo temporário para impressão.");
  close(fd);
  std::remove(t.c_str());
  return t + ext;
}

String HtmlEscape(const String& s) {
  String r;
  for (char c : s) {
    switch (c) {
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '&': r += "&amp;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

String CssColor(TColor c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return buf;
}

// Simple HTML of graphic pages: one positioned box per text object.
String PagesToHtml(const String& title, const std::vector<TprEndPage>& pages, const std::vector<int>& sel) {
  String h = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) +
             "</title></head><body>\n";
  for (int i : sel) {
    const TprEndPage& p = pages[size_t(i)];
    const int w = int(p.PageInfo.Width * 96 / 254), ht = int(p.PageInfo.Height * 96 / 254);
    h += "<div style=\"position:relative;width:" + IntToStr(w) + "px;height:" + IntToStr(ht) +
         "px;page-break-after:always\">\n";
    for (auto& o : p.Objects) {
      if (o.Kind != TprObjKind::Memo && o.Kind != TprObjKind::Rich) continue;
      String style = "position:absolute;left:" + IntToStr(o.Left) + "px;top:" + IntToStr(o.Top) +
                     "px;width:" + IntToStr(o.Right - o.Left) + "px;height:" + IntToStr(o.Bottom - o.Top) +
                     "px;font-family:'" + HtmlEscape(o.Font.Name) + "';font-size:" + IntToStr(o.Font.Size) + "pt";
      if (o.Font.Style.Contains(fsBold)) style += ";font-weight:bold";
      if (o.Font.Style.Contains(fsItalic)) style += ";font-style:italic";
      if (o.Font.Color >= 0 && o.Font.Color != clBlack) style += ";color:" + CssColor(o.Font.Color);
      if (o.HAlign == 1) style += ";text-align:center";
      if (o.HAlign == 2) style += ";text-align:right";
      String text;
      for (size_t k = 0; k < o.Lines.size(); ++k) text += (k ? "<br>" : "") + HtmlEscape(o.Lines[k]);
      h += "<div style=\"" + style + "\">" + text + "</div>\n";
    }
    h += "</div>\n";
  }
  return h + "</body></html>\n";
}

}  // namespace

String TprObjRec::GetText() const {
  String r;
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (i) r += "\r\n";
    r += Lines[i];
  }
  return r;
}

// ---------------------------------------------------------------- variables
TprVariables::TprVariables() = default;
TprVariables::~TprVariables() = default;

TprVariable* TprVariables::AddVariable(const String& name) {
  if (TprVariable* v = ByName(name)) return v;
  items_.push_back(std::make_unique<TprVariable>(name));
  return items_.back().get();
}

TprVariable* TprVariables::ByName(std::string_view name) const {
  for (auto& v : items_)
    if (SameText(v->Name, name)) return v.get();
  return nullptr;
}

// ---------------------------------------------------------------- services
TprReportServices& ReportServices() {
  static TprReportServices s{
      DefaultPrint,
      [](TprCustomReport&) { return true; },
      [](TprCustomReport&, bool) {
        throw EReportError("Visualização de relatório indisponível: nenhuma interface instalada.");
      },
  };
  return s;
}

void SetReportDataSetResolver(TprDataSetResolver r) { Resolver() = std::move(r); }

std::vector<int> TextToPageList(const String& text, int count) {
  std::vector<int> r;
  std::vector<bool> seen(size_t(std::max(count, 0)), false);
  auto add = [&](int64_t p) {
    if (p >= 1 && p <= count && !seen[size_t(p - 1)]) {
      seen[size_t(p - 1)] = true;
      r.push_back(int(p - 1));
    }
  };
  if (Trim(text).empty()) {
    for (int i = 0; i < count; ++i) r.push_back(i);
    return r;
  }
  for (const String& part : SplitString(text, ",")) {
    const String p = Trim(part);
    if (p.empty()) continue;
    const size_t dash = p.find('-');
    int64_t a, b;
    if (dash == String::npos) {
      if (!TryStrToInt(p, a)) throw EReportError("Lista de páginas inválida: " + text);
      add(a);
      continue;
    }
    if (!TryStrToInt(Trim(p.substr(0, dash)), a) || !TryStrToInt(Trim(p.substr(dash + 1)), b))
      throw EReportError("Lista de páginas inválida: " + text);
    for (int64_t k = a; k <= std::min<int64_t>(b, count); ++k) add(k);
  }
  return r;
}

// ---------------------------------------------------------------- TprCustomReport
TprCustomReport::TprCustomReport(TComponent* AOwner, bool text) : TComponent(AOwner), text_(text) {}
TprCustomReport::~TprCustomReport() {
  for (auto& [name, ds] : datasets_)
    if (ds) RemoveFreeNotification(static_cast<TComponent*>(ds));
}

void TprCustomReport::ClearTemplate() {
  template_.reset();
  Title.clear();
  variables_.Clear();
  values_.clear();
  prepared_ = false;
  ClearPages();
}

void TprCustomReport::LoadTemplate(const String& text, const String& sourceName) {
  String t = text;
  if (t.compare(0, 3, "\xEF\xBB\xBF") == 0) t.erase(0, 3);
  auto tpl = ParseTemplate(t, sourceName);
  if (tpl->text != text_)
    throw EReportError("O modelo " + sourceName + (text_ ? " não é de relatório texto." : " não é de relatório gráfico."));
  ClearTemplate();
  template_ = std::move(tpl);
  Title = template_->title;
  for (auto& v : template_->vars) {
    TprVariable* var = variables_.AddVariable(v.name);
    var->Value = v.value;
    var->Formula = v.formula;
  }
  values_ = template_->values;
}

void TprCustomReport::LoadTemplateFromFile(const String& fileName, bool merge) {
  String data;
  if (!TryReadFileBytes(fileName, data)) throw EReportError("Não foi possível ler o modelo " + fileName);
  LoadTemplate(data, fileName);
}

bool TprCustomReport::HasTemplate() const { return template_ != nullptr; }

std::vector<TprValueDef>& TprCustomReport::Values() { return values_; }

void TprCustomReport::AddDataSet(const String& name, TDataSet* ds) {
  RemoveDataSet(name);
  datasets_.emplace_back(name, ds);
  if (ds) FreeNotification(static_cast<TComponent*>(ds));
}

void TprCustomReport::RemoveDataSet(const String& name) {
  for (size_t i = 0; i < datasets_.size(); ++i)
    if (SameText(datasets_[i].first, name)) {
      datasets_.erase(datasets_.begin() + long(i));
      return;
    }
}

void TprCustomReport::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  for (size_t i = datasets_.size(); i-- > 0;)
    if (static_cast<TComponent*>(datasets_[i].second) == AComponent) datasets_.erase(datasets_.begin() + long(i));
}

TDataSet* TprCustomReport::FindDataSet(const String& name) const {
  for (auto& [n, ds] : datasets_)
    if (SameText(n, name)) return ds;
  if (Owner())
    if (auto* ds = dynamic_cast<TDataSet*>(Owner()->FindComponent(name))) return ds;
  if (Resolver()) return Resolver()(name);
  return nullptr;
}

bool TprCustomReport::PrepareReport() {
  prepared_ = false;
  if (!template_) return false;
  ClearPages();
  TprEngine engine(*this, template_.get());
  try {
    engine.Prepare();
  } catch (const EReportError& e) {
    ClearPages();
    throw EReportError("Erro no relatório " + (template_->source.empty() ? Name() : ExtractFileName(template_->source)) +
                       ": " + e.Message);
  } catch (...) {
    ClearPages();
    throw;
  }
  prepared_ = true;
  return true;
}

String TprCustomReport::FormatTemplate(const String& text) {
  TprEngine engine(*this, template_.get());
  return engine.EvalText(rpt::ParseText(text));
}

bool TprCustomReport::SetupPrintParams() { return ReportServices().PrintSetup(*this); }

void TprCustomReport::PrintPreparedReport() {
  if (!prepared_) throw EReportError("O relatório não foi preparado.");
  TprPrintJob job;
  job.Report = this;
  job.PrinterName = PrinterName.empty() ? Printer().Selected() : PrinterName;
  job.Copies = Copies;
  job.FileName = TempFileName(text_ ? ".txt" : ".pdf");
  try {
    WritePrintFile(job.FileName);
    ReportServices().Print(job);
  } catch (...) {
    DeleteFile(job.FileName);
    throw;
  }
  DeleteFile(job.FileName);
  if (OnPrintComplete) OnPrintComplete(this);
}

void TprCustomReport::PreviewPreparedReport(bool modal) {
  if (!prepared_) throw EReportError("O relatório não foi preparado.");
  ReportServices().Preview(*this, modal);
}

bool TprCustomReport::ExportTo() {
  if (!prepared_) return false;
  if (ExportFileName.empty()) throw EReportError("Arquivo de exportação não informado.");
  WriteExport(ExportFileName, TextToPageList(ExportPages, PageCount()));
  return true;
}

namespace {
#define VX_STR_PROP(Cls, Field)                                                                       \
  TPropInfo{#Field, [](const TComponent& c) { return Variant(static_cast<const Cls&>(c).Field); }, \
            [](TComponent& c, const Variant& v) { static_cast<Cls&>(c).Field = v.AsString(); }}
const TPropInfo kReportProps[] = {
    VX_STR_PROP(TprCustomReport, Title),
    VX_STR_PROP(TprCustomReport, ExportFileName),
    VX_STR_PROP(TprCustomReport, ExportFilter),
    VX_STR_PROP(TprCustomReport, PrinterName),
};
#undef VX_STR_PROP
const TEventInfo kReportEvents[] = {
    {"OnUnknownFunction", [](const TComponent& c) { return bool(static_cast<const TprCustomReport&>(c).OnUnknownFunction); },
     nullptr},
    {"OnUnknownVariable", [](const TComponent& c) { return bool(static_cast<const TprCustomReport&>(c).OnUnknownVariable); },
     nullptr},
    {"OnPrintComplete", [](const TComponent& c) { return bool(static_cast<const TprCustomReport&>(c).OnPrintComplete); },
     [](TComponent& c) {
       auto& r = static_cast<TprCustomReport&>(c);
       if (r.OnPrintComplete) r.OnPrintComplete(&r);
     }},
};
}  // namespace

void TprCustomReport::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TComponent::GetPropInfos(out);
  for (auto& p : kReportProps) out.push_back(&p);
}

void TprCustomReport::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TComponent::GetEventInfos(out);
  for (auto& e : kReportEvents) out.push_back(&e);
}

// ---------------------------------------------------------------- TprReport
TprReport::TprReport(TComponent* AOwner) : TprCustomReport(AOwner, false) {}
TprReport::~TprReport() = default;

void TprReport::SaveToPdf(const String& fileName, const std::vector<int>& pages) const {
  WritePdf(fileName, pages_, pages);
}

void TprReport::WriteExport(const String& fileName, const std::vector<int>& pages) {
  const String f = LowerCase(ExportFilter);
  if (f.empty() || f == "pdf" || f == "tprpdfexportfilter") {
    WritePdf(fileName, pages_, pages);
  } else if (f == "html" || f == "tprhtmlexportfilter") {
    String title;
    try {
      title = FormatTemplate(Title);
    } catch (const Exception&) {
    }
    WriteFileBytes(fileName, PagesToHtml(title, pages_, pages));
  } else {
    throw EReportError("Filtro de exportação desconhecido: " + ExportFilter);
  }
}

// ---------------------------------------------------------------- TprTxReport
TprTxReport::TprTxReport(TComponent* AOwner) : TprCustomReport(AOwner, true) {}
TprTxReport::~TprTxReport() = default;

String TprTxReport::ExportText(const std::vector<int>& pages) const {
  std::vector<int> sel = pages;
  if (sel.empty())
    for (int i = 0; i < int(pages_.size()); ++i) sel.push_back(i);
  const int cp = CodePage ? CodePage : template_ ? template_->codePage : 1252;
  if (!CodePageSupported(cp)) throw EReportError("Página de código não suportada: " + IntToStr(cp));
  const String eol = template_ ? template_->lineEnd : String("\r\n");
  const int pageLines = template_ ? template_->pageLines : 0;
  const bool ff = template_ && template_->formFeed;
  String out;
  for (size_t k = 0; k < sel.size(); ++k) {
    const TprTxEndPage& p = pages_.at(size_t(sel[k]));
    for (auto& l : p.Lines) {
      out += l;
      out += eol;
    }
    if (ff) {
      out += '\f';
    } else if (pageLines > 0 && k + 1 < sel.size()) {
      for (int n = int(p.Lines.size()); n < pageLines; ++n) out += eol;
    }
  }
  return Utf8ToCodePage(out, cp);
}

void TprTxReport::WriteExport(const String& fileName, const std::vector<int>& pages) {
  const String f = LowerCase(ExportFilter);
  if (!f.empty() && f != "txt" && f != "tprtxtxtexportfilter")
    throw EReportError("Filtro de exportação desconhecido: " + ExportFilter);
  if (pages.empty() && !pages_.empty()) {
    WriteFileBytes(fileName, "");
    return;
  }
  WriteFileBytes(fileName, ExportText(pages));
}

void TprTxReport::WritePrintFile(const String& fileName) { WriteFileBytes(fileName, ExportText()); }

}  // namespace vcl
