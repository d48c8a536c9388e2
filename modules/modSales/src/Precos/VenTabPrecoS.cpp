#include "Precos/VenTabPrecoS.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/ConsultaLog.h"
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
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

VX_LAYOUT(TfmVenTabPrecoS,
          VX_MEMBERS(DBGrid1, GroupBox1, EdtCodigoTabela, EdtCDescTab, EdtFiltraDesc, PqTab_Preco, Pq_Tab_Preco1,
                     PqProduto, PqGrupo, PqLinha, PqMarca, PqAProduto, BitBtn2, PageControl1, TabSheet1, TabSheet2,
                     EdtCodReg, EdtDescTab, EdtCodArt, EdtDesArt, edtPreco00, EdtPercDesc, DBDateEdit1, CbPromocao,
                     CBLiberado, rgTipo, EdtPercIPI, EdtCusto, DTAProduto, mmOBS, mmOBSTabela, EdtCodGru, EdtDescGru,
                     EdtCodLin, EdtDescLin, EdtCodMarca, EdtDescMarca, EdtPerc, btnAtualizarPreco, PainelControle,
                     PainelConfirma, btnincluir, BtnAltera, BtExcluir, BitBtn1, BitBtn3, BitBtn4, BtSaida, SbConfirmar,
                     SbDesistir, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4)
              VX_HANDLERS(FormCreate, FormClose, FormKeyPress, btnincluirClick, BtnAlteraClick, BtExcluirClick,
                          BitBtn1Click, BitBtn3Click, BitBtn4Click, PqAProdutoFechaPesquisa, BtSaidaClick,
                          SpeedButton1Click, SpeedButton2Click, SpeedButton3Click, SpeedButton4Click, SbConfirmarClick,
                          SbDesistirClick, DBGrid1KeyDown, BitBtn2Click, FiltroExit, EdtCodigoTabelaChange,
                          PqTab_PrecoFechaPesquisa, EdtCodRegChange, EdtCodRegExit, EdtCodArtChange, EdtCodArtExit,
                          EdtPercDescExit, rgTipoClick, PqCampoFechaPesquisa, ReajusteChange, PqReajusteFechaPesquisa,
                          btnAtualizarPrecoClick))

namespace {

const char* const kTabelas[] = {"TBRegiao", "TbProduto", "tbTabPreco"};

TDataSet& Precos() { return *Tabela->tbTabPreco; }
String Campo(const char* nome) { return Precos().FieldByName(nome)->AsString(); }
bool EmEntrada() { return Precos().State() == dsInsert || Precos().State() == dsEdit; }

}  // namespace

TfmVenTabPrecoS::TfmVenTabPrecoS(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmVenTabPrecoS::BeforeDestruction() {
  precos::DesligaEventos(*this);
  TForm::BeforeDestruction();
}

int TfmVenTabPrecoS::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

bool TfmVenTabPrecoS::Saindo() const { return FocusTarget() == SbDesistir; }

String TfmVenTabPrecoS::TipoDoRadio() const { return rgTipo->ItemIndex() == 1 ? "M" : "P"; }

void TfmVenTabPrecoS::FormCreate(TObject*) {
  sParamFAT10 = Funcoes::BuscaParametro("FAT", 10);
  for (const char* t : kTabelas) Tabela->AbreTabela(t);
  tabelasAbertas_ = true;
  Precos().SetFilterOptions({foNoPartialCompare});
  EdtCodigoTabela->SetText(precos::TabelaPadrao());
  TabSheet2->SetTabVisible(false);
  btnAtualizarPreco->SetVisible(false);
  PqProduto->BuscaTabela = sParamFAT10 == "P" ? "PRODUTO" : "MATERIAL";
  Entrada(false, false);
}

void TfmVenTabPrecoS::FormClose(TObject*, TCloseAction& Action) {
  if (tabelasAbertas_) {
    if (EmEntrada()) Precos().Cancel();
    Precos().SetFiltered(false);
    Precos().SetFilter("");
    Precos().SetFilterOptions({});
    btnAtualizarPreco->SetVisible(false);
    for (const char* t : kTabelas) Tabela->FechaTabela(t);
    tabelasAbertas_ = false;
  }
  Action = caFree;
}

void TfmVenTabPrecoS::FormKeyPress(TObject*, char32_t& Key) { Funcoes::pSetFocus(this, Key); }

void TfmVenTabPrecoS::Entrada(bool entrada, bool alterando) {
  // Both tabs lie on the page that only an entry enables: the readjustment is reached from "&Alterar"
  // (and stays hidden until the list is filtered).
  TabSheet1->SetEnabled(entrada);
  TabSheet2->SetEnabled(entrada);
  PainelControle->SetVisible(!entrada);
  PainelConfirma->SetVisible(entrada);
  DBGrid1->SetEnabled(!entrada);
  for (TControl* c : std::initializer_list<TControl*>{EdtCodReg, Pq_Tab_Preco1, EdtCodArt, PqProduto})
    c->SetEnabled(!alterando);
  if (entrada) PageControl1->SetActivePage(TabSheet1);
}

void TfmVenTabPrecoS::btnincluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Precos().SetFiltered(false);
  btnAtualizarPreco->SetVisible(false);
  Precos().Append();
  Precos().FieldByName("LIBERADO")->SetAsString("S");
  Precos().FieldByName("TIPO")->SetAsString(sParamFAT10 == "P" ? "P" : "M");
  rgTipoClick(nullptr);
  Entrada(true, false);
  if (EdtCodReg->CanFocus()) SetActiveControl(EdtCodReg);
}

