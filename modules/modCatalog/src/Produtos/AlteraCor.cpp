#include "Produtos/AlteraCor.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "Produtos/TrocaCor.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

VX_LAYOUT(TFmAlteraCor,
          VX_MEMBERS(EdtCodPro, EdtDesPro, EdtCodCor, EdtDesCor, EdtCodNCor, EdtDesNCor, PqProduto, PqCor, TbCor, DsCor,
                     DBGrid2, BitBtn1, BitBtn3)
              VX_HANDLERS(FormCreate, FormClose, FormKeyPress, EdtCodProChange, EdtCodProExit, PqProdutoFechaPesquisa,
                          EdtCodNCorChange, EdtCodNCorExit, PqCorFechaPesquisa, BitBtn1Click, BitBtn3Click))

namespace {

String DescricaoCor(const String& cor) {
  return Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("CADCOR") + " WHERE COR = :C", {{"C", cor}});
}

}  // namespace

TFmAlteraCor::TFmAlteraCor(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TFmAlteraCor::~TFmAlteraCor() { TbCor->AfterScroll = nullptr; }

void TFmAlteraCor::FormCreate(TObject*) {
  TbCor->FieldDefs().Add("Cor", ftString, 6);
  TbCor->FieldDefs().Add("Descricao", ftString, 20);
  TbCor->CreateDataSet();
  TbCor->AfterScroll = [this](TDataSet*) { MostraCorAtual(); };
  Tabela->AbreTabela("tbProduto");
  Tabela->AbreTabela("tbCor");
}

void TFmAlteraCor::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("tbProduto");
  Tabela->FechaTabela("tbCor");
  Action = caFree;
}

void TFmAlteraCor::FormKeyPress(TObject*, char32_t& Key) { Funcoes::pSetFocus(this, Key); }

void TFmAlteraCor::EdtCodProChange(TObject*) {
  EdtDesPro->SetText(Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C",
                              {{"C", Trim(EdtCodPro->Text())}}));
}

// The product's colours; the last one is the colour to replace until another row is chosen.
void TFmAlteraCor::EdtCodProExit(TObject*) {
  TbCor->EmptyDataSet();
  for (auto& l : Abre("SELECT DISTINCT I.COR, C.DESCRICAO FROM " + Funcoes::DBLocal("PA_ITEN") + " I LEFT JOIN " +
                          Funcoes::DBLocal("CADCOR") + " C ON (C.COR = I.COR) WHERE I.CODIGO = :P",
                      {{"P", Trim(EdtCodPro->Text())}})) {
    TbCor->Append();
    TbCor->FieldByName("Cor")->SetAsString(Texto(l[0]));
    TbCor->FieldByName("Descricao")->SetAsString(Copy(Texto(l[1]), 1, 20));
    TbCor->Post();
  }
  MostraCorAtual();
}

void TFmAlteraCor::MostraCorAtual() {
  const bool vazio = TbCor->IsEmpty();
  EdtCodCor->SetText(vazio ? String() : TbCor->FieldByName("Cor")->AsString());
  EdtDesCor->SetText(vazio ? String() : TbCor->FieldByName("Descricao")->AsString());
}

void TFmAlteraCor::PqProdutoFechaPesquisa(TObject*) {
  EdtCodPro->SetText(PqProduto->RetornoPesquisa("CODIGO").AsString());
}

void TFmAlteraCor::EdtCodNCorChange(TObject*) { EdtDesNCor->SetText(DescricaoCor(Trim(EdtCodNCor->Text()))); }

bool TFmAlteraCor::NovaCorValida(const String& nova) {
  String erro;
  if (!Produtos::Existe("CADCOR", "COR", nova))
    erro = "Cor Não Cadastrada.";
  else if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PA_ITEN") + " WHERE CODIGO = :P AND COR = :C",
                    {{"P", Trim(EdtCodPro->Text())}, {"C", nova}}))
    erro = "Cor Já Cadastrada no Produto, Impossível Continuar.";
  if (erro.empty()) return true;
  Application->MessageBox(erro, Caption(), MB_ICONINFORMATION);
  if (EdtCodNCor->CanFocus()) SetActiveControl(EdtCodNCor);
  return false;
}

void TFmAlteraCor::EdtCodNCorExit(TObject*) {
  const String nova = Trim(EdtCodNCor->Text());
  if (!nova.empty()) NovaCorValida(nova);
}

void TFmAlteraCor::PqCorFechaPesquisa(TObject*) {
  EdtCodNCor->SetText(PqCor->RetornoPesquisa("COR").AsString());
  if (EdtCodNCor->CanFocus()) SetActiveControl(EdtCodNCor);
}

// The change needs the right to change and a confirmation, and runs as one operation with its log
// row: a failure leaves every table as it was.
void TFmAlteraCor::BitBtn1Click(TObject*) {
  const String produto = Trim(EdtCodPro->Text());
  const String antiga = TbCor->IsEmpty() ? String() : TbCor->FieldByName("Cor")->AsString();
  const String nova = Trim(EdtCodNCor->Text());
  if (nova.empty()) {
    Application->MessageBox("Nova Cor não Cadastrada.", Caption(), MB_ICONINFORMATION);
    if (EdtCodNCor->CanFocus()) SetActiveControl(EdtCodNCor);
    return;
  }
  if (!NovaCorValida(nova) || antiga.empty()) return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (Application->MessageBox("Confirma a alteração da cor " + antiga + " para " + nova + " no produto " + produto + "?",
                              Caption(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TEspera espera;
    TVXOperacao op(db);
    TrocaCor(produto, antiga, nova);
    Funcoes::GeraLog("Alteracao Cor",
                     "Alteracao de Cor do Produto.: " + produto + " Cor Ant.-" + antiga + " Cor Nova." + nova,
                     Funcoes::oplAlteracao, produto);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Application->MessageBox("Cor alterada no Produto, Pedidos, OFs e Notas Fiscais.", Caption(), MB_ICONINFORMATION);
  EdtCodNCor->SetText("");
  if (EdtCodPro->CanFocus()) SetActiveControl(EdtCodPro);
  EdtCodProExit(nullptr);
}

void TFmAlteraCor::BitBtn3Click(TObject*) { Close(); }
