// Tab "Preços" of the price-table screen: the rows of tbTabPreco, their look-ups and defaults, the
// confirm that also writes the item's own price from the default table, row duplication and filters.
#include "Precos/VenTabPreco.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Precos/DupTabPreco.h"
#include "Precos/TabPreco.h"
#include "Precos/Telas.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Descricao;

VX_LAYOUT(TfmVenTabPreco,
          VX_MEMBERS(PageControl1, TabSheet1, TabSheet2, PainelDados, PainelControle, PainelConfirma, Panel6, DBGrid1,
                     EdtCodReg, edtDesReg, EdtCodArt, EdtDesArt, EdtCodGru, EdtCodFaixaPreco, edtPrecoMed, edtQtdeMin,
                     edtPreco00, edtPreco07, edtPreco14, edtPreco21, edtPreco28, edtPreco35, edtPreco42, edtPreco49,
                     edtPreco56, edtPreco63, edtPreco70, edtPreco77, edtPreco84, edtPreco91, EdtDesGru,
                     EdtDescFaixaPreco, EdtCodCol, EdtDesCol, EdtPeso, RgTipo, CbPromocao, PqTabela, PqProduto,
                     PqGrupoCor, PqFaixaPreco, PqCodigoPreco, btnincluir, BtnAltera, BtExcluir, BitBtn3, btnConsultar,
                     BtSaida, SbConfirmar, SbDesistir, sbPrimeiro, sbAnterior, sbProximo, sbUltimo, EdtCodigoTabela,
                     EdtCDescTab, EdtProd, EdtDescProd, EdtCol, EdtDescCol, PqTab_Preco, PqProd, PqCol, BitBtn2,
                     DuplicarRegistro1, DuplicarRegistrocomprecos1)
              VX_MEMBERS(Panel3, Panel4, edtRTabela, edtRDescTabela, edtRGrupo, edtRDescGrupo, edtRProduto,
                         edtRDescProduto, EdtCodFor, EdtDescFor, edtCodLinha, edtDescLinha, edtColecao, edtDescColecao,
                         EdtMarca, EdtDescMarca, edtCodGrupoProd, edtDescGrupoProd, pqRTabela, pqRGrupo, pqRProduto,
                         PqFornec, PqLinha, PqColecao, PqMarca, PqGrupoProd, btnRConsultar, bbtn_exclui, btnAtualizar,
                         BitBtn4, BitBtn1, qryConsulta, dsRConsulta, DBGrid2, edtPerc1, edtPerc2, edtPerc3, edtPerc4,
                         edtPerc5, edtPerc6, edtPerc7, edtPerc8, edtPerc9, edtPerc10, edtPerc11, edtPerc12, edtPerc13,
                         edtPerc14, edtDecimais, CbTipo)
                  VX_HANDLERS(FormCreate, FormShow, FormClose, FormKeyPress, btnincluirClick, BtnAlteraClick,
                              BtExcluirClick, BitBtn3Click, btnConsultarClick, PqCodigoPrecoFechaPesquisa, BtSaidaClick,
                              sbPrimeiroClick, sbAnteriorClick, sbProximoClick, sbUltimoClick, SbConfirmarClick,
                              SbDesistirClick, DuplicarRegistro1Click, DuplicarRegistrocomprecos1Click, BitBtn2Click,
                              DBGrid1KeyDown, EdtCodRegChange, EdtCodRegExit, EdtCodArtChange, EdtCodArtExit,
                              EdtDesArtEnter, EdtDesArtExit, RgTipoClick, EdtCodGruChange, EdtCodGruExit,
                              EdtCodFaixaPrecoChange, EdtCodFaixaPrecoExit, EdtCodColChange, edtPrecoMedExit,
                              EdtCodigoTabelaChange, EdtProdChange, EdtColChange, PqCampoFechaPesquisa,
                              PqFiltroFechaPesquisa, ReajusteCodigoChange, PqReajusteFechaPesquisa, btnRConsultarClick,
                              bbtn_excluiClick, btnAtualizarClick, BitBtn4Click, BitBtn1Click))

