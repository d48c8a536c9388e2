// Screen layouts: the parser of the ".form" text (LAYOUT.md), the loader that builds a screen's
// component tree from it, and the registry of the files compiled into the loaded packages.
#include "vcl/layout.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "rtl/utf_internal.h"
#include "vcl/forms.h"

namespace vcl {

namespace {

// ---------------------------------------------------------------- syntax tree

struct Valor;
struct Propriedade;

struct Item {
  std::vector<Propriedade> props;
};

struct Valor {
  enum Tipo { Texto, Inteiro, Real, Nome, Conjunto, Lista, Colecao } tipo = Texto;
  String texto;  // the value as written (text without quotes, name, number)
  int64_t inteiro = 0;
  double real = 0;
  std::vector<Valor> itens;  // set and list elements
  std::vector<Item> colecao;
};

struct Propriedade {
  String nome;
  Valor valor;
  int linha = 0;
};

struct No {
  bool herdado = false;
  String nome, classe;
  int linha = 0;
  std::vector<Propriedade> props;
  std::vector<No> filhos;
};

[[noreturn]] void Falha(const String& arquivo, int linha, const String& texto) {
  throw ELayoutError("Layout " + arquivo + ", linha " + IntToStr(linha) + ": " + texto + ".");
}

// ---------------------------------------------------------------- tokens

struct Token {
  enum Tipo { Fim, Nome, Texto, Numero, Simbolo } tipo = Fim;
  String texto;  // name, decoded text, number as written, or the symbol
  int linha = 0;
};

class Leitor {
public:
  Leitor(std::string_view arquivo, std::string_view texto) : arquivo_(arquivo), s_(texto) { Avanca(); }

