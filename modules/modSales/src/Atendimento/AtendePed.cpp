#include "Atendimento/AtendePed.h"

#include <map>
#include <set>
#include <tuple>

#include "Atendimento/Reserva.h"
#include "Atendimento/VenReservPed.h"
#include "FuncaoFat.h"
#include "Grade/VenAlteraGrade.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXTable.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Texto;
using atendimento::Arredonda2;

thread_local TfmAtendePed* fmAtendePed = nullptr;

VX_LAYOUT(TfmAtendePed,
          VX_MEMBERS(EdtCodCli, EdtNomeCli, EdtDeposito, EdtDescDep, EdtCodPro, EdtCodRep, EdtPedidos, EdtQtdeDe,
                     EdtPercAtende, PqCliente, PqDeposito, PqProduto, PqRepresenta, EdtEmiIni, EdtEmiFim, DtFatIni,
                     DtFatFim, dtInicio, dtFim, rdgFiltro, rgFinanc, rgCliente, RgVisualiza, RgReserva, RgOrdem,
                     PainelFiltros, TbDados, TbItens, TbCapacidade, TbRel, DBGrid1, DBGrid2, PageControl2, tsPedidos,
                     tsItens, EdtTotPedido, EdtTotReserva, EdtValTotPedido, EdtValTotReserva, EdtQtdePedido,
                     EdtValorPedido, EdtSaldoQtdePedido, EdtSaldoValorPedido, EdtQtdeReserva, EdtValorReserva,
                     EdtSaldoCredito, EdtQtdePend, EdtValorPend, btnConfirma, BitBtn2, BitBtn3, BitBtn4, prReport,
                     prTxReport1)
          VX_HANDLERS(FormCreate, FormClose, FormKeyPress, EdtCodCliChange, EdtDepositoChange, PqCodigoFechaPesquisa,
                      PqListaFechaPesquisa, LimpaListaClick, SpeedButton10Click, bntConsultaClick, BitBtn3Click,
                      DBGrid1DblClick, PageControl2Change, Reservar2Click, Alterar1Click, Alterartodos1Click, ReservarTodos1Click,
                      ReservaQuantidademnima1Click, Reservartodosdocdigoselecionado1Click, ExcluirTodos1Click,
                      ExcluirReserva1Click, BitBtn4Click, Reservar1Click, LiberarExpedio1Click, BitBtn2Click, N1Click,
                      NotasFiscais1Click))

namespace {

const char* const kTela = "ATENDIMENTO DE PEDIDO";

String TA(const char* raiz) { return Funcoes::DBLocal(raiz); }

String Situacao(const String& v) {
  if (v == "0") return "Bloqueado";
  if (v == "1") return "Liberado";
  if (v == "2") return "Rejeitado";
  return "";
}

String Dinheiro(double v) { return FormatFloat("#,##0.00", v); }

// A percentage of a base that may be 0.
double Percentual(double parte, double base) { return base == 0 ? 0 : Arredonda2(parte / base * 100); }

// The wait window, closed however the block ends.
struct EsperaAtende {
  explicit EsperaAtende(TObject* s) { Funcoes::Ocupado(true, s); }
  ~EsperaAtende() { Funcoes::Ocupado(false); }
};

// Keys of the availability maps.
using ChaveTam = std::tuple<String, String, String>;            // code, colour, size
using ChavePed = std::tuple<String, String, String, String>;    // order, code, colour, size

// Stock, packed quantities and reservations of the deposit, summed over lots, for the codes given
// (all codes when none).
struct Disponibilidade {
  String deposito;
  std::map<ChaveTam, double> estoquePA;                // in the deposit
  std::map<std::pair<String, String>, double> estoqueMat;
  std::map<ChavePed, double> reserva, reservaD;        // rows above 0: any deposit, in the deposit
  std::map<ChavePed, double> reservaLib, reservaNaoLib;
  std::map<ChavePed, int> linhasReserva;               // rows above 0, any deposit
  std::map<ChaveTam, double> reservaTotalD;
  std::map<ChavePed, double> expedido, expedidoD;      // packing lines above 0
  std::map<ChaveTam, double> expedidoReservadoD;       // packed in D x reservation rows of its order
  std::map<String, double> reservaPedido;              // every reservation row of the order
  std::map<String, double> expedidoPedido;

  void Carrega(const String& dep, const std::vector<String>& codigos) {
    deposito = dep;
    Parametros p;
    const String em = Funcoes::consulta::CondicaoEm("CODIGO", "C", codigos, p);
    Parametros pd = p;
    pd.emplace_back("DEP", dep);
    for (auto& r : Abre("SELECT CODIGO, COR, TAM, SUM(QUANTIDADE) FROM " + TA("PA_ITEN") +
                            " WHERE DEPOSITO = :DEP AND QUANTIDADE > 0 " + em + " GROUP BY CODIGO, COR, TAM", pd))
      estoquePA[{Texto(r[0]), Texto(r[1]), Texto(r[2])}] = Numero(r[3]);
    for (auto& r : Abre("SELECT CODIGO, COR, SUM(QTDE) FROM " + TA("MAT_ITEN") +
                            " WHERE DEPOSITO = :DEP AND QTDE > 0 " + em + " GROUP BY CODIGO, COR", pd))
      estoqueMat[{Texto(r[0]), Texto(r[1])}] = Numero(r[2]);
    for (auto& r : Abre("SELECT NUMERO, CODIGO, COR, TAM, DEPOSITO, RESERVA, QTDE FROM " + TA("PED_RESERVA") +
                            " WHERE 1 = 1 " + em, p)) {
      const ChavePed k{Texto(r[0]), Texto(r[1]), Texto(r[2]), Texto(r[3])};
      const double q = Numero(r[6]);
      reservaPedido[Texto(r[0])] += q;
      if (q <= 0) continue;
      reserva[k] += q;
      linhasReserva[k] += 1;
      (Numero(r[5]) == 1 ? reservaLib : reservaNaoLib)[k] += q;
      if (Texto(r[4]) == dep) {
        reservaD[k] += q;
        reservaTotalD[{Texto(r[1]), Texto(r[2]), Texto(r[3])}] += q;
      }
    }
    for (auto& r : Abre("SELECT NUMERO, CODIGO, COR, TAM, DEPOSITO, SUM(QTDE) FROM " + TA("PEDIDO3") +
                            " WHERE QTDE > 0 " + em + " GROUP BY NUMERO, CODIGO, COR, TAM, DEPOSITO", p)) {
      const ChavePed k{Texto(r[0]), Texto(r[1]), Texto(r[2]), Texto(r[3])};
      const double q = Numero(r[5]);
      expedido[k] += q;
      expedidoPedido[Texto(r[0])] += q;
      if (Texto(r[4]) == dep) expedidoD[k] += q;
    }
    for (auto& [k, q] : expedidoD) {
      auto it = linhasReserva.find(k);
      if (it != linhasReserva.end())
        expedidoReservadoD[{std::get<1>(k), std::get<2>(k), std::get<3>(k)}] += q * it->second;
    }
  }

  template <class M, class K>
  static double Em(const M& m, const K& k) {
    auto it = m.find(k);
    return it == m.end() ? 0 : it->second;
  }
  double Estoque(const String& cod, const String& cor, const String& tam, const String& tipo) const {
    return tipo == "M" ? Em(estoqueMat, std::make_pair(cod, cor)) : Em(estoquePA, ChaveTam{cod, cor, tam});
  }
  // Packed in D for other orders, once per reservation row the packing line's order holds.
  double ExpedidoOutrosD(const String& num, const String& cod, const String& cor, const String& tam) const {
    const ChavePed k{num, cod, cor, tam};
    const double proprio = Em(expedidoD, k) * Em(linhasReserva, k);
    return Em(expedidoReservadoD, ChaveTam{cod, cor, tam}) - proprio;
  }
};

}  // namespace

