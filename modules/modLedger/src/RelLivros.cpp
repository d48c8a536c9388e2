#include "RelLivros.h"

#include <algorithm>
#include <map>

#include "Contabilidade.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Contabilidade;

#define VX_LIVRO_MEMBROS                                                                                            \
  EdtDataIni, EdtDataFim, edt_fornecedor, EdtNome, EdtPagina, PqFornecedor, BtnConfirmar, BtnImprimir, BtnFechar, \
      TbTemp, DBGrid1, prReport, prTxReport
#define VX_LIVRO_HANDLERS                                                                                    \
  FormCreate, FormClose, EdtDataFimEnter, edt_fornecedorChange, edt_fornecedorEnter, PqFornecedorFechaPesquisa, \
      BtnConfirmarClick, BtnImprimirClick, BtnFecharClick

VX_LAYOUT(TfmRelCRDiario, VX_MEMBERS(VX_LIVRO_MEMBROS) VX_HANDLERS(VX_LIVRO_HANDLERS))
VX_LAYOUT(TfmRelCPDiario, VX_MEMBERS(VX_LIVRO_MEMBROS) VX_HANDLERS(VX_LIVRO_HANDLERS))
VX_LAYOUT(TfmRelCRRazao, VX_MEMBERS(VX_LIVRO_MEMBROS, RgBusca, ProgressBar1) VX_HANDLERS(VX_LIVRO_HANDLERS))
VX_LAYOUT(TfmRelCPRazao, VX_MEMBERS(VX_LIVRO_MEMBROS, RgBusca, ProgressBar1) VX_HANDLERS(VX_LIVRO_HANDLERS))

namespace {

String Dia(const Variant& v) { return v.IsNull() ? String() : FormatDateTime("dd/mm/yyyy", v.AsDateTime()); }

struct TCampo {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};

void Cria(TClientDataSet* d, std::initializer_list<TCampo> campos) {
  d->Close();
  d->SetIndexFieldNames("");
  d->Fields().Clear();
  d->FieldDefs().Clear();
  for (const TCampo& c : campos) d->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  d->CreateDataSet();
}

// Copies the values into the fields of a new row of the list and posts it.
void Linha(TClientDataSet* d, std::initializer_list<std::pair<const char*, Variant>> valores) {
  d->Append();
  for (auto& [campo, valor] : valores) d->FieldByName(campo)->SetValue(valor);
  d->Post();
}

}  // namespace

// ---------------------------------------------------------------- the frame of the four books

TfmRelLivro::TfmRelLivro(TComponent* AOwner, const char* relatorio) : TForm(AOwner), relatorio_(relatorio) {}

void TfmRelLivro::BeforeDestruction() {
  liberando_ = true;
  TForm::BeforeDestruction();
}

void TfmRelLivro::FormCreate(TObject*) {
  Tabela->AbreTabela("TbEntidade");
  EdtDataIni->SetText(DateToStr(Date()));
  EdtPagina->SetText("1");
  CriaLista();
  prReport->AddDataSet("TbTemp", TbTemp);
  prReport->AddDataSet("TbEmpresa", Tabela->tbEmpresa);
  prTxReport->AddDataSet("TbTemp", TbTemp);
  prTxReport->AddDataSet("TbEmpresa", Tabela->tbEmpresa);
}

void TfmRelLivro::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("TbEntidade");
  Action = caFree;
}

void TfmRelLivro::BtnFecharClick(TObject*) { Close(); }
void TfmRelLivro::EdtDataFimEnter(TObject*) { EdtDataFim->SetText(EdtDataIni->Text()); }
void TfmRelLivro::edt_fornecedorEnter(TObject*) { edt_fornecedor->SelectAll(); }

void TfmRelLivro::edt_fornecedorChange(TObject*) {
  if (liberando_) return;
  EdtNome->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", Trim(edt_fornecedor->Text())));
}

