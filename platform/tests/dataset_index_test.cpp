// Orders, named indexes, filters on datasets, master-detail links and clone cursors.
#include <gtest/gtest.h>

#include "vcl/memds.h"

using namespace vcl;

namespace {

std::unique_ptr<TClientDataSet> People() {
  auto ds = std::make_unique<TClientDataSet>();
  ds->FieldDefs().Add("CODIGO", ftInteger);
  ds->FieldDefs().Add("NOME", ftString, 30);
  ds->FieldDefs().Add("CIDADE", ftString, 30);
  ds->FieldDefs().Add("VALOR", ftFloat);
  ds->FieldDefs().Add("DATA", ftDate);
  ds->CreateDataSet();
  struct R { int c; const char* n; const char* cidade; double v; int d; };
  R rows[] = {{1, "Bruno", "Blumenau", 10.5, 10}, {2, "ana", "Joinville", 200, 5},  {3, "Álvaro", "Blumenau", 0, 20},
              {4, "Ana", "Itajaí", 55.25, 15},    {5, "Carlos", "", -3, 1},        {6, "D'Avila", "Blumenau", 7, 30}};
  for (auto& r : rows) {
    ds->Append();
    ds->FieldByName("CODIGO")->SetAsInteger(r.c);
    ds->FieldByName("NOME")->SetAsString(r.n);
    if (*r.cidade) ds->FieldByName("CIDADE")->SetAsString(r.cidade);
    ds->FieldByName("VALOR")->SetAsFloat(r.v);
    ds->FieldByName("DATA")->SetAsDateTime(EncodeDate(2024, 1, r.d));
    ds->Post();
  }
  ds->First();
  return ds;
}

std::string Order(TDataSet* ds) {
  std::string s;
  ds->First();
  while (!ds->Eof()) {
    s += ds->FieldByName("CODIGO")->AsString();
    ds->Next();
  }
  return s;
}

}  // namespace

TEST(DatasetIndex, IndexFieldNamesAndNamedIndexes) {
  auto ds = People();
  struct Case {
    const char* fieldNames;  // IndexFieldNames, or "" for the named index below
    const char* fields;
    const char* desc;
    TIndexOptions opts;
    const char* expect;
  };
  std::vector<Case> cases = {
      {"NOME", "", "", {}, "324156"},              // accents next to their letter, lower case first on a tie
      {"CIDADE;NOME", "", "", {}, "531642"},       // null first
      {"CIDADE;VALOR:D", "", "", {}, "516342"},
      {"cidade DESC;codigo ASC", "", "", {}, "241365"},
      {"", "CIDADE;CODIGO;", "CODIGO;", {}, "563142"},  // descending list of the grid's sort
      {"", "VALOR", "", {ixDescending}, "241635"},
      {"", "NOME", "", {ixCaseInsensitive, ixDescending}, "651243"},  // ana = Ana keep their order
      {"", "NOME", "", {ixDescending}, "651423"},
      {"", "", "", {}, "123456"},  // no order: insertion order
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.fieldNames) + "|" + c.fields);
    if (*c.fields) {
      ds->IndexDefs().Clear();
      ds->SetIndexName("");
      TIndexDef* d = ds->IndexDefs().Add("INDICE07_412", c.fields, c.opts);
      d->DescFields = c.desc;
      ds->SetIndexName("INDICE07_412");
      EXPECT_TRUE(ds->IndexFieldNames().empty());
    } else {
      ds->SetIndexFieldNames(c.fieldNames);
      EXPECT_TRUE(ds->IndexName().empty());
    }
    EXPECT_EQ(Order(ds.get()), c.expect);
  }
  EXPECT_THROW(ds->SetIndexName("NAOHA"), EDatabaseError);
  EXPECT_THROW(ds->SetIndexFieldNames("NAOHA"), EDatabaseError);
  EXPECT_EQ(Order(ds.get()), "123456");  // a refused order leaves the previous one
}

TEST(DatasetIndex, EditsKeepTheOrderAndFollowTheRow) {
  auto ds = People();
  ds->SetIndexFieldNames("VALOR");
  EXPECT_EQ(Order(ds.get()), "536142");
  ds->Locate("CODIGO", Variant(5));
  ds->Edit();
  ds->FieldByName("VALOR")->SetAsFloat(1000);
  ds->Post();
  EXPECT_EQ(ds->FieldByName("CODIGO")->AsInteger(), 5);  // the cursor follows the moved row
  EXPECT_EQ(ds->RecNo(), 6);
  ds->Append();
  ds->FieldByName("CODIGO")->SetAsInteger(7);
  ds->FieldByName("VALOR")->SetAsFloat(8);
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 3);
  EXPECT_EQ(Order(ds.get()), "3671425");
}

