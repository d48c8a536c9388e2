#include "Regras/Desdobra.h"

#include <cmath>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Regras/Titulos.h"
#include "VXDatabase.h"

using namespace vcl;

namespace Pagar {

namespace {
Variant Dia(TDateTime d) { return d > 0 ? Variant::FromDate(std::floor(d)) : Variant(); }
String Corta(const String& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }
int64_t Fixo(double v) { return int64_t(std::llround(v * 10000.0)); }
}  // namespace

std::vector<TParcelaDesdobra> PlanoDesdobramento(double total, int n, int dia, TDateTime hoje) {
  std::vector<TParcelaDesdobra> r;
  if (n <= 0 || dia <= 0) return r;
  int ano = 0, mes = 0, d = 0;
  DecodeDate(hoje, ano, mes, d);
  const double parte = Arred2(total / n);
  for (int i = 1; i <= n; ++i) {
    if (++mes > 12) {
      mes = 1;
      ++ano;
    }
    const int ultimo = DaysInAMonth(ano, mes);
    TParcelaDesdobra p;
    p.Vencto = EncodeDate(ano, mes, std::min(dia, ultimo));
    p.Valor = i < n ? parte : double(Fixo(total) - Fixo(parte) * (n - 1)) / 10000.0;
    p.Valor = Arred2(p.Valor);
    r.push_back(p);
  }
  return r;
}

std::vector<TOrigemDesdobra> OrigensDesdobramento(const std::vector<String>& chaves) {
  const String fisico = Funcoes::DBLocal("PAGTO");
  const String sufixo = fisico.size() > 4 ? fisico.substr(fisico.size() - 4) : String();
  std::vector<String> numeros;
  for (const String& c : chaves)
    if (c.size() > sufixo.size() && c.substr(c.size() - sufixo.size()) == sufixo)
      numeros.push_back(c.substr(0, c.size() - sufixo.size()));
  std::vector<TOrigemDesdobra> r;
  if (numeros.empty()) return r;
  Funcoes::consulta::Parametros p;
  const String em = Funcoes::consulta::CondicaoEm("NUM_AP", "N", numeros, p);
  const auto linhas = Funcoes::consulta::Abre(
      "SELECT NUM_AP, DOCTO, DUPLI, SERIE, CODCRE, BANCO, NUM_OS, HISTORICO, SITUACAO, DT_EMI, DATA_ORIG, "
      "(VALOR - VAL_PAG + JUROS - DESCONTO - VAL_DEV) AS SALDO, VAL_NOTA FROM " + fisico + " WHERE 1 = 1 " + em +
          " ORDER BY NUM_AP",
      p);
  using Funcoes::consulta::Numero;
  using Funcoes::consulta::Texto;
  for (const auto& l : linhas) {
    TOrigemDesdobra o;
    o.NumAp = Trim(Texto(l[0]));
    o.Docto = Trim(Texto(l[1]));
    o.Dupli = Trim(Texto(l[2]));
    o.Serie = Trim(Texto(l[3]));
    o.CodCre = Trim(Texto(l[4]));
    o.Banco = Trim(Texto(l[5]));
    o.Classe = Trim(Texto(l[6]));
    o.Historico = Trim(Texto(l[7]));
    o.Situacao = Trim(Texto(l[8]));
    o.Emissao = l[9].IsNull() ? 0 : l[9].AsDateTime();
    o.DataOrig = l[10].IsNull() ? 0 : l[10].AsDateTime();
    o.Saldo = Numero(l[11]);
    o.ValNota = Numero(l[12]);
    r.push_back(o);
  }
  return r;
}

void GravaDesdobramento(const std::vector<TOrigemDesdobra>& origens, const std::vector<TParcelaDesdobra>& parcelas,
                        const String& obs, TObject* form) {
  using Funcoes::consulta::Executa;
  if (origens.empty()) return;
  const TOrigemDesdobra& primeira = origens.front();
  TVXDatabase& db = Funcoes::consulta::Banco();
  TVXOperacao op(db);
  String anterior = "0";
  for (const TParcelaDesdobra& p : parcelas) {
    if (!Contabil::SetRateioClasse(p.NumAp, p.Classe.empty() ? primeira.Classe : p.Classe, "CP", Currency(p.Valor),
                                   anterior, true, 0, true))
      Abort();
    anterior = p.NumAp;
  }
  const String lanc = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  const String bloqueio = Trim(Funcoes::BuscaParametro("FIN", 60));
  const TDateTime hoje = Date();
  String lista;
  for (const TOrigemDesdobra& o : origens) {
    Executa("UPDATE " + Funcoes::DBLocal("PAGTO") + " SET STATUS = 'D', VAL_PAG = VAL_PAG + :S WHERE NUM_AP = :N",
            {{"S", Variant(Arred2(o.Saldo))}, {"N", Variant(o.NumAp)}});
    Executa("INSERT INTO " + Funcoes::DBLocal("PAGTO1") +
                " (LANCAMENTO, NUM_AP, DOCTO, DT_LAN, JURO, DESCONTO, VAL_DEV, HISTORICO, OBS, VAL_PAG)"
                " VALUES (:L, :N, :D, :DT, 0, 0, 0, '', 'BAIXA REFERENTE A DESDOBRAMENTO', :P)",
            {{"L", Variant(lanc)},
             {"N", Variant(o.NumAp)},
             {"D", Variant(Corta(o.Docto, 15))},
             {"DT", Dia(hoje)},
             {"P", Variant(Arred2(o.Saldo))}});
    lista += (lista.empty() ? "" : " / ") + o.NumAp;
  }
  int i = 0;
  for (const TParcelaDesdobra& p : parcelas) {
    ++i;
    auto ou = [](const String& a, const String& b) { return a.empty() ? b : a; };
    Executa("INSERT INTO " + Funcoes::DBLocal("PAGTO") +
                " (CODCRE, DOCTO, VAL_NOTA, DATA_ORIG, SERIE, DT_EMI, DT_VEN, DUPLI, NUM_OS, NUM_AP, BANCO, VALOR,"
                " VALOR_ORIG, VAL_DEV, VAL_PAG, ICM, IPI, VAL_IPI, JUROS, DESCONTO, VAL_ICM, DT_ATUAL, DT_DIGITA, OBS,"
                " STATUS, BLOQUEIO, SITUACAO, HISTORICO) VALUES (:F, :D, :VN, :DO, :SE, :EM, :VE, :DU, :CL, :N, :B,"
                " :V, :V2, 0, 0, 0, 0, 0, 0, 0, 0, :H1, :H2, :O, 'N', :BL, :S, :HI)",
            {{"F", Variant(primeira.CodCre)},
             {"D", Variant(primeira.Docto)},
             {"VN", Variant(primeira.ValNota)},
             {"DO", Dia(primeira.DataOrig)},
             {"SE", Variant(primeira.Serie)},
             {"EM", Dia(p.Emissao)},
             {"VE", Dia(p.Vencto)},
             {"DU", Variant(Corta(primeira.Dupli + "/" + std::to_string(i), 18))},
             {"CL", Variant(ou(p.Classe, primeira.Classe))},
             {"N", Variant(p.NumAp)},
             {"B", Variant(ou(p.Banco, primeira.Banco))},
             {"V", Variant(Arred2(p.Valor))},
             {"V2", Variant(Arred2(p.Valor))},
             {"H1", Dia(hoje)},
             {"H2", Dia(hoje)},
             {"O", Variant(Corta(obs, 100))},
             {"BL", Variant(bloqueio)},
             {"S", Variant(ou(p.Situacao, primeira.Situacao))},
             {"HI", Variant(ou(p.Historico, primeira.Historico))}});
  }
  db.CommitRetaining();
  // The log rows once the split is stored.
  for (const TParcelaDesdobra& p : parcelas)
    Funcoes::GeraLog("DESDOBRAMENTO PAGAR", Corta("INCLUI AP: " + p.NumAp + " DESD. AP: " + lista, 150),
                     Funcoes::oplInclusao, p.NumAp, form);
}

}  // namespace Pagar
