#include "CpoBusca.h"

#include "VXDatabase.h"
#include "VXFields.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/dialogs.h"
#include "vcl/eventloop.h"
#include "vcl/registry.h"
#include "vcl/uidriver.h"

using namespace vcl;

void VXPesquisaFormLiberado(TfrmCpoBusca* f);

std::function<void(const String&)> TfrmCpoBusca::CarregaPacote;

namespace {

String UsuarioRegistro() {
  TRegistry reg;
  if (!reg.OpenKeyReadOnly("Vozuv\\Parametros")) return {};
  return reg.ReadString("Usuario");
}

bool ContemWhere(const String& sql) { return UpperCase(sql).find("WHERE ") != String::npos; }

}  // namespace

TfrmCpoBusca::TfrmCpoBusca(TComponent* AOwner) : TForm(AOwner) {
  SetName("frmCpoBusca");
  SetCaption("Pesquisa Padrão");
  SetColor(clWhite);
  Font().SetName("Tahoma");
  Font().SetSize(8);
  Font().SetColor(RGB(64, 64, 64));
  SetBorderIcons({biSystemMenu, biMaximize});
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  SetBounds(0, 0, 980, 550);
  SLWhere = new TStringList();
  SLSQL = new TStringList();

  Panel1 = new TPanel(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetAlign(alTop);
  Panel1->SetHeight(59);
  Label2 = new TLabel(this);
  Label2->SetParent(Panel1);
  Label2->SetCaption("Por");
  Label2->SetBounds(8, 12, 28, 13);
  CbCaption = new TComboBox(this);
  CbCaption->SetName("CbCaption");
  CbCaption->SetParent(Panel1);
  CbCaption->SetStyle(csDropDownList);
  CbCaption->SetBounds(40, 8, 160, 21);
  CbCaption->SetTabStop(true);
  CbCaption->OnChange = [this](TObject*) { CbCaptionChange(); };
  CbTipo = new TComboBox(this);
  CbTipo->SetName("CbTipo");
  CbTipo->SetParent(Panel1);
  CbTipo->SetStyle(csDropDownList);
  CbTipo->Items().Add("Iniciando");
  CbTipo->Items().Add("Contendo");
  CbTipo->SetItemIndex(0);
  CbTipo->SetBounds(210, 8, 100, 21);
  Label1 = new TLabel(this);
  Label1->SetParent(Panel1);
  Label1->SetCaption("Procurar");
  Label1->SetBounds(320, 12, 52, 13);
  EdtBusca = new TEdit(this);
  EdtBusca->SetName("EdtBusca");
  EdtBusca->SetParent(Panel1);
  EdtBusca->SetCharCase(ecUpperCase);
  EdtBusca->SetBounds(378, 8, 400, 21);
  EdtBusca->SetTabStop(true);
  EdtBusca->OnExit = [this](TObject*) { EdtBuscaExit(); };
  imgConsulta = new TImage(this);
  imgConsulta->SetParent(Panel1);
  imgConsulta->SetHint("Consultar");
  imgConsulta->SetBounds(786, 6, 24, 24);
  imgConsulta->SetCursor(crHandPoint);
  imgConsulta->OnClick = [this](TObject*) { Pesquisa(true); };
  ImgCadastra = new TImage(this);
  ImgCadastra->SetParent(Panel1);
  ImgCadastra->SetHint("Incluir novo");
  ImgCadastra->SetBounds(816, 6, 24, 24);
  ImgCadastra->SetCursor(crHandPoint);
  ImgCadastra->SetVisible(false);
  ImgCadastra->OnClick = [this](TObject*) { Carrega_Form(pesqBpl_, pesqForm_); };
  CbChave = new TComboBox(this);
  CbChave->SetParent(Panel1);
  CbChave->SetVisible(false);
  CbDataTypes = new TComboBox(this);
  CbDataTypes->SetParent(Panel1);
  CbDataTypes->SetVisible(false);

  Panel3 = new TPanel(this);
  Panel3->SetParent(this);
  Panel3->SetAlign(alBottom);
  Panel3->SetHeight(32);
  BitBtn2 = new TBitBtn(this);
  BitBtn2->SetName("BitBtn2");
  BitBtn2->SetParent(Panel3);
  BitBtn2->SetHint("Confirmar Consulta");
  BitBtn2->SetBounds(820, 3, 70, 26);
  BitBtn2->OnClick = [this](TObject*) { Confirma(false); };
  BitBtn3 = new TBitBtn(this);
  BitBtn3->SetName("BitBtn3");
  BitBtn3->SetParent(Panel3);
  BitBtn3->SetHint("Cancelar Consulta");
  BitBtn3->SetBounds(900, 3, 70, 26);
  BitBtn3->OnClick = [this](TObject*) { Cancela(); };

  QryBusca = new TVXQuery(this);
  QryAux = new TVXQuery(this);
  QryDbLocal = new TVXQuery(this);
  QryAcesso = new TVXQuery(this);
  TbBusca = new TFDMemTable(this);
  DsBusca = new TDataSource(this);
  DsBusca->SetDataSet(QryBusca);

  DBGrid1 = new TVXDBGrid(this);
  DBGrid1->SetName("DBGrid1");
  DBGrid1->SetParent(this);
  DBGrid1->SetAlign(alClient);
  DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgTabs, dgConfirmDelete, dgCancelOnExit});
  DBGrid1->SetZebrado(true);
  DBGrid1->Zeb_Cor1 = clWhite;
  DBGrid1->Zeb_Cor2 = 15790320;
  DBGrid1->SetExporta(true);
  DBGrid1->SetOrdenacao(true);
  DBGrid1->SetDestacarLinha(false);
  DBGrid1->SetDataSource(DsBusca);
  DBGrid1->OnTitleClick = [this](TColumn* c) {
    if (bMultiCel) FiltraCopia();
    else if (c) AtivaConsulta(SLSQL->Text(), c->FieldName(), EdtBusca->Text());
  };
  DBGrid1->OnDblClick = [this](TObject*) { Confirma(true); };
  DBGrid1->SetTabOrder(Panel1->TabOrder() + 1);  // Tab from the search text reaches the grid

  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
  Timer1->OnTimer = [this](TObject*) { Pesquisa(false); };

  OnShow = [this](TObject*) { FormShow(); };
  OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
    if (key == VK_ESCAPE) {
      key = 0;
      Cancela();
    } else if (ActiveControl() == DBGrid1 && key == VK_RETURN) {
      key = 0;
      Confirma(true);
    } else if (ActiveControl() == EdtBusca && key == VK_RETURN) {
      key = 0;  // Enter in the search text searches at once, as the picture beside it does
      Pesquisa(true);
    } else if (ActiveControl() == DBGrid1 && key == VK_DELETE && shift.Contains(ssCtrl)) {
      key = 0;
    }
  };
}

