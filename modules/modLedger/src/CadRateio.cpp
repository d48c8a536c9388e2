#include "CadRateio.h"

#include "Contabil.h"
#include "Contabilidade.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TFmCadRateio,
          VX_MEMBERS(EdtCodigo, EdtNome, EdtTipoValor, TbConta, TbCentro, DBGrid1, DBGrid2, BtnGravar, BtnExcluir,
                     BtnImprimir, BtnFechar, PqConta, PqClasse, PqCentro, prReport)
              VX_HANDLERS(FormShow, FormClose, EdtCodigoChange, EdtCodigoExit, DBGrid1KeyDown, DBGrid2KeyDown,
                          DBGrid2Enter, PqContaFechaPesquisa, PqCentroFechaPesquisa, BtnGravarClick, BtnExcluirClick,
                          BtnImprimirClick, BtnFecharClick))

namespace {

// Where the owner of each kind comes from: the data module's table of its current row (empty: the
// caller's FCodigo), the table its name is looked up in, and the value type (empty: FTipoValor).
struct TDono {
  const char *tipo, *componente, *tabela, *tipoValor;
};
constexpr TDono kDonos[] = {{"M", "tbMateriais", "MATERIAL", "VF"},  {"P", "tbProduto", "PRODUTO", "VF"},
                            {"S", "TbServico", "SERVICO", "VF"},     {"C", "tbSubGrupo", "SUBGRUPO", "VF"},
                            {"GM", "tbGrupo_MA", "GRUPO_MA", "VF"},  {"N", "", "NAT_CONTA", ""},
                            {"CT", "", "CONTA_CONT", ""}};

const TDono* Dono(const String& tipo) {
  for (const TDono& d : kDonos)
    if (tipo == d.tipo) return &d;
  return nullptr;
}

}  // namespace

TFmCadRateio::TFmCadRateio(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  prReport->AddDataSet("TbConta", TbConta);
  prReport->AddDataSet("TbCentro", TbCentro);
}

void TFmCadRateio::AbreModal(const String& tipo, const String& codigo, const String& tipoValor, const String& conta) {
  Contabil::sTipoRateio = tipo;
  auto* f = Application->CreateForm<TFmCadRateio>();
  f->SetFormStyle(fsNormal);
  f->FCodigo = codigo;
  f->FTipoValor = tipoValor;
  f->FConta = conta;
  Funcoes::AplicaVisual(f);
  f->SetBorderIcons({biSystemMenu, biMaximize});
  f->ShowModal();
}

int TFmCadRateio::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TFmCadRateio::CriaListas() {
  for (TClientDataSet* d : {TbConta, TbCentro}) {
    d->Close();
    d->Fields().Clear();
    d->FieldDefs().Clear();
  }
  TbConta->FieldDefs().Add("Conta", ftString, 12);
  TbConta->FieldDefs().Add("Descricao", ftString, 50);
  TbConta->FieldDefs().Add("Perc", ftFloat);
  TbConta->CreateDataSet();
  TbCentro->FieldDefs().Add("CCusto", ftString, 4);
  TbCentro->FieldDefs().Add("Descricao", ftString, 50);
  TbCentro->FieldDefs().Add("Conta", ftString, 12);
  TbCentro->FieldDefs().Add("Perc", ftFloat);
  TbCentro->CreateDataSet();
  TbConta->AfterScroll = [this](TDataSet*) { Filtra(); };
  TbCentro->OnFilterRecord = [this](TDataSet* d, bool& aceita) {
    aceita = todos_ || Campo(d, "Conta") == contaVisao_;
  };
  TbCentro->BeforePost = [this](TDataSet* d) {
    if (Campo(d, "Conta").empty()) d->FieldByName("Conta")->SetAsString(Campo(TbConta, "Conta"));
  };
  TbCentro->OnNewRecord = [this](TDataSet* d) { d->FieldByName("Conta")->SetAsString(Campo(TbConta, "Conta")); };
  TbCentro->SetFiltered(true);
}

