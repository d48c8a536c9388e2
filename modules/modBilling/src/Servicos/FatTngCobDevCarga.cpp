// Loading the lines of a FAL on the dye-house invoicing screen: the colour, print, applied-material
// and service lines of the charge invoice with their prices, and the return lines drawn from the
// customer's fabric invoices.
#include <cmath>

#include "FatComum.h"
#include "Servicos/FatTngCobDev.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

String TC(const String& raiz) { return Funcoes::DBLocal(raiz); }

double ArredondaCarga(double v, int n) {
  return NumeroTexto(FormatFloatC(n == 2 ? "0.00" : n == 4 ? "0.0000" : "0.000000", v));
}

// The payment terms that have a price column in TABPRECO.
bool PrazoTemColuna(const String& prazo) {
  static const char* const kPrazos[] = {"00", "07", "14", "21", "28", "35", "42", "49",
                                        "56", "63", "70", "77", "84", "91"};
  for (const char* p : kPrazos)
    if (prazo == p) return true;
  return false;
}

double NumeroParam(const String& s) {
  const std::string t = Trim(s);
  if (t.empty()) return 0;
  char* fim = nullptr;
  const double v = std::strtod(t.c_str(), &fim);
  return fim && *fim == '\0' && std::isfinite(v) ? v : 0;
}

}  // namespace

String TfmFatTngCobDev::DescricaoItem(const String& Produto, const String& Cor, const String& Variante,
                                      const String& ClaFisCor, const String& ClaFisProd, String& ClaFis) {
  const String servico = " - SERVICO DE INDUSTRIALIZACAO";
  if (sParamTIN200 == "P") {
    ClaFis = ClaFisProd;
    return Produto + servico;
  }
  ClaFis = ClaFisCor;
  if (sParamTIN200 == "S") return Produto + " - " + Cor + " - " + Variante + servico;
  return Cor + " - " + Variante + servico;
}

double TfmFatTngCobDev::PesoLiquido(const String& Fal, const String& Produto, const String& Lote) {
  return Numero(Primeiro("SELECT SUM(QTDE) FROM " + TC("MAT_MOV") +
                             " WHERE CODIGO = :C AND NUM_DOCTO = :F AND TP_MOV = 'TG' AND DESCRICAO = :L "
                             "AND OPERACAO = 'E'",
                         {{"C", Produto}, {"F", Fal}, {"L", Lote}}));
}

