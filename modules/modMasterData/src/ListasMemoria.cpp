#include "ListasMemoria.h"

#include "Consultas.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kCertificados{
    .Tabela = "cdsCertificados",
    .Propria = true,
    .Memoria = true,
    .Raiz = "CERTIFICADOS",
    .Chave = "CODCERT",
    .EdChave = "edtCodCert",
    .EdAlterar = "edtDescricao",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Duplicada = "",
    .ConfirmaExclusao = "Deseja eliminar este registro?",
};

const TCadastroMembro kInstrucao{
    .Tabela = "TbInstrucao",
    .Propria = true,
    .Memoria = true,
    .Ordem = "CODIGO",
    .Raiz = "INSTRUCAO",
    .Chave = "CODIGO",
    .EdChave = "dbEdtCod",
    .EdAlterar = "dbEdtDesc",
    .GradeIncluir = true,
    .Proximo = 5,
    .LimpaDuplicada = true,
    .LogTela = "INSTRUCAO",
    .LogInclusao = "INCLUSAO DA INSTRUCAO ",
    .LogAlteracao = "ALTERACAO DA INSTRUCAO ",
    .LogExclusao = "EXCLUSAO DA INSTRUCAO ",
    .Referencias = {{"PRODUTO2", "INSTRUCAO", "Instrução em uso."}},
    .NaoPadrao = false,
};

const TCadastroMembro kTipoOP{
    .Tabela = "TbTipo",
    .Propria = true,
    .Memoria = true,
    .Raiz = "TIPO_OP",
    .Chave = "CODIGO",
    .EdChave = "EdtCodigo",
    .EdAlterar = "EdtDescricao",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Duplicada = "",
    .LogTela = "TIPOS DE OP",
    .LogInclusao = "INCLUSAO TIPO DE OP ",
    .LogAlteracao = "ALTERACAO TIPO DE OP ",
    .LogExclusao = "EXCLUSAO TIPO DE OP ",
    .Referencias = {{"OF1", "TIPO_OP", "Tipo em uso. Impossível continuar."}},
    .ConfirmaExclusao = "Deseja eliminar esse registro?",
    .NaoPadrao = false,
};

// Defines the list's fields once and (re)fills it with the rows of a statement, the row-change
// handler detached meanwhile.
void Preenche(TClientDataSet* lista, const std::vector<std::pair<const char*, int>>& campos, const String& sql) {
  const TDataSetNotifyEvent aoMover = lista->AfterScroll;
  lista->AfterScroll = nullptr;
  if (!lista->Active()) {
    for (const auto& [nome, tamanho] : campos)
      if (tamanho < 0)
        lista->FieldDefs().Add(nome, ftMemo);
      else
        lista->FieldDefs().Add(nome, ftString, tamanho);
    lista->CreateDataSet();
  }
  lista->EmptyDataSet();
  for (const auto& l : cadastros::Consulta(sql)) {
    lista->Append();
    for (size_t i = 0; i < campos.size() && i < l.size(); ++i)
      lista->Fields()[int(i)]->SetAsString(l[i].IsNull() ? String() : l[i].AsString());
    lista->Post();
  }
  lista->AfterScroll = aoMover;
  lista->First();
}

// A code that leaves its edit empty takes the next code; a code that exists is refused, unless the
// user is going to confirm (that button takes no focus in the original, so the row is replaced).
bool CodigoNovo(TfmCadastro* tela, TEdit* edit, const String& raiz, int largura, const String& mensagem) {
  if (Trim(edit->Text()).empty()) edit->SetText(Funcoes::Proximo(raiz, tela->Membro().Chave, largura));
  if (tela->FocusTarget() == tela->SbConfirmar || !Funcoes::ExisteChave(raiz, tela->Membro().Chave, Trim(edit->Text()))) return true;
  Application->MessageBox(mensagem, tela->Caption(), MB_ICONINFORMATION);
  tela->SetActiveControl(edit);
  return false;
}

}  // namespace

