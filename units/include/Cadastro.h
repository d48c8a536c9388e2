// The registration screen of one table: a data panel over the table, a grid of its rows, the button
// bar (first, prior, next, last, include, alter, delete, search, print, close) and the confirmation
// bar that replaces it while a row is entered. A register derives from TfmCadastro, passes the table
// of its differences (TCadastroMembro) and loads a layout that starts `inherited fmX: TfmX` with its
// edits in PainelDados and the grid's columns; see modules/README.md "Registration screens".
#pragma once

#include <vector>

#include "Funcoes/Log.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TColumn;
class TDataSet;
class TField;
class TPanel;
class TprReport;
class TSpeedButton;
}  // namespace vcl

// A table whose rows refer to the register's key: a delete is refused while one exists.
struct TReferenciaCadastro {
  vcl::String Raiz;      // table root ("RECEBER")
  vcl::String Coluna;    // its column holding the key ("BANCO")
  vcl::String Mensagem;  // "Banco está na Tabela Receber."
  bool IconeErro = false;  // error icon instead of the information icon
  vcl::String Titulo{};    // the message's title; empty: the form's caption
};

// What one register makes of the frame. Texts left empty switch the step off.
struct TCadastroMembro {
  // The data: a table component of Tabela, opened by use count (AbreTabela) or, with ContaUso off,
  // opened and closed by the screen itself; with Propria, a table component (TVXTable) of the
  // screen's own layout, set to the company's table of Raiz (Funcoes::DBLocal) and opened on
  // creation. Ordem is its sort order on opening.
  vcl::String Tabela{};
  bool ContaUso = true;
  bool Propria = false;
  bool Compartilhada = false;  // with Propria: one table for every company, named as the root
  // With Propria: the layout's dataset is an in-memory list that the register fills (CarregaLista) and
  // writes through statements (Grava, Apaga) instead of a table edited in place.
  bool Memoria = false;
  vcl::String Ordem{};
  vcl::String Raiz{}, Chave{};  // table root and key column ("CADBAN", "BANCO")
  // Edits: the key ("DBEdit1") and the one focused on alter ("DBEdit2"); empty leaves the focus.
  vcl::String EdChave{}, EdAlterar{};
  bool FocoAoIncluir = true;  // the key edit takes the focus on include
  // Access checks "A" (include, alter) and "E" (delete), required user type "0".
  bool AcessoIncluir = true, AcessoAlterar = true, AcessoExcluir = true;
  // Registers of what every user gets (search definitions, shared tables): include, alter and delete
  // refused with this message unless the user is a master. Empty: no such check.
  vcl::String SoMaster{};
  // Include inserts the new row at the current position instead of appending it.
  bool Insere = false;
  // Entry: the grid disabled on include / on alter; the key edit disabled on alter.
  bool GradeIncluir = false, GradeAlterar = true, ChaveFixa = true;
  // Next code (Funcoes::Proximo of Raiz and Chave with this width): on include, or else when the
  // key edit is left empty while including. 0: the user types the key.
  int Proximo = 0;
  bool ProximoAoIncluir = false;
  // Leaving the key edit while including with a key that exists: this message, the focus back, the
  // key emptied with LimpaDuplicada.
  vcl::String Duplicada = "Já existe este código cadastrado.";
  bool PrendeChaveVazia = true;  // leaving the key edit empty keeps the focus there
  bool LimpaDuplicada = false;
  // Confirm: an empty (trimmed) key refused with this message; the key trimmed before the Post; the
  // "Descricao" message on a failing Post.
  vcl::String ChaveVazia{};
  bool AparaChave = false;
  bool GuardaDescricao = false;
  bool DesfazAoDesistir = false;     // cancel also rolls the shared transaction back
  bool FocoIncluirNoFim = false;     // confirm and cancel move the focus to the include button
  // Audit rows: the screen text and the fixed texts before the key.
  vcl::String LogTela{}, LogInclusao{}, LogAlteracao{}, LogExclusao{};
  vcl::String ChaveLog{};  // column whose value is the audit row's key; empty: the key
  // Delete: the referring tables in test order, the confirmation (title empty: the form's caption;
  // No as the default button with NaoPadrao) and the warning shown when the table had no row.
  std::vector<TReferenciaCadastro> Referencias{};
  bool ReferenciasAntes = false;  // the referring tables are tested before the access check
  vcl::String ConfirmaExclusao = "Deseja eliminar este Registro?";
  vcl::String TituloExclusao{};
  bool NaoPadrao = true;
  vcl::String AvisoVazio{}, TituloAvisoVazio = "Aviso";
  bool Ocupado = false;  // the busy cursor during the reference tests
  vcl::String Relatorio{};  // print template ("WCadTurno"); empty: no print button
};

