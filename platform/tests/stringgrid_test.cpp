// The string grid: its layout, the in-cell editor fed by the keyboard (with the screen's key filter),
// cell tags and colours across resizing, the style a draw handler gives a cell, and a user's clicks.
#include <gtest/gtest.h>

#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"

using namespace vcl;

class TfmGradeTeste : public TForm {
public:
  explicit TfmGradeTeste(TComponent* AOwner) : TForm(AOwner) {}
  TStringGrid* Grade = nullptr;
  TEdit* Outro = nullptr;
  std::vector<String> eventos;
  int ordenada = -1;  // the column the rows are sorted by
  // Only digits and backspace reach a cell.
  void GradeKeyPress(TObject*, char32_t& Key) {
    if (!((Key >= '0' && Key <= '9') || Key == 8)) Key = 0;
  }
  void GradeSetEditText(TObject*, int c, int r, const String& v) {
    eventos.push_back("edita " + IntToStr(c) + "," + IntToStr(r) + "=" + v);
  }
  void GradeMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    int c = 0, r = 0;
    Grade->MouseToCell(X, Y, c, r);
    eventos.push_back("mouse " + IntToStr(c) + "," + IntToStr(r));
    if (r == 0) ordenada = c;
  }
  void GradeDrawCell(TObject*, int c, int r, const TRect&, TGridDrawState s) {
    if (r == 0 && c == ordenada) Grade->CellStyle().SortMark = true;
    if (s.Contains(gdFixed)) Grade->CellStyle().Bold = true;
    if (!s.Contains(gdFixed) && Grade->Cells(c, r) == "0") Grade->CellStyle().FontColor = clGray;
  }
};
VX_LAYOUT(TfmGradeTeste, VX_MEMBERS(Grade, Outro)
                             VX_HANDLERS(GradeKeyPress, GradeSetEditText, GradeMouseDown, GradeDrawCell))

namespace {

const char* const kTela = R"(object fmGradeTeste: TfmGradeTeste
  object Grade: TStringGrid
    ColCount = 4
    RowCount = 3
    FixedCols = 2
    DefaultColWidth = 40
    FixedColor = clSilver
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing, goTabs]
    OnKeyPress = GradeKeyPress
    OnSetEditText = GradeSetEditText
    OnMouseDown = GradeMouseDown
    OnDrawCell = GradeDrawCell
  end
  object Outro: TEdit
  end
end
)";

class StringGridTest : public ::testing::Test {
protected:
  void SetUp() override {
    f = new TfmGradeTeste(Application);
    LoadLayoutText(*f, LayoutBindings<TfmGradeTeste>(), "GradeTeste.form", kTela);
    g = f->Grade;
    for (int r = 1; r < 3; ++r)
      for (int c = 2; c < 4; ++c) g->SetCells(c, r, "0");
    f->SetActiveControl(g);
  }
  void TearDown() override { f->Free(); }
  TfmGradeTeste* f = nullptr;
  TStringGrid* g = nullptr;
};

TEST_F(StringGridTest, LayoutDaGrade) {
  EXPECT_EQ(g->ColCount(), 4);
  EXPECT_EQ(g->FixedCols(), 2);
  EXPECT_EQ(g->ColWidths(3), 40);
  EXPECT_EQ(g->FixedColor, clSilver);
  EXPECT_TRUE(g->Options.Contains(goEditing));
  EXPECT_EQ(g->Col(), 2);
  EXPECT_EQ(g->Row(), 1);
}

// Keys typed into the current cell: the first replaces the text, the next ones append, backspace
// removes, Escape puts back the text the cell had; the screen's filter keeps letters out; F2 edits
// the text as it is; another cell closes the editor.
TEST_F(StringGridTest, EditorDaCelulaPeloTeclado) {
  g->SetCells(2, 1, "7");
  f->TypeText("12a3");
  EXPECT_EQ(g->Cells(2, 1), "123");
  EXPECT_TRUE(g->EditorMode());
  f->PressKey(VK_BACK);
  EXPECT_EQ(g->Cells(2, 1), "12");
  f->PressKey(VK_ESCAPE);
  EXPECT_EQ(g->Cells(2, 1), "7");
  EXPECT_FALSE(g->EditorMode());
  f->PressKey(VK_F2);
  f->TypeText("5");
  EXPECT_EQ(g->Cells(2, 1), "75");
  f->PressKey(VK_TAB);  // goTabs: the next cell
  EXPECT_EQ(g->Col(), 3);
  EXPECT_FALSE(g->EditorMode());
  EXPECT_FALSE(g->WantsKey(VK_ESCAPE, {}));  // Escape outside the editor is the form's
  f->TypeText("4");
  EXPECT_EQ(g->Cells(3, 1), "4");
  EXPECT_EQ(f->eventos.front(), "edita 2,1=1");
  EXPECT_EQ(f->eventos.back(), "edita 3,1=4");
}

