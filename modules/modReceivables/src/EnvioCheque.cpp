#include "EnvioCheque.h"

#include <cmath>
#include <stdexcept>

#include "Contabil.h"
#include "FuncaoRec.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Funcoes/RelExporta.h"
#include "Funcoes/RelFuncoes.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Regras/Titulos.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TFmEnvioCheque,
          VX_MEMBERS(PageControl1, TabEnvio, TabRelatorio, EdtLote, EdtConta, EdtDescConta, EdtCodCli, EdtNomeCli,
                     EdtCodClasse, EdtDescClasse, EdtCodHist, EdtDescHist, EdtLocalizaCheque, edtObs, DtDeposito,
                     DtContab, EdtTotCheque, PqConta, pqClasse, PqHistorico, BitBtn1, BitBtn3, BitBtn4, BitBtn2,
                     SpeedButton1, wwDBGrid1, TbEnvio, CDSEnvio, QryConta, QryRemessa, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormShow, FormClose, EdtLoteExit, EdtContaChange, EdtCodClasseChange,
                          EdtCodHistChange, PqContaFechaPesquisa, pqClasseFechaPesquisa, PqHistoricoFechaPesquisa,
                          EdtLocalizaChequeExit, TbEnvioBeforePost, TbEnvioAfterPost, BitBtn1Click, BitBtn3Click,
                          BitBtn4Click, BitBtn2Click, SpeedButton1Click))

namespace {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

const char* const kTitulo = "Envio de Cheques";

String S(TDataSet* d, const char* c) { return d->FieldByName(c)->AsString(); }
double V(TDataSet* d, const char* c) {
  TField* f = d->FieldByName(c);
  return f->IsNull() ? 0.0 : f->AsFloat();
}

// A cheque's data read from its 34-character code line (positions counted from 1).
struct TDadosCheque {
  String numero, banco, conta, agencia;
};
TDadosCheque LeBarra(const String& barra) {
  auto parte = [&](size_t de, size_t n) { return barra.size() >= de ? barra.substr(de - 1, n) : String(); };
  return {parte(14, 6), parte(2, 3), parte(26, 7), parte(5, 4)};
}
bool Confere(TDataSet* d) {
  const String barra = Trim(S(d, "Barra"));
  if (barra.empty()) return true;
  const TDadosCheque c = LeBarra(barra);
  return c.numero == Trim(S(d, "Cheque")) && c.banco == Trim(S(d, "CodBan")) && c.conta == Trim(S(d, "Conta")) &&
         c.agencia == Trim(S(d, "Agencia"));
}

void Campos(TClientDataSet* d) {
  auto& f = d->FieldDefs();
  f.Clear();
  f.Add("Sel", ftString, 1);
  f.Add("Cheque", ftString, 10);
  f.Add("Emissao", ftDateTime);
  f.Add("Vencimento", ftDateTime);
  f.Add("Valor", ftFloat);
  f.Add("CodBan", ftString, 3);
  f.Add("Banco", ftString, 30);
  f.Add("Agencia", ftString, 6);
  f.Add("Conta", ftString, 11);
  f.Add("Numero", ftString, 12);
  f.Add("Codcli", ftString, 5);
  f.Add("NomeCli", ftString, 50);
  f.Add("Lancto", ftString, 7);
  f.Add("Empresa", ftString, 4);
  f.Add("Cnpj", ftString, 18);
  f.Add("Emissor", ftString, 50);
  f.Add("Barra", ftString, 150);
  d->CreateDataSet();
  if (auto* n = dynamic_cast<TNumericField*>(d->FieldByName("Valor"))) n->SetDisplayFormat(",0.00");
}

// The rows of a statement into an in-memory list with the statement's columns.
void Carrega(TClientDataSet* d, const String& sql, const Parametros& p) {
  const auto r = Funcoes::consulta::AbreComColunas(sql, p);
  d->Close();
  d->FieldDefs().Clear();
  for (size_t i = 0; i < r.colunas.size(); ++i) {
    const TFieldType t = r.tipos[i];
    if (t == ftDate || t == ftDateTime || t == ftTimeStamp) d->FieldDefs().Add(r.colunas[i], ftDate);
    else if (t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd || t == ftInteger || t == ftLargeint)
      d->FieldDefs().Add(r.colunas[i], ftFloat);
    else d->FieldDefs().Add(r.colunas[i], ftString, 250);
  }
  d->CreateDataSet();
  for (const auto& l : r.linhas) d->AppendRecordValues(TRecordValues(l.begin(), l.end()));
  d->First();
}

String ContaClasse(const String& onde, const Parametros& p) {
  return Trim(Primeiro("SELECT CONTA_CONT FROM " + Funcoes::DBLocal("CLASSE_CONTA") + " WHERE " + onde, p));
}

bool LoteExiste(const String& lote) {
  return Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("BORDERO") + " WHERE NUMERO = :N AND TIPO = 'R'",
                                     {{"N", Variant(StrToInt(lote))}});
}

