#include "CadExtrado.h"

#include <openssl/evp.h>

#include "Comum.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Ofx.h"
#include "Pesquisa.h"
#include "Posicao.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Texto;
using tesouraria::Dia;

VX_LAYOUT(TFmCadExtrato,
          VX_MEMBERS(PageControl1, TabAcesso, TabCadastro, TabImportacao, dtInicio, dtFim, EdtCDocto, edtAConta,
                     pqAConta, PqConta, PqIConta, RgBusca, BtnConsultar, BtnImprimir, TbLista, TbExtrato, TbImporta,
                     GridLista, DBGrid1, GridImporta, PainelDados, PainelControle, PainelConfirma, EdtLancto, EdtConta,
                     EdtDocto, EdtObs, EdtConciliado, EdtSaldo, EdtData, EdtValor, CbOperacao, Btincluir, BtnAltera,
                     BtExcluir, BtSaida, SbConfirmar, SbDesistir, BtnConciliar, EdtIConta, EdtINome, EdtISaldo, EdtCam,
                     EdtArq, EdtSaldoFinal, DtArq, BtnArquivo, BtnCarregar, BtnConfirmar, prReport)
              VX_HANDLERS(FormCreate, FormClose, BtnConsultarClick, BtnImprimirClick, GridListaDblClick, ContaExit,
                          PesquisaFechaPesquisa, EdtContaChange, BtincluirClick, BtnAlteraClick, BtExcluirClick,
                          SbConfirmarClick, SbDesistirClick, BtnConciliarClick, BtSaidaClick, EdtIContaChange,
                          EdtCamExit, BtnArquivoClick, BtnCarregarClick, BtnConfirmarClick))

namespace {

const char* const kColunasExtrato =
    "LANCTO, CONTA, DT_CONT, DOCTO, VALOR, OPERACAO, BANCO, OBSERVACAO, CONCILIADO, LANC_CON, DT_ARQ, ARQUIVO, CHAVE";

void DefineCampos(TClientDataSet* t) {
  t->Close();
  t->FieldDefs().Clear();
  for (auto [n, tipo, tam] : std::initializer_list<std::tuple<const char*, TFieldType, int>>{
           {"LANCTO", ftString, 7}, {"CONTA", ftString, 13}, {"DT_CONT", ftDate, 0}, {"DOCTO", ftString, 12},
           {"VALOR", ftFloat, 0}, {"OPERACAO", ftString, 1}, {"BANCO", ftString, 3}, {"OBSERVACAO", ftString, 50},
           {"CONCILIADO", ftString, 1}, {"LANC_CON", ftString, 7}, {"DT_ARQ", ftDate, 0}, {"ARQUIVO", ftString, 50},
           {"CHAVE", ftString, 20}})
    t->FieldDefs().Add(n, tipo, tam);
  t->CreateDataSet();
}

String Sha256(const String& bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), md, &n, EVP_sha256(), nullptr);
  static const char* const hex = "0123456789abcdef";
  std::string r;
  for (unsigned i = 0; i < n; ++i) {
    r += hex[md[i] >> 4];
    r += hex[md[i] & 15];
  }
  return String(r);
}

String Extensao(const String& nome) { return UpperCase(ExtractFileExt(nome)); }

}  // namespace

