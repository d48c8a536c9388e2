// Data-aware controls and the plain data grid follow their dataset.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

struct DataScreen {
  TForm* form;
  TClientDataSet* ds;
  TDataSource* src;
  DataScreen() {
    form = CreateForm<TForm>(nullptr);
    ds = new TClientDataSet(form);
    ds->FieldDefs().Add("CODIGO", ftInteger);
    ds->FieldDefs().Add("NOME", ftString, 10);
    ds->FieldDefs().Add("VALOR", ftFloat);
    ds->FieldDefs().Add("ATIVO", ftString, 1);
    ds->FieldDefs().Add("OBS", ftMemo);
    ds->CreateDataSet();
    static_cast<TFloatField*>(ds->FieldByName("VALOR"))->SetDisplayFormat("#,##0.00");
    const char* names[] = {"Ana", "Bruno", "Carla", "Davi", "Edu"};
    for (int i = 0; i < 5; ++i) {
      ds->Append();
      ds->FieldByName("CODIGO")->SetAsInteger(i + 1);
      ds->FieldByName("NOME")->SetAsString(names[i]);
      ds->FieldByName("VALOR")->SetAsFloat(1000.5 * (i + 1));
      ds->FieldByName("ATIVO")->SetAsString(i % 2 ? "N" : "S");
      ds->Post();
    }
    ds->First();
    src = new TDataSource(form);
    src->SetDataSet(ds);
  }
  ~DataScreen() { delete form; }
  template <class T>
  T* Add(const char* field) {
    auto* c = new T(form);
    c->SetParent(form);
    c->SetDataSource(src);
    c->SetDataField(field);
    return c;
  }
};

}  // namespace

TEST(DatasetControls, DBEditShowsEditsAndWritesTheField) {
  DataScreen s;
  auto* nome = s.Add<TDBEdit>("NOME");
  auto* valor = s.Add<TDBEdit>("VALOR");
  auto* other = new TEdit(s.form);
  other->SetParent(s.form);
  EXPECT_EQ(nome->Text(), "Ana");
  EXPECT_EQ(valor->Text(), "1.000,50");
  EXPECT_EQ(nome->MaxLength(), 10);
  s.ds->Next();
  EXPECT_EQ(nome->Text(), "Bruno");

  // Typing starts the edit; leaving the control writes the field.
  s.form->SetActiveControl(nome);
  nome->SelectAll();
  s.form->TypeText("Beto");
  EXPECT_EQ(s.ds->State(), dsEdit);
  EXPECT_EQ(nome->Text(), "Beto");
  EXPECT_EQ(s.ds->FieldByName("NOME")->AsString(), "Bruno");
  s.form->SetActiveControl(other);
  EXPECT_EQ(s.ds->FieldByName("NOME")->AsString(), "Beto");
  s.ds->Post();

  // Text set by code is written when the dataset posts; a refused text keeps the row in edit.
  valor->SetText("12,5");
  s.ds->Post();
  EXPECT_DOUBLE_EQ(s.ds->FieldByName("VALOR")->AsFloat(), 12.5);
  EXPECT_EQ(valor->Text(), "12,50");
  valor->SetText("abc");
  EXPECT_ANY_THROW(s.ds->Post());
  EXPECT_EQ(s.ds->State(), dsEdit);
  EXPECT_DOUBLE_EQ(s.ds->FieldByName("VALOR")->AsFloat(), 12.5);
  s.ds->Cancel();
  EXPECT_EQ(valor->Text(), "12,50");

  // Escape gives back the field's text; a read-only dataset refuses typing.
  s.form->SetActiveControl(nome);
  nome->SelectAll();
  s.form->TypeText("X");
  s.form->PressKey(VK_ESCAPE);
  EXPECT_EQ(nome->Text(), "Beto");
  s.ds->Cancel();
  s.ds->SetReadOnly(true);
  nome->SelectAll();
  s.form->TypeText("Y");
  EXPECT_EQ(nome->Text(), "Beto");
  EXPECT_EQ(s.ds->State(), dsBrowse);

  // Closing the dataset empties the control.
  s.ds->Close();
  EXPECT_EQ(nome->Text(), "");
}

