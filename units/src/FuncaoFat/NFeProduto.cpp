// The NF-e item: product data with the apportioned header amounts, and the special groups (export,
// fuel, medicine, vehicle, import, FCI number, place of export).
#include "FuncaoFat/Fci.h"
#include "FuncaoFat/FormataNFe.h"
#include "FuncaoFat/NFe.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Digitos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Negocio.h"
#include "Funcoes/Sql.h"
#include "NFeMonta.h"
#include "vcl/db.h"

namespace FuncaoFat {

using namespace Funcoes;
using namespace Funcoes::negocio;

String ObsProdutoNFe(const String& Fatura, const String& Obs, const String& Descricao, int Ordem) {
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT DESCRICAO FROM " + DBLocal("NOTAITEN") +
                        " WHERE FATURA = :F AND EMPENHO = 'O' AND ORD_PED = :O ORDER BY ORDEM",
                    {{"F", Fatura}, {"O", Ordem}});
  String texto;
  for (size_t i = 0; i < r.Linhas.size(); ++i)
    texto += (i ? "\\" : "") + (r.Linhas[i][0].IsNull() ? String() : r.Linhas[i][0].AsString());
  if (!vcl::Trim(Obs).empty()) texto += "\\" + Obs;
  const String resto = vcl::Copy(Descricao, 121, 80);
  if (!vcl::Trim(resto).empty()) texto += "\\" + resto;
  return vcl::Trim(LimpaCaracterNFe(vcl::StringReplace(texto, "\r\n", "\\"), false));
}

