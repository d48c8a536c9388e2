#include "Metsubstmat.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Regras/Consulta.h"
#include "Regras/SubstituiMaterial.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TFmMetSubstMat,
          VX_MEMBERS(PageControl1, TabSheet1, TabSheet2, EdtCodMat1, EdtDescMat1, EdtCodMat, EdtDescMat, EdtCodPro,
                     EdtMatOrigem, EdtDescMatOrigem, EdtCorOrigem, EdtDesCorOrigem, EdtMatDestino, EdtDescMatDestino,
                     EdtCorDestino, EdtDescCorDestino, EdtColecao, EdtDescColecao, PqMaterial1, PqMaterial, PqProduto,
                     PqMatOrigem, PqCorOrigem, PqMatDestino, PqCorDestino, PqColecao, cbMatAtivo, CbSubstOC,
                     tbConsTextil, QryConsulta, TIDBGrid1, TIDBGrid2)
              VX_HANDLERS(FormCreate, FormClose, PageControl1Changing, BitBtn5Click, BitBtn1Click, BitBtn4Click,
                          PqProdutoFechaPesquisa, PqFechaPesquisa, btnConsultaClick, BtnConfirmarClick,
                          DescricaoChange, EdtMatOrigemExit, EdtCorOrigemExit, BitBtn2Click))

TFmMetSubstMat::TFmMetSubstMat(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

int TFmMetSubstMat::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TFmMetSubstMat::Foca(TWinControl* c) {
  if (c && c->CanFocus()) SetActiveControl(c);
}

void TFmMetSubstMat::FormCreate(TObject*) {
  tbConsTextil->FieldDefs().Add("Sel", ftString, 1);
  tbConsTextil->FieldDefs().Add("Produto", ftString, 15);
  tbConsTextil->FieldDefs().Add("Descricao", ftString, 100);
  tbConsTextil->FieldDefs().Add("Codigo2", ftString, 15);
  tbConsTextil->FieldDefs().Add("Unidade", ftString, 3);
  tbConsTextil->CreateDataSet();
  // Only the chosen page is shown (a hidden tab here hides its page as well).
  const bool metal = Funcoes::BuscaParametro("PRO", 200) == "M";
  PageControl1->SetActivePage(metal ? TabSheet1 : TabSheet2);
  (metal ? TabSheet2 : TabSheet1)->SetTabVisible(false);
}

void TFmMetSubstMat::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFmMetSubstMat::PageControl1Changing(TObject*, bool& AllowChange) { AllowChange = false; }

void TFmMetSubstMat::BitBtn2Click(TObject*) { Close(); }

// Each code edit shows its description.
void TFmMetSubstMat::DescricaoChange(TObject* Sender) {
  struct Par {
    TEdit *codigo, *descricao;
    const char *raiz, *chave;
  } const pares[] = {{EdtCodMat1, EdtDescMat1, "MATERIAL", "CODIGO"},       {EdtCodMat, EdtDescMat, "MATERIAL", "CODIGO"},
                     {EdtMatOrigem, EdtDescMatOrigem, "MATERIAL", "CODIGO"}, {EdtMatDestino, EdtDescMatDestino, "MATERIAL", "CODIGO"},
                     {EdtCorOrigem, EdtDesCorOrigem, "CADCOR", "COR"},       {EdtCorDestino, EdtDescCorDestino, "CADCOR", "COR"},
                     {EdtColecao, EdtDescColecao, "COLECAO", "CODIGO"}};
  for (const Par& p : pares)
    if (p.codigo == Sender)
      p.descricao->SetText(Suprimentos::Descricao(p.raiz, "DESCRICAO", p.chave, p.codigo->Text()));
}

// A chosen row of a search: its key into the edit it serves.
void TFmMetSubstMat::PqFechaPesquisa(TObject* Sender) {
  struct Alvo {
    TPesquisa* pq;
    TEdit* edit;
    const char* chave;
    bool foca;
  } const alvos[] = {{PqMaterial1, EdtCodMat1, "CODIGO", false},  {PqMaterial, EdtCodMat, "CODIGO", false},
                     {PqMatOrigem, EdtMatOrigem, "CODIGO", true}, {PqMatDestino, EdtMatDestino, "CODIGO", true},
                     {PqCorOrigem, EdtCorOrigem, "COR", true},    {PqCorDestino, EdtCorDestino, "COR", true},
                     {PqColecao, EdtColecao, "CODIGO", false}};
  for (const Alvo& a : alvos) {
    if (a.pq != Sender) continue;
    const String v = Trim(a.pq->RetornoPesquisa(a.chave).AsString());
    if (v.empty()) return;
    a.edit->SetText(v);
    if (a.foca) Foca(a.edit);
  }
}

void TFmMetSubstMat::PqProdutoFechaPesquisa(TObject*) {
  const String v = Trim(PqProduto->RetornoPesquisa("CODIGO").AsString());
  if (v.empty()) return;
  EdtCodPro->SetText(Trim(EdtCodPro->Text()).empty() ? Funcoes::Aspas(v) : EdtCodPro->Text() + "," + Funcoes::Aspas(v));
}

void TFmMetSubstMat::BitBtn4Click(TObject*) { EdtCodPro->SetText(""); }

// A material of the textile page must exist; its colour search then lists only its stock colours.
void TFmMetSubstMat::EdtMatOrigemExit(TObject* Sender) {
  auto* ed = dynamic_cast<TEdit*>(Sender);
  if (!ed || Trim(ed->Text()).empty()) return;
  TPesquisa* cores = ed == EdtMatOrigem ? PqCorOrigem : PqCorDestino;
  if (Suprimentos::Usa("MATERIAL", "CODIGO", Trim(ed->Text()))) {
    cores->Filtro().Clear();
    cores->Filtro().Add("COR IN (SELECT MATI.COR FROM " + Funcoes::DBLocal("MAT_ITEN") + " MATI ");
    cores->Filtro().Add("WHERE MATI.CODIGO = " + Funcoes::TextoSQL(Trim(ed->Text())) + ") ");
    return;
  }
  Mensagem("Material Inválido.", MB_ICONINFORMATION);
  Foca(ed);
}

// A colour the material has no stock item of is told (the typed colour stays).
void TFmMetSubstMat::EdtCorOrigemExit(TObject* Sender) {
  auto* ed = dynamic_cast<TEdit*>(Sender);
  if (!ed || ed->Text().empty()) return;
  const String material = Trim((ed == EdtCorOrigem ? EdtMatOrigem : EdtMatDestino)->Text());
  if (Suprimentos::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("MAT_ITEN") + " WHERE CODIGO = :M AND COR = :C",
                            {{"M", material}, {"C", ed->Text()}}))
    return;
  Mensagem(Suprimentos::Usa("CADCOR", "COR", ed->Text()) ? "Cor não cadastrada para este Material." : "Cor Inválida.",
           MB_ICONINFORMATION);
  Foca(ed);
}

