// The card tab of the reconciliation screen: sale or order instalments beside the lines of an
// acquirer's settlement file, matched by transaction number; "Gravar" writes the reconciled flags or,
// by order, settles the receivables from the ticked lines (net received, acquirer fee as discount).
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Comum.h"
#include "Concilia.h"
#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Posicao.h"
#include "Precos/PlanilhaXlsx.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/strings.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

namespace {
enum { kGetnet, kStone, kCielo, kPagarMe, kYapay, kRede };
enum { kVozuv, kContaCorrente, kPedido };
String F(TDataSet* d, const char* n) { return d->FieldByName(n)->AsString(); }
// The instalment number of "n/total" (the whole text without "/").
String ParcelaDe(const String& p) {
  const size_t i = p.find('/');
  return i == String::npos ? p : p.substr(0, i);
}
// A number of a sheet cell: decimal comma, no thousands separator; 0 when it is not one.
double NumeroCelula(const String& s) {
  String t = Trim(s);
  for (char& c : t)
    if (c == ',') c = '.';
  char* fim = nullptr;
  const double v = std::strtod(t.c_str(), &fim);
  return t.empty() || (fim && *fim) ? 0.0 : v;
}
// A date of a sheet cell: "dd/mm/yyyy" text, "yyyy-mm-dd" text or a serial day number.
TDateTime DataCelula(const String& s) {
  const String t = Trim(s).substr(0, 10);
  TDateTime d = 0;
  if (TryStrToDate(t, d)) return d;
  if (t.size() == 10 && t[4] == '-' && t[7] == '-') {
    const int a = StrToIntDef(t.substr(0, 4), 0), m = StrToIntDef(t.substr(5, 2), 0), dd = StrToIntDef(t.substr(8, 2), 0);
    if (a > 0 && m >= 1 && m <= 12 && dd >= 1 && dd <= 31) return EncodeDate(a, m, dd);
  }
  const double serial = NumeroCelula(s);
  if (serial > 1) return std::floor(serial);  // the sheet's day numbers share the 1899-12-30 origin
  return 0;
}
}  // namespace

void TFmConcilia::CriaVendas() {
  auto& d = TbVendas->FieldDefs();
  d.Clear();
  d.Add("SEL", ftString, 1);
  d.Add("CDITCONDIVENDA", ftInteger);
  d.Add("TRANSACAO", ftString, 40);
  d.Add("VALOR", ftFloat);
  d.Add("VALOR_PARCELA", ftFloat);
  d.Add("PARCELA", ftString, 5);
  d.Add("TXOPERADORA", ftFloat);
  d.Add("STATUS_PAG", ftString, 2);
  d.Add("LANCAMENTO", ftString, 7);
  d.Add("DATA_CONC", ftDate);
  d.Add("SEL_ORIG", ftString, 1);
  d.Add("EMP", ftString, 4);
  d.Add("CONTA", ftString, 13);
  d.Add("CODVEN", ftString, 12);
  d.Add("CODCLI", ftString, 5);
  d.Add("TITULO", ftString, 12);
  d.Add("PEDCLI", ftString, 30);
  d.Add("DATA", ftDate);
  TbVendas->CreateDataSet();
  for (const char* n : {"VALOR", "VALOR_PARCELA"})
    if (auto* f = dynamic_cast<TNumericField*>(TbVendas->FieldByName(n))) f->SetDisplayFormat("#,##0.00");
  // A tick is spread once its row is posted (the other rows can then be edited).
  TbVendas->FieldByName("SEL")->OnChange = [this](TField*) {
    if (!propagando_) selMudou_ = true;
  };
  TbVendas->AfterPost = [this](TDataSet*) {
    if (!selMudou_ || propagando_) return;
    selMudou_ = false;
    TbVendasSELChange(TbVendas->FieldByName("SEL"));
  };
  DtCartao_Ini->SetDate(EncodeDate(2000, 1, 1));
  DtCartao_Fim->SetDate(EncodeDate(2050, 1, 1));
  CbCartao_TipoConcilia->SetItemIndex(-1);
}

void TFmConcilia::CriaTabelaArquivo() {
  TbCartao_Arq->Close();
  auto& d = TbCartao_Arq->FieldDefs();
  d.Clear();
  d.Add("SEL", ftInteger);
  d.Add("REC", ftInteger);
  d.Add("MEIO_PAG", ftString, 100);
  d.Add("DATA", ftDateTime);
  d.Add("COMPROVANTE_VOZUV", ftString, 40);
  d.Add("VALOR_BRUTO", ftFloat);
  d.Add("VALOR_LIQ", ftFloat);
  d.Add("PARCELA", ftString, 5);
  d.Add("TAXA", ftFloat);
  d.Add("ID", ftString, 15);
  TbCartao_Arq->CreateDataSet();
  for (const char* n : {"VALOR_BRUTO", "VALOR_LIQ", "TAXA"})
    if (auto* f = dynamic_cast<TNumericField*>(TbCartao_Arq->FieldByName(n))) f->SetDisplayFormat("#,##0.00");
}

void TFmConcilia::cbCartao_OperadoraChange(TObject*) {
  const int op = cbCartao_Operadora->ItemIndex();
  if (op == kGetnet || op == kCielo || op == kRede) {
    CbCartao_TipoConcilia->SetEnabled(true);
  } else {
    CbCartao_TipoConcilia->SetEnabled(false);
    CbCartao_TipoConcilia->SetItemIndex(kVozuv);
  }
  if (op == kPagarMe || op == kYapay) CbCartao_TipoConcilia->SetItemIndex(kPedido);
}

void TFmConcilia::EdtCodBancoChange(TObject*) {
  EdtDescBanco->SetText(Funcoes::consulta::Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(EdtCodBanco->Text())));
}
void TFmConcilia::EdtContaMoedaChange(TObject*) {
  EdtDescContaMoeda->SetText(Funcoes::consulta::Descricao("CADCONTA", "DESCRICAO", "CONTA", Trim(EdtContaMoeda->Text())));
}
void TFmConcilia::PqBancoFechaPesquisa(TObject*) {
  EdtCodBanco->SetText(Trim(PqBanco->RetornoPesquisa("BANCO").AsString()));
}
void TFmConcilia::PqContaMoedaFechaPesquisa(TObject*) {
  EdtContaMoeda->SetText(Trim(PqContaMoeda->RetornoPesquisa("CONTA").AsString()));
}
void TFmConcilia::SpeedButton2Click(TObject*) {
  TOpenDialog dlg(this);
  if (dlg.Execute()) EdCartao_Arquivo->SetText(dlg.FileName);
}

void TFmConcilia::BtCartao_ConsultarClick(TObject*) {
  const int op = cbCartao_Operadora->ItemIndex();
  if (op < 0) return tesouraria::Aviso(this, "Selecione uma operadora.");
  TbCartao_Arq->SetFiltered(false);
  TbCartao_Arq->SetFilter("");
  try {
    if (op == kPagarMe || op == kYapay) return ConciliaPedidoXlsx(op == kYapay);
    if (op == kCielo && CbCartao_TipoConcilia->ItemIndex() == kPedido) return ConciliaCieloPedido();
    if (op == kStone) return ConciliaStone();
    if (op == kCielo) return ConciliaCielo();
    if (op == kGetnet || op == kRede) return ConciliaGetnetRede(op == kRede);
    tesouraria::Aviso(this, "Opção de conciliação não disponível para esta operadora.");
  } catch (const std::exception& e) {
    tesouraria::Aviso(this, e.what());
  }
}

