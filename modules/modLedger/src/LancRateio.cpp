#include "LancRateio.h"

#include <cmath>

#include "Contabil.h"
#include "Contabilidade.h"
#include "Funcoes/Login.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TfmLancRateio,
          VX_MEMBERS(TbItens, TbCCusto, DBGrid1, DBGrid2, btnConfirmar, btnCancelar, EdtTotal, PqClasse, PqCentro)
              VX_HANDLERS(FormCreate, FormClose, btnConfirmarClick, btnCancelarClick, DBGrid1KeyDown, DBGrid2KeyDown,
                          DBGrid1Exit, PqClasseFechaPesquisa, PqCentroFechaPesquisa))

namespace {

TDadosRateioClasse& Pedido() { return Contabil::oDadosRateioClasse; }

}  // namespace

TfmLancRateio::TfmLancRateio(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmLancRateio::Mensagem(const String& texto) {
  if (Visible()) Application->MessageBox(texto, Caption(), MB_OK | MB_ICONINFORMATION);
}

void TfmLancRateio::CriaListas() {
  TbItens->FieldDefs().Clear();
  TbItens->FieldDefs().Add("Classe", ftString, 6);
  TbItens->FieldDefs().Add("Desc_Classe", ftString, 50);
  TbItens->FieldDefs().Add("Perc", ftFloat);
  TbItens->FieldDefs().Add("Valor", ftCurrency);
  TbItens->CreateDataSet();
  TbCCusto->FieldDefs().Clear();
  TbCCusto->FieldDefs().Add("CentroCusto", ftString, 4);
  TbCCusto->FieldDefs().Add("Descricao", ftString, 50);
  TbCCusto->FieldDefs().Add("Per_Rat", ftFloat);
  TbCCusto->FieldDefs().Add("Valor_Rat", ftCurrency);
  TbCCusto->FieldDefs().Add("Classe", ftString, 6);
  TbCCusto->CreateDataSet();
  TbCCusto->OnFilterRecord = [this](TDataSet* d, bool& aceita) {
    aceita = todosCentros_ || Campo(d, "Classe") == classeVisao_;
  };
  TbCCusto->SetFiltered(true);
  TbItens->AfterScroll = [this](TDataSet*) { FiltraCentros(); };
  // A class refused on the way keeps the one the row had, so that its centres still follow it.
  TbItens->BeforeEdit = [this](TDataSet* d) {
    if (classeAntiga_.empty() || linhaAntiga_ != d->RecNo()) classeAntiga_ = Campo(d, "Classe");
    linhaAntiga_ = d->RecNo();
  };
  TbItens->BeforePost = [this](TDataSet* d) { RegraClasse(d); };
  // A blank centre row goes before another is added; the new one belongs to the current class.
  TbCCusto->BeforeInsert = [](TDataSet* d) {
    if (d->State() == dsBrowse && !d->IsEmpty() && Campo(d, "CentroCusto").empty()) d->Delete();
  };
  TbCCusto->OnNewRecord = [this](TDataSet* d) { d->FieldByName("Classe")->SetAsString(Campo(TbItens, "Classe")); };
}

void TfmLancRateio::FiltraCentros() {
  if (!TbItens->Active() || !TbCCusto->Active()) return;
  const String classe = TbItens->IsEmpty() ? String() : Campo(TbItens, "Classe");
  if (classe == classeVisao_ && !todosCentros_) return;
  Posta(TbCCusto);
  classeVisao_ = classe;
  TbCCusto->SetFiltered(false);
  TbCCusto->SetFiltered(true);
}

void TfmLancRateio::MostraTodosCentros(bool todos) {
  Posta(TbCCusto);
  todosCentros_ = todos;
  if (!todos) classeVisao_ = TbItens->IsEmpty() ? String() : Campo(TbItens, "Classe");
  TbCCusto->SetFiltered(false);
  TbCCusto->SetFiltered(true);
}

void TfmLancRateio::FormCreate(TObject*) {
  TDadosRateioClasse& r = Pedido();
  btnCancelar->SetEnabled(r.BtnCancelar);
  TVXDatabase* db = &Funcoes::DadosFuncoes().Database();
  PqClasse->BaseDados = db;
  PqCentro->BaseDados = db;
  valor_ = r.Valor.ToDouble();
  CriaListas();
  Proposta();
  EdtTotal->SetText(FormatFloat("#,##0.00", valor_));
  PqCentro->Filtro().SetText("TIPO = 'A'");
  if (!r.ConfirmaRateio) {
    r.RetornoOK = false;
    if (Confirma()) {
      Grava();
      SetName("");  // a second request of the same action opens a dialog of the same name
      Release();
    } else {
      ShowModal();
    }
  }
}

void TfmLancRateio::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  SetName("");
}