void TfmVenTabPrecoS::BtnAlteraClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (Precos().IsEmpty()) return;
  Precos().Edit();
  Entrada(true, true);
  if (edtPreco00->CanFocus()) SetActiveControl(edtPreco00);
}

void TfmVenTabPrecoS::BtExcluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (Precos().IsEmpty()) return;
  if (Mensagem("Deseja eliminar este registro?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Precos().Delete();
    db.CommitRetaining();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
}

// "Excluir Tabela": every row of the table named in the filter (products, materials and finishing
// services alike), after the user has seen how many of each kind go; one operation with its log row.
void TfmVenTabPrecoS::BitBtn1Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  const String tabela = Trim(EdtCodigoTabela->Text());
  if (tabela.empty()) {
    Mensagem("Informe no filtro a tabela de preços a excluir.", MB_ICONINFORMATION);
    return;
  }
  const String raiz = Funcoes::DBLocal("TABPRECO");
  int total = 0, produtos = 0, materiais = 0, servicos = 0;
  for (const auto& l : Abre("SELECT TIPO, COUNT(*) FROM " + raiz + " WHERE REGIAO = :R GROUP BY TIPO", {{"R", tabela}})) {
    const int n = int(Numero(l[1]));
    const String tipo = Trim(Texto(l[0]));
    total += n;
    if (tipo == "P") produtos += n;
    else if (tipo == "M") materiais += n;
    else if (tipo == "C") servicos += n;
  }
  if (total == 0) {
    Mensagem("A tabela " + tabela + " não tem preços cadastrados.", MB_ICONINFORMATION);
    return;
  }
  const String detalhe = "\n\nSerão excluídos " + IntToStr(total) + " preços da tabela " + tabela + ": " +
                         IntToStr(produtos) + " de produtos, " + IntToStr(materiais) + " de materiais e " +
                         IntToStr(servicos) + " de beneficiamento" +
                         (total > produtos + materiais + servicos
                              ? ", " + IntToStr(total - produtos - materiais - servicos) + " de outros tipos."
                              : String("."));
  if (Mensagem("Tem certeza que deseja excluir toda a tabela de preços?" + detalhe,
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    precos::TEspera espera(this);
    TVXOperacao op(db);
    Funcoes::consulta::Executa("DELETE FROM " + raiz + " WHERE REGIAO = :R", {{"R", tabela}});
    Funcoes::GeraLog("TABELA DE PRECO", "EXCLUSAO DA TABELA DE PRECOS " + tabela + ": " + IntToStr(total) + " PRECOS",
                     Funcoes::oplExclusao, tabela);
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  Precos().Refresh();
}

// "&Duplicar": the table duplication with the current row's table as source.
void TfmVenTabPrecoS::BitBtn3Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  auto* dup = new TFmDupTabPreco(Application);
  dup->EdtTab1->SetText(Precos().IsEmpty() ? String() : Campo("REGIAO"));
  dup->ShowModal();
  dup->Free();
}

void TfmVenTabPrecoS::BitBtn4Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'C', "0")) return;
  PqAProduto->AbrePesquisa();
}

void TfmVenTabPrecoS::PqAProdutoFechaPesquisa(TObject*) {
  Precos().Locate("REGIAO;CODIGO",
                  std::vector<Variant>{PqAProduto->RetornoPesquisa("REGIAO"), PqAProduto->RetornoPesquisa("CODIGO")});
}

