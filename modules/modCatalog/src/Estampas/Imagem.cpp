#include "Estampas/Imagem.h"

#include "vcl/dialogs.h"
#include "vcl/extctrls.h"

using namespace vcl;

namespace Estampas {

void MostraImagem(TImage* imagem, const String& codigo, Funcoes::TTipo tipo) {
  try {
    imagem->Picture().LoadFromFile(Funcoes::BuscaArquivo(Trim(codigo), "", tipo));
  } catch (const std::exception&) {
    imagem->Picture().Clear();
  }
}

void EscolheImagem(TComponent* dono, TImage* imagem, const String& codigo, Funcoes::TTipo tipo) {
  TOpenDialog dialogo(dono);
  dialogo.Filter = "Jpg|*.jpg";
  if (!dialogo.Execute() || dialogo.FileName.empty()) return;
  Funcoes::SalvaArquivo(codigo, dialogo.FileName, tipo, imagem);
}

}  // namespace Estampas
