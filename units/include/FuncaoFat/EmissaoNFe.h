// The NF-e road of the invoice issue screen without its window: settings of the workstation and the
// company, transmission of one invoice (generate, sign, send, receipt, outcome stored on NOTA),
// cancellation event, voiding of numbers, the stored XML files, the DANFE PDF and the e-mail queue.
// Every failure is a vcl::Exception whose message the screen shows (or writes to the row's Motivo
// in unattended runs); nothing here asks the user.
#pragma once

#include <functional>
#include <memory>

#include "vcl/sysutils.h"

namespace NFe {
struct TConfigNFe;
class TCertificado;
class TServicoNFe;
}  // namespace NFe

namespace FuncaoFat {

using vcl::String;

// The choices of the screen that shape the NF-e (combo indexes as the screen lists them).
struct TOpcoesNFe {
  int TipoTransm = 0;   // 0 Normal, 1 Formulário de Segurança, 2 Servidor Virtual de Contingencia
  int Finalidade = 0;   // 0 Normal, 1 Complemento, 2 Ajuste, 3 Devolução
  int TpImp = 0;        // 0 Retrato, 1 Paisagem, 2 Simplificado, 3 Formulário
  int TpEnt = 0;        // presence indicator
  bool DescAdd = false, BarraCli = false;
  String Opcoes = "NNNNNNNN";  // the eight print options
  int Codigo = 0;              // code shown on the lines
};

enum class TDesfecho { Autorizada, Duplicada, Denegada, Rejeitada, EmProcessamento, Contingencia };

struct TResultadoNFe {
  TDesfecho Desfecho = TDesfecho::Rejeitada;
  String Status;  // "cStat - xMotivo" of the authority
  String Chave, Lote, Recibo, Protocolo;
};

class TEmissaoNFe {
public:
  // Reads "NFe.ini" of the installation folder and the current company (EMP_AMB_NFE, EMP_ESTADO,
  // EMP_CERT, EMP_CNPJ, EMP_PAT). Raises with the clear message when the file, the environment or
  // the company's certificate is missing.
  TEmissaoNFe();
  ~TEmissaoNFe();
  TEmissaoNFe(const TEmissaoNFe&) = delete;
  TEmissaoNFe& operator=(const TEmissaoNFe&) = delete;

  const NFe::TConfigNFe& Config() const { return *cfg_; }
  NFe::TServicoNFe& Servico() { return *servico_; }
  int Ambiente() const { return tpAmb_; }
  // Installation folder + "/NFe/XML" + EMP_PAT + "/" (created when missing).
  String PastaXML() const { return pastaXml_; }
  // The certificate's expiry.
  vcl::TDateTime VencimentoCertificado() const;

  // The whole road for one invoice. Batch number and key are stored (and committed) before sending;
  // the outcome is stored on NOTA as the transmission Part says. Raises on a failure of generation
  // ("Informativo. ..."), signing ("Falha na Assinatura do Arquivo. ...") or communication.
  // atualizaDuplicada decides whether a "204" reply takes the authority's protocol (nullptr: yes).
  TResultadoNFe Transmite(const String& fatura, const TOpcoesNFe& op,
                          const std::function<bool(const String&)>& atualizaDuplicada = nullptr);

  // NOTA_XML: replaces the row of the key or inserts one (TIPO_EMISSAO "0"). Not committed.
  void GravaXML(const String& chave, const String& xml);
  // The key + "-nfe.xml" of the XML folder, rebuilt from NOTA_XML when missing; "" when neither.
  String ArquivoXML(const String& chave);

  // The cancellation event of an authorised invoice (IMPRESSO "S" or "N" with a protocol); on
  // "135"/"136" (or "218"/"573" when jaCancelada agrees) the invoice is cancelled in the system:
  // IMPRESSO "C", lines leave their order, open instalments "C". voltaEfeitos (the reversal of the
  // invoice's stock, orders, titles and postings) runs first inside the same operation: a failure
  // there leaves the invoice as it was in the system. Returns the authority's status.
  String Cancela(const String& fatura, const String& justificativa,
                 const std::function<bool(const String&)>& jaCancelada = nullptr,
                 const std::function<void()>& voltaEfeitos = nullptr);
  // Voids numbers ini..fim of the company's series; reserves fim in NOTA_NUMERO. Returns the status.
  String Inutiliza(const String& ini, const String& fim, const String& justificativa);

  // The DANFE of an authorised invoice as PDF in "PDF/" of the XML folder; returns the file name.
  String ExportaDanfe(const String& fatura, bool paisagem = false);
  // Queues the e-mail of the invoice (kind "E" issued, "C" cancelled) with its files attached; the
  // authorised XML stays stored. Raises when there is no recipient or no XML.
  void EnviaEmailAutomatico(const String& fatura, char tipo);

private:
  void Loga(const String& descricao, const String& fatura);
  std::unique_ptr<NFe::TConfigNFe> cfg_;
  std::unique_ptr<NFe::TCertificado> cert_;
  std::unique_ptr<NFe::TServicoNFe> servico_;
  int tpAmb_ = 2;
  String uf_, cnpj_, pat_, pastaXml_;
};

}  // namespace FuncaoFat
