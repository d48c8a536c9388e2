#include <gtest/gtest.h>

#include "VXDBGrid.h"
#include "grid_support.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class TfmBanco : public TForm {
public:
  using TForm::TForm;
};

class GridLayout : public gridtest::SearchDbTest {};

TEST_P(GridLayout, HidingAColumnSavesTheVisibleColumnsOnAConnectionOfItsOwn) {
  TfmBanco* tela = CreateForm<TfmBanco>(Application);
  auto* cds = new TClientDataSet(tela);
  for (const char* n : {"A", "B", "C"}) cds->FieldDefs().Add(n, ftString, 10);
  cds->CreateDataSet();
  cds->AppendRecordValues({Variant("1"), Variant("2"), Variant("3")});
  auto* ds = new TDataSource(tela);
  ds->SetDataSet(cds);
  auto* g = new TVXDBGrid(tela);
  g->SetName("DBGrid1");
  g->SetParent(tela);
  g->SetDataSource(ds);
  for (const char* n : {"A", "B", "C"}) g->Columns().Add()->SetFieldName(n);
  g->BaseDados = &db;
  Exec("INSERT INTO OPCOES_USUARIO_001 VALUES ('TfmBanco', 'ANA', 'DBGrid1', 'X,')");  // an older layout
  db.Commit();
  Exec("INSERT INTO CLIENTE_001 (CODIGO, NOME) VALUES (99, 'PENDENTE')");  // the screen's pending work
  g->RightClick(1);
  g->OcultarColuna();
  auto outro = Connect();
  auto valores = [&](const std::string& sql) {
    auto cur = outro->Prepare(sql)->Open();
    std::vector<std::vector<Variant>> rows;
    cur->FetchAll(rows);
    outro->DefaultTransaction().Commit();
    std::vector<String> out;
    for (auto& r : rows) out.push_back(r[0].AsString());
    return out;
  };
  EXPECT_EQ(valores("SELECT VALOR FROM OPCOES_USUARIO_001 WHERE TELA = 'TfmBanco' AND USUARIO = 'ANA' "
                    "AND COMPONENTE = 'DBGrid1'"),
            (std::vector<String>{"A,C,"}));
  EXPECT_TRUE(valores("SELECT NOME FROM CLIENTE_001 WHERE CODIGO = 99").empty());  // not committed by the grid
  db.Rollback();
  gridtest::GravaUsuario("");  // no user name: nothing is saved
  g->RightClick(0);
  g->OcultarColuna();
  EXPECT_EQ(valores("SELECT VALOR FROM OPCOES_USUARIO_001 WHERE COMPONENTE = 'DBGrid1'"), (std::vector<String>{"A,C,"}));
}

VX_DB_SERVERS(GridLayout);

}  // namespace
