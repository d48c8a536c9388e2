#include "Materiais.h"

#include <cmath>
#include <filesystem>

#include "Contabil.h"
#include "Funcoes/Anexos.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/ConsultaLog.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Substituicao.h"
#include "Funcoes/Telas.h"
#include "Funcoes/Tinturaria.h"
#include "Pesquisa.h"
#include "Regras/CamposMaterial.h"
#include "Regras/CodigoMaterial.h"
#include "Regras/Beneficiamento.h"
#include "Regras/Composicao.h"
#include "Regras/ConfirmaMaterial.h"
#include "Regras/Consulta.h"
#include "Regras/Depositos.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/richedit.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmMateriais,
          VX_MEMBERS(PageControl1, PageControl2, tsMaterial, tsTributacao, tsComposicao, tsRetorno, tsObservacoes,
                     tsDocumentos, PnlPrincipal, PainelGrupo, PainelEstampa, Paineldados, PainelCliente, Panel_Grama,
                     Panel7, PainelControle, Painelconfirma, pnDadosComp, pnArquivos, GbCores, gbDadosComp,
                     gbDadosBenef, DBGrid1, DBGrid2, DBGrid, DBGrid4, DBCodigo, DBDescri, DBComple, DBCodigo2,
                     EdtDivisor, DBGrupo, DBSubgrupo_ma, EdtCodLin, DbEstampa, DBCCusto, DBCliente, DbComposicao,
                     EdtPeso, EdtPeso_Liq, DBkg_hora, DBEdit4, EdtCubagem, EdtPrecoCompra, EdtPreRepos,
                     EdtPrecoVozuv, DBFiscal, DBTribut, EdtCodIPI, EdtCodPIS, EdtCodCOFINS, edtCodSped, EdtIPI,
                     edtCustoImp, DBUnidade, DBUnidCom, CbAtivo, CbEstoque, EdtDesGrupo, EdtDessubgrupo_ma,
                     EdtDescLin, EdtDescEst, EdtDesCCusto, EdtNomeCli, DBEdit7, EdtEstMin, DBEdit3, EdtDesClasFis,
                     EdtNCM, EdtDesTrib, EdtDescIPI, EdtDescPIS, EdtDescCOFINS, edtDescSped, EdtFCI, EdtCodMat,
                     EdtDescMat, edtCodMatTint, edtDescMatTint, edtDiametro, edtFinura, edtKgRolo, edtDesperdicio,
                     edtLargura, edtGramatura, EdtAlimentadores, EdtRPM, CbOrigem, CbComposicao, MemoObs, mmOBS1,
                     SbConfirmar, SbDesiste, Btincluir, BtnAltera, BitBtn1, BitBtn7, BtExcluir, BtSaida, BtFicha,
                     BtItens, BtSubstituto, BtCodCompra, BtCorCompra, BtRateio, SpeedButton1, SpeedButton2,
                     SpeedButton3, SpeedButton4, SpeedButton6, PqMaterial, PqGrupo, PqSubGrupoMa, PqLinha,
                     PqEstampa, PqCusto, PqCliente, PqClaFiscal, PqClaTrib, pqSped, PqCor, TbCor, TbMat, tbArquivos, TbCompTint, DBGrid3, GridRetorno,
                     tbMatRet, BtnGravarRetorno, mmOBSMatRet, PqMatRet, StandardToolBar, FontName, FontSize,
                     BoldButton, ItalicButton, UnderlineButton, FontColor, pnImagens, Image, Image1, BitBtn5,
                     BitBtn6, SpeedButton5, pqMat, PqCorComp, PqCompTint, PqCorCompT, PqFluxoCompT,
                     PqCorMatRet, PqFluxoMatRet)
              VX_HANDLERS(FormCreate, FormClose, FormKeyDown, FormKeyPress, BtincluirClick, BtnAlteraClick,
                          BitBtn1Click, BitBtn7Click, BtExcluirClick, SbConfirmarClick, SbDesisteClick, BtSaidaClick,
                          SpeedButton1Click, SpeedButton2Click, SpeedButton3Click, SpeedButton4Click,
                          DBGrid1KeyDown, DBCodigoChange, DBCodigoEnter, DBCodigoExit, DBDescriChange,
                          DBGrupoChange, DBGrupoExit, DBSubgrupo_maChange, DBSubgrupo_maExit, EdtCodLinChange,
                          EdtCodLinExit, DbEstampaChange, DbEstampaExit, DBCCustoChange, DBCCustoExit,
                          DBClienteChange, DBFiscalChange, DBFiscalExit, DBTributChange, DBTributExit,
                          EdtCodIPIChange, EdtCodPISChange, EdtCodCOFINSChange, edtCodSpedChange, edtCodSpedExit,
                          DBUnidadeExit, DBUnidComExit, CbOrigemExit, CbComposicaoChange, PageControl1Change,
                          PageControl1Changing, PqFechaPesquisa, SpeedButton6Click, BtFichaClick, BtItensClick,
                          BtSubstitutoClick, BtCodCompraClick, BtCorCompraClick, BtRateioClick, DBGrid2KeyDown, TbCorBeforePost,
                          TbCorAfterPost, PqCorFechaPesquisa, BtnGravarRetornoClick, GridRetornoKeyDown,
                          SpeedButton5Click, DBGrid4DblClick, BitBtn5Click, BitBtn6Click, ImageDblClick,
                          DBGrid2CellClick, DBGrid2Exit, FontNameChange, FontSizeChange, FontColorChange,
                          BoldButtonClick, ItalicButtonClick, UnderlineButtonClick, AtualizaBarraEdicao,
                          DBGridKeyDown, DBGrid33KeyDown, PqCompFechaPesquisa))

namespace {

using Suprimentos::Descricao;

TDataSet* Materiais() { return dynamic_cast<TDataSet*>(Tabela->FindComponent("tbMateriais")); }
TField* Campo(const char* nome) { return Materiais()->FieldByName(nome); }

String TextoNumero(double v, int casas) { return FormatFloat(casas == 0 ? "0" : "0." + String(casas, '0'), v); }

// The fixed fields of the composition grid; one text field per fabric colour follows them.
struct CampoComp {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
const CampoComp kCamposComp[] = {{"Codigo", ftString, 15},  {"Ordem", ftInteger, 0},   {"Descricao", ftString, 50},
                                 {"Custo", ftFloat, 0},     {"NE", ftInteger, 0},      {"Milimetros", ftFloat, 0},
                                 {"Tensao", ftFloat, 0},    {"LFA", ftFloat, 0},       {"ROCA", ftFloat, 0},
                                 {"Consumo", ftFloat, 0},   {"Perc", ftFloat, 0},      {"Regra", ftString, 3}};
constexpr int kFixosComp = 12;

const char* const kOrigens[] = {
    "0 - Nacional ",
    "1 - Estrangeira - Importação direta",
    "2 - Estrangeira - Adquirida no mercado interno",
    "3 - Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% e inferior ou igual a 70% ",
    "4 - Nacional, Decr-Lei nº 288/67, e as Leis nºs 8.248/91, 8.387/91, 10.176/01 e 11.484/07",
    "5 - Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40% ",
    "6 - Estrangeira - Importação direta, sem similar nacional. (CAMEX) ",
    "7 - Estrangeira - Adquirida no mercado interno, sem similar nacional. (CAMEX)",
    "8 - Nacional, mercadoria ou bem com Conteúdo de Importação superior a 70%"};

// The fields of a finishing line (the table's columns, UNI shown as UNIDADE) and the descriptions
// shown beside them; the return side also has the entry and its description.
void DefineAcabamento(TClientDataSet* t, bool retorno) {
  for (const char* c : Suprimentos::ColunasBeneficiamento()) {
    const String nome = c == String("UNI") ? String("UNIDADE") : String(c);
    if (nome == "OBSERVACAO")
      t->FieldDefs().Add(nome, ftMemo, 0);
    else if (nome == "ALIMENTADORES" || nome == "QT_AGULHAS")
      t->FieldDefs().Add(nome, ftInteger, 0);
    else if (nome == "CODIGO" || nome == "CORS" || nome == "FLUXO" || nome == "GRAMAT_CRUA" || nome == "GRAMATURA" ||
             nome == "DESCRICAO" || nome == "UNIDADE" || nome == "ESTAMPA" || nome == "PELUCIA" || nome == "RAMA" ||
             nome == "NAVALHAR" || nome == "LFA")
      t->FieldDefs().Add(nome, ftString, nome == "DESCRICAO" ? 100 : nome == "CODIGO" ? 15 : 8);
    else
      t->FieldDefs().Add(nome, ftFloat, 0);
  }
  t->FieldDefs().Add("DESC_CORS", ftString, 80);
  t->FieldDefs().Add("DESC_FLUXO", ftString, 104);
  // The finishing side keeps the entry of a stored line: a line added since the load has none.
  t->FieldDefs().Add("CODIGO2", ftString, 15);
  if (retorno) t->FieldDefs().Add("DESC_MAT", ftString, 100);
  t->CreateDataSet();
  if (!retorno) t->FieldByName("CODIGO2")->SetVisible(false);
}

// The dataset's lines as the rules take them (UNIDADE back to UNI).
std::vector<Suprimentos::LinhaBeneficiamento> LinhasAcabamento(TDataSet* t) {
  if (t->State() == dsInsert || t->State() == dsEdit) t->Post();
  std::vector<Suprimentos::LinhaBeneficiamento> r;
  for (t->First(); !t->Eof(); t->Next()) {
    Suprimentos::LinhaBeneficiamento l;
    for (const char* c : Suprimentos::ColunasBeneficiamento())
      l[c] = t->FieldByName(c == String("UNI") ? String("UNIDADE") : String(c))->Value();
    if (TField* e = t->FindField("CODIGO2")) l["CODIGO2"] = e->Value();
    r.push_back(std::move(l));
  }
  return r;
}

// Lines into the dataset.
void MostraAcabamento(TClientDataSet* t, const std::vector<Suprimentos::LinhaBeneficiamento>& linhas,
                      const String& descricao) {
  t->EmptyDataSet();
  for (auto& l : linhas) {
    t->Append();
    for (auto& [coluna, valor] : l)
      if (TField* f = t->FindField(coluna == "UNI" ? String("UNIDADE") : coluna)) f->SetValue(valor);
    if (Trim(t->FieldByName("DESCRICAO")->AsString()).empty())
      t->FieldByName("DESCRICAO")->SetAsString(descricao.substr(0, 100));
    t->Post();
  }
  t->First();
}

// A composition that could not be saved: the confirmation stops with this message and nothing of
// it is stored.
class EComposicao : public Exception {
public:
  using Exception::Exception;
};

}  // namespace

TfmMateriais::TfmMateriais(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Filter = "Jpg|*.jpg";
  dlgDoc = new TOpenDialog(this);
  dlgDoc->Filter = "*.*|*.*";
}

int TfmMateriais::Mensagem(const String& texto, unsigned flags) { return Application->MessageBox(texto, Caption(), flags); }

void TfmMateriais::Foca(TWinControl* c) {
  if (c && c->CanFocus()) SetActiveControl(c);
}

bool TfmMateriais::Editando() const {
  TDataSet* t = Materiais();
  return t && (t->State() == dsInsert || t->State() == dsEdit);
}

void TfmMateriais::MostraPagina(TTabSheet* pagina) { PageControl1->SetActivePage(pagina); }

void TfmMateriais::FormCreate(TObject*) {
  carregando_ = true;
  auto par = [](const char* t, int c) { return Funcoes::BuscaParametro(t, c); };
  sParamMAT40 = par("MAT", 40);
  sParamMAT50 = par("MAT", 50);
  sParamMAT60 = par("MAT", 60);
  sParamMAT70 = par("MAT", 70);
  sParamMAT100 = par("MAT", 100);
  sParamMAT120 = par("MAT", 120);
  sParamMAT150 = par("MAT", 150);
  sParamMAT170 = par("MAT", 170);
  sParamTIN60 = par("TIN", 60);
  sParamFAT130 = par("FAT", 130);
  bDuplicar = false;
  FbUsaFCI = sParamFAT130 == "S";
  PageControl1->SetActivePageIndex(0);
  PageControl2->SetActivePageIndex(0);

  TbCor->FieldDefs().Add("Ativo", ftString, 1);
  TbCor->FieldDefs().Add("Cor", ftString, 6);
  TbCor->FieldDefs().Add("Descricao", ftString, 30);
  TbCor->FieldDefs().Add("Local", ftString, 30);
  TbCor->FieldDefs().Add("Preco", ftFloat, 0);
  TbCor->FieldDefs().Add("Estoque", ftFloat, 0);
  TbCor->FieldDefs().Add("Est_min", ftFloat, 0);
  TbCor->FieldDefs().Add("Est_Max", ftFloat, 0);
  TbCor->FieldDefs().Add("Barra", ftString, 15);
  TbCor->CreateDataSet();
  cores_ = true;
  tbArquivos->FieldDefs().Add("Nome", ftString, 100);
  tbArquivos->FieldDefs().Add("Data", ftDate, 0);
  tbArquivos->FieldDefs().Add("Tamanho", ftString, 50);
  tbArquivos->CreateDataSet();
  CriaTabela();
  DefineAcabamento(TbCompTint, false);
  DefineAcabamento(tbMatRet, true);
  PqMatRet->BuscaTabela = sParamTIN60 == "P" ? "PRODUTO" : "MATERIAL";
  CarregaFontes();

  Tabela->AbreTabela("TBmateriais");
  Tabela->AbreTabela("tbCor");
  Tabela->AbreTabela("tbUnidade");
  for (auto& linha : Suprimentos::Abre("SELECT UNIDADE FROM " + Funcoes::DBLocal("UNIDADE") + " ORDER BY UNIDADE")) {
    DBUnidade->Items().Add(Suprimentos::Texto(linha[0]));
    DBUnidCom->Items().Add(Suprimentos::Texto(linha[0]));
  }
  for (const char* o : kOrigens) CbOrigem->Items().Add(o);

  GbCores->SetVisible(sParamMAT50 != "N");
  PainelCliente->SetVisible(sParamMAT120 == "S");
  Panel_Grama->SetVisible(sParamMAT60 == "S");
  const String mat70 = sParamMAT70.substr(0, 1);
  if (mat70.empty() || mat70[0] < '1' || mat70[0] > '9')
    Mensagem("Parâmetro 70 do Materiais não configurado.", MB_ICONINFORMATION);
  BloquearCampo(!Editando());
  carregando_ = false;
  if (Materiais()->Active() && !Materiais()->IsEmpty()) DBCodigoChange(nullptr);
  Entrada(false, false);
}

void TfmMateriais::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  if (Materiais() && Editando()) Materiais()->Cancel();
  Tabela->FechaTabela("tbmateriais");
  Tabela->FechaTabela("tbCor");
  Tabela->FechaTabela("tbUnidade");
  TbMat->Close();
  carregando_ = true;
}

