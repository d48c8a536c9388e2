#include "Movimento/VenCancelPed.h"

#include <cmath>

#include "ClassesSis/Estoque.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Texto;

VX_LAYOUT(TfmVenCancelPed,
          VX_MEMBERS(EdtNumero, EdtCodigo, Edtdescpro, EdtCor, edtDescCor, edtcodcli, edtdescli, edtObs, EdtNF,
                     EdtCodMov, EdtDescMov, EdtCodDep, EdtDescDep, EdtValor, EdtTotCanc, edtValorFat, edtQtdeFat,
                     edtQtdeCanc, mmOBS, DtFatura, PqPedido, PqProduto, PqCor, PqMotivo, PqDeposito, CbBaixar,
                     CbRomaneio, CbCanTot, CbFatTot, CbFatExp, bbtn_grava, BitBtn1, BtSaida, TbCancela, DBGrid3)
          VX_HANDLERS(FormCreate, FormClose, FormKeyPress, EdtNumeroExit, EdtCodigoExit, EdtCorExit, EdtNFExit,
                      DescricaoChange, PqFechaPesquisa, CbCanTotClick, CbFatTotClick, CbFatExpClick, CbRomaneioClick,
                      Alterarquantidadedepacks1Click, bbtn_gravaClick, BitBtn1Click, BtSaidaClick))

namespace {

String TM(const char* raiz) { return Funcoes::DBLocal(raiz); }
String Quantia(double v) { return FormatFloat(",0.00;-,0.00", v); }
String Valor2(double v) { return FormatFloat("#,##0.00", v); }

// A movement check that failed: the operation is undone and the message shown afterwards.
struct EMovimento : Exception {
  using Exception::Exception;
};

}  // namespace