namespace {

const char* const kTabelas[] = {"tbGrupo_Cor", "TBRegiao", "TbProduto", "Tbcolecao", "TBTabPrazos", "tbTabPreco",
                                "TbFaixaPreco"};

TDataSet& Precos() { return *Tabela->tbTabPreco; }
String Campo(const char* nome) { return Precos().FieldByName(nome)->AsString(); }
bool EmEntrada() { return Precos().State() == dsInsert || Precos().State() == dsEdit; }

}  // namespace

TfmVenTabPreco::TfmVenTabPreco(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Title = "Importar Tabela de Preços";
  OpenDialog1->Filter = "Planilha (*.xlsx)|*.xlsx";
}

void TfmVenTabPreco::BeforeDestruction() {
  precos::DesligaEventos(*this);
  TForm::BeforeDestruction();
}

int TfmVenTabPreco::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

bool TfmVenTabPreco::Saindo() const { return FocusTarget() == SbDesistir; }

String TfmVenTabPreco::TipoDoRadio() const { return RgTipo->ItemIndex() == 1 ? "M" : "P"; }

void TfmVenTabPreco::FormCreate(TObject*) {
  sParamVEN190 = Funcoes::BuscaParametro("VEN", 190);
  sParamVEN180 = Funcoes::BuscaParametro("VEN", 180);
  sParamFAT10 = Funcoes::BuscaParametro("FAT", 10);
  for (const char* t : kTabelas) Tabela->AbreTabela(t);
  tabelasAbertas_ = true;
  PageControl1->SetActivePage(TabSheet1);
  const bool produtos = sParamFAT10 == "P";
  PqProd->BuscaTabela = produtos ? "PRODUTO" : "MATERIAL";
  PqGrupoProd->BuscaTabela = produtos ? "GRUPO_PA" : "GRUPO_MA";
  oLstColecao.clear();
  sRegioesEmpAtual = precos::RegioesDaEmpresa();
  Precos().SetFilterOptions({foNoPartialCompare});
  if (!sRegioesEmpAtual.empty()) {
    Precos().SetFilter("REGIAO IN (" + sRegioesEmpAtual + ")");
    Precos().SetFiltered(true);
  }
  Entrada(false, false);
  MostraItem();
}

void TfmVenTabPreco::FormShow(TObject*) {
  if (EdtCodReg->CanFocus()) SetActiveControl(EdtCodReg);
}

void TfmVenTabPreco::FormClose(TObject*, TCloseAction& Action) {
  if (tabelasAbertas_) {
    if (EmEntrada()) Precos().Cancel();
    Precos().SetFiltered(false);
    Precos().SetFilter("");
    Precos().SetFilterOptions({});
    for (const char* t : kTabelas) Tabela->FechaTabela(t);
    tabelasAbertas_ = false;
  }
  oLstColecao.clear();
  Action = caFree;
}

void TfmVenTabPreco::FormKeyPress(TObject*, char32_t& Key) { Funcoes::pSetFocus(this, Key); }

void TfmVenTabPreco::Entrada(bool entrada, bool alterando) {
  PainelDados->SetEnabled(entrada);
  PainelControle->SetVisible(!entrada);
  PainelConfirma->SetVisible(entrada);
  DBGrid1->SetEnabled(!entrada);
  Panel6->SetEnabled(!entrada);
  for (TControl* c : std::initializer_list<TControl*>{EdtCodReg, PqTabela, EdtCodArt, PqProduto})
    c->SetEnabled(!alterando);
  EdtCodGru->SetEnabled(true);
  PqGrupoCor->SetEnabled(true);
}

void TfmVenTabPreco::btnincluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Precos().Append();
  Entrada(true, false);
  Precos().FieldByName("TIPO")->SetAsString(sParamFAT10 == "P" ? "P" : "M");
  RgTipoClick(nullptr);
  MostraItem();
  if (EdtCodReg->CanFocus()) SetActiveControl(EdtCodReg);
}