// ---------------------------------------------------------------- the proposal

bool TfmLancRateio::ClasseNova(const String& classe) {
  if (TbItens->Locate("Classe", Variant(classe))) return false;
  TbItens->Append();
  TbItens->FieldByName("Classe")->SetAsString(classe);
  TbItens->FieldByName("Desc_Classe")->SetAsString(DescricaoClasse(classe));
  return true;
}

void TfmLancRateio::NovoCentro(const String& classe, const String& centro, double perc, double valor) {
  TbCCusto->Append();
  TbCCusto->FieldByName("Classe")->SetAsString(classe);
  TbCCusto->FieldByName("CentroCusto")->SetAsString(centro);
  TbCCusto->FieldByName("Descricao")->SetAsString(DescricaoCentro(centro));
  TbCCusto->FieldByName("Per_Rat")->SetAsFloat(perc);
  TbCCusto->FieldByName("Valor_Rat")->SetAsFloat(valor);
  TbCCusto->Post();
}

// The stored split of a document (its rows by class; entry lines' rows are not a document's). With
// `reescala` the amounts are rescaled to this document's value (a copy); else taken as stored.
bool TfmLancRateio::CopiaRateio(const String& numero, bool reescala) {
  const Linhas linhas = Abre("SELECT CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT FROM " + Funcoes::DBLocal("CENTRO_RATEIO") +
                                 " WHERE NUMERO = :N AND TIPO = :T AND COALESCE(LANCAMENTO, '') = ''"
                                 " ORDER BY CONTA, CENTROCUSTO",
                             {{"N", numero}, {"T", Pedido().Tipo}});
  if (linhas.empty()) return false;
  double antigo = 0;
  for (const auto& l : linhas) antigo += Numero(l[3]);
  if (antigo == 0) return false;
  const double fator = reescala ? valor_ / antigo : 1.0;
  // Percentages of the classes: of this document's value (copy) or of the stored total (reopening).
  const double base = reescala ? valor_ : antigo;
  for (const auto& l : linhas) {
    const String classe = Trim(Texto(l[0]));
    const double rat = Numero(l[3]);
    if (ClasseNova(classe)) {
      TbItens->FieldByName("Valor")->SetAsFloat(reescala ? Arred2(fator * rat) : rat);
      TbItens->FieldByName("Perc")->SetAsFloat(base == 0 ? 0 : Arred2(fator * rat * 100 / base));
    } else {
      TbItens->Edit();
      const double v = TbItens->FieldByName("Valor")->AsFloat() + fator * rat;
      TbItens->FieldByName("Valor")->SetAsFloat(v);
      TbItens->FieldByName("Perc")->SetAsFloat(base == 0 ? 0 : Arred2(v * 100 / base));
    }
    TbItens->Post();
    NovoCentro(classe, Trim(Texto(l[1])), Numero(l[2]), reescala ? Arred2(fator * rat) : rat);
  }
  return true;
}

