#include "Produtos/ProdutoCod.h"

#include "Contabil.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/ConsultaLog.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Produtos/CodigoProduto.h"
#include "Produtos/Consulta.h"
#include "Produtos/DuplicaProduto.h"
#include "Produtos/Grade.h"
#include "Produtos/Produto.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/richedit.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

VX_LAYOUT(TfmProdutoCod,
          VX_MEMBERS(PageControl2, TabSheet1, TabSheet3, TabSheet9, TabSheet2, tabDocumentos, PainelDados, PainelCampos,
                     pnlCodigo, pnlGrupo, pnlMarca, pnlLinha, PanelCol, pnlFamilia, PnlEtiq, Panel_Cliente,
                     Panel_Fornecedor, Panel_Estilista, Panel_Comp, PanelMedidas, PanelCorTam, PainelTrib, pnDadosECom,
                     PainelObs, PainelArquivos, PainelImagem, GbAtivo, GbFaixa, GbCor, GbImagem, DBcodigo,
                     DBEdtDescricao, DBEdtGrupo, DBEdtMarca, DBEdtLinha, DBEdtColecao, DBEdtFamilia, DBEdtEtiqueta,
                     DBEdtUnidade, DBEdtUniVozuv, DBEdtPeso, DBEdtPesoTalhado, DBEdtCusto, EdtCodFis, DBSped,
                     EdtCodFaixa, CbStatus, CbEstoque, CbAtivo, EdtDesFaixa, EdtCodCor, EdtDescCor, EdtEstoque, DBGrid2,
                     TbCor, DsCor, PqProdutoT, PqFaixa, PqCor1, pqCor, Panel2, PainelControle, Painelconfirma, Btincluir, BtnAltera,
                     BitBtn9, BitBtn13, BtExcluir, BtSaida, btconfirma, SbDesiste, BitBtn1, BitBtn2, BitBtn7, BitBtn4, BitBtn6, BitBtn8, BitBtn5, BitBtn12, BitBtn10, BitBtn11, edtDEMetaTit, edtDEMetaDesc, edtDEDetalhe, edtDEModelagem, edtDEMetaPChave, edtDEMarca, edtDEGAnyMarket, edtDEGTabMedidas, mmDEDescDetalhada, cbDEIntMarketplace, EdtCodICMS, EdtCodIPI, EdtCodPIS, EdtCodCOFINS, EdtDescFiscal, EdtNCM, EdtDescICMS, EdtDescIPI, EdtDescPIS, EdtDescCOFINS, DBDescSped, PqClsFiscal, PqTribICMS, PqTribIPI, PqTribPIS, PqTribCOFINS, pqSped, CbOrigem, CbTributacao, dbgInstrucao, MMObsInstrucao, TbProduto2, PqInstrucao, QryEtp, QryComb, QryCombParte, QryMov, QryTempos, QryMaq, QryMicroOper, tbFluxos, TbCons, tbGrade, QryPaIten, QryCor, prReport, prTxReport,
                     Image1, Image2, imgObs, SpeedButton1, SpeedButton2, spbIncluirArquivo, spbExcluirArquivo, DBGrid1,
                     tbArquivos, TbImagens, TbMedidas, BitBtn3, PageControl1, MMObs, DBMemo1, MemoObs, DBMemo3,
                     MmHistorico, DBEdtCliente, DBEdtFornecedor, DBEdtEstilista, DBEdtModelista, DBEdtLocal, PqGrupo,
                     PqMarca, Pqlinha, PqColecao, pqFamilia, pqEtiqueta, PqCliente, PqFornecedor, PqEstilista,
                     PqModelista, PqLocal, DbDescGrupo, DbDescMArca, DBDescLinha, DBDescColecao, dbDescFamilia,
                     DBDescEtiqueta, EdtNomeCliente, EdtNomeFor,
                     QryEtq, QryTerceiros, DBCodigo2)
              VX_HANDLERS(FormCreate, FormClose, BtincluirClick, BtnAlteraClick, BtConfirmaClick, SbDesisteClick,
                          BtExcluirClick, BitBtn9Click, BitBtn13Click, BitBtn1Click, BitBtn2Click, BitBtn7Click, BitBtn4Click, BitBtn6Click, BitBtn8Click, BitBtn5Click, BitBtn12Click, BitBtn10Click, BitBtn11Click, CampoChange, CampoExit, PesquisaFecha, TribChange, TribExit, PqTribFechaPesquisa, EdtCodFisChange, EdtCodFisExit, DBSpedChange, DBSpedExit, DBSpedKeyPress, CbOrigemExit, dbgINSTRUCAOKeyDown, pqINSTRUCAOFechaPesquisa, TbProduto2AfterDelete, TbProduto2AfterScroll, SpeedButton5Click, SpeedButton6Click,
                          SpeedButton3Click, SpeedButton4Click, BtSaidaClick, DBcodigoChange, DBcodigoEnter,
                          DBcodigoExit, EdtCodCorChange, EdtCodCorExit, PqCor1FechaPesquisa, DBGrid2KeyDown,
                          DBGrid2Enter, DBGrid2Exit, pqCorFechaPesquisa, FormKeyDown, FormKeyPress, imgObsDblClick,
                          EdtCodFaixaChange, EdtCodFaixaExit, PqFaixaFechaPesquisa,
                          SpeedButton1Click, SpeedButton2Click, Image1DblClick, spbIncluirArquivoClick,
                          spbExcluirArquivoClick, DBGrid1DblClick, BitBtn3Click, PageControl2Change,
                          DBCodigo2Exit))

namespace {

// The table components the screen keeps open while it lives.
const char* const kTabelas[] = {"tbProduto", "TbEntidade", "tbColecao", "tbFaixa", "tbMarca", "tbLinha", "tbCor", "TbUnidade"};

TVXTable* Produto() { return Tabela ? Tabela->tbProduto : nullptr; }
TField* Campo(const char* nome) { return Produto()->FieldByName(nome); }
String Valor(const char* nome) { return Campo(nome)->AsString(); }

// The grade shape of PRO 100 ('?' when it is not configured).
char FormaGrade() {
  const String p = Funcoes::BuscaParametro("PRO", 100);
  return !p.empty() && p[0] >= '0' && p[0] <= '3' ? p[0] : '?';
}

bool Existe3(const char* raiz, const String& codigo) { return Produtos::Existe(raiz, "CODIGO", codigo); }

// A family with the parent family its GRUPO names: "FAMILY - PARENT".
String DescricaoFamilia(const String& codigo) {
  if (codigo.empty()) return {};
  const auto l = Abre("SELECT F.DESCRICAO, P.DESCRICAO FROM " + Funcoes::DBLocal("FAMILIA") + " F LEFT JOIN " +
                          Funcoes::DBLocal("FAMILIA") + " P ON P.CODIGO = F.GRUPO WHERE F.CODIGO = :C",
                      {{"C", codigo}}, 1);
  if (l.empty()) return {};
  const String pai = Trim(Texto(l[0][1]));
  return Texto(l[0][0]) + (pai.empty() ? String() : " - " + Texto(l[0][1]));
}

// A name of the staff register as the column keeps it.
String Nome30(const String& nome) { return Copy(nome, 1, 30); }

}  // namespace

