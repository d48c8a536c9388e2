#include "CadastrosSimples.h"

#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

// Where a register departs from the frame (Cadastro.h); the rest is the frame's own behaviour.
const TCadastroMembro kBanco{
    .Tabela = "tbBanco",
    .Raiz = "CADBAN",
    .Chave = "BANCO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GuardaDescricao = true,
    .LogTela = "CADASTRO DE BANCO",
    .LogInclusao = "INCLUSAO DO BANCO ",
    .LogAlteracao = "ALTERACAO DO BANCO ",
    .LogExclusao = "EXCLUSAO DO BANCO ",
    .Referencias = {{"RECEBER", "BANCO", "Banco está na Tabela Receber."},
                    {"PAGTO", "BANCO", "Banco está na Tabela Pagamentos."}},
    .TituloExclusao = "Eliminação de Registro",
    .AvisoVazio = "Todos os Bancos já foram excluidos!",
    .Ocupado = true,
};

const TCadastroMembro kTamanho{
    .Tabela = "tbTamanho",
    .Ordem = "ACRESCIMO",
    .Raiz = "TABTAM",
    .Chave = "TAM",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .ChaveVazia = "Tamanho Inválido.",
    .AparaChave = true,
    .LogTela = "CADASTRO DE TAMANHOS",
    .LogInclusao = "CADASTRO DO TAMANHO ",
    .LogAlteracao = "ALTERACAO DO TAMANHO ",
    .LogExclusao = "EXCLUSAO DO TAMANHO ",
    .Referencias = {{"FAIXA_ITEN", "TAMANHO", "Impossível excluir. Existem faixas com este tamanho."},
                    {"PA_ITEN", "TAM", "Impossível excluir. Existem produtos com este tamanho."}},
    .ConfirmaExclusao = "Deseja eliminar este registro?",
    .Relatorio = "WCadTamanho",
};

const TCadastroMembro kSituacaoCliente{
    .Tabela = "tbSituaCliente",
    .Raiz = "SITCLI",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .ChaveVazia = "Código não informado.",
    .GuardaDescricao = true,
    .LogTela = "CADASTRO DE TIPO ENTIDADE",
    .LogInclusao = "INCLUSAO DO TIPO ENTIDADE ",
    .LogAlteracao = "ALTERACAO DO TIPO ENTIDADE ",
    .LogExclusao = "EXCLUSAO DO TIPO ENTIDADE  ",
    .TituloExclusao = "Eliminação de Registro",
    .NaoPadrao = false,
    .AvisoVazio = "Todos os Grupos já foram excluidos!",
    .Relatorio = "WCadSitCli",
};

const TCadastroMembro kGrupoCor{
    .Tabela = "TbGrupo_Cor",
    .Raiz = "GRUPO_COR",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Proximo = 2,
    .Duplicada = "",
    .LogTela = "CADASTRO GRUPO DE CORES",
    .LogInclusao = "CADASTRO DO GRUPO DE COR ",
    .LogAlteracao = "ALTERACAO DO GRUPO DE COR ",
    .LogExclusao = "EXCLUSAO DO GRUPO DE COR ",
    .Relatorio = "WCadGrupoCor",
};

const TCadastroMembro kTurno{
    .Tabela = "tbTurno",
    .Raiz = "TURNO",
    .Chave = "TURNO",
    .EdChave = "DBEdit1",
    .FocoAoIncluir = false,
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeAlterar = false,
    .DesfazAoDesistir = true,
    .LogTela = "CADASTRO DE TURNOS",
    .LogInclusao = "INCLUSAO DO TURNO ",
    .LogAlteracao = "ALTERACAO DO TURNO ",
    .LogExclusao = "EXCLUSAO DO TURNO ",
    .TituloExclusao = "Eliminação de Registro",
    .Relatorio = "WCadTurno",
};

