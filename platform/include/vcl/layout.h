// Screen layouts: the text files (".form") that hold a screen's component tree, compiled into the
// package that owns them, and the small table by which a screen class hands its members and
// handlers to the loader. The format is described in platform/src/vcl/LAYOUT.md.
//
//   // Senha.cpp
//   VX_LAYOUT(TfmSenha,
//             VX_MEMBERS(edtSenha, edtNova, btnConfirmar),
//             VX_HANDLERS(FormShow, edtNovaChange, btnConfirmarClick))
//   TfmSenha::TfmSenha(TComponent* AOwner) : TForm(AOwner) { vcl::LoadLayout(this); }
//
// Layouts are loaded on the UI thread only; the registry of package files is not synchronised.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "vcl/classes.h"

namespace vcl {

// A layout that cannot be read or applied; the message names the file, the line and the word
// ("Layout Senha.form, linha 12: propriedade desconhecida 'Captoin' em TLabel.").
class ELayoutError : public Exception {
public:
  using Exception::Exception;
};

// One entry of a screen class's table: a member (SetMember stores the component of that name and
// answers false when it is of another class) or a handler (Function is the typeid of the
// std::function it makes; MakeHandler stores the bound method into such a std::function).
struct TLayoutBinding {
  const char* Name;
  bool (*SetMember)(TComponent& root, TComponent* component);
  const std::type_info* Function;
  void (*MakeHandler)(TComponent& root, void* function);
};

struct TLayoutBindings {
  const char* ClassName;
  const TLayoutBinding* Items;
  size_t Count;
  // The table of the screen class this one derives from (for `inherited` layouts), or nullptr.
  const TLayoutBindings& (*Ancestor)();
};

// The table of screen class T, defined by VX_LAYOUT in T's source file.
template <class T>
const TLayoutBindings& LayoutBindings();

// Builds root's component tree from the layout registered for its class (see TPackageFiles), then
// stores the members and binds the handlers of the table. Raises ELayoutError.
void LoadLayout(TComponent& root, const TLayoutBindings& bindings);
template <class T>
void LoadLayout(T* root) {
  LoadLayout(*root, LayoutBindings<T>());
}
// The same from a layout text, named fileName in messages.
void LoadLayoutText(TComponent& root, const TLayoutBindings& bindings, std::string_view fileName,
                    std::string_view text);

// ---- files compiled into a package (layouts, data files)
struct TPackageFile {
  const char* Name;  // "Senha.form", "menu.data"
  const char* Text;
};

// Registers the files of a package while the object lives: the generated source of each package
// holds one static instance, so the files come and go with the package. A test package is left out
// of installations.
class TPackageFiles {
public:
  TPackageFiles(const char* package, const TPackageFile* files, size_t count, bool testPackage);
  ~TPackageFiles();
  TPackageFiles(const TPackageFiles&) = delete;
  TPackageFiles& operator=(const TPackageFiles&) = delete;
};

// The files of a loaded package whose names end with `ending` (all when empty), in name order.
std::vector<TPackageFile> PackageFiles(std::string_view package, std::string_view ending = {});
bool IsTestPackage(std::string_view package);
// The class of a layout's root object ("TfmSenha"); raises ELayoutError when the text has none.
String LayoutClassName(const TPackageFile& layout);

// Components outside the screen that layouts may name as "Owner.Component" (Tabela.dsBanco): the
// application's forms and data modules are found by name; a finder adds others.
using TFindGlobalComponent = TComponent* (*)(std::string_view name);
void RegisterFindGlobalComponent(TFindGlobalComponent finder);
TComponent* FindGlobalComponent(std::string_view name);

// ---- the table of a screen class
namespace layout_detail {
template <class T>
struct MemberOf;
template <class C, class M>
struct MemberOf<M* C::*> {
  using Class = C;
  using Type = M;
};
template <auto P>
bool SetMember(TComponent& root, TComponent* c) {
  using M = MemberOf<decltype(P)>;
  auto* m = dynamic_cast<typename M::Type*>(c);
  if (!m) return false;
  static_cast<typename M::Class&>(root).*P = m;
  return true;
}

template <class T>
struct HandlerOf;
template <class C, class... A>
struct HandlerOf<void (C::*)(A...)> {
  using Function = std::function<void(A...)>;
  template <auto P>
  static void Make(TComponent& root, void* out) {
    auto* self = &static_cast<C&>(root);
    *static_cast<Function*>(out) = [self](A... a) { (self->*P)(std::forward<A>(a)...); };
  }
};
}  // namespace layout_detail

template <auto P>
constexpr TLayoutBinding LayoutMember(const char* name) {
  return {name, &layout_detail::SetMember<P>, nullptr, nullptr};
}
template <auto P>
constexpr TLayoutBinding LayoutHandler(const char* name) {
  using H = layout_detail::HandlerOf<decltype(P)>;
  return {name, nullptr, &typeid(typename H::Function), &H::template Make<P>};
}

}  // namespace vcl

