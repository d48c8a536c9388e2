#include "Pedidos/Registro.h"

#include "Funcoes/Receber.h"

namespace Pedidos {

const char* const kModosFrete[6] = {"CIF", "FOB", "Terceiro", "Sem Frete", "Próprio (Rem.)", "Próprio (Dest.)"};

String FormasPagto(const std::vector<String>& campos) {
  String r;
  for (const String& c : campos) r += vcl::Copy(c + "   ", 1, 3);
  return r;
}

String JuntaCondicoes(const std::vector<String>& campos) {
  String r;
  for (const String& c : campos) r += vcl::PadRight(c, 3);
  return vcl::Trim(r).empty() ? String("0  ") : r;
}

String CampoPagto(const String& pgto, int i) { return vcl::Trim(vcl::Copy(pgto, 3 * i + 1, 3)); }

String CampoDesconto(double d1, double d2, double d3, double d4) { return Funcoes::CampoDesconto(d1, d2, d3, d4); }

String PecaDesconto(const String& desconto, int i) { return vcl::Trim(vcl::Copy(desconto, 5 * i + 1, 5)); }

int IndiceFrete(const String& codigo) {
  const String c = vcl::Trim(codigo);
  return c.size() == 1 && c[0] >= '1' && c[0] <= '6' ? c[0] - '1' : -1;
}

String CodigoFrete(int indice) { return indice >= 0 && indice < 6 ? vcl::IntToStr(indice + 1) : String("0"); }

}  // namespace Pedidos