// F3: the change log of the current material.
void TfmMateriais::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F3 && Materiais()->Active()) Funcoes::AcessaLog("MATERIAL", Campo("CODIGO")->AsString(), true);
}

void TfmMateriais::FormKeyPress(TObject*, char32_t& Key) { Key = Funcoes::pSetFocus(this, Key); }

// Entry (include, alter, duplicate) or browsing: which panels take input.
void TfmMateriais::Entrada(bool entrada, bool inserindo) {
  for (TWinControl* p : {static_cast<TWinControl*>(Paineldados), static_cast<TWinControl*>(PainelGrupo),
                         static_cast<TWinControl*>(PainelCliente), static_cast<TWinControl*>(Panel_Grama),
                         static_cast<TWinControl*>(PainelEstampa), static_cast<TWinControl*>(Panel7)})
    p->SetEnabled(entrada);
  pnArquivos->SetEnabled(entrada && !bDuplicar);
  DBGrid2->SetReadOnly(!entrada);
  Painelconfirma->SetVisible(entrada);
  PainelControle->SetVisible(!entrada);
  DBGrid1->SetEnabled(!entrada);
  DBCodigo->SetEnabled(!entrada || inserindo);
  ControlaToolBarObs(entrada);
  BloquearCampo(!entrada);
}

// The composition controls are editable only during an entry.
void TfmMateriais::BloquearCampo(bool bloquear) {
  DBGrid->SetReadOnly(bloquear);
  DBGrid3->SetReadOnly(bloquear);
  GridRetorno->SetReadOnly(bloquear);
  mmOBSMatRet->SetReadOnly(bloquear);
  pnDadosComp->SetEnabled(!bloquear);
}

// ---------------------------------------------------------------- buttons
void TfmMateriais::BtincluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  MostraPagina(tsMaterial);
  bDuplicar = false;
  TbCor->EmptyDataSet();
  tbArquivos->EmptyDataSet();
  TbMat->EmptyDataSet();
  Materiais()->Append();
  Campo("ATIVO")->SetAsString("S");
  Campo("ESTOQUE")->SetAsString("S");
  Entrada(true, true);
  Foca(DBGrupo);
  TipoComposicao();
}

void TfmMateriais::BtnAlteraClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (Materiais()->IsEmpty()) return;
  MostraPagina(tsMaterial);
  Materiais()->Edit();
  Entrada(true, false);
  Foca(DBDescri);
  TipoComposicao();
}

// Duplicate: a new row with the current material's data, its colours, awaiting a new code.
void TfmMateriais::BitBtn1Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (Materiais()->IsEmpty()) return;
  MostraPagina(tsMaterial);
  TDataSet* t = Materiais();
  Codigo = Campo("CODIGO")->AsString();
  static const char* const kCopiados[] = {
      "DESCRICAO", "UNIDADE", "UNI_COM",  "DESCRICAO2", "GRUPO",    "CODFIS",    "CODTRI",     "TRIB_IPI",
      "TRIB_COFINS", "TRIB_PIS", "CODSPED", "CDCENTRO", "SUB_GRUPO", "CODCLI",   "LINHA",      "NE",
      "IPI",       "PRECO",   "REPOSICAO", "KG_HORA",   "DIVISOR",  "ATIVO",     "ESTOQUE",    "PESO",
      "GRAMATURA", "LARGURA", "MAXIMO",   "COMPOSICAO", "CONCENTRACAO", "ORIGEM", "OBSERVACAO", "OBS1",
      "IND_TIN",   "PESO_LIQ", "CUBAGEM"};
  std::vector<Variant> valores;
  for (const char* c : kCopiados) valores.push_back(t->FieldByName(c)->Value());
  const auto cores = Suprimentos::Abre(
      "SELECT MI.COR, CC.DESCRICAO, MAX(MI.ATIVO) AS ATIVO FROM " + Funcoes::DBLocal("MAT_ITEN") + " MI LEFT JOIN " +
          Funcoes::DBLocal("CADCOR") + " CC ON (MI.COR = CC.COR) WHERE MI.CODIGO = :C GROUP BY MI.COR, CC.DESCRICAO",
      {{"C", Codigo}});
  carregando_ = true;
  t->Append();
  t->FieldByName("ATIVO")->SetAsString("S");
  for (size_t i = 0; i < valores.size(); ++i) {
    TField* f = t->FieldByName(kCopiados[i]);
    const String nome = kCopiados[i];
    if (f->DataType() == ftFloat && nome != "PESO" && nome != "PESO_LIQ" && nome != "CUBAGEM" && !valores[i].IsNull())
      f->SetAsFloat(std::round(valores[i].AsFloat() * 10000.0) / 10000.0);
    else
      f->SetValue(valores[i]);
  }
  carregando_ = false;
  TbCor->EmptyDataSet();
  for (auto& c : cores) {
    TbCor->Append();
    TbCor->FieldByName("Ativo")->SetAsString(Suprimentos::Texto(c[2]));
    TbCor->FieldByName("Cor")->SetAsString(Suprimentos::Texto(c[0]));
    TbCor->FieldByName("Descricao")->SetAsString(Suprimentos::Texto(c[1]).substr(0, 30));
    TbCor->Post();
  }
  bDuplicar = true;
  Entrada(true, true);
  Foca(DBCodigo);
}

void TfmMateriais::BitBtn7Click(TObject*) { PqMaterial->AbrePesquisa(); }

void TfmMateriais::SpeedButton1Click(TObject*) { Materiais()->First(); }
void TfmMateriais::SpeedButton2Click(TObject*) { Materiais()->Prior(); }
void TfmMateriais::SpeedButton3Click(TObject*) { Materiais()->Next(); }
void TfmMateriais::SpeedButton4Click(TObject*) { Materiais()->Last(); }

// Delete in the list never deletes.
void TfmMateriais::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_DELETE) Key = VK_RETURN;
}

void TfmMateriais::BtSaidaClick(TObject*) { Close(); }

void TfmMateriais::SbDesisteClick(TObject*) {
  MostraPagina(tsMaterial);
  Materiais()->Cancel();
  bDuplicar = false;
  Entrada(false, false);
  DBCodigoChange(nullptr);
}

