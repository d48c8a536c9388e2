#include "FamiliaProd.h"

#include "Comandos.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/graphics.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kFamilia{
    .Tabela = "cdsFamilias",
    .Propria = true,
    .Memoria = true,
    .Raiz = "FAMILIA",
    .Chave = "CODIGO",
    .EdChave = "EdtCodigo",
    .EdAlterar = "EdtDescricao",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeIncluir = true,
    .Duplicada = "",
    .ConfirmaExclusao = "Deseja eliminar este registro?",
};

}  // namespace

VX_LAYOUT_INHERITED(TfmFamiliaProd, TfmCadastro,
                    VX_MEMBERS(cdsFamilias, EdtCodigo, EdtDescricao, EdtGrupo, EdtDescGrupo, cbCor, PqGrupo)
                    VX_HANDLERS(cdsFamiliasAfterScroll, EdtCodigoExit, EdtGrupoChange, PqGrupoFechaPesquisa))

TfmFamiliaProd::TfmFamiliaProd(TComponent* AOwner) : TfmCadastro(AOwner, kFamilia) { LoadLayout(this); }

// Every family with its colour's name, the row-change handler detached meanwhile.
void TfmFamiliaProd::CarregaLista() {
  const TDataSetNotifyEvent aoMover = cdsFamilias->AfterScroll;
  cdsFamilias->AfterScroll = nullptr;
  if (!cdsFamilias->Active()) {
    for (const char* c : {"CODIGO", "DESCRICAO", "GRUPO", "COR", "DESC_COR"}) cdsFamilias->FieldDefs().Add(c, ftString, 50);
    cdsFamilias->CreateDataSet();
  }
  cdsFamilias->EmptyDataSet();
  TVXQuery q;
  q.SetDatabase(Tabela->IBDatabase);
  q.SQL().SetText("SELECT CODIGO, DESCRICAO, GRUPO, COR FROM " + Funcoes::DBLocal("FAMILIA"));
  for (q.Open(); !q.Eof(); q.Next()) {
    cdsFamilias->Append();
    for (int i = 0; i < 4; ++i) cdsFamilias->Fields()[i]->SetAsString(q.Fields()[i]->AsString());
    const String cor = Trim(q.Fields()[3]->AsString());
    cdsFamilias->FieldByName("DESC_COR")->SetAsString(cor.empty() ? String() : ColorToString(TColor(StrToIntDef(cor, 0))));
    cdsFamilias->Post();
  }
  cdsFamilias->AfterScroll = aoMover;
  cdsFamilias->First();
  MostraRegistro();
}

// The current row in the edits.
void TfmFamiliaProd::MostraRegistro() {
  EdtCodigo->SetText(cdsFamilias->FieldByName("CODIGO")->AsString());
  EdtDescricao->SetText(cdsFamilias->FieldByName("DESCRICAO")->AsString());
  EdtGrupo->SetText(cdsFamilias->FieldByName("GRUPO")->AsString());
  const String cor = Trim(cdsFamilias->FieldByName("COR")->AsString());
  if (cor.empty())
    cbCor->SetItemIndex(-1);
  else
    cbCor->SetSelected(TColor(StrToIntDef(cor, 0)));
}

void TfmFamiliaProd::cdsFamiliasAfterScroll(TDataSet*) {
  if (Dados()) MostraRegistro();
}

// An empty code takes the next one; a code that exists is refused, unless the user goes to confirm
// (then the family is replaced).
void TfmFamiliaProd::EdtCodigoExit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  if (Trim(EdtCodigo->Text()).empty()) EdtCodigo->SetText(Funcoes::Proximo("FAMILIA", "CODIGO", 5));
  if (FocusTarget() == SbConfirmar || !Funcoes::ExisteChave("FAMILIA", "CODIGO", Trim(EdtCodigo->Text()))) return;
  Mensagem("Código já existente.", MB_ICONINFORMATION);
  SetActiveControl(EdtCodigo);
}

void TfmFamiliaProd::EdtGrupoChange(TObject*) {
  const String g = Trim(EdtGrupo->Text());
  EdtDescGrupo->SetText(g.empty() ? String() : Funcoes::BuscaChave("FAMILIA", "CODIGO", "DESCRICAO", g).AsString());
}

void TfmFamiliaProd::PqGrupoFechaPesquisa(TObject*) {
  if (EmEntrada()) EdtGrupo->SetText(PqGrupo->RetornoPesquisa("CODIGO").AsString());
}

bool TfmFamiliaProd::Valida() {
  cdsFamilias->FieldByName("CODIGO")->SetAsString(Trim(EdtCodigo->Text()));
  return true;
}

// Include and alter alike: the family's row replaced by the edits.
void TfmFamiliaProd::Grava(bool) {
  const String codigo = Trim(EdtCodigo->Text());
  const String tabela = Funcoes::DBLocal("FAMILIA");
  cadastros::Executa("DELETE FROM " + tabela + " WHERE CODIGO = :C", {{"C", codigo}});
  cadastros::Executa("INSERT INTO " + tabela + " (CODIGO, DESCRICAO, GRUPO, COR) VALUES (:C, :D, :G, :COR)",
          {{"C", codigo},
           {"D", EdtDescricao->Text()},
           {"G", EdtGrupo->Text()},
           {"COR", cbCor->ItemIndex() < 0 ? String() : IntToStr(int64_t(cbCor->Selected()))}});
  cdsFamilias->Cancel();
  CarregaLista();
  cdsFamilias->Locate("CODIGO", Variant(codigo));
}

void TfmFamiliaProd::Apaga() {
  cadastros::Executa("DELETE FROM " + Funcoes::DBLocal("FAMILIA") + " WHERE CODIGO = :C",
                     {{"C", Trim(EdtCodigo->Text())}});
  CarregaLista();
}

void TfmFamiliaProd::TravaAlteracao(bool travar) {
  if (!travar) MostraRegistro();
}
