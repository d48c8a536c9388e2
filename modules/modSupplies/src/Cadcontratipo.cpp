#include "Cadcontratipo.h"

#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Regras/ContraTipo.h"
#include "Regras/Consulta.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TFmCadContraTipo,
          VX_MEMBERS(PageControl1, edtAMaterial, edtADescMaterial, EdtAProduto, EdtADescProduto, EdtCodMat, EdtDescMat,
                     EdtConc, RgTipo, pqAMaterial, PqProduto, pqMaterial, PqMat, pqMat_Compensar, TbMat, qryRel,
                     DBGrid1, prReport)
              VX_HANDLERS(FormCreate, FormClose, RgTipoClick, EdtCodMatChange, EdtCodMatExit, DBGrid1KeyDown,
                          TbMatAfterPost, BitBtn1Click, btnConfirmaClick, btnImprimeClick, edtAMaterialChange,
                          EdtAProdutoChange, PqFechaPesquisa, btnSairClick))

namespace {

using Suprimentos::Substituto;

// The grid's rows as the rules see them.
std::vector<Substituto> Linhas(TDataSet* t) {
  std::vector<Substituto> r;
  for (t->First(); !t->Eof(); t->Next()) {
    Substituto s;
    s.Codigo = t->FieldByName("Codigo")->AsString();
    s.Conc = t->FieldByName("Conc")->AsFloat();
    s.Ativo = t->FieldByName("Ativo")->AsString();
    s.Imediato = t->FieldByName("Imediato")->AsString();
    s.Compensar = t->FieldByName("Compensar")->AsString();
    r.push_back(s);
  }
  return r;
}

}  // namespace

TFmCadContraTipo::TFmCadContraTipo(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

char TFmCadContraTipo::Tipo() const { return RgTipo->ItemIndex() == 0 ? 'P' : 'M'; }

void TFmCadContraTipo::FormCreate(TObject*) {
  Tabela->AbreTabela("TbMateriais");
  Tabela->AbreTabela("TbProduto");
  struct Campo {
    const char* nome;
    TFieldType tipo;
    int tamanho;
  } const campos[] = {{"Codigo", ftString, 15}, {"Descricao", ftString, 50}, {"Estoque", ftFloat, 0},
                      {"Conc", ftFloat, 0},     {"Ativo", ftString, 1},      {"Codfor", ftString, 5},
                      {"Fornecedor", ftString, 80}, {"Compensar", ftString, 15}, {"Imediato", ftString, 1}};
  for (const Campo& c : campos) TbMat->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  TbMat->CreateDataSet();
  PageControl1->SetActivePageIndex(1);
  prReport->AddDataSet("qryRel", qryRel);
}

void TFmCadContraTipo::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("TbMateriais");
  Tabela->FechaTabela("TbProduto");
  regras_ = false;
  Action = caFree;
}

void TFmCadContraTipo::btnSairClick(TObject*) { Close(); }

void TFmCadContraTipo::RgTipoClick(TObject*) {
  const String tabela = Tipo() == 'P' ? "PRODUTO" : "MATERIAL";
  pqMaterial->BuscaTabela = tabela;
  PqMat->BuscaTabela = tabela;
}

void TFmCadContraTipo::EdtCodMatChange(TObject*) {
  EdtDescMat->SetText(Suprimentos::Descricao(Tipo() == 'P' ? "PRODUTO" : "MATERIAL", "DESCRICAO", "CODIGO",
                                             EdtCodMat->Text()));
  EdtConc->SetText(FormatFloat("0.00", Suprimentos::ConcentracaoChave(EdtCodMat->Text())));
}

// A key that exists loads its substitutes; another is refused.
void TFmCadContraTipo::EdtCodMatExit(TObject*) {
  const String chave = Trim(EdtCodMat->Text());
  if (chave.empty()) return;
  if (Suprimentos::Usa(Tipo() == 'P' ? "PRODUTO" : "MATERIAL", "CODIGO", chave)) return BuscaDados();
  Application->MessageBox(Tipo() == 'P' ? "Produto não encontrado." : "Material não encontrado.", Caption(),
                          MB_ICONINFORMATION);
  if (EdtCodMat->CanFocus()) SetActiveControl(EdtCodMat);
}

