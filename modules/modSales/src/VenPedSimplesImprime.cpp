// Printing of one order: the datasets the "WPedidoSimples" templates read by component name
// (QryRel, TbImagens, QryNota, QryReceber, QryRep, QryAux) and the template functions the screen answers.
#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "VXQuery.h"
#include "VenPedSimples.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

#include <algorithm>

using namespace vcl;

namespace {

String T(const char* raiz) { return Funcoes::DBLocal(raiz); }

// The day whose currency quote prints: the Friday before a Monday, else the day before.
String DiaCotacao() {
  const TDateTime hoje = DateOf(Date());
  return FormatDateTime("dd/mm/yyyy", hoje - (DayOfWeek(hoje) == 2 ? 3 : 1));
}

void Abre(TVXQuery* q, const String& sql, const String& numero) {
  q->Close();
  q->SQL().SetText(sql);
  q->ParamByName("NUM")->Value = Variant(numero);
  q->Open();
}

// Repeated column names of the select list get "_1" (the carrier's and the customer's CONTATO, the
// product's and the box's CUBAGEM).
String SqlRel(const TfmVenPedSimples& f) {
  String tabPreco = "LEFT JOIN " + T("TABPRECO") +
                    " TP ON TP.REGIAO = :REGIAO AND TP.CODIGO = PR.CODIGO AND TP.TIPO = I.TIPO";
  String tam;
  if (f.sParamVEN190 == "S") {
    tabPreco += " AND TP.GRUPO_COR = CR.GRUPO";
  } else if (f.sParamVEN180 == "S") {
    tam = " LEFT JOIN " + T("TABTAM") + " TT ON TT.TAM = I.TAM";
    tabPreco += " AND TP.FAIXA_PRECO = TT.FAIXA_PRECO";
  }
  return "SELECT P.NUMERO, P.CODCLI, P.DESCONTO, P.CODREP, P.TAB_TRANS, P.ART_CLI, P.DT_EMISSAO, P.DT_FATURA, "
         "P.PGTO, P.PER_DESC, P.PED_CLI, P.CIF, P.DTDIGITA, P.COM1, P.COM2, P.COM3, P.COM4, P.OBS, "
         "P.TAB_REDES AS COD_REDES, P.SIT_DUP, P.VLR_DESC, P.REDESP_CIF, P.FRETE, P.COLECAO AS COLECAO_PEDIDO, "
         "P.ENTREGA, P.RIS, "
         "I.TIPO, I.CODIGO, I.QTDE, I.QTDE_F, I.COR, I.PRECO, I.TAM, I.OBSERVACAO AS OBS_ITEN, I.ORDEM, "
         "I.EMBALAGEM, I.CUSTO, I.DESCONTO AS DESCONTO_ITEM, I.VALOR_ST, I.PRECO_ORIG, "
         "C.NOME AS NOMECLI, C.CNPJ, C.INSCRICAO, C.TELEFONE, C.FAX, C.BAIRRO, C.ENDERECO, C.NUM_END, "
         "C.COMPLEMENTO, C.FANTASIA, C.GRUPO, C.SIT_CLI, C.BAIRRO_COB, C.BAIRRO_ENT, C.CEP_COB, C.CEP_ENT, "
         "C.CNPJ_COB, C.CNPJ_ENT, C.END_COB, C.END_ENT, C.FONE_COB, C.INSC_COB, C.INSC_ENT, C.EMAIL, "
         "C.OBS AS OBS_CLI, C.SUFRAMA, C.NUM_COB, C.BANCO, C.COD_ATVD, C.OBS_FINAN AS OBS_FINAN_CLI, C.NUM_ENT, "
         "C.COMP_ENT, CEP.CEP, CID.NOME_CID AS NOMCEP, CID.COD_EST AS ESTCEP, CIDC.NOME_CID AS NOMCEP_COB, "
         "CIDC.COD_EST AS ESTCEP_COB, CIDE.NOME_CID AS NOMCEP_ENT, CIDE.COD_EST AS ESTCEP_ENT, "
         "GC.DESCRICAO AS DES_GRUPO, SC.DESCRICAO AS DES_SITCLI, ATV.DESCRICAO AS DESC_ATVD, PA.NOME_PAIS, "
         "TS.DESCRICAO AS DESCSIT, COLP.DESCRICAO AS DESC_COLECAO_PEDIDO, P4.AGENDAMENTO, P4.OBSERVACAO2, "
         "R.NOME AS NOMEREP, R.CELULAR, "
         "TR.NOME AS NOMETRAN, TR.CONTATO, TR.TELEFONE AS TELTRAN, RD.NOME AS NOME_REDES, RD.CGC AS CNPJ_REDES, "
         "RD.INSCRICAO AS INSCRICAO_REDES, RD.ENDERECO AS ENDERECO_REDES, RD.BAIRRO AS BAIRRO_REDES, "
         "RD.CEP AS CEP_REDES, RD.TELEFONE AS TELEFONE_REDES, CIDR.COD_CID AS COD_CID_REDES, "
         "CIDR.NOME_CID AS CIDADE_REDES, CIDR.COD_EST AS UF_REDES, "
         "PR.CODIGO2, PR.PESO_TALHADO AS PESO_LIQ, PR.DESCRICAO, PR.DESCRICAO2, PR.IPI, PR.UNIDADE, "
         "PR.FORNECEDOR, PR.CUBAGEM, PR.COLECAO, PR.GRUPO AS GRUPO_PRO, PR.COMP1, PR.COMP2, PR.FICHA, "
         "PR.PESO AS PESO_BRUTO, PR.COMPRI, FO.NOME AS NOME_FOR, COL.DESCRICAO AS DES_COLECAO, "
         "GP.DESCRICAO AS DES_GRUPO_PRO, FP.DESCRICAO AS DESCFIS_PROD, "
         "M.IPI AS IPIMAT, M.DESCRICAO AS DESCMAT, M.UNIDADE AS UNIMAT, M.DESCRICAO2 AS DESCMAT2, "
         "M.PESO AS PESO_MAT, M.CUBAGEM AS CUBAGEM_MAT, M.PESO_LIQ AS PESO_LIQ_MAT, M.ESTAMPA, "
         "ES.DESCRICAO AS DESC_ESTAMPA, FM.DESCRICAO AS DESCFIS_MAT, "
         "CR.DESCRICAO AS DESCCOR, GCR.DESCRICAO AS DESC_GRUPO_COR, "
         "TP.DESC_PRODUTO AS DESC_PROD_TAB_PRECO, TP.GRUPO_COR AS TABPRE_GRUPO_COR, "
         "GTP.DESCRICAO AS TABPRE_DESC_GRUPO_COR, "
         "CX.DESCRICAO AS DESCCAIXA, CX.PESO, CX.CUBAGEM AS CUBAGEM_1, "
         "CAST(:USUARIO AS VARCHAR(60)) AS USUARIO, "
         "(SELECT MAX(B.BARRA) FROM " + T("PA_ITEN") + " B WHERE B.CODIGO = I.CODIGO AND B.COR = I.COR "
         "AND B.TAM = I.TAM) AS BARRA, "
         "(SELECT MAX(B.BARRACLI) FROM " + T("PA_ITEN") + " B WHERE B.CODIGO = I.CODIGO AND B.COR = I.COR "
         "AND B.TAM = I.TAM) AS BARRACLI, "
         "(SELECT MAX(CT.NOME) FROM " + T("CONTATO") + " CT WHERE CT.CODCLI = P.CODCLI) AS CONTATO_1, "
         "CAST(NULL AS VARCHAR(100)) AS LOCAL, "
         "(SELECT MAX(N.ALIQUOTA) FROM " + T("NATUREZA") + " N WHERE N.NATUREZA = C.NATUREZA) AS PERC_ICMS, "
         "(SELECT SUM((COALESCE(X.QTDE, 0) + COALESCE(X.QTDE_F, 0)) * X.PRECO) FROM " + T("PED_ITEN") +
         " X WHERE X.NUMERO = P.NUMERO) AS VAL_TOT_PED, "
         "CAST(NULL AS VARCHAR(100)) AS DESENHO, "
         "COALESCE(NULLIF((SELECT MAX(V.VALOR) FROM " + T("VALOR_MOEDA") + " V WHERE V.MOEDA = P.MOEDA "
         "AND V.DATA = :DIA), 0), 1) AS VALOR_MOEDA "
         "FROM " + T("PEDIDO") + " P "
         "LEFT JOIN " + T("PED_ITEN") + " I ON I.NUMERO = P.NUMERO "
         "LEFT JOIN " + T("ENTIDADE") + " C ON C.CODCLI = P.CODCLI "
         "LEFT JOIN " + T("CADCEP") + " CEP ON CEP.CEP = C.CEP "
         "LEFT JOIN " + T("CIDADE") + " CID ON CID.COD_CID = CEP.COD_CID "
         "LEFT JOIN " + T("CADCEP") + " CEPC ON CEPC.CEP = C.CEP_COB "
         "LEFT JOIN " + T("CIDADE") + " CIDC ON CIDC.COD_CID = CEPC.COD_CID "
         "LEFT JOIN " + T("CADCEP") + " CEPE ON CEPE.CEP = C.CEP_ENT "
         "LEFT JOIN " + T("CIDADE") + " CIDE ON CIDE.COD_CID = CEPE.COD_CID "
         "LEFT JOIN " + T("GRUPO_CLI") + " GC ON GC.CODIGO = C.GRUPO "
         "LEFT JOIN " + T("SITCLI") + " SC ON SC.CODIGO = C.SIT_CLI "
         "LEFT JOIN " + T("ATIVIDADE") + " ATV ON ATV.CODIGO = C.COD_ATVD "
         "LEFT JOIN " + T("PAIS") + " PA ON PA.COD_PAIS = C.COD_PAIS "
         "LEFT JOIN " + T("TABSIT") + " TS ON TS.CODIGO = P.SIT_DUP "
         "LEFT JOIN " + T("COLECAO") + " COLP ON COLP.CODIGO = P.COLECAO "
         "LEFT JOIN " + T("PEDIDO4") + " P4 ON P4.NUMERO = P.NUMERO "
         "LEFT JOIN " + T("REPRESEN") + " R ON R.CODREP = P.CODREP "
         "LEFT JOIN " + T("TABTRAN") + " TR ON TR.CODIGO = P.TAB_TRANS "
         "LEFT JOIN " + T("TABTRAN") + " RD ON RD.CODIGO = P.TAB_REDES "
         "LEFT JOIN " + T("CADCEP") + " CEPR ON CEPR.CEP = RD.CEP "
         "LEFT JOIN " + T("CIDADE") + " CIDR ON CIDR.COD_CID = CEPR.COD_CID "
         "LEFT JOIN " + T("PRODUTO") + " PR ON PR.CODIGO = I.CODIGO "
         "LEFT JOIN " + T("ENTIDADE") + " FO ON FO.CODCLI = PR.FORNECEDOR "
         "LEFT JOIN " + T("COLECAO") + " COL ON COL.CODIGO = PR.COLECAO "
         "LEFT JOIN " + T("GRUPO_PA") + " GP ON GP.CODIGO = PR.GRUPO "
         "LEFT JOIN " + T("TABFIS") + " FP ON FP.CODIGO = PR.CODFIS "
         "LEFT JOIN " + T("MATERIAL") + " M ON M.CODIGO = I.CODIGO "
         "LEFT JOIN " + T("ESTAMPA") + " ES ON ES.CODIGO = M.ESTAMPA "
         "LEFT JOIN " + T("TABFIS") + " FM ON FM.CODIGO = M.CODFIS "
         "LEFT JOIN " + T("CADCOR") + " CR ON CR.COR = I.COR "
         "LEFT JOIN " + T("GRUPO_COR") + " GCR ON GCR.CODIGO = CR.GRUPO" + tam + " " + tabPreco +
         " LEFT JOIN " + T("GRUPO_COR") + " GTP ON GTP.CODIGO = TP.GRUPO_COR "
         "LEFT JOIN " + T("CAIXA") + " CX ON CX.CODIGO = I.EMBALAGEM "
         "WHERE P.NUMERO = :NUM ORDER BY P.NUMERO, I.ORDEM";
}

double Numero(const Variant& v) {
  if (v.IsNull()) return 0;
  return StrToFloatDef(Trim(v.AsString()), 0);
}

}  // namespace

