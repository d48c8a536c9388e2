// The fiscal printers of block C: one C400 per printer, its Z reductions (C405) with their
// totalisers (C420), coupons (C460/C470), PIS/COFINS of the day (C410) and analytic totals (C490);
// and, when the generator's own card fill is off, the card totals of the reductions (1600).
#include <algorithm>
#include <functional>
#include <memory>

#include "VXQuery.h"
#include "frm_apurix.h"
#include "funcao.h"
#include "vcl/dialogs.h"
#include "vcl/eventloop.h"
#include "vcl/paths.h"

namespace apurix {

using namespace vcl;

namespace {
String DataSql(TDateTime d) { return AspasSimples(FormatDateTime("mm/dd/yyyy", d)); }
}  // namespace

void TFrmApurix::GravaCartaoECF() {
  GravaLogSis(1, "Carregando os dados do Cartão (ECF)");
  try {
    const String meios = DBLocalECF("ECFREDUCAOZMEIOSPAGAMENTO"), moeda = DBLocalECF("MOEDA");
    auto soma = [&](const char* tipo) {
      return "(SELECT SUM(MP.RMPVLRTOTAL) FROM " + meios + " MP LEFT JOIN " + moeda +
             " M ON (MP.RMPINDICE = M.CODMOE) WHERE M.TIPO = " + AspasSimples(tipo) +
             " AND M.OPERADORA = MOEDA.OPERADORA AND MP.REDDATAMOVIMENTO BETWEEN " + DataSql(dtEntIni->Date()) +
             " AND " + DataSql(dtEntFim->Date()) + ")";
    };
    const String colunas =
        "MOEDA.OPERADORA, ENTIDADE.NOME, ENTIDADE.COD_PAIS, ENTIDADE.TIPO, ENTIDADE.INSCRICAO, ENTIDADE.SUFRAMA, "
        "ENTIDADE.ENDERECO, ENTIDADE.NUM_END, ENTIDADE.COMPLEMENTO, ENTIDADE.BAIRRO, ENTIDADE.CNPJ, CEP.COD_CID";
    std::unique_ptr<TVXQuery> q(NovaConsulta());
    Abre(*q, {"SELECT " + soma("3") + " AS VALOR_CREDITO,", soma("5") + " AS VALOR_DEBITO,",
              "MOEDA.OPERADORA, ENTIDADE.NOME, ENTIDADE.COD_PAIS, ENTIDADE.TIPO AS TIPO_CLI, ENTIDADE.INSCRICAO, "
              "ENTIDADE.SUFRAMA, ENTIDADE.ENDERECO, ENTIDADE.NUM_END, ENTIDADE.COMPLEMENTO, ENTIDADE.BAIRRO, "
              "ENTIDADE.CNPJ, CEP.COD_CID",
              "FROM " + moeda + " MOEDA",
              "LEFT JOIN " + DBLocalECF("ENTIDADE") + " ENTIDADE ON (MOEDA.OPERADORA = ENTIDADE.CODCLI)",
              "LEFT JOIN " + DBLocalECF("CADCEP") + " CEP ON (ENTIDADE.CEP = CEP.CEP)",
              "WHERE MOEDA.OPERADORA <> '' AND MOEDA.TIPO IN ('3', '5')", "GROUP BY " + colunas,
              "ORDER BY MOEDA.OPERADORA"});
    GravaLogSis(2, "Carregou os dados do Cartão (ECF)");
    auto c = [&q](const char* n) { return q->FieldByName(n)->AsString(); };
    for (q->First(); !q->Eof(); q->Next()) {
      const double credito = q->FieldByName("VALOR_CREDITO")->AsFloat();
      const double debito = q->FieldByName("VALOR_DEBITO")->AsFloat();
      if (!(credito > 0 || debito > 0)) continue;
      auto* r = SPED->Bloco_1()->Registro1600New();
      bTemCartao = true;
      // Registered once per run, as every participant: a second 0150 of one code spoils the file.
      Grava0150(c("OPERADORA"), c("NOME"), c("COD_PAIS"), c("CNPJ"), c("INSCRICAO"), c("SUFRAMA"), c("ENDERECO"),
                c("NUM_END"), c("COMPLEMENTO"), c("BAIRRO"), c("TIPO_CLI"), c("COD_CID"));
      r->COD_PART = c("OPERADORA");
      r->TOT_CREDITO = Currency(credito);
      r->TOT_DEBITO = Currency(debito);
    }
  } catch (const Exception&) {
    MudaCursor(false);
  }
}

void TFrmApurix::GeraCupomFiscal() {
  if (!Cb1600->Checked()) GravaCartaoECF();
  TBloco_C& bc = *SPED->Bloco_C();
  const int perfil = rgPerfil->ItemIndex();  // 0 A, 1 B, 2 C
  const String ini = DataSql(dtEntIni->Date()), fim = DataSql(dtEntFim->Date());

  std::vector<String> estacoes;
  {
    std::vector<String> sql{"SELECT ESTCODIGO FROM " + DBLocalECF("ECFESTACAO")};
    if (CbCaixa->ItemIndex() > 0) sql.push_back("WHERE ESTCODIGO = " + AspasSimples(CbCaixa->Text()));
    sql.push_back("ORDER BY ESTCODIGO");
    Abre(*QryAux, sql);
    for (QryAux->First(); !QryAux->Eof(); QryAux->Next())
      estacoes.push_back(QryAux->FieldByName("ESTCODIGO")->AsString());
  }
  const String reducoes = DBLocalECF("ECFREDUCAOZ");
  for (const String& est : estacoes) {
    std::unique_ptr<TVXQuery> equip(NovaConsulta());
    Abre(*equip, {"SELECT DISTINCT REDNUMSERIE FROM " + reducoes,
                  "WHERE ECFCODIGO = " + AspasSimples(est) + " AND REDDATAMOVIMENTO >= " + ini +
                      " AND REDDATAMOVIMENTO <= " + fim,
                  "ORDER BY REDNUMSERIE"});
    ProgressBar2->SetMin(0);
    ProgressBar2->SetMax(equip->RecordCount());
    ProgressBar2->SetPosition(0);
    const String arquivoIni = "ECF_" + est + ".ini";
    for (equip->First(); !equip->Eof(); equip->Next()) {
      const String serie = equip->FieldByName("REDNUMSERIE")->AsString();
      // Block C is marked with data by its first printer: a month without reductions leaves it as it was.
      bc.RegistroC001New()->IND_MOV = imComDados;
      auto* c400 = bc.RegistroC400New();
      c400->COD_MOD = "2D";
      c400->ECF_MOD = LeIni(InstallDir(), est, "ECFMODELO", arquivoIni);
      c400->ECF_CX = LeIni(InstallDir(), est, "ECFNUMEROUSUARIO", arquivoIni);
      c400->ECF_FAB = serie;
      std::unique_ptr<TVXQuery> z(NovaConsulta());
      Abre(*z, {"SELECT * FROM " + reducoes,
                "WHERE ECFCODIGO = " + AspasSimples(est) + " AND REDDATAMOVIMENTO >= " + ini +
                    " AND REDDATAMOVIMENTO <= " + fim + " AND REDNUMSERIE = " + AspasSimples(serie),
                "ORDER BY REDDATAMOVIMENTO"});
      for (z->First(); !z->Eof(); z->Next()) GravaReducaoZ(*z, est, perfil);
      vcl::ProcessMessages();
      ProgressBar2->StepIt();
    }
  }
}

void TFrmApurix::GravaReducaoZ(TVXQuery& z, const String& est, int perfil) {
  TBloco_C& bc = *SPED->Bloco_C();
  auto v = [&z](const char* n) { return z.FieldByName(n)->AsFloat(); };
  const TDateTime dia = z.FieldByName("REDDATAMOVIMENTO")->AsDateTime();
  auto* c405 = bc.RegistroC405New();
  c405->DT_DOC = dia;
  c405->CRO = int(z.FieldByName("REDCRO")->AsInteger());
  c405->CRZ = int(z.FieldByName("REDCRZ")->AsInteger());
  c405->NUM_COO_FIN = int(z.FieldByName("REDCOO")->AsInteger());
  c405->GT_FIN = Currency(v("REDVLRGRANDETOTAL"));
  c405->VL_BRT = Currency(v("REDVLRVENDABRUTA"));
  const bool vendas = v("REDVLRVENDABRUTA") > 0;
  const String estSql = AspasSimples(est), diaSql = DataSql(dia);
  double pisDia = 0, cofinsDia = 0;
  bool temC410 = false;

  // The totaliser sequence; profile B hangs the day's item summaries under each (after the coupons).
  auto totalizadores = [&](bool comItens) {
    auto totalizador = [&](const String& cod, double valor, int nr) {
      auto* r = bc.RegistroC420New();
      r->COD_TOT_PAR = cod;
      r->VLR_ACUM_TOT = Currency(valor);
      r->NR_TOT = nr;
    };
    auto itens = [&](const std::function<bool(const TItemC425&)>& filtro) {
      bool algum = false;
      for (const auto& i : TbC425)
        if (filtro(i)) {
          algum = true;
          auto* r = bc.RegistroC425New();
          r->COD_ITEM = i.COD_ITEM;
          r->QTD = i.QTD;
          r->UNID = i.UNID;
          r->VL_ITEM = Currency(i.VL_ITEM);
          r->VL_PIS = Currency(i.VL_PIS);
          r->VL_COFINS = Currency(i.VL_COFINS);
        }
      return algum;
    };
    if (v("REDVLRACRESCIMOS") != 0) totalizador("AT", v("REDVLRACRESCIMOS"), 0);
    if (v("REDVLRDESCONTOS") != 0) totalizador("DT", v("REDVLRDESCONTOS"), 0);
    if (v("REDVLRCANCELAMENTOS") != 0) totalizador("Can-T", v("REDVLRCANCELAMENTOS"), 0);
    std::unique_ptr<TVXQuery> a(NovaConsulta());
    Abre(*a, {"SELECT * FROM " + DBLocalECF("ECFREDUCAOZALIQUOTA"),
              "WHERE ECFCODIGO = " + estSql + " AND REDDATAMOVIMENTO = " + diaSql +
                  " AND RALINDICE < 90 AND RALTIPO <> 'D' AND RALTIPO <> 'C' AND RALVLRTOTAL > 0",
              "ORDER BY RALINDICE"});
    for (a->First(); !a->Eof(); a->Next()) {
      const int indice = int(a->FieldByName("RALINDICE")->AsInteger());
      if (indice >= 90) continue;
      const String aliquota = FormatFloat("0000", double(a->FieldByName("RALALIQUOTA")->AsInteger()));
      totalizador(a->FieldByName("RALTIPO")->AsString() + aliquota, a->FieldByName("RALVLRTOTAL")->AsFloat(), indice);
      if (!comItens) continue;
      const String k = IntToStr(indice);
      const bool curto = Length(k) == 1;
      const double taxa = double(StrToIntDef(Copy(aliquota, 1, 2), 0));
      if (!itens([&](const TItemC425& i) { return i.CPRINDTOTAL == (curto ? "0" + k : k); }) &&
          !itens([&](const TItemC425& i) { return i.CPRINDTOTAL == (curto ? "T0" + k : "T" + k); }) &&
          !itens([&](const TItemC425& i) { return i.CPRINDTOTAL == "T" + k; }))
        itens([&](const TItemC425& i) { return i.TAXAICMS > 0 && i.TAXAICMS == taxa; });
    }
    auto especial = [&](const char* cod, const char* coluna, const char* indice) {
      if (v(coluna) <= 0) return;
      totalizador(cod, v(coluna), 0);
      if (comItens) itens([&](const TItemC425& i) { return i.CPRINDTOTAL == indice; });
    };
    especial("F1", "REDVLRSUBSTTRIBUTARIA", "F");
    especial("I1", "REDVLRISENTOS", "I");
    especial("N1", "REDVLRNAOTRIBUTADO", "N");
  };

  if (vendas) {
    if (perfil != 1) totalizadores(false);

    // ---- the coupons of the station's day
    GravaLogSis(1, "Carregando os Cupons fiscais (ECF) 1");
    std::unique_ptr<TVXQuery> cup(NovaConsulta());
    Abre(*cup, {"SELECT DISTINCT CF.EMPCODIGO, CF.CUPCODIGO, CF.CUPCUPCOD, CF.CUPSITUACAO, CF.CUPDTEMIS, "
                "CF.CUPVLRTOTAL, CF.CUPVLRPRODUTO, CF.PESCODIGO, EN.CNPJ, EN.NOME",
                "FROM " + DBLocalECF("CUPPRODUTO") + " CP",
                "INNER JOIN " + DBLocalECF("CUPOMFISCAL") +
                    " CF ON (CF.EMPCODIGO = CP.EMPCODIGO AND CF.CUPCODIGO = CP.CUPCODIGO)",
                "INNER JOIN " + DBLocalECF("ENTIDADE") + " EN ON (EN.CODCLI = CF.PESCODIGO)",
                "WHERE CP.ECFCODIGO = " + estSql + " AND CF.CUPDTEMIS = " + diaSql,
                "ORDER BY CF.CUPCODIGO"});
    GravaLogSis(2, "Carregou os Cupons fiscais (ECF) 1");
    const String loja = BuscaParametro("LOJ", 100);
    for (cup->First(); !cup->Eof(); cup->Next()) {
      auto c = [&cup](const char* n) { return cup->FieldByName(n)->AsString(); };
      const bool regular = cup->FieldByName("CUPSITUACAO")->AsInteger() == 1;
      if (perfil == 0) {
        auto* c460 = bc.RegistroC460New();
        c460->COD_MOD = "2D";
        c460->NUM_DOC = c("CUPCODIGO");
        if (regular) {
          c460->COD_SIT = sdRegular;
          c460->DT_DOC = cup->FieldByName("CUPDTEMIS")->AsDateTime();
          c460->VL_DOC = Currency(cup->FieldByName("CUPVLRTOTAL")->AsFloat());
          if (c("PESCODIGO") != loja) {
            c460->CPF_CNPJ = LimpaTexto(c("CNPJ"));
            c460->NOM_ADQ = c("NOME");
          }
        } else {
          c460->COD_SIT = sdCancelado;
        }
      }
      if (!regular) continue;
      if (cup->FieldByName("CUPVLRPRODUTO")->AsFloat() == 0) {
        // Its items' shares of the surcharge and discount would divide by zero: reported, passed over.
        GravaLogErro("Cupom fiscal " + c("CUPCODIGO") + " da estação " + est + " com valor de produtos zero: itens não "
                     "informados.");
        continue;
      }
      GravaItensCupom(int(cup->FieldByName("EMPCODIGO")->AsInteger()), int(cup->FieldByName("CUPCODIGO")->AsInteger()),
                      perfil, pisDia, cofinsDia, temC410);
    }

    // ---- analytic totals of the day
    GravaLogSis(1, "Carregando Totais (ECF)");
    if (perfil == 1) {
      for (const auto& l : TbC490) {
        if (l.ICMS > 0 && (l.OPERACAO == "F" || l.OPERACAO == "I" || l.OPERACAO == "N")) continue;
        auto* r = bc.RegistroC490New();
        r->CST_ICMS = l.TRIB;
        r->CFOP = l.CFOP;
        r->ALIQ_ICMS = Currency(l.ICMS);
        r->VL_OPR = Currency(l.VL_BC);
        if (l.ICMS > 0) {
          r->VL_BC_ICMS = Currency(l.VL_BC);
          r->VL_ICMS = Currency(Currency(l.VL_BC * l.ICMS / 100).ToDouble());
        }
      }
      TbC490.clear();
    }
    if (perfil != 1) {
      const String x = "((TRUNC((CP.CPRQTDE*CP.CPRVLRUNITARIO)*100))*0.01)";
      const String vLinha = "(" + x + " - COALESCE((" + x + "*CF.CUPVLRDESC)/NULLIF(CF.CUPVLRPRODUTO, 0), 0))";
      std::unique_ptr<TVXQuery> t(NovaConsulta());
      Abre(*t, {"SELECT TAB_DADOS.CODTRIB, TAB_DADOS.CFOCODIGO, TAB_DADOS.CPRTXICMS, SUM(TAB_DADOS.CUPVLRBASEICMS) AS "
                "CUPVLRBASEICMS, SUM(TAB_DADOS.CUPVLRICMS) AS CUPVLRICMS, SUM(TAB_DADOS.CPRVLRVENDA) AS CPRVLRVENDA",
                "FROM (SELECT PRO.CODTRIB, COALESCE(CP.CFOCODIGO, '5102') AS CFOCODIGO, CP.CPRTXICMS,",
                "SUM(CAST(" + vLinha + " AS NUMERIC(12,4))) AS CPRVLRVENDA,",
                "SUM(CAST(" + vLinha + " AS NUMERIC(12,4))) AS CUPVLRBASEICMS,",
                "SUM(CAST((" + vLinha + "/100)*CP.CPRTXICMS AS NUMERIC(12,4))) AS CUPVLRICMS",
                "FROM " + DBLocalECF("CUPPRODUTO") + " CP",
                "INNER JOIN " + DBLocalECF("PRODUTO") + " PRO ON (PRO.CODIGO = CP.PROCODIGO)",
                "INNER JOIN " + DBLocalECF("CUPOMFISCAL") +
                    " CF ON (CF.EMPCODIGO = CP.EMPCODIGO AND CF.CUPCODIGO = CP.CUPCODIGO)",
                "WHERE CP.ECFCODIGO = " + estSql + " AND CF.CUPDTEMIS = " + diaSql +
                    " AND CF.CUPSITUACAO = 1 AND CP.CPRSITUACAO = 1",
                "GROUP BY 1, 2, 3) TAB_DADOS", "GROUP BY 1, 2, 3", "ORDER BY 1, 2, 3"});
      GravaLogSis(2, "Carregou Totais (ECF)");
      for (t->First(); !t->Eof(); t->Next()) {
        auto* r = bc.RegistroC490New();
        const double aliq = t->FieldByName("CPRTXICMS")->AsFloat();
        r->CST_ICMS = t->FieldByName("CODTRIB")->AsString();
        r->CFOP = t->FieldByName("CFOCODIGO")->AsString();
        r->ALIQ_ICMS = Currency(aliq);
        r->VL_OPR = Currency(t->FieldByName("CUPVLRBASEICMS")->AsFloat());
        if (aliq > 0) {
          r->VL_BC_ICMS = Currency(t->FieldByName("CUPVLRBASEICMS")->AsFloat());
          r->VL_ICMS = Currency(t->FieldByName("CUPVLRICMS")->AsFloat());
        }
      }
    }
  }
  if (temC410) {
    auto* r = bc.RegistroC410New();
    r->VL_PIS = Currency(pisDia);
    r->VL_COFINS = Currency(cofinsDia);
  }
  if (vendas && perfil == 1) totalizadores(true);
  TbC425.clear();
}

void TFrmApurix::GravaItensCupom(int empresa, int cupom, int perfil, double& pisDia, double& cofinsDia,
                                 bool& temC410) {
  TBloco_C& bc = *SPED->Bloco_C();
  const bool perfilB = perfil == 1;
  GravaLogSis(1, "Carregando os Cupons fiscais (ECF) 2");
  const String x = "((TRUNC((CP.CPRQTDE*CP.CPRVLRUNITARIO)*100))*0.01)";
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  Abre(*q, {"SELECT CP.PROCODIGO,",
            "CASE WHEN COALESCE(UN.ABREVIACAO, '') = '' THEN PRO.UNIDADE ELSE UN.ABREVIACAO END AS UNIDADE,",
            "UN.DESCRICAO AS DESC_UNIDADE, COALESCE(CP.CFOCODIGO, '5102') AS CFOCODIGO, CP.CPRTXICMS, PRO.CODTRIB,",
            "CF.CUPVLRPRODUTO, CF.CUPVLRACRES, CF.CUPVLRDESC, SUM(CP.CPRQTDE) AS CPRQTDE,",
            "SUM(" + x + ") AS CPRVLRVENDA,",
            "TRUNC(((CF.CUPVLRACRES-CF.CUPVLRDESC)*(SUM(" + x + ")/CF.CUPVLRPRODUTO)),2) AS CPVLRACRESDESC" +
                String(perfilB ? ", CP.CPRINDTOTAL, TRI.OPERACAO" : ""),
            "FROM " + DBLocalECF("CUPPRODUTO") + " CP",
            "INNER JOIN " + DBLocalECF("PRODUTO") + " PRO ON (PRO.CODIGO = CP.PROCODIGO)",
            perfilB ? "LEFT JOIN " + DBLocalECF("TABTRI") + " TRI ON (PRO.CODTRIB = TRI.CODIGO AND TRI.TIPO = 'IC')"
                    : String(),
            "LEFT JOIN " + DBLocalECF("UNIDADE") + " UN ON (PRO.UNIDADE = UN.UNIDADE)",
            "INNER JOIN " + DBLocalECF("CUPOMFISCAL") +
                " CF ON (CF.EMPCODIGO = CP.EMPCODIGO AND CF.CUPCODIGO = CP.CUPCODIGO)",
            "WHERE CP.EMPCODIGO = " + IntToStr(empresa) + " AND CP.CUPCODIGO = " + IntToStr(cupom),
            "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9" + String(perfilB ? ", CP.CPRINDTOTAL, TRI.OPERACAO" : ""),
            "ORDER BY 1, 4, 5"});
  GravaLogSis(2, "Carregou os Cupons fiscais (ECF) 2");

  // What the truncated shares of the surcharge and discount leave over goes to the last item.
  Currency residuo;
  {
    double acres = 0, desc = 0, partes = 0;
    for (q->First(); !q->Eof(); q->Next()) {
      acres = q->FieldByName("CUPVLRACRES")->AsFloat();
      desc = q->FieldByName("CUPVLRDESC")->AsFloat();
      partes += q->FieldByName("CPVLRACRESDESC")->AsFloat();
    }
    if (acres + desc != 0) residuo = Currency(acres) - Currency(desc) - Currency(partes);
  }
  const int linhas = q->RecordCount();
  int n = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    ++n;
    auto c = [&q](const char* nome) { return q->FieldByName(nome)->AsString(); };
    const String codigo = c("PROCODIGO");
    const double aliqIcms = q->FieldByName("CPRTXICMS")->AsFloat();
    const double valor = q->FieldByName("CPRVLRVENDA")->AsFloat() + q->FieldByName("CPVLRACRESDESC")->AsFloat();
    if (!Locate2("0200", codigo, true)) {
      const String produto = DBLocalECF("PRODUTO");
      auto campo = [&](const String& tabela, const String& chave, const char* coluna) {
        return BuscaValorTabela(*VXDatabase1, tabela, "CODIGO", coluna, AspasSimples(chave));
      };
      const String ncm = campo(DBLocalECF("TABFIS"), campo(produto, codigo, "CODFIS"), "DESCRICAO");
      auto* i = SPED->Bloco_0()->Registro0200New();
      i->COD_ITEM = codigo;
      i->DESCR_ITEM = Trim(campo(produto, codigo, "DESCRICAO"));
      i->UNID_INV = c("UNIDADE");
      i->TIPO_ITEM = TipoItem(campo(produto, codigo, "CODSPED"), "");
      i->COD_NCM = LimpaTexto(ncm);
      i->COD_GEN = Copy(ncm, 1, 2);
      i->ALIQ_ICMS = TEfdVariant(StrToFloatDef(campo(produto, codigo, "ICMS"), 0));
      Grava0190(c("UNIDADE"), c("DESC_UNIDADE"));
    }
    // PIS and COFINS rates of the nature of the item's CFOP.
    double pis = 0, cofins = 0, icms = 0;
    Abre(*QryAux2, {"SELECT ALIQ_COFINS, ALIQ_PIS, COMP_BASE_PICO FROM " + DBLocalECF("NATUREZA"),
                    "WHERE PIS_COFINS = " + AspasSimples("S") + " AND REPLACE(NATUREZA, '.', '') LIKE " +
                        AspasSimples(c("CFOCODIGO") + "%"),
                    "ORDER BY NATUREZA"});
    if (!QryAux2->IsEmpty()) {
      QryAux2->First();
      cofins = Currency(QryAux2->FieldByName("ALIQ_COFINS")->AsFloat()).ToDouble();
      pis = Currency(QryAux2->FieldByName("ALIQ_PIS")->AsFloat()).ToDouble();
      if (cofins == 0) cofins = 7.6;
      if (pis == 0) pis = 1.65;
      if (Copy(QryAux2->FieldByName("COMP_BASE_PICO")->AsString(), 3, 1) == "S")
        icms = Currency(valor / 100 * aliqIcms).ToDouble();
    }
    if (pis > 0 || cofins > 0) {
      temC410 = true;
      if (pis > 0) pisDia += (valor - icms) / 100 * pis;
      if (cofins > 0) cofinsDia += (valor - icms) / 100 * cofins;
    }
    if (perfilB) {
      try {
        SomaItemPerfilB(*q, valor, icms, pis, cofins, n == linhas ? residuo.ToDouble() : 0);
      } catch (const std::exception&) {
        ShowMessage("Inconsistência encontrada no Cupom: " + IntToStr(cupom) + " - Item: " + codigo);
      }
    }
    if (perfil == 0) {
      auto* r = bc.registroC470New();
      r->COD_ITEM = codigo;
      r->QTD = q->FieldByName("CPRQTDE")->AsFloat();
      r->UNID = c("UNIDADE");
      r->VL_ITEM = Currency(valor) + (n == linhas ? residuo : Currency());
      r->CST_ICMS = c("CODTRIB");
      r->CFOP = c("CFOCODIGO");
      r->ALIQ_ICMS = Currency(aliqIcms);
      if (pis > 0) r->VL_PIS = Currency((valor - icms) / 100 * pis);
      if (cofins > 0) r->VL_COFINS = Currency((valor - icms) / 100 * cofins);
    }
  }
}

