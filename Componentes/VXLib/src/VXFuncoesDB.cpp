#include "VXFuncoesDB.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "VXDialect.h"
#include "VXQuery.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/strings.h"

using vcl::String;

namespace {
std::mutex gPastaMx;
String gPastaLog;
}  // namespace

String Func_getComputerName() {
  char buf[256] = {};
  if (gethostname(buf, sizeof buf - 1) != 0) return {};
  String name = buf;
  auto dot = name.find('.');
  if (dot != String::npos) name.resize(dot);
  if (name.size() > 15) name.resize(15);
  return name;
}

String Func_getIP() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  String ip;
  for (ifaddrs* a = list; a && ip.empty(); a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    auto* sin = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
    if (ntohl(sin->sin_addr.s_addr) >> 24 == 127) continue;
    char buf[INET_ADDRSTRLEN];
    if (inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf)) ip = buf;
  }
  freeifaddrs(list);
  return ip;
}

String PastaLog() {
  std::lock_guard lk(gPastaMx);
  return gPastaLog.empty() ? vcl::InstallDir() + "Logs/" : vcl::IncludeTrailingPathDelimiter(gPastaLog);
}

void SetPastaLog(const String& dir) {
  std::lock_guard lk(gPastaMx);
  gPastaLog = dir;
}

String ArquivoLog(const String& NmMaquina) {
  String pasta = PastaLog();
  if (!vcl::DirectoryExists(pasta) && !vcl::ForceDirectories(pasta)) pasta = vcl::InstallDir();
  String maquina = NmMaquina.empty() ? String("MaqDesconhecida") : NmMaquina;
  return pasta + maquina + "-" + vcl::FormatDateTime("yyyymmdd", vcl::Date()) + ".log";
}

void GravaLog(const String& NmMaquina, const String& NrIP, const String& NmUsuario, const String& Texto) {
  String form;
  if (vcl::Application)
    if (vcl::TCustomForm* f = vcl::Application->ActiveForm()) form = f->Name();
  const String arquivo = ArquivoLog(NmMaquina);
  String texto = vcl::StringReplace(Texto, "\r\n", " ");
  texto = vcl::Trim(vcl::StringReplace(texto, "|", "ß"));
  String linha = "|" + NrIP + "|" + form + "|" + NmUsuario + "|" +
                 vcl::FormatDateTime("dd/mm/yy hh:nn:ss", vcl::Now()) + "|" + texto + "|\r\n";
  String bytes = vcl::EncodeText(linha, vcl::TTextEncoding::Ansi);
  int fd = ::open(arquivo.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw vcl::EInOutError("Erro de E/S ao gravar o log " + arquivo + ": " + std::strerror(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      throw vcl::EInOutError("Erro de E/S ao gravar o log " + arquivo + ": " + std::strerror(err));
    }
    done += size_t(n);
  }
  ::close(fd);
}

String StrNumb(int64_t n, int width) { return vx::dialect::StrNumb(n, width); }

String InsereNull(const String& sql) { return vx::dialect::InsereNull(sql); }

namespace {
bool EhMemo(vcl::TFieldType t) { return t == vcl::ftMemo || t == vcl::ftOraClob || t == vcl::ftFMTBcd; }
bool Ajustavel(vcl::TFieldType t) {
  return EhMemo(t) || t == vcl::ftFloat || t == vcl::ftCurrency || t == vcl::ftBCD || t == vcl::ftDate ||
         t == vcl::ftTime || t == vcl::ftDateTime;
}
}  // namespace

void AjustaFields(TVXCustomQuery* Query, bool& TemMemo) {
  TemMemo = false;
  if (!Query || !Query->Database() || Query->FieldCount() == 0) return;
  bool precisa = false;
  for (vcl::TField* f : Query->Fields().List()) {
    if (EhMemo(f->DataType())) TemMemo = true;
    if (Ajustavel(f->DataType())) precisa = true;
    if (TemMemo && precisa) break;
  }
  if (!precisa) return;
  TVXQuery q;
  q.SetDatabase(Query->Database());
  q.SQL().SetText(vcl::StringReplace(vcl::UpperCase(Query->SQL().Text()), "WHERE", "WHERE 1 = 2 AND"));
  for (int i = 0; i < q.Params().Count(); ++i)
    if (vcl::TParam* p = Query->FindParam(q.Params()[i]->Name)) q.Params()[i]->Value = p->Value;
  q.Open();
  for (vcl::TField* f : Query->Fields().List()) {
    vcl::TField* novo = q.FindField(f->FieldName());
    if (!novo || !Ajustavel(f->DataType())) continue;
    if (auto* blob = dynamic_cast<vcl::TBlobField*>(f)) blob->SetFieldType(novo->DataType());
  }
}
