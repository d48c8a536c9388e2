// Navigation, editing states, events, apply hooks and searching of datasets.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/memds.h"

using namespace vcl;

namespace {

// A client dataset CODIGO (int), NOME (string 20), VALOR (float) with the given rows.
std::unique_ptr<TClientDataSet> MakeCds(std::vector<std::tuple<int, const char*, double>> rows) {
  auto ds = std::make_unique<TClientDataSet>();
  ds->FieldDefs().Add("CODIGO", ftInteger);
  ds->FieldDefs().Add("NOME", ftString, 20);
  ds->FieldDefs().Add("VALOR", ftFloat);
  ds->CreateDataSet();
  for (auto& [c, n, v] : rows) {
    ds->Append();
    ds->FieldByName("CODIGO")->SetAsInteger(c);
    ds->FieldByName("NOME")->SetAsString(n);
    ds->FieldByName("VALOR")->SetAsFloat(v);
    ds->Post();
  }
  ds->First();
  return ds;
}

std::vector<int64_t> Codes(TDataSet* ds) {
  std::vector<int64_t> out;
  ds->First();
  while (!ds->Eof()) {
    out.push_back(ds->FieldByName("CODIGO")->AsInteger());
    ds->Next();
  }
  return out;
}

// A provider whose rows come from "the server" and whose apply hooks can fail.
class FakeProvider : public TDataSet {
public:
  using TDataSet::TDataSet;
  std::vector<TRecordValues> serverRows;
  bool failApply = false;
  std::vector<std::string> log;

protected:
  void InternalOpen() override {
    FieldDefs().Clear();
    FieldDefs().Add("ID", ftInteger);
    FieldDefs().Add("DESCR", ftString, 10);
    ClearRows();
    for (auto r : serverRows) LoadRow(std::move(r));
  }
  void ApplyInsert(TRecordValues& v) override {
    if (failApply) throw EDatabaseError("violação de chave");
    if (v[0].IsNull()) v[0] = 100;  // a generated key comes back
    log.push_back("I:" + v[0].AsString() + ":" + v[1].AsString());
  }
  void ApplyUpdate(const TRecordValues& o, TRecordValues& n) override {
    if (failApply) throw EDatabaseError("registro bloqueado");
    log.push_back("U:" + o[1].AsString() + "->" + n[1].AsString());
  }
  void ApplyDelete(const TRecordValues& o) override {
    if (failApply) throw EDatabaseError("registro referenciado");
    log.push_back("D:" + o[0].AsString());
  }
};

}  // namespace

TEST(DatasetNav, BofEofRecNoAndMoveBy) {
  auto ds = MakeCds({{1, "A", 1}, {2, "B", 2}, {3, "C", 3}});
  EXPECT_TRUE(ds->Bof());
  EXPECT_FALSE(ds->Eof());
  EXPECT_EQ(ds->RecNo(), 1);
  EXPECT_EQ(ds->RecordCount(), 3);
  ds->Next();
  EXPECT_FALSE(ds->Bof());
  EXPECT_EQ(ds->RecNo(), 2);
  EXPECT_EQ(ds->MoveBy(5), 1);  // clipped at the last row
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(ds->RecNo(), 3);
  ds->Next();  // at the end: stays, Eof stays
  EXPECT_EQ(ds->RecNo(), 3);
  EXPECT_EQ(ds->MoveBy(-10), -2);
  EXPECT_TRUE(ds->Bof());
  ds->SetRecNo(2);
  EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "B");
  ds->Last();
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(ds->FieldByName("CODIGO")->AsInteger(), 3);
  EXPECT_EQ(Codes(ds.get()), (std::vector<int64_t>{1, 2, 3}));

  auto empty = MakeCds({});
  EXPECT_TRUE(empty->Bof());
  EXPECT_TRUE(empty->Eof());
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_EQ(empty->RecNo(), -1);
  EXPECT_TRUE(empty->FieldByName("NOME")->IsNull());
  EXPECT_THROW(empty->Delete(), EDatabaseError);
}

