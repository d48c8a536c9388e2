// The tree view: nodes from a layout's indented lines, the rows drawn, a user's clicks, toggles and
// keys, and the change and click events in their order.
#include <gtest/gtest.h>

#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

using namespace vcl;

class TfmArvoreTeste : public TForm {
public:
  explicit TfmArvoreTeste(TComponent* AOwner) : TForm(AOwner) {}
  TTreeView* Arvore = nullptr;
  std::vector<String> eventos;
  void ArvoreChange(TObject*, TTreeNode* n) { eventos.push_back("change:" + (n ? n->Text() : String("-"))); }
  void ArvoreClick(TObject*) { eventos.push_back("click:" + Arvore->Selected()->Text()); }
};
VX_LAYOUT(TfmArvoreTeste, VX_MEMBERS(Arvore) VX_HANDLERS(ArvoreChange, ArvoreClick))

namespace {

const char* const kTela = R"(object fmArvoreTeste: TfmArvoreTeste
  object Arvore: TTreeView
    Items.Strings = (
      'Todos'
      ' Sistema'
      ' Administrativo'
      '  Financeiro'
      '  Compras'
      ' Loja')
    OnChange = ArvoreChange
    OnClick = ArvoreClick
  end
end
)";

std::vector<String> Linhas(const TTreeView& t) {
  std::vector<String> r;
  for (auto& l : t.Rows()) r.push_back(String(size_t(l.Level), '.') + l.Node->Text() + (l.Selected ? "*" : ""));
  return r;
}

TEST(TreeView, NodesFromTheLayoutInTreeOrder) {
  auto* f = new TfmArvoreTeste(nullptr);
  LoadLayoutText(*f, LayoutBindings<TfmArvoreTeste>(), "Arvore.form", kTela);
  TTreeNodes& n = f->Arvore->Items();
  ASSERT_EQ(n.Count(), 6);
  EXPECT_EQ(n[0]->Count(), 3);
  EXPECT_EQ(n[3]->Text(), "Financeiro");
  EXPECT_EQ(n[3]->Parent(), n[2]);
  EXPECT_EQ(n[4]->Index(), 1);
  EXPECT_EQ(n[5]->Level(), 1);
  EXPECT_EQ(n[5]->AbsoluteIndex(), 5);
  // A child added later goes after its parent's last descendant; the text gives the tree back.
  TTreeNode* x = n.AddChild(n[2], "Custos");
  EXPECT_EQ(x->AbsoluteIndex(), 5);
  EXPECT_EQ(n.Text(), "Todos\n Sistema\n Administrativo\n  Financeiro\n  Compras\n  Custos\n Loja\n");
  // Collapsed at first: only the roots are drawn.
  EXPECT_EQ(Linhas(*f->Arvore), std::vector<String>{"Todos"});
  f->Arvore->FullExpand();
  EXPECT_EQ(f->Arvore->Rows().size(), 7u);
  delete f;
}

TEST(TreeView, ClicksTogglesAndKeys) {
  auto* f = new TfmArvoreTeste(nullptr);
  LoadLayoutText(*f, LayoutBindings<TfmArvoreTeste>(), "Arvore.form", kTela);
  TTreeView& t = *f->Arvore;
  t.FullExpand();
  t.SetSelected(t.Items().GetFirstNode());
  f->eventos.clear();
  t.UserClickNode(t.Items()[3]);
  t.UserClickNode(t.Items()[3]);  // the same node again: a click, no change
  EXPECT_EQ(f->eventos, (std::vector<String>{"change:Financeiro", "click:Financeiro", "click:Financeiro"}));
  // Collapsing the group that holds the selection selects the group.
  t.UserToggle(t.Items()[2]);
  EXPECT_EQ(Linhas(t), (std::vector<String>{"Todos", ".Sistema", ".Administrativo*", ".Loja"}));
  Word k = VK_DOWN;
  t.DefaultKeyDown(k, {});
  EXPECT_EQ(t.Selected()->Text(), "Loja");
  k = VK_DOWN;
  t.DefaultKeyDown(k, {});  // the last row stays
  EXPECT_EQ(t.Selected()->Text(), "Loja");
  k = VK_UP;
  t.DefaultKeyDown(k, {});
  k = VK_RIGHT;
  t.DefaultKeyDown(k, {});  // expands
  EXPECT_TRUE(t.Items()[2]->Expanded());
  k = VK_LEFT;
  t.DefaultKeyDown(k, {});  // collapses
  k = VK_LEFT;
  t.DefaultKeyDown(k, {});  // goes to the parent
  EXPECT_EQ(t.Selected()->Text(), "Todos");
  t.UserToggle(t.Items()[1]);  // a node without children does not toggle
  EXPECT_EQ(Linhas(t), (std::vector<String>{"Todos*", ".Sistema", ".Administrativo", ".Loja"}));
  t.Items().Clear();
  EXPECT_EQ(t.Selected(), nullptr);
  EXPECT_TRUE(t.Rows().empty());
  delete f;
}

}  // namespace
