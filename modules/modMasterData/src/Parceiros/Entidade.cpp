#include "Entidade.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

#include "Cep.h"
#include "DadosParceiros.h"
#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Cep.h"
#include "Funcoes/Entidade.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Credito.h"
#include "Pesquisa.h"
#include "SReport.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/chart.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using parceiros::Texto;

VX_LAYOUT(TFmEntidade,
          VX_MEMBERS(PageControl, TabDados, TabAuxiliares, TabContatos, TabObs, PainelDados, PainelAuxiliares,
                     PainelControle, PainelConfirma, PainelMotivo, PainelContato, SpeedButton1, SpeedButton2,
                     SpeedButton3, SpeedButton4, Btincluir, BtnAltera, BitBtn5, BtExcluir, BitBtn6, BtSaida, SbConfirmar,
                     SbDesistir, EdtCodigo, EdtNome, EdtFantasia, EdtCNPJ, EdtInscricao, EdtTelefone, EdtFAx, EdtEmail,
                     RgTipo, DBCheckBox1, DBCheckBox2, EdtCodMot, CbCliente, CbFornecedor, cbFaccao, cbProspect,
                     EdtCodPais, EdtCodGrupo, EdtNomePais, EdtDescGrupo, EdtCep, EdtEndereco, EdtNunero,
                     EDTCOMPLEMENTO, EdtBairro, EdtCidade, EdtUF, EdtCepEnt, EdtEndEnt, EdtNumEnt, EdtCompEnt,
                     EdtBairroEnt, EdtCNPJEnt, EdtInscEnt, EdtCidEnt, EdtUFEnt, EdtCepCob, EdtEndCob, EdtNumCob,
                     EdtBairroCob, EdtCNPJCob, EdtInscCob, DBEdit13, EdtCidCob, EdtUFCob, SbAtualizaEntrega,
                     SbAtualizaCobranca, PqCep, PqCepEntrega, PqCepCobranca, PqEntidade, PqGrupo, Pqrep, EdtCredito,
                     EdtCodRep, DBEdit6, DBEdit7, EdtNomeRep, EdtPgt1, EdtPgt2, EdtPgt3, EdtPgt4, EdtPgt5, EdtPgt6,
                     EdtPgt7, EdtPgt8, EdtPgt9, EdtPgt10, EdtPgt11, EdtPgt12, CbTributacao, CBCif, CBRedCif,
                     TbContato, DsContato, GridContato, MMTextoContato, MmObs, DBMemo1, DBMemo2, sbAddContato,
                     sbDelContato, btnReceita, SpeedButton9, BtnEndereco, EdtCodTipo, EdtCodAtvd, EdtTab, EdtCodNat, EdtCodTran, EdtCodRed, EdtCodClasse,
                     EdtCodBan, EdtCodHis, edtSitDuplicata, DBEdit27, DBEdit1, DBEdit9, DBEdit10, EdtDescTipo,
                     EdtDescAtvd, EdtDescMot, EdtDescTab, EdtDescNat, EdtNomeTrans, EdtDescRed, EdtDescClasse,
                     EdtNomeBan, EdtDesHist, edtDescSituacao, Edit2, Edit1, PqTipo, PqAtividade, PqMotivo, PqPais,
                     PqTab, PqNatureza, PqTransp, PqRedesp, PqClasse, PqBanco, PqHistorico, PqASituacao, PqContaCont,
                     PqContaCont2, PqConta, Label21, CdsCert, DsCert, VXDBGrid1, RgComp, CbSexo)
          VX_HANDLERS(FormCreate, FormClose, FormCloseQuery, FormKeyPress, SpeedButton1Click, SpeedButton2Click,
                      SpeedButton3Click, SpeedButton4Click, BtincluirClick, BtnAlteraClick, BitBtn5Click,
                      BtExcluirClick, BitBtn6Click, BtSaidaClick, SbConfirmarClick, SbDesistirClick, EdtCodigoChange,
                      EdtCodigoExit, EdtCNPJExit, EdtInscricaoExit, EdtCreditoExit, PqEntidadeFechaPesquisa, RgTipoClick,
                      CbTributacaoChange, CbClienteClick, CbFornecedorClick, cbFaccaoClick, cbProspectClick,
                      DBCheckBox1Click, DBCheckBox2Click, EdtCodGrupoChange, EdtCodPaisChange, EdtCodRepChange,
                      EdtCodRepExit, PqGrupoFechaPesquisa, PqrepFechaPesquisa, EdtCepChange, EdtCepEntChange,
                      EdtCepCobChange, EdtCepExit, EdtCepEntExit, EdtCepCobExit, PqCepFechaPesquisa,
                      PqCepEntregaFechaPesquisa, PqCepCobrancaFechaPesquisa, EdtEnderecoExit, EdtBairroExit,
                      EdtNuneroExit, EDTCOMPLEMENTOExit, SbAtualizaEntregaClick, SbAtualizaCobrancaClick,
                      sbAddContatoClick, sbDelContatoClick,
                      SpeedButton10Click, EdtCNPJEntExit, EdtCNPJCobExit, SpeedButton9Click, BtnEnderecoClick, CodigoChange, CodigoExit, PqCodigoFechaPesquisa,
                      PqContaFechaPesquisa, DBCheckBox2MouseUp, FormKeyDown, Label21Click)
          // pages "Acesso", "Histórico" and "Documentos"
          VX_MEMBERS(TabAcesso, EdtNomeEnt, EdtCodCidEnt, Edit6, EdtContEnt, EdtTipoCli, EdtDescTipoCli, edtCodGrupoCli,
                     edtDescGrupoCli, PqCidadeEnt, PqTipoCli, PqGrupoCli, CbUfEnt, cbAcessoTributacao, CbTipoPessoa,
                     RgAtivo, RgBloq, RgTipoCons, RgOrdemCons, DtCadInicio, DtCadFinal, DtSemCompDe, DtSemCompAte,
                     DtComCompDe, DtComCompAte, BitBtn9, TbConsulta, DsConsulta, DBGrid1, QryConsulta, PopupConsulta,
                     RegistrarContato1, TabHistorico, DtIni, DtFin, RgSituacao, RgOrdem, cbEmpresas, dtAnalise,
                     DtPrevAnalise, BitBtn2, BitBtn3, BitBtn4, BitBtn8, BitBtn7, BitBtn1, BitBtn10, SpeedButton5,
                     SpeedButton6, PageControl1, TabRelatorios, TabGraficos, TabTabela, prPreviewPanel1, PainelGraficos,
                     PainelGraficos2, DBChart1, DBChart2, DBChart3, DBChart4, DBGrid2, QryRel, DsRel, prReport,
                     TbVozuvMes, TbReceberMes, TbVozuvGrupo, TbVozuvProd, TabDocumentos, PainelArquivos, SpeedButton7,
                     SpeedButton8, TbArquivos, DsArquivos, VXDBGrid2, PopupMenu1, Renomear1, BtnImprimir)
          VX_HANDLERS(BitBtn9Click, DBGrid1DrawColumnCell, DBGrid1DblClick, RegistrarContato1Click,
                      PqCidadeEntFechaPesquisa, EdtCodCidEntChange, PqTipoCliFechaPesquisa, EdtTipoCliChange,
                      PqGrupoCliFechaPesquisa, edtCodGrupoCliChange, BitBtn2Click, BitBtn3Click, BitBtn4Click,
                      BitBtn8Click, BitBtn7Click, BitBtn1Click, BitBtn10Click, PageControl1Change, PageControlChange,
                      PageControl1Resize, SpeedButton5Click, SpeedButton6Click, SpeedButton7Click, SpeedButton8Click,
                      Renomear1Click, PopupMenu1Popup, VXDBGrid2DblClick, BtnImprimirClick))

