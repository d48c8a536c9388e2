// JPEG pictures kept in the database: a bitmap file turned into a compressed JPEG, and the check of
// JPEG bytes (decoded in full) that gives their size.
#pragma once

#include "vcl/sysutils.h"

namespace Fichas {

// The JPEG (quality 90) of an uncompressed 24- or 32-bit BMP file's bytes; Exception when the bytes
// are not such a bitmap.
vcl::String JpegDeBitmap(const vcl::String& bmp);
// Decodes the JPEG bytes and gives their size; Exception with the library's message when they are
// not a valid JPEG.
void TamanhoJpeg(const vcl::String& jpeg, int& largura, int& altura);

}  // namespace Fichas
