#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "SReport.h"
#include "VXDBGrid.h"
#include "WebRender.h"
#include "WebSessao.h"
#include "support/testdb.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "web_telas_teste.h"

using nlohmann::json;
using namespace quelvo::web;
using webteste::TfmWebCadastro;
using namespace std::chrono_literals;

namespace {

// The control of that name in a rendered tree; null json when absent.
json Acha(const json& j, const std::string& nome) {
  if (!j.is_object()) return nullptr;
  if (j.value("nome", "") == nome) return j;
  if (j.contains("filhos"))
    for (const json& f : j["filhos"]) {
      json r = Acha(f, nome);
      if (!r.is_null()) return r;
    }
  return nullptr;
}

// A session whose only screen is the test registration screen (no data module needed).
class SessaoTeste {
public:
  SessaoTeste() {
    s = std::make_unique<TWebSessao>(
        [this] {
          form = vcl::Application->CreateForm<TfmWebCadastro>();
          form->Show();
        },
        [this](TWebSessao& ss) {
          json j;
          j["tela"] = form ? RenderForm(ss.Ids(), *form) : json(nullptr);
          json m = json::array();
          for (auto* f : ss.Modais()) m.push_back(RenderForm(ss.Ids(), *f));
          j["modais"] = m;
          j["dialogo"] = ss.DialogoPendente() ? RenderDialogo(*ss.DialogoPendente()) : json(nullptr);
          j["menuContexto"] = RenderMenuContexto(ss.Ids());
          TQuadro q;
          q.Geral = j.dump();
          return q;
        });
    estado = Roda([] {});
  }
  // Runs a task on the session's thread and returns the state published after it.
  json Roda(std::function<void()> t, bool* aceito = nullptr) {
    std::string e;
    bool ok = s->Executa(std::move(t), 10s, e);
    if (aceito) *aceito = ok;
    estado = json::parse(e)["geral"];
    return estado;
  }
  json Evento(json ev, bool* aceito = nullptr) {
    return Roda([this, ev] { AplicaEvento(*s, ev); }, aceito);
  }
  json Responde(vcl::TMsgDlgBtn b) {
    std::string e;
    TResposta r;
    r.Botao = b;
    EXPECT_TRUE(s->Responde(r, 10s, e));
    estado = json::parse(e)["geral"];
    return estado;
  }
  std::string Id(const std::string& nome) { return Acha(estado["tela"], nome).value("id", ""); }
  json Controle(const std::string& nome) { return Acha(estado["tela"], nome); }

  TfmWebCadastro* form = nullptr;
  std::unique_ptr<TWebSessao> s;
  json estado;
};

class WebSessaoTest : public ::testing::Test {
protected:
  TWebUIDriver driver;
};

}  // namespace

// Every kind of control renders with what the page needs; hidden controls carry no detail; grids
// send one page of rows.
TEST_F(WebSessaoTest, RenderizaFormPorComponentes) {
  SessaoTeste t;
  const json& tela = t.estado["tela"];
  EXPECT_EQ(tela["titulo"], "Cadastro de Cores");
  EXPECT_TRUE(tela["mdi"].get<bool>());
  EXPECT_EQ(t.Controle("pnDados")["align"], "alTop");
  EXPECT_EQ(t.Controle("pnControle")["align"], "alBottom");
  EXPECT_EQ(t.Controle("EdNome")["tipo"], "edit");
  EXPECT_EQ(t.Controle("EdNome")["maxLen"], 30);
  EXPECT_EQ(t.Controle("EdCep")["mascara"], "00000-000;0;_");
  EXPECT_TRUE(t.Controle("EdSenha")["senha"].get<bool>());
  EXPECT_FALSE(t.Controle("EdNome").contains("senha"));
  EXPECT_TRUE(t.Controle("EdCodigo")["somenteLeitura"].get<bool>());
  EXPECT_FALSE(t.Controle("EdNome")["somenteLeitura"].get<bool>());
  EXPECT_EQ(t.Controle("lblNome")["rotuloDe"], t.Id("EdNome"));
  EXPECT_EQ(t.Controle("BtnIncluir")["tipo"], "botao");
  EXPECT_EQ(t.Controle("BtnIncluir")["texto"], "&Incluir");
  EXPECT_FALSE(t.Controle("BtnInativo")["habilitado"].get<bool>());
  EXPECT_FALSE(t.Controle("BtnOculto")["visivel"].get<bool>());
  EXPECT_FALSE(t.Controle("BtnOculto").contains("texto"));

  json pags = t.Controle("Paginas");
  ASSERT_EQ(pags["abas"].size(), 3u);
  EXPECT_EQ(pags["abas"][1]["titulo"], "Opções");
  json grade = t.Controle("Grade");
  EXPECT_EQ(grade["tipo"], "gradeDados");
  EXPECT_EQ(grade["total"], 120);
  EXPECT_EQ(grade["inicio"], 1);
  ASSERT_EQ(grade["linhas"].size(), size_t(kLinhasPagina));
  EXPECT_EQ(grade["linhas"][0], json({"1", "COR 1"}));
  EXPECT_TRUE(t.Controle("CbAtivo").is_null());  // on the page not shown

  // The edits of a disabled panel (a register's data while browsing) show as read-only.
  t.Roda([&] { t.form->pnDados->SetEnabled(false); });
  EXPECT_TRUE(t.Controle("EdNome")["somenteLeitura"].get<bool>());
  t.Roda([&] { t.form->pnDados->SetEnabled(true); });

  // Another page: its controls appear; the grid pages by the browser's request.
  t.Evento({{"tipo", "aba"}, {"alvo", pags["id"]}, {"indice", 1}});
  EXPECT_TRUE(t.Controle("Grade").is_null());
  EXPECT_EQ(t.Controle("CbGrupo")["itens"], json({"Malha", "Plano"}));
  EXPECT_TRUE(t.Controle("CbGrupo")["somenteLista"].get<bool>());
  EXPECT_EQ(t.Controle("RgTipo")["tipo"], "radiogrupo");
  EXPECT_EQ(t.Controle("MemoObs")["tipo"], "memo");
  // A grayed box (a data-aware box over an empty value) shows unchecked unless grayed is allowed.
  for (const bool permite : {false, true}) {
    t.Roda([&] {
      t.form->CbAtivo->SetAllowGrayed(permite);
      t.form->CbAtivo->SetState(vcl::cbGrayed);
    });
    EXPECT_EQ(t.Controle("CbAtivo")["estado"], permite ? 2 : 0) << permite;
    EXPECT_FALSE(t.Controle("CbAtivo")["marcado"].get<bool>());
  }
  EXPECT_EQ(t.Controle("gbTamanhos")["tipo"], "grupo");
  json sg = t.Controle("sgTamanhos");
  EXPECT_EQ(sg["total"], 81);
  EXPECT_EQ(sg["linhas"].size(), size_t(kLinhasPagina));
  // Pictures go by the key of the session's copy, which the page fetches.
  const std::string logo = t.Controle("imgLogo")["src"];
  ASSERT_EQ(logo.rfind("/api/imagem?c=", 0), 0u) << logo;
  std::string bytes;
  ASSERT_TRUE(t.s->Imagem(logo.substr(14), bytes));
  EXPECT_EQ(bytes, std::string("\x89PNG\r\n\x1a\n", 8) + "dados");
  // a chart goes as the picture of its drawing
  EXPECT_EQ(t.Controle("Grafico")["tipo"], "imagem");
  const std::string grafico = t.Controle("Grafico")["src"];
  ASSERT_EQ(grafico.rfind("/api/imagem?c=", 0), 0u) << grafico;
  ASSERT_TRUE(t.s->Imagem(grafico.substr(14), bytes));
  EXPECT_EQ(bytes.rfind("\x89PNG", 0), 0u);

  t.Evento({{"tipo", "pagina"}, {"alvo", sg["id"]}, {"inicio", 51}});
  sg = t.Controle("sgTamanhos");
  EXPECT_EQ(sg["inicio"], 51);
  ASSERT_EQ(sg["linhas"].size(), 30u);
  EXPECT_EQ(sg["linhas"][0][1], "T51");
}

