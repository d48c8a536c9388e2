#include "EscRetorno.h"

#include <fstream>
#include <sstream>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using Funcoes::consulta::Descricao;

VX_LAYOUT(TfmEscRetorno,
          VX_MEMBERS(PageControl1, TabRetorno, TabRelatorio, PnlRelatorio, edt_bordero, BtnConsultarBordero,
                     BtnImprimirBordero, GridBordero, QryBordero, DsBordero, PnlCabecalho, PnlRodape, edtConta, edtDesConta, EdtBanArq, EdtNomeBanco, EdtCodClasse,
                     EdtDescClasse, EdtHist, EdtDescHist, EdtCam, EdtArq, EdtCont, EdtTotRec, EdtTotImp, EdtTotValor,
                     EdtTotPago, EdtTotJuro, EdtTotAcrescimo, EdtTotDesconto, BtnArquivo, BitBtn5, BitBtn7, BitBtn8,
                     BtnFechar, MemoIlegiveis, GridLer, TbLer, DsLer, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, edtContaChange, EdtBanArqChange, EdtCodClasseChange, EdtHistChange,
                          EdtCodClasseExit, EdtHistExit, BtnArquivoClick, BitBtn5Click, BitBtn7Click, BitBtn8Click,
                          BtnFecharClick, edt_borderoExit, BtnConsultarBorderoClick, BtnImprimirBorderoClick))

namespace {

void AvisoRetorno(TCustomForm* f, const String& texto) {
  Application->MessageBox(texto, f->Caption(), MB_ICONINFORMATION);
}

String Moeda(double v) { return FormatFloat(",0.00", v); }

std::vector<String> LinhasDoArquivo(const String& caminho) {
  std::ifstream in(std::string(caminho), std::ios::binary);
  if (!in) throw EInOutError("Não foi possível abrir o arquivo " + ExtractFileName(caminho) + ".");
  std::vector<String> r;
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(l);
  }
  return r;
}

struct TCampoLer {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
};
const TCampoLer kCamposLer[] = {
    {"Nota_F", ftString, 6},      {"Numero", ftString, 12},      {"Data_Vencto", ftDate, 0},
    {"Data_Cont", ftDate, 0},     {"ValorDup", ftFloat, 0},      {"Valor", ftFloat, 0},
    {"VlrPago", ftFloat, 0},      {"Juro", ftFloat, 0},          {"Acrescimo", ftFloat, 0},
    {"Desconto", ftFloat, 0},     {"Cliente", ftString, 40},     {"CodCli", ftString, 5},
    {"CodOcorr", ftString, 3},    {"Ocorrencia", ftString, 50},  {"Nr_Banco", ftString, 20},
    {"Nr_Banco1", ftString, 20},  {"Nombanco", ftString, 30},    {"Juro_Desc", ftFloat, 0},
    {"Taxa", ftFloat, 0},         {"Tarifa", ftFloat, 0},        {"Tarifa_Baixa", ftFloat, 0},
    {"Despesa", ftFloat, 0},      {"IOF", ftFloat, 0},           {"Data", ftDate, 0},
    {"Banco", ftString, 3},       {"Conta", ftString, 13},       {"Carteira", ftString, 3},
    {"Situacao", ftString, 2},    {"Historico", ftString, 6},    {"Classe", ftString, 6},
    {"Arquivo", ftString, 15},    {"Ordem", ftString, 10},       {"Obs", ftString, 250},
    {"Sit_Dup", ftString, 2},     {"Desc_Sit_Dup", ftString, 50}, {"Desc_Ocorr", ftString, 1},
    {"Descontada", ftString, 1},  {"Motivo", ftString, 2},       {"Status", ftString, 2},
    {"Desc_Status", ftString, 20}, {"Abatimento", ftFloat, 0}};

}  // namespace

