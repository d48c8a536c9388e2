#include "CadastrosEstoque.h"

#include "Contabil.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Regras/Cadastros.h"
#include "Regras/Consulta.h"
#include "Regras/Depositos.h"
#include "Regras/TiposMovimento.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

// Where a register departs from the frame (Cadastro.h); the rest is the frame's own behaviour.
const TCadastroMembro kTabBai{
    .Tabela = "tbTabBai",
    .Raiz = "TABBAI",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .LogTela = "CADASTRO DE TIPO BAIXA",
    .LogInclusao = "INCLUSAO DO TIPO BAIXA ",
    .LogAlteracao = "ALTERACAO DO TIPO BAIXA ",
    .LogExclusao = "EXCLUSAO DO TIPO BAIXA ",
    .TituloExclusao = "Eliminação de Registro",
    .NaoPadrao = false,
};

const TCadastroMembro kDeposito{
    .Tabela = "tbdeposito",
    .Raiz = "DEPOSITO",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .Duplicada = "Cadastro já existente.",
    .LogTela = "CADASTRO DE DEPOSITO",
    .LogInclusao = "INCLUSAO DO DEPOSITO ",
    .LogAlteracao = "ALTERACAO DO DEPOSITO ",
    .LogExclusao = "EXCLUSAO DO DEPOSITO ",
    .TituloExclusao = "Eliminação de Registro",
    .Relatorio = "WCadDeposito",
};

const TCadastroMembro kGrupoMat{
    .Tabela = "tbGrupo_MA",
    .Ordem = "CODIGO",
    .Raiz = "GRUPO_MA",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .Proximo = 3,
    .Duplicada = "",
    .LogTela = "CADASTRO DE GRUPO MATERIAL",
    .LogInclusao = "INCLUSAO DO GRUPO MATERIAL ",
    .LogAlteracao = "ALTERACAO DO GRUPO MATERIAL ",
    .LogExclusao = "EXCLUSAO DO GRUPO MATERIAL ",
    .Relatorio = "WGrupoMat",
};

const TCadastroMembro kSubgrupo{
    .Tabela = "tbSubgrupo_ma",
    .Raiz = "SUBGRUPO_MA",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .Proximo = 5,
    .Duplicada = "Já existe Este Código Cadastrado.",
    .LogTela = "CADASTRO DE SUBGRUPO MATERIAL",
    .LogInclusao = "INCLUSAO DO SUBGRUPO MATERIAL ",
    .LogAlteracao = "ALTERACAO DO SUBGRUPO MATERIAL ",
    .LogExclusao = "EXCLUSAO DO SUBGRUPO MATERIAL ",
    .NaoPadrao = false,
    .Relatorio = "WSbGrupoMat",
};

const TCadastroMembro kCentroCusto{
    .Tabela = "tbCentroCusto",
    .Ordem = "CODIGO",
    .Raiz = "CENTROCUSTO",
    .Chave = "CODIGO",
    .EdChave = "edCodigo",
    .EdAlterar = "edDescricao",
    .GradeIncluir = true,
    .Duplicada = "Já existe este Código cadastrado.",
    .LogTela = "CADASTRO DE CENTRO CUSTO",
    .LogInclusao = "INCLUSAO DO CENTRO CUSTO ",
    .LogAlteracao = "ALTERACAO DO CENTRO CUSTO ",
    .LogExclusao = "EXCLUSAO DO CENTRO CUSTO ",
    .TituloExclusao = "Eliminação de Registro",
    .NaoPadrao = false,
    .Relatorio = "WCadCentroCusto",
};

String Campo(TDataSet* t, const char* nome) { return t->FieldByName(nome)->AsString(); }

// A refusal of the rules shown in the screen's box; true when there is none.
bool SemRecusa(TfmCadastro* f, const String& recusa, unsigned icone = MB_ICONINFORMATION) {
  if (recusa.empty()) return true;
  Application->MessageBox(recusa, f->Caption(), icone);
  return false;
}

}  // namespace

// ---------------------------------------------------------------- movement types
VX_LAYOUT_INHERITED(TfmTabBai, TfmCadastro,
                    VX_MEMBERS(DBEdit1, DBEdit2, CbEMan, CbENF, CbECanNF, CbEDev, CbETer, CbEBOF, CbEBen, CbETec,
                               cbERec, CbSMan, CbSNF, CbSCanNF, CbSDev, CbSExp, CbSBOF, CbSBen, CbSTec, cbSRec)
                        VX_HANDLERS(DBEdit1Change, DBEdit1Enter, DBEdit2Exit))