TfmProdutoCod::TfmProdutoCod(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  campos_ = {
      {DBEdtGrupo, DbDescGrupo, PqGrupo, "GRUPO_PA", "CODIGO", "DESCRICAO", "Grupo Inválido."},
      {DBEdtMarca, DbDescMArca, PqMarca, "MARCA", "CODIGO", "DESCRICAO", "Marca Inválida."},
      {DBEdtLinha, DBDescLinha, Pqlinha, "TABLIN", "CODIGO", "DESCRICAO", "Linha Inválida."},
      {DBEdtColecao, DBDescColecao, PqColecao, "COLECAO", "CODIGO", "DESCRICAO", "Coleção Inválida."},
      {DBEdtFamilia, dbDescFamilia, pqFamilia, "FAMILIA", "CODIGO", "DESCRICAO", "Família Inválida.",
       DescricaoFamilia},
      {DBEdtEtiqueta, DBDescEtiqueta, pqEtiqueta, "ETQ_PROD", "CODIGO", "DESCRICAO", "Etiqueta Inválida."},
      {DBEdtCliente, EdtNomeCliente, PqCliente, "ENTIDADE", "CODCLI", "NOME", "Cliente Inválido."},
      {DBEdtFornecedor, EdtNomeFor, PqFornecedor, "ENTIDADE", "CODCLI", "NOME", "Fornecedor Inválido."},
      {DBEdtLocal, nullptr, PqLocal, "LOCAL", "CODIGO", "", "Local Inválido."},
      {DBEdtEstilista, nullptr, PqEstilista, "PESSOAL", "NOME", "", "", nullptr, Nome30},
      {DBEdtModelista, nullptr, PqModelista, "PESSOAL", "NOME", "", "", nullptr, Nome30}};
  PqLocal->Filtro().Add("TIPO = 'EST'");
  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Filter = "*.jpg|*.jpg";
  dlgDoc = new TOpenDialog(this);
  dlgDoc->Filter = "*.*|*.*";
  dlgDoc->Options.Include(ofAllowMultiSelect);
  Image1->SetCursor(crHandPoint);  // a double click opens the photo viewer
  QryEtp->AfterScroll = [this](TDataSet* d) { QryEtpAfterScroll(d); };
  prReport->OnUnknownVariable = [this](TObject* s, const String& n, Variant& v, bool& feito) {
    prReportUnknownVariable(s, n, v, feito);
  };
}

// The data-bound edits let go of their data source as they are freed: their handlers stay silent.
TfmProdutoCod::~TfmProdutoCod() {
  for (TDBEdit* e : {DBcodigo, EdtCodFaixa, EdtCodFis, DBSped, EdtCodICMS, EdtCodIPI, EdtCodPIS, EdtCodCOFINS}) {
    e->OnChange = nullptr;
    e->OnEnter = nullptr;
    e->OnExit = nullptr;
  }
  for (const TCampoBusca& c : campos_) {
    c.edit->OnChange = nullptr;
    c.edit->OnExit = nullptr;
  }
  TbProduto2->AfterScroll = nullptr;
  TbProduto2->AfterDelete = nullptr;
  QryEtp->AfterScroll = nullptr;
}

bool TfmProdutoCod::Visivel(int parametro) const { return Funcoes::BuscaParametro("PRO", parametro) != "N"; }

void TfmProdutoCod::Mensagem(const String& texto) { Application->MessageBox(texto, Caption(), MB_ICONINFORMATION); }

String TfmProdutoCod::Codigo() const { return Produto() ? Trim(Produto()->FieldByName("CODIGO")->AsString()) : String(); }

void TfmProdutoCod::FormCreate(TObject*) {
  auto status = Abre("SELECT DESCRICAO FROM " + Funcoes::DBLocal("SITPROD") + " ORDER BY CODIGO");
  if (!status.empty()) {
    CbStatus->Items().Clear();
    for (auto& l : status) CbStatus->Items().Add(Texto(l[0]));
  }
  TbCor->FieldDefs().Add("Ativo", ftString, 1);
  TbCor->FieldDefs().Add("Cor", ftString, 6);
  TbCor->FieldDefs().Add("Descricao", ftString, 80);
  TbCor->FieldDefs().Add("Composicao", ftString, 50);
  TbCor->FieldDefs().Add("Ordem", ftInteger, 0);
  TbCor->FieldDefs().Add("CorAux", ftString, 6);
  TbCor->FieldDefs().Add("Alt", ftString, 1);
  TbCor->FieldDefs().Add("Imagem", ftGraphic, 0);
  TbCor->CreateDataSet();
  tbArquivos->FieldDefs().Add("Nome", ftString, 100);
  tbArquivos->FieldDefs().Add("Data", ftDate, 0);
  tbArquivos->FieldDefs().Add("Tamanho", ftString, 50);
  tbArquivos->CreateDataSet();
  PreparaObservacoes();
  CarregaFontes();
  AtivaObservacoes(false);
  for (const char* t : kTabelas) Tabela->AbreTabela(t);
  Produto()->SetFilter("CODIGO  >= '0'");
  Produto()->SetFiltered(true);
  PqProdutoT->Filtro().Add("CODIGO >= '0'");
  struct Opcional {
    TPanel* painel;
    int parametro;
  };
  for (const Opcional& o : {Opcional{pnlMarca, 20}, {pnlLinha, 130}, {PanelCol, 120}, {pnlFamilia, 60}, {PnlEtiq, 10},
                            {Panel_Comp, 140}, {Panel_Estilista, 240}, {PanelMedidas, 70}, {Panel_Cliente, 90},
                            {Panel_Fornecedor, 110}})
    if (!Visivel(o.parametro)) o.painel->SetVisible(false);
  const char forma = FormaGrade();
  if (forma == '?')
    Application->MessageBox("Parametro 100 do Produto não configurado!", Caption(), MB_ICONERROR);
  if (forma == '2') GbCor->SetTop(GbFaixa->Top());  // the colours take the size range's place
  GbCor->SetVisible(forma == '2' || forma == '3');
  GbFaixa->SetVisible(forma == '1' || forma == '3');
  if (Funcoes::BuscaParametro("PRO", 220) == "N") DBEdtCusto->SetReadOnly(true);
  PageControl2->SetActivePageIndex(0);
  MostraProduto();
}

void TfmProdutoCod::FormClose(TObject*, TCloseAction& Action) {
  if (Produto() && (Produto()->State() == dsInsert || Produto()->State() == dsEdit)) SbDesisteClick(nullptr);
  congelaCores_ = true;
  if (Produto()) {
    Produto()->SetFiltered(false);
    for (const char* t : kTabelas) Tabela->FechaTabela(t);
  }
  Action = caFree;
}

