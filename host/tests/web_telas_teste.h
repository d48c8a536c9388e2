// A small registration screen for the browser host's tests: a name edit, "&Incluir" asking for
// confirmation, a data grid over an in-memory table with many rows, and the usual option controls.
#pragma once

#include "Funcoes/Acesso.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/RelExporta.h"
#include "Schema.h"
#include "VXDBGrid.h"
#include "vcl/dbdriver.h"

#include "vcl/chart.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/richedit.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"

namespace webteste {

using namespace vcl;

// The database of the host's tests and benchmark: the schema of company 001 ("Tecelagem Modelo",
// SIS 10 set), the master user with the password given, and a menu whose entry "11" opens the
// screen below ("12" is an inactive entry).
inline void PreparaBanco(const TDbConnectParams& p, const char* senha) {
  vx_datacore::InstalaBanco(p, "001");
  auto con = CreateDbConnection(p.DriverID);
  con->Open(p);
  auto exec = [&](const std::string& sql, std::vector<Variant> args = {}) {
    auto st = con->Prepare(sql);
    for (size_t i = 0; i < args.size(); ++i) st->SetParam(int(i), args[i]);
    st->Execute();
  };
  exec("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, SENHA, TIPO) VALUES ('0001', 'MASTER', ?, '2')",
       {Variant(Funcoes::HashSenhaUsuario(senha, "MASTER"))});
  exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, ATIVO) VALUES ('1', '&Cadastros', 'Sim')");
  exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, ATIVO) "
       "VALUES ('11', 'Cores', '', 'TfmWebCadastro', 'Sim')");
  exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, ATIVO) "
       "VALUES ('12', 'Antigo', '', 'TfmWebCadastro', 'Não')");
  // Windows of their own, and screens that fail to open (the sample package is a test's only).
  exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, ATIVO) VALUES ('2', '&Sistema', 'Sim')");
  exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, ATIVO) "
       "VALUES ('21', 'Alteração de &Senha', 'modUsers', 'TfmSenha', 'Sim')");
  exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, ATIVO) "
       "VALUES ('22', 'Falha', 'modExemplo', 'TfmFalha', 'Sim')");
  exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, ATIVO) "
       "VALUES ('23', 'Sem pacote', 'modNaoExiste', 'TfmNada', 'Sim')");
  exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, ATIVO) "
       "VALUES ('24', 'Sem título', '', 'TfmWebSemTitulo', 'Sim')");
  exec("UPDATE EMPRESA SET EMP_NOME = 'Tecelagem Modelo' WHERE EMP_PAT = '_001'");
  exec("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = 'SIS' AND CODIGO = 10");
  exec("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'SIS', 10, 'P')");
  con->DefaultTransaction().Commit();
  con->Close();
}

// A window of its own without a caption.
class TfmWebSemTitulo : public TForm {
public:
  explicit TfmWebSemTitulo(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmWebSemTitulo");
    SetBounds(0, 0, 300, 160);
    auto* b = new TButton(this);
    b->SetName("BtnOk");
    b->SetParent(this);
    b->SetCaption("OK");
    b->SetBounds(100, 60, 80, 25);
    // Asks for a picture and shows what arrived.
    auto* a = new TButton(this);
    a->SetName("BtnAnexar");
    a->SetParent(this);
    a->SetCaption("Anexar");
    a->SetBounds(100, 90, 80, 25);
    a->OnClick = [this](TObject*) {
      TOpenDialog dlg(this);
      dlg.Title = "Anexar imagem";
      dlg.Filter = "Imagens|*.jpg;*.PNG|Bitmaps|*.bmp";
      if (!dlg.Execute()) {
        SetCaption("cancelado");
        return;
      }
      String bytes;
      SetCaption(TryReadFileBytes(dlg.FileName, bytes) ? dlg.FileName + " " + IntToStr(int(bytes.size()))
                                                       : String("ilegível"));
      Arquivo = dlg.FileName;
    };
    // Asks for several files and shows each path with its size.
    auto* v = new TButton(this);
    v->SetName("BtnAnexarVarios");
    v->SetParent(this);
    v->SetCaption("Anexar vários");
    v->SetBounds(190, 90, 100, 25);
    v->OnClick = [this](TObject*) {
      TOpenDialog dlg(this);
      dlg.Title = "Anexar documentos";
      dlg.Options.Include(ofAllowMultiSelect);
      if (!dlg.Execute()) {
        SetCaption("cancelado");
        return;
      }
      String c;
      for (int i = 0; i < dlg.Files()->Count(); ++i) {
        String bytes;
        c += (i ? "|" : "") + dlg.Files()->Strings(i) + " " +
             (TryReadFileBytes(dlg.Files()->Strings(i), bytes) ? IntToStr(int(bytes.size())) : String("ilegível"));
      }
      SetCaption(c);
    };
    // Saves a file where the report services say, and opens another one for the user.
    auto* sv = new TButton(this);
    sv->SetName("BtnSalvar");
    sv->SetParent(this);
    sv->SetCaption("Salvar");
    sv->SetBounds(10, 120, 80, 25);
    sv->OnClick = [](TObject*) {
      const String a = Funcoes::PerguntaArquivoSalvar("Relatório de vendas", "pdf");
      if (!a.empty()) WriteFileBytes(a, "%PDF-teste", true);
    };
    auto* ab = new TButton(this);
    ab->SetName("BtnAbrir");
    ab->SetParent(this);
    ab->SetCaption("Abrir");
    ab->SetBounds(100, 120, 80, 25);
    ab->OnClick = [](TObject*) { Funcoes::AbreDocumento(InstallDir() + "nota.xml"); };
  }
  String Arquivo;
};

