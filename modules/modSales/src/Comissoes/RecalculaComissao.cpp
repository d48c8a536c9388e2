#include "Comissoes/RecalculaComissao.h"

#include "Comissoes/RegraComissao.h"
#include "FuncaoRec.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Log.h"
#include "Funcoes/Sql.h"
#include "VXDatabase.h"
#include "vcl/db.h"
#include "vcl/memds.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Texto;

namespace comissoes {

namespace {

double Campo(TDataSet& d, const char* nome) { return d.FieldByName(nome)->AsFloat(); }
String TextoCampo(TDataSet& d, const char* nome) { return d.FieldByName(nome)->AsString(); }

// A key column of a line: equal to its value, or null as it was read.
void Chave(String& onde, Parametros& p, const char* coluna, const Variant& valor) {
  if (valor.IsNull()) {
    onde += String(" AND ") + coluna + " IS NULL";
  } else {
    onde += String(" AND ") + coluna + " = :" + coluna;
    p.emplace_back(coluna, valor);
  }
}

// One order of the list, inside its operation.
void RecalculaPedido(TDataSet& lista, const TRegrasComissao& regras, TRecComissoes& split, int fin10) {
  const String numero = TextoCampo(lista, "NUMERO"), rep = TextoCampo(lista, "CODREP");
  double c1 = Campo(lista, "COM1"), c2 = Campo(lista, "COM2");
  if (c1 == 0) c1 = Campo(lista, "REP_COM1");
  if (c2 == 0) c2 = Campo(lista, "REP_COM2");
  const double valPed = Campo(lista, "VAL_PED");
  Currency total;

  const String itens = Funcoes::DBLocal("PED_ITEN");
  const auto linhas =
      Abre("SELECT I.CODIGO, I.COR, I.TAM, I.ORDEM, I.DESCONTO, (COALESCE(I.QTDE, 0) + COALESCE(I.QTDE_F, 0)) * "
           "COALESCE(I.PRECO, 0), P.LINHA, P.GRUPO FROM " + itens + " I LEFT JOIN " + Funcoes::DBLocal("PRODUTO") +
               " P ON (P.CODIGO = I.CODIGO) WHERE I.NUMERO = :N",
           {{"N", numero}});
  for (const auto& l : linhas) {
    TLinhaComissao linha;
    linha.Produto = Texto(l[0]);
    linha.Desconto = DescontoDaLinha(Texto(l[4]));
    linha.Linha = Texto(l[6]);
    linha.Grupo = Texto(l[7]);
    linha.Tabela = TextoCampo(lista, "TAB_PRE");
    linha.Representante = rep;
    double r = 0;
    regras.Busca(linha, r);
    if (r == 0) r = c2;
    if (r <= 0) r = 0;
    else total += Currency(Numero(l[5]) / 100 * r);
    String onde = " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO";
    Parametros p{{"R", Variant(r)}, {"NUMERO", Variant(numero)}, {"CODIGO", l[0]}};
    Chave(onde, p, "COR", l[1]);
    Chave(onde, p, "TAM", l[2]);
    Chave(onde, p, "ORDEM", l[3]);
    Executa("UPDATE " + itens + " SET PERC_COMISSAO = :R" + onde + " AND (PERC_COMISSAO = 0 OR PERC_COMISSAO IS NULL)",
            p);
  }

  // The average rate into the split's main row; an order whose lines add up to no value has none.
  if (total > Currency(0) && valPed > 0) {
    const double media = total.ToDouble() / valPed * 100;
    split.SetCodigo("");
    split.SetCodigo(numero);
    split.CodCli = TextoCampo(lista, "CODCLI");
    split.CodRep = rep;
    split.BuscaComissoes(true);
    TClientDataSet& ds = split.Comissoes();
    if (ds.IsEmpty()) {
      ds.Append();
    } else {
      ds.First();
      ds.Edit();
    }
    ds.FieldByName("CODREP")->SetAsString(rep);
    const bool um = fin10 == 1 || fin10 == 3, dois = fin10 == 2 || fin10 == 3;
    if (um) {
      if (c1 == 0) c1 = media;
      if (ds.FieldByName("COM1")->AsFloat() == 0) ds.FieldByName("COM1")->SetAsFloat(media);
    }
    if (dois) {
      if (c2 == 0) c2 = media;
      if (ds.FieldByName("COM2")->AsFloat() == 0) ds.FieldByName("COM2")->SetAsFloat(media);
    }
    ds.Post();
    split.GravarDados();
  }
  if (c1 + c2 > 0)
    Executa("UPDATE " + Funcoes::DBLocal("PEDIDO") + " SET COM1 = :C1, COM2 = :C2 WHERE NUMERO = :N",
            {{"C1", c1}, {"C2", c2}, {"N", numero}});
  Funcoes::GeraLog("PEDIDO", "AJUSTE DE COMISSAO NOS ITENS DO PEDIDO " + numero, Funcoes::oplAlteracao, numero);
}

}  // namespace

int RecalculaComissoes(TDataSet& lista, TRecComissoes& split, int fin10) {
  TRegrasComissao regras;
  regras.CarregaTodas();
  TVXDatabase& db = Funcoes::consulta::Banco();
  int feitos = 0;
  lista.DisableControls();
  struct Religa {
    TDataSet& d;
    ~Religa() { d.EnableControls(); }
  } religa{lista};
  for (lista.First(); !lista.Eof(); lista.Next()) {
    {
      TVXOperacao op(db);
      RecalculaPedido(lista, regras, split, fin10);
      db.CommitRetaining();
    }
    ++feitos;
  }
  return feitos;
}

}  // namespace comissoes
