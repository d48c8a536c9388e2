// Page "Acesso" of the simple order screen: the list of orders (QryAcesso) with their quantities, values
// and the commission rates of their customer and representative, and the commission recalculation of
// the listed orders from its pop-up menu.
#include "Comissoes/RecalculaComissao.h"
#include "Pedidos/Agrupa.h"
#include "Comissoes/RegraComissao.h"
#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Fiscal.h"
#include "Funcoes/Locks.h"
#include "Funcoes/Log.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Login.h"
#include "Precos/Telas.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "Tabela.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "VenPedSimples.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

// The code filters: the edit, its search, the search's key, and where its description is read.
struct TFiltroCodigo {
  TEdit* TfmVenPedSimples::*edit;
  TPesquisa* TfmVenPedSimples::*pesquisa;
  const char* chave;
  TEdit* TfmVenPedSimples::*descricao;
  const char* raiz;
  const char* coluna;
  const char* chaveDesc;
};
using F = TfmVenPedSimples;
const TFiltroCodigo kFiltros[] = {
    {&F::EdtCodCli, &F::PqACliente, "CODCLI", &F::edtNomcli, "ENTIDADE", "NOME", "CODCLI"},
    {&F::edtcodRep, &F::PqArepresentante, "CODREP", &F::edtNomrep, "REPRESEN", "NOME", "CODREP"},
    {&F::EdtCodPro, &F::PqAProd, "CODIGO", &F::EdtDescPro, "PRODUTO", "DESCRICAO", "CODIGO"},
    {&F::EdtACodMat, &F::PqAMaterial, "CODIGO", &F::EdtADescMat, "MATERIAL", "DESCRICAO", "CODIGO"},
    {&F::EdtCodCor, &F::PqACor, "COR", &F::EdtDescCor, "CADCOR", "DESCRICAO", "COR"},
    {&F::EdtCodGrupo, &F::PqGrupo, "CODIGO", &F::EdtDescGrupo, "GRUPO_PA", "DESCRICAO", "CODIGO"},
    {&F::EdtCodLin, &F::PqLinha, "CODIGO", &F::EdtDescLin, "TABLIN", "DESCRICAO", "CODIGO"},
    {&F::EdtTipoPedido, &F::PqTipoPedido, "CODIGO", &F::EdtDescTipoPedido, "COLECAO", "DESCRICAO", "CODIGO"},
    {&F::edtCodPrazEnt, &F::pqPrazoEnt, "PRAZO", &F::edtDescPrazEnt, "TABPRZ", "DESCRICAO", "PRAZO"},
    {&F::EdtTransporte, &F::PqTransportadora, "CODIGO", &F::EdtDescTransporte, "TABTRAN", "NOME", "CODIGO"},
};

String Texto(TVXQuery* q, const char* campo) {
  TField* f = q->FindField(campo);
  return f ? f->AsString() : String();
}

}  // namespace

