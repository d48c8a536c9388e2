// Report engine: templates, groups, values, variables, hooks, paging and the text output.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"

using namespace vcl;

namespace {

const String kData = String(VX_TEST_DATA) + "/report/";

std::unique_ptr<TClientDataSet> Vendas() {
  auto ds = std::make_unique<TClientDataSet>();
  ds->FieldDefs().Add("REGIAO", ftString, 20);
  ds->FieldDefs().Add("CLIENTE", ftString, 20);
  ds->FieldDefs().Add("PRODUTO", ftString, 30);
  ds->FieldDefs().Add("VALOR", ftFloat);
  ds->CreateDataSet();
  ds->AppendRecordValues({"Sul", "Ana", "Camisa", 100.5});
  ds->AppendRecordValues({"Sul", "Ana", "Calção", 200.0});
  ds->AppendRecordValues({"Sul", "Bruno", "Meia", 10.25});
  ds->AppendRecordValues({"Sudeste", "Carla", "Jaqueta", 1234.5});
  return ds;
}

// All memo texts of the prepared pages, page by page.
std::vector<String> Texts(const TprReport& r) {
  std::vector<String> out;
  for (int p = 0; p < r.GetEndPagesCount(); ++p)
    for (auto& o : r.GetEndPage(p).Objects)
      if (o.Kind == TprObjKind::Memo) out.push_back(o.GetText());
  return out;
}

String Msg(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message;
  }
  return "(nenhum erro)";
}

}  // namespace

TEST(ReportText, GroupsSumsAndVariableEqualTheGoldenFileByteForByte) {
  auto ds = Vendas();
  TprTxReport rep;
  rep.AddDataSet("Vendas", ds.get());
  rep.LoadTemplateFromFile(kData + "vendas_texto.prt");
  rep.Variables().AddVariable("vUsuario")->SetAsString("Joana");
  ASSERT_TRUE(rep.PrepareReport());
  const String out = String(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/vendas_texto_out.txt";
  rep.ExportFileName = out;
  ASSERT_TRUE(rep.ExportTo());
  EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(kData + "vendas_texto.golden.txt"));
  DeleteFile(out);
  // The prepared lines stay readable by code in UTF-8.
  ASSERT_EQ(rep.GetEndPagesCount(), 1);
  EXPECT_EQ(rep.GetEndPage(0).Lines[0], "Malharia Exemplo - VENDAS POR REGIÃO");
}

