#include "CadChequeLote.h"

#include "Cmc7.h"
#include "Comum.h"
#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Executa;

VX_LAYOUT(TFmCadChequeLote,
          VX_MEMBERS(TbCheque, DsCheque, DBGrid1, EdtConta, EdtDescConta, EdtTipo, EdtDesTipo, EdtHis, EdtDescHist,
                     PqConta, wwTipo, pqHistorico, EdtValCheque, BtnConfirmar, BtnCancelar)
              VX_HANDLERS(FormCreate, FormClose, DBGrid1ColExit, TbChequeAfterPost, TbChequeBeforeDelete,
                          EdtContaChange, EdtContaExit, PqContaFechaPesquisa, EdtTipoChange, EdtTipoExit,
                          wwTipoFechaPesquisa, EdtHisChange, EdtHisExit, pqHistoricoFechaPesquisa,
                          BtnConfirmarClick, BtnCancelarClick))

TFmCadChequeLote::TFmCadChequeLote(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmCadChequeLote::FormCreate(TObject*) {
  Tabela->AbreTabela("TbCadConta", false);
  auto& d = TbCheque->FieldDefs();
  d.Add("Numero", ftString, 35);
  d.Add("Banco", ftString, 3);
  d.Add("Conta", ftString, 15);
  d.Add("Agencia", ftString, 6);
  d.Add("Emissao", ftDate);
  d.Add("Vencto", ftDate);
  d.Add("Valor", ftFloat);
  d.Add("Emissor", ftString, 50);
  d.Add("Val_Pag", ftFloat);
  d.Add("CNPJ_Emi", ftString, 18);
  d.Add("Barra", ftString, 34);
  TbCheque->CreateDataSet();
  TbCheque->FieldByName("Emissao")->SetEditMask("##/##/####");
  TbCheque->FieldByName("Vencto")->SetEditMask("##/##/####");
  if (auto* f = dynamic_cast<TNumericField*>(TbCheque->FieldByName("Valor"))) f->SetDisplayFormat("#,##0.00");
  sParamFAC80 = Funcoes::BuscaParametro("FAC", 80);
  wwTipo->Filtro().Add("TP_CONTA <> 'T'");
}

void TFmCadChequeLote::FormClose(TObject*, TCloseAction& Action) {
  if (Tabela) Tabela->FechaTabela("TbCadConta");
  Action = caFree;
}

// A 34-character text in "Numero" is a CMC-7 line: it is split into the row's fields, or refused
// when its check digits do not match (the text stays as typed).
bool TFmCadChequeLote::LeLinha() {
  const String texto = TbCheque->FieldByName("Numero")->AsString();
  if (texto.size() != 34) return true;
  tesouraria::TLinhaCmc7 l;
  if (!tesouraria::LeCmc7(texto, l)) {
    tesouraria::Aviso(this, "Leitura CMC-7 inválida. Confira a linha do cheque.");
    return false;
  }
  TbCheque->Edit();
  TbCheque->FieldByName("Banco")->SetAsString(l.banco);
  TbCheque->FieldByName("Agencia")->SetAsString(l.agencia);
  TbCheque->FieldByName("Conta")->SetAsString(l.conta);
  TbCheque->FieldByName("Barra")->SetAsString(texto);
  TbCheque->FieldByName("Numero")->SetAsString(l.numero);
  TbCheque->FieldByName("Emissao")->SetAsDateTime(Date());
  TbCheque->FieldByName("Vencto")->SetAsDateTime(Date());
  TbCheque->Post();
  return true;
}

void TFmCadChequeLote::DBGrid1ColExit(TObject*) {
  TField* f = DBGrid1->SelectedField();
  if (!f || !SameText(f->FieldName(), "Numero") || (TbCheque->IsEmpty() && TbCheque->State() == dsBrowse)) return;
  if (TbCheque->State() == dsEdit || TbCheque->State() == dsInsert) TbCheque->Post();
  LeLinha();
}

void TFmCadChequeLote::Totaliza(double menos) {
  double total = 0;
  {
    TBookmark b = TbCheque->GetBookmark();
    TbCheque->DisableControls();
    for (TbCheque->First(); !TbCheque->Eof(); TbCheque->Next()) total += TbCheque->FieldByName("Valor")->AsFloat();
    TbCheque->GotoBookmark(b);
    TbCheque->FreeBookmark(b);
    TbCheque->EnableControls();
  }
  EdtValCheque->SetValue(tesouraria::Arred2(total - menos));
}

void TFmCadChequeLote::TbChequeAfterPost(TDataSet*) { Totaliza(0); }
void TFmCadChequeLote::TbChequeBeforeDelete(TDataSet*) { Totaliza(TbCheque->FieldByName("Valor")->AsFloat()); }

void TFmCadChequeLote::EdtContaChange(TObject*) {
  EdtDescConta->SetText(Funcoes::consulta::Descricao("CADCONTA", "EMPRESA", "CONTA", Trim(EdtConta->Text())));
}
void TFmCadChequeLote::EdtContaExit(TObject*) {
  if (Trim(EdtConta->Text()).empty()) {
    PqConta->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("CADCONTA", "CONTA", EdtConta->Text())) {
    tesouraria::Aviso(this, "Conta inválida.");
    SetActiveControl(EdtConta);
  }
}
void TFmCadChequeLote::PqContaFechaPesquisa(TObject*) {
  EdtConta->SetText(Trim(PqConta->RetornoPesquisa("CONTA").AsString()));
}

void TFmCadChequeLote::EdtTipoChange(TObject*) {
  EdtDesTipo->SetText(Funcoes::consulta::Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", Trim(EdtTipo->Text())));
}
void TFmCadChequeLote::EdtTipoExit(TObject*) {
  if (Trim(EdtTipo->Text()).empty()) {
    wwTipo->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("SUBGRUPO", "CODIGO", EdtTipo->Text())) {
    tesouraria::Aviso(this, "Classe inválida.");
    SetActiveControl(EdtTipo);
  }
}
void TFmCadChequeLote::wwTipoFechaPesquisa(TObject*) {
  EdtTipo->SetText(Trim(wwTipo->RetornoPesquisa("CODIGO").AsString()));
}

void TFmCadChequeLote::EdtHisChange(TObject*) {
  EdtDescHist->SetText(Funcoes::consulta::Descricao("HISTCP", "DESCRICAO", "HISTORICO", Trim(EdtHis->Text())));
}
void TFmCadChequeLote::EdtHisExit(TObject*) {
  if (Trim(EdtHis->Text()).empty()) {
    pqHistorico->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", EdtHis->Text())) {
    tesouraria::Aviso(this, "Histórico inválido.");
    SetActiveControl(EdtHis);
  }
}
void TFmCadChequeLote::pqHistoricoFechaPesquisa(TObject*) {
  EdtHis->SetText(Trim(pqHistorico->RetornoPesquisa("HISTORICO").AsString()));
}

void TFmCadChequeLote::BtnCancelarClick(TObject*) { Close(); }

void TFmCadChequeLote::BtnConfirmarClick(TObject*) {
  if (TbCheque->State() == dsEdit || TbCheque->State() == dsInsert) TbCheque->Post();
  auto recusa = [&](TWinControl* c, const String& texto) {
    tesouraria::Aviso(this, texto);
    if (c && c->CanFocus()) SetActiveControl(c);
  };
  const String conta = Trim(EdtConta->Text()), classe = Trim(EdtTipo->Text()), historico = Trim(EdtHis->Text());
  if (conta.empty() || !Funcoes::ExisteChave("CADCONTA", "CONTA", conta)) return recusa(EdtConta, "Conta inválida.");
  if (classe.empty() || !Funcoes::ExisteChave("SUBGRUPO", "CODIGO", classe)) return recusa(EdtTipo, "Classe inválida.");
  if (historico.empty() || !Funcoes::ExisteChave("HISTCP", "HISTORICO", historico))
    return recusa(EdtHis, "Histórico inválido.");

  struct Cheque {
    String numero, banco, conta, agencia, emissor, cnpj, barra;
    TDateTime emissao, vencto;
    double valor;
  };
  std::vector<Cheque> cheques;
  for (TbCheque->First(); !TbCheque->Eof(); TbCheque->Next()) {
    auto s = [&](const char* n) { return Trim(TbCheque->FieldByName(n)->AsString()); };
    Cheque c{s("Numero"), s("Banco"), s("Conta"), s("Agencia"), s("Emissor"), s("CNPJ_Emi"), s("Barra"),
             TbCheque->FieldByName("Emissao")->AsDateTime(), TbCheque->FieldByName("Vencto")->AsDateTime(),
             tesouraria::Arred2(TbCheque->FieldByName("Valor")->AsFloat())};
    // A number the register cannot hold (empty, or an unread magnetic line) stops the batch here.
    if (c.numero.empty() || c.numero.size() > 8)
      return recusa(DBGrid1, "É necessário informar um Nro. Cheque válido (linha " + IntToStr(TbCheque->RecNo()) + ").");
    cheques.push_back(c);
  }
  if (!cheques.empty()) {
    const String situacao = Trim(Funcoes::consulta::Primeiro(
        "SELECT SITUACAO FROM " + Funcoes::DBLocal("HISTCP") + " WHERE HISTORICO = :H", {{"H", Variant(historico)}}));
    const String status = situacao == "B" ? "B" : "P";
    const String pendente = Funcoes::LancamentoPendente(conta, historico);
    const String fac80 = Trim(sParamFAC80);
    try {
      TVXOperacao op(*Tabela->IBDatabase);
      for (const Cheque& c : cheques) {
        const String chave = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
        Executa("INSERT INTO " + Funcoes::DBLocal("CHEQUE_PRE") +
                    " (CHAVE, BANCO, CONTA, NUMERO, AGENCIA, VALOR, EMISSOR, BARRA, CNPJ_EMI, EMISSAO, VENCIMENTO,"
                    " CLIENTE, FORNECEDOR, TIPO, REPRESENTANTE, LOTE, STATUS, OBS) VALUES (:CH, :BA, :CT, :NU, :AG,"
                    " :VA, :EM, :BR, :CN, :DE, :DV, :CL, :FO, 'R', '0000', '', :ST, 'REF. LOTE DE CHEQUE.')",
                {{"CH", Variant(chave)},
                 {"BA", Variant(c.banco)},
                 {"CT", Variant(c.conta)},
                 {"NU", Variant(c.numero)},
                 {"AG", Variant(c.agencia)},
                 {"VA", Variant(c.valor)},
                 {"EM", Variant(c.emissor)},
                 {"BR", Variant(c.barra)},
                 {"CN", Variant(c.cnpj)},
                 {"DE", tesouraria::Dia(c.emissao)},
                 {"DV", tesouraria::Dia(c.vencto)},
                 {"CL", Variant(fac80)},
                 {"FO", Variant(fac80)},
                 {"ST", Variant(status)}});
        Executa("INSERT INTO " + Funcoes::DBLocal("CHEQUE_DUP") +
                    " (BANCO, CONTA, NUMERO, DUPLI, JUROS, VALOR) VALUES (:BA, :CT, :NU, 'LOTE', 0, :VA)",
                {{"BA", Variant(c.banco)}, {"CT", Variant(c.conta)}, {"NU", Variant(c.numero)}, {"VA", Variant(c.valor)}});
        Contabil::LancaContaCorrente(chave, c.numero, "", conta, classe, historico, "CH", pendente, "+", "", c.valor,
                                     c.emissao, c.vencto, c.vencto, "");
      }
      Tabela->IBDatabase->CommitRetaining();
    } catch (const std::exception& e) {
      tesouraria::Aviso(this, e.what());
      return;
    }
  }
  if (Tabela->TbCheque_pre && Tabela->TbCheque_pre->Active()) Tabela->TbCheque_pre->Refresh();
  Close();
}
