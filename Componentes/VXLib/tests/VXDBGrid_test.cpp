#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "DBFilterDialog.h"
#include "VXDBFilterDialog.h"
#include "VXDBGrid.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class TfmLista : public TForm {
public:
  using TForm::TForm;
};

class Grid : public ::testing::Test {
protected:
  void SetUp() override {
    UseVirtualClock(EncodeDate(2024, 3, 5));
    tela = CreateForm<TfmLista>(Application);
    tela->SetCaption("Lista de clientes");
    cds = new TClientDataSet(tela);
    cds->FieldDefs().Add("CODIGO", ftInteger);
    cds->FieldDefs().Add("NOME", ftString, 40);
    cds->FieldDefs().Add("CIDADE", ftString, 30);
    cds->FieldDefs().Add("DT_CAD", ftDate);
    cds->FieldDefs().Add("ATIVO", ftString, 1);
    cds->FieldDefs().Add("OBS", ftMemo);
    cds->CreateDataSet();
    auto add = [&](int c, const char* n, const char* cid, TDateTime d, const char* a, const char* obs) {
      cds->AppendRecordValues({Variant(c), Variant(n), Variant(cid), d ? Variant::FromDate(d) : Variant(), Variant(a),
                               Variant(obs)});
    };
    add(1, "ANA", "BLUMENAU", EncodeDate(2024, 3, 5), "S", "  cliente antigo  ");
    add(2, "BRUNO", "GASPAR", 0, "N", "");
    add(3, "ANA", "GASPAR", EncodeDate(2023, 1, 2), "X", "");
    add(4, "D'AVILA", "INDAIAL", EncodeDate(2022, 7, 8), "S", "linha 1\r\nsegunda");
    cds->First();
    ds = new TDataSource(tela);
    ds->SetDataSet(cds);
    g = new TVXDBGrid(tela);
    g->SetName("DBGrid1");
    g->SetParent(tela);
    g->SetBounds(0, 0, 600, 300);
    g->SetDataSource(ds);
    for (TField* f : cds->Fields().List()) g->Columns().Add()->SetFieldName(f->FieldName());  // persistent columns
    pasta = (std::filesystem::temp_directory_path() / ("vx-grid-exp-" + std::to_string(::getpid()))).string() + "/";
    std::filesystem::create_directories(pasta);
  }
  void TearDown() override {
    TVXFileDialog::Executor = nullptr;
    Application->Reset();
    UseWallClock();
    std::filesystem::remove_all(pasta);
  }
  TVXColumn* Col(const char* campo) { return static_cast<TVXColumn*>(g->GetColumn(campo)); }
  int Idx(const char* campo) { return g->GetColumn(campo)->Index(); }
  std::vector<String> Coluna(const char* campo) {
    std::vector<String> out;
    TBookmark b = cds->GetBookmark();
    cds->First();
    while (!cds->Eof()) {
      out.push_back(cds->FieldByName(campo)->AsString());
      cds->Next();
    }
    cds->GotoBookmark(b);
    return out;
  }
  void Arquivo(const String& nome) {
    TVXFileDialog::Executor = [nome](TVXFileDialog& d) {
      d.FileName = nome;
      return true;
    };
  }
  TScriptedUIDriver ui;
  TfmLista* tela;
  TClientDataSet* cds;
  TDataSource* ds;
  TVXDBGrid* g;
  std::string pasta;
};

