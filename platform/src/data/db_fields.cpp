#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "db_internal.h"
#include "vcl/db.h"
#include "vcl/dbdriver.h"

namespace vcl {

// ---------------------------------------------------------------- helpers
namespace dbi {

bool ParseIsoNumber(std::string_view s, double& out) {
  if (s.empty()) return false;
  size_t start = s[0] == '+' ? 1 : 0;
  if (start >= s.size()) return false;
  auto r = std::from_chars(s.data() + start, s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseRegionalNumber(std::string_view s, double& out) {
  const char dec = FormatSettings().DecimalSeparator, th = FormatSettings().ThousandSeparator;
  std::string norm;
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    if (s[i] == '-') norm += '-';
    ++i;
  }
  // integer part, with optional grouping
  size_t groupStart = norm.size();
  int digitsInGroup = 0;
  bool grouped = false, anyDigit = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      norm += c;
      ++digitsInGroup;
      anyDigit = true;
    } else if (c == th && th != dec) {
      if (!anyDigit || (grouped && digitsInGroup != 3) || (!grouped && digitsInGroup > 3)) return false;
      grouped = true;
      digitsInGroup = 0;
    } else {
      break;
    }
  }
  if (grouped && digitsInGroup != 3) return false;
  (void)groupStart;
  if (i < s.size() && s[i] == dec) {
    norm += '.';
    ++i;
    bool frac = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) { norm += s[i]; frac = true; }
    if (!frac && !anyDigit) return false;
    anyDigit = anyDigit || frac;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E') && anyDigit) {
    norm += 'e';
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) norm += s[i++];
    bool expDigit = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) { norm += s[i]; expDigit = true; }
    if (!expDigit) return false;
  }
  if (i != s.size() || !anyDigit) return false;
  auto r = std::from_chars(norm.data(), norm.data() + norm.size(), out);
  return r.ec == std::errc() && r.ptr == norm.data() + norm.size();
}

static bool Digits(std::string_view s, size_t pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (size_t k = 0; k < n; ++k) {
    char c = s[pos + k];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

bool ParseIsoDateTime(std::string_view s, TDateTime& out) {
  int y, m, d;
  if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, m) || s[7] != '-' ||
      !Digits(s, 8, 2, d))
    return false;
  TDateTime date;
  if (!TryEncodeDate(y, m, d, date)) return false;
  if (s.size() == 10) { out = date; return true; }
  if (s[10] != ' ' && s[10] != 'T') return false;
  int hh, nn, ss = 0;
  if (!Digits(s, 11, 2, hh) || s.size() < 16 || s[13] != ':' || !Digits(s, 14, 2, nn)) return false;
  size_t end = 16;
  if (s.size() > 16) {
    if (s[16] != ':' || !Digits(s, 17, 2, ss)) return false;
    end = 19;
  }
  if (end != s.size() || hh > 23 || nn > 59 || ss > 59) return false;
  out = date + (hh * 3600 + nn * 60 + ss) / 86400.0;
  return true;
}

bool IsBlankMaskedText(std::string_view s) {
  for (char c : s)
    if (!(c == ' ' || c == '_' || c == '/' || c == ':' || c == '-' || c == '.' || c == ',' || c == '(' ||
          c == ')'))
      return false;
  return true;
}

String Quoted(std::string_view s) { return "'" + String(s) + "'"; }

}  // namespace dbi

std::vector<String> SplitFieldNames(std::string_view names) {
  std::vector<String> out;
  size_t start = 0;
  while (start <= names.size()) {
    size_t p = names.find(';', start);
    if (p == std::string_view::npos) p = names.size();
    String piece = Trim(names.substr(start, p - start));
    if (!piece.empty()) out.push_back(std::move(piece));
    start = p + 1;
  }
  return out;
}

// ---------------------------------------------------------------- field definitions
TFieldDefs::TFieldDefs(const TFieldDefs& o) { *this = o; }
TFieldDefs& TFieldDefs::operator=(const TFieldDefs& o) {
  if (this == &o) return *this;
  items_.clear();
  for (auto& d : o.items_) {
    TFieldDef* n = AddFieldDef();
    int idx = n->index_;
    *n = *d;
    n->index_ = idx;
  }
  return *this;
}
TFieldDefs::~TFieldDefs() = default;

TFieldDef* TFieldDefs::AddFieldDef() {
  items_.push_back(std::make_unique<TFieldDef>());
  items_.back()->index_ = int(items_.size()) - 1;
  return items_.back().get();
}

