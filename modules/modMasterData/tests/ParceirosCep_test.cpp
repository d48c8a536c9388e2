// The postal-code register: the look-up on the service, the city it adds, the key and city checks,
// the audit texts and the deletes refused while a partner uses the code.
#include <gtest/gtest.h>

#include "ParceirosTeste.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ParceirosCepTest : public ParceirosTeste {
protected:
  bool EmEntrada(TForm* f) { return C<TPanel>(f, "PainelConfirma")->Visible(); }
};

TEST_P(ParceirosCepTest, IncluiPeloServicoEAlteraComLog) {
  cep.Respostas["04538133"] = CepFalso::Resposta("Avenida Brigadeiro Faria Lima", "Itaim Bibi", "São Paulo", "SP", "3550308");
  cep.Respostas["20040002"] = CepFalso::Resposta("Rua da Assembleia", "Centro", "Rio de Janeiro", "RJ", "3304557");
  TForm* f = AbreTela("modMasterData", "TfmCep");
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  EXPECT_EQ(f->Caption(), "Cadastro de CEP");

  // A city already registered: only the postal code's row is written, at Confirm.
  Clica(f, "Btincluir");
  Digita(f, "DBEdit1", "04538133");
  Clica(f, "btnConsCEP");
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit3")->Text(), "AVENIDA BRIGADEIRO FARIA LIMA");
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit4")->Text(), "ITAIM BIBI");
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit2")->Text(), "3550308");
  EXPECT_EQ(C<TEdit>(f, "Edit2")->Text(), "SÃO PAULO");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CIDADE_001"), "1");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT LOGR_CEP FROM CADCEP_001 WHERE CEP = '04538133'"), "AVENIDA BRIGADEIRO FARIA LIMA");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'CADASTRO DE CEP' AND DESCRICAO = "
                  "'INCLUSAO DO CEP: 04538133 - 3550308'"),
            "1");

  // A city the register lacks is added at once, even when the postal code is then given up.
  Clica(f, "Btincluir");
  Digita(f, "DBEdit1", "20040002");
  Clica(f, "btnConsCEP");
  ASSERT_TRUE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT NOME_CID || '/' || COD_EST FROM CIDADE_001 WHERE COD_CID = '3304557'"), "RIO DE JANEIRO/RJ");
  Clica(f, "SbDesistir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CADCEP_001 WHERE CEP = '20040002'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CIDADE_001 WHERE COD_CID = '3304557'"), "1");

  // A service that cannot be reached: the error box, nothing filled.
  Clica(f, "Btincluir");
  Digita(f, "DBEdit1", "99999999");
  Clica(f, "btnConsCEP");
  EXPECT_EQ(UltimaMensagem(), "Falha de conexão com o serviço de CEP.");
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit3")->Text(), "");
  Clica(f, "SbDesistir");

  // Alteration: the other audit text.
  ASSERT_TRUE(Tabela->tbCep->Locate("CEP", Variant(String("01001000"))));
  Clica(f, "BtnAltera");
  ASSERT_TRUE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_FALSE(C(f, "DBEdit1")->Enabled());
  C<TDBEdit>(f, "DBEdit4")->SetText("CENTRO");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Valor("SELECT BAIRRO FROM CADCEP_001 WHERE CEP = '01001000'"), "CENTRO");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'ALTERACAO DO CEP: 01001000 - 3550308'"), "1");
  Clica(f, "BtSaida");
}

TEST_P(ParceirosCepTest, RecusasDeEntrada) {
  TForm* f = AbreTela("modMasterData", "TfmCep");
  ASSERT_NE(f, nullptr);
  Clica(f, "Btincluir");
  // An empty code: refused at Confirm, the entry stays open.
  Clica(f, "SbConfirmar");
  EXPECT_EQ(UltimaMensagem(), "CEP Inválido.");
  EXPECT_EQ(driver->Last().Caption, "Cadastro de CEP");
  EXPECT_TRUE(EmEntrada(f));
  // A code that exists: emptied on leaving the edit.
  Digita(f, "DBEdit1", "01001000");
  Foca(f, "DBEdit3");
  EXPECT_EQ(UltimaMensagem(), "CEP já Cadastrado.");
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit1")->Text(), "");
  EXPECT_EQ(f->ActiveControl(), C(f, "DBEdit1"));
  // A city that is not registered (or none) keeps the focus on the city.
  Digita(f, "DBEdit1", "01310100");
  Digita(f, "DBEdit2", "9999999");
  Foca(f, "DBEdit3");
  EXPECT_EQ(UltimaMensagem(), "Cidade Inválida.");
  EXPECT_EQ(f->ActiveControl(), C(f, "DBEdit2"));
  C<TDBEdit>(f, "DBEdit2")->SetText("");
  Foca(f, "DBEdit3");
  EXPECT_EQ(UltimaMensagem(), "Cidade Inválida.");
  C<TDBEdit>(f, "DBEdit2")->SetText("3550308");
  EXPECT_EQ(C<TEdit>(f, "Edit2")->Text(), "SAO PAULO");
  const size_t n = driver->Shown.size();
  Foca(f, "DBEdit3");
  EXPECT_EQ(driver->Shown.size(), n);
  Clica(f, "SbDesistir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CADCEP_001"), "1");
  Clica(f, "BtSaida");
}

