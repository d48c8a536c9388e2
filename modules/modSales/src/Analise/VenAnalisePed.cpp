#include "Analise/VenAnalisePed.h"

#include <cmath>
#include <set>
#include <tuple>

#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Producao.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/dialogs.h"
#include "vcl/grids.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::CodigosDaLista;
using Funcoes::consulta::CondicaoEm;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::NumeroTexto;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::TemLinha;
using Funcoes::consulta::Texto;

TfmVenAnalisePed* fmVenAnalisePed = nullptr;

VX_LAYOUT(TfmVenAnalisePed,
          VX_MEMBERS(EdtColecao, EdtDeposito, EdtGrupo, EdtMarca, edtLinha, EdtFamilia, EdtProduto, EdtTipo, EdtProjecao,
                     PqColecao, PqDeposito, PqGrupo, PqMarca, pqLinha, PqFamilia, PqProduto, PqTipo, PqProjecao,
                     DtEmiIni, DtEmiFim, DtEntIni, DtEntFim, rbEntrega, rbFatura, RgSituacao, rgBuscar, CbVarejo,
                     cbEstoqueMin, tbProdutos, TbProg, TbDist, TbProj, TbConsumo, prReport, prTxReport, VXDBGrid1, EdtTotPed, EdtTotNec, EdtTotalProg,
                     btnExecutaSQL, BitBtn1, BitBtn2, BitBtn3, BitBtn4, BtnFechar, btAplicarDistGrade, PageControl1, PageControl2, PageControl3,
                     StgNecess, StgPedido, StgEstoque, StgProducao, StgExpedicao, StgCompra, stgEstoqMin, StgProgOF,
                     StgDistGrade, StgProjecao, StgDisp, EdtNumProj, EdtDtProj, EdtCodPer, EdtTipoOP, PqPeriodo, PqTipoOP, EdtDtIni, EdtDtFim)
          VX_HANDLERS(FormCreate, FormClose, PqListaFechaPesquisa, PqUnicoFechaPesquisa, LimpaListaClick,
                      btnExecutaSQLClick, BitBtn1Click, BtnFecharClick, StgProgOFExit, StgProgOFKeyPress,
                      StgNecessSelectCell, GradeDrawCell, VXDBGrid1DrawColumnCell, AplicarpProduoProduto1Click,
                      GerarOPcombasenaNecessidadePerc1Click, GerarOPcombasenaQuantdaGrade1Click,
                      GerarOPcombasenaProjeo1Click, GerarOPCombasenasVendas1Click, ZerarProgramao1Click,
                      ComBasenaNecessidade2Click, InserirObservacao1Click, btAplicarDistGradeClick,
                      StgProjecaoExit, StgProjecaoKeyPress, ProjetarComBaseNaVozuvTodosClick,
                      ComBaseNaVozuvSaldoTodososProdutos1Click, CombasenaProjeo1Click, Combasenanecessidade1Click,
                      GerarprojeoporColeo1Click, GerarprojeoporquantnoProduto1Click,
                      GerarProjeoSobreoSaldodoProduto1Click, ZerarProjeo1Click, Agruparnecessidadenestacor1Click,
                      Adicionarquantidade1Click, GerarOPcombase1Click, GerarOPcomBasenaProjeoTodososprodutos1Click,
                      BitBtn2Click, BitBtn4Click, BitBtn3Click, StgDispDrawCell,
                      GerarOPcombasenoPercdaVozuv1Click))

namespace {

String TA(const char* raiz) { return Funcoes::DBLocal(raiz); }

String Formata(double v) { return FormatFloat("0.###", v); }

}  // namespace

TfmVenAnalisePed::TfmVenAnalisePed(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmVenAnalisePed::~TfmVenAnalisePed() {
  if (fmVenAnalisePed == this) fmVenAnalisePed = nullptr;
  if (tbProdutos) tbProdutos->AfterScroll = nullptr;
}

int TfmVenAnalisePed::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TfmVenAnalisePed::FormCreate(TObject*) {
  fmVenAnalisePed = this;
  auto campos = [](TClientDataSet* t, std::initializer_list<std::tuple<const char*, TFieldType, int>> l) {
    t->FieldDefs().Clear();
    for (auto& [n, ty, s] : l) t->FieldDefs().Add(n, ty, s);
    t->CreateDataSet();
  };
  campos(tbProdutos, {{"Codigo", ftString, 15}, {"Descricao", ftString, 100}, {"Qtde_Ped", ftFloat, 0},
                      {"Qtde_Fat", ftFloat, 0}, {"Qtde_TotPed", ftFloat, 0}, {"Perc_TotVen", ftFloat, 0},
                      {"Qtde_Est", ftFloat, 0}, {"Qtde_Exp", ftFloat, 0}, {"Qtde_OF", ftInteger, 0},
                      {"Qtde_Plan", ftFloat, 0}, {"Qtde_Bai", ftFloat, 0}, {"Qtde_TotProd", ftFloat, 0},
                      {"Qtde_Com", ftFloat, 0}, {"Qtde_Tin", ftFloat, 0}, {"Qtde_Min", ftFloat, 0},
                      {"Qtde_Proj", ftFloat, 0}, {"Qtde_Varejo", ftFloat, 0}, {"Qtde_Nec", ftFloat, 0},
                      {"Qtde_Saldo", ftFloat, 0}, {"Qtde_Prog", ftFloat, 0}, {"Obs3", ftString, 250},
                      {"Tipo_Grade", ftString, 2}});
  campos(TbProg, {{"Codigo", ftString, 15}, {"Cor", ftString, 6}, {"Tam", ftString, 4}, {"Qtde", ftFloat, 0}});
  campos(TbDist, {{"CODIGO", ftString, 15}, {"COR", ftString, 6}, {"TAM", ftString, 4}, {"QTDE", ftFloat, 0}});
  campos(TbProj, {{"Codigo", ftString, 15}, {"Cor", ftString, 6}, {"Tam", ftString, 4}, {"Qtde", ftFloat, 0}});
  EdtDtProj->SetDate(Date());
  campos(TbConsumo, {{"Insumo", ftString, 15}, {"Descricao", ftString, 100}, {"Descricao2", ftString, 100},
                     {"Unidade", ftString, 3}, {"grupo", ftString, 5}, {"Desc_Grupo", ftString, 50}, {"Cor", ftString, 6},
                     {"DescCor", ftString, 50}, {"Consumo", ftFloat, 0}, {"Qtde_Est", ftFloat, 0},
                     {"Qtde_Reserva", ftFloat, 0}, {"Peso_Rolo", ftFloat, 0}});
  prReport->AddDataSet("TbConsumo", TbConsumo);
  for (TVXDateEdit* d : {DtEmiIni, DtEntIni}) d->SetDate(EncodeDate(1500, 1, 1));
  for (TVXDateEdit* d : {DtEmiFim, DtEntFim}) d->SetDate(EncodeDate(2050, 12, 31));
  EdtDtIni->SetDate(Date());
  EdtDtFim->SetDate(Date());
  auto dep = Abre("SELECT CODIGO FROM " + TA("DEPOSITO") + " WHERE PRIORIDADE = '1' ORDER BY CODIGO", {}, 1);
  EdtDeposito->SetText(Funcoes::TextoSQL(dep.empty() ? String() : Texto(dep[0][0])));
  auto param = [](const char* tipo, int codigo, const char* padrao) {
    const String v = Trim(Funcoes::BuscaParametro(tipo, codigo));
    return v.empty() ? String(padrao) : v;
  };
  sParamFAC20 = param("FAC", 20, "N");
  sParamFAC40 = param("FAC", 40, "0000");
  sParamFAC80 = param("FAC", 80, "00000");
  sParamVEN20 = param("VEN", 20, "N");
  sParamPCP150 = param("PCP", 150, "N");
  tbProdutos->AfterScroll = [this](TDataSet*) {
    if (tbProdutos->Tag == 0 && !tbProdutos->IsEmpty()) Sobre(tbProdutos->FieldByName("Codigo")->AsString());
  };
  PageControl1->SetActivePageIndex(0);
  PageControl2->SetActivePageIndex(0);
}

void TfmVenAnalisePed::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TfmVenAnalisePed::BtnFecharClick(TObject*) { Close(); }

void TfmVenAnalisePed::PqListaFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  TEdit* edit = pq == PqColecao    ? EdtColecao
                : pq == PqDeposito ? EdtDeposito
                : pq == PqGrupo    ? EdtGrupo
                : pq == PqMarca    ? EdtMarca
                : pq == pqLinha    ? edtLinha
                : pq == PqFamilia  ? EdtFamilia
                : pq == PqProduto  ? EdtProduto
                                   : EdtTipo;
  const String codigo = pq->RetornoPesquisa(pq->BuscaCampo).AsString();
  if (Trim(codigo).empty()) return;
  const String item = Funcoes::TextoSQL(codigo);
  edit->SetText(Trim(edit->Text()).empty() ? item : edit->Text() + "," + item);
}

void TfmVenAnalisePed::PqUnicoFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  TEdit* edit = pq == PqProjecao ? EdtProjecao : pq == PqPeriodo ? EdtCodPer : EdtTipoOP;
  const String codigo = pq->RetornoPesquisa(pq->BuscaCampo).AsString();
  if (!Trim(codigo).empty()) edit->SetText(codigo);
}

void TfmVenAnalisePed::LimpaListaClick(TObject* Sender) {
  auto* b = dynamic_cast<TControl*>(Sender);
  if (auto* e = b ? dynamic_cast<TEdit*>(FindComponent(b->Hint())) : nullptr) e->SetText("");
}

// ---------------------------------------------------------------------------------------------
// The product list.

void TfmVenAnalisePed::btnExecutaSQLClick(TObject*) {
  if (Trim(EdtColecao->Text()).empty()) {
    Mensagem("Coleção Inválida.", MB_ICONINFORMATION);
    return;
  }
  Funcoes::Ocupado(true, this);
  try {
    sSetorPlanejamento = sParamFAC40;
    EdtTotalProg->SetText("");
    for (TClientDataSet* t : {tbProdutos, TbProg, TbDist, TbProj}) t->EmptyDataSet();
    bOFProjecao = false;
    tbProdutos->SetIndexName("");
    tbProdutos->IndexDefs().Clear();
    tbProdutos->AddIndex("idxCodigo", "Codigo");
    tbProdutos->AddIndex("idxQtde_Ped", "Qtde_Ped", {}, "Qtde_Ped");
    tbProdutos->SetIndexName("idxCodigo");
    tbProdutos->Tag = 1;
    BuscaProdutos();
    double totPed = 0, totNec = 0;
    tbProdutos->DisableControls();
    tbProdutos->First();
    while (!tbProdutos->Eof()) {
      totPed += tbProdutos->FieldByName("Qtde_Ped")->AsFloat();
      totNec += tbProdutos->FieldByName("Qtde_Nec")->AsFloat();
      const double tot = tbProdutos->FieldByName("Qtde_TotPed")->AsFloat();
      tbProdutos->Edit();
      tbProdutos->FieldByName("Perc_TotVen")
          ->SetAsFloat(tot != 0 && vgQtdeTotal != 0 ? NumeroTexto(FormatFloat("0.00", tot * 100 / vgQtdeTotal)) : 0);
      tbProdutos->Post();
      tbProdutos->Next();
    }
    EdtTotPed->SetText(FormatFloat("#,##0", totPed));
    EdtTotNec->SetText(FormatFloat("#,##0", totNec));
    tbProdutos->SetIndexName("idxQtde_Ped");
    tbProdutos->Tag = 0;
    tbProdutos->EnableControls();
    tbProdutos->First();
    if (!tbProdutos->IsEmpty()) Sobre(tbProdutos->FieldByName("Codigo")->AsString());
  } catch (...) {
    tbProdutos->Tag = 0;
    if (tbProdutos->ControlsDisabled()) tbProdutos->EnableControls();
    Funcoes::Ocupado(false, this);
    throw;
  }
  Funcoes::Ocupado(false, this);
}

