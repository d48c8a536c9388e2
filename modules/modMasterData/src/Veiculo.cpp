#include "Veiculo.h"

#include <cmath>

#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kVeiculo{
    .Tabela = "TbVeiculo",
    .Raiz = "VEICULO",
    .Chave = "PLACA",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeAlterar = false,
    .LogTela = "CADASTRO DE FROTA",
    .LogInclusao = "INCLUSAO DO VEICULO ",
    .LogAlteracao = "ALTERACAO DO VEICULO ",
    .LogExclusao = "EXCLUSAO DO VEICULO ",
};


}  // namespace

VX_LAYOUT_INHERITED(TfmVeiculo, TfmCadastro,
                    VX_MEMBERS(DBEdit4, edtCidade, cbRodado, cbCarroceria, PqCep, QryCidade)
                    VX_HANDLERS(FormCreate, FormClose, DBEdit4Change, DBEdit4Exit, PqCepFechaPesquisa))

TfmVeiculo::TfmVeiculo(TComponent* AOwner) : TfmCadastro(AOwner, kVeiculo) { LoadLayout(this); }

void TfmVeiculo::FormCreate(TObject* Sender) {
  TfmCadastro::FormCreate(Sender);
  Tabela->AbreTabela("tbCep");
  const String cep = Funcoes::DBLocal("CADCEP"), cidade = Funcoes::DBLocal("CIDADE");
  PqCep->BuscaSQL().SetText("SELECT * FROM (SELECT C.CEP, D.NOME_CID, D.COD_CID, D.REGIAO FROM " + cep + " C LEFT JOIN " +
                            cidade + " D ON D.COD_CID = C.COD_CID) PESQUISA WHERE 1 = 1");
  QryCidade->SQL().SetText("SELECT D.NOME_CID, D.COD_EST FROM " + cep + " C LEFT JOIN " + cidade +
                           " D ON D.COD_CID = C.COD_CID WHERE C.CEP = :CEP");
  anterior_ = Dados()->AfterScroll;
  Dados()->AfterScroll = [this](TDataSet* d) {
    if (anterior_) anterior_(d);
    AtualizaCampos(d);
  };
  ligado_ = true;
  DBEdit4Change(DBEdit4);
}

// The shared table outlives the screen: it gets its own handler back.
void TfmVeiculo::Desliga() {
  if (ligado_ && Dados()) Dados()->AfterScroll = anterior_;
  ligado_ = false;
}

void TfmVeiculo::BeforeDestruction() {
  Desliga();
  TfmCadastro::BeforeDestruction();
}

void TfmVeiculo::FormClose(TObject* Sender, TCloseAction& Action) {
  Desliga();
  Tabela->FechaTabela("tbCep");
  TfmCadastro::FormClose(Sender, Action);
}

void TfmVeiculo::AtualizaCampos(TDataSet* DataSet) {
  if (!Dados()) return;
  const String rodado = Trim(DataSet->FieldByName("RODADO")->AsString());
  const String carroceria = Trim(DataSet->FieldByName("CARROCERIA")->AsString());
  const int r = rodado.empty() ? -1 : StrToIntDef(rodado, 0) - 1;
  const int c = carroceria.empty() ? -1 : StrToIntDef(carroceria, -1);
  cbRodado->SetItemIndex(r >= 0 && r < cbRodado->Items().Count() ? r : -1);
  cbCarroceria->SetItemIndex(c >= 0 && c < cbCarroceria->Items().Count() ? c : -1);
}

// The city and state of the postal code beside it.
void TfmVeiculo::DBEdit4Change(TObject*) {
  if (!Dados()) return;
  const String cep = Trim(DBEdit4->Text());
  String texto;
  if (!cep.empty()) {
    QryCidade->Close();
    QryCidade->ParamByName("CEP")->SetAsString(cep);
    QryCidade->Open();
    if (!QryCidade->IsEmpty())
      texto = QryCidade->FieldByName("NOME_CID")->AsString() + " - " + QryCidade->FieldByName("COD_EST")->AsString();
    QryCidade->Close();
  }
  edtCidade->SetText(texto);
}

// An empty code opens the search; one that CADCEP lacks is refused. Giving up is never held back.
void TfmVeiculo::DBEdit4Exit(TObject*) {
  if (!EmEntrada() || FocusTarget() == SbDesistir) return;
  const String cep = Trim(DBEdit4->Text());
  if (cep.empty()) {
    PqCep->AbrePesquisa();
    return;
  }
  if (Funcoes::ExisteChave("CADCEP", "CEP", cep)) return;
  Mensagem("Cidade inválida.", MB_ICONINFORMATION);
  SetActiveControl(DBEdit4);
}

void TfmVeiculo::PqCepFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("CEP")->SetAsString(PqCep->RetornoPesquisa("CEP").AsString());
}

void TfmVeiculo::NovoRegistro() { Dados()->FieldByName("TARA")->SetAsFloat(0); }

bool TfmVeiculo::Valida() {
  if (cbRodado->ItemIndex() < 0) {
    Mensagem("Rodado inválido.", MB_ICONINFORMATION);
    SetActiveControl(cbRodado);
    return false;
  }
  if (cbCarroceria->ItemIndex() < 0) {
    Mensagem("Carroceria inválida.", MB_ICONINFORMATION);
    SetActiveControl(cbCarroceria);
    return false;
  }
  TField* tara = Dados()->FieldByName("TARA");
  tara->SetAsFloat(std::round(tara->AsFloat() * 1000.0) / 1000.0);
  Dados()->FieldByName("RODADO")->SetAsString(cbRodado->Text().substr(0, 2));
  Dados()->FieldByName("CARROCERIA")->SetAsString(cbCarroceria->Text().substr(0, 2));
  return true;
}
