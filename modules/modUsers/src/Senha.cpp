#include "Senha.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "VXDatabase.h"
#include "vcl/dialogs.h"
#include "vcl/layout.h"

using namespace vcl;

int iForcaSenha(const String& senha) {
  static const String simbolos = "!@#$%&*()_-+={}[]?></\\";
  bool maiuscula = false, minuscula = false, digito = false, simbolo = false;
  for (unsigned char c : senha) {
    if (c >= 'A' && c <= 'Z') maiuscula = true;
    else if (c >= 'a' && c <= 'z') minuscula = true;
    else if (c >= '0' && c <= '9') digito = true;
    else if (c < 0x80 && simbolos.find(char(c)) != String::npos) simbolo = true;
  }
  return int(maiuscula) + int(minuscula) + int(digito) + int(simbolo) + int(Length(senha) == 12);
}

VX_LAYOUT(TfmSenha,
          VX_MEMBERS(EdtUsuario, edtSenha, edtNova, edtConfirme, LblSenha)
          VX_HANDLERS(FormShow, edtNovaChange, imgNovaClick, imgConfirmeClick, btnConfirmarClick, btnCancelarClick))

TfmSenha::TfmSenha(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmSenha::FormShow(TObject*) {
  EdtUsuario->SetText(Funcoes::vUsuario);
  SetBorderIcons({});
}

void TfmSenha::edtNovaChange(TObject*) {
  String nova = edtNova->Text();
  if (Trim(nova).empty()) {
    LblSenha->SetCaption("");
    return;
  }
  struct Nivel {
    const char* texto;
    TColor cor;
  };
  static const Nivel niveis[] = {{"Fraca", clRed}, {"Média", clBlack}, {"Forte", clFuchsia},
                                 {"Muito Forte", clBlue}, {"Super Forte", clGreen}};
  int forca = iForcaSenha(nova);
  if (forca == 0) return;
  LblSenha->SetCaption(niveis[forca - 1].texto);
  LblSenha->Font().SetColor(niveis[forca - 1].cor);
}

void TfmSenha::imgNovaClick(TObject*) { edtNova->SetPasswordChar(edtNova->PasswordChar() ? 0 : U'*'); }
void TfmSenha::imgConfirmeClick(TObject*) { edtConfirme->SetPasswordChar(edtConfirme->PasswordChar() ? 0 : U'*'); }

void TfmSenha::Aviso(const String& texto, TWinControl* foco) {
  Application->MessageBox(texto, Caption(), MB_ICONINFORMATION);
  if (foco && foco->CanFocus()) SetActiveControl(foco);
}

void TfmSenha::btnConfirmarClick(TObject*) {
  const String atual = edtSenha->Text(), nova = edtNova->Text(), confirme = edtConfirme->Text();
  TVXDatabase& db = Funcoes::DadosFuncoes().Database();
  if (atual.empty()) return Aviso("Senha atual inválida.", edtSenha);
  {
    if (!db.Connected()) db.Open();
    auto st = db.Driver()->Prepare("SELECT SENHA FROM ACESSO_USUARIOS WHERE NOME = :NOME", &db.Transaction()->Handle());
    st->SetParam("NOME", Funcoes::vUsuario);
    auto cur = st->Open();
    std::vector<Variant> row;
    String guardada;
    bool achou = cur->Fetch(row);
    if (achou) guardada = Trim(row[0].AsString());
    cur->Close();
    if (!achou || Funcoes::HashSenhaUsuario(atual, Funcoes::vUsuario) != guardada)
      return Aviso("Senha atual inválida.", edtSenha);
  }
  if (nova.empty()) return Aviso("Digite a nova senha.", edtNova);
  if (confirme.empty()) return Aviso("Digite uma senha de confirmação.", edtConfirme);
  if (nova != confirme) return Aviso("Senhas não conferem.", edtNova);
  if (nova == atual) return Aviso("Sua nova senha não pode ser igual a senha atual.", edtNova);
  int exigido = int(StrToIntDef(Trim(Funcoes::BuscaParametro("SIS", 60)), 0));
  if (iForcaSenha(nova) < exigido)
    return Aviso("A nova senha não atende os requisitos mínimos de segurança.", edtNova);
  try {
    {
      TVXOperacao op(db);
      auto st = db.Driver()->Prepare("UPDATE ACESSO_USUARIOS SET SENHA = :SENHA WHERE NOME = :NOME",
                                     &db.Transaction()->Handle());
      st->SetParam("SENHA", Funcoes::HashSenhaUsuario(nova, Funcoes::vUsuario));
      st->SetParam("NOME", Funcoes::vUsuario);
      st->Execute();
      Funcoes::GeraLog("SENHA", "ALTERACAO DE SENHA PELO USUARIO " + Funcoes::vUsuario, Funcoes::oplAlteracao,
                       Funcoes::vUsuarioCodigo, this);
      db.CommitRetaining();
    }
  } catch (const std::exception& e) {
    Application->MessageBox(String("Erro:") + "\n" + e.what(), Caption(), MB_ICONINFORMATION);
    return;
  }
  Application->MessageBox("Senha alterada.", Caption(), MB_ICONINFORMATION);
  if (Modal())
    SetModalResult(mrOk);
  else
    Close();
}

void TfmSenha::btnCancelarClick(TObject*) {
  Application->Terminate();
  if (Modal()) SetModalResult(mrCancel);
}