const TCadastroMembro kCaixa{
    .Tabela = "TbCaixa",
    .ContaUso = false,
    .Raiz = "CAIXA",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeAlterar = false,
    .Duplicada = "Código já cadastrado.",
    .LimpaDuplicada = true,
    .FocoIncluirNoFim = true,
    .LogTela = "CADASTRO DE CAIXA",
    .LogInclusao = "INCLUSAO DA CAIXA ",
    .LogAlteracao = "ALTERACAO DA CAIXA ",
    .LogExclusao = "EXCLUSAO DA CAIXA ",
    .AvisoVazio = "Todos os registros já foram excluídos.",
    .TituloAvisoVazio = "",
    .Relatorio = "WCaixa",
};

const TCadastroMembro kUnidade{
    .Tabela = "TbUnidade",
    .Raiz = "UNIDADE",
    .Chave = "UNIDADE",
    .EdChave = "DBEdit1",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .ChaveFixa = false,
    .LogTela = "CADASTRO DE UNIDADE",
    .LogInclusao = "INCLUSAO DA UNIDADE ",
    .LogAlteracao = "ALTERACAO DA UNIDADE ",
    .LogExclusao = "EXCLUSAO DA UNIDADE ",
    .Referencias = {{"MATERIAL", "UNIDADE", "Unidade utilizada na tabela materiais. Não é possível excluí-lo.", true},
                    {"MATERIAL", "UNI_COM", "Unidade utilizada na tabela materiais. Não é possível excluí-lo", true},
                    {"PRODUTO", "UNIDADE", "Unidade utilizada na tabela produto. Não é possível excluí-lo", true}},
    .NaoPadrao = false,
};

const TCadastroMembro kGrupoCli{
    .Tabela = "TbGrupoCli",
    .Raiz = "GRUPO_CLI",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Proximo = 4,
    .ProximoAoIncluir = true,
    .LimpaDuplicada = true,
    .LogTela = "CADASTRO DE GRUPO ENTIDADE",
    .LogInclusao = "INCLUSAO DO GRUPO ENTIDADE ",
    .LogAlteracao = "ALTERACAO DO GRUPO ENTIDADE ",
    .LogExclusao = "EXCLUSAO DO GRUPO ENTIDADE ",
    .Referencias = {{"ENTIDADE", "GRUPO", "Grupo vinculado em parceiros. Impossível continuar."}},
    .NaoPadrao = false,
};


}  // namespace

// ---------------------------------------------------------------- banks
VX_LAYOUT_INHERITED(TfmBanco, TfmCadastro, VX_MEMBERS(DBEdit2, DBEdit5) VX_HANDLERS(FormShow, DBEdit2Exit, DBEdit5Exit))

TfmBanco::TfmBanco(TComponent* AOwner) : TfmCadastro(AOwner, kBanco) { LoadLayout(this); }

void TfmBanco::FormShow(TObject*) {
  SetHeight(450);
  SetWidth(700);
}

// The name may not be left empty, unless the user is giving up the entry.
void TfmBanco::DBEdit2Exit(TObject*) {
  if (Trim(DBEdit2->Text()).empty() && EmEntrada() && FocusTarget() != SbDesistir) SetActiveControl(DBEdit2);
}

// The layouts are the last edits: on to the confirm button.
void TfmBanco::DBEdit5Exit(TObject*) {
  if (EmEntrada() && SbConfirmar->CanFocus()) SetActiveControl(SbConfirmar);
}

// ---------------------------------------------------------------- sizes
VX_LAYOUT_INHERITED(TfmTamanho, TfmCadastro,
                    VX_MEMBERS(DBEdit4, PqFaixaPreco, edtDescFaixa)
                    VX_HANDLERS(DBEdit4Change, PqFaixaPrecoFechaPesquisa))

TfmTamanho::TfmTamanho(TComponent* AOwner) : TfmCadastro(AOwner, kTamanho) { LoadLayout(this); }

// The price band's description beside its code.
void TfmTamanho::DBEdit4Change(TObject*) {
  if (!Dados()) return;
  const String codigo = Trim(DBEdit4->Text());
  edtDescFaixa->SetText(codigo.empty() ? String()
                                       : Funcoes::BuscaChave("FAIXA_PRECO", "CODIGO", "DESCRICAO", codigo)
                                             .AsString());
}

