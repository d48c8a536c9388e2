// The attendance report of the colour-by-size order screen (the order's quantities per product of its
// collection and size, beside all orders of the collection and delivery period, production orders and
// stock; every size of the product's band) and the colour-combination table of the printed mirror.
#include <map>
#include <tuple>

#include "Funcoes/Banco.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Grade/GradeComum.h"
#include "Grade/VenPedidoGrade.h"
#include "VXDatabase.h"
#include "VenPedSimplesComum.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace vendas;
namespace bd = Funcoes::bd;

namespace {

String Local(const char* raiz) { return Funcoes::DBLocal(raiz); }

using Chave = std::pair<String, String>;  // product, size
using Somas = std::map<Chave, double>;

Somas Le(const String& sql, const bd::Parametros& p) {
  Somas s;
  for (const auto& l : bd::Abre(grade::Db(), sql, p).Linhas) s[{Texto(l[0]), Texto(l[1])}] += Numero(l[2]);
  return s;
}

}  // namespace

void TfmVenPedidoGrade::ConsultaAtendimento(const String& numero) {
  TClientDataSet& t = *qryAtend;
  if (t.Active()) t.Close();
  t.FieldDefs().Clear();
  t.FieldDefs().Add("CODIGO", ftString, 15);
  t.FieldDefs().Add("DESCRICAO", ftString, 100);
  t.FieldDefs().Add("POSICAO", ftInteger, 0);
  t.FieldDefs().Add("TAM", ftString, 4);
  for (const char* n : {"QTD", "PT_QTD", "PF_QTD", "P_QTD", "E_QTD"}) t.FieldDefs().Add(n, ftFloat, 0);
  t.CreateDataSet();
  const auto ped = grade::Linha("SELECT COLECAO, PERIODO FROM " + Local("PEDIDO") + " WHERE NUMERO = :CHAVE", numero);
  if (ped.empty()) return;
  const String colecao = Texto(ped[0]), periodo = Texto(ped[1]);
  const bd::Parametros cp{{"COLECAO", colecao}, {"PERIODO", periodo}};
  const String pedidos = "SELECT I.CODIGO, I.TAM, SUM(I.QTDE + COALESCE(I.QTDE_F, 0)) FROM " + Local("PED_ITEN") + " I JOIN " +
                         Local("PEDIDO") + " P ON P.NUMERO = I.NUMERO JOIN " + Local("PRODUTO") +
                         " R ON R.CODIGO = I.CODIGO WHERE R.COLECAO = :COLECAO AND P.PERIODO = :PERIODO AND P.TIPO = ";
  bd::Parametros op = cp;
  op.push_back({"NUMERO", numero});
  const Somas deste = Le(pedidos + "'P' AND P.NUMERO = :NUMERO GROUP BY I.CODIGO, I.TAM", op);
  const Somas todos = Le(pedidos + "'P' GROUP BY I.CODIGO, I.TAM", cp);
  const Somas tipoF = Le(pedidos + "'F' GROUP BY I.CODIGO, I.TAM", cp);
  const Somas producao =
      Le("SELECT O.CODIGO, I.TAM, SUM(COALESCE(I.QTDE, 0) + COALESCE(I.QTDE_B, 0)) FROM " + Local("OF_ITEN") + " I JOIN " +
             Local("OF1") + " O ON O.NUMERO = I.NUMERO JOIN " + Local("PRODUTO") +
             " R ON R.CODIGO = O.CODIGO WHERE R.COLECAO = :COLECAO AND O.PERIODO = :PERIODO GROUP BY O.CODIGO, I.TAM",
         cp);
  const Somas estoque =
      Le("SELECT A.CODIGO, A.TAM, SUM(A.QUANTIDADE) FROM " + Local("PA_ITEN") + " A JOIN " + Local("PRODUTO") +
             " R ON R.CODIGO = A.CODIGO WHERE R.COLECAO = :COLECAO AND EXISTS (SELECT 1 FROM " + Local("PED_ITEN") +
             " I JOIN " + Local("PEDIDO") + " P ON P.NUMERO = I.NUMERO WHERE P.TIPO = 'P' AND P.PERIODO = :PERIODO AND "
             "I.CODIGO = A.CODIGO AND I.COR = A.COR AND I.TAM = A.TAM) GROUP BY A.CODIGO, A.TAM",
         cp);
  auto base = bd::Abre(grade::Db(),
                       "SELECT R.CODIGO, R.DESCRICAO, F.POSICAO, F.TAMANHO FROM " + Local("PRODUTO") + " R JOIN " +
                           Local("FAIXA_ITEN") + " F ON F.FAIXA = R.FAIXA WHERE R.COLECAO = :COLECAO "
                           "ORDER BY R.CODIGO, F.POSICAO",
                       {{"COLECAO", colecao}});
  t.DisableControls();
  for (const auto& l : base.Linhas) {
    const Chave k{Texto(l[0]), Texto(l[3])};
    t.Append();
    t.FieldByName("CODIGO")->SetAsString(k.first);
    t.FieldByName("DESCRICAO")->SetAsString(Texto(l[1]));
    t.FieldByName("POSICAO")->SetAsInteger(int64_t(Numero(l[2])));
    t.FieldByName("TAM")->SetAsString(k.second);
    const std::pair<const char*, const Somas*> blocos[] = {
        {"QTD", &deste}, {"PT_QTD", &todos}, {"PF_QTD", &tipoF}, {"P_QTD", &producao}, {"E_QTD", &estoque}};
    for (auto [campo, somas] : blocos)
      if (auto it = somas->find(k); it != somas->end()) t.FieldByName(campo)->SetAsFloat(it->second);
    t.Post();
  }
  t.First();
  t.EnableControls();
}

