// Field kinds: storage, conversions, text for editing and display, calculated fields.
#include <gtest/gtest.h>

#include "vcl/dbdriver.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

struct Fixture {
  TClientDataSet ds;
  Fixture() {
    ds.FieldDefs().Add("S", ftString, 5);
    ds.FieldDefs().Add("I", ftInteger);
    ds.FieldDefs().Add("SI", ftSmallint);
    ds.FieldDefs().Add("F", ftFloat);
    ds.FieldDefs().Add("C", ftCurrency);
    ds.FieldDefs().Add("B", ftBCD, 2);
    ds.FieldDefs().Add("D", ftDate);
    ds.FieldDefs().Add("T", ftTime);
    ds.FieldDefs().Add("DT", ftDateTime);
    ds.FieldDefs().Add("L", ftBoolean);
    ds.FieldDefs().Add("M", ftMemo);
    ds.FieldDefs().Add("BL", ftBlob);
    ds.CreateDataSet();
    ds.Append();
  }
  TField* F(const char* n) { return ds.FieldByName(n); }
};

}  // namespace

TEST(DatasetFields, TextRoundTripsPerKind) {
  struct Case {
    const char* field;
    const char* input;     // set with SetText
    const char* text;      // Text (editing)
    const char* display;   // DisplayText
    const char* asString;  // AsString
  };
  std::vector<Case> cases = {
      {"S", "ab  ", "ab  ", "ab  ", "ab  "},                // trailing blanks kept
      {"S", "abcdefgh", "abcde", "abcde", "abcde"},         // cut to the size
      {"S", "çãõéüx", "çãõéü", "çãõéü", "çãõéü"},           // size counts characters
      {"I", " 42 ", "42", "42", "42"},
      {"F", "1.234,5", "1234,5", "1234,5", "1234,5"},       // regional input with grouping
      {"F", "-0,25", "-0,25", "-0,25", "-0,25"},
      {"C", "1234,5", "1234,50", "R$ 1.234,50", "1234,5"},  // currency display
      {"B", "10,125", "10,125", "10,125", "10,125"},
      {"D", "31/12/2023", "31/12/2023", "31/12/2023", "31/12/2023"},
      {"D", "2024-02-29", "29/02/2024", "29/02/2024", "29/02/2024"},
      {"D", "  /  /    ", "", "", ""},                    // empty mask text clears
      {"T", "13:45:10", "13:45:10", "13:45:10", "13:45:10"},
      {"DT", "01/02/2024 08:30:00", "01/02/2024 08:30:00", "01/02/2024 08:30:00", "01/02/2024 08:30:00"},
      {"L", "Tr", "True", "True", "True"},
      {"L", "n", "False", "False", "False"},
      {"M", "linha 1\nlinha 2", "linha 1\nlinha 2", "(MEMO)", "linha 1\nlinha 2"},
      {"I", "", "", "", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.input);
    Fixture fx;
    fx.F(c.field)->SetText(c.input);
    EXPECT_EQ(fx.F(c.field)->Text(), c.text);
    EXPECT_EQ(fx.F(c.field)->DisplayText(), c.display);
    EXPECT_EQ(fx.F(c.field)->AsString(), c.asString);
  }
}

TEST(DatasetFields, BadInputIsRefusedAndTheValueKept) {
  struct Case {
    const char* field;
    const char* input;
  };
  std::vector<Case> cases = {
      {"I", "12a"}, {"I", "3000000000"}, {"SI", "40000"}, {"F", "1.5"},  // a point is no decimal separator here
      {"F", "1,2,3"}, {"D", "31/02/2024"}, {"T", "25:00"}, {"L", "talvez"}, {"B", "abc"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.input);
    Fixture fx;
    fx.F("I")->SetAsInteger(7);
    fx.F("SI")->SetAsInteger(7);
    fx.F("F")->SetAsFloat(7);
    fx.F("B")->SetAsFloat(7);
    fx.F("D")->SetAsDateTime(EncodeDate(2020, 1, 1));
    fx.F("T")->SetAsDateTime(EncodeTime(1, 0, 0, 0));
    fx.F("L")->SetAsBoolean(true);
    String before = fx.F(c.field)->AsString();
    EXPECT_ANY_THROW(fx.F(c.field)->SetText(c.input));
    EXPECT_EQ(fx.F(c.field)->AsString(), before);
  }
}

