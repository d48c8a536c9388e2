// The statements of unit Funcoes are public: see units/include/Funcoes/Banco.h.
#pragma once

#include "Funcoes/Banco.h"
