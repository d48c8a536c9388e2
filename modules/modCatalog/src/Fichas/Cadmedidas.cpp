#include "Fichas/Cadmedidas.h"

#include "Fichas/Medidas.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Fichas;

VX_LAYOUT(TFmCadMedidas,
          VX_MEMBERS(EdtCodigo, EdtDescricao, EdtTipo, CbParte, DBGrid1, tbMed, PageControl1, TabMedidas, TabImagem,
                     Image1, PopupMenu1, Graduao1, BitBtn1, btDuplicar, btImportar, BtFechar, PqMed, PqParte)
              VX_HANDLERS(FormCreate, FormClose, EdtCodigoChange, EdtCodigoExit, CbParteChange, DBGrid1KeyDown,
                          DBGrid1ColEnter, PqMedFechaPesquisa, PqParteFechaPesquisa, Graduao1Click, PageControl1Change,
                          BitBtn1Click, btDuplicarClick, btImportarClick, BtFecharClick))

namespace {
constexpr int kLinha = 4;  // the size columns start here
String Campo(TDataSet* d, const char* nome) { return Trim(d->FieldByName(nome)->AsString()); }
}  // namespace

TFmCadMedidas::TFmCadMedidas(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

String TFmCadMedidas::Produto() const { return Trim(EdtCodigo->Text()); }
String TFmCadMedidas::Chave() const { return Trim(EdtTipo->Text()) == "PROTOTIPO" ? "PROTOTIPO" : "CODIGO"; }

int TFmCadMedidas::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TFmCadMedidas::FormCreate(TObject*) {
  EdtTipo->SetText("CODIGO");
  tbMed->AfterInsert = [this](TDataSet* d) {
    if (CbParte->ItemIndex() > 0) d->FieldByName("Parte")->SetAsString(Copy(CbParte->Text(), 1, 2));
  };
}

void TFmCadMedidas::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TFmCadMedidas::BtFecharClick(TObject*) { Close(); }

void TFmCadMedidas::EdtCodigoChange(TObject*) {
  EdtDescricao->SetText(
      Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", Produto()}}));
}

void TFmCadMedidas::EdtCodigoExit(TObject*) {
  if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE " + Chave() + " = :C", {{"C", Produto()}})) {
    Grade_Medidas("");
  } else {
    Mensagem("Produto inválido.", MB_OK | MB_ICONINFORMATION);
    if (EdtCodigo->CanFocus()) EdtCodigo->SetFocus();
  }
}

void TFmCadMedidas::CarregaPartes() {
  CbParte->Items().Clear();
  CbParte->Items().Add("TODAS");
  for (auto& l : Abre("SELECT DISTINCT M.PARTE, T.DESCRICAO FROM " + Funcoes::DBLocal("PCP_MEDIDAS") + " M LEFT JOIN " +
                          Funcoes::DBLocal("TIPO_APL") + " T ON (T.CODIGO = M.PARTE) WHERE M.CODIGO = :P ORDER BY 1",
                      {{"P", Produto()}}))
    CbParte->Items().Add(Trim(Texto(l[0])) + " - " + Trim(Texto(l[1])));
  CbParte->SetItemIndex(0);
}

void TFmCadMedidas::CbParteChange(TObject*) {
  if (!tbMed->Active()) return;
  if (CbParte->ItemIndex() > 0) {
    tbMed->SetFilter("PARTE = '" + StringReplace(Copy(CbParte->Text(), 1, 2), "'", "''") + "'");
    tbMed->SetFiltered(true);
  } else {
    tbMed->SetFiltered(false);
  }
}

void TFmCadMedidas::Grade_Medidas(const String& Origem) {
  CarregaPartes();
  const String faixa = Primeiro("SELECT FAIXA FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE " + Chave() + " = :C",
                                {{"C", Origem.empty() ? Produto() : Origem}});
  tamanhos_ = TamanhosDaFaixa(Trim(faixa));
  tbMed->Close();
  tbMed->SetFiltered(false);
  tbMed->FieldDefs().Clear();
  tbMed->Fields().Clear();
  tbMed->FieldDefs().Add("Parte", ftString, 2);
  tbMed->FieldDefs().Add("Abrev", ftString, 5);
  tbMed->FieldDefs().Add("Descricoes", ftString, 100);
  tbMed->FieldDefs().Add("Tolerancia", ftFloat);
  for (auto& t : tamanhos_) tbMed->FieldDefs().Add("Tam_" + t, ftFloat);
  tbMed->CreateDataSet();
  for (auto& l : LeMedidas(Produto(), tamanhos_)) {
    tbMed->Append();
    tbMed->FieldByName("Parte")->SetAsString(l.Parte);
    tbMed->FieldByName("Abrev")->SetAsString(l.Abrev);
    tbMed->FieldByName("Descricoes")->SetAsString(l.Descricao);
    tbMed->FieldByName("Tolerancia")->SetAsFloat(l.Tolerancia);
    for (size_t i = 0; i < l.Medidas.size(); ++i) tbMed->Fields().Fields(kLinha + int(i))->SetAsFloat(l.Medidas[i]);
    tbMed->Post();
  }
  tbMed->First();
}

void TFmCadMedidas::Edita() {
  if (tbMed->State() == dsEdit || tbMed->State() == dsInsert) tbMed->Post();
  tbMed->Edit();
}

void TFmCadMedidas::GravaGraduacao(int Coluna, double Passo) {
  Edita();
  std::vector<double> medidas;
  for (int i = kLinha; i < tbMed->FieldCount(); ++i) medidas.push_back(tbMed->Fields().Fields(i)->AsFloat());
  if (Coluna < kLinha) return;
  Gradua(medidas, size_t(Coluna - kLinha), Passo);
  for (size_t i = 0; i < medidas.size(); ++i) tbMed->Fields().Fields(kLinha + int(i))->SetAsFloat(medidas[i]);
}

void TFmCadMedidas::Graduao1Click(TObject*) {
  TField* f = DBGrid1->SelectedField();
  if (!f || f->Index() < kLinha) return;
  String passo;
  if (!InputQuery("Gradução de Medida", "Informe a graduação:", passo)) return;
  GravaGraduacao(f->Index(), StrToFloatDef(Trim(passo), 0));
}

void TFmCadMedidas::DBGrid1ColEnter(TObject*) {
  TField* f = DBGrid1->SelectedField();
  DBGrid1->SetPopupMenu(f && f->Index() >= kLinha ? PopupMenu1 : nullptr);
}

void TFmCadMedidas::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid1->SelectedField();
  if (!f || !tbMed->Active()) return;
  if (Key == VK_F4) {
    if (tbMed->State() != dsEdit && tbMed->State() != dsInsert) tbMed->Edit();
    if (f->FieldName() == "Parte")
      PqParte->AbrePesquisa();
    else
      PqMed->AbrePesquisa();
  } else if (Key == VK_ADD && f->Index() >= kLinha) {
    Key = 0;
    Graduao1Click(Graduao1);
  } else if (Key == VK_TAB && f->FieldName() == "Abrev") {
    DBGrid1->SetEditorMode(false);
    Edita();
    const String d = Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("MEDIDAS") + " WHERE CODIGO = :C",
                              {{"C", Campo(tbMed, "Abrev")}});
    if (!d.empty()) tbMed->FieldByName("Descricoes")->SetAsString(d);
  }
}