TFmCadExtrato::TFmCadExtrato(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmCadExtrato::FormCreate(TObject*) {
  DefineCampos(TbLista);
  DefineCampos(TbExtrato);
  TbImporta->FieldDefs().Clear();
  for (auto [n, tipo, tam] : std::initializer_list<std::tuple<const char*, TFieldType, int>>{
           {"Conta", ftString, 15}, {"Docto", ftString, 10}, {"Dt_Cont", ftDate, 0}, {"Valor", ftCurrency, 0},
           {"Operacao", ftString, 1}, {"Obs", ftString, 100}, {"Chave", ftString, 20}})
    TbImporta->FieldDefs().Add(n, tipo, tam);
  TbImporta->CreateDataSet();
  TbExtrato->AfterScroll = [this](TDataSet* d) { TbExtratoAfterScroll(d); };
  dtInicio->SetDate(EncodeDate(2000, 1, 1));
  dtFim->SetDate(EncodeDate(2050, 1, 1));
  DtArq->SetDate(Date());
  // The file comes only from the file dialog (an upload in the browser host): no typed path.
  EdtCam->SetReadOnly(true);
  PageControl1->SetActivePage(TabAcesso);
  AbreExtrato();
  TbExtrato->Last();
}

void TFmCadExtrato::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFmCadExtrato::AbreExtrato(const String& lancto) {
  TbExtrato->DisableControls();
  TbExtrato->EmptyDataSet();
  for (auto& l : Abre(String("SELECT ") + kColunasExtrato + " FROM " + Funcoes::DBLocal("EXTRATO") + " ORDER BY LANCTO"))
    TbExtrato->AppendRecordValues(std::move(l));
  TbExtrato->EnableControls();
  if (lancto.empty() || !TbExtrato->Locate("LANCTO", Variant(lancto))) TbExtrato->Last();
  MostraLinha();
}

void TFmCadExtrato::MostraLinha() {
  const bool vazio = TbExtrato->IsEmpty();
  auto s = [&](const char* c) { return vazio ? String() : TbExtrato->FieldByName(c)->AsString(); };
  EdtLancto->SetText(s("LANCTO"));
  EdtConta->SetText(s("CONTA"));
  EdtDocto->SetText(s("DOCTO"));
  EdtObs->SetText(s("OBSERVACAO"));
  EdtConciliado->SetText(s("CONCILIADO"));
  EdtData->SetDate(vazio ? 0 : TbExtrato->FieldByName("DT_CONT")->AsDateTime());
  EdtValor->SetValue(vazio ? 0 : TbExtrato->FieldByName("VALOR")->AsFloat());
  CbOperacao->SetItemIndex(CbOperacao->Items().IndexOf(s("OPERACAO")));
  BtnAltera->SetEnabled(!vazio && s("CONCILIADO") != "S");
}

void TFmCadExtrato::TbExtratoAfterScroll(TDataSet*) {
  if (!PainelConfirma->Visible()) MostraLinha();
}

double TFmCadExtrato::SaldoConta(const String& conta) {
  double r = 0;
  for (auto& l : Abre("SELECT OPERACAO, SUM(VALOR) FROM " + Funcoes::DBLocal("EXTRATO") +
                          " WHERE CONTA = :C GROUP BY OPERACAO",
                      {{"C", Variant(Trim(conta))}})) {
    if (Texto(l[0]) == "C") r += Numero(l[1]);
    if (Texto(l[0]) == "D") r -= Numero(l[1]);
  }
  return r;
}

void TFmCadExtrato::EdtContaChange(TObject*) { EdtSaldo->SetText(FormatFloat("#,##0.00", SaldoConta(EdtConta->Text()))); }

void TFmCadExtrato::EdtIContaChange(TObject*) {
  EdtINome->SetText(Funcoes::consulta::Descricao("CADCONTA", "DESCRICAO", "CONTA", Trim(EdtIConta->Text())));
  EdtISaldo->SetText(FormatFloat("#,##0.00", SaldoConta(EdtIConta->Text())));
}

void TFmCadExtrato::ContaExit(TObject* Sender) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e) return;
  if (Trim(e->Text()).empty()) {
    if (e == EdtConta) PqConta->AbrePesquisa();
    return;
  }
  if (!Funcoes::ExisteChave("CADCONTA", "CONTA", e->Text())) {
    tesouraria::Aviso(this, "Conta não cadastrada.");
    e->SelectAll();
    SetActiveControl(e);
  }
}

void TFmCadExtrato::PesquisaFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  const String c = Trim(pq->RetornoPesquisa("CONTA").AsString());
  if (pq == pqAConta) edtAConta->SetText(c);
  if (pq == PqConta) EdtConta->SetText(c);
  if (pq == PqIConta) EdtIConta->SetText(c);
}

// ------------------------------------------------------------------ Acesso

void TFmCadExtrato::BtnConsultarClick(TObject*) {
  Funcoes::Ocupado(true, this, true);
  Parametros p{{"DI", Dia(dtInicio->Date())}, {"DF", Dia(dtFim->Date())}};
  String sql = String("SELECT ") + kColunasExtrato + " FROM " + Funcoes::DBLocal("EXTRATO") +
               " WHERE DT_CONT BETWEEN :DI AND :DF";
  if (!EdtCDocto->Text().empty()) {
    sql += " AND DOCTO = :DOC";
    p.emplace_back("DOC", Variant(EdtCDocto->Text()));
  }
  if (!edtAConta->Text().empty()) {
    sql += " AND CONTA = :CON";
    p.emplace_back("CON", Variant(edtAConta->Text()));
  }
  if (RgBusca->ItemIndex() == 1) sql += " AND CONCILIADO = 'N'";
  if (RgBusca->ItemIndex() == 2) sql += " AND CONCILIADO = 'S'";
  try {
    auto linhas = Abre(sql + " ORDER BY DT_CONT, LANCTO", p);
    TbLista->DisableControls();
    TbLista->EmptyDataSet();
    for (auto& l : linhas) TbLista->AppendRecordValues(std::move(l));
    TbLista->First();
    TbLista->EnableControls();
  } catch (...) {
    Funcoes::Ocupado(false, this, true);
    throw;
  }
  Funcoes::Ocupado(false, this, true);
}