namespace {

const char* const kTela = "CADASTRO DE CLIENTE";
const char* const kMascaraCnpj = "##.###.###/####-##";
const char* const kMascaraCpf = "###.###.###-##";
const char* const kRegimes = "ANDSPCM";
const char* const kRegimesParametro = "ANDSCM";  // the regimes a parameter may give

// Contact roles: the stored TIPO is the first character of the item.
const std::array<const char*, 7> kPapeis = {"1 - Diretoria", "2 - Comercial",       "3 - Financeiro", "4 - NFe",
                                            "5 - Outro",     "6 - Compras", "7 - Desenvolvimento"};

// Tables whose rows keep a partner, in test order.
struct Referencia {
  const char* raiz;
  const char* coluna;
  const char* mensagem;
};
const Referencia kReferencias[] = {
    {"FACCAO", "CODCLI", "Entidade possui registros na facção. Impossível continuar."},
    {"PAGTO", "CODCRE", "Entidade possui contas a pagar. Impossível continuar."},
    {"RECEBER", "CODCLI", "Entidade possui contas a receber. Impossível continuar."},
    {"PEDIDO", "CODCLI", "Entidade possui pedidos. Impossível continuar."},
    {"CHEQUE_PRE", "FORNECEDOR", "Entidade possui cheques. Impossível continuar."},
    {"COMPRA", "CODFOR", "Entidade possui ordens de compra. Impossível continuar."},
    {"MATERIAL", "CODCLI", "Entidade possui materiais. Impossível continuar."},
    {"PRODUTO", "CODCLI", "Entidade possui produtos. Impossível continuar."},
    {"VOZUV", "CODCLI", "Entidade possui vendas. Impossível continuar."},
};

String SemApostrofo(const String& s) { return StringReplace(s, "'", ""); }

// Restores the company override of DBLocal however the block is left.
struct EmpresaDe {
  explicit EmpresaDe(const String& sufixo) : antes(Funcoes::vEmpresa_Atual) { Funcoes::vEmpresa_Atual = sufixo; }
  ~EmpresaDe() { Funcoes::vEmpresa_Atual = antes; }
  String antes;
};

}  // namespace

TFmEntidade::TFmEntidade(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }
TFmEntidade::~TFmEntidade() = default;

void TFmEntidade::BeforeDestruction() {
  TForm::BeforeDestruction();
  if (tb_) RemoveFreeNotification(tb_);
  tb_ = nullptr;
}

TDataSet* TFmEntidade::Dados() const { return tb_; }

// The data module may be freed before the screen (the application's end): its table is then let go.
void TFmEntidade::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == tb_) tb_ = nullptr;
}

bool TFmEntidade::EmEntrada() const {
  TDataSet* d = Dados();
  return d && (d->State() == dsInsert || d->State() == dsEdit);
}

int TFmEntidade::Mensagem(const String& texto, unsigned flags) { return Application->MessageBox(texto, Caption(), flags); }

// Shows the page holding the control, then focuses it when it can take it.
void TFmEntidade::Foca(TWinControl* c) {
  if (!c) return;
  for (TControl* p = c->Parent(); p; p = p->Parent())
    if (auto* aba = dynamic_cast<TTabSheet*>(p)) {
      PageControl->SetActivePage(aba);
      break;
    }
  if (c->CanFocus()) SetActiveControl(c);
}

void TFmEntidade::FormCreate(TObject*) {
  TbContato->FieldDefs().Add("Nome", ftString, 50);
  TbContato->FieldDefs().Add("Telefone", ftString, 30);
  TbContato->FieldDefs().Add("Email", ftString, 50);
  TbContato->FieldDefs().Add("DtNasc", ftDate);
  TbContato->FieldDefs().Add("Obs", ftString, 50);
  TbContato->FieldDefs().Add("Texto", ftMemo);
  TbContato->FieldDefs().Add("Tipo", ftString, 15);
  TbContato->FieldDefs().Add("Ordem", ftInteger);
  TbContato->CreateDataSet();
  PreparaCodigos();
  Tabela->AbreTabela("tbCep");
  Tabela->AbreTabela("TbEntidade");
  tb_ = Tabela->TbEntidade;
  FreeNotification(tb_);
  RecComissoes = std::make_unique<TRecComissoes>(ctCliente);
  const String ent = Funcoes::DBLocal("ENTIDADE"), cep = Funcoes::DBLocal("CADCEP"), cid = Funcoes::DBLocal("CIDADE"),
               grupo = Funcoes::DBLocal("GRUPO_CLI");
  PqEntidade->BuscaSQL().SetText(
      "SELECT * FROM (SELECT E.NOME, E.CODCLI, E.CNPJ, E.INSCRICAO, C.NOME_CID, C.COD_EST, E.FANTASIA, E.TELEFONE, "
      "E.EMAIL, E.BAIRRO_COB, G.DESCRICAO, E.CEP FROM " + ent + " E LEFT JOIN " + cep +
      " P ON (P.CEP = E.CEP) LEFT JOIN " + cid + " C ON (C.COD_CID = P.COD_CID) LEFT JOIN " + grupo +
      " G ON (G.CODIGO = E.GRUPO)) PESQUISA WHERE 1 = 1");
  const String buscaCep = "SELECT * FROM (SELECT P.CEP, P.LOGR_CEP, P.BAIRRO, C.NOME_CID, C.COD_EST FROM " + cep +
                          " P LEFT JOIN " + cid + " C ON (C.COD_CID = P.COD_CID)) PESQUISA WHERE 1 = 1";
  for (TPesquisa* p : {PqCep, PqCepEntrega, PqCepCobranca}) p->BuscaSQL().SetText(buscaCep);
  IniciaPaginas();
  RgTipoClick(RgTipo);
  PageControl->SetActivePage(TabDados);
  BarraConfirma(false);
  EdtCodigoChange(EdtCodigo);
}

void TFmEntidade::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  RecComissoes.reset();
  FechaPaginas();
  if (tb_) {
    RemoveFreeNotification(tb_);
    tb_ = nullptr;
    Tabela->FechaTabela("TbEntidade");
    Tabela->FechaTabela("tbCep");
  }
}

