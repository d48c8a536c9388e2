// Block H: the stock inventory of one date, with the items and participants it names in block 0.
#include <memory>

#include "VXQuery.h"
#include "frm_apurix.h"
#include "funcao.h"
#include "vcl/eventloop.h"

namespace apurix {

using namespace vcl;

TEfdIndProp TFrmApurix::TipoPosse(const String& sIndProp) {
  if (Trim(sIndProp).empty()) return piInformante;
  switch (sIndProp[0]) {
    case '1': return piInformanteNoTerceiro;
    case '2': return piTerceiroNoInformante;
    default: return piInformante;  // "0" and any code the layout does not know
  }
}

void TFrmApurix::BuscaInventario() {
  const String participante =
      "ENTIDADE.CODCLI, ENTIDADE.NOME, ENTIDADE.COD_PAIS, ENTIDADE.CNPJ, ENTIDADE.INSCRICAO, ENTIDADE.SUFRAMA, "
      "ENTIDADE.ENDERECO, ENTIDADE.NUM_END, ENTIDADE.COMPLEMENTO, ENTIDADE.BAIRRO, ENTIDADE.TIPO, CIDADE.COD_CID";
  const String posse =
      "CASE WHEN COALESCE(TRIM(INVENTARIO.IND_PROP), '') <> '' THEN INVENTARIO.IND_PROP "
      "WHEN COALESCE(TRIM(INVENTARIO.CODCLI), '') = '' THEN '0' ELSE '1' END";
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  Abre(*q,
       {"SELECT INVENTARIO.CODIGO, MAX(INVENTARIO.DESCRICAO) AS DESCRICAO, MAX(INVENTARIO.DT_MES) AS DT_MES,",
        "CASE WHEN COALESCE(MAX(UNIDADE.ABREVIACAO), '') <> '' THEN MAX(UNIDADE.ABREVIACAO) "
        "ELSE MAX(INVENTARIO.UNIDADE) END AS UNIDADE,",
        "MAX(UNIDADE.DESCRICAO) AS DESC_UNIDADE, SUM(INVENTARIO.VALOR) AS VALOR, SUM(INVENTARIO.QTDE) AS QTDE,",
        "MAX(CADFLUXO.TIPO) AS TIPO, MAX(INVENTARIO.CONTA) AS CONTA,",
        "MAX(PRODUTO.CODSPED) AS CODSPED, MAX(PRODUTO.ICMS) AS ICMS, MAX(TABFIS.DESCRICAO) AS NCM,",
        "MAX(MATERIAL.CODSPED) AS CODSPED_MAT, 17 AS ICMS_MAT, MAX(TABFIS_MAT.DESCRICAO) AS NCM_MAT,",
        "MAX(SERVICO.CODSPED) AS CODSPED_SERV, 0 AS ICMS_SERV,",
        "INVENTARIO.CODCLI, CADFLUXO.CODSPED AS CODSPED_FLX, TABSPED.DESCRICAO AS DESC_SPED,",
        posse + " AS IND_PROP,",
        "ENTIDADE.CODCLI AS CODCLI_PART, ENTIDADE.NOME, ENTIDADE.COD_PAIS, ENTIDADE.CNPJ, ENTIDADE.INSCRICAO, "
        "ENTIDADE.SUFRAMA, ENTIDADE.ENDERECO, ENTIDADE.NUM_END, ENTIDADE.COMPLEMENTO, ENTIDADE.BAIRRO, "
        "ENTIDADE.TIPO AS TIPO_CLI, CIDADE.COD_CID AS CODMUN",
        "FROM " + DBLocalECF("INVENTARIO") + " INVENTARIO",
        "LEFT JOIN " + DBLocalECF("CADFLUXO") + " CADFLUXO ON (INVENTARIO.SETOR = CADFLUXO.CODIGO)",
        "LEFT JOIN " + DBLocalECF("PRODUTO") + " PRODUTO ON (INVENTARIO.CODIGO = PRODUTO.CODIGO)",
        "LEFT JOIN " + DBLocalECF("MATERIAL") + " MATERIAL ON (INVENTARIO.CODIGO = MATERIAL.CODIGO)",
        "LEFT JOIN " + DBLocalECF("SERVICO") + " SERVICO ON (INVENTARIO.CODIGO = SERVICO.CODIGO)",
        "LEFT JOIN " + DBLocalECF("UNIDADE") + " UNIDADE ON (INVENTARIO.UNIDADE = UNIDADE.UNIDADE)",
        "LEFT JOIN " + DBLocalECF("GRUPO_MA") + " GRUPO_MA ON (MATERIAL.GRUPO = GRUPO_MA.CODIGO)",
        "LEFT JOIN " + DBLocalECF("TABFIS") + " TABFIS ON (PRODUTO.CODFIS = TABFIS.CODIGO)",
        "LEFT JOIN " + DBLocalECF("TABFIS") + " TABFIS_MAT ON (MATERIAL.CODFIS = TABFIS_MAT.CODIGO)",
        "LEFT JOIN " + DBLocalECF("TABSPED") + " TABSPED ON (CADFLUXO.CODSPED = TABSPED.CODIGO)",
        "LEFT JOIN " + DBLocalECF("ENTIDADE") + " ENTIDADE ON (INVENTARIO.CODCLI = ENTIDADE.CODCLI)",
        "LEFT JOIN " + DBLocalECF("CADCEP") + " CEP ON (ENTIDADE.CEP = CEP.CEP)",
        "LEFT JOIN " + DBLocalECF("CIDADE") + " CIDADE ON (CEP.COD_CID = CIDADE.COD_CID)",
        "WHERE INVENTARIO.DT_MES = " + AspasSimples(FormatDateTime("mm/dd/yyyy", DtInv->Date())),
        "AND (CADFLUXO.INVENTARIO <> 'N' OR CADFLUXO.INVENTARIO IS NULL)",
        "GROUP BY INVENTARIO.CODIGO, CADFLUXO.CODSPED, TABSPED.DESCRICAO, INVENTARIO.CODCLI, " + posse + ", " +
            participante,
        "ORDER BY INVENTARIO.CODIGO"});
  auto c = [&q](const char* n) { return q->FieldByName(n)->AsString(); };
  auto f = [&q](const char* n) { return q->FieldByName(n)->AsFloat(); };

  ProgressBar2->SetMin(0);
  ProgressBar2->SetMax(q->RecordCount());
  ProgressBar2->SetPosition(0);
  double total = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    total += f("VALOR");
    vcl::ProcessMessages();
    ProgressBar2->StepIt();
  }
  if (q->IsEmpty()) return;

