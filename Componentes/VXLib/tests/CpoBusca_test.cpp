#include <gtest/gtest.h>

#include <algorithm>

#include "CpoBusca.h"
#include "Pesquisa.h"
#include "VXTable.h"
#include "grid_support.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class SearchForm : public gridtest::SearchDbTest {};

TfrmCpoBusca& Busca(TCustomForm& f) { return static_cast<TfrmCpoBusca&>(f); }

TEST_P(SearchForm, TypedTextIsSearchedAfterTheDelayAndTheChosenRowIsReturned) {
  DefinePesquisaCliente();
  TForm* tela = CreateForm<TForm>(Application);
  auto* p = new TPesquisa(tela);
  p->BaseDados = &db;
  p->BuscaTabela = "CLIENTE";
  Variant nome, codigo;
  int fechou = 0;
  p->OnFechaPesquisa = [&](TObject* s) {
    ++fechou;
    EXPECT_EQ(s, p);
    nome = p->RetornoPesquisa("NOME");
    codigo = p->RetornoPesquisa("CODIGO");
  };
  ui.AnswerModal([&](TCustomForm& f) {
    TfrmCpoBusca& b = Busca(f);
    EXPECT_EQ(b.Caption(), "Clientes");
    EXPECT_EQ(b.Width(), 980);
    EXPECT_EQ(b.QryBusca->RecordCount(), 4);
    ASSERT_EQ(b.DBGrid1->Columns().Count(), 4);
    EXPECT_EQ(b.DBGrid1->Columns()[1]->Title().Caption(), "Nome");
    b.CbCaption->SelectByUser(1);  // search by name: the name column comes first
    EXPECT_EQ(UpperCase(b.DBGrid1->Columns()[0]->FieldName()), "NOME");
    b.EdtBusca->SetText("joao d'a");
    EXPECT_EQ(b.QryBusca->RecordCount(), 4);  // not before the timer
    AdvanceClock(1000);
    ASSERT_EQ(b.QryBusca->RecordCount(), 1);
    b.EdtBusca->SetText("JOAO D'A  ");  // only trailing blanks: no new search
    String sqlAntes = b.QryBusca->SQL().Text();
    AdvanceClock(1000);
    EXPECT_EQ(b.QryBusca->SQL().Text(), sqlAntes);
    UserClick(b.BitBtn2);
  });
  p->Click();
  EXPECT_EQ(fechou, 1);
  EXPECT_EQ(nome.AsString(), "JOAO D'AVILA");  // single selection: the value as stored
  EXPECT_EQ(codigo.AsInteger(), 2);
  EXPECT_EQ(p->RetornoPesquisa("NOME").AsString(), "JOAO D'AVILA");  // still readable from OnClick
  ProcessMessages();  // the form frees itself
  EXPECT_EQ(TPesquisa::FormAtual(), nullptr);
  size_t antes = ui.Shown.size();
  EXPECT_EQ(p->RetornoPesquisa("NOME").AsString(), "");
  ASSERT_EQ(ui.Shown.size(), antes + 1);
  EXPECT_EQ(ui.Last().Text, "Chave não encontrada na pesquisa!");
}

