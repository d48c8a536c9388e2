#include "Regras/RetPagto.h"

#include <algorithm>
#include <cmath>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Regras/Dda.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "vcl/variant.h"

using namespace vcl;
using namespace Funcoes::consulta;

namespace retpagto {

namespace {

String Raiz(const char* r) { return Funcoes::DBLocal(r); }

double ValorArquivo(const String& t) {
  const String s = Trim(t);
  if (s.empty()) return 0;
  for (char c : s)
    if (c < '0' || c > '9') return 0;
  return double(StrToInt(s)) / 100.0;
}

TDateTime DataArquivo(const String& t) {
  TDateTime d = 0;
  if (t.size() != 8 || !TryEncodeDate(int(StrToIntDef(t.substr(4, 4), 0)), int(StrToIntDef(t.substr(2, 2), 0)),
                                      int(StrToIntDef(t.substr(0, 2), 0)), d))
    throw EConvertError("'" + (t.size() >= 8 ? t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4) : t) +
                        "' não é uma data válida");
  return d;
}

double Arredonda(double v, int casas) {
  const double f = std::pow(10.0, casas);
  return std::round(v * f) / f;
}

}  // namespace

std::vector<TLinhaPag> Carrega(const String& banco, const std::vector<String>& linhas) {
  std::vector<TLinhaPag> v;
  String ordem, ocorr, docto, pago, juro, desc, obs;
  for (size_t i = 1; i + 1 < linhas.size(); ++i) {
    const String& l = linhas[i];
    String numero, data;
    auto le = [&](const char* campo, String& valor, const String& linha) { dda::ValorCampo(campo, "PG", banco, linha, valor); };
    le("ORDEM", ordem, l);
    le("OCORRENCIA", ocorr, l);
    le("NUMERO", numero, l);
    le("DOCTO", docto, l);
    le("VALOR_PAGO", pago, l);
    le("JURO", juro, l);
    le("DESCONTO", desc, l);
    le("DATA_PAG", data, l);
    le("OBSERVACAO", obs, linhas[i + 1]);
    if (Trim(numero).empty()) continue;
    // A number longer than a payable number can only be a bar code.
    const bool curto = numero.size() <= 6;
    auto p = Abre("SELECT P.NUM_AP, P.CODCRE, E.NOME, P.DT_VEN, P.DT_EMI, P.VALOR, P.BARRA FROM " + Raiz("PAGTO") +
                      " P LEFT JOIN " + Raiz("ENTIDADE") + " E ON (E.CODCLI = P.CODCRE) WHERE P.STATUS = 'N' AND" +
                      (curto ? " (P.BARRA = :N OR P.NUM_AP = :N2)" : " P.BARRA = :N"),
                  curto ? Parametros{{"N", Variant(numero)}, {"N2", Variant(numero)}} : Parametros{{"N", Variant(numero)}},
                  1);
    if (p.empty()) continue;
    TLinhaPag t;
    t.Dupli = numero;
    t.Num_AP = Trim(Texto(p[0][0]));
    t.CodCre = Trim(Texto(p[0][1]));
    t.Nome = Texto(p[0][2]);
    t.Data_Vencto = p[0][3].IsNull() ? 0 : p[0][3].AsDateTime();
    t.Data_Emissao = p[0][4].IsNull() ? 0 : p[0][4].AsDateTime();
    t.Valor = Numero(p[0][5]);
    t.Barra = Texto(p[0][6]);
    t.Documento = Copy(docto, 1, 12);
    t.Data_Pagto = DataArquivo(data);
    t.VlrPago = ValorArquivo(pago);
    t.Juro = ValorArquivo(juro);
    t.Desconto = ValorArquivo(desc);
    t.CodOcorr = Copy(ocorr, 1, 3);
    t.Ordem = Copy(ordem, 1, 10);
    t.Observacao = Copy(obs, 1, 250);
    auto o = Abre("SELECT DESCRICAO, SITUACAO, HISTORICO FROM " + Raiz("OCORRENCIA") +
                      " WHERE CODIGO = :C AND BANCO = :B AND TIPO = 'E' AND OPERACAO = 'P' AND CARTEIRA = 'PG'",
                  {{"C", Variant(ocorr)}, {"B", Variant(banco)}}, 1);
    if (!o.empty()) {
      t.Ocorrencia = Texto(o[0][0]);
      t.Situacao = Trim(Texto(o[0][1]));
      t.Historico = Trim(Texto(o[0][2]));
    }
    v.push_back(std::move(t));
  }
  std::stable_sort(v.begin(), v.end(), [](const TLinhaPag& a, const TLinhaPag& b) { return a.CodOcorr < b.CodOcorr; });
  return v;
}

