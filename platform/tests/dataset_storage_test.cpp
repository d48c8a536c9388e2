// Values as rows keep them: every kind and size of value reads back as it went in, whether it
// was loaded by a provider (text kept in blocks shared by the rows), appended or posted (text in
// blocks of its own), edited again or seen through a second cursor; order, filter, search and
// detail ranges read the stored values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/memds.h"

using namespace vcl;

namespace {

// A provider loading fixed rows as the drivers do: each row overwrites the previous one's values.
class TLoadedRows : public TDataSet {
public:
  std::vector<TRecordValues> source;

protected:
  void InternalOpen() override {
    FieldDefs().Clear();
    FieldDefs().Add("ID", ftInteger);
    FieldDefs().Add("VALOR", ftString, 0);
    ClearRows();
    size_t next = 0;
    LoadRows([&](Variant* values) {
      if (next == source.size()) return false;
      for (size_t i = 0; i < source[next].size(); ++i) values[i] = source[next][i];
      ++next;
      return true;
    });
  }
};

std::string Long(size_t n, char c) {
  std::string s(n, c);
  for (size_t i = 0; i < n; i += 7) s[i] = char('a' + i % 26);
  return s;
}

// Every kind, text and bytes around the size kept inside the row, empty, with a NUL, and
// larger than a block of the store.
std::vector<Variant> Samples() {
  return {Variant(),
          Variant(true),
          Variant(false),
          Variant(-1234567890123LL),
          Variant(3.25),
          Variant(Currency::FromRaw(-987654321)),
          Variant::FromDate(45000.75),
          Variant(String()),
          Variant(String("12345678")),
          Variant(String("123456789")),
          Variant(String("a\0b", 3)),
          Variant(String("Cliente número 12345")),
          Variant(Long(70000, 'x')),
          Variant(Long(3u << 20, 'y')),
          Variant(Bytes{String("\x00\x01\xff", 3)}),
          Variant(Bytes{Long(5000, 'z')})};
}

void ExpectSame(const Variant& got, const Variant& want, const std::string& where) {
  EXPECT_EQ(int(got.kind()), int(want.kind())) << where;
  EXPECT_TRUE(got == want) << where << ": " << got.AsString().substr(0, 40);
}

}  // namespace

TEST(DatasetStorage, EveryValueReadsBackHoweverItWasStored) {
  const auto samples = Samples();
  TLoadedRows loaded;
  for (size_t i = 0; i < samples.size(); ++i) loaded.source.push_back({Variant(int(i)), samples[i]});
  // Rows enough to fill several blocks of the store, after the samples.
  for (int i = 0; i < 30000; ++i) loaded.source.push_back({Variant(1000 + i), Variant("Linha " + Long(40, 'q'))});
  loaded.Open();

  TClientDataSet posted;
  posted.FieldDefs().Add("ID", ftInteger);
  posted.FieldDefs().Add("VALOR", ftString, 0);
  posted.CreateDataSet();
  TClientDataSet appended;
  appended.FieldDefs() = posted.FieldDefs();
  appended.CreateDataSet();
  for (size_t i = 0; i < samples.size(); ++i) {
    posted.Append();
    posted.Fields()[0]->SetAsInteger(int64_t(i));
    posted.Fields()[1]->SetValue(samples[i]);
    posted.Post();
    appended.AppendRecordValues({Variant(int(i)), samples[i]});
  }

  for (TDataSet* ds : {static_cast<TDataSet*>(&loaded), static_cast<TDataSet*>(&posted),
                       static_cast<TDataSet*>(&appended)}) {
    ds->First();
    for (size_t i = 0; i < samples.size(); ++i, ds->Next()) {
      ASSERT_EQ(ds->Fields()[0]->AsInteger(), int64_t(i));
      ExpectSame(ds->Fields()[1]->Value(), samples[i], "amostra " + std::to_string(i));
    }
  }
  loaded.Last();
  EXPECT_EQ(loaded.Fields()[1]->AsString(), "Linha " + Long(40, 'q'));
  EXPECT_EQ(loaded.RecordCount(), int(samples.size()) + 30000);
  // A text read after a null of the same column, and the other way round, on the provider's rows.
  loaded.First();
  EXPECT_TRUE(loaded.Fields()[1]->IsNull());
  loaded.Next();
  EXPECT_TRUE(loaded.Fields()[1]->AsBoolean());
}

