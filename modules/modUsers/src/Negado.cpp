#include "Negado.h"

#include "vcl/layout.h"

using namespace vcl;

VX_LAYOUT(TfmNegado, VX_HANDLERS(btnContinuarClick, FormClose))

TfmNegado::TfmNegado(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmNegado::btnContinuarClick(TObject*) {
  if (Modal())
    SetModalResult(mrOk);
  else
    Close();
}

void TfmNegado::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