void TfmVenPedidoGrade::BtnAtendimentoClick(TObject*) {
  const String numero = Trim(txtNum_Ped->Text());
  if (numero.empty() || !Funcoes::ExisteChave("PEDIDO", "NUMERO", numero)) return;
  Funcoes::Ocupado(true, this);
  try {
    ConsultaAtendimento(numero);
  } catch (...) {
    Funcoes::Ocupado(false, this);
    throw;
  }
  Funcoes::Ocupado(false, this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPedGAtend", this, "", true, true, "", "", false, false, false);
}

void TfmVenPedidoGrade::Cria_Combinacao() {
  TClientDataSet& t = *TbComb;
  if (t.Active()) t.Close();
  t.FieldDefs().Clear();
  t.FieldDefs().Add("descricao", ftString, 50);
  for (int i = 1; i <= 5; ++i) t.FieldDefs().Add("Comb" + IntToStr(i), ftString, 30);
  t.FieldDefs().Add("Cores", ftString, 1);
  t.CreateDataSet();
}

void TfmVenPedidoGrade::Pega_Combinacao(const String& codigo) {
  auto r = bd::Abre(grade::Db(),
                    "SELECT DESCRICAO, COR FROM " + Local("COMBINACAO") + " WHERE CODIGO = :CODIGO ORDER BY DESCRICAO, ORDEM",
                    {{"CODIGO", codigo}});
  if (!TbComb->Active()) Cria_Combinacao();
  // Five consecutive rows per table row; a short last group repeats its last colour.
  size_t i = 0;
  while (i < r.Linhas.size()) {
    TbComb->Append();
    TbComb->FieldByName("descricao")->SetAsString(Texto(r.Linhas[i][0]));
    for (int c = 1; c <= 5; ++c) {
      TbComb->FieldByName("Comb" + IntToStr(c))->SetAsString(Texto(r.Linhas[std::min(i, r.Linhas.size() - 1)][1]));
      if (i < r.Linhas.size()) ++i;
    }
    TbComb->Post();
  }
}
