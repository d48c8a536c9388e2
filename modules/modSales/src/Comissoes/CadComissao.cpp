#include "Comissoes/CadComissao.h"

#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Precos/Telas.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Texto;

VX_LAYOUT(TfmCadComissao,
          VX_MEMBERS(PageControl1, TabSheet1, TabSheet2, EdtConsGrupo, EdtConsLinha, EdtConsProd, EdtConsTab, EdtConsRep,
                     EdtConsMarca, EdtDescConsGrupo, EdtDescConsLinha, EdtDescConsProd, EdtDescConsTab, EdtDescConsRep,
                     EdtDescConsMarca, PqConsGrupo, PqConsLinha, PqConsProd, PqConsTab, PqConsRep, PqConsMarca, BitBtn1,
                     BitBtn2, QryConsulta, DsConsulta, DBGrid2, PainelDados, PainelControle, PainelConfirma, DBEdit12,
                     DBEdit6, DBEdit5, DBEdit1, DBEdit11, DBEdit7, DBEdit8, DBEdit2, DBEdit3, DBEdit9, DBEdit10, DBEdit4,
                     EdtDescProduto, EdtDescLinha, EdtDescGrupo, EdtDescMarca, EdtDescTabela, EdtDescRep, PqCodProduto,
                     Pqlinha, PqGrupo, PqMarca, PqTabPrec, PqRep, PqGrupoComissao, btnincluir, BtnAltera, btnConsultar,
                     BtExcluir, BtSaida, SbConfirmar, SbDesistir, sbPrimeiro, sbAnterior, sbProximo, sbUltimo, DBGrid1)
              VX_HANDLERS(FormCreate, FormClose, BitBtn1Click, BitBtn2Click, DBGrid2DblClick, ConsultaChange,
                          ConsultaExit, PqConsultaFechaPesquisa, btnincluirClick, BtnAlteraClick, btnConsultarClick,
                          PqGrupoComissaoFechaPesquisa, BtExcluirClick, BtSaidaClick, sbPrimeiroClick,
                          sbAnteriorClick, sbProximoClick, sbUltimoClick, SbConfirmarClick, SbDesistirClick,
                          DBEdit12Exit, DBEdit6Exit, DBEdit4Exit, CodigoChange, CodigoExit, PqCampoFechaPesquisa,
                          DBGrid1TitleClick))

namespace {

// A code edit and what goes with it: its description, the table and columns looked up, its search, the
// rule's field (register edits) and the refusal of an unknown code ("" not checked).
struct Codigo {
  const char *edit, *descricao, *raiz, *chave, *retorno, *pesquisa, *campo, *mensagem;
};

const Codigo kCadastro[] = {
    {"DBEdit6", "EdtDescProduto", "PRODUTO", "CODIGO", "DESCRICAO", "PqCodProduto", "PRODUTO", ""},
    {"DBEdit5", "EdtDescLinha", "TABLIN", "CODIGO", "DESCRICAO", "Pqlinha", "LINHA", "Linha inválida."},
    {"DBEdit1", "EdtDescGrupo", "GRUPO_PA", "CODIGO", "DESCRICAO", "PqGrupo", "GRUPO", "Grupo inválido."},
    {"DBEdit11", "EdtDescMarca", "MARCA", "CODIGO", "DESCRICAO", "PqMarca", "MARCA", ""},
    {"DBEdit7", "EdtDescTabela", "REGIAO", "REGIAO", "DESCRICAO", "PqTabPrec", "REGIAO", "Tabela de preço inválida."},
    {"DBEdit8", "EdtDescRep", "REPRESEN", "CODREP", "NOME", "PqRep", "CODREP", ""},
};

const Codigo kConsulta[] = {
    {"EdtConsGrupo", "EdtDescConsGrupo", "GRUPO_PA", "CODIGO", "DESCRICAO", "PqConsGrupo", "GRUPO", "Grupo inválido."},
    {"EdtConsLinha", "EdtDescConsLinha", "TABLIN", "CODIGO", "DESCRICAO", "PqConsLinha", "LINHA", "Linha inválida."},
    {"EdtConsProd", "EdtDescConsProd", "PRODUTO", "CODIGO", "DESCRICAO", "PqConsProd", "PRODUTO", "Produto inválido."},
    {"EdtConsTab", "EdtDescConsTab", "REGIAO", "REGIAO", "DESCRICAO", "PqConsTab", "REGIAO",
     "Tabela de preço inválida."},
    {"EdtConsRep", "EdtDescConsRep", "REPRESEN", "CODREP", "NOME", "PqConsRep", "CODREP", "Representante inválido."},
    {"EdtConsMarca", "EdtDescConsMarca", "MARCA", "CODIGO", "DESCRICAO", "PqConsMarca", "MARCA", ""},
};

template <size_t N>
const Codigo* Acha(const Codigo (&tabela)[N], const TComponent* c) {
  for (const Codigo& x : tabela)
    if (c && (SameText(c->Name(), x.edit) || SameText(c->Name(), x.pesquisa))) return &x;
  return nullptr;
}

TDataSet& Regras() { return *Tabela->tbGrupoComissao; }
bool EmEntrada() { return Regras().State() == dsInsert || Regras().State() == dsEdit; }

String Descricao(const Codigo& x, const String& codigo) {
  if (String(x.raiz) == "REPRESEN" && codigo == "*") return "TODOS";
  return Funcoes::consulta::Descricao(x.raiz, x.retorno, x.chave, codigo);
}

}  // namespace

