#include "CadPlanoOrca.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "Contabilidade.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TFmCadPlanoOrca,
          VX_MEMBERS(EdtDataIni, EdtDataFim, edtContClasse, edtDescContClasse, PqContClasse, CbAno, CbVisual, CbOrca,
                     CbAjus, CbRealizado, CbPrevisto, CbCompras, CbTitu, CbEmpresas, BitBtn1, BitBtn2, BitBtn3, BitBtn4,
                     TbCadOrca, TbCabe, TbAux, DBGridCad, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, CbAnoChange, edtContClasseChange, PqContClasseFechaPesquisa,
                          BitBtn1Click, BitBtn2Click, BitBtn3Click, BitBtn4Click, DBGridCadDrawColumnCell))

namespace {

TDateTime DataDe(TVXDateEdit* e) {
  TDateTime d = 0;
  TryStrToDate(Trim(e->Text()), d);
  return std::floor(d);
}

// The week of a date counted from the start Sunday: week 1 holds the start and the 7 days after it,
// week k the 7 days up to start + 7k.
int Semana(double data, double inicio) {
  const double w = (data - inicio) / 7.0;
  return w == std::floor(w) && w != 0 ? int(w) : int(std::floor(w)) + 1;
}

// One sum of a register kind: class, period key (month number, week number or the date's text),
// value.
struct TSoma {
  String classe, chave;
  double valor;
};

}  // namespace

TFmCadPlanoOrca::TFmCadPlanoOrca(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmCadPlanoOrca::BeforeDestruction() {
  liberando_ = true;
  TForm::BeforeDestruction();
}

void TFmCadPlanoOrca::FormCreate(TObject*) {
  const String ano = Copy(DateToStr(Date()), 7, 4);
  CbAno->SetItemIndex(CbAno->Items().IndexOf(ano));
  EdtDataIni->SetText("01/01/" + ano);
  EdtDataFim->SetText("31/12/" + ano);
  sEmpAtiva = Trim(Tabela->tbEmpresa->FieldByName("EMP_PAT")->AsString());
  for (const char* n : {"TbCadOrca", "TbCabe"}) {
    prReport->AddDataSet(n, dynamic_cast<TDataSet*>(FindComponent(n)));
    prTxReport->AddDataSet(n, dynamic_cast<TDataSet*>(FindComponent(n)));
  }
  TbCadOrca->AfterPost = [](TDataSet*) {};  // editing the grid writes nothing until "Gravar"
}

void TFmCadPlanoOrca::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TFmCadPlanoOrca::BitBtn4Click(TObject*) { Close(); }

void TFmCadPlanoOrca::CbAnoChange(TObject*) {
  if (CbAno->ItemIndex() < 0) return;
  EdtDataIni->SetText("01/01/" + CbAno->Text());
  EdtDataFim->SetText("31/12/" + CbAno->Text());
}

void TFmCadPlanoOrca::edtContClasseChange(TObject*) {
  if (liberando_) return;
  const String conta = edtContClasse->Text();
  edtDescContClasse->SetText(conta.empty() ? String()
                                           : Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("SUBGRUPO") +
                                                          " WHERE CONTA = :C",
                                                      {{"C", conta}}));
}

void TFmCadPlanoOrca::PqContClasseFechaPesquisa(TObject*) {
  edtContClasse->SetText(PqContClasse->RetornoPesquisa("CONTA").AsString());
}

// The cash balance at the start date: the entries up to it (included) of the company's accounts that
// count in the cash flow.
void TFmCadPlanoOrca::SaldoInicial() {
  const Linhas linhas = Abre(Funcoes::DBLocal_SQL(
                                 "SELECT CONTACOR.CONTA, CADCONTA.EMPRESA, CONTACOR.OPERACAO, CADCONTA.DESCRICAO,"
                                 " SUM(CONTACOR.VALOR) FROM {CONTACOR} CONTACOR INNER JOIN {CADCONTA} CADCONTA"
                                 " ON (CADCONTA.CONTA = CONTACOR.CONTA) WHERE CADCONTA.IMP_FLUXO = 'S'"
                                 " AND CONTACOR.PENDENTE = 'N' AND CONTACOR.DT_CONT <= :DI"
                                 " GROUP BY CONTACOR.CONTA, CADCONTA.EMPRESA, CONTACOR.OPERACAO, CADCONTA.DESCRICAO"
                                 " ORDER BY 1"),
                             {{"DI", Variant::FromDate(DataDe(EdtDataIni))}});
  double saldo = 0;
  for (const auto& l : linhas) saldo += (Trim(Texto(l[2])) == "+" ? 1 : -1) * Numero(l[4]);
  vSaldo = Arred2(saldo);
}

