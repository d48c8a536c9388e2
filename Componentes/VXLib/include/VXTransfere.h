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
// The copier of modCommon (TTransfere.h) differs only in its currency rule; both are vx::TCopiaDataSet.
#pragma once

#include "vcl/classes.h"

namespace vcl {
class TDataSet;
}

namespace vx {

// Which currency fields of the source are defined as floats in the destination.
enum class TMoedaComoFloat {
  Sempre,            // every one
  ClientSemSimbolo,  // in a client dataset, those whose currency display flag is off
};

class TCopiaDataSet : public vcl::TObject {
public:
  // Neither dataset is owned.
  vcl::TDataSet* TabelaOrigem() const { return origem_; }
  void SetTabelaOrigem(vcl::TDataSet* Value) { origem_ = Value; }
  vcl::TDataSet* TabelaDestino() const { return destino_; }
  void SetTabelaDestino(vcl::TDataSet* Value) { destino_ = Value; }

  // Gives the destination the field definitions of the source (the destination is emptied and
  // closed first); currency fields as the copier's rule says.
  void CriaCampos();
  // Appends every row of the source to the destination; fields are matched by position and every
  // value passes through its text.
  // Both do nothing when either dataset is missing. Errors of the datasets pass to the caller; rows
  // appended before one stay, and the data-aware controls are resumed.
  void TransfereDados();

protected:
  explicit TCopiaDataSet(TMoedaComoFloat regra) : regra_(regra) {}

private:
  TMoedaComoFloat regra_;
  vcl::TDataSet* origem_ = nullptr;
  vcl::TDataSet* destino_ = nullptr;
};

}  // namespace vx

namespace VXTransfere {

class TTransDataSet : public vx::TCopiaDataSet {
public:
  TTransDataSet() : TCopiaDataSet(vx::TMoedaComoFloat::Sempre) {}
};

}  // namespace VXTransfere