void TfmVenAnalisePed::BuscaProdutos() {
  Parametros p;
  const auto lista = [](TEdit* e) { return CodigosDaLista(Trim(e->Text())); };
  const bool entrega = rbEntrega->Checked() || !rbFatura->Checked();
  p.push_back({"EI", Variant::FromDate(DtEmiIni->Date())});
  p.push_back({"EF", Variant::FromDate(DtEmiFim->Date())});
  p.push_back({"DI", Variant::FromDate(DtEntIni->Date())});
  p.push_back({"DF", Variant::FromDate(DtEntFim->Date())});
  p.push_back({"PROJ", Trim(EdtProjecao->Text())});
  p.push_back({"SETOR", sSetorPlanejamento});
  const String tipo = CondicaoEm("E.SIT_CLI", "TP", lista(EdtTipo), p);
  const String datas = " AND D.DT_EMISSAO BETWEEN :EI AND :EF AND " +
                       String(entrega ? "I.DT_ENTREGA" : "D.DT_FATURA") + " BETWEEN :DI AND :DF ";
  const int sit = RgSituacao->ItemIndex();
  const String situacao = sit == 1 ? " AND D.BLOQUEIO = '1' " : sit == 2 ? " AND D.FINANCEIRO = '1' " : "";
  const String pedidos = " FROM " + TA("PED_ITEN") + " I JOIN " + TA("PEDIDO") + " D ON D.NUMERO = I.NUMERO LEFT JOIN " +
                         TA("TABPRZ") + " Z ON Z.PRAZO = D.PERIODO LEFT JOIN " + TA("ENTIDADE") +
                         " E ON E.CODCLI = D.CODCLI WHERE I.CODIGO = P.CODIGO AND I.COR = PA.COR AND I.TAM = PA.TAM "
                         "AND Z.ATIVO = 'S' " + datas + tipo;
  const String ofs = " FROM " + TA("OF1") + " O JOIN " + TA("OF_ITEN") + " OI ON OI.NUMERO = O.NUMERO LEFT JOIN " +
                     TA("TABPRZ") + " Z ON Z.PRAZO = O.PERIODO WHERE O.CODIGO = P.CODIGO AND OI.COR = PA.COR AND "
                     "OI.TAM = PA.TAM AND Z.ATIVO = 'S' ";
  const String deposito = CondicaoEm("X.DEPOSITO", "DP", lista(EdtDeposito), p);
  String onde = " WHERE P.CODIGO IS NOT NULL AND P.CODIGO <> '' " + CondicaoEm("P.COLECAO", "CL", lista(EdtColecao), p) +
                CondicaoEm("P.MARCA", "MA", lista(EdtMarca), p) + CondicaoEm("P.GRUPO", "GR", lista(EdtGrupo), p) +
                CondicaoEm("P.CODIGO", "PR", lista(EdtProduto), p) + CondicaoEm("P.LINHA", "LI", lista(edtLinha), p) +
                CondicaoEm("P.FAMILIA", "FA", lista(EdtFamilia), p);
  if (rgBuscar->ItemIndex() == 1) onde += " AND P.ATIVO = 'S' ";
  if (rgBuscar->ItemIndex() == 2) onde += " AND P.ATIVO = 'N' ";
  const String sql =
      "SELECT P.CODIGO, PA.COR, PA.TAM, P.DESCRICAO, C.INDICE, "
      "(SELECT COALESCE(SUM(X.QUANTIDADE), 0) FROM " + TA("PA_ITEN") +
      " X WHERE X.CODIGO = P.CODIGO AND X.COR = PA.COR AND X.TAM = PA.TAM " + deposito + ") AS QTDE_EST, "
      "(SELECT COALESCE(SUM(I.QTDE), 0)" + pedidos + " AND I.QTDE > 0 " + situacao + ") AS QTDE_PED, "
      "(SELECT COALESCE(SUM(I.QTDE_F), 0)" + pedidos + " AND I.QTDE_F > 0) AS QTDE_FAT, "
      "(SELECT COALESCE(SUM(OI.QTDE), 0)" + ofs + " AND OI.QTDE > 0) AS QTDE_PRO, "
      "(SELECT COALESCE(SUM(OI.QTDE_B), 0)" + ofs + " AND OI.QTDE_B > 0) AS QTDE_BAI, "
      "(SELECT COALESCE(SUM(X.QTDE), 0) FROM " + TA("PEDIDO3") + " X LEFT JOIN " + TA("PEDIDO") +
      " D ON D.NUMERO = X.NUMERO LEFT JOIN " + TA("TABPRZ") + " Z ON Z.PRAZO = D.PERIODO LEFT JOIN " + TA("ENTIDADE") +
      " E ON E.CODCLI = D.CODCLI WHERE X.CODIGO = P.CODIGO AND X.COR = PA.COR AND X.TAM = PA.TAM AND X.QTDE > 0 "
      "AND Z.ATIVO = 'S' " + tipo + ") AS QTDE_EXP, "
      "(SELECT COALESCE(SUM(X.QTDE), 0) FROM " + TA("PED_PROJECAO") +
      " X WHERE X.NUMERO = CAST(:PROJ AS VARCHAR(20)) AND X.CODIGO = P.CODIGO AND X.COR = PA.COR AND X.TAM = PA.TAM AND X.QTDE > 0) AS QTDE_PROJ, "
      "(SELECT COALESCE(SUM(X.QTDE - COALESCE(X.QTDE_B, 0)), 0) FROM " + TA("CO_ITEN") +
      " X WHERE X.CODIGO = P.CODIGO AND X.COR = PA.COR AND X.TAM = PA.TAM AND COALESCE(X.SITUACAO, '') <> 'B') AS QTDE_COM, "
      "(SELECT COALESCE(SUM(X.PESO_LIQUIDO - COALESCE(X.PESO_RETORNO, 0)), 0) FROM " + TA("TINTUR_ITEN") +
      " X WHERE X.CODIGO2 = P.CODIGO AND X.COR = PA.COR AND COALESCE(X.SITUACAO, '') <> 'B') AS QTDE_TIN, "
      "(SELECT COALESCE(SUM(F.QT_ORIG - (COALESCE(F.QUANT, 0) + COALESCE(F.QUANT_2, 0) + COALESCE(F.QUANT_I, 0) + "
      "COALESCE(F.QUANT_F, 0))), 0) FROM " + TA("FACCAO") + " F JOIN " + TA("OF1") + " O ON O.NUMERO = F.NUMERO LEFT JOIN " +
      TA("TABPRZ") + " Z ON Z.PRAZO = O.PERIODO LEFT JOIN " + TA("TIPO_APL") +
      " T ON T.CODIGO = F.PARTE WHERE F.CODIGO = P.CODIGO AND F.COR = PA.COR AND F.TAM = PA.TAM AND F.OP = CAST(:SETOR AS VARCHAR(20)) "
      "AND Z.ATIVO = 'S' AND T.PRINCIPAL = 'S' AND F.QT_ORIG - (COALESCE(F.QUANT, 0) + COALESCE(F.QUANT_2, 0) + "
      "COALESCE(F.QUANT_I, 0) + COALESCE(F.QUANT_F, 0)) > 0) AS QTDE_PLAN, "
      "(SELECT MAX(X.TIPO) FROM " + TA("PRODUTO_ORDEM") + " X WHERE X.CODIGO = P.CODIGO AND X.TIPO = 'PJ') AS TIPO_GRADE, " +
      (cbEstoqueMin->Checked() ? String("COALESCE(SUM(PA.QTDE_MIN), 0)") : String("0")) +
      " AS QTDE_MIN FROM " + TA("PRODUTO") + " P LEFT JOIN " + TA("TABLIN") + " L ON L.CODIGO = P.LINHA LEFT JOIN " +
      TA("COLECAO") + " C ON C.CODIGO = P.COLECAO LEFT JOIN " + TA("PA_ITEN") + " PA ON PA.CODIGO = P.CODIGO" + onde +
      " GROUP BY P.CODIGO, PA.COR, PA.TAM, P.DESCRICAO, C.INDICE ORDER BY P.CODIGO, PA.COR, PA.TAM";
  linhas_.clear();
  vgQtdeTotal = 0;
  String anterior;
  bool primeiro = true;
  for (const auto& l : Abre(sql, p)) {
    const String codigo = Texto(l[0]);
    TLinha r;
    r.Cor = Texto(l[1]);
    r.Tam = Texto(l[2]);
    r.Indice = Numero(l[4]);
    r.Q.Estoque = Numero(l[5]);
    r.Q.Pedido = Numero(l[6]);
    r.Q.Faturado = Numero(l[7]);
    r.Q.Producao = Numero(l[8]);
    r.Bai = Numero(l[9]);
    r.Q.Expedicao = Numero(l[10]);
    r.Proj = Numero(l[11]);
    r.Q.Compra = Numero(l[12]);
    r.Tin = Numero(l[13]);
    r.Plan = Numero(l[14]);
    r.Q.Minimo = Numero(l[16]);
    const double saldo = analise::SaldoDaLista(r.Q);
    auto soma = [&](const char* f, double v) {
      TField* c = tbProdutos->FieldByName(f);
      c->SetAsFloat(c->AsFloat() + v);
    };
    if (primeiro || codigo != anterior) {
      tbProdutos->Append();
      tbProdutos->FieldByName("Codigo")->SetAsString(codigo);
      tbProdutos->FieldByName("Descricao")->SetAsString(Texto(l[3]));
      tbProdutos->FieldByName("Tipo_Grade")->SetAsString(Texto(l[15]));
      String obs = Primeiro("SELECT OBS3 FROM " + TA("PRODUTO") + " WHERE CODIGO = :C", {{"C", codigo}});
      obs = StringReplace(StringReplace(StringReplace(obs, "\r\n", " "), "\n", " "), "\r", " ");
      tbProdutos->FieldByName("Obs3")->SetAsString(obs.substr(0, 250));
      for (const char* f : {"Qtde_Ped", "Qtde_Fat", "Qtde_TotPed", "Qtde_Est", "Qtde_Exp", "Qtde_Plan", "Qtde_Bai",
                            "Qtde_TotProd", "Qtde_Com", "Qtde_Tin", "Qtde_Min", "Qtde_Proj", "Qtde_Varejo", "Qtde_Nec",
                            "Qtde_Saldo", "Perc_TotVen"})
        tbProdutos->FieldByName(f)->SetAsFloat(0);
      tbProdutos->FieldByName("Qtde_OF")->SetAsInteger(0);
    } else {
      tbProdutos->Edit();
    }
    soma("Qtde_Ped", r.Q.Pedido);
    soma("Qtde_Fat", r.Q.Faturado);
    soma("Qtde_TotPed", r.Q.Faturado + r.Q.Pedido);
    soma("Qtde_Est", r.Q.Estoque);
    soma("Qtde_Exp", r.Q.Expedicao);
    tbProdutos->FieldByName("Qtde_OF")
        ->SetAsInteger(tbProdutos->FieldByName("Qtde_OF")->AsInteger() + int64_t(r.Q.Producao - r.Plan));
    soma("Qtde_Plan", r.Plan);
    soma("Qtde_Bai", r.Bai);
    soma("Qtde_TotProd", r.Bai + r.Q.Producao);
    soma("Qtde_Com", r.Q.Compra);
    soma("Qtde_Tin", r.Tin);
    soma("Qtde_Min", r.Q.Minimo);
    soma("Qtde_Proj", r.Proj);
    if (saldo <= 0) soma("Qtde_Nec", -saldo);
    else soma("Qtde_Saldo", saldo);
    tbProdutos->Post();
    vgQtdeTotal += r.Q.Faturado + r.Q.Pedido;
    linhas_[codigo].push_back(r);
    anterior = codigo;
    primeiro = false;
  }
  tbProdutos->First();
}

