// The partner register driven as a user drives it: a customer created with its address filled by the
// postal-code service, a contact and a commission row; the tax-id checks; a delete refused while an
// order refers to the partner; contact order numbers, payment days and kinds as they are stored.
#include <gtest/gtest.h>

#include <functional>

#include "CpoBusca.h"
#include "Funcoes/Login.h"
#include "ParceirosTeste.h"
#include "Schema.h"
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

class ParceirosEntidadeTest : public ParceirosTeste {
protected:
  bool EmEntrada(TForm* f) { return C<TPanel>(f, "PainelConfirma")->Visible(); }
  TForm* Abre() {
    TForm* f = AbreTela("modMasterData", "TFmEntidade");
    EXPECT_NE(f, nullptr) << UltimaMensagem();
    return f;
  }
  TDataSet* Contatos(TForm* f) { return C<TClientDataSet>(f, "TbContato"); }
  // A company with everything the checks ask for but the postal code and the tax id.
  void PreencheEmpresa(TForm* f, const std::string& nome) {
    Clica(f, "Btincluir");
    Foca(f, "EdtCodigo");
    Foca(f, "EdtNome");  // an empty code takes the next one
    C<TDBEdit>(f, "EdtNome")->SetText(nome);
    Clica(f, "CbCliente");
    Digita(f, "EdtInscricao", "123456789");
    Digita(f, "EdtTelefone", "11 3333-4444");
    Digita(f, "EdtEmail", "compras@cliente.com.br");
    Digita(f, "EdtCodGrupo", "0001");
    Digita(f, "EdtCodPais", "1058");
  }
};

TEST_P(ParceirosEntidadeTest, ClienteComEnderecoDoServicoContatoEComissao) {
  cep.Respostas["04538133"] = CepFalso::Resposta("Avenida Brigadeiro Faria Lima", "Itaim Bibi", "São Paulo", "SP", "3550308");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Cadastro de Entidades");
  PreencheEmpresa(f, "  MALHAS D'OURO LTDA ");
  EXPECT_FALSE(C(f, "cbProspect")->Enabled());
  const std::string codigo = C<TDBEdit>(f, "EdtCodigo")->Text();
  ASSERT_EQ(codigo.size(), 5u) << "the next code of CODIGOS";
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM ENTIDADE_001 WHERE CODCLI = '" + codigo + "'"), "0");
  Digita(f, "EdtCNPJ", "11.444.777/0001-61");
  Foca(f, "EdtInscricao");
  const size_t mostrados = driver->Shown.size();

  // The main postal code is not registered: the service fills the address, which goes to the
  // delivery and billing addresses of the new partner.
  driver->Answer(mbYes);
  Digita(f, "EdtCep", "04538133");
  Foca(f, "EdtNunero");
  ASSERT_EQ(driver->Shown.size(), mostrados + 1) << UltimaMensagem();
  EXPECT_EQ(UltimaMensagem(), "CEP não cadastrado. Deseja Cadastrar?");
  EXPECT_EQ(cep.Pedidos, std::vector<std::string>{"04538133"});
  EXPECT_EQ(C<TDBEdit>(f, "EdtEndereco")->Text(), "AVENIDA BRIGADEIRO FARIA LIMA");
  EXPECT_EQ(C<TDBEdit>(f, "EdtBairro")->Text(), "ITAIM BIBI");
  EXPECT_EQ(C<TEdit>(f, "EdtUF")->Text(), "SP");
  EXPECT_EQ(C<TDBEdit>(f, "EdtCepEnt")->Text(), "04538133");
  EXPECT_EQ(C<TDBEdit>(f, "EdtEndCob")->Text(), "AVENIDA BRIGADEIRO FARIA LIMA");
  EXPECT_EQ(Valor("SELECT COD_CID || '|' || LOGR_CEP || '|' || BAIRRO FROM CADCEP_001 WHERE CEP = '04538133'"),
            "3550308|AVENIDA BRIGADEIRO FARIA LIMA|ITAIM BIBI");
  C<TDBEdit>(f, "EdtNunero")->SetText("1000");

  // A contact and the main representative with the rates of its register.
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabContatos"));
  Clica(f, "sbAddContato");
  TDataSet* ct = Contatos(f);
  ct->FieldByName("Nome")->SetAsString("ANA D'ARC");
  ct->FieldByName("Email")->SetAsString("ana@cliente.com.br");
  ct->FieldByName("Tipo")->SetAsString("2 - Comercial");
  ct->Post();
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabAuxiliares"));
  Digita(f, "EdtCodRep", "00010");
  Foca(f, "EdtCredito");
  EXPECT_EQ(C<TEdit>(f, "EdtNomeRep")->Text(), "JOSE VENDAS");
  C<TEdit>(f, "EdtPgt1")->SetText("30");
  C<TEdit>(f, "EdtPgt2")->SetText("60");
  C<TEdit>(f, "EdtPgt3")->SetText("90");

  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT NOME || '|' || CNPJ || '|' || TIPO_ENTIDADE || '|' || CEP_ENT || '|' || CEP_COB || '|' || "
                  "NUM_END || '|' || ATIVO || '|' || BLOQUEIO FROM ENTIDADE_001 WHERE CODCLI = '" + codigo + "'"),
            "MALHAS DOURO LTDA|11.444.777/0001-61|C|04538133|04538133|1000|S|N");
  EXPECT_EQ(Valor("SELECT CONDICAO FROM ENTIDADE_001 WHERE CODCLI = '" + codigo + "'"), "30 60 90" + std::string(28, ' '));
  EXPECT_EQ(Valor("SELECT NOME || '|' || TIPO || '|' || ORDEM FROM CONTATO_001 WHERE CODCLI = '" + codigo + "'"),
            "ANA D'ARC|2|1");
  EXPECT_EQ(Valor("SELECT CODREP || '|' || CAST(COM1 AS INTEGER) || '|' || CAST(COM2 AS INTEGER) FROM CLI_COM_001 "
                  "WHERE CODCLI = '" + codigo + "'"),
            "00010|3|2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'CADASTRO DE CLIENTE' AND "
                  "DESCRICAO LIKE 'INCLUSAO ENTIDADE CODIGO: " + codigo + " CREDITO: % CEP: 04538133 TRIB: A TIPO PESSOA: 2'"),
            "1");
  Clica(f, "BtSaida");
}

