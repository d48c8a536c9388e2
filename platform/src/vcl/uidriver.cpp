#include "vcl/uidriver.h"

#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/strings.h"

namespace vcl {

namespace {
const char* kTypeNames[] = {"mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom"};
const char* kBtnNames[] = {"mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry", "mbIgnore", "mbAll",
                           "mbNoToAll", "mbYesToAll", "mbHelp", "mbClose"};
// The order the original shows buttons in.
const TMsgDlgBtn kBtnOrder[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll,
                                mbHelp, mbClose};

String Describe(const String& kind, const String& text, const String& caption) {
  String d = kind + " \"" + text + "\"";
  if (!caption.empty()) d += " (" + caption + ")";
  return d;
}

// The default driver: never blocks, names the dialog nobody answers.
class TNoUIDriver : public TUIDriver {
public:
  int MessageBox(const String& text, const String& caption, unsigned) override {
    throw EUnansweredDialog("Diálogo sem resposta: " + Describe("MessageBox", text, caption));
  }
  TModalResult MessageDlg(const String& text, const String& caption, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn) override {
    throw EUnansweredDialog("Diálogo sem resposta: " + Describe("MessageDlg", text, caption));
  }
  bool InputQuery(const String& caption, const String& prompt, String&) override {
    throw EUnansweredDialog("Diálogo sem resposta: " + Describe("InputQuery", prompt, caption));
  }
  TModalResult ShowModal(TCustomForm& form) override {
    throw EUnansweredDialog("Diálogo sem resposta: " + Describe("ShowModal " + form.ClassName(), form.Caption(), {}));
  }
};

TNoUIDriver& NoDriver() {
  static TNoUIDriver d;
  return d;
}
TUIDriver*& Current() {
  static TUIDriver* d = nullptr;
  return d;
}
}  // namespace

String MsgDlgTypeToString(TMsgDlgType t) { return kTypeNames[int(t)]; }
String MsgDlgBtnToString(TMsgDlgBtn b) { return kBtnNames[int(b)]; }

TModalResult ModalResultOf(TMsgDlgBtn b) {
  switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrHelp;
    case mbClose: return mrClose;
  }
  return mrNone;
}

int MessageBoxResultOf(TMsgDlgBtn b) {
  switch (b) {
    case mbOK: return IDOK;
    case mbCancel: return IDCANCEL;
    case mbAbort: return IDABORT;
    case mbRetry: return IDRETRY;
    case mbIgnore: return IDIGNORE;
    case mbYes: return IDYES;
    case mbNo: return IDNO;
    default: return 0;
  }
}

TMessageBoxLayout MessageBoxLayout(unsigned flags) {
  TMessageBoxLayout l;
  switch (flags & 0xF) {
    case MB_OKCANCEL: l.Buttons = {mbOK, mbCancel}; break;
    case MB_ABORTRETRYIGNORE: l.Buttons = {mbAbort, mbRetry, mbIgnore}; break;
    case MB_YESNOCANCEL: l.Buttons = {mbYes, mbNo, mbCancel}; break;
    case MB_YESNO: l.Buttons = {mbYes, mbNo}; break;
    case MB_RETRYCANCEL: l.Buttons = {mbRetry, mbCancel}; break;
    default: l.Buttons = {mbOK}; break;
  }
  size_t def = (flags & 0xF00) >> 8;
  l.DefaultButton = l.Buttons[def < l.Buttons.size() ? def : 0];
  switch (flags & 0xF0) {
    case MB_ICONERROR: l.Icon = mtError; break;
    case MB_ICONQUESTION: l.Icon = mtConfirmation; break;
    case MB_ICONWARNING: l.Icon = mtWarning; break;
    case MB_ICONINFORMATION: l.Icon = mtInformation; break;
    default: l.Icon = mtCustom; break;
  }
  return l;
}

TUIDriver& UIDriver() { return Current() ? *Current() : NoDriver(); }

TUIDriver* SetUIDriver(TUIDriver* d) {
  TUIDriver* prev = Current();
  Current() = d;
  return prev;
}

// ---------------------------------------------------------------- standard dialogs

String MsgDlgCaption(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return "Aviso";
    case mtError: return "Erro";
    case mtInformation: return "Informação";
    case mtConfirmation: return "Confirmação";
    default: return Application->Title();
  }
}