void TFmCadPlanoOrca::Gera_Duplicatas(double Total, double Data, const String& Condicao, const String& Classe,
                                      const String& Visao) {
  std::vector<String> prazos;
  int preenchidos = 0;
  for (int i = 0; i < 20; ++i) {
    const String slot = Trim(Copy(Condicao, i * 3 + 1, 3));
    prazos.push_back(slot);
    if (!slot.empty()) ++preenchidos;
  }
  if (preenchidos == 0) return;
  const double ini = DataDe(EdtDataIni), fim = DataDe(EdtDataFim);
  const double parcela = Arred2(Total / preenchidos);
  for (int i = 1; i <= preenchidos; ++i) {
    const double valor = i < preenchidos ? parcela : Total - (preenchidos - 1) * parcela;
    const String& slot = prazos[size_t(i - 1)];
    const double vencto = std::floor(Data) + (slot.empty() ? 0 : StrToInt(slot));
    if (vencto < ini || vencto > fim) continue;
    String chave;
    if (Visao == "D") {
      chave = DateToStr(vencto);
    } else if (Visao == "M") {
      int a, m, d;
      DecodeDate(vencto, a, m, d);
      chave = IntToStr(m);
    } else {
      if ((vencto - ini) / 7.0 > 12) continue;
      chave = IntToStr(Semana(vencto, ini));
    }
    if (TbAux->Locate("Data;Classe", std::vector<Variant>{Variant(chave), Variant(Classe)})) {
      TbAux->Edit();
      TbAux->FieldByName("Valor")->SetAsFloat(TbAux->FieldByName("Valor")->AsFloat() + valor);
    } else {
      TbAux->Append();
      TbAux->FieldByName("Data")->SetAsString(chave);
      TbAux->FieldByName("Classe")->SetAsString(Classe);
      TbAux->FieldByName("Valor")->SetAsFloat(valor);
    }
    TbAux->Post();
  }
}

void TFmCadPlanoOrca::MontaOrcamentoMes() { Monta('M'); }
void TFmCadPlanoOrca::MontaOrcamentoSemana() { Monta('S'); }
void TFmCadPlanoOrca::MontaOrcamentoDia() { Monta('D'); }

