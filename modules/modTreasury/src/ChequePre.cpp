#include "ChequePre.h"

#include "CCLancFluxo.h"
#include "Comum.h"
#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

namespace {
const TCadastroMembro kChequePre{.Tabela = "TbCheque_pre",
                                 .Raiz = "CHEQUE_PRE",
                                 .Chave = "CHAVE",
                                 .EdChave = "",
                                 .EdAlterar = "DBEdBanco",
                                 .FocoAoIncluir = false,
                                 .GradeIncluir = true,
                                 .GradeAlterar = true,
                                 .Duplicada = "",
                                 .PrendeChaveVazia = false,
                                 .LogTela = "CONTACOR",
                                 .LogInclusao = "CHEQUE PRE NR.: ",
                                 .LogAlteracao = "CHEQUE PRE NR.: ",
                                 .ChaveLog = "NUMERO"};
}  // namespace

VX_LAYOUT_INHERITED(TfmChequePre, TfmCadastro,
                    VX_MEMBERS(DBEdChave, DBEdNumero, DBEdBanco, DBEdConta, DBEdAgencia, DBEdValor, DBEdEmissao,
                               DBEdVencimento, DBEdBaixa, DBEdLote, DBEdCliente, DBEdFornecedor, DBEdRepresentante,
                               DBEdBarra, DBEdCnpjEmi, DBEdObs, RgTipo, RgStatus, BtCancelaCheque, BtDevolver,
                               BtReapresentar, BtLote, BtTransferir, lblEmpresa, CBEmpresa)
                        VX_HANDLERS(DBEdLoteExit, BtCancelaChequeClick, BtDevolverClick, BtReapresentarClick,
                                    BtLoteClick, BtTransferirClick, SbConfirmarChequeClick, SbDesistirChequeClick))

TfmChequePre::TfmChequePre(TComponent* AOwner) : TfmCadastro(AOwner, kChequePre) { LoadLayout(this); }

namespace {
String Campo(TDataSet* d, const char* n) { return d->FieldByName(n)->AsString(); }
}  // namespace

void TfmChequePre::NovoRegistro() {
  TDataSet* d = Dados();
  d->FieldByName("CHAVE")->SetAsString(Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6));
  d->FieldByName("EMISSAO")->SetAsDateTime(Date());
  d->FieldByName("VENCIMENTO")->SetAsDateTime(Date());
  d->FieldByName("STATUS")->SetAsString("P");
  d->FieldByName("TIPO")->SetAsString("R");
  Foca("DBEdBanco");
}

void TfmChequePre::TravaAlteracao(bool trava) {
  DBEdEmissao->SetEnabled(!trava);
  RgTipo->SetEnabled(!trava);
}

bool TfmChequePre::Valida() {
  TDataSet* d = Dados();
  const bool inserindo = d->State() == dsInsert;
  auto recusa = [&](const char* foco, const char* texto) {
    Mensagem(texto, MB_ICONINFORMATION);
    Foca(foco);
    return false;
  };
  const TDateTime emissao = d->FieldByName("EMISSAO")->AsDateTime(), vencto = d->FieldByName("VENCIMENTO")->AsDateTime();
  if (!d->FieldByName("EMISSAO")->IsNull() && !d->FieldByName("VENCIMENTO")->IsNull() && emissao > vencto)
    return recusa("DBEdBanco", "A data de Vencimento não pode ser menor que a data de Emissão.");
  if (Trim(Campo(d, "BANCO")).empty())
    return recusa("DBEdBanco", "O Código do Banco não pode ser vazio, por favor informe um Banco.");
  if (Trim(Campo(d, "NUMERO")).empty()) return recusa("DBEdNumero", "É necessário informar um Nro. Cheque.");
  if (d->FieldByName("VALOR")->IsNull()) return recusa("DBEdValor", "É necessário informar um Valor para o Cheque.");
  if (inserindo && (d->FieldByName("EMISSAO")->IsNull() || std::floor(emissao) > Date()))
    return recusa("DBEdEmissao", "É necessário informar uma Data de Emissão válida para o Cheque.");
  if (Trim(Campo(d, "CLIENTE")).empty()) d->FieldByName("CLIENTE")->SetAsString("00000");
  if (Trim(Campo(d, "REPRESENTANTE")).empty()) d->FieldByName("REPRESENTANTE")->SetAsString("0000");
  // The bank entry of a new cheque; a cancelled entry leaves the cheque unsaved and in entry.
  if (inserindo && !LancaFluxo("", "")) return false;
  return true;
}

void TfmChequePre::Grava(bool inserindo) {
  TDataSet* d = Dados();
  if (!inserindo && Trim(Campo(d, "STATUS")) == "B")
    Executa("UPDATE " + Funcoes::DBLocal("CONTACOR") +
                " SET DT_CONT = :D, PENDENTE = 'N' WHERE LANCAMENTO = :L AND DOCTO = :N",
            {{"D", tesouraria::Dia(d->FieldByName("DT_BAIXA")->AsDateTime())},
             {"L", Variant(Campo(d, "CHAVE"))},
             {"N", Variant(Campo(d, "NUMERO"))}});
  TfmCadastro::Grava(inserindo);
}

