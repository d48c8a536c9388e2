// The printed consumption sheet: the datasets the templates "WPCPFichaC" and "WPCPFichaProt" read.
#include <vector>

#include "Fichas/Cadconsumo.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Tabela.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Fichas;

namespace {

struct TDados {
  String corP, descCorP, corI, descCorI;
};

void Recria(TClientDataSet* d, std::initializer_list<std::tuple<const char*, TFieldType, int>> campos) {
  d->Close();
  d->FieldDefs().Clear();
  d->Fields().Clear();
  for (auto& [nome, tipo, tam] : campos) d->FieldDefs().Add(nome, tipo, tam);
  d->CreateDataSet();
}

String Preenche(const String& s, size_t n) { return s.size() >= n ? s : s + String(n - s.size(), ' '); }

// Pieces joined by " - ", a piece replacing a text that is still blank.
String Junta(const std::vector<String>& pecas) {
  String r;
  for (auto& p : pecas) r = Trim(r).empty() ? p : r + " - " + p;
  return r;
}

void Abre(TVXQuery* q, const String& sql, const String& produto) {
  q->Close();
  q->SQL().SetText(sql);
  q->ParamByName("P")->Value = produto;
  q->Open();
}

}  // namespace

void TFmCadConsumo::ImprimeFicha(const String& chave) {
  const String produto = Produto();
  auto T = [](const char* r) { return Funcoes::DBLocal(r); };
  const String cabecalho =
      "PRODUTO." + chave +
      " AS CODIGO, PRODUTO.DESCRICAO, PRODUTO.COLECAO, COLECAO.DESCRICAO AS DESCCOL, "
      "PRODUTO.DESP_ENCAI, PRODUTO.DESP_CORT, PRODUTO.PESO, PRODUTO.PESO_TALHADO, PRODUTO.CODCLI, PRODUTO.GRAMATURA, "
      "CLIENTE.NOME";

  // Bands used by the sheet, with their sizes.
  std::vector<std::vector<Variant>> faixas;
  {
    String tam;
    for (int i = 1; i <= 24; ++i) tam += ", PCPFAIXA.TAM" + String(i < 10 ? "0" : "") + IntToStr(i);
    faixas = Fichas::Abre("SELECT DISTINCT PCPFT2.FAIXA" + tam + " FROM " + T("PCPFT2") + " PCPFT2 LEFT JOIN " +
                              T("PCPFAIXA") +
                              " PCPFAIXA ON (PCPFAIXA.FAIXA = PCPFT2.FAIXA) WHERE PCPFT2.CODIGO = :P"
                              " ORDER BY 1",
                          {{"P", produto}});
  }
  Recria(TbTemp, {{"PRODUTO", ftString, 15},
                  {"CODIGO", ftString, 15},
                  {"DESCRICAO", ftString, 100},
                  {"PRECO", ftString, 1},
                  {"CONSUMO", ftFloat, 0},
                  {"UNID", ftString, 3},
                  {"APLICACAO", ftString, 50},
                  {"PARTE", ftString, 2},
                  {"FAIXA", ftString, 4},
                  {"CUSTO", ftFloat, 0},
                  {"CORES_I", ftString, 300},
                  {"CORES_I_DESC", ftString, 400},
                  {"CORES_P", ftString, 300},
                  {"CORES_P_DESC", ftString, 400},
                  {"DescFaixa", ftMemo, 0},
                  {"ID", ftInteger, 0}});
  Recria(TbFaixa, {{"Codigo", ftString, 15}, {"Texto", ftString, 100}, {"Faixa", ftString, 100}});
  for (auto& f : faixas) {
    String texto = Trim(Texto(f[0])) + " -";
    for (size_t i = 1; i < f.size(); ++i) texto += " " + Trim(Texto(f[i]));
    TbFaixa->AppendRecordValues({produto, Copy(texto, 1, 100), Trim(Texto(f[0]))});
  }

  // Product colours (at most 100).
  std::vector<TDados> dados;
  for (auto& c :
       Fichas::Abre("SELECT DISTINCT PA_ITEN.COR, CADCOR.DESCRICAO FROM " + T("PA_ITEN") + " PA_ITEN LEFT JOIN " +
                        T("CADCOR") + " CADCOR ON (CADCOR.COR = PA_ITEN.COR) WHERE PA_ITEN.CODIGO = :P ORDER BY 1",
                    {{"P", produto}}))
    if (dados.size() < 100) dados.push_back({Trim(Texto(c[0])), Trim(Texto(c[1])), "", ""});

  // Lines, one row per line and product colour.
  const auto linhas = Fichas::Abre(
      "SELECT PCPFT2.ID, PCPFT2.CODIGO, PCPFT2.INSUMO, PCPFT2.TIPO, MATERIAL.DESCRICAO, MATERIAL.UNIDADE, "
      "PROD.DESCRICAO, PROD.UNIDADE, PCPFT2.PRECO, PCPFT2.CONSUMO, PCPAPL.DESCRICAO, PCPFT2.FAIXA, PCPFT2.PARTE, "
      "MAT_PRECO.PRECO_1, PCPFT3.COR, PCPFT3.COR_I, CADCOR.DESCRICAO FROM " +
          T("PCPFT2") + " PCPFT2 LEFT JOIN " + T("MATERIAL") +
          " MATERIAL ON (MATERIAL.CODIGO = PCPFT2.INSUMO AND PCPFT2.TIPO = 'M') LEFT JOIN " + T("PRODUTO") +
          " PROD ON (PROD.CODIGO = PCPFT2.INSUMO AND PCPFT2.TIPO = 'P') LEFT JOIN " + T("PCPAPL") +
          " PCPAPL ON (PCPAPL.CODIGO = PCPFT2.APLICACAO) LEFT JOIN " + T("PCPFT3") +
          " PCPFT3 ON (PCPFT3.CODIGO = PCPFT2.CODIGO AND PCPFT3.ID = PCPFT2.ID) LEFT JOIN " + T("MAT_PRECO") +
          " MAT_PRECO ON (MAT_PRECO.CODIGO = MATERIAL.CODIGO) LEFT JOIN " + T("CADCOR") +
          " CADCOR ON (CADCOR.COR = PCPFT3.COR_I) WHERE PCPFT2.CODIGO = :P ORDER BY PCPFT2.ID, PCPFT2.INSUMO, "
          "PCPFT3.COR",
      {{"P", produto}});
  for (size_t i = 0; i < linhas.size();) {
    const auto& l = linhas[i];
    const double id = Numero(l[0]);
    for (auto& d : dados) d.corI = d.descCorI = "";
    const String tipo = Trim(Texto(l[3]));
    String desc, unid;
    if (tipo == "M") {
      desc = Texto(l[4]);
      unid = Texto(l[5]);
    } else if (tipo == "P") {
      desc = Texto(l[6]);
      unid = Texto(l[7]);
    }
    for (; i < linhas.size() && Numero(linhas[i][0]) == id; ++i)
      for (auto& d : dados)
        if (d.corP == Trim(Texto(linhas[i][14]))) {
          d.corI = Trim(Texto(linhas[i][15]));
          d.descCorI = Trim(Texto(linhas[i][16]));
        }
    String coresI, coresP;
    std::vector<String> descI, descP;
    for (auto& d : dados) {
      coresI += Preenche(d.corI, 7);
      coresP += Preenche(d.corP, 7);
      descI.push_back(Preenche(Copy(d.descCorI, 1, 8), 8));
      descP.push_back(Preenche(Copy(d.descCorP, 1, 8), 8));
    }
    TbTemp->AppendRecordValues({Trim(Texto(l[1])), Trim(Texto(l[2])), desc, Trim(Texto(l[8])), Numero(l[9]), Trim(unid),
                                Texto(l[10]), Trim(Texto(l[12])), Trim(Texto(l[11])), Numero(l[13]), coresI,
                                Junta(descI), coresP, Junta(descP), String(), int64_t(id)});
  }
  TbTemp->SetIndexFieldNames("ID;PRODUTO;CODIGO;APLICACAO;PARTE;FAIXA");
  TbTemp->First();

  // Header.
  Abre(QryRelatorio,
       "SELECT " + cabecalho + ", PRODUTO.ETIQUETA, ETQ_PROD.DESCRICAO AS DESC_ETQ, 'NSNS' AS OPCOES FROM " +
           T("PRODUTO") + " PRODUTO LEFT JOIN " + T("COLECAO") +
           " COLECAO ON (COLECAO.CODIGO = PRODUTO.COLECAO) "
           "LEFT JOIN " +
           T("ETQ_PROD") + " ETQ_PROD ON (ETQ_PROD.CODIGO = PRODUTO.ETIQUETA) LEFT JOIN " + T("ENTIDADE") +
           " CLIENTE ON (CLIENTE.CODCLI = PRODUTO.CODCLI) WHERE PRODUTO." + chave + " = :P",
       produto);

  if (TVXTable* p = Tabela->TabelaPorNome("tbProduto")) {
    p->SetFiltered(false);
    p->SetFilter("CODIGO = " + Funcoes::Aspas(produto) + " OR PROTOTIPO = " + Funcoes::Aspas(produto));
    p->SetFiltered(true);
  }

  // Process flow.
  Recria(tbFluxo, {{"Fluxo", ftString, 3},
                   {"DescFluxo", ftString, 150},
                   {"Setor", ftString, 4},
                   {"DescSetor", ftString, 100},
                   {"Ordem", ftInteger, 0},
                   {"Parte", ftString, 2},
                   {"DescParte", ftString, 100}});
  for (auto& f : Fichas::Abre("SELECT FLUXO.CODIGO, ROTEIRO.DESCRICAO, FLUXO.SETOR, FLUXO.DESCRICAO, FLUXO.ORDEM, "
                              "PRO_FLUXO.PARTE, APL.DESCRICAO FROM " +
                                  T("FLUXO") + " FLUXO INNER JOIN " + T("PRO_FLUXO") +
                                  " PRO_FLUXO ON (PRO_FLUXO.FLUXO = FLUXO.CODIGO) INNER JOIN " + T("TIPO_APL") +
                                  " APL ON (APL.CODIGO = PRO_FLUXO.PARTE) LEFT JOIN " + T("ROTEIRO") +
                                  " ROTEIRO ON (ROTEIRO.CODIGO = FLUXO.CODIGO AND ROTEIRO.ORDEM = 0) WHERE PRO_FLUXO.CODIGO = :P"
                                  " ORDER BY FLUXO.ORDEM, PRO_FLUXO.PARTE",
                              {{"P", produto}}))
    tbFluxo->AppendRecordValues({Trim(Texto(f[0])), Texto(f[1]), Trim(Texto(f[2])), Texto(f[3]), int64_t(Numero(f[4])),
                                 Trim(Texto(f[5])), Texto(f[6])});
  tbFluxo->First();

  Abre(QryCor,
       "SELECT DISTINCT PCPFT3.COR, CADCOR.DESCRICAO FROM " + T("PCPFT3") + " PCPFT3 INNER JOIN " + T("CADCOR") +
           " CADCOR ON (CADCOR.COR = PCPFT3.COR_I) WHERE PCPFT3.CODIGO = :P",
       produto);
  Abre(QryCorProd,
       "SELECT DISTINCT CADCOR.COR, CADCOR.DESCRICAO FROM " + T("PA_ITEN") + " PA_ITEN LEFT JOIN " + T("CADCOR") +
           " CADCOR ON (CADCOR.COR = PA_ITEN.COR) WHERE PA_ITEN.CODIGO = :P",
       produto);
}
