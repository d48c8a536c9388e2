// Copies the structure and the rows of one dataset into another, for the dashboard widget's worker.
// Every currency field of the source becomes a float field of the destination.
//
//   VXTransfere::TTransDataSet t;
//   t.SetTabelaOrigem(&query);
//   t.SetTabelaDestino(&cds);
//   t.CriaCampos();
//   cds.CreateDataSet();
//   t.TransfereDados();
//
// The copier of modCommon (TTransfere.h) differs only in its currency rule; both run the steps of
// namespace vx below.
#pragma once

#include "vcl/classes.h"

namespace vcl {
class TDataSet;
}

namespace VXTransfere {

class TTransDataSet : public vcl::TObject {
public:
  // Neither dataset is owned.
  vcl::TDataSet* TabelaOrigem() const { return origem_; }
  void SetTabelaOrigem(vcl::TDataSet* Value) { origem_ = Value; }
  vcl::TDataSet* TabelaDestino() const { return destino_; }
  void SetTabelaDestino(vcl::TDataSet* Value) { destino_ = Value; }

  // Gives the destination the field definitions of the source (the destination is emptied and
  // closed first); currency fields are defined as floats.
  void CriaCampos();
  // Appends every row of the source to the destination; fields are matched by position and every
  // value passes through its text.
  void TransfereDados();

private:
  vcl::TDataSet* origem_ = nullptr;
  vcl::TDataSet* destino_ = nullptr;
};

}  // namespace VXTransfere

namespace vx {

// Which currency fields of the source are defined as floats in the destination.
enum class TMoedaComoFloat {
  Sempre,               // every one
  ClientSemSimbolo,     // in a client dataset, those whose currency display flag is off
};

// The two steps of a dataset copier; each does nothing when either dataset is missing. Errors of the
// datasets pass to the caller; rows appended before one stay, and the controls are resumed.
void CriaCamposCopia(vcl::TDataSet* origem, vcl::TDataSet* destino, TMoedaComoFloat regra);
void TransfereLinhas(vcl::TDataSet* origem, vcl::TDataSet* destino);

}  // namespace vx