TEST(DatasetNav, InsertAppendPositionsAndCancel) {
  auto ds = MakeCds({{1, "A", 0}, {2, "B", 0}, {3, "C", 0}});
  ds->SetRecNo(2);
  ds->Insert();  // goes before the current row
  EXPECT_EQ(ds->State(), dsInsert);
  EXPECT_EQ(ds->RecNo(), -1);
  ds->FieldByName("CODIGO")->SetAsInteger(9);
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 2);
  EXPECT_EQ(Codes(ds.get()), (std::vector<int64_t>{1, 9, 2, 3}));

  ds->First();
  ds->Append();
  ds->FieldByName("CODIGO")->SetAsInteger(7);
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 5);
  ds->SetRecNo(3);
  ds->Append();
  ds->Cancel();  // back where it was, nothing added
  EXPECT_EQ(ds->RecNo(), 3);
  EXPECT_EQ(ds->RecordCount(), 5);

  // A new row that nobody touched is dropped when scrolling away; a touched one is posted.
  ds->Append();
  ds->First();
  EXPECT_EQ(ds->RecordCount(), 5);
  ds->Append();
  ds->FieldByName("CODIGO")->SetAsInteger(8);
  ds->First();
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(ds->RecordCount(), 6);
}

TEST(DatasetNav, EditPostCancelAndScrollPosts) {
  auto ds = MakeCds({{1, "A", 1.5}, {2, "B", 2.5}});
  ds->Edit();
  ds->FieldByName("NOME")->SetAsString("X");
  EXPECT_TRUE(ds->Modified());
  EXPECT_EQ(ds->FieldByName("NOME")->OldValue().AsString(), "A");
  ds->Cancel();
  EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "A");

  ds->Edit();
  ds->FieldByName("NOME")->SetAsString("Y");
  ds->Next();  // scrolling posts
  EXPECT_EQ(ds->State(), dsBrowse);
  ds->First();
  EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "Y");

  // Setting a field while browsing is refused; Edit on an empty dataset inserts.
  EXPECT_THROW(ds->FieldByName("NOME")->SetAsString("Z"), EDatabaseError);
  auto empty = MakeCds({});
  empty->Edit();
  EXPECT_EQ(empty->State(), dsInsert);

  // Delete keeps the position on the next row; deleting the last row moves to the new last one.
  auto d = MakeCds({{1, "A", 0}, {2, "B", 0}, {3, "C", 0}});
  d->SetRecNo(2);
  d->Delete();
  EXPECT_EQ(d->FieldByName("CODIGO")->AsInteger(), 3);
  d->Delete();
  EXPECT_EQ(d->FieldByName("CODIGO")->AsInteger(), 1);
  EXPECT_EQ(d->RecordCount(), 1);
}

TEST(DatasetNav, FailedPostKeepsTheRowInEditOrInsert) {
  struct Case {
    const char* name;
    std::function<void(TClientDataSet&)> setup;  // makes the post fail
    TDataSetState state;                          // the state the row is put in
  };
  std::vector<Case> cases = {
      {"BeforePost aborts an edit", [](TClientDataSet& d) { d.BeforePost = [](TDataSet*) { Abort(); }; }, dsEdit},
      {"BeforePost aborts an insert", [](TClientDataSet& d) { d.BeforePost = [](TDataSet*) { Abort(); }; }, dsInsert},
      {"required field missing", [](TClientDataSet& d) { d.FieldByName("VALOR")->SetRequired(true); }, dsInsert},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ds = MakeCds({{1, "A", 1}});
    c.setup(*ds);
    if (c.state == dsEdit) ds->Edit();
    else ds->Append();
    ds->FieldByName("NOME")->SetAsString("NOVO");
    EXPECT_ANY_THROW(ds->Post());
    EXPECT_EQ(ds->State(), c.state);
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "NOVO");
    ds->BeforePost = nullptr;
    ds->FieldByName("VALOR")->SetRequired(false);
    ds->Post();
    EXPECT_EQ(ds->State(), dsBrowse);
  }
  // Scrolling with a row that cannot be posted raises and keeps the row.
  auto ds = MakeCds({{1, "A", 1}, {2, "B", 2}});
  ds->FieldByName("VALOR")->SetRequired(true);
  ds->Append();
  ds->FieldByName("NOME")->SetAsString("C");
  EXPECT_THROW(ds->First(), EDatabaseError);
  EXPECT_EQ(ds->State(), dsInsert);
  EXPECT_EQ(ds->RecordCount(), 2);
}

