// The release screen as a user drives it: the default list (blocked, open, due up to today), the kind
// and block filters, a release refused above the user's limit, the buttons over every row, the
// confirmation writing each row to its own company with log rows for the changed ones only, and the
// observation put in front of the former one.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "Schema.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"

using namespace vcl;

namespace {

class LiberacaoTest : public PagarTeste {
protected:
  void Titulo(const std::string& tabela, const std::string& num, const std::string& bloqueio, double valor,
              const std::string& venc, const std::string& status = "N", double pago = 0,
              const std::string& obs = "") {
    char v[64];
    snprintf(v, sizeof v, "%.2f, %.2f", valor, pago);
    Sql("INSERT INTO " + tabela + " (NUM_AP, CODCRE, DUPLI, DOCTO, STATUS, BLOQUEIO, VALOR, VAL_PAG, JUROS, DESCONTO, "
        "VAL_DEV, DT_EMI, DT_VEN, DT_ATUAL, NUM_OS, HISTORICO, SITUACAO, OBS) VALUES ('" + num + "', '00010', 'D" + num +
        "', 'NF1', '" + status + "', " + (bloqueio == "NULL" ? bloqueio : "'" + bloqueio + "'") + ", " + v +
        ", 0, 0, 0, '2024-01-02', '" + venc + "', '2024-01-02', '0200', '0001', '01', '" + obs + "')");
  }
  std::string Lista(TForm* f) {
    auto* t = C<TClientDataSet>(f, "tbDados");
    std::string r;
    if (!t->Active()) return r;
    for (t->First(); !t->Eof(); t->Next())
      r += std::string(t->FieldByName("NUM_AP")->AsString()) + "=" + std::string(t->FieldByName("BLOQUEIO")->AsString()) +
           " ";
    t->First();
    return r;
  }
  bool Posiciona(TForm* f, const std::string& num) {
    return C<TClientDataSet>(f, "tbDados")->Locate("NUM_AP", Variant(String(num)));
  }
};

TEST_P(LiberacaoTest, FiltrosEConfirmacaoComLimite) {
  Titulo("PAGTO_001", "000001", "S", 1000, "2024-02-02");
  Titulo("PAGTO_001", "000002", "S", 100, "2099-02-02");           // not due yet
  Titulo("PAGTO_001", "000003", "A", 200, "2024-02-03");
  Titulo("PAGTO_001", "000004", "S", 300, "2024-02-04", "N", 300);  // paid
  Titulo("PAGTO_001", "000005", "X", 400, "2024-02-05");            // unknown code
  Titulo("PAGTO_001", "000006", "S", 50, "2024-02-06", "DV");
  Titulo("PAGTO_001", "000007", "S", 60, "2024-02-07", "A");        // advance: never listed
  TForm* f = AbreTela("modPayables", "TfmPagLiberaAP");
  ASSERT_NE(f, nullptr) << Ultima();

  struct Caso {
    int busca;
    bool ap, dev;
    const char* lista;
  } const casos[] = {
      {2, true, false, "000001=Sim Bloqueia "},  // the default
      {2, true, true, "000001=Sim Bloqueia 000006=Sim Bloqueia "},
      {3, true, false, "000003=Análise "},
      {0, true, false, "000001=Sim Bloqueia 000003=Análise 000005= "},
      {0, false, false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    C<TRadioGroup>(f, "RgTipo")->SetItemIndex(c.busca);
    C<TCheckBox>(f, "cbTipoAP")->SetChecked(c.ap);
    C<TCheckBox>(f, "CbTipoDev")->SetChecked(c.dev);
    Clica(f, "BtnConsulta");
    EXPECT_EQ(Lista(f), c.lista);
  }

  // Every row released at once: with a limit of 500 the 1 000,00 title stays blocked.
  Sql("INSERT INTO VALIDA_CAMPO (TIPO, USUARIO, VALOR) SELECT '4', CODIGO, '500' FROM ACESSO_USUARIOS "
      "WHERE NOME = 'MASTER'");
  C<TCheckBox>(f, "cbTipoAP")->SetChecked(true);
  C<TCheckBox>(f, "CbTipoDev")->SetChecked(true);
  Clica(f, "BtnConsulta");
  driver->Shown.clear();
  Clica(f, "BitBtn3");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{"Valor Limite do Usuário Ultrapassado. Operação Cancelada."});
  EXPECT_EQ(Lista(f), "000001=Sim Bloqueia 000003=Não Bloqueia 000005=Não Bloqueia 000006=Não Bloqueia ");
  // A double click on a released row blocks it again.
  ASSERT_TRUE(Posiciona(f, "000006"));
  UserDblClick(C<TVXDBGrid>(f, "DBGridApagar"));
  EXPECT_EQ(Lista(f), "000001=Sim Bloqueia 000003=Não Bloqueia 000005=Não Bloqueia 000006=Sim Bloqueia ");

  Clica(f, "BitBtn1");
  EXPECT_EQ(Lista(f), "");
  EXPECT_EQ(Linhas("SELECT NUM_AP, BLOQUEIO FROM PAGTO_001 ORDER BY NUM_AP"),
            "000001|S\n000002|S\n000003|N\n000004|S\n000005|N\n000006|S\n000007|S\n");
  EXPECT_EQ(Linhas("SELECT CHAVE, DESCRICAO FROM LOG WHERE TELA = 'PAGAR' ORDER BY CHAVE"),
            "000003|LIBERAÇÃO DA A.P. 000003 SALDO 200 EMPRESA _001 STATUS PARA NÃO BLOQUEIA VENCTO 03/02/2024\n"
            "000005|LIBERAÇÃO DA A.P. 000005 SALDO 400 EMPRESA _001 STATUS PARA NÃO BLOQUEIA VENCTO 05/02/2024\n");

  // Without a limit row the user releases any value; confirming unchanged rows logs nothing more.
  Sql("DELETE FROM VALIDA_CAMPO");
  C<TRadioGroup>(f, "RgTipo")->SetItemIndex(2);
  Clica(f, "BtnConsulta");
  ASSERT_TRUE(Posiciona(f, "000001"));
  UserDblClick(C<TVXDBGrid>(f, "DBGridApagar"));
  EXPECT_EQ(Lista(f), "000001=Não Bloqueia 000006=Sim Bloqueia ");
  Clica(f, "BitBtn1");
  EXPECT_EQ(Valor("SELECT BLOQUEIO FROM PAGTO_001 WHERE NUM_AP = '000001'"), "N");
  EXPECT_EQ(Conta("LOG", "TELA = 'PAGAR'"), 3);
  Clica(f, "BtFechar");
}

// All companies: each row goes to its own company's table; an empty block code is written back empty.
TEST_P(LiberacaoTest, TodasEmpresasEObservacao) {
  {
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  Sql("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '001', 'S')");
  Sql("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '002', 'S')");
  Titulo("PAGTO_001", "000001", "S", 100, "2024-02-02", "N", 0, "PRIMEIRA");
  Titulo("PAGTO_002", "000001", "S", 200, "2024-02-03");
  Titulo("PAGTO_002", "000002", "X", 300, "2024-02-04");
  TForm* f = AbreTela("modPayables", "TfmPagLiberaAP");
  ASSERT_NE(f, nullptr) << Ultima();
  C<TCheckBox>(f, "cbTodasEmpresas")->SetChecked(true);
  C<TRadioGroup>(f, "RgTipo")->SetItemIndex(0);
  Clica(f, "BtnConsulta");
  EXPECT_EQ(Lista(f), "000001=Sim Bloqueia 000001=Sim Bloqueia 000002= ");
  auto* t = C<TClientDataSet>(f, "tbDados");
  t->Last();
  t->Prior();  // company 002's 000001
  EXPECT_EQ(std::string(t->FieldByName("EMP")->AsString()), "_002");
  UserDblClick(C<TVXDBGrid>(f, "DBGridApagar"));

  // The observation of company 001's row, from the pop-up menu over the OBS column.
  t->First();
  auto* grade = C<TVXDBGrid>(f, "DBGridApagar");
  grade->SetSelectedField(t->FieldByName("OBS"));
  auto* item = dynamic_cast<TMenuItem*>(f->FindComponent("IncluirObservacaoAP1"));
  driver->AnswerModal([&](TCustomForm& m) {
    dynamic_cast<TCustomEdit*>(m.FindComponent("Memo"))->SetText("CONFERIR " + std::string(95, 'X'));
    UserClick(dynamic_cast<TControl*>(m.FindComponent("OKButton")));
  });
  UserMenuClick(item);
  const std::string esperado = ("CONFERIR " + std::string(95, 'X') + " PRIMEIRA").substr(0, 100);
  EXPECT_EQ(Valor("SELECT OBS FROM PAGTO_001 WHERE NUM_AP = '000001'"), esperado);
  EXPECT_EQ(std::string(t->FieldByName("OBS")->AsString()), esperado);
  EXPECT_EQ(Valor("SELECT OBS FROM PAGTO_002 WHERE NUM_AP = '000001'"), "");

  Clica(f, "BitBtn1");
  EXPECT_EQ(Linhas("SELECT NUM_AP, BLOQUEIO FROM PAGTO_001"), "000001|S\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, COALESCE(BLOQUEIO, '') FROM PAGTO_002 ORDER BY NUM_AP"), "000001|N\n000002|\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'PAGAR' AND DESCRICAO LIKE '%EMPRESA _002 STATUS PARA NÃO BLOQUEIA%'"), 1);
  Clica(f, "BtFechar");
}

VX_DB_SERVERS(LiberacaoTest);

}  // namespace