static TMsgDlgBtn FirstDefault(TMsgDlgButtons buttons) {
  for (TMsgDlgBtn b : {mbOK, mbYes, mbYesToAll, mbRetry, mbAll, mbNo, mbCancel, mbAbort, mbIgnore, mbNoToAll, mbClose,
                       mbHelp})
    if (buttons.Contains(b)) return b;
  return mbOK;
}

TModalResult MessageDlgCaption(const String& msg, const String& caption, TMsgDlgType type, TMsgDlgButtons buttons,
                               TMsgDlgBtn defaultButton) {
  if (buttons.Empty()) buttons = {mbOK};
  Application->ModalStarted();
  struct End {
    ~End() { Application->ModalFinished(); }
  } end;
  return UIDriver().MessageDlg(msg, caption, type, buttons, defaultButton);
}

TModalResult MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  return MessageDlgCaption(msg, MsgDlgCaption(type), type, buttons, FirstDefault(buttons));
}

TModalResult MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int, TMsgDlgBtn defaultButton) {
  return MessageDlgCaption(msg, MsgDlgCaption(type), type, buttons, defaultButton);
}

void ShowMessage(const String& msg) { MessageDlgCaption(msg, Application->Title(), mtCustom, {mbOK}, mbOK); }

bool InputQuery(const String& caption, const String& prompt, String& value) {
  Application->ModalStarted();
  struct End {
    ~End() { Application->ModalFinished(); }
  } end;
  return UIDriver().InputQuery(caption, prompt, value);
}

bool TUIDriver::OpenFile(const String& title, const String& filter, String& fileName) {
  (void)filter;
  return InputQuery(title.empty() ? String("Abrir") : title, "Arquivo:", fileName);
}

bool TUIDriver::OpenFiles(const String& title, const String& filter, std::vector<String>& files) {
  (void)filter;
  String value;
  for (const String& f : files) value += (value.empty() ? "" : "\n") + f;
  if (!InputQuery(title.empty() ? String("Abrir") : title, "Arquivos:", value)) return false;
  std::vector<String> picked;
  for (String line : SplitString(value, "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!Trim(line).empty()) picked.push_back(line);
  }
  if (picked.empty()) return false;
  files = std::move(picked);
  return true;
}

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner), files_(new TStringList) {}

TOpenDialog::~TOpenDialog() { delete files_; }

TStrings* TOpenDialog::Files() const { return files_; }

bool TOpenDialog::Execute() {
  Application->ModalStarted();
  struct End {
    ~End() { Application->ModalFinished(); }
  } end;
  std::vector<String> picked;
  if (Options.Contains(ofAllowMultiSelect)) {
    if (!FileName.empty()) picked.push_back(FileName);
    if (!UIDriver().OpenFiles(Title, Filter, picked) || picked.empty()) return false;
  } else {
    String name = FileName;
    if (!UIDriver().OpenFile(Title, Filter, name)) return false;
    picked.push_back(name);
  }
  files_->Clear();
  for (const String& f : picked) files_->Add(f);
  FileName = picked.front();
  return true;
}

String InputBox(const String& caption, const String& prompt, const String& def) {
  String v = def;
  return InputQuery(caption, prompt, v) ? v : def;
}

// ---------------------------------------------------------------- scripted driver

TScriptedUIDriver::TScriptedUIDriver() { previous_ = SetUIDriver(this); }

TScriptedUIDriver::~TScriptedUIDriver() {
  if (&UIDriver() == this) SetUIDriver(previous_);
}

TScriptedUIDriver& TScriptedUIDriver::Answer(TMsgDlgBtn button) {
  TAnswer a;
  a.kind = 0;
  a.button = button;
  queue_.push_back(std::move(a));
  return *this;
}

TScriptedUIDriver& TScriptedUIDriver::AnswerInput(const String& value) {
  TAnswer a;
  a.kind = 1;
  a.ok = true;
  a.value = value;
  queue_.push_back(std::move(a));
  return *this;
}

TScriptedUIDriver& TScriptedUIDriver::CancelInput() {
  TAnswer a;
  a.kind = 1;
  queue_.push_back(std::move(a));
  return *this;
}

TScriptedUIDriver& TScriptedUIDriver::AnswerFiles(const std::vector<String>& paths) {
  String value;
  for (const String& p : paths) value += (value.empty() ? "" : "\n") + p;
  return AnswerInput(value);
}

