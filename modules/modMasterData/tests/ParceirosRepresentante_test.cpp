// The representative register: a new representative with the next code and its defaults, the tax-id
// check, blank commissions, the kind, an unknown postal code registered through the pop-up, and the
// deletes refused while a partner or a receivable names it.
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

class ParceirosRepresentanteTest : public ParceirosTeste {
protected:
  bool EmEntrada(TForm* f) { return C<TPanel>(f, "PainelConfirma")->Visible(); }
};

TEST_P(ParceirosRepresentanteTest, IncluiComCepNovoECpfSozinho) {
  TForm* f = AbreTela("modMasterData", "TfmRepresentante");
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  Clica(f, "Btincluir");
  ASSERT_TRUE(EmEntrada(f));
  const std::string codigo = C<TDBEdit>(f, "dbcodigo")->Text();
  EXPECT_EQ(codigo.size(), 4u);
  C<TDBEdit>(f, "dbrepres")->SetText("ANA REPRESENTACOES");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(UltimaMensagem(), "CNPJ ou CPF inválido.");
  EXPECT_TRUE(EmEntrada(f));
  C<TDBEdit>(f, "dbicpf")->SetText("123.456.789-09");
  C<TComboBox>(f, "CbTipoRep")->SelectByUser(1);

  // An unknown postal code: the postal-code screen opens with the code fixed (the tax id left on
  // the way asks to copy a partner's data first).
  driver->Answer(mbNo);
  driver->Answer(mbYes);
  driver->AnswerModal([](TCustomForm& popup) {
    dynamic_cast<TDBEdit*>(popup.FindComponent("DBEdit2"))->SetText("3550308");
    UserClick(dynamic_cast<TControl*>(popup.FindComponent("SbConfirmar")));
  });
  Digita(f, "dbcep", "01310100");
  Foca(f, "dbfone");
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(Valor("SELECT COD_CID FROM CADCEP_001 WHERE CEP = '01310100'"), "3550308");
  EXPECT_EQ(C<TEdit>(f, "CidCliente")->Text(), "SAO PAULO");

  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT ATIVO || '|' || TIPO || '|' || TIPO_REP || '|' || CAST(COMISSAO AS INTEGER) || '|' || "
                  "CAST(COMISSAO4 AS INTEGER) FROM REPRESEN_001 WHERE CODREP = '" + codigo + "'"),
            "S|1|1|0|0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'CADASTRO DO REPRESENTANTE " + codigo + "'"), "1");

  // The print of the representatives.
  ComRelatorio("WCadRepresentante");
  EXPECT_EQ(C<TBitBtn>(f, "BtnImprimir")->Caption(), "Im&primir");
  const size_t n = driver->Shown.size();
  Clica(f, "BtnImprimir");
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr);
  EXPECT_EQ(driver->Shown.size(), n) << driver->Last().Text;
  Clica(f, "BtSaida");
}

TEST_P(ParceirosRepresentanteTest, ExclusaoRecusadaEnquantoUsado) {
  Sql("UPDATE ENTIDADE_001 SET CODREP = '00010' WHERE CODCLI = '00001'");
  TForm* f = AbreTela("modMasterData", "TfmRepresentante");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbRepresentante->Locate("CODREP", Variant(String("00010"))));
  Clica(f, "BtExcluir");
  EXPECT_EQ(UltimaMensagem(), "Impossível Excluir \nRepresentante usado na Tabela de Clientes.");
  Sql("UPDATE ENTIDADE_001 SET CODREP = NULL");
  Sql("INSERT INTO RECEBER_001 (NUMERO, CODREP) VALUES ('R1', '00010')");
  Clica(f, "BtExcluir");
  EXPECT_EQ(UltimaMensagem(), "Impossível Excluir \nRepresentante usado na tabela de Contas a Receber.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM REPRESEN_001"), "1");
  Sql("DELETE FROM RECEBER_001");
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM REPRESEN_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'EXCLUSAO DO REPRESENTANTE 00010'"), "1");
  // nothing left to delete
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(UltimaMensagem(), "Todos os Representantes já foram excluídos.");
  Clica(f, "BtSaida");
}

// Leaving the CNPJ always offers the partner's data (copied only when a partner has that CNPJ); the
// kind follows the row shown; a type that SITCLI lacks keeps the focus.
TEST_P(ParceirosRepresentanteTest, DadosDoParceiroTipoEGrupo) {
  Sql("UPDATE ENTIDADE_001 SET ENDERECO = 'RUA DOS FIOS', BAIRRO = 'BRAS', CEP = '01001000', TELEFONE = '1133' "
      "WHERE CODCLI = '00001'");
  Sql("INSERT INTO REPRESEN_001 (CODREP, NOME, TIPO_REP) VALUES ('00020', 'LOJA VIRTUAL', '1')");
  Sql("INSERT INTO SITCLI_001 (CODIGO, DESCRICAO) VALUES ('02', 'ESPECIAL')");
  TForm* f = AbreTela("modMasterData", "TfmRepresentante");
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  auto* tipo = C<TComboBox>(f, "CbTipoRep");
  ASSERT_TRUE(Tabela->tbRepresentante->Locate("CODREP", Variant(String("00020"))));
  EXPECT_EQ(tipo->ItemIndex(), 1);
  ASSERT_TRUE(Tabela->tbRepresentante->Locate("CODREP", Variant(String("00010"))));
  EXPECT_EQ(tipo->ItemIndex(), 0);

  Clica(f, "Btincluir");
  driver->Answer(mbYes);
  Digita(f, "DbCPF", "99.999.999/0001-99");
  Foca(f, "dbicpf");
  EXPECT_EQ(UltimaMensagem(), "Deseja buscar as informações no Cadastro de Parceiros?");
  EXPECT_EQ(C<TDBEdit>(f, "dbrepres")->Text(), "") << "no partner has that CNPJ";
  driver->Answer(mbYes);
  Digita(f, "DbCPF", "12.345.678/0001-95");
  Foca(f, "dbicpf");
  EXPECT_EQ(C<TDBEdit>(f, "dbrepres")->Text(), "CONFECCOES ALFA LTDA");
  EXPECT_EQ(C<TDBEdit>(f, "dbendere")->Text(), "RUA DOS FIOS");
  EXPECT_EQ(C<TEdit>(f, "CidCliente")->Text(), "SAO PAULO");

  Digita(f, "EdtCodGrupo", "77");
  Foca(f, "DBMemo");
  EXPECT_EQ(UltimaMensagem(), "Tipo inválido.");
  EXPECT_EQ(f->ActiveControl(), C(f, "EdtCodGrupo"));
  Digita(f, "EdtCodGrupo", "02");
  EXPECT_EQ(C<TEdit>(f, "EdtDescGrupo")->Text(), "ESPECIAL");
  Clica(f, "SbDesistir");
  Clica(f, "BtSaida");
}

VX_DB_SERVERS(ParceirosRepresentanteTest);

}  // namespace
