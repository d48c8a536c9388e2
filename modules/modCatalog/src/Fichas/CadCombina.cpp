#include "Fichas/CadCombina.h"

#include "Fichas/Combinacoes.h"
#include "Fichas/FichaConsumo.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Fichas;

VX_LAYOUT(TFmCadCombina,
          VX_MEMBERS(EdtCodigo, EdtDescricao, DBGrid1, tbComb, PopupMenu1, Duplicaritem1, BitBtn1, BitBtn2, BitBtn3,
                     BitBtn8, PqCores, pqParte, pqMalha, pqMalha2, PqApl, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, EdtCodigoChange, EdtCodigoExit, DBGrid1KeyDown, PqFechaPesquisa,
                          BitBtn1Click, BitBtn2Click, BitBtn3Click, BitBtn8Click, Duplicaritem1Click))

namespace {
String Campo(TDataSet* d, const String& nome) { return Trim(d->FieldByName(nome)->AsString()); }
String CampoCor(int i) { return "Cor" + String(i < 9 ? "0" : "") + IntToStr(int64_t(i + 1)); }
}  // namespace

TFmCadCombina::TFmCadCombina(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

String TFmCadCombina::Produto() const { return Trim(EdtCodigo->Text()); }

int TFmCadCombina::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TFmCadCombina::FormCreate(TObject*) {
  tbComb->BeforePost = [this](TDataSet* d) { tbCombBeforePost(d); };
  tbComb->BeforeInsert = [this](TDataSet*) { proximaOrdem_ = ProximaOrdem(); };
  BuscaCombinacoes();
}

void TFmCadCombina::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TFmCadCombina::BitBtn2Click(TObject*) { Close(); }

void TFmCadCombina::EdtCodigoChange(TObject*) {
  EdtDescricao->SetText(
      Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", Produto()}}));
}

void TFmCadCombina::EdtCodigoExit(TObject*) { BuscaCombinacoes(); }

void TFmCadCombina::BuscaCombinacoes() {
  tbComb->Close();
  tbComb->FieldDefs().Clear();
  tbComb->Fields().Clear();
  tbComb->FieldDefs().Add("Ordem", ftInteger);
  tbComb->FieldDefs().Add("Codigo", ftString, 15);
  tbComb->FieldDefs().Add("Tipo", ftString, 15);
  tbComb->FieldDefs().Add("Parte", ftString, 20);
  tbComb->FieldDefs().Add("Malha", ftString, 150);
  tbComb->FieldDefs().Add("Descricao", ftString, 50);
  tbComb->FieldDefs().Add("Cor", ftString, 50);
  for (int i = 0; i < kCoresComb; ++i) tbComb->FieldDefs().Add(CampoCor(i), ftString, 50);
  tbComb->CreateDataSet();
  for (auto& l : LeCombinacoes(Produto())) {
    TRecordValues v{l.Ordem, Produto(), l.Tipo, l.Parte, l.Malha, l.Descricao, l.Cor};
    for (auto& c : l.Cores) v.push_back(c);
    tbComb->AppendRecordValues(v);
  }
  tbComb->First();
  // The product's colours title the colour columns, in the order of their stock items.
  const auto cores = CoresDoProduto(Produto());
  for (int i = 0; i < kCoresComb; ++i)
    if (TColumn* c = DBGrid1->GetColumn(CampoCor(i)))
      c->Title().SetCaption(size_t(i) < cores.size() ? cores[size_t(i)].Cor + "-" + cores[size_t(i)].Descricao
                                                     : "Cor " + IntToStr(int64_t(i + 1)));
}

// The next line number, read while the list is browsed (before a row is inserted).
int TFmCadCombina::ProximaOrdem() {
  if (tbComb->State() == dsInsert) return proximaOrdem_;
  const TBookmark marca = tbComb->GetBookmark();
  int64_t maior = 0;
  for (tbComb->First(); !tbComb->Eof(); tbComb->Next())
    maior = std::max(maior, tbComb->FieldByName("Ordem")->AsInteger());
  if (!tbComb->IsEmpty()) tbComb->GotoBookmark(marca);
  return int(maior + 1);
}

void TFmCadCombina::tbCombBeforePost(TDataSet* d) {
  if (d->State() == dsInsert && d->FieldByName("Ordem")->IsNull())
    d->FieldByName("Ordem")->SetAsInteger(ProximaOrdem());
}

void TFmCadCombina::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid1->SelectedField();
  if (!f) return;
  const String campo = f->FieldName();
  if (Key == VK_F4) {
    if (campo == "Descricao")
      PqApl->AbrePesquisa();
    else if (campo == "Malha")
      pqMalha->AbrePesquisa();
    else if (campo == "Parte")
      pqParte->AbrePesquisa();
    else
      PqCores->AbrePesquisa();
  } else if (Key == VK_F5 && campo == "Malha") {
    pqMalha2->AbrePesquisa();
  }
}

void TFmCadCombina::PqFechaPesquisa(TObject* Sender) {
  auto* p = dynamic_cast<TPesquisa*>(Sender);
  TField* f = DBGrid1->SelectedField();
  if (!p || !f) return;
  if (tbComb->State() != dsEdit && tbComb->State() != dsInsert) tbComb->Edit();
  if (p == PqApl)
    tbComb->FieldByName("Descricao")->SetAsString(Trim(p->RetornoPesquisa("DESCRICAO").AsString()));
  else if (p == pqMalha)
    tbComb->FieldByName("Malha")->SetAsString(Trim(p->RetornoPesquisa("DESCRICAO").AsString()));
  else if (p == pqMalha2)
    tbComb->FieldByName("Malha")->SetAsString(Trim(p->RetornoPesquisa("DESCRICAO2").AsString()));
  else if (p == pqParte)
    tbComb->FieldByName("Parte")->SetAsString(Trim(p->RetornoPesquisa("DESCRICAO").AsString()));
  else
    f->SetAsString(Trim(p->RetornoPesquisa("DESCRICAO").AsString()));
}

void TFmCadCombina::Duplicaritem1Click(TObject*) {
  if (tbComb->State() == dsEdit || tbComb->State() == dsInsert) tbComb->Post();
  if (tbComb->IsEmpty()) return;
  TRecordValues v{Variant(),
                  Produto(),
                  Campo(tbComb, "Tipo"),
                  Campo(tbComb, "Parte"),
                  Campo(tbComb, "Malha"),
                  Campo(tbComb, "Descricao"),
                  Campo(tbComb, "Cor")};
  for (int i = 0; i < kCoresComb; ++i) v.push_back(Campo(tbComb, CampoCor(i)));
  tbComb->Append();
  for (size_t i = 1; i < v.size(); ++i) tbComb->Fields().Fields(int(i))->SetValue(v[i]);
  tbComb->Post();
}

void TFmCadCombina::BitBtn1Click(TObject*) {
  if (tbComb->State() == dsEdit || tbComb->State() == dsInsert) tbComb->Post();
  std::vector<LinhaComb> linhas;
  for (tbComb->First(); !tbComb->Eof(); tbComb->Next()) {
    LinhaComb l;
    l.Ordem = tbComb->FieldByName("Ordem")->AsInteger();
    l.Tipo = Campo(tbComb, "Tipo");
    l.Parte = Campo(tbComb, "Parte");
    l.Malha = Campo(tbComb, "Malha");
    l.Descricao = Campo(tbComb, "Descricao");
    l.Cor = Campo(tbComb, "Cor");
    for (int i = 0; i < kCoresComb; ++i) l.Cores[size_t(i)] = Campo(tbComb, CampoCor(i));
    linhas.push_back(l);
  }
  try {
    GravaCombinacoes(Produto(), linhas);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);  // the screen stays open with the lines
    return;
  }
  Close();
}

void TFmCadCombina::BitBtn3Click(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WProComb", this, "", true, true, "", "", false, false, false);
}

void TFmCadCombina::BitBtn8Click(TObject*) {
  String destino;
  if (!InputQuery("Duplicação de Combinações", "Código Produto destino:", destino)) return;
  destino = Trim(destino);
  if (!TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", destino}})) {
    Mensagem("Produto não cadastrado.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (destino == Produto()) {
    Mensagem("Escolha um produto diferente do atual.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (TemCombinacoes(destino) && Mensagem("O produto " + destino + " já possui combinações. Deseja substituí-las?",
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  try {
    DuplicaCombinacao(Produto(), destino);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    return;
  }
  BuscaCombinacoes();
  Mensagem("Tabela de Combinações duplicada com sucesso.", MB_OK | MB_ICONINFORMATION);
}
