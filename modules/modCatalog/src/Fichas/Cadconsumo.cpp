#include "Fichas/Cadconsumo.h"

#include <algorithm>

#include "ClassesSis/Estoque.h"
#include "Fichas/Consumoprev.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/ConsultaLog.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/LogVisual.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Fichas;

VX_LAYOUT(TFmCadConsumo,
          VX_MEMBERS(EdtCodPro, EdtDescProd, EdtFaixa, EdtTam, EdtCor, CbParte, CbPrototipo, DBGrid, TbFt, TbTemp,
                     TbFaixa, tbFluxo, QryRelatorio, QryCor, QryCorProd, tbImagens, DsFT, PopupMenu,
                     SubstituirMaterial1, InserirnaOF1, AtualizarOFporcorTodosinsumos1, Aplicarcorasdemais1,
                     Gravarcombinao1, BuscarinsumosdaFormaodePreo1, btGravar2, BitBtn2, btnImportar, BitBtn5, BitBtn4,
                     BitBtn3, BtFechar, PqProduto, PqMaterial, PqProdItem, pqSetor, PqAplicacao, PqParte, PqFaixa,
                     pqDeposito, PqCorMat, PqCores, PqInserirNaOF, pqDuplica, PqPreco, prReport, prTxReport1)
              VX_HANDLERS(FormCreate, FormClose, FormKeyDown, EdtCodProChange, EdtCodProExit, EdtFaixaChange,
                          CbParteChange, DBGridKeyDown, DBGridColEnter, PqProdutoFechaPesquisa, PqItemFechaPesquisa,
                          PqInserirNaOFFechaPesquisa, pqDuplicaFechaPesquisa, btGravar21Click, BitBtn2Click,
                          btnImportarClick, BitBtn5Click, BitBtn4Click, BitBtn3Click, BtFecharClick,
                          SubstituirMaterial1Click, InserirnaOF1Click, AtualizarOFporcorTodosinsumos1Click,
                          BuscarinsumosdaFormaodePreo1Click, PqPrecoFechaPesquisa, Aplicarcorasdemais1Click,
                          Gravarcombinao1Click, DBGridTitleClick, DBGridDrawColumnCell))

namespace {

constexpr int kFixos = 12;

// The shared tables the sheet reads: products, materials, applications, parts, bands and sectors.
const char* const kTabelas[] = {"tbProduto", "tbMateriais", "tbPCPAPL", "TbTipoApl", "tbPCPFAIXA", "tbCadFluxo"};

// A shared table of Tabela positioned on its row of that code (exact match); false when none.
bool Posiciona(const char* tabela, const char* campo, const String& codigo) {
  TVXTable* t = Tabela->TabelaPorNome(tabela);
  return t && t->Active() && t->Locate(campo, Variant(codigo));
}

String Campo(TDataSet* d, const char* nome) { return Trim(d->FieldByName(nome)->AsString()); }
void Poe(TDataSet* d, const char* nome, const String& v) { d->FieldByName(nome)->SetAsString(v); }

// A cell of a dataset as text.
String Valor(TDataSet* d, int i) { return Trim(d->Fields().Fields(i)->AsString()); }

}  // namespace

TFmCadConsumo::TFmCadConsumo(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

String TFmCadConsumo::Produto() const { return Trim(EdtCodPro->Text()); }

TDataSet* TFmCadConsumo::Linha() { return TbFt; }

int TFmCadConsumo::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TFmCadConsumo::FormCreate(TObject*) {
  tbImagens->FieldDefs().Add("Codigo", ftString, 8);
  tbImagens->FieldDefs().Add("Imagem", ftBlob);
  tbImagens->CreateDataSet();
  PopupMenu->OnPopup = [this](TObject* s) { PopupMenuPopup(s); };
  for (const char* t : kTabelas) Tabela->AbreTabela(t);
  for (TVXQuery* q : {QryRelatorio, QryCor, QryCorProd}) q->SetDatabase(Tabela->IBDatabase);
  PqMaterial->Filtro().Clear();
  PqMaterial->Filtro().Add("(ATIVO <> 'N' OR ATIVO IS NULL)");
  CbPrototipo->SetChecked(false);
  sParamFAC50 = Funcoes::BuscaParametro("FAC", 50);
  pqDuplica->BuscaSQL().Clear();
  pqDuplica->BuscaSQL().Add(
      "SELECT DISTINCT COALESCE(PRODUTO.CODIGO, '') AS CODIGO, PRODUTO.DESCRICAO, PRO_FLUXO.PARTE, "
      "TIPO_APL.DESCRICAO AS DESC_PARTE, PRODUTO.CODIGO2, PRODUTO.PROTOTIPO FROM " +
      Funcoes::DBLocal("PRODUTO") + " PRODUTO LEFT JOIN " + Funcoes::DBLocal("PRO_FLUXO") +
      " PRO_FLUXO ON (PRO_FLUXO.CODIGO = PRODUTO.CODIGO) LEFT JOIN " + Funcoes::DBLocal("TIPO_APL") +
      " TIPO_APL ON (TIPO_APL.CODIGO = PRO_FLUXO.PARTE)");
}

void TFmCadConsumo::FormClose(TObject*, TCloseAction& Action) {
  if (TVXTable* p = Tabela->TabelaPorNome("tbProduto")) {
    // Other screens still on the shared product table find it on the same product again.
    const bool outros = p->Tag > 1;  // the use count
    const Variant codigo = outros && p->Active() && !p->IsEmpty() ? p->FieldByName("CODIGO")->Value() : Variant();
    p->SetFiltered(false);
    p->SetFilter("");
    if (outros && p->Active() && !codigo.IsNull()) p->Locate("CODIGO", codigo);
  }
  for (const char* t : kTabelas) Tabela->FechaTabela(t);
  Action = caFree;
}

void TFmCadConsumo::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F3 && !Produto().empty()) Funcoes::AcessaLog(kTelaConsumos, Produto(), true);
}

