#include "CadClasses.h"

#include "Contabil.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "vcl/stdctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kSubGrupo{
    .Tabela = "tbSubGrupo",
    .Raiz = "SUBGRUPO",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .Proximo = 4,
    .Duplicada = "Já existe Este Código Cadastrado.",
    .LogTela = "CLASSE GERANCIAL",
    .Referencias = {{"PAGTO", "NUM_OS", "Classe Utilizada na Tabela Pagamentos... Não é possível excluí-la.", true},
                    {"RECEBER", "CLASSE", "Classe Utilizada na Tabela Receber... Não é possível excluí-la.", true},
                    {"MOEDA", "CLASSE", "Classe Utilizada na Tabela Moeda do Loja... Não é possível excluí-la.", true},
                    {"CENTRO_RATEIO", "CONTA",
                     "Classe Utilizada na Tabela Centro Rateio ... Não é possível excluí-la.", true}},
    .Relatorio = "WCadSubGrupo",
};

const TCadastroMembro kHistorico{
    .Tabela = "tbHistorico",
    .Raiz = "HISTCP",
    .Chave = "HISTORICO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .Proximo = 4,
    .Duplicada = "Já existe este código cadastrado.",
    .LogTela = "CADASTRO DE HISTORICO",
    .LogInclusao = "INCLUSAO DO HISTORICO ",
    .LogAlteracao = "ALTERACAO DO HISTORICO ",
    .LogExclusao = "EXCLUSAO DO HISTORICO ",
    .Referencias = {{"PAGTO", "HISTORICO", "Histórico Utilizado na Tabela Pagamentos. Não é possivel excluí-lo.", true},
                    {"MOEDA", "HISTORICO", "Histórico Utilizado na Tabela Moeda do Loja. Não é possível excluí-lo.",
                     true},
                    {"CONTACOR", "HISTORICO", " Histórico Utilizado na Tabela Pagamentos. Não é possível excluí-lo.",
                     true}},
    .Relatorio = "WCadHistorico",
};

}  // namespace

// ---------------------------------------------------------------- management classes

VX_LAYOUT_INHERITED(TfmSubGrupo, TfmCadastro,
                    VX_MEMBERS(DBEdit1, DBEdit2, cbTipo, rgOperacao, rgConta, BtRateio) VX_HANDLERS(BtRateioClick))

TfmSubGrupo::TfmSubGrupo(TComponent* AOwner) : TfmCadastro(AOwner, kSubGrupo) { LoadLayout(this); }

void TfmSubGrupo::NovoRegistro() {
  Dados()->FieldByName("OPERACAO")->SetAsString("+");
  Dados()->FieldByName("TP_CONTA")->SetAsString("A");
}

bool TfmSubGrupo::Valida() {
  TDataSet* d = Dados();
  struct Regra {
    const char *campo, *mensagem, *edit;
  } const regras[] = {{"CODIGO", "Defina o código.", "DBEdit1"},
                      {"DESCRICAO", "Descrição não pode ser vazia.", "DBEdit2"},
                      {"TIPO", "Defina o tipo.", "cbTipo"},
                      {"OPERACAO", "Defina a operação.", "rgOperacao"}};
  for (const Regra& r : regras)
    if (Trim(d->FieldByName(r.campo)->AsString()).empty()) {
      Mensagem(r.mensagem, MB_ICONERROR);
      Foca(r.edit);
      return false;
    }
  return true;
}

String TfmSubGrupo::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  if (op == Funcoes::oplExclusao) return "Exclusão da Classe " + chave;
  return "Inclusao//Alteracao Classe Gerencial: " + chave;
}

void TfmSubGrupo::BtRateioClick(TObject*) {
  Contabil::sTipoRateio = "C";
  Funcoes::Carrega_Form("modLedger", "TFmCadRateio", "", false, true);
}

// ---------------------------------------------------------------- history codes

VX_LAYOUT_INHERITED(TfmHistorico, TfmCadastro,
                    VX_MEMBERS(DBEdit1, DBEdit2, edtOperadora, cbTipo, rgSituacao, edtNomeOperadora, PqOperadora)
                        VX_HANDLERS(DBEdit1Change, cbTipoExit, edtOperadoraChange, edtOperadoraExit,
                                    PqOperadoraFechaPesquisa))

TfmHistorico::TfmHistorico(TComponent* AOwner) : TfmCadastro(AOwner, kHistorico) { LoadLayout(this); }

void TfmHistorico::SincronizaTipo() {
  if (!Dados() || !cbTipo) return;
  const String tipo = Trim(Dados()->FieldByName("TIPO")->AsString());
  if (tipo.empty()) {
    cbTipo->SetItemIndex(-1);
    return;
  }
  // "01" is the first item, "09" the ninth.
  const int i = tipo.size() >= 2 && tipo[1] >= '0' && tipo[1] <= '9' ? tipo[1] - '1' : -1;
  cbTipo->SetItemIndex(i >= 0 && i < cbTipo->Items().Count() ? i : -1);
}

void TfmHistorico::MostraRegistro() {
  SincronizaTipo();
  edtOperadoraChange(nullptr);
}

void TfmHistorico::DBEdit1Change(TObject*) { MostraRegistro(); }

void TfmHistorico::cbTipoExit(TObject*) {
  if (!Dados()) return;
  if (cbTipo->ItemIndex() >= 0 && EmEntrada())
    Dados()->FieldByName("TIPO")->SetAsString(cbTipo->Items()[cbTipo->ItemIndex()].substr(0, 2));
  SincronizaTipo();
}

void TfmHistorico::edtOperadoraChange(TObject*) {
  if (!Dados() || !edtNomeOperadora || !edtOperadora) return;
  const String codigo = Trim(edtOperadora->Text());
  edtNomeOperadora->SetText(codigo.empty() ? String() : Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", codigo));
}

void TfmHistorico::edtOperadoraExit(TObject*) {
  if (!Dados() || !EmEntrada()) return;
  const String codigo = Trim(edtOperadora->Text());
  if (codigo.empty() || Funcoes::consulta::Usa("ENTIDADE", "CODCLI", codigo)) return;
  Mensagem("Operadora inválida.", MB_ICONINFORMATION);
  Dados()->FieldByName("OPERADORA")->SetAsString("");
  edtOperadora->SetText("");
}

void TfmHistorico::PqOperadoraFechaPesquisa(TObject*) {
  const String codigo = Funcoes::consulta::Texto(PqOperadora->RetornoPesquisa("CODCLI"));
  if (!codigo.empty() && EmEntrada()) Dados()->FieldByName("OPERADORA")->SetAsString(codigo);
}

bool TfmHistorico::Valida() {
  TDataSet* d = Dados();
  cbTipoExit(nullptr);
  if (Trim(d->FieldByName("SITUACAO")->AsString()).empty()) {
    Mensagem("Situação Inválida.", MB_ICONINFORMATION);
    Foca("rgSituacao");
    return false;
  }
  if (Trim(d->FieldByName("TIPO")->AsString()).empty()) {
    Mensagem("Tipo Inválido.", MB_ICONINFORMATION);
    Foca("cbTipo");
    return false;
  }
  if (d->FieldByName("DESCRICAO")->AsString().empty()) {
    Mensagem("Descrição Inválida.", MB_ICONINFORMATION);
    Foca("DBEdit2");
    return false;
  }
  return true;
}
