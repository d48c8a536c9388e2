#include "RelContCheq.h"

#include "Comum.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Primeiro;

VX_LAYOUT(TfmRelContCheq,
          VX_MEMBERS(QryRelatorio, dsRelatorio, prReport, prTxReport, DtEmiIni, DtEmiFim, DtVenIni, DtVenFim, DtBaiIni,
                     DtBaiFim, EdtCliente, EdtNomeCliente, EdtRepresen, EdtNomeRepresen, Edit1, EdtNomeFornecedor, Edit3,
                     EdtNomeBanco, EdtConta, EdtNomeConta, EdtObs, EdtBordero, EdtCheque, PqCliente, PqRepresen,
                     PqFornecedor, PqBanco, PqConta, PqCheque, LbCheque, rgAgrupar, RgBusca, RgTipo, cbTotal, CbEmpresa,
                     BtnRemove, BtnConfirmar, BtnImprimir, BtnExcluir, BtnLimpar, BtnFechar, DBGrid1)
              VX_HANDLERS(FormCreate, FormClose, EdtClienteChange, PqClienteFechaPesquisa, EdtRepresenChange,
                          PqRepresenFechaPesquisa, Edit1Change, PqFornecedorFechaPesquisa, Edit3Change,
                          PqBancoFechaPesquisa, EdtContaChange, PqContaFechaPesquisa, EdtChequeExit,
                          PqChequeFechaPesquisa, BtnRemoveClick, rgAgruparClick, BtnConfirmarClick, BtnImprimirClick,
                          BtnExcluirClick, BtnLimparClick, BtnFecharClick))

namespace {
String T(TCustomEdit* e) { return Trim(e->Text()); }
String Nome(const char* sql, const String& codigo) {
  return Trim(Primeiro(Funcoes::DBLocal_SQL(sql), {{"C", Variant(codigo)}}));
}
// Result columns: name, type, size.
struct TCol {
  const char* nome;
  TFieldType tipo;
  int tam;
};
const TCol kColunas[] = {
    {"AGENCIA", ftString, 7},     {"BANCO", ftString, 3},      {"CHAVE", ftString, 7},     {"CNPJ_EMI", ftString, 18},
    {"CLIENTE", ftString, 5},     {"CONTA", ftString, 13},     {"DT_BAIXA", ftDate, 0},    {"DUPLICATA", ftString, 12},
    {"EMISSAO", ftDate, 0},       {"FORNECEDOR", ftString, 5}, {"EMISSOR", ftString, 50},  {"NUMERO", ftString, 8},
    {"REPRESENTANTE", ftString, 5}, {"VALOR", ftFloat, 0},     {"VENCIMENTO", ftDate, 0},  {"OBS", ftString, 50},
    {"NOMECLI", ftString, 80},    {"NOMEREP", ftString, 100},  {"NOME_BANCO", ftString, 40}, {"FORNOME", ftString, 80},
    {"BARRA", ftString, 34},      {"CREDITO", ftFloat, 0},     {"OPCOES", ftString, 2},
};
}  // namespace

