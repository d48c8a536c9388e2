#include "Funcoes/Acesso.h"

#include <crypt.h>

#include <memory>
#include <mutex>
#include <optional>

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "VXDatabase.h"
#include "vcl/forms.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace Funcoes {

namespace {

std::mutex gConfigMutex;
std::optional<TConfigSenha> gConfig;
thread_local TMostraNegado gMostraNegado;

// DES crypt(3) of a byte string; the 13-character result.
String CryptDES(const String& chave, const String& salt) {
  auto dados = std::make_unique<crypt_data>();
  const char* r = crypt_r(chave.c_str(), salt.c_str(), dados.get());
  if (!r || r[0] == '*' || std::string(r).size() != 13)
    throw vcl::Exception("Configuração de senhas inválida (salt \"" + salt + "\").");
  return r;
}

String Char1(const String& s, size_t pos1) { return s.substr(pos1 - 1, 1); }

}  // namespace

const TConfigSenha& ConfigSenha() {
  std::lock_guard<std::mutex> lk(gConfigMutex);
  if (!gConfig) {
    TConfigSenha c;
    const String arquivo = vcl::InstallDir() + "VX.INI";
    if (vcl::FileExists(arquivo)) {
      vcl::TMemIniFile ini(arquivo);
      c.Pimenta1 = ini.ReadString("Senhas", "Pimenta1", c.Pimenta1);
      c.Pimenta2 = ini.ReadString("Senhas", "Pimenta2", c.Pimenta2);
      c.SaltA = ini.ReadString("Senhas", "SaltA", c.SaltA);
      c.SaltB = ini.ReadString("Senhas", "SaltB", c.SaltB);
    }
    gConfig = c;
  }
  return *gConfig;
}

void SetConfigSenha(const TConfigSenha* config) {
  std::lock_guard<std::mutex> lk(gConfigMutex);
  if (config)
    gConfig = *config;
  else
    gConfig.reset();
}

String Gera_FB_PASS(const String& texto) {
  const TConfigSenha& c = ConfigSenha();
  // Hashes were made from the text's Windows-1252 bytes.
  const String t = vcl::Utf8ToWin1252(texto);
  const size_t n = t.size();
  const String h1 = CryptDES(t.substr(0, 8), c.SaltA);
  const String h2 = CryptDES(n > 8 ? t.substr(7, std::min<size_t>(n - 8, 8)) : String(), c.SaltA);
  const String k = Char1(h2, 6) + Char1(h2, 4) + Char1(h2, 2) + Char1(h1, 13) + Char1(h1, 11) + Char1(h1, 9) +
                   Char1(h1, 7) + Char1(h1, 5);
  return CryptDES(k, c.SaltB).substr(2, 11);
}

String HashSenhaUsuario(const String& senha, const String& nome) {
  const TConfigSenha& c = ConfigSenha();
  return Gera_FB_PASS(senha + c.Pimenta1 + nome + c.Pimenta2);
}

bool ValidaSenha(const String& tipoMinimo, const String& senha) {
  // ACESSO_USUARIOS is one table for every company.
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT SENHA, NOME, ATIVO FROM ACESSO_USUARIOS WHERE TIPO >= :TIPO ORDER BY CODIGO",
                    {{"TIPO", tipoMinimo}});
  const String s = vcl::StringReplace(senha, "#", "");
  for (auto& l : r.Linhas) {
    const String nome = l[1].AsString();
    if (HashSenhaUsuario(s, nome) == vcl::Trim(l[0].AsString()) && vcl::Trim(l[2].AsString()) != "N") {
      vSupervisor = nome;
      return true;
    }
    vSupervisor.clear();
  }
  vSupervisor.clear();
  return false;
}

String NomeUsuarioSenha() {
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT SENHA, NOME FROM ACESSO_USUARIOS WHERE TIPO >= '1' ORDER BY CODIGO");
  for (auto& l : r.Linhas) {
    const String nome = l[1].AsString();
    if (HashSenhaUsuario(vSenha, nome) == vcl::Trim(l[0].AsString())) return nome;
  }
  return String();
}

