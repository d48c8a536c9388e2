#include "Negado.h"

using namespace vcl;

TfmNegado::TfmNegado(TComponent* AOwner) : TForm(AOwner) {
  SetName("fmNegado");
  SetCaption("");
  SetBorderIcons({});
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  SetAlphaBlend(true);
  SetAlphaBlendValue(230);
  SetPosition(poOwnerFormCenter);
  SetBounds(0, 0, 420, 160);

  Image1 = new TImage(this);
  Image1->SetName("Image1");
  Image1->SetParent(this);
  Image1->SetBounds(16, 24, 64, 64);

  Label1 = new TLabel(this);
  Label1->SetName("Label1");
  Label1->SetParent(this);
  Label1->SetParentFont(false);
  Label1->Font().SetName("Arial");
  Label1->Font().SetHeight(-21);
  Label1->Font().SetStyle({fsBold});
  Label1->Font().SetColor(clRed);
  Label1->SetCaption("Operação não permitida.");
  Label1->SetBounds(96, 40, 300, 24);

  btnContinuar = new TSpeedButton(this);
  btnContinuar->SetName("btnContinuar");
  btnContinuar->SetParent(this);
  btnContinuar->SetFlat(true);
  btnContinuar->SetCaption("&Continuar");
  btnContinuar->SetBounds(300, 110, 100, 30);
  btnContinuar->OnClick = [this](TObject* s) { btnContinuarClick(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TfmNegado::btnContinuarClick(TObject*) {
  if (Modal())
    SetModalResult(mrOk);
  else
    Close();
}

void TfmNegado::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
