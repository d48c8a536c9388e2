// The partner register's edits of codes of other registers (descriptions, existence, searches), the
// blocking right, the change log on F3, the representatives' rates and the certificates held.
#include "DadosParceiros.h"
#include "Entidade.h"
#include "FuncaoRec.h"
#include "Funcoes/ConsultaLog.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using parceiros::Texto;

namespace {

// A code edit of another register: what it shows beside it, what a code it lacks is told, and the
// search it opens when left empty.
struct CodigoRegistro {
  const char* edit;
  const char* coluna;     // of ENTIDADE
  const char* raiz;       // the register
  const char* chave;      // its key
  const char* descricao;  // the column shown beside the edit
  const char* mostra;     // the edit showing it
  const char* mensagem;   // a code that is not registered; nullptr: none
  const char* pesquisa;
  const char* retorno;    // the search's column written into the partner
  const char* filtro;     // of the search; nullptr: none
  bool pesquisaVazio;     // an empty code opens the search
  bool confereSaida;      // the exit checks anything at all
};

const CodigoRegistro kCodigos[] = {
    {"EdtCodTipo", "SIT_CLI", "SITCLI", "CODIGO", "DESCRICAO", "EdtDescTipo", "Tipo não cadastrado.", "PqTipo",
     "CODIGO", nullptr, true, true},
    {"EdtCodGrupo", "GRUPO", "GRUPO_CLI", "CODIGO", "DESCRICAO", "EdtDescGrupo", "Grupo não cadastrado.", "PqGrupo",
     "CODIGO", nullptr, true, true},
    {"EdtCodAtvd", "COD_ATVD", "ATIVIDADE", "CODIGO", "DESCRICAO", "EdtDescAtvd", "Atividade não cadastrada.",
     "PqAtividade", "CODIGO", nullptr, true, true},
    {"EdtCodMot", "COD_MOT", "MENSAGEM", "CODMEN", "DESCRICAO", "EdtDescMot", "Motivo não cadastrado.", "PqMotivo",
     "CODMEN", nullptr, true, true},
    {"EdtCodPais", "COD_PAIS", "PAIS", "COD_PAIS", "NOME_PAIS", "EdtNomePais", "País inválido.", "PqPais", "COD_PAIS",
     nullptr, true, true},
    {"EdtTab", "TABELA", "REGIAO", "REGIAO", "DESCRICAO", "EdtDescTab", nullptr, "PqTab", "REGIAO", nullptr, true,
     true},
    {"EdtCodNat", "NATUREZA", "NATUREZA", "NATUREZA", "DESCRICAO", "EdtDescNat", nullptr, "PqNatureza", "NATUREZA",
     "(ATIVO <> 'N' OR ATIVO IS NULL)", true, true},
    {"EdtCodTran", "TRANSPORTE", "TABTRAN", "CODIGO", "NOME", "EdtNomeTrans", nullptr, "PqTransp", "CODIGO", nullptr,
     true, true},
    {"EdtCodRed", "REDESP", "TABTRAN", "CODIGO", "NOME", "EdtDescRed", nullptr, "PqRedesp", "CODIGO", nullptr, false,
     false},
    {"EdtCodClasse", "CLASSE", "SUBGRUPO", "CODIGO", "DESCRICAO", "EdtDescClasse", nullptr, "PqClasse", "CODIGO",
     "(TP_CONTA <> 'T' OR TP_CONTA IS NULL)", true, true},
    {"EdtCodRep", "CODREP", "REPRESEN", "CODREP", "NOME", "EdtNomeRep", nullptr, "Pqrep", "CODREP", nullptr, true,
     true},
    {"EdtCodBan", "BANCO", "CADBAN", "BANCO", "NOME_BANCO", "EdtNomeBan", nullptr, "PqBanco", "BANCO", nullptr, true,
     true},
    {"EdtCodHis", "HISTORICO", "HISTCP", "HISTORICO", "DESCRICAO", "EdtDesHist", "Histórico não encontrado.",
     "PqHistorico", "HISTORICO", nullptr, false, true},
    {"edtSitDuplicata", "SIT_DUP", "TABSIT", "CODIGO", "DESCRICAO", "edtDescSituacao", nullptr, "PqASituacao",
     "CODIGO", nullptr, true, true},
    {"DBEdit27", "CONTAC", "CONTA_CONT", "CODIGO", "DESCRICAO", "Edit2", nullptr, "PqContaCont", "CODIGO", nullptr,
     true, true},
    {"DBEdit1", "CONTAD", "CONTA_CONT", "CODIGO", "DESCRICAO", "Edit1", nullptr, "PqContaCont2", "CODIGO", nullptr,
     true, true},
};

const CodigoRegistro* DoEdit(const String& nome) {
  for (const CodigoRegistro& c : kCodigos)
    if (SameText(nome, c.edit)) return &c;
  return nullptr;
}

const CodigoRegistro* DaPesquisa(const String& nome) {
  for (const CodigoRegistro& c : kCodigos)
    if (SameText(nome, c.pesquisa)) return &c;
  return nullptr;
}

bool Registrado(const CodigoRegistro& c, const String& codigo) {
  return Funcoes::ExisteChave(c.raiz, c.chave, codigo);
}

// Accounting postings on: fiscal ("FIN" 40) or financial ("FIN" 30).
bool ContabilLigada() {
  return Trim(Funcoes::BuscaParametro("FIN", 40)) == "S" || Trim(Funcoes::BuscaParametro("FIN", 30)) == "S";
}

}  // namespace