// Codes typed with list separators, an apostrophe or longer than the column are looked up as typed:
// the description stays empty and the screen refuses the code with its own message, never with a
// database error.
TEST_P(ParceirosCepTest, CodigoComSeparadoresRecusadoPelaTela) {
  struct Caso {
    const char* tela;
    const char* edit;
    const char* descricao;
    const char* proximo;
    const char* mensagem;
    std::vector<const char*> codigos;  // the last one longer than the column
    const char* chave = nullptr;        // the key edit, filled first where it holds the focus
  };
  const Caso casos[] = {
      {"TfmCep", "DBEdit2", "Edit2", "DBEdit3", "Cidade Inválida.", {"35;5'08", "3550,08", "O'1", "35503080001"}, "DBEdit1"},
      {"TfmRepresentante", "EdtCodGrupo", "EdtDescGrupo", "DBMemo", "Tipo inválido.", {"1;", "'1", ",", "0001"}},
  };
  for (const Caso& c : casos) {
    TForm* f = AbreTela("modMasterData", c.tela);
    ASSERT_NE(f, nullptr) << UltimaMensagem();
    Clica(f, "Btincluir");
    ASSERT_TRUE(EmEntrada(f));
    if (c.chave) Digita(f, c.chave, "01310100");
    for (const char* codigo : c.codigos) {
      SCOPED_TRACE(std::string(c.tela) + " " + codigo);
      Digita(f, c.edit, codigo);
      EXPECT_EQ(C<TEdit>(f, c.descricao)->Text(), "");
      Foca(f, c.proximo);
      EXPECT_EQ(UltimaMensagem(), c.mensagem);
      EXPECT_EQ(f->ActiveControl(), C(f, c.edit));
    }
    Clica(f, "SbDesistir");
    Clica(f, "BtSaida");
  }
}

// A code used by a partner's delivery address, a carrier or an employee stays; a free one goes
// after the question, without an audit row.
TEST_P(ParceirosCepTest, ExclusaoRecusadaEnquantoUsado) {
  struct Uso {
    const char* sql;
    const char* mensagem;
  };
  const Uso usos[] = {
      {"UPDATE ENTIDADE_001 SET CEP_ENT = '01001000' WHERE CODCLI = '00001'",
       "CEP Utilizado na Tabela Cliente. Não é possível excluí-lo."},
      {"INSERT INTO TABTRAN_001 (CODIGO, NOME, CEP) VALUES ('0001', 'TRANSPORTES', '01001000')",
       "CEP Utilizado na Tabela Transporte. Não é possível excluí-lo."},
  };
  TForm* f = AbreTela("modMasterData", "TfmCep");
  ASSERT_NE(f, nullptr);
  for (const Uso& u : usos) {
    Sql(u.sql);
    ASSERT_TRUE(Tabela->tbCep->Locate("CEP", Variant(String("01001000"))));
    driver->Answer(mbYes);
    Clica(f, "BtExcluir");
    EXPECT_EQ(UltimaMensagem(), u.mensagem);
    EXPECT_EQ(driver->Last().Type, mtError);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM CADCEP_001"), "1");
    Sql("UPDATE ENTIDADE_001 SET CEP_ENT = NULL");
    Sql("DELETE FROM TABTRAN_001");
  }
  ASSERT_TRUE(Tabela->tbCep->Locate("CEP", Variant(String("01001000"))));
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().DefaultButton, mbYes);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CADCEP_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'CADASTRO DE CEP'"), "0");
  Clica(f, "BtSaida");
}

VX_DB_SERVERS(ParceirosCepTest);

}  // namespace