  const Token& Atual() const { return atual_; }
  Token Proximo() {
    Token t = atual_;
    Avanca();
    return t;
  }
  [[noreturn]] void Erro(const String& texto) const { Falha(arquivo_, atual_.linha, texto); }
  [[noreturn]] void Esperado(const String& oque) const {
    Erro("esperado " + oque + " e não " + (atual_.tipo == Token::Fim ? String("o fim do arquivo") : "'" + atual_.texto + "'"));
  }
  bool EhSimbolo(char c) const { return atual_.tipo == Token::Simbolo && atual_.texto[0] == c; }
  bool EhPalavra(const char* p) const { return atual_.tipo == Token::Nome && SameText(atual_.texto, p); }
  void Simbolo(char c) {
    if (!EhSimbolo(c)) Esperado(String("'") + c + "'");
    Avanca();
  }
  String Nome(const char* oque) {
    if (atual_.tipo != Token::Nome) Esperado(oque);
    return Proximo().texto;
  }
  const String& Arquivo() const { return arquivo_; }

private:
  void Avanca() {
    Pula();
    atual_ = Token{};
    atual_.linha = linha_;
    if (p_ >= s_.size()) return;
    const char c = s_[p_];
    auto letra = [](char ch) { return ch == '_' || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
    auto digito = [](char ch) { return ch >= '0' && ch <= '9'; };
    if (letra(c)) {
      size_t i = p_;
      while (i < s_.size() && (letra(s_[i]) || digito(s_[i]) || (s_[i] == '.' && i + 1 < s_.size() && letra(s_[i + 1]))))
        ++i;
      atual_.tipo = Token::Nome;
      atual_.texto = String(s_.substr(p_, i - p_));
      p_ = i;
    } else if (digito(c) || ((c == '-' || c == '+') && p_ + 1 < s_.size() && digito(s_[p_ + 1]))) {
      size_t i = p_ + 1;
      while (i < s_.size() && (digito(s_[i]) || (s_[i] == '.' && i + 1 < s_.size() && digito(s_[i + 1])))) ++i;
      atual_.tipo = Token::Numero;
      atual_.texto = String(s_.substr(p_, i - p_));
      p_ = i;
    } else if (c == '$' && p_ + 1 < s_.size() && isxdigit((unsigned char)s_[p_ + 1])) {
      size_t i = p_ + 1;
      while (i < s_.size() && isxdigit((unsigned char)s_[i])) ++i;
      atual_.tipo = Token::Numero;
      atual_.texto = String(s_.substr(p_, i - p_));
      p_ = i;
    } else if (c == '\'' || c == '#') {
      atual_.tipo = Token::Texto;
      atual_.texto = LeTexto();
    } else {
      atual_.tipo = Token::Simbolo;
      atual_.texto = String(1, c);
      ++p_;
    }
  }

  // 'text' and #code parts written together: 'a''b'#13#10'c'.
  String LeTexto() {
    String out;
    while (p_ < s_.size() && (s_[p_] == '\'' || s_[p_] == '#')) {
      if (s_[p_] == '#') {
        size_t i = p_ + 1;
        uint32_t cp = 0;
        bool hex = i < s_.size() && s_[i] == '$';
        if (hex) ++i;
        size_t inicio = i;
        while (i < s_.size() && (hex ? isxdigit((unsigned char)s_[i]) : isdigit((unsigned char)s_[i]))) {
          cp = cp * (hex ? 16 : 10) + uint32_t(isdigit((unsigned char)s_[i]) ? s_[i] - '0' : (tolower(s_[i]) - 'a' + 10));
          ++i;
        }
        if (i == inicio || cp > 0x10FFFF) Falha(arquivo_, linha_, "código de caractere inválido");
        out += detail::ToU8(std::u32string(1, char32_t(cp)));
        p_ = i;
        continue;
      }
      ++p_;
      while (true) {
        if (p_ >= s_.size() || s_[p_] == '\n') Falha(arquivo_, linha_, "texto sem o apóstrofo final");
        if (s_[p_] == '\'') {
          if (p_ + 1 < s_.size() && s_[p_ + 1] == '\'') {
            out += '\'';
            p_ += 2;
            continue;
          }
          ++p_;
          break;
        }
        out += s_[p_++];
      }
    }
    return out;
  }

  void Pula() {
    while (p_ < s_.size()) {
      char c = s_[p_];
      if (c == '\n') {
        ++linha_;
        ++p_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++p_;
      } else if (c == '/' && p_ + 1 < s_.size() && s_[p_ + 1] == '/') {
        while (p_ < s_.size() && s_[p_] != '\n') ++p_;
      } else {
        break;
      }
    }
  }

  String arquivo_;
  std::string_view s_;
  size_t p_ = 0;
  int linha_ = 1;
  Token atual_;
};

// ---------------------------------------------------------------- parser

Valor LeValor(Leitor& l);

std::vector<Propriedade> LePropriedades(Leitor& l, bool noObjeto) {
  std::vector<Propriedade> out;
  while (!l.EhPalavra("end") && !(noObjeto && (l.EhPalavra("object") || l.EhPalavra("inherited")))) {
    Propriedade p;
    p.linha = l.Atual().linha;
    p.nome = l.Nome("um nome de propriedade ou 'end'");
    l.Simbolo('=');
    p.valor = LeValor(l);
    out.push_back(std::move(p));
  }
  return out;
}

Valor LeValor(Leitor& l) {
  Valor v;
  const Token& t = l.Atual();
  if (t.tipo == Token::Texto) {
    v.tipo = Valor::Texto;
    v.texto = l.Proximo().texto;
    while (l.EhSimbolo('+')) {
      l.Proximo();
      if (l.Atual().tipo != Token::Texto) l.Esperado("um texto depois de '+'");
      v.texto += l.Proximo().texto;
    }
  } else if (t.tipo == Token::Numero) {
    const int linha = t.linha;
    v.texto = l.Proximo().texto;
    const char* ini = v.texto.data() + (v.texto[0] == '+' || v.texto[0] == '$' ? 1 : 0);
    const char* fim = v.texto.data() + v.texto.size();
    std::from_chars_result r;
    if (v.texto.find('.') != String::npos) {
      v.tipo = Valor::Real;
      r = std::from_chars(ini, fim, v.real);
    } else {
      v.tipo = Valor::Inteiro;
      r = std::from_chars(ini, fim, v.inteiro, v.texto[0] == '$' ? 16 : 10);
    }
    if (r.ec != std::errc() || r.ptr != fim) Falha(l.Arquivo(), linha, "número inválido '" + v.texto + "'");
  } else if (t.tipo == Token::Nome) {
    v.tipo = Valor::Nome;
    v.texto = l.Proximo().texto;
  } else if (l.EhSimbolo('[')) {
    v.tipo = Valor::Conjunto;
    l.Proximo();
    while (!l.EhSimbolo(']')) {
      Valor e;
      e.tipo = Valor::Nome;
      e.texto = l.Nome("um nome ou ']'");
      v.itens.push_back(e);
      if (!l.EhSimbolo(']')) l.Simbolo(',');
    }
    l.Proximo();
  } else if (l.EhSimbolo('(')) {
    v.tipo = Valor::Lista;
    l.Proximo();
    while (!l.EhSimbolo(')')) {
      if (l.Atual().tipo == Token::Simbolo || l.Atual().tipo == Token::Fim) l.Esperado("um item ou ')'");
      v.itens.push_back(LeValor(l));
    }
    l.Proximo();
  } else if (l.EhSimbolo('<')) {
    v.tipo = Valor::Colecao;
    l.Proximo();
    while (!l.EhSimbolo('>')) {
      if (!l.EhPalavra("item")) l.Esperado("'item' ou '>'");
      l.Proximo();
      Item it;
      it.props = LePropriedades(l, false);
      l.Proximo();  // end
      v.colecao.push_back(std::move(it));
    }
    l.Proximo();
  } else {
    l.Esperado("um valor");
  }
  return v;
}

No LeObjeto(Leitor& l) {
  No n;
  n.linha = l.Atual().linha;
  if (l.EhPalavra("inherited"))
    n.herdado = true;
  else if (!l.EhPalavra("object"))
    l.Esperado("'object' ou 'inherited'");
  l.Proximo();
  n.nome = l.Nome("o nome do componente");
  l.Simbolo(':');
  n.classe = l.Nome("o nome da classe");
  while (true) {
    auto props = LePropriedades(l, true);
    for (auto& p : props) n.props.push_back(std::move(p));
    if (l.EhPalavra("end")) break;
    n.filhos.push_back(LeObjeto(l));
  }
  l.Proximo();
  return n;
}

No LeLayout(std::string_view arquivo, std::string_view texto) {
  Leitor l(arquivo, texto);
  No raiz = LeObjeto(l);
  if (l.Atual().tipo != Token::Fim) l.Esperado("o fim do arquivo");
  return raiz;
}

// ---------------------------------------------------------------- package files

struct Pacote {
  String nome;
  const TPackageFile* arquivos;
  size_t quantos;
  bool teste;
  const TPackageFiles* dono;
};

// Shared by every thread: packages add their files as they load and take them away as they unload,
// while sessions read them.
std::shared_mutex& TravaPacotes() {
  static std::shared_mutex m;
  return m;
}

std::vector<Pacote>& Pacotes() {
  static std::vector<Pacote> p;
  return p;
}

bool Termina(std::string_view s, std::string_view fim) {
  return s.size() >= fim.size() && SameText(s.substr(s.size() - fim.size()), fim);
}

// The layout whose root class is className, among every loaded package; nullptr when none.
const TPackageFile* AchaLayout(std::string_view className) {
  std::shared_lock trava(TravaPacotes());
  const TPackageFile* achado = nullptr;
  for (const Pacote& p : Pacotes())
    for (size_t i = 0; i < p.quantos; ++i) {
      const TPackageFile& f = p.arquivos[i];
      if (!Termina(f.Name, ".form") || !SameText(LayoutClassName(f), className)) continue;
      if (achado)
        throw ELayoutError("Os layouts " + String(achado->Name) + " e " + f.Name + " são ambos de " + String(className) +
                           ".");
      achado = &f;
    }
  return achado;
}

std::vector<TFindGlobalComponent>& Buscadores() {
  static std::vector<TFindGlobalComponent> b;
  return b;
}

// ---------------------------------------------------------------- loader

class Carga {
public:
  Carga(TComponent& raiz, const TLayoutBindings& tabela) : raiz_(raiz), tabela_(tabela) {}

