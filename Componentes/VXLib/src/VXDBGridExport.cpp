// Printing, exports and import of the data grid.
#include <cmath>

#include "VXDBGrid.h"
#include "VXFields.h"
#include "VXTable.h"
#include "VXZip.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/uidriver.h"

using namespace vcl;
using vxzip::XmlEscape;

namespace {

const char* const kCaption = "Quelvo ERP";

void Info(const String& msg) { Application->MessageBox(msg, kCaption, MB_OK | MB_ICONINFORMATION); }
void Erro(const String& msg) { Application->MessageBox(msg, kCaption, MB_OK | MB_ICONERROR); }

String ComExtensao(const String& nome, const char* ext) {
  return nome.find(ext) == String::npos ? nome + ext : nome;
}

String Numero5(double v) {
  String s = FormatFloat("0.00000", v);  // rounded to 5 decimals and read back
  double r = StrToFloat(s);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", r);
  return buf;
}

String ColunaExcel(int n) {  // 0 -> A
  String s;
  ++n;
  while (n > 0) {
    int r = (n - 1) % 26;
    s.insert(s.begin(), char('A' + r));
    n = (n - 1) / 26;
  }
  return s;
}

// The fields an export writes: every field of the dataset but the secret ones.
std::vector<TField*> CamposExportados(TDataSet* ds) {
  std::vector<TField*> out;
  for (TField* f : ds->Fields().List())
    if (!TVXDBGrid::CampoSecreto(f->FieldName())) out.push_back(f);
  return out;
}

bool ColunaSecreta(TColumn* c) {
  return TVXDBGrid::CampoSecreto(c->FieldName()) || (c->Field() && TVXDBGrid::CampoSecreto(c->Field()->FieldName()));
}

// Text width of the landscape A4 page of the Word export, in twentieths of a point (page less margins).
constexpr int kLarguraUtilDoc = 16838 - 2 * 850;

}  // namespace

std::vector<String> TVXDBGrid::Explode(const String& text, const String& sep) {
  std::vector<String> out;
  if (sep.empty()) {
    if (!text.empty()) out.push_back(text);
    return out;
  }
  size_t start = 0;
  while (true) {
    size_t p = text.find(sep, start);
    if (p == String::npos) {
      if (start < text.size()) out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, p - start));
    start = p + sep.size();
  }
  return out;
}

bool TVXDBGrid::CampoSecreto(const String& fieldName) {
  const String n = UpperCase(Trim(fieldName));
  for (const char* parte : {"SENHA", "PASSWORD", "PASSWD", "SECRET", "SEGREDO"})
    if (n.find(parte) != String::npos) return true;
  // Whole words of the name: a token or a key of an outside service (a Pix key or an access key of
  // a document is no secret).
  const std::vector<String> palavras = Explode(n, "_");
  for (size_t i = 0; i < palavras.size(); ++i) {
    const String& p = palavras[i];
    if (p == "TOKEN" || p == "CSC" || p == "APIKEY" || p == "PWD") return true;
    const String seguinte = i + 1 < palavras.size() ? palavras[i + 1] : String();
    if (p == "CHAVE" && (seguinte == "AUT" || seguinte == "APL" || seguinte == "API" || seguinte == "PRIVADA")) return true;
    if ((p == "API" || p == "PRIVATE") && seguinte == "KEY") return true;
  }
  return false;
}

void TVXDBGrid::ExportFrame(const char* ext, const std::function<void(const String&)>& write) {
  TDataSet* ds = DataSet();
  if (!DataSource() || !ds || !ds->Active() || ds->IsEmpty()) return;
  sdExp->DefaultExt.clear();
  if (!sdExp->Execute()) return;
  Ocupado(true);
  int rec = ds->RecNo();
  ds->DisableControls();
  try {
    String nome = ext ? ComExtensao(sdExp->FileName, ext) : sdExp->FileName;
    write(nome);
  } catch (...) {
    ds->EnableControls();
    Ocupado(false);
    throw;
  }
  if (rec > 0) ds->SetRecNo(rec);
  ds->EnableControls();
  Ocupado(false);
  Info("Exportação concluída com sucesso.");
}

