#include "Pesquisa.h"

#include "CpoBusca.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/props.h"

using namespace vcl;

namespace {
thread_local TfrmCpoBusca* g_formAtual = nullptr;
}

// Called by the form's destructor.
void VXPesquisaFormLiberado(TfrmCpoBusca* f) {
  if (g_formAtual == f) g_formAtual = nullptr;
}

TfrmCpoBusca* TPesquisa::FormAtual() { return g_formAtual; }

TPesquisa::TPesquisa(TComponent* AOwner)
    : TSpeedButton(AOwner), buscaSQL_(std::make_unique<TStringList>()), filtro_(std::make_unique<TStringList>()) {}

TPesquisa::~TPesquisa() = default;

void TPesquisa::Notification(TComponent* c, TOperation op) {
  TSpeedButton::Notification(c, op);
  if (op != TOperation::opRemove) return;
  if (c == (TComponent*)BaseDados) BaseDados = nullptr;
  if (c == (TComponent*)BuscaTable) BuscaTable = nullptr;
  if (c == (TComponent*)TabelaEmpresa) TabelaEmpresa = nullptr;
}

void TPesquisa::Click() {
  AbrePesquisa();
  TSpeedButton::Click();
}

String TPesquisa::BuscaEmpresa() {
  if (!TabelaEmpresa) return {};
  TVXQuery q;
  q.SetDatabase(BaseDados);
  q.SQL().SetText(" SELECT ARQUIVO FROM ARQLOCAL WHERE ARQUIVO LIKE " + QuotedStr(UpperCase(BuscaTabela) + "_%") +
                  " AND UDF_LEN(ARQUIVO) = (UDF_LEN(" + QuotedStr(BuscaTabela) + ")+4) " +
                  " ORDER BY ARQUIVO DESCENDING ");
  q.Open();
  String r;
  if (!q.IsEmpty()) {
    String a = Trim(q.FieldByName("ARQUIVO")->AsString());
    r = Copy(a, Length(a) - 3, 4);
  } else if (TField* f = TabelaEmpresa->FindField("EMP_PAT")) {
    r = Trim(f->AsString());
  }
  q.Close();
  return r;
}

void TPesquisa::AbrePesquisa() {
  String empresa = BuscaEmpresa();  // errors reach the caller; no form is shown
  auto* f = new TfrmCpoBusca(nullptr);
  RunAfterConstruction(f);
  g_formAtual = f;
  f->sTabela = BuscaTabela;
  f->SetBaseDados(BaseDados);
  f->sTable = BuscaTable;
  f->sEmpresa = empresa;
  f->EFecha = OnFechaPesquisa;
  f->sChave = BuscaCampo;
  f->CbTipo->SetItemIndex(BuscaTipo);
  f->fPesquisa = this;
  f->bMultiCel = MultiSelecao;
  f->SetSLWhere(filtro_->Text());
  f->SetSLSQL(buscaSQL_->Text());
  f->SetWidth(980);
  f->SetHeight(550);
  try {
    f->ShowModal();
  } catch (...) {
    f->Release();
    throw;
  }
  f->Release();  // freed once the events under way are over
}

Variant TPesquisa::RetornoPesquisa(const String& coluna) {
  try {
    TfrmCpoBusca* f = g_formAtual;
    if (!f) throw Exception("sem pesquisa");
    if (MultiSelecao) return f->ListaSelecao(coluna);
    if (!f->QryBusca->Active()) throw Exception("sem pesquisa");
    return f->QryBusca->FieldByName(coluna)->Value();
  } catch (const std::exception&) {
    ShowMessage("Chave não encontrada na pesquisa!");
    return String();
  }
}

void TPesquisa::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TSpeedButton::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TPesquisa, "BuscaTabela", o.BuscaTabela, o.BuscaTabela = v.AsString()),
      VX_PROP(TPesquisa, "BuscaCampo", o.BuscaCampo, o.BuscaCampo = v.AsString()),
      VX_PROP(TPesquisa, "BuscaSQL", const_cast<TPesquisa&>(o).BuscaSQL().Text(), o.BuscaSQL().SetText(v.AsString())),
      VX_PROP(TPesquisa, "Filtro", const_cast<TPesquisa&>(o).Filtro().Text(), o.Filtro().SetText(v.AsString())),
      VX_PROP_REF(TPesquisa, "BaseDados", TVXDatabase, BaseDadosRef, SetBaseDadosRef),
      VX_PROP_REF(TPesquisa, "BuscaTable", TVXTable, BuscaTableRef, SetBuscaTableRef),
      VX_PROP_REF(TPesquisa, "TabelaEmpresa", TVXTable, TabelaEmpresaRef, SetTabelaEmpresaRef),
      VX_PROP(TPesquisa, "BuscaTipo", o.BuscaTipo, o.BuscaTipo = int(v.AsInteger())),
      VX_PROP(TPesquisa, "MultiSelecao", o.MultiSelecao, o.MultiSelecao = v.AsBoolean()),
      VX_PROP(TPesquisa, "LarguraTela", o.LarguraTela, o.LarguraTela = int(v.AsInteger())),
      VX_PROP(TPesquisa, "FormCadastro", o.FormCadastro, o.FormCadastro = v.AsString()),
      VX_PROP(TPesquisa, "BplCadastro", o.BplCadastro, o.BplCadastro = v.AsString()),
  };
  AppendInfos(out, props);
}

void TPesquisa::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TSpeedButton::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TPesquisa, OnFechaPesquisa)};
  AppendInfos(out, events);
}
