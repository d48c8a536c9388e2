// The side tabs of the prototype register: history and instructions, prints, documents, picture.
#include <filesystem>

#include "Funcoes/Anexos.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/BarraTexto.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "PFotoProd.h"
#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "Prototipos/Prototipo.h"
#include "Prototipos/SPProduto.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/richedit.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;
namespace fs = std::filesystem;

namespace {

// Shows a picture file in the photo viewer, modally.
void MostraFoto(const String& arquivo) {
  auto* foto = new TfmFotoProd(Application);
  foto->SetvCodigo(arquivo);
  try {
    foto->ShowModal();
  } catch (...) {
    delete foto;
    throw;
  }
  delete foto;
}

}  // namespace

// ---------------------------------------------------------------- history and instructions

void TfmSPProduto::MostraHistorico(const String& rtf) {
  MmHistorico->SetRtf(rtf);
  historicoLido_ = rtf;
  historicoNormal_ = MmHistorico->Rtf();
}

void TfmSPProduto::CarregaInstrucao() {
  TbInstrucao->EmptyDataSet();
  auto linhas = Abre("SELECT P.CODIGO, P.OBS1 AS HISTORICO, P.ORDEM, P.DATA, P.INSTRUCAO AS COD_INSTRUCAO, "
                     "I.DESCRICAO AS DESC_INSTRUCAO, I.OBSERVACAO FROM " +
                         Funcoes::DBLocal("PRODUTO2") + " P LEFT JOIN " + Funcoes::DBLocal("INSTRUCAO") +
                         " I ON (I.CODIGO = P.INSTRUCAO) WHERE P.CODIGO = :C ORDER BY P.ORDEM",
                     {{"C", Prototipo()}});
  MostraHistorico(linhas.empty() ? String() : Texto(linhas[0][1]));
  if (linhas.empty()) return;
  for (auto& l : linhas) {
    TbInstrucao->Append();
    TbInstrucao->FieldByName("ORDEM")->SetAsInteger(int(Numero(l[2])));
    TbInstrucao->FieldByName("COD_INSTRUCAO")->SetAsString(Texto(l[4]));
    TbInstrucao->FieldByName("DESC_INSTRUCAO")->SetAsString(Texto(l[5]));
    if (!l[3].IsNull()) TbInstrucao->FieldByName("DATA")->SetAsDateTime(int(l[3].AsDateTime()));
    TbInstrucao->FieldByName("OBSERVACAO")->SetAsString(Texto(l[6]));
    TbInstrucao->Post();
  }
  TbInstrucao->First();
}

// The prototype's notes rewritten: one row per line, each with the whole history. No commit of its
// own beyond the caller's operation.
void TfmSPProduto::GravaInstrucao() {
  if (TbInstrucao->State() == dsInsert || TbInstrucao->State() == dsEdit) TbInstrucao->Post();
  const String numero = Prototipo();
  const String tabela = Funcoes::DBLocal("PRODUTO2");
  Executa("DELETE FROM " + tabela + " WHERE CODIGO = :C", {{"C", numero}});
  String historico = MmHistorico->Rtf();
  if (!historicoLido_.empty() && historico == historicoNormal_) historico = historicoLido_;
  int ordem = 0;
  for (TbInstrucao->First(); !TbInstrucao->Eof(); TbInstrucao->Next()) {
    TField* data = TbInstrucao->FieldByName("DATA");
    Executa("INSERT INTO " + tabela + " (CODIGO, ORDEM, OBS1, INSTRUCAO, DATA) VALUES (:C, :O, :H, :I, :D)",
            {{"C", numero},
             {"O", ++ordem},
             {"H", historico},
             {"I", TbInstrucao->FieldByName("COD_INSTRUCAO")->AsString()},
             {"D", data->IsNull() ? Variant() : Variant::FromDate(data->AsDateTime())}});
  }
  Tabela->IBDatabase->CommitRetaining();
}

void TfmSPProduto::InsereInstrucao() {
  if (TbInstrucao->State() == dsBrowse) {
    if (TbInstrucao->IsEmpty()) return;
    TbInstrucao->Edit();
  }
  if (TbInstrucao->FieldByName("ORDEM")->IsNull())
    TbInstrucao->FieldByName("ORDEM")->SetAsInteger(TbInstrucao->RecordCount() + 1);
  const String codigo = TbInstrucao->FieldByName("COD_INSTRUCAO")->AsString();
  auto r = Abre("SELECT DESCRICAO, OBSERVACAO FROM " + Funcoes::DBLocal("INSTRUCAO") + " WHERE CODIGO = :C",
                {{"C", codigo}}, 1);
  TbInstrucao->FieldByName("DESC_INSTRUCAO")->SetAsString(r.empty() ? String() : Texto(r[0][0]));
  TbInstrucao->FieldByName("OBSERVACAO")->SetAsString(r.empty() ? String() : Texto(r[0][1]));
  TbInstrucao->FieldByName("DATA")->SetAsDateTime(Date());
  TbInstrucao->Post();
}

