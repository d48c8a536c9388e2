// Copy of a product or prototype, with the dependent rows chosen, into the tables of a company (the
// current one or another), or into an existing product ("import").
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace Produtos {

using vcl::String;

struct TDuplicacao {
  String Origem;     // product code or prototype number in the current company
  String Novo;       // the new code or number
  String Sufixo;     // the target company's table suffix ("_002")
  String Descricao;  // description of the copy
  bool Prototipo = false;
  bool Substitui = false;  // the target exists: its chosen rows are replaced
  bool Cores = true, Observacoes = true, TabPreco = false, Partes = false, Estampas = true, Consumos = false,
       Medidas = true, Tempos = false, Especificacoes = false, Combinacoes = true, BarraCli = false, Grade = false,
       ComposicaoParte = false, Imagem = false;
};

// The companies the logged-in user may enter (ACESSO_EMPRESA, else every company), as table suffixes.
std::vector<String> EmpresasDoUsuario();
// Whether the source exists in the current company (as product code or prototype number).
bool OrigemExiste(const String& origem, bool prototipo);
// Whether the target exists in the target company.
bool DestinoExiste(const TDuplicacao& d);
// Whether source and target carry the same size range.
bool TamanhosIguais(const TDuplicacao& d);
// The copy, with the product picture (and, when measures are replaced, the measure picture) copied
// under the new code. No commit: the caller runs it in one operation.
void DuplicaProduto(const TDuplicacao& d);

}  // namespace Produtos
