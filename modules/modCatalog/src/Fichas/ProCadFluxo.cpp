#include "Fichas/ProCadFluxo.h"

#include "Fichas/Medidas.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Fichas;

VX_LAYOUT(TFmProCadFluxo,
          VX_MEMBERS(TbFluxo, TbSetores, tbTerceiros, DBGrid1, DbGridSetor, DBGridTerc, GridReferencia, PageControl1,
                     TabPrecos, TabPrecosCT, TabTerceiros, TabReferencia, EdtTabela, EdtDescTab, cbSetores, BitBtn1,
                     btImportar, BtSaida, PqParte, PqFluxo, PqDuplica, PqParteRef, PqSetorRef, PqTabela, pqTerceiro,
                     EdtCodTabCT, EdtDescTabCT, EdtSetor, edtDescSetor, PqTabelaCT, PqSetor, DBGridPreco, tbPreco,
                     Aplicarparatodos1, AplicarparatodosCor1, Aplicarparatodos2)
              VX_HANDLERS(FormCreate, FormClose, DBGrid1KeyDown, GridReferenciaKeyDown, DBGridTercKeyDown,
                          DBGridTercExit, EdtTabelaChange, EdtTabelaExit, cbSetoresChange, PqParteFechaPesquisa,
                          PqFluxoFechaPesquisa, PqParteRefFechaPesquisa, PqSetorRefFechaPesquisa, PqTabelaFechaPesquisa,
                          pqTerceiroFechaPesquisa, PqDuplicaFechaPesquisa, BitBtn1Click, btImportarClick, BtSaidaClick,
                          EdtCodTabCTChange, EdtCodTabCTExit, PqTabelaCTFechaPesquisa, EdtSetorChange, EdtSetorExit,
                          PqSetorFechaPesquisa, Aplicarparatodos1Click, AplicarparatodosCor1Click,
                          Aplicarparatodos2Click))

namespace {

String Campo(TDataSet* d, const char* nome) { return Trim(d->FieldByName(nome)->AsString()); }
void Poe(TDataSet* d, const char* nome, const String& v) { d->FieldByName(nome)->SetAsString(v); }
void Edita(TDataSet* d) {
  if (d->State() != dsEdit && d->State() != dsInsert) d->Edit();
}
void Posta(TDataSet* d) {
  if (d->State() == dsEdit || d->State() == dsInsert) d->Post();
}
// The description of a code; of a flow, its head row's (ORDEM 0, the lowest).
String Descricao(const char* raiz, const String& codigo) {
  return Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal(raiz) + " WHERE CODIGO = :C" +
                      (String(raiz) == "ROTEIRO" ? " ORDER BY ORDEM" : ""),
                  {{"C", codigo}});
}

}  // namespace

