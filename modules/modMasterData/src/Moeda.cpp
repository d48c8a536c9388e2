#include "Moeda.h"

#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kMoeda{
    .Tabela = "TbMoeda",
    .Raiz = "MOEDA",
    .Chave = "CODMOE",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeAlterar = false,
    .Duplicada = "Código inválido.",
    .LogTela = "CADASTRO DE MOEDA",
    .LogInclusao = "INCLUSAO DA MOEDA ",
    .LogAlteracao = "ALTERACAO DA MOEDA ",
    .LogExclusao = "EXCLUSAO DA MOEDA ",
    .NaoPadrao = false,
};

// A code edit of another register: its column, the edit showing the description, the table and
// columns looked up, its search button and the refusal of a code the table lacks ("" not checked).
struct CodigoExterno {
  const char* edit;
  const char* campo;
  const char* descricao;
  const char* raiz;
  const char* chave;
  const char* retorno;
  const char* pesquisa;
  const char* mensagem;
};

const CodigoExterno kCodigos[] = {
    {"edtClasse", "CLASSE", "edtDescClasse", "SUBGRUPO", "CODIGO", "DESCRICAO", "PqClasse", "Classe Gerencial inválida."},
    {"edtConta", "CONTA", "edtDescConta", "CADCONTA", "CONTA", "DESCRICAO", "pqConta", "Conta inválida."},
    {"edtBanco", "BANCO", "edtDescBanco", "CADBAN", "BANCO", "NOME_BANCO", "PqBanco", "Banco inválido."},
    {"edtHistorico", "HISTORICO", "edtDescHistorico", "HISTCP", "HISTORICO", "DESCRICAO", "PqHist",
     "Histórico inválido."},
    {"edtSituacao", "SITUACAO", "edtDescSituacao", "TABSIT", "CODIGO", "DESCRICAO", "PqSit", "Situação inválida."},
    {"edtOperadora", "OPERADORA", "edtDescOperadora", "ENTIDADE", "CODCLI", "NOME", "PqOperadora", ""},
};

const CodigoExterno* Codigo(const TComponent* c) {
  for (const CodigoExterno& x : kCodigos)
    if (c && (SameText(c->Name(), x.edit) || SameText(c->Name(), x.pesquisa))) return &x;
  return nullptr;
}


}  // namespace

VX_LAYOUT_INHERITED(TfmMoeda, TfmCadastro, VX_MEMBERS(cbTipo)
                    VX_HANDLERS(DBEdit1Change, EdtTaxaExit, CodigoChange, CodigoExit, PqCodigoFechaPesquisa))

TfmMoeda::TfmMoeda(TComponent* AOwner) : TfmCadastro(AOwner, kMoeda) { LoadLayout(this); }

// Browsing, the kind list shows the kind stored for the code.
void TfmMoeda::DBEdit1Change(TObject* Sender) {
  if (!Dados() || EmEntrada()) return;
  const String codigo = Trim(static_cast<TCustomEdit*>(Sender)->Text());
  if (codigo.empty()) return;
  const String tipo = Funcoes::BuscaChave("MOEDA", "CODMOE", "TIPO", codigo).AsString();
  const int i = StrToIntDef(Trim(tipo), -1);
  cbTipo->SetItemIndex(i >= 0 && i < cbTipo->Items().Count() ? i : -1);
}

// A code that exists is refused on leaving the fee edit too.
void TfmMoeda::EdtTaxaExit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  auto* codigo = static_cast<TCustomEdit*>(FindComponent("DBEdit1"));
  const String valor = Trim(codigo->Text());
  if (valor.empty() || !Funcoes::ExisteChave("MOEDA", "CODMOE", valor)) return;
  Mensagem("Código inválido.", MB_ICONINFORMATION);
  SetActiveControl(codigo);
}

void TfmMoeda::CodigoChange(TObject* Sender) {
  const CodigoExterno* x = Codigo(static_cast<TComponent*>(Sender));
  if (!Dados() || !x) return;
  const String codigo = Trim(static_cast<TCustomEdit*>(Sender)->Text());
  auto* descricao = static_cast<TCustomEdit*>(FindComponent(x->descricao));
  descricao->SetText(codigo.empty() ? String()
                                    : Funcoes::BuscaChave(x->raiz, x->chave, x->retorno, codigo)
                                          .AsString());
}

// Leaving a code edit with a code its table lacks, an empty one included, keeps the focus there.
void TfmMoeda::CodigoExit(TObject* Sender) {
  const CodigoExterno* x = Codigo(static_cast<TComponent*>(Sender));
  if (!Dados() || !x || !*x->mensagem || !EmEntrada() || FocusTarget() == SbDesistir) return;
  auto* edit = static_cast<TCustomEdit*>(Sender);
  const String codigo = Trim(edit->Text());
  if (!codigo.empty() && Funcoes::ExisteChave(x->raiz, x->chave, codigo)) return;
  Mensagem(x->mensagem, MB_ICONINFORMATION);
  SetActiveControl(edit);
}

void TfmMoeda::PqCodigoFechaPesquisa(TObject* Sender) {
  const CodigoExterno* x = Codigo(static_cast<TComponent*>(Sender));
  if (!x || !EmEntrada()) return;
  Dados()->FieldByName(x->campo)->SetAsString(
      static_cast<TPesquisa*>(Sender)->RetornoPesquisa(x->chave).AsString());
}

void TfmMoeda::NovoRegistro() {
  Dados()->FieldByName("BAIXA")->SetAsInteger(0);
  Dados()->FieldByName("ATIVO")->SetAsString("S");
}

// The kind is not bound to the table: its position (-1 when none is chosen) goes with the row.
bool TfmMoeda::Valida() {
  Dados()->FieldByName("TIPO")->SetAsInteger(cbTipo->ItemIndex());
  return true;
}

void TfmMoeda::MostraRegistro() {
  DBEdit1Change(FindComponent("DBEdit1"));
  for (const CodigoExterno& x : kCodigos) CodigoChange(FindComponent(x.edit));
}
