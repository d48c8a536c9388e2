#include "Funcoes/Producao.h"

#include <vector>

#include "Banco.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Negocio.h"
#include "VXDatabase.h"
#include "VXQuery.h"

namespace Funcoes {

using namespace negocio;

namespace {

// A statement under construction whose values all go in as numbered parameters.
struct Comando {
  String texto;
  bd::Parametros params;

  String Valor(const vcl::Variant& v) {
    const String nome = "P" + vcl::IntToStr(int64_t(params.size()) + 1);
    params.emplace_back(nome, v);
    // A text longer than the column it is compared with must not match, not fail.
    return v.kind() == vcl::Variant::Kind::Text ? "CAST(:" + nome + " AS VARCHAR(250))" : ":" + nome;
  }
  String Lista(const std::vector<String>& codigos) {
    String s;
    for (auto& c : codigos) s += (s.empty() ? "" : ", ") + Valor(c);
    return "(" + s + ")";
  }
};

// Codes of a list argument: blank gives none; a text without apostrophes is one bare code;
// otherwise SQL literals joined by "," (inner apostrophes doubled).
std::vector<String> Codigos(const String& lista) {
  std::vector<String> r;
  const String t = vcl::Trim(lista);
  if (t.empty()) return r;
  if (t.find('\'') == String::npos) {
    r.push_back(t);
    return r;
  }
  size_t i = 0;
  auto erro = [&] { return vcl::EDatabaseError("Lista de códigos inválida: " + lista); };
  while (i < t.size()) {
    while (i < t.size() && (t[i] == ' ' || t[i] == ',')) ++i;
    if (i >= t.size()) break;
    if (t[i] != '\'') throw erro();
    String codigo;
    bool fechou = false;
    for (++i; i < t.size(); ++i) {
      if (t[i] == '\'') {
        if (i + 1 < t.size() && t[i + 1] == '\'') {
          codigo += '\'';
          ++i;
        } else {
          fechou = true;
          ++i;
          break;
        }
      } else {
        codigo += t[i];
      }
    }
    if (!fechou) throw erro();
    while (i < t.size() && t[i] == ' ') ++i;
    if (i < t.size() && t[i] != ',') throw erro();
    r.push_back(codigo);
  }
  return r;
}

int64_t Inteiro(const String& texto, const String& nome) {
  int64_t v = 0;
  if (!vcl::TryStrToInt(vcl::Trim(texto), v)) throw vcl::EConvertError(nome + " inválido: '" + texto + "'.");
  return v;
}

// "'*' || TAM01 || '*' || ... || TAM24 || '*'" of a size band.
String TextoFaixa(const String& alias) {
  String s = "'*'";
  for (int i = 1; i <= 24; ++i)
    s += " || COALESCE(" + alias + ".TAM" + String(i < 10 ? "0" : "") + vcl::IntToStr(i) + ", '') || '*'";
  return "CAST(" + s + " AS VARCHAR(150))";
}

}  // namespace

void GravarPCPFTOF(const String& Numero, const String& Partes, const String& Codigo, const String& Id) {
  const std::vector<String> partes = Codigos(Partes);
  const bool comId = !vcl::Trim(Id).empty();
  const int64_t id = comId ? Inteiro(Id, "Número da linha da ficha") : 0;
  TVXDatabase& db = DadosFuncoes().Database();
  const bool soFluxo = BuscaParametro("FAC", 50) == "S";

  TVXOperacao operacao(db);
  Comando del;
  del.texto = "DELETE FROM " + DBLocal("PCPFTOF") + " WHERE NUMERO = " + del.Valor(Numero);
  if (!partes.empty()) del.texto += " AND PARTE IN " + del.Lista(partes);
  if (comId) del.texto += " AND ID = " + del.Valor(id);
  bd::Executa(db, del.texto, del.params);

  Comando sel;
  sel.texto =
      "SELECT PCPFT2.TIPO, PCPFT2.INSUMO, PCPFT2.SETOR, PCPFT2.APLICACAO, PCPFT2.PARTE, PCPFT2.FAIXA, "
      "PCPFT2.CONSUMO, PCPFT2.DEPOSITO, PCPFT3.COR, PCPFT3.COR_I, PCPFT2.ID, MAX(MAT_ITEN.PRECO_MED) AS CUSTO, "
      "PRODUTO.CUSTO AS CUSTO_PROD FROM " + DBLocal("PCPFT2") + " PCPFT2 INNER JOIN " + DBLocal("PCPFT3") +
      " PCPFT3 ON (PCPFT3.CODIGO = PCPFT2.CODIGO AND PCPFT3.INSUMO = PCPFT2.INSUMO AND PCPFT3.ID = PCPFT2.ID)"
      " LEFT JOIN " + DBLocal("MAT_ITEN") + " MAT_ITEN ON (MAT_ITEN.CODIGO = PCPFT2.INSUMO AND MAT_ITEN.COR = "
      "PCPFT3.COR_I AND PCPFT2.PRECO = 'S') LEFT JOIN " + DBLocal("PRODUTO") + " PRODUTO ON (PRODUTO.CODIGO = "
      "PCPFT2.INSUMO AND PCPFT2.PRECO = 'S' AND PCPFT2.TIPO = 'P') WHERE PCPFT2.CODIGO = " + sel.Valor(Codigo);
  if (!partes.empty()) sel.texto += " AND PCPFT2.PARTE IN " + sel.Lista(partes);
  if (comId) sel.texto += " AND PCPFT2.ID = " + sel.Valor(id);
  if (soFluxo)
    sel.texto += " AND EXISTS (SELECT 1 FROM " + DBLocal("FACCAO") + " FACCAO INNER JOIN " + DBLocal("FLUXO") +
                 " FLUXO ON (FACCAO.FLUXO = FLUXO.CODIGO) WHERE FACCAO.NUMERO = " + sel.Valor(Numero) +
                 " AND FACCAO.CODIGO = PCPFT2.CODIGO AND FACCAO.PARTE = PCPFT2.PARTE AND FLUXO.SETOR = PCPFT2.SETOR)";
  sel.texto +=
      " GROUP BY PCPFT2.TIPO, PCPFT2.INSUMO, PCPFT2.SETOR, PCPFT2.APLICACAO, PCPFT2.PARTE, PCPFT2.FAIXA, "
      "PCPFT2.CONSUMO, PCPFT2.DEPOSITO, PCPFT3.COR, PCPFT3.COR_I, PCPFT2.ID, PRODUTO.CUSTO ORDER BY PCPFT2.ID";
  const auto linhas = bd::Abre(db, sel.texto, sel.params);

  const String ins = "INSERT INTO " + DBLocal("PCPFTOF") +
                     " (NUMERO, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, CONSUMO, COR, COR_I, DEPOSITO, ID,"
                     " CUSTO, SITUACAO, DATA) VALUES (:NUMERO, :TIPO, :INSUMO, :SETOR, :APLICACAO, :PARTE, :FAIXA,"
                     " :CONSUMO, :COR, :COR_I, :DEPOSITO, :ID, :CUSTO, 'A', :DATA)";
  const vcl::Variant hoje = vcl::Variant::FromDate(vcl::Date());
  for (auto& l : linhas.Linhas) {
    const double custo = Txt(l[0]) == "P" ? Num(l[12]) : Num(l[11]);
    bd::Executa(db, ins,
                {{"NUMERO", Numero}, {"TIPO", l[0]}, {"INSUMO", l[1]}, {"SETOR", l[2]}, {"APLICACAO", l[3]},
                 {"PARTE", l[4]}, {"FAIXA", l[5]}, {"CONSUMO", l[6]}, {"COR", l[8]}, {"COR_I", l[9]},
                 {"DEPOSITO", l[7]}, {"ID", l[10]}, {"CUSTO", custo}, {"DATA", hoje}});
  }
  db.CommitRetaining();
}

void CarregaPCPFTOF(const String& Modo, const String& Numero, const String& Parte, const String& Setores,
                    const String& OP, const String& Depositos, const String& Mov, const String& Grupos,
                    const String& Tipo, TVXQuery& Query) {
  if (Modo != "O" && Modo != "F")
    throw vcl::EDatabaseError("Modo de consumo inválido: '" + Modo + "' (use \"O\" ou \"F\").");
  const std::vector<String> setores = Codigos(Setores), depositos = Codigos(Depositos), grupos = Codigos(Grupos);
  Comando c;
  const String faixa = TextoFaixa("PCPFAIXA");
  const String qtde = "(COALESCE(OF_ITEN.QTDE, 0) + COALESCE(OF_ITEN.QTDE_B, 0))";
  auto lado = [](const String& material, const String& produto, const String& nome) {
    return "CASE WHEN PCPFTOF.TIPO = 'M' THEN " + material + " ELSE " + produto + " END AS " + nome;
  };
  // Sum of a stock-like table of the input (or of the replaced input) and its colour.
  auto soma = [&](const String& expr, const String& tabela, const String& alias, const String& insumo,
                  const String& cor, const String& extra) {
    return "(SELECT " + expr + " FROM " + DBLocal(tabela) + " " + alias + " WHERE " + alias + ".CODIGO = " +
           insumo + " AND " + alias + ".COR = " + cor + extra + ")";
  };
  auto noDeposito = [&](const String& alias) {
    return depositos.empty() ? String() : " AND " + alias + ".DEPOSITO IN " + c.Lista(depositos);
  };
  auto baixas = [&](const String& tabela, const String& insumo, const String& cor, bool porParte) {
    String extra = " AND B.OPERACAO = 'S' AND B.TP_MOV = 'BC' AND B.NUM_DOCTO LIKE " + c.Valor(Numero + "%");
    if (porParte && !vcl::Trim(Parte).empty()) extra += " AND B.GRUPO = " + c.Valor(Parte);
    return "COALESCE(" + soma("SUM(B.QTDE)", tabela, "B", insumo, cor, extra) + ", 0)";
  };

  String s =
      "SELECT PCPFTOF.NUMERO, OF1.CODIGO, OF_ITEN.TAM, PCPFTOF.INSUMO_ORIG, PCPFTOF.COR_I_ORIG, " + faixa +
      " AS TAMANHOS, " + qtde + " AS QTDE, PCPFTOF.CONSUMO, " + qtde + " * PCPFTOF.CONSUMO AS CONSUMO_TOTAL, "
      "PCPFTOF.TIPO, PCPFTOF.ID, PCPAPL.TIPO AS GRUPOAPL, PCPFTOF.APLICACAO, PCPAPL.DESCRICAO AS DESCAPL, "
      "PCPFTOF.SETOR, CADFLUXO.DESCRICAO AS DESCSETOR, PCPFTOF.COR, CADCOR.DESCRICAO AS DESCCOR, PCPFTOF.COR_I, "
      "CADCOR_I.DESCRICAO AS DESCCOR_I, PCPFTOF.FAIXA, PCPFTOF.PARTE, TIPO_APL.DESCRICAO AS DESCPARTE, "
      "PCPFTOF.INSUMO, PCPFTOF.SITUACAO, ";
  s += lado("ENTIDADE_MA.NOME", "ENTIDADE_PA.FANTASIA", "NOME") + ", " +
       lado("ENTIDADE_MA.NOME", "ENTIDADE_PA.FANTASIA", "FANTASIA") + ", " +
       lado("MATERIAL.DESCRICAO", "PROD.DESCRICAO", "DESCRICAO") + ", " +
       lado("MATERIAL.DESCRICAO2", "PROD.DESCRICAO2", "DESCRICAO2") + ", " +
       lado("MATERIAL.UNIDADE", "PROD.UNIDADE", "UNIDADE") + ", " + lado("MATERIAL.GRUPO", "PROD.GRUPO", "GRUPO") +
       ", " + lado("MATERIAL.LARGURA", "PROD.LARGURA", "LARGURA") + ", " +
       lado("MATERIAL.GRAMATURA", "PROD.GRAMATURA", "GRAMATURA") + ", " +
       lado("MATERIAL.CODCLI", "PROD.CODCLI", "CODCLI") + ", " + lado("MATERIAL.UNI_COM", "PROD.UNI_VOZUV", "UNI_COM") +
       ", " + lado("MATERIAL.IND_TIN", "0", "IND_TIN") + ", " + lado("UNIDADE_MA.QTDE", "UNIDADE_PA.QTDE", "QTDE_UNI") +
       ", " + lado("GRUPO_MA.DESCRICAO", "GRUPO_PA.DESCRICAO", "DESC_GRUPO") + ", " +
       lado("GRUPO_MA.DESP", "''", "DESP") + ", ";
  s += "(SELECT SUM(X.CONSUMO) / COUNT(*) FROM " + DBLocal("PCPFTOF") +
       " X WHERE X.NUMERO = PCPFTOF.NUMERO AND X.INSUMO = PCPFTOF.INSUMO AND X.COR_I = PCPFTOF.COR_I"
       " AND X.COR_I <> '*****') AS CONS_UNIT, ";
  s += "(FIRST[(SELECT PA_ITEN.ORDEM FROM " + DBLocal("PA_ITEN") +
       " PA_ITEN WHERE PA_ITEN.CODIGO = OF1.CODIGO AND PA_ITEN.COR = OF_ITEN.COR), 'I', 1]) AS ORDCOR, ";
  s += "(SELECT MAX(CADMATTI.CODIGO) FROM " + DBLocal("CADMATTI") +
       " CADMATTI WHERE CADMATTI.CODIGO2 = PCPFTOF.INSUMO) AS MALHA, ";
  s += soma("SUM(E.QTDE)", "MAT_ITEN", "E", "PCPFTOF.INSUMO", "PCPFTOF.COR_I", noDeposito("E")) + " AS QTDE_EST, ";
  s += soma("SUM(R.QTDE)", "MAT_RESERVA", "R", "PCPFTOF.INSUMO", "PCPFTOF.COR_I", " AND R.NUMERO = " + c.Valor(Numero)) +
       " AS QTDE_RES, ";
  s += soma("SUM(COALESCE(CI.QTDE, 0) - COALESCE(CI.QTDE_B, 0))", "CO_ITEN", "CI", "PCPFTOF.INSUMO", "PCPFTOF.COR_I",
            " AND COALESCE(CI.SITUACAO, '') <> 'B'") +
       " AS QTDE_COM, ";
  s += "(SELECT SUM(COALESCE(T.PESO_LIQUIDO, 0) - COALESCE(T.PESO_RETORNO, 0)) FROM " + DBLocal("TINTUR_ITEN") +
       " T WHERE T.CODIGO2 = PCPFTOF.INSUMO AND T.COR = PCPFTOF.COR_I AND COALESCE(T.SITUACAO, '') <> 'B')"
       " AS QTDE_TIN, ";
  s += baixas("MAT_MOV", "PCPFTOF.INSUMO", "PCPFTOF.COR_I", true) + " AS QTDE_BAI, ";
  s += baixas("MAT_MOV", "PCPFTOF.INSUMO_ORIG", "PCPFTOF.COR_I_ORIG", true) + " AS QTDE_BAI_SUBS, ";
  s += soma("MAX(K.PRECO_MED)", "MAT_ITEN", "K", "PCPFTOF.INSUMO", "PCPFTOF.COR_I", " AND K.QTDE > 0") +
       " AS CUSTO, ";
  s += soma("SUM(O.QTDE)", "MAT_RESERVA", "O", "PCPFTOF.INSUMO", "PCPFTOF.COR_I",
            " AND O.NUMERO <> " + c.Valor(Numero) + noDeposito("O")) +
       " AS QTDE_RES_OUT";
  if (Tipo != "M") {
    s += ", " + soma("SUM(PE.QUANTIDADE)", "PA_ITEN", "PE", "PCPFTOF.INSUMO", "PCPFTOF.COR_I", noDeposito("PE")) +
         " AS QTDE_EST_PROD, ";
    s += soma("SUM(PR.QTDE)", "PED_RESERVA", "PR", "PCPFTOF.INSUMO", "PCPFTOF.COR_I", " AND PR.NUMERO = " + c.Valor(Numero)) +
         " AS QTDE_RES_PROD, ";
    s += baixas("PA_MOV", "PCPFTOF.INSUMO", "PCPFTOF.COR_I", false) + " AS QTDE_BAI_PROD, ";
    s += baixas("PA_MOV", "PCPFTOF.INSUMO_ORIG", "PCPFTOF.COR_I_ORIG", false) + " AS QTDE_BAI_SUBS_PROD, ";
    s += soma("SUM(PO.QTDE)", "PED_RESERVA", "PO", "PCPFTOF.INSUMO", "PCPFTOF.COR_I",
              " AND PO.NUMERO <> " + c.Valor(Numero) + noDeposito("PO")) +
         " AS QTDE_RES_OUT_PROD, PROD.CUSTO AS CUSTO_PROD";
  }

  s += " FROM " + DBLocal("PCPFTOF") + " PCPFTOF INNER JOIN " + DBLocal("OF1") +
       " OF1 ON (PCPFTOF.NUMERO = OF1.NUMERO)";
  if (Modo == "F") {
    String f = "SELECT F3.NUMERO, F3.CODIGO, F3.COR, F3.TAM, F3.PARTE, SUM(F3.QUANT) AS QTDE, 0 AS QTDE_B FROM " +
               DBLocal("FACCAO3") + " F3 WHERE F3.NUMERO = " + c.Valor(Numero);
    if (!vcl::Trim(OP).empty()) f += " AND F3.OP = " + c.Valor(OP);
    if (!vcl::Trim(Mov).empty()) f += " AND F3.MOV = " + c.Valor(Inteiro(Mov, "Movimento"));
    if (!vcl::Trim(Parte).empty()) f += " AND F3.PARTE = " + c.Valor(Parte);
    f += " GROUP BY F3.NUMERO, F3.CODIGO, F3.COR, F3.TAM, F3.PARTE";
    s += " INNER JOIN (" + f + ") OF_ITEN ON (OF_ITEN.NUMERO = PCPFTOF.NUMERO AND OF_ITEN.COR = PCPFTOF.COR"
         " AND OF_ITEN.PARTE = PCPFTOF.PARTE)";
  } else {
    s += " INNER JOIN " + DBLocal("OF_ITEN") +
         " OF_ITEN ON (PCPFTOF.NUMERO = OF_ITEN.NUMERO AND PCPFTOF.COR = OF_ITEN.COR)";
  }
  s += " LEFT JOIN " + DBLocal("PRODUTO") + " PRODUTO ON (PRODUTO.CODIGO = OF1.CODIGO)"
       " INNER JOIN " + DBLocal("PCPAPL") + " PCPAPL ON (PCPAPL.CODIGO = PCPFTOF.APLICACAO)"
       " INNER JOIN " + DBLocal("TIPO_APL") + " TIPO_APL ON (TIPO_APL.CODIGO = PCPFTOF.PARTE)"
       " LEFT JOIN " + DBLocal("MATERIAL") + " MATERIAL ON (MATERIAL.CODIGO = PCPFTOF.INSUMO AND PCPFTOF.TIPO = 'M')"
       " LEFT JOIN " + DBLocal("PRODUTO") + " PROD ON (PROD.CODIGO = PCPFTOF.INSUMO AND PCPFTOF.TIPO = 'P')"
       " LEFT JOIN " + DBLocal("ENTIDADE") + " ENTIDADE_MA ON (ENTIDADE_MA.CODCLI = MATERIAL.CODCLI)"
       " LEFT JOIN " + DBLocal("ENTIDADE") + " ENTIDADE_PA ON (ENTIDADE_PA.CODCLI = PROD.CODCLI)"
       " LEFT JOIN " + DBLocal("PCPFAIXA") + " PCPFAIXA ON (PCPFAIXA.FAIXA = PCPFTOF.FAIXA)"
       " INNER JOIN " + DBLocal("CADCOR") + " CADCOR ON (CADCOR.COR = PCPFTOF.COR)"
       " LEFT JOIN " + DBLocal("CADCOR") + " CADCOR_I ON (CADCOR_I.COR = PCPFTOF.COR_I)"
       " LEFT JOIN " + DBLocal("CADFLUXO") + " CADFLUXO ON (CADFLUXO.CODIGO = PCPFTOF.SETOR)"
       " LEFT JOIN " + DBLocal("UNIDADE") + " UNIDADE_MA ON (UNIDADE_MA.UNIDADE = MATERIAL.UNI_COM)"
       " LEFT JOIN " + DBLocal("UNIDADE") + " UNIDADE_PA ON (UNIDADE_PA.UNIDADE = PROD.UNI_VOZUV)"
       " LEFT JOIN " + DBLocal("GRUPO_MA") + " GRUPO_MA ON (GRUPO_MA.CODIGO = MATERIAL.GRUPO)"
       " LEFT JOIN " + DBLocal("GRUPO_PA") + " GRUPO_PA ON (GRUPO_PA.CODIGO = PROD.GRUPO)";
  s += " WHERE PCPFTOF.NUMERO = " + c.Valor(Numero) + " AND PCPFTOF.COR_I <> '*****' AND PCPFTOF.COR_I <> ''";
  if (!vcl::Trim(Tipo).empty()) s += " AND PCPFTOF.TIPO = " + c.Valor(Tipo);
  if (!vcl::Trim(Parte).empty()) s += " AND PCPFTOF.PARTE = " + c.Valor(Parte);
  if (!grupos.empty()) s += " AND MATERIAL.GRUPO IN " + c.Lista(grupos);
  if (!setores.empty()) s += " AND PCPFTOF.SETOR IN " + c.Lista(setores);
  s += " AND " + qtde + " > 0 AND " + faixa + " LIKE '%*' || OF_ITEN.TAM || '*%'";
  s += " ORDER BY PCPFTOF.ID, PCPFTOF.INSUMO, PCPFTOF.COR_I, PCPFTOF.COR, OF_ITEN.TAM";

  Query.Close();
  if (!Query.Database()) Query.SetDatabase(&DadosFuncoes().Database());
  Query.SQL().SetText(s);
  for (auto& [nome, valor] : c.params) Query.ParamByName(nome)->Value = valor;
  Query.Open();
}

namespace {

// Order figures and the working minutes of a day shared by both forecasts.
struct DadosOrdem {
  vcl::TDateTime inicio = 0, final = 0;
  double quantidade = 0;
  int64_t minutosDia = 0;
};

DadosOrdem LeOrdem(TVXDatabase& db, const String& Numero, const String& empresa) {
  DadosOrdem d;
  // The order's own dates count even before its grid is filled.
  auto o = bd::Abre(db,
                    "SELECT OF1.DT_INICIO, OF1.DT_FINAL, SUM(COALESCE(OF_ITEN.QTDE, 0) + COALESCE(OF_ITEN.QTDE_B, 0))"
                    " FROM " + DBLocal("OF1") + " OF1 LEFT JOIN " + DBLocal("OF_ITEN") +
                        " OF_ITEN ON (OF_ITEN.NUMERO = OF1.NUMERO) WHERE OF1.NUMERO = :N"
                        " GROUP BY OF1.DT_INICIO, OF1.DT_FINAL",
                    {{"N", Numero}}, 1);
  if (!o.Vazio()) {
    auto& l = o.Linhas[0];
    d.inicio = l[0].IsNull() ? 0 : l[0].AsDateTime();
    d.final = l[1].IsNull() ? 0 : l[1].AsDateTime();
    d.quantidade = Num(l[2]);
  }
  auto t = bd::Abre(db, "SELECT MINUTOS FROM " + DBLocal("FAC_TEMPO") + " WHERE CODCLI = :C", {{"C", empresa}}, 1);
  if (!t.Vazio()) d.minutosDia = int64_t(Num(t.Linhas[0][0])) / 5;
  return d;
}

// Columns DIAS_TEMPOS (time-study days of the step) and ZERADOS (operations with a zero share,
// which would divide by zero) of a step query over PCPSEQPROC and OPERACAO.
String ColunasTempo(const DadosOrdem& d) {
  const String dias = d.minutosDia != 0
                          ? "SUM(OPERACAO.TEMPO_TOTAL / (NULLIF(PCPSEQPROC.PERC, 0) / 100)) * " +
                                PermanecePonto(d.quantidade) + " / " + vcl::IntToStr(d.minutosDia)
                          : String("0");
  return dias + " AS DIAS_TEMPOS, SUM(CASE WHEN PCPSEQPROC.PERC = 0 AND OPERACAO.CODIGO IS NOT NULL THEN 1 ELSE 0 END)"
                " AS ZERADOS";
}

void ExigePercentuais(const bd::Resultado& r, const DadosOrdem& d, size_t colZerados, const String& produto,
                      size_t colParte, size_t colSetor) {
  if (d.minutosDia == 0) return;
  for (auto& l : r.Linhas)
    if (Num(l[colZerados]) > 0)
      throw vcl::EDatabaseError("Sequência de processos do produto " + produto + ", parte " + Txt(l[colParte]) +
                                ", setor " + Txt(l[colSetor]) + " tem operação com percentual zero.");
}

vcl::TDateTime Data(const vcl::Variant& v) { return v.IsNull() ? 0 : v.AsDateTime(); }

}  // namespace

void GeraPrevisaoFaccao(const String& Numero, const String& Codigo) {
  TVXDatabase& db = DadosFuncoes().Database();
  const String modo = BuscaParametro("FAC", 120);
  const String empresa = BuscaParametro("FAC", 80);
  if (modo == "N") return;
  const DadosOrdem d = LeOrdem(db, Numero, empresa);

  // 0 PARTE, 1 SETOR, 2 ORDEM, 3 DIAS, 4 DIAS_SEMANA, 5 DIAS_TEMPOS, 6 ZERADOS
  const auto r = bd::Abre(
      db,
      "SELECT FACCAO.PARTE, FLUXO.SETOR, FLUXO.ORDEM, CADFLUXO.DIAS, CADFLUXO.DIAS_SEMANA, " + ColunasTempo(d) +
          " FROM " + DBLocal("OF1") + " OF1 INNER JOIN (SELECT DISTINCT F.NUMERO, F.PARTE, F.FLUXO FROM " +
          DBLocal("FACCAO") + " F WHERE F.NUMERO = :N1) FACCAO ON (FACCAO.NUMERO = OF1.NUMERO) INNER JOIN " +
          DBLocal("FLUXO") + " FLUXO ON (FACCAO.FLUXO = FLUXO.CODIGO) INNER JOIN " + DBLocal("CADFLUXO") +
          " CADFLUXO ON (FLUXO.SETOR = CADFLUXO.CODIGO) LEFT JOIN " + DBLocal("PCPSEQPROC") +
          " PCPSEQPROC ON (PCPSEQPROC.PRODUTO = OF1.CODIGO AND PCPSEQPROC.PARTE = FACCAO.PARTE AND "
          "PCPSEQPROC.GRUPO = FLUXO.SETOR) LEFT JOIN " + DBLocal("OPERACAO") +
          " OPERACAO ON (OPERACAO.CODIGO = PCPSEQPROC.OPERACAO) WHERE OF1.NUMERO = :N2 AND CADFLUXO.IMP_FLUXO = 'S'"
          " AND NOT EXISTS (SELECT 1 FROM " + DBLocal("PCP_MOV") +
          " M WHERE M.NUMERO = OF1.NUMERO AND M.PARTE = FACCAO.PARTE)"
          " GROUP BY FACCAO.PARTE, FLUXO.SETOR, FLUXO.ORDEM, CADFLUXO.DIAS, CADFLUXO.DIAS_SEMANA"
          " ORDER BY FACCAO.PARTE DESC, FLUXO.ORDEM",
      {{"N1", Numero}, {"N2", Numero}});
  ExigePercentuais(r, d, 6, Codigo, 0, 1);

  TVXOperacao operacao(db);
  const String ins = "INSERT INTO " + DBLocal("PCP_MOV") +
                     " (NUMERO, CODIGO, DT_FIM, DT_INICIO, OBS, PARTE, ORDEM, QTDE, SETOR, DIAS, SITUACAO, CODCLI,"
                     " USUARIO) VALUES (:N, :C, :FIM, :INI, '', :PARTE, :ORDEM, :QTDE, :SETOR, :DIAS, 'A', '', :U)";
  auto insere = [&](const std::vector<vcl::Variant>& l, vcl::TDateTime inicio, vcl::TDateTime fim) {
    bd::Executa(db, ins,
                {{"N", Numero}, {"C", Codigo}, {"FIM", vcl::Variant::FromDate(fim)},
                 {"INI", vcl::Variant::FromDate(inicio)}, {"PARTE", l[0]}, {"ORDEM", int64_t(Num(l[2]))},
                 {"QTDE", d.quantidade}, {"SETOR", l[1]}, {"DIAS", int64_t(Num(l[3]))}, {"U", vUsuario}});
  };
  auto calcula = [](const std::vector<vcl::Variant>& l, vcl::TDateTime data, const char* sentido) {
    return CalculaDataSetor(data, int(Num(l[4])), int(Num(l[3])), Num(l[5]), sentido);
  };

  if (modo == "I" || modo == "D") {
    const vcl::TDateTime base = modo == "I" ? d.inicio : vcl::Date();
    vcl::TDateTime data = base;
    for (size_t i = 0; i < r.Linhas.size(); ++i) {
      auto& l = r.Linhas[i];
      if (i == 0 || Txt(l[0]) != Txt(r.Linhas[i - 1][0])) data = base;
      const vcl::TDateTime fim = calcula(l, data, "I");
      insere(l, data, fim);
      data = fim;
    }
  } else if (modo == "F" && !r.Vazio()) {
    vcl::TDateTime data = 0;
    for (size_t i = r.Linhas.size(); i-- > 0;) {
      auto& l = r.Linhas[i];
      if (i == r.Linhas.size() - 1)
        data = d.final;
      else if (Txt(l[0]) != Txt(r.Linhas[i + 1][0]))
        data = BuscaDataFimParte(d.final, Numero, Codigo, Txt(l[0]));
      const vcl::TDateTime inicio = calcula(l, data, "F");
      insere(l, inicio, data);
      data = inicio;
    }
  }
  db.CommitRetaining();
}

void AtualizaPrevisaoFaccao(const String& Numero) {
  TVXDatabase& db = DadosFuncoes().Database();
  const String empresa = BuscaParametro("FAC", 80);
  const String modo = BuscaParametro("FAC", 120);
  const DadosOrdem d = LeOrdem(db, Numero, empresa);

  // 0 NUMERO, 1 SETOR, 2 PARTE, 3 ORDEM, 4 DT_FINAL, 5 DT_INICIO, 6 DIAS, 7 DIAS_SEMANA, 8 CODIGO,
  // 9 DIAS_TEMPOS, 10 ZERADOS
  const auto r = bd::Abre(
      db,
      "SELECT PCP_MOV.NUMERO, PCP_MOV.SETOR, PCP_MOV.PARTE, PCP_MOV.ORDEM, OF1.DT_FINAL, OF1.DT_INICIO, "
      "PCP_MOV.DIAS, CADFLUXO.DIAS_SEMANA, PCP_MOV.CODIGO, " + ColunasTempo(d) + " FROM " + DBLocal("PCP_MOV") +
          " PCP_MOV INNER JOIN " + DBLocal("OF1") + " OF1 ON (OF1.NUMERO = PCP_MOV.NUMERO) INNER JOIN " +
          DBLocal("CADFLUXO") + " CADFLUXO ON (CADFLUXO.CODIGO = PCP_MOV.SETOR) LEFT JOIN " + DBLocal("PCPSEQPROC") +
          " PCPSEQPROC ON (PCPSEQPROC.PRODUTO = OF1.CODIGO AND PCPSEQPROC.PARTE = PCP_MOV.PARTE AND "
          "PCPSEQPROC.GRUPO = PCP_MOV.SETOR) LEFT JOIN " + DBLocal("OPERACAO") +
          " OPERACAO ON (OPERACAO.CODIGO = PCPSEQPROC.OPERACAO) WHERE PCP_MOV.NUMERO = :N"
          " GROUP BY PCP_MOV.NUMERO, PCP_MOV.SETOR, PCP_MOV.PARTE, PCP_MOV.ORDEM, OF1.DT_FINAL, OF1.DT_INICIO,"
          " PCP_MOV.DIAS, CADFLUXO.DIAS_SEMANA, PCP_MOV.CODIGO ORDER BY PCP_MOV.PARTE DESC, PCP_MOV.ORDEM",
      {{"N", Numero}});
  if (modo == "F") ExigePercentuais(r, d, 10, r.Vazio() ? String() : Txt(r.Linhas[0][8]), 2, 1);

  TVXOperacao operacao(db);
  const String upd = "UPDATE " + DBLocal("PCP_MOV") +
                     " SET DT_FIM = :FIM, DT_INICIO = :INI WHERE NUMERO = :N AND SETOR = :S AND PARTE = :P"
                     " AND ORDEM = :O";
  auto grava = [&](const std::vector<vcl::Variant>& l, vcl::TDateTime inicio, vcl::TDateTime fim) {
    bd::Executa(db, upd,
                {{"FIM", vcl::Variant::FromDate(fim)}, {"INI", vcl::Variant::FromDate(inicio)}, {"N", l[0]},
                 {"S", l[1]}, {"P", l[2]}, {"O", int64_t(Num(l[3]))}});
  };

  if (modo == "I" || modo == "D") {
    vcl::TDateTime data = 0;
    for (size_t i = 0; i < r.Linhas.size(); ++i) {
      auto& l = r.Linhas[i];
      if (i == 0 || Txt(l[2]) != Txt(r.Linhas[i - 1][2])) data = modo == "I" ? Data(l[5]) : vcl::Date();
      const vcl::TDateTime fim = CalculaDataSetor(data, int(Num(l[7])), int(Num(l[6])), 0, "I");
      grava(l, data, fim);
      data = fim;
    }
  } else if (modo == "F" && !r.Vazio()) {
    vcl::TDateTime data = 0;
    for (size_t i = r.Linhas.size(); i-- > 0;) {
      auto& l = r.Linhas[i];
      if (i == r.Linhas.size() - 1)
        data = Data(l[4]);
      else if (Txt(l[2]) != Txt(r.Linhas[i + 1][2]))
        data = BuscaDataFimParte(Data(l[4]), Txt(l[0]), Txt(l[8]), Txt(l[2]));
      const vcl::TDateTime inicio = CalculaDataSetor(data, int(Num(l[7])), int(Num(l[6])), Num(l[9]), "F");
      grava(l, inicio, data);
      data = inicio;
    }
  }
  db.CommitRetaining();
}

}  // namespace Funcoes
