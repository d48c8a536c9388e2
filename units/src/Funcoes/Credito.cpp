#include "Funcoes/Credito.h"

#include <cmath>

#include "Banco.h"
#include "FuncaoFat.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Negocio.h"
#include "vcl/uidriver.h"

namespace Funcoes {

using namespace negocio;

namespace {

String Cnpj(TVXDatabase& db, const String& codcli) {
  auto r = bd::Abre(db, "SELECT CNPJ FROM " + DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", codcli}}, 1);
  return r.Vazio() ? String() : Txt(r.Linhas[0][0]);
}

// The debtor of a receivable query: every customer with the same CNPJ, or the customer alone.
String FiltroDevedor(const String& cnpj, bd::Parametros& p, const String& codcli) {
  if (!cnpj.empty()) {
    p.push_back({"CNPJ", cnpj});
    return "AND ENTIDADE.CNPJ = :CNPJ\n";
  }
  p.push_back({"CODCLI", codcli});
  return "AND RECEBER.CODCLI = :CODCLI\n";
}

bool Atrasadas(const String& CodCli, const String& status) {
  TVXDatabase& db = DadosFuncoes().Database();
  bd::Parametros p{{"HOJE", vcl::Variant::FromDate(std::floor(vcl::Date()))}};
  const String sql = "SELECT RECEBER.NUMERO FROM {RECEBER} RECEBER \n"
                     "INNER JOIN {ENTIDADE} ENTIDADE ON (RECEBER.CODCLI = ENTIDADE.CODCLI)\n"
                     "WHERE (COALESCE(RECEBER.VALOR2,0) - COALESCE(RECEBER.DESCONTO,0) + COALESCE(RECEBER.JUROS,0)"
                     " - COALESCE(RECEBER.VAL_DEV,0) - COALESCE(RECEBER.VALOR_PAGO,0)) > 0\n" +
                     FiltroDevedor(Cnpj(db, CodCli), p, CodCli) + "AND RECEBER.STATUS IN " + status +
                     "\nAND RECEBER.DT_VENCTO < :HOJE";
  return !bd::Abre(db, UnionTodasEmpresas(sql, "RECEBER", true), p, 1).Vazio();
}

String UsuarioAtual(TVXDatabase& db) {
  if (!vcl::Trim(vUsuarioCodigo).empty()) return vUsuarioCodigo;
  auto r = bd::Abre(db, "SELECT CODIGO FROM ACESSO_USUARIOS WHERE NOME = :N", {{"N", vUsuario}}, 1);
  return r.Vazio() ? String() : Txt(r.Linhas[0][0]);
}

int ParametroInteiro(const String& tipo, int codigo) {
  return vcl::StrToIntDef(vcl::Trim(BuscaParametro(tipo, codigo)), 0);
}

String Mensagem(TVXDatabase& db, const char* padrao) {
  auto r = bd::Abre(db, "SELECT CODMEN FROM " + DBLocal("MENSAGEM") + " WHERE PADRAO = :P ORDER BY CODMEN",
                    {{"P", String(padrao)}}, 1);
  return r.Vazio() ? String() : Txt(r.Linhas[0][0]);
}

}  // namespace

void ObsCliente(const String& CodCli) {
  auto r = bd::Abre(DadosFuncoes().Database(), " SELECT OBS FROM " + DBLocal("ENTIDADE") + "\n WHERE CODCLI = :C",
                    {{"C", CodCli}});
  String texto;
  for (auto& l : r.Linhas) texto += (l[0].IsNull() ? String() : l[0].AsString()) + "\r\n";
  if (!vcl::Trim(texto).empty()) vcl::UIDriver().MessageBox(texto, "Quelvo Sistemas", vcl::MB_ICONWARNING);
}

bool DuplicatasAtraso(const String& CodCli) { return Atrasadas(CodCli, "('N','DV')"); }

bool DuplicatasVencidas(const String& CodCli) { return Atrasadas(CodCli, "('N')"); }

bool ValidaLimiteUsuario(const String& Tipo, double Valor, bool Mostra, bool Obrigatorio) {
  TVXDatabase& db = DadosFuncoes().Database();
  auto r = bd::Abre(db, "SELECT VALOR FROM VALIDA_CAMPO \nWHERE TIPO = :T\nAND USUARIO = :U",
                    {{"T", Tipo}, {"U", UsuarioAtual(db)}}, 1);
  if (r.Vazio() && !Obrigatorio) return true;
  bool recusa = r.Vazio() || r.Linhas[0][0].IsNull();
  if (!recusa) recusa = vcl::StrToFloat(vcl::Trim(r.Linhas[0][0].AsString())) < Valor;
  if (!recusa) return true;
  if (Mostra)
    vcl::UIDriver().MessageBox("Valor Limite do Usuário Ultrapassado. Operação Cancelada.", "Quelvo Sistemas",
                               vcl::MB_ICONINFORMATION);
  return false;
}

bool BloqueioPedidoFinanceiro(const String& Pedido, const String& CodCli, double Valor, String& CodMensagem) {
  TVXDatabase& db = DadosFuncoes().Database();
  CodMensagem.clear();
  String aviso;
  bool bloqueado = false;
  auto regra = [&](const char* padrao, const char* texto) {
    if (!aviso.empty()) aviso += "\r";
    aviso += texto;
    bloqueado = true;
    if (CodMensagem.empty()) CodMensagem = Mensagem(db, padrao);
  };
  const double hoje = std::floor(vcl::Date());

  // 1. the last financial analysis has expired
  {
    double analise = 0;
    try {
      auto r = bd::Abre(db, "SELECT DT_ANALISE FROM " + DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", CodCli}}, 1);
      if (!r.Vazio() && !r.Linhas[0][0].IsNull()) analise = std::floor(r.Linhas[0][0].AsDateTime());
    } catch (const vcl::Exception&) {
      analise = 0;
    }
    if (analise > 0 && hoje > analise + ParametroInteiro("VEN", 60))
      regra("1", "Data de Analise financeira excedida. Pedido Bloqueado.");
  }
  // 2. overdue titles
  if (DuplicatasVencidas(CodCli) && vcl::Trim(BuscaParametro("VEN", 30)) == "S")
    regra("2", "Cliente com Titulos em Atraso. Pedido Bloqueado.");
  // 3. never invoiced
  if (bd::Abre(db, "SELECT NUMERO FROM " + DBLocal("RECEBER") + " WHERE CODCLI = :C", {{"C", CodCli}}, 1).Vazio() &&
      vcl::Trim(BuscaParametro("VEN", 40)) == "S")
    regra("3", "Cliente sem faturamentos anteriores. Pedido Bloqueado.");
  // 4. credit limit
  FatCliente = std::make_unique<TFatCliente>(db);
  if (bd::Abre(db, "SELECT NUMERO FROM " + DBLocal("PEDIDO") + " WHERE NUMERO = :N", {{"N", Pedido}}, 1).Vazio())
    FatCliente->ValorFaturamento = Valor;
  FatCliente->Codcli = CodCli;
  if (!FatCliente->LimiteCredito("P") && vcl::Trim(BuscaParametro("VEN", 50)) == "S")
    regra("4", "O limite de crédito do cliente foi excedido! Pedido Bloqueado.");
  // 5. the last invoicing is too old
  {
    bd::Parametros p;
    const String sql = "SELECT CAST(COALESCE(MAX(RECEBER.DT_EMISSAO),'1980-01-01') AS DATE) DT_EMISSAO FROM {RECEBER} "
                       "RECEBER \n INNER JOIN {ENTIDADE} ENTIDADE ON (RECEBER.CODCLI = ENTIDADE.CODCLI) \n WHERE 1=1 " +
                       FiltroDevedor(Cnpj(db, CodCli), p, CodCli) + " AND RECEBER.STATUS = 'N'";
    double ultima = 0;
    for (auto& l : bd::Abre(db, UnionTodasEmpresas(sql, "RECEBER", true), p).Linhas)
      if (!l[0].IsNull()) ultima = std::max(ultima, std::floor(l[0].AsDateTime()));
    const int limite = ParametroInteiro("VEN", 240);
    if (limite > 0 && std::trunc(hoje - ultima) > limite)
      regra("5", "Data do Ultimo Faturamento maior que limite de dias para analise! Pedido Bloqueado.");
  }
  if (bloqueado) vcl::UIDriver().MessageBox(aviso, "Quelvo Sistemas", vcl::MB_ICONWARNING);
  return bloqueado;
}

}  // namespace Funcoes
