// Precompiled for every test binary (cmake/vx.cmake, vx_acelera ... TESTE): the library set and
// GoogleTest.
#include "biblioteca.h"

#include <gtest/gtest.h>
