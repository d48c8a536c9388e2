// Ownership, free notification, the class registry and property and event access by name.
#include <gtest/gtest.h>

#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

struct TLogged : TComponent {
  TLogged(TComponent* o, std::vector<String>& log) : TComponent(o), log_(log) {}
  ~TLogged() override { log_.push_back(Name()); }
  std::vector<String>& log_;
};

struct TWatcher : TComponent {
  using TComponent::TComponent;
  TComponent* ref = nullptr;
  void Notification(TComponent* c, TOperation op) override {
    if (op == TOperation::opRemove && c == ref) ref = nullptr;
  }
};

TEST(ComponentsModel, OwnerFreesLastCreatedFirstAndNamesAreUniqueWithoutCase) {
  std::vector<String> log;
  auto* owner = new TComponent();
  for (const char* n : {"A", "B", "C"}) (new TLogged(owner, log))->SetName(n);
  EXPECT_EQ(owner->FindComponent("b"), owner->Components(1));
  EXPECT_EQ(owner->FindComponent("x"), nullptr);
  EXPECT_THROW(owner->Components(2)->SetName("a"), Exception);
  EXPECT_THROW(owner->Components(2)->SetName("1abc"), Exception);
  delete owner->Components(1);
  EXPECT_EQ(owner->ComponentCount(), 2);
  delete owner;
  EXPECT_EQ(log, (std::vector<String>{"B", "C", "A"}));
}

TEST(ComponentsModel, FreeNotificationClearsReferencesInBothDirections) {
  TWatcher w;
  auto* target = new TComponent();
  w.ref = target;
  w.FreeNotification(target);
  delete target;
  EXPECT_EQ(w.ref, nullptr);
  // The watcher going first leaves nothing dangling in the target.
  auto* w2 = new TWatcher();
  TComponent t2;
  w2->ref = &t2;
  w2->FreeNotification(&t2);
  delete w2;
  // A label's FocusControl and a control's PopupMenu are cleared the same way.
  TForm f(nullptr);
  auto* lbl = new TLabel(&f);
  auto* edt = new TEdit(&f);
  lbl->SetFocusControl(edt);
  delete edt;
  EXPECT_EQ(lbl->FocusControl(), nullptr);
}

struct TfmRegistrado : TForm {
  explicit TfmRegistrado(TComponent* o) : TForm(o) {
    OnCreate = [this](TObject*) { created = true; };
  }
  bool created = false;
};

TEST(ComponentsModel, ClassRegistryByNamePerPackage) {
  RegisterClass<TfmRegistrado>("modTeste");
  EXPECT_NO_THROW(RegisterClass<TfmRegistrado>("modTeste"));  // the same class again is harmless
  ASSERT_NE(FindClassInfo("TFMREGISTRADO"), nullptr);
  TComponent* c = CreateComponentByClassName("tfmregistrado", nullptr);
  auto* f = dynamic_cast<TfmRegistrado*>(c);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->created);
  EXPECT_EQ(f->ClassName(), "TfmRegistrado");
  f->Free();
  UnRegisterModuleClasses("MODTESTE");
  EXPECT_EQ(FindClassInfo("TfmRegistrado"), nullptr);
  EXPECT_THROW(CreateComponentByClassName("TfmRegistrado", nullptr), EClassNotFound);
}

TEST(ComponentsModel, PublishedPropertiesByName) {
  TForm f(nullptr);
  auto* edt = new TEdit(&f);
  edt->SetParent(&f);
  auto* chk = new TCheckBox(&f);
  chk->SetParent(&f);
  auto* rg = new TRadioGroup(&f);
  rg->SetParent(&f);
  rg->Items().SetText("Um\r\nDois\r\n");
  auto* pnl = new TPanel(&f);
  int changes = 0, clicks = 0;
  edt->OnChange = [&](TObject*) { ++changes; };
  chk->OnClick = [&](TObject*) { ++clicks; };
  struct Case {
    TComponent* c;
    const char* prop;
    Variant value;
    Variant expected;
  } cases[] = {
      {edt, "Text", "abc", "abc"},
      {edt, "enabled", false, false},
      {edt, "MaxLength", 10, 10},
      {chk, "Checked", true, true},
      {rg, "ItemIndex", 1, 1},
      {pnl, "Align", "alClient", "alClient"},
      {pnl, "Caption", "Dados", "Dados"},
      {pnl, "Font.Style", "[fsBold,fsItalic]", "[fsBold,fsItalic]"},
      {pnl, "Color", "clRed", "clRed"},
      {&f, "FormStyle", "fsMDIChild", "fsMDIChild"},
      {&f, "BorderIcons", "[biSystemMenu,biMaximize]", "[biSystemMenu,biMaximize]"},
      {edt, "Tag", 7, 7},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.prop);
    k.c->SetProp(k.prop, k.value);
    EXPECT_EQ(k.c->GetProp(k.prop), k.expected);
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.FormStyle(), fsMDIChild);
  EXPECT_FALSE(edt->HasProp("Checked"));
  EXPECT_THROW(edt->GetProp("Checked"), EPropertyError);
  EXPECT_THROW(f.SetProp("FormStyle", "fsQualquer"), EConvertError);
  auto names = chk->PropNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "Caption"), names.end());
}

