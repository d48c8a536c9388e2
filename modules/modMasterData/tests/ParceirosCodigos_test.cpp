// The partner register's edits of codes of other registers, the blocking right, the change log on F3,
// and the certificates a partner holds.
#include <gtest/gtest.h>

#include "CpoBusca.h"
#include "Funcoes/ConsultaLog.h"
#include "ParceirosTeste.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ParceirosCodigosTest : public ParceirosTeste {
protected:
  void SetUp() override {
    ParceirosTeste::SetUp();
    if (IsSkipped()) return;
    // Partner 00001 passes every check of Confirm.
    Sql("UPDATE ENTIDADE_001 SET TIPO_ENTIDADE = 'C', TIPO = '2', CEP = '01001000', CEP_ENT = '01001000', "
        "CEP_COB = '01001000', ENDERECO = 'RUA A', BAIRRO = 'SE', END_ENT = 'RUA A', BAIRRO_ENT = 'SE', "
        "END_COB = 'RUA A', BAIRRO_COB = 'SE', GRUPO = '0001', COD_PAIS = '1058', INSCRICAO = 'ISENTO', "
        "TELEFONE = '1133', EMAIL = 'a@b.com', ATIVO = 'S', BLOQUEIO = 'N' WHERE CODCLI = '00001'");
    Parametro("FIN", 30, "N");
    Parametro("FIN", 40, "N");
  }
  bool EmEntrada(TForm* f) { return C<TPanel>(f, "PainelConfirma")->Visible(); }
  // The partner register altering partner 00001.
  TForm* Altera() {
    TForm* f = AbreTela("modMasterData", "TFmEntidade");
    EXPECT_NE(f, nullptr) << UltimaMensagem();
    if (!f) return nullptr;
    EXPECT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00001"))));
    Clica(f, "BtnAltera");
    EXPECT_TRUE(EmEntrada(f));
    return f;
  }
  void Parametro(const char* tipo, int codigo, const char* valor) {
    Sql("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = '" + std::string(tipo) +
        "' AND CODIGO = " + std::to_string(codigo));
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', '" + std::string(tipo) + "', " +
        std::to_string(codigo) + ", '" + valor + "')");
  }
};

// Each code edit shows its register's description; a code it lacks is told where the register says
// so and keeps the focus; a class of titles is refused.
TEST_P(ParceirosCodigosTest, CodigosDeOutrosCadastros) {
  Sql("INSERT INTO SITCLI_001 (CODIGO, DESCRICAO) VALUES ('77', 'PREFERENCIAL')");
  Sql("INSERT INTO ATIVIDADE_001 (CODIGO, DESCRICAO) VALUES ('0010', 'CONFECCAO')");
  Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO) VALUES ('0001', 'VENDA A PRAZO')");
  Sql("INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, TP_CONTA) VALUES ('000100', 'VENDAS', 'N')");
  Sql("INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, TP_CONTA) VALUES ('000200', 'TITULOS', 'T')");
  Sql("INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('SUL', 'REGIAO SUL')");
  TForm* f = Altera();
  ASSERT_NE(f, nullptr);
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabAuxiliares"));
  struct Caso {
    const char* edit;
    const char* codigo;
    const char* mensagem;  // "" none
    const char* mostra;
    const char* descricao;
  } casos[] = {
      {"EdtCodTipo", "99", "Tipo não cadastrado.", "EdtDescTipo", ""},
      {"EdtCodTipo", "77", "", "EdtDescTipo", "PREFERENCIAL"},
      {"EdtCodAtvd", "9999", "Atividade não cadastrada.", "EdtDescAtvd", ""},
      {"EdtCodAtvd", "0010", "", "EdtDescAtvd", "CONFECCAO"},
      {"EdtCodHis", "0999", "Histórico não encontrado.", "EdtDesHist", ""},
      {"EdtCodHis", "0001", "", "EdtDesHist", "VENDA A PRAZO"},
      {"EdtCodClasse", "999999", "Classe Inválida.", "EdtDescClasse", ""},
      {"EdtCodClasse", "000200", "Não é possível fazer lançamentos em classe do Tipo Título.", "EdtDescClasse",
       "TITULOS"},
      {"EdtCodClasse", "000100", "", "EdtDescClasse", "VENDAS"},
      {"EdtTab", "NORTE", "", "EdtDescTab", ""},  // no message of its own
      {"EdtTab", "SUL", "", "EdtDescTab", "REGIAO SUL"},
      {"DBEdit27", "XYZ", "", "Edit2", ""},  // accounting postings off: no check
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.codigo);
    const size_t n = driver->Shown.size();
    Digita(f, c.edit, c.codigo);
    EXPECT_EQ(C<TEdit>(f, c.mostra)->Text(), c.descricao);
    Foca(f, "EdtCredito");
    if (*c.mensagem) {
      ASSERT_EQ(driver->Shown.size(), n + 1);
      EXPECT_EQ(UltimaMensagem(), c.mensagem);
      EXPECT_EQ(driver->Last().Caption, "Cadastro de Entidades");
      EXPECT_EQ(f->ActiveControl(), C(f, c.edit));
    } else {
      EXPECT_EQ(driver->Shown.size(), n) << UltimaMensagem();
      EXPECT_EQ(f->ActiveControl(), C(f, "EdtCredito"));
    }
  }
  // The country on the general page.
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabDados"));
  Digita(f, "EdtCodPais", "9999");
  Foca(f, "EdtNome");
  EXPECT_EQ(UltimaMensagem(), "País inválido.");
  Digita(f, "EdtCodPais", "1058");
  EXPECT_EQ(C<TEdit>(f, "EdtNomePais")->Text(), "BRASIL");

  // An empty code opens its search, whose row goes into the partner.
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabAuxiliares"));
  Digita(f, "EdtCodTipo", "");
  driver->AnswerModal([](TCustomForm& m) {
    auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
    ASSERT_TRUE(busca.QryBusca->Locate("CODIGO", Variant(String("77"))));
    UserClick(busca.BitBtn2);
  });
  Foca(f, "EdtCredito");
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(Tabela->TbEntidade->FieldByName("SIT_CLI")->AsString(), "77");
  // The history edit opens no search when left empty.
  Digita(f, "EdtCodHis", "");
  Foca(f, "EdtCredito");
  EXPECT_EQ(driver->Pending(), 0);
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT SIT_CLI || '|' || COD_ATVD || '|' || CLASSE || '|' || TABELA FROM ENTIDADE_001 "
                  "WHERE CODCLI = '00001'"),
            "77|0010|000100|SUL");
  Clica(f, "BtSaida");
}