TFieldDef* TFieldDefs::Add(const String& name, TFieldType type, int size, bool required) {
  if (IndexOf(name) >= 0) throw EDatabaseError("Nome de campo duplicado: " + name);
  TFieldDef* d = AddFieldDef();
  d->Name = name;
  d->DataType = type;
  d->Size = size;
  d->Required = required;
  return d;
}

void TFieldDefs::Clear() { items_.clear(); }

int TFieldDefs::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (SameText(items_[i]->Name, name)) return int(i);
  return -1;
}

TFieldDef* TFieldDefs::Find(std::string_view name) const {
  int i = IndexOf(name);
  if (i < 0) throw EDatabaseError("Campo " + dbi::Quoted(name) + " não encontrado");
  return items_[size_t(i)].get();
}

// ---------------------------------------------------------------- index definitions
TIndexDefs& TIndexDefs::operator=(const TIndexDefs& o) {
  if (this == &o) return *this;
  items_.clear();
  for (auto& d : o.items_) items_.push_back(std::make_unique<TIndexDef>(*d));
  return *this;
}

TIndexDef* TIndexDefs::AddIndexDef() {
  items_.push_back(std::make_unique<TIndexDef>());
  return items_.back().get();
}

TIndexDef* TIndexDefs::Add(const String& name, const String& fields, TIndexOptions options) {
  TIndexDef* d = AddIndexDef();
  d->Name = name;
  d->Fields = fields;
  d->Options = options;
  return d;
}

void TIndexDefs::Clear() { items_.clear(); }
void TIndexDefs::Delete(int i) { items_.erase(items_.begin() + i); }

int TIndexDefs::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (SameText(items_[i]->Name, name)) return int(i);
  return -1;
}

TIndexDef* TIndexDefs::Find(std::string_view name) const {
  int i = IndexOf(name);
  if (i < 0) throw EDatabaseError("Índice " + dbi::Quoted(name) + " não encontrado");
  return items_[size_t(i)].get();
}

