#include "Regras/SubstituiMaterial.h"

#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Regras/Consulta.h"
#include "VXDatabase.h"

namespace Suprimentos {

namespace {

using Funcoes::DBLocal;

// " AND <coluna> IN (:P0, :P1, ...)" with the products bound; "" for no product.
String NosProdutos(const String& coluna, const std::vector<String>& produtos, Parametros& p) {
  if (produtos.empty()) return {};
  String lista;
  for (size_t i = 0; i < produtos.size(); ++i) {
    const String nome = "P" + std::to_string(i);
    lista += (i ? ", :" : ":") + nome;
    p.emplace_back(nome, produtos[i]);
  }
  return " AND " + coluna + " IN (" + lista + ")";
}

// The product's production orders: the open substitutions of the origin re-pointed, or, when it has
// none, one substitution row per order and reserved colour of the origin.
void SubstituiNasOrdens(const SubstituicaoTextil& s, const String& produto) {
  const bool cores = s.ComCores();
  const String outMov = DBLocal("OUT_MOV");
  Parametros p{{"O", s.Origem}, {"PROD", produto}};
  if (cores) p.emplace_back("CO", s.CorOrigem);
  auto abertas = Abre("SELECT O.NUM_DOCTO FROM " + outMov + " O LEFT JOIN " + DBLocal("MAT_MOV") +
                          " M ON O.CODIGO_DEST = M.CODIGO AND M.NUM_DOCTO = O.NUM_DOCTO AND M.OPERACAO = 'S' AND"
                          " M.TP_MOV = 'BC' INNER JOIN " +
                          DBLocal("OF1") + " F ON O.NUM_DOCTO = F.NUMERO WHERE O.CODIGO_ORIG = :O" +
                          (cores ? " AND O.COR = :CO" : "") +
                          " AND O.TP_MOV = 'SB' AND O.TP_ITEN = 'M' AND O.QTDE > 0 AND F.CODIGO = :PROD"
                          " GROUP BY O.NUM_DOCTO, O.CODIGO_ORIG" +
                          (cores ? ", O.COR" : "") + " HAVING SUM(O.QTDE) > SUM(COALESCE(M.QTDE, 0))",
                      p);
  if (!abertas.empty()) {
    for (auto& linha : abertas) {
      Parametros u{{"N", s.Destino}, {"O", s.Origem}, {"DOC", linha[0].AsString()}};
      if (cores) {
        u.emplace_back("CN", s.CorDestino);
        u.emplace_back("CO", s.CorOrigem);
      }
      Executa("UPDATE " + outMov + " SET CODIGO_ORIG = :N" + (cores ? ", COR = :CN" : "") +
                  " WHERE CODIGO_ORIG = :O" + (cores ? " AND COR = :CO" : "") +
                  " AND NUM_DOCTO = :DOC AND TP_MOV = 'SB' AND TP_ITEN = 'M'",
              u);
    }
    return;
  }
  auto reservas = Abre("SELECT R.NUMERO, R.COR, SUM(R.QTDE) FROM " + DBLocal("MAT_RESERVA") + " R INNER JOIN " +
                           DBLocal("OF1") + " F ON R.NUMERO = F.NUMERO WHERE R.QTDE > 0 AND F.CODIGO = :PROD AND"
                           " R.CODIGO = :O" +
                           (cores ? " AND R.COR = :CO" : "") + " GROUP BY R.NUMERO, R.CODIGO, R.COR",
                       p);
  for (auto& r : reservas) {
    const String reservada = Texto(r[1]);
    Executa("INSERT INTO " + outMov +
                " (DATA_MOV, NUM_DOCTO, CODIGO_ORIG, CODIGO_DEST, COR, COR_DEST, QTDE, TP_ITEN, TP_MOV)"
                " VALUES (:D, :DOC, :N, :O, :C, :CD, :Q, 'M', 'SB')",
            {{"D", vcl::Variant::FromDate(vcl::Date())},
             {"DOC", r[0].AsString()},
             {"N", s.Destino},
             {"O", s.Origem},
             {"C", cores ? s.CorDestino : reservada},
             {"CD", reservada},
             {"Q", r[2].AsFloat()}});
  }
}

}  // namespace

String VerificaCoresSubstituto(const SubstituicaoTextil& s) {
  if (s.ComCores()) return {};
  for (auto& produto : s.Produtos) {
    auto cores = Abre("SELECT COR_I FROM " + DBLocal("PCPFT3") + " WHERE CODIGO = :P AND INSUMO = :O AND COR_I <> '*****'",
                      {{"P", produto}, {"O", s.Origem}});
    for (auto& c : cores) {
      const String cor = Texto(c[0]);
      auto r = Abre("SELECT MAX(ATIVO), COUNT(*) FROM " + DBLocal("MAT_ITEN") + " WHERE CODIGO = :D AND COR = :C",
                    {{"D", s.Destino}, {"C", cor}});
      const String ativo = r.empty() ? String() : Texto(r[0][0]);
      if (r.empty() || r[0][1].AsInteger() == 0 || ativo == "N")
        return "Cor '" + cor + "' do consumo no produto " + produto + " não cadastrada para Material Substituto.";
    }
  }
  return {};
}

String SubstituiTextil(const SubstituicaoTextil& s, const std::function<void(const String&)>& aoGravar) {
  String recusa = VerificaCoresSubstituto(s);
  if (!recusa.empty()) return recusa;
  const bool cores = s.ComCores();
  TVXDatabase& db = Banco();
  TVXOperacao op(db);
  for (auto& produto : s.Produtos) {
    SubstituiNasOrdens(s, produto);
    Executa("UPDATE " + DBLocal("PCPFT2") + " SET INSUMO = :N WHERE CODIGO = :P AND INSUMO = :O",
            {{"N", s.Destino}, {"P", produto}, {"O", s.Origem}});
    Parametros p{{"N", s.Destino}, {"P", produto}, {"O", s.Origem}};
    if (cores) {
      p.emplace_back("CN", s.CorDestino);
      p.emplace_back("CO", s.CorOrigem);
    }
    Executa("UPDATE " + DBLocal("PCPFT3") + " SET INSUMO = :N" + (cores ? ", COR_I = :CN" : "") +
                " WHERE CODIGO = :P AND INSUMO = :O" + (cores ? " AND COR_I = :CO" : ""),
            p);
    Funcoes::GeraLog("CADASTRO DE CONSUMOS",
                     cores ? "SUBSTITUICAO DE CONSUMO PROD. " + produto + " MAT.ORIG. " + s.Origem + " COR " +
                                 s.CorOrigem + " MAT.DEST. " + s.Destino + " COR " + s.CorDestino
                           : "SUBSTITUICAO DE CONSUMO PROD. " + produto + " MAT.ORIG. " + s.Origem + " MAT.DEST. " +
                                 s.Destino,
                     Funcoes::oplAlteracao, produto);
    if (aoGravar) aoGravar(produto);
  }
  db.CommitRetaining();
  return {};
}

void SubstituiMetal(const SubstituicaoMetal& s) {
  TVXDatabase& db = Banco();
  TVXOperacao op(db);
  auto troca = [&](const char* raiz, const char* coluna, const String& extra, const char* colunaProduto) {
    Parametros p{{"N", s.Destino}, {"O", s.Origem}};
    const String produtos = NosProdutos(colunaProduto, s.Produtos, p);
    Executa("UPDATE " + DBLocal(raiz) + " SET " + coluna + " = :N WHERE " + coluna + " = :O" + extra + produtos, p);
  };
  const String log = "SUBSTITUICAO DE MATERIAL";
  troca("PCPFT", "CODIGO2", " AND TIPO = 'M'", "CODIGO");
  troca("MAT_FLUXO", "CODIGO", "", "PRODUTO");
  Funcoes::GeraLog(log, "ALTERACAO DE MATERIAL NA FICHA TECNICA DE " + s.Origem + " PARA " + s.Destino,
                   Funcoes::oplAlteracao, s.Origem);
  troca("OF_SETOR", "CODIGO", "", "PRODUTO");
  Funcoes::GeraLog(log, "ALTERACAO DE MATERIAL NO SETOR DE " + s.Origem + " PARA " + s.Destino, Funcoes::oplAlteracao,
                   s.Origem);
  if (s.OrdemCompra) {
    Executa("UPDATE " + DBLocal("CO_ITEN") +
                " SET CODIGO = :N, DESCRICAO = :D WHERE CODIGO = :O AND QTDE_B = 0 AND TP_ITEM = 'M'",
            {{"N", s.Destino}, {"D", s.DescDestino}, {"O", s.Origem}});
    Funcoes::GeraLog(log, "ALTERACAO DE MATERIAL NA ORDEM DE COMPRA DE " + s.Origem + " PARA " + s.Destino,
                     Funcoes::oplAlteracao, s.Origem);
  }
  if (s.Inativa) {
    Executa("UPDATE " + DBLocal("MATERIAL") + " SET ATIVO = 'N' WHERE CODIGO = :O", {{"O", s.Origem}});
    Funcoes::GeraLog(log, "INATIVACAO DO MATERIAL " + s.Origem, Funcoes::oplAlteracao, s.Origem);
  }
  db.CommitRetaining();
}

}  // namespace Suprimentos
