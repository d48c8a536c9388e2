// Checks of the material record's fields.
#pragma once

#include <optional>

#include "vcl/sysutils.h"

namespace Suprimentos {

using vcl::String;

// The group must exist and be a group of materials.
String RecusaGrupoMaterial(const String& grupo);
// The subgroup must exist; with MAT 150 "S" it must belong to the group. `paraGrupo` tells that the
// refusal sends the user to the group.
String RecusaSubgrupoMaterial(const String& subgrupo, const String& grupo, bool& paraGrupo);
// The origin digit 0 to 8 of the field's text (its first two characters); nothing when invalid
// ("Origem inválida."). An empty text has no origin to check and gives nothing as well.
std::optional<int> OrigemMaterial(const String& texto);
// The material's stock over every colour, deposit and lot.
double EstoqueAtual(const String& codigo);

}  // namespace Suprimentos
