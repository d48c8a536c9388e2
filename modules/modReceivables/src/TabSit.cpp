#include "TabSit.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kTabSit{
    .Tabela = "tbSituacao",
    .Raiz = "TABSIT",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .Duplicada = "",
    .LogTela = "CADASTRO DE SITUACAO",
    .LogInclusao = "INCLUSAO DA SITUACAO ",
    .LogAlteracao = "ALTERACAO DA SITUACAO ",
    .LogExclusao = "EXCLUSAO DA SITUACAO ",
    .Referencias = {{"RECEBER", "SITUACAO", "ImpossÍvel Excluir, a situação está sendo usada no Contas a Receber"},
                    {"PAGTO", "SITUACAO", "Impossível Excluir, a situação está sendo usada no Contas a Pagar"}},
    .ConfirmaExclusao = "Deseja Realmente excluir este Registro",
    .Relatorio = "WCadSitDupli",
};

}  // namespace

VX_LAYOUT_INHERITED(TfmTabSit, TfmCadastro, VX_MEMBERS(DBEdit1, DBEdit2, cbPadrao) VX_HANDLERS())

TfmTabSit::TfmTabSit(TComponent* AOwner) : TfmCadastro(AOwner, kTabSit) { LoadLayout(this); }

void TfmTabSit::NovoRegistro() {
  Dados()->FieldByName("IMP_FLUXO")->SetAsString("S");
  Dados()->FieldByName("PADRAO")->SetAsString("N");
}

bool TfmTabSit::Valida() {
  TDataSet* d = Dados();
  if (Trim(d->FieldByName("DESCRICAO")->AsString()).empty()) {
    Mensagem("Descrição inválida!", MB_ICONINFORMATION);
    Foca("DBEdit2");
    return false;
  }
  const String codigo = Trim(d->FieldByName("CODIGO")->AsString());
  if (codigo.empty()) {
    Mensagem("Código invalido!", MB_ICONINFORMATION);
    return false;
  }
  if (d->FieldByName("PADRAO")->AsString() == "S" &&
      Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("TABSIT") + " WHERE CODIGO <> :C AND PADRAO = 'S'",
                                  {{"C", Variant(codigo)}})) {
    Mensagem("Já existe uma situação padrão definida, desmarque primeiro a antiga situação!", MB_ICONINFORMATION);
    d->FieldByName("PADRAO")->SetAsString("N");
  }
  return true;
}

bool TfmTabSit::PodeExcluir() { return !Dados()->IsEmpty(); }
