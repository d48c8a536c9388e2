// EFD line writer: field formatters, the line buffer and its flushing to a Windows-1252 file.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/sysutils.h"

namespace apurix {

using vcl::Currency;
using vcl::String;
using vcl::TDateTime;

class EEfdTXTClassErro : public vcl::Exception {
public:
  using Exception::Exception;
};
// A file that cannot be created or opened for the flush.
class EEfdArquivoErro : public vcl::Exception {
public:
  using Exception::Exception;
};

// An optional number of the record model: never assigned (empty), null, or a value.
// Text is kept only to reproduce the conversion errors of the formatters.
class TEfdVariant {
public:
  enum class Tipo : uint8_t { Empty, Null, Inteiro, Real, Moeda, Texto };
  TEfdVariant() = default;
  TEfdVariant(double v) : tipo_(Tipo::Real), num_(v) {}
  TEfdVariant(int v) : tipo_(Tipo::Inteiro), num_(v) {}
  TEfdVariant(int64_t v) : tipo_(Tipo::Inteiro), num_(double(v)) {}
  TEfdVariant(Currency v) : tipo_(Tipo::Moeda), num_(v.ToDouble()) {}
  TEfdVariant(std::string_view s) : tipo_(Tipo::Texto), txt_(s) {}
  TEfdVariant(const char* s) : tipo_(Tipo::Texto), txt_(s) {}
  static TEfdVariant Null() { TEfdVariant v; v.tipo_ = Tipo::Null; return v; }

  Tipo tipo() const { return tipo_; }
  bool IsEmpty() const { return tipo_ == Tipo::Empty; }
  bool IsNull() const { return tipo_ == Tipo::Null; }
  bool IsNumeric() const { return tipo_ == Tipo::Inteiro || tipo_ == Tipo::Real || tipo_ == Tipo::Moeda; }
  // The number; text is read with the regional format (EConvertError when it is no number).
  double AsFloat() const;

private:
  Tipo tipo_ = Tipo::Empty;
  double num_ = 0;
  std::string txt_;
};

using TErrorEvent = std::function<void(const String& MsnError)>;
using TWriteRegistroEvent = std::function<void(String& ALinha)>;
class TEfdRegistro;  // base of every record
using TCheckRegistroEvent = std::function<void(const TEfdRegistro& ARegistro, bool& AAbortar)>;

class TEfdRegistro {
public:
  virtual ~TEfdRegistro() = default;
};

// The process-wide decimal separator of money fields (regional settings; ',' in Brazil).
char& EfdSeparadorDecimalRegional();

// Windows-1252 <-> UTF-8 at the file boundary; characters without a code page byte become '?'.
std::string EfdUtf8ParaWin1252(std::string_view utf8);
std::string EfdWin1252ParaUtf8(std::string_view bytes);

// Dates of the record model (days since 1899-12-30).
TDateTime EfdEncodeDate(int ano, int mes, int dia);
void EfdDecodeDate(TDateTime d, int& ano, int& mes, int& dia);
// Masks with dd, mm, yyyy, yy and literal characters ("ddmmyyyy", "dd/mm/yyyy").
String EfdFormatDate(std::string_view mask, TDateTime d);
// Printf-style expansion of "%s" and "%d" with text arguments (a "%%" gives "%").
String EfdFormat(std::string_view fmt, std::initializer_list<std::string_view> args);

// A money mask parsed once ("#0.00": '0' a digit always written, '#' one written when not zero).
struct TEfdMascara {
  TEfdMascara() = default;
  explicit TEfdMascara(std::string_view mascara);
  bool Ativa = false;  // false for "" and "#": the value is written by its decimals instead
  int Decimais = 0;    // digits after the point
  int DecMin = 0;      // fraction digits always written
  int IntMin = 0;      // integer digits always written
};

class TEfdTXTClass;

// One line of a writer, its fields appended straight into a reused character buffer. Each field
// gives the same text as the formatter of the same short name on TEfdTXTClass.
class TEfdLinha {
public:
  explicit TEfdLinha(const TEfdTXTClass& w) : w_(&w) {}
  TEfdLinha(const TEfdLinha&) = delete;
  TEfdLinha& operator=(const TEfdLinha&) = delete;
  TEfdLinha& T(std::string_view v, int n = 0) { Txt(v, n, false); return *this; }
  TEfdLinha& Tq(std::string_view v, int n = 0) { Txt(v, n, true); return *this; }
  TEfdLinha& I(int64_t v, int n = 0) { Int(v, n, false); return *this; }
  TEfdLinha& Iq(int64_t v, int n = 0) { Int(v, n, true); return *this; }
  TEfdLinha& Dt(TDateTime v);
  TEfdLinha& M(Currency v, int n = 0, int d = 2) { Moeda(v, n, d, false); return *this; }
  TEfdLinha& Mq(Currency v, int n = 0, int d = 2) { Moeda(v, n, d, true); return *this; }
  TEfdLinha& Mk(double v, const TEfdMascara& mask, int d, bool nulo);
  TEfdLinha& F(double v, int d);
  TEfdLinha& Fq(double v, int d);
  TEfdLinha& V(const TEfdVariant& v, int d);  // VDFill
  TEfdLinha& Campo(std::string_view pronto) { Poe(pronto.data(), pronto.size()); return *this; }  // already formatted
  // The line built so far (a handler may change it; TEfdTXTClass::AddLinha takes it away).
  String& Texto();
  // Empties the line; money fields take CurMascara as it is now.
  void Limpa();

private:
  void Txt(std::string_view v, int n, bool nulo);
  void Int(int64_t v, int n, bool nulo);
  void Moeda(Currency v, int n, int d, bool nulo);
  void Poe(const char* p, size_t n) {
    Garante(n);
    if (n) std::memcpy(p_, p, n);
    p_ += n;
  }
  void Garante(size_t n) {
    if (size_t(fim_ - p_) < n) Cresce(n);
  }
  void Cresce(size_t n);
  String& Aux() { aux_.clear(); return aux_; }
  void PoeAux() { Poe(aux_.data(), aux_.size()); }

