// Copies the structure and the rows of one dataset into another (typically a query result into a
// client dataset that a screen then edits, sorts or prints).
//
//   TTransDataSet t;
//   t.SetTabelaOrigem(&query);
//   t.SetTabelaDestino(&cds);
//   t.CriaCampos();
//   cds.CreateDataSet();
//   t.TransfereDados();
#pragma once

#include "vcl/db.h"

class TTransDataSet : public vcl::TObject {
public:
  vcl::TDataSet* TabelaOrigem() const { return origem_; }
  void SetTabelaOrigem(vcl::TDataSet* Value) { origem_ = Value; }
  vcl::TDataSet* TabelaDestino() const { return destino_; }
  void SetTabelaDestino(vcl::TDataSet* Value) { destino_ = Value; }

  // Gives the destination the field definitions of the source (the destination is emptied and
  // closed first). A currency field becomes a float in a client dataset when its currency
  // display flag is off.
  void CriaCampos();
  // Appends every row of the source to the destination; fields are matched by position and every
  // value passes through its text.
  void TransfereDados();

private:
  vcl::TDataSet* origem_ = nullptr;
  vcl::TDataSet* destino_ = nullptr;
};
