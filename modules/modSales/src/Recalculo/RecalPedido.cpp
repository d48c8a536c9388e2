#include "Recalculo/RecalPedido.h"

#include <map>
#include <set>
#include <tuple>

#include "FuncaoFat/FormataNFe.h"
#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Recalculo/Margem.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::TemLinha;
using Funcoes::consulta::Texto;

VX_LAYOUT(TfmRecalPedido,
          VX_MEMBERS(edtPedido, edtCodCliente, edtNomeCli, edtCodRep, edtNomeRep, edtCodTabela, edtDescTabela,
                     edtDescValor, EdtIndice, EdtCodPro, edtDescPro, EdtQtdeTotal, EdtValorTotal, cbDecimais, EdtDtEnt,
                     mmOBS, BitBtn1, BitBtn2, BitBtn3, CDSPedidoItens, DBGrid1)
          VX_HANDLERS(FormCreate, FormClose, edtPedidoEnter, edtPedidoChange, edtPedidoExit, NomeChange,
                      EdtCodProExit, edtCodTabelaExit, BitBtn1Click, BitBtn2Click, BitBtn3Click, AplicaTodos1Click,
                      BuscarComposicao1Click, AlterarTamanho1Click))

namespace {

String TM(const char* raiz) { return Funcoes::DBLocal(raiz); }

double Valor(const String& texto) { return Funcoes::consulta::NumeroTexto(texto); }

}  // namespace

