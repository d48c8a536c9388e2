// Page "Documentos" of the partner register (files kept in a folder named after the partner's tax
// id), the registration sheet and the federal revenue's tax-id look-up.
#include <filesystem>
#include <sys/stat.h>

#include "DadosParceiros.h"
#include "Entidade.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Documentos.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Telas.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "Funcoes/Anexos.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"
#include "vcl/uidriver.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// The name proposed for a file (its name without the extension) as the user confirms it; false when
// cancelled, left empty or holding a folder part (told to the user).
bool PedeNome(String& nome, const String& titulo) {
  if (!InputQuery("Arquivo", "Nome do arquivo:", nome)) return false;
  nome = Trim(nome);
  if (nome.empty()) return false;
  if (Funcoes::NomeAnexoValido(nome)) return true;
  Application->MessageBox("Nome de arquivo inválido.", titulo, MB_ICONINFORMATION);
  return false;
}

TDateTime DataDoArquivo(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0;
  std::tm t{};
  localtime_r(&st.st_mtime, &t);
  return EncodeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) + EncodeTime(t.tm_hour, t.tm_min, t.tm_sec, 0);
}

}  // namespace

void TFmEntidade::IniciaDocumentos() {
  TbArquivos->FieldDefs().Add("Nome", ftString, 100);
  TbArquivos->FieldDefs().Add("Data", ftDateTime);
  TbArquivos->FieldDefs().Add("Tamanho", ftString, 50);
  TbArquivos->CreateDataSet();
  TbArquivos->AddIndex("idxDataDesc", "Data", TIndexOptions{ixDescending});
  TbArquivos->SetIndexName("idxDataDesc");
}

String TFmEntidade::PastaDoctos() const {
  const String base = Funcoes::PastaInstalacao() + "/arquivos/documentos";
  const String cnpj = Dados() ? Funcoes::LimpaCpfCnpj(Dados()->FieldByName("CNPJ")->AsString()) : String();
  return cnpj.empty() ? base : base + "/" + cnpj;
}

void TFmEntidade::CarregaDoctos() {
  TbArquivos->EmptyDataSet();
  try {
    std::error_code ec;
    for (fs::directory_iterator it(std::string(PastaDoctos()), ec), fim; !ec && it != fim; it.increment(ec)) {
      const String nome = it->path().filename().string();
      if (!it->is_regular_file(ec) || nome.empty() || nome[0] == '.') continue;
      const auto bytes = it->file_size(ec);
      if (ec) continue;
      TbArquivos->Append();
      TbArquivos->FieldByName("Nome")->SetAsString(nome.substr(0, 100));
      TbArquivos->FieldByName("Data")->SetAsDateTime(DataDoArquivo(it->path()));
      TbArquivos->FieldByName("Tamanho")->SetAsString(FormatFloat("0.00", double(bytes) / 1024.0) + " KB");
      TbArquivos->Post();
    }
  } catch (const std::exception&) {
    // a folder that went away meanwhile: the list shows what was read
  }
  TbArquivos->First();
}

// Copies each chosen file into the partner's folder under a name the user confirms; the collision
// counter runs on across the files of one pick. A file that cannot be copied is left out silently:
// the list, reloaded after each file, shows what the folder holds.
void TFmEntidade::SpeedButton7Click(TObject*) {
  if (!EmEntrada()) return;
  TOpenDialog dialogo(nullptr);
  dialogo.Title = "Arquivo";
  dialogo.InitialDir = ExtractFilePath(ExeName());
  dialogo.Options.Include(ofAllowMultiSelect);
  if (!dialogo.Execute()) return;
  int n = 1;
  for (int i = 0; i < dialogo.Files()->Count(); ++i) {
    const String arquivo = dialogo.Files()->Strings(i);
    String nome = fs::path(std::string(arquivo)).stem().string();
    if (PedeNome(nome, Caption())) Funcoes::AnexaArquivo(PastaDoctos(), arquivo, nome, n);
    CarregaDoctos();
  }
}

void TFmEntidade::SpeedButton8Click(TObject*) {
  if (!EmEntrada() || TbArquivos->IsEmpty()) return;
  if (Mensagem("Deseja realmente excluir este arquivo?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) return;
  Funcoes::ExcluiAnexo(PastaDoctos(), TbArquivos->FieldByName("Nome")->AsString());
  CarregaDoctos();
}

void TFmEntidade::Renomear1Click(TObject*) {
  if (!EmEntrada() || TbArquivos->IsEmpty()) return;
  const String atual = TbArquivos->FieldByName("Nome")->AsString();
  const fs::path p = std::string(atual);
  const String extensao = p.extension().string();
  String nome = p.stem().string();
  if (!PedeNome(nome, Caption())) return;
  const String pasta = PastaDoctos();
  if (FileExists(pasta + "/" + nome + extensao)) {
    Mensagem("Já existe um arquivo com este nome.", MB_ICONINFORMATION);
    return;
  }
  std::error_code ec;
  fs::rename(std::string(pasta + "/" + atual), std::string(pasta + "/" + nome + extensao), ec);
  CarregaDoctos();
}

void TFmEntidade::PopupMenu1Popup(TObject*) { Renomear1->SetEnabled(EmEntrada() && !TbArquivos->IsEmpty()); }

void TFmEntidade::VXDBGrid2DblClick(TObject*) {
  if (TbArquivos->IsEmpty() || !Dados()) return;
  try {
    Funcoes::BuscaArquivo(Dados()->FieldByName("CNPJ")->AsString(), TbArquivos->FieldByName("Nome")->AsString(),
                          Funcoes::tpDocumento);
  } catch (const EAbort&) {
    // the missing file was told to the user
  }
}

// ---------------------------------------------------------------- print and linked screens

// The registration sheet of the partner with the rows of its codes positioned for the template.
void TFmEntidade::BtnImprimirClick(TObject*) {
  TDataSet* d = Dados();
  if (!d || d->IsEmpty()) return;
  PosicionaTabela("tbSituaCliente", "CODIGO", d->FieldByName("SIT_CLI")->AsString());
  PosicionaTabela("TbGrupoCli", "CODIGO", d->FieldByName("GRUPO")->AsString());
  PosicionaTabela("tbNatureza", "NATUREZA", d->FieldByName("NATUREZA")->AsString());
  PosicionaTabela("tbRepresentante", "CODREP", d->FieldByName("CODREP")->AsString());
  PosicionaTabela("tbSubGrupo", "CODIGO", d->FieldByName("CLASSE")->AsString());
  PosicionaTabela("tbTransporte", "CODIGO", d->FieldByName("TRANSPORTE")->AsString());
  PosicionaTabela("tbBanco", "BANCO", d->FieldByName("BANCO")->AsString());
  PosicionaTabela("tbRegiao", "REGIAO", d->FieldByName("TABELA")->AsString());
  PosicionaCidade();
  Funcoes::Chama_RelatorioWin(prReport, "WCadEntidade", true, this, d->FieldByName("EMAIL")->AsString(), false, "",
                              false, false, false, false);
}

