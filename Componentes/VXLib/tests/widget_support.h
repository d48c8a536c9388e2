// Shared by the dashboard tile tests: a form holding the tile, a scripted UI driver, the virtual
// clock, small result datasets, and the wait for a real worker thread.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <vector>

#include "VXWidget.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/uidriver.h"

namespace vxwtest {

// Lets the tile's worker finish: runs what it hands over until it is done (20 s at most).
inline bool EsperaWidget(TVXWidget& w) {
  const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (w.Trabalhando() && std::chrono::steady_clock::now() < fim) {
    vcl::ProcessMessages();
    if (w.Trabalhando()) vcl::WaitForThreadCalls(50);
  }
  vcl::ProcessMessages();
  return !w.Trabalhando();
}

// Waits for every worker thread of every tile to end (20 s at most), running what they hand over.
inline void EsperaTrabalhadores() {
  const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (TVXWidget::TrabalhadoresAtivos() > 0 && std::chrono::steady_clock::now() < fim) {
    vcl::ProcessMessages();
    vcl::WaitForThreadCalls(50);
  }
  while (vcl::ProcessMessages()) {
  }
}

// Occurrences of parte in texto.
inline int Conta(const vcl::String& texto, const vcl::String& parte) {
  int n = 0;
  for (size_t p = texto.find(parte); p != vcl::String::npos; p = texto.find(parte, p + 1)) ++n;
  return n;
}

// A result of one row per values list, columns of the given types.
struct TColuna {
  const char* nome;
  vcl::TFieldType tipo;
  int tamanho = 0;
};
inline void Resultado(vcl::TClientDataSet& ds, std::initializer_list<TColuna> colunas,
                      std::initializer_list<std::vector<vcl::Variant>> linhas) {
  ds.Close();
  ds.FieldDefs().Clear();
  for (const TColuna& c : colunas) ds.FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  ds.CreateDataSet();
  for (auto& l : linhas) ds.AppendRecordValues(l);
  ds.First();
}

class WidgetTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::UseVirtualClock(vcl::EncodeDate(2024, 3, 15) + 0.5);
    form = vcl::CreateForm<vcl::TForm>(nullptr);
    form->SetBounds(0, 0, 1000, 800);
    w = NovoWidget("Painel1");
  }
  void TearDown() override {
    while (vcl::ProcessMessages()) {
    }
    if (form) form->Free();
    vcl::UseWallClock();
  }
  TVXWidget* NovoWidget(const char* nome) {
    auto* t = vcl::CreateComponent<TVXWidget>(form);
    t->SetName(nome);
    t->SetParent(form);
    return t;
  }
  // Shows a result through the tile's data packet path (no query).
  void Mostra(TVXWidget& t, vcl::TClientDataSet& dados) {
    t.oData = &dados;
    t.Execute();
  }
  vcl::TScriptedUIDriver ui;
  vcl::TForm* form = nullptr;
  TVXWidget* w = nullptr;
};

}  // namespace vxwtest