String TfmChequePre::TextoLog(Funcoes::TOperacaoLog, const String&) {
  return "CHEQUE PRE NR.: " + Trim(Campo(Dados(), "NUMERO"));
}

bool TfmChequePre::PodeExcluir() {
  if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("CONTACOR") +
                                      " WHERE LANCAMENTO = :L AND TIPO <> 'L'",
                                  {{"L", Variant(Campo(Dados(), "CHAVE"))}})) {
    Mensagem("Cheque relacionado a Duplicatas. Impossível Excluir.", MB_ICONINFORMATION);
    return false;
  }
  return true;
}

void TfmChequePre::Apaga() {
  TDataSet* d = Dados();
  Executa("DELETE FROM " + Funcoes::DBLocal("CHEQUE_DUP") + " WHERE BANCO = :B AND CONTA = :C AND NUMERO = :N",
          {{"B", Variant(Campo(d, "BANCO"))}, {"C", Variant(Campo(d, "CONTA"))}, {"N", Variant(Campo(d, "NUMERO"))}});
  TfmCadastro::Apaga();
}

void TfmChequePre::DBEdLoteExit(TObject*) {
  if (!EmEntrada()) return;
  const String lote = Trim(Campo(Dados(), "LOTE"));
  if (!lote.empty() && !Funcoes::ExisteChave("RECEBER", "NUMERO", lote)) {
    Mensagem("Duplicata Inexistente.", MB_ICONINFORMATION);
    Dados()->FieldByName("LOTE")->SetAsString("");
    Foca("DBEdLote");
  }
}

bool TfmChequePre::LancaFluxo(const String& obs, const String& codCli) {
  TDataSet* d = Dados();
  delete FindComponent("FmCCLancFluxo");
  auto* f = new TFmCCLancFluxo(this);
  f->AfterConstruction();
  f->EdtConta->SetText("");
  f->EdtDocto->SetText(Campo(d, "NUMERO"));
  f->EdtValor->SetValue(d->FieldByName("VALOR")->AsFloat());
  f->DtLancto->SetDate(d->FieldByName("EMISSAO")->AsDateTime());
  f->DtCont->SetDate(d->FieldByName("VENCIMENTO")->AsDateTime());
  f->CbOper->SetItemIndex(1);
  f->EdtObs->SetText(obs);
  f->sLancto = Campo(d, "CHAVE");
  f->sCodCli = codCli;
  f->bRateio = false;
  f->ShowModal();
  const bool ok = f->Tag == 0;
  delete f;
  return ok;
}

void TfmChequePre::MudaComLancamento(const String& pergunta, const String& obs, const String& codCli,
                                     const char* status) {
  if (!tesouraria::Pergunta(this, pergunta)) return;
  TDataSet* d = Dados();
  try {
    // The bank entry and the new status are kept or undone together.
    TVXOperacao op(*Tabela->IBDatabase);
    if (!LancaFluxo(obs + Trim(Campo(d, "NUMERO")), codCli)) return;
    d->Edit();
    d->FieldByName("STATUS")->SetAsString(status);
    d->Post();
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    if (d->State() == dsEdit) d->Cancel();
    tesouraria::Aviso(this, e.what());
  }
}

void TfmChequePre::BtDevolverClick(TObject*) {
  TDataSet* d = Dados();
  if (!d || d->IsEmpty() || EmEntrada()) return;
  if (Trim(Campo(d, "STATUS")) != "B" || Trim(Campo(d, "TIPO")) != "R")
    return tesouraria::Aviso(this, "Cheque não pode ser Devolvido.");
  MudaComLancamento("Tem certeza que deseja Devolver o cheque?", "DEVOLUCAO DO CHEQUE NR: ",
                    Trim(Campo(d, "FORNECEDOR")), "D");
}

void TfmChequePre::BtReapresentarClick(TObject*) {
  TDataSet* d = Dados();
  if (!d || d->IsEmpty() || EmEntrada()) return;
  if (Trim(Campo(d, "TIPO")) != "R") return tesouraria::Aviso(this, "É somente possível Reapresentar Cheques Recebidos.");
  if (Trim(Campo(d, "STATUS")) != "D") return tesouraria::Aviso(this, "É possível Reapresentar apenas cheques devolvidos.");
  MudaComLancamento("Tem certeza que deseja Reapresentar o cheque?", "REAPRESENTANCAO DO CHEQUE NR: ",
                    Trim(Campo(d, "CLIENTE")), "P");
}

