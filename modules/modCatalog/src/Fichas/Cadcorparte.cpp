#include "Fichas/Cadcorparte.h"

#include "Fichas/CoresParte.h"
#include "Fichas/Jpeg.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Fichas;

VX_LAYOUT(TfmCadCorParte, VX_MEMBERS(EdtCodPro, EdtDescProd, DBGrid1, tbCores, Image1, AdicionarImagem1, AplicarImagem1,
                                     AplicarComposicao1, BtGravar, BtCancelar, BtImprimir, BtFechar, PqProduto, pqCor,
                                     prReport, prTxReport)
                              VX_HANDLERS(FormCreate, FormClose, EdtCodProChange, EdtCodProExit, PqProdutoFechaPesquisa,
                                          pqCorFechaPesquisa, DBGrid1KeyDown, DBGrid1DrawColumnCell,
                                          AdicionarImagem1Click, AplicarImagem1Click, AplicarComposicao1Click,
                                          BtGravarClick, BtCancelarClick, BtImprimirClick, BtFecharClick))

namespace {
String Campo(TDataSet* d, const char* nome) { return Trim(d->FieldByName(nome)->AsString()); }
void Edita(TDataSet* d) {
  if (d->State() != dsEdit && d->State() != dsInsert) d->Edit();
}
}  // namespace

