#include "Prototipos/SPProduto.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/BarraTexto.h"
#include "Funcoes/ConsultaLog.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Produtos/CampoBusca.h"
#include "Produtos/Consulta.h"
#include "Produtos/DuplicaProduto.h"
#include "Prototipos/Prototipo.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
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
#include "vcl/spin.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

VX_LAYOUT(TfmSPProduto,
          VX_MEMBERS(PageControl2, TabAcesso, TabPrototipo, TabCombinacoes, TabAuxiliares, TabEstampa, TabDocumentos,
                     TabHistorico, PainelDados, PainelAuxiliar, PainelCombinacoes, PainelArquivos, PainelControle,
                     Painelconfirma, pnAcesso, PainelHistorico, DBcodigo, DBDescricao, DBCodCli, EdtCodFaixa, EdtCodCol,
                     EdtCodMarca, EdtCodLinha, EdtCodGrupo, EdtComp1, EdtComp2, DBEtiqueta, DBEdit1, DBEdit2,
                     EdtCodFamilia, DBEdit3, DBDescCliente, EdtDesFaixa, EdtDesCol, EdtDesMarca, EdtDesLinha,
                     EdtDesGrupo, EdtDesEtiqueta, EdtDesFamilia, DtCadastro, DtProtot, DtEntrega, ComboStatus, CbAtivo,
                     DBMemo1, DBMemo2, Image1, SpeedButton5, PqCliente, PqFaixa, PqCol, PqMarca, PqLinha, PqGrupo,
                     pqEtiqueta, PqFamilia, PqEstilista, PqProduto, DBGrid1, PqApl, pqMalha, pqParte, SpeedButton1,
                     SpeedButton2, SpeedButton3, SpeedButton4, Btincluir, BtnAltera, btDuplicar, BtExcluir, BitBtn9,
                     BtSaida, BitBtn1, BitBtn7, BitBtn4, BitBtn8, BitBtn3, BitBtn2, btconfirma, SbDesiste,
                     dtDeACadastro, dtAteACadastro, dtDeAPrototipo, dtAteAPrototipo, dtDeAEntrega, dtAteAEntrega,
                     edtACodCliente, edtADescCliente, edtACodFaixa, edtADescFaixa, edtACodColecao, edtADescColecao,
                     edtACodMarca, edtADescMarca, edtACodLinha, edtADescLinha, edtACodGrupo, edtADescGrupo,
                     edtACodEtiqueta, edtADescEtiqueta, EdtACodFamilia, EdtADescFamilia, edtAEstilista, edtAModeslita,
                     pqACliente, pqAFaixa, pqAColecao, pqAMarca, pqALinha, pqAGrupo, pqAEtiqueta, PqAFamilia,
                     pqAEstilista, cbAStatus, btnAConsultar, btnAImprimir, TbAcesso, VXDBGrid1, TbImagens, TbMedidas,
                     TbCons, QryTempos, QryFaixa, prReport, prTxReport, TbInstrucao, dbgInstrucao, MMObsInstrucao, PqInstrucao,
                     FontName4, FontSize4, BoldButton4, ItalicButton4, UnderlineButton4, FontColor4, MmHistorico, QryEstampa,
                     DBGrid2, EdtCodEst, EdtDescEst, PqEstampa, BitBtn5, BitBtn6, BitBtn38, TbArquivos, DBGrid3,
                     spbIncluirArquivo, spbExcluirArquivo)
              VX_HANDLERS(FormCreate, FormClose, FormKeyDown, PageControl2Change, SpeedButton1Click,
                          SpeedButton2Click, SpeedButton3Click, SpeedButton4Click, BtincluirClick, BtnAlteraClick,
                          btDuplicarClick, BtExcluirClick, BitBtn9Click, BtSaidaClick, BitBtn1Click, BitBtn7Click,
                          BitBtn4Click, BitBtn8Click, BitBtn3Click, btconfirmaClick, SbDesisteClick, DBcodigoChange,
                          DBcodigoExit, CampoChange, CampoExit, PesquisaFecha, PqProdutoFechaPesquisa, DBGrid1KeyDown,
                          btnAConsultarClick, btnAImprimirClick, VXDBGrid1DblClick, BitBtn2Click, ACodChange,
                          APesquisaFecha, dbgInstrucaoKeyDown, PqInstrucaoFechaPesquisa,
                          TbInstrucaoAfterDelete, FontName4Change, FontSize4Change, BoldButton4Click,
                          ItalicButton4Click, UnderlineButton4Click, FontColor4Change, EdtCodEstChange,
                          PqEstampaFechaPesquisa, BitBtn5Click, BitBtn6Click, BitBtn38Click, spbIncluirArquivoClick,
                          spbExcluirArquivoClick, DBGrid3DblClick, SpeedButton5Click, Image1DblClick))