TfmVenCancelPed::TfmVenCancelPed(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmVenCancelPed::~TfmVenCancelPed() {
  if (TbCancela) {
    TbCancela->BeforePost = nullptr;
    TbCancela->AfterPost = nullptr;
  }
}

int TfmVenCancelPed::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

void TfmVenCancelPed::FormCreate(TObject*) {
  sParamLOJ30 = Funcoes::BuscaParametro("LOJ", 30);
  for (auto [n, t, s] : {std::tuple{"Ordem", ftInteger, 0}, {"Codigo", ftString, 15}, {"Descricao", ftString, 40},
                         {"Cor", ftString, 6}, {"DescCor", ftString, 20}, {"Tam", ftString, 4}, {"Tipo", ftString, 1},
                         {"Preco", ftFloat, 0}, {"Qtde", ftFloat, 0}, {"Cancelar", ftFloat, 0},
                         {"Faturada", ftFloat, 0}, {"Cancelado", ftFloat, 0}, {"Reservado", ftFloat, 0},
                         {"Expedicao", ftFloat, 0}, {"Lote", ftString, 15}, {"Qtde_Packs", ftInteger, 0},
                         {"Nr_Item", ftInteger, 0}, {"Desc_Pack", ftString, 10}, {"Qtde_Packs_Original", ftInteger, 0}})
    TbCancela->FieldDefs().Add(n, t, s);
  TbCancela->CreateDataSet();
  TbCancela->BeforePost = [this](TDataSet*) {
    auto f = [this](const char* c) { return TbCancela->FieldByName(c); };
    if (f("Cancelar")->AsFloat() + f("Faturada")->AsFloat() > f("Qtde")->AsFloat() + 1e-9) {
      Mensagem("Quantidade excedida.");
      f("Cancelar")->SetAsFloat(0);
      f("Faturada")->SetAsFloat(0);
    }
  };
  TbCancela->AfterPost = [this](TDataSet*) {
    if (enchendo_ == 0) GeraTotais();
  };
  CbBaixar->SetEnabled(sParamLOJ30 == "N");
  bbtn_grava->SetEnabled(false);
}

void TfmVenCancelPed::FormClose(TObject*, TCloseAction& Action) {
  TbCancela->Close();
  Action = caFree;
}

void TfmVenCancelPed::FormKeyPress(TObject*, char32_t& Key) { Funcoes::pSetFocus(this, Key); }

void TfmVenCancelPed::BtSaidaClick(TObject*) { Close(); }

// The description beside each code edit.
void TfmVenCancelPed::DescricaoChange(TObject* Sender) {
  using Funcoes::consulta::Descricao;
  if (Sender == EdtCodigo) Edtdescpro->SetText(Descricao("PRODUTO", "DESCRICAO", "CODIGO", Trim(EdtCodigo->Text())));
  if (Sender == EdtCor) edtDescCor->SetText(Descricao("CADCOR", "DESCRICAO", "COR", Trim(EdtCor->Text())));
  if (Sender == edtcodcli) edtdescli->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", Trim(edtcodcli->Text())));
  if (Sender == EdtCodMov) EdtDescMov->SetText(Descricao("MENSAGEM", "DESCRICAO", "CODMEN", Trim(EdtCodMov->Text())));
  if (Sender == EdtCodDep) EdtDescDep->SetText(Descricao("DEPOSITO", "DESCRICAO", "CODIGO", Trim(EdtCodDep->Text())));
}

void TfmVenCancelPed::PqFechaPesquisa(TObject* Sender) {
  auto* pq = static_cast<TPesquisa*>(Sender);
  if (pq == PqPedido) {
    EdtNumero->SetText(pq->RetornoPesquisa("NUMERO").AsString());
    SetActiveControl(EdtNumero);
  } else if (pq == PqProduto) {
    EdtCodigo->SetText(pq->RetornoPesquisa("CODIGO").AsString());
    EdtCodigoExit(EdtCodigo);
  } else if (pq == PqCor) {
    EdtCor->SetText(pq->RetornoPesquisa("COR").AsString());
    EdtCorExit(EdtCor);
  } else if (pq == PqMotivo) {
    EdtCodMov->SetText(pq->RetornoPesquisa("CODMEN").AsString());
  } else {
    EdtCodDep->SetText(pq->RetornoPesquisa("CODIGO").AsString());
  }
}

void TfmVenCancelPed::EdtNFExit(TObject*) {
  const String nf = Trim(EdtNF->Text());
  if (!nf.empty() && nf.size() < 6) {
    Mensagem("Número da Nota Fiscal deve ter no mínimo 6 Dígitos.");
    SetActiveControl(EdtNF);
  }
}

bool TfmVenCancelPed::PossuiOF(const String& pedido) {
  return Funcoes::consulta::TemLinha("SELECT 1 FROM " + TM("OF1") + " O INNER JOIN " + TM("OF_ITEN") +
                                         " I ON I.NUMERO = O.NUMERO WHERE O.PEDIDO = :P AND I.QTDE > 0",
                                     {{"P", pedido}});
}

void TfmVenCancelPed::Limpa(bool numero) {
  for (TEdit* e : {EdtNF, EdtCodigo, edtcodcli, edtObs}) e->SetText("");
  if (numero) EdtNumero->SetText("");
}

// ---------------------------------------------------------------- loading

void TfmVenCancelPed::BuscaCores() {
  auto& sql = PqCor->BuscaSQL();
  sql.Clear();
  String texto = "SELECT DISTINCT I.COR, C.DESCRICAO FROM " + TM("PED_ITEN") + " I INNER JOIN " + TM("CADCOR") +
                 " C ON C.COR = I.COR WHERE I.NUMERO = " + Funcoes::TextoSQL(Trim(EdtNumero->Text())) +
                 " AND I.QTDE + COALESCE(I.QTDE_CANC, 0) > 0";
  if (!Trim(EdtCodigo->Text()).empty()) texto += " AND I.CODIGO = " + Funcoes::TextoSQL(Trim(EdtCodigo->Text()));
  sql.Add(texto);
}

void TfmVenCancelPed::CarregaItens() {
  ++enchendo_;
  struct Fim {
    int& n;
    ~Fim() { --n; }
  } fim{enchendo_};
  TbCancela->EmptyDataSet();
  Parametros p{{"NUM", Trim(EdtNumero->Text())}};
  String onde;
  if (!Trim(EdtCodigo->Text()).empty()) {
    onde += " AND I.CODIGO = :COD";
    p.emplace_back("COD", Trim(EdtCodigo->Text()));
  }
  if (!Trim(EdtCor->Text()).empty()) {
    onde += " AND I.COR = :COR";
    p.emplace_back("COR", Trim(EdtCor->Text()));
  }
  const auto linhas = Abre(
      "SELECT I.ORDEM, I.CODIGO, PR.DESCRICAO, M.DESCRICAO, I.COR, C.DESCRICAO, I.TAM, I.TIPO, I.PRECO, I.QTDE, "
      "I.QTDE_CANC, (SELECT SUM(R.QTDE) FROM " + TM("PED_RESERVA") + " R WHERE R.NUMERO = I.NUMERO AND "
      "R.CODIGO = I.CODIGO AND R.COR = I.COR AND R.TAM = I.TAM), (SELECT SUM(E.QTDE) FROM " + TM("PEDIDO3") +
      " E WHERE E.NUMERO = I.NUMERO AND E.CODIGO = I.CODIGO AND E.COR = I.COR AND E.TAM = I.TAM AND E.ORDEM = I.ORDEM), "
      "I.QTDE_PACKS, I.NR_ITEM, I.DESC_PACK, P.TAB_PRE, P.CODREP FROM " + TM("PED_ITEN") + " I LEFT JOIN " +
      TM("PEDIDO") + " P ON P.NUMERO = I.NUMERO LEFT JOIN " + TM("PRODUTO") + " PR ON PR.CODIGO = I.CODIGO LEFT JOIN " +
      TM("MATERIAL") + " M ON M.CODIGO = I.CODIGO LEFT JOIN " + TM("CADCOR") + " C ON C.COR = I.COR "
      "WHERE I.NUMERO = :NUM AND I.QTDE + COALESCE(I.QTDE_CANC, 0) > 0" + onde + " ORDER BY I.ORDEM",
      p);
  for (auto& l : linhas) {
    TbCancela->Append();
    auto f = [this](const char* c) { return TbCancela->FieldByName(c); };
    f("Ordem")->SetAsInteger(int(Numero(l[0])));
    f("Codigo")->SetAsString(Texto(l[1]));
    f("Descricao")->SetAsString(Texto(l[7]) == "M" ? Texto(l[3]) : Texto(l[2]));
    f("Cor")->SetAsString(Texto(l[4]));
    f("DescCor")->SetAsString(Texto(l[5]));
    f("Tam")->SetAsString(Texto(l[6]));
    f("Tipo")->SetAsString(Texto(l[7]));
    f("Preco")->SetAsFloat(Numero(l[8]));
    f("Qtde")->SetAsFloat(Numero(l[9]));
    f("Cancelar")->SetAsFloat(0);
    f("Faturada")->SetAsFloat(0);
    f("Cancelado")->SetAsFloat(Numero(l[10]));
    f("Reservado")->SetAsFloat(Numero(l[11]));
    f("Expedicao")->SetAsFloat(Numero(l[12]));
    f("Lote")->SetAsString("000000");
    f("Qtde_Packs")->SetAsInteger(int(Numero(l[13])));
    f("Nr_Item")->SetAsInteger(int(Numero(l[14])));
    f("Desc_Pack")->SetAsString(Texto(l[15]));
    f("Qtde_Packs_Original")->SetAsInteger(int(Numero(l[13])));
    TbCancela->Post();
    tabPre_ = Texto(l[16]);
    codRep_ = Texto(l[17]);
  }
  TbCancela->First();
}

void TfmVenCancelPed::AplicaOpcoes(bool romaneio) {
  if (CbCanTot->Checked()) Cancela_Total();
  if (CbFatTot->Checked()) Fatura_Total();
  if (CbFatExp->Checked()) Fatura_Expedicao();
  if (romaneio && CbRomaneio->Checked() && !CbFatExp->Checked()) Fatura_Total();
  GeraTotais();
}

void TfmVenCancelPed::EdtNumeroExit(TObject*) {
  if (ActiveControl() == BtSaida) return;
  const String numero = Trim(EdtNumero->Text());
  if (numero.empty()) {
    PqPedido->Click();
    return;
  }
  if (!Funcoes::ExisteChave("PEDIDO", "NUMERO", numero)) {
    Mensagem("Pedido Inválido.");
    EdtNumero->SetText("");
    SetActiveControl(EdtNumero);
    return;
  }
  if (PossuiOF(numero) &&
      Mensagem("Pedido com ordem de fabricação pendente. Deseja continuar?", MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) !=
          IDYES) {
    SetActiveControl(EdtNumero);
    Limpa(false);
    DtFatura->SetDate(0);
    return;
  }
  auto dep = Abre("SELECT CODIGO FROM " + TM("DEPOSITO") + " WHERE PRIORIDADE = '1' ORDER BY CODIGO", {}, 1);
  EdtCodDep->SetText(dep.empty() ? String() : Texto(dep[0][0]));
  auto ped = Abre("SELECT CODCLI, OBS, DT_FATURA FROM " + TM("PEDIDO") + " WHERE NUMERO = :N", {{"N", numero}}, 1);
  edtcodcli->SetText(Texto(ped[0][0]));
  mmOBS->SetText(Texto(ped[0][1]));
  DtFatura->SetDate(ped[0][2].IsNull() ? 0 : ped[0][2].AsDateTime());
  BuscaCores();
  CarregaItens();
  bbtn_grava->SetEnabled(true);
  AplicaOpcoes(true);
}

void TfmVenCancelPed::EdtCodigoExit(TObject*) {
  if (Trim(EdtNumero->Text()).empty() || ActiveControl() == BtSaida) return;
  BuscaCores();
  CarregaItens();
  AplicaOpcoes(false);
}

void TfmVenCancelPed::EdtCorExit(TObject*) {
  if (Trim(EdtNumero->Text()).empty() || ActiveControl() == BtSaida) return;
  CarregaItens();
  AplicaOpcoes(false);
}

// ---------------------------------------------------------------- fills, options, totals

namespace {
template <class F>
void PreencheCancela(TClientDataSet* t, int& enchendo, F&& valor) {
  ++enchendo;
  struct Fim {
    int& n;
    ~Fim() { --n; }
  } fim{enchendo};
  for (t->First(); !t->Eof(); t->Next()) {
    t->Edit();
    valor(t);
    t->Post();
  }
  t->First();
}
}  // namespace

void TfmVenCancelPed::Cancela_Total() {
  const bool marcado = CbCanTot->Checked();
  PreencheCancela(TbCancela, enchendo_, [&](TClientDataSet* t) {
    t->FieldByName("Cancelar")->SetAsFloat(marcado ? t->FieldByName("Qtde")->AsFloat() : 0);
  });
}

void TfmVenCancelPed::Fatura_Total() {
  const bool marcado = CbFatTot->Checked() || CbRomaneio->Checked();
  PreencheCancela(TbCancela, enchendo_, [&](TClientDataSet* t) {
    t->FieldByName("Faturada")->SetAsFloat(marcado ? t->FieldByName("Qtde")->AsFloat() : 0);
  });
}

void TfmVenCancelPed::Fatura_Expedicao() {
  const bool marcado = CbFatExp->Checked();
  PreencheCancela(TbCancela, enchendo_, [&](TClientDataSet* t) {
    t->FieldByName("Faturada")->SetAsFloat(marcado ? t->FieldByName("Expedicao")->AsFloat() : 0);
  });
  for (const char* c : {"Cancelar", "Faturada"})
    if (auto* col = DBGrid3->GetColumn(c)) col->SetReadOnly(marcado);
}

void TfmVenCancelPed::OpcaoQuantidade(TCheckBox* clicada) {
  if (cancelando_) return;
  cancelando_ = true;
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{cancelando_};
  if (clicada->Checked()) {
    if (clicada != CbCanTot && CbCanTot->Checked()) {
      CbCanTot->SetChecked(false);
      PreencheCancela(TbCancela, enchendo_, [](TClientDataSet* t) { t->FieldByName("Cancelar")->SetAsFloat(0); });
    }
    if (clicada != CbFatTot && CbFatTot->Checked()) {
      CbFatTot->SetChecked(false);
      const bool romaneio = CbRomaneio->Checked();
      PreencheCancela(TbCancela, enchendo_, [&](TClientDataSet* t) {
        t->FieldByName("Faturada")->SetAsFloat(romaneio ? t->FieldByName("Qtde")->AsFloat() : 0);
      });
    }
    if (clicada != CbFatExp && CbFatExp->Checked()) {
      CbFatExp->SetChecked(false);
      Fatura_Expedicao();
    }
  }
  if (clicada == CbCanTot) Cancela_Total();
  if (clicada == CbFatTot) Fatura_Total();
  if (clicada == CbFatExp) Fatura_Expedicao();
  const bool lojaN = sParamLOJ30 == "N";
  if (clicada == CbCanTot && !lojaN && !CbRomaneio->Checked()) {
    CbBaixar->SetChecked(false);
    CbBaixar->SetEnabled(false);
  }
  if (clicada == CbFatTot && !(lojaN && CbRomaneio->Checked())) CbBaixar->SetEnabled(true);
  if (clicada == CbFatExp && !(lojaN && CbRomaneio->Checked())) {
    CbBaixar->SetChecked(false);
    if (!lojaN) CbBaixar->SetEnabled(false);
  }
  GeraTotais();
}

void TfmVenCancelPed::CbCanTotClick(TObject*) { OpcaoQuantidade(CbCanTot); }
void TfmVenCancelPed::CbFatTotClick(TObject*) { OpcaoQuantidade(CbFatTot); }
void TfmVenCancelPed::CbFatExpClick(TObject*) { OpcaoQuantidade(CbFatExp); }

void TfmVenCancelPed::CbRomaneioClick(TObject*) {
  if (!CbFatExp->Checked()) Fatura_Total();
  if (sParamLOJ30 == "N") {
    const double expedido = Numero(Abre("SELECT SUM(QTDE) FROM " + TM("PEDIDO3") + " WHERE NUMERO = :N",
                                        {{"N", Trim(EdtNumero->Text())}}, 1)[0][0]);
    CbBaixar->SetChecked(!(expedido > 0));
  }
  GeraTotais();
}

void TfmVenCancelPed::GeraTotais() {
  double valor = 0, cancelado = 0, qtdeFat = 0, valorFat = 0, qtdeCanc = 0;
  TBookmark marca = TbCancela->GetBookmark();
  ++enchendo_;
  for (TbCancela->First(); !TbCancela->Eof(); TbCancela->Next()) {
    auto f = [this](const char* c) { return TbCancela->FieldByName(c)->AsFloat(); };
    valor += f("Qtde") * f("Preco");
    cancelado += f("Cancelar") * f("Preco");
    qtdeFat += f("Faturada");
    valorFat += f("Faturada") * f("Preco");
    qtdeCanc += f("Cancelar");
  }
  if (TbCancela->BookmarkValid(marca)) TbCancela->GotoBookmark(marca);
  --enchendo_;
  EdtValor->SetText(Valor2(valor));
  EdtTotCanc->SetText(Valor2(cancelado));
  edtValorFat->SetText(Valor2(valorFat));
  edtQtdeFat->SetText(Quantia(qtdeFat));
  edtQtdeCanc->SetText(Quantia(qtdeCanc));
}

void TfmVenCancelPed::Alterarquantidadedepacks1Click(TObject*) {
  if (TbCancela->IsEmpty()) return;
  String texto;
  if (!InputQuery("Cancelar Packs", "Quantidade", texto)) return;
  int64_t packs = 0;
  if (!TryStrToInt(Trim(texto), packs) || packs <= 0) {
    Mensagem("A quantidade deve Ser Maior que Zero.");
    return;
  }
  const int atuais = TbCancela->FieldByName("Qtde_Packs")->AsInteger();
  if (packs > atuais) return;
  const int restam = atuais - int(packs);
  const int item = TbCancela->FieldByName("Nr_Item")->AsInteger();
  const String codigo = TbCancela->FieldByName("Codigo")->AsString();
  PreencheCancela(TbCancela, enchendo_, [&](TClientDataSet* t) {
    if (t->FieldByName("Nr_Item")->AsInteger() != item || t->FieldByName("Codigo")->AsString() != codigo) return;
    const double qtde = t->FieldByName("Qtde")->AsFloat();
    const int original = t->FieldByName("Qtde_Packs_Original")->AsInteger();
    t->FieldByName("Cancelar")->SetAsFloat(original == 0 ? 0 : qtde - qtde / original * restam);
    t->FieldByName("Qtde_Packs")->SetAsInteger(restam == 0 ? 1 : restam);
  });
  GeraTotais();
  Mensagem("Processo concluído.");
}

// ---------------------------------------------------------------- confirmation and reversal

void TfmVenCancelPed::bbtn_gravaClick(TObject*) {
  if (TbCancela->State() == dsEdit || TbCancela->State() == dsInsert) TbCancela->Post();
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  const String numero = Trim(EdtNumero->Text()), dep = Trim(EdtCodDep->Text()), motivo = Trim(EdtCodMov->Text());
  if (motivo.empty() || !Funcoes::ExisteChave("MENSAGEM", "CODMEN", motivo)) {
    Mensagem("Código do motivo não encontrado.");
    SetActiveControl(EdtCodMov);
    return;
  }
  if (!Funcoes::ExisteChave("DEPOSITO", "CODIGO", dep)) {
    Mensagem("Código do depósito não encontrado.");
    SetActiveControl(EdtCodDep);
    return;
  }
  if (CbFatExp->Checked() && Trim(EdtNF->Text()).empty()) {
    Mensagem("Nota Fiscal Inválida.");
    SetActiveControl(EdtNF);
    return;
  }
  if ((CbFatExp->Checked() || CbFatTot->Checked()) && DtFatura->Date() == 0) {
    Mensagem("Data da Fatura Inválida.");
    SetActiveControl(DtFatura);
    return;
  }
  if (CbBaixar->Checked() && Funcoes::BuscaParametro("FAT", 70) == "N") {
    for (TbCancela->First(); !TbCancela->Eof(); TbCancela->Next()) {
      auto f = [this](const char* c) { return TbCancela->FieldByName(c)->AsString(); };
      const bool material = f("Tipo") == "M";
      const double estoque = Funcoes::QtdeEstoque(f("Codigo"), f("Cor"), material ? "0" : f("Tam"), f("Lote"), dep, "1",
                                                  material ? "M" : "P");
      if (estoque < TbCancela->FieldByName("Faturada")->AsFloat()) {
        Mensagem("Não é possível baixar a quantidade, pois o estoque ficará negativo.");
        return;
      }
    }
  }
  double valorFaturado = 0;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    // The header update comes first: it holds the order's row until the end, so two workstations
    // moving the same order are served one after the other, each checking the stored quantities.
    const String obs = Trim(edtObs->Text());
    String set = "OBS = :OBS, MOTIVO = :MOT, PROG_SETOR = ''";
    Parametros ph{{"OBS", obs}, {"MOT", motivo}, {"N", numero}};
    if (!Trim(Funcoes::consulta::Primeiro("SELECT OBS FROM " + TM("PEDIDO") + " WHERE NUMERO = :N", {{"N", numero}})).empty())
      set = "OBS = OBS || :OBS, MOTIVO = :MOT, PROG_SETOR = ''";
    if (CbFatExp->Checked() || CbFatTot->Checked()) {
      set += ", DT_FATURA = :DTF";
      ph.emplace_back("DTF", Variant::FromDate(Trunc(DtFatura->Date())));
    }
    Executa("UPDATE " + TM("PEDIDO") + " SET " + set + " WHERE NUMERO = :N", ph);
    for (TbCancela->First(); !TbCancela->Eof(); TbCancela->Next()) {
      auto s = [this](const char* c) { return TbCancela->FieldByName(c)->AsString(); };
      auto d = [this](const char* c) { return TbCancela->FieldByName(c)->AsFloat(); };
      const Parametros chave{{"N", numero}, {"COD", s("Codigo")}, {"COR", s("Cor")}, {"TAM", s("Tam")},
                             {"ORD", TbCancela->FieldByName("Ordem")->AsInteger()}};
      // The stored quantities, under the order's lock.
      const double aberto = Numero(Abre("SELECT QTDE FROM " + TM("PED_ITEN") +
                                            " WHERE NUMERO = :N AND CODIGO = :COD AND COR = :COR AND TAM = :TAM AND ORDEM = :ORD",
                                        chave, 1).at(0).at(0));
      const double reservado = Numero(Abre("SELECT SUM(QTDE) FROM " + TM("PED_RESERVA") +
                                               " WHERE NUMERO = :N AND CODIGO = :COD AND COR = :COR AND TAM = :TAM",
                                           {chave[0], chave[1], chave[2], chave[3]}, 1)[0][0]);
      const double expedido = Numero(Abre("SELECT SUM(QTDE) FROM " + TM("PEDIDO3") +
                                              " WHERE NUMERO = :N AND CODIGO = :COD AND COR = :COR AND TAM = :TAM AND ORDEM = :ORD",
                                          chave, 1)[0][0]);
      const double cancelar = d("Cancelar"), faturada = d("Faturada");
      if (cancelar > 0 && cancelar > aberto - std::max(reservado, expedido))
        throw EMovimento("Existem quantidades Reservadas/Expedidas. Impossível Cancelar.");
      if (!CbRomaneio->Checked() && CbFatTot->Checked() && faturada > 0 && faturada > aberto - (reservado + expedido))
        throw EMovimento("Existem quantidades Reservadas/Expedidas. Impossível Faturar.");
      if (cancelar + faturada > aberto + 1e-9) throw EMovimento("Quantidade excedida.");
      Executa("UPDATE " + TM("PED_ITEN") + " SET QTDE = QTDE - :MOV, QTDE_CANC = COALESCE(QTDE_CANC, 0) + :CAN, "
              "QTDE_F = COALESCE(QTDE_F, 0) + :FAT, QTDE_PACKS = :PCK WHERE NUMERO = :N AND CODIGO = :COD AND COR = :COR "
              "AND TAM = :TAM AND ORDEM = :ORD",
              {{"MOV", StrToFloatDef(FormatFloat("0.000", faturada + cancelar), 0)}, {"CAN", cancelar}, {"FAT", faturada},
               {"PCK", TbCancela->FieldByName("Qtde_Packs")->AsInteger()}, chave[0], chave[1], chave[2], chave[3], chave[4]});
      if (CbFatExp->Checked())
        for (auto& cx : Abre("SELECT DISTINCT CAIXA FROM " + TM("PEDIDO3") +
                                 " WHERE NUMERO = :N AND CODIGO = :COD AND COR = :COR AND TAM = :TAM AND ORDEM = :ORD AND QTDE > 0",
                             chave))
          Executa("UPDATE " + TM("PEDIDO3") + " SET QTDE_F = COALESCE(QTDE_F, 0) + QTDE, QTDE = 0, NOTAFISCAL = :NF "
                  "WHERE NUMERO = :N AND CODIGO = :COD AND COR = :COR AND TAM = :TAM AND ORDEM = :ORD AND "
                  "COALESCE(CAIXA, '') = :CX AND QTDE > 0",
                  {{"NF", Trim(EdtNF->Text())}, {"CX", Texto(cx[0])}, chave[0], chave[1], chave[2], chave[3], chave[4]});
      if (CbBaixar->Checked()) {
        TEstoque e;
        e.ECodigo = s("Codigo");
        e.ECor = s("Cor");
        e.ETamanho = s("Tam");
        e.EDeposito = dep;
        e.ELote = s("Lote");
        e.EQuantidade = faturada;
        e.EPreco = e.ECusto = d("Preco");
        e.EOperacao = opSaida;
        e.EDocumento = numero;
        e.EDescricao = Funcoes::vUsuario;
        e.EMaquina = "0";
        e.EData = Date();
        if (s("Tipo") == "M") {
          e.ETipoBaixa = "1";
          e.EOrdem = 0;
          e.MovimentaEstoqueMaterial(false, true);
        } else {
          e.EQualidade = "1";
          e.ETipoBaixa = "C";
          e.EOrdem = int(Funcoes::SequenciaMovimentoPA_MOV());
          e.MovimentaEstoqueProduto(false);
        }
      }
      if (faturada > 0)
        Executa("DELETE FROM " + TM("PED_RESERVA") + " WHERE NUMERO = :N AND CODIGO = :COD AND COR = :COR AND TAM = :TAM",
                {chave[0], chave[1], chave[2], chave[3]});
      valorFaturado += faturada * d("Preco");
    }
    const String nf = Trim(EdtNF->Text());
    if (!nf.empty() && Funcoes::consulta::TemLinha("SELECT 1 FROM " + TM("NOTAITEN") + " WHERE FATURA = :F", {{"F", nf}})) {
      Executa("UPDATE " + TM("NOTAITEN") + " SET PEDIDO = :N WHERE FATURA = :F", {{"N", numero}, {"F", nf}});
      Executa("UPDATE " + TM("RECEBER") + " SET PEDIDO = :N WHERE FATURA = :F", {{"N", numero}, {"F", nf}});
    }
    if (CbRomaneio->Checked()) GeraRomaneio(valorFaturado);
    auto sn = [](TCheckBox* c) { return String(c->Checked() ? "S" : "N"); };
    Funcoes::GeraLog("PEDIDO",
                     "CANCELAMENTO DE PEDIDO NR. " + numero + " CODIGO: " + Trim(EdtCodigo->Text()) + " CANCELA(" +
                         sn(CbCanTot) + ")" + " FATURA(" + sn(CbFatTot) + ")" + " EXPEDICAO(" + sn(CbFatExp) + ")" +
                         " ESTOQUE(" + sn(CbBaixar) + ")" + " ROMANEIO(" + sn(CbRomaneio) + ")",
                     Funcoes::oplMovimentacao, numero, this);
  } catch (const EMovimento& e) {
    Mensagem(e.what());
    TbCancela->EmptyDataSet();
    SetActiveControl(EdtNumero);
    Limpa(false);
    return;
  } catch (const Exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  EdtValor->SetText(Valor2(valorFaturado));
  TbCancela->EmptyDataSet();
  SetActiveControl(EdtNumero);
  Limpa(false);
}

void TfmVenCancelPed::GeraRomaneio(double valor) {
  if (!(valor > 0)) return;
  const String numero = Trim(EdtNumero->Text());
  const double d = Numero(Abre("SELECT PER_DESC FROM " + TM("PEDIDO") + " WHERE NUMERO = :N", {{"N", numero}}, 1)[0][0]) / 100;
  const double liquido = std::round(valor * (1 - d) * 10000) / 10000;
  const int venda = StrToIntDef(Funcoes::Proximo("VOZUV", "CODVEN", 6), 0);
  const String caixa = Funcoes::consulta::Primeiro("SELECT NRCAIXA FROM " + TM("VOZUV_CAIXA") + " WHERE USUARIO = :U",
                                                   {{"U", Funcoes::vUsuario}});
  Executa("INSERT INTO " + TM("VOZUV") + " (CODVEN, CODCLI, CODREP, CODCOND, DATA, HORA, ACRES, DESCO, VALOR, "
          "VALOR_BRUTO, TABELA, PRAZO, TROCA, FECHADA, CANCELADA, ORCAMENTO, NRCAIXA, TIPO, CONDICAO, BASE_DESC) "
          "VALUES (:V, :CLI, :REP, 0, :DT, :HR, 0, :DES, :VAL, :BRU, :TAB, 0, 0, 0, 0, 0, :CX, '', 0, :BRU2)",
          {{"V", venda}, {"CLI", Trim(edtcodcli->Text())}, {"REP", codRep_}, {"DT", Variant::FromDate(Date())},
           {"HR", Variant::FromDate(Time())}, {"DES", valor - liquido}, {"VAL", liquido}, {"BRU", valor},
           {"TAB", tabPre_}, {"CX", caixa}, {"BRU2", valor}});
  int item = 0;
  for (TbCancela->First(); !TbCancela->Eof(); TbCancela->Next()) {
    if (!(TbCancela->FieldByName("Faturada")->AsFloat() > 0)) continue;
    Executa("INSERT INTO " + TM("ITVENDA") + " (CODVEN, CODITVEN, CODIGO, COR, DEPOSITO, QUANTIDADE, TAM, VALOR, VOLUME) "
            "VALUES (:V, :IT, :COD, :COR, :DEP, :Q, :TAM, :VAL, 0)",
            {{"V", venda}, {"IT", ++item}, {"COD", TbCancela->FieldByName("Codigo")->AsString()},
             {"COR", TbCancela->FieldByName("Cor")->AsString()}, {"DEP", Trim(EdtCodDep->Text())},
             {"Q", TbCancela->FieldByName("Faturada")->AsFloat()}, {"TAM", TbCancela->FieldByName("Tam")->AsString()},
             {"VAL", TbCancela->FieldByName("Preco")->AsFloat()}});
  }
}

void TfmVenCancelPed::BitBtn1Click(TObject*) {
  if (Mensagem("Deseja realmente voltar as quantidades canceladas?", MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  const String numero = Trim(EdtNumero->Text());
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    Executa("UPDATE " + TM("PEDIDO") + " SET MOTIVO = MOTIVO WHERE NUMERO = :N", {{"N", numero}});
    for (TbCancela->First(); !TbCancela->Eof(); TbCancela->Next())
      Executa("UPDATE " + TM("PED_ITEN") + " SET QTDE = QTDE + :C, QTDE_CANC = COALESCE(QTDE_CANC, 0) - :C2 "
              "WHERE NUMERO = :N AND CODIGO = :COD AND COR = :COR AND TAM = :TAM AND ORDEM = :ORD",
              {{"C", TbCancela->FieldByName("Cancelado")->AsFloat()},
               {"C2", TbCancela->FieldByName("Cancelado")->AsFloat()}, {"N", numero},
               {"COD", TbCancela->FieldByName("Codigo")->AsString()}, {"COR", TbCancela->FieldByName("Cor")->AsString()},
               {"TAM", TbCancela->FieldByName("Tam")->AsString()}, {"ORD", TbCancela->FieldByName("Ordem")->AsInteger()}});
    const double cancelado = Numero(Abre("SELECT SUM(QTDE_CANC) FROM " + TM("PED_ITEN") + " WHERE NUMERO = :N",
                                         {{"N", numero}}, 1)[0][0]);
    if (cancelado == 0) Executa("UPDATE " + TM("PEDIDO") + " SET MOTIVO = '' WHERE NUMERO = :N", {{"N", numero}});
    Funcoes::GeraLog("PEDIDO", "VOLTA PEDIDO CANCELADO NR.: " + numero + " CODIGO.: " + Trim(EdtCodigo->Text()),
                     Funcoes::oplMovimentacao, numero, this);
  } catch (const Exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  TbCancela->EmptyDataSet();
  SetActiveControl(EdtNumero);
  for (TEdit* e : {EdtCodigo, edtcodcli, EdtNumero, EdtCodMov, edtObs}) e->SetText("");
}
