#include "Funcoes/Receber.h"

#include <cmath>

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Negocio.h"
#include "VXDatabase.h"

namespace Funcoes {

using namespace negocio;

namespace {

vcl::Variant Primeiro(const bd::Resultado& r) { return r.Vazio() ? vcl::Variant() : r.Linhas[0][0]; }

}  // namespace

void GravaMovimentoReceber(const String& Numero, const String& Instrucao) {
  TVXDatabase& db = DadosFuncoes().Database();
  const String receber = DBLocal("RECEBER");
  auto titulo = bd::Abre(db, "SELECT NRBANCO, BORDERO FROM " + receber + " WHERE NUMERO = :N", {{"N", Numero}}, 1);
  if (titulo.Vazio() || Txt(titulo.Linhas[0][0]).empty()) return;
  const int64_t bordero = titulo.Linhas[0][1].IsNull() ? 0 : int64_t(Num(titulo.Linhas[0][1]));

  auto b = bd::Abre(db, "SELECT CONTA, CARTEIRA FROM " + DBLocal("BORDERO") + "\nWHERE NUMERO = :N\nAND TIPO = 'R'",
                    {{"N", bordero}}, 1);
  const String conta = b.Vazio() ? String() : Txt(b.Linhas[0][0]);
  const String carteira = b.Vazio() ? String() : Txt(b.Linhas[0][1]);
  const String banco =
      Txt(Primeiro(bd::Abre(db, "SELECT BANCO FROM " + DBLocal("CADCONTA") + " WHERE CONTA = :C", {{"C", conta}}, 1)));
  const String codigo = Txt(Primeiro(bd::Abre(
      db, "SELECT CODIGO FROM " + DBLocal("OCORRENCIA") + "\nWHERE BANCO = :B\nAND INSTRUCAO = :I",
      {{"B", banco}, {"I", Instrucao}}, 1)));
  bd::Executa(db,
              "INSERT INTO " + DBLocal("REC_MOV") +
                  "\n(NUMERO, INSTRUCAO, BORDERO, CONTA, CARTEIRA, DATA)\nVALUES\n(:N, :I, 0, :C, :K, :D)",
              {{"N", Numero}, {"I", codigo}, {"C", conta}, {"K", carteira},
               {"D", vcl::Variant::FromDate(std::floor(vcl::Date()))}});
  db.CommitRetaining();
}

String SepDupli() {
  const String s = CampoEmpresa(DadosFuncoes().Database(), "EMP_SEP_DUPLI");
  return s.empty() ? String("/") : s;
}

String LancamentoPendente(const String& Conta, const String& Historico) {
  TVXDatabase& db = DadosFuncoes().Database();
  if (Txt(Primeiro(bd::Abre(db, "SELECT PENDENTE FROM " + DBLocal("CADCONTA") + " WHERE CONTA = :C",
                            {{"C", Conta}}, 1))) == "S")
    return "S";
  if (Txt(Primeiro(bd::Abre(db, "SELECT SITUACAO FROM " + DBLocal("HISTCP") + " WHERE HISTORICO = :H",
                            {{"H", Historico}}, 1))) == "P")
    return "S";
  return "N";
}

double DescontoUnificado(const String& Descontos) {
  String texto = Descontos + "+";
  double parte = 100;
  while (texto.find('+') != String::npos && texto.size() > 1) {
    const size_t p = texto.find('+');
    const double d = vcl::StrToFloat(vcl::Trim(texto.substr(0, p)));
    texto.erase(0, p + 1);
    parte -= parte / 100 * d;
  }
  return vcl::StrToFloat(vcl::FormatFloat("0.00", 100 - parte));
}

String CampoDesconto(double D1, double D2, double D3, double D4) {
  String r;
  for (double d : {D1, D2, D3, D4}) r += (vcl::FormatFloat("#0.00", d) + "     ").substr(0, 5);
  return r;
}

String ExisteAP(const String& CodCre, double Valor, vcl::TDateTime Vencimento) {
  return Txt(Primeiro(bd::Abre(DadosFuncoes().Database(),
                               "SELECT NUM_AP FROM " + DBLocal("PAGTO") +
                                   " PAGTO \nWHERE PAGTO.CODCRE = :C\nAND   PAGTO.VALOR  = CAST(:V AS DOUBLE PRECISION)\n"
                                   "AND   PAGTO.DT_VEN = :D",
                               {{"C", CodCre}, {"V", Valor}, {"D", vcl::Variant::FromDate(std::floor(Vencimento))}},
                               1)));
}

}  // namespace Funcoes
