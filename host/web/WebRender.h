// Rendering of forms from their component trees to what the page draws, one node per control, and
// the browser's events applied back to the components as a user's actions.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TComponent;
class TControl;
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
// The identifiers freed since the last call.
std::vector<String> IdsRemovidos(TWebIds& ids);

// Rows of a data or string grid sent at a time.
constexpr int kLinhasPagina = 50;

// One control as the page draws it, with only what the page reads; its children are listed by id
// in "filhos" (hidden controls carry no detail). A form's node adds its title, modality and the
// control that has the focus.
nlohmann::json RenderNo(TWebIds& ids, vcl::TControl& c);
// The nodes of a form's visible tree, each parent before its children, as (id, node).
void RenderNos(TWebIds& ids, vcl::TCustomForm& form, std::vector<std::pair<String, nlohmann::json>>& out);
// The form as one tree, children nested in "filhos" (for tests and tools).
nlohmann::json RenderForm(TWebIds& ids, vcl::TCustomForm& form);
// The enabled timers with a handler owned by the form or its components: [{id, intervalo}].
nlohmann::json TimersDe(TWebIds& ids, vcl::TCustomForm& form);
// The file types a file dialog's filter offers, as the page's "accept" list (".jpg,.bmp"); empty
// when the filter allows any file.
std::string AceitaDoFiltro(const String& filtro);
nlohmann::json RenderDialogo(const TDialogo& d);
// The pop-up menu opened by a right click ({id, itens: [{indice, texto, habilitado, marcado?,
// itens?} | {indice, linha}]}), or null when none is open.
nlohmann::json RenderMenuContexto(TWebIds& ids);

// Applies one event of the browser: {"alvo": id, "tipo": ..., ...}. Types: "clique", "duplo" (a
// double click, for controls with OnDblClick), "contexto" (a right click: opens the pop-up menu,
// coluna for a grid), "itemMenu" (caminho: the indexes of the chosen item in the open menu),
// "fecharMenu", "posicao" (valor: a track bar's position), "texto"
// (valor), "tecla" (tecla, shift/ctrl/alt), "foco", "item" (indice), "aba" (indice), "celula"
// (coluna, linha), "pagina" (inicio), "selecao" (inicio, tamanho: a rich-text editor's selection),
// "timer", "fechar", "ativar". An event for a component that
// is gone, hidden, disabled or outside the modal form on top is ignored (false).
bool AplicaEvento(TWebSessao& s, const nlohmann::json& ev);
// Whether an event has the fields its type needs, of the right JSON types (checked before it is
// queued, so a malformed request is refused as a whole).
bool EventoValido(const nlohmann::json& ev);
// The media type of a picture by its first bytes ("image/png" ...; "application/octet-stream" when
// unknown).
std::string TipoDaImagem(const std::string& bytes);
// Text typed in the browser as it may reach a field, a search or a query: control characters
// other than tab and line breaks (C0, DEL and C1) are removed.
String TextoDigitado(const String& texto);
// A position of the page's text box (UTF-16 units, line breaks "\n") in the control's text (code
// points, line breaks CR LF).
int PosicaoNoTexto(const String& texto, int posicaoNaPagina);

}  // namespace quelvo::web