TEST(DatasetFields, FormatsAndConversions) {
  Fixture fx;
  auto* f = static_cast<TFloatField*>(fx.F("F"));
  f->SetAsFloat(1234.5);
  f->SetDisplayFormat("#,##0.00");
  EXPECT_EQ(f->DisplayText(), "1.234,50");
  EXPECT_EQ(f->Text(), "1.234,50");  // editing uses the display format when no edit format is set
  f->SetText(f->Text());             // and reads it back
  EXPECT_DOUBLE_EQ(f->AsFloat(), 1234.5);
  f->SetEditFormat("0.000");
  EXPECT_EQ(f->Text(), "1234,500");
  EXPECT_EQ(f->AsString(), "1234,5");
  EXPECT_EQ(f->AsInteger(), 1234);  // banker's rounding of 1234.5

  auto* d = static_cast<TDateTimeField*>(fx.F("D"));
  d->SetAsDateTime(EncodeDate(2024, 3, 5) + 0.75);  // a date field keeps the date only
  EXPECT_DOUBLE_EQ(d->AsDateTime(), EncodeDate(2024, 3, 5));
  d->SetDisplayFormat("mm/yyyy");
  EXPECT_EQ(d->DisplayText(), "03/2024");
  EXPECT_EQ(d->Text(), "05/03/2024");

  auto* l = static_cast<TBooleanField*>(fx.F("L"));
  l->SetDisplayValues("Sim;Não");
  l->SetText("não");
  EXPECT_FALSE(l->AsBoolean());
  EXPECT_EQ(l->DisplayText(), "Não");

  auto* b = fx.F("B");
  b->SetAsFloat(0.1 + 0.2);
  EXPECT_EQ(b->Value().kind(), Variant::Kind::Curr);
  EXPECT_EQ(b->AsCurrency(), Currency::FromRaw(3000));

  fx.F("BL")->SetAsString(std::string("a\0b", 3));
  EXPECT_EQ(fx.F("BL")->AsString().size(), 3u);
  EXPECT_EQ(fx.F("BL")->DisplayText(), "(BLOB)");
  EXPECT_TRUE(fx.F("M")->IsNull());
  EXPECT_EQ(fx.F("M")->DisplayText(), "(memo)");

  // Setting by Variant converts to the field's kind; Null clears.
  fx.F("I")->SetValue(Variant("15"));
  EXPECT_EQ(fx.F("I")->Value().kind(), Variant::Kind::Int);
  fx.F("S")->SetValue(Variant(12));
  EXPECT_EQ(fx.F("S")->AsString(), "12");
  fx.F("S")->SetValue(Variant());
  EXPECT_TRUE(fx.F("S")->IsNull());
}

TEST(DatasetFields, EventsAndCalculatedFields) {
  TClientDataSet ds;
  ds.FieldDefs().Add("QTDE", ftInteger);
  ds.FieldDefs().Add("PRECO", ftFloat);
  auto* qtde = new TIntegerField(&ds);
  qtde->SetFieldName("QTDE");
  qtde->SetDataSet(&ds);
  auto* preco = new TFloatField(&ds);
  preco->SetFieldName("PRECO");
  preco->SetDataSet(&ds);
  auto* total = new TFloatField(&ds);
  total->SetFieldName("TOTAL");
  total->SetFieldKind(fkCalculated);
  total->SetDataSet(&ds);
  int calcs = 0;
  ds.OnCalcFields = [&](TDataSet* d) {
    ++calcs;
    d->FieldByName("TOTAL")->SetAsFloat(d->FieldByName("QTDE")->AsFloat() * d->FieldByName("PRECO")->AsFloat());
  };
  std::vector<std::string> changes;
  qtde->OnChange = [&](TField* f) { changes.push_back(f->AsString()); };
  qtde->OnValidate = [](TField* f) {
    if (f->AsInteger() < 0) throw EDatabaseError("Quantidade negativa");
  };
  ds.CreateDataSet();
  ds.Append();
  qtde->SetAsInteger(3);
  preco->SetAsFloat(2.5);
  EXPECT_DOUBLE_EQ(total->AsFloat(), 7.5);  // recalculated on each change
  EXPECT_THROW(qtde->SetAsInteger(-1), EDatabaseError);
  EXPECT_EQ(qtde->AsInteger(), 3);  // the refused value is not kept
  EXPECT_THROW(total->SetAsFloat(1), EDatabaseError);  // calculated fields are written only by OnCalcFields
  ds.Post();
  ds.Append();
  qtde->SetAsInteger(2);
  preco->SetAsFloat(1);
  ds.Post();
  ds.First();
  EXPECT_DOUBLE_EQ(total->AsFloat(), 7.5);
  ds.Next();
  EXPECT_DOUBLE_EQ(total->AsFloat(), 2.0);
  EXPECT_EQ(changes, (std::vector<std::string>{"3", "2"}));
  EXPECT_GT(calcs, 0);
  // A filter can read the calculated field.
  ds.SetFilter("TOTAL > 5");
  ds.SetFiltered(true);
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_DOUBLE_EQ(total->AsFloat(), 7.5);

  // Persistent fields must exist among the definitions.
  TClientDataSet bad;
  bad.FieldDefs().Add("A", ftInteger);
  auto* x = new TIntegerField(&bad);
  x->SetFieldName("B");
  x->SetDataSet(&bad);
  EXPECT_THROW(bad.CreateDataSet(), EDatabaseError);
  EXPECT_FALSE(bad.Active());
}

