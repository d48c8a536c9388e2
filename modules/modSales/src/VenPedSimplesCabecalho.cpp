// The simple order screen's header: customer, representative, carriers, periods, payment method,
// price table, dates; deleting the order and its lines; the screens opened from the header.
#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Fiscal.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Locks.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pedidos/Registro.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "VenPedSimples.h"
#include "VenPedSimplesComum.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace vendas;
namespace bd = Funcoes::bd;

namespace {

TVXDatabase& Db() { return *Tabela->IBDatabase; }

// The first row of a statement with one key bound; empty when none.
std::vector<Variant> Linha(const String& sql, const String& chave) {
  auto r = bd::Abre(Db(), sql, {{"CHAVE", chave}}, 1);
  return r.Vazio() ? std::vector<Variant>() : r.Linhas[0];
}

// One column of a register by its key (bound); empty when none.
String Descricao(const char* raiz, const char* chave, const char* coluna, const String& valor) {
  if (Trim(valor).empty()) return {};
  return Texto(Funcoes::BuscaChave(raiz, chave, coluna, valor));
}

// The form the application holds under a component name; nullptr when none.
TCustomForm* FormPeloNome(const String& nome) {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (SameText(Screen->Forms(i)->Name(), nome)) return Screen->Forms(i);
  return dynamic_cast<TCustomForm*>(Application->FindComponent(nome));
}

}  // namespace

// ---------------------------------------------------------------- customer

void TfmVenPedSimples::txtCod_ClienteChange(TObject*) { CarregaCliente(true); }