TEST(DatasetIndex, FiltersOnTheDataset) {
  auto ds = People();
  struct Case {
    const char* filter;
    TFilterOptions opts;
    const char* expect;
  };
  std::vector<Case> cases = {
      {"CIDADE = 'Blumenau'", {}, "136"},
      {"CIDADE <> 'Blumenau' OR CIDADE IS NULL", {}, "245"},
      {"(1=1) AND (3=3) AND  (UPPER(NOME) LIKE UPPER('%ana%')) AND (UPPER(CIDADE) = UPPER('joinville'))", {}, "2"},
      {"(1=1) AND (3=3) AND  (UPPER(NOME) LIKE UPPER('%a%')) AND (UPPER(CIDADE) = UPPER('Blumenau')) OR  (CODIGO = 5)", {}, "356"},
      {"(NOME = 'D''Avila')", {}, "6"},
      {"VALOR >= '10,5'", {}, "124"},
      {"DATA < '15/01/2024'", {}, "125"},
      {"DATA >= '2024-01-15'", {}, "346"},
      {"NOME = 'ana'", {foCaseInsensitive}, "24"},
      {"NOME = 'A*'", {}, "4"},
      {"NOME = 'A*'", {foNoPartialCompare}, ""},
      {"CODIGO IN (1, 3, 9) AND NOT VALOR > 5", {}, "3"},
      {"", {}, "123456"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.filter);
    ds->SetFiltered(false);
    ds->SetFilterOptions(c.opts);
    ds->SetFilter(c.filter);
    ds->SetFiltered(true);
    EXPECT_EQ(Order(ds.get()), c.expect);
    EXPECT_EQ(ds->RecordCount(), int(strlen(c.expect)));
  }
  // A bad filter is refused and the previous one stays in force.
  ds->SetFilter("CODIGO > 4");
  EXPECT_THROW(ds->SetFilter("CODIGO >"), EDatabaseError);
  EXPECT_THROW(ds->SetFilter("VALOR > 'abc'"), EDatabaseError);
  EXPECT_EQ(ds->Filter(), "CODIGO > 4");
  EXPECT_EQ(Order(ds.get()), "56");

  // A posted row that no longer passes leaves the view; OnFilterRecord adds its own test.
  ds->First();
  ds->Edit();
  ds->FieldByName("CODIGO")->SetAsInteger(0);
  ds->Post();
  EXPECT_EQ(Order(ds.get()), "6");
  ds->SetFilter("");
  ds->OnFilterRecord = [](TDataSet* d, bool& accept) { accept = d->FieldByName("CODIGO")->AsInteger() % 2 == 0; };
  ds->SetFiltered(false);
  ds->SetFiltered(true);
  EXPECT_EQ(Order(ds.get()), "2406");
}

TEST(DatasetIndex, MasterDetail) {
  TClientDataSet master, detail;
  master.FieldDefs().Add("NUMERO", ftInteger);
  master.CreateDataSet();
  for (int n : {10, 20, 30}) {
    master.Append();
    master.FieldByName("NUMERO")->SetAsInteger(n);
    master.Post();
  }
  detail.FieldDefs().Add("PEDIDO", ftInteger);
  detail.FieldDefs().Add("ITEM", ftInteger);
  detail.CreateDataSet();
  int items[][2] = {{10, 2}, {20, 1}, {10, 1}, {10, 3}};
  for (auto& it : items) {
    detail.Append();
    detail.FieldByName("PEDIDO")->SetAsInteger(it[0]);
    detail.FieldByName("ITEM")->SetAsInteger(it[1]);
    detail.Post();
  }
  TDataSource ds;
  ds.SetDataSet(&master);
  detail.SetIndexFieldNames("PEDIDO;ITEM");
  detail.SetMasterFields("NUMERO");
  detail.SetMasterSource(&ds);
  int scrolls = 0;
  detail.AfterScroll = [&](TDataSet*) { ++scrolls; };

  auto items_of = [&]() {
    std::string s;
    for (detail.First(); !detail.Eof(); detail.Next()) s += detail.FieldByName("ITEM")->AsString();
    return s;
  };
  master.First();
  EXPECT_EQ(items_of(), "123");
  master.Next();
  EXPECT_EQ(detail.RecordCount(), 1);
  EXPECT_EQ(items_of(), "1");
  scrolls = 0;
  master.Next();
  EXPECT_EQ(detail.RecordCount(), 0);
  EXPECT_GT(scrolls, 0);  // the detail moved to its first row
  // A new detail row takes the master's key.
  detail.Append();
  detail.FieldByName("ITEM")->SetAsInteger(9);
  detail.Post();
  EXPECT_EQ(detail.FieldByName("PEDIDO")->AsInteger(), 30);
  EXPECT_EQ(items_of(), "9");
  // Without a master the detail shows every row.
  detail.SetMasterSource(nullptr);
  EXPECT_EQ(detail.RecordCount(), 5);
}

