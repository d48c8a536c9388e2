// Helpers for the published property and event tables of the component classes.
#pragma once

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

// A notify event: can be fired by name.
#define VX_NOTIFY(Cls, Field)                                                  \
  ::vcl::TEventInfo {                                                          \
    #Field,                                                                    \
        [](const ::vcl::TComponent& c_) { return bool(static_cast<const Cls&>(c_).Field); }, \
        [](::vcl::TComponent& c_) {                                            \
          auto& o = static_cast<Cls&>(c_);                                     \
          if (o.Field) o.Field(&o);                                            \
        }                                                                      \
  }

// An event of another signature: listed and tested, not fired by name.
#define VX_EVENT(Cls, Field)                                                   \
  ::vcl::TEventInfo {                                                          \
    #Field, [](const ::vcl::TComponent& c_) { return bool(static_cast<const Cls&>(c_).Field); }, nullptr \
  }

namespace vcl {
template <class T, size_t N>
inline void AppendInfos(std::vector<const T*>& out, const T (&table)[N]) {
  for (const T& t : table) out.push_back(&t);
}
}  // namespace vcl
