#include "Precos/RelTabPre.h"

#include <iterator>

#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Precos/Telas.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

VX_LAYOUT(TfmRelTabPre,
          VX_MEMBERS(Panel1, edtTabPre_CodReg, edtTabPre_CodCol, edtGrupoProduto, edtLinha, edtFamilia, edtGrupoMaterial,
                     edtSubGrupoMat, PqRegiao, PqColecao, pqGrupoProduto, pqLinha, pqFamilia, pqGrupoMaterial,
                     pqSubGrupoMat, SpeedButton3, sbClearColecao, SpeedButton1, SpeedButton2, SpeedButton10, SpeedButton4,
                     sbClearSubGrupoMat, EdtCodPro, EdtDescPro, EdtCodMat, EdtDescMat, edtCodMarca, edtDescMarca,
                     EdtCodFornecedor, EdtDescFornecedor, EdtCodCliente, EdtDescCliente, PqProduto, PqMaterial, PqMarca,
                     PqFornecedor, PqCliente, RgFiltrar, rgPreco, RgRegiao, MMObs, EdtObs2, GbOrdem, CbOrdGrupo,
                     CbOrdMarca, CbOrdFaixa, CbOrdDesc, CbOrdCod, CbOrdLinha, CbOrdDescLinha, CbOrdFornec, CbOrdColecao,
                     CbOrdRegiao, CbOrdReferencia, CbOrdFamilia, cbOrdGrupoCor, ComfirmaRepresen, ImprimiRepresen,
                     BitBtn1, wwDBGrid1, QryRelatorio, dsRelatorio, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, DescricaoChange, PqFechaPesquisa, PqListaFechaPesquisa, LimpaClick,
                          ComfirmaRepresenClick, ImprimiRepresenClick, BitBtn1Click))