TEST_F(Grid, TitleClicksSortAndCtrlBuildsAMultiColumnSort) {
  g->SetOrdenacao(true);
  auto idx = [&] {
    return std::make_pair(cds->IndexDefs().Find(cds->IndexName())->Fields, cds->IndexDefs().Find(cds->IndexName())->DescFields);
  };
  g->UserTitleClick(Idx("NOME"));
  EXPECT_EQ(idx(), std::make_pair(String("NOME;"), String("")));
  EXPECT_EQ(cds->IndexName().substr(0, 6), "INDICE");
  g->UserTitleClick(Idx("NOME"));
  EXPECT_EQ(idx().second, "NOME;");
  EXPECT_EQ(Coluna("NOME").front(), "D'AVILA");
  g->UserTitleClick(Idx("NOME"));
  EXPECT_EQ(idx().second, "");
  g->UserTitleClick(Idx("CODIGO"), {ssCtrl});
  EXPECT_EQ(idx(), std::make_pair(String("NOME;CODIGO;"), String("")));
  g->UserTitleClick(Idx("CODIGO"), {ssCtrl});
  EXPECT_EQ(idx().second, "CODIGO;");
  EXPECT_EQ(Coluna("CODIGO"), (std::vector<String>{"3", "1", "2", "4"}));
  g->UserTitleClick(Idx("NOME"), {ssCtrl});
  EXPECT_EQ(idx().second, "CODIGO;NOME;");
  g->UserTitleClick(Idx("NOME"), {ssCtrl});
  EXPECT_EQ(idx().second, "CODIGO;");
  g->Paint();
  EXPECT_EQ(g->PaintedTitle(Idx("NOME"))->SortArrow, 1);
  EXPECT_EQ(g->PaintedTitle(Idx("NOME"))->SortPos, "0");
  EXPECT_EQ(g->PaintedTitle(Idx("CODIGO"))->SortArrow, 2);
  EXPECT_EQ(g->PaintedTitle(Idx("CODIGO"))->SortPos, "1");
  EXPECT_EQ(g->PaintedTitle(Idx("CIDADE"))->SortArrow, 0);
  EXPECT_TRUE(g->SortMarkPainted());
  g->UserTitleClick(Idx("CODIGO"));
  EXPECT_EQ(idx(), std::make_pair(String("CODIGO;"), String("")));
  g->LimparOrdenacao();
  EXPECT_EQ(cds->IndexName(), "");
  EXPECT_EQ(cds->IndexDefs().Count(), 0);
  g->UserTitleClick(Idx("OBS"));  // a blob column does not sort
  EXPECT_EQ(cds->IndexName(), "");
  g->UserTitleClick(Idx("CIDADE"));
  EXPECT_EQ(idx().second, "");  // after clearing, a click starts ascending
  g->ClickTitle(Idx("NOME"));  // a title click without a mouse press on the grid is not live
  EXPECT_EQ(idx().first, "CIDADE;");
  g->UserMoveColumn(Idx("NOME"), 0);  // the click that ends a drag does not sort
  EXPECT_EQ(idx().first, "CIDADE;");
}

TEST_F(Grid, PaintingComputesZebraCheckBoxesMemoTextAndColourScale) {
  g->SetZebrado(true);
  g->Zeb_Cor1 = 16447733;
  g->Zeb_Cor2 = 16250098;
  Col("OBS")->SetWidth(200);
  TVXColumn* ativo = Col("ATIVO");
  ativo->CheckBox = true;
  ativo->ValueChecked = "S";
  ativo->ValueUnChecked = "N";
  g->Paint();
  EXPECT_EQ(g->PaintedCell(Idx("NOME"), 1)->Brush, 16447733);  // first record is odd
  EXPECT_EQ(g->PaintedCell(Idx("NOME"), 2)->Brush, 16250098);
  EXPECT_TRUE(g->PaintedCell(Idx("ATIVO"), 1)->Checked);
  EXPECT_FALSE(g->PaintedCell(Idx("ATIVO"), 3)->Checked);  // neither value: unchecked
  EXPECT_TRUE(g->PaintedCell(Idx("OBS"), 1)->TextByGrid);
  EXPECT_EQ(g->PaintedCell(Idx("OBS"), 1)->Text, "cliente antigo");
  EXPECT_TRUE(g->PaintedTitle(Idx("ATIVO"))->CheckAllBox);
  cds->SetRecNo(3);
  g->ClickCell(Idx("ATIVO"), 3);  // a click writes ValueChecked
  EXPECT_EQ(cds->FieldByName("ATIVO")->AsString(), "S");
  g->ClickCell(Idx("ATIVO"), 3);
  EXPECT_EQ(cds->FieldByName("ATIVO")->AsString(), "N");
  int antes = 0, depois = 0;
  g->BeforeCheckAllClick = [&](TObject* s) { antes += s == g; };
  g->AfterCheckAllClick = [&](TObject*) { ++depois; };
  cds->SetRecNo(2);
  g->UserTitleClick(Idx("ATIVO"));
  EXPECT_EQ(Coluna("ATIVO"), (std::vector<String>{"S", "S", "S", "S"}));
  EXPECT_EQ(cds->RecNo(), 2);
  EXPECT_EQ(antes + depois, 2);
  g->Paint();
  EXPECT_TRUE(g->PaintedTitle(Idx("ATIVO"))->CheckAllChecked);
  g->UserTitleClick(Idx("ATIVO"));
  EXPECT_EQ(Coluna("ATIVO"), (std::vector<String>{"N", "N", "N", "N"}));
  // Colour scale: lowest nearly white, highest red.
  g->RightClick(Idx("CODIGO"));
  g->EscalaCor();
  g->SetZebrado(false);
  g->Paint();
  EXPECT_EQ(g->PaintedCell(Idx("CODIGO"), 1)->Brush, RGB(255, 255, 128));  // 255 - 1 * 510 / 4 = 127.5 -> 128
  EXPECT_EQ(g->PaintedCell(Idx("CODIGO"), 4)->Brush, RGB(255, 0, 0));
  EXPECT_EQ(TVXDBGrid::AjustaTitulo("VALOR_TOTAL"), "Valor Total");
  EXPECT_EQ(TVXDBGrid::AjustaTitulo("NOME"), "Nome");
  EXPECT_EQ(TVXDBGrid::AjustaTitulo("Valor total"), "Valor total");
  EXPECT_EQ(TVXDBGrid::AjustaTitulo(" "), " ");
  EXPECT_EQ(TVXDBGrid::AjustaTitulo(TVXDBGrid::AjustaTitulo("DT_EMISSAO")), "Dt Emissao");
}