TFmProCadFluxo::TFmProCadFluxo(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

String TFmProCadFluxo::Produto() const {
  TVXTable* p = Tabela->TabelaPorNome("tbProduto");
  return p && p->Active() && !p->IsEmpty() ? Trim(p->FieldByName("CODIGO")->AsString()) : String();
}

int TFmProCadFluxo::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

bool TFmProCadFluxo::ExisteFacCons(const String& Produto, const String& Parte, String& Mensagem) {
  return Fichas::ExisteFacCons(Produto, Parte, Mensagem);
}

void TFmProCadFluxo::FormCreate(TObject*) {
  sParamFAC270 = Funcoes::BuscaParametro("FAC", 270);
  // One of the two rate pages, as the company keeps piece rates.
  TabPrecos->SetTabVisible(!CorTam());
  TabPrecosCT->SetTabVisible(CorTam());
  if (CorTam()) CriaTbPreco();
  auto cria = [](TClientDataSet* d, std::initializer_list<std::pair<const char*, int>> campos) {
    for (auto& [nome, tam] : campos) d->FieldDefs().Add(nome, tam ? ftString : ftFloat, tam);
    d->CreateDataSet();
  };
  cria(TbFluxo, {{"Parte", 2},
                 {"Descricao", 30},
                 {"Fluxo", 3},
                 {"DescFluxo", 150},
                 {"Padrao", 1},
                 {"ParteRef", 2},
                 {"SetorRef", 4},
                 {"DescParteRef", 30},
                 {"DescSetorRef", 30},
                 {"FluxoOrig", 3}});
  cria(TbSetores, {{"Setor", 3}, {"Descricao", 20}, {"Preco", 0}, {"Observacao", 50}});
  if (auto* f = dynamic_cast<TFloatField*>(TbSetores->FieldByName("Preco"))) f->SetDisplayFormat("0.000");
  cria(tbTerceiros,
       {{"CODCLI", 5}, {"NOME", 80}, {"PRODUTO", 15}, {"SETOR", 3}, {"PARTE", 2}, {"PRINCIPAL", 1}, {"OBS", 100}});
  TbFluxo->AfterInsert = [this](TDataSet* d) { TbFluxoAfterInsert(d); };
  TbFluxo->BeforeScroll = [this](TDataSet* d) { TbFluxoBeforeScroll(d); };
  TbFluxo->AfterScroll = [this](TDataSet* d) { TbFluxoAfterScroll(d); };
  tbTerceiros->AfterInsert = [this](TDataSet* d) { tbTerceirosAfterInsert(d); };
  tbTerceiros->AfterPost = [this](TDataSet* d) { tbTerceirosAfterPost(d); };
  BuscaFluxo();
  BuscaTerceiros();
  PageControl1->SetActivePage(CorTam() ? TabPrecosCT : TabPrecos);
}

void TFmProCadFluxo::FormClose(TObject*, TCloseAction& Action) {
  TbFluxo->BeforeScroll = nullptr;
  TbFluxo->AfterScroll = nullptr;
  TbFluxo->Close();
  Action = caFree;
}

void TFmProCadFluxo::BtSaidaClick(TObject*) { Close(); }

void TFmProCadFluxo::Anexa(const ParteFluxo& p) {
  TbFluxo->Append();
  Poe(TbFluxo, "Parte", p.Parte);
  Poe(TbFluxo, "Descricao", p.Descricao);
  Poe(TbFluxo, "Fluxo", p.Fluxo);
  Poe(TbFluxo, "FluxoOrig", p.FluxoOrig);
  Poe(TbFluxo, "DescFluxo", p.DescFluxo);
  Poe(TbFluxo, "Padrao", p.Padrao);
  Poe(TbFluxo, "ParteRef", p.ParteRef);
  Poe(TbFluxo, "DescParteRef", p.DescParteRef);
  Poe(TbFluxo, "SetorRef", p.SetorRef);
  Poe(TbFluxo, "DescSetorRef", p.DescSetorRef);
  TbFluxo->Post();
}

void TFmProCadFluxo::BuscaFluxo() {
  carregando_ = true;
  TbFluxo->EmptyDataSet();
  for (auto& p : LeFluxo(Produto())) Anexa(p);
  carregando_ = false;
  TbFluxo->First();
  TbFluxoAfterScroll(TbFluxo);
}

void TFmProCadFluxo::BuscaTerceiros() {
  carregando_ = true;
  tbTerceiros->SetFiltered(false);
  tbTerceiros->EmptyDataSet();
  for (auto& t : LeTerceiros(Produto()))
    tbTerceiros->AppendRecordValues({t.Codcli, t.Nome, Produto(), t.Setor, t.Parte, t.Principal, t.Obs});
  carregando_ = false;
  FiltraTerceiros();
}

void TFmProCadFluxo::FiltraTerceiros() {
  tbTerceiros->SetFiltered(false);
  if (tbTerceiros->IsEmpty()) return;
  const String item = cbSetores->Text();
  const String setor = Trim(item.substr(0, item.find(" -")));
  tbTerceiros->SetFilter("PARTE = " + String("'") + StringReplace(Campo(TbFluxo, "Parte"), "'", "''") +
                         "' AND SETOR = '" + StringReplace(setor, "'", "''") + "'");
  tbTerceiros->SetFiltered(true);
}

void TFmProCadFluxo::AddSetores(const String& produto) {
  TbSetores->EmptyDataSet();
  cbSetores->Items().Clear();
  if (TbFluxo->IsEmpty()) return;
  for (auto& s : SetoresDoFluxo(Campo(TbFluxo, "Fluxo"), Trim(EdtTabela->Text()), produto, Campo(TbFluxo, "Parte"))) {
    TbSetores->AppendRecordValues({s.Setor, s.Descricao, s.Preco, s.Observacao});
    cbSetores->Items().Add(s.Setor + " - " + s.Descricao);
  }
  TbSetores->First();
  if (cbSetores->Items().Count() > 0) cbSetores->SetItemIndex(0);
  FiltraTerceiros();
}

void TFmProCadFluxo::cbSetoresChange(TObject*) { FiltraTerceiros(); }

void TFmProCadFluxo::TbFluxoAfterInsert(TDataSet* d) {
  sParteAnt.clear();
  if (!carregando_) Poe(d, "Padrao", "S");
}

// Leaving a part stores the rates shown for it in the chosen table.
void TFmProCadFluxo::TbFluxoBeforeScroll(TDataSet*) {
  if (carregando_ || TbFluxo->IsEmpty()) return;
  if (CorTam()) {
    GravaPrecoCorTam();
    return;
  }
  if (Trim(EdtTabela->Text()).empty()) return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) throw EAbort("");
  if (Trim(Primeiro("SELECT STATUS FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", Produto()}})) ==
      "Bloqueado p/ Alterações") {
    Mensagem("Produto Bloqueado para alterações.", MB_OK | MB_ICONINFORMATION);
    throw EAbort("");
  }
  Posta(TbSetores);
  std::vector<SetorPreco> setores;
  for (TbSetores->First(); !TbSetores->Eof(); TbSetores->Next())
    setores.push_back({Campo(TbSetores, "Setor"), Campo(TbSetores, "Descricao"),
                       TbSetores->FieldByName("Preco")->AsFloat(), Campo(TbSetores, "Observacao")});
  GravaPrecos(Produto(), Trim(EdtTabela->Text()), Campo(TbFluxo, "Parte"), Campo(TbFluxo, "Fluxo"), setores);
  TbSetores->EmptyDataSet();
}

