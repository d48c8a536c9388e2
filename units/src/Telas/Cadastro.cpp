#include "Cadastro.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Log.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dbdriver.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmCadastro,
          VX_MEMBERS(PainelDados, PainelControle, PainelConfirma, DBGrid1, SpeedButton1, SpeedButton2, SpeedButton3,
                     SpeedButton4, Btincluir, BtnAltera, BtExcluir, SbConsulta, BtnImprimir, BtSaida, SbConfirmar,
                     SbDesistir, PqPesquisa, prReport)
          VX_HANDLERS(FormCreate, FormActivate, FormClose, FormKeyPress, SpeedButton1Click, SpeedButton2Click,
                      SpeedButton3Click, SpeedButton4Click, BtincluirClick, BtnAlteraClick, BtExcluirClick,
                      SbConsultaClick, BtnImprimirClick, BtSaidaClick, SbConfirmarClick, SbDesistirClick,
                      DBEdit1Exit, DBGrid1TitleClick, PqPesquisaFechaPesquisa))

namespace {

bool Contem(const String& texto, const String& parte) {
  return !parte.empty() && UpperCase(texto).find(UpperCase(parte)) != String::npos;
}

// Turns the busy cursor off however the block is left.
struct Ocupacao {
  explicit Ocupacao(bool on, TObject* sender) : on_(on) {
    if (on_) Funcoes::Ocupado(true, sender, false, "");
  }
  ~Ocupacao() {
    if (on_) Funcoes::Ocupado(false);
  }
  bool on_;
};

// How the user knows a field: the caption of the label of its edit, else its display label.
String NomeDoCampo(TComponent* form, TField* f) {
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* rotulo = dynamic_cast<TLabel*>(form->Components(i));
    auto* edit = rotulo ? dynamic_cast<TDBEdit*>(rotulo->FocusControl()) : nullptr;
    if (edit && edit->Field() == f) {
      String t = Trim(StringReplace(rotulo->Caption(), "&", "", true));
      while (!t.empty() && t.back() == ':') t.pop_back();
      if (!t.empty()) return t;
    }
  }
  return f->DisplayLabel();
}

}  // namespace

TfmCadastro::TfmCadastro(TComponent* AOwner, const TCadastroMembro& membro) : TForm(AOwner), m_(membro) {}

void TfmCadastro::BeforeDestruction() {
  TForm::BeforeDestruction();
  tb_ = nullptr;
}

TField* TfmCadastro::CampoChave() const { return tb_ ? tb_->FindField(m_.Chave) : nullptr; }

bool TfmCadastro::EmEntrada() const { return tb_ && (tb_->State() == dsInsert || tb_->State() == dsEdit); }

int TfmCadastro::Mensagem(const String& texto, unsigned flags) { return Application->MessageBox(texto, Caption(), flags); }

void TfmCadastro::Foca(const String& nome) {
  if (nome.empty()) return;
  auto* c = dynamic_cast<TWinControl*>(FindComponent(nome));
  if (c && c->CanFocus()) SetActiveControl(c);
}

void TfmCadastro::FormCreate(TObject*) {
  if (m_.Memoria) {
    tb_ = dynamic_cast<TDataSet*>(FindComponent(m_.Tabela));
    if (!tb_) throw Exception("Problema ao abrir tabela de dados: " + m_.Tabela);
    CarregaLista();
  } else if (m_.Propria) {
    auto* t = dynamic_cast<TVXTable*>(FindComponent(m_.Tabela));
    if (!t) throw Exception("Problema ao abrir tabela de dados: " + m_.Tabela);
    if (!t->Database()) t->SetDatabase(Tabela->IBDatabase);
    t->TableName = m_.Compartilhada ? m_.Raiz : Funcoes::DBLocal(m_.Raiz);
    tb_ = t;
  } else {
    tb_ = dynamic_cast<TDataSet*>(Tabela->FindComponent(m_.Tabela));
    if (m_.ContaUso) Tabela->AbreTabela(m_.Tabela);  // an unknown name shows its message and aborts
    if (!tb_) throw Exception("Problema ao abrir tabela de dados: " + m_.Tabela);
  }
  if (!m_.Memoria && (m_.Propria || !m_.ContaUso)) tb_->Open();
  if (!m_.Ordem.empty()) tb_->SetIndexFieldNames(m_.Ordem);
  BtnImprimir->SetVisible(!m_.Relatorio.empty());
  prReport->AddDataSet(m_.Tabela, tb_);  // the templates read the table by its component name
  MostraRegistro();
}

