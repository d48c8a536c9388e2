#include "Fichas/CadEstCor.h"

#include <memory>

#include "Funcoes/Arquivos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Telas.h"
#include "PFotoProd.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Fichas;

VX_LAYOUT(TfmCadEstCor,
          VX_MEMBERS(EdtCodPro, EdtDesPro, EdtCodEst, EdtDescEst, PageControl1, TabCores, TabQuadros, TabObs,
                     TabEstampas, edtCodEstampa, tbEstampa, btnIncluirEstampa, btnExcluirEstampa, TabConsumos, DBGrid2,
                     TbConsumo, Duplicar1, PqEst, PqMed, PqMat, PqCorMat, PqDupCorProd, DBGrid, DBGrid1, TbEstCor,
                     qryQuadro, Memo1, BitBtn1, BitBtn2, BitBtn3, PopupMenu1, Duplicar2, ImportarCores1,
                     ExcluirTodasasCores1, PqProduto, PqEstampa, PqParte, PqQuadro, PqCor, PqCorProd, btnImprimir,
                     btImpEstampas, btnImgEstampa, PqProdutoImp, PqEsta, edtDescEstampa, tbRel, Image1, prReport,
                     prTxReport)
              VX_HANDLERS(FormCreate, FormClose, EdtCodProChange, EdtCodProExit, EdtCodEstChange, EdtCodEstExit,
                          DBGridKeyDown, DBGridDblClick, PqProdutoFechaPesquisa, PqEstampaFechaPesquisa,
                          PqGradeFechaPesquisa, BitBtn1Click, BitBtn2Click, BitBtn3Click, Duplicar2Click,
                          ImportarCores1Click, ExcluirTodasasCores1Click, btnIncluirEstampaClick,
                          btnExcluirEstampaClick, DBGrid2KeyDown, PqConsumoFechaPesquisa, Duplicar1Click,
                          PqDupCorProdFechaPesquisa, btnImprimirClick, btImpEstampasClick, PqProdutoImpFechaPesquisa,
                          btnImgEstampaClick, edtCodEstampaChange, PqEstaFechaPesquisa))

namespace {

String Campo(TDataSet* d, const char* nome) { return Trim(d->FieldByName(nome)->AsString()); }
void Poe(TDataSet* d, const String& nome, const String& v) { d->FieldByName(nome)->SetAsString(v); }
String Camada(int i) { return "CAMADA" + IntToStr(int64_t(i + 1)); }
constexpr int kLendo = 1;  // the tag of TbEstCor while the program fills it

}  // namespace

TfmCadEstCor::TfmCadEstCor(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

String TfmCadEstCor::Produto() const { return Trim(EdtCodPro->Text()); }
String TfmCadEstCor::Estampa() const { return Trim(EdtCodEst->Text()); }

int TfmCadEstCor::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TfmCadEstCor::FormCreate(TObject*) {
  Tabela->AbreTabela("tbProduto");
  qryQuadro->SetDatabase(Tabela->IBDatabase);
  auto& defs = TbEstCor->FieldDefs();
  defs.Add("PRODUTO", ftString, 15);
  defs.Add("ESTAMPA", ftString, 15);
  defs.Add("ORDEM", ftInteger);
  defs.Add("PARTE", ftString, 2);
  defs.Add("FUNDO", ftString, 6);
  defs.Add("QUADRO", ftString, 15);
  defs.Add("OBS", ftString, 50);
  for (int i = 0; i < kCamadas; ++i) defs.Add(Camada(i), ftString, 40);
  defs.Add("CONSUMO", ftFloat);
  defs.Add("VARIANTE", ftString, 4);
  TbEstCor->CreateDataSet();
  TbEstCor->FieldByName("CONSUMO")->SetVisible(false);
  TbEstCor->FieldByName("VARIANTE")->SetVisible(false);
  TbEstCor->FieldByName("PRODUTO")->SetVisible(false);
  TbEstCor->FieldByName("ESTAMPA")->SetVisible(false);
  TbEstCor->BeforePost = [this](TDataSet* d) { TbEstCorBeforePost(d); };
  for (auto [nome, tam] : std::initializer_list<std::pair<const char*, int>>{{"Cor_Produto", 14},
                                                                             {"Desc_Cor", 80},
                                                                             {"Estampa", 15},
                                                                             {"Desc_Estampa", 50},
                                                                             {"Medida", 3},
                                                                             {"Desc_Medida", 100},
                                                                             {"Material", 15},
                                                                             {"Desc_Material", 100},
                                                                             {"Cor_Material", 14},
                                                                             {"Desc_Cor_Mat", 80}})
    TbConsumo->FieldDefs().Add(nome, ftString, tam);
  TbConsumo->FieldDefs().Add("Rendimento", ftFloat);
  TbConsumo->FieldDefs().Add("Repeticao", ftInteger);
  TbConsumo->FieldDefs().Add("Consumo", ftFloat);
  TbConsumo->CreateDataSet();
  tbEstampa->FieldDefs().Add("ESTAMPA", ftString, 15);
  tbEstampa->FieldDefs().Add("DESCRICAO", ftString, 100);
  tbEstampa->FieldDefs().Add("TIPO", ftString, 1);
  tbEstampa->FieldDefs().Add("TAMANHO", ftString, 15);
  tbEstampa->FieldDefs().Add("OBS", ftString, 100);
  tbEstampa->FieldDefs().Add("IMAGEM", ftBlob);
  tbEstampa->CreateDataSet();
  TVXTable* p = Tabela->TabelaPorNome("tbProduto");
  EdtCodPro->SetText(p && p->Active() && !p->IsEmpty() ? Trim(p->FieldByName("CODIGO")->AsString()) : String());
  FiltraQuadro();
  FiltraCores();
  FiltraEstampasComQuadro();
  FiltraConsumos();
  CarregaEstampas();
  PageControl1->SetActivePage(TabCores);
}

void TfmCadEstCor::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("tbProduto");
  Action = caFree;
}

