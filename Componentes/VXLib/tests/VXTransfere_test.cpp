#include <gtest/gtest.h>

#include "VXFields.h"
#include "VXTransfere.h"
#include "vcl/memds.h"

namespace {

template <class F>
F* AddField(vcl::TDataSet& ds, const char* name) {
  auto* f = new F(&ds);
  f->SetFieldName(name);
  f->SetDataSet(&ds);
  return f;
}

// Currency fields become floats whatever their display flag and whatever the destination's class;
// the rows follow by position.
TEST(VXTransfere, CurrencyAlwaysBecomesFloat) {
  vcl::TClientDataSet origem;
  AddField<vcl::TIntegerField>(origem, "CODIGO");
  AddField<TVXFloatField>(origem, "VALOR");         // currency display off
  AddField<vcl::TCurrencyField>(origem, "PRECO");  // currency display on
  origem.CreateDataSet();
  origem.AppendRecordValues({vcl::Variant(7LL), vcl::Variant(1234.5), vcl::Variant(2.75)});

  vcl::TClientDataSet cds;
  cds.FieldDefs().Add("VELHO", vcl::ftInteger);
  cds.CreateDataSet();
  cds.AppendRecordValues({vcl::Variant(1LL)});
  vcl::TDataSet plain;

  VXTransfere::TTransDataSet t;
  t.SetTabelaOrigem(&origem);
  for (vcl::TDataSet* destino : {static_cast<vcl::TDataSet*>(&cds), &plain}) {
    t.SetTabelaDestino(destino);
    t.CriaCampos();
    ASSERT_EQ(destino->FieldDefs().Count(), 3);
    EXPECT_EQ(destino->FieldDefs()[1]->DataType, vcl::ftFloat);
    EXPECT_EQ(destino->FieldDefs()[2]->DataType, vcl::ftFloat);
  }

  cds.CreateDataSet();
  t.SetTabelaDestino(&cds);
  t.TransfereDados();
  ASSERT_EQ(cds.RecordCount(), 1);
  EXPECT_EQ(cds.FieldByName("CODIGO")->AsInteger(), 7);
  EXPECT_DOUBLE_EQ(cds.FieldByName("PRECO")->AsFloat(), 2.75);
  EXPECT_EQ(cds.FieldByName("PRECO")->DataType(), vcl::ftFloat);
  EXPECT_FALSE(cds.ControlsDisabled());
}

}  // namespace