TEST(DatasetNav, ProviderApplyHooks) {
  FakeProvider p;
  p.serverRows = {{1, "UM"}, {2, "DOIS"}};
  p.Open();
  EXPECT_EQ(p.RecordCount(), 2);
  EXPECT_EQ(p.FieldByName("DESCR")->AsString(), "UM");

  p.Edit();
  p.FieldByName("DESCR")->SetAsString("UNO");
  p.Post();
  p.Append();
  p.FieldByName("DESCR")->SetAsString("TRES");
  p.Post();
  EXPECT_EQ(p.FieldByName("ID")->AsInteger(), 100);  // value written back by the hook
  p.First();
  p.Delete();
  EXPECT_EQ(p.log, (std::vector<std::string>{"U:UM->UNO", "I:100:TRES", "D:1"}));

  // A failing server leaves the rows and the state as they were.
  p.failApply = true;
  p.Edit();
  p.FieldByName("DESCR")->SetAsString("X");
  EXPECT_THROW(p.Post(), EDatabaseError);
  EXPECT_EQ(p.State(), dsEdit);
  EXPECT_EQ(p.FieldByName("DESCR")->OldValue().AsString(), "DOIS");
  p.Cancel();
  EXPECT_EQ(p.FieldByName("DESCR")->AsString(), "DOIS");
  EXPECT_THROW(p.Delete(), EDatabaseError);
  EXPECT_EQ(p.RecordCount(), 2);
  p.Append();
  p.FieldByName("DESCR")->SetAsString("Y");
  EXPECT_THROW(p.Post(), EDatabaseError);
  EXPECT_EQ(p.State(), dsInsert);
  p.Cancel();
  EXPECT_EQ(p.RecordCount(), 2);

  // Close and reopen reloads from the provider.
  p.Close();
  p.failApply = false;
  p.Open();
  EXPECT_EQ(p.RecordCount(), 2);
  EXPECT_EQ(p.FieldByName("DESCR")->AsString(), "UM");
}

TEST(DatasetNav, EventOrder) {
  auto ds = MakeCds({{1, "A", 1}, {2, "B", 2}});
  std::vector<std::string> ev;
  auto rec = [&](const char* n) { return [&ev, n](TDataSet*) { ev.push_back(n); }; };
  ds->BeforeInsert = rec("BeforeInsert");
  ds->OnNewRecord = rec("OnNewRecord");
  ds->AfterInsert = rec("AfterInsert");
  ds->BeforeEdit = rec("BeforeEdit");
  ds->AfterEdit = rec("AfterEdit");
  ds->BeforePost = rec("BeforePost");
  ds->AfterPost = rec("AfterPost");
  ds->BeforeDelete = rec("BeforeDelete");
  ds->AfterDelete = rec("AfterDelete");
  ds->BeforeScroll = rec("BeforeScroll");
  ds->AfterScroll = rec("AfterScroll");
  ds->BeforeCancel = rec("BeforeCancel");
  ds->AfterCancel = rec("AfterCancel");

  ds->Append();
  ds->FieldByName("CODIGO")->SetAsInteger(3);
  ds->Post();
  ds->Edit();
  ds->Cancel();
  ds->Next();
  ds->Delete();
  EXPECT_EQ(ev, (std::vector<std::string>{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                                          "BeforePost", "AfterPost", "BeforeEdit", "AfterEdit", "BeforeCancel",
                                          "AfterCancel", "BeforeScroll", "AfterScroll", "BeforeDelete",
                                          "BeforeScroll", "AfterDelete", "AfterScroll"}));

  // An aborted delete leaves the row.
  ds->BeforeDelete = [](TDataSet*) { Abort(); };
  int before = ds->RecordCount();
  EXPECT_THROW(ds->Delete(), EAbort);
  EXPECT_EQ(ds->RecordCount(), before);
}