// A search text longer than the column it searches is cut to the column's size (a text column) or
// to 40 characters (any other), as it is typed and when another column is chosen: the search runs.
TEST_P(SearchForm, SearchTextIsCutToTheSearchedColumn) {
  DefinePesquisaCliente();
  TPesquisa p(nullptr);
  p.BaseDados = &db;
  p.BuscaTabela = "CLIENTE";
  ui.AnswerModal([&](TCustomForm& f) {
    TfrmCpoBusca& b = Busca(f);
    auto digita = [&](const String& t) {
      b.EdtBusca->SelectAll();
      b.EdtBusca->SetSelText(t);
    };
    b.CbCaption->SelectByUser(1);  // NOME, VARCHAR(40)
    digita("JOAO" + String(500, 'X'));
    EXPECT_EQ(b.EdtBusca->Text(), "JOAO" + String(36, 'X'));
    b.CbCaption->SelectByUser(2);  // CIDADE, VARCHAR(30)
    EXPECT_EQ(b.EdtBusca->Text(), "JOAO" + String(26, 'X'));
    b.CbCaption->SelectByUser(0);  // CODIGO
    digita(String(100, '9'));
    EXPECT_EQ(b.EdtBusca->Text(), String(40, '9'));
    AdvanceClock(1000);
    EXPECT_EQ(b.QryBusca->RecordCount(), 0);
    b.PressKey(VK_ESCAPE);
  });
  const size_t antes = ui.Shown.size();
  p.Click();
  for (size_t i = antes; i < ui.Shown.size(); ++i)
    EXPECT_EQ(ui.Shown[i].Text.find("não pode ser executada"), String::npos) << ui.Shown[i].Text;
}

TEST_P(SearchForm, CancelledSearchFiresNoEventAndClearingTheTextSearchesEverything) {
  DefinePesquisaCliente();
  TPesquisa p(nullptr);
  p.BaseDados = &db;
  p.BuscaTabela = "CLIENTE";
  p.BuscaTipo = 1;  // "Contendo"
  int fechou = 0, clicou = 0;
  p.OnFechaPesquisa = [&](TObject*) { ++fechou; };
  p.OnClick = [&](TObject*) { ++clicou; };
  ui.AnswerModal([&](TCustomForm& f) {
    TfrmCpoBusca& b = Busca(f);
    b.CbCaption->SelectByUser(2);  // city
    b.EdtBusca->SetText("MENA");
    AdvanceClock(1000);
    EXPECT_EQ(b.QryBusca->RecordCount(), 2);  // BLUMENAU contains MENA
    b.EdtBusca->SetText("");
    AdvanceClock(1000);
    EXPECT_EQ(b.QryBusca->RecordCount(), 4);
    b.PressKey(VK_ESCAPE);
  });
  p.Click();
  EXPECT_EQ(fechou, 0);
  EXPECT_EQ(clicou, 1);  // the button's own click runs after the search, also when cancelled
}

TEST_P(SearchForm, LeavingTheSearchTextGoesToTheGridUnlessToTheColumnChoice) {
  DefinePesquisaCliente();
  TPesquisa p(nullptr);
  p.BaseDados = &db;
  p.BuscaTabela = "CLIENTE";
  int fechou = 0;
  p.OnFechaPesquisa = [&](TObject*) { ++fechou; };
  ui.AnswerModal([&](TCustomForm& f) {
    TfrmCpoBusca& b = Busca(f);
    ASSERT_EQ(f.ActiveControl(), b.EdtBusca);
    f.TypeText("ana");
    f.PressKey(VK_TAB);
    EXPECT_EQ(f.ActiveControl(), b.DBGrid1);
    b.EdtBusca->SetFocus();
    f.PressKey(VK_TAB, {ssShift});  // towards the match mode
    EXPECT_EQ(f.ActiveControl(), b.DBGrid1);
    b.EdtBusca->SetFocus();
    UserClick(b.CbTipo);
    EXPECT_EQ(f.ActiveControl(), b.DBGrid1);
    b.EdtBusca->SetFocus();
    UserClick(b.CbCaption);
    EXPECT_EQ(f.ActiveControl(), b.CbCaption);
    b.EdtBusca->SetFocus();
    UserClick(b.BitBtn3);  // a click on a button from the text is not lost: it cancels
    EXPECT_EQ(f.ModalResult(), mrCancel);
  });
  p.Click();
  EXPECT_EQ(fechou, 0);
  ProcessMessages();
}