void TfmVenAnalisePed::VXDBGrid1DrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  if (tbProdutos->IsEmpty()) return;
  if (tbProdutos->FieldByName("Qtde_Prog")->AsFloat() > 0) VXDBGrid1->CellFont().SetColor(clBlue);
  else if (tbProdutos->FieldByName("Qtde_Nec")->AsFloat() > 0) VXDBGrid1->CellFont().SetColor(clRed);
}

void TfmVenAnalisePed::InserirObservacao1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  String texto;
  if (!InputQuery("Observação", "Inserir observação", texto)) return;
  TVXOperacao op(*Tabela->IBDatabase);
  Executa("UPDATE " + TA("PRODUTO") + " SET OBS3 = :O WHERE CODIGO = :C",
          {{"O", texto}, {"C", tbProdutos->FieldByName("Codigo")->AsString()}});
}

// ---------------------------------------------------------------------------------------------
// The colour-by-size grids.

void TfmVenAnalisePed::Sobre(const String& codigo) {
  MontaGrade(codigo);
  PreencheGrade(codigo);
  MontaGradeCor(codigo);
}

void TfmVenAnalisePed::LimpaValores(TStringGrid* g, int primeiraColuna) {
  for (int r = 1; r < g->RowCount(); ++r)
    for (int c = primeiraColuna; c < g->ColCount(); ++c) g->SetCells(c, r, "");
}

void TfmVenAnalisePed::MontaGrade(const String& codigo) {
  produtoGrade_ = codigo;
  cores_.clear();
  tamanhos_.clear();
  std::vector<String> descricoes;
  for (const auto& l : Abre("SELECT PA.COR, MAX(C.DESCRICAO), MAX(PA.ORDEM) FROM " + TA("PA_ITEN") + " PA LEFT JOIN " +
                                TA("CADCOR") + " C ON C.COR = PA.COR WHERE PA.CODIGO = :C AND COALESCE(PA.ATIVO, '') <> 'N' "
                                "GROUP BY PA.COR ORDER BY 3, 1",
                            {{"C", codigo}})) {
    cores_.push_back(Texto(l[0]));
    descricoes.push_back(Texto(l[1]));
  }
  for (const auto& l : Abre("SELECT PA.TAM, COALESCE(MIN(F.POSICAO), 9999) FROM " + TA("PA_ITEN") + " PA JOIN " +
                                TA("PRODUTO") + " P ON P.CODIGO = PA.CODIGO LEFT JOIN " + TA("FAIXA_ITEN") +
                                " F ON F.FAIXA = P.FAIXA AND F.TAMANHO = PA.TAM WHERE PA.CODIGO = :C GROUP BY PA.TAM "
                                "ORDER BY 2, 1",
                            {{"C", codigo}}))
    tamanhos_.push_back(Texto(l[0]));
  const int cores = int(cores_.size()), tams = int(tamanhos_.size());
  for (TStringGrid* g : {StgNecess, StgPedido, StgEstoque, StgProducao, StgExpedicao, StgCompra, stgEstoqMin, StgProgOF,
                         StgDistGrade, StgProjecao}) {
    const int extra = g == StgDistGrade ? 1 : 0;
    g->SetFixedRows(0);
    g->SetFixedCols(0);
    g->SetRowCount(cores + 1);
    g->SetColCount(tams + 2 + extra + (g == StgProjecao ? 1 : 0));
    if (g == StgProjecao) g->SetCells(tams + 2, 0, "Total");
    for (int r = 0; r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c)
        if (!(g == StgProjecao && r == 0 && c == tams + 2)) g->SetCells(c, r, "");
    g->SetColWidths(0, 50);
    g->SetColWidths(1, 115);
    g->SetCells(0, 0, "Cor");
    g->SetCells(1, 0, "Descricao");
    if (extra) {
      g->SetCells(2, 0, "Folhas");
      g->SetColWidths(2, 50);
    }
    for (int i = 0; i < cores; ++i) {
      g->SetCells(0, i + 1, cores_[i]);
      g->SetCells(1, i + 1, descricoes[i]);
      if (extra) g->SetCells(2, i + 1, "1");
    }
    for (int j = 0; j < tams; ++j) g->SetCells(j + 2 + extra, 0, tamanhos_[j]);
    if (cores > 0) g->SetFixedRows(1);
    if (tams > 0) g->SetFixedCols(2);
  }
  // The default grade of type "PJ" (of type "P" when there is none) proposes the pieces per ply.
  const bool pj = TemLinha("SELECT 1 FROM " + TA("PRODUTO_ORDEM") + " WHERE CODIGO = :C AND TIPO = 'PJ'", {{"C", codigo}});
  for (const auto& l : Abre("SELECT COR, TAM, SUM(ORDEM) FROM " + TA("PRODUTO_ORDEM") +
                                " WHERE CODIGO = :C AND TIPO = :T GROUP BY COR, TAM",
                            {{"C", codigo}, {"T", String(pj ? "PJ" : "P")}}))
    for (int i = 0; i < cores; ++i)
      for (int j = 0; j < tams; ++j)
        if (cores_[i] == Texto(l[0]) && tamanhos_[j] == Texto(l[1])) StgDistGrade->SetCells(j + 3, i + 1, Formata(Numero(l[2])));
  for (int i = 0; i < cores; ++i)
    for (int j = 0; j < tams; ++j)
      if (StgDistGrade->Cells(j + 3, i + 1).empty()) StgDistGrade->SetCells(j + 3, i + 1, "0");
}

void TfmVenAnalisePed::PreencheGrade(const String& codigo) {
  for (TStringGrid* g : {StgNecess, StgPedido, StgEstoque, StgProducao, StgExpedicao, StgCompra, stgEstoqMin, StgProgOF,
                         StgProjecao})
    LimpaValores(g, 2);
  const auto it = linhas_.find(codigo);
  for (int i = 0; i < int(cores_.size()); ++i)
    for (int j = 0; j < int(tamanhos_.size()); ++j) {
      const int c = j + 2, r = i + 1;
      if (TbProg->Locate("Codigo;Cor;Tam", {Variant(codigo), Variant(cores_[i]), Variant(tamanhos_[j])}))
        StgProgOF->SetCells(c, r, Formata(TbProg->FieldByName("Qtde")->AsFloat()));
      const bool projetado =
          TbProj->Locate("Codigo;Cor;Tam", {Variant(codigo), Variant(cores_[i]), Variant(tamanhos_[j])});
      if (projetado) StgProjecao->SetCells(c, r, Formata(TbProj->FieldByName("Qtde")->AsFloat()));
      if (it == linhas_.end()) continue;
      for (const TLinha& l : it->second) {
        if (l.Cor != cores_[i] || l.Tam != tamanhos_[j]) continue;
        if (!projetado) StgProjecao->SetCells(c, r, Formata(l.Proj));
        StgEstoque->SetCells(c, r, Formata(l.Q.Estoque));
        StgProducao->SetCells(c, r, Formata(l.Q.Producao));
        StgExpedicao->SetCells(c, r, Formata(l.Q.Expedicao));
        StgCompra->SetCells(c, r, Formata(l.Q.Compra));
        stgEstoqMin->SetCells(c, r, Formata(l.Q.Minimo));
        StgPedido->SetCells(c, r, Formata(analise::VendaDaGrade(l.Q, sParamVEN20, l.Indice)));
        StgNecess->SetCells(c, r, Formata(analise::NecessidadeDaGrade(l.Q, sParamVEN20, l.Indice)));
      }
    }
  TotalProjecao();
}

int TfmVenAnalisePed::Inteiro(TStringGrid* g, int col, int row) const {
  int64_t v = 0;
  return TryStrToInt(Trim(g->Cells(col, row)), v) ? int(v) : 0;
}

void TfmVenAnalisePed::StgNecessSelectCell(TObject*, int ACol, int ARow, bool&) {
  for (TStringGrid* g : {StgProducao, StgExpedicao, StgEstoque, StgPedido, StgProgOF, StgCompra, stgEstoqMin})
    if (ACol >= g->FixedCols() && ACol < g->ColCount() && ARow >= g->FixedRows() && ARow < g->RowCount())
      g->MoveTo(ACol, ARow);
}

void TfmVenAnalisePed::GradeDrawCell(TObject* Sender, int ACol, int ARow, const TRect&, TGridDrawState) {
  auto* g = static_cast<TStringGrid*>(Sender);
  if (ACol < 2 || ARow < 1) return;
  const double v = std::trunc(NumeroTexto(g->Cells(ACol, ARow)));
  if (g == StgNecess && v < 0) {
    g->CellStyle().Color = clCream;
    g->CellStyle().FontColor = clBlack;
  } else if (g == StgPedido && v > 0) {
    g->CellStyle().Color = clSkyBlue;
  } else if ((g == StgEstoque || g == StgProducao || g == StgExpedicao || g == StgCompra || g == stgEstoqMin) && v > 0) {
    g->CellStyle().Color = clMoneyGreen;
  }
}

// ---------------------------------------------------------------------------------------------
// The production programme.

void TfmVenAnalisePed::StgProgOFKeyPress(TObject*, char32_t& Key) {
  if (!(Key >= U'0' && Key <= U'9') && Key != 8 && Key != 13) Key = 0;
}

void TfmVenAnalisePed::StgProgOFExit(TObject*) { GravaProgramacao(); }

void TfmVenAnalisePed::GravaProgramacao() {
  if (tbProdutos->IsEmpty() || produtoGrade_.empty()) return;
  double soma = 0;
  for (int i = 0; i < int(cores_.size()); ++i)
    for (int j = 0; j < int(tamanhos_.size()); ++j) {
      const int q = Inteiro(StgProgOF, j + 2, i + 1);
      soma += q;
      if (TbProg->Locate("Codigo;Cor;Tam", {Variant(produtoGrade_), Variant(cores_[i]), Variant(tamanhos_[j])})) {
        TbProg->Edit();
      } else {
        TbProg->Append();
        TbProg->FieldByName("Codigo")->SetAsString(produtoGrade_);
        TbProg->FieldByName("Cor")->SetAsString(cores_[i]);
        TbProg->FieldByName("Tam")->SetAsString(tamanhos_[j]);
      }
      TbProg->FieldByName("Qtde")->SetAsFloat(q);
      TbProg->Post();
    }
  if (!tbProdutos->Locate("Codigo", Variant(produtoGrade_))) return;
  const double anterior = tbProdutos->FieldByName("Qtde_Prog")->AsFloat();
  EdtTotalProg->SetText(FormatFloat("#,##0", NumeroTexto(StringReplace(EdtTotalProg->Text(), ".", "")) - anterior + soma));
  const int tag = tbProdutos->Tag;
  tbProdutos->Tag = 1;
  tbProdutos->Edit();
  tbProdutos->FieldByName("Qtde_Prog")->SetAsFloat(soma);
  tbProdutos->Post();
  tbProdutos->Tag = tag;
}