void TFmCadExtrato::BtnImprimirClick(TObject*) {
  Funcoes::Chama_RelatorioWin(prReport, "WCCDigExtrato", true, this, "", false, "", false, false, false, false);
}

void TFmCadExtrato::GridListaDblClick(TObject*) {
  if (TbLista->IsEmpty()) return;
  TbExtrato->Locate("LANCTO", TbLista->FieldByName("LANCTO")->AsVariant());
  MostraLinha();
  PageControl1->SetActivePage(TabCadastro);
}

// ------------------------------------------------------------------ Cadastro

void TFmCadExtrato::Entrada(bool editando) {
  PainelDados->SetEnabled(editando);
  PainelConfirma->SetVisible(editando);
  PainelControle->SetVisible(!editando);
  DBGrid1->SetEnabled(!editando);
}

void TFmCadExtrato::BtincluirClick(TObject*) {
  const String conta = TbExtrato->IsEmpty() ? String() : TbExtrato->FieldByName("CONTA")->AsString();
  const TDateTime data = TbExtrato->IsEmpty() ? 0 : TbExtrato->FieldByName("DT_CONT")->AsDateTime();
  Entrada(true);
  incluindo_ = true;
  EdtLancto->SetText(Funcoes::Proximo("EXTRATO", "LANCTO", 6));
  EdtConta->SetText(conta);
  EdtData->SetDate(data);
  EdtDocto->SetText("");
  EdtObs->SetText("");
  EdtValor->SetValue(0);
  EdtConciliado->SetText("N");
  CbOperacao->SetItemIndex(-1);
  if (EdtConta->CanFocus()) SetActiveControl(EdtConta);
}

void TFmCadExtrato::BtnAlteraClick(TObject*) {
  if (TbExtrato->IsEmpty() || TbExtrato->FieldByName("CONCILIADO")->AsString() == "S") return;
  Entrada(true);
  incluindo_ = false;
}

void TFmCadExtrato::SbDesistirClick(TObject*) {
  Entrada(false);
  incluindo_ = false;
  MostraLinha();
}

