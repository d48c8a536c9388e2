// Finishing data of a material (CADMATTI): what the dye-house makes of an entry (greige) material,
// one line per output material and colour, with the flow and the measures expected.
#pragma once

#include <map>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace Suprimentos {

using vcl::String;

// A line by column name (the table's columns; UNI as stored, DESC_CORS and DESC_FLUXO shown only).
using LinhaBeneficiamento = std::map<String, vcl::Variant>;

// The stored columns in the order they are written.
const std::vector<const char*>& ColunasBeneficiamento();
// The lines whose entry material is `material`, with the colour's and the flow's description.
std::vector<LinhaBeneficiamento> BuscaBeneficiamento(const String& material);
// Rewrites the entry material's lines (only when there are lines): each line under `material`, an
// empty description taking `descricao`, the S/N options in upper case.
void GravaBeneficiamento(const String& material, const String& descricao, const std::vector<LinhaBeneficiamento>& linhas);

// The return side: the lines whose output material is `material` and whose entry (CODIGO2) is filled,
// each with the entry's description (DESC_MAT) from MATERIAL or, with `produtos`, PRODUTO.
std::vector<LinhaBeneficiamento> BuscaRetorno(const String& material, bool produtos);
// Rewrites those lines of the output material (even with none); each line's CODIGO2 is its entry.
void GravaRetorno(const String& material, const String& descricao, const std::vector<LinhaBeneficiamento>& linhas);
// Why the entry typed in a line of the output material cannot be used ("" when it can): unknown, listed
// twice, or stored for another output material (with products: stored for any).
String RecusaEntradaRetorno(const String& material, const String& entrada, int vezesNaGrade, bool produtos);

}  // namespace Suprimentos