void TfmRelLivro::PqFornecedorFechaPesquisa(TObject*) {
  edt_fornecedor->SetText(Trim(PqFornecedor->RetornoPesquisa("CODCLI").AsString()));
}

double TfmRelLivro::Inicio() const {
  TDateTime d = 0;
  TryStrToDate(Trim(EdtDataIni->Text()), d);
  return d;
}
double TfmRelLivro::Fim() const {
  TDateTime d = 0;
  TryStrToDate(Trim(EdtDataFim->Text()), d);
  return d;
}
int TfmRelLivro::Pagina() const { return StrToInt(Trim(EdtPagina->Text())) - 1; }
String TfmRelLivro::Parceiro() const { return Trim(edt_fornecedor->Text()); }

void TfmRelLivro::BtnConfirmarClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  struct Fim {
    ~Fim() { Funcoes::Ocupado(false); }
  } fim;
  TbTemp->DisableControls();
  struct Libera {
    TClientDataSet* t;
    ~Libera() { t->EnableControls(); }
  } libera{TbTemp};
  CriaLista();
  Monta();
  TbTemp->First();
}

void TfmRelLivro::BtnImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, relatorio_, this, "", true, true, "", "", false, false, false);
}

// ---------------------------------------------------------------- journals

namespace {

void CriaDiario(TClientDataSet* d) {
  Cria(d, {{"Data", ftDate, 0}, {"Historico", ftString, 15}, {"Numero", ftString, 10}, {"Codcli", ftString, 5},
           {"Nome", ftString, 50}, {"Conta", ftString, 6}, {"Banco", ftString, 3}, {"Nome_Banco", ftString, 20},
           {"Debito", ftFloat, 0}, {"Credito", ftFloat, 0}, {"Pagina", ftInteger, 0}});
}

}  // namespace

TfmRelCRDiario::TfmRelCRDiario(TComponent* AOwner) : TfmRelLivro(AOwner, "WRecDiario") { LoadLayout(this); }
void TfmRelCRDiario::CriaLista() { CriaDiario(TbTemp); }

void TfmRelCRDiario::Monta() {
  const int pagina = Pagina();
  Parametros p{{"DI", Variant::FromDate(Inicio())}, {"DF", Variant::FromDate(Fim())}};
  String cliente;
  if (!Parceiro().empty()) {
    cliente = " AND R.CODCLI = :CLI";
    p.push_back({"CLI", Variant(Parceiro())});
  }
  const String juncoes = " LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") + " E ON (E.CODCLI = R.CODCLI) LEFT JOIN " +
                         Funcoes::DBLocal("CADBAN") + " B ON (B.BANCO = R.BANCO)";
  for (const auto& l : Abre("SELECT R.DT_EMISSAO, R.NUMERO, R.CODCLI, E.NOME, E.CONTAC, R.BANCO, B.NOME_BANCO, R.VALOR2"
                            " FROM " + Funcoes::DBLocal("RECEBER") + " R" + juncoes +
                                " WHERE R.DT_EMISSAO >= :DI AND R.DT_EMISSAO <= :DF" + cliente,
                            p))
    Linha(TbTemp, {{"Data", l[0]}, {"Historico", Variant("EMISSAO")}, {"Numero", l[1]}, {"Codcli", l[2]},
                   {"Nome", l[3]}, {"Conta", Variant(Copy(Texto(l[4]), 1, 6))}, {"Banco", l[5]},
                   {"Nome_Banco", Variant(Copy(Texto(l[6]), 1, 20))}, {"Debito", Variant(Numero(l[7]))},
                   {"Credito", Variant(0.0)}, {"Pagina", Variant((long long)pagina)}});
  for (const auto& l :
       Abre("SELECT RB.DT_PAGTO, R.NUMERO, R.CODCLI, E.NOME, E.CONTAC, R.BANCO, B.NOME_BANCO, RB.VALOR_PAGO,"
            " RB.DESCONTO, RB.VAL_DEV, RB.JUROS FROM " + Funcoes::DBLocal("RECEBERB") + " RB INNER JOIN " +
                Funcoes::DBLocal("RECEBER") + " R ON (R.NUMERO = RB.NUMERO)" + juncoes +
                " WHERE RB.DT_PAGTO >= :DI AND RB.DT_PAGTO <= :DF" + cliente,
            p)) {
    struct TMovimento {
      const char* historico;
      double valor;
      bool debito;
    } movimentos[] = {{"PAGAMENTO", Numero(l[7]), false},
                      {"DESCONTO", Numero(l[8]), false},
                      {"DEVOLUÇÃO", Numero(l[9]), false},
                      {"JUROS", Numero(l[10]), true}};
    for (const TMovimento& m : movimentos) {
      if (m.valor <= 0) continue;
      Linha(TbTemp, {{"Data", l[0]}, {"Historico", Variant(m.historico)}, {"Numero", l[1]}, {"Codcli", l[2]},
                     {"Nome", l[3]}, {"Conta", Variant(Copy(Texto(l[4]), 1, 6))}, {"Banco", l[5]},
                     {"Nome_Banco", Variant(Copy(Texto(l[6]), 1, 20))}, {"Debito", Variant(m.debito ? m.valor : 0.0)},
                     {"Credito", Variant(m.debito ? 0.0 : m.valor)}, {"Pagina", Variant((long long)pagina)}});
    }
  }
  TbTemp->SetIndexFieldNames("Data;Banco;Numero");
}

