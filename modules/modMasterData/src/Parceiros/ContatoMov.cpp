#include "ContatoMov.h"

#include <filesystem>
#include <fstream>

#include "DadosParceiros.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using parceiros::Texto;
namespace fs = std::filesystem;

VX_LAYOUT(TfmContatoMov,
          VX_MEMBERS(PageControl1, PageControl2, TabAcesso, TabCadastro, TabObservacao, TabContatos, PainelDados,
                     PainelControle, PainelConfirma, edtACliente, edtNumero, edtDocto, edtCliente, edtNome, edtContato,
                     edtAssunto, EdtMotivo, EdtDescMotivo, edtUsuarioDest, dtRegistro, dtConclusao, EdtDtContato,
                     edtHoraContato, cbFormaContato, cbTpContato, pqCliente, PqMotivo, pqUsuarioDest, mObs,
                     TbContatos, DsContatos, VXDBGridContatos, mmDescContatos, PmContatos, Anexardocumento1,
                     VerAnexo1, Apagaranexo1, Btincluir, BtnAltera, BtExcluir, PqCor, btnImportar, BtSaida,
                     SBConfirmar, BtnDesistir, Panel1, DtInicio, DtFim, DtAInicio, DtAFim, dtDeConclusao,
                     dtAteConclusao, edtANumDe, edtANumAte, edtADescCliente, EdtRep, EdtDescRep, edtCodMotivo,
                     edtDescMot, edtCodBanco, edtAUsuario, edtAUsuarioDest, edtAContato, edtADocto, edtAAssunto,
                     pqACliente, PqRep, PqMot, pqBanco, PqUsuario, pqAUsuarioDest, SpeedButton1, cbFormaPagto,
                     cbASituacao, RgOrdem, BitBtn8, BitBtn18, BitBtn21, BitBtn1, QryRel, QryCliente, QryContato,
                     QryHist, DsRel, DsCliente, DsContato, DsHist, DsArquivos, DBGrid1, DBGrid2, DBGrid3, ScrollHist,
                     TabDadosCliente, TabHistorico, TabDocumentos, TbArquivos, PainelArquivos, SBDocInclui,
                     SBDocTira, prReport, prTxReport)
          VX_HANDLERS(FormCreate, FormClose, BtincluirClick, BtnAlteraClick, SBConfirmarClick, BtnDesistirClick,
                      BtExcluirClick, PqCorClick, BtSaidaClick, PageControl1Change, edtClienteChange, edtClienteExit,
                      pqClienteFechaPesquisa, EdtMotivoChange, EdtMotivoExit, PqMotivoFechaPesquisa,
                      edtUsuarioDestExit, pqUsuarioDestFechaPesquisa, VXDBGridContatosEnter, mmDescContatosExit,
                      PmContatosPopup, Anexardocumento1Click, VerAnexo1Click, Apagaranexo1Click, btnImportarClick,
                      BitBtn8Click, BitBtn18Click, BitBtn21Click, BitBtn1Click, DBGrid1DblClick, edtAClienteChange,
                      pqAClienteFechaPesquisa, EdtRepChange, PqRepFechaPesquisa, edtCodMotivoChange,
                      PqMotFechaPesquisa, PqUsuarioFechaPesquisa, pqAUsuarioDestFechaPesquisa, pqBancoFechaPesquisa,
                      SpeedButton1Click, edtANumDeExit, edtANumAteEnter, edtANumAteExit, SBDocIncluiClick,
                      SBDocTiraClick, DBGrid3DblClick))

namespace {

const char* const kTela = "CONTATO_MOV";

// A date edit's value; the zero date (30/12/1899) when it holds no date.
Variant DataDe(const TVXDateEdit* e) {
  TDateTime d = 0;
  return Variant::FromDate(TVXDateEdit::TextoEhData(e->Text(), &d) ? d : 0);
}

// A date field of the follow-up list; the zero date when empty.
Variant DataDe(const TField* f) { return Variant::FromDate(f->IsNull() ? 0 : f->AsDateTime()); }

void PoeData(TVXDateEdit* e, const Variant& v) {
  if (v.IsNull() || v.AsDateTime() < 1)
    e->SetText(TVXDateEdit::MascaraVazia);
  else
    e->SetDate(v.AsDateTime());
}

String SemApostrofo(const String& s) { return StringReplace(s, "'", "\""); }

// The first 50 characters, "..." after them when there are more.
String Resumo(const String& s) { return s.size() > 50 ? s.substr(0, 50) + "..." : s; }

// Characters from position `de` (from 1), at most n, of a line of the file (Windows-1252, one byte a
// character), as text; what the line lacks is empty.
String Parte(const std::string& linha, size_t de, size_t n) {
  return de - 1 < linha.size() ? Win1252ToUtf8(linha.substr(de - 1, n)) : String();
}

}  // namespace

