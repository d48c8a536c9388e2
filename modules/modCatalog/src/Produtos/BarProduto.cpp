#include "Produtos/BarProduto.h"

#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

VX_LAYOUT(TfmBarProduto,
          VX_MEMBERS(EdtBar_Produto, EdtDescricao, EdtUnidade, PqProduto, tbTemp_Barra, tbTemp_Barra2, dsTemp_Barra,
                     DBGrid1, BtnConfirmar, BtnCancelar, BtnFechar)
              VX_HANDLERS(FormCreate, FormClose, EdtBar_ProdutoExit, PqProdutoFechaPesquisa, BtnConfirmarClick,
                          BtnCancelarClick, BtnFecharClick))

TfmBarProduto::TfmBarProduto(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmBarProduto::~TfmBarProduto() {
  EdtBar_Produto->OnExit = nullptr;
  tbTemp_Barra->BeforeEdit = nullptr;
  tbTemp_Barra->BeforeInsert = nullptr;
  tbTemp_Barra->BeforePost = nullptr;
  tbTemp_Barra->AfterPost = nullptr;
}

void TfmBarProduto::Cria(TClientDataSet* d) {
  if (d->Active()) d->Close();
  d->FieldDefs().Clear();
  for (auto [nome, tamanho] : std::initializer_list<std::pair<const char*, int>>{
           {"Qual", 1}, {"Cor", 6}, {"Desc_Cor", 80}, {"Tam", 4}, {"Barra", 13}, {"BarraCli", 25}})
    d->FieldDefs().Add(nome, ftString, tamanho);
  d->FieldDefs().Add("Qtde", ftFloat, 0);
  d->CreateDataSet();
}

void TfmBarProduto::FormCreate(TObject*) {
  Tabela->AbreTabela("tbProduto");
  PqProduto->Filtro().Add("CODIGO <> ''");
  Cria(tbTemp_Barra);
  Cria(tbTemp_Barra2);
  // the list holds the product's items: no row is added from the grid
  tbTemp_Barra->BeforeInsert = [](TDataSet* d) {
    if (d->Tag == 1) Abort();
  };
  tbTemp_Barra->BeforeEdit = [this](TDataSet* d) { AntesDeEditar(d); };
  tbTemp_Barra->BeforePost = [this](TDataSet* d) { AntesDeGravar(d); };
  tbTemp_Barra->AfterPost = [this](TDataSet* d) { DepoisDeGravar(d); };
}

void TfmBarProduto::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("tbProduto");
  Action = caFree;
}

// The product's first-quality items, one row per colour, size and barcodes.
void TfmBarProduto::EdtBar_ProdutoExit(TObject*) {
  tbTemp_Barra->Tag = 0;
  Cria(tbTemp_Barra);
  Cria(tbTemp_Barra2);
  const String codigo = Trim(EdtBar_Produto->Text());
  auto linhas = Abre("SELECT P.DESCRICAO, P.UNIDADE, I.TIPO, I.COR, C.DESCRICAO, I.TAM, I.BARRA, I.BARRACLI,"
                     " SUM(I.QUANTIDADE) FROM " + Funcoes::DBLocal("PRODUTO") + " P INNER JOIN " +
                         Funcoes::DBLocal("PA_ITEN") + " I ON (I.CODIGO = P.CODIGO) LEFT JOIN " +
                         Funcoes::DBLocal("CADCOR") + " C ON (C.COR = I.COR) WHERE P.CODIGO = :P AND I.TIPO = '1'"
                         " GROUP BY P.DESCRICAO, P.UNIDADE, I.TIPO, I.COR, C.DESCRICAO, I.TAM, I.BARRA, I.BARRACLI"
                         " ORDER BY I.COR, I.TAM",
                     {{"P", codigo}});
  if (linhas.empty()) {
    if (!codigo.empty() && Produtos::Existe("PRODUTO", "CODIGO", codigo)) {
      Application->MessageBox("Produto sem estoque, verifique.", Caption(), MB_ICONINFORMATION);
      EdtDescricao->SetText("");
      EdtUnidade->SetText("");
      EdtBar_Produto->SetText("");
      if (EdtBar_Produto->CanFocus()) SetActiveControl(EdtBar_Produto);
    } else {
      Application->MessageBox("Produto não cadastrado, verifique.", Caption(), MB_ICONINFORMATION);
      PqProduto->AbrePesquisa();
    }
    DBGrid1->SetEnabled(false);
    tbTemp_Barra->Tag = 1;
    return;
  }
  EdtDescricao->SetText(Texto(linhas[0][0]));
  EdtUnidade->SetText(Texto(linhas[0][1]));
  const char* campos[] = {"Qual", "Cor", "Desc_Cor", "Tam", "Barra", "BarraCli"};
  for (auto& l : linhas)
    for (TClientDataSet* d : {tbTemp_Barra, tbTemp_Barra2}) {
      d->Append();
      for (int i = 0; i < 6; ++i) d->FieldByName(campos[i])->SetAsString(Texto(l[i + 2]));
      d->FieldByName("Qtde")->SetAsFloat(Numero(l[8]));
      d->Post();
    }
  tbTemp_Barra->First();
  tbTemp_Barra->Tag = 1;
  DBGrid1->SetEnabled(true);
  if (DBGrid1->CanFocus()) SetActiveControl(DBGrid1);
}

