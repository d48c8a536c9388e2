#include "EscCadastro.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Sql.h"
#include "Tabela.h"
#include "vcl/db.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using Funcoes::consulta::Descricao;

namespace {

const TCadastroMembro kOcorrencia{
    .Tabela = "TbOcorrencia",
    .Raiz = "OCORRENCIA",
    .Chave = "CODIGO",
    .EdChave = "DBEdit1",
    .GradeIncluir = true,
    .ChaveFixa = false,
    .Duplicada = "",
    .PrendeChaveVazia = false,
    .LogTela = "ESCRITURAL",
    .LogInclusao = "INCLUSAO / ALTERACAO",
    .LogAlteracao = "INCLUSAO / ALTERACAO",
    .ChaveLog = "BANCO",
};

// The standard instructions a bank code may carry out: number, three blanks, hyphen, text.
const char* const kInstrucoes[] = {
    "01   - Registro de titulos.", "02   - Solicitacao de Baixa.", "03   - Pedido de debito em conta.",
    "04   - Concessao de abatimento.", "05   - Cancel. de abatimento.", "06   - Alteracao de vcto. de titulo.",
    "07   - Alteracao do numero de controle do participante.",
    "08   - Alteracao do numero do titulo dado Pelo cedente.", "09   - Instrucao para protestar.",
    "10   - Instrucao para sustar protesto.", "11   - Instrucao para dispensar juros.",
    "12   - Alteracao de nome e endereco do sacado.", "13   - Alteração de juros mora.", "14   - Conceder desconto.",
    "15   - Nao conceder desconto.", "16   - Retificar desconto.", "17   - Alterar data para desconto.",
    "18   - Cobrar Multa.", "19   - Dispensar Multa.", "20   - Dispensar Indexador.",
    "21   - Dispensar Prazo Limite de Recebimento.", "22   - Alterar Prazo Limite de Recebimento.",
    "23   - Alterar Modalidade de Cobrança."};

}  // namespace

VX_LAYOUT_INHERITED(TfmEscCadastro, TfmCadastro,
                    VX_MEMBERS(GbFiltro, EdtFiltroBanco, EdtFiltroNome, EdtNomeBanco, EdtDescCarteira, EdtDescSituacao,
                               EdtDescHistorico, CbInstrucao)
                        VX_HANDLERS(FormClose, EdtFiltroBancoChange, EdtFiltroBancoExit, DBEdit1Exit, DescricaoChange))

TfmEscCadastro::TfmEscCadastro(TComponent* AOwner) : TfmCadastro(AOwner, kOcorrencia) {
  LoadLayout(this);
  CbInstrucao->Items().Clear();
  for (const char* i : kInstrucoes) CbInstrucao->Items().Add(i);
}

void TfmEscCadastro::FormClose(TObject* Sender, TCloseAction& Action) {
  // The table component is shared with the remittance screen: it is left unfiltered.
  if (Dados()) {
    Dados()->SetFiltered(false);
    Dados()->SetFilter("");
  }
  TfmCadastro::FormClose(Sender, Action);
}

void TfmEscCadastro::NovoRegistro() {
  Dados()->FieldByName("TIPO")->SetAsString("E");
  Dados()->FieldByName("OPERACAO")->SetAsString("C");
  CbInstrucao->SetText("");
}

void TfmEscCadastro::MostraRegistro() {
  if (!Dados()) return;
  const String instrucao = Trim(Dados()->FieldByName("INSTRUCAO")->AsString());
  CbInstrucao->SetText(instrucao);
  for (int i = 0; i < CbInstrucao->Items().Count(); ++i)
    if (!instrucao.empty() && Copy(CbInstrucao->Items()[i], 1, 2) == instrucao) CbInstrucao->SetItemIndex(i);
}

bool TfmEscCadastro::Valida() {
  TField* motivo = Dados()->FieldByName("MOTIVO");
  if (Trim(motivo->AsString()).empty()) motivo->SetAsString("0");
  Dados()->FieldByName("INSTRUCAO")->SetAsString(Copy(Trim(CbInstrucao->Text()), 1, 2));
  return true;
}

String TfmEscCadastro::TextoLog(Funcoes::TOperacaoLog, const String&) {
  return "INCLUSAO / ALTERACAO BANCO.: " + Dados()->FieldByName("BANCO")->AsString() +
         " CODIGO: " + Dados()->FieldByName("CODIGO")->AsString();
}

void TfmEscCadastro::EdtFiltroBancoChange(TObject*) {
  if (!Dados()) return;
  EdtFiltroNome->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(EdtFiltroBanco->Text())));
}

// The list shows one bank's codes when the filter names a registered bank, else all of them.
void TfmEscCadastro::EdtFiltroBancoExit(TObject*) {
  if (!Dados()) return;
  Dados()->SetFiltered(false);
  Dados()->SetFilter("");
  const String banco = Trim(EdtFiltroBanco->Text());
  if (!banco.empty() && Funcoes::ExisteChave("CADBAN", "BANCO", banco)) {
    Dados()->SetFilter("BANCO = " + Funcoes::Aspas(banco));
    Dados()->SetFiltered(true);
  }
}

void TfmEscCadastro::DBEdit1Exit(TObject*) {
  if (!Dados() || !EmEntrada()) return;
  const String banco = Trim(Dados()->FieldByName("BANCO")->AsString());
  if (banco.empty() || Funcoes::ExisteChave("CADBAN", "BANCO", banco)) return;
  Application->MessageBox("Banco Inexistente.", Caption(), MB_ICONINFORMATION);
  Dados()->FieldByName("BANCO")->SetAsString("");
  if (auto* e = dynamic_cast<TWinControl*>(FindComponent("DBEdit1"))) e->SetFocus();
}

// The descriptions beside the bank, wallet, situation and history codes.
void TfmEscCadastro::DescricaoChange(TObject*) {
  if (!Dados()) return;
  auto campo = [this](const char* c) { return Trim(Dados()->FieldByName(c)->AsString()); };
  EdtNomeBanco->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", campo("BANCO")));
  EdtDescCarteira->SetText(Descricao("CARTEIRA", "DESCRICAO", "CARTEIRA", campo("CARTEIRA")));
  EdtDescSituacao->SetText(Descricao("TABSIT", "DESCRICAO", "CODIGO", campo("SITUACAO")));
  EdtDescHistorico->SetText(Descricao("HISTCP", "DESCRICAO", "HISTORICO", campo("HISTORICO")));
}
