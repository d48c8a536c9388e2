// The actions of the receivables screen on the shown title: the operations that write titles here
// (reversal of a settlement, deletion, duplication, the commission flag of a settlement) and the
// opening of the package's dialogs with the values they are handed.
#include <cmath>

#include "Contabil.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "RecContatoMov.h"
#include "RecInstBanco.h"
#include "Regras/Titulos.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "receber.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

constexpr unsigned kPergunta = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;

String Campo(TDataSet* d, const char* campo) {
  TField* f = d->FindField(campo);
  return f && !f->IsNull() ? f->AsString() : String();
}
double Valor(TDataSet* d, const char* campo) {
  TField* f = d->FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
TDateTime Dia(TDataSet* d, const char* campo) {
  TField* f = d->FindField(campo);
  return f && !f->IsNull() ? f->AsDateTime() : 0;
}
String R(const char* raiz) { return Funcoes::DBLocal(raiz); }

// Whether the data module's bank-account table holds the account (and stands on it).
bool PosicionaConta(const String& conta) {
  if (!Tabela || !Tabela->TbCadConta || Trim(conta).empty()) return false;
  if (!Tabela->TbCadConta->Active()) Tabela->AbreTabela("tbcadconta");
  return Tabela->TbCadConta->Locate("CONTA", Variant(conta));
}

// A screen of the package created by class name and found by its form name (nullptr when it could
// not be created; the loader told the user why).
TForm* CriaTela(const char* classe, const char* nome, bool modal) {
  Funcoes::Carrega_Form("modReceivables", classe, "", modal, false);
  return dynamic_cast<TForm*>(Application->FindComponent(nome));
}

}  // namespace

// ---------------------------------------------------------------- settlement

void TfmReceber::BtBaixarClick(TObject*) {
  if (!Funcoes::Acessa("TfmReceber", 'A', "0")) return;
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  MostraTitulo();  // the balance as stored now
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  const double saldo = Receber::Saldo(Valor(qryaReceber, "VALOR2"), Valor(qryaReceber, "JUROS"),
                                      Valor(qryaReceber, "VALOR_PAGO"), Valor(qryaReceber, "DESCONTO"),
                                      Valor(qryaReceber, "VAL_DEV"));
  if (!Receber::Positivo(saldo)) {
    Mensagem("Duplicata Sem Saldo Para Continuar.", MB_ICONINFORMATION);
    return;
  }
  const String status = Trim(Campo(qryaReceber, "STATUS"));
  if (status != "N" && status != "A" && status != "DV") {
    Mensagem("Esse Tipo de Duplicata não pode ser Baixada.", MB_ICONINFORMATION);
    return;
  }
  if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + R("RECEBER") + " RECEBER WHERE RECEBER.CODCLI = :C AND "
                                  "RECEBER.STATUS IN ('A', 'DV') AND RECEBER.NUMERO <> :N AND " +
                                      String(Receber::kSaldoSQL) + " > 0.005",
                                  {{"C", Variant(Campo(qryaReceber, "CODCLI"))},
                                   {"N", Variant(Campo(qryaReceber, "NUMERO"))}}))
    Mensagem("Cliente com antecipação ou devolução em aberto.", MB_ICONINFORMATION);
  Funcoes::Carrega_Form("modReceivables", "TfmBaixaReceber", "", true, true);
}

// ---------------------------------------------------------------- reversal of a settlement

