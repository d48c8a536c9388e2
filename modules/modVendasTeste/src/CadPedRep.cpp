// The representatives screen as the commission split uses it: a data source "dsRepresen" whose dataset
// the opener supplies and a "&Confirmar" button that closes the screen.
#include "vcl/stdctrls.h"
#include "vcl/db.h"
#include "vcl/forms.h"

using namespace vcl;

class TfmCadPedRep : public TForm {
public:
  explicit TfmCadPedRep(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmCadPedRep");
    SetCaption("Representantes");
    SetFormStyle(fsMDIChild);
    dsRepresen = new TDataSource(this);
    dsRepresen->SetName("dsRepresen");
    btnConfirmar = new TBitBtn(this);
    btnConfirmar->SetName("btnConfirmar");
    btnConfirmar->SetParent(this);
    btnConfirmar->SetCaption("&Confirmar");
    btnConfirmar->OnClick = [this](TObject*) { Close(); };
  }
  TDataSource* dsRepresen;
  TBitBtn* btnConfirmar;
};

extern "C" __attribute__((visibility("default"))) void VXPackageInit() { RegisterClass<TfmCadPedRep>("modSales"); }

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { UnRegisterModuleClasses("modSales"); }
