// The carrier register: the next code, the checks of Confirm, the address copied from a partner by
// tax id, and the deletes refused while an invoice or an order names the carrier.
#include <gtest/gtest.h>

#include "ParceirosTeste.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ParceirosTransporteTest : public ParceirosTeste {
protected:
  bool EmEntrada(TForm* f) { return C<TPanel>(f, "PainelConfirma")->Visible(); }
};

TEST_P(ParceirosTransporteTest, IncluiComEnderecoDoParceiroEConfereRecusas) {
  Sql("UPDATE ENTIDADE_001 SET INSCRICAO = '111222333', ENDERECO = 'RUA DAS LINHAS', NUM_END = '45', CEP = '01001000', "
      "BAIRRO = 'SE', TELEFONE = '1144', EMAIL = 'log@alfa.com.br' WHERE CODCLI = '00001'");
  TForm* f = AbreTela("modMasterData", "TfmTransporte");
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  EXPECT_EQ(f->Caption(), "Cadastro de Transportadora");
  Clica(f, "Btincluir");
  ASSERT_TRUE(EmEntrada(f));
  const std::string codigo = C<TDBEdit>(f, "DBEdit1")->Text();
  EXPECT_EQ(codigo.size(), 4u);

  // Confirm refuses a carrier without a name, then one without a registered postal code.
  Clica(f, "SbConfirmar");
  EXPECT_EQ(UltimaMensagem(), "Nome da Transportadora Inválido.");
  C<TDBEdit>(f, "DBEdit2")->SetText("TRANSPORTES RAPIDOS");
  C<TDBEdit>(f, "EdtCep")->SetText("99999999");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(UltimaMensagem(), "CEP da Transportadora Inválido.");
  EXPECT_TRUE(EmEntrada(f));
  C<TDBEdit>(f, "EdtCep")->SetText("01001000");

  // The partner with that tax id, typed without punctuation, gives its address: street, comma, number.
  driver->Answer(mbYes);
  Digita(f, "EdtCGC", "12345678000195");
  Foca(f, "DBEdit4");
  EXPECT_EQ(UltimaMensagem(), "Deseja buscar as informações no Cadastro de Parceiros?");
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit8")->Text(), "RUA DAS LINHAS, 45");
  EXPECT_EQ(C<TEdit>(f, "EdtCidade")->Text(), "SAO PAULO");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT NOME || '|' || CEP || '|' || RNTC || '|' || ATIVO || '|' || CGC FROM TABTRAN_001 WHERE "
                  "CODIGO = '" + codigo + "'"),
            "CONFECCOES ALFA LTDA|01001000|0|S|12345678000195");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'INCLUSAO TRANSPORTADORA " + codigo + "'"), "1");
  Clica(f, "BtSaida");
}

TEST_P(ParceirosTransporteTest, ExclusaoRecusadaPorNotaOuPedido) {
  Sql("INSERT INTO TABTRAN_001 (CODIGO, NOME, CEP) VALUES ('0007', 'TRANSVIA', '01001000')");
  struct Uso {
    const char* sql;
    const char* desfaz;
    const char* mensagem;
  };
  const Uso usos[] = {
      {"INSERT INTO NOTA_001 (FATURA, TRANSPORT) VALUES ('N1', '0007')", "DELETE FROM NOTA_001",
       " Transportadora Cadastrada Nas Notas Fiscais... Não é possível excluí-la."},
      {"INSERT INTO PEDIDO_001 (NUMERO, TAB_TRANS) VALUES ('P1', '0007')", "DELETE FROM PEDIDO_001",
       " Transportadora Cadastrada Em Pedidos... Não é possível excluí-la."},
  };
  TForm* f = AbreTela("modMasterData", "TfmTransporte");
  ASSERT_NE(f, nullptr);
  for (const Uso& u : usos) {
    Sql(u.sql);
    ASSERT_TRUE(Tabela->tbTransporte->Locate("CODIGO", Variant(String("0007"))));
    Clica(f, "BtExcluir");
    EXPECT_EQ(UltimaMensagem(), u.mensagem);
    EXPECT_EQ(driver->Last().Type, mtError);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABTRAN_001"), "1");
    Sql(u.desfaz);
  }
  ASSERT_TRUE(Tabela->tbTransporte->Locate("CODIGO", Variant(String("0007"))));
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABTRAN_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'EXCLUIDO TRANSPORTADORA 0007'"), "1");
  // nothing left to delete
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(UltimaMensagem(), "Todas as Transportadoras foram excluídas.");
  Clica(f, "BtSaida");
}