// A field's mask switched by code (the person type choosing CPF or CNPJ) reaches its edit at once,
// and what is typed after the switch fills the new mask.
TEST(DatasetControls, DBEditFollowsItsFieldsMaskChange) {
  std::unique_ptr<TForm> form(CreateForm<TForm>(nullptr));
  auto* ds = new TClientDataSet(form.get());
  ds->FieldDefs().Add("CNPJ", ftString, 18);
  ds->CreateDataSet();
  auto* src = new TDataSource(form.get());
  src->SetDataSet(ds);
  TField* f = ds->FieldByName("CNPJ");
  f->SetEditMask("###.###.###-##");
  auto* cnpj = new TDBEdit(form.get());
  cnpj->SetParent(form.get());
  cnpj->SetDataSource(src);
  cnpj->SetDataField("CNPJ");
  auto* other = new TEdit(form.get());
  other->SetParent(form.get());
  ds->Append();
  EXPECT_EQ(cnpj->EditText(), "___.___.___-__");
  f->SetEditMask("##.###.###/####-##");
  EXPECT_EQ(cnpj->EditMask(), "##.###.###/####-##");
  EXPECT_EQ(cnpj->EditText(), "__.___.___/____-__");
  form->SetActiveControl(cnpj);
  cnpj->SetSelStart(0);
  form->TypeText("11222333000181");
  EXPECT_EQ(cnpj->EditText(), "11.222.333/0001-81");
  form->SetActiveControl(other);
  EXPECT_EQ(f->AsString(), "11.222.333/0001-81");
  f->SetEditMask("##.###.###/####-##");  // the same mask: the edit is left alone
  EXPECT_EQ(cnpj->EditText(), "11.222.333/0001-81");
  ds->Cancel();
}

// A mask edit whose mask changes keeps the characters typed, never the old literals or blanks in
// the new input positions ('#' takes '-', so a CPF's dash used to land inside the CNPJ).
TEST(DatasetControls, MaskChangeCarriesTheTypedCharacters) {
  struct Case {
    const char* from;
    const char* typed;
    const char* to;
    const char* editText;
  } cases[] = {
      {"###.###.###-##", "11222333000", "##.###.###/####-##", "11.222.333/000_-__"},
      {"###.###.###-##", "112.223.330-00", "##.###.###/####-##", "11.222.333/000_-__"},
      {"###.###.###-##", "1", "##.###.###/####-##", "1_.___.___/____-__"},
      {"###.###.###-##", "", "##.###.###/####-##", "__.___.___/____-__"},
      {"##.###.###/####-##", "11222333000181", "###.###.###-##", "112.223.330-00"},
      {"!99/99/9999;1; ", "01022024", "!99/99/99;1; ", "01/02/20"},
  };
  DataScreen s;
  for (auto& k : cases) {
    SCOPED_TRACE(String(k.from) + " <- " + k.typed + " -> " + k.to);
    auto* m = new TMaskEdit(s.form);
    m->SetParent(s.form);
    m->SetEditMask(k.from);
    m->SetText(k.typed);
    m->SetEditMask(k.to);
    EXPECT_EQ(m->EditText(), k.editText);
    m->Free();
  }
}

TEST(DatasetControls, TextMemoCheckComboRadio) {
  DataScreen s;
  auto* text = s.Add<TDBText>("VALOR");
  auto* memo = s.Add<TDBMemo>("OBS");
  auto* check = s.Add<TDBCheckBox>("ATIVO");
  check->ValueChecked = "S";
  check->ValueUnchecked = "N";
  auto* combo = s.Add<TDBComboBox>("NOME");
  combo->Items().Add("Ana");
  combo->Items().Add("Zeca");
  auto* radio = s.Add<TDBRadioGroup>("ATIVO");
  radio->Items().Add("Ativo");
  radio->Items().Add("Inativo");
  radio->Values().Add("S");
  radio->Values().Add("N");
  check->DataLink().Reset();
  combo->DataLink().Reset();
  radio->DataLink().Reset();

  EXPECT_EQ(text->Caption(), "1.000,50");
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(radio->ItemIndex(), 0);
  EXPECT_EQ(combo->Text(), "Ana");
  s.ds->Next();
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(radio->ItemIndex(), 1);
  EXPECT_EQ(radio->Value(), "N");

  // A user's click on the check box writes the checked value at once.
  check->UserClickAction();
  EXPECT_EQ(s.ds->State(), dsEdit);
  EXPECT_EQ(s.ds->FieldByName("ATIVO")->AsString(), "S");
  EXPECT_EQ(radio->ItemIndex(), 0);  // the other control of the field follows
  s.ds->Post();
  // A value that is neither checked nor unchecked shows grayed.
  s.ds->Edit();
  s.ds->FieldByName("ATIVO")->SetAsString("X");
  EXPECT_EQ(check->State(), cbGrayed);
  EXPECT_EQ(radio->ItemIndex(), -1);
  s.ds->Cancel();

  // The radio group writes the value of the chosen item.
  radio->SelectByUser(1);
  EXPECT_EQ(s.ds->FieldByName("ATIVO")->AsString(), "N");
  s.ds->Post();

  // Memo and combo box write on post.
  memo->SetText("linha 1\r\nlinha 2");
  combo->SelectByUser(1);
  s.ds->Post();
  EXPECT_EQ(s.ds->FieldByName("OBS")->AsString(), "linha 1\r\nlinha 2");
  EXPECT_EQ(s.ds->FieldByName("NOME")->AsString(), "Zeca");
  s.ds->Prior();
  EXPECT_EQ(memo->Text(), "");
  EXPECT_EQ(combo->Text(), "Ana");
}