TfmTabBai::TfmTabBai(TComponent* AOwner) : TfmCadastro(AOwner, kTabBai) { LoadLayout(this); }

// The box of the kind at position i of TTipoMovimentoEstoque (entries, then exits).
TCheckBox* TfmTabBai::Marca(size_t i) const {
  TCheckBox* const marcas[] = {CbEMan, CbENF, CbECanNF, CbEDev, CbETer, CbEBOF, CbEBen, CbETec, cbERec,
                               CbSMan, CbSNF, CbSCanNF, CbSDev, CbSExp, CbSBOF, CbSBen, CbSTec, cbSRec};
  return marcas[i];
}

// The boxes follow the row's flag string; a string shorter than 20 leaves them as they are.
void TfmTabBai::DBEdit1Change(TObject*) {
  if (!Dados() || !Dados()->Active()) return;
  Suprimentos::MarcasTipo m{};
  if (!Suprimentos::LeTipoBaixa(Campo(Dados(), "TIPO"), m)) return;
  for (size_t i = 0; i < m.size(); ++i) Marca(i)->SetChecked(m[i]);
}

// The code is typed only on a new row.
void TfmTabBai::DBEdit1Enter(TObject*) {
  if (Dados()) DBEdit1->SetReadOnly(Dados()->State() != dsInsert);
}

void TfmTabBai::DBEdit2Exit(TObject*) {
  if (Dados() && EmEntrada() && SbConfirmar->CanFocus()) SetActiveControl(SbConfirmar);
}

void TfmTabBai::Grava(bool) {
  Suprimentos::MarcasTipo m{};
  for (size_t i = 0; i < m.size(); ++i) m[i] = Marca(i)->Checked();
  Dados()->FieldByName("TIPO")->SetAsString(Suprimentos::MontaTipoBaixa(m));
  Dados()->Post();
}

bool TfmTabBai::PodeExcluir() {
  return SemRecusa(this, Suprimentos::RecusaExclusaoTipoBaixa(Campo(Dados(), "CODIGO")));
}

// ---------------------------------------------------------------- deposits
VX_LAYOUT_INHERITED(TfmDeposito, TfmCadastro,
                    VX_MEMBERS(DBEdit1, EdtCodcli, EdtNomeCli, cbTipo, cbPosse, PqCliente)
                        VX_HANDLERS(DBEdit1Change, EdtCodcliChange, cbTipoChange, cbPosseChange,
                                    PqClienteFechaPesquisa))

TfmDeposito::TfmDeposito(TComponent* AOwner) : TfmCadastro(AOwner, kDeposito) {
  LoadLayout(this);
  for (const char* p : Suprimentos::kPrioridades) cbTipo->Items().Add(p);
  for (const char* p : Suprimentos::kPosses) cbPosse->Items().Add(p);
}

void TfmDeposito::MostraRegistro() {
  DBEdit1Change(nullptr);
  EdtCodcliChange(nullptr);
}

// The two lists show the row's role and ownership.
void TfmDeposito::DBEdit1Change(TObject*) {
  if (!Dados() || !Dados()->Active()) return;
  cbTipo->SetItemIndex(Suprimentos::IndicePrioridade(Campo(Dados(), "PRIORIDADE")));
  cbPosse->SetItemIndex(Suprimentos::IndicePosse(Campo(Dados(), "POSSE")));
}

void TfmDeposito::EdtCodcliChange(TObject*) {
  if (!Dados()) return;
  EdtNomeCli->SetText(Suprimentos::Descricao("ENTIDADE", "NOME", "CODCLI", EdtCodcli->Text()));
}

void TfmDeposito::cbTipoChange(TObject*) {
  if (!Dados() || cbTipo->ItemIndex() < 0) return;
  if (Dados()->State() != dsInsert && Dados()->State() != dsEdit) Dados()->Edit();
  Dados()->FieldByName("PRIORIDADE")->SetAsString(IntToStr(cbTipo->ItemIndex()));
}

void TfmDeposito::cbPosseChange(TObject*) {
  if (!Dados() || !EmEntrada() || cbPosse->ItemIndex() < 0) return;
  Dados()->FieldByName("POSSE")->SetAsString(IntToStr(cbPosse->ItemIndex()));
}