TEST(ReportText, FixedWidthFieldsPagingAndFormFeed) {
  auto ds = Vendas();
  TprTxReport rep;
  rep.AddDataSet("V", ds.get());
  rep.LoadTemplate(
      "report text\n"
      "page lines=4 formfeed=yes\n"
      "lineend lf\n"
      "band pageheader\n"
      "  memo col=0 text=\"PAG [Page]/[PagesCount]\"\n"
      "band detail dataset=V\n"
      "  memo col=0 width=3 text=\"[V.CLIENTE]\"\n"            // cut to the width
      "  memo col=3 width=8 align=right pad=\"0\" text=\"[FormatFloat('0.00', V.VALOR * 100)]\"\n"
      "  memo col=11 width=5 align=center text=\"é\"\n"
      "band pagefooter\n"
      "  memo col=0 text=\"--\"\n");
  ASSERT_TRUE(rep.PrepareReport());
  ASSERT_EQ(rep.GetEndPagesCount(), 2);  // 4 lines: header, 2 rows, footer
  EXPECT_EQ(rep.GetEndPage(0).Lines, (std::vector<String>{"PAG 1/2", "Ana10050,00  é  ", "Ana20000,00  é  ", "--"}));
  EXPECT_EQ(rep.GetEndPage(1).Lines, (std::vector<String>{"PAG 2/2", "Bru01025,00  é  ", "Car123450,0  é  ", "--"}));
  const String bytes = rep.ExportText();
  EXPECT_EQ(bytes.substr(0, 25), "PAG 1/2\nAna10050,00  \xE9  \n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
  rep.CodePage = 65001;
  EXPECT_NE(rep.ExportText().find("é"), String::npos);
}

TEST(ReportText, PageListSelectsPagesForTheExport) {
  EXPECT_EQ(TextToPageList("", 3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(TextToPageList("3,1-2,9", 3), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(Msg([] { TextToPageList("1-x", 3); }), "Lista de páginas inválida: 1-x");
}

TEST(ReportGraphic, PagesCarryHeadersFootersGroupsAndTotals) {
  auto ds = Vendas();
  // Enough rows of one region to need a second page.
  for (int i = 0; i < 60; ++i) ds->AppendRecordValues({"Sudeste", "Carla", "Item " + IntToStr(i), 1.0});
  TprReport rep;
  rep.AddDataSet("Vendas", ds.get());
  rep.LoadTemplateFromFile(kData + "vendas.prt");
  rep.Variables().AddVariable("vUsuario")->SetAsString("Joana");
  ASSERT_TRUE(rep.PrepareReport());
  ASSERT_EQ(rep.GetEndPagesCount(), 2);
  const TprEndPage& p1 = rep.GetEndPage(0);
  EXPECT_EQ(p1.PageInfo.Width, 2100);
  EXPECT_EQ(p1.PageInfo.Height, 2970);
  EXPECT_EQ(p1.PageInfo.LeftMargin, 100);
  // Header first (at the top margin, 38 px = 10 mm), "de N" filled by the second pass.
  EXPECT_EQ(p1.Objects[0].GetText(), "Malharia Exemplo - VENDAS POR REGIÃO");
  EXPECT_EQ(p1.Objects[0].Top, 38);
  EXPECT_EQ(p1.Objects[0].Left, 38);
  EXPECT_TRUE(p1.Objects[0].Font.Style.Contains(fsBold));
  EXPECT_EQ(p1.Objects[1].GetText(), "Página 1 de 2");
  EXPECT_EQ(p1.Objects[1].HAlign, 2);
  EXPECT_EQ(p1.Objects[2].Kind, TprObjKind::Shape);
  EXPECT_EQ(rep.GetEndPage(1).Objects[1].GetText(), "Página 2 de 2");
  // The footer sits at the bottom margin of every page.
  for (int p = 0; p < 2; ++p) {
    const TprObjRec& last = rep.GetEndPage(p).Objects.back();
    EXPECT_EQ(last.GetText(), "Quelvo ERP");
    EXPECT_EQ(last.Top, 1123 - 38 - 20);
  }
  // No object crosses into the footer.
  for (int p = 0; p < 2; ++p)
    for (size_t k = 0; k + 1 < rep.GetEndPage(p).Objects.size(); ++k)
      EXPECT_LE(rep.GetEndPage(p).Objects[k].Bottom, 1123 - 38 - 20);
  const std::vector<String> t = Texts(rep);
  auto after = [&](const String& a, const String& b) {
    auto ia = std::find(t.begin(), t.end(), a), ib = std::find(ia, t.end(), b);
    return ia != t.end() && ib != t.end();
  };
  EXPECT_TRUE(after("Total do cliente", "300,50"));
  EXPECT_TRUE(after("Total da região", "310,75"));
  EXPECT_TRUE(after("Cliente Carla", "1.294,50"));  // 1234,50 + 60 x 1,00
  EXPECT_TRUE(after("TOTAL GERAL", "1.605,25"));
  // The group header is filled and framed.
  auto it = std::find(t.begin(), t.end(), "REGIÃO: Sul");
  ASSERT_NE(it, t.end());
}

TEST(ReportGraphic, ValuesResetPerPageAndGroupsStartNewPages) {
  auto ds = Vendas();
  TprReport rep;
  rep.AddDataSet("V", ds.get());
  rep.LoadTemplate(
      "report graphic\n"
      "value PorPagina sum \"V.VALOR\" reset=page\n"
      "value Linhas count \"V.VALOR\"\n"
      "value Maior max \"V.VALOR\" reset=group:R\n"
      "group R \"V.REGIAO\"\n"
      "band groupheader group=R newpage=yes\n"
      "  memo width=100 height=10 text=\"[V.REGIAO]\"\n"
      "band detail dataset=V\n"
      "  memo width=100 height=10 text=\"[Linhas]\"\n"
      "band groupfooter group=R\n"
      "  memo width=100 height=10 text=\"[PorPagina]|[Maior]\"\n");
  ASSERT_TRUE(rep.PrepareReport());
  ASSERT_EQ(rep.GetEndPagesCount(), 2);
  EXPECT_EQ(Texts(rep), (std::vector<String>{"Sul", "1", "2", "3", "310,75|200", "Sudeste", "4", "1234,5|1234,5"}));
}

TEST(ReportGraphic, MasterDetailBandsAndVisibility) {
  TClientDataSet ped, itens;
  ped.FieldDefs().Add("NUM", ftInteger);
  ped.CreateDataSet();
  ped.AppendRecordValues({1});
  ped.AppendRecordValues({2});
  itens.FieldDefs().Add("PED", ftInteger);
  itens.FieldDefs().Add("DESCR", ftString, 10);
  itens.CreateDataSet();
  itens.AppendRecordValues({1, "a"});
  itens.AppendRecordValues({1, "b"});
  itens.AppendRecordValues({2, "c"});
  TprReport rep;
  rep.AddDataSet("Ped", &ped);
  rep.AddDataSet("Itens", &itens);
  // The caller links the detail to its master; here a filter set per master row stands in for it.
  ped.AfterScroll = [&](TDataSet*) {
    itens.SetFiltered(false);
    itens.SetFilter("PED = " + ped.FieldByName("NUM")->AsString());
    itens.SetFiltered(true);
  };
  rep.LoadTemplate(
      "report graphic\n"
      "band detail dataset=Ped\n"
      "  memo width=50 height=10 text=\"Pedido [Ped.NUM]\"\n"
      "band detail dataset=Itens master=Ped visible=\"Itens.DESCR <> 'b'\"\n"
      "  memo width=50 height=10 text=\"- [Itens.DESCR]\"\n");
  ASSERT_TRUE(rep.PrepareReport());
  EXPECT_EQ(Texts(rep), (std::vector<String>{"Pedido 1", "- a", "Pedido 2", "- c"}));
}

TEST(ReportExpressions, EvaluateAsTemplatesPrintThem) {
  auto ds = Vendas();
  TprReport rep;
  rep.AddDataSet("V", ds.get());
  rep.LoadTemplate("report graphic\nvariable vTaxa formula=\"V.VALOR * 2\"\nvariable vNome value=\"Zé\"\n");
  ds->First();
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[1 + 2 * 3]", "7"},
      {"[(1 + 2) * 3]", "9"},
      {"[7 div 2]-[7 mod 2]-[7 / 2]", "3-1-3,5"},
      {"['a' + 'b' + 1]", "ab1"},
      {"[V.VALOR]", "100,5"},
      {"[vTaxa]", "201"},
      {"[vNome]", "Zé"},
      {"[FormatFloat('#,##0.00', 1234.5)]", "1.234,50"},
      {"[IIF(V.VALOR > 100, 'alto', 'baixo')]", "alto"},
      {"[V.REGIAO = 'Sul'] [not (1 < 2)] [2 >= 2 and 'b' > 'a']", "True False True"},
      {"[Copy(V.PRODUTO, 2, 3)]|[UpperCase('ação')]|[Trim('  x ')]", "ami|AÇÃO|x"},
      {"[PadLeft(V.REGIAO, 5, '*')]|[PadRight('abcdef', 3)]|[StringOfChar('-', 3)]", "**Sul|abc|---"},
      {"[IntToStr(42)] [Round(2.5)] [Round(3.5)] [Trunc(-2.7)] [Abs(-3)]", "42 2 4 -2 3"},
      {"[[literal]] [-V.VALOR]", "[literal] -100,5"},
      {"[FormatDateTime('dd/mm/yyyy', 45306)]", "15/01/2024"},
  };
  for (auto& c : cases) EXPECT_EQ(rep.FormatTemplate(c.text), c.expected) << c.text;
}

TEST(ReportExpressions, UnknownFunctionAndVariableHooksAnswerTheTemplate) {
  auto ds = Vendas();
  TprReport rep;
  rep.AddDataSet("V", ds.get());
  std::vector<String> calls;
  rep.OnUnknownFunction = [&](TObject* sender, const String& name, const TprValues& p, int count, Variant& value,
                              bool& processed) {
    EXPECT_EQ(sender, &rep);
    calls.push_back(name + "/" + IntToStr(count));
    if (SameText(name, "Dobro")) {
      value = p[0].AsFloat() * 2;
      processed = true;
    }
  };
  rep.OnUnknownVariable = [&](TObject*, const String& name, Variant& value, bool& processed) {
    if (name == "vHoje") {
      value = "hoje";
      processed = true;
    }
  };
  rep.LoadTemplate(
      "report graphic\n"
      "band detail dataset=V\n"
      "  memo width=50 height=10 text=\"[Dobro(V.VALOR)] [vHoje]\"\n");
  ASSERT_TRUE(rep.PrepareReport());
  EXPECT_EQ(Texts(rep)[0], "201 hoje");
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], "Dobro/1");
  // Engine functions never reach the hook.
  calls.clear();
  rep.FormatTemplate("[FormatFloat('0', 1)]");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Msg([&] { rep.FormatTemplate("[Nada(1, 2)]"); }), "Função desconhecida: Nada");
  EXPECT_EQ(calls.back(), "Nada/2");
  EXPECT_EQ(Msg([&] { rep.FormatTemplate("[vOutra]"); }), "Variável desconhecida: vOutra");
}