void TFmCadConsumo::BtFecharClick(TObject*) { Close(); }

// ------------------------------------------------------------------ product field

void TFmCadConsumo::EdtCodProChange(TObject*) {
  const String chave = CbPrototipo->Checked() ? "PROTOTIPO" : "CODIGO";
  auto r = Abre("SELECT DESCRICAO, FAIXA FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE " + chave + " = :C",
                {{"C", Produto()}}, 1);
  EdtDescProd->SetText(r.empty() ? String() : Texto(r[0][0]));
  EdtFaixa->SetText(r.empty() ? String() : Trim(Texto(r[0][1])));
}

void TFmCadConsumo::EdtFaixaChange(TObject*) {
  String t;
  for (auto& l : Abre("SELECT TAMANHO FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F ORDER BY POSICAO",
                      {{"F", Trim(EdtFaixa->Text())}}))
    t += Trim(Texto(l[0])) + " / ";
  EdtTam->SetText(t);
}

void TFmCadConsumo::EdtCodProExit(TObject*) {
  CriaTabela();
  if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PCPFT2") + " WHERE CODIGO = :P", {{"P", Produto()}}))
    BuscaConsumos(Produto(), "", false);
  if (DBGrid->CanFocus()) DBGrid->SetFocus();
}

void TFmCadConsumo::PqProdutoFechaPesquisa(TObject*) {
  const String coluna = CbPrototipo->Checked() ? "PROTOTIPO" : "CODIGO";
  EdtCodPro->SetText(Trim(PqProduto->RetornoPesquisa(coluna).AsString()));
  if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
}

// ------------------------------------------------------------------ the grid

void TFmCadConsumo::CriaTabela() {
  cores_ = CoresDoProduto(Produto());
  TbFt->Close();
  TbFt->SetFiltered(false);
  TbFt->SetFilter("");
  TbFt->SetIndexFieldNames("");
  TbFt->FieldDefs().Clear();
  TbFt->Fields().Clear();
  TbFt->FieldDefs().Add("Codigo", ftString, 15);
  TbFt->FieldDefs().Add("Descricao", ftString, 104);
  TbFt->FieldDefs().Add("Unidade", ftString, 3);
  TbFt->FieldDefs().Add("Setor", ftString, 3);
  TbFt->FieldDefs().Add("Aplic", ftString, 4);
  TbFt->FieldDefs().Add("Parte", ftString, 2);
  TbFt->FieldDefs().Add("Faixa", ftString, 4);
  TbFt->FieldDefs().Add("Deposito", ftString, 6);
  TbFt->FieldDefs().Add("Preco", ftString, 1);
  TbFt->FieldDefs().Add("Consumo", ftFloat);
  TbFt->FieldDefs().Add("Tipo", ftString, 1);
  TbFt->FieldDefs().Add("ID", ftInteger);
  for (auto& c : cores_) TbFt->FieldDefs().Add(c.Coluna(), ftString, 15);
  TbFt->CreateDataSet();
  TbFt->FieldByName("Descricao")->SetDisplayWidth(50);
  TbFt->FieldByName("Deposito")->SetVisible(Funcoes::BuscaParametro("PRO", 150) == "S");
  TbFt->FieldByName("Tipo")->SetVisible(false);
  TbFt->FieldByName("ID")->SetVisible(false);
  if (auto* f = dynamic_cast<TFloatField*>(TbFt->FieldByName("Consumo"))) f->SetDisplayFormat("0.00000");
  TbFt->AfterInsert = [this](TDataSet* d) {
    if (CbParte->ItemIndex() > 0) Poe(d, "Parte", Copy(CbParte->Text(), 1, 2));
  };
  TbFt->AfterScroll = [this](TDataSet* d) { TbFtAfterScroll(d); };
  sLista.clear();
}