// VX_FOR_EACH(m, a, b, c) gives m(a) m(b) m(c) (up to 256 arguments).
#define VX_PARENS_ ()
#define VX_EXPAND_(...) VX_EXPAND4_(VX_EXPAND4_(VX_EXPAND4_(VX_EXPAND4_(__VA_ARGS__))))
#define VX_EXPAND4_(...) VX_EXPAND3_(VX_EXPAND3_(VX_EXPAND3_(VX_EXPAND3_(__VA_ARGS__))))
#define VX_EXPAND3_(...) VX_EXPAND2_(VX_EXPAND2_(VX_EXPAND2_(VX_EXPAND2_(__VA_ARGS__))))
#define VX_EXPAND2_(...) VX_EXPAND1_(VX_EXPAND1_(VX_EXPAND1_(VX_EXPAND1_(__VA_ARGS__))))
#define VX_EXPAND1_(...) __VA_ARGS__
#define VX_FOR_EACH(m, ...) __VA_OPT__(VX_EXPAND_(VX_FOR_EACH_HELPER_(m, __VA_ARGS__)))
#define VX_FOR_EACH_HELPER_(m, a, ...) m(a) __VA_OPT__(VX_FOR_EACH_AGAIN_ VX_PARENS_(m, __VA_ARGS__))
#define VX_FOR_EACH_AGAIN_() VX_FOR_EACH_HELPER_

// Entries of a table: members (components the code uses) and handlers (methods the layout names).
#define VX_MEMBER(m) ::vcl::LayoutMember<&Self::m>(#m),
#define VX_HANDLER(h) ::vcl::LayoutHandler<&Self::h>(#h),
#define VX_MEMBERS(...) VX_FOR_EACH(VX_MEMBER, __VA_ARGS__)
#define VX_HANDLERS(...) VX_FOR_EACH(VX_HANDLER, __VA_ARGS__)

// The table of a screen class, in its source file (before the constructor that loads the layout).
#define VX_LAYOUT(Cls, ...) VX_LAYOUT_TABLE_(Cls, nullptr, __VA_ARGS__)
// The same for a screen derived from another screen class with a layout (an `inherited` layout);
// the base's header declares its table with VX_LAYOUT_DECLARE(Base).
#define VX_LAYOUT_INHERITED(Cls, Base, ...) VX_LAYOUT_TABLE_(Cls, &::vcl::LayoutBindings<Base>, __VA_ARGS__)
#define VX_LAYOUT_DECLARE(Cls) \
  template <>                  \
  const ::vcl::TLayoutBindings& vcl::LayoutBindings<Cls>();

#define VX_LAYOUT_TABLE_(Cls, Anc, ...)                                                     \
  template <>                                                                               \
  const ::vcl::TLayoutBindings& vcl::LayoutBindings<Cls>() {                                \
    using Self = Cls;                                                                       \
    static const ::vcl::TLayoutBinding items[] = {__VA_ARGS__{nullptr, nullptr, nullptr, nullptr}}; \
    static const ::vcl::TLayoutBindings table{#Cls, items, sizeof items / sizeof items[0] - 1, Anc}; \
    return table;                                                                           \
  }