TfmAtendePed::TfmAtendePed(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmAtendePed::~TfmAtendePed() {
  if (fmAtendePed == this) fmAtendePed = nullptr;
  if (TbDados) TbDados->AfterScroll = nullptr;
}

int TfmAtendePed::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

String TfmAtendePed::Pedido() const { return TbDados->FieldByName("NUMERO")->AsString(); }

void TfmAtendePed::FormCreate(TObject*) {
  fmAtendePed = this;
  Tabela->AbreTabela("tbPedido");
  MontaDados();
  for (TVXDateEdit* d : {EdtEmiIni, DtFatIni, dtInicio}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {EdtEmiFim, DtFatFim, dtFim}) d->SetDate(EncodeDate(2050, 12, 31));
  auto dep = Abre("SELECT CODIGO FROM " + TA("DEPOSITO") + " WHERE PRIORIDADE = '1' ORDER BY CODIGO", {}, 1);
  if (!dep.empty()) EdtDeposito->SetText(Texto(dep[0][0]));
  TbDados->AfterScroll = [this](TDataSet*) {
    if (TbDados->Tag == 0) CarregaItensPedido();
  };
  prReport->AddDataSet("TbRel", TbRel);
  PageControl2->SetActivePage(tsPedidos);
}

void TfmAtendePed::MontaDados() {
  auto campos = [](TClientDataSet* t, std::initializer_list<std::tuple<const char*, TFieldType, int>> l) {
    t->FieldDefs().Clear();
    for (auto& [n, ty, s] : l) t->FieldDefs().Add(n, ty, s);
    t->CreateDataSet();
  };
  campos(TbDados, {{"ATENDER", ftString, 1}, {"PROGRAMACAO", ftString, 8}, {"NUMERO", ftString, 12},
                   {"PGTO", ftString, 60}, {"PERIODO", ftString, 6}, {"RIS", ftString, 20}, {"PED_CLI", ftString, 15},
                   {"DT_EMISSAO", ftDate, 0}, {"DT_FATURA", ftDate, 0}, {"DT_ENTREGA", ftDate, 0},
                   {"CODCLI", ftString, 5}, {"NOME", ftString, 80}, {"CNPJ", ftString, 18}, {"UF", ftString, 2},
                   {"REPRESENTANTE", ftString, 50}, {"TRANSPORTADORA", ftString, 50}, {"INDICE", ftFloat, 0},
                   {"OBS", ftMemo, 0}, {"OBS_COMERCIAL", ftMemo, 0}, {"OBS_PRODUCAO", ftMemo, 0},
                   {"QTDE", ftFloat, 0}, {"QTDE_TOTAL", ftFloat, 0}, {"VALOR_BRU", ftFloat, 0},
                   {"PER_DESC", ftFloat, 0}, {"VALOR", ftFloat, 0}, {"VALOR_LIQ", ftFloat, 0},
                   {"QTDE_RES", ftFloat, 0}, {"VALOR_ATEND", ftFloat, 0}, {"QTDE_FALTA", ftFloat, 0},
                   {"PERC_ATEND", ftFloat, 0}, {"PERC_ATEND_FAT", ftFloat, 0}, {"CAPACIDADE", ftFloat, 0},
                   {"QTDE_NECES", ftFloat, 0}, {"QTDE_EXP", ftFloat, 0}, {"COMERCIAL", ftString, 10},
                   {"FINANCEIRO", ftString, 10}, {"SALDO", ftFloat, 0}});
  campos(TbItens, {{"Pedido", ftString, 12}, {"Codigo", ftString, 15}, {"Cor", ftString, 6},
                   {"Descricao", ftString, 80}, {"DescCor", ftString, 50}, {"Tipo", ftString, 1},
                   {"Qtde_Ped", ftFloat, 0}, {"Qtde_F", ftFloat, 0}, {"Qtde_Est", ftFloat, 0},
                   {"Qtde_Exp", ftFloat, 0}, {"Qtde_Res", ftFloat, 0}, {"Qtde_Ate", ftFloat, 0},
                   {"Qtde_Ter", ftFloat, 0}, {"Qtde_Nec", ftFloat, 0}, {"Saldo", ftFloat, 0}, {"Valor", ftFloat, 0},
                   {"Dt_Entrega", ftDate, 0}});
  TbItens->SetIndexFieldNames("Codigo;Cor");
  campos(TbCapacidade, {{"Codigo", ftString, 15}, {"Valor", ftFloat, 0}, {"Reservar", ftString, 1}});
  campos(TbRel, {{"Numero", ftString, 12}, {"Codigo", ftString, 15}, {"Cor", ftString, 6},
                 {"Descricao", ftString, 80}, {"DescCor", ftString, 50}, {"Preco", ftFloat, 0},
                 {"Obs_Com", ftString, 4000}, {"Obs_Fin", ftString, 4000}, {"CEP", ftString, 8},
                 {"Cidade", ftString, 60}, {"UF", ftString, 2}, {"Local", ftString, 50}, {"Codigo2", ftString, 25},
                 {"Perc_IPI", ftFloat, 0}, {"Colecao", ftString, 4}, {"Desc_Colecao", ftString, 50},
                 {"Nome", ftString, 80}, {"CodCli", ftString, 5},
                 {"Tamanhos", ftString, 80}, {"Quantidades", ftString, 80}, {"Reservas", ftString, 80},
                 {"SaldoReservas", ftString, 80}, {"Estoques", ftString, 80}, {"Saldos", ftString, 80},
                 {"Necessaria", ftString, 80}, {"Qtde_Tot", ftFloat, 0}, {"Qtde_Res", ftFloat, 0},
                 {"Qtde_SaldoRes", ftFloat, 0}, {"Qtde_Nec", ftFloat, 0}});
}

void TfmAtendePed::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("tbPedido");
  Action = caFree;
}

void TfmAtendePed::FormKeyPress(TObject*, char32_t& Key) { Funcoes::pSetFocus(this, Key); }

// ---------------------------------------------------------------- filters

void TfmAtendePed::EdtCodCliChange(TObject*) {
  EdtNomeCli->SetText(Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", Trim(EdtCodCli->Text())));
}

void TfmAtendePed::EdtDepositoChange(TObject*) {
  EdtDescDep->SetText(Funcoes::consulta::Descricao("DEPOSITO", "DESCRICAO", "CODIGO", Trim(EdtDeposito->Text())));
}

void TfmAtendePed::PqCodigoFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  if (pq == PqCliente)
    EdtCodCli->SetText(pq->RetornoPesquisa("CODCLI").AsString());
  else
    EdtDeposito->SetText(pq->RetornoPesquisa("CODIGO").AsString());
}

void TfmAtendePed::PqListaFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  TEdit* edit = pq == PqRepresenta ? EdtCodRep : EdtCodPro;
  const String codigo = pq->RetornoPesquisa(pq == PqRepresenta ? "CODREP" : "CODIGO").AsString();
  if (Trim(codigo).empty()) return;
  const String item = Funcoes::TextoSQL(codigo);
  edit->SetText(Trim(edit->Text()).empty() ? item : edit->Text() + "," + item);
}

void TfmAtendePed::LimpaListaClick(TObject* Sender) {
  auto* b = dynamic_cast<TControl*>(Sender);
  if (auto* e = b ? dynamic_cast<TEdit*>(FindComponent(b->Hint())) : nullptr) e->SetText("");
}

void TfmAtendePed::SpeedButton10Click(TObject*) { PainelFiltros->SetVisible(!PainelFiltros->Visible()); }

void TfmAtendePed::BitBtn3Click(TObject*) { Close(); }

bool TfmAtendePed::DepositoValido() {
  if (!Trim(EdtDeposito->Text()).empty()) return true;
  Mensagem("Depósito inválido.", MB_ICONINFORMATION);
  SetActiveControl(EdtDeposito);
  return false;
}

// ---------------------------------------------------------------- the order list

