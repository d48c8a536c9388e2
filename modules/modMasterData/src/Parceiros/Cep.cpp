#include "Cep.h"

#include "DadosParceiros.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/Cep.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXTable.h"
#include "VXDatabase.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kCep{
    .Tabela = "tbCep",
    .Ordem = "CEP",
    .Raiz = "CADCEP",
    .Chave = "CEP",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .Duplicada = "CEP já Cadastrado.",
    .LimpaDuplicada = true,
    .ChaveVazia = "CEP Inválido.",
    .LogTela = "CADASTRO DE CEP",
    .ConfirmaExclusao = "Deseja eliminar este Registro?",
    .NaoPadrao = false,
};

// A row referring to a postal code keeps it.
struct UsoCep {
  const char* raiz;
  const char* coluna;
  const char* mensagem;
};
const UsoCep kUsos[] = {
    {"ENTIDADE", "CEP", "CEP Utilizado na Tabela Cliente. Não é possível excluí-lo."},
    {"ENTIDADE", "CEP_COB", "CEP Utilizado na Tabela Cliente. Não é possível excluí-lo."},
    {"ENTIDADE", "CEP_ENT", "CEP Utilizado na Tabela Cliente. Não é possível excluí-lo."},
    {"TABTRAN", "CEP", "CEP Utilizado na Tabela Transporte. Não é possível excluí-lo."},
    {"PESSOAL", "CEP", "CEP Utilizado na Tabela Pessoal. Não é possivel excluí-lo."},
};

// Turns the wait message off however the block is left.
struct Espera {
  Espera(TObject* sender, const String& texto) { Funcoes::Ocupado(true, sender, true, texto); }
  ~Espera() { Funcoes::Ocupado(false, nullptr, true); }
};

}  // namespace

VX_LAYOUT_INHERITED(TfmCep, TfmCadastro,
                    VX_MEMBERS(DBEdit1, DBEdit2, DBEdit3, DBEdit4, Edit2, btnConsCEP, PqCidade)
                    VX_HANDLERS(FormCreate, FormShow, FormClose, SbConfirmarClick, SbDesistirClick, BtExcluirClick,
                                DBEdit2Change, DBEdit2Exit, PqCidadeFechaPesquisa, btnConsCEPClick))

TfmCep::TfmCep(TComponent* AOwner) : TfmCadastro(AOwner, kCep) { LoadLayout(this); }

void TfmCep::FormCreate(TObject* Sender) {
  TfmCadastro::FormCreate(Sender);
  Tabela->AbreTabela("tbTabUf");
  const String cep = Funcoes::DBLocal("CADCEP"), cidade = Funcoes::DBLocal("CIDADE");
  PqPesquisa->BuscaSQL().SetText("SELECT * FROM (SELECT CADCEP.CEP, CIDADE.COD_CID, CIDADE.NOME_CID, CIDADE.COD_EST FROM " +
                                 cep + " CADCEP LEFT JOIN " + cidade +
                                 " CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID)) PESQUISA WHERE 1=1 ");
  PqCidade->BuscaSQL().SetText("SELECT NOME_CID, COD_EST, COD_CID FROM " + cidade);
  anterior_ = Dados()->BeforeDelete;
  Dados()->BeforeDelete = [this](TDataSet* d) { TabCepBeforeDelete(d); };
  ligado_ = true;
  DBEdit2Change(DBEdit2);
}

void TfmCep::Desliga() {
  if (ligado_ && Dados()) Dados()->BeforeDelete = anterior_;
  ligado_ = false;
}

void TfmCep::BeforeDestruction() {
  Desliga();
  TfmCadastro::BeforeDestruction();
}

void TfmCep::FormShow(TObject*) {
  btnConsCEP->SetVisible(DBEdit1->Enabled());
  if (FormStyle() == fsStayOnTop && DBEdit2->CanFocus()) SetActiveControl(DBEdit2);
}

void TfmCep::FormClose(TObject* Sender, TCloseAction& Action) {
  Desliga();
  Tabela->FechaTabela("tbTabUf");
  TfmCadastro::FormClose(Sender, Action);
}