TEST_F(Grid, ContextMenuOffersHidingAndShowingColumns) {
  g->Filtrar = true;
  g->SetOrdenacao(true);
  auto caps = [](TMenuItem* m) {
    std::vector<String> v;
    for (int i = 0; i < m->Count(); ++i) v.push_back(m->Items(i)->Caption());
    return v;
  };
  TPopupMenu* m = g->RightClick(Idx("CIDADE"));
  EXPECT_EQ(caps(m->Items()), (std::vector<String>{"Filtrar", "Limpar ordenação", "Escala de cor", "Ocultar coluna",
                                                   "Exibir coluna", "-", "Imprimir", "Exportar para", "Importar"}));
  EXPECT_FALSE(m->Items()->Find("Limpar ordenação")->Enabled());
  EXPECT_FALSE(m->Items()->Find("Exibir coluna")->Enabled());
  m->Items()->Find("Ocultar coluna")->Click();
  EXPECT_FALSE(g->GetColumn("CIDADE")->Visible());
  EXPECT_EQ(Idx("CIDADE"), g->Columns().Count() - 1);
  m = g->RightClick(Idx("CODIGO"));
  m->Items()->Find("Ocultar coluna")->Click();
  m = g->RightClick(-1);  // outside the data columns
  EXPECT_FALSE(m->Items()->Find("Ocultar coluna")->Enabled());
  EXPECT_EQ(g->ColumnIndex(), 0);  // kept from the last click on a column
  TMenuItem* exibir = m->Items()->Find("Exibir coluna");
  EXPECT_EQ(caps(exibir), (std::vector<String>{"CIDADE", "CODIGO", "-", "Todas"}));
  exibir->Find("Todas")->Click();
  EXPECT_TRUE(g->GetColumn("CIDADE")->Visible());
  EXPECT_EQ(Idx("CIDADE"), 0);
  EXPECT_EQ(Idx("CODIGO"), 1);
  g->SetExporta(false);
  m = g->RightClick(0);
  EXPECT_EQ(m->Items()->Find("Imprimir"), nullptr);
}

