#include "Relatorios/RelCadastro.h"

#include <algorithm>
#include <iterator>

#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Produtos;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::NumeroTexto;

VX_LAYOUT(TfmRelCadastro,
          VX_MEMBERS(dtDe, dtAte, edtCliente, edtNomeCliente, edtGrupo, edtDescGrupo, edtFornec, edtNomeFornec, edtTabela,
                     edtDescTabela, edtFluxo, edtDescFluxo, edtParte, edtDescParte, edtFamilia, edtMarca, edtColecao,
                     edtLinha, edtEtiqueta, edtUnidade, edtUniVozuv, PqCliente, PqGrupo, PqFornec, PqTabela, PqFluxo,
                     PqParte, PqFamilia, PqMarca, PqColecao, PqLinha, PqEtiqueta, PqUnidade, PqUniVozuv, cbPrazo,
                     cbStatus, rgOrdem, rgBuscar, rgTipo, cbComplemento, cbQtdeVendida, cbPorCores, cbDesperdicios,
                     btLimpaFamilia, btLimpaMarca, btLimpaColecao, btLimpaLinha, btLimpaEtiqueta, btnConsultar,
                     btnImprimir, btnFechar, DBGridProduto, tbRelatorio, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, DescricaoChange, edtGrupoExit, PqFechaPesquisa, PqListaFechaPesquisa,
                          btLimpaClick, btnConsultarClick, btnImprimirClick, btnFecharClick))

