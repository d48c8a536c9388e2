#include "Regras/ListaPagar.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Regras/Titulos.h"
#include "vcl/memds.h"

using namespace vcl;

namespace Pagar {

namespace {

struct CampoLista {
  const char* nome;
  TFieldType tipo;
  int tamanho;
  const char* expressao;
};
// The columns of the list, in the grid's order, with the expression each is read from.
const CampoLista kCampos[] = {
    {"NUM_AP", ftString, 6, "PAGTO.NUM_AP"},
    {"TIPO_DOC", ftString, 3,
     "(CASE PAGTO.STATUS WHEN 'N' THEN 'AP' WHEN 'A' THEN 'ANT' WHEN 'O' THEN 'ORC' WHEN 'D' THEN 'DES' "
     "WHEN 'G' THEN 'AGR' WHEN 'DV' THEN 'DEV' END)"},
    {"DUPLI", ftString, 18, "PAGTO.DUPLI"},
    {"CODCRE", ftString, 5, "PAGTO.CODCRE"},
    {"NOME", ftString, 80, "FORNECED.NOME"},
    {"DT_EMI", ftDate, 0, "PAGTO.DT_EMI"},
    {"DT_VEN", ftDate, 0, "PAGTO.DT_VEN"},
    {"VALOR", ftFloat, 0, "PAGTO.VALOR"},
    {"VAL_PAG", ftFloat, 0, "PAGTO.VAL_PAG"},
    {"DESCONTO", ftFloat, 0, "PAGTO.DESCONTO"},
    {"SALDO", ftFloat, 0, "((PAGTO.VALOR + PAGTO.JUROS) - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV))"},
    {"DT_PAGTO", ftDate, 0, "(SELECT MAX(PAGTO1.DT_LAN) FROM {PAGTO1} PAGTO1 WHERE PAGTO1.NUM_AP = PAGTO.NUM_AP)"},
    {"OBS", ftString, 100, "PAGTO.OBS"},
    {"DESC_SIT", ftString, 50, "TABSIT.DESCRICAO"},
    {"NOME_BANCO", ftString, 40, "CADBAN.NOME_BANCO"},
    {"DT_ATUAL", ftDate, 0, "PAGTO.DT_ATUAL"},
    {"DT_DIGITA", ftDate, 0, "PAGTO.DT_DIGITA"},
    {"BLOQUEIO", ftString, 1, "PAGTO.BLOQUEIO"},
    {"SITUACAO", ftString, 2, "PAGTO.SITUACAO"},
    {"NOMCEP", ftString, 50, "CIDADE.NOME_CID"},
    {"ESTCEP", ftString, 2, "CIDADE.COD_EST"},
    {"GRUPO", ftString, 6, "PAGTO.NUM_OS"},
    {"DESCRICAO", ftString, 50, "SUBGRUPO.DESCRICAO"},
    {"LOTE", ftString, 6, "PAGTO.LOTE"},
    {"BARRA", ftString, 60, "PAGTO.BARRA"},
    {"CNPJ", ftString, 18, "FORNECED.CNPJ"},
    {"BANCO_CREDOR", ftString, 3, "FORNECED.BANCO"},
    {"CONTA", ftString, 15, "FORNECED.CONTA"},
    {"AGENCIA", ftString, 10, "FORNECED.AGENCIA"},
    {"VALOR_ORIG", ftFloat, 0, "PAGTO.VALOR_ORIG"},
    {"DOCTO", ftString, 15, "PAGTO.DOCTO"},
    {"SERIE", ftString, 3, "PAGTO.SERIE"},
    {"NRBANCO", ftString, 100, "PAGTO.NRBANCO"},
    {"HISTORICO", ftString, 4, "PAGTO.HISTORICO"},
    {"DESC_HIST", ftString, 50, "HISTCP.DESCRICAO"},
    {"JUROS", ftFloat, 0, "PAGTO.JUROS"},
    {"BANCO", ftString, 3, "PAGTO.BANCO"},
    {"TAXA", ftFloat, 0, "PAGTO.TAXA"},
    {"NOME_PAIS", ftString, 50, "PAIS.NOME_PAIS"},
};

Variant Dia(TDateTime d) { return Variant::FromDate(std::floor(d)); }

}  // namespace

String SqlListaPagar(const TFiltroPagar& f, Funcoes::consulta::Parametros& p) {
  String s = "SELECT ";
  bool primeiro = true;
  for (const CampoLista& c : kCampos) {
    s += (primeiro ? "" : ", ") + String(c.expressao) + " AS " + c.nome;
    primeiro = false;
  }
  s += " FROM {PAGTO} PAGTO"
       " LEFT JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI)"
       " LEFT JOIN {CADBAN} CADBAN ON (PAGTO.BANCO = CADBAN.BANCO)"
       " LEFT JOIN {HISTCP} HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO)"
       " LEFT JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO)"
       " LEFT JOIN {CADCEP} CADCEP ON (FORNECED.CEP = CADCEP.CEP)"
       " LEFT JOIN {CIDADE} CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID)"
       " LEFT JOIN {TABSIT} TABSIT ON (PAGTO.SITUACAO = TABSIT.CODIGO)"
       " LEFT JOIN {PAIS} PAIS ON (PAIS.COD_PAIS = FORNECED.COD_PAIS)"
       " WHERE 1 = 1";
  auto igual = [&](const String& valor, const char* coluna, const char* nome) {
    if (Trim(valor).empty()) return;
    s += String(" AND ") + coluna + " = :" + nome;
    p.push_back({nome, Variant(Trim(valor))});
  };
  igual(f.Classe, "PAGTO.NUM_OS", "CLASSE");
  igual(f.Nota, "PAGTO.DOCTO", "NOTA");
  igual(f.Fornecedor, "PAGTO.CODCRE", "FORN");
  if (!Trim(f.Observacao).empty()) {
    String padrao = "%";
    for (char c : f.Observacao) {
      if (c == '!' || c == '%' || c == '_') padrao += '!';
      padrao += c;
    }
    s += " AND PAGTO.OBS LIKE :OBS ESCAPE '!'";
    p.push_back({"OBS", Variant(padrao + "%")});
  }
  igual(f.Historico, "HISTCP.HISTORICO", "HIST");
  igual(f.Situacao, "TABSIT.CODIGO", "SIT");
  s += Funcoes::consulta::CondicaoEm("FORNECED.GRUPO", "GR", Funcoes::consulta::CodigosDaLista(f.Grupos), p);
  s += Funcoes::consulta::CondicaoEm("FORNECED.SIT_CLI", "TF", Funcoes::consulta::CodigosDaLista(f.TiposFornecedor), p);
  s += " AND PAGTO.VALOR >= :VDE AND PAGTO.VALOR <= :VATE";
  p.push_back({"VDE", Variant(f.ValorDe)});
  p.push_back({"VATE", Variant(f.ValorAte)});
  if (f.VencimentoDe > 0) {
    s += " AND PAGTO.DT_VEN >= :VEN1";
    p.push_back({"VEN1", Dia(f.VencimentoDe)});
    if (f.EmissaoDe > 0) s += " AND PAGTO.DT_EMI >= :EMI1", p.push_back({"EMI1", Dia(f.EmissaoDe)});
    if (f.EntradaDe > 0) s += " AND PAGTO.DT_ATUAL >= :ENT1", p.push_back({"ENT1", Dia(f.EntradaDe)});
  }
  if (f.VencimentoAte > 0) {
    s += " AND PAGTO.DT_VEN <= :VEN2";
    p.push_back({"VEN2", Dia(f.VencimentoAte)});
    if (f.EmissaoAte > 0) s += " AND PAGTO.DT_EMI <= :EMI2", p.push_back({"EMI2", Dia(f.EmissaoAte)});
    if (f.EntradaAte > 0) s += " AND PAGTO.DT_ATUAL <= :ENT2", p.push_back({"ENT2", Dia(f.EntradaAte)});
  }
  const TDateTime hoje = std::floor(f.Hoje > 0 ? f.Hoje : Date());
  if (f.Opcao == 1) s += " AND PAGTO.DT_VEN < :HOJE", p.push_back({"HOJE", Dia(hoje)});
  if (f.Opcao == 2) s += " AND PAGTO.DT_VEN >= :HOJE", p.push_back({"HOJE", Dia(hoje)});
  if (f.Situacao_ == 1) s += " AND ((PAGTO.VALOR + PAGTO.JUROS) > (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV))";
  if (f.Situacao_ == 2) s += " AND ((PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV) >= (PAGTO.VALOR + PAGTO.JUROS))";
  if (f.Status >= 1 && f.Status <= 3) s += String(" AND (PAGTO.BLOQUEIO = '") + "SAN"[f.Status - 1] + "')";
  if (!Trim(f.Banco).empty()) s += " AND (PAGTO.BANCO = :BANCO)", p.push_back({"BANCO", Variant(Trim(f.Banco))});
  s += " AND ( 1<>1 ";
  const std::pair<bool, const char*> tipos[] = {{f.AP, "N"},          {f.Antecipacao, "A"}, {f.Orcamento, "O"},
                                                {f.Desdobradas, "D"}, {f.Agrupadas, "G"},   {f.Devolucao, "DV"}};
  for (const auto& [marcado, codigo] : tipos)
    if (marcado) s += String("OR (PAGTO.STATUS = '") + codigo + "')";
  s += " ) ";
  String ordem;
  for (const CampoLista& c : kCampos)
    if (f.Ordem == c.nome && f.Ordem != "DT_VEN") ordem = String(c.nome) + ", ";
  s += "ORDER BY " + ordem + "DT_VEN, NUM_AP";
  return Funcoes::DBLocal_SQL(s, "");
}

TTotaisPagar CarregaListaPagar(TClientDataSet* lista, const TFiltroPagar& f) {
  Funcoes::consulta::Parametros p;
  const String sql = SqlListaPagar(f, p);
  const auto linhas = Funcoes::consulta::Abre(sql, p);
  TTotaisPagar t;
  lista->DisableControls();
  try {
    lista->Close();
    lista->Fields().Clear();
    lista->FieldDefs().Clear();
    for (const CampoLista& c : kCampos) lista->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
    lista->CreateDataSet();
    std::vector<TField*> campos;
    for (const CampoLista& c : kCampos) {
      campos.push_back(lista->FieldByName(c.nome));
      if (c.tipo == ftFloat)
        if (auto* n = dynamic_cast<TNumericField*>(campos.back())) n->SetDisplayFormat("###,##0.00");
    }
    int64_t centavos[4] = {0, 0, 0, 0};
    auto cent = [](const Variant& v) { return v.IsNull() ? int64_t(0) : int64_t(std::llround(v.AsFloat() * 100.0)); };
    for (const auto& r : linhas) {
      lista->Append();
      for (size_t i = 0; i < campos.size() && i < r.size(); ++i)
        if (!r[i].IsNull()) {
          if (kCampos[i].tipo == ftDate) {
            if (r[i].AsDateTime() > 0) campos[i]->SetAsDateTime(r[i].AsDateTime());
          } else if (kCampos[i].tipo == ftFloat) {
            campos[i]->SetAsFloat(r[i].AsFloat());
          } else {
            campos[i]->SetAsString(r[i].AsString());
          }
        }
      lista->Post();
      centavos[0] += cent(r[7]);
      centavos[1] += cent(r[8]);
      centavos[2] += cent(r[9]);
      centavos[3] += cent(r[10]);
      ++t.Titulos;
    }
    t.Total = centavos[0] / 100.0;
    t.Pago = centavos[1] / 100.0;
    t.Desconto = centavos[2] / 100.0;
    t.Saldo = centavos[3] / 100.0;
    lista->First();
  } catch (...) {
    lista->EnableControls();
    throw;
  }
  lista->EnableControls();
  return t;
}

}  // namespace Pagar