void TfmCadEstCor::EdtCodProChange(TObject*) {
  EdtDesPro->SetText(
      Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", Produto()}}));
  PqEstampa->Filtro().Clear();
  PqEstampa->Filtro().Add("CODIGO IN (SELECT DISTINCT ESTAMPA FROM " + Funcoes::DBLocal("EST_PROD") +
                          " WHERE PRODUTO = '" + StringReplace(Produto(), "'", "''") + "')");
  PqParte->Filtro().Clear();
  PqParte->Filtro().Add("CODIGO IN (SELECT DISTINCT PARTE FROM " + Funcoes::DBLocal("PRO_FLUXO") + " WHERE CODIGO = '" +
                        StringReplace(Produto(), "'", "''") + "')");
  PqCorProd->Filtro().Clear();
  PqCorProd->Filtro().Add("COR IN (SELECT COR FROM " + Funcoes::DBLocal("PA_ITEN") + " WHERE CODIGO = '" +
                          StringReplace(Produto(), "'", "''") + "')");
  FiltraQuadro();
}

void TfmCadEstCor::EdtCodProExit(TObject*) {
  FiltraQuadro();
  FiltraCores();
  FiltraEstampasComQuadro();
  FiltraConsumos();
  CarregaEstampas();
}

namespace {
String Desc(const char* raiz, const char* chave, const String& codigo) {
  return codigo.empty() ? String()
                        : Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal(raiz) + " WHERE " + chave + " = :C",
                                   {{"C", codigo}});
}
}  // namespace

void TfmCadEstCor::FiltraConsumos() {
  TbConsumo->EmptyDataSet();
  for (auto& c : LeConsumosEstampa(Produto()))
    TbConsumo->AppendRecordValues({c.CorProduto, Desc("CADCOR", "COR", c.CorProduto), c.Estampa,
                                   Desc("ESTAMPA", "CODIGO", c.Estampa), c.Medida, Desc("MEDIDAS", "CODIGO", c.Medida),
                                   c.Material, Desc("MATERIAL", "CODIGO", c.Material), c.CorMaterial,
                                   Desc("CADCOR", "COR", c.CorMaterial), c.Rendimento, c.Repeticao, c.Consumo});
  TbConsumo->First();
}

// The coded columns of the consumption grid: the search, the register and the message of each.
struct ColunaConsumo {
  const char *Campo, *Descricao, *Raiz, *Chave, *Mensagem;
};
static const ColunaConsumo kColunasConsumo[] = {
    {"Estampa", "Desc_Estampa", "ESTAMPA", "CODIGO", "Estampa inválida."},
    {"Medida", "Desc_Medida", "MEDIDAS", "CODIGO", "Medida inválida."},
    {"Material", "Desc_Material", "MATERIAL", "CODIGO", "Material inválido."},
    {"Cor_Produto", "Desc_Cor", "CADCOR", "COR", "Cor inválida."},
    {"Cor_Material", "Desc_Cor_Mat", "CADCOR", "COR", "Cor inválida."},
};