TEST(DatasetFields, FieldByNameAndDefinitions) {
  Fixture fx;
  fx.ds.SetName("tbTeste");
  EXPECT_EQ(fx.ds.FieldByName("s"), fx.ds.FindField("S"));
  EXPECT_EQ(fx.ds.FindField("NADA"), nullptr);
  try {
    fx.ds.FieldByName("NADA");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "tbTeste: Campo 'NADA' não encontrado");
  }
  EXPECT_EQ(fx.ds.FieldCount(), 12);
  EXPECT_EQ(fx.F("S")->Size(), 5);
  EXPECT_EQ(fx.F("C")->ClassName(), "TCurrencyField");
  EXPECT_EQ(fx.F("M")->ClassName(), "TMemoField");
  EXPECT_EQ(fx.F("I")->Index(), 1);
  EXPECT_EQ(fx.F("I")->DisplayLabel(), "I");
  fx.F("I")->SetDisplayLabel("Inteiro");
  fx.F("I")->SetRequired(true);
  try {
    fx.ds.Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("O campo 'Inteiro' deve ter um valor"), std::string::npos);
  }
  EXPECT_THROW(fx.ds.FieldDefs().Add("s", ftInteger), EDatabaseError);
}

TEST(DatasetFields, DefinitionsFromColumnsAndClearingFields) {
  struct Case {
    TDbDataType type;
    int size, scale;
    TFieldType field;
    int defSize;
    const char* cls;
  };
  std::vector<Case> cases = {
      {TDbDataType::dtInt16, 0, 0, ftSmallint, 0, "TSmallintField"},
      {TDbDataType::dtInt32, 0, 0, ftInteger, 0, "TIntegerField"},
      {TDbDataType::dtInt64, 0, 0, ftLargeint, 0, "TLargeintField"},
      {TDbDataType::dtDouble, 0, 0, ftFloat, 0, "TFloatField"},
      {TDbDataType::dtCurrency, 0, 0, ftCurrency, 0, "TCurrencyField"},
      {TDbDataType::dtBCD, 0, 4, ftBCD, 4, "TBCDField"},
      {TDbDataType::dtDate, 0, 0, ftDate, 0, "TDateField"},
      {TDbDataType::dtDateTimeStamp, 0, 0, ftTimeStamp, 0, "TSQLTimeStampField"},
      {TDbDataType::dtAnsiString, 60, 0, ftString, 60, "TStringField"},
      {TDbDataType::dtMemo, 0, 0, ftMemo, 0, "TMemoField"},
      {TDbDataType::dtMemoHandle, 0, 0, ftOraClob, 0, "TMemoField"},
      {TDbDataType::dtBlob, 0, 0, ftBlob, 0, "TBlobField"},
  };
  TClientDataSet ds;
  for (size_t i = 0; i < cases.size(); ++i) {
    TDbColumn col;
    col.Name = "C" + std::to_string(i);
    col.DataType = cases[i].type;
    col.Size = cases[i].size;
    col.Scale = cases[i].scale;
    TFieldDef* d = AddFieldDefForColumn(ds.FieldDefs(), col);
    EXPECT_EQ(d->DataType, cases[i].field) << i;
    EXPECT_EQ(d->Size, cases[i].defSize) << i;
  }
  ds.CreateDataSet();
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(ds.Fields()[int(i)]->ClassName(), cases[i].cls) << i;
  EXPECT_EQ(ds.FieldByName("C8")->Size(), 60);

  // Clearing the fields of a closed dataset frees its own fields and lets others go.
  TComponent owner;
  auto* kept = new TStringField(&owner);
  kept->SetFieldName("C8");
  EXPECT_THROW(kept->SetDataSet(&ds), EDatabaseError);  // not while open
  EXPECT_THROW(ds.Fields().Clear(), EDatabaseError);
  ds.Close();
  kept->SetDataSet(&ds);
  ds.Fields().Clear();
  EXPECT_EQ(ds.FieldCount(), 0);
  EXPECT_EQ(kept->DataSet(), nullptr);
  ds.FieldDefs().Clear();
  EXPECT_THROW(ds.CreateDataSet(), EDatabaseError);  // nothing to build from
}