namespace {

// The list's fields in the templates' order, with the column of the query that fills each (empty: filled
// apart).
struct TCampo {
  const char* nome;
  TFieldType tipo;
  int tamanho;
  const char* coluna;
};
const TCampo kCampos[] = {
    {"Imprimir", ftString, 1, ""},           {"Codigo", ftString, 15, "T.CODIGO"},
    {"Local", ftString, 50, "R.DESCRICAO"},  {"Unidade", ftString, 3, "P.UNIDADE"},
    {"Preco_Com", ftFloat, 0, "P.PRECO_COM"}, {"Preco_Prod", ftFloat, 0, "P.PRECO"},
    {"Grupo", ftString, 3, "P.GRUPO"},       {"Colecao", ftString, 4, "P.COLECAO"},
    {"Desc_Colecao", ftString, 50, "COL.DESCRICAO"}, {"IPI", ftFloat, 0, "P.IPI"},
    {"Fornecedor", ftString, 5, "P.FORNECEDOR"}, {"Nome", ftString, 80, "FO.NOME"},
    {"CodCli", ftString, 5, "P.CODCLI"},     {"NomeCli", ftString, 80, "CL.NOME"},
    {"Linha", ftString, 5, "P.LINHA"},       {"DescLin", ftString, 50, "LIN.DESCRICAO"},
    {"Codigo2", ftString, 15, "P.CODIGO2"},  {"DesGrupo", ftString, 50, "GRP.DESCRICAO"},
    {"Marca", ftString, 4, "P.MARCA"},       {"DescMarca", ftString, 50, "MAR.DESCRICAO"},
    {"Faixa", ftString, 2, "P.FAIXA"},       {"Obs_Regiao", ftString, 50, "R.OBS"},
    {"DescFaixa", ftString, 30, "FX.DESCRICAO"}, {"Descricao2", ftString, 100, "P.DESCRICAO2"},
    {"Descricao", ftString, 100, "T.DESC_PRODUTO"}, {"Regiao", ftString, 5, "R.REGIAO"},
    {"Frete", ftFloat, 0, ""},               {"Condicao", ftString, 36, ""},
    {"Comp2", ftString, 80, "P.COMP2"},      {"preco_00", ftFloat, 0, "T.PRECO_00"},
    {"preco_07", ftFloat, 0, "T.PRECO_07"},  {"preco_14", ftFloat, 0, "T.PRECO_14"},
    {"preco_21", ftFloat, 0, "T.PRECO_21"},  {"preco_28", ftFloat, 0, "T.PRECO_28"},
    {"preco_35", ftFloat, 0, "T.PRECO_35"},  {"preco_42", ftFloat, 0, "T.PRECO_42"},
    {"preco_49", ftFloat, 0, "T.PRECO_49"},  {"preco_56", ftFloat, 0, "T.PRECO_56"},
    {"preco_63", ftFloat, 0, "T.PRECO_63"},  {"preco_70", ftFloat, 0, "T.PRECO_70"},
    {"preco_77", ftFloat, 0, "T.PRECO_77"},  {"preco_84", ftFloat, 0, "T.PRECO_84"},
    {"preco_91", ftFloat, 0, "T.PRECO_91"},  {"Preco_Medio", ftFloat, 0, "T.PRECO_MEDIO"},
    {"Faixa_Preco", ftString, 2, "T.FAIXA_PRECO"}, {"DescFaixa_Preco", ftString, 50, "FP.DESCRICAO"},
    {"Codigo_Faixa", ftString, 17, ""},      {"DesCon", ftFloat, 0, ""},
    {"Opcoes", ftString, 6, ""},             {"Obs", ftMemo, 0, ""},
    {"CIF", ftFloat, 0, ""},                 {"Data", ftDate, 0, "T.DATA"},
    {"Aliq_UF_Cli", ftFloat, 0, ""},         {"Desconto", ftFloat, 0, "T.DESCONTO"},
    {"Qtde_Minima", ftFloat, 0, "T.QTDE_MIN"}, {"Data_Promocao", ftDate, 0, "T.DT_PROMO"},
    {"Preco_Promocao", ftFloat, 0, "T.PRECO_PROMO"}, {"Custo", ftFloat, 0, "P.CUSTO"},
    {"Cod_GrupoCor", ftString, 2, "T.GRUPO_COR"}, {"Desc_GrupoCor", ftString, 50, "GC.DESCRICAO"},
    {"Desc_Produto", ftString, 100, "P.DESCRICAO"}, {"Peso", ftFloat, 0, "P.PESO"},
    {"Peso_Talhado", ftFloat, 0, "P.PESO_TALHADO"}, {"Etiqueta", ftString, 4, "P.ETIQUETA"},
    {"Desc_Etiqueta", ftString, 80, "ETQ.DESCRICAO"}, {"Familia", ftString, 5, "P.FAMILIA"},
    {"Desc_Familia", ftString, 50, "FAM.DESCRICAO"},
};

String SimNao(bool v) { return v ? "S" : "N"; }

}  // namespace