// A tick of a sale row reaches the other instalments of its transaction (not by order) and the file
// lines of the transaction (by order, those of its instalment when it has any).
void TFmConcilia::TbVendasSELChange(TField*) {
  if (propagando_) return;
  propagando_ = true;
  const String sel = F(TbVendas, "SEL"), transacao = F(TbVendas, "TRANSACAO");
  const String parcela = ParcelaDe(F(TbVendas, "PARCELA"));
  const bool pedido = CbCartao_TipoConcilia->ItemIndex() == kPedido;
  try {
    if (!pedido && !Trim(transacao).empty()) {
      TBookmark b = TbVendas->GetBookmark();
      TbVendas->DisableControls();
      for (TbVendas->First(); !TbVendas->Eof(); TbVendas->Next())
        if (F(TbVendas, "TRANSACAO") == transacao && F(TbVendas, "SEL") != sel) {
          TbVendas->Edit();
          TbVendas->FieldByName("SEL")->SetAsString(sel);
          TbVendas->Post();
        }
      TbVendas->GotoBookmark(b);
      TbVendas->FreeBookmark(b);
      TbVendas->EnableControls();
    }
    if (TbCartao_Arq->Active()) {
      bool porParcela = false;
      if (pedido)
        for (TbCartao_Arq->First(); !TbCartao_Arq->Eof() && !porParcela; TbCartao_Arq->Next())
          porParcela = F(TbCartao_Arq, "COMPROVANTE_VOZUV") == transacao && F(TbCartao_Arq, "PARCELA") == parcela;
      TbCartao_Arq->DisableControls();
      for (TbCartao_Arq->First(); !TbCartao_Arq->Eof(); TbCartao_Arq->Next())
        if (F(TbCartao_Arq, "COMPROVANTE_VOZUV") == transacao && (!porParcela || F(TbCartao_Arq, "PARCELA") == parcela)) {
          TbCartao_Arq->Edit();
          TbCartao_Arq->FieldByName("SEL")->SetAsInteger(StrToIntDef(sel, 0));
          TbCartao_Arq->Post();
        }
      TbCartao_Arq->Locate("COMPROVANTE_VOZUV", Variant(transacao));
      TbCartao_Arq->EnableControls();
    }
  } catch (...) {
    propagando_ = false;
    throw;
  }
  propagando_ = false;
}

void TFmConcilia::SelecionaVozuvTransacao() {
  std::set<std::string> vistos;
  std::map<std::string, bool> linhas;  // "transaction/instalment" and "transaction/" of the file
  for (TbCartao_Arq->First(); !TbCartao_Arq->Eof(); TbCartao_Arq->Next()) {
    const std::string t = F(TbCartao_Arq, "COMPROVANTE_VOZUV");
    linhas[t + "/" + std::string(F(TbCartao_Arq, "PARCELA"))] = true;
    linhas[t + "/"] = true;
  }
  TbVendas->DisableControls();
  for (TbVendas->First(); !TbVendas->Eof(); TbVendas->Next()) {
    const std::string t = F(TbVendas, "TRANSACAO"), p = ParcelaDe(F(TbVendas, "PARCELA"));
    const std::string chave = t + "/" + p;
    if (!vistos.insert(chave).second) continue;
    if (linhas.count(chave) || linhas.count(t + "/")) {
      TbVendas->Edit();
      TbVendas->FieldByName("SEL")->SetAsString("1");
      TbVendas->Post();
    }
  }
  TbVendas->EnableControls();
  TbVendas->First();
  TbCartao_Arq->First();
}

String TFmConcilia::SeparadorDuplicata() {
  const String s = Trim(Tabela->tbEmpresa->FieldByName("EMP_SEP_DUPLI")->AsString());
  return s.empty() ? String("/") : s;
}

void TFmConcilia::BuscaPedidos() {
  const String sep = SeparadorDuplicata();
  Funcoes::consulta::Parametros p{{"D1", tesouraria::Dia(DtCartao_Ini->Date())}, {"D2", tesouraria::Dia(DtCartao_Fim->Date())}};
  String sql = "SELECT P.NUMERO, R.VALOR, R.VALOR2, P.ID_TRANSACAO, R.NUMERO, P.CODCLI, P.PED_CLI, P.DT_EMISSAO,"
               " COALESCE(R.VALOR2, 0) + COALESCE(R.JUROS, 0) - COALESCE(R.VALOR_PAGO, 0) - COALESCE(R.DESCONTO, 0) -"
               " COALESCE(R.VAL_DEV, 0), (SELECT COUNT(*) FROM " + Funcoes::DBLocal("RECEBER") +
               " R2 WHERE R2.PEDIDO = P.NUMERO) FROM " + Funcoes::DBLocal("PEDIDO") + " P JOIN " +
               Funcoes::DBLocal("RECEBER") +
               " R ON R.PEDIDO = P.NUMERO WHERE R.DT_VENCTO BETWEEN :D1 AND :D2 AND R.STATUS = 'N'";
  if (!Trim(EdCartao_Conciliacao->Text()).empty()) {
    sql += " AND P.ID_TRANSACAO = :T";
    p.push_back({"T", Variant(Trim(EdCartao_Conciliacao->Text()))});
  } else {
    sql += " AND P.ID_TRANSACAO IS NOT NULL AND P.ID_TRANSACAO <> ''";
  }
  const String aberto = "COALESCE(R.VALOR2, 0) + COALESCE(R.JUROS, 0) > COALESCE(R.VALOR_PAGO, 0) + "
                        "COALESCE(R.DESCONTO, 0) + COALESCE(R.VAL_DEV, 0)";
  if (RgCartao_Busca->ItemIndex() == 0) sql += " AND NOT (" + aberto + ")";
  if (RgCartao_Busca->ItemIndex() == 1) sql += " AND " + aberto;
  auto linhas = Abre(sql + " ORDER BY P.ID_TRANSACAO, P.NUMERO, R.NUMERO", p);
  propagando_ = true;
  TbVendas->DisableControls();
  TbVendas->EmptyDataSet();
  for (auto& l : linhas) {
    const String titulo = Trim(Texto(l[4]));
    const size_t i = titulo.find(sep);
    const String parcela = (i == String::npos ? titulo : titulo.substr(i + sep.size())) + "/" + Texto(l[9]);
    const String sel = Numero(l[8]) <= 0.004 ? "1" : "0";
    TbVendas->Append();
    auto s = [&](const char* n, const Variant& v) {
      if (!v.IsNull()) TbVendas->FieldByName(n)->SetAsVariant(v);
    };
    s("CODVEN", Variant(Trim(Texto(l[0]))));
    s("SEL", Variant(sel));
    s("SEL_ORIG", Variant(sel));
    s("VALOR", Variant(Numero(l[1])));
    s("VALOR_PARCELA", Variant(Numero(l[2])));
    s("TRANSACAO", Variant(Trim(Texto(l[3]))));
    s("PARCELA", Variant(parcela.substr(0, 5)));
    s("TITULO", Variant(titulo));
    s("CODCLI", Variant(Trim(Texto(l[5]))));
    s("PEDCLI", Variant(Trim(Texto(l[6]))));
    s("DATA", l[7]);
    TbVendas->Post();
  }
  TbVendas->EnableControls();
  propagando_ = false;
}

