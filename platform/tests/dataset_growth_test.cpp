// Rows added, edited and removed one by one on ordered and filtered datasets: the view they leave
// is the one a fresh cursor over the same rows builds, and the cursor is where it should be.
// Rows whose keys compare equal: a fresh cursor keeps them in the order they were added; a row
// added or edited later goes after its equals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vcl/memds.h"

using namespace vcl;

namespace {

std::unique_ptr<TClientDataSet> WorkTable() {
  auto ds = std::make_unique<TClientDataSet>();
  ds->FieldDefs().Add("ID", ftInteger);
  ds->FieldDefs().Add("NOME", ftString, 20);
  ds->FieldDefs().Add("GRUPO", ftInteger);
  ds->CreateDataSet();
  return ds;
}

// IDs of the rows shown, read without moving the cursor.
std::vector<int> Shown(TDataSet& ds) {
  std::vector<int> ids;
  const int n = ds.RecordCount();
  for (int i = 1; i <= n; ++i) {
    EXPECT_TRUE(ds.SetDisplayRecord(i));
    ids.push_back(int(ds.FieldByName("ID")->AsInteger()));
  }
  ds.ResetDisplayRecord();
  return ids;
}

// IDs a new cursor with the same filter and order shows over the same rows.
std::vector<int> Rebuilt(TClientDataSet& ds) {
  TClientDataSet clone;
  clone.CloneCursor(&ds, false);
  std::vector<int> ids;
  for (clone.First(); !clone.Eof(); clone.Next()) ids.push_back(int(clone.FieldByName("ID")->AsInteger()));
  return ids;
}

int CurrentId(TDataSet& ds) { return ds.FieldByName("ID")->IsNull() ? -1 : int(ds.FieldByName("ID")->AsInteger()); }

// A small deterministic generator, so that a failing step can be replayed.
struct Lcg {
  uint32_t s;
  int Next(int n) {
    s = s * 1664525u + 1013904223u;
    return int((s >> 8) % uint32_t(n));
  }
};

}  // namespace