TfmContatoMov::TfmContatoMov(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmContatoMov::BeforeDestruction() {
  TForm::BeforeDestruction();
  vivo_ = false;
}

int TfmContatoMov::Mensagem(const String& texto, unsigned flags) { return Application->MessageBox(texto, Caption(), flags); }

void TfmContatoMov::FormCreate(TObject*) {
  PageControl1->SetActivePage(TabAcesso);
  PreparaLista();
  edtACliente->SetText(Tabela->TbEntidade->Active() ? Tabela->TbEntidade->FieldByName("CODCLI")->AsString() : String());
  PqMotivo->BuscaSQL().SetText("SELECT * FROM " + Funcoes::DBLocal("MENSAGEM") + "\nWHERE PADRAO = '7'");
  pqUsuarioDest->BuscaSQL().SetText("SELECT NOME, CODIGO FROM ACESSO_USUARIOS WHERE (ATIVO <> 'N' OR ATIVO IS NULL)");
  TbContatos->FieldDefs().Add("NUMERO", ftString, 6);
  TbContatos->FieldDefs().Add("ORDEM", ftInteger);
  TbContatos->FieldDefs().Add("DATA", ftDate);
  TbContatos->FieldDefs().Add("HORA", ftTime);
  TbContatos->FieldDefs().Add("DT_RETORNO", ftDate);
  TbContatos->FieldDefs().Add("USUARIO", ftString, 20);
  TbContatos->FieldDefs().Add("DESCRICAO", ftMemo);
  TbContatos->FieldDefs().Add("DESC", ftString, 53);
  TbContatos->FieldDefs().Add("ANEXO", ftString, 1);
  TbContatos->CreateDataSet();
  TbContatos->AfterInsert = [this](TDataSet* d) { TbContatosAfterInsert(d); };
  TbContatos->AfterPost = [this](TDataSet* d) { TbContatosAfterPost(d); };
  PmContatos->OnPopup = [this](TObject* s) { PmContatosPopup(s); };
  BarConfirma(false);
  PageControl1Change(PageControl1);  // the list page has buttons of its own
}

void TfmContatoMov::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  TbContatos->Close();
}

void TfmContatoMov::BtSaidaClick(TObject*) { Close(); }

void TfmContatoMov::BarConfirma(bool entrada) {
  PainelConfirma->SetVisible(entrada);
  PainelControle->SetVisible(!entrada);
  for (TControl* c : std::initializer_list<TControl*>{dtRegistro, edtCliente, pqCliente, edtContato, EdtDtContato,
                                                      edtHoraContato, EdtMotivo, PqMotivo, cbFormaContato, cbTpContato,
                                                      edtAssunto, dtConclusao, edtUsuarioDest, edtDocto})
    c->SetEnabled(entrada);
  // Date, hour, user and return date are typed only in an entry; the summary and the mark never.
  for (int i = 0; i < 4 && i < VXDBGridContatos->Columns().Count(); ++i)
    VXDBGridContatos->Columns()[i]->SetReadOnly(!entrada);
  mmDescContatos->SetReadOnly(!entrada);
  mObs->SetReadOnly(!entrada);
  PainelArquivos->SetEnabled(entrada);
  if (entrada && edtDocto->CanFocus()) SetActiveControl(edtDocto);
}

void TfmContatoMov::LimpaDados() {
  for (TEdit* e : {edtCliente, edtContato, edtUsuarioDest, EdtMotivo, edtAssunto, edtDocto}) e->SetText("");
  for (TVXDateEdit* e : {dtRegistro, dtConclusao}) e->SetText(TVXDateEdit::MascaraVazia);
  mObs->SetText("");
  cbFormaContato->SetItemIndex(0);
  cbTpContato->SetItemIndex(0);
  edtHoraContato->SetText("00:00");
  TbContatos->EmptyDataSet();
  for (TVXQuery* q : {QryContato, QryHist, QryCliente}) q->Close();
  maiorOrdem_ = 0;
}

