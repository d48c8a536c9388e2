// The screen fixture now lives in the test-support library.
#pragma once

#include "teste/TelasDb.h"
