#include "AlteraAP.h"

#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "vcl/stdctrls.h"
#include "vcl/layout.h"

using namespace vcl;

VX_LAYOUT(TfmAlteraAP, VX_MEMBERS(DBGrid1, edtDTotalNota, btnConfirmar) VX_HANDLERS(btnConfirmarClick))

TfmAlteraAP::TfmAlteraAP(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmAlteraAP::btnConfirmarClick(TObject*) { SetModalResult(mrOk); }