TfrmCpoBusca::~TfrmCpoBusca() {
  VXPesquisaFormLiberado(this);
  delete SLWhere;
  delete SLSQL;
}

void TfrmCpoBusca::SetBaseDados(TVXDatabase* db) {
  QryBusca->SetDatabase(db);
  QryAux->SetDatabase(db);
  QryDbLocal->SetDatabase(db);
  QryAcesso->SetDatabase(db);
}

void TfrmCpoBusca::SetSLWhere(const String& text) { SLWhere->SetText(text); }
void TfrmCpoBusca::SetSLSQL(const String& text) { SLSQL->SetText(text); }

void TfrmCpoBusca::FormShow() {
  DBGrid1->Filtrar = true;
  Timer1->SetInterval(1000);
  Timer1->SetEnabled(true);
  TDBGridOptions o = DBGrid1->Options();
  if (bMultiCel) o.Exclude(dgRowSelect);
  else o.Include(dgRowSelect);
  DBGrid1->SetOptions(o);
  if (EdtBusca->CanFocus()) EdtBusca->SetFocus();
  InicializaConsulta();
  if (sChave.empty() && CbChave->Items().Count() > 0) sChave = CbChave->Items()[0];
  if (sTable && sTable->Active() && QryBusca->Active())
    QryBusca->Locate(sChave, sTable->FieldByName(sChave)->Value());
}

