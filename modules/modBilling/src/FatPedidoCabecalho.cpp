// The invoice header: nature of operation and ICMS rate, customer, carriers, deposit, bank and the
// instalment codes, dates, additional data (scheduling, "on behalf of"), message lines and the best
// freight.
#include <cmath>

#include "DadosAdicionais.h"
#include "FatComum.h"
#include "FatEmpenho.h"
#include "FatPedido.h"
#include "FuncaoFat.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Fiscal.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "SelTransp.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

bool RegimeSimples() {
  return Tabela->tbEmpresa->Active() && Trim(Tabela->tbEmpresa->FieldByName("EMP_REGIME_TRIB")->AsString()) == "1";
}

// The state of the customer's city (through its postal code).
String EstadoDoCliente(const String& codCli) {
  return Primeiro("SELECT CI.COD_EST FROM " + Funcoes::DBLocal("ENTIDADE") + " E INNER JOIN " +
                      Funcoes::DBLocal("CADCEP") + " C ON (C.CEP = E.CEP) INNER JOIN " + Funcoes::DBLocal("CIDADE") +
                      " CI ON (CI.COD_CID = C.COD_CID) WHERE E.CODCLI = :C",
                  {{"C", codCli}});
}

// A line is added to a memo only when the memo does not hold it already.
void Acrescenta(TMemo* m, const String& linha) {
  if (Pos(linha, m->Text()) > 0) return;
  m->Lines().Add(linha);
}

}  // namespace

void TfmFatPedido::AcrescentaMensagem(const String& linha) { Acrescenta(MMensagem, linha); }

// ---------------------------------------------------------------- nature of operation

void TfmFatPedido::edtPNaturezaExit(TObject*) {
  const String natureza = Trim(edtPNatureza->Text());
  auto r = Abre("SELECT TP_BASE, ATIVO, MENSAGEM, ALIQUOTA, ICMS FROM " + Funcoes::DBLocal("NATUREZA") +
                    " WHERE NATUREZA = :N",
                {{"N", natureza}}, 1);
  if (!r.empty() && !Trim(Texto(r[0][0])).empty() && Trim(Texto(r[0][0])) != "1")
    Mensagem("Natureza de Entrada. ", MB_ICONINFORMATION);
  if (r.empty() || Texto(r[0][1]) == "N") {
    edtPNatureza->SetText("");
    PqNatureza->AbrePesquisa();
    return;
  }
  const String cliente = Trim(edtPCodCliente->Text());
  if (!Funcoes::ValidaNatureza(cliente, natureza) &&
      Mensagem("Estado(UF) da Natureza Incorreto. Deseja Continuar?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) !=
          IDYES) {
    if (edtPNatureza->CanFocus()) SetActiveControl(edtPNatureza);
    Abort();
  }
  {
    std::unique_ptr<TfmtDadosAdicionais> d(new TfmtDadosAdicionais(nullptr));
    d->MMensagem->SetText(Texto(r[0][2]));
    if (d->ShowModal() == mrOk) {
      MMensagem->SetText(d->MMensagem->Text());
      const String obs = Trim(Coluna("ENTIDADE", "CODCLI", cliente, "OBS_NOTA"));
      if (!obs.empty() && Pos(obs, MMensagem->Text()) == 0) MMensagem->SetText(obs + "\r\n" + MMensagem->Text());
      if (sParamVEN150 == "S" && Funcoes::ExisteChave("PEDIDO4", "NUMERO", Trim(edtPPedido->Text())))
        SpeedButton1Click(this);
    }
  }
  if (Trim(edtPNatureza->Text()).empty()) {
    Mensagem("Natureza Inválida.", MB_ICONINFORMATION);
    if (edtPNatureza->CanFocus()) SetActiveControl(edtPNatureza);
    return;
  }
  const String uf = EstadoDoCliente(cliente);
  if (uf == "EX") {
    EdtAliq->SetValue(0);
  } else {
    if (uf.empty()) Mensagem("Estado não cadastrado, verifique.", MB_ICONINFORMATION);
    EdtAliq->SetValue(Numero(r[0][3]));
    if (EdtAliq->Value() == 0 && Texto(r[0][4]) == "1" && !RegimeSimples())
      EdtAliq->SetValue(NumeroTexto(Coluna("TABUF", "SIGLA_EST", uf, "ALIQUOTA")));
  }
  if (Coluna("TABUF", "SIGLA_EST", uf, "ALERTA") == "S")
    Mensagem("Atenção. Faturamento para esta UF Sujeito a análise.", MB_ICONWARNING);
  if (TbPedItens->Active()) {
    OrdemUnica ordem(*TbPedItens, "Numero;Ordem");
    TbPedItens->DisableControls();
    for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
      TbPedItens->Edit();
      Item("Natureza")->SetAsString(natureza);
      Item("ICMS")->SetAsFloat(EdtAliq->Value());
      TbPedItens->Post();
    }
    TbPedItens->First();
    TbPedItens->EnableControls();
  }
  if (Texto(r[0][4]) == "2") EdtAliq->SetValue(0);
  edtPBaseCalculo->SetValue(EdtAliq->Value() <= 0 ? 0 : edtPTotalNota->Value() - edtPTotalIPI->Value());
  EdtValICMS->SetValue(edtPBaseCalculo->Value() / 100 * EdtAliq->Value());
}

