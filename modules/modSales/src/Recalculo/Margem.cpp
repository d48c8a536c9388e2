#include "Recalculo/Margem.h"

#include "FuncaoFat/Icms.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Custos.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Login.h"

namespace recalculo {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

namespace {

String TM(const char* raiz) { return Funcoes::DBLocal(raiz); }

// ICMS rate of the customer's state (CEP -> city -> state).
double AliquotaCliente(const String& cliente) {
  auto r = Abre("SELECT U.ALIQUOTA FROM " + TM("ENTIDADE") + " E JOIN " + TM("CADCEP") + " C ON C.CEP = E.CEP JOIN " +
                    TM("CIDADE") + " D ON D.COD_CID = C.COD_CID JOIN " + TM("TABUF") +
                    " U ON U.SIGLA_EST = D.COD_EST WHERE E.CODCLI = :C",
                {{"C", cliente}}, 1);
  return r.empty() ? 0 : Numero(r[0][0]);
}

}  // namespace

double CalculaFrete(const String& numero) {
  auto cab = Abre("SELECT FRETE, CODCLI FROM " + TM("PEDIDO") + " WHERE NUMERO = :N", {{"N", numero}}, 1);
  if (cab.empty()) return 0;
  const double frete = Numero(cab[0][0]);
  const String cliente = Texto(cab[0][1]);
  const double aliquota = AliquotaCliente(cliente);
  double bruto = 0, ipi = 0, st = 0;
  for (auto& l : Abre("SELECT I.QTDE, I.QTDE_F, I.PRECO, I.IPI, P.CODFIS FROM " + TM("PED_ITEN") + " I LEFT JOIN " +
                          TM("PRODUTO") + " P ON P.CODIGO = I.CODIGO WHERE I.NUMERO = :N",
                      {{"N", numero}})) {
    const double q = Numero(l[0]) + Numero(l[1]), preco = Numero(l[2]), pIpi = Numero(l[3]);
    const String codfis = Texto(l[4]);
    bruto += preco * q;
    ipi += preco * q / 100 * pIpi;
    double base = preco * q > 0 ? preco * q : 1;
    const double qtde = q > 0 ? q : 1;
    double baseIpi = base + base / 100 * pIpi;
    String natureza, trib, destaca;
    const double r = FuncaoFat::ReducaoICMS(codfis, cliente, "", natureza, trib, destaca);
    if (r > 0) base -= base / 100 * r;
    double margemSt = 0, fcp = 0;
    st += FuncaoFat::ICMSSubstituicaoTributaria(codfis, cliente, "", base, aliquota, qtde, baseIpi, margemSt, fcp,
                                                natureza, trib, destaca);
  }
  const double total = frete + bruto + ipi + st;
  return total > 0 ? frete / total * 100 : 0;
}

double MargemItem(const TItemMargem& item, TFigurasMargem& f) {
  f = {};
  auto cab = Abre("SELECT FATURA, PGTO FROM " + TM("PEDIDO") + " WHERE NUMERO = :N", {{"N", item.Numero}}, 1);
  const double fatura = cab.empty() ? 0 : Numero(cab[0][0]);
  const String pgto = cab.empty() ? String() : Texto(cab[0][1]);
  const double p = item.Preco;
  if (p <= 0) return 0;
  const double dias = Funcoes::TotalDias(pgto);
  double custo = 0;
  auto cli = Abre("SELECT P.COFINS, P.IRPJ, P.CONTR_SOCIAL, P.ICM, P.FRETE, P.FIXO, P.COMISAO, P.MARKETING, P.INDICE_N, "
                  "P.FINANCEIRO, M.TAXA FROM " + TM("PRECO") + " P LEFT JOIN " + TM("PRECO_PARAM") +
                      " M ON M.CODIGO = P.CLIENTE WHERE P.CLIENTE = :C AND P.CODIGO = :P",
                  {{"C", item.Cliente}, {"P", item.Produto}}, 1);
  auto custoProduto = [&] {
    auto c = Abre("SELECT CUSTO FROM " + TM("PRODUTO") + " WHERE CODIGO = :C", {{"C", item.Produto}}, 1);
    return c.empty() ? 0.0 : Numero(c[0][0]);
  };
  if (!cli.empty()) {
    const auto& r = cli[0];
    const double financeiro = Numero(r[10]) / 30 * dias;
    custo = item.ParamCUS40 == "1" ? Funcoes::CustoFormacaoPreco(item.Produto, item.Cliente) : custoProduto();
    f.Impostos = (Numero(r[0]) + Numero(r[1]) + Numero(r[2]) + Numero(r[3])) * fatura / 100;
    f.Indice = Numero(r[4]) + Numero(r[5]) + Numero(r[6]) + financeiro + Numero(r[7]) + Numero(r[8]);
    f.Indice2 = Numero(r[9]);
  } else {
    auto par = Abre("SELECT TAXA, COFINS, IRPJ, CONTR_SOCIAL, FIXO, MARKTING, INDICE_N, FINANCEIRO FROM " +
                        TM("PRECO_PARAM") + " WHERE CODIGO = :C",
                    {{"C", item.ParamFAC80}}, 1);
    if (par.empty()) return 0;
    const auto& r = par[0];
    const double aliquota = AliquotaCliente(item.Cliente);
    const double financeiro = Numero(r[0]) / 30 * dias;
    custo = item.ParamCUS40 == "1" && !vcl::Trim(item.ParamFAC80).empty()
                ? Funcoes::CustoFormacaoPreco(item.Produto, item.ParamFAC80)
                : custoProduto();
    const double comissao = item.ComissoesPedido > 0 ? item.ComissoesPedido : item.PercComissao;
    f.Impostos = (Numero(r[1]) + Numero(r[2]) + Numero(r[3]) + aliquota) * fatura / 100;
    f.Indice = Numero(r[4]) + item.Frete + comissao + financeiro + Numero(r[5]) + Numero(r[6]);
    f.Indice2 = Numero(r[7]);
  }
  return (p - (p * (f.Impostos + f.Indice) / 100 + custo)) * 100 / p;
}

}  // namespace recalculo
