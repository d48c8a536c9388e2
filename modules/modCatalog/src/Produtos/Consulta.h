// Statements of the product rules on the shared connection (the ones modCommon holds), and the
// package's small helpers.
#pragma once

#include "Funcoes/Consulta.h"

namespace Produtos {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Banco;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Linhas;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::TemLinha;
using Funcoes::consulta::Texto;
using Funcoes::consulta::Usa;
using vcl::String;
using Funcoes::consulta::AbreComColunas;
using Funcoes::consulta::TLinhasColunas;

// Whether some row of the company table has the value in the column.
inline bool Existe(const char* raiz, const char* coluna, const String& valor) { return Usa(raiz, coluna, valor); }
// The wait window while an operation runs, closed however the block is left.
struct TEspera {
  TEspera();
  ~TEspera();
  TEspera(const TEspera&) = delete;
  TEspera& operator=(const TEspera&) = delete;
};

// Whether the text holds only digits (and at least one).
bool Inteiro(const String& s);

}  // namespace Produtos