void TFmEntidade::FormCloseQuery(TObject*, bool& CanClose) {
  if (!PainelConfirma->Visible()) return;
  if (Mensagem("Inclusão/Alteração do cliente em andamento.\nDeseja abandonar as alterações?",
               MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) {
    CanClose = false;
    return;
  }
  PageControl->SetActivePage(TabDados);
  SbDesistirClick(SbDesistir);
}

void TFmEntidade::FormKeyPress(TObject*, char32_t& Key) { Key = Funcoes::pSetFocus(this, Key); }

void TFmEntidade::SpeedButton1Click(TObject*) { Dados()->First(); }
void TFmEntidade::SpeedButton2Click(TObject*) { Dados()->Prior(); }
void TFmEntidade::SpeedButton3Click(TObject*) { Dados()->Next(); }
void TFmEntidade::SpeedButton4Click(TObject*) { Dados()->Last(); }
void TFmEntidade::BtSaidaClick(TObject*) { Close(); }

// The customer relationship screen, filtered on this partner.
void TFmEntidade::BitBtn6Click(TObject*) {
  Funcoes::Carrega_Form("modMasterData", "TfmContatoMov", "", false, true);
  auto* tela = Application->FindComponent("fmContatoMov");
  auto* filtro = tela ? dynamic_cast<TEdit*>(tela->FindComponent("edtACliente")) : nullptr;
  if (filtro) filtro->SetText(Dados()->FieldByName("CODCLI")->AsString());
}

void TFmEntidade::BarraConfirma(bool entrada) {
  PainelDados->SetEnabled(entrada);
  PainelAuxiliares->SetEnabled(entrada);
  GridContato->SetEnabled(entrada);
  PainelContato->SetEnabled(entrada);
  VXDBGrid1->SetEnabled(entrada);
  for (TDBMemo* m : {MMTextoContato, MmObs, DBMemo1, DBMemo2}) m->SetReadOnly(!entrada);
  PaginasEmEntrada(entrada);
  PainelConfirma->SetVisible(entrada);
  PainelControle->SetVisible(!entrada);
}

// ---------------------------------------------------------------- browsing

void TFmEntidade::EdtCodigoChange(TObject*) {
  TDataSet* d = Dados();
  if (d && d->State() == dsInsert && !Trim(EdtCodigo->Text()).empty()) return CarregaCertificados();
  if (Tag != 0 || !d || !d->Active() || d->State() != dsBrowse) return;
  Tag = 1;
  sCodCli = d->FieldByName("CODCLI")->AsString();
  d->DisableControls();
  d->Refresh();
  if (!sCodCli.empty()) d->Locate("CODCLI", Variant(sCodCli));
  d->EnableControls();
  Tag = 0;
  MostraTipos();
  PainelMotivo->SetVisible(d->FieldByName("ATIVO")->AsString() == "N" || d->FieldByName("BLOQUEIO")->AsString() == "S");
  BuscaCondicao(d->FieldByName("CONDICAO")->AsString());
  CarregaContatos();
  CarregaCertificados();
  CarregaComissoes();
  for (auto [combo, coluna] : {std::pair{CBCif, "CIF"}, std::pair{CBRedCif, "REDESP_CIF"}}) {
    const int i = StrToIntDef(Trim(d->FieldByName(coluna)->AsString()), 0);
    combo->SetItemIndex(i >= 1 && i <= 6 ? i : 0);
  }
  const String sexo = Trim(d->FieldByName("SEXO")->AsString());
  CbSexo->SetItemIndex(sexo == "M" ? 0 : sexo == "F" ? 1 : -1);
  const String regime = Trim(d->FieldByName("SIMPLES")->AsString());
  CbTributacao->SetText(regime);
  CbTributacaoChange(CbTributacao);
  RgTipoClick(RgTipo);
  for (auto [cep, cid, uf] : {std::tuple{EdtCep, EdtCidade, EdtUF}, std::tuple{EdtCepEnt, EdtCidEnt, EdtUFEnt},
                              std::tuple{EdtCepCob, EdtCidCob, EdtUFCob}})
    MostraCidade(cep->Text(), cid, uf);
  MostraDescricoes();
  MostraPaginas();
}

void TFmEntidade::CarregaComissoes() {
  if (!RecComissoes || !Dados()) return;
  const String codigo = Dados()->FieldByName("CODCLI")->AsString();
  RecComissoes->Comissoes().EmptyDataSet();
  RecComissoes->SetCodigo(codigo);
  RecComissoes->CodCli = codigo;
  RecComissoes->CodRep = Dados()->FieldByName("CODREP")->AsString();
  if (!codigo.empty()) RecComissoes->BuscaComissoes(false);
}

void TFmEntidade::MostraTipos() {
  const String tipos = Dados() ? Dados()->FieldByName("TIPO_ENTIDADE")->AsString() : String();
  CbCliente->SetChecked(tipos.find('C') != String::npos);
  CbFornecedor->SetChecked(tipos.find('F') != String::npos);
  cbFaccao->SetChecked(tipos.find('T') != String::npos);
  cbProspect->SetChecked(tipos.find('P') != String::npos);
  ControlaTipoEntidade();
}

String TFmEntidade::TiposMarcados() const {
  if (cbProspect->Checked()) return "P";
  return String(CbCliente->Checked() ? "C" : "") + (CbFornecedor->Checked() ? "F" : "") + (cbFaccao->Checked() ? "T" : "");
}

void TFmEntidade::ControlaTipoEntidade() {
  const bool outros = CbCliente->Checked() || CbFornecedor->Checked() || cbFaccao->Checked();
  cbProspect->SetEnabled(!outros);
  for (TCheckBox* c : {CbCliente, CbFornecedor, cbFaccao}) c->SetEnabled(!cbProspect->Checked());
}

void TFmEntidade::CbClienteClick(TObject*) { ControlaTipoEntidade(); }
void TFmEntidade::CbFornecedorClick(TObject*) { ControlaTipoEntidade(); }
void TFmEntidade::cbFaccaoClick(TObject*) { ControlaTipoEntidade(); }
void TFmEntidade::cbProspectClick(TObject*) { ControlaTipoEntidade(); }

// The tax id's mask, the personal data and the tax-id look-up follow the person type.
void TFmEntidade::RgTipoClick(TObject*) {
  if (!Dados()) return;
  const bool empresa = RgTipo->Value() == "2" || (RgTipo->Value().empty() && RgTipo->ItemIndex() == 1);
  Dados()->FieldByName("CNPJ")->SetEditMask(empresa ? kMascaraCnpj : kMascaraCpf);
  btnReceita->SetEnabled(empresa);
  RgComp->SetVisible(!empresa);
}

// A typed letter selects its regime; any other text empties the combo.
void TFmEntidade::CbTributacaoChange(TObject*) {
  const String texto = CbTributacao->Text();
  const char letra = texto.empty() ? '\0' : char(std::toupper((unsigned char)texto[0]));
  const char* p = letra ? std::strchr(kRegimes, letra) : nullptr;
  if (!p) {
    if (!texto.empty() || CbTributacao->ItemIndex() >= 0) CbTributacao->SetItemIndex(-1);
    return;
  }
  const int i = int(p - kRegimes);
  if (CbTributacao->ItemIndex() != i) CbTributacao->SetItemIndex(i);
}

void TFmEntidade::DBCheckBox1Click(TObject*) {
  if (!EmEntrada()) return;
  if (DBCheckBox1->Checked()) {
    Dados()->FieldByName("COD_MOT")->Clear();
    PainelMotivo->SetVisible(DBCheckBox2->Checked());
  } else {
    PainelMotivo->SetVisible(true);
  }
}

void TFmEntidade::DBCheckBox2Click(TObject*) {
  if (!EmEntrada()) return;
  if (!DBCheckBox2->Checked()) {
    Dados()->FieldByName("COD_MOT")->Clear();
    PainelMotivo->SetVisible(!DBCheckBox1->Checked());
  } else {
    PainelMotivo->SetVisible(true);
  }
}

void TFmEntidade::BitBtn5Click(TObject*) { PqEntidade->AbrePesquisa(); }

void TFmEntidade::PqEntidadeFechaPesquisa(TObject*) {
  const String codigo = PqEntidade->RetornoPesquisa("CODCLI").AsString();
  if (!codigo.empty()) Dados()->Locate("CODCLI", Variant(codigo));
  RgTipoClick(RgTipo);
}

// ---------------------------------------------------------------- descriptions of codes

void TFmEntidade::EdtCodGrupoChange(TObject*) {
  if (!Dados()) return;
  EdtDescGrupo->SetText(parceiros::Descricao("GRUPO_CLI", "CODIGO", "DESCRICAO", EdtCodGrupo->Text()));
}

void TFmEntidade::EdtCodPaisChange(TObject*) {
  if (!Dados()) return;
  EdtNomePais->SetText(parceiros::Descricao("PAIS", "COD_PAIS", "NOME_PAIS", EdtCodPais->Text()));
}

void TFmEntidade::EdtCodRepChange(TObject*) {
  if (!Dados()) return;
  EdtNomeRep->SetText(parceiros::Descricao("REPRESEN", "CODREP", "NOME", EdtCodRep->Text()));
}

// A registered representative gives its rates; an inactive one must be confirmed.
void TFmEntidade::EdtCodRepExit(TObject*) {
  if (!EmEntrada()) return;
  const String c = Trim(EdtCodRep->Text());
  if (c.empty()) return;
  auto r = parceiros::Consulta("SELECT COMISSAO, COMISSAO2, ATIVO FROM " + Funcoes::DBLocal("REPRESEN") +
                                   " WHERE CODREP = :C",
                               {{"C", c}});
  if (r.empty()) return;
  Dados()->FieldByName("COM1")->SetAsFloat(r[0][0].IsNull() ? 0 : r[0][0].AsFloat());
  Dados()->FieldByName("COM2")->SetAsFloat(r[0][1].IsNull() ? 0 : r[0][1].AsFloat());
  if (Texto(r[0][2]) == "N" &&
      Mensagem("Representante inativo. Deseja Continuar?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) {
    Dados()->FieldByName("CODREP")->Clear();
    Foca(EdtCodRep);
  }
}

void TFmEntidade::PqGrupoFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("GRUPO")->SetAsString(PqGrupo->RetornoPesquisa("CODIGO").AsString());
}

void TFmEntidade::PqrepFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("CODREP")->SetAsString(Pqrep->RetornoPesquisa("CODREP").AsString());
}

