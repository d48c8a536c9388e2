// Sample control: sample steps added, checked, changed and deleted with their
// log rows; the list by situation; finishing the current or the ticked sectors,
// refused as a whole when a ticked one is finished. Production-order steps of
// the same code and sector are never listed nor touched.
#include <gtest/gtest.h>

#include "Fichas.h"
#include "Funcoes/Login.h"
#include "VXDBGrid.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class FichasAmostraTest : public FichasTest {
 protected:
  TClientDataSet *mov = nullptr, *lista = nullptr;

  void SetUp() override {
    FichasTest::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO PCP_MOV_001 (NUMERO, CODIGO, SETOR, DT_INICIO, SITUACAO) "
        "VALUES "
        "('000001', 'CAM01', '01', '2026-12-01', 'A')");
    Sql("INSERT INTO PCP_MOV_001 (CODIGO, SETOR, SITUACAO, QTDE) VALUES "
        "('CAM01', '02', 'A', 3)");
    Sql("INSERT INTO PCP_MOV_001 (CODIGO, SETOR, DT_INICIO, DT_FIM, SITUACAO) "
        "VALUES "
        "('CAL01', '01', '2026-12-01', '2026-12-04', 'B')");
    ASSERT_NO_FATAL_FAILURE(AbreTelaMaster("TFmContrAmostra"));
    mov = C<TClientDataSet>("TbPCP_Mov");
    lista = C<TClientDataSet>("QryConsulta");
  }
  std::string Amostras() {
    return Linhas(
        "SELECT CODIGO, SETOR, SITUACAO, CAST(EXTRACT(DAY FROM DT_FIM) AS "
        "INTEGER), USUARIO, QTDE FROM PCP_MOV_001 WHERE NUMERO IS NULL "
        "ORDER BY CODIGO, SETOR");
  }
  std::string Ordem() {
    return Linhas(
        "SELECT SITUACAO, DT_FIM, USUARIO FROM PCP_MOV_001 WHERE "
        "NUMERO = '000001'");
  }
  void Consulta(int situacao) {
    C<TPageControl>("PageControl1")->SetActivePage(C<TTabSheet>("TabSheet1"));
    C<TRadioGroup>("RgVizual")->SetItemIndex(situacao);
    Clica("BitBtn1");
  }
  std::string Lista() {
    std::string r;
    for (lista->First(); !lista->Eof(); lista->Next())
      r += lista->FieldByName("Codigo")->AsString() + "|" + lista->FieldByName("Setor")->AsString() + "|" +
           lista->FieldByName("Situacao")->AsString() + "|" + lista->FieldByName("Dias")->AsString() + "\n";
    return r;
  }
  void Marca(const std::string& codigo, const std::string& setor) {
    for (lista->First(); !lista->Eof(); lista->Next())
      if (lista->FieldByName("Codigo")->AsString() == codigo && lista->FieldByName("Setor")->AsString() == setor) {
        lista->Edit();
        lista->FieldByName("Sel")->SetAsString("S");
        lista->Post();
        return;
      }
    ADD_FAILURE() << codigo << setor;
  }
  void Data(const std::string& texto) {
    driver->AnswerModal([texto](TCustomForm& m) {
      dynamic_cast<TCustomEdit*>(m.FindComponent("Edit"))->SetText(texto);
      m.SetModalResult(mrOk);
    });
  }
};

