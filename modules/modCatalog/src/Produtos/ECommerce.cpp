// The product's e-commerce texts (PRODUTO_ECOM, one row per product) on the tab "E-Commerce".
#include "Funcoes/Login.h"
#include "Produtos/Consulta.h"
#include "Produtos/ProdutoCod.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

namespace {

// The plain edits of the tab and their columns.
struct TCampoECom {
  TEdit* TfmProdutoCod::*edit;
  const char* coluna;
};
const TCampoECom kCampos[] = {
    {&TfmProdutoCod::edtDEMetaTit, "TITULO"},         {&TfmProdutoCod::edtDEMetaDesc, "DESCRICAO"},
    {&TfmProdutoCod::edtDEDetalhe, "DETALHE"},        {&TfmProdutoCod::edtDEModelagem, "MODELAGEM"},
    {&TfmProdutoCod::edtDEMetaPChave, "PALAVRA_CHAVE"}, {&TfmProdutoCod::edtDEMarca, "MARCA"},
    {&TfmProdutoCod::edtDEGAnyMarket, "GENERO_MARKET"}, {&TfmProdutoCod::edtDEGTabMedidas, "GENERO_MEDIDA"},
};

}  // namespace

void TfmProdutoCod::BuscaDadosECommerce() {
  cbDEIntMarketplace->SetChecked(false);
  mmDEDescDetalhada->Lines().Clear();
  String colunas;
  for (const TCampoECom& c : kCampos) colunas += String(c.coluna) + ", ";
  const auto linhas = Abre("SELECT " + colunas + "DESC_DETALHADA, INTEGRA_MARKET FROM " +
                               Funcoes::DBLocal("PRODUTO_ECOM") + " WHERE CODIGO = :C",
                           {{"C", Codigo()}}, 1);
  const size_t n = std::size(kCampos);
  for (size_t i = 0; i < n; ++i) (this->*kCampos[i].edit)->SetText(linhas.empty() ? String() : Texto(linhas[0][i]));
  if (linhas.empty()) return;
  mmDEDescDetalhada->Lines().SetText(Texto(linhas[0][n]));
  cbDEIntMarketplace->SetChecked(Texto(linhas[0][n + 1]) == "S");
}

// The row of the product replaced by the tab's values (empty texts included), inside the caller's
// operation.
void TfmProdutoCod::GravaDadosECommerce(const String& codigo) {
  const String tabela = Funcoes::DBLocal("PRODUTO_ECOM");
  Executa("DELETE FROM " + tabela + " WHERE CODIGO = :C", {{"C", codigo}});
  Parametros p{{"C", codigo}};
  String colunas = "CODIGO", valores = ":C";
  for (const TCampoECom& c : kCampos) {
    colunas += String(", ") + c.coluna;
    valores += String(", :") + c.coluna;
    p.push_back({c.coluna, Variant((this->*c.edit)->Text())});
  }
  p.push_back({"DD", Variant(mmDEDescDetalhada->Lines().Text())});
  p.push_back({"IM", Variant(String(cbDEIntMarketplace->Checked() ? "S" : "N"))});
  Executa("INSERT INTO " + tabela + " (" + colunas + ", DESC_DETALHADA, INTEGRA_MARKET) VALUES (" + valores +
              ", :DD, :IM)",
          p);
}