// A rich-text editor is a memo that reports its selection: the page's positions (UTF-16 units, "\n"
// breaks) land on the text's characters, and the editor's selection-change handler runs.
TEST_F(WebSessaoTest, SelecaoDoEditorDeTextoRico) {
  EXPECT_EQ(PosicaoNoTexto("ab\r\ncd", 3), 4);
  EXPECT_EQ(PosicaoNoTexto("ab\r\ncd", 2), 2);
  EXPECT_EQ(PosicaoNoTexto("\xF0\x9F\x98\x80x", 2), 1);  // an emoji is two units on the page
  EXPECT_EQ(PosicaoNoTexto("abc", 99), 3);
  SessaoTeste t;
  json pags = t.Controle("Paginas");
  t.Evento({{"tipo", "aba"}, {"alvo", pags["id"]}, {"indice", 1}});
  EXPECT_EQ(t.Controle("RicoObs")["tipo"], "memo");
  EXPECT_TRUE(t.Controle("RicoObs")["rico"].get<bool>());
  EXPECT_FALSE(t.Controle("MemoObs").contains("rico"));
  int vezes = 0;
  t.Roda([&] {
    t.form->Rico->SetText("um\r\ndois");
    t.form->Rico->OnSelectionChange = [&](vcl::TObject*) { ++vezes; };
  });
  const json ev = {{"tipo", "selecao"}, {"alvo", t.Id("RicoObs")}, {"inicio", 3}, {"tamanho", 4}};
  EXPECT_TRUE(EventoValido(ev));
  EXPECT_FALSE(EventoValido({{"tipo", "selecao"}, {"alvo", t.Id("RicoObs")}, {"inicio", "3"}}));
  t.Evento(ev);
  EXPECT_EQ(vezes, 1);
  int ini = -1, tam = -1;
  t.Roda([&] {
    ini = t.form->Rico->SelStart();
    tam = t.form->Rico->SelLength();
  });
  EXPECT_EQ(ini, 4);
  EXPECT_EQ(tam, 4);
  bool aceito = false;
  t.Evento({{"tipo", "selecao"}, {"alvo", t.Id("MemoObs")}, {"inicio", 0}, {"tamanho", 1}}, &aceito);
  EXPECT_EQ(vezes, 1);  // a plain memo takes no selection event
}

