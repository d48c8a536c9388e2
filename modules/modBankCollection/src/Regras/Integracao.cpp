#include "Regras/Integracao.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "vcl/variant.h"

using namespace vcl;
using namespace Funcoes::consulta;
using bancoapi::TrataCampo;
using bancoapi::TrataCampoValor;
using json = nlohmann::ordered_json;

namespace integracao {

namespace {

const char* const kTela = "INTEGRACAO ESCRITURAL";
constexpr const char* kSaldo = "COALESCE(R.VALOR2, 0) + COALESCE(R.JUROS, 0) - COALESCE(R.DESCONTO, 0) - "
                               "COALESCE(R.VAL_DEV, 0) - COALESCE(R.VALOR_PAGO, 0)";

String Raiz(const char* r) { return Funcoes::DBLocal(r); }
TDateTime Dt(const Variant& v) { return v.IsNull() ? 0 : v.AsDateTime(); }
double Arredonda(double v, int casas) {
  const double f = std::pow(10.0, casas);
  return std::round(v * f) / f;
}

String Digitos(const String& s) {
  String d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

String DataBB(TDateTime d) {
  if (d == 0) return "";
  int a, m, dia;
  DecodeDate(d, a, m, dia);
  char b[16];
  std::snprintf(b, sizeof b, "%02d.%02d.%04d", dia, m, a);
  return b;
}

String DataIso(TDateTime d) {
  if (d == 0) return "";
  int a, m, dia;
  DecodeDate(d, a, m, dia);
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", a, m, dia);
  return b;
}

// "dd?mm?yyyy" or "yyyy-mm-dd..." read as a date (0 when too short or not one).
TDateTime LeData(const String& t) {
  if (t.size() < 8) return 0;
  int a = 0, m = 0, d = 0;
  if (t.size() >= 10 && t[4] == '-') {
    a = int(StrToIntDef(t.substr(0, 4), 0));
    m = int(StrToIntDef(t.substr(5, 2), 0));
    d = int(StrToIntDef(t.substr(8, 2), 0));
  } else if (t.size() >= 10) {
    d = int(StrToIntDef(t.substr(0, 2), 0));
    m = int(StrToIntDef(t.substr(3, 2), 0));
    a = int(StrToIntDef(t.substr(6, 4), 0));
  } else {  // ddmmyyyy
    d = int(StrToIntDef(t.substr(0, 2), 0));
    m = int(StrToIntDef(t.substr(2, 2), 0));
    a = int(StrToIntDef(t.substr(4, 4), 0));
  }
  TDateTime r = 0;
  return TryEncodeDate(a, m, d, r) ? r : 0;
}

// A number in its shortest form: whole values without a decimal part.
json Num(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15) return json(static_cast<int64_t>(v));
  return json(v);
}

int64_t Inteiro(const String& t) { return StrToInt(Trim(t)); }

struct TCarteiraRun : TCarteiraEnvio {
  String Agencia;
};

TCarteiraRun CarteiraDaConta(const String& conta, const String& carteira) {
  String sql = "SELECT C.AGENCIA, K.CARTEIRA, K.ACEITE, K.CONVENIO, K.NR_BANCO, K.TIPO, C.NR_BANCO, K.DIAS_DEVOL,"
               " K.SITUA_BCO FROM " + Raiz("CADCONTA") + " C INNER JOIN " + Raiz("CARTEIRA") +
               " K ON (K.CONTA = C.CONTA) WHERE C.CONTA = :C";
  Parametros p{{"C", Variant(conta)}};
  if (!Trim(carteira).empty()) {
    sql += " AND K.CARTEIRA = :K";
    p.push_back({"K", Variant(carteira)});
  }
  auto r = Abre(sql + " ORDER BY C.CONTA, K.CARTEIRA", p, 1);
  TCarteiraRun w;
  if (r.empty()) return w;
  w.Agencia = Texto(r[0][0]);
  w.Carteira = Trim(Texto(r[0][1]));
  w.Aceite = Texto(r[0][2]);
  w.Convenio = Trim(Texto(r[0][3]));
  w.SeqNrBanco = Trim(Texto(r[0][4]));
  w.Tipo = Texto(r[0][5]);
  w.SeqNrBancoConta = Trim(Texto(r[0][6]));
  w.DiasDevol = Trim(Texto(r[0][7]));
  w.SituaBco = Trim(Texto(r[0][8]));
  return w;
}

String Cortado(const String& s) { return Copy(s, 1, 150); }

}  // namespace

// ---------------------------------------------------------------- batch list

std::vector<TLinhaBordero> ConsultaBordero(const String& bordero, const String& conta, const String& carteira) {
  std::vector<TLinhaBordero> v;
  if (Trim(bordero).empty()) return v;
  double multa = 0;
  if (!Trim(conta).empty() && !Trim(carteira).empty())
    multa = NumeroTexto(Primeiro("SELECT MULTA FROM " + Raiz("CARTEIRA") + " WHERE CONTA = :C AND CARTEIRA = :K",
                                 {{"C", Variant(Trim(conta))}, {"K", Variant(Trim(carteira))}}));
  auto linhas = Abre(
      String("SELECT R.NUMERO, R.CODCLI, R.FATURA, R.VALOR2, R.DT_VENCTO, R.DT_EMISSAO, R.TAXA, R.JUROS, R.DESCONTO,"
             " R.NRBANCO, R.BANCO, R.OBS, ") +
          kSaldo +
          ", C.NOME, C.CNPJ_COB, C.END_COB, C.NUM_COB, C.CEP_COB, C.BAIRRO_COB, C.TIPO, CI.NOME_CID, CI.COD_EST,"
          " BA.NOME_BANCO, R.ID_REGISTRO, R.URL_PIX FROM " +
          Raiz("RECEBER") + " R LEFT JOIN " + Raiz("ENTIDADE") + " C ON (C.CODCLI = R.CODCLI) LEFT JOIN " +
          Raiz("CADCEP") + " CE ON (CE.CEP = C.CEP_COB) LEFT JOIN " + Raiz("CIDADE") +
          " CI ON (CI.COD_CID = CE.COD_CID) LEFT JOIN " + Raiz("CADBAN") +
          " BA ON (BA.BANCO = R.BANCO) WHERE R.BORDERO = :N AND R.STATUS = 'N' ORDER BY R.NUMERO",
      {{"N", Variant(StrToIntDef(Trim(bordero), -1))}});
  for (const auto& l : linhas) {
    TLinhaBordero b;
    b.Numero = Texto(l[0]);
    b.CodCli = Texto(l[1]);
    b.Fatura = Texto(l[2]);
    b.Valor2 = Numero(l[3]);
    b.DtVencto = Dt(l[4]);
    b.DtEmissao = Dt(l[5]);
    b.Taxa = Numero(l[6]);
    b.Juros = Numero(l[7]);
    b.Desconto = Numero(l[8]);
    b.NrBanco = Trim(Texto(l[9]));
    b.Banco = Texto(l[10]);
    b.Obs = Texto(l[11]);
    b.VlrTit = Arredonda(Numero(l[12]), 2);
    b.Nome = Texto(l[13]);
    b.Cnpj = Texto(l[14]);
    b.Endereco = Texto(l[15]);
    b.NumeroEnd = Texto(l[16]);
    b.Cep = Texto(l[17]);
    b.Bairro = Texto(l[18]);
    b.Tipo1 = Trim(Texto(l[19]));
    b.NomCep = Texto(l[20]);
    b.EstCep = Texto(l[21]);
    b.NomeBanco = Texto(l[22]);
    b.IdRegistro = Trim(Texto(l[23]));
    b.UrlPix = Trim(Texto(l[24]));
    b.Multa = multa;
    v.push_back(std::move(b));
  }
  return v;
}

// ---------------------------------------------------------------- request bodies

String CorpoInter(const TLinhaBordero& l, const TCarteiraEnvio& w) {
  const bool desc = l.PercDesconto > 0, multa = l.Multa > 0, mora = l.Taxa > 0;
  json j;
  j["seuNumero"] = Digitos(l.Numero);
  j["valorNominal"] = Num(l.VlrTit);
  j["dataVencimento"] = DataIso(l.DtVencto);
  j["numDiasAgenda"] = Num(NumeroTexto(w.DiasDevol));
  j["pagador"] = json{{"cpfCnpj", Digitos(l.Cnpj)},
                      {"tipoPessoa", l.Tipo1 == "1" ? "FISICA" : "JURIDICA"},
                      {"nome", l.Nome},
                      {"endereco", l.Endereco + " - " + l.NumeroEnd},
                      {"cep", Digitos(l.Cep)},
                      {"cidade", l.NomCep},
                      {"bairro", l.Bairro},
                      {"uf", l.EstCep}};
  j["desconto1"] = json{{"codigoDesconto", desc ? "VALORFIXODATAINFORMADA" : "NAOTEMDESCONTO"},
                        {"data", desc ? DataIso(l.DtVencto) : String()},
                        {"valor", Num(l.PercDesconto * l.VlrTit / 100)},
                        {"taxa", 0}};
  j["multa"] = json{{"codigoMulta", multa ? "PERCENTUAL" : "NAOTEMMULTA"},
                    {"data", multa ? DataIso(l.DtVencto + 1) : String()},
                    {"taxa", Num(l.Multa)},
                    {"valor", 0}};
  j["mora"] = json{{"codigoMora", mora ? "VALORDIA" : "ISENTO"},
                   {"data", mora ? DataIso(l.DtVencto + 1) : String()},
                   {"valor", Num(Arredonda(l.VlrTit * l.Taxa / 30 / 100, 2))},
                   {"taxa", 0}};
  return j.dump();
}

String NumeroTituloCliente(const String& convenio, const String& nrBanco) {
  auto zeros = [](const String& s, size_t n) { return s.size() >= n ? s : String(n - s.size(), '0') + s; };
  return "000" + zeros(Trim(convenio), 7) + zeros(Trim(nrBanco), 10);
}

String CorpoBancoBrasil(const TLinhaBordero& l, const TCarteiraEnvio& w, const TParamEnvio& p) {
  const bool desc = l.PercDesconto > 0, multa = l.Multa > 0, mora = l.Taxa > 0;
  json j;
  j["numeroConvenio"] = Inteiro(w.Convenio);
  j["numeroCarteira"] = Inteiro(w.Carteira);
  j["numeroVariacaoCarteira"] = Inteiro(p.Variacao);
  j["codigoModalidade"] = Inteiro(p.Modalidade);
  j["dataEmissao"] = DataBB(l.DtEmissao);
  j["dataVencimento"] = DataBB(l.DtVencto);
  j["valorOriginal"] = Num(l.VlrTit);
  j["valorAbatimento"] = 0;
  j["quantidadeDiasProtesto"] = Inteiro(p.DiasProtesto);
  j["quantidadeDiasNegativacao"] = 0;
  j["orgaoNegativador"] = 0;
  j["indicadorAceiteTituloVencido"] = "S";
  j["numeroDiasLimiteRecebimento"] = 0;
  j["codigoAceite"] = w.Aceite;
  j["codigoTipoTitulo"] = 2;
  j["descricaoTipoTitulo"] = w.Tipo;
  j["indicadorPermissaoRecebimentoParcial"] = "N";
  j["numeroTituloBeneficiario"] = Digitos(l.Numero);
  j["campoUtilizacaoBeneficiario"] = "";
  j["numeroTituloCliente"] = NumeroTituloCliente(w.Convenio, l.NrBanco);
  j["mensagemBloquetoOcorrencia"] = "";
  j["desconto"] = json{{"tipo", desc ? 1 : 0},
                       {"dataExpiracao", desc ? DataBB(l.DtVencto) : String()},
                       {"porcentagem", 0},
                       {"valor", Num(l.PercDesconto * l.VlrTit / 100)}};
  j["jurosMora"] = json{{"tipo", mora ? 1 : 0}, {"porcentagem", 0}, {"valor", Num(l.VlrTit * l.Taxa / 30 / 100)}};
  j["multa"] = json{{"tipo", multa ? 2 : 0},
                    {"data", multa ? DataBB(l.DtVencto + 1) : String()},
                    {"porcentagem", Num(l.Multa)},
                    {"valor", 0}};
  j["pagador"] = json{{"tipoInscricao", Inteiro(l.Tipo1)},
                      {"numeroInscricao", Inteiro(Digitos(l.Cnpj))},
                      {"nome", l.Nome},
                      {"endereco", l.Endereco + " - " + l.NumeroEnd},
                      {"cep", Inteiro(Digitos(l.Cep))},
                      {"cidade", l.NomCep},
                      {"bairro", l.Bairro},
                      {"uf", l.EstCep},
                      {"telefone", ""}};
  if (p.Pix) j["indicadorPix"] = "S";
  return j.dump();
}

String NossoNumeroDaParcela(const String& numero, const String& convenio) {
  String limpo;
  for (char c : numero)
    if (String("1234567890ISENTO").find(c) != String::npos) limpo += c;
  if (limpo.size() > 5) limpo = limpo.substr(limpo.size() - 5);
  size_t n = 0;
  switch (Trim(convenio).size()) {
    case 4: n = 7; break;
    case 6: n = 5; break;
    case 7: n = 10; break;
    default: break;
  }
  return limpo.size() >= n ? limpo : String(n - limpo.size(), '0') + limpo;
}

// ---------------------------------------------------------------- transmission run

namespace {

struct TRun {
  bancoapi::TSessaoBanco& s;
  const TParamEnvio& p;
  bancoapi::TCredenciais cred;
  TCarteiraRun w;
};

void GravaBordero(const TParamEnvio& p, TDateTime hoje) {
  TVXOperacao op(*Tabela->IBDatabase);
  const Variant num(StrToInt(Trim(p.Bordero)));
  Executa("DELETE FROM " + Raiz("BORDERO") + " WHERE NUMERO = :N AND TIPO = 'R'", {{"N", num}});
  Executa("INSERT INTO " + Raiz("BORDERO") +
              " (NUMERO, TIPO, CONTA, CARTEIRA, VARIACAO, DIAS_PRO, DATA) VALUES (:N, 'R', :C, :K, :V, :D, :H)",
          {{"N", num},
           {"C", Variant(p.Conta)},
           {"K", Variant(p.Carteira)},
           {"V", Variant(p.Variacao)},
           {"D", Variant(StrToIntDef(Trim(p.DiasProtesto), 0))},
           {"H", Variant::FromDate(hoje)}});
  Tabela->IBDatabase->CommitRetaining();
}

void GravaNossoNumero(const TRun& r, const TLinhaBordero& l, bool novo) {
  TVXOperacao op(*Tabela->IBDatabase);
  String sql = "UPDATE " + Raiz("RECEBER") + " SET VEZES = COALESCE(VEZES, 0) + 1, BANCO = :B, NRBANCO = :R";
  Parametros par{{"B", Variant(r.p.Banco)}, {"R", Variant(l.NrBanco)}, {"N", Variant(l.Numero)}};
  if (novo) {
    sql += ", SITUACAO = :S";
    par.push_back({"S", r.w.SituaBco.empty() ? Variant() : Variant(r.w.SituaBco)});
  }
  Executa(sql + " WHERE NUMERO = :N", par);
  Funcoes::GeraLog(kTela,
                   "ATUALIZACAO DO NUMERO DO BANCO " + l.NrBanco + " NA DUPLICATA " + l.Numero + " CONTA " + r.p.Conta +
                       " CARTEIRA " + r.p.Carteira,
                   Funcoes::oplAlteracao, l.Numero);
  Tabela->IBDatabase->CommitRetaining();
}

void AtualizaNossoNumero(const TRun& r, const String& numero) {
  if (numero.empty()) return;
  TVXOperacao op(*Tabela->IBDatabase);
  Executa("UPDATE " + Raiz("CARTEIRA") + " SET NR_BANCO = :R WHERE CONTA = :C AND CARTEIRA = :K",
          {{"R", Variant(numero)}, {"C", Variant(r.p.Conta)}, {"K", Variant(r.p.Carteira)}});
  Executa("UPDATE " + Raiz("CADCONTA") + " SET NR_BANCO = :R WHERE CONTA = :C AND NR_BANCO IS NOT NULL AND NR_BANCO <> ''",
          {{"R", Variant(numero)}, {"C", Variant(r.p.Conta)}});
  Funcoes::GeraLog(kTela,
                   "ATUALIZACAO DE NOSSO NUMERO " + numero + " CONTA " + r.p.Conta + " CARTEIRA " + r.p.Carteira,
                   Funcoes::oplAlteracao, numero);
  Tabela->IBDatabase->CommitRetaining();
}

// The refusal of step "Refusal": log row, then Alertas (automatic) or the notice (manual).
void Recusa(const TRun& r, TLinhaBordero& l, int codigo, const String& linha, const String* corpoErro) {
  {
    TVXOperacao op(*Tabela->IBDatabase);
    Funcoes::GeraLog(kTela,
                     Cortado("REGISTRO BOLETO RESPOSTA " + IntToStr(codigo) + "-" + linha + ". DUPLICATA " + l.Numero +
                             " CONTA " + r.p.Conta + " CARTEIRA " + r.p.Carteira),
                     Funcoes::oplAlteracao, l.Numero);
    Tabela->IBDatabase->CommitRetaining();
  }
  String texto = "Codigo: " + IntToStr(codigo) + "\r\n Msg: " + linha;
  if (corpoErro) texto += "\r\n Msg: " + *corpoErro;
  if (r.p.Automatico) {
    l.Alertas = Copy(texto, 1, 300);
    return;
  }
  throw Exception(texto);
}

void GravaRegistro(const TRun& r, TLinhaBordero& l, const String& id, const String* pix) {
  TVXOperacao op(*Tabela->IBDatabase);
  if (r.p.Banco == bancoapi::kBancoInter) {
    Executa("UPDATE " + Raiz("RECEBER") + " SET NRBANCO = :R, BANCO = :B, ID_REGISTRO = :I WHERE NUMERO = :N",
            {{"R", Variant(id)}, {"B", Variant(r.p.Banco)}, {"I", Variant(id)}, {"N", Variant(l.Numero)}});
    l.NrBanco = id;
  } else if (pix) {
    Executa("UPDATE " + Raiz("RECEBER") + " SET URL_PIX = :U, ID_REGISTRO = :I WHERE NUMERO = :N",
            {{"U", Variant(Copy(*pix, 1, 300))}, {"I", Variant(id)}, {"N", Variant(l.Numero)}});
    l.UrlPix = *pix;
  } else {
    Executa("UPDATE " + Raiz("RECEBER") + " SET ID_REGISTRO = :I WHERE NUMERO = :N",
            {{"I", Variant(id)}, {"N", Variant(l.Numero)}});
  }
  l.IdRegistro = id;
  l.Alertas.clear();
  Funcoes::GeraLog(kTela,
                   Cortado("BOLETO REGISTRADO NO BANCO. DUPLICATA " + l.Numero + " CONTA " + r.p.Conta + " CARTEIRA " +
                           r.p.Carteira + " NR. " + l.NrBanco),
                   Funcoes::oplAlteracao, l.Numero);
  Tabela->IBDatabase->CommitRetaining();
}

// Reads a successful answer; false when it is no JSON object.
bool TrataSucesso(const TRun& r, TLinhaBordero& l, const bancoapi::TResposta& resp) {
  auto j = nlohmann::json::parse(resp.Corpo, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  if (r.p.Banco == bancoapi::kBancoInter) {
    const String nr = TrataCampo(resp.Corpo, "nossoNumero");
    if (nr.empty()) return false;
    GravaRegistro(r, l, nr, nullptr);
  } else {
    const String id = NumeroTituloCliente(r.w.Convenio, l.NrBanco);
    if (r.p.Pix) {
      const String emv = TrataCampo(resp.Corpo, "qrCode.emv");
      GravaRegistro(r, l, id, &emv);
    } else {
      GravaRegistro(r, l, id, nullptr);
    }
  }
  return true;
}

void RegistraBoleto(TRun& r, TLinhaBordero& l) {
  const bool inter = r.p.Banco == bancoapi::kBancoInter;
  if (!inter && r.p.Banco != bancoapi::kBancoBrasil) return;
  const String corpo = inter ? CorpoInter(l, r.w) : CorpoBancoBrasil(l, r.w, r.p);
  const auto& e = r.s.Enderecos();
  const String url = inter ? e.InterCobranca : e.BBCobranca + "/cobrancas/v2/boletos";
  auto resp = r.s.Envia(r.cred, "POST", url, corpo);
  if (resp.Ok()) {
    TrataSucesso(r, l, resp);
    return;
  }
  if (!resp.Erro()) {
    Recusa(r, l, resp.Status, resp.Linha, nullptr);
    return;
  }
  if (resp.Status == 401) {
    r.s.PedeToken(r.cred);
    auto again = r.s.Envia(r.cred, "POST", url, corpo);
    if (again.Ok()) {
      TrataSucesso(r, l, again);
    } else if (again.Erro()) {
      throw Exception("Codigo: " + IntToStr(again.Status) + "\r\n Msg: " + again.Linha + "\r\n Msg: " + again.Corpo);
    }
    return;
  }
  Recusa(r, l, resp.Status, resp.Linha, &resp.Corpo);
}

}  // namespace

TResultadoEnvio Transmite(bancoapi::TSessaoBanco& s, const TParamEnvio& p, std::vector<TLinhaBordero>& linhas) {
  if (!p.Automatico) {
    if (Trim(p.Bordero).empty()) throw Exception("Borderô em branco.\rImpossível continuar.");
    if (Trim(p.Conta).empty()) throw Exception("Conta em branco.\rImpossível continuar.");
    if (Trim(p.Carteira).empty()) throw Exception("Carteira em branco.\rImpossível continuar.");
  }
  const TDateTime hoje = p.Hoje ? p.Hoje : Date();
  TRun r{s, p, bancoapi::CredenciaisCarteira(p.Banco, p.Conta, p.Carteira), CarteiraDaConta(p.Conta, p.Carteira)};
  GravaBordero(p, hoje);
  for (auto& l : linhas) {
    if (!l.Sel) continue;
    if (!p.Automatico && l.DtVencto < hoje)
      throw Exception("Duplicata " + l.Numero + " vencida.\rImpossível continuar.");
    if (l.Registrado()) {
      if (!p.Automatico) throw Exception("Duplicata " + l.Numero + " já registrada.\rImpossível continuar.");
      l.Sel = false;
    }
  }
  s.PedeToken(r.cred);
  TResultadoEnvio res;
  int k = 0;
  for (auto& l : linhas) {
    if (!l.Sel) continue;
    if (p.Banco != bancoapi::kBancoInter) {
      if (!Trim(l.NrBanco).empty()) {
        GravaNossoNumero(r, l, false);
      } else {
        String nr;
        const String& seq = !r.w.SeqNrBancoConta.empty() ? r.w.SeqNrBancoConta : r.w.SeqNrBanco;
        if (!seq.empty()) {
          int64_t base = 0;
          if (!TryStrToInt(seq, base))
            throw Exception("Sequência de nosso número inválida na conta/carteira: " + seq + ".");
          nr = IntToStr(base + ++k);
        } else {
          nr = NossoNumeroDaParcela(l.Numero, r.w.Convenio);
        }
        l.NrBanco = nr;
        GravaNossoNumero(r, l, true);
        AtualizaNossoNumero(r, nr);
      }
    }
    const bool antes = l.Registrado();
    RegistraBoleto(r, l);
    if (!antes && l.Registrado()) ++res.Registrados;
  }
  return res;
}

TResultadoEnvio CicloAutomatico(bancoapi::TSessaoBanco& s, const TParamEnvio& p, std::vector<TLinhaBordero>& linhas) {
  if (Trim(p.Bordero).empty()) throw Exception("Borderô em branco.\rImpossível continuar.");
  if (Trim(p.Conta).empty()) throw Exception("Conta em branco.\rImpossível continuar.");
  if (Trim(p.Carteira).empty()) throw Exception("Carteira em branco.\rImpossível continuar.");
  const TDateTime hoje = p.Hoje ? p.Hoje : Date();
  const int bordero = int(StrToInt(Trim(p.Bordero)));
  {
    TVXOperacao op(*Tabela->IBDatabase);
    String sql = String("SELECT R.NUMERO, R.BORDERO FROM ") + Raiz("RECEBER") + " R INNER JOIN " + Raiz("NOTA") +
                 " N ON (N.FATURA = R.FATURA) LEFT JOIN " + Raiz("TABSIT") +
                 " T ON (T.CODIGO = R.SITUACAO) WHERE R.STATUS = 'N' AND " + kSaldo +
                 " > 0 AND R.DT_VENCTO >= :H AND T.REG_AUTO = 'S' AND N.PROTOCOLO_NFE IS NOT NULL AND"
                 " N.PROTOCOLO_NFE <> '' AND N.IMPRESSO = 'S' AND (R.BORDERO IS NULL OR R.BORDERO = 0 OR R.BORDERO = :B)";
    Parametros par{{"H", Variant::FromDate(hoje)}, {"B", Variant(bordero)}};
    if (!Trim(p.Banco).empty()) {
      sql += " AND R.BANCO = :K";
      par.push_back({"K", Variant(Trim(p.Banco))});
    }
    for (const auto& l : Abre(sql, par))
      if (Numero(l[1]) == 0)
        Executa("UPDATE " + Raiz("RECEBER") + " SET BORDERO = :B WHERE NUMERO = :N",
                {{"B", Variant(bordero)}, {"N", l[0]}});
    Tabela->IBDatabase->CommitRetaining();
  }
  linhas = ConsultaBordero(p.Bordero, p.Conta, p.Carteira);
  TParamEnvio a = p;
  a.Automatico = true;
  return Transmite(s, a, linhas);
}

// ---------------------------------------------------------------- retrieval of paid boletos

namespace {

struct TPago {
  String Id, DataPag, DataCred;
  double Valor = 0;
};

struct TGrupo {
  TDateTime Data = 0;
  String Classe, Operacao, Historico, Lancto;
  double Valor = 0;
};

String Aviso(int codigo, const String& linha) { return "Codigo: " + IntToStr(codigo) + "\r\n Msg: " + linha; }
String AvisoErro(const bancoapi::TResposta& r, bool nenhum = true) {
  if (r.Status == 404 && nenhum)
    return "Nenhum registro encontrado:\r\nCodigo: " + IntToStr(r.Status) + "\r\nMsg: " + r.Linha;
  return "Codigo: " + IntToStr(r.Status) + "\r\nMsg: " + r.Linha + "\r\nMsg: " + r.Corpo;
}

// Banco do Brasil: pages by "indice" while "indicadorContinuidade" is "S".
void LeBancoBrasil(bancoapi::TSessaoBanco& s, const bancoapi::TCredenciais& c, const TParamRetornoApi& p,
                   std::vector<TPago>& pagos, std::vector<String>& avisos) {
  auto cc = Abre("SELECT C.CONTA, C.AGENCIA FROM " + Raiz("CADCONTA") + " C INNER JOIN " + Raiz("CARTEIRA") +
                     " K ON (K.CONTA = C.CONTA) WHERE C.CONTA = :C AND K.CARTEIRA = :K",
                 {{"C", Variant(p.Conta)}, {"K", Variant(p.Carteira)}}, 1);
  auto semZeros = [](String t) {
    t = Trim(bancoapi::SeparaDigito(Trim(t)));
    const size_t i = t.find_first_not_of('0');
    return i == String::npos ? String() : t.substr(i);
  };
  const String conta = cc.empty() ? String() : semZeros(Texto(cc[0][0]));
  const String agencia = cc.empty() ? String() : semZeros(Texto(cc[0][1]));
  const String base = s.Enderecos().BBCobranca;
  auto consulta = [&](const String& caminho, const String& indice) {
    String url = base + caminho + "?indicadorSituacao=B&agenciaBeneficiario=" + agencia +
                 "&contaBeneficiario=" + conta + "&dataInicioMovimento=" + DataBB(p.De) +
                 "&dataFimMovimento=" + DataBB(p.Ate);
    if (!indice.empty()) url += "&indice=" + indice;
    return s.Envia(c, "GET", url);
  };
  // One answer: its paid boletos; the next index ("" when the paging ends).
  auto trata = [&](const bancoapi::TResposta& r) -> String {
    auto j = nlohmann::json::parse(r.Corpo, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "";
    String prox;
    if (TrataCampo(r.Corpo, "indicadorContinuidade") == "S") prox = TrataCampo(r.Corpo, "proximoIndice");
    if (j.contains("boletos") && j["boletos"].is_array())
      for (const auto& b : j["boletos"]) {
        const String e = b.dump();
        if (TrataCampo(e, "codigoEstadoTituloCobranca") != "6") continue;
        pagos.push_back({TrataCampo(e, "numeroBoletoBB"), TrataCampo(e, "dataMovimento"), TrataCampo(e, "dataCredito"),
                         Arredonda(TrataCampoValor(TrataCampo(e, "valorPago")), 4)});
      }
    return StrToIntDef(prox, 0) > 0 ? prox : String();
  };
  String caminho = "/cobrancas/v2/boletos", indice;
  bool repetida = false, primeira = true;
  for (;;) {
    auto r = consulta(caminho, indice);
    if (r.Ok()) {
      primeira = false;
      indice = trata(r);
      if (indice.empty()) return;
      continue;
    }
    if (r.Status == 401 && !repetida) {
      s.PedeToken(c);
      repetida = true;
      caminho = "/cobrancas/v2/boletos/";
      continue;
    }
    if (r.Erro() && repetida) throw Exception(AvisoErro(r));
    if (primeira) avisos.push_back(r.Erro() ? AvisoErro(r) : Aviso(r.Status, r.Linha));
    return;  // another status ends the paging
  }
}

// Banco Inter: pages 0 .. totalPages - 1.
void LeBancoInter(bancoapi::TSessaoBanco& s, const bancoapi::TCredenciais& c, const TParamRetornoApi& p,
                  std::vector<TPago>& pagos, std::vector<String>& avisos) {
  const String base = s.Enderecos().InterCobranca + "?dataInicial=" + DataIso(p.De) + "&dataFinal=" + DataIso(p.Ate) +
                      "&filtrarDataPor=SITUACAO&situacao=PAGO";
  std::vector<TPago> lidos;
  auto trata = [&](const bancoapi::TResposta& r) {
    auto j = nlohmann::json::parse(r.Corpo, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return;
    if (j.contains("content") && j["content"].is_array())
      for (const auto& b : j["content"]) {
        const String e = b.dump();
        if (TrataCampo(e, "situacao") != "PAGO") continue;
        const String d = Copy(TrataCampo(e, "dataHoraSituacao"), 1, 10);
        lidos.push_back({TrataCampo(e, "nossoNumero"), d, d,
                         Arredonda(TrataCampoValor(TrataCampo(e, "valorTotalRecebimento")), 4)});
      }
  };
  for (int tentativa = 0;; ++tentativa) {
    lidos.clear();
    auto r = s.Envia(c, "GET", base);
    bool renova = false;
    if (r.Ok()) {
      const int64_t total = StrToIntDef(TrataCampo(r.Corpo, "totalPages"), 0);
      trata(r);
      for (int64_t pg = 1; pg < total; ++pg) {
        auto rp = s.Envia(c, "GET", base + "&paginaAtual=" + IntToStr(pg));
        if (rp.Ok()) {
          trata(rp);
        } else if (rp.Status == 401 && tentativa == 0) {
          renova = true;
          break;
        } else if (rp.Erro() && tentativa > 0) {
          throw Exception(AvisoErro(rp, false));
        }  // other answers are skipped
      }
      if (!renova) {
        pagos.insert(pagos.end(), lidos.begin(), lidos.end());
        return;
      }
    } else if (!r.Erro()) {
      avisos.push_back(Aviso(r.Status, r.Linha));
      return;
    } else if (r.Status != 401 || tentativa > 0) {
      if (tentativa > 0) throw Exception(AvisoErro(r, false));
      avisos.push_back(AvisoErro(r, false));
      return;
    }
    s.PedeToken(c);
  }
}

}  // namespace

TResultadoRetorno Sincroniza(bancoapi::TSessaoBanco& s, const TParamRetornoApi& p) {
  if (p.Ate - p.De > 5) throw Exception("Intervalo de pagamentos maior que 5 dias.\rImpossível continuar.");
  if (Trim(p.Conta).empty()) throw Exception("Conta em branco.\rImpossível continuar.");
  if (Trim(p.Carteira).empty()) throw Exception("Carteira em branco.\rImpossível continuar.");
  TResultadoRetorno res;
  const String banco = Trim(Primeiro("SELECT BANCO FROM " + Raiz("CADCONTA") + " WHERE CONTA = :C", {{"C", Variant(p.Conta)}}));
  if (banco != bancoapi::kBancoBrasil && banco != bancoapi::kBancoInter) return res;
  const String nomeBanco = Primeiro("SELECT NOME_BANCO FROM " + Raiz("CADBAN") + " WHERE BANCO = :B", {{"B", Variant(banco)}});

  // Occurrence "06" of the bank and wallet.
  bool baixa = false, lanca = false, contab = false;
  String situacao;
  auto oc = Abre("SELECT BAIXA, LANCA, CONTAB, SITUACAO FROM " + Raiz("OCORRENCIA") +
                     " WHERE CODIGO = '06' AND BANCO = :B AND CARTEIRA = :K",
                 {{"B", Variant(banco)}, {"K", Variant(p.Carteira)}}, 1);
  if (!oc.empty()) {
    baixa = Trim(Texto(oc[0][0])) == "S";
    lanca = Trim(Texto(oc[0][1])) == "S";
    contab = Trim(Texto(oc[0][2])) == "S";
    situacao = Trim(Texto(oc[0][3]));
  }

  const auto cred = bancoapi::CredenciaisCarteira(banco, p.Conta, p.Carteira);
  s.PedeToken(cred);
  std::vector<TPago> pagos;
  if (banco == bancoapi::kBancoBrasil)
    LeBancoBrasil(s, cred, p, pagos, res.Avisos);
  else
    LeBancoInter(s, cred, p, pagos, res.Avisos);

  std::vector<TGrupo> grupos;
  TVXOperacao op(*Tabela->IBDatabase);
  for (const auto& pg : pagos) {
    const TDateTime dPag = LeData(pg.DataPag), dCred = LeData(pg.DataCred);
    String nr = pg.Id;
    if (banco == bancoapi::kBancoBrasil) {
      const String parte = Copy(pg.Id, 11, 10);
      const size_t i = parte.find_first_not_of('0');
      nr = i == String::npos ? String("0") : parte.substr(i);
    }
    TLinhaLer ll;
    ll.Data_Cont = dCred;
    ll.Data = dPag;
    ll.VlrPago = pg.Valor;
    ll.Nr_Banco = nr;
    ll.Nombanco = nomeBanco;
    ll.Banco = banco;
    ll.Conta = p.Conta;
    ll.Carteira = p.Carteira;
    auto rec = Abre(String("SELECT R.NUMERO, R.CODCLI, R.STATUS, R.VALOR_PAGO, R.VALOR2, R.CLASSE, R.HISTORICO, R.FATURA,"
                           " R.DT_VENCTO, R.OBS, ") +
                        kSaldo + " FROM " + Raiz("RECEBER") + " R WHERE R.ID_REGISTRO = :I AND R.BANCO = :B",
                    {{"I", Variant(pg.Id)}, {"B", Variant(banco)}}, 1);
    if (rec.empty() || Trim(pg.Id).empty()) {
      ll.CodOcorr = "00";
      ll.Ocorrencia = "NOSSO NUMERO NAO ENCONTRADO";
      res.Linhas.push_back(ll);
      continue;
    }
    const auto& l = rec[0];
    ll.Numero = Texto(l[0]);
    ll.CodCli = Texto(l[1]);
    ll.Classe = Texto(l[5]);
    ll.Historico = Texto(l[6]);
    ll.Nota_F = Texto(l[7]);
    ll.Data_Vencto = Dt(l[8]);
    ll.Obs = Texto(l[9]);
    ll.Valor = Numero(l[4]);
    ll.Cliente = Primeiro("SELECT NOME FROM " + Raiz("ENTIDADE") + " WHERE CODCLI = :C", {{"C", Variant(ll.CodCli)}});
    ll.CodOcorr = "06";
    ll.Ocorrencia = "LIQUIDACAO";
    ll.Situacao = situacao;
    if (Trim(Texto(l[2])) == "N" && Numero(l[3]) == 0) {
      String lancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
      if (lanca && pg.Valor > 0) {
        TGrupo* g = nullptr;
        for (auto& x : grupos)
          if (x.Data == dCred && x.Classe == ll.Classe && x.Operacao == "+") g = &x;
        if (g) {
          lancto = g->Lancto;
          g->Valor += pg.Valor;
        } else {
          grupos.push_back({dCred, ll.Classe, "+", ll.Historico, lancto, pg.Valor});
        }
      }
      double principal = pg.Valor;
      if (baixa && pg.Valor > 0) {
        const double aberto = Numero(l[10]);
        const double excesso = Arredonda(pg.Valor - aberto, 4);
        Executa("UPDATE " + Raiz("RECEBER") +
                    " SET BANCO = :B, VALOR_PAGO = COALESCE(VALOR_PAGO, 0) + :V, JUROS = COALESCE(JUROS, 0) + :J"
                    " WHERE NUMERO = :N",
                {{"B", Variant(banco)}, {"V", Variant(pg.Valor)}, {"J", Variant(excesso)}, {"N", Variant(ll.Numero)}});
        auto receberb = [&](double juros, double pago, const char* comissao) {
          Executa("INSERT INTO " + Raiz("RECEBERB") +
                      " (LANCAMENTO, NUMERO, JUROS, VALOR_PAGO, DT_CONT, DT_PAGTO, HISTORICO, COMISSAO)"
                      " VALUES (:L, :N, :J, :V, :DC, :DP, :H, :C)",
                  {{"L", Variant(lancto)},
                   {"N", Variant(ll.Numero)},
                   {"J", Variant(Arredonda(juros, 2))},
                   {"V", Variant(Arredonda(pago, 2))},
                   {"DC", Variant::FromDate(dCred)},
                   {"DP", Variant::FromDate(dPag)},
                   {"H", Variant(Copy(ll.Historico, 1, 4))},
                   {"C", Variant(String(comissao))}});
        };
        if (excesso > 0) {
          receberb(excesso, 0, "N");
          receberb(0, excesso, "N");
          principal = aberto;
        }
        if (principal > 0) receberb(0, principal, "S");
        ++res.Baixados;
      }
      if (contab && principal > 0)
        Contabil::LancaContabilidade(lancto, "API", ll.Numero, ll.CodCli, p.Conta, "+", "RR", ll.Classe, ll.Historico,
                                     Arredonda(principal, 2), dCred, p.Carteira + "-06", ll.Cliente);
      if (!situacao.empty() &&
          TemLinha("SELECT CODIGO FROM " + Raiz("TABSIT") + " WHERE CODIGO = :S", {{"S", Variant(situacao)}}))
        Executa("UPDATE " + Raiz("RECEBER") + " SET SITUACAO = :S WHERE NUMERO = :N",
                {{"S", Variant(situacao)}, {"N", Variant(ll.Numero)}});
      Funcoes::GeraLog("RECEBER", "06 - LIQUIDACAO | VALOR PAGO - " + FormatFloat("0.00", principal),
                       Funcoes::oplMovimentacao, ll.Numero);
    }
    res.Linhas.push_back(ll);
  }
  for (const auto& g : grupos) {
    Contabil::LancaContaCorrente(g.Lancto, "API", "", p.Conta, g.Classe, g.Historico, "R",
                                 Funcoes::LancamentoPendente(p.Conta, g.Historico), g.Operacao,
                                 "COBRANCA ESCRITURAL.", Arredonda(g.Valor, 2), Date(), g.Data, g.Data, "");
    ++res.Movimentos;
  }
  Tabela->IBDatabase->CommitRetaining();
  return res;
}

}  // namespace integracao