std::vector<LinhaFicha> TFmCadConsumo::LinhasDaGrade() {
  std::vector<LinhaFicha> r;
  if (!TbFt->Active()) return r;
  if (TbFt->State() == dsEdit || TbFt->State() == dsInsert) TbFt->Post();
  for (TbFt->First(); !TbFt->Eof(); TbFt->Next()) {
    LinhaFicha l;
    l.Codigo = Campo(TbFt, "Codigo");
    l.Descricao = Campo(TbFt, "Descricao");
    l.Unidade = Campo(TbFt, "Unidade");
    l.Setor = Campo(TbFt, "Setor");
    l.Aplic = Campo(TbFt, "Aplic");
    l.Parte = Campo(TbFt, "Parte");
    l.Faixa = Campo(TbFt, "Faixa");
    l.Deposito = Campo(TbFt, "Deposito");
    l.Preco = Campo(TbFt, "Preco");
    l.Tipo = Campo(TbFt, "Tipo");
    l.Consumo = TbFt->FieldByName("Consumo")->AsFloat();
    l.ID = TbFt->FieldByName("ID")->AsInteger();
    for (int i = kFixos; i < TbFt->FieldCount(); ++i) l.Cores.push_back(Valor(TbFt, i));
    r.push_back(std::move(l));
  }
  return r;
}

void TFmCadConsumo::BuscaConsumos(const String& produto, const String& parte, bool novosIds) {
  if (!TbFt->Active()) CriaTabela();
  CarregaPartes();
  sLista.clear();
  for (auto& l : LeConsumos(produto, parte, novosIds, cores_)) {
    sLista.push_back(l.Codigo);
    TbFt->Append();
    Poe(TbFt, "Codigo", l.Codigo);
    Poe(TbFt, "Descricao", l.Descricao);
    Poe(TbFt, "Unidade", l.Unidade);
    Poe(TbFt, "Aplic", l.Aplic);
    Poe(TbFt, "Setor", l.Setor);
    Poe(TbFt, "Parte", l.Parte);
    Poe(TbFt, "Faixa", l.Faixa);
    Poe(TbFt, "Preco", l.Preco);
    TbFt->FieldByName("Consumo")->SetAsFloat(l.Consumo);
    Poe(TbFt, "Tipo", l.Tipo);
    Poe(TbFt, "Deposito", l.Deposito);
    TbFt->FieldByName("ID")->SetAsInteger(l.ID);
    for (size_t c = 0; c < l.Cores.size() && kFixos + int(c) < TbFt->FieldCount(); ++c)
      TbFt->Fields().Fields(kFixos + int(c))->SetAsString(l.Cores[c]);
    TbFt->Post();
  }
  TbFt->First();
}

void TFmCadConsumo::CarregaPartes() {
  CbParte->Items().Clear();
  CbParte->Items().Add("TODAS");
  for (auto& l : Abre("SELECT DISTINCT F.PARTE, T.DESCRICAO FROM " + Funcoes::DBLocal("PCPFT2") + " F LEFT JOIN " +
                          Funcoes::DBLocal("TIPO_APL") + " T ON (T.CODIGO = F.PARTE) WHERE F.CODIGO = :P ORDER BY 1",
                      {{"P", Produto()}}))
    CbParte->Items().Add(Trim(Texto(l[0])) + " - " + Trim(Texto(l[1])));
  CbParte->SetItemIndex(0);
}

void TFmCadConsumo::CbParteChange(TObject*) {
  if (!TbFt->Active()) return;
  if (CbParte->ItemIndex() > 0) {
    TbFt->SetFilter("PARTE = " + Funcoes::Aspas(Copy(CbParte->Text(), 1, 2)));
    TbFt->SetFiltered(true);
  } else {
    TbFt->SetFiltered(false);
  }
}

void TFmCadConsumo::TiraFiltro() {
  if (TbFt->Active()) TbFt->SetFiltered(false);
  if (CbParte->Items().Count() > 0) CbParte->SetItemIndex(0);
}

void TFmCadConsumo::PostaEEdita() {
  DBGrid->SetEditorMode(false);
  if (TbFt->State() != dsEdit && TbFt->State() != dsInsert) TbFt->Edit();
  TbFt->Post();
  TbFt->Edit();
}

void TFmCadConsumo::DBGridColEnter(TObject*) {
  TField* f = DBGrid->SelectedField();
  if (!f || !TbFt->Active()) return;
  const String campo = f->FieldName();
  if ((campo == "Aplic" || campo == "Faixa") && !TbFt->IsEmpty()) PostaEEdita();
  MostraDescricaoCor();
}

// The shared tables follow the current line, so the detail panel shows its descriptions.
void TFmCadConsumo::TbFtAfterScroll(TDataSet*) {
  Posiciona("tbPCPAPL", "CODIGO", Campo(TbFt, "Aplic"));
  Posiciona("TbTipoApl", "CODIGO", Campo(TbFt, "Parte"));
  Posiciona("tbCadFluxo", "CODIGO", Campo(TbFt, "Setor"));
  MostraDescricaoCor();
}

// A click on a column title sorts the lines by that column.
void TFmCadConsumo::DBGridTitleClick(TColumn* Column) {
  if (Column && TbFt->Active()) TbFt->SetIndexFieldNames(Column->FieldName());
}

// Light grey bands on the even rows, the selected one too.
void TFmCadConsumo::DBGridDrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  if (TbFt->RecNo() % 2 != 0) return;
  DBGrid->SetCellBrush(RGB(240, 240, 240));
  DBGrid->CellFont().SetColor(clWindowText);
}

void TFmCadConsumo::MostraDescricaoCor() {
  TField* f = DBGrid->SelectedField();
  if (!f || f->Index() < kFixos) return;
  const String celula = f->AsString();
  const size_t p = celula.find('|');
  EdtCor->SetText(p == String::npos
                      ? String()
                      : Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("CADCOR") + " WHERE COR = :C",
                                 {{"C", Trim(celula.substr(0, p))}}));
}

