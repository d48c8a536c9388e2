// Screen layouts: the tree, values, references and handlers a layout gives a screen; the errors that
// name file, line and word; inherited layouts; the files registered by packages.
#include <gtest/gtest.h>

#include "vcl/comctrls.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;

// A screen with members and handlers of three signatures.
class TfmLayoutTeste : public TForm {
public:
  explicit TfmLayoutTeste(TComponent* AOwner) : TForm(AOwner) {}
  TEdit* edtNome = nullptr;
  TLabel* lblNome = nullptr;
  TDBGrid* Grade = nullptr;
  TDataSource* dsDados = nullptr;
  std::vector<String> chamadas;
  void btnOkClick(TObject* Sender) { chamadas.push_back("ok:" + dynamic_cast<TComponent*>(Sender)->Name()); }
  void edtNomeChange(TObject*) { chamadas.push_back("change:" + edtNome->Text()); }
  void FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
  void edtNomeKeyPress(TObject*, char32_t& Key) { Key = U'X'; }
};

VX_LAYOUT(TfmLayoutTeste,
          VX_MEMBERS(edtNome, lblNome, Grade, dsDados)
          VX_HANDLERS(btnOkClick, edtNomeChange, FormClose, edtNomeKeyPress))

// A frame screen and a member of it that changes one panel and adds a button.
class TfmBaseTeste : public TForm {
public:
  explicit TfmBaseTeste(TComponent* AOwner) : TForm(AOwner) {}
  TPanel* PainelDados = nullptr;
  int fechou = 0;
  void BtSaidaClick(TObject*) { ++fechou; }
};
VX_LAYOUT(TfmBaseTeste, VX_MEMBERS(PainelDados) VX_HANDLERS(BtSaidaClick))

class TfmMembroTeste : public TfmBaseTeste {
public:
  explicit TfmMembroTeste(TComponent* AOwner) : TfmBaseTeste(AOwner) {}
  TBitBtn* BtnExtra = nullptr;
  int extra = 0;
  void BtnExtraClick(TObject*) { ++extra; }
};
VX_LAYOUT_INHERITED(TfmMembroTeste, TfmBaseTeste, VX_MEMBERS(BtnExtra) VX_HANDLERS(BtnExtraClick))

namespace {

const char* const kTela = R"(// A screen with every shape of value.
object fmLayoutTeste: TfmLayoutTeste
  Caption = 'Cadastro de ' + 'Bancos'
  FormStyle = fsMDIChild
  BorderIcons = [biSystemMenu, biMaximize]
  OnClose = FormClose
  object Painel: TPanel
    Align = alTop
    Height = 60
    BevelOuter = bvNone
    Color = $00FF0000
    object lblNome: TLabel
      Caption = 'N''ome'#13#10'completo'
      FocusControl = edtNome
      Font.Style = [fsBold]
      Font.Color = clRed
    end
    object edtNome: TEdit
      Left = 60
      Top = -2
      MaxLength = 30
      CharCase = ecUpperCase
      OnChange = edtNomeChange
      OnKeyPress = edtNomeKeyPress
    end
    object btnOk: TBitBtn
      Caption = '&Ok'
      Tag = 10
      OnClick = btnOkClick
    end
    object cbTipo: TComboBox
      Style = csDropDownList
      Items.Strings = (
        'Cliente'
        'Fornecedor')
      ItemIndex = 1
    end
  end
  object Paginas: TPageControl
    ActivePage = TabDados
    object TabGeral: TTabSheet
      Caption = 'Geral'
      object Grupo: TGroupBox
        Caption = 'Período'
      end
    end
    object TabDados: TTabSheet
      Caption = 'Dados'
      object Grade: TDBGrid
        DataSource = dsDados
        Options = [dgTitles, dgRowSelect]
        Columns = <
          item
            FieldName = 'BANCO'
            Title.Caption = 'Banco'
            Width = 40
          end
          item
            FieldName = 'NOME'
            Visible = False
          end>
      end
      object edtBanco: TDBEdit
        DataSource = dsDados
        DataField = 'BANCO'
      end
    end
  end
  object dsDados: TDataSource
    DataSet = cdsDados
  end
  object cdsDados: TClientDataSet
  end
  object Menu: TPopupMenu
    object mnuAbrir: TMenuItem
      Caption = '&Abrir'
      object mnuAbrirTudo: TMenuItem
        Caption = 'Tudo'
        ShortCut = 'Ctrl+T'
      end
    end
  end
end
)";

