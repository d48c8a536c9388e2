#include "MatItenEst.h"

#include "Funcoes/Acesso.h"
#include "Regras/ItensEstoque.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TFmMatItenEst, VX_MEMBERS(PageControl1, TbIten, tbLote, DBGrid1, DBGrid2)
                             VX_HANDLERS(FormCreate, FormClose, TbItenBeforePost, PageControl1Change, DBGrid1DblClick,
                                         BtConfirmarClick, BtCancelarClick, BtGerarClick))

namespace {

TDataSet* Materiais() { return dynamic_cast<TDataSet*>(Tabela->FindComponent("tbMateriais")); }

Suprimentos::ItemCor Item(TDataSet* t) {
  Suprimentos::ItemCor i;
  i.Cor = t->FieldByName("Cor")->AsString();
  i.Descricao = t->FieldByName("Descricao")->AsString();
  i.Barra = t->FieldByName("Barra")->AsString();
  i.Qtde = t->FieldByName("Qtde")->AsFloat();
  i.Preco = t->FieldByName("Preco")->AsFloat();
  i.EstMin = t->FieldByName("Est_Min")->AsFloat();
  i.EstMax = t->FieldByName("Est_Max")->AsFloat();
  return i;
}

std::vector<Suprimentos::ItemCor> Itens(TDataSet* t) {
  std::vector<Suprimentos::ItemCor> r;
  if (t->State() == dsInsert || t->State() == dsEdit) t->Post();
  for (t->First(); !t->Eof(); t->Next()) r.push_back(Item(t));
  t->First();
  return r;
}

}  // namespace

TFmMatItenEst::TFmMatItenEst(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

String TFmMatItenEst::Material() const {
  TDataSet* t = Materiais();
  return t && t->Active() && !t->IsEmpty() ? t->FieldByName("CODIGO")->AsString() : String();
}

void TFmMatItenEst::FormCreate(TObject*) {
  struct Campo {
    const char* nome;
    TFieldType tipo;
    int tamanho;
  };
  const Campo itens[] = {{"Cor", ftString, 6},  {"Descricao", ftString, 80}, {"Barra", ftString, 13}, {"Qtde", ftFloat, 0},
                         {"Preco", ftFloat, 0}, {"Est_Min", ftFloat, 0},     {"Est_Max", ftFloat, 0}};
  for (const Campo& c : itens) TbIten->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  TbIten->CreateDataSet();
  const Campo lotes[] = {{"Cor", ftString, 6},      {"Descricao", ftString, 80}, {"Lote", ftString, 15},
                         {"Local", ftString, 30},   {"Qtde", ftFloat, 0},        {"Preco_Med", ftFloat, 0},
                         {"Qtd_Minima", ftFloat, 0}, {"Qtd_Maxima", ftFloat, 0}, {"Deposito", ftString, 6}};
  for (const Campo& c : lotes) tbLote->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  tbLote->CreateDataSet();
  carregando_ = true;
  for (const auto& i : Suprimentos::ItensDoMaterial(Material())) {
    TbIten->Append();
    TbIten->FieldByName("Cor")->SetAsString(i.Cor);
    TbIten->FieldByName("Descricao")->SetAsString(i.Descricao.substr(0, 80));
    TbIten->FieldByName("Barra")->SetAsString(i.Barra);
    TbIten->FieldByName("Qtde")->SetAsFloat(i.Qtde);
    TbIten->FieldByName("Preco")->SetAsFloat(i.Preco);
    TbIten->FieldByName("Est_Min")->SetAsFloat(i.EstMin);
    TbIten->FieldByName("Est_Max")->SetAsFloat(i.EstMax);
    TbIten->Post();
  }
  carregando_ = false;
  TbIten->First();
  BuscaLotes();
  PageControl1->SetActivePageIndex(0);
}

void TFmMatItenEst::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

// A bar code another material uses is refused and emptied.
void TFmMatItenEst::TbItenBeforePost(TDataSet*) {
  if (carregando_) return;
  Suprimentos::ItemCor i = Item(TbIten);
  const String recusa = Suprimentos::VerificaBarra(Material(), i);
  if (recusa.empty()) return;
  Application->MessageBox(recusa, Caption(), MB_ICONINFORMATION);
  TbIten->FieldByName("Barra")->SetAsString(i.Barra);
}

void TFmMatItenEst::BuscaLotes() {
  if (!TbIten->Active() || TbIten->IsEmpty()) {
    tbLote->EmptyDataSet();
    return;
  }
  tbLote->EmptyDataSet();
  const String cor = TbIten->FieldByName("Cor")->AsString();
  for (const auto& l : Suprimentos::LotesDaCor(Material(), cor)) {
    tbLote->Append();
    tbLote->FieldByName("Cor")->SetAsString(cor);
    tbLote->FieldByName("Descricao")->SetAsString(TbIten->FieldByName("Descricao")->AsString());
    tbLote->FieldByName("Deposito")->SetAsString(l.Deposito);
    tbLote->FieldByName("Lote")->SetAsString(l.Lote);
    tbLote->FieldByName("Local")->SetAsString(l.Local);
    tbLote->FieldByName("Qtde")->SetAsFloat(l.Qtde);
    tbLote->FieldByName("Preco_Med")->SetAsFloat(l.PrecoMed);
    tbLote->FieldByName("Qtd_Minima")->SetAsFloat(l.QtdMinima);
    tbLote->FieldByName("Qtd_Maxima")->SetAsFloat(l.QtdMaxima);
    tbLote->Post();
  }
  tbLote->First();
}

void TFmMatItenEst::PageControl1Change(TObject*) {
  if (PageControl1->ActivePageIndex() == 1) BuscaLotes();
}

void TFmMatItenEst::DBGrid1DblClick(TObject*) {
  BuscaLotes();
  PageControl1->SetActivePageIndex(1);
}

void TFmMatItenEst::BtGerarClick(TObject*) {
  auto itens = Itens(TbIten);
  try {
    Suprimentos::GeraBarras(Material(), itens);
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  carregando_ = true;
  size_t k = 0;
  for (TbIten->First(); !TbIten->Eof() && k < itens.size(); TbIten->Next(), ++k) {
    TbIten->Edit();
    TbIten->FieldByName("Barra")->SetAsString(itens[k].Barra);
    TbIten->Post();
  }
  carregando_ = false;
  TbIten->First();
}

void TFmMatItenEst::BtConfirmarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  try {
    Suprimentos::GravaItens(Material(), Itens(TbIten));
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  if (TDataSet* t = Materiais()) t->Refresh();
  SetModalResult(mrOk);
}

void TFmMatItenEst::BtCancelarClick(TObject*) {
  SetModalResult(mrCancel);
}
