// Data sets of the technical sheet that gather what the product development screens recorded about
// the product: its prints with their frames and layer colours, its colour combinations, its flows per
// part and the route of its sample. The template reads them by component and field name.
#include "Funcoes/Login.h"
#include "Produtos/Consulta.h"
#include "Produtos/ProdutoCod.h"
#include "Tabela.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/memds.h"

using namespace vcl;
using namespace Produtos;

namespace {

String T(const char* raiz) { return Funcoes::DBLocal(raiz); }

void Abre(TVXQuery* q, const String& sql, const Parametros& p) {
  q->Close();
  q->SetDatabase(Tabela->IBDatabase);
  q->SQL().SetText(sql);
  for (auto& [nome, valor] : p) q->ParamByName(nome)->Value = valor;
  q->Open();
}

}  // namespace

// One row per frame of each print linked to the product, with the descriptions of its colours.
void TfmProdutoCod::Busca_Estampas() {
  String camadas, descricoes, juncoes;
  for (int n = 1; n <= 20; ++n) {
    const String i = std::to_string(n);
    camadas += ", PA_EST.CAMADA" + i;
    descricoes += ", C" + i + ".DESCRICAO AS DESCOR" + i;
    juncoes += " LEFT JOIN " + T("CADCOR") + " C" + i + " ON (C" + i + ".COR = PA_EST.CAMADA" + i + ")";
  }
  Abre(QryEtp,
       "SELECT ESTAMPA.CODIGO, ESTAMPA.DESCRICAO, PA_EST.FUNDO" + camadas +
           ", ESTAMPA.TAMANHO, ESTAMPA.TIPO, PA_EST.ORDEM, PA_EST.QUADRO, ESTAMPA.OBS AS OBSERVACAO, "
           "EST_PROD.OBSERVACAO AS OBS_ESTAMPA, ESTAMPA_CLI.CUSTO, CF.DESCRICAO AS DESCFUNDO, PA_EST.OBS AS OBS_QUADRO" +
           descricoes + " FROM " + T("EST_QUADRO") + " PA_EST INNER JOIN " + T("ESTAMPA") +
           " ESTAMPA ON (PA_EST.ESTAMPA = ESTAMPA.CODIGO) INNER JOIN " + T("EST_PROD") +
           " EST_PROD ON (EST_PROD.ESTAMPA = ESTAMPA.CODIGO AND EST_PROD.PRODUTO = PA_EST.PRODUTO) LEFT JOIN " +
           T("ESTAMPA_CLI") + " ESTAMPA_CLI ON (ESTAMPA_CLI.CODESTAMPA = ESTAMPA.CODIGO AND ESTAMPA_CLI.CODCLI = :F)" +
           " LEFT JOIN " + T("CADCOR") + " CF ON (CF.COR = PA_EST.FUNDO)" + juncoes +
           " WHERE PA_EST.PRODUTO = :P ORDER BY ESTAMPA.CODIGO, PA_EST.ORDEM",
       {{"F", Variant(Tabela->tbProduto->FieldByName("FORNECEDOR")->AsString())}, {"P", Variant(Codigo())}});
}

void TfmProdutoCod::Busca_Comb() {
  String cores;
  for (int n = 1; n <= 21; ++n) cores += String(", COMB.COR") + (n < 10 ? "0" : "") + std::to_string(n);
  Abre(QryComb,
       "SELECT COMB.CODIGO, COMB.DESCRICAO, COMB.MALHA, COMB.ORDEM, COMB.PARTE, COMB.TIPO, COMB.COR" + cores +
           " FROM " + T("COMBINACAO") + " COMB WHERE COMB.CODIGO = :P",
       {{"P", Variant(Codigo())}});
}

