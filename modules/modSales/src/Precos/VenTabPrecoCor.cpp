#include "Precos/VenTabPrecoCor.h"

#include <cmath>

#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Precos/DupTabPreco.h"
#include "Precos/TabPreco.h"
#include "Precos/Telas.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::Numero;
using Funcoes::consulta::NumeroTexto;
using Funcoes::consulta::Texto;

VX_LAYOUT(TfmVenTabPrecoCor,
          VX_MEMBERS(GroupBox1, EdtCodTab, EdtDescTab, EdtFCodCor, EdtFDescCor, EdtFCodVar, EdtFDescVar, edtCodGrupoCor,
                     edtDescGrupoCor, edtPreco, pqRegiao, pqCor, pqVariante, PqGrupoCor, cbPrazo, DBGrid1, PageControl1,
                     TabPrecos, TabReajuste, TabCusto, PainelPrecos, EdtCodReg, edtDesReg, EdtCodCor, EdtDesCor,
                     EdtCodVar, EdtCodServ, EdtCodPro, edtPreco00, edtPreco07, edtPreco14, edtPreco21, DBDateEdit1,
                     DbPrecoMedio, DbMargen, EdtUltPreco, EdtDesVar, EdtDescServ, EdtDesPro, EdtObs, EdtPrazo, pqCadTab,
                     pqCadCor, pqCadVar, pqCadServ, PqProduto, pqPesTab, DBCheckBox2, cbPrazos, cbTipo, edtPercPrazo,
                     edtValorPrazo, BitBtn2, EdtCustoQuim, EdtCustoServ, EdtCustoTempo, EdtPrecoTab, PainelControle,
                     PainelConfirma, btnIncluir, btnAlterar, btnDuplicar, btnExcluir, btnConsultar, btnImprimir,
                     btnFechar, SbConfirmar, SbDesistir, CbGrupo, sbPrime, sbAnte, sbProx, sbUlti, TbRel, prReport,
                     prTxReport)
              VX_HANDLERS(FormCreate, FormShow, FormClose, FormKeyPress, FiltroChange, FiltroExit, cbPrazoChange,
                          PqFiltroFechaPesquisa, PqCampoFechaPesquisa, EdtCodRegChange, EdtCodRegExit, EdtCodCorChange,
                          EdtCodCorExit, EdtCodVarChange, EdtCodVarExit, EdtCodServChange, EdtCodProChange,
                          EdtCodProExit, edtPercPrazoExit, edtValorPrazoExit, btnIncluirClick, btnAlterarClick,
                          btnDuplicarClick, btnExcluirClick, btnConsultarClick, pqPesTabFechaPesquisa,
                          btnImprimirClick, btnFecharClick, NavegaClick, SbConfirmarClick, SbDesistirClick,
                          BitBtn2Click))

namespace {

const char* const kTabelas[] = {"TbPreco_Param", "TbFase", "TbPreco_Prazo", "tbCadCorTin", "TBRegiao", "TBVariante",
                                "tbTabPreco"};
const char* const kPrazos[] = {"PRECO_00", "PRECO_07", "PRECO_14", "PRECO_21"};

TDataSet& Precos() { return *Tabela->tbTabPreco; }
String Campo(const char* nome) { return Precos().FieldByName(nome)->AsString(); }
bool EmEntrada() { return Precos().State() == dsInsert || Precos().State() == dsEdit; }
String Numero4(double v) { return FormatFloat("#,##0.00##", v); }

}  // namespace

