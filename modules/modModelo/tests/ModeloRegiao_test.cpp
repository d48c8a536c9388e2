// The example register, opened by name in the seeded company as the menu opens it.
#include <gtest/gtest.h>

#include "teste/EmpresaTeste.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ModeloRegiaoTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modModelo");  // its menu entry and the rights rows of the users
  }
  TForm* Abre() { return AbreTela("modModelo", "TfmModeloRegiao"); }
  template <class T>
  T* Comp(TForm* f, const char* nome) {
    return dynamic_cast<T*>(f->FindComponent(nome));
  }
};

TEST_P(ModeloRegiaoTest, IncluiConfirmaEDesiste) {
  Entra("MASTER");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Cadastro de Regiões");
  UserClick(Comp<TBitBtn>(f, "BtIncluir"));
  EXPECT_TRUE(Comp<TPanel>(f, "PainelConfirma")->Visible());
  EXPECT_EQ(f->ActiveControl(), f->FindComponent("edtRegiao"));
  Comp<TDBEdit>(f, "edtRegiao")->SetText("sul");
  Comp<TDBEdit>(f, "edtDescricao")->SetText("REGIAO SUL");
  UserClick(Comp<TBitBtn>(f, "SbConfirmar"));
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM REGIAO_001 WHERE REGIAO = 'SUL'"), "REGIAO SUL");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE REGIAO'"), "INCLUSAO DA REGIAO SUL");
  EXPECT_TRUE(Comp<TPanel>(f, "PainelControle")->Visible());

  // The same key again: the error is shown and the input stays for a correction.
  UserClick(Comp<TBitBtn>(f, "BtIncluir"));
  Comp<TDBEdit>(f, "edtRegiao")->SetText("SUL");
  UserClick(Comp<TBitBtn>(f, "SbConfirmar"));
  EXPECT_EQ(driver->Last().Caption, "Cadastro de Regiões");
  EXPECT_TRUE(Comp<TPanel>(f, "PainelConfirma")->Visible());
  EXPECT_EQ(Comp<TDBEdit>(f, "edtRegiao")->Text(), "SUL");
  UserClick(Comp<TBitBtn>(f, "SbDesistir"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM REGIAO_001"), "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'CADASTRO DE REGIAO'"), "1");
}

// The installed rights: an ordinary user gets "Não" on a new entry and is refused; the window bar
// names the menu entry; the password change of modUsers opens by name.
TEST_P(ModeloRegiaoTest, DireitosDoMenuEOutroPacote) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  UserClick(Comp<TBitBtn>(f, "BtIncluir"));
  EXPECT_FALSE(Comp<TPanel>(f, "PainelConfirma")->Visible());
  EXPECT_NE(Application->FindComponent("fmNegado"), nullptr);
  Direito("JOAO", "Z1", "Sim", "Sim", "Não");
  UserClick(Comp<TBitBtn>(f, "BtIncluir"));
  EXPECT_TRUE(Comp<TPanel>(f, "PainelConfirma")->Visible());
  UserClick(Comp<TBitBtn>(f, "SbDesistir"));

  UserClick(Comp<TBitBtn>(f, "BtSenha"));
  auto* senha = dynamic_cast<TForm*>(Application->FindComponent("fmSenha"));
  ASSERT_NE(senha, nullptr);
  EXPECT_EQ(dynamic_cast<TEdit*>(senha->FindComponent("EdtUsuario"))->Text(), "JOAO");
}

VX_DB_SERVERS(ModeloRegiaoTest);

}  // namespace
