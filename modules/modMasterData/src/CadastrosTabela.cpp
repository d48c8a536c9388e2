#include "CadastrosTabela.h"

#include "vcl/db.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kFluxo{
    .Tabela = "TbRoteiro",
    .Raiz = "ROTEIRO",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .Duplicada = "Código já existente.",
    .GuardaDescricao = true,
    .LogTela = "CADASTRO DE TABELA DE FLUXO",
    .LogInclusao = "INCLUSAO DO FLUXO ",
    .LogAlteracao = "ALTERACAO DO FLUXO ",
    .LogExclusao = "EXCLUSAO DO FLUXO ",
    .TituloExclusao = "Eliminação de Registro",
    .NaoPadrao = false,
    .AvisoVazio = "Todos os registros já foram excluídos.",
};

const TCadastroMembro kMotivo{
    .Tabela = "TbMotivo",
    .Propria = true,
    .Raiz = "MENSAGEM",
    .Chave = "CODMEN",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeAlterar = false,
    .ChaveFixa = false,
    .Proximo = 2,
    .Duplicada = "",
    .LogTela = "CADASTRO DE MENSAGEM",
    .LogInclusao = "INCLUSAO DA MENSAGEM ",
    .LogAlteracao = "ALTERACAO DA MENSAGEM ",
    .LogExclusao = "EXCLUSAO DA MENSAGEM ",
    .TituloExclusao = "Eliminação de Registro",
    .NaoPadrao = false,
};

const TCadastroMembro kMedidas{
    .Tabela = "TbMedidas",
    .Propria = true,
    .Raiz = "MEDIDAS",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeAlterar = false,
    .NaoPadrao = false,
};

const TCadastroMembro kCadSped{
    .Tabela = "VXTable1",
    .Propria = true,
    .Raiz = "TABSPED",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeAlterar = false,
    .LogTela = "CADASTRO DE CODIGO SPED",
    .LogInclusao = "INCLUSAO DO CODIGO SPED ",
    .LogAlteracao = "ALTERACAO DO CODIGO SPED ",
    .LogExclusao = "EXCLUSAO DO CODIGO SPED ",
};

const TCadastroMembro kTipoFiscal{
    .Tabela = "TbTipoFiscal",
    .Raiz = "TIPO_FISCAL",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Proximo = 2,
    .Duplicada = "",
    .LogTela = "CADASTRO DE TIPO FISCAL",
    .LogInclusao = "INCLUSAO DO TIPO FISCAL ",
    .LogAlteracao = "ALTERACAO DO TIPO FISCAL ",
    .LogExclusao = "EXCLUSAO DO TIPO FISCAL ",
    .TituloExclusao = "Eliminação de Registro",
    .NaoPadrao = false,
};

const TCadastroMembro kAtividade{
    .Tabela = "TbAtividade",
    .Propria = true,
    .Raiz = "ATIVIDADE",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeAlterar = false,
    .LogTela = "CADASTRO DE RAMO ATIVIDADE",
    .LogInclusao = "INCLUSAO DO RAMO ATIVIDADE ",
    .LogAlteracao = "ALTERACAO DO RAMO ATIVIDADE ",
    .LogExclusao = "EXCLUSAO DO RAMO ATIVIDADE  ",
    .TituloExclusao = "Eliminação de Registro",
};

const TCadastroMembro kLocal{
    .Tabela = "TbLocal",
    .Propria = true,
    .Raiz = "LOCAL",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .GradeAlterar = false,
    .Proximo = 6,
    .Duplicada = "",
    .LogTela = "CADASTRO DE LOCAL",
    .LogInclusao = "INCLUSAO DO LOCAL: ",
    .LogAlteracao = "ALTERACAO DO LOCAL: ",
    .LogExclusao = "EXCLUSAO DO LOCAL: ",
};

const char* const kTiposLocal[] = {"PCP", "EXP", "EST"};


}  // namespace

// ---------------------------------------------------------------- reasons
VX_LAYOUT_INHERITED(TFmMotivo, TfmCadastro, VX_MEMBERS(cbTipo) VX_HANDLERS(TbMotivoAfterScroll))

TFmMotivo::TFmMotivo(TComponent* AOwner) : TfmCadastro(AOwner, kMotivo) { LoadLayout(this); }