// The tax id: a wrong check digit asks (No keeps the focus there); an absent CNPJ of a company in
// Brazil is refused on saving, with nothing written.
// Browsing shows the names of the partner's group and country beside their codes: on opening, after
// Consultar, and on moving to a partner whose codes are those of the one before.
TEST_P(ParceirosEntidadeTest, NavegacaoMostraGrupoEPais) {
  Sql("INSERT INTO GRUPO_CLI_001 (CODIGO, DESCRICAO) VALUES ('0002', 'VAREJO')");
  Sql("INSERT INTO PAIS_001 (COD_PAIS, NOME_PAIS) VALUES ('0639', 'ARGENTINA')");
  Sql("UPDATE ENTIDADE_001 SET GRUPO = '0001', COD_PAIS = '1058' WHERE CODCLI = '00001'");
  Sql("UPDATE ENTIDADE_001 SET GRUPO = '0002', COD_PAIS = '0639' WHERE CODCLI IN ('00002', '00003')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto mostrado = [&] {
    return C<TDBEdit>(f, "EdtCodigo")->Text() + " " + C<TEdit>(f, "EdtDescGrupo")->Text() + " " +
           C<TEdit>(f, "EdtNomePais")->Text();
  };
  EXPECT_EQ(mostrado(), "00001 ATACADO BRASIL");

  driver->AnswerModal([](TCustomForm& m) {
    auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
    ASSERT_TRUE(busca.QryBusca->Active());
    ASSERT_TRUE(busca.QryBusca->Locate("CODCLI", Variant(String("00003"))));
    UserClick(busca.BitBtn2);
  });
  Clica(f, "BitBtn5");
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(mostrado(), "00003 VAREJO ARGENTINA");
  Clica(f, "SpeedButton2");
  EXPECT_EQ(mostrado(), "00002 VAREJO ARGENTINA");
  Clica(f, "SpeedButton1");
  EXPECT_EQ(mostrado(), "00001 ATACADO BRASIL");
}

TEST_P(ParceirosEntidadeTest, CnpjInvalidoRecusado) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  PreencheEmpresa(f, "TECELAGEM OMEGA");
  Digita(f, "EdtCep", "01001000");
  Foca(f, "EdtNunero");
  EXPECT_EQ(C<TDBEdit>(f, "EdtEndereco")->Text(), "PRACA DA SE");
  driver->Answer(mbNo);
  Digita(f, "EdtCNPJ", "11.444.777/0001-62");
  Foca(f, "EdtTelefone");
  EXPECT_EQ(UltimaMensagem(), "CNPJ Inválido. Deseja continuar?");
  EXPECT_EQ(f->ActiveControl(), C(f, "EdtCNPJ"));
  // Another partner's tax id.
  Digita(f, "EdtCNPJ", "12.345.678/0001-95");
  Foca(f, "EdtTelefone");
  EXPECT_EQ(UltimaMensagem(), "Entidade já cadastrada.");
  C<TDBEdit>(f, "EdtCNPJ")->SetText("");
  driver->Answer(mbYes);  // the empty tax id on leaving the edit
  Clica(f, "SbConfirmar");
  EXPECT_EQ(UltimaMensagem(), "CNPJ Inválido.");
  EXPECT_TRUE(EmEntrada(f));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ENTIDADE_001 WHERE NOME = 'TECELAGEM OMEGA'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'CADASTRO DE CLIENTE'"), "0");
  Clica(f, "SbDesistir");
  EXPECT_FALSE(EmEntrada(f));
  Clica(f, "BtSaida");
}

