// A push button painted in chosen face and caption colours that changes its face while the mouse
// is over it. Headless: a paint gives the drawing steps (Pinta) instead of pixels.
#pragma once

#include "vcl/stdctrls.h"

class TVXColorButton : public vcl::TBitBtn {
public:
  explicit TVXColorButton(vcl::TComponent* AOwner);

  vcl::TColor BackColor() const { return FBackColor; }
  void SetBackColor(vcl::TColor v);
  vcl::TColor ForeColor() const { return FForeColor; }
  void SetForeColor(vcl::TColor v);
  vcl::TColor HoverColor() const { return FHoverColor; }
  void SetHoverColor(vcl::TColor v);

  void MouseEnter();
  void MouseLeave();
  // The default-button state the platform sets when the focus moves.
  void SetButtonStyle(bool ADefault);
  bool IsFocused() const { return isFocused_; }

  // What one owner-draw of the button draws.
  struct Desenho {
    bool MolduraFoco = false;     // 1-pixel clWindowFrame rectangle round the item
    bool Pressionado = false;     // clBtnShadow rectangle filled with clBtnFace, face moved 1 pixel
    bool MolduraBotao = false;    // the platform's push-button frame
    bool MolduraInativa = false;  // that frame drawn inactive
    vcl::TRect Face;              // filled with Cor
    vcl::TColor Cor = vcl::clBtnFace;
    vcl::String Texto;
    vcl::TColor CorTexto = vcl::clBtnText;
    bool Relevo = false;          // disabled: embossed caption
    vcl::TRect RetanguloTexto;    // where the caption is drawn, centred in the face
    bool RetanguloFoco = false;   // focus rectangle 4 pixels inside the item
    vcl::TRect Foco;
  };
  Desenho Pinta(bool pressionado = false) const;
  int PaintCount() const { return paintCount_; }
  void Repaint() { ++paintCount_; }

  void SetEnabled(bool v) override;
  void DoEnter() override;
  void DoExit() override;

private:
  vcl::TColor FBackColor = vcl::clBtnFace, FForeColor = vcl::clBtnText, FHoverColor = vcl::clBtnFace;
  vcl::TColor FBackBeforeHoverColor = vcl::clBtnFace;
  bool isFocused_ = false;
  int paintCount_ = 0;
};
