#include "apurix/efd_blocos.h"

#include <cstdio>

namespace apurix {

namespace {
String Dois(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}
}  // namespace

String VersaoLeiauteToStr(int AValue) {
  if (AValue < vlVersao100 || AValue > vlVersao116) return {};
  char b[8];
  std::snprintf(b, sizeof b, "%03d", AValue + 1);
  return b;
}

String IndPerfilToStr(int AValue) {
  static const char* k[] = {"A", "B", "C", "D"};
  return AValue >= 0 && AValue < 4 ? k[AValue] : "";
}

String CodSitToStr(TEfdCodSit AValue) { return Dois(AValue); }
String GrupoTensaoToStr(TEfdGrupoTensao AValue) { return AValue == gtNenhum ? String() : Dois(AValue); }
String IndOperToStr(TEfdIndOper AValue) { return std::to_string(int(AValue)); }
String IndPrePagoToStr(TEfdIndicadorFormaPagto AValue) { return std::to_string(int(AValue)); }
String TipoFaturamentoToStr(TEfdTipoFaturamentoDocumentoEletronico AValue) { return std::to_string(int(AValue)); }
String IndEmitMaisUmToStr(TEfdIndEmit AValue) { return std::to_string(int(AValue) + 1); }

String MovimentoBensToStr(TEfdMovimentoBens AValue) {
  static const char* k[] = {"SI", "IM", "IA", "CI", "MC", "BA", "AT", "PE", "OT"};
  return AValue <= mbcOT ? k[AValue] : "";
}

String FinEmissaoFaturaToStr(int AValue) {
  switch (AValue) {
    case ffcNaoDefinida: return "";
    case ffcNormal: return "0";
    case ffcSubstituicao: return "3";
    case ffcAjuste: return "4";
  }
  throw EEfdApurixException("TEfdFinEmissaoFaturaEletronica com valor inválido");
}

String MotivoRessarcimentoToStr(TMotivoRessarcimentoC176 AValue) {
  if (AValue >= mrMotivo1 && AValue <= mrMotivo6) return std::to_string(int(AValue));
  if (AValue == mrMotivo9) return "9";
  return "";
}

String IndDeducaoToStr(TEfdIndicadorDeducao AValue) {
  static const char* k[] = {"0", "1", "2", "9"};
  return AValue <= tidOutros ? k[AValue] : "";
}
String IndProcessoToStr(TEfdIndicadorProcesso AValue) {
  static const char* k[] = {"0", "1", "2", "9"};
  return AValue <= tipOutros ? k[AValue] : "";
}
String IndObrigacaoToStr(TEfdIndicadorObrigacao AValue) {
  static const char* k[] = {"0", "1", "2"};
  return AValue <= tioISSUniprofissionais ? k[AValue] : "";
}

int TpLigacaoToInt(TEfdTpLigacao AValue) { return int(AValue); }

String FinalidadeEmissaoToStr(int AValue) {
  switch (AValue) {
    case fedcNaoDefinida: return "";
    case fedcNormal: return "1";
    case fedcSubstituicao: return "2";
    case fedcNormalComAjuste: return "3";
  }
  throw EEfdApurixException("TEfdFinalidadeEmissaoDocumentoEletronico com valor inválido.");
}

int IndDestinatarioToInt(int AValue) {
  switch (AValue) {
    case iedaContribuinteICMS: return 1;
    case iedaContribuinteIsentoInscricaoCadastroICMS: return 2;
    case iedaNaoContribuinte: return 9;
  }
  throw EEfdApurixException("TEfdIndicadorDestinatarioAcessante com valor inválido.");
}

namespace {
const char* const kCstPisCofins[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                     "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                     "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
const char* const kCstIpi[] = {"00", "01", "02", "03", "04", "05", "49", "50", "51", "52", "53", "54", "55", "99"};
}  // namespace

// Outside the tables the code is empty.
String CstPisToStr(int AIndex) { return AIndex >= 0 && AIndex < 33 ? kCstPisCofins[AIndex] : ""; }
String CstCofinsToStr(int AIndex) { return CstPisToStr(AIndex); }
String CstIpiToStr(int AIndex) { return AIndex >= 0 && AIndex < 14 ? kCstIpi[AIndex] : ""; }

String TipoItemToStr(TEfdTipoItem AValue) {
  if (AValue == tiOutras) return "99";
  return AValue <= tiOutrosInsumos ? Dois(AValue) : "";
}

String IndFrtC100ToStr(TEfdIndFrt AValue, TDateTime DT_INI) {
  static const char* antes2012[] = {"1", "2", "0", "1", "2", "9", ""};
  static const char* ate2017[] = {"0", "1", "2", "0", "1", "9", ""};
  static const char* desde2018[] = {"0", "1", "2", "3", "4", "9", ""};
  if (AValue > tfNenhum) return "";
  if (DT_INI < EfdEncodeDate(2012, 1, 1)) return antes2012[AValue];
  if (DT_INI < EfdEncodeDate(2018, 1, 1)) return ate2017[AValue];
  return desde2018[AValue];
}

String IndFrtD100ToStr(TEfdIndFrt AValue, TDateTime DT_INI) {
  static const char* antes[] = {"1", "2", "0", "1", "2", "9", ""};
  static const char* depois[] = {"0", "1", "2", "0", "1", "9", ""};
  if (AValue > tfNenhum) return "";
  return DT_INI < EfdEncodeDate(2012, 7, 1) ? antes[AValue] : depois[AValue];
}

// Before 07/2012 "others" has no code of its own and is written 9 (no payment); from then on
// "no payment" is written 2 (others), the closest code of each period's table.
String IndPgtoToStr(TEfdIndPgto AValue, TDateTime DT_INI) {
  bool antes = DT_INI < EfdEncodeDate(2012, 7, 1);
  switch (AValue) {
    case tpVista: return "0";
    case tpPrazo: return "1";
    case tpOutros: return antes ? "9" : "2";
    case tpSemPagamento: return antes ? "9" : "2";
    case tpNenhum: return "";
  }
  return "";
}

}  // namespace apurix
