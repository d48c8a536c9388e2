#include "Biblioteca.h"
#include "UntBoleto.h"

extern "C" __attribute__((visibility("default"))) void VXfBoleto(IVXoBoleto** Boleto) {
  *Boleto = vxboleto::NovaBiblioteca();
}
