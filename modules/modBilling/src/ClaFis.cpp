#include "ClaFis.h"

#include <algorithm>
#include <map>

#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "VXDBGrid.h"
#include "Pesquisa.h"
#include "Planilha.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

namespace {

const TCadastroMembro kClaFis{
    .Tabela = "tbTabFis",
    .Raiz = "TABFIS",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .Proximo = 2,
    .ProximoAoIncluir = true,
    .Duplicada = "Já existe Este Código Cadastrado.",
    .PrendeChaveVazia = false,
    .LogTela = "CADASTRO DE CLASSIF FISCAL",
    .LogInclusao = "INCLUSAO DA CLASSIF FISCAL ",
    .LogAlteracao = "ALTERACAO DA CLASSIF FISCAL ",
    .LogExclusao = "EXCLUSAO DA CLASSIF FISCAL ",
    .Referencias = {{"PRODUTO", "CODFIS", "Classificação fiscal vinculada ao cadastro de produtos.\nImpossível Excluir ",
                     false, "Quelvo Sistemas"},
                    {"MATERIAL", "CODFIS", "Classificação fiscal vinculada ao cadastro de materiais.\nImpossível Excluir ",
                     false, "Quelvo Sistemas"},
                    {"CADCORTIN", "COD_CLAFIS", "Classificação fiscal vinculada ao cadastro de cores.\nImpossível Excluir ",
                     false, "Quelvo Sistemas"}},
    .NaoPadrao = false,
    .AvisoVazio = "Todos os Grupos já foram excluídos.",
    .Relatorio = "WCadClaTrib",
};

const char* const kModos[] = {"0 - ST - Preço tabelado ou máximo sugerido",
                              "1 - ST - Lista Negativa (valor)",
                              "2 - ST - Lista Positiva (valor)",
                              "3 - ST - Lista Neutra (valor)",
                              "4 - ST - Margem Valor Agregado (%)",
                              "5 - ST - Pauta (valor)",
                              "6 - DIFAL - Fundo de Combate a Pobreza",
                              "7 - DIFAL - Base Dupla",
                              "8 - Diferimento de ICMS",
                              "9 - Redução Base Cálculo"};
const char* const kOperacoes[] = {"Vozuv/Compra", "Devolução", "Retorno/Remessa", "Consignação",
                                  "Antecipação",  "Serviço",   "Bonificação/Brindes", "Imposto Complementar"};
const char* const kTributacoes[] = {"A - Normal s/ Substituição", "N - Normal c/ Substituição",
                                    "D - Diferenciada c/ Substituição", "S - SIMPLES", "P - Pro-Emprego",
                                    "C - Consumidor Final", "M - Não Contribuinte"};
const char* const kPessoas[] = {"1 - Fisica", "2 - Juridica"};

template <size_t N>
String Rotulo(const char* const (&rotulos)[N], const String& codigo) {
  for (const char* r : rotulos)
    if (!codigo.empty() && Copy(r, 1, 1) == codigo) return r;
  return String();
}

// The stored code of a label: its first character.
String CodigoDe(const String& rotulo) { return Copy(Trim(rotulo), 1, 1); }

// The six columns that key a rule in the list.
const char* const kChaves[] = {"Tab_Fis", "UF", "Tributacao", "Tipo_Ent", "Mod_Calc", "Tp_Oper"};

// A number of an IBPT file, with a point or a comma as its decimal separator (0 when unreadable).
double Aliquota(String texto) {
  texto = StringReplace(Trim(texto), ",", ".");
  try {
    size_t fim = 0;
    const double v = std::stod(texto, &fim);
    return fim == texto.size() ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// An NCM as the IBPT table and the register may write it: without the dots of its formatting.
String SemPontos(const String& ncm) { return StringReplace(Trim(ncm), ".", ""); }

}  // namespace

VX_LAYOUT_INHERITED(TfmClaFis, TfmCadastro,
                    VX_MEMBERS(PageControl1, tabClaFis, tabReducao, CbEscala, CbEspFis, btnAbrirArq, SbImportaCest,
                               TbReducao, DsReducao, DbgReducao, pmReducao, DuplicarCadastro1, CbModalidade, CbTipoOper,
                               CbEstado, CbTributacao, CbTipoEnt, PqEstado, PqNatureza, PqTabTrib)
                        VX_HANDLERS(DBEdit1Change, DBEdit2Exit, EdtAliquotaExit, btnAbrirArqClick, SbImportaCestClick,
                                    BtnConsultaRegrasClick, FiltroExit, DbgReducaoKeyDown, DbgReducaoExit,
                                    PqRegraFechaPesquisa, DuplicarCadastro1Click))

TfmClaFis::TfmClaFis(TComponent* AOwner) : TfmCadastro(AOwner, kClaFis) {
  LoadLayout(this);
  // The NCM grid is the frame's grid, shown on the first tab.
  DBGrid1->SetParent(tabClaFis);
  DBGrid1->SetAlign(alClient);
  auto& d = TbReducao->FieldDefs();
  for (auto [nome, tamanho] : {std::pair{"Tab_Fis", 3}, {"UF", 2}, {"Tributacao", 35}, {"Tipo_Ent", 25},
                               {"Mod_Calc", 50}, {"Tp_Oper", 25}})
    d.Add(nome, ftString, tamanho);
  for (const char* nome : {"Perc_Reducao", "Perc_FCP", "Aliq_ST", "Aliq_Int", "Red_ST"}) d.Add(nome, ftFloat, 0);
  d.Add("Natureza", ftString, 7);
  d.Add("Tab_Trib", ftString, 3);
  d.Add("Destaca_Imp", ftString, 1);
  TbReducao->CreateDataSet();
  TbReducao->SetFilterOptions({foCaseInsensitive, foNoPartialCompare});
  TbReducao->OnNewRecord = [this](TDataSet* t) {
    if (Trim(t->FieldByName("Tab_Fis")->AsString()).empty()) t->FieldByName("Tab_Fis")->SetAsString(CodigoMostrado());
  };
  // A rule posted with the six keys of another rule shown is told, and put back in entry; the action
  // that posted it stops there.
  TbReducao->AfterPost = [this](TDataSet* t) {
    if (carregando_) return;
    TClientDataSet outra;
    outra.CloneCursor(TbReducao, false);
    const int atual = t->RecNo();
    for (outra.First(); !outra.Eof(); outra.Next()) {
      if (outra.RecNo() == atual) continue;
      bool igual = true;
      for (const char* c : kChaves)
        igual = igual && UpperCase(Trim(outra.FieldByName(c)->AsString())) == UpperCase(Trim(t->FieldByName(c)->AsString()));
      if (!igual) continue;
      Mensagem("Configuração Tributária já cadastrada.", MB_ICONINFORMATION);
      t->Edit();
      throw EAbort("");
    }
  };
}

TfmClaFis::~TfmClaFis() {
  TbReducao->OnNewRecord = nullptr;
  TbReducao->AfterPost = nullptr;
}

String TfmClaFis::CodigoMostrado() const {
  auto* e = dynamic_cast<TCustomEdit*>(FindComponent("DBEdit1"));
  return e ? Trim(e->Text()) : String();
}

void TfmClaFis::RegrasEditaveis(bool sim) {
  TDBGridOptions o = DbgReducao->Options();
  if (sim) {
    o.Exclude(dgRowSelect);
    o.Include(dgEditing);
  } else {
    o.Include(dgRowSelect);
    o.Exclude(dgEditing);
  }
  DbgReducao->SetOptions(o);
  DbgReducao->SetReadOnly(!sim);
}

void TfmClaFis::MostraRegistro() {
  CarregaRegras();
  DBEdit1Change(FindComponent("DBEdit1"));
  PageControl1->SetActivePage(tabClaFis);
}

void TfmClaFis::CarregaRegras() {
  for (TComboBox* c : {CbModalidade, CbTipoOper, CbEstado, CbTributacao, CbTipoEnt}) c->SetItemIndex(0);
  carregando_ = true;
  try {
    TbReducao->SetFiltered(false);
    TbReducao->EmptyDataSet();
    for (const auto& l : Abre("SELECT TABTRIB, ESTADO, REDUCAO, TIPO, TABFIS, NATUREZA, TRIBUTACAO, DESTACA_IMP, "
                              "ALIQ_INT, MOD_CALC, RED_ST, ALIQ_ST, TP_OPER, PERC_FCP FROM " +
                              Funcoes::DBLocal("REDUCAO"))) {
      TbReducao->Append();
      auto campo = [this](const char* c) { return TbReducao->FieldByName(c); };
      campo("Tab_Trib")->SetAsString(Texto(l[0]));
      campo("UF")->SetAsString(Texto(l[1]));
      campo("Perc_Reducao")->SetAsFloat(Numero(l[2]));
      const int tipo = StrToIntDef(Trim(Texto(l[3])), 0);
      campo("Tipo_Ent")->SetAsString(tipo == 1 || tipo == 2 ? String(kPessoas[tipo - 1]) : String());
      campo("Tab_Fis")->SetAsString(Texto(l[4]));
      campo("Natureza")->SetAsString(Texto(l[5]));
      campo("Tributacao")->SetAsString(Rotulo(kTributacoes, UpperCase(Trim(Texto(l[6])))));
      campo("Destaca_Imp")->SetAsString(Texto(l[7]));
      campo("Aliq_Int")->SetAsFloat(Numero(l[8]));
      const int modo = StrToIntDef(Trim(Texto(l[9])), 99);
      campo("Mod_Calc")->SetAsString(modo >= 0 && modo <= 9 ? String(kModos[modo]) : String());
      campo("Red_ST")->SetAsFloat(Numero(l[10]));
      campo("Aliq_ST")->SetAsFloat(Numero(l[11]));
      campo("Tp_Oper")->SetAsString(Rotulo(kOperacoes, UpperCase(Trim(Texto(l[12])))));
      campo("Perc_FCP")->SetAsFloat(Numero(l[13]));
      TbReducao->Post();
    }
  } catch (...) {
    carregando_ = false;
    throw;
  }
  carregando_ = false;
  FiltraRegras(false);
}

void TfmClaFis::FiltraRegras(bool comBarra) {
  String filtro = "Tab_Fis = " + Funcoes::TextoSQL(CodigoMostrado());
  if (comBarra) {
    const std::pair<TComboBox*, const char*> barra[] = {
        {CbModalidade, "Mod_Calc"}, {CbTipoOper, "Tp_Oper"}, {CbEstado, "UF"}, {CbTributacao, "Tributacao"},
        {CbTipoEnt, "Tipo_Ent"}};
    for (auto [lista, campo] : barra)
      if (lista->Text() != "Todos" && !Trim(lista->Text()).empty())
        filtro += " AND " + String(campo) + " = " + Funcoes::TextoSQL(lista->Text());
  }
  TbReducao->SetFilter(filtro);
  TbReducao->SetFiltered(true);
  TbReducao->First();
}

void TfmClaFis::BtnConsultaRegrasClick(TObject*) { FiltraRegras(true); }

void TfmClaFis::FiltroExit(TObject* Sender) {
  auto* lista = static_cast<TComboBox*>(Sender);
  if (Trim(lista->Text()).empty()) lista->SetItemIndex(0);
}

// The code shown changed: the two lists show its indexes and the rules narrow to it.
void TfmClaFis::DBEdit1Change(TObject*) {
  if (!Dados() || carregando_) return;
  auto indice = [](TComboBox* lista, const String& valor) {
    const int i = StrToIntDef(Trim(valor), 0);
    lista->SetItemIndex(i >= 0 && i < lista->Items().Count() ? i : 0);
  };
  indice(CbEscala, Dados()->FieldByName("IND_ESCALA")->AsString());
  indice(CbEspFis, Dados()->FieldByName("ESP_FIS")->AsString());
  if (TbReducao->State() == dsBrowse) FiltraRegras(false);
}

// While including, a number already registered brings its description.
void TfmClaFis::DBEdit2Exit(TObject* Sender) {
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  const String ncm = static_cast<TCustomEdit*>(Sender)->Text();
  Dados()->FieldByName("TIPO")->SetAsString(
      Primeiro("SELECT MAX(TIPO) FROM " + Funcoes::DBLocal("TABFIS") + " WHERE DESCRICAO = :D", {{"D", ncm}}));
}

void TfmClaFis::EdtAliquotaExit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  if (!Funcoes::ExisteChave("TABFIS", "CODIGO", CodigoMostrado())) return;
  Mensagem("Já existe Este Código Cadastrado.", MB_ICONINFORMATION);
  Foca("DBEdit1");
}

void TfmClaFis::NovoRegistro() {
  RegrasEditaveis(true);
  PageControl1->SetActivePage(tabClaFis);
}

// Entry after an alteration's Edit (true); back to browsing after a confirm or a cancel (false):
// the table and the rules as stored, narrowed to the code.
void TfmClaFis::TravaAlteracao(bool entrada) {
  if (entrada) {
    RegrasEditaveis(true);
    PageControl1->SetActivePage(tabClaFis);
    return;
  }
  if (TbReducao->State() == dsEdit || TbReducao->State() == dsInsert) TbReducao->Cancel();
  RegrasEditaveis(false);
  const String codigo = CodigoMostrado();
  Dados()->Refresh();
  if (!codigo.empty()) Dados()->Locate("CODIGO", Variant(codigo));
  CarregaRegras();
  PageControl1->SetActivePage(tabClaFis);
}

bool TfmClaFis::ChavesPreenchidas() {
  TClientDataSet mostradas;
  mostradas.CloneCursor(TbReducao, false);
  for (mostradas.First(); !mostradas.Eof(); mostradas.Next())
    for (const char* c : {"UF", "Tributacao", "Tipo_Ent", "Mod_Calc"})
      if (Trim(mostradas.FieldByName(c)->AsString()).empty()) return false;
  return true;
}

bool TfmClaFis::Valida() {
  TDataSet* d = Dados();
  const bool inserindo = d->State() == dsInsert;
  if (inserindo) {
    if (Trim(d->FieldByName("CODIGO")->AsString()).empty()) {
      Mensagem("Código em Branco.", MB_ICONINFORMATION);
      Foca("DBEdit1");
      return false;
    }
    if (Funcoes::ExisteChave("TABFIS", "DESCRICAO", d->FieldByName("DESCRICAO")->AsString()) &&
        Mensagem("NCM Já Existe, Deseja Continuar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return false;
  }
  if (TbReducao->State() == dsEdit || TbReducao->State() == dsInsert) {
    try {
      TbReducao->Post();
    } catch (const EAbort&) {
      return false;  // a duplicate rule, told to the user
    }
  }
  if (!ChavesPreenchidas()) {
    Mensagem("Campos chave não preenchidos.", MB_ICONINFORMATION);
    return false;
  }
  ipiMateriais_ = ipiProdutos_ = false;
  if (!inserindo) {
    ipiMateriais_ = Mensagem("Deseja Atualizar alíquota de IPI nos Materiais?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    ipiProdutos_ = Mensagem("Deseja Atualizar alíquota de IPI nos Produtos?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
  }
  d->FieldByName("IND_ESCALA")->SetAsString(IntToStr(std::max(CbEscala->ItemIndex(), 0)));
  d->FieldByName("ESP_FIS")->SetAsString(IntToStr(std::max(CbEspFis->ItemIndex(), 0)));
  return true;
}

String TfmClaFis::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  String texto = TfmCadastro::TextoLog(op, chave);
  if (op != Funcoes::oplAlteracao) return texto;
  if (ipiProdutos_ && ipiMateriais_)
    texto += " / ATUALIZADO ALÍQUOTA DE IPI NOS PRODUTOS - ATUALIZADO ALÍQUOTA DE IPI NOS MATERIAIS";
  else if (ipiProdutos_)
    texto += " / ATUALIZADO ALÍQUOTA DE IPI NOS PRODUTOS";
  else if (ipiMateriais_)
    texto += " / ATUALIZADO ALÍQUOTA DE IPI NOS MATERIAIS";
  return texto;
}

void TfmClaFis::GravaRegras(const String& codigo) {
  TbReducao->SetFilter("Tab_Fis = " + Funcoes::TextoSQL(codigo));
  TbReducao->SetFiltered(true);
  const String tabela = Funcoes::DBLocal("REDUCAO");
  Executa("DELETE FROM " + tabela + " WHERE TABFIS = :C", {{"C", codigo}});
  for (TbReducao->First(); !TbReducao->Eof(); TbReducao->Next()) {
    auto campo = [this](const char* c) { return TbReducao->FieldByName(c); };
    const String uf = Trim(campo("UF")->AsString()), tipo = CodigoDe(campo("Tipo_Ent")->AsString()),
                 tributacao = CodigoDe(campo("Tributacao")->AsString()), modo = CodigoDe(campo("Mod_Calc")->AsString());
    String operacao = CodigoDe(campo("Tp_Oper")->AsString());
    if (operacao.empty()) operacao = "V";
    if (uf.empty() || tipo.empty() || tributacao.empty() || modo.empty()) continue;
    Executa("INSERT INTO " + tabela +
                " (ESTADO, REDUCAO, TABTRIB, TIPO, NATUREZA, TABFIS, TRIBUTACAO, DESTACA_IMP, ALIQ_INT, MOD_CALC, RED_ST,"
                " ALIQ_ST, TP_OPER, PERC_FCP) VALUES (:UF, :RED, :TRIB, :TIPO, :NAT, :FIS, :TRI, :DEST, :AINT, :MODO,"
                " :RST, :AST, :OPER, :FCP)",
            {{"UF", uf},
             {"RED", campo("Perc_Reducao")->AsFloat()},
             {"TRIB", campo("Tab_Trib")->AsString()},
             {"TIPO", tipo},
             {"NAT", campo("Natureza")->AsString()},
             {"FIS", codigo},
             {"TRI", tributacao},
             {"DEST", campo("Destaca_Imp")->AsString()},
             {"AINT", campo("Aliq_Int")->AsFloat()},
             {"MODO", modo},
             {"RST", campo("Red_ST")->AsFloat()},
             {"AST", campo("Aliq_ST")->AsFloat()},
             {"OPER", operacao},
             {"FCP", campo("Perc_FCP")->AsFloat()}});
  }
}

// Inside the confirm's operation: the IPI rates asked for, the rules, the row, and the default mark
// taken from every other code.
void TfmClaFis::Grava(bool) {
  TDataSet* d = Dados();
  const String codigo = Trim(d->FieldByName("CODIGO")->AsString());
  try {
    const double ipi = d->FieldByName("IPI")->AsFloat();
    if (ipiMateriais_)
      Executa("UPDATE " + Funcoes::DBLocal("MATERIAL") + " SET IPI = :I WHERE CODFIS = :C", {{"I", ipi}, {"C", codigo}});
    if (ipiProdutos_)
      Executa("UPDATE " + Funcoes::DBLocal("PRODUTO") + " SET IPI = :I WHERE CODFIS = :C", {{"I", ipi}, {"C", codigo}});
    GravaRegras(codigo);
    d->Post();
    if (d->FieldByName("PADRAO")->AsString() == "S")
      Executa("UPDATE " + Funcoes::DBLocal("TABFIS") + " SET PADRAO = 'N' WHERE CODIGO <> :C AND (PADRAO IS NULL OR PADRAO <> 'N')",
              {{"C", codigo}});
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    const String msg = e.what();
    if (UpperCase(msg).find("DESCRICAO") != String::npos) throw Exception("O Campo Descrição deve ser preenchido.");
    throw Exception("Não foi possível concluir o processo: " + msg);
  }
}

void TfmClaFis::Apaga() {
  const String codigo = Dados()->FieldByName("CODIGO")->AsString();
  Executa("DELETE FROM " + Funcoes::DBLocal("REDUCAO") + " WHERE TABFIS = :C", {{"C", codigo}});
  Dados()->Delete();
  PageControl1->SetActivePage(tabClaFis);
}

// ---------------------------------------------------------------- rule grid

void TfmClaFis::DbgReducaoKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F4 || DbgReducao->ReadOnly()) return;
  TField* f = DbgReducao->SelectedField();
  if (!f) return;
  if (SameText(f->FieldName(), "UF")) PqEstado->AbrePesquisa();
  else if (SameText(f->FieldName(), "Natureza")) PqNatureza->AbrePesquisa();
  else if (SameText(f->FieldName(), "Tab_Trib")) PqTabTrib->AbrePesquisa();
}

void TfmClaFis::PqRegraFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const char* campo = pq == PqEstado ? "UF" : pq == PqNatureza ? "Natureza" : "Tab_Trib";
  const char* coluna = pq == PqEstado ? "SIGLA_EST" : pq == PqNatureza ? "NATUREZA" : "CODIGO";
  const String valor = pq->RetornoPesquisa(coluna).AsString();
  if (TbReducao->State() == dsBrowse) TbReducao->Edit();
  TbReducao->FieldByName(campo)->SetAsString(valor);
}

