// The value limits per user: the type box, the user code check and the limit read by
// ValidaLimiteUsuario.
#include <gtest/gtest.h>

#include "Funcoes/Credito.h"
#include "teste/EmpresaTeste.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class AcessoCampoTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modUsers");
    Entra("MASTER");
  }
  template <class T>
  T* Comp(TForm* f, const char* nome) {
    return dynamic_cast<T*>(f->FindComponent(nome));
  }
};

TEST_P(AcessoCampoTest, IncluiLimiteComTipoEUsuario) {
  TForm* f = AbreTela("modUsers", "TFmValidaCampo");
  ASSERT_NE(f, nullptr) << (driver->Shown.empty() ? "" : driver->Last().Text);
  EXPECT_EQ(f->Caption(), "Cadastro de Validações de Campos");
  UserClick(Comp<TControl>(f, "BtIncluir"));
  ASSERT_TRUE(Comp<TPanel>(f, "PainelConfirma")->Visible());
  auto* tipo = Comp<TComboBox>(f, "DBComboBox1");
  EXPECT_EQ(tipo->ItemIndex(), -1);
  auto* usuario = Comp<TDBEdit>(f, "DBEdit7");
  // A code of no user is emptied with the message; an empty code says nothing.
  f->SetActiveControl(usuario);
  usuario->SetText("0099");
  f->PressKey(VK_TAB);
  EXPECT_EQ(driver->Last().Text, "Usuário inválido.");
  EXPECT_EQ(usuario->Text(), "");
  driver->Clear();
  f->SetActiveControl(usuario);
  f->PressKey(VK_TAB);
  EXPECT_TRUE(driver->Shown.empty());
  usuario->SetText("0002");
  EXPECT_EQ(Comp<TEdit>(f, "edtUsuario")->Text(), "JOAO");
  tipo->SelectByUser(4);
  Comp<TDBEdit>(f, "DBEdit8")->SetText("10");
  Comp<TDBEdit>(f, "DBEdit3")->SetText("desconto de item");
  UserClick(Comp<TControl>(f, "SbConfirmar"));
  ASSERT_FALSE(Comp<TPanel>(f, "PainelConfirma")->Visible()) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT TIPO || '/' || VALOR || '/' || DESCRICAO FROM VALIDA_CAMPO WHERE USUARIO = '0002'"),
            "5/10/DESCONTO DE ITEM");
  // The stored row shows its item again.
  tipo->SetItemIndex(-1);
  Comp<TDataSet>(f, "tbValida")->First();
  EXPECT_EQ(tipo->Text(), "5 - Limite de Desconto no Item do Pedido");

  // The limit as the business screens read it.
  Entra("JOAO");
  EXPECT_TRUE(Funcoes::ValidaLimiteUsuario("5", 10, false, false));
  EXPECT_FALSE(Funcoes::ValidaLimiteUsuario("5", 10.5, false, false));

  Entra("MASTER");
  driver->Answer(mbYes);
  UserClick(Comp<TControl>(f, "BtExcluir"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM VALIDA_CAMPO"), "0");
}

VX_DB_SERVERS(AcessoCampoTest);

}  // namespace
