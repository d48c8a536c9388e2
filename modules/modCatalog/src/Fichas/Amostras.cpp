#include "Fichas/Amostras.h"

#include <cmath>
#include <iterator>

#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"

namespace Fichas {

namespace {
String T(const char* raiz) { return Funcoes::DBLocal(raiz); }
String Txt(const vcl::Variant& v) { return vcl::Trim(Texto(v)); }
const char* kAmostra = "(NUMERO IS NULL OR NUMERO = '')";
vcl::Variant Data(vcl::TDateTime d) { return vcl::Variant::FromDate(d); }

// The columns the screen reads, in the order of Amostra::Lida; texts are compared trimmed, an empty
// text or quantity matching a null.
const struct {
  const char* nome;
  char tipo;  // 'T' text, 'D' date, 'N' number
} kColunas[] = {{"CODIGO", 'T'}, {"SETOR", 'T'},   {"DT_INICIO", 'D'}, {"DT_FIM", 'D'}, {"SITUACAO", 'T'},
                {"USUARIO", 'T'}, {"QTDE", 'N'},    {"OBS", 'T'},       {"CODCLI", 'T'}};

// The condition that finds the row a was read from, its parameters added to p.
String MesmaLinha(const Amostra& a, Parametros& p) {
  String w;
  for (size_t i = 0; i < std::size(kColunas); ++i) {
    const String nome = "L" + vcl::IntToStr(int(i));
    const String coluna = kColunas[i].nome;
    const vcl::Variant v = i < a.Lida.size() ? a.Lida[i] : vcl::Variant();
    switch (kColunas[i].tipo) {
      case 'T':
        w += "COALESCE(TRIM(" + coluna + "), '') = :" + nome;
        p.push_back({nome, v.IsNull() ? String() : vcl::Trim(v.AsString())});
        break;
      case 'N':
        w += "COALESCE(" + coluna + ", 0) = :" + nome;
        p.push_back({nome, v.IsNull() ? 0.0 : v.AsFloat()});
        break;
      default:
        w += coluna + " IS NOT DISTINCT FROM :" + nome;
        p.push_back({nome, v});
    }
    w += " AND ";
  }
  return w + kAmostra;
}

// Runs an UPDATE ("UPDATE T SET ...") or DELETE ("DELETE FROM T") on one of the rows matching
// `condicao` only: the table has no key, and identical rows must stay apart. Rows changed.
int64_t UmaLinha(const String& comando, const String& condicao, const Parametros& p) {
  if (Banco().DriverName == "PG")
    return Executa(comando + " WHERE ctid = (SELECT ctid FROM " + T("PCP_MOV") + " WHERE " + condicao + " LIMIT 1)",
                   p);
  return Executa(comando + " WHERE " + condicao + " ROWS 1", p);
}
}  // namespace

std::vector<Amostra> LeAmostras() {
  std::vector<Amostra> r;
  for (auto& l : Abre("SELECT CODIGO, SETOR, DT_INICIO, DT_FIM, SITUACAO, "
                      "USUARIO, QTDE, OBS, CODCLI FROM " +
                      T("PCP_MOV") + " WHERE " + kAmostra + " ORDER BY CODIGO, DT_INICIO, SETOR")) {
    Amostra a;
    a.Codigo = Txt(l[0]);
    a.Setor = Txt(l[1]);
    a.DtInicio = l[2];
    a.DtFim = l[3];
    a.Situacao = Txt(l[4]);
    a.Usuario = Txt(l[5]);
    a.Qtde = Numero(l[6]);
    a.Obs = Txt(l[7]);
    a.Codcli = Txt(l[8]);
    r.push_back(std::move(a));
  }
  return r;
}

void GravaAmostra(const Amostra& a, const Amostra* antiga) {
  TVXOperacao operacao(Banco());
  Parametros p{{"CODIGO", a.Codigo}, {"SETOR", a.Setor}, {"DT_INICIO", a.DtInicio}, {"DT_FIM", a.DtFim},
               {"QTDE", a.Qtde},     {"OBS", a.Obs},     {"CODCLI", a.Codcli}};
  if (!antiga) {
    Executa("INSERT INTO " + T("PCP_MOV") +
                " (CODIGO, SETOR, DT_INICIO, DT_FIM, SITUACAO, QTDE, OBS, CODCLI) "
                "VALUES (:CODIGO, :SETOR, :DT_INICIO, :DT_FIM, 'A', :QTDE, :OBS, :CODCLI)",
            p);
  } else {
    const String condicao = MesmaLinha(*antiga, p);
    if (UmaLinha("UPDATE " + T("PCP_MOV") +
                     " SET CODIGO = :CODIGO, SETOR = :SETOR, DT_INICIO = :DT_INICIO, DT_FIM = :DT_FIM, SITUACAO = 'A',"
                     " QTDE = :QTDE, OBS = :OBS, CODCLI = :CODCLI",
                 condicao, p) == 0)
      throw vcl::Exception("A amostra foi alterada ou excluída por outro usuário. Consulte novamente.");
  }
  Banco().CommitRetaining();
  Funcoes::GeraLog("CONTROLE DE AMOSTRA",
                   String(antiga ? "ALTERACAO" : "INCLUSAO") + " CODIGO " + a.Codigo + " SETOR " + a.Setor,
                   antiga ? Funcoes::oplAlteracao : Funcoes::oplInclusao, a.Codigo);
}

void ExcluiAmostra(const Amostra& a) {
  TVXOperacao operacao(Banco());
  Parametros p;
  const String condicao = MesmaLinha(a, p);
  UmaLinha("DELETE FROM " + T("PCP_MOV"), condicao, p);
  Banco().CommitRetaining();
  Funcoes::GeraLog("CONTROLE DE AMOSTRA", "EXCLUSAO CODIGO " + a.Codigo + " SETOR " + a.Setor, Funcoes::oplExclusao,
                   a.Codigo);
}

Linhas ConsultaAmostras(const FiltroAmostras& f) {
  Parametros p{{"DE", Data(f.De)}, {"ATE", Data(f.Ate)}};
  String sql =
      "SELECT 'N', M.CODIGO, P.DESCRICAO, M.SETOR, M.OBS, F.DESCRICAO, "
      "F.ORDEM, M.DT_INICIO, M.USUARIO, P.CODCLI, "
      "E.NOME, M.DT_FIM, M.SITUACAO, NULL, P.DATA_CAD, P.DT_PRODUCAO, "
      "P.DT_ENTREGA, M.QTDE, P.COLECAO, C.DESCRICAO, "
      "M.CODCLI, EP.NOME FROM " +
      T("PCP_MOV") + " M LEFT JOIN " + T("PRODUTO") +
      " P ON (M.CODIGO = P.PROTOTIPO OR M.CODIGO = P.CODIGO) LEFT JOIN " + T("COLECAO") +
      " C ON (C.CODIGO = P.COLECAO) LEFT JOIN " + T("CADFLUXO") + " F ON (F.CODIGO = M.SETOR) LEFT JOIN " +
      T("ENTIDADE") + " E ON (E.CODCLI = P.CODCLI) LEFT JOIN " + T("ENTIDADE") +
      " EP ON (EP.CODCLI = M.CODCLI) WHERE ((M.DT_INICIO BETWEEN :DE AND :ATE) "
      "OR M.DT_INICIO IS NULL) AND "
      "M.NUMERO IS NULL";
  auto filtra = [&](const String& valor, const char* coluna, const char* nome) {
    if (valor.empty()) return;
    sql += String(" AND ") + coluna + " = :" + nome;
    p.push_back({nome, valor});
  };
  filtra(f.Colecao, "P.COLECAO", "COL");
  filtra(f.Setor, "M.SETOR", "SETOR");
  filtra(f.Produto, "M.CODIGO", "PROD");
  filtra(f.Cliente, "M.CODCLI", "CLI");
  if (f.Situacao == 0) sql += " AND M.SITUACAO = 'A'";
  if (f.Situacao == 1) sql += " AND M.SITUACAO = 'B'";
  sql += " ORDER BY M.CODIGO, M.DT_INICIO NULLS LAST, M.DT_FIM NULLS LAST";
  Linhas r = Abre(sql, p);
  for (auto& l : r)  // whole days from the entry to the finish, empty while unfinished
    if (!l[7].IsNull() && !l[11].IsNull()) l[13] = std::floor(l[11].AsDateTime()) - std::floor(l[7].AsDateTime());
  return r;
}

void FinalizaSetores(const std::vector<std::pair<String, String>>& setores, vcl::TDateTime data,
                     const String& usuario) {
  TVXOperacao operacao(Banco());
  for (auto& [codigo, setor] : setores)
    Executa("UPDATE " + T("PCP_MOV") +
                " SET SITUACAO = 'B', DT_FIM = :D, USUARIO = :U WHERE CODIGO = "
                ":C AND SETOR = :S "
                "AND NUMERO IS NULL",
            {{"D", Data(data)}, {"U", usuario}, {"C", codigo}, {"S", setor}});
  Banco().CommitRetaining();
  for (auto& [codigo, setor] : setores)
    Funcoes::GeraLog("CONTROLE DE AMOSTRA", "FINALIZOU SETOR - CODIGO " + codigo + " SETOR " + setor,
                     Funcoes::oplMovimentacao, codigo);
}

}  // namespace Fichas