void TFmCadPlanoOrca::Monta(char vista) {
  const double ini = DataDe(EdtDataIni);
  if (vista == 'S' && DayOfWeek(ini) != 1) {
    Application->MessageBox("Para visualização por semana e data inicial deve ser Domingo.", Caption(),
                            MB_OK | MB_ICONINFORMATION);
    return;
  }
  const double fim = vista == 'S' ? ini + 84 : DataDe(EdtDataFim);
  const int primeiro = vista == 'D' ? 0 : 1, ultimo = vista == 'D' ? 30 : 12;
  // The lists made again, empty.
  auto recria = [](TClientDataSet* d, const std::vector<std::tuple<String, TFieldType, int>>& campos) {
    d->Close();
    d->SetIndexFieldNames("");
    d->Fields().Clear();
    d->FieldDefs().Clear();
    for (auto& [nome, tipo, tamanho] : campos) d->FieldDefs().Add(nome, tipo, tamanho);
    d->CreateDataSet();
  };
  recria(TbAux, {{"Data", ftString, 10}, {"Classe", ftString, 6}, {"Valor", ftFloat, 0}});
  std::vector<std::tuple<String, TFieldType, int>> cabe, campos = {{"Codigo", ftString, 6},   {"Conta", ftString, 20},
                                                                   {"Descricao", ftString, 40}, {"Registro", ftString, 11}};
  for (int k = 1; k <= (vista == 'D' ? 31 : 12); ++k) cabe.push_back({"Val" + IntToStr(k), ftString, 20});
  for (int k = primeiro; k <= ultimo; ++k) campos.push_back({"Val" + IntToStr(k), ftFloat, 0});
  for (auto c : std::vector<std::tuple<String, TFieldType, int>>{{"Seq", ftInteger, 0},  {"Saldo", ftCurrency, 0},
                                                                 {"Nivel", ftString, 2}, {"Operacao", ftString, 1},
                                                                 {"Tipo", ftString, 1}})
    campos.push_back(c);
  recria(TbCabe, cabe);
  recria(TbCadOrca, campos);

  const bool orcado = CbOrca->Checked(), ajustado = CbAjus->Checked();
  const String dataSql = vista == 'M' ? "UDF_MONTH(%s)" : "%s";
  auto chaveDe = [&](const Variant& v) -> String {
    if (vista == 'M') return IntToStr(int(Numero(v)));
    const double d = std::floor(v.AsDateTime());
    return vista == 'S' ? IntToStr(Semana(d, ini)) : DateToStr(d);
  };
  // The sums of a table's rows of the period by class and period key, on the company's table.
  auto somas = [&](const char* raiz, const char* classe, const char* data, const char* valor, const String& cond) {
    const String chave = StringReplace(dataSql, "%s", String("T.") + data);
    const String sql = String("SELECT T.") + classe + ", " + chave + ", SUM(T." + valor + ") FROM " +
                       Funcoes::DBLocal(raiz) + " T WHERE T." + data + " >= :DI AND T." + data + " <= :DF" + cond +
                       " GROUP BY T." + classe + ", " + chave;
    std::vector<TSoma> r;
    for (const auto& l : Abre(sql, {{"DI", Variant::FromDate(ini)}, {"DF", Variant::FromDate(fim)}}))
      r.push_back({Trim(Texto(l[0])), chaveDe(l[1]), Numero(l[2])});
    return r;
  };
  // The same over every company: the classes and periods of the active company, each summed over
  // every company's table (a table shared by all companies read once).
  auto todasEmpresas = [&](const char* raiz, const char* classe, const char* data, const char* valor,
                           const String& cond) {
    std::vector<TSoma> ativa = somas(raiz, classe, data, valor, cond);
    if (!CbEmpresas->Checked()) return ativa;
    std::map<std::pair<String, String>, double> total;
    std::set<String> lidas{Funcoes::DBLocal(raiz)};
    TVXTable* empresas = Tabela->tbEmpresa;
    for (empresas->First(); !empresas->Eof(); empresas->Next()) {
      const String fisica = Funcoes::DBLocal(raiz);
      if (!lidas.insert(fisica).second) continue;
      for (const TSoma& s : somas(raiz, classe, data, valor, cond)) total[{s.classe, s.chave}] += s.valor;
    }
    empresas->Locate("EMP_PAT", Variant(sEmpAtiva));
    for (TSoma& s : ativa) s.valor += total[{s.classe, s.chave}];
    return ativa;
  };

  struct TTipo {
    String rotulo;
    bool marcado;
  };
  const TTipo tipos[] = {{"1-Orçado", orcado},
                         {"2-Ajustado", ajustado},
                         {"3-Realizado", CbRealizado->Checked()},
                         {"4-Previsto", CbPrevisto->Checked()},
                         {vista == 'D' ? "5-Compra" : "5-Compras", CbCompras->Checked()}};
  String classes = "SELECT CODIGO, CONTA, DESCRICAO, OPERACAO, TP_CONTA FROM " + Funcoes::DBLocal("SUBGRUPO") +
                   " WHERE COALESCE(TIPO, '') <> 'Transferencia'";
  Parametros pc;
  if (!CbTitu->Checked()) classes += " AND TP_CONTA = 'A'";
  if (!Trim(edtContClasse->Text()).empty()) {
    classes += " AND CONTA LIKE :CONTA";
    pc.push_back({"CONTA", Variant(edtContClasse->Text() + "%")});
  }
  classes += " ORDER BY CONTA";

  for (size_t t = 0; t < std::size(tipos); ++t) {
    if (!tipos[t].marcado) continue;
    std::vector<TSoma> valores;
    switch (t) {
      case 0: valores = somas("ORCA_PREV", "CLASSE", "DT_ORCA", "VAL_ORIG", ""); break;
      case 1: valores = somas("ORCA_PREV", "CLASSE", "DT_ORCA", "VAL_AJUS", ""); break;
      case 2: valores = todasEmpresas("CONTACOR", "GRUPO", "DT_CONT", "VALOR", " AND T.PENDENTE = 'N'"); break;
      case 3: {
        // Receivables, then payables; identical rows counted once.
        valores = todasEmpresas("RECEBER", "CLASSE", "DT_VENCTO", "VALOR2", " AND T.STATUS = 'N'");
        for (const TSoma& s : todasEmpresas("PAGTO", "NUM_OS", "DT_VEN", "VALOR", " AND T.STATUS = 'N'")) {
          bool igual = false;
          for (const TSoma& r : valores) igual = igual || (r.classe == s.classe && r.chave == s.chave && r.valor == s.valor);
          if (!igual) valores.push_back(s);
        }
        break;
      }
      default: {
        const Linhas compras = Abre(
            "SELECT COMPRA.CLASSE, CO_ITEN.DT_FATURA, COMPRA.CONDICAO, SUM(CO_ITEN.VALOR) FROM " +
                Funcoes::DBLocal("CO_ITEN") + " CO_ITEN INNER JOIN " + Funcoes::DBLocal("COMPRA") +
                " COMPRA ON (COMPRA.NUMERO = CO_ITEN.NUMERO AND CO_ITEN.SITUACAO = 'A' AND COMPRA.LIBERADO = 'S')"
                " GROUP BY COMPRA.CLASSE, CO_ITEN.DT_FATURA, COMPRA.CONDICAO");
        for (const auto& l : compras)
          Gera_Duplicatas(Numero(l[3]), l[1].IsNull() ? 0 : l[1].AsDateTime(), Texto(l[2]), Trim(Texto(l[0])),
                          String(1, vista));
        for (TbAux->First(); !TbAux->Eof(); TbAux->Next())
          valores.push_back({Campo(TbAux, "Classe"), Campo(TbAux, "Data"), TbAux->FieldByName("Valor")->AsFloat()});
      }
    }
    const bool descreve = t == 0 || (t == 1 && !orcado) || (t >= 2 && !orcado && !ajustado);
    int seq = 0;
    for (const auto& c : Abre(classes, pc)) {
      ++seq;
      const String codigo = Trim(Texto(c[0])), conta = Trim(Texto(c[1]));
      TbCadOrca->Append();
      TbCadOrca->FieldByName("Codigo")->SetAsString(codigo);
      TbCadOrca->FieldByName("Conta")->SetAsString(conta);
      if (descreve) TbCadOrca->FieldByName("Descricao")->SetAsString(Copy(Texto(c[2]), 1, 40));
      TbCadOrca->FieldByName("Registro")->SetAsString(tipos[t].rotulo);
      TbCadOrca->FieldByName("Seq")->SetAsInteger(seq);
      TbCadOrca->FieldByName("Saldo")->SetAsFloat(vSaldo);
      TbCadOrca->FieldByName("Nivel")->SetAsString(IntToStr(Length(conta)));
      TbCadOrca->FieldByName("Operacao")->SetAsString(Copy(Trim(Texto(c[3])), 1, 1));
      TbCadOrca->FieldByName("Tipo")->SetAsString(Trim(Texto(c[4])));
      if (vista == 'S') {
        // Every sum of the class is added into its week.
        for (const TSoma& s : valores) {
          if (s.classe != codigo || s.valor <= 0) continue;
          const int w = StrToIntDef(s.chave, 0);
          if (w < 1 || w > 12) continue;
          TField* f = TbCadOrca->FieldByName("Val" + IntToStr(w));
          f->SetAsFloat(f->AsFloat() + s.valor);
        }
      } else {
        // Each column takes the first sum of its class and period.
        for (int k = primeiro; k <= ultimo; ++k) {
          const String chave = vista == 'M' ? IntToStr(k) : DateToStr(ini + k);
          for (const TSoma& s : valores)
            if (s.classe == codigo && s.chave == chave) {
              if (s.valor > 0) TbCadOrca->FieldByName("Val" + IntToStr(k))->SetAsFloat(s.valor);
              break;
            }
        }
      }
      TbCadOrca->Post();
    }
  }
  TbCadOrca->SetIndexFieldNames("Conta;Registro;Seq");

  // Captions of the value columns, for the grid and the printed page.
  TbCabe->Append();
  for (int k = primeiro; k <= ultimo; ++k) {
    String titulo;
    if (vista == 'M')
      titulo = Funcoes::NomeMes[k - 1];
    else if (vista == 'S')
      titulo = Copy(DateToStr(ini + 7 * k - 6), 1, 5) + " a " + Copy(DateToStr(ini + 7 * k), 1, 5);
    else
      titulo = DateToStr(ini + k);
    TbCabe->FieldByName("Val" + IntToStr(vista == 'D' ? k + 1 : k))->SetAsString(titulo);
    if (auto* f = dynamic_cast<TNumericField*>(TbCadOrca->FieldByName("Val" + IntToStr(k)))) {
      f->SetDisplayLabel(titulo);
      f->SetDisplayWidth(12);
      f->SetDisplayFormat("#,###,##0.00");
    }
  }
  TbCabe->Post();
  TbCadOrca->FieldByName("Codigo")->SetVisible(false);
  for (const char* c : {"Conta", "Descricao", "Registro"}) TbCadOrca->FieldByName(c)->SetReadOnly(true);
  vista_ = vista;
}