// With accounting postings on, the customer account of a customer must exist.
TEST_P(ParceirosCodigosTest, ContaContabilComLancamentosLigados) {
  Parametro("FIN", 40, "S");
  Sql("INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('1.1.01', 'CLIENTES')");
  TForm* f = Altera();
  ASSERT_NE(f, nullptr);
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabAuxiliares"));
  Digita(f, "DBEdit27", "9.9.99");
  Foca(f, "EdtCredito");
  EXPECT_EQ(UltimaMensagem(), "Conta Contábil inválida.");
  EXPECT_EQ(f->ActiveControl(), C(f, "DBEdit27"));
  Clica(f, "SbConfirmar");  // the focus cannot leave the account
  EXPECT_TRUE(EmEntrada(f));
  Digita(f, "DBEdit27", "1.1.01");
  EXPECT_EQ(C<TEdit>(f, "Edit2")->Text(), "CLIENTES");
  Foca(f, "EdtCredito");
  // An account that does not exist, stored before, is refused by Confirm.
  Tabela->TbEntidade->FieldByName("CONTAC")->SetAsString("9.9.99");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(UltimaMensagem(), "Conta Contábil Cliente inválida.");
  EXPECT_TRUE(EmEntrada(f));
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabAuxiliares"));
  Digita(f, "DBEdit27", "1.1.01");
  // The supplier account is not asked of a customer.
  Digita(f, "DBEdit1", "9.9.99");
  Foca(f, "EdtCredito");
  EXPECT_EQ(f->ActiveControl(), C(f, "EdtCredito"));
  Clica(f, "SbConfirmar");
  EXPECT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT CONTAC FROM ENTIDADE_001 WHERE CODCLI = '00001'"), "1.1.01");
  Clica(f, "BtSaida");
}

