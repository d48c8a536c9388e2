// The standard dialogs; all of them go through the UI driver.
#pragma once

#include "vcl/graphics.h"
#include "vcl/uidriver.h"

namespace vcl {

// Caption by type: "Aviso", "Erro", "Informação", "Confirmação"; the application title for mtCustom.
String MsgDlgCaption(TMsgDlgType type);
// Default button: the first of OK, Yes, ... in the set, as the original.
TModalResult MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
TModalResult MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx,
                        TMsgDlgBtn defaultButton);
// The same with a caption of the caller's own.
TModalResult MessageDlgCaption(const String& msg, const String& caption, TMsgDlgType type,
                               TMsgDlgButtons buttons, TMsgDlgBtn defaultButton);
// The colour dialog. Execute asks through the UI driver (an input box "Cor" holding the colour's name,
// as ColorToString writes it); OK with a colour name or "$00BBGGRR" value sets Color and gives
// true; cancel, or a text that names no colour, leaves Color and gives false.
class TColorDialog : public TComponent {
public:
  using TComponent::TComponent;
  TColor Color = clBlack;
  bool Execute();
};

class TStrings;
class TStringList;

enum TOpenOption { ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofAllowMultiSelect, ofPathMustExist,
                   ofFileMustExist, ofEnableSizing };
using TOpenOptions = TSet<TOpenOption>;

// The file-open dialog. Execute asks the UI driver for a file (a browser upload in the web host, the
// typed path elsewhere); true sets FileName and Files(), false (cancelled) leaves them. Filter as the
// original: "Descrição|*.ext;*.ext2|Todos|*.*". With ofAllowMultiSelect in Options the user may pick
// several files: Files() lists them in the order picked and FileName is the first.
class TOpenDialog : public TComponent {
public:
  explicit TOpenDialog(TComponent* owner);
  ~TOpenDialog() override;
  String Title;
  String Filter;
  String InitialDir;
  String DefaultExt;
  String FileName;
  int FilterIndex = 1;
  TOpenOptions Options{ofHideReadOnly, ofEnableSizing};
  TStrings* Files() const;
  bool Execute();

private:
  TStringList* files_;
};

// A box with OK only, titled with the application title.
void ShowMessage(const String& msg);
bool InputQuery(const String& caption, const String& prompt, String& value);
// The value typed, or def when cancelled.
String InputBox(const String& caption, const String& prompt, const String& def);

}  // namespace vcl