// Entry mode: the data panels and the confirmation bar; browse mode: the button bar.
void TfmProdutoCod::Entrada(bool sim) {
  EdtCodCor->SetEnabled(sim);
  PqCor1->SetEnabled(sim);
  DBGrid2->SetReadOnly(!sim);
  for (TPanel* p : {PainelDados, PainelTrib, pnDadosECom, PainelObs, PainelArquivos}) p->SetEnabled(sim);
  AtivaObservacoes(sim);
  dbgInstrucao->SetReadOnly(!sim);
  PainelControle->SetVisible(!sim);
  Painelconfirma->SetVisible(sim);
  if (!sim) DBcodigo->SetEnabled(true);
  PageControl2->SetActivePageIndex(0);
  PageControl2Change(nullptr);
}

void TfmProdutoCod::MostraProduto() {
  if (!Produto()) return;
  codigoMostrado_ = Codigo();
  BuscaCores(true, false);
  const String total = Primeiro("SELECT SUM(QUANTIDADE) FROM " + Funcoes::DBLocal("PA_ITEN") + " WHERE CODIGO = :C",
                                {{"C", codigoMostrado_}});
  EdtEstoque->SetText(FormatFloat(",0;-,0", total.empty() ? 0.0 : StrToFloatDef(total, 0)));
  EdtCodFaixaChange(nullptr);
  BuscaDadosECommerce();
  BuscaInstrucao();
  MostraImagens();
  CarregaDoctos();
}

// With imagens each colour's picture is loaded too (for the printout); one that cannot be read is left out.
void TfmProdutoCod::BuscaCores(bool limpa, bool imagens) {
  if (congelaCores_) return;
  if (limpa) TbCor->EmptyDataSet();
  for (const TCorProduto& c : CoresDoProduto(Codigo())) {
    if (TbCor->Locate("Cor", Variant(c.Cor))) continue;
    TbCor->Append();
    TbCor->FieldByName("Ativo")->SetAsString(c.Ativo);
    TbCor->FieldByName("Cor")->SetAsString(c.Cor);
    TbCor->FieldByName("Descricao")->SetAsString(c.Descricao);
    TbCor->FieldByName("Composicao")->SetAsString(c.Composicao);
    TbCor->FieldByName("Ordem")->SetAsInteger(c.Ordem);
    TbCor->FieldByName("Alt")->SetAsString("N");
    if (imagens) {
      try {
        if (auto* b = dynamic_cast<TBlobField*>(TbCor->FieldByName("Imagem")))
          b->LoadFromFile(Funcoes::BuscaArquivo(c.Cor, "", Funcoes::tpCores));
      } catch (const std::exception&) {
      }
    }
    TbCor->Post();
  }
  TbCor->First();
}

void TfmProdutoCod::DBcodigoChange(TObject*) {
  if (!Produto() || Produto()->State() != dsBrowse || Codigo() == codigoMostrado_) return;
  MostraProduto();
}

void TfmProdutoCod::BtincluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  PageControl2->SetActivePageIndex(0);
  Produto()->Append();
  Campo("DATA_CAD")->SetAsDateTime(Date());
  Campo("ATIVO")->SetAsString("S");
  Campo("ESTOQUE")->SetAsString("S");
  TbCor->EmptyDataSet();
  tbArquivos->EmptyDataSet();
  codigoMostrado_.clear();
  Entrada(true);
  Mostra_Faixa();
  SetActiveControl(DBEdtGrupo);
}

void TfmProdutoCod::BtnAlteraClick(TObject*) {
  if (Produto()->IsEmpty()) return;
  const String tipo = Primeiro("SELECT TIPO FROM ACESSO_USUARIOS WHERE CODIGO = :C", {{"C", Funcoes::vUsuarioCodigo}});
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  const String status = Valor("STATUS");
  if (status == "Bloqueado p/ Alterações" && !Funcoes::Acessa(ClassName(), 'A', "1")) return;
  if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("SITPROD") + " WHERE DESCRICAO = :D AND BLOQ_PROD = 'S'",
               {{"D", status}}) &&
      tipo == "0") {
    Mensagem("Status do Produto Bloqueado Para Alterações.");
    if (!Funcoes::Acessa(ClassName(), 'A', "1")) return;
  }
  const String codigo = Codigo();
  congelaCores_ = true;
  Produto()->Refresh();
  Produto()->Locate("CODIGO", Variant(codigo));
  congelaCores_ = false;
  codigoMostrado_ = Codigo();
  BuscaCores(true, false);
  Produto()->Edit();
  Entrada(true);
  Mostra_Faixa();
  DBcodigo->SetEnabled(false);
  SetActiveControl(DBEdtGrupo);
}

// The proposal of a code for a new product, reserved for this workstation.
void TfmProdutoCod::DBcodigoEnter(TObject*) {
  if (Produto()->State() != dsInsert) return;
  Produto()->UpdateRecord();
  TClassificacao c{Trim(Valor("GRUPO")),   Trim(Valor("MARCA")),    Trim(Valor("LINHA")),
                   Trim(Valor("COLECAO")), Trim(Valor("ETIQUETA")), Trim(Valor("FAMILIA"))};
  String codigo = Valor("CODIGO");
  if (PropoeCodigo(c, true, true, codigo)) Campo("CODIGO")->SetAsString(codigo);
}

void TfmProdutoCod::DBcodigoExit(TObject*) {
  if (!Produto() || (Produto()->State() != dsInsert && Produto()->State() != dsEdit)) return;
  const String codigo = Trim(Valor("CODIGO"));
  if (codigo != Valor("CODIGO")) Campo("CODIGO")->SetAsString(codigo);
  Mostra_Faixa();
  if (codigo.empty()) return;
  if (!Existe3("PRODUTO", codigo)) {
    Campo("CODFIS")->SetAsString(Primeiro("SELECT CODIGO FROM " + Funcoes::DBLocal("TABFIS") + " WHERE PADRAO = 'S'"));
    Campo("CODTRIB")->SetAsString(
        Primeiro("SELECT CODIGO FROM " + Funcoes::DBLocal("TABTRI") + " WHERE PADRAO = 'S' AND TIPO = 'IC'"));
    Campo("ORIGEM")->SetAsString("0");
  } else if (Produto()->State() == dsInsert) {
    SbDesisteClick(nullptr);
    Produto()->Locate("CODIGO", Variant(codigo));
    MostraProduto();
  }
}