void TfmVenTabPreco::BtnAlteraClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (!Precos().Active() || Precos().IsEmpty()) return;
  Precos().Edit();
  Entrada(true, true);
  RgTipoClick(nullptr);
  if (edtPreco00->CanFocus()) SetActiveControl(edtPreco00);
}

void TfmVenTabPreco::BtExcluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (!Precos().Active() || Precos().IsEmpty()) return;
  if (Mensagem("Deseja eliminar este Registro?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Precos().Delete();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
  MostraItem();
}

// The duplication writes prices of a whole table: it needs the change right.
void TfmVenTabPreco::BitBtn3Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  auto* dup = new TFmDupTabPreco(Application);
  dup->oLstColecao = oLstColecao;
  dup->EdtTab1->SetText(Precos().Active() && !Precos().IsEmpty() ? Campo("REGIAO") : String());
  dup->ShowModal();
  dup->Free();
  MostraItem();
}

void TfmVenTabPreco::btnConsultarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'C', "0")) return;
  PqCodigoPreco->AbrePesquisa();
}

void TfmVenTabPreco::PqCodigoPrecoFechaPesquisa(TObject*) {
  const Variant regiao = PqCodigoPreco->RetornoPesquisa("REGIAO"), codigo = PqCodigoPreco->RetornoPesquisa("CODIGO");
  Precos().Locate("REGIAO;CODIGO", std::vector<Variant>{regiao, codigo});
  MostraItem();
}

void TfmVenTabPreco::BtSaidaClick(TObject*) { Close(); }
void TfmVenTabPreco::sbPrimeiroClick(TObject*) { Precos().First(); }
void TfmVenTabPreco::sbAnteriorClick(TObject*) { Precos().Prior(); }
void TfmVenTabPreco::sbProximoClick(TObject*) { Precos().Next(); }
void TfmVenTabPreco::sbUltimoClick(TObject*) { Precos().Last(); }

void TfmVenTabPreco::SbConfirmarClick(TObject*) {
  TDataSet& t = Precos();
  if (!EmEntrada()) return;
  t.UpdateRecord();
  const String tabela = Trim(t.FieldByName("REGIAO")->AsString());
  if (tabela.empty() || !Funcoes::ExisteChave("REGIAO", "REGIAO", tabela)) {
    Mensagem("Código da tabela inválido.", MB_ICONINFORMATION);
    if (EdtCodReg->CanFocus()) SetActiveControl(EdtCodReg);
    return;
  }
  precos::CarregaValorPadrao(t, sParamVEN190);
  const bool inserindo = t.State() == dsInsert;
  const String tipo = TipoDoRadio();
  if (inserindo && Funcoes::ExisteChaves("TABPRECO", {{"CODIGO", Campo("CODIGO")},
                                                      {"REGIAO", Campo("REGIAO")},
                                                      {"GRUPO_COR", Campo("GRUPO_COR")},
                                                      {"FAIXA_PRECO", Campo("FAIXA_PRECO")},
                                                      {"TIPO", tipo}})) {
    Mensagem(tipo == "M" ? "Material já Cadastrado." : "Produto já Cadastrado.", MB_ICONINFORMATION);
    SbDesistirClick(nullptr);
    return;
  }
  const String codigo = Campo("CODIGO"), regiao = Campo("REGIAO"), grupo = Campo("GRUPO_COR"),
               faixa = Campo("FAIXA_PRECO"), cor = Campo("COR"), variante = Campo("VARIANTE"),
               tipoLinha = Campo("TIPO");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    if (regiao == precos::TabelaPadrao())
      precos::AtualizaPrecoItem(tipoLinha, codigo, t.FieldByName("PRECO_00")->AsFloat());
    Funcoes::GeraLog("TABELA PRECO",
                     String(inserindo ? "INCLUSAO DE PRECO, PRODUTO:" : "ALTERACAO DE PRECO, PRODUTO:") + codigo +
                         " NA TABELA " + regiao + ". PRECO " + t.FieldByName("PRECO_00")->DisplayText(),
                     inserindo ? Funcoes::oplInclusao : Funcoes::oplAlteracao, regiao);
    t.Post();
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  Entrada(false, false);
  t.Refresh();
  t.Locate("CODIGO;COR;FAIXA_PRECO;GRUPO_COR;REGIAO;TIPO;VARIANTE",
           std::vector<Variant>{Variant(codigo), Variant(cor), Variant(faixa), Variant(grupo), Variant(regiao),
                                Variant(tipoLinha), Variant(variante)});
  MostraItem();
}