TEST(DatasetIndex, CloneCursorsShareRows) {
  auto ds = People();
  ds->SetIndexFieldNames("NOME");
  TClientDataSet clone;
  clone.CloneCursor(ds.get(), false);
  EXPECT_EQ(Order(&clone), "324156");  // takes the source's order
  TClientDataSet plain;
  plain.CloneCursor(ds.get(), true);
  EXPECT_EQ(Order(&plain), "123456");

  // A change through one cursor is seen by the others; each keeps its own position.
  plain.Locate("CODIGO", Variant(4));
  ds->Locate("CODIGO", Variant(1));
  clone.Locate("CODIGO", Variant(4));
  clone.Edit();
  clone.FieldByName("NOME")->SetAsString("Zé");
  clone.Post();
  EXPECT_EQ(plain.FieldByName("NOME")->AsString(), "Zé");
  EXPECT_EQ(ds->FieldByName("CODIGO")->AsInteger(), 1);
  EXPECT_EQ(Order(ds.get()), "321564");
  clone.First();
  clone.Delete();  // CODIGO 3
  EXPECT_EQ(plain.RecordCount(), 5);
  plain.Append();
  plain.FieldByName("CODIGO")->SetAsInteger(8);
  plain.FieldByName("NOME")->SetAsString("Beto");
  plain.Post();
  EXPECT_EQ(Order(ds.get()), "281564");

  // Emptying empties every cursor; closing the source leaves the clone working.
  ds->Close();
  EXPECT_EQ(clone.RecordCount(), 6);
  clone.EmptyDataSet();
  EXPECT_EQ(plain.RecordCount(), 0);
  EXPECT_TRUE(plain.Eof());
}

TEST(DatasetIndex, LookupFieldsFollowTheirKey) {
  TClientDataSet cidades, clientes;
  cidades.FieldDefs().Add("COD", ftInteger);
  cidades.FieldDefs().Add("NOME", ftString, 20);
  cidades.CreateDataSet();
  for (auto [c, n] : std::vector<std::pair<int, const char*>>{{1, "Blumenau"}, {2, "Gaspar"}}) {
    cidades.Append();
    cidades.FieldByName("COD")->SetAsInteger(c);
    cidades.FieldByName("NOME")->SetAsString(n);
    cidades.Post();
  }
  cidades.First();
  clientes.FieldDefs().Add("NOME", ftString, 20);
  clientes.FieldDefs().Add("CIDADE", ftInteger);
  for (const char* n : {"NOME", "CIDADE"}) {
    TField* f = CreateDefaultField(clientes.FieldDefs().Find(n)->DataType, &clientes);
    f->SetFieldName(n);
    f->SetDataSet(&clientes);
  }
  auto* desc = new TStringField(&clientes);
  desc->SetFieldName("DESC_CIDADE");
  desc->SetFieldKind(fkLookup);
  desc->LookupDataSet = &cidades;
  desc->KeyFields = "CIDADE";
  desc->LookupKeyFields = "COD";
  desc->LookupResultField = "NOME";
  desc->SetDataSet(&clientes);
  clientes.CreateDataSet();
  clientes.Append();
  clientes.FieldByName("NOME")->SetAsString("Ana");
  clientes.FieldByName("CIDADE")->SetAsInteger(2);
  EXPECT_EQ(desc->AsString(), "Gaspar");  // follows the key while editing
  clientes.FieldByName("CIDADE")->SetAsInteger(7);
  EXPECT_TRUE(desc->IsNull());
  EXPECT_THROW(desc->SetAsString("x"), EDatabaseError);
  clientes.FieldByName("CIDADE")->SetAsInteger(1);
  clientes.Post();
  EXPECT_EQ(desc->AsString(), "Blumenau");
  EXPECT_EQ(cidades.RecNo(), 1);  // the lookup dataset does not move
}
