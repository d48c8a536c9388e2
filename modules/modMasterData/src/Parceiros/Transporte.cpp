#include "Transporte.h"

#include "DadosParceiros.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Documentos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using parceiros::Texto;

namespace {

const TCadastroMembro kTransporte{
    .Tabela = "tbTransporte",
    .Ordem = "NOME",
    .Raiz = "TABTRAN",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoExcluir = false,  // after the references, in PodeExcluir
    .GradeIncluir = true,
    .Proximo = 4,
    .ProximoAoIncluir = true,
    .ChaveVazia = "Código da Transportadora Inválido.",
    .LogTela = "CADASTRO DE TRANSPORTADORA",
    .LogInclusao = "INCLUSAO TRANSPORTADORA ",
    .LogAlteracao = "ALTERADO TRANSPORTADORA ",
    .LogExclusao = "EXCLUIDO TRANSPORTADORA ",
    .Referencias = {{"NOTA", "TRANSPORT", " Transportadora Cadastrada Nas Notas Fiscais... Não é possível excluí-la.", true},
                    {"PEDIDO", "TAB_TRANS", " Transportadora Cadastrada Em Pedidos... Não é possível excluí-la.", true}},
    .ConfirmaExclusao = "Deseja eliminar este Registro?",
    .NaoPadrao = false,
    .AvisoVazio = "Todas as Transportadoras foram excluídas.",
    .TituloAvisoVazio = "",
    .Relatorio = "WVenTranspor",
};

}  // namespace

VX_LAYOUT_INHERITED(TfmTransporte, TfmCadastro,
                    VX_MEMBERS(DBEdit1, DBEdit2, EdtCGC, EdtCep, EdtMatriz, EdtSite, EdtCidade, EdtUF, EdtNomeMatriz,
                               wwcep, PqMatrizTrans, prTxReport)
                    VX_HANDLERS(FormCreate, FormClose, DBEdit1Exit, EdtCGCExit, EdtCepChange, EdtCepExit,
                                wwcepFechaPesquisa, EdtMatrizChange, EdtMatrizExit, PqMatrizTransFechaPesquisa,
                                EdtSiteExit, BtImprimirClick))

TfmTransporte::TfmTransporte(TComponent* AOwner) : TfmCadastro(AOwner, kTransporte) { LoadLayout(this); }

void TfmTransporte::FormCreate(TObject* Sender) {
  Tabela->AbreTabela("tbCep");
  TfmCadastro::FormCreate(Sender);
}

void TfmTransporte::FormClose(TObject* Sender, TCloseAction& Action) {
  TfmCadastro::FormClose(Sender, Action);
  Tabela->FechaTabela("tbCep");
}

void TfmTransporte::NovoRegistro() {
  Dados()->FieldByName("ATIVO")->SetAsString("S");
  EdtCidade->SetText("");
  EdtUF->SetText("");
}

// A code that exists is replaced by the next one of the counter.
void TfmTransporte::DBEdit1Exit(TObject*) {
  if (!Dados() || Dados()->State() != dsInsert || FocusTarget() == SbDesistir) return;
  const String codigo = Trim(DBEdit1->Text());
  if (codigo.empty() || !Funcoes::ExisteChave("TABTRAN", "CODIGO", codigo)) return;
  Mensagem("Já existe este código cadastrado.", MB_ICONINFORMATION);
  Dados()->FieldByName("CODIGO")->SetAsString(Funcoes::Proximo("TABTRAN", "CODIGO", 4));
}

String TfmTransporte::FormatarCPF_CNPJ(const String& Texto) {
  const String t = Funcoes::LimpaCpfCnpj(Texto);
  auto p = [&](size_t de, size_t n) { return de < t.size() ? t.substr(de, n) : String(); };
  if (t.size() == 11) return p(0, 3) + "." + p(3, 3) + "." + p(6, 3) + "-" + p(9, 2);
  return p(0, 2) + "." + p(2, 3) + "." + p(5, 3) + "/" + p(8, 4) + "-" + p(12, 2);
}

