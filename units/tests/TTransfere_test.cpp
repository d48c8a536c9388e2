#include <gtest/gtest.h>

#include "TTransfere.h"
#include "VXFields.h"
#include "vcl/memds.h"

using vcl::String;

namespace {

template <class F>
F* AddField(vcl::TDataSet& ds, const char* name, int size = 0) {
  auto* f = new F(&ds);
  f->SetFieldName(name);
  if (size) f->SetSize(size);
  f->SetDataSet(&ds);
  return f;
}

class TTransfereTest : public ::testing::Test {
protected:
  void SetUp() override {
    AddField<vcl::TIntegerField>(origem, "CODIGO");
    AddField<vcl::TStringField>(origem, "NOME")->SetSize(0);
    AddField<TVXFloatField>(origem, "VALOR");     // currency display off
    AddField<vcl::TCurrencyField>(origem, "PRECO");
    AddField<vcl::TDateField>(origem, "DATA");
    origem.CreateDataSet();
    // The destination held other rows and fields before.
    destino.FieldDefs().Add("VELHO", vcl::ftInteger);
    destino.CreateDataSet();
    destino.AppendRecordValues({vcl::Variant(1LL)});
    destino.SetIndexFieldNames("VELHO");
    t.SetTabelaOrigem(&origem);
    t.SetTabelaDestino(&destino);
  }
  vcl::TClientDataSet origem, destino;
  TTransDataSet t;
};

TEST_F(TTransfereTest, CopiesStructureAndRowsByPositionThroughText) {
  origem.Append();
  origem.FieldByName("CODIGO")->SetAsInteger(7);
  origem.FieldByName("NOME")->SetAsString("Zé");
  origem.FieldByName("VALOR")->SetAsFloat(1234.5);
  origem.FieldByName("PRECO")->SetAsFloat(2.75);
  origem.FieldByName("DATA")->SetAsDateTime(vcl::EncodeDate(2024, 2, 29));
  origem.Post();
  origem.Append();
  origem.FieldByName("CODIGO")->SetAsInteger(8);
  origem.Post();

  t.CriaCampos();
  EXPECT_FALSE(destino.Active());
  EXPECT_EQ(destino.IndexFieldNames(), "");
  ASSERT_EQ(destino.FieldDefs().Count(), 5);
  EXPECT_EQ(destino.FieldDefs()[1]->Size, 1);
  EXPECT_EQ(destino.FieldDefs()[2]->DataType, vcl::ftFloat);     // TVXFloatField
  EXPECT_EQ(destino.FieldDefs()[3]->DataType, vcl::ftCurrency);  // a true currency field
  EXPECT_EQ(destino.FieldDefs()[4]->DataType, vcl::ftDate);
  destino.CreateDataSet();
  t.TransfereDados();
  ASSERT_EQ(destino.RecordCount(), 2);
  destino.First();
  EXPECT_EQ(destino.FieldByName("CODIGO")->AsInteger(), 7);
  EXPECT_DOUBLE_EQ(destino.FieldByName("VALOR")->AsFloat(), 1234.5);
  EXPECT_DOUBLE_EQ(destino.FieldByName("PRECO")->AsFloat(), 2.75);
  EXPECT_EQ(destino.FieldByName("DATA")->AsDateTime(), vcl::EncodeDate(2024, 2, 29));
  destino.Next();
  EXPECT_EQ(destino.FieldByName("CODIGO")->AsInteger(), 8);
  EXPECT_TRUE(destino.FieldByName("DATA")->IsNull());
  EXPECT_FALSE(destino.ControlsDisabled());
  EXPECT_FALSE(origem.ControlsDisabled());
}

TEST_F(TTransfereTest, EmptySourceGivesTheStructureOnly) {
  t.CriaCampos();
  destino.CreateDataSet();
  t.TransfereDados();
  EXPECT_EQ(destino.FieldCount(), 5);
  EXPECT_TRUE(destino.IsEmpty());
}

TEST_F(TTransfereTest, CurrencyStaysOutsideAClientDataSetAndControlsResumeAfterAFailure) {
  vcl::TDataSet plain;
  t.SetTabelaDestino(&plain);
  t.CriaCampos();
  EXPECT_EQ(plain.FieldDefs()[2]->DataType, vcl::ftCurrency);

  // A text the destination cannot take: the error passes, earlier rows stay, controls resume.
  vcl::TClientDataSet ruim;
  ruim.FieldDefs().Add("CODIGO", vcl::ftInteger);
  ruim.FieldDefs().Add("NOME", vcl::ftInteger);
  ruim.FieldDefs().Add("VALOR", vcl::ftFloat);
  ruim.FieldDefs().Add("PRECO", vcl::ftFloat);
  ruim.FieldDefs().Add("DATA", vcl::ftDate);
  ruim.CreateDataSet();
  origem.AppendRecordValues({vcl::Variant(1LL), vcl::Variant(String("1"))});
  origem.AppendRecordValues({vcl::Variant(2LL), vcl::Variant(String("dois"))});
  t.SetTabelaDestino(&ruim);
  EXPECT_ANY_THROW(t.TransfereDados());
  EXPECT_EQ(ruim.RecordCount(), 1);
  EXPECT_FALSE(ruim.ControlsDisabled());
  EXPECT_FALSE(origem.ControlsDisabled());
}

}  // namespace