// ---------------------------------------------------------------- metalwork
void TFmMetSubstMat::BitBtn5Click(TObject*) {
  String s = "SELECT PCPFT.CODIGO AS PRODUTO, PRODUTO.DESCRICAO AS DESC_PRODUTO, PCPFT.CODIGO2 AS MATERIAL, "
             "MATERIAL.DESCRICAO AS DESC_MATERIAL FROM " + Funcoes::DBLocal("PCPFT") + " PCPFT LEFT JOIN " +
             Funcoes::DBLocal("PRODUTO") + " PRODUTO ON (PCPFT.CODIGO = PRODUTO.CODIGO) LEFT JOIN " +
             Funcoes::DBLocal("MATERIAL") + " MATERIAL ON (PCPFT.CODIGO2 = MATERIAL.CODIGO) WHERE PCPFT.TIPO = 'M' ";
  Suprimentos::Parametros p;
  if (!Trim(EdtCodMat1->Text()).empty()) {
    s += "AND PCPFT.CODIGO2 = :ORIGEM ";
    p.emplace_back("ORIGEM", Trim(EdtCodMat1->Text()));
  }
  s += Suprimentos::CondicaoEm("PCPFT.CODIGO", "P", Suprimentos::CodigosDaLista(EdtCodPro->Text()), p);
  QryConsulta->Close();
  QryConsulta->SQL().SetText(s + "ORDER BY PCPFT.CODIGO, PCPFT.CODIGO2");
  for (auto& [nome, valor] : p) QryConsulta->ParamByName(nome)->Value = valor;
  QryConsulta->Open();
}

