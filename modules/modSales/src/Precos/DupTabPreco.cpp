#include "Precos/DupTabPreco.h"

#include "Funcoes/Banco.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Precos/TabPreco.h"
#include "Precos/Telas.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::Parametros;

VX_LAYOUT(TFmDupTabPreco, VX_MEMBERS(EdtTab1, EdtDesc1, EdtTab2, EdtDesc2, PqRegiao, BitBtn1, BitBtn2, QryDup, QryIns,
                                     qryExisteItemTabela)
                              VX_HANDLERS(FormClose, EdtTab1Change, EdtTab2Change, EdtTab2Exit, PqRegiaoFechaPesquisa,
                                          BitBtn1Click, BitBtn2Click))

namespace {

bool Vazio(const Variant& v) { return v.IsNull() || Trim(v.AsString()).empty(); }

}  // namespace

TFmDupTabPreco::TFmDupTabPreco(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

int TFmDupTabPreco::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TFmDupTabPreco::FormClose(TObject*, TCloseAction& Action) {
  oLstColecao.clear();
  if (!Modal()) Action = caFree;
}

void TFmDupTabPreco::EdtTab1Change(TObject*) {
  EdtDesc1->SetText(Descricao("REGIAO", "DESCRICAO", "REGIAO", Trim(EdtTab1->Text())));
}

void TFmDupTabPreco::EdtTab2Change(TObject*) {
  EdtDesc2->SetText(Descricao("REGIAO", "DESCRICAO", "REGIAO", Trim(EdtTab2->Text())));
}

void TFmDupTabPreco::EdtTab2Exit(TObject*) {
  if (FocusTarget() == BitBtn2) return;
  const String tabela = Trim(EdtTab2->Text());
  if (tabela.empty()) {
    PqRegiao->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("REGIAO", "REGIAO", tabela)) {
    Mensagem("Nova Tabela Inválida.", MB_ICONINFORMATION);
    SetActiveControl(EdtTab2);
  }
}

void TFmDupTabPreco::PqRegiaoFechaPesquisa(TObject*) {
  EdtTab2->SetText(Funcoes::consulta::Texto(PqRegiao->RetornoPesquisa("REGIAO")));
  if (EdtTab2->CanFocus()) SetActiveControl(EdtTab2);
}

void TFmDupTabPreco::BitBtn2Click(TObject*) { Close(); }

// "Confirmar": the source rows copied into the new table, in one operation.
void TFmDupTabPreco::BitBtn1Click(TObject*) {
  const String origem = Trim(EdtTab1->Text()), destino = Trim(EdtTab2->Text());
  if (destino.empty()) {
    Mensagem("Nova tabela inválida.", MB_ICONINFORMATION);
    if (EdtTab2->CanFocus()) SetActiveControl(EdtTab2);
    return;
  }
  if (!Funcoes::ExisteChave("REGIAO", "REGIAO", destino)) {
    Mensagem("Nova Tabela Inválida.", MB_ICONINFORMATION);
    if (EdtTab2->CanFocus()) SetActiveControl(EdtTab2);
    return;
  }
  const String tabela = Funcoes::DBLocal("TABPRECO");
  bool substitui = false;
  if (Funcoes::ExisteChave("TABPRECO", "REGIAO", destino)) {
    const int r = Mensagem("Atenção. Tabela \"" + destino + "\" com preços já cadastrados. Deseja Substituir?",
                           MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
    if (r != IDYES && r != IDNO) return;
    substitui = r == IDYES;
  }
  String onde = " WHERE REGIAO = :ORIGEM";
  Parametros p{{"ORIGEM", origem}};
  const std::pair<const char*, String> filtros[] = {{"COR", sCor}, {"VARIANTE", sVariante}, {"GRUPO_COR", sGrupoCor}};
  for (const auto& [coluna, valor] : filtros)
    if (!valor.empty()) {
      onde += String(" AND ") + coluna + " = :" + coluna;
      p.emplace_back(coluna, valor);
    }
  if (iFiltroCampo >= 1 && iFiltroCampo <= 4) {
    onde += " AND " + precos::ColunaPrazo(iFiltroCampo) + " = :VALOR";
    p.emplace_back("VALOR", Funcoes::consulta::NumeroTexto(sFiltroValor));
  }
  if (!oLstColecao.empty()) onde += " AND " + precos::CondicaoCodigos(oLstColecao);

  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    precos::TEspera espera(this);
    TVXOperacao op(db);
    const auto fonte = Funcoes::consulta::AbreComColunas("SELECT * FROM " + tabela + onde +
                                                             " ORDER BY CODIGO, COR, FAIXA_PRECO, GRUPO_COR, TIPO, VARIANTE",
                                                         p);
    String colunas, parametros;
    for (const String& c : fonte.colunas) {
      colunas += (colunas.empty() ? "" : ",") + c;
      parametros += (parametros.empty() ? ":" : ",:") + c;
    }
    const String insere = "INSERT INTO " + tabela + "(" + colunas + ") VALUES (" + parametros + ")";
    auto indice = [&](const char* nome) -> int {
      for (size_t i = 0; i < fonte.colunas.size(); ++i)
        if (SameText(fonte.colunas[i], nome)) return int(i);
      return -1;
    };
    Funcoes::bd::Comandos sql;
    sql.SetDatabase(&db);
    const String descricao = EdtDesc2->Text();
    for (const auto& linha : fonte.linhas) {
      // The rows of the new table with the same item, colour, variant, group and band (each compared only
      // when the source row has one).
      String existe = " WHERE REGIAO = :DESTINO AND CODIGO = :CODIGO";
      Parametros pe{{"DESTINO", destino}, {"CODIGO", linha[size_t(indice("CODIGO"))]}};
      for (const char* c : {"COR", "VARIANTE", "GRUPO_COR", "FAIXA_PRECO"}) {
        const Variant& v = linha[size_t(indice(c))];
        if (Vazio(v)) continue;
        existe += String(" AND ") + c + " = :" + c;
        pe.emplace_back(c, v);
      }
      if (sql.Abre("SELECT 1 FROM " + tabela + existe, pe, 1).Vazio()) {
        Parametros pi;
        for (size_t i = 0; i < fonte.colunas.size(); ++i) {
          const String& c = fonte.colunas[i];
          if (SameText(c, "REGIAO")) pi.emplace_back(c, destino);
          else if (SameText(c, "DESCRICAO")) pi.emplace_back(c, descricao);
          else if (SameText(c, "ID_ECOM")) pi.emplace_back(c, String());
          else pi.emplace_back(c, linha[i]);
        }
        sql.Executa(insere, pi);
      } else if (substitui) {
        String set;
        Parametros pu = pe;
        for (const String& c : precos::ColunasPreco()) {
          set += (set.empty() ? "" : ", ") + c + " = :N" + c;
          pu.emplace_back("N" + c, linha[size_t(indice(c.c_str()))]);
        }
        sql.Executa("UPDATE " + tabela + " SET " + set + existe, pu);
      }
    }
    Funcoes::GeraLog("DUPLICA TABELA PRECO", "TABELA " + origem + " DUPLICADA PARA " + destino, Funcoes::oplInclusao,
                     origem);
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  if (Tabela->tbTabPreco->Active()) Tabela->tbTabPreco->Refresh();
  Close();
}
