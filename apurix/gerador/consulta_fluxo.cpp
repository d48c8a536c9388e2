#include "consulta_fluxo.h"

#include "VXDataInternal.h"
#include "vcl/dbdriver.h"

namespace apurix {

TConsultaFluxo::~TConsultaFluxo() {
  cursor_.reset();
  stmt_.reset();
}

void TConsultaFluxo::AbreFluxo() {
  Close();
  fluxo_ = true;
  try {
    Open();
  } catch (...) {
    fluxo_ = false;
    throw;
  }
  fluxo_ = false;
}

void TConsultaFluxo::OpenCursor(bool InfoQuery) {
  if (!fluxo_) {
    TVXQuery::OpenCursor(InfoQuery);
    fim_ = IsEmpty();
    return;
  }
  const vcl::String texto = TextoExecucao();
  stmt_ = RequireDatabase().Driver()->Prepare(texto);
  cursor_ = stmt_->Open();
  vxdata::DefineFields(FieldDefs(), cursor_->Columns());
  ClearRows();
  fim_ = false;
  LeLinha();
}

bool TConsultaFluxo::LeLinha() {
  vcl::TRecordValues linha;
  if (!cursor_ || !cursor_->Fetch(linha)) {
    fim_ = true;
    if (cursor_) cursor_->Close();
    cursor_.reset();
    stmt_.reset();
    ClearRows();
    return false;
  }
  ClearRows();
  LoadRow(std::move(linha));
  return true;
}

bool TConsultaFluxo::Avanca() {
  if (fim_) return false;
  if (!cursor_) {  // opened as a whole: walk the rows held
    Next();
    fim_ = Eof();
    return !fim_;
  }
  const bool ok = LeLinha();
  First();
  return ok;
}

void TConsultaFluxo::InternalClose() {
  if (cursor_) cursor_->Close();
  cursor_.reset();
  stmt_.reset();
  fim_ = true;
  TVXQuery::InternalClose();
}

}  // namespace apurix
