#include "Regras/Cobranca.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Digitos.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Relatorios.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "vcl/memds.h"
#include "vcl/variant.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::TemLinha;
using Funcoes::consulta::Texto;

namespace cobranca {

namespace {

String Raiz(const char* r) { return Funcoes::DBLocal(r); }

bool SoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

String ParamTexto(const TprValues& p, int i) {
  if (i >= int(p.size()) || p[i].IsNull()) return {};
  return p[i].AsString();
}

// A whole number written in a template parameter (a number or its text).
int ParamInteiro(const TprValues& p, int i) {
  if (i >= int(p.size()) || p[i].IsNull()) return 0;
  if (p[i].kind() == Variant::Kind::Int || p[i].kind() == Variant::Kind::Float) return int(p[i].AsFloat());
  return StrToIntDef(Trim(p[i].AsString()), 0);
}

double Arredonda2(double v) { return std::round(v * 100.0) / 100.0; }

Variant Dia(TDateTime d) { return Variant::FromDate(d); }

// An amount of the file: digits whose last two are cents; "" is 0. Raises on anything else.
double ValorArquivo(const String& texto) {
  const std::string s(Trim(texto));
  if (s.empty()) return 0;
  if (!SoDigitos(s)) throw EConvertError("'" + s + "' não é um valor válido");
  return double(std::stoll(s)) / 100.0;
}

}  // namespace

// ---------------------------------------------------------------- template functions

String DVModulo10(const String& digitos) {
  const std::string s(digitos);
  int soma = 0, peso = 2;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    if (!std::isdigit(static_cast<unsigned char>(*it)))
      throw EConvertError("'" + String(1, *it) + "' is not a valid integer value");
    int p = (*it - '0') * peso;
    soma += p >= 10 ? p / 10 + p % 10 : p;
    peso = peso == 2 ? 1 : 2;
  }
  const int r = soma % 10;
  return IntToStr(r == 0 ? 0 : 10 - r);
}

String TiraPontos(const String& texto) {
  std::string r;
  for (char c : std::string(texto))
    if (c != ',' && c != '-' && c != '.' && c != '/') r += c;
  return r;
}

String ZeroE(const String& texto, int tamanho) {
  std::string s(texto);
  if (int(s.size()) < tamanho) s.insert(0, size_t(tamanho - int(s.size())), '0');
  return s;
}

String Formata(const String& valor, int casas) {
  String t = Trim(valor);
  if (t.empty()) t = "0";
  const double v = StrToFloat(t);
  std::string s = FormatFloat(casas > 0 ? "0." + std::string(size_t(casas), '0') : std::string("0"), v);
  return s;
}

void FuncaoRemessa(TObject*, const String& nome, const TprValues& p, int n, Variant& v, bool& feito) {
  if (SameText(nome, "DVModulo10") && n >= 1) {
    v = Variant(DVModulo10(Trim(ParamTexto(p, 0))));
  } else if (SameText(nome, "DVModulo11") && n >= 1) {
    if (n == 1)
      v = Variant(Funcoes::DigitoVerificadorModulo11(Trim(ParamTexto(p, 0)), 9, ""));
    else
      v = Variant(Funcoes::DigitoVerificadorModulo11(Trim(ParamTexto(p, 0)), ParamInteiro(p, 1), ParamTexto(p, 2)));
  } else if (SameText(nome, "TiraPontos") && n >= 1) {
    v = Variant(TiraPontos(ParamTexto(p, 0)));
  } else if ((SameText(nome, "ZeroE") || SameText(nome, "valorint")) && n >= 2) {
    v = Variant(ZeroE(ParamTexto(p, 0), ParamInteiro(p, 1)));
  } else if (SameText(nome, "Formata") && n >= 2) {
    const bool numero = !p[0].IsNull() && (p[0].kind() == Variant::Kind::Int || p[0].kind() == Variant::Kind::Float);
    v = Variant(numero ? Formata(FloatToStr(p[0].AsFloat()), ParamInteiro(p, 1)) : Formata(ParamTexto(p, 0), ParamInteiro(p, 1)));
  } else if (SameText(nome, "ParteConta") && n >= 1) {
    const std::string s(Trim(ParamTexto(p, 0)));
    v = Variant(String(s.substr(0, s.find('-'))));
  } else if (SameText(nome, "DigitoConta") && n >= 1) {
    const std::string s(Trim(ParamTexto(p, 0)));
    const size_t h = s.find('-');
    v = Variant(String(h == std::string::npos ? std::string() : s.substr(h + 1)));
  } else {
    return;
  }
  feito = true;
}

// ---------------------------------------------------------------- remittance

namespace {

struct TCampo {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
};

std::unique_ptr<TClientDataSet> Conjunto(std::initializer_list<TCampo> campos) {
  auto t = std::make_unique<TClientDataSet>();
  for (const auto& c : campos) t->FieldDefs().Add(c.Nome, c.Tipo, c.Tamanho);
  t->CreateDataSet();
  return t;
}

void Poe(TDataSet* t, const char* campo, const Variant& v) {
  if (v.IsNull()) return;
  TField* f = t->FieldByName(campo);
  if (f->DataType() == ftString) {
    f->SetAsString(Trim(Texto(v)));
  } else if (f->DataType() == ftDate) {
    f->SetAsDateTime(v.AsDateTime());
  } else {
    f->SetAsFloat(Numero(v));
  }
}

String TextoNumero(double v) { return FormatFloat("0", v); }

}  // namespace