TfmRelCPDiario::TfmRelCPDiario(TComponent* AOwner) : TfmRelLivro(AOwner, "WPagDiario") { LoadLayout(this); }
void TfmRelCPDiario::CriaLista() { CriaDiario(TbTemp); }

void TfmRelCPDiario::Monta() {
  const int pagina = Pagina();
  Parametros p{{"DI", Variant::FromDate(Inicio())}, {"DF", Variant::FromDate(Fim())}};
  String fornecedor;
  if (!Parceiro().empty()) {
    fornecedor = " AND P.CODCRE = :FOR";
    p.push_back({"FOR", Variant(Parceiro())});
  }
  const String juncoes = " LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") + " E ON (E.CODCLI = P.CODCRE) LEFT JOIN " +
                         Funcoes::DBLocal("CADBAN") + " B ON (B.BANCO = P.BANCO)";
  for (const auto& l : Abre("SELECT P.DT_EMI, P.NUM_AP, P.CODCRE, E.NOME, E.CONTAD, P.BANCO, B.NOME_BANCO, P.VALOR"
                            " FROM " + Funcoes::DBLocal("PAGTO") + " P" + juncoes +
                                " WHERE P.DT_EMI >= :DI AND P.DT_EMI <= :DF" + fornecedor,
                            p))
    Linha(TbTemp, {{"Data", l[0]}, {"Historico", Variant("EMISSAO")}, {"Numero", l[1]}, {"Codcli", l[2]},
                   {"Nome", l[3]}, {"Conta", Variant(Copy(Texto(l[4]), 1, 6))}, {"Banco", l[5]},
                   {"Nome_Banco", Variant(Copy(Texto(l[6]), 1, 20))}, {"Debito", Variant(0.0)},
                   {"Credito", Variant(Numero(l[7]))}, {"Pagina", Variant((long long)pagina)}});
  for (const auto& l : Abre("SELECT P1.DT_LAN, P.NUM_AP, P.CODCRE, E.NOME, E.CONTAD, P.BANCO, B.NOME_BANCO, P1.VAL_PAG"
                            " FROM " + Funcoes::DBLocal("PAGTO1") + " P1 INNER JOIN " + Funcoes::DBLocal("PAGTO") +
                                " P ON (P.NUM_AP = P1.NUM_AP)" + juncoes +
                                " WHERE P1.DT_LAN >= :DI AND P1.DT_LAN <= :DF" + fornecedor,
                            p))
    Linha(TbTemp, {{"Data", l[0]}, {"Historico", Variant("PAGAMENTO")}, {"Numero", l[1]}, {"Codcli", l[2]},
                   {"Nome", l[3]}, {"Conta", Variant(Copy(Texto(l[4]), 1, 6))}, {"Banco", l[5]},
                   {"Nome_Banco", Variant(Copy(Texto(l[6]), 1, 20))}, {"Debito", Variant(Numero(l[7]))},
                   {"Credito", Variant(0.0)}, {"Pagina", Variant((long long)pagina)}});
  TbTemp->SetIndexFieldNames("Data;Codcli");
}