void TfmFatPedido::edtPNaturezaChange(TObject*) {
  const String natureza = Trim(edtPNatureza->Text());
  if (natureza.empty()) return;
  auto r = Abre("SELECT N.DESCRICAO, N.ALIQUOTA, N.CLAFIS, F.DESCRICAO, N.CLATRIB, N.TRIB_IPI, N.TRIB_PIS,"
                " N.TRIB_COFINS, N.COMP_BASE_ICMS, N.ICMS FROM " +
                    Funcoes::DBLocal("NATUREZA") + " N LEFT JOIN " + Funcoes::DBLocal("TABFIS") +
                    " F ON (F.CODIGO = N.CLAFIS) WHERE N.NATUREZA = :N",
                {{"N", natureza}}, 1);
  if (r.empty()) return;
  const auto& n = r[0];
  EdtDescNat->SetText(Texto(n[0]));
  EdtAliq->SetValue(Numero(n[1]));
  if (!Trim(edtPCodCliente->Text()).empty() && !Trim(EdtUF->Text()).empty() && EdtAliq->Value() == 0 &&
      Texto(n[9]) == "1" && !RegimeSimples())
    EdtAliq->SetValue(NumeroTexto(Coluna("TABUF", "SIGLA_EST", Trim(EdtUF->Text()), "ALIQUOTA")));
  CbIPI->SetChecked(Copy(Texto(n[8]), 1, 1) == "S");
  const String claFis = Trim(Texto(n[2])), claTrib = Trim(Texto(n[4]));
  if (TbPedItens->Active() && !TbPedItens->IsEmpty()) {
    OrdemUnica ordem(*TbPedItens, "Numero;Ordem");
    TbPedItens->DisableControls();
    String anterior;
    std::vector<Variant> proprio;
    for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
      const String codigo = Item("Codigo")->AsString();
      const bool material = Item("Tipo")->AsString() == "M";
      if (codigo != anterior || proprio.empty()) {
        anterior = codigo;
        auto p = material ? Sql().Abre("SELECT M.CODFIS, F.DESCRICAO, M.CODTRI, M.TRIB_IPI, M.TRIB_PIS, M.TRIB_COFINS"
                                       " FROM " +
                                           Funcoes::DBLocal("MATERIAL") + " M LEFT JOIN " + Funcoes::DBLocal("TABFIS") +
                                           " F ON (F.CODIGO = M.CODFIS) WHERE M.CODIGO = :C",
                                       {{"C", codigo}}, 1)
                          : Sql().Abre("SELECT P.CODFIS, F.DESCRICAO, P.CODTRIB, P.TRIB_IPI, P.TRIB_PIS, P.TRIB_COFINS"
                                       " FROM " +
                                           Funcoes::DBLocal("PRODUTO") + " P LEFT JOIN " + Funcoes::DBLocal("TABFIS") +
                                           " F ON (F.CODIGO = P.CODFIS) WHERE P.CODIGO = :C",
                                       {{"C", codigo}}, 1);
        proprio = p.Vazio() ? std::vector<Variant>(6) : p.Linhas[0];
      }
      auto escolhe = [&](const Variant& nat, const Variant& meu) {
        return Trim(Texto(nat)).empty() ? Texto(meu) : Texto(nat);
      };
      TbPedItens->Edit();
      Item("Natureza")->SetAsString(natureza);
      Item("ICMS")->SetAsFloat(EdtAliq->Value());
      Item("codFis")->SetAsString(claFis.empty() ? Texto(proprio[0]) : claFis);
      Item("DescCodFis")->SetAsString(claFis.empty() ? Texto(proprio[1]) : Texto(n[3]));
      Item("CodTri")->SetAsString(claTrib.empty() ? Texto(proprio[2]) : claTrib);
      String tribIpi = escolhe(n[5], proprio[3]);
      if (Trim(tribIpi).empty()) tribIpi = "99";
      Item("Trib_IPI")->SetAsString(tribIpi);
      Item("Trib_PIS")->SetAsString(escolhe(n[6], proprio[4]));
      Item("Trib_COFINS")->SetAsString(escolhe(n[7], proprio[5]));
      TbPedItens->Post();
    }
    TbPedItens->First();
    TbPedItens->EnableControls();
  }
  edtPBaseCalculo->SetValue(EdtAliq->Value() <= 0 ? 0 : edtPTotalNota->Value() - edtPTotalIPI->Value());
  EdtValICMS->SetValue(edtPBaseCalculo->Value() / 100 * EdtAliq->Value());
}