namespace {

const char* const kTabelas[] = {"tbMarca", "TbFaixa", "Tblinha", "tbTamanho", "tbEntidade", "tbProduto", "TbCombSP"};

TVXTable* Produto() { return Tabela ? Tabela->tbProduto : nullptr; }
TField* Campo(const char* nome) { return Produto()->FieldByName(nome); }
String Valor(const char* nome) { return Campo(nome)->AsString(); }
bool EmEdicao() { return Produto() && (Produto()->State() == dsInsert || Produto()->State() == dsEdit); }

// A code field of the main tab: its column, the register it names and how its description reads,
// its exit message, the flag that makes an empty code open the search (none: always).
struct TCampo {
  TDBEdit* TfmSPProduto::*edit;
  TEdit* TfmSPProduto::*descricao;
  TPesquisa* TfmSPProduto::*pesquisa;
  const char *coluna, *raiz, *chave, *colunaDescricao, *mensagem;
  bool TfmSPProduto::*flag;
};
const TCampo kCampos[] = {
    {&TfmSPProduto::DBCodCli, &TfmSPProduto::DBDescCliente, &TfmSPProduto::PqCliente, "CODCLI", "ENTIDADE", "CODCLI",
     "NOME", "Código de Cliente não encontrado.", &TfmSPProduto::bValCliente},
    {&TfmSPProduto::EdtCodFaixa, &TfmSPProduto::EdtDesFaixa, &TfmSPProduto::PqFaixa, "FAIXA", "FAIXA", "CODIGO", nullptr,
     "Faixa Inválida.", nullptr},
    {&TfmSPProduto::EdtCodCol, &TfmSPProduto::EdtDesCol, &TfmSPProduto::PqCol, "COLECAO", "COLECAO", "CODIGO",
     "DESCRICAO", "Coleção inválida.", &TfmSPProduto::bValColecao},
    {&TfmSPProduto::EdtCodMarca, &TfmSPProduto::EdtDesMarca, &TfmSPProduto::PqMarca, "MARCA", "MARCA", "CODIGO",
     "DESCRICAO", "Marca inválida.", &TfmSPProduto::bValMarca},
    {&TfmSPProduto::EdtCodLinha, &TfmSPProduto::EdtDesLinha, &TfmSPProduto::PqLinha, "LINHA", "TABLIN", "CODIGO",
     "DESCRICAO", "Linha inválida.", &TfmSPProduto::bValLinha},
    {&TfmSPProduto::EdtCodGrupo, &TfmSPProduto::EdtDesGrupo, &TfmSPProduto::PqGrupo, "GRUPO", "GRUPO_PA", "CODIGO",
     "DESCRICAO", "Grupo inválido.", nullptr},
    {&TfmSPProduto::DBEtiqueta, &TfmSPProduto::EdtDesEtiqueta, &TfmSPProduto::pqEtiqueta, "ETIQUETA", "ETQ_PROD",
     "CODIGO", "DESCRICAO", "Etiqueta inválida.", &TfmSPProduto::bValEtiqueta},
    {&TfmSPProduto::EdtCodFamilia, &TfmSPProduto::EdtDesFamilia, &TfmSPProduto::PqFamilia, "FAMILIA", "FAMILIA",
     "CODIGO", "DESCRICAO", "Família inválida.", &TfmSPProduto::bValFamilia}};

// The sizes of a range, each followed by " / ".
String Tamanhos(const String& faixa) {
  String r;
  for (auto& l : Abre("SELECT TAMANHO FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F ORDER BY POSICAO",
                      {{"F", faixa}}))
    r += Texto(l[0]) + " / ";
  return r;
}

// The field as the shared look-ups see it; the size range shows its sizes.
TCampoBusca Busca(const TfmSPProduto& f, const TCampo& c) {
  return {f.*c.edit, f.*c.descricao, f.*c.pesquisa, c.raiz, c.chave, c.colunaDescricao ? c.colunaDescricao : "",
          c.mensagem, c.colunaDescricao ? nullptr : Tamanhos};
}

bool ExisteCodigo(const char* raiz, const char* chave, const String& codigo) {
  return Funcoes::ExisteChave(raiz, chave, Trim(codigo));
}

}  // namespace

