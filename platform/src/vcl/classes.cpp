#include "vcl/classes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <list>
#include <mutex>
#include <shared_mutex>
#include <map>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "vcl/destruction_internal.h"
#include "vcl/props.h"

namespace vcl {

namespace {

thread_local int tFreeDepth = 0;                    // Free/DestroyComponents calls under way
thread_local std::exception_ptr tDestructionError;  // the first error an event raised meanwhile

struct FreeScope {
  FreeScope() { ++tFreeDepth; }
  ~FreeScope() { --tFreeDepth; }
};

// Raises the kept error once the outermost Free/DestroyComponents is over.
void RaiseKeptError() {
  if (tFreeDepth > 0 || !tDestructionError) return;
  std::exception_ptr e = std::exchange(tDestructionError, nullptr);
  std::rethrow_exception(e);
}

}  // namespace

namespace detail {

void KeepDestructionError(std::exception_ptr e) noexcept {
  if (tFreeDepth > 0) {
    if (!tDestructionError) tDestructionError = e;
    return;
  }
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    std::fprintf(stderr, "Erro durante a destruição de um componente: %s\n", x.what());
  } catch (...) {
    std::fprintf(stderr, "Erro durante a destruição de um componente.\n");
  }
}

}  // namespace detail

String DemangledClassName(const char* raw) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  String n = status == 0 && dem ? String(dem.get()) : String(raw);
  auto colon = n.rfind("::");
  if (colon != String::npos) n = n.substr(colon + 2);
  return n;
}

String TObject::ClassName() const {
  // Demangling allocates and is slow: each thread keeps the names it made, by the mangled name
  // (not its address, which a package unloaded and another loaded could reuse).
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  thread_local std::unordered_map<std::string, String, Hash, std::equal_to<>> known;
  const char* raw = typeid(*this).name();
  const std::string_view key(raw);
  if (auto it = known.find(key); it != known.end()) return it->second;
  String n = DemangledClassName(raw);
  if (known.size() < 4096) known.emplace(std::string(key), n);
  return n;
}

namespace {

// The named components of each owner, by name without case: FindComponent in constant time. Kept
// beside the components (by owner), in shards with a lock each, for components live on many threads.
struct TNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : s) {
      if (ch >= 'a' && ch <= 'z') ch = static_cast<unsigned char>(ch - 32);
      h = (h ^ ch) * 1099511628211ull;
    }
    return size_t(h);
  }
};
struct TNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a.size() == b.size() && SameText(a, b); }
};
// Keys are views of the names the components hold: out of the index before a name changes.
using TNames = std::unordered_map<std::string_view, TComponent*, TNameHash, TNameEqual>;

class TNameIndex {
public:
  static TNameIndex& Instance() {
    static TNameIndex* i = new TNameIndex;  // alive for components freed at exit
    return *i;
  }
  void Add(const TComponent* owner, TComponent* c) {
    if (c->Name().empty()) return;
    TShard& s = ShardOf(owner);
    std::lock_guard<std::mutex> g(s.m);
    s.byOwner[owner].emplace(std::string_view(c->Name()), c);  // the first of a name stays, as a search finds it
  }
  void Remove(const TComponent* owner, TComponent* c) {
    if (c->Name().empty()) return;
    TShard& s = ShardOf(owner);
    std::lock_guard<std::mutex> g(s.m);
    auto o = s.byOwner.find(owner);
    if (o == s.byOwner.end()) return;
    auto it = o->second.find(std::string_view(c->Name()));
    if (it != o->second.end() && it->second == c) o->second.erase(it);
    if (o->second.empty()) s.byOwner.erase(o);
  }
  TComponent* Find(const TComponent* owner, std::string_view name) {
    TShard& s = ShardOf(owner);
    std::lock_guard<std::mutex> g(s.m);
    auto o = s.byOwner.find(owner);
    if (o == s.byOwner.end()) return nullptr;
    auto it = o->second.find(name);
    return it == o->second.end() ? nullptr : it->second;
  }
  void Forget(const TComponent* owner) {
    TShard& s = ShardOf(owner);
    std::lock_guard<std::mutex> g(s.m);
    s.byOwner.erase(owner);
  }

private:
  struct TShard {
    std::mutex m;
    std::unordered_map<const TComponent*, TNames> byOwner;
  };
  static constexpr size_t kShards = 64;
  TShard& ShardOf(const TComponent* owner) { return shards_[(reinterpret_cast<uintptr_t>(owner) >> 6) % kShards]; }
  TShard shards_[kShards];
};

}  // namespace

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
    detail::WhileDestroying([&] { c->Notification(this, TOperation::opRemove); });
  }
  notifies_.clear();
  DestroyComponents();  // inside a destructor: raises nothing
  if (owner_) {
    TComponent* owner = owner_;
    detail::WhileDestroying([&] { owner->RemoveComponent(this); });
  }
  TNameIndex::Instance().Forget(this);
}