void TFmCadConsumo::DBGridKeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid->SelectedField();
  if (!f || !TbFt->Active()) return;
  const String campo = f->FieldName();
  const bool tab = Key == VK_TAB;
  auto abre = [&](TPesquisa* p) {
    if (TbFt->State() != dsEdit && TbFt->State() != dsInsert) TbFt->Edit();
    p->AbrePesquisa();
  };
  // A coded column: its check against its register on Tab (positioning the shared table, when the
  // register is one, for the detail panel).
  auto confere = [&](const char* raiz, const char* tabela, const char* mensagem, bool vazioPassa) {
    PostaEEdita();
    const String v = Campo(TbFt, campo.c_str());
    if (vazioPassa && v.empty()) return;
    if (tabela ? !Posiciona(tabela, "CODIGO", v) : !Usa(raiz, "CODIGO", v)) {
      Mensagem(mensagem, MB_OK | MB_ICONINFORMATION);
      Poe(TbFt, campo.c_str(), "");
    }
  };
  if (f->Index() >= kFixos) {
    const bool produto = Campo(TbFt, "Tipo") == "P";
    PqCorMat->Filtro().Clear();
    PqCorMat->Filtro().Add("COR IN (SELECT DISTINCT COR FROM " + Funcoes::DBLocal(produto ? "PA_ITEN" : "MAT_ITEN") +
                           " WHERE CODIGO = " + Funcoes::Aspas(StringReplace(Campo(TbFt, "Codigo"), "'", "''")) +
                           " AND (ATIVO <> 'N' OR ATIVO IS NULL))");
    if (Key == VK_F5)
      abre(PqCores);
    else if (Key == VK_F4)
      abre(PqCorMat);
    else if (tab) {
      PostaEEdita();
      if (!ChecaCor()) Key = 0;
    }
    return;
  }
  if (campo == "Consumo" && Key == VK_F2) {
    Funcoes::Carrega_Form("modCatalog", "TFmConsumoPrev", "", false, false);
    auto* prev = dynamic_cast<TFmConsumoPrev*>(Application->FindComponent("FmConsumoPrev"));
    if (!prev) return;
    prev->fCodigo = Campo(TbFt, "Codigo");
    prev->fAplicacao = Campo(TbFt, "Aplic");
    prev->fFaixa = Campo(TbFt, "Faixa");
    prev->fParte = Campo(TbFt, "Parte");
    prev->fProduto = Produto();
    prev->CarregaDados();
    const bool ok = prev->ShowModal() == mrOk;
    const double peso = prev->PesoPeca();
    if (ok && peso > 0) {
      TbFt->Edit();
      TbFt->FieldByName("Consumo")->SetAsFloat(peso);
      TbFt->Post();
    }
  } else if (campo == "Codigo") {
    if (Key == VK_F4)
      abre(PqMaterial);
    else if (Key == VK_F5)
      abre(PqProdItem);
    else if (Key == VK_F6) {
      String codigo;
      if (!InputQuery("Buscar Consumos", "Produto", codigo)) return;
      if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PCPFT2") + " WHERE CODIGO = :P", {{"P", Trim(codigo)}}))
        BuscaConsumos(Trim(codigo), "", true);
      else
        Mensagem("Consumo do produto Inexistente.", MB_OK | MB_ICONINFORMATION);
    } else if (tab) {
      PostaEEdita();
      if (!ChecaInsumo())
        Key = 0;
      else if (!Key)
        return;
      else {
        DBGrid->SetSelectedIndex(3);
        Key = 0;
      }
    }
  } else if (campo == "Setor") {
    if (Key == VK_F4)
      abre(pqSetor);
    else if (tab)
      confere("CADFLUXO", "tbCadFluxo", "Setor não cadastrado.", false);
  } else if (campo == "Aplic") {
    if (Key == VK_F4)
      abre(PqAplicacao);
    else if (tab)
      confere("PCPAPL", "tbPCPAPL", "Aplicação não cadastrada.", false);
  } else if (campo == "Parte") {
    if (Key == VK_F4)
      abre(PqParte);
    else if (tab)
      confere("TIPO_APL", "TbTipoApl", "Parte não cadastrada.", false);
  } else if (campo == "Deposito") {
    if (Key == VK_F4)
      abre(pqDeposito);
    else if (tab)
      confere("DEPOSITO", nullptr, "Depósito não cadastrado.", true);
  } else if (campo == "Faixa") {
    if (Key == VK_F4)
      abre(PqFaixa);
    else if (tab) {
      PostaEEdita();
      ChecaFaixa(Key);
    }
  }
}