void TfmCadEstCor::DBGrid2KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid2->SelectedField();
  if (!f) return;
  for (auto& c : kColunasConsumo) {
    if (f->FieldName() != c.Campo) continue;
    if (Key == VK_F4) {
      TPesquisa* pesquisas[] = {PqEst, PqMed, PqMat, PqCorProd, PqCorMat};
      TPesquisa* p = pesquisas[&c - kColunasConsumo];
      if (p == PqCorMat) {
        PqCorMat->Filtro().Clear();
        PqCorMat->Filtro().Add("COR IN (SELECT COR FROM " + Funcoes::DBLocal("MAT_ITEN") + " WHERE CODIGO = '" +
                               StringReplace(Campo(TbConsumo, "Material"), "'", "''") + "')");
      }
      p->AbrePesquisa();
    } else if (Key == VK_TAB) {
      DBGrid2->SetEditorMode(false);
      if (TbConsumo->State() != dsEdit && TbConsumo->State() != dsInsert) TbConsumo->Edit();
      TbConsumo->Post();
      TbConsumo->Edit();
      const String codigo = Campo(TbConsumo, c.Campo);
      const bool existe = !codigo.empty() && Usa(c.Raiz, c.Chave, codigo);
      if (existe) {
        Poe(TbConsumo, c.Descricao, Desc(c.Raiz, c.Chave, codigo));
      } else {
        if (!codigo.empty()) Mensagem(c.Mensagem, MB_OK | MB_ICONINFORMATION);
        Poe(TbConsumo, c.Campo, "");
        Poe(TbConsumo, c.Descricao, "");
      }
    }
    return;
  }
}

void TfmCadEstCor::PqConsumoFechaPesquisa(TObject* Sender) {
  auto* p = dynamic_cast<TPesquisa*>(Sender);
  if (!p) return;
  if (TbConsumo->State() != dsEdit && TbConsumo->State() != dsInsert) TbConsumo->Edit();
  const bool cor = p == PqCorMat || p == PqCorProd;
  const String codigo = Trim(p->RetornoPesquisa(cor ? "COR" : "CODIGO").AsString());
  const String descricao = Trim(p->RetornoPesquisa("DESCRICAO").AsString());
  const TPesquisa* pesquisas[] = {PqEst, PqMed, PqMat, PqCorProd, PqCorMat};
  for (size_t i = 0; i < 5; ++i)
    if (pesquisas[i] == p) {
      Poe(TbConsumo, kColunasConsumo[i].Campo, codigo);
      Poe(TbConsumo, kColunasConsumo[i].Descricao, descricao);
    }
  if (p == PqMed) TbConsumo->Post();
}

void TfmCadEstCor::Duplicar1Click(TObject*) {
  PqDupCorProd->Filtro().Clear();
  PqDupCorProd->Filtro().Add("COR IN (SELECT COR FROM " + Funcoes::DBLocal("PA_ITEN") + " WHERE CODIGO = '" +
                             StringReplace(Produto(), "'", "''") + "')");
  PqDupCorProd->AbrePesquisa();
}

// The rows of the current product colour copied to the chosen colour (in memory until "Gravar").
void TfmCadEstCor::PqDupCorProdFechaPesquisa(TObject*) {
  if (TbConsumo->State() == dsEdit || TbConsumo->State() == dsInsert) TbConsumo->Post();
  if (TbConsumo->IsEmpty()) return;
  const String origem = Campo(TbConsumo, "Cor_Produto");
  const String cor = Trim(PqDupCorProd->RetornoPesquisa("COR").AsString());
  const String desc = Trim(PqDupCorProd->RetornoPesquisa("DESCRICAO").AsString());
  std::vector<TRecordValues> copias;
  for (TbConsumo->First(); !TbConsumo->Eof(); TbConsumo->Next()) {
    if (Campo(TbConsumo, "Cor_Produto") != origem) continue;
    TRecordValues v;
    for (int i = 0; i < TbConsumo->FieldCount(); ++i) v.push_back(TbConsumo->Fields().Fields(i)->Value());
    v[0] = cor;
    v[1] = desc;
    copias.push_back(std::move(v));
  }
  for (auto& v : copias) TbConsumo->AppendRecordValues(v);
}