TEST_F(Grid, FilterDialogAppendsConditionsToTheScreensOwnFilter) {
  g->Filtrar = true;
  cds->SetFilter("CODIGO < 4");
  cds->SetFiltered(true);
  auto confirma = [&](std::function<void(TFmDBFilterDialog&)> conds) {
    ui.AnswerModal([conds](TCustomForm& f) {
      auto& d = static_cast<TFmDBFilterDialog&>(f);
      conds(d);
      UserClick(d.BitBtn2);
    });
    g->FiltrarColuna();
  };
  confirma([](TFmDBFilterDialog& d) {
    d.SetCondicao("", "NOME", "Contém", "an");
    d.Image1Click();
    d.SetCondicao("E", "CIDADE", "Igual", "Gaspar");
  });
  EXPECT_EQ(cds->Filter(),
            "CODIGO < 4 AND (3=3) AND   (UPPER(NOME) LIKE UPPER('%an%')) AND (UPPER(CIDADE) = UPPER('Gaspar'))");
  EXPECT_EQ(Coluna("CODIGO"), (std::vector<String>{"3"}));
  g->Paint();
  EXPECT_TRUE(g->PaintedTitle(Idx("NOME"))->FilterMark);
  EXPECT_FALSE(g->PaintedTitle(Idx("CODIGO"))->FilterMark);
  confirma([](TFmDBFilterDialog& d) {
    d.TbColunas->First();
    d.Image2Click();  // the remaining condition becomes the first, with "E"
    EXPECT_EQ(d.TbColunas->FieldByName("CONDICAO")->AsString(), "E");
    d.SetCondicao("", "CIDADE", "Diferente", "d'avila");
    d.Image1Click();
    d.SetCondicao("Ou", "NOME", "Igual", "D'AVILA");
    d.Image1Click();
    d.Image1Click();  // a fourth condition cannot be added
    EXPECT_EQ(d.TbColunas->RecordCount(), 3);
  });
  // The screen's filter once; a condition joined by "Ou" shares the parentheses of the one before.
  EXPECT_EQ(cds->Filter(),
            "CODIGO < 4  AND (3=3) AND   (UPPER(CIDADE) <> UPPER('d''avila') OR UPPER(NOME) = UPPER('D''AVILA'))");
  EXPECT_EQ(Coluna("CODIGO"), (std::vector<String>{"1", "2", "3"}));
  String antes = cds->Filter();
  ui.AnswerModal([](TCustomForm& f) {
    auto& d = static_cast<TFmDBFilterDialog&>(f);
    d.TbColunas->First();
    d.SetCondicao("", "DT_CAD", "Contém", "05/03/2024");
    UserClick(d.BitBtn2);
    EXPECT_EQ(d.ModalResult(), mrNone);  // refused: the dialog stays open
    d.TbColunas->First();
    d.SetCondicao("", "CODIGO", "Maior", "abc");
    UserClick(d.BitBtn2);
    UserClick(d.BitBtn3);
  });
  g->FiltrarColuna();
  ASSERT_GE(ui.Shown.size(), 3u);
  EXPECT_EQ(ui.Shown[ui.Shown.size() - 2].Text,
            "Operador inválido.\r\nOperadores \"Contém\", \"Não contém\", \"Começa com\" e \"Termina com\" inválidos "
            "para campos do tipo Data.");
  EXPECT_EQ(ui.Shown.back().Text, "Valor inválido.");
  EXPECT_EQ(ui.Shown.back().Caption, "Filtrar dados");
  EXPECT_EQ(cds->Filter(), antes);
  g->FilterDialog()->EmptyFilter();
  EXPECT_FALSE(cds->Filtered());
  EXPECT_EQ(cds->Filter(), "");
}