// The customer of the code field: its name, tax data and address; for an order not yet stored also its
// commercial defaults, the carrier of its last invoice and its payment condition.
void TfmVenPedSimples::CarregaCliente(bool defaults) {
  const String codigo = txtCod_Cliente->Text();
  TEdit* const dados[] = {EdtCFantasia, edtCEndereco, edtCCidade, edtCEstado, edtCCep,   edtCTelefone, edtCEmail,
                          edtCCnpj,     edtCInscricao, edtCobCid, edtCobEst, edtEntCid, edtEntEst};
  if (Trim(codigo).empty()) {
    for (TEdit* e : dados) e->SetText("");
    MmObsCli->SetText("");
    return;
  }
  const String cidade = Funcoes::DBLocal("CIDADE"), cep = Funcoes::DBLocal("CADCEP");
  const auto c = Linha(
      "SELECT E.NOME, E.COM1, E.COM2, E.CODREP, E.TRANSPORTE, E.TABELA, E.REDESP, E.DESCONTO, E.FRETE, E.SIT_DUP, "
      "E.CIF, E.REDESP_CIF, E.ENDERECO, E.CEP, E.TELEFONE, E.EMAIL, E.CNPJ, E.INSCRICAO, E.OBS, E.NUM_COB, E.NUM_ENT, "
      "E.FANTASIA, E.CONSUMOS, E.TIPO, E.SIMPLES, E.PRAZO, E.CONDICAO, "
      "C1.NOME_CID, C1.COD_EST, C2.NOME_CID, C2.COD_EST, C3.NOME_CID, C3.COD_EST "
      "FROM " + Funcoes::DBLocal("ENTIDADE") + " E "
      "LEFT JOIN " + cep + " P1 ON P1.CEP = E.CEP LEFT JOIN " + cidade + " C1 ON C1.COD_CID = P1.COD_CID "
      "LEFT JOIN " + cep + " P2 ON P2.CEP = E.CEP_COB LEFT JOIN " + cidade + " C2 ON C2.COD_CID = P2.COD_CID "
      "LEFT JOIN " + cep + " P3 ON P3.CEP = E.CEP_ENT LEFT JOIN " + cidade + " C3 ON C3.COD_CID = P3.COD_CID "
      "WHERE E.CODCLI = :CHAVE",
      codigo);
  if (c.empty()) return;
  auto t = [&](int i) { return Texto(c[size_t(i)]); };
  EdtTipoCli->SetText(t(23));
  EdtTribCli->SetText(t(24));
  txtCliente->SetText(t(0));
  if (defaults && !PedidoGravado()) {
    EdtCom1->SetText(Valor2(Numero(c[1])));
    EdtCom2->SetText(Valor2(Numero(c[2])));
    txtCod_Rep->SetText(t(3));
    edt_transpor->SetText(t(4));
    EdtTabPreco->SetText(t(5));
    edt_Redesp->SetText(t(6));
    EdtDesc1->SetText(Valor2(Numero(c[7])));
    edt_descon->SetText(Valor2(Numero(c[7])));
    EdtFrete->SetText(Valor2(Numero(c[8])));
    EdtCodSit->SetText(t(9));
    const String prazo = Trim(t(25)).empty() ? String("00") : Trim(t(25));
    if (int i = CbPrazo->Items().IndexOf(prazo); i >= 0) CbPrazo->SetItemIndex(i);
    if (int i = Pedidos::IndiceFrete(t(10)); i >= 0) CbTpFrete->SetItemIndex(i);
    if (int i = Pedidos::IndiceFrete(t(11)); i >= 0) CbTpFreteRed->SetItemIndex(i);
    // The customer's last invoice: its carrier, and on request its redispatch carrier.
    auto nota = bd::Abre(Db(), "SELECT REDESP, TRANSPORT FROM " + Funcoes::DBLocal("NOTA") +
                                   " WHERE CODCLI = :CHAVE ORDER BY DT_EMISSAO",
                         {{"CHAVE", codigo}});
    if (!nota.Vazio()) {
      const auto& ultima = nota.Linhas.back();
      if (Trim(edt_transpor->Text()).empty()) edt_transpor->SetText(Texto(ultima[1]));
      if (Trim(edt_Redesp->Text()).empty() && !Trim(Texto(ultima[0])).empty() &&
          Mensagem("Deseja buscar o redespacho da última nota fiscal?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
              IDYES)
        edt_Redesp->SetText(Texto(ultima[0]));
    }
    Atualiza_Condicao(t(26));
  }
  EdtCFantasia->SetText(t(21));
  edtCEndereco->SetText(t(12));
  edtCCidade->SetText(t(27));
  edtCEstado->SetText(t(28));
  edtCCep->SetText(t(13));
  edtCTelefone->SetText(t(14));
  edtCEmail->SetText(t(15));
  edtCCnpj->SetText(t(16));
  edtCInscricao->SetText(t(17));
  edtCobCid->SetText(t(29) + ", " + t(19));
  edtCobEst->SetText(t(30));
  edtEntCid->SetText(t(31) + ", " + t(20));
  edtEntEst->SetText(t(32));
  MmObsCli->SetText(t(18));
}

void TfmVenPedSimples::txtCod_ClienteEnter(TObject*) { bClienteFocus = true; }

void TfmVenPedSimples::txtCod_ClienteExit(TObject*) {
  if (!vivo_) return;
  String codigo = Trim(txtCod_Cliente->Text());
  bool volta = false;
  if (!codigo.empty() && !Funcoes::ExisteChave("ENTIDADE", "CODCLI", codigo)) {
    Mensagem("Cliente não encontrado.", MB_ICONINFORMATION);
    volta = true;
  } else if (codigo.empty()) {
    bClienteFocus = false;
    PqCliente->AbrePesquisa();
    codigo = Trim(txtCod_Cliente->Text());
    if (codigo.empty()) return;
  }
  const String rep = RepresentanteDoUsuario();
  auto recusa = [&](const char* texto) {
    Mensagem(texto, MB_ICONINFORMATION);
    txtCod_Cliente->SetText("");
    Abort();
  };
  if (!rep.empty() &&
      Trim(Texto(Funcoes::BuscaChave("ENTIDADE", "CODCLI", "CODREP", codigo))) != rep)
    recusa("Cliente Inválido.");
  const auto c = Linha("SELECT CONSUMOS, BLOQUEIO, ATIVO FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :CHAVE",
                       codigo);
  if (c.empty()) {
    if (volta) Abort();
    return;
  }
  if (Texto(c[1]) == "S") recusa("Cliente Bloqueado.");
  if (Texto(c[2]) == "N") recusa("Cliente Inativo.");
  if (sParamVEN140 == "S" && Funcoes::DuplicatasAtraso(codigo)) {
    Tabela->TbEntidade->Locate("CODCLI", Variant(codigo));
    Funcoes::Carrega_Form("modSales", "TfmVenDupAtraso", "", true, true);
    BringToFront();
  }
  if (!PedidoGravado() && !Trim(txtNum_Ped_cli->Text()).empty())
    Atualiza_Condicao(Texto(Funcoes::BuscaChave("ENTIDADE", "CODCLI", "CONDICAO", codigo)));
  Funcoes::ObsCliente(codigo);
  if (Numero(c[0]) > 0) EdtPercFat->SetText(FloatToStr(Numero(c[0])));
  if (!Trim(txtNum_Ped_cli->Text()).empty() &&
      ExistePedCli(Trim(txtNum_Ped->Text()), codigo, Trim(txtNum_Ped_cli->Text())) &&
      Mensagem("Pedido do cliente já cadastrado. Deseja continuar?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
          IDNO) {
    if (txtNum_Ped_cli->CanFocus()) SetActiveControl(txtNum_Ped_cli);
    return;
  }
  if (volta) Abort();
}

void TfmVenPedSimples::txtCod_ClienteKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_ESCAPE) return;
  const String codigo = Trim(txtCod_Cliente->Text());
  const auto c = Linha("SELECT CONSUMOS, CODREP FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :CHAVE", codigo);
  if (!vRepresentanteUsuario.empty() && (c.empty() || Trim(Texto(c[1])) != vRepresentanteUsuario)) {
    txtCod_Cliente->SetText("");
    return;
  }
  if (!c.empty() && Numero(c[0]) > 0) EdtPercFat->SetText(FloatToStr(Numero(c[0])));
}