void TfmSPProduto::dbgInstrucaoKeyDown(TObject*, Word& Key, TShiftState) {
  if (dbgInstrucao->ReadOnly()) return;
  if (Key == VK_F4) {
    Key = 0;
    PqInstrucao->AbrePesquisa();
    return;
  }
  TField* f = dbgInstrucao->SelectedField();
  if (Key != VK_TAB || !f || !SameText(f->FieldName(), "COD_INSTRUCAO")) return;
  if (TbInstrucao->State() == dsInsert || TbInstrucao->State() == dsEdit) TbInstrucao->Post();
  const String codigo = TbInstrucao->FieldByName("COD_INSTRUCAO")->AsString();
  if (Funcoes::ExisteChave("INSTRUCAO", "CODIGO", codigo)) {
    InsereInstrucao();
    return;
  }
  Mensagem("Instrução inválida.");
  if (!TbInstrucao->IsEmpty()) {
    TbInstrucao->Edit();
    TbInstrucao->FieldByName("COD_INSTRUCAO")->SetAsString("");
  }
  Key = 0;
}

void TfmSPProduto::PqInstrucaoFechaPesquisa(TObject*) {
  const String codigo = PqInstrucao->RetornoPesquisa("CODIGO").AsString();
  if (!codigo.empty()) {
    if (TbInstrucao->State() == dsBrowse) {
      if (TbInstrucao->IsEmpty()) TbInstrucao->Append();
      else TbInstrucao->Edit();
    }
    TbInstrucao->FieldByName("COD_INSTRUCAO")->SetAsString(codigo);
  }
  InsereInstrucao();
}

void TfmSPProduto::TbInstrucaoAfterDelete(TDataSet*) {
  int n = 0;
  for (TbInstrucao->First(); !TbInstrucao->Eof(); TbInstrucao->Next()) {
    TbInstrucao->Edit();
    TbInstrucao->FieldByName("ORDEM")->SetAsInteger(++n);
    TbInstrucao->Post();
  }
}

// The tool bar formats the history's selection (or what is typed next).
Funcoes::TBarraTexto TfmSPProduto::Barra() const {
  return {.Editor = MmHistorico,
          .Barra = dynamic_cast<TWinControl*>(FindComponent("ToolBar4")),
          .FontName = FontName4,
          .FontSize = FontSize4,
          .Bold = BoldButton4,
          .Italic = ItalicButton4,
          .Underline = UnderlineButton4,
          .FontColor = FontColor4};
}

void TfmSPProduto::FontName4Change(TObject*) { Barra().FontNameChange(); }
void TfmSPProduto::FontSize4Change(TObject*) { Barra().FontSizeChange(); }
void TfmSPProduto::BoldButton4Click(TObject*) { Barra().BoldClick(); }
void TfmSPProduto::ItalicButton4Click(TObject*) { Barra().ItalicClick(); }
void TfmSPProduto::UnderlineButton4Click(TObject*) { Barra().UnderlineClick(); }
void TfmSPProduto::FontColor4Change(TObject*) { Barra().FontColorChange(); }

// ---------------------------------------------------------------- prints

void TfmSPProduto::CarregaEstampa() {
  QryEstampa->EmptyDataSet();
  for (auto& l : Abre("SELECT EP.ESTAMPA, E.DESCRICAO, E.TIPO, E.TAMANHO, E.OBS FROM " +
                          Funcoes::DBLocal("EST_PROD") + " EP LEFT JOIN " + Funcoes::DBLocal("ESTAMPA") +
                          " E ON (EP.ESTAMPA = E.CODIGO) WHERE EP.PRODUTO = :C ORDER BY EP.ESTAMPA",
                      {{"C", Prototipo()}})) {
    QryEstampa->Append();
    int i = 0;
    for (const char* c : {"ESTAMPA", "DESCRICAO", "TIPO", "TAMANHO", "OBS"})
      QryEstampa->FieldByName(c)->SetAsString(Texto(l[size_t(i++)]));
    try {
      static_cast<TBlobField*>(QryEstampa->FieldByName("IMAGEM"))
          ->LoadFromFile(Funcoes::BuscaArquivo(Texto(l[0]), "", Funcoes::tpEstampa));
    } catch (const std::exception&) {
      // a picture that cannot be read leaves the field empty
    }
    QryEstampa->Post();
  }
  QryEstampa->First();
}

void TfmSPProduto::EdtCodEstChange(TObject*) {
  EdtDescEst->SetText(Funcoes::consulta::Descricao("ESTAMPA", "DESCRICAO", "CODIGO", Trim(EdtCodEst->Text())));
}

void TfmSPProduto::PqEstampaFechaPesquisa(TObject*) {
  const String codigo = PqEstampa->RetornoPesquisa("CODIGO").AsString();
  if (!codigo.empty()) EdtCodEst->SetText(codigo);
  if (EdtCodEst->CanFocus()) SetActiveControl(EdtCodEst);
}