TfmVenTabPrecoCor::TfmVenTabPrecoCor(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmVenTabPrecoCor::BeforeDestruction() {
  precos::DesligaEventos(*this);
  TForm::BeforeDestruction();
}

int TfmVenTabPrecoCor::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

bool TfmVenTabPrecoCor::Saindo() const { return FocusTarget() == SbDesistir; }

void TfmVenTabPrecoCor::FormCreate(TObject*) {
  for (const char* t : kTabelas) Tabela->AbreTabela(t);
  tabelasAbertas_ = true;
  EdtCodTab->SetText(precos::TabelaPadrao());
  cbPrazos->SetItemIndex(0);
  cbTipo->SetItemIndex(0);
  TbRel->FieldDefs().Add("Ordem", ftString, 10);
  TbRel->FieldDefs().Add("Cor", ftString, 10);
  TbRel->FieldDefs().Add("Descricao", ftString, 80);
  for (int i = 1; i <= 10; ++i) TbRel->FieldDefs().Add(FormatFloat("Preco00", i), ftCurrency);
  TbRel->FieldDefs().Add("Variante", ftString, 40);
  TbRel->FieldDefs().Add("CodVar", ftString, 4);
  TbRel->FieldDefs().Add("Regiao", ftString, 5);
  TbRel->FieldDefs().Add("DescReg", ftString, 100);
  TbRel->FieldDefs().Add("Data", ftDateTime);
  TbRel->FieldDefs().Add("Codigo", ftString, 15);
  TbRel->FieldDefs().Add("Desc_Prod", ftString, 100);
  TbRel->CreateDataSet();
  prReport->AddDataSet("TbRel", TbRel);
  prTxReport->AddDataSet("TbRel", TbRel);
  AplicaFiltro();
  Entrada(false, false);
}

void TfmVenTabPrecoCor::FormShow(TObject*) {
  if (EdtCodTab->CanFocus()) SetActiveControl(EdtCodTab);
}

void TfmVenTabPrecoCor::FormClose(TObject*, TCloseAction& Action) {
  if (tabelasAbertas_) {
    if (EmEntrada()) Precos().Cancel();
    Precos().SetFiltered(false);
    Precos().SetFilter("");
    for (const char* t : kTabelas) Tabela->FechaTabela(t);
    tabelasAbertas_ = false;
  }
  Action = caFree;
}

void TfmVenTabPrecoCor::FormKeyPress(TObject*, char32_t& Key) { Funcoes::pSetFocus(this, Key); }

void TfmVenTabPrecoCor::Entrada(bool entrada, bool alterando) {
  PainelPrecos->SetEnabled(entrada);
  PainelControle->SetVisible(!entrada);
  PainelConfirma->SetVisible(entrada);
  DBGrid1->SetEnabled(!entrada);
  GroupBox1->SetEnabled(!entrada);
  for (TControl* c : std::initializer_list<TControl*>{EdtCodReg, pqCadTab, EdtCodCor, pqCadCor, EdtCodVar, pqCadVar,
                                                      EdtCodServ, pqCadServ})
    c->SetEnabled(!alterando);
  if (entrada) PageControl1->SetActivePage(TabPrecos);
}

String TfmVenTabPrecoCor::ColunaFiltro() const {
  const int i = cbPrazo->ItemIndex();
  return i >= 1 && i <= 4 ? String(kPrazos[i - 1]) : String();
}

// The rows of type "C" of a table, narrowed by each filter value that is set.
void TfmVenTabPrecoCor::AplicaFiltro() {
  precos::TEspera espera(this);
  String f = "TIPO = 'C' AND REGIAO <> ''";
  const std::pair<const char*, TEdit*> campos[] = {
      {"REGIAO", EdtCodTab}, {"COR", EdtFCodCor}, {"VARIANTE", EdtFCodVar}, {"GRUPO_COR", edtCodGrupoCor}};
  for (auto [coluna, e] : campos)
    if (!Trim(e->Text()).empty()) f += String(" AND ") + coluna + " = " + Funcoes::TextoSQL(Trim(e->Text()));
  const String coluna = ColunaFiltro();
  if (!coluna.empty()) f += " AND " + coluna + " = " + Funcoes::PermanecePonto(NumeroTexto(edtPreco->Text()));
  Precos().SetFiltered(false);
  Precos().SetFilter(f);
  Precos().SetFiltered(true);
  MostraCusto();
}

void TfmVenTabPrecoCor::FiltroChange(TObject* Sender) {
  struct TDescricao {
    TEdit *codigo, *descricao;
    const char *raiz, *coluna, *chave;
  };
  const TDescricao d[] = {{EdtCodTab, EdtDescTab, "REGIAO", "DESCRICAO", "REGIAO"},
                          {EdtFCodCor, EdtFDescCor, "CADCORTIN", "DESCRICAO", "CODIGO"},
                          {EdtFCodVar, EdtFDescVar, "VARIANTE", "DESCRICAO", "CODIGO"},
                          {edtCodGrupoCor, edtDescGrupoCor, "GRUPO_COR", "DESCRICAO", "CODIGO"}};
  for (const TDescricao& x : d)
    if (x.codigo == Sender) x.descricao->SetText(Descricao(x.raiz, x.coluna, x.chave, Trim(x.codigo->Text())));
}

void TfmVenTabPrecoCor::FiltroExit(TObject*) {
  if (!EmEntrada()) AplicaFiltro();
}

void TfmVenTabPrecoCor::cbPrazoChange(TObject*) {
  if (edtPreco->CanFocus()) SetActiveControl(edtPreco);
}

void TfmVenTabPrecoCor::PqFiltroFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  TEdit* e = pq == pqRegiao ? EdtCodTab : pq == pqCor ? EdtFCodCor : pq == pqVariante ? EdtFCodVar : edtCodGrupoCor;
  e->SetText(Texto(pq->RetornoPesquisa(pq->BuscaCampo)));
  AplicaFiltro();
}

