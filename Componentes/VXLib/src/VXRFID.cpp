#include "VXRFID.h"

#include <nlohmann/json.hpp>

#include "RFIDConfig.h"
#include "VXQuery.h"
#include "vcl/memds.h"
#include "vcl/protect.h"
#include "vcl/registry.h"
#include "vcl/rest.h"

using namespace vcl;
using json = nlohmann::json;

namespace {

void Redefine(TClientDataSet* ds, int tamanho, TFieldType tipoQtde) {
  ds->Close();
  ds->FieldDefs().Clear();
  ds->FieldDefs().Add("CODIGO", ftString, tamanho);
  ds->FieldDefs().Add("QTDE", tipoQtde);
  ds->CreateDataSet();
}

// One row per code: an existing code's quantity grows.
void Acumula(TClientDataSet* ds, const String& codigo, double qtde) {
  if (ds->Locate("CODIGO", codigo)) {
    ds->Edit();
    TField* q = ds->FieldByName("QTDE");
    q->SetAsFloat(q->AsFloat() + qtde);
  } else {
    ds->Append();
    ds->FieldByName("CODIGO")->SetAsString(codigo);
    ds->FieldByName("QTDE")->SetAsFloat(qtde);
  }
  ds->Post();
}

// The text of a member: quotes of a string dropped, "null" in any case as empty, upper case.
String TrataCampo(const json& obj, const char* membro) {
  auto it = obj.find(membro);
  if (it == obj.end()) return {};
  String s = it->is_string() ? it->get<std::string>() : it->dump();
  if (SameText(s, "NULL")) return {};
  return UpperCase(s);
}

const json& Lista(const json& v, const char* membro) {
  if (!v.is_array()) throw Exception(String("Conversão inválida: \"") + membro + "\" não é uma lista (JSON)");
  return v;
}

const json& Objeto(const json& v, const char* lista) {
  if (!v.is_object()) throw Exception(String("Conversão inválida: item de \"") + lista + "\" não é um objeto (JSON)");
  return v;
}

}  // namespace

TVXRFID::TVXRFID(TComponent* AOwner) : TComponent(AOwner) {
  RESTClient = new TRESTClient(this);
  RESTResponse = new TRESTResponse(this);
  RESTRequest = new TRESTRequest(this);
  RESTRequest->Client = RESTClient;
  RESTRequest->Response = RESTResponse;
  Autenticador = new THTTPBasicAuthenticator(this);
  RESTClient->Authenticator = Autenticador;
  Database = new TVXDatabase(this);
  Database->DriverName = "PG";
  Transaction = new TVXTransaction(this);
  Transaction->SetConnection(Database);
}

void TVXRFID::ConfigurarParametros() {
  auto* f = CreateForm<TfRFIDConfig>(nullptr);
  f->ShowModal();
}

void TVXRFID::BuscarParametros() {
  {
    TRegistry reg;
    if (!reg.KeyExists(Chave)) ConfigurarParametros();
  }
  TRegistry reg;
  if (!reg.OpenKeyReadOnly(Chave)) return;
  if (reg.ValueExists("Company")) Fornecedor = TFornecedor(reg.ReadInteger("Company"));
  if (reg.ValueExists("Server")) Host = reg.ReadString("Server");
  if (reg.ValueExists("User")) User = reg.ReadString("User");
  if (reg.ValueExists("Password")) PassWord = UnprotectUserData(reg.ReadString("Password"));
  if (reg.ValueExists("Token")) Token = UnprotectUserData(reg.ReadString("Token"));
}

bool TVXRFID::BuscarDados(const String& psNumero, TClientDataSet* pDataSet, String& sErro, const String& sTipo) {
  switch (Fornecedor) {
    case Mozaiko: return BuscarDadosMozaiko(psNumero, pDataSet, sErro);
    case Contaste: return BuscarDadosContaste(psNumero, pDataSet, sErro, sTipo);
  }
  return false;
}