namespace {

// A statement on the prototype's prints, committed at once.
void EscreveEstampa(const String& sql, const Parametros& p) {
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    Executa(sql, p);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

}  // namespace

void TfmSPProduto::BitBtn5Click(TObject*) {
  if (Prototipo().empty()) return;
  EscreveEstampa("INSERT INTO " + Funcoes::DBLocal("EST_PROD") + " (PRODUTO, ESTAMPA) VALUES (:P, :E)",
                 {{"P", Prototipo()}, {"E", EdtCodEst->Text()}});
  CarregaEstampa();
}

void TfmSPProduto::BitBtn6Click(TObject*) {
  if (QryEstampa->IsEmpty()) return;
  EscreveEstampa("DELETE FROM " + Funcoes::DBLocal("EST_PROD") + " WHERE PRODUTO = :P AND ESTAMPA = :E",
                 {{"P", Prototipo()}, {"E", QryEstampa->FieldByName("ESTAMPA")->AsString()}});
  CarregaEstampa();
}

void TfmSPProduto::BitBtn38Click(TObject*) {
  if (QryEstampa->IsEmpty()) return;
  MostraFoto(Funcoes::BuscaArquivo(QryEstampa->FieldByName("ESTAMPA")->AsString(), "", Funcoes::tpEstampa));
}

// ---------------------------------------------------------------- documents

void TfmSPProduto::CarregaDoctos() {
  TbArquivos->EmptyDataSet();
  const String numero = Prototipo();
  if (numero.empty()) return;
  try {
    const fs::path pasta(Prototipos::PastaDocumentos(numero));
    if (!fs::is_directory(pasta)) return;
    std::vector<fs::path> arquivos;
    for (const auto& e : fs::directory_iterator(pasta))
      if (e.is_regular_file()) arquivos.push_back(e.path());
    std::sort(arquivos.begin(), arquivos.end());
    for (const auto& a : arquivos) {
      TbArquivos->Append();
      TbArquivos->FieldByName("Nome")->SetAsString(a.filename().string());
      TbArquivos->FieldByName("Data")->SetAsString(Funcoes::FileDate(a.string()));
      TbArquivos->FieldByName("Tamanho")->SetAsString(FormatFloat("0.00", double(fs::file_size(a)) / 1024) + " KB");
      TbArquivos->Post();
    }
  } catch (const std::exception&) {
    // the list stays as far as it came
  }
  TbArquivos->First();
}

void TfmSPProduto::spbIncluirArquivoClick(TObject*) {
  const String numero = Prototipo();
  if (numero.empty()) return;
  TOpenDialog dialogo(this);
  dialogo.Filter = "*.*";
  dialogo.InitialDir = ExtractFilePath(ExeName());
  if (!dialogo.Execute()) return;
  const fs::path origem(dialogo.FileName);
  String nome = origem.stem().string();
  if (!InputQuery("Arquivo", "Nome do arquivo:", nome) || Trim(nome).empty()) return;
  // The name stays inside the prototype's folder.
  if (!Funcoes::NomeAnexoValido(nome)) {
    Mensagem("Nome de arquivo inválido.");
    return;
  }
  int n = 1;
  if (Funcoes::AnexaArquivo(Prototipos::PastaDocumentos(numero), dialogo.FileName, nome, n).empty())
    Mensagem("Não foi possível copiar o arquivo " + dialogo.FileName + ".");
  CarregaDoctos();
}

void TfmSPProduto::spbExcluirArquivoClick(TObject*) {
  if (TbArquivos->IsEmpty()) return;
  if (Application->MessageBox("Deseja realmente excluir este arquivo?", Caption(),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  std::error_code erro;
  fs::remove(fs::path(Prototipos::PastaDocumentos(Prototipo())) / TbArquivos->FieldByName("Nome")->AsString(), erro);
  CarregaDoctos();
}

void TfmSPProduto::DBGrid3DblClick(TObject*) {
  if (TbArquivos->IsEmpty()) return;
  const fs::path arquivo = fs::path(Prototipos::PastaDocumentos(Prototipo())) / TbArquivos->FieldByName("Nome")->AsString();
  if (fs::exists(arquivo)) Funcoes::AbreDocumento(arquivo.string());
}

// ---------------------------------------------------------------- picture

void TfmSPProduto::CarregaImagem() {
  try {
    Image1->Picture().LoadFromFile(Funcoes::BuscaArquivo(Prototipo(), "", Funcoes::tpPrototipo));
  } catch (const std::exception&) {
    Image1->Picture().Clear();
  }
}

void TfmSPProduto::SpeedButton5Click(TObject*) {
  if (Prototipo().empty()) return;
  TOpenDialog dialogo(this);
  dialogo.Filter = "Jpg|*.jpg";
  if (!dialogo.Execute()) return;
  Funcoes::SalvaArquivo(Prototipo(), dialogo.FileName, Funcoes::tpPrototipo, Image1);
}

void TfmSPProduto::Image1DblClick(TObject*) {
  MostraFoto(Funcoes::BuscaArquivo(Prototipo(), "", Funcoes::tpPrototipo));
}