TEST_F(Grid, SemicolonExportReimportsEqualAndImportTurnsMarkersIntoLineBreaks) {
  ui.CancelInput();
  g->ExpTXT();  // cancelled file dialog: nothing happens
  EXPECT_EQ(ui.Shown.size(), 1u);
  Arquivo(pasta + "lista");
  g->ExpTXT();
  EXPECT_EQ(ui.Last().Text, "Exportação concluída com sucesso.");
  EXPECT_EQ(ui.Last().Caption, "Quelvo ERP");
  String bytes = ReadFileBytes(pasta + "lista.txt");
  EXPECT_EQ(bytes.substr(0, 37), "CODIGO;NOME;CIDADE;DT_CAD;ATIVO;OBS;\r");
  auto antes = std::make_tuple(Coluna("CODIGO"), Coluna("NOME"), Coluna("DT_CAD"), Coluna("OBS"));
  EXPECT_NE(bytes.find("4;D'AVILA;INDAIAL;08/07/2022;S;linha 1*13*segunda;\r\n"), String::npos);
  Arquivo(pasta + "lista.txt");
  ui.Answer(mbYes);  // empty the dataset first
  g->ImportarTXT();
  EXPECT_EQ(std::make_tuple(Coluna("CODIGO"), Coluna("NOME"), Coluna("DT_CAD"), Coluna("OBS")), antes);
  WriteFileBytes(pasta + "novo.txt", "NOME;OBS;IGNORADA\r\nZECA;primeira*13*segunda;x\r\n;;\r\n");
  Arquivo(pasta + "novo.txt");
  ui.Answer(mbNo);
  g->ImportarTXT();
  EXPECT_EQ(cds->RecordCount(), 6);  // the line with empty values still sets the fields
  ASSERT_TRUE(cds->Locate("NOME", Variant("ZECA")));
  EXPECT_EQ(cds->FieldByName("OBS")->AsString(), "primeira\r\nsegunda");
  EXPECT_EQ(TVXDBGrid::Explode("A;B;", ";"), (std::vector<String>{"A", "B"}));
  EXPECT_EQ(TVXDBGrid::Explode("A;;B", ";"), (std::vector<String>{"A", "", "B"}));
}

TEST_F(Grid, SpreadsheetDocumentAndOtherExportsWriteTheirFiles) {
  cds->EmptyDataSet();
  Arquivo(pasta + "vazio");
  g->ExpXLS();
  EXPECT_TRUE(ui.Shown.empty());  // an empty dataset exports nothing
  cds->AppendRecordValues({Variant(1), Variant("ANA & CIA"), Variant("X"), Variant::FromDate(EncodeDate(2024, 3, 5)),
                           Variant("S"), Variant("")});
  String longo = pasta + "relatorio_de_clientes_do_mes_de_marco.xlsx";
  Arquivo(longo);
  g->ExpXLS();
  String x = ReadFileBytes(longo);
  EXPECT_EQ(x.substr(0, 2), "PK");
  EXPECT_NE(x.find("name=\"relatorio_de_clientes_do_mes_de\""), String::npos);  // first 31 characters
  EXPECT_NE(x.find("ANA &amp; CIA"), String::npos);
  EXPECT_NE(x.find("<c r=\"D2\" s=\"1\"><v>45356</v></c>"), String::npos);  // a date with the date format
  Arquivo(pasta + "relatorio.docx");
  g->ExpDOC();
  EXPECT_TRUE(FileExists(pasta + "relatorio.docx"));
  Arquivo(pasta + "lista");
  g->ExpDOC();
  EXPECT_TRUE(FileExists(pasta + "lista.doc"));
  g->ExpXML();
  EXPECT_NE(ReadFileBytes(pasta + "lista.xml").find("<row>\r\n    <CODIGO>1</CODIGO>"), String::npos);
  g->ExpHTML();
  EXPECT_NE(ReadFileBytes(pasta + "lista.htm").find("<table border=\"1\">"), String::npos);
  EXPECT_EQ(ui.Last().Text, "Exportação concluída com sucesso.");
}

