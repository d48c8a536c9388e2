#include "Produtos/Duplicacao.h"

#include <cmath>
#include <map>

#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "Produtos/Consulta.h"
#include "vcl/paths.h"

namespace Produtos {

namespace {

struct TCopia {
  bool TDuplicacao::*opcao;
  const char* raiz;
  const char* chave;
};

// The dependent tables, in the order of the copy, with the option that chooses each.
const TCopia kCopias[] = {{&TDuplicacao::Medidas, "PCP_MEDIDAS", "CODIGO"},
                          {&TDuplicacao::Combinacoes, "COMBINACAO", "CODIGO"},
                          {&TDuplicacao::Estampas, "EST_PROD", "PRODUTO"},
                          {&TDuplicacao::Estampas, "EST_QUADRO", "PRODUTO"},
                          {&TDuplicacao::TabPreco, "TABPRECO", "CODIGO"},
                          {&TDuplicacao::Partes, "PRO_FLUXO", "CODIGO"},
                          {&TDuplicacao::Partes, "TABELA", "CODIGO"},
                          {&TDuplicacao::Partes, "FAC_PROD", "PRODUTO"},
                          {&TDuplicacao::Consumos, "PCPFT2", "CODIGO"},
                          {&TDuplicacao::Consumos, "PCPFT3", "CODIGO"},
                          {&TDuplicacao::Tempos, "PCPSEQPROC", "PRODUTO"},
                          {&TDuplicacao::Especificacoes, "PRODUTO2", "CODIGO"},
                          {&TDuplicacao::Grade, "PRODUTO_ORDEM", "CODIGO"},
                          {&TDuplicacao::ComposicaoParte, "COMB_PARTE", "CODIGO"}};

using TValores = std::map<String, vcl::Variant>;

String Destino(const TDuplicacao& d, const char* raiz) { return String(raiz) + d.Sufixo; }

// Inserts each row into the table: empty dates as day zero, empty numbers as 0, floating numbers
// rounded to four decimals; the given columns take the given values.
void Insere(const String& tabela, const TLinhasColunas& origem, const TValores& valores) {
  String colunas, marcas;
  for (size_t i = 0; i < origem.colunas.size(); ++i) {
    colunas += (i ? "," : "") + origem.colunas[i];
    marcas += (i ? ",:P" : ":P") + std::to_string(i);
  }
  const String sql = "INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + marcas + ")";
  for (const auto& linha : origem.linhas) {
    Parametros p;
    for (size_t i = 0; i < origem.colunas.size(); ++i) {
      vcl::Variant v = linha[i];
      auto it = valores.find(vcl::UpperCase(origem.colunas[i]));
      if (it != valores.end()) {
        v = it->second;
      } else {
        switch (origem.tipos[i]) {
          case vcl::ftDate:
          case vcl::ftDateTime:
            if (v.IsNull()) v = vcl::Variant::FromDate(0);
            break;
          case vcl::ftFloat:
          case vcl::ftCurrency:
          case vcl::ftBCD:
          case vcl::ftFMTBcd:
            v = vcl::Variant(v.IsNull() ? 0.0 : std::round(v.AsFloat() * 10000.0) / 10000.0);
            break;
          case vcl::ftSmallint:
          case vcl::ftInteger:
          case vcl::ftLargeint:
            if (v.IsNull()) v = vcl::Variant(0);
            break;
          default: break;
        }
      }
      p.emplace_back("P" + std::to_string(i), v);
    }
    Executa(sql, p);
  }
}

// The source's picture of the kind copied under the new code; a source without one has nothing to copy.
void DuplicaImagem(const TDuplicacao& d, Funcoes::TTipo tipo) {
  const String arquivo = Funcoes::PastaInstalacao() + "/arquivos/imagens/" +
                         (tipo == Funcoes::tpMedida ? "medida" : "produto") + "/" + d.Origem + ".jpg";
  if (vcl::FileExists(arquivo)) Funcoes::SalvaArquivo(d.Novo, arquivo, tipo, nullptr);
}

String ColunaChave(bool prototipo) { return prototipo ? "PROTOTIPO" : "CODIGO"; }

}  // namespace

std::vector<String> EmpresasDoUsuario() {
  const String usuario = Primeiro("SELECT CODIGO FROM ACESSO_USUARIOS WHERE NOME = :N", {{"N", Funcoes::vUsuario}});
  std::vector<String> permitidas;
  for (auto& l : Abre("SELECT EMPRESA FROM ACESSO_EMPRESA WHERE USUARIO = :U AND (ATIVO <> 'N' OR ATIVO IS NULL)",
                      {{"U", usuario}}))
    permitidas.push_back("_" + vcl::Trim(Texto(l[0])));
  std::vector<String> r;
  for (auto& l : Abre("SELECT EMP_PAT FROM EMPRESA ORDER BY EMP_PAT")) {
    const String pat = vcl::Trim(Texto(l[0]));
    bool ok = permitidas.empty();
    for (const String& p : permitidas) ok = ok || p == pat;
    if (ok) r.push_back(pat);
  }
  return r;
}