void TFmProCadFluxo::TbFluxoAfterScroll(TDataSet*) {
  if (carregando_) return;
  sParteAnt = TbFluxo->IsEmpty() ? String() : Campo(TbFluxo, "Parte");
  AddSetores(Produto());
  PreencheCorTam(Produto());
}

void TFmProCadFluxo::ApagaParte(Word& Key) {
  Posta(TbFluxo);
  String motivo;
  if (!TbFluxo->IsEmpty() && ExisteFacCons(Produto(), Campo(TbFluxo, "Parte"), motivo)) {
    Mensagem(motivo + " Impossível Excluir.", MB_OK | MB_ICONINFORMATION);
    Key = 0;
  }
}

void TFmProCadFluxo::TbFluxoParteValidate() {
  const String nova = Campo(TbFluxo, "Parte");
  String motivo;
  if (!nova.empty() && nova != sParteAnt && !sParteAnt.empty() && ExisteFacCons(Produto(), sParteAnt, motivo)) {
    Mensagem(motivo + " Impossível Alterar.", MB_OK | MB_ICONINFORMATION);
    Poe(TbFluxo, "Parte", sParteAnt);
    TbFluxo->Cancel();
    throw EAbort("");
  }
}

void TFmProCadFluxo::DBGrid1KeyDown(TObject*, Word& Key, TShiftState Shift) {
  TField* f = DBGrid1->SelectedField();
  if (!f) return;
  const String campo = f->FieldName();
  if (Key == VK_DELETE && Shift.Contains(ssCtrl)) {
    ApagaParte(Key);
    return;
  }
  if (campo == "Parte") {
    if (Key == VK_F4)
      PqParte->AbrePesquisa();
    else if (Key == VK_TAB || Key == VK_UP || Key == VK_DOWN) {
      DBGrid1->SetEditorMode(false);
      Edita(TbFluxo);
      TbFluxoParteValidate();
      const String parte = Campo(TbFluxo, "Parte");
      if (Usa("TIPO_APL", "CODIGO", parte)) {
        Poe(TbFluxo, "Descricao", Descricao("TIPO_APL", parte));
      } else if (parte.empty()) {
        Poe(TbFluxo, "Parte", "00");
      } else if (parte != "00") {
        Mensagem("Parte não cadastrada.", MB_OK | MB_ICONINFORMATION);
        Poe(TbFluxo, "Parte", "");
        Key = 0;
      }
    }
  } else if (campo == "Fluxo") {
    if (Key == VK_F4)
      PqFluxo->AbrePesquisa();
    else if (Key == VK_TAB) {
      DBGrid1->SetEditorMode(false);
      Edita(TbFluxo);
      const String fluxo = Campo(TbFluxo, "Fluxo");
      if (Usa("ROTEIRO", "CODIGO", fluxo))
        Poe(TbFluxo, "DescFluxo", Descricao("ROTEIRO", fluxo));
      else
        Poe(TbFluxo, "Fluxo", "00");
      Posta(TbFluxo);
      AddSetores(Produto());
    }
  }
}

