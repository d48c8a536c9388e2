// The database schema kept as data (datacore/schema/*.schema, compiled in), the DDL it gives for
// Firebird 3 and PostgreSQL, the UDF_ stored functions, and the installer that creates or upgrades
// a database without touching its data.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vcl {
class IDbConnection;
struct TDbConnectParams;
}

namespace vx_datacore {

enum class TipoServidor { Firebird, PostgreSQL };

// One field of a table component of `Tabela`, as the component declares it.
struct CampoComponente {
  std::string Coluna;
  std::string Tipo;  // s<N>, i, si, d, t, f, fp, m, mp, b
  int Tamanho = 0;   // characters of s<N>
  bool Chave = false, Oculto = false, Obrigatorio = false, Calculado = false;
  bool ChaveNula = false;  // a key of the component's row statements whose column may be null
  std::string Rotulo, Formato, Mascara;  // display label, display format, edit mask
  std::string NomeComponente;            // field component name when not component + column
  std::string GetText;                   // display-text handler
};

struct ComponenteTabela {
  std::string Nome;  // "tbPedido"
  std::string Raiz;  // "PEDIDO"
  std::vector<std::string> CamposIndice;
  std::string MasterTabela, MasterDataSource;
  std::vector<std::string> CamposMaster;
  std::vector<std::string> DataSources;
  bool CursorDinamico = false, SortLocale0 = false, Filtrado = false;
  std::string AfterScroll, BeforePost, AfterInsert;
  std::vector<CampoComponente> Campos;
};

// Physical column. Tipo: s<N> VARCHAR, i INTEGER, si SMALLINT, bi BIGINT, d DATE, t TIME,
// ts TIMESTAMP, f DOUBLE PRECISION, n<P>_<S> NUMERIC(P,S), m text blob, b binary blob.
struct ColunaEsquema {
  std::string Nome;
  std::string Tipo;
  bool NotNull = false;
};

struct IndiceEsquema {
  std::string Nome;  // logical; per-company tables append the company suffix
  std::vector<std::string> Colunas;
  bool Unico = false;
};

struct TabelaEsquema {
  std::string Raiz;
  bool PorEmpresa = false;  // physical name = root + company suffix ("_001")
  std::vector<ColunaEsquema> Colunas;
  std::vector<std::string> ChavePrimaria;
  // Primary keys of earlier schemas (OLDPK): a stored key on exactly these columns is dropped.
  std::vector<std::vector<std::string>> ChavesAntigas;
  std::vector<IndiceEsquema> Indices;
  std::vector<std::string> Componentes;

  std::string NomeFisico(const std::string& sufixo) const;
  const ColunaEsquema* Coluna(const std::string& nome) const;
};

class Esquema {
public:
  // The compiled-in schema.
  static const Esquema& Padrao();
  // Parses schema texts (file name, contents), in order. Errors raise vcl::Exception naming file and line.
  static Esquema Carrega(const std::vector<std::pair<std::string, std::string>>& arquivos);

  const std::vector<TabelaEsquema>& Tabelas() const { return tabelas_; }
  const TabelaEsquema* Tabela(const std::string& raiz) const;  // case-insensitive
  const std::vector<ComponenteTabela>& Componentes() const { return componentes_; }
  const ComponenteTabela* Componente(const std::string& nome) const;  // case-insensitive

private:
  std::vector<TabelaEsquema> tabelas_;
  std::vector<ComponenteTabela> componentes_;
};

// The compiled-in schema files (name, text), sorted by name.
const std::vector<std::pair<std::string, std::string>>& ArquivosEsquema();

// Company suffix of a company code: "001" -> "_001". Raises vcl::Exception for a code that is
// not 1 to 3 letters or digits.
std::string SufixoEmpresa(const std::string& empresa);

// ---------------------------------------------------------------- DDL
std::string TipoSQL(const std::string& tipo, TipoServidor servidor);
std::string DDLCriaTabela(const TabelaEsquema& t, const std::string& fisico, TipoServidor servidor);
std::string DDLCriaIndice(const TabelaEsquema& t, const IndiceEsquema& i, const std::string& fisico,
                          const std::string& sufixo, TipoServidor servidor);
std::string NomeIndice(const TabelaEsquema& t, const IndiceEsquema& i, const std::string& sufixo);
std::string DDLAdicionaColuna(const std::string& fisico, const ColunaEsquema& c, TipoServidor servidor);
// Widens an existing text column to the schema's length.
std::string DDLAlargaColuna(const std::string& fisico, const ColunaEsquema& c, TipoServidor servidor);

struct FuncaoUDF {
  std::string Assinatura;  // catalogue key: Firebird "UDF_COPY"; PostgreSQL "udf_copy(text, integer, integer)"
  std::string Corpo;       // the source the server keeps
  std::string DDL;         // CREATE OR ALTER / CREATE OR REPLACE
};
const std::vector<FuncaoUDF>& FuncoesUDF(TipoServidor servidor);

// ---------------------------------------------------------------- catalogue and upgrade
struct Catalogo {
  std::set<std::string> Tabelas;                         // upper case
  std::map<std::string, std::set<std::string>> Colunas;  // table -> columns, upper case
  std::map<std::string, int> Larguras;                   // "TABLE.COLUMN" -> characters of a text column
  std::set<std::string> Indices;                         // upper case
  std::map<std::string, std::string> Funcoes;            // signature -> source
  std::vector<std::string> ArqLocal;                     // ARQLOCAL.ARQUIVO, upper case
  std::vector<std::string> Sufixos;                      // EMPRESA.EMP_PAT, trimmed
  // table -> name of its primary-key constraint and its columns in key order, upper case
  std::map<std::string, std::pair<std::string, std::vector<std::string>>> ChavesPrimarias;
};
Catalogo LeCatalogo(vcl::IDbConnection& con);
// Table root of a physical name: "PEDIDO_001" -> "PEDIDO"; a name whose last three characters are
// no number, or are 999, is its own root.
std::string RaizDoFisico(const std::string& nome);

// Statements that bring a database with catalogue `cat` to the schema for the given company
// suffixes: missing tables (with primary key and indexes), missing columns (nullable), text columns
// narrower than the schema's widened, missing indexes, missing or changed UDF_ functions, and the drop
// of a stored primary key that the schema retired (OLDPK; the rows stay). Nothing else is dropped or
// narrowed and no row is touched.
// A root listed in ARQLOCAL uses the listed physical table for every company.
std::vector<std::string> PlanoAtualizacao(const Esquema& e, const Catalogo& cat,
                                          const std::vector<std::string>& sufixos, TipoServidor servidor);

struct ResultadoInstalacao {
  std::vector<std::string> Executados;  // DDL statements run, in order
  bool EmpresaCriada = false;           // the company row was inserted
};

// Creates or upgrades the schema on an open connection for the given company and every company
// already in EMPRESA, and seeds the company's EMPRESA row (EMP_PAT "_" + code) when missing.
ResultadoInstalacao InstalaBanco(vcl::IDbConnection& con, const std::string& empresa = "001",
                                 const Esquema& e = Esquema::Padrao());

// Connects to the database of `params` and installs on it: a Firebird database that does not exist
// yet (embedded: no file at the path) is created with UTF8; a PostgreSQL database that does not
// exist is created through the server's "postgres" database first. Every company then receives the
// company parameters it lacks, with their defaults (ParametrosPadrao.h).
ResultadoInstalacao InstalaBanco(const vcl::TDbConnectParams& params, const std::string& empresa = "001");

}  // namespace vx_datacore
