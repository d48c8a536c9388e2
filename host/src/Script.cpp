#include "Script.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "ClassesSis.h"
#include "Comandos.h"
#include "Console.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "SessaoHost.h"
#include "Tabela.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace quelvo {

namespace {

class EScript : public Exception {
public:
  using Exception::Exception;
};

// The button of a box by its caption on the page ("Sim") or its name ("mbYes").
TMsgDlgBtn BotaoDe(const String& nome) {
  static const std::pair<const char*, TMsgDlgBtn> legendas[] = {
      {"Sim", mbYes},        {"Não", mbNo},           {"OK", mbOK},           {"Cancelar", mbCancel},
      {"Anular", mbAbort},   {"Repetir", mbRetry},    {"Ignorar", mbIgnore},  {"Todos", mbAll},
      {"Não para todos", mbNoToAll}, {"Sim para todos", mbYesToAll}, {"Ajuda", mbHelp}, {"Fechar", mbClose}};
  for (auto& [texto, b] : legendas)
    if (SameText(nome, texto)) return b;
  for (int b = mbYes; b <= mbClose; ++b)
    if (SameText(nome, MsgDlgBtnToString(TMsgDlgBtn(b)))) return TMsgDlgBtn(b);
  throw EScript("Botão desconhecido: " + nome);
}

// Splits the first word off the text.
String Palavra(String& resto) {
  resto = Trim(resto);
  size_t fim = resto.find_first_of(" \t");
  String p = resto.substr(0, fim);
  resto = fim == String::npos ? String() : Trim(resto.substr(fim));
  return p;
}

String SemAspas(const String& s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

class TRoteiro {
public:
  TRoteiro(std::ostream& saida, const String& pastaBase) : saida_(saida), pasta_(pastaBase) {
    ui_.AutoOk = true;
  }
  ~TRoteiro() { Fecha(); }

  void Linha(const String& texto) {
    String resto = texto;
    const String cmd = LowerCase(Palavra(resto));
    if (cmd.empty() || cmd[0] == '#') return;
    const size_t vistos = ui_.Shown.size();
    try {
      Executa(cmd, resto);
      Bombeia();
    } catch (...) {
      MostraDialogos(vistos);
      throw;
    }
    MostraDialogos(vistos);
  }

private:
  void Executa(const String& cmd, String resto) {
    if (cmd == "login") {
      const String usuario = Palavra(resto);
      const String arquivo = Palavra(resto);
      if (usuario.empty() || arquivo.empty() || !resto.empty()) throw EScript("Uso: login USUARIO ARQUIVO-SENHA");
      if (sessao_) throw EScript("A sessão já tem um usuário.");
      const String senha = LeSenhaArquivo(Caminho(arquivo));
      auto s = std::make_unique<TSessaoHost>();
      iniciou_ = true;
      s->Inicia();
      if (!s->Entra(usuario, senha)) throw EScript("Usuário ou senha inválidos.");
      sessao_ = std::move(s);
      saida_ << "Usuário " << sessao_->Usuario() << " conectado." << std::endl;
      if (sessao_->NaEmpresa()) saida_ << "Empresa " << sessao_->Empresa() << "." << std::endl;
    } else if (cmd == "empresa") {
      String pat = Palavra(resto);
      if (pat.empty() || !resto.empty()) throw EScript("Uso: empresa CODIGO");
      if (pat[0] != '_') pat = "_" + pat;
      Sessao();
      if (sessao_->NaEmpresa()) {
        if (sessao_->Empresa() != pat) throw EScript("A empresa " + sessao_->Empresa() + " já foi escolhida nesta sessão.");
        return;
      }
      sessao_->EscolheEmpresa(pat);
      saida_ << "Empresa " << sessao_->Empresa() << "." << std::endl;
    } else if (cmd == "menu") {
      const String nivel = Palavra(resto);
      if (nivel.empty() || !resto.empty()) throw EScript("Uso: menu NIVEL");
      if (!Sessao().NaEmpresa()) throw EScript("Escolha a empresa antes de abrir o menu.");
      if (!sessao_->AbreMenu(nivel)) throw EScript("Entrada de menu não encontrada: " + nivel);
    } else if (cmd == "click") {
      const String ref = Palavra(resto);
      if (ref.empty() || !resto.empty()) throw EScript("Uso: click Form.Componente");
      String prop;
      TComponent* c = Componente(ref, prop, false);
      auto* ctl = dynamic_cast<TControl*>(c);
      if (!ctl) throw EScript(ref + " não é um controle.");
      if (!ctl->Showing() || !ctl->EnabledInTree()) throw EScript(ref + " está oculto ou desabilitado.");
      ctl->UserClickAction();
    } else if (cmd == "set") {
      const String ref = Palavra(resto);
      if (ref.empty()) throw EScript("Uso: set Form.Componente.Propriedade valor");
      String prop;
      TComponent* c = Componente(ref, prop, true);
      c->SetProp(prop, Variant(SemAspas(resto)));
    } else if (cmd == "read" || cmd == "confere") {
      const String ref = Palavra(resto);
      if (ref.empty() || (cmd == "read" && !resto.empty()))
        throw EScript(cmd == "read" ? "Uso: read Form.Componente.Propriedade" : "Uso: confere Form.Componente.Propriedade valor");
      String prop;
      TComponent* c = Componente(ref, prop, true);
      const String valor = c->GetProp(prop).AsString();
      if (cmd == "read") {
        saida_ << ref << " = " << valor << std::endl;
      } else if (valor != SemAspas(resto)) {
        throw EScript("Valor de " + ref + ": esperado \"" + SemAspas(resto) + "\", obtido \"" + valor + "\".");
      }
    } else if (cmd == "answer") {
      if (resto.empty()) throw EScript("Uso: answer BOTAO");
      ui_.Answer(BotaoDe(SemAspas(resto)));
    } else {
      throw EScript("Comando desconhecido: " + cmd);
    }
  }

  TSessaoHost& Sessao() {
    if (!sessao_) throw EScript("Faça o login antes.");
    return *sessao_;
  }

  String Caminho(const String& nome) const {
    if (!nome.empty() && nome[0] == '/') return nome;
    return IncludeTrailingPathDelimiter(pasta_) + nome;
  }

  // "Form.Componente.Propriedade" (the property may hold dots: "Font.Size"); "Form.Propriedade" names
  // a property of the form itself.
  TComponent* Componente(const String& ref, String& prop, bool comPropriedade) {
    Sessao();
    std::vector<String> partes;
    for (size_t i = 0, p; i <= ref.size(); i = p + 1) {
      p = ref.find('.', i);
      if (p == String::npos) p = ref.size();
      partes.push_back(ref.substr(i, p - i));
    }
    for (auto& p : partes)
      if (p.empty()) throw EScript("Referência inválida: " + ref);
    TCustomForm* form = Form(partes[0]);
    if (!form) throw EScript("Tela não encontrada: " + partes[0]);
    TComponent* c = form;
    size_t i = 1;
    if (partes.size() > 1) {
      if (TComponent* f = form->FindComponent(partes[1])) {
        c = f;
        i = 2;
      } else if (!comPropriedade || partes.size() > 2) {
        throw EScript("Componente não encontrado: " + partes[0] + "." + partes[1]);
      }
    }
    prop.clear();
    for (; i < partes.size(); ++i) prop += (prop.empty() ? "" : ".") + partes[i];
    if (comPropriedade && prop.empty()) throw EScript("Falta a propriedade em " + ref);
    if (!comPropriedade && !prop.empty()) throw EScript("Componente não encontrado: " + ref);
    return c;
  }

  // The open form of that name or class; the most recently shown first.
  static TCustomForm* Form(const String& nome) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* f = Screen->Forms(i);
      if (SameText(f->Name(), nome) || SameText(f->ClassName(), nome)) return f;
    }
    return nullptr;
  }