void TFmProCadFluxo::GridReferenciaKeyDown(TObject*, Word& Key, TShiftState Shift) {
  TField* f = GridReferencia->SelectedField();
  if (!f) return;
  const String campo = f->FieldName();
  if (Key == VK_DELETE && Shift.Contains(ssCtrl)) {
    ApagaParte(Key);
  } else if (campo == "ParteRef") {
    if (Key == VK_F4)
      PqParteRef->AbrePesquisa();
    else if (Key == VK_TAB || Key == VK_UP || Key == VK_DOWN) {
      GridReferencia->SetEditorMode(false);
      Edita(TbFluxo);
      Poe(TbFluxo, "DescParteRef", Descricao("TIPO_APL", Campo(TbFluxo, "ParteRef")));
    }
  } else if (campo == "SetorRef") {
    if (Key == VK_F4)
      PqSetorRef->AbrePesquisa();
    else if (Key == VK_TAB) {
      GridReferencia->SetEditorMode(false);
      Edita(TbFluxo);
      Poe(TbFluxo, "DescSetorRef", Descricao("CADFLUXO", Campo(TbFluxo, "SetorRef")));
    }
  }
}

void TFmProCadFluxo::PqParteFechaPesquisa(TObject*) {
  Edita(TbFluxo);
  Poe(TbFluxo, "Parte", Trim(PqParte->RetornoPesquisa("CODIGO").AsString()));
  Poe(TbFluxo, "Descricao", Trim(PqParte->RetornoPesquisa("DESCRICAO").AsString()));
}

void TFmProCadFluxo::PqFluxoFechaPesquisa(TObject*) {
  Edita(TbFluxo);
  Poe(TbFluxo, "Fluxo", Trim(PqFluxo->RetornoPesquisa("CODIGO").AsString()));
  Poe(TbFluxo, "DescFluxo", Trim(PqFluxo->RetornoPesquisa("DESCRICAO").AsString()));
}

void TFmProCadFluxo::PqParteRefFechaPesquisa(TObject*) {
  Edita(TbFluxo);
  Poe(TbFluxo, "ParteRef", Trim(PqParteRef->RetornoPesquisa("CODIGO").AsString()));
}

void TFmProCadFluxo::PqSetorRefFechaPesquisa(TObject*) {
  Edita(TbFluxo);
  Poe(TbFluxo, "SetorRef", Trim(PqSetorRef->RetornoPesquisa("CODIGO").AsString()));
}

// ------------------------------------------------------------------ rates and workshops

void TFmProCadFluxo::EdtTabelaChange(TObject*) {
  EdtDescTab->SetText(Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("REGIAO") + " WHERE REGIAO = :R",
                               {{"R", Trim(EdtTabela->Text())}}));
}

void TFmProCadFluxo::EdtTabelaExit(TObject*) {
  const String t = Trim(EdtTabela->Text());
  if (t.empty()) return;
  if (Usa("REGIAO", "REGIAO", t)) {
    AddSetores(Produto());
  } else {
    Mensagem("Região Inválida.", MB_OK | MB_ICONINFORMATION);
    if (EdtTabela->CanFocus()) EdtTabela->SetFocus();
  }
}

void TFmProCadFluxo::PqTabelaFechaPesquisa(TObject*) {
  EdtTabela->SetText(Trim(PqTabela->RetornoPesquisa("REGIAO").AsString()));
  if (EdtTabela->CanFocus()) EdtTabela->SetFocus();
}

void TFmProCadFluxo::tbTerceirosAfterInsert(TDataSet* d) {
  if (carregando_) return;
  const String item = cbSetores->Text();
  Poe(d, "PRODUTO", Produto());
  Poe(d, "SETOR", Trim(item.substr(0, item.find(" -"))));
  Poe(d, "PARTE", Campo(TbFluxo, "Parte"));
  Poe(d, "PRINCIPAL", "N");
}

