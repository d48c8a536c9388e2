// The national GNRE web service: SOAP 1.2 over HTTPS with the company's certificate (lot reception,
// lot result and state configuration), the lot messages of layouts 1.00 and 2.00 with each state's
// extra fields, and the reading of a lot's result. Messages are written with an XML writer and answers
// read with a parser (elements matched by their local name).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vcl/sysutils.h"

namespace gnre {

using vcl::String;

// The GNRE schema namespace.
extern const char* const kNsGnre;

// A refusal the screen shows in a box titled with its caption, then abandons the operation.
class EGnre : public vcl::Exception {
public:
  EGnre(const String& texto, bool erro) : vcl::Exception(texto), Erro(erro) {}
  bool Erro;  // error icon (else information)
};

// The answer's code: the first `codigo` element as a number; EGnre "Erro na leitura do XML." when
// there is none or it is no number.
int Codigo(const String& resposta);
// The text of the first element of that local name ("" when absent or the text is no XML).
String Texto(const String& xml, const char* nome);
// The configuration flag: the first element of that name (prefix ignored, case ignored) whose
// text is not empty, depth-first in document order; "" when none.
String BuscaNoXML(const String& xml, const String& nome);

class TServicoGnre {
public:
  // ambiente: the company's NF-e environment ("1" production, anything else homologation);
  // v20: layout 2.00; pastaLog: folder of the exchange files ("" for none). The endpoints, the
  // trusted authorities and the certificate store come from the installation's "NFe.ini".
  TServicoGnre(const String& ambiente, bool v20, const String& pastaLog);
  ~TServicoGnre();
  TServicoGnre(const TServicoGnre&) = delete;
  TServicoGnre& operator=(const TServicoGnre&) = delete;

  const String& Ambiente() const { return ambiente_; }
  String Versao() const { return v20_ ? "2.00" : "1.00"; }
  bool V20() const { return v20_; }

  // Called with the request, then with the answer (each indented), for the screen's memo.
  std::function<void(const String&)> Memo;

  // Posts the data element (its XML text) to the service and returns the answer, indented. The
  // request and answer are saved as prefixoEnvio/prefixoRetorno + time + ".xml". A transport failure
  // raises before any file is written; a missing certificate stops the send with its message.
  String Troca(const String& servico, const String& dados, const String& prefixoEnvio,
               const String& prefixoRetorno);

  // The configuration of a state for a revenue code; EGnre on any code other than 450.
  String ConsultaUF(const String& uf, const String& receita);

  // The address a service is posted to (tests, messages).
  String Endereco(const String& servico) const;

private:
  struct Dados;
  std::unique_ptr<Dados> d_;
  String ambiente_;
  bool v20_;
  String pasta_;
};

// The text of the first element `tag` inside the first element `grupo` of an NF-e ("" when absent).
String TextoNFe(const String& nfe, const char* grupo, const char* tag);

// ---------------------------------------------------------------- lot message

struct TGuiaLote {
  String Receita, NumAp;
  vcl::TDateTime DtEmi = 0, VenOri = 0, DtVen = 0;
  double Valor = 0;
};

struct TLoteGnre {
  String Uf;           // destination state
  String Ambiente;     // "1" production
  bool V20 = false;    // layout 2.00
  String Fatura;       // invoice number
  String InscricaoUF;  // the company's registration in the destination state (layout 1.00)
  String NFe;          // the invoice's authorised NF-e XML
  std::vector<TGuiaLote> Guias;  // the marked guides, in list order
};

// The extra field of a state: code ("" for none), type "T" (the key) or "D" (the generation date).
struct TCampoExtra {
  String Codigo, Tipo;
};
TCampoExtra CampoExtra(const String& uf, bool v20, const String& ambiente);

// The data element TLote_GNRE of the lot. `configuracao` answers the state configuration of a revenue
// code; it is asked before each guide whose revenue differs from the previous one's.
String MontaLote(const TLoteGnre& lote, const std::function<String(const String& receita)>& configuracao);

// ---------------------------------------------------------------- lot result

// The data element TConsLote_GNRE of a receipt.
String ConsultaLote(const String& ambiente, const String& recibo);
// Milliseconds between a lot accepted and its result query (2 s; the tests set 0).
extern int EsperaResultadoMs;

struct TResultadoGuia {
  String Receita, Documento, Linha, Barra;
};
// The guides of a processed lot's answer: layout 1.00 reads the fixed-width text of `resultado`
// (records "1"; "9" ends), layout 2.00 its `guia` elements. The document of origin of 2.00 that is an
// NF-e key becomes the last six digits of the invoice number.
std::vector<TResultadoGuia> LeResultado(const String& resposta, bool v20);
// The text of `resultado` of the answer (the fixed-width text in 1.00, the guides' XML in 2.00).
String TextoResultado(const String& resposta);
// The amount in a 44-digit barcode (characters 5 to 15, in cents).
double ValorDaBarra(const String& barra);
// The 48-digit digitable line in four blocks of eleven digits with their check digits (55 characters).
String LinhaEspacada(const String& linha);

}  // namespace gnre