// ---------------------------------------------------------------- certificates
VX_LAYOUT_INHERITED(TFmCertificados, TfmCadastro,
                    VX_MEMBERS(cdsCertificados, edtCodCert, edtDescricao, RgTipo)
                    VX_HANDLERS(cdsCertificadosAfterScroll, edtCodCertExit))

TFmCertificados::TFmCertificados(TComponent* AOwner) : TfmCadastro(AOwner, kCertificados) { LoadLayout(this); }

void TFmCertificados::BuscaDados() {
  Preenche(cdsCertificados, {{"CODCERT", 3}, {"DESCRICAO", 30}, {"TIPO", 1}},
           "SELECT CODCERT, DESCRICAO, TIPO FROM " + Funcoes::DBLocal("CERTIFICADOS") + " ORDER BY CODCERT");
  CarregaTela();
}

void TFmCertificados::CarregaTela() {
  edtCodCert->SetText(cdsCertificados->FieldByName("CODCERT")->AsString());
  edtDescricao->SetText(cdsCertificados->FieldByName("DESCRICAO")->AsString());
  const String tipo = UpperCase(Trim(cdsCertificados->FieldByName("TIPO")->AsString()));
  RgTipo->SetItemIndex(tipo == "P" ? 0 : tipo == "V" ? 1 : -1);
}

void TFmCertificados::cdsCertificadosAfterScroll(TDataSet*) {
  if (Dados()) CarregaTela();
}

void TFmCertificados::NovoRegistro() { CarregaTela(); }

void TFmCertificados::edtCodCertExit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  CodigoNovo(this, edtCodCert, "CERTIFICADOS", 3, "Código já existente.");
}

bool TFmCertificados::Valida() {
  if (RgTipo->ItemIndex() < 0) {
    Mensagem("Tipo inválido.", MB_ICONINFORMATION);
    return false;
  }
  cdsCertificados->FieldByName("CODCERT")->SetAsString(Trim(edtCodCert->Text()));
  cdsCertificados->FieldByName("DESCRICAO")->SetAsString(edtDescricao->Text());
  cdsCertificados->FieldByName("TIPO")->SetAsString(RgTipo->ItemIndex() == 0 ? "P" : "V");
  return true;
}

// The row replaced by the typed one (an include of a code that exists replaces it).
void TFmCertificados::Grava(bool) {
  const String codigo = cdsCertificados->FieldByName("CODCERT")->AsString();
  const String tabela = Funcoes::DBLocal("CERTIFICADOS");
  cadastros::Executa("DELETE FROM " + tabela + " WHERE CODCERT = :C", {{"C", Variant(codigo)}});
  cadastros::Executa("INSERT INTO " + tabela + " (CODCERT, DESCRICAO, TIPO) VALUES (:C, :D, :T)",
                     {{"C", Variant(codigo)},
                      {"D", Variant(cdsCertificados->FieldByName("DESCRICAO")->AsString())},
                      {"T", Variant(cdsCertificados->FieldByName("TIPO")->AsString())}});
  cdsCertificados->Cancel();
  BuscaDados();
  cdsCertificados->Locate("CODCERT", Variant(codigo));
}

void TFmCertificados::Apaga() {
  cadastros::Executa("DELETE FROM " + Funcoes::DBLocal("CERTIFICADOS") + " WHERE CODCERT = :C",
                     {{"C", Variant(Trim(edtCodCert->Text()))}});
  BuscaDados();
}

void TFmCertificados::TravaAlteracao(bool travar) {
  if (!travar) CarregaTela();
}

// ---------------------------------------------------------------- instructions
VX_LAYOUT_INHERITED(TfmCadInstrucao, TfmCadastro, VX_MEMBERS(TbInstrucao) VX_HANDLERS())

TfmCadInstrucao::TfmCadInstrucao(TComponent* AOwner) : TfmCadastro(AOwner, kInstrucao) { LoadLayout(this); }

void TfmCadInstrucao::CarregaLista() {
  Preenche(TbInstrucao, {{"CODIGO", 5}, {"DESCRICAO", 100}, {"OBSERVACAO", -1}},
           "SELECT CODIGO, DESCRICAO, OBSERVACAO FROM " + Funcoes::DBLocal("INSTRUCAO"));
}

