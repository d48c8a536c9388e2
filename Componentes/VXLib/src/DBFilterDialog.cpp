#include "DBFilterDialog.h"

#include "VXDBFilterDialog.h"
#include "VXDBGrid.h"
#include "vcl/uidriver.h"

using namespace vcl;

const char* const TFmDBFilterDialog::Operadores[10] = {"Igual",          "Diferente", "Contém",         "Não contém",
                                                       "Começa com",     "Termina com", "Maior ou igual", "Maior",
                                                       "Menor ou igual", "Menor"};

namespace {

bool CampoTexto(TFieldType t) {
  return t == ftString || t == ftWideString || t == ftMemo || t == ftWideMemo || t == ftBlob || t == ftOraClob ||
         t == ftFixedChar || t == ftFmtMemo;
}
bool CampoDataTipo(TFieldType t) { return t == ftDate || t == ftDateTime || t == ftTimeStamp; }
bool CampoNumero(TFieldType t) {
  return t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint || t == ftFloat || t == ftCurrency ||
         t == ftBCD || t == ftFMTBcd || t == ftAutoInc;
}

void DefineCampos(TClientDataSet* t) {
  t->FieldDefs().Add("CONDICAO", ftString, 2);
  t->FieldDefs().Add("COLUNA", ftString, 30);
  t->FieldDefs().Add("OPERADOR", ftInteger);
  t->FieldDefs().Add("VALOR", ftString, 100);
  t->FieldDefs().Add("FIELDNAME", ftString, 30);
  t->CreateDataSet();
}

}  // namespace

TFmDBFilterDialog::TFmDBFilterDialog(TComponent* AOwner) : TForm(AOwner) {
  SetName("FmDBFilterDialog");
  SetCaption("Filtrar dados");
  SetBounds(0, 0, 576, 192);
  SetPosition(poScreenCenter);
  SetBorderIcons({biSystemMenu, biMaximize});
  SetKeyPreview(true);
  Panel1 = new TPanel(this);
  Panel1->SetParent(this);
  Panel1->SetAlign(alBottom);
  Panel1->SetHeight(31);
  BitBtn2 = new TBitBtn(this);
  BitBtn2->SetName("BitBtn2");
  BitBtn2->SetParent(Panel1);
  BitBtn2->SetBounds(440, 2, 54, 27);
  BitBtn2->SetHint("Confirmar Consulta");
  BitBtn2->OnClick = [this](TObject*) { BitBtn2Click(); };
  BitBtn3 = new TBitBtn(this);
  BitBtn3->SetName("BitBtn3");
  BitBtn3->SetParent(Panel1);
  BitBtn3->SetBounds(500, 2, 54, 27);
  BitBtn3->SetHint("Cancelar Consulta");
  BitBtn3->OnClick = [this](TObject*) { BitBtn3Click(); };
  DBCtrlGrid1 = new TScrollBox(this);
  DBCtrlGrid1->SetParent(this);
  DBCtrlGrid1->SetAlign(alClient);
  DBCtrlGrid1->SetColor(clWhite);
  CbCondicao = new TComboBox(this);
  CbCondicao->SetParent(DBCtrlGrid1);
  CbCondicao->SetStyle(csDropDownList);
  CbCondicao->Items().Add("E");
  CbCondicao->Items().Add("Ou");
  CbColuna = new TComboBox(this);
  CbColuna->SetParent(DBCtrlGrid1);
  CbColuna->SetStyle(csDropDownList);
  CbOperador = new TComboBox(this);
  CbOperador->SetParent(DBCtrlGrid1);
  CbOperador->SetStyle(csDropDownList);
  for (const char* o : Operadores) CbOperador->Items().Add(o);
  EdValor = new TEdit(this);
  EdValor->SetParent(DBCtrlGrid1);
  Image1 = new TImage(this);
  Image1->SetParent(DBCtrlGrid1);
  Image1->SetCursor(crHandPoint);
  Image1->OnClick = [this](TObject*) { Image1Click(); };
  Image2 = new TImage(this);
  Image2->SetParent(DBCtrlGrid1);
  Image2->SetCursor(crHandPoint);
  Image2->OnClick = [this](TObject*) { Image2Click(); };

  TbColunas = new TClientDataSet(this);
  DefineCampos(TbColunas);
  TbOri = new TClientDataSet(this);
  DefineCampos(TbOri);
  DsColunas = new TDataSource(this);
  DsColunas->SetDataSet(TbColunas);
  TField* op = TbColunas->FieldByName("OPERADOR");
  op->OnGetText = [](TField* f, String& text, bool) {
    int64_t n = f->IsNull() ? -1 : f->Value().AsInteger();
    text = n >= 0 && n <= 9 ? String(Operadores[n]) : String();
  };
  op->OnSetText = [](TField* f, const String& text) {
    for (int i = 0; i < 10; ++i)
      if (text == Operadores[i]) f->SetAsInteger(i);
  };
  TbColunas->BeforeInsert = [this](TDataSet* ds) {
    if (ds->RecordCount() >= 3) ds->Delete();  // never more than three
  };
  TbColunas->OnNewRecord = [](TDataSet* ds) {
    ds->FieldByName("CONDICAO")->SetAsString("E");
    ds->FieldByName("OPERADOR")->SetAsInteger(0);
  };
  TbColunas->BeforePost = [this](TDataSet* ds) {
    int i = CbColuna->Items().IndexOf(ds->FieldByName("COLUNA")->AsString());
    if (i >= 0 && i < int(oListColumns.size())) ds->FieldByName("FIELDNAME")->SetAsString(oListColumns[size_t(i)]);
  };
  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [this](TObject*, TCloseAction& a) {
    if (!confirmado_) CopiaCondicoes(TbOri, TbColunas);
    confirmado_ = false;
    a = caHide;
  };
  OnKeyPress = [this](TObject*, char32_t& k) {
    if (k == 27) {
      k = 0;
      BitBtn3Click();
    }
  };
}