TfmSPProduto::TfmSPProduto(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  // The observation reaches down to the bottom of the main panel.
  PainelDados->OnResize = [this](TObject*) {
    DBMemo1->SetHeight(std::max(40, PainelDados->Height() - DBMemo1->Top() - 8));
  };
  // Both reports answer the template function "pos" (no layout event takes this signature).
  auto pos = [this](TObject* s, const String& f, const TprValues& p, int n, Variant& v, bool& feito) {
    prReportUnknownFunction(s, f, p, n, v, feito);
  };
  prReport->OnUnknownFunction = pos;
  prTxReport->OnUnknownFunction = pos;
}

// The data-bound edits let go of their data source as they are freed: their handlers stay silent.
TfmSPProduto::~TfmSPProduto() {
  liberando_ = true;
  for (TDBEdit* e : {DBcodigo, DBCodCli, EdtCodFaixa, EdtCodCol, EdtCodMarca, EdtCodLinha, EdtCodGrupo, DBEtiqueta,
                     EdtCodFamilia}) {
    e->OnChange = nullptr;
    e->OnExit = nullptr;
  }
}

String TfmSPProduto::Prototipo() const {
  return Produto() && Produto()->Active() ? Trim(Produto()->FieldByName("PROTOTIPO")->AsString()) : String();
}

void TfmSPProduto::Mensagem(const String& texto, TWinControl* foco) {
  Application->MessageBox(texto, Caption(), MB_ICONINFORMATION);
  if (foco && foco->CanFocus()) SetActiveControl(foco);
}

void TfmSPProduto::FormCreate(TObject*) {
  PageControl2->SetActivePage(TabPrototipo);
  dbgInstrucao->SetReadOnly(true);
  auto status = Abre("SELECT DESCRICAO FROM " + Funcoes::DBLocal("SITPROD") + " ORDER BY CODIGO");
  if (!status.empty()) {
    ComboStatus->Items().Clear();
    cbAStatus->Items().Clear();
    cbAStatus->Items().Add("Todos");
    cbAStatus->SetItemIndex(0);
    for (auto& l : status) {
      ComboStatus->Items().Add(Texto(l[0]));
      cbAStatus->Items().Add(Texto(l[0]));
    }
  }
  CriaDadosMemoria();
  for (const char* t : kTabelas) Tabela->AbreTabela(t);
  if (Produto()->Tag > 1) Mensagem("Já Existe uma Tela de Produto Aberta.");
  Produto()->SetFiltered(false);
  Produto()->SetFilter("PROTOTIPO >= '0'");
  Produto()->SetFiltered(true);
  Produto()->SetIndexFieldNames("PROTOTIPO;CODIGO;DESCRICAO");
  Produto()->First();
  PqProduto->BuscaSQL().SetText(
      "SELECT PROTOTIPO, DESCRICAO, CODIGO, CODCLI, CODIGO2, FAIXA, COMP1, COMP2, COLECAO, GRUPO, MARCA, LINHA, "
      "FORNECEDOR FROM " +
      Funcoes::DBLocal("PRODUTO") + " WHERE PROTOTIPO <> '' AND PROTOTIPO IS NOT NULL ");
  auto flag = [](int p) { return Funcoes::BuscaParametro("PRO", p) == "S"; };
  bValCliente = flag(90);
  bValColecao = flag(120);
  bValMarca = flag(20);
  bValLinha = flag(130);
  bValEtiqueta = flag(10);
  bValFamilia = flag(60);
  Barra().CarregaFontes();
  Barra().Ativa(false);
  MostraPrototipo();
}

void TfmSPProduto::FormClose(TObject*, TCloseAction& Action) {
  if (Produto()) {
    Produto()->SetFiltered(false);
    Produto()->SetIndexFieldNames("CODIGO");
    for (const char* t : {"tbMarca", "TbFaixa", "Tblinha", "tbTamanho", "tbEntidade", "TbCombSP", "tbProduto"})
      Tabela->FechaTabela(t);
  }
  Action = caFree;
}

