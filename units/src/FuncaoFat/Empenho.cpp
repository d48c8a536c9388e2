#include "FuncaoFat/Empenho.h"

#include "FuncaoFat/Comum.h"
#include "FuncaoFat/Fci.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Negocio.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "vcl/memds.h"

namespace FuncaoFat {

using namespace Funcoes;
using namespace Funcoes::negocio;
using detalhe::Arredonda2;
using detalhe::Bruto;

namespace {

const char* const kCodigo = "9999900";

String Texto(vcl::TDataSet& d, const char* campo) { return d.FieldByName(campo)->AsString(); }
double Numero(vcl::TDataSet& d, const char* campo) { return d.FieldByName(campo)->AsFloat(); }

void Adiciona(vcl::TDataSet& linhas, int ordem, const String& descricao, const char* tipoVal, const char* tipo,
              bool gravarN = false) {
  linhas.Append();
  linhas.FieldByName("Ordem")->SetAsInteger(ordem);
  linhas.FieldByName("Codigo")->SetAsString(kCodigo);
  linhas.FieldByName("Descricao")->SetAsString(descricao);
  linhas.FieldByName("TipoVal")->SetAsString(tipoVal);
  linhas.FieldByName("SubTotal")->SetAsString("N");
  linhas.FieldByName("Valor")->SetAsFloat(0);
  linhas.FieldByName("Preco")->SetAsFloat(0);
  linhas.FieldByName("Tipo")->SetAsString(tipo);
  if (gravarN)
    if (auto* g = linhas.FindField("Gravar")) g->SetAsString("N");
  linhas.Post();
}

struct Endereco {
  const char* titulo;   // " *** END. ENTREGA - "
  const char* prefixo;  // columns END_x, NUM_x, BAIRRO_x, CEP_x
  bool documentos;      // tax id and complement (delivery only)
  int ordem;
};

bool AddEndereco(vcl::TDataSet& linhas, const String& codCli, const Endereco& e) {
  const String p = e.prefixo;
  auto r = bd::Abre(DadosFuncoes().Database(),
                    DBLocal_SQL("SELECT E.ENDERECO, E.NUM_END, E.END_" + p + ", E.NUM_" + p + ", E.BAIRRO_" + p +
                                ", E.CEP_" + p + ", CI.NOME_CID, CI.COD_EST, E.CNPJ_ENT, E.COMP_ENT"
                                " FROM {ENTIDADE} E LEFT JOIN {CADCEP} C ON (C.CEP = E.CEP_" + p + ")"
                                " LEFT JOIN {CIDADE} CI ON (CI.COD_CID = C.COD_CID) WHERE E.CODCLI = :C"),
                    {{"C", codCli}}, 1);
  if (r.Vazio()) return false;
  std::vector<String> v;
  for (auto& c : r.Linhas[0]) v.push_back(Bruto(c));
  const String &endereco = v[0], &numero = v[1], &end = v[2], &num = v[3], &bairro = v[4], &cep = v[5],
               &cidade = v[6], &uf = v[7], &cnpj = v[8], &complemento = v[9];
  if (endereco == end && numero == num) return false;
  const String rua = e.titulo + end + " Nr " + num + ", " + bairro;
  const String lugar = cep + ", " + cidade + ", " + uf + (e.documentos ? ", " + cnpj + ", " + complemento : String());
  const String inteiro = rua + ", " + lugar + ". *** ";
  if (vcl::Length(inteiro) <= 100) {
    Adiciona(linhas, e.ordem, inteiro, "E", "S");
  } else {
    Adiciona(linhas, e.ordem, rua + ". *** ", "E", "S");
    Adiciona(linhas, e.ordem + 1,
             e.documentos ? " *** " + lugar + ". *** " : " *** " + cep + " " + cidade + " " + uf, "E", "S");
  }
  return true;
}

void EsvaziaLinhas(vcl::TDataSet& linhas) {
  if (!linhas.Active()) return;
  if (auto* cds = dynamic_cast<vcl::TClientDataSet*>(&linhas)) {
    cds->EmptyDataSet();
    return;
  }
  linhas.First();
  while (!linhas.IsEmpty()) linhas.Delete();
}

// Inserts one standing line of the customer.
void InsereEmpenho(TVXDatabase& db, const String& codCli, int64_t ordem, const String& mensagem, const String& tipo,
                   const String& tipoV, const String& subtotal, const vcl::Variant& valor) {
  bd::Executa(db,
              "INSERT INTO " + DBLocal("EMPENHO") +
                  " (CODCLI, ORDEM, MENSAGEM, TIPO, TIPO_V, SUBTOTAL, VALOR) VALUES (:C, :O, :M, :T, :V, :S, :VL)",
              {{"C", codCli}, {"O", ordem}, {"M", mensagem}, {"T", tipo}, {"V", tipoV}, {"S", subtotal}, {"VL", valor}});
}

void ApagaEmpenho(TVXDatabase& db, const String& codCli) {
  bd::Executa(db, "DELETE FROM " + DBLocal("EMPENHO") + " WHERE CODCLI = :C", {{"C", codCli}});
}

// A table suffix as the company register holds it ("_001").
void ExigeSufixo(const String& s) {
  bool ok = !s.empty() && s.size() <= 4;
  for (char c : s) ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
  if (!ok) throw vcl::EDatabaseError("Sufixo de tabela inválido: " + s);
}

}  // namespace

bool AddEnderecoEntrega(TVXQuery*, vcl::TDataSet& Linhas, const String&, const String& CodCli) {
  return AddEndereco(Linhas, CodCli, {" *** END. ENTREGA - ", "ENT", true, 10});
}

bool AddEnderecoCobranca(TVXQuery*, vcl::TDataSet& Linhas, const String&, const String& CodCli) {
  return AddEndereco(Linhas, CodCli, {" *** END. COBRANCA - ", "COB", false, 20});
}

void AddMenssagemSIMPLES(double BaseCredito, double, const String& CodCli, const String& Natureza, vcl::TDateTime,
                         vcl::TDataSet& Linhas) {
  TVXDatabase& db = DadosFuncoes().Database();
  if (CampoEmpresa(db, "EMP_REGIME_TRIB") != "1" || BaseCredito <= 0) return;
  auto nat = bd::Abre(db, "SELECT TIPO FROM " + DBLocal("NATUREZA") + " WHERE NATUREZA = :N", {{"N", Natureza}}, 1);
  if (nat.Vazio() || Txt(nat.Linhas[0][0]) != "V") return;
  auto cli = bd::Abre(db, "SELECT SIMPLES FROM " + DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", CodCli}}, 1);
  if (!cli.Vazio() && Txt(cli.Linhas[0][0]) == "S") return;
  auto emp = bd::Abre(db, "SELECT EMP_IMP_ESP FROM EMPRESA WHERE EMP_PAT = :P",
                      {{"P", vcl::Trim(DadosFuncoes().EmpPat())}}, 1);
  const double perc = emp.Vazio() ? 0 : Num(emp.Linhas[0][0]);
  Adiciona(Linhas, 30,
           "PERMITE APROVEITAMENTO DO CREDITO DE ICMS NO VALOR DE R$ " + vcl::FormatFloat("0.00", perc * BaseCredito / 100),
           "O", "S");
  Adiciona(Linhas, 31, "CORRESPONDENTE A ALIQUOTA DE " + vcl::FloatToStr(perc) + "%, NOS TERMOS DO ARTIGO 23 dA LC 123",
           "O", "S");
}

void AddMenssagemFCI(vcl::TDataSet& Linhas, const String& Codigo, const String& Origem, const String& Tipo,
                     const String& UF, int Ordem, double) {
  double perc = 0;
  const String numero = BuscaNrFCI(Tipo, Codigo, Origem, UF, perc);
  if (perc <= 0) return;
  Adiciona(Linhas, Ordem,
           "Resolucao do Senado Federal Nr 13/2012. Nr FCI " + numero + ", C.I " + vcl::FormatFloat("0.00", perc) + " %",
           "O", "O", true);
}

void AddObservacaoItem(vcl::TDataSet& Linhas, int Ordem, const String& Texto) {
  if (!vcl::Trim(Texto).empty()) Adiciona(Linhas, Ordem, Texto, "O", "O", true);
}

double DescontoAcrescimo(vcl::TDataSet& Linhas, double ValorMercadoria, double& Liquido) {
  double r = ValorMercadoria, n = 0, k = 0;
  for (Linhas.First(); !Linhas.Eof(); Linhas.Next()) {
    const String tipoVal = Texto(Linhas, "TipoVal"), tipo = Texto(Linhas, "Tipo");
    const bool fecha = Texto(Linhas, "SubTotal") == "S";
    const double valor = tipoVal == "V" ? Numero(Linhas, "Valor")
                         : tipoVal == "P" ? Arredonda2(Numero(Linhas, "Preco") / 100 * r)
                                          : 0;
    if (tipo == "A") {
      n += valor;
      if (fecha) r += valor;
    } else if (tipo == "D") {
      n -= valor;
      if (fecha) r -= valor;
    } else if (tipo == "C") {
      k += valor;
      if (fecha) r -= k;
    }
  }
  Liquido = n;
  return n - k;
}

void Transfere_Empenho(TVXQuery*, vcl::TDataSet& Linhas, const String& CodCli, const String&) {
  EsvaziaLinhas(Linhas);
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT ORDEM, MENSAGEM, TIPO_V, SUBTOTAL, TIPO, VALOR FROM " + DBLocal("EMPENHO") +
                        " WHERE CODCLI = :C ORDER BY ORDEM",
                    {{"C", CodCli}});
  vcl::TField* gravar = Linhas.FindField("Gravar");
  for (auto& l : r.Linhas) {
    const bool perc = Txt(l[2]) == "P";
    Linhas.Append();
    Linhas.FieldByName("Ordem")->SetAsVariant(l[0]);
    Linhas.FieldByName("Codigo")->SetAsString(kCodigo);
    Linhas.FieldByName("Descricao")->SetAsVariant(l[1]);
    Linhas.FieldByName("TipoVal")->SetAsVariant(l[2]);
    Linhas.FieldByName("SubTotal")->SetAsVariant(l[3]);
    Linhas.FieldByName("Tipo")->SetAsVariant(l[4]);
    Linhas.FieldByName("Valor")->SetAsFloat(perc ? 0 : Num(l[5]));
    Linhas.FieldByName("Preco")->SetAsFloat(perc ? Num(l[5]) : 0);
    if (gravar) gravar->SetAsString("S");
    Linhas.Post();
  }
}

void Grava_Empenho(TVXQuery*, vcl::TDataSet& Linhas, const String& CodCli, const String&) {
  TVXDatabase& db = DadosFuncoes().Database();
  ApagaEmpenho(db, CodCli);
  vcl::TField* gravar = Linhas.FindField("Gravar");
  for (Linhas.First(); !Linhas.Eof(); Linhas.Next()) {
    if (gravar && gravar->AsString() != "S") continue;
    const String tipoVal = Texto(Linhas, "TipoVal");
    if (tipoVal == "E") continue;
    vcl::Variant valor;
    if (tipoVal == "V") valor = Numero(Linhas, "Valor");
    else if (tipoVal == "P") valor = Numero(Linhas, "Preco");
    InsereEmpenho(db, CodCli, Linhas.FieldByName("Ordem")->AsInteger(), Texto(Linhas, "Descricao"),
                  Texto(Linhas, "Tipo"), tipoVal, Texto(Linhas, "SubTotal"), valor);
  }
}

void Grava_Empenho_Antigo(TVXQuery* Query, const String& CodCli, const String& Fatura) {
  TVXDatabase& db = DadosFuncoes().Database();
  const String sql = "SELECT DESCRICAO, TIPO, COR, TAMANHO, VALOR, PRECO FROM " + DBLocal("NOTAITEN") +
                     " WHERE EMPENHO = 'S' AND TIPO = 'O' AND FATURA = :F ORDER BY ORDEM";
  bd::Resultado r;
  if (Query) {
    Query->Close();
    Query->SQL().SetText(sql);
    Query->ParamByName("F")->SetAsString(Fatura);
    Query->Open();
    for (; !Query->Eof(); Query->Next()) {
      std::vector<vcl::Variant> l;
      for (int i = 0; i < Query->FieldCount(); ++i) l.push_back(Query->Fields().Fields(i)->Value());
      r.Linhas.push_back(std::move(l));
    }
    Query->Close();
  } else {
    r = bd::Abre(db, sql, {{"F", Fatura}});
  }
  ApagaEmpenho(db, CodCli);
  int64_t ordem = 0;
  for (auto& l : r.Linhas) {
    const String cor = Txt(l[2]);
    vcl::Variant valor;
    if (cor == "V") valor = l[4];
    else if (cor == "P") valor = l[5];
    InsereEmpenho(db, CodCli, ++ordem, Bruto(l[0]), Bruto(l[1]), Bruto(l[2]), Bruto(l[3]), valor);
  }
}

void GravaEmpenhoNota(vcl::TDataSet& Linhas, double ValorMercadoria, const String& Fatura, const String& Sufixo,
                      TVXDatabase* Conn) {
  TVXDatabase& db = Conn ? *Conn : DadosFuncoes().Database();
  const String sufixo = vcl::Trim(Sufixo).empty() ? vcl::Trim(DadosFuncoes().EmpPat()) : vcl::Trim(Sufixo);
  ExigeSufixo(sufixo);
  const String insere = "INSERT INTO NOTAITEN" + sufixo +
                        " (FATURA, CODIGO, COR, TAMANHO, DESCRICAO, VALOR, PRECO, EMPENHO, ORD_PED, ORDEM, TIPO)"
                        " VALUES (:FATURA, :CODIGO, :COR, :TAMANHO, :DESCRICAO, :VALOR, :PRECO, :EMPENHO, :ORD_PED,"
                        " :ORDEM, :TIPO)";
  double r = ValorMercadoria, sa = 0, sd = 0, sc = 0;
  for (Linhas.First(); !Linhas.Eof(); Linhas.Next()) {
    const String tipoVal = Texto(Linhas, "TipoVal"), tipo = Texto(Linhas, "Tipo"), sub = Texto(Linhas, "SubTotal");
    const bool ajuste = tipo == "A" || tipo == "D" || tipo == "C";
    double valor = 0;
    if (ajuste) {
      valor = Numero(Linhas, "Valor");
      if (tipoVal == "P" && valor == 0) valor = Arredonda2(Numero(Linhas, "Preco") / 100 * r);
    }
    if (sub == "N") {
      if (tipo == "A") sa += valor;
      else if (tipo == "D") sd += valor;
      else if (tipo == "C") sc += valor;
    }
    // Notes and addresses carry no amount; a value kind the screens never write keeps its amount.
    const bool semValor = tipoVal == "O" || tipoVal == "E";
    const int64_t ordem = vcl::StrToIntDef(Linhas.FieldByName("Ordem")->AsString(), 0);
    bd::Executa(db, insere,
                {{"FATURA", Fatura}, {"CODIGO", Texto(Linhas, "Codigo")}, {"COR", tipoVal}, {"TAMANHO", sub},
                 {"DESCRICAO", Texto(Linhas, "Descricao")}, {"VALOR", semValor ? 0.0 : valor},
                 {"PRECO", tipoVal == "P" ? Numero(Linhas, "Preco") : 0.0}, {"EMPENHO", ajuste ? String("S") : tipo},
                 {"ORD_PED", ordem}, {"ORDEM", ordem}, {"TIPO", tipo}});
    if (sub != "N") {
      if (tipo == "A") r += valor;
      else if (tipo == "D" || tipo == "C") r -= valor;
      // The subtotal takes the position of the line it closes, so it prints right after it.
      bd::Executa(db, insere,
                  {{"FATURA", Fatura}, {"CODIGO", String(kCodigo)}, {"COR", String("T")}, {"TAMANHO", String(" ")},
                   {"DESCRICAO", String("SUB TOTAL...............:")}, {"VALOR", Arredonda2(r - sd - sc + sa)},
                   {"PRECO", 0.0}, {"EMPENHO", String("S")}, {"ORD_PED", int64_t(0)}, {"ORDEM", ordem},
                   {"TIPO", String("T")}});
    }
  }
}

}  // namespace FuncaoFat
