// Loading orders into the invoice: the checks that let an order join the invoice, its lock, its
// boxes, volumes and weights, its header data, its lines (from the shipping boxes or from the order)
// and the conversion of its prices to the local currency.
#include <cmath>
#include <set>

#include "ClassesSis/Estoque.h"
#include "FatComum.h"
#include "FatPedido.h"
#include "FuncaoRec.h"
#include "Pesquisa.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Locks.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

String Empresa(const char* coluna) {
  return Tabela->tbEmpresa->Active() ? Trim(Tabela->tbEmpresa->FieldByName(coluna)->AsString()) : String();
}

}  // namespace

void TfmFatPedido::PqMPedidosFechaPesquisa(TObject*) {
  edtPPedido->SetText(Texto(PqMPedidos->RetornoPesquisa("NUMERO")));
  edtPPedidoExit(edtPPedido);
}

void TfmFatPedido::edtPPedidoExit(TObject*) {
  const String numero = Trim(edtPPedido->Text());
  if (numero.empty()) return;
  if (!Funcoes::ExisteChave("PEDIDO", "NUMERO", numero)) {
    Mensagem("Pedido não encontrado.", MB_ICONINFORMATION);
    CancelaPedido();
    return;
  }
  Ocupado espera(this);
  if (AdicionaPedido()) {
    MostraDadosPedido(this);
    BuscaItensPedido(numero);
    if (TbPedItens->IsEmpty()) return;  // nothing open: the screen went back to idle
    RecalculaItensPedido();
    GeraTotalPedido(this);
    GeraDuplicatasPedido(this, false);
    return;
  }
  if (!TbPedItens->IsEmpty()) {
    if (Mensagem("Deseja cancelar o faturamento?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      CancelaPedido();
    } else if (!TbPedidos->IsEmpty()) {
      edtPPedido->SetText(TbPedidos->FieldByName("Numero")->AsString());
      edtPCodCliente->SetText(TbPedidos->FieldByName("Cliente")->AsString());
    }
  } else {
    CancelaPedido();
  }
}

bool TfmFatPedido::FaturamentoLiberado() {
  const String numero = Trim(edtPPedido->Text());
  auto r = Sql().Abre("SELECT P.CODCLI, P.BLOQUEIO, P.FINANCEIRO, E.ATIVO, E.BLOQUEIO FROM " +
                          Funcoes::DBLocal("PEDIDO") + " P LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") +
                          " E ON (E.CODCLI = P.CODCLI) WHERE P.NUMERO = :N",
                      {{"N", numero}}, 1);
  if (r.Vazio()) return false;
  const auto& l = r.Linhas[0];
  edtPCodCliente->SetText(Texto(l[0]));
  if (Texto(l[1]) == "0") {
    Mensagem("Pedido está Bloqueado no Vendas, Impossível Faturar.", MB_ICONINFORMATION);
    return false;
  }
  if (Texto(l[2]) == "0") {
    Mensagem("Pedido está Bloqueado no Financeiro, Impossível Faturar.", MB_ICONINFORMATION);
    return false;
  }
  if (Texto(l[3]) != "S") {
    Mensagem("Cliente está Inativo, Impossível Faturar.", MB_ICONINFORMATION);
    return false;
  }
  if (Texto(l[4]) == "S") {
    Mensagem("Cliente está Bloqueado, Impossível Faturar.", MB_ICONINFORMATION);
    return false;
  }
  return true;
}