// Delete: refused while the material is used; its empty stock items and knitted-output rows go with
// it, with the log row, as one operation.
void TfmMateriais::BtExcluirClick(TObject*) {
  MostraPagina(tsMaterial);
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (Materiais()->IsEmpty()) return;
  const String codigo = Campo("CODIGO")->AsString();
  if (!Funcoes::ValidaExclusaoMaterial(codigo)) {
    Funcoes::Ocupado(false);
    return;
  }
  if (Mensagem("Deseja eliminar este Registro?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Suprimentos::Executa("DELETE FROM " + Funcoes::DBLocal("MAT_ITEN") + " WHERE CODIGO = :C", {{"C", codigo}});
    Suprimentos::Executa("DELETE FROM " + Funcoes::DBLocal("PA_MALHA") + " WHERE CODIGO = :C", {{"C", codigo}});
    Funcoes::GeraLog("MATERIAL", "EXCLUSAO CODIGO " + codigo, Funcoes::oplExclusao, codigo);
    Materiais()->Delete();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  DBCodigoChange(nullptr);
}

// ---------------------------------------------------------------- confirmation
void TfmMateriais::SbConfirmarClick(TObject*) {
  TDataSet* t = Materiais();
  t->UpdateRecord();
  MostraPagina(tsMaterial);
  auto recusa = [&](const char* texto, TWinControl* foco) {
    MostraPagina(tsMaterial);
    Mensagem(texto, MB_ICONINFORMATION);
    Foca(foco);
    return;
  };
  if (Trim(DBCodigo->Text()).empty()) return recusa("Campo código é obrigatório.", DBCodigo);
  {
    String d = Campo("DESCRICAO")->AsString();
    if (d.find('\'') != String::npos) {
      d.erase(std::remove(d.begin(), d.end(), '\''), d.end());
      Campo("DESCRICAO")->SetAsString(d);
    }
  }
  if (Trim(DBDescri->Text()).empty()) return recusa("Campo descrição é obrigatório.", DBDescri);
  if (Trim(DBUnidade->Text()).empty()) return recusa("Campo unidade é obrigatório.", DBUnidade);
  if (Trim(DBGrupo->Text()).empty()) return recusa("Campo Grupo é obrigatório.", DBGrupo);
  if (Trim(DBSubgrupo_ma->Text()).empty()) return recusa("Campo Subgrupo é obrigatório.", DBSubgrupo_ma);
  if (Campo("DIVISOR")->AsFloat() == 0) return recusa("Campo Fator Conversão é obrigatório.", EdtDivisor);
  if (Trim(sParamMAT100) == "SL" && Trim(EdtCodLin->Text()).empty())
    return recusa("Campo Linha é obrigatório.", EdtCodLin);
  const String deposito = Suprimentos::DepositoPadrao();
  if (deposito.empty()) {
    Mensagem("Não Há Prioridade em Nenhum Depósito.", MB_ICONINFORMATION);
    return;
  }
  auto recusaTributo = [&](const char* texto, TWinControl* foco) {
    Mensagem(texto, MB_ICONINFORMATION);
    MostraPagina(tsTributacao);
    PageControl1Change(nullptr);
    Foca(foco);
  };
  if (Trim(DBFiscal->Text()).empty() || Trim(EdtNCM->Text()).empty())
    return recusaTributo("Classificação Fiscal(NCM) Inválida.", DBFiscal);
  if (Trim(edtCodSped->Text()).empty() || Trim(edtDescSped->Text()).empty())
    return recusaTributo("Código Sped Inválido.", edtCodSped);

  // Asked before the write, so that the write is one operation without questions.
  if (!ConfirmaComposicao()) return;

  const bool inserindo = t->State() == dsInsert;
  if (inserindo) Campo("CODIGO")->SetAsString(Trim(DBCodigo->Text()));
  if (Trim(DBkg_hora->Text()).empty()) Campo("KG_HORA")->SetAsFloat(0);
  if (Trim(DBUnidCom->Text()).empty()) Campo("UNI_COM")->SetAsString(Campo("UNIDADE")->AsString());
  if (Trim(DBTribut->Text()).empty()) Campo("CODTRI")->SetAsString("00");
  if (Trim(CbOrigem->Text()).empty() && Trim(Campo("ORIGEM")->AsString()).empty()) Campo("ORIGEM")->SetAsString("0");

  const String codigo = Campo("CODIGO")->AsString();
  Suprimentos::MaterialConfirmado m;
  m.Codigo = codigo;
  m.Descricao = Campo("DESCRICAO")->AsString();
  m.Preco = Campo("PRECO")->AsFloat();
  m.Novo = inserindo;
  m.TabelaPreco = sParamMAT40 == "S";
  if (TbCor->State() == dsInsert || TbCor->State() == dsEdit) TbCor->Post();
  for (TbCor->First(); !TbCor->Eof(); TbCor->Next()) {
    Suprimentos::CorDoMaterial c;
    c.Cor = TbCor->FieldByName("Cor")->AsString();
    if (Trim(c.Cor).empty()) continue;
    c.Ativo = TbCor->FieldByName("Ativo")->AsString().empty() ? String("S") : TbCor->FieldByName("Ativo")->AsString();
    c.Local = TbCor->FieldByName("Local")->AsString();
    c.Barra = TbCor->FieldByName("Barra")->AsString();
    c.EstMin = TbCor->FieldByName("Est_min")->AsFloat();
    c.EstMax = TbCor->FieldByName("Est_Max")->AsFloat();
    c.Preco = TbCor->FieldByName("Preco")->AsFloat();
    m.Cores.push_back(c);
  }
  Funcoes::Ocupado(true, this, false);
  try {
    Suprimentos::ConfirmaMaterial(m, deposito, [&] { GravaMaterial(); });
  } catch (const EComposicao& e) {
    Funcoes::Ocupado(false);
    Mensagem(e.Message, MB_ICONINFORMATION);
    return;
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Application->ShowException(e);
    return;
  }
  Funcoes::Ocupado(false);
  bDuplicar = false;
  Entrada(false, false);
  t->Refresh();
  t->Locate("CODIGO", Variant(codigo));
  DBCodigoChange(nullptr);
}

// The composition must add up to 100: recalculated when the user agrees, else a warning; the
// confirmation goes on either way. False only when the recalculation fails.
bool TfmMateriais::ConfirmaComposicao() {
  if (!TbMat->Active() || TbMat->IsEmpty()) return true;
  if (TbMat->State() == dsInsert || TbMat->State() == dsEdit) TbMat->Post();
  double total = 0;
  for (TbMat->First(); !TbMat->Eof(); TbMat->Next()) total += TbMat->FieldByName("Perc")->AsFloat();
  total = std::round(total * 100.0) / 100.0;
  if (std::fabs(total - 100.0) < 1e-9) return true;
  TbMat->Last();
  const bool calculavel = TbMat->FieldByName("LFA")->AsFloat() > 0 && TbMat->FieldByName("ROCA")->AsFloat() > 0 &&
                          TbMat->FieldByName("NE")->AsInteger() > 0;
  if (!calculavel) {
    Mensagem("Composição dos Materiais <> 100%. Verifique.", MB_ICONINFORMATION);
    return true;
  }
  if (Mensagem("Composição incorreta. Deseja recalcular?", MB_YESNO | MB_ICONQUESTION) != IDYES) return true;
  std::vector<Suprimentos::LinhaComposicao> linhas;
  for (TbMat->First(); !TbMat->Eof(); TbMat->Next()) {
    Suprimentos::LinhaComposicao l;
    l.LFA = TbMat->FieldByName("LFA")->AsFloat();
    l.ROCA = TbMat->FieldByName("ROCA")->AsFloat();
    l.NE = TbMat->FieldByName("NE")->AsInteger();
    linhas.push_back(l);
  }
  try {
    if (!Suprimentos::CalculaComposicao(linhas)) Mensagem("Composição dos Materiais <> 100%.", MB_ICONINFORMATION);
  } catch (const std::exception&) {
    // Nothing was changed: the lines keep what the user typed and the entry stays open.
    Mensagem("Problemas no cálculo, verifique os dados.", MB_ICONINFORMATION);
    return false;
  }
  size_t i = 0;
  for (TbMat->First(); !TbMat->Eof(); TbMat->Next(), ++i) {
    TbMat->Edit();
    TbMat->FieldByName("Consumo")->SetAsFloat(linhas[i].Consumo);
    TbMat->FieldByName("Perc")->SetAsFloat(linhas[i].Perc);
    TbMat->Post();
  }
  return true;
}

// The writes of a confirmation after the rows kept in step, inside its operation: the log row, a
// duplicate's price rows and picture, the recipes' cost, the composition and, last, the material row.
void TfmMateriais::GravaMaterial() {
  TDataSet* t = Materiais();
  const String codigo = Campo("CODIGO")->AsString();
  if (bDuplicar)
    Funcoes::GeraLog("MATERIAL", "INCLUSAO CODIGO " + codigo + " DUPLICADO A PARTIR DO CODIGO " + Codigo,
                     Funcoes::oplInclusao, codigo);
  else if (t->State() == dsInsert)
    Funcoes::GeraLog("MATERIAL", "INCLUSAO CODIGO " + codigo, Funcoes::oplInclusao, codigo);
  else
    Funcoes::GeraLog("MATERIAL",
                     ("ALTERACAO CODIGO " + codigo + " ATIVO " + (CbAtivo->Checked() ? "S" : "N") + " PRECO CUSTO " +
                      EdtPreRepos->Text() + " FATOR DE CONV. " + EdtDivisor->Text() + " PRECO COMPRA " +
                      EdtPrecoCompra->Text() + " PRECO VOZUV " + EdtPrecoVozuv->Text())
                         .substr(0, 150),
                     Funcoes::oplAlteracao, codigo);
  Campo("DT_ALTERA")->SetAsDateTime(Date());
  if (bDuplicar) {
    const String pasta = Funcoes::LeIni("Caminho", "path", Tabela->ArquivoINI()) + "/arquivos/imagens/instrucao/";
    const std::filesystem::path origem = std::string(pasta + Trim(Codigo) + ".jpg");
    std::error_code ec;
    if (std::filesystem::exists(origem, ec))
      std::filesystem::copy_file(origem, std::string(pasta + Trim(codigo) + ".jpg"),
                                 std::filesystem::copy_options::overwrite_existing, ec);
    Suprimentos::DuplicaPreco(Codigo, codigo, Campo("DESCRICAO")->AsString());
  }
  if (sParamMAT170 == "S" && Funcoes::RecalculaReceitas(codigo, "", ""))
    Funcoes::GeraLog("ALTERACAO DE RECEITA", "RECALCULO MATERIAL " + codigo, Funcoes::oplAlteracao, codigo);
  if (TbMat->Active() && !TbMat->IsEmpty()) {
    std::vector<String> cores;
    for (int i = kFixosComp; i < TbMat->FieldCount(); ++i) cores.push_back(TbMat->Fields().Fields(i)->FieldName());
    Suprimentos::DadosMalha malha;
    malha.Largura = Suprimentos::NumeroTexto(edtLargura->Text());
    malha.Gramatura = Suprimentos::NumeroTexto(edtGramatura->Text());
    malha.RPM = Suprimentos::NumeroTexto(EdtRPM->Text());
    malha.Diametro = Suprimentos::NumeroTexto(edtDiametro->Text());
    malha.Finura = Suprimentos::NumeroTexto(edtFinura->Text());
    malha.KgRolo = Suprimentos::NumeroTexto(edtKgRolo->Text());
    malha.Desperdicio = Suprimentos::NumeroTexto(edtDesperdicio->Text());
    malha.Alimentadores = int(Suprimentos::NumeroTexto(EdtAlimentadores->Text()));
    std::vector<Suprimentos::LinhaComposicao> linhas;
    for (TbMat->First(); !TbMat->Eof(); TbMat->Next()) {
      Suprimentos::LinhaComposicao l;
      l.Codigo = TbMat->FieldByName("Codigo")->AsString();
      l.LFA = TbMat->FieldByName("LFA")->AsFloat();
      l.ROCA = TbMat->FieldByName("ROCA")->AsFloat();
      l.NE = TbMat->FieldByName("NE")->AsInteger();
      l.Consumo = TbMat->FieldByName("Consumo")->AsFloat();
      l.Perc = TbMat->FieldByName("Perc")->AsFloat();
      l.Milimetros = TbMat->FieldByName("Milimetros")->AsFloat();
      l.Tensao = TbMat->FieldByName("Tensao")->AsFloat();
      l.Regra = TbMat->FieldByName("Regra")->AsString();
      for (auto& c : cores) l.CorI.push_back(TbMat->FieldByName(c)->AsString());
      linhas.push_back(l);
    }
    try {
      Suprimentos::GravaComposicao(codigo, cores, malha, linhas);
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception& e) {
      throw EComposicao(String("Problemas na Inclusão da Composição da Malha.") + "\r" + "Erro: " + e.what());
    }
  }
  Suprimentos::GravaBeneficiamento(codigo, Campo("DESCRICAO")->AsString(), LinhasAcabamento(TbCompTint));
  t->Post();
}

// ---------------------------------------------------------------- the current material
void TfmMateriais::DBCodigoChange(TObject*) {
  if (carregando_ || !Materiais() || !Materiais()->Active()) return;
  const String codigo = Materiais()->IsEmpty() ? String() : Campo("CODIGO")->AsString();
  if (!Editando()) {
    TbMat->EmptyDataSet();
    Busca_Cores();
  }
  DBEdit7->SetText(FormatFloat("0.####", Suprimentos::EstoqueAtual(codigo)));
  EdtFCI->SetText(FormatFloat("0.00", 0));
  if (FbUsaFCI && PageControl1->ActivePage() == tsTributacao && !Trim(codigo).empty()) {
    const String fci = Funcoes::DBLocal("NOTA_FCI");
    EdtFCI->SetText(FormatFloat(
        "0.00", Suprimentos::NumeroTexto(Suprimentos::Primeiro(
                    "SELECT COALESCE(FCI.PCFCI, 0) AS PCFCI FROM " + fci +
                        " FCI WHERE FCI.CODIGO = :C AND FCI.TIPO = 'M' AND FCI.NRANO_MES = (SELECT MAX(FCI2.NRANO_MES) "
                        "FROM " + fci + " FCI2 WHERE FCI2.TIPO = FCI.TIPO AND FCI2.CODIGO = FCI.CODIGO AND "
                        "FCI2.NRFCI IS NOT NULL)",
                    {{"C", codigo}}))));
  }
  EdtCodMat->SetText(DBCodigo->Text());
  EdtDescMat->SetText(DBDescri->Text());
  edtCodMatTint->SetText(DBCodigo->Text());
  edtDescMatTint->SetText(Descricao("CADMATTI", "DESCRICAO", "CODIGO", codigo));
  MostraFotos();
  if (Materiais()->State() != dsInsert) {
    TipoComposicao();
    BloquearCampo(!Editando());
  }
  MostraOrigem();
  // The descriptions of the coded fields, whether or not their text changed with the row.
  for (auto mostra : {&TfmMateriais::DBGrupoChange, &TfmMateriais::DBSubgrupo_maChange, &TfmMateriais::EdtCodLinChange,
                      &TfmMateriais::DbEstampaChange, &TfmMateriais::DBCCustoChange, &TfmMateriais::DBClienteChange,
                      &TfmMateriais::DBFiscalChange, &TfmMateriais::DBTributChange, &TfmMateriais::EdtCodIPIChange,
                      &TfmMateriais::EdtCodPISChange, &TfmMateriais::EdtCodCOFINSChange,
                      &TfmMateriais::edtCodSpedChange})
    (this->*mostra)(nullptr);
  CarregaDoctos();
}

void TfmMateriais::DBDescriChange(TObject*) {
  if (!carregando_) EdtDescMat->SetText(DBDescri->Text());
}

// A new material's code proposal, each time the code edit is entered while including.
void TfmMateriais::DBCodigoEnter(TObject*) {
  if (carregando_ || Materiais()->State() != dsInsert) return;
  Suprimentos::ClassificacaoMaterial c{DBGrupo->Text(), DBSubgrupo_ma->Text(), EdtCodLin->Text(), DbEstampa->Text()};
  try {
    const auto proposta = Suprimentos::PropoeCodigoMaterial(Trim(sParamMAT100), StrToIntDef(sParamMAT70.substr(0, 1), 0), c);
    if (proposta) Campo("CODIGO")->SetAsString(proposta->substr(0, 15));
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

// A code that exists: refused while duplicating; otherwise the insert becomes a change of it.
void TfmMateriais::DBCodigoExit(TObject*) {
  if (carregando_ || Trim(DBCodigo->Text()).empty() || Materiais()->State() != dsInsert) return;
  if (FocusTarget() == SbDesiste) return;
  const String codigo = Trim(DBCodigo->Text());
  if (Suprimentos::Usa("MATERIAL", "CODIGO", codigo)) {
    if (bDuplicar) {
      Mensagem("Código informado já existe.", MB_ICONINFORMATION);
      Campo("CODIGO")->Clear();
      Foca(DBCodigo);
      return;
    }
    SbDesisteClick(nullptr);
    Materiais()->Locate("CODIGO", Variant(codigo));
    BtnAlteraClick(nullptr);
  }
  TipoComposicao();
}

// ---------------------------------------------------------------- coded fields
bool TfmMateriais::CodigoValido(TDBEdit* ed, TPesquisa* pq, bool existe, const String& falha) {
  if (carregando_ || !Editando() || FocusTarget() == SbDesiste) return true;
  if (Trim(ed->Text()).empty()) {
    if (pq && FocusTarget() != SbConfirmar) pq->AbrePesquisa();
    return true;
  }
  if (existe) return true;
  Mensagem(falha, MB_ICONINFORMATION);
  Foca(ed);
  return false;
}

void TfmMateriais::DBGrupoChange(TObject*) {
  if (carregando_) return;
  EdtDesGrupo->SetText(Descricao("GRUPO_MA", "DESCRICAO", "CODIGO", DBGrupo->Text()));
  PainelEstampa->SetVisible(Trim(Descricao("GRUPO_MA", "ESTAMPA", "CODIGO", DBGrupo->Text())) == "S");
}

void TfmMateriais::DBGrupoExit(TObject*) {
  if (carregando_ || !Editando() || FocusTarget() == SbDesiste) return;
  const String grupo = Trim(DBGrupo->Text());
  if (grupo.empty()) {
    if (FocusTarget() != SbConfirmar) PqGrupo->AbrePesquisa();
  } else {
    const String recusa = Suprimentos::RecusaGrupoMaterial(grupo);
    if (!recusa.empty()) {
      Mensagem(recusa, MB_ICONINFORMATION);
      Foca(DBGrupo);
      return;
    }
  }
  TipoComposicao();
  if (sParamMAT150 == "S") {
    PqSubGrupoMa->Filtro().Clear();
    PqSubGrupoMa->Filtro().Add("GRUPO = " + Funcoes::TextoSQL(DBGrupo->Text()));
  }
}

void TfmMateriais::DBSubgrupo_maChange(TObject*) {
  if (!carregando_) EdtDessubgrupo_ma->SetText(Descricao("SUBGRUPO_MA", "DESCRICAO", "CODIGO", DBSubgrupo_ma->Text()));
}

void TfmMateriais::DBSubgrupo_maExit(TObject*) {
  if (carregando_ || !Editando() || FocusTarget() == SbDesiste) return;
  if (Trim(DBSubgrupo_ma->Text()).empty()) {
    if (FocusTarget() != SbConfirmar) PqSubGrupoMa->AbrePesquisa();
    return;
  }
  bool paraGrupo = false;
  const String recusa = Suprimentos::RecusaSubgrupoMaterial(Trim(DBSubgrupo_ma->Text()), DBGrupo->Text(), paraGrupo);
  if (recusa.empty()) return;
  Mensagem(recusa, MB_ICONINFORMATION);
  Foca(paraGrupo ? DBGrupo : DBSubgrupo_ma);
}

void TfmMateriais::EdtCodLinChange(TObject*) {
  if (!carregando_) EdtDescLin->SetText(Descricao("TABLIN", "DESCRICAO", "CODIGO", EdtCodLin->Text()));
}

void TfmMateriais::EdtCodLinExit(TObject*) {
  if (Trim(sParamMAT100) != "SL") return;
  CodigoValido(EdtCodLin, PqLinha, Suprimentos::Usa("TABLIN", "CODIGO", Trim(EdtCodLin->Text())),
               "Linha não encontrada.");
}

void TfmMateriais::DbEstampaChange(TObject*) {
  if (!carregando_) EdtDescEst->SetText(Descricao("ESTAMPA", "DESCRICAO", "CODIGO", DbEstampa->Text()));
}

void TfmMateriais::DbEstampaExit(TObject*) {
  CodigoValido(DbEstampa, PqEstampa, Suprimentos::Usa("ESTAMPA", "CODIGO", DbEstampa->Text()),
               "Estampa não encontrada.");
}

void TfmMateriais::DBCCustoChange(TObject*) {
  if (!carregando_) EdtDesCCusto->SetText(Descricao("CENTROCUSTO", "DESCRICAO", "CODIGO", DBCCusto->Text()));
}

void TfmMateriais::DBCCustoExit(TObject*) {
  CodigoValido(DBCCusto, PqCusto, Suprimentos::Usa("CENTROCUSTO", "CODIGO", DBCCusto->Text()),
               "Centro de Custo não encontrado.");
}

void TfmMateriais::DBClienteChange(TObject*) {
  if (!carregando_) EdtNomeCli->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", DBCliente->Text()));
}

void TfmMateriais::DBFiscalChange(TObject*) {
  if (carregando_) return;
  EdtDesClasFis->SetText(Descricao("TABFIS", "TIPO", "CODIGO", DBFiscal->Text()));
  EdtNCM->SetText(Descricao("TABFIS", "DESCRICAO", "CODIGO", DBFiscal->Text()));
}

void TfmMateriais::DBFiscalExit(TObject*) {
  const String codigo = DBFiscal->Text();
  if (!CodigoValido(DBFiscal, PqClaFiscal, Suprimentos::Usa("TABFIS", "CODIGO", codigo),
                    "Classificação fiscal não encontrada.") ||
      Trim(codigo).empty() || !Editando())
    return;
  Campo("IPI")->SetAsFloat(Suprimentos::NumeroTexto(Descricao("TABFIS", "IPI", "CODIGO", codigo)));
}

namespace {

String DescricaoTributo(const String& codigo, const char* tipo) {
  if (Trim(codigo).empty()) return {};
  return Suprimentos::Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("TABTRI") + " WHERE CODIGO = :C AND TIPO = :T",
                               {{"C", codigo}, {"T", String(tipo)}});
}

}  // namespace

void TfmMateriais::DBTributChange(TObject*) {
  if (!carregando_) EdtDesTrib->SetText(DescricaoTributo(DBTribut->Text(), "IC"));
}

void TfmMateriais::DBTributExit(TObject*) {
  const bool existe = Suprimentos::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("TABTRI") +
                                                " WHERE CODIGO = :C AND TIPO = 'IC'",
                                            {{"C", DBTribut->Text()}});
  CodigoValido(DBTribut, PqClaTrib, existe, "Classificação Tributária não encontrada.");
}

void TfmMateriais::EdtCodIPIChange(TObject*) {
  if (!carregando_) EdtDescIPI->SetText(DescricaoTributo(EdtCodIPI->Text(), "IP"));
}
void TfmMateriais::EdtCodPISChange(TObject*) {
  if (!carregando_) EdtDescPIS->SetText(DescricaoTributo(EdtCodPIS->Text(), "PI"));
}
void TfmMateriais::EdtCodCOFINSChange(TObject*) {
  if (!carregando_) EdtDescCOFINS->SetText(DescricaoTributo(EdtCodCOFINS->Text(), "CO"));
}

void TfmMateriais::edtCodSpedChange(TObject*) {
  if (!carregando_) edtDescSped->SetText(Descricao("TABSPED", "DESCRICAO", "CODIGO", edtCodSped->Text()));
}

void TfmMateriais::edtCodSpedExit(TObject*) {
  CodigoValido(edtCodSped, pqSped, Suprimentos::Usa("TABSPED", "CODIGO", edtCodSped->Text()), "Sped Inválido.");
}

// A chosen row of any field's search: its key into the field the search serves.
void TfmMateriais::PqFechaPesquisa(TObject* Sender) {
  if (Sender == PqMatRet) {
    const String v = Trim(PqMatRet->RetornoPesquisa("CODIGO").AsString());
    if (v.empty() || !Editando()) return;
    if (tbMatRet->State() != dsInsert && tbMatRet->State() != dsEdit) tbMatRet->Edit();
    tbMatRet->FieldByName("CODIGO2")->SetAsString(v);
    return;
  }
  struct Alvo {
    TPesquisa* pq;
    const char* campo;
    const char* retorno;
  } const alvos[] = {{PqGrupo, "GRUPO", "CODIGO"},        {PqSubGrupoMa, "SUB_GRUPO", "CODIGO"},
                     {PqLinha, "LINHA", "CODIGO"},        {PqEstampa, "ESTAMPA", "CODIGO"},
                     {PqCusto, "CDCENTRO", "CODIGO"},     {PqCliente, "CODCLI", "CODCLI"},
                     {PqClaFiscal, "CODFIS", "CODIGO"},   {PqClaTrib, "CODTRI", "CODIGO"},
                     {pqSped, "CODSPED", "CODIGO"}};
  for (const Alvo& a : alvos) {
    if (a.pq != Sender) continue;
    const String v = a.pq->RetornoPesquisa(a.retorno).AsString();
    if (!v.empty() && Editando()) Campo(a.campo)->SetAsString(v);
    return;
  }
  if (Sender == PqMaterial) DBCodigoChange(nullptr);
}

void TfmMateriais::DBUnidadeExit(TObject*) {
  if (carregando_ || Materiais()->State() != dsInsert) return;
  Campo("UNI_COM")->SetAsString(DBUnidade->Text());
  DBUnidComExit(nullptr);
}

// The conversion factor, while it is 0, comes from the purchase unit.
void TfmMateriais::DBUnidComExit(TObject*) {
  if (carregando_ || !Editando() || Campo("DIVISOR")->AsFloat() != 0) return;
  Campo("DIVISOR")->SetAsFloat(Suprimentos::NumeroTexto(Descricao("UNIDADE", "QTDE", "UNIDADE", DBUnidCom->Text())));
}

void TfmMateriais::MostraOrigem() {
  const int i = StrToIntDef(Trim(Campo("ORIGEM")->AsString()), -1);
  CbOrigem->SetItemIndex(i >= 0 && i <= 8 ? i : -1);
}

void TfmMateriais::CbOrigemExit(TObject*) {
  if (carregando_ || !Editando()) return;
  const String texto = CbOrigem->Text();
  if (Trim(texto).empty()) return;
  const auto origem = Suprimentos::OrigemMaterial(texto);
  if (!origem) {
    Mensagem("Origem inválida.", MB_ICONINFORMATION);
    Foca(CbOrigem);
    return;
  }
  Campo("ORIGEM")->SetAsString(IntToStr(*origem));
  CbOrigem->SetItemIndex(*origem);
}

// ---------------------------------------------------------------- colours
void TfmMateriais::Busca_Cores() {
  cores_ = false;
  TbCor->EmptyDataSet();
  const String codigo = Trim(DBCodigo->Text());
  if (codigo.empty()) return;
  const String itens = Funcoes::DBLocal("MAT_ITEN");
  const auto linhas = Suprimentos::Abre(
      "SELECT MI.COR, CC.DESCRICAO, MAX(MI.LOCAL), MAX(MI.QTD_MINIMA), MAX(MI.QTD_MAXIMA), SUM(MI.QTDE), "
      "MAX(MI.BARRA), MAX(MI.ATIVO), (SELECT MAX(M2.PRECO_MED) FROM " + itens +
          " M2 WHERE M2.CODIGO = MI.CODIGO AND M2.COR = MI.COR AND M2.QTDE > 0) FROM " + itens + " MI LEFT JOIN " +
          Funcoes::DBLocal("CADCOR") + " CC ON (MI.COR = CC.COR) WHERE MI.CODIGO = :C GROUP BY MI.COR, CC.DESCRICAO, "
          "MI.CODIGO",
      {{"C", codigo}});
  for (auto& l : linhas) {
    TbCor->Append();
    TbCor->FieldByName("Cor")->SetAsString(Suprimentos::Texto(l[0]));
    TbCor->FieldByName("Descricao")->SetAsString(Suprimentos::Texto(l[1]).substr(0, 30));
    TbCor->FieldByName("Local")->SetAsString(Suprimentos::Texto(l[2]));
    TbCor->FieldByName("Est_min")->SetAsFloat(Suprimentos::Numero(l[3]));
    TbCor->FieldByName("Est_Max")->SetAsFloat(Suprimentos::Numero(l[4]));
    TbCor->FieldByName("Estoque")->SetAsFloat(Suprimentos::Numero(l[5]));
    TbCor->FieldByName("Barra")->SetAsString(Suprimentos::Texto(l[6]));
    const String ativo = Trim(Suprimentos::Texto(l[7]));
    TbCor->FieldByName("Ativo")->SetAsString(ativo.empty() ? String("S") : ativo);
    TbCor->FieldByName("Preco")->SetAsFloat(Suprimentos::Numero(l[8]));
    TbCor->Post();
  }
  TbCor->First();
  cores_ = true;
  EdtEstMin->SetText(TbCor->IsEmpty() ? String() : FormatFloat("0.####", TbCor->FieldByName("Est_min")->AsFloat()));
  DBEdit3->SetText(TbCor->IsEmpty() ? String() : FormatFloat("0.00######", TbCor->FieldByName("Preco")->AsFloat()));
}

// A line needs a colour (MAT 50 "S"); a new line is active.
void TfmMateriais::TbCorBeforePost(TDataSet*) {
  if (!cores_) return;
  if (TbCor->State() == dsInsert && TbCor->FieldByName("Ativo")->AsString().empty())
    TbCor->FieldByName("Ativo")->SetAsString("S");
  if (sParamMAT50 == "S" && Trim(TbCor->FieldByName("Cor")->AsString()).empty() && !DBGrid2->ReadOnly()) {
    Foca(DBGrid2);
    DBGrid2->SetSelectedIndex(0);
    Mensagem("Informe o código da cor.", MB_ICONINFORMATION);
    Abort();
  }
}

// A colour appears once in the list.
void TfmMateriais::TbCorAfterPost(TDataSet*) {
  if (!cores_) return;
  const String cor = TbCor->FieldByName("Cor")->AsString();
  const int atual = TbCor->RecNo();
  int vezes = 0;
  cores_ = false;
  for (TbCor->First(); !TbCor->Eof(); TbCor->Next())
    if (TbCor->FieldByName("Cor")->AsString() == cor) ++vezes;
  TbCor->SetRecNo(atual);
  cores_ = true;
  if (vezes <= 1) return;
  Mensagem("Cor já cadastrada no material.", MB_ICONINFORMATION);
  TbCor->Edit();
  TbCor->FieldByName("Cor")->SetAsString("");
  Abort();
}

// Delete: refused while the colour is stocked or used; F4: the colour search; Tab: the colour looked up.
void TfmMateriais::DBGrid2KeyDown(TObject*, Word& Key, TShiftState) {
  if (DBGrid2->ReadOnly()) return;
  const String material = Trim(DBCodigo->Text());
  const String cor = TbCor->FieldByName("Cor")->AsString();
  if (Key == VK_DELETE) {
    const Suprimentos::Parametros p{{"M", material}, {"C", cor}};
    const char* recusa = nullptr;
    if (Suprimentos::Numero(Suprimentos::Abre("SELECT SUM(QTDE) FROM " + Funcoes::DBLocal("MAT_ITEN") +
                                                  " WHERE CODIGO = :M AND COR = :C", p)[0][0]) > 0)
      recusa = "Há quantidades estocadas com esta Cor.";
    else if (Suprimentos::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PCPFT3") + " WHERE INSUMO = :M AND COR_I = :C", p))
      recusa = "Existem Fichas Técnicas digitados com esta Cor.";
    else if (Suprimentos::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("COMP_MATERIAL") +
                                       " WHERE CODIGO = :M AND (COR_I = :C OR COR = :C2)",
                                   {{"M", material}, {"C", cor}, {"C2", cor}}))
      recusa = "Existe Composição cadastrada com esta cor para o Material.";
    if (recusa) {
      Mensagem(recusa, MB_ICONINFORMATION);
      Key = 0;
    }
    return;
  }
  if (Key == VK_F4 && Trim(cor).empty()) PqCor->AbrePesquisa();
  if (Key != VK_TAB) return;
  if (TbCor->State() != dsInsert && TbCor->State() != dsEdit) TbCor->Edit();
  TbCor->Post();
  TbCor->Edit();
  const String descricao = Suprimentos::Descricao("CADCOR", "DESCRICAO", "COR", TbCor->FieldByName("Cor")->AsString());
  if (Suprimentos::Usa("CADCOR", "COR", TbCor->FieldByName("Cor")->AsString())) {
    TbCor->FieldByName("Descricao")->SetAsString(descricao.substr(0, 30));
  } else {
    TbCor->FieldByName("Cor")->SetAsString("");
    Mensagem("Cor não cadastrada.", MB_ICONINFORMATION);
  }
}

void TfmMateriais::PqCorFechaPesquisa(TObject*) {
  const String v = Trim(PqCor->RetornoPesquisa("COR").AsString());
  if (v.empty()) return;
  if (TbCor->State() != dsInsert && TbCor->State() != dsEdit) TbCor->Edit();
  TbCor->FieldByName("Cor")->SetAsString(v);
  TbCor->Post();
}

// ---------------------------------------------------------------- composition
void TfmMateriais::TipoComposicao() {
  const bool benef = Trim(Descricao("GRUPO_MA", "DESP", "CODIGO", DBGrupo->Text())) == "S";
  CbComposicao->SetItemIndex(benef ? 1 : 0);
  if (PageControl1->ActivePage() == tsComposicao) CbComposicaoChange(nullptr);
}

void TfmMateriais::CbComposicaoChange(TObject*) {
  const bool producao = CbComposicao->ItemIndex() != 1;
  gbDadosComp->SetVisible(producao);
  gbDadosBenef->SetVisible(!producao);
  BuscaComposicao(EdtCodMat->Text());
  BuscaMatRet(EdtCodMat->Text());
  BuscaCompMalhaT(EdtCodMat->Text());
}

// The finishing lines whose entry material is `material`.
void TfmMateriais::BuscaCompMalhaT(const String& material) {
  auto linhas = Suprimentos::BuscaBeneficiamento(material);
  for (auto& l : linhas) l["CODIGO2"] = Variant(material);
  MostraAcabamento(TbCompTint, linhas, EdtDescMat->Text());
}

// The entries that come back from finishing as `material`.
void TfmMateriais::BuscaMatRet(const String& material) {
  MostraAcabamento(tbMatRet, Suprimentos::BuscaRetorno(material, sParamTIN60 == "P"), String());
}

// Saves the return lines of the material at once (during an entry), as one operation.
void TfmMateriais::BtnGravarRetornoClick(TObject*) {
  if (!Editando()) {
    Mensagem("O cadastro não está em modo de Inserção/Alteração.", MB_ICONINFORMATION);
    return;
  }
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Suprimentos::GravaRetorno(Trim(EdtCodMat->Text()), EdtDescMat->Text(), LinhasAcabamento(tbMatRet));
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Mensagem(String("Problemas na Inclusão da Malha de Retorno.\rErro: ") + e.what(), MB_ICONINFORMATION);
    return;
  }
  BuscaCompMalhaT(Campo("CODIGO")->AsString());
}

namespace {

bool EmEdicao(TDataSet* t) { return t->State() == dsInsert || t->State() == dsEdit; }

// Before a Tab action: the line posted and in edit again.
bool PostaEEdita(TDataSet* t) {
  if (t->IsEmpty() && t->State() != dsInsert) return false;
  if (EmEdicao(t)) t->Post();
  t->Edit();
  return true;
}

// The colour search over the colours of the stock items of one material.
void AbreCoresDoMaterial(TPesquisa* pq, const String& material) {
  pq->BuscaSQL().Clear();
  pq->BuscaSQL().Add("SELECT DISTINCT MI.COR, CC.DESCRICAO FROM " + Funcoes::DBLocal("MAT_ITEN") + " MI LEFT JOIN " +
                     Funcoes::DBLocal("CADCOR") + " CC ON (CC.COR = MI.COR) WHERE MI.CODIGO = " +
                     Funcoes::TextoSQL(Trim(material)));
  pq->AbrePesquisa();
}

const char* const kPerguntaExclusao =
    "Este registro será apagado permanentemente. Esse processo é irreversível.\rDeseja Continuar?";

}  // namespace

// Tab on the entry checks it and fills the line from its record.
void TfmMateriais::GridRetornoKeyDown(TObject*, Word& Key, TShiftState) {
  if (!Editando() || tbMatRet->IsEmpty() && tbMatRet->State() != dsInsert) return;
  TField* campo = GridRetorno->SelectedField();
  if (campo && (campo->FieldName() == "CORS" || campo->FieldName() == "FLUXO")) {
    if (Key == VK_F4 && campo->FieldName() == "CORS") AbreCoresDoMaterial(PqCorMatRet, edtCodMatTint->Text());
    if (Key == VK_F4 && campo->FieldName() == "FLUXO") PqFluxoMatRet->AbrePesquisa();
    if (Key == VK_TAB && PostaEEdita(tbMatRet)) ConfereCorOuFluxo(tbMatRet, campo, Key, "Fluxo não encontrado!");
    return;
  }
  if (!campo || campo->FieldName() != "CODIGO2") return;
  if (Key == VK_F4) return PqMatRet->AbrePesquisa();
  if (Key != VK_TAB) return;
  if (tbMatRet->State() == dsInsert || tbMatRet->State() == dsEdit) tbMatRet->Post();
  tbMatRet->Edit();
  if (Trim(tbMatRet->FieldByName("DESCRICAO")->AsString()).empty())
    tbMatRet->FieldByName("DESCRICAO")->SetAsString(EdtDescMat->Text().substr(0, 100));
  const String entrada = Trim(tbMatRet->FieldByName("CODIGO2")->AsString());
  int vezes = 0;
  const int atual = tbMatRet->RecNo();
  tbMatRet->Post();
  for (tbMatRet->First(); !tbMatRet->Eof(); tbMatRet->Next())
    if (Trim(tbMatRet->FieldByName("CODIGO2")->AsString()) == entrada) ++vezes;
  tbMatRet->SetRecNo(atual);
  tbMatRet->Edit();
  const bool produtos = sParamTIN60 == "P";
  const String recusa = Suprimentos::RecusaEntradaRetorno(Trim(EdtCodMat->Text()), entrada, vezes, produtos);
  if (!recusa.empty()) {
    Mensagem(recusa, MB_ICONINFORMATION);
    tbMatRet->FieldByName("CODIGO2")->SetAsString("");
    Key = 0;
    return;
  }
  tbMatRet->FieldByName("DESC_MAT")->SetAsString(
      Descricao(produtos ? "PRODUTO" : "MATERIAL", "DESCRICAO", "CODIGO", entrada).substr(0, 100));
  if (produtos) return;
  const double largura = Suprimentos::NumeroTexto(Descricao("MATERIAL", "LARGURA", "CODIGO", entrada));
  for (const char* c : {"LCRU", "LTIN", "LARGURA_FINAL", "LMAX"}) tbMatRet->FieldByName(c)->SetAsFloat(largura);
  const String gramatura = Descricao("MATERIAL", "GRAMATURA", "CODIGO", entrada);
  tbMatRet->FieldByName("GRAMAT_CRUA")->SetAsString(gramatura.substr(0, 3));
  tbMatRet->FieldByName("GRAMATURA")->SetAsString(gramatura.substr(0, 3));
  tbMatRet->FieldByName("KGROLO")->SetAsFloat(Suprimentos::NumeroTexto(Descricao("MATERIAL", "PESO", "CODIGO", entrada)));
}

// ---------------------------------------------------------------- composition and finishing grid keys

// F4 searches, F6 the customer's materials, Tab checks and fills the line, Ctrl+Delete removes it.
void TfmMateriais::DBGridKeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key == VK_DELETE && Shift.Contains(ssCtrl)) {
    Key = 0;
    ExcluiLinha(TbMat, [&] {
      const String material = Trim(EdtCodMat->Text()), insumo = TbMat->FieldByName("Codigo")->AsString();
      // The stored rows of the line carry its order; a line never stored has its position.
      const int ordem = TbMat->FieldByName("Ordem")->AsInteger() > 0 ? TbMat->FieldByName("Ordem")->AsInteger()
                                                                       : TbMat->RecNo();
      Suprimentos::Executa("DELETE FROM " + Funcoes::DBLocal("COMP_MATERIAL") +
                               " WHERE MATERIAL = :M AND (PRODUTO IS NULL OR PRODUTO = '') AND CODIGO = :C AND ORDEM = :O",
                           {{"M", material}, {"C", insumo}, {"O", ordem}});
      Funcoes::GeraLog("MATERIAL",
                       "EXCLUSAO DE COMPOSICAO DE PRODUCAO DO MATERIAL " + material + " INSUMO " + insumo + " ORDEM " +
                           IntToStr(ordem),
                       Funcoes::oplExclusao, material);
    });
    return;
  }
  if (!Editando()) return;
  TField* campo = DBGrid->SelectedField();
  if (!campo) return;
  const String nome = campo->FieldName();
  const bool colunaCor = campo->Index() >= kFixosComp;
  if (Key == VK_F4) {
    if (nome == "Codigo") {
      pqMat->Filtro().Clear();
      pqMat->AbrePesquisa();
    } else if (colunaCor) {
      AbreCoresDoMaterial(PqCorComp, TbMat->FieldByName("Codigo")->AsString());
    }
    return;
  }
  if (Key == VK_F6 && nome == "Codigo") {
    const String cliente = Trim(Campo("CODCLI")->AsString());
    if (sParamMAT120 != "S" || cliente.empty()) return;
    pqMat->Filtro().Clear();
    pqMat->Filtro().Add("(CODCLI = " + Funcoes::TextoSQL(cliente) + " OR CODCLI = '' OR CODCLI IS NULL)");
    pqMat->AbrePesquisa();
    return;
  }
  if (Key != VK_TAB || !PostaEEdita(TbMat)) return;
  auto num = [&](const char* c) { return TbMat->FieldByName(c)->AsFloat(); };
  if (nome == "Codigo") {
    const String codigo = Trim(TbMat->FieldByName("Codigo")->AsString());
    if (!codigo.empty() && Suprimentos::Usa("MATERIAL", "CODIGO", codigo)) {
      TbMat->FieldByName("Descricao")->SetAsString(Descricao("MATERIAL", "DESCRICAO", "CODIGO", codigo).substr(0, 50));
      TbMat->FieldByName("Custo")->SetAsFloat(Suprimentos::NumeroTexto(Descricao("MATERIAL", "REPOSICAO", "CODIGO", codigo)));
      TbMat->FieldByName("NE")->SetAsInteger(int(Suprimentos::NumeroTexto(Descricao("MATERIAL", "NE", "CODIGO", codigo))));
    } else {
      Mensagem("Material não cadastrado.", MB_ICONINFORMATION);
      TbMat->FieldByName("Codigo")->SetAsString("");
      TbMat->FieldByName("Custo")->SetAsFloat(0);
      TbMat->FieldByName("NE")->SetAsInteger(0);
      Key = 0;
    }
  } else if (nome == "ROCA") {
    if (num("LFA") > 0 && num("ROCA") > 0 && num("NE") > 0) {
      TbMat->FieldByName("Consumo")->SetAsFloat(num("LFA") * 0.59 * num("ROCA") / (num("NE") * 100));
      TbMat->FieldByName("Perc")->SetAsFloat(0);
    }
  } else if (nome == "Milimetros") {
    const double agulhas = Suprimentos::NumeroTexto(EdtAlimentadores->Text());
    if (agulhas > 0 && num("Milimetros") > 0) TbMat->FieldByName("LFA")->SetAsFloat(agulhas * num("Milimetros"));
  } else if (colunaCor) {
    const String cor = Trim(campo->AsString());
    if (cor.empty() || cor == "*****") {
      campo->SetAsString("*****");
      return;
    }
    if (!Suprimentos::Usa("CADCOR", "COR", cor)) {
      Mensagem("Cor Inválida.", MB_ICONINFORMATION);
      campo->SetAsString("");
      Key = 0;
      return;
    }
    const String insumo = Trim(TbMat->FieldByName("Codigo")->AsString());
    if (Suprimentos::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("MAT_ITEN") + " WHERE CODIGO = :M AND COR = :C",
                              {{"M", insumo}, {"C", cor}}))
      return;
    if (MessageDlg("Cor não cadastrada no Material. Deseja cadastrar?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    if (!Funcoes::Acessa("TfmMateriais", 'A', "0")) return;
    Suprimentos::Executa("INSERT INTO " + Funcoes::DBLocal("MAT_ITEN") +
                             " (CODIGO, COR, LOTE, ATIVO, QTDE, QTDE_R, QTD_MINIMA, DEPOSITO, PRECO_MED) VALUES "
                             "(:M, :C, '000000', 'S', 0, 0, 0, :D, 0)",
                         {{"M", insumo}, {"C", cor}, {"D", Descricao("DEPOSITO", "CODIGO", "PRIORIDADE", "1")}});
  }
}

