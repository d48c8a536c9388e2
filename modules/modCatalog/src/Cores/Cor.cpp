#include "Cores/Cor.h"

#include "Funcoes/Conversoes.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "Tabela.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Produtos;

namespace {

const TCadastroMembro kCor{
    .Tabela = "TbCor",
    .Propria = true,
    .Ordem = "COR",
    .Raiz = "CADCOR",
    .Chave = "COR",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .FocoAoIncluir = false,
    .Duplicada = "Já existe Este Código Cadastrado.",
    .GuardaDescricao = true,
    .LogTela = "CADASTRO DE CORES ",
    .LogInclusao = "INCLUSÃO DA COR ",
    .LogAlteracao = "ALTERAÇÃO DA COR ",
    .LogExclusao = "EXCLUSÃO DA COR ",
    .Referencias = {{"PA_ITEN", "COR", " Cor Utilizada na Tabela Produto.. Não é possível excluí-lo."},
                    {"MAT_ITEN", "COR", " Cor Utilizada na Tabela Materiais.. Não é possível excluí-lo."}},
    .NaoPadrao = false,
    .Relatorio = "WCadCor",
};

String Descricao(const char* raiz, const char* chave, const String& codigo) {
  return Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal(raiz) + " WHERE " + chave + " = :C", {{"C", codigo}});
}

}  // namespace

VX_LAYOUT_INHERITED(TfmCor, TfmCadastro,
                    VX_MEMBERS(gbFiltro, edtFGrupo, edtFDescGrupo, EdtDesGrupo, EdtDescCorBase, EdtCodGrupo, DBEdit1,
                               DBEdit2, EdtCodCorBase, pqFGrupo, Pesquisa1, PqCorBase, PqCor, BitBtn2,
                               QryEmpresa)
                        VX_HANDLERS(EdtCodGrupoChange, EdtCodGrupoExit, Pesquisa1FechaPesquisa, DBEdit1Enter,
                                    EdtCodCorBaseChange, EdtCodCorBaseExit, PqCorBaseFechaPesquisa, PqCorFechaPesquisa,
                                    edtFGrupoChange, pqFGrupoFechaPesquisa, BitBtn2Click, BitBtn1Click,
                                    btImprimirClick, FormCloseCor))

TfmCor::TfmCor(TComponent* AOwner) : TfmCadastro(AOwner, kCor) { LoadLayout(this); }

// The shared colour table is held open while the screen lives: "Consumos" positions it for the
// consultation it opens.
void TfmCor::MostraRegistro() {
  Tabela->AbreTabela("tbCor");
  EdtCodGrupoChange(nullptr);
  EdtCodCorBaseChange(nullptr);
}

void TfmCor::FormCloseCor(TObject* Sender, TCloseAction& Action) {
  if (Dados()) Tabela->FechaTabela("tbCor");
  FormClose(Sender, Action);
}

void TfmCor::NovoRegistro() { Foca("EdtCodGrupo"); }

void TfmCor::EdtCodGrupoChange(TObject*) {
  if (!Dados()) return;
  EdtDesGrupo->SetText(Descricao("GRUPO_COR", "CODIGO", Trim(EdtCodGrupo->Text())));
}

void TfmCor::EdtCodGrupoExit(TObject*) {
  if (!Dados() || !EmEntrada()) return;
  const String grupo = Trim(EdtCodGrupo->Text());
  if (grupo.empty()) {
    Pesquisa1->AbrePesquisa();
  } else if (!Produtos::Existe("GRUPO_COR", "CODIGO", grupo)) {
    Mensagem("Grupo de cor não encontrado.", MB_ICONINFORMATION);
    Foca("EdtCodGrupo");
    return;
  }
  if (Dados()->State() == dsInsert) Foca("DBEdit1");
}

void TfmCor::Pesquisa1FechaPesquisa(TObject*) {
  if (Dados() && EmEntrada())
    Dados()->FieldByName("GRUPO")->SetAsString(Pesquisa1->RetornoPesquisa("CODIGO").AsString());
}

// The group's code followed by the next sequence of the group, of the length PRO 160 gives.
void TfmCor::DBEdit1Enter(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert) return;
  Dados()->UpdateRecord();
  const String grupo = Trim(Dados()->FieldByName("GRUPO")->AsString());
  const int d = int(StrToInt(Trim(Funcoes::BuscaParametro("PRO", 160))));
  const String maior = Primeiro("SELECT MAX(SUBSTRING(COR FROM " + std::to_string(grupo.size() + 1) + " FOR " +
                                    std::to_string(d) + ")) FROM " + Funcoes::DBLocal("CADCOR") + " WHERE GRUPO = :G",
                                {{"G", grupo}});
  String sequencia = "0";
  if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("CADCOR") + " WHERE GRUPO = :G", {{"G", grupo}})) {
    if (Inteiro(Trim(maior))) {
      sequencia = std::to_string(StrToIntDef(Trim(maior), 0) + 1);
    } else {
      Mensagem("Cor com letras no código. O novo código deve ser cadastrado manualmente.", MB_ICONINFORMATION);
      sequencia = maior;
    }
  }
  sequencia = Funcoes::LeftPad(sequencia, U'0', d);
  while (Produtos::Existe("CADCOR", "COR", grupo + sequencia)) {
    if (!Inteiro(sequencia)) return;
    sequencia = Funcoes::LeftPad(std::to_string(StrToIntDef(sequencia, 0) + 1), U'0', d);
  }
  Dados()->FieldByName("COR")->SetAsString(grupo + sequencia);
}

