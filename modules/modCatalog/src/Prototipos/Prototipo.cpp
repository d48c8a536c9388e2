#include "Prototipos/Prototipo.h"

#include <filesystem>

#include "Funcoes/Arquivos.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Login.h"
#include "Produtos/Consulta.h"

namespace Prototipos {

using namespace Produtos;

String ProximoNumero() {
  String numero = Funcoes::Proximo("PRODUTO", "PROTOTIPO", 4);
  while (Existe("PRODUTO", "CODIGO", numero)) numero = Funcoes::Proximo("PRODUTO", "PROTOTIPO", 4);
  return numero;
}

bool TemMovimento(const String& codigo) {
  for (const char* raiz : {"PA_MOV", "PED_ITEN", "ITVENDA", "OF1"})
    if (Existe(raiz, "CODIGO", codigo)) return true;
  return false;
}

String DepositoPadrao() {
  const String d = Primeiro("SELECT CODIGO FROM " + Funcoes::DBLocal("DEPOSITO") + " WHERE PRIORIDADE = '1'");
  return d.empty() ? String("0000") : d;
}

void GeraItens(const String& prototipo, const String& faixa) {
  const String deposito = DepositoPadrao();
  const String itens = Funcoes::DBLocal("PA_ITEN");
  for (auto& l : Abre("SELECT TAMANHO FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F ORDER BY POSICAO",
                      {{"F", faixa}})) {
    const String tam = Texto(l[0]);
    if (TemLinha("SELECT 1 FROM " + itens + " WHERE CODIGO = :C AND TAM = :T AND TIPO = '1'",
                 {{"C", prototipo}, {"T", tam}}))
      continue;
    Executa("INSERT INTO " + itens +
                " (CODIGO, COR, TAM, DEPOSITO, QUANTIDADE, PERCENTUAL, QTDE_BRUTO, TIPO, LOTE)"
                " VALUES (:C, '0', :T, :D, 0, 0, 0, '1', '000000')",
            {{"C", prototipo}, {"T", tam}, {"D", deposito}});
  }
}

void ExcluiDependentes(const String& prototipo) {
  for (const char* raiz : {"PRODUTO2", "PA_ITEN"})
    Executa("DELETE FROM " + Funcoes::DBLocal(raiz) + " WHERE CODIGO = :C", {{"C", prototipo}});
}

String SqlFaixasPossiveis() {
  const String itens = Funcoes::DBLocal("FAIXA_ITEN");
  // A range qualifies when no used size of a source is missing from it.
  auto semTamanho = [&](const char* raiz, const char* tam, const char* condicao) {
    const String t = String("U.") + tam;
    return " AND NOT EXISTS (SELECT 1 FROM " + Funcoes::DBLocal(raiz) + " U WHERE U.CODIGO = :P AND " + condicao +
           " AND EXISTS (SELECT 1 FROM " + itens + " A WHERE A.TAMANHO = " + t + ") AND NOT EXISTS (SELECT 1 FROM " +
           itens + " I WHERE I.FAIXA = F.CODIGO AND I.TAMANHO = " + t + "))";
  };
  return "SELECT F.CODIGO, F.DESCRICAO FROM " + Funcoes::DBLocal("FAIXA") + " F WHERE 1 = 1" +
         semTamanho("PED_ITEN", "TAM", "COALESCE(U.QTDE, 0) + COALESCE(U.QTDE_F, 0) > 0") +
         semTamanho("PA_MOV", "TAMANHO", "1 = 1") +
         semTamanho("PA_ITEN", "TAM",
                    "(COALESCE(U.QUANTIDADE, 0) > 0 OR COALESCE(U.BARRA, '') <> '' OR COALESCE(U.BARRA28, '') <> ''"
                    " OR COALESCE(U.BARRACLI, '') <> '')") +
         " ORDER BY F.CODIGO";
}

String PastaDocumentos(const String& prototipo) {
  return Funcoes::PastaInstalacao() + "/arquivos/documentos/prototipo/" + vcl::Trim(prototipo);
}

String ColunaCor(const String& cor) {
  String c = cor;
  while (vcl::Utf8ToU32(c).size() < 6) c += ' ';
  return c + " - ";
}

std::vector<TMedidaDobrada> DobraMedidas(const std::vector<TMedidaLinha>& linhas) {
  std::vector<TMedidaDobrada> r;
  for (size_t i = 0; i < linhas.size(); ++i) {
    const TMedidaLinha& l = linhas[i];
    if (i == 0 || l.Ordem != linhas[i - 1].Ordem) r.push_back({l.Descricao, l.Abrev, l.Tolerancia, {}, {}});
    TMedidaDobrada& d = r.back();
    if (d.Tam.size() == 16) throw vcl::Exception("Medida com mais de 16 tamanhos: " + d.Descricao);
    d.Tam.push_back(vcl::Copy(l.Tam, 1, 4));
    d.Med.push_back(vcl::Copy(l.Medida, 1, 4));
  }
  return r;
}

}  // namespace Prototipos