double TfmFatTngCobDev::PrecoFAL(const String& Cor, const String& Variante, const String& Produto,
                                 String& TabelaPreco, TDateTime& DataPreco, const String& Promocao) {
  DataPreco = 0;
  String prazo = Trim(Coluna("FAL", "NUMERO", TbConsulta->FieldByName("NUMERO")->AsString(), "PRAZO"));
  if (prazo.empty()) prazo = "00";
  if (prazo == "00") {
    prazo = Trim(Coluna("ENTIDADE", "CODCLI", Trim(edtGCodCliente->Text()), "PRAZO"));
    if (prazo.empty()) prazo = "00";
  }
  if (prazo.size() == 1) prazo = "0" + prazo;
  // The column is named after the term: only the terms of the price table's columns are accepted.
  if (!PrazoTemColuna(prazo)) {
    Mensagem("Prazo de pagamento " + prazo + " sem coluna de preço na tabela de preços " + TabelaPreco +
             ". Impossível continuar.");
    Abort();
  }
  if (!Trim(Promocao).empty() && Funcoes::ExisteChave("TNG_PROMOCAO", "NUMERO", Trim(Promocao))) {
    const Linhas r = Abre("SELECT PRECO, DATA FROM " + TC("TNG_PROMOCAO") +
                              " WHERE CODCLI = :T AND COR = :C AND VARIANTE = :V AND NUMERO = :N",
                          {{"T", TabelaPreco}, {"C", Cor}, {"V", Variante}, {"N", Trim(Promocao)}}, 1);
    if (!r.empty() && Numero(r[0][0]) > 0) {
      if (!r[0][1].IsNull()) DataPreco = r[0][1].AsDateTime();
      return Centavos(Numero(r[0][0]));
    }
  }
  const String coluna = "PRECO_" + prazo;
  auto le = [&](const String& tabela, bool produto) -> std::pair<double, TDateTime> {
    Parametros p = {{"R", tabela}, {"C", Cor}, {"V", Variante}};
    String sql = "SELECT " + coluna + ", DATA FROM " + TC("TABPRECO") + " WHERE REGIAO = :R AND COR = :C AND VARIANTE = :V ";
    if (produto) {
      sql += "AND CODIGO = :P";
      p.push_back({"P", Produto});
    } else {
      sql += "AND (CODIGO = '' OR CODIGO IS NULL OR CODIGO = '0')";
    }
    const Linhas r = Abre(sql, p, 1);
    if (r.empty()) return {0, 0};
    return {Numero(r[0][0]), r[0][1].IsNull() ? 0 : r[0][1].AsDateTime()};
  };
  auto [preco, data] = le(TabelaPreco, true);
  if (preco > 0) {
    DataPreco = data;
    return preco;
  }
  std::tie(preco, data) = le(TabelaPreco, false);
  if (preco > 0) {
    DataPreco = data;
    return preco;
  }
  TabelaPreco = Trim(Primeiro("SELECT REGIAO FROM " + TC("REGIAO") + " WHERE PADRAO = 'S'"));
  std::tie(preco, data) = le(TabelaPreco, false);
  if (preco <= 0) return 0;
  if (Application->MessageBox("Atenção. Cor " + Cor + " não cadastrada na tabela do cliente, deseja utilizar tabela "
                              "padrão?",
                              Caption(), MB_YESNO | MB_ICONWARNING) != IDYES)
    return 0;
  DataPreco = data;
  return preco;
}

double TfmFatTngCobDev::CustoFaturamento(const String&, const String& Cor, const String& Variante) {
  const Linhas r = Abre("SELECT R.CUSTO, G.QTDE_AGUA, G.QTDE_VAPOR, G.QTDE_VATS, G.QTDE_GAS, G.QTDE_OUTROS FROM " +
                            TC("RECEITA") + " R LEFT JOIN " + TC("GRAFICO") +
                            " G ON G.CODIGO = R.GRAFICO WHERE R.COR = :C AND R.VARIANTE = :V",
                        {{"C", Cor}, {"V", Variante}}, 1);
  if (!r.empty()) {
    double c = 0;
    for (const Variant& v : r[0]) c += Numero(v);
    return Centavos(c);
  }
  return Centavos(Numero(Primeiro(
      "SELECT SUM(COALESCE(M.PERC, 0) / 1000 * COALESCE(T.REPOSICAO, 0) * COALESCE(Q.CONSUMO, 0)) FROM " +
          TC("EST_QUADRO") + " Q LEFT JOIN " + TC("COMP_MATERIAL") + " M ON M.MATERIAL = Q.PRODUTO LEFT JOIN " +
          TC("MATERIAL") + " T ON T.CODIGO = M.CODIGO WHERE Q.ESTAMPA = :C AND Q.VARIANTE = :V",
      {{"C", Cor}, {"V", Variante}})));
}