  // Applies the layout of the table's class (and, for an inherited one, its ancestors' first).
  void Aplica(const TLayoutBindings& tabela, const String& arquivo, const No& no) {
    if (no.herdado) {
      if (!tabela.Ancestor) Falha(arquivo, no.linha, String(tabela.ClassName) + " não deriva de uma tela com layout");
      const TLayoutBindings& anc = tabela.Ancestor();
      const TPackageFile* f = AchaLayout(anc.ClassName);
      if (!f) Falha(arquivo, no.linha, "layout de " + String(anc.ClassName) + " não encontrado");
      Aplica(anc, f->Name, LeLayout(f->Name, f->Text));
    }
    if (!SameText(no.classe, tabela.ClassName))
      Falha(arquivo, no.linha, "o layout é de " + no.classe + " e não de " + tabela.ClassName);
    arquivo_ = arquivo;
    try {
      raiz_.SetName(no.nome);
    } catch (const Exception& e) {
      Falha(arquivo, no.linha, e.Message);
    }
    std::vector<std::pair<const No*, TComponent*>> feitos;
    for (const No& f : no.filhos) Cria(f, raiz_, feitos);
    Propriedades(no.props, raiz_);
    for (auto& [n, c] : feitos) Propriedades(n->props, *c);
    linhaRaiz_ = no.linha;
  }