TfmRecalPedido::TfmRecalPedido(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmRecalPedido::~TfmRecalPedido() {
  if (CDSPedidoItens) {
    CDSPedidoItens->AfterPost = nullptr;
    CDSPedidoItens->OnFilterRecord = nullptr;
  }
}

int TfmRecalPedido::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

void TfmRecalPedido::FormCreate(TObject*) {
  sParamVEN190 = Funcoes::BuscaParametro("VEN", 190);
  sParamVEN180 = Funcoes::BuscaParametro("VEN", 180);
  sParamCUS40 = Funcoes::BuscaParametro("CUS", 40);
  sParamFAC80 = Funcoes::BuscaParametro("FAC", 80);
  RecComissoes = std::make_unique<TRecComissoes>(ctVendas);
  for (auto [n, t, s] : {std::tuple{"ORDEM", ftInteger, 0}, {"CODIGO", ftString, 15}, {"DESC_PROD", ftString, 100},
                         {"COR", ftString, 6}, {"TAM", ftString, 4}, {"QTDE", ftFloat, 0}, {"PRECO", ftFloat, 0},
                         {"PERC_COMISSAO", ftFloat, 0}, {"OBSERVACAO", ftString, 100}, {"CUSTO", ftFloat, 0}})
    CDSPedidoItens->FieldDefs().Add(n, t, s);
  CDSPedidoItens->CreateDataSet();
  CDSPedidoItens->OnFilterRecord = [this](TDataSet* d, bool& aceita) {
    aceita = (filtroProduto_.empty() || d->FieldByName("CODIGO")->AsString() == filtroProduto_) &&
             (!soComQtde_ || d->FieldByName("QTDE")->AsFloat() != 0);
  };
  CDSPedidoItens->AfterPost = [this](TDataSet*) {
    if (!suspenso_) Totais();
  };
  EdtIndice->SetText("1,000000");
  if (cbDecimais->ItemIndex() < 0) cbDecimais->SetItemIndex(0);
}

void TfmRecalPedido::FormClose(TObject*, TCloseAction& Action) {
  Tabela->IBDatabase->RollbackRetaining();
  Action = caFree;
}

void TfmRecalPedido::Totais() {
  double q = 0, v = 0;
  const int atual = CDSPedidoItens->RecNo();
  ++suspenso_;
  for (CDSPedidoItens->First(); !CDSPedidoItens->Eof(); CDSPedidoItens->Next()) {
    q += CDSPedidoItens->FieldByName("QTDE")->AsFloat();
    v += CDSPedidoItens->FieldByName("QTDE")->AsFloat() * CDSPedidoItens->FieldByName("PRECO")->AsFloat();
  }
  if (atual > 0) CDSPedidoItens->SetRecNo(atual);
  --suspenso_;
  EdtQtdeTotal->SetText(FormatFloat("#,##0.00", q));
  EdtValorTotal->SetText(FormatFloat("R$ #,##0.00", v));
}

void TfmRecalPedido::SoComQuantidade(bool on) {
  soComQtde_ = on;
  CDSPedidoItens->SetFiltered(false);
  CDSPedidoItens->SetFiltered(!filtroProduto_.empty() || soComQtde_);
}

void TfmRecalPedido::PrecoSomenteLeitura(bool on) {
  if (auto* c = DBGrid1->GetColumn("PRECO")) {
    c->SetReadOnly(on);
    c->Color = on ? clBtnFace : clWindow;
  }
}

bool TfmRecalPedido::PedidoFaturado(const String& pedido, const String& produto) {
  Parametros p{{"N", Trim(pedido)}};
  String sql = "SELECT SUM(QTDE) FROM " + TM("PED_ITEN") + " WHERE NUMERO = :N";
  if (!Trim(produto).empty()) {
    sql += " AND CODIGO = :C";
    p.emplace_back("C", Trim(produto));
  }
  auto r = Abre(sql, p, 1);
  return r.empty() || Numero(r[0][0]) == 0;
}

void TfmRecalPedido::edtPedidoEnter(TObject*) {
  BitBtn3->SetEnabled(false);
  EdtCodPro->SetEnabled(true);
}

void TfmRecalPedido::edtPedidoChange(TObject*) {
  auto r = Abre("SELECT CODCLI FROM " + TM("PEDIDO") + " WHERE NUMERO = :N", {{"N", Trim(edtPedido->Text())}}, 1);
  edtCodCliente->SetText(r.empty() ? String() : Texto(r[0][0]));
}

void TfmRecalPedido::NomeChange(TObject*) {
  using Funcoes::consulta::Descricao;
  edtNomeCli->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", Trim(edtCodCliente->Text())));
  edtNomeRep->SetText(Descricao("REPRESEN", "NOME", "CODREP", Trim(edtCodRep->Text())));
  edtDescTabela->SetText(Descricao("REGIAO", "DESCRICAO", "REGIAO", Trim(edtCodTabela->Text())));
  edtDescPro->SetText(Descricao("PRODUTO", "DESCRICAO", "CODIGO", Trim(EdtCodPro->Text())));
}

void TfmRecalPedido::Limpa() {
  for (TEdit* e : {edtPedido, EdtCodPro, edtCodRep, edtCodTabela, edtDescValor}) e->SetText("");
  EdtDtEnt->SetDate(0);
  mmOBS->Lines().Clear();
  EdtIndice->SetText("1,000000");
  EdtQtdeTotal->SetText("0,00");
  EdtValorTotal->SetText("R$ 0,00");
  filtroProduto_.clear();
  soComQtde_ = false;
  CDSPedidoItens->SetFiltered(false);
  CDSPedidoItens->EmptyDataSet();
}

void TfmRecalPedido::edtPedidoExit(TObject*) {
  const String numero = Trim(edtPedido->Text());
  if (numero.empty()) {
    Limpa();
    return;
  }
  BitBtn1->SetEnabled(true);
  sTabelaOriginal.clear();
  auto h = Abre("SELECT CODREP, OBS, TAB_PRE, ENTREGA, VLR_DESC FROM " + TM("PEDIDO") + " WHERE NUMERO = :N",
                {{"N", numero}}, 1);
  if (h.empty()) {
    Mensagem("Pedido inválido.");
    filtroProduto_.clear();
    CDSPedidoItens->SetFiltered(false);
    CDSPedidoItens->EmptyDataSet();
    Totais();
    return;
  }
  edtCodRep->SetText(Texto(h[0][0]));
  mmOBS->SetText(Texto(h[0][1]));
  sTabelaPedido = sTabelaOriginal = Texto(h[0][2]);
  edtCodTabela->SetText(sTabelaPedido);
  EdtDtEnt->SetDate(h[0][3].IsNull() ? 0 : h[0][3].AsDateTime());
  vDesconto = Numero(h[0][4]);
  edtDescValor->SetText(FormatFloat("0.00", vDesconto));
  NomeChange(nullptr);
  ++suspenso_;
  filtroProduto_.clear();
  soComQtde_ = false;
  CDSPedidoItens->SetFiltered(false);
  CDSPedidoItens->EmptyDataSet();
  for (auto& l : Abre("SELECT I.ORDEM, I.CODIGO, P.DESCRICAO, I.COR, I.TAM, I.QTDE, I.PRECO, I.PERC_COMISSAO, "
                      "I.OBSERVACAO, P.CUSTO FROM " + TM("PED_ITEN") + " I LEFT JOIN " + TM("PRODUTO") +
                          " P ON P.CODIGO = I.CODIGO WHERE I.NUMERO = :N ORDER BY I.ORDEM, I.CODIGO, I.COR, I.TAM",
                      {{"N", numero}})) {
    CDSPedidoItens->Append();
    CDSPedidoItens->FieldByName("ORDEM")->SetAsInteger(int(Numero(l[0])));
    CDSPedidoItens->FieldByName("CODIGO")->SetAsString(Texto(l[1]));
    CDSPedidoItens->FieldByName("DESC_PROD")->SetAsString(Texto(l[2]));
    CDSPedidoItens->FieldByName("COR")->SetAsString(Texto(l[3]));
    CDSPedidoItens->FieldByName("TAM")->SetAsString(Texto(l[4]));
    CDSPedidoItens->FieldByName("QTDE")->SetAsFloat(Numero(l[5]));
    CDSPedidoItens->FieldByName("PRECO")->SetAsFloat(Numero(l[6]));
    CDSPedidoItens->FieldByName("PERC_COMISSAO")->SetAsFloat(Numero(l[7]));
    CDSPedidoItens->FieldByName("OBSERVACAO")->SetAsString(Texto(l[8]));
    CDSPedidoItens->FieldByName("CUSTO")->SetAsFloat(Numero(l[9]));
    CDSPedidoItens->Post();
  }
  CDSPedidoItens->First();
  --suspenso_;
  Totais();
  RecComissoes->SetCodigo(numero);
  RecComissoes->CodCli = Trim(edtCodCliente->Text());
  RecComissoes->CodRep = Trim(edtCodRep->Text());
  RecComissoes->BuscaComissoes(true);
  PrecoSomenteLeitura(false);
  if (PedidoFaturado(numero, {})) {
    BitBtn1->SetEnabled(false);
    PrecoSomenteLeitura(true);
  }
  BitBtn3->SetEnabled(true);
}

void TfmRecalPedido::EdtCodProExit(TObject*) {
  const String cod = Trim(EdtCodPro->Text());
  filtroProduto_.clear();
  if (!cod.empty() && TemLinha("SELECT CODIGO FROM " + TM("PRODUTO") + " WHERE CODIGO = :C", {{"C", cod}}))
    filtroProduto_ = cod;
  SoComQuantidade(soComQtde_);
  Totais();
}

void TfmRecalPedido::edtCodTabelaExit(TObject*) {
  if (Trim(edtCodTabela->Text()).empty()) edtCodTabela->SetText(sTabelaOriginal);
  const String tabela = Trim(edtCodTabela->Text());
  if (tabela == Trim(sTabelaOriginal)) return;
  const String numero = Trim(edtPedido->Text());
  // Table rows of the order's products; a row stands for the sizes of its price band and the
  // colours of its colour group when the parameters ask for it ("XX": every one).
  std::map<String, std::set<String>> tamanhosFaixa, coresGrupo;
  if (sParamVEN180 == "S")
    for (auto& l : Abre("SELECT FAIXA_PRECO, TAM FROM " + TM("TABTAM")))
      tamanhosFaixa[Trim(Texto(l[0]))].insert(Trim(Texto(l[1])));
  if (sParamVEN190 == "S")
    for (auto& l : Abre("SELECT GRUPO, COR FROM " + TM("CADCOR"))) coresGrupo[Trim(Texto(l[0]))].insert(Trim(Texto(l[1])));
  struct TLinhaTabela {
    String faixa, grupo;
    double preco;
  };
  std::map<String, std::vector<TLinhaTabela>> linhas;
  for (auto& l : Abre("SELECT T.CODIGO, T.FAIXA_PRECO, T.GRUPO_COR, T.PRECO_00 FROM " + TM("TABPRECO") +
                          " T WHERE T.REGIAO = :R AND T.CODIGO IN (SELECT CODIGO FROM " + TM("PED_ITEN") +
                          " WHERE NUMERO = :N)",
                      {{"R", tabela}, {"N", numero}}))
    linhas[Trim(Texto(l[0]))].push_back({Trim(Texto(l[1])), Trim(Texto(l[2])), Numero(l[3])});
  auto aplica = [](const std::map<String, std::set<String>>& grupos, const String& chave, const String& valor) {
    auto it = grupos.find(chave);
    return it == grupos.end() || it->second.empty() || it->second.count(valor) > 0;
  };
  std::map<std::tuple<String, String, String>, double> precos;
  auto itens = Abre("SELECT DISTINCT CODIGO, COR, TAM FROM " + TM("PED_ITEN") + " WHERE NUMERO = :N", {{"N", numero}});
  if (itens.empty()) return;
  std::vector<std::tuple<String, String, String>> faltam;
  for (auto& i : itens) {
    const String cod = Trim(Texto(i[0])), cor = Trim(Texto(i[1])), tam = Trim(Texto(i[2]));
    double preco = 0;
    for (const auto& t : linhas[cod]) {
      if (sParamVEN180 == "S" && !aplica(tamanhosFaixa, t.faixa, tam)) continue;
      if (sParamVEN190 == "S" && !aplica(coresGrupo, t.grupo, cor)) continue;
      preco = std::max(preco, t.preco);
    }
    precos[{cod, cor, tam}] = preco;
    if (preco == 0) faltam.emplace_back(cod, cor, tam);
  }
  if (!faltam.empty()) {
    const String cab = tabela + " - " + Trim(edtDescTabela->Text());
    String texto;
    if (faltam.size() == 1) {
      texto = "O Produto não consta na Tabela " + cab + ": " + std::get<0>(faltam[0]);
    } else {
      std::set<String> codigos;
      String lista;
      for (auto& f : faltam)
        if (codigos.insert(std::get<0>(f)).second) lista += (lista.empty() ? "" : ", ") + std::get<0>(f);
      texto = "Os seguintes Produtos não constam na Tabela " + cab + ": \r\n" + lista;
    }
    Mensagem(texto + "\r\nOperação Abortada.");
    edtCodTabela->SetText(sTabelaOriginal);
    if (edtCodTabela->CanFocus()) SetActiveControl(edtCodTabela);
    return;
  }
  EdtCodPro->SetText("");
  EdtCodPro->SetEnabled(false);
  filtroProduto_.clear();
  const double indice = Valor(EdtIndice->Text());
  ++suspenso_;
  SoComQuantidade(true);
  for (CDSPedidoItens->First(); !CDSPedidoItens->Eof(); CDSPedidoItens->Next()) {
    auto it = precos.find({Trim(CDSPedidoItens->FieldByName("CODIGO")->AsString()),
                           Trim(CDSPedidoItens->FieldByName("COR")->AsString()),
                           Trim(CDSPedidoItens->FieldByName("TAM")->AsString())});
    CDSPedidoItens->Edit();
    CDSPedidoItens->FieldByName("PRECO")->SetAsFloat(indice * (it == precos.end() ? 0 : it->second));
    CDSPedidoItens->Post();
  }
  SoComQuantidade(false);
  CDSPedidoItens->First();
  --suspenso_;
  Totais();
  sTabelaOriginal = tabela;
  if (tabela == Trim(sTabelaPedido)) EdtCodPro->SetEnabled(true);
}

void TfmRecalPedido::BitBtn1Click(TObject*) {
  const double indice = Valor(EdtIndice->Text());
  const String mascara = "00." + String(size_t(StrToIntDef(cbDecimais->Text(), 2)), '0');
  ++suspenso_;
  SoComQuantidade(true);
  CDSPedidoItens->DisableControls();
  for (CDSPedidoItens->First(); !CDSPedidoItens->Eof(); CDSPedidoItens->Next()) {
    const double p = Valor(FormatFloatC(mascara, indice * CDSPedidoItens->FieldByName("PRECO")->AsFloat()));
    CDSPedidoItens->Edit();
    CDSPedidoItens->FieldByName("PRECO")->SetAsFloat(p);
    CDSPedidoItens->Post();
  }
  SoComQuantidade(false);
  CDSPedidoItens->EnableControls();
  CDSPedidoItens->First();
  --suspenso_;
  Totais();
  Mensagem("Concluído.");
}

void TfmRecalPedido::AplicaTodos1Click(TObject*) {
  if (CDSPedidoItens->IsEmpty()) return;
  if (CDSPedidoItens->State() == dsEdit || CDSPedidoItens->State() == dsInsert) CDSPedidoItens->Post();
  const double preco = CDSPedidoItens->FieldByName("PRECO")->AsFloat();
  const int atual = CDSPedidoItens->RecNo();
  ++suspenso_;
  for (CDSPedidoItens->First(); !CDSPedidoItens->Eof(); CDSPedidoItens->Next()) {
    CDSPedidoItens->Edit();
    CDSPedidoItens->FieldByName("PRECO")->SetAsFloat(preco);
    CDSPedidoItens->Post();
  }
  CDSPedidoItens->SetRecNo(atual);
  --suspenso_;
  Totais();
}

void TfmRecalPedido::BuscarComposicao1Click(TObject*) {
  ++suspenso_;
  for (CDSPedidoItens->First(); !CDSPedidoItens->Eof(); CDSPedidoItens->Next()) {
    auto r = Abre("SELECT MAX(COMPOSICAO) FROM " + TM("PA_ITEN") + " WHERE CODIGO = :C AND COR = :K",
                  {{"C", CDSPedidoItens->FieldByName("CODIGO")->AsString()},
                   {"K", CDSPedidoItens->FieldByName("COR")->AsString()}},
                  1);
    const String comp = r.empty() ? String() : Trim(Texto(r[0][0]));
    if (comp.empty()) continue;
    CDSPedidoItens->Edit();
    CDSPedidoItens->FieldByName("OBSERVACAO")->SetAsString(comp);
    CDSPedidoItens->Post();
  }
  CDSPedidoItens->First();
  --suspenso_;
}

void TfmRecalPedido::AlterarTamanho1Click(TObject*) {
  if (CDSPedidoItens->IsEmpty()) return;
  const String numero = Trim(edtPedido->Text());
  const String cod = CDSPedidoItens->FieldByName("CODIGO")->AsString(), cor = CDSPedidoItens->FieldByName("COR")->AsString(),
               antigo = CDSPedidoItens->FieldByName("TAM")->AsString();
  const int ordem = CDSPedidoItens->FieldByName("ORDEM")->AsInteger();
  String novo = antigo;
  if (!InputQuery("Alteracao de Tamanho", "Tamanho", novo)) return;
  novo = Trim(novo);
  if (novo.empty() || !Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (!TemLinha("SELECT CODIGO FROM " + TM("PA_ITEN") + " WHERE CODIGO = :C AND COR = :K AND TAM = :T",
                {{"C", cod}, {"K", cor}, {"T", novo}}) &&
      Mensagem("Atenção. Tamanho definido não está cadastrado no Produto. Deseja Continuar?",
               MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    const Parametros p{{"NOVO", novo}, {"N", numero}, {"O", ordem}, {"C", cod}, {"K", cor}, {"T", antigo}};
    for (const char* raiz : {"PED_ITEN", "PEDIDO3"})
      Executa("UPDATE " + TM(raiz) + " SET TAM = :NOVO WHERE NUMERO = :N AND ORDEM = :O AND CODIGO = :C AND COR = :K AND TAM = :T",
              p);
    Funcoes::GeraLog("RECALCULO DE PEDIDO",
                     "ALTERACAO DE TAMANHO DO PEDIDO " + numero + ", CODIGO " + cod + ", COR " + cor + ", TAMANHO " +
                         antigo + " PARA " + novo,
                     Funcoes::oplAlteracao, numero, this);
  } catch (const Exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  edtPedidoExit(nullptr);
}

void TfmRecalPedido::BitBtn3Click(TObject*) {
  const String numero = Trim(edtPedido->Text());
  if (numero.empty() || CDSPedidoItens->IsEmpty()) return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  const String rep = Trim(edtCodRep->Text()), tabela = Trim(edtCodTabela->Text());
  const double desconto = Valor(edtDescValor->Text());
  String repAntigo;
  const double frete = recalculo::CalculaFrete(numero);
  const bool margem = Mensagem("Deseja recalcular a margem dos itens do pedido?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    const int atual = CDSPedidoItens->RecNo();
    ++suspenso_;
    for (CDSPedidoItens->First(); !CDSPedidoItens->Eof(); CDSPedidoItens->Next()) {
      if (margem) {
        recalculo::TItemMargem item{numero,
                                    Trim(edtCodCliente->Text()),
                                    CDSPedidoItens->FieldByName("CODIGO")->AsString(),
                                    CDSPedidoItens->FieldByName("PRECO")->AsFloat(),
                                    CDSPedidoItens->FieldByName("PERC_COMISSAO")->AsFloat(),
                                    double(RecComissoes->ValorTotalComissoes()),
                                    frete,
                                    sParamCUS40,
                                    sParamFAC80};
        recalculo::TFigurasMargem f;
        const double m = recalculo::MargemItem(item, f);
        Executa("UPDATE " + TM("PED_ITEN") +
                    " SET MARGEM = :M, INDICE = :I, INDICE2 = :I2, IMPOSTOS = :IM WHERE NUMERO = :N AND ORDEM = :O "
                    "AND CODIGO = :C AND COR = :K AND TAM = :T",
                {{"M", m},
                 {"I", f.Indice},
                 {"I2", f.Indice2},
                 {"IM", f.Impostos},
                 {"N", numero},
                 {"O", CDSPedidoItens->FieldByName("ORDEM")->AsInteger()},
                 {"C", CDSPedidoItens->FieldByName("CODIGO")->AsString()},
                 {"K", CDSPedidoItens->FieldByName("COR")->AsString()},
                 {"T", CDSPedidoItens->FieldByName("TAM")->AsString()}});
      }
      Executa("UPDATE " + TM("PED_ITEN") +
                  " SET PRECO = :P, PERC_COMISSAO = :PC, CUSTO = :CU, OBSERVACAO = :OB WHERE NUMERO = :N AND ORDEM = :O "
                  "AND CODIGO = :C AND COR = :K AND TAM = :T",
              {{"P", CDSPedidoItens->FieldByName("PRECO")->AsFloat()},
               {"PC", CDSPedidoItens->FieldByName("PERC_COMISSAO")->AsFloat()},
               {"CU", CDSPedidoItens->FieldByName("CUSTO")->AsFloat()},
               {"OB", CDSPedidoItens->FieldByName("OBSERVACAO")->AsString()},
               {"N", numero},
               {"O", CDSPedidoItens->FieldByName("ORDEM")->AsInteger()},
               {"C", CDSPedidoItens->FieldByName("CODIGO")->AsString()},
               {"K", CDSPedidoItens->FieldByName("COR")->AsString()},
               {"T", CDSPedidoItens->FieldByName("TAM")->AsString()}});
    }
    if (atual > 0) CDSPedidoItens->SetRecNo(atual);
    --suspenso_;
    repAntigo = Trim(Funcoes::consulta::Primeiro("SELECT CODREP FROM " + TM("PEDIDO") + " WHERE NUMERO = :N", {{"N", numero}}));
    Executa("UPDATE " + TM("PEDIDO") + " SET CODREP = :R, TAB_PRE = :T, ENTREGA = :E, OBS = :O, VLR_DESC = :D WHERE NUMERO = :N",
            {{"R", rep},
             {"T", tabela},
             {"E", EdtDtEnt->Date() == 0 ? Variant() : Variant::FromDate(Trunc(EdtDtEnt->Date()))},
             {"O", mmOBS->Text()},
             {"D", desconto},
             {"N", numero}});
    if (repAntigo != rep &&
        !TemLinha("SELECT NUMERO FROM " + TM("PED_COM") + " WHERE NUMERO = :N AND CODREP = :R", {{"N", numero}, {"R", rep}}))
      Executa("UPDATE " + TM("PED_COM") + " SET CODREP = :R WHERE NUMERO = :N AND CODREP = :A",
              {{"R", rep}, {"N", numero}, {"A", repAntigo}});
    String log = "RECALCULO DO PEDIDO Nº " + numero;
    if (repAntigo != rep) log += " REPRESEN. ALTERADO DE " + repAntigo + " PARA " + rep;
    if (tabela != Trim(sTabelaPedido)) log += " TABELA ALTERADA DE " + sTabelaPedido + " PARA " + tabela;
    if (desconto != vDesconto)
      log += " DESCONTO ALTERADO DE " + FormatFloat("0.00", vDesconto) + " PARA " + FormatFloat("0.00", desconto);
    Funcoes::GeraLog("PEDIDO", Trim(Copy(log, 1, 150)), Funcoes::oplAlteracao, numero, this);
  } catch (const Exception& e) {
    suspenso_ = 0;
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  Limpa();
  EdtCodPro->SetEnabled(true);
  if (edtPedido->CanFocus()) SetActiveControl(edtPedido);
}

void TfmRecalPedido::BitBtn2Click(TObject*) { Close(); }