void TFmProCadFluxo::tbTerceirosAfterPost(TDataSet* d) {
  if (carregando_) return;
  const TBookmark marca = d->GetBookmark();
  const String codcli = Campo(d, "CODCLI");
  const bool principal = Campo(d, "PRINCIPAL") == "S";
  bool outroPrincipal = false, repetido = false;
  for (d->First(); !d->Eof(); d->Next()) {
    if (d->CompareBookmarks(d->GetBookmark(), marca) == 0) continue;
    outroPrincipal |= principal && Campo(d, "PRINCIPAL") == "S";
    repetido |= !codcli.empty() && Campo(d, "CODCLI") == codcli;
  }
  d->GotoBookmark(marca);
  if (outroPrincipal) {
    d->Edit();
    Poe(d, "PRINCIPAL", "N");
    Mensagem("Só pode marcar uma facção como principal. Impossível Continuar.", MB_OK | MB_ICONINFORMATION);
    throw EAbort("");
  }
  if (repetido) {
    d->Edit();
    Poe(d, "CODCLI", "");
    Poe(d, "NOME", "");
    Mensagem("Só pode ter uma facção para cada parte e setor. Impossível Continuar.", MB_OK | MB_ICONINFORMATION);
    throw EAbort("");
  }
}

void TFmProCadFluxo::DBGridTercKeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGridTerc->SelectedField();
  if (!f || f->FieldName() != "CODCLI") return;
  if (Key == VK_F4) {
    pqTerceiro->AbrePesquisa();
  } else if (Key == VK_TAB || Key == VK_UP || Key == VK_DOWN) {
    DBGridTerc->SetEditorMode(false);
    Edita(tbTerceiros);
    const String c = Campo(tbTerceiros, "CODCLI");
    if (Usa("ENTIDADE", "CODCLI", c)) {
      Poe(tbTerceiros, "NOME",
          Primeiro("SELECT NOME FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", c}}));
    } else {
      Mensagem("Cliente Inválido.", MB_OK | MB_ICONINFORMATION);
      Poe(tbTerceiros, "CODCLI", "");
      Poe(tbTerceiros, "NOME", "");
      Key = 0;
    }
  }
}

void TFmProCadFluxo::DBGridTercExit(TObject*) { Posta(tbTerceiros); }

void TFmProCadFluxo::pqTerceiroFechaPesquisa(TObject*) {
  Edita(tbTerceiros);
  Poe(tbTerceiros, "CODCLI", Trim(pqTerceiro->RetornoPesquisa("CODCLI").AsString()));
  Poe(tbTerceiros, "NOME", Trim(pqTerceiro->RetornoPesquisa("NOME").AsString()));
}

// ------------------------------------------------------------------ save and import

std::vector<ParteFluxo> TFmProCadFluxo::Partes() {
  std::vector<ParteFluxo> r;
  for (TbFluxo->First(); !TbFluxo->Eof(); TbFluxo->Next())
    r.push_back({Campo(TbFluxo, "Parte"), Campo(TbFluxo, "Descricao"), Campo(TbFluxo, "Fluxo"),
                 Campo(TbFluxo, "DescFluxo"), Campo(TbFluxo, "Padrao"), Campo(TbFluxo, "ParteRef"),
                 Campo(TbFluxo, "SetorRef"), Campo(TbFluxo, "DescParteRef"), Campo(TbFluxo, "DescSetorRef"),
                 Campo(TbFluxo, "FluxoOrig")});
  return r;
}

std::vector<Terceiro> TFmProCadFluxo::Terceiros() {
  std::vector<Terceiro> r;
  Posta(tbTerceiros);
  tbTerceiros->SetFiltered(false);
  for (tbTerceiros->First(); !tbTerceiros->Eof(); tbTerceiros->Next())
    r.push_back({Campo(tbTerceiros, "CODCLI"), Campo(tbTerceiros, "NOME"), Campo(tbTerceiros, "SETOR"),
                 Campo(tbTerceiros, "PARTE"), Campo(tbTerceiros, "PRINCIPAL"), Campo(tbTerceiros, "OBS")});
  return r;
}