void TfmMateriais::DBGrid33KeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key == VK_DELETE && Shift.Contains(ssCtrl)) {
    Key = 0;
    ExcluiLinha(TbCompTint, [&] {
      const String saida = TbCompTint->FieldByName("CODIGO")->AsString();
      const String entrada = TbCompTint->FieldByName("CODIGO2")->AsString();
      if (Trim(entrada).empty()) return;  // added since the load: nothing stored
      Suprimentos::Executa("DELETE FROM " + Funcoes::DBLocal("CADMATTI") + " WHERE CODIGO = :S AND CODIGO2 = :E",
                           {{"S", saida}, {"E", entrada}});
      Funcoes::GeraLog("MATERIAL",
                       "EXCLUSAO DE COMPOSICAO DE BENEFICIAMENTO DO MATERIAL " + entrada + " CODIGO DE SAIDA " + saida,
                       Funcoes::oplExclusao, Trim(EdtCodMat->Text()));
    });
    return;
  }
  if (!Editando()) return;
  TField* campo = DBGrid3->SelectedField();
  if (!campo) return;
  const String nome = campo->FieldName();
  if (Key == VK_F4) {
    if (nome == "CODIGO") PqCompTint->AbrePesquisa();
    else if (nome == "CORS") AbreCoresDoMaterial(PqCorCompT, TbCompTint->FieldByName("CODIGO")->AsString());
    else if (nome == "FLUXO") PqFluxoCompT->AbrePesquisa();
    return;
  }
  if (Key != VK_TAB || (nome != "CODIGO" && nome != "CORS" && nome != "FLUXO") || !PostaEEdita(TbCompTint)) return;
  if (nome != "CODIGO") return ConfereCorOuFluxo(TbCompTint, campo, Key, "Fluxo não encontrado.");
  const String valor = Trim(campo->AsString());
  if (!Suprimentos::Usa("MATERIAL", "CODIGO", valor)) Recusa(campo, Key, "Material não encontrado.");
  const String codigo = Trim(campo->AsString());
  TbCompTint->FieldByName("DESCRICAO")->SetAsString(Descricao("MATERIAL", "DESCRICAO", "CODIGO", codigo).substr(0, 100));
  TbCompTint->FieldByName("UNIDADE")->SetAsString(Descricao("MATERIAL", "UNIDADE", "CODIGO", codigo).substr(0, 8));
}

