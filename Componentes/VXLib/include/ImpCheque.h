// Cheque printing on serial cheque printers of the Chronos, Elgin and Bematech families (escape
// sequences, no answers) and of the Perto family (framed commands with a check byte and a status
// answer), and reading of the magnetic line on Perto printers.
#pragma once

#include "vcl/classes.h"

namespace vcl {
class TComPort;
}

enum TCHQModelos { chqNenhuma, chqChronos, chqElgin, chqBematech, chqPerto };
enum TCHQPortas { Nenhuma, COM1, COM2, COM3, COM4, COM5, COM6, COM7, COM8, COM9, LPT1, LPT2, LPT3 };

class TImpCheque : public vcl::TComponent {
public:
  explicit TImpCheque(vcl::TComponent* AOwner = nullptr);

  TCHQModelos Modelo() const { return modelo_; }
  void SetModelo(TCHQModelos m) { modelo_ = m; }
  // Replaced by every operation with "COM" + (workstation value PortaImpCheque + 1).
  vcl::String Porta;
  vcl::String Banco;
  double Valor = 0;
  vcl::String Data;  // the short date format of the workstation
  vcl::String Cidade;
  vcl::String Favorecido;
  vcl::String BancoLido, AgenciaLida, ContaLida, ChequeLido, CompLida, BarraLida;
  TCHQModelos ModelosCheque = chqNenhuma;  // kept for the caller
  const vcl::String& PortaImpressora() const { return Porta; }

  void ImprimirCheque();
  // Perto only; other models are told that reading is not configured.
  void LerCheque();

  // The text of a Perto status code; "" for a code outside the table.
  static vcl::String TextoStatusPerto(const vcl::String& status);
  // The frame of a Perto command: STX, the command, ETX and the XOR of those bytes.
  static vcl::String QuadroPerto(const vcl::String& comando);

private:
  void AbrePorta(int baud, bool doisStop, bool dtrRts);
  void Escape(char comando, const vcl::String& dados, bool cr, int espera);
  bool EnviaPerto(const vcl::String& comando, int pausa);
  void ImprimePerto();
  void LePerto();
  bool TentarNovamente();
  TCHQModelos modelo_ = chqNenhuma;
  vcl::TComPort* port_ = nullptr;
};