void TfmVenPedSimples::LigaRelatorios() {
  prReport->Title = "Emissão de Pedido";
  prTxReport->Title = "Relatorio TxtFatRazuru0";
  prReport->OnUnknownFunction = [this](TObject*, const String& f, const TprValues& p, int, Variant& v, bool& feito) {
    FuncaoRelatorio(false, f, p, v, feito);
  };
  prTxReport->OnUnknownFunction = [this](TObject*, const String& f, const TprValues& p, int, Variant& v, bool& feito) {
    FuncaoRelatorio(true, f, p, v, feito);
  };
}

void TfmVenPedSimples::BitBtn3Click(TObject*) { ImprimirPedido(txtNum_Ped->Text(), EdtTabPreco->Text()); }

void TfmVenPedSimples::BitBtn5Click(TObject*) {
  const bool linha = QryAcesso->Active() && !QryAcesso->IsEmpty();
  TField* tab = linha ? QryAcesso->FindField("TAB_PRE") : nullptr;
  ImprimirPedido(linha ? QryAcesso->FieldByName("NUMERO")->AsString() : String(), tab ? tab->AsString() : String());
}

void TfmVenPedSimples::ImprimirPedido(const String& numero, const String& tabPreco) {
  QryRel->Close();
  QryRel->SQL().SetText(SqlRel(*this));
  QryRel->ParamByName("NUM")->Value = Variant(numero);
  QryRel->ParamByName("REGIAO")->Value = Variant(tabPreco);
  QryRel->ParamByName("USUARIO")->Value = Variant(String(Funcoes::vUsuario));
  QryRel->ParamByName("DIA")->Value = Variant(DiaCotacao());
  QryRel->Open();

  if (TbImagens->FieldDefs().Count() == 0) {
    TbImagens->FieldDefs().Add("CODIGO", ftString, 20);
    TbImagens->FieldDefs().Add("IMAGEM", ftBlob, 0);
    TbImagens->CreateDataSet();
  }
  TbImagens->EmptyDataSet();
  for (QryRel->First(); !QryRel->Eof(); QryRel->Next()) {
    const String codigo = QryRel->FieldByName("CODIGO")->AsString();
    if (TbImagens->Locate("CODIGO", Variant(codigo))) continue;
    TbImagens->Append();
    TbImagens->FieldByName("CODIGO")->SetAsString(codigo);
    try {
      const String arquivo = Funcoes::BuscaArquivo(codigo, "", Funcoes::tpProduto);
      if (!arquivo.empty() && FileExists(arquivo))
        static_cast<TBlobField*>(TbImagens->FieldByName("IMAGEM"))->LoadFromFile(arquivo);
    } catch (...) {
    }
    TbImagens->Post();
  }
  QryRel->First();

  Abre(QryNota,
       "SELECT DISTINCT N.FATURA, N.DT_EMISSAO, N.DT_SAIDA, N.VALOR, N.DESCONTO, N.BASE_CALC, N.BASE_IPI, "
       "N.VAL_IPI, N.VAL_FRETE, N.VAL_SEGURO, N.CIF, N.NATUREZA, N.VAL_ICMS, N.VAL_PRODUTOS, N.DESPESAS, "
       "N.COBCLI, N.NOTA_DEV, N.SERIE, N.VAL_SUBST, N.BASE_SUBST, N.BAI_EST, N.VAL_PIS, N.VAL_COFINS, "
       "N.VAL_IMPORT, N.CHAVE_NFE FROM " + T("NOTA") + " N JOIN " + T("NOTAITEN") +
           " NI ON NI.FATURA = N.FATURA WHERE NI.PEDIDO = :NUM",
       numero);
  Abre(QryReceber, "SELECT * FROM " + T("RECEBER") + " WHERE PEDIDO = :NUM", numero);
  Abre(QryRep,
       "SELECT PC.NUMERO, PC.CODREP, R.NOME, PC.COM1, PC.COM2 FROM " + T("PED_COM") + " PC LEFT JOIN " +
           T("REPRESEN") + " R ON R.CODREP = PC.CODREP WHERE PC.NUMERO = :NUM",
       numero);
  Abre(QryAux,
       "SELECT USUARIO, DESCRICAO, DATA, HORA FROM LOG"
           " WHERE TELA = 'PEDIDO' AND OPERACAO = 'Inclusão' AND CHAVE = :NUM",
       numero);

  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPedidoSimples", this, "", true, false, "", "", false, false,
                           false);
}

