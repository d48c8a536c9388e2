#include "Estampas/Estampa.h"

#include "Estampas/Imagem.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kEstampa{
    .Tabela = "TbEstampa",
    .Ordem = "CODIGO",
    .Raiz = "ESTAMPA",
    .Chave = "CODIGO",
    .EdChave = "EdtCod",
    .EdAlterar = "EdtDescricao",
    .GradeAlterar = false,
    .Proximo = 5,
    .Duplicada = "Código já existente.",
    .FocoIncluirNoFim = true,
    .LogTela = "CADASTRO DE ESTAMPA",
    .LogInclusao = "INCLUSAO DA ESTAMPA ",
    .LogAlteracao = "ALTERACAO DA ESTAMPA ",
    .LogExclusao = "EXCLUSAO DA ESTAMPA ",
    .Referencias = {{"EST_PROD", "ESTAMPA", "Estampa com produto(s) associado(s).\rImpossível excluir."}},
    .TituloExclusao = "Eliminação de Registro",
    .NaoPadrao = false,
    .AvisoVazio = "Todos os registros já foram excluidos!",
    .Relatorio = "wCadEstampa",
};

bool Editando(TDataSet* d) { return d->State() == dsInsert || d->State() == dsEdit; }

}  // namespace

VX_LAYOUT_INHERITED(TfmCadEstampa, TfmCadastro,
                    VX_MEMBERS(PageControl1, TabSheet1, TabSheet2, EdtCod, EdtDescricao, DBEdit1, DBEdit2, DBEdit3,
                               DtData, CbTam, RgTipo, Image1, SpeedButton5, DBGrid, TbEstCor, DsEstCor, PqProduto,
                               PqCor, BitBtn1, BitBtn2)
                        VX_HANDLERS(FormActivateEstampa, FormCloseEstampa, EdtCodChange, TbEstCorBeforePost,
                                    DBGridKeyDown, DBGridExit, PqCorFechaPesquisa, PqProdutoFechaPesquisa,
                                    SpeedButton5Click, BitBtn1Click, BitBtn2Click))

TfmCadEstampa::TfmCadEstampa(TComponent* AOwner) : TfmCadastro(AOwner, kEstampa) { LoadLayout(this); }

// The layers follow the print: the workshop costs open with it, the layer table over the company's
// EST_QUADRO, the first tab shown.
void TfmCadEstampa::MostraRegistro() {
  Tabela->AbreTabela("tbEstampaCli");
  TbEstCor->SetDatabase(Tabela->IBDatabase);
  TbEstCor->TableName = Funcoes::DBLocal("EST_QUADRO");
  TbEstCor->Open();
  PageControl1->SetActivePageIndex(0);
  Modo(false);
  EdtCodChange(nullptr);
}

void TfmCadEstampa::FormCloseEstampa(TObject* Sender, TCloseAction& Action) {
  if (Dados()) Tabela->FechaTabela("tbEstampaCli");
  TbEstCor->Close();
  FormClose(Sender, Action);
}

void TfmCadEstampa::FormActivateEstampa(TObject*) { Modo(EmEntrada()); }

void TfmCadEstampa::Modo(bool entrada) {
  PainelDados->SetEnabled(true);
  TabSheet1->SetEnabled(entrada);
  DBGrid->SetReadOnly(!entrada);
}

void TfmCadEstampa::NovoRegistro() {
  PageControl1->SetActivePageIndex(0);
  Modo(true);
  EdtCod->SetEnabled(true);
  Dados()->FieldByName("DATA")->SetAsDateTime(Date());
}

void TfmCadEstampa::TravaAlteracao(bool alterando) {
  if (alterando) PageControl1->SetActivePageIndex(0);
  Modo(alterando);
}

// The picture of the print and its standard layer list.
void TfmCadEstampa::EdtCodChange(TObject*) {
  if (!Dados()) return;
  Estampas::MostraImagem(Image1, Dados()->FieldByName("CODIGO")->AsString(), Funcoes::tpEstampa);
  if (!TbEstCor->Active()) return;
  TbEstCor->SetFilter("PRODUTO = " + Funcoes::TextoSQL("ESTAMPA") + " AND ESTAMPA = " + Funcoes::TextoSQL(EdtCod->Text()));
  TbEstCor->SetFiltered(true);
}

void TfmCadEstampa::TbEstCorBeforePost(TDataSet*) {
  TbEstCor->FieldByName("ESTAMPA")->SetAsString(EdtCod->Text());
  TbEstCor->FieldByName("PRODUTO")->SetAsString("ESTAMPA");
}

void TfmCadEstampa::PostaCamada() {
  if (TbEstCor->Active() && Editando(TbEstCor)) TbEstCor->Post();
}

// F4 in the layer grid: the colour search, whose choice goes into the column the user stands on.
void TfmCadEstampa::DBGridKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F4 || DBGrid->ReadOnly()) return;
  PqCor->AbrePesquisa();
}

void TfmCadEstampa::PqCorFechaPesquisa(TObject*) {
  TField* campo = DBGrid->SelectedField();
  const String cor = PqCor->RetornoPesquisa("COR").AsString();
  if (!campo || cor.empty()) return;
  if (!Editando(TbEstCor)) TbEstCor->Edit();
  campo->SetAsString(cor);
}

void TfmCadEstampa::DBGridExit(TObject*) {
  if (!TbEstCor->Active() || !Editando(TbEstCor)) return;
  if (Application->MessageBox("Salvar informações?", "Confirmação", MB_YESNO | MB_ICONQUESTION) == IDYES)
    TbEstCor->Post();
  else
    TbEstCor->Cancel();
}

// A layer row still in entry is stored with the print.
bool TfmCadEstampa::Valida() {
  PostaCamada();
  PageControl1->SetActivePageIndex(0);
  return true;
}

void TfmCadEstampa::PqProdutoFechaPesquisa(TObject*) {
  const Variant v = PqProduto->RetornoPesquisa("CODIGO");
  if (!v.AsString().empty()) Dados()->Locate("CODIGO", v);
}

// The picture is stored as soon as it is chosen, whatever the row's confirmation.
void TfmCadEstampa::SpeedButton5Click(TObject*) {
  Estampas::EscolheImagem(this, Image1, Dados()->FieldByName("CODIGO")->AsString(), Funcoes::tpEstampa);
}

void TfmCadEstampa::BitBtn1Click(TObject*) { Funcoes::Carrega_Form("modCatalog", "TfmEstProd", "", true, true); }

// The workshop costs of the print: the shared cost table stands on its first row.
void TfmCadEstampa::BitBtn2Click(TObject*) {
  Tabela->tbEstampaCli->Locate("codestampa", Variant(Dados()->FieldByName("CODIGO")->AsString()));
  Funcoes::Carrega_Form("modSubcontract", "TfmEstampaCli", "", false, true);
}
