#include "RelChequeRec.h"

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

VX_LAYOUT(TfmRelChequeRec,
          VX_MEMBERS(TbRelatorio, dsRelatorio, prReport, prTxReport, DtEmiIni, DtEmiFim, DtVenIni, DtVenFim, DtBaiIni,
                     DtBaiFim, EdtCliente, EdtNomeCliente, EdtBanco, EdtNomeBanco, EdtCodFor, EdtNomeFor, edtCodRep,
                     EdtNomeRep, EdtSit, EdtDesSit, Edtdupli, EdtDocto, PqCliente, PqBanco, PqFornecedor, PqRep, PqSit,
                     BtnAddDocto, BtnDelDocto, BtnConfirmar, BtnImprimir, BtnFechar, lbDocto, RgSituacao, RgTipo,
                     RgGrupo, CbResumido, CbEmpresa, DBGrid1)
              VX_HANDLERS(FormClose, DtEmiFimEnter, DtVenFimEnter, DtBaiFimEnter, EdtClienteChange,
                          PqClienteFechaPesquisa, EdtBancoChange, PqBancoFechaPesquisa, EdtCodForChange,
                          PqFornecedorFechaPesquisa, edtCodRepChange, PqRepFechaPesquisa, EdtSitChange,
                          PqSitFechaPesquisa, BtnAddDoctoClick, BtnDelDoctoClick, BtnConfirmarClick, BtnImprimirClick,
                          BtnFecharClick))

namespace {
String T(TCustomEdit* e) { return Trim(e->Text()); }
String Nome(const char* sql, const String& codigo) {
  return Trim(Primeiro(Funcoes::DBLocal_SQL(sql), {{"C", Variant(codigo)}}));
}
struct TCol {
  const char* nome;
  TFieldType tipo;
  int tam;
};
const TCol kColunas[] = {
    {"AGENCIA", ftString, 7},   {"BANCO", ftString, 3},      {"EMISSOR", ftString, 50},   {"CLIENTE", ftString, 5},
    {"CONTA", ftString, 13},    {"DT_BAIXA", ftDate, 0},     {"EMISSAO", ftDate, 0},      {"NUMERO", ftString, 10},
    {"VALOR", ftFloat, 0},      {"VENCIMENTO", ftDate, 0},   {"OBS", ftString, 100},      {"NOMECLI", ftString, 80},
    {"NOME_BANCO", ftString, 40}, {"VAL_DUP", ftFloat, 0},   {"DUPLI", ftString, 12},     {"DT_VENCTO", ftDate, 0},
    {"SITUACAO", ftString, 2},  {"REC", ftString, 12},       {"PAG", ftString, 6},        {"FORNECEDOR", ftString, 5},
    {"NOMEFOR", ftString, 80},  {"TIPO", ftString, 1},       {"CODCRE", ftString, 5},     {"NOME_PAGTO", ftString, 80},
    {"ORIGEM", ftString, 1},    {"CODREP", ftString, 5},     {"NOME_REP", ftString, 100}, {"DUPLI_AP", ftString, 18},
};
}  // namespace

TfmRelChequeRec::TfmRelChequeRec(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  for (const TCol& c : kColunas) TbRelatorio->FieldDefs().Add(c.nome, c.tipo, c.tam);
  TbRelatorio->CreateDataSet();
  DtEmiIni->SetDate(EncodeDate(2000, 1, 1));
  DtEmiFim->SetDate(EncodeDate(2050, 12, 31));
  DtVenIni->SetDate(EncodeDate(2000, 1, 1));
  DtVenFim->SetDate(EncodeDate(2050, 12, 31));
  DtBaiIni->SetDate(0);
  DtBaiFim->SetDate(0);
}

void TfmRelChequeRec::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TfmRelChequeRec::DtEmiFimEnter(TObject*) { DtEmiFim->SetDate(DtEmiIni->Date()); }
void TfmRelChequeRec::DtVenFimEnter(TObject*) { DtVenFim->SetDate(DtVenIni->Date()); }
void TfmRelChequeRec::DtBaiFimEnter(TObject*) { DtBaiFim->SetDate(DtBaiIni->Date()); }