// An order keeps its customer; without references the delete asks, writes its audit row and leaves
// the contacts in place.
TEST_P(ParceirosEntidadeTest, ExclusaoRecusadaComPedido) {
  Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI) VALUES ('P1', '00002')");
  Sql("INSERT INTO CONTATO_001 (CODCLI, NOME, TIPO, ORDEM) VALUES ('00002', 'CARLOS', '1', 1)");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00002"))));
  Clica(f, "BtExcluir");
  EXPECT_EQ(UltimaMensagem(), "Entidade possui pedidos. Impossível continuar.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ENTIDADE_001 WHERE CODCLI = '00002'"), "1");
  Sql("DELETE FROM PEDIDO_001");
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(UltimaMensagem(), "Deseja Realmente excluir este registro?");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ENTIDADE_001 WHERE CODCLI = '00002'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTATO_001 WHERE CODCLI = '00002'"), "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'EXCLUSAO DA ENTIDADE: 00002-TECIDOS BETA S.A.%'"),
            "1");
  Clica(f, "BtSaida");
}

// Kinds stored in another order come back as "C" then "F"; contact orders continue after the largest
// that existed; a deleted one's number is not given again.
TEST_P(ParceirosEntidadeTest, AlteracaoMantemOrdemDosContatosETipos) {
  Sql("UPDATE ENTIDADE_001 SET TIPO_ENTIDADE = 'FC', TIPO = '2', CEP = '01001000', CEP_ENT = '01001000', "
      "CEP_COB = '01001000', ENDERECO = 'RUA A', BAIRRO = 'SE', END_ENT = 'RUA A', BAIRRO_ENT = 'SE', "
      "END_COB = 'RUA A', BAIRRO_COB = 'SE', GRUPO = '0001', COD_PAIS = '1058', INSCRICAO = 'ISENTO', "
      "TELEFONE = '1133', EMAIL = 'a@b.com' WHERE CODCLI = '00001'");
  for (int i = 1; i <= 3; ++i)
    Sql("INSERT INTO CONTATO_001 (CODCLI, NOME, TIPO, ORDEM) VALUES ('00001', 'C" + std::to_string(i) + "', '6', " +
        std::to_string(i) + ")");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00001"))));
  EXPECT_TRUE(C<TCheckBox>(f, "CbCliente")->Checked());
  EXPECT_TRUE(C<TCheckBox>(f, "CbFornecedor")->Checked());
  TDataSet* ct = Contatos(f);
  ASSERT_EQ(ct->RecordCount(), 3);
  EXPECT_EQ(ct->FieldByName("Tipo")->AsString(), "6 - Compras");
  Clica(f, "BtnAltera");
  ASSERT_TRUE(EmEntrada(f));
  EXPECT_FALSE(C(f, "EdtCodigo")->Enabled());
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabContatos"));
  ASSERT_TRUE(ct->Locate("Nome", Variant(String("C2"))));
  driver->Answer(mbYes);
  Clica(f, "sbDelContato");
  EXPECT_EQ(UltimaMensagem(), "Deseja realmente excluir este contato?");
  Clica(f, "sbAddContato");
  ct->FieldByName("Nome")->SetAsString("C4");
  ct->FieldByName("Tipo")->SetAsString("5 - Outro");
  ct->Post();
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT TIPO_ENTIDADE FROM ENTIDADE_001 WHERE CODCLI = '00001'"), "CF");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTATO_001 WHERE CODCLI = '00001' AND ORDEM IN (1, 3, 4)"), "3");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTATO_001 WHERE CODCLI = '00001'"), "3");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'ALTERACAO ENTIDADE CODIGO: 00001%'"), "1");
  Clica(f, "BtSaida");
}