void TfmVenPedSimples::PqClienteFechaPesquisa(TObject*) {
  txtCod_Cliente->SetText(Texto(PqCliente->RetornoPesquisa("CODCLI")));
  const double consumos = Numero(Funcoes::BuscaChave("ENTIDADE", "CODCLI", "CONSUMOS", txtCod_Cliente->Text()));
  if (consumos > 0) EdtPercFat->SetText(FloatToStr(consumos));
  if (bClienteFocus && txtCod_Cliente->CanFocus()) SetActiveControl(txtCod_Cliente);
}

bool TfmVenPedSimples::ClienteBloqAtivo(const String& codCli) {
  const auto c = Linha("SELECT BLOQUEIO, ATIVO FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :CHAVE", codCli);
  if (c.empty()) return false;
  if (Texto(c[0]) == "S") {
    Mensagem("Cliente Bloqueado.", MB_ICONINFORMATION);
    return true;
  }
  if (Texto(c[1]) == "N") {
    Mensagem("Cliente Inativo.", MB_ICONINFORMATION);
    return true;
  }
  return false;
}

bool TfmVenPedSimples::ExistePedCli(const String& numero, const String& codCli, const String& pedCli) {
  return !bd::Abre(Db(),
                   "SELECT NUMERO FROM " + Funcoes::DBLocal("PEDIDO") +
                       " WHERE NUMERO <> :NUMERO AND CODCLI = :CODCLI AND PED_CLI = :PEDCLI",
                   {{"NUMERO", numero}, {"CODCLI", codCli}, {"PEDCLI", pedCli}}, 1)
              .Vazio();
}

// ---------------------------------------------------------------- representative and commission split

void TfmVenPedSimples::txtCod_RepChange(TObject*) {
  const auto r = Linha("SELECT NOME, COMISSAO, COMISSAO2 FROM " + Funcoes::DBLocal("REPRESEN") + " WHERE CODREP = :CHAVE",
                       txtCod_Rep->Text());
  txtRepresentante->SetText(r.empty() ? String() : Texto(r[0]));
  if (Num(EdtCom1) == 0) EdtCom1->SetText(Valor2(r.empty() ? 0 : Numero(r[1])));
  if (Num(EdtCom2) == 0) EdtCom2->SetText(Valor2(r.empty() ? 0 : Numero(r[2])));
}

void TfmVenPedSimples::txtCod_RepExit(TObject*) {
  if (vivo_) Funcoes::ValidaCampo(true, txtCod_Rep, PqRepresentante);
}

void TfmVenPedSimples::PqRepresentanteFechaPesquisa(TObject*) {
  txtCod_Rep->SetText(Texto(PqRepresentante->RetornoPesquisa("CODREP")));
}

void TfmVenPedSimples::Label2Click(TObject*) {
  recComissoes_->SetCodigo(Trim(txtNum_Ped->Text()));
  recComissoes_->CodCli = txtCod_Cliente->Text();
  recComissoes_->CodRep = txtCod_Rep->Text();
  recComissoes_->ShowModal();
  TClientDataSet& c = recComissoes_->Comissoes();
  if (c.IsEmpty()) return;
  c.First();
  txtCod_Rep->SetText(c.FieldByName("CODREP")->AsString());
  EdtCom1->SetText(Valor2(c.FieldByName("COM1")->AsFloat()));
  EdtCom2->SetText(Valor2(c.FieldByName("COM2")->AsFloat()));
}