// The tree's nodes with their levels, a click and a toggle; a grid's check-box column, bold rows and
// title click; the middle button on the pages.
TEST_F(WebSessaoTest, ArvoreMarcasTituloEBotaoDoMeio) {
  SessaoTeste t;
  auto status = [&] { return t.Controle("lblStatus")["texto"].get<std::string>(); };
  t.Evento({{"tipo", "titulo"}, {"alvo", t.Id("Grade")}, {"coluna", 1}});
  EXPECT_EQ(status(), "título NOME");
  t.Evento({{"tipo", "meio"}, {"alvo", t.Id("Paginas")}});
  EXPECT_EQ(status(), "botão do meio");

  t.Evento({{"tipo", "aba"}, {"alvo", t.Id("Paginas")}, {"indice", 1}});
  json a = t.Controle("Arvore");
  EXPECT_EQ(a["tipo"], "arvore");
  ASSERT_EQ(a["nos"].size(), 4u);
  EXPECT_EQ(a["nos"][3]["texto"], "Pedidos");
  EXPECT_EQ(a["nos"][3]["nivel"], 2);
  EXPECT_TRUE(a["nos"][2]["filhos"].get<bool>());
  t.Evento({{"tipo", "item"}, {"alvo", a["id"]}, {"indice", 3}});
  EXPECT_EQ(status(), "nó Pedidos");
  EXPECT_TRUE(t.Controle("Arvore")["nos"][3]["sel"].get<bool>());
  t.Evento({{"tipo", "expandir"}, {"alvo", a["id"]}, {"indice", 2}});
  a = t.Controle("Arvore");
  ASSERT_EQ(a["nos"].size(), 3u);  // Pedidos is hidden, the selection moved up to Vendas
  EXPECT_TRUE(a["nos"][2]["sel"].get<bool>());
  t.Evento({{"tipo", "item"}, {"alvo", a["id"]}, {"indice", 3}});  // a hidden node: refused
  EXPECT_TRUE(t.Controle("Arvore")["nos"][2]["sel"].get<bool>());

  t.Evento({{"tipo", "aba"}, {"alvo", t.Id("Paginas")}, {"indice", 2}});
  json g = t.Controle("GradeMarcas");
  EXPECT_EQ(g["colunas"][0]["marca"], "S");
  EXPECT_FALSE(g["colunas"][1].contains("marca"));
  EXPECT_EQ(g["linhas"][0], json({"N", "MALHAS"}));
  EXPECT_EQ(g["negrito"], json({true, false}));
  t.Evento({{"tipo", "celula"}, {"alvo", g["id"]}, {"coluna", 0}, {"linha", 1}});  // ticks the box
  EXPECT_EQ(t.Controle("GradeMarcas")["linhas"][0], json({"S", "MALHAS"}));
  EXPECT_EQ(t.form->Marcas->FieldByName("SEL")->AsString(), "S");
}

// The user's actions reach the form's handlers; a confirmation waits for the browser; the new row
// shows in the grid on the page that holds it.
TEST_F(WebSessaoTest, DialogoDeConfirmacaoEIncluiLinha) {
  struct Caso {
    vcl::TMsgDlgBtn resposta;
    int total;
    std::string status;
  };
  for (const Caso& c : {Caso{vcl::mbYes, 121, "Registro incluído: AZUL"}, Caso{vcl::mbNo, 120, "Inclusão cancelada"}}) {
    SessaoTeste t;
    t.Evento({{"tipo", "texto"}, {"alvo", t.Id("EdNome")}, {"valor", "AZUL"}});
    EXPECT_EQ(t.Controle("EdNome")["texto"], "AZUL");
    EXPECT_EQ(t.estado["tela"]["controleAtivo"], t.Id("EdNome"));
    t.Evento({{"tipo", "clique"}, {"alvo", t.Id("BtnIncluir")}});
    ASSERT_TRUE(t.estado["dialogo"].is_object());
    EXPECT_EQ(t.estado["dialogo"]["texto"], "Deseja incluir este Registro?");
    EXPECT_EQ(t.estado["dialogo"]["botoes"], json({"mbYes", "mbNo"}));
    // While the dialog waits, other events are refused.
    bool aceito = true;
    t.Evento({{"tipo", "clique"}, {"alvo", t.Id("BtnFechar")}}, &aceito);
    EXPECT_FALSE(aceito);
    t.Responde(c.resposta);
    EXPECT_TRUE(t.estado["dialogo"].is_null());
    EXPECT_EQ(t.Controle("lblStatus")["texto"], c.status);
    json g = t.Controle("Grade");
    EXPECT_EQ(g["total"], c.total);
    if (c.total == 121) {
      EXPECT_EQ(g["inicio"], 101);
      EXPECT_EQ(g["atual"], 121);
      EXPECT_EQ(g["linhas"].back(), json({"121", "AZUL"}));
    }
  }
}

// Events for hidden, disabled or unknown controls, or outside the modal form on top, do nothing.
TEST_F(WebSessaoTest, EventosForaDeAlcanceSaoIgnorados) {
  SessaoTeste t;
  t.Roda([&] {
    t.form->BtnOculto->OnClick = [&](vcl::TObject*) { t.form->lblStatus->SetCaption("oculto clicado"); };
  });
  t.Evento({{"tipo", "clique"}, {"alvo", t.Id("BtnOculto")}});
  t.Evento({{"tipo", "clique"}, {"alvo", t.Id("BtnInativo")}});
  t.Evento({{"tipo", "clique"}, {"alvo", "c999999"}});
  t.Evento({{"tipo", "texto"}, {"alvo", t.Id("EdCodigo")}, {"valor", "123"}});
  EXPECT_EQ(t.Controle("lblStatus")["texto"], "");
  EXPECT_EQ(t.Controle("EdCodigo")["texto"], "");

  // A modal form: only its own controls take events; its button ends it.
  vcl::TModalResult resultado = -1;
  t.Roda([&] {
    auto* m = vcl::CreateForm<vcl::TForm>(t.form);
    m->SetName("fmPergunta");
    m->SetCaption("Pergunta");
    auto* ok = new vcl::TButton(m);
    ok->SetName("BtnOk");
    ok->SetParent(m);
    ok->SetCaption("OK");
    ok->SetModalResult(vcl::mrOk);
    resultado = m->ShowModal();
  });
  ASSERT_EQ(t.estado["modais"].size(), 1u);
  const std::string ok = Acha(t.estado["modais"][0], "BtnOk")["id"];
  t.Evento({{"tipo", "texto"}, {"alvo", t.Id("EdNome")}, {"valor", "X"}});
  EXPECT_EQ(t.Controle("EdNome")["texto"], "");
  EXPECT_EQ(resultado, -1);
  t.Evento({{"tipo", "clique"}, {"alvo", ok}});
  EXPECT_EQ(resultado, vcl::mrOk);
  EXPECT_TRUE(t.estado["modais"].empty());
}