// ---------------------------------------------------------------- ledgers

TfmRelCRRazao::TfmRelCRRazao(TComponent* AOwner) : TfmRelLivro(AOwner, "WRecRazao") { LoadLayout(this); }

void TfmRelCRRazao::CriaLista() {
  Cria(TbTemp, {{"Codcli", ftString, 5}, {"Nome", ftString, 50}, {"Docto", ftString, 10}, {"Dt_Ven", ftString, 10},
                {"Dt_Emi", ftString, 10}, {"Dt_Pag", ftString, 10}, {"Juro", ftFloat, 0}, {"Desconto", ftFloat, 0},
                {"Val_dev", ftFloat, 0}, {"SaldoIni", ftFloat, 0}, {"vozuv", ftFloat, 0}, {"receb", ftFloat, 0},
                {"DtIni", ftDate, 0}, {"DtFim", ftDate, 0}, {"Pagina", ftInteger, 0}});
}

double TfmRelCRRazao::SaldoInicial(const String& cliente) {
  const Parametros p{{"C", cliente}, {"DI", Variant::FromDate(Inicio())}};
  struct TTitulo {
    Currency aberto, pago, devolvido, desconto, juros;
  };
  std::map<String, TTitulo> titulos;
  for (const auto& l : Abre("SELECT NUMERO, COALESCE(VALOR2, 0) + COALESCE(JUROS, 0) - COALESCE(VAL_DEV, 0) -"
                            " COALESCE(DESCONTO, 0) - COALESCE(VALOR_PAGO, 0) FROM " + Funcoes::DBLocal("RECEBER") +
                                " WHERE CODCLI = :C AND DT_EMISSAO < :DI AND COALESCE(SITUACAO, '') <> 'P'",
                            p))
    if (Numero(l[1]) > 0) titulos[Trim(Texto(l[0]))].aberto = Currency(Numero(l[1]));
  for (const auto& l : Abre("SELECT RB.NUMERO, RB.VALOR_PAGO, RB.VAL_DEV, RB.DESCONTO, RB.JUROS FROM " +
                                Funcoes::DBLocal("RECEBERB") + " RB INNER JOIN " + Funcoes::DBLocal("RECEBER") +
                                " R ON (R.NUMERO = RB.NUMERO) WHERE R.CODCLI = :C AND R.DT_EMISSAO < :DI"
                                " AND COALESCE(R.SITUACAO, '') <> 'P' AND RB.DT_PAGTO >= :DI",
                            p)) {
    TTitulo& t = titulos[Trim(Texto(l[0]))];
    t.pago += Currency(Numero(l[1]));
    t.devolvido += Currency(Numero(l[2]));
    t.desconto += Currency(Numero(l[3]));
    t.juros += Currency(Numero(l[4]));
  }
  Currency saldo;
  for (auto& [numero, t] : titulos) saldo += t.aberto + t.pago + t.devolvido + t.desconto - t.juros;
  return saldo.ToDouble();
}