void TfmReceber::BtEstornarClick(TObject*) {
  if (!Funcoes::Acessa("TfmReceber", 'A', "0")) return;
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  if (!qryaReceberBaixas->Active() || qryaReceberBaixas->IsEmpty()) {
    Mensagem("Não há baixas para excluir.", MB_ICONINFORMATION);
    return;
  }
  const String numero = Campo(qryaReceber, "NUMERO");
  const String status = Trim(Campo(qryaReceber, "STATUS"));
  const String lancto = Trim(Campo(qryaReceberBaixas, "LANCAMENTO"));
  const TDateTime dtCont = Dia(qryaReceberBaixas, "DT_CONT");
  if (status != "O" &&
      Contabil::PeriodoConciliado(dtCont, PosicionaConta(Campo(qryaReceberBaixas, "CONTA")) ? "CT" : "CX"))
    return;
  const Funcoes::consulta::Parametros pl{{"L", Variant(lancto)}};
  if (!Trim(Primeiro("SELECT MAX(LANC_CON) FROM " + R("CONTACOR") + " WHERE LANCAMENTO = :L", pl)).empty()) {
    Mensagem("Lançamento já Conciliado. Impossível Estornar.", MB_ICONINFORMATION);
    return;
  }
  const String fechada = Primeiro("SELECT MIN(B.NUMERO) FROM " + R("RECEBERB") + " B INNER JOIN " + R("RECEBER") +
                                       " T ON (T.NUMERO = B.NUMERO) INNER JOIN " + R("RECB_COM") +
                                       " C ON (C.NUMERO = B.NUMERO AND C.LANCAMENTO = B.LANCAMENTO) "
                                       "WHERE B.LANCAMENTO = :L AND T.COM2 > 0 AND C.DT_COMISSAO IS NOT NULL",
                                   pl);
  if (!fechada.empty()) {
    Mensagem("Período de comissões fechado para esse lançamento na duplicata " + fechada + ". Impossível continuar.",
             MB_ICONINFORMATION);
    return;
  }
  if (Mensagem("Deseja eliminar o item posicionado?", kPergunta) != IDYES) return;

  auto linhas = Abre("SELECT NUMERO, VALOR_PAGO, VAL_DEV, DESCONTO, DESCONTO2, DESCONTO3, JUROS FROM " + R("RECEBERB") +
                         " WHERE LANCAMENTO = :L",
                     pl);
  try {
    if (linhas.empty() || lancto.empty()) {
      // A row without an entry code: the title's amounts start again from nothing.
      Mensagem(linhas.empty() ? "Não Há Baixas Para Excluir." : "Número do Lançamento Inválido.", MB_ICONINFORMATION);
      {
        TVXOperacao op(*Tabela->IBDatabase);
        Executa("UPDATE " + R("RECEBER") + " SET VALOR_PAGO = 0, VAL_DEV = 0, DESCONTO = 0, JUROS = 0 WHERE NUMERO = :N",
                {{"N", Variant(numero)}});
        Funcoes::GeraLog("RECEBER", "ESTORNO DE BAIXA DA DUPLICATA " + numero + " LANCTO. " + lancto,
                         Funcoes::oplMovimentacao, numero, this);
        Tabela->IBDatabase->CommitRetaining();
      }
      MostraTitulo();
      if (txtNum_Dup->CanFocus()) SetActiveControl(txtNum_Dup);
      return;
    }
    if (linhas.size() > 1 &&
        Mensagem("Atenção. Este Documento de Baixa está sendo usado em outras Duplicatas. \nDeseja estornar Todas?",
                 kPergunta) != IDYES) {
      MostraTitulo();
      return;
    }
    auto cheques = Abre("SELECT DISTINCT NUMERO, BANCO, AGENCIA, CONTA, CHAVE, DUPLI FROM " + R("CHEQUE_DUP") +
                            " WHERE CHAVE = :L",
                        pl);
    if (!cheques.empty() &&
        Mensagem("Atenção. Esta baixa está vinculada a cheques. \nDeseja excluir os Cheques?", kPergunta) != IDYES) {
      MostraTitulo();
      return;
    }
    // The cheque's own title: status "CH" with the cheque's number, bank, branch and account.
    const String doCheque = " WHERE STATUS = 'CH' AND NUMERO_CH = :C AND BANCO_CH = :B AND AGENCIA_CH = :A AND "
                            "CONTA_CH = :K";
    auto parCheque = [](const std::vector<Variant>& c) {
      return Funcoes::consulta::Parametros{
          {"C", Variant(Texto(c[0]))}, {"B", Variant(Texto(c[1]))}, {"A", Variant(Texto(c[2]))}, {"K", Variant(Texto(c[3]))}};
    };
    for (const auto& c : cheques) {
      if (Trim(Texto(c[0])).empty()) continue;
      if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + R("RECEBERB") + " B WHERE COALESCE(B.LANCAMENTO, '') <> '' "
                                      "AND B.NUMERO IN (SELECT NUMERO FROM " + R("RECEBER") + doCheque + ")",
                                      parCheque(c))) {
        Mensagem("O cheque " + Texto(c[0]) + " possui baixas.\nImpossível excluir.", MB_ICONINFORMATION);
        MostraTitulo();
        return;
      }
    }
    const bool chequeDevolvido = PnlStatus->Caption() == "Cheque Dev.";
    {
      TVXOperacao op(*Tabela->IBDatabase);
      for (const auto& c : cheques) {
        if (Trim(Texto(c[0])).empty()) continue;
        Executa("DELETE FROM " + R("RECEBER") + doCheque, parCheque(c));
        Funcoes::GeraLog("RECEBER", "EXCLUSAO DE CHEQUES POR ESTORNO DE BAIXA. CHEQUE " + Texto(c[0]) + ", LANCTO. " + lancto,
                         Funcoes::oplMovimentacao, numero, this);
      }
      Executa("DELETE FROM " + R("CHEQUE_DUP") + " WHERE CHAVE = :L", pl);
      for (const auto& l : linhas) {
        Contabil::DeletaContaCorrente(lancto);
        const double devolvido = Numero(l[2]);
        Executa("UPDATE " + R("RECEBER") +
                    " SET VALOR_PAGO = COALESCE(VALOR_PAGO, 0) - :P, VAL_DEV = COALESCE(VAL_DEV, 0) - :V,"
                    " DESCONTO = COALESCE(DESCONTO, 0) - :D, JUROS = COALESCE(JUROS, 0) - :J" +
                    String(chequeDevolvido && devolvido < 0 ? ", STATUS = 'CH'" : "") + " WHERE NUMERO = :N",
                {{"P", Variant(Numero(l[1]))},
                 {"V", Variant(devolvido)},
                 {"D", Variant(Numero(l[3]) + Numero(l[4]) + Numero(l[5]))},
                 {"J", Variant(Numero(l[6]))},
                 {"N", Variant(Texto(l[0]))}});
        Executa("DELETE FROM " + R("RECEBERB") + " WHERE LANCAMENTO = :L", pl);
        Funcoes::GeraLog("RECEBER", "ESTORNO DE BAIXA DA DUPLICATA " + Texto(l[0]) + " LANCTO. " + lancto,
                         Funcoes::oplMovimentacao, Texto(l[0]), this);
      }
      // The advances the settlement consumed are free again with their rows gone.
      Executa("DELETE FROM " + R("RECB_ANT") + " WHERE LANCAMENTO = :L", pl);
      Tabela->IBDatabase->CommitRetaining();
    }
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  MostraTitulo();
}

