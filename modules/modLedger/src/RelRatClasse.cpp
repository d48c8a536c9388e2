#include "RelRatClasse.h"

#include "Contabilidade.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TFmRelRatClasse,
          VX_MEMBERS(EdtDataIni, EdtDataFim, RgPeriodo, RgOperacao, RgOrdem, CbDespesas, CbReceitas, CbLanc, CbEmpresas,
                     EdtCodFor, EdtFornecedor, EdtCodCC, EdtCodClasse, PqFornecedor, PqCentro, PqClasse, BtnLimpaCC,
                     BtnLimpaClasse, BtnConsultar, BtnImprimir, BtnFechar, TbCont, DBGrid1, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, EdtCodForChange, PqFornecedorFechaPesquisa, PqCentroFechaPesquisa,
                          PqClasseFechaPesquisa, BtnLimpaCCClick, BtnLimpaClasseClick, BtnConsultarClick,
                          BtnImprimirClick, BtnFecharClick))

namespace {

struct TCampo {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};

const TCampo kCampos[] = {
    {"Lancamento", ftString, 7},    {"Numero", ftString, 12},         {"Classe", ftString, 6},
    {"Descricao", ftString, 50},    {"EstClasse", ftString, 15},      {"Estrutura", ftString, 10},
    {"Valor", ftCurrency, 0},       {"Tipo", ftString, 2},            {"Perc", ftFloat, 0},
    {"CentroCusto", ftString, 4},   {"DescCentroCusto", ftString, 30}, {"Data", ftDate, 0},
    {"CodCre", ftString, 5},        {"Nome", ftString, 50},           {"Observacao", ftString, 100},
    {"Empresa", ftString, 4},       {"CodHist", ftString, 4},         {"DescHist", ftString, 50},
    {"Dt_Pag", ftDate, 0},          {"Valor_Pago", ftCurrency, 0},    {"Valor_Dup", ftFloat, 0},
    {"Operacao", ftString, 1},      {"Vencto", ftDate, 0},            {"Conta_CC", ftString, 13},
    {"Desconto", ftFloat, 0},       {"Docto", ftString, 15},
};

// The columns of the share, its class and its cost centre that every statement selects first, and
// the fields they fill.
const char* const kComuns =
    "R.LANCAMENTO, R.NUMERO, R.CONTA, S.DESCRICAO, S.CONTA, CC.ESTRUTURA, R.VALOR_RAT, R.TIPO, R.PERC_RAT,"
    " R.CENTROCUSTO, CC.DESCRICAO, R.DATA, '{}', S.OPERACAO";
const char* const kAgrupaComuns =
    "R.LANCAMENTO, R.NUMERO, R.CONTA, S.DESCRICAO, S.CONTA, CC.ESTRUTURA, R.VALOR_RAT, R.TIPO, R.PERC_RAT,"
    " R.CENTROCUSTO, CC.DESCRICAO, R.DATA, S.OPERACAO";
const char* const kCamposComuns[] = {"Lancamento", "Numero",      "Classe",          "Descricao", "EstClasse",
                                     "Estrutura",  "Valor",       "Tipo",            "Perc",      "CentroCusto",
                                     "DescCentroCusto", "Data",   "Empresa",         "Operacao"};
constexpr size_t kNComuns = std::size(kCamposComuns);
// The settlement blocks' own columns, in this order after the common ones.
const char* const kCamposBaixa[] = {"CodHist", "Dt_Pag", "Valor_Dup", "Observacao", "CodCre",  "Nome",
                                    "Valor_Pago", "Vencto", "Conta_CC", "Desconto", "Docto", "DescHist"};
// The joins of the class and the cost centre.
const char* const kClasseCentro =
    " LEFT JOIN {SUBGRUPO} S ON (S.CODIGO = R.CONTA) LEFT JOIN {CENTROCUSTO} CC ON (CC.CODIGO = R.CENTROCUSTO)";

// A value into a field: texts trimmed on the right and cut to the field's size; empty stays empty.
void Poe(TDataSet* t, const char* campo, const Variant& v) {
  TField* f = t->FieldByName(campo);
  if (v.IsNull()) return f->Clear();
  switch (f->DataType()) {
    case ftString:
      f->SetAsString(Copy(TrimRight(v.AsString()), 1, f->Size()));
      break;
    case ftDate:
      f->SetAsDateTime(v.AsDateTime());
      break;
    default:
      f->SetAsFloat(Numero(v));
  }
}

// The codes of a picked list ("'0001','0002'").
std::vector<String> Codigos(const String& lista) {
  std::vector<String> r;
  for (const String& parte : SplitString(lista, ",")) {
    const String codigo = Trim(StringReplace(parte, "'", ""));
    if (!codigo.empty()) r.push_back(codigo);
  }
  return r;
}

}  // namespace

