#include "linha_comando.h"

#include <iostream>
#include <memory>

#include "VXDatabase.h"
#include "frm_apurix.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"

namespace apurix {

using namespace vcl;

int TConsoleUIDriver::MessageBox(const String& text, const String& caption, unsigned flags) {
  erros_ << caption << ": " << text << std::endl;
  return MessageBoxResultOf(MessageBoxLayout(flags).DefaultButton);
}

TModalResult TConsoleUIDriver::MessageDlg(const String& text, const String& caption, TMsgDlgType, TMsgDlgButtons,
                                          TMsgDlgBtn defaultButton) {
  erros_ << caption << ": " << text << std::endl;
  return ModalResultOf(defaultButton);
}

bool TConsoleUIDriver::InputQuery(const String&, const String&, String&) { return false; }

TModalResult TConsoleUIDriver::ShowModal(TCustomForm&) {
  throw Exception("Telas não estão disponíveis no modo de linha de comando.");
}

namespace {
const char* const kTextoUso =
    "Uso: Apurix --empresa CODIGO --mes MM/AAAA --arquivo CAMINHO [--config ARQUIVO]\n"
    "  --empresa  empresa (EMP_PAT, como 001 ou _001)\n"
    "  --mes      mês do arquivo (o período vai do primeiro ao último dia do mês)\n"
    "  --arquivo  arquivo a gerar (a pasta deve existir)\n"
    "  --config   opções da tela, seção [Apurix]: nome do componente = valor\n";

// Applies the settings file to the components named in it.
void AplicaConfiguracao(TFrmApurix& f, const String& arquivo) {
  TIniFile ini(arquivo);
  TStringList chaves;
  ini.ReadSection("Apurix", chaves);
  for (int i = 0; i < chaves.Count(); ++i) {
    const String nome = chaves[i];
    const String valor = ini.ReadString("Apurix", nome, "");
    TComponent* c = f.FindComponent(nome);
    if (!c) throw Exception("Opção desconhecida no arquivo de configuração: \"" + nome + "\".");
    if (auto* cb = dynamic_cast<TCheckBox*>(c)) cb->SetChecked(UpperCase(valor) == "S");
    else if (auto* rg = dynamic_cast<TCustomRadioGroup*>(c)) rg->SetItemIndex(int(StrToInt(valor)));
    else if (auto* co = dynamic_cast<TComboBox*>(c)) co->SetItemIndex(int(StrToInt(valor)));
    else if (auto* ed = dynamic_cast<TEdit*>(c)) ed->SetText(valor);
    else throw Exception("A opção \"" + nome + "\" não pode ser definida no arquivo de configuração.");
  }
}
}  // namespace

int ExecutaLinhaDeComando(const std::vector<std::string>& args, std::ostream& saida, std::ostream& erros) {
  String empresa, mes, arquivo, config;
  for (size_t i = 0; i < args.size(); ++i) {
    const String& a = args[i];
    auto valor = [&](String& destino) {
      if (i + 1 >= args.size()) return false;
      destino = args[++i];
      return true;
    };
    bool ok = false;
    if (a == "--empresa") ok = valor(empresa);
    else if (a == "--mes") ok = valor(mes);
    else if (a == "--arquivo") ok = valor(arquivo);
    else if (a == "--config") ok = valor(config);
    if (!ok) {
      erros << kTextoUso;
      return kUso;
    }
  }
  if (empresa.empty() || mes.empty() || arquivo.empty()) {
    erros << kTextoUso;
    return kUso;
  }
  TDateTime inicio = 0;
  if (!TryStrToDate("01/" + mes, inicio)) {
    erros << "Mês inválido: \"" << mes << "\" (use MM/AAAA)." << std::endl;
    return kUso;
  }
  if (!config.empty() && !FileExists(config)) {
    erros << "Arquivo de configuração não encontrado: " << config << std::endl;
    return kUso;
  }

  TConsoleUIDriver driver(erros);
  TUIDriver* anterior = SetUIDriver(&driver);
  struct Restaura {
    TUIDriver* d;
    ~Restaura() { SetUIDriver(d); }
  } restaura{anterior};

  std::unique_ptr<TFrmApurix> form;
  try {
    form.reset(vcl::CreateForm<TFrmApurix>(nullptr));
    if (!form->VXDatabase1->Connected()) {
      erros << "Sem conexão com o banco de dados (VX.ini, seção [Banco], na pasta " << InstallDir() << ")."
            << std::endl;
      return kNaoGerado;
    }
    form->Show();
    const String codigo = empresa[0] == '_' ? empresa : "_" + empresa;
    int item = -1;
    for (int i = 0; i < form->CbEmpresa->Items().Count(); ++i)
      if (Copy(form->CbEmpresa->Items()[i], 1, Length(codigo)) == codigo &&
          Copy(form->CbEmpresa->Items()[i], Length(codigo) + 1, 3) == " - ")
        item = i;
    if (item < 0) {
      erros << "Empresa não encontrada: " << empresa << std::endl;
      return kNaoGerado;
    }
    form->CbEmpresa->SetItemIndex(item);
    form->CbEmpresaChange(form->CbEmpresa);
    if (!config.empty()) AplicaConfiguracao(*form, config);
    form->dtEntIni->SetDate(inicio);
    form->dtEntFim->SetDate(EndOfTheMonth(inicio));
    const String pasta = ExtractFileDir(arquivo);
    form->EdtArq->SetText(ExtractFileName(arquivo));
    form->EdtLocal->SetText(pasta.empty() ? ExcludeTrailingPathDelimiter(form->PastaSPED()) : pasta);
    form->Button1Click(form->Button1);
  } catch (const std::exception& e) {
    erros << "Erro: " << e.what() << std::endl;
    return kNaoGerado;
  }
  if (!form->ArquivoGerado()) return kNaoGerado;

  const String caminho = form->EdtLocal->Text() + "/" + form->EdtArq->Text();
  saida << "Arquivo gerado: " << caminho << std::endl;
  String falhas;
  if (!form->ArqLog().empty() && TryReadFileBytes(form->ArqLog(), falhas) && !falhas.empty()) {
    erros << "Verificações que falharam (" << form->ArqLog() << "):" << std::endl
          << Win1252ToUtf8(falhas) << std::flush;
    return kGeradoComFalhas;
  }
  return kGerado;
}

}  // namespace apurix