void TfmFatPedido::PqNaturezaFechaPesquisa(TObject*) {
  edtPNatureza->SetText(Texto(PqNatureza->RetornoPesquisa("NATUREZA")));
  if (!Trim(edtPNatureza->Text()).empty())
    MMensagem->SetText(Coluna("NATUREZA", "NATUREZA", Trim(edtPNatureza->Text()), "MENSAGEM"));
}

// ---------------------------------------------------------------- customer

void TfmFatPedido::edtPCodClienteChange(TObject*) {
  const String c = Trim(edtPCodCliente->Text());
  BuscaCliente(c);
  BuscaInfoCliente(c);
}

void TfmFatPedido::BuscaCliente(const String& CodCli) {
  auto r = Abre("SELECT E.NOME, CI.COD_EST, E.INSCRICAO, E.SUFRAMA FROM " + Funcoes::DBLocal("ENTIDADE") +
                    " E LEFT JOIN " + Funcoes::DBLocal("CADCEP") + " C ON (C.CEP = E.CEP) LEFT JOIN " +
                    Funcoes::DBLocal("CIDADE") + " CI ON (CI.COD_CID = C.COD_CID) WHERE E.CODCLI = :C",
                {{"C", CodCli}}, 1);
  if (r.empty()) {
    for (TEdit* e : {edtPCliente, EdtUF, edtInscricao, EdtSuframa}) e->SetText("");
    return;
  }
  edtPCliente->SetText(Texto(r[0][0]));
  EdtUF->SetText(Texto(r[0][1]));
  edtInscricao->SetText(Texto(r[0][2]));
  EdtSuframa->SetText(Trim(Texto(r[0][3])).empty() ? "Não" : "Sim");
}

void TfmFatPedido::BuscaInfoCliente(const String& CodCli) {
  MMEndEntrega->Clear();
  auto r = Abre("SELECT E.CNPJ_ENT, E.INSC_ENT, E.END_ENT, E.NUM_ENT, E.BAIRRO_ENT, E.COMP_ENT, C.CEP, CI.NOME_CID,"
                " CI.COD_EST FROM " +
                    Funcoes::DBLocal("ENTIDADE") + " E LEFT JOIN " + Funcoes::DBLocal("CADCEP") +
                    " C ON (C.CEP = E.CEP_ENT) LEFT JOIN " + Funcoes::DBLocal("CIDADE") +
                    " CI ON (CI.COD_CID = C.COD_CID) WHERE E.CODCLI = :C",
                {{"C", CodCli}}, 1);
  if (r.empty()) return;
  const auto& l = r[0];
  MMEndEntrega->Lines().Add("CNPJ: " + Texto(l[0]) + " Inscrição: " + Texto(l[1]));
  MMEndEntrega->Lines().Add("Endereço: " + Texto(l[2]) + ", " + Texto(l[3]) + " Bairro: " + Texto(l[4]) +
                            " Complemento: " + Texto(l[5]));
  MMEndEntrega->Lines().Add("CEP: " + Texto(l[6]) + " Cidade: " + Texto(l[7]) + " UF: " + Texto(l[8]));
}