TIndexDef* TIndexDefs::FindIndexForFields(std::string_view fields) const {
  auto want = SplitFieldNames(fields);
  for (auto& d : items_) {
    auto have = SplitFieldNames(d->Fields);
    if (have.size() < want.size()) continue;
    bool ok = true;
    for (size_t k = 0; k < want.size() && ok; ++k) ok = SameText(have[k], want[k]);
    if (ok) return d.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------- TField
TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

TField::~TField() {
  if (dataset_) dataset_->RemoveField(this);
}

void TField::SetDataSet(TDataSet* ds) {
  if (ds == dataset_) return;
  if ((ds && ds->Active()) || (dataset_ && dataset_->Active()))
    throw EDatabaseError("Não é possível executar esta operação em um conjunto de dados aberto");
  if (dataset_) dataset_->RemoveField(this);
  if (ds) ds->AddField(this);
}

void TField::SetFieldName(const String& n) {
  if (dataset_ && dataset_->Active()) throw EDatabaseError("Não é possível executar esta operação em um conjunto de dados aberto");
  fieldName_ = n;
}

void TField::SetFieldKind(TFieldKind k) {
  if (dataset_ && dataset_->Active()) throw EDatabaseError("Não é possível executar esta operação em um conjunto de dados aberto");
  kind_ = k;
}

int TField::Index() const { return dataset_ ? dataset_->fields_.IndexOf(this) : -1; }

void TField::SetSize(int size) {
  CheckTypeSize(size);
  size_ = size;
}

void TField::CheckTypeSize(int size) {
  if (size < 0) throw EDatabaseError("Tamanho de campo inválido");
}

int TField::DisplayWidth() const {
  if (displayWidth_ > 0) return displayWidth_;
  if (size_ > 0 && (dataType_ == ftString || dataType_ == ftFixedChar || dataType_ == ftWideString)) return size_;
  return 10;
}

void TField::SetEditMask(const String& m) {
  if (m == editMask_) return;
  editMask_ = m;
  if (dataset_ && dataset_->Active()) dataset_->DataEvent(deFieldChange, intptr_t(this));
}

void TField::NotifyLayout() {
  if (dataset_ && dataset_->Active()) dataset_->DataEvent(deLayoutChange);
}

const Variant& TField::Value() const { return dataset_ ? dataset_->ActiveValue(this) : Null; }
const Variant& TField::OldValue() const { return dataset_ ? dataset_->OriginalValue(this) : Null; }

bool TField::CanModify() const {
  if (readOnly_ || !dataset_ || !dataset_->Active() || !dataset_->CanModify()) return false;
  if (kind_ == fkLookup) return false;
  return true;
}

void TField::FocusControl() {
  if (dataset_ && dataset_->Active()) dataset_->DataEvent(deFocusControl, intptr_t(this));
}

void TField::SetStored(Variant v) {
  if (!dataset_) throw EDatabaseError("O campo " + dbi::Quoted(fieldName_) + " não tem conjunto de dados");
  if (readOnly_ && dataset_->State() != dsCalcFields && dataset_->State() != dsFilter)
    throw EDatabaseError("O campo " + dbi::Quoted(DisplayLabel()) + " não pode ser modificado");
  dataset_->SetFieldValue(this, std::move(v));
}

void TField::Clear() { SetStored(Variant()); }

void TField::ConvertError(const char* kind) const {
  throw EDatabaseError("O campo " + dbi::Quoted(DisplayLabel()) + " não pode ser lido como " + kind);
}

String TField::AsString() const { return Value().AsString(); }
int64_t TField::AsInteger() const { return Value().AsInteger(); }
double TField::AsFloat() const { return Value().AsFloat(); }
Currency TField::AsCurrency() const { return Value().AsCurrency(); }
bool TField::AsBoolean() const { return Value().AsBoolean(); }
TDateTime TField::AsDateTime() const { return Value().AsDateTime(); }

void TField::SetAsString(const String& s) { SetStored(Variant(s)); }
void TField::SetAsInteger(int64_t v) { SetStored(Variant((long long)v)); }
void TField::SetAsFloat(double v) { SetStored(Variant(v)); }
void TField::SetAsCurrency(Currency v) { SetStored(Variant(v)); }
void TField::SetAsBoolean(bool v) { SetStored(Variant(v)); }
void TField::SetAsDateTime(TDateTime v) { SetStored(Variant::FromDate(v)); }
void TField::SetAsVariant(const Variant& v) { SetStored(v); }

void TField::GetText(String& text, bool) const { text = AsString(); }

void TField::SetTextValue(const String& text) {
  if (!editMask_.empty() && dbi::IsBlankMaskedText(text)) {
    Clear();
    return;
  }
  SetAsString(text);
}

String TField::Text() const {
  String t;
  if (OnGetText) OnGetText(const_cast<TField*>(this), t, false);
  else GetText(t, false);
  return t;
}

String TField::DisplayText() const {
  String t;
  if (OnGetText) OnGetText(const_cast<TField*>(this), t, true);
  else GetText(t, true);
  return t;
}

void TField::SetText(const String& s) {
  if (OnSetText) OnSetText(this, s);
  else SetTextValue(s);
}

// ---------------------------------------------------------------- string
TStringField::TStringField(TComponent* o) : TField(o) {
  SetDataType(ftString);
  SetSize(20);
}

void TStringField::SetAsString(const String& s) {
  if (Size() > 0 && Length(s) > Size()) SetStored(Variant(Copy(s, 1, Size())));
  else SetStored(Variant(s));
}

TWideStringField::TWideStringField(TComponent* o) : TStringField(o) { SetDataType(ftWideString); }

// ---------------------------------------------------------------- numbers
static String FormatNumber(const String& fmt, double v) { return FormatFloat(fmt, v); }

TIntegerField::TIntegerField(TComponent* o) : TNumericField(o) {
  SetDataType(ftInteger);
  SetAlignment(taRightJustify);
  MinValue = -2147483648LL;
  MaxValue = 2147483647LL;
}

void TIntegerField::GetText(String& text, bool displayText) const {
  const Variant& v = Value();
  if (v.IsNull()) { text.clear(); return; }
  const String& fmt = (displayText || editFormat_.empty()) ? displayFormat_ : editFormat_;
  if (fmt.empty()) text = IntToStr(v.AsInteger());
  else text = FormatNumber(fmt, double(v.AsInteger()));
}

void TIntegerField::SetAsInteger(int64_t v) {
  if ((MinValue != 0 || MaxValue != 0) && (v < MinValue || v > MaxValue))
    throw EDatabaseError(IntToStr(v) + " não é um valor válido para o campo " + dbi::Quoted(DisplayLabel()) +
                         ". O intervalo permitido é de " + IntToStr(MinValue) + " a " + IntToStr(MaxValue));
  SetStored(Variant((long long)v));
}

void TIntegerField::SetAsFloat(double v) { SetAsInteger(Round(v)); }

void TIntegerField::SetAsString(const String& s) {
  String t = Trim(s);
  if (t.empty()) { Clear(); return; }
  int64_t v;
  if (!TryStrToInt(t, v)) throw EConvertError(dbi::Quoted(s) + " não é um valor inteiro válido");
  SetAsInteger(v);
}

void TIntegerField::SetAsVariant(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Null: Clear(); break;
    case Variant::Kind::Text: SetAsString(v.GetText()); break;
    default: SetAsInteger(v.AsInteger());
  }
}

TSmallintField::TSmallintField(TComponent* o) : TIntegerField(o) {
  SetDataType(ftSmallint);
  MinValue = -32768;
  MaxValue = 32767;
}
TWordField::TWordField(TComponent* o) : TIntegerField(o) {
  SetDataType(ftWord);
  MinValue = 0;
  MaxValue = 65535;
}
TLargeintField::TLargeintField(TComponent* o) : TIntegerField(o) {
  SetDataType(ftLargeint);
  MinValue = MaxValue = 0;
}
TAutoIncField::TAutoIncField(TComponent* o) : TIntegerField(o) { SetDataType(ftAutoInc); }

static double ParseFloatText(const TField* f, const String& s) {
  double v;
  String t = Trim(s);
  if (dbi::ParseRegionalNumber(t, v)) return v;
  throw EConvertError(dbi::Quoted(s) + " não é um valor de ponto flutuante válido");
}

static String CurrencyText(double v, int decimals) {
  String pat = decimals > 0 ? "#,##0." + String(size_t(decimals), '0') : "#,##0";
  String body = FormatFloat(pat, std::fabs(v));
  String cs = FormatSettings().CurrencyString;
  bool neg = v < 0 && body.find_first_not_of("0,.") != String::npos;
  return (neg ? "-" : "") + cs + " " + body;
}

TFloatField::TFloatField(TComponent* o) : TNumericField(o) {
  SetDataType(ftFloat);
  SetAlignment(taRightJustify);
}

void TFloatField::GetText(String& text, bool displayText) const {
  const Variant& v = Value();
  if (v.IsNull()) { text.clear(); return; }
  double d = v.AsFloat();
  const String& fmt = (displayText || editFormat_.empty()) ? displayFormat_ : editFormat_;
  if (!fmt.empty()) text = FormatNumber(fmt, d);
  else if (currency_) {
    int dec = FormatSettings().CurrencyDecimals;
    text = displayText ? CurrencyText(d, dec) : FormatFloat(dec > 0 ? "0." + String(size_t(dec), '0') : "0", d);
  } else
    text = FloatToStr(d);
}

void TFloatField::SetAsFloat(double v) {
  if (!std::isfinite(v)) throw EDatabaseError("Valor numérico inválido para o campo " + dbi::Quoted(DisplayLabel()));
  SetStored(Variant(v));
}

void TFloatField::SetAsString(const String& s) {
  if (Trim(s).empty()) { Clear(); return; }
  SetAsFloat(ParseFloatText(this, s));
}

void TFloatField::SetAsVariant(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Null: Clear(); break;
    case Variant::Kind::Text: SetAsString(v.GetText()); break;
    default: SetAsFloat(v.AsFloat());
  }
}

