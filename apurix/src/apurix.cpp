#include "apurix/apurix.h"

#include <unistd.h>

#include <climits>

namespace apurix {

TEventsBloco_0::TEventsBloco_0(vcl::TComponent* AOwner, TBloco_0* ABloco)
    : TComponent(AOwner), FOwner(AOwner), bloco_(ABloco) {}

void TBlocoSemDados::WriteAbertura() {
  if (QTD_LIN == 0) {
    Add(LFill(String(1, letra_) + "001") + I(IND_MOV));
    ++QTD_LIN;
  }
}

void TBlocoSemDados::WriteFechamento() {
  ++QTD_LIN;
  Add(LFill(String(1, letra_) + "990") + I(QTD_LIN));
}

namespace {
String PastaDoPrograma() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  String p(buf, size_t(n));
  auto barra = p.rfind('/');
  return barra == String::npos ? String("./") : p.substr(0, barra + 1);
}
String Apara(const String& s) {
  size_t a = 0, b = s.size();
  while (a < b && (unsigned char)s[a] <= 32) ++a;
  while (b > a && (unsigned char)s[b - 1] <= 32) --b;
  return s.substr(a, b - a);
}
bool EhSeparador(char c) { return c == '/' || c == '\\'; }
}  // namespace

TEfdApurix::TEfdApurix(vcl::TComponent* AOwner) : TEfdComponent(AOwner) {
  txt_ = std::make_unique<TEfdTXTClass>();
  txt_->LinhasBuffer(1000);
  bloco0_ = std::make_unique<TBloco_0>();
  bloco1_ = std::make_unique<TBlocoSemDados>('1');
  blocoB_ = std::make_unique<TBloco_B>();
  blocoC_ = std::make_unique<TBloco_C>(this);
  blocoD_ = std::make_unique<TBlocoSemDados>('D');
  blocoE_ = std::make_unique<TBlocoSemDados>('E');
  blocoG_ = std::make_unique<TBlocoSemDados>('G');
  blocoH_ = std::make_unique<TBlocoSemDados>('H');
  blocoK_ = std::make_unique<TBlocoSemDados>('K');
  bloco9_ = std::make_unique<TBloco_9>();
  blocoB_->Bloco_0 = blocoC_->Bloco_0 = bloco0_.get();
  for (TBlocoSemDados* b : {bloco1_.get(), blocoD_.get(), blocoE_.get(), blocoG_.get(), blocoH_.get(), blocoK_.get()})
    b->Bloco_0 = bloco0_.get();
  Path(PastaDoPrograma());
  Delimitador("|");
  ReplaceDelimitador(false);
  CurMascara("#0.00");
  TrimString(true);
  eventos0_ = new TEventsBloco_0(this, bloco0_.get());
  eventos0_->SetName("EventsBloco_0");
  eventosB_ = new TEventsBloco_B(this);
  eventosB_->SetName("EventsBloco_B");
  eventosC_ = new TEventsBloco_C(this);
  eventosC_->SetName("EventsBloco_C");
  checksC_ = new TChecksBloco_C(this);
  checksC_->SetName("ChecksBloco_C");
}

TEfdApurix::~TEfdApurix() {
  txt_.reset();
  delete eventos0_;
  delete eventosB_;
  delete eventosC_;
  delete checksC_;
}

std::vector<TEfdSPED*> TEfdApurix::Blocos() const {
  return {bloco0_.get(), blocoB_.get(), blocoC_.get(), blocoD_.get(), blocoE_.get(),
          blocoG_.get(), blocoH_.get(), blocoK_.get(), bloco1_.get(), bloco9_.get()};
}

void TEfdApurix::Path(const String& v) {
  if (v.empty()) throw EEfdApurixException("Campo não pode ser vazio!");
  path_ = Apara(v);
  if (!path_.empty() && !EhSeparador(path_.back())) path_ += '/';
}

void TEfdApurix::Arquivo(const String& v) {
  if (v == arquivo_) return;
  size_t barra = v.find_last_of("/\\");
  if (barra == String::npos) {
    arquivo_ = v;
    return;
  }
  arquivo_ = v.substr(barra + 1);
  Path(v.substr(0, barra + 1));
}