// A credit above the user's limit is refused on leaving the edit and goes back to the stored one.
TEST_P(ParceirosEntidadeTest, CreditoAcimaDoLimiteDoUsuario) {
  Sql("UPDATE ENTIDADE_001 SET CREDITO = 500 WHERE CODCLI = '00001'");
  Sql("INSERT INTO VALIDA_CAMPO (TIPO, USUARIO, VALOR) SELECT '1', CODIGO, '1000' FROM ACESSO_USUARIOS "
      "WHERE NOME = 'MASTER'");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00001"))));
  Clica(f, "BtnAltera");
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabAuxiliares"));
  Digita(f, "EdtCredito", "5000");
  Foca(f, "DBEdit6");
  EXPECT_EQ(UltimaMensagem(), "Valor Limite do Usuário Ultrapassado. Operação Cancelada.");
  EXPECT_EQ(Tabela->TbEntidade->FieldByName("CREDITO")->AsFloat(), 500);
  const size_t n = driver->Shown.size();
  Digita(f, "EdtCredito", "900");
  Foca(f, "DBEdit6");
  EXPECT_EQ(driver->Shown.size(), n);
  EXPECT_EQ(Tabela->TbEntidade->FieldByName("CREDITO")->AsFloat(), 900);
  Clica(f, "SbDesistir");
  Clica(f, "BtSaida");
}

// An answer without a district cannot register the postal code: the postal-code screen opens as a
// pop-up with the code fixed, and what the user confirms there serves the partner.
TEST_P(ParceirosEntidadeTest, CepIncompletoAbreCadastroDeCep) {
  if (GetParam() == TServerKind::PostgreSQL) return;  // the screens' path; Firebird covers it
  cep.Respostas["13000000"] = CepFalso::Resposta("", "", "Campinas", "SP", "3509502");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  PreencheEmpresa(f, "MALHARIA CAMPINAS");
  bool fixo = true, visivelBusca = true;
  driver->Answer(mbYes);
  driver->AnswerModal([&](TCustomForm& popup) {
    EXPECT_EQ(popup.ClassName(), "TfmCep");
    EXPECT_EQ(popup.FormStyle(), fsStayOnTop);
    fixo = popup.FindComponent("DBEdit1") && !dynamic_cast<TControl*>(popup.FindComponent("DBEdit1"))->Enabled();
    visivelBusca = dynamic_cast<TControl*>(popup.FindComponent("btnConsCEP"))->Visible();
    EXPECT_EQ(Tabela->tbCep->FieldByName("CEP")->AsString(), "13000000");
    dynamic_cast<TDBEdit*>(popup.FindComponent("DBEdit2"))->SetText("3550308");
    dynamic_cast<TDBEdit*>(popup.FindComponent("DBEdit3"))->SetText("RUA BARAO");
    dynamic_cast<TDBEdit*>(popup.FindComponent("DBEdit4"))->SetText("CENTRO");
    UserClick(dynamic_cast<TControl*>(popup.FindComponent("SbConfirmar")));
  });
  Digita(f, "EdtCep", "13000000");
  Foca(f, "EdtNunero");
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_TRUE(fixo);
  EXPECT_FALSE(visivelBusca);
  EXPECT_EQ(Valor("SELECT LOGR_CEP FROM CADCEP_001 WHERE CEP = '13000000'"), "RUA BARAO");
  EXPECT_EQ(f->ActiveControl(), C(f, "EdtCep"));
  EXPECT_EQ(Application->FindComponent("fmCep"), nullptr);
  // Leaving the code again now finds it registered: the address comes from the register.
  Foca(f, "EdtNunero");
  EXPECT_EQ(C<TDBEdit>(f, "EdtEndereco")->Text(), "RUA BARAO");
  Clica(f, "SbDesistir");
  Clica(f, "BtSaida");
}

