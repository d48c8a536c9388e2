#include "Funcoes/Substituicao.h"

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Negocio.h"
#include "VXDatabase.h"
#include "vcl/uidriver.h"

namespace Funcoes {

using namespace negocio;

namespace {

TVXDatabase& Db() { return DadosFuncoes().Database(); }

bool TemLinha(const String& sql, const bd::Parametros& p) { return !bd::Abre(Db(), sql, p, 1).Vazio(); }

// Whether a row of the company table has the code in the column (the code bound, never spliced).
bool Usa(const char* raiz, const char* coluna, const String& codigo) {
  return TemLinha("SELECT DISTINCT 1 FROM " + DBLocal(raiz) + " WHERE " + coluna + " = :C", {{"C", codigo}});
}

}  // namespace

bool GravaSubstituicao(const String& CODIGO_DEST, const String& COR, const String& COR_DEST,
                       const String& CODIGO_ORIG, const String& TP_ITEN, const String& TP_MOV,
                       const String& NUM_DOCTO, double QTDE) {
  if (QTDE == 0) {
    Informa("Não pode substituir item já movimentado.");
    return false;
  }
  TVXDatabase& db = Db();
  const String tabela = DBLocal("OUT_MOV");
  bool gravando = false;
  try {
    // A failed insert also undoes the delete: the scope rolls back to its start.
    TVXOperacao op(db);
    bd::Executa(db, "DELETE FROM " + tabela + " WHERE NUM_DOCTO = :N AND CODIGO_ORIG = :O AND COR = :C",
                {{"N", NUM_DOCTO}, {"O", CODIGO_ORIG}, {"C", COR}});
    if (CODIGO_DEST != CODIGO_ORIG) {
      gravando = true;
      bd::Executa(db,
                  "INSERT INTO " + tabela +
                      " (DATA_MOV, NUM_DOCTO, CODIGO_ORIG, CODIGO_DEST, COR, COR_DEST, TP_ITEN, TP_MOV, QTDE)"
                      " VALUES (:D, :N, :O, :DEST, :C, :CD, :TI, :TM, :Q)",
                  {{"D", vcl::Variant::FromDate(vcl::Date())},
                   {"N", NUM_DOCTO},
                   {"O", CODIGO_ORIG},
                   {"DEST", CODIGO_DEST},
                   {"C", COR},
                   {"CD", COR_DEST},
                   {"TI", TP_ITEN},
                   {"TM", TP_MOV},
                   {"Q", QTDE}});
    }
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Informa(String(gravando ? "Erro na gravação do Movimentação Substituição." : "Erro na deleção do Movimentação Substituição.") +
            "\r" + e.what());
    return false;
  }
  return true;
}

bool BuscarDtValidadeLote(const String& Codigo, const String& Lote) {
  if (Lote.empty()) return true;
  auto r = bd::Abre(Db(),
                    "SELECT MAX(OF2.DATA2) AS DTVALLOTE FROM " + DBLocal("OF2") +
                        " OF2 WHERE OF2.CODIGO = :C AND OF2.NUMERO = :L AND OF2.DATA2 < :HOJE",
                    {{"C", Codigo}, {"L", Lote}, {"HOJE", vcl::Variant::FromDate(vcl::Date())}});
  if (r.Vazio() || r.Linhas[0][0].IsNull()) return true;
  const String texto = "Lote Vencido:  " + Lote + "\rData Validade: " + vcl::DateToStr(r.Linhas[0][0].AsDateTime());
  while (vcl::UIDriver().MessageBox(texto, "Quelvo Sistemas",
                                    vcl::MB_OKCANCEL | vcl::MB_ICONINFORMATION | vcl::MB_DEFBUTTON2) != vcl::IDOK) {
  }
  return false;
}

bool ValidaExclusaoMaterial(const String& Codigo) {
  const bd::Parametros p{{"C", Codigo}};
  String linhas;
  auto linha = [&](bool vale, const char* texto) {
    if (vale) linhas += String(texto) + "\r\n";
  };
  linha(Usa("PCPFT2", "INSUMO", Codigo), "- Material na Ficha técnica.");
  linha(Usa("CADMATTI", "CODIGO2", Codigo), "- Material cadastrado na Tinturaria.");
  linha(Usa("CADMATTI", "CODIGO", Codigo), "- Material cadastrado na Tinturaria.");
  auto soma = bd::Abre(Db(), "SELECT SUM(QTDE) AS QTDE FROM " + DBLocal("MAT_ITEN") + " WHERE CODIGO = :C", p, 1);
  linha(!soma.Vazio() && Num(soma.Linhas[0][0]) > 0, "- Quantidades em estoque. ");
  linha(TemLinha("SELECT DISTINCT 1 FROM " + DBLocal("MAT_MOV") + " MATMOV WHERE MATMOV.CODIGO = :C", p),
        "- Material com movimentações. ");
  linha(TemLinha("SELECT DISTINCT 1 FROM " + DBLocal("PED_ITEN") +
                     " PEDITEN WHERE PEDITEN.CODIGO = :C AND PEDITEN.TIPO = 'M'",
                 p),
        "- Existem pedidos cadastrados com esse material. ");
  linha(TemLinha("SELECT DISTINCT 1 FROM " + DBLocal("CO_ITEN") +
                     " CO_ITEN WHERE CO_ITEN.CODIGO = :C AND CO_ITEN.TP_ITEM = 'M'",
                 p),
        "- Existem compras cadastradas com esse material. ");
  if (linhas.empty()) return true;
  Informa("Impossível Excluir.\r\n\r\n" + linhas);
  return false;
}

bool ValidaExclusaoProduto(const String& Codigo) {
  const struct {
    const char *raiz, *texto;
  } regras[] = {
      {"PED_ITEN", "Existem registros de produtos na tabela de Itens de Pedidos."},
      {"PCPFT2", "Existem registros de Produtos na tabela de Insumos."},
      {"PA_ITEN", "Existem registros de Produtos na tabela de Itens de Produtos."},
  };
  for (auto& r : regras)
    if (Usa(r.raiz, "CODIGO", Codigo)) {
      Informa(String("Impossível Excluir \n") + r.texto);
      return false;
    }
  return true;
}

}  // namespace Funcoes
