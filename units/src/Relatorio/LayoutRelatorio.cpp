// The print-mode box and the layout variants of a report (table REL_LAYOUT).
#include <memory>

#include "../Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Relatorios.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace Funcoes {

void ListaLayoutRelatorio(vcl::TComboBox* Combo, const String& Relatorio) {
  // The report name is bound, so a name holding an apostrophe cannot break the statement.
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT LAYOUT FROM REL_LAYOUT WHERE RELATORIO = :RELATORIO ORDER BY ORDEM",
                    {{"RELATORIO", Relatorio}});
  Combo->Items().Clear();
  Combo->Items().Add("Layout Padrao.");
  for (const auto& linha : r.Linhas) Combo->Items().Add(linha[0].AsString() + ".");
  if (r.Vazio())
    for (int i = 1; i <= 4; ++i) Combo->Items().Add("Layout Personalizado " + vcl::IntToStr(i) + ".");
  Combo->SetStyle(vcl::csDropDownList);
}

bool InputBoxImpressao(const String& Nome, int& Layout, String& Tipo) {
  std::unique_ptr<vcl::TForm> form(vcl::CreateForm<vcl::TForm>(nullptr));
  form->SetCaption("Modo de Impressão");
  form->SetBorderStyle(vcl::bsSingle);
  form->SetBorderIcons({});
  form->SetPosition(vcl::poMainFormCenter);
  form->SetBounds(0, 0, 190, 100);
  form->SetColor(vcl::clWhite);
  form->Font().SetName("Tahoma");
  form->Font().SetColor(vcl::RGB(64, 64, 64));

  auto* cbTipo = new vcl::TComboBox(form.get());
  cbTipo->SetName("cbTipo");
  cbTipo->SetParent(form.get());
  cbTipo->SetBounds(10, 5, 170, cbTipo->Height());
  cbTipo->SetStyle(vcl::csDropDownList);
  cbTipo->Items().Add("Texto");
  cbTipo->Items().Add("Gráfico");
  cbTipo->SetItemIndex(BuscaParametro("SIS", 20) == "S" ? 1 : 0);

  auto* cbLayout = new vcl::TComboBox(form.get());
  cbLayout->SetName("cbLayout");
  cbLayout->SetParent(form.get());
  cbLayout->SetBounds(10, 30, 170, cbLayout->Height());
  ListaLayoutRelatorio(cbLayout, Nome);
  cbLayout->SetItemIndex(0);

  auto* btOk = new vcl::TButton(form.get());
  btOk->SetName("btOk");
  btOk->SetParent(form.get());
  btOk->SetCaption("&OK");
  btOk->SetBounds(10, 70, 75, 25);
  btOk->SetModalResult(vcl::mrOk);
  btOk->SetDefault(true);
  btOk->SetTabOrder(0);

  auto* btCancelar = new vcl::TButton(form.get());
  btCancelar->SetName("btCancelar");
  btCancelar->SetParent(form.get());
  btCancelar->SetCaption("&Cancelar");
  btCancelar->SetBounds(105, 70, 75, 25);
  btCancelar->SetModalResult(vcl::mrCancel);
  btCancelar->SetTabOrder(1);

  for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{cbTipo, cbLayout, btOk, btCancelar}) {
    c->Font().SetName("Tahoma");
    c->Font().SetColor(vcl::RGB(64, 64, 64));
  }

  const bool ok = form->ShowModal() == vcl::mrOk;
  Tipo = cbTipo->Text() == "Texto" ? "T" : "W";
  Layout = cbLayout->ItemIndex();
  return ok;
}

}  // namespace Funcoes