TConfirmacao Confirma(const TParamPag& p, const std::vector<TLinhaPag>& lista) {
  TConfirmacao r;
  // A payable that is gone stops the run before anything is written.
  for (const auto& t : lista)
    if (!TemLinha("SELECT NUM_AP FROM " + Raiz("PAGTO") + " WHERE NUM_AP = :A", {{"A", Variant(t.Num_AP)}}))
      throw Exception("Duplicata não encontrada. Número " + t.Num_AP + ".");
  struct TMov {
    TDateTime Data;
    String Lancto, Historico;
    double Valor = 0;
  };
  std::vector<TMov> movs;
  String lancto;
  TVXOperacao op(*Tabela->IBDatabase);
  for (const auto& t : lista) {
    auto a = Abre("SELECT VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV FROM " + Raiz("PAGTO") + " WHERE NUM_AP = :A",
                  {{"A", Variant(t.Num_AP)}}, 1);
    const double valor = Numero(a[0][0]), valPag = Numero(a[0][1]), juros = Numero(a[0][2]),
                 desconto = Numero(a[0][3]), valDev = Numero(a[0][4]);
    const double saldo = Arredonda(valor - valPag + juros - desconto - valDev, 4);
    auto o = Abre("SELECT LANCA, BAIXA, CONTAB FROM " + Raiz("OCORRENCIA") +
                      " WHERE CODIGO = :C AND BANCO = :B AND CARTEIRA = 'PG'",
                  {{"C", Variant(t.CodOcorr)}, {"B", Variant(p.Banco)}}, 1);
    const bool lanca = !o.empty() && Trim(Texto(o[0][0])) == "S", baixa = !o.empty() && Trim(Texto(o[0][1])) == "S",
               contab = !o.empty() && Trim(Texto(o[0][2])) == "S";
    if (saldo > 0 && lanca) {
      auto m = std::find_if(movs.begin(), movs.end(), [&](const TMov& x) { return x.Data == t.Data_Pagto; });
      if (m != movs.end()) {
        m->Valor += t.VlrPago;
      } else {
        lancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
        movs.push_back({t.Data_Pagto, lancto, t.Historico, t.VlrPago});
      }
    }
    if (baixa) {
      if (Arredonda(t.VlrPago - t.Juro - t.Desconto, 4) > saldo) {
        r.Avisos.push_back("Valor Excedido. Duplicata " + t.Num_AP + ".");
      } else {
        Executa("UPDATE " + Raiz("PAGTO") +
                    " SET BANCO = :B, VAL_PAG = COALESCE(VAL_PAG, 0) + :V, DESCONTO = COALESCE(DESCONTO, 0) + :D,"
                    " JUROS = COALESCE(JUROS, 0) + :J WHERE NUM_AP = :A",
                {{"B", Variant(p.Banco)}, {"V", Variant(t.VlrPago)}, {"D", Variant(t.Desconto)}, {"J", Variant(t.Juro)},
                 {"A", Variant(t.Num_AP)}});
        auto pagto1 = [&](const char* coluna, double v, bool hist) {
          Executa("INSERT INTO " + Raiz("PAGTO1") + " (LANCAMENTO, NUM_AP, DOCTO, DT_LAN, CLASSE, " + coluna +
                      (hist ? ", HISTORICO" : "") + ") VALUES (:L, :A, :O, :D, :C, :V" + (hist ? ", :H)" : ")"),
                  hist ? Parametros{{"L", Variant(lancto)}, {"A", Variant(t.Num_AP)}, {"O", Variant(t.Documento)},
                                    {"D", Variant::FromDate(t.Data_Pagto)}, {"C", Variant(p.Classe)},
                                    {"V", Variant(Arredonda(v, 2))}, {"H", Variant(t.Historico)}}
                       : Parametros{{"L", Variant(lancto)}, {"A", Variant(t.Num_AP)}, {"O", Variant(t.Documento)},
                                    {"D", Variant::FromDate(t.Data_Pagto)}, {"C", Variant(p.Classe)},
                                    {"V", Variant(Arredonda(v, 2))}});
        };
        if (t.Juro > 0) pagto1("JURO", t.Juro, false);
        if (t.Desconto > 0) pagto1("DESCONTO", t.Desconto, false);
        if (t.VlrPago > 0) pagto1("VAL_PAG", t.VlrPago, true);
        Funcoes::GeraLog("PAGAMENTO ESCRITURAL", "BAIXA DE AP " + t.Num_AP + " LANCAMENTO " + lancto,
                         Funcoes::oplMovimentacao, t.Num_AP);
        ++r.Baixados;
      }
    }
    if (contab && saldo > 0) {
      const String obs = Trim(t.Nome) + " - AP " + Trim(t.Num_AP);
      auto posta = [&](const char* tipo, double v, const String& carteira) {
        Contabil::LancaContabilidade(lancto, t.Documento, t.Num_AP, p.Conta, t.CodCre, "-", tipo, p.Classe, t.Historico,
                                     Arredonda(v, 2), t.Data_Pagto, carteira, obs);
      };
      if (t.Juro > 0) posta("PJ", t.Juro, "000-00");
      if (t.Desconto > 0) posta("PD", t.Desconto, "000-00");
      if (t.VlrPago > 0) posta("PP", t.VlrPago, "000-" + t.CodOcorr);
    }
    if (!baixa && !Trim(t.Situacao).empty())
      Executa("UPDATE " + Raiz("PAGTO") + " SET SITUACAO = :S WHERE NUM_AP = :A",
              {{"S", Variant(Trim(t.Situacao))}, {"A", Variant(t.Num_AP)}});
  }
  const String docto = lista.empty() ? String() : lista.back().Documento;
  for (const auto& m : movs) {
    const String pend = Trim(Primeiro("SELECT SITUACAO FROM " + Raiz("HISTCP") + " WHERE HISTORICO = :H",
                                      {{"H", Variant(m.Historico)}})) == "P"
                            ? "S"
                            : "N";
    Contabil::LancaContaCorrente(m.Lancto, docto, "", p.Conta, p.Classe, m.Historico, "P", pend, "-",
                                 "PAGAMENTO ESCRITURAL.", Arredonda(m.Valor, 2), m.Data, m.Data, m.Data, "");
    ++r.Movimentos;
  }
  Tabela->IBDatabase->CommitRetaining();
  return r;
}

}  // namespace retpagto