void TfmBarProduto::PqProdutoFechaPesquisa(TObject*) {
  EdtBar_Produto->SetText(PqProduto->RetornoPesquisa("CODIGO").AsString());
  if (EdtBar_Produto->CanFocus()) SetActiveControl(EdtBar_Produto);
}

void TfmBarProduto::AntesDeEditar(TDataSet* d) {
  if (d->Tag == 1) barraAnterior_ = d->FieldByName("Barra")->AsString();
}

// A barcode of another item, or the one another row of the list holds, is put back silently.
void TfmBarProduto::AntesDeGravar(TDataSet* d) {
  if (d->Tag != 1) return;
  const String barra = Trim(d->FieldByName("Barra")->AsString());
  if (barra.empty()) return;
  const String produto = Trim(EdtBar_Produto->Text()), cor = d->FieldByName("Cor")->AsString(),
               tam = d->FieldByName("Tam")->AsString();
  bool recusa = false;
  for (auto& l : Abre("SELECT DISTINCT CODIGO, COR, TAM FROM " + Funcoes::DBLocal("PA_ITEN") + " WHERE BARRA = :B",
                      {{"B", barra}}))
    recusa = recusa || Texto(l[0]) != produto || Texto(l[1]) != cor || Texto(l[2]) != tam;
  const int posicao = d->RecNo();
  for (tbTemp_Barra2->First(); !tbTemp_Barra2->Eof() && !recusa; tbTemp_Barra2->Next())
    recusa = tbTemp_Barra2->RecNo() != posicao && Trim(tbTemp_Barra2->FieldByName("Barra")->AsString()) == barra;
  if (recusa) d->FieldByName("Barra")->SetAsString(barraAnterior_);
}

// The row's codes go to every stock item of its colour and size, pending until confirmed.
void TfmBarProduto::DepoisDeGravar(TDataSet* d) {
  if (d->Tag != 1) return;
  Executa("UPDATE " + Funcoes::DBLocal("PA_ITEN") + " SET BARRA = :B, BARRACLI = :BC WHERE CODIGO = :P AND COR = :C AND TAM = :T",
          {{"B", d->FieldByName("Barra")->AsString()},
           {"BC", d->FieldByName("BarraCli")->AsString()},
           {"P", Trim(EdtBar_Produto->Text())},
           {"C", d->FieldByName("Cor")->AsString()},
           {"T", d->FieldByName("Tam")->AsString()}});
  const int posicao = d->RecNo();
  for (tbTemp_Barra2->First(); !tbTemp_Barra2->Eof(); tbTemp_Barra2->Next())
    if (tbTemp_Barra2->RecNo() == posicao) {
      tbTemp_Barra2->Edit();
      tbTemp_Barra2->FieldByName("Barra")->SetAsString(d->FieldByName("Barra")->AsString());
      tbTemp_Barra2->Post();
      break;
    }
}

void TfmBarProduto::BtnConfirmarClick(TObject*) {
  if (tbTemp_Barra->State() == dsEdit) tbTemp_Barra->Post();
  const String produto = Trim(EdtBar_Produto->Text());
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::GeraLog("Produto", "Alteração de Código de Barras Produto " + produto, Funcoes::oplAlteracao, produto);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Application->MessageBox("Código(s) de barra atualizado(s) com sucesso.", Caption(), MB_ICONINFORMATION);
  if (EdtBar_Produto->CanFocus()) SetActiveControl(EdtBar_Produto);
}

void TfmBarProduto::BtnCancelarClick(TObject*) {
  if (tbTemp_Barra->State() == dsEdit) tbTemp_Barra->Cancel();
  Tabela->IBDatabase->RollbackRetaining();
  Application->MessageBox("Atualização desfeita.", Caption(), MB_ICONINFORMATION);
}

void TfmBarProduto::BtnFecharClick(TObject*) { Close(); }
