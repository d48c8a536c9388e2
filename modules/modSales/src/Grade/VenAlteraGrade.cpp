#include "Grade/VenAlteraGrade.h"

#include <cmath>
#include <map>

#include "Funcoes/Banco.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Grade/GradeComum.h"
#include "Pedidos/Calculos.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VenPedSimplesComum.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace vendas;
namespace bd = Funcoes::bd;

VX_LAYOUT(TFmVenAlteraGrade,
          VX_MEMBERS(PageControl1, tsGrade, tsSubstituir, EdtCodigo, EdtDescricao, edtGrupo, edtLinha, edtFamilia,
                     edtColecao, edtCor, edtTamanho, PqProduto, StgGrade, StgGradeEstoque, BitBtn10, BitBtn1,
                     btnConsultar, btnConfirmar, btnFechar, VXDBGrid1, tbEstoque, dsEstoque)
              VX_HANDLERS(FormCreate, FormShow, FormClose, EdtCodigoChange, StgGradeKeyDown, StgGradeKeyPress,
                          BitBtn10Click, BitBtn1Click, PageControl1Change, btnConsultarClick, btnConfirmarClick,
                          btnFecharClick))

namespace {

String Local(const char* raiz) { return Funcoes::DBLocal(raiz); }
String Fmt(double v) { return FormatFloat("0.###", v); }

}  // namespace