void TFrmApurix::SomaItemPerfilB(TVXQuery& q, double valor, double icms, double pis, double cofins, double residuo) {
  auto c = [&q](const char* n) { return q.FieldByName(n)->AsString(); };
  const double base = valor - icms;
  const String codigo = Copy(Trim(c("PROCODIGO")), 1, 15);
  auto it = std::find_if(TbC425.begin(), TbC425.end(), [&](const TItemC425& i) { return i.COD_ITEM == codigo; });
  if (it == TbC425.end()) {
    TItemC425 novo;
    novo.COD_ITEM = codigo;
    novo.UNID = Copy(c("UNIDADE"), 1, 3);
    novo.CPRINDTOTAL = Copy(c("CPRINDTOTAL"), 1, 5);
    novo.TAXAICMS = q.FieldByName("CPRTXICMS")->AsFloat();
    TbC425.push_back(novo);
    it = TbC425.end() - 1;
  }
  it->QTD += q.FieldByName("CPRQTDE")->AsFloat();
  it->VL_ITEM += valor;
  it->VL_PIS = pis > 0 ? it->VL_PIS + base / 100 * pis : 0;
  it->VL_COFINS = cofins > 0 ? it->VL_COFINS + base / 100 * cofins : 0;
  if (residuo != 0) {
    it->VL_ITEM += residuo;
    it->VL_PIS = pis > 0 ? it->VL_PIS + residuo / 100 * pis : 0;
    it->VL_COFINS = cofins > 0 ? it->VL_COFINS + residuo / 100 * cofins : 0;
  }

  const String trib = c("CODTRIB"), cfop = c("CFOCODIGO");
  const double aliq = q.FieldByName("CPRTXICMS")->AsFloat();
  auto l = std::find_if(TbC490.begin(), TbC490.end(),
                        [&](const TLinhaC490& x) { return x.TRIB == trib && x.CFOP == cfop && x.ICMS == aliq; });
  if (l == TbC490.end()) {
    TbC490.push_back({Copy(trib, 1, 3), Copy(cfop, 1, 8), Copy(c("OPERACAO"), 1, 1), aliq, 0});
    l = TbC490.end() - 1;
  }
  l->VL_BC += valor + residuo;
}

}  // namespace apurix