// Pagar.me and Yapay: the order instalments, the lines of the .xlsx settlement report (columns of the
// bank's card layout when it has one, else the acquirer's own), the preselection by transaction.
void TFmConcilia::ConciliaPedidoXlsx(bool yapay) {
  CriaTabelaArquivo();
  BuscaPedidos();
  const String arquivo = Trim(EdCartao_Arquivo->Text());
  if (!arquivo.empty() && FileExists(arquivo)) {
    if (arquivo.find(".xlsx") == String::npos)
      return tesouraria::Aviso(this, "Arquivo inválido. Tente novamente com um arquivo .xlsx");
    const auto planilha = precos::LePrimeiraPlanilhaXlsx(arquivo);
    struct {
      const char* campo;
      int pagarme, yapay;
    } const campos[] = {{"NR_COMPROVANTE", 5, 3}, {"DATA", 1, 1},     {"MEIO_PAG", 7, 4},     {"NR_PARCELA", 6, 11},
                        {"VALOR_BRU", 8, 0},      {"VALOR_LIQ", 13, 6}, {"TAXA", 12, 0},      {"ID", 3, 5},
                        {"VAL_EST_BRU", 9, 0},    {"VAL_EST_LIQ", 14, 0}};
    const String banco = Trim(EdtCodBanco->Text());
    const bool posicao = !banco.empty() && Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("POSICAO") +
                                                                           " WHERE BANCO = :B AND TIPO = 'CT'",
                                                                       {{"B", Variant(banco)}});
    std::map<std::string, int> coluna;
    for (const auto& c : campos) {
      int col = yapay ? c.yapay : c.pagarme;
      if (posicao) {
        col = StrToIntDef(Trim(Primeiro("SELECT INICIO FROM " + Funcoes::DBLocal("POSICAO") +
                                            " WHERE BANCO = :B AND TIPO = 'CT' AND CAMPO = :C",
                                        {{"B", Variant(banco)}, {"C", Variant(String(c.campo))}})),
                          1);
        if (col <= 0) col = 1;
      }
      coluna[c.campo] = col;
    }
    int rec = 0;
    TbCartao_Arq->DisableControls();
    for (const auto& linha : planilha) {
      if (linha.Numero < 2) continue;
      auto cel = [&](const char* campo) {
        const int c = coluna[campo];
        return c <= 0 ? String("0") : Trim(linha.Celula(size_t(c - 1)));
      };
      const String comprovante = cel("NR_COMPROVANTE");
      if (comprovante.empty() || comprovante == "-") continue;
      TDateTime data = DataCelula(cel("DATA"));
      if (data <= 0) data = Date();
      const int nParcela = StrToIntDef(cel("NR_PARCELA"), 0);
      double bruto = NumeroCelula(cel("VALOR_BRU")), liquido = NumeroCelula(cel("VALOR_LIQ"));
      double taxa = std::fabs(NumeroCelula(cel("TAXA")));
      if (!yapay && liquido == 0) {
        bruto = NumeroCelula(cel("VAL_EST_BRU"));
        liquido = NumeroCelula(cel("VAL_EST_LIQ"));
        taxa = -NumeroCelula(cel("TAXA"));
      }
      TbCartao_Arq->AppendRecordValues({Variant(0), Variant(rec++), Variant(cel("MEIO_PAG").substr(0, 100)),
                                        Variant::FromDate(data), Variant(comprovante.substr(0, 40)), Variant(bruto),
                                        Variant(liquido), Variant(nParcela > 0 ? IntToStr(nParcela) : String("1")),
                                        Variant(taxa), Variant(cel("ID").substr(0, 15))});
    }
    TbCartao_Arq->EnableControls();
  }
  TbCartao_Arq->SetIndexFieldNames("REC");
  SelecionaVozuvTransacao();
}

// Cielo's sales export for the reconciliation by order: ";"-separated, four heading lines, columns of
// the bank's card layout when it has one, else Cielo's own.
void TFmConcilia::ConciliaCieloPedido() {
  CriaTabelaArquivo();
  BuscaPedidos();
  const String arquivo = Trim(EdCartao_Arquivo->Text());
  if (arquivo.empty() || !FileExists(arquivo)) return tesouraria::Aviso(this, "Arquivo não encontrado.");
  if (arquivo.find(".csv") == String::npos)
    return tesouraria::Aviso(this, "Arquivo inválido. Tente novamente com um arquivo .csv");
  struct {
    const char* campo;
    int coluna;
  } const campos[] = {{"NR_COMPROVANTE", 14}, {"DATA", 7},       {"MEIO_PAG", 2}, {"NR_PARCELA", 10},
                      {"VALOR_BRU", 16},      {"VALOR_LIQ", 17}, {"ID", 21}};
  const String banco = Trim(EdtCodBanco->Text());
  const bool posicao = !banco.empty() && Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("POSICAO") +
                                                                         " WHERE BANCO = :B AND TIPO = 'CT'",
                                                                     {{"B", Variant(banco)}});
  std::map<std::string, int> coluna;
  for (const auto& c : campos) {
    int col = c.coluna;
    if (posicao)
      col = std::max(1, (int)StrToIntDef(Trim(Primeiro("SELECT INICIO FROM " + Funcoes::DBLocal("POSICAO") +
                                                       " WHERE BANCO = :B AND TIPO = 'CT' AND CAMPO = :C",
                                                   {{"B", Variant(banco)}, {"C", Variant(String(c.campo))}})),
                                    1));
    coluna[c.campo] = col;
  }
  // Amounts as the export writes them: "R$ 1.234,56", "1234,56" or "96.50".
  auto valor = [](String t) {
    t = Trim(t);
    if (t.rfind("R$ ", 0) == 0) t = t.substr(3);
    String n;
    const bool virgula = t.find(',') != String::npos;
    for (char c : t)
      if (c == '.' && !virgula) n += ',';
      else if (c != '.') n += c;
    return NumeroCelula(n);
  };
  String texto = ReadFileBytes(arquivo);
  if (!IsValidUtf8(texto)) texto = Win1252ToUtf8(texto);
  std::vector<String> linhas;
  for (size_t i = 0, j; i < texto.size(); i = j + 1) {
    j = texto.find('\n', i);
    if (j == String::npos) j = texto.size();
    String l = texto.substr(i, j - i);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linhas.push_back(l);
  }
  int rec = 0;
  TbCartao_Arq->DisableControls();
  for (size_t n = 4; n < linhas.size(); ++n) {
    std::vector<String> partes;
    for (size_t i = 0, j;; i = j + 1) {
      j = linhas[n].find(';', i);
      partes.push_back(linhas[n].substr(i, j == String::npos ? String::npos : j - i));
      if (j == String::npos) break;
    }
    auto cel = [&](const char* campo) {
      const size_t c = size_t(coluna[campo] - 1);
      return c < partes.size() ? Trim(partes[c]) : String();
    };
    const String comprovante = cel("NR_COMPROVANTE");
    if (comprovante.empty()) continue;
    TDateTime data = DataCelula(cel("DATA"));
    if (data <= 0) data = Date();
    const int nParcela = StrToIntDef(cel("NR_PARCELA"), 0);
    const double bruto = valor(cel("VALOR_BRU")), liquido = valor(cel("VALOR_LIQ"));
    TbCartao_Arq->AppendRecordValues({Variant(0), Variant(rec++), Variant(cel("MEIO_PAG").substr(0, 100)),
                                      Variant::FromDate(data), Variant(comprovante.substr(0, 40)), Variant(bruto),
                                      Variant(liquido), Variant(nParcela != 0 ? IntToStr(nParcela) : String("1")),
                                      Variant(tesouraria::Arred2(bruto - liquido)), Variant(cel("ID").substr(0, 15))});
  }
  TbCartao_Arq->EnableControls();
  TbCartao_Arq->SetIndexFieldNames("REC");
  SelecionaVozuvTransacao();
}

// The card instalments of shop sales of the period (every company of the user with "Todas
// empresas"), with their stored reconciled flag.
void TFmConcilia::BuscaVendasVozuv(bool contaCorrente) {
  Funcoes::consulta::Parametros p{{"D1", tesouraria::Dia(DtCartao_Ini->Date())}, {"D2", tesouraria::Dia(DtCartao_Fim->Date())}};
  // By bank account: the entry into which the instalment was paid (its settlement "sale" + "C/" + instalment).
  const String baixado = contaCorrente ? "CASE WHEN CC.PENDENTE = 'S' THEN 0 ELSE 1 END" : "COALESCE(I.BAIXADO, 0)";
  String sql = "SELECT V.CODVEN, " + baixado + ", I.CDITCONDIVENDA, V.VALOR, I.NRPARCELA, " +
               (contaCorrente ? "CC.VALOR" : "I.VALOR") + ", I.TRANSACAO,"
               " (SELECT COUNT(*) FROM {ITCONDIVENDA} I2 WHERE I2.CDCONDIVENDA = I.CDCONDIVENDA), '{}', M.CONTA,"
               " M.TXOPERADORA, V.DATA, " + (contaCorrente ? "CC.LANCAMENTO" : "''") +
               " FROM {VOZUV} V JOIN {CONDIVENDA} C ON C.CDVENDA = V.CODVEN"
               " JOIN {ITCONDIVENDA} I ON I.CDCONDIVENDA = C.CDCONDIVENDA LEFT JOIN {MOEDA} M ON M.CODMOE = I.CDMOEDA";
  if (contaCorrente)
    sql += " JOIN {RECEBERB} RB ON RB.NUMERO = CAST(V.CODVEN AS VARCHAR(12)) || 'C/' || CAST(I.NRPARCELA AS VARCHAR(4))"
           " JOIN {CONTACOR} CC ON CC.LANCAMENTO = RB.LANCAMENTO";
  sql += " WHERE I.TRANSACAO IS NOT NULL AND V.DATA BETWEEN :D1 AND :D2";
  if (RgCartao_Busca->ItemIndex() == 0) sql += " AND " + baixado + " = 1";
  if (RgCartao_Busca->ItemIndex() == 1) sql += " AND " + baixado + " = 0";
  if (!Trim(EdCartao_Conciliacao->Text()).empty()) {
    sql += " AND I.TRANSACAO = :T";
    p.push_back({"T", Variant(Trim(EdCartao_Conciliacao->Text()))});
  }
  if (!Trim(EdtContaMoeda->Text()).empty()) {
    sql += " AND M.CONTA = :C";
    p.push_back({"C", Variant(Trim(EdtContaMoeda->Text()))});
  }
  sql = CbTodasEmpresas->Checked() ? Funcoes::UnionTodasEmpresas(sql, "VOZUV", true) : Funcoes::DBLocal_SQL(sql);
  auto linhas = Abre(sql + " ORDER BY 7, 1, 5", p);
  propagando_ = true;
  TbVendas->DisableControls();
  TbVendas->EmptyDataSet();
  for (auto& l : linhas) {
    const String sel = Numero(l[1]) == 1 ? "1" : "0";
    TbVendas->AppendRecordValues({Variant(sel), l[2], Variant(Trim(Texto(l[6]))), Variant(Numero(l[3])),
                                  Variant(Numero(l[5])), Variant((Texto(l[4]) + "/" + Texto(l[7])).substr(0, 5)),
                                  Variant(Numero(l[10])), Variant(), Variant(Trim(Texto(l[12]))), Variant(), Variant(sel),
                                  Variant(Trim(Texto(l[8]))), Variant(Trim(Texto(l[9]))), Variant(Trim(Texto(l[0]))),
                                  Variant(), Variant(), Variant(), l[11]});
  }
  TbVendas->EnableControls();
  propagando_ = false;
}