TEST(DatasetNav, LocateAndLookup) {
  auto ds = MakeCds({{1, "José Silva", 10}, {2, "JOAO", 20}, {3, "joão", 30}, {4, "Maria", 20}});
  struct Case {
    const char* fields;
    std::vector<Variant> values;
    TLocateOptions opts;
    int64_t expect;  // CODIGO found, 0 when not found
  };
  std::vector<Case> cases = {
      {"NOME", {"JOAO"}, {}, 2},
      {"NOME", {"JOÃO"}, {}, 0},
      {"NOME", {"JOÃO"}, {loCaseInsensitive}, 3},
      {"NOME", {"jos"}, {loPartialKey}, 0},
      {"NOME", {"jos"}, {loPartialKey, loCaseInsensitive}, 1},
      {"VALOR;NOME", {20, "Maria"}, {}, 4},
      {"valor;nome", {"20", "JOAO"}, {}, 2},  // names without case, value as text
      {"CODIGO", {Variant()}, {}, 0},
      {"VALOR", {20.5}, {}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.fields);
    ds->SetRecNo(2);
    bool found = ds->Locate(c.fields, c.values, c.opts);
    EXPECT_EQ(found, c.expect != 0);
    EXPECT_EQ(ds->FieldByName("CODIGO")->AsInteger(), found ? c.expect : 2);  // unchanged when not found
  }
  EXPECT_THROW(ds->Locate("NAOEXISTE", Variant(1)), EDatabaseError);
  EXPECT_THROW(ds->Locate("CODIGO", Variant("abc")), EConvertError);
  ds->First();
  EXPECT_EQ(ds->Lookup("CODIGO", Variant(4), "NOME").AsString(), "Maria");
  EXPECT_TRUE(ds->Lookup("CODIGO", Variant(9), "NOME").IsNull());
  EXPECT_EQ(ds->RecNo(), 1);  // lookup does not move
}

TEST(DatasetNav, BookmarksAndReadOnly) {
  auto ds = MakeCds({{1, "A", 0}, {2, "B", 0}, {3, "C", 0}});
  ds->SetRecNo(2);
  TBookmark b = ds->GetBookmark();
  ds->Last();
  ds->GotoBookmark(b);
  EXPECT_EQ(ds->FieldByName("CODIGO")->AsInteger(), 2);
  ds->Delete();
  EXPECT_FALSE(ds->BookmarkValid(b));
  EXPECT_THROW(ds->GotoBookmark(b), EDatabaseError);

  ds->SetReadOnly(true);
  EXPECT_THROW(ds->Edit(), EDatabaseError);
  EXPECT_THROW(ds->Append(), EDatabaseError);
  EXPECT_THROW(ds->Delete(), EDatabaseError);
  ds->SetReadOnly(false);
  ds->FieldByName("NOME")->SetReadOnly(true);
  ds->Edit();
  EXPECT_THROW(ds->FieldByName("NOME")->SetAsString("X"), EDatabaseError);
  ds->Cancel();

  // A closed dataset reads as empty and refuses navigation.
  ds->Close();
  EXPECT_EQ(ds->RecordCount(), 0);
  EXPECT_THROW(ds->First(), EDatabaseError);
  EXPECT_THROW(ds->Open(), EDatabaseError);  // no data packet after close
}

TEST(DatasetNav, RefreshReloadsAndKeepsThePosition) {
  // The provider reloads in InternalRefresh through the same hooks as on open.
  class Refreshing : public FakeProvider {
  protected:
    void InternalRefresh() override { InternalOpen(); }
  } r;
  r.serverRows = {{1, "UM"}, {2, "DOIS"}, {3, "TRES"}};
  r.Open();
  r.SetRecNo(3);
  r.serverRows[2][1] = "TRÊS";
  r.Refresh();
  EXPECT_EQ(r.RecNo(), 3);
  EXPECT_EQ(r.FieldByName("DESCR")->AsString(), "TRÊS");
  r.serverRows.pop_back();
  r.Refresh();  // the row is gone: the nearest one
  EXPECT_EQ(r.RecNo(), 2);
  EXPECT_EQ(r.RecordCount(), 2);
}
