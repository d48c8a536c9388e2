// The process globals one browser session owns, swapped in while the session's thread runs.
#pragma once

#include <memory>
#include <mutex>

#include "vcl/sysutils.h"

namespace vcl {
class TApplication;
class TScreen;
class TComponent;
}  // namespace vcl
class TTabela;
class TMDados;
class TJanelasSistema;
namespace Funcoes {
class TDadosFuncoes;
}

namespace quelvo::web {

using vcl::String;

// The lock every session's thread holds while it runs code of the run time.
std::mutex& TravaUI();

class TContexto {
public:
  TContexto();
  ~TContexto();
  // Puts this session's globals in place (the caller holds the UI lock).
  void Ativa();
  // Keeps the globals as they are now and puts the process's own back.
  void Desativa();
  bool Ativo() const { return ativo_; }
  vcl::TApplication* App() const { return app_; }
  // Frees the forms, the data module and the application (active, on the session's thread).
  void Libera();
  // Timers of the session's components leave the loop: the browser drives their ticks.
  void RetiraTimers();

private:
  struct TGlobais;
  std::unique_ptr<TGlobais> meus_, base_;
  vcl::TApplication* app_ = nullptr;
  vcl::TScreen* screen_ = nullptr;
  bool ativo_ = false;
};

}  // namespace quelvo::web