TfmRelTabPre::TfmRelTabPre(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelTabPre::BeforeDestruction() {
  precos::DesligaEventos(*this);
  TForm::BeforeDestruction();
}

void TfmRelTabPre::FormCreate(TObject*) {
  for (TRadioGroup* r : {RgFiltrar, rgPreco, RgRegiao}) r->SetItemIndex(0);
  CbOrdCod->SetChecked(true);
  CbOrdRegiao->SetChecked(true);
  prReport->AddDataSet("QryRelatorio", QryRelatorio);
  prTxReport->AddDataSet("QryRelatorio", QryRelatorio);
  CriaLista();
}

void TfmRelTabPre::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TfmRelTabPre::CriaLista() {
  if (QryRelatorio->Active()) QryRelatorio->Close();
  QryRelatorio->SetIndexFieldNames("");
  QryRelatorio->Fields().Clear();
  QryRelatorio->FieldDefs().Clear();
  for (const TCampo& c : kCampos) QryRelatorio->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  QryRelatorio->CreateDataSet();
}

void TfmRelTabPre::DescricaoChange(TObject* Sender) {
  struct TDescricao {
    TEdit *codigo, *descricao;
    const char *raiz, *coluna, *chave;
  };
  const TDescricao descricoes[] = {{EdtCodPro, EdtDescPro, "PRODUTO", "DESCRICAO", "CODIGO"},
                                   {EdtCodMat, EdtDescMat, "MATERIAL", "DESCRICAO", "CODIGO"},
                                   {edtCodMarca, edtDescMarca, "MARCA", "DESCRICAO", "CODIGO"},
                                   {EdtCodFornecedor, EdtDescFornecedor, "ENTIDADE", "NOME", "CODCLI"},
                                   {EdtCodCliente, EdtDescCliente, "ENTIDADE", "NOME", "CODCLI"}};
  for (const TDescricao& d : descricoes)
    if (d.codigo == Sender) d.descricao->SetText(Descricao(d.raiz, d.coluna, d.chave, Trim(d.codigo->Text())));
}

void TfmRelTabPre::PqFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const std::pair<TPesquisa*, TEdit*> campos[] = {{PqProduto, EdtCodPro}, {PqMaterial, EdtCodMat}, {PqMarca, edtCodMarca},
                                                  {PqFornecedor, EdtCodFornecedor}, {PqCliente, EdtCodCliente}};
  for (auto [p, e] : campos)
    if (p == pq) e->SetText(Texto(pq->RetornoPesquisa(pq->BuscaCampo)));
}

// Each pick adds the code, as an SQL literal, to its list (collections joined by ", ").
void TfmRelTabPre::PqListaFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const std::pair<TPesquisa*, TEdit*> listas[] = {
      {PqRegiao, edtTabPre_CodReg}, {PqColecao, edtTabPre_CodCol},       {pqGrupoProduto, edtGrupoProduto},
      {pqLinha, edtLinha},          {pqFamilia, edtFamilia},             {pqGrupoMaterial, edtGrupoMaterial},
      {pqSubGrupoMat, edtSubGrupoMat}};
  for (auto [p, e] : listas) {
    if (p != pq) continue;
    const String codigo = Texto(pq->RetornoPesquisa(pq->BuscaCampo));
    if (Trim(codigo).empty()) return;
    const String literal = Funcoes::TextoSQL(codigo);
    e->SetText(e->Text().empty() ? literal : e->Text() + (e == edtTabPre_CodCol ? ", " : ",") + literal);
  }
}

void TfmRelTabPre::LimpaClick(TObject* Sender) {
  const std::pair<TObject*, TEdit*> botoes[] = {
      {SpeedButton3, edtTabPre_CodReg}, {sbClearColecao, edtTabPre_CodCol}, {SpeedButton1, edtGrupoProduto},
      {SpeedButton2, edtLinha},         {SpeedButton10, edtFamilia},        {SpeedButton4, edtGrupoMaterial},
      {sbClearSubGrupoMat, edtSubGrupoMat}};
  for (auto [b, e] : botoes)
    if (b == Sender) e->SetText("");
}

// The sort of the list: the checked boxes' fields in a fixed order, the table's description last.
String TfmRelTabPre::Ordem() const {
  const std::pair<TCheckBox*, const char*> ordem[] = {
      {CbOrdRegiao, "Regiao"},   {CbOrdGrupo, "Grupo"},         {CbOrdLinha, "Linha"},
      {CbOrdDescLinha, "DescLin"}, {CbOrdMarca, "Marca"},       {CbOrdFaixa, "Faixa_Preco"},
      {CbOrdDesc, "Descricao"},  {CbOrdCod, "Codigo"},          {CbOrdFornec, "Fornecedor"},
      {CbOrdColecao, "Colecao"}, {CbOrdReferencia, "Codigo2;Desc_Produto"}, {CbOrdFamilia, "Familia"},
      {cbOrdGrupoCor, "Cod_GrupoCor"}};
  String r;
  for (auto [cb, campos] : ordem)
    if (cb->Checked()) r += String(campos) + ";";
  return r + "Local";
}