TEST(ReportErrors, TemplatesAndDataReportWhatIsWrong) {
  auto ds = Vendas();
  struct Case {
    const char* tpl;
    const char* message;
  } cases[] = {
      {"", "Erro no modelo t.prt: modelo vazio"},
      {"band detail dataset=V\n", "Erro no modelo t.prt, linha 1: o modelo deve começar com \"report graphic\" ou \"report text\""},
      {"report graphic\nband detail\n", "Erro no modelo t.prt, linha 2: banda detail pede dataset="},
      {"report graphic\nmemo text=\"x\"\n", "Erro no modelo t.prt, linha 2: objeto fora de uma banda"},
      {"report graphic\nband summary\n  memo colour=clRed\n", "Erro no modelo t.prt, linha 3: atributo desconhecido \"colour\""},
      {"report graphic\nband summary\n  memo text=\"[1 +]\"\n",
       "Erro no modelo t.prt, linha 3: Expressão inválida \"1 +\": fim inesperado"},
      {"report graphic\nband summary\n  memo text=\"[1\"\n", "Erro no modelo t.prt, linha 3: Expressão sem \"]\" em \"[1\""},
      {"report graphic\nband groupheader group=G\n", "Erro no modelo t.prt: grupo desconhecido: G"},
      {"report graphic\npage margins=200,0,0,0 size=A5\n", "Erro no modelo t.prt, linha 2: as margens não cabem na página"},
      {"report text\nband summary\n  shape\n", "Erro no modelo t.prt, linha 3: relatório texto aceita apenas memo"},
  };
  for (auto& c : cases) {
    TprReport rep;
    EXPECT_EQ(Msg([&] { rep.LoadTemplate(c.tpl, "t.prt"); }), c.message) << c.tpl;
  }
  TprTxReport tx;
  EXPECT_EQ(Msg([&] { tx.LoadTemplate("report graphic\n", "g.prt"); }), "O modelo g.prt não é de relatório texto.");
  EXPECT_EQ(Msg([&] { tx.LoadTemplateFromFile("/nao/existe.prt"); }), "Não foi possível ler o modelo /nao/existe.prt");

  struct Run {
    const char* band;
    const char* message;
  } runs[] = {
      {"  memo text=\"[V.NADA]\"", "Erro no relatório t.prt: Campo desconhecido: V.NADA"},
      {"  memo text=\"[X.NOME]\"", "Erro no relatório t.prt: Conjunto de dados não encontrado: X"},
      {"  memo text=\"[V.VALOR / 0]\"", "Erro no relatório t.prt: Divisão por zero"},
      {"  memo text=\"[V.PRODUTO * 2]\"", "Erro no relatório t.prt: Valor não numérico: \"Camisa\""},
      {"  memo text=\"[Copy('a')]\"", "Erro no relatório t.prt: Número de parâmetros errado em Copy"},
  };
  for (auto& r : runs) {
    TprReport rep;
    rep.AddDataSet("V", ds.get());
    rep.LoadTemplate(String("report graphic\nband detail dataset=V\n") + r.band + "\n", "t.prt");
    EXPECT_EQ(Msg([&] { rep.PrepareReport(); }), r.message) << r.band;
    EXPECT_FALSE(rep.Prepared());
    EXPECT_EQ(rep.GetEndPagesCount(), 0);
  }
  // A closed dataset and a report without template.
  TClientDataSet closed;
  TprReport rep;
  rep.AddDataSet("V", &closed);
  rep.LoadTemplate("report graphic\nband detail dataset=V\n", "t.prt");
  EXPECT_EQ(Msg([&] { rep.PrepareReport(); }), "Erro no relatório t.prt: O conjunto de dados V não está aberto");
  rep.ClearTemplate();
  EXPECT_FALSE(rep.PrepareReport());
}