// One row per order: the sums of its listed lines, the derived status, the carrier, the price table
// and the rates. Every filter value is bound; the lines that the item filters leave out are not summed.
void TfmVenPedSimples::ConsultaPedidos(const String& ordem) {
  EdtTotalQtde->SetText("");
  EdtTotalValor->SetText("");
  QryAcesso->Close();
  QryAcesso->SQL().Clear();
  // The lines are summed per order in a derived table that carries every filter; the outer query only
  // joins the look-ups of the orders found.
  const String soma = "SUM(COALESCE(PED_ITEN.QTDE, 0))", somaF = "SUM(COALESCE(PED_ITEN.QTDE_F, 0))",
               somaC = "SUM(COALESCE(PED_ITEN.QTDE_CANC, 0))";
  String linhas =
      "SELECT PED_ITEN.NUMERO, " + soma + " AS QTDE_P, " + somaF + " AS QTDE_F, " + somaC +
      " AS QTDE_C, SUM(COALESCE(PED_ITEN.QTDE, 0) * COALESCE(PED_ITEN.PRECO, 0)) AS VALOR_TOTAL, "
      "SUM((COALESCE(PED_ITEN.QTDE, 0) + COALESCE(PED_ITEN.QTDE_F, 0)) * COALESCE(PED_ITEN.PRECO, 0)) AS VAL_PED FROM " +
      Funcoes::DBLocal("PEDIDO") + " PEDIDO INNER JOIN " + Funcoes::DBLocal("PED_ITEN") +
      " PED_ITEN ON (PED_ITEN.NUMERO = PEDIDO.NUMERO) LEFT JOIN " + Funcoes::DBLocal("PRODUTO") +
      " PRODUTO ON (PRODUTO.CODIGO = PED_ITEN.CODIGO AND PED_ITEN.TIPO = 'P') LEFT JOIN " +
      Funcoes::DBLocal("MATERIAL") + " MATERIAL ON (MATERIAL.CODIGO = PED_ITEN.CODIGO AND PED_ITEN.TIPO = 'M') "
      "WHERE PEDIDO.DT_EMISSAO BETWEEN :EMI1 AND :EMI2 AND PEDIDO.DT_FATURA BETWEEN :FAT1 AND :FAT2";
  std::vector<std::pair<String, Variant>> valores = {{"EMI1", Variant::FromDate(Trunc(dtInicio->Date()))},
                                                     {"EMI2", Variant::FromDate(Trunc(dtFim->Date()))},
                                                     {"FAT1", Variant::FromDate(Trunc(DtFatIni->Date()))},
                                                     {"FAT2", Variant::FromDate(Trunc(DtFatFim->Date()))}};
  int n = 0;
  auto igual = [&](String& onde, const String& condicao, TEdit* e) {
    const String v = Trim(e->Text());
    if (v.empty()) return;
    const String p = "F" + IntToStr(++n);
    String c = condicao;
    for (size_t i; (i = c.find('?')) != String::npos;) c.replace(i, 1, ":" + p);
    onde += " AND " + c;
    valores.emplace_back(p, Variant(v));
  };
  igual(linhas, "PEDIDO.NUMERO = ?", EdtPedido);
  igual(linhas, "PEDIDO.CODCLI = ?", EdtCodCli);
  igual(linhas, "PEDIDO.CODREP = ?", edtcodRep);
  igual(linhas, "PEDIDO.PED_CLI = ?", EdtPedCli);
  igual(linhas, "PRODUTO.CODIGO2 = ?", EdtArtCli);
  igual(linhas, "PRODUTO.CODIGO = ?", EdtCodPro);
  igual(linhas, "MATERIAL.CODIGO = ?", EdtACodMat);
  igual(linhas, "PED_ITEN.COR = ?", EdtCodCor);
  igual(linhas, "PRODUTO.GRUPO = ?", EdtCodGrupo);
  igual(linhas, "(PRODUTO.LINHA = ? OR MATERIAL.LINHA = ?)", EdtCodLin);
  if (!vRepresentanteUsuario.empty()) {
    linhas += " AND PEDIDO.CODREP = :REPUSU";
    valores.emplace_back("REPUSU", vRepresentanteUsuario);
  }
  igual(linhas, "PEDIDO.COLECAO = ?", EdtTipoPedido);
  if (!Trim(EdtAObs->Text()).empty()) {
    linhas += " AND PED_ITEN.OBSERVACAO LIKE :OBS";
    valores.emplace_back("OBS", Variant("%" + EdtAObs->Text() + "%"));
  }
  igual(linhas, "PEDIDO.PERIODO = ?", edtCodPrazEnt);
  for (auto [rg, coluna] : {std::pair{rgComercial, "PEDIDO.BLOQUEIO"}, std::pair{rgFinanceiro, "PEDIDO.FINANCEIRO"}}) {
    if (rg->ItemIndex() == 1) linhas += String(" AND ") + coluna + " = '1'";
    if (rg->ItemIndex() == 2) linhas += String(" AND ") + coluna + " = '0'";
  }
  linhas += " GROUP BY PED_ITEN.NUMERO";
  switch (RgPendente->ItemIndex()) {
    case 1: linhas += " HAVING " + soma + " > 0"; break;
    case 2: linhas += " HAVING " + soma + " = 0 AND " + somaF + " > 0"; break;
    case 3: linhas += " HAVING " + soma + " + " + somaF + " = 0 AND " + somaC + " > 0"; break;
    default: break;
  }
  String sql =
      "SELECT PEDIDO.NUMERO, PEDIDO.CODCLI, PEDIDO.CODREP, CLIENTE.NOME, REPRESEN.NOME AS NOME_REP, PEDIDO.DT_EMISSAO, "
      "PEDIDO.DT_FATURA, PEDIDO.PERIODO, PEDIDO.PED_CLI, CIDADE.NOME_CID AS CIDADE, CIDADE.COD_EST, PI.QTDE_P, "
      "PI.QTDE_F, PI.QTDE_C, PI.VALOR_TOTAL, PI.VAL_PED, CAST(TRIM(CASE WHEN PI.QTDE_P > 0 THEN 'Pendente' WHEN "
      "PI.QTDE_F > 0 THEN 'Faturado' WHEN PI.QTDE_C > 0 THEN 'Cancelado' END) AS VARCHAR(10)) AS STATUS, "
      "TABTRAN.CODIGO AS COD_TRAN, TABTRAN.NOME AS DESC_TRAN, PEDIDO.TAB_PRE, CLIENTE.COM1, CLIENTE.COM2, "
      "REPRESEN.COMISSAO AS REP_COM1, REPRESEN.COMISSAO2 AS REP_COM2, PEDIDO.PGTO AS COND_PAGTO, PEDIDO.NOTA FROM " +
      Funcoes::DBLocal("PEDIDO") + " PEDIDO INNER JOIN (" + linhas + ") PI ON (PI.NUMERO = PEDIDO.NUMERO) LEFT JOIN " +
      Funcoes::DBLocal("ENTIDADE") + " CLIENTE ON (CLIENTE.CODCLI = PEDIDO.CODCLI) LEFT JOIN " +
      Funcoes::DBLocal("CADCEP") + " CADCEP ON (CADCEP.CEP = CLIENTE.CEP) LEFT JOIN " + Funcoes::DBLocal("CIDADE") +
      " CIDADE ON (CIDADE.COD_CID = CADCEP.COD_CID) LEFT JOIN " + Funcoes::DBLocal("REPRESEN") +
      " REPRESEN ON (REPRESEN.CODREP = PEDIDO.CODREP) LEFT JOIN " + Funcoes::DBLocal("TABTRAN") +
      " TABTRAN ON (TABTRAN.CODIGO = PEDIDO.TAB_TRANS) WHERE 1 = 1";
  igual(sql, "TABTRAN.CODIGO = ?", EdtTransporte);
  sql += " ORDER BY " + ordem + "PEDIDO.NUMERO";
  QryAcesso->SQL().SetText(sql);
  for (const auto& [nome, v] : valores) QryAcesso->ParamByName(nome)->Value = v;
  QryAcesso->Open();

  double qtde = 0, valor = 0;
  QryAcesso->DisableControls();
  TField* fq = QryAcesso->FieldByName("QTDE_P");
  TField* fv = QryAcesso->FieldByName("VALOR_TOTAL");
  for (QryAcesso->First(); !QryAcesso->Eof(); QryAcesso->Next()) {
    qtde += fq->AsFloat();
    valor += fv->AsFloat();
  }
  QryAcesso->First();
  QryAcesso->EnableControls();
  EdtTotalQtde->SetText(FormatFloat(",0.00", qtde));
  EdtTotalValor->SetText(FormatFloat(",0.00", valor));
}