TEST(DatasetStorage, EditsOfLoadedTextReplaceItForEveryCursor) {
  TLoadedRows ds;
  ds.source = {{Variant(1), Variant(Long(100, 'a'))}, {Variant(2), Variant(String("curto"))}, {Variant(3), Variant()}};
  ds.Open();
  TField* valor = ds.FieldByName("VALOR");
  const std::string original = Long(100, 'a');

  // Longer, shorter, null and back: each post shows the new value, the old one while editing.
  const std::vector<Variant> edits = {Variant(Long(5000, 'b')), Variant(String("x")), Variant(), Variant(Long(20, 'c'))};
  std::string before = original;
  for (const Variant& v : edits) {
    ds.Edit();
    valor->SetValue(v);
    EXPECT_EQ(valor->OldValue().AsString(), before);
    ds.Post();
    ExpectSame(valor->Value(), v, "depois do post");
    before = v.AsString();
  }
  // A cancelled edit leaves the stored text.
  ds.Edit();
  valor->SetAsString("descartado");
  ds.Cancel();
  EXPECT_EQ(valor->AsString(), Long(20, 'c'));

  // A row moved away from and back to, after another row was edited, reads its own values.
  ds.Next();
  ds.Edit();
  valor->SetAsString(Long(300, 'd'));
  ds.Post();
  ds.First();
  EXPECT_EQ(valor->AsString(), Long(20, 'c'));
  ds.Next();
  EXPECT_EQ(valor->AsString(), Long(300, 'd'));
  ds.Delete();
  EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 3);
  EXPECT_TRUE(valor->IsNull());
}

TEST(DatasetStorage, ACloneSeesTheRowsTheOtherCursorPosts) {
  TClientDataSet a;
  a.FieldDefs().Add("ID", ftInteger);
  a.FieldDefs().Add("NOME", ftString, 0);
  a.CreateDataSet();
  a.AppendRecordValues({Variant(1), Variant(Long(50, 'm'))});
  a.AppendRecordValues({Variant(2), Variant(String("dois"))});
  TClientDataSet b;
  b.CloneCursor(&a, true);
  b.First();
  EXPECT_EQ(b.FieldByName("NOME")->AsString(), Long(50, 'm'));  // read once: b keeps it decoded
  a.First();
  a.Edit();
  a.FieldByName("NOME")->SetAsString("novo nome bem mais longo que oito");
  a.Post();
  EXPECT_EQ(b.FieldByName("NOME")->AsString(), "novo nome bem mais longo que oito");
  a.Edit();
  a.FieldByName("NOME")->Clear();
  a.Post();
  EXPECT_TRUE(b.FieldByName("NOME")->IsNull());
}

TEST(DatasetStorage, OrderFilterSearchAndRangesReadStoredText) {
  TClientDataSet ds;
  ds.FieldDefs().Add("ID", ftInteger);
  ds.FieldDefs().Add("NOME", ftString, 0);
  ds.CreateDataSet();
  const std::string prefix = Long(30, 'p');  // longer than the text kept inside a row
  const std::vector<std::pair<int, Variant>> rows = {
      {1, Variant(prefix + "banana")}, {2, Variant(prefix + "Abacate")}, {3, Variant()},
      {4, Variant(String("b"))},       {5, Variant(prefix + "abacaxi")}, {6, Variant(String("B"))}};
  for (const auto& [id, nome] : rows) ds.AppendRecordValues({Variant(id), nome});

  auto ids = [&] {
    std::vector<int> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(int(ds.FieldByName("ID")->AsInteger()));
    return out;
  };
  ds.SetIndexFieldNames("NOME");
  EXPECT_EQ(ids(), (std::vector<int>{3, 2, 5, 1, 4, 6}));  // null first; "b" before "B"
  ds.SetIndexFieldNames("NOME:N");
  EXPECT_EQ(ids(), (std::vector<int>{3, 2, 5, 1, 4, 6}));  // "b" and "B" equal: natural order
  ds.SetIndexFieldNames("NOME:D");
  EXPECT_EQ(ids(), (std::vector<int>{6, 4, 1, 5, 2, 3}));

  ds.SetIndexFieldNames("");
  ds.SetFilter("NOME = '" + prefix + "banana' or NOME = 'B'");
  ds.SetFiltered(true);
  EXPECT_EQ(ids(), (std::vector<int>{1, 6}));
  ds.SetFiltered(false);

  EXPECT_TRUE(ds.Locate("NOME", Variant(prefix + "ABACA"), {loCaseInsensitive, loPartialKey}));
  EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 2);
  EXPECT_FALSE(ds.Locate("NOME", Variant(prefix + "ABACA"), {loPartialKey}));
  EXPECT_EQ(ds.Lookup("NOME", Variant(prefix + "abacaxi"), "ID").AsInteger(), 5);

  // A detail range over the stored text of the master's current row.
  TClientDataSet master;
  master.FieldDefs().Add("NOME", ftString, 0);
  master.CreateDataSet();
  master.AppendRecordValues({Variant(prefix + "banana")});
  TDataSource src;
  src.SetDataSet(&master);
  ds.SetIndexFieldNames("NOME");
  ds.SetMasterFields("NOME");
  ds.SetMasterSource(&src);
  master.First();
  EXPECT_EQ(ids(), (std::vector<int>{1}));
}