TEST_P(FichasAmostraTest, StepsAddedCheckedChangedAndDeleted) {
  EXPECT_EQ(C<TPageControl>("PageControl1")->ActivePage()->Caption(), "Manutenção");
  EXPECT_EQ(mov->RecordCount(), 2);  // the order's step is not a sample
  Clica("btnincluir");
  EXPECT_TRUE(C<TPanel>("PainelConfirma")->Visible());
  EXPECT_EQ(DateToStr(mov->FieldByName("DT_INICIO")->AsDateTime()), DateToStr(Date()));
  Clica("SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Produto Inválido");
  mov->FieldByName("CODIGO")->SetAsString("CAL01");
  mov->FieldByName("SETOR")->SetAsString("99");
  Clica("SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Setor Inválido");
  EXPECT_EQ(mov->State(), dsInsert);
  mov->FieldByName("SETOR")->SetAsString("02");
  mov->FieldByName("QTDE")->SetAsFloat(2);
  Clica("SbConfirmar");
  EXPECT_FALSE(C<TPanel>("PainelConfirma")->Visible());
  EXPECT_EQ(Amostras(), "CAL01|01|B|4||\nCAL01|02|A|||2\nCAM01|02|A|||3\n");

  // A finished step changed and confirmed is open again; its finish date stays.
  mov->First();
  ASSERT_EQ(mov->FieldByName("CODIGO")->AsString(), "CAL01");
  Clica("BtnAltera");
  mov->FieldByName("QTDE")->SetAsFloat(5);
  Clica("SbConfirmar");
  EXPECT_EQ(Amostras(), "CAL01|01|A|4||5\nCAL01|02|A|||2\nCAM01|02|A|||3\n");

  driver->Answer(mbNo);
  Clica("BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Deseja eliminar este Registro?");
  driver->Answer(mbYes);
  Clica("BtExcluir");
  EXPECT_EQ(Amostras(), "CAL01|02|A|||2\nCAM01|02|A|||3\n");
  EXPECT_EQ(Ordem(), "A||\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CHAVE FROM LOG WHERE TELA = 'CONTROLE DE "
                   "AMOSTRA' ORDER BY DESCRICAO"),
            "ALTERACAO CODIGO CAL01 SETOR 01|CAL01\nEXCLUSAO CODIGO CAL01 "
            "SETOR 01|CAL01\n"
            "INCLUSAO CODIGO CAL01 SETOR 02|CAL01\n");
}

