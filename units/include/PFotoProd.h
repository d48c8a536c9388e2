// The product photo viewer: the photo and, when there is one, the technical drawing, each on its
// own tab with a zoom bar from 10 to 100 percent of the natural size.
#pragma once

#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

class TfmFotoProd : public vcl::TForm {
public:
  explicit TfmFotoProd(vcl::TComponent* AOwner);

  const vcl::String& vCodigo() const { return FCodigo; }
  void SetvCodigo(const vcl::String& v) { FCodigo = v; }
  const vcl::String& vDesenho() const { return FDesenho; }
  void SetvDesenho(const vcl::String& v) { FDesenho = v; }

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabFoto;
  vcl::TTabSheet* TabDesenho;
  vcl::TScrollBox* ScrollBox1;
  vcl::TImage* Image1;
  vcl::TTrackBar* TrackBar1;
  vcl::TScrollBox* ScrollBox2;
  vcl::TImage* Image2;
  vcl::TTrackBar* TrackBar2;

  int iWidth = 0, IHeight = 0, iWidthDesenho = 0, IHeightDesenho = 0;
  // Vertical scroll position of ScrollBox1 and its increment.
  int ScrollPos = 0, ScrollIncrement = 8;

  void FormShow(vcl::TObject* Sender);
  void TrackBar1Change(vcl::TObject* Sender);
  void TrackBar2Change(vcl::TObject* Sender);
  void FormMouseWheelDown(vcl::TObject* Sender);
  void FormMouseWheelUp(vcl::TObject* Sender);
  void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

private:
  vcl::String FCodigo, FDesenho;
};

extern thread_local TfmFotoProd* fmFotoProd;

// Natural pixel size of a PNG, JPEG, GIF or BMP file. Raises the picture-loading error for a
// missing file or another format.
void TamanhoImagem(const vcl::String& arquivo, int& largura, int& altura);