// ---------------------------------------------------------------- deletion

void TfmReceber::BtExcluirClick(TObject*) {
  if (!Funcoes::Acessa("TfmReceber", 'E', "0")) return;
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  const String numero = Campo(qryaReceber, "NUMERO");
  const String status = Trim(Campo(qryaReceber, "STATUS"));
  const String lancto = Trim(Campo(qryaReceber, "LANCAMENTO"));
  const TDateTime emissao = Dia(qryaReceber, "DT_EMISSAO");
  if (status == "A") {
    const String conta = Primeiro("SELECT MAX(CONTA) FROM " + R("CONTACOR") + " WHERE DOCTO = :N AND TIPO = 'R'",
                                  {{"N", Variant(numero)}});
    if (PosicionaConta(conta) && Contabil::PeriodoConciliado(emissao, "CT")) return;
  } else if (status != "O" && Contabil::PeriodoConciliado(emissao, "CX")) {
    return;
  }
  if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + R("RECEBERB") + " WHERE NUMERO = :N", {{"N", Variant(numero)}})) {
    Mensagem("Duplicata possui Baixas!", MB_ICONINFORMATION);
    return;
  }
  if (Mensagem("Deseja eliminar o item Posicionado?", kPergunta) != IDYES) return;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    const Funcoes::consulta::Parametros pn{{"N", Variant(numero)}};
    Executa("DELETE FROM " + R("RECEBER") + " WHERE NUMERO = :N", pn);
    Executa("DELETE FROM " + R("REC_COM") + " WHERE NUMERO = :N", pn);
    // A title that had replaced grouped titles gives them back their grouping payment.
    if (status == "N" && !lancto.empty() &&
        Funcoes::consulta::TemLinha("SELECT 1 FROM " + R("RECEBER") + " WHERE NRBANCO = :N AND STATUS = 'G'", pn)) {
      const Funcoes::consulta::Parametros pl{{"L", Variant(lancto)}};
      for (const auto& l : Abre("SELECT NUMERO, VALOR_PAGO FROM " + R("RECEBERB") + " WHERE LANCAMENTO = :L", pl))
        Executa("UPDATE " + R("RECEBER") +
                    " SET NRBANCO = '', STATUS = 'N', VALOR_PAGO = COALESCE(VALOR_PAGO, 0) - :V WHERE NUMERO = :N",
                {{"V", Variant(Numero(l[1]))}, {"N", Variant(Texto(l[0]))}});
      Executa("DELETE FROM " + R("RECEBERB") + " WHERE LANCAMENTO = :L", pl);
    }
    if (status == "A") {
      Contabil::DeletaCentroRateio(numero, "AR");
      Contabil::DeletaContabilidadeFiscal(numero, "AR", "", lancto);
    } else {
      Contabil::DeletaCentroRateio(numero, "CR");
      Contabil::DeletaContabilidadeFiscal(numero, "CR", "", "");
    }
    Funcoes::GeraLog("RECEBER", "EXCLUSAO DUPLICATA " + numero + " BORDERO " + Campo(qryaReceber, "BORDERO"),
                     Funcoes::oplExclusao, numero, this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    MostraTitulo();
    return;
  }
  txtNum_Dup->SetText("");
  LimpaTitulo();
}