void TfmRelChequeRec::EdtClienteChange(TObject*) {
  EdtNomeCliente->SetText(Nome("SELECT NOME FROM {ENTIDADE} WHERE CODCLI = :C", T(EdtCliente)));
}
void TfmRelChequeRec::PqClienteFechaPesquisa(TObject*) {
  EdtCliente->SetText(Trim(PqCliente->RetornoPesquisa("CODCLI").AsString()));
}
void TfmRelChequeRec::EdtBancoChange(TObject*) {
  EdtNomeBanco->SetText(Nome("SELECT NOME_BANCO FROM {CADBAN} WHERE BANCO = :C", T(EdtBanco)));
}
void TfmRelChequeRec::PqBancoFechaPesquisa(TObject*) {
  EdtBanco->SetText(Trim(PqBanco->RetornoPesquisa("BANCO").AsString()));
}
void TfmRelChequeRec::EdtCodForChange(TObject*) {
  EdtNomeFor->SetText(Nome("SELECT NOME FROM {ENTIDADE} WHERE CODCLI = :C", T(EdtCodFor)));
}
void TfmRelChequeRec::PqFornecedorFechaPesquisa(TObject*) {
  EdtCodFor->SetText(Trim(PqFornecedor->RetornoPesquisa("CODCLI").AsString()));
}
void TfmRelChequeRec::edtCodRepChange(TObject*) {
  EdtNomeRep->SetText(Nome("SELECT NOME FROM {REPRESEN} WHERE CODREP = :C", T(edtCodRep)));
}
void TfmRelChequeRec::PqRepFechaPesquisa(TObject*) {
  edtCodRep->SetText(Trim(PqRep->RetornoPesquisa("CODREP").AsString()));
}
void TfmRelChequeRec::EdtSitChange(TObject*) {
  EdtDesSit->SetText(Nome("SELECT DESCRICAO FROM {TABSIT} WHERE CODIGO = :C", T(EdtSit)));
}
void TfmRelChequeRec::PqSitFechaPesquisa(TObject*) {
  EdtSit->SetText(Trim(PqSit->RetornoPesquisa("CODIGO").AsString()));
}

void TfmRelChequeRec::BtnAddDoctoClick(TObject*) {
  if (!T(EdtDocto).empty()) lbDocto->Items().Add(T(EdtDocto));
  EdtDocto->SetText("");
  if (EdtDocto->CanFocus()) SetActiveControl(EdtDocto);
}
void TfmRelChequeRec::BtnDelDoctoClick(TObject*) {
  const int i = lbDocto->ItemIndex();
  if (i >= 0 && i < lbDocto->Items().Count()) lbDocto->Items().Delete(i);
}