void TEfdApurix::Delimitador(const String& v) {
  if (v.empty()) throw EEfdApurixException("Campo não pode ser vazio!");
  delimitador_ = v;
  for (TEfdSPED* b : Blocos()) b->Delimitador = v;
}

void TEfdApurix::CurMascara(const String& v) {
  if (v.empty()) throw EEfdApurixException("Campo não pode ser vazio! Para deixar sem mascara digite #");
  curMascara_ = v;
  for (TEfdSPED* b : Blocos()) b->CurMascara = v;
}

void TEfdApurix::TrimString(bool v) {
  trimString_ = v;
  for (TEfdSPED* b : Blocos()) b->TrimString = v;
}

void TEfdApurix::ReplaceDelimitador(bool v) {
  replaceDelimitador_ = v;
  for (TEfdSPED* b : Blocos()) b->ReplaceDelimitador(v);
}

void TEfdApurix::OnError(TErrorEvent v) {
  onError_ = v;
  for (TEfdSPED* b : Blocos()) b->OnError = v;
  txt_->OnError = v;
}

void TEfdApurix::DT_INI(TDateTime v) {
  dtIni_ = v;
  for (TEfdSPED* b : Blocos()) b->DT_INI = v;
  bloco0_->Registro0000()->DT_INI = v;
}

void TEfdApurix::DT_FIN(TDateTime v) {
  dtFin_ = v;
  for (TEfdSPED* b : Blocos()) b->DT_FIN = v;
  bloco0_->Registro0000()->DT_FIN = v;
}

void TEfdApurix::IniciaGeracao() {
  if (inicializado_) return;
  if (dtIni_ == 0) throw EEfdApurixException("Informe a data inicial das informações contidas no arquivo!");
  if (dtFin_ == 0) throw EEfdApurixException("Informe a data final das informações contidas no arquivo!");
  if (Apara(arquivo_).empty() || Apara(path_).empty())
    throw EEfdApurixException("Caminho ou nome do arquivo não informado!");
  txt_->NomeArquivo(path_ + arquivo_);
  txt_->Reset();
  for (TEfdSPED* b : Blocos()) {
    b->NomeArquivo(txt_->NomeArquivo());
    b->LinhasBuffer(txt_->LinhasBuffer());
    b->Gravado = false;
    b->Conteudo.clear();
  }
  int a, m, d, af, mf, df;
  EfdDecodeDate(dtIni_, a, m, d);
  EfdDecodeDate(dtFin_, af, mf, df);
  txt_->Check(d == 1, "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!");
  txt_->Check(dtFin_ >= dtIni_, "CHECAGEM INICIAL: A data final deve se maior que a data inicial!");
  int ap, mp, dp;
  EfdDecodeDate(dtFin_ + 1, ap, mp, dp);
  txt_->Check(dp == 1, "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!");
  bloco0_->Registro0990()->QTD_LIN_0 = 0;
  blocoB_->RegistroB990()->QTD_LIN_B = 0;
  blocoC_->RegistroC990()->QTD_LIN_C = 0;
  for (TBlocoSemDados* b : {bloco1_.get(), blocoD_.get(), blocoE_.get(), blocoG_.get(), blocoH_.get(), blocoK_.get()})
    b->QTD_LIN = 0;
  bloco9_->Registro9990()->QTD_LIN_9 = 0;
  bloco9_->Registro9999()->QTD_LIN = 0;
  bloco9_->Registro9900()->Clear();
  inicializado_ = true;
}

void TEfdApurix::Entrada(const String& reg, int qtd) {
  auto* e = bloco9_->Registro9900()->New();
  e->REG_BLC = reg;
  e->QTD_REG_BLC = qtd;
}

void TEfdApurix::Termina(TEfdSPED& b) {
  b.WriteBuffer();
  b.Conteudo.clear();
  b.Gravado = true;
}

