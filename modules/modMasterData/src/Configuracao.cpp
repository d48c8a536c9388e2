#include "Configuracao.h"

#include "Pesquisa.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

const TCadastroMembro kArqLocal{
    .Tabela = "tbArqLocal",
    .Propria = true,
    .Compartilhada = true,
    .Ordem = "ARQUIVO",
    .Raiz = "ARQLOCAL",
    .Chave = "ARQUIVO",
    .EdChave = "EdtAcesso",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .SoMaster = "Somente um usuário Master pode alterar as tabelas compartilhadas.",
    .Duplicada = "",
    .TituloExclusao = "Eliminação de Registro",
};

const TCadastroMembro kPesquisa{
    .Tabela = "TbPesquisa",
    .Propria = true,
    .Compartilhada = true,
    .Raiz = "PESQUISA",
    .Chave = "PESQ_CODI",
    .EdChave = "DBEdit3",
    .EdAlterar = "DBEdit3",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .SoMaster = "Somente um usuário Master pode alterar as definições de pesquisa.",
    .GradeIncluir = true,
    .ChaveFixa = false,
    .Duplicada = "",
    .TituloExclusao = "Eliminação de Registro",
};

}  // namespace

// ---------------------------------------------------------------- shared tables
VX_LAYOUT_INHERITED(TfmCadArqLocal, TfmCadastro, VX_MEMBERS() VX_HANDLERS(FormCreate))

TfmCadArqLocal::TfmCadArqLocal(TComponent* AOwner) : TfmCadastro(AOwner, kArqLocal) { LoadLayout(this); }

void TfmCadArqLocal::FormCreate(TObject* Sender) {
  TfmCadastro::FormCreate(Sender);
  PqPesquisa->BuscaSQL().SetText("SELECT ARQUIVO FROM ARQLOCAL");
}

// ---------------------------------------------------------------- search definitions
VX_LAYOUT_INHERITED(TfmPesquisa, TfmCadastro, VX_MEMBERS() VX_HANDLERS())

TfmPesquisa::TfmPesquisa(TComponent* AOwner) : TfmCadastro(AOwner, kPesquisa) { LoadLayout(this); }
