// The boleto component: a thin front of the boleto library "VXBOLETO" (loaded by name from the
// installation folder at run time), which lays out, prints and writes boletos as PDF and writes
// the remittance file. Properties are read from and written to the library as they stand, except
// the branch and account numbers (split into number and check digit); the library's error text
// is shown after the actions and the two setters that report one.
#pragma once

#include "vcl/classes.h"

class IVXoBoleto;

// The properties passed as they stand (T text, I integer, B Boolean).
#define VXBOLETO_COMPONENTE(T, I, B)                                                                               \
  T(Avalista) T(BairroCedente) T(BairroSacado) T(CaracTitulo) T(Carteira) T(CarteiraEnvio) T(CEPCedente)           \
  T(CEPSacado) T(CidadeCedente) T(CidadeSacado) T(CNPJCedente) T(CNPJSacado) T(CodigoCedente) T(ComplementoSacado) \
  T(Convenio) T(DataDesconto) T(DataBaixa) T(DataDocumento) T(DataProcessamento) T(DataProtesto) T(DataVencimento) \
  T(DirArqRemessa) T(EmailAssunto) T(EmailFrom) T(EmailMensagem) T(EmailNomeArquivo) T(EmailPassword)              \
  I(EmailPorta) T(EmailSMTP) B(EmailSSL) B(EmailTLS) T(EmailTo) T(EmailUserName) T(EnderecoCedente)                \
  T(EnderecoSacado) T(EspecieDocumento) T(Instrucao2) T(LocalPagamento) T(Mensagem) T(Modalidade)                  \
  T(NomeArqRemessa) T(NomeCedente) T(NomeSacado) I(NumeroArquivo) T(NumeroDocumento) T(NumeroEndereco)             \
  T(Ocorrencia) T(PercentualMulta) T(UFCedente) T(UFSacado) T(ValorDesconto) T(ValorDocumento) T(ValorJurosDia)    \
  T(PercJurosDia) T(ValorAbatimento) T(ValorOutrosAcrescimos) T(EmailRemessa) T(URL_PIX) T(NF) T(Chave_NF)         \
  T(Data_NF) T(Valor_NF)

class TVXBoleto : public vcl::TComponent {
public:
  // Loads the library; a missing library or a failing export is reported once and leaves bDLLOK
  // false, and every later call then raises an error.
  explicit TVXBoleto(vcl::TComponent* AOwner = nullptr);
  ~TVXBoleto() override;

  bool bDLLOK() const { return dllOk_; }
  // The library file: the installation folder + "VXBOLETO.so".
  static vcl::String ArquivoBiblioteca();

#define VXB_T(N)                   \
  vcl::String N() const;           \
  void Set##N(const vcl::String& Value);
#define VXB_I(N)                   \
  int N() const;                   \
  void Set##N(int Value);
#define VXB_B(N)                   \
  bool N() const;                  \
  void Set##N(bool Value);
  VXBOLETO_COMPONENTE(VXB_T, VXB_I, VXB_B)
#undef VXB_T
#undef VXB_I
#undef VXB_B

  // "1234-5" is passed as 1234 and 5; read back as number + "-" + digit (the number alone when the
  // digit is blank).
  vcl::String Agencia() const;
  void SetAgencia(const vcl::String& Value);
  vcl::String NumeroContaCorrente() const;
  void SetNumeroContaCorrente(const vcl::String& Value);
  // Writing shows the library's error text when there is one.
  vcl::String Instrucao1() const;
  void SetInstrucao1(const vcl::String& Value);
  vcl::String NossoNumero() const;
  void SetNossoNumero(const vcl::String& Value);
  vcl::String GetEmailRemessa() const { return EmailRemessa(); }

  void CriarTituloNaLista();
  void LimpaBoletos();
  void BuscaLayout(const vcl::String& psArqLayOut);
  // True when the folder holds the logo of the selected bank (its code + ".bmp").
  bool BuscaLogotipo(const vcl::String& psArqLogo);
  void EnviaEmail();
  void GeraRemessa(int piNrRemessa);
  void GeraPDF();
  void Imprimir();
  void SetaAceite(const vcl::String& psAceite);
  void SetaBanco(const vcl::String& psBanco);
  void SetaBancoEmiteBoleto(bool pbEmite);
  void SetaLayoutRemessa(const vcl::String& psLayout);
  // The library's error text of the last action ("" when it succeeded), as shown after it.
  vcl::String MensagemErro() const;

  // The number and check digit of "1234-5": split at the first "-", else ".", else "/" (the first
  // separator of that order found, not the leftmost); without one the digit is "0".
  static void SeparaDigito(const vcl::String& texto, vcl::String& numero, vcl::String& digito);

private:
  IVXoBoleto& Lib() const;
  void MostraErro();
  void* handle_ = nullptr;
  IVXoBoleto* intf_ = nullptr;
  vcl::String FsBanco;
  bool dllOk_ = true;
};