  // Stores the members of the table and of its ancestors.
  void Membros() {
    for (const TLayoutBindings* t = &tabela_; t; t = t->Ancestor ? &t->Ancestor() : nullptr)
      for (size_t i = 0; i < t->Count; ++i) {
        const TLayoutBinding& b = t->Items[i];
        if (!b.SetMember) continue;
        TComponent* c = raiz_.FindComponent(b.Name);
        if (!c)
          Falha(arquivo_, linhaRaiz_,
                "componente '" + String(b.Name) + "' de " + tabela_.ClassName + " não está no layout");
        if (!b.SetMember(raiz_, c)) {
          auto it = linhas_.find(c);
          Falha(arquivo_, it == linhas_.end() ? linhaRaiz_ : it->second,
                "'" + String(b.Name) + "' é " + c->ClassName() + ", que não serve para o membro de " + tabela_.ClassName);
        }
      }
  }

private:
  void Cria(const No& no, TComponent& pai, std::vector<std::pair<const No*, TComponent*>>& feitos) {
    TComponent* c = nullptr;
    if (no.herdado) {
      c = raiz_.FindComponent(no.nome);
      if (!c) Falha(arquivo_, no.linha, "componente desconhecido '" + no.nome + "'");
      if (!SameText(c->ClassName(), no.classe))
        Falha(arquivo_, no.linha, "'" + no.nome + "' é " + c->ClassName() + " e não " + no.classe);
      // Written inside another control than its ancestor's: the control moves there.
      auto* controle = dynamic_cast<TControl*>(c);
      if (controle && &pai != &raiz_ && controle->Parent() != dynamic_cast<TWinControl*>(&pai)) {
        try {
          c->SetParentComponent(&pai);
        } catch (const Exception&) {
          Falha(arquivo_, no.linha, "'" + no.nome + "' (" + no.classe + ") não pode ficar dentro de '" + pai.Name() + "'");
        }
      }
    } else {
      const TClassInfo* ci = FindClassInfo(no.classe);
      if (!ci) Falha(arquivo_, no.linha, "classe desconhecida '" + no.classe + "'");
      try {
        c = CreateComponentByClassName(no.classe, &raiz_);
      } catch (const Exception& e) {
        Falha(arquivo_, no.linha, "'" + no.nome + "' (" + no.classe + "): " + e.Message);
      }
      try {
        c->SetName(no.nome);
      } catch (const Exception& e) {
        Falha(arquivo_, no.linha, e.Message);
      }
      if (&pai != &raiz_ || dynamic_cast<TControl*>(c)) {
        try {
          c->SetParentComponent(&pai);
        } catch (const Exception&) {
          Falha(arquivo_, no.linha, "'" + no.nome + "' (" + no.classe + ") não pode ficar dentro de '" + pai.Name() + "'");
        }
      }
    }
    linhas_[c] = no.linha;
    feitos.emplace_back(&no, c);
    for (const No& f : no.filhos) Cria(f, *c, feitos);
  }

  void Propriedades(const std::vector<Propriedade>& props, TComponent& c) {
    for (const Propriedade& p : props) Propriedade1(p, c);
  }

