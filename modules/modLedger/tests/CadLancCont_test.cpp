// The accounting entries register: a manual entry made with its line apportioned by the account's rule
// and written as one operation; refused in a closed period; consulted, altered and deleted; the checks
// of its confirmation.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class CadLancContTest : public ContabilidadeTest {
protected:
  void SetUp() override {
    ContabilidadeTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {"('4101', 'CT', '', '4101', 100, '0001', 60)", "('4101', 'CT', '', '4101', 100, '0002', 40)"})
      Sql(std::string("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, TIPO_VAL, CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO) "
                      "VALUES ") + s);
    f = AbreTela("modLedger", "TfmCadLancCont");
    ASSERT_NE(f, nullptr);
    g1 = Comp<TVXDBGrid>(f, "DBGrid1");
    g2 = Comp<TVXDBGrid>(f, "DBGrid2");
  }
  void Texto(const char* nome, const char* valor) { Comp<TEdit>(f, nome)->SetText(valor); }
  void Clica(const char* nome) {
    for (TControl* c = Comp<TControl>(f, nome); c; c = c->Parent())
      if (auto* aba = dynamic_cast<TTabSheet*>(c)) aba->PageControl()->SetActivePage(aba);
    UserClick(Comp<TControl>(f, nome));
  }
  bool EmEdicao() { return Comp<TControl>(f, "PainelConfirma")->Visible(); }
  // A new entry: document, history and total in the header, then one line typed in the grid.
  void NovaEntrada(const char* docto, const char* total, const char* debito, const char* credito, const char* valor) {
    Clica("Btincluir");
    Texto("EdtDoctoMan", docto);
    Texto("EdtObs", "ALUGUEL JUNHO");
    Texto("EdtValor", total);
    f->SetActiveControl(g1);  // an empty grid gets its first line
    Celula(f, g1, "Debita", debito);
    Celula(f, g1, "Credita", credito);
    Celula(f, g1, "Valor", valor);
  }
  std::string Entrada(const std::string& lancto) {
    return Linhas("SELECT ORDEM, CONTA_D, CONTA_C, CONTA_R, VALOR, TIPO, NUMERO, DOCTO, DATA, DATA_LAN, OBSERVACAO "
                  "FROM CONTABIL_001 WHERE LANCAMENTO = '" + lancto + "' ORDER BY TIPO, ORDEM") +
           Linhas("SELECT ORDEM, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT, NUMERO, TIPO FROM CENTRO_RATEIO_001 "
                  "WHERE LANCAMENTO = '" + lancto + "' ORDER BY ORDEM, CENTROCUSTO");
  }
  TForm* f = nullptr;
  TVXDBGrid *g1 = nullptr, *g2 = nullptr;
};

// A manual entry: its number from the bank movements' counter, the line's centres from its account's
// rule, lines and centres written with the audit row. In a closed period the same entry is refused and
// nothing is written; an entry in a closed period can be neither altered nor deleted.
TEST_P(CadLancContTest, LancamentoManualEPeriodoFechado) {
  EXPECT_EQ(f->Caption(), "Cadastro Lançamentos Contábeis");
  NovaEntrada("DOC1", "300,00", "4101", "1101", "300");
  const String lancto = Comp<TEdit>(f, "EdtLancto")->Text();
  EXPECT_EQ(lancto.size(), 6u);
  EXPECT_EQ(Comp<TEdit>(f, "EdtTipo")->Text(), "MN");
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbCCusto")->RecordCount(), 2);  // the rule of 4101
  Clica("SbConfirmar");
  ASSERT_FALSE(EmEdicao()) << Mostrados();
  EXPECT_EQ(Entrada(lancto),
            "1|4101|1101|4101|300|MN|DOC1|DOC1|15/06/2024|15/06/2024|ALUGUEL JUNHO\n"
            "1|4101|0001|60|180|DOC1|MN\n1|4101|0002|40|120|DOC1|MN\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'LANCAMENTOS CONTABEIS'"),
            "INCLUSAO DO LANCAMENTO " + lancto + " DOCTO DOC1 TIPO MN\n");

  Sql("UPDATE EMPRESA SET EMP_DTCONT = '2024-06-30' WHERE EMP_PAT = '_001'");
  NovaEntrada("DOC2", "50,00", "4101", "1101", "50");
  const String outro = Comp<TEdit>(f, "EdtLancto")->Text();
  const size_t n = driver->Shown.size();
  Clica("SbConfirmar");
  EXPECT_EQ(Mostrados(n), "Período já conciliado em 30/06/2024 na Empresa. Impossível movimentar.\n");
  EXPECT_TRUE(EmEdicao());
  EXPECT_EQ(Entrada(outro), "");
  Clica("SbDesistir");

  // The first entry, found in the consultation: altering and deleting are refused.
  Comp<TPageControl>(f, "PageControl1")->SetActivePage(Comp<TTabSheet>(f, "TabAcesso"));
  Texto("EdtLancamento", lancto.c_str());
  Clica("BtnConsultar");
  UserDblClick(Comp<TVXDBGrid>(f, "GridConsulta"));
  EXPECT_EQ(Comp<TEdit>(f, "EdtValor")->Text(), "300,00");
  const size_t m = driver->Shown.size();
  Clica("BtnAltera");
  EXPECT_FALSE(EmEdicao());
  driver->Answer(mbYes);
  Clica("BtExcluir");
  EXPECT_EQ(Mostrados(m), "Período já conciliado em 30/06/2024 na Empresa. Impossível movimentar.\n"
                          "Deseja excluir o lançamento?\n"
                          "Período já conciliado em 30/06/2024 na Empresa. Impossível movimentar.\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTABIL_001 WHERE LANCAMENTO = '" + lancto + "'"), "1\n");
}