bool TfmFatPedido::AdicionaPedido() {
  const String numero = Trim(edtPPedido->Text());
  auto marca = [&] {
    String marcas;
    for (TbPedidos->First(); !TbPedidos->Eof(); TbPedidos->Next()) {
      auto a = Sql().Abre("SELECT ART_CLI FROM " + Funcoes::DBLocal("PEDIDO") + " WHERE NUMERO = :N",
                          {{"N", TbPedidos->FieldByName("Numero")->AsString()}}, 1);
      const String art = a.Vazio() ? String() : Texto(a.Linhas[0][0]);
      if (Trim(art).empty()) continue;
      marcas += (marcas.empty() ? "" : ", ") + art;
    }
    EdtMarca->SetText(Copy(marcas, 1, 30));
  };
  if (TbPedidos->Locate("Numero", Variant(numero))) {
    marca();
    return true;
  }

  auto r = Sql().Abre("SELECT P.CODCLI, P.PGTO, P.PER_DESC, P.TAB_TRANS, P.CIF, P.REDESP_CIF, P.CODREP, E.NOME, E.CNPJ,"
                      " P.COM1, P.COM2, P.VLR_DESC, P.PED_CLI FROM " +
                          Funcoes::DBLocal("PEDIDO") + " P INNER JOIN " + Funcoes::DBLocal("ENTIDADE") +
                          " E ON (E.CODCLI = P.CODCLI) WHERE P.NUMERO = :N",
                      {{"N", numero}}, 1);
  if (r.Vazio()) {
    Mensagem("Pedido não encontrado.", MB_ICONINFORMATION);
    return false;
  }
  const auto& ped = r.Linhas[0];
  const String cliente = Texto(ped[0]), condicao = Trim(Texto(ped[1]));
  const double perDesc = Numero(ped[2]);
  const String transp = Texto(ped[3]), cif = Texto(ped[4]), redespCif = Texto(ped[5]), rep = Texto(ped[6]);
  const double com1 = Centavos(Numero(ped[9])), com2 = Centavos(Numero(ped[10]));

  if (!TbPedidos->IsEmpty()) {
    TbPedidos->First();
    auto recusa = [&](const char* texto) {
      Mensagem(String("Para que possa faturar mais de um pedido é preciso que\n") + texto, MB_ICONINFORMATION);
      edtPPedido->SetText(TbPedidos->FieldByName("Numero")->AsString());
      return false;
    };
    auto campo = [&](const char* n) { return TbPedidos->FieldByName(n)->AsString(); };
    if (campo("Cliente") != cliente) return recusa(" todos tenham o mesmo cliente.");
    if (campo("Condicao") != condicao) return recusa(" todos tenham a mesma condição de pagamento.");
    if (Centavos(TbPedidos->FieldByName("PerDesc")->AsFloat()) != Centavos(perDesc))
      return recusa(" todos tenham o mesmo percentual de desconto.");
    if (campo("Transportadora") != transp) return recusa(" todos tenham a mesma transportadora.");
    if (campo("CIF") != cif) return recusa(" todos tenham o mesmo tipo de frete da transportadora.");
    if (campo("REDESP_CIF") != redespCif) return recusa(" todos tenham o mesmo tipo de frete do redespacho.");
    if (campo("CODREP") != rep &&
        Mensagem("Há pedidos com representantes diferentes. Deseja continuar?",
                 MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
      edtPPedido->SetText(campo("Numero"));
      return false;
    }
    if ((com1 != Centavos(edtPComissao01->Value()) || com2 != Centavos(edtPComissao02->Value())) &&
        Mensagem("Há pedidos com comissões diferentes. Deseja continuar?",
                 MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
      edtPPedido->SetText(campo("Numero"));
      return false;
    }
  }

  if (!FaturamentoLiberado()) return false;

  const bool temCaixas = !Sql().Abre("SELECT NUMERO FROM " + Funcoes::DBLocal("PEDIDO3") + " WHERE NUMERO = :N",
                                     {{"N", numero}}, 1)
                              .Vazio();
  if (!temCaixas && sParamFAT100 == "S" && sParamFAT60 == "N") {
    if (Mensagem("Pedido " + numero + " não expedido. Estoque não baixado. Deseja continuar?",
                 MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
      return false;
    if (!Funcoes::Acessa(ClassName(), 'A', "1")) return false;
  } else if (FaturaExpedicaoParcial() &&
             Mensagem("Pedido " + numero + " está sendo faturado parcial. Deseja Continuar?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return false;
  }

  // The order's lock, boxes and the audit row of the load.
  {
    TVXOperacao op(Banco());
    if (Funcoes::PedidoLocado(numero, "1")) return false;

    auto agenda = Sql().Abre("SELECT AGENDAMENTO FROM " + Funcoes::DBLocal("PEDIDO4") + " WHERE NUMERO = :N",
                             {{"N", numero}}, 1);
    if (!agenda.Vazio() && !Trim(Texto(agenda.Linhas[0][0])).empty())
      Mensagem(Texto(agenda.Linhas[0][0]), MB_ICONINFORMATION);

    double pesoB = 0, pesoL = 0;
    int caixasDoPedido = 0;
    for (const auto& c : Sql().Abre("SELECT P3.CAIXA, MAX(P3.PESO), MAX(P3.PESO_L), SUM(P3.QTDE), MAX(C.CUBAGEM) FROM " +
                                        Funcoes::DBLocal("PEDIDO3") + " P3 LEFT JOIN " + Funcoes::DBLocal("CAIXA") +
                                        " C ON (C.CODIGO = P3.TCAIXA) WHERE P3.NUMERO = :N AND P3.QTDE > 0"
                                        " GROUP BY P3.NUMERO, P3.CAIXA",
                                    {{"N", numero}})
                             .Linhas) {
      ++caixasDoPedido;
      pesoB += Numero(c[1]);
      pesoL += Numero(c[2]);
      if (tbCaixas->Locate("NUMERO;CAIXA", std::vector<Variant>{Variant(numero), c[0]})) continue;
      tbCaixas->Append();
      tbCaixas->FieldByName("SEL")->SetAsString("S");
      tbCaixas->FieldByName("CAIXA")->SetAsString(Texto(c[0]));
      tbCaixas->FieldByName("NUMERO")->SetAsString(numero);
      tbCaixas->FieldByName("PESO")->SetAsFloat(Numero(c[1]));
      tbCaixas->FieldByName("PESO_L")->SetAsFloat(Numero(c[2]));
      tbCaixas->FieldByName("QTDE")->SetAsFloat(Numero(c[3]));
      tbCaixas->FieldByName("Cubagem")->SetAsFloat(Numero(c[4]));
      tbCaixas->Post();
    }
    double cubagem = 0;
    for (tbCaixas->First(); !tbCaixas->Eof(); tbCaixas->Next()) cubagem += tbCaixas->FieldByName("Cubagem")->AsFloat();
    EdtCubagem->SetValue(cubagem);

    auto s = Sql().Abre("SELECT SUM(I.QTDE_PACKS), SUM(I.QTDE * COALESCE(PR.PESO_TALHADO, 0)),"
                        " SUM(I.QTDE * COALESCE(PR.PESO, 0) + COALESCE(C.PESO, 0) * COALESCE(I.QTDE_PACKS, 0)) FROM " +
                            Funcoes::DBLocal("PEDIDO") + " P INNER JOIN " + Funcoes::DBLocal("PED_ITEN") +
                            " I ON (I.NUMERO = P.NUMERO) LEFT JOIN " + Funcoes::DBLocal("CAIXA") +
                            " C ON (C.CODIGO = I.EMBALAGEM) LEFT JOIN " + Funcoes::DBLocal("PRODUTO") +
                            " PR ON (PR.CODIGO = I.CODIGO) WHERE P.NUMERO = :N",
                        {{"N", numero}}, 1);
    const double volumesItens = s.Vazio() ? 0 : Numero(s.Linhas[0][0]);
    if (pesoB <= 0) pesoB = s.Vazio() ? 0 : Numero(s.Linhas[0][2]);
    if (pesoL <= 0) pesoL = s.Vazio() ? 0 : Numero(s.Linhas[0][1]);
    double volumes = caixasDoPedido;
    if (caixasDoPedido == 0) {
      if (sParamVEN130 != "S") {
        volumes = volumesItens;
        EdtPack->SetEnabled(false);
      } else {
        volumes = 0;
        for (const auto& l : Sql().Abre("SELECT DISTINCT DESC_PACK, QTDE_PACKS FROM " + Funcoes::DBLocal("PED_ITEN") +
                                            " WHERE NUMERO = :N",
                                        {{"N", numero}})
                                 .Linhas)
          volumes += Numero(l[1]);
        EdtPack->SetEnabled(true);
      }
    }

    TbPedidos->Append();
    TbPedidos->FieldByName("Numero")->SetAsString(numero);
    TbPedidos->FieldByName("Cliente")->SetAsString(cliente);
    TbPedidos->FieldByName("Nome")->SetAsString(Texto(ped[7]));
    TbPedidos->FieldByName("CNPJ")->SetAsString(Texto(ped[8]));
    TbPedidos->FieldByName("Condicao")->SetAsString(condicao);
    TbPedidos->FieldByName("PesoB")->SetAsFloat(pesoB);
    TbPedidos->FieldByName("PesoL")->SetAsFloat(pesoL);
    TbPedidos->FieldByName("Volumes")->SetAsInteger(int64_t(std::llround(volumes)));
    TbPedidos->FieldByName("ValDesc")->SetAsFloat(Numero(ped[11]));
    TbPedidos->FieldByName("PerDesc")->SetAsFloat(perDesc);
    TbPedidos->FieldByName("Transportadora")->SetAsString(transp);
    TbPedidos->FieldByName("PedCliente")->SetAsString(Texto(ped[12]));
    TbPedidos->FieldByName("CIF")->SetAsString(cif);
    TbPedidos->FieldByName("REDESP_CIF")->SetAsString(redespCif);
    TbPedidos->FieldByName("CODREP")->SetAsString(rep);
    TbPedidos->Post();
    double v = 0, pl = 0, pb = 0;
    for (TbPedidos->First(); !TbPedidos->Eof(); TbPedidos->Next()) {
      v += TbPedidos->FieldByName("Volumes")->AsFloat();
      pl += TbPedidos->FieldByName("PesoL")->AsFloat();
      pb += TbPedidos->FieldByName("PesoB")->AsFloat();
    }
    TbPedidos->Locate("Numero", Variant(numero));
    edtPVolumes->SetValue(v);
    edtPPeso_Liquido->SetValue(pl);
    edtPPeso_Bruto->SetValue(pb);
    Funcoes::GeraLog("FATURAMENTO DE PEDIDOS", "CARGA DO PEDIDO " + numero + " PARA FATURAMENTO",
                     Funcoes::oplMovimentacao, numero);
    Banco().CommitRetaining();
  }
  marca();
  TbPedidos->Locate("Numero", Variant(numero));
  return true;
}

void TfmFatPedido::MostraDadosPedido(TObject*) {
  const String numero = Trim(edtPPedido->Text());
  auto r = Sql().Abre("SELECT P.CODREP, P.TAB_TRANS, P.TAB_REDES, P.MOEDA, E.NOME, P.CFOP, E.NATUREZA, E.BANCO,"
                      " P.FRETE, P.BONIF, E.CLASSE, P.SIT_DUP, P.COM1, P.COM2, E.HISTORICO, M.HISTORICO, P.CIF,"
                      " P.REDESP_CIF, E.SIT_DUP, P.OBS FROM " +
                          Funcoes::DBLocal("PEDIDO") + " P LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") +
                          " E ON (E.CODCLI = P.CODCLI) LEFT JOIN " + Funcoes::DBLocal("MOEDA") +
                          " M ON (CAST(M.CODMOE AS VARCHAR(10)) = P.MOEDA) WHERE P.NUMERO = :N",
                      {{"N", numero}}, 1);
  if (r.Vazio()) return;
  const auto& l = r.Linhas[0];
  auto packs =
      Sql().Abre("SELECT SUM(DISTINCT QTDE_PACKS) FROM " + Funcoes::DBLocal("PED_ITEN") + " WHERE NUMERO = :N",
                 {{"N", numero}}, 1);
  edtPCodRepre->SetText(Texto(l[0]));
  edtPTransportadora->SetText(Texto(l[1]));
  edtPRedespacho->SetText(Texto(l[2]));
  EdtMoeda->SetText(Texto(l[3]));
  EdtPack->SetValue(packs.Vazio() ? 0 : Numero(packs.Linhas[0][0]));
  edtPCliente->SetText(Texto(l[4]));
  const String cfop = Trim(Texto(l[5]));
  edtPNatureza->SetText(bFaturaAutomatico && !cfop.empty() ? cfop : Texto(l[6]));
  MMensagem->SetText(Coluna("NATUREZA", "NATUREZA", Trim(edtPNatureza->Text()), "MENSAGEM"));
  edtPBanco->SetText(Texto(l[7]));
  edtPFrete->SetValue(Numero(l[8]));
  EdtBonif->SetValue(Numero(l[9]));
  edtPCodClasse->SetText(Texto(l[10]));
  edtPSitDuplicata->SetText(Texto(l[11]));
  edtPComissao01->SetValue(Numero(l[12]));
  edtPComissao02->SetValue(Numero(l[13]));
  edtPCodHist->SetText(Trim(Texto(l[14])).empty() ? Texto(l[15]) : Texto(l[14]));
  auto frete = [](const String& codigo, TComboBox* c) {
    int64_t i = 0;
    if (TryStrToInt(Trim(codigo), i) && i >= 1 && i <= 6) c->SetItemIndex(int(i) - 1);
  };
  frete(Texto(l[16]), CbTpFrete);
  frete(Texto(l[17]), CbTpFreteRed);
  if (Trim(edtPSitDuplicata->Text()).empty()) edtPSitDuplicata->SetText(Texto(l[18]));
  if (Trim(edtPSitDuplicata->Text()).empty()) edtPSitDuplicata->SetText(Empresa("EMP_SITUACAO"));
  if (Trim(edtPBanco->Text()).empty()) edtPBanco->SetText("000");
  EdtCotacao->SetValue(Busca_Cotacao(EdtMoeda->Text(), Date()));
  edtPBaixa->SetText(TEstoque::CodigoTipoMovEstoque(tmeSFNF));
  edtPQual->SetText(Empresa("EMP_QUALIDADE"));
  edtPEspecie->SetText(Empresa("EMP_ESPECIE"));
  EdtSerie->SetText(Empresa("EMP_SERIENF"));
  edtPTxPermanencia->SetValue(Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName("EMP_TAXA")->AsFloat() : 0);
  TRecComissoes& rc = *recComissoes_;
  rc.SetCodigo(numero);
  rc.CodCli = Trim(edtPCodCliente->Text());
  rc.CodRep = Trim(edtPCodRepre->Text());
  rc.BuscaComissoes(true);
  if (sParamVEN150 == "S" && Funcoes::ExisteChave("PEDIDO4", "NUMERO", numero)) SpeedButton1Click(this);
  if (sParamFAT290 == "S" && !Trim(Texto(l[19])).empty()) Mensagem(Texto(l[19]), MB_ICONWARNING);
}

void TfmFatPedido::BuscaItensPedido(const String& Numero) {
  edtPTotalBruto->SetValue(0);
  carregando_ = true;
  struct Fim {
    bool& c;
    ~Fim() { c = false; }
  } fim{carregando_};
  TbPedItens->SetFiltered(false);
  TbPedItens->DisableControls();
  struct Reativa {
    TClientDataSet* d;
    ~Reativa() { d->EnableControls(); }
  } reativa{TbPedItens};
  for (TbPedItens->First(); !TbPedItens->Eof();) {
    if (Item("Numero")->AsString() == Numero)
      TbPedItens->Delete();
    else
      TbPedItens->Next();
  }

  const bool expedicao = sParamFAT100 == "S" &&
                         !Sql().Abre("SELECT NUMERO FROM " + Funcoes::DBLocal("PEDIDO3") + " WHERE NUMERO = :N",
                                     {{"N", Numero}}, 1)
                              .Vazio();
  const String deposito = Trim(edtDeposito->Text()), qualidade = Trim(edtPQual->Text());
  // The columns after the line's own: stock and reservation, product, material, NCM, colour, size.
  const String produto =
      " PR.DESCRICAO, PR.UNIDADE, PR.IPI, PR.CODTRIB, PR.TRIB_IPI, PR.TRIB_PIS, PR.TRIB_COFINS, PR.CODFIS, PR.CODSPED,"
      " PR.PESO, PR.PESO_TALHADO, PR.ORIGEM, PR.CUSTO, PR.CUBAGEM, M.DESCRICAO, M.UNIDADE, M.IPI, M.CODTRI, M.TRIB_IPI,"
      " M.TRIB_PIS, M.TRIB_COFINS, M.CODFIS, M.CODSPED, M.PESO, M.PESO_LIQ, M.ORIGEM, M.CUBAGEM, F1.DESCRICAO,"
      " F2.DESCRICAO, CC.DESCRICAO, FI.POSICAO, PA.QUANTIDADE, PA.BARRACLI";
  const String juncoes = " LEFT JOIN " + Funcoes::DBLocal("PRODUTO") + " PR ON (PR.CODIGO = I.CODIGO) LEFT JOIN " +
                         Funcoes::DBLocal("MATERIAL") + " M ON (M.CODIGO = I.CODIGO) LEFT JOIN " +
                         Funcoes::DBLocal("TABFIS") + " F1 ON (F1.CODIGO = PR.CODFIS) LEFT JOIN " +
                         Funcoes::DBLocal("TABFIS") + " F2 ON (F2.CODIGO = M.CODFIS) LEFT JOIN " +
                         Funcoes::DBLocal("CADCOR") + " CC ON (CC.COR = I.COR) LEFT JOIN " +
                         Funcoes::DBLocal("FAIXA_ITEN") + " FI ON (FI.TAMANHO = I.TAM AND FI.FAIXA = PR.FAIXA)";
  String sql;
  Parametros p{{"N", Numero}, {"QUAL", qualidade}};
  if (expedicao) {
    const bool porLote = sParamFAT120 == "S" || CbBaiEstoque->Text() == "Sim";
    const String lote = porLote ? "LOTE" : "'000000'";
    sql = "SELECT I.ORDEM, I.CODIGO, I.COR, I.TAM, B.QTDE, B.QTDE_F, I.PRECO, I.QTDE_PACKS, I.TIPO, I.DT_ENTREGA,"
          " I.OBSERVACAO, I.QTDE, B.DEPOSITO, B.LOTE, B.CUSTO_EXP, (SELECT SUM(R.QTDE) FROM " +
          Funcoes::DBLocal("PED_RESERVA") +
          " R WHERE R.CODIGO = I.CODIGO AND R.COR = I.COR AND R.TAM = I.TAM AND R.DEPOSITO = B.DEPOSITO AND"
          " R.LOTE = B.LOTE AND R.NUMERO <> I.NUMERO)," +
          produto + " FROM (SELECT NUMERO, ORDEM, CODIGO, COR, TAM, DEPOSITO, " + lote +
          " AS LOTE, SUM(QTDE) AS QTDE, SUM(QTDE_F) AS QTDE_F, MAX(CUSTO) AS CUSTO_EXP FROM " +
          Funcoes::DBLocal("PEDIDO3") + " WHERE NUMERO = :N AND QTDE > 0 GROUP BY NUMERO, ORDEM, CODIGO, COR, TAM," +
          " DEPOSITO" + (porLote ? ", LOTE" : "") + ") B INNER JOIN " + Funcoes::DBLocal("PED_ITEN") +
          " I ON (I.NUMERO = B.NUMERO AND I.CODIGO = B.CODIGO AND I.COR = B.COR AND I.TAM = B.TAM AND"
          " I.ORDEM = B.ORDEM) LEFT JOIN " +
          Funcoes::DBLocal("PA_ITEN") +
          " PA ON (PA.CODIGO = B.CODIGO AND PA.COR = B.COR AND PA.TAM = B.TAM AND PA.DEPOSITO = B.DEPOSITO AND"
          " PA.TIPO = :QUAL AND PA.LOTE = B.LOTE)" +
          juncoes + " ORDER BY I.ORDEM";
  } else {
    p.push_back({"DEP", deposito});
    p.push_back({"DEP2", deposito});
    sql = "SELECT I.ORDEM, I.CODIGO, I.COR, I.TAM, I.QTDE, I.QTDE_F, I.PRECO, I.QTDE_PACKS, I.TIPO, I.DT_ENTREGA,"
          " I.OBSERVACAO, I.QTDE, '', '000000', 0, (SELECT SUM(R.QTDE) FROM " +
          Funcoes::DBLocal("PED_RESERVA") +
          " R WHERE R.CODIGO = I.CODIGO AND R.COR = I.COR AND R.TAM = I.TAM AND R.DEPOSITO = :DEP2 AND"
          " R.LOTE = '000000' AND R.NUMERO <> I.NUMERO)," +
          produto + " FROM " + Funcoes::DBLocal("PED_ITEN") + " I LEFT JOIN " + Funcoes::DBLocal("PA_ITEN") +
          " PA ON (PA.CODIGO = I.CODIGO AND PA.COR = I.COR AND PA.TAM = I.TAM AND PA.TIPO = :QUAL AND"
          " PA.DEPOSITO = :DEP AND PA.LOTE = '000000')" +
          juncoes + " WHERE I.NUMERO = :N AND I.QTDE > 0 ORDER BY I.ORDEM";
  }
  const auto linhas = Sql().Abre(sql, p).Linhas;
  if (linhas.empty()) {
    Mensagem(expedicao ? "Pedido já faturado ou não concluído na expedição." : "Pedido já Faturado.",
             MB_ICONINFORMATION);
    CancelaPedido();
    return;
  }
  const String natureza = edtPNatureza->Text();
  const double aliquota = EdtAliq->Value();
  double bruto = 0;
  for (const auto& l : linhas) {
    // 0 ORDEM 1 CODIGO 2 COR 3 TAM 4 QTDE 5 QTDE_F 6 PRECO 7 PACKS 8 TIPO 9 ENTREGA 10 OBS 11 QTDE_PED 12 DEPOSITO
    // 13 LOTE 14 CUSTO_EXP 15 RESERVA; product 16..29; material 30..42; 43 NCM prod; 44 NCM mat; 45 colour;
    // 46 position; 47 stock; 48 customer's barcode
    const String codigo = Texto(l[1]);
    const bool material = Texto(l[8]) == "M";
    String descricao, unidade, codTri, tribIpi, tribPis, tribCofins, codFis, codSped, origem, descFis;
    double ipi, peso, pesoBruto, custo, cubagem;
    if (!material) {
      descricao = Texto(l[16]);
      if (sParamFAT20 == "S") {
        auto d = Sql().Abre("SELECT T.DESC_PRODUTO FROM " + Funcoes::DBLocal("TABPRECO") + " T INNER JOIN " +
                                Funcoes::DBLocal("PEDIDO") +
                                " P ON (P.TAB_PRE = T.REGIAO) WHERE P.NUMERO = :N AND T.CODIGO = :C",
                            {{"N", Numero}, {"C", codigo}}, 1);
        if (!d.Vazio() && !Trim(Texto(d.Linhas[0][0])).empty()) descricao = Texto(d.Linhas[0][0]);
      }
      unidade = Texto(l[17]);
      ipi = fat::Numero(l[18]);
      codTri = Texto(l[19]);
      tribIpi = Texto(l[20]);
      tribPis = Texto(l[21]);
      tribCofins = Texto(l[22]);
      codFis = Texto(l[23]);
      codSped = Texto(l[24]);
      pesoBruto = fat::Numero(l[25]);
      peso = fat::Numero(l[26]);
      origem = Texto(l[27]);
      custo = fat::Numero(l[28]);
      cubagem = fat::Numero(l[29]);
      descFis = Texto(l[43]);
    } else {
      descricao = Texto(l[30]);
      unidade = Texto(l[31]);
      ipi = fat::Numero(l[32]);
      codTri = Texto(l[33]);
      tribIpi = Texto(l[34]);
      tribPis = Texto(l[35]);
      tribCofins = Texto(l[36]);
      codFis = Texto(l[37]);
      codSped = Texto(l[38]);
      pesoBruto = fat::Numero(l[39]);
      peso = fat::Numero(l[40]);
      origem = Texto(l[41]);
      cubagem = fat::Numero(l[42]);
      descFis = Texto(l[44]);
      custo = Funcoes::PrecoMedioMaterial(codigo, Texto(l[2]), 0, 0, "S", true, false);
    }
    if (Trim(tribIpi).empty()) tribIpi = "99";
    const double preco = fat::Numero(l[6]);
    if (preco <= 0) Mensagem("Preço Zerado no Item " + codigo + ".", MB_ICONINFORMATION);
    String lote = Trim(Texto(l[13]));
    if (lote.empty()) lote = "000000";
    String dep = Trim(Texto(l[12]));
    if (dep.empty()) dep = deposito;
    if (fat::Numero(l[14]) > 0) custo = fat::Numero(l[14]);
    const double qtde = fat::Numero(l[4]);
    TbPedItens->Append();
    Item("Numero")->SetAsString(Numero);
    Item("Ordem")->SetAsInteger(int64_t(fat::Numero(l[0])));
    Item("Codigo")->SetAsString(codigo);
    Item("Cor")->SetAsString(Texto(l[2]));
    Item("DescCor")->SetAsString(Texto(l[45]));
    Item("Tam")->SetAsString(Texto(l[3]));
    Item("Qtde")->SetAsFloat(qtde);
    Item("Faturar")->SetAsFloat(qtde);
    Item("Qtde_Ped")->SetAsFloat(fat::Numero(l[11]));
    Item("Qtde_Fat")->SetAsFloat(fat::Numero(l[5]));
    Item("Preco")->SetAsFloat(preco);
    Item("Pack")->SetAsInteger(int64_t(fat::Numero(l[7])));
    Item("Tipo")->SetAsString(Texto(l[8]));
    Item("Entrega")->SetAsVariant(l[9].IsNull() ? Variant() : l[9]);
    Item("Obs")->SetAsString(Texto(l[10]));
    Item("Deposito")->SetAsString(dep);
    Item("Lote")->SetAsString(lote);
    Item("Custo")->SetAsFloat(custo);
    Item("Reserva")->SetAsFloat(fat::Numero(l[15]));
    Item("Estoque")->SetAsFloat(fat::Numero(l[47]));
    Item("Barra_Cli")->SetAsString(Texto(l[48]));
    Item("Posicao")->SetAsInteger(int64_t(fat::Numero(l[46])));
    Item("Descricao")->SetAsString(Copy(descricao, 1, 100));
    Item("Unidade")->SetAsString(unidade);
    Item("UniPro")->SetAsString(unidade);
    Item("Ipi")->SetAsFloat(ipi);
    Item("Ipi2")->SetAsFloat(ipi);
    Item("CodTri")->SetAsString(codTri);
    Item("Trib_IPI")->SetAsString(tribIpi);
    Item("Trib_PIS")->SetAsString(tribPis);
    Item("Trib_COFINS")->SetAsString(tribCofins);
    Item("codFis")->SetAsString(codFis);
    Item("DescCodFis")->SetAsString(descFis);
    Item("CodSped")->SetAsString(codSped);
    Item("Peso")->SetAsFloat(peso);
    Item("PesoBruto")->SetAsFloat(pesoBruto);
    Item("Origem")->SetAsString(origem);
    Item("Cubagem")->SetAsFloat(cubagem);
    Item("Natureza")->SetAsString(natureza);
    Item("ICMS")->SetAsFloat(aliquota);
    Item("Base_ICMS")->SetAsFloat(0);
    Item("Base_IPI")->SetAsFloat(0);
    TbPedItens->Post();
    bruto += preco * qtde;
  }
  edtPTotalBruto->SetValue(bruto);
  carregando_ = false;
  edtPNaturezaChange(edtPNatureza);
}

double TfmFatPedido::Busca_Cotacao(const String& Moeda, TDateTime Data) {
  const TDateTime dia = DayOfWeek(Data) == 2 ? Data - 3 : Data - 1;
  auto r = Sql().Abre("SELECT MAX(VALOR) FROM " + Funcoes::DBLocal("VALOR_MOEDA") + " WHERE MOEDA = :M AND DATA = :D",
                      {{"M", Moeda}, {"D", DataTexto(dia)}}, 1);
  const double v = r.Vazio() ? 0 : Numero(r.Linhas[0][0]);
  return v == 0 ? 1.0 : Decimais(v, 4);
}

void TfmFatPedido::RecalculaItensPedido() {
  const double cotacao = Busca_Cotacao(EdtMoeda->Text(), Date());
  const String numero = Trim(edtPPedido->Text());
  OrdemUnica ordem(*TbPedItens, "Numero;Ordem");
  TbPedItens->DisableControls();
  struct Reativa {
    TClientDataSet* d;
    ~Reativa() { d->EnableControls(); }
  } reativa{TbPedItens};
  TbPedItens->SetFiltered(false);
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    if (Item("Numero")->AsString() != numero) continue;
    TbPedItens->Edit();
    Item("Preco")->SetAsFloat(Decimais(Item("Preco")->AsFloat() * cotacao, 5));
    TbPedItens->Post();
  }
  TbPedItens->SetFilter("QTDE > 0");
  TbPedItens->SetFiltered(true);
  TbPedItens->First();
  if (!Funcoes::ExisteChave("PEDIDO3", "NUMERO", numero)) return;
  double kg = 0;
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next())
    if (SameText(Trim(Item("Unidade")->AsString()), "KG")) kg += Item("Faturar")->AsFloat();
  TbPedItens->First();
  if (kg != 0 && std::fabs(kg - edtPPeso_Liquido->Value()) > 10) {
    Mensagem("Atenção. Soma do peso dos itens diferente do peso total da NF.", MB_ICONINFORMATION);
    edtPPeso_Liquido->SetValue(0);
    edtPVolumes->SetValue(0);
  }
}