TfmCadComissao::TfmCadComissao(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmCadComissao::BeforeDestruction() {
  precos::DesligaEventos(*this);
  TForm::BeforeDestruction();
}

int TfmCadComissao::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

bool TfmCadComissao::Saindo() const { return FocusTarget() == SbDesistir; }

// Rules without a representative are rules for every representative.
void TfmCadComissao::FormCreate(TObject*) {
  TVXDatabase& db = *Tabela->IBDatabase;
  {
    TVXOperacao op(db);
    Funcoes::consulta::Executa("UPDATE " + Funcoes::DBLocal("GRUPO_COMISSAO") +
                               " SET CODREP = '*' WHERE CODREP = '' OR CODREP IS NULL");
    db.CommitRetaining();
  }
  Tabela->AbreTabela("tbGrupo");
  Tabela->AbreTabela("tbGrupoComissao");
  tabelasAbertas_ = true;
  Regras().Refresh();
  PageControl1->SetActivePage(TabSheet1);
  Entrada(false);
}

void TfmCadComissao::FormClose(TObject*, TCloseAction& Action) {
  if (tabelasAbertas_) {
    if (EmEntrada()) Regras().Cancel();
    Tabela->FechaTabela("tbGrupo");
    Tabela->FechaTabela("tbGrupoComissao");
    tabelasAbertas_ = false;
  }
  Action = caFree;
}

// "Consultar": the rules with the descriptions of their codes, narrowed by each filter filled.
void TfmCadComissao::BitBtn1Click(TObject*) {
  precos::TEspera espera(this);
  String sql = "SELECT G.PRODUTO, G.LINHA, G.GRUPO, G.REGIAO, G.CODREP, G.DESC_DE, G.DESC_ATE, G.COMISSAO, G.MARCA, "
               "G.CODIGO, P.DESCRICAO AS DESC_PRODUTO, L.DESCRICAO AS DESC_LINHA, GP.DESCRICAO AS DESC_GRUPO, "
               "R.DESCRICAO AS DESC_REGIAO, RP.NOME AS NOME_REPRESENTANTE FROM " +
               Funcoes::DBLocal("GRUPO_COMISSAO") + " G LEFT JOIN " + Funcoes::DBLocal("PRODUTO") +
               " P ON (P.CODIGO = G.PRODUTO) LEFT JOIN " + Funcoes::DBLocal("TABLIN") +
               " L ON (L.CODIGO = G.LINHA) LEFT JOIN " + Funcoes::DBLocal("GRUPO_PA") +
               " GP ON (GP.CODIGO = G.GRUPO) LEFT JOIN " + Funcoes::DBLocal("REGIAO") +
               " R ON (R.REGIAO = G.REGIAO) LEFT JOIN " + Funcoes::DBLocal("REPRESEN") +
               " RP ON (RP.CODREP = G.CODREP) WHERE 1 = 1";
  const std::pair<TEdit*, const char*> filtros[] = {{EdtConsProd, "PRODUTO"}, {EdtConsLinha, "LINHA"},
                                                    {EdtConsGrupo, "GRUPO"},  {EdtConsMarca, "MARCA"},
                                                    {EdtConsTab, "REGIAO"},   {EdtConsRep, "CODREP"}};
  std::vector<std::pair<String, String>> valores;
  for (const auto& [edit, coluna] : filtros) {
    const String v = Trim(edit->Text());
    if (v.empty()) continue;
    sql += String(" AND G.") + coluna + " = :" + coluna;
    valores.emplace_back(coluna, v);
  }
  QryConsulta->Close();
  QryConsulta->SQL().SetText(sql);
  for (const auto& [nome, v] : valores) QryConsulta->ParamByName(nome)->Value = Variant(v);
  QryConsulta->Open();
}

void TfmCadComissao::BitBtn2Click(TObject*) { Close(); }

void TfmCadComissao::DBGrid2DblClick(TObject*) {
  if (!QryConsulta->Active() || QryConsulta->IsEmpty()) return;
  PageControl1->SetActivePage(TabSheet2);
  Regras().Locate("CODIGO", QryConsulta->FieldByName("CODIGO")->Value());
}

void TfmCadComissao::ConsultaChange(TObject* Sender) {
  const Codigo* x = Acha(kConsulta, static_cast<TComponent*>(Sender));
  if (!x) return;
  static_cast<TEdit*>(FindComponent(x->descricao))->SetText(Descricao(*x, Trim(static_cast<TEdit*>(Sender)->Text())));
}

void TfmCadComissao::ConsultaExit(TObject* Sender) {
  const Codigo* x = Acha(kConsulta, static_cast<TComponent*>(Sender));
  if (!x || !*x->mensagem) return;
  auto* edit = static_cast<TEdit*>(Sender);
  const String codigo = Trim(edit->Text());
  if (codigo.empty() || (codigo == "*" && String(x->raiz) == "REPRESEN") ||
      Funcoes::ExisteChave(x->raiz, x->chave, codigo))
    return;
  SetActiveControl(edit);
  Mensagem(x->mensagem, MB_ICONINFORMATION);
}

void TfmCadComissao::PqConsultaFechaPesquisa(TObject* Sender) {
  const Codigo* x = Acha(kConsulta, static_cast<TComponent*>(Sender));
  if (!x) return;
  static_cast<TEdit*>(FindComponent(x->edit))->SetText(Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa(x->chave)));
}

