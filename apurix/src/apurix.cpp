#include "apurix/apurix.h"

#include <unistd.h>

#include <climits>

namespace apurix {

TEventsBloco_0::TEventsBloco_0(vcl::TComponent* AOwner, TBloco_0* ABloco)
    : TComponent(AOwner), FOwner(AOwner), bloco_(ABloco) {}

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
  bloco1_ = std::make_unique<TBloco_1>();
  blocoB_ = std::make_unique<TBloco_B>();
  blocoC_ = std::make_unique<TBloco_C>(this);
  blocoD_ = std::make_unique<TBloco_D>();
  blocoE_ = std::make_unique<TBloco_E>();
  blocoG_ = std::make_unique<TBloco_G>();
  blocoH_ = std::make_unique<TBloco_H>();
  blocoK_ = std::make_unique<TBloco_K>();
  bloco9_ = std::make_unique<TBloco_9>();
  blocoB_->Bloco_0 = blocoC_->Bloco_0 = bloco0_.get();
  bloco1_->Bloco_0 = blocoD_->Bloco_0 = blocoE_->Bloco_0 = blocoG_->Bloco_0 = blocoH_->Bloco_0 = blocoK_->Bloco_0 =
      bloco0_.get();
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
  eventosD_ = new TEventsBloco_D(this, blocoD_.get());
  eventosD_->SetName("EventsBloco_D");
  eventosE_ = new TEventsBloco_E(this, blocoE_.get());
  eventosE_->SetName("EventsBloco_E");
}

TEfdApurix::~TEfdApurix() {
  txt_.reset();
  delete eventos0_;
  delete eventosB_;
  delete eventosC_;
  delete checksC_;
  delete eventosD_;
  delete eventosE_;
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
  blocoD_->RegistroD990()->QTD_LIN_D = 0;
  blocoE_->RegistroE990()->QTD_LIN_E = 0;
  blocoG_->RegistroG990()->QTD_LIN_G = 0;
  blocoH_->RegistroH990()->QTD_LIN_H = 0;
  blocoK_->RegistroK990()->QTD_LIN_K = 0;
  bloco1_->Registro1990()->QTD_LIN_1 = 0;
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
          {"C197", b.RegistroC197Count}, {"C300", b.RegistroC300Count}, {"C310", b.RegistroC310Count},
          {"C320", b.RegistroC320Count}, {"C321", b.RegistroC321Count}, {"C330", b.RegistroC330Count},
          {"C350", b.RegistroC350Count}, {"C370", b.RegistroC370Count}, {"C380", b.RegistroC380Count},
          {"C390", b.RegistroC390Count}, {"C400", b.RegistroC400Count}, {"C405", b.RegistroC405Count},
          {"C410", b.RegistroC410Count}, {"C420", b.RegistroC420Count}, {"C425", b.RegistroC425Count},
          {"C430", b.RegistroC430Count}, {"C460", b.RegistroC460Count}, {"C465", b.RegistroC465Count},
          {"C470", b.RegistroC470Count}, {"C480", b.RegistroC480Count}, {"C490", b.RegistroC490Count},
          {"C495", b.RegistroC495Count}, {"C500", b.RegistroC500Count}, {"C510", b.RegistroC510Count},
          {"C590", b.RegistroC590Count}, {"C591", b.RegistroC591Count}, {"C595", b.RegistroC595Count},
          {"C597", b.RegistroC597Count}, {"C600", b.RegistroC600Count}, {"C601", b.RegistroC601Count},
          {"C610", b.RegistroC610Count}, {"C690", b.RegistroC690Count}, {"C700", b.RegistroC700Count},
          {"C790", b.RegistroC790Count}, {"C791", b.RegistroC791Count}, {"C800", b.RegistroC800Count},
          {"C810", b.RegistroC810Count}, {"C815", b.RegistroC810Count},  // one C815 per C810
          {"C850", b.RegistroC850Count}, {"C855", b.RegistroC855Count}, {"C857", b.RegistroC857Count},
          {"C860", b.RegistroC860Count}, {"C870", b.RegistroC870Count},
          {"C880", b.RegistroC870Count},  // one C880 per C870
          {"C890", b.RegistroC890Count}, {"C895", b.RegistroC895Count}, {"C897", b.RegistroC897Count}};
      for (const auto& [reg, n] : cont) Contagem(reg, n);
    }
    Entrada("C990", 1);
    b.WriteRegistroC990();
  }
  b.WriteBuffer();
  b.Conteudo.clear();
  b.Gravado = FechaBloco;
}

