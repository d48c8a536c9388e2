#include "RecDevCheque.h"

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/dialogs.h"
#include "vcl/props.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TFmRecDevCheque, VX_MEMBERS(DtDevolucao, EdtClasse, EdtDesTipo, EdtHis, EdtDescHist, EdtCodConta,
                                      EdtNomeConta, EdtObs, BitBtn1, BitBtn2)
                               VX_HANDLERS(FormShow, EdtClasseChange, EdtHisChange, EdtCodContaChange, BitBtn1Click,
                                           BitBtn2Click))

namespace {

using Funcoes::consulta::Descricao;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;

// CONTA_CONT of the first CLASSE_CONTA row of the key ("" when none).
String ContaClasse(const char* onde, const Parametros& p) {
  Parametros usados;  // only the parameters the condition names
  for (const auto& x : p)
    if (String(onde).find(":" + x.first) != String::npos) usados.push_back(x);
  return Primeiro("SELECT CONTA_CONT FROM " + Funcoes::DBLocal("CLASSE_CONTA") + " WHERE " + onde, usados);
}
String Prefere(const String& geral, const String& especifica) { return especifica.empty() ? geral : especifica; }

}  // namespace

TFmRecDevCheque::TFmRecDevCheque(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmRecDevCheque::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TForm::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TFmRecDevCheque, "fTipo", o.sTipo, o.sTipo = v.AsString()),
      VX_PROP(TFmRecDevCheque, "fNumero", o.sNumero, o.sNumero = v.AsString()),
      VX_PROP(TFmRecDevCheque, "fNumeroCH", o.sNumeroCH, o.sNumeroCH = v.AsString()),
      VX_PROP(TFmRecDevCheque, "fCodCli", o.sCodCli, o.sCodCli = v.AsString()),
      VX_PROP(TFmRecDevCheque, "fValor", o.vValor, o.vValor = v.AsFloat()),
  };
  for (const auto& p : props) out.push_back(&p);
}

void TFmRecDevCheque::Mensagem(const String& texto, TWinControl* foco) {
  Application->MessageBox(texto, Caption(), MB_ICONINFORMATION);
  if (foco && foco->CanFocus()) SetActiveControl(foco);
}

void TFmRecDevCheque::FormShow(TObject*) {
  DtDevolucao->SetDate(Date());
  // The account the cheque was deposited in: the bank movement of its first settlement.
  EdtCodConta->SetText(Trim(Primeiro(
      "SELECT C.CONTA FROM " + Funcoes::DBLocal("CONTACOR") + " C WHERE C.LANCAMENTO = (SELECT MIN(B.LANCAMENTO) FROM " +
          Funcoes::DBLocal("RECEBERB") + " B WHERE B.NUMERO = :N)",
      {{"N", Variant(sNumero)}})));
}

void TFmRecDevCheque::EdtClasseChange(TObject*) {
  if (EdtDesTipo) EdtDesTipo->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", Trim(EdtClasse->Text())));
}
void TFmRecDevCheque::EdtHisChange(TObject*) {
  if (EdtDescHist) EdtDescHist->SetText(Descricao("HISTCP", "DESCRICAO", "HISTORICO", Trim(EdtHis->Text())));
}
void TFmRecDevCheque::EdtCodContaChange(TObject*) {
  if (EdtNomeConta) EdtNomeConta->SetText(Descricao("CADCONTA", "DESCRICAO", "CONTA", Trim(EdtCodConta->Text())));
}
void TFmRecDevCheque::BitBtn2Click(TObject*) { SetModalResult(mrCancel); }