// The statement first: when the table refuses the row, the list row stays in entry with the input.
void TfmCadInstrucao::Grava(bool inserindo) {
  const String tabela = Funcoes::DBLocal("INSTRUCAO");
  const cadastros::Parametros p = {{"C", Variant(TbInstrucao->FieldByName("CODIGO")->AsString())},
                                   {"D", Variant(TbInstrucao->FieldByName("DESCRICAO")->AsString())},
                                   {"O", Variant(TbInstrucao->FieldByName("OBSERVACAO")->AsString())}};
  if (inserindo)
    cadastros::Executa("INSERT INTO " + tabela + " (CODIGO, DESCRICAO, OBSERVACAO) VALUES (:C, :D, :O)", p);
  else
    cadastros::Executa("UPDATE " + tabela + " SET DESCRICAO = :D, OBSERVACAO = :O WHERE CODIGO = :C", p);
  TbInstrucao->Post();
}

void TfmCadInstrucao::Apaga() {
  cadastros::Executa("DELETE FROM " + Funcoes::DBLocal("INSTRUCAO") + " WHERE CODIGO = :C",
                     {{"C", Variant(TbInstrucao->FieldByName("CODIGO")->AsString())}});
  TbInstrucao->Delete();
}

// ---------------------------------------------------------------- production order types
VX_LAYOUT_INHERITED(TfmTipoOP, TfmCadastro,
                    VX_MEMBERS(TbTipo, EdtCodigo, EdtDescricao, EdtDeposito, EdtDescDeposito, EdtTabela, EdtDescTabela,
                               CbPadrao, PqDeposito, PqTabela)
                    VX_HANDLERS(TbTipoAfterScroll, EdtCodigoExit, EdtDepositoChange, EdtTabelaChange,
                                PqDepositoFechaPesquisa, PqTabelaFechaPesquisa))

TfmTipoOP::TfmTipoOP(TComponent* AOwner) : TfmCadastro(AOwner, kTipoOP) { LoadLayout(this); }

void TfmTipoOP::BuscaDados() {
  Preenche(TbTipo,
           {{"CODIGO", 3}, {"DESCRICAO", 20}, {"DEPOSITO", 6}, {"DESC_DEPOSITO", 50}, {"TABELA", 5}, {"DESC_TABELA", 50},
            {"PADRAO", 1}},
           "SELECT T.CODIGO, T.DESCRICAO, T.DEPOSITO, D.DESCRICAO AS DESC_DEPOSITO, T.TABELA, R.DESCRICAO AS "
           "DESC_TABELA, T.PADRAO FROM " +
               Funcoes::DBLocal("TIPO_OP") + " T LEFT JOIN " + Funcoes::DBLocal("DEPOSITO") +
               " D ON D.CODIGO = T.DEPOSITO LEFT JOIN " + Funcoes::DBLocal("REGIAO") +
               " R ON R.REGIAO = T.TABELA ORDER BY T.CODIGO");
  TbTipoAfterScroll(TbTipo);
}

void TfmTipoOP::LimpaTela() {
  for (TEdit* e : {EdtCodigo, EdtDescricao, EdtDeposito, EdtTabela}) e->SetText(String());
  CbPadrao->SetChecked(false);
}

void TfmTipoOP::TbTipoAfterScroll(TDataSet*) {
  if (!Dados() || EmEntrada()) return;
  EdtCodigo->SetText(TbTipo->FieldByName("CODIGO")->AsString());
  EdtDescricao->SetText(TbTipo->FieldByName("DESCRICAO")->AsString());
  EdtDeposito->SetText(TbTipo->FieldByName("DEPOSITO")->AsString());
  EdtTabela->SetText(TbTipo->FieldByName("TABELA")->AsString());
  CbPadrao->SetChecked(TbTipo->FieldByName("PADRAO")->AsString() == "S");
}

void TfmTipoOP::EdtCodigoExit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  CodigoNovo(this, EdtCodigo, "TIPO_OP", 3, "Código já cadastrado.");
}

