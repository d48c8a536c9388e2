// The product's instructions (an ordered list of INSTRUCAO codes stamped with the moment each was
// added) and its formatted history text, both kept in PRODUTO2: one row per instruction, the whole
// history (RTF) in OBS1 of every row.
#include "Funcoes/Login.h"
#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "Produtos/ProdutoCod.h"
#include "vcl/dbgrids.h"
#include "vcl/memds.h"
#include "vcl/richedit.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Produtos;

namespace {

bool Editando(TDataSet* d) { return d->State() == dsInsert || d->State() == dsEdit; }

}  // namespace

void TfmProdutoCod::CriaInstrucoes() {
  if (TbProduto2->Active()) return;
  TbProduto2->FieldDefs().Clear();
  TbProduto2->FieldDefs().Add("ORDEM", ftInteger, 0);
  TbProduto2->FieldDefs().Add("COD_INSTRUCAO", ftString, 5);
  TbProduto2->FieldDefs().Add("DESC_INSTRUCAO", ftString, 100);
  TbProduto2->FieldDefs().Add("DATA", ftDateTime, 0);
  TbProduto2->FieldDefs().Add("OBSERVACAO", ftMemo, 0);
  TbProduto2->CreateDataSet();
}

void TfmProdutoCod::BuscaInstrucao() {
  CriaInstrucoes();
  renumerando_ = true;
  TbProduto2->EmptyDataSet();
  renumerando_ = false;
  const auto linhas = Abre("SELECT P.OBS1, P.ORDEM, P.DATA, P.INSTRUCAO, I.DESCRICAO, I.OBSERVACAO FROM " +
                               Funcoes::DBLocal("PRODUTO2") + " P LEFT JOIN " + Funcoes::DBLocal("INSTRUCAO") +
                               " I ON (I.CODIGO = P.INSTRUCAO) WHERE P.CODIGO = :C ORDER BY P.ORDEM",
                           {{"C", Codigo()}});
  MmHistorico->SetRtf(linhas.empty() ? String() : Texto(linhas[0][0]));
  for (const auto& l : linhas) {
    TbProduto2->Append();
    TbProduto2->FieldByName("ORDEM")->SetAsInteger(int(Numero(l[1])));
    if (!l[2].IsNull()) TbProduto2->FieldByName("DATA")->SetAsDateTime(l[2].AsDateTime());
    TbProduto2->FieldByName("COD_INSTRUCAO")->SetAsString(Texto(l[3]));
    TbProduto2->FieldByName("DESC_INSTRUCAO")->SetAsString(Texto(l[4]));
    TbProduto2->FieldByName("OBSERVACAO")->SetAsString(Texto(l[5]));
    TbProduto2->Post();
  }
  TbProduto2->First();
  TbProduto2AfterScroll(TbProduto2);
}

// The list replaced for the code, in list order, inside the caller's operation.
void TfmProdutoCod::GravaInstrucao(const String& codigo) {
  CriaInstrucoes();
  if (Editando(TbProduto2)) TbProduto2->Post();
  const String tabela = Funcoes::DBLocal("PRODUTO2");
  Executa("DELETE FROM " + tabela + " WHERE CODIGO = :C", {{"C", codigo}});
  const String historico = MmHistorico->Rtf();
  int ordem = 0;
  for (TbProduto2->First(); !TbProduto2->Eof(); TbProduto2->Next()) {
    TField* data = TbProduto2->FieldByName("DATA");
    Executa("INSERT INTO " + tabela + " (CODIGO, ORDEM, OBS1, INSTRUCAO, DATA) VALUES (:C, :O, :H, :I, :D)",
            {{"C", codigo},
             {"O", Variant(++ordem)},
             {"H", Variant(historico)},
             {"I", Variant(TbProduto2->FieldByName("COD_INSTRUCAO")->AsString())},
             {"D", data->IsNull() ? Variant() : Variant::FromDate(data->AsDateTime())}});
  }
}

// The current row completed from the register: its position when it has none, the description and
// text of the instruction, the moment.
void TfmProdutoCod::InsereInfoGridINSTRUCAO() {
  if (!Editando(TbProduto2)) TbProduto2->Edit();
  if (TbProduto2->FieldByName("ORDEM")->IsNull())
    TbProduto2->FieldByName("ORDEM")->SetAsInteger(TbProduto2->RecordCount() + 1);
  const auto l = Abre("SELECT DESCRICAO, OBSERVACAO FROM " + Funcoes::DBLocal("INSTRUCAO") + " WHERE CODIGO = :C",
                      {{"C", TbProduto2->FieldByName("COD_INSTRUCAO")->AsString()}}, 1);
  TbProduto2->FieldByName("DESC_INSTRUCAO")->SetAsString(l.empty() ? String() : Texto(l[0][0]));
  TbProduto2->FieldByName("OBSERVACAO")->SetAsString(l.empty() ? String() : Texto(l[0][1]));
  TbProduto2->FieldByName("DATA")->SetAsDateTime(Now());
  TbProduto2->Post();
  TbProduto2AfterScroll(TbProduto2);
}

void TfmProdutoCod::dbgINSTRUCAOKeyDown(TObject*, Word& Key, TShiftState) {
  if (dbgInstrucao->ReadOnly()) return;
  if (Key == VK_F4) {
    PqInstrucao->AbrePesquisa();
    return;
  }
  TField* campo = dbgInstrucao->SelectedField();
  if (Key != VK_TAB || !campo || campo->FieldName() != "COD_INSTRUCAO") return;
  if (Editando(TbProduto2)) TbProduto2->Post();
  const String codigo = Trim(TbProduto2->FieldByName("COD_INSTRUCAO")->AsString());
  if (TbProduto2->IsEmpty() || codigo.empty()) return;
  if (Produtos::Existe("INSTRUCAO", "CODIGO", codigo)) {
    InsereInfoGridINSTRUCAO();
    return;
  }
  Application->MessageBox("Instrução inválida.", Caption(), MB_ICONINFORMATION);
  TbProduto2->Edit();
  TbProduto2->FieldByName("COD_INSTRUCAO")->SetAsString("");
  Key = 0;
}

void TfmProdutoCod::pqINSTRUCAOFechaPesquisa(TObject*) {
  const String codigo = PqInstrucao->RetornoPesquisa("CODIGO").AsString();
  if (codigo.empty()) return;
  if (!Editando(TbProduto2)) {
    if (TbProduto2->IsEmpty())
      TbProduto2->Append();
    else
      TbProduto2->Edit();
  }
  TbProduto2->FieldByName("COD_INSTRUCAO")->SetAsString(codigo);
  InsereInfoGridINSTRUCAO();
}

// Every row's position renumbered after a delete.
void TfmProdutoCod::TbProduto2AfterDelete(TDataSet*) {
  if (renumerando_) return;
  renumerando_ = true;
  int ordem = 0;
  for (TbProduto2->First(); !TbProduto2->Eof(); TbProduto2->Next()) {
    TbProduto2->Edit();
    TbProduto2->FieldByName("ORDEM")->SetAsInteger(++ordem);
    TbProduto2->Post();
  }
  TbProduto2->First();
  renumerando_ = false;
}

void TfmProdutoCod::TbProduto2AfterScroll(TDataSet*) {
  MMObsInstrucao->Lines().SetText(TbProduto2->Active() ? TbProduto2->FieldByName("OBSERVACAO")->AsString() : String());
}