TScriptedUIDriver& TScriptedUIDriver::AnswerModal(TModalScript script) {
  TAnswer a;
  a.kind = 2;
  a.script = std::move(script);
  queue_.push_back(std::move(a));
  return *this;
}

const TScriptedUIDriver::TShown& TScriptedUIDriver::Last() const {
  if (Shown.empty()) throw Exception("Nenhum diálogo foi mostrado");
  return Shown.back();
}

TMsgDlgBtn TScriptedUIDriver::PressButton(TShown& s) {
  static const char* kinds[] = {"MessageBox", "MessageDlg", "InputQuery", "ShowModal"};
  if (AutoOk && s.Buttons.size() == 1 && s.Buttons[0] == mbOK && (queue_.empty() || queue_.front().kind != 0))
    return mbOK;
  if (queue_.empty()) throw EUnansweredDialog("Diálogo sem resposta: " + Describe(kinds[s.Kind], s.Text, s.Caption));
  TAnswer a = queue_.front();
  if (a.kind != 0)
    throw EUnansweredDialog("A resposta na fila não é um botão: " + Describe(kinds[s.Kind], s.Text, s.Caption));
  bool offered = false;
  for (TMsgDlgBtn b : s.Buttons) offered = offered || b == a.button;
  if (!offered)
    throw EUnansweredDialog("O botão " + MsgDlgBtnToString(a.button) + " não está em " +
                            Describe(kinds[s.Kind], s.Text, s.Caption));
  queue_.pop_front();
  return a.button;
}

int TScriptedUIDriver::MessageBox(const String& text, const String& caption, unsigned flags) {
  TMessageBoxLayout l = MessageBoxLayout(flags);
  TShown s{dkMessageBox, text, caption, l.Icon, l.Buttons, l.DefaultButton, {}, 0, {}};
  Shown.push_back(s);
  int r = MessageBoxResultOf(PressButton(s));
  Shown.back().Result = r;
  return r;
}

TModalResult TScriptedUIDriver::MessageDlg(const String& text, const String& caption, TMsgDlgType type,
                                           TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) {
  std::vector<TMsgDlgBtn> list;
  for (TMsgDlgBtn b : kBtnOrder)
    if (buttons.Contains(b)) list.push_back(b);
  TShown s{dkMessageDlg, text, caption, type, list, defaultButton, {}, 0, {}};
  Shown.push_back(s);
  TModalResult r = ModalResultOf(PressButton(s));
  Shown.back().Result = r;
  return r;
}

bool TScriptedUIDriver::InputQuery(const String& caption, const String& prompt, String& value) {
  TShown s{dkInputQuery, prompt, caption, mtCustom, {mbOK, mbCancel}, mbOK, {}, 0, value};
  Shown.push_back(s);
  if (queue_.empty()) throw EUnansweredDialog("Diálogo sem resposta: " + Describe("InputQuery", prompt, caption));
  TAnswer a = queue_.front();
  if (a.kind != 1)
    throw EUnansweredDialog("A resposta na fila não é de um InputQuery: " + Describe("InputQuery", prompt, caption));
  queue_.pop_front();
  if (a.ok) value = a.value;
  Shown.back().Result = a.ok ? 1 : 0;
  Shown.back().Value = value;
  return a.ok;
}

TModalResult TScriptedUIDriver::ShowModal(TCustomForm& form) {
  TShown s{dkModalForm, {}, form.Caption(), mtCustom, {}, mbOK, form.ClassName(), 0, {}};
  Shown.push_back(s);
  size_t index = Shown.size() - 1;
  auto describe = [&] { return Describe("ShowModal " + form.ClassName(), form.Caption(), {}); };
  // The form may already be closing (its OnShow set ModalResult).
  if (!form.ModalCloseRequested()) {
    if (queue_.empty()) throw EUnansweredDialog("Diálogo sem resposta: " + describe());
    TAnswer a = std::move(queue_.front());
    if (a.kind != 2) throw EUnansweredDialog("A resposta na fila não é de um formulário modal: " + describe());
    queue_.pop_front();
    a.script(form);
    Application->ProcessMessages();
    if (!form.ModalCloseRequested())
      throw EUnansweredDialog("O roteiro não fechou o formulário modal: " + describe());
  }
  Shown[index].Result = form.ModalResult();
  return form.ModalResult();
}

}  // namespace vcl