void TfmCadComissao::Entrada(bool entrada) {
  DBGrid1->SetEnabled(!entrada);
  PainelConfirma->SetVisible(entrada);
  PainelControle->SetVisible(!entrada);
  PainelDados->SetEnabled(entrada);
}

void TfmCadComissao::btnincluirClick(TObject*) {
  Entrada(true);
  Regras().Append();
  LinhaGrupoMarca(true);
  if (DBEdit12->CanFocus()) SetActiveControl(DBEdit12);
}

void TfmCadComissao::BtnAlteraClick(TObject*) {
  if (Regras().IsEmpty()) return;
  Entrada(true);
  Regras().Edit();
  LinhaGrupoMarca(Trim(Regras().FieldByName("PRODUTO")->AsString()).empty());
  if (DBEdit6->CanFocus()) SetActiveControl(DBEdit6);
}

void TfmCadComissao::btnConsultarClick(TObject*) { PqGrupoComissao->AbrePesquisa(); }

void TfmCadComissao::PqGrupoComissaoFechaPesquisa(TObject*) {
  Regras().Locate("CODIGO", PqGrupoComissao->RetornoPesquisa("CODIGO"));
}

void TfmCadComissao::BtExcluirClick(TObject*) {
  if (Regras().IsEmpty()) return;
  if (Mensagem("Deseja eliminar este Registro?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const String codigo = Regras().FieldByName("CODIGO")->AsString();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::GeraLog("CADASTRO DE COMISSAO", "EXCLUSAO DA COMISSAO " + codigo, Funcoes::oplExclusao, codigo);
    Regras().Delete();
    db.CommitRetaining();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
}

void TfmCadComissao::BtSaidaClick(TObject*) { Close(); }
void TfmCadComissao::sbPrimeiroClick(TObject*) { Regras().First(); }
void TfmCadComissao::sbAnteriorClick(TObject*) { Regras().Prior(); }
void TfmCadComissao::sbProximoClick(TObject*) { Regras().Next(); }
void TfmCadComissao::sbUltimoClick(TObject*) { Regras().Last(); }

void TfmCadComissao::SbConfirmarClick(TObject*) {
  TDataSet& r = Regras();
  if (!EmEntrada()) return;
  r.UpdateRecord();
  bool vazia = true;
  for (const char* c : {"GRUPO", "LINHA", "PRODUTO", "REGIAO", "MARCA", "PRAZO_DE", "PRAZO_ATE"})
    vazia = vazia && Trim(r.FieldByName(c)->AsString()).empty();
  if (vazia) {
    Mensagem("Produto, Linha, Grupo, Marca, Tabela de Preço ou Prazos em branco.", MB_ICONINFORMATION);
    if (DBEdit6->CanFocus()) SetActiveControl(DBEdit6);
    return;
  }
  const bool inserindo = r.State() == dsInsert;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    // A rule confirmed without leaving its code field still gets the next code.
    if (Trim(r.FieldByName("CODIGO")->AsString()).empty())
      r.FieldByName("CODIGO")->SetAsString(Funcoes::Proximo("GRUPO_COMISSAO", "CODIGO", 5));
    const String codigo = r.FieldByName("CODIGO")->AsString();
    Funcoes::GeraLog("CADASTRO DE COMISSAO",
                     String(inserindo ? "INCLUSAO DA COMISSAO " : "ALTERACAO DA COMISSAO ") + codigo,
                     inserindo ? Funcoes::oplInclusao : Funcoes::oplAlteracao, codigo);
    r.Post();
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  const Variant codigo = r.FieldByName("CODIGO")->Value();
  r.Refresh();
  r.Locate("CODIGO", codigo);
  Entrada(false);
}

void TfmCadComissao::SbDesistirClick(TObject*) {
  Entrada(false);
  if (EmEntrada()) Regras().Cancel();
  Tabela->IBDatabase->RollbackRetaining();
}

void TfmCadComissao::DBEdit12Exit(TObject*) {
  if (Saindo() || Regras().State() != dsInsert) return;
  if (Trim(DBEdit12->Text()).empty())
    Regras().FieldByName("CODIGO")->SetAsString(Funcoes::Proximo("GRUPO_COMISSAO", "CODIGO", 5));
}

void TfmCadComissao::LinhaGrupoMarca(bool habilitados) {
  for (TControl* c : std::initializer_list<TControl*>{DBEdit5, DBEdit1, DBEdit11, Pqlinha, PqGrupo, PqMarca})
    c->SetEnabled(habilitados);
}

// A rule with a product names no line, group or brand.
void TfmCadComissao::DBEdit6Exit(TObject*) {
  if (Saindo() || !EmEntrada()) return;
  const String produto = Trim(DBEdit6->Text());
  if (produto.empty()) {
    LinhaGrupoMarca(true);
    if (DBEdit5->CanFocus()) SetActiveControl(DBEdit5);
  } else if (Funcoes::ExisteChave("PRODUTO", "CODIGO", produto)) {
    for (const char* c : {"LINHA", "GRUPO", "MARCA"}) Regras().FieldByName(c)->SetAsString("");
    LinhaGrupoMarca(false);
    if (DBEdit7->CanFocus()) SetActiveControl(DBEdit7);
  } else {
    if (DBEdit6->CanFocus()) SetActiveControl(DBEdit6);
    Mensagem("Produto inválido.", MB_ICONINFORMATION);
  }
}

void TfmCadComissao::DBEdit4Exit(TObject*) {
  if (Saindo() || !EmEntrada()) return;
  if (SbConfirmar->CanFocus()) SetActiveControl(SbConfirmar);
}

void TfmCadComissao::CodigoChange(TObject* Sender) {
  const Codigo* x = Acha(kCadastro, static_cast<TComponent*>(Sender));
  if (!x) return;
  static_cast<TEdit*>(FindComponent(x->descricao))
      ->SetText(Descricao(*x, Trim(static_cast<TCustomEdit*>(Sender)->Text())));
}

void TfmCadComissao::CodigoExit(TObject* Sender) {
  const Codigo* x = Acha(kCadastro, static_cast<TComponent*>(Sender));
  if (!x || !*x->mensagem || Saindo() || !EmEntrada()) return;
  auto* edit = static_cast<TCustomEdit*>(Sender);
  const String codigo = Trim(edit->Text());
  if (codigo.empty() || Funcoes::ExisteChave(x->raiz, x->chave, codigo)) return;
  SetActiveControl(edit);
  Mensagem(x->mensagem, MB_ICONINFORMATION);
}

void TfmCadComissao::PqCampoFechaPesquisa(TObject* Sender) {
  const Codigo* x = Acha(kCadastro, static_cast<TComponent*>(Sender));
  if (!x || !EmEntrada()) return;
  Regras().FieldByName(x->campo)->SetAsString(Texto(static_cast<TPesquisa*>(Sender)->RetornoPesquisa(x->chave)));
}

void TfmCadComissao::DBGrid1TitleClick(TColumn* Column) {
  if (!Column || Column->FieldName().empty() || EmEntrada()) return;
  Regras().SetIndexFieldNames(Column->FieldName());
}