template <class T>
T* Comp(TComponent* f, const char* nome) {
  return dynamic_cast<T*>(f->FindComponent(nome));
}

TEST(LayoutTest, BuildsTheTreeWithValuesReferencesMembersAndHandlers) {
  auto* f = new TfmLayoutTeste(nullptr);
  LoadLayoutText(*f, LayoutBindings<TfmLayoutTeste>(), "LayoutTeste.form", kTela);
  EXPECT_EQ(f->Name(), "fmLayoutTeste");
  EXPECT_EQ(f->Caption(), "Cadastro de Bancos");
  EXPECT_EQ(f->FormStyle(), fsMDIChild);
  EXPECT_EQ(f->BorderIcons(), (TBorderIcons{biSystemMenu, biMaximize}));

  // Nesting gives the parent; the members are the components of their names.
  auto* painel = Comp<TPanel>(f, "Painel");
  ASSERT_NE(painel, nullptr);
  EXPECT_EQ(painel->Parent(), f);
  EXPECT_EQ(painel->Align(), alTop);
  EXPECT_EQ(painel->BevelOuter(), bvNone);
  EXPECT_EQ(painel->Color(), clBlue);
  ASSERT_EQ(f->edtNome, Comp<TEdit>(f, "edtNome"));
  EXPECT_EQ(f->edtNome->Parent(), painel);
  EXPECT_EQ(f->edtNome->Left(), 60);
  EXPECT_EQ(f->edtNome->Top(), -2);
  EXPECT_EQ(f->edtNome->MaxLength(), 30);
  EXPECT_EQ(f->edtNome->CharCase(), ecUpperCase);
  EXPECT_EQ(f->lblNome->Caption(), "N'ome\r\ncompleto");
  EXPECT_EQ(f->lblNome->FocusControl(), f->edtNome);  // a reference to a component written later
  EXPECT_EQ(f->lblNome->Font().Style(), TFontStyles{fsBold});
  EXPECT_EQ(f->lblNome->Font().Color(), clRed);
  EXPECT_EQ(Comp<TBitBtn>(f, "btnOk")->Tag, 10);
  auto* combo = Comp<TComboBox>(f, "cbTipo");
  EXPECT_EQ(combo->Style(), csDropDownList);
  EXPECT_EQ(combo->Items().Count(), 2);
  EXPECT_EQ(combo->Text(), "Fornecedor");

  // Tab sheets join their page control; the grid gets its columns and its data source.
  auto* pc = Comp<TPageControl>(f, "Paginas");
  ASSERT_EQ(pc->PageCount(), 2);
  EXPECT_EQ(pc->ActivePage(), Comp<TTabSheet>(f, "TabDados"));
  EXPECT_EQ(Comp<TGroupBox>(f, "Grupo")->Caption(), "Período");
  EXPECT_EQ(f->Grade->Parent(), pc->Pages(1));
  EXPECT_EQ(f->Grade->DataSource(), f->dsDados);
  EXPECT_EQ(f->Grade->Options(), (TDBGridOptions{dgTitles, dgRowSelect}));
  ASSERT_EQ(f->Grade->Columns().Count(), 2);
  EXPECT_EQ(f->Grade->Columns()[0]->FieldName(), "BANCO");
  EXPECT_EQ(f->Grade->Columns()[0]->Title().Caption(), "Banco");
  EXPECT_EQ(f->Grade->Columns()[0]->Width(), 40);
  EXPECT_FALSE(f->Grade->Columns()[1]->Visible());
  EXPECT_EQ(Comp<TDBEdit>(f, "edtBanco")->DataField(), "BANCO");
  EXPECT_EQ(f->dsDados->DataSet(), Comp<TClientDataSet>(f, "cdsDados"));
  // Non-visual components stay out of the control tree; menu items nest in their menu.
  EXPECT_EQ(f->ControlCount(), 2);
  auto* menu = Comp<TPopupMenu>(f, "Menu");
  ASSERT_EQ(menu->Items()->Count(), 1);
  EXPECT_EQ(menu->Items()->Items(0)->Items(0), Comp<TMenuItem>(f, "mnuAbrirTudo"));
  EXPECT_EQ(Comp<TMenuItem>(f, "mnuAbrirTudo")->ShortCut, TextToShortCut("Ctrl+T"));

  // Handlers of each signature reach the screen's methods.
  UserClick(Comp<TBitBtn>(f, "btnOk"));
  f->edtNome->SetText("abc");
  ASSERT_EQ(f->chamadas.size(), 2u);
  EXPECT_EQ(f->chamadas[0], "ok:btnOk");
  EXPECT_EQ(f->chamadas[1], "change:ABC");
  char32_t tecla = U'a';
  f->edtNome->OnKeyPress(f->edtNome, tecla);
  EXPECT_EQ(tecla, U'X');
  TCloseAction acao = caHide;
  f->OnClose(f, acao);
  EXPECT_EQ(acao, caFree);
  f->Free();
}