TFmRelRatClasse::TFmRelRatClasse(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmRelRatClasse::FormCreate(TObject*) {
  Tabela->AbreTabela("TbSubGrupo");
  EdtDataIni->SetText(DateToStr(Date()));
  EdtDataFim->SetText(DateToStr(Date()));
  for (const TCampo& c : kCampos) TbCont->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  TbCont->CreateDataSet();
  prReport->AddDataSet("TbCont", TbCont);
  prReport->AddDataSet("TbEmpresa", Tabela->tbEmpresa);
  prTxReport->AddDataSet("TbCont", TbCont);
  prTxReport->AddDataSet("TbEmpresa", Tabela->tbEmpresa);
}

void TFmRelRatClasse::BeforeDestruction() {
  liberando_ = true;
  TForm::BeforeDestruction();
}

void TFmRelRatClasse::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("TbSubGrupo");
  Action = caFree;
}

void TFmRelRatClasse::BtnFecharClick(TObject*) { Close(); }

void TFmRelRatClasse::EdtCodForChange(TObject*) {
  if (liberando_) return;
  EdtFornecedor->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", Trim(EdtCodFor->Text())));
}

void TFmRelRatClasse::PqFornecedorFechaPesquisa(TObject*) {
  EdtCodFor->SetText(Trim(PqFornecedor->RetornoPesquisa("CODCLI").AsString()));
}

// Each pick adds its codes to the list, in apostrophes, separated by ",".
void TFmRelRatClasse::PqCentroFechaPesquisa(TObject*) {
  const String codigo = PqCentro->RetornoPesquisa("CODIGO").AsString();
  if (codigo.empty()) return;
  const String lista = EdtCodCC->Text();
  EdtCodCC->SetText(lista + (lista.empty() ? "" : ",") + "'" + codigo + "'");
}

void TFmRelRatClasse::PqClasseFechaPesquisa(TObject*) {
  const String codigos = PqClasse->RetornoPesquisa("CODIGO").AsString();
  if (codigos.empty()) return;
  const String lista = EdtCodClasse->Text();
  EdtCodClasse->SetText(lista + (lista.empty() ? "" : ",") + "'" + codigos + "'");
}

void TFmRelRatClasse::BtnLimpaCCClick(TObject*) { EdtCodCC->SetText(""); }
void TFmRelRatClasse::BtnLimpaClasseClick(TObject*) { EdtCodClasse->SetText(""); }

