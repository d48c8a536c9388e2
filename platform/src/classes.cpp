#include "vcl/classes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace vcl {

String TObject::ClassName() const {
  const char* raw = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  String n = status == 0 && dem ? String(dem.get()) : String(raw);
  auto colon = n.rfind("::");
  if (colon != String::npos) n = n.substr(colon + 2);
  return n;
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  destroying_ = true;
  // Tell everyone who asked, then forget them.
  auto notifies = notifies_;
  for (TComponent* c : notifies) {
    auto& v = c->notifies_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    c->Notification(this, TOperation::opRemove);
  }
  notifies_.clear();
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    c->owner_ = nullptr;
    delete c;
  }
  if (owner_) owner_->RemoveComponent(this);
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto& v = owner_->components_;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : int(it - v.begin());
}

static bool IsValidIdent(const String& s) {
  if (s.empty()) return true;
  auto ok = [](unsigned char c, bool first) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (!first && c >= '0' && c <= '9');
  };
  for (size_t i = 0; i < s.size(); ++i)
    if (!ok((unsigned char)s[i], i == 0)) return false;
  return true;
}

void TComponent::SetName(const String& name) {
  if (name == name_) return;
  if (!IsValidIdent(name)) throw Exception("\"" + name + "\" não é um nome de componente válido");
  if (owner_ && !name.empty()) {
    TComponent* other = owner_->FindComponent(name);
    if (other && other != this) throw Exception("Um componente com o nome " + name + " já existe");
  }
  name_ = name;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->name_, name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* c) {
  if (!c || c->owner_ == this) return;
  if (c->owner_) c->owner_->RemoveComponent(c);
  if (!c->name_.empty() && FindComponent(c->name_))
    throw Exception("Um componente com o nome " + c->name_ + " já existe");
  components_.push_back(c);
  c->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it == components_.end()) return;
  components_.erase(it);
  c->owner_ = nullptr;
  if (!destroying_) Notification(c, TOperation::opRemove);
}

void TComponent::FreeNotification(TComponent* c) {
  if (!c || c == this) return;
  if (std::find(notifies_.begin(), notifies_.end(), c) == notifies_.end()) notifies_.push_back(c);
  if (std::find(c->notifies_.begin(), c->notifies_.end(), this) == c->notifies_.end()) c->notifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* c) {
  if (!c) return;
  notifies_.erase(std::remove(notifies_.begin(), notifies_.end(), c), notifies_.end());
  c->notifies_.erase(std::remove(c->notifies_.begin(), c->notifies_.end(), this), c->notifies_.end());
}

void TComponent::Notification(TComponent*, TOperation) {}

}  // namespace vcl