// Each broken layout names the file, the line and the word, and nothing is left half-built.
TEST(LayoutTest, ErrorsNameFileLineAndWord) {
  struct Caso {
    const char* layout;
    const char* erro;
  } casos[] = {
      {"object fmLayoutTeste: TfmLayoutTeste\n  object lbl: TLabel\n    Captoin = 'x'\n  end\nend\n",
       "Layout Teste.form, linha 3: propriedade desconhecida 'Captoin' em TLabel."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object lbl: TLable\n  end\nend\n",
       "Layout Teste.form, linha 2: classe desconhecida 'TLable'."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object p: TPanel\n    Align = alTopo\n  end\nend\n",
       "Layout Teste.form, linha 3: valor inválido 'alTopo' para Align em TPanel."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object e: TEdit\n    MaxLength = 'trinta'\n  end\nend\n",
       "Layout Teste.form, linha 3: valor inválido 'trinta' para MaxLength em TEdit."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object l: TLabel\n    Font.Style = [fsNegrito]\n  end\nend\n",
       "Layout Teste.form, linha 3: valor inválido '[fsNegrito]' para Font.Style em TLabel."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object g: TDBGrid\n    DataSource = dsNada\n  end\nend\n",
       "Layout Teste.form, linha 3: componente desconhecido 'dsNada'."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object g: TDBGrid\n    DataSource = g\n  end\nend\n",
       "Layout Teste.form, linha 3: valor inválido 'g' para DataSource em TDBGrid."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object b: TButton\n    OnClick = btnOkClik\n  end\nend\n",
       "Layout Teste.form, linha 3: manipulador desconhecido 'btnOkClik' em TfmLayoutTeste."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  OnClose = btnOkClick\nend\n",
       "Layout Teste.form, linha 2: o manipulador 'btnOkClick' não serve para OnClose."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object g: TDBGrid\n    Columns = <\n      item\n        Titulo = 'x'\n"
       "      end>\n  end\nend\n",
       "Layout Teste.form, linha 5: propriedade desconhecida 'Titulo' em Columns de TDBGrid."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object edtNome: TLabel\n  end\nend\n",
       "Layout Teste.form, linha 2: 'edtNome' é TLabel, que não serve para o membro de TfmLayoutTeste."},
      {"object fmLayoutTeste: TfmLayoutTeste\nend\n",
       "Layout Teste.form, linha 1: componente 'edtNome' de TfmLayoutTeste não está no layout."},
      {"object fmOutra: TfmOutra\nend\n", "Layout Teste.form, linha 1: o layout é de TfmOutra e não de TfmLayoutTeste."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object l: TLabel\n    Left 10\n  end\nend\n",
       "Layout Teste.form, linha 3: esperado '=' e não '10'."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  Caption = 'sem fim\nend\n", "Layout Teste.form, linha 2: texto sem o apóstrofo final."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  Width = 99999999999999999999\nend\n",
       "Layout Teste.form, linha 2: número inválido '99999999999999999999'."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object l: TLabel\n  end\n",
       "Layout Teste.form, linha 4: esperado um nome de propriedade ou 'end' e não o fim do arquivo."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object l: TLabel\n    object e: TEdit\n    end\n  end\nend\n",
       "Layout Teste.form, linha 3: 'e' (TEdit) não pode ficar dentro de 'l'."},
      {"object fmLayoutTeste: TfmLayoutTeste\n  object a: TLabel\n  end\n  object a: TLabel\n  end\nend\n",
       "Layout Teste.form, linha 4: Um componente com o nome a já existe."},
  };
  for (const Caso& c : casos) {
    auto* f = new TfmLayoutTeste(nullptr);
    try {
      LoadLayoutText(*f, LayoutBindings<TfmLayoutTeste>(), "Teste.form", c.layout);
      ADD_FAILURE() << "sem erro: " << c.erro;
    } catch (const ELayoutError& e) {
      EXPECT_EQ(e.Message, c.erro);
    }
    f->Free();
  }
}

