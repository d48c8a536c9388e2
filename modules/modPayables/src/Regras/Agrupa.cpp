#include "Regras/Agrupa.h"

#include <cmath>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Regras/Liberacao.h"
#include "Regras/Titulos.h"
#include "VXDatabase.h"

using namespace vcl;

namespace Pagar {

namespace {
Variant Dia(TDateTime d) { return d > 0 ? Variant::FromDate(std::floor(d)) : Variant(); }
String Corta(const String& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }
}  // namespace

void GravaAgrupamento(const TAgrupamento& a, TObject* form) {
  using Funcoes::consulta::Executa;
  TVXDatabase& db = Funcoes::consulta::Banco();
  TVXOperacao op(db);
  if (!Contabil::SetRateioClasse(a.NumAp, a.Classe, "CP", Currency(Arred2(a.Valor)), a.NumAp, true, 0, true)) Abort();
  const String lanc = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  const TDateTime hoje = Date();
  Executa("INSERT INTO " + Funcoes::DBLocal("PAGTO") +
              " (CODCRE, DOCTO, DT_ATUAL, DT_EMI, DATA_ORIG, ICM, IPI, BANCO, SITUACAO, NUM_AP, NUM_OS, HISTORICO,"
              " DUPLI, VALOR, DT_VEN, STATUS, BLOQUEIO, DT_DIGITA, OBS, NRBANCO, BARRA, LANCAMENTO,"
              " VAL_PAG, JUROS, DESCONTO, VAL_DEV) VALUES (:F, :D, :EN, :EM, :H1, 0, 0, :B, :S, :N, :C, :HI, :D2, :V,"
              " :VE, 'N', :BL, :H2, :O, :LD, :BA, :L, 0, 0, 0, 0)",
          {{"F", Variant(a.CodCre)},
           {"D", Variant(a.Docto)},
           {"EN", Dia(a.Entrada)},
           {"EM", Dia(a.Emissao)},
           {"H1", Dia(hoje)},
           {"B", Variant(a.Banco)},
           {"S", Variant(a.Situacao)},
           {"N", Variant(a.NumAp)},
           {"C", Variant(a.Classe)},
           {"HI", Variant(a.Historico)},
           {"D2", Variant(a.Docto)},
           {"V", Variant(Arred2(a.Valor))},
           {"VE", Dia(a.Vencto)},
           {"BL", Variant(Trim(Funcoes::BuscaParametro("FIN", 60)))},
           {"H2", Dia(hoje)},
           {"O", Variant(Corta(a.Obs, 100))},
           {"LD", Variant(a.LinhaDig)},
           {"BA", Variant(a.Barra)},
           {"L", Variant(lanc)}});
  String lista;
  for (const TTituloAgrupado& t : a.Titulos) {
    const String emp = Trim(t.Emp);
    if (!SufixoEmpresa(emp)) throw Exception("Empresa inválida na lista: " + emp);
    Executa("UPDATE PAGTO" + emp +
                " SET STATUS = 'G', NRBANCO = :NB, VAL_PAG = ((VALOR - VAL_DEV - DESCONTO) + JUROS) WHERE NUM_AP = :N",
            {{"NB", Variant(a.NumAp)}, {"N", Variant(t.Numero)}});
    lista += (lista.empty() ? "" : " / ") + t.Numero;
    Executa("INSERT INTO PAGTO1" + emp +
                " (LANCAMENTO, NUM_AP, DOCTO, DT_LAN, JURO, DESCONTO, VAL_DEV, HISTORICO, OBS, VAL_PAG)"
                " VALUES (:L, :N, :D, :DT, 0, 0, 0, '', 'BAIXA REFERENTE A AGRUPAMENTO', :P)",
            {{"L", Variant(lanc)},
             {"N", Variant(t.Numero)},
             {"D", Variant(Corta(t.Docto, 15))},
             {"DT", Dia(hoje)},
             {"P", Variant(Arred2(t.Saldo))}});
  }
  Funcoes::GeraLog("AGRUPAMENTO PAGAR", Corta("INCLUI AP: " + a.NumAp + " AGRUPAR AP: " + lista, 150),
                   Funcoes::oplInclusao, a.NumAp, form);
  db.CommitRetaining();
}

}  // namespace Pagar
