// Report launching: template names, template look-up under the installation folder and the
// launchers of graphic and text reports.
#pragma once

#include "vcl/report.h"

namespace vcl {
class TCustomForm;
class TComboBox;
}

namespace Funcoes {

using vcl::String;

// Kind letter + the name without its first character, trimmed, + the layout number when above 0
// ("WRelOrc ", "T", 2 -> "TRelOrc2").
String NomeTemplateRelatorio(const String& Tipo, const String& Nome, int Layout);
// The installation folder: key "path" of section "Caminho" of the system ini file (read on each call).
String PastaRelatorios();
// Looks the template up as folder + "\layout\" + name + ".prt", then folder + "\Relatorio\" + name +
// ".prt", then in the "layout" folder beside the program (the templates installed with it). True
// with the file found; false with the second path probed, as the message names it.
bool LocalizaTemplate(const String& NomeTemplate, String& Arquivo);
// The template file folder + "\" + sub + "\" + name + ".prt" of the installation folder; under a
// POSIX installation folder a subfolder that differs only in case is found too.
String CaminhoTemplate(const String& Sub, const String& NomeTemplate);
// "Relatório não foi criado!", a line feed and the path under "Relatorio" (title "Quelvo Sistemas").
void AvisaTemplateAusente(const String& NomeTemplate);

// Runs a graphic report whose name is already the template name. On screen (EmTela without
// SoPrepara) it opens the screen report window "FmSReport" owned by Form (the active form when nil),
// replacing an earlier one of the same screen.
void Chama_RelatorioWin(vcl::TprReport* Report, const String& Nome, bool EmTela, vcl::TCustomForm* Form,
                        const String& Email, bool Dialogo, const String& Arquivo, bool SoPrepara,
                        bool ImprimePreparado, bool ExportaPreparado, bool Escolhido);
// Runs a text report whose name is the template name. Both launchers attach the template-function
// handler to a report that has none.
void Chama_RelatorioTxt(vcl::TprTxReport* TxReport, const String& Nome, bool EmTela, bool Dialogo,
                        const String& Arquivo, bool Escolhido);
// Fills Combo with "Layout Padrao." and the REL_LAYOUT captions of the report in ORDEM order, each
// + "." ("Layout Personalizado 1." to "4." when there is none); leaves it a drop-down list.
void ListaLayoutRelatorio(vcl::TComboBox* Combo, const String& Relatorio);
// The print-mode box "Modo de Impressão": kind ("T" for "Texto", else "W") and layout index are
// written even when cancelled; true when closed with OK.
bool InputBoxImpressao(const String& Nome, int& Layout, String& Tipo);

// The entry point of every module: Tipo "W" runs the graphic report, any other kind the text report.
// An empty Tipo asks kind and layout in the print-mode box (cancel: nothing happens).
void Chama_Relatorio(vcl::TprReport* Report, vcl::TprTxReport* TxReport, const String& Nome,
                     vcl::TCustomForm* Form, const String& Email, bool EmTela, bool Dialogo, const String& Tipo,
                     const String& Arquivo, bool SoPrepara, bool ImprimePreparado, bool ExportaPreparado);

// The default printer for reports: the per-user registry value "ImpPadrao" of "Vozuv\Parametros"
// when it is set and not "Nenhuma", else the application's current printer.
String ImpressoraPadrao();
// The print dialog "Imprimir" (the system's print queues): on OK the chosen queue becomes the
// application's printer and Nome its name; cancelled: the silent abort exception (EAbort).
void SelecionaImpressora(String& Nome);
// Checks the regional settings: a short date of at least 10 characters and the decimal comma; each
// failed check shows its message ("Quelvo Sistemas"); false when any failed.
bool VerificaFormatos();
// Average character size of the canvas font: the width of "A".."Z" "a".."z" divided by 52 (integer
// division) and the height of that text.
vcl::TprPoint GetAveCharSizeFat(const vcl::TprCanvas& Canvas);

}  // namespace Funcoes