int IniciaRemessa(const TGeracao& g, TDateTime hoje, String& arquivoModelo) {
  if (Trim(g.Bordero).empty()) throw Exception("Informe o Número do Bordero + Banco + Conta + Carteira.");
  if (Trim(g.Banco).empty() || Trim(g.Carteira).empty() || Trim(g.Conta).empty())
    throw Exception("Informe o Número do Bordero + Banco + Conta + Carteira.");
  const int bordero = StrToIntDef(Trim(g.Bordero), -1);
  if (bordero < 0) throw Exception("Número de borderô inválido.");
  if (!TemLinha("SELECT CONTA FROM " + Raiz("CADCONTA") + " WHERE CONTA = :C", {{"C", Variant(g.Conta)}}))
    throw Exception("Conta inválida.");
  if (!TemLinha("SELECT CARTEIRA FROM " + Raiz("CARTEIRA") + " WHERE CONTA = :C AND CARTEIRA = :K",
                {{"C", Variant(g.Conta)}, {"K", Variant(g.Carteira)}}))
    throw Exception("Carteira não cadastrada para esta conta.");
  if (Trim(g.Modelo).empty() || !Funcoes::LocalizaTemplate(Trim(g.Modelo), arquivoModelo))
    throw Exception("Modelo de arquivo não encontrado: " + Trim(g.Modelo) + ".");

  // The bordero row, replaced on every generation, and the pending instructions that travel with it.
  Executa("DELETE FROM " + Raiz("BORDERO") + " WHERE NUMERO = :N AND TIPO = 'R'", {{"N", Variant(bordero)}});
  Executa("INSERT INTO " + Raiz("BORDERO") +
              " (NUMERO, TIPO, CONTA, CARTEIRA, VARIACAO, DIAS_PRO, OCORRENCIA, DATA) VALUES (:N, 'R', :C, :K, :V, :D, "
              ":O, :DT)",
          {{"N", Variant(bordero)},
           {"C", Variant(g.Conta)},
           {"K", Variant(g.Carteira)},
           {"V", Variant(Copy(g.Variacao, 1, 20))},
           {"D", Variant(StrToInt(Trim(g.DiasProtesto).empty() ? String("0") : Trim(g.DiasProtesto)))},
           {"O", Variant(Copy(g.Ocorrencia, 1, 2))},
           {"DT", Dia(hoje)}});
  if (g.EnviaInstrucoes)
    Executa("UPDATE " + Raiz("REC_MOV") +
                " SET BORDERO = :N WHERE CONTA = :C AND CARTEIRA = :K AND (BORDERO = 0 OR BORDERO IS NULL) AND NUMERO IN"
                " (SELECT NUMERO FROM " + Raiz("RECEBER") + " WHERE STATUS = 'N')",
            {{"N", Variant(bordero)}, {"C", Variant(g.Conta)}, {"K", Variant(g.Carteira)}});

  // The account's rows are locked before the sequence is read, so two generations for one account
  // take two numbers.
  Executa("UPDATE " + Raiz("CADCONTA") + " SET LOTE_SERVICO = LOTE_SERVICO WHERE CONTA = :C AND BANCO = :B",
          {{"C", Variant(g.Conta)}, {"B", Variant(g.Banco)}});
  return bordero;
}

void ConcluiRemessa(const TGeracao& g, int bordero, TDateTime hoje, const String& sequencia) {
  String sql = "UPDATE " + Raiz("RECEBER") + " SET BANCO = :B, DT_ENVIO = :D";
  Funcoes::consulta::Parametros p{{"B", Variant(g.Banco)}, {"D", Dia(hoje)}, {"N", Variant(bordero)}};
  if (!Trim(g.Situacao).empty()) {
    sql += ", SITUACAO = :S";
    p.push_back({"S", Variant(Trim(g.Situacao))});
  }
  Executa(sql + " WHERE BORDERO = :N", p);
  Executa("UPDATE " + Raiz("CADCONTA") + " SET LOTE_SERVICO = :L WHERE CONTA = :C AND BANCO = :B",
          {{"L", Variant(sequencia)}, {"C", Variant(g.Conta)}, {"B", Variant(g.Banco)}});
}