// The product's prints with their pictures; the grid redraws once.
void TfmCadEstCor::CarregaEstampas() {
  tbEstampa->DisableControls();
  tbEstampa->EmptyDataSet();
  for (auto& l : Abre("SELECT P.ESTAMPA, E.DESCRICAO, E.TIPO, E.TAMANHO, E.OBS FROM " + Funcoes::DBLocal("EST_PROD") +
                          " P LEFT JOIN " + Funcoes::DBLocal("ESTAMPA") + " E ON (E.CODIGO = P.ESTAMPA) WHERE P.PRODUTO = :P",
                      {{"P", Produto()}})) {
    const String estampa = Trim(Texto(l[0]));
    String imagem;  // a picture that cannot be read is left out, the print stays listed
    if (!TryReadFileBytes(Funcoes::BuscaArquivo(estampa, "", Funcoes::tpEstampa), imagem)) imagem.clear();
    tbEstampa->AppendRecordValues({estampa, Trim(Texto(l[1])), Trim(Texto(l[2])), Trim(Texto(l[3])), Trim(Texto(l[4])),
                                   imagem.empty() ? Variant() : Variant(Bytes{imagem})});
  }
  tbEstampa->Last();
  tbEstampa->EnableControls();
}

void TfmCadEstCor::btnIncluirEstampaClick(TObject*) {
  const String estampa = Trim(edtCodEstampa->Text());
  const Parametros chave{{"P", Produto()}, {"E", estampa}};
  if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("EST_PROD") + " WHERE PRODUTO = :P AND ESTAMPA = :E", chave)) {
    Mensagem("Estampa já cadastrada para esse produto.", MB_OK | MB_ICONINFORMATION);
    edtCodEstampa->SetText("");
    if (edtCodEstampa->CanFocus()) edtCodEstampa->SetFocus();
    return;
  }
  {
    TVXOperacao operacao(Banco());
    Executa("INSERT INTO " + Funcoes::DBLocal("EST_PROD") + " (PRODUTO, ESTAMPA) VALUES (:P, :E)", chave);
    Banco().CommitRetaining();
  }
  edtCodEstampa->SetText("");
  CarregaEstampas();
}

void TfmCadEstCor::btnExcluirEstampaClick(TObject*) {
  if (tbEstampa->IsEmpty()) return;
  const String estampa = Trim(tbEstampa->FieldByName("ESTAMPA")->AsString());
  if (Mensagem("Deseja excluir a estampa " + estampa + "?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  {
    TVXOperacao operacao(Banco());
    Executa("DELETE FROM " + Funcoes::DBLocal("EST_PROD") + " WHERE PRODUTO = :P AND ESTAMPA = :E",
            {{"P", Produto()}, {"E", estampa}});
    Banco().CommitRetaining();
  }
  CarregaEstampas();
}

void TfmCadEstCor::EdtCodEstChange(TObject*) {
  EdtDescEst->SetText(
      Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("ESTAMPA") + " WHERE CODIGO = :C", {{"C", Estampa()}}));
  Memo1->Lines().SetText(
      Primeiro("SELECT OBSERVACAO FROM " + Funcoes::DBLocal("EST_PROD") + " WHERE PRODUTO = :P AND ESTAMPA = :E",
               {{"P", Produto()}, {"E", Estampa()}}));
  FiltraQuadro();
  FiltraEstampasComQuadro();
}

