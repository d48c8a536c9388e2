#include <gtest/gtest.h>

#include "VXEditor.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class Editor : public ::testing::Test {
protected:
  void SetUp() override {
    tela = CreateForm<TForm>(Application);
    ed = new TVXEditor(tela);
    ed->SetParent(tela);
    ed->SetBounds(0, 0, 600, 100);
    ed->SetWantTabs(true);
    tela->Show();
    tela->SetActiveControl(ed);
  }
  void TearDown() override { Application->Reset(); }
  // "text:kind" of every run of a line: n normal, b bold keyword, s string, d number, S selected,
  // with "!" for the spell colour.
  std::vector<String> Runs(int linha) {
    std::vector<String> out;
    for (auto& r : ed->Pinta().Runs) {
      if (r.Line != linha) continue;
      String k = r.Back == TVXEditor::CorSelecao ? "S"
                 : r.Bold && r.Color == clBlack  ? "b"
                 : r.Color == clMaroon           ? "s"
                 : r.Color == clNavy             ? "d"
                                                 : "n";
      out.push_back(r.Text + ":" + k + (r.Back == TVXEditor::FBackColor ? "!" : ""));
    }
    return out;
  }
  TScriptedUIDriver ui;
  TForm* tela;
  TVXEditor* ed;
};

TEST_F(Editor, KeywordsStringsAndNumbersAreColoured) {
  EXPECT_EQ(ed->Words().size(), 65u);
  EXPECT_EQ(ed->Font().Name(), "Consolas");
  ed->SetText("select NOME, 'ABC' from CLIENTE where CODIGO = 10 and x = 'A B'");
  EXPECT_EQ(Runs(0), (std::vector<String>{"select:b", " :n", "NOME:n", ", :n", "'ABC':s", " :n", "from:b", " :n",
                                          "CLIENTE:n", " :n", "where:b", " :n", "CODIGO:n", " = :n", "10:d", " :n",
                                          "and:b", " :n", "x:n", " = :n", "'A:n", " :n", "B':n"}));
  ed->SetText("VALOR-1 10.50 UDF_COPY(a)");
  EXPECT_EQ(Runs(0), (std::vector<String>{"VALOR:n", "-:n", "1:d", " :n", "10:d", ".:n", "50:d", " :n", "UDF_COPY:b",
                                          "(:n", "a:n", "):n"}));
  ed->MinusIsSeparator = false;
  EXPECT_EQ(Runs(0)[0], "VALOR-1:n");
  ed->SetText("99999999999 -5 2147483647");  // beyond 32 bits: no number
  EXPECT_EQ(Runs(0), (std::vector<String>{"99999999999:n", " :n", "-5:d", " :n", "2147483647:d"}));
}

TEST_F(Editor, SpellCheckAndSelectionsAreDrawn) {
  std::vector<String> perguntadas;
  ed->OnSpellCheck = [&](const String& w) {
    perguntadas.push_back(w);
    return w != "NOEM";
  };
  ed->SetText("select NOEM from X\r\nwhere A = 1\r\norder by A");
  EXPECT_EQ(Runs(0), (std::vector<String>{"select:b", " :n", "NOEM:n!", " :n", "from:b", " :n", "X:n"}));
  // Selection inside one line, after column 0: only its part, without colours; not spell-checked.
  ed->SetSelStart(20 + 6);  // "A = " on line 1
  ed->SetSelLength(4);
  EXPECT_EQ(ed->Line(), 1);
  EXPECT_EQ(ed->ColStart(), 6);
  EXPECT_EQ(ed->CaretCol(), 10);
  perguntadas.clear();
  EXPECT_EQ(Runs(1), (std::vector<String>{"where :n", "A = :S", "1:n"}));
  EXPECT_EQ(perguntadas, (std::vector<String>{"select", "NOEM", "from", "X", "order", "by", "A"}));
  // Over three lines from column 7: the first line from there to its end, the middle one whole,
  // the caret line up to the caret.
  ed->SetSelStart(7);
  ed->SetSelLength(20 + 13 + 5 - 7);
  EXPECT_EQ(ed->CaretLine(), 2);
  EXPECT_EQ(Runs(0), (std::vector<String>{"select :n", "NOEM from X:S"}));
  EXPECT_EQ(Runs(1), (std::vector<String>{"where A = 1:S"}));
  EXPECT_EQ(Runs(2), (std::vector<String>{"order:S", " by A:n"}));

  auto p = ed->Pinta();
  EXPECT_EQ(p.FormatRect, (TRect{50, 0, 600, 100}));
  EXPECT_EQ(p.Runs[0].X, 51);
  EXPECT_EQ(p.Runs[0].Y, 1);
  EXPECT_GT(p.Runs[1].X, 51);  // the next piece right after the first
  EXPECT_EQ(p.Runs.back().Y, 1 + 2 * ed->RowHeight());
  EXPECT_EQ(p.Fills.back(), (TRect{0, 1 + 3 * ed->RowHeight(), 600, 100}));  // below the last row
}