bool TfmTransporte::BuscaDadosEntidade(const String& Cnpj) {
  auto r = parceiros::Consulta("SELECT INSCRICAO, ENDERECO, NUM_END, CEP, BAIRRO, TELEFONE, FAX, EMAIL, OBS, NOME FROM " +
                                   Funcoes::DBLocal("ENTIDADE") + " WHERE CNPJ = :CNPJ",
                               {{"CNPJ", Cnpj}});
  if (r.empty()) return false;
  const auto& l = r[0];
  TDataSet* d = Dados();
  const String numero = Texto(l[2]);
  d->FieldByName("INSCRICAO")->SetAsString(Texto(l[0]));
  d->FieldByName("ENDERECO")->SetAsString(numero.empty() ? Texto(l[1]) : Texto(l[1]) + ", " + numero);
  d->FieldByName("CEP")->SetAsString(Texto(l[3]));
  d->FieldByName("BAIRRO")->SetAsString(Texto(l[4]));
  d->FieldByName("TELEFONE")->SetAsString(Texto(l[5]));
  d->FieldByName("FAX")->SetAsString(Texto(l[6]));
  d->FieldByName("EMAIL")->SetAsString(Texto(l[7]));
  d->FieldByName("OBSERVACAO")->SetAsString(l[8].IsNull() ? String() : l[8].AsString());
  d->FieldByName("NOME")->SetAsString(Texto(l[9]));
  return true;
}

void TfmTransporte::EdtCGCExit(TObject*) {
  if (!EmEntrada() || FocusTarget() == SbDesistir || Trim(EdtCGC->Text()).empty()) return;
  const String cnpj = FormatarCPF_CNPJ(EdtCGC->Text());
  if (Mensagem("Deseja buscar as informações no Cadastro de Parceiros?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) ==
      IDYES)
    BuscaDadosEntidade(cnpj);
}

void TfmTransporte::EdtCepChange(TObject*) {
  if (!Dados()) return;
  const auto [cidade, uf] = parceiros::CidadeDoCep(EdtCep->Text());
  EdtCidade->SetText(cidade);
  EdtUF->SetText(uf);
}

void TfmTransporte::EdtCepExit(TObject*) {
  if (!EmEntrada() || FocusTarget() == SbDesistir) return;
  if (Trim(EdtCep->Text()).empty()) wwcep->AbrePesquisa();
  if (!Funcoes::ExisteChave("CADCEP", "CEP", Trim(EdtCep->Text()))) {
    Mensagem("CEP não encontrado.", MB_ICONINFORMATION);
    wwcep->AbrePesquisa();
    SetActiveControl(EdtCep);
  }
  EdtCepChange(EdtCep);
}

void TfmTransporte::wwcepFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("CEP")->SetAsString(wwcep->RetornoPesquisa("CEP").AsString());
}

void TfmTransporte::EdtMatrizChange(TObject*) {
  if (!Dados()) return;
  EdtNomeMatriz->SetText(parceiros::Descricao("TABTRAN", "CODIGO", "NOME", EdtMatriz->Text()));
}

void TfmTransporte::EdtMatrizExit(TObject*) {
  if (!EmEntrada() || FocusTarget() == SbDesistir) return;
  const String c = Trim(EdtMatriz->Text());
  if (c.empty() || Funcoes::ExisteChave("TABTRAN", "CODIGO", c)) return;
  Mensagem("Código Matriz da Transportadora inválido.", MB_ICONINFORMATION);
  SetActiveControl(EdtMatriz);
}

void TfmTransporte::PqMatrizTransFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("CODTRAN")->SetAsString(PqMatrizTrans->RetornoPesquisa("CODIGO").AsString());
}

void TfmTransporte::EdtSiteExit(TObject*) {
  if (EmEntrada() && SbConfirmar->CanFocus() && FocusTarget() != SbDesistir) SetActiveControl(SbConfirmar);
}

// The user picks the kind of print and the layout.
void TfmTransporte::BtImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WVenTranspor", this, "", true, true, "", "", false, false, false);
}

bool TfmTransporte::Valida() {
  TDataSet* d = Dados();
  if (Trim(d->FieldByName("NOME")->AsString()).empty()) {
    Mensagem("Nome da Transportadora Inválido.", MB_ICONINFORMATION);
    Foca("DBEdit2");
    return false;
  }
  const String cep = Trim(d->FieldByName("CEP")->AsString());
  if (cep.empty() || !Funcoes::ExisteChave("CADCEP", "CEP", cep)) {
    Mensagem("CEP da Transportadora Inválido.", MB_ICONINFORMATION);
    Foca("EdtCep");
    return false;
  }
  if (Trim(d->FieldByName("RNTC")->AsString()).empty()) d->FieldByName("RNTC")->SetAsString("0");
  return true;
}

bool TfmTransporte::PodeExcluir() { return Funcoes::Acessa(ClassName(), 'E', "0"); }

void TfmTransporte::MostraRegistro() {
  EdtCepChange(EdtCep);
  EdtMatrizChange(EdtMatriz);
}
