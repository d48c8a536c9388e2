#include "Dados.h"

#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXQuery.h"

using namespace vcl;

namespace usuarios {

namespace {

void Prepara(TVXQuery& q, const String& sql, const Parametros& p) {
  q.SetDatabase(Tabela->IBDatabase);
  q.SQL().SetText(sql);
  for (auto& [nome, valor] : p) {
    TParam* par = q.ParamByName(nome);
    switch (valor.kind()) {
      case Variant::Kind::Null: par->Clear(); break;
      case Variant::Kind::Int: par->SetAsInteger(valor.AsInteger()); break;
      case Variant::Kind::Float: par->SetAsFloat(valor.AsFloat()); break;
      default: par->SetAsString(valor.AsString()); break;
    }
  }
}

}  // namespace

std::vector<Linha> Consulta(const String& sql, const Parametros& p) {
  TVXQuery q;
  Prepara(q, sql, p);
  q.Open();
  std::vector<Linha> out;
  for (; !q.Eof(); q.Next()) {
    Linha l;
    for (int i = 0; i < q.FieldCount(); ++i) l.push_back(q.Fields()[i]->Value());
    out.push_back(std::move(l));
  }
  q.Close();
  return out;
}

String Valor(const String& sql, const Parametros& p) {
  auto r = Consulta(sql, p);
  if (r.empty() || r[0].empty() || r[0][0].IsNull()) return String();
  return Trim(r[0][0].AsString());
}

void Executa(const String& sql, const Parametros& p) {
  TVXQuery q;
  Prepara(q, sql, p);
  q.ExecSQL();
}

bool UsuarioMaster() {
  return Valor("SELECT TIPO FROM ACESSO_USUARIOS WHERE NOME = :NOME", {{"NOME", Funcoes::vUsuario}}) == "2";
}

void CriaDireitos(const String& nivel, const String& usuario) {
  String sql = "SELECT CODIGO, TIPO FROM ACESSO_USUARIOS U WHERE NOT EXISTS "
               "(SELECT 1 FROM ACESSO A WHERE A.USUARIO = U.CODIGO AND A.LOCAL = :LOCAL)";
  Parametros p{{"LOCAL", nivel}};
  if (!usuario.empty()) {
    sql += " AND U.CODIGO = :USUARIO";
    p.emplace_back("USUARIO", usuario);
  }
  auto usuarios = Consulta(sql + " ORDER BY CODIGO", p);
  if (usuarios.empty()) return;
  int64_t codigo = StrToIntDef(Valor("SELECT MAX(CODIGO) FROM ACESSO"), 0);
  for (auto& u : usuarios) {
    const String direito = Trim(u[1].AsString()) == "2" ? "Sim" : "Não";
    Executa("INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) VALUES (:COD, :USU, :LOC, :C, :A, :E)",
            {{"COD", Variant((long long)++codigo)},
             {"USU", Variant(Trim(u[0].AsString()))},
             {"LOC", nivel},
             {"C", direito},
             {"A", direito},
             {"E", direito}});
  }
}

}  // namespace usuarios

#include "vcl/inifiles.h"
#include "vcl/paths.h"

namespace usuarios {

void CriaDireitosUsuario(const String& codigo, bool master) {
  auto niveis = Consulta("SELECT NIVEL FROM ACESSO_MENU M WHERE NOT EXISTS "
                         "(SELECT 1 FROM ACESSO A WHERE A.LOCAL = M.NIVEL AND A.USUARIO = :USUARIO) ORDER BY NIVEL",
                         {{"USUARIO", codigo}});
  int64_t proximo = StrToIntDef(Valor("SELECT MAX(CODIGO) FROM ACESSO"), 0);
  const String direito = master ? "Sim" : "Não";
  for (auto& n : niveis)
    Executa("INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) VALUES (:COD, :USU, :LOC, :C, :A, :E)",
            {{"COD", Variant((long long)++proximo)},
             {"USU", codigo},
             {"LOC", Trim(n[0].AsString())},
             {"C", direito},
             {"A", direito},
             {"E", direito}});
}

namespace {
String LeSenhas(const char* chave, const char* padrao) {
  const String arquivo = vcl::InstallDir() + "VX.INI";
  if (!FileExists(arquivo)) return padrao;
  TMemIniFile ini(arquivo);
  const String v = ini.ReadString("Senhas", chave, padrao);
  return v.empty() ? String(padrao) : v;
}
}  // namespace

String SenhaPadrao() { return LeSenhas("SenhaPadrao", "123456"); }

}  // namespace usuarios
