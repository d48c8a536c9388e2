#include "CadContaClasse.h"

#include <array>

#include "Contabilidade.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Contabilidade;

namespace {

// Rows are told apart by all their columns: no column alone is a key.
constexpr const char* kColunas = "CONTA;HISTORICO;CLASSE;CARTEIRA;OCORRENCIA;CODCLI;CONTA_CONT";

const TCadastroMembro kContaClasse{
    .Tabela = "TbClasseConta",
    .Propria = true,
    .Ordem = kColunas,
    .Raiz = "CLASSE_CONTA",
    .Chave = "CONTA",
    .EdChave = "DBEdtConta",
    .EdAlterar = "DBEdtConta",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .ChaveFixa = false,
    .Duplicada = "",
    .PrendeChaveVazia = false,
    .TituloExclusao = "Eliminação de Registro",
};

// A key field: the table and column its value must exist in, the column described beside it, the
// message for a missing value.
struct TCampoChave {
  const char *campo, *raiz, *coluna, *descricao, *mensagem;
};
constexpr TCampoChave kCampos[] = {
    {"CONTA", "CADCONTA", "CONTA", "", "Conta inválida."},
    {"HISTORICO", "HISTCP", "HISTORICO", "DESCRICAO", "Histórico não cadastrado."},
    {"CLASSE", "SUBGRUPO", "CODIGO", "DESCRICAO", "Classe inválida."},
    {"CARTEIRA", "CARTEIRA", "CARTEIRA", "DESCRICAO", "Carteira inválida."},
    {"OCORRENCIA", "OCORRENCIA", "CODIGO", "DESCRICAO", "Ocorrência inválida."},
    {"CODCLI", "ENTIDADE", "CODCLI", "NOME", "Entidade inválida."},
};

}  // namespace

VX_LAYOUT_INHERITED(TFmCadContaClasse, TfmCadastro,
                    VX_MEMBERS(DBEdtConta, DBEdtHistorico, DBEdtClasse, DBEdtCarteira, DBEdtOcorrencia, DBEdtCodCli,
                               DBEdtContaCont, EdtDescHistorico, EdtDescClasse, EdtDescCarteira, EdtDescOcorrencia,
                               EdtNomeEntidade, EdtDescContaCont, CbTipoConta, PqConta, PqHistorico, PqClasse,
                               PqCarteira, PqOcorrencia, PqEntidade, PqContaCont)
                        VX_HANDLERS(CampoChange, CampoExit, DBEdtContaContChange, DBEdtContaContExit,
                                    CbTipoContaChange, PqCampoFechaPesquisa, PqRegraFechaPesquisa,
                                    DBGrid1TitleClickTodas))

TFmCadContaClasse::TFmCadContaClasse(TComponent* AOwner) : TfmCadastro(AOwner, kContaClasse) { LoadLayout(this); }

namespace {

// The edit, description and search of each key field, in the order of kCampos.
struct TControlesCampo {
  TDBEdit* edit;
  TEdit* descricao;
  TPesquisa* pesquisa;
};
std::array<TControlesCampo, std::size(kCampos)> Controles(TFmCadContaClasse* f) {
  return {{{f->DBEdtConta, nullptr, f->PqConta},
           {f->DBEdtHistorico, f->EdtDescHistorico, f->PqHistorico},
           {f->DBEdtClasse, f->EdtDescClasse, f->PqClasse},
           {f->DBEdtCarteira, f->EdtDescCarteira, f->PqCarteira},
           {f->DBEdtOcorrencia, f->EdtDescOcorrencia, f->PqOcorrencia},
           {f->DBEdtCodCli, f->EdtNomeEntidade, f->PqEntidade}}};
}

}  // namespace

void TFmCadContaClasse::MostraRegistro() {
  for (TObject* e : {DBEdtHistorico, DBEdtClasse, DBEdtCarteira, DBEdtOcorrencia, DBEdtCodCli}) CampoChange(e);
  DBEdtContaContChange(DBEdtContaCont);
}

// The referenced row's description beside a key field, as it changes.
void TFmCadContaClasse::CampoChange(TObject* Sender) {
  if (!Dados()) return;
  const auto controles = Controles(this);
  for (size_t i = 0; i < std::size(controles); ++i) {
    if (controles[i].edit != Sender || !controles[i].descricao) continue;
    const TCampoChave& c = kCampos[i];
    const String valor = Trim(controles[i].edit->Text());
    controles[i].descricao->SetText(
        valor.empty() ? String() : Funcoes::BuscaChave(c.raiz, c.coluna, c.descricao, valor).AsString());
  }
}