void TfmAtendePed::bntConsultaClick(TObject*) {
  DBGrid1->SetDestacarLinha(false);
  DBGrid2->SetDestacarLinha(false);
  if (!DepositoValido()) return;
  const String dep = Trim(EdtDeposito->Text());
  TbDados->Tag = 1;
  EsperaAtende espera(this);
  struct Restaura {
    TClientDataSet* t;
    ~Restaura() { t->Tag = 0; }
  } restaura{TbDados};
  TbDados->EmptyDataSet();
  TbDados->SetFiltered(false);
  TbDados->SetFilter("");
  TbDados->SetIndexFieldNames("");
  double totQtde = 0, totValor = 0, totRes = 0, totValRes = 0;

  auto data = [](TVXDateEdit* e) { return Variant::FromDate(Trunc(e->Date())); };
  Parametros p{{"EMI1", data(EdtEmiIni)}, {"EMI2", data(EdtEmiFim)}, {"FAT1", data(DtFatIni)},
               {"FAT2", data(DtFatFim)}, {"ENT1", data(dtInicio)}, {"ENT2", data(dtFim)},
               {"QMIN", Funcoes::consulta::NumeroTexto(EdtQtdeDe->Text())}};
  String itens = "I.DT_ENTREGA BETWEEN :ENT1 AND :ENT2";
  itens += " " + Funcoes::consulta::CondicaoEm("I.CODIGO", "PRO", Funcoes::consulta::CodigosDaLista(EdtCodPro->Text()), p);
  String onde = "P.DT_EMISSAO BETWEEN :EMI1 AND :EMI2 AND P.DT_FATURA BETWEEN :FAT1 AND :FAT2";
  if (!Trim(EdtCodCli->Text()).empty()) {
    onde += " AND P.CODCLI = :CLI";
    p.emplace_back("CLI", Trim(EdtCodCli->Text()));
  }
  onde += " " + Funcoes::consulta::CondicaoEm("P.CODREP", "REP", Funcoes::consulta::CodigosDaLista(EdtCodRep->Text()), p);
  std::vector<String> pedidos;
  for (auto& n : Funcoes::consulta::CodigosDaLista(EdtPedidos->Text())) pedidos.push_back(Trim(n));
  onde += " " + Funcoes::consulta::CondicaoEm("P.NUMERO", "PED", pedidos, p);
  const int com = rdgFiltro->ItemIndex(), fin = rgFinanc->ItemIndex(), cli = rgCliente->ItemIndex();
  if (com == 1) onde += " AND P.BLOQUEIO = '1'";
  if (com == 2) onde += " AND P.BLOQUEIO = '0'";
  if (fin == 1) onde += " AND P.FINANCEIRO = '1'";
  if (fin == 2) onde += " AND P.FINANCEIRO = '0'";
  if (cli == 1) onde += " AND E.BLOQUEIO = 'S'";
  if (cli == 2) onde += " AND E.BLOQUEIO = 'N'";
  if (cli == 3) {
    onde += " AND NOT EXISTS (SELECT 1 FROM " + TA("RECEBER") +
            " RC WHERE RC.CODCLI = P.CODCLI AND RC.STATUS = 'N' AND RC.DT_VENCTO < :HOJE AND "
            "COALESCE(RC.VALOR2, 0) - COALESCE(RC.DESCONTO, 0) + COALESCE(RC.JUROS, 0) - COALESCE(RC.VAL_DEV, 0) - "
            "COALESCE(RC.VALOR_PAGO, 0) > 0)";
    p.emplace_back("HOJE", Variant::FromDate(Date()));
  }
  const String sql =
      "SELECT P.NUMERO, P.PROGRAMACAO, P.PGTO, P.PERIODO, P.RIS, P.PED_CLI, P.DT_EMISSAO, P.DT_FATURA, P.ENTREGA, "
      "P.CODCLI, E.NOME, E.CNPJ, CI.COD_EST, R.NOME, T.NOME, P.FATURA, P.OBS, E.OBS, P4.OBS_PRODUCAO, "
      "S.QTDE, S.QTDE_TOTAL, S.VALOR_BRU, P.PER_DESC, S.VALOR_LIQ, S.QTDE_F, P.BLOQUEIO, P.FINANCEIRO FROM " +
      TA("PEDIDO") + " P INNER JOIN " + TA("ENTIDADE") + " E ON E.CODCLI = P.CODCLI INNER JOIN (SELECT I.NUMERO, "
      "SUM(I.QTDE) QTDE, SUM(I.QTDE * I.PRECO) VALOR_BRU, SUM((I.QTDE + I.QTDE_F) * I.PRECO) VALOR_LIQ, "
      "SUM(I.QTDE + I.QTDE_F) QTDE_TOTAL, SUM(I.QTDE_F) QTDE_F FROM " + TA("PED_ITEN") +
      " I WHERE I.QTDE + I.QTDE_F > 0 AND " + itens + " GROUP BY I.NUMERO HAVING SUM(I.QTDE) >= :QMIN) S "
      "ON S.NUMERO = P.NUMERO LEFT JOIN " + TA("REPRESEN") + " R ON R.CODREP = P.CODREP LEFT JOIN " + TA("TABTRAN") +
      " T ON T.CODIGO = P.TAB_TRANS LEFT JOIN " + TA("CADCEP") + " CE ON CE.CEP = E.CEP LEFT JOIN " + TA("CIDADE") +
      " CI ON CI.COD_CID = CE.COD_CID LEFT JOIN " + TA("PEDIDO4") + " P4 ON P4.NUMERO = P.NUMERO WHERE " + onde;
  const auto linhas = Abre(sql, p);

  // What the deposit holds for every order listed: every item row of those orders.
  Disponibilidade disp;
  disp.Carrega(dep, {});
  struct Item {
    String cod, cor, tam, tipo;
    double qtde, preco;
  };
  std::map<String, std::vector<Item>> itensPedido;
  std::set<String> numeros;
  for (auto& l : linhas) numeros.insert(Texto(l[0]));
  for (auto& r : Abre("SELECT NUMERO, CODIGO, COR, TAM, TIPO, SUM(QTDE), MAX(PRECO) FROM " + TA("PED_ITEN") +
                          " WHERE QTDE + QTDE_F > 0 GROUP BY NUMERO, CODIGO, COR, TAM, TIPO"))
    if (numeros.count(Texto(r[0])))
      itensPedido[Texto(r[0])].push_back({Texto(r[1]), Texto(r[2]), Texto(r[3]), Texto(r[4]), Numero(r[5]), Numero(r[6])});

  const int visualiza = RgVisualiza->ItemIndex();
  for (auto& l : linhas) {
    const String num = Texto(l[0]);
    double qtdeItens = 0, servido = 0, reservadoProprio = 0, necessidade = 0, valorAtend = 0;
    double resLib = 0, resNaoLib = 0;
    for (auto& i : itensPedido[num]) {
      const ChavePed k{num, i.cod, i.cor, i.tam};
      const double estoque = disp.Estoque(i.cod, i.cor, i.tam, i.tipo);
      const double resProprio = Disponibilidade::Em(disp.reserva, k);
      const double expOutros = disp.ExpedidoOutrosD(num, i.cod, i.cor, i.tam);
      const double resOutrosD = Disponibilidade::Em(disp.reservaTotalD, ChaveTam{i.cod, i.cor, i.tam}) -
                                Disponibilidade::Em(disp.reservaD, k);
      const double falta = i.qtde - resProprio;
      const double disponivel = estoque + Disponibilidade::Em(disp.expedido, k) + expOutros - resOutrosD -
                                Disponibilidade::Em(disp.reservaD, k);
      if (falta > 0) servido += falta > disponivel ? disponivel : falta;
      const double lacuna = estoque + expOutros + Disponibilidade::Em(disp.expedidoD, k) -
                            Disponibilidade::Em(disp.reservaTotalD, ChaveTam{i.cod, i.cor, i.tam}) - falta;
      if (lacuna < 0) necessidade += lacuna;
      qtdeItens += i.qtde;
      reservadoProprio += resProprio;
      valorAtend += resProprio * i.preco;
      resLib += Disponibilidade::Em(disp.reservaLib, k);
      resNaoLib += Disponibilidade::Em(disp.reservaNaoLib, k);
    }
    const double qtdeRes = Disponibilidade::Em(disp.reservaPedido, num);
    if ((visualiza == 1 && !(qtdeRes > 0)) || (visualiza == 2 && !(resLib > 0)) ||
        (visualiza == 3 && !(resNaoLib > 0)) || (visualiza == 4 && qtdeRes != 0))
      continue;
    const double qtde = Numero(l[19]), qtdeTotal = Numero(l[20]), bruto = Numero(l[21]), desc = Numero(l[22]);
    const double qtdeF = Numero(l[24]);
    const double valor = Arredonda2(bruto - bruto * desc / 100);
    const double valorReservado = Arredonda2(valorAtend - valorAtend * desc / 100);
    TbDados->Append();
    auto f = [this](const char* c) { return TbDados->FieldByName(c); };
    f("ATENDER")->SetAsString(Trim(Texto(l[1])).empty() ? "N" : "S");
    f("PROGRAMACAO")->SetAsString(Texto(l[1]));
    f("NUMERO")->SetAsString(num);
    f("PGTO")->SetAsString(Texto(l[2]));
    f("PERIODO")->SetAsString(Texto(l[3]));
    f("RIS")->SetAsString(Texto(l[4]));
    f("PED_CLI")->SetAsString(Texto(l[5]));
    for (auto [c, i] : {std::pair{"DT_EMISSAO", 6}, {"DT_FATURA", 7}, {"DT_ENTREGA", 8}})
      if (!l[i].IsNull()) f(c)->SetAsDateTime(l[i].AsDateTime());
    f("CODCLI")->SetAsString(Texto(l[9]));
    f("NOME")->SetAsString(Texto(l[10]));
    f("CNPJ")->SetAsString(Texto(l[11]));
    f("UF")->SetAsString(Texto(l[12]));
    f("REPRESENTANTE")->SetAsString(Texto(l[13]));
    f("TRANSPORTADORA")->SetAsString(Texto(l[14]));
    f("INDICE")->SetAsFloat(Numero(l[15]));
    f("OBS")->SetAsString(Texto(l[16]));
    f("OBS_COMERCIAL")->SetAsString(Texto(l[17]));
    f("OBS_PRODUCAO")->SetAsString(Texto(l[18]));
    f("QTDE")->SetAsFloat(Arredonda2(qtde));
    f("QTDE_TOTAL")->SetAsFloat(Arredonda2(qtdeTotal));
    f("VALOR_BRU")->SetAsFloat(Arredonda2(bruto));
    f("PER_DESC")->SetAsFloat(desc);
    f("VALOR")->SetAsFloat(valor);
    f("VALOR_LIQ")->SetAsFloat(Arredonda2(Numero(l[23])));
    f("QTDE_RES")->SetAsFloat(Arredonda2(qtdeRes));
    f("VALOR_ATEND")->SetAsFloat(valorReservado);
    f("QTDE_FALTA")->SetAsFloat(Arredonda2(qtde - qtdeRes));
    f("PERC_ATEND")->SetAsFloat(Percentual(qtdeRes, qtde));
    f("PERC_ATEND_FAT")->SetAsFloat(Percentual(qtdeF, qtde + qtdeF));
    f("CAPACIDADE")->SetAsFloat(Percentual(servido + reservadoProprio, qtdeItens));
    f("QTDE_NECES")->SetAsFloat(Arredonda2(necessidade));
    f("QTDE_EXP")->SetAsFloat(Arredonda2(Disponibilidade::Em(disp.expedidoPedido, num)));
    f("COMERCIAL")->SetAsString(Situacao(Texto(l[25])));
    f("FINANCEIRO")->SetAsString(Situacao(Texto(l[26])));
    TbDados->Post();
    totQtde += qtde;
    totValor += valor;
    totRes += qtdeRes;
    totValRes += valorReservado;
    if (RgReserva->ItemIndex() == 2) {
      TbDados->Tag = 0;
      try {
        CarregaItensPedido();
      } catch (...) {
        TbDados->Tag = 1;
        throw;
      }
      TbDados->Tag = 1;
    }
  }
  EdtTotPedido->SetText(Dinheiro(totQtde));
  EdtValTotPedido->SetText(Dinheiro(totValor));
  EdtTotReserva->SetText(Dinheiro(totRes));
  EdtValTotReserva->SetText(Dinheiro(totValRes));
  const double perc = Funcoes::consulta::NumeroTexto(EdtPercAtende->Text());
  if (perc > 0) {
    TbDados->SetFilter("CAPACIDADE >= " + StringReplace(FormatFloat("0.00", perc), ",", "."));
    TbDados->SetFiltered(true);
  }
  TbDados->SetIndexFieldNames("DT_ENTREGA");
  TbDados->First();
  TbDados->Tag = 0;
  CarregaItensPedido();
}