void TfmVenAnalisePed::Programa(const std::vector<std::vector<int>>& valores) {
  bOFProjecao = false;
  for (int i = 0; i < int(valores.size()) && i < int(cores_.size()); ++i)
    for (int j = 0; j < int(valores[i].size()) && j < int(tamanhos_.size()); ++j)
      StgProgOF->SetCells(j + 2, i + 1, IntToStr(valores[i][j]));
  GravaProgramacao();
}

std::vector<std::vector<int>> TfmVenAnalisePed::GradePadrao(const String& codigo) {
  std::vector<std::vector<int>> g(cores_.size(), std::vector<int>(tamanhos_.size(), -1));
  for (const auto& l : Abre("SELECT COR, TAM, SUM(PERCENTUAL) FROM " + TA("PRODUTO_ORDEM") +
                                " WHERE CODIGO = :C AND TIPO = 'P' GROUP BY COR, TAM",
                            {{"C", codigo}}))
    for (size_t i = 0; i < cores_.size(); ++i)
      for (size_t j = 0; j < tamanhos_.size(); ++j)
        if (cores_[i] == Texto(l[0]) && tamanhos_[j] == Texto(l[1])) g[i][j] = int(std::trunc(Numero(l[2])));
  return g;
}

namespace {
int PedeInteiro(const String& titulo, const String& prompt, const String& proposta = "") {
  String v = proposta;
  if (!InputQuery(titulo, prompt, v)) return -1;
  int64_t n = 0;
  return TryStrToInt(Trim(v), n) ? int(n) : 0;
}
}  // namespace

void TfmVenAnalisePed::AplicarpProduoProduto1Click(TObject*) {
  if (cores_.empty() || tamanhos_.empty()) return;
  std::vector<std::vector<int>> v(cores_.size(), std::vector<int>(tamanhos_.size()));
  for (size_t i = 0; i < cores_.size(); ++i)
    for (size_t j = 0; j < tamanhos_.size(); ++j) {
      const int n = Inteiro(StgNecess, int(j) + 2, int(i) + 1);
      v[i][j] = n < 0 ? -n : 0;
    }
  Programa(v);
}

void TfmVenAnalisePed::GerarOPcombasenaNecessidadePerc1Click(TObject*) {
  if (cores_.empty() || tamanhos_.empty()) return;
  const int p = PedeInteiro("Gerar OP com base na necessidade mais percentual", "Percentual");
  if (p < 0) return;
  tbProdutos->First();
  while (!tbProdutos->Eof()) {
    std::vector<std::vector<int>> v(cores_.size(), std::vector<int>(tamanhos_.size()));
    for (size_t i = 0; i < cores_.size(); ++i)
      for (size_t j = 0; j < tamanhos_.size(); ++j)
        v[i][j] = analise::ProgramaNecessidadePercentual(Inteiro(StgNecess, int(j) + 2, int(i) + 1), p);
    Programa(v);
    tbProdutos->Next();
  }
}

void TfmVenAnalisePed::GerarOPcombasenaProjeo1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  const int q = PedeInteiro("Gerar OP com base no percentual padrão", "Quantidade");
  if (q <= 0) return;
  auto g = GradePadrao(produtoGrade_);
  std::vector<std::vector<int>> v(cores_.size(), std::vector<int>(tamanhos_.size()));
  for (size_t i = 0; i < g.size(); ++i)
    for (size_t j = 0; j < g[i].size(); ++j)
      if (g[i][j] >= 0) v[i][j] = int(std::trunc(q / 100.0 * g[i][j]));
  Programa(v);
}

void TfmVenAnalisePed::GerarOPcombasenaQuantdaGrade1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  LimpaValores(StgProgOF, 2);
  const int q = PedeInteiro("Gerar OP com base na quantidade padrão", "Quantidade");
  if (q > 0) {
    auto g = GradePadrao(produtoGrade_);
    bool tem = false;
    for (auto& l : g)
      for (int x : l) tem = tem || x >= 0;
    if (tem) {
      Programa(analise::ProgramaPorQuantidade(g, q));
      return;
    }
  }
  GravaProgramacao();
}

void TfmVenAnalisePed::GerarOPCombasenasVendas1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  const int q = PedeInteiro("Gerar OP com base na Vozuv", "Quantidade");
  if (q <= 0) return;
  Parametros p{{"C", produtoGrade_}, {"EI", Variant::FromDate(DtEmiIni->Date())}, {"EF", Variant::FromDate(DtEmiFim->Date())},
               {"DI", Variant::FromDate(DtEntIni->Date())}, {"DF", Variant::FromDate(DtEntFim->Date())}};
  const bool entrega = rbEntrega->Checked() || !rbFatura->Checked();
  const String tipo = CondicaoEm("E.SIT_CLI", "TP", CodigosDaLista(Trim(EdtTipo->Text())), p);
  auto vendas = Abre("SELECT I.COR, I.TAM, SUM(I.QTDE + I.QTDE_F) FROM " + TA("PED_ITEN") + " I JOIN " + TA("PEDIDO") +
                         " D ON D.NUMERO = I.NUMERO LEFT JOIN " + TA("TABPRZ") + " Z ON Z.PRAZO = D.PERIODO LEFT JOIN " +
                         TA("ENTIDADE") + " E ON E.CODCLI = D.CODCLI WHERE I.CODIGO = :C AND Z.ATIVO = 'S' AND "
                         "D.DT_EMISSAO BETWEEN :EI AND :EF AND " + String(entrega ? "I.DT_ENTREGA" : "D.DT_FATURA") +
                         " BETWEEN :DI AND :DF " + tipo + " GROUP BY I.COR, I.TAM",
                     p);
  double total = 0;
  for (auto& l : vendas) total += std::trunc(Numero(l[2]));
  std::vector<std::vector<int>> v(cores_.size(), std::vector<int>(tamanhos_.size()));
  for (auto& l : vendas)
    for (size_t i = 0; i < cores_.size(); ++i)
      for (size_t j = 0; j < tamanhos_.size(); ++j)
        if (cores_[i] == Texto(l[0]) && tamanhos_[j] == Texto(l[1]))
          v[i][j] = analise::ProgramaPorVenda(q, Numero(l[2]), total);
  Programa(v);
}

void TfmVenAnalisePed::ZerarProgramao1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  const String codigo = tbProdutos->FieldByName("Codigo")->AsString();
  const double anterior = tbProdutos->FieldByName("Qtde_Prog")->AsFloat();
  EdtTotalProg->SetText(FormatFloat("#,##0", NumeroTexto(StringReplace(EdtTotalProg->Text(), ".", "")) - anterior));
  tbProdutos->Tag = 1;
  tbProdutos->Edit();
  tbProdutos->FieldByName("Qtde_Prog")->Clear();
  tbProdutos->Post();
  tbProdutos->Tag = 0;
  while (TbProg->Locate("Codigo", Variant(codigo))) TbProg->Delete();
  LimpaValores(StgProgOF, 2);
}

void TfmVenAnalisePed::btAplicarDistGradeClick(TObject*) {
  if (cores_.empty() || tamanhos_.empty()) return;
  // One piece at a time over the plies until a pass adds nothing.
  std::vector<std::vector<int>> v(cores_.size(), std::vector<int>(tamanhos_.size()));
  for (size_t i = 0; i < cores_.size(); ++i) {
    const int folhas = Inteiro(StgDistGrade, 2, int(i) + 1);
    for (size_t j = 0; j < tamanhos_.size(); ++j) v[i][j] = Inteiro(StgDistGrade, int(j) + 3, int(i) + 1) * folhas;
  }
  Programa(v);
  while (TbDist->Locate("CODIGO", Variant(produtoGrade_))) TbDist->Delete();
  for (size_t i = 0; i < cores_.size(); ++i) {
    if (Inteiro(StgDistGrade, 2, int(i) + 1) <= 1) continue;
    for (size_t j = 0; j < tamanhos_.size(); ++j) {
      TbDist->Append();
      TbDist->FieldByName("CODIGO")->SetAsString(produtoGrade_);
      TbDist->FieldByName("COR")->SetAsString(cores_[i]);
      TbDist->FieldByName("TAM")->SetAsString(tamanhos_[j]);
      TbDist->FieldByName("QTDE")->SetAsFloat(Inteiro(StgDistGrade, int(j) + 3, int(i) + 1));
      TbDist->Post();
    }
  }
  PageControl2->SetActivePageIndex(0);
}

// ---------------------------------------------------------------------------------------------
// Production orders and purchase requests.

bool TfmVenAnalisePed::BloqueadoProducao(const String& codigo) {
  return TemLinha("SELECT 1 FROM " + TA("PRODUTO") + " P LEFT JOIN " + TA("SITPROD") +
                      " S ON S.DESCRICAO = P.STATUS WHERE P.CODIGO = :C AND S.BLOQ_OF = 'S'",
                  {{"C", codigo}});
}