TFmDBFilterDialog::~TFmDBFilterDialog() = default;

void TFmDBFilterDialog::CopiaCondicoes(TClientDataSet* de, TClientDataSet* para) {
  auto before = para->BeforeInsert;
  para->BeforeInsert = nullptr;
  para->EmptyDataSet();
  de->First();
  while (!de->Eof()) {
    TRecordValues v;
    for (TField* f : de->Fields().List()) v.push_back(f->Value());
    para->AppendRecordValues(v);
    de->Next();
  }
  para->BeforeInsert = before;
  para->First();
}

void TFmDBFilterDialog::FormShow() {
  CopiaCondicoes(TbColunas, TbOri);
  TVXDBGrid* g = oDBFilter ? oDBFilter->DBGrid() : nullptr;
  if (CbColuna->Items().Count() == 0 && g) {
    oListColumns.clear();
    for (int i = 0; i < g->Columns().Count(); ++i) {
      oListColumns.push_back(g->Columns()[i]->FieldName());
      CbColuna->Items().Add(g->Columns()[i]->Title().Caption());
    }
  }
  TbColunas->First();
  SetHeight(Height() - 10);
  SetHeight(Height() + 10);
}

void TFmDBFilterDialog::Image1Click() {
  if (TbColunas->RecordCount() >= 3) return;
  TbColunas->Append();
  TbColunas->Post();
}

void TFmDBFilterDialog::Image2Click() {
  if (TbColunas->IsEmpty()) return;
  TbColunas->Delete();
  if (!TbColunas->IsEmpty() && TbColunas->RecNo() == 1) {
    TbColunas->Edit();
    TbColunas->FieldByName("CONDICAO")->SetAsString("E");
    TbColunas->Post();
  }
}

void TFmDBFilterDialog::SetCondicao(const String& condicao, const String& coluna, const String& operador,
                                    const String& valor) {
  if (TbColunas->IsEmpty()) Image1Click();
  TbColunas->Edit();
  if (TbColunas->RecNo() > 1 && (condicao == "E" || condicao == "Ou"))
    TbColunas->FieldByName("CONDICAO")->SetAsString(condicao);
  if (CbColuna->Items().IndexOf(coluna) >= 0) TbColunas->FieldByName("COLUNA")->SetAsString(coluna);
  TbColunas->FieldByName("OPERADOR")->SetText(operador);
  TbColunas->FieldByName("VALOR")->SetAsString(valor);
  TbColunas->Post();
}