// An inherited layout loads its ancestor's first, changes components by name and adds its own; the
// files come from the package registry and leave it with the package.
TEST(LayoutTest, InheritedLayoutsAndPackageFiles) {
  static const TPackageFile arquivos[] = {
      {"BaseTeste.form",
       "object fmBaseTeste: TfmBaseTeste\n  Caption = 'Base'\n  object PainelDados: TPanel\n    Enabled = False\n"
       "  end\n  object BtSaida: TBitBtn\n    Caption = '&Fechar'\n    OnClick = BtSaidaClick\n  end\nend\n"},
      {"MembroTeste.form",
       "inherited fmMembroTeste: TfmMembroTeste\n  Caption = 'Membro'\n  inherited PainelDados: TPanel\n"
       "    Height = 80\n    object BtnExtra: TBitBtn\n      OnClick = BtnExtraClick\n    end\n  end\n"
       "  object PainelBotoes: TPanel\n    inherited BtSaida: TBitBtn\n      Caption = 'Sair'\n    end\n  end\nend\n"},
      {"menu.data", "MENU 9\n"},
  };
  {
    TPackageFiles registro("modTesteLayout", arquivos, 3, true);
    EXPECT_TRUE(IsTestPackage("MODTESTELAYOUT"));
    ASSERT_EQ(PackageFiles("modTesteLayout", ".form").size(), 2u);
    EXPECT_EQ(LayoutClassName(PackageFiles("modTesteLayout", ".form")[1]), "TfmMembroTeste");
    EXPECT_EQ(PackageFiles("modTesteLayout").size(), 3u);

    auto* f = new TfmMembroTeste(nullptr);
    LoadLayout(*f, LayoutBindings<TfmMembroTeste>());
    EXPECT_EQ(f->Name(), "fmMembroTeste");
    EXPECT_EQ(f->Caption(), "Membro");
    ASSERT_NE(f->PainelDados, nullptr);
    EXPECT_FALSE(f->PainelDados->Enabled());  // from the ancestor
    EXPECT_EQ(f->PainelDados->Height(), 80);   // changed by the member
    EXPECT_EQ(f->BtnExtra->Parent(), f->PainelDados);
    // An inherited control written inside a new control moves there.
    EXPECT_EQ(Comp<TBitBtn>(f, "BtSaida")->Parent(), f->FindComponent("PainelBotoes"));
    EXPECT_EQ(Comp<TBitBtn>(f, "BtSaida")->Caption(), "Sair");
    UserClick(Comp<TBitBtn>(f, "BtSaida"));
    f->PainelDados->SetEnabled(true);
    UserClick(f->BtnExtra);
    EXPECT_EQ(f->fechou, 1);
    EXPECT_EQ(f->extra, 1);
    f->Free();
  }
  EXPECT_TRUE(PackageFiles("modTesteLayout").empty());
  auto* f = new TfmBaseTeste(nullptr);
  try {
    LoadLayout(*f, LayoutBindings<TfmBaseTeste>());
    ADD_FAILURE();
  } catch (const ELayoutError& e) {
    EXPECT_EQ(e.Message, "Layout de TfmBaseTeste não encontrado.");
  }
  f->Free();
}

}  // namespace