void TfmVenPedSimples::BitBtn1Click(TObject*) {
  precos::TEspera espera(this);
  ConsultaPedidos("");
}

void TfmVenPedSimples::BitBtn8Click(TObject*) { Close(); }

void TfmVenPedSimples::FiltroCodigoChange(TObject* Sender) {
  for (const auto& f : kFiltros) {
    if (Sender != this->*f.edit) continue;
    const String codigo = Trim((this->*f.edit)->Text());
    String d = Funcoes::consulta::Descricao(f.raiz, f.coluna, f.chaveDesc, codigo);
    if (d.empty() && f.edit == &F::EdtCodPro)
      d = Funcoes::consulta::Descricao("MATERIAL", "DESCRICAO", "CODIGO", codigo);
    (this->*f.descricao)->SetText(d);
    return;
  }
}

// A search beside a filter writes the chosen key into its code field.
void TfmVenPedSimples::PqFiltroFechaPesquisa(TObject* Sender) {
  for (const auto& f : kFiltros) {
    if (Sender != this->*f.pesquisa) continue;
    (this->*f.edit)->SetText(static_cast<TPesquisa*>(Sender)->RetornoPesquisa(f.chave).AsString());
    return;
  }
}

void TfmVenPedSimples::EdtCodCliExit(TObject*) {
  const String codigo = Trim(EdtCodCli->Text());
  if (codigo.empty() || Funcoes::ExisteChave("ENTIDADE", "CODCLI", codigo)) return;
  Mensagem("Cliente Inválido.", MB_ICONINFORMATION);
  EdtCodCli->SetText("");
  SetActiveControl(EdtCodCli);
}

