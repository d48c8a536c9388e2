#include "Precos/Telas.h"

#include "Funcoes/Interface.h"
#include "vcl/stdctrls.h"

namespace precos {

TEspera::TEspera(vcl::TObject* sender) { Funcoes::Ocupado(true, sender, true); }
TEspera::~TEspera() { Funcoes::Ocupado(false, nullptr, true); }

void DesligaEventos(vcl::TComponent& form) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    vcl::TComponent* c = form.Components(i);
    if (auto* e = dynamic_cast<vcl::TCustomEdit*>(c)) e->OnChange = nullptr;
    if (auto* w = dynamic_cast<vcl::TWinControl*>(c)) {
      w->OnEnter = nullptr;
      w->OnExit = nullptr;
    }
    if (auto* k = dynamic_cast<vcl::TControl*>(c)) k->OnClick = nullptr;
  }
}

}  // namespace precos