// A double click on the delivery date changes the order's delivery date.
void TfmAtendePed::DBGrid1DblClick(TObject*) {
  if (TbDados->IsEmpty()) return;
  TField* campo = DBGrid1->SelectedField();
  if (!campo || UpperCase(campo->FieldName()) != "DT_ENTREGA") return;
  if (!Funcoes::Acessa(ClassName(), 'A', "1")) return;
  String valor = FormatDateTime("dd/mm/yyyy", TbDados->FieldByName("DT_ENTREGA")->AsDateTime());
  if (!Funcoes::InputBoxData("Alteração do Pedido", "Data de Entrega", valor)) return;
  const TDateTime data = StrToDate(valor);
  const String numero = Pedido();
  {
    TVXOperacao op(*Tabela->IBDatabase);
    Executa("UPDATE " + TA("PEDIDO") + " SET ENTREGA = :D WHERE NUMERO = :N", {{"D", Variant::FromDate(data)}, {"N", numero}});
    Executa("UPDATE " + TA("PED_ITEN") + " SET DT_ENTREGA = :D WHERE NUMERO = :N",
            {{"D", Variant::FromDate(data)}, {"N", numero}});
  }
  TbDados->Tag = 1;
  TbDados->Edit();
  TbDados->FieldByName("DT_ENTREGA")->SetAsDateTime(data);
  TbDados->Post();
  TbDados->Tag = 0;
}

// ---------------------------------------------------------------- the items of the current order