void TfmFatPedido::edtPCodClienteExit(TObject*) {
  const String cliente = Trim(edtPCodCliente->Text());
  if (cliente.empty()) return;
  Funcoes::ObsCliente(cliente);
  if (sParamFAT250 == "S" && Funcoes::DuplicatasAtraso(cliente)) {
    if (!Tabela->TbEntidade->Active()) Tabela->AbreTabela("TbEntidade");
    Tabela->TbEntidade->Locate("codcli", Variant(cliente));
    Funcoes::Carrega_Form("modSales", "TfmVenDupAtraso", "", false, true);
  }
  const String obs = Trim(Coluna("ENTIDADE", "CODCLI", cliente, "OBS_NOTA"));
  if (!obs.empty() && Pos(obs, MMensagem->Text()) == 0) MMensagem->SetText(MMensagem->Text() + obs + " ");
  BuscarQtdeExpCliente();
}

// ---------------------------------------------------------------- carriers, deposit, bank, codes

void TfmFatPedido::edtPTransportadoraChange(TObject*) {
  edtPNom_Transportadora->SetText(Coluna("TABTRAN", "CODIGO", Trim(edtPTransportadora->Text()), "NOME"));
}

void TfmFatPedido::edtPTransportadoraExit(TObject*) {
  const String c = Trim(edtPTransportadora->Text());
  if (c.empty()) {
    PqTransporte->AbrePesquisa();
    return;
  }
  if (!Funcoes::ValidaTransportadora(c)) {
    Mensagem("Transportadora Inválida.", MB_ICONINFORMATION);
    if (edtPTransportadora->CanFocus()) SetActiveControl(edtPTransportadora);
  }
}

void TfmFatPedido::PqTransporteFechaPesquisa(TObject*) {
  edtPTransportadora->SetText(Texto(PqTransporte->RetornoPesquisa("CODIGO")));
  edtPNom_Transportadora->SetText(Texto(PqTransporte->RetornoPesquisa("NOME")));
}

void TfmFatPedido::edtPRedespachoChange(TObject*) {
  edtPNom_Redespacho->SetText(Coluna("TABTRAN", "CODIGO", Trim(edtPRedespacho->Text()), "NOME"));
}

void TfmFatPedido::edtPRedespachoExit(TObject*) {
  const String c = Trim(edtPRedespacho->Text());
  if (!c.empty() && !Funcoes::ValidaTransportadora(c)) {
    Mensagem("Redespacho Inválido.", MB_ICONINFORMATION);
    if (edtPRedespacho->CanFocus()) SetActiveControl(edtPRedespacho);
  }
}

void TfmFatPedido::PqRedespachoFechaPesquisa(TObject*) {
  edtPRedespacho->SetText(Texto(PqRedespacho->RetornoPesquisa("CODIGO")));
  edtPNom_Redespacho->SetText(Texto(PqRedespacho->RetornoPesquisa("NOME")));
}

void TfmFatPedido::edtPCodRepreChange(TObject*) {
  edtPRepresentante->SetText(Coluna("REPRESEN", "CODREP", Trim(edtPCodRepre->Text()), "NOME"));
}

void TfmFatPedido::edtDepositoChange(TObject*) {
  EdtPDescDeposito->SetText(Coluna("DEPOSITO", "CODIGO", Trim(edtDeposito->Text()), "DESCRICAO"));
}

void TfmFatPedido::edtDepositoExit(TObject*) {
  const String c = Trim(edtDeposito->Text());
  if (c.empty()) {
    PqDeposito->AbrePesquisa();
    return;
  }
  if (!Funcoes::ExisteChave("DEPOSITO", "CODIGO", c)) {
    Mensagem("Depósito Inválido.", MB_ICONINFORMATION);
    if (edtDeposito->CanFocus()) SetActiveControl(edtDeposito);
    return;
  }
  if (!TbPedItens->Active()) return;
  OrdemUnica ordem(*TbPedItens, "Numero;Ordem");
  TbPedItens->DisableControls();
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    TbPedItens->Edit();
    Item("Deposito")->SetAsString(c);
    TbPedItens->Post();
  }
  TbPedItens->First();
  TbPedItens->EnableControls();
}

void TfmFatPedido::PqDepositoFechaPesquisa(TObject*) {
  edtDeposito->SetText(Texto(PqDeposito->RetornoPesquisa("CODIGO")));
  if (edtDeposito->CanFocus()) SetActiveControl(edtDeposito);
}

void TfmFatPedido::edtPBancoExit(TObject*) {
  const String c = Trim(edtPBanco->Text());
  if (c.empty()) {
    pqBanco->AbrePesquisa();
    return;
  }
  if (!Funcoes::ExisteChave("CADBAN", "BANCO", c)) {
    edtPBanco->SetText("000");
    Mensagem("Banco não encontrado.", MB_ICONINFORMATION);
    if (edtPBanco->CanFocus()) SetActiveControl(edtPBanco);
  }
}

