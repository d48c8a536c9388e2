// Data sources and data links follow the dataset; controls can be suspended.
#include <gtest/gtest.h>

#include "vcl/memds.h"

using namespace vcl;

namespace {

class RecLink : public TDataLink {
public:
  std::vector<std::string> ev;

protected:
  void ActiveChanged() override { ev.push_back(Active() ? "active" : "inactive"); }
  void DataSetChanged() override { ev.push_back("changed"); }
  void DataSetScrolled(int d) override { ev.push_back("scroll" + std::to_string(d)); }
  void RecordChanged(TField* f) override { ev.push_back(f ? "field:" + f->FieldName() : "record"); }
  void EditingChanged() override { ev.push_back(Editing() ? "editing" : "browsing"); }
  void UpdateData() override { ev.push_back("update"); }
};

void Fill(TClientDataSet& ds, int n) {
  ds.FieldDefs().Add("N", ftInteger);
  ds.FieldDefs().Add("TXT", ftString, 10);
  ds.CreateDataSet();
  for (int i = 1; i <= n; ++i) {
    ds.Append();
    ds.FieldByName("N")->SetAsInteger(i);
    ds.Post();
  }
  ds.First();
}

}  // namespace

TEST(DatasetSource, LinksFollowTheDataset) {
  TClientDataSet ds;
  TDataSource src;
  RecLink link;
  link.SetDataSource(&src);
  src.SetDataSet(&ds);
  int stateChanges = 0;
  std::vector<TField*> dataChanges;
  src.OnStateChange = [&](TObject*) { ++stateChanges; };
  src.OnDataChange = [&](TObject*, TField* f) { dataChanges.push_back(f); };
  Fill(ds, 3);
  EXPECT_TRUE(link.Active());
  link.ev.clear();
  stateChanges = 0;

  ds.Next();
  ds.Edit();
  ds.FieldByName("TXT")->SetAsString("x");
  ds.Post();
  EXPECT_EQ(link.ev, (std::vector<std::string>{"scroll1", "editing", "record", "field:TXT", "update", "browsing",
                                               "changed"}));
  EXPECT_EQ(stateChanges, 2);
  EXPECT_TRUE(std::find(dataChanges.begin(), dataChanges.end(), ds.FieldByName("TXT")) != dataChanges.end());

  // Suspended controls hear one change at the end.
  link.ev.clear();
  ds.DisableControls();
  ds.DisableControls();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ds.Edit();
    ds.FieldByName("TXT")->SetAsString("y");
    ds.Post();
  }
  ds.EnableControls();
  // Only the request to write pending text reaches the links meanwhile, so no typed text is lost.
  EXPECT_EQ(link.ev, (std::vector<std::string>{"update", "update", "update"}));
  link.ev.clear();
  ds.EnableControls();
  EXPECT_EQ(link.ev, (std::vector<std::string>{"changed"}));

  // AutoEdit: a link may start the edit; a disabled source or a closed dataset makes links inactive.
  EXPECT_TRUE(link.Edit());
  EXPECT_EQ(ds.State(), dsEdit);
  ds.Cancel();
  src.AutoEdit = false;
  EXPECT_FALSE(link.Edit());
  EXPECT_EQ(ds.State(), dsBrowse);
  src.SetEnabled(false);
  EXPECT_FALSE(link.Active());
  src.SetEnabled(true);
  ds.Close();
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(src.State(), dsInactive);
}

TEST(DatasetSource, FieldDataLinkAndLifetimes) {
  auto* ds = new TClientDataSet();
  TDataSource src;
  src.SetDataSet(ds);
  TFieldDataLink link;
  std::string shown;
  bool pending = false;
  link.OnDataChange = [&](TObject*) { shown = link.Field() ? link.Field()->DisplayText() : "<sem campo>"; };
  link.OnUpdateData = [&](TObject*) {
    link.Field()->SetAsString("digitado");
    pending = false;
  };
  link.SetDataSource(&src);
  link.SetFieldName("TXT");
  EXPECT_EQ(link.Field(), nullptr);
  Fill(*ds, 2);
  ASSERT_NE(link.Field(), nullptr);
  ds->Edit();
  ds->FieldByName("TXT")->SetAsString("abc");
  EXPECT_EQ(shown, "abc");
  // A control with pending text writes it when the dataset posts.
  link.Modified();
  pending = true;
  ds->Post();
  EXPECT_FALSE(pending);
  EXPECT_EQ(ds->FieldByName("TXT")->AsString(), "digitado");
  EXPECT_TRUE(link.CanModify());
  ds->FieldByName("TXT")->SetReadOnly(true);
  EXPECT_FALSE(link.CanModify());

  // Freeing the dataset leaves the source and its links empty, not dangling.
  delete ds;
  EXPECT_EQ(src.DataSet(), nullptr);
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(link.Field(), nullptr);
}