void TfmVenAnalisePed::BitBtn1Click(TObject*) {
  if (!Funcoes::Acessa(String("TfmVenAnalisePed"), 'A', "0")) return;
  const String periodo = Trim(EdtCodPer->Text());
  if (periodo.empty()) {
    Mensagem("Período da OF inválido.", MB_ICONINFORMATION);
    SetActiveControl(EdtCodPer);
    return;
  }
  GravaProgramacao();
  if (bOFProjecao &&
      Application->MessageBox("Deseja baixar as quantidades da projeção?", "Análise de Vendas", MB_YESNO | MB_ICONQUESTION) != IDYES)
    bOFProjecao = false;
  const String projecao = Trim(EdtProjecao->Text());
  // The orders are planned first (numbers and answers), then written in one operation: a failure
  // leaves none of them.
  struct TPlano {
    String codigo, numero;
    std::vector<std::tuple<String, String, int>> linhas;  // colour, size, quantity
    std::vector<std::tuple<String, String, double>> dist;
  };
  std::vector<TPlano> planos;
  std::set<String> usados;
  int resp = -1;
  bool algum = false;
  tbProdutos->First();
  while (!tbProdutos->Eof()) {
    const String codigo = tbProdutos->FieldByName("Codigo")->AsString();
    if (tbProdutos->FieldByName("Qtde_Prog")->AsFloat() <= 0) {
      tbProdutos->Next();
      continue;
    }
    if (BloqueadoProducao(codigo)) {
      Mensagem("Produto Bloqueado Para Produção.\n" + codigo + " - " + tbProdutos->FieldByName("Descricao")->AsString(),
               MB_ICONINFORMATION);
      tbProdutos->Next();
      continue;
    }
    algum = true;
    String numero;
    if (sParamPCP150 == "S") {
      numero = Funcoes::Proximo("OF1", "NUMERO", 6);
    } else {
      const String maior = Primeiro("SELECT MAX(NUMERO) FROM " + TA("OF1") + " WHERE PERIODO = CAST(:P AS VARCHAR(20))", {{"P", periodo}});
      long long n = 0;
      if (!Trim(maior).empty() || !usados.empty()) {
        n = Trim(maior).empty() ? 0 : StrToInt(Trim(maior));
        for (const String& u : usados) n = std::max<long long>(n, StrToInt(u));
        ++n;
        while (usados.count(analise::NumeroOF(n)) ||
               TemLinha("SELECT 1 FROM " + TA("OF1") + " WHERE NUMERO = :N", {{"N", analise::NumeroOF(n)}}))
          ++n;
      } else {
        const String proposta = analise::PrimeiraOFDoPeriodo(periodo);
        String v = proposta;
        if (!InputQuery("Número OF", "Ainda não existe OF cadastrada no período.\nInforme o primeiro sequencial:", v))
          v = proposta;
        n = StrToInt(Trim(v));
      }
      numero = analise::NumeroOF(n);
    }
    if (resp != 10)
      resp = Funcoes::MessageDlgPortugues("Tem certeza que deseja gerar OF Nr. " + numero + "?", mtConfirmation,
                                          {mbYes, mbNo, mbYesToAll}, 0, mbYes, "Sim", "Não", "Sim Todos", "");
    if (resp == 6 || resp == 10) {
      TPlano pl{codigo, numero, {}, {}};
      // The programme of the product as stored, colour rows with at least one size above 0.
      MontaGrade(codigo);
      PreencheGrade(codigo);
      for (int i = 0; i < int(cores_.size()); ++i) {
        bool tem = false;
        for (int j = 0; j < int(tamanhos_.size()); ++j) tem = tem || Inteiro(StgProgOF, j + 2, i + 1) > 0;
        if (!tem) continue;
        for (int j = 0; j < int(tamanhos_.size()); ++j)
          pl.linhas.emplace_back(cores_[i], tamanhos_[j], Inteiro(StgProgOF, j + 2, i + 1));
      }
      for (TbDist->First(); !TbDist->Eof(); TbDist->Next())
        if (TbDist->FieldByName("CODIGO")->AsString() == codigo)
          pl.dist.emplace_back(TbDist->FieldByName("COR")->AsString(), TbDist->FieldByName("TAM")->AsString(),
                               TbDist->FieldByName("QTDE")->AsFloat());
      usados.insert(numero);
      planos.push_back(std::move(pl));
    }
    tbProdutos->Next();
  }
  {
    TVXOperacao op(*Tabela->IBDatabase);
    for (TPlano& pl : planos) {
      String parte = Primeiro("SELECT MIN(PARTE) FROM " + TA("PRO_FLUXO") + " WHERE CODIGO = :C AND PADRAO = 'S'", {{"C", pl.codigo}});
      if (Trim(parte).empty()) parte = Primeiro("SELECT MIN(PARTE) FROM " + TA("PRO_FLUXO") + " WHERE CODIGO = :C", {{"C", pl.codigo}});
      if (Trim(parte).empty()) parte = "00";
      double total = 0;
      for (auto& [c, t, q] : pl.linhas) total += q;
      if (total <= 0)
        if (tbProdutos->Locate("Codigo", Variant(pl.codigo))) total = tbProdutos->FieldByName("Qtde_Prog")->AsFloat();
      Executa("INSERT INTO " + TA("OF1") +
                  " (NUMERO, CODIGO, DT_INICIO, DT_FINAL, PERIODO, PARTE, PERC, ATIVOS, PROGRAMACAO, OBSERVACAO, IMPOF, "
                  "TIPO_OP) VALUES (:N, :C, :I, :F, :P, :PT, 0, :A, :PR, :O, 0, :T)",
              {{"N", pl.numero}, {"C", pl.codigo}, {"I", Variant::FromDate(EdtDtIni->Date())},
               {"F", Variant::FromDate(EdtDtFim->Date())}, {"P", periodo}, {"PT", parte}, {"A", Variant(int64_t(total))},
               {"PR", Trim(EdtProjecao->Text())},
               {"O", String("OF gerada automaticamente através da análise de necessidades.")},
               {"T", Trim(EdtTipoOP->Text())}});
      for (auto& [cor, tam, q] : pl.linhas) {
        Executa("INSERT INTO " + TA("OF_ITEN") + " (NUMERO, CODIGO, COR, TAM, QTDE_B, QTDE) VALUES (:N, :C, :R, :T, 0, :Q)",
                {{"N", pl.numero}, {"C", pl.codigo}, {"R", cor}, {"T", tam}, {"Q", Variant(double(q))}});
        if (bOFProjecao)
          Executa("UPDATE " + TA("PED_PROJECAO") + " SET QTDE = QTDE - :Q WHERE NUMERO = CAST(:P AS VARCHAR(20)) AND "
                  "CODIGO = :C AND COR = :R AND TAM = :T",
                  {{"Q", Variant(double(q))}, {"P", projecao}, {"C", pl.codigo}, {"R", cor}, {"T", tam}});
      }
      GeraFaccao(pl.numero, pl.codigo);
      Executa("UPDATE " + TA("PED_PROJECAO") + " SET QTDE = 0 WHERE NUMERO = CAST(:P AS VARCHAR(20)) AND QTDE < 0",
              {{"P", projecao}});
      String corAnterior;
      bool primeiraCor = true;
      for (auto& [cor, tam, q] : pl.dist) {
        if (primeiraCor || cor != corAnterior)
          Executa("DELETE FROM " + TA("PRODUTO_ORDEM") + " WHERE NUM_OF = :N AND CODIGO = :C AND TIPO = 'O' AND COR = :R",
                  {{"N", pl.numero}, {"C", pl.codigo}, {"R", cor}});
        Executa("INSERT INTO " + TA("PRODUTO_ORDEM") +
                    " (ORDEM, PERCENTUAL, NUM_OF, CODIGO, COR, TAM, SEQUENCIA, TIPO) VALUES (:Q, :Q, :N, :C, :R, :T, 0, 'O')",
                {{"Q", Variant(q)}, {"N", pl.numero}, {"C", pl.codigo}, {"R", cor}, {"T", tam}});
        corAnterior = cor;
        primeiraCor = false;
      }
    }
  }
  if (!tbProdutos->IsEmpty()) Sobre(tbProdutos->FieldByName("Codigo")->AsString());
  if (algum) Mensagem("Processo concluído.", MB_ICONINFORMATION);
}

void TfmVenAnalisePed::GeraFaccao(const String& numero, const String& codigo) {
  auto partes = Abre("SELECT PARTE, FLUXO FROM " + TA("PRO_FLUXO") + " WHERE CODIGO = :C AND PADRAO = 'S' ORDER BY PARTE",
                     {{"C", codigo}});
  if (partes.empty())
    partes = Abre("SELECT PARTE, FLUXO FROM " + TA("PRO_FLUXO") + " WHERE CODIGO = :C ORDER BY PARTE", {{"C", codigo}});
  String lista;
  const bool cor = sParamFAC20 == "N" || sParamFAC20 == "C", tam = sParamFAC20 == "N" || sParamFAC20 == "T";
  for (const auto& pf : partes) {
    const String parte = Texto(pf[0]), fluxo = Texto(pf[1]);
    auto passos = Abre("SELECT F.SETOR, F.ORDEM, C.DIAS, C.DIAS_SEMANA FROM " + TA("FLUXO") + " F LEFT JOIN " + TA("CADFLUXO") +
                           " C ON C.CODIGO = F.SETOR WHERE F.CODIGO = :F ORDER BY F.ORDEM",
                       {{"F", fluxo}}, 1);
    if (passos.empty() || Trim(Texto(passos[0][0])).empty()) continue;
    const String setor = Texto(passos[0][0]);
    // The sector steps of the part from the product's piece-rate rows with an observation.
    for (const auto& s : Abre("SELECT T.PARTE, F.ORDEM, T.SETOR, MAX(T.OBSERVACAO) FROM " + TA("TABELA") + " T JOIN " +
                                  TA("FLUXO") + " F ON F.CODIGO = :F AND F.SETOR = T.SETOR WHERE T.CODIGO = :C AND "
                                  "T.PARTE = :P AND T.OBSERVACAO IS NOT NULL AND T.OBSERVACAO <> '' "
                                  "GROUP BY T.PARTE, F.ORDEM, T.SETOR",
                              {{"F", fluxo}, {"C", codigo}, {"P", parte}}))
      Executa("INSERT INTO " + TA("OF_SETOR") +
                  " (NUMERO, SETOR, CODIGO, POSICAO, ORDEM, PARTE, LOCAL) VALUES (:N, :S, '0', '0', :O, :P, :L)",
              {{"N", numero}, {"S", Texto(s[2])}, {"O", Variant(int64_t(Numero(s[1])))}, {"P", parte},
               {"L", Texto(s[3]).substr(0, 30)}});
    const TDateTime retorno = analise::DataRetorno(EdtDtIni->Date(), int(Numero(passos[0][2])), int(Numero(passos[0][3])));
    const String grao = String(cor ? ", I.COR" : "") + (tam ? ", I.TAM" : "");
    for (const auto& g : Abre("SELECT O.PEDIDO" + grao + ", SUM(I.QTDE + I.QTDE_B) FROM " + TA("OF1") + " O JOIN " +
                                  TA("OF_ITEN") + " I ON I.NUMERO = O.NUMERO AND I.QTDE + I.QTDE_B > 0 WHERE O.NUMERO = :N "
                                  "GROUP BY O.PEDIDO" + grao,
                              {{"N", numero}})) {
      size_t k = 1;
      const String c = cor ? Texto(g[k++]) : String();
      const String t = tam ? Texto(g[k++]) : String();
      Executa("INSERT INTO " + TA("FACCAO") +
                  " (NUMERO, PEDIDO, CODIGO, COR, TAM, QUANT, QUANT_2, QUANT_I, QUANT_F, QT_ORIG, CODCLI, OP, FLUXO, PARTE, "
                  "DT_S, DT_R) VALUES (:N, :PD, :C, :R, :T, 0, 0, 0, 0, :Q, :CL, :OP, :F, :P, :S, :RT)",
              {{"N", numero}, {"PD", Texto(g[0])}, {"C", codigo}, {"R", c}, {"T", t}, {"Q", Variant(Numero(g[k]))},
               {"CL", sParamFAC80}, {"OP", setor}, {"F", fluxo}, {"P", parte}, {"S", Variant::FromDate(EdtDtIni->Date())},
               {"RT", Variant::FromDate(retorno)}});
    }
    lista += (lista.empty() ? "" : ",") + Funcoes::TextoSQL(parte);
    Funcoes::GeraLog("ORDEM FABR.", "LANCADO OF " + numero + " NA FACCAO COM FLUXO " + fluxo + " PARTE " + parte,
                     Funcoes::oplInclusao, numero, this);
  }
  Funcoes::GravarPCPFTOF(numero, lista, codigo, "");
  Funcoes::GeraPrevisaoFaccao(numero, codigo);
}