// Text typed elsewhere (the browser) arrives whole for a cell: it goes through the same keys, and a
// text the filter refuses entirely leaves the cell as it was.
TEST_F(StringGridTest, TextoDigitadoNaCelula) {
  struct Caso {
    const char* texto;
    const char* fica;
  } casos[] = {{"15", "15"}, {"2x0", "20"}, {"", ""}, {"abc", "9"}};
  for (const auto& c : casos) {
    g->SetCells(3, 2, "9");
    g->UserEditCell(3, 2, c.texto);
    EXPECT_EQ(g->Cells(3, 2), c.fica) << c.texto;
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(g->Row(), 2);
  }
  // A grid that does not edit keeps its text.
  g->Options.Exclude(goEditing);
  g->UserEditCell(2, 2, "44");
  EXPECT_EQ(g->Cells(2, 2), "0");
}

// Tags and colours stay with their cells, rows and columns when the grid grows and loses a row.
TEST_F(StringGridTest, EtiquetasECoresAcompanhamAsCelulas) {
  g->SetCellTags(3, 2, 42);
  g->SetRowColors(2, clYellow);
  g->SetColColors(3, clAqua);
  g->SetRowCount(5);
  g->SetColCount(6);
  EXPECT_EQ(g->CellTags(3, 2), 42);
  EXPECT_EQ(g->CellTags(5, 4), 0);
  EXPECT_EQ(g->RowColors(2), clYellow);
  EXPECT_EQ(g->ColColors(3), clAqua);
  g->DeleteRow(1);
  EXPECT_EQ(g->CellTags(3, 1), 42);
  EXPECT_EQ(g->RowColors(1), clYellow);
  EXPECT_THROW(g->CellTags(6, 0), EOutOfRange);
}

// How each cell is drawn: the row's colour wins over the column's; the draw handler sees fixed cells
// and marks the sorted column's header.
TEST_F(StringGridTest, EstiloDeCadaCelula) {
  g->SetColColors(3, clAqua);
  g->SetRowColors(2, clYellow);
  g->SetCells(3, 1, "5");
  f->ordenada = 2;
  struct Caso {
    int c, r;
    TGridCellStyle estilo;
  } casos[] = {
      {2, 0, {clDefault, clDefault, true, true}},  // header of the sorted column
      {3, 0, {clAqua, clDefault, true, false}},
      {3, 1, {clAqua, clDefault, false, false}},
      {2, 1, {clDefault, clGray, false, false}},  // a zero is grey
      {3, 2, {clYellow, clGray, false, false}},
  };
  for (const auto& c : casos) EXPECT_EQ(g->CellStyleOf(c.c, c.r), c.estilo) << c.c << "," << c.r;
}

// A click on a header cell reaches the screen at that cell; a click on a data cell moves there first.
TEST_F(StringGridTest, CliqueNasCelulas) {
  g->UserClickCell(1, 0);
  EXPECT_EQ(f->ordenada, 1);
  EXPECT_EQ(g->Col(), 2);  // a fixed cell is never current
  g->UserClickCell(3, 2);
  EXPECT_EQ(g->Col(), 3);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(f->eventos, (std::vector<String>{"mouse 1,0", "mouse 3,2"}));
  int c = 0, r = 0;
  EXPECT_FALSE(g->MouseToCell(40 * 4 + 10, 5, c, r));
  EXPECT_EQ(c, -1);
  // A cell the screen refuses is not entered, and nothing else happens.
  g->OnSelectCell = [](TObject*, int, int, bool& pode) { pode = false; };
  g->UserClickCell(2, 1);
  EXPECT_EQ(g->Col(), 3);
  EXPECT_EQ(f->eventos.size(), 2u);
}

}  // namespace