TCurrencyField::TCurrencyField(TComponent* o) : TFloatField(o) {
  SetDataType(ftCurrency);
  currency_ = true;
}

TBCDField::TBCDField(TComponent* o) : TNumericField(o) {
  SetDataType(ftBCD);
  SetAlignment(taRightJustify);
  SetSize(4);
}

void TBCDField::GetText(String& text, bool displayText) const {
  const Variant& v = Value();
  if (v.IsNull()) { text.clear(); return; }
  vcl::Currency c = v.AsCurrency();
  const String& fmt = (displayText || editFormat_.empty()) ? displayFormat_ : editFormat_;
  if (!fmt.empty()) text = FormatCurr(fmt, c);
  else if (currency_) {
    int dec = FormatSettings().CurrencyDecimals;
    text = displayText ? CurrencyText(c.ToDouble(), dec) : FormatCurr(dec > 0 ? "0." + String(size_t(dec), '0') : "0", c);
  } else
    text = CurrToStr(c);
}

void TBCDField::SetAsCurrency(vcl::Currency v) { SetStored(Variant(v)); }
void TBCDField::SetAsFloat(double v) {
  if (!std::isfinite(v)) throw EDatabaseError("Valor numérico inválido para o campo " + dbi::Quoted(DisplayLabel()));
  SetAsCurrency(vcl::Currency(v));
}
void TBCDField::SetAsInteger(int64_t v) { SetAsCurrency(vcl::Currency(v)); }
void TBCDField::SetAsString(const String& s) {
  if (Trim(s).empty()) { Clear(); return; }
  SetAsFloat(ParseFloatText(this, s));
}
void TBCDField::SetAsVariant(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Null: Clear(); break;
    case Variant::Kind::Text: SetAsString(v.GetText()); break;
    case Variant::Kind::Curr: SetAsCurrency(v.GetCurr()); break;
    case Variant::Kind::Int: SetAsInteger(v.GetInt()); break;
    default: SetAsFloat(v.AsFloat());
  }
}
TFMTBCDField::TFMTBCDField(TComponent* o) : TBCDField(o) { SetDataType(ftFMTBcd); }