void TfmRelCRRazao::Monta() {
  const int pagina = Pagina();
  const double ini = Inicio(), fim = Fim();
  const int busca = RgBusca->ItemIndex();  // 0 every partner, 1 with movement, 2 without
  TVXTable* entidades = dynamic_cast<TVXTable*>(Tabela->FindComponent("TbEntidade"));
  struct Volta {
    TVXTable* t;
    ~Volta() {
      t->SetFiltered(false);
      t->SetFilter("");
    }
  } volta{entidades};
  entidades->SetFiltered(false);
  if (!Parceiro().empty()) {
    entidades->SetFilter("CODCLI = '" + StringReplace(Parceiro(), "'", "''") + "'");
    entidades->SetFiltered(true);
  }
  ProgressBar1->SetMax(entidades->RecordCount());
  ProgressBar1->SetPosition(0);
  const Parametros periodo{{"DI", Variant::FromDate(ini)}, {"DF", Variant::FromDate(fim)}};
  for (entidades->First(); !entidades->Eof(); entidades->Next()) {
    const String cliente = Campo(entidades, "CODCLI"), nome = entidades->FieldByName("NOME")->AsString();
    Parametros p = periodo;
    p.push_back({"C", Variant(cliente)});
    const Linhas emissoes = Abre("SELECT NUMERO, DT_VENCTO, DT_EMISSAO, VALOR2 FROM " + Funcoes::DBLocal("RECEBER") +
                                    " WHERE CODCLI = :C AND DT_EMISSAO >= :DI AND DT_EMISSAO <= :DF ORDER BY NUMERO",
                                p);
    const double saldo = SaldoInicial(cliente);
    bool primeira = true;
    auto saldoDaLinha = [&] {
      const double s = primeira ? saldo : 0.0;
      primeira = false;
      return s;
    };
    auto comum = [&](std::initializer_list<std::pair<const char*, Variant>> outros) {
      TbTemp->Append();
      TbTemp->FieldByName("Codcli")->SetAsString(cliente);
      TbTemp->FieldByName("Nome")->SetAsString(nome);
      TbTemp->FieldByName("DtIni")->SetAsDateTime(ini);
      TbTemp->FieldByName("DtFim")->SetAsDateTime(fim);
      TbTemp->FieldByName("Pagina")->SetAsInteger(pagina);
      for (auto& [campo, valor] : outros) TbTemp->FieldByName(campo)->SetValue(valor);
      TbTemp->Post();
    };
    if (busca != 2)
      for (const auto& l : emissoes)
        comum({{"Docto", l[0]}, {"Dt_Ven", Variant(Dia(l[1]))}, {"Dt_Emi", Variant(Dia(l[2]))},
               {"vozuv", Variant(Numero(l[3]))}, {"receb", Variant(0.0)}, {"Juro", Variant(0.0)},
               {"Desconto", Variant(0.0)}, {"Val_dev", Variant(0.0)}, {"SaldoIni", Variant(saldoDaLinha())}});
    const Linhas baixas = Abre(
        "SELECT R.NUMERO, RB.DT_PAGTO, R.DT_EMISSAO, R.DT_VENCTO, SUM(RB.VALOR_PAGO), SUM(RB.DESCONTO),"
        " SUM(RB.JUROS), SUM(RB.VAL_DEV) FROM " + Funcoes::DBLocal("RECEBERB") + " RB INNER JOIN " +
            Funcoes::DBLocal("RECEBER") + " R ON (R.NUMERO = RB.NUMERO) WHERE R.CODCLI = :C AND RB.DT_PAGTO >= :DI"
            " AND RB.DT_PAGTO <= :DF GROUP BY R.NUMERO, RB.DT_PAGTO, R.DT_EMISSAO, R.DT_VENCTO ORDER BY 1, 2",
        p);
    if (busca != 2)
      for (const auto& l : baixas)
        comum({{"Docto", l[0]}, {"Dt_Pag", Variant(Dia(l[1]))}, {"Dt_Emi", Variant(Dia(l[2]))},
               {"Dt_Ven", Variant(Dia(l[3]))}, {"receb", Variant(Numero(l[4]))}, {"Desconto", Variant(Numero(l[5]))},
               {"Juro", Variant(Numero(l[6]))}, {"Val_dev", Variant(Numero(l[7]))}, {"vozuv", Variant(0.0)},
               {"SaldoIni", Variant(saldoDaLinha())}});
    if (emissoes.empty() && baixas.empty() && (busca != 1 || saldo > 0)) comum({{"SaldoIni", Variant(saldo)}});
    ProgressBar1->SetPosition(ProgressBar1->Position() + 1);
  }
  TbTemp->SetIndexFieldNames("Nome");
}

