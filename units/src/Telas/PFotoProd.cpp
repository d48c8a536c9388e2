#include "PFotoProd.h"

#include <algorithm>

#include "vcl/paths.h"

using namespace vcl;

thread_local TfmFotoProd* fmFotoProd = nullptr;

namespace {
uint32_t BE(const String& d, size_t p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | uint8_t(d[p + size_t(i)]);
  return v;
}
uint32_t LE(const String& d, size_t p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(d[p + size_t(i)]);
  return v;
}
}  // namespace

void TamanhoImagem(const String& arquivo, int& largura, int& altura) {
  String d;
  if (!TryReadFileBytes(arquivo, d)) throw Exception("Não foi possível abrir o arquivo " + arquivo);
  auto invalida = [&] { return Exception("Formato de imagem não suportado: " + arquivo); };
  if (d.size() >= 24 && d.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    largura = int(BE(d, 16, 4));
    altura = int(BE(d, 20, 4));
    return;
  }
  if (d.size() >= 10 && (d.compare(0, 6, "GIF87a") == 0 || d.compare(0, 6, "GIF89a") == 0)) {
    largura = int(LE(d, 6, 2));
    altura = int(LE(d, 8, 2));
    return;
  }
  if (d.size() >= 26 && d[0] == 'B' && d[1] == 'M') {
    largura = int(int32_t(LE(d, 18, 4)));
    altura = std::abs(int(int32_t(LE(d, 22, 4))));
    return;
  }
  if (d.size() >= 4 && uint8_t(d[0]) == 0xFF && uint8_t(d[1]) == 0xD8) {
    size_t p = 2;
    while (p + 9 < d.size()) {
      if (uint8_t(d[p]) != 0xFF) throw invalida();
      uint8_t m = uint8_t(d[p + 1]);
      if (m == 0xFF) {
        ++p;
        continue;
      }
      uint32_t len = BE(d, p + 2, 2);
      bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
      if (sof) {
        altura = int(BE(d, p + 5, 2));
        largura = int(BE(d, p + 7, 2));
        return;
      }
      p += 2 + len;
    }
  }
  throw invalida();
}

TfmFotoProd::TfmFotoProd(TComponent* AOwner) : TForm(AOwner) {
  SetName("fmFotoProd");
  SetCaption("Foto");
  SetBounds(0, 0, 924, 562);
  SetColor(clBtnFace);
  SetKeyPreview(true);
  SetPosition(poOwnerFormCenter);

  PageControl1 = new TPageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  auto aba = [&](const char* nome, const char* caption) {
    auto* t = new TTabSheet(this);
    t->SetName(nome);
    t->SetCaption(caption);
    t->SetPageControl(PageControl1);
    return t;
  };
  TabFoto = aba("TabFoto", "Foto");
  TabDesenho = aba("TabDesenho", "Desenho");
  auto monta = [&](TTabSheet* t, const char* sb, const char* im, const char* tb, TScrollBox*& s, TImage*& i,
                   TTrackBar*& b) {
    b = new TTrackBar(this);
    b->SetName(tb);
    b->SetParent(t);
    b->SetAlign(alBottom);
    b->SetHeight(22);
    b->SetMax(100);
    b->SetMin(10);
    b->SetPosition(100);
    s = new TScrollBox(this);
    s->SetName(sb);
    s->SetParent(t);
    s->SetAlign(alClient);
    s->SetTabStop(true);
    i = new TImage(this);
    i->SetName(im);
    i->SetParent(s);
  };
  monta(TabFoto, "ScrollBox1", "Image1", "TrackBar1", ScrollBox1, Image1, TrackBar1);
  monta(TabDesenho, "ScrollBox2", "Image2", "TrackBar2", ScrollBox2, Image2, TrackBar2);

  OnShow = [this](TObject* s) { FormShow(s); };
  OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  TrackBar1->OnChange = [this](TObject* s) { TrackBar1Change(s); };
  TrackBar2->OnChange = [this](TObject* s) { TrackBar2Change(s); };
}

void TfmFotoProd::FormShow(TObject*) {
  TamanhoImagem(FCodigo, iWidth, IHeight);
  Image1->Picture().LoadFromFile(FCodigo);
  Image1->SetBounds(0, 0, iWidth, IHeight);
  if (!FDesenho.empty()) {
    TamanhoImagem(FDesenho, iWidthDesenho, IHeightDesenho);
    Image2->Picture().LoadFromFile(FDesenho);
    Image2->SetBounds(0, 0, iWidthDesenho, IHeightDesenho);
  }
  TabDesenho->SetTabVisible(!FDesenho.empty());
  if (ScrollBox1->CanFocus()) SetActiveControl(ScrollBox1);
}

namespace {
void Zoom(TImage* img, TTrackBar* bar, int w, int h) {
  img->SetProportional(true);
  img->SetCenter(true);
  img->SetWidth(int(Trunc(bar->Position() / 100.0 * w)));
  img->SetHeight(int(Trunc(bar->Position() / 100.0 * h)));
}
}  // namespace

void TfmFotoProd::TrackBar1Change(TObject*) {
  Zoom(Image1, TrackBar1, iWidth, IHeight);
  if (ScrollBox1->CanFocus()) SetActiveControl(ScrollBox1);
}

void TfmFotoProd::TrackBar2Change(TObject*) {
  Zoom(Image2, TrackBar2, iWidthDesenho, IHeightDesenho);
  if (ScrollBox2->CanFocus()) SetActiveControl(ScrollBox2);
}

void TfmFotoProd::FormMouseWheelDown(TObject*) {
  int range = std::max(0, Image1->Height() - ScrollBox1->Height());
  ScrollPos = std::max(0, std::min(ScrollPos + ScrollIncrement, range - ScrollIncrement));
}

void TfmFotoProd::FormMouseWheelUp(TObject*) { ScrollPos = std::max(0, ScrollPos - ScrollIncrement); }

void TfmFotoProd::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_ESCAPE) Close();
}

void TfmFotoProd::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  if (fmFotoProd == this) fmFotoProd = nullptr;
}