void TFmEntidade::PreparaCodigos() {
  for (const CodigoRegistro& c : kCodigos) {
    auto* pq = dynamic_cast<TPesquisa*>(FindComponent(c.pesquisa));
    if (!pq || c.raiz == String("REPRESEN") || c.raiz == String("GRUPO_CLI")) continue;  // set by the layout
    String sql = "SELECT * FROM " + Funcoes::DBLocal(c.raiz);
    if (c.filtro) sql += String(" WHERE ") + c.filtro;
    pq->BuscaSQL().SetText(sql);
  }
  const String trans = "SELECT TRANS.NOME, TRANS.CODIGO, TRANS.CGC, TRANS.CEP, CIDADE.NOME_CID, CIDADE.REGIAO, "
                       "CIDADE.COD_EST FROM " + Funcoes::DBLocal("TABTRAN") + " TRANS LEFT JOIN " +
                       Funcoes::DBLocal("CADCEP") + " CEP ON (CEP.CEP = TRANS.CEP) LEFT JOIN " +
                       Funcoes::DBLocal("CIDADE") + " CIDADE ON (CIDADE.COD_CID = CEP.COD_CID)";
  for (TPesquisa* p : {PqTransp, PqRedesp}) p->BuscaSQL().SetText(trans);
  PqConta->BuscaSQL().SetText("SELECT * FROM " + Funcoes::DBLocal("CADCONTA"));
  CdsCert->FieldDefs().Add("CODCLI", ftString, 1);
  CdsCert->FieldDefs().Add("CODCERT", ftString, 4);
  CdsCert->FieldDefs().Add("DESCRICAO", ftString, 60);
  CdsCert->FieldDefs().Add("DT_VALIDADE", ftDate);
  CdsCert->CreateDataSet();
}

// The description of the typed code, beside the edit.
void TFmEntidade::CodigoChange(TObject* Sender) {
  auto* edit = dynamic_cast<TDBEdit*>(Sender);
  const CodigoRegistro* c = edit && Dados() ? DoEdit(edit->Name()) : nullptr;
  if (!c) return;
  if (auto* mostra = dynamic_cast<TEdit*>(FindComponent(c->mostra)))
    mostra->SetText(parceiros::Descricao(c->raiz, c->chave, c->descricao, edit->Text()));
}

