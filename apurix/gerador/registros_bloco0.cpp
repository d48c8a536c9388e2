// The master records of block 0 (participants, units, items, conversions, natures, texts and
// observations), each created once per file.
#include "frm_apurix.h"
#include "funcao.h"
#include "vcl/db.h"

namespace apurix {

using namespace vcl;

bool TFrmApurix::Locate2(const String& sBloco, const String& sValorChave, bool pbGrava) {
  String chave = AnsiUpperCase(sBloco + sValorChave);
  if (slLocate2.count(chave)) return true;
  if (pbGrava) slLocate2.insert(std::move(chave));
  return false;
}

namespace {
String IEDe(const String& inscricao) {
  const String ie = LimpaTexto(inscricao);
  return UpperCase(Trim(ie)) == "ISENTO" ? String() : ie;
}
int CodMun(const String& s) { return int(StrToIntDef(Trim(s), 0)); }
}  // namespace

void TFrmApurix::Grava0150(const String& sCodCli, const String& sNome, const String& sCod_Pais, const String& sCNPJ,
                           const String& sInscricao, const String& sSuframa, const String& sEndereco,
                           const String& sNum_End, const String& sComplemento, const String& sBairro,
                           const String& sTipo_Cli, const String& sCodMun) {
  if (Locate2("0150", sCodCli, true)) return;
  auto* r = SPED->Bloco_0()->Registro0150New();
  r->COD_PART = sCodCli;
  r->NOME = sNome;
  r->COD_PAIS = sCod_Pais;
  if (sTipo_Cli == "2") r->CNPJ = LimpaTexto(sCNPJ);
  else r->CPF = LimpaTexto(sCNPJ);
  r->IE = IEDe(sInscricao);
  r->COD_MUN = CodMun(sCodMun);
  r->SUFRAMA = LimpaTexto(sSuframa);
  r->ENDERECO = sEndereco;
  r->NUM = sNum_End;
  r->COMPL = sComplemento;
  r->BAIRRO = sBairro;
}

void TFrmApurix::Grava0190(const String& sUnidade, const String& sDescricao) {
  if (Locate2("0190", sUnidade, true)) return;
  auto* r = SPED->Bloco_0()->Registro0190New();
  r->UNID = Trim(sUnidade);
  const String d = Trim(sDescricao);
  r->DESCR = (!d.empty() && d != Trim(sUnidade)) ? d : Trim("Descricao " + sUnidade);
}

TEfdTipoItem TFrmApurix::TipoItem(const String& sCodigo, const String& sTipFat) {
  static const TEfdTipoItem tipos[] = {tiMercadoriaRevenda, tiMateriaPrima,       tiEmbalagem,       tiProdutoProcesso,
                                       tiProdutoAcabado,    tiSubproduto,         tiProdutoIntermediario,
                                       tiMaterialConsumo,   tiAtivoImobilizado,   tiServicos,        tiOutrosInsumos};
  const String codigo = Trim(sTipFat) == "T" ? String("04") : sCodigo;
  for (int i = 0; i <= 10; ++i)
    if (codigo == PadLeft(IntToStr(i), 2, U'0')) return tipos[i];
  return tiOutras;
}

TEfdIndFrt TFrmApurix::TipoFrete(const String& sCodigo) {
  if (sCodigo == "1") return tfPorContaEmitente;
  if (sCodigo == "2") return tfPorContaDestinatario;
  if (sCodigo == "3") return tfPorContaTerceiros;
  if (sCodigo == "5") return tfProprioPorContaRemetente;
  if (sCodigo == "6") return tfProprioPorContaDestinatario;
  return tfSemCobrancaFrete;
}

void TFrmApurix::Grava0200(const String& sProduto, const String& sBarra) {
  if (Locate2("0200", sProduto, true)) return;
  auto* r = SPED->Bloco_0()->Registro0200New();
  r->COD_ITEM = sProduto;
  r->DESCR_ITEM = Trim(S("DESCRICAO"));
  const String tipo = S("TIPO_IT"), tipFat = S("TIPFAT");
  auto aliquota = [&](const char* coluna) {
    TField* f = Campo(coluna);
    return f->IsNull() ? TEfdVariant::Null() : TEfdVariant(f->AsFloat());
  };
  auto codSped = [&](const char* proprio) {
    const String c = S(proprio);
    return TipoItem(c.empty() ? S("CODSPED") : c, tipFat);
  };
  if (tipo == "M") {
    r->UNID_INV = S("UNIDADE_MAT");
    r->TIPO_ITEM = codSped("CODSPED_MAT");
    r->COD_NCM = LimpaTexto(S("NCM_MAT"));
    r->COD_GEN = Copy(S("NCM_MAT"), 1, 2);
    r->ALIQ_ICMS = aliquota("ICMS_ITEM_MAT");
    Grava0190(S("UNIDADE_MAT"), S("DESC_UNIDADE_MAT"));
  } else if (tipo == "S") {
    r->UNID_INV = S("UNIDADE_SERV");
    r->TIPO_ITEM = codSped("CODSPED_SERV");
    r->ALIQ_ICMS = aliquota("ICMS_ITEM_SERV");
    Grava0190(S("UNIDADE_SERV"), S("DESC_UNIDADE_SERV"));
  } else {
    if (Length(sBarra) == 13) r->COD_BARRA = sBarra;
    r->UNID_INV = S("UNIDADE_PROD");
    r->TIPO_ITEM = codSped("CODSPED_PROD");
    const String ncm = tipFat == "T" ? S("NCM") : S("NCM_PROD");
    r->COD_NCM = LimpaTexto(ncm);
    r->COD_GEN = Copy(ncm, 1, 2);
    r->ALIQ_ICMS = aliquota("ICMS_ITEM_PROD");
    Grava0190(S("UNIDADE_PROD"), S("DESC_UNIDADE_PROD"));
  }
}

void TFrmApurix::Grava0220(const String& sCodigo, const String& sUnidadeComercial, const String& sUnidadeM,
                           const String& sUnidadeP, const String& sUnidadeS, const String& sTipo, double vFator) {
  const String tipo = UpperCase(sTipo);
  const String propria = tipo == "M" ? sUnidadeM : tipo == "S" ? sUnidadeS : sUnidadeP;
  if (sUnidadeComercial == propria) return;
  if (Locate2("0220", sCodigo + ";" + sUnidadeComercial, true)) return;
  TBloco_0& b0 = *SPED->Bloco_0();
  auto& itens = b0.Registro0001()->Registro0200;
  TRegistro0220* r = nullptr;
  for (int i = 0; i < itens.Count() && !r; ++i)
    if (itens.Items(i)->COD_ITEM == sCodigo) r = itens.Items(i)->Registro0220.New();
  if (!r) r = b0.Registro0220New();
  r->UNID_CONV = Trim(sUnidadeComercial);
  r->FAT_CONV = vFator;
}

void TFrmApurix::Grava0400(const String& sCFOP) {
  if (Locate2("0400", sCFOP, true)) return;
  auto* r = SPED->Bloco_0()->Registro0400New();
  r->COD_NAT = sCFOP;
  r->DESCR_NAT = Trim(S("DESC_NAT"));
}

void TFrmApurix::Grava0450(const String& TipoNatureza) {
  if (Locate2("0450", TipoNatureza, true)) return;
  static const std::pair<const char*, const char*> textos[] = {
      {"V", "VOZUV/COMPRA"}, {"D", "DEVOLUÇÃO DE MERCADORIA"}, {"R", "RETORNO/REMESSA"}, {"C", "CONSIGNAÇÃO"},
      {"A", "ANTECIPAÇÃO"},  {"S", "SERVIÇO"},                 {"B", "BONIFICAÇÃO/BRINDES"},
      {"I", "IMPOSTO COMPLEMENTAR"}};
  auto* r = SPED->Bloco_0()->Registro0450New();
  r->COD_INF = TipoNatureza;
  for (const auto& [codigo, texto] : textos)
    if (TipoNatureza == codigo) r->TXT = texto;
}

void TFrmApurix::Grava0460(const String& sOBS) {
  if (Locate2("0460", sOBS, true)) return;
  auto* r = SPED->Bloco_0()->Registro0460New();
  r->COD_OBS = sOBS;
  r->TXT = "Observação Ajuste de ICMS";
}

}  // namespace apurix