void TfmVenTabPrecoCor::PqCampoFechaPesquisa(TObject* Sender) {
  if (!EmEntrada()) return;
  auto* pq = static_cast<TPesquisa*>(Sender);
  const char* campo = pq == pqCadTab ? "REGIAO" : pq == pqCadCor ? "COR" : pq == pqCadVar ? "VARIANTE"
                      : pq == pqCadServ ? "SERVICO" : "CODIGO";
  Precos().FieldByName(campo)->SetAsString(Texto(pq->RetornoPesquisa(pq->BuscaCampo)));
}

void TfmVenTabPrecoCor::EdtCodRegChange(TObject*) {
  const String tabela = Trim(EdtCodReg->Text());
  const auto r = Abre("SELECT DESCRICAO, OBS FROM " + Funcoes::DBLocal("REGIAO") + " WHERE REGIAO = :R", {{"R", tabela}}, 1);
  if (!r.empty() && Precos().State() == dsInsert) Precos().FieldByName("DESCRICAO")->SetAsString(Texto(r[0][0]));
  EdtObs->SetText(r.empty() ? String() : Texto(r[0][1]));
  EdtPrazo->SetText(Descricao("ENTIDADE", "CONDICAO", "CODCLI", tabela));
  MostraCusto();
}

void TfmVenTabPrecoCor::EdtCodRegExit(TObject*) {
  if (Saindo() || Precos().State() != dsInsert) return;
  if (Trim(edtDesReg->Text()).empty()) pqCadTab->AbrePesquisa();
}

void TfmVenTabPrecoCor::EdtCodCorChange(TObject*) {
  if (Precos().State() == dsInsert)
    Precos().FieldByName("DESC_PRODUTO")->SetAsString(Descricao("CADCORTIN", "DESCRICAO", "CODIGO", Trim(EdtCodCor->Text())));
  MostraCusto();
}

void TfmVenTabPrecoCor::EdtCodCorExit(TObject*) {
  if (Saindo() || !EmEntrada()) return;
  if (Trim(EdtDesCor->Text()).empty())
    Precos().FieldByName("DESC_PRODUTO")->SetAsString(Descricao("CADCORTIN", "DESCRICAO", "CODIGO", Trim(EdtCodCor->Text())));
  if (EdtCodVar->CanFocus()) SetActiveControl(EdtCodVar);
  else if (edtPreco00->CanFocus()) SetActiveControl(edtPreco00);
}

void TfmVenTabPrecoCor::EdtCodVarChange(TObject*) {
  EdtDesVar->SetText(Descricao("VARIANTE", "DESCRICAO", "CODIGO", Trim(EdtCodVar->Text())));
  MostraCusto();
}