void TfmDeposito::PqClienteFechaPesquisa(TObject*) {
  const String c = PqCliente->RetornoPesquisa("CODCLI").AsString();
  if (!c.empty() && EmEntrada()) Dados()->FieldByName("CODCLI")->SetAsString(c);
}

bool TfmDeposito::Valida() {
  TField* p = Dados()->FieldByName("PRIORIDADE");
  if (Trim(p->AsString()).empty()) p->SetAsString("0");
  return SemRecusa(this, Suprimentos::RecusaPrioridade(Campo(Dados(), "CODIGO"), Trim(p->AsString())));
}

String TfmDeposito::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  return TfmCadastro::TextoLog(op, chave) + " PRIORIDADE " + cbTipo->Text();
}

bool TfmDeposito::PodeExcluir() {
  return SemRecusa(this, Suprimentos::RecusaExclusaoDeposito(Campo(Dados(), "CODIGO")));
}

// ---------------------------------------------------------------- material groups
VX_LAYOUT_INHERITED(TfmGrupoMat, TfmCadastro,
                    VX_MEMBERS(EdtConta, EdtDescConta, CbTipo, PqConta, BtRateio)
                        VX_HANDLERS(EdtContaChange, CbTipoChange, PqContaFechaPesquisa, DBCheckBox2Exit,
                                    BtRateioClick))

TfmGrupoMat::TfmGrupoMat(TComponent* AOwner) : TfmCadastro(AOwner, kGrupoMat) { LoadLayout(this); }

void TfmGrupoMat::MostraRegistro() {
  EdtContaChange(nullptr);
  const String tipo = Dados()->Active() ? Trim(Campo(Dados(), "TIPO")) : String();
  CbTipo->SetItemIndex(tipo == "M" ? 0 : tipo == "S" ? 1 : -1);
}

void TfmGrupoMat::EdtContaChange(TObject*) {
  if (!Dados()) return;
  EdtDescConta->SetText(Suprimentos::Descricao("CONTA_CONT", "DESCRICAO", "CODIGO", EdtConta->Text()));
  if (!EmEntrada() && Dados()->Active()) {
    const String tipo = Trim(Campo(Dados(), "TIPO"));
    CbTipo->SetItemIndex(tipo == "M" ? 0 : tipo == "S" ? 1 : -1);
  }
}

// "Material" or "Servico": the first letter is stored.
void TfmGrupoMat::CbTipoChange(TObject*) {
  if (!Dados() || !EmEntrada() || CbTipo->ItemIndex() < 0) return;
  Dados()->FieldByName("TIPO")->SetAsString(CbTipo->Text().substr(0, 1));
}

void TfmGrupoMat::PqContaFechaPesquisa(TObject*) {
  const String c = PqConta->RetornoPesquisa("CODIGO").AsString();
  if (!c.empty() && EmEntrada()) Dados()->FieldByName("C_CONTABIL")->SetAsString(c);
}

void TfmGrupoMat::DBCheckBox2Exit(TObject*) {
  if (Dados() && EmEntrada() && SbConfirmar->CanFocus()) SetActiveControl(SbConfirmar);
}

void TfmGrupoMat::BtRateioClick(TObject*) {
  Contabil::sTipoRateio = "GM";
  Funcoes::Carrega_Form("modLedger", "TFmCadRateio", "", false, true);
}

bool TfmGrupoMat::Valida() {
  TField* conta = Dados()->FieldByName("C_CONTABIL");
  if (conta->AsString().empty()) conta->SetAsString(" ");
  return true;
}

bool TfmGrupoMat::PodeExcluir() {
  return SemRecusa(this, Suprimentos::RecusaExclusaoGrupo(Campo(Dados(), "CODIGO")));
}

// ---------------------------------------------------------------- material subgroups
VX_LAYOUT_INHERITED(Tfmsubgrupo_ma, TfmCadastro,
                    VX_MEMBERS(EdtGrupo, EdtDescGrupo, PqGrupo)
                        VX_HANDLERS(EdtGrupoChange, EdtGrupoExit, PqGrupoFechaPesquisa))

Tfmsubgrupo_ma::Tfmsubgrupo_ma(TComponent* AOwner) : TfmCadastro(AOwner, kSubgrupo) { LoadLayout(this); }

void Tfmsubgrupo_ma::EdtGrupoChange(TObject*) {
  if (!Dados()) return;
  EdtDescGrupo->SetText(Suprimentos::Descricao("GRUPO_MA", "DESCRICAO", "CODIGO", EdtGrupo->Text()));
}