void TfmContatoMov::BtincluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) Abort();
  PageControl1->SetActivePage(TabCadastro);
  BarConfirma(true);
  LimpaDados();
  edtNumero->SetText(Funcoes::Proximo("CONTATO_MOV", "NUMERO", 6));
  sUsuarioCad = Funcoes::vUsuario;
  edtUsuarioDest->SetText(Funcoes::vUsuario);
  if (!Trim(edtACliente->Text()).empty()) edtCliente->SetText(edtACliente->Text());
  for (TVXDateEdit* e : {dtRegistro, dtConclusao, EdtDtContato}) e->SetDate(Date());
  PageControl2->SetActivePage(TabObservacao);
}

void TfmContatoMov::BtnAlteraClick(TObject*) {
  if (Trim(edtNumero->Text()).empty()) return;  // no contact on screen
  const bool fechado = cbTpContato->ItemIndex() == 1;
  if (!Funcoes::Acessa(ClassName(), 'A', fechado ? "1" : "0")) return;
  PageControl1->SetActivePage(TabCadastro);
  BarConfirma(true);
}

// The contact and its follow-ups, with their audit rows, as one operation: a failure writes none
// of them and keeps the entry open.
void TfmContatoMov::SBConfirmarClick(TObject*) {
  if (Trim(edtCliente->Text()).empty()) {
    Mensagem("Informe o cliente.", MB_ICONINFORMATION);
    if (edtCliente->CanFocus()) SetActiveControl(edtCliente);
    return;
  }
  if (Trim(EdtMotivo->Text()).empty()) {
    Mensagem("Informe o motivo.", MB_ICONINFORMATION);
    if (EdtMotivo->CanFocus()) SetActiveControl(EdtMotivo);
    return;
  }
  if (TbContatos->State() == dsInsert || TbContatos->State() == dsEdit) mmDescContatosExit(mmDescContatos);
  const String numero = edtNumero->Text();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    GravaDados();
    Funcoes::GeraLog(kTela,
                     "INCLUSÃO/ALTERAÇÃO NUMERO: " + numero + " CLIENTE: " + edtCliente->Text() +
                         " CONTATO: " + edtContato->Text(),
                     Funcoes::oplAlteracao, numero);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  BarConfirma(false);
  BuscaDados(numero);
}

void TfmContatoMov::GravaDados() {
  const String numero = edtNumero->Text();
  const String tabela = Funcoes::DBLocal("CONTATO_MOV");
  parceiros::Executa("DELETE FROM " + tabela + " WHERE NUMERO = :N", {{"N", numero}});
  TDateTime hora = 0;
  if (!TryStrToTime(edtHoraContato->Text(), hora)) hora = 0;
  const String dest = Trim(edtUsuarioDest->Text()).empty() ? Funcoes::vUsuario : edtUsuarioDest->Text();
  parceiros::Executa(
      "INSERT INTO " + tabela +
          " (NUMERO, CODCLI, CONTATO, DATA, TIPO, USUARIO, OBSERVACAO, MOTIVO, DT_CONTATO, TP_CONTATO, HR_CONTATO, "
          "ASSUNTO, DT_CONCLUSAO, DOCTO, USUARIO_DEST) VALUES (:NUMERO, :CODCLI, :CONTATO, :DATA, :TIPO, :USUARIO, "
          ":OBS, :MOTIVO, :DT_CONTATO, :TP, :HR, :ASSUNTO, :DT_CONCLUSAO, :DOCTO, :DEST)",
      {{"NUMERO", numero},
       {"CODCLI", edtCliente->Text()},
       {"CONTATO", UpperCase(edtContato->Text())},
       {"DATA", DataDe(dtRegistro)},
       {"TIPO", IntToStr(std::max(cbFormaContato->ItemIndex(), 0))},
       {"USUARIO", sUsuarioCad},
       {"OBS", SemApostrofo(mObs->Text())},
       {"MOTIVO", Trim(EdtMotivo->Text())},
       {"DT_CONTATO", DataDe(EdtDtContato)},
       {"TP", String(cbTpContato->ItemIndex() == 1 ? "F" : "A")},
       {"HR", Variant::FromDate(hora)},
       {"ASSUNTO", UpperCase(edtAssunto->Text())},
       {"DT_CONCLUSAO", DataDe(dtConclusao)},
       {"DOCTO", UpperCase(edtDocto->Text())},
       {"DEST", dest}});
  GravaContatos();
}