  const TEfdTXTClass* w_;
  const TEfdMascara* moeda_ = nullptr;
  // Fields take the fast paths only with a one-character delimiter.
  bool rapido_ = false;
  bool apara_ = false;  // TrimString as the line started
  char delim_ = 0;
  char sep_ = ',';
  char tabDelim_ = 0;          // the delimiter `tab_` was built for
  unsigned char tab_[256]{};   // 1: a byte a text field must clean; 2: a byte of a multibyte character
  std::vector<char> buf_;
  char* p_ = nullptr;
  char* fim_ = nullptr;
  String s_;
  String aux_;
};

class TEfdTXTClass {
public:
  TEfdTXTClass() = default;
  virtual ~TEfdTXTClass() = default;
  TEfdTXTClass(const TEfdTXTClass&) = delete;
  TEfdTXTClass& operator=(const TEfdTXTClass&) = delete;

  // ---- settings
  std::vector<String> Conteudo;  // the buffered lines
  const String& NomeArquivo() const { return nomeArquivo_; }
  void NomeArquivo(const String& v) { nomeArquivo_ = v; }
  String Delimitador;
  bool TrimString = false;
  String CurMascara;
  bool ReplaceDelimitador() const { return replaceDelimitador_; }
  void ReplaceDelimitador(bool v) { replaceDelimitador_ = v; }
  int LinhasBuffer() const { return linhasBuffer_; }
  void LinhasBuffer(int v) { linhasBuffer_ = v > 0 ? v : 0; }
  TErrorEvent OnError;

  // ---- formatters: each result starts with Delimitador
  String LFill(std::string_view Value, int Size = 0, bool Nulo = false, char Caracter = '0') const;
  String LFill(const char* Value, int Size = 0, bool Nulo = false, char Caracter = '0') const {
    return LFill(std::string_view(Value), Size, Nulo, Caracter);
  }
  String LFill(const String& Value, int Size = 0, bool Nulo = false, char Caracter = '0') const {
    return LFill(std::string_view(Value), Size, Nulo, Caracter);
  }
  String LFill(double Value, int Size, int Decimal = 2, bool Nulo = false, char Caracter = '0',
               std::string_view Mascara = {}) const;
  String LFill(Currency Value, int Size = 0, int Decimal = 2, bool Nulo = false, char Caracter = '0',
               std::string_view Mascara = {}) const {
    return LFill(Value.ToDouble(), Size, Decimal, Nulo, Caracter, Mascara);
  }
  String LFill(int64_t Value, int Size = 0, bool Nulo = false, char Caracter = '0') const;
  String LFill(int Value, int Size = 0, bool Nulo = false, char Caracter = '0') const {
    return LFill(int64_t(Value), Size, Nulo, Caracter);
  }
  String LFill(TDateTime Value, std::string_view Mask, bool Nulo) const;
  String DFill(double Value, int Decimal, bool Nulo = false) const;
  String VDFill(const TEfdVariant& Value, int Decimal) const;
  String VLFill(const TEfdVariant& Value, int Size = 0, int Decimal = 2, char Caracter = '0',
                std::string_view Mascara = {}) const;
  String RFill(std::string_view Value, int Size = 0, char Caracter = ' ') const;