// ---------------------------------------------------------------- boolean
TBooleanField::TBooleanField(TComponent* o) : TField(o) {
  SetDataType(ftBoolean);
  SetDisplayValues("True;False");
}

void TBooleanField::SetDisplayValues(const String& v) {
  displayValues_ = v;
  auto p = v.find(';');
  if (p == String::npos) {
    textTrue_ = v;
    textFalse_.clear();
  } else {
    textTrue_ = v.substr(0, p);
    textFalse_ = v.substr(p + 1);
  }
}

String TBooleanField::AsString() const {
  const Variant& v = Value();
  if (v.IsNull()) return {};
  return v.AsBoolean() ? textTrue_ : textFalse_;
}

void TBooleanField::GetText(String& text, bool) const { text = AsString(); }

void TBooleanField::SetAsBoolean(bool v) { SetStored(Variant(v)); }

void TBooleanField::SetAsString(const String& s) {
  String t = Trim(s);
  if (t.empty()) { Clear(); return; }
  auto prefix = [&](const String& full) {
    return !full.empty() && Length(t) <= Length(full) && SameTextNoCase(t, Copy(full, 1, Length(t)));
  };
  if (prefix(textTrue_)) SetAsBoolean(true);
  else if (prefix(textFalse_)) SetAsBoolean(false);
  else {
    bool b;
    try {
      b = Variant(t).AsBoolean();
    } catch (const EConvertError&) {
      throw EConvertError(dbi::Quoted(s) + " não é um valor booleano válido");
    }
    SetAsBoolean(b);
  }
}

void TBooleanField::SetAsVariant(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Null: Clear(); break;
    case Variant::Kind::Text: SetAsString(v.GetText()); break;
    default: SetAsBoolean(v.AsBoolean());
  }
}

// ---------------------------------------------------------------- dates
TDateTimeField::TDateTimeField(TComponent* o) : TField(o) { SetDataType(ftDateTime); }

String TDateTimeField::DefaultFormat(TDateTime v) const { return DateTimeToStr(v); }
TDateTime TDateTimeField::ParseText(const String& s) const {
  TDateTime d;
  if (TryStrToDateTime(s, d) || dbi::ParseIsoDateTime(s, d)) return d;
  throw EConvertError(dbi::Quoted(s) + " não é uma data e hora válida");
}

String TDateTimeField::AsString() const {
  const Variant& v = Value();
  if (v.IsNull()) return {};
  return DefaultFormat(v.AsDateTime());
}

void TDateTimeField::GetText(String& text, bool displayText) const {
  const Variant& v = Value();
  if (v.IsNull()) { text.clear(); return; }
  if (displayText && !displayFormat_.empty()) text = FormatDateTime(displayFormat_, v.AsDateTime());
  else text = DefaultFormat(v.AsDateTime());
}

void TDateTimeField::SetAsDateTime(TDateTime v) {
  if (DataType() == ftDate) v = DateOf(v);
  if (DataType() == ftTime) v = TimeOf(v);
  SetStored(Variant::FromDate(v));
}

void TDateTimeField::SetAsString(const String& s) {
  String t = Trim(s);
  if (t.empty() || dbi::IsBlankMaskedText(t)) { Clear(); return; }
  SetAsDateTime(ParseText(t));
}

