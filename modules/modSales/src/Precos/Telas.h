// What the price, commission and quote screens share: the wait message of a long action and the
// silencing of their controls' events while a screen is freed.
#pragma once

namespace vcl {
class TComponent;
class TObject;
}  // namespace vcl

namespace precos {

// The wait message ("Aguarde um instante...") while the object lives, removed however the block is left.
struct TEspera {
  explicit TEspera(vcl::TObject* sender);
  ~TEspera();
  TEspera(const TEspera&) = delete;
  TEspera& operator=(const TEspera&) = delete;
};

// Clears the change, enter, exit and click events of the form's controls: a form being freed unbinds its
// data edits, whose last change must not reach handlers whose neighbours are already gone.
void DesligaEventos(vcl::TComponent& form);

}  // namespace precos