// ---------------------------------------------------------------- include, alter, cancel

void TFmEntidade::BtincluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  PageControl->SetActivePage(TabDados);
  BarraConfirma(true);
  TDataSet* d = Dados();
  d->Append();
  d->FieldByName("ATIVO")->SetAsString("S");
  d->FieldByName("BLOQUEIO")->SetAsString("N");
  d->FieldByName("TIPO")->SetAsString("2");
  d->FieldByName("CREDITO")->SetAsFloat(0);
  creditoLido_ = 0;
  RgTipoClick(RgTipo);
  for (TCheckBox* c : {CbCliente, CbFornecedor, cbFaccao, cbProspect}) c->SetChecked(false);
  ControlaTipoEntidade();
  for (TEdit* e : {EdtCidade, EdtUF, EdtCidEnt, EdtUFEnt, EdtCidCob, EdtUFCob}) e->SetText("");
  CbSexo->SetItemIndex(-1);
  d->FieldByName("DATA_CAD")->SetAsDateTime(Now());
  const String frete = Trim(Funcoes::BuscaParametro("FAT", 30));
  CBCif->SetItemIndex(frete == "C" ? 1 : frete == "S" ? 3 : 2);
  CBRedCif->SetItemIndex(0);
  BuscaCondicao("");
  TbContato->EmptyDataSet();
  CdsCert->EmptyDataSet();
  TbArquivos->EmptyDataSet();
  RecComissoes->Comissoes().EmptyDataSet();
  RecComissoes->SetCodigo("");
  const String obs = parceiros::Valor("SELECT DESCRICAO5 FROM " + Funcoes::DBLocal("SOLUCAO") + " WHERE VARIAVEL = :V",
                                      {{"V", String("CLIENTE")}});
  if (!obs.empty()) d->FieldByName("OBS")->SetAsString(obs);
  if (EdtCodigo->CanFocus()) SetActiveControl(EdtCodigo);
  if (Trim(d->FieldByName("SIMPLES")->AsString()).empty()) {
    String regime = UpperCase(Trim(Funcoes::BuscaParametro("FAT", 220)));
    if (regime.empty()) regime = "A";
    d->FieldByName("SIMPLES")->SetAsString(regime.substr(0, 1));
    CbTributacao->SetText(regime.substr(0, 1));
    CbTributacaoChange(CbTributacao);
  }
}

void TFmEntidade::BtnAlteraClick(TObject*) {
  TDataSet* d = Dados();
  if (d->IsEmpty()) return;
  if (d->FieldByName("BLOQUEIO")->AsString() == "S" && !Funcoes::Acessa(ClassName(), 'A', "1")) return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  CarregaComissoes();
  creditoLido_ = d->FieldByName("CREDITO")->AsFloat();
  d->Edit();
  EdtCodigo->SetEnabled(false);
  BarraConfirma(true);
}

void TFmEntidade::SbDesistirClick(TObject*) {
  Dados()->Cancel();
  EdtCodigo->SetEnabled(true);
  BarraConfirma(false);
  EdtCodigoChange(EdtCodigo);
}

// An empty code takes the next one; a code that exists shows that partner instead of the new row.
void TFmEntidade::EdtCodigoExit(TObject*) {
  TDataSet* d = Dados();
  if (!d || d->State() != dsInsert || FocusTarget() == SbDesistir) return;
  const String codigo = Trim(EdtCodigo->Text());
  if (codigo.empty()) {
    d->FieldByName("CODCLI")->SetAsString(Funcoes::Proximo("ENTIDADE", "CODCLI", 5));
    return;
  }
  if (!Funcoes::ExisteChave("ENTIDADE", "CODCLI", codigo)) return;
  SbDesistirClick(SbDesistir);
  d->Locate("CODCLI", Variant(codigo));
  EdtCodigoChange(EdtCodigo);
}

