#include "CadastrosProduto.h"

#include "Funcoes/Codigos.h"
#include "Funcoes/Sql.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kColecao{
    .Tabela = "tbColecao",
    .Raiz = "COLECAO",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Proximo = 2,
    .Duplicada = "Código já cadastrado.",
    .LimpaDuplicada = true,
    .ChaveVazia = "Código inválido.",
    .FocoIncluirNoFim = true,
    .LogTela = "CADASTRO DE COLECAO",
    .LogInclusao = "INCLUSAO DA COLECAO ",
    .LogAlteracao = "ALTERACAO DA COLECAO ",
    .LogExclusao = "EXCLUSAO DA COLECAO ",
    .Referencias = {{"PRODUTO", "COLECAO", "Impossível Excluír: Existem Produtos relacionados a esta Colecao."}},
    .ConfirmaExclusao = "Tem certeza que deseja excluir?",
    .Relatorio = "WCadColecao",
};

const TCadastroMembro kLinha{
    .Tabela = "tbLinha",
    .Raiz = "TABLIN",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Proximo = 5,
    .Duplicada = "Código da Linha já existe.",
    .ChaveVazia = "É Obrigatório o Preenchimento do Campo Código.",
    .LogTela = "CADASTRO DE LINHA",
    .LogInclusao = "INCLUSAO DA LINHA ",
    .LogAlteracao = "ALTERACAO DA LINHA ",
    .LogExclusao = "EXCLUSAO DA LINHA ",
    .Referencias = {{"PRODUTO", "LINHA", "Impossível excluir, existe referências do registro no Cad. Produtos"}},
    .ConfirmaExclusao = "Você tem certeza que deseja excluir este registro?",
    .Relatorio = "WCadLinhaProd",
};

const TCadastroMembro kQualidade{
    .Tabela = "tbTabQul",
    .Raiz = "TABQUL",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Duplicada = "Codigo já Existente;",
    .LogTela = "CADASTRO DE QUALIDADE",
    .LogInclusao = "INCLUSAO DA QUALIDADE ",
    .LogAlteracao = "ALTERACAO DA QUALIDADE ",
    .LogExclusao = "EXCLUSAO DA QUALIDADE ",
    .NaoPadrao = false,
};

const TCadastroMembro kFaixaPreco{
    .Tabela = "TbFaixaPreco",
    .Raiz = "FAIXA_PRECO",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Duplicada = "Código já Cadastrado.",
    .LimpaDuplicada = true,
    .ChaveVazia = "É Obrigatório o Preenchimento do Campo Código.",
    .FocoIncluirNoFim = true,
    .LogTela = "CADASTRO DE FAIXA PRECO",
    .LogInclusao = "INCLUSAO DA FAIXA PRECO ",
    .LogAlteracao = "ALTERACAO DA FAIXA PRECO ",
    .LogExclusao = "EXCLUSAO DA FAIXA PRECO ",
    .Referencias = {{"TABPRECO", "FAIXA_PRECO", "Existem Preços relacionados a esta Faixa"}},
    .ConfirmaExclusao = "Tem certeza que deseja excluir?",
};

const TCadastroMembro kGrupo{
    .Tabela = "tbGrupo",
    .Raiz = "GRUPO_PA",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit1",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .ChaveFixa = false,
    .Proximo = 3,
    .Duplicada = "Já existe Este Código Cadastrado.",
    .GuardaDescricao = true,
    .LogTela = "GRUPOS DE PRODUTOS",
    .Referencias = {{"PRODUTO", "GRUPO", "Grupo Utilizado no cadastro de Produtos. Não é possível excluí-lo"}},
    .NaoPadrao = false,
    .AvisoVazio = "Todos os Grupos já foram excluídos!",
    .Relatorio = "WCadGrupoProd",
};

const TCadastroMembro kStatus{
    .Tabela = "VXTable1",
    .Propria = true,
    .Raiz = "SITPROD",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeAlterar = false,
    .Duplicada = "",
    .NaoPadrao = false,
};

// While including, a key that exists is refused: the message, the key emptied, the focus back.
bool ChaveLivre(TfmCadastro* tela) {
  TField* chave = tela->CampoChave();
  if (tela->Dados()->State() != dsInsert ||
      !Funcoes::ExisteChave(tela->Membro().Raiz, tela->Membro().Chave, Trim(chave->AsString())))
    return true;
  Application->MessageBox(tela->Membro().Duplicada, tela->Caption(), MB_ICONINFORMATION);
  chave->Clear();
  if (auto* e = dynamic_cast<TWinControl*>(tela->FindComponent(tela->Membro().EdChave)); e && e->CanFocus())
    tela->SetActiveControl(e);
  return false;
}

// Leaving the last edit of an entry moves on to the confirm button.
void ParaConfirmar(TfmCadastro* tela) {
  if (tela->EmEntrada() && tela->FocusTarget() != tela->SbDesistir && tela->SbConfirmar->CanFocus())
    tela->SetActiveControl(tela->SbConfirmar);
}

}  // namespace