void TfmCor::EdtCodCorBaseChange(TObject*) {
  if (!Dados()) return;
  EdtDescCorBase->SetText(Descricao("CADCOR", "COR", Trim(EdtCodCorBase->Text())));
}

void TfmCor::EdtCodCorBaseExit(TObject*) {
  if (!Dados() || !EmEntrada()) return;
  const String base = Trim(EdtCodCorBase->Text());
  if (base.empty()) {
    PqCorBase->AbrePesquisa();
  } else if (!Produtos::Existe("CADCOR", "COR", base)) {
    Mensagem("Cor inválida.", MB_ICONINFORMATION);
    Foca("EdtCodCorBase");
  }
}

void TfmCor::PqCorBaseFechaPesquisa(TObject*) {
  if (Dados() && EmEntrada())
    Dados()->FieldByName("CORBASE")->SetAsString(PqCorBase->RetornoPesquisa("COR").AsString());
}

void TfmCor::PqCorFechaPesquisa(TObject*) {
  const Variant v = PqCor->RetornoPesquisa("COR");
  if (Dados() && !v.AsString().empty()) Dados()->Locate("COR", v);
}

void TfmCor::edtFGrupoChange(TObject*) {
  if (!Dados()) return;
  edtFDescGrupo->SetText(Descricao("GRUPO_COR", "CODIGO", Trim(edtFGrupo->Text())));
}

void TfmCor::pqFGrupoFechaPesquisa(TObject*) {
  edtFGrupo->SetText(pqFGrupo->RetornoPesquisa("CODIGO").AsString());
  Foca("edtFGrupo");
}

void TfmCor::Filtro(bool ligado) {
  Dados()->SetFiltered(false);
  Dados()->SetFilter("");
  const String grupo = Trim(edtFGrupo->Text());
  if (ligado && !grupo.empty()) Dados()->SetFilter("GRUPO = " + Funcoes::TextoSQL(grupo));
  Dados()->SetFiltered(ligado);
}

void TfmCor::BitBtn2Click(TObject*) { Filtro(true); }

// Materials and products in stock in the colour.
void TfmCor::BitBtn1Click(TObject*) {
  Tabela->tbCor->Locate("COR", Variant(Dados()->FieldByName("COR")->AsString()));
  Funcoes::Carrega_Form("modSupplies", "TfmConsMatCor", "", false, true);
}

// The colour list as filtered, under the company's name and logo.
void TfmCor::btImprimirClick(TObject* Sender) {
  QryEmpresa->Close();
  QryEmpresa->SQL().SetText("SELECT EMP_NOME, EMP_LOGO FROM EMPRESA WHERE EMP_PAT = :P");
  QryEmpresa->ParamByName("P")->Value = Variant(Trim(Funcoes::DadosFuncoes().EmpPat()));
  QryEmpresa->Open();
  BtnImprimirClick(Sender);
}

bool TfmCor::Valida() {
  TField* cor = Dados()->FieldByName("COR");
  if (Trim(cor->AsString()).empty()) cor->SetAsString("00");
  cor->SetAsString(Trim(cor->AsString()));
  Dados()->FieldByName("DESCRICAO")->SetAsString(Trim(Dados()->FieldByName("DESCRICAO")->AsString()));
  Filtro(false);
  return true;
}

String TfmCor::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  return TfmCadastro::TextoLog(op, chave) + " - " + Dados()->FieldByName("DESCRICAO")->AsString();
}

bool TfmCor::PodeExcluir() {
  if (Exclui_cor(Dados()->FieldByName("COR")->AsString())) return true;
  Mensagem("Esta cor está sendo usada. Não pode ser excluída.", MB_ICONINFORMATION);
  return false;
}

bool TfmCor::Exclui_cor(const String& cor) {
  for (const char* raiz : {"PA_ITEN", "PED_ITEN", "OF_ITEN"})
    if (Produtos::Existe(raiz, "COR", cor)) return false;
  if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PCPFT3") + " WHERE COR = :C OR COR_I = :C", {{"C", cor}}))
    return Application->MessageBox("Cor cadastrada na Ficha Técnica. Deseja excluir?", Caption(),
                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
  return true;
}
