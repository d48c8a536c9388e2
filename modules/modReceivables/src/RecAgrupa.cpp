#include "RecAgrupa.h"

#include "Contabil.h"
#include "FuncaoRec.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "VXCurrencyEdit.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/dialogs.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TFmRecAgrupa,
          VX_MEMBERS(EdtNumero, edtFatura, EdtCodCli, EdtNomeCli, EdtCodClasse, edtDesClasse, EdtHist, EdtDescHist,
                     edtCod_Banco, edtNom_Banco, edtStc_Duplicata, edtNom_Situacao, EdtObservacao, EdtCodRep,
                     dteEmissao, dteVencimento, EdtComissaoFat, BtConfirmar, BtCancelar)
              VX_HANDLERS(FormClose, EdtNumeroExit, dteVencimentoExit, EdtCodCliChange, EdtCodClasseChange,
                          EdtHistChange, edtCod_BancoChange, edtStc_DuplicataChange, BtConfirmarClick,
                          BtCancelarClick))

namespace {
using Funcoes::consulta::Descricao;
}

TFmRecAgrupa::TFmRecAgrupa(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

int TFmRecAgrupa::Mensagem(const String& texto) { return Application->MessageBox(texto, Caption(), MB_ICONINFORMATION); }

void TFmRecAgrupa::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFmRecAgrupa::EdtNumeroExit(TObject*) {
  if (Trim(EdtNumero->Text()).empty()) EdtNumero->SetText(Funcoes::Proximo("RECEBER", "NUMERO", 6));
}
void TFmRecAgrupa::dteVencimentoExit(TObject*) {
  if (dteVencimento->Date() < dteEmissao->Date()) {
    Mensagem("Vencimento menor que a emissão. Impossível Continuar.");
    if (dteVencimento->CanFocus()) SetActiveControl(dteVencimento);
  }
}
void TFmRecAgrupa::EdtCodCliChange(TObject*) {
  if (EdtNomeCli) EdtNomeCli->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", Trim(EdtCodCli->Text())));
}
void TFmRecAgrupa::EdtCodClasseChange(TObject*) {
  if (edtDesClasse) edtDesClasse->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", Trim(EdtCodClasse->Text())));
}
void TFmRecAgrupa::EdtHistChange(TObject*) {
  if (EdtDescHist) EdtDescHist->SetText(Descricao("HISTCP", "DESCRICAO", "HISTORICO", Trim(EdtHist->Text())));
}
void TFmRecAgrupa::edtCod_BancoChange(TObject*) {
  if (edtNom_Banco) edtNom_Banco->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(edtCod_Banco->Text())));
}
void TFmRecAgrupa::edtStc_DuplicataChange(TObject*) {
  if (edtNom_Situacao)
    edtNom_Situacao->SetText(Descricao("TABSIT", "DESCRICAO", "CODIGO", Trim(edtStc_Duplicata->Text())));
}

void TFmRecAgrupa::BtCancelarClick(TObject*) { SetModalResult(mrCancel); }

void TFmRecAgrupa::BtConfirmarClick(TObject*) {
  if (Contabil::PeriodoConciliado(dteEmissao->Date(), "CX")) return;
  struct Exige {
    TEdit* e;
    const char *raiz, *chave, *texto;
  };
  for (const Exige& x : {Exige{edtCod_Banco, "CADBAN", "BANCO", "Código do Banco não encontrado."},
                         Exige{EdtCodClasse, "SUBGRUPO", "CODIGO", "Código da Classe não encontrado."},
                         Exige{EdtHist, "HISTCP", "HISTORICO", "Código do Histórico não encontrado."},
                         Exige{edtStc_Duplicata, "TABSIT", "CODIGO", "Código da Situação não encontrado."}})
    if (!Funcoes::consulta::Usa(x.raiz, x.chave, Trim(x.e->Text())) || Trim(x.e->Text()).empty()) {
      Mensagem(x.texto);
      if (x.e->CanFocus()) SetActiveControl(x.e);
      return;
    }
  EdtNumeroExit(EdtNumero);
  const String numero = Trim(EdtNumero->Text());
  auto ref = Funcoes::consulta::Abre(Funcoes::UnionTodasEmpresas(
                                         "SELECT QUANT, COM2, TAXA FROM {RECEBER} WHERE NUMERO = :N", "RECEBER", true),
                                     {{"N", Variant(sNumero)}}, 1);
  if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("RECEBER") + " WHERE NUMERO = :N",
                                  {{"N", Variant(numero)}})) {
    Mensagem("Número da Duplicata já existe.");
    return;
  }
  TVXDatabase& db = Funcoes::consulta::Banco();
  try {
    TVXOperacao op(db);
    if (!Contabil::SetRateioClasse(numero, Trim(EdtCodClasse->Text()), "CR", Currency(vValor), "0", true, 0, true))
      return;
    TRecDuplicata d(tpDuplicata);
    d.Numero = numero;
    d.CodCli = Trim(EdtCodCli->Text());
    d.Fatura = Trim(edtFatura->Text());
    d.Valor = d.ValorFatura = d.ValorOriginal = Currency(vValor);
    d.DataEmissao = dteEmissao->Date();
    d.DataVencimento = d.DataOriginal = d.DataPrevisao = dteVencimento->Date();
    if (!ref.empty()) {
      d.QtdePecas = Funcoes::consulta::Numero(ref[0][0]);
      d.Comissao2 = Currency(Funcoes::consulta::Numero(ref[0][1]));
      d.Taxa = Currency(Funcoes::consulta::Numero(ref[0][2]));
    }
    d.Historico = Trim(EdtHist->Text());
    d.Classe = Trim(EdtCodClasse->Text());
    d.Banco = Trim(edtCod_Banco->Text());
    d.Situacao = Trim(edtStc_Duplicata->Text());
    d.CodRep = Trim(EdtCodRep->Text());
    d.Comissao1 = Currency(EdtComissaoFat->Value());
    d.Pedido = "AGRUPADO";
    d.Observacao = EdtObservacao->Text();
    d.TipoFat = "M";
    d.Lancamento = sLancamento;
    d.IncluiDuplicata();
    // The reference title's commission rows under the new number; the representative's row takes
    // the invoice rate (a first row for it when the reference has none).
    TRecComissoes com(ctDuplicata);
    com.SetCodigo(sNumero);
    com.BuscaComissoes(false);
    TClientDataSet& rows = com.Comissoes();
    const String rep = Trim(EdtCodRep->Text());
    if (!rep.empty()) {
      if (rows.Locate("CODREP", Variant(rep))) {
        rows.Edit();
      } else {
        rows.Append();
        rows.FieldByName("CODREP")->SetAsString(rep);
        rows.FieldByName("PRIMEIRO")->SetAsBoolean(rows.RecordCount() == 0);
      }
      rows.FieldByName("COM1")->SetAsFloat(EdtComissaoFat->Value());
      rows.Post();
    }
    com.GravarDados(numero);
    Funcoes::GeraLog("AGRUPAMENTO RECEBER", ("INCLUI DUPLI: " + numero + " AGRUPAR DUPLI: " + sAP).substr(0, 150),
                     Funcoes::oplInclusao, numero, this);
    if (AoGravar) AoGravar(numero);
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what());
    return;
  }
  SetModalResult(mrOk);
}