  // ---- the same formatters writing at the end of `out` (the returning ones are built on these)
  void AnexaTexto(String& out, std::string_view Value, int Size = 0, bool Nulo = false, char Caracter = '0') const;
  void AnexaInteiro(String& out, int64_t Value, int Size = 0, bool Nulo = false, char Caracter = '0') const;
  // A number under a parsed mask; without an active mask, under CurMascara.
  void AnexaNumero(String& out, double Value, int Size, int Decimal, bool Nulo, char Caracter,
                   const TEfdMascara* Mascara) const;
  // Money under CurMascara (`Corrente`: CurMascara already parsed, see MascaraCorrente).
  void AnexaMoeda(String& out, Currency Value, int Size, int Decimal, bool Nulo, char Caracter = '0',
                  const TEfdMascara* Corrente = nullptr) const;
  // CurMascara parsed (again only when it changed).
  const TEfdMascara& MascaraCorrente() const;
  void AnexaData(String& out, TDateTime Value, std::string_view Mask, bool Nulo) const;
  void AnexaDecimal(String& out, double Value, int Decimal, bool Nulo) const;  // DFill

  // ---- buffer
  int Add(std::string_view AString, bool AddDelimiter = true);
  // Add(ALinha) that takes the text away instead of copying it (ALinha is left empty).
  int AddLinha(String& ALinha);
  void WriteBuffer();
  void SaveToFile() { WriteBuffer(); }
  void LoadFromFile();
  void Reset();

  // ---- non-fatal data checks
  void Check(bool Condicao, const String& Msg) const;
  void Check(bool Condicao, std::string_view Fmt, std::initializer_list<std::string_view> Args) const;

  // Decimal text of a number rounded half away from zero on its 18 significant digits.
  static String FormataDecimal(double Value, int Decimal, char Separador = ',');
  // Fixed-point money (4 decimals) under a mask such as "#0.00": ties to even, no grouping.
  static String FormataMascara(Currency Value, std::string_view Mascara, char Separador);

protected:
  // Short forms used by the block writers.
  String T(std::string_view v, int n = 0) const { return LFill(v, n); }
  String Tq(std::string_view v, int n = 0) const { return LFill(v, n, true); }
  String I(int64_t v, int n = 0) const { return LFill(v, n); }
  String Iq(int64_t v, int n = 0) const { return LFill(v, n, true); }
  String Dt(TDateTime v) const { return LFill(v, "ddmmyyyy", true); }
  String M(Currency v, int n = 0, int d = 2) const { return LFill(v.ToDouble(), n, d); }
  String Mq(Currency v, int n = 0, int d = 2) const { return LFill(v.ToDouble(), n, d, true); }
  String Mk(double v, std::string_view mask, int d, bool nulo) const { return LFill(v, 0, d, nulo, '0', mask); }
  String F(double v, int d) const { return DFill(v, d, false); }
  String Fq(double v, int d) const { return DFill(v, d, true); }
  // Starts the writer's reused line with the register's name: `Abre("C170").T(...).M(...)`.
  TEfdLinha& Abre(std::string_view reg) {
    linha_.Limpa();
    return linha_.T(reg);
  }
  // Runs a "before"/"after" handler: the text it returns becomes a line of its own, counted nowhere.
  void LinhaEvento(const TWriteRegistroEvent& ev);
  // Passes the line through a "write" handler and adds it.
  void AddEvento(String& linha, const TWriteRegistroEvent& ev);

private:
  void AnexaDigitos(String& out, std::string_view digitos, int Size, char Caracter) const;
  String nomeArquivo_;
  bool replaceDelimitador_ = false;
  int linhasBuffer_ = 0;
  TEfdLinha linha_{*this};
  std::vector<String> livres_;  // emptied lines kept for their capacity
  std::string saida_;           // bytes of one flush
  mutable String mascaraTexto_;  // CurMascara as last parsed
  mutable TEfdMascara mascara_;
};

// Base of every block writer: the line writer plus the period and the "written" flag.
class TEfdSPED : public TEfdTXTClass {
public:
  TDateTime DT_INI = 0;
  TDateTime DT_FIN = 0;
  bool Gravado = false;
  virtual void LimpaRegistros() { Conteudo.clear(); }
};

}  // namespace apurix