void TfmVenAnalisePed::ComBasenaNecessidade2Click(TObject*) {
  if (!Funcoes::Acessa("TfmComSolicita", 'A', "0")) return;
  if (tbProdutos->IsEmpty()) return;
  std::vector<std::tuple<String, String, double>> linhas;
  for (int i = 1; i < StgNecess->RowCount() && !cores_.empty(); ++i)
    for (int j = 2; j < StgNecess->ColCount(); ++j) {
      const double n = NumeroTexto(StgNecess->Cells(j, i));
      if (n < 0) linhas.emplace_back(StgNecess->Cells(0, i), StgNecess->Cells(j, 0), -n);
    }
  if (linhas.empty()) return;
  const String codigo = tbProdutos->FieldByName("Codigo")->AsString();
  String numero;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    numero = Funcoes::Proximo("SOL_COMPRA", "NUMERO", 6);
    const String solicitante = Primeiro("SELECT CODFUN FROM ACESSO_USUARIOS WHERE NOME = :N", {{"N", Funcoes::vUsuario}});
    Executa("INSERT INTO " + TA("SOL_COMPRA") +
                " (NUMERO, DATA, SOLICITANTE, STATUS, ENTREGA, TIPO, HORA) VALUES (:N, :D, :S, 'A', :D, 'C', :H)",
            {{"N", numero}, {"D", Variant::FromDate(Date())}, {"S", solicitante}, {"H", Variant::FromDate(Now())}});
    auto uni = Abre("SELECT UNI_VOZUV, UNIDADE FROM " + TA("PRODUTO") + " WHERE CODIGO = :C", {{"C", codigo}}, 1);
    int ordem = 0;
    for (auto& [cor, tam, q] : linhas)
      Executa("INSERT INTO " + TA("SOL_ITEN") +
                  " (NUMERO, CODIGO, DESCRICAO, UNIDADE, UNI_COM, COR, TAM, ESPECIFICA, SITUACAO, ORDEM, QTDE, TP_ITEM) "
                  "VALUES (:N, :C, :D, :U, :UC, :R, :T, '', 'A', :O, :Q, 'P')",
              {{"N", numero}, {"C", codigo}, {"D", tbProdutos->FieldByName("Descricao")->AsString()},
               {"U", uni.empty() ? String() : Texto(uni[0][0])}, {"UC", uni.empty() ? String() : Texto(uni[0][1])},
               {"R", cor}, {"T", tam}, {"O", Variant(int64_t(++ordem))}, {"Q", Variant(q)}});
    Funcoes::GeraLog("SOLICITACAO COMPRA", "INCLUSAO NR. " + numero + " PELA ANALISE DE VOZUV.", Funcoes::oplInclusao,
                     numero, this);
  } catch (const Exception& e) {
    Mensagem("Erro na geração da Solicitação de Compra:\n" + e.Message, MB_ICONINFORMATION);
    return;
  }
  Mensagem("Solicitação de compra " + numero + " gerada com sucesso.", MB_ICONINFORMATION);
}

// ---------------------------------------------------------------------------------------------
// The projection.

template <class F>
void TfmVenAnalisePed::ParaTodos(F f) {
  tbProdutos->Tag = 1;
  try {
    for (tbProdutos->First(); !tbProdutos->Eof(); tbProdutos->Next()) {
      Sobre(tbProdutos->FieldByName("Codigo")->AsString());
      f();
    }
  } catch (...) {
    tbProdutos->Tag = 0;
    throw;
  }
  tbProdutos->Tag = 0;
  tbProdutos->First();
  if (!tbProdutos->IsEmpty()) Sobre(tbProdutos->FieldByName("Codigo")->AsString());
}

void TfmVenAnalisePed::TotalProjecao() {
  const int tams = int(tamanhos_.size());
  for (int i = 1; i <= int(cores_.size()); ++i) {
    int total = 0;
    for (int j = 0; j < tams; ++j) total += Inteiro(StgProjecao, j + 2, i);
    StgProjecao->SetCells(tams + 2, i, IntToStr(total));
  }
}

void TfmVenAnalisePed::StgProjecaoKeyPress(TObject*, char32_t& Key) {
  if (Key == 13) TotalProjecao();
  else if (!(Key >= U'0' && Key <= U'9') && Key != 8) Key = 0;
}

void TfmVenAnalisePed::StgProjecaoExit(TObject*) { GravaProjecaoGrade(); }

void TfmVenAnalisePed::GravaProjecaoGrade() {
  if (tbProdutos->IsEmpty() || produtoGrade_.empty()) return;
  double soma = 0;
  for (int i = 0; i < int(cores_.size()); ++i)
    for (int j = 0; j < int(tamanhos_.size()); ++j) {
      const int q = Inteiro(StgProjecao, j + 2, i + 1);
      soma += q;
      if (TbProj->Locate("Codigo;Cor;Tam", {Variant(produtoGrade_), Variant(cores_[i]), Variant(tamanhos_[j])})) {
        TbProj->Edit();
      } else {
        TbProj->Append();
        TbProj->FieldByName("Codigo")->SetAsString(produtoGrade_);
        TbProj->FieldByName("Cor")->SetAsString(cores_[i]);
        TbProj->FieldByName("Tam")->SetAsString(tamanhos_[j]);
      }
      TbProj->FieldByName("Qtde")->SetAsFloat(q);
      TbProj->Post();
    }
  TotalProjecao();
  if (!tbProdutos->Locate("Codigo", Variant(produtoGrade_))) return;
  const int tag = tbProdutos->Tag;
  tbProdutos->Tag = 1;
  tbProdutos->Edit();
  tbProdutos->FieldByName("Qtde_Proj")->SetAsFloat(soma);
  tbProdutos->Post();
  tbProdutos->Tag = tag;
}

void TfmVenAnalisePed::Projeta(const std::vector<std::vector<int>>& valores) {
  for (int i = 0; i < int(valores.size()) && i < int(cores_.size()); ++i)
    for (int j = 0; j < int(valores[i].size()) && j < int(tamanhos_.size()); ++j)
      StgProjecao->SetCells(j + 2, i + 1, IntToStr(valores[i][j]));
  GravaProjecaoGrade();
}

void TfmVenAnalisePed::ProjetaPercVozuv(int quantidade, bool descontaNecessidade) {
  if (cores_.empty() || tamanhos_.empty()) return;
  const double totPed = std::trunc(tbProdutos->FieldByName("Qtde_TotPed")->AsFloat());
  std::vector<std::vector<int>> v(cores_.size(), std::vector<int>(tamanhos_.size(), 0));
  const auto it = linhas_.find(produtoGrade_);
  if (it != linhas_.end() && totPed != 0)
    for (const TLinha& l : it->second)
      for (size_t i = 0; i < cores_.size(); ++i)
        for (size_t j = 0; j < tamanhos_.size(); ++j) {
          if (l.Cor != cores_[i] || l.Tam != tamanhos_[j]) continue;
          int d = int(std::round(std::trunc(l.Q.Pedido + l.Q.Faturado) / totPed * quantidade));
          if (d > 0 && descontaNecessidade) d -= Inteiro(StgNecess, int(j) + 2, int(i) + 1);
          if (d > 0) v[i][j] = d;
        }
  Projeta(v);
}

void TfmVenAnalisePed::DistribuiQuantidadeGrade(int quantidade) {
  if (cores_.empty() || tamanhos_.empty()) return;
  std::vector<std::vector<int>> d(cores_.size(), std::vector<int>(tamanhos_.size()));
  for (size_t i = 0; i < cores_.size(); ++i)
    for (size_t j = 0; j < tamanhos_.size(); ++j) d[i][j] = Inteiro(StgDistGrade, int(j) + 3, int(i) + 1);
  Projeta(analise::DistribuiQuantidadeGrade(d, tbProdutos->FieldByName("Tipo_Grade")->AsString() == "PJ", quantidade));
}

namespace {
double PedeNumero(const String& titulo, const String& prompt, const String& proposta, bool& ok) {
  String v = proposta;
  ok = InputQuery(titulo, prompt, v);
  return ok ? NumeroTexto(Trim(v)) : 0;
}
}  // namespace

void TfmVenAnalisePed::ProjetarComBaseNaVozuvTodosClick(TObject* Sender) {
  if (tbProdutos->IsEmpty()) return;
  bool ok = false;
  const double x = PedeNumero("Projetar quantidade no Produto", "Quantidade", "", ok);
  if (!ok) return;
  const bool saldo = Sender == FindComponent("ComBaseNaVozuvSaldoTodososProdutos1");
  ParaTodos([&] {
    const int a = int(std::round(tbProdutos->FieldByName("Perc_TotVen")->AsFloat() * x / 100));
    if (a > 0) ProjetaPercVozuv(a, saldo);
  });
}

void TfmVenAnalisePed::ComBaseNaVozuvSaldoTodososProdutos1Click(TObject* Sender) { ProjetarComBaseNaVozuvTodosClick(Sender); }

void TfmVenAnalisePed::CombasenaProjeo1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  const double total = Numero(Abre("SELECT SUM(QTDE) FROM " + TA("PED_PROJECAO") + " WHERE NUMERO = CAST(:P AS VARCHAR(20))",
                                   {{"P", Trim(EdtProjecao->Text())}}, 1).at(0).at(0));
  if (total == 0) {
    Mensagem("Produtos sem quantidades projetadas. Selecione uma projeção.", MB_ICONINFORMATION);
    SetActiveControl(EdtProjecao);
    return;
  }
  bool ok = false;
  const double p = PedeNumero("Percentual da projeção", "Percentual", "0", ok);
  if (!ok) return;
  ParaTodos([&] {
    std::vector<std::vector<int>> v(cores_.size(), std::vector<int>(tamanhos_.size()));
    for (size_t i = 0; i < cores_.size(); ++i)
      for (size_t j = 0; j < tamanhos_.size(); ++j)
        v[i][j] = int(std::trunc(p * Inteiro(StgProjecao, int(j) + 2, int(i) + 1) / 100));
    Projeta(v);
  });
}

void TfmVenAnalisePed::Combasenanecessidade1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  bOFProjecao = false;
  ParaTodos([&] {
    std::vector<std::vector<int>> v(cores_.size(), std::vector<int>(tamanhos_.size()));
    for (size_t i = 0; i < cores_.size(); ++i)
      for (size_t j = 0; j < tamanhos_.size(); ++j) {
        const int n = Inteiro(StgNecess, int(j) + 2, int(i) + 1);
        v[i][j] = n < 0 ? -n : 0;
      }
    Projeta(v);
  });
}

void TfmVenAnalisePed::GerarprojeoporColeo1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  bool ok = false;
  const int q = int(PedeNumero("Distribuir quant. na Coleção", "Quantidade", "", ok));
  if (!ok || q <= 0) return;
  const auto partes = analise::DistribuiNaColecao(q, tbProdutos->RecordCount());
  size_t n = 0;
  ParaTodos([&] {
    if (n < partes.size() && partes[n] > 0) DistribuiQuantidadeGrade(partes[n]);
    ++n;
  });
}

void TfmVenAnalisePed::GerarprojeoporquantnoProduto1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  bool ok = false;
  const int q = int(PedeNumero("Distribuir quant. no Produto", "Quantidade", "", ok));
  if (!ok || q <= 0) return;
  ParaTodos([&] { DistribuiQuantidadeGrade(q); });
}

void TfmVenAnalisePed::GerarProjeoSobreoSaldodoProduto1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  bool ok = false;
  const int q = int(PedeNumero("Distribuir quant. sobre o Saldo do Produto", "Quantidade", "", ok));
  if (!ok) return;
  ParaTodos([&] {
    auto f = [&](const char* c) { return tbProdutos->FieldByName(c)->AsFloat(); };
    const int saldo = int(std::trunc(f("Qtde_Exp") + f("Qtde_Est") + f("Qtde_OF") - f("Qtde_Min") - f("Qtde_Ped")));
    if (q - saldo > 0) DistribuiQuantidadeGrade(q - saldo);
  });
}

void TfmVenAnalisePed::ZerarProjeo1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  const String codigo = tbProdutos->FieldByName("Codigo")->AsString();
  tbProdutos->Tag = 1;
  tbProdutos->Edit();
  tbProdutos->FieldByName("Qtde_Proj")->SetAsFloat(0);
  tbProdutos->Post();
  tbProdutos->Tag = 0;
  while (TbProj->Locate("Codigo", Variant(codigo))) TbProj->Delete();
  for (int r = 1; r < StgProjecao->RowCount(); ++r)
    for (int c = 2; c < StgProjecao->ColCount(); ++c) StgProjecao->SetCells(c, r, "0");
}

