#include "Funcoes/Interface.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "../Funcoes/Banco.h"
#include "DialogMessage.h"
#include "FuncaoFat/Numeracao.h"
#include "Funcoes/Login.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

extern char** environ;

using namespace vcl;

namespace Funcoes {

namespace {
int64_t limiteExecuta = 30 * 60 * 1000;
String versaoPrograma;
}  // namespace

// ---------------------------------------------------------------- busy indicator

void Ocupado(bool on, TObject*, bool comMensagem, const String& texto) {
  String t = texto.empty() ? String("Aguarde um instante...") : texto;
  if (on) {
    if (comMensagem)
      ShowWaitMessage(t);
    else
      Screen->SetCursor(crHourGlass);
  } else {
    if (comMensagem)
      CloseWaitMessage();
    else
      Screen->SetCursor(crDefault);
  }
}

// ---------------------------------------------------------------- input boxes

namespace {

// Dialog units of the box's font: a quarter of the average letter width, an eighth of its height.
struct Unidades {
  int x, y;
};
Unidades UnidadesDe(const TFont& f) {
  int charW = std::max(1, f.Size() * 7 / 10);
  int charH = std::max(1, f.Size() * 16 / 10);
  return {charW * 4 / 4 == 0 ? 1 : charW, charH};
}
int DX(const Unidades& u, int v) { return v * u.x / 4; }
int DY(const Unidades& u, int v) { return v * u.y / 8; }

struct Caixa {
  TForm* form;
  TLabel* prompt;
  Unidades u;
};

Caixa NovaCaixa(const String& caption, const String& prompt, int larguraCliente) {
  auto* f = new TForm(Application);
  f->SetBorderStyle(bsDialog);
  f->SetPosition(poScreenCenter);
  f->SetCaption(caption);
  Unidades u = UnidadesDe(f->Font());
  auto* l = new TLabel(f);
  l->SetParent(f);
  l->SetName("Prompt");
  l->SetWordWrap(true);
  l->SetCaption(prompt);
  l->SetBounds(DX(u, 8), DY(u, 8), DX(u, 164), DY(u, 8));
  f->SetWidth(DX(u, larguraCliente));
  return {f, l, u};
}

TButton* Botao(Caixa& c, const String& nome, const String& caption, int esquerda, int topo, TModalResult r) {
  auto* b = new TButton(c.form);
  b->SetParent(c.form);
  b->SetName(nome);
  b->SetCaption(caption);
  b->SetModalResult(r);
  b->SetBounds(DX(c.u, esquerda), topo, DX(c.u, 50), DY(c.u, 14));
  return b;
}

// Shows the box through the UI driver; the form is freed afterwards. No cancel button when cancelX < 0.
bool Executa(Caixa& c, TControl* entrada, int okX, int cancelX, bool okDefault, const String& okCaption,
             const String& cancelCaption, String& resultado) {
  struct Libera {
    TForm* f;
    ~Libera() { f->Free(); }
  } libera{c.form};
  entrada->SetTop(c.prompt->Top() + c.prompt->Height() + 5);
  int topoBotoes = entrada->Top() + entrada->Height() + 15;
  TButton* ok = Botao(c, "OKButton", okCaption, okX, topoBotoes, mrOk);
  ok->SetDefault(okDefault);
  if (cancelX >= 0) {
    TButton* cancel = Botao(c, "CancelButton", cancelCaption, cancelX, topoBotoes, mrCancel);
    cancel->SetCancel(true);
  }
  c.form->SetHeight(topoBotoes + ok->Height() + 13);
  if (auto* w = dynamic_cast<TWinControl*>(entrada)) c.form->SetActiveControl(w);
  if (c.form->ShowModal() != mrOk) return false;
  resultado = entrada->Text();
  return true;
}

}  // namespace

bool InputBoxData(const String& caption, const String& prompt, String& valor) {
  Caixa c = NovaCaixa(caption, prompt, 180);
  auto* e = new TMaskEdit(c.form);
  e->SetParent(c.form);
  e->SetName("Edit");
  e->SetMaxLength(255);
  e->SetEditMask("!99/99/9999;1; ");
  e->SetBounds(DX(c.u, 8), 0, DX(c.u, 164), 21);
  e->SetText(valor);
  e->SelectAll();
  return Executa(c, e, 38, 92, false, "&OK", "&Cancelar", valor);
}

bool InputComboBox(const String& caption, const String& prompt, const TStrings& itens, String& valor) {
  Caixa c = NovaCaixa(caption, prompt, 280);
  auto* e = new TComboBox(c.form);
  e->SetParent(c.form);
  e->SetName("Combo");
  e->Items().Assign(itens);
  e->SetBounds(DX(c.u, 8), 0, DX(c.u, 264), 21);
  e->SetText(valor);
  return Executa(c, e, 88, 142, true, "OK", "Cancelar", valor);
}

bool InputBoxMemo(const String& caption, const String& prompt, String& valor, int tamanhoMaximo) {
  String texto = StringReplace(StringReplace(StringReplace(valor, "'", " "), "|", " "), "\r\n", " ");
  Caixa c = NovaCaixa(caption, prompt, 250);
  auto* e = new TMemo(c.form);
  e->SetParent(c.form);
  e->SetName("Memo");
  e->SetScrollBars(ssVertical);
  e->SetMaxLength(tamanhoMaximo);
  e->SetBounds(DX(c.u, 8), 0, DX(c.u, 235), 89);
  e->SetText(texto);
  return Executa(c, e, 72, 126, false, "&OK", "&Cancelar", valor);
}

}  // namespace Funcoes