void TfmContatoMov::GravaContatos() {
  const String numero = edtNumero->Text();
  const String tabela = Funcoes::DBLocal("CONTATO_ITEM");
  const String insere = "INSERT INTO " + tabela +
                        " (NUMERO, ORDEM, DATA, HORA, DT_RETORNO, USUARIO, DESCRICAO) "
                        "VALUES (:NUMERO, :ORDEM, :DATA, :HORA, :RETORNO, :USUARIO, :DESCRICAO)";
  parceiros::Executa("DELETE FROM " + tabela + " WHERE NUMERO = :N", {{"N", numero}});
  if (TbContatos->IsEmpty()) {
    parceiros::Executa(insere, {{"NUMERO", numero},
                                {"ORDEM", Variant(1LL)},
                                {"DATA", DataDe(dtRegistro)},
                                {"HORA", Variant::FromDate(Time())},
                                {"RETORNO", DataDe(EdtDtContato)},
                                {"USUARIO", Funcoes::vUsuario},
                                {"DESCRICAO", SemApostrofo(mObs->Text())}});
    return;
  }
  for (TbContatos->First(); !TbContatos->Eof(); TbContatos->Next()) {
    const String descricao = TbContatos->FieldByName("DESCRICAO")->AsString();
    if (descricao.empty()) continue;
    TField *data = TbContatos->FieldByName("DATA"), *retorno = TbContatos->FieldByName("DT_RETORNO");
    const String ordem = TbContatos->FieldByName("ORDEM")->AsString();
    parceiros::Executa(insere, {{"NUMERO", numero},
                                {"ORDEM", Variant((long long)TbContatos->FieldByName("ORDEM")->AsInteger())},
                                {"DATA", DataDe(data)},
                                {"HORA", Variant::FromDate(TbContatos->FieldByName("HORA")->AsDateTime())},
                                {"RETORNO", DataDe(retorno)},
                                {"USUARIO", TbContatos->FieldByName("USUARIO")->AsString()},
                                {"DESCRICAO", SemApostrofo(descricao)}});
    Funcoes::GeraLog(kTela,
                     "INCLUSÃO/ALTERAÇÃO NUMERO: " + numero + " ORDEM " + ordem + " DATA " +
                         (data->IsNull() ? String() : DateToStr(data->AsDateTime())) + " RETORNO " +
                         (retorno->IsNull() ? String() : DateToStr(retorno->AsDateTime())),
                     Funcoes::oplAlteracao, numero);
  }
}