void TfmAtendePed::CarregaItensPedido() {
  TbItens->DisableControls();
  struct Reabilita {
    TClientDataSet* t;
    ~Reabilita() { t->EnableControls(); }
  } reabilita{TbItens};
  TbItens->EmptyDataSet();
  TbItens->SetFiltered(false);
  TbItens->SetIndexFieldNames("Codigo;Cor");
  if (TbDados->IsEmpty()) return;
  const String num = Pedido(), dep = Trim(EdtDeposito->Text());
  auto data = [](TVXDateEdit* e) { return Variant::FromDate(Trunc(e->Date())); };
  Parametros p{{"NUM", num}, {"ENT1", data(dtInicio)}, {"ENT2", data(dtFim)}};
  const String produtos =
      Funcoes::consulta::CondicaoEm("I.CODIGO", "PRO", Funcoes::consulta::CodigosDaLista(EdtCodPro->Text()), p);
  const auto linhas = Abre(
      "SELECT I.CODIGO, I.COR, I.TAM, I.TIPO, SUM(I.QTDE), SUM(I.QTDE * I.PRECO), SUM(I.QTDE_F), MIN(I.DT_ENTREGA), "
      "MAX(PR.DESCRICAO), MAX(M.DESCRICAO), MAX(CC.DESCRICAO) FROM " + TA("PED_ITEN") + " I LEFT JOIN " +
      TA("PRODUTO") + " PR ON PR.CODIGO = I.CODIGO LEFT JOIN " + TA("MATERIAL") + " M ON M.CODIGO = I.CODIGO "
      "LEFT JOIN " + TA("CADCOR") + " CC ON CC.COR = I.COR WHERE I.NUMERO = :NUM AND I.QTDE > 0 AND "
      "I.DT_ENTREGA BETWEEN :ENT1 AND :ENT2 " + produtos + " GROUP BY I.CODIGO, I.COR, I.TAM, I.TIPO "
      "ORDER BY I.CODIGO, I.COR",
      p);
  std::vector<String> codigos;
  for (auto& l : linhas) codigos.push_back(Texto(l[0]));
  Disponibilidade disp;
  if (!codigos.empty()) disp.Carrega(dep, codigos);
  // Production orders and the dye house, per code, colour (and size for production).
  std::map<ChaveTam, double> producao;
  std::map<std::pair<String, String>, double> tinturaria;
  if (!codigos.empty()) {
    Parametros pc;
    const String em = Funcoes::consulta::CondicaoEm("O.CODIGO", "C", codigos, pc);
    for (auto& r : Abre("SELECT O.CODIGO, OI.COR, OI.TAM, SUM(OI.QTDE) FROM " + TA("OF1") + " O INNER JOIN " +
                            TA("OF_ITEN") + " OI ON OI.NUMERO = O.NUMERO WHERE OI.QTDE > 0 " + em +
                            " GROUP BY O.CODIGO, OI.COR, OI.TAM", pc))
      producao[{Texto(r[0]), Texto(r[1]), Texto(r[2])}] = Numero(r[3]);
    Parametros pt;
    const String emT = Funcoes::consulta::CondicaoEm("TI.CODIGO2", "C", codigos, pt);
    for (auto& r : Abre("SELECT TI.CODIGO2, TI.COR, SUM(TI.PESO_LIQUIDO - TI.PESO_RETORNO) FROM " + TA("TINTUR") +
                            " TT INNER JOIN " + TA("TINTUR_ITEN") + " TI ON TI.NUMERO = TT.NUMERO WHERE "
                            "COALESCE(TI.SITUACAO, '') <> 'B' " + emT + " GROUP BY TI.CODIGO2, TI.COR", pt))
      tinturaria[{Texto(r[0]), Texto(r[1])}] = Numero(r[2]);
  }
  std::set<std::pair<String, String>> comTinturaria;
  for (auto& l : linhas) {
    const String cod = Texto(l[0]), cor = Texto(l[1]), tam = Texto(l[2]), tipo = Texto(l[3]);
    const ChavePed k{num, cod, cor, tam};
    const double qtde = Numero(l[4]), valor = Numero(l[5]), qtdeF = Numero(l[6]);
    const double estoque = disp.Estoque(cod, cor, tam, tipo);
    const double expedicao = Disponibilidade::Em(disp.expedido, k);
    const double expedicaoPedido = disp.ExpedidoOutrosD(num, cod, cor, tam);
    const double reservaD = Disponibilidade::Em(disp.reservaD, k);
    const double reservaOutros = Disponibilidade::Em(disp.reservaTotalD, ChaveTam{cod, cor, tam}) - reservaD;
    const double atendida = Disponibilidade::Em(disp.reserva, k);
    double terceiros = Disponibilidade::Em(producao, ChaveTam{cod, cor, tam});
    if (comTinturaria.insert({cod, cor}).second) terceiros += Disponibilidade::Em(tinturaria, std::make_pair(cod, cor));
    const double nec = Arredonda2(estoque + expedicao + expedicaoPedido - reservaOutros - reservaD - (qtde - atendida));
    if (TbItens->Locate("Codigo;Cor", std::vector<Variant>{Variant(cod), Variant(cor)})) {
      auto f = [this](const char* c) { return TbItens->FieldByName(c); };
      TbItens->Edit();
      f("Qtde_Ped")->SetAsFloat(f("Qtde_Ped")->AsFloat() + qtde);
      f("Qtde_F")->SetAsFloat(f("Qtde_F")->AsFloat() + qtdeF);
      f("Qtde_Est")->SetAsFloat(f("Qtde_Est")->AsFloat() + estoque);
      f("Qtde_Exp")->SetAsFloat(f("Qtde_Exp")->AsFloat() + expedicao);
      f("Qtde_Res")->SetAsFloat(f("Qtde_Res")->AsFloat() + reservaOutros);
      f("Qtde_Ter")->SetAsFloat(f("Qtde_Ter")->AsFloat() + terceiros);
      f("Qtde_Ate")->SetAsFloat(f("Qtde_Ate")->AsFloat() + atendida);
      f("Valor")->SetAsFloat(f("Valor")->AsFloat() + valor);
      f("Saldo")->SetAsFloat(Arredonda2(f("Saldo")->AsFloat() + estoque - reservaOutros));
      if (nec < 0) f("Qtde_Nec")->SetAsFloat(f("Qtde_Nec")->AsFloat() + nec);
      TbItens->Post();
    } else {
      TbItens->Append();
      auto f = [this](const char* c) { return TbItens->FieldByName(c); };
      f("Pedido")->SetAsString(num);
      f("Codigo")->SetAsString(cod);
      f("Cor")->SetAsString(cor);
      f("Tipo")->SetAsString(tipo);
      f("Descricao")->SetAsString(tipo == "M" ? Texto(l[9]) : Texto(l[8]));
      f("DescCor")->SetAsString(Texto(l[10]));
      f("Qtde_Ped")->SetAsFloat(qtde);
      f("Qtde_F")->SetAsFloat(qtdeF);
      f("Qtde_Est")->SetAsFloat(estoque);
      f("Qtde_Exp")->SetAsFloat(expedicao);
      f("Qtde_Res")->SetAsFloat(reservaOutros);
      f("Qtde_Ter")->SetAsFloat(terceiros);
      f("Qtde_Ate")->SetAsFloat(atendida);
      f("Valor")->SetAsFloat(valor);
      f("Saldo")->SetAsFloat(Arredonda2(estoque - reservaOutros));
      f("Qtde_Nec")->SetAsFloat(nec < 0 ? nec : 0);
      if (!l[7].IsNull()) f("Dt_Entrega")->SetAsDateTime(l[7].AsDateTime());
      TbItens->Post();
    }
  }
  if (RgReserva->ItemIndex() == 1) {
    MontaCapacidade();
    double soma = 0;
    for (TbCapacidade->First(); !TbCapacidade->Eof(); TbCapacidade->Next())
      soma += TbCapacidade->FieldByName("Valor")->AsFloat();
    const int tag = TbDados->Tag;
    TbDados->Tag = 1;
    TbDados->Edit();
    TbDados->FieldByName("CAPACIDADE")->SetAsFloat(Percentual(soma, TbDados->FieldByName("VALOR_BRU")->AsFloat()));
    TbDados->FieldByName("PERC_ATEND")->SetAsFloat(
        Percentual(TbDados->FieldByName("VALOR_ATEND")->AsFloat(), TbDados->FieldByName("VALOR")->AsFloat()));
    TbDados->Post();
    TbDados->Tag = tag;
  } else if (RgReserva->ItemIndex() == 2) {
    double soma = 0;
    for (TbItens->First(); !TbItens->Eof();) {
      if (TbItens->FieldByName("Qtde_Nec")->AsFloat() < 0) {
        TbItens->Delete();
      } else {
        soma += TbItens->FieldByName("Qtde_Ped")->AsFloat();
        TbItens->Next();
      }
    }
    const int tag = TbDados->Tag;
    TbDados->Tag = 1;
    if (TbItens->IsEmpty()) {
      TbDados->Delete();
    } else {
      TbDados->Edit();
      TbDados->FieldByName("CAPACIDADE")->SetAsFloat(Percentual(soma, TbDados->FieldByName("QTDE")->AsFloat()));
      TbDados->Post();
    }
    TbDados->Tag = tag;
  }
  TbItens->First();
}

// Per product code, the value of the codes none of whose colours is short (walked in code and colour order).
void TfmAtendePed::MontaCapacidade() {
  TbCapacidade->EmptyDataSet();
  String falta;
  bool temFalta = false;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const String cod = TbItens->FieldByName("Codigo")->AsString();
    if (TbItens->FieldByName("Qtde_Nec")->AsFloat() < 0) {
      falta = cod;
      temFalta = true;
      if (TbCapacidade->Locate("Codigo", Variant(cod))) TbCapacidade->Delete();
    } else if (!temFalta || cod != falta) {
      if (TbCapacidade->Locate("Codigo", Variant(cod))) {
        TbCapacidade->Edit();
        TbCapacidade->FieldByName("Valor")->SetAsFloat(TbCapacidade->FieldByName("Valor")->AsFloat() +
                                                       TbItens->FieldByName("Valor")->AsFloat());
      } else {
        TbCapacidade->Append();
        TbCapacidade->FieldByName("Codigo")->SetAsString(cod);
        TbCapacidade->FieldByName("Valor")->SetAsFloat(TbItens->FieldByName("Valor")->AsFloat());
        TbCapacidade->FieldByName("Reservar")->SetAsString("N");
        temFalta = false;
      }
      TbCapacidade->Post();
    }
  }
}

void TfmAtendePed::PageControl2Change(TObject*) {
  if (PageControl2->ActivePage() == tsItens) AtualizaTotais();
}

void TfmAtendePed::AtualizaTotais() {
  for (TEdit* e : {EdtQtdePedido, EdtValorPedido, EdtSaldoQtdePedido, EdtSaldoValorPedido, EdtQtdeReserva,
                   EdtValorReserva, EdtSaldoCredito, EdtQtdePend, EdtValorPend})
    e->SetText(Dinheiro(0));
  if (TbDados->IsEmpty()) return;
  {
    TFatCliente credito(*Tabela->IBDatabase);
    credito.Codcli = TbDados->FieldByName("CODCLI")->AsString();
    credito.LimiteCredito("");
    EdtSaldoCredito->SetText(Dinheiro(credito.VlrLimite - credito.VlrEmAberto()));
  }
  const String num = Pedido();
  double qPed = 0, vPed = 0, qPend = 0, vPend = 0, qSaldo = 0, vSaldo = 0, qRes = 0, vRes = 0;
  for (auto& r : Abre("SELECT I.QTDE, COALESCE(I.QTDE_F, 0), COALESCE(I.QTDE_CANC, 0), I.PRECO, (SELECT SUM(R.QTDE) FROM " +
                          TA("PED_RESERVA") + " R WHERE R.NUMERO = I.NUMERO AND R.CODIGO = I.CODIGO AND R.COR = I.COR "
                          "AND R.TAM = I.TAM AND R.QTDE > 0) FROM " + TA("PED_ITEN") + " I WHERE I.NUMERO = :NUM",
                      {{"NUM", num}})) {
    const double q = Numero(r[0]), preco = Numero(r[3]), res = Numero(r[4]);
    const double total = q + Numero(r[1]) + Numero(r[2]);
    qPed += total;
    vPed += total * preco;
    qPend += q;
    vPend += q * preco;
    qSaldo += q - res;
    vSaldo += (q - res) * preco;
    qRes += res;
    vRes += res * preco;
  }
  const double d = TbDados->FieldByName("PER_DESC")->AsFloat() / 100;
  EdtQtdePedido->SetText(Dinheiro(qPed));
  EdtValorPedido->SetText(Dinheiro(vPed - vPed * d));
  EdtQtdePend->SetText(Dinheiro(qPend));
  EdtValorPend->SetText(Dinheiro(vPend - vPend * d));
  EdtSaldoQtdePedido->SetText(Dinheiro(qSaldo));
  EdtSaldoValorPedido->SetText(Dinheiro(vSaldo - vSaldo * d));
  EdtQtdeReserva->SetText(Dinheiro(qRes));
  EdtValorReserva->SetText(Dinheiro(vRes - vRes * d));
}