void TComponent::DestroyComponents() {
  // Called by a destructor, it must raise nothing: what the components' events raise is kept for
  // an outer Free. Called by itself, it raises that once every component is gone.
  std::optional<FreeScope> scope;
  if (!destroying_) scope.emplace();
  while (!components_.empty()) {
    TComponent* c = components_.back();
    if (!c->beforeDestructionDone_) {
      c->beforeDestructionDone_ = true;
      detail::WhileDestroying([c] { c->BeforeDestruction(); });
      // The hook may have freed or moved the component.
      if (components_.empty() || components_.back() != c) continue;
    }
    components_.pop_back();
    TNameIndex::Instance().Remove(this, c);
    c->owner_ = nullptr;
    delete c;
  }
  if (scope) {
    scope.reset();
    RaiseKeptError();
  }
}

void TComponent::Free() {
  {
    FreeScope scope;
    if (!beforeDestructionDone_) {
      beforeDestructionDone_ = true;
      BeforeDestruction();
    }
    delete this;
  }
  RaiseKeptError();
}

void RunAfterConstruction(TComponent* c) {
  if (!c || c->constructed_) return;
  c->constructed_ = true;
  try {
    c->AfterConstruction();
  } catch (...) {
    c->Free();
    throw;
  }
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
  // The owner's index holds a view of the name: out before it changes, back in after.
  if (owner_) TNameIndex::Instance().Remove(owner_, this);
  name_ = name;
  if (owner_) TNameIndex::Instance().Add(owner_, this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  return TNameIndex::Instance().Find(this, name);
}

void TComponent::InsertComponent(TComponent* c) {
  if (!c || c->owner_ == this) return;
  if (!c->name_.empty() && FindComponent(c->name_))
    throw Exception("Um componente com o nome " + c->name_ + " já existe");
  if (c->owner_) c->owner_->RemoveComponent(c);
  components_.push_back(c);
  c->owner_ = this;
  TNameIndex::Instance().Add(this, c);
}

void TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it == components_.end()) return;
  components_.erase(it);
  TNameIndex::Instance().Remove(this, c);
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

// ---------------------------------------------------------------- properties by name

void TComponent::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  static const TPropInfo props[] = {
      VX_PROP(TComponent, "Name", o.Name(), o.SetName(v.AsString())),
      VX_PROP(TComponent, "Tag", o.Tag, o.Tag = int(v.AsInteger())),
  };
  AppendInfos(out, props);
}

void TComponent::GetEventInfos(std::vector<const TEventInfo*>&) const {}

const TPropInfo* TComponent::FindPropInfo(std::string_view name) const {
  std::vector<const TPropInfo*> infos;
  GetPropInfos(infos);
  // The most derived definition wins.
  for (auto it = infos.rbegin(); it != infos.rend(); ++it)
    if (SameText((*it)->Name, name)) return *it;
  return nullptr;
}

Variant TComponent::GetProp(std::string_view name) const {
  const TPropInfo* p = FindPropInfo(name);
  if (!p) throw EPropertyError("Propriedade " + String(name) + " não encontrada em " + ClassName());
  return p->Get(*this);
}