void TEfdApurix::WriteBloco_0() {
  auto& b = *bloco0_;
  if (b.Gravado) return;
  if (!inicializado_) throw EEfdApurixException("Métodos \"IniciaGeracao\" não foi executado");
  Entrada("0000", 1);
  b.WriteRegistro0000();
  Entrada("0001", 1);
  if (b.Tem0002()) Entrada("0002", 1);
  b.WriteRegistro0001();
  if (b.Registro0001()->IND_MOV == imComDados) {
    Contagem("0005", b.Registro0005Count);
    Contagem("0015", b.Registro0015Count);
    Entrada("0100", 1);
    const std::pair<const char*, int> cont[] = {
        {"0150", b.Registro0150Count}, {"0175", b.Registro0175Count}, {"0190", b.Registro0190Count},
        {"0200", b.Registro0200Count}, {"0205", b.Registro0205Count}, {"0206", b.Registro0206Count},
        {"0210", b.Registro0210Count}, {"0220", b.Registro0220Count}, {"0221", b.Registro0221Count},
        {"0300", b.Registro0300Count}, {"0305", b.Registro0305Count}, {"0400", b.Registro0400Count},
        {"0450", b.Registro0450Count}, {"0460", b.Registro0460Count}, {"0500", b.Registro0500Count},
        {"0600", b.Registro0600Count}};
    for (const auto& [reg, n] : cont) Contagem(reg, n);
  }
  Entrada("0990", 1);
  b.WriteRegistro0990();
  Termina(b);
}

void TEfdApurix::WriteBloco_B() {
  auto& b = *blocoB_;
  if (b.Gravado) return;
  if (!bloco0_->Gravado) WriteBloco_0();
  if (dtIni_ < EfdEncodeDate(2019, 1, 1)) {
    b.Gravado = true;
    return;
  }
  Entrada("B001", 1);
  b.WriteRegistroB001();
  if (b.RegistroB001()->IND_MOV == imComDados) {
    const std::pair<const char*, int> cont[] = {
        {"B020", b.RegistroB020Count}, {"B025", b.RegistroB025Count}, {"B030", b.RegistroB030Count},
        {"B035", b.RegistroB035Count}, {"B350", b.RegistroB350Count}, {"B420", b.RegistroB420Count},
        {"B440", b.RegistroB440Count}, {"B460", b.RegistroB460Count}, {"B470", b.RegistroB470Count},
        {"B500", b.RegistroB500Count}, {"B510", b.RegistroB510Count}};
    for (const auto& [reg, n] : cont) Contagem(reg, n);
  }
  Entrada("B990", 1);
  b.WriteRegistroB990();
  Termina(b);
}

void TEfdApurix::WriteBloco_C(bool FechaBloco) {
  auto& b = *blocoC_;
  if (b.Gravado) return;
  if (!blocoB_->Gravado) WriteBloco_B();
  b.WriteRegistroC001();
  if (b.RegistroC001()->IND_MOV != imComDados) FechaBloco = true;
  if (FechaBloco) {
    Entrada("C001", 1);
    if (b.RegistroC001()->IND_MOV == imComDados) {
      const std::pair<const char*, int> cont[] = {
          {"C100", b.RegistroC100Count}, {"C101", b.RegistroC101Count}, {"C105", b.RegistroC105Count},
          {"C110", b.RegistroC110Count}, {"C111", b.RegistroC111Count}, {"C112", b.RegistroC112Count},
          {"C113", b.RegistroC113Count}, {"C114", b.RegistroC114Count}, {"C115", b.RegistroC115Count},
          {"C116", b.RegistroC116Count}, {"C120", b.RegistroC120Count}, {"C130", b.RegistroC130Count},
          {"C140", b.RegistroC140Count}, {"C141", b.RegistroC141Count}, {"C160", b.RegistroC160Count},
          {"C165", b.RegistroC165Count}, {"C170", b.RegistroC170Count}, {"C171", b.RegistroC171Count},
          {"C172", b.RegistroC172Count}, {"C173", b.RegistroC173Count}, {"C174", b.RegistroC174Count},
          {"C175", b.RegistroC175Count}, {"C176", b.RegistroC176Count}, {"C177", b.RegistroC177Count},
          {"C178", b.RegistroC178Count}, {"C179", b.RegistroC179Count}, {"C180", b.RegistroC180Count},
          {"C181", b.RegistroC181Count}, {"C185", b.RegistroC185Count}, {"C186", b.RegistroC186Count},
          {"C190", b.RegistroC190Count}, {"C191", b.RegistroC191Count}, {"C195", b.RegistroC195Count},
          {"C197", b.RegistroC197Count}};
      for (const auto& [reg, n] : cont) Contagem(reg, n);
    }
    Entrada("C990", 1);
    b.WriteRegistroC990();
  }
  b.WriteBuffer();
  b.Conteudo.clear();
  b.Gravado = FechaBloco;
}

