// Generic rendering of forms from their component trees to JSON, and the browser's events applied
// back to the components as a user's actions.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "vcl/sysutils.h"

namespace vcl {
class TComponent;
class TCustomForm;
}  // namespace vcl

namespace quelvo::web {

using vcl::String;
class TWebSessao;
struct TDialogo;

// Identifiers of the components shown to the browser ("c12"), kept for the session's life; a
// component freed loses its identifier. Owned by the session's application.
class TWebIds;
TWebIds* NovoWebIds();
String IdDe(TWebIds& ids, vcl::TComponent* c);
vcl::TComponent* ComponenteDe(TWebIds& ids, const String& id);

// Rows of a data or string grid sent at a time.
constexpr int kLinhasPagina = 50;

// The form, its controls (class, name, published properties, assigned events, children and the
// data each kind of control needs) and its timers.
nlohmann::json RenderForm(TWebIds& ids, vcl::TCustomForm& form);
nlohmann::json RenderDialogo(const TDialogo& d);

// Applies one event of the browser: {"alvo": id, "tipo": ..., ...}. Types: "clique", "texto"
// (valor), "tecla" (tecla, shift/ctrl/alt), "foco", "item" (indice), "aba" (indice), "celula"
// (coluna, linha), "pagina" (inicio), "timer", "fechar", "ativar". An event for a component that
// is gone, hidden, disabled or outside the modal form on top is ignored (false).
bool AplicaEvento(TWebSessao& s, const nlohmann::json& ev);

}  // namespace quelvo::web
