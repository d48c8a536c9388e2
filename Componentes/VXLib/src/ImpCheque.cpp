#include "ImpCheque.h"

#include <charconv>
#include <cmath>

#include "vcl/eventloop.h"
#include "vcl/forms.h"
#include "vcl/registry.h"
#include "vcl/serial.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

constexpr char ESC = 0x1B, STX = 0x02, ETX = 0x03;

struct Status {
  const char* codigo;
  const char* texto;
};
constexpr Status kStatusPerto[] = {
    {"001", "Mensagem com dados inválidos."},
    {"002", "Tamanho de mensagem inválido."},
    {"005", "Leitura dos caracteres magnéticos inválida."},
    {"006", "Problemas no acionamento do motor 1."},
    {"008", "Problemas no acionamento do motor 2."},
    {"009", "Banco diferente do solicitado."},
    {"011", "Sensor 1 obstruído."},
    {"012", "Sensor 2 obstruído."},
    {"013", "Sensor 4 obstruído."},
    {"014", "Erro no posicionamento da cabeça de impressão (relativo a S4)."},
    {"016", "Dígito verificador do cheque não confere."},
    {"017", "Ausência de caracteres magnéticos ou cheque na posição errada."},
    {"018", "Tempo esgotado."},
    {"019", "Documento mal inserido."},
    {"020", "Cheque preso durante o alinhamento (S1 e S2 desobstruídos)."},
    {"021", "Cheque preso durante o alinhamento (S1 obstruído e S2 desobstruído)."},
    {"022", "Cheque preso durante o alinhamento (S1 desobstruído e S2 obstruído)."},
    {"023", "Cheque preso durante o alinhamento (S1 e S2 obstruídos)."},
    {"024", "Cheque preso durante o preenchimento (S1 e S2 desobstruídos)."},
    {"025", "Cheque preso durante o preenchimento (S1 obstruído e S2 desobstruído)."},
    {"026", "Cheque preso durante o preenchimento (S1 desobstruído e S2 obstruído)."},
    {"027", "Cheque preso durante o preenchimento (S1 e S2 obstruídos)."},
    {"028", "Caractere inexistente."},
    {"030", "Não há cheques na memória."},
    {"031", "Lista negra interna cheia"},
    {"042", "Cheque ausente."},
    {"050", "Erro de transmissão."},
    {"051", "Erro de transmissão: Impressora offline, desconectada ou ocupada."},
    {"060", "Cheque na lista negra."},
    {"073", "Cheque não encontrado na lista negra."},
    {"074", "Comando cancelado."},
    {"084", "Arquivo de layout´s cheio"},
    {"085", "Layout inexistente na memória."},
    {"091", "Leitura de cartão inválida."},
    {"097", "Cheque na posição errada."},
    {"255", "Comando inexistente."},
};

// Whole cents of a value, cutting (not rounding) the decimals of the number as written: 0.29 is
// 29 cents although its binary value times 100 lies just below 29.
int64_t CentavosTruncados(double v) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
  String s(buf, r.ptr);
  size_t p = s.find('.');
  String inteiro = s.substr(0, p), fracao = p == String::npos ? String() : s.substr(p + 1);
  fracao = (fracao + "00").substr(0, 2);
  int64_t c = StrToInt(inteiro) * 100 + StrToInt(fracao);
  return v < 0 ? -c : c;
}

String DataDDMMAA(const String& data) { return FormatDateTime("ddmmyy", StrToDate(data)); }

// Fourteen digits: the value with two decimals, zero-padded, without the comma.
String Valor14(double v) { return StringReplace(FormatFloat("000000000000.00", v), ",", ""); }

// Closes the port when the operation ends, also by an exception.
struct FechaPorta {
  TComPort* p;
  ~FechaPorta() { p->Close(); }
};

}  // namespace

TImpCheque::TImpCheque(TComponent* AOwner) : TComponent(AOwner) {
  port_ = new TComPort(this);
}

String TImpCheque::TextoStatusPerto(const String& status) {
  for (const Status& s : kStatusPerto)
    if (status == s.codigo) return s.texto;
  return {};
}

String TImpCheque::QuadroPerto(const String& comando) {
  String q = String(1, STX) + Utf8ToWin1252(comando) + String(1, ETX);
  unsigned char bcc = 0;
  for (char c : q) bcc ^= static_cast<unsigned char>(c);
  return q + char(bcc);
}

void TImpCheque::AbrePorta(int baud, bool doisStop, bool dtrRts) {
  int64_t n = 0;
  TRegistry reg;
  if (reg.OpenKeyReadOnly("\\Vozuv\\Parametros") && reg.ValueExists("PortaImpCheque")) n = reg.ReadInteger("PortaImpCheque");
  Porta = "COM" + IntToStr(n + 1);
  port_->Close();
  port_->Port = Porta;
  port_->BaudRate = baud;
  port_->StopBits = doisStop ? TStopBits::sbTwoStopBits : TStopBits::sbOneStopBit;
  port_->DTR = port_->RTS = dtrRts;
  port_->Open();
}