// A natural person: the personal data show only for "Física" and are stored with the commercial and
// fiscal columns of the auxiliary page; a contact without a birth date keeps the zero date, shown empty.
TEST_P(ParceirosEntidadeTest, PessoaFisicaComDadosPessoaisETabelasAuxiliares) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  PreencheEmpresa(f, "MARIA DA SILVA");
  EXPECT_FALSE(C(f, "RgComp")->Visible()) << "a new partner is a company";
  C<TCustomRadioGroup>(f, "RgTipo")->SelectByUser(0);
  ASSERT_TRUE(C(f, "RgComp")->Visible());
  EXPECT_FALSE(C(f, "btnReceita")->Enabled());
  EXPECT_NE(C<TDBEdit>(f, "DtCadastro")->Text(), "") << "registration date of a new partner";
  Digita(f, "EdtCep", "01001000");
  Foca(f, "EdtNunero");
  struct Digitado {
    const char* edit;
    const char* texto;
  };
  const Digitado gerais[] = {
      {"EdtNomeMae", "ANA DA SILVA"}, {"EdtNomePai", "JOAO DA SILVA"}, {"EdtNumRg", "123456789"},
      {"EdtEmiRG", "SSP"},           {"DtNasc", "15/03/1980"},        {"DBEdit4", "www.maria.com.br"},
      {"DBDateEdit1", "01/02/2003"},
  };
  for (const auto& d : gerais) Digita(f, d.edit, d.texto);
  C<TComboBox>(f, "CbSexo")->SelectByUser(1);
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabAuxiliares"));
  const Digitado auxiliares[] = {
      {"DBEdit11", "5"}, {"DBEdit12", "12"},       {"edtBonif", "2"},  {"DBEdit3", "2"},  {"DBEdit8", "10"},
      {"EdtSuframa", "123456"}, {"DBEdit5", "998877"}, {"DBEdit15", "4"}, {"DBEdit2", "L7"},
  };
  for (const auto& d : auxiliares) Digita(f, d.edit, d.texto);
  C<TCustomComboBox>(f, "CbPrazo")->SelectByUser(4);
  C<TCustomComboBox>(f, "CbIOF")->SelectByUser(0);
  Foca(f, "EdtCredito");
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabContatos"));
  Clica(f, "sbAddContato");
  TDataSet* ct = Contatos(f);
  ct->FieldByName("Nome")->SetAsString("FILHA");
  ct->Post();
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  const std::string codigo = C<TDBEdit>(f, "EdtCodigo")->Text();
  EXPECT_EQ(Valor("SELECT TIPO || '|' || NOME_MAE || '|' || NOME_PAI || '|' || NUM_RG || '|' || EMI_RG || '|' || SEXO "
                  "|| '|' || SITE || '|' || PRAZO || '|' || IOF || '|' || CAST(DIAS AS INTEGER) || '|' || SUFRAMA || '|' "
                  "|| INSC_EST || '|' || NRLOJA || '|' || CAST(DESCONTO AS INTEGER) || '|' || CAST(FRETE AS INTEGER) || "
                  "'|' || CAST(BONIF AS INTEGER) || '|' || CAST(CONSUMOS AS INTEGER) || '|' || "
                  "CAST(ALIQ_ST AS INTEGER) FROM ENTIDADE_001 WHERE CODCLI = '" + codigo + "'"),
            "1|ANA DA SILVA|JOAO DA SILVA|123456789|SSP|F|www.maria.com.br|28|S|10|123456|998877|L7|5|12|2|2|4");
  EXPECT_EQ(Valor("SELECT EXTRACT(YEAR FROM DT_NASC) || '|' || EXTRACT(YEAR FROM DATA_FUND) FROM ENTIDADE_001 "
                  "WHERE CODCLI = '" + codigo + "'"),
            "1980|2003");
  EXPECT_EQ(Valor("SELECT EXTRACT(YEAR FROM DT_NASC) FROM CONTATO_001 WHERE CODCLI = '" + codigo + "'"), "1899");
  // Shown again: the sex as its item, the contact's zero date empty, the personal data visible.
  Clica(f, "SpeedButton1");
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String(codigo))));
  EXPECT_EQ(C<TComboBox>(f, "CbSexo")->Text(), "Feminino");
  EXPECT_TRUE(C(f, "RgComp")->Visible());
  ASSERT_EQ(Contatos(f)->RecordCount(), 1);
  EXPECT_TRUE(Contatos(f)->FieldByName("DtNasc")->IsNull());
  Clica(f, "BtSaida");
}