TRemessa GeraRemessa(const TGeracao& g) {
  const TDateTime agora = g.Agora > 0 ? g.Agora : Now();
  const TDateTime hoje = std::floor(double(agora));

  TRemessa r;
  TVXOperacao op(*Tabela->IBDatabase);
  String arquivoModelo;
  const int bordero = IniciaRemessa(g, hoje, arquivoModelo);

  auto cab = Abre(
      "SELECT B.NOME_BANCO, C.CNPJ, C.EMPRESA, C.AGENCIA, C.OUTROS, C.AVALISTA, C.LOTE_SERVICO, C.INSCRICAO, K.CARTEIRA,"
      " K.BANCO, K.CONVENIO, K.INSTRUCAO_1, K.INSTRUCAO_2, K.DIAS_BAIXAR, K.DIASPROTESTO, K.NUMCONTRATO, K.ACEITE,"
      " K.SITUACAO, K.SITUA_BCO, K.DESCRICAO, C.MENSAGEM_1 FROM " + Raiz("CARTEIRA") + " K LEFT JOIN " + Raiz("CADCONTA") +
          " C ON (C.CONTA = K.CONTA) LEFT JOIN " + Raiz("CADBAN") + " B ON (B.BANCO = C.BANCO)"
          " WHERE K.CONTA = :C AND K.CARTEIRA = :K",
      {{"C", Variant(g.Conta)}, {"K", Variant(g.Carteira)}}, 1);
  auto header = Conjunto({{"NOME_BANCO", ftString, 40}, {"CNPJ1", ftString, 18},      {"EMPRESA", ftString, 30},
                          {"AGENCIA", ftString, 7},     {"OUTROS", ftString, 20},     {"AVALISTA", ftString, 50},
                          {"LOTE_SERVICO", ftString, 20}, {"CONTA", ftString, 20},    {"BORDERO", ftString, 10},
                          {"CNPJ_CAR", ftString, 18},   {"INSC_CAR", ftString, 14},   {"CARTEIRA", ftString, 3},
                          {"BANCO", ftString, 3},       {"CONVENIO", ftString, 20},   {"INSTRUCAO_1", ftString, 20},
                          {"INSTRUCAO_2", ftString, 20}, {"DIAS_BAIXAR", ftString, 3}, {"DIASPROTESTO", ftFloat, 0},
                          {"NUMCONTRATO", ftString, 20}, {"ACEITE", ftString, 1},     {"SITUACAO", ftString, 2},
                          {"SITUA_BCO", ftString, 2},   {"DESCRICAO", ftString, 50},  {"MENSAGEM_1", ftString, 40},
                          {"SEQUENCIA", ftFloat, 0},    {"DT_GERACAO", ftDate, 0},    {"HR_GERACAO", ftString, 6},
                          {"OCORRENCIA", ftString, 2},  {"DIAS_PRO", ftFloat, 0},     {"VARIACAO", ftString, 20}});
  const auto& h = cab.at(0);
  const std::string loteAtual(Trim(Texto(h[6])));
  r.Sequencia = (SoDigitos(loteAtual) ? std::stoi(loteAtual) : 0) + 1;
  header->Append();
  const char* nomes[] = {"NOME_BANCO", "CNPJ1", "EMPRESA", "AGENCIA", "OUTROS", "AVALISTA", "LOTE_SERVICO"};
  for (int i = 0; i < 7; ++i) Poe(header.get(), nomes[i], h[size_t(i)]);
  Poe(header.get(), "CONTA", Variant(g.Conta));
  Poe(header.get(), "BORDERO", Variant(g.Bordero));
  Poe(header.get(), "CNPJ_CAR", h[1]);
  Poe(header.get(), "INSC_CAR", h[7]);
  const char* nomesK[] = {"CARTEIRA", "BANCO", "CONVENIO", "INSTRUCAO_1", "INSTRUCAO_2", "DIAS_BAIXAR", "DIASPROTESTO",
                          "NUMCONTRATO", "ACEITE", "SITUACAO", "SITUA_BCO", "DESCRICAO", "MENSAGEM_1"};
  for (int i = 0; i < 13; ++i) Poe(header.get(), nomesK[i], h[size_t(8 + i)]);
  header->FieldByName("SEQUENCIA")->SetAsFloat(r.Sequencia);
  header->FieldByName("DT_GERACAO")->SetAsDateTime(hoje);
  header->FieldByName("HR_GERACAO")->SetAsString(FormatDateTime("hhnnss", agora));
  header->FieldByName("OCORRENCIA")->SetAsString(Trim(g.Ocorrencia));
  header->FieldByName("DIAS_PRO")->SetAsFloat(StrToIntDef(Trim(g.DiasProtesto), 0));
  header->FieldByName("VARIACAO")->SetAsString(Trim(g.Variacao));
  header->Post();

  auto det = Abre(
      "SELECT R.NUMERO, R.CODCLI, R.FATURA, R.VALOR2, R.DESCONTO, R.DT_VENCTO, R.DT_EMISSAO, R.TAXA, R.JUROS, R.VAL_DEV,"
      " R.DESPESAS, R.NRBANCO, R.OBS, R.VALOR, R.VALOR_PAGO, E.NOME, E.CNPJ_COB, E.END_COB, E.COMPLEMENTO, E.NUM_COB,"
      " E.CEP_COB, E.TELEFONE, E.INSCRICAO, E.CODREP, E.BAIRRO_COB, E.GRUPO, E.TIPO, E.EMAIL, CI.NOME_CID, CI.COD_EST,"
      " N.CHAVE_NFE, N.VALOR, N.DT_EMISSAO FROM " + Raiz("RECEBER") + " R LEFT JOIN " + Raiz("ENTIDADE") +
          " E ON (E.CODCLI = R.CODCLI) LEFT JOIN " + Raiz("CADCEP") + " CE ON (CE.CEP = E.CEP_COB) LEFT JOIN " +
          Raiz("CIDADE") + " CI ON (CI.COD_CID = CE.COD_CID) LEFT JOIN " + Raiz("NOTA") +
          " N ON (N.FATURA = R.FATURA) WHERE R.BORDERO = :N ORDER BY R.NUMERO",
      {{"N", Variant(bordero)}});
  auto detalhe = Conjunto(
      {{"NUMERO", ftString, 12},   {"CODCLI", ftString, 5},     {"FATURA", ftString, 7},     {"VALOR2", ftFloat, 0},
       {"DT_VENCTO", ftDate, 0},   {"DT_EMISSAO", ftDate, 0},   {"TAXA", ftFloat, 0},        {"JUROS", ftFloat, 0},
       {"VAL_DEV", ftFloat, 0},    {"DESCONTO", ftFloat, 0},    {"DESPESAS", ftFloat, 0},    {"JURO_DIA", ftFloat, 0},
       {"NRBANCO", ftString, 20},  {"OBS", ftString, 250},      {"VALORNOMINAL", ftFloat, 0}, {"NOME", ftString, 70},
       {"CNPJ", ftString, 18},     {"ENDERECO", ftString, 70},  {"COMPLEMENTO", ftString, 40}, {"NUMERO_END", ftString, 10},
       {"CEP", ftString, 8},       {"TELEFONE", ftString, 20},  {"INSCRICAO1", ftString, 20}, {"CODREP1", ftString, 5},
       {"BAIRRO", ftString, 40},   {"GRUPO", ftString, 10},     {"TIPO1", ftString, 2},      {"EMAIL", ftString, 100},
       {"NOMCEP", ftString, 50},   {"ESTCEP", ftString, 2},     {"CHAVE_NFE", ftString, 45}, {"VALOR_NF", ftFloat, 0},
       {"DT_EMI_NF", ftDate, 0},   {"VALOR_PAGO", ftFloat, 0},  {"SALDO", ftFloat, 0},       {"SEQ", ftFloat, 0}});
  double total = 0;
  int seq = 0;
  for (const auto& l : det) {
    const double valor2 = Numero(l[3]), desconto = Numero(l[4]), taxa = Numero(l[7]), juros = Numero(l[8]),
                 valDev = Numero(l[9]), despesas = Numero(l[10]), valor = Numero(l[13]), pago = Numero(l[14]);
    detalhe->Append();
    Poe(detalhe.get(), "NUMERO", l[0]);
    Poe(detalhe.get(), "CODCLI", l[1]);
    Poe(detalhe.get(), "FATURA", l[2]);
    const double cents = std::round((valor2 - desconto) * 100.0);
    detalhe->FieldByName("VALOR2")->SetAsFloat(cents);
    Poe(detalhe.get(), "DT_VENCTO", l[5]);
    Poe(detalhe.get(), "DT_EMISSAO", l[6]);
    detalhe->FieldByName("TAXA")->SetAsFloat(std::round(taxa * 100.0));
    detalhe->FieldByName("JUROS")->SetAsFloat(std::round(juros * 100.0));
    detalhe->FieldByName("VAL_DEV")->SetAsFloat(std::round(valDev * 100.0));
    detalhe->FieldByName("DESCONTO")->SetAsFloat(std::round(desconto * 100.0));
    detalhe->FieldByName("DESPESAS")->SetAsFloat(std::round(despesas * 100.0));
    detalhe->FieldByName("JURO_DIA")->SetAsFloat(std::trunc(taxa * 100.0 / 30.0 * valor2 / 100.0 + 1e-9));
    Poe(detalhe.get(), "NRBANCO", l[11]);
    Poe(detalhe.get(), "OBS", l[12]);
    detalhe->FieldByName("VALORNOMINAL")->SetAsFloat(std::round((valor + juros - desconto) * 100.0));
    const char* cli[] = {"NOME", "CNPJ", "ENDERECO", "COMPLEMENTO", "NUMERO_END", "CEP", "TELEFONE", "INSCRICAO1",
                         "CODREP1", "BAIRRO", "GRUPO", "TIPO1", "EMAIL", "NOMCEP", "ESTCEP", "CHAVE_NFE"};
    for (int i = 0; i < 16; ++i) Poe(detalhe.get(), cli[i], l[size_t(15 + i)]);
    Poe(detalhe.get(), "VALOR_NF", l[31]);
    Poe(detalhe.get(), "DT_EMI_NF", l[32]);
    detalhe->FieldByName("VALOR_PAGO")->SetAsFloat(pago);
    detalhe->FieldByName("SALDO")->SetAsFloat(Arredonda2(valor2 + juros - pago - desconto - valDev));
    detalhe->FieldByName("SEQ")->SetAsFloat(++seq);
    detalhe->Post();
    total += cents;
  }
  detalhe->First();
  r.Titulos = seq;
  auto totais = Conjunto({{"vTotal", ftString, 20},
                          {"vsRegistroDupl", ftString, 20},
                          {"vSRegistroDup2", ftString, 20},
                          {"vSRegistroArq", ftString, 20}});
  totais->Append();
  totais->FieldByName("vTotal")->SetAsString(TextoNumero(total));
  totais->FieldByName("vsRegistroDupl")->SetAsString(IntToStr(seq));
  totais->FieldByName("vSRegistroDup2")->SetAsString(IntToStr(2 * seq + 3));
  totais->FieldByName("vSRegistroArq")->SetAsString(IntToStr(seq + 3));
  totais->Post();

  TprTxReport rel;
  rel.LoadTemplateFromFile(arquivoModelo);
  rel.AddDataSet("IBQ_Header1", header.get());
  rel.AddDataSet("IBQ_Detalhe1", detalhe.get());
  rel.AddDataSet("tbTemp1", totais.get());
  rel.OnUnknownFunction = FuncaoRemessa;
  if (!rel.PrepareReport()) throw Exception("Modelo de arquivo não encontrado: " + Trim(g.Modelo) + ".");
  r.Texto = rel.ExportText();

  // The titles as sent, and the account's remittance number.
  ConcluiRemessa(g, bordero, hoje, IntToStr(r.Sequencia));
  Tabela->IBDatabase->CommitRetaining();
  return r;
}