TEST(DatasetGrowth, RowByRowChangesLeaveTheViewARebuildWouldShow) {
  struct Setting {
    const char* order;
    const char* filter;
    bool (*passes)(int grupo);
  };
  const Setting settings[] = {
      {"", "", [](int) { return true; }},
      {"NOME", "", [](int) { return true; }},
      {"NOME:D;ID", "", [](int) { return true; }},
      {"GRUPO;NOME", "GRUPO <> 2", [](int g) { return g != 2; }},
      {"", "GRUPO <> 1", [](int g) { return g != 1; }},
      {"NOME:N", "GRUPO < 3", [](int g) { return g < 3; }},
  };
  const char* const names[] = {"ana", "Bruno", "Ana", "carlos", "Álvaro", "bruno", "Dário", "eva"};
  for (const Setting& set : settings) {
    for (uint32_t seed : {1u, 7u, 42u}) {
      SCOPED_TRACE(std::string("ordem '") + set.order + "' filtro '" + set.filter + "' semente " +
                   std::to_string(seed));
      auto ds = WorkTable();
      ds->SetIndexFieldNames(set.order);
      if (*set.filter) {
        ds->SetFilter(set.filter);
        ds->SetFiltered(true);
      }
      Lcg rnd{seed};
      int nextId = 1;
      auto passes = set.passes;
      for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("passo " + std::to_string(step));
        const int before = CurrentId(*ds);
        const int id = nextId;
        const int grupo = rnd.Next(4);
        // Names never repeat: rows that compare equal keep an order of their own (see below).
        const String nome = names[rnd.Next(8)] + (" " + std::to_string(step));
        auto post = [&] {
          ds->FieldByName("ID")->SetAsInteger(id);
          ds->FieldByName("NOME")->SetAsString(nome);
          ds->FieldByName("GRUPO")->SetAsInteger(grupo);
          ds->Post();
          ++nextId;
        };
        switch (rnd.Next(10)) {
          case 0:
          case 1:
          case 2:  // loaded as a work table is: the cursor stays on its row
            ds->AppendRecordValues({Variant(id), Variant(nome), Variant(grupo)});
            ++nextId;
            if (before >= 0) {
              EXPECT_EQ(CurrentId(*ds), before);
            }
            break;
          case 3:
          case 4:
          case 5:  // appended and posted: the cursor goes to the new row when it is shown
            ds->Append();
            post();
            EXPECT_EQ(CurrentId(*ds), passes(grupo) ? id : before);
            break;
          case 6:  // inserted before the current row
            ds->Insert();
            post();
            if (passes(grupo)) {
              EXPECT_EQ(CurrentId(*ds), id);
            }
            break;
          case 7: {  // the current row edited: it moves in the order or leaves the filter
            if (ds->IsEmpty()) break;
            ds->Edit();
            ds->FieldByName("NOME")->SetAsString(nome);
            if (rnd.Next(3) == 0) ds->FieldByName("GRUPO")->SetAsInteger(grupo);
            const bool stays = passes(int(ds->FieldByName("GRUPO")->AsInteger()));
            ds->Post();
            if (stays) {
              EXPECT_EQ(CurrentId(*ds), before);
            }
            break;
          }
          case 8:
            if (!ds->IsEmpty() && rnd.Next(3) == 0) {
              ds->Delete();
            } else if (rnd.Next(2)) {
              ds->Append();
              ds->Cancel();
              if (before >= 0) {
                EXPECT_EQ(CurrentId(*ds), before);
              }
            }
            break;
          case 9:
            ds->MoveBy(rnd.Next(7) - 3);
            break;
        }
        // Reading the view now and then: between reads, appended rows may wait for their place.
        if (rnd.Next(4) == 0 || step == 399) {
          std::vector<int> want = Rebuilt(*ds);
          ASSERT_EQ(Shown(*ds), want);
          ASSERT_EQ(ds->RecordCount(), int(want.size()));
          if (!want.empty()) {
            auto at = std::find(want.begin(), want.end(), CurrentId(*ds));
            ASSERT_NE(at, want.end());
            EXPECT_EQ(ds->RecNo(), int(at - want.begin()) + 1);
          }
        }
      }
    }
  }
}

TEST(DatasetGrowth, AppendedRowsGoAfterTheirEqualsInArrivalOrder) {
  auto ds = WorkTable();
  ds->SetIndexFieldNames("NOME");
  auto add = [&](int id, const char* nome, bool post) {
    if (post) {
      ds->Append();
      ds->FieldByName("ID")->SetAsInteger(id);
      ds->FieldByName("NOME")->SetAsString(nome);
      ds->Post();
    } else {
      ds->AppendRecordValues({Variant(id), Variant(nome), Variant(0)});
    }
  };
  add(1, "b", false);
  add(2, "c", false);
  add(3, "a", false);  // waits for its place: no read in between
  add(4, "b", false);
  add(5, "b", true);
  EXPECT_EQ(CurrentId(*ds), 5);
  EXPECT_EQ(ds->RecNo(), 4);  // a, b(1), b(4), b(5), c
  add(6, "a", true);
  EXPECT_EQ(ds->RecNo(), 2);
  EXPECT_EQ(Shown(*ds), (std::vector<int>{3, 6, 1, 4, 5, 2}));
  ds->First();
  ds->Edit();
  ds->FieldByName("NOME")->SetAsString("b");  // after the b rows, though added before them
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 5);
  add(7, "b", true);
  EXPECT_EQ(Shown(*ds), (std::vector<int>{6, 1, 4, 5, 3, 7, 2}));
  ds->Locate("ID", Variant(3));
  add(8, "a", false);  // a load puts equal rows back in the order they were added
  add(9, "b", false);
  EXPECT_EQ(CurrentId(*ds), 3);
  EXPECT_EQ(Shown(*ds), (std::vector<int>{6, 8, 1, 3, 4, 5, 7, 9, 2}));
  EXPECT_EQ(ds->RecNo(), 4);
  ds->Last();
  EXPECT_EQ(CurrentId(*ds), 2);
  EXPECT_TRUE(ds->Eof());
}