// Altering an entry rewrites its lines of its own type only; deleting removes it with its centres.
TEST_P(CadLancContTest, AlteraEExclui) {
  Parametro("FIN", 50, "N");  // no apportionment: the screen opened again hides it
  f->Close();
  ProcessMessages();
  f = AbreTela("modLedger", "TfmCadLancCont");
  ASSERT_NE(f, nullptr);
  g1 = Comp<TVXDBGrid>(f, "DBGrid1");
  EXPECT_FALSE(Comp<TControl>(f, "DBGrid2")->Visible());
  Sql("INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, DOCTO, NUMERO, DATA, DATA_LAN, VALOR, CONTA_D, CONTA_C, CONTA_R, "
      "TIPO, OBSERVACAO) VALUES ('000900', 1, 'NF9', 'NF9', '2024-06-10', '2024-06-10', 70, '1201', '3101', '3101', "
      "'MN', 'VENDA')");
  Sql("INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, DOCTO, NUMERO, DATA, DATA_LAN, VALOR, CONTA_D, CONTA_C, CONTA_R, "
      "TIPO, OBSERVACAO) VALUES ('000900', 2, 'NF9', 'NF9', '2024-06-10', '2024-06-10', 30, '1201', '3101', '3101', "
      "'MN', 'VENDA')");
  Sql("INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, DOCTO, NUMERO, DATA, DATA_LAN, VALOR, CONTA_D, CONTA_C, TIPO, "
      "OBSERVACAO) VALUES ('000900', 3, 'NF9', 'NF9', '2024-06-10', '2024-06-10', 5, '4201', '2201', 'EF', 'ICMS')");
  Texto("EdtDocto", "NF9");
  Clica("BtnConsultar");
  auto* q = Comp<TDataSet>(f, "QryConsulta");
  ASSERT_EQ(q->RecordCount(), 3);
  ASSERT_TRUE(q->Locate("TIPO", Variant("MN")));
  UserDblClick(Comp<TVXDBGrid>(f, "GridConsulta"));
  EXPECT_EQ(Comp<TEdit>(f, "EdtValor")->Text(), "100,00");
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbItens")->RecordCount(), 2);
  Clica("BtnAltera");
  ASSERT_TRUE(EmEdicao());
  Texto("EdtValor", "120,00");
  NovaLinha(f, g1);  // a line added while altering takes the next order of the entry
  Celula(f, g1, "Debita", "1201");
  Celula(f, g1, "Credita", "3102");
  Celula(f, g1, "Valor", "20");
  Celula(f, g1, "Obs", "VENDA");  // the header's history is not loaded with the entry
  Clica("SbConfirmar");
  ASSERT_FALSE(EmEdicao()) << Mostrados();
  EXPECT_EQ(Entrada("000900"), "3|4201|2201||5|EF|NF9|NF9|10/06/2024|10/06/2024|ICMS\n"
                               "1|1201|3101|3101|70|MN|NF9|NF9|10/06/2024|10/06/2024|VENDA\n"
                               "2|1201|3101|3101|30|MN|NF9|NF9|10/06/2024|10/06/2024|VENDA\n"
                               "4|1201|3102|3102|20|MN|NF9|NF9|10/06/2024|10/06/2024|VENDA\n");
  driver->Answer(mbYes);
  Clica("BtExcluir");
  EXPECT_EQ(Linhas("SELECT TIPO, VALOR FROM CONTABIL_001 WHERE LANCAMENTO = '000900'"), "EF|5\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'LANCAMENTOS CONTABEIS' ORDER BY DESCRICAO"),
            "ALTERACAO DO LANCAMENTO 000900 DOCTO NF9 TIPO MN\nEXCLUSAO DO LANCAMENTO 000900 DOCTO NF9 TIPO MN\n");
}