// Blocking needs the user's limit of kind "6": a user without it sees the click undone.
TEST_P(ParceirosCodigosTest, DireitoDeBloquear) {
  Sql("INSERT INTO VALIDA_CAMPO (TIPO, USUARIO, VALOR) SELECT '6', CODIGO, '0' FROM ACESSO_USUARIOS "
      "WHERE NOME = 'MASTER'");
  TForm* f = Altera();
  ASSERT_NE(f, nullptr);
  auto* bloqueado = C<TDBCheckBox>(f, "DBCheckBox2");
  Clica(f, "DBCheckBox2");
  EXPECT_EQ(UltimaMensagem(), "Valor Limite do Usuário Ultrapassado. Operação Cancelada.");
  EXPECT_FALSE(bloqueado->Checked());
  EXPECT_EQ(Tabela->TbEntidade->FieldByName("BLOQUEIO")->AsString(), "N");
  // Given the right, the click stays and the reason panel shows.
  Sql("UPDATE VALIDA_CAMPO SET VALOR = '1' WHERE TIPO = '6'");
  const size_t n = driver->Shown.size();
  Clica(f, "DBCheckBox2");
  EXPECT_EQ(driver->Shown.size(), n) << UltimaMensagem();
  EXPECT_TRUE(bloqueado->Checked());
  EXPECT_TRUE(C(f, "PainelMotivo")->Visible());
  Clica(f, "SbDesistir");
  Clica(f, "BtSaida");
}

// F3 shows the partner's change log.
TEST_P(ParceirosCodigosTest, F3MostraAlteracoesDaEntidade) {
  TForm* f = Altera();
  ASSERT_NE(f, nullptr);
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  int linhas = -1;
  driver->AnswerModal([&](TCustomForm& m) {
    auto& log = dynamic_cast<Funcoes::TFmConsultaLog&>(m);
    EXPECT_EQ(log.fTela, "CADASTRO DE CLIENTE");
    EXPECT_EQ(log.fChave, "00001");
    linhas = log.tbLog->RecordCount();
    m.SetModalResult(mrCancel);
  });
  f->PressKey(VK_F3);
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(linhas, 1);
  Clica(f, "BtSaida");
}

// Certificates: every one of the register listed, the held ones marked; unmarking removes a row,
// marking one without a validity stores the zero date; cancelling a new partner stores none.
TEST_P(ParceirosCodigosTest, CertificadosDaEntidade) {
  Sql("INSERT INTO CERTIFICADOS_001 (CODCERT, DESCRICAO) VALUES ('001', 'OEKO-TEX')");
  Sql("INSERT INTO CERTIFICADOS_001 (CODCERT, DESCRICAO) VALUES ('002', 'ALGODAO ORGANICO')");
  Sql("INSERT INTO ENTIDADE_CERT_001 (CODCLI, CODCERT, DT_VALIDADE) VALUES ('00001', '001', '2030-06-30')");
  TForm* f = AbreTela("modMasterData", "TFmEntidade");
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00001"))));
  auto* cert = C<TClientDataSet>(f, "CdsCert");
  ASSERT_EQ(cert->RecordCount(), 2);
  ASSERT_TRUE(cert->Locate("CODCERT", Variant(String("001"))));
  EXPECT_EQ(cert->FieldByName("CODCLI")->AsString(), "S");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", cert->FieldByName("DT_VALIDADE")->AsDateTime()), "30/06/2030");
  ASSERT_TRUE(cert->Locate("CODCERT", Variant(String("002"))));
  EXPECT_EQ(cert->FieldByName("CODCLI")->AsString(), "");
  EXPECT_FALSE(C(f, "VXDBGrid1")->Enabled());

  Clica(f, "BtnAltera");
  EXPECT_TRUE(C(f, "VXDBGrid1")->Enabled());
  cert->Locate("CODCERT", Variant(String("001")));
  cert->Edit();
  cert->FieldByName("CODCLI")->SetAsString("N");
  cert->Post();
  cert->Locate("CODCERT", Variant(String("002")));
  cert->Edit();
  cert->FieldByName("CODCLI")->SetAsString("S");
  cert->Post();
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT CODCERT || '|' || EXTRACT(YEAR FROM DT_VALIDADE) FROM ENTIDADE_CERT_001 "
                  "WHERE CODCLI = '00001'"),
            "002|1899");

  // A new partner lists the certificates once it has a code; cancelling it stores nothing.
  Clica(f, "Btincluir");
  EXPECT_EQ(cert->RecordCount(), 0);
  Digita(f, "EdtCodigo", "00090");
  EXPECT_EQ(cert->RecordCount(), 2);
  cert->First();
  cert->Edit();
  cert->FieldByName("CODCLI")->SetAsString("S");
  cert->Post();
  Clica(f, "SbDesistir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ENTIDADE_CERT_001 WHERE CODCLI = '00090'"), "0");
  Clica(f, "BtSaida");
}

VX_DB_SERVERS(ParceirosCodigosTest);

}  // namespace
