#include "Liberacao/LiberaComum.h"

#include "Funcoes/Login.h"

namespace liberacao {

namespace {

vcl::String Filtro(const vcl::String& alias, bool comProduto, const vcl::String& tipo) {
  vcl::String s;
  if (comProduto) s += " AND " + alias + ".CODIGO = :PROD";
  if (!tipo.empty()) s += " AND " + alias + ".TIPO = '" + tipo + "'";
  return s;
}

}  // namespace

vcl::String SomaDosItens(const vcl::String& expressao, bool comProduto, const vcl::String& tipo) {
  return "(SELECT SUM(" + expressao + ") FROM " + Funcoes::DBLocal("PED_ITEN") +
         " S WHERE S.NUMERO = P.NUMERO AND S.QTDE > 0" + Filtro("S", comProduto, tipo) + ")";
}

vcl::String TemItemAberto(bool comProduto, const vcl::String& tipo) {
  return " AND EXISTS (SELECT 1 FROM " + Funcoes::DBLocal("PED_ITEN") +
         " E WHERE E.NUMERO = P.NUMERO AND E.QTDE > 0" + Filtro("E", comProduto, tipo) + ")";
}

}  // namespace liberacao
