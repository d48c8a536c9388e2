// The tab "Itens Pedido" of the colour-by-size order screen: the product entry, the grid of colours by
// sizes and its stock grid, packs, the confirmation of a product (its lines replace the product's lines
// held by the screen), the line list, deletions and the grid and line menus.
#include <cmath>
#include <map>

#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Grade/GradeComum.h"
#include "Grade/VenPedidoGrade.h"
#include "Pedidos/Calculos.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "VenPedSimplesComum.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace vendas;
namespace bd = Funcoes::bd;

namespace {

String Local(const char* raiz) { return Funcoes::DBLocal(raiz); }

String Fmt(double v) { return FormatFloat("0.###", v); }

}  // namespace

// ---------------------------------------------------------------- product and quality

void TfmVenPedidoGrade::edt_codigo11Change(TObject*) {
  const String codigo = Trim(edt_codigo11->Text());
  Edt11_descpro->SetText(grade::Descricao("PRODUTO", "CODIGO", "DESCRICAO", codigo));
  MmComplProd->SetText(grade::Descricao("PRODUTO", "CODIGO", "DESCRICAO2", codigo));
}

void TfmVenPedidoGrade::edt_codigo11KeyPress(TObject*, char32_t& Key) {
  if (Key == '\'' || Key == ',' || Key == ':' || Key == ';') Key = 0;
}