bool TVXRFID::BuscarDadosMozaiko(const String& psNumero, TClientDataSet* pDataSet, String& sErro) {
  try {
    // The credentials travel in every request: never over plain HTTP.
    if (!SameText(Copy(Trim(Host), 1, 8), "https://")) {
      sErro = "O endereço do serviço RFID deve começar com https:// (" + Host + ")";
      return false;
    }
    RESTClient->BaseURL = Trim(Host) + "/" + URLEncodeSegment(psNumero);
    Autenticador->Username = User;
    Autenticador->Password = PassWord;
    RESTRequest->ClearHeaders();
    RESTRequest->AddHeader("token", Token);
    RESTRequest->Execute();
    if (RESTResponse->StatusCode >= 400)
      throw Exception("O serviço RFID respondeu " + IntToStr(RESTResponse->StatusCode) + " " + RESTResponse->StatusText);
    json doc = json::parse(RESTResponse->Content, nullptr, false);
    if (doc.is_discarded()) {
      sErro = "Consulta não retornou dados";
      return false;
    }
    Redefine(pDataSet, 25, ftInteger);
    if (!doc.is_object() || !doc.contains("productsSpecifications")) {
      sErro = "Tag \"productsSpecifications\" não encontrada no retorno (JSON)";
      return false;
    }
    for (const json& produto : Lista(doc["productsSpecifications"], "productsSpecifications")) {
      const json& s = Objeto(produto, "productsSpecifications");
      if (!s.contains("products")) {
        sErro = "Tag \"products\" não encontrada no retorno (JSON)";
        return false;
      }
      for (const json& prod : Lista(s["products"], "products")) {
        const json& p = Objeto(prod, "products");
        Acumula(pDataSet, TrataCampo(p, "barCode"), double(StrToIntDef(TrataCampo(p, "quantityRead"), 0)));
      }
    }
    return true;
  } catch (const std::exception& e) {
    sErro = e.what();
    return false;
  }
}

bool TVXRFID::BuscarDadosContaste(const String& psNumero, TClientDataSet* pDataSet, String& sErro, const String& sTipo) {
  try {
    if (!Database->Connected()) {
      const int p = Pos(":", Host);
      Database->HostName = Copy(Host, 1, p - 1);
      Database->Port = int(StrToInt(Copy(Host, p + 1, Length(Host))));
      Database->Database = Token;
      Database->User = User;
      Database->Password = PassWord;
      Database->Open();
    }
  } catch (const std::exception& e) {
    sErro = String("Não foi possível conectar ao banco de dados.\r\n") + e.what();
    return false;
  }
  Redefine(pDataSet, 50, ftFloat);
  String sql;
  if (sTipo == "F")
    sql = "SELECT CODIGO_BARRA, QUANTIDADE FROM ITENS_LIDOS WHERE IDENTIFICADOR = :NUMERO";
  else if (sTipo == "I")
    sql = "SELECT NUMERO_LOTE AS CODIGO_BARRA, PESO_LOTE AS QUANTIDADE FROM VIEW_COLETOR_INVENTARIO "
          "WHERE CODIGO_INVENTARIO = :NUMERO";
  else if (sTipo == "C")
    sql = "SELECT NUMERO_LOTE AS CODIGO_BARRA, PESO_LOTE AS QUANTIDADE FROM VIEW_COLETOR_MOVIMENTACAO "
          "WHERE CODIGO_OF = :NUMERO";
  TVXQuery q;
  q.SetDatabase(Database);
  q.Transaction = Transaction;
  try {
    if (sql.empty()) throw Exception("Tipo de consulta RFID desconhecido: \"" + sTipo + "\"");
    q.SQL().SetText(sql);
    q.ParamByName("NUMERO")->SetAsString(psNumero);
    q.Open();
  } catch (const std::exception& e) {
    sErro = String("Não foi possível buscar as informações.\r\n") + e.what();
    return false;
  }
  if (q.IsEmpty()) {
    sErro = "Consulta não retornou dados";
    return false;
  }
  for (q.First(); !q.Eof(); q.Next())
    Acumula(pDataSet, q.FieldByName("CODIGO_BARRA")->AsString(), q.FieldByName("QUANTIDADE")->AsFloat());
  q.Close();
  return true;
}