bool LoteValido(const String& lote) {
  if (lote.empty() || lote.size() > 9) return false;
  for (char c : lote)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

TFmEnvioCheque::TFmEnvioCheque(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmEnvioCheque::Mensagem(const String& texto, TWinControl* foco) {
  Application->MessageBox(texto, Caption(), MB_ICONINFORMATION);
  if (foco && foco->CanFocus()) SetActiveControl(foco);
}

void TFmEnvioCheque::CriaListas() {
  if (!TbEnvio->Active()) Campos(TbEnvio);
  if (!CDSEnvio->Active()) Campos(CDSEnvio);
}

void TFmEnvioCheque::FormCreate(TObject*) {
  CriaListas();
  PageControl1->SetActivePage(TabEnvio);
  DtDeposito->SetDate(Date());
  DtContab->SetDate(Date());
  if (Tabela) Tabela->AbreTabela("tbcadconta");
  prTxReport->OnUnknownFunction = [this](TObject* s, const String& nome, const TprValues& p, int n, Variant& v,
                                         bool& feito) {
    if (SameText(nome, "SequenciaBloco")) {
      const int largura = p.empty() ? 0 : p[0].AsInteger();
      ++iSeqB;
      if (p.size() > 1 && Trim(p[1].AsString()) == "S") iSeqB = 0;
      v = Variant(PadLeft(IntToStr(iSeqB), size_t(std::max(largura, 0)), '0'));
      feito = true;
      return;
    }
    Funcoes::prReport1UnknownFunction(s, nome, p, n, v, feito);
  };
}

void TFmEnvioCheque::FormShow(TObject*) {
  TbEnvio->DisableControls();
  TbEnvio->EmptyDataSet();
  TClientDataSet c(nullptr);
  c.CloneCursor(CDSEnvio, true);
  for (c.First(); !c.Eof(); c.Next()) {
    TbEnvio->Append();
    for (int i = 0; i < c.Fields().Count(); ++i)
      if (TField* f = TbEnvio->FindField(c.Fields()[i]->FieldName())) f->SetValue(c.Fields()[i]->Value());
    TbEnvio->Post();
  }
  TbEnvio->First();
  TbEnvio->EnableControls();
  CalculaTotal();
  if (EdtLote->CanFocus()) SetActiveControl(EdtLote);
}

void TFmEnvioCheque::FormClose(TObject*, TCloseAction& Action) {
  CDSEnvio->Close();
  Action = caFree;
}

// A lot left empty takes the next number, claimed at once (two workstations never share it).
void TFmEnvioCheque::EdtLoteExit(TObject*) {
  if (Trim(EdtLote->Text()).empty()) EdtLote->SetText(FuncaoRec::ProximoNumeroBordero("R"));
}

void TFmEnvioCheque::EdtContaChange(TObject*) {
  const String conta = Trim(EdtConta->Text());
  auto r = Abre("SELECT K.EMPRESA, K.BANCO, B.NOME_BANCO FROM " + Funcoes::DBLocal("CADCONTA") + " K LEFT JOIN " +
                    Funcoes::DBLocal("CADBAN") + " B ON B.BANCO = K.BANCO WHERE K.CONTA = :C",
                {{"C", Variant(conta)}}, 1);
  EdtDescConta->SetText(r.empty() ? String() : Trim(Texto(r[0][0])));
  EdtCodCli->SetText(r.empty() ? String() : Trim(Texto(r[0][1])));
  EdtNomeCli->SetText(r.empty() ? String() : Trim(Texto(r[0][2])));
}
void TFmEnvioCheque::EdtCodClasseChange(TObject*) {
  EdtDescClasse->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", Trim(EdtCodClasse->Text())));
}
void TFmEnvioCheque::EdtCodHistChange(TObject*) {
  EdtDescHist->SetText(Descricao("HISTCP", "DESCRICAO", "HISTORICO", Trim(EdtCodHist->Text())));
}
void TFmEnvioCheque::PqContaFechaPesquisa(TObject*) {
  EdtConta->SetText(Trim(PqConta->RetornoPesquisa("CONTA").AsString()));
}
void TFmEnvioCheque::pqClasseFechaPesquisa(TObject*) {
  EdtCodClasse->SetText(Trim(pqClasse->RetornoPesquisa("CODIGO").AsString()));
}
void TFmEnvioCheque::PqHistoricoFechaPesquisa(TObject*) {
  EdtCodHist->SetText(Trim(PqHistorico->RetornoPesquisa("HISTORICO").AsString()));
}

// "Cheque": a code line selects its listed cheque or adds the title that holds it; another text
// positions the list on that cheque number.
void TFmEnvioCheque::EdtLocalizaChequeExit(TObject*) {
  const String texto = Trim(EdtLocalizaCheque->Text());
  if (texto.empty()) return;
  if (texto.size() != 34) {
    TbEnvio->Locate("Cheque", Variant(texto));
    return;
  }
  const TDadosCheque c = LeBarra(texto);
  if (TbEnvio->State() == dsEdit || TbEnvio->State() == dsInsert) TbEnvio->Post();
  for (TbEnvio->First(); !TbEnvio->Eof(); TbEnvio->Next())
    if (S(TbEnvio, "Cheque") == c.numero && S(TbEnvio, "CodBan") == c.banco && S(TbEnvio, "Conta") == c.conta &&
        S(TbEnvio, "Agencia") == c.agencia) {
      TbEnvio->Edit();
      TbEnvio->FieldByName("Sel")->SetAsString("S");
      TbEnvio->FieldByName("Barra")->SetAsString(texto);
      TbEnvio->Post();
      EdtLocalizaCheque->SetText("");
      SetActiveControl(EdtLocalizaCheque);
      return;
    }
  auto r = Abre("SELECT R.NUMERO, R.DT_EMISSAO, R.DT_VENCTO, R.CODCLI, CLIENTE.NOME, CLIENTE.CNPJ, R.NUMERO_CH,"
                " R.CONTA_CH, R.AGENCIA_CH, R.EMISSOR_CH, R.BANCO_CH, B.NOME_BANCO, " +
                    Receber::SaldoSQL("R") + " AS SALDO FROM " + Funcoes::DBLocal("RECEBER") + " R LEFT JOIN " +
                    Funcoes::DBLocal("ENTIDADE") + " CLIENTE ON CLIENTE.CODCLI = R.CODCLI LEFT JOIN " +
                    Funcoes::DBLocal("CADBAN") +
                    " B ON B.BANCO = R.BANCO_CH WHERE R.NUMERO_CH = :N AND R.BANCO_CH = :B AND R.CONTA_CH = :C"
                    " AND R.AGENCIA_CH = :A",
                {{"N", Variant(c.numero)}, {"B", Variant(c.banco)}, {"C", Variant(c.conta)}, {"A", Variant(c.agencia)}},
                1);
  if (r.empty()) return Mensagem("Cheque não encontrado.", EdtLocalizaCheque);
  const auto& l = r[0];
  const double saldo = Receber::Arred2(Funcoes::consulta::Numero(l[12]));
  if (saldo <= 0) {
    Application->MessageBox("Cheque sem saldo.", kTitulo, MB_ICONINFORMATION);
    SetActiveControl(EdtLocalizaCheque);
    return;
  }
  TbEnvio->Append();
  auto poe = [&](const char* campo, const Variant& v) {
    if (!v.IsNull()) TbEnvio->FieldByName(campo)->SetValue(v);
  };
  poe("Sel", Variant(String("S")));
  poe("Numero", Variant(Trim(Texto(l[0]))));
  poe("Emissao", l[1]);
  poe("Vencimento", l[2]);
  poe("Codcli", Variant(Trim(Texto(l[3]))));
  poe("NomeCli", Variant(Trim(Texto(l[4]))));
  poe("Cnpj", Variant(Trim(Texto(l[5]))));
  poe("Cheque", Variant(Trim(Texto(l[6]))));
  poe("Conta", Variant(Trim(Texto(l[7]))));
  poe("Agencia", Variant(Trim(Texto(l[8]))));
  poe("Emissor", Variant(Trim(Texto(l[9]))));
  poe("CodBan", Variant(Trim(Texto(l[10]))));
  poe("Banco", Variant(Trim(Texto(l[11]))));
  poe("Valor", Variant(saldo));
  poe("Empresa", Variant(Trim(Funcoes::DadosFuncoes().EmpPat())));
  poe("Barra", Variant(texto));
  TbEnvio->Post();
  EdtLocalizaCheque->SetText("");
  SetActiveControl(EdtLocalizaCheque);
}

void TFmEnvioCheque::TbEnvioBeforePost(TDataSet* d) {
  if (Confere(d)) return;
  Application->MessageBox("Codigo de Barras diferente dos dados do cheque.", Caption(), MB_ICONINFORMATION);
  d->FieldByName("Barra")->SetAsString("");
  Abort();
}

void TFmEnvioCheque::TbEnvioAfterPost(TDataSet*) { CalculaTotal(); }

void TFmEnvioCheque::CalculaTotal() {
  long long centavos = 0;
  TClientDataSet c(nullptr);
  c.CloneCursor(TbEnvio, true);
  for (c.First(); !c.Eof(); c.Next())
    if (S(&c, "Sel") == "S") centavos += std::llround(V(&c, "Valor") * 100);
  EdtTotCheque->SetValue(centavos / 100.0);
}

bool TFmEnvioCheque::BarraDiferente(const String& mensagem) {
  for (TbEnvio->First(); !TbEnvio->Eof(); TbEnvio->Next()) {
    if (Confere(TbEnvio)) continue;
    Application->MessageBox(mensagem, Caption(), MB_ICONINFORMATION);
    TbEnvio->Edit();
    TbEnvio->FieldByName("Barra")->SetAsString("");
    return true;
  }
  return false;
}

void TFmEnvioCheque::AbreConsultas() {
  Carrega(QryConta,
          "SELECT DISTINCT CARTEIRA.CONVENIO, CONTA.AGENCIA, CONTA.CONTA, CONTA.BANCO, BANCO.NOME_BANCO FROM " +
              Funcoes::DBLocal("CADCONTA") + " CONTA LEFT JOIN " + Funcoes::DBLocal("CADBAN") +
              " BANCO ON CONTA.BANCO = BANCO.BANCO LEFT JOIN " + Funcoes::DBLocal("CARTEIRA") +
              " CARTEIRA ON CONTA.CONTA = CARTEIRA.CONTA WHERE CONTA.CONTA = :C",
          {{"C", Variant(Trim(EdtConta->Text()))}});
  Carrega(QryRemessa,
          "SELECT EMP.EMP_NOME, EMP.EMP_ENDERECO, EMP.EMP_NUMERO, EMP.EMP_CEP, CIDADE.COD_CID, CIDADE.NOME_CID,"
          " CIDADE.COD_EST, CAST(:D AS VARCHAR(10)) AS DATA, CAST(:L AS VARCHAR(9)) AS LOTE FROM EMPRESA EMP LEFT JOIN " +
              Funcoes::DBLocal("CADCEP") + " CEP ON EMP.EMP_CEP = CEP.CEP LEFT JOIN " + Funcoes::DBLocal("CIDADE") +
              " CIDADE ON CEP.COD_CID = CIDADE.COD_CID WHERE EMP.EMP_PAT = :E",
          {{"D", Variant(FormatDateTime("dd", DtDeposito->Date()) + "\\" + FormatDateTime("mm", DtDeposito->Date()) + "\\" +
                        FormatDateTime("yyyy", DtDeposito->Date()))},
           {"L", Variant(Trim(EdtLote->Text()))},
           {"E", Variant(Trim(Funcoes::DadosFuncoes().EmpPat()))}});
}

// "&Imprimir": the lot's list on the "Relatório" tab.
void TFmEnvioCheque::BitBtn4Click(TObject*) {
  if (TbEnvio->State() == dsEdit || TbEnvio->State() == dsInsert) TbEnvio->Post();
  PageControl1->SetActivePage(TabRelatorio);
  AbreConsultas();
  TbEnvio->First();
  Funcoes::Chama_RelatorioWin(prReport, "WExpCheque", true, this, "", false, "", false, false, false, false);
}
void TFmEnvioCheque::SpeedButton1Click(TObject*) {
  Funcoes::Chama_RelatorioWin(prReport, "WExpCheque", false, this, "", true, "", false, true, false, false);
}

bool TFmEnvioCheque::GeraArquivo() {
  const String lote = Trim(EdtLote->Text());
  AbreConsultas();
  const String banco = QryConta->IsEmpty() ? String() : Trim(S(QryConta, "BANCO"));
  String caminho;
  const String nome = !banco.empty() && Funcoes::LocalizaTemplate("TExpCheque" + banco, caminho) ? "WExpCheque" + banco
                                                                                                  : String("WExpCheque");
  // The file leaves as a download named after the lot.
  const String arquivo = Funcoes::PerguntaArquivoSalvar(lote + ".txt", ".txt");
  if (arquivo.empty()) return false;
  iSeqB = 0;
  TbEnvio->SetFilter("Sel = 'S'");
  TbEnvio->SetFiltered(true);
  try {
    TbEnvio->First();
    Funcoes::Chama_Relatorio(prReport, prTxReport, nome, this, "", false, false, "T", arquivo, false, false, false);
  } catch (...) {
    TbEnvio->SetFiltered(false);
    throw;
  }
  TbEnvio->SetFiltered(false);
  loteArquivo_ = lote;
  return true;
}

// "&Gerar Arq.": the lot's text file for the bank; a lot already used moves to the next number.
void TFmEnvioCheque::BitBtn3Click(TObject*) {
  if (TbEnvio->State() == dsEdit || TbEnvio->State() == dsInsert) TbEnvio->Post();
  const String lote = Trim(EdtLote->Text());
  if (!LoteValido(lote)) return Mensagem("Informe o número do Lote.", EdtLote);
  if (LoteExiste(lote)) EdtLote->SetText(FuncaoRec::ProximoNumeroBordero("R"));
  if (BarraDiferente("Código de Barras diferente dos dados do cheque.")) return;
  try {
    GeraArquivo();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
  }
}

void TFmEnvioCheque::BitBtn2Click(TObject*) { Close(); }

// "&Confirmar": the lot, its settlements, bank movements and accounting in one operation.
void TFmEnvioCheque::BitBtn1Click(TObject*) {
  if (TbEnvio->State() == dsEdit || TbEnvio->State() == dsInsert) TbEnvio->Post();
  const String conta = Trim(EdtConta->Text()), hist = Trim(EdtCodHist->Text()), classe = Trim(EdtCodClasse->Text());
  if (!LoteValido(Trim(EdtLote->Text()))) return Mensagem("Informe o número do Lote.", EdtLote);
  // An unknown account would leave accounting without its bank movement.
  if (conta.empty() || !Funcoes::consulta::Usa("CADCONTA", "CONTA", conta))
    return Mensagem("Informe a conta destino do Lote.", EdtConta);
  if (hist.empty()) return Mensagem("Informe o Histórico envio.", EdtCodHist);
  bool algum = false;
  {
    TClientDataSet c(nullptr);
    c.CloneCursor(TbEnvio, true);
    for (c.First(); !c.Eof() && !algum; c.Next()) algum = S(&c, "Sel") == "S";
  }
  if (!algum) return Mensagem("Selecione um cheque para enviar.");
  const TDateTime deposito = DtDeposito->Date(), contab = DtContab->Date();
  if (Tabela && Tabela->TbCadConta && Tabela->TbCadConta->Locate("CONTA", Variant(conta)) &&
      Contabil::PeriodoConciliado(deposito, "CT"))
    return;
  if (LoteExiste(Trim(EdtLote->Text()))) EdtLote->SetText(FuncaoRec::ProximoNumeroBordero("R"));
  if (Application->MessageBox("Deseja Gravar os Cheques selecionados neste Borderô?", "Relatório de Cheques",
                              MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  const String lote = Trim(EdtLote->Text());
  const String comissao = Trim(Primeiro("SELECT VALOR FROM EMP_PARAM WHERE EMPRESA = :E AND TIPO = 'VEN' AND CODIGO = 100",
                                        {{"E", Variant(Trim(Funcoes::DadosFuncoes().EmpPat()).substr(1))}})) == "S"
                              ? "S"
                              : "N";
  const String descHist = Trim(EdtDescHist->Text());
  String cheques;
  TVXDatabase& db = Funcoes::consulta::Banco();
  Funcoes::Ocupado(true, this, false, "");
  try {
    TVXOperacao op(db);
    TClientDataSet c(nullptr);
    c.CloneCursor(TbEnvio, true);
    {
      TContabil contabil;
      for (c.First(); !c.Eof(); c.Next()) {
        if (S(&c, "Sel") != "S") continue;
        const Parametros p{{"C", Variant(conta)}, {"H", Variant(hist)}, {"K", Variant(Trim(S(&c, "Codcli")))}};
        const String debito = ContaClasse("CONTA = :C AND HISTORICO = :H", {p[0], p[1]});
        String credito = ContaClasse("CODCLI = :K AND HISTORICO = :H", {p[2], p[1]});
        if (credito.empty()) credito = ContaClasse("CODCLI = '0' AND HISTORICO = :H AND CONTA = '0'", {p[1]});
        c.Edit();
        c.FieldByName("Lancto")->SetAsString(Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6));
        c.Post();
        contabil.SetContabilidadeFinan(Trim(S(&c, "Lancto")), Trim(S(&c, "Cheque")), Trim(S(&c, "Numero")), credito,
                                       debito, "-", "CC", "", hist, V(&c, "Valor"), contab, "000",
                                       ("Chq: " + Trim(S(&c, "Cheque")) + " Historico: " + descHist + " Cliente: " +
                                        Trim(S(&c, "NomeCli")))
                                           .substr(0, 100));
      }
      if (!contabil.ConfirmaDadosContabilidade(0)) Abort();
      contabil.GravaContabilidadeFinan();
    }
    Executa("INSERT INTO " + Funcoes::DBLocal("BORDERO") + " (NUMERO, TIPO, DATA, CONTA, OCORRENCIA) VALUES (:N, 'R', :D, :C, 'CH')",
            {{"N", Variant(StrToInt(lote))}, {"D", Variant::FromDate(Date())}, {"C", Variant(conta)}});
    for (c.First(); !c.Eof(); c.Next()) {
      if (S(&c, "Sel") != "S") continue;
      const String numero = Trim(S(&c, "Numero")), emp = Trim(S(&c, "Empresa")), cheque = Trim(S(&c, "Cheque"));
      const double valor = Receber::Arred2(V(&c, "Valor"));
      // Added to what was paid before, and only while the title still has that much open.
      const int64_t n = Executa("UPDATE " + Receber::TabelaDaEmpresa("RECEBER", emp) +
                                    " SET BORDERO = :L, VALOR_PAGO = COALESCE(VALOR_PAGO, 0) + :V WHERE NUMERO = :N AND " +
                                    Receber::SaldoSQL("") + " >= :V - 0.005",
                                {{"L", Variant(StrToInt(lote))}, {"V", Variant(valor)}, {"N", Variant(numero)}});
      if (n != 1)
        throw std::runtime_error("O cheque " + cheque + " (duplicata " + numero +
                                 ") não tem mais este saldo. Confira os valores e confirme novamente.");
      Executa("INSERT INTO " + Receber::TabelaDaEmpresa("RECEBERB", emp) +
                  " (LANCAMENTO, NUMERO, VALOR2, DT_PAGTO, DT_CONT, HISTORICO, OBS, VALOR_PAGO, JUROS, VAL_DEV, QT_DEV,"
                  " DESCONTO, COMISSAO, DOCTO) VALUES (:L, :N, :V, :DP, :DC, :H, '', :V, 0, 0, 0, 0, :CO, :DO)",
              {{"L", Variant(Trim(S(&c, "Lancto")))},
               {"N", Variant(numero)},
               {"V", Variant(valor)},
               {"DP", Variant::FromDate(deposito)},
               {"DC", Variant::FromDate(contab)},
               {"H", Variant(hist)},
               {"CO", Variant(comissao)},
               {"DO", Variant(sgDoctoMovReceber)}});
      Contabil::LancaContaCorrente(Trim(S(&c, "Lancto")), cheque, "", conta, classe, hist, "R",
                                   Funcoes::LancamentoPendente(conta, hist), "+",
                                   ("BORDERO DE CHEQUE: " + lote + " - " + edtObs->Text()).substr(0, 100), valor,
                                   deposito, contab, c.FieldByName("Vencimento")->AsDateTime(), "CH", &db);
      cheques += ", " + cheque;
    }
    if (cheques.size() > 2) cheques = cheques.substr(2);
    Funcoes::GeraLog("ENVIO DE CHEQUE", "ENVIO DE CHEQUES " + cheques.substr(0, 150), Funcoes::oplMovimentacao,
                     lote, this);
    db.CommitRetaining();
  } catch (const EAbort&) {
    Funcoes::Ocupado(false);
    return;
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    return;
  }
  Funcoes::Ocupado(false);
  // The batch screen's work set was sent.
  if (auto* mov = dynamic_cast<TForm*>(Application->FindComponent("fmMovReceber"))) {
    if (auto* baixa = dynamic_cast<TClientDataSet*>(mov->FindComponent("TbBaixa"))) baixa->EmptyDataSet();
    for (const char* e : {"EdtValDuplicata", "EdtValSaldo"})
      if (auto* v = dynamic_cast<TVXCurrEdit*>(mov->FindComponent(e))) v->SetValue(0);
  }
  // A file written under another lot number is written again under the stored one.
  if (!loteArquivo_.empty() && loteArquivo_ != lote) {
    Mensagem("O lote foi gravado com o número " + lote + ". Salve o arquivo do lote novamente.");
    try {
      GeraArquivo();
    } catch (const std::exception& e) {
      Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    }
  }
  SetModalResult(mrOk);
}
