#include "CadastrosProduto.h"

#include "Comandos.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "vcl/db.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "Tabela.h"
#include "vcl/dbctrls.h"
#include "vcl/memds.h"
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

const TCadastroMembro kMarca{
    .Tabela = "tbMarca",
    .Raiz = "MARCA",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Proximo = 3,
    .Duplicada = "Código já cadastrado.",
    .LogTela = "CADASTRO DE MARCA",
    .Referencias = {{"PRODUTO", "MARCA",
                     "Não é possível excluir o registro, código está sendo usado no cadastro do produto."}},
    .ConfirmaExclusao = "Deseja eliminar este registro?",
    .NaoPadrao = false,
    .Relatorio = "WCadMarcas",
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

// ---------------------------------------------------------------- brands
VX_LAYOUT_INHERITED(TfmMarca, TfmCadastro, VX_MEMBERS(DBEdit1, CdsCert, VXDBGridCert) VX_HANDLERS(DBEdit1Change, DBEdit2Exit))

TfmMarca::TfmMarca(TComponent* AOwner) : TfmCadastro(AOwner, kMarca) {
  LoadLayout(this);
  CdsCert->FieldDefs().Add("MARCA", ftString, 1);
  CdsCert->FieldDefs().Add("CODCERT", ftString, 3);
  CdsCert->FieldDefs().Add("DESCRICAO", ftString, 30);
  CdsCert->CreateDataSet();
}

// Every certificate, "S" in "Marcar" for those the brand has.
void TfmMarca::DBEdit1Change(TObject*) {
  if (!Dados() || !CdsCert->Active()) return;
  CdsCert->EmptyDataSet();
  TVXQuery q;
  q.SetDatabase(Tabela->IBDatabase);
  q.SQL().SetText("SELECT C.CODCERT, C.DESCRICAO, M.MARCA FROM " + Funcoes::DBLocal("CERTIFICADOS") + " C LEFT JOIN " +
                  Funcoes::DBLocal("MARCA_CERT") + " M ON M.CODCERT = C.CODCERT AND M.MARCA = :MARCA ORDER BY C.CODCERT");
  q.ParamByName("MARCA")->SetAsString(Trim(DBEdit1->Text()));
  for (q.Open(); !q.Eof(); q.Next()) {
    CdsCert->Append();
    CdsCert->FieldByName("MARCA")->SetAsString(q.Fields()[2]->IsNull() ? "N" : "S");
    CdsCert->FieldByName("CODCERT")->SetAsString(q.Fields()[0]->AsString());
    CdsCert->FieldByName("DESCRICAO")->SetAsString(q.Fields()[1]->AsString());
    CdsCert->Post();
  }
  CdsCert->First();
}

void TfmMarca::DBEdit2Exit(TObject*) { ParaConfirmar(this); }

void TfmMarca::NovoRegistro() { VXDBGridCert->SetEnabled(true); }

// The certificate list is open to changes only while a brand is entered.
void TfmMarca::TravaAlteracao(bool travar) { VXDBGridCert->SetEnabled(travar); }

// The brand's certificates rewritten from "Marcar" before the Post (which reloads the list).
void TfmMarca::Grava(bool inserindo) {
  if (CdsCert->State() == dsEdit || CdsCert->State() == dsInsert) CdsCert->Post();
  const String marca = Trim(CampoChave()->AsString());
  const String tabela = Funcoes::DBLocal("MARCA_CERT");
  cadastros::Executa("DELETE FROM " + tabela + " WHERE MARCA = :MARCA", {{"MARCA", marca}});
  for (CdsCert->First(); !CdsCert->Eof(); CdsCert->Next())
    if (CdsCert->FieldByName("MARCA")->AsString() == "S")
      cadastros::Executa("INSERT INTO " + tabela + " (MARCA, CODCERT) VALUES (:MARCA, :CERT)",
              {{"MARCA", marca}, {"CERT", CdsCert->FieldByName("CODCERT")->AsString()}});
  TfmCadastro::Grava(inserindo);
}

String TfmMarca::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  const String inicio = op == Funcoes::oplInclusao    ? "INCLUSAO DA MARCA "
                        : op == Funcoes::oplAlteracao ? "ALTERACAO DA MARCA "
                                                      : "EXCLUSAO DA MARCA ";
  return inicio + chave + " DESCRICAO " + Dados()->FieldByName("DESCRICAO")->AsString();
}