  TBloco_H& h = *SPED->Bloco_H();
  h.RegistroH001New()->IND_MOV = imComDados;
  q->Last();
  auto* h005 = h.RegistroH005New();
  h005->DT_INV = q->FieldByName("DT_MES")->AsDateTime();
  h005->VL_INV = Currency(total);
  h005->MOT_INV = miFinalPeriodo;
  if (total == 0) return;

  ProgressBar2->SetPosition(0);
  for (q->First(); !q->Eof(); q->Next()) {
    const String setorSped = Trim(c("CODSPED_FLX"));
    const String codigo = setorSped.empty() ? c("CODIGO") : c("CODIGO") + "-" + setorSped;
    const String descricao =
        setorSped.empty() ? Trim(c("DESCRICAO")) : Trim(c("DESCRICAO")) + "-" + Trim(c("DESC_SPED"));
    const double qtde = f("QTDE"), valor = f("VALOR");
    auto* r = h.RegistroH010New();
    r->COD_ITEM = codigo;
    r->UNID = c("UNIDADE");
    r->QTD = qtde;
    r->VL_UNIT = qtde != 0 ? StrToFloat(FormatFloat("0.000000", valor / qtde)) : 0;
    r->VL_ITEM = Currency(valor);
    r->IND_PROP = TipoPosse(c("IND_PROP"));
    const String codCli = c("CODCLI");
    if (!codCli.empty()) {
      r->COD_PART = codCli;
      Grava0150(codCli, c("NOME"), c("COD_PAIS"), c("CNPJ"), c("INSCRICAO"), c("SUFRAMA"), c("ENDERECO"),
                c("NUM_END"), c("COMPLEMENTO"), c("BAIRRO"), c("TIPO_CLI"), c("CODMUN"));
    }
    r->TXT_COMPL = Trim(c("DESCRICAO"));
    // Without an account the field stays empty: a "0" would name an account that no 0500 defines.
    r->COD_CTA = Trim(c("CONTA"));
    r->VL_ITEM_IR = valor;

    if (!Locate2("0200", codigo, true)) {
      auto* i = SPED->Bloco_0()->Registro0200New();
      i->COD_ITEM = codigo;
      i->DESCR_ITEM = Trim(descricao);
      i->UNID_INV = c("UNIDADE");
      const String tipo = c("TIPO");
      if (tipo == "P") {
        i->TIPO_ITEM = TipoItem(c("CODSPED"), "");
        i->COD_NCM = LimpaTexto(c("NCM"));
        i->COD_GEN = Copy(c("NCM"), 1, 2);
        i->ALIQ_ICMS = TEfdVariant(f("ICMS"));
      } else if (tipo == "M") {
        i->TIPO_ITEM = TipoItem(c("CODSPED_MAT"), "");
        i->COD_NCM = LimpaTexto(c("NCM_MAT"));
        i->COD_GEN = Copy(c("NCM_MAT"), 1, 2);
        i->ALIQ_ICMS = TEfdVariant(f("ICMS_MAT"));
      } else if (tipo == "S") {
        i->TIPO_ITEM = TipoItem(c("CODSPED_SERV"), "");
        i->ALIQ_ICMS = TEfdVariant(f("ICMS_SERV"));
      }
      if (tipo == "P" || tipo == "M" || tipo == "S") Grava0190(c("UNIDADE"), c("DESC_UNIDADE"));
    }
    vcl::ProcessMessages();
    ProgressBar2->StepIt();
  }
}

}  // namespace apurix
