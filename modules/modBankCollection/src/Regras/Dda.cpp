#include "Regras/Dda.h"

#include <algorithm>
#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "vcl/variant.h"

using namespace vcl;
using namespace Funcoes::consulta;

namespace dda {

namespace {

String Raiz(const char* r) { return Funcoes::DBLocal(r); }

String Limpo(const String& s) {
  String r;
  for (char c : s)
    if (c != '-' && c != '/' && c != '.') r += c;
  return r;
}

// "ddmmyyyy" as "dd/mm/yyyy".
String DataBarra(const String& t) {
  if (t.size() < 8) return t;
  return t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4, 4);
}

TDateTime DataDe(const String& t) {
  TDateTime d = 0;
  if (t.size() != 10 || !TryEncodeDate(int(StrToIntDef(t.substr(6, 4), 0)), int(StrToIntDef(t.substr(3, 2), 0)),
                                       int(StrToIntDef(t.substr(0, 2), 0)), d))
    throw EConvertError("'" + t + "' não é uma data válida");
  return d;
}

// Two implied decimals; not a number = 0.
double ValorArquivo(const String& t) {
  const String s = Trim(t);
  if (s.empty()) return 0;
  for (char c : s)
    if (c < '0' || c > '9') return 0;
  return double(StrToInt(s)) / 100.0;
}

double Arredonda2(double v) { return std::round(v * 100) / 100; }

}  // namespace

bool ValorCampo(const String& campo, const String& tipo, const String& banco, const String& linha, String& valor) {
  if (linha.size() < 8 || linha[7] != '3') return false;
  auto r = Abre("SELECT INICIO, TAMANHO FROM " + Raiz("POSICAO") + " WHERE BANCO = :B AND TIPO = :T AND CAMPO = :C",
                {{"B", Variant(banco)}, {"T", Variant(tipo)}, {"C", Variant(campo)}}, 1);
  if (r.empty()) {
    valor.clear();
    return true;
  }
  const int ini = int(Numero(r[0][0])), tam = int(Numero(r[0][1]));
  valor = Trim(Copy(linha, ini, tam));
  return true;
}

std::vector<TTituloDDA> CarregaDDA(const String& banco, const std::vector<String>& linhas) {
  if (Trim(banco).empty()) throw Exception("É necessário selecionar um banco para carregar o arquivo.");
  std::vector<TTituloDDA> v;
  std::vector<String> usados;  // payables already paired in this load
  for (size_t i = 0; i < linhas.size(); ++i) {
    const String& l = linhas[i];
    if (l.size() < 14 || l[13] != 'G') continue;
    TTituloDDA t;
    String cnpj, cnpj2;
    ValorCampo("CNPJ", "DA", banco, l, cnpj);
    if (i + 1 < linhas.size() && linhas[i + 1].size() >= 14 && linhas[i + 1][13] == 'H' &&
        ValorCampo("CNPJ2", "DA", banco, linhas[i + 1], cnpj2) && !cnpj2.empty() && cnpj2 != "00000000000000")
      cnpj = cnpj2;
    String x;
    ValorCampo("BANCO", "DA", banco, l, t.Banco);
    ValorCampo("DATA", "DA", banco, l, x);
    t.DtEmissao = DataBarra(x);
    ValorCampo("NUMERO", "DA", banco, l, t.NrDocumento);
    ValorCampo("DATA_VENCTO", "DA", banco, l, x);
    t.DtVencimento = DataBarra(x);
    auto e = Abre("SELECT CODCLI, NOME, CLASSE, HISTORICO FROM " + Raiz("ENTIDADE") +
                      " WHERE REPLACE(REPLACE(REPLACE(CNPJ, '-', ''), '/', ''), '.', '') = :C ORDER BY CODCLI",
                  {{"C", Variant(Limpo(cnpj))}}, 1);
    if (!e.empty() && !Trim(cnpj).empty()) {
      t.Cedente = cnpj + " - " + Texto(e[0][1]);
      t.CodCre = Trim(Texto(e[0][0]));
      t.Classe = Trim(Texto(e[0][2]));
      t.Historico = Trim(Texto(e[0][3]));
    } else {
      t.Cedente = cnpj;
    }
    ValorCampo("VALOR", "DA", banco, l, x);
    t.ValorTitulo = ValorArquivo(x);
    ValorCampo("BARRA", "DA", banco, l, t.Barra);
    // The payable of that supplier, value and due date not paired yet in this load.
    if (!t.CodCre.empty()) {
      TDateTime vencto = 0;
      try {
        vencto = DataDe(t.DtVencimento);
      } catch (const EConvertError&) {
      }
      if (vencto != 0) {
        auto ps = Abre("SELECT NUM_AP FROM " + Raiz("PAGTO") +
                           " WHERE CODCRE = :C AND VALOR > :V1 AND VALOR < :V2 AND DT_VEN = :D ORDER BY NUM_AP",
                       {{"C", Variant(t.CodCre)},
                        {"V1", Variant(t.ValorTitulo - 0.005)},
                        {"V2", Variant(t.ValorTitulo + 0.005)},
                        {"D", Variant::FromDate(vencto)}});
        for (const auto& p : ps) {
          const String ap = Trim(Texto(p[0]));
          if (std::find(usados.begin(), usados.end(), ap) != usados.end()) continue;
          t.AP = ap;
          usados.push_back(ap);
          break;
        }
      }
    }
    t.ExisteAP = t.AP.empty() ? "N" : "S";
    v.push_back(std::move(t));
  }
  return v;
}