void TFmCadPlanoOrca::TotalContaTitulo() {
  if (!TbCadOrca->Active()) return;
  const int primeiro = vista_ == 'D' ? 0 : 1, ultimo = vista_ == 'D' ? 30 : 12;
  TbCadOrca->DisableControls();
  struct Volta {
    TClientDataSet* t;
    ~Volta() { t->EnableControls(); }
  } volta{TbCadOrca};
  std::vector<TBookmark> titulos;
  for (TbCadOrca->First(); !TbCadOrca->Eof(); TbCadOrca->Next())
    if (Campo(TbCadOrca, "Tipo") == "T") titulos.push_back(TbCadOrca->GetBookmark());
  for (const TBookmark& b : titulos) {
    TbCadOrca->GotoBookmark(b);
    const String conta = Campo(TbCadOrca, "Conta"), registro = Campo(TbCadOrca, "Registro");
    std::vector<double> soma(size_t(ultimo + 1), 0.0);
    TClientDataSet c;
    c.CloneCursor(TbCadOrca, true);
    for (c.First(); !c.Eof(); c.Next()) {
      const String outra = Campo(&c, "Conta");
      if (outra == conta || Campo(&c, "Registro") != registro || outra.compare(0, conta.size(), conta) != 0) continue;
      for (int k = primeiro; k <= ultimo; ++k) soma[size_t(k)] += c.FieldByName("Val" + IntToStr(k))->AsFloat();
    }
    TbCadOrca->GotoBookmark(b);
    TbCadOrca->Edit();
    for (int k = primeiro; k <= ultimo; ++k)
      if (soma[size_t(k)] > 0) TbCadOrca->FieldByName("Val" + IntToStr(k))->SetAsFloat(soma[size_t(k)]);
    TbCadOrca->Post();
  }
}