void TfmVenTabPrecoCor::EdtCodVarExit(TObject*) {
  if (Saindo() || !EmEntrada()) return;
  const String v = Trim(EdtCodVar->Text());
  if (v.empty()) {
    Mensagem("Escolha uma Variante.", MB_ICONINFORMATION);
    pqCadVar->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("VARIANTE", "CODIGO", v)) {
    Mensagem("Variante inválida.", MB_ICONINFORMATION);
    SetActiveControl(EdtCodVar);
  }
}

void TfmVenTabPrecoCor::EdtCodServChange(TObject*) {
  EdtDescServ->SetText(Descricao("FASE", "DESCRICAO", "CODIGO", Trim(EdtCodServ->Text())));
  MostraCusto();
}

void TfmVenTabPrecoCor::EdtCodProChange(TObject*) {
  EdtDesPro->SetText(Descricao("PRODUTO", "DESCRICAO", "CODIGO", Trim(EdtCodPro->Text())));
}

// A row with the typed table, colour, variant and product already there: alter it instead (Yes) or give
// the entry up (No).
void TfmVenTabPrecoCor::EdtCodProExit(TObject*) {
  if (Saindo() || !EmEntrada()) return;
  const std::vector<Variant> chave{Variant(Trim(Campo("REGIAO"))), Variant(Trim(Campo("COR"))),
                                   Variant(Trim(Campo("VARIANTE"))), Variant(Trim(EdtCodPro->Text()))};
  const String raiz = Funcoes::DBLocal("TABPRECO");
  if (Abre("SELECT 1 FROM " + raiz + " WHERE REGIAO = :R AND COR = :C AND VARIANTE = :V AND CODIGO = :P AND TIPO = 'C'",
           {{"R", chave[0]}, {"C", chave[1]}, {"V", chave[2]}, {"P", chave[3]}}, 1)
          .empty())
    return;
  const bool alterar = Mensagem("Este Cadastro já Existe, deseja alterar?", MB_YESNO | MB_ICONQUESTION) == IDYES;
  Precos().Cancel();
  Entrada(false, false);
  if (!alterar) return;
  Precos().Locate("REGIAO;COR;VARIANTE;CODIGO", chave);
  btnAlterarClick(nullptr);
}

void TfmVenTabPrecoCor::edtPercPrazoExit(TObject*) {
  if (NumeroTexto(edtPercPrazo->Text()) > 0) edtValorPrazo->SetText("0");
}

void TfmVenTabPrecoCor::edtValorPrazoExit(TObject*) {
  if (NumeroTexto(edtValorPrazo->Text()) > 0) edtPercPrazo->SetText("0");
}

void TfmVenTabPrecoCor::btnIncluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Precos().Append();
  Precos().FieldByName("DATA")->SetAsDateTime(Date());
  Precos().FieldByName("TIPO")->SetAsString("C");
  Entrada(true, false);
  if (EdtCodReg->CanFocus()) SetActiveControl(EdtCodReg);
}

void TfmVenTabPrecoCor::btnAlterarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (Precos().IsEmpty()) return;
  Precos().Edit();
  Precos().FieldByName("ULT_PRECO")->SetAsFloat(Precos().FieldByName("PRECO_00")->AsFloat());
  Precos().FieldByName("DATA")->SetAsDateTime(Date());
  Entrada(true, true);
  if (edtPreco00->CanFocus()) SetActiveControl(edtPreco00);
}

void TfmVenTabPrecoCor::btnDuplicarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  auto* dup = new TFmDupTabPreco(Application);
  dup->EdtTab1->SetText(Precos().IsEmpty() ? String() : Campo("REGIAO"));
  dup->sCor = Trim(EdtFCodCor->Text());
  dup->sVariante = Trim(EdtFCodVar->Text());
  dup->sGrupoCor = Trim(edtCodGrupoCor->Text());
  dup->iFiltroCampo = ColunaFiltro().empty() ? 0 : cbPrazo->ItemIndex();
  dup->sFiltroValor = dup->iFiltroCampo ? Funcoes::PermanecePonto(NumeroTexto(edtPreco->Text())) : String();
  dup->ShowModal();
  dup->Free();
  AplicaFiltro();
}