// A double click reaches controls with OnDblClick: a grid's first click has moved the row, the
// double click then acts on it; controls without the handler say nothing about it and ignore it.
TEST_F(WebSessaoTest, DuploCliqueNaGrade) {
  SessaoTeste t;
  std::vector<std::string> vistos;
  t.Roda([&] {
    t.form->Grade->OnDblClick = [&](vcl::TObject*) { vistos.push_back("grade " + t.form->Tabela->FieldByName("NOME")->AsString()); };
  });
  t.Roda([] {});
  EXPECT_TRUE(t.Controle("Grade")["duplo"].get<bool>());
  EXPECT_FALSE(t.Controle("EdNome").contains("duplo"));
  t.Evento({{"tipo", "celula"}, {"alvo", t.Id("Grade")}, {"coluna", 1}, {"linha", 5}});
  t.Evento({{"tipo", "duplo"}, {"alvo", t.Id("Grade")}});
  EXPECT_EQ(vistos, std::vector<std::string>{"grade COR 5"});
  t.Evento({{"tipo", "duplo"}, {"alvo", t.Id("EdNome")}});
  EXPECT_EQ(vistos.size(), 1u);
}

// A right click opens the control's pop-up menu (a data grid's own menu for the column); an item
// chosen by its path runs; disabled items, sub-menus and a menu closed by another event do not.
TEST_F(WebSessaoTest, MenuDeContexto) {
  SessaoTeste t;
  std::vector<std::string> vistos;
  TVXDBGrid* vg = nullptr;
  t.Roda([&] {
    auto* menu = new vcl::TPopupMenu(t.form);
    auto item = [&](vcl::TMenuItem* pai, const char* texto, bool ativo = true) {
      auto* it = new vcl::TMenuItem(menu);
      it->SetCaption(texto);
      it->SetEnabled(ativo);
      it->OnClick = [&vistos, texto](vcl::TObject*) { vistos.push_back(texto); };
      pai->Add(it);
      return it;
    };
    item(menu->Items(), "&Copiar");
    item(menu->Items(), "-");
    item(menu->Items(), "Bloqueado", false);
    vcl::TMenuItem* mais = item(menu->Items(), "Mais");
    item(mais, "Limpar");
    t.form->EdNome->SetPopupMenu(menu);
    vg = new TVXDBGrid(t.form);
    vg->SetName("GradeVX");
    vg->SetParent(t.form);
    vg->SetAlign(vcl::alBottom);
    vg->SetDataSource(t.form->Fonte);
  });
  t.Roda([] {});
  EXPECT_TRUE(t.Controle("EdNome")["menu"].get<bool>());
  EXPECT_FALSE(t.Controle("lblStatus").contains("menu"));
  EXPECT_TRUE(t.estado["menuContexto"].is_null());

  t.Evento({{"tipo", "contexto"}, {"alvo", t.Id("EdNome")}});
  const json m = t.estado["menuContexto"];
  ASSERT_TRUE(m.is_object());
  ASSERT_EQ(m["itens"].size(), 4u);
  EXPECT_EQ(m["itens"][0]["texto"], "&Copiar");
  EXPECT_TRUE(m["itens"][1]["linha"].get<bool>());
  EXPECT_FALSE(m["itens"][2]["habilitado"].get<bool>());
  EXPECT_EQ(m["itens"][3]["itens"][0]["texto"], "Limpar");
  struct Caso {
    json caminho;
    std::vector<std::string> depois;
  } casos[] = {
      {{2}, {}},                    // disabled
      {{3}, {}},                    // a sub-menu is not an item to run
      {{9}, {}},                    // no such item
      {{3, 0}, {"Limpar"}},
      {{0}, {"&Copiar"}},
  };
  for (const Caso& c : casos) {
    vistos.clear();
    t.Evento({{"tipo", "contexto"}, {"alvo", t.Id("EdNome")}});
    t.Evento({{"tipo", "itemMenu"}, {"alvo", m["id"]}, {"caminho", c.caminho}});
    EXPECT_EQ(vistos, c.depois) << c.caminho.dump();
    EXPECT_TRUE(t.estado["menuContexto"].is_null());
  }
  // Another event closes the menu: its item no longer runs.
  vistos.clear();
  t.Evento({{"tipo", "contexto"}, {"alvo", t.Id("EdNome")}});
  t.Evento({{"tipo", "clique"}, {"alvo", t.Id("lblStatus")}});
  t.Evento({{"tipo", "itemMenu"}, {"alvo", m["id"]}, {"caminho", {0}}});
  EXPECT_TRUE(vistos.empty());

  // A data grid: its own menu for the clicked column; "Ocultar coluna" hides that column.
  t.Evento({{"tipo", "contexto"}, {"alvo", t.Id("GradeVX")}, {"coluna", 1}});
  const json mg = t.estado["menuContexto"];
  ASSERT_TRUE(mg.is_object());
  int ocultar = -1;
  bool exporta = false;
  for (const json& i : mg["itens"]) {
    if (i.value("texto", "") == "Ocultar coluna") ocultar = i["indice"];
    if (i.value("texto", "") == "Exportar para") exporta = true;
  }
  EXPECT_TRUE(exporta);
  ASSERT_GE(ocultar, 0);
  t.Evento({{"tipo", "itemMenu"}, {"alvo", mg["id"]}, {"caminho", {ocultar}}});
  bool visivel = true;
  t.Roda([&] {
    for (int i = 0; i < vg->Columns().Count(); ++i)
      if (vg->Columns()[i]->FieldName() == "NOME") visivel = vg->Columns()[i]->Visible();
  });
  EXPECT_FALSE(visivel);
}

