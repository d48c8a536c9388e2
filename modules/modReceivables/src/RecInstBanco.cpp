#include "RecInstBanco.h"

#include <cmath>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Regras/Titulos.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/extctrls.h"
#include "vcl/props.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TFmRecInstBanco,
          VX_MEMBERS(CbInstrucao, PanelNumero, PnlVencto, PnlValor, PnlBaixa, PnlNrBanco, EdtNumero, EdtSaldo, EdtBanco,
                     EdtNomeBanco, EdtNrBanco, EdtObs, EdtCodSit, EdtDescSit, DtVencto, DtBaixa, EdtValDesc,
                     LblValDesc, CbMovReceber, PqASituacao, BitBtn1, BitBtn2)
              VX_HANDLERS(FormShow, CbInstrucaoChange, EdtCodSitChange, EdtCodSitExit, PqASituacaoFechaPesquisa,
                          BitBtn1Click, BitBtn2Click))

namespace {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

const char* const kTitulo = "Instruções Bancárias";

// The instructions; the code is the first two characters.
const char* const kInstrucoes[] = {
    "01-Registro de titulos.",
    "02-Solicitacao de Baixa.",
    "03-Pedido de debito em conta.",
    "04-Concessao de abatimento.",
    "05-Cancel. de abatimento.",
    "06-Alteracao de vcto. de titulo.",
    "07-Alteracao do numero de controle do participante.",
    "08-Alteracao do numero do titulo dado Pelo cedente.",
    "09-Instrucao para protestar.",
    "10-Instrucao para sustar protesto.",
    "11-Instrucao para dispensar juros.",
    "12-Alteracao de nome e endereco do sacado.",
    "13-Alteração de juros mora.",
    "14-Conceder desconto.",
    "15-Nao conceder desconto.",
    "16-Retificar desconto.",
    "17-Alterar data para desconto.",
    "18-Cobrar Multa.",
    "19-Dispensar Multa.",
    "20-Dispensar Indexador.",
    "21-Dispensar Prazo Limite de Recebimento.",
    "22-Alterar Prazo Limite de Recebimento.                        ",
    "23-Alterar Modalidade de Cobrança.",
};

Variant Dia(TDateTime d) { return Variant::FromDate(std::floor(d)); }

}  // namespace

TFmRecInstBanco::TFmRecInstBanco(TComponent* AOwner)
    : TForm(AOwner), lstNumeros_(std::make_unique<TStringList>()) {
  LoadLayout(this);
  CbInstrucao->Items().Clear();
  for (const char* i : kInstrucoes) CbInstrucao->Items().Add(i);
}

TFmRecInstBanco::~TFmRecInstBanco() = default;

void TFmRecInstBanco::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TForm::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TFmRecInstBanco, "LstNumeros", o.lstNumeros_->Text(), o.lstNumeros_->SetText(v.AsString())),
  };
  for (const auto& p : props) out.push_back(&p);
}

String TFmRecInstBanco::Codigo() const {
  const int i = CbInstrucao->ItemIndex();
  return i < 0 ? String() : Copy(CbInstrucao->Items()[i], 1, 2);
}

void TFmRecInstBanco::FormShow(TObject*) {
  const int n = lstNumeros_->Count();
  PanelNumero->SetVisible(n == 1);
  if (n == 0) return;
  const String numero = (*lstNumeros_)[0];
  EdtNumero->SetText(numero);
  auto r = Abre("SELECT BANCO, OBS, SITUACAO, " + Receber::SaldoSQL("") + " FROM " + Funcoes::DBLocal("RECEBER") +
                    " WHERE NUMERO = :N",
                {{"N", Variant(numero)}}, 1);
  if (r.empty()) return;
  EdtBanco->SetText(Texto(r[0][0]));
  EdtObs->SetText(Texto(r[0][1]));
  EdtCodSit->SetText(Texto(r[0][2]));
  EdtNomeBanco->SetText(Texto(Funcoes::BuscaChave("CADBAN", "BANCO", "NOME_BANCO", Texto(r[0][0]))));
  if (n == 1) EdtSaldo->SetText(FormatFloat("0.00", Numero(r[0][3])));
}

void TFmRecInstBanco::CbInstrucaoChange(TObject*) {
  for (TPanel* p : {PnlVencto, PnlValor, PnlBaixa, PnlNrBanco}) p->SetVisible(false);
  const String c = Codigo();
  if (c == "02") {
    PnlBaixa->SetVisible(true);
    DtBaixa->SetDate(Date());
  } else if (c == "04" || c == "14") {
    PnlValor->SetVisible(true);
    LblValDesc->SetCaption(c == "14" ? "Desconto" : "Abatimento");
  } else if (c == "06") {
    PnlVencto->SetVisible(true);
  } else if (c == "08") {
    if (lstNumeros_->Count() == 1)
      PnlNrBanco->SetVisible(true);
    else
      Application->MessageBox("Alteração de Número de Banco não permitida quando há mais de uma Duplicata", kTitulo,
                              MB_ICONINFORMATION);
  }
}

void TFmRecInstBanco::EdtCodSitChange(TObject*) {
  EdtDescSit->SetText(Texto(Funcoes::BuscaChave("TABSIT", "CODIGO", "DESCRICAO", Trim(EdtCodSit->Text()))));
}

