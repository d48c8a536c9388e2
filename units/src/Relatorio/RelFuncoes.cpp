// The template-function handler of report templates and its helpers.
#include "Funcoes/RelFuncoes.h"

#include <cmath>
#include <cstdlib>

#include "../Funcoes/Banco.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Digitos.h"
#include "Funcoes/Login.h"
#include "vcl/db.h"
#include "vcl/forms.h"
#include "vcl/paths.h"

namespace Funcoes {

using vcl::Variant;

namespace {

// Code points of a UTF-8 text (a byte that starts no valid sequence counts as itself).
std::vector<char32_t> CodePoints(const String& s) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
    bool ok = n > 0 && i + size_t(n) < s.size();
    for (int k = 1; ok && k <= n; ++k) ok = (static_cast<unsigned char>(s[i + size_t(k)]) & 0xC0) == 0x80;
    if (!ok) {
      out.push_back(c);
      ++i;
      continue;
    }
    char32_t cp = c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(n) + 1;
  }
  return out;
}

String Arg(const vcl::TprValues& p, size_t i) { return i < p.size() ? p[i].AsString() : String(); }

double ArgNum(const vcl::TprValues& p, size_t i) {
  if (i >= p.size()) return 0;
  if (p[i].IsNumeric()) return p[i].AsFloat();
  double d = 0;
  return vcl::TryStrToFloat(vcl::Trim(p[i].AsString()), d) ? d : 0;
}

int ArgInt(const vcl::TprValues& p, size_t i) { return static_cast<int>(std::trunc(ArgNum(p, i))); }

// Reads a number given as text (regional format) or as a value; 0 when it is none.
double TextoParaNumero(const Variant& v) {
  if (v.IsNumeric()) return v.AsFloat();
  double d = 0;
  return vcl::TryStrToFloat(vcl::Trim(v.AsString()), d) ? d : 0;
}

String Formata(const String& texto, int n) {
  const int p = vcl::Pos(".", texto);
  if (p == 0) return texto + "." + String(size_t(std::max(n, 0)), '0');
  const int dec = vcl::Length(texto) - p;
  return dec >= n ? texto : texto + String(size_t(n - dec), '0');
}

String Chr1(const String& texto) {
  const int code = static_cast<int>(vcl::StrToInt(vcl::Trim(texto)));
  if (code >= 0 && code < 256) return vcl::Win1252ToUtf8(String(1, static_cast<char>(code)));
  return vcl::StringOfChar(static_cast<char32_t>(code), 1);
}

String DataExtenso(const String& d) {
  int64_t mes = 0;
  if (!vcl::TryStrToInt(vcl::Copy(d, 4, 2), mes) || mes < 1 || mes > 12) return {};
  return vcl::Copy(d, 1, 2) + " de " + NomeMesRel(int(mes)) + " de " + vcl::Copy(d, 7, 4);
}

void Filtra(const String& form, const String& dataset, const String& filtro) {
  vcl::TComponent* f = vcl::Application ? vcl::Application->FindComponent(form) : nullptr;
  if (!f && vcl::Screen)
    for (int i = 0; i < vcl::Screen->FormCount(); ++i)
      if (vcl::SameText(vcl::Screen->Forms(i)->Name(), form)) f = vcl::Screen->Forms(i);
  if (!f) return;
  auto* ds = dynamic_cast<vcl::TDataSet*>(f->FindComponent(dataset));
  if (!ds) return;
  ds->SetFiltered(false);
  ds->SetFilter(filtro);
  ds->SetFiltered(true);
}

}  // namespace

String NomeMesRel(int Mes) { return Mes >= 1 && Mes <= 12 ? NomeMes[Mes - 1] : String(); }

uint16_t CRC16CCITT(const String& Texto) {
  uint16_t crc = 0xFFFF;
  for (char32_t c : CodePoints(Texto)) {
    crc ^= static_cast<uint16_t>((c & 0xFF) << 8);
    for (int b = 0; b < 8; ++b) crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
  }
  return crc;
}

String CalculaCRC16(const String& Texto) { return Texto + vcl::IntToHex(CRC16CCITT(Texto), 4); }

String CalculaParcelas(const String& Prazos, vcl::TDateTime Base, double Total) {
  const String termos = vcl::Trim(Prazos);
  int n = 0;
  for (int i = 1; i <= vcl::Length(termos); i += 3) {
    if (vcl::Trim(vcl::Copy(termos, i, 3)).empty()) break;
    ++n;
  }
  if (n == 0) throw vcl::EZeroDivide("Divisão por zero");
  const double valor = Total / n;
  String r = "Parcela   Vencimento   Valor\r";
  int num = 0;
  for (int i = 1; i <= vcl::Length(termos); i += 3) {
    const String campo = vcl::Trim(vcl::Copy(termos, i, 3));
    if (campo.empty()) continue;
    ++num;
    r += vcl::PadLeft(vcl::IntToStr(num), 2, '0') + String(8, ' ') +
         vcl::DateToStr(Base + double(vcl::StrToInt(campo))) + String(3, ' ') + vcl::FormatFloat("R$ #,##0.00", valor) +
         "\r";
  }
  return r;
}