void TfmVenTabPrecoCor::btnExcluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (Precos().IsEmpty()) return;
  if (Mensagem("Deseja eliminar este Registro?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  const String cor = Campo("COR");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::GeraLog("TABELA DE PRECOS DE CORES", "EXCLUSAO DA COR " + cor, Funcoes::oplExclusao, cor);
    Precos().Delete();
    db.CommitRetaining();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
}

void TfmVenTabPrecoCor::btnConsultarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'C', "0")) return;
  pqPesTab->Filtro().Clear();
  pqPesTab->Filtro().Add(" 1=1 ");
  const std::pair<const char*, TEdit*> campos[] = {{"REGIAO", EdtCodTab}, {"COR", EdtFCodCor}, {"VARIANTE", EdtFCodVar}};
  for (auto [coluna, e] : campos)
    if (!Trim(e->Text()).empty()) pqPesTab->Filtro().Add(String(" AND ") + coluna + " = " + Funcoes::TextoSQL(Trim(e->Text())));
  pqPesTab->AbrePesquisa();
}

void TfmVenTabPrecoCor::pqPesTabFechaPesquisa(TObject*) {
  const Variant regiao = pqPesTab->RetornoPesquisa("REGIAO"), cor = pqPesTab->RetornoPesquisa("COR");
  if (Precos().Locate("REGIAO;COR;VARIANTE", std::vector<Variant>{regiao, cor, pqPesTab->RetornoPesquisa("VARIANTE")}))
    return;
  if (Precos().Locate("REGIAO;COR", std::vector<Variant>{regiao, cor})) return;
  Mensagem("Necessário definir os índices por REGIÃO, COR E VARIANTE.", MB_ICONINFORMATION);
}

void TfmVenTabPrecoCor::btnFecharClick(TObject*) { Close(); }

void TfmVenTabPrecoCor::NavegaClick(TObject* Sender) {
  if (Sender == sbPrime) Precos().First();
  else if (Sender == sbAnte) Precos().Prior();
  else if (Sender == sbProx) Precos().Next();
  else Precos().Last();
  MostraCusto();
}

void TfmVenTabPrecoCor::SbConfirmarClick(TObject*) {
  TDataSet& t = Precos();
  if (!EmEntrada()) return;
  t.UpdateRecord();
  t.FieldByName("TIPO")->SetAsString("C");
  const String descricao = Campo("DESC_PRODUTO");
  if (Funcoes::BuscaParametro("VEN", 190) == "N" || Trim(Campo("GRUPO_COR")).empty()) {
    const String grupo = Trim(Descricao("CADCORTIN", "COD_GRUPO", "CODIGO", Trim(Campo("COR"))));
    t.FieldByName("GRUPO_COR")->SetAsString(grupo.empty() ? String("00") : grupo);
  }
  for (const char* c : {"CODIGO", "VARIANTE", "COR"})
    if (Trim(Campo(c)).empty()) t.FieldByName(c)->SetAsString("0");
  if (Trim(Campo("FAIXA_PRECO")).empty()) t.FieldByName("FAIXA_PRECO")->SetAsString("00");
  t.FieldByName("DESC_PRODUTO")->SetAsString(descricao);
  const bool inserindo = t.State() == dsInsert;
  const String tabela = Trim(Campo("REGIAO")), cor = Campo("COR"), variante = Campo("VARIANTE");
  if (inserindo && Funcoes::ExisteChaves("TABPRECO", {{"CODIGO", Campo("CODIGO")},
                                                      {"REGIAO", tabela},
                                                      {"COR", cor},
                                                      {"VARIANTE", variante},
                                                      {"TIPO", "C"}})) {
    Mensagem("Preço já Cadastrado.", MB_ICONINFORMATION);
    SbDesistirClick(nullptr);
    return;
  }
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    const String preco = t.FieldByName("PRECO_00")->AsString();
    t.Post();
    Funcoes::GeraLog("TABELA DE PRECO DE CORES",
                     String(inserindo ? "INCLUSAO" : "ALTERACAO") + " DE PRECO DA COR " + cor + " VARIANTE " + variante +
                         " TABELA " + tabela + " PRECO " + preco,
                     inserindo ? Funcoes::oplInclusao : Funcoes::oplAlteracao, cor);
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    if (t.State() == dsBrowse) t.Edit();
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  Funcoes::ExecutaRefresh(t);
  t.Locate("REGIAO;COR;VARIANTE", std::vector<Variant>{Variant(tabela), Variant(cor), Variant(variante)});
  Entrada(false, false);
  MostraCusto();
}