void TfmChequePre::BtCancelaChequeClick(TObject*) {
  TDataSet* d = Dados();
  if (!d || d->IsEmpty() || EmEntrada()) return;
  if (Trim(Campo(d, "STATUS")) != "P") return tesouraria::Aviso(this, "Cheque não pode ser Cancelado. Não está Pendente.");
  if (Trim(Campo(d, "CLIENTE")) != Trim(Funcoes::BuscaParametro("FAC", 80)))
    return tesouraria::Aviso(this, "Não é possível cancelar cheques de terceiros.");
  if (!tesouraria::Pergunta(this, "Tem certeza que deseja cancelar o cheque?")) return;
  try {
    // Bank entries, payable settlements and the status: one operation.
    TVXOperacao op(*Tabela->IBDatabase);
    auto lanc = Abre("SELECT C.LANCAMENTO, P.NUM_AP, P.VAL_PAG FROM " + Funcoes::DBLocal("CONTACOR") + " C LEFT JOIN " +
                         Funcoes::DBLocal("PAGTO1") +
                         " P ON P.LANCAMENTO = C.LANCAMENTO WHERE C.DOCTO = :D AND C.CONTA = :C AND C.BANCO = :B",
                     {{"D", Variant(Campo(d, "NUMERO"))}, {"C", Variant(Campo(d, "CONTA"))}, {"B", Variant(Campo(d, "BANCO"))}});
    for (auto& l : lanc) {
      const String lancamento = Texto(l[0]);
      Contabil::DeletaContaCorrente(lancamento);
      if (l[1].IsNull()) continue;
      Executa("DELETE FROM " + Funcoes::DBLocal("PAGTO1") + " WHERE LANCAMENTO = :L AND NUM_AP = :A",
              {{"L", Variant(lancamento)}, {"A", l[1]}});
      Executa("UPDATE " + Funcoes::DBLocal("PAGTO") + " SET VAL_PAG = VAL_PAG - :V WHERE NUM_AP = :A",
              {{"V", Variant(Numero(l[2]))}, {"A", l[1]}});
    }
    d->Edit();
    d->FieldByName("STATUS")->SetAsString("C");
    d->Post();
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    if (d->State() == dsEdit) d->Cancel();
    tesouraria::Aviso(this, e.what());
  }
}

void TfmChequePre::BtLoteClick(TObject*) { Funcoes::Carrega_Form("modTreasury", "TFmCadChequeLote", "", false, true); }

void TfmChequePre::MostraEmpresa(bool mostra) {
  transferindo_ = mostra;
  lblEmpresa->SetVisible(mostra);
  CBEmpresa->SetVisible(mostra);
}

void TfmChequePre::BtTransferirClick(TObject*) {
  TDataSet* d = Dados();
  if (!d || d->IsEmpty() || EmEntrada()) return;
  CBEmpresa->Items().Clear();
  for (auto& r : Abre("SELECT EMP_PAT FROM EMPRESA ORDER BY EMP_PAT")) CBEmpresa->Items().Add(Trim(Texto(r[0])));
  MostraEmpresa(true);
  Bar_Confirma(true);
}

// Copies the cheque, every column as stored, into the chosen company's register and removes it
// here, in one operation. The target must be another company of the list.
void TfmChequePre::Transfere() {
  TDataSet* d = Dados();
  const String emp = Trim(CBEmpresa->Text());
  const String aqui = Funcoes::DBLocal("CHEQUE_PRE");
  const String destino = "CHEQUE_PRE" + emp;
  if (emp.empty() || CBEmpresa->Items().IndexOf(emp) < 0 || SameText(destino, aqui)) {
    tesouraria::Aviso(this, "Escolha a empresa de destino do cheque.");
    if (CBEmpresa->CanFocus()) SetActiveControl(CBEmpresa);
    return;
  }
  const String chave = Campo(d, "CHAVE"), numero = Trim(Campo(d, "NUMERO"));
  const char* colunas =
      "CHAVE, BANCO, AGENCIA, CONTA, NUMERO, VALOR, EMISSAO, VENCIMENTO, DT_BAIXA, CLIENTE, FORNECEDOR,"
      " REPRESENTANTE, EMISSOR, CNPJ_EMI, BARRA, LOTE, DUPLICATA, OBS, TIPO, STATUS";
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    Executa("INSERT INTO " + destino + " (" + colunas + ") SELECT " + colunas + " FROM " + aqui + " WHERE CHAVE = :K",
            {{"K", Variant(chave)}});
    Executa("DELETE FROM " + aqui + " WHERE CHAVE = :K", {{"K", Variant(chave)}});
    Funcoes::GeraLog("CONTACOR", "CHEQUE PRE NR.: " + numero, Funcoes::oplMovimentacao, numero, nullptr);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    tesouraria::Aviso(this, e.what());
    return;
  }
  d->Refresh();
  MostraEmpresa(false);
  Bar_Confirma(false);
}

void TfmChequePre::SbConfirmarChequeClick(TObject* Sender) {
  if (transferindo_ && Dados() && Dados()->State() == dsBrowse) return Transfere();
  SbConfirmarClick(Sender);
  if (!EmEntrada()) MostraEmpresa(false);
}

void TfmChequePre::SbDesistirChequeClick(TObject* Sender) {
  SbDesistirClick(Sender);
  MostraEmpresa(false);
  Bar_Confirma(false);
}
