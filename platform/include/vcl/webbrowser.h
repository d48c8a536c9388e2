// The embedded web-browser control, headless: it keeps the address it was sent to and the bytes
// of the document written into it; the host shows them, tests read them.
#pragma once

#include <functional>

#include "vcl/controls.h"

namespace vcl {

enum TReadyState { READYSTATE_UNINITIALIZED, READYSTATE_LOADING, READYSTATE_LOADED, READYSTATE_INTERACTIVE,
                   READYSTATE_COMPLETE };

class TWebBrowser : public TWinControl {
public:
  explicit TWebBrowser(TComponent* AOwner);
  // No script error dialogs.
  bool Silent = false;
  // Space kept free round the control when it is aligned (left, top, right, bottom).
  bool AlignWithMargins = false;
  TRect Margins{3, 3, 3, 3};

  // Goes to an address; the document is then empty and the state complete. OnBeforeNavigate2 is
  // told first and may cancel (its handler then loads the page itself).
  void Navigate(const String& url);
  std::function<void(TObject* Sender, const String& URL, bool& Cancel)> OnBeforeNavigate2;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;
  const String& LocationURL() const { return url_; }
  TReadyState ReadyState() const { return readyState_; }
  bool HasDocument() const { return !url_.empty(); }
  // Writes bytes into the document (its stream-persistence load); EInvalidOperation without one.
  void LoadDocument(const String& bytes);
  const String& DocumentBytes() const { return document_; }
  // Documents written since creation.
  int Loads() const { return loads_; }

private:
  String url_, document_;
  TReadyState readyState_ = READYSTATE_UNINITIALIZED;
  int loads_ = 0;
};

}  // namespace vcl