bool TfmLancRateio::RegraDaClasse() {
  const Linhas regras =
      Abre("SELECT CODIGO, CONTA, PERC_CONTA, PERC_CCUSTO, CCUSTO FROM " + Funcoes::DBLocal("CONT_RATEIO") +
               " WHERE CODIGO = :C AND TIPO = 'C'",
           {{"C", Pedido().Classe}});
  if (regras.empty()) return false;
  for (const auto& l : regras) {
    const String conta = Trim(Texto(l[1]));
    const String classe = ClasseExiste(conta) ? conta : Trim(Texto(l[0]));
    if (ClasseNova(classe)) {
      TbItens->FieldByName("Perc")->SetAsFloat(Numero(l[2]));
      TbItens->FieldByName("Valor")->SetAsFloat(Numero(l[2]) * valor_ / 100);
      TbItens->Post();
    }
    const double valorClasse = TbItens->FieldByName("Valor")->AsFloat();
    NovoCentro(classe, Trim(Texto(l[4])), Numero(l[3]), valorClasse / 100 * Numero(l[3]));
  }
  return true;
}

void TfmLancRateio::Proposta() {
  const TDadosRateioClasse& r = Pedido();
  const String anterior = Trim(r.NumeroAnt);
  bool feito = !anterior.empty() && anterior != "0" && CopiaRateio(anterior, true);
  if (!feito) feito = CopiaRateio(r.Numero, false);
  if (!feito) feito = RegraDaClasse();
  if (!feito) {
    ClasseNova(r.Classe);
    TbItens->FieldByName("Perc")->SetAsFloat(100);
    TbItens->FieldByName("Valor")->SetAsFloat(valor_);
    TbItens->Post();
  }
  TbItens->First();
  FiltraCentros();
}

// ---------------------------------------------------------------- editing

void TfmLancRateio::RegraClasse(TDataSet* d) {
  const String classe = Campo(d, "Classe");
  if (!classe.empty() && !ClasseExiste(classe)) {
    d->FieldByName("Classe")->SetAsString("");
    Mensagem("Classe inválida.");
    if (Visible() && DBGrid1->CanFocus()) SetActiveControl(DBGrid1);
  }
  const String nova = Campo(d, "Classe");
  if (nova.empty()) return;  // the centres wait for a class
  if (d->State() == dsEdit && !classeAntiga_.empty() && classeAntiga_ != nova) {
    MostraTodosCentros(true);
    for (TbCCusto->First(); !TbCCusto->Eof(); TbCCusto->Next())
      if (Campo(TbCCusto, "Classe") == classeAntiga_) {
        TbCCusto->Edit();
        TbCCusto->FieldByName("Classe")->SetAsString(nova);
        TbCCusto->Post();
      }
    todosCentros_ = false;
    classeVisao_ = nova;
    TbCCusto->SetFiltered(false);
    TbCCusto->SetFiltered(true);
  }
  classeAntiga_.clear();
}

void TfmLancRateio::DBGrid1Exit(TObject*) {
  if (TbItens->Active() && TbItens->State() == dsEdit) TbItens->Post();
}

void TfmLancRateio::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid1->SelectedField();
  if (!f || !TbItens->Active()) return;
  const String campo = f->FieldName();
  if (campo == "Classe") {
    if (Key == VK_F4) {
      Key = 0;
      PqClasse->AbrePesquisa();
    } else if (Key == VK_TAB) {
      DBGrid1->SetEditorMode(false);
      if (!ClasseExiste(Campo(TbItens, "Classe"))) {
        Key = 0;
        Edita(TbItens);
        TbItens->FieldByName("Classe")->SetAsString("");
        Mensagem("Classe não encontrada.");
        return;
      }
      Posta(TbItens);
      TbItens->Edit();
      TbItens->FieldByName("Desc_Classe")->SetAsString(DescricaoClasse(Campo(TbItens, "Classe")));
    } else if (Key < 0x20 || (Key >= VK_PRIOR && Key <= VK_DOWN) || Key == VK_INSERT || Key == VK_DELETE ||
               (Key >= VK_F1 && Key <= VK_F12)) {
      Key = 0;  // in this column the grid moves only by Tab
    }
  } else if (Key == VK_TAB && (campo == "Perc" || campo == "Valor")) {
    Posta(TbItens);
    TbItens->Edit();
    if (campo == "Perc")
      TbItens->FieldByName("Valor")->SetAsFloat(Arred2(valor_ / 100 * TbItens->FieldByName("Perc")->AsFloat()));
    else
      TbItens->FieldByName("Perc")
          ->SetAsFloat(valor_ == 0 ? 0 : Arred2(TbItens->FieldByName("Valor")->AsFloat() / (valor_ / 100)));
  }
}