// Ticks the first sale row of each transaction found in the file (the tick reaches the others) and
// keeps the line's date as the row's reconciliation date.
void TFmConcilia::MarcaPorTransacao() {
  std::map<std::string, TDateTime> datas;
  for (TbCartao_Arq->First(); !TbCartao_Arq->Eof(); TbCartao_Arq->Next()) {
    const std::string t = F(TbCartao_Arq, "COMPROVANTE_VOZUV");
    if (!datas.count(t)) datas[t] = TbCartao_Arq->FieldByName("DATA")->AsDateTime();
  }
  std::set<std::string> vistos;
  for (TbVendas->First(); !TbVendas->Eof(); TbVendas->Next()) {
    const std::string t = F(TbVendas, "TRANSACAO");
    if (!vistos.insert(t).second || !datas.count(t)) continue;
    TBookmark b = TbVendas->GetBookmark();
    TbVendas->Edit();
    if (datas[t] > 0) TbVendas->FieldByName("DATA_CONC")->SetAsDateTime(datas[t]);
    TbVendas->FieldByName("SEL")->SetAsString("1");
    TbVendas->Post();
    TbVendas->GotoBookmark(b);
    TbVendas->FreeBookmark(b);
  }
  TbVendas->First();
  TbCartao_Arq->First();
}

// Stone's settlement workbook: fixed columns, a sale's further instalments on the rows below it.
void TFmConcilia::ConciliaStone() {
  TbCartao_Arq->Close();
  auto& d = TbCartao_Arq->FieldDefs();
  d.Clear();
  d.Add("SEL", ftInteger);
  d.Add("REC", ftInteger);
  d.Add("CARTAO", ftString, 18);
  d.Add("DATA", ftDateTime);
  d.Add("COMPROVANTE_VOZUV", ftString, 40);
  d.Add("VALOR_TOTAL", ftFloat);
  d.Add("VALOR_PARCELA", ftFloat);
  d.Add("PARCELA", ftString, 5);
  TbCartao_Arq->CreateDataSet();
  BuscaVendasVozuv();
  const String arquivo = Trim(EdCartao_Arquivo->Text());
  if (!arquivo.empty() && FileExists(arquivo)) {
    if (arquivo.find(".xlsx") == String::npos)
      return tesouraria::Aviso(this, "Arquivo inválido. Tente novamente com um arquivo .xlsx");
    // A value with its first "." (thousands) removed, decimal comma.
    auto valor = [](String t) {
      const size_t i = t.find('.');
      if (i != String::npos) t.erase(i, 1);
      return NumeroCelula(t);
    };
    int rec = 0;
    TDateTime data = 0;
    String comprovante;
    double total = 0;
    TbCartao_Arq->DisableControls();
    for (const auto& l : precos::LePrimeiraPlanilhaXlsx(arquivo)) {
      if (l.Numero < 2) continue;
      if (Trim(l.Celula(1)).empty()) break;
      if (!Trim(l.Celula(2)).empty()) {
        data = DataCelula(l.Celula(4));
        comprovante = Trim(l.Celula(10));
        total = valor(l.Celula(13)) * valor(l.Celula(8));
      }
      TbCartao_Arq->AppendRecordValues({Variant(), Variant(rec++),
                                        Variant((Trim(l.Celula(9)) + " " + Trim(l.Celula(6))).substr(0, 18)),
                                        data > 0 ? Variant::FromDate(data) : Variant(), Variant(comprovante.substr(0, 40)),
                                        Variant(total), Variant(valor(l.Celula(13))),
                                        Variant((Trim(l.Celula(7)) + "/" + Trim(l.Celula(8))).substr(0, 5))});
    }
    TbCartao_Arq->EnableControls();
  }
  TbCartao_Arq->SetIndexFieldNames("REC");
  MarcaPorTransacao();
}

