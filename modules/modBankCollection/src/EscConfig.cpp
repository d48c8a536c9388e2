#include "EscConfig.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Sql.h"
#include "Tabela.h"
#include "vcl/db.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

const TCadastroMembro kPosicao{
    .Tabela = "TbPosicao",
    .Raiz = "POSICAO",
    .Chave = "BANCO",
    .EdChave = "DBEdit2",
    .GradeIncluir = true,
    .ChaveFixa = false,
    .Duplicada = "",
    .PrendeChaveVazia = false,
};

// The filter's kinds by list position (the list puts "DDA" before "Outros").
const char* const kTiposFiltro[] = {"", "ES", "EX", "PG", "DA", "OU", "CT"};

}  // namespace

VX_LAYOUT_INHERITED(TfmEscConfig, TfmCadastro,
                    VX_MEMBERS(GbFiltro, EdtFiltroBanco, EdtFiltroNome, CbFiltroTipo)
                        VX_HANDLERS(FormClose, EdtFiltroBancoChange, FiltroExit))

TfmEscConfig::TfmEscConfig(TComponent* AOwner) : TfmCadastro(AOwner, kPosicao) { LoadLayout(this); }

void TfmEscConfig::FormClose(TObject* Sender, TCloseAction& Action) {
  if (Dados()) {
    Dados()->SetFiltered(false);
    Dados()->SetFilter("");
  }
  TfmCadastro::FormClose(Sender, Action);
}

void TfmEscConfig::NovoRegistro() { Dados()->FieldByName("TIPO")->SetAsString("ES"); }

// The source must be a registered bank, or one of the pseudo-banks of files that come from no bank.
bool TfmEscConfig::Valida() {
  const String banco = Trim(Dados()->FieldByName("BANCO")->AsString());
  if (banco != "COL" && banco != "000" && (banco.empty() || !Funcoes::ExisteChave("CADBAN", "BANCO", banco))) {
    Application->MessageBox("Banco Inexistente.", Caption(), MB_ICONINFORMATION);
    return false;
  }
  Dados()->FieldByName("MASCARA")->SetAsString(UpperCase(Trim(Dados()->FieldByName("MASCARA")->AsString())));
  return true;
}

void TfmEscConfig::EdtFiltroBancoChange(TObject*) {
  if (!Dados()) return;
  EdtFiltroNome->SetText(Funcoes::consulta::Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(EdtFiltroBanco->Text())));
}

// The bank as typed (registered or not) and the kind chosen.
void TfmEscConfig::FiltroExit(TObject*) {
  if (!Dados()) return;
  String filtro = "1 = 1";
  const String banco = Trim(EdtFiltroBanco->Text());
  if (!banco.empty()) filtro += " AND BANCO = " + Funcoes::Aspas(banco);
  const int tipo = CbFiltroTipo->ItemIndex();
  if (tipo > 0 && tipo < 7) filtro += String(" AND TIPO = ") + Funcoes::Aspas(kTiposFiltro[tipo]);
  Dados()->SetFiltered(false);
  Dados()->SetFilter(filtro);
  Dados()->SetFiltered(true);
}