// ---------------------------------------------------------------- carriers, codes of registers

void TfmVenPedSimples::edt_transporChange(TObject*) {
  Edt_DescTranpo->SetText(Descricao("TABTRAN", "CODIGO", "NOME", edt_transpor->Text()));
}

// A carrier is required: a blank or refused one opens the search, and the field keeps the focus until
// it holds a valid carrier.
void TfmVenPedSimples::edt_transporExit(TObject*) {
  if (!vivo_ || Funcoes::ValidaTransportadora(Trim(edt_transpor->Text()))) return;
  Mensagem("Transportadora inválida.", MB_ICONINFORMATION);
  PqTransporte->AbrePesquisa();
  if (!Funcoes::ValidaTransportadora(Trim(edt_transpor->Text()))) Abort();
}

void TfmVenPedSimples::PqTransporteFechaPesquisa(TObject*) {
  edt_transpor->SetText(Texto(PqTransporte->RetornoPesquisa("CODIGO")));
}

void TfmVenPedSimples::edt_RedespChange(TObject*) {
  EdtDescRed->SetText(Descricao("TABTRAN", "CODIGO", "NOME", edt_Redesp->Text()));
}

void TfmVenPedSimples::edt_RedespExit(TObject*) {
  if (!vivo_) return;
  const String codigo = Trim(edt_Redesp->Text());
  if (codigo.empty() || Funcoes::ValidaTransportadora(codigo)) return;
  Mensagem("Transportadora inválida.", MB_ICONINFORMATION);
  edt_Redesp->SetText("");
  Abort();
}

void TfmVenPedSimples::PqRedespFechaPesquisa(TObject*) {
  edt_Redesp->SetText(Texto(PqRedesp->RetornoPesquisa("CODIGO")));
}

void TfmVenPedSimples::EdtCodSitChange(TObject*) {
  EdtDescSit->SetText(Descricao("TABSIT", "CODIGO", "DESCRICAO", EdtCodSit->Text()));
}

void TfmVenPedSimples::EdtCodSitExit(TObject*) {
  if (vivo_ && !Trim(EdtCodSit->Text()).empty()) Funcoes::ValidaCampo(false, EdtCodSit, PqSituacao);
}

void TfmVenPedSimples::PqSituacaoFechaPesquisa(TObject*) {
  EdtCodSit->SetText(Texto(PqSituacao->RetornoPesquisa("CODIGO")));
}

void TfmVenPedSimples::EdtCodTipoChange(TObject*) {
  EdtDescTipo->SetText(Descricao("COLECAO", "CODIGO", "DESCRICAO", EdtCodTipo->Text()));
}

void TfmVenPedSimples::EdtCodTipoExit(TObject*) {
  if (vivo_) Funcoes::ValidaCampo(true, EdtCodTipo, PqTipoPed);
}

void TfmVenPedSimples::PqTipoPedFechaPesquisa(TObject*) {
  EdtCodTipo->SetText(Texto(PqTipoPed->RetornoPesquisa("CODIGO")));
}

void TfmVenPedSimples::EdtCodPrzChange(TObject*) {
  EdtDescPrz->SetText(Descricao("TABPRZ", "PRAZO", "DESCRICAO", EdtCodPrz->Text()));
}

void TfmVenPedSimples::EdtCodPrzExit(TObject*) {
  if (!vivo_) return;
  if (Texto(Funcoes::BuscaChave("TABPRZ", "PRAZO", "ATIVO", Trim(EdtCodPrz->Text()))) == "N") {
    Mensagem("Prazo Inativo.", MB_ICONINFORMATION);
    EdtCodPrz->SetText("");
    Abort();
  }
  Funcoes::ValidaCampo(true, EdtCodPrz, PqPrazo);
}

void TfmVenPedSimples::EdtCodPrzKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_ESCAPE) EdtCodPrz->SetText("");
}

void TfmVenPedSimples::PqPrazoFechaPesquisa(TObject*) { EdtCodPrz->SetText(Texto(PqPrazo->RetornoPesquisa("PRAZO"))); }

