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
#include "vcl/paths.h"
#include "vcl/richedit.h"
#include "Funcoes/Arquivos.h"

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

// The colours of the product's parts per product colour; a row whose colour or part is not registered
// is left out.
void TfmProdutoCod::Busca_CombParte() {
  Abre(QryCombParte,
       "SELECT CP.CODIGO, CP.PARTE, TIPO_APL.DESCRICAO AS DESC_PARTE, CP.COR, CADCOR.DESCRICAO AS DESC_COR, "
       "CP.IMAGEM, CP.COMPOSICAO FROM " +
           T("COMB_PARTE") + " CP INNER JOIN " + T("CADCOR") + " CADCOR ON (CADCOR.COR = CP.COR) INNER JOIN " +
           T("TIPO_APL") + " TIPO_APL ON (TIPO_APL.CODIGO = CP.PARTE) WHERE CP.CODIGO = :P",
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

namespace {

// The consumption lines' fields, in the template's order, with their sizes (0: not text).
struct TCampoCons {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
const TCampoCons kCons[] = {
    {"Codigo", ftString, 15},     {"Descricao", ftString, 100}, {"Unidade", ftString, 4},
    {"Consumo", ftFloat, 0},      {"Apl", ftString, 4},         {"DescApl", ftString, 50},
    {"Faixa", ftString, 4},       {"Cor_P", ftString, 200},     {"Cor_M", ftString, 200},
    {"ID", ftInteger, 0},         {"DesCor_P", ftString, 300},  {"DesCor_M", ftString, 300},
    {"Parte", ftString, 2},       {"DescParte", ftString, 100}, {"Setor", ftString, 3},
    {"DescSetor", ftString, 100}, {"Imagem", ftBlob, 0},        {"GrupoAPL", ftString, 50},
    {"Tamanhos", ftString, 150},  {"Composicao", ftString, 100}, {"Cod_Fornec", ftString, 5},
    {"Nome_Fornec", ftString, 80}, {"Observacao", ftMemo, 0},   {"Gramatura", ftString, 3},
    {"Padrao", ftString, 1},      {"Gramatura_Mat", ftFloat, 0}, {"Largura_Mat", ftFloat, 0},
    {"DescCor_P", ftString, 300}, {"DescCor_M", ftString, 300},
};

String Completa(const String& s, size_t n) { return s.size() >= n ? s : s + String(n - s.size(), ' '); }

// The six colour lists of one consumption line.
struct TListasCor {
  String corP, desCorP, descCorP, corM, desCorM, descCorM;
  void Soma(const String& p, const String& descP, const String& m, const String& descM) {
    corP += Completa(p, 8) + " - ";
    desCorP += Completa(Copy(descP, 1, 8), 8) + " - ";
    descCorP += Completa(Copy(descP, 1, 15), 15) + " - ";
    corM += Completa(m, 8) + " - ";
    desCorM += Completa(Copy(descM, 1, 8), 8) + " - ";
    descCorM += Completa(Copy(descM, 1, 15), 15) + " - ";
  }
};

}  // namespace

// One row per line of the product's consumption sheet, with the colours of the product it is used in
// (inactive colours left out) and of the material, ordered by sector and material.
void TfmProdutoCod::Busca_Consumos() {
  if (TbCons->Active()) TbCons->Close();
  TbCons->FieldDefs().Clear();
  for (const TCampoCons& c : kCons) TbCons->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  TbCons->CreateDataSet();
  const String p = Codigo();
  const auto linhas = Produtos::Abre(
      "SELECT DISTINCT F2.INSUMO, M.DESCRICAO, M.UNIDADE, F2.CONSUMO, F3.COR, F3.COR_I, F2.FAIXA, F2.ID, "
      "F2.APLICACAO, APL.DESCRICAO AS DESCAPL, F2.PARTE, TA.DESCRICAO AS DESCPARTE, F2.SETOR, "
      "CF.DESCRICAO AS DESCSETOR, APL.TIPO, M.COMPOSICAO, M.CODCLI, E.NOME, "
      "CAST(SUBSTRING(M.OBSERVACAO FROM 1 FOR 4000) AS VARCHAR(4000)) AS OBSERVACAO, TI.GRAMATURA, PF.PADRAO, "
      "M.GRAMATURA AS GRAMATURA_MAT, M.LARGURA AS LARGURA_MAT, P.DESCRICAO AS DESC_PROD, P.UNIDADE AS UN_PROD, "
      "F2.TIPO AS TIPO_PCPFT, CP.DESCRICAO AS DESC_COR_P, CM.DESCRICAO AS DESC_COR_M FROM " +
          T("PCPFT2") + " F2 LEFT JOIN " + T("PCPFT3") +
          " F3 ON (F3.CODIGO = F2.CODIGO AND F3.INSUMO = F2.INSUMO AND F3.APLICACAO = F2.APLICACAO AND "
          "F3.FAIXA = F2.FAIXA AND F3.ID = F2.ID) LEFT JOIN " +
          T("MATERIAL") + " M ON (M.CODIGO = F2.INSUMO AND F2.TIPO = 'M') LEFT JOIN " + T("PRODUTO") +
          " P ON (P.CODIGO = F2.INSUMO AND F2.TIPO = 'P') LEFT JOIN " + T("PCPAPL") +
          " APL ON (APL.CODIGO = F2.APLICACAO) LEFT JOIN " + T("TIPO_APL") + " TA ON (TA.CODIGO = F2.PARTE) LEFT JOIN " +
          T("CADFLUXO") + " CF ON (CF.CODIGO = F2.SETOR) LEFT JOIN " + T("ENTIDADE") +
          " E ON (E.CODCLI = M.CODCLI) LEFT JOIN " + T("CADMATTI") + " TI ON (TI.CODIGO2 = F2.INSUMO) LEFT JOIN " +
          T("PRO_FLUXO") + " PF ON (PF.CODIGO = F2.CODIGO AND PF.PARTE = F2.PARTE) LEFT JOIN " + T("CADCOR") +
          " CP ON (CP.COR = F3.COR) LEFT JOIN " + T("CADCOR") +
          " CM ON (CM.COR = F3.COR_I) WHERE F2.CODIGO = :P ORDER BY F2.INSUMO, F2.APLICACAO, F2.FAIXA, F2.ID, F3.COR",
      {{"P", Variant(p)}});
  TListasCor listas;
  for (size_t i = 0; i < linhas.size(); ++i) {
    const auto& l = linhas[i];
    const String cor = Texto(l[4]);
    if (!cor.empty()) {
      const String ativo = Primeiro("SELECT ATIVO FROM " + T("PA_ITEN") + " WHERE CODIGO = :P AND COR = :C",
                                    {{"P", Variant(p)}, {"C", Variant(cor)}});
      if (ativo != "N") listas.Soma(cor, Texto(l[26]), Texto(l[5]), Texto(l[27]));
    }
    const bool fim = i + 1 == linhas.size() || Texto(linhas[i + 1][0]) != Texto(l[0]) ||
                     Texto(linhas[i + 1][6]) != Texto(l[6]) || Texto(linhas[i + 1][8]) != Texto(l[8]) ||
                     Texto(linhas[i + 1][7]) != Texto(l[7]);
    if (!fim) continue;
    const bool material = Texto(l[25]) == "M";
    String tamanhos = "*";
    String colunas;
    for (int k = 1; k <= 24; ++k) colunas += String(k > 1 ? ", " : "") + "TAM" + (k < 10 ? "0" : "") + std::to_string(k);
    for (const auto& t :
         Produtos::Abre("SELECT " + colunas + " FROM " + T("PCPFAIXA") + " WHERE FAIXA = :F", {{"F", l[6]}}, 1))
      for (const Variant& tam : t)
        if (!Trim(Texto(tam)).empty()) tamanhos += Trim(Texto(tam)) + "*";
    String imagem;
    try {
      imagem = ReadFileBytes(Funcoes::BuscaArquivo(Texto(l[0]), "", Funcoes::tpMaterial));
    } catch (const std::exception&) {
    }
    const std::pair<const char*, Variant> valores[] = {
        {"Codigo", l[0]}, {"Descricao", material ? l[1] : l[23]}, {"Unidade", material ? l[2] : l[24]},
        {"Consumo", l[3]}, {"Faixa", l[6]}, {"Apl", l[8]}, {"DescApl", l[9]}, {"Parte", l[10]},
        {"DescParte", l[11]}, {"Setor", l[12]}, {"DescSetor", l[13]}, {"GrupoAPL", l[14]},
        {"Tamanhos", Variant(tamanhos)}, {"Cor_P", Variant(listas.corP)}, {"DesCor_P", Variant(listas.desCorP)},
        {"DescCor_P", Variant(listas.descCorP)}, {"Cor_M", Variant(listas.corM)},
        {"DesCor_M", Variant(listas.desCorM)}, {"DescCor_M", Variant(listas.descCorM)}, {"ID", l[7]},
        {"Cod_Fornec", l[16]}, {"Nome_Fornec", l[17]}, {"Observacao", l[18]}, {"Gramatura", l[19]},
        {"Padrao", l[20]}, {"Largura_Mat", l[22]}, {"Gramatura_Mat", l[21]}, {"Imagem", Variant(imagem)},
        {"Composicao", l[15]}};
    TbCons->Append();
    for (const auto& [nome, valor] : valores) {
      TField* f = TbCons->FieldByName(nome);
      if (valor.IsNull()) continue;
      if (f->DataType() == ftFloat)
        f->SetAsFloat(Numero(valor));
      else if (f->DataType() == ftInteger)
        f->SetAsInteger(int(Numero(valor)));
      else
        f->SetAsString(f->Size() > 0 ? Copy(Texto(valor), 1, f->Size()) : Texto(valor));
    }
    TbCons->Post();
    listas = {};
  }
  TbCons->SetIndexFieldNames("Setor;Codigo");
  TbCons->First();
}

// The product's process sequence step by step, the same steps machine by machine, and its
// micro-operations.
void TfmProdutoCod::Busca_Tempos() {
  const String inicio =
      "SELECT PCPSEQPROC.ORDEM, PCPSEQPROC.OPERACAO, OPERACAO.DESCRICAO, OPERACAO.TEMPO, OPERACAO.MAQUINA, "
      "MAQUINA.DESCRICAO AS DESC_MAQ, PCPSEQPROC.PERC, PCPSEQPROC.COMPLEMENTO, OPERACAO.PARTE, "
      "TIPO_APL.DESCRICAO AS DESCPARTE, PCPSEQPROC.COMPRI, ";
  const String juncoes = " FROM " + T("PCPSEQPROC") + " PCPSEQPROC LEFT JOIN " + T("OPERACAO") +
                         " OPERACAO ON (OPERACAO.CODIGO = PCPSEQPROC.OPERACAO) LEFT JOIN " + T("TIPO_APL") +
                         " TIPO_APL ON (TIPO_APL.CODIGO = OPERACAO.PARTE) LEFT JOIN " + T("MAQUINA") +
                         " MAQUINA ON (MAQUINA.MAQUINA = OPERACAO.MAQUINA)";
  const Parametros p{{"P", Variant(Codigo())}};
  Abre(QryTempos,
       inicio +
           "MAQUINA.SETOR AS MAQ_SETOR, SETOR_MAQ.DESCRICAO AS MAQ_DESC_SETOR, SETOR_MAQ.CUSTO AS MAQ_CUSTO, "
           "PCPSEQPROC.GRUPO AS SETOR, SETOR.DESCRICAO AS DESC_SETOR, SETOR.CUSTO, OPERACAO.OBS, OPERACAO.OBSERVACAO, "
           "OPERACAO.COMPRI AS COMPRI_OPER, OPERACAO.TEMPO_TOTAL, OPERACAO.CUSTO AS CUSTO_OPER, "
           "PCPSEQPROC.PARTE AS PARTE_PCP, TIPO_APL_PCP.DESCRICAO AS DESC_PARTE_PCP, MAQUINA.TOLERANCIA, "
           "MAQUINA.OBSERVACAO AS OBS_MAQ" +
           juncoes + " LEFT JOIN " + T("CADFLUXO") + " SETOR_MAQ ON (SETOR_MAQ.CODIGO = MAQUINA.SETOR) LEFT JOIN " +
           T("CADFLUXO") + " SETOR ON (SETOR.CODIGO = PCPSEQPROC.GRUPO) LEFT JOIN " + T("TIPO_APL") +
           " TIPO_APL_PCP ON (TIPO_APL_PCP.CODIGO = PCPSEQPROC.PARTE) WHERE PCPSEQPROC.PRODUTO = :P "
           "ORDER BY PCPSEQPROC.ORDEM",
       p);
  Abre(QryMaq,
       inicio + "MAQUINA.TOLERANCIA, MAQUINA.OBSERVACAO AS OBS_MAQ" + juncoes +
           " WHERE PCPSEQPROC.PRODUTO = :P ORDER BY OPERACAO.MAQUINA",
       p);
  // Each step with the micro-operations of its operation's breakdown (one row when it has none).
  Abre(QryMicroOper,
       "SELECT PCPSEQPROC.ORDEM, PCPSEQPROC.OPERACAO AS COD_OPER, OPERACAO.DESCRICAO AS DESC_OPER, "
       "PCPSEQPROC.PARTE, SUBOPERACAO.CODIGO AS COD_MICROOPER, MICROOPERACAO.DESCRICAO AS DESC_MICROOPER, "
       "SUBOPERACAO.MAQ, SUBOPERACAO.QTDE, MICROOPERACAO.TEMPO, SUBOPERACAO.FREQ FROM " +
           T("PCPSEQPROC") + " PCPSEQPROC LEFT JOIN " + T("OPERACAO") +
           " OPERACAO ON (OPERACAO.CODIGO = PCPSEQPROC.OPERACAO) LEFT JOIN " + T("SUBOPERACAO") +
           " SUBOPERACAO ON (SUBOPERACAO.OPERACAO = PCPSEQPROC.OPERACAO) LEFT JOIN " + T("MICROOPERACAO") +
           " MICROOPERACAO ON (MICROOPERACAO.CODIGO = SUBOPERACAO.CODIGO) WHERE PCPSEQPROC.PRODUTO = :P "
           "ORDER BY PCPSEQPROC.ORDEM, PCPSEQPROC.OPERACAO",
       p);
}

// The label composition: each flow part of the product crossed with its first-quality colours, with
// the part's colour and composition where the colour map of the parts has them.
void TfmProdutoCod::Comp_Etq() {
  Abre(QryEtq,
       "SELECT DISTINCT PF.PARTE, TIPO_APL.DESCRICAO AS DESCPARTE, IT.COR, CP.DESCRICAO AS DESCCORPROD, "
       "CB.COR_PARTE, CC.DESCRICAO AS DESCCORPARTE, CB.COMPOSICAO FROM " +
           T("PRO_FLUXO") + " PF INNER JOIN " + T("PA_ITEN") +
           " IT ON (IT.CODIGO = PF.CODIGO AND IT.TIPO = '1') LEFT JOIN " + T("TIPO_APL") +
           " TIPO_APL ON (TIPO_APL.CODIGO = PF.PARTE) LEFT JOIN " + T("CADCOR") +
           " CP ON (CP.COR = IT.COR) LEFT JOIN " + T("COMB_PARTE") +
           " CB ON (CB.CODIGO = PF.CODIGO AND CB.COR = IT.COR AND CB.PARTE = PF.PARTE) LEFT JOIN " + T("CADCOR") +
           " CC ON (CC.COR = CB.COR_PARTE) WHERE PF.CODIGO = :P ORDER BY PF.PARTE, IT.COR, CB.COR_PARTE",
       {{"P", Variant(Codigo())}});
}

// The subcontractors that make the product, per sector and part.
void TfmProdutoCod::BuscaTerceiros() {
  Abre(QryTerceiros,
       "SELECT FACPROD.CODCLI, ENTIDADE.NOME, FACPROD.PRINCIPAL, FACPROD.SETOR, CADFLUXO.DESCRICAO AS DESC_SETOR, "
       "FACPROD.PARTE, TIPO_APL.DESCRICAO AS DESC_PARTE, FACPROD.OBS FROM " +
           T("FAC_PROD") + " FACPROD LEFT JOIN " + T("ENTIDADE") +
           " ENTIDADE ON (ENTIDADE.CODCLI = FACPROD.CODCLI) LEFT JOIN " + T("CADFLUXO") +
           " CADFLUXO ON (CADFLUXO.CODIGO = FACPROD.SETOR) LEFT JOIN " + T("TIPO_APL") +
           " TIPO_APL ON (TIPO_APL.CODIGO = FACPROD.PARTE) WHERE FACPROD.PRODUTO = :P",
       {{"P", Variant(Codigo())}});
}

void TfmProdutoCod::QryEtpAfterScroll(TDataSet*) {
  if (!TbImagens->Active() || !QryEtp->Active() || QryEtp->IsEmpty()) return;
  TbImagens->Locate("Codigo", Variant(Trim(QryEtp->FieldByName("CODIGO")->AsString())));
}

void TfmProdutoCod::prReportUnknownVariable(TObject*, const String& VarName, Variant& Value, bool& IsProcessed) {
  if (SameText(VarName, "vUsuario"))
    Value = Variant(Funcoes::vUsuario);
  else if (SameText(VarName, "MmHistorico"))
    Value = Variant(MmHistorico->Text());
  else
    Value = Variant(String());
  IsProcessed = true;
}
