// SQL fragments for Firebird and Oracle.
#include "FSQL.h"

#include "vcl/sysutils.h"

namespace vx {

namespace {

std::string Q(const std::string& s) { return vcl::QuotedStr(s); }

// "MM/DD/YYYY" style patterns: month, day, year with the workstation's date separator.
std::string MesDiaAno(vcl::TDateTime d) { return vcl::FormatDateTime("mm/dd/yyyy", d); }
std::string DiaMesAno(vcl::TDateTime d) { return vcl::FormatDateTime("dd/mm/yyyy", d); }
// "MM/DD/YYYY tt": the date month first and the workstation's long time format.
std::string MesDiaAnoHora(vcl::TDateTime d) {
  return MesDiaAno(d) + " " + vcl::FormatDateTime(vcl::FormatSettings().LongTimeFormat, d);
}

}  // namespace

bool TFSQL::EhFirebird(const std::string& banco) {
  return vcl::UpperCase(banco).find("FIREBIRD") != std::string::npos;
}

std::string TFSQL::SelectPrimeiros(const std::string& banco, const std::string& pSelect, int64_t pQtd,
                                   char pTpSelect) {
  const std::string n = vcl::IntToStr(pQtd);
  if (EhFirebird(banco)) return "Select First " + n + " " + (pSelect.size() > 6 ? pSelect.substr(6) : "");
  const std::string s = vcl::Trim(pSelect);
  if (pTpSelect == 'E') return "select * from (" + s + ") where rownum <= " + n;
  const std::string lim = "rownum <= " + n;
  // Positions are sought in the trimmed select, the text the pieces are cut from.
  const std::string u = vcl::UpperCase(s);
  if (size_t w = u.find("WHERE"); w != std::string::npos)
    return s.substr(0, w + 5) + " " + lim + " and " + s.substr(w + 5);
  size_t g = u.find("GROUP BY");
  if (g == std::string::npos) g = u.find("ORDER BY");
  if (g != std::string::npos) return s.substr(0, g) + " where  " + lim + " " + s.substr(g);
  return s + " where " + lim;
}

std::string TFSQL::SelectList(const std::string& banco, const std::string& sCampo,
                              const std::string& sDelimitador, const std::string& sOrdem) {
  if (EhFirebird(banco)) return "LIST(" + sCampo + ", " + Q(sDelimitador) + ")";
  return "LISTAGG(" + sCampo + ", " + Q(sDelimitador) + ") WITHIN GROUP (ORDER BY " + sOrdem + ")";
}

std::string TFSQL::SelectSemanaAno(const std::string& banco, const std::string& sCampo) {
  if (EhFirebird(banco)) return "EXTRACT(WEEK FROM " + sCampo + ")";
  return "TO_CHAR(" + sCampo + "," + Q("IW") + ")";
}

std::string TFSQL::SelectDiaSemana(const std::string& banco, const std::string& sCampo) {
  if (EhFirebird(banco)) return "UDF_WEEKDAY(" + sCampo + ")";
  return "TO_CHAR(" + sCampo + "," + Q("D") + ")";
}

std::string TFSQL::SelectDiasEntre(const std::string& banco, const std::string& sData1,
                                   const std::string& sData2) {
  if (EhFirebird(banco)) return "DATEDIFF(DAY FROM " + sData1 + " TO " + sData2 + ")";
  return "TRUNC(" + sData2 + " - " + sData1 + ")";
}

std::string TFSQL::TabelaVirtual(const std::string& banco) {
  return EhFirebird(banco) ? "RDB$DATABASE" : "DUAL";
}

std::string TFSQL::InsereData(const std::string& banco, vcl::TDateTime dDataHora) {
  return EhFirebird(banco) ? MesDiaAno(dDataHora) : DiaMesAno(dDataHora);
}

std::string TFSQL::InsereHora(const std::string& banco, vcl::TDateTime dDataHora, bool bTimeStamp) {
  if (!EhFirebird(banco)) return MesDiaAnoHora(dDataHora);
  if (bTimeStamp) return "CAST(" + Q(MesDiaAnoHora(dDataHora)) + " AS TIMESTAMP)";
  return vcl::FormatDateTime("hh:nn:ss", dDataHora);
}

std::string TFSQL::SelectTimeStamp(const std::string& banco, const std::string& sData,
                                   const std::string& sHora, const std::string& sTimeStamp) {
  if (EhFirebird(banco)) return "CAST(" + sData + "||" + Q(" ") + "||" + sHora + " AS TIMESTAMP)";
  return sTimeStamp;
}

}  // namespace vx
