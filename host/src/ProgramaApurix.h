// The program Apurix reached from the host's menu: a screen asks the company and the month, runs the
// program headless (no shell, the program beside the host's own, bounded in time), shows how it
// ended with the checks that failed, and offers the file written for download.
#pragma once

#include "DadosPacote.h"
#include "Processo.h"
#include "vcl/sysutils.h"

namespace quelvo {

using vcl::String;
class TSessaoHost;

// "MMAAAA" as the program takes it ("MM/AAAA"); "" when it is not a month.
String MesDoApurix(const String& mmaaaa);

// How a run ended, as the screen shows it.
struct TDesfechoApurix {
  bool Gerado = false;  // the file was written (it may be downloaded)
  String Situacao;      // one line
  String Detalhes;      // the program's messages: the checks that failed, the reason it stopped
};
// The details keep the first kLinhasDesfecho lines of the program's messages.
constexpr int kLinhasDesfecho = 200;
TDesfechoApurix DesfechoApurix(const TResultadoProcesso& r, int64_t limiteMs);

// The program file (beside the running program) and the time limit of a run (section "Apurix",
// key "limite" in minutes, of VX.INI; 30 by default).
String ProgramaApurix();
int64_t LimiteApurixMs();

// Whether a menu entry's package names the program.
bool EhApurix(const String& pacote);

// The menu entry of the program (group "Fiscal"), seeded at install when the program is there;
// keyed as a package's entries are, so seeding again changes nothing.
vx_datacore::ResultadoSemente SemeiaMenuApurix(vcl::IDbConnection& con);

// Opens the screen in the session (or brings the one open to the front).
void AbreApurix(TSessaoHost& host, const String& titulo);

}  // namespace quelvo