// The table has no key: altering or deleting one of identical rows touches that one alone, and a row
// another station changed meanwhile is not overwritten.
TEST_P(FichasAmostraTest, OnlyTheCurrentOfIdenticalRowsChangesOrGoes) {
  for (const char* qtde_obs : {"1, 'IGUAL'", "1, 'IGUAL'", "1, 'IGUAL'", "2, 'OUTRA'"})
    Sql(std::string("INSERT INTO PCP_MOV_001 (CODIGO, SETOR, DT_INICIO, SITUACAO, QTDE, OBS) VALUES ('CAM05', '02', "
                    "'2026-12-05', 'A', ") +
        qtde_obs + ")");
  f->Close();
  Application->ProcessMessages();
  ASSERT_NO_FATAL_FAILURE(AbreTelaMaster("TFmContrAmostra"));
  mov = C<TClientDataSet>("TbPCP_Mov");
  auto vai = [&](double qtde) {
    for (mov->First(); !mov->Eof(); mov->Next())
      if (mov->FieldByName("CODIGO")->AsString() == "CAM05" && mov->FieldByName("QTDE")->AsFloat() == qtde) return;
    ADD_FAILURE() << qtde;
  };
  auto linhas = [&] { return Linhas("SELECT QTDE, OBS FROM PCP_MOV_001 WHERE CODIGO = 'CAM05' ORDER BY QTDE"); };
  vai(1);
  Clica("BtnAltera");
  mov->FieldByName("QTDE")->SetAsFloat(7);
  Clica("SbConfirmar");
  EXPECT_EQ(linhas(), "1|IGUAL\n1|IGUAL\n2|OUTRA\n7|IGUAL\n");
  vai(1);
  driver->Answer(mbYes);
  Clica("BtExcluir");
  EXPECT_EQ(linhas(), "1|IGUAL\n2|OUTRA\n7|IGUAL\n");
  EXPECT_EQ(mov->RecordCount(), 5);

  vai(2);
  Clica("BtnAltera");
  Sql("UPDATE PCP_MOV_001 SET OBS = 'DE OUTRA ESTACAO' WHERE CODIGO = 'CAM05' AND QTDE = 2");
  mov->FieldByName("QTDE")->SetAsFloat(9);
  Clica("SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "A amostra foi alterada ou excluída por outro usuário. Consulte novamente.");
  EXPECT_EQ(mov->State(), dsEdit);
  EXPECT_EQ(linhas(), "1|IGUAL\n2|DE OUTRA ESTACAO\n7|IGUAL\n");
  Clica("SbDesistir");
}

TEST_P(FichasAmostraTest, ListAndFinishingSectors) {
  Consulta(2);  // all: the undated step too, never the order's step
  EXPECT_EQ(Lista(), "CAL01|01|B|3\nCAM01|02|A|\n");
  auto* grid = C<TVXDBGrid>("DBGrid1");
  lista->First();
  EXPECT_EQ(grid->CellFontOf(1).Color(), clGreen);
  lista->Last();
  EXPECT_EQ(grid->CellFontOf(1).Color(), clRed);
  Consulta(0);
  EXPECT_EQ(Lista(), "CAM01|02|A|\n");
  Consulta(1);
  EXPECT_EQ(Lista(), "CAL01|01|B|3\n");

  // A ticked finished step refuses the whole finishing.
  Sql("INSERT INTO PCP_MOV_001 (CODIGO, SETOR, DT_INICIO, SITUACAO) VALUES "
      "('CAM01', '01', '2026-12-10', 'A')");
  Consulta(2);
  Marca("CAL01", "01");
  Marca("CAM01", "01");
  Clica("BitBtn5");
  EXPECT_EQ(driver->Last().Text, "Setor já finalizado.");
  EXPECT_EQ(Amostras(), "CAL01|01|B|4||\nCAM01|01|A|||\nCAM01|02|A|||3\n");

  // Ticked steps are finished, not the current one; a wrong date is asked
  // again.
  Consulta(2);
  Marca("CAM01", "01");
  lista->Last();
  Data("31/02/2026");
  Data("15/12/2026");
  Clica("BitBtn5");
  EXPECT_EQ(Amostras(), "CAL01|01|B|4||\nCAM01|01|B|15|" + std::string(Funcoes::vUsuario) + "|\nCAM01|02|A|||3\n");
  bool pediuDeNovo = false;
  for (auto& s : driver->Shown) pediuDeNovo |= s.Text == "Data Inválida. Digite novamente.";
  EXPECT_TRUE(pediuDeNovo);
  EXPECT_EQ(Lista(), "CAL01|01|B|3\nCAM01|01|B|5\nCAM01|02|A|\n");

  // Nothing ticked: the current step; cancelling the date finishes nothing.
  lista->Last();
  driver->AnswerModal([](TCustomForm& m) { m.SetModalResult(mrCancel); });
  Clica("BitBtn5");
  EXPECT_EQ(Lista(), "CAL01|01|B|3\nCAM01|01|B|5\nCAM01|02|A|\n");
  lista->Last();
  Data("16/12/2026");
  Clica("BitBtn5");
  EXPECT_EQ(Lista(), "CAL01|01|B|3\nCAM01|01|B|5\nCAM01|02|B|\n");
  EXPECT_EQ(Ordem(), "A||\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'CONTROLE DE "
                   "AMOSTRA' ORDER BY DESCRICAO"),
            "FINALIZOU SETOR - CODIGO CAM01 SETOR 01\nFINALIZOU SETOR - CODIGO "
            "CAM01 SETOR 02\n");

  // A double click opens the step on the maintenance page.
  lista->First();
  UserDblClick(C<TVXDBGrid>("DBGrid1"));
  EXPECT_EQ(C<TPageControl>("PageControl1")->ActivePage()->Caption(), "Manutenção");
  EXPECT_EQ(mov->FieldByName("CODIGO")->AsString(), "CAL01");
}

VX_DB_SERVERS(FichasAmostraTest);

}  // namespace