void TfmVenPedidoGrade::edt_codigo11Exit(TObject*) {
  if (!vivo_ || FocusTarget() == btnGrava || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  edt_codigo11->SetText(Trim(edt_codigo11->Text()));
  const String codigo = edt_codigo11->Text();
  stgGrade->Tag = 0;
  edt_preco11->SetText("0");
  if (codigo.empty()) return;
  const auto p = grade::Linha("SELECT ATIVO, COLECAO FROM " + Local("PRODUTO") + " WHERE CODIGO = :CHAVE", codigo);
  if (p.empty()) {
    Mensagem("Artigo não Cadastrado.", MB_ICONINFORMATION);
    Abort();
  }
  if (Texto(p[0]) == "N" &&
      Mensagem("Produto Inativo. Deseja continuar?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    Abort();
  if (bValidaColecao && Trim(Texto(p[1])) != Trim(EdtCodCol->Text())) {
    const int r = Funcoes::MessageDlgPortugues("Produto não pertence a coleção selecionada. Deseja Continuar?",
                                               mtConfirmation, {mbYes, mbNo, mbYesToAll}, 0, mbNo, "Sim", "Não",
                                               "Sim Todos", "");
    if (r == 10) bValidaColecao = false;
    else if (r != 6) Abort();
  }
  const String numero = Trim(txtNum_Ped->Text());
  if (grade::Soma("SELECT SUM(QTDE) FROM " + Local("PEDIDO3") + " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO",
                  {{"NUMERO", numero}, {"CODIGO", codigo}}) > 0)
    Mensagem("Atenção. Item já expedido.", MB_ICONINFORMATION);

  // The unit price from the price table's column of the term, or its promotion.
  const String coluna = Pedidos::ColunaPreco(CbPrazo->Text());
  double preco = 0;
  bool temPreco = false;
  if (!coluna.empty()) {
    auto r = bd::Abre(grade::Db(),
                      "SELECT " + coluna + ", DT_PROMO, PRECO_PROMO FROM " + Local("TABPRECO") +
                          " WHERE REGIAO = :REGIAO AND CODIGO = :CODIGO",
                      {{"REGIAO", Trim(edt_tabpreco->Text())}, {"CODIGO", codigo}}, 1);
    if (!r.Vazio()) {
      temPreco = true;
      const auto& l = r.Linhas[0];
      preco = Numero(l[0]);
      if (!l[1].IsNull() && Numero(l[2]) > 0 && std::floor(Date()) <= std::floor(l[1].AsDateTime())) preco = Numero(l[2]);
    }
  }
  if (sParamVEN90 == "S") {
    const double taxa = Tabela->tbEmpresa->Active() && Tabela->tbEmpresa->FindField("EMP_TAXA")
                            ? Tabela->tbEmpresa->FieldByName("EMP_TAXA")->AsFloat()
                            : 0;
    if (taxa > 0) {
      double soma = 0;
      int n = 0;
      for (TEdit* e : Vencimentos) {
        double d = 0;
        if (TryStrToFloat(Trim(e->Text()), d)) soma += d, ++n;
      }
      const double dias = n ? soma / n : 0;
      preco = preco + taxa / 30 * dias * preco / 100;
    }
  }
  edt_preco11->SetText(FormatFloat("0.0000", preco));
  MontaGrade(codigo);
  if (edt_preco11->ReadOnly()) {
    if (!temPreco) {
      Mensagem("Preço não Cadastrado.", MB_ICONINFORMATION);
      Abort();
    }
    if (preco == 0) {
      Mensagem("Preço Zerado.", MB_ICONINFORMATION);
      Abort();
    }
  }
}

void TfmVenPedidoGrade::EdtqualidadeChange(TObject*) {
  edtDescQualidade->SetText(grade::Descricao("TABQUL", "CODIGO", "DESCRICAO", Trim(Edtqualidade->Text())));
}

void TfmVenPedidoGrade::edtQualidadeExit(TObject*) {
  if (!vivo_ || FocusTarget() == BtSaida || FocusTarget() == BtnCancela) return;
  const String q = Trim(Edtqualidade->Text());
  if (q.empty()) {
    Mensagem("Obrigatório a Qualidade.", MB_ICONINFORMATION);
    Abort();
  }
  if (!Funcoes::ExisteChave("TABQUL", "CODIGO", q)) {
    Mensagem("Código não encontrado.", MB_ICONINFORMATION);
    PqQualidade->AbrePesquisa();
  }
}

// ---------------------------------------------------------------- the grid

void TfmVenPedidoGrade::MontaGrade(const String& Produto) {
  const String numero = Trim(txtNum_Ped->Text());
  // Colours: active stock items whose standard entry is not off, inactive ones whose entry is on, and
  // colours the order already holds.
  String ordem = Trim(sOrdemCorGrade);
  if (ordem != "PA_ITEN.COR" && ordem != "CADCOR.DESCRICAO") ordem = "MAX(PA_ITEN.ORDEM)";
  std::set<String> coresDoPedido;
  for (const auto& l : linhas_.Linhas())
    if (l.Codigo == Produto) coresDoPedido.insert(l.Cor);
  auto cores = bd::Abre(
      grade::Db(),
      "SELECT PA_ITEN.COR, CADCOR.DESCRICAO, MAX(PA_ITEN.ATIVO), MAX(PRODUTO_ORDEM.ATIVO), MIN(PRODUTO_ORDEM.ATIVO), "
      "MIN(PA_ITEN.ATIVO), COUNT(PRODUTO_ORDEM.ATIVO), COUNT(*) FROM " + Local("PA_ITEN") + " PA_ITEN LEFT JOIN " +
          Local("CADCOR") + " CADCOR ON CADCOR.COR = PA_ITEN.COR LEFT JOIN " + Local("PRODUTO_ORDEM") +
          " PRODUTO_ORDEM ON PRODUTO_ORDEM.CODIGO = PA_ITEN.CODIGO AND PRODUTO_ORDEM.COR = PA_ITEN.COR AND "
          "PRODUTO_ORDEM.TIPO = 'V' WHERE PA_ITEN.CODIGO = :CODIGO AND ("
          "((PA_ITEN.ATIVO <> 'N' OR PA_ITEN.ATIVO IS NULL) AND (PRODUTO_ORDEM.ATIVO = 'S' OR PRODUTO_ORDEM.ATIVO = '' OR "
          "PRODUTO_ORDEM.ATIVO IS NULL)) OR (PA_ITEN.ATIVO = 'N' AND PRODUTO_ORDEM.ATIVO = 'S') OR EXISTS (SELECT 1 FROM " +
          Local("PED_ITEN") + " X WHERE X.NUMERO = :NUMERO AND X.CODIGO = PA_ITEN.CODIGO AND X.COR = PA_ITEN.COR))"
          " GROUP BY PA_ITEN.COR, CADCOR.DESCRICAO ORDER BY " + ordem + ", PA_ITEN.COR",
      {{"CODIGO", Produto}, {"NUMERO", numero}});
  std::vector<std::pair<String, String>> linhasCor;
  std::set<String> vistas;
  for (const auto& c : cores.Linhas) {
    linhasCor.push_back({Texto(c[0]), Texto(c[1])});
    vistas.insert(Texto(c[0]));
  }
  // A colour held by the screen but not stored yet shows as well.
  for (const String& cor : coresDoPedido)
    if (!vistas.count(cor))
      linhasCor.push_back({cor, grade::Descricao("CADCOR", "COR", "DESCRICAO", cor)});
  auto tams = bd::Abre(grade::Db(),
                       "SELECT PA_ITEN.TAM, MIN(F.POSICAO) FROM " + Local("PA_ITEN") + " PA_ITEN JOIN " + Local("PRODUTO") +
                           " P ON P.CODIGO = PA_ITEN.CODIGO LEFT JOIN " + Local("FAIXA_ITEN") +
                           " F ON F.FAIXA = P.FAIXA AND F.TAMANHO = PA_ITEN.TAM WHERE PA_ITEN.CODIGO = :CODIGO "
                           "GROUP BY PA_ITEN.TAM ORDER BY 2, 1",
                       {{"CODIGO", Produto}});
  const int n = int(linhasCor.size()), m = int(tams.Linhas.size());
  for (TStringGrid* g : {stgGrade, StgEstoque}) {
    g->SetFixedRows(0);
    g->SetFixedCols(0);
    g->SetRowCount(n + 1);
    g->SetColCount(m + 2);
    g->SetColWidths(0, 53);
    g->SetColWidths(1, 150);
    for (int c = 0; c < m + 2; ++c)
      for (int r = 0; r <= n; ++r) g->SetCells(c, r, "");
    for (int r = 1; r <= n; ++r) {
      g->SetCells(0, r, linhasCor[size_t(r - 1)].first);
      g->SetCells(1, r, linhasCor[size_t(r - 1)].second);
    }
    for (int c = 0; c < m; ++c) g->SetCells(c + 2, 0, Texto(tams.Linhas[size_t(c)][0]));
    if (n > 0) {
      g->SetFixedRows(1);
      g->SetCells(0, 0, "Cor");
      g->SetCells(1, 0, "Descricao");
    }
    if (m > 0) g->SetFixedCols(2);
  }
  SgTotalTam->SetRowCount(2);
  SgTotalTam->SetColCount(m + 2);
  sgTotalCor->SetRowCount(n + 1);
  PreencheGradeEstoque();
  if (n > 0 && m > 0) StgEstoque->MoveTo(2, 1);
  if (n > 0) stgGrade->Options.Include(goEditing);
  else stgGrade->Options.Exclude(goEditing);
  stgGrade->Options.Include(goTabs);
  for (int r = 1; r <= n; ++r)
    for (int c = 2; c < m + 2; ++c) stgGrade->SetCells(c, r, "0");
  GradeFaturado.assign(size_t(stgGrade->ColCount() + 1), std::vector<double>(size_t(stgGrade->RowCount() + 1), 0.0));

  if (sParamVEN130 == "S" && linhas_.TemProduto(Produto) &&
      Mensagem("Este produto já está cadastrado no Pedido. Deseja cadastrar novamente?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
    PreencheQuantidadesGrade();
  else
    EditaGrade();
  if (n > 0 && m > 0) stgGrade->MoveTo(2, 1);
  PreencheGradeTotal();
}

void TfmVenPedidoGrade::EditaGrade() {
  stgGrade->Tag = 1;
  for (auto& col : GradeFaturado) std::fill(col.begin(), col.end(), 0.0);
  const String produto = Trim(edt_codigo11->Text());
  const auto doProduto = linhas_.DoProduto(produto);
  if (doProduto.empty()) {
    PreencheQuantidadesGrade();
    return;
  }
  if (doProduto[0].Preco > 0) edt_preco11->SetText(FormatFloat("0.0000", doProduto[0].Preco));
  Edtqualidade->SetText(doProduto[0].Qualidade);
  const String qualidade = Trim(Edtqualidade->Text());
  for (int r = 1; r < stgGrade->RowCount(); ++r)
    for (int c = 2; c < stgGrade->ColCount(); ++c) {
      const grade::TLinha* l = linhas_.Primeira(produto, stgGrade->Cells(0, r), stgGrade->Cells(c, 0), qualidade);
      if (!l) continue;
      const double qtde = std::round(l->Qtde), packs = std::max(1.0, std::round(double(l->QtdePacks)));
      if (qtde > 0) stgGrade->SetCells(c, r, Fmt(qtde / packs));
      GradeFaturado[size_t(c)][size_t(r)] = std::round(l->QtdeF);
      edt_qtdDePacks->SetText(IntToStr(int64_t(packs)));
      EdtDescPack->SetText(l->DescPack);
    }
}

void TfmVenPedidoGrade::PreencheQuantidadesGrade() {
  if (sParamVEN130 == "N") return;
  auto r = bd::Abre(grade::Db(),
                    "SELECT COR, TAM, PERCENTUAL FROM " + Local("PRODUTO_ORDEM") + " WHERE TIPO = 'V' AND CODIGO = :CODIGO",
                    {{"CODIGO", Trim(edt_codigo11->Text())}});
  EdtDescPack->SetText("");
  edt_qtdDePacks->SetText("1");
  std::map<std::pair<String, String>, double> padrao;
  for (const auto& l : r.Linhas) padrao.emplace(std::pair{Texto(l[0]), Texto(l[1])}, std::round(Numero(l[2])));
  for (int row = 1; row < stgGrade->RowCount(); ++row)
    for (int c = 2; c < stgGrade->ColCount(); ++c) {
      auto it = padrao.find({stgGrade->Cells(0, row), stgGrade->Cells(c, 0)});
      if (it != padrao.end() && it->second > 0) stgGrade->SetCells(c, row, Fmt(it->second));
      GradeFaturado[size_t(c)][size_t(row)] = 0;
    }
  PreencheGradeTotal();
}

void TfmVenPedidoGrade::PreencheGradeEstoque() {
  if (sParamVEN20 == "N") return;
  const String produto = Trim(edt_codigo11->Text());
  const String p = sParamVEN20;
  const bool todos = p == "S";
  const bool contaP = todos || p.find('P') != String::npos || p.find('J') != String::npos;
  const bool contaO = todos || p.find('O') != String::npos, contaX = todos || p.find('X') != String::npos;
  const bool contaE = todos || p.find('E') != String::npos, projecao = p.find('J') != String::npos;
  double indice = 1;
  if (projecao) {
    double v = 0;
    if (TryStrToFloat(Trim(grade::Descricao("COLECAO", "CODIGO", "INDICE", Trim(EdtCodCol->Text()))), v)) indice = v;
  }
  for (int r = 1; r < StgEstoque->RowCount(); ++r)
    for (int c = 2; c < StgEstoque->ColCount(); ++c) {
      try {
        const bd::Parametros k{{"CODIGO", produto}, {"COR", StgEstoque->Cells(0, r)}, {"TAM", StgEstoque->Cells(c, 0)}};
        double e = 0, o = 0, x = 0, ped = 0;
        if (contaE) {
          bd::Parametros q = k;
          q.push_back({"TIPO", Trim(Edtqualidade->Text())});
          e = grade::Soma("SELECT SUM(I.QUANTIDADE) FROM " + Local("PA_ITEN") + " I JOIN " + Local("DEPOSITO") +
                              " D ON D.CODIGO = I.DEPOSITO WHERE I.CODIGO = :CODIGO AND I.COR = :COR AND I.TAM = :TAM "
                              "AND I.TIPO = :TIPO AND D.PRIORIDADE IN ('1', '7')",
                          q);
        }
        if (contaO)
          o = grade::Soma("SELECT SUM(I.QTDE) FROM " + Local("OF_ITEN") + " I JOIN " + Local("OF1") +
                              " O ON O.NUMERO = I.NUMERO JOIN " + Local("TABPRZ") +
                              " T ON T.PRAZO = O.PERIODO AND T.ATIVO = 'S' WHERE O.CODIGO = :CODIGO AND I.COR = :COR "
                              "AND I.TAM = :TAM AND I.QTDE > 0",
                          k);
        if (contaX)
          x = grade::Soma("SELECT SUM(QTDE) FROM " + Local("PEDIDO3") + " WHERE CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM", k);
        if (contaP) {
          if (projecao) {
            bd::Parametros q = k;
            q.push_back({"COLECAO", Trim(EdtCodCol->Text())});
            auto s = bd::Abre(grade::Db(),
                              "SELECT SUM(I.QTDE), SUM(I.QTDE_F) FROM " + Local("PEDIDO") + " P JOIN " + Local("PED_ITEN") +
                                  " I ON I.NUMERO = P.NUMERO WHERE P.FINANCEIRO = '1' AND P.COLECAO = :COLECAO AND "
                                  "I.CODIGO = :CODIGO AND I.COR = :COR AND I.TAM = :TAM",
                              q, 1);
            const double a = s.Vazio() ? 0 : Numero(s.Linhas[0][0]), f = s.Vazio() ? 0 : Numero(s.Linhas[0][1]);
            ped = std::round((a + f) * indice - f);
          } else {
            ped = grade::Soma("SELECT SUM(I.QTDE) FROM " + Local("PEDIDO") + " P JOIN " + Local("PED_ITEN") +
                                  " I ON I.NUMERO = P.NUMERO LEFT JOIN " + Local("TABPRZ") +
                                  " T ON T.PRAZO = P.PERIODO_PROD WHERE I.CODIGO = :CODIGO AND I.COR = :COR AND "
                                  "I.TAM = :TAM AND I.QTDE > 0 AND (T.ATIVO = 'S' OR T.ATIVO IS NULL)",
                              k);
          }
        }
        StgEstoque->SetCells(c, r, Fmt(e + x + o - ped));
      } catch (const std::exception&) {
        StgEstoque->SetCells(c, r, "0");
      }
    }
}

void TfmVenPedidoGrade::PreencheGradeTotal() {
  const int n = stgGrade->RowCount(), m = stgGrade->ColCount();
  for (int r = 1; r < n; ++r)
    for (int c = 2; c < m; ++c) stgGrade->SetCells(c, r, IntToStr(int64_t(grade::Inteiro(stgGrade->Cells(c, r)))));
  SgTotalTam->SetColCount(std::max(2, m));
  for (int c = 2; c < m; ++c) {
    int64_t soma = 0;
    for (int r = 1; r < n; ++r) soma += grade::Inteiro(stgGrade->Cells(c, r));
    SgTotalTam->SetCells(c, 0, IntToStr(soma));
  }
  sgTotalCor->SetRowCount(std::max(1, n));
  sgTotalCor->SetCells(0, 0, "Total");
  int64_t total = 0;
  for (int r = 1; r < n; ++r) {
    int64_t soma = 0;
    for (int c = 2; c < m; ++c) soma += grade::Inteiro(stgGrade->Cells(c, r));
    sgTotalCor->SetCells(0, r, IntToStr(soma));
    total += soma;
  }
  EdtQtdeItem->SetText(IntToStr(total));
  double preco = 0;
  TryStrToFloat(Trim(edt_preco11->Text()), preco);
  Edt_Tot->SetText(FormatFloat("0.00", double(total) * preco));
}

void TfmVenPedidoGrade::LimpaGrade() {
  for (TStringGrid* g : {stgGrade, StgEstoque})
    for (int r = 1; r < g->RowCount(); ++r)
      for (int c = 2; c < g->ColCount(); ++c) g->SetCells(c, r, "");
  for (int c = 0; c < SgTotalTam->ColCount(); ++c) SgTotalTam->SetCells(c, 0, "");
  for (int r = 0; r < sgTotalCor->RowCount(); ++r) sgTotalCor->SetCells(0, r, "");
}

void TfmVenPedidoGrade::stgGradeKeyPress(TObject*, char32_t& Key) {
  if (!((Key >= '0' && Key <= '9') || Key == 8)) Key = 0;
}

void TfmVenPedidoGrade::stgGradeKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_ADD) {
    Key = 0;
    SortirQuantidade1Click(nullptr);
    return;
  }
  if (Key != VK_RETURN) return;
  Key = 0;
  const int c = stgGrade->Col(), r = stgGrade->Row();
  if (c < stgGrade->ColCount() - 1) stgGrade->MoveTo(c + 1, r);
  else if (r < stgGrade->RowCount() - 1) stgGrade->MoveTo(2, r + 1);
  else SelectNext(stgGrade, true, true);
  PreencheGradeTotal();
}

void TfmVenPedidoGrade::stgGradeMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  int c = 0, r = 0;
  if (!stgGrade->MouseToCell(X, Y, c, r) || r != 0 || Trim(edt_codigo11->Text()).empty()) return;
  sOrdemCorGrade = c == 0 ? " PA_ITEN.COR" : " CADCOR.DESCRICAO";
  MontaGrade(Trim(edt_codigo11->Text()));
}

double TfmVenPedidoGrade::QuantidadePendente(const String& Pedido, const String& Produto, const String& Tipo,
                                             const String& Tamanho, const String& Cor) {
  const char* tabela = Tipo == "Reserva" ? "PED_RESERVA" : "PEDIDO3";
  return grade::Soma("SELECT SUM(QTDE) FROM " + Local(tabela) +
                         " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM",
                     {{"NUMERO", Pedido}, {"CODIGO", Produto}, {"COR", Cor}, {"TAM", Tamanho}});
}

void TfmVenPedidoGrade::stgGradeExit(TObject*) {
  const String produto = Trim(edt_codigo11->Text());
  if (!vivo_ || produto.empty()) return;
  double preco = 0;
  TryStrToFloat(Trim(edt_preco11->Text()), preco);
  Edt_Tot->SetText("0");
  const String numero = Trim(txtNum_Ped->Text());
  double soma = 0;
  for (int r = 1; r < stgGrade->RowCount(); ++r)
    for (int c = 2; c < stgGrade->ColCount(); ++c) {
      double v = 0;
      grade::NumeroCelula(stgGrade->Cells(c, r), v);
      if (stgGrade->Tag == 1) {
        const String cor = stgGrade->Cells(0, r), tam = stgGrade->Cells(c, 0);
        const std::pair<const char*, const char*> checks[] = {
            {"Reserva", "Quantidade Reservada maior que a Quantidade do Pedido. Impossível Alterar."},
            {"Expedicao", "Quantidade Expedida maior que a Quantidade do Pedido. Impossível Alterar."}};
        for (auto [tipo, texto] : checks)
          if (v < QuantidadePendente(numero, produto, tipo, tam, cor)) {
            Mensagem(String(texto) + "\rCor: " + cor + "\rTamanho: " + tam, MB_ICONINFORMATION);
            MontaGrade(produto);
            return;
          }
      }
      if (Trim(stgGrade->Cells(c, r)).empty()) stgGrade->SetCells(c, r, "0");
      soma += v;
    }
  EdtQtdeItem->SetText(Fmt(soma));
  Edt_Tot->SetText(FormatFloat("0.00", soma * preco));
}

bool TfmVenPedidoGrade::GradeIgualPadrao() {
  auto r = bd::Abre(grade::Db(),
                    "SELECT COR, TAM, PERCENTUAL FROM " + Local("PRODUTO_ORDEM") + " WHERE TIPO = 'V' AND CODIGO = :CODIGO",
                    {{"CODIGO", Trim(edt_codigo11->Text())}});
  std::map<std::pair<String, String>, double> padrao;
  for (const auto& l : r.Linhas) padrao.emplace(std::pair{Texto(l[0]), Texto(l[1])}, Numero(l[2]));
  for (int row = 1; row < stgGrade->RowCount(); ++row)
    for (int c = 2; c < stgGrade->ColCount(); ++c) {
      double v = 0;
      grade::NumeroCelula(stgGrade->Cells(c, row), v);
      auto it = padrao.find({stgGrade->Cells(0, row), stgGrade->Cells(c, 0)});
      if (v != (it == padrao.end() ? 0.0 : it->second)) return false;
    }
  return true;
}

void TfmVenPedidoGrade::BitBtn10Click(TObject*) {
  if (!Funcoes::Acessa("TfmVenPedidoGrade", 'A', "0")) return;
  double soma = 0;
  for (int r = 1; r < stgGrade->RowCount(); ++r)
    for (int c = 2; c < stgGrade->ColCount(); ++c) {
      double v = 0;
      grade::NumeroCelula(stgGrade->Cells(c, r), v);
      soma += v;
    }
  if (std::round(soma * 100) / 100 <= 0) {
    Mensagem("Quantidade do item inválida.", MB_ICONINFORMATION);
    return;
  }
  const String produto = Trim(edt_codigo11->Text());
  if (sParamVEN130 != "N" &&
      Funcoes::ExisteChaves("PRODUTO_ORDEM", {{"CODIGO", produto}, {"TIPO", "V"}}) && !GradeIgualPadrao() &&
      Mensagem("As informações desta grade são divergentes da grade padrão cadastrada para o produto.\rDeseja continuar?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  if (!produto.empty()) GravaItem();
}

// The product's grid becomes its lines in the order held by the screen; the save writes them.
void TfmVenPedidoGrade::GravaItem() {
  const String produto = Trim(edt_codigo11->Text());
  int ordem = linhas_.ProximaOrdem();
  if (sParamVEN130 != "S" && linhas_.TemProduto(produto)) ordem = linhas_.OrdemDoProduto(produto);
  TDateTime entrega = 0;
  DataDe(EdtEntrega, entrega);
  double impostos = 0;
  std::vector<grade::TLinha> antigas;
  if (stgGrade->Tag == 1) {
    antigas = linhas_.DoProduto(produto);
    double maior = 0;
    for (const auto& l : antigas) {
      maior = std::max(maior, double(l.DtEntrega));
      impostos = std::max(impostos, l.Impostos);
    }
    if (maior > 0) entrega = maior;
    linhas_.RemoveProduto(produto);
  }
  double preco = 0, packs = 1;
  TryStrToFloat(Trim(edt_preco11->Text()), preco);
  if (!TryStrToFloat(Trim(edt_qtdDePacks->Text()), packs) || packs <= 0) packs = 1;
  if (sParamVEN130 == "N") packs = 1;
  const auto p = grade::Linha("SELECT DESCRICAO, PESO_TALHADO, FAIXA FROM " + Local("PRODUTO") + " WHERE CODIGO = :CHAVE",
                              produto);
  std::map<String, int> posicoes;
  if (!p.empty()) {
    auto f = bd::Abre(grade::Db(), "SELECT TAMANHO, POSICAO FROM " + Local("FAIXA_ITEN") + " WHERE FAIXA = :FAIXA",
                      {{"FAIXA", Texto(p[2])}});
    for (const auto& l : f.Linhas) posicoes[Texto(l[0])] = int(Numero(l[1]));
  }
  for (int r = 1; r < stgGrade->RowCount(); ++r)
    for (int c = 2; c < stgGrade->ColCount(); ++c) {
      double q = 0;
      grade::NumeroCelula(stgGrade->Cells(c, r), q);
      const double faturado = size_t(c) < GradeFaturado.size() && size_t(r) < GradeFaturado[size_t(c)].size()
                                  ? GradeFaturado[size_t(c)][size_t(r)]
                                  : 0;
      if (std::round(q * 100) == 0 && faturado <= 0) continue;
      grade::TLinha l;
      l.Codigo = produto;
      l.Cor = stgGrade->Cells(0, r);
      l.Tam = stgGrade->Cells(c, 0);
      double precoLinha = preco;
      if (sParamVEN180 == "S") precoLinha = grade::PrecoFaixa(Trim(edt_tabpreco->Text()), produto, CbPrazo->Text(), l.Tam);
      l.Preco = l.PrecoOrig = std::round(precoLinha * 10000) / 10000;
      l.Qtde = l.QtdeOrig = std::round(packs * q * 100) / 100;
      l.QtdeF = faturado;
      l.QtdePacks = int(packs);
      l.DescPack = EdtDescPack->Text();
      l.Qualidade = Trim(Edtqualidade->Text()).empty() ? String("1") : Trim(Edtqualidade->Text());
      l.Impostos = impostos;
      l.DtEntrega = entrega;
      l.Ordem = ordem;
      for (const auto& a : antigas)
        if (a.Cor == l.Cor && a.Tam == l.Tam && a.QtdePacks == l.QtdePacks) {
          l.NrItem = a.NrItem;
          l.Estampa = a.Estampa;
          l.Observacao = a.Observacao;
          l.QtdeCanc = a.QtdeCanc;
          l.PercComissao = a.PercComissao;
          break;
        }
      if (l.NrItem == 0) l.NrItem = ordem;
      l.Descricao = p.empty() ? String() : Texto(p[0]);
      l.Peso = p.empty() ? 0 : Numero(p[1]);
      l.DescCor = stgGrade->Cells(1, r);
      l.Posicao = posicoes.count(l.Tam) ? posicoes[l.Tam] : 0;
      linhas_.Adiciona(l);
    }
  linhas_.MarcaAlterado(produto);
  ConsultaItens();
  AtualizaTotais();
  LimpaGrade();
  stgGrade->Tag = 0;
  edt_codigo11->SetText("");
  edt_preco11->SetText("0");
  Edt_Tot->SetText("0");
  EdtQtdeItem->SetText("0");
  EdtDescPack->SetText("");
  Edtqualidade->SetEnabled(true);
  PqQualidade->SetEnabled(true);
  if (edt_codigo11->CanFocus()) SetActiveControl(edt_codigo11);
}

// ---------------------------------------------------------------- the line list

void TfmVenPedidoGrade::ConsultaItens() {
  TClientDataSet& t = *QryItens;
  if (!t.Active()) {
    t.FieldDefs().Clear();
    struct Def {
      const char* nome;
      TFieldType tipo;
      int tamanho;
    };
    const Def defs[] = {{"ORDEM", ftInteger, 0},  {"CODIGO", ftString, 15},    {"DESCRICAO", ftString, 100},
                        {"COR", ftString, 6},     {"DESCCOR", ftString, 60},   {"TAM", ftString, 4},
                        {"QTDE", ftFloat, 0},     {"QTDE_FAT", ftFloat, 0},    {"QTDE_ORIG", ftFloat, 0},
                        {"PRECO", ftFloat, 0},    {"VALOR", ftFloat, 0},       {"PACK", ftString, 10},
                        {"ESTAMPA", ftString, 10}, {"NR_ITEM", ftInteger, 0},  {"DT_ENTREGA", ftDate, 0},
                        {"QTDE_PACKS", ftInteger, 0}, {"PESO", ftFloat, 0}};
    for (const Def& d : defs) t.FieldDefs().Add(d.nome, d.tipo, d.tamanho);
    t.CreateDataSet();
    if (auto* c = dynamic_cast<TNumericField*>(t.FieldByName("PRECO"))) c->SetDisplayFormat("#,##0.0000");
    if (auto* c = dynamic_cast<TNumericField*>(t.FieldByName("VALOR"))) c->SetDisplayFormat("#,##0.00");
  }
  const int linha = t.IsEmpty() ? 0 : t.RecNo();
  t.DisableControls();
  t.EmptyDataSet();
  for (const auto& l : linhas_.Lista(CbAgrupaPro->Checked())) {
    t.Append();
    auto f = [&](const char* n) { return t.FieldByName(n); };
    f("ORDEM")->SetAsInteger(l.Ordem);
    f("CODIGO")->SetAsString(l.Codigo);
    f("DESCRICAO")->SetAsString(l.Descricao);
    f("COR")->SetAsString(l.Cor);
    f("DESCCOR")->SetAsString(l.DescCor);
    f("TAM")->SetAsString(l.Tam);
    f("QTDE")->SetAsFloat(l.Qtde);
    f("QTDE_FAT")->SetAsFloat(l.QtdeFat);
    f("QTDE_ORIG")->SetAsFloat(l.QtdeOrig);
    f("PRECO")->SetAsFloat(l.Preco);
    f("VALOR")->SetAsFloat(l.Valor);
    f("PACK")->SetAsString(l.Pack);
    f("ESTAMPA")->SetAsString(l.Estampa);
    if (l.NrItem) f("NR_ITEM")->SetAsInteger(l.NrItem);
    if (l.DtEntrega > 0) f("DT_ENTREGA")->SetAsDateTime(l.DtEntrega);
    f("QTDE_PACKS")->SetAsInteger(l.QtdePacks);
    f("PESO")->SetAsFloat(l.Peso);
    t.Post();
  }
  t.First();
  if (linha > 1 && linha <= t.RecordCount()) t.SetRecNo(linha);
  t.EnableControls();
}

void TfmVenPedidoGrade::CbAgrupaProClick(TObject*) { ConsultaItens(); }

void TfmVenPedidoGrade::AtualizaTotais() {
  double quant = 0, valor = 0, peso = 0;
  for (const auto& l : linhas_.Linhas()) {
    quant += l.Qtde + l.QtdeF;
    valor += (l.Qtde + l.QtdeF) * l.Preco;
    peso += (l.Qtde + l.QtdeF) * l.Peso;
  }
  const double desc = Num(edt_descon), frete = Num(EdtFrete), descValor = Num(EdtDescValor);
  const double liquido = valor - valor * desc / 100 + frete - descValor;
  Edt11_TotQuant->SetText(Fmt(quant));
  Edt11_TotVal->SetText(FormatFloat("#,##0.00", valor));
  Edt11_ValLig->SetText(FormatFloat("#,##0.00", std::round(liquido * 100) / 100));
  EdtTotPeso->SetText(FormatFloat("#,##0.000", peso));
}

// ---------------------------------------------------------------- deletions

void TfmVenPedidoGrade::BExcluirClick(TObject*) {
  if (!Funcoes::Acessa("TfmVenPedidoGrade", 'E', "0")) return;
  if (QryItens->IsEmpty()) return;
  if (QryItens->FieldByName("QTDE_FAT")->AsFloat() != 0) {
    Mensagem("Item Faturado. Impossível excluir.", MB_ICONINFORMATION);
    return;
  }
  const String numero = Trim(txtNum_Ped->Text());
  if (Funcoes::ExisteChave("OF1", "PEDIDO", numero) &&
      Mensagem("Existe OF para esse pedido. Deseja continuar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  const bool agrupado = CbAgrupaPro->Checked();
  const String codigo = QryItens->FieldByName("CODIGO")->AsString();
  const String cor = agrupado ? String() : QryItens->FieldByName("COR")->AsString();
  const String tam = agrupado ? String() : QryItens->FieldByName("TAM")->AsString();
  const int ordem = int(QryItens->FieldByName("ORDEM")->AsInteger());
  std::vector<std::pair<String, String>> chave{{"NUMERO", numero}, {"CODIGO", codigo}};
  if (!agrupado) {
    chave.push_back({"COR", cor});
    chave.push_back({"TAM", tam});
  }
  if (Funcoes::ExisteChaves("PED_RESERVA", chave)) {
    Mensagem("Item em Reserva. Impossível excluir.", MB_ICONINFORMATION);
    return;
  }
  if (Funcoes::ExisteChaves("PEDIDO3", chave)) {
    Mensagem("Item na Expedição. Impossível excluir.", MB_ICONINFORMATION);
    return;
  }
  if (Mensagem("Deseja excluir o item do pedido?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  if (agrupado) linhas_.RemoveProduto(codigo);
  else linhas_.Remove(codigo, cor, tam, ordem);
  linhas_.MarcaAlterado(codigo);
  ConsultaItens();
  AtualizaTotais();
}

void TfmVenPedidoGrade::BitBtn7Click(TObject*) {
  if (!Funcoes::Acessa("TfmVenPedidoGrade", 'E', "0")) return;
  const String numero = Trim(txtNum_Ped->Text());
  for (const auto& l : linhas_.Linhas()) {
    if (l.QtdeF != 0) {
      Mensagem("Item Faturado. Impossível excluir.", MB_ICONINFORMATION);
      return;
    }
    if (Funcoes::ExisteChaves("PED_RESERVA", {{"NUMERO", numero}, {"CODIGO", l.Codigo}})) {
      Mensagem("Item em Reserva. Impossível excluir.", MB_ICONINFORMATION);
      return;
    }
    if (Funcoes::ExisteChaves("PEDIDO3", {{"NUMERO", numero}, {"CODIGO", l.Codigo}})) {
      Mensagem("Item na Expedição. Impossível excluir.", MB_ICONINFORMATION);
      return;
    }
  }
  if (Funcoes::ExisteChave("OF1", "PEDIDO", numero) &&
      Mensagem("Existe OF para esse pedido. Deseja continuar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  if (Mensagem("Deseja excluir todos os itens do pedido?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  for (const auto& l : linhas_.Linhas()) linhas_.MarcaAlterado(l.Codigo);
  linhas_.Linhas().clear();
  ConsultaItens();
  AtualizaTotais();
}

// ---------------------------------------------------------------- menus

void TfmVenPedidoGrade::Distribui(grade::TTipoSortimento tipo) {
  const String produto = Trim(edt_codigo11->Text());
  if (produto.empty()) return;
  Funcoes::Carrega_Form("modSales", "TfmVenPedDistrib", "", true, false);
  auto* f = dynamic_cast<TCustomForm*>(Application->FindComponent("fmVenPedDistrib"));
  auto* d = dynamic_cast<grade::IDistribuicao*>(f);
  if (!d) return;
  d->Prepara(produto, tipo);
  d->BuscaGrade();
  f->ShowModal();
}

void TfmVenPedidoGrade::SortirQuantidade1Click(TObject*) { Distribui(grade::tpGrade); }

void TfmVenPedidoGrade::DistribuirQuantidadesDisponibilidadedeEstoque1Click(TObject*) {
  Distribui(grade::tpSaldoEstoque);
}

void TfmVenPedidoGrade::LimparOrdenao1Click(TObject*) {
  sOrdemCorGrade = " MAX(PA_ITEN.ORDEM) ";
  if (!Trim(edt_codigo11->Text()).empty()) MontaGrade(Trim(edt_codigo11->Text()));
}

void TfmVenPedidoGrade::Ordem1Click(TObject*) {
  if (QryItens->IsEmpty()) return;
  String valor = QryItens->FieldByName("NR_ITEM")->AsString();
  if (!InputQuery(Caption(), "Nr. Item", valor)) return;
  int64_t n = 0;
  if (!TryStrToInt(Trim(valor), n) || n == 0) return;
  const String codigo = QryItens->FieldByName("CODIGO")->AsString(), cor = QryItens->FieldByName("COR")->AsString(),
               tam = QryItens->FieldByName("TAM")->AsString();
  const int packs = int(QryItens->FieldByName("QTDE_PACKS")->AsInteger());
  for (auto& l : linhas_.Linhas())
    if (l.Codigo == codigo && l.Cor == cor && l.Tam == tam && l.QtdePacks == packs) {
      l.NrItem = int(n);
      linhas_.MarcaAlterado(codigo);
    }
  ConsultaItens();
}

void TfmVenPedidoGrade::AlterarDatadeEntrega1Click(TObject*) {
  if (QryItens->IsEmpty()) return;
  String valor = QryItens->FieldByName("DT_ENTREGA")->IsNull() ? String() : QryItens->FieldByName("DT_ENTREGA")->AsString();
  if (!InputQuery(Caption(), "Informe a data de entrega", valor)) return;
  TDateTime d = 0;
  if (!TryStrToDate(Trim(valor), d)) return;
  TDateTime emissao = 0;
  if (DataDe(dtDt_Emi, emissao) && std::floor(d) < std::floor(emissao)) {
    Mensagem("Data de entrega menor que data de emissão do pedido. Impossível continuar", MB_ICONINFORMATION);
    return;
  }
  const String codigo = QryItens->FieldByName("CODIGO")->AsString();
  for (auto& l : linhas_.Linhas())
    if (l.Codigo == codigo) l.DtEntrega = std::floor(d);
  linhas_.MarcaAlterado(codigo);
  ConsultaItens();
}
