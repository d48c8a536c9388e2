#include "CadContaCont.h"

#include "CadRateio.h"
#include "Contabil.h"
#include "Contabilidade.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Contabilidade;

namespace {

const TCadastroMembro kContaCont{
    .Tabela = "TbContaCont",
    .Propria = true,
    .Ordem = "CONTA",
    .Raiz = "CONTA_CONT",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Proximo = 6,
    .Duplicada = "Já existe Este Código Cadastrado.",
    .Relatorio = "WCadContCont",
};

}  // namespace

VX_LAYOUT_INHERITED(TFmCadContaCont, TfmCadastro,
                    VX_MEMBERS(DBEdit1, DBEdit2, CbTipo, BtRateio) VX_HANDLERS(DBEdit1Change, BtRateioClick))

TFmCadContaCont::TFmCadContaCont(TComponent* AOwner) : TfmCadastro(AOwner, kContaCont) { LoadLayout(this); }

void TFmCadContaCont::MostraRegistro() { DBEdit1Change(nullptr); }

// The type list shows the row's special-purpose type.
void TFmCadContaCont::DBEdit1Change(TObject*) {
  if (!Dados() || !Dados()->Active()) return;
  const String tipo = Campo(Dados(), "TIPO");
  int indice = -1;
  for (int i = 0; i < CbTipo->Items().Count() && indice < 0 && !tipo.empty(); ++i)
    if (Copy(CbTipo->Items()[i], 1, 2) == tipo) indice = i;
  CbTipo->SetItemIndex(indice);
}

// The type is the first two characters of the line chosen (a separator line: none); the audit row
// goes with the row.
void TFmCadContaCont::Grava(bool) {
  Dados()->FieldByName("TIPO")->SetAsString(Trim(Copy(CbTipo->Text(), 1, 2)));
  const String codigo = Campo(Dados(), "CODIGO");
  Funcoes::GeraLog("CLASSE GERANCIAL7", "Inclusao//Alteracao Classe Gerencial: " + codigo, Funcoes::oplAlteracao,
                   codigo);
  Dados()->Post();
}

void TFmCadContaCont::BtRateioClick(TObject*) {
  if (!Dados() || Dados()->IsEmpty()) return;
  if (Campo(Dados(), "CT_RESULT") != "S") {
    Mensagem("Rateio permitido apenas para contas de resultado.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (Campo(Dados(), "TP_CONTA") != "A") {
    Mensagem("Rateio permitido apenas para contas Analíticas.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const String codigo = Campo(Dados(), "CODIGO");
  TFmCadRateio::AbreModal("CT", codigo, Campo(Dados(), "TIPO"), codigo);
}