// ---------------------------------------------------------------- return file

namespace {

struct TPosicao {
  int Inicio = 0, Tamanho = 0, Linha = 0;
  String Mascara;
};

class TLeitor {
public:
  explicit TLeitor(const String& banco) {
    for (auto& l : Abre("SELECT CAMPO, INICIO, TAMANHO, LINHA, MASCARA FROM " + Raiz("POSICAO") +
                            " WHERE BANCO = :B AND TIPO = 'ES'",
                        {{"B", Variant(banco)}})) {
      TPosicao p;
      p.Inicio = int(Numero(l[1]));
      p.Tamanho = int(Numero(l[2]));
      p.Linha = int(Numero(l[3]));
      p.Mascara = Trim(Texto(l[4]));
      pos_[std::string(Trim(Texto(l[0])))] = p;
    }
  }
  String Campo(const char* nome, const String& atual, const String& proxima) const {
    auto it = pos_.find(nome);
    if (it == pos_.end()) return {};
    const TPosicao& p = it->second;
    const String& linha = p.Linha == 2 ? proxima : atual;
    if (p.Inicio < 1 || p.Tamanho <= 0) return {};
    String t = Trim(Copy(linha, p.Inicio, p.Tamanho));
    if (p.Mascara.empty()) return t;
    const std::string m(p.Mascara), s(t);
    const size_t d = m.find('D'), mm = m.find('M'), a = m.find('A');
    const size_t na = size_t(std::count(m.begin(), m.end(), 'A'));
    auto parte = [&](size_t at, size_t n) { return at == std::string::npos || at >= s.size() ? std::string() : s.substr(at, n); };
    return String(parte(d, 2) + parte(mm, 2) + parte(a, na));
  }
  double Valor(const char* nome, const String& atual, const String& proxima) const {
    return ValorArquivo(Campo(nome, atual, proxima));
  }
  TDateTime Data(const char* nome, const String& atual, const String& proxima, TDateTime padrao) const {
    std::string t(Campo(nome, atual, proxima));
    if (t.size() >= 2) t.insert(2, "/");
    if (t.size() >= 5) t.insert(5, "/");
    if (t.size() == 8) t.insert(6, "20");
    TDateTime d = 0;
    if (Funcoes::ValidaData(t) && TryStrToDate(t, d)) return d;
    return padrao;
  }

private:
  std::map<std::string, TPosicao> pos_;
};

// The registered account a file's account text names ("" when none).
String ContaCadastro(const String& texto) {
  if (Trim(texto).empty()) return {};
  String r = Primeiro("SELECT CONTA FROM " + Raiz("CADCONTA") + " WHERE CONTA = :C", {{"C", Variant(texto)}});
  if (!r.empty()) return r;
  std::string t;
  for (char c : std::string(texto))
    if (c != '-' && c != '.') t += c;
  if (SoDigitos(t)) {
    t.erase(0, std::min(t.find_first_not_of('0'), t.size() - 1));
  }
  while (t.size() > 2) {
    r = Primeiro("SELECT CONTA FROM " + Raiz("CADCONTA") + " WHERE CONTA LIKE :C ORDER BY CONTA",
                 {{"C", Variant(String("%" + t + "%"))}});
    if (!r.empty()) return r;
    t.pop_back();
  }
  return {};
}

bool ContaRegistrada(const String& conta) {
  return !Trim(conta).empty() &&
         TemLinha("SELECT CONTA FROM " + Raiz("CADCONTA") + " WHERE CONTA = :C", {{"C", Variant(conta)}});
}

String DescStatus(const String& s) {
  if (s == "A") return "Antecipação";
  if (s == "O") return "Orçamento";
  if (s == "C") return "Cancelada";
  if (s == "G") return "Agrupada";
  if (s == "D") return "Desdobrada";
  if (s == "DV") return "Devolução";
  return {};
}

// The instalment a line names: its number, else exactly one instalment with that bank number.
Funcoes::consulta::Linhas Parcela(const String& numero, const String& nrBanco, const String& nrBanco1) {
  const String base =
      "SELECT R.NUMERO, E.NOME, R.CODCLI, R.VALOR2, R.JUROS, R.VALOR2 + R.JUROS - R.DESCONTO - R.VALOR_PAGO - "
      "R.VAL_DEV, R.DT_VENCTO, R.TAXA, R.FATURA, R.CLASSE, S.CODIGO, S.DESCRICAO, S.DESCONTADA, R.STATUS FROM " +
      Raiz("RECEBER") + " R LEFT JOIN " + Raiz("ENTIDADE") + " E ON (E.CODCLI = R.CODCLI) LEFT JOIN " + Raiz("TABSIT") +
      " S ON (S.CODIGO = R.SITUACAO) WHERE ";
  if (!Trim(numero).empty()) {
    auto r = Abre(base + "R.NUMERO = :N", {{"N", Variant(numero)}}, 1);
    if (!r.empty()) return r;
  }
  for (const String& nr : {numero, nrBanco, nrBanco1}) {
    if (Trim(nr).empty()) continue;
    auto r = Abre(base + "R.NRBANCO = :N", {{"N", Variant(nr)}}, 2);
    if (r.size() == 1) return r;
    if (r.size() > 1) return {};  // several instalments carry it: none is taken on a guess
  }
  return {};
}

}  // namespace