TEST(DatasetControls, GridRowsColumnsPaintingAndKeys) {
  DataScreen s;
  s.ds->FieldByName("OBS")->SetVisible(false);
  auto* grid = new TDBGrid(s.form);
  grid->SetParent(s.form);
  grid->SetHeight(18 + 1 + 3 * 19);  // titles and three rows
  grid->SetDataSource(s.src);
  ASSERT_EQ(grid->Columns().Count(), 4);  // visible fields only
  EXPECT_EQ(grid->Columns()[2]->Title().Caption(), "VALOR");
  EXPECT_EQ(grid->VisibleRowCount(), 3);
  EXPECT_EQ(grid->CellText(1, 2), "Bruno");
  EXPECT_EQ(grid->CellText(2, 3), "3.001,50");
  EXPECT_EQ(s.ds->RecNo(), 1);  // reading cells does not move the dataset

  s.ds->Last();
  EXPECT_EQ(grid->TopRecNo(), 3);
  EXPECT_EQ(grid->CurrentRow(), 3);
  EXPECT_EQ(grid->CellText(1, 1), "Carla");

  // Painting: every visible cell once, the dataset's RecNo is the painted row's, the current row selected.
  std::vector<std::string> painted;
  grid->SetSelectedIndex(1);
  grid->OnDrawColumnCell = [&](TObject*, const TRect&, int col, TColumn* c, TGridDrawState st) {
    painted.push_back(std::to_string(s.ds->RecNo()) + ":" + c->Field()->DisplayText() +
                      (st.Contains(gdSelected) ? "*" : ""));
    (void)col;
  };
  grid->Paint();
  EXPECT_EQ(painted.size(), 12u);
  EXPECT_EQ(painted[1], "3:Carla");
  EXPECT_EQ(painted[9], "5:Edu*");
  EXPECT_EQ(s.ds->RecNo(), 5);

  // Down on the last row appends; Up drops the untouched new row.
  Word k = VK_DOWN;
  grid->DefaultKeyDown(k, {});
  EXPECT_EQ(s.ds->State(), dsInsert);
  k = VK_UP;
  grid->DefaultKeyDown(k, {});
  EXPECT_EQ(s.ds->State(), dsBrowse);
  EXPECT_EQ(s.ds->RecordCount(), 5);

  // Typing into a cell edits it; Enter writes the field.
  char32_t ch = 'Z';
  grid->DefaultKeyPress(ch);
  EXPECT_EQ(s.ds->State(), dsEdit);
  EXPECT_EQ(grid->EditText(), "Z");
  k = VK_RETURN;
  grid->DefaultKeyDown(k, {});
  EXPECT_EQ(s.ds->FieldByName("NOME")->AsString(), "Z");
  s.ds->Post();

  // Ctrl+Delete asks first.
  {
    TScriptedUIDriver ui;
    ui.Answer(mbCancel).Answer(mbOK);
    k = VK_DELETE;
    grid->DefaultKeyDown(k, {ssCtrl});
    EXPECT_EQ(s.ds->RecordCount(), 5);
    k = VK_DELETE;
    grid->DefaultKeyDown(k, {ssCtrl});
    EXPECT_EQ(s.ds->RecordCount(), 4);
    EXPECT_EQ(ui.Last().Text, "Excluir registro?");
  }

  // Title clicks reach the screen only with dgTitleClick; moved columns keep their fields.
  std::vector<std::string> clicks;
  grid->OnTitleClick = [&](TColumn* c) { clicks.push_back(c->FieldName()); };
  grid->ClickTitle(1);
  grid->SetOptions(grid->Options() - TDBGridOptions{dgTitleClick});
  grid->ClickTitle(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"NOME"}));
  grid->MoveColumn(0, 3);
  EXPECT_EQ(grid->Columns().State(), csCustomized);
  EXPECT_EQ(grid->Columns()[3]->FieldName(), "CODIGO");
  EXPECT_EQ(grid->SelectedField(), s.ds->FieldByName("NOME"));
  s.ds->Close();
  s.ds->CreateDataSet();
  EXPECT_EQ(grid->Columns().Count(), 4);  // customized columns stay
  EXPECT_EQ(grid->Columns()[3]->Field(), s.ds->FieldByName("CODIGO"));
}

