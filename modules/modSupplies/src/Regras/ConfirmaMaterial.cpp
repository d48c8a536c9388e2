#include "Regras/ConfirmaMaterial.h"

#include "Funcoes/Login.h"
#include "Regras/Consulta.h"
#include "VXDatabase.h"

namespace Suprimentos {

namespace {

const char* const kLoteVazio = "000000";

void InsereItem(const String& codigo, const CorDoMaterial& c, const String& deposito) {
  Executa("INSERT INTO " + Funcoes::DBLocal("MAT_ITEN") +
              " (CODIGO, COR, DEPOSITO, LOTE, LOCAL, QTD_MINIMA, QTD_MAXIMA, BARRA, ATIVO, PRECO_MED, QTDE, QUALIDADE)"
              " VALUES (:C, :COR, :D, :L, :LOC, :MIN, :MAX, :B, :A, :P, 0, '1')",
          {{"C", codigo},
           {"COR", c.Cor},
           {"D", deposito},
           {"L", kLoteVazio},
           {"LOC", c.Local},
           {"MIN", c.EstMin},
           {"MAX", c.EstMax},
           {"B", c.Barra},
           {"A", c.Ativo},
           {"P", c.Preco}});
}

void GravaPreco(const MaterialConfirmado& m) {
  const String tabela = Funcoes::DBLocal("TABPRECO");
  const String regiao = Primeiro("SELECT REGIAO FROM " + Funcoes::DBLocal("REGIAO") + " WHERE PADRAO = 'S'");
  const String desc = m.Descricao.substr(0, 80);
  // The material's own row (kind "M"): a product row of the same code is another row.
  if (TemLinha("SELECT 1 FROM " + tabela + " WHERE REGIAO = :R AND CODIGO = :C AND TIPO = 'M'",
               {{"R", regiao}, {"C", m.Codigo}})) {
    Executa("UPDATE " + tabela + " SET PRECO_00 = :P, DESC_PRODUTO = :D WHERE CODIGO = :C AND REGIAO = :R AND TIPO = 'M'",
            {{"P", m.Preco}, {"D", desc}, {"C", m.Codigo}, {"R", regiao}});
    return;
  }
  const String descRegiao =
      Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("REGIAO") + " WHERE REGIAO = :R", {{"R", regiao}});
  // The key columns the row does not use are stored empty.
  Executa("INSERT INTO " + tabela +
              " (REGIAO, CODIGO, PRECO_00, DESC_PRODUTO, DESCRICAO, TIPO, GRUPO_COR, VARIANTE, COR, FAIXA_PRECO)"
              " VALUES (:R, :C, :P, :DP, :D, 'M', '00', '', '', '')",
          {{"R", regiao}, {"C", m.Codigo}, {"P", m.Preco}, {"DP", desc}, {"D", descRegiao}});
}

}  // namespace

void GravaVinculosMaterial(const MaterialConfirmado& m, const String& deposito) {
  TVXDatabase& db = Banco();
  const String itens = Funcoes::DBLocal("MAT_ITEN");
  if (m.Novo && !Usa("PA_MALHA", "CODIGO", m.Codigo))
    Executa("INSERT INTO " + Funcoes::DBLocal("PA_MALHA") +
                " (CODIGO, QTDE_TOTAL, NUM_OF, FATURADO) VALUES (:C, 0, '0', 0)",
            {{"C", m.Codigo}});
  if (m.TabelaPreco) GravaPreco(m);
  Executa("DELETE FROM " + itens + " WHERE CODIGO = :C AND LOTE = :L AND QTDE = 0", {{"C", m.Codigo}, {"L", kLoteVazio}});
  db.CommitRetaining();
  if (m.Cores.empty()) {
    CorDoMaterial semCor;
    semCor.Cor = "0";
    InsereItem(m.Codigo, semCor, deposito);
  }
  for (auto& c : m.Cores) {
    if (!TemLinha("SELECT 1 FROM " + itens + " WHERE CODIGO = :C AND COR = :COR AND DEPOSITO = :D AND LOTE = :L",
                  {{"C", m.Codigo}, {"COR", c.Cor}, {"D", deposito}, {"L", kLoteVazio}}))
      InsereItem(m.Codigo, c, deposito);
    Executa("UPDATE " + itens + " SET ATIVO = :A WHERE CODIGO = :C AND COR = :COR",
            {{"A", c.Ativo}, {"C", m.Codigo}, {"COR", c.Cor}});
  }
  db.CommitRetaining();
}

void DuplicaPreco(const String& origem, const String& codigo, const String& descricao) {
  const String tabela = Funcoes::DBLocal("TABPRECO");
  const String copiadas =
      "COR, DATA, DESCONTO, DESCRICAO, DT_PROMO, FAIXA_PRECO, GRUPO_COR, LIBERADO, MARGEN, PRECO_00, PRECO_07, "
      "PRECO_14, PRECO_21, PRECO_28, PRECO_35, PRECO_42, PRECO_49, PRECO_56, PRECO_63, PRECO_70, PRECO_77, PRECO_84, "
      "PRECO_91, PRECO_MEDIO, PRECO_PROMO, PROMOCAO, QTDE_MIN, REGIAO, SERVICO, TIPO, ULT_PRECO, VARIANTE";
  String origemCols;
  for (auto& c : vcl::SplitString(copiadas, ",")) origemCols += (origemCols.empty() ? "TABP." : ", TABP.") + vcl::Trim(c);
  Executa("INSERT INTO " + tabela + " (CODIGO, DESC_PRODUTO, " + copiadas + ") SELECT :C, :D, " + origemCols + " FROM " +
              tabela + " TABP WHERE TABP.CODIGO = :O AND TABP.TIPO = 'M' AND NOT EXISTS (SELECT 1 FROM " + tabela +
              " N WHERE N.REGIAO = TABP.REGIAO AND N.CODIGO = :C2 AND N.GRUPO_COR = TABP.GRUPO_COR AND N.TIPO = 'M')",
          {{"C", codigo}, {"D", descricao.substr(0, 80)}, {"O", origem}, {"C2", codigo}});
}

void ConfirmaMaterial(const MaterialConfirmado& m, const String& deposito, const std::function<void()>& grava) {
  TVXDatabase& db = Banco();
  TVXOperacao op(db);
  GravaVinculosMaterial(m, deposito);
  if (grava) grava();
  db.CommitRetaining();
}

}  // namespace Suprimentos
