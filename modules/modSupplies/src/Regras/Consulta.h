// Statements of the package's rules on the shared connection: the ones modCommon holds.
#pragma once

#include "Funcoes/Consulta.h"

namespace Suprimentos {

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
using Funcoes::consulta::CodigosDaLista;
using Funcoes::consulta::CondicaoEm;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::NumeroTexto;

}  // namespace Suprimentos