// Cielo's positional extract (sales "03" or payments "04"), or its ";" export when the bank has a card
// layout; sales lines tick by transaction, payment lines by transaction and instalment.
void TFmConcilia::ConciliaCielo() {
  const String arquivo = Trim(EdCartao_Arquivo->Text());
  if (arquivo.empty() || !FileExists(arquivo)) return tesouraria::Aviso(this, "Arquivo inválido");
  const String banco = Trim(EdtCodBanco->Text());
  const bool exportacao = !banco.empty() && Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("POSICAO") +
                                                                            " WHERE BANCO = :B AND TIPO = 'CT'",
                                                                        {{"B", Variant(banco)}});
  if (exportacao && UpperCase(arquivo).find(".CSV") == String::npos && UpperCase(arquivo).find(".TXT") == String::npos)
    return tesouraria::Aviso(this, "Arquivo inválido. Tente novamente com um arquivo .csv ou .txt");
  const int tipo = CbCartao_TipoConcilia->ItemIndex();
  TbCartao_Arq->Close();
  auto& d = TbCartao_Arq->FieldDefs();
  d.Clear();
  d.Add("SEL", ftInteger);
  d.Add("REC", ftInteger);
  d.Add("CARTAO", ftString, 18);
  d.Add("DATA", ftDateTime);
  d.Add("COMPROVANTE_VOZUV", ftString, 40);
  d.Add("VALOR_TOTAL", ftFloat);
  d.Add("VALOR_PARCELA", ftFloat);
  d.Add("VALOR_PARCELA_LIQ", ftFloat);
  d.Add("TAXA", ftFloat);
  d.Add("PARCELA", ftString, 5);
  d.Add("TIPO_ARQUIVO", ftString, 2);
  d.Add("STATUS_PAG", ftString, 2);
  d.Add("DESC_STATUS_PAG", ftString, 25);
  d.Add("EMPRESA", ftString, 10);
  TbCartao_Arq->CreateDataSet();
  BuscaVendasVozuv(tipo != kVozuv);
  String texto = ReadFileBytes(arquivo);
  if (!IsValidUtf8(texto)) texto = Win1252ToUtf8(texto);
  std::vector<String> linhas;
  for (size_t i = 0, j; i < texto.size(); i = j + 1) {
    j = texto.find('\n', i);
    if (j == String::npos) j = texto.size();
    String l = texto.substr(i, j - i);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linhas.push_back(l);
  }
  static const std::map<int, const char*> bandeiras = {
      {1, "Visa"},      {2, "Mastercard"}, {3, "Amex"},        {6, "Sorocred"},   {7, "Elo"},   {9, "Diners"},
      {11, "Agiplan"},  {15, "Banescard"}, {23, "Cabal"},      {29, "Credsystem"}, {35, "Esplanada"},
      {40, "Hipercard"}, {60, "Jcb"},      {64, "Credz"},      {72, "Hiper"},     {75, "Ourocard"}};
  static const std::map<std::string, const char*> situacoes = {
      {"00", "Agendado"}, {"01", "Pago"}, {"02", "Enviado para o banco"}, {"03", "A confirmar"}};
  auto pedaco = [](const String& l, size_t pos, size_t tam) { return pos - 1 < l.size() ? l.substr(pos - 1, tam) : String(); };
  auto digitos = [&](const String& l, size_t pos, size_t tam) -> long long {
    const String t = pedaco(l, pos, tam);
    if (t.size() != tam) throw Exception("Linha do arquivo incompleta: " + l.substr(0, 20));
    long long v = 0;
    for (char c : t) {
      if (c < '0' || c > '9') throw Exception("Valor inválido no arquivo: " + t);
      v = v * 10 + (c - '0');
    }
    return v;
  };
  auto dataDe = [&](const String& l, size_t pos) -> TDateTime {
    const long long v = digitos(l, pos, 6);
    TDateTime r = 0;
    if (!TryEncodeDate(int(2000 + v / 10000), int(v / 100 % 100), int(v % 100), r))
      throw Exception("Data inválida no arquivo: " + pedaco(l, pos, 6));
    return r;
  };
  int rec = 0;
  TbCartao_Arq->DisableControls();
  if (!exportacao) {
    String tipoArq, status, descStatus, cartao, empresa;
    double taxa = 0;
    TDateTime dataPag = 0;
    for (const String& l : linhas) {
      if (l.empty()) continue;
      if (l[0] == '0') {
        tipoArq = pedaco(l, 48, 2);
        if ((tipoArq == "03" && tipo != kVozuv) || (tipoArq == "04" && tipo != kContaCorrente)) {
          TbCartao_Arq->EnableControls();
          return tesouraria::Aviso(this, "Tipo do arquivo inválido para opção selecionada.");
        }
      } else if (l[0] == '1') {
        taxa = double(digitos(l, 210, 4)) / 100.0;
        status = pedaco(l, 123, 2);
        if (situacoes.count(status)) descStatus = situacoes.at(status);
        const int marca = StrToIntDef(Trim(pedaco(l, 185, 3)), 1);
        if (bandeiras.count(marca)) cartao = bandeiras.at(marca);
        empresa = pedaco(l, 2, 11);
        if (tipoArq == "04") dataPag = dataDe(l, 38);
      } else if (l[0] == '2') {
        const TDateTime data = tipoArq == "03" ? dataDe(l, 40) : dataPag;
        long long np = digitos(l, 60, 2), qt = digitos(l, 62, 2);
        if (np == 0 && qt == 0) np = qt = 1;
        const double parcela = double(digitos(l, 47, 13)) / 100.0;
        double total = double(digitos(l, 114, 13)) / 100.0;
        if (total <= 0) total = double(qt) * parcela;
        if (total <= 0) total = parcela;
        TbCartao_Arq->AppendRecordValues(
            {Variant(), Variant(rec++), Variant(cartao), data > 0 ? Variant::FromDate(data) : Variant(),
             Variant(Trim(pedaco(l, 93, 6))), Variant(total), Variant(parcela),
             Variant(tesouraria::Arred2(parcela - parcela * taxa / 100.0)), Variant(taxa),
             Variant(IntToStr(int(np)) + "/" + IntToStr(int(qt))), Variant(tipoArq), Variant(status),
             Variant(descStatus), Variant(empresa)});
      }
    }
  } else {
    std::map<std::string, int> coluna;
    for (auto& r : Abre("SELECT CAMPO, INICIO FROM " + Funcoes::DBLocal("POSICAO") + " WHERE BANCO = :B AND TIPO = 'CT'",
                        {{"B", Variant(banco)}}))
      coluna[std::string(Trim(Texto(r[0])))] = std::max<int>(0, int(Numero(r[1])) - 1);
    auto valor = [](String t, bool menos) {
      t = Trim(t);
      if (t.rfind("R$ ", 0) == 0) t = t.substr(3);
      String n;
      const bool virgula = t.find(',') != String::npos;
      for (char c : t)
        if (c == '.' && !virgula) n += ',';
        else if (c != '.' && !(menos && c == '-')) n += c;
      return NumeroCelula(n);
    };
    String status;
    for (size_t n = 1; n < linhas.size(); ++n) {
      if (Trim(linhas[n]).empty()) continue;
      std::vector<String> partes;
      for (size_t i = 0, j;; i = j + 1) {
        j = linhas[n].find(';', i);
        partes.push_back(linhas[n].substr(i, j == String::npos ? String::npos : j - i));
        if (j == String::npos) break;
      }
      auto cel = [&](const char* campo) {
        const size_t c = size_t(coluna.count(campo) ? coluna[campo] : 0);
        if (c >= partes.size()) throw Exception("Linha " + IntToStr(int(n + 1)) + " do arquivo sem a coluna de " + campo + ".");
        return Trim(partes[c]);
      };
      const int np = std::max<int>(1, int(StrToIntDef(cel("NR_PARCELA"), 1)));
      int qt = int(StrToIntDef(cel("TOTAL_PARCELA"), 1));
      if (qt <= 0) qt = 1;
      TDateTime data = DataCelula(cel("DATA"));
      if (data <= 0) data = Date();
      const String desc = cel("STATUS");
      for (auto& [codigo, texto] : situacoes)
        if (desc == texto) status = codigo;
      const double parcela = valor(cel("VALOR_PARCELA"), false);
      TbCartao_Arq->AppendRecordValues(
          {Variant(), Variant(rec++), Variant(cel("CARTAO").substr(0, 18)), Variant::FromDate(data),
           Variant(cel("NR_COMPROVANTE").substr(0, 40)), Variant(parcela * qt), Variant(parcela),
           Variant(valor(cel("VALOR_LIQ"), false)), Variant(valor(cel("TAXA"), true)),
           Variant(IntToStr(np) + "/" + IntToStr(qt)), Variant(String("03")), Variant(status),
           Variant(desc.substr(0, 25)), Variant(cel("EMPRESA").substr(0, 10))});
    }
  }
  TbCartao_Arq->EnableControls();
  TbCartao_Arq->SetIndexFieldNames("REC");
  // Only the first line of each transaction is matched; its rows take its status and date.
  std::set<std::string> vistos;
  propagando_ = true;
  for (TbCartao_Arq->First(); !TbCartao_Arq->Eof(); TbCartao_Arq->Next()) {
    const std::string t = F(TbCartao_Arq, "COMPROVANTE_VOZUV");
    if (!vistos.insert(t).second) continue;
    const bool pagamento = F(TbCartao_Arq, "TIPO_ARQUIVO") == "04";
    const String parcela = F(TbCartao_Arq, "PARCELA");
    bool achou = false;
    for (TbVendas->First(); !TbVendas->Eof(); TbVendas->Next()) {
      if (F(TbVendas, "TRANSACAO") != t || (pagamento && F(TbVendas, "PARCELA") != parcela)) continue;
      achou = true;
      TbVendas->Edit();
      TbVendas->FieldByName("SEL")->SetAsString("1");
      TbVendas->FieldByName("STATUS_PAG")->SetAsString(F(TbCartao_Arq, "STATUS_PAG"));
      if (TbCartao_Arq->FieldByName("DATA")->AsDateTime() > 0)
        TbVendas->FieldByName("DATA_CONC")->SetAsDateTime(TbCartao_Arq->FieldByName("DATA")->AsDateTime());
      TbVendas->Post();
    }
    TbCartao_Arq->Edit();
    TbCartao_Arq->FieldByName("SEL")->SetAsInteger(achou ? 1 : 0);
    TbCartao_Arq->Post();
  }
  propagando_ = false;
  TbVendas->First();
  TbCartao_Arq->First();
}