bool TfmProdutoCod::Valida() {
  struct Cadastro {
    bool visivel;
    const char *campo, *raiz, *mensagem;
    TWinControl* foco;
  };
  const Cadastro cadastros[] = {{true, "GRUPO", "GRUPO_PA", "Grupo Inválido.", DBEdtGrupo},
                                {Visivel(20), "MARCA", "MARCA", "Marca Inválida.", DBEdtMarca},
                                {Visivel(130), "LINHA", "TABLIN", "Linha Inválida.", DBEdtLinha},
                                {Visivel(10), "ETIQUETA", "ETQ_PROD", "Etiqueta Inválida.", DBEdtEtiqueta},
                                {Visivel(120), "COLECAO", "COLECAO", "Coleção Inválida.", DBEdtColecao},
                                {Visivel(60), "FAMILIA", "FAMILIA", "Família Inválida.", DBEdtFamilia}};
  for (const Cadastro& c : cadastros)
    if (c.visivel && !Existe3(c.raiz, Valor(c.campo))) {
      Mensagem(c.mensagem);
      if (c.foco->CanFocus()) SetActiveControl(c.foco);
      return false;
    }
  if (Trim(Valor("CODIGO")).empty()) {
    Mensagem("Código Inválido.");
    return false;
  }
  struct Obrigatorio {
    bool falta;
    const char* mensagem;
    TWinControl* foco;
  };
  const Obrigatorio obrigatorios[] = {
      {Trim(Valor("DESCRICAO")).empty(), "Descrição Inválida.", DBEdtDescricao},
      {Campo("PESO_TALHADO")->IsNull(), "Peso LÍquido Inválido.", DBEdtPesoTalhado},
      {Campo("PESO")->IsNull(), "Peso Médio Inválido.", DBEdtPeso},
      {Trim(Valor("STATUS")).empty(), "Informe o status atual do Produto para prosseguir.", CbStatus},
      {Trim(Valor("UNIDADE")).empty(), "Unidade Inválida.", DBEdtUnidade},
      {Trim(Valor("UNI_VOZUV")).empty(), "Unidade Vozuv Inválida.", DBEdtUniVozuv}};
  for (const Obrigatorio& o : obrigatorios)
    if (o.falta) {
      Mensagem(o.mensagem);
      PageControl2->SetActivePageIndex(0);
      if (o.foco->CanFocus()) SetActiveControl(o.foco);
      return false;
    }
  const String ncm = Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("TABFIS") + " WHERE CODIGO = :C",
                              {{"C", Valor("CODFIS")}});
  if (Trim(Valor("CODFIS")).empty() || Trim(ncm).empty()) {
    Mensagem("Classificação Fiscal(NCM) Inválida.");
    PageControl2->SetActivePage(TabSheet3);
    if (EdtCodFis->CanFocus()) SetActiveControl(EdtCodFis);
    return false;
  }
  const String sped = Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("TABSPED") + " WHERE CODIGO = :C",
                               {{"C", Valor("CODSPED")}});
  if (Trim(Valor("CODSPED")).empty() || Trim(sped).empty()) {
    Mensagem("Código Sped Inválido.");
    PageControl2->SetActivePage(TabSheet3);
    if (DBSped->CanFocus()) SetActiveControl(DBSped);
    return false;
  }
  return true;
}