void TfmVenAnalisePed::Agruparnecessidadenestacor1Click(TObject*) {
  const int linha = StgProjecao->Row();
  if (cores_.empty() || linha < 1 || linha > int(cores_.size())) return;
  for (int j = 0; j < int(tamanhos_.size()); ++j) {
    int soma = 0;
    for (int i = 1; i <= int(cores_.size()); ++i) soma += Inteiro(StgNecess, j + 2, i);
    StgProjecao->SetCells(j + 2, linha, IntToStr(soma < 0 ? -soma : 0));
  }
  GravaProjecaoGrade();
}

void TfmVenAnalisePed::Adicionarquantidade1Click(TObject*) {
  const int linha = StgProjecao->Row();
  if (cores_.empty() || linha < 1 || linha > int(cores_.size())) return;
  TotalProjecao();
  const int b = Inteiro(StgProjecao, int(tamanhos_.size()) + 2, linha);
  bool ok = false;
  const double c = PedeNumero("Adicionar quantidade", "Quantidade", "0", ok);
  if (!ok) return;
  if (c <= 0) {
    Mensagem("Quantidade inválida.", MB_ICONINFORMATION);
    return;
  }
  if (c <= b) {
    Mensagem("Quantidade já atendida.", MB_ICONINFORMATION);
    return;
  }
  std::vector<int> vendas(tamanhos_.size(), 0);
  const auto it = linhas_.find(produtoGrade_);
  if (it != linhas_.end())
    for (const TLinha& l : it->second)
      for (size_t j = 0; j < tamanhos_.size(); ++j)
        if (l.Cor == cores_[linha - 1] && l.Tam == tamanhos_[j]) vendas[j] += int(std::trunc(l.Q.Pedido + l.Q.Faturado));
  const auto soma = analise::AdicionaQuantidade(int(std::trunc(c)), b, vendas);
  for (size_t j = 0; j < tamanhos_.size(); ++j)
    StgProjecao->SetCells(int(j) + 2, linha, IntToStr(Inteiro(StgProjecao, int(j) + 2, linha) + soma[j]));
  GravaProjecaoGrade();
}

void TfmVenAnalisePed::GerarOPcombase1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  if (tbProdutos->FieldByName("Qtde_Proj")->AsFloat() <= 0) {
    Mensagem("Produto sem quantidades projetadas. Selecione uma projeção.", MB_ICONINFORMATION);
    SetActiveControl(EdtProjecao);
    return;
  }
  String v = "100";
  InputQuery("Percentual da projeção", "Percentual", v);
  double p = 0;
  if (!TryStrToFloat(Trim(v), p)) p = 100;
  std::vector<std::vector<int>> r(cores_.size(), std::vector<int>(tamanhos_.size()));
  for (size_t i = 0; i < cores_.size(); ++i)
    for (size_t j = 0; j < tamanhos_.size(); ++j)
      r[i][j] = int(std::trunc(p * Inteiro(StgProjecao, int(j) + 2, int(i) + 1) / 100));
  Programa(r);
  bOFProjecao = true;
}

void TfmVenAnalisePed::GerarOPcomBasenaProjeoTodososprodutos1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  String v = "100";
  if (!InputQuery("Percentual da projeção", "Percentual", v)) return;
  double p = 0;
  if (!TryStrToFloat(Trim(v), p)) p = 100;
  ParaTodos([&] {
    if (tbProdutos->FieldByName("Qtde_Proj")->AsFloat() <= 0) return;
    std::vector<std::vector<int>> r(cores_.size(), std::vector<int>(tamanhos_.size()));
    for (size_t i = 0; i < cores_.size(); ++i)
      for (size_t j = 0; j < tamanhos_.size(); ++j)
        r[i][j] = int(std::trunc(Inteiro(StgProjecao, int(j) + 2, int(i) + 1) / 100.0 * p));
    Programa(r);
  });
  bOFProjecao = true;
}