// A track bar is a range the user moves (its OnChange runs, the value kept within its bounds); a
// progress bar and a status bar show their values; a tool button drawn only by its picture is a
// button with the words of its hint.
TEST_F(WebSessaoTest, FaixaProgressoBarrasEBotaoDeFerramenta) {
  SessaoTeste t;
  std::vector<int> posicoes;
  int cliques = 0;
  t.Roda([&] {
    auto* barra = new vcl::TToolBar(t.form);
    barra->SetName("Barra");
    barra->SetParent(t.form);
    barra->SetAlign(vcl::alLeft);
    auto* bt = new vcl::TToolButton(t.form);
    bt->SetName("BtnProxima");
    bt->SetParent(barra);
    bt->SetHint("Próxima Página");
    bt->OnClick = [&cliques](vcl::TObject*) { ++cliques; };
    auto* soDica = new vcl::TBitBtn(t.form);
    soDica->SetName("BtnSoDica");
    soDica->SetParent(t.form);
    soDica->SetHint("Confirmar Consulta");
    auto* estreito = new vcl::TSpeedButton(t.form);
    estreito->SetName("BtnEstreito");
    estreito->SetParent(t.form);
    estreito->SetBounds(0, 0, 22, 22);
    estreito->SetHint("Consultar Receita Federal");
    auto* tb = new vcl::TTrackBar(t.form);
    tb->SetName("Zoom");
    tb->SetParent(t.form);
    tb->SetMax(200);
    tb->SetPosition(100);
    tb->OnChange = [&posicoes, tb](vcl::TObject*) { posicoes.push_back(tb->Position()); };
    auto* pb = new vcl::TProgressBar(t.form);
    pb->SetName("Progresso");
    pb->SetParent(t.form);
    pb->SetPosition(40);
    auto* sb = new vcl::TStatusBar(t.form);
    sb->SetName("Status");
    sb->SetParent(t.form);
    sb->Panels.push_back({"Registros: 3", 120});
  });
  t.Roda([] {});
  json z = t.Controle("Zoom");
  EXPECT_EQ(z["tipo"], "faixa");
  EXPECT_EQ(z["max"], 200);
  EXPECT_EQ(z["posicao"], 100);
  EXPECT_EQ(t.Controle("Progresso")["posicao"], 40);
  EXPECT_EQ(t.Controle("Status")["paineis"][0]["texto"], "Registros: 3");
  t.Evento({{"tipo", "posicao"}, {"alvo", z["id"]}, {"valor", 150}});
  t.Evento({{"tipo", "posicao"}, {"alvo", z["id"]}, {"valor", 999}});
  EXPECT_EQ(posicoes, (std::vector<int>{150, 200}));
  EXPECT_EQ(t.Controle("Zoom")["posicao"], 200);
  json bt = t.Controle("BtnProxima");
  EXPECT_EQ(bt["tipo"], "botao");
  EXPECT_EQ(bt["texto"], "Próxima Página");
  EXPECT_TRUE(bt["compacto"].get<bool>());
  t.Evento({{"tipo", "clique"}, {"alvo", bt["id"]}});
  EXPECT_EQ(cliques, 1);
  EXPECT_EQ(t.Controle("BtnSoDica")["texto"], "Confirmar Consulta");
  EXPECT_TRUE(t.Controle("BtnSoDica")["compacto"].get<bool>());
  EXPECT_FALSE(t.Controle("BtnIncluir").contains("compacto"));
  EXPECT_EQ(t.Controle("BtnEstreito")["texto"], "…");  // too narrow for its hint
  EXPECT_EQ(t.Controle("BtnEstreito")["dica"], "Consultar Receita Federal");
}