void TFmCadMedidas::PqMedFechaPesquisa(TObject*) {
  if (tbMed->State() != dsEdit && tbMed->State() != dsInsert) tbMed->Edit();
  tbMed->FieldByName("Abrev")->SetAsString(Trim(PqMed->RetornoPesquisa("CODIGO").AsString()));
  tbMed->FieldByName("Descricoes")->SetAsString(Trim(PqMed->RetornoPesquisa("DESCRICAO").AsString()));
}

void TFmCadMedidas::PqParteFechaPesquisa(TObject*) {
  if (tbMed->State() != dsEdit && tbMed->State() != dsInsert) tbMed->Edit();
  tbMed->FieldByName("Parte")->SetAsString(Trim(PqParte->RetornoPesquisa("CODIGO").AsString()));
}

void TFmCadMedidas::PageControl1Change(TObject*) {
  if (PageControl1->ActivePage() != TabImagem) return;
  try {
    Image1->Picture().LoadFromFile(Funcoes::BuscaArquivo(Produto(), "", Funcoes::tpMedida));
  } catch (const std::exception&) {
    // no picture of the chart and no default picture: the page stays empty
  }
}

void TFmCadMedidas::BitBtn1Click(TObject*) {
  if (!tbMed->Active()) return;
  CbParte->SetItemIndex(0);
  tbMed->SetFiltered(false);
  if (tbMed->State() == dsEdit || tbMed->State() == dsInsert) tbMed->Post();
  std::vector<LinhaMedida> linhas;
  for (tbMed->First(); !tbMed->Eof(); tbMed->Next()) {
    LinhaMedida l{Campo(tbMed, "Parte"),
                  Campo(tbMed, "Abrev"),
                  Campo(tbMed, "Descricoes"),
                  tbMed->FieldByName("Tolerancia")->AsFloat(),
                  {}};
    for (int i = kLinha; i < tbMed->FieldCount(); ++i) l.Medidas.push_back(tbMed->Fields().Fields(i)->AsFloat());
    linhas.push_back(std::move(l));
  }
  try {
    GravaMedidas(Produto(), tamanhos_, linhas);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);  // the lines stay on the screen
    return;
  }
  Grade_Medidas("");
}

void TFmCadMedidas::btDuplicarClick(TObject*) {
  CbParte->SetItemIndex(0);
  CbParteChange(CbParte);
  String destino;
  if (!InputQuery("Duplicação de Medidas", "Produto", destino)) return;
  destino = Trim(destino);
  if (!TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE " + Chave() + " = :C", {{"C", destino}})) {
    Mensagem("Produto não cadastrado.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (destino == Produto()) {
    Mensagem("Escolha um produto diferente do atual.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // A target with a chart of its own is replaced only when the user says so: rows are never doubled.
  if (TemMedidas(destino) && Mensagem("O produto " + destino + " já possui tabela de medidas. Deseja substituí-la?",
                                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  try {
    DuplicaMedidas(Produto(), destino);
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);
    return;
  }
  Mensagem("Tabela de Medidas Duplicada com Sucesso.", MB_OK | MB_ICONINFORMATION);
}

void TFmCadMedidas::btImportarClick(TObject*) {
  CbParte->SetItemIndex(0);
  CbParteChange(CbParte);
  String origem;
  if (!InputQuery("Importação de Medidas", "Produto", origem)) return;
  origem = Trim(origem);
  if (!TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE " + Chave() + " = :C", {{"C", origem}})) {
    Mensagem("Produto não cadastrado.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const String atual = Produto();
  EdtCodigo->SetText(origem);
  Grade_Medidas(atual);
  EdtCodigo->SetText(atual);
  Mensagem("Tabela de Medidas Importada com Sucesso.", MB_OK | MB_ICONINFORMATION);
}
