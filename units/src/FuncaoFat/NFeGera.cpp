// GeraNFe: the frame of the build, identification with its references, issuer, authorised readers,
// the reconciliation of the item tax sums, intermediary and responsible technician.
#include <cmath>
#include <iterator>

#include "FuncaoFat/FormataNFe.h"
#include "FuncaoFat/NFe.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Documentos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Negocio.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "NFeMonta.h"
#include "VXDatabase.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"

namespace FuncaoFat {

int IFinNFe = 1;
int ITpTrasNFe = 1;
int ITpImpNFe = 1;
int ITpEntrega = 0;
String sParamCOM110;

namespace nfe {

using namespace Funcoes;
using namespace Funcoes::negocio;

// ---------------------------------------------------------------- shared helpers

vcl::TField* Linha::Campo(const char* nome) {
  auto [it, novo] = campos_.try_emplace(nome, nullptr);
  if (novo) it->second = d_.FieldByName(nome);
  return it->second;
}

String Linha::S(const char* nome) { return Campo(nome)->AsString(); }
double Linha::F(const char* nome) { return Campo(nome)->AsFloat(); }
int64_t Linha::I(const char* nome) { return Campo(nome)->AsInteger(); }

String Limpo(const String& texto) { return LimpaCaracterNFe(texto, false); }
String Digitos(const String& texto) { return LimpaCaracterNFe(texto, true); }
String Ponto(double valor, int decimais) { return FormataPonto(valor, decimais); }
double Arredonda(double valor) { return vcl::StrToFloat(FormatFloatC("0.00", valor)); }

double NumeroDoKit(const String& texto) {
  if (texto.empty()) return 0;
  return vcl::StrToFloatDef(vcl::StringReplace(texto, ".", ","), 0);
}

String DataNFe(vcl::TDateTime d) { return vcl::FormatDateTime("yyyy-mm-dd", d); }

String Primeiros(const String& texto, int n) { return vcl::Copy(texto, 1, n); }

String CfopItem(Linha& l) {
  const String cfop = l.S("ITEM_CFOP");
  return vcl::Copy(Digitos(vcl::Trim(cfop).empty() ? l.S("ITEM_NATUREZA") : cfop), 1, 4);
}

String ValorEntidade(TVXDatabase& db, const String& codcli, const char* coluna) {
  auto r = bd::Abre(db, "SELECT " + String(coluna) + " FROM " + DBLocal("ENTIDADE") + " WHERE CODCLI = :C",
                    {{"C", codcli}}, 1);
  return r.Vazio() ? String() : Txt(r.Linhas[0][0]);
}

namespace {

// ---------------------------------------------------------------- identification

String Fuso() { return LeIni("NFe", "Fuso", "NFe.ini"); }

String Hora(vcl::TDateTime agora) { return vcl::FormatDateTime("hh:nn:ss", agora); }

// Seconds, day of the month, minutes, day of the week (1 Monday) and the day of the year x 0.024.
String CodigoNumerico(Linha& l, vcl::TDateTime agora) {
  const String chave = vcl::Trim(l.S("NOTA_CHAVE_NFE"));
  if (!chave.empty()) return vcl::Copy(chave, 36, 8);
  int ano, mes, dia, h, m, s, ms;
  vcl::DecodeDate(agora, ano, mes, dia);
  vcl::DecodeTime(agora, h, m, s, ms);
  const int semana = (vcl::DayOfWeek(agora) + 5) % 7 + 1;
  const int diaDoAno = int(vcl::Trunc(vcl::DateOf(agora) - vcl::EncodeDate(ano, 1, 1))) + 1;
  return vcl::FormatFloat("00", s) + vcl::FormatFloat("00", dia) + vcl::FormatFloat("00", m) +
         vcl::IntToStr(semana) + vcl::IntToStr(std::lround(diaDoAno * 0.024));
}

String Destino(Linha& l) {
  const String cfop = l.S("NOTA_CFOP");
  const String fonte = vcl::Trim(cfop).empty() ? l.S("NOTA_NATUREZA") : cfop;
  const char c = fonte.empty() ? '1' : fonte[0];
  const char d = c >= '0' && c <= '9' ? c : '1';
  if (d == '1' || d == '5') return "1";
  if (d == '2' || d == '6') return "2";
  return "3";
}

bool ComIntermediador() { return ITpEntrega == 2 || ITpEntrega == 3 || ITpEntrega == 4 || ITpEntrega == 9; }

void Referencias(Contexto& c) {
  Linha& l = c.linha;
  auto refs = bd::Abre(c.db, "SELECT DOCTO, CHAVE, MODELO FROM " + DBLocal("NOTA_REF") + " WHERE FATURA = :F",
                       {{"F", l.S("NOTA_FATURA")}});
  for (auto& r : refs.Linhas) {
    const String docto = Txt(r[0]), chave = Txt(r[1]), modelo = Txt(r[2]);
    if (modelo != "55" && modelo != "65" && modelo != "57" && modelo != "2D" && modelo != "01") continue;
    c.kit.IncluirPart("NRef");
    if (modelo == "55" || modelo == "65") {
      c.Set("refNFe_BA02", chave);
    } else if (modelo == "57") {
      c.Set("refCTe_BA19", chave);
    } else if (modelo == "2D") {
      c.Set("mod_BA21", "2D");
      c.Set("nECF_BA22", "1");
      c.Set("nCOO_BA23", Digitos(docto));
    } else {
      auto n = bd::Abre(c.db,
                        "SELECT TABUF.CODIGO, NOTA_ENTRA.DT_EMISSAO, FORNECEDOR.CNPJ, TIPO_FISCAL.ABREVI,"
                        " NOTA_ENTRA.SERIE, NOTA_ENTRA.NOTAFISCAL FROM " + DBLocal("NOTA_ENTRA") + " NOTA_ENTRA"
                        " INNER JOIN " + DBLocal("ENTIDADE") + " FORNECEDOR ON (FORNECEDOR.CODCLI = NOTA_ENTRA.CREDOR)"
                        " LEFT OUTER JOIN " + DBLocal("CADCEP") + " CADCEP ON (CADCEP.CEP = FORNECEDOR.CEP)"
                        " LEFT OUTER JOIN " + DBLocal("CIDADE") + " CIDADE ON (CIDADE.COD_CID = CADCEP.COD_CID)"
                        " LEFT OUTER JOIN " + DBLocal("TABUF") + " TABUF ON (TABUF.SIGLA_EST = CIDADE.COD_EST)"
                        " LEFT OUTER JOIN " + DBLocal("TIPO_FISCAL") + " TIPO_FISCAL ON (TIPO_FISCAL.CODIGO = NOTA_ENTRA.TIPO)"
                        " WHERE NOTA_ENTRA.NOTAFISCAL = :N AND NOTA_ENTRA.CREDOR = :C",
                        {{"N", docto}, {"C", l.S("NOTA_CODCLI")}}, 1);
      const auto* p = n.Vazio() ? nullptr : &n.Linhas[0];
      auto col = [&](size_t i) { return p ? Txt((*p)[i]) : String(); };
      c.Set("cUF_BA04", col(0));
      c.Set("AAMM_BA05", p && !(*p)[1].IsNull() ? vcl::FormatDateTime("yymm", (*p)[1].AsDateTime()) : String());
      c.Set("CNPJ_BA06", Digitos(col(2)));
      c.Set("mod_BA07", col(3));
      c.Set("serie_BA08", col(4));
      c.Set("nNF_BA09", col(5));
    }
    c.kit.SalvarPart("NRef");
  }
}

void Identificacao(Contexto& c) {
  Linha& l = c.linha;
  const vcl::TDateTime agora = vcl::Now();
  const String fuso = Fuso();
  if (ITpTrasNFe == 3) ITpTrasNFe = 6;
  if (ITpEntrega == 5) ITpEntrega = 9;

  c.Set("CRT_C21", c.emp.regime);
  vcl::TField* saida = l.Campo("NOTA_DT_SAIDA");
  // The empty date (zero, or no date at all) writes no exit time.
  if (!saida->IsNull() && saida->AsString() != "30/12/1899")
    c.Set("dhSaiEnt_B10", DataNFe(saida->AsDateTime()) + "T" + Hora(agora) + fuso);
  c.Set("tpEmis_B22", vcl::IntToStr(ITpTrasNFe));
  c.Set("versao_A02", VersaoNFe());
  c.Set("cNF_B03", CodigoNumerico(l, agora));
  c.Set("Id_A03", "");
  c.Set("cDV_B23", "");
  c.Set("verProc_B27", "001");
  c.Set("procEmi_B26", "0");
  c.Set("mod_B06", "55");
  c.Set("tpAmb_B24", c.emp.ambiente);
  c.Set("tpImp_B21", vcl::IntToStr(ITpImpNFe));
  c.Set("finNFe_B25", vcl::IntToStr(IFinNFe));
  auto uf = bd::Abre(c.db, "SELECT CODIGO FROM " + DBLocal("TABUF") + " WHERE SIGLA_EST = :U", {{"U", c.emp.estado}}, 1);
  c.Set("cUF_B02", Digitos(uf.Vazio() ? String() : Txt(uf.Linhas[0][0])));
  auto mun = bd::Abre(c.db, "SELECT COD_CID FROM " + DBLocal("CADCEP") + " WHERE CEP = :C", {{"C", c.emp.cep}}, 1);
  c.Set("cMunFG_B12", Digitos(mun.Vazio() ? String() : Txt(mun.Linhas[0][0])));
  c.Set("natOp_B04", Limpo(l.S("NOTA_NATUREZA_DESC")));
  c.Set("serie_B07", l.S("NOTA_SERIE"));
  c.Set("nNF_B08", vcl::IntToStr(vcl::StrToInt(vcl::Copy(l.S("NOTA_FATURA"), 1, 6))));
  c.Set("dhEmi_B09", DataNFe(l.Campo("NOTA_DT_EMISSAO")->AsDateTime()) + "T" + Hora(agora) + fuso);
  c.Set("idDest_B11a", Destino(l));
  c.Set("indPres_B25b", vcl::IntToStr(ITpEntrega));
  if (ComIntermediador()) c.Set("indIntermed_B25c", VerCgc(l.S("REPRESEN_CNPJ")) ? "1" : "0");
  c.Set("indFinal_B25a", l.S("ITEM_NAT_CONS_FINAL") == "S" ? "1" : "0");
  c.Set("tpNF_B11", l.S("NOTA_NATUREZA_TP_BASE") == "1" ? "1" : "0");
  Referencias(c);
  if (ITpTrasNFe != 1) {
    c.Set("xJust_B29", "Danfe em contingência - Impresso em decorrência de problemas técnicos");
    c.Set("dhCont_B28", DataNFe(agora) + "T" + Hora(agora) + fuso);
  }
}

// ---------------------------------------------------------------- issuer and readers

void Emitente(Contexto& c) {
  const Empresa& e = c.emp;
  c.Set("cPais_C14", "1058");
  c.Set("xPais_C15", "BRASIL");
  c.Set("CNPJ_C02", Digitos(e.cnpj));
  c.Set("xNome_C03", Primeiros(Limpo(e.nome), 60));
  c.Set("xFant_C04", Primeiros(Limpo(e.nome), 60));
  c.Set("xLgr_C06", Limpo(e.endereco));
  c.Set("nro_C07", Limpo(e.numero));
  c.Set("xBairro_C09", Limpo(e.bairro));
  c.Set("UF_C12", Limpo(e.estado));
  auto mun = bd::Abre(c.db, "SELECT COD_CID FROM " + DBLocal("CADCEP") + " WHERE CEP = :C", {{"C", e.cep}}, 1);
  c.Set("cMun_C10", Digitos(mun.Vazio() ? String() : Txt(mun.Linhas[0][0])));
  c.Set("xMun_C11", Limpo(e.cidade));
  c.Set("CEP_C13", Digitos(e.cep));
  c.Set("fone_C16", Digitos(e.telefone));
  c.Set("IE_C17", Digitos(e.inscricao));
  const String classe = vcl::Trim(ValorEntidade(c.db, c.linha.S("CLIENTE_CODCLI"), "SIMPLES"));
  c.Set("IEST_C18", classe == "N" || classe == "D" || classe == "C" ? Digitos(c.linha.S("CLIENTE_ST_INSC")) : String());
}

void LeitoresAutorizados(Contexto& c) {
  const String contador = BuscaParametro("FAT", 270);
  const String cnpj = LimpaCpfCnpj(ValorEntidade(c.db, contador, "CNPJ_ENT"));
  if (vcl::Trim(cnpj).empty() || cnpj == LimpaCpfCnpj(c.linha.S("CLIENTE_CNPJ"))) return;
  c.kit.IncluirPart("autXML");
  c.Set(cnpj.size() == 14 ? "CNPJ_GA02" : "CPF_GA03", cnpj);
  c.kit.SalvarPart("autXML");
}

// ---------------------------------------------------------------- after the items

// False when the user declines the recalculation.
bool ConfereTotais(Contexto& c) {
  struct Par {
    double soma;
    const char* campo;
    const char* coluna;
  };
  const Par pares[] = {{c.est.vTotICMS, "NOTA_VAL_ICMS", "VAL_ICMS"},
                       {c.est.vTotPIS, "NOTA_VAL_PIS", "VAL_PIS"},
                       {c.est.vTotCOFINS, "NOTA_VAL_COFINS", "VAL_COFINS"},
                       {c.est.vTotICMSUFDest, "NOTA_VAL_ICMS_DEST", "VAL_ICMS_DEST"}};
  String sets;
  bd::Parametros params;
  vcl::TDataSet& d = c.linha.Dados();
  for (const Par& p : pares) {
    if (vcl::FormatFloat("0.00", p.soma) == vcl::FormatFloat("0.00", c.linha.F(p.campo))) continue;
    d.Edit();
    c.linha.Campo(p.campo)->SetAsFloat(p.soma);
    d.Post();
    sets += ", " + String(p.coluna) + " = :" + p.coluna;
    params.emplace_back(p.coluna, p.soma);
  }
  if (sets.empty()) return true;
  if (vcl::MessageDlgCaption("Atenção! Devido ao agrupamento de Itens na transmissão da NFe é necessário refazer a "
                             "cálculo de impostos.\r\nDeseja Recalcular?",
                             "Transmissão de NFe", vcl::mtWarning, vcl::mbYesNo, vcl::mbYes) != vcl::mrYes)
    return false;
  params.emplace_back("FATURA", c.linha.S("NOTA_FATURA"));
  bd::Executa(c.db, "UPDATE " + DBLocal("NOTA") + " SET VALOR = VALOR" + sets + " WHERE FATURA = :FATURA", params);
  c.db.CommitRetaining();
  return true;
}

void Intermediador(Contexto& c) {
  c.kit.IncluirPart("YB");
  c.Set("CNPJ_YB02", Digitos(c.linha.S("REPRESEN_CNPJ")));
  c.Set("idCadIntTran_YB03", Limpo(c.linha.S("REPRESEN_NOME")));
  c.kit.SalvarPart("YB");
}

void ResponsavelTecnico(Contexto& c) {
  c.Set("CNPJ_ZD02", Digitos(LeIni("RespTec", "CNPJ", "NFe.ini")));
  c.Set("xContato_ZD04", Limpo(LeIni("RespTec", "Contato", "NFe.ini")));
  c.Set("email_ZD05", LeIni("RespTec", "Email", "NFe.ini"));
  c.Set("fone_ZD06", Digitos(LeIni("RespTec", "Fone", "NFe.ini")));
}

Empresa LeEmpresa(TVXDatabase& db) {
  auto r = bd::Abre(db,
                    "SELECT EMP_REGIME_TRIB, EMP_AMB_NFE, EMP_ESTADO, EMP_CEP, EMP_CNPJ, EMP_NOME, EMP_ENDERECO,"
                    " EMP_NUMERO, EMP_BAIRRO, EMP_CIDADE, EMP_TELEFONE, EMP_INSCRICAO, EMP_IMP_ESP"
                    " FROM EMPRESA WHERE EMP_PAT = :P",
                    {{"P", vcl::Trim(DadosFuncoes().EmpPat())}}, 1);
  Empresa e;
  if (r.Vazio()) return e;
  const auto& v = r.Linhas[0];
  String* textos[] = {&e.regime, &e.ambiente, &e.estado, &e.cep, &e.cnpj, &e.nome, &e.endereco,
                      &e.numero, &e.bairro, &e.cidade, &e.telefone, &e.inscricao};
  for (size_t i = 0; i < std::size(textos); ++i) *textos[i] = Txt(v[i]);
  e.impEsp = Num(v[12]);
  return e;
}

}  // namespace
}  // namespace nfe

String VersaoNFe() { return "4.00"; }

String ProximoLoteNFe() {
  using namespace Funcoes;
  auto r = bd::Abre(DadosFuncoes().Database(), "SELECT MAX(LOTE_NFE) FROM " + DBLocal("NOTA"), {}, 1);
  const String maior = r.Vazio() ? String() : negocio::Txt(r.Linhas[0][0]);
  const int64_t proximo = maior.empty() ? 1 : vcl::StrToInt(maior) + 1;
  const String n = vcl::IntToStr(proximo);
  return n.size() < 6 ? String(6 - n.size(), '0') + n : n;
}

bool GeraNFe(TspdNFeDataSets& Kit, vcl::TDataSet& Dados, String& Chave, String& Xml) {
  using namespace nfe;
  nfe::Contexto c(Kit, Dados, Funcoes::DadosFuncoes().Database());
  sParamCOM110 = Funcoes::BuscaParametro("COM", 110);
  c.emp = LeEmpresa(c.db);
  Kit.LoteNFe().Clear();
  Kit.Incluir();

  Dados.SetFiltered(false);
  Dados.SetFilter("ITEM_EMPENHO = " + Funcoes::Aspas("N"));
  Dados.SetFiltered(true);
  Dados.First();

  Identificacao(c);
  Emitente(c);
  Destinatario(c);
  LeitoresAutorizados(c);

  for (; !Dados.Eof(); Dados.Next()) {
    Kit.IncluirItem();
    ProdutoItem(c);
    GruposEspeciaisItem(c);
    ImpostosItem(c);
    Kit.SalvarItem();
  }
  // The current row stays on the last goods line (the header columns are the same in every row).
  if (!Dados.IsEmpty()) Dados.Last();

  if (!ConfereTotais(c)) return false;

  Totais(c);
  Transporte(c);
  InformacoesAdicionais(c);
  Cobranca(c);
  Pagamento(c);
  if (ComIntermediador() && Funcoes::VerCgc(c.linha.S("REPRESEN_CNPJ"))) Intermediador(c);
  ResponsavelTecnico(c);

  Dados.SetFiltered(false);
  Kit.Salvar();
  Chave = vcl::Copy(Kit.Campo("Id_A03").Value(), 4, 44);
  Xml = Kit.LoteNFe().Text();
  return true;
}

}  // namespace FuncaoFat
