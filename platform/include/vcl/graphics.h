// Colours, fonts and pictures: kept as values, nothing is drawn.
#pragma once

#include <cstdint>
#include <functional>

#include "vcl/classes.h"

namespace vcl {

// 0x00BBGGRR, or a system colour (high byte 0xFF, low byte the system colour index).
using TColor = int32_t;
constexpr TColor RGB(int r, int g, int b) { return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;
constexpr TColor clSystemColor = TColor(0xFF000000);
constexpr TColor clScrollBar = clSystemColor | 0, clBackground = clSystemColor | 1,
                 clActiveCaption = clSystemColor | 2, clInactiveCaption = clSystemColor | 3,
                 clMenu = clSystemColor | 4, clWindow = clSystemColor | 5, clWindowFrame = clSystemColor | 6,
                 clMenuText = clSystemColor | 7, clWindowText = clSystemColor | 8,
                 clCaptionText = clSystemColor | 9, clActiveBorder = clSystemColor | 10,
                 clInactiveBorder = clSystemColor | 11, clAppWorkSpace = clSystemColor | 12,
                 clHighlight = clSystemColor | 13, clHighlightText = clSystemColor | 14,
                 clBtnFace = clSystemColor | 15, clBtnShadow = clSystemColor | 16, clGrayText = clSystemColor | 17,
                 clBtnText = clSystemColor | 18, clInactiveCaptionText = clSystemColor | 19,
                 clBtnHighlight = clSystemColor | 20, clInfoText = clSystemColor | 23, clInfoBk = clSystemColor | 24;
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// Colour names as the form files write them ("clRed"), or "$00BBGGRR" for others.
String ColorToString(TColor c);
// Accepts a colour name, "$hex" or a decimal number; EConvertError otherwise.
TColor StringToColor(std::string_view s);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
String FontStylesToString(TFontStyles s);  // "[fsBold,fsItalic]"
TFontStyles StringToFontStyles(std::string_view s);

class TFont : public TPersistent {
public:
  const String& Name() const { return name_; }
  void SetName(const String& v);
  int Size() const { return size_; }
  void SetSize(int v);
  // Pixel height at 96 dpi, negative as the original (Size 8 -> -11).
  int Height() const;
  void SetHeight(int v);
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles v);
  void Assign(const TFont& f);
  bool operator==(const TFont& o) const {
    return name_ == o.name_ && size_ == o.size_ && color_ == o.color_ && style_ == o.style_;
  }
  std::function<void()> OnChange;

private:
  void Changed() {
    if (OnChange) OnChange();
  }
  String name_ = "Tahoma";
  int size_ = 8;
  TColor color_ = clWindowText;
  TFontStyles style_;
};

// A picture: the file it was loaded from and its bytes.
class TPicture : public TPersistent {
public:
  void LoadFromFile(const String& fileName);  // EFOpenError-like Exception when unreadable
  void Assign(const TPicture& p) { FileName = p.FileName; Data = p.Data; Width = p.Width; Height = p.Height; }
  void Clear() { FileName.clear(); Data.clear(); Width = Height = 0; }
  bool Empty() const { return Data.empty(); }
  String FileName;
  String Data;
  int Width = 0, Height = 0;
};
using TBitmap = TPicture;

enum TCursor { crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeAll = -22,
               crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15,
               crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21 };

}  // namespace vcl
