// The browser screen of the foundation: a caption label, the key or address being looked up, and
// the web-browser control; other packages open it by name ("TfmWebBrowser"), fill the label and the
// edit, navigate the control and show it.
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TEdit;
class TLabel;
class TWebBrowser;
}  // namespace vcl

class TfmWebBrowser : public vcl::TForm {
public:
  explicit TfmWebBrowser(vcl::TComponent* AOwner);

  vcl::TLabel* Label1;
  vcl::TEdit* edtChaveNFe;
  vcl::TWebBrowser* WebBrowser1;
};