// Every control of the register's own pages and button bars is drawn clear of its neighbours (labels
// take about 7 px a character), inside its group, and the bar keeps the order of its roles.
TEST_P(ParceirosEntidadeTest, ControlesNaoSeSobrepoem) {
  if (GetParam() == TServerKind::PostgreSQL) return;  // the layout does not depend on the server
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto caixa = [](TControl* c) {
    TRect r = c->BoundsRect();
    if (auto* l = dynamic_cast<TLabel*>(c)) {
      size_t letras = 0;
      for (unsigned char ch : std::string(l->Caption())) letras += (ch & 0xC0) != 0x80;
      r.Right = r.Left + int(letras) * 7;
      r.Bottom = r.Top + 16;
    }
    return r;
  };
  std::function<void(TWinControl*)> confere = [&](TWinControl* pai) {
    for (int i = 0; i < pai->ControlCount(); ++i) {
      TControl* a = pai->Controls(i);
      if (auto* w = dynamic_cast<TWinControl*>(a)) confere(w);
      if (a->Align() != alNone) continue;
      const TRect ra = caixa(a);
      if (dynamic_cast<TGroupBox*>(pai) || (dynamic_cast<TPanel*>(pai) && pai->Align() == alNone)) {
        EXPECT_LE(ra.Right, pai->Width()) << a->Name() << " fora de " << pai->Name();
      }
      for (int j = i + 1; j < pai->ControlCount(); ++j) {
        TControl* b = pai->Controls(j);
        if (b->Align() != alNone) continue;
        const TRect rb = caixa(b);
        const bool cruza = ra.Left < rb.Right && rb.Left < ra.Right && ra.Top < rb.Bottom && rb.Top < ra.Bottom;
        EXPECT_FALSE(cruza) << a->Name() << " sobre " << b->Name();
      }
    }
  };
  for (const char* nome : {"TabDados", "TabAuxiliares", "TabContatos", "TabObs", "PainelControle", "PainelConfirma"})
    confere(C<TWinControl>(f, nome));
  int esquerda = 0;
  for (const char* b : {"SpeedButton4", "Btincluir", "BtnAltera", "BitBtn5", "BtnImprimir", "BtExcluir", "BitBtn6",
                        "BtnEndereco", "BtSaida"}) {
    EXPECT_GT(C(f, b)->Left(), esquerda) << b;
    esquerda = C(f, b)->Left();
  }
  Clica(f, "BtSaida");
}

// A new partner takes the freight and regime of the company parameters and the standard observation,
// and none of the documents of the partner shown before; the regime combo takes a typed letter; a
// prospect needs only its code and name and is stored "P".
// Closing with the entry open asks first: No keeps the entry, Yes drops the new row.
TEST_P(ParceirosEntidadeTest, NovaEntidadeDosParametrosEProspect) {
  for (const char* s : {"INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'FAT', 30, 'S')",
                        "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'FAT', 220, 'S')",
                        "INSERT INTO SOLUCAO_001 (CODIGO, VARIAVEL, DESCRICAO5) VALUES ('0001', 'CLIENTE', 'CONFERIR')"})
    Sql(s);
  const std::string doctos = pasta + "/arquivos/documentos/12345678000195";
  std::filesystem::create_directories(doctos);
  WriteFileBytes(doctos + "/contrato.pdf", "contrato", false);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00001"))));
  ASSERT_EQ(C<TClientDataSet>(f, "TbArquivos")->RecordCount(), 1);
  Clica(f, "Btincluir");
  EXPECT_EQ(C<TClientDataSet>(f, "TbArquivos")->RecordCount(), 0) << "the previous partner's documents";
  EXPECT_EQ(C<TComboBox>(f, "CBCif")->Text(), "Terceiro");
  EXPECT_EQ(C<TComboBox>(f, "CbTributacao")->Text(), "S - SIMPLES");
  EXPECT_EQ(C<TDBMemo>(f, "MmObs")->Text(), "CONFERIR");
  EXPECT_TRUE(C<TDBCheckBox>(f, "DBCheckBox1")->Checked());
  EXPECT_FALSE(C<TDBCheckBox>(f, "DBCheckBox2")->Checked());
  EXPECT_EQ(C<TCustomRadioGroup>(f, "RgTipo")->ItemIndex(), 1);
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabAuxiliares"));
  auto* regime = C<TComboBox>(f, "CbTributacao");
  const struct {
    const char* digitado;
    int item;
  } regimes[] = {{"x", -1}, {"d", 2}, {"m", 6}};
  for (const auto& r : regimes) {
    Foca(f, "EdtCredito");
    Foca(f, "CbTributacao");  // the text selected: the typed letter replaces it
    f->TypeText(r.digitado);
    EXPECT_EQ(regime->ItemIndex(), r.item) << r.digitado;
  }
  EXPECT_EQ(regime->Text(), "M - Não Contribuinte");
  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabDados"));
  Foca(f, "EdtCodigo");
  Digita(f, "EdtNome", "PROSPECT ZETA");
  Clica(f, "cbProspect");
  EXPECT_FALSE(C(f, "CbCliente")->Enabled());
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT TIPO_ENTIDADE || '|' || SIMPLES || '|' || CIF || '|' || ATIVO || '|' || BLOQUEIO FROM "
                  "ENTIDADE_001 WHERE NOME = 'PROSPECT ZETA'"),
            "P|M|3|S|N");
  EXPECT_EQ(Valor("SELECT CAST(OBS AS VARCHAR(20)) FROM ENTIDADE_001 WHERE NOME = 'PROSPECT ZETA'"), "CONFERIR");

  const std::string antes = Valor("SELECT COUNT(*) FROM ENTIDADE_001");
  Clica(f, "Btincluir");
  driver->Answer(mbNo);
  f->Close();
  EXPECT_EQ(UltimaMensagem(), "Inclusão/Alteração do cliente em andamento.\nDeseja abandonar as alterações?");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  ASSERT_TRUE(EmEntrada(f));
  driver->Answer(mbYes);
  f->Close();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ENTIDADE_001"), antes);
}