// A row shown whose codes equal those of the row before changes no edit's text: every description
// is read again for it.
void TFmEntidade::MostraDescricoes() {
  for (const CodigoRegistro& c : kCodigos) {
    auto* edit = dynamic_cast<TDBEdit*>(FindComponent(c.edit));
    auto* mostra = dynamic_cast<TEdit*>(FindComponent(c.mostra));
    if (edit && mostra) mostra->SetText(parceiros::Descricao(c.raiz, c.chave, c.descricao, edit->Text()));
  }
}

// An empty code opens its search; a code the register lacks is told where the register says so.
void TFmEntidade::CodigoExit(TObject* Sender) {
  auto* edit = dynamic_cast<TDBEdit*>(Sender);
  const CodigoRegistro* c = edit ? DoEdit(edit->Name()) : nullptr;
  if (!c || !c->confereSaida || !EmEntrada() || FocusTarget() == SbDesistir) return;
  const String codigo = Trim(edit->Text());
  const bool conta = c->raiz == String("CONTA_CONT");
  if (conta) {
    const bool usada = edit == DBEdit27 ? CbCliente->Checked() : CbFornecedor->Checked() || cbFaccao->Checked();
    if (!usada || !ContabilLigada()) return;
  }
  if (codigo.empty()) {
    if (c->pesquisaVazio)
      if (auto* pq = dynamic_cast<TPesquisa*>(FindComponent(c->pesquisa))) pq->AbrePesquisa();
    return;
  }
  String mensagem = c->mensagem ? c->mensagem : "";
  if (conta) {
    if (!Registrado(*c, codigo)) mensagem = "Conta Contábil inválida.";
  } else if (edit == EdtCodClasse) {
    const auto r = parceiros::Consulta("SELECT TP_CONTA FROM " + Funcoes::DBLocal("SUBGRUPO") + " WHERE CODIGO = :C",
                                       {{"C", codigo}});
    if (r.empty())
      mensagem = "Classe Inválida.";
    else if (Texto(r[0][0]) == "T")
      mensagem = "Não é possível fazer lançamentos em classe do Tipo Título.";
  } else if (mensagem.empty() || Registrado(*c, codigo)) {
    mensagem.clear();
  }
  if (edit == EdtCodRep) EdtCodRepExit(Sender);
  if (mensagem.empty()) return;
  Mensagem(mensagem, MB_ICONINFORMATION);
  if (edit->CanFocus()) SetActiveControl(edit);
}

void TFmEntidade::PqCodigoFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  const CodigoRegistro* c = pq ? DaPesquisa(pq->Name()) : nullptr;
  if (!c || !EmEntrada()) return;
  const String valor = pq->RetornoPesquisa(c->retorno).AsString();
  if (auto* edit = dynamic_cast<TDBEdit*>(FindComponent(c->edit)); edit && edit == EdtCodHis)
    edit->SetText(valor);
  else
    Dados()->FieldByName(c->coluna)->SetAsString(valor);
}

void TFmEntidade::PqContaFechaPesquisa(TObject*) {
  if (!EmEntrada()) return;
  Dados()->FieldByName("CONTA")->SetAsString(PqConta->RetornoPesquisa("CONTA").AsString());
  Dados()->FieldByName("AGENCIA")->SetAsString(PqConta->RetornoPesquisa("AGENCIA").AsString());
}

// Blocking and unblocking need the user's limit of kind "6"; a refusal undoes the click.
void TFmEntidade::DBCheckBox2MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  if (!EmEntrada()) return;
  if (!Funcoes::ValidaLimiteUsuario("6", 1, true, false))
    Dados()->FieldByName("BLOQUEIO")->SetAsString(DBCheckBox2->Checked() ? "N" : "S");
}

