// The tax authority's NF-e web services (layout 4.00): the workstation's "NFe.ini" settings, the
// company's A1 certificate from a folder store, and the SOAP 1.2 calls over HTTPS with the
// certificate as client identity: batch authorisation (synchronous or asynchronous), receipt query
// with back-off, note query, service status, cancellation event (110111) and number voiding.
// Replies are returned as the XML of the authority's answer element (retEnviNFe, retConsReciNFe...).
#pragma once

#include <memory>
#include <vector>

#include "vcl/sysutils.h"

namespace NFe {

class TCertificado;

// "NFe.ini": sections and keys matched without regard to case.
struct TConfigNFe {
  vcl::String DiretorioTemplates, ArquivoServidoresHom, ArquivoServidoresProd, DiretorioEsquemas,
      DiretorioLog, Fuso;
  int TransmissaoAuto = 5;     // minutes between runs of the automatic queue
  int TipoCertificado = -1;    // 0 Memory .. 4 SmartCard; -1 when the key names no known store
  vcl::String MensagemAdicional;  // "#13" already made a carriage return
  bool Autentica = false;
  // Keys of our own, section "NFe":
  vcl::String DiretorioCertificados;  // the "File" store: .pfx / .p12 files
  vcl::String SenhaCertificado;       // password of the store's files (never logged or shown)
  vcl::String ArquivoCA;              // PEM of trusted authorities; empty: the system's store
  int TempoLimite = 60;               // seconds per call
  int ConsultasRecibo = 10;           // receipt queries while the batch is "105"
  int EsperaRecibo = 3000;            // ms before the first query; doubled on each "105", at most 30 s

  long IntervaloTransmissaoMs() const { return long(TransmissaoAuto) * 60000L; }

  // Raises vcl::Exception "Arquivo de configuração da NF-e não encontrado: <arquivo>" when missing.
  static TConfigNFe Le(const vcl::String& arquivo);
};

// The IBGE code of a state ("SP" -> "35"); "" when unknown.
vcl::String CodigoUF(const vcl::String& uf);

// The certificates of the folder store: every .pfx/.p12 file that opens with the password.
struct TCertificadoLoja {
  vcl::String Arquivo, Titular;
  vcl::TDateTime ValidoAte = 0;
};
std::vector<TCertificadoLoja> ListaCertificados(const TConfigNFe& cfg);
// The company's certificate: the store's file whose holder (or file name without extension) equals
// `nome`. Raises "Certificado digital da empresa não configurado." when nome is blank and
// "Certificado não encontrado." when no file matches: never another company's certificate.
std::unique_ptr<TCertificado> CertificadoDaEmpresa(const TConfigNFe& cfg, const vcl::String& nome);

// The text between the first "<tag>" (attributes allowed) and its "</tag>"; "" when absent.
vcl::String ObterRetornoTag(const vcl::String& xml, const vcl::String& tag);
// "cStat - xMotivo" of the reply's infProt (else infEvento, else the reply itself).
vcl::String StatusRetorno(const vcl::String& xml);
// The status code of StatusRetorno as a number (0 when there is none).
int CodigoStatus(const vcl::String& status);

// The distribution document nfeProc: the signed NF-e unchanged followed by protNFe.
vcl::String EstruturaXML(const vcl::String& nfeAssinada, const vcl::String& tpAmb, const vcl::String& chave,
                         const vcl::String& dhRecbto, const vcl::String& nProt, const vcl::String& digVal,
                         const vcl::String& verAplic);
// The same from a reply that holds the note's protNFe (retConsReciNFe, retEnviNFe, retConsSitNFe):
// the reply's protNFe element is copied. Raises when the reply has none.
vcl::String MontaNFeProc(const vcl::String& nfeAssinada, const vcl::String& resposta);

// The distribution document procEventoNFe of a signed event and the retEvento of the reply.
// Raises when the reply has no retEvento.
vcl::String MontaProcEvento(const vcl::String& eventoAssinado, const vcl::String& resposta);

class TServicoNFe {
public:
  // uf: company state ("SP"); tpAmb: 1 production, 2 homologation; cnpj: digits.
  TServicoNFe(const TConfigNFe& cfg, const TCertificado& cert, const vcl::String& uf, int tpAmb,
              const vcl::String& cnpj);
  ~TServicoNFe();
  TServicoNFe(const TServicoNFe&) = delete;
  TServicoNFe& operator=(const TServicoNFe&) = delete;

  int Ambiente() const { return tpAmb_; }
  // Schema check of signed documents before sending (on by default); needs DiretorioEsquemas.
  bool ValidarEsquemaAntesEnvio = true;

  // enviNFe with one or more signed NFe elements; returns retEnviNFe.
  vcl::String EnviaLote(const vcl::String& lote, const vcl::String& nfesAssinadas, bool sincrono);
  vcl::String ConsultaRecibo(const vcl::String& recibo);
  // ConsultaRecibo until the answer is no longer "105", waiting EsperaRecibo ms, doubled each time
  // up to 30 s, at most ConsultasRecibo queries; the last answer is returned (its status still
  // "105" when the limit was reached: see EmProcessamento).
  vcl::String AguardaRecibo(const vcl::String& recibo);
  static bool EmProcessamento(const vcl::String& resposta) { return CodigoStatus(StatusRetorno(resposta)) == 105; }
  vcl::String ConsultaNF(const vcl::String& chave);
  vcl::String StatusDoServico();
  // Signed cancellation event (110111) of an authorised note; returns retEnvEvento. dhEvento is
  // "YYYY-MM-DDThh:mm:ss" followed by the time zone (Fuso, "-03:00" when empty).
  vcl::String CancelarNFeEvento(const vcl::String& chave, const vcl::String& protocolo,
                                const vcl::String& justificativa, const vcl::String& dhEvento,
                                int sequencia = 1, vcl::String* eventoAssinado = nullptr);
  // Signed inutNFe of numbers ini..fim of the series in year (two digits); returns retInutNFe.
  vcl::String InutilizarNF(const vcl::String& ano, const vcl::String& modelo, const vcl::String& serie,
                           int ini, int fim, const vcl::String& justificativa,
                           vcl::String* pedidoAssinado = nullptr);

  // Signed correction letter (110110) of an authorised note; returns retEnvEvento. The text goes
  // as given (escaped for XML); lote is the batch number (digits; "1" when it has none); dhEvento as
  // for the cancellation.
  vcl::String EnviarCCe(const vcl::String& chave, const vcl::String& correcao, const vcl::String& dhEvento,
                        const vcl::String& lote, int sequencia, vcl::String* eventoAssinado = nullptr);

  // The batch and signed document as sent, and the last reply (for the output memo).
  const vcl::String& UltimaResposta() const { return ultima_; }

  // For the tests: no waits between receipt queries.
  void SemEspera() { semEspera_ = true; }

private:
  vcl::String Chama(const vcl::String& servico, const vcl::String& wsdl, const vcl::String& dados);
  vcl::String Endereco(const vcl::String& servico) const;
  void Valida(const vcl::String& xml, const char* esquema) const;

  const TConfigNFe& cfg_;
  const TCertificado& cert_;
  vcl::String uf_, cUF_, cnpj_;
  int tpAmb_;
  vcl::String ultima_;
  bool semEspera_ = false;
};

}  // namespace NFe