class TfmWebCadastro : public TForm {
public:
  explicit TfmWebCadastro(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmWebCadastro");
    SetCaption("Cadastro de Cores");
    SetFormStyle(fsMDIChild);
    Tabela = new TClientDataSet(this);
    Tabela->SetName("cdsCores");
    Tabela->FieldDefs().Add("CODIGO", ftInteger);
    Tabela->FieldDefs().Add("NOME", ftString, 30);
    Tabela->CreateDataSet();
    for (int i = 1; i <= 120; ++i) Tabela->AppendRecordValues({Variant(i), Variant("COR " + IntToStr(i))});
    Tabela->First();
    Fonte = new TDataSource(this);
    Fonte->SetName("dsCores");
    Fonte->SetDataSet(Tabela);

    pnDados = Painel("pnDados", alTop, 60);
    lblNome = new TLabel(this);
    lblNome->SetName("lblNome");
    lblNome->SetParent(pnDados);
    lblNome->SetCaption("&Nome");
    lblNome->SetBounds(8, 8, 40, 16);
    EdNome = new TEdit(this);
    EdNome->SetName("EdNome");
    EdNome->SetParent(pnDados);
    EdNome->SetBounds(60, 6, 200, 22);
    EdNome->SetMaxLength(30);
    lblNome->SetFocusControl(EdNome);
    EdCep = new TMaskEdit(this);
    EdCep->SetName("EdCep");
    EdCep->SetParent(pnDados);
    EdCep->SetEditMask("00000-000;0;_");
    EdCep->SetBounds(270, 6, 90, 22);
    EdSenha = new TEdit(this);
    EdSenha->SetName("EdSenha");
    EdSenha->SetParent(pnDados);
    EdSenha->SetPasswordChar(U'*');
    EdSenha->SetBounds(370, 6, 90, 22);
    EdCodigo = new TEdit(this);
    EdCodigo->SetName("EdCodigo");
    EdCodigo->SetParent(pnDados);
    EdCodigo->SetReadOnly(true);
    EdCodigo->SetBounds(470, 6, 60, 22);

    pnControle = Painel("pnControle", alBottom, 40);
    BtnIncluir = Botao("BtnIncluir", "&Incluir", 1);
    BtnIncluir->OnClick = [this](TObject*) { BtnIncluirClick(); };
    BtnFechar = Botao("BtnFechar", "&Fechar", 7);
    BtnFechar->OnClick = [this](TObject*) { Close(); };
    BtnOculto = Botao("BtnOculto", "Oculto", 0);
    BtnOculto->SetVisible(false);
    BtnInativo = Botao("BtnInativo", "Inativo", 0);
    BtnInativo->SetEnabled(false);
    BtnInativo->OnClick = [this](TObject*) { lblStatus->SetCaption("inativo clicado"); };
    // A modal form of the screen: a text and OK.
    BtnModal = Botao("BtnModal", "Abrir &janela", 0);
    BtnModal->OnClick = [this](TObject*) {
      auto* m = new TForm(this);
      m->SetName("fmWebModal");
      m->SetCaption("Janela da tela");
      m->SetBounds(0, 0, 300, 120);
      auto* e = new TEdit(m);
      e->SetName("EdModal");
      e->SetParent(m);
      e->SetBounds(10, 10, 200, 22);
      auto* ok = new TButton(m);
      ok->SetName("BtnOkModal");
      ok->SetParent(m);
      ok->SetCaption("OK");
      ok->SetBounds(10, 50, 80, 25);
      ok->SetModalResult(mrOk);
      const TModalResult r = m->ShowModal();
      lblStatus->SetCaption("janela: " + e->Text() + (r == mrOk ? " ok" : " cancelada"));
      m->Release();
    };
    lblStatus = new TLabel(this);
    lblStatus->SetName("lblStatus");
    lblStatus->SetParent(pnControle);

    Paginas = new TPageControl(this);
    Paginas->SetName("Paginas");
    Paginas->SetParent(this);
    Paginas->SetAlign(alClient);
    auto* lista = new TTabSheet(this);
    lista->SetName("tsLista");
    lista->SetCaption("Lista");
    lista->SetPageControl(Paginas);
    auto* opcoes = new TTabSheet(this);
    opcoes->SetName("tsOpcoes");
    opcoes->SetCaption("Opções");
    opcoes->SetPageControl(Paginas);
    Grade = new TDBGrid(this);
    Grade->SetName("Grade");
    Grade->SetParent(lista);
    Grade->SetAlign(alClient);
    Grade->SetDataSource(Fonte);
    CbAtivo = new TCheckBox(this);
    CbAtivo->SetName("CbAtivo");
    CbAtivo->SetParent(opcoes);
    CbAtivo->SetCaption("Ativo");
    RgTipo = new TRadioGroup(this);
    RgTipo->SetName("RgTipo");
    RgTipo->SetParent(opcoes);
    RgTipo->Items().SetText("Lisa\nEstampada\n");
    CbGrupo = new TComboBox(this);
    CbGrupo->SetName("CbGrupo");
    CbGrupo->SetParent(opcoes);
    CbGrupo->SetStyle(csDropDownList);
    CbGrupo->Items().SetText("Malha\nPlano\n");
    Memo = new TMemo(this);
    Memo->SetName("MemoObs");
    Memo->SetParent(opcoes);
    Rico = new TDBRichEdit(this);
    Rico->SetName("RicoObs");
    Rico->SetParent(opcoes);
    Gb = new TGroupBox(this);
    Gb->SetName("gbTamanhos");
    Gb->SetParent(opcoes);
    Gb->SetCaption("Tamanhos");
    Sg = new TStringGrid(this);
    Sg->SetName("sgTamanhos");
    Sg->SetParent(Gb);
    Sg->SetColCount(3);
    Sg->SetRowCount(81);
    for (int r = 1; r < 81; ++r) Sg->SetCells(1, r, "T" + IntToStr(r));
    Img = new TImage(this);
    Img->SetName("imgLogo");
    Img->SetParent(opcoes);
    Img->Picture().Data = std::string("\x89PNG\r\n\x1a\n", 8) + "dados";
    Grafico = new TChartControl(this);
    Grafico->SetName("Grafico");
    Grafico->SetParent(opcoes);
    Grafico->SetBounds(0, 0, 200, 120);
    Grafico->AddSeries(skBar)->AddXY(0, 10, "2024-01");
    Arvore = new TTreeView(this);
    Arvore->SetName("Arvore");
    Arvore->SetParent(opcoes);
    Arvore->Items().SetText("Todos\n Sistema\n Vendas\n  Pedidos\n");
    Arvore->FullExpand();
    Arvore->OnClick = [this](TObject*) { lblStatus->SetCaption("nó " + Arvore->Selected()->Text()); };
    Paginas->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) {
      if (b == mbMiddle) lblStatus->SetCaption("botão do meio");
    };
    Grade->OnTitleClick = [this](TColumn* c) { lblStatus->SetCaption("título " + c->FieldName()); };
    // A pop-up menu on the name.
    auto* menuNome = new TPopupMenu(this);
    auto* limpar = new TMenuItem(menuNome);
    limpar->SetCaption("Limpar nome");
    limpar->OnClick = [this](TObject*) {
      EdNome->SetText("");
      lblStatus->SetCaption("nome limpo");
    };
    menuNome->Items()->Add(limpar);
    EdNome->SetPopupMenu(menuNome);
    Grade->OnDblClick = [this](TObject*) { lblStatus->SetCaption("duplo " + Tabela->FieldByName("NOME")->AsString()); };
    // A page with a check-box column and bold rows.
    auto* marcas = new TTabSheet(this);
    marcas->SetName("tsMarcas");
    marcas->SetCaption("Marcas");
    marcas->SetPageControl(Paginas);
    Marcas = new TClientDataSet(this);
    Marcas->FieldDefs().Add("SEL", ftString, 1);
    Marcas->FieldDefs().Add("NOME", ftString, 20);
    Marcas->FieldDefs().Add("GRUPO", ftString, 1);
    Marcas->CreateDataSet();
    Marcas->AppendRecordValues({Variant("N"), Variant("MALHAS"), Variant("S")});
    Marcas->AppendRecordValues({Variant("S"), Variant("RIBANA"), Variant("N")});
    Marcas->First();
    auto* dsMarcas = new TDataSource(this);
    dsMarcas->SetDataSet(Marcas);
    GradeMarcas = new TVXDBGrid(this);
    GradeMarcas->SetName("GradeMarcas");
    GradeMarcas->SetParent(marcas);
    GradeMarcas->SetDataSource(dsMarcas);
    GradeMarcas->SetOptions({dgEditing, dgTitles});
    auto* sel = static_cast<TVXColumn*>(GradeMarcas->Columns().Add());
    sel->SetFieldName("SEL");
    sel->CheckBox = true;
    sel->ValueChecked = "S";
    sel->ValueUnChecked = "N";
    GradeMarcas->Columns().Add()->SetFieldName("NOME");
    GradeMarcas->OnDrawColumnCell = [this](TObject*, const TRect&, int, TColumn*, TGridDrawState) {
      if (Marcas->FieldByName("GRUPO")->AsString() == "S") GradeMarcas->CellFont().SetStyle({fsBold});
    };
    Relogio = new TTimer(this);
    Relogio->SetName("tmRelogio");
    Relogio->SetEnabled(false);
    Relogio->SetInterval(1000);
    Relogio->OnTimer = [this](TObject*) { ++ticks; };
  }

  void BtnIncluirClick() {
    if (Trim(EdNome->Text()).empty()) {
      MessageDlg("Informe o nome.", mtWarning, {mbOK});
      return;
    }
    if (MessageDlg("Deseja incluir este Registro?", mtConfirmation, mbYesNo) != mrYes) {
      lblStatus->SetCaption("Inclusão cancelada");
      return;
    }
    Tabela->Append();
    Tabela->FieldByName("CODIGO")->SetAsInteger(Tabela->RecordCount() + 1);
    Tabela->FieldByName("NOME")->SetAsString(EdNome->Text());
    Tabela->Post();
    lblStatus->SetCaption("Registro incluído: " + EdNome->Text());
  }

  TPanel* Painel(const String& nome, TAlign a, int altura) {
    auto* p = new TPanel(this);
    p->SetName(nome);
    p->SetParent(this);
    p->SetAlign(a);
    p->SetHeight(altura);
    p->SetCaption("");
    return p;
  }
  TButton* Botao(const String& nome, const String& caption, int tag) {
    auto* b = new TButton(this);
    b->SetName(nome);
    b->SetParent(pnControle);
    b->SetCaption(caption);
    b->Tag = tag;
    return b;
  }

  TClientDataSet* Tabela;
  TDataSource* Fonte;
  TPanel *pnDados, *pnControle;
  TLabel *lblNome, *lblStatus;
  TEdit *EdNome, *EdSenha, *EdCodigo;
  TMaskEdit* EdCep;
  TButton *BtnIncluir, *BtnFechar, *BtnOculto, *BtnInativo, *BtnModal;
  TPageControl* Paginas;
  TDBGrid* Grade;
  TCheckBox* CbAtivo;
  TRadioGroup* RgTipo;
  TComboBox* CbGrupo;
  TMemo* Memo;
  TDBRichEdit* Rico;
  TGroupBox* Gb;
  TStringGrid* Sg;
  TImage* Img;
  TChartControl* Grafico;
  TTreeView* Arvore;
  TClientDataSet* Marcas;
  TVXDBGrid* GradeMarcas;
  TTimer* Relogio;
  int ticks = 0;
};

}  // namespace webteste
