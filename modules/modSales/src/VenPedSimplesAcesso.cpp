// Page "Acesso" of the simple order screen: the list of orders (QryAcesso) with their quantities, values
// and the commission rates of their customer and representative, and the commission recalculation of
// the listed orders from its pop-up menu.
#include "Comissoes/RecalculaComissao.h"
#include "Comissoes/RegraComissao.h"
#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Login.h"
#include "Precos/Telas.h"
#include "VXQuery.h"
#include "VenPedSimples.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

// One row per order: the sums of its lines, the derived status, the carrier, the price table and the
// rates; restricted to the representative of the user and to the representative typed.
void TfmVenPedSimples::ConsultaPedidos(const String& ordem) {
  const String soma = "SUM(COALESCE(PED_ITEN.QTDE, 0))", somaF = "SUM(COALESCE(PED_ITEN.QTDE_F, 0))",
               somaC = "SUM(COALESCE(PED_ITEN.QTDE_CANC, 0))";
  String sql =
      "SELECT PEDIDO.NUMERO, PEDIDO.CODCLI, PEDIDO.CODREP, CLIENTE.NOME, REPRESEN.NOME AS NOME_REP, PEDIDO.DT_EMISSAO, "
      "PEDIDO.DT_FATURA, PEDIDO.PERIODO, PEDIDO.PED_CLI, CIDADE.NOME_CID AS CIDADE, CIDADE.COD_EST, " +
      soma + " AS QTDE_P, " + somaF + " AS QTDE_F, " + somaC +
      " AS QTDE_C, SUM(COALESCE(PED_ITEN.QTDE, 0) * COALESCE(PED_ITEN.PRECO, 0)) AS VALOR_TOTAL, "
      "SUM((COALESCE(PED_ITEN.QTDE, 0) + COALESCE(PED_ITEN.QTDE_F, 0)) * COALESCE(PED_ITEN.PRECO, 0)) AS VAL_PED, "
      "CAST(TRIM(CASE WHEN " + soma + " > 0 THEN 'Pendente' WHEN " + somaF + " > 0 THEN 'Faturado' WHEN " + somaC +
      " > 0 THEN 'Cancelado' END) AS VARCHAR(10)) AS STATUS, TABTRAN.CODIGO AS COD_TRAN, TABTRAN.NOME AS DESC_TRAN, "
      "PEDIDO.TAB_PRE, CLIENTE.COM1, CLIENTE.COM2, REPRESEN.COMISSAO AS REP_COM1, REPRESEN.COMISSAO2 AS REP_COM2, "
      "PEDIDO.PGTO AS COND_PAGTO, PEDIDO.NOTA FROM " +
      Funcoes::DBLocal("PEDIDO") + " PEDIDO INNER JOIN " + Funcoes::DBLocal("PED_ITEN") +
      " PED_ITEN ON (PED_ITEN.NUMERO = PEDIDO.NUMERO) LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") +
      " CLIENTE ON (CLIENTE.CODCLI = PEDIDO.CODCLI) LEFT JOIN " + Funcoes::DBLocal("CADCEP") +
      " CADCEP ON (CADCEP.CEP = CLIENTE.CEP) LEFT JOIN " + Funcoes::DBLocal("CIDADE") +
      " CIDADE ON (CIDADE.COD_CID = CADCEP.COD_CID) LEFT JOIN " + Funcoes::DBLocal("REPRESEN") +
      " REPRESEN ON (REPRESEN.CODREP = PEDIDO.CODREP) LEFT JOIN " + Funcoes::DBLocal("TABTRAN") +
      " TABTRAN ON (TABTRAN.CODIGO = PEDIDO.TAB_TRANS) WHERE 1 = 1";
  std::vector<std::pair<String, String>> valores;
  if (!Trim(edtcodRep->Text()).empty()) {
    sql += " AND PEDIDO.CODREP = :REP";
    valores.emplace_back("REP", Trim(edtcodRep->Text()));
  }
  if (!vRepresentanteUsuario.empty()) {
    sql += " AND PEDIDO.CODREP = :REPUSU";
    valores.emplace_back("REPUSU", vRepresentanteUsuario);
  }
  sql += " GROUP BY PEDIDO.NUMERO, PEDIDO.CODCLI, PEDIDO.CODREP, CLIENTE.NOME, REPRESEN.NOME, PEDIDO.DT_EMISSAO, "
         "PEDIDO.DT_FATURA, PEDIDO.PERIODO, PEDIDO.PED_CLI, CIDADE.NOME_CID, CIDADE.COD_EST, TABTRAN.CODIGO, "
         "TABTRAN.NOME, PEDIDO.TAB_PRE, CLIENTE.COM1, CLIENTE.COM2, REPRESEN.COMISSAO, REPRESEN.COMISSAO2, PEDIDO.PGTO, "
         "PEDIDO.NOTA ORDER BY " +
         ordem + "PEDIDO.NUMERO";
  QryAcesso->Close();
  QryAcesso->SQL().SetText(sql);
  for (const auto& [nome, v] : valores) QryAcesso->ParamByName(nome)->Value = Variant(v);
  QryAcesso->Open();
}

void TfmVenPedSimples::BitBtn1Click(TObject*) {
  precos::TEspera espera(this);
  ConsultaPedidos("");
}

void TfmVenPedSimples::Ajustarcomisses1Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "1")) return;
  int fin10 = 0;
  try {
    fin10 = comissoes::ParametroFIN10(sParamFIN10);
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  if (Application->MessageBox("Será recalculada a comissão de todos os itens dos pedidos listados.\r\nDeseja continuar?",
                              Caption(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return;
  // A split object of its own: the order open on page "Pedido" keeps its representatives as edited.
  TRecComissoes split(ctVendas);
  try {
    if (QryAcesso->Active()) comissoes::RecalculaComissoes(*QryAcesso, split, fin10);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Application->MessageBox("Processo finalizado.", Caption(), MB_ICONINFORMATION);
}