void TfmTamanho::PqFaixaPrecoFechaPesquisa(TObject*) {
  if (!EmEntrada()) return;
  Dados()->FieldByName("FAIXA_PRECO")->SetAsString(PqFaixaPreco->RetornoPesquisa("CODIGO").AsString());
}

// ---------------------------------------------------------------- customer situations
VX_LAYOUT_INHERITED(TfmSituacaoCliente, TfmCadastro, VX_MEMBERS(cbCor) VX_HANDLERS(DBEdit1Change, cbCorChange))

TfmSituacaoCliente::TfmSituacaoCliente(TComponent* AOwner) : TfmCadastro(AOwner, kSituacaoCliente) {
  LoadLayout(this);
}

// The box follows the row: its colour, or none when COR holds none.
void TfmSituacaoCliente::DBEdit1Change(TObject*) {
  if (!Dados()) return;
  TField* f = Dados()->FindField("COR");
  if (!f || f->IsNull() || Trim(f->AsString()).empty()) {
    cbCor->SetItemIndex(-1);
    return;
  }
  try {
    cbCor->SetSelected(TColor(f->AsInteger()));
  } catch (const std::exception&) {
    cbCor->SetItemIndex(-1);
  }
}

void TfmSituacaoCliente::cbCorChange(TObject*) {
  if (!EmEntrada() || cbCor->ItemIndex() < 0) return;
  Dados()->FieldByName("COR")->SetAsInteger(int(cbCor->Selected()));
}

// ---------------------------------------------------------------- colour groups
VX_LAYOUT_INHERITED(TfmGrupoCor, TfmCadastro, VX_MEMBERS() VX_HANDLERS(DBEdit2Exit))

TfmGrupoCor::TfmGrupoCor(TComponent* AOwner) : TfmCadastro(AOwner, kGrupoCor) { LoadLayout(this); }

void TfmGrupoCor::DBEdit2Exit(TObject*) {
  if (FocusTarget() != SbDesistir && SbConfirmar->CanFocus()) SetActiveControl(SbConfirmar);
}

// ---------------------------------------------------------------- work shifts
VX_LAYOUT_INHERITED(TfmTurno, TfmCadastro, VX_MEMBERS() VX_HANDLERS())

TfmTurno::TfmTurno(TComponent* AOwner) : TfmCadastro(AOwner, kTurno) { LoadLayout(this); }

// ---------------------------------------------------------------- packing boxes
VX_LAYOUT_INHERITED(TfmCadCaixa, TfmCadastro, VX_MEMBERS() VX_HANDLERS(FormCreate))

TfmCadCaixa::TfmCadCaixa(TComponent* AOwner) : TfmCadastro(AOwner, kCaixa) { LoadLayout(this); }

// The search lists the company's boxes with a select of its own.
void TfmCadCaixa::FormCreate(TObject* Sender) {
  TfmCadastro::FormCreate(Sender);
  PqPesquisa->BuscaSQL().SetText("SELECT CODIGO, DESCRICAO FROM " + Funcoes::DBLocal("CAIXA") + " WHERE 1 = 1");
}

// ---------------------------------------------------------------- units of measure
VX_LAYOUT_INHERITED(TfmUnidade, TfmCadastro, VX_MEMBERS() VX_HANDLERS())

TfmUnidade::TfmUnidade(TComponent* AOwner) : TfmCadastro(AOwner, kUnidade) { LoadLayout(this); }

// ---------------------------------------------------------------- customer groups
VX_LAYOUT_INHERITED(TfmCadGrupoCli, TfmCadastro, VX_MEMBERS() VX_HANDLERS())

TfmCadGrupoCli::TfmCadGrupoCli(TComponent* AOwner) : TfmCadastro(AOwner, kGrupoCli) { LoadLayout(this); }