void TfmCadEstCor::EdtCodEstExit(TObject*) {
  FiltraCores();
  FiltraEstampasComQuadro();
  // A product without lines for the print may start from the print's standard layers.
  if (Produto().empty() || Estampa().empty()) return;
  const String sql = "SELECT 1 FROM " + Funcoes::DBLocal("EST_QUADRO") + " WHERE PRODUTO = :P AND ESTAMPA = :E";
  if (TemLinha(sql, {{"P", Produto()}, {"E", Estampa()}}) || !TemLinha(sql, {{"P", "ESTAMPA"}, {"E", Estampa()}}))
    return;
  if (Mensagem("Deseja utilizar modelo de Camadas do cadastro de estampa?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  for (auto l : LeCoresEstampa("ESTAMPA", Estampa())) {
    l.Quadro.clear();
    l.Obs.clear();
    l.Variante.clear();
    l.Consumo = 0;
    for (auto& c : l.Camadas) c = c.substr(0, c.find('|'));
    Anexa(l);
  }
}

void TfmCadEstCor::FiltraQuadro() {
  qryQuadro->Close();
  String sql =
      "SELECT Q.CODIGO, Q.TAMANHO, Q.DATA, Q.CODCLI, C.NOME AS NOMECLIENTE, Q.DESCRICAO, Q.PORTADOR, "
      "P.NOME AS NOMEPORTADOR FROM " +
      Funcoes::DBLocal("QUADRO") + " Q LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") +
      " C ON (C.CODCLI = Q.CODCLI) LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") + " P ON (P.CODCLI = Q.PORTADOR) WHERE ";
  if (!Estampa().empty())
    sql += "Q.ESTAMPA = :E ORDER BY Q.CODIGO";
  else
    sql += "Q.ESTAMPA IN (SELECT ESTAMPA FROM " + Funcoes::DBLocal("EST_QUADRO") +
           " WHERE PRODUTO = :P) ORDER BY Q.CODIGO";
  qryQuadro->SQL().SetText(sql);
  if (!Estampa().empty())
    qryQuadro->ParamByName("E")->Value = Estampa();
  else
    qryQuadro->ParamByName("P")->Value = Produto();
  qryQuadro->Open();
  qryQuadro->AfterScroll = [this](TDataSet*) {
    MostraQuadro();
    FiltraEstampasComQuadro();
  };
  MostraQuadro();
}

void TfmCadEstCor::FiltraEstampasComQuadro() {
  if (!TbEstCor->Active()) return;
  TbEstCor->SetFiltered(false);
  const bool semQuadro = !qryQuadro->Active() || qryQuadro->IsEmpty();
  TbEstCor->FieldByName("FUNDO")->SetVisible(semQuadro);
  if (semQuadro) return;
  TbEstCor->SetFilter("QUADRO = '" + StringReplace(Trim(qryQuadro->FieldByName("CODIGO")->AsString()), "'", "''") +
                      "'");
  TbEstCor->SetFiltered(true);
}

void TfmCadEstCor::Anexa(const LinhaEstampa& l) {
  TbEstCor->Append();
  Poe(TbEstCor, "PRODUTO", l.Produto);
  Poe(TbEstCor, "ESTAMPA", l.Estampa);
  TbEstCor->FieldByName("ORDEM")->SetAsInteger(l.Ordem);
  Poe(TbEstCor, "PARTE", l.Parte);
  Poe(TbEstCor, "FUNDO", l.Fundo);
  Poe(TbEstCor, "QUADRO", l.Quadro);
  Poe(TbEstCor, "OBS", l.Obs);
  for (int i = 0; i < kCamadas; ++i) Poe(TbEstCor, Camada(i), l.Camadas[size_t(i)]);
  TbEstCor->FieldByName("CONSUMO")->SetAsFloat(l.Consumo);
  Poe(TbEstCor, "VARIANTE", l.Variante);
  TbEstCor->Post();
}

void TfmCadEstCor::FiltraCores() {
  TbEstCor->Tag = kLendo;
  try {
    TbEstCor->SetFiltered(false);
    TbEstCor->EmptyDataSet();
    for (auto& l : LeCoresEstampa(Produto(), Estampa())) Anexa(l);
  } catch (...) {
    TbEstCor->Tag = 0;
    throw;
  }
  TbEstCor->Tag = 0;
  TbEstCor->First();
}

void TfmCadEstCor::TbEstCorBeforePost(TDataSet* d) {
  if (d->Tag == kLendo) return;
  if (Produto().empty()) {
    Mensagem("Produto inválido.", MB_OK | MB_ICONINFORMATION);
    d->Cancel();
    if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
    throw EAbort("");
  }
  if (Estampa().empty()) {
    Mensagem("Estampa inválida.", MB_OK | MB_ICONINFORMATION);
    d->Cancel();
    if (EdtCodEst->CanFocus()) EdtCodEst->SetFocus();
    throw EAbort("");
  }
  if (qryQuadro->Active() && !qryQuadro->IsEmpty())
    Poe(d, "QUADRO", Trim(qryQuadro->FieldByName("CODIGO")->AsString()));
}