TEST(ComponentsModel, EventsByName) {
  TForm f(nullptr);
  auto* btn = new TButton(&f);
  int n = 0;
  btn->OnClick = [&](TObject* s) { n += s == btn ? 1 : 100; };
  EXPECT_TRUE(btn->HasEvent("OnClick"));
  EXPECT_TRUE(btn->EventAssigned("onclick"));
  EXPECT_FALSE(btn->EventAssigned("OnEnter"));
  EXPECT_TRUE(btn->FireEvent("OnClick"));
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(btn->FireEvent("OnEnter"));     // not assigned
  btn->OnKeyDown = [](TObject*, Word&, TShiftState) {};
  EXPECT_FALSE(btn->FireEvent("OnKeyDown"));   // not a notify event
  EXPECT_FALSE(btn->FireEvent("OnNothing"));
  auto ev = f.EventNames();
  for (const char* e : {"OnCreate", "OnShow", "OnClose", "OnCloseQuery", "OnActivate", "OnKeyDown"})
    EXPECT_NE(std::find(ev.begin(), ev.end(), e), ev.end()) << e;
}

TEST(ComponentsModel, ParentFreesChildControlsAndFontsFollowTheParent) {
  TForm f(nullptr);
  auto* pnl = new TPanel(&f);
  pnl->SetParent(&f);
  auto* edt = new TEdit(nullptr);  // no owner: the parent frees it
  edt->SetParent(pnl);
  auto* lbl = new TLabel(&f);
  lbl->SetParent(pnl);
  f.Font().SetSize(12);
  EXPECT_EQ(lbl->Font().Size(), 12);
  lbl->Font().SetSize(10);  // its own font from now on
  f.Font().SetName("Arial");
  EXPECT_EQ(lbl->Font().Name(), "Tahoma");
  EXPECT_EQ(edt->Font().Name(), "Arial");
  edt->SetParent(pnl);
  f.SetActiveControl(edt);
  pnl->Free();
  EXPECT_EQ(f.ActiveControl(), nullptr);
  EXPECT_EQ(f.ControlCount(), 0);
  EXPECT_EQ(f.ComponentCount(), 0);  // the label went with the panel, and left its owner
}

TEST(ComponentsModel, AlignComputesChildBounds) {
  TForm f(nullptr);
  f.SetBounds(0, 0, 400, 300);
  auto mk = [&](TAlign a, int w, int h) {
    auto* p = new TPanel(&f);
    p->SetBounds(0, 0, w, h);
    p->SetParent(&f);
    p->SetAlign(a);
    return p;
  };
  TPanel* top = mk(alTop, 10, 40);
  TPanel* bottom = mk(alBottom, 10, 30);
  TPanel* left = mk(alLeft, 100, 10);
  TPanel* client = mk(alClient, 1, 1);
  EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 400, 40}));
  EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 270, 400, 300}));
  EXPECT_EQ(left->BoundsRect(), (TRect{0, 40, 100, 270}));
  EXPECT_EQ(client->BoundsRect(), (TRect{100, 40, 400, 270}));
  top->Hide();  // hidden panels give their room back
  EXPECT_EQ(client->BoundsRect(), (TRect{100, 0, 400, 270}));
  f.SetWidth(500);
  EXPECT_EQ(client->Width(), 400);
}

// The colour box: a listed colour selects its item, any other colour the custom item, which keeps
// it; no item chosen reads black. A user's choice fires OnChange; the layouts set it by name.
TEST(ColorBox, SelecionaCoresDaListaEPersonalizadas) {
  TForm f(nullptr);
  auto* cb = new TColorBox(&f);
  cb->SetParent(&f);
  int mudou = 0;
  cb->OnChange = [&](TObject*) { ++mudou; };
  EXPECT_EQ(cb->ItemIndex(), -1);
  EXPECT_EQ(cb->Selected(), clBlack);
  cb->SetSelected(clRed);
  EXPECT_EQ(cb->Text(), "clRed");
  EXPECT_EQ(cb->Selected(), clRed);
  cb->SetSelected(TColor(0x123456));
  EXPECT_EQ(cb->Text(), "Personalizada");
  EXPECT_EQ(cb->Selected(), TColor(0x123456));
  EXPECT_EQ(mudou, 0);
  cb->SelectByUser(cb->Items().IndexOf("clBlue"));
  EXPECT_EQ(cb->Selected(), clBlue);
  EXPECT_EQ(mudou, 1);
  cb->SetProp("Selected", Variant("clGreen"));
  EXPECT_EQ(cb->Selected(), clGreen);
}

}  // namespace