void TImpCheque::Escape(char comando, const String& dados, bool cr, int espera) {
  port_->WriteStr(String(1, ESC) + comando + Utf8ToWin1252(dados) + (cr ? "\r" : ""));
  Sleep(espera);
}

void TImpCheque::ImprimirCheque() {
  switch (modelo_) {
    case chqNenhuma: return;
    case chqChronos: {
      AbrePorta(9600, false, false);
      FechaPorta f{port_};
      Escape(char(0xA2), Trim(Banco), true, 100);
      Escape(char(0xA3), FormatFloat("0.00", Valor), true, 100);
      Escape(char(0xA0), Trim(Favorecido), true, 100);
      Escape(char(0xA1), Trim(Cidade), true, 100);
      String data = FormatDateTime("dd/mm/yy", StrToDate(Data));
      Escape(char(0xA4), StringReplace(data, String(1, FormatSettings().DateSeparator), "/"), true, 100);
      Escape(char(0xB0), "", false, 100);
      return;
    }
    case chqBematech: {
      AbrePorta(9600, false, false);
      FechaPorta f{port_};
      Escape(char(0xB1), "", false, 100);
      Escape(char(0xA2), Trim(Banco), true, 100);
      Escape(char(0xA3), Valor14(Valor), true, 100);
      Escape(char(0xA0), Trim(Favorecido), true, 100);
      Escape(char(0xA1), Trim(Cidade), true, 100);
      Escape(char(0xA4), DataDDMMAA(Data), true, 1000);
      Escape(char(0xB0), "", false, 100);
      return;
    }
    case chqElgin: {
      AbrePorta(9600, true, false);
      FechaPorta f{port_};
      Escape('B', Trim(Banco), true, 100);
      if (Length(Favorecido) < 15) Favorecido += "$";
      Escape('F', Trim(Favorecido), true, 100);
      if (Length(Cidade) < 15) Cidade += "$";
      Escape('C', Trim(Cidade), true, 100);
      Escape('D', DataDDMMAA(Data), true, 100);
      Escape('V', Valor14(Valor), true, 2000);
      return;
    }
    case chqPerto: {
      AbrePorta(4800, false, true);
      FechaPorta f{port_};
      ImprimePerto();
      return;
    }
  }
}

void TImpCheque::LerCheque() {
  if (modelo_ != chqPerto) {
    Application->MessageBox("Leitura não configurada para esta impressora", "Cheque", MB_ICONINFORMATION);
    return;
  }
  AbrePorta(4800, false, true);
  FechaPorta f{port_};
  LePerto();
}

bool TImpCheque::TentarNovamente() {
  return Application->MessageBox("Deseja tentar novamente?", "Cheque", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool TImpCheque::EnviaPerto(const String& comando, int pausa) {
  port_->WriteStr(QuadroPerto(comando));
  const int64_t inicio = TickCount();
  Sleep(200);
  String resposta;
  for (;;) {
    String lido = port_->ReadStr(50);
    if (!Trim(lido).empty()) {
      resposta = Win1252ToUtf8(lido);
      resposta = Copy(resposta, 3, Length(resposta) - 4);
      if (!resposta.empty() && Copy(resposta, 1, 1) == Copy(comando, 1, 1)) resposta = Copy(resposta, 2, Length(resposta));
      break;
    }
    if (TickCount() - inicio >= 20000) break;
    port_->WaitForInput(100);
  }
  const String status = Copy(resposta, 1, 3);
  if (status == "000") {
    Sleep(pausa);
    if (comando == "=") {
      BancoLido = Copy(resposta, 4, 3);
      AgenciaLida = Copy(resposta, 7, 4);
      ContaLida = Copy(resposta, 11, 10);
      ChequeLido = Copy(resposta, 21, 6);
      CompLida = Copy(resposta, 27, 3);
      BarraLida = Copy(resposta, 4, Length(resposta));
    }
    return true;
  }
  Application->MessageBox("Problema na impressora de cheque.\r" + TextoStatusPerto(status), "Cheque", MB_ICONINFORMATION);
  return false;
}

void TImpCheque::ImprimePerto() {
  for (;;) {
    port_->ClearBuffer(true, true);
    bool ok = EnviaPerto("=", 1000);
    auto passo = [&](const String& comando, int pausa) {
      if (!ok) return;
      port_->ClearBuffer(false, true);
      ok = EnviaPerto(comando, pausa);
    };
    passo("%" + Copy(Trim(AnsiUpperCase(Favorecido)), 1, 65), 250);
    passo("#" + Copy(Trim(AnsiUpperCase(Cidade)), 1, 15), 250);
    passo("!" + DataDDMMAA(Data), 250);
    passo(";0" + PadLeft(IntToStr(CentavosTruncados(Valor)), 12, '0') + Banco, 500);
    if (ok) return;
    port_->ClearBuffer(true, true);
    EnviaPerto(">", 500);
    if (!TentarNovamente()) return;
  }
}

void TImpCheque::LePerto() {
  for (;;) {
    port_->ClearBuffer(true, true);
    if (EnviaPerto("=", 2000) || !TentarNovamente()) break;
  }
  port_->ClearBuffer(true, true);
  EnviaPerto(">", 1000);
}
