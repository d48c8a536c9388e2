#include "CadEtiqueta.h"

#include "Comandos.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/graphics.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

const TCadastroMembro kEtiqueta{
    .Tabela = "TbEtq_Prod",
    .Propria = true,
    .Memoria = true,
    .Raiz = "ETQ_PROD",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Proximo = 4,
    .ProximoAoIncluir = true,
    .Duplicada = "",
    .LogTela = "CADASTRO DE ETIQUETA",
    .ConfirmaExclusao = "Deseja eliminar este registro?",
    .NaoPadrao = false,
};

}  // namespace

VX_LAYOUT_INHERITED(TFmCadEtiqueta, TfmCadastro, VX_MEMBERS(TbEtq_Prod, DBEdit1, imgEtiqueta) VX_HANDLERS(DBEdit1Change, BtnImagemClick))

TFmCadEtiqueta::TFmCadEtiqueta(TComponent* AOwner) : TfmCadastro(AOwner, kEtiqueta) { LoadLayout(this); }

void TFmCadEtiqueta::CarregaLista() {
  if (!TbEtq_Prod->Active()) {
    TbEtq_Prod->FieldDefs().Add("CODIGO", ftString, 4);
    TbEtq_Prod->FieldDefs().Add("DESCRICAO", ftString, 80);
    TbEtq_Prod->FieldDefs().Add("OBS", ftString, 300);
    TbEtq_Prod->CreateDataSet();
  }
  TVXQuery q;
  q.SetDatabase(Tabela->IBDatabase);
  q.SQL().SetText("SELECT CODIGO, DESCRICAO, OBS FROM " + Funcoes::DBLocal("ETQ_PROD"));
  for (q.Open(); !q.Eof(); q.Next()) {
    TbEtq_Prod->Append();
    for (int i = 0; i < 3; ++i) TbEtq_Prod->Fields()[i]->SetAsString(q.Fields()[i]->AsString());
    TbEtq_Prod->Post();
  }
  TbEtq_Prod->First();
}

// The label type's picture; one that cannot be read leaves the picture as it was.
void TFmCadEtiqueta::DBEdit1Change(TObject*) {
  const String codigo = Trim(DBEdit1->Text());
  if (!Dados() || codigo.empty()) return;
  try {
    imgEtiqueta->Picture().LoadFromFile(Funcoes::BuscaArquivo(codigo, "", Funcoes::tpInstrucao));
  } catch (const std::exception&) {
  }
}

// A picture the user picks is stored under the label's code with the instruction pictures.
void TFmCadEtiqueta::BtnImagemClick(TObject*) {
  const String codigo = Trim(DBEdit1->Text());
  if (!Dados() || codigo.empty()) return;
  TOpenDialog dlg(this);
  dlg.Title = "Imagem da etiqueta";
  dlg.Filter = "Imagens (*.jpg;*.jpeg;*.bmp;*.png)|*.jpg;*.jpeg;*.bmp;*.png|Todos|*.*";
  if (!dlg.Execute() || Trim(dlg.FileName).empty()) return;
  Funcoes::SalvaArquivo(codigo, dlg.FileName, Funcoes::tpInstrucao, imgEtiqueta);
}

// The statement first: when the table refuses the row, the list row stays in entry with the input.
void TFmCadEtiqueta::Grava(bool inserindo) {
  const std::vector<std::pair<const char*, String>> p = {{"C", TbEtq_Prod->FieldByName("CODIGO")->AsString()},
                                                         {"D", TbEtq_Prod->FieldByName("DESCRICAO")->AsString()},
                                                         {"O", TbEtq_Prod->FieldByName("OBS")->AsString()}};
  const String tabela = Funcoes::DBLocal("ETQ_PROD");
  if (inserindo)
    cadastros::Executa("INSERT INTO " + tabela + " (CODIGO, DESCRICAO, OBS) VALUES (:C, :D, :O)", p);
  else
    cadastros::Executa("UPDATE " + tabela + " SET DESCRICAO = :D, OBS = :O WHERE CODIGO = :C", p);
  TbEtq_Prod->Post();
}

void TFmCadEtiqueta::Apaga() {
  cadastros::Executa("DELETE FROM " + Funcoes::DBLocal("ETQ_PROD") + " WHERE CODIGO = :C",
                     {{"C", TbEtq_Prod->FieldByName("CODIGO")->AsString()}});
  TbEtq_Prod->Delete();
}

String TFmCadEtiqueta::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  const String inicio = op == Funcoes::oplInclusao    ? "INCLUSAO DA ETIQUETA "
                        : op == Funcoes::oplAlteracao ? "ALTERACAO DA ETIQUETA "
                                                      : "EXCLUSAO DA ETIQUETA ";
  return inicio + chave + " DESCRICAO " + TbEtq_Prod->FieldByName("DESCRICAO")->AsString();
}
