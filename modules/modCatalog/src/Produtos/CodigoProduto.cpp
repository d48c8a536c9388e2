#include "Produtos/CodigoProduto.h"

#include "Funcoes/Codigos.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Produtos/Consulta.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"

namespace Produtos {

namespace {

const char* const kTabela = "PRODUTO";
const char* const kCampo = "CODIGO";

bool Livre(const String& candidato, bool reserva) {
  const String produto = Funcoes::DBLocal("PRODUTO");
  if (TemLinha("SELECT 1 FROM " + produto + " WHERE CODIGO = :C OR PROTOTIPO = :C", {{"C", candidato}})) return false;
  if (!reserva) return true;
  const String digitos = DigitosReserva(candidato);
  return digitos.empty() || !Funcoes::CodigoReservado(kTabela, kCampo, digitos);
}

}  // namespace

String DigitosReserva(const String& codigo) {
  String d = Funcoes::SomenteNumeros(codigo);
  // the reservation column is a 64-bit number
  if (d.size() > 18) d = d.substr(d.size() - 18);
  return d;
}

String PrefixoCodigo(const String& mascara, const TClassificacao& c, bool sequenciaColecao) {
  String prefixo;
  for (char letra : mascara) {
    switch (letra) {
      case 'G': prefixo += c.Grupo; break;
      case 'M': prefixo += c.Marca; break;
      case 'L': prefixo += c.Linha; break;
      case 'E': prefixo += c.Etiqueta; break;
      case 'F': prefixo += c.Familia; break;
      case 'C': {
        String seq;
        if (sequenciaColecao)
          seq = vcl::Trim(Primeiro("SELECT SEQUENCIA FROM " + Funcoes::DBLocal("COLECAO") + " WHERE CODIGO = :C",
                                   {{"C", c.Colecao}}));
        prefixo += seq.empty() ? c.Colecao : seq;
        break;
      }
      default: break;
    }
  }
  return prefixo;
}

bool PropoeCodigo(const TClassificacao& c, bool sequenciaColecao, bool reserva, String& codigo, const char* aviso) {
  const String p50 = vcl::Trim(Funcoes::BuscaParametro("PRO", 50));
  if (p50.empty() || p50[0] < '0' || p50[0] > '9') return false;
  size_t fim = 0;
  while (fim < p50.size() && p50[fim] >= '0' && p50[fim] <= '9') ++fim;
  const int n = int(vcl::StrToIntDef(p50.substr(0, fim), 0));
  const String mascara = Funcoes::BuscaParametro("PRO", 210);
  const String prefixo = PrefixoCodigo(mascara, c, sequenciaColecao);
  String sequencia;
  if (n > 0) {
    if (mascara != "N") {
      const int inicio = int(prefixo.size()) + 1;
      sequencia = vcl::Trim(Primeiro("SELECT MAX(SUBSTRING(CODIGO FROM " + std::to_string(inicio) + " FOR " +
                                         std::to_string(n) + ")) FROM " + Funcoes::DBLocal("PRODUTO") +
                                         " WHERE SUBSTRING(CODIGO FROM 1 FOR " + std::to_string(prefixo.size()) +
                                         ") = :P",
                                     {{"P", prefixo}}));
      if (sequencia.empty()) sequencia = "-1";
      if (Inteiro(sequencia) || sequencia == "-1")
        sequencia = std::to_string(vcl::StrToIntDef(sequencia, -1) + 1);
      else
        vcl::Application->MessageBox(aviso + sequencia +
                                         ". O código deve ser cadastrado manualmente.",
                                     "Atenção", vcl::MB_ICONINFORMATION);
    } else {
      sequencia = Funcoes::Proximo(kTabela, kCampo, n);
    }
    sequencia = Funcoes::LeftPad(sequencia, U'0', n);
    while (!Livre(prefixo + sequencia, reserva)) {
      if (!Inteiro(sequencia)) return false;
      sequencia = Funcoes::LeftPad(std::to_string(vcl::StrToIntDef(sequencia, 0) + 1), U'0', n);
    }
  }
  codigo = prefixo + sequencia;
  if (reserva && !vcl::Trim(codigo).empty()) {
    const String digitos = DigitosReserva(codigo);
    if (!digitos.empty()) Funcoes::ReservaCodigo(kTabela, kCampo, digitos);
  }
  return true;
}

}  // namespace Produtos
