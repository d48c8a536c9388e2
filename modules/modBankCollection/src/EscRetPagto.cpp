#include "EscRetPagto.h"

#include <fstream>

#include "Funcoes/Consulta.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Login.h"
#include "VXDBGrid.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Descricao;

VX_LAYOUT(TfmEscRetPagto,
          VX_MEMBERS(PageControl1, PageControl2, TabPagamento, TabDDA, TabImportacao, TabConciliacao, PnlPagamento,
                     PnlTotais, PnlImportacao, PnlConciliacao, edtConta, edtDesConta, EdtBanArq, EdtNomeBanco,
                     EdtCodClasse, EdtDescClasse, EdtCam, EdtQtde, EdtTotValor, EdtTotPago, EdtTotJuro, EdtTotDesconto,
                     BtnArquivo, BtnArquivoDDA, BtnCarregar, BtnConfirmar, BtnFechar, BtnCarregarDDA, BtnConfirmarDDA,
                     BtnFecharDDA, BtnConsultarConc, BtnConfirmarConc, BtnFecharConc, GridLer, GridDDA, GridPagtoDDA,
                     GridPagto, TbLer, cdsDDA, cdsPagtoDDA, cdsPagto, DsLer, DsDDA, DsPagtoDDA, DsPagto, txtBanco,
                     EdtNomeBancoDDA, EdtSit, EdtDescSit, EdtArqDDA, EdtVenAPIni, EdtVenAPFim, EdtVenDDAIni,
                     EdtVenDDAFim, BtnImprimir, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, edtContaChange, EdtBanArqChange, EdtCodClasseChange, BtnArquivoClick,
                          BtnCarregarClick, BtnConfirmarClick, BtnFecharClick, txtBancoChange, EdtSitChange,
                          BtnArquivoDDAClick, BtnCarregarDDAClick, BtnConfirmarDDAClick, BtnConsultarConcClick,
                          BtnConfirmarConcClick, BtnImprimirClick))

namespace {

struct TCampo {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
};
void Cria(TClientDataSet* t, std::initializer_list<TCampo> campos) {
  t->Close();
  t->FieldDefs().Clear();
  for (const auto& c : campos) t->FieldDefs().Add(c.Nome, c.Tipo, c.Tamanho);
  t->CreateDataSet();
}

std::vector<String> Linhas(const String& caminho) {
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

String Arquivo(TComponent* dono, const char* titulo) {
  TOpenDialog dlg(dono);
  dlg.Title = titulo;
  dlg.Filter = "Arquivos de retorno|*.ret|Documentos de texto|*.txt|Todos os Arquivos|*.*";
  return dlg.Execute() ? String(dlg.FileName) : String();
}

void Data(TField* f, TDateTime d) {
  if (d != 0) f->SetAsDateTime(d);
}

String Moeda(double v) { return FormatFloat("#,##0.00", v); }

}  // namespace

TfmEscRetPagto::TfmEscRetPagto(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmEscRetPagto::Aviso(const String& texto) { Application->MessageBox(texto, Caption(), MB_ICONINFORMATION); }

void TfmEscRetPagto::FormCreate(TObject*) {
  Cria(TbLer, {{"Dupli", ftString, 45},       {"Num_AP", ftString, 6},      {"CodCre", ftString, 5},
               {"Nome", ftString, 50},        {"Documento", ftString, 12},  {"Data_Vencto", ftDate, 0},
               {"Data_Emissao", ftDate, 0},   {"Data_Pagto", ftDate, 0},    {"Valor", ftFloat, 0},
               {"VlrPago", ftFloat, 0},       {"Juro", ftFloat, 0},         {"Desconto", ftFloat, 0},
               {"CodOcorr", ftString, 3},     {"Ocorrencia", ftString, 50}, {"Situacao", ftString, 2},
               {"Historico", ftString, 4},    {"Ordem", ftString, 10},      {"Barra", ftString, 50},
               {"Observacao", ftString, 250}});
  Cria(cdsDDA, {{"Banco", ftString, 3},        {"DtEmissao", ftString, 10},  {"NrDocumento", ftString, 15},
                {"DtVencimento", ftString, 10}, {"Cedente", ftString, 150},   {"ValorTitulo", ftFloat, 0},
                {"Barra", ftString, 44},        {"Classe", ftString, 6},      {"Historico", ftString, 4},
                {"Obs", ftString, 100},         {"AP", ftString, 12},         {"CodCre", ftString, 5},
                {"ExisteAP", ftString, 1}});
  Cria(cdsPagtoDDA, {{"DOCTO", ftString, 15}, {"CODCLI", ftString, 5}, {"NOME", ftString, 80},
                     {"DT_EMISSAO", ftDate, 0}, {"DT_VENCTO", ftDate, 0}, {"VALOR", ftFloat, 0},
                     {"BARRA", ftString, 50}});
  Cria(cdsPagto, {{"NUM_AP", ftString, 6}, {"CODCRE", ftString, 5}, {"NOME", ftString, 80}, {"DT_EMI", ftDate, 0},
                  {"DT_VEN", ftDate, 0}, {"VALOR", ftFloat, 0}, {"BARRA", ftString, 50}});
  EdtVenAPIni->SetText(DateToStr(Date()));
  PageControl1->SetActivePage(TabPagamento);
  PageControl2->SetActivePage(TabImportacao);
}

void TfmEscRetPagto::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TfmEscRetPagto::BtnFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- Pagamento

void TfmEscRetPagto::edtContaChange(TObject*) {
  auto r = Funcoes::consulta::Abre("SELECT EMPRESA, BANCO FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE CONTA = :C",
                                   {{"C", Variant(Trim(edtConta->Text()))}}, 1);
  edtDesConta->SetText(r.empty() ? String() : Funcoes::consulta::Texto(r[0][0]));
  if (!r.empty()) EdtBanArq->SetText(Trim(Funcoes::consulta::Texto(r[0][1])));
}

void TfmEscRetPagto::EdtBanArqChange(TObject*) {
  EdtNomeBanco->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(EdtBanArq->Text())));
}