void TfmCadEstCor::DBGridKeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid->SelectedField();
  if (!f) return;
  const String campo = f->FieldName();
  if (Key == VK_F4) {
    if (TbEstCor->State() != dsEdit && TbEstCor->State() != dsInsert) TbEstCor->Edit();
    if (campo == "QUADRO")
      PqQuadro->AbrePesquisa();
    else if (campo == "PARTE")
      PqParte->AbrePesquisa();
    else if (campo == "FUNDO")
      PqCorProd->AbrePesquisa();
    else
      PqCor->AbrePesquisa();
  } else if (Key == VK_TAB && (campo == "OBS" || campo.rfind("CAMADA", 0) == 0)) {
    DBGrid->SetEditorMode(false);
    if (TbEstCor->State() != dsEdit && TbEstCor->State() != dsInsert) TbEstCor->Edit();
    TbEstCor->Post();
    TbEstCor->Edit();
    if (campo != "OBS") f->SetAsString(CamadaDigitada(f->AsString()));
  }
}

void TfmCadEstCor::DBGridDblClick(TObject*) {
  if (Estampa().empty() && !TbEstCor->IsEmpty()) EdtCodEst->SetText(Campo(TbEstCor, "ESTAMPA"));
}

void TfmCadEstCor::PqProdutoFechaPesquisa(TObject*) {
  EdtCodPro->SetText(Trim(PqProduto->RetornoPesquisa("CODIGO").AsString()));
}

void TfmCadEstCor::PqEstampaFechaPesquisa(TObject*) {
  EdtCodEst->SetText(Trim(PqEstampa->RetornoPesquisa("CODIGO").AsString()));
  if (EdtCodEst->CanFocus()) EdtCodEst->SetFocus();
}

void TfmCadEstCor::PqGradeFechaPesquisa(TObject* Sender) {
  auto* p = dynamic_cast<TPesquisa*>(Sender);
  if (p == PqCorProd && PageControl1->ActivePage() != TabCores) {
    PqConsumoFechaPesquisa(Sender);  // the product colour of a consumption row
    return;
  }
  TField* f = DBGrid->SelectedField();
  if (!p || !f) return;
  if (TbEstCor->State() != dsEdit && TbEstCor->State() != dsInsert) TbEstCor->Edit();
  if (p == PqParte)
    Poe(TbEstCor, "PARTE", Trim(p->RetornoPesquisa("CODIGO").AsString()));
  else if (p == PqQuadro)
    f->SetAsString(Trim(p->RetornoPesquisa("CODIGO").AsString()));
  else if (p == PqCorProd)
    Poe(TbEstCor, "FUNDO", Trim(p->RetornoPesquisa("COR").AsString()));
  else
    f->SetAsString(Trim(p->RetornoPesquisa("COR").AsString()));
}

void TfmCadEstCor::BitBtn1Click(TObject*) {
  if (TbEstCor->State() == dsEdit || TbEstCor->State() == dsInsert) TbEstCor->Post();
  TbEstCor->SetFiltered(false);
  if (Produto().empty()) {
    Mensagem("Produto inválido.", MB_OK | MB_ICONINFORMATION);
    if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
    return;
  }
  if (Estampa().empty()) {
    Mensagem("Estampa inválida.", MB_OK | MB_ICONINFORMATION);
    if (EdtCodEst->CanFocus()) EdtCodEst->SetFocus();
    return;
  }
  std::vector<LinhaEstampa> linhas;
  for (TbEstCor->First(); !TbEstCor->Eof(); TbEstCor->Next()) {
    LinhaEstampa l;
    l.Ordem = TbEstCor->FieldByName("ORDEM")->AsInteger();
    l.Parte = Campo(TbEstCor, "PARTE");
    l.Fundo = Campo(TbEstCor, "FUNDO");
    l.Quadro = Campo(TbEstCor, "QUADRO");
    l.Obs = Campo(TbEstCor, "OBS");
    l.Consumo = TbEstCor->FieldByName("CONSUMO")->AsFloat();
    l.Variante = Campo(TbEstCor, "VARIANTE");
    for (int i = 0; i < kCamadas; ++i) l.Camadas[size_t(i)] = Campo(TbEstCor, Camada(i).c_str());
    linhas.push_back(l);
  }
  String recusa;
  try {
    if (TbConsumo->State() == dsEdit || TbConsumo->State() == dsInsert) TbConsumo->Post();
    std::vector<ConsumoEstampa> consumos;
    for (TbConsumo->First(); !TbConsumo->Eof(); TbConsumo->Next())
      consumos.push_back({Campo(TbConsumo, "Cor_Produto"), Campo(TbConsumo, "Estampa"), Campo(TbConsumo, "Medida"),
                          Campo(TbConsumo, "Material"), Campo(TbConsumo, "Cor_Material"),
                          TbConsumo->FieldByName("Rendimento")->AsFloat(), TbConsumo->FieldByName("Consumo")->AsFloat(),
                          TbConsumo->FieldByName("Repeticao")->AsInteger()});
    recusa = GravaEstCor(Produto(), Estampa(), linhas, Memo1->Lines().Text(), consumos);
  } catch (const std::exception& e) {
    recusa = e.what();
  }
  if (!recusa.empty()) {
    FiltraEstampasComQuadro();
    Mensagem(recusa, MB_OK | MB_ICONINFORMATION);
    return;
  }
  Mensagem("Informações gravadas.", MB_OK | MB_ICONINFORMATION);
  EdtCodProExit(EdtCodPro);
  EdtCodEstChange(EdtCodEst);
}

