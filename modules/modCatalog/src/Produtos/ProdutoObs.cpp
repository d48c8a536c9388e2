// The product screen's material kept outside the row (picture, drawing, documents, the pictures and
// measures of the technical sheet) and its rich-text observation editors with their bars.
#include <map>
#include <memory>

#include "Funcoes/Acesso.h"
#include "Funcoes/Anexos.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "PFotoProd.h"
#include "Produtos/Consulta.h"
#include "Produtos/ProdutoCod.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/richedit.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"

using namespace vcl;
using namespace Produtos;

namespace {

String CodigoAtual() {
  return Tabela && Tabela->tbProduto && Tabela->tbProduto->Active() && !Tabela->tbProduto->IsEmpty()
             ? Trim(Tabela->tbProduto->FieldByName("CODIGO")->AsString())
             : String();
}

// The picture of the file into the box; a file that cannot be read leaves the box as it was.
void Carrega(TImage* im, const String& arquivo) {
  try {
    im->Picture().LoadFromFile(arquivo);
  } catch (const std::exception&) {
  }
}

// The picture file into the field; a file that cannot be read leaves it empty.
void CarregaCampo(TField* f, const String& arquivo) {
  try {
    if (auto* b = dynamic_cast<TBlobField*>(f)) b->LoadFromFile(arquivo);
  } catch (const std::exception&) {
  }
}

// The names of the controls of bar i (suffix "" for bar 0, "1" to "4" for the others).
String Sufixo(int i) { return i == 0 ? String() : IntToStr(i); }

}  // namespace

// ---------------------------------------------------------------- pictures
void TfmProdutoCod::MostraImagens() {
  const String arquivo = Funcoes::BuscaArquivo(CodigoAtual(), "", Funcoes::tpProduto);
  Carrega(Image1, arquivo);
  Carrega(imgObs, arquivo);
  Carrega(Image2, Funcoes::BuscaArquivo(CodigoAtual(), "", Funcoes::tpDesenho));
}

void TfmProdutoCod::SpeedButton1Click(TObject*) {
  if (Trim(DBcodigo->Text()).empty() || !OpenDialog1->Execute()) return;
  Funcoes::SalvaArquivo(Trim(DBcodigo->Text()), OpenDialog1->FileName, Funcoes::tpProduto, Image1);
}

void TfmProdutoCod::SpeedButton2Click(TObject*) {
  if (Trim(DBcodigo->Text()).empty() || !OpenDialog1->Execute()) return;
  Funcoes::SalvaArquivo(Trim(DBcodigo->Text()), OpenDialog1->FileName, Funcoes::tpDesenho, Image2);
}

// The photo viewer with the product's picture and drawing; a picture that cannot be shown is
// reported with the product it belongs to.
void TfmProdutoCod::Image1DblClick(TObject*) {
  const String codigo = CodigoAtual();
  std::unique_ptr<TfmFotoProd> foto(new TfmFotoProd(this));
  foto->SetvCodigo(Funcoes::BuscaArquivo(codigo, "", Funcoes::tpProduto));
  foto->SetvDesenho(Funcoes::BuscaArquivo(codigo, "", Funcoes::tpDesenho));
  foto->SetWidth(Width() - 100);
  foto->SetHeight(Height() - 100);
  try {
    foto->ShowModal();
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    Application->MessageBox("Não foi possível mostrar a imagem do produto " + codigo + ".\n" + e.Message + ".",
                            Caption(), MB_OK | MB_ICONWARNING);
  }
}

// The form's keys (F3, Escape back one field) and the picture panel belong to the first tab only.
void TfmProdutoCod::PageControl2Change(TObject*) {
  const bool primeira = PageControl2->ActivePageIndex() == 0;
  SetKeyPreview(primeira);
  PainelImagem->SetVisible(primeira);
}

// ---------------------------------------------------------------- documents
String TfmProdutoCod::PastaDocumentos() const {
  return Funcoes::PastaInstalacao() + "/arquivos/documentos/produto/" + Trim(DBcodigo->Text());
}

void TfmProdutoCod::CarregaDoctos() {
  if (Trim(DBcodigo->Text()).empty()) {
    tbArquivos->EmptyDataSet();
    return;
  }
  Funcoes::CarregaAnexos(PastaDocumentos(), *tbArquivos);
}