  void Propriedade1(const Propriedade& p, TComponent& c) {
    String nome = p.nome;
    if (p.valor.tipo == Valor::Lista && Termina(nome, ".Strings")) nome.resize(nome.size() - 8);
    if (const TEventInfo* ev = c.FindEventInfo(nome)) return Evento(p, c, *ev);
    const TPropInfo* info = c.FindPropInfo(nome);
    if (!info) Falha(arquivo_, p.linha, "propriedade desconhecida '" + p.nome + "' em " + c.ClassName());
    if (info->Items) return Colecao(p, c, *info->Items);
    if (info->SetRef) return Referencia(p, c, *info);
    if (!info->Set) Falha(arquivo_, p.linha, "propriedade somente leitura '" + p.nome + "' em " + c.ClassName());
    if (p.valor.tipo == Valor::Colecao) Invalido(p, c);
    try {
      info->Set(c, Converte(p.valor));
    } catch (const ELayoutError&) {
      throw;
    } catch (const std::exception&) {
      Invalido(p, c);
    }
  }

  [[noreturn]] void Invalido(const Propriedade& p, const TComponent& c) {
    Falha(arquivo_, p.linha, "valor inválido '" + Escrito(p.valor) + "' para " + p.nome + " em " + c.ClassName());
  }

  static String Escrito(const Valor& v) {
    switch (v.tipo) {
      case Valor::Conjunto:
      case Valor::Lista: {
        String r = v.tipo == Valor::Conjunto ? "[" : "(";
        for (size_t i = 0; i < v.itens.size(); ++i) r += (i ? ", " : "") + Escrito(v.itens[i]);
        return r + (v.tipo == Valor::Conjunto ? "]" : ")");
      }
      case Valor::Colecao: return "<...>";
      default: return v.texto;
    }
  }

  static Variant Converte(const Valor& v) {
    switch (v.tipo) {
      case Valor::Inteiro: return Variant((long long)v.inteiro);
      case Valor::Real: return Variant(v.real);
      case Valor::Nome:
        if (SameText(v.texto, "True")) return Variant(true);
        if (SameText(v.texto, "False")) return Variant(false);
        return Variant(v.texto);
      case Valor::Conjunto: return Variant(Escrito(v));
      case Valor::Lista: {
        String r;
        for (const Valor& i : v.itens) r += i.texto + "\n";
        return Variant(r);
      }
      default: return Variant(v.texto);
    }
  }

  void Colecao(const Propriedade& p, TComponent& c, const TCollectionInfo& col) {
    if (p.valor.tipo != Valor::Colecao) Invalido(p, c);
    col.Clear(c);
    for (const Item& it : p.valor.colecao) {
      void* item = col.Add(c);
      for (const Propriedade& ip : it.props) {
        String nome = ip.nome;
        if (ip.valor.tipo == Valor::Lista && Termina(nome, ".Strings")) nome.resize(nome.size() - 8);
        const TItemPropInfo* info = nullptr;
        for (const TCollectionInfo* ci = &col; ci && !info; ci = ci->Base)
          for (size_t i = 0; i < ci->Count && !info; ++i)
            if (SameText(ci->Props[i].Name, nome)) info = &ci->Props[i];
        if (!info) Falha(arquivo_, ip.linha, "propriedade desconhecida '" + ip.nome + "' em " + p.nome + " de " + c.ClassName());
        if (ip.valor.tipo == Valor::Colecao) Invalido(ip, c);
        try {
          info->Set(item, Converte(ip.valor));
        } catch (const std::exception&) {
          Invalido(ip, c);
        }
      }
    }
  }

  void Referencia(const Propriedade& p, TComponent& c, const TPropInfo& info) {
    if (p.valor.tipo != Valor::Nome) Invalido(p, c);
    TComponent* alvo = nullptr;
    if (!SameText(p.valor.texto, "nil")) {
      alvo = Componente(p.valor.texto);
      if (!alvo) Falha(arquivo_, p.linha, "componente desconhecido '" + p.valor.texto + "'");
    }
    try {
      info.SetRef(c, alvo);
    } catch (const std::exception&) {
      Invalido(p, c);
    }
  }

  // A component of the screen by name, or "Owner.Component" of a global form or data module.
  TComponent* Componente(const String& nome) {
    auto ponto = nome.find('.');
    if (ponto == String::npos) {
      if (SameText(nome, raiz_.Name())) return &raiz_;
      return raiz_.FindComponent(nome);
    }
    TComponent* dono = FindGlobalComponent(nome.substr(0, ponto));
    return dono ? dono->FindComponent(nome.substr(ponto + 1)) : nullptr;
  }