void TfmEscRetPagto::EdtCodClasseChange(TObject*) {
  EdtDescClasse->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", Trim(EdtCodClasse->Text())));
}

void TfmEscRetPagto::BtnArquivoClick(TObject*) {
  const String f = Arquivo(this, "Arquivo de retorno de pagamentos");
  if (f.empty()) return;
  arquivo_ = f;
  EdtCam->SetText(UpperCase(ExtractFileName(f)));
}

void TfmEscRetPagto::MostraLista() {
  TbLer->DisableControls();
  TbLer->EmptyDataSet();
  double valor = 0, pago = 0, juro = 0, desc = 0;
  for (const auto& t : lista_) {
    TbLer->Append();
    auto s = [&](const char* c, const String& v) { TbLer->FieldByName(c)->SetAsString(v); };
    s("Dupli", Copy(t.Dupli, 1, 45));
    s("Num_AP", t.Num_AP);
    s("CodCre", t.CodCre);
    s("Nome", Copy(t.Nome, 1, 50));
    s("Documento", t.Documento);
    Data(TbLer->FieldByName("Data_Vencto"), t.Data_Vencto);
    Data(TbLer->FieldByName("Data_Emissao"), t.Data_Emissao);
    Data(TbLer->FieldByName("Data_Pagto"), t.Data_Pagto);
    TbLer->FieldByName("Valor")->SetAsFloat(t.Valor);
    TbLer->FieldByName("VlrPago")->SetAsFloat(t.VlrPago);
    TbLer->FieldByName("Juro")->SetAsFloat(t.Juro);
    TbLer->FieldByName("Desconto")->SetAsFloat(t.Desconto);
    s("CodOcorr", t.CodOcorr);
    s("Ocorrencia", Copy(t.Ocorrencia, 1, 50));
    s("Situacao", t.Situacao);
    s("Historico", t.Historico);
    s("Ordem", t.Ordem);
    s("Barra", Copy(t.Barra, 1, 50));
    s("Observacao", t.Observacao);
    TbLer->Post();
    valor += t.Valor;
    pago += t.VlrPago;
    juro += t.Juro;
    desc += t.Desconto;
  }
  TbLer->EnableControls();
  TbLer->First();
  EdtQtde->SetText(IntToStr(int(lista_.size())));
  EdtTotValor->SetText(Moeda(valor));
  EdtTotPago->SetText(Moeda(pago));
  EdtTotJuro->SetText(Moeda(juro));
  EdtTotDesconto->SetText(Moeda(desc));
}

void TfmEscRetPagto::BtnCarregarClick(TObject*) {
  if (arquivo_.empty()) BtnArquivoClick(nullptr);
  if (arquivo_.empty()) return;
  lista_.clear();
  try {
    lista_ = retpagto::Carrega(Trim(EdtBanArq->Text()), Linhas(arquivo_));
  } catch (const std::exception& e) {
    Aviso(e.what());
  }
  MostraLista();
}

// "&Confirmar": the whole list in one operation; the list is emptied once it is settled.
void TfmEscRetPagto::BtnConfirmarClick(TObject*) {
  if (lista_.empty()) return;
  try {
    const auto r = retpagto::Confirma({Trim(EdtBanArq->Text()), Trim(edtConta->Text()), Trim(EdtCodClasse->Text())},
                                      lista_);
    for (const auto& a : r.Avisos) Aviso(a);
  } catch (const std::exception& e) {
    Aviso(e.what());
    return;
  }
  lista_.clear();
  MostraLista();
  Aviso("Concluído.");
}

// ---------------------------------------------------------------- DDA

void TfmEscRetPagto::txtBancoChange(TObject*) {
  EdtNomeBancoDDA->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(txtBanco->Text())));
}

void TfmEscRetPagto::EdtSitChange(TObject*) {
  EdtDescSit->SetText(Descricao("TABSIT", "DESCRICAO", "CODIGO", Trim(EdtSit->Text())));
}

void TfmEscRetPagto::BtnArquivoDDAClick(TObject*) {
  const String f = Arquivo(this, "Arquivo DDA");
  if (f.empty()) return;
  arquivoDDA_ = f;
  EdtArqDDA->SetText(UpperCase(ExtractFileName(f)));
}

