#include "Produtos/RelCodBar.h"

#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Produtos/Consulta.h"
#include "Tabela.h"
#include "VXQuery.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

VX_LAYOUT(TfmRelCodBar,
          VX_MEMBERS(EdtCodigo, EdtColecao, EdtLinha, EdtGrupo, EdtMarca, EdtCliente, EdtCor, EdtPedido, EdtBarra,
                     EdtDesCodigo, EdtDesColecao, EdtDesLinha, EdtDesGrupo, EdtDesMarca, EdtDesCliente, RgOrdenar,
                     RgProdutos, RgCores, BtnConsultar, BtnImprimir, BtnFechar, qryRelatorio, dsRelatorio, DBGrid1,
                     prReport, prTxReport)
              VX_HANDLERS(EdtFiltroChange, BtnConsultarClick, BtnImprimirClick, BtnFecharClick, FormClose))

namespace {

// The codes of a list typed as "A, B" or "'A','B'", each once.
std::vector<String> Lista(const String& texto) {
  std::vector<String> r;
  size_t i = 0;
  while (i <= texto.size()) {
    size_t fim = texto.find(',', i);
    if (fim == String::npos) fim = texto.size();
    String v = Trim(texto.substr(i, fim - i));
    if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'') v = v.substr(1, v.size() - 2);
    if (!v.empty()) r.push_back(v);
    i = fim + 1;
  }
  return r;
}

// A bound text compared with columns of any width (a longer value simply matches nothing).
String Texto25(const String& nome) { return "CAST(:" + nome + " AS VARCHAR(25))"; }

}  // namespace

