#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "Comandos.h"
#include "Console.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "WebServidor.h"
#include "WebSessao.h"
#include "vcl/forms.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"

namespace quelvo::web {

namespace {

// Number of users in ACESSO_USUARIOS; -1 when the data module does not start.
int ContaUsuarios() {
  if (!InicializaModDataCore()) {
    FinalizaModDataCore();
    return -1;
  }
  int n = 0;
  {
    TVXQuery q;
    q.SetDatabase(Tabela->IBDatabase);
    q.SQL().SetText("SELECT COUNT(*) FROM ACESSO_USUARIOS");
    q.Open();
    n = int(q.Fields().Fields(0)->AsInteger());
    q.Close();
  }
  FinalizaModDataCore();
  return n;
}

}  // namespace

int ComandoServir(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::cerr << "O servidor não aceita opções: o endereço e a porta ficam no VX.INI, seção [Web]." << std::endl;
    return kUso;
  }
  if (const String aviso = AvisoAdministrador(unsigned(geteuid())); !aviso.empty()) std::cerr << aviso << std::endl;
  // The host writes inside the installation folder only: its temporary files too.
  {
    const String tmp = vcl::InstallDir() + "tmp";
    if (vcl::ForceDirectories(tmp)) {
      ::chmod(tmp.c_str(), 0700);
      ::setenv("TMPDIR", tmp.c_str(), 1);
    }
  }
  const String ini = vcl::InstallDir() + "VX.INI";
  if (!vcl::FileExists(ini)) {
    std::cout << "Primeira execução: criando o banco de dados embutido em " << vcl::InstallDir() << "dados/" << std::endl;
    int rc = ComandoInit({});
    if (rc != kOk) return rc;
  }
  int usuarios;
  try {
    usuarios = ContaUsuarios();
  } catch (const std::exception& e) {
    std::cerr << "Erro: " << e.what() << std::endl;
    return kInicio;
  }
  if (usuarios < 0) return kInicio;
  // The section of the browser host, written out with its defaults the first time.
  {
    vcl::TIniFile leitura(ini);
    if (!leitura.SectionExists("Web")) {
      const String texto = vcl::ReadFileBytes(ini);
      vcl::WriteFileBytes(ini, texto + (texto.empty() || texto.back() == '\n' ? "" : "\n") + "\n" + TConfigWeb().SecaoIni(),
                          true);
    }
  }
  TConfigWeb cfg = TConfigWeb::LeVXIni();
  if (usuarios == 0) {
    if (EntradaTerminal()) {
      std::cout << "Defina a primeira senha do usuário master (MASTER)." << std::endl;
      int rc = ComandoSenhaMaster({});
      if (rc != kOk) return rc;
    } else {
      // No terminal: the first page in the browser of this computer sets it.
      cfg.DefineSenhaMaster = [](const String& senha) -> String {
        String mensagem;
        if (GravaSenhaMaster(senha, String(), mensagem) != kOk) return "O sistema não pôde iniciar: verifique o VX.INI.";
        std::cout << mensagem << std::endl;
        return String();
      };
    }
  }

  TWebUIDriver driver;
  // Signals are taken by this thread only, after the server's threads started with them blocked.
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGINT);
  sigaddset(&sinais, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
  TServidorWeb servidor(cfg);
  try {
    servidor.Inicia();
  } catch (const std::exception& e) {
    std::cerr << "Erro: " << e.what() << std::endl;
    return kErro;
  }
  std::cout << "Quelvo ERP em funcionamento. Abra o navegador em " << servidor.Url() << std::endl;
  if (cfg.DefineSenhaMaster)
    std::cout << "Nenhum usuário cadastrado: defina a senha do usuário master na primeira página, neste computador."
              << std::endl;
  std::cout << "(Ctrl+C encerra.)" << std::endl;
  int sinal = 0;
  sigwait(&sinais, &sinal);
  std::cout << "Encerrando..." << std::endl;
  servidor.Para();
  return kOk;
}

}  // namespace quelvo::web