TfmEscRetorno::TfmEscRetorno(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmEscRetorno::FormCreate(TObject*) {
  if (Tabela) Tabela->AbreTabela("tbCadConta");
  MontaLista();
  EdtCont->SetText(DateToStr(Date()));
  prReport->AddDataSet("TbLer", TbLer);
  prTxReport->AddDataSet("TbLer", TbLer);
  prReport->AddDataSet("QryBordero", QryBordero);
  PageControl1->SetActivePage(TabRetorno);
}

void TfmEscRetorno::FormClose(TObject*, TCloseAction& Action) {
  if (Tabela) Tabela->FechaTabela("tbCadConta");
  Action = caFree;
}

void TfmEscRetorno::MontaLista() {
  TbLer->Close();
  TbLer->FieldDefs().Clear();
  for (const auto& c : kCamposLer) TbLer->FieldDefs().Add(c.Nome, c.Tipo, c.Tamanho);
  TbLer->CreateDataSet();
}

// The bank always comes from the chosen account.
void TfmEscRetorno::edtContaChange(TObject*) {
  const String conta = Trim(edtConta->Text());
  auto r = Funcoes::consulta::Abre("SELECT DESCRICAO, BANCO FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE CONTA = :C",
                                   {{"C", Variant(conta)}}, 1);
  edtDesConta->SetText(r.empty() ? String() : Funcoes::consulta::Texto(r[0][0]));
  EdtBanArq->SetText(r.empty() ? String() : Funcoes::consulta::Texto(r[0][1]));
  Habilita();
}

void TfmEscRetorno::EdtBanArqChange(TObject*) {
  const String banco = Trim(EdtBanArq->Text());
  EdtNomeBanco->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", banco));
  if (banco.empty()) return;
  const String hist = Funcoes::consulta::Primeiro("SELECT HISTORICO FROM " + Funcoes::DBLocal("OCORRENCIA") +
                                                      " WHERE BANCO = :B AND HISTORICO <> '' ORDER BY CODIGO",
                                                  {{"B", Variant(banco)}});
  if (!hist.empty()) EdtHist->SetText(hist);
}

void TfmEscRetorno::EdtCodClasseChange(TObject*) {
  EdtDescClasse->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", Trim(EdtCodClasse->Text())));
}

void TfmEscRetorno::EdtHistChange(TObject*) {
  EdtDescHist->SetText(Descricao("HISTCP", "DESCRICAO", "HISTORICO", Trim(EdtHist->Text())));
}

void TfmEscRetorno::EdtCodClasseExit(TObject*) {
  const String c = Trim(EdtCodClasse->Text());
  if (c.empty() || Funcoes::ExisteChave("SUBGRUPO", "CODIGO", c)) return;
  AvisoRetorno(this, "Código da classe inválido.");
  EdtCodClasse->SetText("");
  EdtCodClasse->SetFocus();
}

void TfmEscRetorno::EdtHistExit(TObject*) {
  const String h = Trim(EdtHist->Text());
  if (h.empty() || Funcoes::ExisteChave("HISTCP", "HISTORICO", h)) return;
  AvisoRetorno(this, "Código do histórico inválido.");
  EdtHist->SetText("");
  EdtHist->SetFocus();
}

void TfmEscRetorno::Habilita() {
  const bool ok = !arquivo_.empty() && !Trim(EdtBanArq->Text()).empty();
  BitBtn5->SetEnabled(ok);
  BitBtn7->SetEnabled(ok);
  BitBtn8->SetEnabled(ok);
}

// The file comes as an upload: the screen keeps the uploaded copy and shows its name.
void TfmEscRetorno::BtnArquivoClick(TObject*) {
  TOpenDialog dlg(this);
  dlg.Title = "Arquivo de retorno";
  dlg.Filter = "Arquivos de retorno|*.ret|Documentos de texto|*.txt|Todos os Arquivos|*.*";
  if (!dlg.Execute()) return;
  arquivo_ = dlg.FileName;
  EdtCam->SetText(ExtractFilePath(dlg.FileName));
  EdtArq->SetText(UpperCase(ExtractFileName(dlg.FileName)));
  Habilita();
}

cobranca::TParamRetorno TfmEscRetorno::Parametros() const {
  cobranca::TParamRetorno p;
  p.Banco = Trim(EdtBanArq->Text());
  p.NomeBanco = EdtNomeBanco->Text();
  p.Conta = Trim(edtConta->Text());
  p.Historico = Trim(EdtHist->Text());
  p.Classe = Trim(EdtCodClasse->Text());
  p.Arquivo = Trim(EdtArq->Text());
  TDateTime d = 0;
  p.DataCont = TryStrToDate(Trim(EdtCont->Text()), d) ? d : Date();
  return p;
}

// "&Ver Baixas": the file read into the list; nothing is written.
void TfmEscRetorno::BitBtn5Click(TObject*) {
  const String hist = Trim(EdtHist->Text());
  if (hist.empty() || !Funcoes::ExisteChave("HISTCP", "HISTORICO", hist)) {
    AvisoRetorno(this, "Código do histórico não encontrado.");
    EdtHist->SetFocus();
    return;
  }
  cobranca::TLeituraRetorno r;
  try {
    r = cobranca::LeRetorno(Parametros(), LinhasDoArquivo(arquivo_));
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  MontaLista();
  titulos_ = r.Titulos;
  double valor = 0, pago = 0, juro = 0, acrescimo = 0, desconto = 0;
  TbLer->DisableControls();
  for (const auto& t : r.Titulos) {
    TbLer->Append();
    auto s = [this](const char* c, const String& v) { TbLer->FieldByName(c)->SetAsString(v); };
    auto n = [this](const char* c, double v) { TbLer->FieldByName(c)->SetAsFloat(v); };
    auto d = [this](const char* c, TDateTime v) {
      if (v > 0) TbLer->FieldByName(c)->SetAsDateTime(v);
    };
    s("Nota_F", t.Nota_F), s("Numero", t.Numero), d("Data_Vencto", t.Data_Vencto), d("Data_Cont", t.Data_Cont);
    n("ValorDup", t.ValorDup), n("Valor", t.Valor), n("VlrPago", t.VlrPago), n("Juro", t.Juro);
    n("Acrescimo", t.Acrescimo), n("Desconto", t.Desconto), s("Cliente", t.Cliente), s("CodCli", t.CodCli);
    s("CodOcorr", t.CodOcorr), s("Ocorrencia", Copy(t.Ocorrencia, 1, 50)), s("Nr_Banco", t.Nr_Banco);
    s("Nr_Banco1", t.Nr_Banco1), s("Nombanco", Copy(t.Nombanco, 1, 30)), n("Juro_Desc", t.Juro_Desc);
    n("Taxa", t.Taxa), n("Tarifa", t.Tarifa), n("Tarifa_Baixa", t.Tarifa_Baixa), n("Despesa", t.Despesa);
    n("IOF", t.IOF), d("Data", t.Data), s("Banco", t.Banco), s("Conta", Copy(t.Conta, 1, 13));
    s("Carteira", t.Carteira), s("Situacao", t.Situacao), s("Historico", t.Historico), s("Classe", t.Classe);
    s("Arquivo", t.Arquivo), s("Ordem", t.Ordem), s("Obs", t.Obs), s("Sit_Dup", t.Sit_Dup);
    s("Desc_Sit_Dup", Copy(t.Desc_Sit_Dup, 1, 50)), s("Desc_Ocorr", t.Desc_Ocorr), s("Descontada", t.Descontada);
    s("Motivo", t.Motivo), s("Status", t.Status), s("Desc_Status", t.Desc_Status), n("Abatimento", t.Abatimento);
    TbLer->Post();
    valor += t.Valor, pago += t.VlrPago, juro += t.Juro, acrescimo += t.Acrescimo, desconto += t.Desconto;
  }
  TbLer->First();
  TbLer->EnableControls();
  EdtTotRec->SetText(IntToStr(r.TotalLinhas));
  EdtTotImp->SetText(IntToStr(r.Importados));
  EdtTotValor->SetText(Moeda(valor));
  EdtTotPago->SetText(Moeda(pago));
  EdtTotJuro->SetText(Moeda(juro));
  EdtTotAcrescimo->SetText(Moeda(acrescimo));
  EdtTotDesconto->SetText(Moeda(desconto));
  String ilegiveis;
  for (const auto& l : r.Ilegiveis) ilegiveis += l + "\r\n";
  MemoIlegiveis->Lines().SetText(ilegiveis);
  if (r.Cancelada) AvisoRetorno(this, "Atenção. Alguns dos documentos listados estão cancelados.");
  if (!r.Ilegiveis.empty())
    AvisoRetorno(this, IntToStr(int(r.Ilegiveis.size())) + " linha(s) do arquivo não puderam ser lidas.");
}

// "&Confirmar": the list settled in one operation; on a failure nothing is written and the list stays.
void TfmEscRetorno::BitBtn7Click(TObject*) {
  if (Trim(EdtArq->Text()).empty()) {
    AvisoRetorno(this, "Campo arquivo inválido.");
    EdtArq->SetFocus();
    return;
  }
  cobranca::TBaixaRetorno r;
  try {
    r = cobranca::ConfirmaRetorno(Parametros(), titulos_);
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  for (const auto& m : r.Mensagens) AvisoRetorno(this, m);
  titulos_.clear();
  MontaLista();
  AvisoRetorno(this, "Concluído");
}

void TfmEscRetorno::BitBtn8Click(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WCobReT", this, "", true, false, "", "", false, false, false);
}

void TfmEscRetorno::BtnFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- tab "Relatório"

void TfmEscRetorno::edt_borderoExit(TObject*) {
  if (Trim(edt_bordero->Text()).empty()) return;
  BtnConsultarBorderoClick(nullptr);
  BtnImprimirBordero->SetEnabled(true);
}

void TfmEscRetorno::BtnConsultarBorderoClick(TObject*) {
  const auto r = Funcoes::consulta::AbreComColunas(
      "SELECT R.NUMERO, R.CODCLI, C.NOME, R.DT_EMISSAO, R.DT_VENCTO, R.VALOR2 + R.JUROS - R.VALOR_PAGO - R.DESCONTO -"
      " R.VAL_DEV AS VLR_TIT, R.BANCO, B.NOME_BANCO, R.NRBANCO FROM " + Funcoes::DBLocal("RECEBER") + " R LEFT JOIN " +
          Funcoes::DBLocal("ENTIDADE") + " C ON (C.CODCLI = R.CODCLI) LEFT JOIN " + Funcoes::DBLocal("CADBAN") +
          " B ON (B.BANCO = R.BANCO) WHERE R.BORDERO = :B ORDER BY R.NUMERO",
      {{"B", Variant(StrToIntDef(Trim(edt_bordero->Text()), -1))}});
  QryBordero->Close();
  QryBordero->FieldDefs().Clear();
  const struct {
    const char* n;
    TFieldType t;
    int w;
  } campos[] = {{"NUMERO", ftString, 12},    {"CODCLI", ftString, 5},  {"NOME", ftString, 70},
                {"DT_EMISSAO", ftDate, 0},   {"DT_VENCTO", ftDate, 0}, {"VLR_TIT", ftFloat, 0},
                {"BANCO", ftString, 3},      {"NOME_BANCO", ftString, 40}, {"NRBANCO", ftString, 20}};
  for (const auto& c : campos) QryBordero->FieldDefs().Add(c.n, c.t, c.w);
  QryBordero->CreateDataSet();
  for (const auto& l : r.linhas) {
    QryBordero->Append();
    for (size_t i = 0; i < 9; ++i) {
      if (l[i].IsNull()) continue;
      TField* f = QryBordero->FieldByName(campos[i].n);
      if (campos[i].t == ftString) f->SetAsString(Funcoes::consulta::Texto(l[i]));
      else if (campos[i].t == ftDate) f->SetAsDateTime(l[i].AsDateTime());
      else f->SetAsFloat(Funcoes::consulta::Numero(l[i]));
    }
    QryBordero->Post();
  }
  QryBordero->First();
  BtnImprimirBordero->SetEnabled(true);
}

void TfmEscRetorno::BtnImprimirBorderoClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WCobBord", this, "", true, false, "", "", false, false, false);
}
