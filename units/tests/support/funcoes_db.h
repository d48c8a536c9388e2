// The base of the database fixtures now lives in the test-support library.
#pragma once

#include "teste/FuncoesDb.h"