void TfmClaFis::DbgReducaoExit(TObject*) {
  if (TbReducao->State() == dsEdit || TbReducao->State() == dsInsert) TbReducao->Post();
}

// Copies the stored rules of the code shown to another NCM, each one the target lacks.
void TfmClaFis::DuplicarCadastro1Click(TObject*) {
  if (!Dados() || EmEntrada()) return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  String alvo;
  if (!InputQuery("Cadastro de Substituicão Tributaria", "Class. Fiscal:", alvo)) return;
  alvo = Trim(alvo);
  if (alvo.empty() || !Funcoes::ExisteChave("TABFIS", "CODIGO", alvo)) {
    Mensagem("Class. Fiscal inválida.", MB_ICONINFORMATION);
    return;
  }
  const String origem = CodigoMostrado(), tabela = Funcoes::DBLocal("REDUCAO");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    for (const auto& l : Abre("SELECT ESTADO, REDUCAO, TABTRIB, TIPO, NATUREZA, TRIBUTACAO, TP_OPER, DESTACA_IMP, "
                              "ALIQ_INT, MOD_CALC, RED_ST, ALIQ_ST FROM " + tabela + " WHERE TABFIS = :C",
                              {{"C", origem}})) {
      if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + tabela +
                                          " WHERE TABFIS = :F AND ESTADO = :E AND TRIBUTACAO = :T AND TIPO = :TI AND "
                                          "TP_OPER = :O AND MOD_CALC = :M",
                                      {{"F", alvo}, {"E", l[0]}, {"T", l[5]}, {"TI", l[3]}, {"O", l[6]}, {"M", l[9]}}))
        continue;
      Executa("INSERT INTO " + tabela +
                  " (TABFIS, ESTADO, REDUCAO, TABTRIB, TIPO, NATUREZA, TRIBUTACAO, TP_OPER, DESTACA_IMP, ALIQ_INT,"
                  " MOD_CALC, RED_ST, ALIQ_ST) VALUES (:F, :E, :R, :TT, :TI, :N, :T, :O, :D, :AI, :M, :RS, :AS)",
              {{"F", alvo}, {"E", l[0]}, {"R", l[1]}, {"TT", l[2]}, {"TI", l[3]}, {"N", l[4]}, {"T", l[5]},
               {"O", l[6]}, {"D", l[7]}, {"AI", l[8]}, {"M", l[9]}, {"RS", l[10]}, {"AS", l[11]}});
    }
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Dados()->Locate("CODIGO", Variant(alvo));
  CarregaRegras();
}

