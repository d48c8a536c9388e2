// Confirming a material: the rows kept in step with it (knitted-output total PA_MALHA, default price
// row TABPRECO, zero stock items MAT_ITEN of its colours in the default deposit) and the material
// row itself, as one operation.
#pragma once

#include <functional>
#include <vector>

#include "vcl/sysutils.h"

namespace Suprimentos {

using vcl::String;

// A colour of the material's colour list.
struct CorDoMaterial {
  String Cor, Local, Barra, Ativo = "S";
  double EstMin = 0, EstMax = 0, Preco = 0;
};

struct MaterialConfirmado {
  String Codigo, Descricao;
  double Preco = 0;
  bool Novo = false;         // included or duplicated (the row is being inserted)
  bool TabelaPreco = false;  // parameter MAT 40 "S"
  std::vector<CorDoMaterial> Cores;
};

// The rows kept in step, on the shared transaction, committed (retaining) as the confirmation asks;
// inside an operation scope the commits wait for its end. `deposito` is the default deposit.
void GravaVinculosMaterial(const MaterialConfirmado& m, const String& deposito);
// A duplicate's price rows: every row of kind "M" of the source is copied to the new code with the
// new description (first 80 characters), unless the new code already has a row of that region and
// colour group.
void DuplicaPreco(const String& origem, const String& codigo, const String& descricao);
// One operation: the rows above, then `grava` (the post of the material row, its log, ...); all of it
// is committed together, and an exception anywhere rolls all of it back and passes on.
void ConfirmaMaterial(const MaterialConfirmado& m, const String& deposito, const std::function<void()>& grava);

}  // namespace Suprimentos
