// The carrier register: the next code, the checks of Confirm, the address copied from a partner by
// tax id, and the deletes refused while an invoice or an order names the carrier.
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
  Clica(f, "BtSaida");
}

VX_DB_SERVERS(ParceirosTransporteTest);

}  // namespace
