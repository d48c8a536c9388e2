// Sample screens: an MDI child with option controls that reads its parameter while it is created,
// and a screen whose creation fails. The package requires modUsers through its exported list.
#include "Funcoes/Telas.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"

using namespace vcl;

class TfmExemplo : public TForm {
public:
  explicit TfmExemplo(TComponent* AOwner);
  String Parametro;
  TLabel* lblParametro;
};

VX_LAYOUT(TfmExemplo, VX_MEMBERS(lblParametro))

TfmExemplo::TfmExemplo(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  Parametro = Funcoes::sRelatorio;
  lblParametro->SetCaption(Parametro);
}

// A screen built in code: its creation fails.
class TfmFalha : public TForm {
public:
  explicit TfmFalha(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmFalha");
    throw Exception("Tabela EXEMPLO não encontrada");
  }
};

extern "C" __attribute__((visibility("default"))) const char* const* VXPackageRequires() {
  static const char* const requeridos[] = {"modUsers", nullptr};
  return requeridos;
}

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  RegisterClass<TfmExemplo>("modExemplo");
  RegisterClass<TfmFalha>("modExemplo");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { UnRegisterModuleClasses("modExemplo"); }