void TFmCadRateio::Filtra() {
  if (!TbConta->Active() || !TbCentro->Active()) return;
  Posta(TbCentro);
  contaVisao_ = TbConta->IsEmpty() ? String() : Campo(TbConta, "Conta");
  TbCentro->SetFiltered(false);
  TbCentro->SetFiltered(true);
}

void TFmCadRateio::FormShow(TObject*) {
  CriaListas();
  centros_ = Parametro("FIN", 50) == "S" || Parametro("FIN", 80) == "S";
  tipo_ = Contabil::sTipoRateio;
  const TDono* dono = Dono(tipo_);
  tabelaNome_ = dono ? dono->tabela : "";
  String codigo = FCodigo, tipoValor = FTipoValor;
  if (dono && *dono->componente) {
    tipoValor = dono->tipoValor;
    auto* t = Tabela ? dynamic_cast<TDataSet*>(Tabela->FindComponent(dono->componente)) : nullptr;
    codigo = t && t->Active() && !t->IsEmpty() ? Campo(t, "CODIGO") : String();
  }
  EdtTipoValor->SetText(tipoValor);
  EdtCodigo->SetText(codigo);
  if (!TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("CONT_RATEIO") + " WHERE CODIGO = :C AND TIPO = :T AND TIPO_VAL = :V",
                {{"C", codigo}, {"T", tipo_}, {"V", tipoValor}})) {
    TbConta->Append();
    TbConta->FieldByName("Conta")->SetAsString(FConta);
    TbConta->FieldByName("Descricao")->SetAsString(NomeDaConta(FConta));
    TbConta->FieldByName("Perc")->SetAsFloat(100);
    TbConta->Post();
  } else {
    CarregaRegras();
  }
  Filtra();
}

void TFmCadRateio::FormClose(TObject*, TCloseAction& Action) {
  TbConta->Close();
  TbCentro->Close();
  Action = caFree;
  SetName("");
}

void TFmCadRateio::BtnFecharClick(TObject*) { Close(); }

// The owner's name, looked up again whenever the code changes.
void TFmCadRateio::EdtCodigoChange(TObject*) {
  const String codigo = Trim(EdtCodigo->Text());
  EdtNome->SetText(tabelaNome_.empty() || codigo.empty()
                       ? String()
                       : Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal(tabelaNome_) + " WHERE CODIGO = :C",
                                  {{"C", codigo}}));
}

void TFmCadRateio::EdtCodigoExit(TObject*) { CarregaRegras(); }

String TFmCadRateio::NomeDaConta(const String& conta) {
  const String d = DescricaoConta(conta);
  return d.empty() ? DescricaoClasse(conta) : d;
}

// The stored rules of the owner replace the lists; without rules the lists stay as they are.
void TFmCadRateio::CarregaRegras() {
  const Linhas linhas = Abre("SELECT CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO FROM " + Funcoes::DBLocal("CONT_RATEIO") +
                                 " WHERE CODIGO = :C AND TIPO = :T AND TIPO_VAL = :V ORDER BY CONTA, CCUSTO",
                             {{"C", Trim(EdtCodigo->Text())}, {"T", tipo_}, {"V", Trim(EdtTipoValor->Text())}});
  if (linhas.empty()) return;
  Posta(TbConta);
  Posta(TbCentro);
  TbConta->EmptyDataSet();
  TbCentro->EmptyDataSet();
  for (const auto& l : linhas) {
    const String conta = Trim(Texto(l[0]));
    if (!TbConta->Locate("Conta", Variant(conta))) {
      TbConta->Append();
      TbConta->FieldByName("Conta")->SetAsString(conta);
      TbConta->FieldByName("Descricao")->SetAsString(NomeDaConta(conta));
      TbConta->FieldByName("Perc")->SetAsFloat(Numero(l[1]));
      TbConta->Post();
    }
    const String centro = Trim(Texto(l[2]));
    TbCentro->Append();
    TbCentro->FieldByName("Conta")->SetAsString(conta);
    TbCentro->FieldByName("CCusto")->SetAsString(centro);
    TbCentro->FieldByName("Descricao")->SetAsString(DescricaoCentro(centro));
    TbCentro->FieldByName("Perc")->SetAsFloat(Numero(l[3]));
    TbCentro->Post();
  }
  TbConta->First();
  Filtra();
}