// The tax id: printed invoices keep it; a duplicate is refused; a wrong check digit must be confirmed.
void TFmEntidade::EdtCNPJExit(TObject*) {
  TDataSet* d = Dados();
  if (!EmEntrada() || FocusTarget() == SbDesistir) return;
  TField* cnpj = d->FieldByName("CNPJ");
  const String codigo = d->FieldByName("CODCLI")->AsString();
  const String texto = Trim(EdtCNPJ->Text());
  if (d->State() == dsEdit) {
    const String gravado = parceiros::Valor("SELECT CNPJ FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C",
                                            {{"C", codigo}});
    if (gravado != texto && Funcoes::EntidadeComNotaImpressa(codigo)) {
      Mensagem("Cliente possui Notas Emitidas. Operação Abortada.", MB_ICONINFORMATION);
      cnpj->SetAsString(gravado);
      Foca(EdtCNPJ);
      return;
    }
  }
  const bool empresa = d->FieldByName("TIPO")->AsString() == "2";
  if (!Funcoes::CnpjAusente(texto) && Funcoes::OutraEntidadeComCnpj(texto, codigo)) {
    Mensagem("Entidade já cadastrada.", MB_ICONINFORMATION);
    Foca(EdtCNPJ);
    return;
  }
  d->FieldByName("CNPJ_COB")->SetAsString(texto);
  d->FieldByName("CNPJ_ENT")->SetAsString(texto);
  if (Funcoes::DocumentoEntidadeValido(empresa ? "2" : "1", texto, Trim(EdtUF->Text()))) return;
  if (Mensagem(empresa ? "CNPJ Inválido. Deseja continuar?" : "CPF Inválido. Deseja continuar?",
               MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
    Foca(EdtCNPJ);
}

void TFmEntidade::EdtInscricaoExit(TObject*) {
  TDataSet* d = Dados();
  if (!EmEntrada() || FocusTarget() == SbDesistir) return;
  const String inscricao = Trim(EdtInscricao->Text());
  if (inscricao.empty() && d->FieldByName("TIPO")->AsString() == "2") {
    if (Mensagem("Inscrição Estadual Inválida. Deseja continuar?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES)
      d->FieldByName("INSCRICAO")->SetAsString(" ");
    else
      Foca(EdtInscricao);
    return;
  }
  if (d->State() == dsInsert) {
    d->FieldByName("INSC_COB")->SetAsString(d->FieldByName("INSCRICAO")->AsString());
    d->FieldByName("INSC_ENT")->SetAsString(d->FieldByName("INSCRICAO")->AsString());
  }
}

// A credit above the user's limit goes back to what the row held.
void TFmEntidade::EdtCreditoExit(TObject*) {
  if (!EmEntrada() || FocusTarget() == SbDesistir) return;
  Dados()->UpdateRecord();
  TField* credito = Dados()->FieldByName("CREDITO");
  if (!Funcoes::ValidaLimiteUsuario("1", credito->AsFloat(), true, false)) credito->SetAsFloat(creditoLido_);
}

// ---------------------------------------------------------------- confirm and delete

bool TFmEntidade::ValidaCadastro() {
  TDataSet* d = Dados();
  auto campo = [&](const char* c) { return d->FieldByName(c)->AsString(); };
  Funcoes::TDadosEntidade e;
  e.Cliente = CbCliente->Checked();
  e.Fornecedor = CbFornecedor->Checked();
  e.Terceiros = cbFaccao->Checked();
  e.Prospect = cbProspect->Checked();
  e.CodCli = campo("CODCLI");
  e.Nome = campo("NOME");
  e.CodPais = EdtCodPais->Text();
  e.Grupo = EdtCodGrupo->Text();
  e.Inscricao = EdtInscricao->Text();
  e.ContaC = campo("CONTAC");
  e.ContaD = campo("CONTAD");
  e.Tipo = campo("TIPO");
  e.Cnpj = campo("CNPJ");
  e.Telefone = campo("TELEFONE");
  e.Email = campo("EMAIL");
  e.Cep = EdtCep->Text();
  e.Endereco = campo("ENDERECO");
  e.Bairro = campo("BAIRRO");
  e.CepEnt = campo("CEP_ENT");
  e.EndEnt = campo("END_ENT");
  e.BairroEnt = campo("BAIRRO_ENT");
  e.CepCob = campo("CEP_COB");
  e.EndCob = campo("END_COB");
  e.BairroCob = campo("BAIRRO_COB");
  if (TbContato->State() == dsInsert || TbContato->State() == dsEdit) TbContato->Post();
  for (TbContato->First(); !TbContato->Eof(); TbContato->Next())
    e.EmailsContatos.push_back(TbContato->FieldByName("Email")->AsString());
  auto recusa = Funcoes::ValidaEntidade(e, [this] {
    return Mensagem("Inscrição Estadual Inválida.\nDeseja continuar mesmo assim?",
                    MB_YESNO | MB_DEFBUTTON2 | MB_ICONINFORMATION) == IDYES;
  });
  if (!recusa) return true;
  if (!recusa->Mensagem.empty()) Mensagem(recusa->Mensagem, MB_ICONINFORMATION);
  if (recusa->Foco == "Contatos") {
    PageControl->SetActivePage(TabContatos);
    if (GridContato->CanFocus()) SetActiveControl(GridContato);
  } else if (recusa->Foco == "EdtCodigo") {
    EdtCodigo->SetEnabled(true);
    Foca(EdtCodigo);
  } else if (!recusa->Foco.empty()) {
    Foca(dynamic_cast<TWinControl*>(FindComponent(recusa->Foco)));
  }
  return false;
}

// Checks, then the audit row, the payment days, the contacts, the commissions and the partner's row
// as one operation: a failure leaves none of them and keeps the entry open with the user's input.
void TFmEntidade::SbConfirmarClick(TObject*) {
  TDataSet* d = Dados();
  PageControl->SetActivePage(TabDados);
  d->UpdateRecord();
  if (!ValidaCadastro()) return;
  if (Trim(CbTributacao->Text()).empty()) {
    const String regime = UpperCase(Trim(Funcoes::BuscaParametro("FAT", 220)));
    if (regime.size() == 1 && std::strchr(kRegimesParametro, regime[0])) d->FieldByName("SIMPLES")->SetAsString(regime);
  } else {
    d->FieldByName("SIMPLES")->SetAsString(UpperCase(CbTributacao->Text().substr(0, 1)));
  }
  const bool inserindo = d->State() == dsInsert;
  const String codigo = d->FieldByName("CODCLI")->AsString();
  String texto = String(inserindo ? "INCLUSAO ENTIDADE CODIGO: " : "ALTERACAO ENTIDADE CODIGO: ") + codigo +
                 " CREDITO: " + EdtCredito->Text() + " TIPO: " + d->FieldByName("SIT_CLI")->AsString() +
                 " ATIVO: " + (DBCheckBox1->Checked() ? "S" : "N") + " BLOQUEADO: " +
                 (DBCheckBox2->Checked() ? "S" : "N") + " CEP: " + EdtCep->Text() + " TRIB: " +
                 CbTributacao->Text().substr(0, 1) + " TIPO PESSOA: " + d->FieldByName("TIPO")->AsString();
  texto = texto.substr(0, 150);
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    const auto operacao = inserindo ? Funcoes::oplInclusao : Funcoes::oplAlteracao;
    Funcoes::GeraLog(kTela, texto, operacao, codigo);
    GravaCondicoes();
    GravaContatos();
    GravaCertificados();
    if (RecComissoes->Codigo() != codigo) {
      RecComissoes->Comissoes().EmptyDataSet();
      RecComissoes->SetCodigo(codigo);
      RecComissoes->CodCli = codigo;
      RecComissoes->BuscaComissoes(false);
    }
    const String rep = Trim(d->FieldByName("CODREP")->AsString());
    if (!rep.empty()) {
      TClientDataSet& c = RecComissoes->Comissoes();
      RecComissoes->CodRep = rep;
      c.First();
      if (c.Locate("CODREP", Variant(rep)))
        c.Edit();
      else if (c.IsEmpty())
        c.Append();
      else {
        c.First();
        c.Edit();
      }
      c.FieldByName("CODREP")->SetAsString(rep);
      c.FieldByName("COM1")->SetAsFloat(d->FieldByName("COM1")->AsFloat());
      c.FieldByName("COM2")->SetAsFloat(d->FieldByName("COM2")->AsFloat());
      c.Post();
    }
    RecComissoes->GravarDados();
    RecComissoes->Comissoes().EmptyDataSet();
    for (const char* col : {"NOME", "FANTASIA", "EMAIL", "TELEFONE", "FAX", "BAIRRO", "BAIRRO_ENT", "BAIRRO_COB",
                            "ENDERECO", "END_COB", "END_ENT", "COMPLEMENTO", "COMP_ENT"}) {
      TField* f = d->FieldByName(col);
      if (!f->IsNull()) f->SetAsString(SemApostrofo(f->AsString()));
    }
    for (const char* col : {"END_COB", "END_ENT", "ENDERECO", "NOME"}) {
      TField* f = d->FieldByName(col);
      if (!f->IsNull()) f->SetAsString(Trim(f->AsString()));
    }
    d->FieldByName("SEXO")->SetAsString(CbSexo->ItemIndex() >= 0 ? CbSexo->Text().substr(0, 1) : String());
    d->FieldByName("CIF")->SetAsString(IntToStr(std::max(CBCif->ItemIndex(), 0)));
    d->FieldByName("REDESP_CIF")->SetAsString(IntToStr(std::max(CBRedCif->ItemIndex(), 0)));
    d->FieldByName("DT_ALTERA")->SetAsDateTime(Date());
    d->Post();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    RecComissoes->SetCodigo("");
    Application->ShowException(e);
    return;
  }
  EdtCodigo->SetEnabled(true);
  BarraConfirma(false);
  d->Locate("CODCLI", Variant(codigo));
  EdtCodigoChange(EdtCodigo);
}

bool TFmEntidade::ValidaExclusao() {
  const String codigo = Dados()->FieldByName("CODCLI")->AsString();
  auto refere = [&]() -> const Referencia* {
    for (const Referencia& r : kReferencias)
      if (Funcoes::ExisteChave(r.raiz, r.coluna, codigo)) return &r;
    return nullptr;
  };
  const Referencia* achada = nullptr;
  const bool compartilhada =
      !parceiros::Consulta("SELECT ARQUIVO FROM ARQLOCAL WHERE ARQUIVO LIKE 'ENTIDADE_%'").empty();
  if (compartilhada) {
    // The partner table serves every company: each company's tables are tested.
    for (auto& linha : parceiros::Consulta("SELECT EMP_PAT FROM EMPRESA ORDER BY EMP_PAT")) {
      EmpresaDe empresa(Texto(linha[0]));
      if ((achada = refere())) break;
    }
  } else {
    achada = refere();
  }
  if (!achada) return true;
  Mensagem(achada->mensagem, MB_ICONINFORMATION);
  return false;
}

void TFmEntidade::BtExcluirClick(TObject*) {
  TDataSet* d = Dados();
  if (d->IsEmpty()) return;
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (!ValidaExclusao()) return;
  if (Mensagem("Deseja Realmente excluir este registro?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) return;
  const String codigo = d->FieldByName("CODCLI")->AsString();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::GeraLog(kTela, "EXCLUSAO DA ENTIDADE: " + codigo + "-" + d->FieldByName("NOME")->AsString() + " " +
                                EdtCNPJ->Text(),
                     Funcoes::oplExclusao, codigo);
    d->Delete();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  EdtCodigoChange(EdtCodigo);
}

// ---------------------------------------------------------------- payment days and contacts

TEdit* TFmEntidade::Pgto(int i) const {
  TEdit* const e[] = {EdtPgt1, EdtPgt2, EdtPgt3, EdtPgt4, EdtPgt5, EdtPgt6,
                      EdtPgt7, EdtPgt8, EdtPgt9, EdtPgt10, EdtPgt11, EdtPgt12};
  return e[i];
}

void TFmEntidade::BuscaCondicao(const String& Condicao) {
  for (int i = 0; i < 12; ++i) {
    const size_t pos = size_t(3 * i);
    Pgto(i)->SetText(pos < Condicao.size() ? Condicao.substr(pos, 3) : String());
  }
}

void TFmEntidade::Corrige_NCaracter() {
  for (int i = 0; i < 12; ++i) {
    String t = Pgto(i)->Text();
    while (t.size() < 3) t += ' ';
    Pgto(i)->SetText(t);
  }
}

void TFmEntidade::GravaCondicoes() {
  Corrige_NCaracter();
  String condicao;
  for (int i = 0; i < 12; ++i) condicao += Pgto(i)->Text();
  Dados()->FieldByName("CONDICAO")->SetAsString(condicao);
  Dados()->FieldByName("TIPO_ENTIDADE")->SetAsString(TiposMarcados());
}

void TFmEntidade::CarregaContatos() {
  TbContato->EmptyDataSet();
  const String codigo = Dados() ? Dados()->FieldByName("CODCLI")->AsString() : String();
  if (codigo.empty()) return;
  auto linhas = parceiros::Consulta("SELECT CODCLI, DT_NASC, EMAIL, FONE, NOME, OBS, TEXTO, ORDEM, TIPO FROM " +
                                        Funcoes::DBLocal("CONTATO") + " WHERE CODCLI = :C",
                                    {{"C", codigo}});
  for (auto& l : linhas) {
    TbContato->Append();
    TbContato->FieldByName("Nome")->SetAsString(Texto(l[4]));
    TbContato->FieldByName("Telefone")->SetAsString(Texto(l[3]));
    TbContato->FieldByName("Email")->SetAsString(Texto(l[2]));
    if (!l[1].IsNull() && l[1].AsDateTime() >= 1) TbContato->FieldByName("DtNasc")->SetAsDateTime(l[1].AsDateTime());
    TbContato->FieldByName("Obs")->SetAsString(Texto(l[5]));
    TbContato->FieldByName("Texto")->SetAsString(l[6].IsNull() ? String() : l[6].AsString());
    TbContato->FieldByName("Ordem")->SetAsInteger(l[7].IsNull() ? 0 : l[7].AsInteger());
    const String tipo = Texto(l[8]);
    const int n = StrToIntDef(tipo, 0);
    TbContato->FieldByName("Tipo")->SetAsString(n >= 1 && n <= int(kPapeis.size()) ? String(kPapeis[size_t(n - 1)]) : tipo);
    TbContato->Post();
  }
  TbContato->First();
}

int TFmEntidade::ProximaOrdemContato() {
  const String v = parceiros::Valor("SELECT COALESCE(MAX(ORDEM), 0) FROM " + Funcoes::DBLocal("CONTATO") +
                                        " WHERE CODCLI = :C",
                                    {{"C", Dados()->FieldByName("CODCLI")->AsString()}});
  return StrToIntDef(v, 0) + 1;
}

// Rewrites the partner's contacts: those of this screen keep their order numbers, new ones continue
// after the largest that existed.
// A contact without a birth date gets the zero date, shown empty.
void TFmEntidade::GravaContatos() {
  if (TbContato->State() == dsInsert || TbContato->State() == dsEdit) TbContato->Post();
  const String codigo = Dados()->FieldByName("CODCLI")->AsString();
  const String tabela = Funcoes::DBLocal("CONTATO");
  int proxima = ProximaOrdemContato();
  parceiros::Executa("DELETE FROM " + tabela + " WHERE CODCLI = :C", {{"C", codigo}});
  for (TbContato->First(); !TbContato->Eof(); TbContato->Next()) {
    int ordem = TbContato->FieldByName("Ordem")->AsInteger();
    if (ordem == 0) {
      ordem = proxima++;
      TbContato->Edit();
      TbContato->FieldByName("Ordem")->SetAsInteger(ordem);
      TbContato->Post();
    }
    TField* nasc = TbContato->FieldByName("DtNasc");
    parceiros::Executa("INSERT INTO " + tabela +
                           " (CODCLI, NOME, FONE, EMAIL, DT_NASC, OBS, TEXTO, TIPO, ORDEM) "
                           "VALUES (:CODCLI, :NOME, :FONE, :EMAIL, :DT_NASC, :OBS, :TEXTO, :TIPO, :ORDEM)",
                       {{"CODCLI", codigo},
                        {"NOME", TbContato->FieldByName("Nome")->AsString()},
                        {"FONE", TbContato->FieldByName("Telefone")->AsString()},
                        {"EMAIL", TbContato->FieldByName("Email")->AsString()},
                        {"DT_NASC", Variant::FromDate(nasc->IsNull() ? TDateTime(0) : nasc->AsDateTime())},
                        {"OBS", TbContato->FieldByName("Obs")->AsString()},
                        {"TEXTO", TbContato->FieldByName("Texto")->AsString()},
                        {"TIPO", TbContato->FieldByName("Tipo")->AsString().substr(0, 1)},
                        {"ORDEM", Variant((long long)ordem)}});
  }
}

void TFmEntidade::sbAddContatoClick(TObject*) {
  if (!EmEntrada()) return;
  TbContato->Append();
  TbContato->FieldByName("Ordem")->SetAsInteger(0);
  if (GridContato->CanFocus()) SetActiveControl(GridContato);
}

void TFmEntidade::sbDelContatoClick(TObject*) {
  if (!EmEntrada() || TbContato->IsEmpty()) return;
  if (Mensagem("Deseja realmente excluir este contato?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES)
    TbContato->Delete();
}

// ---------------------------------------------------------------- addresses

void TFmEntidade::MostraCidade(const String& cep, TEdit* cidade, TEdit* uf) {
  const auto [nome, estado] = parceiros::CidadeDoCep(cep);
  cidade->SetText(nome);
  uf->SetText(estado);
}

void TFmEntidade::EdtCepChange(TObject*) {
  if (Dados()) MostraCidade(EdtCep->Text(), EdtCidade, EdtUF);
}
void TFmEntidade::EdtCepEntChange(TObject*) {
  if (Dados()) MostraCidade(EdtCepEnt->Text(), EdtCidEnt, EdtUFEnt);
}
void TFmEntidade::EdtCepCobChange(TObject*) {
  if (Dados()) MostraCidade(EdtCepCob->Text(), EdtCidCob, EdtUFCob);
}

// An empty street or district takes the register's of the postal code.
void TFmEntidade::PreencheDoCep(const String& cep, const char* endereco, const char* bairro) {
  auto r = parceiros::Consulta("SELECT LOGR_CEP, BAIRRO FROM " + Funcoes::DBLocal("CADCEP") + " WHERE CEP = :CEP",
                               {{"CEP", Trim(cep)}});
  if (r.empty()) return;
  TDataSet* d = Dados();
  if (Trim(d->FieldByName(endereco)->AsString()).empty()) d->FieldByName(endereco)->SetAsString(Texto(r[0][0]));
  if (Trim(d->FieldByName(bairro)->AsString()).empty()) d->FieldByName(bairro)->SetAsString(Texto(r[0][1]));
}

// On a new partner the main address goes to the delivery and billing addresses.
void TFmEntidade::CopiaEnderecoPrincipal() {
  TDataSet* d = Dados();
  if (d->State() != dsInsert) return;
  for (const char* c : {"END_ENT", "END_COB"}) d->FieldByName(c)->SetAsString(EdtEndereco->Text());
  for (const char* c : {"BAIRRO_ENT", "BAIRRO_COB"}) d->FieldByName(c)->SetAsString(EdtBairro->Text());
  for (const char* c : {"CEP_ENT", "CEP_COB"}) d->FieldByName(c)->SetAsString(EdtCep->Text());
  d->FieldByName("COD_PAIS")->SetAsString(parceiros::Valor(
      "SELECT COD_PAIS FROM " + Funcoes::DBLocal("TABUF") + " WHERE SIGLA_EST = :UF", {{"UF", Trim(EdtUF->Text())}}));
}

void TFmEntidade::EdtCepExit(TObject*) {
  if (!EmEntrada()) return;
  const String cep = Trim(EdtCep->Text());
  if (!cep.empty() && !Funcoes::ExisteChave("CADCEP", "CEP", cep)) {
    if (FocusTarget() == SbDesistir) return;
    if (CadastraCEP(cep, "END")) {
      Foca(EdtCep);
    } else {
      CopiaEnderecoPrincipal();
      Foca(EdtEndereco);
    }
    return;
  }
  if (cep.empty()) PqCep->AbrePesquisa();
  MostraCidade(EdtCep->Text(), EdtCidade, EdtUF);
  PreencheDoCep(EdtCep->Text(), "ENDERECO", "BAIRRO");
  CopiaEnderecoPrincipal();
  MostraCidade(EdtCep->Text(), EdtCidade, EdtUF);
}

void TFmEntidade::EdtCepEntExit(TObject*) {
  if (!EmEntrada()) return;
  const String cep = Trim(EdtCepEnt->Text());
  if (!cep.empty() && !Funcoes::ExisteChave("CADCEP", "CEP", cep)) {
    Foca(CadastraCEP(cep, "ENT") ? EdtCepEnt : EdtEndEnt);
    return;
  }
  if (cep.empty()) PqCepEntrega->AbrePesquisa();
  MostraCidade(EdtCepEnt->Text(), EdtCidEnt, EdtUFEnt);
  PreencheDoCep(EdtCepEnt->Text(), "END_ENT", "BAIRRO_ENT");
}

void TFmEntidade::EdtCepCobExit(TObject*) {
  if (!EmEntrada()) return;
  const String cep = Trim(EdtCepCob->Text());
  if (!cep.empty() && !Funcoes::ExisteChave("CADCEP", "CEP", cep)) {
    Foca(CadastraCEP(cep, "COB") ? EdtCepCob : EdtEndCob);
    return;
  }
  if (cep.empty()) PqCepCobranca->AbrePesquisa();
  MostraCidade(EdtCepCob->Text(), EdtCidCob, EdtUFCob);
  PreencheDoCep(EdtCepCob->Text(), "END_COB", "BAIRRO_COB");
}

void TFmEntidade::PqCepFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("CEP")->SetAsString(PqCep->RetornoPesquisa("CEP").AsString());
}
void TFmEntidade::PqCepEntregaFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("CEP_ENT")->SetAsString(PqCepEntrega->RetornoPesquisa("CEP").AsString());
}
void TFmEntidade::PqCepCobrancaFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("CEP_COB")->SetAsString(PqCepCobranca->RetornoPesquisa("CEP").AsString());
}

bool TFmEntidade::CadastraCEP(const String& Cep, const String& Tipo) {
  if (Mensagem("CEP não cadastrado. Deseja Cadastrar?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
    return false;
  Funcoes::TEnderecoCep e;
  try {
    e = Funcoes::LeRespostaCep(Funcoes::ServicoCep().Consulta(Cep));
  } catch (const std::exception&) {
    TfmCep::Popup(Cep, this);
    return true;
  }
  TDataSet* d = Dados();
  struct Destino {
    TEdit *uf, *cidade;
    const char *endereco, *bairro;
  };
  const Destino dest = Tipo == "ENT"   ? Destino{EdtUFEnt, EdtCidEnt, "END_ENT", "BAIRRO_ENT"}
                       : Tipo == "COB" ? Destino{EdtUFCob, EdtCidCob, "END_COB", "BAIRRO_COB"}
                                       : Destino{EdtUF, EdtCidade, "ENDERECO", "BAIRRO"};
  dest.uf->SetText(e.Uf);
  dest.cidade->SetText(e.Localidade);
  if (EmEntrada()) {
    d->FieldByName(dest.endereco)->SetAsString(e.Logradouro);
    d->FieldByName(dest.bairro)->SetAsString(e.Bairro);
  }
  for (const String* v : {&e.Logradouro, &e.Bairro, &e.Ibge, &e.Localidade, &e.Uf})
    if (Trim(*v).empty()) {
      TfmCep::Popup(Cep, this);
      return true;
    }
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::TEnderecoCep cidade = e;
    cidade.Localidade = Trim(e.Localidade.substr(0, 50));
    Funcoes::GravaCidadeCep(cidade);
    parceiros::Executa("INSERT INTO " + Funcoes::DBLocal("CADCEP") +
                           " (CEP, COD_CID, LOGR_CEP, BAIRRO) VALUES (:CEP, :CID, :LOGR, :BAIRRO)",
                       {{"CEP", Cep},
                        {"CID", Trim(e.Ibge)},
                        {"LOGR", Trim(e.Logradouro.substr(0, 50))},
                        {"BAIRRO", Trim(e.Bairro.substr(0, 35))}});
    db.CommitRetaining();
  } catch (const std::exception& ex) {
    Application->ShowException(ex);
  }
  return false;
}

// On a new partner the main address's parts go to the other addresses as they are typed.
void TFmEntidade::EdtEnderecoExit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert) return;
  for (const char* c : {"END_COB", "END_ENT"}) Dados()->FieldByName(c)->SetAsString(EdtEndereco->Text());
}
void TFmEntidade::EdtBairroExit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert) return;
  for (const char* c : {"BAIRRO_ENT", "BAIRRO_COB"}) Dados()->FieldByName(c)->SetAsString(EdtBairro->Text());
}
void TFmEntidade::EdtNuneroExit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert) return;
  for (const char* c : {"NUM_COB", "NUM_ENT"}) Dados()->FieldByName(c)->SetAsString(EdtNunero->Text());
}
void TFmEntidade::EDTCOMPLEMENTOExit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert) return;
  Dados()->FieldByName("COMP_ENT")->SetAsString(EDTCOMPLEMENTO->Text());
}