void TfmSPProduto::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F3) return;
  Key = 0;
  Funcoes::AcessaLog("PROTOTIPO", Prototipo(), true);
}

void TfmSPProduto::MostraPrototipo() {
  if (!Produto() || liberando_) return;
  mostrado_ = Prototipo();
  CarregaImagem();
  CarregaDoctos();
  CarregaInstrucao();
}

// Entry mode (include or alter) or browse mode.
void TfmSPProduto::Entrada(bool sim, bool inserindo) {
  emEntrada_ = sim;
  PageControl2->SetActivePage(TabPrototipo);
  TabCombinacoes->SetEnabled(sim);
  PainelCombinacoes->SetEnabled(sim && !inserindo);
  for (TPanel* p : {PainelDados, PainelAuxiliar, PainelArquivos}) p->SetEnabled(sim);
  PainelControle->SetVisible(!sim);
  Painelconfirma->SetVisible(sim);
  Barra().Ativa(sim);
  dbgInstrucao->SetReadOnly(!sim);
  if (!sim) DBcodigo->SetEnabled(true);
}

void TfmSPProduto::PageControl2Change(TObject*) {
  if (PageControl2->ActivePage() == TabEstampa) CarregaEstampa();
  if (emEntrada_ && PageControl2->ActivePage() == TabAcesso) PageControl2->SetActivePage(TabPrototipo);
}

void TfmSPProduto::SpeedButton1Click(TObject*) { Produto()->First(); MostraPrototipo(); }
void TfmSPProduto::SpeedButton2Click(TObject*) { Produto()->Prior(); MostraPrototipo(); }
void TfmSPProduto::SpeedButton3Click(TObject*) { Produto()->Next(); MostraPrototipo(); }
void TfmSPProduto::SpeedButton4Click(TObject*) { Produto()->Last(); MostraPrototipo(); }

void TfmSPProduto::DBcodigoChange(TObject*) {
  if (liberando_ || !Produto() || Produto()->State() != dsBrowse || Prototipo() == mostrado_) return;
  MostraPrototipo();
}

void TfmSPProduto::BtincluirClick(TObject*) {
  Entrada(true, true);
  DBcodigo->SetEnabled(true);
  SetActiveControl(DBcodigo);
  TbInstrucao->EmptyDataSet();
  TbArquivos->EmptyDataSet();
  MostraHistorico(String());
  Produto()->Append();
  Campo("UNIDADE")->SetAsString("PC");
  Campo("UNI_VOZUV")->SetAsString("PC");
  Campo("DATA_CAD")->SetAsDateTime(Now());
  Campo("ATIVO")->SetAsString("S");
  mostrado_.clear();
  Mostra_Faixa();
}

void TfmSPProduto::DBcodigoExit(TObject*) {
  if (liberando_ || !Produto()) return;
  if (Produto()->State() == dsInsert) NumeroDigitado();
  Mostra_Faixa();
}

// The number of a new prototype: the next free one when left empty; a product's code is refused; an
// existing prototype's number shows that prototype.
void TfmSPProduto::NumeroDigitado() {
  const String numero = Trim(Valor("PROTOTIPO"));
  if (numero.empty()) {
    Campo("PROTOTIPO")->SetAsString(Prototipos::ProximoNumero());
    return;
  }
  if (Existe("PRODUTO", "CODIGO", numero)) {
    Mensagem("Já existe Produto cadastrado com o código informado.\nInforme outro código.", DBcodigo);
    return;
  }
  if (Existe("PRODUTO", "PROTOTIPO", numero)) {
    SbDesisteClick(nullptr);
    if (Produto()->Locate("PROTOTIPO", Variant(numero))) {
      Produto()->Refresh();
      Produto()->Locate("PROTOTIPO", Variant(numero));
    }
    MostraPrototipo();
  }
}

void TfmSPProduto::BtnAlteraClick(TObject*) {
  if (Produto()->IsEmpty()) return;
  if (!Trim(Valor("CODIGO")).empty() &&
      TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("SITPROD") + " WHERE DESCRICAO = :D AND BLOQ_PROD = 'S'",
               {{"D", Valor("STATUS")}}) &&
      Primeiro("SELECT TIPO FROM ACESSO_USUARIOS WHERE CODIGO = :C", {{"C", Funcoes::vUsuarioCodigo}}) == "0") {
    Mensagem("Status do Produto Bloqueado Para Alterações.");
    if (!Funcoes::Acessa(ClassName(), 'A', "1")) return;
  }
  const String numero = Prototipo();
  Produto()->Refresh();
  Produto()->Locate("PROTOTIPO", Variant(numero));
  Entrada(true, false);
  DBcodigo->SetEnabled(false);
  Produto()->Edit();
  SetActiveControl(DBDescricao);
  Mostra_Faixa();
}

