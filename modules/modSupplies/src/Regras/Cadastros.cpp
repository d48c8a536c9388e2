#include "Regras/Cadastros.h"

#include "Funcoes/Parametros.h"
#include "Regras/Consulta.h"

namespace Suprimentos {

String RecusaExclusaoGrupo(const String& codigo) {
  return Usa("MATERIAL", "GRUPO", codigo) ? String("Grupo sendo usado.") : String();
}

bool SubgrupoExiste(const String& codigo) { return Usa("SUBGRUPO_MA", "CODIGO", codigo); }

String RecusaExclusaoSubgrupo(const String& codigo) {
  return Usa("MATERIAL", "SUB_GRUPO", codigo)
             ? String("Sub-Grupo Utilizado no Cadastro de Materiais... Não é possível excluí-lo.")
             : String();
}

String RecusaSubgrupo(const String& grupo) {
  return Funcoes::BuscaParametro("MAT", 150) == "S" && vcl::Trim(grupo).empty() ? String("Grupo Inválido.")
                                                                                 : String();
}

bool CentroCustoExiste(const String& codigo) { return Usa("CENTROCUSTO", "CODIGO", codigo); }

String RecusaExclusaoCentroCusto(const String& codigo) {
  if (Usa("MATERIAL", "CDCENTRO", codigo))
    return "Centro de custos utilizado no cadastro de materiais, não poderá ser excluído.";
  if (Usa("CONT_RATEIO", "CCUSTO", codigo)) return "Centro de custos utilizado para Rateio de Despesas.";
  return {};
}

}  // namespace Suprimentos
