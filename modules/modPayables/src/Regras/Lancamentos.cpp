#include "Regras/Lancamentos.h"

#include <cmath>

#include "Contabil.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Regras/Liberacao.h"
#include "Regras/Titulos.h"
#include "VXDatabase.h"

using namespace vcl;

namespace Pagar {

namespace {
Variant Dia(TDateTime d) { return Variant::FromDate(std::floor(d)); }
}  // namespace

String SqlLancamentos(const TFiltroLancamentos& f, Funcoes::consulta::Parametros& p) {
  String s = "SELECT LANCAMENTO, DOCTO, BANCO, CONTA, DT_CONT, VALOR, TIPO, OPERACAO, PENDENTE, OBSERVACAO, "
             "HISTORICO, GRUPO, DT_LAN, LANC_CON FROM " + Funcoes::DBLocal("CONTACOR") +
             " WHERE DT_LAN <= :LAN2 AND DT_LAN >= :LAN1 AND DT_VENCTO <= :VEN2 AND DT_VENCTO >= :VEN1"
             " AND DT_CONT <= :CON2 AND DT_CONT >= :CON1 AND TIPO = 'P'";
  p.push_back({"LAN2", Dia(f.LancAte)});
  p.push_back({"LAN1", Dia(f.LancDe)});
  p.push_back({"VEN2", Dia(f.VencAte)});
  p.push_back({"VEN1", Dia(f.VencDe)});
  p.push_back({"CON2", Dia(f.ContAte)});
  p.push_back({"CON1", Dia(f.ContDe)});
  if (f.ValorDe > 0) s += " AND VALOR >= :VDE", p.push_back({"VDE", Variant(f.ValorDe)});
  if (f.ValorAte > 0) s += " AND VALOR <= :VATE", p.push_back({"VATE", Variant(f.ValorAte)});
  auto igual = [&](const String& v, const char* coluna, const char* nome) {
    if (Trim(v).empty()) return;
    s += String(" AND ") + coluna + " = :" + nome;
    p.push_back({nome, Variant(Trim(v))});
  };
  igual(f.Lancamento, "LANCAMENTO", "LANC");
  igual(f.Conta, "CONTA", "CONTA");
  igual(f.Grupo, "GRUPO", "GRUPO");
  if (!Trim(f.Obs).empty()) {
    String padrao = "%";
    for (char c : Trim(f.Obs)) {
      if (c == '!' || c == '%' || c == '_') padrao += '!';
      padrao += c;
    }
    s += " AND OBSERVACAO LIKE :OBS ESCAPE '!'";
    p.push_back({"OBS", Variant(padrao + "%")});
  }
  if (f.Busca >= 1 && f.Busca <= 3) s += String(" AND PENDENTE = '") + "SNC"[f.Busca - 1] + "'";
  igual(f.Documento, "DOCTO", "DOCTO");
  return s + " ORDER BY BANCO, CONTA, DOCTO";
}

String SqlPagamentosDoLancamento() {
  const String fisico = Funcoes::DBLocal("CONTACOR");
  const String atual = fisico.size() > 4 ? fisico.substr(fisico.size() - 4) : String();
  return Funcoes::UnionTodasEmpresas(
      "SELECT PAG.NUM_AP AS NUMERO, PAG.DOCTO, PAG.CODCRE AS CODIGO, ENT.NOME, PAGB.VAL_PAG AS VALOR, "
      "ENT.ENDERECO, ENT.CEP, CIDADE.COD_EST AS ESTADO, CIDADE.NOME_CID AS CIDADE, ENT.BAIRRO, ENT.CNPJ, "
      "ENT.INSCRICAO, PAG.DT_EMI AS EMISSAO, PAG.DT_VEN AS VENCTO, PAGB.DESCONTO, PAGB.JURO AS JUROS, "
      "PAGB.VAL_DEV, CAST('{}' AS VARCHAR(4)) AS EMPRESA "
      "FROM {PAGTO1} PAGB "
      "LEFT JOIN {PAGTO} PAG ON (PAGB.NUM_AP = PAG.NUM_AP) "
      "LEFT JOIN {ENTIDADE} ENT ON (PAG.CODCRE = ENT.CODCLI) "
      "LEFT JOIN {CADCEP} CEP ON (CEP.CEP = ENT.CEP) "
      "LEFT JOIN {CIDADE} CIDADE ON (CEP.COD_CID = CIDADE.COD_CID) "
      "WHERE PAGB.LANCAMENTO = :LANC AND ('{}' = '" + atual + "' OR NOT EXISTS "
      "(SELECT 1 FROM {CONTACOR} PROPRIO WHERE PROPRIO.LANCAMENTO = PAGB.LANCAMENTO))",
      "", true);
}

String SqlChequesDoLancamento() {
  const String fisico = Funcoes::DBLocal("CONTACOR");
  const String atual = fisico.size() > 4 ? fisico.substr(fisico.size() - 4) : String();
  return Funcoes::UnionTodasEmpresas(
      "SELECT RB.NUMERO, RB.VALOR_PAGO, CAST('{}' AS VARCHAR(4)) AS EMPRESA FROM {RECEBERB} RB "
      "INNER JOIN {RECEBER} R ON (R.NUMERO = RB.NUMERO AND R.STATUS = 'CH') "
      "WHERE RB.LANCAMENTO = :LANC AND ('{}' = '" + atual + "' OR NOT EXISTS "
      "(SELECT 1 FROM {CONTACOR} PROPRIO WHERE PROPRIO.LANCAMENTO = RB.LANCAMENTO))",
      "", true);
}

void EstornaLancamento(const String& lancamento, TObject* form) {
  using Funcoes::consulta::Executa;
  using Funcoes::consulta::Numero;
  using Funcoes::consulta::Texto;
  TVXDatabase& db = Funcoes::consulta::Banco();
  TVXOperacao op(db);
  Funcoes::GeraLog("PAGAR", "ESTORNO DO LANCAMENTO " + lancamento, Funcoes::oplExclusao, lancamento, form);
  const Variant lanc(lancamento);
  // A cheque settlement adds a deposit of kind "R" under the same number: the payment decides.
  if (Funcoes::consulta::TemLinha(
          "SELECT 1 FROM " + Funcoes::DBLocal("CONTACOR") + " WHERE LANCAMENTO = :L AND TIPO = 'P'", {{"L", lanc}})) {
    for (const auto& l : Funcoes::consulta::Abre(SqlPagamentosDoLancamento(), {{"LANC", lanc}})) {
      const String num = Texto(l[0]), emp = Trim(Texto(l[17]));
      if (!SufixoEmpresa(emp)) throw Exception("Empresa inválida no lançamento: " + emp);
      Executa("DELETE FROM PAGTO1" + emp + " WHERE LANCAMENTO = :L AND NUM_AP = :N", {{"L", lanc}, {"N", Variant(num)}});
      Executa("UPDATE PAGTO" + emp +
                  " SET VAL_PAG = VAL_PAG - :P, DESCONTO = DESCONTO - :D, JUROS = JUROS - :J, VAL_DEV = VAL_DEV - :V"
                  " WHERE NUM_AP = :N",
              {{"P", Variant(Arred2(Numero(l[4])))},
               {"D", Variant(Arred2(Numero(l[14])))},
               {"J", Variant(Arred2(Numero(l[15])))},
               {"V", Variant(Arred2(Numero(l[16])))},
               {"N", Variant(num)}});
    }
    Executa("DELETE FROM " + Funcoes::DBLocal("RECB_ANT") + " WHERE LANCAMENTO = :L", {{"L", lanc}});
    // The customers' cheques the movement used are open again: the deposit goes with the movement.
    for (const auto& l : Funcoes::consulta::Abre(SqlChequesDoLancamento(), {{"LANC", lanc}})) {
      const String num = Texto(l[0]), emp = Trim(Texto(l[2]));
      if (!SufixoEmpresa(emp)) throw Exception("Empresa inválida no lançamento: " + emp);
      Executa("UPDATE RECEBER" + emp + " SET VALOR_PAGO = VALOR_PAGO - :V WHERE NUMERO = :N",
              {{"V", Variant(Arred2(Numero(l[1])))}, {"N", Variant(num)}});
      Executa("DELETE FROM RECEBERB" + emp + " WHERE LANCAMENTO = :L AND NUMERO = :N", {{"L", lanc}, {"N", Variant(num)}});
    }
  }
  Contabil::DeletaContaCorrente(lancamento, &db);
  db.CommitRetaining();
}

}  // namespace Pagar
