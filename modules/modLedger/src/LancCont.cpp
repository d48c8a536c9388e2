#include "LancCont.h"

#include "Contabil.h"
#include "Contabilidade.h"
#include "Funcoes/Log.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TfmLancCont,
          VX_MEMBERS(TbItens, TbCCusto, DBGrid1, DBGrid2, btnConfirmar, btnCancelar, cbGerarContabilidade, EdtTotal,
                     PqCredito, PqDebito, PqCentro)
              VX_HANDLERS(FormCreate, FormClose, btnConfirmarClick, btnCancelarClick, DBGrid1KeyDown, DBGrid2KeyDown,
                          DBGrid1Exit, DBGrid2Exit, PqCreditoFechaPesquisa, PqDebitoFechaPesquisa,
                          PqCentroFechaPesquisa))

TfmLancCont::TfmLancCont(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

int TfmLancCont::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TfmLancCont::CriaListas() {
  struct TCampo {
    const char* nome;
    TFieldType tipo;
    int tamanho;
  };
  auto cria = [](TClientDataSet* d, std::initializer_list<TCampo> campos) {
    d->Close();
    d->Fields().Clear();
    d->FieldDefs().Clear();
    for (const TCampo& c : campos) d->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
    d->CreateDataSet();
  };
  cria(TbItens, {{"Valor", ftCurrency, 0},
                 {"Credita", ftString, 12},
                 {"Desc_Cred", ftString, 50},
                 {"Debita", ftString, 12},
                 {"Desc_Deb", ftString, 50},
                 {"Numero", ftString, 10},
                 {"Docto", ftString, 10},
                 {"Obs", ftString, 100},
                 {"ContaRat", ftString, 12},
                 {"Codcli", ftString, 5}});
  cria(TbCCusto, {{"CentroCusto", ftString, 4},
                  {"Descricao", ftString, 50},
                  {"Per_Rat", ftFloat, 0},
                  {"Valor_Rat", ftCurrency, 0},
                  {"Conta", ftString, 12},
                  {"Ordem", ftInteger, 0}});
  TbItens->BeforePost = [this](TDataSet* d) { RegraLinha(d); };
  TbItens->AfterInsert = [this](TDataSet* d) { NovaLinha(d); };
  TbItens->AfterScroll = [this](TDataSet*) {
    if (!carregando_) AtualizaVisao();
  };
  TbCCusto->OnNewRecord = [this](TDataSet* d) {
    d->FieldByName("Conta")->SetAsString(TbItens->FieldByName("ContaRat")->AsString());
    d->FieldByName("Ordem")->SetAsInteger(TbItens->RecNo());
  };
  TbCCusto->OnFilterRecord = [this](TDataSet* d, bool& aceita) {
    const String conta = Campo(d, "Conta");
    aceita = d->FieldByName("Ordem")->AsInteger() == ordemVisao_ && (conta.empty() || conta == contaVisao_);
  };
}

void TfmLancCont::FormCreate(TObject*) {
  TVXDatabase* db = &Funcoes::DadosFuncoes().Database();
  for (TPesquisa* p : {PqCredito, PqDebito, PqCentro}) p->BaseDados = db;
  carregando_ = true;
  CriaListas();
  DBGrid2->SetVisible(Parametro("FIN", 50) != "N");
  Carrega();
  carregando_ = false;
}

void TfmLancCont::Carrega() {
  TClientDataSet* pend = Contabil::TbDadosContabeis;
  TClientDataSet* rateio = Contabil::TbContCentroCusto;
  total_ = 0;
  if (pend && pend->Active() && !pend->IsEmpty()) {
    pend->First();
    tipo_ = pend->FieldByName("Tipo")->AsString();
    operacao_ = pend->FieldByName("Operacao")->AsString();
    lancto_ = pend->FieldByName("Lancto")->AsString();
    data_ = pend->FieldByName("Data")->AsDateTime();
    for (; !pend->Eof(); pend->Next()) {
      const String credito = Trim(pend->FieldByName("ContaC")->AsString());
      const String debito = Trim(pend->FieldByName("ContaD")->AsString());
      TbItens->Append();
      TbItens->FieldByName("Docto")->SetAsString(pend->FieldByName("Docto")->AsString());
      TbItens->FieldByName("Numero")->SetAsString(pend->FieldByName("Numero")->AsString());
      TbItens->FieldByName("Valor")->SetAsFloat(pend->FieldByName("Valor")->AsFloat());
      TbItens->FieldByName("Credita")->SetAsString(credito);
      TbItens->FieldByName("Desc_Cred")->SetAsString(DescricaoConta(credito));
      TbItens->FieldByName("Debita")->SetAsString(debito);
      TbItens->FieldByName("Desc_Deb")->SetAsString(DescricaoConta(debito));
      TbItens->FieldByName("Obs")->SetAsString(pend->FieldByName("Observacao")->AsString());
      TbItens->FieldByName("Codcli")->SetAsString(pend->FieldByName("CodCli")->AsString());
      TbItens->Post();
      total_ += pend->FieldByName("Valor")->AsFloat();
    }
  }
  EdtTotal->SetText(FormatFloat("#,##0.00", total_));
  if (rateio && rateio->Active())
    for (rateio->First(); !rateio->Eof(); rateio->Next()) {
      if (Campo(rateio, "Conta").empty() || Campo(rateio, "CentroCusto").empty()) continue;
      TbCCusto->Append();
      TbCCusto->FieldByName("Ordem")->SetAsInteger(rateio->FieldByName("Ordem")->AsInteger());
      TbCCusto->FieldByName("Conta")->SetAsString(rateio->FieldByName("Conta")->AsString());
      TbCCusto->FieldByName("CentroCusto")->SetAsString(rateio->FieldByName("CentroCusto")->AsString());
      TbCCusto->FieldByName("Descricao")->SetAsString(rateio->FieldByName("Descricao")->AsString());
      TbCCusto->FieldByName("Per_Rat")->SetAsFloat(rateio->FieldByName("Perc_Rat")->AsFloat());
      TbCCusto->FieldByName("Valor_Rat")->SetAsFloat(rateio->FieldByName("Valor_Rat")->AsFloat());
      TbCCusto->Post();
    }
  TbCCusto->SetFiltered(true);
  TbItens->First();
  AtualizaVisao();
}

void TfmLancCont::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  SetName("");  // a dialog opened again before this one is freed takes the name
}