TfmRelCPRazao::TfmRelCPRazao(TComponent* AOwner) : TfmRelLivro(AOwner, "WPagRazao") { LoadLayout(this); }

void TfmRelCPRazao::CriaLista() {
  Cria(TbTemp, {{"Codcre", ftString, 5}, {"Nome", ftString, 50}, {"AP", ftString, 10}, {"Dupli", ftString, 10},
                {"Dt_Emi", ftString, 10}, {"Dt_Ven", ftString, 10}, {"Dt_Pag", ftString, 10}, {"Juro", ftFloat, 0},
                {"Desc", ftFloat, 0}, {"Dev", ftFloat, 0}, {"Compra", ftFloat, 0}, {"Pago", ftFloat, 0},
                {"SaldoIni", ftFloat, 0}, {"Saldo", ftFloat, 0}, {"DtIni", ftDate, 0}, {"DtFim", ftDate, 0},
                {"Pagina", ftInteger, 0}, {"Zerado", ftString, 1}});
}

double TfmRelCPRazao::SaldoInicial(const String& fornecedor) {
  const Parametros p{{"F", fornecedor}, {"DI", Variant::FromDate(Inicio())}};
  const double compras = Numero(Abre("SELECT SUM(VALOR) FROM " + Funcoes::DBLocal("PAGTO") +
                                         " WHERE CODCRE = :F AND DT_EMI < :DI",
                                     p)[0][0]);
  const double pagos = Numero(Abre("SELECT SUM(COALESCE(P1.VAL_PAG, 0) + COALESCE(P1.DESCONTO, 0) +"
                                   " COALESCE(P1.VAL_DEV, 0) - COALESCE(P1.JURO, 0)) FROM " +
                                       Funcoes::DBLocal("PAGTO1") + " P1 INNER JOIN " + Funcoes::DBLocal("PAGTO") +
                                       " P ON (P.NUM_AP = P1.NUM_AP) WHERE P.CODCRE = :F AND P1.DT_LAN < :DI",
                                   p)[0][0]);
  return (Currency(compras) - Currency(pagos)).ToDouble();
}

