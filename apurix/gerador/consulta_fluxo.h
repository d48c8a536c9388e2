// A query read one row at a time: the rows are fetched from the open cursor as the caller moves on,
// so only the current row is held, however many the statement gives.
#pragma once

#include <memory>

#include "VXQuery.h"

namespace vcl {
class IDbStatement;
class IDbCursor;
}  // namespace vcl

namespace apurix {

class TConsultaFluxo : public TVXQuery {
public:
  using TVXQuery::TVXQuery;
  ~TConsultaFluxo() override;
  // Opens the statement showing its first row (none when it gives no rows).
  void AbreFluxo();
  // Moves to the next row; false, with no row shown, after the last one.
  bool Avanca();
  bool Fim() const { return fim_; }

protected:
  void OpenCursor(bool InfoQuery = false) override;
  void InternalClose() override;

private:
  bool LeLinha();
  bool fluxo_ = false, fim_ = true;
  std::unique_ptr<vcl::IDbStatement> stmt_;
  std::unique_ptr<vcl::IDbCursor> cursor_;
};

}  // namespace apurix