String BuscaDescricaoRel(const String& Raiz, const String& Descricao, const String& Chave, const String& Valores) {
  if (vcl::Trim(vcl::StringReplace(Valores, "'", "")).empty()) return {};
  String itens;
  for (String item : vcl::SplitString(Valores, ",")) {
    item = vcl::Trim(item);
    if (item.size() >= 2 && item.front() == '\'' && item.back() == '\'') item = item.substr(1, item.size() - 2);
    if (!itens.empty()) itens += ",";
    itens += vcl::QuotedStr(item);
  }
  try {
    const String sql = "SELECT LIST[" + Descricao + ",', '," + Descricao + "] AS DESCRICAO FROM " + DBLocal(Raiz) +
                       " WHERE " + Chave + " IN (" + itens + ")";
    auto r = bd::Abre(DadosFuncoes().Database(), sql, {}, 1);
    return r.Vazio() ? String() : r.Linhas[0][0].AsString();
  } catch (const std::exception& e) {
    return e.what();
  }
}

void prReport1UnknownFunction(vcl::TObject*, const String& FuncName, const vcl::TprValues& P, int, Variant& Value,
                              bool& IsProcessed) {
  auto is = [&](const char* nome) { return vcl::SameText(FuncName, nome); };
  auto ret = [&](Variant v) {
    Value = std::move(v);
    IsProcessed = true;
  };
  if (is("TiraPontos")) ret(TiraPontos(Arg(P, 0)));
  if (is("Extenso")) ret(Extenso(vcl::FormatFloat("0.00", ArgNum(P, 0))));
  if (is("ArredondaParaCima")) ret(vcl::StrToFloat(vcl::FormatFloat("0.00", ArgNum(P, 0))));
  if (is("ReplaceStr")) ret(vcl::StringReplace(Arg(P, 0), Arg(P, 1), Arg(P, 2), true, true));
  if (is("ZeroE")) ret(ZeroE(Arg(P, 0), Arg(P, 1)));
  if (is("Formata")) ret(Formata(Arg(P, 0), ArgInt(P, 1)));
  if (is("CHR1")) ret(Chr1(Arg(P, 0)));
  if (is("DVModulo11")) {
    if (P.size() <= 1) ret(DigitoVerificadorModulo11(Arg(P, 0), 9, ""));
    else ret(DigitoVerificadorModulo11(Arg(P, 0), ArgInt(P, 1), Arg(P, 2)));
  }
  if (is("FV")) {
    const String t = vcl::Trim(Arg(P, 0)).empty() ? String("0") : Arg(P, 0);
    const int n = std::max(ArgInt(P, 1), 0);
    ret(vcl::StringReplace(vcl::FormatFloat("0." + String(size_t(n), '0'), TextoParaNumero(Variant(t))), ".", ","));
  }
  if (is("RemoveAcento")) ret(RemoveAcento(Arg(P, 0)));
  if (is("DataExtenso")) ret(DataExtenso(Arg(P, 0)));
  if (is("StrToNum")) ret(P.empty() ? 0.0 : TextoParaNumero(P[0]));
  if (is("Filtra")) {
    Filtra(Arg(P, 0), Arg(P, 1), Arg(P, 2));
    ret(String());
  }
  if (is("ExtensoEsp")) ret(ExtensoEsp(vcl::FormatFloat("0.00", ArgNum(P, 0))));
  if (is("StrToFloat")) ret(P.empty() ? 0.0 : TextoParaNumero(P[0]));
  if (is("JuroComposto")) ret(JurosCompostos(ArgNum(P, 0), ArgNum(P, 1) / 100, ArgInt(P, 2)));
  if (is("Pos")) ret(vcl::Pos(Arg(P, 0), Arg(P, 1)));
  if (is("TiraVirgulas")) ret(TiraVirgulas(Arg(P, 0)));
  if (is("Sequencia")) {
    ++iSeq;
    ret(vcl::PadLeft(vcl::IntToStr(iSeq), ArgInt(P, 0), '0'));
  }
  if (is("DVEan13")) ret(DVEan13(Arg(P, 0)));
  if (is("DVDun14")) ret(DigitoEAN14(Arg(P, 0)));
  if (is("FormataHora")) ret(TempoString(ArgNum(P, 0)));
  if (is("CalculaParcelas")) {
    vcl::TDateTime base = 0;
    if (P.size() > 1 && !P[1].IsNumeric() && !vcl::TryStrToDate(P[1].AsString(), base)) base = P[1].AsDateTime();
    if (P.size() > 1 && P[1].IsNumeric()) base = P[1].AsFloat();
    ret(CalculaParcelas(Arg(P, 0), base, ArgNum(P, 2)));
  }
  if (is("FileExists")) ret(vcl::FileExists(Arg(P, 0)));
  if (is("CRC16")) ret(CalculaCRC16(Arg(P, 0)));
  if (is("Length")) ret(vcl::Length(Arg(P, 0)));
  if (is("BuscaDescricao")) ret(BuscaDescricaoRel(Arg(P, 0), Arg(P, 1), Arg(P, 2), Arg(P, 3)));
}

void AnexaFuncoesRelatorio(vcl::TprCustomReport& Report) {
  if (!Report.OnUnknownFunction) Report.OnUnknownFunction = &prReport1UnknownFunction;
}

}  // namespace Funcoes
