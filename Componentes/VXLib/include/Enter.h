// Enter as Tab and F4 as the search key, for the whole application: the component takes over the
// application's message hook and chains to the hook it found.
#pragma once

#include <memory>

#include "vcl/forms.h"
#include "vcl/strings.h"

class TMREnter : public vcl::TComponent {
public:
  explicit TMREnter(vcl::TComponent* AOwner);
  ~TMREnter() override;

  // Class names of the controls in which the keys are changed (exact names, without case).
  vcl::TStringList& ClassList() { return *classList_; }
  void SetClassList(const vcl::TStrings& v) { classList_->Assign(v); }
  bool Enabled = true;
  // Called for every message after the component's own handling.
  vcl::TMessageEvent OnMessage;

private:
  void AppMessage(vcl::TMsg& msg, bool& handled);
  bool NaLista(const vcl::TWinControl* c) const;
  void AbrePesquisaAoLado(vcl::TWinControl* c);
  std::unique_ptr<vcl::TStringList> classList_;
  vcl::TMessageEvent saved_;
};