void TfmLancCont::RegraLinha(TDataSet* d) {
  const String debito = Campo(d, "Debita"), credito = Campo(d, "Credita");
  if (ContaResultado(debito)) d->FieldByName("ContaRat")->SetAsString(debito);
  if (ContaResultado(credito)) d->FieldByName("ContaRat")->SetAsString(credito);
}

void TfmLancCont::NovaLinha(TDataSet* d) {
  if (carregando_) return;
  d->FieldByName("Valor")->SetAsFloat(0);
  d->Post();
  double soma = 0;
  TbItens->DisableControls();
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) soma += TbItens->FieldByName("Valor")->AsFloat();
  TbItens->Last();
  TbItens->EnableControls();
  TbItens->Edit();
  TbItens->FieldByName("Valor")->SetAsFloat(TbItens->FieldByName("Valor")->AsFloat() + total_ - soma);
  TbItens->Post();
}

void TfmLancCont::AtualizaVisao() {
  if (!TbItens->Active() || !TbCCusto->Active()) return;
  ordemVisao_ = TbItens->IsEmpty() ? 0 : TbItens->RecNo();
  contaVisao_ = TbItens->IsEmpty() ? String() : Campo(TbItens, "ContaRat");
  Posta(TbCCusto);
  TbCCusto->SetFiltered(false);
  TbCCusto->SetFiltered(true);
  DBGrid2->SetEnabled(!contaVisao_.empty());
}

void TfmLancCont::DBGrid1Exit(TObject*) {
  if (!TbItens->Active()) return;
  Posta(TbItens);
  AtualizaVisao();
}

void TfmLancCont::DBGrid2Exit(TObject*) {
  if (TbCCusto->Active()) Posta(TbCCusto);
}

void TfmLancCont::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid1->SelectedField();
  if (!f || !TbItens->Active()) return;
  const String campo = f->FieldName();
  if (campo != "Credita" && campo != "Debita") return;
  const bool credito = campo == "Credita";
  if (Key == VK_F4) {
    Edita(TbItens);
    (credito ? PqCredito : PqDebito)->AbrePesquisa();
  } else if (Key == VK_TAB) {
    Posta(TbItens);
    TbItens->Edit();
    const String conta = Campo(TbItens, credito ? "Credita" : "Debita");
    if (ContaAnalitica(conta)) {
      TbItens->FieldByName(credito ? "Desc_Cred" : "Desc_Deb")->SetAsString(DescricaoConta(conta));
    } else {
      Key = 0;
      Mensagem(credito ? "Conta inválida." : "Conta não encontrada.", MB_OK | MB_ICONINFORMATION);
    }
  }
}