void TfmVenTabPrecoS::BtSaidaClick(TObject*) { Close(); }
void TfmVenTabPrecoS::SpeedButton1Click(TObject*) { Precos().First(); }
void TfmVenTabPrecoS::SpeedButton2Click(TObject*) { Precos().Prior(); }
void TfmVenTabPrecoS::SpeedButton3Click(TObject*) { Precos().Next(); }
void TfmVenTabPrecoS::SpeedButton4Click(TObject*) { Precos().Last(); }

void TfmVenTabPrecoS::SbConfirmarClick(TObject*) {
  TDataSet& t = Precos();
  if (!EmEntrada()) return;
  t.UpdateRecord();
  const String tabela = Trim(Campo("REGIAO")), item = Trim(Campo("CODIGO"));
  if (tabela.empty() || !Funcoes::ExisteChave("REGIAO", "REGIAO", tabela)) {
    Mensagem("Código da tabela inválido.", MB_ICONINFORMATION);
    if (EdtCodReg->CanFocus()) SetActiveControl(EdtCodReg);
    return;
  }
  if (item.empty()) {
    Mensagem("Código do produto inválido.", MB_ICONINFORMATION);
    if (EdtCodArt->CanFocus()) SetActiveControl(EdtCodArt);
    return;
  }
  const String descricao = Campo("DESC_PRODUTO");
  precos::CarregaValorPadrao(t, Funcoes::BuscaParametro("VEN", 190));
  t.FieldByName("DESC_PRODUTO")->SetAsString(descricao);
  const bool inserindo = t.State() == dsInsert;
  const String tipo = TipoDoRadio();
  if (inserindo &&
      Funcoes::ExisteChaves("TABPRECO", {{"REGIAO", tabela}, {"CODIGO", Campo("CODIGO")}, {"TIPO", tipo}})) {
    Mensagem("Item já cadastrado nesta tabela.", MB_ICONINFORMATION);
    return;
  }
  const String codigo = Campo("CODIGO"), tipoLinha = Campo("TIPO");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::GeraLog("TABELA DE PRECO",
                     String(inserindo ? "INCLUSAO DE PRECO. TABELA " : "ALTERACAO DE PRECO. TABELA ") + tabela +
                         ", PRODUTO " + codigo + ", PRECO " + t.FieldByName("PRECO_00")->DisplayText(),
                     inserindo ? Funcoes::oplInclusao : Funcoes::oplAlteracao, codigo);
    const double preco = t.FieldByName("PRECO_00")->AsFloat();
    t.Post();
    if (tabela == precos::TabelaPadrao()) precos::AtualizaPrecoItem(tipoLinha, codigo, preco, &descricao);
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    if (t.State() == dsBrowse) t.Edit();
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  Funcoes::ExecutaRefresh(t);
  t.Locate("REGIAO;CODIGO", std::vector<Variant>{Variant(tabela), Variant(codigo)});
  Entrada(false, false);
}

void TfmVenTabPrecoS::SbDesistirClick(TObject*) {
  if (EmEntrada()) Precos().Cancel();
  Entrada(false, false);
}

void TfmVenTabPrecoS::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_DELETE) {
    Key = 0;
  } else if (Key == VK_F3 && !Precos().IsEmpty()) {
    Key = 0;
    Funcoes::AcessaLog("TABELA DE PRECO", Campo("CODIGO"), false);
  }
}

// "Filtrar": the rows of the table typed (and of the description part typed); without a table, every row.
void TfmVenTabPrecoS::BitBtn2Click(TObject*) {
  TabSheet2->SetTabVisible(true);
  btnAtualizarPreco->SetVisible(false);
  Precos().SetFiltered(false);
  const String tabela = Trim(EdtCodigoTabela->Text());
  if (tabela.empty()) return;
  String filtro = "1 = 1  AND REGIAO = " + Funcoes::TextoSQL(tabela);
  if (!EdtFiltraDesc->Text().empty()) filtro += " AND DESC_PRODUTO LIKE " + Funcoes::TextoSQL("%" + EdtFiltraDesc->Text() + "%");
  Precos().SetFilter(filtro);
  Precos().SetFiltered(true);
  PqAProduto->Filtro().Clear();
  PqAProduto->Filtro().Add("REGIAO = " + Funcoes::TextoSQL(tabela));
  btnAtualizarPreco->SetVisible(true);
}

void TfmVenTabPrecoS::SemFiltro() {
  TabSheet2->SetTabVisible(false);
  Precos().SetFiltered(false);
  PqAProduto->Filtro().Clear();
  btnAtualizarPreco->SetVisible(false);
}

void TfmVenTabPrecoS::FiltroExit(TObject*) {
  if (Trim(EdtCodigoTabela->Text()).empty()) SemFiltro();
}