TEST_F(Editor, TabIndentsTheSelectedLinesOrInsertsTwoSpaces) {
  ed->SetText("a\r\nb\r\nc\r\nd");
  ed->SetSelStart(3);  // from "b" to "d"
  ed->SetSelLength(7);
  int mudancas = 0;
  ed->OnChange = [&](TObject*) { ++mudancas; };
  tela->PressKey(VK_TAB);
  EXPECT_EQ(ed->Text(), "a\r\n  b\r\n  c\r\n  d");
  EXPECT_EQ(ed->SelStart(), 3);
  EXPECT_EQ(ed->SelLength(), 13);
  EXPECT_EQ(mudancas, 1);
  EXPECT_EQ(tela->ActiveControl(), ed);

  ed->SetSelStart(1);
  ed->SetSelLength(0);
  tela->PressKey(VK_TAB);
  EXPECT_EQ(ed->Text(), "a  \r\n  b\r\n  c\r\n  d");
  ed->SetSelStart(5);  // two blanks selected: replaced
  ed->SetSelLength(2);
  tela->PressKey(VK_TAB);
  EXPECT_EQ(ed->Text(), "a  \r\n  b\r\n  c\r\n  d");
  EXPECT_EQ(ed->SelStart(), 7);
  auto* outro = new TEdit(tela);
  outro->SetParent(tela);
  ed->SetWantTabs(false);  // without tabs the key moves the focus
  tela->PressKey(VK_TAB);
  EXPECT_EQ(tela->ActiveControl(), outro);
  EXPECT_EQ(ed->Text(), "a  \r\n  b\r\n  c\r\n  d");
}

TEST_F(Editor, GutterNumbersTheVisibleLinesAndSelectsWholeLines) {
  EXPECT_EQ(ed->VisibleLines(), 100 / (std::abs(ed->Font().Height()) + 2));
  ed->SetText("l1\r\nl2\r\nl3");
  int pinturas = ed->GutterPaintCount();
  ed->Pinta();
  EXPECT_EQ(ed->GutterPaintCount(), pinturas);  // deferred
  ProcessMessages();
  EXPECT_EQ(ed->GutterPaintCount(), pinturas + 1);
  auto n = ed->PintaGutter();
  ASSERT_EQ(n.size(), 3u);  // stops after the last line
  EXPECT_EQ(n[2].Number, 3);
  EXPECT_EQ(n[1].Rect, (TRect{0, ed->RowHeight(), 37, 2 * ed->RowHeight()}));

  String longo;
  for (int i = 1; i <= 20; ++i) longo += (i > 1 ? "\r\n" : "") + String("linha ") + IntToStr(i);
  ed->SetText(longo);
  ed->SetTopLine(2);
  n = ed->PintaGutter();
  ASSERT_EQ(int(n.size()), ed->VisibleLines() + 1);
  EXPECT_EQ(n.front().Number, 3);
  EXPECT_EQ(Runs(2).front(), "linha:n");

  ed->GutterMouseDown(ed->RowHeight() + 1);       // line 4
  ed->GutterMouseMove(3 * ed->RowHeight() + 1);   // line 6
  ed->GutterMouseUp(3 * ed->RowHeight() + 1);
  EXPECT_EQ(ed->SelText(), "linha 4\r\nlinha 5\r\n");
  int antes = ed->PaintCount();
  tela->TypeText("z");  // an edit repaints
  EXPECT_GT(ed->PaintCount(), antes);
}

}  // namespace