void TEfdApurix::WriteBloco_D() {
  auto& b = *blocoD_;
  if (b.Gravado) return;
  if (!blocoC_->Gravado) WriteBloco_C(true);
  b.WriteRegistroD001();
  Entrada("D001", 1);
  if (b.RegistroD001()->IND_MOV == imComDados) {
    const std::pair<const char*, int> cont[] = {
        {"D100", b.RegistroD100Count}, {"D101", b.RegistroD101Count}, {"D110", b.RegistroD110Count},
        {"D120", b.RegistroD120Count}, {"D130", b.RegistroD130Count}, {"D140", b.RegistroD140Count},
        {"D150", b.RegistroD150Count}, {"D160", b.RegistroD160Count}, {"D161", b.RegistroD161Count},
        {"D162", b.RegistroD162Count}, {"D170", b.RegistroD170Count}, {"D180", b.RegistroD180Count},
        {"D190", b.RegistroD190Count}, {"D195", b.RegistroD195Count}, {"D197", b.RegistroD197Count},
        {"D300", b.RegistroD300Count}, {"D301", b.RegistroD301Count}, {"D310", b.RegistroD310Count},
        {"D350", b.RegistroD350Count}, {"D355", b.RegistroD355Count}, {"D360", b.RegistroD360Count},
        {"D365", b.RegistroD365Count}, {"D370", b.RegistroD370Count}, {"D390", b.RegistroD390Count},
        {"D400", b.RegistroD400Count}, {"D410", b.RegistroD410Count}, {"D411", b.RegistroD411Count},
        {"D420", b.RegistroD420Count}, {"D500", b.RegistroD500Count}, {"D510", b.RegistroD510Count},
        {"D530", b.RegistroD530Count}, {"D590", b.RegistroD590Count}, {"D600", b.RegistroD600Count},
        {"D610", b.RegistroD610Count}, {"D690", b.RegistroD690Count}, {"D695", b.RegistroD695Count},
        {"D696", b.RegistroD696Count}, {"D697", b.RegistroD697Count}, {"D700", b.RegistroD700Count},
        {"D730", b.RegistroD730Count}, {"D731", b.RegistroD731Count}, {"D735", b.RegistroD735Count},
        {"D737", b.RegistroD737Count}, {"D750", b.RegistroD750Count}, {"D760", b.RegistroD760Count},
        {"D761", b.RegistroD761Count}};
    for (const auto& [reg, n] : cont) Contagem(reg, n);
  }
  Entrada("D990", 1);
  b.WriteRegistroD990();
  Termina(b);
}

void TEfdApurix::WriteBloco_E() {
  auto& b = *blocoE_;
  if (b.Gravado) return;
  if (!blocoD_->Gravado) WriteBloco_D();
  b.WriteRegistroE001();
  Entrada("E001", 1);
  if (b.RegistroE001()->IND_MOV == imComDados) {
    const std::pair<const char*, int> cont[] = {
        {"E100", b.RegistroE100Count}, {"E110", b.RegistroE110Count}, {"E111", b.RegistroE111Count},
        {"E112", b.RegistroE112Count}, {"E113", b.RegistroE113Count}, {"E115", b.RegistroE115Count},
        {"E116", b.RegistroE116Count}, {"E200", b.RegistroE200Count}, {"E210", b.RegistroE210Count},
        {"E220", b.RegistroE220Count}, {"E230", b.RegistroE230Count}, {"E240", b.RegistroE240Count},
        {"E250", b.RegistroE250Count}, {"E300", b.RegistroE300Count}, {"E310", b.RegistroE310Count},
        {"E311", b.RegistroE311Count}, {"E312", b.RegistroE312Count}, {"E313", b.RegistroE313Count},
        {"E316", b.RegistroE316Count}, {"E500", b.RegistroE500Count}, {"E510", b.RegistroE510Count},
        {"E520", b.RegistroE520Count}, {"E530", b.RegistroE530Count}, {"E531", b.RegistroE531Count}};
    for (const auto& [reg, n] : cont) Contagem(reg, n);
  }
  Entrada("E990", 1);
  b.WriteRegistroE990();
  Termina(b);
}

void TEfdApurix::WriteBloco_G() {
  auto& b = *blocoG_;
  if (b.Gravado) return;
  if (!blocoE_->Gravado) WriteBloco_E();
  if (dtIni_ < EfdEncodeDate(2011, 1, 1)) {
    b.Gravado = true;
    return;
  }
  b.WriteRegistroG001();
  Entrada("G001", 1);
  if (b.RegistroG001()->IND_MOV == imComDados) {
    const std::pair<const char*, int> cont[] = {{"G110", b.RegistroG110Count}, {"G125", b.RegistroG125Count},
                                                {"G126", b.RegistroG126Count}, {"G130", b.RegistroG130Count},
                                                {"G140", b.RegistroG140Count}};
    for (const auto& [reg, n] : cont) Contagem(reg, n);
  }
  Entrada("G990", 1);
  b.WriteRegistroG990();
  Termina(b);
}

