#include "Regras/Pagamento.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>

#include "Funcoes/Consulta.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Regras/Cobranca.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "vcl/memds.h"
#include "vcl/variant.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

namespace cobranca {

namespace {

String RaizPag(const char* r) { return Funcoes::DBLocal(r); }

bool Digitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Without "/", ".", "," and "-".
String Limpa(const String& t) {
  std::string r;
  for (char c : std::string(t))
    if (c != '/' && c != '.' && c != ',' && c != '-') r += c;
  return r;
}

String Centavos(double v) { return Limpa(FormatFloat("0.00", v)); }

// "1234-5" split at its first "-" into the number and the one character after it.
void Separa(const String& t, String& numero, String& digito) {
  const std::string s(Trim(t));
  const size_t h = s.find('-');
  numero = h == std::string::npos ? s : s.substr(0, h);
  digito = h == std::string::npos ? std::string() : s.substr(h + 1, 1);
}

}  // namespace

String TipoCalculado(const String& tipoHistorico, const String& barra, const String& bancoPagador) {
  const String t = Trim(tipoHistorico);
  if (t == "04") return "1A";
  if (t == "01" || t == "02") return Copy(barra, 1, 3) == Trim(bancoPagador) ? "2J" : "3J";
  if (t == "03") return Trim(barra).empty() ? "5N" : "4O";
  return "99";
}

String BarraDaLinha(const String& linha) {
  if (linha.size() != 47) return linha;
  return Copy(linha, 1, 4) + Copy(linha, 33, 15) + Copy(linha, 5, 5) + Copy(linha, 11, 10) + Copy(linha, 22, 10);
}

void GravaLote(const String& lote, const std::vector<TApLote>& aps, const String& conta) {
  const std::string l(Trim(lote));
  if (!Digitos(l)) throw Exception("Número Lote inválido.");
  TVXOperacao op(*Tabela->IBDatabase);
  for (const TApLote& ap : aps)
    Executa("UPDATE " + RaizPag("PAGTO") + " SET LOTE = :L, BARRA = :B, NRBANCO = :R WHERE NUM_AP = :A",
            {{"L", Variant(IntToStr(std::stoi(l)))},
             {"B", Variant(Copy(ap.Barra, 1, 60))},
             {"R", Variant(Copy(ap.NrBanco, 1, 60))},
             {"A", Variant(ap.Ap)}});
  Executa("DELETE FROM " + RaizPag("BORDERO") + " WHERE NUMERO = :N AND TIPO = 'P'", {{"N", Variant(std::stoi(l))}});
  Executa("INSERT INTO " + RaizPag("BORDERO") + " (NUMERO, TIPO, CONTA) VALUES (:N, 'P', :C)",
          {{"N", Variant(std::stoi(l))}, {"C", Variant(conta)}});
  Tabela->IBDatabase->CommitRetaining();
}

namespace {

// The batch's rows in `tb` (with the payables' situation and the batch header written); with no
// `dados` the payment file's text by the bank's template as well. One operation.
String Pagamento(const TPagamento& p, TClientDataSet* dados) {
  const std::string l(Trim(p.Lote));
  if (!Digitos(l)) throw Exception("Número Lote inválido.");
  const int lote = std::stoi(l);
  auto conta = Abre("SELECT C.AGENCIA, C.CNPJ, C.EMPRESA, C.BANCO, B.NOME_BANCO FROM " + RaizPag("CADCONTA") +
                        " C LEFT JOIN " + RaizPag("CADBAN") + " B ON (B.BANCO = C.BANCO) WHERE C.CONTA = :C",
                    {{"C", Variant(p.Conta)}}, 1);
  if (conta.empty()) throw Exception("Conta inválida.");
  const String banco = Trim(Texto(conta[0][3]));
  if (Trim(p.Operacao).empty() ||
      !Funcoes::consulta::TemLinha("SELECT CODIGO FROM " + RaizPag("OCORRENCIA") + " WHERE CODIGO = :C AND BANCO = :B",
                                   {{"C", Variant(Trim(p.Operacao))}, {"B", Variant(banco)}}))
    throw Exception("Operação Inválida.");
  if (!Trim(p.Situacao).empty() &&
      !Funcoes::consulta::TemLinha("SELECT CODIGO FROM " + RaizPag("TABSIT") + " WHERE CODIGO = :S",
                                   {{"S", Variant(Trim(p.Situacao))}}))
    throw Exception("Situação Inválida.");
  const String nomeModelo = "TRemPagto" + banco + Trim(p.Operacao);
  String arquivoModelo;
  if (!dados && !Funcoes::LocalizaTemplate(nomeModelo, arquivoModelo))
    throw Exception("Modelo de arquivo não encontrado: " + nomeModelo + ".");
  String convenio = Primeiro("SELECT K.CONVENIO FROM " + RaizPag("CARTEIRA") + " K INNER JOIN " + RaizPag("OCORRENCIA") +
                                 " O ON (O.CARTEIRA = K.CARTEIRA) WHERE K.CONTA = :C AND O.CODIGO = :O AND O.BANCO = :B",
                             {{"C", Variant(p.Conta)}, {"O", Variant(Trim(p.Operacao))}, {"B", Variant(banco)}});
  if (Trim(convenio).empty())
    convenio = Primeiro("SELECT CONVENIO FROM " + RaizPag("CARTEIRA") + " WHERE CONTA = :C ORDER BY CARTEIRA",
                        {{"C", Variant(p.Conta)}});
  const TDateTime agora = p.Agora > 0 ? p.Agora : Now();
  const TDateTime pagto = p.DataPagto > 0 ? std::floor(double(p.DataPagto)) : std::floor(double(agora));

  // The batch: payables whose LOTE holds the number with or without its leading zeros.
  String padded = l;
  while (padded.size() < 6) padded = "0" + padded;
  auto linhas = Abre(
      "SELECT P.NUM_AP, P.CODCRE, P.DT_EMI, P.DT_VEN, P.VALOR, P.DESCONTO, P.JUROS, P.BARRA, P.DUPLI, P.HISTORICO,"
      " (P.VALOR + P.JUROS) - (P.VAL_PAG + P.DESCONTO + P.VAL_DEV), F.NOME, F.CNPJ, F.ENDERECO, F.BAIRRO, F.CEP,"
      " F.BANCO, F.AGENCIA, F.CONTA, F.NUM_END, CI.NOME_CID, CI.COD_EST, H.DESCRICAO, H.TIPO FROM " + RaizPag("PAGTO") +
          " P LEFT JOIN " + RaizPag("ENTIDADE") + " F ON (F.CODCLI = P.CODCRE) LEFT JOIN " + RaizPag("CADCEP") +
          " CE ON (CE.CEP = F.CEP) LEFT JOIN " + RaizPag("CIDADE") + " CI ON (CI.COD_CID = CE.COD_CID) LEFT JOIN " +
          RaizPag("HISTCP") + " H ON (H.HISTORICO = P.HISTORICO) WHERE P.STATUS = 'N' AND (P.LOTE = :L1 OR P.LOTE = :L2)",
      {{"L1", Variant(String(padded))}, {"L2", Variant(IntToStr(lote))}});
  struct TLinha {
    std::vector<Variant> v;
    String tipoHist, barra, historico, tipoCalc;
    TDateTime vencto = 0;
  };
  std::vector<TLinha> rows;
  for (auto& r : linhas) {
    TLinha t;
    t.v = r;
    t.tipoHist = Trim(Texto(r[23]));
    t.barra = Trim(Texto(r[7]));
    t.historico = Trim(Texto(r[9]));
    t.vencto = r[3].IsNull() ? 0 : r[3].AsDateTime();
    t.tipoCalc = TipoCalculado(t.tipoHist, t.barra, banco);
    rows.push_back(t);
  }
  if (p.Ordem == 0)
    std::stable_sort(rows.begin(), rows.end(), [](const TLinha& a, const TLinha& b) {
      return std::tie(a.tipoHist, a.historico) < std::tie(b.tipoHist, b.historico);
    });
  else
    std::stable_sort(rows.begin(), rows.end(), [](const TLinha& a, const TLinha& b) {
      return std::tie(a.barra, a.historico) < std::tie(b.barra, b.historico);
    });

  TClientDataSet local;
  TClientDataSet& tb = dados ? *dados : local;
  tb.Close();
  tb.FieldDefs().Clear();
  const std::pair<const char*, int> textos[] = {
      {"Agencia", 7},      {"Conta", 8},        {"AG", 7},          {"CC", 10},          {"CNPJConta", 15},
      {"Convenio", 20},    {"Empresa", 50},     {"Banco", 3},       {"Nome_Banco", 30},  {"Lote", 6},
      {"Sequencia", 6},    {"Operacao", 2},     {"Forma_Pagto", 1}, {"Tipo_Doc", 3},     {"Dupli_For", 10},
      {"Num_Tit", 8},      {"Dt_Pagto", 10},    {"Dt_Vencto", 10},  {"Valor", 15},       {"Juros", 10},
      {"Desconto", 10},    {"Barra", 50},       {"Dt_Emissao", 10}, {"Historico", 4},    {"Desc_Historico", 50},
      {"Tp_For", 2},       {"CNPJ_For", 15},    {"Nome_For", 40},   {"Ende_For", 30},    {"Bairro_For", 15},
      {"Cep_For", 8},      {"Banco_For", 3},    {"Agen_For", 6},    {"Agencia_Dig_For", 1}, {"Conta_For", 13},
      {"Conta_Dig_For", 1}, {"Num_End", 15},    {"Nome_Cid", 50},   {"Cod_Est", 2},      {"Cid_For", 30},
      {"Est_For", 2},      {"Tot_Pago", 15},    {"Tipo_Historico", 10}, {"TipoCalculado", 2}, {"Hr_Geracao", 6},
      {"Dt_Geracao", 8}};
  for (const auto& [n, w] : textos) tb.FieldDefs().Add(n, ftString, w);
  tb.FieldDefs().Add("Valor2", ftFloat, 0);
  tb.FieldDefs().Add("Saldo", ftFloat, 0);
  tb.FieldDefs().Add("SeqHistorico", ftInteger, 0);
  tb.FieldDefs().Add("Seq", ftInteger, 0);     // the row's place in the batch, from 1
  tb.FieldDefs().Add("Pago", ftFloat, 0);      // Valor + Juros - Desconto
  tb.CreateDataSet();

  String agencia = Texto(conta[0][0]);
  double total = 0;
  int grupo = 0, seq = 0;
  String anterior;
  bool primeiro = true;
  TVXOperacao op(*Tabela->IBDatabase);
  for (const auto& r : rows) {
    const auto& v = r.v;
    const double valor = Numero(v[4]), juros = Numero(v[6]), desconto = Numero(v[5]);
    total += valor + juros - desconto;
    const String chaveGrupo = p.Ordem == 0 ? r.historico : Copy(r.barra, 1, 3);
    if (primeiro || chaveGrupo != anterior) ++grupo;
    primeiro = false;
    anterior = chaveGrupo;
    tb.Append();
    auto s = [&tb](const char* c, const String& x) { tb.FieldByName(c)->SetAsString(Copy(x, 1, tb.FieldByName(c)->Size())); };
    s("Agencia", Limpa(agencia));
    s("Conta", Limpa(p.Conta));
    s("AG", agencia);
    s("CC", p.Conta);
    s("CNPJConta", Limpa(Texto(conta[0][1])));
    s("Convenio", Trim(convenio));
    s("Empresa", Texto(conta[0][2]));
    s("Banco", banco);
    s("Nome_Banco", Texto(conta[0][4]));
    s("Lote", String(l));
    s("Sequencia", "000000");
    s("Operacao", Trim(p.Operacao));
    s("Forma_Pagto", "2");
    s("Tipo_Doc", "DUP");
    s("Dupli_For", Texto(v[8]));
    s("Num_Tit", Texto(v[0]));
    s("Dt_Pagto", FormatDateTime("ddmmyyyy", pagto));
    s("Dt_Vencto", r.vencto > 0 ? FormatDateTime("ddmmyyyy", r.vencto) : String());
    s("Valor", Centavos(valor));
    s("Juros", Centavos(juros));
    s("Desconto", Centavos(desconto));
    s("Barra", r.barra);
    s("Dt_Emissao", v[2].IsNull() ? String() : FormatDateTime("ddmmyyyy", v[2].AsDateTime()));
    s("Historico", Limpa(r.historico));
    s("Desc_Historico", Limpa(Texto(v[22])));
    s("Tp_For", "01");
    s("CNPJ_For", Limpa(Texto(v[12])));
    s("Nome_For", Texto(v[11]));
    s("Ende_For", Texto(v[13]));
    s("Bairro_For", Texto(v[14]));
    s("Cep_For", Limpa(Texto(v[15])));
    s("Banco_For", Texto(v[16]));
    String n, d;
    Separa(Texto(v[17]), n, d);
    s("Agen_For", n);
    s("Agencia_Dig_For", d);
    Separa(Texto(v[18]), n, d);
    s("Conta_For", n);
    s("Conta_Dig_For", d);
    s("Num_End", Texto(v[19]));
    s("Nome_Cid", Texto(v[20]));
    s("Cod_Est", Texto(v[21]));
    s("Tot_Pago", Centavos(total));
    s("Tipo_Historico", r.tipoHist);
    s("TipoCalculado", r.tipoCalc);
    s("Hr_Geracao", FormatDateTime("hhnnss", agora));
    s("Dt_Geracao", FormatDateTime("ddmmyyyy", agora));
    tb.FieldByName("Valor2")->SetAsFloat(std::round(valor * 100) / 100);
    tb.FieldByName("Saldo")->SetAsFloat(std::round(Numero(v[10]) * 100) / 100);
    tb.FieldByName("SeqHistorico")->SetAsInteger(grupo);
    tb.FieldByName("Seq")->SetAsInteger(++seq);
    tb.FieldByName("Pago")->SetAsFloat(std::round((valor + juros - desconto) * 100) / 100);
    tb.Post();
    if (!Trim(p.Situacao).empty())
      Executa("UPDATE " + RaizPag("PAGTO") + " SET SITUACAO = :S WHERE NUM_AP = :A",
              {{"S", Variant(Trim(p.Situacao))}, {"A", v[0]}});
  }
  tb.First();

  // The batch header: the account, operation, situation and payment date of the last file.
  if (Funcoes::consulta::TemLinha("SELECT NUMERO FROM " + RaizPag("BORDERO") + " WHERE NUMERO = :N AND TIPO = 'P'",
                                  {{"N", Variant(lote)}}))
    Executa("UPDATE " + RaizPag("BORDERO") +
                " SET CONTA = :C, OCORRENCIA = :O, CARTEIRA = :K, DATA = :D WHERE NUMERO = :N AND TIPO = 'P'",
            {{"C", Variant(p.Conta)}, {"O", Variant(Trim(p.Operacao))}, {"K", Variant(Trim(p.Situacao))},
             {"D", Variant::FromDate(pagto)}, {"N", Variant(lote)}});
  else
    Executa("INSERT INTO " + RaizPag("BORDERO") +
                " (NUMERO, TIPO, CONTA, OCORRENCIA, CARTEIRA, DATA) VALUES (:N, 'P', :C, :O, :K, :D)",
            {{"C", Variant(p.Conta)}, {"O", Variant(Trim(p.Operacao))}, {"K", Variant(Trim(p.Situacao))},
             {"D", Variant::FromDate(pagto)}, {"N", Variant(lote)}});

  if (dados) {
    Tabela->IBDatabase->CommitRetaining();
    return {};
  }

  int linhaDetalhe = 0, contaLinhas = 0;
  TprTxReport rel;
  rel.LoadTemplateFromFile(arquivoModelo);
  rel.AddDataSet("TbArquivo", &tb);
  rel.OnUnknownFunction = [&](TObject* s, const String& nome, const TprValues& a, int n, Variant& v, bool& feito) {
    feito = true;
    if (SameText(nome, "TiraPontos") && n >= 1) {
      v = Variant(TiraPontos(a[0].IsNull() ? String() : a[0].AsString()));
    } else if (SameText(nome, "ZeroE") && n >= 2) {
      v = Variant(ZeroE(a[0].IsNull() ? String() : a[0].AsString(), int(a[1].AsFloat())));
    } else if (SameText(nome, "FV") && n >= 2) {
      const double x = a[0].IsNull() || (a[0].kind() == Variant::Kind::Text && Trim(a[0].AsString()).empty())
                           ? 0.0
                           : a[0].AsFloat();
      const int casas = int(a[1].AsFloat());
      std::string f = FormatFloat(casas > 0 ? "0." + std::string(size_t(casas), '0') : std::string("0"), x);
      std::replace(f.begin(), f.end(), '.', ',');
      v = Variant(String(f));
    } else if (SameText(nome, "LinhaDetalhe")) {
      ++linhaDetalhe;
      ++contaLinhas;
      v = Variant(linhaDetalhe);
    } else if (SameText(nome, "NovoDetalhe")) {
      linhaDetalhe = 0;
      v = Variant(0);
    } else if (SameText(nome, "ContaLinhas")) {
      v = Variant(contaLinhas);
    } else if (SameText(nome, "pos") && n >= 2) {
      const std::string x(a[0].AsString()), y(a[1].AsString());
      const size_t at = y.find(x);
      v = Variant(at == std::string::npos ? 0 : int(at) + 1);
    } else if (SameText(nome, "RemoveAcento") && n >= 1) {
      v = Variant(Funcoes::RemoveAcento(a[0].IsNull() ? String() : a[0].AsString()));
    } else {
      feito = false;
      FuncaoRemessa(s, nome, a, n, v, feito);
    }
  };
  if (!rel.PrepareReport()) throw Exception("Modelo de arquivo não encontrado: " + nomeModelo + ".");
  const String texto = rel.ExportText();
  Tabela->IBDatabase->CommitRetaining();
  return texto;
}

}  // namespace

String GeraRemessaPagamento(const TPagamento& p) { return Pagamento(p, nullptr); }

void DadosPagamento(const TPagamento& p, TClientDataSet& tb) { Pagamento(p, &tb); }

}  // namespace cobranca