void TFmDBFilterDialog::BitBtn2Click() {
  TVXDBGrid* g = oDBFilter ? oDBFilter->DBGrid() : nullptr;
  TDataSet* ds = g ? g->DataSet() : nullptr;
  if (!ds) return;
  if (TbColunas->State() == dsEdit || TbColunas->State() == dsInsert) TbColunas->Post();
  String o = Trim(ds->Filter()).empty() ? String("(1=1)") : ds->Filter();
  size_t m = o.find("AND (3=3)");
  if (m != String::npos) o = o.substr(0, m);
  sFiltrosOriginais = o;

  struct Cond {
    String join, field;
    int op;
    String valor;
  };
  std::vector<Cond> conds;
  TbColunas->First();
  while (!TbColunas->Eof()) {
    if (!TbColunas->FieldByName("COLUNA")->AsString().empty() && !TbColunas->FieldByName("OPERADOR")->IsNull())
      conds.push_back({TbColunas->FieldByName("CONDICAO")->AsString(), TbColunas->FieldByName("FIELDNAME")->AsString(),
                       int(TbColunas->FieldByName("OPERADOR")->AsInteger()), TbColunas->FieldByName("VALOR")->AsString()});
    TbColunas->Next();
  }
  // Validation first: nothing is applied when a condition is refused.
  for (const Cond& c : conds) {
    TField* f = ds->FieldByName(c.field);
    TFieldType t = f->DataType();
    const char* erro = nullptr;
    const char* tipo = nullptr;
    if (CampoDataTipo(t)) {
      TDateTime d;
      if (!TryStrToDateTime(c.valor, d)) erro = "Data inválida.";
      else if (c.op >= 2 && c.op <= 5) tipo = "Data.";
    } else if (CampoNumero(t)) {
      double d;
      if (!TryStrToFloat(c.valor, d)) erro = "Valor inválido.";
      else if (c.op >= 2 && c.op <= 5) tipo = "Numéricos.";
    }
    if (tipo)
      Application->MessageBox(String("Operador inválido.\r\nOperadores \"Contém\", \"Não contém\", \"Começa com\" e "
                                     "\"Termina com\" inválidos para campos ") +
                                  (CampoDataTipo(t) ? "do tipo Data." : "Numéricos."),
                              Caption(), MB_OK | MB_ICONINFORMATION);
    if (erro) Application->MessageBox(erro, Caption(), MB_OK | MB_ICONINFORMATION);
    if (erro || tipo) return;
  }
  String d;
  oDBFilter->Campos().Clear();
  bool first = true;
  for (const Cond& c : conds) {
    TField* f = ds->FieldByName(c.field);
    bool texto = CampoTexto(f->DataType());
    String v = c.valor;
    if (c.op == 2 || c.op == 3) v = "%" + v + "%";
    else if (c.op == 4) v = v + "%";
    else if (c.op == 5) v = "%" + v;
    String r = QuotedStr(v);
    String l = c.field;
    if (texto) {
      l = "UPPER(" + l + ")";
      r = "UPPER(" + r + ")";
    }
    static const char* const ops[] = {" = ", " <> ", " LIKE ", " LIKE ", " LIKE ", " LIKE ", " >= ", " > ", " <= ", " < "};
    String cond = c.op == 3 ? " (NOT " + l + " LIKE " + r + ")" : " (" + l + ops[c.op] + r + ")";
    String join = first ? String() : (c.join == "Ou" ? String("OR") : String("AND"));
    d += " " + join + cond;
    first = false;
    oDBFilter->Campos().Add("*" + c.field + "*");
  }
  if (!Trim(d).empty()) {
    String filtro = StringReplace(o + " AND (3=3) AND " + d, ") OR (", " OR ");
    ds->SetFilter(filtro);
    oDBFilter->Colunas = filtro;
  } else {
    ds->SetFilter(o);
  }
  ds->SetFiltered(true);
  ds->Next();
  ds->First();
  confirmado_ = true;
  SetModalResult(mrOk);
}

void TFmDBFilterDialog::BitBtn3Click() {
  CopiaCondicoes(TbOri, TbColunas);
  SetModalResult(mrCancel);
}
