#include "Regras/Depositos.h"

#include "Funcoes/Login.h"
#include "Regras/Consulta.h"

namespace Suprimentos {

const std::array<const char*, 10> kPrioridades = {
    "Nenhuma",     "Padrão",           "Tinturaria Saída",
    "Tinturaria Entrada", "Expedição", "Saída de Fio Tecelagem",
    "Desconsiderar da Reserva Química", "Produto Acabado", "Reprovado", "Compras"};

const std::array<const char*, 3> kPosses = {"0 - Item de propriedade do informante e em seu poder",
                                            "1 - Item de propriedade do informante em posse de terceiros",
                                            "2 - Item de propriedade de terceiros em posse do informante"};

namespace {

int Indice(const String& valor, size_t itens) {
  const int i = vcl::StrToIntDef(vcl::Trim(valor), 0);
  return i >= 0 && size_t(i) < itens ? i : 0;
}

}  // namespace

int IndicePrioridade(const String& valor) { return Indice(valor, kPrioridades.size()); }
int IndicePosse(const String& valor) { return Indice(valor, kPosses.size()); }

String DepositoPadrao() {
  return vcl::Trim(
      Primeiro("SELECT CODIGO FROM " + Funcoes::DBLocal("DEPOSITO") + " WHERE PRIORIDADE = '1' ORDER BY CODIGO"));
}

String RecusaPrioridade(const String& codigo, const String& prioridade) {
  if (prioridade != "1") return {};
  const String qt = Primeiro("SELECT COUNT(CODIGO) AS QT FROM " + Funcoes::DBLocal("DEPOSITO") +
                                 " WHERE CODIGO <> :C AND PRIORIDADE = :P",
                             {{"C", codigo}, {"P", prioridade}});
  return vcl::StrToIntDef(qt, 0) > 0 ? String("Já existe um depósito com o tipo selecionado.") : String();
}

String RecusaExclusaoDeposito(const String& codigo) {
  return Usa("PA_ITEN", "DEPOSITO", codigo) || Usa("MAT_ITEN", "DEPOSITO", codigo) ? String("Depósito sendo usado.")
                                                                                    : String();
}

}  // namespace Suprimentos
