#include "Posicao.h"

#include <cctype>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "vcl/variant.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

namespace posicao {

namespace {

struct TRowPos {
  String Campo, Mascara, Separador;
  int Inicio = 0, Tamanho = 0;
};

std::vector<TRowPos> Linhas(const String& banco) {
  std::vector<TRowPos> r;
  for (auto& l : Abre("SELECT CAMPO, INICIO, TAMANHO, MASCARA, SEPARADOR FROM " + Funcoes::DBLocal("POSICAO") +
                          " WHERE BANCO = :B AND TIPO = 'EX' ORDER BY INICIO",
                      {{"B", Variant(banco)}})) {
    TRowPos p;
    p.Campo = Trim(Texto(l[0]));
    p.Inicio = int(Numero(l[1]));
    p.Tamanho = int(Numero(l[2]));
    p.Mascara = Trim(Texto(l[3]));
    p.Separador = Texto(l[4]);
    r.push_back(p);
  }
  return r;
}

String Corta(const String& linha, int inicio, int tamanho) {
  if (inicio < 1 || tamanho <= 0) return {};
  return Trim(Copy(linha, inicio, tamanho));
}

const TRowPos* Acha(const std::vector<TRowPos>& rows, const char* campo) {
  for (const auto& r : rows)
    if (r.Campo == campo) return &r;
  return nullptr;
}

bool Inteiro(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

String Campo(const String& banco, const String& campo, const String& linha, String* mascara) {
  auto r = Abre("SELECT INICIO, TAMANHO, MASCARA FROM " + Funcoes::DBLocal("POSICAO") +
                    " WHERE BANCO = :B AND CAMPO = :C AND TIPO = 'EX'",
                {{"B", Variant(banco)}, {"C", Variant(campo)}}, 1);
  if (r.empty()) {
    if (mascara) *mascara = String();
    return {};
  }
  if (mascara) *mascara = Trim(Texto(r[0][2]));
  return Corta(linha, int(Numero(r[0][0])), int(Numero(r[0][1])));
}

TDateTime DataMascara(const String& texto, const String& mascara) {
  String dia, mes, ano;
  if (Trim(mascara).empty()) {
    ano = Copy(texto, 1, 4);
    mes = Copy(texto, 5, 2);
    dia = Copy(texto, 7, 2);
  } else {
    const std::string m(mascara);
    const size_t d = m.find('D'), mm = m.find('M'), a = m.find('A');
    int nA = 0;
    for (char c : m) nA += c == 'A';
    if (d != std::string::npos) dia = Copy(texto, int(d) + 1, 2);
    if (mm != std::string::npos) mes = Copy(texto, int(mm) + 1, 2);
    if (a != std::string::npos) ano = Copy(texto, int(a) + 1, nA);
  }
  TDateTime r = 0;
  const std::string sd(Trim(dia)), sm(Trim(mes)), sa(Trim(ano));
  if (!Inteiro(sd) || !Inteiro(sm) || !Inteiro(sa)) throw Exception("'" + texto + "' não é uma data válida.");
  int y = std::stoi(sa);
  if (sa.size() <= 2) y += y < 50 ? 2000 : 1900;
  if (!TryEncodeDate(y, std::stoi(sm), std::stoi(sd), r)) throw Exception("'" + texto + "' não é uma data válida.");
  return r;
}

double ValorImplicito(const String& texto) {
  const std::string s(Trim(texto));
  if (!Inteiro(s)) throw Exception("'" + texto + "' não é um valor válido.");
  return double(std::stoll(s)) / 100.0;
}

String ContaArquivo(const String& texto) {
  std::string s;
  for (char c : std::string(texto))
    if (c != '-' && c != '.') s += c;
  if (Inteiro(s)) {
    const size_t nz = s.find_first_not_of('0');
    s = nz == std::string::npos ? "0" : s.substr(nz);
  }
  const String cadconta = Funcoes::DBLocal("CADCONTA");
  for (size_t n = s.size(); n >= 3 && n > 0; --n) {
    auto r = Abre("SELECT CONTA FROM " + cadconta + " WHERE CONTA LIKE :P ORDER BY CONTA",
                  {{"P", Variant("%" + s.substr(0, n) + "%")}}, 1);
    if (!r.empty()) return Texto(r[0][0]);
  }
  return {};
}

TLeitura LeExtrato(const String& conta, const String& banco, const std::vector<String>& linhas) {
  TLeitura r;
  const auto rows = Linhas(banco);
  const String sep = rows.empty() ? String() : Copy(rows.front().Separador, 1, 1);
  auto campo = [&](const char* nome, const String& linha, String* mascara = nullptr) {
    const TRowPos* p = Acha(rows, nome);
    if (mascara) *mascara = p ? p->Mascara : String();
    return p ? Corta(linha, p->Inicio, p->Tamanho) : String();
  };
  for (size_t i = 1; i < linhas.size(); ++i) {
    const String& linha = linhas[i];
    const String numLinha = IntToStr(int64_t(i + 1));
    if (Trim(linha).empty()) continue;
    TLinhaExtrato e;
    try {
      if (!Trim(sep).empty() && linha.find(std::string(sep)) != std::string::npos) {
        String contaTxt, valorTxt;
        std::string resto = std::string(linha) + std::string(sep);
        size_t k = 0;
        while (true) {
          const size_t pos = resto.find(std::string(sep));
          if (pos == std::string::npos) break;
          std::string peca = resto.substr(0, pos);
          resto = resto.substr(pos + 1);
          std::string limpa;
          for (char c : peca)
            if (c != '"' && c != '.') limpa += c;
          const String v = Trim(limpa);
          const TRowPos& row = rows[std::min(k, rows.size() - 1)];
          ++k;
          const String& c = row.Campo;
          if (c == "DOCTO") e.Docto = v;
          else if (c == "DT_CONT") e.Data = DataMascara(v, row.Mascara);
          else if (c == "VALOR") valorTxt = v;
          else if (c == "OPERACAO") e.Operacao = v;
          else if (c == "OBSERVACAO") e.Obs = v;
          else if (c == "OBSERVACAO2") e.Obs = e.Obs + ". " + v;
          else if (c == "CONTA") contaTxt = v;
          else if (c == "DIG_CONTA" && !v.empty()) contaTxt = contaTxt + "-" + v;
          else if (c == "CHAVE") e.Chave = v;
          if (resto.empty()) break;
        }
        e.Conta = ContaArquivo(contaTxt);
        if (e.Conta != conta) {
          ++r.Ignoradas;
          continue;
        }
        e.Valor = ValorImplicito(valorTxt);
      } else {
        String contaTxt = campo("CONTA", linha);
        const String dig = campo("DIG_CONTA", linha);
        if (!dig.empty()) contaTxt = contaTxt + "-" + dig;
        e.Chave = campo("CHAVE", linha);
        const String importa = campo("IMPORTA", linha);
        e.Conta = ContaArquivo(contaTxt);
        if (Trim(e.Chave).empty() || Trim(importa) == "*" || e.Conta != conta) {
          ++r.Ignoradas;
          continue;
        }
        e.Docto = campo("DOCTO", linha);
        String mascara;
        const String data = campo("DT_CONT", linha, &mascara);
        e.Data = DataMascara(data, mascara);
        e.Valor = ValorImplicito(campo("VALOR", linha));
        e.Operacao = campo("OPERACAO", linha);
        if (e.Operacao == "+") e.Operacao = "C";
        else if (e.Operacao == "-") e.Operacao = "D";
        e.Obs = campo("OBSERVACAO", linha) + ". " + campo("OBSERVACAO2", linha);
      }
    } catch (const Exception& ex) {
      throw Exception("Linha " + numLinha + ": " + ex.Message);
    }
    r.Linhas.push_back(std::move(e));
  }
  return r;
}

}  // namespace posicao