void TfmVenTabPreco::SbDesistirClick(TObject*) {
  if (EmEntrada()) Precos().Cancel();
  Entrada(false, false);
  MostraItem();
}

void TfmVenTabPreco::DuplicarRegistro1Click(TObject*) { DuplicarRegistro(false); }
void TfmVenTabPreco::DuplicarRegistrocomprecos1Click(TObject*) { DuplicarRegistro(true); }

// A new row with the current one's table, item, group, band and promotion (and, with prices, its
// fourteen prices, minimum quantity and average price): the user changes what differs and confirms.
void TfmVenTabPreco::DuplicarRegistro(bool comPrecos) {
  TDataSet& t = Precos();
  if (!t.Active() || t.IsEmpty()) return;
  if (EmEntrada()) {
    Mensagem("Registro deve estar salvo antes de duplica-lo", MB_ICONINFORMATION);
    return;
  }
  const char* const copiados[] = {"REGIAO", "CODIGO", "DESC_PRODUTO", "GRUPO_COR", "FAIXA_PRECO", "PROMOCAO"};
  std::vector<Variant> valores;
  for (const char* c : copiados) valores.push_back(t.FieldByName(c)->Value());
  std::vector<Variant> precosCopiados;
  for (const String& c : precos::ColunasPreco()) precosCopiados.push_back(t.FieldByName(c)->Value());
  const Variant qtdeMin = t.FieldByName("QTDE_MIN")->Value(), precoMedio = t.FieldByName("PRECO_MEDIO")->Value();
  const String colecao = EdtCodCol->Text(), peso = EdtPeso->Text();
  btnincluirClick(nullptr);
  if (t.State() != dsInsert) return;
  for (size_t i = 0; i < std::size(copiados); ++i) t.FieldByName(copiados[i])->SetValue(valores[i]);
  if (comPrecos) {
    for (size_t i = 0; i < precosCopiados.size(); ++i) t.FieldByName(precos::ColunasPreco()[i])->SetValue(precosCopiados[i]);
    t.FieldByName("QTDE_MIN")->SetValue(qtdeMin);
    t.FieldByName("PRECO_MEDIO")->SetValue(precoMedio);
  }
  EdtCodCol->SetText(colecao);
  EdtPeso->SetText(peso);
  if (EdtCodReg->CanFocus()) SetActiveControl(EdtCodReg);
}

// "Filtrar": the company's tables, the table, the item and the products of the collection.
void TfmVenTabPreco::BitBtn2Click(TObject*) {
  const String tabela = Trim(EdtCodigoTabela->Text()), item = Trim(EdtProd->Text()), colecao = Trim(EdtCol->Text());
  String filtro = "1 = 1 ";
  if (!sRegioesEmpAtual.empty()) filtro += " AND REGIAO IN (" + sRegioesEmpAtual + ")";
  if (!tabela.empty()) filtro += " AND REGIAO = " + Funcoes::TextoSQL(tabela);
  if (!item.empty()) filtro += " AND CODIGO = " + Funcoes::TextoSQL(item);
  oLstColecao.clear();
  if (!colecao.empty()) oLstColecao = precos::ProdutosDaColecao(colecao);
  if (!oLstColecao.empty()) filtro += " AND " + precos::CondicaoCodigos(oLstColecao);
  PqCodigoPreco->Filtro().Clear();
  Precos().SetFilter(filtro);
  Precos().SetFiltered(true);
  if (!tabela.empty()) PqCodigoPreco->Filtro().Add("REGIAO = " + Funcoes::TextoSQL(tabela));
  Precos().First();
  MostraItem();
}