// The confirmation: the grade of stock items, the default price row, the audit row and the product
// row, as one operation.
void TfmProdutoCod::BtConfirmaClick(TObject*) {
  TVXTable* tb = Produto();
  if (Panel2->Tag == 1) ReduzImagemObs();
  tb->UpdateRecord();
  if (TbCor->State() == dsInsert || TbCor->State() == dsEdit) TbCor->Post();
  String descricao = StringReplace(Valor("DESCRICAO"), "'", "");
  Campo("DESCRICAO")->SetAsString(TrimRight(descricao));
  Campo("DESCRICAO2")->SetAsString(TrimRight(Valor("DESCRICAO2")));
  if (!Valida()) return;
  const char forma = FormaGrade();
  if (Trim(Valor("FAIXA")).empty()) {
    if (forma == '0' || forma == '2') {
      Campo("FAIXA")->SetAsString("00");
    } else {
      Mensagem("Faixa Inválida.");
      PqFaixa->AbrePesquisa();
    }
  }
  std::vector<TCorProduto> cores;
  for (TbCor->First(); !TbCor->Eof(); TbCor->Next())
    cores.push_back({TbCor->FieldByName("Cor")->AsString(), TbCor->FieldByName("Descricao")->AsString(),
                     TbCor->FieldByName("Composicao")->AsString(), TbCor->FieldByName("Ativo")->AsString(),
                     int(TbCor->FieldByName("Ordem")->AsInteger())});
  const String codigo = Trim(Valor("CODIGO"));
  const String faixa = Trim(Valor("FAIXA"));
  TVXDatabase& db = *Tabela->IBDatabase;
  const String deposito = DepositoPadrao();
  // The empty items no longer in the grade go first, committed at once, before the colour check.
  if (forma >= '1' && forma <= '3') {
    try {
      TVXOperacao op(db);
      DeletaEstoqueZero(codigo, forma, faixa, deposito);
      db.CommitRetaining();
    } catch (const std::exception& e) {
      Application->ShowException(e);
      return;
    }
  }
  if ((forma == '2' || forma == '3') && cores.empty()) {
    Mensagem("Informe uma Cor.");
    return;
  }
  try {
    TEspera espera;
    TVXOperacao op(db);
    GeraGrade(codigo, forma, cores, faixa, deposito);
    if (Funcoes::BuscaParametro("PRO", 80) == "S")
      GravaPrecoPadrao(codigo, Campo("PRECO")->AsFloat(), Valor("DESCRICAO"));
    const bool alteracao = Existe3("PRODUTO", codigo);
    String texto = String(alteracao ? "ALTERACAO" : "INCLUSAO") + " PRODUTO(PRODUTOORDEM) COD.: " + codigo +
                   " STATUS: " + Valor("STATUS") + " ATIVO: " + (Valor("ATIVO") == "N" ? "N" : "S") +
                   " CONT. ESTOQUE: " + (Valor("ESTOQUE") == "N" ? "N" : "S") +
                   " CUSTO: " + FormatFloat("###,##0.0000", Campo("CUSTO")->AsFloat()) + " GRUPO: " + Valor("GRUPO") +
                   " FAIXA TAM: " + faixa;
    Funcoes::GeraLog("PRODUTO", Copy(texto, 1, 150), alteracao ? Funcoes::oplAlteracao : Funcoes::oplInclusao,
                     codigo);
    GravaDadosECommerce(codigo);
    GravaInstrucao(codigo);
    Campo("DT_ALTERA")->SetAsDateTime(Date());
    tb->Post();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  congelaCores_ = true;
  tb->Refresh();
  tb->Locate("CODIGO", Variant(codigo));
  congelaCores_ = false;
  Entrada(false);
  MostraProduto();
  Mostra_Faixa();
}

void TfmProdutoCod::SbDesisteClick(TObject*) {
  const String digitos = DigitosReserva(Trim(Valor("CODIGO")));
  if (Produto()->State() == dsInsert && !digitos.empty()) Funcoes::LiberaCodigos("PRODUTO", "CODIGO", digitos);
  Produto()->Cancel();
  Entrada(false);
  MostraProduto();
}

bool TfmProdutoCod::Exclui_Produto() { return PodeExcluir(Codigo()); }

void TfmProdutoCod::BtExcluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (Produto()->IsEmpty()) return;
  {
    TEspera espera;
    if (!Exclui_Produto()) {
      Mensagem("Impossível Excluir. Existem movimentações com este Produto.");
      return;
    }
  }
  if (Application->MessageBox("Deseja eliminar este Registro?", Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const String codigo = Codigo();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::GeraLog("PRODUTO", "EXCLUSAO PRODUTO COD.: " + codigo + " STATUS: " + Valor("STATUS"),
                     Funcoes::oplExclusao, codigo);
    ExcluiDependentes(codigo, Funcoes::BuscaParametro("PRO", 80) == "S");
    Produto()->Delete();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  MostraProduto();
}

void TfmProdutoCod::BitBtn9Click(TObject*) {
  PqProdutoT->AbrePesquisa();
  MostraProduto();
}

// The duplication, opened hidden, given this product, then shown modally.
void TfmProdutoCod::BitBtn13Click(TObject*) {
  Funcoes::Carrega_Form("modCatalog", "TfmDuplicaProduto", "", false, false);
  auto* tela = dynamic_cast<TfmDuplicaProduto*>(Application->FindComponent("fmDuplicaProduto"));
  if (!tela) return;
  try {
    tela->RgTipo->SetItemIndex(0);
    tela->edtProduto->SetText(Codigo());
    tela->edtProdutoExit(tela->edtProduto);
  } catch (const std::exception&) {
    // shown as it is
  }
  tela->ShowModal();
  MostraProduto();
}

// The identification codes of the product's stock items, on the row the product screen stands on.
void TfmProdutoCod::BitBtn1Click(TObject*) { AbreLigada("TfmBarra", 'A', true, true, "", "", false); }

// The technical sheet: the product row, its colours, standard grade, stock items and material colours.
void TfmProdutoCod::BitBtn2Click(TObject*) {
  if (Produto()->IsEmpty()) return;
  for (TClientDataSet* d : {TbImagens, TbMedidas})
    if (d->Active()) d->EmptyDataSet();
  BuscaCores(true, true);
  Busca_Consumos();
  Busca_Tempos();
  Busca_Estampas();
  Busca_Fluxo();
  Busca_CoresMateriais();
  Busca_Grade();
  Busca_Comb();
  Busca_CombParte();
  Busca_FluxoAmostra();
  Carrega_Medidas();
  // While the product is edited the sheet shows the instructions as they stand on the screen.
  if (Produto()->State() == dsBrowse) BuscaInstrucao();
  Busca_PaIten();
  Comp_Etq();
  BuscaTerceiros();
  try {
    Carrega_Foto();
  } catch (const std::exception&) {
  }
  QryEtpAfterScroll(QryEtp);
  for (auto [nome, dados] : std::initializer_list<std::pair<const char*, TDataSet*>>{
           {"tbProduto", Produto()}, {"TbCor", TbCor}, {"tbGrade", tbGrade}, {"QryPaIten", QryPaIten}, {"QryCor", QryCor},
           {"TbImagens", TbImagens}, {"TbMedidas", TbMedidas}, {"QryEtp", QryEtp}, {"QryComb", QryComb},
           {"QryCombParte", QryCombParte},
           {"tbFluxos", tbFluxos}, {"QryMov", QryMov}, {"TbCons", TbCons}, {"QryTempos", QryTempos}, {"QryMaq", QryMaq},
           {"QryMicroOper", QryMicroOper}, {"QryEtq", QryEtq}, {"QryTerceiros", QryTerceiros},
           {"TbProduto2", TbProduto2}}) {
    prReport->AddDataSet(nome, dados);
    prTxReport->AddDataSet(nome, dados);
  }
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WProd_Ficha", this, "", true, false, "", "", false, false, false);
}

// The standard grade of the product, opened by name and given the code.
void TfmProdutoCod::BitBtn7Click(TObject*) {
  AbreLigada("TfmProdOrdem", 'A', false, true, "fmProdOrdem", "edtProd", true);
}

// A linked screen of the product: opened by name once the user's right on it allows (a refusal
// opens nothing); when an edit is named, the product code goes into it and, if asked, its exit
// handler runs (a failure there is ignored).
TForm* TfmProdutoCod::AbreLigada(const String& classe, char direito, bool modal, bool mostra, const String& tela,
                                 const String& edit, bool sai, const String& pacote) {
  if (Produto()->IsEmpty() || Produto()->State() != dsBrowse) return nullptr;
  if (!Funcoes::Acessa(classe, direito, "0")) return nullptr;
  Funcoes::Carrega_Form(pacote, classe, "", modal, mostra);
  auto* form = tela.empty() ? nullptr : dynamic_cast<TForm*>(Application->FindComponent(tela));
  auto* ed = form && !edit.empty() ? dynamic_cast<TCustomEdit*>(form->FindComponent(edit)) : nullptr;
  try {
    if (ed) {
      ed->SetText(Codigo());
      if (sai && ed->OnExit) ed->OnExit(ed);
    }
  } catch (const std::exception&) {
    // the opened screen stays open as it is
  }
  return form;
}

void TfmProdutoCod::BitBtn4Click(TObject*) {
  AbreLigada("TFmCadConsumo", 'C', false, true, "FmCadConsumo", "EdtCodPro", true);
}

void TfmProdutoCod::BitBtn6Click(TObject*) { AbreLigada("TFmProCadFluxo", 'C', true, true, "", "", false); }

void TfmProdutoCod::BitBtn8Click(TObject*) {
  if (TForm* tela = AbreLigada("TFmCadCombina", 'A', false, false, "FmCadCombina", "EdtCodigo", true)) tela->ShowModal();
}

void TfmProdutoCod::BitBtn5Click(TObject*) { AbreLigada("TfmCadEstCor", 'A', false, true, "", "", false); }

// The part colours: the code is filled in and the user leaves the field there to load.
void TfmProdutoCod::BitBtn12Click(TObject*) {
  AbreLigada("TfmCadCorParte", 'A', false, true, "fmCadCorParte", "EdtCodPro", false);
}

// The process sequence of the time study, given the code and loaded.
void TfmProdutoCod::BitBtn10Click(TObject*) {
  AbreLigada("TFmCadProcesso", 'A', false, true, "FmCadProcesso", "EdtCodPro", true, "modTimeStudy");
}

// The apportionment accounts, of the product kind; no right is asked.
void TfmProdutoCod::BitBtn11Click(TObject*) {
  Contabil::sTipoRateio = "P";
  Funcoes::Carrega_Form("modLedger", "TFmCadRateio", "", false, true);
}

void TfmProdutoCod::Busca_CoresMateriais() {
  QryCor->Close();
  QryCor->SQL().SetText("SELECT DISTINCT F.COR_I AS COR, C.DESCRICAO FROM " + Funcoes::DBLocal("PCPFT3") + " F INNER JOIN " +
                        Funcoes::DBLocal("CADCOR") + " C ON (C.COR = F.COR_I) WHERE F.CODIGO = :P");
  QryCor->ParamByName("P")->Value = Variant(Codigo());
  QryCor->Open();
}

void TfmProdutoCod::Busca_PaIten() {
  QryPaIten->Close();
  QryPaIten->SQL().SetText(
      "SELECT I.CODIGO, I.COR, I.TAM, I.BARRA, I.BARRACLI, C.DESCRICAO AS DESC_COR, F.POSICAO FROM " +
      Funcoes::DBLocal("PA_ITEN") + " I INNER JOIN " + Funcoes::DBLocal("PRODUTO") + " P ON (P.CODIGO = I.CODIGO) LEFT JOIN " +
      Funcoes::DBLocal("FAIXA_ITEN") + " F ON (F.FAIXA = P.FAIXA AND F.TAMANHO = I.TAM) LEFT JOIN " +
      Funcoes::DBLocal("CADCOR") + " C ON (C.COR = I.COR) WHERE I.CODIGO = :P ORDER BY I.CODIGO, I.COR, F.POSICAO, I.TAM");
  QryPaIten->ParamByName("P")->Value = Variant(Codigo());
  QryPaIten->Open();
}

// One row per colour of the standard grade of sales: its sizes and quantities, each right-aligned in
// eight characters, in the range's order.
void TfmProdutoCod::Busca_Grade() {
  if (tbGrade->Active()) tbGrade->Close();
  tbGrade->FieldDefs().Clear();
  tbGrade->FieldDefs().Add("CODIGO", ftString, 15);
  tbGrade->FieldDefs().Add("COR", ftString, 6);
  tbGrade->FieldDefs().Add("DESCRICAO", ftString, 50);
  tbGrade->FieldDefs().Add("CABECALHO", ftString, 150);
  tbGrade->FieldDefs().Add("QTDE", ftString, 150);
  tbGrade->CreateDataSet();
  auto linhas = Abre("SELECT O.CODIGO, O.COR, C.DESCRICAO, O.TAM, O.ORDEM FROM " + Funcoes::DBLocal("PRODUTO_ORDEM") +
                         " O INNER JOIN " + Funcoes::DBLocal("PRODUTO") + " P ON (P.CODIGO = O.CODIGO) LEFT JOIN " +
                         Funcoes::DBLocal("FAIXA_ITEN") + " F ON (F.FAIXA = P.FAIXA AND F.TAMANHO = O.TAM) LEFT JOIN " +
                         Funcoes::DBLocal("CADCOR") + " C ON (C.COR = O.COR) WHERE O.CODIGO = :P"
                         " AND (O.TIPO = 'V' OR O.TIPO IS NULL) ORDER BY O.COR, F.POSICAO",
                     {{"P", Codigo()}});
  auto oito = [](const String& v) { return Funcoes::LeftPad(v, U' ', 8); };
  for (size_t i = 0; i < linhas.size(); ++i) {
    if (i == 0 || Texto(linhas[i][1]) != Texto(linhas[i - 1][1])) {
      if (i) tbGrade->Post();
      tbGrade->Append();
      tbGrade->FieldByName("CODIGO")->SetAsString(Texto(linhas[i][0]));
      tbGrade->FieldByName("COR")->SetAsString(Texto(linhas[i][1]));
      tbGrade->FieldByName("DESCRICAO")->SetAsString(Copy(Texto(linhas[i][2]), 1, 50));
    }
    TField* cab = tbGrade->FieldByName("CABECALHO");
    TField* qtd = tbGrade->FieldByName("QTDE");
    cab->SetAsString(cab->AsString() + oito(Texto(linhas[i][3])));
    qtd->SetAsString(qtd->AsString() + oito(Texto(linhas[i][4])));
  }
  if (!linhas.empty()) tbGrade->Post();
}

void TfmProdutoCod::SpeedButton5Click(TObject*) { Produto()->First(); MostraProduto(); }
void TfmProdutoCod::SpeedButton6Click(TObject*) { Produto()->Prior(); MostraProduto(); }
void TfmProdutoCod::SpeedButton3Click(TObject*) { Produto()->Next(); MostraProduto(); }
void TfmProdutoCod::SpeedButton4Click(TObject*) { Produto()->Last(); MostraProduto(); }
void TfmProdutoCod::BtSaidaClick(TObject*) { Close(); }

void TfmProdutoCod::EdtCodCorChange(TObject*) {
  EdtDescCor->SetText(Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("CADCOR") + " WHERE COR = :C",
                               {{"C", Trim(EdtCodCor->Text())}}));
}

// Quick entry: a colour of the register joins the list once.
void TfmProdutoCod::EdtCodCorExit(TObject*) {
  const String cor = Trim(EdtCodCor->Text());
  if (cor.empty()) return;
  if (Produtos::Existe("CADCOR", "COR", cor)) {
    if (!TbCor->Locate("Cor", Variant(cor))) {
      TbCor->Append();
      TbCor->FieldByName("Cor")->SetAsString(cor);
      TbCor->FieldByName("Descricao")->SetAsString(EdtDescCor->Text());
      TbCor->FieldByName("Ativo")->SetAsString("S");
      TbCor->Post();
    }
  } else {
    Mensagem("Cor inválida.");
  }
  EdtCodCor->SetText("");
  SetActiveControl(EdtCodCor);
}

void TfmProdutoCod::PqCor1FechaPesquisa(TObject*) { EdtCodCor->SetText(PqCor1->RetornoPesquisa("COR").AsString()); }

bool TfmProdutoCod::ValidaCor(const String& cor, bool mensagens) {
  const String codigo = Codigo();
  const Parametros p{{"C", codigo}, {"COR", cor}};
  bool ok = true;
  auto falha = [&](const String& texto) {
    ok = false;
    if (mensagens && !texto.empty()) Mensagem(texto);
  };
  const String item = Funcoes::DBLocal("PA_ITEN");
  auto numero = [&](const String& sql) { return StrToFloatDef(Primeiro(sql, p), 0); };
  if (numero("SELECT SUM(QUANTIDADE) FROM " + item + " WHERE CODIGO = :C AND COR = :COR") > 0)
    falha("Existem quantidades em estoque desta Cor.");
  if (!Trim(Primeiro("SELECT MAX(BARRA) FROM " + item + " WHERE CODIGO = :C AND COR = :COR", p)).empty())
    falha("Código de Barras cadastradas com esta Cor.");
  if (!Trim(Primeiro("SELECT MAX(BARRA28) FROM " + item + " WHERE CODIGO = :C AND COR = :COR", p)).empty())
    falha("Código de Barras cadastradas com esta Cor.");
  if (numero("SELECT SUM(QTDE) FROM " + Funcoes::DBLocal("PED_ITEN") + " WHERE CODIGO = :C AND COR = :COR") > 0)
    falha("Existem pedidos digitados com esta Cor.");
  if (numero("SELECT SUM(I.QTDE) FROM " + Funcoes::DBLocal("OF_ITEN") + " I INNER JOIN " + Funcoes::DBLocal("OF1") +
             " O ON (O.NUMERO = I.NUMERO) WHERE O.CODIGO = :C AND I.COR = :COR") > 0)
    falha("Existem Ordens de Fabricação pendentes com esta Cor.");
  if (mensagens &&
      TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PCPFT3") + " WHERE CODIGO = :C AND COR = :COR", p) &&
      Application->MessageBox("Atenção! Cor cadastrada na Ficha Técnica. Deseja realmente excluir?", Caption(),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    falha(String());
  if (Trim(TbCor->FieldByName("Cor")->AsString()) != Trim(cor)) TbCor->Locate("Cor", Variant(cor));
  const int ordem = TbCor->FieldByName("Ordem")->AsInteger();
  if (ordem > 0 && ordem < 100) {
    try {
      const String coluna = "COR" + String(ordem < 10 ? "0" : "") + std::to_string(ordem);
      if (!Trim(Primeiro("SELECT MAX(" + coluna + ") FROM " + Funcoes::DBLocal("COMBINACAO") + " WHERE CODIGO = :C",
                         {{"C", codigo}}))
               .empty())
        falha("Existem combinações cadastrada para esse Produto. Impossível Excluir.");
    } catch (const std::exception&) {
      // a combination column the table lacks: the check does not apply
    }
  }
  if (numero("SELECT SUM(QTDE) FROM " + Funcoes::DBLocal("CO_ITEN") + " WHERE CODIGO = :C AND COR = :COR") > 0)
    falha("Existem Ordens de Compra com esta Cor.");
  return ok;
}

// The list's keys while it is edited: Insert adds no row; a colour in use cannot be changed in place;
// Escape keeps the row; Ctrl+Delete removes a colour that nothing uses, with its items, at once; F4 on
// an empty colour searches the register; leaving a typed colour checks it.
void TfmProdutoCod::DBGrid2KeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (DBGrid2->ReadOnly() || !Produto()) return;
  if (Key == VK_INSERT) {
    Key = 0;
    return;
  }
  TField* campoCor = TbCor->FieldByName("Cor");
  const bool naCor = DBGrid2->SelectedField() == campoCor;
  if (naCor && !TbCor->IsEmpty() && Key != VK_DELETE) {
    const String atual = Trim(campoCor->AsString());
    const bool livre = TbCor->State() == dsInsert || atual.empty() || ValidaCor(atual, false);
    for (int i = 0; i < DBGrid2->Columns().Count(); ++i)
      if (DBGrid2->Columns().Items(i)->Field() == campoCor) DBGrid2->Columns().Items(i)->SetReadOnly(!livre);
  }
  if (Key == VK_ESCAPE) {
    DBGrid2->SetEditorMode(false);
    if (TbCor->State() == dsInsert && Trim(campoCor->AsString()).empty()) {
      TbCor->Cancel();  // an empty new row is dropped, never kept blank
    } else if (!TbCor->IsEmpty()) {
      const String cor = campoCor->AsString();
      if (TbCor->State() == dsBrowse) TbCor->Edit();
      campoCor->SetAsString(cor);
      TbCor->Post();
    }
    Key = 0;
    return;
  }
  if (Key == VK_F4) {
    if (Trim(campoCor->AsString()).empty()) pqCor->AbrePesquisa();
    Key = 0;
    return;
  }
  if (naCor && (Key == VK_RETURN || Key == VK_TAB || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP ||
                Key == VK_DOWN)) {
    DBGrid2->SetEditorMode(false);
    if ((TbCor->State() == dsInsert || TbCor->State() == dsEdit) && !ConfereCorDigitada()) Key = 0;
    return;
  }
  if (Key != VK_DELETE || !Shift.Contains(ssCtrl)) return;
  Key = 0;
  if (TbCor->IsEmpty()) return;
  if (Application->MessageBox("Excluir Cor?", Caption(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  const String cor = TbCor->FieldByName("Cor")->AsString();
  if (!ValidaCor(cor, true)) return;
  const String codigo = Codigo();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    const Parametros p{{"C", codigo}, {"COR", cor}};
    Executa("DELETE FROM " + Funcoes::DBLocal("PA_ITEN") + " WHERE CODIGO = :C AND COR = :COR", p);
    Executa("DELETE FROM " + Funcoes::DBLocal("PCPFT3") + " WHERE CODIGO = :C AND COR = :COR", p);
    Funcoes::GeraLog("PRODUTO", "EXCLUSÃO DA COR " + cor + " DO PRODUTO " + codigo, Funcoes::oplExclusao, cor);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  if (TbCor->Locate("Cor", Variant(cor))) TbCor->Delete();
}

bool TfmProdutoCod::ConfereCorDigitada() {
  TField* campoCor = TbCor->FieldByName("Cor");
  const bool nova = TbCor->State() == dsInsert;
  const String antes = nova ? String() : Trim(campoCor->OldValue().AsString());
  const String cor = Trim(campoCor->AsString());
  if (cor.empty() && nova) {
    TbCor->Cancel();  // leaving a row that was never typed in
    return true;
  }
  TbCor->Post();
  // The row's code set aside, the list is searched for another row with it.
  TbCor->Edit();
  TbCor->FieldByName("CorAux")->SetAsString(cor);
  campoCor->SetAsString("");
  TbCor->Post();
  const int registro = TbCor->RecNo();
  bool repetida = false;
  for (TbCor->First(); !TbCor->Eof() && !repetida; TbCor->Next())
    repetida = TbCor->RecNo() != registro && Trim(campoCor->AsString()) == cor;
  TbCor->SetRecNo(registro);
  if (repetida) {
    TbCor->Delete();
    Mensagem("Cor já cadastrada no produto.");
    return false;
  }
  const auto l = Abre("SELECT COR, DESCRICAO, PANTONE FROM " + Funcoes::DBLocal("CADCOR") + " WHERE COR = :C",
                      {{"C", cor}}, 1);
  if (l.empty()) {
    TbCor->Delete();
    Mensagem("Cor não cadastrada.");
    return false;
  }
  TbCor->Edit();
  TbCor->FieldByName("CorAux")->SetAsString("");
  campoCor->SetAsString(Texto(l[0][0]));
  TbCor->FieldByName("Descricao")->SetAsString(Texto(l[0][1]));
  // A colour typed anew is active unless the product keeps it inactive, and takes the register's
  // composition; a row whose colour did not change keeps the flag and composition the user gave it.
  const bool trocada = nova || cor != antes;
  if (trocada || Trim(TbCor->FieldByName("Ativo")->AsString()).empty())
    TbCor->FieldByName("Ativo")->SetAsString(
        TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PA_ITEN") + " WHERE CODIGO = :C AND COR = :COR AND ATIVO = 'N'",
                 {{"C", Codigo()}, {"COR", cor}})
            ? "N"
            : "S");
  if (trocada && !Trim(Texto(l[0][2])).empty()) TbCor->FieldByName("Composicao")->SetAsString(Texto(l[0][2]));
  TbCor->Post();
  return true;
}

// The colour search fills the current row from the register.
void TfmProdutoCod::pqCorFechaPesquisa(TObject*) {
  const String cor = Trim(pqCor->RetornoPesquisa("COR").AsString());
  if (cor.empty() || DBGrid2->ReadOnly()) return;
  const auto l = Abre("SELECT COR, DESCRICAO, PANTONE FROM " + Funcoes::DBLocal("CADCOR") + " WHERE COR = :C",
                      {{"C", cor}}, 1);
  if (l.empty()) return;
  if (TbCor->State() == dsBrowse) {
    if (TbCor->IsEmpty()) TbCor->Append();
    else TbCor->Edit();
  }
  TbCor->FieldByName("Ativo")->SetAsString("S");
  TbCor->FieldByName("Cor")->SetAsString(Texto(l[0][0]));
  TbCor->FieldByName("Descricao")->SetAsString(Texto(l[0][1]));
  TbCor->FieldByName("Composicao")->SetAsString(Texto(l[0][2]));
}

// In the colour list the keys are the grid's; a row left pending is posted on the way out.
void TfmProdutoCod::DBGrid2Enter(TObject*) { SetKeyPreview(false); }

void TfmProdutoCod::DBGrid2Exit(TObject*) {
  if (TbCor->State() == dsInsert || TbCor->State() == dsEdit) {
    DBGrid2->SetEditorMode(false);
    if (TbCor->State() == dsInsert && Trim(TbCor->FieldByName("Cor")->AsString()).empty()) TbCor->Cancel();
    else TbCor->Post();
  }
  SetKeyPreview(true);
}

// F3: the product's change log.
void TfmProdutoCod::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F3 && !Codigo().empty()) Funcoes::AcessaLog("PRODUTO", Codigo(), false);
}

void TfmProdutoCod::FormKeyPress(TObject*, char32_t& Key) { Funcoes::pSetFocus(this, Key); }

// The observation picture, small beside the first editor or enlarged over it.
void TfmProdutoCod::imgObsDblClick(TObject*) {
  if (MMObs->CanFocus()) {
    SetActiveControl(MMObs);
    DBMemo1->SetColor(clWindow);
    MemoObs->SetColor(clWindow);
  }
  if (Panel2->Tag == 1) {
    ReduzImagemObs();
    return;
  }
  Panel2->SetHeight(467);
  Panel2->SetWidth(635);
  Panel2->SetLeft(Width() - 655);
  Panel2->Tag = 1;
}

void TfmProdutoCod::ReduzImagemObs() {
  Panel2->SetHeight(184);
  Panel2->SetWidth(211);
  Panel2->SetLeft(Width() - 250);
  Panel2->Tag = 0;
}

// The description beside a classifying code follows the code shown, browsing or typing.
void TfmProdutoCod::CampoChange(TObject* Sender) {
  if (const TCampoBusca* c = CampoDe(campos_, Sender); c && Produto()) MostraDescricao(*c);
}

// Leaving a classifying code while editing, unless for "C&ancelar": a blank one opens its search (not
// the storage place); one the register lacks is refused with its message, keeps the focus and opens
// the search.
void TfmProdutoCod::CampoExit(TObject* Sender) {
  const TCampoBusca* c = CampoDe(campos_, Sender);
  if (!c || !Produto() || (Produto()->State() != dsInsert && Produto()->State() != dsEdit)) return;
  if (FocusTarget() == SbDesiste) return;
  const String codigo = CodigoDe(*c);
  if (codigo.empty()) {
    if (c->pesquisa != PqLocal) c->pesquisa->AbrePesquisa();
    return;
  }
  if (Registrado(*c, codigo)) return;
  Mensagem(c->mensagem);
  if (c->edit->CanFocus()) SetActiveControl(c->edit);
  c->pesquisa->AbrePesquisa();
}

// A classifying search writes the chosen row into its column, only while the product is edited.
void TfmProdutoCod::PesquisaFecha(TObject* Sender) {
  if (const TCampoBusca* c = CampoDe(campos_, Sender)) EscreveEscolhido(*c);
}

// Leaving the reference, unless for "C&ancelar": one that another product already has is kept only
// on Yes; No puts the focus back on it.
void TfmProdutoCod::DBCodigo2Exit(TObject*) {
  if (!Produto() || (Produto()->State() != dsInsert && Produto()->State() != dsEdit)) return;
  if (FocusTarget() == SbDesiste) return;
  const String referencia = Trim(DBCodigo2->Text());
  if (referencia.empty() ||
      !TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO2 = :R AND CODIGO <> :C",
                {{"R", referencia}, {"C", Trim(Valor("CODIGO"))}}))
    return;
  if (Application->MessageBox("Referência já vinculada em outro produto. Deseja continuar?", Caption(),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES &&
      DBCodigo2->CanFocus())
    SetActiveControl(DBCodigo2);
}

void TfmProdutoCod::EdtCodFaixaChange(TObject*) {
  if (!Produto()) return;
  String texto;
  for (const String& t : TamanhosDaFaixa(Trim(EdtCodFaixa->Text()))) texto += t + " / ";
  EdtDesFaixa->SetText(texto);
}

void TfmProdutoCod::EdtCodFaixaExit(TObject*) {
  const String faixa = Trim(EdtCodFaixa->Text());
  if (faixa.empty() || Produtos::Existe("FAIXA", "CODIGO", faixa)) return;
  Mensagem("Faixa Inválida.");
  if (Produto()->State() == dsInsert || Produto()->State() == dsEdit) Campo("FAIXA")->SetAsString("");
  EdtCodFaixa->SetText("");
}

void TfmProdutoCod::Mostra_Faixa() {
  const String faixa = Funcoes::DBLocal("FAIXA");
  String sql = "SELECT DISTINCT FAIXA.CODIGO, FAIXA.DESCRICAO FROM " + faixa + " FAIXA WHERE 1 = 1";
  const String codigo = Trim(Valor("CODIGO"));
  if (!codigo.empty()) {
    const auto possiveis = Abre(SqlFaixasPossiveis(true), {{"P", codigo}});
    const String todas = Primeiro("SELECT COUNT(*) FROM " + faixa);
    if (IntToStr(int64_t(possiveis.size())) != Trim(todas)) {
      // The search takes literal SQL: the codes are the register's own.
      String lista;
      for (const auto& l : possiveis) lista += (lista.empty() ? "" : ", ") + Funcoes::TextoSQL(Texto(l[0]));
      sql += lista.empty() ? String(" AND 1 = 0") : " AND FAIXA.CODIGO IN (" + lista + ")";
    }
  }
  PqFaixa->BuscaSQL().SetText(sql);
}

void TfmProdutoCod::PqFaixaFechaPesquisa(TObject*) {
  const String faixa = PqFaixa->RetornoPesquisa("CODIGO").AsString();
  if (!faixa.empty() && (Produto()->State() == dsInsert || Produto()->State() == dsEdit))
    Campo("FAIXA")->SetAsString(faixa);
}