// Getnet and Rede sales files: delimited text laid out by the bank's card layout (first data line,
// separator, a column per field).
void TFmConcilia::ConciliaGetnetRede(bool rede) {
  const String banco = Trim(EdtCodBanco->Text());
  if (banco.empty()) return tesouraria::Aviso(this, "Banco inválido.");
  const bool vozuv = CbCartao_TipoConcilia->ItemIndex() == kVozuv;
  if (CbCartao_TipoConcilia->ItemIndex() == kPedido)
    return tesouraria::Aviso(this, "Opção de conciliação não disponível para esta operadora.");
  TbCartao_Arq->Close();
  auto& d = TbCartao_Arq->FieldDefs();
  d.Clear();
  d.Add("SEL", ftInteger);
  d.Add("REC", ftInteger);
  d.Add("CARTAO", ftString, 18);
  d.Add("DATA", ftDateTime);
  d.Add("COMPROVANTE_VOZUV", ftString, 40);
  d.Add("VALOR_TOTAL", ftFloat);
  d.Add("VALOR_PARCELA", ftFloat);
  d.Add("VALOR_LIQ_PARCELA", ftFloat);
  d.Add("TAXA", ftFloat);
  d.Add("PARCELA", ftString, 5);
  TbCartao_Arq->CreateDataSet();
  BuscaVendasVozuv(!vozuv);
  const String arquivo = Trim(EdCartao_Arquivo->Text());
  if (!arquivo.empty() && FileExists(arquivo)) {
    const bool ok = rede ? arquivo.find(".csv") != String::npos
                         : arquivo.find(".csv") != String::npos || arquivo.find(".txt") != String::npos;
    if (!ok)
      return tesouraria::Aviso(this, rede ? "Arquivo inválido. Tente novamente com um arquivo .csv."
                                          : "Arquivo inválido. Tente novamente com um arquivo .csv ou .txt");
    auto layout = Abre("SELECT CAMPO, INICIO, SEPARADOR, LINHA FROM " + Funcoes::DBLocal("POSICAO") +
                           " WHERE BANCO = :B AND TIPO = 'CT' ORDER BY CAMPO",
                       {{"B", Variant(banco)}});
    if (layout.empty()) return tesouraria::Aviso(this, "Layout do arquivo não cadastrado para o banco " + banco + ".");
    std::map<std::string, int> coluna;
    for (auto& r : layout) coluna[std::string(Trim(Texto(r[0])))] = std::max<int>(0, int(Numero(r[1])) - 1);
    String sep = Texto(layout[0][2]);
    if (sep.empty()) sep = ";";
    const int primeira = std::max(1, int(Numero(layout[0][3])));
    String texto = ReadFileBytes(arquivo);
    if (!IsValidUtf8(texto)) texto = Win1252ToUtf8(texto);
    std::vector<String> linhas;
    for (size_t i = 0, j; i < texto.size(); i = j + 1) {
      j = texto.find('\n', i);
      if (j == String::npos) j = texto.size();
      String l = texto.substr(i, j - i);
      if (!l.empty() && l.back() == '\r') l.pop_back();
      linhas.push_back(l);
    }
    // Amounts as the files write them: "R$ 1.234,56", "1234,56" or "1234.56".
    auto valor = [](String t) {
      t = Trim(t);
      if (t.rfind("R$ ", 0) == 0) t = t.substr(3);
      String n;
      const bool virgula = t.find(',') != String::npos;
      for (char c : t)
        if (c == '.' && !virgula) n += ',';
        else if (c != '.') n += c;
      return NumeroCelula(n);
    };
    int rec = 0;
    TDateTime anterior = 0;
    TbCartao_Arq->DisableControls();
    for (size_t n = size_t(primeira - 1); n < linhas.size(); ++n) {
      if (Trim(linhas[n]).empty()) continue;
      std::vector<String> partes;
      for (size_t i = 0, j;; i = j + sep.size()) {
        j = linhas[n].find(sep, i);
        partes.push_back(linhas[n].substr(i, j == String::npos ? String::npos : j - i));
        if (j == String::npos) break;
      }
      auto cel = [&](const char* campo) {
        const size_t c = size_t(coluna.count(campo) ? coluna[campo] : 0);
        if (c >= partes.size())
          throw Exception("Linha " + IntToStr(int(n + 1)) + " do arquivo sem a coluna de " + campo + ".");
        return Trim(partes[c]);
      };
      const String comprovante = cel("NR_AUTORIZACAO") + "/" + cel("NR_COMPROVANTE");
      if (Trim(comprovante) == "/") continue;
      TDateTime data = DataCelula(cel("DATA"));
      String parcela;
      for (char c : cel("NR_PARCELA"))
        if (c != ' ') parcela += c;
      Variant liquido, taxa;
      if (vozuv) {
        if (data <= 0) data = Date();
      } else {
        // Payment file: a line without date takes the one before it.
        if (data <= 0) data = anterior;
        anterior = data;
        parcela += "/" + cel("TOTAL_PARCELA");
        liquido = Variant(valor(cel("VALOR_LIQ")));
        String t = cel("TAXA");
        const size_t i = t.find('-');
        if (i != String::npos) t.erase(i, 1);
        taxa = Variant(valor(t));
      }
      TbCartao_Arq->AppendRecordValues({Variant(), Variant(rec++), Variant(cel("CARTAO").substr(0, 18)),
                                        data > 0 ? Variant::FromDate(data) : Variant(), Variant(comprovante.substr(0, 40)),
                                        Variant(valor(cel("VALOR_TOTAL"))), Variant(valor(cel("VALOR_PARCELA"))),
                                        liquido, taxa, Variant(parcela.substr(0, 5))});
    }
    TbCartao_Arq->EnableControls();
  }
  TbCartao_Arq->SetIndexFieldNames("REC");
  MarcaPorTransacao();
}

