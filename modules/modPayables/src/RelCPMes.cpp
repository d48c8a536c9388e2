#include "RelCPMes.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Regras/Titulos.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TFmRelCPMes,
          VX_MEMBERS(EdtAno, EdtCodGru, EdtDesGru, PqAClasse, RgBusca, cbTipoAP, cbTipoAnt, cbTipoOrc, CbEmp,
                     BtnExecutaSQL, BtnImprimir, BitBtn5, TbRel, DsRel, DBGrid1, prReport)
              VX_HANDLERS(FormCreate, FormClose, EdtCodGruChange, PqFechaPesquisa, BtnExecutaSQLClick,
                          BtnImprimirClick, BitBtn5Click))

TFmRelCPMes::TFmRelCPMes(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmRelCPMes::FormCreate(TObject*) { EdtAno->SetText(FormatDateTime("yyyy", Date())); }

void TFmRelCPMes::FormClose(TObject*, TCloseAction& Action) {
  TbRel->Close();
  Action = caFree;
}

void TFmRelCPMes::EdtCodGruChange(TObject*) {
  EdtDesGru->SetText(Funcoes::consulta::Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", EdtCodGru->Text()));
}

void TFmRelCPMes::PqFechaPesquisa(TObject*) {
  const String v = Trim(Funcoes::consulta::Texto(PqAClasse->RetornoPesquisa("CODIGO")));
  if (!v.empty()) EdtCodGru->SetText(v);
}

void TFmRelCPMes::BtnExecutaSQLClick(TObject*) {
  const String ano = Trim(EdtAno->Text());
  const int numeroAno = StrToIntDef(ano, 0);
  if (ano.size() != 4 || numeroAno < 1900) {
    Application->MessageBox("Ano inválido.", Caption(), MB_ICONINFORMATION);
    return;
  }
  const int busca = RgBusca->ItemIndex();
  const bool pagas = busca == 2;
  const String data = pagas ? "PAGTO1.DT_LAN" : "PAGTO.DT_VEN";
  const String soma = pagas ? "SUM(PAGTO1.VAL_PAG)"
                      : busca == 1 ? "SUM(PAGTO.VALOR + PAGTO.JUROS - PAGTO.VAL_PAG - PAGTO.VAL_DEV - PAGTO.DESCONTO)"
                                   : "SUM(PAGTO.VALOR + PAGTO.JUROS)";
  String s = "SELECT " + soma + " AS VALOR, EXTRACT(MONTH FROM " + data +
             ") AS MES, PAGTO.NUM_OS, SUBGRUPO.DESCRICAO FROM " +
             (pagas ? String("{PAGTO1} PAGTO1 INNER JOIN {PAGTO} PAGTO ON (PAGTO1.NUM_AP = PAGTO.NUM_AP) ")
                    : String("{PAGTO} PAGTO ")) +
             "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
             "WHERE " + data + " >= :INI AND " + data + " <= :FIM "
             "AND (PAGTO.STATUS IS NULL OR PAGTO.STATUS = ''";
  if (cbTipoAP->Checked()) s += " OR PAGTO.STATUS = 'N'";
  if (cbTipoAnt->Checked()) s += " OR PAGTO.STATUS = 'A'";
  if (cbTipoOrc->Checked()) s += " OR PAGTO.STATUS = 'O'";
  s += ") ";
  Funcoes::consulta::Parametros p{{"INI", Variant::FromDate(EncodeDate(numeroAno, 1, 1))},
                                  {"FIM", Variant::FromDate(EncodeDate(numeroAno, 12, 31))}};
  if (!Trim(EdtCodGru->Text()).empty()) {
    s += "AND PAGTO.NUM_OS = :CLASSE ";
    p.push_back({"CLASSE", Variant(Trim(EdtCodGru->Text()))});
  }
  s += "AND SUBGRUPO.TP_CONTA = 'A' GROUP BY EXTRACT(MONTH FROM " + data + "), PAGTO.NUM_OS, SUBGRUPO.DESCRICAO "
       "HAVING " + soma + " > 0";
  s = CbEmp->Checked() ? Funcoes::UnionTodasEmpresas(s, "PAGTO", false) : Funcoes::DBLocal_SQL(s);
  s += " ORDER BY 3";

  Funcoes::Ocupado(true, this);
  TbRel->DisableControls();
  int semMes = 0;
  try {
    TbRel->Close();
    TbRel->Fields().Clear();
    TbRel->FieldDefs().Clear();
    TbRel->FieldDefs().Add("Ano", ftString, 4);
    TbRel->FieldDefs().Add("Grupo", ftString, 6);
    TbRel->FieldDefs().Add("Descricao", ftString, 30);
    for (int m = 1; m <= 12; ++m) TbRel->FieldDefs().Add("Mes" + IntToStr(m), ftFloat);
    TbRel->CreateDataSet();
    for (int m = 1; m <= 12; ++m)
      if (auto* n = dynamic_cast<TNumericField*>(TbRel->FieldByName("Mes" + IntToStr(m)))) n->SetDisplayFormat("###,##0.00");
    for (const auto& l : Funcoes::consulta::Abre(s, p)) {
      const int mes = l[1].IsNull() ? 0 : int(Funcoes::consulta::Numero(l[1]));
      if (mes < 1 || mes > 12) {
        ++semMes;  // counted, never put in another row's month
        continue;
      }
      const String grupo = Funcoes::consulta::Texto(l[2]);
      const String campo = "Mes" + IntToStr(mes);
      if (TbRel->Locate("Grupo", Variant(grupo))) {
        TbRel->Edit();
        TbRel->FieldByName(campo)->SetAsFloat(Pagar::Arred2(TbRel->FieldByName(campo)->AsFloat() + Funcoes::consulta::Numero(l[0])));
      } else {
        TbRel->Append();
        TbRel->FieldByName("Ano")->SetAsString(ano);
        TbRel->FieldByName("Grupo")->SetAsString(grupo);
        TbRel->FieldByName("Descricao")->SetAsString(Copy(Funcoes::consulta::Texto(l[3]), 1, 30));
        for (int m = 1; m <= 12; ++m) TbRel->FieldByName("Mes" + IntToStr(m))->SetAsFloat(0);
        TbRel->FieldByName(campo)->SetAsFloat(Pagar::Arred2(Funcoes::consulta::Numero(l[0])));
      }
      TbRel->Post();
    }
    TbRel->First();
  } catch (const std::exception& e) {
    TbRel->EnableControls();
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  TbRel->EnableControls();
  Funcoes::Ocupado(false);
  if (semMes > 0) Application->MessageBox("Atenção. AP sem data de vencimento.", Caption(), MB_ICONWARNING);
}

void TFmRelCPMes::BtnImprimirClick(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagMes", this, "", true, false, "", "", false, false, false);
}

void TFmRelCPMes::BitBtn5Click(TObject*) { Close(); }
