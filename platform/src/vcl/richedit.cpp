#include "vcl/richedit.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "vcl/props.h"

namespace vcl {

namespace {

const char32_t kCR = U'\r', kLF = U'\n';

bool IsAuto(TColor c) { return c == clNone || c == clDefault || (c & clSystemColor) == clSystemColor; }

// Destinations whose text is not part of the document.
bool Ignorada(std::string_view w) {
  static const char* const kIgnoradas[] = {"stylesheet", "info",      "pict",       "header",     "footer",
                                           "headerl",    "headerr",   "footerl",    "footerr",    "listtable",
                                           "listoverridetable", "rsidtbl", "generator", "themedata",
                                           "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
                                           "object",     "fldinst",   "footnote",   "filetbl",    "revtbl"};
  for (const char* i : kIgnoradas)
    if (w == i) return true;
  return false;
}

// Reads RTF: the font and colour tables, the text with its character formats.
class TLeitor {
public:
  TLeitor(std::string_view rtf, const TCharFormat& base) : s_(rtf), base_(base) {}

  void Le(std::u32string& texto, std::vector<TCharFormat>& formatos) {
    struct Estado {
      TCharFormat fmt;
      int uc = 1;
      enum { Texto, Fontes, Cores, Pula } dest = Texto;
    };
    std::vector<Estado> pilha{Estado{base_}};
    int fonteAtual = 0;
    String nomeFonte;
    int r = -1, g = -1, b = -1;
    int pular = 0;  // characters after \u still to skip
    auto poe = [&](char32_t c) {
      if (pular > 0) {
        --pular;
        return;
      }
      Estado& e = pilha.back();
      if (e.dest == Estado::Texto) {
        texto.push_back(c);
        formatos.push_back(e.fmt);
        ultimoPar_ = false;
      } else if (e.dest == Estado::Fontes) {
        if (c == U';') {
          fontes_[fonteAtual] = Trim(nomeFonte);
          nomeFonte.clear();
        } else {
          nomeFonte += U32ToUtf8(std::u32string(1, c));
        }
      } else if (e.dest == Estado::Cores && c == U';') {
        cores_.push_back(r < 0 && g < 0 && b < 0 ? clWindowText : RGB(std::max(r, 0), std::max(g, 0), std::max(b, 0)));
        r = g = b = -1;
      }
    };
    size_t i = 0;
    while (i < s_.size()) {
      const char c = s_[i];
      if (c == '{') {
        pilha.push_back(pilha.back());
        ++i;
        continue;
      }
      if (c == '}') {
        if (pilha.size() > 1) pilha.pop_back();
        ++i;
        continue;
      }
      if (c == '\r' || c == '\n') {
        ++i;
        continue;
      }
      if (c != '\\') {
        // Raw text: UTF-8 passes as it is.
        size_t n = 1;
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0xF0) n = 4;
        else if (u >= 0xE0) n = 3;
        else if (u >= 0xC0) n = 2;
        for (char32_t x : Utf8ToU32(s_.substr(i, n))) poe(x);
        i += n;
        continue;
      }
      ++i;
      if (i >= s_.size()) break;
      const char d = s_[i];
      if (!std::isalpha(static_cast<unsigned char>(d))) {
        ++i;
        if (d == '\'' && i + 1 < s_.size()) {
          const String hex(s_.substr(i, 2));
          i += 2;
          const char byte = char(std::strtol(hex.c_str(), nullptr, 16));
          for (char32_t x : Utf8ToU32(Win1252ToUtf8(std::string_view(&byte, 1)))) poe(x);
        } else if (d == '\\' || d == '{' || d == '}') {
          poe(char32_t(d));
        } else if (d == '~') {
          poe(U'\u00A0');
        } else if (d == '_') {
          poe(U'-');
        } else if (d == '*') {
          pilha.back().dest = Estado::Pula;
        } else if (d == '\r' || d == '\n') {
          Paragrafo(poe);
        }
        continue;
      }
      size_t ini = i;
      while (i < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i]))) ++i;
      const std::string_view palavra = s_.substr(ini, i - ini);
      bool temParam = false;
      long param = 0;
      if (i < s_.size() && (s_[i] == '-' || std::isdigit(static_cast<unsigned char>(s_[i])))) {
        size_t p0 = i;
        ++i;
        while (i < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i]))) ++i;
        param = std::strtol(String(s_.substr(p0, i - p0)).c_str(), nullptr, 10);
        temParam = true;
      }
      if (i < s_.size() && s_[i] == ' ') ++i;
      Estado& e = pilha.back();
      if (e.dest == Estado::Pula) continue;
      TCharFormat& f = e.fmt;
      const bool liga = !temParam || param != 0;
      auto estilo = [&](TFontStyle st, bool on) { on ? f.Style.Include(st) : f.Style.Exclude(st); };
      if (palavra == "fonttbl") e.dest = Estado::Fontes;
      else if (palavra == "colortbl") e.dest = Estado::Cores;
      else if (Ignorada(palavra)) e.dest = Estado::Pula;
      else if (e.dest == Estado::Fontes && palavra == "f") fonteAtual = int(param);
      else if (e.dest == Estado::Cores && palavra == "red") r = int(param);
      else if (e.dest == Estado::Cores && palavra == "green") g = int(param);
      else if (e.dest == Estado::Cores && palavra == "blue") b = int(param);
      else if (e.dest != Estado::Texto) continue;
      else if (palavra == "par" || palavra == "line") Paragrafo(poe);
      else if (palavra == "tab") poe(U'\t');
      else if (palavra == "b") estilo(fsBold, liga);
      else if (palavra == "i") estilo(fsItalic, liga);
      else if (palavra == "ul") estilo(fsUnderline, liga);
      else if (palavra == "ulnone") estilo(fsUnderline, false);
      else if (palavra == "strike") estilo(fsStrikeOut, liga);
      else if (palavra == "plain") f = Plano();
      else if (palavra == "f") f.Name = Fonte(int(param));
      else if (palavra == "fs" && param > 0) f.Size = int(param / 2);
      else if (palavra == "cf") f.Color = Cor(int(param));
      else if (palavra == "highlight" || palavra == "cb") f.BackColor = param ? Cor(int(param)) : clNone;
      else if (palavra == "uc") e.uc = int(param);
      else if (palavra == "u") {
        char32_t cp = char32_t(param < 0 ? param + 65536 : param);
        if (cp >= 0xD800 && cp < 0xDC00) {
          alto_ = cp;
        } else {
          if (cp >= 0xDC00 && cp < 0xE000 && alto_) cp = 0x10000 + ((alto_ - 0xD800) << 10) + (cp - 0xDC00);
          alto_ = 0;
          poe(cp);
        }
        pular = e.uc;
      } else if (palavra == "emdash") poe(U'\u2014');
      else if (palavra == "endash") poe(U'\u2013');
      else if (palavra == "lquote") poe(U'\u2018');
      else if (palavra == "rquote") poe(U'\u2019');
      else if (palavra == "ldblquote") poe(U'\u201C');
      else if (palavra == "rdblquote") poe(U'\u201D');
      else if (palavra == "bullet") poe(U'\u2022');
    }
    // The paragraph mark that ends every document is not text.
    if (ultimoPar_ && texto.size() >= 2) {
      texto.resize(texto.size() - 2);
      formatos.resize(formatos.size() - 2);
    }
  }