void TFmRecDevCheque::BitBtn1Click(TObject*) {
  const String hist = Trim(EdtHis->Text()), classe = Trim(EdtClasse->Text()), conta = Trim(EdtCodConta->Text());
  if (hist.empty() || !Funcoes::consulta::Usa("HISTCP", "HISTORICO", hist)) return Mensagem("Histórico Inválido.", EdtHis);
  if (classe.empty() || !Funcoes::consulta::Usa("SUBGRUPO", "CODIGO", classe))
    return Mensagem("Classe Gerencial Inválida.", EdtClasse);
  // The account is tested before anything is written: no half-written return.
  if (conta.empty() || !Funcoes::consulta::Usa("CADCONTA", "CONTA", conta))
    return Mensagem("Conta inválida.", EdtCodConta);
  const TDateTime data = DtDevolucao->Date();
  const bool banco = Tabela && Tabela->TbCadConta &&
                     (Tabela->TbCadConta->Active() || (Tabela->AbreTabela("tbcadconta"), true)) &&
                     Tabela->TbCadConta->Locate("CONTA", Variant(conta));
  if (Contabil::PeriodoConciliado(data, banco ? "CT" : "CX")) return;
  const bool devolve = sTipo == "D";
  const String sinal = devolve ? "-" : "+";
  const double assinado = devolve ? -vValor : vValor;
  sLancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  TVXDatabase& db = Funcoes::consulta::Banco();
  try {
    TVXOperacao op(db);
    if (!Contabil::SetRateioClasse(sLancto, classe, "CC", Currency(vValor), "0", true, 0, true)) return;
    const Parametros p{{"K", Variant(classe)}, {"H", Variant(hist)}, {"C", Variant(sCodCli)}, {"B", Variant(conta)}};
    const String contaClasse =
        Prefere(ContaClasse("CONTA = '0' AND CLASSE = :K AND HISTORICO = '0' AND CARTEIRA = '0'", p),
                ContaClasse("CONTA = '0' AND CLASSE = :K AND HISTORICO = :H AND CARTEIRA = '0'", p));
    String contaOutra = Prefere(ContaClasse("CODCLI = :C AND CLASSE = :K AND HISTORICO = '0' AND CARTEIRA = '0'", p),
                                ContaClasse("CODCLI = :C AND CLASSE = :K AND HISTORICO = :H AND CARTEIRA = '0'", p));
    contaOutra = Prefere(contaOutra, ContaClasse("CONTA = :B AND CLASSE = :K AND HISTORICO = :H AND CARTEIRA = '0'", p));
    {
      TContabil contabil;
      contabil.SetContabilidadeFinan(sLancto, sNumero, sNumero, devolve ? contaOutra : contaClasse,
                                     devolve ? contaClasse : contaOutra, sinal, "CC", classe, hist, vValor, data,
                                     "000-00", "");
      if (!contabil.ConfirmaDadosContabilidade(Currency(0))) Abort();
      contabil.GravaContabilidadeFinan();
    }
    Contabil::LancaContaCorrente(sLancto, sNumeroCH, "", conta, classe, hist, "L",
                                 Funcoes::LancamentoPendente("", hist), sinal, "Cheque devolvido Nr. " + sNumeroCH,
                                 vValor, data, data, data, "CH", &db);
    Funcoes::consulta::Executa("UPDATE " + Funcoes::DBLocal("RECEBER") +
                                   " SET VAL_DEV = COALESCE(VAL_DEV, 0) + :V, STATUS = :S WHERE NUMERO = :N",
                               {{"V", Variant(assinado)}, {"S", Variant(String(devolve ? "CD" : "CH"))},
                                {"N", Variant(sNumero)}});
    Funcoes::consulta::Executa(
        "INSERT INTO " + Funcoes::DBLocal("RECEBERB") +
            " (LANCAMENTO, NUMERO, VALOR2, DT_PAGTO, DT_CONT, HISTORICO, OBS, VALOR_PAGO, JUROS, VAL_DEV, QT_DEV,"
            " DESCONTO, COMISSAO) VALUES (:L, :N, :V, :D, :D, :H, :O, 0, 0, :V, 0, 0, 'N')",
        {{"L", Variant(sLancto)}, {"N", Variant(sNumero)}, {"V", Variant(assinado)}, {"D", Variant::FromDate(data)},
         {"H", Variant(hist)}, {"O", Variant(EdtObs->Text())}});
    Funcoes::GeraLog("RECEBER", (devolve ? "DEVOLUCAO DO CHEQUE " : "REAPRESENTACAO DO CHEQUE ") + sNumero,
                     Funcoes::oplMovimentacao, sNumero, this);
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  SetModalResult(mrOk);
}