// The kind of the row: the item at the position PADRAO gives (the first when it is no number).
void TFmMotivo::TbMotivoAfterScroll(TDataSet* DataSet) {
  if (!Dados()) return;
  const int n = StrToIntDef(Trim(DataSet->FieldByName("PADRAO")->AsString()), 0);
  cbTipo->SetItemIndex(n >= 0 && n < cbTipo->Items().Count() ? n : 0);
}

void TFmMotivo::NovoRegistro() { cbTipo->SetItemIndex(0); }

bool TFmMotivo::Valida() {
  Dados()->FieldByName("PADRAO")->SetAsString(IntToStr(std::max(cbTipo->ItemIndex(), 0)));
  return true;
}

String TFmMotivo::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  if (op == Funcoes::oplExclusao) return TfmCadastro::TextoLog(op, chave);
  return TfmCadastro::TextoLog(op, chave) + " DESCRICAO: " + Dados()->FieldByName("DESCRICAO")->AsString() +
         " TIPO: " + Dados()->FieldByName("PADRAO")->AsString();
}

// ---------------------------------------------------------------- the plain ones
VX_LAYOUT_INHERITED(TFmMedidas, TfmCadastro, VX_MEMBERS() VX_HANDLERS())
TFmMedidas::TFmMedidas(TComponent* AOwner) : TfmCadastro(AOwner, kMedidas) { LoadLayout(this); }

VX_LAYOUT_INHERITED(TfmCadSped, TfmCadastro, VX_MEMBERS() VX_HANDLERS())
TfmCadSped::TfmCadSped(TComponent* AOwner) : TfmCadastro(AOwner, kCadSped) { LoadLayout(this); }

VX_LAYOUT_INHERITED(TFmTipoFiscal, TfmCadastro, VX_MEMBERS() VX_HANDLERS())
TFmTipoFiscal::TFmTipoFiscal(TComponent* AOwner) : TfmCadastro(AOwner, kTipoFiscal) { LoadLayout(this); }

VX_LAYOUT_INHERITED(TfmAtividade, TfmCadastro, VX_MEMBERS() VX_HANDLERS())
TfmAtividade::TfmAtividade(TComponent* AOwner) : TfmCadastro(AOwner, kAtividade) { LoadLayout(this); }

// ---------------------------------------------------------------- places
VX_LAYOUT_INHERITED(TfmLocal, TfmCadastro, VX_MEMBERS(cbTipo) VX_HANDLERS(DBEdit1Change, cbTipoChange))

TfmLocal::TfmLocal(TComponent* AOwner) : TfmCadastro(AOwner, kLocal) { LoadLayout(this); }

// The row's kind in the box (none for another value).
void TfmLocal::DBEdit1Change(TObject*) {
  if (!Dados()) return;
  TField* f = Dados()->FindField("TIPO");
  const String tipo = f ? Trim(f->AsString()) : String();
  int i = -1;
  for (int k = 0; k < 3; ++k)
    if (tipo == kTiposLocal[k]) i = k;
  cbTipo->SetItemIndex(i);
}

void TfmLocal::cbTipoChange(TObject*) {
  if (!EmEntrada() || cbTipo->ItemIndex() < 0) return;
  Dados()->FieldByName("TIPO")->SetAsString(kTiposLocal[cbTipo->ItemIndex()]);
}

bool TfmLocal::Valida() {
  if (!Trim(Dados()->FieldByName("TIPO")->AsString()).empty()) return true;
  Mensagem("Tipo inválido. Impossível continuar.", MB_ICONINFORMATION);
  return false;
}

String TfmLocal::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  return TfmCadastro::TextoLog(op, chave) + "-" + Dados()->FieldByName("DESCRICAO")->AsString() + " " +
         Dados()->FieldByName("TIPO")->AsString();
}

// ---------------------------------------------------------------- production flows
VX_LAYOUT_INHERITED(TfmFluxo, TfmCadastro, VX_MEMBERS() VX_HANDLERS())

TfmFluxo::TfmFluxo(TComponent* AOwner) : TfmCadastro(AOwner, kFluxo) { LoadLayout(this); }

// The register writes a flow's head row: order 0.
bool TfmFluxo::Valida() {
  TField* ordem = Dados()->FieldByName("ORDEM");
  if (ordem->IsNull()) ordem->SetAsInteger(0);
  return true;
}