void TEfdApurix::WriteBloco_H() {
  auto& b = *blocoH_;
  if (b.Gravado) return;
  if (!blocoG_->Gravado) WriteBloco_G();
  b.WriteRegistroH001();
  Entrada("H001", 1);
  if (b.RegistroH001()->IND_MOV == imComDados) {
    const std::pair<const char*, int> cont[] = {{"H005", b.RegistroH005Count}, {"H010", b.RegistroH010Count},
                                                {"H011", b.RegistroH011Count}, {"H020", b.RegistroH020Count},
                                                {"H030", b.RegistroH030Count}};
    for (const auto& [reg, n] : cont) Contagem(reg, n);
  }
  Entrada("H990", 1);
  b.WriteRegistroH990();
  Termina(b);
}

void TEfdApurix::WriteBloco_K() {
  auto& b = *blocoK_;
  if (b.Gravado) return;
  if (!blocoH_->Gravado) WriteBloco_H();
  if (dtIni_ < EfdEncodeDate(2016, 1, 1)) {
    b.Gravado = true;
    return;
  }
  b.WriteRegistroK001();
  Entrada("K001", 1);
  if (b.RegistroK001()->IND_MOV == imComDados) {
    if (bloco0_->Registro0000()->COD_VER >= vlVersao116) Entrada("K010", 1);
    const std::pair<const char*, int> cont[] = {
        {"K100", b.RegistroK100Count}, {"K200", b.RegistroK200Count}, {"K210", b.RegistroK210Count},
        {"K215", b.RegistroK215Count}, {"K220", b.RegistroK220Count}, {"K230", b.RegistroK230Count},
        {"K235", b.RegistroK235Count}, {"K250", b.RegistroK250Count}, {"K255", b.RegistroK255Count},
        {"K260", b.RegistroK260Count}, {"K265", b.RegistroK265Count}, {"K270", b.RegistroK270Count},
        {"K275", b.RegistroK275Count}, {"K280", b.RegistroK280Count}, {"K290", b.RegistroK290Count},
        {"K291", b.RegistroK291Count}, {"K292", b.RegistroK292Count}, {"K300", b.RegistroK300Count},
        {"K301", b.RegistroK301Count}, {"K302", b.RegistroK302Count}};
    for (const auto& [reg, n] : cont) Contagem(reg, n);
  }
  Entrada("K990", 1);
  b.WriteRegistroK990();
  Termina(b);
}

void TEfdApurix::WriteBloco_1() {
  auto& b = *bloco1_;
  if (b.Gravado) return;
  if (!blocoK_->Gravado) WriteBloco_K();
  b.WriteRegistro1001();
  Entrada("1001", 1);
  if (b.Registro1001()->IND_MOV == imComDados) {
    const std::pair<const char*, int> cont[] = {
        {"1010", b.Registro1010Count}, {"1100", b.Registro1100Count}, {"1105", b.Registro1105Count},
        {"1110", b.Registro1110Count}, {"1200", b.Registro1200Count}, {"1210", b.Registro1210Count},
        {"1250", b.Registro1250Count}, {"1255", b.Registro1255Count}, {"1300", b.Registro1300Count},
        {"1310", b.Registro1310Count}, {"1320", b.Registro1320Count}, {"1350", b.Registro1350Count},
        {"1360", b.Registro1360Count}, {"1370", b.Registro1370Count}, {"1390", b.Registro1390Count},
        {"1391", b.Registro1391Count}, {"1400", b.Registro1400Count}, {"1500", b.Registro1500Count},
        {"1510", b.Registro1510Count}, {"1600", b.Registro1600Count}, {"1601", b.Registro1601Count},
        {"1700", b.Registro1700Count}, {"1710", b.Registro1710Count}, {"1800", b.Registro1800Count},
        {"1900", b.Registro1900Count}, {"1910", b.Registro1910Count}, {"1920", b.Registro1920Count},
        {"1921", b.Registro1921Count}, {"1922", b.Registro1922Count}, {"1923", b.Registro1923Count},
        {"1925", b.Registro1925Count}, {"1926", b.Registro1926Count}, {"1960", b.Registro1960Count},
        {"1970", b.Registro1970Count}, {"1975", b.Registro1975Count}, {"1980", b.Registro1980Count}};
    for (const auto& [reg, n] : cont) Contagem(reg, n);
  }
  Entrada("1990", 1);
  b.WriteRegistro1990();
  Termina(b);
}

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
  total += blocoD_->RegistroD990()->QTD_LIN_D + blocoE_->RegistroE990()->QTD_LIN_E +
           blocoG_->RegistroG990()->QTD_LIN_G + blocoH_->RegistroH990()->QTD_LIN_H +
           blocoK_->RegistroK990()->QTD_LIN_K + bloco1_->Registro1990()->QTD_LIN_1;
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