// The checks of the confirmation, each on a new entry of one line of 100,00 over three centres.
TEST_P(CadLancContTest, ConferenciaDaEntrada) {
  struct Caso {
    const char *debito, *credito, *numero, *total;
    double a, b, c;
    const char* mensagem;  // "" when it is written
    const char* ultimo;    // the last centre written
  };
  const Caso casos[] = {
      {"4201", "2201", "X", "100,00", 33.33, 33.33, 33.33, "", "33.34"},
      {"4201", "2201", "X", "100,00", 33.33, 33.33, 33.28, "Diferença nos lançamentos de rateio -0,06\n", ""},
      {"4201", "2201", "X", "110,00", 33.33, 33.33, 33.34, "Diferença nos lançamentos -10,00\n", ""},
      {"4201", "2201", "", "100,00", 33.33, 33.33, 33.34, "Informe um número para o registro selecionado.\n", ""},
      {"9XX", "9YY", "X", "100,00", 33.33, 33.33, 33.34, "Conta inválida.\n", ""},
      {"4201", "", "X", "100,00", 33.33, 33.33, 33.34, "", "33.34"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.mensagem);
    Clica("Btincluir");
    Texto("EdtDoctoMan", "D");
    Texto("EdtObs", "TESTE");
    Texto("EdtValor", k.total);
    f->SetActiveControl(g1);
    Comp<TDataSet>(f, "TbItens")->Edit();
    for (auto [campo, valor] : std::vector<std::pair<const char*, String>>{
             {"Debita", k.debito}, {"Credita", k.credito}, {"Numero", k.numero}, {"Valor", "100"}})
      Comp<TDataSet>(f, "TbItens")->FieldByName(campo)->SetAsString(valor);
    Comp<TDataSet>(f, "TbItens")->Post();
    for (auto [centro, valor] : std::vector<std::pair<const char*, double>>{{"0001", k.a}, {"0002", k.b}, {"0003", k.c}}) {
      NovaLinha(f, g2);
      Celula(f, g2, "CentroCusto", centro);
      Celula(f, g2, "Valor_Rat", FormatFloat("0.00", valor));
    }
    const String lancto = Comp<TEdit>(f, "EdtLancto")->Text();
    const size_t n = driver->Shown.size();
    Clica("SbConfirmar");
    EXPECT_EQ(Mostrados(n), k.mensagem);
    if (*k.mensagem) {
      EXPECT_TRUE(EmEdicao());
      Clica("SbDesistir");
      EXPECT_EQ(Entrada(lancto), "");
    } else {
      EXPECT_EQ(Linhas("SELECT VALOR_RAT FROM CENTRO_RATEIO_001 WHERE LANCAMENTO = '" + lancto +
                       "' AND CENTROCUSTO = '0003'"),
                std::string(k.ultimo) + "\n");
    }
  }
  // The same centre twice on one line is refused as it is posted.
  Clica("Btincluir");
  f->SetActiveControl(g1);
  Celula(f, g1, "Debita", "4201");
  NovaLinha(f, g2);
  Celula(f, g2, "CentroCusto", "0001");
  const size_t n = driver->Shown.size();
  NovaLinha(f, g2);
  Celula(f, g2, "CentroCusto", "0001");
  EXPECT_EQ(Mostrados(n), "Centro de Custo duplicado. Verifique as Informações.\n");
}

VX_DB_SERVERS(CadLancContTest);

}  // namespace
