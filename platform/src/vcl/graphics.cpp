#include "vcl/graphics.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "props_impl.h"

namespace vcl {

namespace {
struct ColorName {
  TColor c;
  const char* n;
};
const ColorName kColors[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"}, {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"}, {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"}, {clMenu, "clMenu"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"}, {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
    {clInfoText, "clInfoText"}, {clInfoBk, "clInfoBk"}, {clNone, "clNone"}, {clDefault, "clDefault"},
};
const char* const kStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
}  // namespace

String ColorToString(TColor c) {
  for (auto& cn : kColors)
    if (cn.c == c) return cn.n;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", unsigned(c));
  return buf;
}

TColor StringToColor(std::string_view s) {
  String t = Trim(s);
  for (auto& cn : kColors)
    if (SameText(cn.n, t)) return cn.c;
  if (!t.empty() && t[0] == '$') {
    uint32_t v = 0;
    if (t.size() < 2 || t.size() > 9) throw EConvertError("'" + t + "' não é uma cor válida");
    for (size_t i = 1; i < t.size(); ++i) {
      char ch = t[i];
      int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) throw EConvertError("'" + t + "' não é uma cor válida");
      v = v * 16 + uint32_t(d);
    }
    return TColor(v);
  }
  int64_t v;
  if (!TryStrToInt(t, v)) throw EConvertError("'" + t + "' não é uma cor válida");
  return TColor(v);
}

String FontStylesToString(TFontStyles s) { return SetToText(s, kStyleNames); }

TFontStyles StringToFontStyles(std::string_view s) {
  return SetFromText<TFontStyle>(String(s), kStyleNames, "um estilo de fonte válido");
}

void TFont::SetName(const String& v) {
  if (v == name_) return;
  name_ = v;
  Changed();
}
void TFont::SetSize(int v) {
  if (v == size_) return;
  size_ = v;
  Changed();
}
int TFont::Height() const { return -int(std::lround(size_ * 96.0 / 72.0)); }
void TFont::SetHeight(int v) { SetSize(int(std::lround(std::abs(v) * 72.0 / 96.0))); }
void TFont::SetColor(TColor v) {
  if (v == color_) return;
  color_ = v;
  Changed();
}
void TFont::SetStyle(TFontStyles v) {
  if (v == style_) return;
  style_ = v;
  Changed();
}
void TFont::Assign(const TFont& f) {
  if (*this == f) return;
  name_ = f.name_;
  size_ = f.size_;
  color_ = f.color_;
  style_ = f.style_;
  Changed();
}

void TPicture::LoadFromFile(const String& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw Exception("Não foi possível abrir o arquivo " + fileName);
  Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  FileName = fileName;
}

}  // namespace vcl