bool InputBoxSenha(const String& caption, const String& prompt, String& valor) {
  // Dialog units of the default font (average letter 6 x 13 pixels).
  constexpr int kDUx = 6, kDUy = 13;
  auto du_x = [](int u) { return u * kDUx / 4; };
  auto du_y = [](int u) { return u * kDUy / 8; };
  std::unique_ptr<vcl::TForm> f(vcl::CreateForm<vcl::TForm>(nullptr));
  f->SetName("FmSenha");
  f->SetCaption(caption);
  f->SetBorderStyle(vcl::bsDialog);
  f->SetPosition(vcl::poScreenCenter);
  auto* lbl = new vcl::TLabel(f.get());
  lbl->SetName("lblPrompt");
  lbl->SetParent(f.get());
  lbl->SetCaption(prompt);
  lbl->SetBounds(du_x(8), du_y(8), du_x(164), kDUy);
  auto* ed = new vcl::TEdit(f.get());
  ed->SetName("edtSenha");
  ed->SetParent(f.get());
  ed->SetBounds(du_x(8), lbl->Top() + lbl->Height() + 5, du_x(164), du_y(12));
  ed->SetMaxLength(255);
  ed->SetPasswordChar(U'*');
  ed->SetText(valor);
  ed->SelectAll();
  const int topBotoes = ed->Top() + ed->Height() + 15;
  auto* ok = new vcl::TButton(f.get());
  ok->SetName("btnOK");
  ok->SetParent(f.get());
  ok->SetCaption("&OK");
  ok->SetModalResult(vcl::mrOk);
  ok->SetBounds(du_x(38), topBotoes, du_x(50), du_y(14));
  auto* cancela = new vcl::TButton(f.get());
  cancela->SetName("btnCancelar");
  cancela->SetParent(f.get());
  cancela->SetCaption("&Cancelar");
  cancela->SetModalResult(vcl::mrCancel);
  cancela->SetCancel(true);
  cancela->SetBounds(du_x(92), topBotoes, du_x(50), du_y(14));
  f->SetBounds(0, 0, du_x(180), topBotoes + du_y(14) + 40);
  f->SetActiveControl(ed);
  if (f->ShowModal() != vcl::mrOk) return false;
  valor = ed->Text();
  return true;
}

String rtncodificar(const String& texto, const String& chave) {
  if (chave.empty()) throw vcl::Exception("Chave de codificação vazia.");
  String r = texto;
  for (size_t i = 0; i < r.size(); ++i) {
    const char k = chave[i % chave.size()];
    if (r[i] != k) r[i] = char(r[i] ^ k);
  }
  return r;
}

void SetMostraNegado(TMostraNegado f) { gMostraNegado = std::move(f); }

void MostraNegado(bool modal) {
  if (gMostraNegado) {
    gMostraNegado(modal);
    return;
  }
  // The notice form of the users' package; the plain message while that package is not installed.
  if (vcl::FileExists(PastaPacotes() + "modUsers.so"))
    Carrega_Form("modUsers", "TfmNegado", String(), modal, true);
  else if (vcl::FindClassInfo("TfmNegado"))
    Carrega_Form(String(), "TfmNegado", String(), modal, true);
  else
    vcl::UIDriver().MessageBox("Operação não permitida.", "Quelvo Sistemas", vcl::MB_ICONSTOP);
}

bool UsuarioMaster() {
  const auto r = bd::Abre(DadosFuncoes().Database(), "SELECT TIPO FROM ACESSO_USUARIOS WHERE NOME = :NOME",
                          {{"NOME", vcl::Variant(vUsuario)}}, 1);
  return !r.Vazio() && vcl::Trim(r.Linhas[0][0].AsString()) == "2";
}

namespace {

String ColunaDireito(char operacao) {
  switch (operacao) {
    case 'A': return "ALTERA";
    case 'C': return "CONSULTA";
    case 'E': return "EXCLUI";
    default: throw vcl::Exception(String("Operação de acesso inválida: ") + operacao);
  }
}

}  // namespace