// The reconciled flag of each shop instalment in its own company's table or, by bank account, the
// clearing of the entry it was paid into (with the clearing's accounting), as one operation; a change
// of the flag is logged. A row ticked by hand takes the date of its transaction's file line, else today.
void TFmConcilia::GravaVozuv(bool contaCorrente, bool soPagos) {
  TVXOperacao op(*Tabela->IBDatabase);
  std::map<std::string, TDateTime> datas;
  if (TbCartao_Arq->Active())
    for (TbCartao_Arq->First(); !TbCartao_Arq->Eof(); TbCartao_Arq->Next()) {
      const std::string t = F(TbCartao_Arq, "COMPROVANTE_VOZUV");
      if (!datas.count(t) && TbCartao_Arq->FieldByName("DATA")->AsDateTime() > 0)
        datas[t] = TbCartao_Arq->FieldByName("DATA")->AsDateTime();
    }
  propagando_ = true;
  try {
    for (TbVendas->First(); !TbVendas->Eof(); TbVendas->Next()) {
      const String emp = Trim(F(TbVendas, "EMP"));
      bool sufixo = emp.size() >= 2 && emp[0] == '_';
      for (size_t i = 1; i < emp.size(); ++i) sufixo = sufixo && emp[i] >= '0' && emp[i] <= '9';
      auto tab = [&](const char* raiz) { return sufixo ? String(raiz) + emp : Funcoes::DBLocal(raiz); };
      const String sel = F(TbVendas, "SEL") == "1" ? "1" : "0";
      // Cielo by bank account: only the rows of lines paid ("01").
      if (contaCorrente && soPagos && F(TbVendas, "STATUS_PAG") != "01") continue;
      if (!contaCorrente) {
        Executa("UPDATE " + tab("ITCONDIVENDA") + " SET BAIXADO = :S WHERE CDITCONDIVENDA = :K",
                {{"S", Variant(StrToIntDef(sel, 0))}, {"K", Variant(TbVendas->FieldByName("CDITCONDIVENDA")->AsInteger())}});
      } else if (!Trim(F(TbVendas, "LANCAMENTO")).empty()) {
        const String lanc = Trim(F(TbVendas, "LANCAMENTO"));
        auto e = Abre("SELECT CONTA, HISTORICO, DOCTO, LANC_CON FROM " + tab("CONTACOR") + " WHERE LANCAMENTO = :L",
                      {{"L", Variant(lanc)}}, 1);
        if (e.empty()) continue;
        const String conta = Trim(Texto(e[0][0])), docto = Texto(e[0][2]);
        String hist = Trim(Texto(e[0][1])), lancCon = Trim(Texto(e[0][3]));
        if (hist.empty()) hist = "0";
        if (sel == "1") {
          if (lancCon.empty()) {
            lancCon = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
            const String cBanco = tesouraria::ContaContabil("CONTA = :C AND HISTORICO = '0'", {{"C", Variant(conta)}});
            const String cHist = tesouraria::ContaContabil("CONTA = :C AND HISTORICO = :H",
                                                           {{"C", Variant(conta)}, {"H", Variant(hist)}});
            TContabil c;
            c.SetContabilidadeFinan(lancCon, docto, docto, cHist, cBanco, "+", "CC", "", hist,
                                    TbVendas->FieldByName("VALOR_PARCELA")->AsFloat(), Date(), "000",
                                    "COMPENSAÇÃO DOCTO NR: " + Trim(docto) + ".");
            if (!c.ConfirmaDadosContabilidade(0)) Abort();
            c.GravaContabilidadeFinan();
          }
          TDateTime data = TbVendas->FieldByName("DATA_CONC")->AsDateTime();
          if (data <= 0) data = datas.count(F(TbVendas, "TRANSACAO")) ? datas[F(TbVendas, "TRANSACAO")] : Date();
          Executa("UPDATE " + tab("CONTACOR") + " SET PENDENTE = 'N', DT_CONT = :D, LANC_CON = :LC"
                  " WHERE LANCAMENTO = :L AND DOCTO = :DO",
                  {{"D", tesouraria::Dia(data)}, {"LC", Variant(lancCon)}, {"L", Variant(lanc)}, {"DO", Variant(docto)}});
        } else {
          if (!lancCon.empty())
            Executa("DELETE FROM " + tab("CONTABIL") + " WHERE LANCAMENTO = :L", {{"L", Variant(lancCon)}});
          Executa("UPDATE " + tab("CONTACOR") + " SET PENDENTE = 'S', LANC_CON = '' WHERE LANCAMENTO = :L AND DOCTO = :DO",
                  {{"L", Variant(lanc)}, {"DO", Variant(docto)}});
        }
      }
      if (sel != F(TbVendas, "SEL_ORIG")) {
        Funcoes::GeraLog("CONCILIACAO",
                         String(sel == "1" ? "CONCILIACAO" : "DESCONCILIACAO") + " CARTAO DO LANCAMENTO " +
                             F(TbVendas, "TRANSACAO") + " DA VOZUV " + F(TbVendas, "CODVEN"),
                         Funcoes::oplMovimentacao, F(TbVendas, "CODVEN"));
      }
    }
    Tabela->IBDatabase->CommitRetaining();
  } catch (...) {
    propagando_ = false;
    throw;
  }
  for (TbVendas->First(); !TbVendas->Eof(); TbVendas->Next())
    if (F(TbVendas, "SEL_ORIG") != F(TbVendas, "SEL")) {
      TbVendas->Edit();
      TbVendas->FieldByName("SEL_ORIG")->SetAsString(F(TbVendas, "SEL"));
      TbVendas->Post();
    }
  propagando_ = false;
}

void TFmConcilia::BitBtn13Click(TObject*) {
  if (TbVendas->State() == dsEdit || TbVendas->State() == dsInsert) TbVendas->Post();
  const int op = cbCartao_Operadora->ItemIndex();
  if (op < 0) return tesouraria::Aviso(this, "Selecione uma operadora.");
  if (CbCartao_TipoConcilia->ItemIndex() == kPedido) {
    try {
      GravaConciliacaoPedido();
    } catch (const EAbort&) {
      return;
    } catch (const std::exception& e) {
      return tesouraria::Aviso(this, e.what());
    }
    return tesouraria::Aviso(this, "Operação concluída com sucesso.");
  }
  if (op == kStone)
    for (TbVendas->First(); !TbVendas->Eof(); TbVendas->Next()) {
      if (F(TbVendas, "SEL") != "1" || !TbCartao_Arq->Active() || !TbCartao_Arq->FindField("VALOR_PARCELA")) continue;
      if (TbCartao_Arq->Locate("COMPROVANTE_VOZUV", Variant(F(TbVendas, "TRANSACAO"))) &&
          std::fabs(TbCartao_Arq->FieldByName("VALOR_PARCELA")->AsFloat() -
                    TbVendas->FieldByName("VALOR_PARCELA")->AsFloat()) > 0.004)
        return tesouraria::Aviso(this, "Valores das parcelas divergem.");
    }
  if (op == kStone && CbCartao_TipoConcilia->ItemIndex() != kVozuv)
    return tesouraria::Aviso(this, "Opção de conciliação não disponível para esta operadora.");
  if (op == kCielo && CbCartao_TipoConcilia->ItemIndex() < 0) return tesouraria::Aviso(this, "Operação concluída com sucesso.");
  try {
    GravaVozuv(CbCartao_TipoConcilia->ItemIndex() != kVozuv, op == kCielo);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    return tesouraria::Aviso(this, e.what());
  }
  tesouraria::Aviso(this, "Operação concluída com sucesso.");
}