TEST(ReportGraphic, DataSetsAreFoundOnTheOwnerAndThroughTheResolver) {
  TComponent form;
  auto* ds = new TClientDataSet(&form);
  ds->SetName("tbVendas");
  ds->FieldDefs().Add("X", ftInteger);
  ds->CreateDataSet();
  ds->AppendRecordValues({5});
  TClientDataSet shared;
  shared.FieldDefs().Add("Y", ftInteger);
  shared.CreateDataSet();
  shared.AppendRecordValues({7});
  SetReportDataSetResolver([&](const String& n) -> TDataSet* { return SameText(n, "Tela") ? &shared : nullptr; });
  auto* rep = new TprReport(&form);
  rep->LoadTemplate("report graphic\nband summary\n  memo text=\"[tbVendas.X]-[Tela.Y]\"\n");
  ASSERT_TRUE(rep->PrepareReport());
  EXPECT_EQ(Texts(*rep)[0], "5-7");
  SetReportDataSetResolver(nullptr);
  // A dataset added by code and freed later is forgotten.
  auto* tmp = new TClientDataSet();
  rep->AddDataSet("Tmp", tmp);
  tmp->Free();
  rep->LoadTemplate("report graphic\nband summary\n  memo text=\"[Tmp.X]\"\n", "t.prt");
  EXPECT_EQ(Msg([&] { rep->PrepareReport(); }), "Erro no relatório t.prt: Conjunto de dados não encontrado: Tmp");
}