// Browsing keeps the data panel disabled; a row under entry keeps it as it is.
void TfmCadastro::FormActivate(TObject*) {
  if (!EmEntrada()) PainelDados->SetEnabled(false);
}

void TfmCadastro::FormClose(TObject*, TCloseAction& Action) {
  if (m_.ContaUso && !m_.Propria)
    Tabela->FechaTabela(m_.Tabela);
  else if (tb_)
    tb_->Close();
  Action = caFree;
}

// Escape moves back one control; the key typed is passed on as it is.
void TfmCadastro::FormKeyPress(TObject*, char32_t& Key) { Funcoes::pSetFocus(this, Key); }

void TfmCadastro::SpeedButton1Click(TObject*) { tb_->First(); }
void TfmCadastro::SpeedButton2Click(TObject*) { tb_->Prior(); }
void TfmCadastro::SpeedButton3Click(TObject*) { tb_->Next(); }
void TfmCadastro::SpeedButton4Click(TObject*) { tb_->Last(); }

void TfmCadastro::Bar_Confirma(bool entrada) {
  PainelDados->SetEnabled(entrada);
  PainelConfirma->SetVisible(entrada);
  PainelControle->SetVisible(!entrada);
  if (entrada) return;
  DBGrid1->SetEnabled(true);
  if (auto* k = dynamic_cast<TControl*>(FindComponent(m_.EdChave))) k->SetEnabled(true);
  TravaAlteracao(false);
}

bool TfmCadastro::Master() {
  if (m_.SoMaster.empty() || Funcoes::UsuarioMaster()) return true;
  Mensagem(m_.SoMaster, MB_ICONWARNING);
  return false;
}