void TfmFatTngCobDev::BuscaMateriaPrima(const String& Fal, const String& Produto, const String& DescProd,
                                        const String& Cor, const String& DescCor, const String& Variante,
                                        const String& Lote, const String& Nota, double Qtde, const String& Unidade) {
  const bool estado = !sParamTIN110.empty() &&
                      Trim(Tabela->tbEmpresa->FieldByName("EMP_ESTADO")->AsString()) ==
                          Trim(TbConsulta->FieldByName("UF")->AsString());
  if (sParamFAT190 != "S" && !estado) return;
  const Linhas mats = Abre("SELECT CODIGO, DESCRICAO, COD_CLAFIS, COD_CLATRIB, ORIGEM FROM " + TC("CADCORTIN") +
                               " WHERE CODIGO = :C",
                           {{"C", sParamTIN110}});
  const double tin270 = NumeroParam(sParamTIN270);
  for (const auto& m : mats) {
    const double preco = Cob("Preco")->AsFloat();
    double valor = tin270 > 0 ? ArredondaCarga(preco / 100 * tin270, 2) : CustoFaturamento(Fal, Cor, Variante);
    if (!(valor > 0 && valor < preco)) continue;
    if (EdtIndice->Value() != 100 && tin270 == 0) valor = ArredondaCarga(Indice(valor), 2);
    TbAFaturar->Edit();
    Cob("Preco")->SetAsFloat(preco - valor);
    TbAFaturar->Post();
    const String texto = (sParamTIN200 == "S" ? DescProd + " - " : String()) + Texto(m[1]) + " - " + DescCor;
    const String material = Texto(m[0]);
    if (TbAFaturar->Locate("FAL;Codigo;Cor;Lote", std::vector<Variant>{Fal, Produto, material, Lote})) {
      TbAFaturar->Edit();
      Cob("Preco")->SetAsFloat(Cob("Preco")->AsFloat() + valor);
      Cob("Descricao")->SetAsString(Copy(Cob("Descricao")->AsString() + " \\ " + texto, 1, 100));
      TbAFaturar->Post();
      continue;
    }
    TbAFaturar->Append();
    Cob("Ordem")->SetAsInteger(2);
    Cob("FAL")->SetAsString(Fal);
    Cob("Codigo")->SetAsString(Produto);
    Cob("Desc_Prod")->SetAsString(DescProd);
    Cob("Descricao")->SetAsString(Copy(texto, 1, 100));
    Cob("Cor")->SetAsString(material);
    Cob("ClaTrib")->SetAsString(Texto(m[3]));
    Cob("Origem")->SetAsString(Texto(m[4]));
    Cob("ClaFis")->SetAsString(Texto(m[2]));
    Cob("Preco")->SetAsFloat(valor);
    Cob("Natureza")->SetAsString(Trim(edtGNatureza->Text()));
    Cob("Variante")->SetAsString(Variante);
    Cob("Unidade")->SetAsString(Unidade);
    Cob("Peso")->SetAsFloat(Qtde);
    Cob("Peso_Fal")->SetAsFloat(Qtde);
    Cob("Peso_Liq")->SetAsFloat(Qtde);
    Cob("Lote")->SetAsString(Lote);
    Cob("Nota")->SetAsString(Nota);
    Cob("TabPreco")->SetAsString("0");
    Cob("Rolo")->SetAsInteger(0);
    Cob("Tipo")->SetAsString("S");
    Cob("CodSped")->SetAsString("01");
    TbAFaturar->Post();
  }
}

