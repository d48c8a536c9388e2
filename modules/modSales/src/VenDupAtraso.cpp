#include "VenDupAtraso.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TfmVenDupAtraso, VX_MEMBERS(DBGrid1, DsDupli, TbDupli, EdtVencto, EdtAVencer, EdtAdiant, EdtDev, EdtCHDev,
                                      EdtTotal, EdtLimite, EdtDisponivel, BitBtn1)
                               VX_HANDLERS(FormCreate, FormShow, FormKeyDown, BitBtn1Click, DBGrid1DrawColumnCell))

namespace {

const TColor kLaranja = RGB(248, 128, 23);

// Open balance of an instalment, as the receivables define it.
const char* const kSaldo =
    "(COALESCE(R.VALOR2, 0) - COALESCE(R.DESCONTO, 0) + COALESCE(R.JUROS, 0) - COALESCE(R.VAL_DEV, 0) - "
    "COALESCE(R.VALOR_PAGO, 0))";

String Moeda(double v) { return FormatFloat("#,##0.00", v); }

}  // namespace

TfmVenDupAtraso::TfmVenDupAtraso(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmVenDupAtraso::FormCreate(TObject*) {
  const std::pair<const char*, TColor> legendas[] = {{"PnlVencto", clRed},     {"PnlAVencer", clBlue},
                                                     {"PnlAdiant", clGreen},   {"PnlDev", kLaranja},
                                                     {"PnlCHDev", clMaroon}};
  for (const auto& [nome, cor] : legendas)
    if (auto* p = dynamic_cast<TPanel*>(FindComponent(nome))) p->SetColor(cor);

  TbDupli->FieldDefs().Clear();
  TbDupli->FieldDefs().Add("Empresa", ftString, 4);
  TbDupli->FieldDefs().Add("Duplicata", ftString, 10);
  TbDupli->FieldDefs().Add("Emissao", ftDate, 0);
  TbDupli->FieldDefs().Add("Vencimento", ftString, 10);
  TbDupli->FieldDefs().Add("Valor", ftCurrency, 0);
  TbDupli->FieldDefs().Add("CodigoHistorico", ftString, 4);
  TbDupli->FieldDefs().Add("Historico", ftString, 50);
  TbDupli->FieldDefs().Add("Adto", ftString, 1);
  TbDupli->CreateDataSet();

  String cnpj, codcli;
  if (Tabela->TbEntidade->Active() && !Tabela->TbEntidade->IsEmpty()) {
    cnpj = Trim(Tabela->TbEntidade->FieldByName("CNPJ")->AsString());
    codcli = Tabela->TbEntidade->FieldByName("CODCLI")->AsString();
  }
  const String filtro = cnpj.empty() ? "R.CODCLI = :CODCLI" : "E.CNPJ = :CNPJ";
  const String sql = String("SELECT R.NUMERO, R.DT_VENCTO, R.DT_EMISSAO, R.STATUS, E.CREDITO, '{}' AS EMP, ") +
                     kSaldo + " AS VALOR2, H.DESCRICAO, H.HISTORICO FROM {RECEBER} R JOIN {ENTIDADE} E ON "
                     "E.CODCLI = R.CODCLI LEFT JOIN {HISTCP} H ON H.HISTORICO = R.HISTORICO WHERE " +
                     kSaldo + " > 0 AND R.STATUS IN ('N', 'A', 'DV', 'CD') AND " + filtro;
  Funcoes::consulta::Parametros p;
  if (cnpj.empty()) p.emplace_back("CODCLI", Variant(codcli));
  else p.emplace_back("CNPJ", Variant(cnpj));
  const auto linhas = Funcoes::consulta::Abre(Funcoes::UnionTodasEmpresas(sql, "RECEBER", false) + " ORDER BY 2", p);

  const TDateTime hoje = DateOf(Date());
  double vencidas = 0, aVencer = 0, adiant = 0, devol = 0, cheques = 0, limite = 0;
  for (const auto& l : linhas) {
    const String status = Trim(Funcoes::consulta::Texto(l[3]));
    const double valor = std::round(Funcoes::consulta::Numero(l[6]) * 100) / 100;
    const TDateTime vencto = l[1].IsNull() ? 0 : DateOf(l[1].AsDateTime());
    String marca = "N";
    if (status == "A") {
      marca = "S";
      adiant += valor;
    } else if (status == "DV") {
      marca = "D";
      devol += valor;
    } else if (status == "CD") {
      marca = "C";
      cheques += valor;
    } else if (hoje > vencto) {
      vencidas += valor;
    } else {
      aVencer += valor;
    }
    limite = Funcoes::consulta::Numero(l[4]);
    TbDupli->Append();
    TbDupli->FieldByName("Empresa")->SetAsString(Trim(Funcoes::consulta::Texto(l[5])));
    TbDupli->FieldByName("Duplicata")->SetAsString(Funcoes::consulta::Texto(l[0]));
    if (!l[2].IsNull()) TbDupli->FieldByName("Emissao")->SetAsDateTime(l[2].AsDateTime());
    TbDupli->FieldByName("Vencimento")->SetAsString(l[1].IsNull() ? String() : FormatDateTime("dd/mm/yyyy", vencto));
    TbDupli->FieldByName("Valor")->SetAsFloat(valor);
    TbDupli->FieldByName("CodigoHistorico")->SetAsString(Funcoes::consulta::Texto(l[8]));
    TbDupli->FieldByName("Historico")->SetAsString(Funcoes::consulta::Texto(l[7]));
    TbDupli->FieldByName("Adto")->SetAsString(marca);
    TbDupli->Post();
  }
  TbDupli->First();
  const double total = cheques + aVencer + vencidas - adiant - devol;
  EdtVencto->SetText(Moeda(vencidas));
  EdtAVencer->SetText(Moeda(aVencer));
  EdtAdiant->SetText(Moeda(adiant));
  EdtDev->SetText(Moeda(devol));
  EdtCHDev->SetText(Moeda(cheques));
  EdtTotal->SetText(Moeda(total));
  EdtLimite->SetText(Moeda(limite));
  EdtDisponivel->SetText(Moeda(limite - total));
}

void TfmVenDupAtraso::FormShow(TObject*) { SetActiveControl(BitBtn1); }

void TfmVenDupAtraso::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    BitBtn1Click(nullptr);
  }
}

void TfmVenDupAtraso::BitBtn1Click(TObject*) {
  if (Modal()) SetModalResult(mrOk);
  else Close();
}

void TfmVenDupAtraso::DBGrid1DrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  if (!TbDupli->Active() || TbDupli->IsEmpty()) return;
  TDateTime vencto = 0;
  if (TryStrToDate(TbDupli->FieldByName("Vencimento")->AsString(), vencto))
    DBGrid1->CellFont().SetColor(DateOf(Date()) > vencto ? clRed : clBlue);
  const String marca = TbDupli->FieldByName("Adto")->AsString();
  if (marca == "S") DBGrid1->CellFont().SetColor(clGreen);
  else if (marca == "D") DBGrid1->CellFont().SetColor(kLaranja);
  else if (marca == "C") DBGrid1->CellFont().SetColor(clMaroon);
}
