// The register of cost-centre shares: the query by kind, period and the code filters and its print, a
// result row found on the maintenance page; an insert with its defaults, the counter on an emptied entry number,
// the refusal of an empty document number; alter and delete with their audit rows.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"

using namespace vcl;

namespace {

// A field's trimmed text.
std::string Campo(TDataSet* d, const char* nome) { return Trim(d->FieldByName(nome)->AsString()); }

class CadCentroRateioTest : public ContabilidadeTest {
protected:
  void SetUp() override {
    ContabilidadeTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "('000102', 2, '4201', NULL, NULL, '0001', 50, 90, '2024-06-05')",
             "('000102', 2, '4201', NULL, NULL, '0002', 50, 90, '2024-06-05')",
             "(NULL, 1, '4101', 'P1', 'CP', '0001', 100, 55, '2024-06-10')",
             "(NULL, 1, '3101', 'R1', 'CR', '0003', 100, 70, '2024-06-11')",
             "('000110', 1, '4101', 'M1', 'CC', '0002', 100, 12, '2024-06-12')",
             "(NULL, 1, '4101', 'P9', 'CP', '0001', 100, 99, NULL)",  // no date: outside every period
         })
      Sql(std::string("INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, NUMERO, TIPO, CENTROCUSTO, PERC_RAT,"
                      " VALOR_RAT, DATA) VALUES ") +
          s);
    UsaRelatorios();
    f = AbreTela("modLedger", "TFmCadCentroRateio");
    ASSERT_NE(f, nullptr);
    tb = Comp<TDataSet>(f, "TbCentroRateio");
  }

  std::string Consulta() {
    UserClick(Comp<TControl>(f, "BtnConsultar"));
    auto* q = Comp<TDataSet>(f, "QryConsulta");
    std::string r;
    for (q->First(); !q->Eof(); q->Next())
      r += Trim(q->FieldByName("NUMERO")->AsString()) + "|" + Trim(q->FieldByName("CENTROCUSTO")->AsString()) + "|" +
           Numero(q->FieldByName("VALOR_RAT")->AsFloat()) + "\n";
    return r;
  }
  void Digita(const char* edit, const char* valor, const char* proximo) {
    f->SetActiveControl(Comp<TWinControl>(f, edit));
    Comp<TDBEdit>(f, edit)->SetText(valor);
    f->SetActiveControl(Comp<TWinControl>(f, proximo));
  }
  std::string Log() {
    return Linhas("SELECT DESCRICAO, CHAVE, OPERACAO FROM LOG WHERE TELA = 'CADASTRO DE CENTRO DE RATEIO' ORDER BY DESCRICAO");
  }

  TForm* f = nullptr;
  TDataSet* tb = nullptr;
};

TEST_P(CadCentroRateioTest, ConsultaPorTipoPeriodoEFiltros) {
  EXPECT_EQ(f->Caption(), "Cadastro de Centro de Rateio");
  EXPECT_EQ(Comp<TVXDateEdit>(f, "EdtDataIni")->Text(), "01/01/1800");
  EXPECT_EQ(Comp<TVXDateEdit>(f, "EdtDataFim")->Text(), "31/12/2050");
  EXPECT_EQ(Consulta(), "|0001|90\n|0002|90\nP1|0001|55\nR1|0003|70\nM1|0002|12\n");
  // Unticking a kind leaves out only that kind: the entry lines' shares have none.
  Comp<TCheckBox>(f, "CbReceitas")->SetChecked(false);
  Comp<TCheckBox>(f, "CbLancamentos")->SetChecked(false);
  EXPECT_EQ(Consulta(), "|0001|90\n|0002|90\nP1|0001|55\n");
  Comp<TEdit>(f, "EdtCentro")->SetText("0001");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescCentro")->Text(), "ADMINISTRACAO");
  EXPECT_EQ(Consulta(), "|0001|90\nP1|0001|55\n");
  Comp<TEdit>(f, "EdtConta")->SetText("4101");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescConta")->Text(), "MATERIAIS");
  EXPECT_EQ(Consulta(), "P1|0001|55\n");
  Comp<TEdit>(f, "EdtOrdem")->SetText("2");
  EXPECT_EQ(Consulta(), "");
  Comp<TEdit>(f, "EdtOrdem")->SetText("");
  Comp<TEdit>(f, "EdtConta")->SetText("");
  Comp<TEdit>(f, "EdtCentro")->SetText("");
  for (const char* c : {"CbReceitas", "CbLancamentos"}) Comp<TCheckBox>(f, c)->SetChecked(true);
  Comp<TEdit>(f, "EdtLancto")->SetText("000110");
  EXPECT_EQ(Consulta(), "M1|0002|12\n");
  Comp<TEdit>(f, "EdtLancto")->SetText("");
  Comp<TEdit>(f, "EdtNumero")->SetText("R1");
  EXPECT_EQ(Consulta(), "R1|0003|70\n");
  Comp<TVXDateEdit>(f, "EdtDataFim")->SetText("10/06/2024");
  EXPECT_EQ(Consulta(), "");

  Comp<TEdit>(f, "EdtNumero")->SetText("");
  EXPECT_EQ(Consulta(), "|0001|90\n|0002|90\nP1|0001|55\n");
  const std::string impresso = Impresso(f);
  for (const char* e : {"CENTROS DE RATEIO", "WCentroRateio", "000102", "P1", "Total", "235,00"})
    EXPECT_NE(impresso.find(e), std::string::npos) << e << "\n" << impresso;
  auto* q = Comp<TDataSet>(f, "QryConsulta");
  q->First();
  q->Next();
  UserDblClick(Comp<TVXDBGrid>(f, "GridConsulta"));
  EXPECT_EQ(Comp<TPageControl>(f, "PageControl1")->ActivePage()->Caption(), "Manutenção");
  EXPECT_EQ(Campo(tb, "LANCAMENTO") + "|" + Campo(tb, "CENTROCUSTO"), "000102|0002");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescCentroCad")->Text(), "PRODUCAO");
}