void TfmFatTngCobDev::BuscaItens(const String& Fal, const String& ClaFisCor) {
  const Linhas r = Abre(
      "SELECT DISTINCT F.NUMERO, F.COR, F.VARIANTE, I.LOTE, F.ESTAMPA, K.DESCRICAO AS DESC_COR, V.DESCRICAO AS "
      "DESC_VAR, F.TABPRECO, I.PESO, I.ROLO, I.CODIGO, I.NOTA, I.LARGURA, I.GRAMATURA, P.CODSPED, F.TIPO, F.PROMOCAO, "
      "P.DESCRICAO AS DESC_PROD, I.FLUXO, I.OBSERVACAO, P.CODTRIB, P.ORIGEM, P.UNI_VOZUV, P.CODFIS, "
      "(SELECT MAX(T.NATUREZA) FROM " + TC("NFITIN") + " NI INNER JOIN " + TC("NFTIN") +
          " T ON T.NOTA = NI.NOTA AND T.CLIENTE = NI.CODCLI WHERE NI.CODIGO = I.CODIGO AND NI.NOTA = I.NOTA AND "
          "NI.CODCLI = F.CLIENTE) AS NAT_ENTRA "
          "FROM " + TC("FAL") + " F LEFT JOIN " + TC("ENTIDADE") + " C ON C.CODCLI = F.CLIENTE "
          "LEFT JOIN " + TC("FAL_ITEN") + " I ON I.FAL = F.NUMERO LEFT JOIN " + TC("PRODUTO") +
          " P ON P.CODIGO = I.CODIGO LEFT JOIN " + TC("CADCORTIN") + " K ON K.CODIGO = F.COR LEFT JOIN " +
          TC("VARIANTE") + " V ON V.CODIGO = F.VARIANTE WHERE F.NUMERO = :F ORDER BY F.COR",
      {{"F", Fal}});
  // the FAL's observation is a text blob: read apart, not compared by DISTINCT
  const String obsFal = Coluna("FAL", "NUMERO", Fal, "OBS");
  const int tin280 = int(NumeroParam(sParamTIN280));
  for (const auto& l : r) {
    auto s = [&](size_t i) { return Texto(l[i]); };
    const String cor = s(1), variante = s(2), lote = s(3), codigo = s(10), tipo = Trim(s(15));
    String tabela = s(7);
    TDateTime dataPreco = 0;
    double preco = Indice(PrecoFAL(cor, variante, codigo, tabela, dataPreco, s(16)));
    if (tin280 >= 1 && preco > 0 && dataPreco < Date() - tin280) {
      Mensagem("Cor " + cor + " na tabela de preços " + tabela + " não sofreu reajuste nos últimos " + sParamTIN280 +
               " dias. Impossível continuar.");
      Abort();
    }
    if (preco <= 0 &&
        Application->MessageBox("Atenção. Preço zerado na Cor " + cor + ". FAL " + Fal + ". Deseja continuar?",
                                Caption(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
      TbAFaturar->EmptyDataSet();
      Abort();
    }
    ComissoesEmZero(false);
    if (tipo != "5") {
      TbAFaturar->Append();
      Cob("Ordem")->SetAsInteger(0);
      Cob("Nota")->SetAsString(s(11));
      Cob("FAL")->SetAsString(Fal);
      Cob("Codigo")->SetAsString(codigo);
      Cob("Desc_Prod")->SetAsString(s(17));
      Cob("Cor")->SetAsString(cor);
      Cob("Variante")->SetAsString(variante);
      String ncm;
      Cob("Descricao")->SetAsString(Copy(DescricaoItem(s(17), s(5), s(6), ClaFisCor, s(23), ncm), 1, 100));
      Cob("ClaFis")->SetAsString(ncm);
      Cob("Lote")->SetAsString(lote);
      Cob("Peso_Fal")->SetAsFloat(Numero(l[8]));
      Cob("Peso")->SetAsFloat(Numero(l[8]));
      Cob("Rolo")->SetAsInteger(int(Numero(l[9])));
      Cob("ClaTrib")->SetAsString(s(20));
      Cob("Origem")->SetAsString(s(21));
      Cob("Nat_Entra")->SetAsString(s(24));
      Cob("Natureza")->SetAsString(Trim(edtGNatureza->Text()));
      Cob("Largura")->SetAsFloat(Numero(l[12]));
      Cob("Gramatura")->SetAsFloat(Numero(l[13]));
      Cob("CodSped")->SetAsString(s(14));
      Cob("Peso_Liq")->SetAsFloat(PesoLiquido(Fal, codigo, lote));
      Cob("Preco")->SetAsFloat(preco);
      Cob("TabPreco")->SetAsString(tabela);
      Cob("Tipo")->SetAsString("C");
      Cob("Obs")->SetAsString(Copy(obsFal, 1, 1024));
      Cob("Observacao")->SetAsString(s(19));
      Cob("Unidade")->SetAsString(s(22));
      TbAFaturar->Post();
      BuscaMateriaPrima(Fal, codigo, s(17), cor, s(5), variante, lote, s(11), Numero(l[8]),
                        Cob("Unidade")->AsString());
    }
    BuscaNotaEntrada(s(11), codigo, Trim(EdtCliDev->Text()), Fal, lote, Numero(l[8]), Numero(l[9]));
  }
}

void TfmFatTngCobDev::BuscaEstampas(const String& Fal, const String& ClaFisCor) {
  const Linhas r = Abre(
      "SELECT F.ESTAMPA, K.DESCRICAO AS DESC_EST, I.CODIGO, I.LOTE, P.DESCRICAO AS DESC_PRO, F.VAR_EST, "
      "V.DESCRICAO AS DESC_VAR, I.PESO, F.TABPRECO, F.PROMOCAO, P.CODTRIB, P.ORIGEM, I.NOTA, P.CODFIS, P.UNI_VOZUV "
      "FROM " + TC("FAL") + " F LEFT JOIN " + TC("FAL_ITEN") + " I ON I.FAL = F.NUMERO LEFT JOIN " + TC("CADCORTIN") +
          " K ON K.CODIGO = F.ESTAMPA INNER JOIN " + TC("VARIANTE") + " V ON V.CODIGO = F.VAR_EST LEFT JOIN " +
          TC("PRODUTO") + " P ON P.CODIGO = I.CODIGO WHERE F.NUMERO = :F",
      {{"F", Fal}});
  for (const auto& l : r) {
    auto s = [&](size_t i) { return Texto(l[i]); };
    const String estampa = Trim(s(0));
    if (estampa.empty()) continue;
    const String codigo = s(2), lote = s(3);
    String tabela = s(8);
    TDateTime data = 0;
    const double preco = Indice(PrecoFAL(estampa, s(5), codigo, tabela, data, s(9)));
    if (preco <= 0 &&
        Application->MessageBox("Atenção. Preço zerado na Estampa " + estampa + ". FAL " + Fal + ". Deseja continuar?",
                                Caption(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
      Abort();
    String ncm;
    const String descricao = Copy(DescricaoItem(s(4), s(1), s(6), ClaFisCor, s(13), ncm), 1, 100);
    if (sParamTIN160 == "S" && TbAFaturar->Locate("FAL;Codigo;Lote", std::vector<Variant>{Fal, codigo, lote})) {
      TbAFaturar->Edit();
      Cob("Preco")->SetAsFloat(Cob("Preco")->AsFloat() + preco);
      Cob("Descricao")->SetAsString(descricao);
      TbAFaturar->Post();
    } else {
      TbAFaturar->Append();
      Cob("Ordem")->SetAsInteger(1);
      Cob("FAL")->SetAsString(Fal);
      Cob("Codigo")->SetAsString(codigo);
      Cob("Desc_Prod")->SetAsString(s(4));
      Cob("Descricao")->SetAsString(descricao);
      Cob("ClaFis")->SetAsString(ncm);
      Cob("Cor")->SetAsString(estampa);
      Cob("Variante")->SetAsString(s(5));
      Cob("Peso")->SetAsFloat(Numero(l[7]));
      Cob("Peso_Fal")->SetAsFloat(Numero(l[7]));
      Cob("ClaTrib")->SetAsString(s(10));
      Cob("Origem")->SetAsString(s(11));
      Cob("Preco")->SetAsFloat(preco);
      Cob("TabPreco")->SetAsString(tabela);
      Cob("Rolo")->SetAsInteger(0);
      Cob("Tipo")->SetAsString("S");
      Cob("Natureza")->SetAsString(Trim(edtGNatureza->Text()));
      Cob("Unidade")->SetAsString(s(14));
      TbAFaturar->Post();
    }
    BuscaMateriaPrima(Fal, codigo, s(4), estampa, s(1), s(5), lote, s(12), Numero(l[7]), Cob("Unidade")->AsString());
  }
}

namespace {

// One row of a FAL item with a service to charge.
struct ServicoTng {
  String codigo, lote, nota, descProd, codTrib, origem, unidade, codFis, servico, descServico;
  double peso = 0, rolo = 0, preco = 0;
};

}  // namespace

// Appends the service lines, or adds the prices into the first line of the same FAL and product.
static void LancaServicos(TfmFatTngCobDev& t, const String& Fal, const String& ClaFisCor,
                          const std::vector<ServicoTng>& servicos, bool descricaoDaFase) {
  TClientDataSet* d = t.TbAFaturar;
  auto c = [d](const char* n) { return d->FieldByName(n); };
  for (const ServicoTng& s : servicos) {
    const bool existe = d->Locate("FAL;Codigo", std::vector<Variant>{Fal, s.codigo});
    const String tipo = existe ? "S" : "C";
    String ncm;
    const String descricao = Copy(t.DescricaoItem(s.descProd, s.descServico, "", ClaFisCor, s.codFis, ncm), 1, 100);
    if (tipo == "S" && t.sParamTIN160 == "S") {
      if (s.preco <= 0 && Application->MessageBox("Atenção. Preço zerado no Serviço " + s.servico + ". FAL " + Fal +
                                                      ". Deseja continuar?",
                                                  t.Caption(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        Abort();
      d->Edit();
      c("Preco")->SetAsFloat(c("Preco")->AsFloat() + s.preco);
      c("Descricao")->SetAsString(descricao);
      d->Post();
      continue;
    }
    d->Append();
    c("Ordem")->SetAsInteger(3);
    c("FAL")->SetAsString(Fal);
    c("Codigo")->SetAsString(s.codigo);
    c("Desc_Prod")->SetAsString(descricaoDaFase ? s.descServico : s.descProd);
    c("Cor")->SetAsString(s.servico);
    c("Descricao")->SetAsString(descricao);
    c("ClaFis")->SetAsString(ncm);
    c("Peso")->SetAsFloat(s.peso);
    c("Peso_Fal")->SetAsFloat(s.peso);
    c("Lote")->SetAsString(s.lote);
    c("Nota")->SetAsString(s.nota);
    c("ClaTrib")->SetAsString(s.codTrib);
    c("Origem")->SetAsString(s.origem);
    c("Rolo")->SetAsInteger(int(std::trunc(s.rolo)));
    c("Preco")->SetAsFloat(s.preco);
    c("Tipo")->SetAsString(tipo);
    c("Variante")->SetAsString("0");
    c("Natureza")->SetAsString(Trim(t.edtGNatureza->Text()));
    c("Unidade")->SetAsString(s.unidade);
    d->Post();
  }
}

void TfmFatTngCobDev::BuscaServicosFal(const String& Fal, const String& ClaFisCor) {
  const Linhas r = Abre("SELECT I.CODIGO, I.PESO, I.ROLO, I.LOTE, I.NOTA, P.DESCRICAO, P.CODTRIB, P.ORIGEM, "
                        "P.UNI_VOZUV, P.CODFIS, S.SETOR, FA.DESCRICAO, S.PRECO FROM " + TC("FAL_ITEN") +
                            " I INNER JOIN " + TC("TABELA") + " S ON S.CODIGO = I.FAL LEFT JOIN " + TC("PRODUTO") +
                            " P ON P.CODIGO = I.CODIGO LEFT JOIN " + TC("FASE") +
                            " FA ON FA.CODIGO = S.SETOR WHERE I.FAL = :F",
                        {{"F", Fal}});
  std::vector<ServicoTng> v;
  for (const auto& l : r) {
    ServicoTng s;
    s.codigo = Texto(l[0]);
    s.peso = Numero(l[1]);
    s.rolo = Numero(l[2]);
    s.lote = Texto(l[3]);
    s.nota = Texto(l[4]);
    s.descProd = Texto(l[5]);
    s.codTrib = Texto(l[6]);
    s.origem = Texto(l[7]);
    s.unidade = Texto(l[8]);
    s.codFis = Texto(l[9]);
    s.servico = Texto(l[10]);
    s.descServico = Texto(l[11]);
    s.preco = Indice(ArredondaCarga(Numero(l[12]), 2));
    v.push_back(s);
  }
  LancaServicos(*this, Fal, ClaFisCor, v, false);
}

void TfmFatTngCobDev::BuscaServicosFluxo(const String& Fal, const String& ClaFisCor) {
  const Linhas r = Abre("SELECT I.CODIGO, I.PESO, I.ROLO, I.LOTE, I.NOTA, P.DESCRICAO, P.CODTRIB, P.ORIGEM, "
                        "P.UNI_VOZUV, P.CODFIS, FA.CODIGO, FA.DESCRICAO, S.CUSTO FROM " + TC("FAL_ITEN") +
                            " I INNER JOIN " + TC("ROTEIRO") + " R ON R.CODIGO = I.FLUXO INNER JOIN " + TC("FASE") +
                            " FA ON FA.CODIGO = R.FASE AND FA.COBRAR = 'S' LEFT JOIN " + TC("PRODUTO") +
                            " P ON P.CODIGO = I.CODIGO LEFT JOIN " + TC("TABPRE_SERV") +
                            " S ON S.FASE = FA.CODIGO AND S.CODCLI = :C WHERE I.FAL = :F ORDER BY R.ORDEM",
                        {{"F", Fal}, {"C", Trim(edtGCodCliente->Text())}});
  std::vector<ServicoTng> v;
  for (const auto& l : r) {
    ServicoTng s;
    s.codigo = Texto(l[0]);
    s.peso = Numero(l[1]);
    s.rolo = Numero(l[2]);
    s.lote = Texto(l[3]);
    s.nota = Texto(l[4]);
    s.descProd = Texto(l[5]);
    s.codTrib = Texto(l[6]);
    s.origem = Texto(l[7]);
    s.unidade = Texto(l[8]);
    s.codFis = Texto(l[9]);
    s.servico = Texto(l[10]);
    s.descServico = Texto(l[11]);
    s.preco = Indice(Numero(l[12]));
    v.push_back(s);
  }
  LancaServicos(*this, Fal, ClaFisCor, v, true);
}

void TfmFatTngCobDev::BuscaNotaEntrada(const String& Nota, const String& Codigo, const String& CliDev,
                                       const String& Fal, const String& Lote, double Qtde, double Rolos) {
  String loteNF = Trim(Primeiro("SELECT MAX(LOTENF) FROM " + TC("TNG_PROG") +
                                    " WHERE FAL = :F AND CODIGO = :C AND NOTA = :N",
                                {{"F", Fal}, {"C", Codigo}, {"N", Nota}}));
  if (loteNF.empty()) loteNF = Trim(Lote);
  Parametros p = {{"C", Codigo}, {"N", Nota}, {"CLI", CliDev}};
  String sql = "SELECT NI.NOTA, NI.CODIGO, NI.DESCRICAO, T.NATUREZA, T.DANFE, "
               "COALESCE(NI.PESO_NOTA, 0) - COALESCE(NI.PESO_DEVOL, 0) AS SALDO, NI.CODCLI, P.UNIDADE, NI.VALOR, "
               "NI.ROLOS, P.CODFIS, P.CODSPED, P.CODTRIB, NI.PESO_NOTA, NI.PESO_REAL, NI.LOTE, NI.ORDEM, P.ORIGEM, "
               "T.SERIE, NI.CLAFIS FROM " + TC("NFITIN") + " NI INNER JOIN " + TC("NFTIN") +
               " T ON T.NOTA = NI.NOTA AND T.CLIENTE = NI.CODCLI LEFT JOIN " + TC("PRODUTO") +
               " P ON P.CODIGO = NI.CODIGO WHERE NI.CODIGO = :C AND NI.NOTA = :N AND NI.CODCLI = :CLI";
  if (sParamTIN230 == "S" && !loteNF.empty()) {
    sql += " AND NI.LOTE = :L";
    p.push_back({"L", loteNF});
  }
  sql += " ORDER BY NI.ORDEM";
  const Linhas r = Abre(sql, p, 1);
  if (r.empty()) return;
  const auto& l = r[0];
  auto s = [&](size_t i) { return Texto(l[i]); };
  const double saldo = Numero(l[5]), pesoNota = Numero(l[13]), pesoReal = Numero(l[14]);
  double q = Qtde;
  if (pesoNota > 0 && pesoReal > 0) q = q * pesoNota / pesoReal;
  if (saldo < q) q = saldo;
  q = Decimais(q, 4);
  const int ordem = int(Numero(l[16]));
  if (TbDevol->Locate("Nota;CodCli;Codigo;Ord_NF;Lote",
                      std::vector<Variant>{s(0), s(6), s(1), Variant(int64_t(ordem)), s(15)})) {
    TbDevol->Edit();
    Dev("Peso")->SetAsFloat(Dev("Peso")->AsFloat() + q);
    Dev("Rolo")->SetAsInteger(Dev("Rolo")->AsInteger() + int(std::trunc(Rolos)));
    TbDevol->Post();
    return;
  }
  String descricao = s(2), clafis = Trim(s(19));
  const String fluxo = Primeiro("SELECT MAX(FLUXO) FROM " + TC("FAL_ITEN") + " WHERE FAL = :F AND CODIGO = :C",
                                {{"F", Fal}, {"C", Codigo}});
  const Linhas acab = Abre("SELECT C.DESCRICAO, M.CODFIS FROM " + TC("CADMATTI") + " C INNER JOIN " + TC("MATERIAL") +
                               " M ON M.CODIGO = C.CODIGO WHERE C.CODIGO2 = :P AND CAST(C.FLUXO AS VARCHAR(15)) = :F",
                           {{"P", Codigo}, {"F", fluxo}}, 1);
  if (!acab.empty()) {
    descricao = Texto(acab[0][0]);
    if (clafis.empty()) clafis = Texto(acab[0][1]);
  } else if (clafis.empty()) {
    clafis = s(10);
  }
  TbDevol->Append();
  Dev("Ord_NF")->SetAsInteger(ordem);
  Dev("Nota")->SetAsString(s(0));
  Dev("CodCli")->SetAsString(s(6));
  Dev("Descricao")->SetAsString(Copy(descricao, 1, 100));
  Dev("Codigo")->SetAsString(s(1));
  Dev("Nat_Entra")->SetAsString(s(3));
  Dev("Saldo_dev")->SetAsFloat(saldo);
  Dev("Preco")->SetAsFloat(ArredondaCarga(Numero(l[8]), 4));
  Dev("Peso")->SetAsFloat(q);
  Dev("Rolo")->SetAsInteger(int(std::trunc(Rolos)));
  Dev("ClaFis")->SetAsString(clafis);
  Dev("ClaTrib")->SetAsString(s(12));
  Dev("CodSped")->SetAsString(s(11));
  Dev("Lote")->SetAsString(s(15));
  Dev("FAL")->SetAsString(Fal);
  Dev("Natureza")->SetAsString(Trim(EdtNatDev->Text()));
  Dev("Origem")->SetAsString(s(17));
  Dev("Serie")->SetAsString(s(18));
  Dev("Unidade")->SetAsString(s(7));
  Dev("ChaveNFe")->SetAsString(s(4));
  TbDevol->Post();
}