TEST_P(SearchForm, MultiSelectionFiltersTheCopyKeepsMarksAndReturnsLiterals) {
  DefinePesquisaCliente();
  TPesquisa p(nullptr);
  p.BaseDados = &db;
  p.BuscaTabela = "CLIENTE";
  p.MultiSelecao = true;
  String lista;
  p.OnFechaPesquisa = [&](TObject*) { lista = p.RetornoPesquisa("NOME").AsString(); };
  ui.AnswerModal([&](TCustomForm& f) {
    TfrmCpoBusca& b = Busca(f);
    ASSERT_EQ(b.DsBusca->DataSet(), b.TbBusca);
    EXPECT_EQ(b.DBGrid1->Columns()[0]->FieldName(), "Sel");
    EXPECT_TRUE(b.DBGrid1->Coluna(0)->CheckBox);
    ASSERT_TRUE(b.TbBusca->Locate("CODIGO", Variant(2)));
    b.DBGrid1->ClickCell(0, b.DBGrid1->CurrentRow());  // marks JOAO D'AVILA
    ASSERT_TRUE(b.TbBusca->Locate("CODIGO", Variant(1)));
    b.DBGrid1->ClickCell(0, b.DBGrid1->CurrentRow());  // marks ANA MARIA
    b.EdtBusca->SetText("MAR");
    AdvanceClock(1000);
    EXPECT_EQ(b.TbBusca->RecordCount(), 0);  // the key column is numeric: no rows for a text
    b.CbCaption->SelectByUser(1);
    EXPECT_EQ(UpperCase(b.DBGrid1->Columns()[1]->FieldName()), "NOME");
    EXPECT_EQ(b.TbBusca->RecordCount(), 1);  // MARIANA; the marked rows are hidden, not lost
    UserClick(b.BitBtn2);
  });
  p.Click();
  EXPECT_EQ(lista, "ANA MARIA','JOAO D''AVILA");
}

TEST_P(SearchForm, SelectOfTheButtonGetsFilterLinesOnlyWhereItHasNoWhere) {
  TPesquisa p(nullptr);
  p.BaseDados = &db;
  p.BuscaSQL().SetText("SELECT CODIGO, NOME FROM CLIENTE_001 WHERE CODIGO > 1 UNION SELECT CODIGO, NOME FROM CLIENTE_001");
  p.Filtro().SetText("CIDADE = 'BLUMENAU'");
  String sql;
  int linhas = -1;
  ui.AnswerModal([&](TCustomForm& f) {
    TfrmCpoBusca& b = Busca(f);
    EXPECT_EQ(b.CbCaption->Items().Count(), 2);
    b.CbCaption->SelectByUser(1);
    b.EdtBusca->SetText("MAR");
    AdvanceClock(1000);
    sql = b.QryBusca->SQL().Text();
    linhas = b.QryBusca->RecordCount();
    b.PressKey(VK_ESCAPE);
  });
  p.Click();
  EXPECT_EQ(linhas, 1);  // MARIANA from both parts, once
  EXPECT_EQ(UpperCase(sql),  // PostgreSQL names its columns in lower case
            "SELECT CODIGO, NOME FROM CLIENTE_001 WHERE CODIGO > 1 \r\n\r\nAND UPPER(NOME) LIKE 'MAR%'\r\nUNION\r\n"
            " SELECT CODIGO, NOME FROM CLIENTE_001\r\n\r\nWHERE CIDADE = 'BLUMENAU'\r\n\r\nAND UPPER(NOME) LIKE 'MAR%'\r\n");
}

TEST_P(SearchForm, CompanySuffixComesFromArqLocalOrTheCompanyTable) {
  Exec("INSERT INTO ARQLOCAL VALUES ('PRODUTO_001')");
  Exec("INSERT INTO ARQLOCAL VALUES ('PRODUTO_002')");
  db.Commit();
  TVXTable empresa;
  empresa.SetDatabase(&db);
  empresa.TableName = "EMPRESA";
  empresa.Open();
  TPesquisa p(nullptr);
  p.BaseDados = &db;
  p.BuscaTabela = "PRODUTO";
  EXPECT_EQ(p.BuscaEmpresa(), "");  // without a company table
  p.TabelaEmpresa = &empresa;
  EXPECT_EQ(p.BuscaEmpresa(), "_002");
  p.BuscaTabela = "PEDIDO";
  EXPECT_EQ(p.BuscaEmpresa(), "_001");
}