void TfmFatPedido::edtPSitDuplicataExit(TObject*) {
  const String c = Trim(edtPSitDuplicata->Text());
  if (c.empty()) {
    PqSituacao->AbrePesquisa();
    return;
  }
  if (!Funcoes::ExisteChave("TABSIT", "CODIGO", c)) {
    Mensagem("Situação da duplicata não encontrada.", MB_ICONINFORMATION);
    if (edtPSitDuplicata->CanFocus()) SetActiveControl(edtPSitDuplicata);
  }
}

void TfmFatPedido::edtPCodClasseExit(TObject*) {
  const String c = Trim(edtPCodClasse->Text());
  if (c.empty()) {
    pqClasse->AbrePesquisa();
    return;
  }
  if (!Funcoes::ExisteChaves("SUBGRUPO", {{"CODIGO", c}, {"TP_CONTA", "A"}})) {
    Mensagem("Classe gerencial inválida.", MB_ICONINFORMATION);
    if (edtPCodClasse->CanFocus()) SetActiveControl(edtPCodClasse);
  }
}

void TfmFatPedido::edtPCodHistExit(TObject*) {
  const String c = Trim(edtPCodHist->Text());
  if (c.empty()) {
    pqHistorico->AbrePesquisa();
    return;
  }
  if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", c)) {
    Mensagem("Código do histórico não encontrado.", MB_ICONINFORMATION);
    if (edtPCodHist->CanFocus()) SetActiveControl(edtPCodHist);
  }
}

void TfmFatPedido::PqCabecalhoFechaPesquisa(TObject* Sender) {
  if (Sender == PqCliente) edtPCodCliente->SetText(Texto(PqCliente->RetornoPesquisa("CODCLI")));
  if (Sender == PqSituacao) edtPSitDuplicata->SetText(Texto(PqSituacao->RetornoPesquisa("CODIGO")));
  if (Sender == pqClasse) edtPCodClasse->SetText(Texto(pqClasse->RetornoPesquisa("CODIGO")));
  if (Sender == pqHistorico) edtPCodHist->SetText(Texto(pqHistorico->RetornoPesquisa("HISTORICO")));
  if (Sender == pqBanco) edtPBanco->SetText(Texto(pqBanco->RetornoPesquisa("BANCO")));
}

void TfmFatPedido::PqMotivoFechaPesquisa(TObject*) { sMotivo = Texto(PqMotivo->RetornoPesquisa("CODMEN")); }

// ---------------------------------------------------------------- dates

void TfmFatPedido::dtePEmissaoEnter(TObject*) {
  dtePEmissao->SetDate(Date());
  dtePSaida->SetDate(Date());
}

void TfmFatPedido::dtePSaidaEnter(TObject*) { dtePSaida->SetDate(Date()); }

void TfmFatPedido::dtePEmissaoExit(TObject*) {
  const TDateTime d = std::floor(dtePEmissao->Date()), hoje = std::floor(Date());
  if (d < hoje - 90) Mensagem("Data de emissão inválida.", MB_ICONWARNING);
  if (d > hoje + 90) Mensagem("Data de saída inválida.", MB_ICONWARNING);
}

// ---------------------------------------------------------------- additional data and messages

void TfmFatPedido::SpeedButton1Click(TObject*) {
  auto r = Abre("SELECT P.ENTREGA, P.RIS, P.PED_CLI, A.OBS_04, A.OBS_05, A.AGENDAMENTO, A.OBS_10, A.VALOR_FRETE FROM " +
                    Funcoes::DBLocal("PEDIDO") + " P LEFT JOIN " + Funcoes::DBLocal("PEDIDO4") +
                    " A ON (A.NUMERO = P.NUMERO) WHERE P.NUMERO = :N",
                {{"N", Trim(edtPPedido->Text())}}, 1);
  if (r.empty()) return;
  const auto& l = r[0];
  if (Trim(Texto(l[3])).size() > 1) {
    if (!l[0].IsNull() && l[0].AsDateTime() >= 1) AcrescentaMensagem("DATA DE ENTREGA: " + DataTexto(l[0].AsDateTime()));
    AcrescentaMensagem("HORA: " + Texto(l[3]));
  }
  if (!Trim(Texto(l[4])).empty()) AcrescentaMensagem("SENHA: " + Texto(l[4]));
  if (!Trim(Texto(l[2])).empty()) AcrescentaMensagem("PEDIDO : " + Texto(l[2]));
  if (!Trim(Texto(l[1])).empty()) AcrescentaMensagem("RIS: " + Texto(l[1]));
  if (!Trim(Texto(l[5])).empty()) AcrescentaMensagem(Texto(l[5]));
  if (!Trim(Texto(l[6])).empty()) AcrescentaMensagem("Contato: " + Texto(l[6]));
  if (Numero(l[7]) > 0) AcrescentaMensagem("Frete combinado: R$" + FormatFloat("0.00", Numero(l[7])));
}