void TVXDBGrid::ExpTXT(TObject*) {
  ExportFrame(".txt", [this](const String& nome) {
    TDataSet* ds = DataSet();
    const std::vector<TField*> campos = CamposExportados(ds);
    String out;
    for (TField* f : campos) out += f->DisplayLabel() + ";";
    out += "\r\n";
    ds->First();
    while (!ds->Eof()) {
      for (TField* f : campos) {
        // Memo text goes whole, its line breaks as the import's "*13*" marker.
        if (f->DataType() == ftMemo || f->DataType() == ftWideMemo || f->DataType() == ftFmtMemo ||
            f->DataType() == ftOraClob)
          out += StringReplace(StringReplace(f->AsString(), "\r\n", "*13*"), "\n", "*13*") + ";";
        else
          out += f->DisplayText() + ";";
      }
      out += "\r\n";
      ds->Next();
    }
    WriteFileBytes(nome, Utf8ToWin1252(out));
  });
}

void TVXDBGrid::ExpXML(TObject*) {
  ExportFrame(".xml", [this](const String& nome) {
    TDataSet* ds = DataSet();
    const std::vector<TField*> campos = CamposExportados(ds);
    String out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DataSet>\r\n";
    ds->First();
    while (!ds->Eof()) {
      out += "  <row>\r\n";
      for (TField* f : campos)
        out += "    <" + f->DisplayLabel() + ">" + XmlEscape(f->DisplayText()) + "</" + f->DisplayLabel() + ">\r\n";
      out += "  </row>\r\n";
      ds->Next();
    }
    out += "</DataSet>\r\n";
    WriteFileBytes(nome, out);
  });
}

void TVXDBGrid::ExpHTML(TObject*) {
  ExportFrame(".htm", [this](const String& nome) {
    TDataSet* ds = DataSet();
    String out = "<html>\r\n<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>\r\n"
                 "<body>\r\n<table border=\"1\">\r\n<tr>";
    const std::vector<TField*> campos = CamposExportados(ds);
    for (TField* f : campos)
      if (f->Visible()) out += "<th>" + XmlEscape(f->DisplayLabel()) + "</th>";
    out += "</tr>\r\n";
    ds->First();
    while (!ds->Eof()) {
      out += "<tr>";
      for (TField* f : campos)
        if (f->Visible()) out += "<td>" + XmlEscape(f->DisplayText()) + "</td>";
      out += "</tr>\r\n";
      ds->Next();
    }
    out += "</table>\r\n</body>\r\n</html>\r\n";
    WriteFileBytes(nome, Utf8ToWin1252(out));
  });
}