namespace nfe {

namespace {

String TextoDe(const bd::Resultado& r, size_t coluna = 0) {
  return r.Vazio() || r.Linhas[0][coluna].IsNull() ? String() : r.Linhas[0][coluna].AsString();
}

bool Prefixo789(const String& s, int inicio) {
  const String p = vcl::Copy(s, inicio, 3);
  return p == "789" || p == "790";
}

void CodigosDeBarras(Contexto& c) {
  Linha& l = c.linha;
  String cEAN = "SEM GTIN", cEANTrib = "SEM GTIN";
  const String proprio = Digitos(l.S("ITEM_BARRA"));
  if (proprio.size() == 13 && Prefixo789(proprio, 1) && Calcula_digito_EAN13(proprio.substr(0, 12)) == proprio)
    cEAN = cEANTrib = proprio;
  const String cliente = Digitos(l.S("ITEM_BARRACLI"));
  if (cliente.size() == 14 && Prefixo789(cliente, 2) && DigitoEAN14(cliente.substr(0, 13)) == cliente.substr(13)) {
    cEAN = cliente;
    cEANTrib = Calcula_digito_EAN13(cliente.substr(1, 12));
  } else if (cliente.size() == 13 && Prefixo789(cliente, 1) &&
             Calcula_digito_EAN13(cliente.substr(0, 12)) == cliente) {
    cEAN = cEANTrib = cliente;
  }
  c.Set("cEAN_I03", cEAN);
  c.Set("cEANTrib_I12", cEANTrib);
}

void QuantidadeTributavel(Contexto& c, const String& cfop) {
  Linha& l = c.linha;
  const double qtdeTrib = l.F("ITEM_QTDE_TRIB");
  if (qtdeTrib != 0) {
    c.Set("qTrib_I14", Ponto(qtdeTrib, 4));
    c.Set("vUnTrib_I14a", Ponto(l.F("ITEM_VALOR") / qtdeTrib, 6));
    return;
  }
  const double qtde = l.F("ITEM_QTDE"), preco = l.F("ITEM_PRECO");
  c.Set("qTrib_I14", Ponto(qtde, 4));
  c.Set("vUnTrib_I14a", Ponto(preco, 6));
  const double porUnidade = l.F("ITEM_UNI_QTDE");
  if (!vcl::Trim(Limpo(l.S("ITEM_UNI_TRIB"))).empty() && porUnidade > 0) {
    c.Set("qTrib_I14", Ponto(porUnidade * qtde, 4));
    c.Set("vUnTrib_I14a", Ponto(preco / porUnidade, 10));
  }
  const double peso = l.F(l.S("ITEM_TIPO_IT") != "P" ? "MATERIAL_PESO" : "PRODUTO_PESO");
  const String unidadeNcm = vcl::UpperCase(Limpo(l.S("ITEM_CLA_FIS_UN")));
  if (peso > 0 && unidadeNcm != vcl::UpperCase(Limpo(l.S("ITEM_UNIDADE"))) && NaturezaExp(cfop) &&
      vcl::UpperCase(l.S("ITEM_CLA_FIS_UN")) == "KG") {
    const double q = qtde * peso;
    c.Set("qTrib_I14", Ponto(q, 4));
    c.Set("vUnTrib_I14a", Ponto(q > 0 ? l.F("ITEM_VALOR") / q : 0, 6));
  }
}

void ReferenciaDoPedido(Contexto& c) {
  Linha& l = c.linha;
  const String pedido = l.S("ITEM_PEDIDO");
  c.Set("xPed_I60", Existe("PEDIDO", "NUMERO", TextoSQL(pedido), &c.db) ? l.S("PEDIDO_PED_CLI") : pedido);
  if (c.Get("xPed_I60").empty()) return;
  const int64_t nrItem = l.I("ITEM_NR_ITEM");
  c.Set("nItemPed_I61", vcl::IntToStr(nrItem != 0 ? nrItem : l.I("ITEM_ORD_PED")));
}

// The item's shares of the header amounts; on the last row each tag takes what is left.
void Rateio(Contexto& c) {
  Linha& l = c.linha;
  Estado& e = c.est;
  vcl::TDataSet& d = l.Dados();
  const double razao = l.F("ITEM_VALOR") / l.F("NOTA_VAL_PRODUTOS");
  const bool ultima = d.RecNo() == d.RecordCount();
  struct Parte {
    const char* coluna;
    const char* tag;
    double& soma;
    bool arredondaCabecalho;
  };
  for (const Parte& p : {Parte{"NOTA_DESPESAS", "vOutro_I17a", e.vTotOutro, false},
                         Parte{"NOTA_VAL_FRETE", "vFrete_I15", e.vTotFrete, false},
                         Parte{"NOTA_VAL_DESONERA", "vICMSDeson_N28a", e.vTotDeson, false},
                         Parte{"NOTA_VAL_SEGURO", "vSeg_I16", e.vTotSeg, true}}) {
    const double cabecalho = l.F(p.coluna);
    const double parte = Arredonda(cabecalho * razao);
    if (parte >= 0.01) {
      c.Set(p.tag, Ponto(parte, 2));
      p.soma += parte;
    }
    const double comparado = p.arredondaCabecalho ? Arredonda(cabecalho) : cabecalho;
    if (ultima && comparado != p.soma) c.Set(p.tag, Ponto(cabecalho - p.soma + parte, 2));
  }
  const double desconto = l.F("ITEM_DESCONTO");
  if (desconto >= 0.01) {
    c.Set("vDesc_I17", Ponto(desconto, 2));
    e.vTotDesc += desconto;
  }
  const double descontoNota = l.F("NOTA_DESCONTO");
  if (ultima && e.vTotDesc != Arredonda(descontoNota))
    c.Set("vDesc_I17", Ponto(descontoNota - e.vTotDesc + desconto, 2));
}

void Exportacao(Contexto& c) {
  const String cfop = c.Get("CFOP_I08");
  if (cfop != "3503" && cfop != "7501") return;
  Linha& l = c.linha;
  c.Set("nDraw_I51", "");
  const String chave = l.S("ITEM_CHAVE_REF");
  if (!chave.empty()) {
    c.Set("nRE_I53", vcl::Copy(chave, 26, 9));
    c.Set("chNFe_I54", chave);
  } else {
    c.Set("nRE_I53", Digitos(l.S("NOTA_DOCTO")));
    c.Set("chNFe_I54", c.Get("refNFe_BA02"));
  }
  c.Set("qExport_I55", c.Get("qCom_I10"));
}

void Combustivel(Contexto& c) {
  Linha& l = c.linha;
  c.Set("cProdANP_LA02", l.S("PRODUTO_CODIGO2"));
  c.Set("descANP_LA03", l.S("PRODUTO_DESCRICAO2"));
  c.Set("UFCons_LA06", l.S("CLIENTE_ESTCEP"));
}

void Medicamento(Contexto& c) {
  Linha& l = c.linha;
  auto lote = bd::Abre(c.db, "SELECT DATA, DATA2 FROM " + DBLocal("OF2") + " WHERE NUMERO = :N AND CODIGO = :C",
                       {{"N", l.S("ITEM_LOTE")}, {"C", l.S("ITEM_CODIGO")}}, 1);
  if (lote.Vazio()) return;
  const String codigo = l.S("PRODUTO_CODIGO2");
  if (vcl::Length(codigo) == 13) {
    c.Set("cProdANVISA_K01a", codigo);
    c.Set("vPMC_K06", Ponto(l.F("ITEM_PRECO"), 2));
  } else if (vcl::Length(codigo) > 13) {
    c.Set("cProdANVISA_K01a", "ISENTO");
    c.Set("xMotivoIsencao_K01b", "PROCESSO ANVISA: " + codigo);
    c.Set("vPMC_K06", Ponto(l.F("ITEM_PRECO"), 2));
  }
  const double qtde = l.F("ITEM_QTDE");
  c.Set("qlote_I82", qtde < 1 ? String("1") : Ponto(qtde, 2));
  c.Set("nlote_I81", l.S("ITEM_LOTE"));
  auto data = [&](size_t i) { return lote.Linhas[0][i].IsNull() ? String() : DataNFe(lote.Linhas[0][i].AsDateTime()); };
  c.Set("dFab_I83", data(0));
  c.Set("dVal_I84", data(1));
}

void Veiculo(Contexto& c) {
  Linha& l = c.linha;
  const String chassi = l.S("NOTA_DOCTO2");
  if (vcl::Length(chassi) != 17) throw vcl::Exception("Número do Chassi inválido. Impossível continuar.");
  c.Set("tpOp_J02", "0");
  c.Set("chassi_J03", chassi);
  c.Set("cCor_J04", l.S("ITEM_COR"));
  c.Set("cCorDENATRAN_J24", l.S("ITEM_COR"));
  c.Set("xCor_J05", l.S("ITEM_DESC_COR"));
  for (const char* zero : {"pot_J06", "cilin_J07", "nSerie_J10", "nMotor_J12", "CMT_J13", "dist_J14", "tpPint_J18",
                           "lota_J25", "tpRest_J26"})
    c.Set(zero, "0");
  c.Set("pesoL_J08", Ponto(l.F("NOTA_PESOL"), 3));
  c.Set("pesoB_J09", Ponto(l.F("NOTA_PESOB"), 3));
  c.Set("tpComb_J11", "17");
  vcl::TField* producao = l.Campo("PRODUTO_DT_PRODUCAO");
  const String ano = producao->IsNull() ? String() : vcl::FormatDateTime("yyyy", producao->AsDateTime());
  c.Set("anoMod_J16", ano);
  c.Set("anoFab_J17", ano);
  c.Set("tpVeic_J19", "10");
  c.Set("espVeic_J20", "6");
  c.Set("VIN_J21", "N");
  c.Set("condVeic_J22", "1");
  c.Set("cMod_J23", "667209");
}

}  // namespace

void ProdutoItem(Contexto& c) {
  Linha& l = c.linha;
  const String descricao = l.S("ITEM_DESCRICAO");
  const String cfop = CfopItem(l);
  c.Set("xProd_I04", Limpo(vcl::Copy(descricao, 1, 120)));
  c.Set("infAdProd_V01", l.S("ITEM_DESCRICAO2") + ObsProdutoNFe(l.S("NOTA_FATURA"), l.S("NOTA_OBS"), descricao,
                                                                  int(l.I("ITEM_ORDEM"))));
  c.Set("nItem_H02", vcl::IntToStr(l.Dados().RecNo()));
  c.Set("NCM_I05", Digitos(l.S("ITEM_CLA_FIS_DESC")));
  c.Set("EXTIPI_I06", Digitos(l.S("ITEM_CLA_FIS_EXTIPI")));
  c.Set("cProd_I02", Limpo(l.S("ITEM_CODIGO")));
  c.Set("CFOP_I08", cfop);
  c.Set("qCom_I10", Ponto(l.F("ITEM_QTDE"), 4));
  c.Set("vUnCom_I10a", Ponto(l.F("ITEM_PRECO"), 6));
  c.Set("vProd_I11", Ponto(l.F("ITEM_VALOR"), 2));
  c.Set("CEST_I05c", Digitos(l.S("ITEM_CLA_FIS_CEST")));

  const String abreviada = Limpo(l.S("ITEM_UNIDADE_ABV"));
  const String unidade = !vcl::Trim(abreviada).empty() ? abreviada : Limpo(l.S("ITEM_UNIDADE"));
  c.Set("uCom_I09", unidade);
  c.Set("uTrib_I13", unidade);
  const String tributavel = Limpo(l.S("ITEM_UNI_TRIB"));
  if (!vcl::Trim(tributavel).empty()) c.Set("uTrib_I13", tributavel);

  const String escala = l.S("ITEM_CLA_FIS_IND_ESCALA");
  if (escala == "1") {
    c.Set("indEscala_I05d", "S");
  } else if (escala == "2") {
    c.Set("indEscala_I05d", "N");
    c.Set("CNPJFab_I05e", Digitos(c.emp.cnpj));
  }
  auto beneficio = bd::Abre(c.db,
                            "SELECT COD_BENEF FROM " + DBLocal("TRIBCST") +
                                " WHERE CODTRIB = :C AND TIPO = 'IC' AND NATUREZA = :N AND UF = '0'",
                            {{"C", l.S("ITEM_CLA_TRIB")}, {"N", l.S("ITEM_NATUREZA")}}, 1);
  const String cBenef = TextoDe(beneficio);
  if (!vcl::Trim(cBenef).empty()) c.Set("cBenef_I05f", Limpo(cBenef));
  const String unidadeNcm = Limpo(l.S("ITEM_CLA_FIS_UN"));
  if (NaturezaExp(cfop) && !vcl::Trim(unidadeNcm).empty()) c.Set("uTrib_I13", unidadeNcm);

  QuantidadeTributavel(c, cfop);
  CodigosDeBarras(c);
  ReferenciaDoPedido(c);
  c.Set("indTot_I17b", "1");

  Exportacao(c);
  const String especie = vcl::Trim(l.S("ITEM_CLA_FIS_ESP_FIS"));
  if (especie == "4") Combustivel(c);
  if (especie == "2") Medicamento(c);
  if (especie == "1") Veiculo(c);

  if (l.F("NOTA_VAL_PRODUTOS") >= 0.01) Rateio(c);
}

void GruposEspeciaisItem(Contexto& c) {
  Linha& l = c.linha;
  const String cfop = CfopItem(l);
  const char primeiro = cfop.empty() ? ' ' : cfop[0];
  if (primeiro == '3') {
    const String hoje = DataNFe(vcl::Date());
    c.Set("nDI_I19", Digitos(l.S("NOTA_DOCTO")));
    c.Set("dDI_I20", hoje);
    c.Set("dDesemb_I23", hoje);
    c.Set("xLocDesemb_I21", "Porto");
    c.Set("UFDesemb_I22", "SC");
    c.Set("cExportador_I24", "0");
    c.Set("nAdicao_I26", vcl::IntToStr(l.Dados().RecNo()));
    c.Set("nSeqAdic_I27", "1");
    c.Set("cFabricante_I28", Digitos(l.S("NOTA_CODCLI")));
    const double base = l.F("ITEM_BASE_II");
    c.Set("vBC_P02", Ponto(base, 2));
    c.Set("vDespAdu_P03", "0.00");
    c.Set("vIOF_P05", "0.00");
    c.Set("vAFRMM_I23b", "0.00");
    c.Set("vII_P04", Ponto(base / 100 * l.F("ITEM_PERC_II"), 2));
    c.Set("tpViaTransp_I23a", "1");
    c.Set("tpIntermedio_I23c", "1");
    const String drawback = l.S("NOTA_DOCTO2");
    if (!vcl::Trim(drawback).empty()) c.Set("nDraw_I29a", Digitos(drawback));
  }
  double percentual = 0;
  const String fci = BuscaNrFCI(l.S("ITEM_TIPO_IT"), l.S("ITEM_CODIGO_ORIG"), l.S("ITEM_ORIGEM"),
                                l.S("CLIENTE_ESTCEP"), percentual);
  if (!vcl::Trim(fci).empty()) c.Set("nFCI_I70", vcl::UpperCase(fci));
  if (primeiro == '7') {
    c.Set("UFSaidaPais_ZA02", c.emp.estado);
    c.Set("xLocExporta_ZA03", "Porto");
  }
}

}  // namespace nfe
}  // namespace FuncaoFat