// A typed group must exist; an empty one passes here (the confirmation decides).
void Tfmsubgrupo_ma::EdtGrupoExit(TObject*) {
  if (!Dados() || !EmEntrada() || FocusTarget() == SbDesistir) return;
  const String g = Trim(EdtGrupo->Text());
  if (g.empty() || Suprimentos::Usa("GRUPO_MA", "CODIGO", g)) return;
  Mensagem("Grupo não encontrado.", MB_ICONINFORMATION);
  SetActiveControl(EdtGrupo);
}

void Tfmsubgrupo_ma::PqGrupoFechaPesquisa(TObject*) {
  const String c = PqGrupo->RetornoPesquisa("CODIGO").AsString();
  if (c.empty() || !EmEntrada()) return;
  Dados()->FieldByName("GRUPO")->SetAsString(c);
  if (EdtGrupo->CanFocus()) SetActiveControl(EdtGrupo);
}

bool Tfmsubgrupo_ma::Valida() {
  if (!SemRecusa(this, Suprimentos::RecusaSubgrupo(EdtGrupo->Text()))) {
    Foca(EdtGrupo->Name());
    return false;
  }
  TField* d = Dados()->FieldByName("DESCRICAO");
  d->SetAsString(Trim(d->AsString()));
  return true;
}

bool Tfmsubgrupo_ma::PodeExcluir() {
  return SemRecusa(this, Suprimentos::RecusaExclusaoSubgrupo(Campo(Dados(), "CODIGO")), MB_ICONERROR);
}

// ---------------------------------------------------------------- cost centres
VX_LAYOUT_INHERITED(TfmCentroCusto, TfmCadastro,
                    VX_MEMBERS(edCodigo, edDescricao, edFuncao, edGrupo, CbTipo)
                        VX_HANDLERS(edCodigoExit, edObrigatorioExit, edFuncaoExit, CbTipoChange, DBEdit1Change))

TfmCentroCusto::TfmCentroCusto(TComponent* AOwner) : TfmCadastro(AOwner, kCentroCusto) { LoadLayout(this); }

void TfmCentroCusto::DBEdit1Change(TObject*) {
  if (!Dados() || !Dados()->Active()) return;
  const String tipo = Trim(Campo(Dados(), "TIPO"));
  CbTipo->SetItemIndex(tipo == "T" ? 0 : tipo == "A" ? 1 : -1);
}

void TfmCentroCusto::NovoRegistro() {
  Dados()->FieldByName("TIPO")->SetAsString("A");
  CbTipo->SetItemIndex(1);
}

// While including: a code that exists is refused, then an empty one.
void TfmCentroCusto::edCodigoExit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  const String codigo = Trim(edCodigo->Text());
  if (!codigo.empty() && Suprimentos::CentroCustoExiste(codigo)) {
    Mensagem(Membro().Duplicada, MB_ICONINFORMATION);
    SetActiveControl(edCodigo);
  } else if (codigo.empty()) {
    Mensagem("Informe um código.", MB_ICONINFORMATION);
    SetActiveControl(edCodigo);
  }
}

// Description and group may not be left empty.
void TfmCentroCusto::edObrigatorioExit(TObject* Sender) {
  auto* ed = dynamic_cast<TDBEdit*>(Sender);
  if (!Dados() || !ed || !EmEntrada() || FocusTarget() == SbDesistir || !Trim(ed->Text()).empty()) return;
  Mensagem("O campo necessita ser preenchido.", MB_ICONINFORMATION);
  SetActiveControl(ed);
}

void TfmCentroCusto::edFuncaoExit(TObject* Sender) {
  if (!Dados() || !EmEntrada() || FocusTarget() == SbDesistir) return;
  if (Trim(edFuncao->Text()).empty()) return edObrigatorioExit(Sender);
  if (CbTipo->CanFocus() && FocusTarget() != SbConfirmar) SetActiveControl(CbTipo);
}

// "Titulo" or "Analitica": the first letter is stored.
void TfmCentroCusto::CbTipoChange(TObject*) {
  if (!Dados() || !EmEntrada() || CbTipo->ItemIndex() < 0) return;
  Dados()->FieldByName("TIPO")->SetAsString(CbTipo->Text().substr(0, 1));
}

bool TfmCentroCusto::PodeExcluir() {
  return SemRecusa(this, Suprimentos::RecusaExclusaoCentroCusto(Campo(Dados(), "CODIGO")));
}