TLeituraRetorno LeRetorno(const TParamRetorno& p, const std::vector<String>& linhas) {
  TLeituraRetorno r;
  const TLeitor leitor(p.Banco);
  const int n = int(linhas.size());
  r.TotalLinhas = n;
  String conta, ordem;
  int i = 0;
  while (i < n - 1) {
    const String& atual = linhas[size_t(i)];
    const String& proxima = linhas[size_t(i + 1)];
    const int tam = int(atual.size());
    const bool cabecalho = i == 0 || (i == 1 && tam == 240) || (i == n - 2 && tam == 240);
    try {
      if (cabecalho) {
        if (!ContaRegistrada(conta)) {
          ordem = leitor.Campo("ORDEM", atual, proxima);
          String c = leitor.Campo("CONTA", atual, proxima);
          const String dig = leitor.Campo("DIG_CONTA", atual, proxima);
          if (!dig.empty()) c += "-" + dig;
          conta = ContaCadastro(c);
        }
      } else {
        if (!ContaRegistrada(conta)) {
          String c = leitor.Campo("CONTA", atual, proxima);
          const String dig = leitor.Campo("DIG_CONTA", atual, proxima);
          if (!dig.empty()) c += "-" + dig;
          conta = ContaCadastro(c);
        }
        TTituloRetorno t;
        t.Linha = i + 1;
        t.CodOcorr = Copy(leitor.Campo("OCORRENCIA", atual, proxima), 1, 3);
        t.Motivo = Copy(leitor.Campo("MOTIVO", atual, proxima), 1, 2);
        const String numero = leitor.Campo("NUMERO", atual, proxima);
        t.Nr_Banco = Copy(leitor.Campo("NR_BANCO", atual, proxima), 1, 20);
        t.Nr_Banco1 = Copy(leitor.Campo("NR_BANCO1", atual, proxima), 1, 20);
        t.Obs = Copy(leitor.Campo("OBSERVACAO", atual, proxima), 1, 250);
        t.Carteira = leitor.Campo("CARTEIRA", atual, proxima);
        const String comp = leitor.Campo("COMP_CART", atual, proxima);
        if (!comp.empty()) t.Carteira += comp;
        t.Carteira = Copy(t.Carteira, 1, 3);
        const double valor = leitor.Valor("VALOR", atual, proxima);
        t.Juro = leitor.Valor("JURO", atual, proxima);
        const double juroPago = leitor.Valor("JURO_PAGO", atual, proxima);
        t.Acrescimo = leitor.Valor("ACRESCIMO", atual, proxima);
        t.Desconto = leitor.Valor("DESCONTO", atual, proxima);
        t.Tarifa = leitor.Valor("TARIFA", atual, proxima);
        t.Tarifa_Baixa = leitor.Valor("TARIFA_BAIXA", atual, proxima);
        t.Despesa = leitor.Valor("DESPESA", atual, proxima);
        t.Abatimento = leitor.Valor("ABATIMENTO", atual, proxima);
        t.Juro_Desc = leitor.Valor("JURO_DESC", atual, proxima);
        t.IOF = leitor.Valor("IOF", atual, proxima);
        t.Data = leitor.Data("DATA", atual, proxima, p.DataCont);
        t.Data_Cont = leitor.Data("DATA_CONT", atual, proxima, p.DataCont);
        if (t.CodOcorr.empty()) throw EConvertError("sem ocorrência");

        auto oc = Abre("SELECT O.DESCRICAO, O.SITUACAO, O.HISTORICO, S.DESCONTADA FROM " + Raiz("OCORRENCIA") +
                           " O LEFT JOIN " + Raiz("TABSIT") +
                           " S ON (S.CODIGO = O.SITUACAO) WHERE O.CODIGO = :C AND O.BANCO = :B AND O.CARTEIRA = :K"
                           " AND O.TIPO = 'E'" + String(t.Motivo.empty() ? "" : " AND O.MOTIVO = :M"),
                       t.Motivo.empty() ? Funcoes::consulta::Parametros{{"C", Variant(t.CodOcorr)},
                                                                        {"B", Variant(p.Banco)},
                                                                        {"K", Variant(t.Carteira)}}
                                        : Funcoes::consulta::Parametros{{"C", Variant(t.CodOcorr)},
                                                                        {"B", Variant(p.Banco)},
                                                                        {"K", Variant(t.Carteira)},
                                                                        {"M", Variant(t.Motivo)}},
                       1);
        if (!oc.empty()) {
          t.Ocorrencia = Texto(oc[0][0]);
          t.Situacao = Trim(Texto(oc[0][1]));
          t.Historico = Trim(Texto(oc[0][2]));
          t.Desc_Ocorr = Trim(Texto(oc[0][3]));
        }
        if (t.Historico.empty()) t.Historico = p.Historico;

        auto par = Parcela(numero, t.Nr_Banco, t.Nr_Banco1);
        double base = 0;
        if (!par.empty()) {
          const auto& l = par[0];
          t.Numero = Texto(l[0]);
          t.Cliente = Copy(Texto(l[1]), 1, 40);
          t.CodCli = Texto(l[2]);
          t.ValorDup = Numero(l[3]);
          base = Numero(l[3]) + Numero(l[4]);
          t.Valor = Arredonda2(Numero(l[5]));
          t.Data_Vencto = l[6].IsNull() ? 0 : l[6].AsDateTime();
          t.Taxa = Numero(l[7]);
          t.Nota_F = Copy(Texto(l[8]), 1, 6);
          t.Classe = Texto(l[9]);
          t.Sit_Dup = Texto(l[10]);
          t.Desc_Sit_Dup = Texto(l[11]);
          t.Descontada = Trim(Texto(l[12]));
          t.Status = Trim(Texto(l[13]));
        }
        t.VlrPago = Arredonda2(valor + juroPago);
        if (!par.empty() && t.VlrPago > base + 0.0049 && t.Juro + t.Acrescimo <= 0)
          t.Acrescimo = Arredonda2(t.VlrPago - base);
        if (!Trim(p.Classe).empty()) t.Classe = p.Classe;
        t.Conta = conta.empty() ? p.Conta : conta;
        t.Banco = p.Banco;
        t.Nombanco = p.NomeBanco;
        t.Arquivo = Copy(p.Arquivo, 1, 15);
        t.Ordem = Copy(ordem, 1, 10);
        t.Desc_Status = DescStatus(t.Status);
        if (t.Status == "C") r.Cancelada = true;
        r.Titulos.push_back(t);
      }
    } catch (const std::exception& e) {
      r.Ilegiveis.push_back("Linha " + IntToStr(i + 1) + ": " + String(e.what()));
    }
    i += tam == 240 ? 2 : 1;
    r.Importados = i;
  }
  std::stable_sort(r.Titulos.begin(), r.Titulos.end(), [](const TTituloRetorno& a, const TTituloRetorno& b) {
    return std::tie(a.CodOcorr, a.Carteira, a.Numero) < std::tie(b.CodOcorr, b.Carteira, b.Numero);
  });
  return r;
}