void TfmLancCont::DBGrid2KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid2->SelectedField();
  if (!f || !TbCCusto->Active()) return;
  const String campo = f->FieldName();
  const double valorLinha = TbItens->FieldByName("Valor")->AsFloat();
  if (campo == "CentroCusto") {
    if (Key == VK_F4) {
      Edita(TbCCusto);
      PqCentro->AbrePesquisa();
    } else if (Key == VK_TAB) {
      Posta(TbCCusto);
      TbCCusto->Edit();
      const String centro = Campo(TbCCusto, "CentroCusto");
      if (!CentroExiste(centro)) {
        Key = 0;
        Mensagem("Centro de custo não encontrado.", MB_OK | MB_ICONINFORMATION);
      } else {
        TbCCusto->FieldByName("Descricao")->SetAsString(DescricaoCentro(centro));
      }
    }
  } else if (Key == VK_TAB && campo == "Per_Rat") {
    Posta(TbCCusto);
    TbCCusto->Edit();
    TbCCusto->FieldByName("Valor_Rat")
        ->SetAsFloat(Arred2(valorLinha / 100 * TbCCusto->FieldByName("Per_Rat")->AsFloat()));
  } else if (Key == VK_TAB && campo == "Valor_Rat") {
    Posta(TbCCusto);
    TbCCusto->Edit();
    const double rat = TbCCusto->FieldByName("Valor_Rat")->AsFloat();
    TbCCusto->FieldByName("Per_Rat")->SetAsFloat(valorLinha == 0 ? 0 : Arred2(rat / (valorLinha / 100)));
  }
}

void TfmLancCont::PqCreditoFechaPesquisa(TObject*) {
  const String c = Trim(PqCredito->RetornoPesquisa("CODIGO").AsString());
  if (c.empty()) return;
  Edita(TbItens);
  TbItens->FieldByName("Credita")->SetAsString(c);
  TbItens->FieldByName("Desc_Cred")->SetAsString(DescricaoConta(c));
}

void TfmLancCont::PqDebitoFechaPesquisa(TObject*) {
  const String c = Trim(PqDebito->RetornoPesquisa("CODIGO").AsString());
  if (c.empty()) return;
  Edita(TbItens);
  TbItens->FieldByName("Debita")->SetAsString(c);
  TbItens->FieldByName("Desc_Deb")->SetAsString(DescricaoConta(c));
}

void TfmLancCont::PqCentroFechaPesquisa(TObject*) {
  const String c = Trim(PqCentro->RetornoPesquisa("CODIGO").AsString());
  if (c.empty()) return;
  Edita(TbCCusto);
  TbCCusto->FieldByName("CentroCusto")->SetAsString(c);
  TbCCusto->FieldByName("Descricao")->SetAsString(DescricaoCentro(c));
}

void TfmLancCont::ApagaLinha(int posicao) {
  TbItens->SetRecNo(posicao);
  TbItens->Delete();
  // The shares keep pointing at their own lines.
  TbCCusto->SetFiltered(false);
  for (TbCCusto->First(); !TbCCusto->Eof();) {
    const int ordem = int(TbCCusto->FieldByName("Ordem")->AsInteger());
    if (ordem == posicao) {
      TbCCusto->Delete();
      continue;
    }
    if (ordem > posicao) {
      TbCCusto->Edit();
      TbCCusto->FieldByName("Ordem")->SetAsInteger(ordem - 1);
      TbCCusto->Post();
    }
    TbCCusto->Next();
  }
  TbCCusto->SetFiltered(true);
}