TfmCadCorParte::TfmCadCorParte(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

String TfmCadCorParte::Produto() const { return Trim(EdtCodPro->Text()); }

int TfmCadCorParte::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TfmCadCorParte::FormCreate(TObject*) {
  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Filter = "Imagens|*.jpg;*.jpeg;*.bmp";
  tbCores->FieldDefs().Add("Parte", ftString, 2);
  tbCores->FieldDefs().Add("DescParte", ftString, 50);
  tbCores->FieldDefs().Add("CorProd", ftString, 6);
  tbCores->FieldDefs().Add("DescCorProd", ftString, 50);
  tbCores->FieldDefs().Add("Cor", ftString, 6);
  tbCores->FieldDefs().Add("DescCor", ftString, 50);
  tbCores->FieldDefs().Add("Composicao", ftString, 500);
  tbCores->FieldDefs().Add("Imagem", ftBlob);
  tbCores->CreateDataSet();
  // Rows come only from the product: an insert after a load is dropped
  // silently.
  tbCores->AfterInsert = [](TDataSet* d) {
    if (d->Tag == 1) {
      d->Cancel();
      throw EAbort("");
    }
  };
  tbCores->AfterScroll = [this](TDataSet* d) {
    if (d->Tag == 1) ExibirImagem();
  };
}

void TfmCadCorParte::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TfmCadCorParte::BtFecharClick(TObject*) { Close(); }

void TfmCadCorParte::EdtCodProChange(TObject*) {
  EdtDescProd->SetText(
      Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", Produto()}}));
}

void TfmCadCorParte::EdtCodProExit(TObject*) {
  if (Screen && Screen->ActiveControl() == BtFechar) return;
  if (!TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", Produto()}})) return;
  BuscaDados();
  EdtCodPro->SetEnabled(false);
  PqProduto->SetEnabled(false);
  tbCores->First();
  DBGrid1->SetSelectedField(tbCores->FieldByName("Cor"));
  if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TfmCadCorParte::PqProdutoFechaPesquisa(TObject*) {
  EdtCodPro->SetText(Trim(PqProduto->RetornoPesquisa("CODIGO").AsString()));
}

void TfmCadCorParte::BuscaDados() {
  tbCores->Tag = 0;
  tbCores->EmptyDataSet();
  try {
    for (auto& l : LeCoresParte(Produto())) {
      lPartes.insert(l.Parte);
      tbCores->AppendRecordValues({l.Parte, l.DescParte, l.CorProd, l.DescCorProd, l.Cor, l.DescCor, l.Composicao,
                                   l.Imagem.empty() ? Variant() : Variant(Bytes{l.Imagem})});
    }
  } catch (...) {
    tbCores->Tag = 1;
    throw;
  }
  tbCores->Tag = 1;
  tbCores->First();
  ExibirImagem();
}

void TfmCadCorParte::ExibirImagem() {
  Image1->Picture().Clear();
  if (tbCores->IsEmpty() || tbCores->FieldByName("Imagem")->IsNull()) return;
  const String bytes = tbCores->FieldByName("Imagem")->Value().AsBytes();
  int largura = 0, altura = 0;
  TamanhoJpeg(bytes, largura, altura);
  Image1->Picture().Data = bytes;
  Image1->Picture().Width = largura;
  Image1->Picture().Height = altura;
}

void TfmCadCorParte::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid1->SelectedField();
  if (!f || f->FieldName() != "Cor" || tbCores->IsEmpty()) return;
  if (Key == VK_F4) {
    pqCor->AbrePesquisa();
  } else if (Key == VK_TAB) {
    Edita(tbCores);
    tbCores->Post();
    tbCores->Edit();
    const String cor = Campo(tbCores, "Cor");
    const auto d = Abre("SELECT DESCRICAO FROM " + Funcoes::DBLocal("CADCOR") + " WHERE COR = :C", {{"C", cor}}, 1);
    if (!d.empty()) {
      tbCores->FieldByName("DescCor")->SetAsString(Trim(Texto(d[0][0])));
    } else {
      Mensagem("Código da Cor não encontrado.", MB_OK | MB_ICONINFORMATION);
      tbCores->FieldByName("Cor")->SetAsString("");
      Key = 0;
      throw EAbort("");
    }
  }
}

void TfmCadCorParte::pqCorFechaPesquisa(TObject*) {
  Edita(tbCores);
  tbCores->FieldByName("Cor")->SetAsString(Trim(pqCor->RetornoPesquisa("COR").AsString()));
  tbCores->FieldByName("DescCor")->SetAsString(Trim(pqCor->RetornoPesquisa("DESCRICAO").AsString()));
}

// Consecutive parts alternate black and grey.
void TfmCadCorParte::DBGrid1DrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  const auto i = lPartes.find(Campo(tbCores, "Parte"));
  const auto posicao = i == lPartes.end() ? 0 : std::distance(lPartes.begin(), i);
  DBGrid1->CellFont().SetColor(posicao % 2 == 0 ? clBlack : RGB(128, 128, 128));
}

void TfmCadCorParte::AdicionarImagem1Click(TObject*) {
  if (tbCores->IsEmpty()) return;
  if (OpenDialog1->Execute()) {
    const String arquivo = OpenDialog1->FileName;
    const String bytes = ReadFileBytes(arquivo);
    String jpeg;
    try {
      jpeg = UpperCase(ExtractFileExt(arquivo)) == ".BMP" ? JpegDeBitmap(bytes) : bytes;
      int largura = 0, altura = 0;
      TamanhoJpeg(jpeg, largura, altura);
    } catch (const std::exception& e) {
      Mensagem(e.what(), MB_OK | MB_ICONERROR);  // the row keeps its picture
      return;
    }
    Edita(tbCores);
    tbCores->FieldByName("Imagem")->SetValue(Variant(Bytes{jpeg}));
  } else {
    Edita(tbCores);
    tbCores->FieldByName("Imagem")->Clear();
  }
  tbCores->Post();
  ExibirImagem();
}

// Copies the current row's value of campo into every row, back on the same row
// afterwards.
void TfmCadCorParte::AplicaATodos(const char* campo) {
  if (tbCores->State() == dsEdit) tbCores->Post();
  const Variant valor = tbCores->FieldByName(campo)->Value();
  const int linha = tbCores->RecNo();
  tbCores->Tag = 0;  // no picture shown per row meanwhile
  tbCores->DisableControls();
  for (tbCores->First(); !tbCores->Eof(); tbCores->Next()) {
    tbCores->Edit();
    tbCores->FieldByName(campo)->SetValue(valor);
    tbCores->Post();
  }
  tbCores->EnableControls();
  tbCores->SetRecNo(linha);
  tbCores->Tag = 1;
  ExibirImagem();
}

void TfmCadCorParte::AplicarImagem1Click(TObject*) {
  if (tbCores->IsEmpty() || tbCores->FieldByName("Imagem")->IsNull()) return;
  AplicaATodos("Imagem");
}

void TfmCadCorParte::AplicarComposicao1Click(TObject*) {
  if (tbCores->IsEmpty() || Campo(tbCores, "Composicao").empty()) return;
  AplicaATodos("Composicao");
}

void TfmCadCorParte::GravaDados() {
  if (tbCores->State() == dsEdit) tbCores->Post();
  std::vector<CorParte> linhas;
  tbCores->Tag = 0;
  for (tbCores->First(); !tbCores->Eof(); tbCores->Next()) {
    CorParte c;
    c.Parte = Campo(tbCores, "Parte");
    c.CorProd = Campo(tbCores, "CorProd");
    c.Cor = Campo(tbCores, "Cor");
    c.Composicao = Campo(tbCores, "Composicao");
    if (!tbCores->FieldByName("Imagem")->IsNull()) c.Imagem = tbCores->FieldByName("Imagem")->Value().AsBytes();
    linhas.push_back(std::move(c));
  }
  tbCores->Tag = 1;
  GravaCoresParte(Produto(), linhas);
}

void TfmCadCorParte::Vazio() {
  EdtCodPro->SetEnabled(true);
  PqProduto->SetEnabled(true);
  if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
  tbCores->Tag = 0;
  tbCores->EmptyDataSet();
  Image1->Picture().Clear();
}

void TfmCadCorParte::BtGravarClick(TObject*) {
  try {
    GravaDados();
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);  // the grid keeps its rows
    return;
  }
  Vazio();
}

void TfmCadCorParte::BtCancelarClick(TObject*) {
  if (tbCores->State() == dsEdit) tbCores->Cancel();
  Vazio();
}

void TfmCadCorParte::BtImprimirClick(TObject*) {
  prReport->AddDataSet("tbCores", tbCores);
  prTxReport->AddDataSet("tbCores", tbCores);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WProdCorParte", this, "", true, true, "", "", false, false, false);
}