// A date edit left empty stores the zero date (30/12/1899) and shows it, and a null, empty.
TEST(DatasetControls, DateEditStoresTheZeroDateForAnEmptyEdit) {
  TForm* form = CreateForm<TForm>(nullptr);
  auto* ds = new TClientDataSet(form);
  ds->FieldDefs().Add("DATA", ftDate);
  ds->CreateDataSet();
  auto* src = new TDataSource(form);
  src->SetDataSet(ds);
  auto* data = new TDBDateEdit(form);
  data->SetParent(form);
  data->SetDataSource(src);
  data->SetDataField("DATA");
  auto* outro = new TEdit(form);
  outro->SetParent(form);
  struct Caso {
    const char* digitado;
    double gravado;  // -1: null
    const char* mostrado;
  } casos[] = {
      {"05/03/2024", EncodeDate(2024, 3, 5), "05/03/2024"},
      {"", 0, ""},
      {"  /  /    ", 0, ""},
      {"01/01/2000", EncodeDate(2000, 1, 1), "01/01/2000"},
  };
  for (const Caso& c : casos) {
    ds->Append();
    form->SetActiveControl(data);
    data->SetText(c.digitado);
    form->SetActiveControl(outro);
    ds->Post();
    ASSERT_FALSE(ds->FieldByName("DATA")->IsNull()) << c.digitado;
    EXPECT_EQ(ds->FieldByName("DATA")->AsDateTime(), c.gravado) << c.digitado;
    EXPECT_EQ(data->Text(), c.mostrado) << c.digitado;
  }
  ds->Append();  // a new row: null, shown empty
  EXPECT_EQ(data->Text(), "");
  ds->Cancel();
  ds->First();
  EXPECT_EQ(data->Text(), "05/03/2024");
  // A text that is no date is refused as in any data-aware edit.
  ds->Edit();
  data->SetText("31/02/2024");
  EXPECT_ANY_THROW(ds->Post());
  ds->Cancel();
  delete form;
}

// A cell editor and a memo over a text field take no more characters than the field holds.
TEST(DatasetControls, CellEditorAndMemoStopAtTheFieldsSize) {
  DataScreen s;
  auto* grid = new TDBGrid(s.form);
  grid->SetParent(s.form);
  grid->SetDataSource(s.src);
  grid->SetSelectedField(s.ds->FieldByName("NOME"));
  grid->SetEditText("Bartolomeu da Silva");
  EXPECT_EQ(grid->EditText(), "Bartolomeu");
  for (char32_t c : {U'ç', U'x'}) {
    char32_t k = c;
    grid->DefaultKeyPress(k);  // a full cell takes no more
  }
  EXPECT_EQ(grid->EditText(), "Bartolomeu");
  s.ds->Cancel();
  grid->SetEditText("João");
  EXPECT_EQ(grid->EditText(), "João");
  s.ds->Cancel();

  auto* memo = s.Add<TDBMemo>("NOME");
  EXPECT_EQ(memo->MaxLength(), 10);
  s.form->SetActiveControl(memo);
  memo->SelectAll();
  s.form->TypeText("Anastácia Maria");
  EXPECT_EQ(memo->Text(), "Anastácia ");
  auto* obs = s.Add<TDBMemo>("OBS");
  EXPECT_EQ(obs->MaxLength(), 0);  // a memo column has no limit
  s.ds->Cancel();
}