bool TfmLancCont::Confirma() {
  Posta(TbItens);
  Posta(TbCCusto);
  // 1. Lines without any account and without value go.
  for (int p = TbItens->RecordCount(); p >= 1; --p) {
    TbItens->SetRecNo(p);
    if (!ContaExiste(Campo(TbItens, "Credita")) && !ContaExiste(Campo(TbItens, "Debita")) &&
        TbItens->FieldByName("Valor")->AsFloat() < 0.001)
      ApagaLinha(p);
  }
  // 2. Both accounts of every line, and the lines' sum.
  int64_t soma = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    if (!ContaExiste(Campo(TbItens, "Credita")) || !ContaExiste(Campo(TbItens, "Debita"))) {
      Mensagem("Conta inválida.", MB_OK | MB_ICONINFORMATION);
      return false;
    }
    soma += DezMil(Arred2(TbItens->FieldByName("Valor")->AsFloat()));
  }
  // 3. The lines add up to the total.
  const int64_t total = DezMil(Arred2(total_));
  if (soma != total) {
    Mensagem("Diferença nos lançamentos " + Formata2(DeDezMil(soma - total)), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // 4. The document's own value.
  const Currency valorNF = Contabil::FValorNF;
  if (valorNF > Currency(0) && DezMil(valorNF.ToDouble()) != soma &&
      Mensagem("Valor contabilizado difere do valor da Nota Fiscal. Deseja continuar?",
               MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // 5. Each result line fully apportioned; a residue up to 0.05 goes on its last centre.
  if (DBGrid2->Visible())
    for (int p = 1; p <= TbItens->RecordCount(); ++p) {
      TbItens->SetRecNo(p);
      AtualizaVisao();
      if (contaVisao_.empty()) continue;
      if (!ConfereRateioDaLinha(TbCCusto, TbItens, "Diferença nos lançamentos de Rateio ",
                                [this](const String& t) { Mensagem(t, MB_OK | MB_ICONINFORMATION); }))
        return false;
    }
  // 6. The corrected lines and their shares go back to the pending lists.
  TClientDataSet* pend = Contabil::TbDadosContabeis;
  TClientDataSet* rateio = Contabil::TbContCentroCusto;
  if (!pend) return true;
  pend->EmptyDataSet();
  if (rateio) rateio->EmptyDataSet();
  TbItens->First();
  const String numero = Campo(TbItens, "Numero"), docto = Campo(TbItens, "Docto"), obs = Campo(TbItens, "Obs");
  auto ou = [](const String& v, const String& padrao) { return v.empty() ? padrao : v; };
  for (int p = 1; p <= TbItens->RecordCount(); ++p) {
    TbItens->SetRecNo(p);
    AtualizaVisao();
    pend->Append();
    pend->FieldByName("Numero")->SetAsString(ou(Campo(TbItens, "Numero"), numero));
    pend->FieldByName("Docto")->SetAsString(ou(Campo(TbItens, "Docto"), docto));
    pend->FieldByName("Observacao")->SetAsString(ou(Campo(TbItens, "Obs"), obs));
    pend->FieldByName("ContaC")->SetAsString(Campo(TbItens, "Credita"));
    pend->FieldByName("ContaD")->SetAsString(Campo(TbItens, "Debita"));
    pend->FieldByName("ContaRat")->SetAsString(Campo(TbItens, "ContaRat"));
    pend->FieldByName("Valor")->SetAsFloat(TbItens->FieldByName("Valor")->AsFloat());
    pend->FieldByName("CodCli")->SetAsString(Campo(TbItens, "Codcli"));
    pend->FieldByName("Operacao")->SetAsString(operacao_);
    pend->FieldByName("Lancto")->SetAsString(lancto_);
    pend->FieldByName("Data")->SetAsDateTime(data_);
    pend->FieldByName("Tipo")->SetAsString(tipo_);
    pend->FieldByName("Confirma")->SetAsBoolean(true);
    pend->Post();
    if (!rateio) continue;
    for (TbCCusto->First(); !TbCCusto->Eof(); TbCCusto->Next()) {
      if (Campo(TbCCusto, "CentroCusto").empty()) continue;
      rateio->Append();
      rateio->FieldByName("Ordem")->SetAsInteger(p);
      rateio->FieldByName("CentroCusto")->SetAsString(Campo(TbCCusto, "CentroCusto"));
      rateio->FieldByName("Conta")->SetAsString(Campo(TbCCusto, "Conta"));
      rateio->FieldByName("Descricao")->SetAsString(TbCCusto->FieldByName("Descricao")->AsString());
      rateio->FieldByName("Perc_Rat")->SetAsFloat(TbCCusto->FieldByName("Per_Rat")->AsFloat());
      rateio->FieldByName("Valor_Rat")->SetAsFloat(TbCCusto->FieldByName("Valor_Rat")->AsFloat());
      rateio->Post();
    }
  }
  return true;
}

void TfmLancCont::ConfirmaSemContabilidade() {
  Funcoes::GeraLog("CONTABILIDADE", "CONFIRMACAO DE LANCAMENTOS S/ GERAR CONTABILIDADE", Funcoes::oplMovimentacao,
                   TbItens->Active() && !TbItens->IsEmpty() ? TbItens->FieldByName("Numero")->AsString() : String(),
                   this);
  TClientDataSet* pend = Contabil::TbDadosContabeis;
  if (Contabil::TbContCentroCusto) Contabil::TbContCentroCusto->EmptyDataSet();
  TbItens->EmptyDataSet();
  TbCCusto->EmptyDataSet();
  if (!pend) return;
  pend->EmptyDataSet();
  pend->Append();
  pend->FieldByName("Confirma")->SetAsBoolean(true);
  pend->Post();
}

void TfmLancCont::btnConfirmarClick(TObject*) {
  if (!cbGerarContabilidade->Checked()) {
    ConfirmaSemContabilidade();
    SetModalResult(mrOk);
    return;
  }
  if (Confirma()) SetModalResult(mrOk);
}

void TfmLancCont::btnCancelarClick(TObject*) {
  if (TClientDataSet* pend = Contabil::TbDadosContabeis) {
    pend->EmptyDataSet();
    pend->Append();
    pend->FieldByName("Confirma")->SetAsBoolean(false);
    pend->Post();
  }
  SetModalResult(mrCancel);
}
