#include "RFIDConfig.h"

#include "VXRFID.h"
#include "vcl/protect.h"
#include "vcl/registry.h"

using namespace vcl;

namespace {
template <class T>
T* Novo(TfRFIDConfig* f, const char* nome, int left, int top, int width) {
  auto* c = new T(f);
  c->SetName(nome);
  c->SetParent(f);
  c->SetBounds(left, top, width, 21);
  return c;
}
TLabel* Rotulo(TfRFIDConfig* f, const char* nome, const char* texto, int left, int top) {
  auto* l = Novo<TLabel>(f, nome, left, top + 3, 60);
  l->SetCaption(texto);
  return l;
}
}  // namespace

TfRFIDConfig::TfRFIDConfig(TComponent* AOwner) : TForm(AOwner) {
  SetName("fRFIDConfig");
  SetCaption("Configuração RFID");
  SetBorderIcons({biSystemMenu});
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 254, 160);
  Label1 = Rotulo(this, "Label1", "Fornecedor", 9, 8);
  cbCompany = Novo<TComboBox>(this, "cbCompany", 72, 8, 170);
  cbCompany->SetStyle(csDropDownList);
  cbCompany->Items().Add("Mozaiko (Voilà)");
  cbCompany->Items().Add("Contaste");
  Label2 = Rotulo(this, "Label2", "Servidor", 24, 34);
  edServer = Novo<TEdit>(this, "edServer", 72, 34, 170);
  Label3 = Rotulo(this, "Label3", "Usuário", 27, 60);
  edUser = Novo<TEdit>(this, "edUser", 72, 60, 170);
  Label4 = Rotulo(this, "Label4", "Senha", 36, 86);
  edPassword = Novo<TEdit>(this, "edPassword", 72, 86, 170);
  edPassword->SetPasswordChar('*');
  Label5 = Rotulo(this, "Label5", "Token", 30, 112);
  edToken = Novo<TEdit>(this, "edToken", 72, 112, 170);
  BitBtn1 = Novo<TBitBtn>(this, "BitBtn1", 86, 134, 75);
  BitBtn1->SetCaption("Gravar");
  BitBtn2 = Novo<TBitBtn>(this, "BitBtn2", 167, 134, 75);
  BitBtn2->SetCaption("Fechar");
  for (TWinControl* c : std::initializer_list<TWinControl*>{cbCompany, edServer, edUser, edPassword, edToken, BitBtn1, BitBtn2})
    c->SetTabStop(true);
  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  cbCompany->OnChange = [this](TObject*) { cbCompanyChange(); };
  BitBtn1->OnClick = [this](TObject*) { BitBtn1Click(); };
  BitBtn2->OnClick = [this](TObject*) { BitBtn2Click(); };
}

void TfRFIDConfig::FormShow() {
  TRegistry reg;
  if (reg.OpenKey(TVXRFID::Chave, true)) {
    if (reg.ValueExists("Company")) cbCompany->SetItemIndex(int(reg.ReadInteger("Company")));
    if (reg.ValueExists("Server")) edServer->SetText(reg.ReadString("Server"));
    if (reg.ValueExists("User")) edUser->SetText(reg.ReadString("User"));
    if (reg.ValueExists("Password")) edPassword->SetText(UnprotectUserData(reg.ReadString("Password")));
    if (reg.ValueExists("Token")) edToken->SetText(UnprotectUserData(reg.ReadString("Token")));
  }
  cbCompanyChange();
}

void TfRFIDConfig::cbCompanyChange() {
  if (cbCompany->ItemIndex() == Mozaiko) {
    Label5->SetCaption("Token");
    Label5->SetLeft(30);
  } else if (cbCompany->ItemIndex() == Contaste) {
    Label5->SetCaption("Database");
    Label5->SetLeft(15);
  }
}

void TfRFIDConfig::BitBtn1Click() {
  TRegistry reg;
  if (reg.OpenKey(TVXRFID::Chave, true)) {
    reg.WriteInteger("Company", cbCompany->ItemIndex());
    reg.WriteString("Server", edServer->Text());
    reg.WriteString("User", edUser->Text());
    reg.WriteString("Password", ProtectUserData(edPassword->Text()));
    reg.WriteString("Token", ProtectUserData(edToken->Text()));
  }
  Close();
}

void TfRFIDConfig::BitBtn2Click() { Close(); }