void TfmVenPedSimples::edtcodRepExit(TObject*) {
  const String codigo = Trim(edtcodRep->Text());
  if (codigo.empty() || Funcoes::ExisteChave("REPRESEN", "CODREP", codigo)) return;
  Mensagem("Representante Inválido.", MB_ICONINFORMATION);
  SetActiveControl(edtcodRep);
}

void TfmVenPedSimples::EdtTransporteExit(TObject*) {
  const String codigo = Trim(EdtTransporte->Text());
  if (codigo.empty() || Funcoes::ValidaTransportadora(codigo)) return;
  Mensagem("Transportadora inválida.", MB_ICONINFORMATION);
  PqTransportadora->Click();
}

// Opens the listed order on page "Pedido", releasing the lock of the one shown before.
void TfmVenPedSimples::DBGridApagarDblClick(TObject*) {
  if (!Trim(txtNum_Ped->Text()).empty()) Funcoes::PedidoLocado(Trim(txtNum_Ped->Text()), "0");
  txtNum_Ped->SetText(QryAcesso->Active() ? Texto(QryAcesso, "NUMERO") : String());
  if (TabSheet21->TabVisible()) PageControl5->SetActivePage(TabSheet21);
  txtNum_PedExit(this);
}

// Sorted by the clicked column, then by number: a new query.
void TfmVenPedSimples::DBGridApagarTitleClick(TColumn* Column) {
  if (!Column || Column->FieldName().empty()) return;
  precos::TEspera espera(this);
  String campo = Column->FieldName();
  // Columns by table and column; the status by its alias.
  static const char* const kTabelaDoCampo[][2] = {
      {"NUMERO", "PEDIDO.NUMERO"},       {"CODCLI", "PEDIDO.CODCLI"},     {"CODREP", "PEDIDO.CODREP"},
      {"NOME", "CLIENTE.NOME"},          {"DT_EMISSAO", "PEDIDO.DT_EMISSAO"}, {"DT_FATURA", "PEDIDO.DT_FATURA"},
      {"PERIODO", "PEDIDO.PERIODO"},     {"PED_CLI", "PEDIDO.PED_CLI"},   {"COD_EST", "CIDADE.COD_EST"},
      {"TAB_PRE", "PEDIDO.TAB_PRE"},     {"NOTA", "PEDIDO.NOTA"},         {"QTDE_P", "PI.QTDE_P"},
      {"QTDE_F", "PI.QTDE_F"},           {"QTDE_C", "PI.QTDE_C"},         {"VAL_PED", "PI.VAL_PED"},
      {"NOME_REP", "REPRESEN.NOME"},     {"CIDADE", "CIDADE.NOME_CID"},   {"COD_TRAN", "TABTRAN.CODIGO"},
      {"DESC_TRAN", "TABTRAN.NOME"},     {"COND_PAGTO", "PEDIDO.PGTO"}};
  for (const auto& t : kTabelaDoCampo)
    if (SameText(campo, t[0])) campo = t[1];
  ConsultaPedidos(campo + ", ");
}

