#include "Regras/CodigoMaterial.h"

#include <cctype>

#include "Funcoes/Codigos.h"
#include "Funcoes/Login.h"
#include "Regras/Consulta.h"

namespace Suprimentos {

namespace {

String Preenche(String s, int n) {
  if (n > 0 && s.size() < size_t(n)) s.insert(0, size_t(n) - s.size(), '0');
  return s;
}

bool Existe(const String& codigo) { return Usa("MATERIAL", "CODIGO", codigo); }

// The highest number read from `quantos` characters after the prefix (length `inicio`) of the codes
// the conditions select; "0" when none holds a number there.
String UltimoNumero(const String& condicoes, const Parametros& p, size_t inicio, size_t quantos) {
  uint64_t maior = 0;
  bool achou = false;
  for (auto& linha : Abre("SELECT CODIGO FROM " + Funcoes::DBLocal("MATERIAL") + " " + condicoes, p)) {
    const String codigo = Texto(linha[0]);
    if (codigo.size() <= inicio) continue;
    const String cauda = vcl::Trim(codigo.substr(inicio, quantos));
    if (cauda.empty() || cauda.size() > 18) continue;
    bool numero = true;
    for (char ch : cauda) numero = numero && std::isdigit(static_cast<unsigned char>(ch));
    if (!numero) continue;
    const uint64_t v = std::stoull(cauda);
    if (!achou || v > maior) maior = v;
    achou = true;
  }
  return achou ? String(std::to_string(maior)) : String("0");
}

// Schemes "N", "Z", "B" and "SL": the sequence grows on its own until prefix + sequence is free.
String PorPrefixo(const String& prefixo, const String& condicoes, const Parametros& p, int tamanho, size_t quantos,
                  const String& sufixo) {
  String seq = Preenche(IncrementaCodigo(UltimoNumero(condicoes, p, prefixo.size(), quantos)), tamanho);
  while (Existe(prefixo + seq)) seq = IncrementaCodigo(vcl::Trim(seq));
  return prefixo + Preenche(seq, tamanho) + sufixo;
}

}  // namespace

String IncrementaCodigo(const String& texto) {
  String s = texto;
  for (size_t i = s.size(); i-- > 0;) {
    if (static_cast<unsigned char>(s[i]) < '9') {
      ++s[i];
      return s;
    }
    s[i] = '0';
  }
  return "1" + s;
}

std::optional<String> PropoeCodigoMaterial(const String& esquema, int tamanho, const ClassificacaoMaterial& c) {
  const size_t dez = 10;
  if (esquema == "N" || esquema == "Z")
    return PorPrefixo(c.Grupo, "WHERE GRUPO = :G", {{"G", c.Grupo}}, tamanho, size_t(std::max(tamanho, 0)),
                      esquema == "Z" ? ".00" : "");
  if (esquema == "B") return PorPrefixo(c.Subgrupo, "WHERE SUB_GRUPO = :S", {{"S", c.Subgrupo}}, tamanho, dez, "");
  if (esquema == "SL")
    return PorPrefixo(c.Subgrupo + c.Linha, "WHERE SUB_GRUPO = :S AND LINHA = :L", {{"S", c.Subgrupo}, {"L", c.Linha}},
                      tamanho, dez, "");
  if (esquema == "S" || esquema == "E") {
    String prefixo = c.Grupo + c.Subgrupo, condicoes = "WHERE GRUPO = :G AND SUB_GRUPO = :S";
    Parametros p{{"G", c.Grupo}, {"S", c.Subgrupo}};
    if (esquema == "E" && !vcl::Trim(c.Estampa).empty()) {
      prefixo += c.Estampa;
      condicoes += " AND ESTAMPA = :E";
      p.emplace_back("E", c.Estampa);
    }
    String candidato = prefixo + Preenche(IncrementaCodigo(UltimoNumero(condicoes, p, prefixo.size(), dez)), tamanho);
    while (Existe(candidato)) candidato = Preenche(IncrementaCodigo(candidato), tamanho + int(prefixo.size()));
    return candidato;
  }
  if (esquema == "P") return Funcoes::Proximo("MATERIAL", "CODIGO", tamanho);
  return std::nullopt;
}

}  // namespace Suprimentos