bool TfmContatoMov::Cancela() {
  if (Mensagem("Deseja realmente cancelar o cadastro?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
    return false;
  if (TbContatos->State() == dsInsert || TbContatos->State() == dsEdit) TbContatos->Cancel();
  BarConfirma(false);
  const String numero = edtNumero->Text();
  if (Funcoes::ExisteChave("CONTATO_MOV", "NUMERO", numero))
    BuscaDados(numero);
  else
    LimpaDados();
  return true;
}

void TfmContatoMov::BtnDesistirClick(TObject*) { Cancela(); }

void TfmContatoMov::PageControl1Change(TObject*) {
  if (PageControl1->ActivePage() == TabAcesso && PainelConfirma->Visible() && !Cancela()) {
    PageControl1->SetActivePage(TabCadastro);
    return;
  }
  PainelControle->SetVisible(PageControl1->ActivePage() != TabAcesso && !PainelConfirma->Visible());
}

void TfmContatoMov::PqCorClick(TObject*) {
  PageControl1->SetActivePage(TabAcesso);
  PageControl1Change(PageControl1);
}

void TfmContatoMov::BtExcluirClick(TObject*) {
  const String numero = edtNumero->Text();
  if (Trim(numero).empty()) return;
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (Mensagem("Deseja excluir este registro?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    parceiros::Executa("DELETE FROM " + Funcoes::DBLocal("CONTATO_MOV") + " WHERE NUMERO = :N", {{"N", numero}});
    parceiros::Executa("DELETE FROM " + Funcoes::DBLocal("CONTATO_ITEM") + " WHERE NUMERO = :N", {{"N", numero}});
    Funcoes::GeraLog(kTela,
                     "EXCLUSÃO NUMERO " + numero + " CLIENTE " + edtCliente->Text() + " CONTATO " + edtContato->Text(),
                     Funcoes::oplExclusao, numero);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  LimpaDados();
  edtNumero->SetText("");
}

void TfmContatoMov::BuscaDados(const String& Numero) {
  auto r = parceiros::Consulta("SELECT CODCLI, CONTATO, TIPO, OBSERVACAO, DATA, DT_CONTATO, HR_CONTATO, MOTIVO, "
                               "TP_CONTATO, ASSUNTO, DT_CONCLUSAO, USUARIO_DEST, DOCTO, USUARIO FROM " +
                                   Funcoes::DBLocal("CONTATO_MOV") + " WHERE NUMERO = :N",
                               {{"N", Numero}});
  edtNumero->SetText(Numero);
  if (!r.empty()) {
    const auto& l = r[0];
    edtCliente->SetText("");
    edtCliente->SetText(Texto(l[0]));
    edtContato->SetText(Texto(l[1]));
    cbFormaContato->SetItemIndex(StrToIntDef(Texto(l[2]), 0));
    mObs->SetText(l[3].IsNull() ? String() : l[3].AsString());
    PoeData(dtRegistro, l[4]);
    PoeData(EdtDtContato, l[5]);
    edtHoraContato->SetText(l[6].IsNull() ? String("00:00") : FormatDateTime("hh:nn", l[6].AsDateTime()));
    EdtMotivo->SetText(Texto(l[7]));
    cbTpContato->SetItemIndex(Texto(l[8]) == "F" ? 1 : 0);
    edtAssunto->SetText(Texto(l[9]));
    PoeData(dtConclusao, l[10]);
    edtUsuarioDest->SetText(Texto(l[11]));
    edtDocto->SetText(Texto(l[12]));
    sUsuarioCad = Texto(l[13]);
  }
  carregando_ = true;
  TbContatos->EmptyDataSet();
  for (auto& i : parceiros::Consulta("SELECT ORDEM, DATA, HORA, DT_RETORNO, USUARIO, DESCRICAO FROM " +
                                         Funcoes::DBLocal("CONTATO_ITEM") + " WHERE NUMERO = :N ORDER BY DATA, HORA",
                                     {{"N", Numero}})) {
    TbContatos->Append();
    const int ordem = int(i[0].AsInteger());
    TbContatos->FieldByName("NUMERO")->SetAsString(Numero);
    TbContatos->FieldByName("ORDEM")->SetAsInteger(ordem);
    if (!i[1].IsNull()) TbContatos->FieldByName("DATA")->SetAsDateTime(i[1].AsDateTime());
    if (!i[2].IsNull()) TbContatos->FieldByName("HORA")->SetAsDateTime(i[2].AsDateTime());
    if (!i[3].IsNull()) TbContatos->FieldByName("DT_RETORNO")->SetAsDateTime(i[3].AsDateTime());
    TbContatos->FieldByName("USUARIO")->SetAsString(Texto(i[4]));
    const String descricao = i[5].IsNull() ? String() : i[5].AsString();
    TbContatos->FieldByName("DESCRICAO")->SetAsString(descricao);
    TbContatos->FieldByName("DESC")->SetAsString(Resumo(descricao));
    TbContatos->FieldByName("ANEXO")->SetAsString(Anexo(ordem).empty() ? "N" : "S");
    TbContatos->Post();
  }
  TbContatos->First();
  carregando_ = false;
  MaiorOrdem();
}

// ---------------------------------------------------------------- the code edits

void TfmContatoMov::edtClienteChange(TObject*) {
  if (!vivo_) return;
  const String c = Trim(edtCliente->Text());
  if (c.empty()) return;
  QryCliente->Close();
  QryCliente->SQL().SetText("SELECT E.NOME, E.EMAIL, E.TELEFONE, E.FAX, E.CNPJ, E.SIT_CLI, S.DESCRICAO FROM " +
                            Funcoes::DBLocal("ENTIDADE") + " E LEFT JOIN " + Funcoes::DBLocal("SITCLI") +
                            " S ON (S.CODIGO = E.SIT_CLI) WHERE E.CODCLI = :CODCLI");
  QryCliente->ParamByName("CODCLI")->SetAsString(c);
  QryCliente->Open();
  if (QryCliente->IsEmpty()) return;
  edtNome->SetText(QryCliente->FieldByName("NOME")->AsString());
  CarregaHistorico();
  CarregaContatos();
  CarregaDoctos();
}

void TfmContatoMov::edtClienteExit(TObject*) {
  if (!PainelConfirma->Visible() || FocusTarget() == BtnDesistir) return;
  const String c = Trim(edtCliente->Text());
  if (c.empty()) {
    pqCliente->AbrePesquisa();
    return;
  }
  if (Funcoes::ExisteChave("ENTIDADE", "CODCLI", c)) return;
  Mensagem("Cliente Inválido.", MB_ICONINFORMATION);
  edtCliente->SetText("");
  SetActiveControl(edtCliente);
}

void TfmContatoMov::pqClienteFechaPesquisa(TObject*) { edtCliente->SetText(pqCliente->RetornoPesquisa("CODCLI").AsString()); }

void TfmContatoMov::EdtMotivoChange(TObject*) {
  if (!vivo_) return;
  EdtDescMotivo->SetText(parceiros::Descricao("MENSAGEM", "CODMEN", "DESCRICAO", EdtMotivo->Text()));
}

void TfmContatoMov::EdtMotivoExit(TObject*) {
  if (!PainelConfirma->Visible() || FocusTarget() == BtnDesistir) return;
  const String c = Trim(EdtMotivo->Text());
  if (c.empty()) {
    PqMotivo->AbrePesquisa();
    return;
  }
  if (Funcoes::ExisteChave("MENSAGEM", "CODMEN", c)) return;
  Mensagem("Motivo Inválido.", MB_ICONINFORMATION);
  EdtMotivo->SetText("");
  SetActiveControl(EdtMotivo);
}

void TfmContatoMov::PqMotivoFechaPesquisa(TObject*) { EdtMotivo->SetText(PqMotivo->RetornoPesquisa("CODMEN").AsString()); }

void TfmContatoMov::edtUsuarioDestExit(TObject*) {
  if (!PainelConfirma->Visible()) return;
  const String u = Trim(edtUsuarioDest->Text());
  if (u.empty()) return;
  if (parceiros::Valor("SELECT ATIVO FROM ACESSO_USUARIOS WHERE NOME = :N", {{"N", u}}) != "N") return;
  Mensagem("Usuário inativo.", MB_ICONINFORMATION);
  SetActiveControl(edtUsuarioDest);
}

void TfmContatoMov::pqUsuarioDestFechaPesquisa(TObject*) {
  edtUsuarioDest->SetText(pqUsuarioDest->RetornoPesquisa("NOME").AsString());
}

// ---------------------------------------------------------------- follow-ups and attachments

void TfmContatoMov::VXDBGridContatosEnter(TObject*) {
  if (mmDescContatos->ReadOnly()) return;
  if (TbContatos->IsEmpty())
    TbContatos->Append();
  else if (TbContatos->State() == dsBrowse)
    TbContatos->Edit();
}

void TfmContatoMov::MaiorOrdem() {
  maiorOrdem_ = 0;
  if (TbContatos->State() != dsBrowse) return;
  const int atual = TbContatos->RecNo();
  TbContatos->DisableControls();
  for (TbContatos->First(); !TbContatos->Eof(); TbContatos->Next())
    maiorOrdem_ = std::max<int>(maiorOrdem_, TbContatos->FieldByName("ORDEM")->AsInteger());
  if (atual > 0) TbContatos->SetRecNo(atual);
  TbContatos->EnableControls();
}

// A new follow-up: the next order of the list, today, now and the current user.
void TfmContatoMov::TbContatosAfterInsert(TDataSet* d) {
  if (carregando_) return;
  d->FieldByName("NUMERO")->SetAsString(edtNumero->Text());
  d->FieldByName("ORDEM")->SetAsInteger(++maiorOrdem_);
  d->FieldByName("DATA")->SetAsDateTime(Date());
  d->FieldByName("HORA")->SetAsDateTime(Time());
  d->FieldByName("USUARIO")->SetAsString(Funcoes::vUsuario);
  d->FieldByName("ANEXO")->SetAsString("N");
}

// A follow-up without a description is never kept.
void TfmContatoMov::TbContatosAfterPost(TDataSet* d) {
  if (carregando_) return;
  if (d->FieldByName("DESC")->AsString().empty()) d->Delete();
  MaiorOrdem();
}

void TfmContatoMov::mmDescContatosExit(TObject*) {
  if (TbContatos->State() != dsInsert && TbContatos->State() != dsEdit) return;
  TbContatos->FieldByName("DESC")->SetAsString(Resumo(TbContatos->FieldByName("DESCRICAO")->AsString()));
  TbContatos->Post();
}

String TfmContatoMov::PastaAnexos() const {
  return Funcoes::PastaInstalacao() + "/arquivos/documentos/" + edtNumero->Text();
}

String TfmContatoMov::Anexo(int ordem) const {
  std::error_code ec;
  const String prefixo = IntToStr(ordem);
  for (auto& e : fs::directory_iterator(PastaAnexos(), ec)) {
    if (!e.is_regular_file()) continue;
    const fs::path p = e.path();
    if (p.stem().string() == prefixo) return p.string();
  }
  return String();
}

void TfmContatoMov::PmContatosPopup(TObject*) {
  const bool tem = !TbContatos->IsEmpty();
  const bool anexo = tem && TbContatos->FieldByName("ANEXO")->AsString() == "S";
  Anexardocumento1->SetEnabled(tem && !TbContatos->FieldByName("DESC")->AsString().empty() && !anexo);
  VerAnexo1->SetVisible(anexo);
  Apagaranexo1->SetVisible(anexo);
}

// The chosen file is copied at once under the follow-up's order number and its own extension.
void TfmContatoMov::Anexardocumento1Click(TObject*) {
  if (TbContatos->IsEmpty()) return;
  TOpenDialog dlg(this);
  dlg.Title = "Anexar documento";
  dlg.Filter = kFiltroDocumentosContato;
  if (!dlg.Execute() || Trim(dlg.FileName).empty()) return;
  const String origem = dlg.FileName;
  const int ordem = TbContatos->FieldByName("ORDEM")->AsInteger();
  try {
    fs::create_directories(std::string(PastaAnexos()));
    if (TbContatos->FieldByName("ANEXO")->AsString() == "S") Apagaranexo1Click(Apagaranexo1);
    const fs::path destino = fs::path(std::string(PastaAnexos())) / (IntToStr(ordem) + fs::path(origem).extension().string());
    fs::copy_file(std::string(origem), destino, fs::copy_options::overwrite_existing);
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  if (TbContatos->State() == dsBrowse) TbContatos->Edit();
  TbContatos->FieldByName("ANEXO")->SetAsString("S");
  TbContatos->Post();
}

void TfmContatoMov::Apagaranexo1Click(TObject*) {
  if (TbContatos->IsEmpty()) return;
  const String arquivo = Anexo(TbContatos->FieldByName("ORDEM")->AsInteger());
  std::error_code ec;
  if (arquivo.empty() || !fs::remove(std::string(arquivo), ec)) return;
  if (TbContatos->State() == dsBrowse) TbContatos->Edit();
  TbContatos->FieldByName("ANEXO")->SetAsString("N");
  TbContatos->Post();
}

void TfmContatoMov::VerAnexo1Click(TObject*) {
  if (TbContatos->IsEmpty()) return;
  const String arquivo = Anexo(TbContatos->FieldByName("ORDEM")->AsInteger());
  if (!arquivo.empty()) Funcoes::AbreDocumento(arquivo);
}

// ---------------------------------------------------------------- import

void TfmContatoMov::btnImportarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  TOpenDialog dlg(this);
  dlg.Title = "Importar";
  dlg.Filter = "Texto (*.txt)|*.txt";
  if (!dlg.Execute() || Trim(dlg.FileName).empty()) return;
  CarregarArquivo(dlg.FileName);
}

// Fixed-width lines: CNPJ digits at 15 (14), subject at 37 (15), day, month and year at 127, 129 and
// 131, time at 135 (4), text at 140 (200; the contact is its part before ":" in the first 50),
// reason at 340 (2). Lines whose CNPJ is blank or matches no partner are skipped and named in the
// answer; blank lines are passed over.
bool TfmContatoMov::CarregarArquivo(const String& Arquivo) {
  std::ifstream in(std::string(Arquivo), std::ios::binary);
  if (!in) {
    Mensagem("Não foi possível importar o arquivo\n\nArquivo não encontrado: " + Arquivo, MB_ICONINFORMATION);
    return false;
  }
  std::vector<std::string> linhas;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linhas.push_back(l);
  }
  std::vector<int> ignoradas;
  TVXDatabase& db = *Tabela->IBDatabase;
  const String ent = Funcoes::DBLocal("ENTIDADE"), tabela = Funcoes::DBLocal("CONTATO_MOV");
  try {
    Funcoes::Ocupado(true, this, true, "Importando...");
    struct Fim {
      ~Fim() { Funcoes::Ocupado(false, nullptr, true); }
    } fim;
    TVXOperacao op(db);
    for (size_t n = 0; n < linhas.size(); ++n) {
      const std::string& l = linhas[n];
      if (Trim(String(l)).empty()) continue;  // a blank line holds no contact
      const String cnpj = Parte(l, 15, 14);
      if (Trim(cnpj).empty()) {  // no tax id names no partner, not one saved without it
        ignoradas.push_back(int(n + 1));
        continue;
      }
      const String codcli = parceiros::Valor(
          "SELECT CODCLI FROM " + ent +
              " WHERE REPLACE(REPLACE(REPLACE(CNPJ, '/', ''), '.', ''), '-', '') = :CNPJ",
          {{"CNPJ", cnpj}});
      if (codcli.empty()) {
        ignoradas.push_back(int(n + 1));
        continue;
      }
      TDateTime data = 0, hora = 0;
      const String textoData = Parte(l, 127, 2) + "/" + Parte(l, 129, 2) + "/" + Parte(l, 131, 4);
      if (!TryStrToDate(textoData, data)) throw Exception("Data inválida na linha " + IntToStr(n + 1) + ": " + textoData);
      const String textoHora = Parte(l, 135, 2) + ":" + Parte(l, 137, 2);
      if (!TryStrToTime(textoHora, hora)) throw Exception("Hora inválida na linha " + IntToStr(n + 1) + ": " + textoHora);
      const String primeiros = Parte(l, 140, 50);
      const size_t dois = primeiros.find(':');
      parceiros::Executa("INSERT INTO " + tabela +
                             " (NUMERO, CODCLI, ASSUNTO, DATA, DT_CONTATO, HR_CONTATO, OBSERVACAO, CONTATO, MOTIVO, "
                             "TP_CONTATO, TIPO, USUARIO) VALUES (:NUMERO, :CODCLI, :ASSUNTO, :DATA, :DATA2, :HORA, "
                             ":OBS, :CONTATO, :MOTIVO, 'A', '3', :USUARIO)",
                         {{"NUMERO", Funcoes::Proximo("CONTATO_MOV", "NUMERO", 6)},
                          {"CODCLI", codcli},
                          {"ASSUNTO", Parte(l, 37, 15)},
                          {"DATA", Variant::FromDate(data)},
                          {"DATA2", Variant::FromDate(data)},
                          {"HORA", Variant::FromDate(hora)},
                          {"OBS", Trim(Parte(l, 140, 200))},
                          {"CONTATO", dois == String::npos ? String() : primeiros.substr(0, dois)},
                          {"MOTIVO", Parte(l, 340, 2)},
                          {"USUARIO", Funcoes::vUsuario}});
    }
    Funcoes::GeraLog(kTela, "IMPORTACAO DE ARQUIVO " + ExtractFileName(Arquivo), Funcoes::oplMovimentacao, "");
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Mensagem("Não foi possível importar o arquivo\n\n" + String(e.what()), MB_ICONINFORMATION);
    return false;
  }
  String texto = "Arquivo importado com sucesso.";
  if (!ignoradas.empty()) {
    texto += "\nLinhas ignoradas (CNPJ sem cadastro):";
    for (size_t i = 0; i < ignoradas.size(); ++i) texto += (i ? ", " : " ") + IntToStr(ignoradas[i]);
  }
  Mensagem(texto, MB_ICONINFORMATION);
  return true;
}