void TFmCadRateio::DBGrid2Enter(TObject*) { Filtra(); }

void TFmCadRateio::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid1->SelectedField();
  if (!f || !TbConta->Active() || f->FieldName() != "Conta") return;
  if (Key == VK_F4) {
    PqConta->AbrePesquisa();
  } else if (Key == VK_F3) {
    PqClasse->AbrePesquisa();
  } else if (Key == VK_TAB) {
    DBGrid1->SetEditorMode(false);
    const String conta = Campo(TbConta, "Conta");
    const bool eConta = ContaExiste(conta);
    if (!eConta && !ClasseExiste(conta)) {
      Key = 0;
      Mensagem("Conta/Classe não encontrada.", MB_OK | MB_ICONINFORMATION);
      return;
    }
    if (eConta && Trim(Primeiro("SELECT TP_CONTA FROM " + Funcoes::DBLocal("CONTA_CONT") + " WHERE CODIGO = :C",
                                {{"C", conta}})) == "T") {
      Key = 0;
      Mensagem("O tipo da conta deve ser Analítica.", MB_OK | MB_ICONINFORMATION);
      return;
    }
    Edita(TbConta);
    TbConta->FieldByName("Descricao")->SetAsString(NomeDaConta(conta));
    TbConta->Post();
    Filtra();
  }
}

void TFmCadRateio::DBGrid2KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid2->SelectedField();
  if (!f || !TbCentro->Active() || f->FieldName() != "CCusto") return;
  if (Key == VK_F4) {
    PqCentro->AbrePesquisa();
  } else if (Key == VK_TAB) {
    DBGrid2->SetEditorMode(false);
    const String centro = Campo(TbCentro, "CCusto");
    if (CentroExiste(centro)) {
      Edita(TbCentro);
      TbCentro->FieldByName("Descricao")->SetAsString(DescricaoCentro(centro));
      TbCentro->Post();
    } else {
      Key = 0;
      Edita(TbCentro);
      TbCentro->FieldByName("CCusto")->SetAsString("");
      Mensagem("Centro de Custo Inválido.", MB_OK | MB_ICONINFORMATION);
    }
  }
}

void TFmCadRateio::PqContaFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  const String c = pq ? Trim(pq->RetornoPesquisa("CODIGO").AsString()) : String();
  if (c.empty()) return;
  Edita(TbConta);
  TbConta->FieldByName("Conta")->SetAsString(c);
  TbConta->FieldByName("Descricao")->SetAsString(NomeDaConta(c));
}

void TFmCadRateio::PqCentroFechaPesquisa(TObject*) {
  const String c = Trim(PqCentro->RetornoPesquisa("CODIGO").AsString());
  if (c.empty()) return;
  Edita(TbCentro);
  TbCentro->FieldByName("CCusto")->SetAsString(c);
  TbCentro->FieldByName("Descricao")->SetAsString(DescricaoCentro(c));
}

