// The fiscal fields of the product on the tab "Tributações": descriptions of the codes while they
// are typed, the searches opened by a blank code, the IPI rate of the classification and the goods
// origin.
#include "Funcoes/Login.h"
#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "Produtos/ProdutoCod.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Produtos;

namespace {

TVXTable* Produto() { return Tabela ? Tabela->tbProduto : nullptr; }
bool EmEntrada() { return Produto() && (Produto()->State() == dsInsert || Produto()->State() == dsEdit); }

}  // namespace

// The tax situation edits: their description edit, search and kind in TABTRI.
TfmProdutoCod::TTributo TfmProdutoCod::Tributo(TObject* Sender) const {
  const TTributo tributos[] = {{EdtCodICMS, EdtDescICMS, PqTribICMS, "IC"},
                               {EdtCodIPI, EdtDescIPI, PqTribIPI, "IP"},
                               {EdtCodPIS, EdtDescPIS, PqTribPIS, "PI"},
                               {EdtCodCOFINS, EdtDescCOFINS, PqTribCOFINS, "CO"}};
  for (const TTributo& t : tributos)
    if (t.edit == Sender || t.pesquisa == Sender) return t;
  return {};
}

void TfmProdutoCod::TribChange(TObject* Sender) {
  const TTributo t = Tributo(Sender);
  if (!t.edit || !Produto()) return;
  t.descricao->SetText(Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("TABTRI") +
                                    " WHERE CODIGO = :C AND TIPO = :T",
                                {{"C", Trim(t.edit->Text())}, {"T", String(t.tipo)}}));
}

void TfmProdutoCod::TribExit(TObject* Sender) {
  const TTributo t = Tributo(Sender);
  if (t.edit && EmEntrada() && Trim(t.edit->Text()).empty()) t.pesquisa->AbrePesquisa();
}

// The chosen code of a fiscal search goes into its column.
void TfmProdutoCod::PqTribFechaPesquisa(TObject* Sender) {
  if (!EmEntrada()) return;
  const char* coluna = Sender == PqClsFiscal ? "CODFIS" : Sender == pqSped ? "CODSPED" : nullptr;
  if (const TTributo t = Tributo(Sender); t.edit) coluna = t.edit->DataField().c_str();
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!coluna || !pq) return;
  const String codigo = pq->RetornoPesquisa("CODIGO").AsString();
  if (!codigo.empty()) Produto()->FieldByName(coluna)->SetAsString(codigo);
}

void TfmProdutoCod::EdtCodFisChange(TObject*) {
  if (!Produto()) return;
  const auto l = Abre("SELECT TIPO, DESCRICAO FROM " + Funcoes::DBLocal("TABFIS") + " WHERE CODIGO = :C",
                      {{"C", Trim(EdtCodFis->Text())}}, 1);
  EdtDescFiscal->SetText(l.empty() ? String() : Texto(l[0][0]));
  EdtNCM->SetText(l.empty() ? String() : Texto(l[0][1]));
}

// The product's IPI rate from the classification, when that rate is a whole number (else 0).
void TfmProdutoCod::EdtCodFisExit(TObject*) {
  if (!EmEntrada()) return;
  const String codigo = Trim(EdtCodFis->Text());
  if (codigo.empty()) {
    PqClsFiscal->AbrePesquisa();
    return;
  }
  const auto l = Abre("SELECT IPI FROM " + Funcoes::DBLocal("TABFIS") + " WHERE CODIGO = :C", {{"C", codigo}}, 1);
  const double ipi = l.empty() ? 0 : Numero(l[0][0]);
  Produto()->FieldByName("IPI")->SetAsFloat(ipi == double(int64_t(ipi)) ? ipi : 0);
}

void TfmProdutoCod::DBSpedChange(TObject*) {
  if (!Produto()) return;
  DBDescSped->SetText(Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("TABSPED") + " WHERE CODIGO = :C",
                               {{"C", Trim(DBSped->Text())}}));
}

void TfmProdutoCod::DBSpedExit(TObject*) {
  if (Produto() && Produto()->State() == dsInsert && Trim(DBSped->Text()).empty()) pqSped->AbrePesquisa();
}

void TfmProdutoCod::DBSpedKeyPress(TObject*, char32_t& Key) {
  if (Key == U'\'') Key = 0;
}

// The origin kept as its code: the first two characters must be a whole number from 0 to 8.
void TfmProdutoCod::CbOrigemExit(TObject*) {
  if (!EmEntrada()) return;
  TField* origem = Produto()->FieldByName("ORIGEM");
  const String texto = Trim(CbOrigem->Text()).empty() ? origem->AsString() : CbOrigem->Text();
  if (Trim(texto).empty()) return;
  const String dois = Trim(Copy(texto, 1, 2));
  if (!Inteiro(dois) || StrToIntDef(dois, 9) > 8) {
    Application->MessageBox("Origem Inválida.", Caption(), MB_ICONINFORMATION);
    SetActiveControl(CbOrigem);
    return;
  }
  origem->SetAsString(std::to_string(StrToIntDef(dois, 0)));
  CbOrigem->SetItemIndex(StrToIntDef(dois, 0));
}