class TfmCadastro : public vcl::TForm {
public:
  TfmCadastro(vcl::TComponent* AOwner, const TCadastroMembro& membro);

  vcl::TPanel *PainelDados, *PainelControle, *PainelConfirma;
  TVXDBGrid* DBGrid1;
  vcl::TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
  vcl::TBitBtn *Btincluir, *BtnAltera, *BtExcluir, *SbConsulta, *BtnImprimir, *BtSaida;
  vcl::TBitBtn *SbConfirmar, *SbDesistir;
  TPesquisa* PqPesquisa;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormActivate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void SpeedButton1Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void SpeedButton3Click(vcl::TObject* Sender);
  void SpeedButton4Click(vcl::TObject* Sender);
  void BtincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void SbConsultaClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void DBEdit1Exit(vcl::TObject* Sender);
  void DBGrid1TitleClick(vcl::TColumn* Column);
  void PqPesquisaFechaPesquisa(vcl::TObject* Sender);

  // Entry mode (true): data panel enabled, confirmation bar shown, button bar hidden; browse mode
  // (false) the reverse, with the grid and the key edit enabled again.
  void Bar_Confirma(bool entrada);

  const TCadastroMembro& Membro() const { return m_; }
  // The register's table; nullptr once the screen is being freed (the edits' last change
  // notices reach handlers whose controls may be gone: they return when it is null).
  vcl::TDataSet* Dados() const { return tb_; }
  void BeforeDestruction() override;
  vcl::TField* CampoChave() const;
  // Whether a row is being entered (the table inserts or edits).
  bool EmEntrada() const;

protected:
  // The database's refusal of a duplicate key or an empty column as a message naming the field
  // ("" for other failures).
  vcl::String MensagemDaGravacao(const std::exception& e);
  // A register's checks before the Post: false ends the confirm (the check shows its message).
  virtual bool Valida() { return true; }
  // Values of a new row, right after the Append.
  virtual void NovoRegistro() {}
  // On opening, what the screen shows of the current row beyond its bound edits (descriptions,
  // lists not bound to the table); the handlers that keep them up to date do the same later.
  virtual void MostraRegistro() {}
  // The write of a confirm, inside its operation: the Post, and whatever rows go with it.
  virtual void Grava(bool inserindo);
  // The audit text of an inclusion, alteration or exclusion: the member's fixed text and the key.
  virtual vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave);
  // The operation a confirm logs (inclusion while inserting, alteration while editing) and the key of
  // an audit row (the member's ChaveLog column, else the key).
  virtual Funcoes::TOperacaoLog OperacaoConfirma(bool inserindo) {
    return inserindo ? Funcoes::oplInclusao : Funcoes::oplAlteracao;
  }
  virtual vcl::String ChaveDoLog(Funcoes::TOperacaoLog op, const vcl::String& chave);
  // The edits an alteration may not change: disabled (true) after the Edit of an alteration, enabled
  // again (false) when the screen returns to browse mode.
  virtual void TravaAlteracao(bool) {}
  // The in-memory list of a Memoria register, (re)loaded from its table.
  virtual void CarregaLista() {}
  // The delete inside its operation, after the audit row.
  virtual void Apaga();
  // A register's own refusals of a delete after the referring tables: false ends it (with its message).
  virtual bool PodeExcluir() { return true; }
  // A message box titled with the form's caption.
  int Mensagem(const vcl::String& texto, unsigned flags);
  // Moves the focus to the component named, when it can take it.
  void Foca(const vcl::String& nome);

private:
  // False, with the member's message, when the register is for masters and the user is none.
  bool Master();
  // False, with the referring table's message, when a row of another table refers to the key.
  bool SemReferencias(vcl::TObject* Sender, const vcl::String& valor);
  const TCadastroMembro& m_;
  vcl::TDataSet* tb_ = nullptr;
};

VX_LAYOUT_DECLARE(TfmCadastro)