void TfmRelCPRazao::Monta() {
  const int pagina = Pagina();
  const double ini = Inicio(), fim = Fim();
  const int busca = RgBusca->ItemIndex();
  TVXTable* entidades = dynamic_cast<TVXTable*>(Tabela->FindComponent("TbEntidade"));
  struct Volta {
    TVXTable* t;
    ~Volta() {
      t->SetFiltered(false);
      t->SetFilter("");
    }
  } volta{entidades};
  entidades->SetFiltered(false);
  if (!Parceiro().empty()) {
    entidades->SetFilter("CODCLI = '" + StringReplace(Parceiro(), "'", "''") + "'");
    entidades->SetFiltered(true);
  }
  ProgressBar1->SetMax(entidades->RecordCount());
  ProgressBar1->SetPosition(0);
  const String pagto = Funcoes::DBLocal("PAGTO");
  for (entidades->First(); !entidades->Eof(); entidades->Next()) {
    const String fornecedor = Campo(entidades, "CODCLI"), nome = entidades->FieldByName("NOME")->AsString();
    ProgressBar1->SetPosition(ProgressBar1->Position() + 1);
    if (!TemLinha("SELECT 1 FROM " + pagto + " WHERE CODCRE = :F", {{"F", fornecedor}})) continue;
    const Parametros p{{"F", fornecedor}, {"DI", Variant::FromDate(ini)}, {"DF", Variant::FromDate(fim)}};
    const double saldo = SaldoInicial(fornecedor);
    auto nova = [&](const char* zerado) {
      TbTemp->Append();
      TbTemp->FieldByName("Codcre")->SetAsString(fornecedor);
      TbTemp->FieldByName("Nome")->SetAsString(nome);
      TbTemp->FieldByName("DtIni")->SetAsDateTime(ini);
      TbTemp->FieldByName("DtFim")->SetAsDateTime(fim);
      TbTemp->FieldByName("Pagina")->SetAsInteger(pagina);
      TbTemp->FieldByName("SaldoIni")->SetAsFloat(saldo);
      TbTemp->FieldByName("Zerado")->SetAsString(zerado);
    };
    const Linhas emissoes = Abre("SELECT NUM_AP, DUPLI, DT_EMI, DT_VEN, VALOR FROM " + pagto +
                                     " WHERE CODCRE = :F AND DT_EMI >= :DI AND DT_EMI <= :DF ORDER BY NUM_AP",
                                 p);
    const Linhas baixas = Abre("SELECT P.NUM_AP, P1.DT_LAN, SUM(P1.VAL_PAG), SUM(P1.JURO), SUM(P1.DESCONTO),"
                               " SUM(P1.VAL_DEV) FROM " + Funcoes::DBLocal("PAGTO1") + " P1 INNER JOIN " + pagto +
                                   " P ON (P.NUM_AP = P1.NUM_AP) WHERE P.CODCRE = :F AND P1.DT_LAN >= :DI AND"
                                   " P1.DT_LAN <= :DF GROUP BY P.NUM_AP, P1.DT_LAN ORDER BY 1, 2",
                               p);
    if (busca != 2) {
      for (const auto& l : emissoes) {
        nova("N");
        TbTemp->FieldByName("AP")->SetValue(l[0]);
        TbTemp->FieldByName("Dupli")->SetAsString(Copy(Texto(l[1]), 1, 10));
        TbTemp->FieldByName("Dt_Emi")->SetAsString(Dia(l[2]));
        TbTemp->FieldByName("Dt_Ven")->SetAsString(Dia(l[3]));
        TbTemp->FieldByName("Compra")->SetAsFloat(Numero(l[4]));
        for (const char* c : {"Pago", "Juro", "Desc", "Dev"}) TbTemp->FieldByName(c)->SetAsFloat(0);
        TbTemp->Post();
      }
      // A payment adds to its payable's row when the list has one.
      for (const auto& l : baixas) {
        const String ap = Trim(Texto(l[0]));
        if (TbTemp->Locate("AP", Variant(ap))) {
          TbTemp->Edit();
        } else {
          nova("N");
          TbTemp->FieldByName("AP")->SetAsString(ap);
          TbTemp->FieldByName("Compra")->SetAsFloat(0);
        }
        TbTemp->FieldByName("Dt_Pag")->SetAsString(Dia(l[1]));
        TbTemp->FieldByName("Pago")->SetAsFloat(TbTemp->FieldByName("Pago")->AsFloat() + Numero(l[2]));
        TbTemp->FieldByName("Juro")->SetAsFloat(TbTemp->FieldByName("Juro")->AsFloat() + Numero(l[3]));
        TbTemp->FieldByName("Desc")->SetAsFloat(TbTemp->FieldByName("Desc")->AsFloat() + Numero(l[4]));
        TbTemp->FieldByName("Dev")->SetAsFloat(TbTemp->FieldByName("Dev")->AsFloat() + Numero(l[5]));
        TbTemp->Post();
      }
    }
    if (emissoes.empty() && baixas.empty() && (busca != 1 || saldo > 0)) {
      nova("S");
      TbTemp->Post();
    }
  }
  TbTemp->SetIndexFieldNames("Zerado;Nome;Dt_Pag;Dt_Emi");
}