// The copy buttons give the other addresses the main one as shown (the delivery address with its
// complement, the billing telephone untouched); an empty state registration of a company is asked
// about; a code that exists shows that partner instead of the new row.
TEST_P(ParceirosEntidadeTest, EnderecosCopiadosInscricaoECodigoExistente) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  PreencheEmpresa(f, "MALHARIA DELTA");
  Digita(f, "EdtCep", "01001000");
  Digita(f, "EdtNunero", "100");
  Digita(f, "EDTCOMPLEMENTO", "SALA 2");
  Foca(f, "EdtBairro");
  TDataSet* d = Tabela->TbEntidade;
  for (const char* c : {"END_ENT", "END_COB", "CEP_ENT", "CEP_COB", "COMP_ENT"}) d->FieldByName(c)->SetAsString("X");
  d->FieldByName("FONE_COB")->SetAsString("11 5555-0000");
  Clica(f, "SbAtualizaEntrega");
  Clica(f, "SbAtualizaCobranca");
  EXPECT_EQ(d->FieldByName("END_ENT")->AsString() + "|" + d->FieldByName("NUM_ENT")->AsString() + "|" +
                d->FieldByName("COMP_ENT")->AsString() + "|" + d->FieldByName("CEP_ENT")->AsString() + "|" +
                d->FieldByName("INSC_ENT")->AsString() + "|" + C<TEdit>(f, "EdtCidEnt")->Text(),
            "PRACA DA SE|100|SALA 2|01001000|123456789|SAO PAULO");
  EXPECT_EQ(d->FieldByName("END_COB")->AsString() + "|" + d->FieldByName("NUM_COB")->AsString() + "|" +
                d->FieldByName("CEP_COB")->AsString() + "|" + d->FieldByName("FONE_COB")->AsString() + "|" +
                C<TEdit>(f, "EdtUFCob")->Text(),
            "PRACA DA SE|100|01001000|11 5555-0000|SP");

  driver->Answer(mbNo);
  Digita(f, "EdtInscricao", "");
  Foca(f, "EdtTelefone");
  EXPECT_EQ(UltimaMensagem(), "Inscrição Estadual Inválida. Deseja continuar?");
  EXPECT_EQ(f->ActiveControl(), C(f, "EdtInscricao"));
  driver->Answer(mbYes);
  Foca(f, "EdtTelefone");
  EXPECT_EQ(d->FieldByName("INSCRICAO")->AsString(), " ");
  Clica(f, "SbDesistir");

  Clica(f, "Btincluir");
  Digita(f, "EdtCodigo", "00002");
  Foca(f, "EdtNome");
  EXPECT_FALSE(EmEntrada(f));
  EXPECT_EQ(C<TDBEdit>(f, "EdtNome")->Text(), "TECIDOS BETA S.A.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ENTIDADE_001 WHERE NOME = 'MALHARIA DELTA'"), "0");
  Clica(f, "BtSaida");
}

