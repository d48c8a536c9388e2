#include "Representante.h"

#include "Cep.h"
#include "DadosParceiros.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using parceiros::Texto;

namespace {

const TCadastroMembro kRepresentante{
    .Tabela = "tbRepresentante",
    .Ordem = "CODREP",
    .Raiz = "REPRESEN",
    .Chave = "CODREP",
    .EdChave = "dbcodigo",
    .EdAlterar = "dbrepres",
    .GradeIncluir = true,
    .Proximo = 4,
    .ProximoAoIncluir = true,
    .ChaveVazia = "Código inválido.",
    .LogTela = "CADASTRO DE REPRESENTANTES",
    .LogExclusao = "EXCLUSAO DO REPRESENTANTE ",
    .Referencias = {{"ENTIDADE", "CODREP", "Impossível Excluir \nRepresentante usado na Tabela de Clientes."},
                    {"RECEBER", "CODREP", "Impossível Excluir \nRepresentante usado na tabela de Contas a Receber."}},
    .ConfirmaExclusao = "Deseja eliminar este Registro?",
    .NaoPadrao = false,
    .AvisoVazio = "Todos os Representantes já foram excluídos.",
    .Ocupado = true,
    .Relatorio = "WCadRepresentante",
};

}  // namespace

VX_LAYOUT_INHERITED(TfmRepresentante, TfmCadastro,
                    VX_MEMBERS(dbcodigo, dbrepres, DbCPF, dbicpf, dbcep, dbregiao, EdtCodEnt, EdtCodGrupo, dbcomi1,
                               dbcomi2, dbcomi3, dbcomi4, CidCliente, UFCliente, edt_regdesc, EdtNomeEnt, EdtDescGrupo,
                               CbTipoRep, PqCep, PqRegiao, PqEntidade, PqGrupo)
                    VX_HANDLERS(FormCreate, FormClose, dbcodigoChange, dbcodigoExit, DbCPFExit, dbcepChange,
                                dbcepExit, PqCepFechaPesquisa, dbregiaoChange, dbregiaoExit, PqRegiaoFechaPesquisa,
                                EdtCodEntChange, EdtCodEntExit, PqEntidadeFechaPesquisa, EdtCodGrupoChange,
                                EdtCodGrupoExit, PqGrupoFechaPesquisa))

TfmRepresentante::TfmRepresentante(TComponent* AOwner) : TfmCadastro(AOwner, kRepresentante) { LoadLayout(this); }

void TfmRepresentante::FormCreate(TObject* Sender) {
  Tabela->AbreTabela("tbCep");
  TfmCadastro::FormCreate(Sender);
}

void TfmRepresentante::FormClose(TObject* Sender, TCloseAction& Action) {
  TfmCadastro::FormClose(Sender, Action);
  Tabela->FechaTabela("tbCep");
}

void TfmRepresentante::MostraRegistro() {
  dbcodigoChange(dbcodigo);
  dbcepChange(dbcep);
}

void TfmRepresentante::NovoRegistro() {
  Dados()->FieldByName("ATIVO")->SetAsString("S");
  Dados()->FieldByName("TIPO")->SetAsString("1");
}

// A code that exists is replaced by the next one of the counter.
void TfmRepresentante::dbcodigoExit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  const String codigo = Trim(dbcodigo->Text());
  if (codigo.empty() || !Funcoes::ExisteChave("REPRESEN", "CODREP", codigo)) return;
  Mensagem("Já existe este código cadastrado.", MB_ICONINFORMATION);
  Dados()->FieldByName("CODREP")->SetAsString(Funcoes::Proximo("REPRESEN", "CODREP", 4));
}

void TfmRepresentante::dbcodigoChange(TObject*) {
  if (!Dados()) return;
  const int i = StrToIntDef(Trim(Dados()->FieldByName("TIPO_REP")->AsString()), 0);
  CbTipoRep->SetItemIndex(i >= 0 && i < CbTipoRep->Items().Count() ? i : 0);
}

bool TfmRepresentante::Valida() {
  if (Trim(dbrepres->Text()).empty()) {
    Mensagem("Nome inválido.", MB_ICONINFORMATION);
    Foca("dbrepres");
    return false;
  }
  if (Trim(DbCPF->Text()).empty() && Trim(dbicpf->Text()).empty()) {
    Mensagem("CNPJ ou CPF inválido.", MB_ICONINFORMATION);
    Foca("DbCPF");
    return false;
  }
  TDataSet* d = Dados();
  d->FieldByName("TIPO_REP")->SetAsString(IntToStr(std::max(CbTipoRep->ItemIndex(), 0)));
  for (auto [edit, coluna] : {std::pair{dbcomi1, "COMISSAO"}, std::pair{dbcomi2, "COMISSAO2"},
                              std::pair{dbcomi3, "COMISSAO3"}, std::pair{dbcomi4, "COMISSAO4"}})
    if (Trim(edit->Text()).empty()) d->FieldByName(coluna)->SetAsFloat(0);
  return true;
}