TfmRelCodBar::TfmRelCodBar(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmRelCodBar::~TfmRelCodBar() {
  for (TEdit* e : {EdtCodigo, EdtColecao, EdtLinha, EdtGrupo, EdtMarca, EdtCliente}) e->OnChange = nullptr;
}

void TfmRelCodBar::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

// Each code shows the description of what it names.
void TfmRelCodBar::EdtFiltroChange(TObject* Sender) {
  struct Filtro {
    TEdit *edit, *descricao;
    const char *raiz, *chave, *coluna;
  };
  for (const Filtro& f : {Filtro{EdtCodigo, EdtDesCodigo, "PRODUTO", "CODIGO", "DESCRICAO"},
                          {EdtColecao, EdtDesColecao, "COLECAO", "CODIGO", "DESCRICAO"},
                          {EdtLinha, EdtDesLinha, "TABLIN", "CODIGO", "DESCRICAO"},
                          {EdtGrupo, EdtDesGrupo, "GRUPO_PA", "CODIGO", "DESCRICAO"},
                          {EdtMarca, EdtDesMarca, "MARCA", "CODIGO", "DESCRICAO"},
                          {EdtCliente, EdtDesCliente, "ENTIDADE", "CODCLI", "NOME"}})
    if (Sender == f.edit)
      f.descricao->SetText(Primeiro(String("SELECT ") + f.coluna + " FROM " + Funcoes::DBLocal(f.raiz) + " WHERE " +
                                        f.chave + " = :C",
                                    {{"C", Trim(f.edit->Text())}}));
}

void TfmRelCodBar::BtnConsultarClick(TObject*) {
  TEspera espera;
  String sql =
      "SELECT DISTINCT I.CODIGO AS ARTIGO, P.DESCRICAO, I.COR, C.DESCRICAO AS DESCCOR, I.TAM, I.BARRA,"
      " LINHA.CODIGO AS COD_LINHA, LINHA.DESCRICAO AS DESC_LINHA, P.CODIGO2, P.GRUPO, GRUPO.DESCRICAO AS DESC_GRUPO,"
      " P.MARCA, M.DESCRICAO AS DESC_MARCA, P.CODFIS, F.DESCRICAO AS CLAFIS, I.BARRACLI, I.BARRA28, P.DESCRICAO2"
      " FROM " + Funcoes::DBLocal("PA_ITEN") + " I LEFT JOIN " + Funcoes::DBLocal("PRODUTO") +
      " P ON (P.CODIGO = I.CODIGO) LEFT JOIN " + Funcoes::DBLocal("COLECAO") + " COL ON (COL.CODIGO = P.COLECAO)"
      " LEFT JOIN " + Funcoes::DBLocal("TABLIN") + " LINHA ON (LINHA.CODIGO = P.LINHA) LEFT JOIN " +
      Funcoes::DBLocal("CADCOR") + " C ON (C.COR = I.COR) LEFT JOIN " + Funcoes::DBLocal("GRUPO_PA") +
      " GRUPO ON (GRUPO.CODIGO = P.GRUPO) LEFT JOIN " + Funcoes::DBLocal("MARCA") + " M ON (M.CODIGO = P.MARCA)"
      " LEFT JOIN " + Funcoes::DBLocal("TABFIS") + " F ON (P.CODFIS = F.CODIGO) WHERE 1 = 1";
  Parametros p;
  auto igual = [&](TEdit* e, const char* coluna, const char* nome) {
    const String v = Trim(e->Text());
    if (v.empty()) return;
    sql += String(" AND ") + coluna + " = " + Texto25(nome);
    p.emplace_back(nome, v);
  };
  // each chosen code is a bound value
  auto lista = [&](const std::vector<String>& valores, const char* prefixo) {
    String r;
    for (size_t i = 0; i < valores.size(); ++i) {
      const String nome = prefixo + std::to_string(i);
      r += (i ? ", " : "") + Texto25(nome);
      p.emplace_back(nome, valores[i]);
    }
    return r;
  };
  igual(EdtCodigo, "P.CODIGO", "CODIGO");
  igual(EdtColecao, "P.COLECAO", "COLECAO");
  igual(EdtLinha, "P.LINHA", "LINHA");
  igual(EdtGrupo, "P.GRUPO", "GRUPO");
  igual(EdtMarca, "P.MARCA", "MARCA");
  igual(EdtCliente, "P.CODCLI", "CODCLI");
  const auto cores = Lista(EdtCor->Text());
  if (!cores.empty()) sql += " AND I.COR IN (" + lista(cores, "COR") + ")";
  if (RgCores->ItemIndex() == 1) sql += " AND I.ATIVO = 'S'";
  const String barra = Trim(EdtBarra->Text());
  if (!barra.empty()) {
    sql += " AND (I.BARRA = " + Texto25("BARRA1") + " OR I.BARRACLI = " + Texto25("BARRA2") + " OR I.BARRA28 = " +
           Texto25("BARRA3") + ")";
    for (const char* nome : {"BARRA1", "BARRA2", "BARRA3"}) p.emplace_back(nome, barra);
  }
  const auto pedidos = Lista(EdtPedido->Text());
  if (!pedidos.empty())
    sql += " AND EXISTS (SELECT 1 FROM " + Funcoes::DBLocal("PED_ITEN") + " PE WHERE PE.NUMERO IN (" +
           lista(pedidos, "PED") + ") AND PE.CODIGO = I.CODIGO AND PE.COR = I.COR AND PE.TAM = I.TAM)";
  if (RgProdutos->ItemIndex() == 1) sql += " AND P.ATIVO = 'S'";
  sql += RgOrdenar->ItemIndex() == 1 ? " ORDER BY 7, 2" : " ORDER BY 1, 6";
  qryRelatorio->Close();
  qryRelatorio->SQL().SetText(sql);
  for (auto& [nome, valor] : p) qryRelatorio->ParamByName(nome)->Value = valor;
  qryRelatorio->Open();
}

void TfmRelCodBar::BtnImprimirClick(TObject*) {
  prReport->AddDataSet("qryRelatorio", qryRelatorio);
  prTxReport->AddDataSet("qryRelatorio", qryRelatorio);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WProdCodBar", this, "", true, false, "", "", false, false, false);
}

void TfmRelCodBar::BtnFecharClick(TObject*) { Close(); }