// ---------------------------------------------------------------- collections
VX_LAYOUT_INHERITED(TfmColecao, TfmCadastro, VX_MEMBERS(DBEdit1) VX_HANDLERS(DBEdit1Exit, DBEdit4Exit))

TfmColecao::TfmColecao(TComponent* AOwner) : TfmCadastro(AOwner, kColecao) { LoadLayout(this); }

// A code that exists is replaced by the next free one.
void TfmColecao::DBEdit1Exit(TObject* Sender) {
  TfmCadastro::DBEdit1Exit(Sender);
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  if (Trim(CampoChave()->AsString()).empty() && Trim(DBEdit1->Text()).empty())
    CampoChave()->SetAsString(Funcoes::Proximo("COLECAO", "CODIGO", 2));
}

void TfmColecao::DBEdit4Exit(TObject*) { ParaConfirmar(this); }

void TfmColecao::NovoRegistro() { Dados()->FieldByName("RESERVAR")->SetAsString("N"); }

bool TfmColecao::Valida() { return ChaveLivre(this); }

bool TfmColecao::PodeExcluir() { return !Dados()->IsEmpty(); }

// ---------------------------------------------------------------- product lines
VX_LAYOUT_INHERITED(TfmLinha, TfmCadastro, VX_MEMBERS(cbGenero) VX_HANDLERS(DBEdit1Change))

TfmLinha::TfmLinha(TComponent* AOwner) : TfmCadastro(AOwner, kLinha) { LoadLayout(this); }

// While browsing the gender list follows the row.
void TfmLinha::DBEdit1Change(TObject*) {
  if (!Dados() || EmEntrada()) return;
  const String g = Dados()->FieldByName("GENERO")->AsString();
  cbGenero->SetItemIndex(g == "U" ? 0 : g == "M" ? 1 : g == "F" ? 2 : -1);
}

bool TfmLinha::Valida() {
  const String genero = cbGenero->ItemIndex() < 0 ? String() : cbGenero->Text().substr(0, 1);
  Dados()->FieldByName("GENERO")->SetAsString(genero);
  return true;
}

// ---------------------------------------------------------------- quality grades
VX_LAYOUT_INHERITED(TfmQualidade, TfmCadastro, VX_MEMBERS() VX_HANDLERS(DBEdit2Exit))

TfmQualidade::TfmQualidade(TComponent* AOwner) : TfmCadastro(AOwner, kQualidade) { LoadLayout(this); }

void TfmQualidade::DBEdit2Exit(TObject*) { ParaConfirmar(this); }

// ---------------------------------------------------------------- price bands
VX_LAYOUT_INHERITED(TfmCadFaixaPreco, TfmCadastro, VX_MEMBERS() VX_HANDLERS(DBEdit2Exit))

TfmCadFaixaPreco::TfmCadFaixaPreco(TComponent* AOwner) : TfmCadastro(AOwner, kFaixaPreco) { LoadLayout(this); }

void TfmCadFaixaPreco::DBEdit2Exit(TObject*) { ParaConfirmar(this); }

bool TfmCadFaixaPreco::Valida() { return ChaveLivre(this); }

bool TfmCadFaixaPreco::PodeExcluir() { return !Dados()->IsEmpty(); }

// ---------------------------------------------------------------- product groups
VX_LAYOUT_INHERITED(TfmGrupo, TfmCadastro, VX_MEMBERS() VX_HANDLERS())

TfmGrupo::TfmGrupo(TComponent* AOwner) : TfmCadastro(AOwner, kGrupo) { LoadLayout(this); }

// The kind logged follows the table: a code already stored is an alteration (the code may change).
Funcoes::TOperacaoLog TfmGrupo::OperacaoConfirma(bool) {
  return Funcoes::ExisteChave("GRUPO_PA", "CODIGO", Trim(CampoChave()->AsString())) ? Funcoes::oplAlteracao
                                                                                     : Funcoes::oplInclusao;
}

String TfmGrupo::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  const String inicio = op == Funcoes::oplInclusao    ? "INCLUSAO DO GRUPO: "
                        : op == Funcoes::oplAlteracao ? "ALTERACAO DO GRUPO: "
                                                      : "EXCLUSAO DO GRUPO: ";
  return inicio + chave + " - " + Dados()->FieldByName("DESCRICAO")->AsString();
}

// ---------------------------------------------------------------- product statuses
VX_LAYOUT_INHERITED(TFmCadStatus, TfmCadastro, VX_MEMBERS() VX_HANDLERS())

TFmCadStatus::TFmCadStatus(TComponent* AOwner) : TfmCadastro(AOwner, kStatus) { LoadLayout(this); }

// A product holds its status by the description.
bool TFmCadStatus::PodeExcluir() {
  if (!Funcoes::ExisteChave("PRODUTO", "STATUS", Dados()->FieldByName("DESCRICAO")->AsString())) return true;
  Mensagem("Descrição usada no cadastro de produto ou prototipo. Impossível Continuar.", MB_ICONINFORMATION);
  return false;
}