namespace {

const char* const kTabelas[] = {"tbColecao", "tbGrupo", "TbEntidade"};

// The list's fields in the templates' order: name, type, size.
struct TCampoLista {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
const TCampoLista kCampos[] = {
    {"Codigo", ftString, 15},        {"Codigo2", ftString, 15},      {"Descricao", ftString, 100},
    {"Descricao2", ftString, 100},   {"Complemento", ftString, 50},  {"Complemento2", ftString, 50},
    {"Desp_encai", ftFloat, 0},      {"Desp_cort", ftFloat, 0},      {"Qtde", ftFloat, 0},
    {"Qtde_Fat", ftFloat, 0},        {"Cor", ftString, 50},          {"CorDesc", ftString, 100},
    {"Origem", ftString, 3},         {"ClaTri", ftString, 3},        {"DescTri", ftString, 50},
    {"ClaFis", ftString, 3},         {"DescFis", ftString, 50},      {"Sped", ftString, 3},
    {"Desc_Sped", ftString, 30},     {"Grupo", ftString, 3},         {"DescGrupo", ftString, 30},
    {"Barra", ftString, 13},         {"BarraCli", ftString, 13},     {"Opcoes", ftString, 4},
    {"Peso", ftFloat, 0},            {"IPI", ftFloat, 0},            {"Preco", ftFloat, 0},
    {"CodLinha", ftString, 5},       {"DescLinha", ftString, 50},    {"Unidade", ftString, 3},
    {"Marca", ftString, 4},          {"DescMarca", ftString, 50},    {"Colecao", ftString, 4},
    {"DescColecao", ftString, 50},   {"Custo", ftFloat, 0},          {"PrecoVozuv", ftFloat, 0},
    {"PesoLiq", ftFloat, 0},         {"Familia", ftString, 5},       {"DescFamilia", ftString, 50},
    {"PIS", ftString, 3},            {"COFINS", ftString, 3},        {"Prototipo", ftString, 10},
    {"Status", ftString, 30},        {"Faixa", ftString, 2},         {"Grupo_Familia", ftString, 5},
    {"Desc_Grupo_Familia", ftString, 50}, {"Etiqueta", ftString, 4}, {"Desc_Etiqueta", ftString, 80},
    {"Trib_IPI", ftString, 3},
};

// The columns of the query that fill the list, in the order of kCampos; empty: filled apart.
const char* const kColunas[] = {
    "P.CODIGO", "P.CODIGO2", "P.DESCRICAO", "P.DESCRICAO2", "P.COMP1", "P.COMP2", "P.DESP_ENCAI", "P.DESP_CORT", "",
    "", "", "", "P.ORIGEM", "P.CODTRIB", "TRI.DESCRICAO", "P.CODFIS", "FIS.DESCRICAO", "P.CODSPED", "SPED.DESCRICAO",
    "P.GRUPO", "GRP.DESCRICAO", "", "", "", "P.PESO", "P.IPI", "", "P.LINHA", "LIN.DESCRICAO", "P.UNIDADE",
    "P.MARCA", "MAR.DESCRICAO", "P.COLECAO", "COL.DESCRICAO", "P.CUSTO", "P.PRECO", "P.PESO_TALHADO", "P.FAMILIA",
    "FAM.DESCRICAO", "P.TRIB_PIS", "P.TRIB_COFINS", "P.PROTOTIPO", "P.STATUS", "P.FAIXA", "FAM.GRUPO",
    "FAMG.DESCRICAO", "P.ETIQUETA", "ETQ.DESCRICAO", "P.TRIB_IPI"};
static_assert(std::size(kColunas) == std::size(kCampos));

String SimNao(bool v) { return v ? "S" : "N"; }

}  // namespace

TfmRelCadastro::TfmRelCadastro(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelCadastro::FormCreate(TObject*) {
  for (const char* t : kTabelas) Tabela->AbreTabela(t);
  auto status = Abre("SELECT DESCRICAO FROM " + Funcoes::DBLocal("SITPROD") + " ORDER BY CODIGO");
  if (!status.empty()) {
    cbStatus->Items().Clear();
    cbStatus->Items().Add("");
    for (auto& l : status) cbStatus->Items().Add(Texto(l[0]));
  }
  cbStatus->SetItemIndex(0);
  dtDe->SetText("01/01/1980");
  dtAte->SetText("01/01/2050");
  cbPrazo->SetItemIndex(0);
  prReport->AddDataSet("tbRelatorio", tbRelatorio);
  prTxReport->AddDataSet("tbRelatorio", tbRelatorio);
  CriaLista();
}

void TfmRelCadastro::FormClose(TObject*, TCloseAction& Action) {
  for (const char* t : kTabelas) Tabela->FechaTabela(t);
  Action = caFree;
}

void TfmRelCadastro::CriaLista() {
  if (tbRelatorio->Active()) tbRelatorio->Close();
  tbRelatorio->Fields().Clear();
  tbRelatorio->FieldDefs().Clear();
  for (const TCampoLista& c : kCampos) tbRelatorio->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  tbRelatorio->CreateDataSet();
}

// The description beside a code edit, looked up at every change.
void TfmRelCadastro::DescricaoChange(TObject* Sender) {
  struct TDescricao {
    TEdit *codigo, *descricao;
    const char *raiz, *coluna, *chave;
  };
  const TDescricao descricoes[] = {{edtCliente, edtNomeCliente, "ENTIDADE", "NOME", "CODCLI"},
                                   {edtGrupo, edtDescGrupo, "GRUPO_PA", "DESCRICAO", "CODIGO"},
                                   {edtFornec, edtNomeFornec, "ENTIDADE", "NOME", "CODCLI"},
                                   {edtTabela, edtDescTabela, "REGIAO", "DESCRICAO", "REGIAO"},
                                   {edtFluxo, edtDescFluxo, "ROTEIRO", "DESCRICAO", "CODIGO"},
                                   {edtParte, edtDescParte, "TIPO_APL", "DESCRICAO", "CODIGO"}};
  for (const TDescricao& d : descricoes)
    if (d.codigo == Sender) d.descricao->SetText(Descricao(d.raiz, d.coluna, d.chave, Trim(d.codigo->Text())));
}

void TfmRelCadastro::edtGrupoExit(TObject*) {
  const String grupo = Trim(edtGrupo->Text());
  if (grupo.empty() || Produtos::Existe("GRUPO_PA", "CODIGO", grupo)) return;
  Application->MessageBox("Grupo Inválido.", Caption(), MB_ICONINFORMATION);
  SetActiveControl(edtGrupo);
}

// A single-code search fills the edit beside it (named as the search without "Pq").
void TfmRelCadastro::PqFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  auto* edit = dynamic_cast<TEdit*>(FindComponent("edt" + pq->Name().substr(2)));
  const String campo = pq->BuscaCampo.empty() ? String("CODIGO") : pq->BuscaCampo;
  if (edit) edit->SetText(pq->RetornoPesquisa(campo).AsString());
}

// A list search appends the marked codes, each in apostrophes, to its list.
void TfmRelCadastro::PqListaFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  auto* edit = dynamic_cast<TEdit*>(FindComponent("edt" + pq->Name().substr(2)));
  const String codigos = pq->RetornoPesquisa("CODIGO").AsString();
  if (!edit || Trim(codigos).empty()) return;
  edit->SetText(Trim(edit->Text()).empty() ? codigos : edit->Text() + "," + codigos);
}

