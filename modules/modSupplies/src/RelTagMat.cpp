#include "RelTagMat.h"

#include <algorithm>
#include <cmath>

#include "Funcoes/Digitos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Regras/Consulta.h"
#include "Regras/Etiquetas.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmRelTagMat,
          VX_MEMBERS(EdtCodPro, EdtDescProd, EdtCodFor, EdtNomeFor, EdtCodTag, edtNomeTag, EdtQtdeTag, EdtCol, EdtLote,
                     EdtPesoLiq, EdtPeso, EdtObs, cbGrafica, PqMaterial, PqFornecedor, PqTag, TbmTag, TbmMascara,
                     prReport)
              VX_HANDLERS(FormCreate, FormClose, EdtCodProChange, EdtCodProExit, EdtCodForChange, EdtCodTagChange,
                          EdtColChange, PqFechaPesquisa, BtConfirmarClick, BtImprimirClick, BtLimparClick,
                          BtFecharClick))

namespace {

struct CampoTag {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
const CampoTag kCamposTag[] = {
    {"CODIGO", ftString, 15},  {"DESCRICAO", ftString, 100}, {"DESCRICAO2", ftString, 100}, {"COMPOSICAO", ftString, 80},
    {"COR", ftString, 6},      {"DESCCOR", ftString, 40},    {"BARRA", ftString, 13},       {"QTDE", ftInteger, 0},
    {"DIG_14", ftString, 1},   {"TAG", ftString, 2},         {"DESCTAG", ftString, 30},     {"QTDE_TAG", ftFloat, 0},
    {"OBS", ftString, 100},    {"PESO", ftFloat, 0},         {"PESOUNIT", ftFloat, 0},      {"LOTE", ftString, 15},
    {"CODFOR", ftString, 5},   {"NOMEFOR", ftString, 50},    {"ORDEM", ftInteger, 0},       {"OBS_MAT", ftString, 4000},
    {"PESO_MAT", ftFloat, 0},  {"PESOLIQ", ftFloat, 0}};

}  // namespace

TfmRelTagMat::TfmRelTagMat(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

int TfmRelTagMat::Colunas() const { return std::clamp(int(StrToIntDef(Trim(EdtCol->Text()), 1)), 1, 4); }

void TfmRelTagMat::FormCreate(TObject*) {
  TbmTag->FieldDefs().Add("Cor", ftString, 6);
  TbmTag->FieldDefs().Add("Descricao", ftString, 30);
  TbmTag->FieldDefs().Add("Qtde", ftInteger, 0);
  TbmTag->CreateDataSet();
  EdtCol->SetText(IntToStr(std::clamp(int(StrToIntDef(Trim(Funcoes::BuscaParametro("EXP", 120)), 1)), 1, 4)));
  CriaMascara();
  prReport->AddDataSet("TbmMascara", TbmMascara);
}

void TfmRelTagMat::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TfmRelTagMat::BtFecharClick(TObject*) { Close(); }

void TfmRelTagMat::CriaMascara() {
  TbmMascara->Close();
  TbmMascara->FieldDefs().Clear();
  for (int i = 1; i <= Colunas(); ++i)
    for (const CampoTag& c : kCamposTag) TbmMascara->FieldDefs().Add(c.nome + IntToStr(i), c.tipo, c.tamanho);
  TbmMascara->FieldDefs().Add("IMP", ftString, 1);
  TbmMascara->CreateDataSet();
}

void TfmRelTagMat::EdtColChange(TObject*) {
  if (TbmMascara->FieldDefs().Count() > 0) CriaMascara();
}

void TfmRelTagMat::EdtCodProChange(TObject*) {
  EdtDescProd->SetText(Suprimentos::Descricao("MATERIAL", "DESCRICAO", "CODIGO", EdtCodPro->Text()));
}

void TfmRelTagMat::EdtCodForChange(TObject*) {
  EdtNomeFor->SetText(Suprimentos::Descricao("ENTIDADE", "NOME", "CODCLI", EdtCodFor->Text()));
}

// The tag type: its description, quantity and the number of tags side by side.
void TfmRelTagMat::EdtCodTagChange(TObject*) {
  const String tag = EdtCodTag->Text();
  edtNomeTag->SetText(Suprimentos::Descricao("CADTAG", "DESCRICAO", "CODIGO", tag));
  EdtQtdeTag->SetText(FormatFloat("0.####", Suprimentos::NumeroTexto(Suprimentos::Descricao("CADTAG", "QTDE", "CODIGO", tag))));
  const String colunas = Suprimentos::Descricao("CADTAG", "COLUNAS", "CODIGO", tag);
  if (!Trim(colunas).empty()) EdtCol->SetText(IntToStr(std::clamp(int(StrToIntDef(Trim(colunas), 1)), 1, 4)));
}

// A known material loads its active colours; an unknown one keeps the focus.
void TfmRelTagMat::EdtCodProExit(TObject*) {
  const String material = Trim(EdtCodPro->Text());
  if (material.empty()) return PqMaterial->AbrePesquisa();
  if (!Suprimentos::Usa("MATERIAL", "CODIGO", material)) {
    Application->MessageBox("Material não encontrado.", Caption(), MB_ICONINFORMATION);
    if (EdtCodPro->CanFocus()) SetActiveControl(EdtCodPro);
    return;
  }
  TbmTag->EmptyDataSet();
  for (auto& l : Suprimentos::Abre("SELECT DISTINCT COR FROM " + Funcoes::DBLocal("MAT_ITEN") +
                                       " WHERE CODIGO = :C AND ATIVO = 'S' ORDER BY COR",
                                   {{"C", material}})) {
    const String cor = Suprimentos::Texto(l[0]);
    TbmTag->Append();
    TbmTag->FieldByName("Cor")->SetAsString(cor);
    TbmTag->FieldByName("Descricao")->SetAsString(Suprimentos::Descricao("CADCOR", "DESCRICAO", "COR", cor).substr(0, 30));
    TbmTag->FieldByName("Qtde")->SetAsInteger(0);
    TbmTag->Post();
  }
  TbmTag->SetIndexFieldNames("Descricao");
  TbmTag->First();
}

void TfmRelTagMat::PqFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const String v = Trim(pq->RetornoPesquisa(pq == PqFornecedor ? "CODCLI" : "CODIGO").AsString());
  if (v.empty()) return;
  (pq == PqMaterial ? EdtCodPro : pq == PqFornecedor ? EdtCodFor : EdtCodTag)->SetText(v);
}

void TfmRelTagMat::BtLimparClick(TObject*) {
  TbmTag->EmptyDataSet();
  CriaMascara();
}

// The label table of the run: one tag per unit of each colour, laid out on rows of tags.
void TfmRelTagMat::BtConfirmarClick(TObject* Sender) {
  CriaMascara();
  const String tag = Trim(EdtCodTag->Text());
  if (tag.empty()) {
    Application->MessageBox("Informe o Tipo de tag.", Caption(), MB_ICONINFORMATION);
    return;
  }
  const String material = Trim(EdtCodPro->Text());
  if (TbmTag->State() == dsInsert || TbmTag->State() == dsEdit) TbmTag->Post();
  std::vector<Suprimentos::QtdeCor> cores;
  for (TbmTag->First(); !TbmTag->Eof(); TbmTag->Next())
    cores.push_back({TbmTag->FieldByName("Cor")->AsString(), TbmTag->FieldByName("Qtde")->AsInteger()});
  TbmTag->First();
  const double pesoTotal = Suprimentos::NumeroTexto(EdtPeso->Text());
  const auto etiquetas = Suprimentos::DistribuiEtiquetas(cores, Colunas(), pesoTotal);
  auto mat = Suprimentos::Abre("SELECT DESCRICAO, DESCRICAO2, COMPOSICAO, OBSERVACAO, PESO FROM " +
                                   Funcoes::DBLocal("MATERIAL") + " WHERE CODIGO = :C",
                               {{"C", material}});
  auto m = [&](size_t i) { return mat.empty() ? vcl::Variant() : mat[0][i]; };
  const String descTag = Suprimentos::Descricao("CADTAG", "DESCRICAO", "CODIGO", tag);
  const double qtdeTag = Suprimentos::NumeroTexto(Suprimentos::Descricao("CADTAG", "QTDE", "CODIGO", tag));
  Funcoes::Ocupado(true, Sender, false);
  try {
    for (const auto& e : etiquetas) {
      String barra = Suprimentos::Primeiro("SELECT MAX(BARRA) FROM " + Funcoes::DBLocal("MAT_ITEN") +
                                               " WHERE CODIGO = :C AND COR = :COR",
                                           {{"C", material}, {"COR", e.Cor}});
      if (Trim(barra).empty()) barra = Funcoes::Gera_EAN13(material, e.Cor, "0", "M");
      if (e.Coluna == 1)
        TbmMascara->Append();
      else {
        TbmMascara->Last();
        TbmMascara->Edit();
      }
      const String n = IntToStr(e.Coluna);
      auto f = [&](const char* nome) { return TbmMascara->FieldByName(nome + n); };
      f("CODIGO")->SetAsString(material);
      f("DESCRICAO")->SetAsString(Suprimentos::Texto(m(0)).substr(0, 100));
      f("DESCRICAO2")->SetAsString(Suprimentos::Texto(m(1)).substr(0, 100));
      f("COMPOSICAO")->SetAsString(Suprimentos::Texto(m(2)).substr(0, 80));
      f("COR")->SetAsString(e.Cor);
      f("DESCCOR")->SetAsString(Suprimentos::Descricao("CADCOR", "DESCRICAO", "COR", e.Cor).substr(0, 40));
      f("BARRA")->SetAsString(Trim(barra).substr(0, 13));
      f("QTDE")->SetAsInteger(1);
      f("DIG_14")->SetAsString(Funcoes::DigitoEAN14(tag + Trim(barra)).substr(0, 1));
      f("TAG")->SetAsString(tag);
      f("DESCTAG")->SetAsString(descTag);
      f("QTDE_TAG")->SetAsFloat(qtdeTag);
      f("OBS")->SetAsString(EdtObs->Text().substr(0, 100));
      f("PESO")->SetAsFloat(pesoTotal);
      f("PESOUNIT")->SetAsFloat(e.PesoUnit);
      f("LOTE")->SetAsString(EdtLote->Text().substr(0, 15));
      f("CODFOR")->SetAsString(Trim(EdtCodFor->Text()).substr(0, 5));
      f("NOMEFOR")->SetAsString(EdtNomeFor->Text().substr(0, 50));
      f("ORDEM")->SetAsInteger(e.Ordem);
      f("OBS_MAT")->SetAsString(Suprimentos::Texto(m(3)).substr(0, 4000));
      f("PESO_MAT")->SetAsFloat(Suprimentos::Numero(m(4)));
      f("PESOLIQ")->SetAsFloat(Suprimentos::NumeroTexto(EdtPesoLiq->Text()));
      TbmMascara->FieldByName("IMP")->SetAsString("S");
      TbmMascara->Post();
    }
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Application->ShowException(e);
    return;
  }
  Funcoes::Ocupado(false);
  TbmMascara->First();
}

// The graphic template of the tag type, or its text template shown, or written to the label file
// for the printing program named in the settings.
void TfmRelTagMat::BtImprimirClick(TObject*) {
  const String nome = "WTagMat" + Trim(EdtCodTag->Text());
  if (cbGrafica->Checked()) {
    Funcoes::Chama_RelatorioWin(prReport, nome, true, this, "", false, "", false, false, false, false);
    return;
  }
  if (!prTxReport) {
    prTxReport = new TprTxReport(this);
    prTxReport->AddDataSet("TbmMascara", TbmMascara);
  }
  const String texto = "T" + nome.substr(1);
  String arquivo;
  if (!Funcoes::LocalizaTemplate(texto, arquivo)) return Funcoes::AvisaTemplateAusente(texto);
  try {
    prTxReport->LoadTemplateFromFile(arquivo);
    prTxReport->PrepareReport();
    if (!Suprimentos::ImprimeEtiquetasTexto(prTxReport->ExportText()))
      Application->MessageBox("Não foi possível executar o programa de impressão de etiquetas.", Caption(),
                              MB_ICONINFORMATION);
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}