// Each session has its own thread and dialogs: one waiting for an answer blocks only itself.
TEST_F(WebSessaoTest, DuasSessoesNaoSeBloqueiam) {
  SessaoTeste a, b;
  a.Evento({{"tipo", "texto"}, {"alvo", a.Id("EdNome")}, {"valor", "VERDE"}});
  a.Evento({{"tipo", "clique"}, {"alvo", a.Id("BtnIncluir")}});
  ASSERT_TRUE(a.estado["dialogo"].is_object());

  const auto inicio = std::chrono::steady_clock::now();
  b.Evento({{"tipo", "texto"}, {"alvo", b.Id("EdNome")}, {"valor", "ROXO"}});
  EXPECT_TRUE(b.estado["dialogo"].is_null());
  b.Evento({{"tipo", "clique"}, {"alvo", b.Id("BtnIncluir")}});
  ASSERT_TRUE(b.estado["dialogo"].is_object());
  b.Responde(vcl::mbYes);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, 20s);  // a blocked session would wait 10 s on each event
  EXPECT_EQ(b.Controle("Grade")["total"], 121);
  EXPECT_EQ(b.Controle("lblStatus")["texto"], "Registro incluído: ROXO");

  // A's dialog is still waiting, untouched by B.
  EXPECT_TRUE(json::parse(a.s->Estado())["geral"]["dialogo"].is_object());
  a.Responde(vcl::mbYes);
  EXPECT_EQ(a.Controle("lblStatus")["texto"], "Registro incluído: VERDE");
  EXPECT_EQ(a.Controle("Grade")["linhas"].back(), json({"121", "VERDE"}));
}

// A session that ends while a dialog waits abandons it and frees its forms.
TEST_F(WebSessaoTest, EncerrarComDialogoAberto) {
  // Told on the session's thread when a watched component is freed.
  class TVigia : public vcl::TComponent {
  public:
    TVigia() : vcl::TComponent(nullptr) {}
    std::atomic<int> liberados{0};

  protected:
    void Notification(vcl::TComponent* c, vcl::TOperation op) override {
      vcl::TComponent::Notification(c, op);
      if (op == vcl::TOperation::opRemove) ++liberados;
    }
  };
  TVigia vigia;
  auto t = std::make_unique<SessaoTeste>();
  t->Roda([&] {
    t->form->FreeNotification(&vigia);
    t->form->FindComponent("cdsCores")->FreeNotification(&vigia);
  });
  t->Evento({{"tipo", "texto"}, {"alvo", t->Id("EdNome")}, {"valor", "CINZA"}});
  t->Evento({{"tipo", "clique"}, {"alvo", t->Id("BtnIncluir")}});
  ASSERT_TRUE(t->estado["dialogo"].is_object());
  EXPECT_EQ(vigia.liberados, 0);
  t->s.reset();  // joins the session's thread
  EXPECT_EQ(vigia.liberados, 2);  // the form and the table it owns
}

// A data-aware edit whose field's mask follows the person type (CPF, then CNPJ): the page gets the
// new mask as soon as the type changes, and a CNPJ typed digit by digit ends whole.
TEST_F(WebSessaoTest, MascaraDoCampoTrocadaChegaAoEditEAoTexto) {
  SessaoTeste t;
  vcl::TClientDataSet* dados = nullptr;
  vcl::TDBEdit* edit = nullptr;
  t.Roda([&] {
    dados = new vcl::TClientDataSet(t.form);
    dados->FieldDefs().Add("CNPJ", vcl::ftString, 18);
    dados->CreateDataSet();
    dados->FieldByName("CNPJ")->SetEditMask("###.###.###-##");
    auto* fonte = new vcl::TDataSource(t.form);
    fonte->SetDataSet(dados);
    edit = new vcl::TDBEdit(t.form);
    edit->SetName("EdCnpj");
    edit->SetParent(t.form->pnDados);
    edit->SetDataSource(fonte);
    edit->SetDataField("CNPJ");
    dados->Append();
  });
  EXPECT_EQ(t.Controle("EdCnpj")["mascara"], "###.###.###-##");
  t.Roda([&] { dados->FieldByName("CNPJ")->SetEditMask("##.###.###/####-##"); });  // legal person
  EXPECT_EQ(t.Controle("EdCnpj")["mascara"], "##.###.###/####-##");
  EXPECT_EQ(t.Controle("EdCnpj")["texto"], "__.___.___/____-__");
  // As the page sends it: the text after each digit, under the mask it was given.
  std::string mostrado = "__.___.___/____-__";
  size_t pos = 0;
  for (char d : std::string("11222333000181")) {
    while (mostrado[pos] != '_') ++pos;
    mostrado[pos] = d;
    t.Evento({{"tipo", "texto"}, {"alvo", t.Id("EdCnpj")}, {"valor", mostrado}});
  }
  EXPECT_EQ(t.Controle("EdCnpj")["texto"], "11.222.333/0001-81");
  std::string texto;
  t.Roda([&] {
    t.form->SetActiveControl(t.form->EdNome);
    texto = dados->FieldByName("CNPJ")->AsString();
  });
  EXPECT_EQ(texto, "11.222.333/0001-81");
}

// An exception raised while a screen is freed does not end the host: here the newer screen's table
// feeds an edit of the older one, whose change handler raises when that table goes. The end of the
// session logs it and frees everything else; another session goes on.
TEST_F(WebSessaoTest, ErroAoLiberarTelaEncerraSoASessao) {
  SessaoTeste outra;
  testing::internal::CaptureStderr();
  {
    auto t = std::make_unique<SessaoTeste>();
    t->Roda([&] {
      auto* consulta = vcl::Application->CreateForm<vcl::TForm>();
      consulta->SetName("fmConsulta");
      auto* dados = new vcl::TClientDataSet(consulta);
      dados->FieldDefs().Add("CODCLI", vcl::ftString, 5);
      dados->CreateDataSet();
      dados->AppendRecordValues({vcl::Variant("00001")});
      auto* fonte = new vcl::TDataSource(consulta);
      fonte->SetDataSet(dados);
      auto* edit = new vcl::TDBEdit(t->form);
      edit->SetParent(t->form);
      edit->SetDataSource(fonte);
      edit->SetDataField("CODCLI");
      edit->OnChange = [dados](vcl::TObject*) { dados->FieldByName("CODCLI_ANTIGO"); };
    });
    t->s.reset();  // joins the session's thread
  }
  const std::string erros = testing::internal::GetCapturedStderr();
  EXPECT_NE(erros.find("Erro ao encerrar a sessão (tela fmConsulta): Campo 'CODCLI_ANTIGO' não encontrado"),
            std::string::npos)
      << erros;
  outra.Evento({{"tipo", "texto"}, {"alvo", outra.Id("EdNome")}, {"valor", "ROXO"}});
  outra.Evento({{"tipo", "clique"}, {"alvo", outra.Id("BtnIncluir")}});
  ASSERT_TRUE(outra.estado["dialogo"].is_object());
  outra.Responde(vcl::mbYes);
  EXPECT_EQ(outra.Controle("lblStatus")["texto"], "Registro incluído: ROXO");
}

