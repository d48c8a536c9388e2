#include "Recibo.h"

#include <cmath>

#include "DataTela.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Regras/Extenso.h"
#include "Regras/Titulos.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmRecibo,
          VX_MEMBERS(RgTipo, RgSit, PageControl1, tsSelecao, tsEmissao, dtInicio, dtFim, DtEmiIni, DtEmiFim, EdtData,
                     txtCodFornecedor, EdtNomeFornecedor, txtCodGrupo, EdtDescGrupo, EdtNota, EdtObsAcesso, Edtap,
                     EdtEmpresa, EdtNomFor, EdtCodCli, EdtCodFor, EdtDoc, edtRef, PqFornecedor, PqGrupo, PqPagar,
                     PqEntidade, CbAgrupRec, CbValorPago, cbPromissoria, CheckBox1, EdtVlr, BtConsultar, BtFecharSel,
                     BtIncluir, BtImprimir, BtExcluir, BtFechar, QryConsulta, QryRecibo, DsConsulta, DsRecibo,
                     DBGridApagar, DBGrid1, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormShow, FormClose, FormKeyPress, RgTipoClick, CodigoChange, PqFechaPesquisa,
                          BtConsultarClick, BtFecharClick, DBGridApagarDblClick, DBGridApagarTitleClick, EdtapExit,
                          EdtNomForExit, EdtNomForKeyDown, EdtCodCliChange, EdtCodForChange, EdtDocExit, edtRefExit,
                          BtIncluirClick, BtImprimirClick, BtExcluirClick))