// Settles the ticked order instalments from their ticked file lines, all as one operation. A line
// recorded before (same instalment, operation identifier and payment date) is undone first: its
// settlement rows, what they added to the instalment and its part of the earlier bank entry.
void TFmConcilia::GravaConciliacaoPedido() {
  const String conta = Trim(EdtContaMoeda->Text());
  if (conta.empty()) {
    tesouraria::Aviso(this, "Conta corrente inválida.");
    throw EAbort("");
  }
  String dataTexto = DateToStr(Date());
  if (!Funcoes::InputBoxData(Caption(), "Informe a data de contabilização", dataTexto)) throw EAbort("");
  TDateTime d = 0;
  if (!TryStrToDate(dataTexto, d)) {
    tesouraria::Aviso(this, "Data inválida.");
    throw EAbort("");
  }
  const bool pagarme = cbCartao_Operadora->ItemIndex() == kPagarMe, yapay = cbCartao_Operadora->ItemIndex() == kYapay;
  const String tRec = Funcoes::DBLocal("RECEBER"), tRecB = Funcoes::DBLocal("RECEBERB"),
               tCC = Funcoes::DBLocal("CONTACOR"), tCont = Funcoes::DBLocal("CONTABIL");
  struct TLinha {
    String id, meio;
    TDateTime data;
    double liq, taxa;
  };
  TbVendas->DisableControls();
  TbCartao_Arq->DisableControls();
  struct Volta {
    TFmConcilia* f;
    ~Volta() {
      f->TbVendas->EnableControls();
      f->TbCartao_Arq->EnableControls();
    }
  } volta{this};
  TVXOperacao op(*Tabela->IBDatabase);
  const String L = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6), N = Funcoes::Proximo("CONTACOR", "DOCTO", 8);
  const String banco = Trim(Primeiro("SELECT BANCO FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE CONTA = :C",
                                     {{"C", Variant(conta)}}));
  double total = 0;
  String classe, historico, pendente = "N";
  TContabil contabil;
  for (TbVendas->First(); !TbVendas->Eof(); TbVendas->Next()) {
    // A row unticked after it was settled here has its recordings undone.
    const bool desfazer = F(TbVendas, "SEL") != "1";
    if (desfazer && F(TbVendas, "SEL_ORIG") != "1") continue;
    const String transacao = F(TbVendas, "TRANSACAO"), parcela = ParcelaDe(F(TbVendas, "PARCELA"));
    const String titulo = Trim(F(TbVendas, "TITULO")), codcli = Trim(F(TbVendas, "CODCLI"));
    const double valorParcela = TbVendas->FieldByName("VALOR_PARCELA")->AsFloat();
    std::vector<TLinha> linhas;
    bool temLinha = false;
    for (int passo = 0; passo < 2 && !temLinha; ++passo) {
      const bool porParcela = passo == 0 && !pagarme;
      if (passo == 0 && pagarme) continue;
      for (TbCartao_Arq->First(); !TbCartao_Arq->Eof(); TbCartao_Arq->Next()) {
        if (F(TbCartao_Arq, "COMPROVANTE_VOZUV") != transacao) continue;
        if (porParcela && F(TbCartao_Arq, "PARCELA") != parcela) continue;
        temLinha = true;
        if (!desfazer && TbCartao_Arq->FieldByName("SEL")->AsInteger() != 1) continue;
        linhas.push_back({Trim(F(TbCartao_Arq, "ID")), Trim(F(TbCartao_Arq, "MEIO_PAG")),
                          std::floor(TbCartao_Arq->FieldByName("DATA")->AsDateTime()),
                          tesouraria::Arred2(TbCartao_Arq->FieldByName("VALOR_LIQ")->AsFloat()),
                          tesouraria::Arred2(TbCartao_Arq->FieldByName("TAXA")->AsFloat())});
      }
    }
    if (!temLinha) continue;
    for (const TLinha& ln : linhas) {
      const TDateTime p = pagarme ? d : ln.data;
      auto rec = Abre("SELECT R.CLASSE, R.HISTORICO, R.VALOR2, H.SITUACAO FROM " + tRec + " R LEFT JOIN " +
                          Funcoes::DBLocal("HISTCP") + " H ON H.HISTORICO = R.HISTORICO WHERE R.NUMERO = :T",
                      {{"T", Variant(titulo)}}, 1);
      if (rec.empty()) continue;
      classe = Trim(Texto(rec[0][0]));
      historico = Trim(Texto(rec[0][1]));
      const double v2 = Numero(rec[0][2]);
      pendente = Trim(Texto(rec[0][3])) == "P" ? "S" : "N";
      // The earlier recording of this line.
      const Funcoes::consulta::Parametros chave{{"T", Variant(titulo)}, {"D", Variant(ln.id)}, {"P", tesouraria::Dia(p)}};
      auto antes = Abre("SELECT LANCAMENTO, VALOR_PAGO, DESCONTO2, JUROS, COMISSAO FROM " + tRecB +
                            " WHERE NUMERO = :T AND DOCTO = :D AND DT_PAGTO = :P",
                        chave);
      double s0 = 0, r0 = 0, j0 = 0, parteBanco = 0;
      std::set<std::string> lancAntes;
      for (auto& a : antes) {
        s0 += Numero(a[1]);
        r0 += Numero(a[2]);
        j0 += Numero(a[3]);
        if (Trim(Texto(a[4])) == "S") parteBanco += Numero(a[1]) - Numero(a[3]);
        lancAntes.insert(std::string(Trim(Texto(a[0]))));
      }
      if (!antes.empty()) {
        Executa("UPDATE " + tRec + " SET VALOR_PAGO = COALESCE(VALOR_PAGO, 0) - :S, DESCONTO = COALESCE(DESCONTO, 0) - :R,"
                " JUROS = COALESCE(JUROS, 0) - :J WHERE NUMERO = :T",
                {{"S", Variant(s0)}, {"R", Variant(r0)}, {"J", Variant(j0)}, {"T", Variant(titulo)}});
        for (const std::string& e0 : lancAntes) {
          // Only this line's part of the earlier bank entry and its accounting go.
          Executa("UPDATE " + tCC + " SET VALOR = VALOR - :V WHERE LANCAMENTO = :L",
                  {{"V", Variant(parteBanco)}, {"L", Variant(String(e0))}});
          Executa("DELETE FROM " + tCC + " WHERE LANCAMENTO = :L AND VALOR <= 0.004", {{"L", Variant(String(e0))}});
          Executa("DELETE FROM " + tCont + " WHERE LANCAMENTO = :L AND NUMERO = :T",
                  {{"L", Variant(String(e0))}, {"T", Variant(titulo)}});
        }
        Executa("DELETE FROM " + tRecB + " WHERE NUMERO = :T AND DOCTO = :D AND DT_PAGTO = :P", chave);
      }
      if (desfazer) continue;
      const double a = ln.liq;
      const double g = yapay ? tesouraria::Arred2(v2 - a) : ln.taxa;
      const String nota = yapay ? ln.meio.substr(0, 100) : String();
      auto insere = [&](double pago, double juros, double desconto2, const char* comissao) {
        Executa("INSERT INTO " + tRecB +
                    " (LANCAMENTO, NUMERO, VALOR2, DT_PAGTO, DT_CONT, HISTORICO, VALOR_PAGO, JUROS, VAL_DEV, QT_DEV,"
                    " DESCONTO, DESCONTO2, DESCONTO3, DOCTO, OBS, COMISSAO) VALUES (:L, :T, :V2, :P, :D, :H, :VP, :J, 0,"
                    " 0, 0, :D2, 0, :DO, :O, :C)",
                {{"L", Variant(L)},
                 {"T", Variant(titulo)},
                 {"V2", Variant(valorParcela)},
                 {"P", tesouraria::Dia(p)},
                 {"D", tesouraria::Dia(d)},
                 {"H", Variant(historico)},
                 {"VP", Variant(pago)},
                 {"J", Variant(juros)},
                 {"D2", Variant(desconto2)},
                 {"DO", Variant(ln.id)},
                 {"O", Variant(nota)},
                 {"C", Variant(String(comissao))}});
      };
      if (a > 0) {
        Executa("UPDATE " + tRec + " SET VALOR_PAGO = COALESCE(VALOR_PAGO, 0) + :A, DESCONTO = COALESCE(DESCONTO, 0) + :G"
                " WHERE NUMERO = :T",
                {{"A", Variant(a)}, {"G", Variant(g)}, {"T", Variant(titulo)}});
        insere(a, 0, 0, "S");
        contabil.SetContabilidadeFinan(L, N, titulo, codcli, conta, "+", "RR", classe, historico, a, d, "000", codcli);
        insere(0, 0, g, "N");
        contabil.SetContabilidadeFinan(L, N, titulo, codcli, codcli, "-", "RC", classe, historico, g, d, "000", codcli);
        total += a;
      } else if (a < 0) {
        Executa("UPDATE " + tRec + " SET JUROS = COALESCE(JUROS, 0) - :J WHERE NUMERO = :T",
                {{"J", Variant(ln.taxa + a)}, {"T", Variant(titulo)}});
        insere(0, -a, 0, "S");
        contabil.SetContabilidadeFinan(L, N, titulo, codcli, conta, "+", "RB", classe, historico, -a, d, "000", codcli);
        insere(0, -ln.taxa, 0, "N");
        contabil.SetContabilidadeFinan(L, N, titulo, codcli, codcli, "+", "RA", classe, historico, -ln.taxa, d, "000",
                                       codcli);
        total += a;
      }
    }
    Funcoes::GeraLog("CONCILIACAO",
                     String(desfazer ? "DESCONCILIACAO" : "CONCILIACAO") + " CARTAO DO LANCAMENTO " + transacao +
                         " PEDIDO " + F(TbVendas, "CODVEN"),
                     Funcoes::oplMovimentacao, F(TbVendas, "CODVEN"));
  }
  if (!contabil.ConfirmaDadosContabilidade(0)) throw EAbort("");
  contabil.GravaContabilidadeFinan();
  total = tesouraria::Arred2(total);
  if (total > 0)
    Executa("INSERT INTO " + tCC +
                " (BANCO, CONTA, DOCTO, DT_LAN, DT_CONT, DT_VENCTO, GRUPO, OBSERVACAO, HISTORICO, LANCAMENTO, VALOR, TIPO,"
                " PENDENTE, TIPO_DOC, OPERACAO) VALUES (:B, :C, :N, :DL, :D, :D2, :G, 'Conciliação de cartões', :H, :L,"
                " :V, 'R', :F, 'DP', '+')",
            {{"B", Variant(banco)},
             {"C", Variant(conta)},
             {"N", Variant(N)},
             {"DL", tesouraria::Dia(Date())},
             {"D", tesouraria::Dia(d)},
             {"D2", tesouraria::Dia(d)},
             {"G", Variant(classe)},
             {"H", Variant(historico)},
             {"L", Variant(L)},
             {"V", Variant(total)},
             {"F", Variant(pendente)}});
  Tabela->IBDatabase->CommitRetaining();
  // The stored state is now what the rows show.
  propagando_ = true;
  for (TbVendas->First(); !TbVendas->Eof(); TbVendas->Next())
    if (F(TbVendas, "SEL_ORIG") != F(TbVendas, "SEL")) {
      TbVendas->Edit();
      TbVendas->FieldByName("SEL_ORIG")->SetAsString(F(TbVendas, "SEL"));
      TbVendas->Post();
    }
  propagando_ = false;
}
