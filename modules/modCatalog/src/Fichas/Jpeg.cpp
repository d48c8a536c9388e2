#include "Fichas/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace Fichas {

namespace {

struct Erro {
  jpeg_error_mgr pub;
  std::jmp_buf salto;
  char mensagem[JMSG_LENGTH_MAX];
};

void Sai(j_common_ptr c) {
  auto* e = reinterpret_cast<Erro*>(c->err);
  (*c->err->format_message)(c, e->mensagem);
  std::longjmp(e->salto, 1);
}

uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Plain C flow between setjmp and longjmp: nothing here owns resources the jump
// would skip.
bool Comprime(const unsigned char* rgb, int largura, int altura, unsigned char** saida, unsigned long* tamanho,
              char* mensagem) {
  jpeg_compress_struct c;
  Erro e;
  c.err = jpeg_std_error(&e.pub);
  e.pub.error_exit = Sai;
  if (setjmp(e.salto)) {
    std::strcpy(mensagem, e.mensagem);
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, saida, tamanho);
  c.image_width = JDIMENSION(largura);
  c.image_height = JDIMENSION(altura);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW linha = const_cast<unsigned char*>(rgb + size_t(c.next_scanline) * size_t(largura) * 3);
    jpeg_write_scanlines(&c, &linha, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

bool Decodifica(const unsigned char* dados, unsigned long n, unsigned char* linha, size_t maxLinha, int* largura,
                int* altura, char* mensagem) {
  jpeg_decompress_struct d;
  Erro e;
  d.err = jpeg_std_error(&e.pub);
  e.pub.error_exit = Sai;
  if (setjmp(e.salto)) {
    std::strcpy(mensagem, e.mensagem);
    jpeg_destroy_decompress(&d);
    return false;
  }
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, dados, n);
  jpeg_read_header(&d, TRUE);
  *largura = int(d.image_width);
  *altura = int(d.image_height);
  if (linha == nullptr) {  // the size only, to size the line buffer
    jpeg_destroy_decompress(&d);
    return true;
  }
  jpeg_start_decompress(&d);
  if (size_t(d.output_width) * size_t(d.output_components) > maxLinha) {
    std::strcpy(mensagem, "JPEG image is not valid.");
    jpeg_destroy_decompress(&d);
    return false;
  }
  while (d.output_scanline < d.output_height) jpeg_read_scanlines(&d, &linha, 1);
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return true;
}

}  // namespace

vcl::String JpegDeBitmap(const vcl::String& bmp) {
  const auto* p = reinterpret_cast<const unsigned char*>(bmp.data());
  const auto invalido = [] { return vcl::Exception("Imagem bitmap inválida."); };
  if (bmp.size() < 54 || p[0] != 'B' || p[1] != 'M') throw invalido();
  const uint32_t inicio = Le32(p + 10);
  const int32_t largura = int32_t(Le32(p + 18));
  const int32_t alturaBmp = int32_t(Le32(p + 22));
  const uint16_t bits = Le16(p + 28);
  const uint32_t compressao = Le32(p + 30);
  if (largura <= 0 || alturaBmp == 0 || (bits != 24 && bits != 32) || (compressao != 0 && compressao != 3))
    throw invalido();
  const bool invertida = alturaBmp > 0;  // bottom-up rows
  const int altura = invertida ? alturaBmp : -alturaBmp;
  const size_t passo = (size_t(largura) * bits / 8 + 3) & ~size_t(3);
  if (inicio > bmp.size() || passo * size_t(altura) > bmp.size() - inicio) throw invalido();
  std::vector<unsigned char> rgb(size_t(largura) * size_t(altura) * 3);
  for (int y = 0; y < altura; ++y) {
    const unsigned char* origem = p + inicio + passo * size_t(invertida ? altura - 1 - y : y);
    unsigned char* destino = rgb.data() + size_t(y) * size_t(largura) * 3;
    for (int x = 0; x < largura; ++x, origem += bits / 8, destino += 3) {
      destino[0] = origem[2];
      destino[1] = origem[1];
      destino[2] = origem[0];
    }
  }
  unsigned char* saida = nullptr;
  unsigned long tamanho = 0;
  char mensagem[JMSG_LENGTH_MAX] = {};
  const bool ok = Comprime(rgb.data(), largura, altura, &saida, &tamanho, mensagem);
  vcl::String r = ok ? vcl::String(reinterpret_cast<const char*>(saida), tamanho) : vcl::String();
  std::free(saida);
  if (!ok) throw vcl::Exception(mensagem);
  return r;
}

void TamanhoJpeg(const vcl::String& jpeg, int& largura, int& altura) {
  char mensagem[JMSG_LENGTH_MAX] = {};
  const auto* p = reinterpret_cast<const unsigned char*>(jpeg.data());
  if (!Decodifica(p, jpeg.size(), nullptr, 0, &largura, &altura, mensagem)) throw vcl::Exception(mensagem);
  std::vector<unsigned char> linha(size_t(std::max(largura, 1)) * 4);
  if (!Decodifica(p, jpeg.size(), linha.data(), linha.size(), &largura, &altura, mensagem))
    throw vcl::Exception(mensagem);
}

}  // namespace Fichas