void TfmCadEstCor::BitBtn2Click(TObject*) {
  Tabela->IBDatabase->RollbackRetaining();
  Close();
}

void TfmCadEstCor::BitBtn3Click(TObject*) { Funcoes::Carrega_Form("modCatalog", "TfmCadEstampa", "", false, true); }

void TfmCadEstCor::Duplicar2Click(TObject*) {
  if (Produto().empty()) {
    Mensagem("Produto inválido.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (Estampa().empty()) {
    Mensagem("Estampa inválida.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const String fundo = TbEstCor->IsEmpty() ? String() : Campo(TbEstCor, "FUNDO");
  for (auto& l : LeCoresEstampa(Produto(), Estampa())) {
    if (l.Fundo != fundo) continue;
    LinhaEstampa nova;
    nova.Ordem = l.Ordem;
    nova.Obs = l.Obs;
    nova.Camadas[0] = l.Camadas[0];
    Anexa(nova);
  }
}

void TfmCadEstCor::ImportarCores1Click(TObject*) {
  FProduto.clear();
  FEstampa.clear();
  auto busca = std::make_unique<TPesquisa>(this);
  busca->BaseDados = Tabela->IBDatabase;
  busca->TabelaEmpresa = Tabela->tbEmpresa;
  busca->BuscaSQL().Add("SELECT DISTINCT E.PRODUTO, E.ESTAMPA, (SELECT MAX(P.DESCRICAO) FROM " +
                        Funcoes::DBLocal("PRODUTO") +
                        " P WHERE P.CODIGO = E.PRODUTO) AS DESC_PRODUTO, "
                        "(SELECT MAX(S.DESCRICAO) FROM " +
                        Funcoes::DBLocal("ESTAMPA") + " S WHERE S.CODIGO = E.ESTAMPA) AS DESC_ESTAMPA FROM " +
                        Funcoes::DBLocal("EST_QUADRO") + " E WHERE E.PRODUTO IS NOT NULL AND E.PRODUTO <> ''");
  TPesquisa* b = busca.get();
  busca->OnFechaPesquisa = [this, b](TObject*) {
    FProduto = Trim(b->RetornoPesquisa("PRODUTO").AsString());
    FEstampa = Trim(b->RetornoPesquisa("ESTAMPA").AsString());
  };
  busca->AbrePesquisa();
  if (FProduto.empty() || FEstampa.empty()) return;
  for (auto l : LeCoresEstampa(FProduto, FEstampa)) {
    l.Consumo = 0;
    l.Variante.clear();
    Anexa(l);
  }
}

void TfmCadEstCor::ExcluirTodasasCores1Click(TObject*) {
  if (Mensagem("Deseja excluir as cores da estampa?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  try {
    ExcluiCoresEstampa(Produto(), Estampa());
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    return;
  }
  FiltraCores();
  FiltraEstampasComQuadro();
}

// The picture of the selected frame (the default picture when it has none).
void TfmCadEstCor::MostraQuadro() {
  Image1->Picture().Clear();
  if (!qryQuadro->Active() || qryQuadro->IsEmpty()) return;
  try {
    Image1->Picture().LoadFromFile(
        Funcoes::BuscaArquivo(Trim(qryQuadro->FieldByName("CODIGO")->AsString()), "", Funcoes::tpQuadro));
  } catch (const std::exception&) {
    Image1->Picture().Clear();
  }
}

// The colourway sheet: one row per line of every listed frame, with the frame's picture.
void TfmCadEstCor::btnImprimirClick(TObject*) {
  tbRel->Close();
  tbRel->FieldDefs().Clear();
  tbRel->Fields().Clear();
  auto& d = tbRel->FieldDefs();
  d.Add("Produto", ftString, 15);
  d.Add("Descricao", ftString, 100);
  d.Add("Observacao", ftMemo);
  d.Add("CodEstampa", ftString, 15);
  d.Add("DescEstampa", ftString, 50);
  d.Add("Quadro", ftString, 15);
  d.Add("FotoQuadro", ftGraphic);
  d.Add("Ordem", ftString, 5);
  d.Add("CorFundo", ftString, 10);
  for (int i = 0; i < kCamadas; ++i) d.Add("Camada" + IntToStr(int64_t(i + 1)), ftString, 40);
  d.Add("Parte", ftString, 2);
  tbRel->CreateDataSet();
  const String descricao =
      Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", Produto()}});
  const String observacao =
      Primeiro("SELECT OBSERVACAO FROM " + Funcoes::DBLocal("EST_PROD") + " WHERE PRODUTO = :P AND ESTAMPA = :E",
               {{"P", Produto()}, {"E", Estampa()}});
  if (qryQuadro->Active())
    for (qryQuadro->First(); !qryQuadro->Eof(); qryQuadro->Next()) {  // each frame filters the lines
      const String quadro = Trim(qryQuadro->FieldByName("CODIGO")->AsString());
      String foto;
      if (!TryReadFileBytes(Funcoes::BuscaArquivo(quadro, "", Funcoes::tpQuadro), foto)) foto.clear();
      for (TbEstCor->First(); !TbEstCor->Eof(); TbEstCor->Next()) {
        const String estampa = Campo(TbEstCor, "ESTAMPA");
        TRecordValues v{Produto(),
                        descricao,
                        observacao,
                        estampa,
                        Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("ESTAMPA") + " WHERE CODIGO = :C",
                                 {{"C", estampa}}),
                        Campo(TbEstCor, "QUADRO"),
                        foto.empty() ? Variant() : Variant(Bytes{foto}),
                        Campo(TbEstCor, "ORDEM"),
                        Campo(TbEstCor, "FUNDO")};
        for (int i = 0; i < kCamadas; ++i) v.push_back(Campo(TbEstCor, Camada(i).c_str()));
        v.push_back(Campo(TbEstCor, "PARTE"));
        tbRel->AppendRecordValues(v);
      }
    }
  tbRel->SetIndexFieldNames("Produto;CodEstampa;Quadro;Ordem;Camada1");
  tbRel->First();
  prReport->AddDataSet("tbRel", tbRel);
  prTxReport->AddDataSet("tbRel", tbRel);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WEstampasProd", this, "", true, true, "", "", false, false, false);
}

void TfmCadEstCor::btImpEstampasClick(TObject*) {
  if (Produto().empty()) {
    Mensagem("Produto Inválido", MB_OK | MB_ICONINFORMATION);
    if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
    return;
  }
  FProduto.clear();
  PqProdutoImp->AbrePesquisa();
  if (FProduto.empty()) return;
  Funcoes::Ocupado(true, this);
  try {
    ImportaEstampas(FProduto, Produto());
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false, this);
    Mensagem(e.what(), MB_OK | MB_ICONERROR);  // nothing copied
    return;
  }
  Funcoes::Ocupado(false, this);
  EdtCodProExit(EdtCodPro);
}

void TfmCadEstCor::PqProdutoImpFechaPesquisa(TObject*) {
  FProduto = Trim(PqProdutoImp->RetornoPesquisa("CODIGO").AsString());
}

void TfmCadEstCor::btnImgEstampaClick(TObject*) {
  // Freed also when the picture fails to load, so that the viewer opens again next time.
  std::unique_ptr<TfmFotoProd> foto(new TfmFotoProd(Application));
  foto->SetvCodigo(Funcoes::BuscaArquivo(tbEstampa->IsEmpty() ? String() : Campo(tbEstampa, "ESTAMPA"), "",
                                         Funcoes::tpEstampa));
  foto->ShowModal();
}

void TfmCadEstCor::edtCodEstampaChange(TObject*) {
  edtDescEstampa->SetText(Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("ESTAMPA") + " WHERE CODIGO = :C",
                                   {{"C", Trim(edtCodEstampa->Text())}}));
}

void TfmCadEstCor::PqEstaFechaPesquisa(TObject*) {
  edtCodEstampa->SetText(Trim(PqEsta->RetornoPesquisa("CODIGO").AsString()));
}
