#include "Funcoes/Log.h"

#include "Banco.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "vcl/forms.h"

namespace Funcoes {

String TextoOperacaoLog(TOperacaoLog op) {
  switch (op) {
    case oplInclusao: return "Inclusão";
    case oplAlteracao: return "Alteração";
    case oplExclusao: return "Exclusão";
    case oplMovimentacao: return "Movimentação";
  }
  return String();
}

void GeraLog(const String& tela, const String& descricao, TOperacaoLog operacao, const String& chave,
             vcl::TObject* form) {
  TDadosFuncoes& d = DadosFuncoes();
  String formulario;
  vcl::TObject* f = form;
  if (!f && vcl::Screen) f = vcl::Screen->ActiveForm();
  if (auto* tf = dynamic_cast<vcl::TCustomForm*>(f)) formulario = vcl::Copy(tf->Name(), 1, 45);
  TVXDatabase& db = d.Database();
  bd::Executa(db,
              "INSERT INTO LOG (USUARIO, DATA, HORA, TELA, DESCRICAO, EMPRESA, CHAVE, OPERACAO, FORMULARIO)\r\n"
              "VALUES\r\n"
              "(:USUARIO, CURRENT_DATE , CURRENT_TIMESTAMP , :TELA, :DESCRICAO, :EMPRESA, :CHAVE, :OPERACAO, "
              ":FORMULARIO)",
              {{"USUARIO", vUsuario},
               {"TELA", vcl::AnsiUpperCase(tela)},
               {"DESCRICAO", vcl::AnsiUpperCase(vcl::StringReplace(descricao, "'", "´"))},
               {"EMPRESA", d.EmpPat()},
               {"CHAVE", chave},
               {"OPERACAO", TextoOperacaoLog(operacao)},
               {"FORMULARIO", formulario}});
  db.CommitRetaining();
}

void Gera_Log(const String& tela, const String& descricao) {
  TDadosFuncoes& d = DadosFuncoes();
  bd::Executa(d.Database(),
              "INSERT INTO LOG (USUARIO, DATA, HORA, TELA, DESCRICAO, EMPRESA)\r\nVALUES\r\n"
              "(:USUARIO, CURRENT_DATE , CURRENT_TIME , :TELA, :DESCRICAO, :EMPRESA)",
              {{"USUARIO", vUsuario},
               {"TELA", vcl::AnsiUpperCase(tela)},
               {"DESCRICAO", vcl::AnsiUpperCase(descricao)},
               {"EMPRESA", d.EmpPat()}});
}

}  // namespace Funcoes