// ---------------------------------------------------------------- reservation

namespace {

// Runs one writing command as one operation; a failure shows the error and leaves the data as it was.
template <class F>
bool ComandoAtende(TfmAtendePed* tela, F&& passos) {
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    passos();
    return true;
  } catch (const EAbort&) {
    return false;
  } catch (const Exception& e) {
    Application->MessageBox(e.what(), tela->Caption(), MB_ICONERROR);
    return false;
  }
}

}  // namespace

void TfmAtendePed::AvisaAtraso() {
  if (Funcoes::DuplicatasVencidas(TbDados->FieldByName("CODCLI")->AsString()))
    Mensagem("Cliente com duplicatas em atraso.", MB_ICONWARNING);
}

bool TfmAtendePed::ReservarItem(bool parcial, bool minimo, bool log) {
  const String num = Pedido(), dep = Trim(EdtDeposito->Text());
  const String cod = TbItens->FieldByName("Codigo")->AsString(), cor = TbItens->FieldByName("Cor")->AsString();
  String outro;
  const double q = atendimento::ReservaItem({num, cod, cor, dep, TbItens->FieldByName("Qtde_Nec")->AsFloat()}, parcial,
                                            minimo, outro);
  if (!outro.empty()) {
    Mensagem("Item já reservado no depósito " + outro + ", para reservar no depósito " + dep +
                 " é necessário excluir a reserva anterior.",
             MB_ICONINFORMATION);
    fim_ = true;
    return false;
  }
  TbItens->Edit();
  TbItens->FieldByName("Qtde_Ate")->SetAsFloat(q);
  TbItens->Post();
  if (log)
    Funcoes::GeraLog(kTela, "RESERVA EFETUADA PEDIDO " + num + " CODIGO " + cod + " COR " + cor,
                     Funcoes::oplMovimentacao, num, this);
  Tabela->IBDatabase->CommitRetaining();
  return true;
}

void TfmAtendePed::RemoverReservarItem(bool log) {
  const String num = Pedido();
  const String cod = TbItens->FieldByName("Codigo")->AsString(), cor = TbItens->FieldByName("Cor")->AsString();
  atendimento::RemoveReservaItem(num, cod, cor);
  TbItens->Edit();
  TbItens->FieldByName("Qtde_Ate")->SetAsFloat(0);
  TbItens->Post();
  if (log)
    Funcoes::GeraLog(kTela, "RESERVA EXCLUIDA PEDIDO " + num + " CODIGO " + cod + " COR " + cor,
                     Funcoes::oplExclusao, num, this);
  Tabela->IBDatabase->CommitRetaining();
}

void TfmAtendePed::ReservaPedido() {
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next())
    if (!ReservarItem(true, false, false)) return;
}

void TfmAtendePed::REservaPedidoCompleto() {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) {
    fim_ = true;
    return;
  }
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next())
    if (!ReservarItem(false, false, false)) return;
  AtualizaTotais();
  Funcoes::GeraLog(kTela, "RESERVA GRADE COMPLETA EFETUADA PEDIDO " + Pedido(), Funcoes::oplMovimentacao, Pedido(), this);
}

double TfmAtendePed::PercPrzEntrega(const String& numero) {
  const String periodo = Funcoes::consulta::Primeiro("SELECT PERIODO FROM " + TA("PEDIDO") + " WHERE NUMERO = :N",
                                                     {{"N", numero}});
  auto janelas = Abre("SELECT DT_INICIO, DT_FIM, PERC FROM " + TA("PRZ_ITEM") + " WHERE PRAZO = :P", {{"P", periodo}});
  if (janelas.empty()) return 0;
  String texto = FormatDateTime("dd/mm/yyyy", Date());
  if (!Funcoes::InputBoxData(Caption(), "Informe a data de entrega", texto)) {
    fim_ = true;
    return 0;
  }
  TDateTime data;
  if (!TryStrToDate(texto, data)) {
    Mensagem("Data inválida.", MB_ICONINFORMATION);
    fim_ = true;
    return 0;
  }
  for (auto& j : janelas)
    if (!j[0].IsNull() && !j[1].IsNull() && Trunc(j[0].AsDateTime()) <= Trunc(data) &&
        Trunc(data) <= Trunc(j[1].AsDateTime()))
      return Arredonda2(Numero(j[2]));
  return 0;
}