void TfmVenTabPrecoS::EdtCodigoTabelaChange(TObject*) {
  EdtCDescTab->SetText(Descricao("REGIAO", "DESCRICAO", "REGIAO", Trim(EdtCodigoTabela->Text())));
}

void TfmVenTabPrecoS::PqTab_PrecoFechaPesquisa(TObject*) {
  EdtCodigoTabela->SetText(Texto(PqTab_Preco->RetornoPesquisa("REGIAO")));
}

void TfmVenTabPrecoS::EdtCodRegChange(TObject*) {
  const String tabela = Trim(EdtCodReg->Text());
  if (Precos().State() == dsInsert) {
    const String descricao = Descricao("REGIAO", "DESCRICAO", "REGIAO", tabela);
    if (!descricao.empty()) Precos().FieldByName("DESCRICAO")->SetAsString(descricao);
  }
  mmOBSTabela->SetText(Descricao("REGIAO", "OBS", "REGIAO", tabela));
}

void TfmVenTabPrecoS::EdtCodRegExit(TObject*) {
  if (Saindo() || Precos().State() != dsInsert) return;
  if (Trim(EdtDescTab->Text()).empty()) Pq_Tab_Preco1->AbrePesquisa();
}

// The item's description (while inserting) and, in every state, its tax rate, cost, date and notes.
void TfmVenTabPrecoS::EdtCodArtChange(TObject*) {
  const String codigo = Trim(EdtCodArt->Text());
  const bool material = (Precos().State() == dsInsert ? TipoDoRadio() : Campo("TIPO")) == "M";
  const String item = Funcoes::DBLocal(material ? "MATERIAL" : "PRODUTO");
  const auto r = Abre(String("SELECT I.DESCRICAO, T.DESC_PRODUTO, I.IPI, ") + (material ? "I.PRE_MEDIO" : "I.CUSTO") +
                          ", " + (material ? "I.DT_COMPRA, I.OBSERVACAO" : "I.DT_PRODUCAO, I.OBS2") + " FROM " + item +
                          " I LEFT JOIN " + Funcoes::DBLocal("TABPRECO") +
                          " T ON (T.CODIGO = I.CODIGO) WHERE I.CODIGO = :C",
                      {{"C", codigo}}, 1);
  if (Precos().State() == dsInsert) Precos().FieldByName("DESC_PRODUTO")->SetAsString(r.empty() ? String() : Texto(r[0][0]));
  EdtPercIPI->SetText(r.empty() ? String() : FormatFloat("0.00", Numero(r[0][2])));
  EdtCusto->SetText(r.empty() ? String() : FormatFloat("#,##0.00##", Numero(r[0][3])));
  DTAProduto->SetText(r.empty() || r[0][4].IsNull() ? String() : DateToStr(r[0][4].AsDateTime()));
  mmOBS->SetText(r.empty() ? String() : Texto(r[0][5]));
}

void TfmVenTabPrecoS::EdtCodArtExit(TObject*) {
  if (Saindo() || Precos().State() != dsInsert) return;
  const bool material = TipoDoRadio() == "M";
  if (Funcoes::ExisteChaves(material ? "MATERIAL" : "PRODUTO", {{"CODIGO", Trim(EdtCodArt->Text())}, {"ATIVO", "S"}}))
    return;
  Mensagem(material ? "Material inválido ou inativo." : "Produto inválido ou inativo.", MB_ICONINFORMATION);
  SetActiveControl(EdtCodArt);
}

void TfmVenTabPrecoS::EdtPercDescExit(TObject*) {
  if (Saindo() || !EmEntrada()) return;
  if (SbConfirmar->CanFocus()) SetActiveControl(SbConfirmar);
}

void TfmVenTabPrecoS::rgTipoClick(TObject*) { PqProduto->BuscaTabela = TipoDoRadio() == "M" ? "MATERIAL" : "PRODUTO"; }

void TfmVenTabPrecoS::PqCampoFechaPesquisa(TObject* Sender) {
  if (!EmEntrada()) return;
  auto* pq = static_cast<TPesquisa*>(Sender);
  const bool tabela = pq == Pq_Tab_Preco1;
  Precos().FieldByName(tabela ? "REGIAO" : "CODIGO")->SetAsString(Texto(pq->RetornoPesquisa(tabela ? "REGIAO" : "CODIGO")));
}

