#include "Grade/VenPedDistrib.h"

#include <vector>

#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Grade/Distribuicao.h"
#include "Grade/GradeComum.h"
#include "VXDatabase.h"
#include "vcl/grids.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
namespace bd = Funcoes::bd;

VX_LAYOUT(TfmVenPedDistrib, VX_MEMBERS(EdtQtde, EdtGrade, CbTipoGrade, BtnAplicar, BtnFechar)
                                VX_HANDLERS(FormClose, EdtQtdeKeyPress, CbTipoGradeChange, BtnAplicarClick,
                                            BtnFecharClick))

TfmVenPedDistrib::TfmVenPedDistrib(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  CbTipoGrade->SetItemIndex(0);
}

void TfmVenPedDistrib::Prepara(const String& produto, grade::TTipoSortimento tipo) {
  Produto = produto;
  TipoSortimento = tipo;
}

String TfmVenPedDistrib::TipoCodigo() const {
  switch (CbTipoGrade->ItemIndex()) {
    case 1: return "V1";
    case 2: return "V2";
    default: return "V";
  }
}

void TfmVenPedDistrib::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TfmVenPedDistrib::EdtQtdeKeyPress(TObject*, char32_t& Key) {
  if (!((Key >= '0' && Key <= '9') || Key == 8 || Key == 9)) Key = 0;
}

void TfmVenPedDistrib::CbTipoGradeChange(TObject*) { BuscaGrade(); }

void TfmVenPedDistrib::BtnFecharClick(TObject*) { Close(); }

void TfmVenPedDistrib::BuscaGrade() {
  if (Trim(Produto).empty()) return;
  EdtGrade->SetText("");
  auto r = bd::Abre(grade::Db(),
                    "SELECT O.COR, O.PERCENTUAL FROM " + Funcoes::DBLocal("PRODUTO_ORDEM") + " O JOIN " +
                        Funcoes::DBLocal("PRODUTO") + " P ON P.CODIGO = O.CODIGO JOIN " + Funcoes::DBLocal("FAIXA_ITEN") +
                        " F ON F.FAIXA = P.FAIXA AND F.TAMANHO = O.TAM WHERE O.CODIGO = :CODIGO AND O.TIPO = :TIPO"
                        " ORDER BY O.COR, F.POSICAO",
                    {{"CODIGO", Produto}, {"TIPO", TipoCodigo()}});
  if (r.Vazio()) return;
  const String primeira = r.Linhas[0][0].AsString();
  String texto;
  for (const auto& l : r.Linhas) {
    if (l[0].AsString() != primeira) break;
    texto += FloatToStr(l[1].IsNull() ? 0.0 : l[1].AsFloat()) + " ";
  }
  EdtGrade->SetText(texto);
}

void TfmVenPedDistrib::BtnAplicarClick(TObject*) {
  int64_t n = 0;
  if (Trim(Produto).empty() || !TryStrToInt(Trim(EdtQtde->Text()), n) || n < 0 || n > 1000000) return;
  TCustomForm* tela = grade::FormPeloNome("fmVenPedidoGrade");
  auto* g = tela ? dynamic_cast<TStringGrid*>(tela->FindComponent("stgGrade")) : nullptr;
  if (!g) return;
  auto* est = dynamic_cast<TStringGrid*>(tela->FindComponent("StgEstoque"));
  for (const char* nome : {"EdtQtdeItem", "Edt_Tot"})
    if (auto* e = dynamic_cast<TEdit*>(tela->FindComponent(nome))) e->SetText("0");
  for (int r = 1; r < g->RowCount(); ++r)
    for (int c = 2; c < g->ColCount(); ++c) g->SetCells(c, r, "0");

  // The rule rows whose colour and size have an active stock item, in dealing order.
  const String tipo = TipoCodigo();
  auto regras = bd::Abre(
      grade::Db(),
      "SELECT O.COR, O.TAM, O.SEQUENCIA, O.ORDEM, O.PARTIDA FROM " + Funcoes::DBLocal("PRODUTO_ORDEM") + " O JOIN " +
          Funcoes::DBLocal("PA_ITEN") +
          " I ON I.CODIGO = O.CODIGO AND I.COR = O.COR AND I.TAM = O.TAM AND I.ATIVO = 'S' LEFT JOIN " +
          Funcoes::DBLocal("TABTAM") +
          " T ON T.TAM = O.TAM WHERE O.CODIGO = :CODIGO AND O.TIPO = :TIPO"
          " GROUP BY O.COR, O.TAM, O.SEQUENCIA, O.ORDEM, O.PARTIDA ORDER BY O.SEQUENCIA, MAX(I.ORDEM), MAX(T.ACRESCIMO)",
      {{"CODIGO", Produto}, {"TIPO", tipo}});
  if (regras.Vazio()) {
    Application->MessageBox("Produto sem grade de distribuição cadastrada.\rImpossível continuar.", Caption(),
                            MB_ICONINFORMATION);
    return;
  }
  auto inteiro = [](const Variant& v) { return v.IsNull() ? 0 : int(v.AsInteger()); };
  std::vector<grade::TRegraSortimento> rs;
  for (const auto& l : regras.Linhas)
    rs.push_back({l[0].AsString(), l[1].AsString(), inteiro(l[2]), inteiro(l[3]), inteiro(l[4])});

  grade::TGradeDistribuicao d;
  for (int r = 1; r < g->RowCount(); ++r) d.Cores.push_back(g->Cells(0, r));
  for (int c = 2; c < g->ColCount(); ++c) d.Tamanhos.push_back(g->Cells(c, 0));
  if (TipoSortimento == grade::tpGrade) {
    const int proxima = grade::DistribuiPorGrade(rs, int(n), d);
    TVXOperacao op(grade::Db());
    bd::Executa(grade::Db(),
                "UPDATE " + Funcoes::DBLocal("PRODUTO_ORDEM") + " SET PARTIDA = :PARTIDA WHERE CODIGO = :CODIGO AND TIPO = :TIPO",
                {{"PARTIDA", proxima}, {"CODIGO", Produto}, {"TIPO", tipo}});
    grade::Db().CommitRetaining();
  } else {
    std::vector<std::vector<int>> estoque;
    if (est)
      for (int r = 1; r < est->RowCount() && r < g->RowCount(); ++r) {
        estoque.emplace_back();
        for (int c = 2; c < est->ColCount() && c < g->ColCount(); ++c) estoque.back().push_back(grade::Inteiro(est->Cells(c, r)));
      }
    grade::DistribuiPorDisponibilidade(rs, int(n), estoque, d);
  }
  for (int r = 1; r < g->RowCount(); ++r)
    for (int c = 2; c < g->ColCount(); ++c) g->SetCells(c, r, IntToStr(d.Qtde[size_t(r - 1)][size_t(c - 2)]));

  // One step as Enter does on the grid.
  if (g->RowCount() > 1 && g->ColCount() > 2) {
    if (g->Col() < g->ColCount() - 1) g->MoveTo(g->Col() + 1, g->Row());
    else if (g->Row() < g->RowCount() - 1) g->MoveTo(2, g->Row() + 1);
  }
  if (auto* t = dynamic_cast<grade::IGradePedido*>(tela)) t->PreencheGradeTotal();
  Close();
}
