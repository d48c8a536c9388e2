#include "Regras/CamposMaterial.h"

#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Regras/Consulta.h"

namespace Suprimentos {

String RecusaGrupoMaterial(const String& grupo) {
  auto r = Abre("SELECT TIPO FROM " + Funcoes::DBLocal("GRUPO_MA") + " WHERE CODIGO = :G", {{"G", grupo}}, 1);
  if (r.empty()) return "Grupo Inválido.";
  if (Texto(r[0][0]) == "S") return "Tipo do Grupo não Permitido Para o Cadastro de Materiais.";
  return {};
}

String RecusaSubgrupoMaterial(const String& subgrupo, const String& grupo, bool& paraGrupo) {
  paraGrupo = false;
  auto r = Abre("SELECT GRUPO FROM " + Funcoes::DBLocal("SUBGRUPO_MA") + " WHERE CODIGO = :S", {{"S", vcl::Trim(subgrupo)}}, 1);
  if (r.empty()) return "SubGrupo não encontrado.";
  const String dono = Texto(r[0][0]);
  if (Funcoes::BuscaParametro("MAT", 150) == "S" && dono != grupo) {
    paraGrupo = true;
    return "Subgrupo não permitido para o Grupo selecionado.";
  }
  return {};
}

std::optional<int> OrigemMaterial(const String& texto) {
  const String t = vcl::Trim(vcl::Trim(texto).substr(0, 2));
  if (t.empty()) return std::nullopt;
  const int64_t n = vcl::StrToIntDef(t, -1);
  if (n < 0 || n > 8) return std::nullopt;
  return int(n);
}

double EstoqueAtual(const String& codigo) {
  auto r = Abre("SELECT SUM(QTDE) FROM " + Funcoes::DBLocal("MAT_ITEN") + " WHERE CODIGO = :C", {{"C", codigo}}, 1);
  return r.empty() ? 0.0 : Numero(r[0][0]);
}

}  // namespace Suprimentos
