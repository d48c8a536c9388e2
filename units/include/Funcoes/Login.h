// Login state of the workstation and the physical names of per-company tables.
//
// Every company has its own copy of each business table: root + the company suffix (EMP_PAT of
// EMPRESA, "_001"). Tables listed in ARQLOCAL are used by every company under the listed name.
// What these functions need of the shared data module (its connection, the ARQLOCAL list, the
// current company row) comes through one accessor, DadosFuncoes().
#pragma once

#include <utility>
#include <vector>

#include "vcl/sysutils.h"

class TVXDatabase;

namespace Funcoes {

using vcl::String;

// ---------------------------------------------------------------- login state (filled by the host)
// Each session of the host runs on its own thread and has its own login state.
extern thread_local String vUsuario;         // ACESSO_USUARIOS.NOME of the logged-in user
extern thread_local String vUsuarioCodigo;
extern thread_local String vUsuarioEMail;
extern thread_local String sLogTelas;        // "S": screen openings are logged
extern thread_local String sResolucao;
extern thread_local String vEmpresa_Atual;   // company suffix overriding the current company in DBLocal; "" = none
extern thread_local String vSupervisor;      // user whose supervisor password was last accepted
extern thread_local String vSenha;           // password last typed at the supervisor prompt
extern thread_local String sPedidoLocado;    // order this workstation holds locked
extern thread_local String sOrcamentoLocado; // quotation this workstation holds locked
extern thread_local int iSeq;
extern thread_local bool bTraducao;
extern thread_local bool Volta_Codigo;

// ---------------------------------------------------------------- the shared data module
// What Funcoes uses of the data module `Tabela`.
class TDadosFuncoes {
public:
  virtual ~TDadosFuncoes() = default;
  // Tabela.IBDatabase (connected).
  virtual TVXDatabase& Database() = 0;
  // Tabela.LstArqLocal: (upper-case root, physical name), in list order.
  virtual const std::vector<std::pair<String, String>>& ArqLocal() = 0;
  // Whether tbEmpresa is open, and EMP_PAT of its current row ("" when closed).
  virtual bool EmpresaAberta() = 0;
  virtual String EmpPat() = 0;
  // Tabela.vbanco: the "banco" key of VX.INI as written.
  virtual String Banco() = 0;
  // DT_CAIXA of the current row of Tabela.TbCadConta (the bank account a screen works on); 0 when
  // the table is closed or empty, or the date is empty.
  virtual vcl::TDateTime DtCaixaConta();
};

// The installed data module, else modDataCore's `Tabela` once it exists; raises vcl::Exception when
// there is neither.
TDadosFuncoes& DadosFuncoes();
// Installs it (not owned); nullptr uninstalls. Returns the previous one.
TDadosFuncoes* SetDadosFuncoes(TDadosFuncoes* dados);

// A plain implementation: a connection, the ARQLOCAL list and the current company as values.
class TDadosFixos : public TDadosFuncoes {
public:
  explicit TDadosFixos(TVXDatabase& db) : db_(db) {}
  TVXDatabase& Database() override { return db_; }
  const std::vector<std::pair<String, String>>& ArqLocal() override { return arqLocal; }
  bool EmpresaAberta() override { return empresaAberta; }
  String EmpPat() override { return empresaAberta ? empPat : String(); }
  String Banco() override { return banco; }
  vcl::TDateTime DtCaixaConta() override { return dtCaixaConta; }
  // Reloads arqLocal from table ARQLOCAL (as TTabela.CarregaArqLocal).
  void CarregaArqLocal();

  std::vector<std::pair<String, String>> arqLocal;
  bool empresaAberta = true;
  String empPat = "_001";
  String banco;
  vcl::TDateTime dtCaixaConta = 0;

private:
  TVXDatabase& db_;
};

// The table root of a physical name: "PEDIDO_001" -> "PEDIDO"; unchanged when the last three
// characters are not a number other than 999 preceded by "_".
String NmRaiz(const String& nome);

// ---------------------------------------------------------------- table names
// Physical name of a root for the current company; vEmpresa_Atual, when set, takes precedence.
String DBLocal(const String& raiz, bool = true);
// Every "{root}" placeholder replaced for the current company row; "{}" gives the suffix argument
// when one is given (else the company suffix). Ignores vEmpresa_Atual.
String DBLocal_SQL(const String& sql, const String& sufixo = {});
// The text once per company joined with "UNION ALL" (once when the root is shared through ARQLOCAL).
String UnionTodasEmpresas(const String& sql, const String& raiz, bool somenteEmpresasUsuario);
// vEmpresa_Atual from the user's ACESSO_USUARIOS.EMPRESA2, or from the current company row.
void Seta_Empresa_Usuario();
void Seta_Empresa_Sistema();

}  // namespace Funcoes