  void MostraDialogos(size_t desde) {
    for (size_t i = desde; i < ui_.Shown.size(); ++i) {
      const auto& d = ui_.Shown[i];
      if (d.Kind == TScriptedUIDriver::dkModalForm)
        saida_ << "[" << d.Caption << "] (" << d.FormClass << ")" << std::endl;
      else
        saida_ << "[" << d.Caption << "] " << d.Text << std::endl;
    }
  }

  static void Bombeia() {
    for (int i = 0; i < 20 && ProcessMessages(); ++i) {
    }
  }

  // Frees the screens, the window bar and the data module, as at the end of a run.
  void Fecha() {
    if (!iniciou_) return;
    iniciou_ = false;
    try {
      LiberaTelas([](const String& tela) {
        try {
          throw;
        } catch (const std::exception& e) {
          std::cerr << "Erro ao fechar a tela " << tela << ": " << e.what() << std::endl;
        } catch (...) {
        }
      });
      Funcoes::vImageListIcones = nullptr;  // owned by the main form
      delete Funcoes::sysJanelas;
      Funcoes::sysJanelas = nullptr;
      FinalizaModDataCore();
      Application->Reset();
      Bombeia();
    } catch (...) {
    }
    Funcoes::vImageListIcones = nullptr;
    Funcoes::SetDadosFuncoes(nullptr);
    sessao_.reset();
  }

  std::ostream& saida_;
  String pasta_;
  TScriptedUIDriver ui_;
  std::unique_ptr<TSessaoHost> sessao_;
  bool iniciou_ = false;
};

}  // namespace

int RodaScript(std::istream& entrada, std::ostream& saida, std::ostream& erros, const String& pastaBase) {
  TRoteiro r(saida, pastaBase);
  std::string linha;
  for (int n = 1; std::getline(entrada, linha); ++n) {
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n')) linha.pop_back();
    try {
      r.Linha(linha);
    } catch (const EAbort&) {
      // a silent abort of the screen's operation: the script goes on
    } catch (const std::exception& e) {
      erros << "Linha " << n << ": " << e.what() << std::endl;
      return kErro;
    }
  }
  return kOk;
}

int ComandoScript(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "Uso: quelvo script ARQUIVO" << std::endl;
    return kUso;
  }
  std::ifstream f(args[0]);
  if (!f) {
    std::cerr << "Não foi possível ler o arquivo " << args[0] << "." << std::endl;
    return kErro;
  }
  String pasta = ExtractFileDir(args[0]);
  if (pasta.empty()) pasta = ".";
  return RodaScript(f, std::cout, std::cerr, pasta);
}

}  // namespace quelvo