void TfmLancRateio::DBGrid2KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid2->SelectedField();
  if (!f || !TbCCusto->Active()) return;
  const String campo = f->FieldName();
  const double valorClasse = TbItens->IsEmpty() ? 0 : TbItens->FieldByName("Valor")->AsFloat();
  if (campo == "CentroCusto") {
    if (Key == VK_F4) {
      PqCentro->AbrePesquisa();
    } else if (Key == VK_TAB) {
      Posta(TbCCusto);
      TbCCusto->Edit();
      const String centro = Campo(TbCCusto, "CentroCusto");
      if (!CentroExiste(centro)) {
        Key = 0;
        TbCCusto->FieldByName("CentroCusto")->SetAsString("");
        Mensagem("Centro de Custo Inválido.");
      } else if (TipoCentro(centro) != "A") {
        Key = 0;
        Mensagem("Centro de Custo Inválido.");
      } else {
        TbCCusto->FieldByName("Descricao")->SetAsString(DescricaoCentro(centro));
      }
    }
  } else if (Key == VK_TAB && campo == "Per_Rat") {
    Posta(TbCCusto);
    TbCCusto->Edit();
    TbCCusto->FieldByName("Valor_Rat")
        ->SetAsFloat(Arred2(valorClasse / 100 * TbCCusto->FieldByName("Per_Rat")->AsFloat()));
  } else if (Key == VK_TAB && campo == "Valor_Rat") {
    Posta(TbCCusto);
    TbCCusto->Edit();
    TbCCusto->FieldByName("Per_Rat")
        ->SetAsFloat(valorClasse == 0 ? 0
                                      : Arred4(TbCCusto->FieldByName("Valor_Rat")->AsFloat() / (valorClasse / 100)));
  }
}

void TfmLancRateio::PqClasseFechaPesquisa(TObject*) {
  const String c = Trim(PqClasse->RetornoPesquisa("CODIGO").AsString());
  if (c.empty()) return;
  if (TipoContaClasse(c) == "T") {
    Mensagem("Conta do tipo \"Título\", para efetuar o lançamento selecione uma conta do tipo \"Analítica\".");
    return;
  }
  Edita(TbItens);
  TbItens->FieldByName("Classe")->SetAsString(c);
  TbItens->FieldByName("Desc_Classe")->SetAsString(DescricaoClasse(c));
}

void TfmLancRateio::PqCentroFechaPesquisa(TObject*) {
  const String c = Trim(PqCentro->RetornoPesquisa("CODIGO").AsString());
  if (c.empty()) return;
  Edita(TbCCusto);
  TbCCusto->FieldByName("CentroCusto")->SetAsString(c);
  TbCCusto->FieldByName("Descricao")->SetAsString(DescricaoCentro(c));
}

// ---------------------------------------------------------------- confirmation