// The metalwork substitution: the right to change materials and a confirmation first, then all of it
// in one operation.
void TFmMetSubstMat::BitBtn1Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Suprimentos::SubstituicaoMetal s;
  s.Origem = Trim(EdtCodMat1->Text());
  s.Destino = Trim(EdtCodMat->Text());
  if (s.Origem.empty()) {
    Mensagem("Material de origem inválido.", MB_ICONINFORMATION);
    return Foca(EdtCodMat1);
  }
  if (s.Destino.empty()) {
    Mensagem("Material de destino inválido.", MB_ICONINFORMATION);
    return Foca(EdtCodMat);
  }
  if (Mensagem("Este procedimento irá substituir o material de origem pelo material de destino nas fichas técnicas "
               "dos produtos. Deseja continuar?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  s.DescDestino = EdtDescMat->Text();
  s.Produtos = Suprimentos::CodigosDaLista(EdtCodPro->Text());
  s.OrdemCompra = CbSubstOC->Checked();
  s.Inativa = cbMatAtivo->Checked();
  try {
    Suprimentos::SubstituiMetal(s);
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Mensagem("Processo Concluído.", MB_ICONINFORMATION);
}

// ---------------------------------------------------------------- textile
void TFmMetSubstMat::btnConsultaClick(TObject*) {
  const String origem = Trim(EdtMatOrigem->Text());
  if (origem.empty()) {
    Mensagem("Material Origem Inválido.", MB_ICONINFORMATION);
    return Foca(EdtMatOrigem);
  }
  String s = "SELECT DISTINCT P.CODIGO, P.DESCRICAO, P.CODIGO2, P.UNIDADE FROM " + Funcoes::DBLocal("PCPFT2") +
             " F INNER JOIN " + Funcoes::DBLocal("PRODUTO") +
             " P ON (F.CODIGO = P.CODIGO) WHERE F.INSUMO = :ORIGEM AND (P.ATIVO IS NULL OR P.ATIVO <> 'N') AND "
             "F.TIPO = 'M' ";
  Suprimentos::Parametros p{{"ORIGEM", origem}};
  if (!Trim(EdtColecao->Text()).empty()) {
    s += "AND P.COLECAO = :COLECAO ";
    p.emplace_back("COLECAO", Trim(EdtColecao->Text()));
  }
  if (!Trim(EdtCorOrigem->Text()).empty()) {
    s += "AND EXISTS (SELECT 1 FROM " + Funcoes::DBLocal("PCPFT3") +
         " F3 WHERE F3.CODIGO = F.CODIGO AND F3.INSUMO = F.INSUMO AND F3.COR_I = :COR) ";
    p.emplace_back("COR", Trim(EdtCorOrigem->Text()));
  }
  tbConsTextil->EmptyDataSet();
  for (auto& l : Suprimentos::Abre(s + "ORDER BY P.CODIGO", p)) {
    tbConsTextil->Append();
    tbConsTextil->FieldByName("Sel")->SetAsString("N");
    tbConsTextil->FieldByName("Produto")->SetAsString(Suprimentos::Texto(l[0]));
    tbConsTextil->FieldByName("Descricao")->SetAsString(Suprimentos::Texto(l[1]).substr(0, 100));
    tbConsTextil->FieldByName("Codigo2")->SetAsString(Suprimentos::Texto(l[2]));
    tbConsTextil->FieldByName("Unidade")->SetAsString(Suprimentos::Texto(l[3]));
    tbConsTextil->Post();
  }
  tbConsTextil->First();
}

// The textile substitution of the ticked products: the right and the confirmation, the colour check,
// then every product in one operation.
void TFmMetSubstMat::BtnConfirmarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Suprimentos::SubstituicaoTextil s;
  s.Origem = Trim(EdtMatOrigem->Text());
  s.Destino = Trim(EdtMatDestino->Text());
  s.CorOrigem = Trim(EdtCorOrigem->Text());
  s.CorDestino = Trim(EdtCorDestino->Text());
  if (s.Origem.empty()) {
    Mensagem("Material Origem Inválido.", MB_ICONINFORMATION);
    return Foca(EdtMatOrigem);
  }
  if (s.Destino.empty()) {
    Mensagem("Material Substituto Inválido.", MB_ICONINFORMATION);
    return Foca(EdtMatDestino);
  }
  if (!s.CorOrigem.empty() && s.CorDestino.empty()) {
    Mensagem("Cor Sustituta Inválida.", MB_ICONINFORMATION);
    return Foca(EdtCorDestino);
  }
  if (s.CorOrigem.empty() && !s.CorDestino.empty()) {
    Mensagem("Cor Origem Inválida.", MB_ICONINFORMATION);
    return Foca(EdtCorOrigem);
  }
  if (Mensagem("Este procedimento irá substituir o material e cor de origem pelos novos códigos substitutos nos "
               "produtos selecionados. Deseja continuar?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  for (tbConsTextil->First(); !tbConsTextil->Eof(); tbConsTextil->Next())
    if (tbConsTextil->FieldByName("Sel")->AsString() == "S")
      s.Produtos.push_back(tbConsTextil->FieldByName("Produto")->AsString());
  tbConsTextil->First();
  String recusa;
  try {
    recusa = Suprimentos::SubstituiTextil(s);
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  if (!recusa.empty()) {
    Mensagem(recusa, MB_ICONINFORMATION);
    return;
  }
  Mensagem("Processo efetuado com Sucesso.", MB_ICONINFORMATION);
  btnConsultaClick(nullptr);
}
