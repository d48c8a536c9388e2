#include "VXFields.h"

TVXFloatField::TVXFloatField(vcl::TComponent* AOwner) : vcl::TCurrencyField(AOwner) { SetCurrency(false); }

void TVXFloatField::CheckTypeSize(int size) {
  if (size < 0 || size > 32) throw vcl::EDatabaseError("Tamanho de campo inválido");
}

TVXBlobField::TVXBlobField(vcl::TComponent* AOwner) : vcl::TMemoField(AOwner) { SetDataType(vcl::ftMemo); }

void TVXBlobField::SetFieldType(vcl::TFieldType t) {
  vcl::TMemoField::SetFieldType(t == vcl::ftOraClob ? vcl::ftMemo : t);
}