void TfmVenTabPreco::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_DELETE) Key = 0;
}

void TfmVenTabPreco::EdtCodRegChange(TObject*) {
  if (!EmEntrada()) return;
  const String descricao = Descricao("REGIAO", "DESCRICAO", "REGIAO", Trim(EdtCodReg->Text()));
  if (!descricao.empty()) Precos().FieldByName("DESCRICAO")->SetAsString(descricao);
}

void TfmVenTabPreco::EdtCodRegExit(TObject*) {
  if (Saindo() || !EmEntrada()) return;
  if (Trim(edtDesReg->Text()).empty()) PqTabela->AbrePesquisa();
}

// The item's description (while a row is inserted), its collection and its cut weight.
void TfmVenTabPreco::EdtCodArtChange(TObject*) {
  if (Precos().State() == dsInsert) {
    const String codigo = Trim(EdtCodArt->Text());
    const bool material = TipoDoRadio() == "M";
    const String descricao = Descricao(material ? "MATERIAL" : "PRODUTO", "DESCRICAO", "CODIGO", codigo);
    Precos().FieldByName("DESC_PRODUTO")->SetAsString(descricao);
  }
  MostraItem();
}

void TfmVenTabPreco::MostraItem() {
  if (!Precos().Active()) return;
  const String codigo = Trim(Precos().State() == dsInsert ? EdtCodArt->Text() : Campo("CODIGO"));
  const bool material = Precos().State() == dsInsert ? TipoDoRadio() == "M" : Campo("TIPO") == "M";
  if (material) {
    EdtCodCol->SetText("00");
    EdtPeso->SetText(FormatFloat("0.0000", 0));
    return;
  }
  const auto r = Funcoes::consulta::Abre("SELECT COLECAO, PESO_TALHADO FROM " + Funcoes::DBLocal("PRODUTO") +
                                             " WHERE CODIGO = :C",
                                         {{"C", codigo}}, 1);
  EdtCodCol->SetText(r.empty() ? String() : Funcoes::consulta::Texto(r[0][0]));
  EdtPeso->SetText(FormatFloat("0.0000", r.empty() ? 0 : Funcoes::consulta::Numero(r[0][1])));
}

void TfmVenTabPreco::EdtCodArtExit(TObject*) {
  if (Saindo() || Precos().State() != dsInsert) return;
  const String codigo = Trim(EdtCodArt->Text());
  const bool material = TipoDoRadio() == "M";
  if (Funcoes::ExisteChaves(material ? "MATERIAL" : "PRODUTO", {{"CODIGO", codigo}, {"ATIVO", "S"}})) return;
  Mensagem(material ? "Material inválido ou inativo." : "Produto inválido ou inativo.", MB_ICONINFORMATION);
  SetActiveControl(EdtCodArt);
}

void TfmVenTabPreco::EdtDesArtEnter(TObject*) { EdtDesArt->SelectAll(); }

void TfmVenTabPreco::EdtDesArtExit(TObject*) {
  if (Saindo() || !EmEntrada()) return;
  if (Trim(EdtDesArt->Text()).empty()) {
    const bool material = TipoDoRadio() == "M";
    Precos().FieldByName("DESC_PRODUTO")->SetAsString(
        Descricao(material ? "MATERIAL" : "PRODUTO", "DESCRICAO", "CODIGO", Trim(EdtCodArt->Text())));
  }
  if (EdtCodGru->CanFocus()) SetActiveControl(EdtCodGru);
  else if (edtPreco00->CanFocus()) SetActiveControl(edtPreco00);
}