// "Consultar": the rows of the tables as the filters ask, their customer terms once per table, sorted.
void TfmRelTabPre::ComfirmaRepresenClick(TObject* Sender) {
  precos::TEspera espera(Sender);
  const String opcoes = SimNao(CbOrdGrupo->Checked()) + SimNao(CbOrdMarca->Checked()) + SimNao(CbOrdFaixa->Checked()) +
                        SimNao(CbOrdDesc->Checked()) + SimNao(CbOrdCod->Checked()) + SimNao(CbOrdFamilia->Checked());
  const double desconto = Funcoes::consulta::NumeroTexto(EdtObs2->Text());
  auto t = [](const char* raiz) { return Funcoes::DBLocal(raiz); };
  String colunas;
  for (const TCampo& c : kCampos)
    if (*c.coluna) colunas += String(colunas.empty() ? "" : ", ") + c.coluna;
  String sql = "SELECT " + colunas + ", P.CODIGO FROM " + t("TABPRECO") + " T INNER JOIN " + t("REGIAO") +
               " R ON (R.REGIAO = T.REGIAO) LEFT JOIN " + t("PRODUTO") +
               " P ON (P.CODIGO = T.CODIGO AND T.TIPO = 'P') LEFT JOIN " + t("ETQ_PROD") +
               " ETQ ON (ETQ.CODIGO = P.ETIQUETA) LEFT JOIN " + t("MATERIAL") +
               " M ON (M.CODIGO = T.CODIGO AND T.TIPO = 'M') LEFT JOIN " + t("GRUPO_PA") +
               " GRP ON (GRP.CODIGO = P.GRUPO) LEFT JOIN " + t("TABLIN") + " LIN ON (LIN.CODIGO = P.LINHA) LEFT JOIN " +
               t("COLECAO") + " COL ON (COL.CODIGO = P.COLECAO) LEFT JOIN " + t("MARCA") +
               " MAR ON (MAR.CODIGO = P.MARCA) LEFT JOIN " + t("FAIXA") + " FX ON (FX.CODIGO = P.FAIXA) LEFT JOIN " +
               t("ENTIDADE") + " FO ON (FO.CODCLI = P.FORNECEDOR) LEFT JOIN " + t("ENTIDADE") +
               " CL ON (CL.CODCLI = P.CODCLI) LEFT JOIN " + t("GRUPO_COR") +
               " GC ON (GC.CODIGO = T.GRUPO_COR) LEFT JOIN " + t("FAIXA_PRECO") +
               " FP ON (FP.CODIGO = T.FAIXA_PRECO) LEFT JOIN " + t("FAMILIA") +
               " FAM ON (FAM.CODIGO = P.FAMILIA) WHERE 1 = 1";
  Funcoes::consulta::Parametros p;
  auto lista = [&](const char* coluna, const char* prefixo, TEdit* e) {
    if (!Trim(e->Text()).empty())
      sql += " " + Funcoes::consulta::CondicaoEm(coluna, prefixo, Funcoes::consulta::CodigosDaLista(e->Text()), p);
  };
  auto igual = [&](const char* coluna, const char* nome, TEdit* e) {
    const String v = Trim(e->Text());
    if (v.empty()) return;
    sql += String(" AND ") + coluna + " = :" + nome;
    p.emplace_back(nome, Variant(v));
  };
  if (RgRegiao->ItemIndex() == 1) sql += " AND COALESCE(R.LIBERADO, 'S') <> 'N'";
  lista("R.REGIAO", "REG", edtTabPre_CodReg);
  igual("T.CODIGO", "PRO", EdtCodPro);
  igual("T.CODIGO", "MAT", EdtCodMat);
  lista("P.GRUPO", "GRP", edtGrupoProduto);
  lista("P.FAMILIA", "FAM", edtFamilia);
  lista("M.GRUPO", "GMA", edtGrupoMaterial);
  lista("P.LINHA", "LIN", edtLinha);
  lista("P.COLECAO", "COL", edtTabPre_CodCol);
  lista("M.SUB_GRUPO", "SGM", edtSubGrupoMat);
  igual("P.FORNECEDOR", "FORNEC", EdtCodFornecedor);
  igual("P.CODCLI", "CLIENTE", EdtCodCliente);
  igual("P.MARCA", "MARCA", edtCodMarca);
  if (RgFiltrar->ItemIndex() == 1 || RgFiltrar->ItemIndex() == 2) {
    const String ativo = RgFiltrar->ItemIndex() == 1 ? "'S'" : "'N'";
    sql += " AND ((T.TIPO = 'P' AND P.ATIVO = " + ativo + ") OR (T.TIPO = 'M' AND M.ATIVO = " + ativo + "))";
  }
  if (rgPreco->ItemIndex() == 1) sql += " AND COALESCE(T.LIBERADO, 'S') <> 'N'";
  sql += " ORDER BY R.REGIAO, T.CODIGO, T.GRUPO_COR, T.FAIXA_PRECO, T.COR, T.VARIANTE, T.TIPO";

  CriaLista();
  const String clientes =
      "SELECT E.FRETE, E.CONDICAO, E.CIF, U.ALIQUOTA FROM " + t("ENTIDADE") + " E LEFT JOIN " + t("CADCEP") +
      " C ON (C.CEP = E.CEP) LEFT JOIN " + t("CIDADE") + " CI ON (CI.COD_CID = C.COD_CID) LEFT JOIN " + t("TABUF") +
      " U ON (U.SIGLA_EST = CI.COD_EST) WHERE E.TABELA = :T ORDER BY E.CODCLI";
  QryRelatorio->DisableControls();
  struct Fim {
    TfmRelTabPre* f;
    ~Fim() {
      f->QryRelatorio->EnableControls();
      f->QryRelatorio->SetIndexFieldNames(f->Ordem());
      f->QryRelatorio->First();
    }
  } fim{this};
  String tabelaAnterior;
  bool primeira = true;
  for (const auto& l : Abre(sql, p)) {
    QryRelatorio->Append();
    size_t k = 0;
    for (const TCampo& c : kCampos) {
      if (!*c.coluna) continue;
      const Variant& v = l[k++];
      if (v.IsNull()) continue;
      TField* f = QryRelatorio->FieldByName(c.nome);
      if (c.tipo == ftFloat) f->SetAsFloat(Numero(v));
      else if (c.tipo == ftDate) f->SetAsDateTime(v.AsDateTime());
      else f->SetAsString(Copy(Texto(v), 1, c.tamanho));
    }
    const String regiao = QryRelatorio->FieldByName("Regiao")->AsString();
    const String produto = Texto(l[k]);
    QryRelatorio->FieldByName("Imprimir")->SetAsString("S");
    QryRelatorio->FieldByName("Codigo_Faixa")->SetAsString(
        Copy(produto + "-" + QryRelatorio->FieldByName("Faixa_Preco")->AsString(), 1, 17));
    QryRelatorio->FieldByName("DesCon")->SetAsFloat(desconto);
    QryRelatorio->FieldByName("Opcoes")->SetAsString(opcoes);
    QryRelatorio->FieldByName("Obs")->SetAsString(MMObs->Text());
    if (primeira || regiao != tabelaAnterior) {
      const auto c = Abre(clientes, {{"T", regiao}}, 1);
      if (!c.empty()) {
        if (!c[0][0].IsNull()) QryRelatorio->FieldByName("Frete")->SetAsFloat(Numero(c[0][0]));
        QryRelatorio->FieldByName("Condicao")->SetAsString(Copy(Texto(c[0][1]), 1, 36));
        if (!c[0][2].IsNull()) QryRelatorio->FieldByName("CIF")->SetAsFloat(Numero(c[0][2]));
        if (!c[0][3].IsNull()) QryRelatorio->FieldByName("Aliq_UF_Cli")->SetAsFloat(Numero(c[0][3]));
      }
    }
    primeira = false;
    tabelaAnterior = regiao;
    QryRelatorio->Post();
  }
}

void TfmRelTabPre::ImprimiRepresenClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WVenPre", this, "", true, false, "", "", false, false, false);
}

void TfmRelTabPre::BitBtn1Click(TObject*) { Close(); }