// The audit text follows whether the code is already stored, not the table's state.
String TfmRepresentante::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  if (op == Funcoes::oplExclusao) return TfmCadastro::TextoLog(op, chave);
  const bool existe = Funcoes::ExisteChave("REPRESEN", "CODREP", chave);
  return String(existe ? "ALTERACAO DO REPRESENTANTE " : "CADASTRO DO REPRESENTANTE ") + chave;
}

void TfmRepresentante::DbCPFExit(TObject*) {
  if (!Dados() || FocusTarget() == SbDesistir) return;
  if (Mensagem("Deseja buscar as informações no Cadastro de Parceiros?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) !=
      IDYES)
    return;
  auto r = parceiros::Consulta("SELECT INSCRICAO, ENDERECO, CEP, BAIRRO, TELEFONE, FAX, EMAIL, NOME, OBS FROM " +
                                   Funcoes::DBLocal("ENTIDADE") + " WHERE CNPJ = :CNPJ",
                               {{"CNPJ", DbCPF->Text()}});
  if (r.empty() || !EmEntrada()) return;
  const char* const colunas[] = {"INSCRICAO", "ENDERECO", "CEP", "BAIRRO", "TELEFONE", "FAX", "EMAIL", "NOME", "OBS"};
  for (size_t i = 0; i < std::size(colunas); ++i) {
    TField* f = Dados()->FieldByName(colunas[i]);
    const String v = i == 8 ? (r[0][i].IsNull() ? String() : r[0][i].AsString()) : Texto(r[0][i]);
    f->SetAsString(f->Size() > 0 ? v.substr(0, size_t(f->Size())) : v);
  }
}

void TfmRepresentante::dbcepChange(TObject*) {
  if (!Dados()) return;
  const auto [cidade, uf] = parceiros::CidadeDoCep(dbcep->Text());
  CidCliente->SetText(cidade);
  UFCliente->SetText(uf);
}

void TfmRepresentante::dbcepExit(TObject*) {
  if (!EmEntrada() || FocusTarget() == SbDesistir) return;
  const String cep = Trim(dbcep->Text());
  if (cep.empty())
    PqCep->AbrePesquisa();
  else if (!Funcoes::ExisteChave("CADCEP", "CEP", cep))
    CadastraCEP(cep);
  dbcepChange(dbcep);
}

void TfmRepresentante::CadastraCEP(const String& Cep) {
  if (Mensagem("CEP não cadastrado. Deseja Cadastrar?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) return;
  TfmCep::Popup(Cep, this);
  if (dbcep->CanFocus()) SetActiveControl(dbcep);
}

void TfmRepresentante::PqCepFechaPesquisa(TObject*) {
  if (!EmEntrada()) return;
  Dados()->FieldByName("CEP")->SetAsString(PqCep->RetornoPesquisa("CEP").AsString());
  if (dbcep->CanFocus()) SetActiveControl(dbcep);
}

void TfmRepresentante::dbregiaoChange(TObject*) {
  if (Dados()) edt_regdesc->SetText(parceiros::Descricao("REGIAO", "REGIAO", "DESCRICAO", dbregiao->Text()));
}
void TfmRepresentante::dbregiaoExit(TObject*) {
  if (EmEntrada() && FocusTarget() != SbDesistir && Trim(dbregiao->Text()).empty()) PqRegiao->AbrePesquisa();
}
void TfmRepresentante::PqRegiaoFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("REGIAO")->SetAsString(PqRegiao->RetornoPesquisa("REGIAO").AsString());
}

void TfmRepresentante::EdtCodEntChange(TObject*) {
  if (Dados()) EdtNomeEnt->SetText(parceiros::Descricao("ENTIDADE", "CODCLI", "NOME", EdtCodEnt->Text()));
}
void TfmRepresentante::EdtCodEntExit(TObject*) {
  if (EmEntrada() && FocusTarget() != SbDesistir && Trim(EdtCodEnt->Text()).empty()) PqEntidade->AbrePesquisa();
}
void TfmRepresentante::PqEntidadeFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("CODCLI")->SetAsString(PqEntidade->RetornoPesquisa("CODCLI").AsString());
}

void TfmRepresentante::EdtCodGrupoChange(TObject*) {
  if (Dados()) EdtDescGrupo->SetText(parceiros::Descricao("SITCLI", "CODIGO", "DESCRICAO", EdtCodGrupo->Text()));
}
void TfmRepresentante::EdtCodGrupoExit(TObject*) {
  if (!EmEntrada() || FocusTarget() == SbDesistir) return;
  const String c = Trim(EdtCodGrupo->Text());
  if (c.empty()) {
    PqGrupo->AbrePesquisa();
    return;
  }
  if (Funcoes::ExisteChave("SITCLI", "CODIGO", c)) return;
  Mensagem("Tipo inválido.", MB_ICONINFORMATION);
  SetActiveControl(EdtCodGrupo);
}
void TfmRepresentante::PqGrupoFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("GRUPO")->SetAsString(PqGrupo->RetornoPesquisa("CODIGO").AsString());
}