// The stored rows of the key as they are (the rules judge only what the user types).
void TFmCadContraTipo::BuscaDados() {
  regras_ = false;
  TbMat->EmptyDataSet();
  for (const Substituto& s : Suprimentos::BuscaSubstitutos(Trim(EdtCodMat->Text()), Tipo())) {
    TbMat->Append();
    TbMat->FieldByName("Ativo")->SetAsString(s.Ativo);
    TbMat->FieldByName("Codigo")->SetAsString(s.Codigo);
    TbMat->FieldByName("Descricao")->SetAsString(s.Descricao.substr(0, 50));
    TbMat->FieldByName("Estoque")->SetAsFloat(s.Estoque);
    TbMat->FieldByName("Conc")->SetAsFloat(s.Conc);
    TbMat->FieldByName("Codfor")->SetAsString(s.Codfor);
    TbMat->FieldByName("Fornecedor")->SetAsString(s.Fornecedor.substr(0, 80));
    TbMat->FieldByName("Compensar")->SetAsString(s.Compensar);
    TbMat->FieldByName("Imediato")->SetAsString(s.Imediato);
    TbMat->Post();
  }
  TbMat->First();
  regras_ = true;
}

// After a row is posted: one active substitute, immediate use only on it.
void TFmCadContraTipo::TbMatAfterPost(TDataSet*) {
  if (!regras_) return;
  const int atual = TbMat->RecNo();
  auto linhas = Linhas(TbMat);
  TbMat->SetRecNo(atual);
  const size_t i = size_t(atual - 1);
  if (i >= linhas.size()) return;
  bool parou = false;
  const String mensagem = Suprimentos::RegrasSubstituto(linhas, i, parou);
  if (!mensagem.empty()) Application->MessageBox(mensagem, Caption(), MB_ICONINFORMATION);
  if (TbMat->FieldByName("Ativo")->AsString() == linhas[i].Ativo &&
      TbMat->FieldByName("Imediato")->AsString() == linhas[i].Imediato)
    return;
  regras_ = false;
  TbMat->Edit();
  TbMat->FieldByName("Ativo")->SetAsString(linhas[i].Ativo);
  TbMat->FieldByName("Imediato")->SetAsString(linhas[i].Imediato);
  TbMat->Post();
  regras_ = true;
  if (DBGrid1->Columns().Count() > 3) DBGrid1->SetSelectedIndex(3);
}

// F4 opens the search of the column; Tab on the code looks the substitute up.
void TFmCadContraTipo::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  TField* campo = DBGrid1->SelectedField();
  if (!campo) return;
  const String coluna = campo->FieldName();
  if (Key == VK_F4 && coluna == "Codigo") PqMat->AbrePesquisa();
  if (Key == VK_F4 && coluna == "Compensar") pqMat_Compensar->AbrePesquisa();
  if (Key != VK_TAB || coluna != "Codigo") return;
  if (TbMat->State() == dsInsert || TbMat->State() == dsEdit) TbMat->Post();
  TbMat->Edit();
  const bool produto = Tipo() == 'P';
  const String codigo = TbMat->FieldByName("Codigo")->AsString();
  const String descricao = Suprimentos::Descricao(produto ? "PRODUTO" : "MATERIAL", "DESCRICAO", "CODIGO", codigo);
  if (Trim(codigo).empty() || !Suprimentos::Usa(produto ? "PRODUTO" : "MATERIAL", "CODIGO", codigo)) {
    Application->MessageBox(produto ? "Produto não cadastrado." : "Material não cadastrado.", Caption(),
                            MB_ICONINFORMATION);
    TbMat->FieldByName("Codigo")->SetAsString("");
    return;
  }
  const String fornecedor = Suprimentos::Descricao(produto ? "PRODUTO" : "MATERIAL", produto ? "FORNECEDOR" : "CODCLI",
                                                   "CODIGO", codigo);
  TbMat->FieldByName("Descricao")->SetAsString(descricao.substr(0, 50));
  TbMat->FieldByName("Codfor")->SetAsString(fornecedor.substr(0, 5));
  TbMat->FieldByName("Fornecedor")->SetAsString(
      Suprimentos::Descricao("ENTIDADE", "NOME", "CODCLI", fornecedor).substr(0, 80));
}