std::vector<TDireitoTela> DireitosTelas(const std::vector<TTelaMenu>& telas, char operacao, const String& tipoMinimo) {
  const String coluna = ColunaDireito(operacao);
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT ACESSO_MENU.NOME_FORM, ACESSO_MENU.RELATORIO, ACESSO_USUARIOS.TIPO, ACESSO." + coluna +
                        " FROM ACESSO "
                        "INNER JOIN ACESSO_USUARIOS ON (ACESSO.USUARIO = ACESSO_USUARIOS.CODIGO) "
                        "INNER JOIN ACESSO_MENU ON (ACESSO.LOCAL = ACESSO_MENU.NIVEL) "
                        "WHERE ACESSO_USUARIOS.NOME = :USUARIO ORDER BY ACESSO.CODIGO",
                    {{"USUARIO", vUsuario}});
  std::vector<TDireitoTela> out;
  out.reserve(telas.size());
  for (const TTelaMenu& t : telas) {
    const String form = vcl::UpperCase(vcl::Trim(t.Form)), relatorio = vcl::Trim(t.Relatorio);
    TDireitoTela d = TDireitoTela::SemLinha;
    for (auto& l : r.Linhas) {
      if (vcl::UpperCase(vcl::Trim(l[0].AsString())) != form) continue;
      if (!relatorio.empty() && vcl::Trim(l[1].AsString()) != relatorio) continue;
      const String tipo = vcl::Trim(l[2].AsString());
      if (!tipo.empty() && tipo < tipoMinimo)
        d = TDireitoTela::Supervisor;
      else
        d = vcl::Trim(l[3].AsString()) == "Sim" ? TDireitoTela::Sim : TDireitoTela::Nao;
      break;
    }
    out.push_back(d);
  }
  return out;
}

bool TelaRestrita(const String& nomeForm) {
  static const char* const kTelas[] = {"TfmEmpresa",  "TfmUsuarios", "TfmAcesso",      "TFmValidaCampo", "TfmParametros",
                                       "TfmMenu",     "TfmPesquisa", "TfmCadArqLocal", "TFrmApurix"};
  for (const char* t : kTelas)
    if (vcl::SameText(vcl::Trim(nomeForm), t)) return true;
  return false;
}

bool Acessa(const String& nomeForm, char operacao, const String& tipoMinimo, const String& relatorio) {
  const String coluna = ColunaDireito(operacao);
  String sql =
      "SELECT ACESSO_USUARIOS.NOME, ACESSO_USUARIOS.TIPO, ACESSO_MENU.DESCRICAO, ACESSO." + coluna + "\r\n"
      "FROM ACESSO \r\n"
      "INNER JOIN ACESSO_USUARIOS ON (ACESSO.USUARIO = ACESSO_USUARIOS.CODIGO) \r\n"
      "INNER JOIN ACESSO_MENU ON (ACESSO.LOCAL = ACESSO_MENU.NIVEL) \r\n"
      "WHERE ACESSO_USUARIOS.NOME = :USUARIO\r\n"
      "AND UPPER(ACESSO_MENU.NOME_FORM) = :FORM\r\n";
  bd::Parametros p{{"USUARIO", vUsuario}, {"FORM", vcl::UpperCase(nomeForm)}};
  if (!vcl::Trim(relatorio).empty()) {
    sql += "AND ACESSO_MENU.RELATORIO = :RELATORIO\r\n";
    p.emplace_back("RELATORIO", relatorio);
  }
  auto r = bd::Abre(DadosFuncoes().Database(), sql + "ORDER BY ACESSO.CODIGO", p, 1);
  if (r.Vazio()) return true;  // no rights row: not restricted

  const String tipo = vcl::Trim(r.Linhas[0][1].AsString());
  if (tipo.empty() || tipo >= tipoMinimo) {
    if (vcl::Trim(r.Linhas[0][3].AsString()) == "Sim") return true;
    MostraNegado(false);
    return false;
  }
  vSenha.clear();
  if (!InputBoxSenha("Controle de Acesso", "Senha Supervisor", vSenha)) return false;
  if (ValidaSenha(tipoMinimo, vSenha)) return true;
  MostraNegado(true);
  return false;
}

}  // namespace Funcoes
