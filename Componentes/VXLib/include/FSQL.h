// SQL fragments in the shape of a named database: Firebird, or (any other name) Oracle.
// Older than the portable dialect of VXDialect.h; kept for code that still asks for fragments.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/classes.h"

namespace vx {

class TFSQL : public vcl::TObject {
public:
  // The database counts as Firebird when its name, upper-cased, contains "FIREBIRD".
  static bool EhFirebird(const std::string& banco);

  // pSelect limited to pQtd rows. pTpSelect 'E' wraps the select (limits the sorted result);
  // any other character puts the row condition into it.
  static std::string SelectPrimeiros(const std::string& banco, const std::string& pSelect, int64_t pQtd,
                                     char pTpSelect);
  static std::string SelectList(const std::string& banco, const std::string& sCampo,
                                const std::string& sDelimitador, const std::string& sOrdem);
  static std::string SelectSemanaAno(const std::string& banco, const std::string& sCampo);
  static std::string SelectDiaSemana(const std::string& banco, const std::string& sCampo);
  static std::string SelectDiasEntre(const std::string& banco, const std::string& sData1,
                                     const std::string& sData2);
  static std::string TabelaVirtual(const std::string& banco);
  static std::string InsereData(const std::string& banco, vcl::TDateTime dDataHora);
  static std::string InsereHora(const std::string& banco, vcl::TDateTime dDataHora, bool bTimeStamp);
  static std::string SelectTimeStamp(const std::string& banco, const std::string& sData,
                                     const std::string& sHora, const std::string& sTimeStamp);

  std::string ClassName() const override { return "TFSQL"; }
};

}  // namespace vx
