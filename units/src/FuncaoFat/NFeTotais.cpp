// The NF-e document totals, additional information, billing and payment.
#include "FuncaoFat/NFe.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Negocio.h"
#include "Funcoes/Parametros.h"
#include "NFeMonta.h"
#include "vcl/db.h"

namespace FuncaoFat::nfe {

using namespace Funcoes;
using namespace Funcoes::negocio;

namespace {

// Amounts of the additional text: "0.00" with a decimal comma.
String Reais(double v) { return vcl::FormatFloat("0.00", v); }

bool ComDifal(Contexto& c) {
  return c.Get("idDest_B11a") == "2" && c.Get("indFinal_B25a") == "1" && c.Get("indIEDest_E16a") == "9";
}

}  // namespace

void Totais(Contexto& c) {
  Linha& l = c.linha;
  const Estado& e = c.est;
  auto total = [&](const char* tag, double v) { c.Set(tag, Ponto(v, 2)); };
  total("vBC_W03", l.F("NOTA_BASE_CALC"));
  total("vICMS_W04", l.F("NOTA_VAL_ICMS"));
  total("vICMSDeson_W04a", l.F("NOTA_VAL_DESONERA"));
  total("vBCST_W05", l.F("NOTA_BASE_SUBST"));
  total("vST_W06", l.F("NOTA_VAL_SUBST") - e.vTotFCPST);
  total("vProd_W07", l.F("NOTA_VAL_PRODUTOS"));
  total("vFrete_W08", l.F("NOTA_VAL_FRETE"));
  total("vSeg_W09", l.F("NOTA_VAL_SEGURO"));
  total("vDesc_W10", l.F("NOTA_DESCONTO"));
  total("vII_W11", l.F("NOTA_VAL_IMPORT"));
  const bool devolucaoSemCredito = IFinNFe == 4 && sParamCOM110 != "S";
  total("vIPI_W12", devolucaoSemCredito ? 0 : l.F("NOTA_VAL_IPI"));
  total("vIPIDevol_W12a", devolucaoSemCredito ? l.F("NOTA_VAL_IPI") : 0);
  total("vPIS_W13", l.F("NOTA_VAL_PIS"));
  total("vCOFINS_W14", l.F("NOTA_VAL_COFINS"));
  total("vOutro_W15", l.F("NOTA_DESPESAS"));
  total("vNF_W16", l.F("NOTA_VALOR"));
  total("vTotTrib_W16a", e.vTotTrib);
  if (ComDifal(c)) {
    total("vFCPUFDest_W04c", l.F("NOTA_VAL_FCP"));
    total("vICMSUFDest_W04e", l.F("NOTA_VAL_ICMS_DEST"));
    total("vICMSUFRemet_W04g", l.F("NOTA_VAL_ICMS_REMET"));
  }
  total("vFCP_W04h", e.vTotFCP);
  total("vFCPST_W06a", e.vTotFCPST);
  total("vFCPSTRet_W06b", e.vTotFCPSTRet);
}

void InformacoesAdicionais(Contexto& c) {
  Linha& l = c.linha;
  const Estado& e = c.est;
  const String& linha = e.sSeparador;
  String t;

  const double produtos = l.F("NOTA_VAL_PRODUTOS");
  if (produtos > 0) {
    const String fat280 = vcl::Trim(BuscaParametro("FAT", 280));
    const String tributos = "Valor Aprox. Tributos R$ " + Reais(e.vTotTrib) + " ( " + Reais(e.vTotTrib / (produtos / 100));
    if (fat280 == "S") t += tributos + " %).";
    else if (fat280 == "T") t += tributos + " %). Fonte IBPT.";
  }
  if (l.F("NOTA_VAL_ICMS_DEST") > 0)
    t += " ICMS " + l.S("CLIENTE_ESTCEP") + ": R$ " + Reais(l.F("NOTA_VAL_ICMS_DEST")) + " ICMS " + c.emp.estado +
         ": R$ " + Reais(l.F("NOTA_VAL_ICMS_REMET")) + " Valor FCP: R$ " + Reais(l.F("NOTA_VAL_FCP"));
  if (e.vTotFCPST > 0)
    t += linha + "Valor de Substituição Tributária de Fundo Combate a Pobreza: R$ " + Reais(e.vTotFCPST);

  const String fatura = l.S("NOTA_FATURA");
  auto mensagens = bd::Abre(c.db,
                            "SELECT DESCRICAO, COR, VALOR, PRECO FROM " + DBLocal("NOTAITEN") +
                                " WHERE FATURA = :F AND EMPENHO = 'S' ORDER BY ORDEM, TIPO",
                            {{"F", fatura}});
  for (auto& m : mensagens.Linhas) {
    const String cor = Txt(m[1]);
    const double valor = Num(m[2]), preco = Num(m[3]);
    if (cor == "T") {
      t += " - R$" + Reais(valor) + ". ";
      continue;
    }
    t += " " + (m[0].IsNull() ? String() : m[0].AsString());
    if (cor == "E" || cor == "O") continue;
    if (preco > 0) t += " - " + vcl::FloatToStr(preco) + "% ";
    t += " - R$" + Reais(valor) + ". ";
  }

  const String mensagem = l.S("NOTA_MENSAGEM");
  if (!mensagem.empty()) t += linha + vcl::Trim(mensagem);

  auto pedidos = bd::Abre(c.db,
                          "SELECT DISTINCT NOTAITEN.PEDIDO, PEDIDO.PED_CLI, PEDIDO.ART_CLI, PEDIDO.CONTATO, NOTA.DOCTO"
                          " FROM " + DBLocal("NOTA") + " NOTA INNER JOIN " + DBLocal("NOTAITEN") +
                              " NOTAITEN ON (NOTAITEN.FATURA = NOTA.FATURA) INNER JOIN " + DBLocal("PEDIDO") +
                              " PEDIDO ON (PEDIDO.NUMERO = NOTAITEN.PEDIDO)"
                              " WHERE NOTA.FATURA = :F AND NOTAITEN.EMPENHO = 'N'"
                              " ORDER BY NOTAITEN.PEDIDO, PEDIDO.PED_CLI, PEDIDO.ART_CLI, PEDIDO.CONTATO, NOTA.DOCTO",
                          {{"F", fatura}});
  String numeros, clientes, artigos, contatos, docto;
  for (auto& p : pedidos.Linhas) {
    auto junta = [&](String& lista, size_t i) {
      const String v = Txt(p[i]);
      if (!v.empty()) lista += " - " + v;
    };
    junta(numeros, 0);
    junta(clientes, 1);
    junta(artigos, 2);
    junta(contatos, 3);
    docto = Txt(p[4]);
  }
  if (!numeros.empty() && t.find("PEDIDO") == String::npos) t += linha + "PEDIDO " + numeros + ".";
  if (!clientes.empty() && t.find("PEDIDO :") == String::npos) t += linha + "PEDIDO CLIENTE " + clientes + ".";
  if (!docto.empty()) t += linha + "DOCTO. : " + docto + ".";
  if (!contatos.empty()) t += linha + "CONTATO " + contatos + ".";
  if (!artigos.empty()) t += linha + "PROD. CLIENTE " + artigos + ".";

  const String suframa = l.S("CLIENTE_SUFRAMA");
  if (!vcl::Trim(suframa).empty()) t += linha + "SUFRAMA - " + suframa;
  if (!l.S("REDESP_NOME").empty())
    t += linha + (l.S("NOTA_REDESP_CIF") == "2" ? "***REDESPACHO A PAGAR (FOB) - " : "***REDESPACHO (CIF) - ") +
         l.S("REDESP_NOME") + ". INSC. " + l.S("REDESP_INSCRICAO") + ".CNPJ - " + l.S("REDESP_CGC") +
         ". TELEFONE. " + l.S("REDESP_TELEFONE") + ".ENDERECO - " + l.S("REDESP_ENDERECO") + " - " +
         l.S("REDESP_BAIRRO") + " - " + l.S("REDESP_NOMCEP") + " - " + l.S("REDESP_ESTCEP") + " - " +
         l.S("REDESP_CEP") + " ***.";

  vcl::TDataSet& d = l.Dados();
  for (d.First(); !d.Eof(); d.Next()) {
    const String obs = l.S("ITEM_CLA_TRIB_OBS");
    if (!vcl::Trim(obs).empty() && t.find(obs) == String::npos) t += obs + ".  ";
  }
  if (!d.IsEmpty()) d.Last();

  const String fantasia = l.S("CLIENTE_FANTASIA");
  if (!fantasia.empty() && fantasia != l.S("CLIENTE_NOME"))
    t += linha + "CLIENTE - " + fantasia + " (" + l.S("CLIENTE_CODCLI") + ")";

  c.Set("infAdFisco_Z02", "");
  c.Set("infCpl_Z03", Limpo(vcl::StringReplace(t, "\r\n", linha)));
  c.Set("xPed_ZB03", l.S("PEDIDO_PED_CLI"));
}

void Cobranca(Contexto& c) {
  Linha& l = c.linha;
  const String fatura = l.S("NOTA_FATURA");
  auto parcelas = bd::Abre(c.db,
                           "SELECT DT_EMISSAO, DT_VENCTO, NUMERO, VALOR2 FROM " + DBLocal("RECEBER") +
                               " WHERE FATURA = :F AND STATUS = 'N' AND NUMERO NOT LIKE '%/ST'"
                               " ORDER BY DT_VENCTO, NUMERO",
                           {{"F", fatura}});
  double& total = c.est.vTotDup;
  total = 0;
  for (auto& p : parcelas.Linhas) total += Num(p[3]);
  if (parcelas.Vazio()) return;
  c.Set("nFat_Y03", vcl::Copy(fatura, 1, 6));
  c.Set("vOrig_Y04", Ponto(total, 2));
  c.Set("vDesc_Y05", "0.00");
  c.Set("vLiq_Y06", Ponto(total, 2));
  int n = 0;
  for (auto& p : parcelas.Linhas) {
    c.kit.IncluirCobranca();
    c.Set("nDup_Y08", vcl::FormatFloat("000", ++n));
    c.Set("dVenc_Y09", p[1].IsNull() ? String() : DataNFe(p[1].AsDateTime()));
    c.Set("vDup_Y10", Ponto(Num(p[3]), 2));
    c.kit.SalvarCobranca();
  }
}

void Pagamento(Contexto& c) {
  Linha& l = c.linha;
  const double total = c.est.vTotDup;
  const String finalidade = c.Get("finNFe_B25");
  if (finalidade == "1" && !c.Get("nDup_Y08").empty()) {
    auto meio = bd::Abre(c.db,
                         "SELECT MOEDA.TIPO FROM " + DBLocal("RECEBER") + " RECEBER LEFT OUTER JOIN " + DBLocal("MOEDA") +
                             " MOEDA ON (MOEDA.SITUACAO = RECEBER.SITUACAO)"
                             " WHERE RECEBER.FATURA = :F AND RECEBER.STATUS = 'N' ORDER BY RECEBER.DT_VENCTO, RECEBER.NUMERO",
                         {{"F", l.S("NOTA_FATURA")}}, 1);
    const String tipo = meio.Vazio() ? String() : Txt(meio.Linhas[0][0]);
    static const std::pair<const char*, const char*> kMeios[] = {{"0", "01"}, {"1", "02"}, {"2", "15"}, {"3", "03"},
                                                                  {"5", "04"}, {"7", "16"}, {"8", "17"}, {"9", "18"}};
    String codigo = "15";
    for (auto& [t, cod] : kMeios)
      if (tipo == t) codigo = cod;
    auto linhaPagamento = [&](const String& tPag, const String& vPag) {
      c.kit.IncluirPart("YA");
      c.Set("tPag_YA02", tPag);
      c.Set("vPag_YA03", vPag);
      c.Set("vTroco_YA09", "0.00");
      c.kit.SalvarPart("YA");
    };
    if (total > 0) linhaPagamento(codigo, Ponto(total, 2));
    if (vcl::StrToFloat(vcl::FormatFloat("0.00", l.F("NOTA_VALOR") - total)) > 0) linhaPagamento("90", "0.00");
    return;
  }
  if (finalidade != "2") {
    c.Set("tPag_YA02", "90");
    c.Set("vPag_YA03", "0.00");
  } else {
    c.Set("tPag_YA02", "99");
    c.Set("xPag_YA02a", "Pagamento Complementar");
    c.Set("vPag_YA03", Ponto(l.F("NOTA_VALOR"), 2));
    c.Set("vTroco_YA09", "0.00");
  }
}

}  // namespace FuncaoFat::nfe