namespace {
// The description of a payment method; false when the code is no registered method.
bool DescricaoMoeda(const String& codigo, String& descricao) {
  int64_t n = 0;
  if (!TryStrToInt(Trim(codigo), n)) return false;
  auto r = bd::Abre(Db(), "SELECT DESCRICAO FROM " + Funcoes::DBLocal("MOEDA") + " WHERE CODMOE = :CODMOE",
                    {{"CODMOE", Variant(static_cast<long long>(n))}}, 1);
  if (r.Vazio()) return false;
  descricao = Texto(r.Linhas[0][0]);
  return true;
}
}  // namespace

void TfmVenPedSimples::EdtMoedaChange(TObject*) {
  String d;
  EdtDescMoeda->SetText(DescricaoMoeda(EdtMoeda->Text(), d) ? d : String());
}

void TfmVenPedSimples::EdtMoedaExit(TObject*) {
  if (!vivo_) return;
  String d;
  if (Trim(EdtMoeda->Text()).empty()) {
    PqMoeda->AbrePesquisa();
  } else if (!DescricaoMoeda(EdtMoeda->Text(), d)) {
    Mensagem("Moeda não Cadastrada.", MB_ICONINFORMATION);
    Abort();
  }
}

void TfmVenPedSimples::PqMoedaFechaPesquisa(TObject*) { EdtMoeda->SetText(Texto(PqMoeda->RetornoPesquisa("CODMOE"))); }

// ---------------------------------------------------------------- price table

void TfmVenPedSimples::EdtTabPrecoChange(TObject*) {
  EdtDescTabPreco->SetText(Descricao("REGIAO", "REGIAO", "DESCRICAO", EdtTabPreco->Text()));
  PqTabPrecoItem->BuscaSQL().SetText(
      "SELECT TABPRECO.DESC_PRODUTO, TABPRECO.CODIGO, TABPRECO.REGIAO, TABPRECO.PRECO_00, PRODUTO.CODIGO2 FROM " +
      Funcoes::DBLocal("TABPRECO") + " TABPRECO LEFT JOIN " + Funcoes::DBLocal("PRODUTO") +
      " PRODUTO ON PRODUTO.CODIGO = TABPRECO.CODIGO WHERE TABPRECO.REGIAO = " + Funcoes::TextoSQL(EdtTabPreco->Text()));
}

void TfmVenPedSimples::EdtTabPrecoExit(TObject*) {
  if (!vivo_) return;
  const String tabela = Trim(EdtTabPreco->Text());
  const auto r = tabela.empty() ? std::vector<Variant>()
                                : Linha("SELECT LIBERADO, COM1, COM2 FROM " + Funcoes::DBLocal("REGIAO") +
                                            " WHERE REGIAO = :CHAVE",
                                        tabela);
  if (r.empty()) {
    PqTabPreco->AbrePesquisa();
    Abort();
  }
  if (Texto(r[0]) == "N") {
    Mensagem("Tabela de Preço Inativa. Impossível Continuar.", MB_ICONINFORMATION);
    Abort();
  }
  if (!PedidoGravado() && Numero(r[1]) + Numero(r[2]) > 0) {
    EdtCom1->SetText(Valor2(Numero(r[1])));
    EdtCom2->SetText(Valor2(Numero(r[2])));
  }
}

void TfmVenPedSimples::PqTabPrecoFechaPesquisa(TObject*) {
  EdtTabPreco->SetText(Texto(PqTabPreco->RetornoPesquisa("REGIAO")));
}

// ---------------------------------------------------------------- dates and other fields

void TfmVenPedSimples::dtDt_EmiExit(TObject*) {
  if (!vivo_ || PedidoGravado()) return;
  TDateTime d = 0;
  if (!DataDe(dtDt_Emi, d)) return;
  const TDateTime hoje = Date();
  if (d < hoje - 30 || d > hoje + 30) {
    Application->MessageBox("A data de emissão do pedido não pode mais de 30 dias de diferença em relação a data atual.",
                            "Cadastro de Pedidos", MB_ICONWARNING);
    Abort();
  }
}

void TfmVenPedSimples::edtVen_FaturaExit(TObject*) {
  if (!vivo_) return;
  DtFatura->SetText(edtVen_Fatura->Text());
  TDateTime emissao = 0, entrega = 0;
  if (DataDe(dtDt_Emi, emissao) && DataDe(edtVen_Fatura, entrega) && emissao > entrega) {
    Mensagem("Data de Entrega menor que a data de Emissão.", MB_ICONINFORMATION);
    Abort();
  }
}