void TfmCadastro::BtincluirClick(TObject*) {
  if (!Master()) return;
  if (m_.AcessoIncluir && !Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Bar_Confirma(true);
  if (m_.GradeIncluir) DBGrid1->SetEnabled(false);
  if (m_.Insere)
    tb_->Insert();
  else
    tb_->Append();
  if (m_.Proximo > 0 && m_.ProximoAoIncluir) CampoChave()->SetAsString(Funcoes::Proximo(m_.Raiz, m_.Chave, m_.Proximo));
  NovoRegistro();
  if (m_.FocoAoIncluir) Foca(m_.EdChave);
}

void TfmCadastro::BtnAlteraClick(TObject*) {
  if (!Master()) return;
  if (m_.AcessoAlterar && !Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Bar_Confirma(true);
  if (m_.GradeAlterar) DBGrid1->SetEnabled(false);
  if (m_.ChaveFixa)
    if (auto* k = dynamic_cast<TControl*>(FindComponent(m_.EdChave))) k->SetEnabled(false);
  tb_->Edit();
  TravaAlteracao(true);
  Foca(m_.EdAlterar);
}

// Leaving the key edit: an empty key keeps the focus (or takes the next code); while including, a key
// that exists is refused.
void TfmCadastro::DBEdit1Exit(TObject* Sender) {
  auto* edit = dynamic_cast<TWinControl*>(Sender);
  TField* chave = CampoChave();
  if (!edit || !chave) return;
  const bool inserindo = tb_->State() == dsInsert;
  auto* texto = dynamic_cast<TCustomEdit*>(edit);  // the typed text, before the edit writes the field
  const String valor = Trim(texto ? texto->Text() : chave->AsString());
  TWinControl* alvo = FocusTarget();
  if (valor.empty()) {
    if (inserindo && m_.Proximo > 0 && !m_.ProximoAoIncluir && alvo != SbDesistir) {
      chave->SetAsString(Funcoes::Proximo(m_.Raiz, m_.Chave, m_.Proximo));
      return;
    }
    if (m_.PrendeChaveVazia && alvo != SbConfirmar && alvo != SbDesistir) SetActiveControl(edit);
    return;
  }
  // Giving up needs no check; confirming goes on to the Post, which refuses the key itself.
  if (!inserindo || m_.Duplicada.empty() || alvo == SbDesistir) return;
  if (!Funcoes::ExisteChave(m_.Raiz, m_.Chave, valor)) return;
  Mensagem(m_.Duplicada, MB_ICONINFORMATION);
  if (m_.LimpaDuplicada) chave->Clear();
  if (alvo != SbConfirmar || m_.LimpaDuplicada) SetActiveControl(edit);
}

// Checks, then the row and its audit row as one operation: on a failure neither stays, the error is
// shown and the row keeps its insert or edit with the user's input.
void TfmCadastro::SbConfirmarClick(TObject*) {
  TField* chave = CampoChave();
  tb_->UpdateRecord();  // the edits' pending text, before the checks read the fields
  if (!m_.ChaveVazia.empty() && Trim(chave->AsString()).empty()) {
    Mensagem(m_.ChaveVazia, MB_ICONINFORMATION);
    Foca(m_.EdChave);
    return;
  }
  if (!Valida()) return;
  if (m_.AparaChave) chave->SetAsString(Trim(chave->AsString()));
  // A register without a check of its own refuses an empty key, naming the field.
  if (m_.ChaveVazia.empty() && chave && Trim(chave->AsString()).empty()) {
    auto* edit = m_.EdChave.empty() ? nullptr : dynamic_cast<TCustomEdit*>(FindComponent(m_.EdChave));
    if (tb_->State() == dsInsert && m_.Proximo > 0) {  // a key left empty takes the next code
      chave->SetAsString(Funcoes::Proximo(m_.Raiz, m_.Chave, m_.Proximo));
    } else if (!edit || Trim(edit->Text()).empty()) {
      Mensagem("O campo " + NomeDoCampo(this, chave) + " deve ser preenchido.", MB_ICONINFORMATION);
      Foca(m_.EdChave);
      return;
    }
  }
  const bool inserindo = tb_->State() == dsInsert;
  const String valor = chave->AsString();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    const auto operacao = OperacaoConfirma(inserindo);
    if (!m_.LogTela.empty())
      Funcoes::GeraLog(m_.LogTela, TextoLog(operacao, valor), operacao, ChaveDoLog(operacao, valor));
    Grava(inserindo);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    if (m_.GuardaDescricao && Contem(e.what(), "Descricao"))
      Application->MessageBox("O Campo Descrição deve ser prenchido", "Atenção", MB_ICONINFORMATION);
    else if (const String texto = MensagemDaGravacao(e); !texto.empty())
      Mensagem(texto, MB_ICONINFORMATION);
    else
      Application->ShowException(e);
    return;
  }
  Bar_Confirma(false);
  if (m_.FocoIncluirNoFim) Foca(Btincluir->Name());
}

// The database's refusal of a key that exists or of an empty column, in the user's words naming the
// field; empty for any other failure.
String TfmCadastro::MensagemDaGravacao(const std::exception& e) {
  auto* erro = dynamic_cast<const EDbError*>(&e);
  if (!erro || !tb_) return {};
  if (erro->Kind == TDbErrorKind::UniqueViolation && CampoChave())
    return "Já existe um registro com este valor no campo " + NomeDoCampo(this, CampoChave()) + ".";
  if (erro->Kind == TDbErrorKind::NotNull) {
    const String servidor = UpperCase(erro->ServerMessage);
    for (int i = 0; i < tb_->FieldCount(); ++i) {
      TField* f = tb_->Fields().Fields(i);
      if (servidor.find("\"" + UpperCase(f->FieldName()) + "\"") != String::npos)
        return "O campo " + NomeDoCampo(this, f) + " deve ser preenchido.";
    }
  }
  return {};
}

void TfmCadastro::Grava(bool) { tb_->Post(); }

void TfmCadastro::Apaga() { tb_->Delete(); }

String TfmCadastro::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  switch (op) {
    case Funcoes::oplInclusao: return m_.LogInclusao + chave;
    case Funcoes::oplAlteracao: return m_.LogAlteracao + chave;
    default: return m_.LogExclusao + chave;
  }
}

