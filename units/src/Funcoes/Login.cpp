#include "Funcoes/Login.h"

#include "Banco.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"

namespace Funcoes {

// sRelatorio belongs to the screen loader (Funcoes/Telas.h).
thread_local String vUsuario, vUsuarioCodigo, vUsuarioEMail, sLogTelas, sResolucao, vEmpresa_Atual, vSupervisor,
    vSenha, sPedidoLocado, sOrcamentoLocado;
thread_local int iSeq = 0;
thread_local bool bTraducao = false;
thread_local bool Volta_Codigo = false;

namespace {

thread_local TDadosFuncoes* gDados = nullptr;

// The data module `Tabela` of modDataCore.
class TDadosTabela : public TDadosFuncoes {
public:
  TVXDatabase& Database() override { return *::Tabela->IBDatabase; }
  const std::vector<std::pair<String, String>>& ArqLocal() override {
    lista_.clear();
    if (vcl::TStringList* l = ::Tabela->LstArqLocal)
      for (int i = 0; i < l->Count(); ++i) {
        auto* o = dynamic_cast<TObjStr*>(l->Objects(i));
        lista_.emplace_back(l->Strings(i), o ? o->Value : String());
      }
    return lista_;
  }
  bool EmpresaAberta() override { return ::Tabela->tbEmpresa && ::Tabela->tbEmpresa->Active(); }
  String EmpPat() override {
    if (!EmpresaAberta() || ::Tabela->tbEmpresa->IsEmpty()) return String();
    return ::Tabela->tbEmpresa->FieldByName("EMP_PAT")->AsString();
  }
  String Banco() override { return ::Tabela->vbanco; }

private:
  std::vector<std::pair<String, String>> lista_;
};

// The physical name listed in ARQLOCAL for a root; false when it is not listed.
bool ArqLocalDe(TDadosFuncoes& d, const String& raiz, String& fisico) {
  const String chave = vcl::UpperCase(raiz);
  for (auto& [k, v] : d.ArqLocal())
    if (k == chave) {
      fisico = v;
      return true;
    }
  return false;
}

String Ultimos4(const String& s) { return vcl::Length(s) > 4 ? vcl::Copy(s, vcl::Length(s) - 3, 4) : s; }

// DBLocal_SQL for a given company suffix.
String ResolvePlaceholders(const String& sql, const String& sufixo, const String& empPat) {
  TDadosFuncoes& d = DadosFuncoes();
  String s = sql;
  size_t from = 0;
  for (;;) {
    const size_t i = s.find('{', from);
    if (i == String::npos) break;
    const size_t j = s.find('}', i);
    if (j == String::npos) break;  // an unclosed placeholder stays as written
    const String raiz = vcl::Trim(s.substr(i + 1, j - i - 1));
    String troca;
    if (!ArqLocalDe(d, raiz, troca)) {
      if (!raiz.empty() || sufixo.empty())
        troca = raiz + vcl::Trim(empPat);
      else
        troca = sufixo;
    }
    s.replace(i, j - i + 1, troca);
    from = i + troca.size();  // go on after the replacement
  }
  return s;
}

}  // namespace

TDadosFuncoes& DadosFuncoes() {
  if (gDados) return *gDados;
  if (::Tabela && ::Tabela->IBDatabase) {
    thread_local TDadosTabela tabela;
    return tabela;
  }
  throw vcl::Exception("Módulo de dados não configurado.");
}

vcl::TDateTime TDadosFuncoes::DtCaixaConta() {
  TVXTable* t = ::Tabela ? ::Tabela->TbCadConta : nullptr;
  if (!t || !t->Active() || t->IsEmpty()) return 0;
  vcl::TField* f = t->FindField("DT_CAIXA");
  return f && !f->IsNull() ? f->AsDateTime() : 0;
}

TDadosFuncoes* SetDadosFuncoes(TDadosFuncoes* dados) {
  TDadosFuncoes* antes = gDados;
  gDados = dados;
  return antes;
}

void TDadosFixos::CarregaArqLocal() {
  arqLocal.clear();
  auto r = bd::Abre(db_, "SELECT ARQUIVO FROM ARQLOCAL ORDER BY ARQUIVO");
  for (auto& l : r.Linhas) {
    const String a = vcl::Trim(l[0].AsString());
    arqLocal.emplace_back(vcl::UpperCase(NmRaiz(a)), a);
  }
}

String NmRaiz(const String& nome) {
  const int n = vcl::Length(nome);
  if (n < 4) return nome;
  int64_t num = 0;
  if (vcl::Copy(nome, n - 3, 1) == "_" && vcl::TryStrToInt(vcl::Copy(nome, n - 2, 3), num) && num != 999)
    return vcl::Copy(nome, 1, n - 4);
  return nome;
}

String DBLocal(const String& raiz, bool) {
  TDadosFuncoes& d = DadosFuncoes();
  String r;
  if (!ArqLocalDe(d, raiz, r)) r = raiz + vcl::Trim(d.EmpPat());
  if (!vEmpresa_Atual.empty()) r = raiz + vEmpresa_Atual;
  return r;
}

String DBLocal_SQL(const String& sql, const String& sufixo) {
  return ResolvePlaceholders(sql, sufixo, DadosFuncoes().EmpPat());
}

String UnionTodasEmpresas(const String& sql, const String& raiz, bool somenteEmpresasUsuario) {
  TDadosFuncoes& d = DadosFuncoes();
  String fisico;
  if (!raiz.empty() && ArqLocalDe(d, raiz, fisico)) return DBLocal_SQL(sql, Ultimos4(fisico));

  TVXDatabase& db = d.Database();
  bd::Resultado empresas;
  if (somenteEmpresasUsuario) {
    auto u = bd::Abre(db, "SELECT CODIGO FROM ACESSO_USUARIOS WHERE NOME = :NOME", {{"NOME", vUsuario}}, 1);
    const String codigo = u.Vazio() ? String() : u.Linhas[0][0].AsString();
    const String base =
        "SELECT EMPRESA.EMP_PAT AS EMPRESA FROM ACESSO_EMPRESA \r\n"
        "INNER JOIN EMPRESA EMPRESA ON ('_'||ACESSO_EMPRESA.EMPRESA = EMPRESA.EMP_PAT)\r\n"
        "WHERE ACESSO_EMPRESA.USUARIO = :USUARIO\r\n";
    empresas = bd::Abre(db,
                        base + "AND (ACESSO_EMPRESA.ATIVO <> 'N' OR ACESSO_EMPRESA.ATIVO IS NULL) \r\n"
                               "ORDER BY EMPRESA.EMP_PAT",
                        {{"USUARIO", codigo}});
    if (empresas.Vazio()) empresas = bd::Abre(db, base + "ORDER BY EMPRESA.EMP_PAT", {{"USUARIO", codigo}});
  }
  if (empresas.Vazio()) empresas = bd::Abre(db, "SELECT EMP_PAT AS EMPRESA FROM EMPRESA ORDER BY EMP_PAT");

  String r;
  for (auto& l : empresas.Linhas) {
    if (!r.empty()) r += "\nUNION ALL\n";
    r += ResolvePlaceholders(sql, String(), vcl::Trim(l[0].AsString()));
  }
  return r;
}

void Seta_Empresa_Usuario() {
  auto r = bd::Abre(DadosFuncoes().Database(), "SELECT EMPRESA2 FROM ACESSO_USUARIOS WHERE NOME = :NOME",
                    {{"NOME", vUsuario}}, 1);
  vEmpresa_Atual = r.Vazio() ? String() : vcl::Copy(r.Linhas[0][0].AsString(), 1, 4);
}

void Seta_Empresa_Sistema() { vEmpresa_Atual = vcl::Copy(DadosFuncoes().EmpPat(), 1, 4); }

}  // namespace Funcoes
