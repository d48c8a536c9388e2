// Unit Funcoes: the functions every module calls.
#pragma once

#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Documentos.h"
#include "Funcoes/Locks.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