void TfmEscRetPagto::BtnCarregarDDAClick(TObject*) {
  if (Trim(txtBanco->Text()).empty()) {
    Aviso("É necessário selecionar um banco para carregar o arquivo.");
    return;
  }
  if (arquivoDDA_.empty()) BtnArquivoDDAClick(nullptr);
  if (arquivoDDA_.empty()) return;
  titulos_.clear();
  try {
    titulos_ = dda::CarregaDDA(Trim(txtBanco->Text()), Linhas(arquivoDDA_));
  } catch (const std::exception& e) {
    Aviso(e.what());
  }
  cdsDDA->DisableControls();
  cdsDDA->EmptyDataSet();
  for (const auto& t : titulos_) {
    cdsDDA->Append();
    auto s = [&](const char* c, const String& v) { cdsDDA->FieldByName(c)->SetAsString(Copy(v, 1, 150)); };
    s("Banco", t.Banco);
    s("DtEmissao", t.DtEmissao);
    s("NrDocumento", t.NrDocumento);
    s("DtVencimento", t.DtVencimento);
    s("Cedente", t.Cedente);
    cdsDDA->FieldByName("ValorTitulo")->SetAsFloat(t.ValorTitulo);
    s("Barra", t.Barra);
    s("Classe", t.Classe);
    s("Historico", t.Historico);
    s("AP", t.AP);
    s("CodCre", t.CodCre);
    s("ExisteAP", t.ExisteAP);
    cdsDDA->Post();
  }
  cdsDDA->EnableControls();
  cdsDDA->First();
}

void TfmEscRetPagto::BtnConfirmarDDAClick(TObject*) {
  // The payable numbers as edited on the list.
  size_t i = 0;
  for (cdsDDA->First(); !cdsDDA->Eof() && i < titulos_.size(); cdsDDA->Next(), ++i)
    titulos_[i].AP = Trim(cdsDDA->FieldByName("AP")->AsString());
  try {
    dda::ConfirmaDDA(Trim(txtBanco->Text()), Trim(EdtSit->Text()), titulos_);
  } catch (const std::exception& e) {
    Aviso(e.what());
    return;
  }
  Aviso("Operação concluída com sucesso.");
}

void TfmEscRetPagto::BtnConsultarConcClick(TObject*) {
  TDateTime a1 = 0, a2 = EncodeDate(2050, 12, 30), d1 = EncodeDate(2000, 1, 1), d2 = EncodeDate(2050, 12, 30);
  TryStrToDate(Trim(EdtVenAPIni->Text()), a1);
  TryStrToDate(Trim(EdtVenAPFim->Text()), a2);
  TryStrToDate(Trim(EdtVenDDAIni->Text()), d1);
  TryStrToDate(Trim(EdtVenDDAFim->Text()), d2);
  conc_ = dda::TitulosSemPar(d1, d2);
  pagtos_ = dda::PagtosSemBarra(a1, a2);
  auto enche = [](TClientDataSet* t, const std::vector<dda::TLinhaDDA>& v, bool titulos) {
    t->DisableControls();
    t->EmptyDataSet();
    for (const auto& l : v) {
      t->Append();
      t->FieldByName(titulos ? "DOCTO" : "NUM_AP")->SetAsString(Copy(l.Docto, 1, titulos ? 15 : 6));
      t->FieldByName(titulos ? "CODCLI" : "CODCRE")->SetAsString(l.CodCli);
      t->FieldByName("NOME")->SetAsString(Copy(l.Nome, 1, 80));
      Data(t->FieldByName(titulos ? "DT_EMISSAO" : "DT_EMI"), l.Emissao);
      Data(t->FieldByName(titulos ? "DT_VENCTO" : "DT_VEN"), l.Vencto);
      t->FieldByName("VALOR")->SetAsFloat(l.Valor);
      t->FieldByName("BARRA")->SetAsString(Copy(l.Barra, 1, 50));
      t->Post();
    }
    t->EnableControls();
    t->First();
  };
  enche(cdsPagtoDDA, conc_, true);
  enche(cdsPagto, pagtos_, false);
}

void TfmEscRetPagto::BtnConfirmarConcClick(TObject*) {
  const int i = cdsPagtoDDA->RecNo() - 1, j = cdsPagto->RecNo() - 1;
  if (i < 0 || j < 0 || size_t(i) >= conc_.size() || size_t(j) >= pagtos_.size()) return;
  if (dda::ParDiferente(conc_[size_t(i)], pagtos_[size_t(j)]) &&
      Application->MessageBox("Registro DDA inválido para AP selecionada.\rDeseja Continuar?", Caption(),
                              MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  try {
    dda::Concilia(conc_[size_t(i)], pagtos_[size_t(j)].Docto);
  } catch (const std::exception& e) {
    Aviso(e.what());
    return;
  }
  BtnConsultarConcClick(nullptr);
}

// "&Imprimir": the list read from the file, by occurrence, in the layout kind the user chooses.
void TfmEscRetPagto::BtnImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WCobRetPag", this, "", true, true, "", "", false, false, false);
}
