// Material groups (GRUPO_MA), subgroups (SUBGRUPO_MA) and cost centres (CENTROCUSTO): what their
// registers check before saving and deleting.
#pragma once

#include "vcl/sysutils.h"

namespace Suprimentos {

using vcl::String;

// Why a group cannot be deleted ("" when no material names it; subgroups do not count).
String RecusaExclusaoGrupo(const String& codigo);
// Whether the subgroup code exists (under any group: the code is unique over the table).
bool SubgrupoExiste(const String& codigo);
// Why a subgroup cannot be deleted ("" when no material, active or not, names it).
String RecusaExclusaoSubgrupo(const String& codigo);
// Why a subgroup cannot be saved ("" when it can): with parameter MAT 150 "S" the group is required.
String RecusaSubgrupo(const String& grupo);
// Whether the cost centre code exists.
bool CentroCustoExiste(const String& codigo);
// Why a cost centre cannot be deleted: named by a material first, then by an apportionment rule.
String RecusaExclusaoCentroCusto(const String& codigo);

}  // namespace Suprimentos
