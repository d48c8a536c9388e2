#include "WebBrowser.h"

#include "vcl/stdctrls.h"
#include "vcl/webbrowser.h"

using namespace vcl;

TfmWebBrowser::TfmWebBrowser(TComponent* AOwner) : TForm(AOwner) {
  SetName("fmWebBrowser");
  SetCaption("Navegador");
  SetBounds(0, 0, 1000, 700);
  Label1 = new TLabel(this);
  Label1->SetName("Label1");
  Label1->SetParent(this);
  Label1->SetBounds(8, 8, 300, 16);
  edtChaveNFe = new TEdit(this);
  edtChaveNFe->SetName("edtChaveNFe");
  edtChaveNFe->SetParent(this);
  edtChaveNFe->SetBounds(8, 28, 360, 21);
  edtChaveNFe->SetReadOnly(true);
  WebBrowser1 = new TWebBrowser(this);
  WebBrowser1->SetName("WebBrowser1");
  WebBrowser1->SetParent(this);
  WebBrowser1->SetBounds(0, 56, 1000, 644);
  WebBrowser1->Silent = true;
  OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
}

namespace {
// Opened by name from other packages.
const bool kRegistrado = [] {
  RegisterClass<TfmWebBrowser>("modFoundation");
  return true;
}();
}  // namespace