void TFmCadPlanoOrca::BitBtn1Click(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  struct Fim {
    ~Fim() { Funcoes::Ocupado(false); }
  } fim;
  SaldoInicial();
  const int v = CbVisual->ItemIndex();
  if (v == 1)
    MontaOrcamentoSemana();
  else if (v == 2)
    MontaOrcamentoDia();
  else
    MontaOrcamentoMes();
  if (CbTitu->Checked()) TotalContaTitulo();
  if (TbCadOrca->Active()) TbCadOrca->First();
}

void TFmCadPlanoOrca::GravaOrcamentoMes() { Grava('M'); }
void TFmCadPlanoOrca::GravaOrcamentoSemana() { Grava('S'); }
void TFmCadPlanoOrca::GravaOrcamentoDia() { Grava('D'); }

// The budgeted and adjusted rows of the analytic classes written on the dates of their columns: a
// value above zero kept (the row inserted when there is none), another setting its column to zero.
void TFmCadPlanoOrca::Grava(char vista) {
  if (!TbCadOrca->Active()) return;
  const int primeiro = vista == 'D' ? 0 : 1, ultimo = vista == 'D' ? 30 : 12;
  const double ini = DataDe(EdtDataIni);
  std::vector<double> datas(size_t(ultimo + 1), 0.0);
  for (int k = primeiro; k <= ultimo; ++k) {
    if (vista == 'M') datas[size_t(k)] = EncodeDate(StrToInt(CbAno->Text()), k, 1);
    else if (vista == 'S') datas[size_t(k)] = ini + 7 * k - 6;
    else datas[size_t(k)] = ini + k;
  }
  const String tabela = Funcoes::DBLocal("ORCA_PREV");
  Posta(TbCadOrca);
  TVXDatabase& db = Banco();
  TVXOperacao op(db);
  for (TbCadOrca->First(); !TbCadOrca->Eof(); TbCadOrca->Next()) {
    const String registro = Campo(TbCadOrca, "Registro");
    if (Campo(TbCadOrca, "Tipo") != "A" || (registro.compare(0, 1, "1") != 0 && registro.compare(0, 1, "2") != 0))
      continue;
    const String coluna = registro[0] == '1' ? "VAL_ORIG" : "VAL_AJUS", outra = registro[0] == '1' ? "VAL_AJUS" : "VAL_ORIG";
    const String classe = Campo(TbCadOrca, "Codigo");
    for (int k = primeiro; k <= ultimo; ++k) {
      const double v = TbCadOrca->FieldByName("Val" + IntToStr(k))->AsFloat();
      const Parametros chave{{"C", classe}, {"D", Variant::FromDate(datas[size_t(k)])}};
      if (v <= 0) {
        Executa("UPDATE " + tabela + " SET " + coluna + " = 0 WHERE CLASSE = :C AND DT_ORCA = :D", chave);
      } else if (TemLinha("SELECT VAL_ORIG FROM " + tabela + " WHERE CLASSE = :C AND DT_ORCA = :D", chave)) {
        Executa("UPDATE " + tabela + " SET " + coluna + " = :V WHERE CLASSE = :C AND DT_ORCA = :D",
                {{"V", v}, {"C", classe}, {"D", Variant::FromDate(datas[size_t(k)])}});
      } else {
        Executa("INSERT INTO " + tabela + " (CLASSE, DT_ORCA, " + coluna + ", " + outra + ") VALUES (:C, :D, :V, 0)",
                {{"V", v}, {"C", classe}, {"D", Variant::FromDate(datas[size_t(k)])}});
      }
    }
  }
  TbCadOrca->First();
  db.CommitRetaining();
}

void TFmCadPlanoOrca::BitBtn3Click(TObject*) {
  try {
    Grava(vista_);
  } catch (const std::exception& e) {
    Application->ShowException(e);  // nothing of the save stays
  }
}

void TFmCadPlanoOrca::BitBtn2Click(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WCadPrevPag", this, "", true, true, "", "", false, false, false);
}

// Classes shaded in turns by their colour of register kind; title classes in bold.
void TFmCadPlanoOrca::DBGridCadDrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  if (liberando_ || !TbCadOrca->Active() || TbCadOrca->IsEmpty()) return;
  const String registro = Campo(TbCadOrca, "Registro");
  const char k = registro.empty() ? '1' : registro[0];
  TFont& fonte = DBGridCad->CellFont();
  if (k == '2') fonte.SetColor(clBlue);
  if (k == '3') fonte.SetColor(clRed);
  if (k == '4') fonte.SetColor(clGreen);
  if (k == '5') fonte.SetColor(clPurple);
  if (Campo(TbCadOrca, "Tipo") == "T") fonte.SetStyle(fonte.Style() + TFontStyles{fsBold});
}