void TfmFatPedido::SpeedButton2Click(TObject*) { PqContaOrdem->AbrePesquisa(); }

void TfmFatPedido::PqContaOrdemFechaPesquisa(TObject*) {
  const String cliente = Texto(PqContaOrdem->RetornoPesquisa("CODCLI"));
  auto r = Abre("SELECT E.NOME, E.CNPJ, E.INSCRICAO, E.ENDERECO, E.NUM_END, E.BAIRRO, E.CEP, CI.NOME_CID, CI.COD_EST"
                " FROM " +
                    Funcoes::DBLocal("ENTIDADE") + " E LEFT JOIN " + Funcoes::DBLocal("CADCEP") +
                    " C ON (C.CEP = E.CEP) LEFT JOIN " + Funcoes::DBLocal("CIDADE") +
                    " CI ON (CI.COD_CID = C.COD_CID) WHERE E.CODCLI = :C",
                {{"C", cliente}}, 1);
  if (r.empty()) return;
  const auto& l = r[0];
  MMensagem->Lines().Add("Por Conta e Ordem de: " + Texto(l[0]));
  MMensagem->Lines().Add("CNPJ: " + Texto(l[1]) + " I.E.: " + Texto(l[2]));
  MMensagem->Lines().Add(Texto(l[3]) + ", " + Texto(l[4]) + " - " + Texto(l[5]));
  MMensagem->Lines().Add("CEP: " + Texto(l[6]) + " - " + Texto(l[7]) + " - " + Texto(l[8]));
}

void TfmFatPedido::btnPEmpenhoClick(TObject*) {
  Funcoes::Carrega_Form("modBilling", "TfmFatEmpenho", "", false, true);
  auto* f = dynamic_cast<TfmFatEmpenho*>(Application->FindComponent("fmFatEmpenho"));
  if (!f) return;
  f->SetTab(TbEmpenho);
  f->Pedido = Trim(edtPPedido->Text());
  f->Inicializa();
}

void TfmFatPedido::CbIPIClick(TObject*) {
  edtPBaseCalculo->SetValue(edtPBaseCalculo->Value() + (CbIPI->Checked() ? 1 : -1) * edtPTotalIPI->Value());
}

void TfmFatPedido::CbMensagensClick(TObject*) {
  btnPEmpenho->SetEnabled(false);
  if (CbMensagens->Checked()) {
    FuncaoFat::Transfere_Empenho(nullptr, *TbEmpenho, Trim(edtPCodCliente->Text()), vNota);
    btnPEmpenho->SetEnabled(true);
  } else if (TbEmpenho->Active()) {
    TbEmpenho->EmptyDataSet();
  }
}

void TfmFatPedido::pqMelhorFreteClick(TObject*) {
  Funcoes::Carrega_Form("modBilling", "TfmSelTransp", "", false, false);
  auto* f = dynamic_cast<TfmSelTransp*>(Application->FindComponent("fmSelTransp"));
  if (!f) return;
  f->CodCli = Trim(edtPCodCliente->Text());
  f->Valor = edtPTotalNota->Value();
  f->Peso = edtPPeso_Bruto->Value();
  f->Cubagem = EdtCubagem->Value();
  f->CEPRedespacho.clear();
  if (CbTpFreteRed->Text() == "FOB" && !Trim(edtPRedespacho->Text()).empty())
    f->CEPRedespacho = Coluna("TABTRAN", "CODIGO", Trim(edtPRedespacho->Text()), "CEP");
  f->ShowModal();
  const String escolhida = f->CodTransp;
  if (Application->FindComponent("fmSelTransp") == f) delete f;
  if (!escolhida.empty()) edtPTransportadora->SetText(escolhida);
}