// F3: the change log of the title under the cursor in the history grid, else of the partner.
void TFmEntidade::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F3) return;
  auto* titulos = dynamic_cast<TVXDBGrid*>(FindComponent("DBGrid2"));
  if (titulos && titulos->Showing() && ActiveControl() == titulos && titulos->DataSource() &&
      titulos->DataSource()->DataSet() && titulos->DataSource()->DataSet()->Active()) {
    Funcoes::AcessaLog("RECEBER", titulos->DataSource()->DataSet()->FieldByName("numero")->AsString(), false);
    return;
  }
  Funcoes::AcessaLog("CADASTRO DE CLIENTE", EdtCodigo->Text(), false);
}

// The label "Representante": the partner's representatives and rates, written at Confirm.
void TFmEntidade::Label21Click(TObject*) {
  TDataSet* d = Dados();
  if (!EmEntrada()) return;
  const String codigo = d->FieldByName("CODCLI")->AsString();
  RecComissoes->SetCodigo(codigo);
  RecComissoes->CodCli = codigo;
  RecComissoes->CodRep = EdtCodRep->Text();
  RecComissoes->ShowModal();
  TClientDataSet& c = RecComissoes->Comissoes();
  if (c.IsEmpty()) return;
  c.First();
  d->FieldByName("CODREP")->SetAsString(c.FieldByName("CODREP")->AsString());
  d->FieldByName("COM1")->SetAsFloat(c.FieldByName("COM1")->AsFloat());
  d->FieldByName("COM2")->SetAsFloat(c.FieldByName("COM2")->AsFloat());
}

// Every certificate of the register, marked "S" where the partner holds it.
void TFmEntidade::CarregaCertificados() {
  CdsCert->EmptyDataSet();
  auto linhas = parceiros::Consulta(
      "SELECT CERT.CODCERT, CERT.DESCRICAO, EC.CODCLI, EC.DT_VALIDADE FROM " + Funcoes::DBLocal("CERTIFICADOS") +
          " CERT LEFT JOIN " + Funcoes::DBLocal("ENTIDADE_CERT") +
          " EC ON (EC.CODCERT = CERT.CODCERT AND EC.CODCLI = :C) ORDER BY CERT.CODCERT",
      {{"C", Trim(EdtCodigo->Text())}});
  for (auto& l : linhas) {
    CdsCert->Append();
    CdsCert->FieldByName("CODCLI")->SetAsString(l[2].IsNull() ? "" : "S");
    CdsCert->FieldByName("CODCERT")->SetAsString(Texto(l[0]));
    CdsCert->FieldByName("DESCRICAO")->SetAsString(Texto(l[1]));
    if (!l[3].IsNull() && l[3].AsDateTime() >= 1) CdsCert->FieldByName("DT_VALIDADE")->SetAsDateTime(l[3].AsDateTime());
    CdsCert->Post();
  }
  CdsCert->First();
}

// Rewrites the partner's certificates from the marked rows; an empty validity is the zero date.
void TFmEntidade::GravaCertificados() {
  if (CdsCert->State() == dsInsert || CdsCert->State() == dsEdit) CdsCert->Post();
  const String codigo = Trim(EdtCodigo->Text());
  const String tabela = Funcoes::DBLocal("ENTIDADE_CERT");
  parceiros::Executa("DELETE FROM " + tabela + " WHERE CODCLI = :C", {{"C", codigo}});
  for (CdsCert->First(); !CdsCert->Eof(); CdsCert->Next()) {
    if (CdsCert->FieldByName("CODCLI")->AsString() != "S") continue;
    TField* validade = CdsCert->FieldByName("DT_VALIDADE");
    parceiros::Executa("INSERT INTO " + tabela + " (CODCLI, CODCERT, DT_VALIDADE) VALUES (:C, :CERT, :V)",
                       {{"C", codigo},
                        {"CERT", CdsCert->FieldByName("CODCERT")->AsString()},
                        {"V", Variant::FromDate(validade->IsNull() ? TDateTime(0) : validade->AsDateTime())}});
  }
}