bool TfmLancRateio::Confirma() {
  Posta(TbItens);
  Posta(TbCCusto);
  // 1. Blank centre rows go; every centre typed must exist (of every class: the others were
  // checked only when typed).
  MostraTodosCentros(true);
  TbCCusto->DisableControls();
  for (TbCCusto->First(); !TbCCusto->Eof();) {
    const String centro = Campo(TbCCusto, "CentroCusto");
    if (centro.empty()) {
      TbCCusto->Delete();
      continue;
    }
    if (!CentroExiste(centro)) {
      TbCCusto->EnableControls();
      MostraTodosCentros(false);
      Mensagem("Centro de Custo " + centro + " Inválido. ");
      return false;
    }
    TbCCusto->Next();
  }
  TbCCusto->EnableControls();
  // 2. Rows without a class go, with their centres left to no class.
  for (TbItens->First(); !TbItens->Eof();) {
    if (Campo(TbItens, "Classe").empty())
      TbItens->Delete();
    else
      TbItens->Next();
  }
  MostraTodosCentros(false);
  // 3. Each class covered by its centres; a residue up to 0.05 goes on the last centre.
  int64_t somaClasses = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    FiltraCentros();
    const String classe = Campo(TbItens, "Classe");
    const int64_t valorClasse = DezMil(Arred2(TbItens->FieldByName("Valor")->AsFloat()));
    somaClasses += valorClasse;
    int64_t rateado = 0, perc = 0;
    for (TbCCusto->First(); !TbCCusto->Eof(); TbCCusto->Next()) {
      rateado += DezMil(Arred2(TbCCusto->FieldByName("Valor_Rat")->AsFloat()));
      perc += DezMil(Arred4(TbCCusto->FieldByName("Per_Rat")->AsFloat()));
    }
    const int64_t inteiro = perc / 10000;
    if (inteiro != 99 && inteiro != 100) {
      Mensagem("Diferença no percentual de Rateio de Centro de Custo na Classe " + classe + " de " +
               Formata2(100 - DeDezMil(perc)) + "%");
      return false;
    }
    const int64_t diferenca = valorClasse - DezMil(Arred2(DeDezMil(rateado)));
    if (diferenca > 500 || diferenca < -500) {
      Mensagem("Diferença no Rateio de Valores de Centro de Custo na Classe " + classe + " de " +
               Formata2(DeDezMil(diferenca)));
      return false;
    }
    if (diferenca != 0) {
      TbCCusto->Last();
      TbCCusto->Edit();
      TbCCusto->FieldByName("Valor_Rat")
          ->SetAsFloat(TbCCusto->FieldByName("Valor_Rat")->AsFloat() + DeDezMil(diferenca));
      TbCCusto->Post();
    }
  }
  // 4. The classes add up to the document's value.
  const int64_t valor = DezMil(Arred2(valor_));
  if (somaClasses != valor) {
    Mensagem("Diferença no Valor de Rateio de Classe " + Formata2(DeDezMil(somaClasses - valor)));
    return false;
  }
  return true;
}

// The document's earlier split replaced by this one, all at once.
void TfmLancRateio::Grava() {
  TDadosRateioClasse& r = Pedido();
  TVXDatabase& db = Banco();
  {
    TVXOperacao op(db);
    Contabil::DeletaCentroRateio(r.Numero, r.Tipo);
    const String sql = "INSERT INTO " + Funcoes::DBLocal("CENTRO_RATEIO") +
                       " (CONTA, CENTROCUSTO, NUMERO, TIPO, DATA, PERC_RAT, VALOR_RAT)"
                       " VALUES (:CONTA, :CC, :N, :T, :D, :P, :V)";
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      FiltraCentros();
      const String classe = Campo(TbItens, "Classe");
      for (TbCCusto->First(); !TbCCusto->Eof(); TbCCusto->Next())
        Executa(sql, {{"CONTA", classe},
                      {"CC", Campo(TbCCusto, "CentroCusto")},
                      {"N", r.Numero},
                      {"T", r.Tipo},
                      {"D", Variant::FromDate(std::floor(r.Data))},
                      {"P", TbCCusto->FieldByName("Per_Rat")->AsFloat()},
                      {"V", Arred2(TbCCusto->FieldByName("Valor_Rat")->AsFloat())}});
    }
    db.CommitRetaining();
  }
  r.RetornoOK = true;
}

void TfmLancRateio::Fecha(TModalResult r) {
  if (Modal()) SetModalResult(r);
  else Close();
}

void TfmLancRateio::btnConfirmarClick(TObject*) {
  if (!Confirma()) return;
  try {
    Grava();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_OK | MB_ICONERROR);  // the split stays on screen
    return;
  }
  Fecha(mrOk);
}

void TfmLancRateio::btnCancelarClick(TObject*) {
  Pedido().RetornoOK = false;
  Fecha(mrCancel);
}