  void Evento(const Propriedade& p, TComponent& c, const TEventInfo& ev) {
    if (p.valor.tipo != Valor::Nome) Invalido(p, c);
    const TLayoutBinding* h = nullptr;
    for (const TLayoutBindings* t = &tabela_; t && !h; t = t->Ancestor ? &t->Ancestor() : nullptr)
      for (size_t i = 0; i < t->Count && !h; ++i)
        if (t->Items[i].MakeHandler && SameText(t->Items[i].Name, p.valor.texto)) h = &t->Items[i];
    if (!h) Falha(arquivo_, p.linha, "manipulador desconhecido '" + p.valor.texto + "' em " + tabela_.ClassName);
    if (!ev.Slot || !ev.Type || *ev.Type != *h->Function)
      Falha(arquivo_, p.linha, "o manipulador '" + p.valor.texto + "' não serve para " + ev.Name);
    h->MakeHandler(raiz_, ev.Slot(c));
  }

  TComponent& raiz_;
  const TLayoutBindings& tabela_;
  String arquivo_;
  int linhaRaiz_ = 1;
  std::map<const TComponent*, int> linhas_;
};

}  // namespace

// ---------------------------------------------------------------- public interface

void LoadLayoutText(TComponent& root, const TLayoutBindings& bindings, std::string_view fileName,
                    std::string_view text) {
  No no = LeLayout(fileName, text);
  Carga carga(root, bindings);
  carga.Aplica(bindings, String(fileName), no);
  carga.Membros();
}

void LoadLayout(TComponent& root, const TLayoutBindings& bindings) {
  const TPackageFile* f = AchaLayout(bindings.ClassName);
  if (!f) throw ELayoutError("Layout de " + String(bindings.ClassName) + " não encontrado.");
  LoadLayoutText(root, bindings, f->Name, f->Text);
}

TPackageFiles::TPackageFiles(const char* package, const TPackageFile* files, size_t count, bool testPackage) {
  std::unique_lock trava(TravaPacotes());
  Pacotes().push_back(Pacote{package, files, count, testPackage, this});
}

TPackageFiles::~TPackageFiles() {
  std::unique_lock trava(TravaPacotes());
  auto& p = Pacotes();
  p.erase(std::remove_if(p.begin(), p.end(), [this](const Pacote& x) { return x.dono == this; }), p.end());
}

std::vector<TPackageFile> PackageFiles(std::string_view package, std::string_view ending) {
  std::shared_lock trava(TravaPacotes());
  std::vector<TPackageFile> out;
  for (const Pacote& p : Pacotes())
    if (SameText(p.nome, package))
      for (size_t i = 0; i < p.quantos; ++i)
        if (ending.empty() || Termina(p.arquivos[i].Name, ending)) out.push_back(p.arquivos[i]);
  std::sort(out.begin(), out.end(), [](const TPackageFile& a, const TPackageFile& b) { return String(a.Name) < b.Name; });
  return out;
}

bool IsTestPackage(std::string_view package) {
  std::shared_lock trava(TravaPacotes());
  for (const Pacote& p : Pacotes())
    if (SameText(p.nome, package)) return p.teste;
  return false;
}

String LayoutClassName(const TPackageFile& layout) {
  Leitor l(layout.Name, layout.Text);
  if (!l.EhPalavra("object") && !l.EhPalavra("inherited")) l.Esperado("'object' ou 'inherited'");
  l.Proximo();
  l.Nome("o nome do componente");
  l.Simbolo(':');
  return l.Nome("o nome da classe");
}

void RegisterFindGlobalComponent(TFindGlobalComponent finder) {
  std::unique_lock trava(TravaPacotes());
  auto& b = Buscadores();
  if (std::find(b.begin(), b.end(), finder) == b.end()) b.push_back(finder);
}

TComponent* FindGlobalComponent(std::string_view name) {
  if (Application)
    if (TComponent* c = Application->FindComponent(name)) return c;
  std::vector<TFindGlobalComponent> buscadores;
  {
    std::shared_lock trava(TravaPacotes());
    buscadores = Buscadores();
  }
  for (TFindGlobalComponent f : buscadores)
    if (TComponent* c = f(name)) return c;
  return nullptr;
}

}  // namespace vcl