class TfmCliente : public TForm {
public:
  explicit TfmCliente(TComponent* o) : TForm(o) {
    for (int tag : {1, 2, 3, 7, 9}) {
      auto* b = new TBitBtn(this);
      b->SetName("Btn" + IntToStr(tag));
      b->Tag = tag;
    }
  }
};

TEST_P(SearchForm, IncluirNovoNeedsTheRightToChangeAndOpensTheScreenRestyled) {
  DefinePesquisaCliente("TfmCliente");
  RegisterClass<TfmCliente>();
  Exec("INSERT INTO ACESSO_USUARIOS VALUES ('0001', 'ANA', '0')");
  Exec("INSERT INTO ACESSO_MENU VALUES ('1A', 'TFMCLIENTE', 'Clientes')");
  Exec("INSERT INTO ACESSO VALUES (1, '0001', '1A', 'Não')");
  db.Commit();
  TPesquisa p(nullptr);
  p.BaseDados = &db;
  p.BuscaTabela = "CLIENTE";
  bool visivel = true;
  ui.AnswerModal([&](TCustomForm& f) {
    visivel = Busca(f).ImgCadastra->Visible();
    f.PressKey(VK_ESCAPE);
  });
  p.Click();
  EXPECT_FALSE(visivel);
  Exec("UPDATE ACESSO SET ALTERA = 'Sim'");
  db.Commit();
  TfmCliente* aberta = nullptr;
  ui.AnswerModal([&](TCustomForm& f) {
    TfrmCpoBusca& b = Busca(f);
    visivel = b.ImgCadastra->Visible();
    b.ImgCadastra->Click();
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* c = dynamic_cast<TfmCliente*>(Screen->Forms(i))) aberta = c;
    f.PressKey(VK_ESCAPE);
  });
  p.Click();
  UnRegisterClass("TfmCliente");
  EXPECT_TRUE(visivel);
  ASSERT_NE(aberta, nullptr);
  EXPECT_EQ(aberta->FormStyle(), fsStayOnTop);
  for (int tag : {1, 2, 3, 7, 9})
    EXPECT_EQ(static_cast<TControl*>(aberta->FindComponent("Btn" + IntToStr(tag)))->Enabled(),
              tag == 1 || tag == 2 || tag == 7)
        << tag;
}

TEST_P(SearchForm, FailedSearchIsShownAndPostgresSearchesDatesByTheirText) {
  DefinePesquisaCliente();
  TPesquisa p(nullptr);
  p.BaseDados = &db;
  p.BuscaTabela = "CLIENTE";
  p.BuscaTipo = 1;
  int linhas = -1;
  ui.AnswerModal([&](TCustomForm& f) {
    TfrmCpoBusca& b = Busca(f);
    b.CbCaption->SelectByUser(3);  // "Cadastro", a date column
    b.EdtBusca->SetText("05/03");
    AdvanceClock(1000);
    linhas = b.QryBusca->RecordCount();
    f.PressKey(VK_ESCAPE);
  });
  p.Click();
  if (!IsFirebird()) {
    EXPECT_EQ(linhas, 1);  // to_char(DT_CAD, 'DD/MM/YYYY') LIKE '%05/03%'
  }
  Exec("UPDATE PESQUISA SET PESQ_CAPT = 'Código'");  // fewer captions than columns
  db.Commit();
  ui.AnswerModal([](TCustomForm& f) { f.PressKey(VK_ESCAPE); });
  p.Click();
  auto erro = std::find_if(ui.Shown.begin(), ui.Shown.end(), [](auto& s) { return s.Type == mtError; });
  ASSERT_NE(erro, ui.Shown.end());
  EXPECT_EQ(erro->Text.substr(0, 37), "A Consulta não pode ser executada.\r\r");
  EXPECT_EQ(erro->Caption, "Clientes");
}

VX_DB_SERVERS(SearchForm);

}  // namespace