void TEfdApurix::WriteBlocoSemDados(TBlocoSemDados& b, const std::function<void()>& anterior, TDateTime desde) {
  if (b.Gravado) return;
  anterior();
  if (desde != 0 && dtIni_ < desde) {
    b.Gravado = true;
    return;
  }
  String l(1, b.Letra());
  Entrada(l + "001", 1);
  b.WriteAbertura();
  Entrada(l + "990", 1);
  b.WriteFechamento();
  Termina(b);
}

void TEfdApurix::WriteBloco_D() { WriteBlocoSemDados(*blocoD_, [this] { WriteBloco_C(true); }, 0); }
void TEfdApurix::WriteBloco_E() { WriteBlocoSemDados(*blocoE_, [this] { WriteBloco_D(); }, 0); }
void TEfdApurix::WriteBloco_G() {
  WriteBlocoSemDados(*blocoG_, [this] { WriteBloco_E(); }, EfdEncodeDate(2011, 1, 1));
}
void TEfdApurix::WriteBloco_H() { WriteBlocoSemDados(*blocoH_, [this] { WriteBloco_G(); }, 0); }
void TEfdApurix::WriteBloco_K() {
  WriteBlocoSemDados(*blocoK_, [this] { WriteBloco_H(); }, EfdEncodeDate(2016, 1, 1));
}
void TEfdApurix::WriteBloco_1() { WriteBlocoSemDados(*bloco1_, [this] { WriteBloco_K(); }, 0); }

void TEfdApurix::WriteBloco_9() {
  auto& b = *bloco9_;
  if (b.Gravado) return;
  if (!bloco1_->Gravado) WriteBloco_1();
  Entrada("9001", 1);
  b.WriteRegistro9001();
  auto* e9900 = b.Registro9900()->New();
  e9900->REG_BLC = "9900";
  Entrada("9990", 1);
  Entrada("9999", 1);
  e9900->QTD_REG_BLC = b.Registro9900()->Count();
  b.WriteRegistro9900();
  b.WriteRegistro9990();
  int total = bloco0_->Registro0990()->QTD_LIN_0 + blocoB_->RegistroB990()->QTD_LIN_B +
              blocoC_->RegistroC990()->QTD_LIN_C + b.Registro9990()->QTD_LIN_9;
  for (TBlocoSemDados* s : {blocoD_.get(), blocoE_.get(), blocoG_.get(), blocoH_.get(), blocoK_.get(), bloco1_.get()})
    total += s->QTD_LIN;
  b.Registro9999()->QTD_LIN = total;
  b.WriteRegistro9999();
  Termina(b);
}

void TEfdApurix::LimpaTodos() {
  bloco0_->LimpaRegistros();
  bloco1_->LimpaRegistros();
  blocoB_->LimpaRegistros();
  blocoC_->LimpaRegistros();
  blocoD_->LimpaRegistros();
  blocoE_->LimpaRegistros();
  blocoG_->LimpaRegistros();
  blocoH_->LimpaRegistros();
  blocoK_->LimpaRegistros();
  bloco9_->LimpaRegistros();
  txt_->Conteudo.clear();
  inicializado_ = false;
}

void TEfdApurix::SaveFileTXT() {
  try {
    IniciaGeracao();
    WriteBloco_0();
    WriteBloco_B();
    WriteBloco_C(true);
    WriteBloco_D();
    WriteBloco_E();
    WriteBloco_G();
    WriteBloco_H();
    WriteBloco_K();
    WriteBloco_1();
    WriteBloco_9();
  } catch (...) {
    LimpaTodos();
    throw;
  }
  LimpaTodos();
}

void TEfdApurix::CancelaGeracao() { LimpaTodos(); }

}  // namespace apurix
