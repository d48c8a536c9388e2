// Copies the structure and the rows of one dataset into another (typically a query result into a
// client dataset that a screen then edits, sorts or prints).
//
//   TTransDataSet t;
//   t.SetTabelaOrigem(&query);
//   t.SetTabelaDestino(&cds);
//   t.CriaCampos();
//   cds.CreateDataSet();
//   t.TransfereDados();
//
// A currency field becomes a float only in a client dataset and only when its currency display flag
// is off (the system's numeric fields), so true currency fields keep their type. The steps are those
// of vx::TCopiaDataSet (VXTransfere.h).
#pragma once

#include "VXTransfere.h"

class TTransDataSet : public vx::TCopiaDataSet {
public:
  TTransDataSet() : TCopiaDataSet(vx::TMoedaComoFloat::ClientSemSimbolo) {}
};