void TfmVenTabPrecoCor::SbDesistirClick(TObject*) {
  if (EmEntrada()) Precos().Cancel();
  Entrada(false, false);
  MostraCusto();
}

// "Atualizar": the terms chosen of the rows shown, raised or lowered by the percentage (rounded to two
// decimals) or by the value, in one statement with its log row.
void TfmVenTabPrecoCor::BitBtn2Click(TObject*) {
  if (Mensagem("Esta operação irá atualizar os preços de todos os Produtos selecionados...\n"
               "Lembre-se de que esta operação é IRREVERSÍVEL...\n\nDeseja Realmente Continuar?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  const double perc = NumeroTexto(edtPercPrazo->Text()), valor = NumeroTexto(edtValorPrazo->Text());
  if (perc == 0 && valor == 0) {
    Mensagem("Percentual e Valor Zerados. Impossível Continuar.", MB_ICONINFORMATION);
    SetActiveControl(edtPercPrazo);
    return;
  }
  if (EmEntrada()) SbDesistirClick(nullptr);
  const int prazo = cbPrazos->ItemIndex();
  const String sinal = cbTipo->ItemIndex() == 1 ? " - " : " + ";
  String sets = "DATA = :HOJE";
  for (int i = 0; i < 4; ++i) {
    if (prazo > 0 && prazo != i + 1) continue;
    const String c = kPrazos[i];
    sets += ", " + c + " = " + c + sinal +
            (perc > 0 ? "ROUND(CAST(" + c + " / 100 * CAST(:PERC AS DOUBLE PRECISION) AS NUMERIC(18, 6)), 2)" : String("CAST(:VALOR AS DOUBLE PRECISION)"));
  }
  Funcoes::consulta::Parametros p{{"HOJE", Variant::FromDate(Date())}};
  if (perc > 0) p.emplace_back("PERC", perc);
  else p.emplace_back("VALOR", valor);
  String onde = " WHERE TIPO = 'C' AND REGIAO IS NOT NULL AND REGIAO <> ''";
  const std::pair<const char*, TEdit*> campos[] = {
      {"REGIAO", EdtCodTab}, {"COR", EdtFCodCor}, {"VARIANTE", EdtFCodVar}, {"GRUPO_COR", edtCodGrupoCor}};
  for (auto [coluna, e] : campos)
    if (!Trim(e->Text()).empty()) {
      onde += String(" AND ") + coluna + " = :F_" + coluna;
      p.emplace_back(String("F_") + coluna, Trim(e->Text()));
    }
  if (!ColunaFiltro().empty()) {
    onde += " AND " + ColunaFiltro() + " = :F_PRECO";
    p.emplace_back("F_PRECO", NumeroTexto(edtPreco->Text()));
  }
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    precos::TEspera espera(this);
    TVXOperacao op(db);
    Funcoes::consulta::Executa("UPDATE " + Funcoes::DBLocal("TABPRECO") + " SET " + sets + onde, p);
    Funcoes::GeraLog("TABELA DE PRECO DE CORES",
                     "REAJUSTE DA COR: " + Trim(EdtFCodCor->Text()) + ", VARIANTE: " + Trim(EdtFCodVar->Text()) +
                         ", TABELA: " + Trim(EdtCodTab->Text()) + ", PRAZO: " + cbPrazos->Text() +
                         ", TIPO: " + cbTipo->Text() + ", PERCENTUAL: " + edtPercPrazo->Text() + "%" +
                         ", VALOR: " + edtValorPrazo->Text(),
                     Funcoes::oplAlteracao, Trim(EdtFCodCor->Text()));
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  Precos().Refresh();
  MostraCusto();
}

TCustoServico TfmVenTabPrecoCor::CalculaCusto() {
  TCustoServico c;
  try {
    auto t = [](const char* raiz) { return Funcoes::DBLocal(raiz); };
    const String tabela = Trim(EdtCodTab->Text());
    const auto receita = Abre("SELECT R.CUSTO, G.TEMPO FROM " + t("RECEITA") + " R LEFT JOIN " + t("GRAFICO") +
                                  " G ON (G.CODIGO = R.GRAFICO) WHERE R.COR = :C AND R.VARIANTE = :V ORDER BY R.CODIGO",
                              {{"C", Trim(Campo("COR"))}, {"V", Trim(Campo("VARIANTE"))}}, 1);
    const double horas = receita.empty() || receita[0][1].IsNull() ? 0 : Funcoes::TempoNumerico(Texto(receita[0][1]), false);
    c.quimico = receita.empty() ? 0 : Numero(receita[0][0]);
    const auto servico = Abre("SELECT CUSTO FROM " + t("TABPRE_SERV") + " WHERE FASE = :F AND CODCLI = :R",
                              {{"F", Trim(Campo("SERVICO"))}, {"R", Trim(Campo("REGIAO"))}}, 1);
    c.servico = servico.empty() ? 0 : Numero(servico[0][0]);
    // The parameter and term sets of the filter's table; without one, the first set.
    auto conjunto = [&](const char* raiz, const String& colunas, const char* ordem) {
      auto r = Abre("SELECT " + colunas + " FROM " + t(raiz) + " WHERE CODIGO = :T", {{"T", tabela}}, 1);
      return r.empty() ? Abre("SELECT " + colunas + " FROM " + t(raiz) + " ORDER BY " + ordem, {}, 1) : r;
    };
    const auto param = conjunto("PRECO_PARAM",
                                "CUSTO_MIN, VOLUME, TAXA, COALESCE(IRPJ, 0) + COALESCE(COFINS, 0) + COALESCE(ICMS, 0) + "
                                "COALESCE(MARKTING, 0) + COALESCE(FRETE, 0) + COALESCE(COMISAO, 0) + "
                                "COALESCE(FINANCEIRO, 0) + COALESCE(MARGEM, 0) + COALESCE(INDICE_N, 0) + "
                                "COALESCE(FIXO, 0) + COALESCE(CONTR_SOCIAL, 0)",
                                "CODIGO");
    const auto prazo = conjunto("PRECO_PRAZO", "PRAZO_1", "PRAZO_1");
    if (param.empty() || prazo.empty()) throw Exception("sem parâmetros");
    const double volume = Numero(param[0][1]);
    if (volume != 0) c.tempo = horas * 60 * Numero(param[0][0]) / volume;
    const double custo = c.quimico + c.servico + c.tempo;
    const double financiado = custo + custo * (Numero(param[0][2]) / 30 * Numero(prazo[0][0]) / 100);
    const double percentuais = Numero(param[0][3]) + Precos().FieldByName("MARGEN")->AsFloat();
    const double divisor = (100 - percentuais) / 100;
    if (divisor == 0 || !std::isfinite(financiado / divisor)) throw Exception("divisão por zero");
    c.preco = financiado / divisor;
  } catch (const std::exception&) {
    return {};
  }
  return c;
}

void TfmVenTabPrecoCor::MostraCusto() {
  const TCustoServico c = Precos().IsEmpty() && !EmEntrada() ? TCustoServico{} : CalculaCusto();
  EdtCustoQuim->SetText(Numero4(c.quimico));
  EdtCustoServ->SetText(Numero4(c.servico));
  EdtCustoTempo->SetText(Numero4(c.tempo));
  EdtPrecoTab->SetText(Numero4(c.preco));
}

// The price lists of the rows shown: one row per price, or by colour the lowest first price of each
// variant print group "01" to "10".
void TfmVenTabPrecoCor::btnImprimirClick(TObject*) {
  auto t = [](const char* raiz) { return Funcoes::DBLocal(raiz); };
  String onde = " WHERE T.TIPO = 'C' AND T.REGIAO IS NOT NULL AND T.REGIAO <> ''";
  Funcoes::consulta::Parametros p;
  const std::pair<const char*, TEdit*> campos[] = {
      {"REGIAO", EdtCodTab}, {"COR", EdtFCodCor}, {"VARIANTE", EdtFCodVar}, {"GRUPO_COR", edtCodGrupoCor}};
  for (auto [coluna, e] : campos)
    if (!Trim(e->Text()).empty()) {
      onde += String(" AND T.") + coluna + " = :" + coluna;
      p.emplace_back(coluna, Trim(e->Text()));
    }
  if (!ColunaFiltro().empty()) {
    onde += " AND T." + ColunaFiltro() + " = :PRECO";
    p.emplace_back("PRECO", NumeroTexto(edtPreco->Text()));
  }
  TbRel->EmptyDataSet();
  TbRel->SetIndexFieldNames("");
  const bool grupo = CbGrupo->Checked();
  if (!grupo) {
    for (const auto& l : Abre("SELECT T.COR, T.REGIAO, T.DESCRICAO, T.DESC_PRODUTO, T.VARIANTE, V.DESCRICAO, T.PRECO_00, "
                              "T.PRECO_07, T.PRECO_14, T.PRECO_21, T.DATA, T.CODIGO, P.DESCRICAO FROM " +
                                  t("TABPRECO") + " T LEFT JOIN " + t("VARIANTE") +
                                  " V ON (V.CODIGO = T.VARIANTE) LEFT JOIN " + t("PRODUTO") +
                                  " P ON (P.CODIGO = T.CODIGO)" + onde + " ORDER BY T.COR, T.VARIANTE, T.REGIAO",
                              p)) {
      TbRel->Append();
      TbRel->FieldByName("Ordem")->SetAsString(Texto(l[0]));
      TbRel->FieldByName("Cor")->SetAsString(Texto(l[0]));
      TbRel->FieldByName("Regiao")->SetAsString(Texto(l[1]));
      TbRel->FieldByName("DescReg")->SetAsString(Texto(l[2]));
      TbRel->FieldByName("Descricao")->SetAsString(Texto(l[3]));
      TbRel->FieldByName("CodVar")->SetAsString(Texto(l[4]));
      TbRel->FieldByName("Variante")->SetAsString(Texto(l[5]));
      for (int i = 0; i < 4; ++i) TbRel->FieldByName(FormatFloat("Preco00", i + 1))->SetAsFloat(Numero(l[6 + i]));
      if (!l[10].IsNull()) TbRel->FieldByName("Data")->SetAsDateTime(l[10].AsDateTime());
      TbRel->FieldByName("Codigo")->SetAsString(Texto(l[11]));
      TbRel->FieldByName("Desc_Prod")->SetAsString(Texto(l[12]));
      TbRel->Post();
    }
    TbRel->SetIndexFieldNames("Ordem");
  } else {
    String cor = "\x01";
    for (const auto& l : Abre("SELECT T.COR, T.DESC_PRODUTO, V.GRUPO_IMP, MIN(T.PRECO_00) FROM " + t("TABPRECO") +
                                  " T LEFT JOIN " + t("VARIANTE") + " V ON (V.CODIGO = T.VARIANTE)" + onde +
                                  " GROUP BY T.COR, T.DESC_PRODUTO, V.GRUPO_IMP ORDER BY T.COR, V.GRUPO_IMP",
                              p)) {
      if (Texto(l[0]) != cor) {
        if (TbRel->State() == dsInsert) TbRel->Post();
        cor = Texto(l[0]);
        TbRel->Append();
        TbRel->FieldByName("Cor")->SetAsString(cor);
        TbRel->FieldByName("Descricao")->SetAsString(Texto(l[1]));
      }
      const int g = StrToIntDef(Trim(Texto(l[2])), 0);
      if (g >= 1 && g <= 10) TbRel->FieldByName(FormatFloat("Preco00", g))->SetAsFloat(Numero(l[3]));
    }
    if (TbRel->State() == dsInsert) TbRel->Post();
  }
  TbRel->First();
  Funcoes::Chama_Relatorio(prReport, prTxReport, grupo ? "WVenPreCorGrupo" : "WVenPreCor", this, "", true, false, "", "",
                           false, false, false);
}