// Stores the projection of every product with a projected total under the number typed (a new one
// from the counter when blank), as one operation.
void TfmVenAnalisePed::BitBtn2Click(TObject*) {
  if (!Funcoes::Acessa(String("TfmVenAnalisePed"), 'A', "0")) return;
  GravaProjecaoGrade();
  if (Application->MessageBox("Tem certeza que deseja gravar a projeção?", Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  String numero = Trim(EdtNumProj->Text());
  if (!numero.empty()) {
    if (TemLinha("SELECT 1 FROM " + TA("PED_PROJECAO") + " WHERE NUMERO = CAST(:N AS VARCHAR(20))", {{"N", numero}}) &&
        Application->MessageBox("Projeção " + numero + " já gravada. Deseja substituir os dados?", Caption(),
                                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return;
  }
  {
    TVXOperacao op(*Tabela->IBDatabase);
    if (numero.empty()) numero = Funcoes::Proximo("PED_PROJECAO", "NUMERO", 6);
    const Variant data = Variant::FromDate(EdtDtProj->Date());
    for (tbProdutos->First(); !tbProdutos->Eof(); tbProdutos->Next()) {
      if (tbProdutos->FieldByName("Qtde_Proj")->AsFloat() <= 0) continue;
      const String codigo = tbProdutos->FieldByName("Codigo")->AsString();
      for (TbProj->First(); !TbProj->Eof(); TbProj->Next()) {
        if (TbProj->FieldByName("Codigo")->AsString() != codigo) continue;
        const Parametros chave{{"N", numero}, {"C", codigo}, {"R", TbProj->FieldByName("Cor")->AsString()},
                               {"T", TbProj->FieldByName("Tam")->AsString()}};
        Parametros p = chave;
        p.push_back({"Q", Variant(TbProj->FieldByName("Qtde")->AsFloat())});
        p.push_back({"D", data});
        if (Executa("UPDATE " + TA("PED_PROJECAO") + " SET QTDE = :Q, DATA = :D WHERE NUMERO = :N AND CODIGO = :C AND "
                    "COR = :R AND TAM = :T",
                    p) == 0)
          Executa("INSERT INTO " + TA("PED_PROJECAO") + " (NUMERO, DATA, CODIGO, COR, TAM, QTDE) VALUES (:N, :D, :C, :R, :T, :Q)",
                  p);
      }
      Executa("DELETE FROM " + TA("PED_PROJECAO") + " WHERE NUMERO = :N AND CODIGO = :C AND QTDE <= 0",
              {{"N", numero}, {"C", codigo}});
    }
    Funcoes::GeraLog("ANALISE DE VENDAS", "GRAVACAO DA PROJECAO " + numero, Funcoes::oplInclusao, numero, this);
  }
  EdtNumProj->SetText(numero);
  tbProdutos->First();
  Mensagem("Projeção " + numero + " gravada com sucesso.", MB_ICONINFORMATION);
}

void TfmVenAnalisePed::BitBtn4Click(TObject*) {
  if (!Funcoes::Acessa(String("TfmVenAnalisePed"), 'E', "0")) return;
  const String numero = Trim(EdtProjecao->Text());
  if (numero.empty()) {
    Mensagem("Projeção inválida.", MB_ICONINFORMATION);
    return;
  }
  if (Application->MessageBox("Tem certeza que deseja excluir a projeção " + numero + "?", Caption(),
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  {
    TVXOperacao op(*Tabela->IBDatabase);
    Executa("DELETE FROM " + TA("PED_PROJECAO") + " WHERE NUMERO = CAST(:N AS VARCHAR(20))", {{"N", numero}});
    Funcoes::GeraLog("ANALISE DE VENDAS", "EXCLUSAO DA PROJECAO " + numero, Funcoes::oplExclusao, numero, this);
  }
  Mensagem("Projeção " + numero + " excluída com sucesso.", MB_ICONINFORMATION);
}

// ---------------------------------------------------------------------------------------------
// Materials the stored projection consumes by the products' technical sheets.

void TfmVenAnalisePed::BitBtn3Click(TObject*) {
  if (Trim(EdtProjecao->Text()).empty()) {
    Mensagem("Informe uma projeção para necessidade de consumos.", MB_ICONINFORMATION);
    SetActiveControl(EdtProjecao);
    return;
  }
  Gera_Consumos();
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WVenProjConsumo", this, "", true, false, "", "", false, false, false);
}

void TfmVenAnalisePed::Gera_Consumos() {
  Funcoes::Ocupado(true, this);
  try {
    TbConsumo->EmptyDataSet();
    String faixa = "F.TAM01";
    for (int i = 2; i <= 24; ++i) faixa += ", F.TAM" + String(i < 10 ? "0" : "") + IntToStr(i);
    const auto linhas = Abre(
        "SELECT P.TAM, P.QTDE, S.INSUMO, S.TIPO, S.CONSUMO, C.COR_I, M.DESCRICAO, M.DESCRICAO2, M.UNIDADE, M.GRUPO, "
        "GM.DESCRICAO, PI.DESCRICAO, PI.DESCRICAO2, PI.UNIDADE, PI.GRUPO, GP.DESCRICAO, CC.DESCRICAO, "
        "(SELECT MAX(X.KGROLO) FROM " + TA("CADMATTI") + " X WHERE X.CODIGO2 = S.INSUMO), "
        "(SELECT SUM(X.QTDE) FROM " + TA("MAT_ITEN") + " X WHERE X.CODIGO = S.INSUMO AND X.COR = C.COR_I), "
        "(SELECT SUM(X.QTDE) FROM " + TA("MAT_RESERVA") + " X WHERE X.CODIGO = S.INSUMO AND X.COR = C.COR_I), " + faixa +
        " FROM " + TA("PED_PROJECAO") + " P JOIN " + TA("PCPFT2") + " S ON S.CODIGO = P.CODIGO JOIN " + TA("PCPFT3") +
        " C ON C.CODIGO = P.CODIGO AND C.COR = P.COR AND C.INSUMO = S.INSUMO AND C.APLICACAO = S.APLICACAO AND "
        "C.FAIXA = S.FAIXA AND C.ID = S.ID JOIN " + TA("PCPAPL") + " A ON A.CODIGO = S.APLICACAO LEFT JOIN " +
        TA("MATERIAL") + " M ON M.CODIGO = S.INSUMO AND S.TIPO = 'M' LEFT JOIN " + TA("GRUPO_MA") +
        " GM ON GM.CODIGO = M.GRUPO LEFT JOIN " + TA("PCPFAIXA") + " F ON F.FAIXA = S.FAIXA LEFT JOIN " + TA("CADCOR") +
        " CC ON CC.COR = C.COR_I LEFT JOIN " + TA("PRODUTO") + " PI ON PI.CODIGO = S.INSUMO AND S.TIPO = 'P' LEFT JOIN " +
        TA("GRUPO_PA") + " GP ON GP.CODIGO = PI.GRUPO WHERE P.NUMERO = CAST(:N AS VARCHAR(20))",
        {{"N", Trim(EdtProjecao->Text())}});
    for (const auto& l : linhas) {
      String tamanhos = "*";
      for (int i = 0; i < 24; ++i) tamanhos += Trim(Texto(l[20 + i])) + "*";
      tamanhos = tamanhos.substr(0, 150);
      const String corInsumo = Trim(Texto(l[5]));
      if (tamanhos.find("*" + Trim(Texto(l[0])) + "*") == String::npos || corInsumo.empty() || corInsumo == "*****")
        continue;
      const String insumo = Texto(l[2]);
      const double consumo = Numero(l[4]) * Numero(l[1]);
      if (TbConsumo->Locate("Insumo;Cor", {Variant(insumo), Variant(Texto(l[5]))})) {
        TbConsumo->Edit();
        TbConsumo->FieldByName("Consumo")->SetAsFloat(TbConsumo->FieldByName("Consumo")->AsFloat() + consumo);
        TbConsumo->Post();
        continue;
      }
      const bool produto = Texto(l[3]) == "P";
      TbConsumo->Append();
      TbConsumo->FieldByName("Insumo")->SetAsString(insumo);
      TbConsumo->FieldByName("Descricao")->SetAsString(Texto(l[produto ? 11 : 6]));
      TbConsumo->FieldByName("Descricao2")->SetAsString(Texto(l[produto ? 12 : 7]));
      TbConsumo->FieldByName("Unidade")->SetAsString(Texto(l[produto ? 13 : 8]));
      TbConsumo->FieldByName("grupo")->SetAsString(Texto(l[produto ? 14 : 9]));
      TbConsumo->FieldByName("Desc_Grupo")->SetAsString(Texto(l[produto ? 15 : 10]));
      TbConsumo->FieldByName("Cor")->SetAsString(Texto(l[5]));
      TbConsumo->FieldByName("DescCor")->SetAsString(Texto(l[16]));
      TbConsumo->FieldByName("Peso_Rolo")->SetAsFloat(Numero(l[17]));
      TbConsumo->FieldByName("Qtde_Est")->SetAsFloat(Numero(l[18]));
      TbConsumo->FieldByName("Qtde_Reserva")->SetAsFloat(Numero(l[19]));
      TbConsumo->FieldByName("Consumo")->SetAsFloat(consumo);
      TbConsumo->Post();
    }
    TbConsumo->SetIndexFieldNames("grupo;Insumo;Cor");
    TbConsumo->First();
  } catch (...) {
    Funcoes::Ocupado(false, this);
    throw;
  }
  Funcoes::Ocupado(false, this);
}

// ---------------------------------------------------------------------------------------------
// The "Cores" tab: per colour the sales distribution, totals and need of each size.

std::map<String, double> TfmVenAnalisePed::GradePercentual(const String& codigo) {
  std::map<String, double> r;  // "cor|tam" and "cor|" (the colour's total)
  for (const auto& l : Abre("SELECT COR, TAM, SUM(PERCENTUAL) FROM " + TA("PRODUTO_ORDEM") +
                                " WHERE CODIGO = :C AND TIPO = 'P' GROUP BY COR, TAM",
                            {{"C", codigo}})) {
    r[Texto(l[0]) + "|" + Texto(l[1])] += Numero(l[2]);
    r[Texto(l[0]) + "|"] += Numero(l[2]);
  }
  return r;
}

TfmVenAnalisePed::TDadosCorTam TfmVenAnalisePed::DadosCorTam(const String& cor, const String& tam,
                                                              const std::map<String, double>& grade) {
  TDadosCorTam d;
  const auto it = linhas_.find(produtoGrade_);
  if (it != linhas_.end())
    for (const TLinha& l : it->second) {
      if (l.Cor != cor) continue;
      d.totPedCor += l.Q.Pedido + l.Q.Faturado;
      if (l.Tam != tam) continue;
      d.totPedTam += l.Q.Pedido + l.Q.Faturado;
      d.producao += l.Q.Producao;
      d.planejado += l.Plan;
      d.produzido += l.Bai;
      d.projecao += l.Proj;
      d.estoque += l.Q.Estoque;
      d.compra += l.Q.Compra;
      d.expedicao += l.Q.Expedicao;
      d.pedido += l.Q.Pedido;
    }
  const auto g = grade.find(cor + "|" + tam), gc = grade.find(cor + "|");
  d.grade = g == grade.end() ? 0 : g->second;
  d.gradeCor = gc == grade.end() ? 0 : gc->second;
  return d;
}

void TfmVenAnalisePed::MontaGradeCor(const String& codigo) {
  TStringGrid* g = StgDisp;
  g->SetFixedRows(0);
  g->SetFixedCols(0);
  g->SetRowCount(1);
  g->SetColCount(1);
  g->SetCells(0, 0, "");
  const int tams = int(tamanhos_.size()), cores = int(cores_.size());
  if (tams == 0) return;
  g->SetColCount(tams + 3);
  for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, 0, "");
  g->SetCells(2, 0, "Grade");
  for (int j = 0; j < tams; ++j) g->SetCells(j + 3, 0, tamanhos_[j]);
  if (cores == 0) return;
  g->FixedColor = clWhite;
  g->SetRowCount(14 * cores + 1);
  for (int r = 1; r < g->RowCount(); ++r)
    for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, r, "");
  g->SetFixedRows(1);
  g->SetFixedCols(3);
  g->SetColWidths(0, 0);
  g->SetColWidths(1, 0);
  g->SetColWidths(2, 157);
  const auto grade = GradePercentual(codigo);
  const double totPed = std::trunc(tbProdutos->IsEmpty() ? 0 : tbProdutos->FieldByName("Qtde_TotPed")->AsFloat());
  static const char* const chaves[] = {"DisV", "DisP", "TotV", "TotP", "Proj", "Esto",
                                       "Plan", "Prod", "Comp", "Expe", "Pedi", "Nece"};
  static const char* const legendas[] = {"Distribuição Vozuv(%)", "Distribuição Produto(%)", "Total Vozuv",
                                         "Total Produzido",       "Projeção",                "Estoque(+)",
                                         "Planejado(+)",          "Produção(+)",             "Compras(+)",
                                         "Expedição(+)",          "Pedido(-)",               "Necessidade(=)"};
  for (int i = 0; i < cores; ++i) {
    const int base = 2 + 14 * i;
    const auto cab = Abre("SELECT DESCRICAO FROM " + TA("CADCOR") + " WHERE COR = :C", {{"C", cores_[i]}}, 1);
    g->SetCells(2, base, (cores_[i] + " - " + (cab.empty() ? String() : Texto(cab[0][0]))).substr(0, 25));
    for (int k = 0; k < 12; ++k) {
      const int r = base + 1 + k;
      if (r >= g->RowCount()) break;
      g->SetCells(0, r, cores_[i]);
      g->SetCells(1, r, chaves[k]);
      g->SetCells(2, r, legendas[k]);
    }
    for (int j = 0; j < tams; ++j) {
      const bool temLinha = [&] {
        const auto it = linhas_.find(produtoGrade_);
        if (it == linhas_.end()) return false;
        for (const TLinha& l : it->second)
          if (l.Cor == cores_[i] && l.Tam == tamanhos_[j]) return true;
        return false;
      }();
      if (!temLinha) continue;
      TDadosCorTam d = DadosCorTam(cores_[i], tamanhos_[j], grade);
      d.totPedTam = std::trunc(d.totPedTam);
      d.totPedCor = std::trunc(d.totPedCor);
      d.producao = std::trunc(d.producao);
      d.planejado = std::trunc(d.planejado);
      const int c = j + 3;
      auto poe = [&](int k, const String& v) {
        if (base + 1 + k < g->RowCount()) g->SetCells(c, base + 1 + k, v);
      };
      if (d.totPedTam > 0 && totPed != 0) poe(0, FormatFloat("0.00", d.totPedTam / totPed * 100));
      if (d.totPedCor > 0 && totPed != 0)
        g->SetCells(2, base + 1, "Distribuição Vozuv (" + FormatFloat("0.00", d.totPedCor / totPed * 100) + "%)");
      poe(1, FormatFloat("0.00", d.grade));
      g->SetCells(2, base + 2, "Distribuição Produto (" + FormatFloat("0.00", d.gradeCor) + "%)");
      poe(2, Formata(d.totPedTam));
      poe(3, Formata(d.produzido));
      poe(4, Formata(d.projecao));
      poe(5, Formata(d.estoque));
      poe(6, Formata(d.planejado));
      poe(7, Formata(d.producao - d.planejado));
      poe(8, Formata(d.compra));
      poe(9, Formata(d.expedicao));
      poe(10, Formata(d.pedido));
      poe(11, Formata(d.producao - d.planejado + d.estoque + d.expedicao - d.pedido + d.compra));
    }
  }
}

void TfmVenAnalisePed::StgDispDrawCell(TObject*, int, int ARow, const TRect&, TGridDrawState) {
  const String chave = ARow < StgDisp->RowCount() && StgDisp->ColCount() > 1 ? StgDisp->Cells(1, ARow) : String();
  auto& e = StgDisp->CellStyle();
  if (chave == "DisV" || chave == "DisP") e.Color = clBtnFace;
  else if (chave == "TotV" || chave == "TotP" || chave == "Proj") e.Color = clSkyBlue;
  else if (chave == "Esto" || chave == "Plan" || chave == "Prod" || chave == "Comp" || chave == "Expe") e.Color = clMoneyGreen;
  else if (chave == "Pedi") e.Color = clCream;
  else if (chave == "Nece") {
    e.Color = clRed;
    e.FontColor = clWhite;
  } else {
    e.Color = clWhite;
    e.Bold = true;
  }
}

void TfmVenAnalisePed::GerarOPcombasenoPercdaVozuv1Click(TObject*) {
  if (tbProdutos->IsEmpty()) return;
  const double totPed = std::trunc(tbProdutos->FieldByName("Qtde_TotPed")->AsFloat());
  if (totPed <= 0) {
    Mensagem("Não foram encontradas vendas para esse produto.", MB_ICONINFORMATION);
    return;
  }
  const int q = PedeInteiro("Gerar OP com base no percentual da Vozuv", "Quantidade");
  if (q <= 0) return;
  const auto grade = GradePercentual(produtoGrade_);
  std::vector<std::vector<int>> v(cores_.size(), std::vector<int>(tamanhos_.size(), 0));
  std::vector<std::vector<double>> parte(cores_.size(), std::vector<double>(tamanhos_.size(), -1)), coberto = parte;
  double soma = 0;
  const auto it = linhas_.find(produtoGrade_);
  for (size_t i = 0; i < cores_.size(); ++i)
    for (size_t j = 0; j < tamanhos_.size(); ++j) {
      bool tem = false;
      if (it != linhas_.end())
        for (const TLinha& l : it->second) tem = tem || (l.Cor == cores_[i] && l.Tam == tamanhos_[j]);
      if (!tem) continue;
      const TDadosCorTam d = DadosCorTam(cores_[i], tamanhos_[j], grade);
      parte[i][j] = std::trunc(d.totPedTam) / totPed;
      coberto[i][j] = std::trunc(d.estoque) + std::trunc(d.producao) + std::trunc(d.expedicao);
      const double x = std::round(parte[i][j] * q - coberto[i][j]);
      if (x > 0) soma += x;
    }
  const double qtdeOF = std::trunc(tbProdutos->FieldByName("Qtde_OF")->AsFloat());
  const double qtdeBai = std::trunc(tbProdutos->FieldByName("Qtde_Bai")->AsFloat());
  const double d = std::trunc(q - (qtdeOF + soma + qtdeBai - q));
  for (size_t i = 0; i < cores_.size(); ++i)
    for (size_t j = 0; j < tamanhos_.size(); ++j) {
      if (parte[i][j] < 0) continue;
      const double x = std::round(parte[i][j] * d - coberto[i][j]);
      if (x > 0) v[i][j] = int(x);
    }
  Programa(v);
}