// Columns that hold passwords, keys or tokens are never written by an export, whatever the format's
// own column rule; a Pix key or a document's access key is no secret.
TEST_F(Grid, SecretColumnsAreNeverExported) {
  const std::pair<const char*, bool> nomes[] = {
      {"SENHA", true},     {"SENHA_EMAIL", true}, {"EMP_EMAIL_SENHA", true}, {"senha", true},   {"TOKEN", true},
      {"CHAVE_AUT", true}, {"CHAVE_APL", true},   {"API_KEY", true},         {"CSC", true},     {"NFE_TOKEN_ID", true},
      {"IDTOKEN", false},  {"CHAVE_PIX", false},  {"CHAVE_NFE", false},      {"NOME", false},   {"CHAVE", false},
      {"TOKENIZADO", false}};
  for (const auto& [nome, secreto] : nomes) EXPECT_EQ(TVXDBGrid::CampoSecreto(nome), secreto) << nome;

  auto* dados = new TClientDataSet(tela);
  dados->FieldDefs().Add("CODIGO", ftInteger);
  dados->FieldDefs().Add("SENHA_EMAIL", ftString, 20);
  dados->FieldDefs().Add("TOKEN", ftString, 20);
  dados->FieldDefs().Add("CHAVE_PIX", ftString, 20);
  dados->CreateDataSet();
  dados->AppendRecordValues({Variant(7), Variant("segredo-1"), Variant("segredo-2"), Variant("pix@loja.com")});
  auto* fonte = new TDataSource(tela);
  fonte->SetDataSet(dados);
  g->SetDataSource(fonte);
  g->Columns().Clear();
  for (TField* f : dados->Fields().List()) g->Columns().Add()->SetFieldName(f->FieldName());
  struct Caso {
    const char* nome;
    std::function<void()> exporta;
  };
  const Caso casos[] = {{"s.txt", [&] { g->ExpTXT(); }},  {"s.xml", [&] { g->ExpXML(); }},
                        {"s.htm", [&] { g->ExpHTML(); }}, {"s.doc", [&] { g->ExpDOC(); }},
                        {"s.xlsx", [&] { g->ExpXLS(); }}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Arquivo(pasta + c.nome);
    c.exporta();
    const String bytes = ReadFileBytes(pasta + c.nome);
    EXPECT_NE(bytes.find("pix@loja.com"), String::npos);
    EXPECT_EQ(bytes.find("segredo"), String::npos);
    EXPECT_EQ(bytes.find("SENHA_EMAIL"), String::npos);
    EXPECT_EQ(bytes.find("TOKEN"), String::npos);
  }
  // A name typed without extension gets the workbook's.
  Arquivo(pasta + "planilha");
  g->ExpXLS();
  EXPECT_TRUE(FileExists(pasta + "planilha.xlsx"));
}

TEST_F(Grid, DateEditorOpensOverTheCellAndEscapePutsTheFormerValueBack) {
  tela->Show();
  g->SetTabStop(true);
  tela->SetActiveControl(g);
  g->SetSelectedIndex(Idx("DT_CAD"));
  g->SetEditorMode(true);
  g->Paint();
  ASSERT_EQ(g->oData->Parent(), tela);
  EXPECT_EQ(g->oData->Text(), "05/03/2024");
  EXPECT_EQ(tela->ActiveControl(), g->oData);
  g->oData->SetText("10/04/2024");
  tela->SetActiveControl(g);  // leaving the editor stores the date
  EXPECT_DOUBLE_EQ(cds->FieldByName("DT_CAD")->AsDateTime(), EncodeDate(2024, 4, 10));
  EXPECT_EQ(g->oData->Parent(), nullptr);
  cds->Post();
  g->SetEditorMode(true);
  g->Paint();
  g->oData->SetText("01/01/2020");
  tela->PressKey(VK_ESCAPE);
  EXPECT_DOUBLE_EQ(cds->FieldByName("DT_CAD")->AsDateTime(), EncodeDate(2024, 4, 10));
  cds->Post();
  g->SetEditorMode(true);
  g->Paint();
  g->oData->SetText(TVXDateEdit::MascaraVazia);
  tela->SetActiveControl(g);
  EXPECT_TRUE(cds->FieldByName("DT_CAD")->IsNull());
}

TEST_F(Grid, DigitTypedOnADateCellOpensTheDateEditorWithThatDigit) {
  tela->Show();
  g->SetTabStop(true);
  tela->SetActiveControl(g);
  g->SetSelectedIndex(Idx("DT_CAD"));
  tela->TypeText("a");  // anything but a digit is discarded
  EXPECT_EQ(g->oData->Parent(), nullptr);
  EXPECT_EQ(tela->ActiveControl(), g);
  EXPECT_EQ(cds->State(), dsBrowse);
  tela->TypeText("1");
  ASSERT_EQ(g->oData->Parent(), tela);
  ASSERT_EQ(tela->ActiveControl(), g->oData);
  EXPECT_EQ(g->oData->Text(), "15/03/2024");  // the digit landed at the first position
  tela->TypeText("0042024");
  EXPECT_EQ(g->oData->Text(), "10/04/2024");
  tela->SetActiveControl(g);
  EXPECT_DOUBLE_EQ(cds->FieldByName("DT_CAD")->AsDateTime(), EncodeDate(2024, 4, 10));
  cds->Post();
  tela->PressKey(VK_F2);  // F2 on a date cell opens the editor too
  EXPECT_EQ(tela->ActiveControl(), g->oData);
  tela->Free();  // closing the screen with the editor open frees both cleanly
}

}  // namespace

