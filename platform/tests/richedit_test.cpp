// Rich text: RTF read and written back, formats kept through edits, the data-aware editor.
#include <gtest/gtest.h>

#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/richedit.h"

using namespace vcl;

TEST(RichText, ReadsFormatsFromRtfOfOtherWriters) {
  // Font and colour tables, groups that undo their formats, escapes, Unicode, skipped destinations.
  const String rtf =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}"
      "{\\*\\generator Riched20;}{\\info{\\title ignorado}}\\viewkind4\\uc1\\pard\\f0\\fs20 "
      "Ol\\'e1 {\\b negrito} \\cf1\\i vermelho\\i0\\cf0  \\highlight2 marca\\highlight0\\par\n"
      "\\f1\\fs24\\ul a\\{b\\}\\\\c\\ulnone  \\u8364?\\tab fim\\par\n}";
  const TRichText d = TRichText::FromRtf(rtf);
  EXPECT_EQ(d.Text(), "Olá negrito vermelho marca\r\na{b}\\c €\tfim");
  const std::u32string u = Utf8ToU32(d.Text());
  auto at = [&](std::u32string_view w) { return int(u.find(w)); };
  EXPECT_EQ(d.Format(0).Name, "Arial");
  EXPECT_EQ(d.Format(0).Size, 10);
  EXPECT_TRUE(d.Format(at(U"negrito")).Style.Contains(fsBold));
  EXPECT_FALSE(d.Format(at(U" vermelho")).Style.Contains(fsBold));  // the group ended
  EXPECT_EQ(d.Format(at(U"vermelho")).Color, RGB(255, 0, 0));
  EXPECT_TRUE(d.Format(at(U"vermelho")).Style.Contains(fsItalic));
  EXPECT_EQ(d.Format(at(U"marca")).BackColor, RGB(255, 255, 0));
  EXPECT_EQ(d.Format(at(U"marca") - 1).BackColor, clNone);
  EXPECT_EQ(d.Format(at(U"a{b")).Name, "Times New Roman");
  EXPECT_EQ(d.Format(at(U"a{b")).Size, 12);
  EXPECT_TRUE(d.Format(at(U"a{b")).Style.Contains(fsUnderline));
  EXPECT_FALSE(d.Format(at(U"€")).Style.Contains(fsUnderline));
}