void TFmProCadFluxo::BitBtn1Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Posta(TbFluxo);
  // Every move of the check stores the rates of the part shown first.
  const auto partes = Partes();
  const String recusa = ValidaPartes(partes);
  if (!recusa.empty()) {
    Mensagem(recusa, MB_OK | MB_ICONINFORMATION);
    return;
  }
  const auto terceiros = Terceiros();
  const String certificados = ValidaTerceiros(Produto(), terceiros);
  if (!certificados.empty()) {
    FiltraTerceiros();
    Mensagem(certificados, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The flow questions come before anything is written.
  std::vector<ParteFluxo> limpar;
  for (auto& p : partes)
    if (!p.FluxoOrig.empty() && p.FluxoOrig != p.Fluxo &&
        Mensagem("Deseja excluir os preços e terceiros dos setores que não compõem o fluxo " + p.Fluxo + "?",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
      limpar.push_back(p);
  Funcoes::Ocupado(true);
  try {
    GravaFluxo(Produto(), partes, terceiros, limpar);
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    FiltraTerceiros();
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
  PageControl1->SetActivePage(TabPrecos);
  EdtTabela->SetText("");
  BuscaFluxo();
  BuscaTerceiros();
}

void TFmProCadFluxo::PqDuplicaFechaPesquisa(TObject*) {
  sDupProduto = Trim(PqDuplica->RetornoPesquisa("CODIGO").AsString());
}

void TFmProCadFluxo::btImportarClick(TObject*) {
  if (!TbFluxo->IsEmpty() && Mensagem("Produto com fluxos cadastrados, deseja substituir?",
                                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  sDupProduto.clear();
  PqDuplica->AbrePesquisa();
  const String origem = sDupProduto;
  if (origem.empty()) return;
  if (origem == Produto()) {
    Mensagem("Escolha um produto diferente do atual.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const auto partes = LeFluxo(origem);
  if (partes.empty()) {
    Mensagem("Produto " + origem + " sem fluxo para importar.\r", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const bool precos = TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("TABELA") + " WHERE CODIGO = :P", {{"P", origem}}) &&
                      Mensagem("Este produto " + origem + " possui preço por setor. Deseja importar também?",
                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
  const bool terceiros =
      TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("FAC_PROD") + " WHERE PRODUTO = :P", {{"P", origem}}) &&
      Mensagem("Este produto " + origem + " possui terceiros cadastrados. Deseja importar também?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
  try {
    if (precos || terceiros) ImportaPrecosTerceiros(origem, Produto(), precos, terceiros);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    BuscaTerceiros();
    return;
  }
  carregando_ = true;
  TbFluxo->EmptyDataSet();
  for (auto& p : partes) Anexa(p);
  carregando_ = false;
  TbFluxoAfterScroll(TbFluxo);
  BuscaTerceiros();
}

// ------------------------------------------------------------------ rates per colour and size

void TFmProCadFluxo::CriaTbPreco() {
  tbPreco->Close();
  tbPreco->FieldDefs().Clear();
  tbPreco->Fields().Clear();
  tamanhos_ = TamanhosDaFaixa(
      Trim(Primeiro("SELECT FAIXA FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", Produto()}})));
  tbPreco->FieldDefs().Add("COR", ftString, 6);
  tbPreco->FieldDefs().Add("DESCCOR", ftString, 80);
  for (auto& t : tamanhos_) tbPreco->FieldDefs().Add("Tam_" + t, ftFloat);
  tbPreco->FieldDefs().Add("OBSERVACAO", ftString, 50);
  tbPreco->CreateDataSet();
  tbPreco->FieldByName("COR")->SetDisplayLabel("Cor");
  tbPreco->FieldByName("DESCCOR")->SetDisplayLabel("Descrição");
  tbPreco->FieldByName("DESCCOR")->SetDisplayWidth(80);
  tbPreco->FieldByName("OBSERVACAO")->SetDisplayLabel("Observação");
  for (auto& t : tamanhos_)
    if (auto* f = dynamic_cast<TFloatField*>(tbPreco->FieldByName("Tam_" + t))) {
      f->SetDisplayLabel(t);
      f->SetDisplayFormat("0.000");
      f->SetEditFormat("0.000");
    }
}

String TFmProCadFluxo::SetorCT() const { return Trim(EdtSetor->Text()); }

void TFmProCadFluxo::PreencheCorTam(const String& produto) {
  if (!tbPreco->Active()) return;
  tbPreco->EmptyDataSet();
  const String parte = TbFluxo->IsEmpty() ? String() : Campo(TbFluxo, "Parte");
  for (auto& l : LePrecosCorTam(produto, Trim(EdtCodTabCT->Text()), SetorCT(), parte, tamanhos_)) {
    TRecordValues v{l.Cor, l.Descricao};
    for (double p : l.Precos) v.push_back(p);
    v.push_back(l.Observacao);
    tbPreco->AppendRecordValues(v);
  }
  tbPreco->First();
  for (int i = 0; i < 2 && i < DBGridPreco->Columns().Count(); ++i) {
    DBGridPreco->Columns().Items(i)->SetReadOnly(true);
    DBGridPreco->Columns().Items(i)->Color = clBtnFace;
  }
}

void TFmProCadFluxo::GravaPrecoCorTam() {
  if (!tbPreco->Active()) return;
  Posta(tbPreco);
  const String parte = TbFluxo->IsEmpty() ? String() : Campo(TbFluxo, "Parte");
  if (tbPreco->IsEmpty() || parte.empty() || Trim(EdtCodTabCT->Text()).empty() || SetorCT().empty()) return;
  std::vector<PrecoCor> linhas;
  for (tbPreco->First(); !tbPreco->Eof(); tbPreco->Next()) {
    PrecoCor c{Campo(tbPreco, "COR"), Campo(tbPreco, "DESCCOR"), Campo(tbPreco, "OBSERVACAO"), {}};
    for (auto& t : tamanhos_) c.Precos.push_back(tbPreco->FieldByName("Tam_" + t)->AsFloat());
    linhas.push_back(std::move(c));
  }
  GravaPrecosCorTam(Produto(), Trim(EdtCodTabCT->Text()), SetorCT(), parte, tamanhos_, linhas);
}

void TFmProCadFluxo::EdtCodTabCTChange(TObject*) {
  EdtDescTabCT->SetText(Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("REGIAO") + " WHERE REGIAO = :R",
                                 {{"R", Trim(EdtCodTabCT->Text())}}));
}

void TFmProCadFluxo::EdtCodTabCTExit(TObject*) {
  if (Trim(EdtCodTabCT->Text()).empty()) PqTabelaCT->AbrePesquisa();
  const String t = Trim(EdtCodTabCT->Text());
  if (t.empty()) return;
  if (Usa("REGIAO", "REGIAO", t)) {
    PreencheCorTam(Produto());
  } else {
    Mensagem("Região Inválida.", MB_OK | MB_ICONINFORMATION);
    if (EdtCodTabCT->CanFocus()) EdtCodTabCT->SetFocus();
  }
}

void TFmProCadFluxo::PqTabelaCTFechaPesquisa(TObject*) {
  EdtCodTabCT->SetText(Trim(PqTabelaCT->RetornoPesquisa("REGIAO").AsString()));
}

void TFmProCadFluxo::EdtSetorChange(TObject*) {
  edtDescSetor->SetText(Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("CADFLUXO") + " WHERE CODIGO = :C",
                                 {{"C", SetorCT()}}));
}

void TFmProCadFluxo::EdtSetorExit(TObject*) { PreencheCorTam(Produto()); }

void TFmProCadFluxo::PqSetorFechaPesquisa(TObject*) {
  EdtSetor->SetText(Trim(PqSetor->RetornoPesquisa("CODIGO").AsString()));
  PreencheCorTam(Produto());
}

// The selected cell's value to the same size of every colour, to every size of the colour, or to all.
void TFmProCadFluxo::AplicaPreco(bool todasCores, bool todosTamanhos) {
  TField* f = DBGridPreco->SelectedField();
  if (!f || tbPreco->IsEmpty()) return;
  const int primeiro = 2, ultimo = tbPreco->FieldCount() - 2;  // the size fields
  if (f->Index() < primeiro || f->Index() > ultimo) return;
  Posta(tbPreco);
  const Variant valor = f->Value();
  const int coluna = f->Index();
  auto aplica = [&] {
    tbPreco->Edit();
    for (int i = primeiro; i <= ultimo; ++i)
      if (todosTamanhos || i == coluna) tbPreco->Fields().Fields(i)->SetValue(valor);
    tbPreco->Post();
  };
  if (!todasCores) {
    aplica();
    return;
  }
  const int linha = tbPreco->RecNo();
  for (tbPreco->First(); !tbPreco->Eof(); tbPreco->Next()) aplica();
  tbPreco->SetRecNo(linha);
}

void TFmProCadFluxo::Aplicarparatodos1Click(TObject*) { AplicaPreco(true, false); }
void TFmProCadFluxo::AplicarparatodosCor1Click(TObject*) { AplicaPreco(false, true); }
void TFmProCadFluxo::Aplicarparatodos2Click(TObject*) { AplicaPreco(true, true); }