void TfmVenTabPreco::RgTipoClick(TObject*) { PqProduto->BuscaTabela = TipoDoRadio() == "M" ? "MATERIAL" : "PRODUTO"; }

void TfmVenTabPreco::EdtCodGruChange(TObject*) {
  EdtDesGru->SetText(Descricao("GRUPO_COR", "DESCRICAO", "CODIGO", Trim(EdtCodGru->Text())));
}

void TfmVenTabPreco::EdtCodGruExit(TObject*) {
  if (Saindo() || !EmEntrada()) return;
  const String grupo = Trim(EdtCodGru->Text());
  if (!grupo.empty() && !Funcoes::ExisteChave("GRUPO_COR", "CODIGO", grupo)) {
    Mensagem("Grupo de cor inválido.", MB_ICONINFORMATION);
    SetActiveControl(EdtCodGru);
    return;
  }
  if (grupo.empty()) {
    Mensagem("Escolha um Grupo de cor.", MB_ICONINFORMATION);
    PqGrupoCor->AbrePesquisa();
  }
  if (sParamVEN180 == "S" && EdtCodFaixaPreco->CanFocus()) SetActiveControl(EdtCodFaixaPreco);
  else if (edtPreco00->CanFocus()) SetActiveControl(edtPreco00);
}

void TfmVenTabPreco::EdtCodFaixaPrecoChange(TObject*) {
  EdtDescFaixaPreco->SetText(Descricao("FAIXA_PRECO", "DESCRICAO", "CODIGO", Trim(EdtCodFaixaPreco->Text())));
}

void TfmVenTabPreco::EdtCodFaixaPrecoExit(TObject*) {
  if (Saindo() || !EmEntrada()) return;
  if (edtPreco00->CanFocus()) SetActiveControl(edtPreco00);
}

void TfmVenTabPreco::EdtCodColChange(TObject*) {
  EdtDesCol->SetText(Descricao("COLECAO", "DESCRICAO", "CODIGO", Trim(EdtCodCol->Text())));
}

void TfmVenTabPreco::edtPrecoMedExit(TObject*) {
  if (FocusTarget() == btnincluir || Saindo() || !EmEntrada()) return;
  if (SbConfirmar->CanFocus()) SetActiveControl(SbConfirmar);
}

void TfmVenTabPreco::EdtCodigoTabelaChange(TObject*) {
  EdtCDescTab->SetText(Descricao("REGIAO", "DESCRICAO", "REGIAO", Trim(EdtCodigoTabela->Text())));
}

void TfmVenTabPreco::EdtProdChange(TObject*) {
  EdtDescProd->SetText(
      Descricao(sParamFAT10 == "P" ? "PRODUTO" : "MATERIAL", "DESCRICAO", "CODIGO", Trim(EdtProd->Text())));
}

void TfmVenTabPreco::EdtColChange(TObject*) {
  EdtDescCol->SetText(Descricao("COLECAO", "DESCRICAO", "CODIGO", Trim(EdtCol->Text())));
}

// The searches of the data panel write the chosen code into the row.
void TfmVenTabPreco::PqCampoFechaPesquisa(TObject* Sender) {
  if (!EmEntrada()) return;
  auto* pq = static_cast<TPesquisa*>(Sender);
  const char* campo = pq == PqTabela ? "REGIAO" : pq == PqProduto ? "CODIGO" : pq == PqGrupoCor ? "GRUPO_COR" : "FAIXA_PRECO";
  const char* retorno = pq == PqTabela ? "REGIAO" : "CODIGO";
  Precos().FieldByName(campo)->SetAsString(Funcoes::consulta::Texto(pq->RetornoPesquisa(retorno)));
}

void TfmVenTabPreco::PqFiltroFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  TEdit* edit = pq == PqTab_Preco ? EdtCodigoTabela : pq == PqProd ? EdtProd : EdtCol;
  edit->SetText(Funcoes::consulta::Texto(pq->RetornoPesquisa(pq == PqTab_Preco ? "REGIAO" : "CODIGO")));
}