void TfmVenPedSimples::edtVen_FaturaKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_ESCAPE && dtDt_Emi->CanFocus()) {
    Key = 0;
    SetActiveControl(dtDt_Emi);
  }
}

void TfmVenPedSimples::txtNum_Ped_cliExit(TObject*) {
  if (!vivo_) return;
  txtNum_Ped_cli->SetText(Trim(txtNum_Ped_cli->Text()));
  const String numero = Trim(txtNum_Ped->Text()), pedCli = txtNum_Ped_cli->Text();
  if (!numero.empty() && !pedCli.empty() && ExistePedCli(numero, Trim(txtCod_Cliente->Text()), pedCli) &&
      Mensagem("Pedido do cliente já cadastrado. Deseja continuar?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDNO)
    Abort();
}

void TfmVenPedSimples::edtCEstadoChange(TObject*) {
  const String estado = Trim(edtCEstado->Text());
  double aliquota = 0;
  if (!estado.empty()) aliquota = Numero(Funcoes::BuscaChave("TABUF", "SIGLA_EST", "ALIQUOTA", estado));
  EdtAliqNF->SetText(FloatToStr(aliquota));
}

void TfmVenPedSimples::CbPesoClick(TObject*) {
  if (TColumn* c = Coluna(*DBGrid3, "Qtde_PC")) c->SetVisible(CbPeso->Checked());
}

// ---------------------------------------------------------------- deleting

void TfmVenPedSimples::bbtn_excluiClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (!TbItens->IsEmpty()) {
    Mensagem("Antes de Excluir o Pedido os itens devem ser Excluídos.", MB_ICONINFORMATION);
    return;
  }
  if (Mensagem("Deseja realmente excluir este item?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  const String numero = Trim(txtNum_Ped->Text());
  try {
    TVXOperacao op(Db());
    for (const char* raiz : {"PED_COM", "PED_ITEN", "PEDIDO"})
      bd::Executa(Db(), "DELETE FROM " + Funcoes::DBLocal(raiz) + " WHERE NUMERO = :NUMERO", {{"NUMERO", numero}});
    Funcoes::GeraLog("PEDIDO", "EXCLUSÃO DO PEDIDO " + numero + ".", Funcoes::oplExclusao, numero);
    Db().CommitRetaining();
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  if (Funcoes::sPedidoLocado == numero) Funcoes::sPedidoLocado.clear();  // the row is gone
  LimpaPedido();
  PageControl5->SetActivePage(TabSheet21);
  txtNum_Ped->SetEnabled(true);
  bbtn_grava->SetEnabled(false);
}

namespace {
// Why the current line cannot be removed; empty when it can.
String ImpedimentoExclusao(TClientDataSet& itens, const String& numero) {
  const String codigo = itens.FieldByName("Codigo")->AsString(), cor = itens.FieldByName("Cor")->AsString(),
               tam = itens.FieldByName("Tam")->AsString();
  if (!bd::Abre(Db(),
                "SELECT NUMERO FROM " + Funcoes::DBLocal("PED_RESERVA") +
                    " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM",
                {{"NUMERO", numero}, {"CODIGO", codigo}, {"COR", cor}, {"TAM", tam}}, 1)
           .Vazio())
    return "Item em Reserva. Impossível excluir.";
  if (!bd::Abre(Db(),
                "SELECT NUMERO FROM " + Funcoes::DBLocal("PEDIDO3") +
                    " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO AND COR = :COR",
                {{"NUMERO", numero}, {"CODIGO", codigo}, {"COR", cor}}, 1)
           .Vazio())
    return "Este Produto já possui Expedição. Impossível Excluir.";
  if (itens.FieldByName("Faturado")->AsFloat() > 0) return "Item já faturado. Impossível Excluir.";
  return {};
}
}  // namespace

void TfmVenPedSimples::BExcluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0") || TbItens->IsEmpty()) return;
  if (TbItens->State() == dsInsert || TbItens->State() == dsEdit) TbItens->Post();
  const String motivo = ImpedimentoExclusao(*TbItens, Trim(txtNum_Ped->Text()));
  if (!motivo.empty()) {
    Mensagem(motivo, MB_ICONINFORMATION);
    return;
  }
  if (Mensagem("Deseja realmente excluir este item?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  TbItens->Delete();
  AtualizaTotais();
}

void TfmVenPedSimples::btnExcluirTodosItensClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0") || TbItens->IsEmpty()) return;
  if (TbItens->State() == dsInsert || TbItens->State() == dsEdit) TbItens->Post();
  const String numero = Trim(txtNum_Ped->Text());
  TbItens->DisableControls();
  String motivo;
  try {
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      motivo = ImpedimentoExclusao(*TbItens, numero);
      if (!motivo.empty()) break;  // the line stays current
    }
  } catch (...) {
    TbItens->EnableControls();
    throw;
  }
  TbItens->EnableControls();
  if (!motivo.empty()) {
    Mensagem(motivo, MB_ICONINFORMATION);
    return;
  }
  if (Mensagem("Deseja realmente excluir todos os itens do pedido?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
      IDYES)
    return;
  TbItens->EmptyDataSet();
  ZerarTotais();
}

// ---------------------------------------------------------------- screens opened from the header

void TfmVenPedSimples::btnCRMClick(TObject*) {
  Funcoes::Carrega_Form("modMasterData", "TfmContatoMov", "", false, true);
  TCustomForm* crm = FormPeloNome("fmContatoMov");
  if (!crm) return;
  if (auto* pc = dynamic_cast<TPageControl*>(crm->FindComponent("PageControl1"))) pc->SetActivePageIndex(1);
  if (auto* b = dynamic_cast<TControl*>(crm->FindComponent("Btincluir"))) b->Click();
  if (auto* e = dynamic_cast<TEdit*>(crm->FindComponent("dtRegistro"))) e->SetText(DateToStr(Date()));
  if (auto* e = dynamic_cast<TEdit*>(crm->FindComponent("edtCliente"))) e->SetText(txtCod_Cliente->Text());
  if (auto* e = dynamic_cast<TEdit*>(crm->FindComponent("edtDocto"))) e->SetText(txtNum_Ped->Text());
  if (auto* e = dynamic_cast<TWinControl*>(crm->FindComponent("EdtMotivo")); e && e->CanFocus())
    crm->SetActiveControl(e);
}

// The margin analysis of the stored order, a screen of this package that a later version brings: it is
// opened by name and given the order through its published fields.
void TfmVenPedSimples::BitBtn12Click(TObject*) {
  const String numero = Trim(txtNum_Ped->Text());
  if (!PedidoGravado()) return;
  int64_t percentual = 100;
  const String fatura = Texto(Funcoes::BuscaChave("PEDIDO", "NUMERO", "FATURA", numero));
  if (!TryStrToInt(Trim(fatura), percentual) || percentual == 0) percentual = 100;
  Funcoes::Carrega_Form("modSales", "TFmVenAnaliseMarg", "", false, false);
  TCustomForm* margem = FormPeloNome("FmVenAnaliseMarg");
  if (!margem) return;
  Funcoes::SetVlrPropriedade(margem, "Cliente", Variant(txtCod_Cliente->Text()));
  Funcoes::SetVlrPropriedade(margem, "Pedido", Variant(numero));
  Funcoes::SetVlrPropriedade(margem, "TabPreco", Variant(EdtTabPreco->Text()));
  Funcoes::SetVlrPropriedade(margem, "PercFat", Variant(static_cast<long long>(percentual)));
  margem->ShowModal();
}

void TfmVenPedSimples::BitBtn4Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  const String numero = Trim(txtNum_Ped->Text());
  if (Tabela->tbPedido->Active()) Tabela->tbPedido->Locate("NUMERO", Variant(numero));
  TCustomForm* amostras = FormPeloNome("FmAmostras");
  if (amostras)
    amostras->Show();
  else
    Funcoes::Carrega_Form("modSales", "TFmAmostras", "", false, true);
  amostras = FormPeloNome("FmAmostras");
  if (!amostras) return;
  if (auto* e = dynamic_cast<TEdit*>(amostras->FindComponent("edtPedido"))) {
    e->SetText(numero);
    if (e->OnExit) e->OnExit(nullptr);
  }
}

void TfmVenPedSimples::btnPqIOSMacClick(TObject*) {
  (CbTipo->ItemIndex() == 1 ? PqMaterial : PqProduto)->AbrePesquisa();
  if (DBGrid3->CanFocus()) SetActiveControl(DBGrid3);
}