TEST(ReportServices, PrintAndPreviewGoThroughTheInstalledHooks) {
  auto ds = Vendas();
  TprReport rep;
  rep.AddDataSet("Vendas", ds.get());
  rep.LoadTemplateFromFile(kData + "vendas.prt");
  EXPECT_EQ(Msg([&] { rep.PrintPreparedReport(); }), "O relatório não foi preparado.");
  ASSERT_TRUE(rep.PrepareReport());
  auto saved = ReportServices();
  std::vector<String> seen;
  ReportServices().Print = [&](const TprPrintJob& job) {
    seen.push_back("print " + job.PrinterName + " " + ExtractFileExt(job.FileName) + " " +
                   ReadFileBytes(job.FileName).substr(0, 5));
  };
  ReportServices().Preview = [&](TprCustomReport& r, bool modal) { seen.push_back(modal ? "modal" : "preview"); };
  bool completed = false;
  rep.OnPrintComplete = [&](TObject*) { completed = true; };
  rep.PrinterName = "Laser";
  rep.PrintPreparedReport();
  rep.PreviewPreparedReport();
  ReportServices() = saved;
  EXPECT_EQ(seen, (std::vector<String>{"print Laser .pdf %PDF-", "preview"}));
  EXPECT_TRUE(completed);
  EXPECT_EQ(Msg([&] { rep.PreviewPreparedReport(); }), "Visualização de relatório indisponível: nenhuma interface instalada.");
}
