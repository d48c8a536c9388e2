#include "CCLancFluxo.h"

#include "Comum.h"
#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

VX_LAYOUT(TFmCCLancFluxo,
          VX_MEMBERS(EdtDocto, EdtConta, EdtDescConta, EdtTipo, EdtDesTipo, EdtHis, EdtDescHist, EdtObs, DtLancto,
                     DtCont, EdtValor, CbOper, PqConta, wwTipo, pqHistorico, BitBtn1, BitBtn2)
              VX_HANDLERS(FormCreate, FormClose, EdtContaDestChange, EdtContaExit, PqContaDestFechaPesquisa,
                          EdtTipoChange, EdtTipoExit, wwTipoFechaPesquisa, EdtHisChange, EdtHisExit,
                          pqHistoricoFechaPesquisa, DtLanctoEnter, DtContEnter, BitBtn1Click, BitBtn2Click))

namespace {
String DescFluxo(const char* raiz, const char* coluna, const char* chave, const String& valor) {
  return Funcoes::consulta::Descricao(raiz, coluna, chave, Trim(valor));
}
}  // namespace

TFmCCLancFluxo::TFmCCLancFluxo(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmCCLancFluxo::FormCreate(TObject*) {
  Tabela->AbreTabela("TbCadConta", false);
  sLancto.clear();
  sCodCli.clear();
  bRateio = true;
  wwTipo->Filtro().Add("TP_CONTA <> 'T' AND TIPO <> 'Loja'");
  pqHistorico->Filtro().Add("TIPO <> 'Loja'");
}

// Closed without a recorded movement: the caller reads a cancel.
void TFmCCLancFluxo::FormClose(TObject*, TCloseAction&) {
  if (!gravado_) Tag = 1;
  if (Tabela && !fechou_) Tabela->FechaTabela("TbCadConta");
  fechou_ = true;
}

void TFmCCLancFluxo::EdtContaDestChange(TObject*) {
  EdtDescConta->SetText(DescFluxo("CADCONTA", "EMPRESA", "CONTA", EdtConta->Text()));
}

void TFmCCLancFluxo::EdtContaExit(TObject*) {
  if (Trim(EdtConta->Text()).empty()) {
    PqConta->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("CADCONTA", "CONTA", EdtConta->Text())) {
    tesouraria::Aviso(this, "Conta inválida.");
    SetActiveControl(EdtConta);
  }
}

void TFmCCLancFluxo::PqContaDestFechaPesquisa(TObject*) { EdtConta->SetText(Trim(PqConta->RetornoPesquisa("CONTA").AsString())); }

void TFmCCLancFluxo::EdtTipoChange(TObject*) {
  EdtDesTipo->SetText(DescFluxo("SUBGRUPO", "DESCRICAO", "CODIGO", EdtTipo->Text()));
  CbOper->SetItemIndex(Trim(DescFluxo("SUBGRUPO", "OPERACAO", "CODIGO", EdtTipo->Text())) == "+" ? 1 : 0);
}

void TFmCCLancFluxo::EdtTipoExit(TObject*) {
  if (Trim(EdtTipo->Text()).empty()) {
    wwTipo->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("SUBGRUPO", "CODIGO", EdtTipo->Text())) {
    tesouraria::Aviso(this, "Classe gerencial inválida.");
    SetActiveControl(EdtTipo);
  }
}

void TFmCCLancFluxo::wwTipoFechaPesquisa(TObject*) { EdtTipo->SetText(Trim(wwTipo->RetornoPesquisa("CODIGO").AsString())); }

void TFmCCLancFluxo::EdtHisChange(TObject*) {
  EdtDescHist->SetText(DescFluxo("HISTCP", "DESCRICAO", "HISTORICO", EdtHis->Text()));
}

void TFmCCLancFluxo::EdtHisExit(TObject*) {
  if (Trim(EdtHis->Text()).empty()) {
    pqHistorico->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", EdtHis->Text())) {
    tesouraria::Aviso(this, "Histórico inválido.");
    SetActiveControl(EdtHis);
  }
}

void TFmCCLancFluxo::pqHistoricoFechaPesquisa(TObject*) {
  EdtHis->SetText(Trim(pqHistorico->RetornoPesquisa("HISTORICO").AsString()));
}

void TFmCCLancFluxo::DtLanctoEnter(TObject*) { DtLancto->SetDate(Date()); }
void TFmCCLancFluxo::DtContEnter(TObject*) { DtCont->SetDate(Date()); }

void TFmCCLancFluxo::BitBtn2Click(TObject*) {
  Tag = 1;
  SetModalResult(mrCancel);
}

void TFmCCLancFluxo::BitBtn1Click(TObject*) {
  auto recusa = [&](TWinControl* c, const char* texto) {
    tesouraria::Aviso(this, texto);
    if (c->CanFocus()) SetActiveControl(c);
  };
  const String conta = Trim(EdtConta->Text());
  tesouraria::PosicionaConta(conta);
  if (Contabil::PeriodoConciliado(DtLancto->Date(), "CT")) return;
  if (tesouraria::Arred2(EdtValor->Value()) <= 0) return recusa(EdtValor, "Valor inválido.");
  if (conta.empty() || !Funcoes::ExisteChave("CADCONTA", "CONTA", conta)) return recusa(EdtConta, "Conta inválida.");
  if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", EdtHis->Text())) return recusa(EdtHis, "Histórico inválido.");
  if (!Funcoes::ExisteChave("SUBGRUPO", "CODIGO", EdtTipo->Text()))
    return recusa(EdtTipo, "Classe gerencial inválida.");
  if (Trim(CbOper->Text()).empty()) return recusa(CbOper, "Operação inválida.");
  if (Trim(EdtDocto->Text()).empty()) return recusa(EdtDocto, "Documento inválido.");
  const String lanctoAntes = sLancto;
  if (sLancto.empty()) sLancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  tesouraria::PosicionaConta(conta);
  const String sinal = CbOper->Text() == "Débito" ? "-" : "+";
  const String contra = sinal == "-" ? "+" : "-";
  const double valor = tesouraria::Arred2(EdtValor->Value());
  const String classe = EdtTipo->Text(), historico = EdtHis->Text(), docto = EdtDocto->Text();
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    if (bRateio && !Contabil::SetRateioClasse(sLancto, classe, "CC", Currency(valor), "0", true, 0, true)) Abort();
    {
      TContabil contabil;
      String la;
      auto busca = [&](const String& where, Funcoes::consulta::Parametros p) {
        p.emplace_back("CC", Variant(sCodCli));
        p.emplace_back("CT", Variant(conta));
        const String r = tesouraria::ContaContabil("CODCLI = :CC AND CONTA = :CT AND CARTEIRA = '0' AND " + where, p);
        if (!r.empty()) la = r;
      };
      busca("CLASSE = '0' AND HISTORICO = '0'", {});
      busca("CLASSE = :K AND HISTORICO = '0'", {{"K", Variant(classe)}});
      busca("CLASSE = :K AND HISTORICO = :H", {{"K", Variant(classe)}, {"H", Variant(historico)}});
      auto regras = Abre("SELECT DISTINCT CONTA, PERC_CONTA FROM " + Funcoes::DBLocal("CONT_RATEIO") +
                             " WHERE CODIGO = :C AND TIPO = 'C'",
                         {{"C", Variant(classe)}});
      if (regras.empty()) {
        contabil.SetContabilidadeFinan(sLancto, docto, docto, "0", "0", sinal, "CC", classe, historico, valor,
                                       DtCont->Date(), "000-00", "");
      } else {
        for (auto& r : regras) {
          const double v = valor / 100.0 * Numero(r[1]);
          contabil.SetContabilidadeFinan(sLancto, docto, docto, la, Texto(r[0]), sinal, "CC", classe, historico, v,
                                         DtCont->Date(), "000-00", "");
          contabil.GravaRaterioCentroCusto(Texto(r[0]), classe, "C", "VF", v);
        }
      }
      if (!contabil.ConfirmaDadosContabilidade(Currency(0))) {
        Tag = 1;
        Abort();
      }
      contabil.GravaContabilidadeFinan();
    }
    auto existente = Abre("SELECT CONTA FROM " + Funcoes::DBLocal("CONTACOR") +
                              " WHERE LANCAMENTO = :L AND DOCTO = :D AND OPERACAO = :O",
                          {{"L", Variant(sLancto)}, {"D", Variant(docto)}, {"O", Variant(sinal)}});
    const String x = existente.empty() ? String() : Trim(Texto(existente.back()[0]));
    Contabil::LancaContaCorrente(sLancto, docto, "", conta, classe, historico, "L", "S", sinal, EdtObs->Text(), valor,
                                 DtLancto->Date(), DtCont->Date(), DtCont->Date(), "");
    if (!x.empty()) {
      tesouraria::PosicionaConta(x);
      Contabil::LancaContaCorrente(sLancto, docto, "", x, classe, historico, "L", "S", contra, EdtObs->Text(), valor,
                                   DtLancto->Date(), DtCont->Date(), DtCont->Date(), "");
    }
    Funcoes::GeraLog("CONTA CORRENTE", "INCLUSÃO DO LANCAMENTO " + sLancto, Funcoes::oplMovimentacao, sLancto, nullptr);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const EAbort&) {
    sLancto = lanctoAntes.empty() ? sLancto : lanctoAntes;
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    return;
  }
  // A recorded movement reads as success, whatever an earlier refusal of this dialog left in Tag.
  gravado_ = true;
  Tag = 0;
  SetModalResult(mrOk);
}
