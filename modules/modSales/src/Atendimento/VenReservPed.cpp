#include "Atendimento/VenReservPed.h"

#include <set>
#include <tuple>

#include "Atendimento/AtendePed.h"
#include "Atendimento/Reserva.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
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
using Funcoes::consulta::Texto;

extern thread_local TfmAtendePed* fmAtendePed;

VX_LAYOUT(TFmVenReservPed, VX_MEMBERS(TbItens, DBGrid1, PopupMenu1, Atender, Zerar, BitBtn1, BitBtn2)
                               VX_HANDLERS(FormShow, PopupMenu1Popup, AtenderClick, ZerarClick, BitBtn1Click,
                                           BitBtn2Click))

namespace {
String TR(const char* raiz) { return Funcoes::DBLocal(raiz); }
}  // namespace

TFmVenReservPed::TFmVenReservPed(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  TbItens->FieldDefs().Clear();
  for (auto [n, t, s] : {std::tuple{"Pedido", ftString, 12}, {"Codigo", ftString, 15}, {"Descricao", ftString, 50},
                         {"Cor", ftString, 6}, {"DescCor", ftString, 30}, {"Tam", ftString, 4}, {"Tipo", ftString, 1},
                         {"Qtde_Ped", ftFloat, 0}, {"Qtde_Est", ftFloat, 0}, {"Qtde_Exp", ftFloat, 0},
                         {"Qtde_Ate", ftFloat, 0}, {"Saldo", ftFloat, 0}, {"Qtde_Res", ftFloat, 0},
                         {"Qtde_Ter", ftFloat, 0}, {"Dt_Retorno", ftDate, 0}, {"Reserva_Baixada", ftFloat, 0}})
    TbItens->FieldDefs().Add(n, t, s);
  TbItens->CreateDataSet();
}

void TFmVenReservPed::FormShow(TObject*) {
  TbItens->EmptyDataSet();
  const bool comDep = !Trim(sDepositos).empty();
  const String dep = comDep ? " AND X.DEPOSITO = :DEP" : "";
  Funcoes::consulta::Parametros p{{"NUM", sNumero}};
  if (comDep) p.emplace_back("DEP", sDepositos);
  const auto linhas = Abre(
      "SELECT PI.CODIGO, PI.COR, PI.TAM, PI.TIPO, PI.QTDE, PR.DESCRICAO, M.DESCRICAO, CC.DESCRICAO, "
      "(SELECT SUM(X.QTDE) FROM " + TR("PEDIDO3") + " X WHERE X.NUMERO = PI.NUMERO AND X.CODIGO = PI.CODIGO AND "
      "X.COR = PI.COR AND X.TAM = PI.TAM AND X.QTDE > 0" + dep + "), "
      "(SELECT SUM(X.QTDE) FROM " + TR("PED_RESERVA") + " X WHERE X.NUMERO <> PI.NUMERO AND X.CODIGO = PI.CODIGO AND "
      "X.COR = PI.COR AND X.TAM = PI.TAM AND X.QTDE > 0" + dep + "), "
      "(SELECT SUM(TI.PESO_LIQUIDO - TI.PESO_RETORNO) FROM " + TR("TINTUR") + " T LEFT JOIN " + TR("TINTUR_ITEN") +
      " TI ON TI.NUMERO = T.NUMERO WHERE TI.CODIGO2 = PI.CODIGO AND TI.COR = PI.COR AND COALESCE(TI.SITUACAO, '') <> 'B'), "
      "(SELECT MIN(T.DATR) FROM " + TR("TINTUR") + " T LEFT JOIN " + TR("TINTUR_ITEN") +
      " TI ON TI.NUMERO = T.NUMERO WHERE TI.CODIGO2 = PI.CODIGO AND TI.COR = PI.COR AND COALESCE(TI.SITUACAO, '') <> 'B'), "
      "(SELECT SUM(X.QTDE) FROM " + TR("PED_RESERVA") + " X WHERE X.NUMERO = PI.NUMERO AND X.CODIGO = PI.CODIGO AND "
      "X.COR = PI.COR AND X.TAM = PI.TAM AND X.QTDE > 0" + dep + "), "
      "(SELECT SUM(X.QTDE_B) FROM " + TR("PED_RESERVA") + " X WHERE X.NUMERO = PI.NUMERO AND X.CODIGO = PI.CODIGO AND "
      "X.COR = PI.COR AND X.TAM = PI.TAM AND X.QTDE > 0" + dep + ") FROM " + TR("PED_ITEN") + " PI LEFT JOIN " +
      TR("PRODUTO") + " PR ON PR.CODIGO = PI.CODIGO LEFT JOIN " + TR("MATERIAL") + " M ON M.CODIGO = PI.CODIGO "
      "LEFT JOIN " + TR("CADCOR") + " CC ON CC.COR = PI.COR LEFT JOIN " + TR("TABTAM") + " TT ON TT.TAM = PI.TAM "
      "WHERE PI.NUMERO = :NUM AND PI.QTDE > 0 ORDER BY PI.CODIGO, PI.COR, TT.ACRESCIMO",
      p);
  for (auto& l : linhas) {
    const String cod = Texto(l[0]), cor = Texto(l[1]), tam = Texto(l[2]), tipo = Texto(l[3]);
    TbItens->Append();
    auto f = [this](const char* c) { return TbItens->FieldByName(c); };
    f("Pedido")->SetAsString(sNumero);
    f("Codigo")->SetAsString(cod);
    f("Cor")->SetAsString(cor);
    f("Tam")->SetAsString(tam);
    f("Tipo")->SetAsString(tipo);
    f("Descricao")->SetAsString(tipo == "M" ? Texto(l[6]) : Texto(l[5]));
    f("DescCor")->SetAsString(Texto(l[7]));
    f("Qtde_Ped")->SetAsFloat(Numero(l[4]));
    f("Qtde_Est")->SetAsFloat(atendimento::QuantidadeEstoque(cod, cor, tam, tipo, sDepositos));
    f("Qtde_Exp")->SetAsFloat(Numero(l[8]));
    f("Qtde_Res")->SetAsFloat(Numero(l[9]));
    f("Qtde_Ter")->SetAsFloat(Numero(l[10]));
    if (!l[11].IsNull()) f("Dt_Retorno")->SetAsDateTime(l[11].AsDateTime());
    f("Qtde_Ate")->SetAsFloat(Numero(l[12]));
    f("Reserva_Baixada")->SetAsFloat(Numero(l[13]));
    f("Saldo")->SetAsFloat(atendimento::SaldoLivre(sNumero, cod, cor, tam, tipo, sDepositos));
    TbItens->Post();
  }
  TbItens->First();
}

