#include "CopiaAcesso.h"

#include "Dados.h"
#include "Funcoes/Interface.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TFmCopiaAcesso, VX_MEMBERS(CBUsuarios, EdtObs, BtConfirmar)
                              VX_HANDLERS(CBUsuariosCloseUp, BtConfirmarClick, BtFecharClick))

TFmCopiaAcesso::TFmCopiaAcesso(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

// The list has been opened and closed: a choice can be confirmed.
void TFmCopiaAcesso::CBUsuariosCloseUp(TObject*) { BtConfirmar->SetEnabled(true); }

void TFmCopiaAcesso::BtConfirmarClick(TObject*) {
  if (CBUsuarios->ItemIndex() < 0) return;
  const String nome = CBUsuarios->Text();
  if (Application->MessageBox("Confirme a cópia de acessos para o Usuário ", Caption(), MB_YESNO | MB_ICONINFORMATION) !=
      IDYES)
    return;
  Funcoes::Ocupado(true, this, true);
  auto r = usuarios::Consulta("SELECT CODIGO, OBSERVACAO FROM ACESSO_USUARIOS WHERE NOME = :NOME", {{"NOME", nome}});
  Funcoes::Ocupado(false, this, true);
  if (!r.empty()) {
    EdtObs->SetText(r[0][1].IsNull() ? String() : r[0][1].AsString());
    sCdUsuario = Trim(r[0][0].AsString());
  } else {
    EdtObs->SetText("");
    sCdUsuario = "-1";
  }
  SetModalResult(mrOk);
}

void TFmCopiaAcesso::BtFecharClick(TObject*) {
  sCdUsuario = "-1";
  SetModalResult(mrCancel);
}