TFmVenAlteraGrade::TFmVenAlteraGrade(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmVenAlteraGrade::Prepara(const String& Pedido, const String& Codigo, const String& Deposito, const String& Cor,
                                const String& Tam) {
  vPedido = Pedido;
  vCodigo = Codigo;
  vDeposito = Deposito;
  vCor = Cor;
  vTam = Tam;
  // The product is the opener's: not chosen here.
  for (TControl* c : std::initializer_list<TControl*>{PqProduto, EdtDescricao, EdtCodigo}) c->SetEnabled(false);
  tsSubstituir->SetTabVisible(!Trim(Cor).empty() || !Trim(Tam).empty());
}

int TFmVenAlteraGrade::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TFmVenAlteraGrade::FormCreate(TObject*) {
  sParamVEN180 = Funcoes::BuscaParametro("VEN", 180);
  sParamVEN130 = Funcoes::BuscaParametro("VEN", 130);
  PageControl1->SetActivePage(tsGrade);
  tbEstoque->FieldDefs().Clear();
  tbEstoque->FieldDefs().Add("Codigo", ftString, 15);
  tbEstoque->FieldDefs().Add("Descricao", ftString, 100);
  tbEstoque->FieldDefs().Add("Cor", ftString, 6);
  tbEstoque->FieldDefs().Add("Desc_Cor", ftString, 80);
  tbEstoque->FieldDefs().Add("Tam", ftString, 4);
  tbEstoque->FieldDefs().Add("Qtde", ftFloat, 0);
  tbEstoque->CreateDataSet();
}

void TFmVenAlteraGrade::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFmVenAlteraGrade::BitBtn1Click(TObject*) { Close(); }
void TFmVenAlteraGrade::btnFecharClick(TObject*) { Close(); }

String TFmVenAlteraGrade::Deposito() const {
  if (!Trim(vDeposito).empty()) return Trim(vDeposito);
  auto r = bd::Abre(grade::Db(), "SELECT CODIGO FROM " + Local("DEPOSITO") + " WHERE PRIORIDADE = '1' ORDER BY CODIGO", {}, 1);
  return r.Vazio() ? String() : Texto(r.Linhas[0][0]);
}

void TFmVenAlteraGrade::FormShow(TObject*) {
  EdtCodigo->SetText(vCodigo);
  MontaGrades();
}

void TFmVenAlteraGrade::EdtCodigoChange(TObject*) {
  const auto p = grade::Linha("SELECT DESCRICAO, GRUPO, LINHA, FAMILIA, COLECAO FROM " + Local("PRODUTO") +
                                  " WHERE CODIGO = :CHAVE",
                              Trim(EdtCodigo->Text()));
  TEdit* const e[] = {EdtDescricao, edtGrupo, edtLinha, edtFamilia, edtColecao};
  for (size_t i = 0; i < std::size(e); ++i) e[i]->SetText(p.empty() ? String() : Texto(p[i]));
  edtCor->SetText(vCor);
  edtTamanho->SetText(vTam);
}

void TFmVenAlteraGrade::MontaGrades() {
  const String codigo = Trim(EdtCodigo->Text());
  auto cores = bd::Abre(grade::Db(),
                        "SELECT I.COR, C.DESCRICAO FROM " + Local("PA_ITEN") + " I LEFT JOIN " + Local("CADCOR") +
                            " C ON C.COR = I.COR WHERE I.CODIGO = :CODIGO AND (I.ATIVO <> 'N' OR I.ATIVO IS NULL) "
                            "GROUP BY I.COR, C.DESCRICAO ORDER BY MAX(I.ORDEM), I.COR",
                        {{"CODIGO", codigo}});
  auto tams = bd::Abre(grade::Db(),
                       "SELECT I.TAM, MAX(T.ACRESCIMO) FROM " + Local("PA_ITEN") + " I LEFT JOIN " + Local("TABTAM") +
                           " T ON T.TAM = I.TAM WHERE I.CODIGO = :CODIGO AND (I.ATIVO <> 'N' OR I.ATIVO IS NULL) "
                           "GROUP BY I.TAM ORDER BY 2, 1",
                       {{"CODIGO", codigo}});
  const int n = int(cores.Linhas.size()), m = int(tams.Linhas.size());
  for (TStringGrid* g : {StgGrade, StgGradeEstoque}) {
    g->SetRowCount(n + 1);
    g->SetColCount(m + 2);
    g->SetColWidths(1, 150);
    for (int r = 1; r <= n; ++r) {
      g->SetCells(0, r, Texto(cores.Linhas[size_t(r - 1)][0]));
      g->SetCells(1, r, Texto(cores.Linhas[size_t(r - 1)][1]));
    }
    for (int c = 0; c < m; ++c) g->SetCells(c + 2, 0, Texto(tams.Linhas[size_t(c)][0]));
    if (n > 0) {
      g->SetFixedRows(1);
      g->SetCells(0, 0, "Cor");
      g->SetCells(1, 0, "Descricao");
    }
    if (m > 0) g->SetFixedCols(2);
  }
  if (n > 0) StgGrade->Options.Include(goEditing);
  else StgGrade->Options.Exclude(goEditing);

  std::map<std::pair<String, String>, double> pedido;
  auto linhas = bd::Abre(grade::Db(),
                         "SELECT COR, TAM, QTDE FROM " + Local("PED_ITEN") +
                             " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO AND QUALIDADE = '1' ORDER BY ORDEM",
                         {{"NUMERO", vPedido}, {"CODIGO", codigo}});
  for (const auto& l : linhas.Linhas) pedido.emplace(std::pair{Texto(l[0]), Texto(l[1])}, Numero(l[2]));
  const String dep = Deposito();
  oSGPedido.assign(size_t(m + 2), std::vector<String>(size_t(n + 1)));
  for (int r = 1; r <= n; ++r)
    for (int c = 2; c < m + 2; ++c) {
      const String cor = StgGrade->Cells(0, r), tam = StgGrade->Cells(c, 0);
      auto it = pedido.find({cor, tam});
      StgGrade->SetCells(c, r, it == pedido.end() ? String("0") : Fmt(it->second));
      oSGPedido[size_t(c)][size_t(r)] = StgGrade->Cells(c, r);
      try {
        const bd::Parametros k{{"CODIGO", codigo}, {"COR", cor}, {"TAM", tam}, {"DEPOSITO", dep}, {"NUMERO", vPedido}};
        const double s = Funcoes::QtdeEstoque(codigo, cor, tam, "", dep, "1", "P");
        const double res = grade::Soma("SELECT SUM(QTDE - COALESCE(QTDE_B, 0)) FROM " + Local("PED_RESERVA") +
                                           " WHERE CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM AND DEPOSITO = :DEPOSITO "
                                           "AND NUMERO <> :NUMERO AND QTDE > 0",
                                       k);
        const double p1 = grade::Soma("SELECT SUM(QTDE) FROM " + Local("PEDIDO3") +
                                          " WHERE CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM AND DEPOSITO = :DEPOSITO "
                                          "AND NUMERO = :NUMERO AND QTDE > 0",
                                      k);
        const double p2 = grade::Soma("SELECT SUM(E.QTDE) FROM " + Local("PEDIDO3") + " E JOIN " + Local("PED_RESERVA") +
                                          " R ON R.NUMERO = E.NUMERO AND R.CODIGO = E.CODIGO AND R.COR = E.COR AND "
                                          "R.TAM = E.TAM AND R.QTDE > 0 WHERE E.CODIGO = :CODIGO AND E.COR = :COR AND "
                                          "E.TAM = :TAM AND E.DEPOSITO = :DEPOSITO AND E.NUMERO <> :NUMERO AND E.QTDE > 0",
                                      k);
        const double v = s + p1 + p2 - res;
        StgGradeEstoque->SetCells(c, r, v < 0 ? String("0") : Fmt(v));
      } catch (const std::exception&) {
        StgGradeEstoque->SetCells(c, r, "0");
      }
    }
  if (n > 0 && m > 0) StgGrade->MoveTo(2, 1);
}

void TFmVenAlteraGrade::StgGradeKeyPress(TObject*, char32_t& Key) {
  if (!((Key >= '0' && Key <= '9') || Key == 8 || Key == ',' || Key == '.')) Key = 0;
}

void TFmVenAlteraGrade::StgGradeKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_RETURN) return;
  Key = 0;
  const int c = StgGrade->Col(), r = StgGrade->Row();
  if (c < StgGrade->ColCount() - 1) StgGrade->MoveTo(c + 1, r);
  else if (r < StgGrade->RowCount() - 1) StgGrade->MoveTo(2, r + 1);
  else SelectNext(StgGrade, true, true);
}