String TfmCadastro::ChaveDoLog(Funcoes::TOperacaoLog, const String& chave) {
  TField* f = m_.ChaveLog.empty() ? nullptr : tb_->FindField(m_.ChaveLog);
  return f ? f->AsString() : chave;
}

void TfmCadastro::SbDesistirClick(TObject*) {
  tb_->Cancel();
  if (m_.DesfazAoDesistir) Tabela->IBDatabase->RollbackRetaining();
  Bar_Confirma(false);
  if (m_.FocoIncluirNoFim) Foca(Btincluir->Name());
}

bool TfmCadastro::SemReferencias(TObject* Sender, const String& valor) {
  const TReferenciaCadastro* usado = nullptr;
  {
    Ocupacao ocupado(m_.Ocupado, Sender);
    for (const TReferenciaCadastro& r : m_.Referencias)
      if (Funcoes::ExisteChave(r.Raiz, r.Coluna, valor)) {
        usado = &r;
        break;
      }
  }
  if (!usado) return true;
  Application->MessageBox(usado->Mensagem, usado->Titulo.empty() ? Caption() : usado->Titulo,
                          usado->IconeErro ? MB_ICONERROR : MB_ICONINFORMATION);
  return false;
}

void TfmCadastro::BtExcluirClick(TObject* Sender) {
  TField* chave = CampoChave();
  const String valor = tb_->IsEmpty() ? String() : chave->AsString();
  if (m_.ReferenciasAntes && !SemReferencias(Sender, valor)) return;
  if (!Master()) return;
  if (m_.AcessoExcluir && !Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (!m_.ReferenciasAntes && !SemReferencias(Sender, valor)) return;
  if (!PodeExcluir()) return;
  const String titulo = m_.TituloExclusao.empty() ? Caption() : m_.TituloExclusao;
  if (Application->MessageBox(m_.ConfirmaExclusao, titulo,
                              MB_YESNO | MB_ICONQUESTION | (m_.NaoPadrao ? MB_DEFBUTTON2 : MB_DEFBUTTON1)) != IDYES)
    return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    if (!m_.LogTela.empty())
      Funcoes::GeraLog(m_.LogTela, TextoLog(Funcoes::oplExclusao, valor), Funcoes::oplExclusao,
                       ChaveDoLog(Funcoes::oplExclusao, valor));
    Apaga();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    if (!m_.AvisoVazio.empty() && tb_->IsEmpty())
      Application->MessageBox(m_.AvisoVazio, m_.TituloAvisoVazio.empty() ? Caption() : m_.TituloAvisoVazio);
    else
      Application->ShowException(e);
  }
}

void TfmCadastro::SbConsultaClick(TObject*) {
  if (!PqPesquisa->BuscaTabela.empty()) PqPesquisa->AbrePesquisa();
}

// A chosen row of a search without BuscaTable: the table goes to its key.
void TfmCadastro::PqPesquisaFechaPesquisa(TObject*) {
  const Variant v = PqPesquisa->RetornoPesquisa(m_.Chave);
  if (!v.AsString().empty()) tb_->Locate(m_.Chave, v);
}

void TfmCadastro::BtnImprimirClick(TObject*) {
  if (m_.Relatorio.empty()) return;
  Funcoes::Chama_RelatorioWin(prReport, m_.Relatorio, true, this, "", false, "", false, false, false, false);
}

void TfmCadastro::BtSaidaClick(TObject*) { Close(); }

void TfmCadastro::DBGrid1TitleClick(TColumn* Column) {
  if (Column && !Column->FieldName().empty()) tb_->SetIndexFieldNames(Column->FieldName());
}
