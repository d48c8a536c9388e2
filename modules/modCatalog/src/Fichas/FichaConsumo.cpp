#include "Fichas/FichaConsumo.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Producao.h"
#include "VXDatabase.h"

namespace Fichas {

const char* const kTelaConsumos = "CADASTRO DE CONSUMOS";
const char* const kSemCor = "*****";

namespace {

String T(const char* raiz) { return Funcoes::DBLocal(raiz); }

bool Contem(const std::vector<String>& v, const String& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

String CorProduto::Coluna() const { return Cor + "|" + vcl::Trim(vcl::Copy(Descricao, 1, 24)); }

String CodigoCor(const String& celula) {
  String t = vcl::Trim(celula);
  const size_t p = t.find('|');
  if (p != String::npos) t = vcl::Trim(t.substr(0, p));
  return t.empty() ? String(kSemCor) : t;
}

String CelulaCor(const String& cor, const String& descricao) { return vcl::Copy(cor + "|" + descricao, 1, 15); }

std::vector<CorProduto> CoresDoProduto(const String& produto) {
  std::vector<CorProduto> r;
  for (auto& l : Abre("SELECT PA_ITEN.COR, MAX(CADCOR.DESCRICAO), COALESCE(MAX(PA_ITEN.ORDEM), 0) FROM " +
                          T("PA_ITEN") + " PA_ITEN LEFT JOIN " + T("CADCOR") +
                          " CADCOR ON (PA_ITEN.COR = CADCOR.COR) WHERE PA_ITEN.CODIGO = :P GROUP BY PA_ITEN.COR"
                          " ORDER BY 3, 1",
                      {{"P", produto}}))
    r.push_back({vcl::Trim(Texto(l[0])), vcl::Trim(Texto(l[1]))});
  return r;
}

std::vector<LinhaFicha> LeConsumos(const String& produto, const String& parte, bool novosIds,
                                   const std::vector<CorProduto>& cores) {
  Parametros p{{"P", produto}};
  String sql =
      "SELECT F.INSUMO, F.TIPO, F.APLICACAO, F.SETOR, F.PARTE, F.FAIXA, F.PRECO, F.CONSUMO, F.DEPOSITO, "
      "F.ID, M.DESCRICAO, M.UNIDADE, P.DESCRICAO, P.UNIDADE FROM " +
      T("PCPFT2") + " F LEFT JOIN " + T("MATERIAL") + " M ON (M.CODIGO = F.INSUMO) LEFT JOIN " + T("PRODUTO") +
      " P ON (P.CODIGO = F.INSUMO) WHERE F.CODIGO = :P";
  if (!vcl::Trim(parte).empty()) {
    sql += " AND F.PARTE = :PARTE";
    p.push_back({"PARTE", parte});
  }
  const auto linhas = Abre(sql + " ORDER BY F.ID", p);
  std::map<std::pair<int64_t, String>, std::pair<String, String>> mapa;
  for (auto& c : Abre("SELECT F.ID, F.COR, F.COR_I, C.DESCRICAO FROM " + T("PCPFT3") + " F LEFT JOIN " + T("CADCOR") +
                          " C ON (C.COR = F.COR_I) WHERE F.CODIGO = :P",
                      {{"P", produto}}))
    mapa[{int64_t(Numero(c[0])), vcl::Trim(Texto(c[1]))}] = {vcl::Trim(Texto(c[2])), vcl::Trim(Texto(c[3]))};
  std::vector<LinhaFicha> r;
  for (auto& l : linhas) {
    LinhaFicha f;
    f.Codigo = vcl::Trim(Texto(l[0]));
    f.Tipo = vcl::Trim(Texto(l[1]));
    const bool prod = f.Tipo == "P";
    f.Descricao = vcl::Trim(Texto(prod ? l[12] : l[10]));
    f.Unidade = vcl::Trim(Texto(prod ? l[13] : l[11]));
    f.Aplic = vcl::Trim(Texto(l[2]));
    f.Setor = vcl::Trim(Texto(l[3]));
    f.Parte = vcl::Trim(Texto(l[4]));
    f.Faixa = vcl::Trim(Texto(l[5]));
    f.Preco = vcl::Trim(Texto(l[6]));
    f.Consumo = Numero(l[7]);
    f.Deposito = vcl::Trim(Texto(l[8]));
    const int64_t id = int64_t(Numero(l[9]));
    f.ID = novosIds ? 0 : id;
    for (auto& c : cores) {
      auto it = mapa.find({id, c.Cor});
      f.Cores.push_back(it == mapa.end() ? String() : CelulaCor(it->second.first, it->second.second));
    }
    r.push_back(std::move(f));
  }
  return r;
}

int64_t ProximoID(const String& produto) {
  const double a = Numero(Abre("SELECT MAX(ID) FROM " + T("PCPFT2") + " WHERE CODIGO = :P", {{"P", produto}})[0][0]);
  const double b = Numero(Abre("SELECT MAX(PCPFTOF.ID) FROM " + T("OF1") + " OF1 INNER JOIN " + T("PCPFTOF") +
                                   " PCPFTOF ON (OF1.NUMERO = PCPFTOF.NUMERO) WHERE OF1.CODIGO = :P",
                               {{"P", produto}})[0][0]);
  return int64_t(std::max(a, b));
}

Recusa ValidaLinhas(const std::vector<LinhaFicha>& linhas, std::vector<String>& partes) {
  auto existe = [](const char* raiz, const char* coluna, const String& v) { return Usa(raiz, coluna, v); };
  for (size_t i = 0; i < linhas.size(); ++i) {
    const LinhaFicha& l = linhas[i];
    auto recusa = [&](const String& m) { return Recusa{int(i), m}; };
    if (!existe("PRODUTO", "CODIGO", l.Codigo) && !existe("MATERIAL", "CODIGO", l.Codigo))
      return recusa("Material/Produto não cadastrado.");
    if (!existe("CADFLUXO", "CODIGO", l.Setor)) return recusa("Setor não cadastrado.");
    if (!existe("PCPAPL", "CODIGO", l.Aplic)) return recusa("Aplicação não cadastrada.");
    if (!existe("TIPO_APL", "CODIGO", l.Parte)) return recusa("Parte não cadastrada.");
    if (!existe("PCPFAIXA", "FAIXA", l.Faixa)) return recusa("Faixa não cadastrada.");
    for (auto& celula : l.Cores) {
      const String cor = CodigoCor(celula);
      if (cor == kSemCor) continue;
      const Parametros p{{"C", l.Codigo}, {"COR", cor}};
      if (!TemLinha("SELECT 1 FROM " + T("MAT_ITEN") + " WHERE CODIGO = :C AND COR = :COR", p) &&
          !TemLinha("SELECT 1 FROM " + T("PA_ITEN") + " WHERE CODIGO = :C AND COR = :COR", p))
        return recusa("Cor " + cor + " não cadastrada no material/produto " + l.Codigo + ".");
    }
    if (!Contem(partes, l.Parte)) partes.push_back(l.Parte);
  }
  return {};
}

std::vector<String> PartesForaDoFluxo(const String& produto, const std::vector<String>& partes) {
  std::vector<String> noFluxo;
  for (auto& l : Abre("SELECT DISTINCT PARTE FROM " + T("PRO_FLUXO") + " WHERE CODIGO = :P", {{"P", produto}}))
    noFluxo.push_back(vcl::Trim(Texto(l[0])));
  std::vector<String> r;
  for (auto& p : partes)
    if (!Contem(noFluxo, p)) r.push_back(p);
  return r;
}

void ExcluiConsumos(const String& produto) {
  Executa("DELETE FROM " + T("PCPFT2") + " WHERE CODIGO = :P", {{"P", produto}});
  Executa("DELETE FROM " + T("PCPFT3") + " WHERE CODIGO = :P", {{"P", produto}});
}

void GravaConsumos(const String& produto, std::vector<LinhaFicha>& linhas, const std::vector<CorProduto>& cores,
                   const std::vector<String>& carregados) {
  TVXOperacao operacao(Banco());
  int64_t proximo = ProximoID(produto) + 1;
  const bool tinha = TemLinha("SELECT 1 FROM " + T("PCPFT2") + " WHERE CODIGO = :P", {{"P", produto}});
  Funcoes::GeraLog(kTelaConsumos, String(tinha ? "ALTERACAO" : "INCLUSAO") + " DE CONSUMOS NO PRODUTO " + produto,
                   tinha ? Funcoes::oplAlteracao : Funcoes::oplInclusao, produto);
  ExcluiConsumos(produto);
  const String ins2 = "INSERT INTO " + T("PCPFT2") +
                      " (ID, CODIGO, INSUMO, APLICACAO, SETOR, FAIXA, PARTE, TIPO, PRECO, CONSUMO, DEPOSITO) VALUES "
                      "(:ID, :CODIGO, :INSUMO, :APLICACAO, :SETOR, :FAIXA, :PARTE, :TIPO, :PRECO, :CONSUMO, :DEPOSITO)";
  const String ins3 = "INSERT INTO " + T("PCPFT3") +
                      " (ID, CODIGO, INSUMO, APLICACAO, FAIXA, COR, COR_I) VALUES "
                      "(:ID, :CODIGO, :INSUMO, :APLICACAO, :FAIXA, :COR, :COR_I)";
  std::vector<int64_t> ids;
  for (auto& l : linhas) ids.push_back(l.ID != 0 ? l.ID : proximo++);
  for (size_t i = 0; i < linhas.size(); ++i) {
    const LinhaFicha& l = linhas[i];
    Executa(ins2, {{"ID", ids[i]},
                   {"CODIGO", produto},
                   {"INSUMO", l.Codigo},
                   {"APLICACAO", l.Aplic},
                   {"SETOR", l.Setor},
                   {"FAIXA", l.Faixa},
                   {"PARTE", l.Parte},
                   {"TIPO", String(l.Tipo == "P" ? "P" : "M")},
                   {"PRECO", l.Preco},
                   {"CONSUMO", l.Consumo},
                   {"DEPOSITO", l.Deposito}});
    for (size_t c = 0; c < cores.size(); ++c)
      Executa(ins3, {{"ID", ids[i]},
                     {"CODIGO", produto},
                     {"INSUMO", l.Codigo},
                     {"APLICACAO", l.Aplic},
                     {"FAIXA", l.Faixa},
                     {"COR", cores[c].Cor},
                     {"COR_I", CodigoCor(c < l.Cores.size() ? l.Cores[c] : String())}});
  }
  std::vector<String> naGrade;
  for (auto& l : linhas) naGrade.push_back(l.Codigo);
  for (auto& c : naGrade)
    if (!Contem(carregados, c))
      Funcoes::GeraLog(kTelaConsumos, "INCLUSAO DO CONSUMO " + c + " NO PRODUTO " + produto + ".", Funcoes::oplInclusao,
                       produto);
  for (auto& c : carregados)
    if (!Contem(naGrade, c))
      Funcoes::GeraLog(kTelaConsumos, "EXCLUSAO DO CONSUMO " + c + " NO PRODUTO " + produto + ".", Funcoes::oplExclusao,
                       produto);
  Banco().CommitRetaining();
  for (size_t i = 0; i < linhas.size(); ++i) linhas[i].ID = ids[i];
}

double PrecoFichaTecnica(const String& produto) {
  const double a = Numero(Abre("SELECT SUM(F.CONSUMO * P.CUSTO) FROM " + T("PCPFT2") + " F INNER JOIN " + T("PRODUTO") +
                                   " P ON (P.CODIGO = F.INSUMO) WHERE F.CODIGO = :P AND F.PRECO = 'S' AND F.TIPO = 'P'"
                                   " AND P.CUSTO > 0",
                               {{"P", produto}})[0][0]);
  const double b = Numero(Abre("SELECT SUM(F.CONSUMO * (SELECT AVG(M.PRECO_MED) FROM " + T("MAT_ITEN") +
                                   " M WHERE M.CODIGO = F.INSUMO AND M.PRECO_MED > 0)) FROM " + T("PCPFT2") +
                                   " F WHERE F.CODIGO = :P AND F.PRECO = 'S' AND F.TIPO = 'M'",
                               {{"P", produto}})[0][0]);
  return a + b;
}

void Recalcula(const String& produto, bool todos) {
  std::vector<String> produtos;
  if (todos) {
    for (auto& l : Abre("SELECT DISTINCT P.CODIGO FROM " + T("PRODUTO") + " P INNER JOIN " + T("PCPFT2") +
                        " F ON (F.CODIGO = P.CODIGO)"))
      produtos.push_back(Texto(l[0]));
  } else {
    produtos.push_back(produto);
  }
  TVXOperacao operacao(Banco());
  for (auto& p : produtos)
    Executa("UPDATE " + T("PRODUTO") + " SET CUSTO = :C WHERE CODIGO = :P", {{"C", PrecoFichaTecnica(p)}, {"P", p}});
  Banco().CommitRetaining();
  Funcoes::GeraLog(kTelaConsumos,
                   todos ? String("RECALCULO DE FICHA. TODOS PRODUTOS") : "RECALCULO DE FICHA. PRODUTO " + produto,
                   Funcoes::oplAlteracao, produto);
}

std::vector<LinhaFicha> InsumosDaFormacao(const String& artigo, const String& cliente, const String& tamanho) {
  std::vector<LinhaFicha> r;
  for (auto& l : Abre("SELECT I.CODIGO, M.DESCRICAO, M.UNIDADE, I.QUANTIDADE FROM " + T("PRECO_ITEN") +
                          " I INNER JOIN " + T("MAT_PRECO") + " M ON (M.CODIGO = I.CODIGO) INNER JOIN " +
                          T("PRECO_GRUPO") + " G ON (G.CODIGO = M.CODIGO_IMPRESSAO) INNER JOIN " + T("MATERIAL") +
                          " MAT ON (MAT.CODIGO = I.CODIGO) WHERE G.ABREVIADO = 'C' AND I.ARTIGO = :A AND I.CODCLI = :C"
                          " AND I.TAM = :T",
                      {{"A", artigo}, {"C", cliente}, {"T", tamanho}})) {
    LinhaFicha f;
    f.Codigo = vcl::Trim(Texto(l[0]));
    f.Descricao = vcl::Trim(Texto(l[1]));
    f.Unidade = vcl::Trim(Texto(l[2]));
    f.Tipo = "M";
    f.Preco = "S";
    f.Consumo = Numero(l[3]);
    r.push_back(std::move(f));
  }
  return r;
}

void GravaCombinacao(const String& produto, const LinhaFicha& linha, const String& corProduto, const String& celula) {
  const String t = vcl::Trim(celula);
  const size_t bar = t.find('|');
  const String corI = bar == String::npos ? t : t.substr(0, bar);
  const String descI = bar == String::npos ? String() : t.substr(bar + 1);
  const String parte =
      vcl::Copy(Primeiro("SELECT DESCRICAO FROM " + T("TIPO_APL") + " WHERE CODIGO = :C", {{"C", linha.Parte}}), 1, 20);
  TVXOperacao operacao(Banco());
  Executa("DELETE FROM " + T("COMBINACAO") + " WHERE CODIGO = :P AND TIPO = :T AND PARTE = :PARTE AND ORDEM = 1",
          {{"P", produto}, {"T", corProduto}, {"PARTE", parte}});
  Executa("INSERT INTO " + T("COMBINACAO") +
              " (CODIGO, ORDEM, MALHA, DESCRICAO, COR, COR01, PARTE, TIPO) VALUES (:P, 1, :M, :D, :C, :C1, :PARTE, :T)",
          {{"P", produto},
           {"M", linha.Codigo},
           {"D", vcl::Copy(linha.Descricao, 1, 50)},
           {"C", corI},
           {"C1", descI},
           {"PARTE", parte},
           {"T", corProduto}});
  Banco().CommitRetaining();
  Funcoes::GeraLog(kTelaConsumos, "INCLUSAO DE COMBINACAO PRODUTO: " + produto + " COR: " + corProduto,
                   Funcoes::oplInclusao, produto);
}

// ------------------------------------------------------------------ production orders

namespace {

String PartesDaOF(const String& numero) {
  String r;
  for (auto& l :
       Abre("SELECT DISTINCT PARTE FROM " + T("FACCAO") + " WHERE NUMERO = :N AND PARTE IS NOT NULL", {{"N", numero}}))
    r += (r.empty() ? "" : ",") + String("'") + vcl::StringReplace(vcl::Trim(Texto(l[0])), "'", "''") + "'";
  return r;
}

bool TemReserva(const String& numero, const String& insumo) {
  return TemLinha("SELECT 1 FROM " + T("MAT_RESERVA") +
                      " WHERE NUMERO = :N AND CODIGO = :C AND QTDE > 0 AND COALESCE(QTDE_B, 0) = 0",
                  {{"N", numero}, {"C", insumo}});
}

// Open rows of lines removed from the sheet, with no issued sibling and no reservation.
void Purga(const String& numero, const String& produto) {
  for (auto& l : Abre("SELECT DISTINCT O.ID, O.INSUMO FROM " + T("PCPFTOF") +
                          " O WHERE O.NUMERO = :N AND "
                          "O.SITUACAO = 'A' AND NOT EXISTS (SELECT 1 FROM " +
                          T("PCPFTOF") +
                          " X WHERE X.NUMERO = O.NUMERO AND X.ID = O.ID AND X.SITUACAO IN ('B', 'P')) AND NOT EXISTS "
                          "(SELECT 1 FROM " +
                          T("PCPFT2") + " F WHERE F.CODIGO = :P AND F.ID = O.ID)",
                      {{"N", numero}, {"P", produto}})) {
    if (TemReserva(numero, Texto(l[1]))) continue;
    Executa("DELETE FROM " + T("PCPFTOF") + " WHERE NUMERO = :N AND ID = :ID AND INSUMO = :I AND SITUACAO = 'A'",
            {{"N", numero}, {"ID", l[0]}, {"I", l[1]}});
  }
}

const char* kColorida = " AND COR_I IS NOT NULL AND COR_I <> '*****' AND COR_I <> ''";

void Acrescenta(std::vector<String>& lista, const String& s) {
  if (!Contem(lista, s)) lista.push_back(s);
}

}  // namespace

String ListaOFs(const std::vector<String>& ofs) {
  String r;
  for (auto& o : ofs) r += (r.empty() ? "" : ", ") + o;
  return r;
}

std::vector<String> OFsAbertas(const String& produto) {
  std::vector<String> r;
  for (auto& l :
       Abre("SELECT OF_ITEN.NUMERO FROM " + T("OF_ITEN") + " OF_ITEN INNER JOIN " + T("OF1") +
                " OF1 ON (OF1.NUMERO = OF_ITEN.NUMERO) WHERE OF1.CODIGO = :P GROUP BY OF_ITEN.NUMERO, OF1.CODIGO"
                " HAVING COALESCE(SUM(OF_ITEN.QTDE_B), 0) <= 0 ORDER BY OF_ITEN.NUMERO",
            {{"P", produto}}))
    r.push_back(vcl::Trim(Texto(l[0])));
  return r;
}

std::vector<String> AtualizaOFs(const String& produto) {
  std::vector<int64_t> ids;
  for (auto& l : Abre("SELECT ID FROM " + T("PCPFT2") + " WHERE CODIGO = :P ORDER BY ID", {{"P", produto}}))
    ids.push_back(int64_t(Numero(l[0])));
  std::vector<String> alteradas;
  TVXOperacao operacao(Banco());
  for (auto& numero : OFsAbertas(produto)) {
    const String partes = PartesDaOF(numero);
    Purga(numero, produto);
    for (int64_t id : ids) {
      const Parametros p{{"N", numero}, {"ID", id}};
      if (TemLinha("SELECT 1 FROM " + T("PCPFTOF") + " WHERE NUMERO = :N AND ID = :ID AND SITUACAO IN ('B', 'P')" +
                       kColorida,
                   p))
        continue;
      const String insumo = Primeiro(
          "SELECT INSUMO FROM " + T("PCPFTOF") + " WHERE NUMERO = :N AND ID = :ID" + kColorida + " ORDER BY COR", p);
      if (!insumo.empty() && TemReserva(numero, insumo)) continue;
      Funcoes::GravarPCPFTOF(numero, partes, produto, vcl::IntToStr(id));
      Acrescenta(alteradas, numero);
    }
  }
  if (!alteradas.empty())
    Funcoes::GeraLog(kTelaConsumos, vcl::Copy("ALTERACAO NOS CONSUMOS DAS OFS: " + ListaOFs(alteradas), 1, 150),
                     Funcoes::oplAlteracao, produto);
  Banco().CommitRetaining();
  return alteradas;
}

std::vector<String> AtualizaOFsPorCor(const String& produto, const std::vector<LinhaFicha>& linhas,
                                      const std::vector<CorProduto>& cores, std::vector<LinhaLogOF>& log) {
  const bool soFluxo = Funcoes::BuscaParametro("FAC", 50) == "S";
  std::vector<String> alteradas;
  TVXOperacao operacao(Banco());
  auto escreve = [&](const String& t) { log.push_back({t, false, true}); };
  for (auto& numero : OFsAbertas(produto)) {
    log.push_back({"OF", false, true});
    log.push_back({" " + numero, true, false});
    const String partes = PartesDaOF(numero);
    Purga(numero, produto);
    for (auto& l : linhas) {
      const String id = vcl::IntToStr(l.ID);
      const Parametros p{{"N", numero}, {"ID", l.ID}};
      const String baixado =
          Primeiro("SELECT INSUMO FROM " + T("PCPFTOF") + " WHERE NUMERO = :N AND ID = :ID AND SITUACAO IN ('B', 'P')" +
                       kColorida + " ORDER BY COR",
                   p);
      String mantido = baixado;
      bool recria = baixado.empty();
      if (!recria) {
        escreve("   Não reinserido o insumo " + baixado + " (ID " + id + "). Possui baixas.");
      } else {
        mantido = Primeiro(
            "SELECT INSUMO FROM " + T("PCPFTOF") + " WHERE NUMERO = :N AND ID = :ID" + kColorida + " ORDER BY COR", p);
        if (!mantido.empty() && TemReserva(numero, mantido)) {
          escreve("   Não reinserido o insumo " + mantido + " (ID " + id + "). Possui reserva.");
          recria = false;
        }
      }
      if (recria) {
        escreve("   Reinserido o insumo " + l.Codigo + " (ID " + id + ").");
        Funcoes::GravarPCPFTOF(numero, partes, produto, id);
        Acrescenta(alteradas, numero);
        continue;
      }
      if (partes.find("'" + l.Parte + "'") == String::npos) {
        escreve("   Não atualizado o insumo " + mantido + " (ID " + id + "). Parte " + l.Parte +
                " não aberta na facção.");
        continue;
      }
      if (soFluxo && !TemLinha("SELECT 1 FROM " + T("FACCAO") + " F INNER JOIN " + T("FLUXO") +
                                   " X ON (X.CODIGO = F.FLUXO) WHERE F.NUMERO = :N AND F.CODIGO = :P AND F.PARTE = :PA"
                                   " AND X.SETOR = :S",
                               {{"N", numero}, {"P", produto}, {"PA", l.Parte}, {"S", l.Setor}})) {
        escreve("   Não atualizado o insumo " + mantido + " (ID " + id + "). Setor " + l.Setor +
                " não faz parte do fluxo da facção.");
        continue;
      }
      for (size_t c = 0; c < cores.size(); ++c) {
        const String corP = cores[c].Cor;
        const String corI = CodigoCor(c < l.Cores.size() ? l.Cores[c] : String());
        auto r =
            Abre("SELECT SITUACAO, INSUMO, COR_I FROM " + T("PCPFTOF") + " WHERE NUMERO = :N AND ID = :ID AND COR = :C",
                 {{"N", numero}, {"ID", l.ID}, {"C", corP}}, 1);
        if (r.empty()) continue;
        const String situacao = vcl::Trim(Texto(r[0][0])), insumo = vcl::Trim(Texto(r[0][1])),
                     corAtual = vcl::Trim(Texto(r[0][2]));
        if (situacao == "A" && TemLinha("SELECT 1 FROM " + T("MAT_RESERVA") +
                                            " WHERE NUMERO = :N AND CODIGO = :C AND COR = :COR AND QTDE > 0 AND "
                                            "COALESCE(QTDE_B, 0) = 0",
                                        {{"N", numero}, {"C", insumo}, {"COR", corAtual}})) {
          escreve("   Não atualizado o insumo " + insumo + " (ID " + id + ") Cor Insumo " + corAtual +
                  ". Possui reserva.");
        } else if (situacao == "A") {
          Executa("UPDATE " + T("PCPFTOF") +
                      " SET COR_I = :CI, APLICACAO = :A, SETOR = :S, FAIXA = :F, PARTE = :PA, DEPOSITO = :D, "
                      "CONSUMO = :CO, DATA = :DT WHERE NUMERO = :N AND ID = :ID AND COR = :C",
                  {{"CI", corI},
                   {"A", l.Aplic},
                   {"S", l.Setor},
                   {"F", l.Faixa},
                   {"PA", l.Parte},
                   {"D", l.Deposito},
                   {"CO", l.Consumo},
                   {"DT", vcl::Variant::FromDate(vcl::Date())},
                   {"N", numero},
                   {"ID", l.ID},
                   {"C", corP}});
          escreve("   Atualizado o insumo " + insumo + " (ID " + id + ") Cor Prod. " + corP + ".");
          Acrescenta(alteradas, numero);
        } else {
          escreve("   Não atualizado o insumo " + insumo + " (ID " + id + "), Cor Produto " + corP + ", Cor Insumo " +
                  corAtual + ". Possui baixas.");
        }
      }
    }
  }
  if (!alteradas.empty())
    Funcoes::GeraLog(kTelaConsumos, vcl::Copy("ALTERACAO NOS CONSUMOS DAS OFS: " + ListaOFs(alteradas), 1, 150),
                     Funcoes::oplAlteracao, produto);
  Banco().CommitRetaining();
  log.push_back({"Fim do processo", true, true});
  return alteradas;
}

std::vector<String> AtualizaLinhaNasOFs(const String& produto, int64_t id, std::vector<String>& avisos,
                                        String& insumo) {
  std::vector<String> alteradas;
  TVXOperacao operacao(Banco());
  for (auto& numero : OFsAbertas(produto)) {
    insumo = Primeiro("SELECT INSUMO FROM " + T("PCPFTOF") + " WHERE NUMERO = :N AND ID = :ID AND SITUACAO = 'A'" +
                          kColorida + " ORDER BY COR",
                      {{"N", numero}, {"ID", id}});
    if (insumo.empty()) continue;
    if (TemReserva(numero, insumo)) {
      avisos.push_back("Material original (" + insumo + ") com reserva.\r\nItem não atualizado na OF:" + numero + ".");
      continue;
    }
    Funcoes::GravarPCPFTOF(numero, "", produto, vcl::IntToStr(id));
    Acrescenta(alteradas, numero);
  }
  if (!alteradas.empty())
    Funcoes::GeraLog(kTelaConsumos,
                     vcl::Copy("ALTERACAO NO INSUMO " + insumo + " DAS OFS: " + ListaOFs(alteradas), 1, 150),
                     Funcoes::oplAlteracao, produto);
  return alteradas;
}

std::vector<String> InsereLinhaNasOFs(const String& produto, int64_t id, bool todas, const std::vector<String>& ofs,
                                      std::vector<String>& jaTem) {
  std::vector<String> alteradas;
  TVXOperacao operacao(Banco());
  String insumo;
  for (auto& l :
       Abre("SELECT OF_ITEN.NUMERO FROM " + T("OF_ITEN") + " OF_ITEN INNER JOIN " + T("OF1") +
                " OF1 ON (OF1.NUMERO = OF_ITEN.NUMERO) WHERE OF1.CODIGO = :P GROUP BY OF_ITEN.NUMERO, OF1.CODIGO"
                " ORDER BY OF_ITEN.NUMERO",
            {{"P", produto}})) {
    const String numero = vcl::Trim(Texto(l[0]));
    if (!todas && !Contem(ofs, numero)) continue;
    if (TemLinha("SELECT 1 FROM " + T("PCPFTOF") + " WHERE NUMERO = :N AND ID = :ID", {{"N", numero}, {"ID", id}})) {
      jaTem.push_back(numero);
      continue;
    }
    Funcoes::GravarPCPFTOF(numero, "", produto, vcl::IntToStr(id));
    alteradas.push_back(numero);
  }
  if (!alteradas.empty()) {
    insumo =
        Primeiro("SELECT INSUMO FROM " + T("PCPFT2") + " WHERE CODIGO = :P AND ID = :ID", {{"P", produto}, {"ID", id}});
    Funcoes::GeraLog(kTelaConsumos,
                     vcl::Copy("INSERCAO DO INSUMO " + insumo + " NAS OFS: " + ListaOFs(alteradas), 1, 150),
                     Funcoes::oplAlteracao, produto);
  }
  return alteradas;
}

void DuplicaConsMalha(const String& destino, const String& origem, const String& parte) {
  static const char* colunas[] = {"PRODUTO", "CODIGO",      "APLICACAO", "FAIXA",       "GRAMATURA",
                                  "LARGURA", "COMPRIMENTO", "INDICE",    "PARTE",       "TUBULAR",
                                  "PECAS",   "PESO",        "INFESTO",   "QTDE_FOLHAS", "PESO_PECA"};
  String lista, valores;
  for (auto* c : colunas) {
    lista += String(lista.empty() ? "" : ", ") + c;
    valores += String(valores.empty() ? ":" : ", :") + c;
  }
  Parametros p{{"P", origem}};
  String sql = "SELECT " + lista + " FROM " + T("CONS_MALHA") + " WHERE PRODUTO = :P";
  if (!vcl::Trim(parte).empty()) {
    sql += " AND PARTE = :PARTE";
    p.push_back({"PARTE", parte});
  }
  const String ins = "INSERT INTO " + T("CONS_MALHA") + " (" + lista + ") VALUES (" + valores + ")";
  for (auto& l : Abre(sql, p)) {
    Parametros v;
    for (size_t i = 0; i < l.size(); ++i) v.push_back({colunas[i], i == 0 ? vcl::Variant(destino) : l[i]});
    Executa(ins, v);
  }
}

namespace {
Parametros ChaveConsMalha(const ConsMalha& c) {
  return {{"P", c.Produto}, {"C", c.Codigo}, {"A", c.Aplicacao}, {"PARTE", c.Parte}, {"F", c.Faixa}};
}
const char* kOndeConsMalha = " WHERE PRODUTO = :P AND CODIGO = :C AND APLICACAO = :A AND PARTE = :PARTE AND FAIXA = :F";
}  // namespace

ConsMalha LeConsMalha(const ConsMalha& chave) {
  ConsMalha r = chave;
  auto l = Abre(
      "SELECT GRAMATURA, LARGURA, COMPRIMENTO, INDICE, TUBULAR, PECAS, PESO, PESO_PECA, INFESTO, QTDE_FOLHAS "
      "FROM " +
          T("CONS_MALHA") + kOndeConsMalha,
      ChaveConsMalha(chave), 1);
  if (l.empty()) return r;
  r.Gramatura = Numero(l[0][0]);
  r.Largura = Numero(l[0][1]);
  r.Comprimento = Numero(l[0][2]);
  r.Indice = Numero(l[0][3]);
  r.Tubular = vcl::Trim(Texto(l[0][4]));
  r.Pecas = Numero(l[0][5]);
  r.Peso = Numero(l[0][6]);
  r.PesoPeca = Numero(l[0][7]);
  r.Infesto = vcl::Trim(Texto(l[0][8]));
  r.QtdeFolhas = Numero(l[0][9]);
  return r;
}

void GravaConsMalha(const ConsMalha& c) {
  TVXOperacao operacao(Banco());
  Executa("DELETE FROM " + T("CONS_MALHA") + kOndeConsMalha, ChaveConsMalha(c));
  Executa("INSERT INTO " + T("CONS_MALHA") +
              " (PRODUTO, CODIGO, APLICACAO, FAIXA, GRAMATURA, LARGURA, COMPRIMENTO, INDICE, PARTE, TUBULAR, PECAS,"
              " PESO, INFESTO, QTDE_FOLHAS, PESO_PECA) VALUES (:P, :C, :A, :F, :G, :L, :CO, :I, :PARTE, :T, :PE, :PK,"
              " :INF, :QF, :PP)",
          {{"P", c.Produto},
           {"C", c.Codigo},
           {"A", c.Aplicacao},
           {"F", c.Faixa},
           {"G", c.Gramatura},
           {"L", c.Largura},
           {"CO", c.Comprimento},
           {"I", c.Indice},
           {"PARTE", c.Parte},
           {"T", c.Tubular},
           {"PE", c.Pecas},
           {"PK", c.Peso},
           {"INF", c.Infesto},
           {"QF", c.QtdeFolhas},
           {"PP", c.PesoPeca}});
  Banco().CommitRetaining();
}

ConsumoPrevisto CalculaConsumoKG(double gramatura, double largura, double comprimento, double pecas, double desperdicio,
                                 bool tubular) {
  if (desperdicio >= 100) throw vcl::EConvertError("Desperdício deve ser menor que 100%.");
  if (pecas < 1) pecas = 1;
  const long double f = tubular ? 2 : 1;
  const long double w = (long double)gramatura / 1000 * largura * comprimento / pecas;
  const long double a = std::nearbyint(w * 10000);
  const long double d = std::nearbyint(f * a / ((100 - (long double)desperdicio) / 100));
  ConsumoPrevisto r;
  r.PesoPeca = double(d / 10000);
  r.PecasKg = d == 0 ? 0.0 : double(1 / d * 10000);
  return r;
}

}  // namespace Fichas
