// Small helpers the treasury screens share (internal to the package).
#pragma once

#include <cmath>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace vcl {
class TCustomForm;
class TClientDataSet;
}  // namespace vcl

namespace tesouraria {

// An information box titled with the form's caption.
void Aviso(vcl::TCustomForm* f, const vcl::String& texto);
// A Yes/No question titled with the form's caption (No by default); true for Yes.
bool Pergunta(vcl::TCustomForm* f, const vcl::String& texto);
// A date as a bound value (the day; null for the empty date).
inline vcl::Variant Dia(vcl::TDateTime d) { return d <= 0 ? vcl::Variant() : vcl::Variant::FromDate(std::floor(d)); }
inline double Arred2(double v) { return std::round(v * 100.0) / 100.0; }
// Positions Tabela.TbCadConta on the account (for the closed-period test of type "CT").
void PosicionaConta(const vcl::String& conta);
// The ledger account of CLASSE_CONTA by the given columns ("" when no row).
vcl::String ContaContabil(const vcl::String& where, const std::vector<std::pair<vcl::String, vcl::Variant>>& p);

}  // namespace tesouraria
