#include "Ofx.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "vcl/strings.h"

using namespace vcl;

namespace ofx {

namespace {

struct TNo {
  String Nome;
  String Valor;
  bool TemValor = false;
  int Linha = 1;
  std::vector<std::unique_ptr<TNo>> Filhos;
  const TNo* Filho(const char* nome) const {
    for (const auto& f : Filhos)
      if (f->Nome == nome) return f.get();
    return nullptr;
  }
  String Texto(const char* nome) const {
    const TNo* f = Filho(nome);
    return f ? f->Valor : String();
  }
};

String Maiusculas(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
  return String(r);
}

String Entidades(const std::string& s) {
  if (s.find('&') == std::string::npos) return String(s);
  static const std::pair<const char*, const char*> kEnt[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", " "}};
  std::string r;
  for (size_t i = 0; i < s.size();) {
    bool trocou = false;
    if (s[i] == '&')
      for (const auto& [e, t] : kEnt)
        if (s.compare(i, std::strlen(e), e) == 0) {
          r += t;
          i += std::strlen(e);
          trocou = true;
          break;
        }
    if (!trocou) r += s[i++];
  }
  return String(r);
}

std::string Apara(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

// The element tree of the text from "<OFX>" on. An SGML element with a value and no children is
// closed by the next tag; a closing tag closes every element still open above its own.
std::unique_ptr<TNo> Arvore(const std::string& t, size_t inicio, int linhaInicio) {
  auto raiz = std::make_unique<TNo>();
  std::vector<TNo*> pilha{raiz.get()};
  int linha = linhaInicio;
  size_t i = inicio;
  auto avanca = [&](size_t ate) {
    for (; i < ate && i < t.size(); ++i)
      if (t[i] == '\n') ++linha;
  };
  while (i < t.size()) {
    const size_t lt = t.find('<', i);
    if (lt == std::string::npos) break;
    // Text before the tag: the value of the element just opened.
    const std::string texto = Apara(std::string_view(t).substr(i, lt - i));
    if (!texto.empty() && pilha.size() > 1 && pilha.back()->Filhos.empty() && !pilha.back()->TemValor) {
      pilha.back()->Valor = Entidades(texto);
      pilha.back()->TemValor = true;
    }
    avanca(lt);
    if (t.compare(lt, 4, "<!--") == 0) {
      const size_t fim = t.find("-->", lt);
      avanca(fim == std::string::npos ? t.size() : fim + 3);
      continue;
    }
    const size_t gt = t.find('>', lt);
    if (gt == std::string::npos) break;
    std::string tag = Apara(std::string_view(t).substr(lt + 1, gt - lt - 1));
    const int linhaTag = linha;
    avanca(gt + 1);
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
    const bool fecha = tag[0] == '/';
    bool vazio = !fecha && tag.back() == '/';
    if (fecha) tag.erase(0, 1);
    if (vazio) tag.pop_back();
    const size_t esp = tag.find_first_of(" \t\r\n");
    if (esp != std::string::npos) tag.erase(esp);
    const String nome = Maiusculas(Apara(tag));
    // An open leaf with a value closes before any other tag than its own end.
    if (pilha.size() > 1 && pilha.back()->TemValor && pilha.back()->Filhos.empty() &&
        !(fecha && pilha.back()->Nome == nome))
      pilha.pop_back();
    if (fecha) {
      for (size_t k = pilha.size(); k-- > 1;)
        if (pilha[k]->Nome == nome) {
          pilha.resize(k);
          break;
        }
      continue;
    }
    auto no = std::make_unique<TNo>();
    no->Nome = nome;
    no->Linha = linhaTag;
    TNo* p = no.get();
    pilha.back()->Filhos.push_back(std::move(no));
    if (!vazio) pilha.push_back(p);
  }
  return raiz;
}

void Busca(const TNo& no, const char* nome, std::vector<const TNo*>& out) {
  for (const auto& f : no.Filhos) {
    if (f->Nome == nome) out.push_back(f.get());
    Busca(*f, nome, out);
  }
}

const TNo* Primeiro(const TNo& no, const char* nome) {
  std::vector<const TNo*> v;
  Busca(no, nome, v);
  return v.empty() ? nullptr : v.front();
}

}  // namespace

bool Valor(const String& texto, double& valor) {
  std::string s = Apara(texto);
  if (s.empty()) return false;
  bool negativo = false;
  if (s[0] == '-' || s[0] == '+') {
    negativo = s[0] == '-';
    s = Apara(s.substr(1));
  }
  const size_t dec = s.find_last_of(".,");
  std::string inteiro = dec == std::string::npos ? s : s.substr(0, dec);
  const std::string fracao = dec == std::string::npos ? std::string() : s.substr(dec + 1);
  // Thousands separators only when they differ from the decimal one.
  if (dec != std::string::npos) {
    const char sepDec = s[dec];
    std::string limpo;
    for (char c : inteiro) {
      if ((c == '.' || c == ',') && c != sepDec) continue;
      limpo += c;
    }
    inteiro = limpo;
  }
  if (inteiro.empty() && fracao.empty()) return false;
  for (char c : inteiro + fracao)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const std::string num = (inteiro.empty() ? "0" : inteiro) + "." + (fracao.empty() ? "0" : fracao);
  valor = std::strtod(num.c_str(), nullptr);
  if (negativo) valor = -valor;
  return true;
}

bool Data(const String& texto, TDateTime& data) {
  const std::string s = Apara(texto);
  if (s.size() < 8) return false;
  for (int i = 0; i < 8; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  const int ano = std::stoi(s.substr(0, 4)), mes = std::stoi(s.substr(4, 2)), dia = std::stoi(s.substr(6, 2));
  return TryEncodeDate(ano, mes, dia, data);
}

TExtratoOfx Le(const String& bytes) {
  std::string t(bytes);
  // The SGML header names the character set; an XML file is UTF-8 unless it says otherwise.
  const String cabecalho = Maiusculas(t.substr(0, std::min<size_t>(t.size(), 600)));
  const bool utf8 = cabecalho.find("CHARSET:UTF-8") != std::string::npos ||
                    cabecalho.find("ENCODING=\"UTF-8\"") != std::string::npos ||
                    cabecalho.find("ENCODING:UTF-8") != std::string::npos;
  const bool ansi = cabecalho.find("CHARSET:1252") != std::string::npos ||
                    cabecalho.find("WINDOWS-1252") != std::string::npos ||
                    cabecalho.find("ISO-8859-1") != std::string::npos;
  if (!utf8 && (ansi || !IsValidUtf8(t))) t = std::string(Win1252ToUtf8(t));
  const String upper = Maiusculas(t);
  const size_t ini = upper.find("<OFX>");
  if (ini == std::string::npos) throw EOfx("Arquivo OFX inválido: elemento <OFX> não encontrado.");
  int linha = 1;
  for (size_t k = 0; k < ini; ++k)
    if (t[k] == '\n') ++linha;
  auto raiz = Arvore(t, ini, linha);
  const TNo* ofx = raiz->Filho("OFX");
  if (!ofx) throw EOfx("Arquivo OFX inválido: elemento <OFX> não encontrado.");

  TExtratoOfx r;
  if (const TNo* b = Primeiro(*ofx, "BANKID")) r.Banco = b->Valor;
  if (const TNo* c = Primeiro(*ofx, "ACCTID")) r.Conta = c->Valor;
  if (const TNo* d = Primeiro(*ofx, "DTSERVER"))
    if (!Data(d->Valor, r.DataServidor)) r.DataServidor = 0;
  std::vector<const TNo*> trns;
  Busca(*ofx, "STMTTRN", trns);
  for (const TNo* n : trns) {
    TTransacao tr;
    tr.Linha = n->Linha;
    tr.Tipo = n->Texto("TRNTYPE");
    tr.Id = n->Texto("FITID");
    tr.Cheque = n->Texto("CHECKNUM");
    tr.Memo = n->Texto("MEMO");
    tr.Nome = n->Texto("NAME");
    const TNo* dt = n->Filho("DTPOSTED");
    if (!dt || !Data(dt->Valor, tr.Data))
      throw EOfx("Data inválida na linha " + IntToStr(dt ? dt->Linha : n->Linha) + ": '" + (dt ? dt->Valor : String()) +
                 "'.");
    const TNo* v = n->Filho("TRNAMT");
    if (!v || !Valor(v->Valor, tr.Valor))
      throw EOfx("Valor inválido na linha " + IntToStr(v ? v->Linha : n->Linha) + ": '" + (v ? v->Valor : String()) +
                 "'.");
    r.Transacoes.push_back(std::move(tr));
  }
  return r;
}

}  // namespace ofx