void TfmVenPedSimples::FuncaoRelatorio(bool texto, const String& nome, const std::vector<Variant>& p, Variant& valor,
                                       bool& feito) {
  const String n = UpperCase(nome);
  auto arg = [&](size_t i) { return i < p.size() && !p[i].IsNull() ? p[i].AsString() : String(); };
  if (n == "DATASPAGAMENTO") {
    TDateTime base = 0;
    if (!p.empty() && !p[0].IsNull()) base = p[0].AsDateTime();
    valor = Variant(DatasPagamento(base, arg(1), int(Numero(p.size() > 2 ? p[2] : Variant()))));
  } else if (n == "FV") {
    const String v = Trim(arg(0));
    const int casas = std::max(0, int(Numero(p.size() > 1 ? p[1] : Variant())));
    valor = Variant(FormatFloat(",0." + String(size_t(casas), '0'), StrToFloatDef(v.empty() ? "0" : v, 0)));
  } else if (n == "STRTOFLOAT") {
    valor = Variant(StrToFloatDef(Trim(arg(0)), 0));
  } else if (n == "POS") {
    const String a = arg(0);
    const size_t i = a.empty() ? String::npos : arg(1).find(a);
    valor = Variant(i == String::npos ? 0 : int(i) + 1);
  } else if (n == "CHR1" && texto) {
    const unsigned c = unsigned(Numero(p.empty() ? Variant() : p[0])) & 0xFF;
    String ch;  // a byte code of the printer's code page, kept as its Latin-1 character
    if (c < 0x80) ch = String(1, char(c));
    else ch = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    valor = Variant(ch);
  } else {
    return;
  }
  feito = true;
}