bool TFmCadConsumo::ChecaInsumo() {
  const String codigo = Campo(TbFt, "Codigo");
  auto inativo = [&](const char* raiz, const char* texto) {
    if (!TemLinha("SELECT 1 FROM " + Funcoes::DBLocal(raiz) + " WHERE CODIGO = :C AND ATIVO = 'N'", {{"C", codigo}}))
      return false;
    return Mensagem(texto, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES;
  };
  auto preenche = [&](const char* raiz) {
    auto r =
        Abre("SELECT DESCRICAO, UNIDADE FROM " + Funcoes::DBLocal(raiz) + " WHERE CODIGO = :C", {{"C", codigo}}, 1);
    Poe(TbFt, "Descricao", Texto(r[0][0]));
    Poe(TbFt, "Unidade", Trim(Texto(r[0][1])));
    if (Campo(TbFt, "Preco").empty()) Poe(TbFt, "Preco", "S");
  };
  if (Campo(TbFt, "Tipo") == "P" && Usa("PRODUTO", "CODIGO", codigo)) {
    if (inativo("PRODUTO", "Produto Inativo. Deseja Continuar?")) {
      Poe(TbFt, "Codigo", "");
      return false;
    }
    preenche("PRODUTO");
    return true;
  }
  if (!codigo.empty() && Usa("MATERIAL", "CODIGO", codigo)) {
    if (inativo("MATERIAL", "Material Inativo. Deseja Continuar?")) {
      Poe(TbFt, "Codigo", "");
      return false;
    }
    preenche("MATERIAL");
    if (Campo(TbFt, "Tipo").empty()) Poe(TbFt, "Tipo", "M");
    return true;
  }
  Mensagem("Material/Produto não cadastrado.", MB_OK | MB_ICONINFORMATION);
  Poe(TbFt, "Codigo", "");
  return false;
}

void TFmCadConsumo::ChecaFaixa(Word& Key) {
  const String faixa = Campo(TbFt, "Faixa");
  String tamanhos;
  String sql = "SELECT CAST('*'";
  for (int i = 1; i <= 24; ++i) sql += " || COALESCE(TAM" + String(i < 10 ? "0" : "") + IntToStr(i) + ", '') || '*'";
  auto r =
      Abre(sql + " AS VARCHAR(150)) FROM " + Funcoes::DBLocal("PCPFAIXA") + " WHERE FAIXA = :F", {{"F", faixa}}, 1);
  if (!Posiciona("tbPCPFAIXA", "FAIXA", faixa) || r.empty()) {
    Mensagem("Faixa não cadastrada.", MB_OK | MB_ICONINFORMATION);
    Poe(TbFt, "Faixa", "");
    return;
  }
  tamanhos = Texto(r[0][0]);
  for (auto& l : Abre("SELECT TAMANHO FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F",
                      {{"F", Trim(EdtFaixa->Text())}}))
    if (tamanhos.find(Trim("*" + Trim(Texto(l[0])) + "*")) != String::npos) return;
  if (Mensagem("Faixa de aplicação não possui tamanhos da faixa do produto.\rDeseja continuar?",
               MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
    Poe(TbFt, "Faixa", "");
    Key = 0;
  }
}

bool TFmCadConsumo::ChecaCor() {
  TField* f = DBGrid->SelectedField();
  const String cor = Trim(Copy(f->AsString() + "|", 1, (f->AsString() + "|").find('|')));
  const String descricao =
      cor.empty() ? String()
                  : Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("CADCOR") + " WHERE COR = :C", {{"C", cor}});
  if (cor.empty() || !TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("CADCOR") + " WHERE COR = :C", {{"C", cor}})) {
    f->SetAsString(kSemCor);
    return true;
  }
  const String codigo = Campo(TbFt, "Codigo");
  const bool produto = Campo(TbFt, "Tipo") == "P";
  const String raiz = produto ? "PA_ITEN" : "MAT_ITEN";
  const String nome = produto ? "Produto" : "Material";
  auto item = Abre("SELECT ATIVO FROM " + Funcoes::DBLocal(raiz) + " WHERE CODIGO = :C AND COR = :COR",
                   {{"C", codigo}, {"COR", cor}}, 1);
  if (!item.empty()) {
    if (Trim(Texto(item[0][0])) == "N" && Mensagem("Cor inativa no " + nome + ". Deseja continuar?",
                                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      f->SetAsString(kSemCor);
      return true;
    }
  } else if (Mensagem("Cor não cadastrada no " + nome + ". Deseja cadastrar?",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
    if (produto) {
      TEstoque estoque;
      estoque.ECodigo = codigo;
      estoque.ECor = cor;
      estoque.CadastraEstoque();
    } else {
      Executa("INSERT INTO " + Funcoes::DBLocal("MAT_ITEN") +
                  " (CODIGO, COR, LOTE, QTDE, QTDE_R, QTD_MINIMA, DEPOSITO, PRECO_MED, QUALIDADE) VALUES (:C, :COR, "
                  "'000000', 0, 0, 0, COALESCE((SELECT MIN(CODIGO) FROM " +
                  Funcoes::DBLocal("DEPOSITO") + " WHERE PRIORIDADE = '1'), ''), 0, '1')",
              {{"C", codigo}, {"COR", cor}});
    }
  }
  f->SetAsString(CelulaCor(cor, descricao));
  return true;
}

void TFmCadConsumo::PqItemFechaPesquisa(TObject* Sender) {
  auto* p = dynamic_cast<TPesquisa*>(Sender);
  if (!p || !TbFt->Active()) return;
  if (TbFt->State() != dsEdit && TbFt->State() != dsInsert) TbFt->Edit();
  auto v = [&](const char* c) { return Trim(p->RetornoPesquisa(c).AsString()); };
  if (p == PqMaterial || p == PqProdItem) {
    Poe(TbFt, "Codigo", v("CODIGO"));
    Poe(TbFt, "Descricao", v("DESCRICAO"));
    Poe(TbFt, "Unidade", v("UNIDADE"));
    Poe(TbFt, "Tipo", p == PqMaterial ? "M" : "P");
    if (Campo(TbFt, "Preco").empty()) Poe(TbFt, "Preco", "S");
  } else if (p == pqSetor) {
    Poe(TbFt, "Setor", v("CODIGO"));
  } else if (p == PqAplicacao) {
    Poe(TbFt, "Aplic", v("CODIGO"));
    Poe(TbFt, "Parte",
        Primeiro("SELECT TIPOAPL FROM " + Funcoes::DBLocal("PCPAPL") + " WHERE CODIGO = :C", {{"C", v("CODIGO")}}));
  } else if (p == PqParte) {
    Poe(TbFt, "Parte", v("CODIGO"));
  } else if (p == PqFaixa) {
    Poe(TbFt, "Faixa", v("FAIXA"));
  } else if (p == pqDeposito) {
    Poe(TbFt, "Deposito", v("CODIGO"));
  } else if ((p == PqCorMat || p == PqCores) && DBGrid->SelectedField() && DBGrid->SelectedField()->Index() >= kFixos) {
    DBGrid->SelectedField()->SetAsString(v("COR"));
  }
}

void TFmCadConsumo::PopupMenuPopup(TObject*) {
  // The colour columns are the fields from the thirteenth on.
  const bool cor = DBGrid->SelectedField() && DBGrid->SelectedField()->Index() >= kFixos;
  Aplicarcorasdemais1->SetEnabled(cor);
  Gravarcombinao1->SetEnabled(cor);
}

void TFmCadConsumo::Aplicarcorasdemais1Click(TObject*) {
  TField* f = DBGrid->SelectedField();
  if (!f || f->Index() < kFixos || !TbFt->Active()) return;
  const String v = f->AsString();
  if (TbFt->State() != dsEdit && TbFt->State() != dsInsert) TbFt->Edit();
  for (int i = kFixos; i < TbFt->FieldCount(); ++i) TbFt->Fields().Fields(i)->SetAsString(v);
}

void TFmCadConsumo::Gravarcombinao1Click(TObject*) {
  TField* f = DBGrid->SelectedField();
  if (!f || f->Index() < kFixos || !TbFt->Active()) return;
  if (TbFt->State() == dsEdit || TbFt->State() == dsInsert) TbFt->Post();
  LinhaFicha l;
  l.Codigo = Campo(TbFt, "Codigo");
  l.Descricao = Campo(TbFt, "Descricao");
  l.Parte = Campo(TbFt, "Parte");
  const String coluna = f->FieldName();
  try {
    GravaCombinacao(Produto(), l, Trim(coluna.substr(0, coluna.find('|'))), f->AsString());
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
  }
}

// ------------------------------------------------------------------ storage

bool TFmCadConsumo::Grava() {
  if (!Funcoes::Acessa("TFmCadConsumo", 'A', "0")) return false;
  if (Trim(Primeiro("SELECT STATUS FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", Produto()}})) ==
      "Bloqueado p/ Alterações") {
    Mensagem("Produto Bloqueado para alterações.", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  TiraFiltro();
  auto linhas = LinhasDaGrade();
  std::vector<String> partes;
  const Recusa r = ValidaLinhas(linhas, partes);
  if (r.Linha >= 0) {
    TbFt->SetRecNo(r.Linha + 1);
    Mensagem(r.Mensagem, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  const auto fora = PartesForaDoFluxo(Produto(), partes);
  if (!fora.empty()) {
    String t;
    for (auto& p : fora) t += p + ", ";
    if (Mensagem("Partes " + t + " não estão cadastradas no fluxo do produto.\rDeseja continuar?",
                 MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
      return false;
  }
  Funcoes::Ocupado(true);
  try {
    GravaConsumos(Produto(), linhas, cores_, sLista);
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Mensagem(String("Ocorreu um erro durante a gravação dos consumos.\rErro: ") + e.what(), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  Funcoes::Ocupado(false);
  TbFt->EmptyDataSet();
  sLista.clear();
  if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
  return true;
}

void TFmCadConsumo::btGravar21Click(TObject*) { Grava(); }

void TFmCadConsumo::BitBtn3Click(TObject*) {
  if (!Funcoes::Acessa("TFmCadConsumo", 'E', "0")) return;
  if (Mensagem("Deseja Realmente excluir todos consumos?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
    TVXOperacao operacao(Banco());
    ExcluiConsumos(Produto());
    Banco().CommitRetaining();
  }
  if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
}

double TFmCadConsumo::PrecoFichaTecnica(const String& produto) { return Fichas::PrecoFichaTecnica(produto); }

void TFmCadConsumo::BitBtn5Click(TObject*) {
  if (!Funcoes::Acessa("TFmCadConsumo", 'A', "0")) return;
  TiraFiltro();
  const int r =
      Funcoes::MessageDlgPortugues("Deseja realmente recalcular os custos da Ficha de Consumos?", mtConfirmation,
                                   {mbYes, mbNo, mbYesToAll}, 0, mbYes, "Sim", "Não", "Sim Todos", "");
  if (r != 6 && r != 10) return;
  Funcoes::Ocupado(true);
  try {
    Recalcula(Produto(), r == 10);
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
}

// ------------------------------------------------------------------ import

void TFmCadConsumo::BuscarinsumosdaFormaodePreo1Click(TObject*) { PqPreco->AbrePesquisa(); }

// The consumable items of the chosen price-formation sheet replace the grid's lines (nothing stored).
void TFmCadConsumo::PqPrecoFechaPesquisa(TObject*) {
  auto v = [&](const char* c) { return Trim(PqPreco->RetornoPesquisa(c).AsString()); };
  const auto itens = InsumosDaFormacao(v("CODIGO"), v("CLIENTE"), v("TAMANHO"));
  if (itens.empty()) return;
  if (!TbFt->Active()) CriaTabela();
  TiraFiltro();
  TbFt->EmptyDataSet();
  for (auto& l : itens) {
    TbFt->Append();
    Poe(TbFt, "Codigo", l.Codigo);
    Poe(TbFt, "Descricao", l.Descricao);
    Poe(TbFt, "Unidade", l.Unidade);
    Poe(TbFt, "Tipo", l.Tipo);
    Poe(TbFt, "Preco", l.Preco);
    TbFt->FieldByName("Consumo")->SetAsFloat(l.Consumo);
    TbFt->Post();
  }
  TbFt->First();
}

void TFmCadConsumo::btnImportarClick(TObject*) {
  if (!Funcoes::Acessa("TFmCadConsumo", 'A', "0")) return;
  if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PCPFT2") + " WHERE CODIGO = :P", {{"P", Produto()}}) &&
      Mensagem("O Produto já tem Consumos cadastrados. Deseja Adicionar?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  const String chave = CbPrototipo->Checked() ? "PROTOTIPO" : "CODIGO";
  if (!TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE " + chave + " = :C", {{"C", Produto()}})) {
    Mensagem("Escolha um produto.", MB_OK | MB_ICONINFORMATION);
    if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
    return;
  }
  pProdDuplica.clear();
  pParteDuplica.clear();
  pqDuplica->AbrePesquisa();
  if (pProdDuplica.empty()) {
    Mensagem("Produto inválido.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  String parte = pParteDuplica;
  const auto partes =
      Abre("SELECT DISTINCT PARTE FROM " + Funcoes::DBLocal("PCPFT2") + " WHERE CODIGO = :P", {{"P", pProdDuplica}});
  if (partes.size() > 1 && Mensagem("Deseja importar os consumos apenas da parte selecionada?",
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    parte.clear();
  if (!TbFt->Active()) CriaTabela();
  BuscaConsumos(pProdDuplica, parte, true);
  auto linhas = LinhasDaGrade();
  try {
    TVXOperacao operacao(Banco());
    GravaConsumos(Produto(), linhas, cores_, sLista);
    DuplicaConsMalha(Produto(), pProdDuplica, parte);
    Banco().CommitRetaining();
    TbFt->EmptyDataSet();
    sLista.clear();
  } catch (const std::exception& e) {
    Mensagem(String("Ocorreu um erro durante a gravação dos consumos.\rErro: ") + e.what(), MB_OK | MB_ICONINFORMATION);
  }
  pProdDuplica.clear();
  pParteDuplica.clear();
}

void TFmCadConsumo::pqDuplicaFechaPesquisa(TObject*) {
  pProdDuplica = Trim(pqDuplica->RetornoPesquisa("CODIGO").AsString());
  if (pProdDuplica.empty()) pProdDuplica = Trim(pqDuplica->RetornoPesquisa("PROTOTIPO").AsString());
  pParteDuplica = Trim(pqDuplica->RetornoPesquisa("PARTE").AsString());
}

// ------------------------------------------------------------------ production orders

// The question, the save and the reload that come before both whole-sheet pushes.
bool TFmCadConsumo::PreparaOFs() {
  const String produto = Produto();
  if (Mensagem("Deseja realmente atualizar as OFs do produto " + produto + " - " + EdtDescProd->Text() +
                   "?\r\rA ficha de consumos será automaticamente gravada antes de continuar.",
               MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  if (!Grava()) return false;
  EdtCodPro->SetText(produto);
  EdtCodProExit(EdtCodPro);
  return true;
}

void TFmCadConsumo::BitBtn4Click(TObject*) {
  if (!PreparaOFs()) return;
  Funcoes::Ocupado(true);
  std::vector<String> alteradas;
  try {
    alteradas = AtualizaOFs(Produto());
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
  Mensagem(alteradas.empty() ? String("Nenhuma OF alterada.") : "OFs alteradas: " + ListaOFs(alteradas),
           MB_OK | MB_ICONINFORMATION);
}

void TFmCadConsumo::AtualizarOFporcorTodosinsumos1Click(TObject*) {
  if (!PreparaOFs()) return;
  Funcoes::LogVisual("", clBlack, {}, 8, true, "Atualização das fichas técnicas das OF´s", true);
  std::vector<LinhaLogOF> log;
  Funcoes::Ocupado(true);
  try {
    AtualizaOFsPorCor(Produto(), LinhasDaGrade(), cores_, log);
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
  for (auto& l : log) {
    const bool fim = &l == &log.back();
    Funcoes::LogVisual(l.Texto, clBlack, l.Negrito ? TFontStyles{fsBold} : TFontStyles{}, fim ? 12 : 8, l.NovaLinha, "",
                       fim);
  }
}

namespace {
// The line's stored number; 0 for a line not stored yet.
int64_t IdDaLinha(TDataSet* d) { return d->Active() && !d->IsEmpty() ? d->FieldByName("ID")->AsInteger() : 0; }
}  // namespace

void TFmCadConsumo::SubstituirMaterial1Click(TObject*) {
  const int64_t id = IdDaLinha(TbFt);
  if (id == 0) {
    Mensagem("Linha não gravada na ficha. Grave a ficha antes de atualizar as OFs.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  std::vector<String> avisos, alteradas;
  String insumo;
  try {
    alteradas = AtualizaLinhaNasOFs(Produto(), id, avisos, insumo);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    return;
  }
  for (auto& a : avisos) Mensagem(a, MB_OK | MB_ICONINFORMATION);
  Mensagem(alteradas.empty() ? String("Nenhuma OF alterada.") : "OFs alteradas: " + ListaOFs(alteradas),
           MB_OK | MB_ICONINFORMATION);
}

void TFmCadConsumo::InserirnaOF1Click(TObject*) {
  const int r =
      Funcoes::MessageDlgPortugues("Deseja selecionar as OFs para receber o novo consumo?", mtConfirmation,
                                   {mbYes, mbNo, mbYesToAll}, 0, mbYes, "Selecionar", "Todas", "Cancelar", "Não Todos");
  if (r == 6) {
    PqInserirNaOF->BuscaSQL().Clear();
    PqInserirNaOF->BuscaSQL().Add(
        "SELECT * FROM (SELECT OF1.NUMERO, OF1.PEDIDO, OF1.CODIGO AS PRODUTO, OF1.DT_INICIO, OF1.DT_FINAL, "
        "OF1.DT_PREV, SUM(OF_ITEN.QTDE) AS QTDE_PENDENTE FROM " +
        Funcoes::DBLocal("OF1") + " OF1 LEFT JOIN " + Funcoes::DBLocal("OF_ITEN") +
        " OF_ITEN ON (OF_ITEN.NUMERO = OF1.NUMERO) WHERE OF1.CODIGO = " +
        Funcoes::Aspas(StringReplace(Produto(), "'", "''")) +
        " GROUP BY OF1.NUMERO, OF1.PEDIDO, OF1.CODIGO, OF1.DT_INICIO, OF1.DT_FINAL, OF1.DT_PREV) PESQUISA"
        " WHERE QTDE_PENDENTE > 0");
    PqInserirNaOF->AbrePesquisa();
  } else if (r == 7) {
    InserirConsumoNaOF(true, "");
  }
}

void TFmCadConsumo::PqInserirNaOFFechaPesquisa(TObject*) {
  InserirConsumoNaOF(false, PqInserirNaOF->RetornoPesquisa("NUMERO").AsString());
}

void TFmCadConsumo::InserirConsumoNaOF(bool Todas, const String& Lista) {
  if (!Todas && Trim(Lista).empty()) {
    Mensagem("Operação abortada.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int64_t id = IdDaLinha(TbFt);
  if (id == 0) {
    Mensagem("Linha não gravada na ficha. Grave a ficha antes de atualizar as OFs.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  std::vector<String> ofs, jaTem, alteradas;
  auto partes = Funcoes::Explode(StringReplace(Lista, "'", ""), ",");
  for (int i = 0; i < partes->Count(); ++i)
    if (!Trim(partes->Strings(i)).empty()) ofs.push_back(Trim(partes->Strings(i)));
  try {
    alteradas = InsereLinhaNasOFs(Produto(), id, Todas, ofs, jaTem);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    return;
  }
  if (!jaTem.empty())
    Mensagem("OFs não alteradas por já conter o identificador atual: " + ListaOFs(jaTem), MB_OK | MB_ICONINFORMATION);
  Mensagem(alteradas.empty() ? String("Nenhuma OF alterada.") : "OFs alteradas: " + ListaOFs(alteradas),
           MB_OK | MB_ICONINFORMATION);
}

// ------------------------------------------------------------------ printed sheet

void TFmCadConsumo::BitBtn2Click(TObject*) {
  const String chave = CbPrototipo->Checked() ? "PROTOTIPO" : "CODIGO";
  Funcoes::Ocupado(true);
  try {
    TiraFiltro();
    ImprimeFicha(chave);
  } catch (...) {
    Funcoes::Ocupado(false);
    throw;
  }
  Funcoes::Ocupado(false);
  Funcoes::Chama_Relatorio(prReport, prTxReport1, CbPrototipo->Checked() ? "WPCPFichaProt" : "WPCPFichaC", this, "",
                           true, true, "", "", false, false, false);
}
