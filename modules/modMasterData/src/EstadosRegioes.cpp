#include "EstadosRegioes.h"

#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kTabUf{
    .Tabela = "tbTabUf",
    .Raiz = "TABUF",
    .Chave = "SIGLA_EST",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .FocoAoIncluir = false,
    .GradeIncluir = true,
    .ChaveFixa = false,
    .Duplicada = "Sigla já cadastrada.",
    .GuardaDescricao = true,
    .LogTela = "CADASTRO DE UF",
    .ChaveLog = "CODIGO",
    .Referencias = {{"CIDADE", "COD_EST", " Estado Utilizado no Cadastro de Cep... Não é possivel exclui-lo", true,
                     "Eliminação de Registro"}},
    .ReferenciasAntes = true,
    .TituloExclusao = "Eliminação de Registro",
    .NaoPadrao = false,
    .AvisoVazio = "Todos as UF já foram excluidas!",
    .Relatorio = "WCadUf",
};

const TCadastroMembro kRegiao{
    .Tabela = "tbRegiao",
    .Raiz = "REGIAO",
    .Chave = "REGIAO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .Insere = true,
    .GradeIncluir = true,
    .Proximo = 3,
    .Duplicada = "",
    .LogTela = "CADASTRO TABELA DE PREÇO",
    .LogExclusao = "EXCLUSAO TABELA DE PRECO ",
    .Referencias = {{"TABPRECO", "REGIAO", "Tabela com Preço Cadastrado. Impossível Excluir."}},
    .TituloExclusao = "Eliminação de Registro",
    .NaoPadrao = false,
    .Relatorio = "WCadRegiao",
};

}  // namespace

// ---------------------------------------------------------------- states
VX_LAYOUT_INHERITED(TfmTabUf, TfmCadastro,
                    VX_MEMBERS(DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit7, DBEdit9, edtPais, PqPais)
                    VX_HANDLERS(FormCreate, DBEdit2Exit, DBEdit9Change, PqPaisFechaPesquisa))

TfmTabUf::TfmTabUf(TComponent* AOwner) : TfmCadastro(AOwner, kTabUf) { LoadLayout(this); }

void TfmTabUf::FormCreate(TObject* Sender) {
  TfmCadastro::FormCreate(Sender);
  PqPesquisa->BuscaSQL().SetText("SELECT SIGLA_EST, DESCRICAO FROM " + Funcoes::DBLocal("TABUF") + " WHERE 1 = 1 ");
}

void TfmTabUf::NovoRegistro() { Foca(DBEdit2->Name()); }

// A state name that exists is refused while including.
void TfmTabUf::DBEdit2Exit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  const String nome = Trim(DBEdit2->Text());
  if (nome.empty() || !Funcoes::ExisteChave("TABUF", "DESCRICAO", nome)) return;
  Mensagem("Estado já cadastrado.", MB_ICONINFORMATION);
  SetActiveControl(DBEdit2);
}

void TfmTabUf::DBEdit9Change(TObject*) {
  if (!Dados()) return;
  const String codigo = Trim(DBEdit9->Text());
  edtPais->SetText(codigo.empty() ? String() : Funcoes::BuscaChave("PAIS", "COD_PAIS", "NOME_PAIS", codigo).AsString());
}

void TfmTabUf::PqPaisFechaPesquisa(TObject*) {
  if (!EmEntrada()) return;
  Dados()->FieldByName("COD_PAIS")->SetAsString(PqPais->RetornoPesquisa("COD_PAIS").AsString());
}

bool TfmTabUf::Valida() {
  if (Trim(Dados()->FieldByName("DESCRICAO")->AsString()).empty()) {
    Mensagem("Nome inválido.", MB_ICONINFORMATION);
    Foca(DBEdit2->Name());
    return false;
  }
  if (Trim(Dados()->FieldByName("SIGLA_EST")->AsString()).empty()) {
    Mensagem("Sigla inválida.", MB_ICONINFORMATION);
    Foca(DBEdit1->Name());
    return false;
  }
  if (Trim(DBEdit4->Text()).empty()) Dados()->FieldByName("ALIQUOTA")->SetAsFloat(0);
  return true;
}

// The code, the state and its rates: as the edits show them on include and alter, in plain decimal
// form on delete.
String TfmTabUf::TextoLog(Funcoes::TOperacaoLog op, const String&) {
  TDataSet* t = Dados();
  auto numero = [&](const char* campo, TDBEdit* edit) {
    return op == Funcoes::oplExclusao ? FloatToStr(t->FieldByName(campo)->AsFloat()) : edit->Text();
  };
  const String inicio = op == Funcoes::oplInclusao    ? "INCLUSAO DE UF "
                        : op == Funcoes::oplAlteracao ? "ALTERACAO DE UF "
                                                      : "EXCLUSAO DE UF ";
  return inicio + t->FieldByName("CODIGO")->AsString() + " " + t->FieldByName("SIGLA_EST")->AsString() + " ALIQ. " +
         numero("ALIQUOTA", DBEdit4) + " ALIQ. INT. " + numero("ALIQ_INT", DBEdit5) + " FCP. " +
         numero("PERC_FCP", DBEdit7);
}

// ---------------------------------------------------------------- regions
VX_LAYOUT_INHERITED(TFmCadRegiao, TfmCadastro, VX_MEMBERS(DBEdit2, DBCheckBox1) VX_HANDLERS())

TFmCadRegiao::TFmCadRegiao(TComponent* AOwner) : TfmCadastro(AOwner, kRegiao) { LoadLayout(this); }

// A description is required; one region only is the default price table.
bool TFmCadRegiao::Valida() {
  if (Trim(Dados()->FieldByName("DESCRICAO")->AsString()).empty()) {
    Mensagem("Descrição inválida.", MB_ICONINFORMATION);
    Foca(DBEdit2->Name());
    return false;
  }
  if (Dados()->FieldByName("PADRAO")->AsString() != "S") return true;
  const String padrao = Funcoes::BuscaChave("REGIAO", "PADRAO", "REGIAO", "S").AsString();
  if (padrao.empty() || padrao == Dados()->FieldByName("REGIAO")->AsString()) return true;
  Mensagem("Já existe uma tabela marcada como padrão.", MB_ICONINFORMATION);
  Foca(DBCheckBox1->Name());
  return false;
}

String TFmCadRegiao::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  if (op == Funcoes::oplExclusao) return TfmCadastro::TextoLog(op, chave);
  return String(op == Funcoes::oplInclusao ? "INCLUSAO TABELA DE PREÇO " : "ALTERACAO TABELA DE PREÇO ") + chave +
         " PADRAO " + (Dados()->FieldByName("PADRAO")->AsString() == "S" ? "S" : "N");
}
