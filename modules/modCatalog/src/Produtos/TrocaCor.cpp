#include "Produtos/TrocaCor.h"

#include "Funcoes/Login.h"
#include "Produtos/Consulta.h"

namespace Produtos {

void TrocaCor(const vcl::String& produto, const vcl::String& antiga, const vcl::String& nova) {
  const Parametros p{{"N", nova}, {"A", antiga}, {"P", produto}};
  auto doProduto = [&](const char* raiz) {
    Executa("UPDATE " + Funcoes::DBLocal(raiz) + " SET COR = :N WHERE COR = :A AND CODIGO = :P", p);
  };
  const String ordens = "(SELECT NUMERO FROM " + Funcoes::DBLocal("OF1") + " WHERE CODIGO = :P)";
  auto dasOrdens = [&](const char* raiz) {
    Executa("UPDATE " + Funcoes::DBLocal(raiz) + " SET COR = :N WHERE COR = :A AND NUMERO IN " + ordens, p);
  };
  for (const char* raiz : {"PA_ITEN", "PED_ITEN", "NOTAITEN", "PCPFT3"}) doProduto(raiz);
  dasOrdens("OF_ITEN");
  doProduto("FACCAO");
  doProduto("FACCAO3");
  dasOrdens("PCPFTOF");
  for (const char* raiz : {"PED_RESERVA", "PA_BARRA", "PRODUTO_ORDEM"}) doProduto(raiz);
}

}  // namespace Produtos
