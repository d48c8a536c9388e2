#include "RecGeraCom.h"

#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Regras/Titulos.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TFmRecGeraCom, VX_MEMBERS(DtEmissao, DtVencto, EdtObs, BitBtn3, BitBtn1, BitBtn2, DBGrid1, TbPagar)
                             VX_HANDLERS(FormCreate, BitBtn3Click, BitBtn1Click, BitBtn2Click))

namespace {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

double V(TDataSet* d, const char* c) {
  TField* f = d->FindField(c);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

}  // namespace

TFmRecGeraCom::TFmRecGeraCom(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmRecGeraCom::FormCreate(TObject*) {
  auto& f = TbPagar->FieldDefs();
  f.Clear();
  f.Add("Docto", ftString, 9);
  f.Add("CodRep", ftString, 5);
  f.Add("Nome", ftString, 50);
  f.Add("Valor", ftFloat);
  f.Add("Classe", ftString, 6);
  f.Add("Banco", ftString, 3);
  TbPagar->CreateDataSet();
  if (auto* n = dynamic_cast<TNumericField*>(TbPagar->FieldByName("Valor"))) n->SetDisplayFormat("#,##0.00");
  DtEmissao->SetDate(Date());
  DtVencto->SetDate(Date());
  EdtObs->SetText("PAGAMENTO DE COMISSAO REF. MES: " + FormatDateTime("mm", Date()));
}


void TFmRecGeraCom::BitBtn3Click(TObject*) {
  TbPagar->EmptyDataSet();
  auto* relatorio = dynamic_cast<TForm*>(Application->FindComponent("fmRelRepCom"));
  auto* rows = relatorio ? dynamic_cast<TDataSet*>(relatorio->FindComponent("tbRelatorio")) : nullptr;
  if (!rows || !rows->Active()) {
    Application->MessageBox("Abra o relatório de comissão com as comissões a pagar.", Caption(), MB_ICONINFORMATION);
    return;
  }
  TClientDataSet* origem = dynamic_cast<TClientDataSet*>(rows);
  TClientDataSet c(nullptr);
  if (origem) c.CloneCursor(origem, true);
  TDataSet* d = origem ? static_cast<TDataSet*>(&c) : rows;
  for (d->First(); !d->Eof(); d->Next()) {
    const String rep = Trim(d->FieldByName("CODREP")->AsString());
    if (rep == "Tot") break;
    const String parceiro =
        Trim(Primeiro("SELECT CODCLI FROM " + Funcoes::DBLocal("REPRESEN") + " WHERE CODREP = :R", {{"R", Variant(rep)}}));
    if (parceiro.empty()) {
      Application->MessageBox("Representante " + rep + " sem Entidade Cadastrada.", Caption(), MB_ICONINFORMATION);
      break;
    }
    const auto e = Abre("SELECT NOME, CLASSE, BANCO FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C",
                        {{"C", Variant(parceiro)}}, 1);
    const double bruto = V(d, "VLR_COM1") + V(d, "VLR_COM2");
    const double liquido = bruto - V(d, "IMP_RENDA") * bruto / 100;
    if (TbPagar->Locate("CodRep", Variant(parceiro))) {
      TbPagar->Edit();
      TbPagar->FieldByName("Valor")->SetAsFloat(TbPagar->FieldByName("Valor")->AsFloat() + liquido);
    } else {
      TbPagar->Append();
      TbPagar->FieldByName("CodRep")->SetAsString(parceiro);
      TbPagar->FieldByName("Docto")->SetAsString(FormatDateTime("ddmmyy", Date()));
      TbPagar->FieldByName("Valor")->SetAsFloat(liquido);
      if (!e.empty()) {
        TbPagar->FieldByName("Nome")->SetAsString(Texto(e[0][0]));
        TbPagar->FieldByName("Classe")->SetAsString(Texto(e[0][1]));
        TbPagar->FieldByName("Banco")->SetAsString(Texto(e[0][2]));
      }
    }
    TbPagar->Post();
  }
  TbPagar->First();
}

void TFmRecGeraCom::BitBtn1Click(TObject*) {
  if (TbPagar->IsEmpty()) return;
  const String bloqueio =
      Trim(Primeiro("SELECT VALOR FROM EMP_PARAM WHERE EMPRESA = :E AND TIPO = 'FIN' AND CODIGO = 60",
                    {{"E", Variant(Trim(Funcoes::DadosFuncoes().EmpPat()).substr(1))}})) == "S"
          ? "S"
          : "N";
  TVXDatabase& db = Funcoes::consulta::Banco();
  try {
    TVXOperacao op(db);
    TClientDataSet c(nullptr);
    c.CloneCursor(TbPagar, true);
    for (c.First(); !c.Eof(); c.Next()) {
      const String ap = Funcoes::Proximo("PAGTO", "NUM_AP", 6);
      const double valor = Receber::Arred2(V(&c, "Valor"));
      Funcoes::consulta::Executa(
          "INSERT INTO " + Funcoes::DBLocal("PAGTO") +
              " (CODCRE, DT_EMI, DOCTO, DUPLI, DT_VEN, NUM_OS, NUM_AP, BANCO, VALOR, VAL_NOTA, VALOR_ORIG, DT_ATUAL,"
              " DATA_ORIG, OBS, VAL_PAG, ICM, IPI, VAL_IPI, JUROS, DESCONTO, VAL_ICM, STATUS, SITUACAO, BLOQUEIO,"
              " HISTORICO) VALUES (:C, :EM, :DOC, :DOC, :VE, :CL, :AP, :B, :V, :V, :V, :HOJE, :HOJE, :OBS, 0, 0, 0, 0,"
              " 0, 0, 0, 'N', '0', :BL, '0000')",
          {{"C", Variant(c.FieldByName("CodRep")->AsString())},
           {"EM", Variant::FromDate(DtEmissao->Date())},
           {"DOC", Variant(c.FieldByName("Docto")->AsString())},
           {"VE", Variant::FromDate(DtVencto->Date())},
           {"CL", Variant(c.FieldByName("Classe")->AsString())},
           {"AP", Variant(ap)},
           {"B", Variant(c.FieldByName("Banco")->AsString())},
           {"V", Variant(valor)},
           {"HOJE", Variant::FromDate(Date())},
           {"OBS", Variant(EdtObs->Text())},
           {"BL", Variant(bloqueio)}});
      Funcoes::GeraLog("RELATORIO DE COMISSAO", "INCLUSAO DA A.P. COMISSAO NR.: " + ap, Funcoes::oplInclusao, ap, this);
    }
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Application->MessageBox("Comissões a Pagar geradas com Sucesso.", Caption(), MB_ICONINFORMATION);
}

void TFmRecGeraCom::BitBtn2Click(TObject*) { Close(); }
