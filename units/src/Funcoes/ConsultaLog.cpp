#include "Funcoes/ConsultaLog.h"

#include "Funcoes/Login.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "vcl/memds.h"

namespace Funcoes {

TFmConsultaLog::TFmConsultaLog(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("FmConsultaLog");
  SetCaption("Consulta Alterações");
  SetPosition(vcl::poScreenCenter);
  tbLog = new vcl::TClientDataSet(this);
  tbLog->SetName("tbLog");
  dsLog = new vcl::TDataSource(this);
  dsLog->SetName("dsLog");
  dsLog->SetDataSet(tbLog);
  QryAux = new TVXQuery(this);
  QryAux->SetName("QryAux");
  VXDBGrid1 = new TVXDBGrid(this);
  VXDBGrid1->SetName("VXDBGrid1");
  VXDBGrid1->SetParent(this);
  VXDBGrid1->SetAlign(vcl::alClient);
  VXDBGrid1->SetZebrado(true);
  VXDBGrid1->Zeb_Cor1 = vcl::clWhite;
  VXDBGrid1->Zeb_Cor2 = vcl::clMenu;
  VXDBGrid1->SetExporta(true);
  VXDBGrid1->SetOrdenacao(false);
  VXDBGrid1->SetOptions(VXDBGrid1->Options().Include(vcl::dgRowSelect));
  VXDBGrid1->SetDataSource(dsLog);
  OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
  OnShow = [this](vcl::TObject* s) { FormShow(s); };
}

void TFmConsultaLog::FormCreate(vcl::TObject*) {
  auto& d = tbLog->FieldDefs();
  d.Add("Usuario", vcl::ftString, 20);
  d.Add("Data", vcl::ftDate);
  d.Add("Hora", vcl::ftTime);
  d.Add("Tela", vcl::ftString, 50);
  d.Add("Descricao", vcl::ftString, 150);
  d.Add("Operacao", vcl::ftString, 15);
  d.Add("Empresa", vcl::ftString, 4);
  tbLog->CreateDataSet();
}

void TFmConsultaLog::FormShow(vcl::TObject*) {
  tbLog->EmptyDataSet();
  TDadosFuncoes& dados = DadosFuncoes();
  QryAux->Close();
  QryAux->SetDatabase(&dados.Database());
  // One bound parameter per screen name.
  String lista;
  std::vector<String> telas;
  size_t ini = 0;
  for (;;) {
    const size_t p = fTela.find(';', ini);
    telas.push_back(fTela.substr(ini, p == String::npos ? String::npos : p - ini));
    if (p == String::npos) break;
    ini = p + 1;
  }
  for (size_t i = 0; i < telas.size(); ++i) lista += (i ? ",:TELA" : ":TELA") + std::to_string(i);
  String sql = "SELECT USUARIO, DATA, HORA, DESCRICAO, TELA, OPERACAO, EMPRESA \r\n"
               "FROM LOG WHERE TELA IN (" + lista + ")\r\n"
               "AND CHAVE = :CHAVE\r\n";
  if (!fTodasEmpresas) sql += "AND EMPRESA = :EMPRESA\r\n";
  sql += "ORDER BY DATA, HORA ";
  QryAux->SQL().SetText(sql);
  for (size_t i = 0; i < telas.size(); ++i) QryAux->ParamByName("TELA" + std::to_string(i))->Value = telas[i];
  QryAux->ParamByName("CHAVE")->Value = fChave;
  if (!fTodasEmpresas) QryAux->ParamByName("EMPRESA")->Value = vcl::Trim(dados.EmpPat());
  QryAux->Open();
  for (QryAux->First(); !QryAux->Eof(); QryAux->Next()) {
    tbLog->Append();
    tbLog->FieldByName("Usuario")->SetValue(QryAux->FieldByName("USUARIO")->Value());
    tbLog->FieldByName("Data")->SetValue(QryAux->FieldByName("DATA")->Value());
    tbLog->FieldByName("Hora")->SetValue(QryAux->FieldByName("HORA")->Value());
    tbLog->FieldByName("Tela")->SetValue(QryAux->FieldByName("TELA")->Value());
    tbLog->FieldByName("Descricao")->SetValue(QryAux->FieldByName("DESCRICAO")->Value());
    tbLog->FieldByName("Operacao")->SetValue(QryAux->FieldByName("OPERACAO")->Value());
    tbLog->FieldByName("Empresa")->SetValue(QryAux->FieldByName("EMPRESA")->Value());
    tbLog->Post();
  }
  QryAux->Close();
  tbLog->First();
}

void AcessaLog(const String& tela, const String& chave, bool todasEmpresas) {
  std::unique_ptr<TFmConsultaLog> f(vcl::CreateForm<TFmConsultaLog>(nullptr));
  f->fChave = chave;
  f->fTela = tela;
  f->fTodasEmpresas = todasEmpresas;
  f->ShowModal();
}

namespace {
// Registered by name while the library is loaded, so that the screen loader can open it too.
struct Registro {
  Registro() {
    vcl::RegisterClass("TFmConsultaLog",
                       [](vcl::TComponent* o) -> vcl::TComponent* { return new TFmConsultaLog(o); }, "modCommon");
  }
  ~Registro() { vcl::UnRegisterClass("TFmConsultaLog"); }
} registro;
}  // namespace

}  // namespace Funcoes