// Each chosen file, under a name the user gives, into the product's folder.
void TfmProdutoCod::spbIncluirArquivoClick(TObject*) {
  if (!PainelArquivos->Enabled() || Trim(DBcodigo->Text()).empty()) return;
  dlgDoc->InitialDir = ExtractFilePath(ExeName());
  if (!dlgDoc->Execute()) return;
  int n = 1;
  for (int i = 0; i < dlgDoc->Files()->Count(); ++i) {
    const String arquivo = dlgDoc->Files()->Strings(i);
    String nome = ChangeFileExt(ExtractFileName(arquivo), "");
    if (!InputQuery("Arquivo", "Nome do arquivo:", nome) || Trim(nome).empty()) continue;
    if (!Funcoes::NomeAnexoValido(nome)) {
      Mensagem("Nome de arquivo inválido.");
      continue;
    }
    Funcoes::AnexaArquivo(PastaDocumentos(), arquivo, nome, n);
  }
  CarregaDoctos();
}

void TfmProdutoCod::spbExcluirArquivoClick(TObject*) {
  if (!PainelArquivos->Enabled() || tbArquivos->IsEmpty()) return;
  if (Application->MessageBox("Deseja realmente excluir este arquivo?", Caption(),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  Funcoes::ExcluiAnexo(PastaDocumentos(), tbArquivos->FieldByName("Nome")->AsString());
  CarregaDoctos();
}

void TfmProdutoCod::DBGrid1DblClick(TObject*) {
  if (!tbArquivos->IsEmpty()) Funcoes::AbreAnexo(PastaDocumentos(), tbArquivos->FieldByName("Nome")->AsString());
}

// ---------------------------------------------------------------- measures
void TfmProdutoCod::BitBtn3Click(TObject*) {
  if (!Funcoes::Acessa("TFmCadMedidas", 'A', "0")) return;
  Funcoes::Carrega_Form("modCatalog", "TFmCadMedidas", "", false, false);
  auto* tela = dynamic_cast<TForm*>(Application->FindComponent("FmCadMedidas"));
  if (!tela) return;
  auto* codigo = dynamic_cast<TCustomEdit*>(tela->FindComponent("EdtCodigo"));
  auto* tipo = dynamic_cast<TCustomEdit*>(tela->FindComponent("EdtTipo"));
  if (codigo && tipo) {
    codigo->SetText(DBcodigo->Text());
    tipo->SetText("CODIGO");
    if (codigo->OnExit) codigo->OnExit(codigo);
  }
  tela->Show();
}

// One row per measure point (same ORDEM), its sizes in the order of the product's size range.
void TfmProdutoCod::Carrega_Medidas() {
  TbMedidas->Close();
  TbMedidas->FieldDefs().Clear();
  TbMedidas->FieldDefs().Add("Descricao", ftString, 100);
  for (const char* k : {"Med", "Tam"})
    for (int i = 1; i <= 16; ++i) TbMedidas->FieldDefs().Add(k + IntToStr(i), ftString, 6);
  TbMedidas->FieldDefs().Add("Abrev", ftString, 6);
  TbMedidas->FieldDefs().Add("Tolerancia", ftFloat, 0);
  TbMedidas->FieldDefs().Add("Parte", ftString, 2);
  TbMedidas->FieldDefs().Add("Desc_Parte", ftString, 30);
  TbMedidas->CreateDataSet();
  const auto linhas = Abre(
      "SELECT M.ORDEM, M.DESCRICAO, M.ABREV, M.TOLERANCIA, M.PARTE, T.DESCRICAO, M.TAM, M.MEDIDA FROM " +
          Funcoes::DBLocal("PCP_MEDIDAS") + " M LEFT JOIN " + Funcoes::DBLocal("PRODUTO") +
          " P ON (M.CODIGO = P.CODIGO) LEFT JOIN " + Funcoes::DBLocal("FAIXA_ITEN") +
          " FI ON (P.FAIXA = FI.FAIXA AND M.TAM = FI.TAMANHO) LEFT JOIN " + Funcoes::DBLocal("TIPO_APL") +
          " T ON (T.CODIGO = M.PARTE) WHERE M.CODIGO = :P ORDER BY M.ORDEM, FI.POSICAO",
      {{"P", CodigoAtual()}});
  String ordem;
  int n = 0;
  for (size_t i = 0; i < linhas.size(); ++i) {
    const auto& l = linhas[i];
    if (i == 0 || Texto(l[0]) != ordem) {
      if (i > 0) TbMedidas->Post();
      ordem = Texto(l[0]);
      n = 0;
      TbMedidas->Append();
      TbMedidas->FieldByName("Descricao")->SetAsString(Texto(l[1]).substr(0, 100));
      TbMedidas->FieldByName("Abrev")->SetAsString(Texto(l[2]).substr(0, 6));
      TbMedidas->FieldByName("Tolerancia")->SetAsFloat(StrToFloatDef(Texto(l[3]), 0));
      TbMedidas->FieldByName("Parte")->SetAsString(Texto(l[4]).substr(0, 2));
      TbMedidas->FieldByName("Desc_Parte")->SetAsString(Texto(l[5]).substr(0, 30));
    }
    // Room for 16 sizes per point: further sizes are left out.
    if (++n > 16) continue;
    TbMedidas->FieldByName("Tam" + IntToStr(n))->SetAsString(Texto(l[6]).substr(0, 6));
    TbMedidas->FieldByName("Med" + IntToStr(n))->SetAsString(Texto(l[7]).substr(0, 6));
  }
  if (!linhas.empty()) TbMedidas->Post();
  TbMedidas->First();
}

// One row per distinct print of the product (or one row for the product), with the product's
// picture, measures picture and drawing, and the print's picture.
void TfmProdutoCod::Carrega_Foto() {
  if (!TbImagens->Active()) {
    TbImagens->FieldDefs().Clear();
    for (const char* c : {"Imagem", "Estampa", "Medida", "Desenho"}) TbImagens->FieldDefs().Add(c, ftGraphic, 0);
    TbImagens->FieldDefs().Add("Codigo", ftString, 15);
    TbImagens->CreateDataSet();
  }
  TbImagens->EmptyDataSet();
  const String p = CodigoAtual();
  auto linha = [&](const String& codigo) {
    TbImagens->Append();
    CarregaCampo(TbImagens->FieldByName("Imagem"), Funcoes::BuscaArquivo(p, "", Funcoes::tpProduto));
    CarregaCampo(TbImagens->FieldByName("Medida"), Funcoes::BuscaArquivo(p, "", Funcoes::tpMedida));
    CarregaCampo(TbImagens->FieldByName("Desenho"), Funcoes::BuscaArquivo(p, "", Funcoes::tpDesenho));
    if (codigo != p) CarregaCampo(TbImagens->FieldByName("Estampa"), Funcoes::BuscaArquivo(codigo, "", Funcoes::tpEstampa));
    TbImagens->FieldByName("Codigo")->SetAsString(codigo.substr(0, 15));
    TbImagens->Post();
  };
  const auto estampas = Abre("SELECT DISTINCT PA_EST.ESTAMPA FROM " + Funcoes::DBLocal("EST_QUADRO") +
                                 " PA_EST INNER JOIN " + Funcoes::DBLocal("ESTAMPA") +
                                 " ESTAMPA ON (PA_EST.ESTAMPA = ESTAMPA.CODIGO) INNER JOIN " +
                                 Funcoes::DBLocal("EST_PROD") +
                                 " EST_PROD ON (EST_PROD.ESTAMPA = PA_EST.ESTAMPA AND EST_PROD.PRODUTO = PA_EST.PRODUTO)"
                                 " WHERE PA_EST.PRODUTO = :P",
                             {{"P", p}});
  if (estampas.empty()) linha(p);
  for (const auto& e : estampas)
    if (!TbImagens->Locate("Codigo", Variant(Trim(Texto(e[0]))))) linha(Trim(Texto(e[0])));
  TbImagens->First();
}

// ---------------------------------------------------------------- observation editors
namespace {

const char* const kBarras[] = {"StandardToolBar", "ToolBar1", "ToolBar2", "ToolBar3", "ToolBar4"};

}  // namespace

Funcoes::TBarraTexto TfmProdutoCod::Barra(int i) const {
  auto acha = [&](const String& nome) { return FindComponent(nome); };
  const String s = Sufixo(i);
  Funcoes::TBarraTexto b;
  TDBRichEdit* const editores[] = {MMObs, DBMemo1, MemoObs, DBMemo3, MmHistorico};
  b.Editor = editores[i];
  b.Barra = dynamic_cast<TWinControl*>(acha(kBarras[i]));
  b.FontName = dynamic_cast<TComboBox*>(acha("FontName" + s));
  b.FontSize = dynamic_cast<TSpinEdit*>(acha("FontSize" + s));
  b.Bold = dynamic_cast<TSpeedButton*>(acha("BoldButton" + s));
  b.Italic = dynamic_cast<TSpeedButton*>(acha("ItalicButton" + s));
  b.Underline = dynamic_cast<TSpeedButton*>(acha("UnderlineButton" + s));
  b.Mark = dynamic_cast<TSpeedButton*>(acha("MarkTextButton" + s));
  b.FontColor = dynamic_cast<TColorBox*>(acha("FontColor" + s));
  b.ColorDialog = ColorDialog1;
  return b;
}

// Each bar's controls act on its own editor; the editors' selection and focus handlers.
void TfmProdutoCod::PreparaObservacoes() {
  ColorDialog1 = new TColorDialog(this);
  for (int i = 0; i < 5; ++i) {
    const Funcoes::TBarraTexto b = Barra(i);
    b.Bold->OnClick = [this, i](TObject*) { Barra(i).BoldClick(); };
    b.Italic->OnClick = [this, i](TObject*) { Barra(i).ItalicClick(); };
    b.Underline->OnClick = [this, i](TObject*) { Barra(i).UnderlineClick(); };
    b.FontName->OnChange = [this, i](TObject*) { Barra(i).FontNameChange(); };
    b.FontSize->OnChange = [this, i](TObject*) { Barra(i).FontSizeChange(); };
    b.FontColor->OnChange = [this, i](TObject*) { Barra(i).FontColorChange(); };
    b.Mark->OnClick = [this, i](TObject*) {
      TDBRichEdit* e = Barra(i).Editor;
      if (e->Tag == 1 || !ColorDialog1->Execute()) return;
      if (i == 4) RichEditRealcaCor(e, ColorDialog1->Color);
      else DBRichEditRealcaCor(e, ColorDialog1->Color);
    };
    if (i < 4) b.Editor->OnSelectionChange = [this](TObject*) { AtualizaBarraEdicao(); };
  }
  MMObs->OnEnter = [this](TObject* s) { MMObsEnter(s); };
  MMObs->OnExit = [this](TObject* s) { MMObsExit(s); };
  for (TDBRichEdit* e : {DBMemo1, MemoObs, DBMemo3}) {
    e->OnEnter = [this](TObject* s) { MemoObsEnter(s); };
    e->OnExit = [this](TObject* s) { MemoObsExit(s); };
  }
}

void TfmProdutoCod::CarregaFontes() {
  for (int i = 0; i < 5; ++i) Barra(i).CarregaFontes();
}

TDBRichEdit* TfmProdutoCod::CurrText() const {
  const int i = PageControl1->ActivePageIndex();
  return i >= 0 && i < 5 ? Barra(i).Editor : nullptr;
}

void TfmProdutoCod::AtualizaBarraEdicao() {
  const int i = PageControl1->ActivePageIndex();
  if (i >= 0 && i < 4) Barra(i).Atualiza();
}

// Bars 0 to 3 and every editor follow the entry mode; bar 4 keeps its state, its marker follows.
void TfmProdutoCod::AtivaObservacoes(bool ativo) {
  for (int i = 0; i < 4; ++i) Barra(i).Ativa(ativo);
  const Funcoes::TBarraTexto h = Barra(4);
  h.Editor->SetReadOnly(!ativo);
  h.Mark->SetEnabled(ativo);
  if (auto* g = dynamic_cast<TCustomDBGrid*>(FindComponent("dbgInstrucao"))) g->SetReadOnly(!ativo);
}

void TfmProdutoCod::RichEditRealcaCor(TDBRichEdit* editor, TColor cor) { editor->SetSelBackColor(cor); }
void TfmProdutoCod::DBRichEditRealcaCor(TDBRichEdit* editor, TColor cor) { editor->SetSelBackColor(cor); }

// While typing in an observation the screen's own keys (Enter to the next field) stay out.
void TfmProdutoCod::MMObsEnter(TObject*) { SetKeyPreview(false); }
void TfmProdutoCod::MemoObsEnter(TObject*) { SetKeyPreview(false); }
void TfmProdutoCod::MemoObsExit(TObject*) { SetKeyPreview(true); }

// An emptied main observation is stored as no value while the product is altered.
void TfmProdutoCod::MMObsExit(TObject*) {
  SetKeyPreview(true);
  if (MMObs->Text().empty() && Tabela->tbProduto->State() == dsEdit) Tabela->tbProduto->FieldByName("OBS")->Clear();
}
