// The representatives of a commission split as the shared business rules open them: the screen bound
// to the split by name, typed representatives completed or refused, invalid ones removed on close, the
// main one in bold; the split written by its owner afterwards.
#include <gtest/gtest.h>

#include "FuncaoRec.h"
#include "Funcoes/Telas.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "Vendas.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/eventloop.h"
#include "vcl/graphics.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class CadPedRepTest : public VendasTeste {
 protected:
  void SetUp() override {
    VendasTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modSales");
    Sql("INSERT INTO REPRESEN_001 (CODREP, NOME, COMISSAO, COMISSAO2, ATIVO) VALUES ('R03', 'CAIO', 0, 0, 'S')");
    Sql("INSERT INTO CLI_COM_001 (CODCLI, CODREP, COM1, COM2) VALUES ('00001', 'R01', 2, 1)");
    Sql("INSERT INTO CLI_COM_001 (CODCLI, CODREP, COM1, COM2) VALUES ('00001', 'R03', 1.5, 0)");
  }
  // The split in index order: "CODREP:COM1/COM2" with "*" for the main row.
  static std::string Split(TDataSet& ds) {
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      r += (r.empty() ? "" : ";") + ds.FieldByName("CODREP")->AsString() + ":" + ds.FieldByName("COM1")->DisplayText() +
           "/" + ds.FieldByName("COM2")->DisplayText();
      if (ds.FieldByName("PRIMEIRO")->AsBoolean()) r += "*";
    }
    return r;
  }
  // A new row typed at the end of the grid: the code and Tab.
  static void NovoRepresentante(TCustomForm& f, TCustomDBGrid& g, const std::string& codigo) {
    f.SetActiveControl(&g);
    g.DataSet()->Last();
    g.DataSet()->Append();
    g.SetSelectedField(g.DataSet()->FieldByName("CODREP"));
    g.SetEditText(codigo);
    f.PressKey(VK_TAB);
  }
};

TEST_P(CadPedRepTest, TelaEditaAsComissoesDoPedido) {
  TRecComissoes com(ctVendas);
  com.SetCodigo("P1");
  com.CodCli = "00001";
  com.CodRep = "R01";
  driver->AnswerModal([&](TCustomForm& f) {
    EXPECT_EQ(f.Caption(), "Representantes");
    EXPECT_EQ(f.FormStyle(), fsNormal);
    auto* ds = dynamic_cast<TDataSource*>(f.FindComponent("dsRepresen"));
    ASSERT_TRUE(ds);
    ASSERT_EQ(ds->DataSet(), &com.Comissoes());
    EXPECT_EQ(Split(com.Comissoes()), "R01:2,00/1,00*;R03:1,50/0,00");  // every representative of the customer
    auto* g = dynamic_cast<TCustomDBGrid*>(f.FindComponent("DBGrid1"));
    ASSERT_TRUE(g);
    com.Comissoes().First();
    EXPECT_TRUE(g->CellFontOf(0).Style().Contains(fsBold));  // the main representative's row
    com.Comissoes().Last();
    EXPECT_FALSE(g->CellFontOf(0).Style().Contains(fsBold));
    NovoRepresentante(f, *g, "R99");
    EXPECT_EQ(driver->Last().Text, "Código não encontrado.");
    NovoRepresentante(f, *g, "R02");  // rates left empty: the representative's own
    EXPECT_EQ(com.Comissoes().FieldByName("NOME")->AsString(), "BETO");
    if (com.Comissoes().State() != dsBrowse) com.Comissoes().Post();
    EXPECT_EQ(Split(com.Comissoes()), "R01:2,00/1,00*;R03:1,50/0,00;R02:2,00/0,00");
    UserClick(dynamic_cast<TControl*>(f.FindComponent("BtnSaida")));
  });
  EXPECT_EQ(com.ShowModal(), mrCancel);  // closed by "&Confirmar"
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(Application->FindComponent("fmCadPedRep"), nullptr);
  ProcessMessages();
  com.GravarDados();
  Tabela->IBDatabase->CommitRetaining();
  EXPECT_EQ(Linhas("SELECT CODREP, COM1, COM2 FROM PED_COM_001 WHERE NUMERO = 'P1' ORDER BY CODREP"),
            "R01|2|1\nR02|2|0\nR03|1,5|0\n");
  // The shared table is closed as often as it was opened, though the opener replaced the close event.
  EXPECT_FALSE(Tabela->tbRepresentante->Active());
}

// Closing with a representative that does not exist removes it with a message and keeps the screen
// open; the next close goes through.
TEST_P(CadPedRepTest, FechamentoRemoveRepresentantesInvalidos) {
  Funcoes::Carrega_Form("modSales", "TfmCadPedRep", "", false, true);
  auto* f = dynamic_cast<TForm*>(Application->FindComponent("fmCadPedRep"));
  ASSERT_NE(f, nullptr);
  TClientDataSet lista;
  lista.FieldDefs().Add("CODREP", ftString, 5);
  lista.FieldDefs().Add("NOME", ftString, 50);
  lista.FieldDefs().Add("COM1", ftFloat);
  lista.FieldDefs().Add("COM2", ftFloat);
  lista.FieldDefs().Add("PRIMEIRO", ftBoolean);
  lista.CreateDataSet();
  lista.AppendRecordValues({Variant("R01"), Variant("ANA VENDAS"), Variant(3.0), Variant(1.0), Variant(true)});
  lista.AppendRecordValues({Variant("R77"), Variant(""), Variant(1.0), Variant(0.0), Variant(false)});
  dynamic_cast<TDataSource*>(f->FindComponent("dsRepresen"))->SetDataSet(&lista);
  f->Close();
  EXPECT_EQ(driver->Last().Text, "Representante inválido, excluindo das comissões.");
  EXPECT_EQ(lista.RecordCount(), 1);
  EXPECT_EQ(Application->FindComponent("fmCadPedRep"), f);
  f->Close();
  ProcessMessages();
  EXPECT_EQ(Application->FindComponent("fmCadPedRep"), nullptr);
}

VX_DB_SERVERS(CadPedRepTest);

}  // namespace