private:
  template <class P>
  void Paragrafo(P& poe) {
    poe(kCR);
    poe(kLF);
    ultimoPar_ = true;
  }
  TCharFormat Plano() const {
    TCharFormat f;
    f.Name = Fonte(0);
    f.Size = base_.Size;
    return f;
  }
  String Fonte(int n) const {
    auto it = fontes_.find(n);
    return it == fontes_.end() || it->second.empty() ? base_.Name : it->second;
  }
  TColor Cor(int n) const {
    return n <= 0 || n >= int(cores_.size()) ? clWindowText : cores_[size_t(n)];
  }
  std::string_view s_;
  TCharFormat base_;
  std::map<int, String> fontes_;
  std::vector<TColor> cores_;
  char32_t alto_ = 0;
  bool ultimoPar_ = false;
};

void Escreve(String& out, char32_t c) {
  if (c == U'\\' || c == U'{' || c == U'}') {
    out += '\\';
    out += char(c);
  } else if (c == U'\t') {
    out += "\\tab ";
  } else if (c < 0x80) {
    out += char(c);
  } else {
    const String u8 = U32ToUtf8(std::u32string(1, c));
    const String ansi = Utf8ToWin1252(u8);
    if (ansi.size() == 1 && ansi != "?") {
      out += "\\'" + LowerCase(IntToHex(static_cast<unsigned char>(ansi[0]), 2));
    } else {
      for (char16_t w : Utf8ToUtf16(u8)) out += "\\u" + IntToStr(int16_t(w)) + "?";
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- TRichText
TRichText TRichText::FromRtf(const String& rtf, const TCharFormat& base) {
  TRichText doc(base);
  const size_t ini = rtf.find_first_not_of(" \t\r\n");
  if (ini == String::npos || rtf.compare(ini, 5, "{\\rtf") != 0) {
    doc.Replace(rtf);
    return doc;
  }
  std::u32string texto;
  std::vector<TCharFormat> formatos;
  TLeitor(std::string_view(rtf).substr(ini), base).Le(texto, formatos);
  doc.text_ = U32ToUtf8(texto);
  for (const TCharFormat& f : formatos) doc.formats_.push_back(doc.Index(f));
  return doc;
}

String TRichText::ToRtf() const {
  std::vector<String> fontes{base_.Name};
  std::vector<TColor> cores;
  auto fonte = [&](const String& n) {
    auto it = std::find(fontes.begin(), fontes.end(), n);
    if (it != fontes.end()) return int(it - fontes.begin());
    fontes.push_back(n);
    return int(fontes.size()) - 1;
  };
  auto cor = [&](TColor c) {
    if (IsAuto(c)) return 0;
    auto it = std::find(cores.begin(), cores.end(), c);
    if (it != cores.end()) return int(it - cores.begin()) + 1;
    cores.push_back(c);
    return int(cores.size());
  };
  for (const TCharFormat& f : table_) {
    fonte(f.Name);
    cor(f.Color);
    cor(f.BackColor);
  }
  String out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (size_t i = 0; i < fontes.size(); ++i) out += "{\\f" + IntToStr(int64_t(i)) + "\\fnil " + fontes[i] + ";}";
  out += "}\r\n{\\colortbl ;";
  for (TColor c : cores)
    out += "\\red" + IntToStr(c & 0xFF) + "\\green" + IntToStr((c >> 8) & 0xFF) + "\\blue" + IntToStr((c >> 16) & 0xFF) + ";";
  out += "}\r\n\\viewkind4\\uc1\\pard";
  const std::u32string u = Utf8ToU32(text_);
  const TCharFormat* atual = nullptr;
  auto muda = [&](const TCharFormat& f) {
    String w;
    auto estilo = [&](TFontStyle st, const char* on, const char* off) {
      if (!atual || atual->Style.Contains(st) != f.Style.Contains(st)) w += f.Style.Contains(st) ? on : off;
    };
    if (!atual || atual->Name != f.Name) w += "\\f" + IntToStr(fonte(f.Name));
    if (!atual || atual->Size != f.Size) w += "\\fs" + IntToStr(f.Size * 2);
    if (!atual || atual->Color != f.Color) w += "\\cf" + IntToStr(cor(f.Color));
    if (!atual || atual->BackColor != f.BackColor) w += "\\highlight" + IntToStr(cor(f.BackColor));
    estilo(fsBold, "\\b", "\\b0");
    estilo(fsItalic, "\\i", "\\i0");
    estilo(fsUnderline, "\\ul", "\\ulnone");
    estilo(fsStrikeOut, "\\strike", "\\strike0");
    if (!w.empty()) out += w + " ";
    atual = &f;
  };
  if (u.empty()) muda(base_);
  for (size_t i = 0; i < u.size(); ++i) {
    const TCharFormat& f = table_[formats_[i]];
    if (!atual || !(*atual == f)) muda(f);
    if (u[i] == kCR || u[i] == kLF) {
      if (u[i] == kCR && i + 1 < u.size() && u[i + 1] == kLF) ++i;
      out += "\\par\r\n";
    } else {
      Escreve(out, u[i]);
    }
  }
  out += "\\par\r\n}\r\n";
  return out;
}

const TCharFormat& TRichText::Format(int pos) const {
  return pos < 0 || pos >= Length() ? base_ : table_[formats_[size_t(pos)]];
}

uint16_t TRichText::Index(const TCharFormat& f) {
  auto it = std::find(table_.begin(), table_.end(), f);
  if (it != table_.end()) return uint16_t(it - table_.begin());
  table_.push_back(f);
  return uint16_t(table_.size() - 1);
}

void TRichText::Replace(const String& novo, const TCharFormat* inserted) {
  if (novo == text_) return;
  const std::u32string a = Utf8ToU32(text_), b = Utf8ToU32(novo);
  size_t p = 0;
  while (p < a.size() && p < b.size() && a[p] == b[p]) ++p;
  size_t s = 0;
  while (s < a.size() - p && s < b.size() - p && a[a.size() - 1 - s] == b[b.size() - 1 - s]) ++s;
  const TCharFormat f = inserted ? *inserted : p > 0 ? Format(int(p) - 1) : Format(0);
  const uint16_t k = Index(f);
  std::vector<uint16_t> fs(formats_.begin(), formats_.begin() + std::ptrdiff_t(p));
  fs.insert(fs.end(), b.size() - p - s, k);
  fs.insert(fs.end(), formats_.end() - std::ptrdiff_t(s), formats_.end());
  formats_ = std::move(fs);
  text_ = novo;
}

// ---------------------------------------------------------------- TDBRichEdit
TDBRichEdit::TDBRichEdit(TComponent* AOwner) : TCustomMemo(AOwner) {
  link_.Control = this;
  link_.OnDataChange = [this](TObject*) { DataChange(); };
  link_.OnUpdateData = [this](TObject*) {
    if (TField* f = link_.Field()) f->SetAsString(Rtf());
  };
  scrollBars_ = ssVertical;
}

TDBRichEdit::~TDBRichEdit() = default;  // the link leaves its data source silently
void TDBRichEdit::SetDataSource(TDataSource* s) { link_.SetDataSource(s); }
void TDBRichEdit::Notification(TComponent* c, TOperation op) { TCustomMemo::Notification(c, op); }

void TDBRichEdit::SetRtf(const String& rtf) {
  const bool old = updatingFromData_;
  updatingFromData_ = true;
  doc_ = TRichText::FromRtf(rtf, doc_.Base());
  stored_ = rtf;
  storedAsRead_ = doc_.ToRtf();
  hasTyping_ = false;
  try {
    TCustomMemo::SetText(doc_.Text());
  } catch (...) {
    updatingFromData_ = old;
    throw;
  }
  updatingFromData_ = old;
}

String TDBRichEdit::Rtf() const {
  String rtf = doc_.ToRtf();
  return !stored_.empty() && rtf == storedAsRead_ ? stored_ : rtf;
}

void TDBRichEdit::SetText(const String& v) {
  TCustomMemo::SetText(v);
  doc_.Replace(Text());
}

void TDBRichEdit::DataChange() {
  TField* f = link_.Field();
  SetRtf(f ? f->AsString() : String());
}

void TDBRichEdit::Change() {
  doc_.Replace(Text(), hasTyping_ ? &typing_ : nullptr);
  hasTyping_ = false;
  if (!updatingFromData_) {
    const TRichText typed = doc_;
    const int ss = selStart_, sl = selLength_;
    if (link_.Edit()) {
      // Starting the edit may re-read the row: the user's document and caret stay.
      if (Text() != typed.Text()) {
        updatingFromData_ = true;
        TCustomMemo::SetText(typed.Text());
        updatingFromData_ = false;
      }
      doc_ = typed;
      SetSelStart(ss);
      SetSelLength(sl);
      link_.Modified();
    }
  }
  TCustomMemo::Change();
}

void TDBRichEdit::DoExit() {
  link_.UpdateRecord();
  TCustomMemo::DoExit();
}

void TDBRichEdit::DefaultKeyPress(char32_t& key) {
  if ((key >= 32 || key == 8 || key == 13) && (ReadOnly() || (link_.DataSource() && !link_.Edit()))) {
    key = 0;
    return;
  }
  TCustomMemo::DefaultKeyPress(key);
}

TCharFormat TDBRichEdit::SelAttributes() const {
  if (hasTyping_) return typing_;
  return doc_.Format(SelLength() > 0 ? SelStart() : SelStart() - 1 >= 0 ? SelStart() - 1 : 0);
}

template <class F>
void TDBRichEdit::Formata(F change) {
  if (ReadOnly()) return;
  if (SelLength() == 0) {
    typing_ = SelAttributes();
    change(typing_);
    hasTyping_ = true;
    return;
  }
  const int ss = selStart_, sl = selLength_;
  const TRichText antes = doc_;
  if (link_.DataSource() && !link_.Edit()) return;
  doc_ = antes;
  SetSelStart(ss);
  SetSelLength(sl);
  doc_.Apply(ss, sl, change);
  link_.Modified();
}

void TDBRichEdit::SetSelName(const String& v) { Formata([&](TCharFormat& f) { f.Name = v; }); }
void TDBRichEdit::SetSelSize(int v) { Formata([&](TCharFormat& f) { f.Size = v; }); }
void TDBRichEdit::SetSelColor(TColor v) { Formata([&](TCharFormat& f) { f.Color = v; }); }
void TDBRichEdit::SetSelStyle(TFontStyles v) { Formata([&](TCharFormat& f) { f.Style = v; }); }
void TDBRichEdit::SetSelBackColor(TColor v) { Formata([&](TCharFormat& f) { f.BackColor = v; }); }

void TDBRichEdit::Select(int start, int length) {
  SetSelStart(start);
  SetSelLength(length);
  hasTyping_ = false;
  if (OnSelectionChange) OnSelectionChange(this);
}

void TDBRichEdit::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomMemo::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP_REF(TDBRichEdit, "DataSource", TDataSource, DataSource, SetDataSource),
      VX_PROP(TDBRichEdit, "DataField", o.DataField(), o.SetDataField(v.AsString())),
      VX_PROP(TDBRichEdit, "ReadOnly", o.ReadOnly(), o.SetReadOnly(v.AsBoolean())),
  };
  AppendInfos(out, props);
}

void TDBRichEdit::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TCustomMemo::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TDBRichEdit, OnSelectionChange)};
  AppendInfos(out, events);
}

// ---------------------------------------------------------------- fonts
std::vector<String> ScreenFonts() {
  std::vector<String> out;
  FcConfig* cfg = FcInitLoadConfigAndFonts();
  if (!cfg) return out;
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* fs = FcFontList(cfg, pat, os)) {
    for (int i = 0; i < fs->nfont; ++i) {
      FcChar8* familia = nullptr;
      if (FcPatternGetString(fs->fonts[i], FC_FAMILY, 0, &familia) != FcResultMatch || !familia) continue;
      const String nome(reinterpret_cast<const char*>(familia));
      if (std::find(out.begin(), out.end(), nome) == out.end()) out.push_back(nome);
    }
    FcFontSetDestroy(fs);
  }
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  FcConfigDestroy(cfg);
  return out;
}

}  // namespace vcl