void TDateTimeField::SetAsVariant(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Null: Clear(); break;
    case Variant::Kind::Text: SetAsString(v.GetText()); break;
    default: SetAsDateTime(v.AsDateTime());
  }
}

TDateField::TDateField(TComponent* o) : TDateTimeField(o) { SetDataType(ftDate); }
String TDateField::DefaultFormat(TDateTime v) const { return FormatDateTime(FormatSettings().ShortDateFormat, v); }
TDateTime TDateField::ParseText(const String& s) const {
  TDateTime d;
  if (TryStrToDate(s, d) || dbi::ParseIsoDateTime(s, d)) return d;
  throw EConvertError(dbi::Quoted(s) + " não é uma data válida");
}

TTimeField::TTimeField(TComponent* o) : TDateTimeField(o) { SetDataType(ftTime); }
String TTimeField::DefaultFormat(TDateTime v) const { return FormatDateTime(FormatSettings().LongTimeFormat, v); }
TDateTime TTimeField::ParseText(const String& s) const {
  TDateTime d;
  if (TryStrToTime(s, d)) return d;
  throw EConvertError(dbi::Quoted(s) + " não é uma hora válida");
}

TSQLTimeStampField::TSQLTimeStampField(TComponent* o) : TDateTimeField(o) { SetDataType(ftTimeStamp); }

// ---------------------------------------------------------------- blobs
TBlobField::TBlobField(TComponent* o) : TField(o) {
  SetDataType(ftBlob);
  SetSize(0);
}

void TBlobField::SetFieldType(TFieldType t) { SetDataType(t); }

void TBlobField::SetAsString(const String& s) {
  if (DataType() == ftBlob || DataType() == ftGraphic) SetStored(Variant(Bytes{s}));
  else SetStored(Variant(s));
}

void TBlobField::SetAsVariant(const Variant& v) {
  if (v.IsNull()) Clear();
  else if (v.kind() == Variant::Kind::Blob || v.kind() == Variant::Kind::Text) SetAsString(v.AsBytes());
  else SetAsString(v.AsString());
}

void TBlobField::GetText(String& text, bool displayText) const {
  const Variant& v = Value();
  if (!displayText) {
    text = v.AsBytes();
    return;
  }
  bool memo = DataType() != ftBlob && DataType() != ftGraphic;
  String tag = memo ? "(memo)" : (DataType() == ftGraphic ? "(graphic)" : "(blob)");
  text = v.IsNull() ? tag : UpperCase(tag);
}

void TBlobField::LoadFromFile(const String& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EDatabaseError("Não foi possível abrir o arquivo " + fileName);
  std::ostringstream ss;
  ss << in.rdbuf();
  SetAsString(ss.str());
}

void TBlobField::SaveToFile(const String& fileName) const {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw EDatabaseError("Não foi possível criar o arquivo " + fileName);
  const String& b = Value().AsBytes();
  out.write(b.data(), std::streamsize(b.size()));
}

TMemoField::TMemoField(TComponent* o) : TBlobField(o) { SetDataType(ftMemo); }
TWideMemoField::TWideMemoField(TComponent* o) : TMemoField(o) { SetDataType(ftWideMemo); }
TGraphicField::TGraphicField(TComponent* o) : TBlobField(o) { SetDataType(ftGraphic); }

TField* CreateDefaultField(TFieldType type, TComponent* owner) {
  switch (type) {
    case ftString: case ftFixedChar: {
      auto* f = new TStringField(owner);
      f->FixedChar = type == ftFixedChar;
      return f;
    }
    case ftWideString: return new TWideStringField(owner);
    case ftSmallint: return new TSmallintField(owner);
    case ftInteger: return new TIntegerField(owner);
    case ftWord: return new TWordField(owner);
    case ftLargeint: return new TLargeintField(owner);
    case ftAutoInc: return new TAutoIncField(owner);
    case ftBoolean: return new TBooleanField(owner);
    case ftFloat: return new TFloatField(owner);
    case ftCurrency: return new TCurrencyField(owner);
    case ftBCD: return new TBCDField(owner);
    case ftFMTBcd: return new TFMTBCDField(owner);
    case ftDate: return new TDateField(owner);
    case ftTime: return new TTimeField(owner);
    case ftDateTime: return new TDateTimeField(owner);
    case ftTimeStamp: return new TSQLTimeStampField(owner);
    case ftMemo: case ftFmtMemo: case ftOraClob: {
      auto* f = new TMemoField(owner);
      if (type != ftMemo) f->SetFieldType(type);
      return f;
    }
    case ftWideMemo: return new TWideMemoField(owner);
    case ftGraphic: return new TGraphicField(owner);
    case ftBlob: case ftBytes: case ftVarBytes: return new TBlobField(owner);
    default: throw EDatabaseError(String("Tipo de campo não suportado: ") + FieldTypeName(type));
  }
}

