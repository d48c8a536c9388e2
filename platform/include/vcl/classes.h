// Object and component model: ownership, names, tags, free notification, the class registry and
// property and event access by name.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace vcl {

// A small set of enumeration values (at most 32), as the original run time's set types.
template <class E>
class TSet {
public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) bits_ |= Bit(e);
  }
  static constexpr TSet FromBits(uint32_t b) { TSet s; s.bits_ = b; return s; }
  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr TSet& Include(E e) { bits_ |= Bit(e); return *this; }
  constexpr TSet& Exclude(E e) { bits_ &= ~Bit(e); return *this; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr uint32_t Bits() const { return bits_; }
  constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
  constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
  constexpr bool operator==(const TSet&) const = default;

private:
  static constexpr uint32_t Bit(E e) { return uint32_t(1) << unsigned(e); }
  uint32_t bits_ = 0;
};

class TObject {
public:
  virtual ~TObject() = default;
  // The class name without namespaces ("TEdit"), as the run time's ClassName.
  virtual String ClassName() const;
};

class TPersistent : public TObject {};

class TComponent;
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TOperation { opInsert, opRemove };

struct TCollectionInfo;

// A published property: read and (unless read-only) written as a Variant. A property that refers to
// another component also has SetRef, which the layout loader calls with the component it names (Get
// and Set use the name); a collection property has Items instead of Set.
struct TPropInfo {
  const char* Name;
  Variant (*Get)(const TComponent&);
  void (*Set)(TComponent&, const Variant&);  // nullptr: read-only
  // Raises EConvertError when the component is not of the class the property takes.
  void (*SetRef)(TComponent&, TComponent*) = nullptr;
  const TCollectionInfo* Items = nullptr;
};

// One property of a collection item (a grid column ...), set by name from a layout.
struct TItemPropInfo {
  const char* Name;
  void (*Set)(void* item, const Variant& value);
};

// A collection property: Clear empties it, Add appends a new item (returned for TItemPropInfo::Set).
struct TCollectionInfo {
  void (*Clear)(TComponent&);
  void* (*Add)(TComponent&);
  const TItemPropInfo* Props;
  size_t Count;
  // The item properties of the base class's collection, looked up after these.
  const TCollectionInfo* Base = nullptr;
};

// A published event. Fire is set for notify events (called with the component as Sender). Slot gives
// the event's std::function member, whose type is Type, so that a layout can bind a handler to it.
struct TEventInfo {
  const char* Name;
  bool (*Assigned)(const TComponent&);
  void (*Fire)(TComponent&);
  const std::type_info* Type = nullptr;
  void* (*Slot)(TComponent&) = nullptr;
};

// Property access by name raises this when the property is absent or read-only.
class EPropertyError : public Exception {
public:
  using Exception::Exception;
};

// A component owns the components created with it as owner and frees them (last created first)
// when it is freed. Names are unique among the components of one owner, compared without case.
class TComponent : public TPersistent {
public:
  explicit TComponent(TComponent* AOwner = nullptr);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const String& Name() const { return name_; }
  // Raises Exception("Um componente com o nome X já existe") on a duplicate, and on an invalid identifier.
  virtual void SetName(const String& name);
  int Tag = 0;

  int ComponentCount() const { return int(components_.size()); }
  TComponent* Components(int i) const { return components_.at(size_t(i)); }
  const std::vector<TComponent*>& ComponentList() const { return components_; }
  int ComponentIndex() const;
  // Case-insensitive search among the owned components; nullptr when absent.
  TComponent* FindComponent(std::string_view name) const;

  void InsertComponent(TComponent* c);
  void RemoveComponent(TComponent* c);
  // Frees every owned component (last created first).
  void DestroyComponents();

  // After FreeNotification(c), this component's Notification(c, opRemove) runs when c is freed,
  // so that a reference to c can be cleared.
  void FreeNotification(TComponent* c);
  void RemoveFreeNotification(TComponent* c);
  bool Destroying() const { return destroying_; }

  // Construction and destruction hooks of the run time: AfterConstruction runs once after the most
  // derived constructor (CreateComponent, the class registry and CreateForm call it; OnCreate of
  // forms fires there); BeforeDestruction runs once while the object is still whole (Free, an
  // owner freeing its components; OnDestroy fires there).
  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() {}
  // BeforeDestruction, then delete. Prefer it to a plain delete.
  void Free();

  // ---- published properties and events by name (case-insensitive)
  // Each class appends its own table after its base's. Names of sub-properties use a dot ("Font.Size").
  virtual void GetPropInfos(std::vector<const TPropInfo*>& out) const;
  virtual void GetEventInfos(std::vector<const TEventInfo*>& out) const;
  const TPropInfo* FindPropInfo(std::string_view name) const;
  bool HasProp(std::string_view name) const { return FindPropInfo(name) != nullptr; }
  // Raise EPropertyError when the property is absent (or read-only, for SetProp).
  virtual Variant GetProp(std::string_view name) const;
  virtual void SetProp(std::string_view name, const Variant& value);
  std::vector<String> PropNames() const;
  std::vector<String> EventNames() const;
  bool HasEvent(std::string_view name) const;
  const TEventInfo* FindEventInfo(std::string_view name) const;
  bool EventAssigned(std::string_view name) const;
  // Calls the handler of a notify event with this component as Sender; false when the event is
  // absent, not a notify event, or not assigned.
  bool FireEvent(std::string_view name);

  // A layout nests this component inside parent: controls take it as their parent, menu items as
  // their parent item, tab sheets as their page control. Raises Exception when parent cannot hold it.
  virtual void SetParentComponent(TComponent* parent);

protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  bool constructed_ = false;  // AfterConstruction ran

private:
  friend void RunAfterConstruction(TComponent* c);
  TComponent* owner_ = nullptr;
  String name_;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> notifies_;  // both directions: who to tell, and who tells us
  bool destroying_ = false;
  bool beforeDestructionDone_ = false;
};

// Runs AfterConstruction once; on an exception the component is freed and the exception passed on.
void RunAfterConstruction(TComponent* c);

// new T(owner) followed by AfterConstruction.
template <class T>
T* CreateComponent(TComponent* owner) {
  T* c = new T(owner);
  RunAfterConstruction(c);
  return c;
}

// ---- class registry: classes registered by name (compared without case), per package
using TComponentFactory = TComponent* (*)(TComponent* owner);
struct TClassInfo {
  String Name;
  String Package;
  TComponentFactory Create;
};
String DemangledClassName(const char* mangled);
// Raises Exception when another factory is registered under the same name.
void RegisterClass(const String& name, TComponentFactory factory, const String& package = {});
template <class T>
void RegisterClass(const String& package = {}) {
  RegisterClass(DemangledClassName(typeid(T).name()), [](TComponent* o) -> TComponent* { return new T(o); }, package);
}
void UnRegisterClass(const String& name);
void UnRegisterModuleClasses(const String& package);
const TClassInfo* FindClassInfo(std::string_view name);  // nullptr when absent
std::vector<String> RegisteredClassNames();
// Creates an instance of a registered class (AfterConstruction included); EClassNotFound when absent.
class EClassNotFound : public Exception {
public:
  using Exception::Exception;
};
TComponent* CreateComponentByClassName(std::string_view className, TComponent* owner);

}  // namespace vcl