namespace {

TEST_F(Grid, PrintingWritesAPdfOfEveryColumnAndSendsItToThePrinter) {
  String impresso;
  auto antigo = ReportServices().Print;
  ReportServices().Print = [&](const TprPrintJob& j) { impresso = j.FileName; };
  g->GetColumn("CIDADE")->SetVisible(false);  // hidden columns print too
  Arquivo(pasta + "grade");
  g->ExpPDFPaisagem();
  ReportServices().Print = antigo;
  EXPECT_EQ(impresso, pasta + "grade.pdf");
  String pdf = ReadFileBytes(pasta + "grade.pdf");
  EXPECT_EQ(pdf.substr(0, 4), "%PDF");
  EXPECT_EQ(ui.Last().Text, "PDF gerado com sucesso.");
  EXPECT_EQ(cds->RecNo(), cds->RecordCount());  // left on the last record
}

}  // namespace

namespace {

// Both files go through one LibreOffice run with a fresh profile; the text of the PDFs it writes
// shows that each file was read as a spreadsheet or a document (not as plain text) with its data.
TEST_F(Grid, SpreadsheetAndDocumentOpenInLibreOffice) {
  if (std::system("command -v libreoffice > /dev/null 2>&1") != 0) GTEST_SKIP() << "libreoffice não instalado";
  Arquivo(pasta + "planilha.xlsx");
  g->ExpXLS();
  Arquivo(pasta + "documento.docx");
  g->ExpDOC();
  String cmd = "cd " + pasta + " && HOME=" + pasta + " timeout 180 libreoffice -env:UserInstallation=file://" + pasta +
               "perfil-lo --headless --convert-to pdf --outdir " + pasta + " planilha.xlsx documento.docx > " + pasta +
               "lo.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFileBytes(pasta + "lo.log");
  for (const char* f : {"planilha", "documento"}) {
    ASSERT_TRUE(FileExists(pasta + f + ".pdf")) << f << ": " << ReadFileBytes(pasta + "lo.log");
    String txt = String("pdftotext -layout ") + pasta + f + ".pdf " + pasta + f + ".txt";
    ASSERT_EQ(std::system(txt.c_str()), 0) << f;
    String texto = ReadFileBytes(pasta + f + ".txt");
    for (const char* esperado : {"CODIGO", "NOME", "D'AVILA", "BLUMENAU", "05/03/2024", "08/07/2022"})
      EXPECT_NE(texto.find(esperado), String::npos) << f << " sem " << esperado << ":\n" << texto;
    EXPECT_EQ(texto.find("<"), String::npos) << f << " lido como texto:\n" << texto;
  }
}

}  // namespace

namespace {

TEST_F(Grid, MemoEditorGrowsItsRowAndGivesTheHeightBackWhenTheGridIsEntered) {
  tela->Show();
  g->SetTabStop(true);
  tela->SetActiveControl(g);
  Col("OBS")->MemoEditor = true;
  g->SetSelectedIndex(Idx("OBS"));
  g->SetEditorMode(true);
  g->Paint();
  ASSERT_EQ(tela->ActiveControl(), g->oMemo);
  EXPECT_EQ(g->oMemo->Text(), "  cliente antigo  ");
  g->oMemo->oBtnClick();
  EXPECT_EQ(g->RowHeight(1), 90);
  EXPECT_EQ(g->oMemo->Height(), 90);
  g->oMemo->SetText("novo texto");
  tela->SetActiveControl(g);
  EXPECT_EQ(cds->FieldByName("OBS")->AsString(), "novo texto");
  EXPECT_EQ(g->RowHeight(1), g->DefaultRowHeight);
  cds->Post();
  Col("OBS")->SetReadOnly(true);
  g->SetEditorMode(true);
  g->Paint();
  g->oMemo->SetText("não grava");
  tela->PressKey(VK_ESCAPE);
  EXPECT_EQ(cds->FieldByName("OBS")->AsString(), "novo texto");
  EXPECT_EQ(cds->State(), dsBrowse);
}

}  // namespace