void ConfirmaDDA(const String& banco, const String& situacao, const std::vector<TTituloDDA>& titulos) {
  if (Trim(banco).empty() || Trim(situacao).empty() || titulos.empty())
    throw Exception("É necessário o preenchimento de todos os campos para realizar a importação.");
  TVXOperacao op(*Tabela->IBDatabase);
  for (const auto& t : titulos) {
    if (t.ExisteAP == "S") {
      Executa("UPDATE " + Raiz("PAGTO") + " SET BARRA = :B WHERE NUM_AP = :A",
              {{"B", Variant(t.Barra)}, {"A", Variant(Trim(t.AP))}});
      continue;
    }
    const Parametros p{{"C", Variant(t.CodCre)},
                       {"V", Variant(Arredonda2(t.ValorTitulo))},
                       {"E", Variant::FromDate(DataDe(t.DtEmissao))},
                       {"D", Variant::FromDate(DataDe(t.DtVencimento))},
                       {"O", Variant(t.NrDocumento)},
                       {"B", Variant(t.Barra)}};
    if (TemLinha("SELECT BARRA FROM " + Raiz("PAGTO_DDA") + " WHERE BARRA = :B", {{"B", Variant(t.Barra)}}))
      Executa("UPDATE " + Raiz("PAGTO_DDA") +
                  " SET CODCLI = :C, VALOR = :V, DT_EMISSAO = :E, DT_VENCTO = :D, DOCTO = :O WHERE BARRA = :B",
              p);
    else
      Executa("INSERT INTO " + Raiz("PAGTO_DDA") +
                  " (CODCLI, VALOR, DT_EMISSAO, DT_VENCTO, DOCTO, BARRA) VALUES (:C, :V, :E, :D, :O, :B)",
              p);
  }
  Tabela->IBDatabase->CommitRetaining();
}

std::vector<TLinhaDDA> TitulosSemPar(TDateTime de, TDateTime ate) {
  std::vector<TLinhaDDA> v;
  for (const auto& l : Abre("SELECT D.DOCTO, D.CODCLI, E.NOME, D.BARRA, D.DT_EMISSAO, D.DT_VENCTO, D.VALOR FROM " +
                                Raiz("PAGTO_DDA") + " D LEFT JOIN " + Raiz("ENTIDADE") +
                                " E ON (E.CODCLI = D.CODCLI) WHERE D.DT_VENCTO >= :I AND D.DT_VENCTO <= :F AND"
                                " NOT EXISTS (SELECT P.NUM_AP FROM " + Raiz("PAGTO") +
                                " P WHERE P.BARRA = D.BARRA) ORDER BY D.DT_VENCTO, E.NOME",
                            {{"I", Variant::FromDate(de)}, {"F", Variant::FromDate(ate)}}))
    v.push_back({Texto(l[0]), Trim(Texto(l[1])), Texto(l[2]), Texto(l[3]), l[4].IsNull() ? 0 : l[4].AsDateTime(),
                 l[5].IsNull() ? 0 : l[5].AsDateTime(), Numero(l[6])});
  return v;
}

std::vector<TLinhaDDA> PagtosSemBarra(TDateTime de, TDateTime ate) {
  std::vector<TLinhaDDA> v;
  for (const auto& l : Abre("SELECT P.NUM_AP, P.CODCRE, E.NOME, P.BARRA, P.DT_EMI, P.DT_VEN, P.VALOR FROM " +
                                Raiz("PAGTO") + " P LEFT JOIN " + Raiz("ENTIDADE") +
                                " E ON (E.CODCLI = P.CODCRE) WHERE P.STATUS = 'N' AND P.DT_VEN >= :I AND P.DT_VEN <= :F"
                                " AND P.VALOR + COALESCE(P.JUROS, 0) > COALESCE(P.VAL_PAG, 0) + COALESCE(P.DESCONTO, 0) +"
                                " COALESCE(P.VAL_DEV, 0) AND (P.BARRA IS NULL OR P.BARRA = '') ORDER BY P.DT_VEN, E.NOME",
                            {{"I", Variant::FromDate(de)}, {"F", Variant::FromDate(ate)}}))
    v.push_back({Trim(Texto(l[0])), Trim(Texto(l[1])), Texto(l[2]), Texto(l[3]), l[4].IsNull() ? 0 : l[4].AsDateTime(),
                 l[5].IsNull() ? 0 : l[5].AsDateTime(), Numero(l[6])});
  return v;
}

bool ParDiferente(const TLinhaDDA& titulo, const TLinhaDDA& pagto) {
  return titulo.CodCli != pagto.CodCli || Arredonda2(titulo.Valor) != Arredonda2(pagto.Valor);
}

void Concilia(const TLinhaDDA& titulo, const String& numAp) {
  TVXOperacao op(*Tabela->IBDatabase);
  Executa("UPDATE " + Raiz("PAGTO") + " SET BARRA = :B WHERE NUM_AP = :A",
          {{"B", Variant(titulo.Barra)}, {"A", Variant(numAp)}});
  Funcoes::GeraLog("PAGAMENTO ESCRITURAL",
                   "CONCILIACAO DDA FORN. " + titulo.CodCli + " VALOR " + FormatFloat("0.00", Arredonda2(titulo.Valor)) +
                       " VENCTO " + DateToStr(titulo.Vencto) + " COM AP " + numAp,
                   Funcoes::oplMovimentacao, numAp);
  Tabela->IBDatabase->CommitRetaining();
}

}  // namespace dda