void TFmVenReservPed::PopupMenu1Popup(TObject*) {
  TField* campo = DBGrid1->SelectedField();
  const bool naReserva = campo && UpperCase(campo->FieldName()) == "QTDE_ATE";
  Atender->SetEnabled(naReserva);
  Zerar->SetEnabled(naReserva);
}

void TFmVenReservPed::AtenderClick(TObject*) {
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const double ped = TbItens->FieldByName("Qtde_Ped")->AsFloat(), saldo = TbItens->FieldByName("Saldo")->AsFloat();
    TbItens->Edit();
    TbItens->FieldByName("Qtde_Ate")->SetAsFloat(saldo >= ped ? ped : saldo);
    TbItens->Post();
  }
  TbItens->First();
}

void TFmVenReservPed::ZerarClick(TObject*) {
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    TbItens->Edit();
    TbItens->FieldByName("Qtde_Ate")->SetAsFloat(0);
    TbItens->Post();
  }
  TbItens->First();
}

// The order's reservation is rewritten in one operation; each article is locked and its balance
// read again first, so another workstation's reservation made meanwhile is taken into account.
void TFmVenReservPed::BitBtn1Click(TObject*) {
  if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  if (!Funcoes::Acessa("TFmVenReservPed", 'A', "0", "")) return;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const double ped = TbItens->FieldByName("Qtde_Ped")->AsFloat(), exp = TbItens->FieldByName("Qtde_Exp")->AsFloat();
    double ate = TbItens->FieldByName("Qtde_Ate")->AsFloat();
    ate = ped > exp ? (ate < exp ? exp : ate) : ped;
    TbItens->Edit();
    TbItens->FieldByName("Qtde_Ate")->SetAsFloat(ate);
    TbItens->Post();
  }
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    std::set<std::pair<String, String>> travados;
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      const String cod = TbItens->FieldByName("Codigo")->AsString(), cor = TbItens->FieldByName("Cor")->AsString();
      if (travados.insert({cod, cor}).second) atendimento::TravaItem(cod, cor, sDepositos);
      const double saldo = atendimento::SaldoLivre(sNumero, cod, cor, TbItens->FieldByName("Tam")->AsString(),
                                                   TbItens->FieldByName("Tipo")->AsString(), sDepositos);
      TbItens->Edit();
      TbItens->FieldByName("Saldo")->SetAsFloat(saldo);
      TbItens->Post();
      if (TbItens->FieldByName("Qtde_Ate")->AsFloat() - TbItens->FieldByName("Reserva_Baixada")->AsFloat() > saldo) {
        Application->MessageBox("Quantidade maior que o saldo em estoque.", Caption(), MB_ICONINFORMATION);
        throw EAbort("");
      }
    }
    Executa("DELETE FROM " + TR("PED_RESERVA") + " WHERE NUMERO = :N", {{"N", sNumero}});
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      const double q = TbItens->FieldByName("Qtde_Ate")->AsFloat();
      if (q <= 0) continue;
      Executa("INSERT INTO " + TR("PED_RESERVA") +
                  " (NUMERO, RESERVA, CODIGO, COR, TAM, LOTE, DEPOSITO, QTDE, QTDE_EXP, QTDE_B) "
                  "VALUES (:NUM, 0, :COD, :COR, :TAM, '000000', :DEP, :QTD, :EXP, :BX)",
              {{"NUM", sNumero}, {"COD", TbItens->FieldByName("Codigo")->AsString()},
               {"COR", TbItens->FieldByName("Cor")->AsString()}, {"TAM", TbItens->FieldByName("Tam")->AsString()},
               {"DEP", sDepositos}, {"QTD", q}, {"EXP", TbItens->FieldByName("Qtde_Exp")->AsFloat()},
               {"BX", TbItens->FieldByName("Reserva_Baixada")->AsFloat()}});
    }
    Funcoes::GeraLog("ATENDIMENTO DE PEDIDO", "RESERVA EFETUADA/ALTERADA PEDIDO " + sNumero, Funcoes::oplMovimentacao,
                     sNumero, this);
  } catch (const EAbort&) {
    TbItens->First();
    return;
  } catch (const Exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    TbItens->First();
    return;
  }
  if (fmAtendePed) {
    fmAtendePed->TbDados->SetFiltered(false);
    fmAtendePed->bntConsultaClick(fmAtendePed->btnConfirma);
    fmAtendePed->TbDados->Locate("NUMERO", Variant(sNumero));
  }
  SetModalResult(mrOk);
  Close();
}

void TFmVenReservPed::BitBtn2Click(TObject*) {
  SetModalResult(mrCancel);
  Close();
}