void TFmEntidade::SbAtualizaEntregaClick(TObject*) {
  if (!EmEntrada()) return;
  TDataSet* d = Dados();
  d->FieldByName("CNPJ_ENT")->SetAsString(EdtCNPJ->Text());
  d->FieldByName("INSC_ENT")->SetAsString(EdtInscricao->Text());
  d->FieldByName("CEP_ENT")->SetAsString(EdtCep->Text());
  d->FieldByName("END_ENT")->SetAsString(EdtEndereco->Text());
  d->FieldByName("NUM_ENT")->SetAsString(EdtNunero->Text());
  d->FieldByName("BAIRRO_ENT")->SetAsString(EdtBairro->Text());
  d->FieldByName("COMP_ENT")->SetAsString(EDTCOMPLEMENTO->Text());
  EdtCidEnt->SetText(EdtCidade->Text());
  EdtUFEnt->SetText(EdtUF->Text());
}

void TFmEntidade::SbAtualizaCobrancaClick(TObject*) {
  if (!EmEntrada()) return;
  TDataSet* d = Dados();
  d->FieldByName("CNPJ_COB")->SetAsString(EdtCNPJ->Text());
  d->FieldByName("INSC_COB")->SetAsString(EdtInscricao->Text());
  d->FieldByName("CEP_COB")->SetAsString(EdtCep->Text());
  d->FieldByName("END_COB")->SetAsString(EdtEndereco->Text());
  d->FieldByName("NUM_COB")->SetAsString(EdtNunero->Text());
  d->FieldByName("BAIRRO_COB")->SetAsString(EdtBairro->Text());
  EdtCidCob->SetText(EdtCidade->Text());
  EdtUFCob->SetText(EdtUF->Text());
}
