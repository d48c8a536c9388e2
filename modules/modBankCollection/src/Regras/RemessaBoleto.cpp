#include "Regras/RemessaBoleto.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXBoleto.h"
#include "VXDatabase.h"
#include "vcl/paths.h"
#include "vcl/variant.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

namespace cobranca {

namespace {

String Raiz(const char* r) { return Funcoes::DBLocal(r); }

String T(const Variant& v) { return v.IsNull() ? String() : Trim(Texto(v)); }
double N(const Variant& v) { return v.IsNull() ? 0.0 : Numero(v); }
TDateTime D(const Variant& v) { return v.IsNull() ? TDateTime(0) : v.AsDateTime(); }

String Data(TDateTime d) { return double(d) == 0 ? String() : FormatDateTime("dd/mm/yyyy", d); }
String Valor(double v) { return FormatFloat("0.00", v); }

bool Inteiro(const String& t, int& v) {
  const std::string s(Trim(t));
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  v = std::stoi(s);
  return true;
}

}  // namespace

String SequenciaComponente(const String& armazenada, int digitos) {
  int atual = 0;
  String seq = Inteiro(armazenada, atual) ? IntToStr(atual + 1) : String("0");
  while (int(seq.length()) < digitos) seq = "0" + seq;
  return seq;
}

TRemessa GeraRemessaBoleto(const TGeracaoBoleto& g) {
  const TDateTime agora = g.Agora > 0 ? g.Agora : Now();
  const TDateTime hoje = std::floor(double(agora));
  if (Trim(g.Arquivo).empty()) throw Exception("Nome do arquivo de remessa não informado.");
  int diasProtesto = 0;
  if (!Inteiro(g.DiasProtesto.empty() ? String("0") : g.DiasProtesto, diasProtesto))
    throw Exception("Dias de protesto inválido.");

  TRemessa r;
  TVXOperacao op(*Tabela->IBDatabase);
  String arquivoModelo;
  const int bordero = IniciaRemessa(g, hoje, arquivoModelo);

  // Every title must carry a billing postal code the system knows.
  auto semCep = Abre("SELECT R.NUMERO FROM " + Raiz("RECEBER") + " R LEFT JOIN " + Raiz("ENTIDADE") +
                         " E ON (E.CODCLI = R.CODCLI) WHERE R.BORDERO = :N AND R.STATUS = 'N' AND NOT EXISTS (SELECT 1 FROM " +
                         Raiz("CADCEP") + " CE WHERE CE.CEP = E.CEP_COB)",
                     {{"N", Variant(bordero)}}, 1);
  if (!semCep.empty()) throw Exception("CEP de cobrança do cliente não cadastrado. Impossível Continuar.");

  auto cab = Abre("SELECT C.AGENCIA, C.AVALISTA, C.LOTE_SERVICO, C.CONTADOR, C.CNPJ, K.CARTEIRA, K.CONVENIO, K.ACEITE,"
                  " K.TIPO, K.DIAS_DEVOL, K.MULTA, K.DT_VENDOR FROM " + Raiz("CARTEIRA") + " K INNER JOIN " +
                      Raiz("CADCONTA") + " C ON (C.CONTA = K.CONTA) WHERE K.CONTA = :C AND K.CARTEIRA = :K",
                  {{"C", Variant(g.Conta)}, {"K", Variant(g.Carteira)}}, 1);
  if (cab.empty()) throw Exception("Carteira não cadastrada para esta conta.");
  const auto& h = cab[0];
  const String aceite = T(h[7]), especie = T(h[8]), carteira = T(h[5]), avalista = T(h[1]);
  const double multaCarteira = N(h[10]);
  int diasBaixa = 0;
  Inteiro(T(h[9]), diasBaixa);
  const String seq = SequenciaComponente(T(h[2]), int(N(h[3])));
  r.Sequencia = StrToIntDef(seq, 0);

  // The beneficiary: the company's own partner record, else the company register.
  auto emp = Abre("SELECT EMP.NOME, EMP.CNPJ, EMP.ENDERECO, EMP.BAIRRO, EMP.CEP, CI.NOME_CID, CI.COD_EST FROM " +
                      Raiz("ENTIDADE") + " EMP LEFT JOIN " + Raiz("CADCEP") + " CE ON (CE.CEP = EMP.CEP) LEFT JOIN " +
                      Raiz("CIDADE") + " CI ON (CI.COD_CID = CE.COD_CID) WHERE EMP.CNPJ = :J",
                  {{"J", Variant(T(h[4]))}}, 1);
  if (emp.empty())
    emp = Abre("SELECT EMP_NOME, EMP_CNPJ, EMP_ENDERECO, EMP_BAIRRO, EMP_CEP, EMP_CIDADE, EMP_ESTADO FROM EMPRESA"
               " WHERE EMP_CNPJ = :J",
               {{"J", Variant(T(h[4]))}}, 1);

  TVXBoleto b;
  if (!b.bDLLOK()) throw EAbort("");
  b.SetaBanco(g.Banco);
  b.SetaLayoutRemessa(arquivoModelo);
  b.SetAgencia(T(h[0]));
  b.SetNumeroContaCorrente(g.Conta);
  b.SetConvenio(T(h[6]));
  b.SetCodigoCedente(T(h[6]));
  if (!emp.empty()) {
    const auto& e = emp[0];
    b.SetNomeCedente(T(e[0]));
    b.SetCNPJCedente(T(e[1]));
    b.SetEnderecoCedente(T(e[2]));
    b.SetBairroCedente(T(e[3]));
    b.SetCEPCedente(T(e[4]));
    b.SetCidadeCedente(T(e[5]));
    b.SetUFCedente(T(e[6]));
  }
  b.SetCaracTitulo(g.Variacao2);

  auto titulos = Abre(
      "SELECT R.NUMERO, R.CODCLI, R.FATURA, R.DT_EMISSAO, R.DT_VENCTO, R.VALOR2 + R.JUROS - R.VALOR_PAGO - R.DESCONTO - "
      "R.VAL_DEV, R.TAXA, R.NRBANCO, E.NOME, E.CNPJ_COB, E.END_COB, E.NUM_COB, E.COMPLEMENTO, E.BAIRRO_COB, E.CEP_COB,"
      " CI.NOME_CID, CI.COD_EST, E.EMAIL, E.IOF, N.CHAVE_NFE, N.VALOR, N.DT_EMISSAO FROM " + Raiz("RECEBER") +
          " R LEFT JOIN " + Raiz("ENTIDADE") + " E ON (E.CODCLI = R.CODCLI) LEFT JOIN " + Raiz("CADCEP") +
          " CE ON (CE.CEP = E.CEP_COB) LEFT JOIN " + Raiz("CIDADE") + " CI ON (CI.COD_CID = CE.COD_CID) LEFT JOIN " +
          Raiz("NOTA") + " N ON (N.FATURA = R.FATURA) WHERE R.BORDERO = :N AND R.STATUS = 'N' ORDER BY R.NUMERO",
      {{"N", Variant(bordero)}});
  for (const auto& l : titulos) {
    const String numero = T(l[0]);
    TAjusteTitulo a;
    a.Multa = multaCarteira;
    if (auto it = g.Ajustes.find(numero); it != g.Ajustes.end()) a = it->second;
    const TDateTime emissao = D(l[3]), vencto = D(l[4]);
    const double vlrTit = N(l[5]), taxa = N(l[6]);
    b.CriarTituloNaLista();
    b.SetCNPJSacado(T(l[9]));
    b.SetNumeroDocumento(numero);
    b.SetNomeSacado(T(l[8]));
    b.SetEnderecoSacado(T(l[10]) + " - " + T(l[11]));
    b.SetComplementoSacado(T(l[12]));
    b.SetBairroSacado(T(l[13]));
    b.SetCidadeSacado(T(l[15]));
    b.SetUFSacado(T(l[16]));
    b.SetCEPSacado(T(l[14]));
    b.SetDataDocumento(Data(emissao));
    b.SetDataVencimento(Data(vencto));
    b.SetDataProcessamento(Data(hoje));
    b.SetValorDocumento(Valor(vlrTit));
    b.SetaAceite(aceite);
    b.SetAvalista(avalista);
    b.SetEmailRemessa(Primeiro("SELECT EMAIL FROM " + Raiz("CONTATO") + " WHERE CODCLI = :C AND TIPO = '3'",
                               {{"C", Variant(T(l[1]))}}));
    if (Trim(b.GetEmailRemessa()).empty()) b.SetEmailRemessa(T(l[17]));
    b.SetInstrucao1(g.ComInstrucao1 ? g.Instrucao1 : String());
    b.SetInstrucao2(g.ComInstrucao2 ? g.Instrucao2 : String());
    if (diasBaixa != 0) b.SetDataBaixa(Data(vencto + diasBaixa));
    b.SetEspecieDocumento(especie);
    b.SetCarteira(carteira);
    b.SetaBancoEmiteBoleto(g.BancoEmite);
    if (diasProtesto != 0) b.SetDataProtesto(Data(vencto + diasProtesto));
    b.SetPercentualMulta(Valor(a.Multa));
    b.SetValorOutrosAcrescimos(Valor(a.Acrescimo));
    b.SetNF(T(l[2]));
    b.SetValor_NF(l[20].IsNull() ? String() : Valor(N(l[20])));
    b.SetData_NF(Data(D(l[21])));
    b.SetChave_NF(T(l[19]));
    if (a.PercDesconto > 0) {
      b.SetValorDesconto(Valor(vlrTit / 100.0 * a.PercDesconto));
      b.SetDataDesconto(Data(a.Abatimento < 1 ? vencto : emissao + a.Abatimento));
    }
    b.SetNossoNumero(T(l[7]).empty() ? String("0") : T(l[7]));
    for (bool marcada : {g.ComInstrucao1, g.ComInstrucao2})
      if (marcada) {
        b.SetValorJurosDia(Valor(vlrTit * taxa / 30.0 / 100.0));
        b.SetPercJurosDia(Valor(taxa));
      }
    if (a.Multa > 0) b.SetMensagem(g.Instrucao2);
    Funcoes::GeraLog("RECEBER", "ENVIO DA DUPLICATA " + numero + " PARA CONTA " + g.Conta, Funcoes::oplMovimentacao,
                     numero, nullptr);
    ++r.Titulos;
  }

  if (g.EnviaInstrucoes) {
    auto inst = Abre(
        "SELECT M.NUMERO, M.INSTRUCAO, R.VALOR2, R.DESCONTO, R.VALOR_PAGO, R.VALOR2 + R.JUROS - R.VALOR_PAGO - R.DESCONTO"
        " - R.VAL_DEV, R.TAXA, R.DT_EMISSAO, R.DT_VENCTO, R.NRBANCO, E.CNPJ, E.NOME, E.END_COB, E.NUM_COB,"
        " E.COMPLEMENTO, E.BAIRRO_COB, CI.NOME_CID, CI.COD_EST, E.CEP FROM " + Raiz("REC_MOV") + " M INNER JOIN " +
            Raiz("RECEBER") + " R ON (R.NUMERO = M.NUMERO) INNER JOIN " + Raiz("ENTIDADE") +
            " E ON (E.CODCLI = R.CODCLI) LEFT JOIN " + Raiz("CADCEP") + " CE ON (CE.CEP = E.CEP_COB) LEFT JOIN " +
            Raiz("CIDADE") + " CI ON (CI.COD_CID = CE.COD_CID) WHERE M.BORDERO = :N AND M.CONTA = :C AND"
            " M.CARTEIRA = :K AND R.STATUS = 'N' ORDER BY M.NUMERO, M.INSTRUCAO",
        {{"N", Variant(bordero)}, {"C", Variant(g.Conta)}, {"K", Variant(g.Carteira)}});
    for (const auto& l : inst) {
      const TDateTime vencto = D(l[8]);
      const double desconto = N(l[3]), vlrTit = N(l[5]), taxa = N(l[6]);
      b.CriarTituloNaLista();
      b.SetCNPJSacado(T(l[10]));
      b.SetNumeroDocumento(T(l[0]));
      b.SetNomeSacado(T(l[11]));
      b.SetEnderecoSacado(T(l[12]) + " - " + T(l[13]) + " - " + T(l[14]));
      b.SetBairroSacado(T(l[15]));
      b.SetCidadeSacado(T(l[16]));
      b.SetUFSacado(T(l[17]));
      b.SetCEPSacado(T(l[18]));
      b.SetValorDocumento(Valor(N(l[2])));
      b.SetValorDesconto(Valor(desconto));
      b.SetValorAbatimento(Valor(N(l[4])));
      b.SetOcorrencia(T(l[1]));
      b.SetDataDocumento(Data(D(l[7])));
      b.SetDataVencimento(Data(vencto));
      b.SetDataProcessamento(Data(hoje));
      b.SetaAceite(aceite);
      b.SetAvalista(avalista);
      b.SetInstrucao1(g.Instrucao1);
      b.SetInstrucao2(g.Instrucao2);
      b.SetEspecieDocumento(especie);
      b.SetaBancoEmiteBoleto(g.BancoEmite);
      b.SetValorOutrosAcrescimos("0");
      if (diasProtesto != 0) b.SetDataProtesto(Data(vencto + diasProtesto));
      if (diasBaixa != 0) b.SetDataBaixa(Data(vencto + diasBaixa));
      b.SetCarteira(carteira);
      b.SetPercentualMulta(Valor(multaCarteira));
      if (desconto > 0) b.SetDataDesconto(Data(vencto));
      for (bool marcada : {g.ComInstrucao1, g.ComInstrucao2})
        if (marcada) b.SetValorJurosDia(Valor(taxa / 30.0 / 100.0 * vlrTit));
      b.SetNossoNumero(T(l[9]).empty() ? String("0") : T(l[9]));
    }
  }

  b.SetNumeroArquivo(r.Sequencia);
  b.SetDirArqRemessa(ExtractFilePath(g.Arquivo));
  b.SetNomeArqRemessa(ExtractFileName(g.Arquivo));
  b.SetModalidade(g.Variacao);
  if (FileExists(g.Arquivo)) DeleteFile(g.Arquivo);
  b.GeraRemessa(StrToIntDef(seq, 1));
  // The component showed the library's error itself; a file it could not write sends nothing.
  if (!Trim(b.MensagemErro()).empty()) throw EAbort("");
  if (!FileExists(g.Arquivo)) throw Exception("Arquivo de remessa não gerado.");
  r.Texto = ReadFileBytes(g.Arquivo);

  ConcluiRemessa(g, bordero, hoje, seq);
  Tabela->IBDatabase->CommitRetaining();
  return r;
}

}  // namespace cobranca