void TfmRelCadastro::btLimpaClick(TObject* Sender) {
  auto* bt = dynamic_cast<TComponent*>(Sender);
  if (!bt) return;
  if (auto* edit = dynamic_cast<TEdit*>(FindComponent("edt" + bt->Name().substr(7)))) edit->SetText("");
}

void TfmRelCadastro::btnConsultarClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  struct Fim {
    TfmRelCadastro* f;
    ~Fim() {
      Funcoes::Ocupado(false);
      f->btnImprimir->SetEnabled(true);
    }
  } fim{this};
  const String opcoes = SimNao(cbComplemento->Checked()) + SimNao(cbQtdeVendida->Checked()) +
                        SimNao(cbPorCores->Checked()) + SimNao(cbDesperdicios->Checked());
  const String prazo = cbPrazo->ItemIndex() >= 0 ? cbPrazo->Text() : String("00");
  auto tabela = [](const char* raiz) { return Funcoes::DBLocal(raiz); };
  String colunas;
  for (const char* c : kColunas)
    if (*c) colunas += String(colunas.empty() ? "" : ", ") + c;
  const String preco = "TP.PRECO_" + (Inteiro(prazo) && prazo.size() == 2 ? prazo : String("00"));
  String sql = "SELECT DISTINCT " + colunas + ", " + preco +
               " AS PRECO_PRAZO, (SELECT MAX(I.BARRA) FROM " + tabela("PA_ITEN") +
               " I WHERE I.CODIGO = P.CODIGO) AS BARRA, (SELECT MAX(I.BARRACLI) FROM " + tabela("PA_ITEN") +
               " I WHERE I.CODIGO = P.CODIGO) AS BARRACLI FROM " + tabela("PRODUTO") + " P LEFT JOIN " +
               tabela("TABFIS") + " FIS ON (FIS.CODIGO = P.CODFIS) LEFT JOIN " + tabela("TABTRI") +
               " TRI ON (TRI.CODIGO = P.CODTRIB AND TRI.TIPO = 'IC') LEFT JOIN " + tabela("GRUPO_PA") +
               " GRP ON (GRP.CODIGO = P.GRUPO) LEFT JOIN " + tabela("TABPRECO") +
               " TP ON (TP.CODIGO = P.CODIGO AND TP.REGIAO = :REGIAO) LEFT JOIN " + tabela("TABSPED") +
               " SPED ON (SPED.CODIGO = P.CODSPED) LEFT JOIN " + tabela("TABLIN") +
               " LIN ON (LIN.CODIGO = P.LINHA) LEFT JOIN " + tabela("MARCA") + " MAR ON (MAR.CODIGO = P.MARCA) LEFT JOIN " +
               tabela("COLECAO") + " COL ON (COL.CODIGO = P.COLECAO) LEFT JOIN " + tabela("FAMILIA") +
               " FAM ON (FAM.CODIGO = P.FAMILIA) LEFT JOIN " + tabela("FAMILIA") +
               " FAMG ON (FAMG.CODIGO = FAM.GRUPO) LEFT JOIN " + tabela("ETQ_PROD") +
               " ETQ ON (ETQ.CODIGO = P.ETIQUETA) LEFT JOIN " + tabela("PRO_FLUXO") +
               " PF ON (PF.CODIGO = P.CODIGO) WHERE P.DATA_CAD <= :ATE AND P.DATA_CAD >= :DE";
  Parametros p{{"REGIAO", Variant(Trim(edtTabela->Text()))},
               {"ATE", Variant::FromDate(dtAte->Date())},
               {"DE", Variant::FromDate(dtDe->Date())}};
  auto lista = [&](const char* coluna, const char* prefixo, TEdit* edit) {
    if (!Trim(edit->Text()).empty()) sql += " " + Funcoes::consulta::CondicaoEm(coluna, prefixo, Funcoes::consulta::CodigosDaLista(edit->Text()), p);
  };
  auto igual = [&](const char* coluna, const char* nome, const String& valor) {
    if (valor.empty()) return;
    sql += String(" AND ") + coluna + " = :" + nome;
    p.push_back({nome, Variant(valor)});
  };
  lista("P.COLECAO", "COL", edtColecao);
  igual("P.CODCLI", "CLIENTE", edtCliente->Text());
  igual("P.GRUPO", "GRUPO", edtGrupo->Text());
  igual("P.FORNECEDOR", "FORNEC", edtFornec->Text());
  lista("P.LINHA", "LIN", edtLinha);
  lista("P.MARCA", "MAR", edtMarca);
  lista("P.FAMILIA", "FAM", edtFamilia);
  lista("P.ETIQUETA", "ETQ", edtEtiqueta);
  if (rgBuscar->ItemIndex() == 1) sql += " AND P.ATIVO = 'S'";
  if (rgBuscar->ItemIndex() == 2) sql += " AND P.ATIVO = 'N'";
  if (cbStatus->ItemIndex() > 0) igual("P.STATUS", "STATUS", cbStatus->Text());
  if (rgTipo->ItemIndex() == 1) sql += " AND P.CODIGO IS NOT NULL AND P.CODIGO <> ''";
  if (rgTipo->ItemIndex() == 2)
    sql += " AND P.PROTOTIPO IS NOT NULL AND P.PROTOTIPO <> '' AND (P.CODIGO IS NULL OR P.CODIGO = '')";
  igual("P.UNIDADE", "UN", Trim(edtUnidade->Text()));
  igual("P.UNI_VOZUV", "UNV", Trim(edtUniVozuv->Text()));
  igual("PF.FLUXO", "FLUXO", Trim(edtFluxo->Text()));
  igual("PF.PARTE", "PARTE", Trim(edtParte->Text()));
  static const char* const kOrdem[] = {"P.CODIGO, P.DESCRICAO", "P.DESCRICAO, P.CODIGO", "P.GRUPO, P.CODIGO",
                                       "P.LINHA", "P.MARCA, P.CODIGO"};
  sql += String(" ORDER BY ") + kOrdem[std::clamp(rgOrdem->ItemIndex(), 0, 4)];
  const Linhas linhas = Abre(sql, p);  // a failing query leaves the list as it was

  CriaLista();
  const size_t nColunas = std::count_if(std::begin(kColunas), std::end(kColunas), [](const char* c) { return *c; });
  for (const auto& l : linhas) {
    tbRelatorio->Append();
    size_t k = 0;
    for (size_t i = 0; i < std::size(kCampos); ++i) {
      if (!*kColunas[i]) continue;
      TField* f = tbRelatorio->FieldByName(kCampos[i].nome);
      if (kCampos[i].tipo == ftFloat)
        f->SetAsFloat(Numero(l[k]));
      else
        f->SetAsString(Copy(Texto(l[k]), 1, kCampos[i].tamanho));
      ++k;
    }
    tbRelatorio->FieldByName("Preco")->SetAsFloat(Numero(l[nColunas]));
    tbRelatorio->FieldByName("Barra")->SetAsString(Copy(Texto(l[nColunas + 1]), 1, 13));
    tbRelatorio->FieldByName("BarraCli")->SetAsString(Copy(Texto(l[nColunas + 2]), 1, 13));
    tbRelatorio->FieldByName("Opcoes")->SetAsString(opcoes);
    const String codigo = Texto(l[0]);
    if (cbPorCores->Checked()) {
      String cor, corDesc;
      for (const auto& c : Abre("SELECT DISTINCT I.COR, C.DESCRICAO FROM " + tabela("PA_ITEN") + " I INNER JOIN " +
                                    tabela("CADCOR") + " C ON (C.COR = I.COR) WHERE I.CODIGO = :C",
                                {{"C", codigo}})) {
        cor += Texto(c[0]) + " / ";
        corDesc += Texto(c[0]) + "-" + Trim(Copy(Texto(c[1]), 1, 15)) + " / ";
      }
      tbRelatorio->FieldByName("Cor")->SetAsString(Copy(cor, 1, 50));
      tbRelatorio->FieldByName("CorDesc")->SetAsString(Copy(corDesc, 1, 100));
    }
    if (cbQtdeVendida->Checked()) {
      const auto q = Abre("SELECT SUM(QTDE), SUM(QTDE_F) FROM " + tabela("PED_ITEN") + " WHERE CODIGO = :C",
                          {{"C", codigo}});
      tbRelatorio->FieldByName("Qtde")->SetAsFloat(q.empty() ? 0 : Numero(q[0][0]));
      tbRelatorio->FieldByName("Qtde_Fat")->SetAsFloat(q.empty() ? 0 : Numero(q[0][1]));
    }
    tbRelatorio->Post();
  }
  tbRelatorio->First();
}

void TfmRelCadastro::btnImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WProdCad", this, "", true, false, "", "", false, false, false);
}

void TfmRelCadastro::btnFecharClick(TObject*) { Close(); }