// Leaving a key field: "0" passes; empty opens the search; a value missing from its table is told and
// the search opened (the history keeps the focus instead). The field checks only warn.
void TFmCadContaClasse::CampoExit(TObject* Sender) {
  if (!Dados() || !EmEntrada() || FocusTarget() == SbDesistir) return;
  const auto controles = Controles(this);
  for (size_t i = 0; i < std::size(controles); ++i) {
    if (controles[i].edit != Sender) continue;
    const TCampoChave& c = kCampos[i];
    const String valor = Trim(controles[i].edit->Text());
    if (valor == "0") return;
    if (valor.empty()) return controles[i].pesquisa->AbrePesquisa();
    if (Funcoes::ExisteChave(c.raiz, c.coluna, valor)) return;
    Mensagem(c.mensagem, MB_OK | MB_ICONINFORMATION);
    if (controles[i].edit == DBEdtHistorico)
      SetActiveControl(DBEdtHistorico);
    else
      controles[i].pesquisa->AbrePesquisa();
  }
}

void TFmCadContaClasse::PqCampoFechaPesquisa(TObject* Sender) {
  if (!Dados() || !EmEntrada()) return;
  const auto controles = Controles(this);
  for (size_t i = 0; i < std::size(controles); ++i)
    if (controles[i].pesquisa == Sender) {
      const String v = Trim(controles[i].pesquisa->RetornoPesquisa(kCampos[i].coluna).AsString());
      if (!v.empty()) Dados()->FieldByName(kCampos[i].campo)->SetAsString(v);
    }
  if (Sender == PqContaCont) {
    const String v = Trim(PqContaCont->RetornoPesquisa("CODIGO").AsString());
    if (!v.empty()) Dados()->FieldByName("CONTA_CONT")->SetAsString(v);
  }
}

// The result: a posting structure when a structure has the code, else an account of the chart.
void TFmCadContaClasse::DBEdtContaContChange(TObject*) {
  if (!Dados()) return;
  const String codigo = Trim(DBEdtContaCont->Text());
  const bool estrutura = Funcoes::ExisteChave("NAT_CONTA", "CODIGO", codigo);
  CbTipoConta->SetItemIndex(estrutura ? 1 : 0);
  CbTipoContaChange(CbTipoConta);
  EdtDescContaCont->SetText(estrutura ? Funcoes::BuscaChave("NAT_CONTA", "CODIGO", "DESCRICAO", codigo).AsString()
                                      : DescricaoConta(codigo));
}

void TFmCadContaClasse::CbTipoContaChange(TObject*) {
  PqContaCont->BuscaTabela = CbTipoConta->ItemIndex() == 1 ? "NAT_CONTA" : "CONTA_CONT";
}

void TFmCadContaClasse::DBEdtContaContExit(TObject*) {
  if (!Dados() || !EmEntrada() || FocusTarget() == SbDesistir) return;
  const String codigo = Trim(DBEdtContaCont->Text());
  if (codigo.empty()) return PqContaCont->AbrePesquisa();
  const bool estrutura = CbTipoConta->ItemIndex() == 1;
  if (Funcoes::ExisteChave(estrutura ? "NAT_CONTA" : "CONTA_CONT", "CODIGO", codigo)) return;
  Mensagem(estrutura ? "Estrutura contábil inválida." : "Conta contábil inválida.", MB_OK | MB_ICONINFORMATION);
  PqContaCont->AbrePesquisa();
}

// The row chosen in the search, found by all its columns.
void TFmCadContaClasse::PqRegraFechaPesquisa(TObject*) {
  std::vector<Variant> valores;
  for (const String& c : SplitFieldNames(kColunas)) valores.push_back(PqPesquisa->RetornoPesquisa(c));
  Dados()->Locate(kColunas, valores);
}

// Ordered by the column clicked, then by the others: the table writes its rows back by the columns it
// is ordered by.
void TFmCadContaClasse::DBGrid1TitleClickTodas(TColumn* Column) {
  if (!Column || Column->FieldName().empty()) return;
  String ordem = Column->FieldName();
  for (const String& c : SplitFieldNames(kColunas))
    if (!SameText(c, Column->FieldName())) ordem += ";" + c;
  Dados()->SetIndexFieldNames(ordem);
}
