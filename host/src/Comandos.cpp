#include "Comandos.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>

#include "Console.h"
#include "ProgramaApurix.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Documentos.h"
#include "Funcoes/Instalacao.h"
#include "Referencias.h"
#include "Schema.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dbdriver.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"

namespace quelvo {

using vcl::String;

namespace {

class EUso : public vcl::Exception {
public:
  using vcl::Exception::Exception;
};

// Options "--name value" of a command; a name not in `aceitas` is a usage error.
std::map<String, String> Opcoes(const std::vector<std::string>& args, const std::vector<String>& aceitas) {
  std::map<String, String> out;
  for (size_t i = 0; i < args.size(); ++i) {
    const String& a = args[i];
    bool conhecida = false;
    for (const auto& n : aceitas) conhecida = conhecida || a == n;
    if (!conhecida) throw EUso("Opção desconhecida: " + a);
    if (i + 1 >= args.size()) throw EUso("Falta o valor da opção " + a);
    out[a] = args[++i];
  }
  return out;
}

// "host=... port=... user=... dbname=..." (values may be single-quoted). A password is refused:
// it would sit on the command line in clear.
std::map<String, String> LeConexaoPG(const String& texto) {
  std::map<String, String> out;
  size_t i = 0;
  while (i < texto.size()) {
    while (i < texto.size() && isspace((unsigned char)texto[i])) ++i;
    if (i >= texto.size()) break;
    size_t igual = texto.find('=', i);
    if (igual == String::npos) throw EUso("Conexão PostgreSQL inválida: esperado chave=valor em \"" + texto.substr(i) + "\"");
    String chave = vcl::Trim(texto.substr(i, igual - i));
    i = igual + 1;
    while (i < texto.size() && texto[i] == ' ') ++i;
    String valor;
    if (i < texto.size() && texto[i] == '\'') {
      ++i;
      while (i < texto.size() && texto[i] != '\'') {
        if (texto[i] == '\\' && i + 1 < texto.size()) ++i;
        valor += texto[i++];
      }
      if (i >= texto.size()) throw EUso("Conexão PostgreSQL inválida: aspas sem fechamento");
      ++i;
    } else {
      while (i < texto.size() && !isspace((unsigned char)texto[i])) valor += texto[i++];
    }
    if (chave == "password")
      throw EUso("A senha do banco não pode ir na linha de comando: use --arquivo-senha ou digite-a quando pedida.");
    if (chave != "host" && chave != "hostaddr" && chave != "port" && chave != "user" && chave != "dbname")
      throw EUso("Chave de conexão PostgreSQL não aceita: " + chave);
    if (chave == "hostaddr") chave = "host";
    out[chave] = valor;
  }
  return out;
}

void ValorIni(const String& nome, const String& v) {
  if (v.find_first_of("\r\n") != String::npos) throw EUso("Valor inválido para " + nome + ": contém quebra de linha");
}

// The connection VX.INI describes, read as the data module reads it.
vcl::TDbConnectParams ParametrosVXIni(const String& arquivo) {
  vcl::TIniFile ini(arquivo);
  const String servidor = ini.ReadString("Banco", "servidor", "");
  const String base = ini.ReadString("Banco", "base", "");
  const String banco = vcl::UpperCase(vcl::Trim(ini.ReadString("Banco", "banco", "")));
  vcl::TDbConnectParams p;
  p.UserName = ini.ReadString("Banco", "usuario", "");
  p.Password = ini.ReadString("Banco", "senha", "");
  if (banco == "ORACLE") throw vcl::Exception("O Oracle não é atendido pelo instalador (" + arquivo + ").");
  if (banco == "POSTGRES") {
    p.DriverID = "PG";
    p.Database = vcl::Trim(base);
    p.Server = servidor;
    auto dois = servidor.find(':');
    p.Port = 5432;
    if (dois != String::npos) {
      p.Server = servidor.substr(0, dois);
      p.Port = int(vcl::StrToIntDef(vcl::Trim(servidor.substr(dois + 1)), 5432));
    }
  } else {
    p.DriverID = "FB";
    const String nome = servidor + base;
    auto dois = nome.find(':');
    if (dois != String::npos) {
      p.Server = nome.substr(0, dois);
      p.Database = vcl::Trim(nome.substr(dois + 1));
    } else {
      p.Database = vcl::Trim(nome);
    }
  }
  if (p.Database.empty()) throw vcl::Exception("Arquivo " + arquivo + " sem o banco de dados (chave \"base\").");
  return p;
}

String Descricao(const vcl::TDbConnectParams& p) {
  if (p.DriverID == "PG")
    return "PostgreSQL " + (p.Server.empty() ? String("(local)") : p.Server) + ":" + std::to_string(p.Port) + ", banco " +
           p.Database;
  return "Firebird " + (p.Server.empty() ? String("embutido") : p.Server) + ", " + p.Database;
}

// Starts the data module from VX.INI; false (with the reason already shown) when it could not.
bool IniciaDados() {
  if (!InicializaModDataCore()) {
    std::cerr << "O sistema não pôde iniciar (" << vcl::InstallDir() << "VX.INI)." << std::endl;
    return false;
  }
  return true;
}

// A guard that frees the data module at the end of a command.
struct FimDados {
  ~FimDados() { FinalizaModDataCore(); }
};

// The company data init takes: name, CNPJ, state registration, state and city.
struct DadosEmpresa {
  String Nome, Cnpj, Ie, Uf, Cidade;
  bool Vazio() const { return Nome.empty() && Cnpj.empty() && Ie.empty() && Uf.empty() && Cidade.empty(); }
};

String FormataCnpj(const String& cnpj) {
  String d;
  for (char c : cnpj)
    if (c >= '0' && c <= '9') d += c;
  if (d.size() != 14) return cnpj;
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
}

// Checks the values given and puts them as the company register keeps them: the name and the
// registration upper case, the CNPJ with its punctuation, the city as IBGE names it in that state.
void ConfereDadosEmpresa(DadosEmpresa& d) {
  d.Nome = vcl::AnsiUpperCase(vcl::Trim(d.Nome));
  d.Ie = vcl::UpperCase(vcl::Trim(d.Ie));
  d.Uf = vcl::UpperCase(vcl::Trim(d.Uf));
  if (vcl::Length(d.Nome) > 80) throw EUso("O nome da empresa tem no máximo 80 caracteres.");
  if (!d.Cnpj.empty()) {
    if (!Funcoes::VerCgc(d.Cnpj)) throw EUso("CNPJ inválido: " + d.Cnpj + ".");
    d.Cnpj = FormataCnpj(d.Cnpj);
  }
  if (!d.Uf.empty()) {
    bool existe = false;
    for (const auto& e : vx_datacore::Estados()) existe = existe || e.Sigla == d.Uf;
    if (!existe) throw EUso("UF inválida: " + d.Uf + ".");
  }
  if (!d.Ie.empty() && !d.Uf.empty() && !Funcoes::ValidaInscricao(d.Ie, d.Uf))
    throw EUso("Inscrição estadual inválida para " + d.Uf + ": " + d.Ie + ".");
  if (!d.Cidade.empty()) {
    if (d.Uf.empty()) throw EUso("Informe a UF da cidade (--uf).");
    const vx_datacore::Municipio* m = vx_datacore::BuscaMunicipio(d.Uf, d.Cidade);
    if (!m) throw EUso("Cidade não encontrada em " + d.Uf + ": " + d.Cidade + ".");
    d.Cidade = vcl::StringReplace(vcl::AnsiUpperCase(m->Nome), "'", "´");
    if (vcl::Length(d.Cidade) > 30) d.Cidade = vcl::Copy(d.Cidade, 1, 30);
  }
}

// Writes the values given into the company's row; the others stay as they are.
void GravaDadosEmpresa(vcl::IDbConnection& con, const String& empresa, const DadosEmpresa& d) {
  std::vector<std::pair<const char*, String>> campos{
      {"EMP_NOME", d.Nome}, {"EMP_CNPJ", d.Cnpj}, {"EMP_INSCRICAO", d.Ie}, {"EMP_ESTADO", d.Uf}, {"EMP_CIDADE", d.Cidade}};
  String sets;
  std::vector<vcl::Variant> valores;
  for (auto& [coluna, valor] : campos) {
    if (valor.empty()) continue;
    sets += (sets.empty() ? "" : ", ") + String(coluna) + " = ?";
    valores.emplace_back(valor);
  }
  if (sets.empty()) return;
  auto st = con.Prepare("UPDATE EMPRESA SET " + sets + " WHERE EMP_PAT = ?");
  valores.emplace_back(vx_datacore::SufixoEmpresa(empresa));
  for (size_t i = 0; i < valores.size(); ++i) st->SetParam(int(i), valores[i]);
  st->Execute();
  con.DefaultTransaction().Commit();
}

// The company's row as stored: name, CNPJ, state.
DadosEmpresa LeDadosEmpresa(vcl::IDbConnection& con, const String& empresa) {
  DadosEmpresa d;
  auto st = con.Prepare("SELECT EMP_NOME, EMP_CNPJ, EMP_INSCRICAO, EMP_ESTADO, EMP_CIDADE FROM EMPRESA WHERE EMP_PAT = ?");
  st->SetParam(0, vcl::Variant(vx_datacore::SufixoEmpresa(empresa)));
  auto cur = st->Open();
  std::vector<vcl::Variant> r;
  if (cur->Fetch(r)) {
    auto t = [&](size_t i) { return r[i].IsNull() ? String() : vcl::Trim(r[i].AsString()); };
    d = {t(0), t(1), t(2), t(3), t(4)};
  }
  cur->Close();
  con.DefaultTransaction().Commit();
  return d;
}

// Asks on the terminal for what the company lacks and no option gave (an empty answer leaves it).
void PerguntaDadosEmpresa(DadosEmpresa& d, const DadosEmpresa& gravado) {
  auto pergunta = [](const char* texto, String& valor) {
    std::cerr << texto << std::flush;
    std::string linha;
    if (std::getline(std::cin, linha)) valor = vcl::Trim(linha);
  };
  if (d.Nome.empty() && gravado.Nome.empty()) pergunta("Nome (razão social) da empresa: ", d.Nome);
  if (d.Cnpj.empty() && gravado.Cnpj.empty()) pergunta("CNPJ da empresa: ", d.Cnpj);
  if (d.Ie.empty() && gravado.Ie.empty()) pergunta("Inscrição estadual (ou ISENTO): ", d.Ie);
  if (d.Uf.empty() && gravado.Uf.empty()) pergunta("UF da empresa (por exemplo, SP): ", d.Uf);
  if (d.Cidade.empty() && gravado.Cidade.empty()) pergunta("Cidade da empresa: ", d.Cidade);
  if (d.Uf.empty()) d.Uf = gravado.Uf;
}

int Executa(const std::function<int()>& f) {
  try {
    return f();
  } catch (const EUso& e) {
    std::cerr << e.Message << "\n\n" << TextoUso();
    return kUso;
  } catch (const vcl::EAbort&) {
    return kErro;
  } catch (const std::exception& e) {
    std::cerr << "Erro: " << e.what() << std::endl;
    return kErro;
  }
}

}  // namespace

const char* TextoUso() {
  return "Uso: quelvo [comando] [opções]\n"
         "\n"
         "Sem comando (ou \"servir\"), o sistema atende os navegadores: os usuários entram pelo endereço\n"
         "mostrado ao iniciar (padrão http://127.0.0.1:8080/) e trabalham nas telas; Ctrl+C encerra. Na\n"
         "primeira execução cria o banco embutido (como \"init\") e pede a senha do usuário MASTER.\n"
         "Endereço, porta, tempo de sessão e limites ficam no VX.INI, seção [Web] (endereco, porta,\n"
         "expira, sessoes, sessoesendereco, sessoesusuario, conexoes, nomes), escrita com os valores\n"
         "padrão na primeira execução. Para atender outros computadores da rede use endereco=0.0.0.0.\n"
         "A pasta da instalação é a de VX_HOME (ou a do programa); o banco embutido pode ser aberto ao\n"
         "mesmo tempo por estes comandos e por isql-fb com FIREBIRD=<instalação>/firebird.\n"
         "\n"
         "Comandos:\n"
         "  init [--base ARQUIVO] [--pg \"CONEXAO\"] [--arquivo-senha ARQUIVO] [--empresa CODIGO]\n"
         "       [--nome RAZAO] [--cnpj CNPJ] [--ie INSCRICAO] [--uf UF] [--cidade CIDADE]\n"
         "      Cria o banco de dados e o VX.INI na pasta da instalação (VX_HOME, ou a pasta do\n"
         "      programa). Sem --pg: Firebird embutido em ARQUIVO (padrão dados/QUELVO.FDB).\n"
         "      Com --pg: PostgreSQL, CONEXAO como \"host=127.0.0.1 port=5432 user=postgres dbname=quelvo\"\n"
         "      (sem senha; a senha vem de --arquivo-senha ou é pedida no terminal).\n"
         "      Com o VX.INI já existente, atualiza o banco que ele indica sem apagar nada.\n"
         "      Inclui as tabelas públicas de referência que faltam (países, estados, municípios do IBGE,\n"
         "      situações tributárias e, numa empresa sem naturezas, os CFOP) e grava nome, CNPJ,\n"
         "      inscrição, UF e cidade da empresa dados pelas opções (num terminal, pergunta os que\n"
         "      faltam à empresa).\n"
         "  senha-master [--arquivo ARQUIVO] [--nome NOME]\n"
         "      Cria o usuário master (tipo 2) ou troca a sua senha. A senha é pedida sem eco no\n"
         "      terminal, lida da primeira linha de ARQUIVO ou da entrada padrão; tem ao menos 10\n"
         "      caracteres, não só de um tipo (minúsculas, maiúsculas, números ou símbolos).\n"
         "  empresas\n"
         "      Lista as empresas cadastradas.\n"
         "  script ARQUIVO\n"
         "      Executa uma sessão roteirizada: uma ação por linha (login USUARIO ARQUIVO-SENHA,\n"
         "      empresa 001, menu NIVEL, set Tela.Componente.Propriedade valor, click Tela.Botao,\n"
         "      read Tela.Componente.Propriedade, confere Tela.Componente.Propriedade valor, answer Sim).\n";
}

// ---------------------------------------------------------------------- init

int ComandoInit(const std::vector<std::string>& args) {
  return Executa([&] {
    auto op = Opcoes(args, {"--base", "--pg", "--arquivo-senha", "--empresa", "--nome", "--cnpj", "--ie", "--uf",
                            "--cidade"});
    const String empresa = op.count("--empresa") ? op["--empresa"] : String("001");
    vx_datacore::SufixoEmpresa(empresa);  // validates the code
    DadosEmpresa dados{op["--nome"], op["--cnpj"], op["--ie"], op["--uf"], op["--cidade"]};
    ConfereDadosEmpresa(dados);  // before anything is written
    const String pasta = vcl::InstallDir();
    const String arquivoIni = pasta + "VX.INI";

    vcl::TDbConnectParams p;
    const bool novo = !vcl::FileExists(arquivoIni);
    if (novo && !vcl::ForceDirectories(vcl::ExcludeTrailingPathDelimiter(pasta)))
      throw vcl::Exception("Não foi possível criar a pasta da instalação " + pasta + ".");
    if (!novo) {
      if (op.count("--base") || op.count("--pg") || op.count("--arquivo-senha"))
        throw EUso("Já existe " + arquivoIni + ": o banco que ele indica é atualizado; retire --base, --pg e --arquivo-senha.");
      p = ParametrosVXIni(arquivoIni);
    } else if (op.count("--pg")) {
      if (op.count("--base")) throw EUso("Use --base ou --pg, não os dois.");
      auto c = LeConexaoPG(op["--pg"]);
      p.DriverID = "PG";
      p.Server = c["host"];
      p.Port = c.count("port") ? int(vcl::StrToIntDef(c["port"], 0)) : 5432;
      if (p.Port <= 0) throw EUso("Porta inválida: " + c["port"]);
      p.UserName = c["user"];
      p.Database = c.count("dbname") ? c["dbname"] : String("quelvo");
      if (op.count("--arquivo-senha"))
        p.Password = LeSenhaArquivo(op["--arquivo-senha"]);
      else if (EntradaTerminal())
        p.Password = LeSenhaSemEco("Senha do usuário " + p.UserName + " no PostgreSQL (vazia se não houver): ");
    } else {
      if (op.count("--arquivo-senha")) throw EUso("--arquivo-senha vale só com --pg.");
      p.DriverID = "FB";
      String base = op.count("--base") ? op["--base"] : pasta + "dados/QUELVO.FDB";
      base = std::filesystem::absolute(std::filesystem::path(base)).lexically_normal().string();
      if (!vcl::ForceDirectories(vcl::ExtractFileDir(base)))
        throw vcl::Exception("Não foi possível criar a pasta " + vcl::ExtractFileDir(base) + ".");
      p.Database = base;
      p.UserName = "SYSDBA";
    }
    for (const auto& [nome, v] : std::map<String, String>{{"host", p.Server}, {"banco", p.Database},
                                                           {"usuário", p.UserName}, {"senha", p.Password}})
      ValorIni(nome, v);

    std::cout << "Banco de dados: " << Descricao(p) << std::endl;
    auto r = vx_datacore::InstalaBanco(p, empresa);
    // The menu entries, rights and seed rows of the packages present in the installation.
    bool pacotesMudaram = false;
    {
      auto con = vcl::CreateDbConnection(p.DriverID);
      con->Open(p);
      for (const auto& pi : Funcoes::InstalaPacotes(*con)) {
        const auto& s = pi.Resultado;
        if (s.Menus || s.Direitos || s.Pesquisas || s.Linhas) {
          pacotesMudaram = true;
          std::cout << "Pacote " << pi.Nome << ": " << s.Menus << " entradas de menu, " << s.Direitos
                    << " direitos, " << s.Pesquisas << " pesquisas, " << s.Linhas << " linhas incluídas." << std::endl;
        }
        for (const auto& a : s.Avisos) std::cout << "Aviso: " << a << std::endl;
      }
      if (vcl::FileExists(ProgramaApurix())) {
        const auto s = SemeiaMenuApurix(*con);
        if (s.Menus) {
          pacotesMudaram = true;
          std::cout << "Programa Apurix: " << s.Menus << " entradas de menu incluídas." << std::endl;
        }
        for (const auto& a : s.Avisos) std::cout << "Aviso: " << a << std::endl;
      }
      const auto ref = vx_datacore::SemeiaReferencias(*con);
      if (ref.Total()) {
        pacotesMudaram = true;
        std::cout << "Tabelas de referência: " << ref.Paises << " países, " << ref.Estados << " estados, " << ref.Cidades
                  << " municípios, " << ref.Situacoes << " situações tributárias, " << ref.Naturezas
                  << " naturezas de operação (CFOP) incluídos." << std::endl;
      }
      // The company's data: the options given, else asked on a terminal for what it lacks.
      const DadosEmpresa gravado = LeDadosEmpresa(*con, empresa);
      if (EntradaTerminal()) {
        PerguntaDadosEmpresa(dados, gravado);
        ConfereDadosEmpresa(dados);
      }
      if (!dados.Vazio()) {
        GravaDadosEmpresa(*con, empresa, dados);
        pacotesMudaram = true;
        std::cout << "Dados da empresa " << empresa << " gravados." << std::endl;
      }
      con->Close();
    }

    if (novo) {
      String servidor = p.DriverID == "PG" ? p.Server + ":" + std::to_string(p.Port) : p.Server;
      String texto = "[Banco]\n"
                     "servidor=" + servidor + "\n"
                     "base=" + p.Database + "\n"
                     "usuario=" + p.UserName + "\n"
                     "senha=" + p.Password + "\n"
                     "banco=" + String(p.DriverID == "PG" ? "POSTGRES" : "") + "\n"
                     "\n"
                     "[Caminho]\n"
                     "path=" + pasta + "\n";
      vcl::WriteFileBytes(arquivoIni, texto, true);
      std::cout << "Configuração gravada em " << arquivoIni << std::endl;
    }
    if (r.Executados.empty() && !r.EmpresaCriada && !pacotesMudaram)
      std::cout << "Nenhuma alteração: o banco já está completo." << std::endl;
    else
      std::cout << "Banco instalado: " << r.Executados.size() << " comandos executados"
                << (r.EmpresaCriada ? ", empresa _" + empresa + " criada" : String()) << "." << std::endl;
    return kOk;
  });
}

// ---------------------------------------------------------------------- senha-master

String SenhaMasterFraca(const String& senha) {
  const int n = vcl::Length(senha);
  if (n > 128) return "A senha do usuário master pode ter no máximo 128 caracteres.";
  bool minuscula = false, maiuscula = false, digito = false, outro = false;
  for (unsigned char c : senha) {
    if ((c & 0xC0) == 0x80) continue;  // the rest of a character already counted
    if (c >= 'a' && c <= 'z') minuscula = true;
    else if (c >= 'A' && c <= 'Z') maiuscula = true;
    else if (c >= '0' && c <= '9') digito = true;
    else outro = true;
  }
  if (n < 10 || int(minuscula) + int(maiuscula) + int(digito) + int(outro) < 2)
    return "A senha do usuário master deve ter ao menos 10 caracteres, misturando letras minúsculas, maiúsculas, "
           "números ou símbolos (não só um desses tipos).";
  return {};
}

int GravaSenhaMaster(const String& senha, String nome, String& mensagem) {
  if (senha.empty()) throw vcl::Exception("A senha não pode ser vazia.");
  if (senha.find('#') != String::npos)
    throw vcl::Exception("A senha não pode conter \"#\": o sistema ignora esse caractere ao conferir senhas.");
  if (const String fraca = SenhaMasterFraca(senha); !fraca.empty()) throw vcl::Exception(fraca);

  if (!IniciaDados()) return kInicio;
  FimDados fim;
  Tabela->AbreTabela("TbUsuario");
  TVXTable* t = Tabela->TbUsuario;
  // The named user, else the first master; a new master "MASTER" when there is none.
  bool achou = false;
  int64_t maior = 0;
  for (t->First(); !t->Eof(); t->Next()) {
    int64_t c = 0;
    if (vcl::TryStrToInt(vcl::Trim(Tabela->TbUsuarioCODIGO->AsString()), c) && c > maior) maior = c;
  }
  for (t->First(); !t->Eof() && !achou; t->Next()) {
    const String n = vcl::Trim(Tabela->TbUsuarioNOME->AsString());
    const String tipo = vcl::Trim(Tabela->TbUsuarioTIPO->AsString());
    if (!nome.empty() ? vcl::SameText(n, nome) : tipo == "2") {
      if (tipo != "2") throw vcl::Exception("O usuário " + n + " existe e não é master (tipo " + tipo + ").");
      achou = true;
      nome = n;
      break;
    }
  }
  if (nome.empty()) nome = "MASTER";
  const String hash = Funcoes::HashSenhaUsuario(senha, nome);
  if (achou) {
    t->Edit();
  } else {
    if (maior >= 9999) throw vcl::Exception("Não há código livre para um novo usuário.");
    t->Append();
    Tabela->TbUsuarioCODIGO->SetAsString(vcl::PadLeft(vcl::IntToStr(maior + 1), 4, U'0'));
    Tabela->TbUsuarioNOME->SetAsString(nome);
    Tabela->TbUsuarioTIPO->SetAsString("2");
  }
  Tabela->TbUsuarioSENHA->SetAsString(hash);
  t->Post();
  Tabela->IBDatabase->Commit();
  Tabela->FechaTabela("TbUsuario");
  mensagem = (achou ? "Senha trocada do usuário master \"" : "Usuário master criado: \"") + nome + "\".";
  if (vcl::Length(senha) > 15)
    mensagem += "\nAtenção: só os 15 primeiros caracteres da senha contam na conferência do sistema.";
  return kOk;
}

int ComandoSenhaMaster(const std::vector<std::string>& args) {
  return Executa([&] {
    auto op = Opcoes(args, {"--arquivo", "--nome"});
    String nome = op.count("--nome") ? vcl::Trim(op["--nome"]) : String();
    if (op.count("--nome") && (nome.empty() || vcl::Length(nome) > 20))
      throw EUso("O nome do usuário deve ter de 1 a 20 caracteres.");

    String senha;
    if (op.count("--arquivo")) {
      senha = LeSenhaArquivo(op["--arquivo"]);
    } else if (EntradaTerminal()) {
      senha = LeSenhaSemEco("Nova senha do usuário master: ");
      if (LeSenhaSemEco("Repita a senha: ") != senha) throw vcl::Exception("As senhas digitadas não conferem.");
    } else {
      senha = LeLinhaEntrada();
    }
    String mensagem;
    const int rc = GravaSenhaMaster(senha, nome, mensagem);
    if (rc == kOk) std::cout << mensagem << std::endl;
    return rc;
  });
}

// ---------------------------------------------------------------------- empresas

int ComandoEmpresas(const std::vector<std::string>& args) {
  return Executa([&] {
    Opcoes(args, {});
    if (!IniciaDados()) return kInicio;
    FimDados fim;
    Tabela->AbreTabela("tbEmpresa");
    TVXTable* t = Tabela->tbEmpresa;
    if (t->IsEmpty()) std::cout << "Nenhuma empresa cadastrada." << std::endl;
    for (t->First(); !t->Eof(); t->Next()) {
      const String nome = vcl::Trim(Tabela->tbEmpresaEMP_NOME->AsString());
      std::cout << vcl::Trim(Tabela->tbEmpresaEMP_PAT->AsString()) << "  " << (nome.empty() ? "(sem nome)" : nome)
                << std::endl;
    }
    Tabela->FechaTabela("tbEmpresa");
    return kOk;
  });
}

}  // namespace quelvo