TEST(RichText, WritesWhatItReadsBack) {
  TRichText d = TRichText::FromRtf("Linha {um}\r\nção \\ € 😀\r\n");
  d.Apply(0, 5, [](TCharFormat& f) { f.Style.Include(fsBold); f.Name = "Arial"; });
  d.Apply(6, 4, [](TCharFormat& f) { f.Color = clRed; f.BackColor = clYellow; f.Size = 14; });
  const String rtf = d.ToRtf();
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  const TRichText e = TRichText::FromRtf(rtf);
  EXPECT_EQ(e.Text(), d.Text());
  for (int i = 0; i < d.Length(); ++i) EXPECT_EQ(e.Format(i), d.Format(i)) << i;
  EXPECT_EQ(TRichText::FromRtf(e.ToRtf()).ToRtf(), rtf);

  // The empty document is still a document.
  const String vazio = TRichText().ToRtf();
  EXPECT_EQ(vazio.rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(TRichText::FromRtf(vazio).Text(), "");
}

TEST(RichText, EditsKeepTheFormatsOfUnchangedText) {
  TRichText d = TRichText::FromRtf("abc def");
  d.Apply(0, 3, [](TCharFormat& f) { f.Style.Include(fsBold); });
  d.Replace("abcX def");  // typed after a bold character: bold
  EXPECT_TRUE(d.Format(3).Style.Contains(fsBold));
  EXPECT_FALSE(d.Format(5).Style.Contains(fsBold));
  d.Replace("ab def");  // "cX" removed
  EXPECT_TRUE(d.Format(1).Style.Contains(fsBold));
  EXPECT_FALSE(d.Format(2).Style.Contains(fsBold));
  TCharFormat azul;
  azul.Color = clBlue;
  d.Replace("Zab def", &azul);
  EXPECT_EQ(d.Format(0).Color, clBlue);
  EXPECT_TRUE(d.Format(1).Style.Contains(fsBold));
}

TEST(RichText, EditorStoresTheDocumentInItsField) {
  TForm* form = CreateForm<TForm>(nullptr);
  auto* ds = new TClientDataSet(form);
  ds->FieldDefs().Add("OBS", ftMemo);
  ds->CreateDataSet();
  ds->Append();
  ds->FieldByName("OBS")->SetAsString("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 um {\\b dois} tres\\par}");
  ds->Post();
  auto* src = new TDataSource(form);
  src->SetDataSet(ds);
  auto* ed = new TDBRichEdit(form);
  ed->SetParent(form);
  ed->SetDataSource(src);
  ed->SetDataField("OBS");
  int mudou = 0;
  ed->OnSelectionChange = [&](TObject*) { ++mudou; };

  EXPECT_EQ(ed->Text(), "um dois tres");
  ed->Select(3, 4);
  EXPECT_EQ(mudou, 1);
  EXPECT_TRUE(ed->SelAttributes().Style.Contains(fsBold));
  EXPECT_EQ(ed->SelAttributes().Name, "Arial");

  // Read-only: formatting does nothing and starts no edit.
  ed->SetReadOnly(true);
  ed->SetSelColor(clRed);
  EXPECT_EQ(ds->State(), dsBrowse);
  ed->SetReadOnly(false);

  // Formatting the selection starts the edit and is written with the row.
  ed->SetSelBackColor(clYellow);
  EXPECT_EQ(ds->State(), dsEdit);
  ed->Select(0, 2);
  ed->SetSelStyle(TFontStyles{fsItalic});
  ds->Post();
  const TRichText gravado = TRichText::FromRtf(ds->FieldByName("OBS")->AsString());
  EXPECT_EQ(gravado.Text(), "um dois tres");
  EXPECT_TRUE(gravado.Format(0).Style.Contains(fsItalic));
  EXPECT_EQ(gravado.Format(3).BackColor, clYellow);
  EXPECT_EQ(gravado.Format(8).BackColor, clNone);

  // Typing after a format chosen with nothing selected takes that format.
  ed->Select(12, 0);
  ed->SetSelSize(20);
  ed->SetSelText("!");
  EXPECT_EQ(ed->Text(), "um dois tres!");
  EXPECT_EQ(ed->Document().Format(12).Size, 20);
  EXPECT_EQ(ed->Document().Format(11).Size, 8);
  ds->Post();
  EXPECT_EQ(TRichText::FromRtf(ds->FieldByName("OBS")->AsString()).Format(12).Size, 20);

  // Emptied, the editor stores its empty document.
  ed->SetText("");
  ds->Post();
  EXPECT_EQ(ds->FieldByName("OBS")->AsString().rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(TRichText::FromRtf(ds->FieldByName("OBS")->AsString()).Text(), "");
  delete form;
}

// An untouched document goes back byte for byte (with what the editor does not read, such as a
// picture); a changed one is written anew.
TEST(RichText, EditorKeepsAnUntouchedDocumentAsStored) {
  TForm* form = CreateForm<TForm>(nullptr);
  auto* ed = new TDBRichEdit(form);
  ed->SetParent(form);
  const String guardado =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}{\\*\\generator Msftedit;}\\f0\\fs22 texto "
      "{\\pict\\pngblip 89504e47}\\par}";
  ed->SetRtf(guardado);
  EXPECT_EQ(ed->Text(), "texto ");
  EXPECT_EQ(ed->Rtf(), guardado);
  ed->Select(0, 5);
  ed->SetSelStyle(TFontStyles{fsBold});
  const String novo = ed->Rtf();
  EXPECT_NE(novo, guardado);
  EXPECT_TRUE(TRichText::FromRtf(novo).Format(0).Style.Contains(fsBold));
  // Plain text stored untouched stays plain text.
  ed->SetRtf("só texto");
  EXPECT_EQ(ed->Rtf(), "só texto");
  delete form;
}