void TfmSPProduto::btconfirmaClick(TObject*) {
  TVXTable* tb = Produto();
  tb->UpdateRecord();
  if (Campo("CODCLI")->IsNull()) Campo("CODCLI")->SetAsString("");
  struct TCadastro {
    bool testa;
    const char *coluna, *raiz, *mensagem;
    TWinControl* foco;
  };
  if (Trim(Valor("DESCRICAO")).empty()) return Mensagem("Descrição inválida.", DBDescricao);
  if (bValCliente && !ExisteCodigo("ENTIDADE", "CODCLI", Valor("CODCLI"))) return Mensagem("Cliente inválido.", DBCodCli);
  if (Trim(Valor("FAIXA")).empty()) {
    const String forma = Funcoes::BuscaParametro("PRO", 100);
    if (forma != "0" && forma != "2") return Mensagem("Faixa Inválida.", EdtCodFaixa);
    Campo("FAIXA")->SetAsString("00");
  }
  for (const TCadastro& c : {TCadastro{bValColecao, "COLECAO", "COLECAO", "Coleção Inválida.", EdtCodCol},
                             {bValMarca, "MARCA", "MARCA", "Marca Inválida.", EdtCodMarca},
                             {bValLinha, "LINHA", "TABLIN", "Linha Inválida.", EdtCodLinha},
                             {true, "GRUPO", "GRUPO_PA", "Grupo Inválido.", EdtCodGrupo},
                             {bValEtiqueta, "ETIQUETA", "ETQ_PROD", "Etiqueta Inválida.", DBEtiqueta},
                             {bValFamilia, "FAMILIA", "FAMILIA", "Família Inválida.", EdtCodFamilia}})
    if (c.testa && !ExisteCodigo(c.raiz, "CODIGO", Valor(c.coluna))) return Mensagem(c.mensagem, c.foco);
  if (Trim(Valor("STATUS")).empty()) return Mensagem("Informe o status atual do Protótipo para prosseguir.", ComboStatus);
  const bool inserindo = tb->State() == dsInsert;
  const String numero = Prototipo();
  const String status = Valor("STATUS");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    TVXTable* comb = Tabela->TbCombSP;
    if (comb->State() == dsInsert || comb->State() == dsEdit) comb->Post();
    Funcoes::GeraLog("PROTOTIPO",
                     String(inserindo ? "INCLUSAO" : "ALTERACAO") + " CODIGO " + numero + " STATUS " + status,
                     inserindo ? Funcoes::oplInclusao : Funcoes::oplAlteracao, numero);
    Prototipos::GeraItens(numero, Trim(Valor("FAIXA")));
    GravaInstrucao();
    tb->Post();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Entrada(false, false);
  tb->Refresh();
  tb->Locate("PROTOTIPO", Variant(numero));
  PageControl2->SetActivePage(TabPrototipo);
  MostraPrototipo();
}

void TfmSPProduto::SbDesisteClick(TObject*) {
  PainelDados->SetEnabled(false);
  TVXTable* comb = Tabela->TbCombSP;
  if (comb->Active()) comb->Cancel();
  Produto()->Cancel();
  Entrada(false, false);
  MostraPrototipo();
}