void TfmRelChequeRec::BtnConfirmarClick(TObject*) {
  Funcoes::consulta::Parametros p{{"E1", tesouraria::Dia(DtEmiIni->Date())},
                                  {"E2", tesouraria::Dia(DtEmiFim->Date())},
                                  {"V1", tesouraria::Dia(DtVenIni->Date())},
                                  {"V2", tesouraria::Dia(DtVenFim->Date())}};
  if (DtBaiIni->Date() > 0) p.push_back({"B1", tesouraria::Dia(DtBaiIni->Date())});
  if (DtBaiFim->Date() > 0) p.push_back({"B2", tesouraria::Dia(DtBaiFim->Date())});
  String docs;
  for (int i = 0; i < lbDocto->Items().Count(); ++i) {
    const String par = "D" + IntToStr(i);
    docs += (i ? ", :" : ":") + par;
    p.push_back({par, Variant(Trim(lbDocto->Items()[i]))});
  }
  auto par = [&](TCustomEdit* e, const char* nome) {
    p.push_back({nome, Variant(T(e))});
    return String(":") + nome;
  };
  static const char* ordens[] = {" ORDER BY 8, 15", " ORDER BY 15, 8", " ORDER BY 10, 8"};
  const String ordem = ordens[std::clamp(RgGrupo->ItemIndex(), 0, 2)];

  String e = "SELECT C.AGENCIA, C.BANCO, C.EMISSOR, C.CLIENTE, C.CONTA, C.DT_BAIXA, C.EMISSAO, C.NUMERO, C.VALOR,"
             " C.VENCIMENTO, C.OBS, EC.NOME AS NOMECLI, B.NOME_BANCO, D.VALOR AS VAL_DUP, D.DUPLI, R.DT_VENCTO,"
             " R.SITUACAO, R.NUMERO AS REC, P.NUM_AP AS PAG, C.FORNECEDOR, EF.NOME AS NOMEFOR, C.TIPO, P.CODCRE,"
             " EP.NOME AS NOME_PAGTO, 'E' AS ORIGEM, C.REPRESENTANTE AS CODREP, RP.NOME AS NOME_REP,"
             " P.DUPLI AS DUPLI_AP FROM {CHEQUE_PRE} C"
             " LEFT JOIN {CHEQUE_DUP} D ON D.BANCO = C.BANCO AND D.CONTA = C.CONTA AND D.NUMERO = C.NUMERO"
             " LEFT JOIN {RECEBER} R ON R.NUMERO = D.DUPLI LEFT JOIN {PAGTO} P ON P.NUM_AP = D.DUPLI"
             " LEFT JOIN {ENTIDADE} EC ON EC.CODCLI = C.CLIENTE LEFT JOIN {ENTIDADE} EF ON EF.CODCLI = C.FORNECEDOR"
             " LEFT JOIN {ENTIDADE} EP ON EP.CODCLI = P.CODCRE LEFT JOIN {REPRESEN} RP ON RP.CODREP = C.REPRESENTANTE"
             " LEFT JOIN {CADBAN} B ON B.BANCO = C.BANCO"
             " WHERE C.EMISSAO BETWEEN :E1 AND :E2 AND C.VENCIMENTO BETWEEN :V1 AND :V2";
  if (DtBaiIni->Date() > 0) e += " AND C.DT_BAIXA >= :B1";
  if (DtBaiFim->Date() > 0) e += " AND C.DT_BAIXA <= :B2";
  if (!T(EdtCliente).empty()) e += " AND C.CLIENTE = " + par(EdtCliente, "CL");
  if (!T(EdtCodFor).empty()) e += " AND C.FORNECEDOR = " + par(EdtCodFor, "FO");
  if (!T(EdtBanco).empty()) e += " AND C.BANCO = " + par(EdtBanco, "BA");
  if (RgSituacao->ItemIndex() == 0) e += " AND C.STATUS = 'P'";
  if (RgSituacao->ItemIndex() == 1) e += " AND C.STATUS IN ('B', 'C')";
  if (!docs.empty()) e += " AND C.NUMERO IN (" + docs + ")";
  if (!T(Edtdupli).empty()) e += " AND D.DUPLI = " + par(Edtdupli, "DU");
  if (!T(EdtSit).empty()) e += " AND R.SITUACAO = " + par(EdtSit, "SI");
  if (!T(edtCodRep).empty()) e += " AND C.REPRESENTANTE = " + par(edtCodRep, "RE");
  if (RgTipo->ItemIndex() == 1) e += " AND C.TIPO = 'P'";
  if (RgTipo->ItemIndex() == 2) e += " AND C.TIPO = 'R'";

  String r = "SELECT R.AGENCIA_CH, R.BANCO_CH, R.EMISSOR_CH, R.CODCLI, R.CONTA_CH, RB.DT_PAGTO, R.DT_EMISSAO,"
             " R.NUMERO_CH, R.VALOR, R.DT_VENCTO, R.OBS, EC.NOME, B.NOME_BANCO, R.VALOR, R.NUMERO, R.DT_VENCTO,"
             " R.SITUACAO, R.NUMERO, '', RB.PORTADOR, EB.NOME, 'R', RB.PORTADOR, EB.NOME, 'R', R.CODREP, RP.NOME"
             " FROM {RECEBER} R LEFT JOIN {ENTIDADE} EC ON EC.CODCLI = R.CODCLI"
             " LEFT JOIN {RECEBERB} RB ON RB.NUMERO = R.NUMERO LEFT JOIN {ENTIDADE} EB ON EB.CODCLI = RB.PORTADOR"
             " LEFT JOIN {CADBAN} B ON B.BANCO = R.BANCO_CH LEFT JOIN {REPRESEN} RP ON RP.CODREP = R.CODREP"
             " WHERE R.DT_EMISSAO BETWEEN :E1 AND :E2 AND R.DT_VENCTO BETWEEN :V1 AND :V2 AND R.STATUS = 'CH'";
  if (RgSituacao->ItemIndex() == 0) r += " AND RB.DT_PAGTO IS NULL";
  if (RgSituacao->ItemIndex() == 1) r += " AND RB.DT_PAGTO IS NOT NULL";
  if (DtBaiIni->Date() > 0) r += " AND RB.DT_PAGTO >= :B1";
  if (DtBaiFim->Date() > 0) r += " AND RB.DT_PAGTO <= :B2";
  if (!T(EdtCodFor).empty()) r += " AND RB.PORTADOR = :FO";
  if (!T(EdtCliente).empty()) r += " AND R.CODCLI = :CL";
  if (!T(EdtBanco).empty()) r += " AND R.BANCO_CH = :BA";
  if (!T(edtCodRep).empty()) r += " AND R.CODREP = :RE";
  if (!docs.empty()) r += " AND R.NUMERO_CH IN (" + docs + ")";
  if (!T(Edtdupli).empty()) r += " AND R.NUMERO = :DU";
  if (!T(EdtSit).empty()) r += " AND R.SITUACAO = :SI";

  auto monta = [&](const String& sql, const char* raiz) {
    return (CbEmpresa->Checked() ? Funcoes::UnionTodasEmpresas(sql, raiz, true) : Funcoes::DBLocal_SQL(sql)) + ordem;
  };
  TbRelatorio->EmptyDataSet();
  TbRelatorio->DisableControls();
  try {
    for (auto& l : Funcoes::consulta::Abre(monta(e, "CHEQUE_PRE"), p))
      TbRelatorio->AppendRecordValues(TRecordValues(l.begin(), l.end()));
    if (RgTipo->ItemIndex() != 1)
      for (auto& l : Funcoes::consulta::Abre(monta(r, "RECEBER"), p)) {
        TRecordValues v(l.begin(), l.end());
        v.push_back(Variant());
        TbRelatorio->AppendRecordValues(std::move(v));
      }
  } catch (const std::exception& ex) {
    tesouraria::Aviso(this, ex.what());
  }
  TbRelatorio->EnableControls();
  TbRelatorio->First();
}

void TfmRelChequeRec::BtnImprimirClick(TObject*) {
  const String nome = CbResumido->Checked() ? "WChequeRecR" : RgGrupo->ItemIndex() == 0 ? "WChequeRec" : "WChequeDup";
  TbRelatorio->First();
  Funcoes::Chama_Relatorio(prReport, prTxReport, nome, this, "", true, false, "W", "", false, false, false);
}

void TfmRelChequeRec::BtnFecharClick(TObject*) { Close(); }
