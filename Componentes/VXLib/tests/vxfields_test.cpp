// The system's numeric and memo field classes.
#include <gtest/gtest.h>

#include "VXFields.h"
#include "vcl/memds.h"

using namespace vcl;

TEST(VXFields, FloatFieldIsAPlainNumberWithBoundedSize) {
  TClientDataSet ds;
  auto* f = new TVXFloatField(&ds);
  f->SetFieldName("VALOR");
  f->SetDataSet(&ds);
  EXPECT_FALSE(f->Currency());
  EXPECT_EQ(f->DataType(), ftCurrency);
  EXPECT_NE(dynamic_cast<TFloatField*>(f), nullptr);
  for (int size : {0, 2, 32}) EXPECT_NO_THROW(f->SetSize(size)) << size;
  for (int size : {33, 100}) {
    EXPECT_THROW(f->SetSize(size), EDatabaseError) << size;
    EXPECT_EQ(f->Size(), 32);
  }
  ds.CreateDataSet();
  ds.Append();
  f->SetText("1234,5");
  EXPECT_EQ(f->DisplayText(), "1234,5");  // no currency sign
  EXPECT_EQ(f->Value().kind(), Variant::Kind::Float);
  f->SetDisplayFormat("#,##0.00");
  EXPECT_EQ(f->DisplayText(), "1.234,50");
}

TEST(VXFields, BlobFieldIsAMemo) {
  TClientDataSet ds;
  auto* m = new TVXBlobField(&ds);
  m->SetFieldName("OBS");
  m->SetDataSet(&ds);
  EXPECT_EQ(m->DataType(), ftMemo);
  struct Case {
    TFieldType in, out;
  };
  for (Case c : {Case{ftOraClob, ftMemo}, Case{ftWideMemo, ftWideMemo}, Case{ftMemo, ftMemo}}) {
    m->SetFieldType(c.in);
    EXPECT_EQ(m->DataType(), c.out) << FieldTypeName(c.in);
  }
  m->SetFieldType(ftMemo);
  ds.CreateDataSet();
  ds.Append();
  m->SetAsString("texto longo\r\ncom linhas");
  ds.Post();
  EXPECT_EQ(m->AsString(), "texto longo\r\ncom linhas");
  EXPECT_EQ(m->Value().kind(), Variant::Kind::Text);
}