void TFmRecInstBanco::EdtCodSitExit(TObject*) {
  const String c = Trim(EdtCodSit->Text());
  if (c.empty()) {
    PqASituacao->AbrePesquisa();
    return;
  }
  if (!Funcoes::ExisteChave("TABSIT", "CODIGO", c)) {
    Application->MessageBox("Situação Inválida.", kTitulo, MB_ICONINFORMATION);
    if (EdtCodSit->CanFocus()) SetActiveControl(EdtCodSit);
  }
}

void TFmRecInstBanco::PqASituacaoFechaPesquisa(TObject*) {
  const String v = Trim(PqASituacao->RetornoPesquisa("CODIGO").AsString());
  if (!v.empty()) EdtCodSit->SetText(v);
}

void TFmRecInstBanco::BitBtn2Click(TObject*) {
  SetModalResult(mrCancel);
  Close();
}

void TFmRecInstBanco::BitBtn1Click(TObject*) {
  const String codigo = Codigo();
  const int indice = CbInstrucao->ItemIndex();
  const String texto = indice < 0 ? String() : String(CbInstrucao->Items()[indice]);
  const bool desconto = (codigo == "04" || codigo == "14") && CbMovReceber->Checked();
  const double valor = Receber::Arred2(EdtValDesc->Value());
  const bool umTitulo = lstNumeros_->Count() == 1;
  const String receber = Funcoes::DBLocal("RECEBER");
  String detalhe;
  if (codigo == "02") detalhe = " DT BAIXA: " + FormatDateTime("dd/mm/yyyy", DtBaixa->Date());
  if (codigo == "04") detalhe = " ABATIMENTO: " + FormatFloat("0.00", valor);
  if (codigo == "14") detalhe = " DESCONTO: " + FormatFloat("0.00", valor);
  if (codigo == "06") detalhe = " VENCIMENTO: " + FormatDateTime("dd/mm/yyyy", DtVencto->Date());
  if (codigo == "08") detalhe = " NR. BANCO: " + EdtNrBanco->Text();
  try {
    // Every title of the list, or none of them.
    TVXOperacao op(*Tabela->IBDatabase);
    for (int i = 0; i < lstNumeros_->Count(); ++i) {
      const String numero = (*lstNumeros_)[i];
      const String lancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
      {
        TContabil contabil;
        if (desconto)
          contabil.SetContabilidadeFinan(lancto, numero, numero, "", "", "+", "RD", "", "", valor, Date(), "000-00",
                                         "");
        if (!contabil.ConfirmaDadosContabilidade(Currency(0))) Abort();
        contabil.GravaContabilidadeFinan();
      }
      if (desconto) {
        Executa("UPDATE " + receber + " SET DESCONTO = COALESCE(DESCONTO, 0) + :V, DT_STATUS = :HOJE WHERE NUMERO = :N",
                {{"V", Variant(valor)}, {"N", Variant(numero)}, {"HOJE", Dia(Date())}});
        Executa("INSERT INTO " + Funcoes::DBLocal("RECEBERB") +
                    " (LANCAMENTO, NUMERO, VALOR2, DT_PAGTO, DT_CONT, HISTORICO, VALOR_PAGO, JUROS, VAL_DEV, QT_DEV,"
                    " DESCONTO, DESCONTO2, DESCONTO3, DOCTO, OBS, COMISSAO)"
                    " VALUES (:L, :N, 0, :HOJE, :HOJE, '', 0, 0, 0, 0, :V, 0, 0, '', '', 'S')",
                {{"L", Variant(lancto)}, {"N", Variant(numero)}, {"HOJE", Dia(Date())}, {"V", Variant(valor)}});
      }
      const Funcoes::consulta::Parametros ps{{"N", Variant(numero)},
                                             {"HOJE", Dia(Date())},
                                             {"OBS", Variant(EdtObs->Text())},
                                             {"SIT", Variant(Trim(EdtCodSit->Text()))}};
      if (codigo == "06") {
        auto p = ps;
        p.emplace_back("VENC", Dia(DtVencto->Date()));
        Executa("UPDATE " + receber + " SET DT_VENCTO = :VENC, OBS = :OBS, SITUACAO = :SIT, DT_STATUS = :HOJE "
                "WHERE NUMERO = :N",
                p);
      } else if (codigo == "08") {
        auto p = ps;
        String sql = "UPDATE " + receber + " SET OBS = :OBS, SITUACAO = :SIT, DT_STATUS = :HOJE";
        if (umTitulo) {
          sql += ", NRBANCO = :NR";
          p.emplace_back("NR", Variant(Trim(EdtNrBanco->Text())));
        }
        Executa(sql + " WHERE NUMERO = :N", p);
      } else if (codigo == "09") {
        Executa("UPDATE " + receber + " SET OBS = :OBS, SITUACAO = :SIT, DT_STATUS = :HOJE WHERE NUMERO = :N", ps);
      }
      Funcoes::GravaMovimentoReceber(numero, codigo);
      Funcoes::GeraLog("INSTRUCAO BANCARIA",
                       Copy("INCLUSAO DE INSTRUCAO " + texto + " PARA A DUPLICATA " + numero + " SALDO: " +
                                EdtSaldo->Text() + " BANCO: " + EdtBanco->Text() + detalhe,
                            1, 150),
                       Funcoes::oplInclusao, numero, this);
    }
    Tabela->IBDatabase->CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  SetModalResult(mrOk);  // a modal dialog closes with its result
}
