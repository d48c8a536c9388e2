// Helpers for the published property and event tables of the component classes.
#pragma once

#include <typeinfo>
#include <vector>

#include "vcl/classes.h"

#define VX_PROP(Cls, PName, GetExpr, SetStmt)                                  \
  ::vcl::TPropInfo {                                                           \
    PName, [](const ::vcl::TComponent& c_) -> ::vcl::Variant {                 \
      const auto& o = static_cast<const Cls&>(c_);                             \
      return ::vcl::Variant(GetExpr);                                          \
    },                                                                         \
        [](::vcl::TComponent& c_, const ::vcl::Variant& v) {                   \
          auto& o = static_cast<Cls&>(c_);                                     \
          (void)v;                                                             \
          SetStmt;                                                             \
        }                                                                      \
  }

#define VX_PROP_RO(Cls, PName, GetExpr)                                        \
  ::vcl::TPropInfo {                                                           \
    PName,                                                                     \
        [](const ::vcl::TComponent& c_) -> ::vcl::Variant {                    \
          const auto& o = static_cast<const Cls&>(c_);                         \
          return ::vcl::Variant(GetExpr);                                      \
        },                                                                     \
        nullptr                                                                \
  }

// A property that refers to another component of class RefCls: Getter() returns it, Setter(p) sets it.
// By name (Set) the component is looked up among the owner's; a name that is not there clears it.
#define VX_PROP_REF(Cls, PName, RefCls, Getter, Setter)                         \
  ::vcl::TPropInfo {                                                           \
    PName,                                                                     \
        [](const ::vcl::TComponent& c_) -> ::vcl::Variant {                    \
          auto* r = static_cast<const Cls&>(c_).Getter();                      \
          return ::vcl::Variant(r ? r->Name() : ::vcl::String());              \
        },                                                                     \
        [](::vcl::TComponent& c_, const ::vcl::Variant& v) {                   \
          auto& o = static_cast<Cls&>(c_);                                     \
          o.Setter(o.Owner() ? dynamic_cast<RefCls*>(o.Owner()->FindComponent(v.AsString())) : nullptr); \
        },                                                                     \
        [](::vcl::TComponent& c_, ::vcl::TComponent* r) {                      \
          auto* t = dynamic_cast<RefCls*>(r);                                  \
          if (r && !t) throw ::vcl::EConvertError(r->Name() + " não é " #RefCls); \
          static_cast<Cls&>(c_).Setter(t);                                     \
        }                                                                      \
  }

// A collection property: Coll is a TCollectionInfo.
#define VX_PROP_ITEMS(PName, Coll)                                              \
  ::vcl::TPropInfo { PName, [](const ::vcl::TComponent&) { return ::vcl::Variant(); }, nullptr, nullptr, &Coll }

// One property of a collection item of class Item.
#define VX_ITEM_PROP(Item, PName, SetStmt)                                     \
  ::vcl::TItemPropInfo {                                                       \
    PName, [](void* i_, const ::vcl::Variant& v) {                             \
      auto& o = *static_cast<Item*>(i_);                                       \
      SetStmt;                                                                 \
    }                                                                          \
  }

// A notify event: can be fired by name.
#define VX_NOTIFY(Cls, Field)                                                  \
  ::vcl::TEventInfo {                                                          \
    #Field,                                                                    \
        [](const ::vcl::TComponent& c_) { return bool(static_cast<const Cls&>(c_).Field); }, \
        [](::vcl::TComponent& c_) {                                            \
          auto& o = static_cast<Cls&>(c_);                                     \
          if (o.Field) o.Field(&o);                                            \
        },                                                                     \
        &typeid(decltype(Cls::Field)),                                         \
        [](::vcl::TComponent& c_) -> void* { return &static_cast<Cls&>(c_).Field; } \
  }

// An event of another signature: listed, tested and bound by name, not fired by name.
#define VX_EVENT(Cls, Field)                                                   \
  ::vcl::TEventInfo {                                                          \
    #Field, [](const ::vcl::TComponent& c_) { return bool(static_cast<const Cls&>(c_).Field); }, nullptr, \
        &typeid(decltype(Cls::Field)),                                         \
        [](::vcl::TComponent& c_) -> void* { return &static_cast<Cls&>(c_).Field; } \
  }

namespace vcl {
// The value of an enumeration from its name (or its number), as names[i] names value i.
// Raises EConvertError "'x' não é <what>" for anything else.
template <size_t N>
int EnumFromVariant(const Variant& v, const char* const (&names)[N], const char* what) {
  if (v.kind() == Variant::Kind::Text) {
    for (size_t i = 0; i < N; ++i)
      if (SameText(v.GetText(), names[i])) return int(i);
    throw EConvertError("'" + v.GetText() + "' não é " + what);
  }
  int64_t i = v.AsInteger();
  if (i < 0 || i >= int64_t(N)) throw EConvertError("'" + v.AsString() + "' não é " + what);
  return int(i);
}

// A set as text, "[a,b]", with names[i] naming element i.
template <class E, size_t N>
String SetToText(TSet<E> s, const char* const (&names)[N]) {
  String r = "[";
  for (size_t i = 0; i < N; ++i)
    if (s.Contains(E(i))) r += (r.size() > 1 ? "," : "") + String(names[i]);
  return r + "]";
}
// The set of "[a,b]" (brackets optional); EConvertError naming `what` for an unknown element.
template <class E, size_t N>
TSet<E> SetFromText(const String& text, const char* const (&names)[N], const char* what) {
  TSet<E> r;
  String t = Trim(text);
  if (!t.empty() && t.front() == '[') t.erase(0, 1);
  if (!t.empty() && t.back() == ']') t.pop_back();
  for (auto& p : SplitString(t, ",")) {
    String n = Trim(p);
    if (n.empty()) continue;
    bool ok = false;
    for (size_t i = 0; i < N && !ok; ++i)
      if (SameText(n, names[i])) r.Include(E(i)), ok = true;
    if (!ok) throw EConvertError("'" + n + "' não é " + what);
  }
  return r;
}

template <class T, size_t N>
inline void AppendInfos(std::vector<const T*>& out, const T (&table)[N]) {
  for (const T& t : table) out.push_back(&t);
}
}  // namespace vcl
