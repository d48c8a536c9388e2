// Statements of the package's screens on the shared connection, values always bound.
#pragma once

#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace usuarios {

using Parametros = std::vector<std::pair<vcl::String, vcl::Variant>>;
using Linha = std::vector<vcl::Variant>;

std::vector<Linha> Consulta(const vcl::String& sql, const Parametros& p = {});
// The first column of the first row as trimmed text; "" when there is no row or it is null.
vcl::String Valor(const vcl::String& sql, const Parametros& p = {});
void Executa(const vcl::String& sql, const Parametros& p = {});

// Whether the logged-in user is a master (TIPO "2").
bool UsuarioMaster();

// Rights rows for the users that have none on a level: masters "Sim" on the three rights,
// everyone else "Não", so no one gains a right by omission. Only those users when usuario is given.
void CriaDireitos(const vcl::String& nivel, const vcl::String& usuario = {});

}  // namespace usuarios

namespace usuarios {

// Rights rows for a new user on every menu entry it has none for ("Sim" for a master, else "Não").
void CriaDireitosUsuario(const vcl::String& codigo, bool master);

// The default password of new and restored users: setting "SenhaPadrao" of section "Senhas" of VX.INI.
vcl::String SenhaPadrao();

}  // namespace usuarios