// ---------------------------------------------------------------- duplication

void TfmReceber::BtDuplicaClick(TObject*) {
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  const String origem = Campo(qryaReceber, "NUMERO");
  auto linha = Funcoes::consulta::AbreComColunas("SELECT * FROM " + R("RECEBER") + " WHERE NUMERO = :N",
                                                 {{"N", Variant(origem)}});
  if (linha.linhas.empty()) return;
  auto col = [&](const char* nome) -> Variant {
    for (size_t i = 0; i < linha.colunas.size(); ++i)
      if (SameText(linha.colunas[i], nome)) return linha.linhas[0][i];
    return Variant();
  };
  if (Mensagem("Tem certeza que deseja duplicar este Documento.?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  String novo = origem + "D";
  const bool informado = InputQuery("Duplicar Documento.", "Numero da Duplicata.", novo);
  const Variant vencOrigem = col("DT_VENCTO");
  String vencimento = vencOrigem.IsNull() ? String() : DateToStr(vencOrigem.AsDateTime());
  Funcoes::InputBoxData("Duplicação de Duplicata", "Vencimento da Duplicata", vencimento);
  novo = Trim(novo);
  if (Utf8ToU32(novo).size() > 10) {
    Mensagem("Numero da Duplicata não pode ter mais de 10 digitos.", MB_ICONINFORMATION);
    return;
  }
  if (Funcoes::ExisteChave("RECEBER", "NUMERO", novo)) {
    Mensagem("Número da duplicata já existe. Digite outro.", MB_ICONINFORMATION);
    return;
  }
  if (!informado || novo.empty()) return;
  try {
    const TDateTime venc = StrToDate(Trim(vencimento));
    TVXOperacao op(*Tabela->IBDatabase);
    const Variant dv = Variant::FromDate(std::floor(venc));
    Funcoes::consulta::Parametros p{{"NOVO", Variant(novo)}, {"VENC", dv}, {"PREV", dv},
                                    {"HOJE", Variant::FromDate(std::floor(Date()))}};
    for (const char* c : {"CODCLI", "CODREP", "FATURA", "VALOR2", "VALOR", "DT_EMISSAO", "QUANT", "HISTORICO", "CLASSE",
                          "BANCO", "SITUACAO", "COM1", "COM2", "COM3", "COM4", "CODREP2", "VAL_IPI", "PEDIDO", "TAXA",
                          "OBS", "NUM_CX"})
      p.emplace_back(c, col(c));
    p.emplace_back("ORIGEM", col("VALOR2"));
    Executa("INSERT INTO " + R("RECEBER") +
                " (NUMERO, CODCLI, CODREP, FATURA, VALOR2, VALOR, VALOR_PAGO, JUROS, VAL_DEV, DESCONTO, DT_VENCTO,"
                " DT_EMISSAO, QUANT, HISTORICO, CLASSE, BANCO, SITUACAO, COM1, COM2, COM3, COM4, CODREP2, VAL_IPI,"
                " PEDIDO, TAXA, VAL_ORIGIN, ORIGINAL, OBS, NRBANCO, TIPFAT, NUM_CX, STATUS, DT_PREVISAO)"
                " VALUES (:NOVO, :CODCLI, :CODREP, :FATURA, :VALOR2, :VALOR, 0, 0, 0, 0, :VENC, :DT_EMISSAO, :QUANT,"
                " :HISTORICO, :CLASSE, :BANCO, :SITUACAO, :COM1, :COM2, :COM3, :COM4, :CODREP2, :VAL_IPI, :PEDIDO,"
                " :TAXA, :ORIGEM, :HOJE, :OBS, '', 'M', :NUM_CX, 'N', :PREV)",
            p);
    Executa("INSERT INTO " + R("REC_COM") + " (NUMERO, CODREP, COM1, COM2) SELECT :NOVO, CODREP, COM1, COM2 FROM " +
                R("REC_COM") + " WHERE NUMERO = :N",
            {{"NOVO", Variant(novo)}, {"N", Variant(origem)}});
    Funcoes::GeraLog("RECEBER", "INCLUSAO DA DUPLICATA " + novo + " DUPLICADA DE " + origem, Funcoes::oplInclusao, novo,
                     this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Mensagem("Documento Duplicado com Sucesso.", MB_ICONINFORMATION);
  txtNum_Dup->SetText(novo);
  MostraTitulo(true);
}

// ---------------------------------------------------------------- commission flag of a settlement

void TfmReceber::MarcaComissao(const char* valor) {
  if (!qryaReceberBaixas->Active() || qryaReceberBaixas->IsEmpty()) return;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    Executa("UPDATE " + R("RECEBERB") + " SET COMISSAO = :C WHERE LANCAMENTO = :L AND VALOR_PAGO = :V",
            {{"C", Variant(String(valor))},
             {"L", Variant(Campo(qryaReceberBaixas, "LANCAMENTO"))},
             {"V", Variant(Valor(qryaReceberBaixas, "VALOR_PAGO"))}});
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  MostraTitulo();
}

void TfmReceber::ConsiderarComissao1Click(TObject*) { MarcaComissao("S"); }
void TfmReceber::DesconsiderarComissao1Click(TObject*) { MarcaComissao("N"); }

// ---------------------------------------------------------------- dialogs of the package

void TfmReceber::BtInstBancoClick(TObject*) {
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  const String numero = Campo(qryaReceber, "NUMERO");
  if (Trim(Primeiro("SELECT NRBANCO FROM " + R("RECEBER") + " WHERE NUMERO = :N", {{"N", Variant(numero)}})).empty()) {
    Mensagem("Duplicata ainda não enviada para Banco. Impossível Gerar Instrução.", MB_ICONINFORMATION);
    return;
  }
  auto* f = dynamic_cast<TFmRecInstBanco*>(CriaTela("TFmRecInstBanco", "FmRecInstBanco", false));
  if (!f) return;
  f->LstNumeros().Add(numero);
  f->ShowModal();
  f->Free();
  MostraTitulo();
}

void TfmReceber::BtHistoricoClick(TObject*) {
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  auto* f = dynamic_cast<TfmRecContatoMov*>(CriaTela("TfmRecContatoMov", "fmRecContatoMov", true));
  if (!f) return;
  f->Docto = Campo(qryaReceber, "NUMERO");
  f->CodCli = Campo(qryaReceber, "CODCLI");
  f->ShowModal();
  f->Free();
}

void TfmReceber::BtRateioClick(TObject*) {
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  Contabil::SetRateioClasse(Campo(qryaReceber, "NUMERO"), Campo(qryaReceber, "CLASSE"), "CR",
                            Currency(Valor(qryaReceber, "VALOR2")), "0", true, 0, true);
}

// The entry and change of titles (TfmIncluiReceber), the split (TfmDesdobraDup), the cheque entries
// (TfmRecCheque) and the returned cheques (TFmRecDevCheque) take their values by component and
// published property names.
void TfmReceber::BtAlterarClick(TObject*) {
  if (!Funcoes::Acessa("TfmReceber", 'A', "0")) return;
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  const String numero = Campo(qryaReceber, "NUMERO");
  const String fechada = Primeiro("SELECT MIN(NUMERO) FROM " + R("RECB_COM") +
                                      " WHERE NUMERO = :N AND DT_COMISSAO IS NOT NULL",
                                  {{"N", Variant(numero)}});
  if (!fechada.empty())
    Mensagem("Período de comissões fechado para esse lançamento na duplicata " + numero + ". ", MB_ICONINFORMATION);
  if (!Funcoes::TelaCarregada("TfmIncluiReceber", "")) Funcoes::Carrega_Form("modReceivables", "TfmIncluiReceber", "", false, true);
  auto* f = dynamic_cast<TForm*>(Application->FindComponent("fmIncluiReceber"));
  if (!f) return;
  if (auto* e = dynamic_cast<TCustomEdit*>(f->FindComponent("edtDuplicata"))) {
    e->SetText(numero);
    if (e->OnExit) e->OnExit(e);
  }
  for (const char* c : {"edtCod_Representante", "PqARepresentante", "edtComissao1", "edtComissao2", "Label4"})
    if (auto* ctl = dynamic_cast<TControl*>(f->FindComponent(c))) ctl->SetEnabled(fechada.empty());
}

void TfmReceber::BtIncluirClick(TObject*) {
  if (!Funcoes::Acessa("TfmReceber", 'A', "0")) return;
  if (!Funcoes::TelaCarregada("TfmIncluiReceber", "")) Funcoes::Carrega_Form("modReceivables", "TfmIncluiReceber", "", false, true);
  auto* f = dynamic_cast<TForm*>(Application->FindComponent("fmIncluiReceber"));
  const String numero = Trim(txtNum_Dup->Text());
  if (!f || numero.empty() || Funcoes::ExisteChave("RECEBER", "NUMERO", numero)) return;
  if (auto* e = dynamic_cast<TCustomEdit*>(f->FindComponent("edtDuplicata"))) e->SetText(numero);
}

void TfmReceber::BtDesdobrarClick(TObject*) {
  if (!Funcoes::Acessa("TfmReceber", 'A', "0")) return;
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  const double saldo = Receber::Saldo(Valor(qryaReceber, "VALOR2"), Valor(qryaReceber, "JUROS"),
                                      Valor(qryaReceber, "VALOR_PAGO"), Valor(qryaReceber, "DESCONTO"),
                                      Valor(qryaReceber, "VAL_DEV"));
  if (!Receber::Positivo(saldo)) {
    Mensagem("Duplicata sem saldo. Não é possível desdobrar!", MB_ICONWARNING);
    return;
  }
  const String status = Trim(Campo(qryaReceber, "STATUS"));
  if (status != "N" && status != "O") {
    Mensagem("Para desdobrar a duplicata deve ser do tipo \"Duplicata\" ou \"Orçamento\".!", MB_ICONWARNING);
    return;
  }
  TForm* f = CriaTela("TfmDesdobraDup", "fmDesdobraDup", true);
  if (!f) return;
  Funcoes::SetVlrPropriedade(f, "NumeroDup", Variant(Funcoes::Aspas(Campo(qryaReceber, "NUMERO"))));
  f->ShowModal();
  f->Free();
  MostraTitulo();
}

void TfmReceber::BtLancamentosClick(TObject*) {
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  TForm* f = CriaTela("TfmRecCheque", "fmRecCheque", false);
  if (!f) return;
  Funcoes::SetVlrPropriedade(f, "Lancto", Variant(Campo(qryaReceberBaixas, "LANCAMENTO")));
  Funcoes::SetVlrPropriedade(f, "Docto", Variant(Campo(qryaReceber, "FATURA")));
  Funcoes::SetVlrPropriedade(f, "Numero", Variant(Campo(qryaReceber, "NUMERO")));
  f->Show();
}

void TfmReceber::AbreDevolucao(const char* tipo, const String& numero, const String& cheque, const String& codcli,
                               double valor) {
  TForm* f = CriaTela("TFmRecDevCheque", "FmRecDevCheque", true);
  if (!f) return;
  Funcoes::SetVlrPropriedade(f, "fTipo", Variant(String(tipo)));
  Funcoes::SetVlrPropriedade(f, "fNumero", Variant(numero));
  Funcoes::SetVlrPropriedade(f, "fNumeroCH", Variant(cheque));
  Funcoes::SetVlrPropriedade(f, "fCodCli", Variant(codcli));
  Funcoes::SetVlrPropriedade(f, "fValor", Variant(valor));
  f->ShowModal();
  f->Free();
}

void TfmReceber::BtDevolverClick(TObject*) {
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  AbreDevolucao("D", Campo(qryaReceber, "NUMERO"), Campo(qryaReceber, "NUMERO_CH"), Campo(qryaReceber, "CODCLI"),
                Valor(qryaReceber, "VALOR2"));
  MostraTitulo();
}

void TfmReceber::BtReapresentarClick(TObject*) {
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  AbreDevolucao("R", Campo(qryaReceber, "NUMERO"), Campo(qryaReceber, "NUMERO_CH"), Campo(qryaReceber, "CODCLI"),
                Valor(qryaReceber, "VALOR2"));
  MostraTitulo();
}

void TfmReceber::PmListaPopup(TObject*) {
  bool pode = QryReceber->Active() && !QryReceber->IsEmpty() && Campo(QryReceber, "TIPO_DOC") == "CHE" &&
              Receber::Positivo(Valor(QryReceber, "VALOR_PAGO"));
  if (pode) {
    const String tabela = Receber::TabelaDaEmpresa("RECEBER", Campo(QryReceber, "EMPRESA"));
    pode = Trim(Primeiro("SELECT STATUS FROM " + tabela + " WHERE NUMERO = :N",
                         {{"N", Variant(Campo(QryReceber, "NUMERO"))}})) != "CD";
  }
  DevolverCheque1->SetEnabled(pode);
}

void TfmReceber::DevolverCheque1Click(TObject*) {
  if (!QryReceber->Active() || QryReceber->IsEmpty()) return;
  AbreDevolucao("D", Campo(QryReceber, "NUMERO"), Campo(QryReceber, "NUMERO_CH"), Campo(QryReceber, "CODCLI"),
                Valor(QryReceber, "VALOR2"));
}