bool TfmAtendePed::ReservaPedidoEntrega() {
  MontaCapacidade();
  const double bruto = TbDados->FieldByName("VALOR_BRU")->AsFloat();
  const double minimo = Tabela->tbEmpresa->FieldByName("EMP_VAL_NOTA")->AsFloat();
  const double p = PercPrzEntrega(Pedido());
  if (fim_) return false;
  double total = 0, alcancado = 0;
  for (TbCapacidade->First(); !TbCapacidade->Eof(); TbCapacidade->Next()) {
    total += TbCapacidade->FieldByName("Valor")->AsFloat();
    const bool escolhe = alcancado < p || total < minimo || (p == 0 && minimo == 0);
    TbCapacidade->Edit();
    TbCapacidade->FieldByName("Reservar")->SetAsString(escolhe ? "S" : "N");
    TbCapacidade->Post();
    if (escolhe) alcancado = bruto == 0 ? 0 : Arredonda2(total * 100 / bruto);
  }
  if (alcancado < p &&
      Mensagem("Percentual atendido " + FormatFloat("0.00", alcancado) + "% está abaixo do estipulado para o período " +
                   FormatFloat("0.00", p) + "%.\nDeseja continuar?",
               MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return false;
  const double liquido = total - total * TbDados->FieldByName("PER_DESC")->AsFloat() / 100;
  if (liquido < minimo &&
      Mensagem("Valor atendido R$" + FormatFloat("0.00", liquido) + " está abaixo do mínimo estipulado para pedidos R$" +
                   FormatFloat("0.00", minimo) + ".\nDeseja continuar?",
               MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return false;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    if (!TbCapacidade->Locate("Codigo", Variant(TbItens->FieldByName("Codigo")->AsString())) ||
        TbCapacidade->FieldByName("Reservar")->AsString() != "S")
      continue;
    if (!ReservarItem(true, false, false)) break;
  }
  return true;
}

bool TfmAtendePed::ReservaModo() {
  switch (RgReserva->ItemIndex()) {
    case 1: return ReservaPedidoEntrega();
    case 2: REservaPedidoCompleto(); return true;
    default: ReservaPedido(); return true;
  }
}

void TfmAtendePed::Reservar2Click(TObject*) {
  if (TbDados->IsEmpty() || TbItens->IsEmpty() || !DepositoValido()) return;
  AvisaAtraso();
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  fim_ = false;
  ComandoAtende(this, [&] { ReservarItem(true, false, true); });
  AtualizaTotais();
}

void TfmAtendePed::ReservarTodos1Click(TObject*) {
  if (TbDados->IsEmpty() || !DepositoValido()) return;
  AvisaAtraso();
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  fim_ = false;
  ComandoAtende(this, [&] {
    const bool ok = ReservaModo();
    AtualizaTotais();
    if (ok && !fim_)
      Funcoes::GeraLog(kTela, "RESERVA EFETUADA PEDIDO " + Pedido(), Funcoes::oplMovimentacao, Pedido(), this);
  });
}

void TfmAtendePed::Reservartodosdocdigoselecionado1Click(TObject*) {
  if (TbDados->IsEmpty() || TbItens->IsEmpty() || !DepositoValido()) return;
  AvisaAtraso();
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  const String filtro = TbItens->Filter(), indice = TbItens->IndexFieldNames();
  const bool filtrado = TbItens->Filtered();
  const String codigo = TbItens->FieldByName("Codigo")->AsString();
  fim_ = false;
  try {
    TbItens->SetFilter("Codigo = " + Funcoes::TextoSQL(codigo));
    TbItens->SetFiltered(true);
    ComandoAtende(this, [&] {
      const bool ok = ReservaModo();
      AtualizaTotais();
      if (ok && !fim_)
        Funcoes::GeraLog(kTela, "RESERVA EFETUADA PEDIDO " + Pedido(), Funcoes::oplMovimentacao, Pedido(), this);
    });
  } catch (...) {
    TbItens->SetFilter(filtro);
    TbItens->SetFiltered(filtrado);
    TbItens->SetIndexFieldNames(indice);
    throw;
  }
  TbItens->SetFilter(filtro);
  TbItens->SetFiltered(filtrado);
  TbItens->SetIndexFieldNames(indice);
}

void TfmAtendePed::ReservaQuantidademnima1Click(TObject*) {
  if (TbDados->IsEmpty() || !DepositoValido()) return;
  AvisaAtraso();
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  fim_ = false;
  ComandoAtende(this, [&] {
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next())
      if (!ReservarItem(true, true, false)) break;
    AtualizaTotais();
    Funcoes::GeraLog(kTela, "RESERVA QUANTIDADE MINIMA EFETUADA PEDIDO " + Pedido(), Funcoes::oplMovimentacao,
                     Pedido(), this);
  });
}

// The orders of the list marked to attend, by number (the walk may remove rows).
namespace {
std::vector<String> Selecionados(TClientDataSet* t) {
  std::vector<String> r;
  for (t->First(); !t->Eof(); t->Next())
    if (t->FieldByName("ATENDER")->AsString() == "S") r.push_back(t->FieldByName("NUMERO")->AsString());
  return r;
}
}  // namespace

void TfmAtendePed::BitBtn4Click(TObject*) {
  if (TbDados->IsEmpty()) return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  TbDados->Tag = 1;
  const auto numeros = Selecionados(TbDados);
  fim_ = false;
  ComandoAtende(this, [&] {
    for (const String& n : numeros) {
      if (fim_) break;
      if (!TbDados->Locate("NUMERO", Variant(n))) continue;
      CarregaItensPedido();
      if (!TbDados->Locate("NUMERO", Variant(n))) continue;
      const bool ok = ReservaModo();
      AtualizaTotais();
      if (ok && !fim_)
        Funcoes::GeraLog(kTela, "RESERVA POR DISTRIBUICAO EFETUADA PEDIDO " + n, Funcoes::oplMovimentacao, n, this);
    }
  });
  TbDados->Tag = 0;
  CarregaItensPedido();
}

void TfmAtendePed::Alterar1Click(TObject*) {
  if (TbDados->IsEmpty() || TbItens->IsEmpty()) return;
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (TbItens->FieldByName("Qtde_Exp")->AsFloat() > 0) {
    Application->MessageBox("Item com quantidade expedida. Impossível excluir reserva.", "Atendimento de Pedidos",
                            MB_ICONWARNING);
    return;
  }
  ComandoAtende(this, [&] { RemoverReservarItem(true); });
  AtualizaTotais();
}

// The grade of the current item's product in the order, changed in the grade dialog (its product fixed,
// no substitution); the list is not consulted again.
void TfmAtendePed::Alterartodos1Click(TObject*) {
  if (TbDados->IsEmpty() || TbItens->IsEmpty()) return;
  if (!Funcoes::Acessa(ClassName(), 'A', "1")) return;
  auto* d = new TFmVenAlteraGrade(Application);
  d->Prepara(Pedido(), TbItens->FieldByName("Codigo")->AsString(), EdtDeposito->Text(), "", "");
  d->ShowModal();
}

bool TfmAtendePed::ExcluiTodasReservas() {
  bool pulou = false;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    if (TbItens->FieldByName("Qtde_Exp")->AsFloat() > 0)
      pulou = true;
    else if (TbItens->FieldByName("Qtde_Ate")->AsFloat() > 0)
      RemoverReservarItem(false);
  }
  return pulou;
}

void TfmAtendePed::ExcluirTodos1Click(TObject*) {
  if (TbDados->IsEmpty()) return;
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  bool pulou = false;
  ComandoAtende(this, [&] {
    pulou = ExcluiTodasReservas();
    AtualizaTotais();
    Funcoes::GeraLog(kTela, "RESERVA EXCLUIDA PEDIDO " + Pedido(), Funcoes::oplExclusao, Pedido(), this);
  });
  if (pulou)
    Application->MessageBox("Algumas reservas não foram excluídas por terem quantidades expedidas.",
                            "Atendimento de Pedidos", MB_ICONWARNING);
}

void TfmAtendePed::ExcluirReserva1Click(TObject*) {
  if (TbDados->IsEmpty()) return;
  if (Mensagem("As reservas de todos pedidos selecionados serão excluídas. Deseja continuar?",
               MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  TbDados->Tag = 1;
  const String atual = Pedido();
  const auto numeros = Selecionados(TbDados);
  bool pulou = false;
  ComandoAtende(this, [&] {
    for (const String& n : numeros) {
      if (!TbDados->Locate("NUMERO", Variant(n))) continue;
      CarregaItensPedido();
      if (!TbDados->Locate("NUMERO", Variant(n))) continue;
      pulou = ExcluiTodasReservas() || pulou;
      Funcoes::GeraLog(kTela, "RESERVA EXCLUIDA PEDIDO " + n, Funcoes::oplExclusao, n, this);
    }
  });
  TbDados->Locate("NUMERO", Variant(atual));
  TbDados->Tag = 0;
  CarregaItensPedido();
  AtualizaTotais();
  if (pulou)
    Application->MessageBox("Algumas reservas não foram excluídas por terem quantidades expedidas.",
                            "Atendimento de Pedidos", MB_ICONWARNING);
}

void TfmAtendePed::Reservar1Click(TObject*) {
  if (TbDados->IsEmpty()) return;
  Funcoes::Carrega_Form("modSales", "TFmVenReservPed", "", false, false);
  auto* f = dynamic_cast<TForm*>(Application->FindComponent("FmVenReservPed"));
  if (!f) return;
  auto* dialogo = dynamic_cast<TFmVenReservPed*>(f);
  if (!dialogo) return;
  dialogo->sNumero = Pedido();
  dialogo->sDepositos = EdtDeposito->Text();
  dialogo->ShowModal();
  delete dialogo;
}

// ---------------------------------------------------------------- release to shipping

void TfmAtendePed::LiberarExpedio1Click(TObject*) {
  if (TbDados->IsEmpty()) return;
  if (Mensagem("Deseja liberar todos os pedidos selecionados para expedição?",
               MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  TbDados->Tag = 1;
  const String atual = Pedido();
  const auto numeros = Selecionados(TbDados);
  const bool ok = ComandoAtende(this, [&] {
    for (const String& n : numeros) {
      if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + TA("PED_RESERVA") + " WHERE NUMERO = :N", {{"N", n}}))
        Executa("UPDATE " + TA("PED_RESERVA") + " SET RESERVA = 1 WHERE NUMERO = :N", {{"N", n}});
      else
        Mensagem("Pedido " + n + " não será liberado pois não possui reserva.", MB_ICONINFORMATION);
    }
    Tabela->IBDatabase->CommitRetaining();
  });
  if (ok) Mensagem("Reservas liberadas para expedição.", MB_ICONINFORMATION);
  TbDados->Locate("NUMERO", Variant(atual));
  TbDados->Tag = 0;
  CarregaItensPedido();
}

// ---------------------------------------------------------------- the attendance report

namespace {

// Inserts a value into a fixed-width grid line at a 1-based position, the text after it moving right.
void InsereNaGrade(String& linha, const String& valor, int posicao) {
  std::string s = linha.c_str();
  const size_t at = size_t(posicao - 1);
  if (s.size() < at) s.append(at - s.size(), ' ');
  s.insert(at, valor.c_str());
  linha = String(s);
}

String Inteiro(double v) { return FormatFloat("0", v); }

}  // namespace

void TfmAtendePed::GeraGradeRelatorio() {
  const String num = Pedido(), dep = Trim(EdtDeposito->Text());
  const auto grupos = Abre(
      "SELECT I.CODIGO, I.COR, MAX(PR.DESCRICAO), MAX(CC.DESCRICAO), MAX(I.PRECO), MAX(PR.LOCAL), MAX(PR.CODIGO2), "
      "MAX(PR.IPI), MAX(PR.COLECAO), MAX(CO.DESCRICAO), MAX(PR.FAIXA), MAX(E.CEP), MAX(CI.NOME_CID), MAX(CI.COD_EST), "
      "MAX(E.NOME), MAX(E.CODCLI), MAX(I.TIPO) FROM " + TA("PED_ITEN") + " I INNER JOIN " + TA("PEDIDO") +
      " P ON P.NUMERO = I.NUMERO LEFT JOIN " + TA("ENTIDADE") + " E ON E.CODCLI = P.CODCLI LEFT JOIN " + TA("CADCEP") +
      " CE ON CE.CEP = E.CEP LEFT JOIN " + TA("CIDADE") + " CI ON CI.COD_CID = CE.COD_CID LEFT JOIN " + TA("PRODUTO") +
      " PR ON PR.CODIGO = I.CODIGO LEFT JOIN " + TA("CADCOR") + " CC ON CC.COR = I.COR LEFT JOIN " + TA("COLECAO") +
      " CO ON CO.CODIGO = PR.COLECAO WHERE I.NUMERO = :N GROUP BY I.CODIGO, I.COR HAVING SUM(I.QTDE) > 0 "
      "ORDER BY I.CODIGO, I.COR",
      {{"N", num}});
  if (grupos.empty()) return;
  auto obs = Abre("SELECT E.OBS, E.OBS_FINAN FROM " + TA("ENTIDADE") + " E WHERE E.CODCLI = :C",
                  {{"C", Texto(grupos[0][15])}}, 1);
  std::vector<String> codigos;
  for (auto& g : grupos) codigos.push_back(Texto(g[0]));
  Disponibilidade disp;
  disp.Carrega(dep, codigos);
  std::map<ChavePed, double> aberto;
  for (auto& r : Abre("SELECT CODIGO, COR, TAM, SUM(QTDE) FROM " + TA("PED_ITEN") +
                          " WHERE NUMERO = :N GROUP BY CODIGO, COR, TAM", {{"N", num}}))
    aberto[{num, Texto(r[0]), Texto(r[1]), Texto(r[2])}] = Numero(r[3]);
  for (auto& g : grupos) {
    const String cod = Texto(g[0]), cor = Texto(g[1]), tipo = Texto(g[16]);
    String tamanhos(59, ' '), quantidades(59, ' '), reservas(59, ' '), saldoReservas(59, ' '), estoques(59, ' '),
        saldos(59, ' '), necessaria(59, ' ');
    double tot = 0, totRes = 0, totSaldoRes = 0, totNec = 0;
    auto faixa = Abre("SELECT TAMANHO FROM " + TA("FAIXA_ITEN") + " WHERE FAIXA = :F ORDER BY POSICAO",
                      {{"F", Texto(g[10])}});
    int k = 0;
    for (auto& t : faixa) {
      const String tam = Texto(t[0]);
      const ChavePed ch{num, cod, cor, tam};
      const int pos = 1 + 5 * k;
      const double q = Disponibilidade::Em(aberto, ch);
      const double resD = Disponibilidade::Em(disp.reservaD, ch);
      const double resTodos = Disponibilidade::Em(disp.reserva, ch);
      const double resOutros = Disponibilidade::Em(disp.reservaTotalD, ChaveTam{cod, cor, tam}) - resD;
      const double est = disp.Estoque(cod, cor, tam, tipo);
      const double expProprio = Disponibilidade::Em(disp.expedido, ch);
      const double expOutros = disp.ExpedidoOutrosD(num, cod, cor, tam);
      const double resI = StrToFloatDef(Inteiro(resD), 0), qI = StrToFloatDef(Inteiro(q), 0);
      const double estI = StrToFloatDef(Inteiro(est - resOutros), 0);
      if (resI > 0) {
        InsereNaGrade(reservas, Inteiro(resI), pos);
        totRes += resI;
      }
      const double saldoRes = StrToFloatDef(Inteiro(resD - expProprio), 0);
      if (saldoRes > 0) {
        InsereNaGrade(saldoReservas, Inteiro(saldoRes), pos);
        totSaldoRes += saldoRes;
      }
      if (qI > 0) InsereNaGrade(quantidades, Inteiro(qI), pos);
      tot += qI;
      if (estI > 0) InsereNaGrade(estoques, Inteiro(estI), pos);
      InsereNaGrade(saldos, Inteiro(estI - qI), pos);
      InsereNaGrade(tamanhos, tam, pos);
      const double nec = Arredonda2(expProprio + est + expOutros - resOutros - resD - (q - resTodos));
      if (nec < 0) {
        InsereNaGrade(necessaria, FormatFloat("0", nec), 1 + 5 * (k + 1));
        totNec += nec;
      }
      ++k;
    }
    InsereNaGrade(quantidades, Inteiro(tot), 60);
    InsereNaGrade(tamanhos, "Total", 60);
    TbRel->Append();
    auto f = [this](const char* c) { return TbRel->FieldByName(c); };
    f("Numero")->SetAsString(num);
    f("Codigo")->SetAsString(cod);
    f("Cor")->SetAsString(cor);
    f("Descricao")->SetAsString(Texto(g[2]));
    f("DescCor")->SetAsString(Texto(g[3]));
    f("Preco")->SetAsFloat(Numero(g[4]));
    f("Local")->SetAsString(Texto(g[5]));
    f("Codigo2")->SetAsString(Texto(g[6]));
    f("Perc_IPI")->SetAsFloat(Numero(g[7]));
    f("Colecao")->SetAsString(Texto(g[8]));
    f("Desc_Colecao")->SetAsString(Texto(g[9]));
    f("CEP")->SetAsString(Texto(g[11]));
    f("Cidade")->SetAsString(Texto(g[12]));
    f("UF")->SetAsString(Texto(g[13]));
    f("Nome")->SetAsString(Texto(g[14]));
    f("CodCli")->SetAsString(Texto(g[15]));
    if (!obs.empty()) {
      f("Obs_Com")->SetAsString(Texto(obs[0][0]).substr(0, 4000));
      f("Obs_Fin")->SetAsString(Texto(obs[0][1]).substr(0, 4000));
    }
    f("Tamanhos")->SetAsString(tamanhos);
    f("Quantidades")->SetAsString(quantidades);
    f("Reservas")->SetAsString(reservas);
    f("SaldoReservas")->SetAsString(saldoReservas);
    f("Estoques")->SetAsString(estoques);
    f("Saldos")->SetAsString(saldos);
    f("Necessaria")->SetAsString(necessaria);
    f("Qtde_Tot")->SetAsFloat(tot);
    f("Qtde_Res")->SetAsFloat(totRes);
    f("Qtde_SaldoRes")->SetAsFloat(totSaldoRes);
    f("Qtde_Nec")->SetAsFloat(totNec);
    TbRel->Post();
  }
  TbRel->SetIndexFieldNames(RgOrdem->ItemIndex() == 1 ? "Numero;Local;Codigo;DescCor" : "Numero;Local;Codigo;Cor");
}

void TfmAtendePed::Imprime(int quais) {
  if (TbDados->IsEmpty()) return;
  const String atual = Pedido();
  TbDados->Tag = 1;
  struct Volta {
    TfmAtendePed* t;
    String n;
    ~Volta() {
      t->TbDados->Locate("NUMERO", Variant(n));
      t->TbDados->Tag = 0;
    }
  } volta{this, atual};
  TbRel->EmptyDataSet();
  TbRel->SetIndexFieldNames("");
  ComandoAtende(this, [&] {
    if (quais == 0) {
      GeraGradeRelatorio();
      Funcoes::GeraLog(kTela, "IMPRESSAO DO ATENDIMENTO", Funcoes::oplMovimentacao, "", this);
      return;
    }
    EsperaAtende espera(this);
    for (const String& n : quais == 2 ? Selecionados(TbDados) : std::vector<String>{}) {
      TbDados->Locate("NUMERO", Variant(n));
      GeraGradeRelatorio();
      Funcoes::GeraLog(kTela, "IMPRESSAO DO ATENDIMENTO", Funcoes::oplMovimentacao, n, this);
    }
    if (quais == 1) {
      std::vector<String> reservados;
      for (TbDados->First(); !TbDados->Eof(); TbDados->Next())
        if (TbDados->FieldByName("QTDE_RES")->AsFloat() > 0) reservados.push_back(Pedido());
      for (const String& n : reservados) {
        TbDados->Locate("NUMERO", Variant(n));
        GeraGradeRelatorio();
        Funcoes::GeraLog(kTela, "IMPRESSAO DO ATENDIMENTO", Funcoes::oplMovimentacao, n, this);
      }
    }
  });
  TbRel->First();
  Funcoes::Chama_Relatorio(prReport, prTxReport1, "WVenAtendePed", this, "", true, false, "", "", false, false, false);
}

void TfmAtendePed::BitBtn2Click(TObject*) { Imprime(0); }
void TfmAtendePed::N1Click(TObject*) { Imprime(1); }
void TfmAtendePed::NotasFiscais1Click(TObject*) { Imprime(2); }
