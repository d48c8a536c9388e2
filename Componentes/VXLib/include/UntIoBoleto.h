// The interface of the boleto library (VXBOLETO), through which the boleto component drives it:
// 150 methods in a fixed order after the reference-counting ones. Texts cross it as wide
// (UTF-16) strings, Booleans as 16-bit values (-1 true, 0 false), integers as 32-bit values.
#pragma once

#include <cstdint>
#include <string>

using WideString = std::u16string;
using WordBool = int16_t;

struct TGUID {
  uint32_t D1;
  uint16_t D2, D3;
  uint8_t D4[8];
  bool operator==(const TGUID&) const = default;
};

// The basic reference-counted interface.
class IInterface {
public:
  virtual int32_t QueryInterface(const TGUID& iid, void** obj) = 0;
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;

protected:
  ~IInterface() = default;
};

constexpr TGUID IID_IVXoBoleto{0xBA62DA63, 0x64B3, 0x4F61, {0x94, 0x3B, 0x64, 0xFA, 0xDD, 0xAD, 0xF5, 0x1D}};

// The properties in method order, each a read (Get_) followed by a write (Set_): T text, I integer,
// B Boolean. Methods 1 to 138.
#define VXBOLETO_PROPRIEDADES(T, I, B)                                                                             \
  T(Agencia) T(DigitoAgencia) T(Avalista) T(BairroCedente) T(BairroSacado) T(CaracTitulo) T(Carteira)              \
  T(CarteiraEnvio) T(CEPCedente) T(CEPSacado) T(CidadeCedente) T(CidadeSacado) T(CNPJCedente) T(CNPJSacado)        \
  T(CodigoCedente) T(ComplementoSacado) T(DigitoContaCorrente) T(Convenio) T(DataDesconto) T(DataBaixa)            \
  T(DataDocumento) T(DataProcessamento) T(DataProtesto) T(DataVencimento) T(DirArqRemessa) T(EmailAssunto)         \
  T(EmailFrom) T(EmailMensagem) T(EmailNomeArquivo) T(EmailPassword) I(EmailPorta) T(EmailSMTP) B(EmailSSL)        \
  B(EmailTLS) T(EmailTo) T(EmailUserName) T(EnderecoCedente) T(EnderecoSacado) T(EspecieDocumento) T(Instrucao1)   \
  T(Instrucao2) T(LocalPagamento) T(MensagemErro) T(Mensagem) T(Modalidade) T(NomeArqRemessa) T(NomeCedente)       \
  T(NomeSacado) T(NossoNumero) T(NumeroContaCorrente) I(NumeroArquivo) T(NumeroDocumento) T(NumeroEndereco)        \
  T(Ocorrencia) T(PercentualMulta) T(UFCedente) T(UFSacado) T(ValorDesconto) T(ValorDocumento) T(ValorJurosDia)    \
  T(PercJurosDia) T(ValorAbatimento) T(ValorOutrosAcrescimos) T(EmailRemessa) T(URL_PIX) T(NF) T(Chave_NF)         \
  T(Data_NF) T(Valor_NF)

class IVXoBoleto : public IInterface {
public:
#define VXB_T(N)                        \
  virtual WideString Get_##N() = 0;     \
  virtual void Set_##N(const WideString& Value) = 0;
#define VXB_I(N)                        \
  virtual int32_t Get_##N() = 0;        \
  virtual void Set_##N(int32_t Value) = 0;
#define VXB_B(N)                        \
  virtual WordBool Get_##N() = 0;       \
  virtual void Set_##N(WordBool Value) = 0;
  VXBOLETO_PROPRIEDADES(VXB_T, VXB_I, VXB_B)
#undef VXB_T
#undef VXB_I
#undef VXB_B

  // Methods 139 to 150.
  virtual void CriarTituloNaLista() = 0;
  virtual void BuscaLayout(const WideString& ArqLayout) = 0;
  virtual void BuscaLogotipo(const WideString& PastaLogo) = 0;
  virtual void EnviaEmail() = 0;
  virtual void GeraRemessa(int32_t NrRemessa) = 0;
  virtual void GeraPDF() = 0;
  virtual void LimpaBoletos() = 0;
  virtual void Imprimir() = 0;
  virtual void SetaAceite(const WideString& Aceite) = 0;
  virtual void SetaBanco(const WideString& Banco) = 0;
  virtual void SetaBancoEmiteBoleto(WordBool Emite) = 0;
  virtual void SetaLayoutRemessa(const WideString& Layout) = 0;

protected:
  ~IVXoBoleto() = default;
};