void TComponent::SetProp(std::string_view name, const Variant& value) {
  const TPropInfo* p = FindPropInfo(name);
  if (!p) throw EPropertyError("Propriedade " + String(name) + " não encontrada em " + ClassName());
  if (!p->Set) throw EPropertyError("Propriedade " + String(name) + " de " + ClassName() + " é somente leitura");
  p->Set(*this, value);
}

std::vector<String> TComponent::PropNames() const {
  std::vector<const TPropInfo*> infos;
  GetPropInfos(infos);
  std::vector<String> names;
  for (auto* p : infos) {
    bool dup = false;
    for (auto& n : names) dup = dup || SameText(n, p->Name);
    if (!dup) names.emplace_back(p->Name);
  }
  return names;
}

const TEventInfo* TComponent::FindEventInfo(std::string_view name) const {
  std::vector<const TEventInfo*> infos;
  GetEventInfos(infos);
  for (auto it = infos.rbegin(); it != infos.rend(); ++it)
    if (SameText((*it)->Name, name)) return *it;
  return nullptr;
}

std::vector<String> TComponent::EventNames() const {
  std::vector<const TEventInfo*> infos;
  GetEventInfos(infos);
  std::vector<String> names;
  for (auto* e : infos) names.emplace_back(e->Name);
  return names;
}

bool TComponent::HasEvent(std::string_view name) const { return FindEventInfo(name) != nullptr; }

bool TComponent::EventAssigned(std::string_view name) const {
  const TEventInfo* e = FindEventInfo(name);
  return e && e->Assigned(*this);
}

bool TComponent::FireEvent(std::string_view name) {
  const TEventInfo* e = FindEventInfo(name);
  if (!e || !e->Fire || !e->Assigned(*this)) return false;
  e->Fire(*this);
  return true;
}

void TComponent::SetParentComponent(TComponent*) {}

// ---------------------------------------------------------------- class registry

namespace {
// Shared by every thread: packages register their classes as they load. A list keeps the entries
// where they are while others come and go, so a found entry stays valid until its own removal.
struct TClassRegistry {
  std::shared_mutex m;
  std::list<TClassInfo> classes;
};
TClassRegistry& Registry() {
  static TClassRegistry r;
  return r;
}
}  // namespace

void RegisterClass(const String& name, TComponentFactory factory, const String& package) {
  auto& r = Registry();
  std::unique_lock lock(r.m);
  for (auto& ci : r.classes)
    if (SameText(ci.Name, name)) {
      if (ci.Create == factory) return;
      throw Exception("Uma classe com o nome " + name + " já está registrada");
    }
  r.classes.push_back(TClassInfo{name, package, factory});
}

void UnRegisterClass(const String& name) {
  auto& r = Registry();
  std::unique_lock lock(r.m);
  r.classes.remove_if([&](const TClassInfo& ci) { return SameText(ci.Name, name); });
}

void UnRegisterModuleClasses(const String& package) {
  auto& r = Registry();
  std::unique_lock lock(r.m);
  r.classes.remove_if([&](const TClassInfo& ci) { return SameText(ci.Package, package); });
}

const TClassInfo* FindClassInfo(std::string_view name) {
  auto& r = Registry();
  std::shared_lock lock(r.m);
  for (auto& ci : r.classes)
    if (SameText(ci.Name, name)) return &ci;
  return nullptr;
}

std::vector<String> RegisteredClassNames() {
  auto& r = Registry();
  std::shared_lock lock(r.m);
  std::vector<String> names;
  for (auto& ci : r.classes) names.push_back(ci.Name);
  return names;
}

TComponent* CreateComponentByClassName(std::string_view className, TComponent* owner) {
  const TClassInfo* ci = FindClassInfo(className);
  if (!ci) throw EClassNotFound("Classe " + String(className) + " não encontrada");
  TComponent* c = ci->Create(owner);
  RunAfterConstruction(c);
  return c;
}

}  // namespace vcl
