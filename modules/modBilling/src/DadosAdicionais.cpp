#include "DadosAdicionais.h"

#include "vcl/layout.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TfmtDadosAdicionais, VX_MEMBERS(MMensagem, BitBtn1) VX_HANDLERS(BitBtn1Click))

TfmtDadosAdicionais::TfmtDadosAdicionais(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmtDadosAdicionais::BitBtn1Click(TObject*) { SetModalResult(mrOk); }