// A code typed that exists gives way to the next one; the head office must exist; an 11-digit tax
// id is looked up in CPF form, and a blank number leaves the street alone.
TEST_P(ParceirosTransporteTest, CodigoMatrizECpf) {
  Sql("INSERT INTO TABTRAN_001 (CODIGO, NOME, CEP) VALUES ('0007', 'TRANSVIA', '01001000')");
  Sql("INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, TIPO, ENDERECO, NUM_END, CEP) "
      "VALUES ('00077', 'JOAO FRETES', '123.456.789-09', '1', 'RUA DAS AGULHAS', '  ', '01001000')");
  TForm* f = AbreTela("modMasterData", "TfmTransporte");
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  Clica(f, "Btincluir");
  Digita(f, "DBEdit1", "0007");
  Foca(f, "DBEdit2");
  EXPECT_EQ(UltimaMensagem(), "Já existe este código cadastrado.");
  const std::string codigo = C<TDBEdit>(f, "DBEdit1")->Text();
  EXPECT_EQ(codigo.size(), 4u);
  EXPECT_NE(codigo, "0007");

  // Escape goes back one edit
  Foca(f, "DBEdit4");
  f->PressKey(VK_ESCAPE);
  EXPECT_EQ(f->ActiveControl(), C(f, "EdtCGC"));
  EXPECT_TRUE(EmEntrada(f));

  Digita(f, "EdtMatriz", "0099");
  Foca(f, "EdtSite");
  EXPECT_EQ(UltimaMensagem(), "Código Matriz da Transportadora inválido.");
  EXPECT_EQ(f->ActiveControl(), C(f, "EdtMatriz"));
  Digita(f, "EdtMatriz", "0007");
  EXPECT_EQ(C<TEdit>(f, "EdtNomeMatriz")->Text(), "TRANSVIA");

  driver->Answer(mbYes);
  Digita(f, "EdtCGC", "123 456 789 09");
  Foca(f, "DBEdit4");
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit2")->Text(), "JOAO FRETES");
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit8")->Text(), "RUA DAS AGULHAS");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Valor("SELECT CODTRAN || '|' || CGC FROM TABTRAN_001 WHERE CODIGO = '" + codigo + "'"),
            "0007|123 456 789 09");
  Clica(f, "BtSaida");
}

// The print asks for the kind and lists the carriers.
TEST_P(ParceirosTransporteTest, ImprimeAsTransportadoras) {
  if (GetParam() == TServerKind::PostgreSQL) return;  // the screens' path; Firebird covers it
  Sql("INSERT INTO TABTRAN_001 (CODIGO, NOME, CEP, RNTC) VALUES ('0007', 'TRANSVIA', '01001000', '12345')");
  ComRelatorio("WVenTranspor");
  TForm* f = AbreTela("modMasterData", "TfmTransporte");
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  ASSERT_TRUE(C(f, "BtnImprimir")->Visible());
  driver->AnswerModal([](TCustomForm& m) {
    EXPECT_EQ(m.Caption(), "Modo de Impressão");
    dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SetItemIndex(1);
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  Clica(f, "BtnImprimir");
  EXPECT_EQ(driver->Pending(), 0);
  auto* rep = C<TprReport>(f, "prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0) << UltimaMensagem();
  std::string t;
  for (auto& o : rep->GetEndPage(0).Objects) t += o.GetText() + "\n";
  for (const char* esperado : {"CADASTRO DE TRANSPORTADORAS", "0007", "TRANSVIA", "12345"})
    EXPECT_NE(t.find(esperado), std::string::npos) << esperado << "\n" << t;
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr);
  Clica(f, "BtSaida");
}

VX_DB_SERVERS(ParceirosTransporteTest);

}  // namespace