TEST_P(CadCentroRateioTest, IncluiAlteraEExclui) {
  Comp<TPageControl>(f, "PageControl1")->SetActivePage(Comp<TTabSheet>(f, "TabCadastro"));
  UserClick(Comp<TControl>(f, "Btincluir"));
  EXPECT_TRUE(Comp<TControl>(f, "PainelConfirma")->Visible());
  EXPECT_EQ(f->ActiveControl(), Comp<TWinControl>(f, "DBEdtLancto"));
  const std::string lancto = Campo(tb, "LANCAMENTO");
  EXPECT_EQ(lancto.size(), 6u) << lancto;
  EXPECT_EQ(Campo(tb, "ORDEM") + "|" + Campo(tb, "PERC_RAT") + "|" + Campo(tb, "TIPO"), "1|100|CP");
  EXPECT_EQ(Comp<TCustomRadioGroup>(f, "RgTipo")->ItemIndex(), 0);
  // Emptied, the entry number takes the next one of the counter and the order 1.
  Digita("DBEdtLancto", "", "DBEdtNumero");
  const std::string lancto2 = Campo(tb, "LANCAMENTO");
  EXPECT_EQ(lancto2.size(), 6u);
  EXPECT_NE(lancto2, lancto);
  Digita("DBEdtOrdem", "", "DBEdtCentro");
  EXPECT_EQ(Campo(tb, "ORDEM"), "1");
  Digita("DBEdtCentro", "0003", "DBEdtConta");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescCentroCad")->Text(), "COMERCIAL");
  Digita("DBEdtConta", "3102", "DBEdtPerc");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescContaCad")->Text(), "OUTRAS RECEITAS");
  Digita("DBEdtValor", "33,5", "DBEdtData");
  Digita("DBEdtData", "20/06/2024", "DBEdtLancto");
  Comp<TCustomRadioGroup>(f, "RgTipo")->SelectByUser(1);

  const size_t n = driver->Shown.size();
  UserClick(Comp<TControl>(f, "SbConfirmar"));
  EXPECT_EQ(Mostrados(n), "Número inválido.\n");
  EXPECT_EQ(driver->Last().Caption, "Cadastro de Centro de Rateio");
  EXPECT_EQ(f->ActiveControl(), Comp<TWinControl>(f, "DBEdtNumero"));
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CENTRO_RATEIO_001"), "6\n");
  Digita("DBEdtNumero", "R7", "DBEdtOrdem");
  UserClick(Comp<TControl>(f, "SbConfirmar"));
  EXPECT_FALSE(Comp<TControl>(f, "PainelConfirma")->Visible());
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, ORDEM, NUMERO, TIPO, CENTROCUSTO, CONTA, PERC_RAT, VALOR_RAT, DATA FROM "
                   "CENTRO_RATEIO_001 WHERE NUMERO = 'R7'"),
            lancto2 + "|1|R7|CR|0003|3102|100|33.5|20/06/2024\n");

  UserClick(Comp<TControl>(f, "BtnAltera"));
  Digita("DBEdtValor", "40", "DBEdtData");
  UserClick(Comp<TControl>(f, "SbConfirmar"));
  EXPECT_EQ(Linhas("SELECT VALOR_RAT FROM CENTRO_RATEIO_001 WHERE NUMERO = 'R7'"), "40\n");

  driver->Answer(mbNo);
  UserClick(Comp<TControl>(f, "BtExcluir"));
  EXPECT_EQ(driver->Last().Caption, "Eliminação de Registro");
  EXPECT_EQ(driver->Last().Text, "Deseja eliminar este Registro?");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CENTRO_RATEIO_001 WHERE NUMERO = 'R7'"), "1\n");
  driver->Answer(mbYes);
  UserClick(Comp<TControl>(f, "BtExcluir"));
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CENTRO_RATEIO_001 WHERE NUMERO = 'R7'"), "0\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CENTRO_RATEIO_001"), "6\n");
  EXPECT_EQ(Log(), "ALTERAÇÃO : LANÇAMENTO - " + lancto2 + " NUMERO - R7|" + lancto2 + "|Alteração\n" +
                       "EXCLUSÃO : LANÇAMENTO - " + lancto2 + " NUMERO - R7|" + lancto2 + "|Exclusão\n" +
                       "INCLUSÃO : LANÇAMENTO - " + lancto2 + " NUMERO - R7|" + lancto2 + "|Inclusão\n");
}

VX_DB_SERVERS(CadCentroRateioTest);

}  // namespace