void TfrmCpoBusca::EdtBuscaExit() {
  // focusRequest_ is where the focus is going. The column choice keeps it; a click on the form's
  // buttons keeps it too, so that the click is not lost; anything else sends it to the grid.
  TWinControl* destino = focusRequest_;
  if (!destino || destino == CbCaption || destino == DBGrid1 || dynamic_cast<TButton*>(destino)) return;
  if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

String TfrmCpoBusca::DBLocal_SQL(const String& texto) {
  String t = texto;
  while (true) {
    size_t a = t.find('{'), b = t.find('}');
    if (a == String::npos || b == String::npos || b < a) break;
    String raiz = Trim(t.substr(a + 1, b - a - 1));
    t.erase(a, b - a + 1);
    String nome;
    if (!raiz.empty()) {
      QryDbLocal->Close();
      QryDbLocal->SQL().Clear();
      QryDbLocal->SQL().Add("SELECT ARQUIVO FROM ARQLOCAL WHERE (ARQUIVO LIKE " + QuotedStr(UpperCase(raiz) + "_%"));
      QryDbLocal->SQL().Add("AND UDF_LEN(ARQUIVO) = (UDF_LEN(" + QuotedStr(raiz) + ")+4)) ");
      QryDbLocal->SQL().Add("OR (ARQUIVO = " + QuotedStr(raiz) + ") ");
      QryDbLocal->SQL().Add("ORDER BY ARQUIVO DESCENDING ");
      QryDbLocal->Open();
      nome = !QryDbLocal->IsEmpty() ? Trim(QryDbLocal->FieldByName("ARQUIVO")->AsString())
                                    : Trim(raiz) + Trim(sEmpresa);
      QryDbLocal->Close();
    }
    t.insert(a, nome);
  }
  return t;
}

bool TfrmCpoBusca::AcessaCadastro(const String& form, const String& usuario) {
  QryAcesso->Close();
  QryAcesso->SQL().Clear();
  QryAcesso->SQL().Add("SELECT ACESSO_USUARIOS.NOME, ACESSO_USUARIOS.TIPO, ACESSO_MENU.DESCRICAO ");
  QryAcesso->SQL().Add("FROM ACESSO ");
  QryAcesso->SQL().Add("INNER JOIN ACESSO_USUARIOS ON (ACESSO.USUARIO = ACESSO_USUARIOS.CODIGO) ");
  QryAcesso->SQL().Add("INNER JOIN ACESSO_MENU ON (ACESSO.LOCAL = ACESSO_MENU.NIVEL) ");
  QryAcesso->SQL().Add("WHERE ACESSO_USUARIOS.NOME = " + QuotedStr(usuario));
  QryAcesso->SQL().Add("AND UPPER(ACESSO_MENU.NOME_FORM) = " + QuotedStr(UpperCase(form)));
  QryAcesso->SQL().Add("AND ACESSO.ALTERA  = " + QuotedStr("Sim"));
  QryAcesso->Open();
  bool ok = !QryAcesso->IsEmpty();
  QryAcesso->Close();
  return ok;
}

void TfrmCpoBusca::InicializaConsulta() {
  ImgCadastra->SetVisible(false);
  auto colunas = [this](bool comCaption) {
    QryAux->Open();
    for (TField* f : QryAux->Fields().List()) {
      CbChave->Items().Add(f->FieldName());
      const TFieldType t = f->DataType();
      tamanhos_.push_back(t == ftString || t == ftWideString || t == ftFixedChar ? (f->Size() > 0 ? f->Size() : 255) : 0);
      if (comCaption) CbCaption->Items().Add(f->FieldName());
      CbDataTypes->Items().Add("ft" + String(FieldTypeName(f->DataType())));
    }
    QryAux->Close();
  };
  if (!Trim(SLSQL->Text()).empty()) {
    QryAux->Close();
    QryAux->SQL().SetText(SLSQL->Text());
    colunas(true);
  } else {
    String usuario = UsuarioRegistro();
    QryAux->Close();
    QryAux->SQL().SetText("SELECT * FROM PESQUISA WHERE PESQ_TAB = " + QuotedStr(sTabela));
    QryAux->Open();
    if (!QryAux->IsEmpty()) {
      CbChave->Items().Clear();
      CbCaption->Items().Clear();
      tamanhos_.clear();
      String sql = QryAux->FieldByName("PESQ_SQL")->AsString();
      SetCaption(QryAux->FieldByName("PESQ_DESC")->AsString());
      pesqForm_ = Trim(QryAux->FieldByName("PESQ_FORM")->AsString());
      pesqBpl_ = Trim(QryAux->FieldByName("PESQ_BPL")->AsString());
      TStringList capt;
      capt.SetText(QryAux->FieldByName("PESQ_CAPT")->AsString());
      QryAux->Close();
      if (!pesqForm_.empty() && AcessaCadastro(pesqForm_, usuario)) ImgCadastra->SetVisible(true);
      for (int i = 0; i < capt.Count(); ++i) CbCaption->Items().Add(capt[i]);
      String resolvido = DBLocal_SQL(sql);
      QryAux->SQL().SetText(resolvido);
      colunas(false);
      SLSQL->SetText(resolvido);
    } else {
      QryAux->Close();
    }
  }
  if (CbChave->Items().Count() > 0) CbChave->SetItemIndex(0);
  if (CbCaption->Items().Count() > 0) CbCaption->SetItemIndex(0);
  if (CbDataTypes->Items().Count() > 0) CbDataTypes->SetItemIndex(0);
  CbChave->SetStyle(csDropDownList);
  CbCaption->SetStyle(csDropDownList);
  AjustaTamanhoBusca();
  AtivaConsulta(SLSQL->Text(), CbChave->Items().Count() > 0 ? CbChave->Items()[0] : String(), "");
}

void TfrmCpoBusca::AtivaConsulta(const String& sqlTexto, const String& ordem, const String& busca) {
  QryBusca->SetFiltered(false);
  String padrao = CbTipo->ItemIndex() == 1 ? "%" + busca + "%" : busca + "%";
  if (Trim(sqlTexto).empty()) return;
  try {
    auto clausula = [this](const String& parte) -> String {
      if (ContemWhere(parte)) return {};
      String w = Trim(SLWhere->Text());
      return w.empty() ? String("WHERE 1 = 1") : "WHERE " + SLWhere->Text();
    };
    String condicao;
    if (!Trim(EdtBusca->Text()).empty()) {
      String coluna = CbChave->ItemIndex() >= 0 ? CbChave->Items()[CbChave->ItemIndex()] : String();
      String tipo = CbDataTypes->ItemIndex() >= 0 && CbDataTypes->ItemIndex() < CbDataTypes->Items().Count()
                        ? CbDataTypes->Items()[CbDataTypes->ItemIndex()]
                        : String("ftString");
      if (QryBusca->DriverName() != "PG" || tipo == "ftString" || tipo == "ftWideString")
        condicao = "AND UPPER(" + coluna + ") LIKE " + QuotedStr(padrao);
      else if (tipo == "ftDate" || tipo == "ftDateTime")
        condicao = "AND to_char(" + coluna + "," + QuotedStr("DD/MM/YYYY") + ") LIKE " + QuotedStr(padrao);
      else
        condicao = "AND UPPER(CAST(" + coluna + " AS TEXT)) LIKE " + QuotedStr(padrao);
    }
    TStringList linhas;
    String up = UpperCase(sqlTexto);
    if (up.find("UNION") == String::npos) {
      linhas.SetText(sqlTexto);
      linhas.Add(clausula(sqlTexto));
      if (!condicao.empty()) linhas.Add(condicao);
      if (!ordem.empty()) linhas.Add(" ORDER BY " + ordem);
    } else {
      String sep = UpperCase(Trim(sqlTexto)).find("UNION ALL") != String::npos ? "UNION ALL" : "UNION";
      std::vector<String> partes;
      String resto = sqlTexto;
      while (true) {
        size_t p = UpperCase(resto).find(sep);
        if (p == String::npos) {
          partes.push_back(resto);
          break;
        }
        partes.push_back(resto.substr(0, p));
        resto = resto.substr(p + sep.size());
      }
      std::vector<String> validas;
      for (auto& p : partes)
        if (!Trim(p).empty()) validas.push_back(p);
      for (size_t i = 0; i < validas.size(); ++i) {
        linhas.Add(validas[i]);
        linhas.Add(clausula(validas[i]));
        if (!condicao.empty()) linhas.Add(condicao);
        if (i + 1 < validas.size()) linhas.Add(sep);
      }
    }
    QryBusca->DisableControls();
    try {
      QryBusca->Close();
      QryBusca->SQL().SetText(linhas.Text());
      QryBusca->Open();
    } catch (...) {
      QryBusca->EnableControls();
      throw;
    }
    QryBusca->EnableControls();
    CriaCampos();
    struct Atualizacao {
      TDBGridColumns& c;
      explicit Atualizacao(TDBGridColumns& x) : c(x) { c.BeginUpdate(); }
      ~Atualizacao() { c.EndUpdate(); }
    } atualizacao(DBGrid1->Columns());
    DBGrid1->Columns().Clear();
    auto& cols = DBGrid1->Columns();
    int base = 0;
    if (bMultiCel) {
      auto* sel = static_cast<TVXColumn*>(cols.Add());
      sel->SetFieldName("Sel");
      sel->Title().SetCaption("Sel");
      sel->SetWidth(20);
      sel->CheckBox = true;
      sel->ValueChecked = "True";
      sel->ValueUnChecked = "False";
      sel->CheckAll = true;
      base = 1;
    }
    int n = QryBusca->FieldCount();
    for (int i = 0; i < n; ++i) {
      TColumn* c = cols.Add();
      c->SetFieldName(QryBusca->Fields()[i]->FieldName());
      if (i >= CbCaption->Items().Count())
        throw EDatabaseError("Coluna " + QryBusca->Fields()[i]->FieldName() + " sem título na definição da pesquisa");
      c->Title().SetCaption(CbCaption->Items()[i]);
    }
    String chave = CbChave->ItemIndex() >= 0 ? CbChave->Items()[CbChave->ItemIndex()] : String();
    for (int i = base; i < cols.Count(); ++i)
      if (SameText(cols[i]->FieldName(), chave) && i != base) {
        TColumn* a = cols[base];
        TColumn* b = cols[i];
        String fa = a->FieldName(), ta = a->Title().Caption();
        a->SetFieldName(b->FieldName());
        a->Title().SetCaption(b->Title().Caption());
        b->SetFieldName(fa);
        b->Title().SetCaption(ta);
        break;
      }
    if (bMultiCel) {
      TransfereDados();
      DsBusca->SetDataSet(TbBusca);
    } else {
      DsBusca->SetDataSet(QryBusca);
    }
  } catch (const std::exception& e) {
    String msg = e.what();
    Application->MessageBox("A Consulta não pode ser executada.\r\r" + msg + "\n" + msg, Caption(),
                            MB_OK | MB_ICONERROR);
  }
}

void TfrmCpoBusca::CriaCampos() {
  if (!QryBusca->Active()) QryBusca->Open();
  if (TbBusca->Active()) TbBusca->EmptyDataSet();
  TbBusca->Close();
  TbBusca->Fields().Clear();
  TbBusca->FieldDefs().Clear();
  TbBusca->IndexDefs().Clear();
  TbBusca->SetIndexName("");
  TbBusca->FieldDefs().Add("Sel", ftBoolean);
  for (TField* f : QryBusca->Fields().List())
    TbBusca->FieldDefs().Add(f->FieldName(), f->DataType(), f->IsBlob() ? 0 : f->Size());
  TbBusca->CreateDataSet();
  for (TField* f : TbBusca->Fields().List())
    if (auto* c = dynamic_cast<TFloatField*>(f); c && (c->Currency() || f->DataType() == ftCurrency)) {
      c->SetDisplayFormat("#,0.00");
      c->SetCurrency(false);
    }
}

void TfrmCpoBusca::TransfereDados() {
  QryBusca->DisableControls();
  TbBusca->DisableControls();
  TbBusca->EmptyDataSet();
  QryBusca->First();
  while (!QryBusca->Eof()) {
    TRecordValues v;
    v.push_back(Variant(false));
    for (TField* f : QryBusca->Fields().List()) v.push_back(f->Value());
    TbBusca->AppendRecordValues(std::move(v));
    QryBusca->Next();
  }
  TbBusca->First();
  TbBusca->EnableControls();
  QryBusca->EnableControls();
}

void TfrmCpoBusca::FiltraCopia() {
  if (!TbBusca->Active()) return;
  String coluna = CbChave->ItemIndex() >= 0 ? CbChave->Items()[CbChave->ItemIndex()] : String();
  TField* f = TbBusca->FindField(coluna);
  if (f) TbBusca->SetIndexFieldNames(coluna);
  TbBusca->SetFiltered(false);
  String texto = Trim(EdtBusca->Text());
  if (texto.empty()) return;
  String padrao = CbTipo->ItemIndex() == 1 ? "%" + texto + "%" : texto + "%";
  if (!f) {
    TbBusca->SetFilter("");
    EdtBusca->SetText("");
    return;
  }
  String filtro = "1 = 2";
  TFieldType t = f->DataType();
  double n;
  TDateTime d;
  if (t == ftInteger || t == ftSmallint || t == ftLargeint || t == ftWord || t == ftFloat || t == ftCurrency ||
      t == ftBCD || t == ftFMTBcd) {
    if (TryStrToFloat(texto, n)) filtro = coluna + " = " + texto;
  } else if (t == ftDate || t == ftDateTime || t == ftTimeStamp) {
    if (TryStrToDate(texto, d)) filtro = coluna + " = " + QuotedStr(FormatDateTime("yyyy-mm-dd", d));
  } else {
    filtro = "UPPER(" + coluna + ") LIKE " + QuotedStr(padrao);
  }
  TbBusca->SetFilter(filtro);
  TbBusca->SetFiltered(true);
}

void TfrmCpoBusca::Pesquisa(bool force) {
  String texto = Trim(EdtBusca->Text());
  if (!force && texto == ultimaBusca_) return;
  ultimaBusca_ = texto;
  String chave = CbChave->ItemIndex() >= 0 ? CbChave->Items()[CbChave->ItemIndex()] : String();
  if (bMultiCel) FiltraCopia();
  else AtivaConsulta(SLSQL->Text(), chave, EdtBusca->Text());
}

void TfrmCpoBusca::AjustaTamanhoBusca() {
  const int i = CbChave->ItemIndex();
  const int tamanho = i >= 0 && i < int(tamanhos_.size()) && tamanhos_[size_t(i)] > 0 ? tamanhos_[size_t(i)] : 40;
  EdtBusca->SetMaxLength(tamanho);
  if (Length(EdtBusca->Text()) > tamanho) EdtBusca->SetText(Copy(EdtBusca->Text(), 1, tamanho));
}

void TfrmCpoBusca::CbCaptionChange() {
  int i = CbCaption->ItemIndex();
  if (bMultiCel) {
    auto& cols = DBGrid1->Columns();
    String cap = i >= 0 ? CbCaption->Items()[i] : String();
    for (int k = 1; k < cols.Count(); ++k)
      if (SameText(cols[k]->FieldName(), cap)) {
        cols[k]->SetIndex(1);
        break;
      }
  }
  if (i < CbChave->Items().Count()) CbChave->SetItemIndex(i);
  if (i < CbDataTypes->Items().Count()) CbDataTypes->SetItemIndex(i);
  AjustaTamanhoBusca();
  if (bMultiCel) Pesquisa(true);
  else AtivaConsulta(SLSQL->Text(), i >= 0 && i < CbChave->Items().Count() ? CbChave->Items()[i] : String(),
                     EdtBusca->Text());
}

void TfrmCpoBusca::Confirma(bool marcaAtual) {
  if (marcaAtual && bMultiCel && TbBusca->Active() && !TbBusca->IsEmpty()) {
    TbBusca->Edit();
    TbBusca->FieldByName("Sel")->SetAsBoolean(true);
    TbBusca->Post();
  }
  TDataSet* ds = DsBusca->DataSet();
  if (sTable && ds && ds->Active() && !ds->IsEmpty())
    sTable->Locate(sChave, ds->FieldByName(sChave)->Value());
  if (EFecha) EFecha(fPesquisa);
  SetModalResult(mrOk);
  Timer1->SetEnabled(false);
}

void TfrmCpoBusca::Cancela() {
  SetModalResult(mrCancel);
  Timer1->SetEnabled(false);
}

String TfrmCpoBusca::ListaSelecao(const String& coluna) {
  TbBusca->SetFiltered(false);
  String out;
  TbBusca->First();
  bool primeiro = true;
  while (!TbBusca->Eof()) {
    if (TbBusca->FieldByName("Sel")->AsBoolean()) {
      if (!primeiro) out += ",";
      out += QuotedStr(TbBusca->FieldByName(coluna)->AsString());
      primeiro = false;
    }
    TbBusca->Next();
  }
  if (out.size() >= 2) out = out.substr(1, out.size() - 2);
  else out.clear();
  return out;
}

void TfrmCpoBusca::Carrega_Form(const String& pacote, const String& classe) {
  if (!Trim(pacote).empty() && CarregaPacote) CarregaPacote(pacote);
  if (!FindClassInfo(classe)) {
    Application->MessageBox("Não foi possível encontrar a classe da Tela!", "Erro", MB_OK | MB_ICONERROR);
    return;
  }
  TCustomForm* f = nullptr;
  try {
    TComponent* c = CreateComponentByClassName(classe, Application);
    f = dynamic_cast<TCustomForm*>(c);
    if (!f) {
      c->Free();
      throw Exception(classe + " não é uma tela");
    }
    f->SetFormStyle(fsStayOnTop);
    f->SetBounds(Left(), Top(), Width(), Height());
    ConfiguraTela(f);
    f->Show();
  } catch (const std::exception& e) {
    if (f) f->Free();
    Application->MessageBox(String("Não foi possível carregar Tela!\n") + e.what(), "Erro", MB_OK | MB_ICONERROR);
  }
}

void TfrmCpoBusca::ConfiguraTela(TCustomForm* form) {
  form->SetColor(clWhite);
  auto fonte = [](TFont& f) {
    f.SetName("Tahoma");
    f.SetColor(RGB(64, 64, 64));
  };
  auto habilita = [](TControl* c) {
    int t = c->Tag;
    c->SetEnabled(t == 1 || t == 2 || t == 5 || t == 7 || t == 10 || t == 11);
  };
  static const char* const simples[] = {"TLabel",      "TEdit",         "TDBEdit",      "TComboBox",
                                        "TDBComboBox", "TMemo",         "TDBMemo",      "TRadioGroup",
                                        "TDBRadioGroup", "TCheckBox",   "TDBCheckBox",  "TDBText",
                                        "TGroupBox",   "TTabSheet",     "TPageControl", "TVXEditGridPesquisa"};
  for (TComponent* c : form->ComponentList()) {
    String cls = c->ClassName();
    auto* ctl = dynamic_cast<TControl*>(c);
    if (!ctl) continue;
    if (cls == "TBitBtn") {
      auto* b = static_cast<TBitBtn*>(c);
      b->Font().SetStyle({});
      fonte(b->Font());
      b->SetSpacing(0);
      b->SetNumGlyphs(1);
      habilita(b);
    } else if (cls == "TSpeedButton" || cls == "TPesquisa") {
      auto* b = static_cast<TSpeedButton*>(c);
      if (b->Width() < 30) b->SetFlat(true);
      fonte(b->Font());
      b->SetSpacing(0);
      b->SetNumGlyphs(1);
      habilita(b);
    } else if (cls == "TVXDBGrid" || cls == "TDBGrid" || cls == "TStringGrid") {
      fonte(ctl->Font());
    } else {
      for (const char* s : simples)
        if (cls == s) fonte(ctl->Font());
    }
  }
  ProcessMessages();
}