// Altering: a partner with printed invoices keeps its tax id; an inactive representative must be
// confirmed (No empties it); a main representative that is not among the commission rows takes the
// first row's place.
TEST_P(ParceirosEntidadeTest, AlteracaoComNotaImpressaRepresentanteEComissoes) {
  Sql("UPDATE ENTIDADE_001 SET TIPO_ENTIDADE = 'C', TIPO = '2', CEP = '01001000', CEP_ENT = '01001000', "
      "CEP_COB = '01001000', ENDERECO = 'RUA A', BAIRRO = 'SE', END_ENT = 'RUA A', BAIRRO_ENT = 'SE', "
      "END_COB = 'RUA A', BAIRRO_COB = 'SE', GRUPO = '0001', COD_PAIS = '1058', INSCRICAO = 'ISENTO', "
      "TELEFONE = '1133', EMAIL = 'a@b.com' WHERE CODCLI = '00001'");
  for (const char* s : {"INSERT INTO NOTA_001 (FATURA, CODCLI, IMPRESSO) VALUES ('N1', '00001', 'S')",
                        "INSERT INTO REPRESEN_001 (CODREP, NOME, COMISSAO, COMISSAO2, ATIVO) VALUES ('00020', 'INATIVO', 1, 1, 'N')",
                        "INSERT INTO REPRESEN_001 (CODREP, NOME, COMISSAO, COMISSAO2, ATIVO) VALUES ('00030', 'ANTIGO', 1, 1, 'S')",
                        "INSERT INTO CLI_COM_001 (CODCLI, CODREP, COM1, COM2) VALUES ('00001', '00030', 1, 1)"})
    Sql(s);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00001"))));
  Clica(f, "BtnAltera");
  ASSERT_TRUE(EmEntrada(f));
  Digita(f, "EdtCNPJ", "11.444.777/0001-61");
  Foca(f, "EdtTelefone");
  EXPECT_EQ(UltimaMensagem(), "Cliente possui Notas Emitidas. Operação Abortada.");
  EXPECT_EQ(Tabela->TbEntidade->FieldByName("CNPJ")->AsString(), "12.345.678/0001-95");

  C<TPageControl>(f, "PageControl")->SetActivePage(C<TTabSheet>(f, "TabAuxiliares"));
  driver->Answer(mbNo);
  Digita(f, "EdtCodRep", "00020");
  Foca(f, "EdtCredito");
  EXPECT_EQ(UltimaMensagem(), "Representante inativo. Deseja Continuar?");
  EXPECT_EQ(Tabela->TbEntidade->FieldByName("CODREP")->AsString(), "");
  Digita(f, "EdtCodRep", "00010");
  Foca(f, "EdtCredito");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT CODREP || '|' || CAST(COM1 AS INTEGER) || '|' || CAST(COM2 AS INTEGER) FROM CLI_COM_001 "
                  "WHERE CODCLI = '00001'"),
            "00010|3|2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CLI_COM_001 WHERE CODCLI = '00001'"), "1");
  EXPECT_EQ(Valor("SELECT CNPJ FROM ENTIDADE_001 WHERE CODCLI = '00001'"), "12.345.678/0001-95");
  Clica(f, "BtSaida");
}

// An order of the second company keeps the partner only while the partner table is shared between
// the companies (ARQLOCAL); the company override is given back after the checks.
TEST_P(ParceirosEntidadeTest, ExclusaoComTabelaCompartilhada) {
  if (GetParam() == TServerKind::PostgreSQL) return;  // the second company's tables: Firebird covers it
  {
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002");
    con->Close();
  }
  Sql("INSERT INTO PEDIDO_002 (NUMERO, CODCLI) VALUES ('P9', '00002')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00002"))));
  driver->Answer(mbNo);
  Clica(f, "BtExcluir");
  EXPECT_EQ(UltimaMensagem(), "Deseja Realmente excluir este registro?") << "not shared: this company's tables";
  Sql("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('ENTIDADE_001')");
  Clica(f, "BtExcluir");
  EXPECT_EQ(UltimaMensagem(), "Entidade possui pedidos. Impossível continuar.");
  EXPECT_EQ(Funcoes::vEmpresa_Atual, "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ENTIDADE_001 WHERE CODCLI = '00002'"), "1");
  Clica(f, "BtSaida");
}

// Altering a blocked partner takes a supervisor's password from an ordinary user.
TEST_P(ParceirosEntidadeTest, AlterarBloqueadoPedeSupervisor) {
  Sql("UPDATE ENTIDADE_001 SET BLOQUEIO = 'S' WHERE CODCLI = '00001'");
  Direito("JOAO", "1101", "Sim", "Sim", "Sim");
  Entra("JOAO");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00001"))));
  EXPECT_TRUE(C(f, "PainelMotivo")->Visible());
  // The password prompt: cancelled, then a supervisor's password.
  auto senha = [](const char* texto) {
    return [texto](TCustomForm& p) {
      EXPECT_EQ(p.Caption(), "Controle de Acesso");
      auto* ed = dynamic_cast<TEdit*>(p.FindComponent("edtSenha"));
      ASSERT_NE(ed, nullptr);
      if (!texto) return UserClick(dynamic_cast<TControl*>(p.FindComponent("btnCancelar")));
      ed->SetText(texto);
      UserClick(dynamic_cast<TControl*>(p.FindComponent("btnOK")));
    };
  };
  driver->AnswerModal(senha(nullptr));
  Clica(f, "BtnAltera");
  EXPECT_FALSE(EmEntrada(f));
  driver->AnswerModal(senha("Senha-123"));
  Clica(f, "BtnAltera");
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_TRUE(EmEntrada(f));
  Clica(f, "SbDesistir");
  Clica(f, "BtSaida");
}

VX_DB_SERVERS(ParceirosEntidadeTest);

}  // namespace