// Saves the key's substitutes: its rows rewritten and the log, as one operation.
void TFmCadContraTipo::BitBtn1Click(TObject*) {
  if (TbMat->State() == dsInsert || TbMat->State() == dsEdit) TbMat->Post();
  String conc = Trim(EdtConc->Text());
  for (auto& c : conc)
    if (c == ',') c = '.';
  double concentracao = 0;
  try {
    concentracao = conc.empty() ? 0.0 : std::stod(conc);
  } catch (...) {
  }
  const int atual = TbMat->RecNo();
  const auto linhas = Linhas(TbMat);
  if (atual > 0) TbMat->SetRecNo(atual);
  try {
    Suprimentos::GravaSubstitutos(Trim(EdtCodMat->Text()), Tipo(), concentracao, linhas);
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

void TFmCadContraTipo::edtAMaterialChange(TObject*) {
  edtADescMaterial->SetText(Suprimentos::Descricao("MATERIAL", "DESCRICAO", "CODIGO", edtAMaterial->Text()));
}

void TFmCadContraTipo::EdtAProdutoChange(TObject*) {
  EdtADescProduto->SetText(Suprimentos::Descricao("PRODUTO", "DESCRICAO", "CODIGO", EdtAProduto->Text()));
}

// A chosen row of a search: the key edits take the code; the grid's searches write into its row.
void TFmCadContraTipo::PqFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  const String v = Trim(pq->RetornoPesquisa("CODIGO").AsString());
  if (v.empty()) return;
  if (pq == pqAMaterial) edtAMaterial->SetText(v);
  if (pq == PqProduto) EdtAProduto->SetText(v);
  if (pq == pqMaterial) {
    EdtCodMat->SetText(v);
    if (EdtCodMat->CanFocus()) SetActiveControl(EdtCodMat);
  }
  if (pq == PqMat || pq == pqMat_Compensar) {
    if (TbMat->State() != dsInsert && TbMat->State() != dsEdit) TbMat->Edit();
    TbMat->FieldByName(pq == PqMat ? "Codigo" : "Compensar")->SetAsString(v);
  }
}

// The substitutes of a material, or of a product when one is given.
void TFmCadContraTipo::btnConfirmaClick(TObject* Sender) {
  const bool produto = !Trim(EdtAProduto->Text()).empty();
  const String chave = Trim(produto ? EdtAProduto->Text() : edtAMaterial->Text());
  if (chave.empty()) return;
  Funcoes::Ocupado(true, Sender, true);
  const String cadastro = Funcoes::DBLocal(produto ? "PRODUTO" : "MATERIAL");
  const String itens = Funcoes::DBLocal(produto ? "PA_ITEN" : "MAT_ITEN");
  const String soma = produto ? "SUM(I.QUANTIDADE)" : "SUM(I.QTDE)";
  qryRel->Close();
  qryRel->SQL().SetText("SELECT C.MATERIAL, C.CODIGO, C.CONCENT, D.DESCRICAO, " + soma + " AS QTDE, C.TIPO FROM " +
                        Funcoes::DBLocal("CONTRATIPO") + " C LEFT JOIN " + cadastro +
                        " D ON (C.CODIGO = D.CODIGO) LEFT JOIN " + itens +
                        " I ON (C.CODIGO = I.CODIGO) WHERE C.MATERIAL = :CHAVE GROUP BY C.MATERIAL, C.CODIGO, "
                        "C.CONCENT, D.DESCRICAO, C.TIPO");
  qryRel->ParamByName("CHAVE")->Value = chave;
  try {
    qryRel->Open();
  } catch (...) {
    Funcoes::Ocupado(false, Sender, true);
    throw;
  }
  Funcoes::Ocupado(false, Sender, true);
}

void TFmCadContraTipo::btnImprimeClick(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WTngContraTipo", this, "", true, false, "", "", false, false, false);
}