// Timer ticks come from the browser for enabled timers only.
TEST_F(WebSessaoTest, TicksDeTimer) {
  SessaoTeste t;
  EXPECT_TRUE(t.estado["tela"]["timers"].empty());
  std::string id;
  t.Roda([&] {
    id = IdDe(t.s->Ids(), t.form->Relogio);
  });
  t.Evento({{"tipo", "timer"}, {"alvo", id}});
  int ticks = -1;
  t.Roda([&] {
    ticks = t.form->ticks;
    t.form->Relogio->SetEnabled(true);
  });
  EXPECT_EQ(ticks, 0);
  ASSERT_EQ(t.estado["tela"]["timers"].size(), 1u);
  EXPECT_EQ(t.estado["tela"]["timers"][0]["intervalo"], 1000);
  t.Evento({{"tipo", "timer"}, {"alvo", id}});
  t.Roda([&] { ticks = t.form->ticks; });
  EXPECT_EQ(ticks, 1);
}

// A session ended while its thread waits on a row another connection holds locked does not keep
// whoever ends it waiting: the statement is cancelled, the thread frees the session and ends.
TEST_F(WebSessaoTest, EncerrarCancelaComandoEsperandoBloqueio) {
  auto db = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
  auto dono = vcl::CreateDbConnection("FB");
  dono->Open(db->Params());
  dono->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)");
  dono->DefaultTransaction().Commit();
  dono->ExecuteDirect("INSERT INTO T VALUES (1, 0)");
  dono->DefaultTransaction().Commit();
  dono->ExecuteDirect("UPDATE T SET V = 1 WHERE ID = 1");  // held, not committed

  auto outra = vcl::CreateDbConnection("FB");
  std::atomic<bool> cancelado{false};
  auto s = std::make_unique<TWebSessao>(
      [&] {
        outra->Open(db->Params());
        TWebSessao::Atual()->AoEncerrar([&] { outra->Cancel(); });
      },
      [](TWebSessao&) { return TQuadro{}; });
  std::string e;
  s->Executa(
      [&] {
        try {
          outra->ExecuteDirect("UPDATE T SET V = 2 WHERE ID = 1");
        } catch (const std::exception&) {
          cancelado = true;
          throw;
        }
      },
      300ms, e);
  EXPECT_TRUE(s->Ocupada());  // waiting on the lock
  const auto inicio = std::chrono::steady_clock::now();
  s.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, 10s);
  EXPECT_TRUE(cancelado);
  dono->DefaultTransaction().Rollback();
  outra->Close();
  dono->Close();
}

// A report preview goes as the picture of its current page at its scale, in a scrolling box; with
// no prepared report it has no picture.
TEST(WebRenderPrevia, PaginaAtualComoImagem) {
  TWebIds* ids = NovoWebIds();
  vcl::TForm form(nullptr);
  auto* previa = new TprPreviewPanel(&form);
  previa->SetParent(&form);
  previa->SetName("Previa");
  json vazio = RenderNo(*ids, *previa);
  EXPECT_EQ(vazio["tipo"], "imagem");
  EXPECT_TRUE(vazio["rolar"].get<bool>());
  EXPECT_FALSE(vazio.contains("src"));

  vcl::TprReport rep(&form);
  rep.LoadTemplate(
      "report graphic\n"
      "page width=100 height=40 margins=0,0,0,0\n"
      "band title height=140\n"
      "  memo left=0 top=0 width=300 height=20 text=\"Primeira\"\n"
      "band summary height=140\n"
      "  memo left=0 top=0 width=300 height=20 text=\"Segunda\"\n");
  ASSERT_TRUE(rep.PrepareReport());
  ASSERT_EQ(rep.GetEndPagesCount(), 2);
  previa->SetReport(&rep);
  const std::string p1 = RenderNo(*ids, *previa)["src"];
  EXPECT_EQ(p1.rfind("data:image/png;base64,", 0), 0u);
  previa->SetCurrentPage(1);
  const std::string p2 = RenderNo(*ids, *previa)["src"];
  EXPECT_NE(p1, p2);
  previa->SetScalePercent(200);
  const std::string p2maior = RenderNo(*ids, *previa)["src"];
  EXPECT_GT(p2maior.size(), p2.size());
  previa->SetReport(nullptr);
  EXPECT_FALSE(RenderNo(*ids, *previa).contains("src"));
}