void TVXDBGrid::ExpDOC(TObject*) {
  TDataSet* ds = DataSet();
  if (!DataSource() || !ds || !ds->Active() || ds->IsEmpty()) return;
  const std::vector<TField*> campos = CamposExportados(ds);
  const int nCampos = int(campos.size());
  if (nCampos >= 64) {
    Info("A grade possui " + IntToStr(nCampos) + " colunas.\r\nÉ possível exportar no máximo 63 colunas para o Word.");
    return;
  }
  if (nCampos == 0) return;
  try {
  ExportFrame(nullptr, [&](const String& escolhido) {
    {
      String nome = ComExtensao(escolhido, ".doc");
      const int largura = std::max(1, kLarguraUtilDoc / nCampos);
      auto celula = [largura](const String& t) {
        return "<w:tc><w:tcPr><w:tcW w:w=\"" + IntToStr(int64_t(largura)) +
               "\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t xml:space=\"preserve\">" +
               XmlEscape(t) + "</w:t></w:r></w:p></w:tc>";
      };
      String body =
          "<w:tbl><w:tblPr><w:tblStyle w:val=\"TableGrid\"/><w:tblW w:w=\"" +
          IntToStr(int64_t(largura) * nCampos) + "\" w:type=\"dxa\"/><w:tblBorders>"
          "<w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" w:sz=\"4\"/>"
          "<w:right w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/>"
          "</w:tblBorders></w:tblPr><w:tblGrid>";
      // The column grid is required: without it readers lay out only the first columns.
      for (int i = 0; i < nCampos; ++i) body += "<w:gridCol w:w=\"" + IntToStr(int64_t(largura)) + "\"/>";
      body += "</w:tblGrid><w:tr>";
      for (TField* f : campos) body += celula(f->FieldName());
      body += "</w:tr>";
      ds->First();
      while (!ds->Eof()) {
        body += "<w:tr>";
        for (TField* f : campos) body += celula(f->DisplayText());
        body += "</w:tr>";
        ds->Next();
      }
      body += "</w:tbl>";
      String doc =
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
          body + "<w:p/><w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>"
          "<w:pgMar w:top=\"850\" w:right=\"850\" w:bottom=\"850\" w:left=\"850\" w:header=\"0\" w:footer=\"0\" "
          "w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
      std::vector<vxzip::Entry> e = {
          {"[Content_Types].xml",
           "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/word/document.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
          {"_rels/.rels",
           "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
           "Target=\"word/document.xml\"/></Relationships>"},
          {"word/document.xml", doc}};
      WriteFileBytes(nome, vxzip::Zip(e));
    }
  });
  } catch (const std::exception&) {
    Erro("A exportação não pôde ser concluída.\r\nCertifique-se que o pacote \"Microsoft Office\" está instalado na "
         "máquina.");
  }
}

void TVXDBGrid::ExpXLS(TObject*) {
  TDataSet* ds = DataSet();
  if (!DataSource() || !ds || !ds->Active() || ds->IsEmpty()) return;
  // A name without extension gets the workbook's, as the spreadsheet program's own saving gives it.
  sdExp->DefaultExt = "xlsx";
  if (!sdExp->Execute()) return;
  String nome = sdExp->FileName;
  Ocupado(true);
  int rec = ds->RecNo();
  ds->DisableControls();
  bool ok = true;
  try {
    std::vector<TColumn*> cols;
    for (int i = 0; i < Columns().Count(); ++i)
      if (Columns()[i]->Visible() && !ColunaSecreta(Columns()[i])) cols.push_back(Columns()[i]);
    std::vector<size_t> largura(cols.size(), 8);
    String linhas;
    auto textoCel = [&](const String& ref, const String& t) {
      return "<c r=\"" + ref + "\" t=\"inlineStr\"" + "><is><t xml:space=\"preserve\">" + XmlEscape(t) + "</t></is></c>";
    };
    auto textoFmt = [&](const String& ref, const String& t) {
      return "<c r=\"" + ref + "\" s=\"2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + XmlEscape(t) + "</t></is></c>";
    };
    // header row 1
    linhas += "<row r=\"1\">";
    for (size_t c = 0; c < cols.size(); ++c) {
      String t = cols[c]->Title().Caption();
      largura[c] = std::max(largura[c], size_t(Length(t)) + 2);
      linhas += textoCel(ColunaExcel(int(c)) + "1", t);
    }
    linhas += "</row>";
    ds->First();
    int linha = 1;
    while (!ds->Eof()) {
      ++linha;
      String r = IntToStr(linha);
      linhas += "<row r=\"" + r + "\">";
      for (size_t c = 0; c < cols.size(); ++c) {
        TField* f = cols[c]->Field();
        if (!f) continue;
        String ref = ColunaExcel(int(c)) + r;
        String t = f->Text();
        largura[c] = std::min<size_t>(60, std::max(largura[c], size_t(Length(f->DisplayText())) + 2));
        TFieldType ft = f->DataType();
        TDateTime d;
        double n;
        if ((ft == ftDateTime || ft == ftTimeStamp) && !Trim(t).empty()) {
          if (TryStrToDateTime(t, d) && d > 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.10g", d);
            linhas += "<c r=\"" + ref + "\" s=\"1\"><v>" + buf + "</v></c>";
          } else linhas += textoCel(ref, t);
        } else if (ft == ftDate && !Trim(t).empty()) {
          if (TryStrToDate(t, d) && d > 0) linhas += "<c r=\"" + ref + "\" s=\"1\"><v>" + IntToStr(int64_t(d)) + "</v></c>";
          else linhas += textoCel(ref, t);
        } else if (ft == ftString || ft == ftWideString || ft == ftFixedChar) {
          linhas += textoFmt(ref, t);
        } else if (TryStrToFloat(t, n)) {
          linhas += "<c r=\"" + ref + "\"><v>" + Numero5(n) + "</v></c>";
        } else {
          linhas += textoCel(ref, t);
        }
      }
      linhas += "</row>";
      ds->Next();
    }
    String colsXml = "<cols>";
    for (size_t c = 0; c < cols.size(); ++c)
      colsXml += "<col min=\"" + IntToStr(int64_t(c + 1)) + "\" max=\"" + IntToStr(int64_t(c + 1)) + "\" width=\"" +
                 IntToStr(int64_t(largura[c])) + "\" customWidth=\"1\"/>";
    colsXml += "</cols>";
    String folha = Copy(ExtractFileName(nome), 1, 31);
    for (char& ch : folha)
      if (ch == '[' || ch == ']' || ch == ':' || ch == '*' || ch == '?') ch = '_';
    const String xmlHdr = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    std::vector<vxzip::Entry> e = {
        {"[Content_Types].xml",
         xmlHdr + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                  "<Override PartName=\"/xl/workbook.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                  "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                  "<Override PartName=\"/xl/styles.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>"},
        {"_rels/.rels",
         xmlHdr + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                  "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         xmlHdr + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                  "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                  "<sheet name=\"" + XmlEscape(folha) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         xmlHdr + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                  "Target=\"worksheets/sheet1.xml\"/>"
                  "<Relationship Id=\"rId2\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                  "Target=\"styles.xml\"/></Relationships>"},
        {"xl/styles.xml",
         xmlHdr + "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                  "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
                  "<fonts count=\"1\"><font><sz val=\"10\"/><name val=\"Arial\"/></font></fonts>"
                  "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
                  "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
                  "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                  "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                  "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
                  "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                  "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                  "</cellXfs></styleSheet>"},
        {"xl/worksheets/sheet1.xml",
         xmlHdr + "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + colsXml +
             "<sheetData>" + linhas + "</sheetData></worksheet>"}};
    WriteFileBytes(nome, vxzip::Zip(e));
  } catch (const std::exception&) {
    ok = false;
  }
  ds->EnableControls();
  if (ok) {
    if (rec > 0) ds->SetRecNo(rec);
    Ocupado(false);
    Info("Exportação concluída com sucesso.");
  } else {
    Ocupado(false);
    Erro("A exportação não pôde ser concluída.\r\nCertifique-se que o pacote \"Microsoft Office ou WPS Office\" está "
         "instalado na máquina.");
  }
}

void TVXDBGrid::ExpPDF(bool paisagem) {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return;
  sdExp->DefaultExt = "pdf";
  if (!sdExp->Execute()) return;
  Ocupado(true);
  const double W = paisagem ? 842 : 595, H = paisagem ? 595 : 842;
  const int S = Font().Size();
  auto px = [](double pt) { return int(std::lround(pt * 96.0 / 72.0)); };
  auto largura = [](const String& t, int size) { return Length(t) * size * 0.5; };
  std::vector<TprEndPage> pages;
  int pagina = 0;
  auto texto = [&](double x, double y, const String& t, int size, TFontStyles st, int halign = 0, double w = 0) {
    TprObjRec o;
    o.Kind = TprObjKind::Memo;
    o.Lines = {t};
    o.Font.Name = Font().Name();
    o.Font.Size = size;
    o.Font.Style = st;
    o.HAlign = halign;
    double wt = w > 0 ? w : largura(t, size) + 2;
    o.Left = px(x);
    o.Top = px(y);
    o.Right = px(x + wt);
    o.Bottom = px(y + size + 4);
    pages.back().Objects.push_back(o);
  };
  auto corta = [&](String t, double w, double x) {
    t = Trim(t);
    if (largura(t, S - 1) > w) {
      double c = largura(Copy(t, 1, 1), S - 1);
      if (c > 0 && int(w / c) > 0) t = Copy(t, 1, int(w / c) + 5);
    }
    while (!t.empty() && (largura(t, S - 1) > w || x + largura(t, S - 1) > W - 25)) t = Copy(t, 1, Length(t) - 1);
    return t;
  };
  std::vector<TColumn*> cols;
  for (int i = 0; i < Columns().Count(); ++i)
    if (!ColunaSecreta(Columns()[i])) cols.push_back(Columns()[i]);
  auto cabecalho = [&] {
    ++pagina;
    pages.emplace_back();
    TprPageInfo& pi = pages.back().PageInfo;
    pi.Orientation = paisagem ? 1 : 0;
    if (paisagem) std::swap(pi.Width, pi.Height);
    if (Empresa && Empresa->Active()) {
      if (TField* logo = Empresa->FindField("EMP_LOGO"); logo && !logo->IsNull()) {
        TprObjRec img;
        img.Kind = TprObjKind::Image;
        img.Picture.Data = logo->Value().AsBytes();
        img.DrawMode = 1;
        img.Left = px(25);
        img.Top = px(25);
        img.Right = px(115);
        img.Bottom = px(75);
        pages.back().Objects.push_back(img);
      }
      if (TField* n = Empresa->FindField("EMP_NOME")) {
        String t = n->AsString();
        texto((W - 50) / 2 - largura(t, S + 4) / 2, 25, t, S + 4, {fsBold});
      }
    }
    String cap = Owner() && dynamic_cast<TControl*>(Owner()) ? static_cast<TControl*>(Owner())->Caption() : String();
    texto((W - 50) / 2 - largura(cap, S) / 2, S + 35, cap, S, {});
    double x = 25;
    for (TColumn* c : cols) {
      texto(x, 75, corta(c->Title().Caption(), c->Width(), x), S - 1, {fsBold});
      x += c->Width() + 2;
    }
    TprObjRec linha;
    linha.Kind = TprObjKind::Shape;
    linha.ShapeStyle = 0;
    linha.Left = px(25);
    linha.Right = px(W - 25);
    linha.Top = linha.Bottom = px(H - S - 26);
    pages.back().Objects.push_back(linha);
    texto(W - 25 - 300, H - S - 25, RodapeImpressao, S, {fsItalic}, 2, 300);
    texto(W - 25 - 300, 25, DateToStr(Date()), S, {fsItalic}, 2, 300);
    texto(W - 25 - 300, S + 30, "Pág.: " + IntToStr(pagina), S, {fsItalic}, 2, 300);
  };
  ds->DisableControls();
  try {
    ds->Last();
    ds->First();
    cabecalho();
    double y = S + 78;
    while (!ds->Eof()) {
      double x = 25;
      for (TColumn* c : cols) {
        TField* f = c->Field();
        String t;
        double v;
        if (auto* nf = dynamic_cast<TNumericField*>(f); nf && !nf->DisplayFormat().empty() && TryStrToFloat(f->Text(), v))
          t = FormatFloat(nf->DisplayFormat(), v);
        else if (f && dynamic_cast<TCurrencyField*>(f) && TryStrToFloat(f->Text(), v))
          t = FormatFloat("0.00", v);
        else
          t = f ? Trim(f->DisplayText()) : String();
        texto(x, y, corta(t, c->Width(), x), S - 1, {});
        x += c->Width() + 2;
      }
      y += S + 3;
      ds->Next();
      if (y >= H - 2 * S - 32 && !ds->Eof()) {
        cabecalho();
        y = S + 78;
      }
    }
    WritePdf(sdExp->FileName, pages);
    TprPrintJob job;
    job.FileName = sdExp->FileName;
    if (ReportServices().Print) ReportServices().Print(job);
  } catch (...) {
    ds->EnableControls();
    Ocupado(false);
    throw;
  }
  ds->EnableControls();
  Ocupado(false);
  Info("PDF gerado com sucesso.");
}

void TVXDBGrid::ImportarTXT(TObject*) {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return;
  if (!odImp->Execute()) return;
  TStringList linhas;
  linhas.LoadFromFile(odImp->FileName);
  if (!ds->IsEmpty() &&
      Application->MessageBox("Deseja limpar os dados antes de prosseguir com a importação?", "Importação de dados",
                              MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES) {
    if (auto* cds = dynamic_cast<TClientDataSet*>(ds)) cds->EmptyDataSet();
  }
  ds->DisableControls();
  try {
    std::vector<String> nomes = linhas.Count() > 0 ? Explode(linhas[0], ";") : std::vector<String>{};
    for (int i = 1; i < linhas.Count(); ++i) {
      std::vector<String> valores = Explode(linhas[i], ";");
      if (valores.size() > nomes.size())
        throw EDatabaseError("A linha " + IntToStr(i + 1) + " possui mais valores que o cabeçalho.");
      ds->Append();
      bool algum = false;
      for (size_t k = 0; k < valores.size(); ++k) {
        TField* f = ds->FindField(Trim(nomes[k]));
        if (!f) continue;
        f->SetText(StringReplace(valores[k], "*13*", "\r\n"));
        algum = true;
      }
      if (algum) ds->Post();
      else ds->Cancel();
    }
  } catch (...) {
    ds->EnableControls();
    throw;
  }
  ds->EnableControls();
}