// One row per sector step of each flow of the product's parts, in part and step order.
void TfmProdutoCod::Busca_Fluxo() {
  if (tbFluxos->Active()) tbFluxos->Close();
  tbFluxos->FieldDefs().Clear();
  for (auto [nome, tamanho] : std::initializer_list<std::pair<const char*, int>>{
           {"FLUXO", 3}, {"DESCRICAO", 150}, {"SETOR", 3}, {"DESC_SETOR", 50}, {"PARTE", 2}, {"DESC_PARTE", 30},
           {"OBS", 50}, {"PADRAO", 1}})
    tbFluxos->FieldDefs().Add(nome, ftString, tamanho);
  tbFluxos->CreateDataSet();
  const auto linhas = Produtos::Abre(
      "SELECT PROFLUXO.FLUXO, ROTEIRO.DESCRICAO, FLUXO.SETOR, FLUXO.DESCRICAO AS DESC_SETOR, PROFLUXO.PARTE, "
      "TIPO_APL.DESCRICAO AS DESC_PARTE, PROFLUXO.PADRAO, FLUXO.ORDEM, (SELECT MAX(T.OBSERVACAO) FROM " +
          T("TABELA") +
          " T WHERE T.CODIGO = PROFLUXO.CODIGO AND T.PARTE = PROFLUXO.PARTE AND T.SETOR = FLUXO.SETOR) AS OBSERVACAO "
          "FROM " +
          T("PRO_FLUXO") + " PROFLUXO INNER JOIN " + T("ROTEIRO") +
          " ROTEIRO ON (PROFLUXO.FLUXO = ROTEIRO.CODIGO) INNER JOIN " + T("FLUXO") +
          " FLUXO ON (ROTEIRO.CODIGO = FLUXO.CODIGO) INNER JOIN " + T("TIPO_APL") +
          " TIPO_APL ON (TIPO_APL.CODIGO = PROFLUXO.PARTE) WHERE PROFLUXO.CODIGO = :P "
          "ORDER BY PROFLUXO.PARTE, FLUXO.ORDEM",
      {{"P", Variant(Codigo())}});
  const char* const campos[] = {"FLUXO", "DESCRICAO", "SETOR", "DESC_SETOR", "PARTE", "DESC_PARTE", "PADRAO"};
  for (const auto& l : linhas) {
    tbFluxos->Append();
    for (size_t i = 0; i < std::size(campos); ++i) {
      TField* f = tbFluxos->FieldByName(campos[i]);
      f->SetAsString(Copy(Texto(l[i]), 1, f->Size()));
    }
    tbFluxos->FieldByName("OBS")->SetAsString(Copy(Texto(l[8]), 1, 50));
    tbFluxos->Post();
  }
  tbFluxos->First();
}

// The sample's movements through the sectors: those of no production order.
void TfmProdutoCod::Busca_FluxoAmostra() {
  Abre(QryMov,
       "SELECT PCPMOV.CODIGO, PCPMOV.SETOR, CADFLUXO.DESCRICAO AS DESC_SETOR, PCPMOV.DT_INICIO, PCPMOV.DT_FIM, "
       "PCPMOV.SITUACAO, PCPMOV.USUARIO, PCPMOV.OBS, PCPMOV.PARTE, TIPO_APL.DESCRICAO AS DESC_PARTE, PCPMOV.CODCLI, "
       "ENTIDADE.NOME AS NOME_CLIENTE FROM " +
           T("PCP_MOV") + " PCPMOV LEFT JOIN " + T("CADFLUXO") +
           " CADFLUXO ON (CADFLUXO.CODIGO = PCPMOV.SETOR) LEFT JOIN " + T("TIPO_APL") +
           " TIPO_APL ON (TIPO_APL.CODIGO = PCPMOV.PARTE) LEFT JOIN " + T("ENTIDADE") +
           " ENTIDADE ON (ENTIDADE.CODCLI = PCPMOV.CODCLI) WHERE PCPMOV.CODIGO = :P AND "
           "(PCPMOV.NUMERO IS NULL OR PCPMOV.NUMERO = '') ORDER BY PCPMOV.CODIGO, PCPMOV.PARTE, PCPMOV.ORDEM, "
           "PCPMOV.SETOR",
       {{"P", Variant(Codigo())}});
}