void TfmVenPedSimples::DBGridApagarDrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  if (!QryAcesso->Active() || QryAcesso->IsEmpty()) return;
  if (Trim(Texto(QryAcesso, "STATUS")) == "Cancelado") DBGridApagar->CellFont().SetColor(clRed);
}

// Frees the edit lock of the listed order. Another user's lock is freed only with the screen's change
// right (or by a master), after a question; the log names whose lock it was.
void TfmVenPedSimples::DesalocarPedido1Click(TObject*) {
  if (!QryAcesso->Active() || QryAcesso->IsEmpty()) return;
  const String numero = Trim(Texto(QryAcesso, "NUMERO"));
  const String dono = Trim(Funcoes::consulta::Primeiro(
      "SELECT LOCADO FROM " + Funcoes::DBLocal("PEDIDO") + " WHERE NUMERO = :NUMERO", {{"NUMERO", numero}}));
  const bool deOutro = !dono.empty() && dono != "0" && !SameText(dono, Funcoes::vUsuario);
  if (deOutro) {
    if (!Funcoes::UsuarioMaster() && !Funcoes::Acessa(ClassName(), 'A', "1")) return;
    if (Mensagem("O pedido " + numero + " está em alteração por " + dono + ".\r\nDeseja desalocá-lo?",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return;
  }
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    if (deOutro)
      Funcoes::GeraLog("PEDIDO", "DESALOCAÇÃO DO PEDIDO " + numero + " LOCADO POR " + dono, Funcoes::oplMovimentacao, numero);
    Funcoes::PedidoLocado(numero, "0");
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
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

void TfmVenPedSimples::AgruparPedido1Click(TObject*) {
  if (!QryAcesso->Active() || QryAcesso->IsEmpty()) return;
  const String destino = Trim(Texto(QryAcesso, "NUMERO"));
  try {
    vendas::agrupa::ValidaDestino(destino);
  } catch (const vendas::agrupa::EAgrupa& e) {
    Mensagem(e.what(), MB_ICONINFORMATION);
    return;
  }
  PqAgrupar->BaseDados = Tabela->IBDatabase;
  PqAgrupar->TabelaEmpresa = Tabela->tbEmpresa;
  PqAgrupar->BuscaSQL().SetText(vendas::agrupa::SqlCandidatos(destino));
  PqAgrupar->AbrePesquisa();
}

void TfmVenPedSimples::PqAgruparFechaPesquisa(TObject*) {
  AgruparPedido(Trim(PqAgrupar->RetornoPesquisa("NUMERO").AsString()));
}

// The merge of the picked order into the listed one: one operation, with both orders' locks.
void TfmVenPedSimples::AgruparPedido(const String& origem) {
  if (origem.empty() || !QryAcesso->Active() || QryAcesso->IsEmpty()) return;
  const String destino = Trim(Texto(QryAcesso, "NUMERO"));
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    vendas::agrupa::Agrupa(destino, origem);
  } catch (const vendas::agrupa::EAgrupa& e) {
    Mensagem(e.what(), MB_ICONINFORMATION);
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  Mensagem("Processo concluído.", MB_ICONINFORMATION);
}
