#include "Regras/PagamentoApi.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/variant.h"

using namespace vcl;
using namespace Funcoes::consulta;
using json = nlohmann::ordered_json;

namespace pagamentoapi {

namespace {

String Raiz(const char* r) { return Funcoes::DBLocal(r); }

String Digitos(const String& s) {
  String d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

json Num(double v) {
  if (v == std::floor(v) && std::fabs(v) < 9e15) return json(static_cast<int64_t>(v));
  return json(v);
}

int64_t Inteiro(const String& t) { return StrToInt(Trim(t)); }

// The due date as day, month and year digits read as a number (a day below 10 loses its zero).
int64_t DataNumero(TDateTime d) {
  int a, m, dia;
  DecodeDate(d, a, m, dia);
  return int64_t(dia) * 1000000 + int64_t(m) * 10000 + a;
}

struct TAp {
  String Ap, Barra, TipoHist, Registro, CnpjFor, TipoFor;
  TDateTime Vencto = 0;
  double Valor = 0, Desconto = 0, Juros = 0;
};

String EmpresaCnpj() {
  return Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName("EMP_CNPJ")->AsString() : String();
}

// The first code of an error list ("[]" = "0").
String PrimeiroCodigo(const nlohmann::json& lista) {
  if (!lista.is_array() || lista.empty()) return "0";
  const auto& e = lista[0];
  if (e.is_string()) return e.get<std::string>();
  if (e.is_object()) {
    for (const char* k : {"codigo", "code", "codigoErro"})
      if (e.contains(k)) return e[k].is_string() ? e[k].get<std::string>() : e[k].dump();
  }
  return e.dump();
}

}  // namespace

TResultadoLote TransmiteLote(bancoapi::TSessaoBanco& s, const TParamLoteApi& p) {
  const TDateTime hoje = p.Hoje ? p.Hoje : Date();
  if (Trim(p.Situacao).empty()) throw Exception("Situação inválida. Impossível continuar.");
  String padded = Trim(p.Lote);
  while (padded.size() < 6) padded = "0" + padded;
  auto linhas = Abre("SELECT P.NUM_AP, P.BARRA, H.TIPO, P.REGISTRO, F.CNPJ, F.TIPO, P.DT_VEN, P.VALOR, P.DESCONTO,"
                     " P.JUROS FROM " + Raiz("PAGTO") + " P LEFT JOIN " + Raiz("ENTIDADE") +
                         " F ON (F.CODCLI = P.CODCRE) LEFT JOIN " + Raiz("HISTCP") +
                         " H ON (H.HISTORICO = P.HISTORICO) WHERE P.STATUS = 'N' AND (P.LOTE = :L1 OR P.LOTE = :L2)"
                         " ORDER BY H.TIPO, P.BARRA, P.DT_VEN",
                     {{"L1", Variant(padded)}, {"L2", Variant(IntToStr(StrToIntDef(Trim(p.Lote), -1)))}});
  if (linhas.size() > 100) throw Exception("Remessa com mais de 100 registros. Impossível continuar.");
  std::vector<TAp> aps;
  for (const auto& l : linhas) {
    TAp a;
    a.Ap = Trim(Texto(l[0]));
    a.Barra = Trim(Texto(l[1]));
    a.TipoHist = Trim(Texto(l[2]));
    a.Registro = Trim(Texto(l[3]));
    a.CnpjFor = Texto(l[4]);
    a.TipoFor = Trim(Texto(l[5]));
    a.Vencto = l[6].IsNull() ? 0 : l[6].AsDateTime();
    a.Valor = Numero(l[7]);
    a.Desconto = Numero(l[8]);
    a.Juros = Numero(l[9]);
    if (a.TipoHist != "01" && a.TipoHist != "02")
      throw Exception("Remessa com tipo diferente de Boletos e Guias. Impossível continuar.");
    if (!aps.empty() && a.TipoHist != aps.front().TipoHist)
      throw Exception("Remessa com Boletos e Guias. Impossível continuar.");
    if (a.Vencto < hoje) throw Exception("Registro no lote vencido. Impossível continuar.");
    if (!a.Barra.empty() && a.Registro == "0") throw Exception("Remessa com AP já registrada. Impossível continuar.");
    if (a.Barra.empty()) throw Exception("Registro com barra em branco. Impossível continuar.");
    aps.push_back(a);
  }
  if (aps.empty()) throw Exception("Lote sem registros. Impossível continuar.");

  // The account's wallet that holds the bank's credentials.
  auto w = Abre("SELECT CARTEIRA, CONVENIO FROM " + Raiz("CARTEIRA") +
                    " WHERE CONTA = :C AND CHAVE_AUT IS NOT NULL AND CHAVE_AUT <> '' ORDER BY CARTEIRA",
                {{"C", Variant(p.Conta)}}, 1);
  const String carteira = w.empty() ? String() : Trim(Texto(w[0][0]));
  const String convenio = w.empty() ? String() : Trim(Texto(w[0][1]));
  auto cred = bancoapi::CredenciaisCarteira(bancoapi::kBancoBrasil, p.Conta, carteira);
  cred.Escopo = "pagamentos-lote.lotes-requisicao pagamentos-lote.boletos-requisicao "
                "pagamentos-lote.guias-codigo-barras-requisicao ";
  cred.Certificado = bancoapi::ArquivoCertificado(s.Enderecos(), ".pem");
  cred.ChavePrivada = bancoapi::ArquivoCertificado(s.Enderecos(), ".key");

  const bool boletos = aps.front().TipoHist == "01";
  const String conta = Trim(p.Conta);
  const size_t hifen = conta.find('-');
  json j;
  j["numeroRequisicao"] = Inteiro(p.Lote);
  j["codigoContrato"] = Inteiro(convenio);
  j["numeroAgenciaDebito"] = Inteiro(bancoapi::SeparaDigito(Trim(p.Agencia)));
  j["numeroContaCorrenteDebito"] = Inteiro(bancoapi::SeparaDigito(conta));
  j["digitoVerificadorContaCorrenteDebito"] = hifen == String::npos ? String() : conta.substr(hifen + 1);
  json lanc = json::array();
  const String cnpjEmpresa = Digitos(EmpresaCnpj());
  for (const auto& a : aps) {
    json e;
    if (boletos) {
      e["numeroDocumentoDebito"] = Inteiro(a.Ap);
      e["numeroCodigoBarras"] = a.Barra;
      e["dataPagamento"] = DataNumero(a.Vencto);
      e["valorPagamento"] = Num(a.Valor);
      e["descricaoPagamento"] = "PAGAMENTO API";
      e["codigoSeuDocumento"] = a.Ap;
      e["codigoNossoDocumento"] = a.Ap;
      e["valorNominal"] = Num(a.Valor);
      e["valorDesconto"] = Num(a.Desconto);
      e["valorMoraMulta"] = Num(a.Juros);
      e["codigoTipoPagador"] = 2;
      e["documentoPagador"] = Inteiro(cnpjEmpresa);
      e["codigoTipoBeneficiario"] = a.TipoFor == "1" ? 1 : 2;
      e["documentoBeneficiario"] = Inteiro(Digitos(a.CnpjFor));
    } else {
      e["codigoBarras"] = a.Barra;
      e["dataPagamento"] = DataNumero(a.Vencto);
      e["valorPagamento"] = Num(a.Valor);
      e["numeroDocumentoDebito"] = Inteiro(a.Ap);
      e["codigoSeuDocumento"] = a.Ap;
      e["descricaoPagamento"] = "GUIA API";
    }
    lanc.push_back(e);
  }
  j["lancamentos"] = lanc;

  s.PedeToken(cred);
  const String base = s.Enderecos().BBPagamentos;
  auto r = s.Envia(cred, "POST", base + (boletos ? "/lotes-boletos" : "/lotes-guias-codigo-barras"), j.dump());
  TResultadoLote res;
  if (!r.Ok()) {
    res.Mensagem = r.Erro() ? "Erro ao registrar o lote.\rCodigo: " + IntToStr(r.Status) + "\r\n" + r.Linha + "\r\n" + r.Corpo
                            : "Lote não registrado.\rCodigo: " + IntToStr(r.Status) + "\r\n" + r.Linha;
    return res;
  }
  auto a = nlohmann::json::parse(r.Corpo, nullptr, false);
  if (a.is_discarded() || !a.is_object()) return res;
  const String estado = bancoapi::TrataCampo(r.Corpo, boletos ? "estadoRequisicao" : "codigoEstado");
  if (estado != "1" && estado != "2") {
    res.Mensagem = "Lote rejeitado.";
    return res;
  }
  {
    TVXOperacao op(*Tabela->IBDatabase);
    if (a.contains("lancamentos") && a["lancamentos"].is_array())
      for (const auto& e : a["lancamentos"]) {
        const String ap = bancoapi::TrataCampo(e.dump(), "codigoSeuDocumento");
        const String codigo = Copy(PrimeiroCodigo(e.value(boletos ? "errorCodes" : "errors", nlohmann::json::array())), 1, 10);
        if (codigo == "0") {
          Executa("UPDATE " + Raiz("PAGTO") + " SET REGISTRO = :R, SITUACAO = :S WHERE NUM_AP = :A",
                  {{"R", Variant(codigo)}, {"S", Variant(Trim(p.Situacao))}, {"A", Variant(ap)}});
          ++res.Enviadas;
        } else {
          Executa("UPDATE " + Raiz("PAGTO") + " SET REGISTRO = :R WHERE NUM_AP = :A",
                  {{"R", Variant(codigo)}, {"A", Variant(ap)}});
          ++res.Rejeitadas;
        }
      }
    Tabela->IBDatabase->CommitRetaining();
  }
  json lib{{"numeroRequisicao", Inteiro(p.Lote)}, {"indicadorFloat", "N"}};
  auto rl = s.Envia(cred, "POST", base + "/liberar-pagamentos", lib.dump());
  if (rl.Ok()) {
    res.Liberado = true;
    res.Mensagem = "Processo concluído.\r\nEnviadas: " + IntToStr(res.Enviadas) + "\r\nRejeitadas: " +
                   IntToStr(res.Rejeitadas);
  } else if (rl.Erro()) {
    res.Mensagem = "Erro ao efetuar a confirmação de pagamento do lote.\rCodigo: " + IntToStr(rl.Status) +
                   "\r\n Msg: " + rl.Linha + "\r\n" + rl.Corpo;
  } else {
    res.Mensagem = "Não foi possivel efetuar a confirmação de pagamento do lote.\rCodigo: " + IntToStr(rl.Status) +
                   "\r\n" + rl.Linha;
  }
  return res;
}

}  // namespace pagamentoapi