bool OrigemExiste(const String& origem, bool prototipo) {
  return TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE " + ColunaChave(prototipo) + " = :C",
                  {{"C", origem}});
}

bool DestinoExiste(const TDuplicacao& d) {
  return TemLinha("SELECT 1 FROM " + Destino(d, "PRODUTO") + " WHERE " + ColunaChave(d.Prototipo) + " = :C",
                  {{"C", d.Novo}});
}

bool TamanhosIguais(const TDuplicacao& d) {
  const String chave = ColunaChave(d.Prototipo);
  const String a = Primeiro("SELECT FAIXA FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE " + chave + " = :C",
                            {{"C", d.Origem}});
  const String b = Primeiro("SELECT FAIXA FROM " + Destino(d, "PRODUTO") + " WHERE " + chave + " = :C", {{"C", d.Novo}});
  return a == b;
}

void DuplicaProduto(const TDuplicacao& d) {
  // the registration date is the server's
  auto data = Abre("SELECT CURRENT_DATE AS DT_ATUAL FROM EMPRESA", {}, 1);
  const vcl::Variant hoje = data.empty() ? vcl::Variant::FromDate(vcl::Date()) : data[0][0];
  const String chave = ColunaChave(d.Prototipo);
  const Parametros origem{{"C", d.Origem}};
  if (d.Substitui) {
    if (!d.Prototipo && d.Observacoes) {
      auto obs = Abre("SELECT OBS, OBS1, OBS2, OBS3 FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C", origem, 1);
      if (!obs.empty())
        Executa("UPDATE " + Destino(d, "PRODUTO") + " SET OBS = :OBS, OBS1 = :OBS1, OBS2 = :OBS2, OBS3 = :OBS3"
                    " WHERE CODIGO = :CODIGO",
                {{"OBS", obs[0][0]}, {"OBS1", obs[0][1]}, {"OBS2", obs[0][2]}, {"OBS3", obs[0][3]}, {"CODIGO", d.Novo}});
    }
  } else {
    TValores produto{{"DESCRICAO", vcl::Variant(d.Descricao)}, {"DATA_CAD", hoje}};
    if (d.Prototipo) {
      produto["PROTOTIPO"] = vcl::Variant(d.Novo);
      produto["CODIGO"] = vcl::Variant();  // no code yet: NULL, which the unique code admits many times
    } else {
      produto["CODIGO"] = vcl::Variant(d.Novo);
      if (!d.Observacoes)
        for (const char* c : {"OBS", "OBS1", "OBS2", "OBS3"}) produto[c] = vcl::Variant(String());
    }
    Insere(Destino(d, "PRODUTO"),
           AbreComColunas("SELECT * FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE " + chave + " = :C", origem), produto);
    TValores item{{"CODIGO", vcl::Variant(d.Novo)}, {"QUANTIDADE", vcl::Variant(0.0)}, {"BARRA", vcl::Variant(String())},
                  {"BARRA28", vcl::Variant(String())}, {"ID_ECOM", vcl::Variant(String())}, {"MD5", vcl::Variant(String())}};
    if (!d.BarraCli) item["BARRACLI"] = vcl::Variant(String());
    const String itens = Funcoes::DBLocal("PA_ITEN");
    if (d.Cores)
      Insere(Destino(d, "PA_ITEN"), AbreComColunas("SELECT * FROM " + itens + " WHERE CODIGO = :C", origem), item);
    else
      Insere(Destino(d, "PA_ITEN"),
             AbreComColunas("SELECT DISTINCT 'S' AS ATIVO, CODIGO, '0' AS COR, DEPOSITO, LOTE, 1 AS ORDEM,"
                            " 0 AS QUANTIDADE, TAM, TIPO FROM " + itens + " WHERE CODIGO = :C",
                            origem),
             item);
  }
  for (const TCopia& c : kCopias) {
    if (!(d.*c.opcao)) continue;
    const String alvo = Destino(d, c.raiz);
    if (d.Substitui) {
      Executa("DELETE FROM " + alvo + " WHERE " + c.chave + " = :N", {{"N", d.Novo}});
      if (String(c.raiz) == "PCP_MEDIDAS") DuplicaImagem(d, Funcoes::tpMedida);
    }
    TValores valores{{c.chave, vcl::Variant(d.Novo)}};
    if (String(c.raiz) == "TABPRECO") {
      valores["DESC_PRODUTO"] = vcl::Variant(vcl::Copy(d.Descricao, 1, 80));
      valores["ID_ECOM"] = vcl::Variant(String());
    }
    if (String(c.raiz) == "PRODUTO_ORDEM") valores["NUM_OF"] = vcl::Variant(String("0"));
    Insere(alvo, AbreComColunas("SELECT * FROM " + Funcoes::DBLocal(c.raiz) + " WHERE " + c.chave + " = :C", origem),
           valores);
  }
  if (d.Imagem) DuplicaImagem(d, Funcoes::tpProduto);
}

}  // namespace Produtos