void TFmCadExtrato::SbConfirmarClick(TObject*) {
  if (tesouraria::Arred2(EdtValor->Value()) <= 0) {
    tesouraria::Aviso(this, "O Valor deve ser maior que Zero.");
    SetActiveControl(EdtValor);
    return;
  }
  if (Trim(EdtDocto->Text()).empty()) {
    tesouraria::Aviso(this, "O campo documento não pode ser vazio.");
    SetActiveControl(EdtDocto);
    return;
  }
  if (CbOperacao->ItemIndex() < 0) {
    SetActiveControl(CbOperacao);
    return;
  }
  const String lancto = EdtLancto->Text();
  const String banco = Funcoes::consulta::Descricao("CADCONTA", "BANCO", "CONTA", Trim(EdtConta->Text()));
  const Parametros p{{"L", Variant(lancto)},
                     {"C", Variant(EdtConta->Text())},
                     {"D", Dia(EdtData->Date())},
                     {"DOC", Variant(EdtDocto->Text())},
                     {"V", Variant(tesouraria::Arred2(EdtValor->Value()))},
                     {"O", Variant(CbOperacao->Text())},
                     {"B", Variant(banco)},
                     {"OBS", Variant(UpperCase(EdtObs->Text()))}};
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    if (incluindo_)
      Executa("INSERT INTO " + Funcoes::DBLocal("EXTRATO") +
                  " (LANCTO, CONTA, DT_CONT, DOCTO, VALOR, OPERACAO, BANCO, OBSERVACAO, CONCILIADO)"
                  " VALUES (:L, :C, :D, :DOC, :V, :O, :B, :OBS, 'N')",
              p);
    else
      Executa("UPDATE " + Funcoes::DBLocal("EXTRATO") +
                  " SET CONTA = :C, DT_CONT = :D, DOCTO = :DOC, VALOR = :V, OPERACAO = :O, BANCO = :B,"
                  " OBSERVACAO = :OBS WHERE LANCTO = :L",
              p);
    Funcoes::GeraLog("CADEXTRATO", "INCLUSAO / ALTERACAO LANCAMENTO " + lancto, Funcoes::oplAlteracao, lancto, this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Entrada(false);
  incluindo_ = false;
  AbreExtrato();
  if (Btincluir->CanFocus()) SetActiveControl(Btincluir);
}

void TFmCadExtrato::BtExcluirClick(TObject*) {
  if (TbExtrato->IsEmpty()) return;
  if (!tesouraria::Pergunta(this, "Deseja eliminar este Registro?")) return;
  const String lancto = TbExtrato->FieldByName("LANCTO")->AsString();
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    Executa("DELETE FROM " + Funcoes::DBLocal("EXTRATO") + " WHERE LANCTO = :L", {{"L", Variant(lancto)}});
    Funcoes::GeraLog("CADEXTRATO", "EXCLUSAO LANCAMENTO " + lancto, Funcoes::oplExclusao, lancto, this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  AbreExtrato();
}

void TFmCadExtrato::BtnConciliarClick(TObject*) { Funcoes::Carrega_Form("modTreasury", "TFmConcilia", "", false, true); }
void TFmCadExtrato::BtSaidaClick(TObject*) { Close(); }

// ------------------------------------------------------------------ Importação

void TFmCadExtrato::DefineArquivo(const String& caminho) {
  EdtCam->SetText(ExtractFilePath(caminho));
  EdtArq->SetText(ExtractFileName(caminho));
  ofx_ = Extensao(caminho) == ".OFX";
}

void TFmCadExtrato::EdtCamExit(TObject*) {
  if (!Trim(EdtCam->Text()).empty() && !ExtractFileName(EdtCam->Text()).empty()) DefineArquivo(EdtCam->Text());
}

void TFmCadExtrato::BtnArquivoClick(TObject*) {
  TOpenDialog dlg(this);
  dlg.InitialDir = EdtCam->Text();
  dlg.Filter = "bbt|*.bbt|txt|*.txt|ofx|*.ofx|ret|*.ret|Todos(*.*)|*.*";
  if (dlg.Execute()) DefineArquivo(dlg.FileName);
}

void TFmCadExtrato::BtnCarregarClick(TObject*) {
  TbImporta->EmptyDataSet();
  ignoradas_ = 0;
  hash_.clear();
  String cam = EdtCam->Text();
  if (!cam.empty() && cam.back() != '/' && cam.back() != '\\') cam += "/";
  const String arquivo = cam + EdtArq->Text();
  if (Trim(EdtArq->Text()).empty() || !FileExists(arquivo)) {
    tesouraria::Aviso(this, "Arquivo não encontrado.");
    return;
  }
  const String bytes = ReadFileBytes(arquivo);
  const String hash = Sha256(bytes);
  if (Funcoes::consulta::TemLinha("SELECT LANCTO FROM " + Funcoes::DBLocal("EXTRATO") +
                                      " WHERE HASH_ARQ = :H AND CONTA = :C",
                                  {{"H", Variant(hash)}, {"C", Variant(Trim(EdtIConta->Text()))}})) {
    tesouraria::Aviso(this, "Arquivo Já Carregado.");
    return;
  }
  try {
    CarregaArquivo();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    // Nothing half-read stays to be written.
    TbImporta->EmptyDataSet();
    tesouraria::Aviso(this, String("Arquivo não carregado. ") + e.what());
    return;
  }
  hash_ = hash;
  tesouraria::Aviso(this, "Arquivo carregado: " + IntToStr(TbImporta->RecordCount()) + " lançamentos lidos, " +
                              IntToStr(ignoradas_) + " ignorados.");
}

void TFmCadExtrato::CarregaArquivo() {
  String cam = EdtCam->Text();
  if (!cam.empty() && cam.back() != '/' && cam.back() != '\\') cam += "/";
  const String bytes = ReadFileBytes(cam + EdtArq->Text());
  const String conta = Trim(EdtIConta->Text());
  const String banco = Funcoes::consulta::Descricao("CADCONTA", "BANCO", "CONTA", conta);
  double saldo = SaldoConta(conta);
  auto acrescenta = [&](const String& docto, TDateTime data, double valor, const String& oper, const String& obs,
                        const String& chave) {
    TbImporta->AppendRecordValues({Variant(conta), Variant(Copy(docto, 1, 10)), Variant::FromDate(data),
                                   Variant(Currency(valor)), Variant(oper), Variant(Copy(obs, 1, 100)),
                                   Variant(chave)});
    saldo += oper == "C" ? valor : -valor;
  };
  if (ofx_) {
    const ofx::TExtratoOfx ext = ofx::Le(bytes);
    const String b = ext.Banco;
    if ((b.size() < 3 || Copy(b, int(b.size()) - 2, 3) != Trim(banco)) &&
        !tesouraria::Pergunta(this, "Banco do Arquivo diferente do Selecionado. Continuar?"))
      Abort();
    if (ext.DataServidor > 0) DtArq->SetDate(ext.DataServidor);
    for (const auto& t : ext.Transacoes)
      acrescenta(t.Cheque, t.Data, std::abs(t.Valor), t.Valor < 0 ? "D" : "C", t.Memo, "");
  } else {
    std::vector<String> linhas;
    std::string texto = std::string(IsValidUtf8(bytes) ? bytes : Win1252ToUtf8(bytes));
    size_t ini = 0;
    while (ini <= texto.size()) {
      size_t fim = texto.find('\n', ini);
      if (fim == std::string::npos) fim = texto.size();
      std::string l = texto.substr(ini, fim - ini);
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (!(fim == texto.size() && l.empty())) linhas.push_back(String(l));
      ini = fim + 1;
    }
    const auto leitura = posicao::LeExtrato(conta, banco, linhas);
    ignoradas_ = leitura.Ignoradas;
    for (const auto& e : leitura.Linhas) acrescenta(e.Docto, e.Data, e.Valor, e.Operacao, e.Obs, e.Chave);
  }
  TbImporta->First();
  EdtSaldoFinal->SetText(FormatFloat("#,##0.00", saldo));
}

void TFmCadExtrato::BtnConfirmarClick(TObject*) {
  const String conta = Trim(EdtIConta->Text());
  if (TbImporta->IsEmpty() || hash_.empty()) {
    tesouraria::Aviso(this, "0 lançamentos importados, " + IntToStr(ignoradas_) + " ignorados.");
    return;
  }
  const String banco = Funcoes::consulta::Descricao("CADCONTA", "BANCO", "CONTA", conta);
  const String extrato = Funcoes::DBLocal("EXTRATO");
  int n = 0;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    // Checked again in the writing operation: another workstation may have imported it meanwhile.
    if (Funcoes::consulta::TemLinha("SELECT LANCTO FROM " + extrato + " WHERE HASH_ARQ = :H AND CONTA = :C",
                                    {{"H", Variant(hash_)}, {"C", Variant(conta)}})) {
      tesouraria::Aviso(this, "Arquivo Já Carregado.");
      return;
    }
    for (TbImporta->First(); !TbImporta->Eof(); TbImporta->Next()) {
      const String lancto = Funcoes::Proximo("EXTRATO", "LANCTO", 6);
      const String chave = ofx_ ? lancto : TbImporta->FieldByName("Chave")->AsString();
      Executa("INSERT INTO " + extrato +
                  " (LANCTO, CONTA, DT_CONT, DOCTO, VALOR, OPERACAO, BANCO, OBSERVACAO, CONCILIADO, DT_ARQ, ARQUIVO,"
                  " CHAVE, HASH_ARQ) VALUES (:L, :C, :D, :DOC, :V, :O, :B, :OBS, 'N', :DA, :ARQ, :CH, :H)",
              {{"L", Variant(lancto)},
               {"C", Variant(conta)},
               {"D", Dia(TbImporta->FieldByName("Dt_Cont")->AsDateTime())},
               {"DOC", Variant(Copy(TbImporta->FieldByName("Docto")->AsString(), 1, 10))},
               {"V", Variant(tesouraria::Arred2(TbImporta->FieldByName("Valor")->AsFloat()))},
               {"O", Variant(TbImporta->FieldByName("Operacao")->AsString())},
               {"B", Variant(banco)},
               {"OBS", Variant(Copy(TbImporta->FieldByName("Obs")->AsString(), 1, 50))},
               {"DA", Dia(DtArq->Date())},
               {"ARQ", Variant(Copy(EdtArq->Text(), 1, 50))},
               {"CH", Variant(chave)},
               {"H", Variant(hash_)}});
      ++n;
    }
    Funcoes::GeraLog("CADEXTRATO", "IMPORTACAO DO ARQUIVO " + Copy(EdtArq->Text(), 1, 50) + " CONTA " + conta,
                     Funcoes::oplInclusao, conta, this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  tesouraria::Aviso(this, IntToStr(n) + " lançamentos importados, " + IntToStr(ignoradas_) + " ignorados.");
  TbImporta->EmptyDataSet();
  hash_.clear();
  EdtIContaChange(nullptr);
  AbreExtrato();
}