void TfmVenTabPrecoS::ReajusteChange(TObject* Sender) {
  auto* e = static_cast<TEdit*>(Sender);
  const String v = Trim(e->Text());
  if (e == EdtCodGru) EdtDescGru->SetText(Descricao("GRUPO_PA", "DESCRICAO", "CODIGO", v));
  else if (e == EdtCodLin) EdtDescLin->SetText(Descricao("TABLIN", "DESCRICAO", "CODIGO", v));
  else if (e == EdtCodMarca) EdtDescMarca->SetText(Descricao("MARCA", "DESCRICAO", "CODIGO", v));
}

void TfmVenTabPrecoS::PqReajusteFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  TEdit* e = pq == PqGrupo ? EdtCodGru : pq == PqLinha ? EdtCodLin : EdtCodMarca;
  e->SetText(Texto(pq->RetornoPesquisa("CODIGO")));
}

// "&Atualizar": the first price of the products of the group, line and brand typed, in the filtered
// table, raised by the percentage (the item's own price too in the default table); one operation.
void TfmVenTabPrecoS::btnAtualizarPrecoClick(TObject*) {
  if (Mensagem("Esta operação irá atualizar os preços no cadastro de produtos...\n"
               "Lembre-se de que esta operação é IRREVERSÍVEL..\n\nDeseja realmente continuar?",
               MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (EmEntrada()) Precos().Cancel();
  const String tabela = Trim(EdtCodigoTabela->Text());
  const String grupo = Trim(EdtCodGru->Text()), linha = Trim(EdtCodLin->Text()), marca = Trim(EdtCodMarca->Text());
  const double v = Funcoes::consulta::NumeroTexto(EdtPerc->Text());
  const bool padrao = Trim(Descricao("REGIAO", "PADRAO", "REGIAO", tabela)) == "S";
  String produtos = "SELECT CODIGO FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE 1 = 1";
  Funcoes::consulta::Parametros p;
  for (auto [coluna, valor] : {std::pair{"GRUPO", grupo}, {"LINHA", linha}, {"MARCA", marca}})
    if (!valor.empty()) {
      produtos += String(" AND ") + coluna + " = :" + coluna;
      p.emplace_back(coluna, valor);
    }
  // Product rows only: a material with the same code is another item.
  String onde = " WHERE REGIAO = :R AND CODIGO = :C AND TIPO = 'P'";
  if (!EdtFiltraDesc->Text().empty()) onde += " AND DESC_PRODUTO LIKE :D";
  const String raiz = Funcoes::DBLocal("TABPRECO");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    precos::TEspera espera(this);
    TVXOperacao op(db);
    Funcoes::bd::Comandos sql;
    sql.SetDatabase(&db);
    for (const auto& l : Abre(produtos + " ORDER BY CODIGO", p)) {
      Funcoes::bd::Parametros pp{{"R", tabela}, {"C", l[0]}};
      if (!EdtFiltraDesc->Text().empty()) pp.emplace_back("D", "%" + EdtFiltraDesc->Text() + "%");
      const auto linhaPreco = sql.Abre("SELECT PRECO_00, COR, FAIXA_PRECO, GRUPO_COR, TIPO, VARIANTE FROM " + raiz + onde +
                                           " ORDER BY COR, FAIXA_PRECO, GRUPO_COR, TIPO, VARIANTE",
                                       pp, 1);
      if (linhaPreco.Vazio()) continue;
      const auto& k = linhaPreco.Linhas[0];
      const double preco = precos::Quatro(Numero(k[0]));
      const double novo = precos::Quatro(preco + preco * v / 100);
      if (padrao) precos::AtualizaPrecoItem("P", Texto(l[0]), novo);
      sql.Executa("UPDATE " + raiz + " SET PRECO_00 = :N WHERE REGIAO = :R AND CODIGO = :C AND COR = :COR AND "
                                     "FAIXA_PRECO = :F AND GRUPO_COR = :G AND TIPO = :T AND VARIANTE = :V",
                  {{"N", novo},
                   {"R", tabela},
                   {"C", l[0]},
                   {"COR", k[1]},
                   {"F", k[2]},
                   {"G", k[3]},
                   {"T", k[4]},
                   {"V", k[5]}});
    }
    Funcoes::GeraLog("TABELA DE PRECO",
                     "AJUSTADO PRECO DOS PRODUTOS DA TAB. PRECO " + tabela + " EM " + EdtPerc->Text() +
                         "%. GRUPO = " + grupo + " LINHA = " + linha + " MARCA = " + marca,
                     Funcoes::oplAlteracao, tabela);
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  TabSheet2->SetTabVisible(false);
  EdtPerc->SetText("0");
  for (TEdit* e : {EdtCodGru, EdtCodLin, EdtCodMarca}) e->SetText("");
  Precos().Refresh();
  Entrada(false, false);
}