// Ctrl+Delete during an entry: after the question, the line's stored rows go (apaga, committed at
// once as one operation), then the line.
void TfmMateriais::ExcluiLinha(TClientDataSet* t, const std::function<void()>& apaga) {
  if (!Editando() || t->IsEmpty()) return;
  if (Mensagem(kPerguntaExclusao, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  if (EmEdicao(t)) t->Cancel();
  if (t->IsEmpty()) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  {
    TVXOperacao op(db);
    apaga();
    db.CommitRetaining();
  }
  t->Delete();
}

// A code the master table lacks is cleared, with its message, and the cursor stays.
void TfmMateriais::Recusa(TField* campo, Word& Key, const char* mensagem) {
  Mensagem(mensagem, MB_ICONINFORMATION);
  campo->SetAsString("");
  Key = 0;
}

// Tab on a finishing line's output colour or dye-house flow: checked, its description shown.
void TfmMateriais::ConfereCorOuFluxo(TClientDataSet* t, TField* campo, Word& Key, const char* semFluxo) {
  const String valor = Trim(campo->AsString());
  if (campo->FieldName() == "CORS") {
    if (!Suprimentos::Usa("CADCOR", "COR", valor)) Recusa(campo, Key, "Cor não encontrada.");
    t->FieldByName("DESC_CORS")->SetAsString(Descricao("CADCOR", "DESCRICAO", "COR", Trim(campo->AsString())).substr(0, 80));
  } else if (Suprimentos::Usa("FLUXOTIN", "CODIGO", valor)) {
    t->FieldByName("DESC_FLUXO")->SetAsString(Descricao("FLUXOTIN", "DESCRICAO", "CODIGO", valor).substr(0, 104));
  } else {
    Recusa(campo, Key, semFluxo);
  }
}

// A chosen row of a composition or finishing search into the current line.
void TfmMateriais::PqCompFechaPesquisa(TObject* Sender) {
  struct Alvo {
    TPesquisa* pq;
    TClientDataSet* t;
    const char* campo;  // nullptr: the grid's current colour column
    const char* retorno;
  } const alvos[] = {{pqMat, TbMat, "Codigo", "CODIGO"},
                     {PqCorComp, TbMat, nullptr, "COR"},
                     {PqCompTint, TbCompTint, "CODIGO", "CODIGO"},
                     {PqCorCompT, TbCompTint, "CORS", "COR"},
                     {PqFluxoCompT, TbCompTint, "FLUXO", "CODIGO"},
                     {PqCorMatRet, tbMatRet, "CORS", "COR"},
                     {PqFluxoMatRet, tbMatRet, "FLUXO", "CODIGO"}};
  for (const Alvo& a : alvos) {
    if (a.pq != Sender) continue;
    const String v = Trim(a.pq->RetornoPesquisa(a.retorno).AsString());
    TField* f = a.campo ? a.t->FieldByName(a.campo) : DBGrid->SelectedField();
    if (v.empty() || !f || !Editando()) return;
    if (!EmEdicao(a.t)) a.t->Edit();
    f->SetAsString(v);
    return;
  }
}

// The grid's dataset for the current colour list, keeping the lines it holds.
void TfmMateriais::CriaTabela() {
  std::vector<std::vector<std::pair<String, Variant>>> linhas;
  if (TbMat->Active()) {
    int pos = 1;
    for (TbMat->First(); !TbMat->Eof(); TbMat->Next(), ++pos) {
      std::vector<std::pair<String, Variant>> l;
      for (int i = 0; i < TbMat->FieldCount(); ++i) {
        TField* f = TbMat->Fields().Fields(i);
        l.emplace_back(f->FieldName(), f->FieldName() == "Ordem" && f->AsInteger() < 1 ? Variant(pos) : f->Value());
      }
      linhas.push_back(std::move(l));
    }
    TbMat->Close();
  }
  TbMat->FieldDefs().Clear();
  for (const CampoComp& c : kCamposComp) TbMat->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  if (TbCor->Active())
    for (TbCor->First(); !TbCor->Eof(); TbCor->Next()) {
      const String cor = Trim(TbCor->FieldByName("Cor")->AsString());
      if (!cor.empty() && TbMat->FieldDefs().IndexOf(cor) < 0) TbMat->FieldDefs().Add(cor, ftString, 6);
    }
  TbMat->CreateDataSet();
  for (auto& l : linhas) {
    TbMat->Append();
    for (auto& [nome, valor] : l)
      if (TField* f = TbMat->FindField(nome)) f->SetValue(valor);
    TbMat->Post();
  }
}

void TfmMateriais::BuscaComposicao(const String& material) {
  const bool bloqueado = DBGrid->ReadOnly();
  DBGrid->SetReadOnly(false);
  CriaTabela();
  const String comp = Funcoes::DBLocal("COMP_MATERIAL");
  const auto linhas = Suprimentos::Abre(
      "SELECT CM.CODIGO, CM.ORDEM, M.DESCRICAO, M.REPOSICAO, M.NE, CM.COMP_PONTO, CM.TENSAO, CM.LFA, CM.ROCA, CM.PERC, "
      "CM.REGRA, CM.COR, CM.COR_I, CM.LARGURA, CM.GRAMATURA, CM.DIAMETRO, CM.FINURA, CM.KG_ROLO, CM.ALIMENTADORES, "
      "CM.DESPERDICIO, CM.RPM FROM " + comp + " CM LEFT JOIN " + Funcoes::DBLocal("MATERIAL") +
          " M ON (M.CODIGO = CM.CODIGO) WHERE CM.MATERIAL = :M AND (CM.PRODUTO IS NULL OR CM.PRODUTO = '') "
          "ORDER BY CM.CODIGO, CM.COR",
      {{"M", material}});
  auto n = [&](size_t col) { return linhas.empty() ? 0.0 : Suprimentos::Numero(linhas[0][col]); };
  edtLargura->SetText(FormatFloat("0.00", n(13)));
  edtGramatura->SetText(FormatFloat("0.00", n(14)));
  edtDiametro->SetText(FormatFloat("0.000", n(15)));
  edtFinura->SetText(FormatFloat("0.000", n(16)));
  edtKgRolo->SetText(FormatFloat("0.000", n(17)));
  EdtAlimentadores->SetText(FormatFloat("0", n(18)));
  edtDesperdicio->SetText(FormatFloat("0.000", n(19)));
  EdtRPM->SetText(FormatFloat("0", n(20)));
  for (auto& l : linhas) {
    const String codigo = Suprimentos::Texto(l[0]);
    const int ordem = int(Suprimentos::Numero(l[1]));
    bool achou = false;
    for (TbMat->First(); !TbMat->Eof(); TbMat->Next())
      if (TbMat->FieldByName("Codigo")->AsString() == codigo && TbMat->FieldByName("Ordem")->AsInteger() == ordem) {
        achou = true;
        break;
      }
    if (achou)
      TbMat->Edit();
    else
      TbMat->Append();
    TbMat->FieldByName("Ordem")->SetAsInteger(ordem);
    TbMat->FieldByName("Codigo")->SetAsString(codigo);
    TbMat->FieldByName("Descricao")->SetAsString(Suprimentos::Texto(l[2]).substr(0, 50));
    TbMat->FieldByName("Custo")->SetAsFloat(Suprimentos::Numero(l[3]));
    TbMat->FieldByName("NE")->SetAsInteger(int(Suprimentos::Numero(l[4])));
    TbMat->FieldByName("Milimetros")->SetAsFloat(Suprimentos::Numero(l[5]));
    TbMat->FieldByName("Tensao")->SetAsFloat(Suprimentos::Numero(l[6]));
    TbMat->FieldByName("LFA")->SetAsFloat(Suprimentos::Numero(l[7]));
    TbMat->FieldByName("ROCA")->SetAsFloat(Suprimentos::Numero(l[8]));
    TbMat->FieldByName("Perc")->SetAsFloat(Suprimentos::Numero(l[9]));
    TbMat->FieldByName("Regra")->SetAsString(Suprimentos::Texto(l[10]));
    Suprimentos::LinhaComposicao lc;
    lc.LFA = Suprimentos::Numero(l[7]);
    lc.ROCA = Suprimentos::Numero(l[8]);
    lc.NE = int(Suprimentos::Numero(l[4]));
    if (Suprimentos::ConsumoDaLinha(lc)) TbMat->FieldByName("Consumo")->SetAsFloat(lc.Consumo);
    if (TField* cor = TbMat->FindField(Trim(Suprimentos::Texto(l[11])).empty() ? String("0") : Trim(Suprimentos::Texto(l[11]))))
      if (cor->Index() >= kFixosComp) cor->SetAsString(Suprimentos::Texto(l[12]));
    TbMat->Post();
  }
  TbMat->First();
  DBGrid->SetReadOnly(bloqueado);
}

// ---------------------------------------------------------------- pages
void TfmMateriais::PageControl1Changing(TObject*, bool& AllowChange) {
  AllowChange = true;
  if (!Editando()) return;
  TTabSheet* p = PageControl1->ActivePage();
  if ((p == tsTributacao || p == tsComposicao) && SbConfirmar->CanFocus()) SetActiveControl(SbConfirmar);
}

void TfmMateriais::PageControl1Change(TObject*) {
  TTabSheet* p = PageControl1->ActivePage();
  if (p == tsTributacao) {
    Foca(DBFiscal);
    DBCodigoChange(nullptr);
  } else if (p == tsComposicao) {
    TbMat->EmptyDataSet();
    TbCompTint->EmptyDataSet();
    CbComposicaoChange(nullptr);
    Foca(edtDiametro);
  } else if (p == tsRetorno) {
    BuscaMatRet(EdtCodMat->Text());
  }
}

// ---------------------------------------------------------------- documents
String TfmMateriais::PastaDocumentos() const {
  return Funcoes::LeIni("Caminho", "path", Tabela->ArquivoINI()) + "/arquivos/documentos/material/" +
         Trim(Materiais()->IsEmpty() ? String() : Campo("CODIGO")->AsString());
}

void TfmMateriais::CarregaDoctos() { Funcoes::CarregaAnexos(PastaDocumentos(), *tbArquivos); }

// Adds a chosen file to the material's folder under a name the user gives.
void TfmMateriais::SpeedButton5Click(TObject*) {
  if (Materiais()->IsEmpty() || Trim(Campo("CODIGO")->AsString()).empty()) return;
  dlgDoc->InitialDir = ExtractFilePath(ExeName());
  if (!dlgDoc->Execute()) return;
  String nome = ChangeFileExt(ExtractFileName(dlgDoc->FileName), "");
  if (!InputQuery("Arquivo", "Nome do arquivo:", nome) || Trim(nome).empty()) return;
  if (!Funcoes::NomeAnexoValido(nome)) {
    Mensagem("Nome de arquivo inválido.", MB_ICONINFORMATION);
    return;
  }
  int n = 1;
  Funcoes::AnexaArquivo(PastaDocumentos(), dlgDoc->FileName, nome, n);
  CarregaDoctos();
}

// Removes the document of the current line from the material's folder.
void TfmMateriais::SpeedButton6Click(TObject*) {
  if (tbArquivos->IsEmpty()) return;
  if (Mensagem("Deseja realmente excluir este arquivo?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  Funcoes::ExcluiAnexo(PastaDocumentos(), tbArquivos->FieldByName("Nome")->AsString());
  CarregaDoctos();
}

void TfmMateriais::DBGrid4DblClick(TObject*) {
  if (!tbArquivos->IsEmpty()) Funcoes::AbreAnexo(PastaDocumentos(), tbArquivos->FieldByName("Nome")->AsString());
}

// ---------------------------------------------------------------- pictures
namespace {

// The picture of the file, or an empty box when it cannot be read.
void Carrega(TImage* im, const String& arquivo) {
  try {
    im->Picture().LoadFromFile(arquivo);
  } catch (const std::exception&) {
    im->Picture().Clear();
  }
}

String CorAtual(TClientDataSet* t) {
  return t->Active() && !t->IsEmpty() ? Trim(t->FieldByName("Cor")->AsString()) : String();
}

}  // namespace

// "Foto Material" and "Foto Cor" of the current material and colour line.
void TfmMateriais::MostraFotos() {
  const String codigo = Materiais()->IsEmpty() ? String() : Trim(Campo("CODIGO")->AsString());
  Carrega(Image, Funcoes::BuscaArquivo(codigo, "", Funcoes::tpMaterial));
  Carrega(Image1, Funcoes::BuscaArquivo(CorAtual(TbCor), "", Funcoes::tpCores));
}

namespace {

// A chosen picture stored under the material's code and shown.
void SalvaImagem(TfmMateriais* f, Funcoes::TTipo tipo) {
  const String codigo = Trim(f->DBCodigo->Text());
  if (codigo.empty()) {
    Application->MessageBox("Informe o código do material.", f->Caption(), MB_ICONINFORMATION);
    return;
  }
  if (!f->OpenDialog1->Execute()) return;
  Funcoes::SalvaArquivo(codigo, f->OpenDialog1->FileName, tipo, f->Image);
}

}  // namespace

void TfmMateriais::BitBtn5Click(TObject*) { SalvaImagem(this, Funcoes::tpMaterial); }
void TfmMateriais::BitBtn6Click(TObject*) { SalvaImagem(this, Funcoes::tpInstrucao); }

// Double click: the picture panel grows by 200 to the left and down, or back.
void TfmMateriais::ImageDblClick(TObject*) {
  const int d = Image->Tag == 0 ? 200 : -200;
  pnImagens->SetBounds(pnImagens->Left() - d, pnImagens->Top(), pnImagens->Width() + d, pnImagens->Height() + d);
  Image->Tag = Image->Tag == 0 ? 1 : 0;
}

// The colour-specific material picture when there is one, else the material's; the colour's picture.
void TfmMateriais::DBGrid2CellClick(TColumn*) {
  const String codigo = Trim(Campo("CODIGO")->AsString()), cor = CorAtual(TbCor);
  const String daCor = Funcoes::BuscaArquivo(codigo + "-" + cor, "", Funcoes::tpMaterial);
  Carrega(Image, !SameText(ExtractFileName(daCor), "Imagem.jpg")
                     ? daCor
                     : Funcoes::BuscaArquivo(codigo, "", Funcoes::tpMaterial));
  Carrega(Image1, Funcoes::BuscaArquivo(cor, "", Funcoes::tpCores));
}

void TfmMateriais::DBGrid2Exit(TObject*) {
  if (FocusTarget() == SbDesiste && (TbCor->State() == dsInsert || TbCor->State() == dsEdit)) TbCor->Cancel();
  if (TbCor->State() == dsInsert || TbCor->State() == dsEdit) TbCor->Post();
  MostraFotos();
  if (!Editando() && Trim(Descricao("GRUPO_MA", "DESP", "CODIGO", DBGrupo->Text())) != "S") {
    BuscaComposicao(EdtCodMat->Text());
    BloquearCampo(true);
  }
}

// ---------------------------------------------------------------- notes tool bar
Funcoes::TBarraTexto TfmMateriais::Barra() const {
  Funcoes::TBarraTexto b;
  b.Editor = mmOBS1;
  b.Barra = StandardToolBar;
  b.FontName = FontName;
  b.FontSize = FontSize;
  b.Bold = BoldButton;
  b.Italic = ItalicButton;
  b.Underline = UnderlineButton;
  b.FontColor = FontColor;
  return b;
}

void TfmMateriais::CarregaFontes() { Barra().CarregaFontes(); }
void TfmMateriais::FontNameChange(TObject*) { Barra().FontNameChange(); }
void TfmMateriais::FontSizeChange(TObject*) { Barra().FontSizeChange(); }
void TfmMateriais::FontColorChange(TObject*) { Barra().FontColorChange(); }
void TfmMateriais::BoldButtonClick(TObject*) { Barra().BoldClick(); }
void TfmMateriais::ItalicButtonClick(TObject*) { Barra().ItalicClick(); }
void TfmMateriais::UnderlineButtonClick(TObject*) { Barra().UnderlineClick(); }
void TfmMateriais::AtualizaBarraEdicao(TObject*) { Barra().Atualiza(); }

// Both notes editable, and the tool bar usable, only during an entry.
void TfmMateriais::ControlaToolBarObs(bool habilita) {
  MemoObs->SetReadOnly(!habilita);
  Barra().Ativa(habilita);
}

// ---------------------------------------------------------------- linked screens
namespace {

// The open form of that name, brought to the front, or the screen opened by name.
TForm* AbreLigada(const String& pacote, const String& classe, const String& nome) {
  auto* f = dynamic_cast<TForm*>(Application->FindComponent(nome));
  if (f)
    f->Show();
  else
    Funcoes::Carrega_Form(pacote, classe, "", false, true);
  return dynamic_cast<TForm*>(Application->FindComponent(nome));
}

// A purchasing screen on its first page, consulting the material (its query button run).
void ConsultaLigada(const String& classe, const String& nome, const char* edit, const char* botao,
                    const String& material) {
  if (!Funcoes::Acessa(classe, 'C', "0")) return;
  TForm* f = AbreLigada("modPurchasing", classe, nome);
  if (!f) return;
  auto* pc = dynamic_cast<TPageControl*>(f->FindComponent("PageControl1"));
  auto* ed = dynamic_cast<TCustomEdit*>(f->FindComponent(edit));
  auto* bt = dynamic_cast<TButton*>(f->FindComponent(botao));
  if (!pc || !ed || !bt) return;
  pc->SetActivePageIndex(0);
  ed->SetText(material);
  if (bt->OnClick) bt->OnClick(nullptr);
}

}  // namespace

void TfmMateriais::BtFichaClick(TObject*) { Funcoes::Carrega_Form("modPlanning", "TfmConMatFicha", "", false, true); }

void TfmMateriais::BtItensClick(TObject*) { Funcoes::Carrega_Form("modSupplies", "TfmMatItenEst", "", true, true); }

void TfmMateriais::BtSubstitutoClick(TObject*) {
  TForm* f = AbreLigada("modSupplies", "TFmCadContraTipo", "fmCadContraTipo");
  if (!f) return;
  auto* pc = dynamic_cast<TPageControl*>(f->FindComponent("PageControl1"));
  auto* ed = dynamic_cast<TCustomEdit*>(f->FindComponent("EdtCodMat"));
  auto* rg = dynamic_cast<TCustomRadioGroup*>(f->FindComponent("RgTipo"));
  if (!pc || !ed || !rg) return;
  pc->SetActivePageIndex(1);
  ed->SetText("");
  rg->SetItemIndex(1);
  ed->SetText(Campo("CODIGO")->AsString());
  if (ed->OnExit) ed->OnExit(ed);
}

void TfmMateriais::BtCodCompraClick(TObject*) {
  ConsultaLigada("TfmComCodFor", "fmComCodFor", "EdtACodMat", "BitBtn4", Campo("CODIGO")->AsString());
}

void TfmMateriais::BtCorCompraClick(TObject*) {
  ConsultaLigada("TfmCorCompra", "fmCorCompra", "EdtConsMat", "BitBtn1", Campo("CODIGO")->AsString());
}

void TfmMateriais::BtRateioClick(TObject*) {
  Contabil::sTipoRateio = "M";
  Funcoes::Carrega_Form("modLedger", "TFmCadRateio", "", false, true);
}