void TfmTipoOP::EdtDepositoChange(TObject*) {
  const String c = Trim(EdtDeposito->Text());
  EdtDescDeposito->SetText(c.empty() ? String() : Funcoes::BuscaChave("DEPOSITO", "CODIGO", "DESCRICAO", c).AsString());
}

void TfmTipoOP::EdtTabelaChange(TObject*) {
  const String c = Trim(EdtTabela->Text());
  EdtDescTabela->SetText(c.empty() ? String() : Funcoes::BuscaChave("REGIAO", "REGIAO", "DESCRICAO", c).AsString());
}

void TfmTipoOP::PqDepositoFechaPesquisa(TObject*) {
  if (EmEntrada()) EdtDeposito->SetText(PqDeposito->RetornoPesquisa("CODIGO").AsString());
}

void TfmTipoOP::PqTabelaFechaPesquisa(TObject*) {
  if (EmEntrada()) EdtTabela->SetText(PqTabela->RetornoPesquisa("REGIAO").AsString());
}

// One default type: another one marked refuses the confirm.
bool TfmTipoOP::Valida() {
  const String codigo = Trim(EdtCodigo->Text());
  existia_ = Funcoes::ExisteChave("TIPO_OP", "CODIGO", codigo);
  if (CbPadrao->Checked()) {
    for (const auto& l : cadastros::Consulta("SELECT CODIGO FROM " + Funcoes::DBLocal("TIPO_OP") +
                                             " WHERE PADRAO = 'S' AND CODIGO <> :C",
                                             {{"C", Variant(codigo)}})) {
      Mensagem("Tipo de OP " + Trim(l[0].AsString()) + " já definido como padrão. Impossível continuar.",
               MB_ICONINFORMATION);
      return false;
    }
  }
  TbTipo->FieldByName("CODIGO")->SetAsString(codigo);
  TbTipo->FieldByName("DESCRICAO")->SetAsString(EdtDescricao->Text());
  TbTipo->FieldByName("DEPOSITO")->SetAsString(EdtDeposito->Text());
  TbTipo->FieldByName("TABELA")->SetAsString(EdtTabela->Text());
  TbTipo->FieldByName("PADRAO")->SetAsString(CbPadrao->Checked() ? "S" : "N");
  return true;
}

Funcoes::TOperacaoLog TfmTipoOP::OperacaoConfirma(bool) {
  return existia_ ? Funcoes::oplAlteracao : Funcoes::oplInclusao;
}

void TfmTipoOP::Grava(bool) {
  const String codigo = TbTipo->FieldByName("CODIGO")->AsString();
  const String tabela = Funcoes::DBLocal("TIPO_OP");
  cadastros::Executa("DELETE FROM " + tabela + " WHERE CODIGO = :C", {{"C", Variant(codigo)}});
  cadastros::Executa("INSERT INTO " + tabela + " (CODIGO, DESCRICAO, DEPOSITO, TABELA, PADRAO) VALUES (:C, :D, :DEP, "
                     ":T, :P)",
                     {{"C", Variant(codigo)},
                      {"D", Variant(TbTipo->FieldByName("DESCRICAO")->AsString())},
                      {"DEP", Variant(TbTipo->FieldByName("DEPOSITO")->AsString())},
                      {"T", Variant(TbTipo->FieldByName("TABELA")->AsString())},
                      {"P", Variant(TbTipo->FieldByName("PADRAO")->AsString())}});
  TbTipo->Cancel();
}

void TfmTipoOP::Apaga() {
  cadastros::Executa("DELETE FROM " + Funcoes::DBLocal("TIPO_OP") + " WHERE CODIGO = :C",
                     {{"C", Variant(Trim(EdtCodigo->Text()))}});
  LimpaTela();
  BuscaDados();
}

// Back in browse mode the list is read again and the code shown stays current.
void TfmTipoOP::TravaAlteracao(bool travar) {
  if (travar || !Dados()) return;
  const String codigo = Trim(EdtCodigo->Text());
  BuscaDados();
  if (!codigo.empty() && TbTipo->Locate("CODIGO", Variant(codigo))) TbTipoAfterScroll(TbTipo);
}
