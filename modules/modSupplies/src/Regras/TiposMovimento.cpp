#include "Regras/TiposMovimento.h"

#include "ClassesSis/Estoque.h"
#include "Regras/Consulta.h"

namespace Suprimentos {

String MontaTipoBaixa(const MarcasTipo& marcas) {
  String tipo(20, 'N');
  for (size_t k = 0; k < marcas.size(); ++k)
    if (marcas[k]) tipo[size_t(TEstoque::PosicaoTipoMovEstoque(TTipoMovimentoEstoque(k)) - 1)] = 'S';
  return tipo;
}

bool LeTipoBaixa(const String& tipo, MarcasTipo& marcas) {
  if (tipo.size() < 20) return false;
  for (size_t k = 0; k < marcas.size(); ++k)
    marcas[k] = tipo[size_t(TEstoque::PosicaoTipoMovEstoque(TTipoMovimentoEstoque(k)) - 1)] == 'S';
  return true;
}

String RecusaExclusaoTipoBaixa(const String& codigo) {
  if (Usa("PA_MOV", "TIP_BAI", codigo))
    return "Tipo de Baixa já usado na movimentação de Estoque de Produto. Impossível Excluir.";
  if (Usa("MAT_MOV", "TIPO", codigo))
    return "Tipo de Baixa já usado na movimentação de Estoque de Material. Impossível Excluir.";
  return {};
}

}  // namespace Suprimentos