TfmRelContCheq::TfmRelContCheq(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelContCheq::FormCreate(TObject*) {
  for (const char* t : {"TbEntidade", "tbRepresentante", "tbBanco"}) Tabela->AbreTabela(t, false);
  for (const TCol& c : kColunas) QryRelatorio->FieldDefs().Add(c.nome, c.tipo, c.tam);
  QryRelatorio->CreateDataSet();
  DtEmiIni->SetDate(EncodeDate(1980, 1, 1));
  DtEmiFim->SetDate(EncodeDate(2050, 12, 31));
  DtVenIni->SetDate(EncodeDate(1980, 1, 1));
  DtVenFim->SetDate(EncodeDate(2050, 12, 31));
  // "From" empty stands for the open start (the 01/01/1200 of the screen); "to" at 31/12/2050 is open.
  DtBaiIni->SetDate(0);
  DtBaiFim->SetDate(EncodeDate(2050, 12, 31));
}

void TfmRelContCheq::FormClose(TObject*, TCloseAction& Action) {
  if (Tabela)
    for (const char* t : {"TbEntidade", "tbRepresentante", "tbBanco"}) Tabela->FechaTabela(t);
  Action = caFree;
}

void TfmRelContCheq::EdtClienteChange(TObject*) {
  EdtNomeCliente->SetText(Nome("SELECT NOME FROM {ENTIDADE} WHERE CODCLI = :C", T(EdtCliente)));
}
void TfmRelContCheq::PqClienteFechaPesquisa(TObject*) {
  EdtCliente->SetText(Trim(PqCliente->RetornoPesquisa("CODCLI").AsString()));
  if (EdtRepresen->CanFocus()) SetActiveControl(EdtRepresen);
}
void TfmRelContCheq::EdtRepresenChange(TObject*) {
  EdtNomeRepresen->SetText(Nome("SELECT NOME FROM {REPRESEN} WHERE CODREP = :C", T(EdtRepresen)));
}
void TfmRelContCheq::PqRepresenFechaPesquisa(TObject*) {
  EdtRepresen->SetText(Trim(PqRepresen->RetornoPesquisa("CODREP").AsString()));
}
void TfmRelContCheq::Edit1Change(TObject*) {
  EdtNomeFornecedor->SetText(Nome("SELECT NOME FROM {ENTIDADE} WHERE CODCLI = :C", T(Edit1)));
}
void TfmRelContCheq::PqFornecedorFechaPesquisa(TObject*) {
  Edit1->SetText(Trim(PqFornecedor->RetornoPesquisa("CODCLI").AsString()));
  if (Edit3->CanFocus()) SetActiveControl(Edit3);
}
void TfmRelContCheq::Edit3Change(TObject*) {
  EdtNomeBanco->SetText(Nome("SELECT NOME_BANCO FROM {CADBAN} WHERE BANCO = :C", T(Edit3)));
}
void TfmRelContCheq::PqBancoFechaPesquisa(TObject*) {
  Edit3->SetText(Trim(PqBanco->RetornoPesquisa("BANCO").AsString()));
  if (EdtObs->CanFocus()) SetActiveControl(EdtObs);
}
void TfmRelContCheq::EdtContaChange(TObject*) {
  EdtNomeConta->SetText(Nome("SELECT EMPRESA FROM {CADCONTA} WHERE CONTA = :C", T(EdtConta)));
}
void TfmRelContCheq::PqContaFechaPesquisa(TObject*) {
  EdtConta->SetText(Trim(PqConta->RetornoPesquisa("CONTA").AsString()));
}

void TfmRelContCheq::EdtChequeExit(TObject*) {
  const String n = T(EdtCheque);
  if (n.empty()) return;
  if (!Funcoes::consulta::TemLinha(Funcoes::DBLocal_SQL("SELECT 1 FROM {CHEQUE_PRE} WHERE NUMERO = :N"),
                                   {{"N", Variant(n)}}))
    return tesouraria::Aviso(this, "Cheque não encontrado.");
  LbCheque->Items().Add(n);
  EdtCheque->SetText("");
  if (EdtCheque->CanFocus()) SetActiveControl(EdtCheque);
}
void TfmRelContCheq::PqChequeFechaPesquisa(TObject*) {
  EdtCheque->SetText(Trim(PqCheque->RetornoPesquisa("NUMERO").AsString()));
}
void TfmRelContCheq::BtnRemoveClick(TObject*) {
  const int i = LbCheque->ItemIndex();
  if (i >= 0 && i < LbCheque->Items().Count()) LbCheque->Items().Delete(i);
}

void TfmRelContCheq::rgAgruparClick(TObject*) {
  const bool baixa = rgAgrupar->ItemIndex() == 3;
  cbTotal->SetChecked(!baixa);
  cbTotal->SetEnabled(!baixa);
}

void TfmRelContCheq::BtnConfirmarClick(TObject*) {
  if (!QryRelatorio->IsEmpty() &&
      Application->MessageBox("Já existem informações no relatório. Deseja limpar a consulta?", Caption(),
                              MB_ICONQUESTION | MB_YESNO) == IDYES)
    QryRelatorio->EmptyDataSet();
  static const char* letras[] = {"B", "C", "V", "N", "", "", ""};
  const int grupo = rgAgrupar->ItemIndex();
  const String opcoes = String(grupo >= 0 && grupo < 7 ? letras[grupo] : "") + (cbTotal->Checked() ? "S" : "N");
  Funcoes::consulta::Parametros p{{"E1", tesouraria::Dia(DtEmiIni->Date())},
                                  {"E2", tesouraria::Dia(DtEmiFim->Date())},
                                  {"V1", tesouraria::Dia(DtVenIni->Date())},
                                  {"V2", tesouraria::Dia(DtVenFim->Date())}};
  String sql =
      "SELECT C.AGENCIA, C.BANCO, C.CHAVE, C.CNPJ_EMI, C.CLIENTE, C.CONTA, C.DT_BAIXA, C.DUPLICATA, C.EMISSAO,"
      " C.FORNECEDOR, C.EMISSOR, C.NUMERO, C.REPRESENTANTE, C.VALOR, C.VENCIMENTO, C.OBS, EC.NOME AS NOMECLI,"
      " R.NOME AS NOMEREP, B.NOME_BANCO, EF.NOME AS FORNOME, C.BARRA, EC.CREDITO FROM {CHEQUE_PRE} C"
      " LEFT JOIN {ENTIDADE} EF ON EF.CODCLI = C.FORNECEDOR LEFT JOIN {ENTIDADE} EC ON EC.CODCLI = C.CLIENTE"
      " LEFT JOIN {REPRESEN} R ON R.CODREP = C.REPRESENTANTE LEFT JOIN {CADBAN} B ON B.BANCO = C.BANCO"
      " WHERE C.EMISSAO BETWEEN :E1 AND :E2 AND C.VENCIMENTO BETWEEN :V1 AND :V2";
  if (DtBaiIni->Date() > 0) {
    sql += " AND C.DT_BAIXA >= :B1";
    p.push_back({"B1", tesouraria::Dia(DtBaiIni->Date())});
  }
  if (DtBaiFim->Date() > 0 && std::floor(DtBaiFim->Date()) != EncodeDate(2050, 12, 31)) {
    sql += " AND C.DT_BAIXA <= :B2";
    p.push_back({"B2", tesouraria::Dia(DtBaiFim->Date())});
  }
  static const char* status[] = {"", "P", "B", "C", "D"};
  if (RgBusca->ItemIndex() > 0) sql += String(" AND C.STATUS = '") + status[RgBusca->ItemIndex()] + "'";
  if (!T(EdtObs).empty()) {
    String padrao = "%";
    for (char c : UpperCase(T(EdtObs))) {
      if (c == '!' || c == '%' || c == '_') padrao += '!';
      padrao += c;
    }
    sql += " AND UPPER(C.OBS) LIKE :OB ESCAPE '!'";
    p.push_back({"OB", Variant(padrao + "%")});
  }
  auto igual = [&](TCustomEdit* e, const char* col, const char* par) {
    if (T(e).empty()) return;
    sql += String(" AND C.") + col + " = :" + par;
    p.push_back({par, Variant(T(e))});
  };
  igual(EdtCliente, "CLIENTE", "CL");
  igual(Edit1, "FORNECEDOR", "FO");
  igual(EdtRepresen, "REPRESENTANTE", "RE");
  igual(Edit3, "BANCO", "BA");
  igual(EdtConta, "CONTA", "CT");
  const int n = LbCheque->Items().Count();
  if (n > 0) {
    sql += " AND C.NUMERO IN (";
    for (int i = 0; i < n; ++i) {
      const String par = "N" + IntToStr(i);
      sql += (i ? ", :" : ":") + par;
      p.push_back({par, Variant(Trim(LbCheque->Items()[i]))});
    }
    sql += ")";
  } else {
    igual(EdtBordero, "DUPLICATA", "BO");
  }
  if (RgTipo->ItemIndex() == 1) sql += " AND C.TIPO = 'R'";
  if (RgTipo->ItemIndex() == 2) sql += " AND C.TIPO = 'P'";
  sql = CbEmpresa->Checked() ? Funcoes::UnionTodasEmpresas(sql, "CHEQUE_PRE", true) : Funcoes::DBLocal_SQL(sql);
  try {
    auto linhas = Funcoes::consulta::Abre(sql, p);
    QryRelatorio->SetIndexFieldNames("");
    QryRelatorio->DisableControls();
    for (auto& l : linhas) {
      TRecordValues v(l.begin(), l.end());
      v.resize(std::size(kColunas) - 1);
      v.push_back(Variant(opcoes));
      QryRelatorio->AppendRecordValues(std::move(v));
    }
    QryRelatorio->EnableControls();
  } catch (const std::exception& e) {
    QryRelatorio->EnableControls();
    tesouraria::Aviso(this, e.what());
  }
  static const char* ordens[] = {"BANCO;CLIENTE", "CLIENTE;VENCIMENTO", "VENCIMENTO", "DT_BAIXA;VENCIMENTO",
                                 "CLIENTE;VENCIMENTO", "CONTA", "FORNECEDOR"};
  if (grupo >= 0 && grupo < 7) QryRelatorio->SetIndexFieldNames(ordens[grupo]);
  QryRelatorio->First();
}

void TfmRelContCheq::BtnImprimirClick(TObject*) {
  QryRelatorio->First();
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WCCCheq01", this, "", true, false, "W", "", false, false, false);
}
void TfmRelContCheq::BtnExcluirClick(TObject*) {
  if (!QryRelatorio->IsEmpty()) QryRelatorio->Delete();
}
void TfmRelContCheq::BtnLimparClick(TObject*) { QryRelatorio->EmptyDataSet(); }
void TfmRelContCheq::BtnFecharClick(TObject*) { Close(); }
