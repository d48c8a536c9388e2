// "&Gerar Arq." with the choice "Boleto VX": the remittance written by the boleto component, with
// the values the user edited in the bordero list, offered as a download.
#include "EscEnvio.h"

#include "Funcoes/RelExporta.h"
#include "Regras/RemessaBoleto.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

void TfmEscEnvio::GeraArquivoBoleto(const String& conta, const String& carteira) {
  cobranca::TGeracaoBoleto g;
  g.Bordero = Trim(edtBordero->Text());
  g.Conta = conta;
  g.Carteira = carteira;
  g.Banco = Trim(edt_banco->Text());
  g.Situacao = Trim(EdtSituacao->Text());
  g.Modelo = Trim(EdtModelo->Text());
  g.Variacao = Trim(EdtVariacao1->Text());
  g.Variacao2 = Trim(EdtVariacao2->Text());
  g.Ocorrencia = Trim(EdtOcorrencia->Text());
  g.DiasProtesto = Trim(EdtDiasProtesto->Text()).empty() ? String("0") : Trim(EdtDiasProtesto->Text());
  g.EnviaInstrucoes = CkEnviarInstrucoes->Checked();
  g.Instrucao1 = EdtInstrucao1->Text();
  g.Instrucao2 = EdtInstrucao2->Text();
  g.ComInstrucao1 = CkInstrucao1->Checked();
  g.ComInstrucao2 = CkInstrucao2->Checked();
  g.BancoEmite = CkBancoEmite->Checked();
  for (tbBordero->First(); !tbBordero->Eof(); tbBordero->Next()) {
    cobranca::TAjusteTitulo a;
    a.Acrescimo = tbBordero->FieldByName("ACRESCIMO")->AsFloat();
    a.Abatimento = tbBordero->FieldByName("ABATIMENTO")->AsFloat();
    a.PercDesconto = tbBordero->FieldByName("PERC_DESCONTO")->AsFloat();
    a.Multa = tbBordero->FieldByName("MULTA")->AsFloat();
    g.Ajustes[Trim(tbBordero->FieldByName("NUMERO")->AsString())] = a;
  }
  String nome = Trim(EdtNomeArquivo->Text());
  if (nome.empty()) nome = "REM" + g.Bordero + ".REM";
  g.Arquivo = Funcoes::PerguntaArquivoSalvar(nome, ".REM");
  if (g.Arquivo.empty()) return;
  cobranca::TRemessa r;
  try {
    r = cobranca::GeraRemessaBoleto(g);
  } catch (const EAbort&) {
    return;  // the component showed its own error
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  EdtSequencial->SetText(IntToStr(r.Sequencia));
  Aviso("Arquivo gerado " + nome);
  ConsultaBordero();
  edtBordero->SetFocus();
}