// ---------------------------------------------------------------- settlement

namespace {

bool Chave(const String& coluna, const TTituloRetorno& t, const String& banco) {
  String sql = "SELECT " + coluna + " FROM " + Raiz("OCORRENCIA") +
               " WHERE CODIGO = :C AND BANCO = :B AND CARTEIRA = :K";
  Funcoes::consulta::Parametros p{{"C", Variant(t.CodOcorr)}, {"B", Variant(banco)}, {"K", Variant(t.Carteira)}};
  if (!Trim(t.Motivo).empty()) {
    sql += " AND MOTIVO = :M";
    p.push_back({"M", Variant(t.Motivo)});
  }
  auto r = Abre(sql, p, 1);
  return !r.empty() && Trim(Texto(r[0][0])) == "S";
}

String ContaContabilClasse(const String& conta, const String& hist, const String& classe, const String& carteira,
                           const String& ocorrencia) {
  String sql = "SELECT CONTA_CONT FROM " + Raiz("CLASSE_CONTA") +
               " WHERE CONTA = :C AND HISTORICO = :H AND CLASSE = :L AND CARTEIRA = :K AND CODCLI = '0'";
  Funcoes::consulta::Parametros p{
      {"C", Variant(conta)}, {"H", Variant(hist)}, {"L", Variant(classe)}, {"K", Variant(carteira)}};
  if (!ocorrencia.empty()) {
    sql += " AND OCORRENCIA = :O";
    p.push_back({"O", Variant(ocorrencia)});
  }
  return Primeiro(sql, p);
}

String Num2(double v) { return FormatFloat("0.00", v); }

}  // namespace