void TFmCadRateio::BtnGravarClick(TObject*) {
  Posta(TbConta);
  Posta(TbCentro);
  // Every centre typed exists.
  todos_ = true;
  TbCentro->SetFiltered(false);
  TbCentro->SetFiltered(true);
  struct Volta {
    TFmCadRateio* f;
    ~Volta() {
      f->todos_ = false;
      f->Filtra();
    }
  } volta{this};
  for (TbCentro->First(); !TbCentro->Eof(); TbCentro->Next()) {
    const String centro = Campo(TbCentro, "CCusto");
    if (!centro.empty() && !CentroExiste(centro)) {
      Mensagem("Centro de Custo " + centro + " Inválido. ", MB_OK | MB_ICONINFORMATION);
      return;
    }
  }
  // The accounts add up to 100 %, and so do the centres of each account.
  double soma = 0;
  for (TbConta->First(); !TbConta->Eof(); TbConta->Next())
    if (!Campo(TbConta, "Conta").empty()) soma += TbConta->FieldByName("Perc")->AsFloat();
  if (Formata2(soma) != Formata2(100)) {
    Mensagem("Percentual das contas deve fechar em 100%.", MB_OK | MB_ICONINFORMATION);
    if (DBGrid1->CanFocus()) SetActiveControl(DBGrid1);
    return;
  }
  if (centros_)
    for (TbConta->First(); !TbConta->Eof(); TbConta->Next()) {
      const String conta = Campo(TbConta, "Conta");
      if (conta.empty()) continue;
      double centros = 0;
      for (TbCentro->First(); !TbCentro->Eof(); TbCentro->Next())
        if (Campo(TbCentro, "Conta") == conta && !Campo(TbCentro, "CCusto").empty())
          centros += TbCentro->FieldByName("Perc")->AsFloat();
      if (Formata2(centros) != Formata2(100)) {
        todos_ = false;
        Filtra();
        Mensagem("Percentual dos centros de custo deve fechar em 100%.", MB_OK | MB_ICONINFORMATION);
        if (DBGrid2->CanFocus()) SetActiveControl(DBGrid2);
        return;
      }
    }
  // The owner's rules replaced, all at once.
  const String codigo = Trim(EdtCodigo->Text()), tipoValor = Trim(EdtTipoValor->Text());
  const String insere = "INSERT INTO " + Funcoes::DBLocal("CONT_RATEIO") +
                        " (CODIGO, TIPO, TIPO_VAL, CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO)"
                        " VALUES (:C, :T, :V, :CONTA, :PC, :CC, :PCC)";
  TVXDatabase& db = Banco();
  try {
    TVXOperacao op(db);
    Executa("DELETE FROM " + Funcoes::DBLocal("CONT_RATEIO") + " WHERE CODIGO = :C AND TIPO = :T AND TIPO_VAL = :V",
            {{"C", codigo}, {"T", tipo_}, {"V", tipoValor}});
    for (TbConta->First(); !TbConta->Eof(); TbConta->Next()) {
      const String conta = Campo(TbConta, "Conta");
      if (conta.empty()) continue;
      const double perc = TbConta->FieldByName("Perc")->AsFloat();
      if (!centros_) {
        Executa(insere, {{"C", codigo}, {"T", tipo_}, {"V", tipoValor}, {"CONTA", conta}, {"PC", perc},
                         {"CC", String("0")}, {"PCC", 100.0}});
        continue;
      }
      for (TbCentro->First(); !TbCentro->Eof(); TbCentro->Next()) {
        const String centro = Campo(TbCentro, "CCusto");
        if (Campo(TbCentro, "Conta") != conta || centro.empty()) continue;
        Executa(insere, {{"C", codigo}, {"T", tipo_}, {"V", tipoValor}, {"CONTA", conta}, {"PC", perc},
                         {"CC", centro}, {"PCC", TbCentro->FieldByName("Perc")->AsFloat()}});
      }
    }
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_OK | MB_ICONERROR);  // the stored rules stay as they were
    return;
  }
  Mensagem("Informações gravadas com sucesso.", MB_OK | MB_ICONINFORMATION);
}

void TFmCadRateio::BtnExcluirClick(TObject*) {
  if (Mensagem("Deseja Realmente Exluir o Rateio?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  TVXDatabase& db = Banco();
  {
    TVXOperacao op(db);
    Executa("DELETE FROM " + Funcoes::DBLocal("CONT_RATEIO") + " WHERE CODIGO = :C AND TIPO = :T AND TIPO_VAL = :V",
            {{"C", Trim(EdtCodigo->Text())}, {"T", tipo_}, {"V", Trim(EdtTipoValor->Text())}});
    db.CommitRetaining();
  }
  Posta(TbConta);
  Posta(TbCentro);
  TbConta->EmptyDataSet();
  TbCentro->EmptyDataSet();
}

// Every account line with all its centres.
void TFmCadRateio::BtnImprimirClick(TObject*) {
  Posta(TbCentro);
  todos_ = true;
  TbCentro->SetFiltered(false);
  TbCentro->SetFiltered(true);
  struct Volta {
    TFmCadRateio* f;
    ~Volta() {
      f->todos_ = false;
      f->Filtra();
    }
  } volta{this};
  Funcoes::Chama_RelatorioWin(prReport, "WRatContaCC", true, this, "", false, "", false, false, false, false);
}