void TFmRelRatClasse::BtnConsultarClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  struct Fim {
    ~Fim() { Funcoes::Ocupado(false); }
  } fim;
  TbCont->DisableControls();
  struct Libera {
    TClientDataSet* t;
    ~Libera() { t->EnableControls(); }
  } libera{TbCont};
  TbCont->SetIndexFieldNames("");
  TbCont->EmptyDataSet();

  TDateTime ini = 0, fimData = 0;
  TryStrToDate(Trim(EdtDataIni->Text()), ini);
  TryStrToDate(Trim(EdtDataFim->Text()), fimData);
  Parametros p{{"DI", Variant::FromDate(ini)}, {"DF", Variant::FromDate(fimData)}};
  auto entre = [](const char* coluna) {
    return String("(") + coluna + " >= :DI AND " + coluna + " <= :DF)";
  };
  // Supplier: only with "Despesas (CP)" ticked.
  const String fornecedor = CbDespesas->Checked() ? Trim(EdtCodFor->Text()) : String();
  if (!fornecedor.empty()) p.push_back({"FORN", Variant(fornecedor)});
  const String filtroFornecedor = fornecedor.empty() ? String() : String(" AND P.CODCRE = :FORN");
  // What every statement applies: the class's type, the operation, the classes and the cost centres.
  String filtros = " AND S.TIPO <> 'Transferencia'";
  if (RgOperacao->ItemIndex() == 1) filtros += " AND S.OPERACAO = '-'";
  if (RgOperacao->ItemIndex() == 2) filtros += " AND S.OPERACAO = '+'";
  auto lista = [&](const String& coluna, const char* prefixo, const String& texto) {
    const std::vector<String> codigos = Codigos(texto);
    if (codigos.empty()) return;
    String in;
    for (size_t i = 0; i < codigos.size(); ++i) {
      const String nome = prefixo + IntToStr((int)i);
      in += (i ? ", :" : ":") + nome;
      p.push_back({nome, Variant(codigos[i])});
    }
    filtros += " AND " + coluna + " IN (" + in + ")";
  };
  lista("S.CODIGO", "CL", EdtCodClasse->Text());
  lista("R.CENTROCUSTO", "CC", EdtCodCC->Text());

  const int modo = RgPeriodo->ItemIndex();  // 0 issue, 1 payment, 2 accounting, 3 due date
  const bool porRateio = modo == 0 || modo == 3;
  String sql;
  if (porRateio) {
    sql = String("SELECT ") + kComuns +
          ", CO.OBSERVACAO, CO.HISTORICO, HC.DESCRICAO, CO.DT_VENCTO, CO.VALOR, CO.CONTA,"
          " P.CODCRE, EF.NOME, P.HISTORICO, HP.DESCRICAO, P.OBS, PS.DT_PAG, P.DT_VEN, P.VALOR, PS.PAGO, PS.CONTA,"
          " P.DESCONTO, P.DOCTO,"
          " RC.CODCLI, EC.NOME, RC.HISTORICO, HR.DESCRICAO, RC.OBS, RS.DT_PAG, RC.DT_VENCTO, RC.VALOR2, RS.PAGO,"
          " RS.CONTA, RC.DESCONTO, RC.FATURA"
          " FROM {CENTRO_RATEIO} R" +
          kClasseCentro +
          " LEFT JOIN {PAGTO} P ON (P.NUM_AP = R.NUMERO AND R.TIPO = 'CP')"
          " LEFT JOIN {RECEBER} RC ON (RC.NUMERO = R.NUMERO AND R.TIPO = 'CR')"
          " LEFT JOIN {ENTIDADE} EF ON (EF.CODCLI = P.CODCRE)"
          " LEFT JOIN {ENTIDADE} EC ON (EC.CODCLI = RC.CODCLI)"
          " LEFT JOIN {CONTACOR} CO ON (CO.LANCAMENTO = R.NUMERO AND R.TIPO = 'CC')"
          " LEFT JOIN {HISTCP} HP ON (HP.HISTORICO = P.HISTORICO)"
          " LEFT JOIN {HISTCP} HR ON (HR.HISTORICO = RC.HISTORICO)"
          " LEFT JOIN {HISTCP} HC ON (HC.HISTORICO = CO.HISTORICO)"
          // The settlements of each title: one row per settlement, the bank account of its entry.
          " LEFT JOIN (SELECT B.NUMERO, MAX(B.LANCAMENTO) AS LANCAMENTO, MAX(B.DT_PAGTO) AS DT_PAG,"
          " SUM(B.VALOR_PAGO) AS PAGO, MAX(K.CONTA) AS CONTA FROM {RECEBERB} B LEFT JOIN (SELECT LANCAMENTO,"
          " MAX(CONTA) AS CONTA FROM {CONTACOR} GROUP BY LANCAMENTO) K ON (K.LANCAMENTO = B.LANCAMENTO)"
          " GROUP BY B.NUMERO) RS ON (RS.NUMERO = RC.NUMERO)"
          " LEFT JOIN (SELECT B.NUM_AP, MAX(B.LANCAMENTO) AS LANCAMENTO, MAX(B.DT_LAN) AS DT_PAG,"
          " SUM(B.VAL_PAG) AS PAGO, MAX(K.CONTA) AS CONTA FROM {PAGTO1} B LEFT JOIN (SELECT LANCAMENTO,"
          " MAX(CONTA) AS CONTA FROM {CONTACOR} GROUP BY LANCAMENTO) K ON (K.LANCAMENTO = B.LANCAMENTO)"
          " GROUP BY B.NUM_AP) PS ON (PS.NUM_AP = P.NUM_AP)"
          " WHERE COALESCE(P.STATUS, '') NOT IN ('G', 'D') AND COALESCE(RC.STATUS, '') NOT IN ('G', 'D') AND " +
          (modo == 0 ? entre("R.DATA")
                     : "(" + entre("RC.DT_VENCTO") + " OR " + entre("P.DT_VEN") + " OR " + entre("CO.DT_VENCTO") + ")") +
          filtroFornecedor + filtros;
    const struct {
      TCheckBox* caixa;
      const char* tipo;
    } tipos[] = {{CbDespesas, "CP"}, {CbReceitas, "CR"}, {CbLanc, "CC"}};
    for (const auto& t : tipos)
      if (!t.caixa->Checked()) sql += String(" AND COALESCE(R.TIPO, '') <> '") + t.tipo + "'";
  } else {
    const String dataBanco = entre(modo == 1 ? "CO.DT_LAN" : "CO.DT_CONT");
    std::vector<String> blocos;
    auto bloco = [&](const String& colunas, const String& de, const String& onde, const String& agrupa) {
      blocos.push_back(String("SELECT ") + kComuns + ", " + colunas + " FROM " + de + kClasseCentro + " WHERE " + onde +
                       filtros + (agrupa.empty() ? String() : String(" GROUP BY ") + kAgrupaComuns + ", " + agrupa));
    };
    if (CbLanc->Checked())
      bloco("CO.HISTORICO, CO.DT_LAN, CO.VALOR, CO.OBSERVACAO, '0', '0', SUM(CO.VALOR), CO.DT_VENCTO, MAX(CO.CONTA),"
            " CAST(0 AS DOUBLE PRECISION), '', H.DESCRICAO",
            "{CONTACOR} CO INNER JOIN {CENTRO_RATEIO} R ON (R.NUMERO = CO.LANCAMENTO AND R.TIPO = 'CC')"
            " LEFT JOIN {HISTCP} H ON (H.HISTORICO = CO.HISTORICO)",
            "CO.TIPO = 'L' AND " + dataBanco,
            "CO.HISTORICO, CO.DT_LAN, CO.VALOR, CO.OBSERVACAO, CO.DT_VENCTO, H.DESCRICAO");
    if (CbReceitas->Checked()) {
      bloco("CO.HISTORICO, CO.DT_LAN, RC.VALOR2, CO.OBSERVACAO, RC.CODCLI, E.NOME, SUM(B.VALOR_PAGO), RC.DT_VENCTO,"
            " MAX(CO.CONTA), RC.DESCONTO, RC.FATURA, H.DESCRICAO",
            "{CONTACOR} CO INNER JOIN {RECEBERB} B ON (B.LANCAMENTO = CO.LANCAMENTO)"
            " INNER JOIN {RECEBER} RC ON (RC.NUMERO = B.NUMERO)"
            " INNER JOIN {CENTRO_RATEIO} R ON (R.NUMERO = RC.NUMERO AND R.TIPO = 'CR')"
            " LEFT JOIN {ENTIDADE} E ON (E.CODCLI = RC.CODCLI) LEFT JOIN {HISTCP} H ON (H.HISTORICO = CO.HISTORICO)",
            "CO.TIPO = 'R' AND COALESCE(RC.STATUS, '') NOT IN ('G', 'D') AND " + dataBanco,
            "CO.HISTORICO, CO.DT_LAN, RC.VALOR2, CO.OBSERVACAO, RC.CODCLI, E.NOME, RC.DT_VENCTO, RC.DESCONTO,"
            " RC.FATURA, H.DESCRICAO");
      bloco("RC.HISTORICO, RC.DT_EMISSAO, RC.VALOR2, RC.OBS, RC.CODCLI, E.NOME, RC.VALOR2, RC.DT_VENCTO, '',"
            " RC.DESCONTO, RC.FATURA, H.DESCRICAO",
            "{RECEBER} RC INNER JOIN {CENTRO_RATEIO} R ON (R.NUMERO = RC.NUMERO AND R.TIPO = 'CR')"
            " LEFT JOIN {ENTIDADE} E ON (E.CODCLI = RC.CODCLI) LEFT JOIN {HISTCP} H ON (H.HISTORICO = RC.HISTORICO)",
            "RC.STATUS = 'A' AND " + entre("RC.DT_EMISSAO"), "");
    }
    if (CbDespesas->Checked()) {
      bloco("CO.HISTORICO, CO.DT_LAN, P.VALOR, CO.OBSERVACAO, P.CODCRE, E.NOME, SUM(B.VAL_PAG), P.DT_VEN,"
            " MAX(CO.CONTA), P.DESCONTO, P.DOCTO, H.DESCRICAO",
            "{CONTACOR} CO INNER JOIN {PAGTO1} B ON (B.LANCAMENTO = CO.LANCAMENTO)"
            " INNER JOIN {PAGTO} P ON (P.NUM_AP = B.NUM_AP)"
            " INNER JOIN {CENTRO_RATEIO} R ON (R.NUMERO = P.NUM_AP AND R.TIPO = 'CP')"
            " LEFT JOIN {ENTIDADE} E ON (E.CODCLI = P.CODCRE) LEFT JOIN {HISTCP} H ON (H.HISTORICO = CO.HISTORICO)",
            "CO.TIPO = 'P' AND COALESCE(P.STATUS, '') NOT IN ('G', 'D') AND " + dataBanco + filtroFornecedor,
            "CO.HISTORICO, CO.DT_LAN, P.VALOR, CO.OBSERVACAO, P.CODCRE, E.NOME, P.DT_VEN, P.DESCONTO, P.DOCTO,"
            " H.DESCRICAO");
      bloco("P.HISTORICO, P.DT_EMI, P.VALOR, P.OBS, P.CODCRE, E.NOME, P.VALOR, P.DT_VEN, '', P.DESCONTO, P.DOCTO,"
            " H.DESCRICAO",
            "{PAGTO} P INNER JOIN {CENTRO_RATEIO} R ON (R.NUMERO = P.NUM_AP AND R.TIPO = 'AP')"
            " LEFT JOIN {ENTIDADE} E ON (E.CODCLI = P.CODCRE) LEFT JOIN {HISTCP} H ON (H.HISTORICO = P.HISTORICO)",
            "P.STATUS = 'A' AND " + entre("P.DT_EMI") + filtroFornecedor, "");
    }
    for (size_t i = 0; i < blocos.size(); ++i) sql += (i ? " UNION ALL " : "") + blocos[i];
  }
  sql = CbEmpresas->Checked() ? Funcoes::UnionTodasEmpresas(sql, "CENTRO_RATEIO", true) : Funcoes::DBLocal_SQL(sql);
  // Rows alike in the list's order come by number, class, centre and payment date.
  if (!sql.empty()) sql += porRateio ? " ORDER BY 2, 3, 10" : " ORDER BY 2, 3, 10, 16";
  const Linhas linhas = Abre(sql, p);

  for (const auto& l : linhas) {
    TbCont->Append();
    for (size_t i = 0; i < kNComuns; ++i) Poe(TbCont, kCamposComuns[i], l[i]);
    if (porRateio) {
      // The bank entry's observation and history, then the document's own columns by type.
      Poe(TbCont, "Observacao", l[14]);
      Poe(TbCont, "CodHist", l[15]);
      Poe(TbCont, "DescHist", l[16]);
      const String tipo = Trim(Texto(l[7]));
      if (tipo == "CP" || tipo == "CR") {
        const size_t b = tipo == "CP" ? 20 : 32;
        const char* const campos[] = {"CodCre", "Nome",       "CodHist",  "DescHist", "Observacao", "Dt_Pag",
                                      "Vencto", "Valor_Dup", "Valor_Pago", "Conta_CC", "Desconto",   "Docto"};
        for (size_t i = 0; i < std::size(campos); ++i) Poe(TbCont, campos[i], l[b + i]);
      } else {
        Poe(TbCont, "Vencto", l[17]);
        Poe(TbCont, "Valor_Dup", l[18]);
        Poe(TbCont, "Valor_Pago", l[18]);
        Poe(TbCont, "Conta_CC", l[19]);
      }
      // What the joined rows lack: zero, and the zero date.
      for (const TCampo& c : kCampos) {
        TField* f = TbCont->FieldByName(c.nome);
        if (c.tipo == ftDate && f->IsNull()) f->SetAsDateTime(0);
        if ((c.tipo == ftFloat || c.tipo == ftCurrency) && f->IsNull()) f->SetAsFloat(0);
      }
    } else {
      for (size_t i = 0; i < std::size(kCamposBaixa); ++i) Poe(TbCont, kCamposBaixa[i], l[kNComuns + i]);
    }
    TbCont->Post();
  }
  static const char* const ordens[] = {"Estrutura;Data;Tipo;Numero", "CentroCusto;Classe;CodHist;Data",
                                       "EstClasse;CentroCusto;CodHist;Data", "Descricao;CentroCusto;Data"};
  const int ordem = RgOrdem->ItemIndex();
  TbCont->SetIndexFieldNames(ordens[ordem >= 0 && ordem < 4 ? ordem : 0]);
  TbCont->First();
}

void TFmRelRatClasse::BtnImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPlanoClasse", this, "", true, true, "", "", false, false, false);
}