// ---------------------------------------------------------------- imports

namespace {

const char* const kFiltroArquivos =
    "Arquivo Excel (*.csv)|*.csv|Arquivo Texto (*.txt)|*.txt|Arquivo Excel (*.xls)|*.xls";

bool EscolheArquivo(String& arquivo) {
  TOpenDialog dialogo(nullptr);
  dialogo.Filter = kFiltroArquivos;
  if (!dialogo.Execute()) return false;
  arquivo = dialogo.FileName;
  return true;
}

// The wait window, closed however the import ends.
struct Espera {
  explicit Espera(TObject* s) { Funcoes::Ocupado(true, s); }
  ~Espera() { Funcoes::Ocupado(false); }
};

}  // namespace

// The national rate of every NCM from the IBPT table (line 1 a header; field 1 the NCM, field 4 the
// rate), the last matching line winning; NCMs match without the dots of their formatting.
void TfmClaFis::btnAbrirArqClick(TObject* Sender) {
  if (!Dados() || !EmEntrada()) return;
  String arquivo;
  if (!EscolheArquivo(arquivo)) return;
  if (Mensagem("Esta operação vai atualizar todas as Alíquotas Nacionais, de acordo com a tabela IBPT. Continuar?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    Espera espera(Sender);
    TStringList linhas;
    linhas.LoadFromFile(arquivo);
    std::map<String, double> aliquotas;
    for (int i = 1; i < linhas.Count(); ++i) {
      const String linha = linhas.Strings(i);
      std::vector<String> campos;
      for (size_t a = 0;;) {
        const size_t b = linha.find(';', a);
        campos.push_back(linha.substr(a, b == String::npos ? String::npos : b - a));
        if (b == String::npos) break;
        a = b + 1;
      }
      const String ncm = SemPontos(campos[0]);
      if (!ncm.empty()) aliquotas[ncm] = campos.size() >= 4 ? Aliquota(campos[3]) : 0;
    }
    TVXOperacao op(db);
    const String tabela = Funcoes::DBLocal("TABFIS");
    for (const auto& l : Abre("SELECT CODIGO, DESCRICAO FROM " + tabela)) {
      auto it = aliquotas.find(SemPontos(Texto(l[1])));
      if (it != aliquotas.end())
        Executa("UPDATE " + tabela + " SET IBPT = :V WHERE CODIGO = :C", {{"V", it->second}, {"C", l[0]}});
    }
    db.CommitRetaining();
    // The NCM under entry keeps its typed values and takes its rate as well.
    auto it = aliquotas.find(SemPontos(Dados()->FieldByName("DESCRICAO")->AsString()));
    if (it != aliquotas.end()) Dados()->FieldByName("IBPT")->SetAsFloat(it->second);
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Mensagem("Alíquotas Nacionais, atualizado com Sucesso.", MB_ICONINFORMATION);
}

// The CEST codes of the first worksheet (column 1 the code, column 2 the NCMs separated by ",")
// given to the registered NCMs that have none.
void TfmClaFis::SbImportaCestClick(TObject* Sender) {
  if (!Dados() || !EmEntrada()) return;
  String arquivo;
  if (!EscolheArquivo(arquivo)) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    Espera espera(Sender);
    if (LowerCase(arquivo).find(".xls") == String::npos) {
      Mensagem("Arquivo inválido. Tente novamente com um arquivo .xls", MB_ICONINFORMATION);
      return;
    }
    std::vector<std::vector<String>> planilha;
    try {
      planilha = faturamento::LePrimeiraPlanilha(arquivo);
    } catch (const Exception&) {
      Mensagem("Arquivo inválido. Tente novamente com um arquivo .xls", MB_ICONINFORMATION);
      return;
    }
    const String tabela = Funcoes::DBLocal("TABFIS");
    TVXOperacao op(db);
    for (size_t l = 1; l < planilha.size(); ++l) {
      if (planilha[l].size() < 2) continue;
      const String cest = planilha[l][0];
      const String lista = planilha[l][1];
      for (size_t a = 0; a <= lista.size();) {
        size_t b = lista.find(',', a);
        if (b == String::npos) b = lista.size();
        const String ncm = Trim(lista.substr(a, b - a));
        a = b + 1;
        if (ncm.empty()) continue;
        Executa("UPDATE " + tabela + " SET CEST = :S WHERE DESCRICAO = :N AND (CEST IS NULL OR TRIM(CEST) = '')",
                {{"S", cest}, {"N", ncm}});
        // The NCM under entry, stored or not, takes the code the same way.
        TField* f = Dados()->FieldByName("CEST");
        if (Trim(Dados()->FieldByName("DESCRICAO")->AsString()) == ncm && Trim(f->AsString()).empty()) f->SetAsString(cest);
      }
    }
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Mensagem("Processo Concluído.", MB_ICONINFORMATION);
}
