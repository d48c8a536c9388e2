#include "Fichas/FluxoProduto.h"

#include <algorithm>

#include "Funcoes/Fiscal.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"

namespace Fichas {

namespace {

String T(const char* raiz) { return Funcoes::DBLocal(raiz); }
String Txt(const vcl::Variant& v) { return vcl::Trim(Texto(v)); }

// The sectors of a flow, as bound parameters S0, S1, ... of an IN list ("('')" when none).
String ListaSetores(const String& fluxo, Parametros& p) {
  String r;
  int i = 0;
  for (auto& l : Abre("SELECT SETOR FROM " + T("FLUXO") + " WHERE CODIGO = :F", {{"F", fluxo}})) {
    const String nome = "S" + vcl::IntToStr(i++);
    p.push_back({nome, Txt(l[0])});
    r += (r.empty() ? ":" : ", :") + nome;
  }
  return "(" + (r.empty() ? String("''") : r) + ")";
}

}  // namespace

std::vector<ParteFluxo> LeFluxo(const String& produto) {
  std::vector<ParteFluxo> r;
  for (auto& l : Abre("SELECT P.PARTE, A.DESCRICAO, P.FLUXO, R.DESCRICAO, P.PADRAO, P.PARTE_REF, AR.DESCRICAO, "
                      "P.SETOR_REF, C.DESCRICAO FROM " +
                          T("PRO_FLUXO") + " P LEFT JOIN " + T("TIPO_APL") + " A ON (A.CODIGO = P.PARTE) LEFT JOIN " +
                          T("ROTEIRO") +
                          " R ON (R.CODIGO = P.FLUXO AND R.ORDEM = 0) "
                          "LEFT JOIN " +
                          T("TIPO_APL") + " AR ON (AR.CODIGO = P.PARTE_REF) LEFT JOIN " + T("CADFLUXO") +
                          " C ON (C.CODIGO = P.SETOR_REF) WHERE P.CODIGO = :P ORDER BY P.PARTE",
                      {{"P", produto}})) {
    ParteFluxo p;
    p.Parte = Txt(l[0]);
    p.Descricao = Txt(l[1]);
    p.Fluxo = p.FluxoOrig = Txt(l[2]);
    p.DescFluxo = Txt(l[3]);
    p.Padrao = Txt(l[4]);
    p.ParteRef = Txt(l[5]);
    p.DescParteRef = Txt(l[6]);
    p.SetorRef = Txt(l[7]);
    p.DescSetorRef = Txt(l[8]);
    r.push_back(p);
  }
  return r;
}

bool ExisteFacCons(const String& produto, const String& parte, String& mensagem) {
  const Parametros p{{"P", produto}, {"PARTE", parte}};
  if (TemLinha("SELECT 1 FROM " + T("FACCAO") + " WHERE CODIGO = :P AND PARTE = :PARTE", p)) {
    mensagem = "Esta parte esta vinculada a processos na facção.";
    return true;
  }
  if (TemLinha("SELECT 1 FROM " + T("PCPFT2") + " WHERE CODIGO = :P AND PARTE = :PARTE", p)) {
    mensagem = "Esta parte esta vinculada na ficha de consumos.";
    return true;
  }
  return false;
}

std::vector<SetorPreco> SetoresDoFluxo(const String& fluxo, const String& tabela, const String& produto,
                                       const String& parte) {
  std::vector<SetorPreco> r;
  for (auto& l :
       Abre("SELECT C.CODIGO, C.DESCRICAO, (SELECT MAX(T.PRECO) FROM " + T("TABELA") +
                " T WHERE T.NUMERO = :N AND T.CODIGO = :P AND T.PARTE = :PARTE AND T.SETOR = C.CODIGO), "
                "(SELECT MAX(T.OBSERVACAO) FROM " +
                T("TABELA") +
                " T WHERE T.NUMERO = :N AND T.CODIGO = :P AND T.PARTE = :PARTE AND T.SETOR = C.CODIGO) FROM " +
                T("FLUXO") + " F INNER JOIN " + T("CADFLUXO") +
                " C ON (C.CODIGO = F.SETOR) WHERE F.CODIGO = :F ORDER BY F.ORDEM",
            {{"N", tabela}, {"P", produto}, {"PARTE", vcl::Copy(parte, 1, 2)}, {"F", fluxo}}))
    r.push_back({Txt(l[0]), Txt(l[1]), Numero(l[2]), Txt(l[3])});
  return r;
}

void GravaPrecos(const String& produto, const String& tabela, const String& parte, const String& fluxo,
                 const std::vector<SetorPreco>& setores) {
  TVXOperacao operacao(Banco());
  const String p2 = vcl::Copy(parte, 1, 2);
  if (!vcl::Trim(fluxo).empty()) {
    Executa("DELETE FROM " + T("TABELA") + " WHERE CODIGO = :P AND NUMERO = :N AND PARTE = :PARTE",
            {{"P", produto}, {"N", tabela}, {"PARTE", p2}});
    for (auto& s : setores)
      if (TemLinha("SELECT 1 FROM " + T("FLUXO") + " WHERE CODIGO = :F AND SETOR = :S", {{"F", fluxo}, {"S", s.Setor}}))
        Executa("INSERT INTO " + T("TABELA") +
                    " (NUMERO, CODIGO, PARTE, SETOR, OBSERVACAO, PRECO) VALUES (:N, :P, :PARTE, :S, :O, :PR)",
                {{"N", tabela}, {"P", produto}, {"PARTE", p2}, {"S", s.Setor}, {"O", s.Observacao}, {"PR", s.Preco}});
  }
  Funcoes::GeraLog("FACCAO", "ALTERA PRECO: " + produto + " TABELA: " + tabela + " PARTE " + parte,
                   Funcoes::oplAlteracao, produto);
  Banco().CommitRetaining();
}

std::vector<PrecoCor> LePrecosCorTam(const String& produto, const String& tabela, const String& setor,
                                     const String& parte, const std::vector<String>& tamanhos) {
  std::vector<PrecoCor> r;
  for (auto& l : Abre("SELECT I.COR, C.DESCRICAO FROM " + T("PA_ITEN") + " I INNER JOIN " + T("CADCOR") +
                          " C ON (C.COR = I.COR) WHERE I.CODIGO = :P GROUP BY I.COR, C.DESCRICAO ORDER BY I.COR",
                      {{"P", produto}}))
    r.push_back({Txt(l[0]), Txt(l[1]), String(), std::vector<double>(tamanhos.size(), 0.0)});
  for (auto& l : Abre("SELECT PRECO, TAM, COR, OBSERVACAO FROM " + T("TABELA") +
                          " WHERE CODIGO = :P AND NUMERO = :N AND SETOR = :S AND PARTE = :PARTE ORDER BY COR",
                      {{"P", produto}, {"N", tabela}, {"S", setor}, {"PARTE", parte}})) {
    auto cor = std::find_if(r.begin(), r.end(), [&](const PrecoCor& c) { return c.Cor == Txt(l[2]); });
    if (cor == r.end()) continue;
    cor->Observacao = Txt(l[3]);
    auto tam = std::find(tamanhos.begin(), tamanhos.end(), Txt(l[1]));
    if (tam != tamanhos.end()) cor->Precos[size_t(tam - tamanhos.begin())] = Numero(l[0]);
  }
  return r;
}

void GravaPrecosCorTam(const String& produto, const String& tabela, const String& setor, const String& parte,
                       const std::vector<String>& tamanhos, const std::vector<PrecoCor>& linhas) {
  TVXOperacao operacao(Banco());
  Executa("DELETE FROM " + T("TABELA") + " WHERE CODIGO = :P AND NUMERO = :N AND PARTE = :PARTE AND SETOR = :S",
          {{"P", produto}, {"N", tabela}, {"PARTE", parte}, {"S", setor}});
  for (auto& l : linhas)
    for (size_t i = 0; i < tamanhos.size() && i < l.Precos.size(); ++i)
      Executa("INSERT INTO " + T("TABELA") +
                  " (CODIGO, NUMERO, SETOR, PARTE, COR, TAM, PRECO, OBSERVACAO) VALUES (:P, :N, :S, :PARTE, :C, :T, "
                  ":PR, :O)",
              {{"P", produto},
               {"N", tabela},
               {"S", setor},
               {"PARTE", parte},
               {"C", l.Cor},
               {"T", vcl::Copy(tamanhos[i], 1, 4)},
               {"PR", l.Precos[i]},
               {"O", l.Observacao}});
  Banco().CommitRetaining();
}

std::vector<Terceiro> LeTerceiros(const String& produto) {
  std::vector<Terceiro> r;
  for (auto& l :
       Abre("SELECT F.CODCLI, E.NOME, F.SETOR, F.PARTE, F.PRINCIPAL, F.OBS FROM " + T("FAC_PROD") + " F LEFT JOIN " +
                T("ENTIDADE") + " E ON (E.CODCLI = F.CODCLI) WHERE F.PRODUTO = :P ORDER BY F.PARTE, F.SETOR, F.CODCLI",
            {{"P", produto}}))
    r.push_back({Txt(l[0]), Txt(l[1]), Txt(l[2]), Txt(l[3]), Txt(l[4]), Txt(l[5])});
  return r;
}

String ValidaPartes(const std::vector<ParteFluxo>& partes) {
  std::vector<String> vistas;
  for (auto& p : partes) {
    if (std::find(vistas.begin(), vistas.end(), p.Parte) != vistas.end()) return "Há Partes duplicatas.";
    vistas.push_back(p.Parte);
    if (p.Parte.empty() || !Usa("TIPO_APL", "CODIGO", p.Parte)) return "Parte inválida.";
    if (p.Fluxo.empty() || !Usa("ROTEIRO", "CODIGO", p.Fluxo)) return "Fluxo inválido.";
  }
  return {};
}

String ValidaTerceiros(const String& produto, const std::vector<Terceiro>& terceiros) {
  for (auto& t : terceiros) {
    String lista;
    if (!Funcoes::ValidaCertificados(produto, t.Codcli, vcl::Date(), lista, "P"))
      return "A facção selecionada não possui os certificados exigidos.\r" + lista + "\r\rImpossível continuar.";
  }
  return {};
}

void GravaFluxo(const String& produto, const std::vector<ParteFluxo>& partes, const std::vector<Terceiro>& terceiros,
                const std::vector<ParteFluxo>& limpar) {
  TVXOperacao operacao(Banco());
  Executa("DELETE FROM " + T("PRO_FLUXO") + " WHERE CODIGO = :P", {{"P", produto}});
  Parametros manter{{"P", produto}};
  String lista;
  for (size_t i = 0; i < partes.size(); ++i) {
    const auto& p = partes[i];
    Executa(
        "INSERT INTO " + T("PRO_FLUXO") +
            " (CODIGO, PARTE, FLUXO, PADRAO, PARTE_REF, SETOR_REF) VALUES (:P, :PARTE, :F, :PD, :PR, :SR)",
        {{"P", produto}, {"PARTE", p.Parte}, {"F", p.Fluxo}, {"PD", p.Padrao}, {"PR", p.ParteRef}, {"SR", p.SetorRef}});
    const String nome = "K" + vcl::IntToStr(int64_t(i));
    manter.push_back({nome, p.Parte});
    lista += (lista.empty() ? ":" : ", :") + nome;
  }
  if (!partes.empty())
    Executa("DELETE FROM " + T("TABELA") + " WHERE CODIGO = :P AND PARTE NOT IN (" + lista + ")", manter);
  Executa("DELETE FROM " + T("FAC_PROD") + " WHERE PRODUTO = :P", {{"P", produto}});
  for (auto& t : terceiros)
    if (!t.Codcli.empty())
      Executa("INSERT INTO " + T("FAC_PROD") +
                  " (CODCLI, PRODUTO, SETOR, PARTE, PRINCIPAL, OBS) VALUES (:C, :P, :S, :PARTE, :PR, :O)",
              {{"C", t.Codcli}, {"P", produto}, {"S", t.Setor}, {"PARTE", t.Parte}, {"PR", t.Principal}, {"O", t.Obs}});
  for (auto& p : limpar) {
    Parametros ps{{"P", produto}, {"PARTE", p.Parte}};
    const String setores = ListaSetores(p.Fluxo, ps);
    Executa("DELETE FROM " + T("TABELA") + " WHERE CODIGO = :P AND PARTE = :PARTE AND SETOR NOT IN " + setores, ps);
    Executa("DELETE FROM " + T("FAC_PROD") + " WHERE PRODUTO = :P AND PARTE = :PARTE AND SETOR NOT IN " + setores, ps);
    Funcoes::GeraLog("PRODUTO",
                     "ALTERADO FLUXO " + p.FluxoOrig + " PARA " + p.Fluxo + " PARTE " + p.Parte +
                         " REMOVIDO SETORES QUE NAO COMPOEM O FLUXO " + p.Fluxo,
                     Funcoes::oplAlteracao, produto);
  }
  Funcoes::GeraLog("PRODUTO", "Inclusao // Alteracao Fluxo Prod.: " + produto, Funcoes::oplAlteracao, produto);
  Banco().CommitRetaining();
}

void ImportaPrecosTerceiros(const String& origem, const String& destino, bool precos, bool terceiros) {
  TVXOperacao operacao(Banco());
  if (precos) {
    const auto linhas =
        Abre("SELECT NUMERO, SETOR, PRECO, PARTE, COR, TAM, OBSERVACAO FROM " + T("TABELA") + " WHERE CODIGO = :P",
             {{"P", origem}});
    Executa("DELETE FROM " + T("TABELA") + " WHERE CODIGO = :P", {{"P", destino}});
    for (auto& l : linhas)
      Executa("INSERT INTO " + T("TABELA") +
                  " (NUMERO, CODIGO, SETOR, PRECO, PARTE, COR, TAM, OBSERVACAO) VALUES (:N, :C, :S, :PR, :PA, :COR, "
                  ":TAM, :O)",
              {{"N", l[0]},
               {"C", destino},
               {"S", l[1]},
               {"PR", l[2]},
               {"PA", l[3]},
               {"COR", l[4]},
               {"TAM", l[5]},
               {"O", l[6]}});
  }
  if (terceiros) {
    const auto linhas = Abre(
        "SELECT CODCLI, SETOR, PARTE, PRINCIPAL, OBS FROM " + T("FAC_PROD") + " WHERE PRODUTO = :P", {{"P", origem}});
    Executa("DELETE FROM " + T("FAC_PROD") + " WHERE PRODUTO = :P", {{"P", destino}});
    for (auto& l : linhas)
      Executa("INSERT INTO " + T("FAC_PROD") +
                  " (CODCLI, PRODUTO, SETOR, PARTE, PRINCIPAL, OBS) VALUES (:C, :P, :S, :PA, :PR, :O)",
              {{"C", l[0]}, {"P", destino}, {"S", l[1]}, {"PA", l[2]}, {"PR", l[3]}, {"O", l[4]}});
  }
  Banco().CommitRetaining();
}

}  // namespace Fichas