void TFmVenAlteraGrade::BitBtn10Click(TObject*) {
  struct Antiga {
    int ordem = 0, packs = 1;
    double qtde = 0, qtdeF = 0, preco = 0;
    String descPack;
    Variant entrega;
  };
  auto r = bd::Abre(grade::Db(),
                    "SELECT P.TAB_PRE, P.TAB_PRE2, I.ORDEM, I.QTDE, I.QTDE_F, I.PRECO, I.COR, I.TAM, I.QTDE_PACKS, "
                    "I.DESC_PACK, I.DT_ENTREGA, I.PERC_COMISSAO FROM " + Local("PEDIDO") + " P JOIN " + Local("PED_ITEN") +
                        " I ON I.NUMERO = P.NUMERO WHERE P.NUMERO = :NUMERO AND I.CODIGO = :CODIGO ORDER BY I.ORDEM",
                    {{"NUMERO", vPedido}, {"CODIGO", vCodigo}});
  std::map<std::pair<String, String>, Antiga> antigas;
  std::vector<Antiga> ordemLida;
  String tabPre, tabPre2;
  double comissao = 0;
  for (const auto& l : r.Linhas) {
    tabPre = Texto(l[0]);
    tabPre2 = Texto(l[1]);
    Antiga a;
    a.ordem = int(Numero(l[2]));
    a.qtde = Numero(l[3]);
    a.qtdeF = std::round(Numero(l[4]));
    a.preco = Numero(l[5]);
    a.packs = l[8].IsNull() ? 1 : int(Numero(l[8]));
    a.descPack = Texto(l[9]);
    a.entrega = l[10];
    comissao = std::max(comissao, Numero(l[11]));
    antigas.emplace(std::pair{Texto(l[6]), Texto(l[7])}, a);
    ordemLida.push_back(a);
  }
  // Every cell a number not below zero before anything is written.
  const int n = StgGrade->RowCount(), m = StgGrade->ColCount();
  std::vector<std::vector<double>> q(size_t(m), std::vector<double>(size_t(n), 0.0));
  double total = 0, original = 0;
  const int packs = ordemLida.empty() ? 1 : ordemLida[0].packs;
  for (int row = 1; row < n; ++row)
    for (int c = 2; c < m; ++c) {
      double v = 0, o = 0;
      if (!TryStrToFloat(Trim(StgGrade->Cells(c, row)), v) || v < 0) {
        StgGrade->MoveTo(c, row);
        Mensagem("Quantidade inválida.\rCor: " + StgGrade->Cells(0, row) + " Tamanho: " + StgGrade->Cells(c, 0),
                 MB_ICONINFORMATION);
        return;
      }
      v = std::round(v * 100) / 100;
      if (size_t(c) < oSGPedido.size() && size_t(row) < oSGPedido[size_t(c)].size())
        TryStrToFloat(Trim(oSGPedido[size_t(c)][size_t(row)]), o);
      q[size_t(c)][size_t(row)] = v;
      total += v;
      original += std::round(o * 100) / 100;
      if (sParamVEN130 == "S" && packs > 1 && std::fmod(v, double(packs)) != 0) {
        StgGrade->MoveTo(c, row);
        if (Mensagem("Quantidade de packs não é divisor da quantidade informada.\rCor: " + StgGrade->Cells(0, row) + " - " +
                         StgGrade->Cells(1, row) + " Tamanho: " + StgGrade->Cells(c, 0) + "\rDeseja continuar?",
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
          return;
      }
    }
  if (total != original &&
      Mensagem("Houve alteração nas quantidades do pedido.\r\rDeseja Continuar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
          IDYES)
    return;
  String notas;
  for (int row = 1; row < n; ++row)
    for (int c = 2; c < m; ++c) {
      const String cor = StgGrade->Cells(0, row), tam = StgGrade->Cells(c, 0);
      const bd::Parametros k{{"NUMERO", vPedido}, {"CODIGO", vCodigo}, {"COR", cor}, {"TAM", tam}};
      auto res = bd::Abre(grade::Db(), "SELECT QTDE FROM " + Local("PED_RESERVA") +
                                           " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM",
                          k, 1);
      const double reservado = res.Vazio() ? 0 : Numero(res.Linhas[0][0]);
      const double expedido = grade::Soma("SELECT SUM(QTDE) FROM " + Local("PEDIDO3") +
                                              " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM",
                                          k);
      auto volta = [&] {
        auto it = antigas.find({cor, tam});
        if (it != antigas.end()) {
          q[size_t(c)][size_t(row)] = it->second.qtde;
          StgGrade->SetCells(c, row, Fmt(it->second.qtde));
        }
      };
      if (reservado > q[size_t(c)][size_t(row)]) {
        notas += "    Reserva do item na Cor " + cor + ", Tamanho " + tam + "\r";
        volta();
      }
      if (expedido > q[size_t(c)][size_t(row)]) {
        notas += "    Expedição do item na Cor " + cor + ", Tamanho " + tam + "\r";
        volta();
      }
    }
  if (!notas.empty()) Mensagem("Itens com quantidades inválidas (Ajustado automaticamente):\r" + notas, MB_ICONINFORMATION);

  try {
    TVXOperacao op(grade::Db());
    bd::Executa(grade::Db(), "DELETE FROM " + Local("PED_ITEN") + " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO",
                {{"NUMERO", vPedido}, {"CODIGO", vCodigo}});
    Antiga atual = ordemLida.empty() ? Antiga() : ordemLida[0];
    for (int row = 1; row < n; ++row)
      for (int c = 2; c < m; ++c) {
        const String cor = StgGrade->Cells(0, row), tam = StgGrade->Cells(c, 0);
        auto it = antigas.find({cor, tam});
        double f = 0;
        if (it != antigas.end()) {
          atual = it->second;
          f = it->second.qtdeF;
        }
        const double v = q[size_t(c)][size_t(row)];
        if (v == 0 && f <= 0) continue;
        double preco = atual.preco;
        if (sParamVEN180 == "S") preco = grade::PrecoFaixa(tabPre, vCodigo, tabPre2, tam);
        preco = std::round(preco * 10000) / 10000;
        bd::Executa(grade::Db(),
                    "INSERT INTO " + Local("PED_ITEN") +
                        " (NUMERO, ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_ORIG, QTDE_F, PRECO, PRECO_ORIG, QTDE_PACKS, "
                        "DESC_PACK, DT_ENTREGA, QUALIDADE, PERC_COMISSAO) VALUES (:NUMERO, :ORDEM, :CODIGO, :COR, :TAM, "
                        "'P', :QTDE, :QTDE, :QTDE_F, :PRECO, :PRECO, :QTDE_PACKS, :DESC_PACK, :DT_ENTREGA, '1', :COMISSAO)",
                    {{"NUMERO", vPedido},
                     {"ORDEM", Variant(static_cast<long long>(atual.ordem))},
                     {"CODIGO", vCodigo},
                     {"COR", cor},
                     {"TAM", tam},
                     {"QTDE", v},
                     {"QTDE_F", f},
                     {"PRECO", preco},
                     {"QTDE_PACKS", Variant(static_cast<long long>(atual.packs))},
                     {"DESC_PACK", atual.descPack},
                     {"DT_ENTREGA", atual.entrega},
                     {"COMISSAO", comissao}});
      }
    Funcoes::GeraLog("ATENDIMENTO DE PEDIDO", "ALTERACAO NO ITEM DO PEDIDO " + vPedido + ", CODIGO " + vCodigo,
                     Funcoes::oplAlteracao, vPedido);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  grade::Db().CommitRetaining();
  Close();
}

void TFmVenAlteraGrade::PageControl1Change(TObject*) {
  if (PageControl1->ActivePage() == tsSubstituir && tbEstoque->IsEmpty()) btnConsultarClick(nullptr);
}

void TFmVenAlteraGrade::btnConsultarClick(TObject*) {
  const bd::Parametros orig{{"NUMERO", vPedido}, {"CODIGO", vCodigo}, {"COR", vCor}, {"TAM", vTam}};
  const String filtro = " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM";
  if (grade::Soma("SELECT SUM(QTDE) FROM " + Local("PED_RESERVA") + filtro, orig) > 0) {
    Mensagem("Item original possui reserva. Impossível continuar.", MB_ICONINFORMATION);
    PageControl1->SetActivePage(tsGrade);
    return;
  }
  if (grade::Soma("SELECT SUM(QTDE) FROM " + Local("PEDIDO3") + filtro, orig) > 0) {
    Mensagem("Item original possui expedição. Impossível continuar.", MB_ICONINFORMATION);
    PageControl1->SetActivePage(tsGrade);
    return;
  }
  tbEstoque->DisableControls();
  tbEstoque->EmptyDataSet();
  auto r = bd::Abre(
      grade::Db(),
      "SELECT I.CODIGO, P.DESCRICAO, I.COR, C.DESCRICAO, I.TAM, I.QUANTIDADE, "
      "(SELECT SUM(O.QTDE - COALESCE(O.QTDE_B, 0)) FROM " + Local("CO_ITEN") +
          " O WHERE O.CODIGO = I.CODIGO AND O.COR = I.COR AND O.TAM = I.TAM AND O.SITUACAO = 'A'), "
          "(SELECT SUM(X.QTDE) FROM " + Local("PED_ITEN") + " X WHERE X.CODIGO = I.CODIGO AND X.COR = I.COR AND X.TAM = I.TAM) "
          "FROM " + Local("PA_ITEN") + " I JOIN " + Local("PRODUTO") + " P ON P.CODIGO = I.CODIGO LEFT JOIN " +
          Local("CADCOR") + " C ON C.COR = I.COR WHERE I.DEPOSITO = :DEPOSITO AND P.GRUPO = :GRUPO AND P.LINHA = :LINHA "
          "AND P.FAMILIA = :FAMILIA AND P.COLECAO = :COLECAO AND I.COR = :COR AND I.TAM = :TAM AND NOT EXISTS (SELECT 1 FROM " +
          Local("PED_ITEN") + " Y WHERE Y.NUMERO = :NUMERO AND Y.CODIGO = I.CODIGO AND Y.COR = I.COR AND Y.TAM = I.TAM)",
      {{"DEPOSITO", vDeposito},
       {"GRUPO", Trim(edtGrupo->Text())},
       {"LINHA", Trim(edtLinha->Text())},
       {"FAMILIA", Trim(edtFamilia->Text())},
       {"COLECAO", Trim(edtColecao->Text())},
       {"COR", Trim(edtCor->Text())},
       {"TAM", UpperCase(Trim(edtTamanho->Text()))},
       {"NUMERO", vPedido}});
  for (const auto& l : r.Linhas) {
    const double disp = Numero(l[5]) + Numero(l[6]) - Numero(l[7]);
    if (disp <= 0) continue;
    tbEstoque->Append();
    tbEstoque->FieldByName("Codigo")->SetAsString(Texto(l[0]));
    tbEstoque->FieldByName("Descricao")->SetAsString(Texto(l[1]));
    tbEstoque->FieldByName("Cor")->SetAsString(Texto(l[2]));
    tbEstoque->FieldByName("Desc_Cor")->SetAsString(Texto(l[3]));
    tbEstoque->FieldByName("Tam")->SetAsString(Texto(l[4]));
    tbEstoque->FieldByName("Qtde")->SetAsFloat(disp);
    tbEstoque->Post();
  }
  tbEstoque->SetIndexFieldNames("Qtde:D");
  tbEstoque->First();
  tbEstoque->EnableControls();
}

void TFmVenAlteraGrade::btnConfirmarClick(TObject*) {
  if (tbEstoque->IsEmpty()) return;
  const bd::Parametros orig{{"NUMERO", vPedido}, {"CODIGO", vCodigo}, {"COR", vCor}, {"TAM", vTam}};
  const double q = grade::Soma("SELECT SUM(QTDE) FROM " + Local("PED_ITEN") +
                                   " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM",
                               orig);
  if (tbEstoque->FieldByName("Qtde")->AsFloat() < q) {
    Mensagem("Estoque do item selecionado é menor que a quantidade do item no pedido.\rImpossível continuar.",
             MB_ICONINFORMATION);
    return;
  }
  const String codigo = tbEstoque->FieldByName("Codigo")->AsString(), cor = tbEstoque->FieldByName("Cor")->AsString(),
               tam = tbEstoque->FieldByName("Tam")->AsString();
  auto p = bd::Abre(grade::Db(),
                    "SELECT T.PRECO_00 FROM " + Local("TABPRECO") + " T JOIN " + Local("PEDIDO") +
                        " P ON P.TAB_PRE = T.REGIAO WHERE P.NUMERO = :NUMERO AND T.CODIGO = :CODIGO",
                    {{"NUMERO", vPedido}, {"CODIGO", codigo}}, 1);
  if (p.Vazio()) {
    Mensagem("Preço inválido. Impossível continuar.", MB_ICONINFORMATION);
    return;
  }
  try {
    TVXOperacao op(grade::Db());
    bd::Parametros u = orig;
    u.push_back({"NOVO_CODIGO", codigo});
    u.push_back({"NOVA_COR", cor});
    u.push_back({"NOVO_TAM", tam});
    u.push_back({"PRECO", std::round(Numero(p.Linhas[0][0]) * 10000) / 10000});
    bd::Executa(grade::Db(),
                "UPDATE " + Local("PED_ITEN") + " SET CODIGO = :NOVO_CODIGO, COR = :NOVA_COR, TAM = :NOVO_TAM, "
                "PRECO = :PRECO WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM",
                u);
    Funcoes::GeraLog("ATENDIMENTO DE PEDIDO",
                     "SUBSTITUIDO ITEM CODIGO: " + vCodigo + " COR: " + vCor + " TAM: " + vTam + " PARA CODIGO: " + codigo +
                         " COR: " + cor + " TAM: " + tam,
                     Funcoes::oplAlteracao, vPedido);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  grade::Db().CommitRetaining();
  Close();
}