void TfmSPProduto::BtExcluirClick(TObject*) {
  if (Produto()->IsEmpty()) return;
  if (!Trim(Valor("CODIGO")).empty()) {
    Application->MessageBox("Impossível Excluir. Existem produtos vinculados a este protótipo.", Caption(),
                            MB_ICONWARNING);
    return;
  }
  const String numero = Prototipo();
  if (Prototipos::TemMovimento(numero)) {
    Application->MessageBox("Impossível Excluir. Existem movimentações com este Protótipo.", Caption(), MB_ICONWARNING);
    return;
  }
  if (Application->MessageBox("Deseja eliminar este Registro?", Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TEspera espera;
    TVXOperacao op(db);
    Prototipos::ExcluiDependentes(numero);
    Funcoes::GeraLog("PROTOTIPO", "EXCLUSAO " + numero + " STATUS " + Valor("STATUS"), Funcoes::oplExclusao, numero);
    Produto()->Delete();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  MostraPrototipo();
}

void TfmSPProduto::BitBtn9Click(TObject*) { PqProduto->AbrePesquisa(); }

void TfmSPProduto::PqProdutoFechaPesquisa(TObject*) {
  const String numero = Prototipo();
  Produto()->Refresh();
  Produto()->Locate("PROTOTIPO", Variant(numero));
  MostraPrototipo();
}

void TfmSPProduto::BtSaidaClick(TObject*) {
  Tabela->IBDatabase->CommitRetaining();
  Close();
}

// The product generation, opened hidden, given the prototype's classification, then shown modally.
void TfmSPProduto::BitBtn1Click(TObject*) {
  if (Produto()->IsEmpty()) return;
  if (!Trim(Valor("CODIGO")).empty()) return Mensagem("Já existe um produto gerado a partir deste protótipo.");
  Funcoes::Carrega_Form("modCatalog", "TfmGeraProduto", "", false, false);
  auto* tela = dynamic_cast<TForm*>(Application->FindComponent("fmGeraProduto"));
  if (!tela) return;
  auto poe = [&](const char* edit, const char* coluna, bool usa) {
    if (auto* e = dynamic_cast<TCustomEdit*>(tela->FindComponent(edit)); e && usa) e->SetText(Valor(coluna));
  };
  poe("EdtCodMarca", "MARCA", bValMarca);
  poe("EdtCodLin", "LINHA", bValLinha);
  poe("EdtCodGrupo", "GRUPO", true);
  poe("EdtCodEtiqueta", "ETIQUETA", bValEtiqueta);
  poe("EdtCodColecao", "COLECAO", bValColecao);
  poe("EdtCodFamilia", "FAMILIA", bValFamilia);
  const int indice = ComboStatus->Items().IndexOf(Valor("STATUS"));
  if (auto* cb = dynamic_cast<TComboBox*>(tela->FindComponent("CbStatus")); cb && indice >= 0) cb->SetItemIndex(indice);
  const String numero = Prototipo();
  tela->ShowModal();
  Produto()->Refresh();
  Produto()->Locate("PROTOTIPO", Variant(numero));
}

// The generated product leaves the prototype (its own rows stay).
void TfmSPProduto::BitBtn7Click(TObject*) {
  if (Produto()->IsEmpty()) return;
  if (Prototipos::TemMovimento(Trim(Valor("CODIGO")))) {
    Application->MessageBox("Impossível Excluir. Existem movimentações com este Produto.", Caption(), MB_ICONWARNING);
    return;
  }
  if (Application->MessageBox("Deseja eliminar o produto gerado por este Protótipo?", Caption(),
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const String numero = Prototipo();
  if (numero.empty()) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Executa("UPDATE " + Funcoes::DBLocal("PRODUTO") + " SET CODIGO = NULL WHERE PROTOTIPO = :P", {{"P", numero}});
    Funcoes::GeraLog("PROTOTIPO", "EXCLUSAO DE PRODUTO DO PROTOTIPO:" + numero + " STATUS: " + Valor("STATUS"),
                     Funcoes::oplExclusao, numero);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Produto()->Refresh();
  Produto()->Locate("PROTOTIPO", Variant(numero));
}

namespace {

// A screen of the sheet opened by name; errors while it is filled are swallowed.
TForm* AbreFicha(const String& pacote, const String& classe, const String& nome) {
  try {
    Funcoes::Carrega_Form(pacote, classe, "", false, true);
    return dynamic_cast<TForm*>(Application->FindComponent(nome));
  } catch (const std::exception&) {
    return nullptr;
  }
}

void Digita(TForm* tela, const char* edit, const String& texto, bool sai) {
  auto* e = tela ? dynamic_cast<TCustomEdit*>(tela->FindComponent(edit)) : nullptr;
  if (!e) return;
  e->SetText(texto);
  if (sai && e->OnExit) e->OnExit(e);
}

}  // namespace

void TfmSPProduto::BitBtn4Click(TObject*) {
  if (!Funcoes::Acessa("TFmCadMedidas", 'A', "0")) return;
  TForm* tela = AbreFicha("modCatalog", "TFmCadMedidas", "FmCadMedidas");
  try {
    Digita(tela, "EdtTipo", "PROTOTIPO", false);
    Digita(tela, "EdtCodigo", Prototipo(), true);
  } catch (const std::exception&) {
  }
}

void TfmSPProduto::BitBtn8Click(TObject*) {
  TForm* tela = AbreFicha("modTimeStudy", "TFmCadProcesso", "FmCadProcesso");
  try {
    Digita(tela, "EdtCodPro", Prototipo(), true);
  } catch (const std::exception&) {
  }
}

void TfmSPProduto::BitBtn3Click(TObject*) {
  TForm* tela = AbreFicha("modCatalog", "TFmCadConsumo", "FmCadConsumo");
  try {
    if (auto* cb = tela ? dynamic_cast<TCheckBox*>(tela->FindComponent("CbPrototipo")) : nullptr) cb->SetChecked(true);
    Digita(tela, "EdtCodPro", Prototipo(), true);
  } catch (const std::exception&) {
  }
}

void TfmSPProduto::btDuplicarClick(TObject*) {
  if (Produto()->IsEmpty()) return;
  Funcoes::Carrega_Form("modCatalog", "TfmDuplicaProduto", "", false, true);
  auto* tela = dynamic_cast<TfmDuplicaProduto*>(Application->FindComponent("fmDuplicaProduto"));
  if (!tela) return;
  tela->RgTipo->SetItemIndex(1);
  tela->edtProduto->SetText(Prototipo());
  tela->edtProdutoExit(tela->edtProduto);
  tela->edtNovoEnter(tela->edtNovo);
}

// The description beside a code edit of the main tab.
void TfmSPProduto::CampoChange(TObject* Sender) {
  if (liberando_ || !Produto()) return;
  for (const TCampo& c : kCampos)
    if (Sender == this->*c.edit) MostraDescricao(Busca(*this, c));
}

// Leaving a code edit: a code not found is refused and emptied; an empty one opens the search when
// its field is in use.
void TfmSPProduto::CampoExit(TObject* Sender) {
  if (liberando_ || !EmEdicao()) return;
  for (const TCampo& c : kCampos) {
    if (Sender != this->*c.edit) continue;
    String codigo = Valor(c.coluna);
    if (String(c.coluna) == "FAIXA" || String(c.coluna) == "ETIQUETA") codigo = Trim(codigo);
    if (!codigo.empty()) {
      if (!Registrado(Busca(*this, c), codigo)) {
        Mensagem(c.mensagem, this->*c.edit);
        Campo(c.coluna)->SetAsString("");
      }
    } else if (!c.flag || this->*c.flag) {
      (this->*c.pesquisa)->AbrePesquisa();
    }
    return;
  }
}

// A search of the main tab or of the combinations writes the chosen row into its column.
void TfmSPProduto::PesquisaFecha(TObject* Sender) {
  auto* p = dynamic_cast<TPesquisa*>(Sender);
  if (!p) return;
  if (p == PqApl || p == pqMalha || p == pqParte) {
    const String valor = p->RetornoPesquisa("DESCRICAO").AsString();
    if (valor.empty()) return;
    TVXTable* comb = Tabela->TbCombSP;
    if (comb->State() != dsInsert && comb->State() != dsEdit) comb->Edit();
    comb->FieldByName(p == PqApl ? "DESCRICAO" : p == pqMalha ? "MALHA" : "PARTE")->SetAsString(valor);
    return;
  }
  if (!EmEdicao()) return;
  if (p == PqEstilista) {
    const String nome = p->RetornoPesquisa("NOME").AsString();
    if (!nome.empty()) Campo("ESTILISTA")->SetAsString(Copy(nome, 1, 30));
    return;
  }
  for (const TCampo& c : kCampos)
    if (p == this->*c.pesquisa) EscreveEscolhido(Busca(*this, c));
}

// F4 in the combinations: the search of the column.
void TfmSPProduto::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F4 || DBGrid1->ReadOnly()) return;
  TField* f = DBGrid1->SelectedField();
  if (!f) return;
  Key = 0;
  const String nome = UpperCase(f->FieldName());
  if (nome == "DESCRICAO") PqApl->AbrePesquisa();
  else if (nome == "MALHA") pqMalha->AbrePesquisa();
  else if (nome == "PARTE") pqParte->AbrePesquisa();
}