TBaixaRetorno ConfirmaRetorno(const TParamRetorno& p, std::vector<TTituloRetorno> titulos) {
  if (Trim(p.Arquivo).empty()) throw Exception("Campo arquivo inválido.");
  TBaixaRetorno r;
  std::stable_sort(titulos.begin(), titulos.end(), [](const TTituloRetorno& a, const TTituloRetorno& b) {
    return std::tie(a.Data_Cont, a.CodOcorr, a.Carteira, a.Numero) <
           std::tie(b.Data_Cont, b.CodOcorr, b.Carteira, b.Numero);
  });
  const String docto = Copy(p.Arquivo, 1, 8);
  struct TMov {
    TDateTime Data;
    String Classe, Operacao, Historico, Lancto;
    double Valor = 0;
  };
  std::vector<TMov> movs;
  auto acha = [&](TDateTime d, const String& classe, const String& op) -> TMov* {
    for (auto& m : movs)
      if (m.Data == d && m.Classe == classe && m.Operacao == op) return &m;
    return nullptr;
  };

  TVXOperacao op(*Tabela->IBDatabase);
  String lancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  String classeDespesa =
      Primeiro("SELECT CODIGO FROM " + Raiz("SUBGRUPO") + " WHERE TIPO = :T ORDER BY CODIGO", {{"T", Variant("Despesas")}});
  for (const auto& t : titulos) {
    const bool existe = !Trim(t.Numero).empty() &&
                        TemLinha("SELECT NUMERO FROM " + Raiz("RECEBER") + " WHERE NUMERO = :N", {{"N", Variant(t.Numero)}});
    if (!existe) {
      r.Mensagens.push_back("Duplicata não encontrada. Número " + t.Numero + ".");
    } else {
      const bool baixa = Chave("BAIXA", t, p.Banco), lanca = Chave("LANCA", t, p.Banco),
                 contab = Chave("CONTAB", t, p.Banco);
      const double juroAcr = Arredonda2(t.Juro + t.Acrescimo);
      bool recusada = false;
      if (baixa) {
        auto s = Abre("SELECT VALOR2 + JUROS - DESCONTO - VAL_DEV - VALOR_PAGO FROM " + Raiz("RECEBER") +
                          " WHERE NUMERO = :N",
                      {{"N", Variant(t.Numero)}}, 1);
        const double saldo = Arredonda2(Numero(s[0][0]));
        const double principal = Arredonda2(t.VlrPago - t.Juro - t.Acrescimo - t.Desconto);
        if (saldo < principal) {
          r.Mensagens.push_back("Valor Excedido. Duplicata " + t.Numero + ".");
          recusada = true;
        }
      }
      if (!recusada) {
        if (lanca) {
          double bancoValor = t.VlrPago - t.Tarifa_Baixa;
          if (t.Descontada == "S") bancoValor = 0;
          if (t.Desc_Ocorr == "S") bancoValor = t.Valor - t.Juro_Desc - t.IOF;
          bancoValor = Arredonda2(bancoValor);
          if (bancoValor > 0) {
            if (TMov* m = acha(t.Data_Cont, t.Classe, "+")) {
              m->Valor += bancoValor;
            } else {
              lancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
              movs.push_back({t.Data_Cont, t.Classe, "+", t.Historico, lancto, bancoValor});
            }
          }
        }
        if (baixa) {
          Executa("UPDATE " + Raiz("RECEBER") +
                      " SET BANCO = :B, VALOR_PAGO = COALESCE(VALOR_PAGO, 0) + :V, DESCONTO = COALESCE(DESCONTO, 0) + :D,"
                      " JUROS = COALESCE(JUROS, 0) + :J WHERE NUMERO = :N",
                  {{"B", Variant(p.Banco)},
                   {"V", Variant(t.VlrPago)},
                   {"D", Variant(t.Desconto)},
                   {"J", Variant(juroAcr)},
                   {"N", Variant(t.Numero)}});
          if (!Trim(t.Obs).empty()) {
            const String obs = Primeiro("SELECT OBS FROM " + Raiz("RECEBER") + " WHERE NUMERO = :N", {{"N", Variant(t.Numero)}});
            Executa("UPDATE " + Raiz("RECEBER") + " SET OBS = :O WHERE NUMERO = :N",
                    {{"O", Variant(Copy(obs + t.Obs, 1, 250))}, {"N", Variant(t.Numero)}});
          }
          auto receberb = [&](double juros, double pago, double desconto, const char* comissao) {
            Executa("INSERT INTO " + Raiz("RECEBERB") +
                        " (LANCAMENTO, NUMERO, JUROS, VALOR_PAGO, DESCONTO, DT_CONT, DT_PAGTO, HISTORICO, COMISSAO)"
                        " VALUES (:L, :N, :J, :V, :D, :DC, :DP, :H, :C)",
                    {{"L", Variant(lancto)},
                     {"N", Variant(t.Numero)},
                     {"J", Variant(Arredonda2(juros))},
                     {"V", Variant(Arredonda2(pago))},
                     {"D", Variant(Arredonda2(desconto))},
                     {"DC", Dia(t.Data_Cont)},
                     {"DP", Dia(t.Data)},
                     {"H", Variant(Copy(t.Historico, 1, 4))},
                     {"C", Variant(String(comissao))}});
          };
          if (juroAcr > 0) {
            receberb(juroAcr, 0, 0, "N");
            receberb(0, juroAcr, 0, "N");
          }
          if (t.VlrPago > 0) receberb(0, t.VlrPago - juroAcr, t.Desconto, "S");
          ++r.Baixados;
        } else {
          const std::string nr(Trim(t.Nr_Banco));
          if (!nr.empty() && nr.find_first_not_of('0') != std::string::npos)
            Executa("UPDATE " + Raiz("RECEBER") + " SET NRBANCO = :R WHERE NUMERO = :N",
                    {{"R", Variant(String(nr))}, {"N", Variant(t.Numero)}});
          if (t.Despesa > 0) {
            Executa("UPDATE " + Raiz("RECEBER") + " SET DESPESAS = COALESCE(DESPESAS, 0) + :D WHERE NUMERO = :N",
                    {{"D", Variant(t.Despesa)}, {"N", Variant(t.Numero)}});
            if (classeDespesa.empty()) classeDespesa = t.Classe;
            if (TMov* m = acha(t.Data_Cont, classeDespesa, "-"))
              m->Valor += t.Despesa;
            else
              movs.push_back({t.Data_Cont, classeDespesa, "-", t.Historico, lancto, t.Despesa});
          }
        }
        if (contab) {
          const String cart = t.Carteira + "-" + t.CodOcorr;
          auto lanc = [&](const char* tipo, const String& sinal, double valor, const String& c, const String& d,
                          const String& carteira) {
            Contabil::LancaContabilidade(lancto, docto, t.Numero, c, d, sinal, tipo, t.Classe, t.Historico,
                                         Arredonda2(valor), t.Data_Cont, carteira, t.Cliente);
          };
          const double principal = t.VlrPago - juroAcr;
          if (t.Desc_Ocorr != "S" && principal > 0) lanc("RR", "+", principal, t.CodCli, t.Conta, cart);
          const double descontada = t.Valor - t.Juro_Desc - t.IOF;
          if (t.Desc_Ocorr == "S" && descontada > 0)
            lanc("CC", "+", descontada, ContaContabilClasse(t.Conta, t.Historico, t.Classe, t.Carteira, t.CodOcorr),
                 ContaContabilClasse(t.Conta, "0", "0", "0", ""), cart);
          if (juroAcr > 0) lanc("RJ", "+", juroAcr, t.CodCli, t.Conta, cart);
          if (t.Desconto > 0) lanc("RD", "+", t.Desconto, t.CodCli, t.CodCli, cart);
          if (t.Despesa > 0) lanc("RA", "+", t.Despesa, t.CodCli, t.CodCli, cart);
          if (t.Juro_Desc + t.IOF > 0) lanc("RC", "+", t.Juro_Desc + t.IOF, t.Conta, t.Conta, t.Carteira);
          if (t.Tarifa_Baixa > 0) lanc("RT", "-", t.Tarifa_Baixa, t.Conta, t.Conta, t.Carteira);
        }
      }
      if (!Trim(t.Situacao).empty() &&
          TemLinha("SELECT CODIGO FROM " + Raiz("TABSIT") + " WHERE CODIGO = :S", {{"S", Variant(Trim(t.Situacao))}}))
        Executa("UPDATE " + Raiz("RECEBER") + " SET SITUACAO = :S WHERE NUMERO = :N",
                {{"S", Variant(Trim(t.Situacao))}, {"N", Variant(t.Numero)}});
    }
    Funcoes::GeraLog("RECEBER",
                     t.CodOcorr + " - " + t.Ocorrencia + " | VALOR PAGO - " + FloatToStr(t.VlrPago) + " | JUROS - " +
                         Num2(t.Juro + t.Acrescimo) + " | DESPESAS - " + Num2(t.Despesa) + " | TARIFA - " + Num2(t.Tarifa),
                     Funcoes::oplMovimentacao, t.Numero);
  }
  const String conta = titulos.empty() ? p.Conta : titulos.back().Conta;
  for (const auto& m : movs) {
    Contabil::LancaContaCorrente(m.Lancto, docto, "", conta, m.Classe, m.Historico, "R",
                                 Funcoes::LancamentoPendente(conta, m.Historico), m.Operacao, "COBRANCA ESCRITURAL.",
                                 m.Valor, Date(), m.Data, m.Data, "");
    ++r.Movimentos;
  }
  Tabela->IBDatabase->CommitRetaining();
  return r;
}

}  // namespace cobranca
