#include "VXBoleto.h"

#include <dlfcn.h>

#include "UntBoleto.h"
#include "vcl/dialogs.h"
#include "vcl/paths.h"

using namespace vcl;

namespace {
WideString W(const String& s) { return Utf8ToUtf16(s); }
String U(const WideString& s) { return Utf16ToUtf8(s); }
}  // namespace

String TVXBoleto::ArquivoBiblioteca() { return InstallDir() + "VXBOLETO.so"; }

TVXBoleto::TVXBoleto(TComponent* AOwner) : TComponent(AOwner) {
  handle_ = dlopen(ArquivoBiblioteca().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* e = dlerror();
    ShowMessage(String("Erro na DLL VXBoleto.DLL não pode ser carregada ou não encontrada: ") + (e ? e : ""));
    dllOk_ = false;
    return;
  }
  auto f = reinterpret_cast<TBoleto>(dlsym(handle_, kVXfBoleto));
  try {
    if (!f) throw Exception(String("função ") + kVXfBoleto + " não encontrada");
    f(&intf_);
    if (!intf_) throw Exception("a biblioteca não devolveu a interface de boletos");
  } catch (const std::exception& e) {
    ShowMessage(String("Erro na DLL VXBoleto.DLL: ") + e.what());
    dllOk_ = false;
    intf_ = nullptr;
  }
}

TVXBoleto::~TVXBoleto() {
  // The library stays loaded.
  if (intf_) intf_->Release();
}

IVXoBoleto& TVXBoleto::Lib() const {
  if (!intf_) throw Exception("Biblioteca de boletos VXBoleto.DLL não carregada");
  return *intf_;
}

String TVXBoleto::MensagemErro() const { return U(Lib().Get_MensagemErro()); }

void TVXBoleto::MostraErro() {
  String e = U(Lib().Get_MensagemErro());
  if (!Trim(e).empty()) ShowMessage(e);
}

#define VXB_T(N)                                                         \
  String TVXBoleto::N() const { return U(Lib().Get_##N()); }             \
  void TVXBoleto::Set##N(const String& Value) { Lib().Set_##N(W(Value)); }
#define VXB_I(N)                                                 \
  int TVXBoleto::N() const { return Lib().Get_##N(); }           \
  void TVXBoleto::Set##N(int Value) { Lib().Set_##N(int32_t(Value)); }
#define VXB_B(N)                                                 \
  bool TVXBoleto::N() const { return Lib().Get_##N() != 0; }     \
  void TVXBoleto::Set##N(bool Value) { Lib().Set_##N(WordBool(Value ? -1 : 0)); }
VXBOLETO_COMPONENTE(VXB_T, VXB_I, VXB_B)
#undef VXB_T
#undef VXB_I
#undef VXB_B

void TVXBoleto::SeparaDigito(const String& texto, String& numero, String& digito) {
  int p = 0;
  for (const char* sep : {"-", ".", "/"})
    if ((p = Pos(sep, texto)) > 0) break;
  if (p == 0) {
    numero = texto;
    digito = "0";
    return;
  }
  numero = Copy(texto, 1, p - 1);
  digito = Copy(texto, p + 1, Length(texto));
}

namespace {
String Junta(const String& numero, const String& digito) {
  return Trim(digito).empty() ? numero : numero + "-" + digito;
}
}  // namespace

String TVXBoleto::Agencia() const { return Junta(U(Lib().Get_Agencia()), U(Lib().Get_DigitoAgencia())); }

void TVXBoleto::SetAgencia(const String& Value) {
  String n, d;
  SeparaDigito(Value, n, d);
  Lib().Set_Agencia(W(n));
  Lib().Set_DigitoAgencia(W(d));
}

String TVXBoleto::NumeroContaCorrente() const {
  return Junta(U(Lib().Get_NumeroContaCorrente()), U(Lib().Get_DigitoContaCorrente()));
}

void TVXBoleto::SetNumeroContaCorrente(const String& Value) {
  String n, d;
  SeparaDigito(Value, n, d);
  Lib().Set_NumeroContaCorrente(W(n));
  Lib().Set_DigitoContaCorrente(W(d));
}

String TVXBoleto::Instrucao1() const { return U(Lib().Get_Instrucao1()); }

void TVXBoleto::SetInstrucao1(const String& Value) {
  Lib().Set_Instrucao1(W(Value));
  MostraErro();
}

String TVXBoleto::NossoNumero() const { return U(Lib().Get_NossoNumero()); }

void TVXBoleto::SetNossoNumero(const String& Value) {
  Lib().Set_NossoNumero(W(Value));
  MostraErro();
}

void TVXBoleto::CriarTituloNaLista() { Lib().CriarTituloNaLista(); }
void TVXBoleto::LimpaBoletos() { Lib().LimpaBoletos(); }
void TVXBoleto::BuscaLayout(const String& psArqLayOut) { Lib().BuscaLayout(W(psArqLayOut)); }

bool TVXBoleto::BuscaLogotipo(const String& psArqLogo) {
  IVXoBoleto& lib = Lib();
  const String arquivo = IncludeTrailingPathDelimiter(psArqLogo) + FsBanco + ".bmp";
  if (!FileExists(arquivo)) {
    ShowMessage("Não encontrou o logotipo do Banco : \r" + arquivo);
    return false;
  }
  lib.BuscaLogotipo(W(psArqLogo));
  return true;
}

void TVXBoleto::EnviaEmail() {
  Lib().EnviaEmail();
  MostraErro();
}

void TVXBoleto::GeraRemessa(int piNrRemessa) {
  Lib().GeraRemessa(int32_t(piNrRemessa));
  MostraErro();
}

void TVXBoleto::GeraPDF() {
  Lib().GeraPDF();
  MostraErro();
}

void TVXBoleto::Imprimir() {
  Lib().Imprimir();
  MostraErro();
}

void TVXBoleto::SetaAceite(const String& psAceite) { Lib().SetaAceite(W(psAceite)); }

void TVXBoleto::SetaBanco(const String& psBanco) {
  IVXoBoleto& lib = Lib();
  FsBanco = psBanco;
  lib.SetaBanco(W(psBanco));
}

void TVXBoleto::SetaBancoEmiteBoleto(bool pbEmite) { Lib().SetaBancoEmiteBoleto(WordBool(pbEmite ? -1 : 0)); }
void TVXBoleto::SetaLayoutRemessa(const String& psLayout) { Lib().SetaLayoutRemessa(W(psLayout)); }