namespace {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

struct Coluna {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
const Coluna kRecibo[] = {
    {"Num_AP", ftString, 6},        {"Valor", ftFloat, 0},          {"Docto", ftString, 10},
    {"Nome", ftString, 50},         {"CNPJ", ftString, 20},         {"Endereco", ftString, 150},
    {"Cidade", ftString, 50},       {"Estado", ftString, 3},        {"Empresa", ftString, 50},
    {"Emp_CNPJ", ftString, 20},     {"Emp_Ende", ftString, 150},    {"Emp_Cid", ftString, 50},
    {"Emp_Est", ftString, 3},       {"Emp_Insc", ftString, 12},     {"Emp_CEP", ftString, 8},
    {"Emp_Bairro", ftString, 20},   {"Obs", ftString, 250},         {"Data_Vencto", ftString, 10},
    {"Data_Ven", ftString, 10},     {"Valor_extenso", ftString, 100}, {"Data_extenso", ftString, 100},
    {"Agrupado", ftString, 1},      {"ObsRef", ftString, 100},      {"ObsTela", ftString, 100},
    {"Emissao", ftDate, 0},         {"Juros", ftFloat, 0},          {"Desconto", ftFloat, 0},
    {"Emp_Num_End", ftString, 15},  {"Num_End", ftString, 15},
};

String Corta(const String& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

String Campo(TDataSet* d, const char* c) {
  TField* f = d->FindField(c);
  return f && !f->IsNull() ? Trim(f->AsString()) : String();
}
double Valor(TDataSet* d, const char* c) {
  TField* f = d->FindField(c);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
TDateTime Data(TDataSet* d, const char* c) {
  TField* f = d->FindField(c);
  return f && !f->IsNull() ? f->AsDateTime() : 0.0;
}
// Sets a text column, cut to its size.
void Poe(TDataSet* d, const char* c, const String& v) {
  TField* f = d->FieldByName(c);
  f->SetAsString(f->Size() > 0 ? Corta(v, size_t(f->Size())) : v);
}
String Dia(TDateTime d) { return d > 0 ? String(FormatDateTime("dd/mm/yyyy", d)) : String(); }

// The company's own record.
String DaEmpresa(const char* coluna) {
  if (!Tabela || !Tabela->tbEmpresa || !Tabela->tbEmpresa->Active()) return {};
  TField* f = Tabela->tbEmpresa->FindField(coluna);
  return f && !f->IsNull() ? Trim(f->AsString()) : String();
}

// Name, tax id, address, number, city and state of an entity (city through its postal code).
std::vector<String> Entidade(const String& codigo) {
  const auto r = Abre("SELECT E.CNPJ, E.ENDERECO, E.NUM_END, C.NOME_CID, C.COD_EST, E.CNPJ_COB, E.INSC_COB, "
                      "E.CEP_COB, E.END_COB, E.BAIRRO_COB FROM " +
                          Funcoes::DBLocal("ENTIDADE") + " E LEFT JOIN " + Funcoes::DBLocal("CADCEP") +
                          " P ON (P.CEP = E.CEP) LEFT JOIN " + Funcoes::DBLocal("CIDADE") +
                          " C ON (C.COD_CID = P.COD_CID) WHERE E.CODCLI = :C",
                      {{"C", Variant(codigo)}}, 1);
  std::vector<String> v(10);
  if (!r.empty())
    for (size_t i = 0; i < v.size(); ++i) v[i] = Trim(Texto(r[0][i]));
  return v;
}

}  // namespace

TfmRecibo::TfmRecibo(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

bool TfmRecibo::Pagar() const { return RgTipo->ItemIndex() != 1; }
String TfmRecibo::NomeEmpresa() const { return DaEmpresa("EMP_NOME"); }

String TfmRecibo::DataExtenso(TDateTime d) { return Pagar::DataExtenso(d); }
String TfmRecibo::ValorExtenso(double v) { return Pagar::ValorExtenso(v); }

void TfmRecibo::FormCreate(TObject*) {
  for (TVXDateEdit* d : {dtInicio, DtEmiIni}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {dtFim, DtEmiFim}) d->SetDate(EncodeDate(2050, 12, 31));
  EdtData->SetDate(Date());
  if (Tabela) Tabela->AbreTabela("TbEntidade");
  QryRecibo->Close();
  QryRecibo->FieldDefs().Clear();
  for (const Coluna& c : kRecibo) QryRecibo->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  QryRecibo->CreateDataSet();
  for (TField* f : QryRecibo->Fields().List())
    if (auto* n = dynamic_cast<TNumericField*>(f)) n->SetDisplayFormat("###,##0.00");
  PageControl1->SetActivePage(tsSelecao);
}

void TfmRecibo::FormShow(TObject*) { EdtEmpresa->SetText(NomeEmpresa()); }

void TfmRecibo::FormClose(TObject*, TCloseAction& Action) {
  if (Tabela) Tabela->FechaTabela("TbEntidade");
  Action = caFree;
}

void TfmRecibo::FormKeyPress(TObject*, char32_t& Key) { Key = Funcoes::pSetFocus(this, Key); }

void TfmRecibo::BtFecharClick(TObject*) { Close(); }

void TfmRecibo::RgTipoClick(TObject*) {
  PqPagar->BuscaTabela = Pagar() ? "PAGTO" : "RECEBER";
  PqPagar->BuscaCampo = Pagar() ? "NUM_AP" : "NUMERO";
}

void TfmRecibo::CodigoChange(TObject* Sender) {
  if (Sender == txtCodFornecedor)
    EdtNomeFornecedor->SetText(Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", Trim(txtCodFornecedor->Text())));
  if (Sender == txtCodGrupo)
    EdtDescGrupo->SetText(Funcoes::consulta::Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", Trim(txtCodGrupo->Text())));
}

void TfmRecibo::PqFechaPesquisa(TObject* Sender) {
  auto* p = dynamic_cast<TPesquisa*>(Sender);
  if (!p) return;
  const String v = Trim(Texto(p->RetornoPesquisa(p->BuscaCampo)));
  if (v.empty()) return;
  if (p == PqFornecedor) txtCodFornecedor->SetText(v);
  if (p == PqGrupo) txtCodGrupo->SetText(v);
  if (p == PqPagar) Edtap->SetText(v);
  if (p == PqEntidade) EdtCodFor->SetText(v);
}

// ---------------------------------------------------------------- selection

void TfmRecibo::BtConsultarClick(TObject*) {
  const bool pagar = Pagar();
  String s;
  Funcoes::consulta::Parametros p;
  if (pagar) {
    s = "SELECT PAGTO.NUM_AP, PAGTO.DUPLI, PAGTO.DOCTO, PAGTO.CODCRE, FORNECED.NOME, PAGTO.DT_EMI, PAGTO.DT_VEN, "
        "PAGTO.VALOR, PAGTO.VAL_PAG AS VALOR_PAGO, PAGTO.DESCONTO, "
        "((PAGTO.VALOR + PAGTO.JUROS) - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) AS SALDO, "
        "SUBGRUPO.DESCRICAO, HISTCP.DESCRICAO AS DESC_HIST, PAGTO.OBS, CADBAN.NOME_BANCO, PAGTO.BANCO, "
        "PAGTO.BLOQUEIO, PAGTO.SITUACAO, CIDADE.NOME_CID AS NOMCEP, CIDADE.COD_EST AS ESTCEP, FORNECED.NUM_END, "
        "PAGTO.JUROS "
        "FROM {PAGTO} PAGTO LEFT JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
        "LEFT JOIN {CADBAN} CADBAN ON (PAGTO.BANCO = CADBAN.BANCO) "
        "LEFT JOIN {HISTCP} HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO) "
        "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
        "LEFT JOIN {CADCEP} CADCEP ON (FORNECED.CEP = CADCEP.CEP) "
        "LEFT JOIN {CIDADE} CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID) "
        "WHERE PAGTO.DT_VEN >= :V1 AND PAGTO.DT_VEN <= :V2 AND PAGTO.DT_EMI >= :E1 AND PAGTO.DT_EMI <= :E2 ";
  } else {
    s = "SELECT RECEBER.NUMERO AS NUM_AP, RECEBER.FATURA AS DUPLI, RECEBER.FATURA AS DOCTO, RECEBER.CODCLI AS CODCRE, "
        "ENTIDADE.NOME, RECEBER.DT_EMISSAO AS DT_EMI, RECEBER.DT_VENCTO AS DT_VEN, RECEBER.VALOR2 AS VALOR, "
        "RECEBER.VALOR_PAGO, RECEBER.DESCONTO, "
        "((RECEBER.VALOR2 + RECEBER.JUROS) - (RECEBER.VALOR_PAGO + RECEBER.DESCONTO + RECEBER.VAL_DEV)) AS SALDO, "
        "SUBGRUPO.DESCRICAO, HISTCP.DESCRICAO AS DESC_HIST, RECEBER.OBS, CADBAN.NOME_BANCO, RECEBER.BANCO, "
        "RECEBER.SITUACAO, ENTIDADE.CNPJ_COB AS CNPJ, ENTIDADE.END_COB AS ENDERECO, ENTIDADE.INSC_COB AS INSCRICAO, "
        "CIDADE.NOME_CID AS NOMCEP, CIDADE.COD_EST AS ESTCEP, ENTIDADE.CEP_COB, ENTIDADE.BAIRRO_COB, "
        "ENTIDADE.NUM_END AS EMP_NUM_END, RECEBER.JUROS "
        "FROM {RECEBER} RECEBER LEFT JOIN {ENTIDADE} ENTIDADE ON (RECEBER.CODCLI = ENTIDADE.CODCLI) "
        "LEFT JOIN {CADBAN} CADBAN ON (RECEBER.BANCO = CADBAN.BANCO) "
        "LEFT JOIN {HISTCP} HISTCP ON (RECEBER.HISTORICO = HISTCP.HISTORICO) "
        "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (RECEBER.CLASSE = SUBGRUPO.CODIGO) "
        "LEFT JOIN {CADCEP} CADCEP ON (ENTIDADE.CEP_COB = CADCEP.CEP) "
        "LEFT JOIN {CIDADE} CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID) "
        "WHERE RECEBER.DT_VENCTO >= :V1 AND RECEBER.DT_VENCTO <= :V2 AND RECEBER.DT_EMISSAO >= :E1 "
        "AND RECEBER.DT_EMISSAO <= :E2 ";
  }
  auto dia = [](TVXDateEdit* e, TDateTime padrao) {
    const TDateTime d = pagar::DiaDe(e);
    return Variant::FromDate(d > 0 ? d : padrao);
  };
  p.push_back({"V1", dia(dtInicio, EncodeDate(1980, 1, 1))});
  p.push_back({"V2", dia(dtFim, EncodeDate(2050, 12, 31))});
  p.push_back({"E1", dia(DtEmiIni, EncodeDate(1980, 1, 1))});
  p.push_back({"E2", dia(DtEmiFim, EncodeDate(2050, 12, 31))});
  const String t = pagar ? "PAGTO." : "RECEBER.";
  auto igual = [&](const String& v, const String& coluna, const char* nome) {
    if (Trim(v).empty()) return;
    s += "AND " + t + coluna + " = :" + nome + " ";
    p.push_back({nome, Variant(Trim(v))});
  };
  igual(txtCodGrupo->Text(), pagar ? "NUM_OS" : "CLASSE", "CL");
  igual(EdtNota->Text(), pagar ? "DOCTO" : "FATURA", "NF");
  igual(txtCodFornecedor->Text(), pagar ? "CODCRE" : "CODCLI", "CF");
  if (RgSit->ItemIndex() == 1)
    s += pagar ? "AND ((PAGTO.VALOR + PAGTO.JUROS) > (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) "
               : "AND ((RECEBER.VALOR2 + RECEBER.JUROS) > (RECEBER.VALOR_PAGO + RECEBER.DESCONTO + RECEBER.VAL_DEV)) ";
  Funcoes::Ocupado(true, this);
  try {
    const auto r = Funcoes::consulta::AbreComColunas(Funcoes::DBLocal_SQL(s), p);
    QryConsulta->DisableControls();
    QryConsulta->Close();
    QryConsulta->Fields().Clear();
    QryConsulta->FieldDefs().Clear();
    for (size_t i = 0; i < r.colunas.size(); ++i) {
      const TFieldType k = r.tipos[i];
      const bool texto = k == ftString || k == ftWideString || k == ftMemo || k == ftFixedChar;
      const bool data = k == ftDate || k == ftDateTime || k == ftTimeStamp;
      QryConsulta->FieldDefs().Add(r.colunas[i], texto ? ftString : data ? ftDate : ftFloat, texto ? 250 : 0);
    }
    QryConsulta->CreateDataSet();
    for (TField* f : QryConsulta->Fields().List())
      if (auto* n = dynamic_cast<TNumericField*>(f)) n->SetDisplayFormat("###,##0.00");
    for (const auto& l : r.linhas) {
      QryConsulta->Append();
      for (size_t i = 0; i < l.size(); ++i)
        if (!l[i].IsNull()) {
          TField* f = QryConsulta->Fields()[int(i)];
          if (f->DataType() == ftDate) {
            if (l[i].AsDateTime() > 0) f->SetAsDateTime(l[i].AsDateTime());
          } else if (f->DataType() == ftFloat) {
            f->SetAsFloat(l[i].AsFloat());
          } else {
            f->SetAsString(l[i].AsString());
          }
        }
      QryConsulta->Post();
    }
    QryConsulta->First();
    QryConsulta->EnableControls();
  } catch (const std::exception& e) {
    QryConsulta->EnableControls();
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
}

void TfmRecibo::DBGridApagarTitleClick(TColumn*) { BtConsultarClick(nullptr); }

void TfmRecibo::DBGridApagarDblClick(TObject*) {
  if (!QryConsulta->Active() || QryConsulta->IsEmpty()) return;
  const bool pagar = Pagar();
  const double valor = CbValorPago->Checked() ? Valor(QryConsulta, "VALOR_PAGO") : Valor(QryConsulta, "SALDO");
  const String referencia = pagar ? Campo(QryConsulta, "DOCTO") : Campo(QryConsulta, "NUM_AP");
  if (CbAgrupRec->Checked() && !QryRecibo->IsEmpty()) {
    QryRecibo->Edit();
    const double total = Pagar::Arred2(Valor(QryRecibo, "Valor") + valor);
    QryRecibo->FieldByName("Valor")->SetAsFloat(total);
    Poe(QryRecibo, "Valor_extenso", ValorExtenso(total));
    Poe(QryRecibo, "ObsRef", Campo(QryRecibo, "ObsRef") + ", " + referencia);
    QryRecibo->Post();
    return;
  }
  QryRecibo->Append();
  QryRecibo->FieldByName("Valor")->SetAsFloat(Pagar::Arred2(valor));
  Poe(QryRecibo, "Valor_extenso", ValorExtenso(valor));
  Poe(QryRecibo, "Obs", Campo(QryConsulta, "OBS"));
  Poe(QryRecibo, "Agrupado", CbAgrupRec->Checked() ? "S" : "N");
  Poe(QryRecibo, "ObsRef", referencia);
  Poe(QryRecibo, "ObsTela", EdtObsAcesso->Text());
  if (Data(QryConsulta, "DT_EMI") > 0) QryRecibo->FieldByName("Emissao")->SetAsDateTime(Data(QryConsulta, "DT_EMI"));
  QryRecibo->FieldByName("Juros")->SetAsFloat(Valor(QryConsulta, "JUROS"));
  QryRecibo->FieldByName("Desconto")->SetAsFloat(Valor(QryConsulta, "DESCONTO"));
  Poe(QryRecibo, "Data_Ven", Dia(Data(QryConsulta, "DT_VEN")));
  if (pagar) {
    const std::vector<String> e = Entidade(Campo(QryConsulta, "CODCRE"));
    Poe(QryRecibo, "Num_AP", Campo(QryConsulta, "NUM_AP"));
    Poe(QryRecibo, "Docto", Campo(QryConsulta, "DUPLI"));
    Poe(QryRecibo, "Empresa", NomeEmpresa());
    Poe(QryRecibo, "Nome", Campo(QryConsulta, "NOME"));
    Poe(QryRecibo, "CNPJ", e[0]);
    Poe(QryRecibo, "Endereco", e[1]);
    Poe(QryRecibo, "Num_End", e[2]);
    Poe(QryRecibo, "Cidade", e[3]);
    Poe(QryRecibo, "Estado", e[4]);
  } else {
    Poe(QryRecibo, "Num_AP", Campo(QryConsulta, "NUM_AP"));
    Poe(QryRecibo, "Docto", Campo(QryConsulta, "NUM_AP"));
    Poe(QryRecibo, "Nome", NomeEmpresa());
    Poe(QryRecibo, "CNPJ", DaEmpresa("EMP_CNPJ"));
    Poe(QryRecibo, "Endereco", DaEmpresa("EMP_ENDERECO"));
    const auto c = Abre("SELECT C.NOME_CID, C.COD_EST FROM " + Funcoes::DBLocal("CADCEP") + " P INNER JOIN " +
                            Funcoes::DBLocal("CIDADE") + " C ON (C.COD_CID = P.COD_CID) WHERE P.CEP = :C",
                        {{"C", Variant(DaEmpresa("EMP_CEP"))}}, 1);
    if (!c.empty()) {
      Poe(QryRecibo, "Cidade", Trim(Texto(c[0][0])));
      Poe(QryRecibo, "Estado", Trim(Texto(c[0][1])));
    }
    Poe(QryRecibo, "Empresa", Campo(QryConsulta, "NOME"));
    Poe(QryRecibo, "Emp_CNPJ", Campo(QryConsulta, "CNPJ"));
    Poe(QryRecibo, "Emp_Ende", Campo(QryConsulta, "ENDERECO"));
    Poe(QryRecibo, "Emp_Cid", Campo(QryConsulta, "NOMCEP"));
    Poe(QryRecibo, "Emp_Est", Campo(QryConsulta, "ESTCEP"));
    Poe(QryRecibo, "Emp_Insc", Campo(QryConsulta, "INSCRICAO"));
    Poe(QryRecibo, "Emp_CEP", Campo(QryConsulta, "CEP_COB"));
    Poe(QryRecibo, "Emp_Bairro", Campo(QryConsulta, "BAIRRO_COB"));
    Poe(QryRecibo, "Emp_Num_End", Campo(QryConsulta, "EMP_NUM_END"));
  }
  if (cbPromissoria->Checked()) {
    Poe(QryRecibo, "Data_Vencto", Dia(Data(QryConsulta, "DT_VEN")));
    if (Data(QryConsulta, "DT_VEN") > 0) Poe(QryRecibo, "Data_extenso", DataExtenso(Data(QryConsulta, "DT_VEN")));
  } else {
    Poe(QryRecibo, "Data_extenso", DataExtenso(Date()));
    if (!pagar) Poe(QryRecibo, "Data_Vencto", Dia(pagar::DataDe(EdtData)));
  }
  QryRecibo->Post();
}

// ---------------------------------------------------------------- typed receipts

void TfmRecibo::EdtCodCliChange(TObject*) {
  const String n = Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", Trim(EdtCodCli->Text()));
  if (!n.empty()) EdtEmpresa->SetText(n);
}
void TfmRecibo::EdtCodForChange(TObject*) {
  const String n = Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", Trim(EdtCodFor->Text()));
  if (!n.empty()) EdtNomFor->SetText(n);
}

void TfmRecibo::EdtapExit(TObject*) {
  const String num = Trim(Edtap->Text());
  if (num.empty()) return;
  if (Pagar()) {
    const auto r = Abre("SELECT DOCTO, VALOR - VAL_PAG, OBS, CODCRE, DT_VEN FROM " + Funcoes::DBLocal("PAGTO") +
                            " WHERE NUM_AP = :N",
                        {{"N", Variant(num)}}, 1);
    if (r.empty()) {
      Application->MessageBox("A.P. inexistente.", Caption(), MB_ICONINFORMATION);
      Edtap->SetText("");
      if (Edtap->CanFocus()) SetActiveControl(Edtap);
      return;
    }
    EdtDoc->SetText(Corta(Trim(Texto(r[0][0])), 10));
    EdtVlr->SetValue(Pagar::Arred2(Numero(r[0][1])));
    edtRef->SetText(Trim(Texto(r[0][2])));
    EdtCodFor->SetText(Trim(Texto(r[0][3])));
    EdtEmpresa->SetText(NomeEmpresa());
    if (!r[0][4].IsNull()) EdtData->SetDate(r[0][4].AsDateTime());
  } else {
    const auto r = Abre("SELECT FATURA, VALOR2 - VALOR_PAGO, OBS, CODCLI, DT_VENCTO FROM " +
                            Funcoes::DBLocal("RECEBER") + " WHERE NUMERO = :N",
                        {{"N", Variant(num)}}, 1);
    if (r.empty()) {
      Application->MessageBox("Duplicata inexistente.", Caption(), MB_ICONINFORMATION);
      Edtap->SetText("");
      if (Edtap->CanFocus()) SetActiveControl(Edtap);
      return;
    }
    EdtDoc->SetText(Corta(Trim(Texto(r[0][0])), 10));
    EdtVlr->SetValue(Pagar::Arred2(Numero(r[0][1])));
    edtRef->SetText(Trim(Texto(r[0][2])));
    EdtCodCli->SetText(Trim(Texto(r[0][3])));
    EdtNomFor->SetText(NomeEmpresa());
    if (!r[0][4].IsNull()) EdtData->SetDate(r[0][4].AsDateTime());
  }
}

void TfmRecibo::EdtNomForExit(TObject*) {
  if (Trim(EdtNomFor->Text()).empty()) PqEntidade->AbrePesquisa();
  if (CheckBox1->Checked() && Trim(EdtCodFor->Text()).empty()) {
    Application->MessageBox("Para gravar em pessoal, o credor precisa estar cadastrado.", Caption(), MB_ICONINFORMATION);
    if (EdtNomFor->CanFocus()) SetActiveControl(EdtNomFor);
  }
}

void TfmRecibo::EdtNomForKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F4) PqEntidade->AbrePesquisa();
}

void TfmRecibo::EdtDocExit(TObject*) {
  if (Trim(EdtDoc->Text()).empty() && EdtDoc->CanFocus()) SetActiveControl(EdtDoc);
}

void TfmRecibo::edtRefExit(TObject*) {
  if (BtIncluir->CanFocus()) SetActiveControl(BtIncluir);
}

void TfmRecibo::BtIncluirClick(TObject*) {
  const double valor = Pagar::Arred2(EdtVlr->Value());
  if (valor <= 0) {
    Application->MessageBox("Informe o valor.", Caption(), MB_ICONINFORMATION);
    if (EdtVlr->CanFocus()) SetActiveControl(EdtVlr);
    return;
  }
  const TDateTime data = pagar::DiaDe(EdtData);
  const String codFor = Trim(EdtCodFor->Text()), codCli = Trim(EdtCodCli->Text());
  // The personnel movement first: when it cannot be written, the list stays as it was.
  if (CheckBox1->Checked()) {
    if (codFor.empty()) {
      Application->MessageBox("Para gravar em pessoal, o credor precisa estar cadastrado.", Caption(),
                              MB_ICONINFORMATION);
      return;
    }
    try {
      TVXDatabase& db = Funcoes::consulta::Banco();
      TVXOperacao op(db);
      Funcoes::consulta::Executa("INSERT INTO " + Funcoes::DBLocal("PES_MOV") +
                                     " (NUMERO, CODCLI, QTDE, PRECO, VALOR, DESCRICAO, DT_LAN, OPERACAO)"
                                     " VALUES (:N, :C, 1, :P, :V, :D, :DT, 'D')",
                                 {{"N", Variant(Corta(Trim(EdtDoc->Text()), 8))},
                                  {"C", Variant(codFor)},
                                  {"P", Variant(valor)},
                                  {"V", Variant(valor)},
                                  {"D", Variant(Corta(Trim(edtRef->Text()), 40))},
                                  {"DT", data > 0 ? Variant::FromDate(data) : Variant()}});
      db.CommitRetaining();
    } catch (const std::exception& e) {
      Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
      return;
    }
  }
  const std::vector<String> pg = Entidade(codFor), pagador = Entidade(codCli);
  QryRecibo->Append();
  Poe(QryRecibo, "Num_AP", Trim(Edtap->Text()));
  QryRecibo->FieldByName("Valor")->SetAsFloat(valor);
  Poe(QryRecibo, "Nome", Trim(EdtNomFor->Text()));
  Poe(QryRecibo, "Obs", Trim(edtRef->Text()));
  Poe(QryRecibo, "Docto", Trim(EdtDoc->Text()));
  Poe(QryRecibo, "Valor_extenso", ValorExtenso(valor));
  if (data > 0) Poe(QryRecibo, "Data_extenso", DataExtenso(data));
  Poe(QryRecibo, "Data_Vencto", Dia(data));
  Poe(QryRecibo, "CNPJ", pg[0]);
  Poe(QryRecibo, "Endereco", pg[1]);
  Poe(QryRecibo, "Num_End", pg[2]);
  Poe(QryRecibo, "Cidade", pg[3]);
  Poe(QryRecibo, "Estado", pg[4]);
  Poe(QryRecibo, "Empresa", Trim(EdtEmpresa->Text()));
  Poe(QryRecibo, "Emp_CNPJ", pagador[5]);
  Poe(QryRecibo, "Emp_Insc", pagador[6]);
  Poe(QryRecibo, "Emp_CEP", pagador[7]);
  Poe(QryRecibo, "Emp_Ende", pagador[8]);
  Poe(QryRecibo, "Emp_Bairro", pagador[9]);
  Poe(QryRecibo, "Emp_Cid", pagador[3]);
  Poe(QryRecibo, "Emp_Est", pagador[4]);
  Poe(QryRecibo, "Emp_Num_End", pagador[2]);
  Poe(QryRecibo, "Agrupado", "N");
  const String num = Trim(Edtap->Text());
  if (!num.empty()) {
    const auto r = Pagar() ? Abre("SELECT DT_EMI, JUROS, DESCONTO FROM " + Funcoes::DBLocal("PAGTO") + " WHERE NUM_AP = :N",
                                  {{"N", Variant(num)}}, 1)
                           : Abre("SELECT DT_EMISSAO, JUROS, DESCONTO FROM " + Funcoes::DBLocal("RECEBER") +
                                      " WHERE NUMERO = :N",
                                  {{"N", Variant(num)}}, 1);
    if (!r.empty()) {
      if (!r[0][0].IsNull()) QryRecibo->FieldByName("Emissao")->SetAsDateTime(r[0][0].AsDateTime());
      QryRecibo->FieldByName("Juros")->SetAsFloat(Numero(r[0][1]));
      QryRecibo->FieldByName("Desconto")->SetAsFloat(Numero(r[0][2]));
    }
  }
  QryRecibo->Post();
  for (TEdit* e : {Edtap, EdtDoc, EdtNomFor, EdtCodCli, EdtCodFor, edtRef}) e->SetText("");
  EdtVlr->SetValue(0);
  CheckBox1->SetChecked(false);
  EdtEmpresa->SetText(NomeEmpresa());
  if (EdtEmpresa->CanFocus()) {
    SetActiveControl(EdtEmpresa);
    EdtEmpresa->SelectAll();
  }
}

void TfmRecibo::BtExcluirClick(TObject*) {
  if (QryRecibo->Active() && !QryRecibo->IsEmpty()) QryRecibo->Delete();
}

void TfmRecibo::BtImprimirClick(TObject*) {
  if (QryRecibo->State() == dsEdit || QryRecibo->State() == dsInsert) QryRecibo->Post();
  if (cbPromissoria->Checked())
    Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagPromissoria", this, "", true, false, "W", "", false, false, false);
  else
    Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagRecibo", this, "", true, false, "", "", false, false, false);
}
