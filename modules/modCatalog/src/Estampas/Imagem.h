// The picture of a print or a frame: shown from its file, and chosen by the user and stored at once.
#pragma once

#include "Funcoes/Arquivos.h"

namespace vcl {
class TComponent;
class TImage;
}  // namespace vcl

namespace Estampas {

// The code's picture of the kind, or the common placeholder; an empty picture when neither is there.
void MostraImagem(vcl::TImage* imagem, const vcl::String& codigo, Funcoes::TTipo tipo);
// A JPEG file chosen in the file dialog stored as the code's picture and shown; nothing when the
// dialog is closed without a file.
void EscolheImagem(vcl::TComponent* dono, vcl::TImage* imagem, const vcl::String& codigo, Funcoes::TTipo tipo);

}  // namespace Estampas
