// The partner register's look-ups of an address elsewhere: the federal revenue's card of the tax
// id, the address of another partner with the same tax id, and the web map of the main address.
#include "ConsultaReceita.h"
#include "DadosParceiros.h"
#include "Entidade.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Documentos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Telas.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using parceiros::Texto;

namespace {

// The base address of the web map search: key "MAPA" of section "Servicos" of "VX.INI"; the
// searched text is its last path segment.
String EnderecoMapa() {
  const String v = Trim(Funcoes::LeIni("Servicos", "MAPA", "VX.INI"));
  return v.empty() ? String("https://www.google.com/maps/search/") : v;
}

}  // namespace

// The look-up page for the partner's CNPJ; what it confirms goes into the row being entered. A
// look-up still open is used again (a second one could not take its name).
void TFmEntidade::SpeedButton10Click(TObject*) {
  if (!FmConsultaReceita) Funcoes::Carrega_Form("modMasterData", "TFmConsultaReceita", "", false, false);
  TFmConsultaReceita* f = FmConsultaReceita;
  if (!f) return;
  f->EdtCNPJ->SetText(EdtCNPJ->Text());
  f->IniciaConsulta();
  f->Show();
}

void TFmEntidade::BuscaEndereco(const String& Cnpj, const String& Tipo) {
  const auto linhas = parceiros::Consulta(
      "SELECT INSCRICAO, CEP, ENDERECO, NUM_END, BAIRRO, TELEFONE FROM " + Funcoes::DBLocal("ENTIDADE") +
          " WHERE REPLACE(REPLACE(REPLACE(REPLACE(CNPJ, ' ', ''), '.', ''), '-', ''), '/', '') = :CNPJ",
      {{"CNPJ", Cnpj}});
  if (linhas.empty()) return;
  if (Mensagem("Deseja buscar o endereço já cadastrado para o CNPJ?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) !=
      IDYES)
    return;
  const auto& l = linhas[0];
  TDataSet* d = Dados();
  const bool entrega = Tipo == "ENT";
  d->FieldByName(entrega ? "INSC_ENT" : "INSC_COB")->SetAsString(Texto(l[0]));
  d->FieldByName(entrega ? "CEP_ENT" : "CEP_COB")->SetAsString(Texto(l[1]));
  if (entrega)
    EdtCepEntExit(EdtCepEnt);
  else
    EdtCepCobExit(EdtCepCob);
  d->FieldByName(entrega ? "END_ENT" : "END_COB")->SetAsString(Texto(l[2]));
  d->FieldByName(entrega ? "NUM_ENT" : "NUM_COB")->SetAsString(Texto(l[3]));
  d->FieldByName(entrega ? "BAIRRO_ENT" : "BAIRRO_COB")->SetAsString(Texto(l[4]));
  if (!entrega) d->FieldByName("FONE_COB")->SetAsString(Texto(l[5]));
}

void TFmEntidade::EdtCNPJEntExit(TObject*) {
  if (!EmEntrada()) return;
  const String cnpj = Funcoes::LimpaCpfCnpj(EdtCNPJEnt->Text());
  if (!cnpj.empty() && cnpj != Funcoes::LimpaCpfCnpj(EdtCNPJ->Text())) BuscaEndereco(cnpj, "ENT");
}

void TFmEntidade::EdtCNPJCobExit(TObject*) {
  if (!EmEntrada()) return;
  const String cnpj = Funcoes::LimpaCpfCnpj(EdtCNPJCob->Text());
  if (!cnpj.empty() && cnpj != Funcoes::LimpaCpfCnpj(EdtCNPJ->Text())) BuscaEndereco(cnpj, "COB");
}

// The main address in the workstation's browser, on the configured map search.
void TFmEntidade::SpeedButton9Click(TObject*) {
  String texto = Trim(EdtEndereco->Text());
  if (texto.empty()) {
    Mensagem("Endereço inválido.", MB_ICONINFORMATION);
    return;
  }
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{EdtNunero, EdtBairro, EdtCidade, EdtUF}) {
    const String parte = Trim(e->Text());
    if (!parte.empty()) texto += " " + parte;
  }
  Funcoes::AbreDocumento(EnderecoMapa() + StringReplace(texto, " ", "+"));
}

void TFmEntidade::BtnEnderecoClick(TObject* Sender) {
  if (!Funcoes::Acessa(ClassName(), 'C', "0")) return;
  SpeedButton9Click(Sender);
}