// A string grid that edits: the page gets its cells with how the screen draws them (row colours,
// the draw handler's font colour and bold headers) and sends typed text to a cell, which goes through
// the screen's key filter and reaches OnSetEditText; fixed cells and grids that do not edit refuse it.
TEST_F(WebSessaoTest, GradeDeTextoEditavel) {
  SessaoTeste t;
  vcl::TStringGrid* g = nullptr;
  std::vector<std::string> editados;
  t.Roda([&] {
    g = new vcl::TStringGrid(t.form);
    g->SetName("GradeCor");
    g->SetParent(t.form);
    g->SetColCount(4);
    g->SetRowCount(3);
    g->Options.Include(vcl::goEditing);
    const char* cab[] = {"Cor", "P", "M", "G"};
    for (int c = 0; c < 4; ++c) g->SetCells(c, 0, cab[c]);
    g->SetCells(0, 1, "AZUL");
    g->SetCells(0, 2, "VERDE");
    for (int r = 1; r < 3; ++r)
      for (int c = 1; c < 4; ++c) g->SetCells(c, r, "0");
    g->SetRowColors(2, vcl::clYellow);
    g->OnKeyPress = [](vcl::TObject*, char32_t& k) {
      if (!((k >= '0' && k <= '9') || k == 8)) k = 0;
    };
    g->OnDrawCell = [&](vcl::TObject*, int c, int r, const vcl::TRect&, vcl::TGridDrawState s) {
      if (s.Contains(vcl::gdFixed)) g->CellStyle().Bold = true;
      else if (g->Cells(c, r) == "0") g->CellStyle().FontColor = vcl::clGray;
    };
    g->OnSetEditText = [&](vcl::TObject*, int c, int r, const vcl::String& v) {
      editados.push_back(std::to_string(c) + "," + std::to_string(r) + "=" + v);
    };
  });
  json j = t.Controle("GradeCor");
  ASSERT_EQ(j["tipo"], "gradeTexto");
  EXPECT_TRUE(j["editavel"].get<bool>());
  std::map<std::string, json> estilo;
  for (const json& e : j["estilos"]) estilo[std::to_string(e[0].get<int>()) + "," + std::to_string(e[1].get<int>())] = e[2];
  EXPECT_TRUE(estilo["0,1"]["negrito"].get<bool>());
  EXPECT_EQ(estilo["1,2"]["corTexto"], "#808080");
  EXPECT_EQ(estilo["2,3"]["cor"], "#ffff00");
  EXPECT_FALSE(estilo["2,3"].contains("negrito"));

  t.Evento({{"tipo", "textoCelula"}, {"alvo", t.Id("GradeCor")}, {"coluna", 2}, {"linha", 1}, {"valor", "1x2"}});
  EXPECT_EQ(g->Cells(2, 1), "12");
  EXPECT_EQ(t.Controle("GradeCor")["linhas"][0], json({"AZUL", "0", "12", "0"}));
  ASSERT_FALSE(editados.empty());
  EXPECT_EQ(editados.back(), "2,1=12");
  // Only rejected keys: the cell keeps its text.
  t.Evento({{"tipo", "textoCelula"}, {"alvo", t.Id("GradeCor")}, {"coluna", 3}, {"linha", 2}, {"valor", "ab"}});
  EXPECT_EQ(g->Cells(3, 2), "0");

  bool aceito = true;
  t.Evento({{"tipo", "textoCelula"}, {"alvo", t.Id("GradeCor")}, {"coluna", 0}, {"linha", 1}, {"valor", "9"}}, &aceito);
  EXPECT_EQ(g->Cells(0, 1), "AZUL");
  t.Roda([&] { g->Options.Exclude(vcl::goEditing); });
  EXPECT_FALSE(t.Controle("GradeCor").contains("editavel"));
  t.Evento({{"tipo", "textoCelula"}, {"alvo", t.Id("GradeCor")}, {"coluna", 1}, {"linha", 1}, {"valor", "5"}});
  EXPECT_EQ(g->Cells(1, 1), "0");
}

// A masked edit reaches the page as the mask shows it (literals and blanks in place) and takes the
// text the page sends in that form, or any form, through the mask; the form tells the page the
// controls Tab goes through, in its order.
TEST_F(WebSessaoTest, MascaraEOrdemDeTabulacao) {
  SessaoTeste t;
  EXPECT_EQ(t.Controle("EdCep")["texto"], "_____-___");
  const struct {
    const char* enviado;
    const char* mostrado;
    const char* texto;
  } casos[] = {
      {"1____-___", "1____-___", "1       "},   // the first digit typed into a blank edit
      {"12345-6__", "12345-6__", "123456  "},
      {"12345678", "12345-678", "12345678"},    // sent without the literal
      {"_____-___", "_____-___", "        "},
  };
  for (const auto& c : casos) {
    t.Evento({{"tipo", "texto"}, {"alvo", t.Id("EdCep")}, {"valor", c.enviado}});
    EXPECT_EQ(t.Controle("EdCep")["texto"], c.mostrado) << c.enviado;
    std::string texto;
    t.Roda([&] { texto = t.form->EdCep->Text(); });
    EXPECT_EQ(texto, c.texto) << c.enviado;
  }
  std::vector<std::string> ordem;
  for (const json& id : t.estado["tela"]["tabs"])
    for (const char* nome : {"EdNome", "EdCep", "EdSenha", "EdCodigo", "BtnIncluir", "BtnOculto", "BtnInativo"})
      if (id == t.Id(nome) && !t.Id(nome).empty()) ordem.push_back(nome);
  // The hidden and the disabled button are left out; the order is the form's.
  EXPECT_EQ(ordem, (std::vector<std::string>{"EdNome", "EdCep", "EdSenha", "EdCodigo", "BtnIncluir"}));
}