String FuncaoFat::InputBoxNota(const String& Caption, const String& Prompt, String& Valor) {
  using namespace Funcoes;
  Caixa c = NovaCaixa(Caption, Prompt, 130);
  c.form->SetBorderIcons({});
  auto* e = new TEdit(c.form);
  e->SetParent(c.form);
  e->SetName("edtNumero");
  e->SetMaxLength(7);
  e->SetAutoSelect(false);
  e->SetBounds(DX(c.u, 8), 0, DX(c.u, 115), 21);
  e->SetText(Valor);
  String texto;
  if (!Executa(c, e, 38, -1, true, "OK", String(), texto)) return String();
  Valor = texto;
  return texto;
}

namespace Funcoes {

// ---------------------------------------------------------------- layout

void ResizeTela(TControl* painelLateral, TControl* painelConteudo, TControl* form) {
  int64_t w = 1024;
  if (!TryStrToInt(Trim(sResolucao), w)) w = 1024;
  if (painelConteudo) painelConteudo->SetWidth(int(w));
  if (painelLateral && form) {
    int lado = (form->Width() - int(w)) / 2;
    painelLateral->SetWidth(lado > 0 ? lado : 1);
  }
}

// ---------------------------------------------------------------- outside programs

void SetLimiteExecutaEXE(int64_t ms) { limiteExecuta = ms < 0 ? 0 : ms; }
int64_t LimiteExecutaEXE() { return limiteExecuta; }

bool ExecutaPrograma(const String& programa, const std::vector<String>& argumentos, const String& pasta) {
  if (Trim(programa).empty()) return false;
  String dir = pasta.empty() ? ExtractFilePath(ExeName()) : pasta;
  std::vector<String> args{programa};
  args.insert(args.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  posix_spawnattr_t at;
  posix_spawnattr_init(&at);
  posix_spawnattr_setflags(&at, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&at, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, programa.c_str(), &fa, &at, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&at);
  if (rc != 0) return false;

  // The child runs in real time, so the limit is measured on the monotonic clock.
  auto inicio = std::chrono::steady_clock::now();
  int status = 0;
  while (true) {
    pid_t r = waitpid(pid, &status, limiteExecuta > 0 ? WNOHANG : 0);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return false;
    if (limiteExecuta > 0 && r == 0) {
      auto passou = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
      if (passou.count() >= limiteExecuta) {
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
        return false;
      }
      usleep(5000);
    }
  }
  // exec failures of posix_spawn show up as exit code 127 on some systems.
  return !(WIFEXITED(status) && WEXITSTATUS(status) == 127 && access(programa.c_str(), X_OK) != 0);
}

bool ExecutaEXE(const String& linhaComando) {
  std::vector<String> partes;
  String atual;
  bool aspas = false, tem = false;
  for (char ch : linhaComando) {
    if (ch == '"') {
      aspas = !aspas;
      tem = true;
    } else if ((ch == ' ' || ch == '\t') && !aspas) {
      if (tem || !atual.empty()) partes.push_back(atual);
      atual.clear();
      tem = false;
    } else {
      atual += ch;
    }
  }
  if (tem || !atual.empty()) partes.push_back(atual);
  if (partes.empty()) return false;
  String prog = partes[0];
  partes.erase(partes.begin());
  return ExecutaPrograma(prog, partes, {});
}

// ---------------------------------------------------------------- user and version

String GetWindowsUser() {
  if (const char* u = getenv("USER"); u && *u) return AnsiUpperCase(u);
  if (passwd* pw = getpwuid(geteuid())) return AnsiUpperCase(pw->pw_name);
  return {};
}

void SetVersaoDoPrograma(const String& versao) { versaoPrograma = versao; }
String VersaoDoPrograma() { return versaoPrograma; }

// ---------------------------------------------------------------- properties by name

Variant GetVlrPropriedade(TComponent* componente, const String& propriedade) {
  if (!componente || !componente->HasProp(propriedade)) return Variant(1);
  try {
    return componente->GetProp(propriedade);
  } catch (const EPropertyError&) {
    return Variant(1);
  }
}

void SetVlrPropriedade(TComponent* componente, const String& propriedade, const Variant& valor) {
  if (!componente || !componente->HasProp(propriedade)) return;
  componente->SetProp(propriedade, valor);
}

// ---------------------------------------------------------------- small helpers

void ConfirmaLimparCampo(TControl* rotulo, TControl* edit) {
  if (!edit || Trim(edit->Text()).empty()) return;
  String cap = rotulo ? rotulo->Caption() : String();
  if (MessageDlgCaption("Deseja limpar o campo " + cap + "?", "Quelvo Sistemas", mtConfirmation, mbYesNo, mbNo) ==
      mrYes)
    edit->SetText({});
}

thread_local TComboBox* ComboSetor = nullptr;
thread_local TEdit* EditConta = nullptr;

void TEvento::ComboChange(TObject*) {
  if (!ComboSetor || !EditConta) return;
  String texto = ComboSetor->Text();
  String codigo = texto.substr(0, texto.find('|'));
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT CONTA FROM " + DBLocal("CADFLUXO") + " CADFLUXO  WHERE CADFLUXO.CODIGO = :CODIGO",
                    {{"CODIGO", codigo}}, 1);
  EditConta->SetText(r.Vazio() ? String() : r.Linhas[0][0].AsString());
}

TDateTime DateNull() { return StrToDateTime("30/12/1899 00:00:00"); }

int BoolToInt(bool valor) { return valor ? 1 : 0; }

int MessageDlgPortugues(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int, TMsgDlgBtn DefaultButton,
                        const String&, const String&, const String&, const String&) {
  switch (MessageDlgCaption(Msg, "Confirmação", DlgType, Buttons, DefaultButton)) {
    case mrYes: return 6;
    case mrNo: return 7;
    case mrNoToAll: return 9;
    case mrYesToAll: return 10;
    default: return 0;
  }
}

}  // namespace Funcoes
