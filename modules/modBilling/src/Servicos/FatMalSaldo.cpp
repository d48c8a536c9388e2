// The yarn balance dialog of the knitting invoicing.
#include "Servicos/FatMalSaldo.h"

#include <cmath>

#include "FatComum.h"
#include "Funcoes/Login.h"
#include "Servicos/FatMalharia.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

VX_LAYOUT(TfmFatMalhariaSaldo, VX_MEMBERS(edtMaterial, edtQtde, edtSaldo, DBGrid1, qryNotaEntrada, btnConfirma,
                                          btnCancelar)
                                   VX_HANDLERS(FormShow, btnConfirmaClick, btnCancelarClick))

TfmFatMalhariaSaldo::TfmFatMalhariaSaldo(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  qryNotaEntrada->FieldDefs().Clear();
  for (const auto& [n, t, s] : std::initializer_list<std::tuple<const char*, TFieldType, int>>{
           {"DOCTO", ftString, 7}, {"DATA", ftDate, 0}, {"CODIGO", ftString, 15}, {"DESCRICAO", ftString, 100},
           {"ESTOQUE_FISICO", ftFloat, 0}, {"SALDO", ftFloat, 0}, {"UNITARIO", ftFloat, 0}, {"VALOR", ftFloat, 0},
           {"LOTE", ftString, 6}, {"MARCA", ftString, 30}, {"OBS", ftString, 30}, {"RESERVA", ftString, 1}})
    qryNotaEntrada->FieldDefs().Add(n, t, s);
  qryNotaEntrada->CreateDataSet();
}

void TfmFatMalhariaSaldo::FormShow(TObject*) {
  auto* tela = dynamic_cast<TfmFatMalharia*>(Owner());
  const Linhas r = Abre(
      "SELECT T.DOCTO, T.DATA, I.CODIGO, M.DESCRICAO, I.ESTOQUE_FISICO, COALESCE(I.ESTOQUE_FISICO, 0) - "
      "COALESCE(I.QTDE_DEVOL, 0), I.UNITARIO, I.VALOR, I.LOTE, I.MARCA, T.OBS, COALESCE(B.QTDE, 0) FROM " +
          Funcoes::DBLocal("NFTERCEIROS") + " T INNER JOIN " + Funcoes::DBLocal("NFT_ITEN") +
          " I ON I.DOCTO = T.DOCTO AND I.CODCLI = T.CODCLI LEFT JOIN " + Funcoes::DBLocal("MATERIAL") +
          " M ON M.CODIGO = I.CODIGO LEFT JOIN " + Funcoes::DBLocal("BAIXA_FIO") +
          " B ON B.NUMERO = :O AND B.DOCTO = I.DOCTO AND B.CODIGO = I.CODIGO AND B.LOTE = I.LOTE WHERE T.CODCLI = :C "
          "AND M.DESCRICAO = :D ORDER BY T.DATA, T.DOCTO",
      {{"O", NumeroOF}, {"C", Cliente}, {"D", edtMaterial->Text()}});
  qryNotaEntrada->EmptyDataSet();
  for (const auto& l : r) {
    // the balance less what the invoice in progress already took from the lot
    double saldo = Numero(l[5]);
    if (tela) saldo -= tela->Consumido(Texto(l[0]), Texto(l[2]), Texto(l[8]), Cliente);
    if (!(saldo > 1e-9)) continue;
    qryNotaEntrada->Append();
    qryNotaEntrada->FieldByName("DOCTO")->SetAsString(Texto(l[0]));
    if (!l[1].IsNull()) qryNotaEntrada->FieldByName("DATA")->SetAsDateTime(l[1].AsDateTime());
    qryNotaEntrada->FieldByName("CODIGO")->SetAsString(Texto(l[2]));
    qryNotaEntrada->FieldByName("DESCRICAO")->SetAsString(Texto(l[3]));
    qryNotaEntrada->FieldByName("ESTOQUE_FISICO")->SetAsFloat(Numero(l[4]));
    qryNotaEntrada->FieldByName("SALDO")->SetAsFloat(saldo);
    qryNotaEntrada->FieldByName("UNITARIO")->SetAsFloat(Numero(l[6]));
    qryNotaEntrada->FieldByName("VALOR")->SetAsFloat(Numero(l[7]));
    qryNotaEntrada->FieldByName("LOTE")->SetAsString(Texto(l[8]));
    qryNotaEntrada->FieldByName("MARCA")->SetAsString(Texto(l[9]));
    qryNotaEntrada->FieldByName("OBS")->SetAsString(Texto(l[10]));
    qryNotaEntrada->FieldByName("RESERVA")->SetAsString(Numero(l[11]) > 0 ? "S" : "N");
    qryNotaEntrada->Post();
  }
  qryNotaEntrada->First();
}

void TfmFatMalhariaSaldo::btnConfirmaClick(TObject*) {
  if (!qryNotaEntrada->IsEmpty() && qryNotaEntrada->FieldByName("RESERVA")->AsString() != "S") {
    const TBookmark atual = qryNotaEntrada->GetBookmark();
    bool reservado = false;
    for (qryNotaEntrada->First(); !qryNotaEntrada->Eof() && !reservado; qryNotaEntrada->Next())
      reservado = qryNotaEntrada->FieldByName("RESERVA")->AsString() == "S";
    qryNotaEntrada->GotoBookmark(atual);
    if (reservado) {
      Application->MessageBox("OP " + NumeroOF + " com fios reservados. Utilize o lote reservado.", Caption(),
                              MB_ICONINFORMATION);
      return;
    }
  }
  SetModalResult(mrOk);
}

void TfmFatMalhariaSaldo::btnCancelarClick(TObject*) { SetModalResult(mrCancel); }