String TfmCep::TextoLog(Funcoes::TOperacaoLog, const String& chave) {
  const String cidade = Dados()->FieldByName("COD_CID")->AsString();
  const bool existe = Funcoes::ExisteChave("CADCEP", "CEP", chave);
  return String(existe ? "ALTERACAO DO CEP: " : "INCLUSAO DO CEP: ") + chave + " - " + cidade;
}

// In the pop-up use the screen ends with the entry.
void TfmCep::SbConfirmarClick(TObject* Sender) {
  TfmCadastro::SbConfirmarClick(Sender);
  if (EmEntrada()) return;
  Dados()->Refresh();
  Dados()->First();
  if (FormStyle() == fsStayOnTop) Close();
}

void TfmCep::SbDesistirClick(TObject* Sender) {
  TfmCadastro::SbDesistirClick(Sender);
  if (FormStyle() == fsStayOnTop) Close();
}

// No audit row; the checks run in the table's before-delete event.
void TfmCep::BtExcluirClick(TObject*) {
  if (Dados()->IsEmpty()) return;
  if (Mensagem("Deseja eliminar este Registro?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) != IDYES) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Dados()->Delete();
    db.CommitRetaining();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

void TfmCep::TabCepBeforeDelete(TDataSet* DataSet) {
  if (anterior_) anterior_(DataSet);
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) Abort();
  const String cep = DataSet->FieldByName("CEP")->AsString();
  for (const UsoCep& u : kUsos)
    if (Funcoes::ExisteChave(u.raiz, u.coluna, cep)) {
      Mensagem(u.mensagem, MB_ICONERROR);
      Abort();
    }
}

void TfmCep::DBEdit2Change(TObject*) {
  if (Dados()) Edit2->SetText(parceiros::Descricao("CIDADE", "COD_CID", "NOME_CID", DBEdit2->Text()));
}

void TfmCep::DBEdit2Exit(TObject*) {
  if (!EmEntrada() || FocusTarget() == SbDesistir) return;
  const String codigo = Trim(DBEdit2->Text());
  if (!codigo.empty() && Funcoes::ExisteChave("CIDADE", "COD_CID", codigo)) return;
  Mensagem("Cidade Inválida.", MB_ICONINFORMATION);
  if (DBEdit2->CanFocus()) SetActiveControl(DBEdit2);
}

void TfmCep::PqCidadeFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("COD_CID")->SetAsString(PqCidade->RetornoPesquisa("COD_CID").AsString());
}

// The postal-code web service fills the row being entered; a city it names that CIDADE lacks is
// registered at once.
void TfmCep::btnConsCEPClick(TObject* Sender) {
  if (!EmEntrada()) return;
  const String cep = Trim(DBEdit1->Text());
  if (cep.empty()) return;
  try {
    Espera espera(Sender, "Consultando dados do CEP...");
    const Funcoes::TEnderecoCep e = Funcoes::ConsultaCep(cep);
    Dados()->FieldByName("LOGR_CEP")->SetAsString(e.Logradouro);
    Dados()->FieldByName("BAIRRO")->SetAsString(e.Bairro);
    Dados()->FieldByName("COD_CID")->SetAsString(e.Ibge);
    Edit2->SetText(e.Localidade);
    Funcoes::GravaCidadeCep(e);
  } catch (const std::exception& ex) {
    Application->ShowException(ex);
  }
}

void TfmCep::Popup(const String& Cep, TForm* Chamador) {
  TfmCep* f = CreateForm<TfmCep>(Application);
  f->SetVisible(false);
  f->SetWindowState(wsNormal);
  f->SetPosition(poMainFormCenter);
  f->SetFormStyle(fsStayOnTop);
  if (Chamador) Chamador->SetWindowState(wsMaximized);
  f->BtincluirClick(f->Btincluir);
  Tabela->tbCep->FieldByName("CEP")->SetAsString(Cep);
  f->DBEdit1->SetEnabled(false);
  f->ShowModal();
  f->Free();
}