// ---------------------------------------------------------------- TFields
TField* TFields::FindField(std::string_view name) const {
  for (TField* f : items_)
    if (SameText(f->FieldName(), name)) return f;
  return nullptr;
}

TField* TFields::FieldByName(std::string_view name) const {
  TField* f = FindField(name);
  if (!f) {
    String prefix = owner_ && !owner_->Name().empty() ? owner_->Name() + ": " : String();
    throw EDatabaseError(prefix + "Campo " + dbi::Quoted(name) + " não encontrado");
  }
  return f;
}

int TFields::IndexOf(const TField* f) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == f) return int(i);
  return -1;
}

void TFields::Clear() {
  if (owner_ && owner_->Active())
    throw EDatabaseError("Não é possível executar esta operação em um conjunto de dados aberto");
  auto items = items_;
  for (TField* f : items) {
    if (f->Owner() == owner_) delete f;  // its destructor leaves the list
    else if (owner_) owner_->RemoveField(f);
  }
  items_.clear();
  if (owner_) owner_->defaultFields_ = false;
}

TFieldDef* AddFieldDefForColumn(TFieldDefs& defs, const TDbColumn& c) {
  TFieldType t = ftUnknown;
  int size = 0;
  switch (c.DataType) {
    case TDbDataType::dtBoolean: t = ftBoolean; break;
    case TDbDataType::dtInt16: t = ftSmallint; break;
    case TDbDataType::dtInt32: t = ftInteger; break;
    case TDbDataType::dtInt64: t = ftLargeint; break;
    case TDbDataType::dtSingle: case TDbDataType::dtDouble: t = ftFloat; break;
    case TDbDataType::dtCurrency: t = ftCurrency; break;
    case TDbDataType::dtBCD: t = ftBCD; size = c.Scale; break;
    case TDbDataType::dtFmtBCD: t = ftFMTBcd; size = c.Scale; break;
    case TDbDataType::dtDate: t = ftDate; break;
    case TDbDataType::dtTime: t = ftTime; break;
    case TDbDataType::dtDateTime: t = ftDateTime; break;
    case TDbDataType::dtDateTimeStamp: t = ftTimeStamp; break;
    case TDbDataType::dtAnsiString: t = ftString; size = c.Size; break;
    case TDbDataType::dtWideString: t = ftWideString; size = c.Size; break;
    case TDbDataType::dtMemo: t = ftMemo; break;
    case TDbDataType::dtWideMemo: t = ftWideMemo; break;
    case TDbDataType::dtMemoHandle: case TDbDataType::dtWideMemoHandle: t = ftOraClob; break;
    case TDbDataType::dtBlob: t = ftBlob; break;
    default: throw EDatabaseError("Tipo de dado não suportado na coluna " + c.Name);
  }
  TFieldDef* d = defs.Add(c.Name, t, size, false);
  d->Precision = c.Precision;
  return d;
}

// ---------------------------------------------------------------- parameters
TParam* TParams::Add(const String& name) {
  items_.push_back(std::make_unique<TParam>());
  items_.back()->Name = name;
  return items_.back().get();
}

TParam* TParams::FindParam(std::string_view name) const {
  for (auto& p : items_)
    if (SameText(p->Name, name)) return p.get();
  return nullptr;
}

TParam* TParams::ParamByName(std::string_view name) const {
  TParam* p = FindParam(name);
  if (!p) throw EDatabaseError("Parâmetro " + dbi::Quoted(name) + " não encontrado");
  return p;
}

void TParams::AssignValues(const TParams& other) {
  for (auto& p : items_)
    if (TParam* o = other.FindParam(p->Name)) {
      p->Value = o->Value;
      p->DataType = o->DataType;
    }
}

void TParams::Assign(const TParams& other) {
  if (&other == this) return;
  items_.clear();
  for (auto& o : other.items_) items_.push_back(std::make_unique<TParam>(*o));
}

}  // namespace vcl
