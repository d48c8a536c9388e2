// The generation run behind "&Gerar", the accounting-account look-up queries and the assessment
// records of block E.
#include <algorithm>
#include <memory>

#include "VXQuery.h"
#include "consulta_fluxo.h"
#include "apurix/efd_estrutura.h"
#include "frm_apurix.h"
#include "funcao.h"
#include "vcl/dialogs.h"
#include "vcl/eventloop.h"
#include "vcl/paths.h"

namespace apurix {

using namespace vcl;

namespace {
bool Contem(std::initializer_list<const char*> lista, const String& v) {
  return std::any_of(lista.begin(), lista.end(), [&](const char* s) { return v == s; });
}
String IEDe(const String& inscricao) {
  const String ie = LimpaTexto(inscricao);
  return UpperCase(Trim(ie)) == "ISENTO" ? String() : ie;
}
// A tax number in CPF when it has the 11 digits of one, in CNPJ otherwise.
void Documento(const String& numero, String& cnpj, String& cpf) {
  const String limpo = LimpaTexto(numero);
  (Length(limpo) == 11 ? cpf : cnpj) = limpo;
}
// "YYYYMM" of a date's month, moved by `meses`.
String AnoMes(TDateTime data, int meses) {
  int a, m, d;
  DecodeDate(data, a, m, d);
  int total = a * 12 + (m - 1) + meses;
  return IntToStr(total / 12) + PadLeft(IntToStr(total % 12 + 1), 2, U'0');
}
// A typed balance: empty is zero; otherwise a non-negative amount with a decimal comma.
bool LeSaldoDigitado(const String& texto, Currency& valor) {
  String t = Trim(texto);
  t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
  if (t.empty()) {
    valor = Currency();
    return true;
  }
  return TryStrToCurr(t, valor) && valor >= Currency();
}
// A currency value as an SQL numeric literal (point, four decimals).
String LiteralSql(Currency v) {
  const int64_t r = v.raw < 0 ? -v.raw : v.raw;
  return String(v.raw < 0 ? "-" : "") + std::to_string(r / 10000) + "." + PadLeft(IntToStr(r % 10000), 4, U'0');
}
}  // namespace

void TFrmApurix::Button1Click(TObject*) {
  arquivoGerado_ = false;
  slLocate2.clear();
  GravaLogSis(0, "");
  FArqLog = sCaminho + "/SPED_" + MesAno(dtEntFim->Date()) + "_Erros.txt";
  if (FileExists(FArqLog)) DeleteFile(FArqLog);

  if (Trim(EdtArq->Text()).empty()) {
    ShowMessage("Arquivo Inválido.");
    if (EdtArq->CanFocus()) SetActiveControl(EdtArq);
    return;
  }
  if (Trim(EdtLocal->Text()).empty()) {
    ShowMessage("Local Inválido.");
    if (EdtLocal->CanFocus()) SetActiveControl(EdtLocal);
    return;
  }

  for (TEdit* ed : {EdtSldICMS, EdtSldIPI}) {
    Currency v;
    if (!LeSaldoDigitado(ed->Text(), v)) {
      ShowMessage("Saldo credor anterior inválido.");
      if (ed->CanFocus()) SetActiveControl(ed);
      return;
    }
  }
  SldCredorICMS.reset();
  SldCredorIPI.reset();

  MudaCursor(true);
  Panel1->SetEnabled(false);
  Button1->SetEnabled(false);

  EmpPatAtual = Copy(CbEmpresa->Text(), 1, 4);
  CarregaContasContabeis();
  MontaSQL();
  bBxExpedicao = BuscaParametro("FAT", 60) == "N";
  sCodEmitente = BuscaValorTabela(*VXDatabase1, DBLocalECF("ENTIDADE"), "CNPJ", "CODCLI",
                                  AspasSimples(QryEmpresa->FieldByName("CNPJ_EMP")->AsString()));
  Abre(*Qry0150, {"SELECT E.CODCLI, E.NOME, E.COD_PAIS, E.CNPJ, E.INSCRICAO, ",
                  "E.SUFRAMA, E.ENDERECO, E.NUM_END, E.COMPLEMENTO, E.BAIRRO, ",
                  "E.TIPO AS TIPO_CLI, CIDADE.COD_CID AS CODMUN ", "FROM " + DBLocalECF("ENTIDADE") + " E ",
                  "LEFT JOIN " + DBLocalECF("CADCEP") + " CEP ON(E.CEP = CEP.CEP) ",
                  "LEFT JOIN " + DBLocalECF("CIDADE") + " CIDADE ON(CEP.COD_CID = CIDADE.COD_CID) ",
                  "WHERE E.CODCLI = " + AspasSimples(sCodEmitente)});

  ProgressBar2->SetMin(0);
  ProgressBar2->SetMax(QryNotaLinhas);
  ProgressBar2->SetPosition(0);
  ProgressBar2->Step = 1;
  FLstICMSDif.clear();

  // ---- block 0 header
  GravaLogSis(1, "Carregando os registros do Bloco 0000");
  TBloco_0& b0 = *SPED->Bloco_0();
  b0.Registro0001New()->IND_MOV = imComDados;
  {
    auto* r = b0.Registro0000New();
    const TDateTime ini = dtEntIni->Date(), fim = dtEntFim->Date();
    r->DT_INI = ini;
    r->DT_FIN = fim;
    r->COD_VER = fim > EncodeDate(2022, 12, 31) ? vlVersao116 : vlVersao115;
    r->COD_FIN = raOriginal;
    auto emp = [this](const char* c) { return QryEmpresa->FieldByName(c)->AsString(); };
    r->NOME = emp("EMP_NOME");
    Documento(emp("CNPJ_EMP"), r->CNPJ, r->CPF);
    r->UF = emp("ESTADO");
    r->IE = IEDe(emp("EMP_INSCRICAO"));
    r->COD_MUN = int(StrToIntDef(Trim(emp("EMP_CIDADE")), 0));
    r->IM.clear();
    r->SUFRAMA.clear();
    static const TEfdIndPerfil perfis[] = {pfPerfilA, pfPerfilB, pfPerfilC};
    r->IND_PERFIL = perfis[std::clamp(rgPerfil->ItemIndex(), 0, 2)];
    r->IND_ATIV = CbAtividade->ItemIndex() == 0 ? atIndustrial : atOutros;
    if (CbAtividade->ItemIndex() == 0) b0.Registro0002New()->CLAS_ESTAB_IND = Copy(cbCla_Industrial->Text(), 1, 2);
    auto* r5 = b0.Registro0005New();
    r5->FANTASIA = Trim(emp("EMP_NOME"));
    r5->CEP = emp("EMP_CEP");
    r5->ENDERECO = emp("EMP_ENDERECO");
    r5->NUM = emp("EMP_NUMERO");
    r5->COMPL.clear();
    r5->BAIRRO = emp("EMP_BAIRRO");
    r5->FONE = LimpaTexto(emp("EMP_TELEFONE"));
    r5->FAX = LimpaTexto(emp("EMP_FAX"));
    r5->EMAIL = emp("EMP_EMAIL");
  }
  {
    const String contador = EdtContador->Text().empty() ? BuscaParametro("FAT", 270) : EdtContador->Text();
    std::unique_ptr<TVXQuery> q(NovaConsulta());
    Abre(*q, {"SELECT *", "FROM " + DBLocalECF("ENTIDADE") + " ENTIDADE",
              "LEFT JOIN " + DBLocalECF("CADCEP") + " CADCEP ON (CADCEP.CEP = ENTIDADE.CEP)",
              "WHERE CODCLI = " + AspasSimples(contador)});
    if (q->IsEmpty()) {
      ShowMessage("Contador não cadastrado, verifique o parametro 270 do Faturamento.");
    } else {
      auto c = [&](const char* n) { return q->FieldByName(n)->AsString(); };
      auto* r = b0.Registro0100New();
      r->NOME = Trim(c("NOME"));
      Documento(c("CNPJ"), r->CNPJ, r->CPF);
      r->CRC = IEDe(c("INSCRICAO"));
      r->CEP = c("CEP");
      r->ENDERECO = c("ENDERECO");
      r->NUM = c("NUM_END");
      r->COMPL.clear();
      r->BAIRRO = c("BAIRRO");
      r->FONE = LimpaTexto(c("TELEFONE"));
      r->FAX = LimpaTexto(c("FAX"));
      r->EMAIL = c("EMAIL");
      r->COD_MUN = int(StrToIntDef(Trim(c("COD_CID")), 0));
    }
  }
  GravaLogSis(2, "Carregou os registros do Bloco 0000");

  // ---- documents
  if (CbC100->Checked() || CbC500->Checked() || CbD100->Checked() || CbD500->Checked()) {
    GravaLogSis(1, "Carregando os registros dos Blocos C,D e filhos");
    QryNotaLidas = 0;
    for (; !QryNota->Fim(); QryNota->Avanca(), ++QryNotaLidas) {
      try {
        NumeroNota = S("TP_EMI") != "0" ? S("NOTA") : Trim(Copy(S("NOTA"), 1, 6));
        const String modelo = S("ABREVI");
        if (CbC100->Checked() && Contem({"01", "1B", "04", "65", "55"}, modelo)) {
          SPED->Bloco_C()->RegistroC001New()->IND_MOV = imComDados;
          GravaC100();
        }
        if (CbC500->Checked() && Contem({"06", "28", "29"}, modelo)) {
          SPED->Bloco_C()->RegistroC001New()->IND_MOV = imComDados;
          GravaC500();
        }
        if (CbD100->Checked() && Contem({"07", "08", "57", "67", "10"}, modelo)) {
          SPED->Bloco_D()->RegistroD001New()->IND_MOV = imComDados;
          GravaD100();
        }
        if (CbD500->Checked() && Contem({"21", "22"}, modelo)) {
          SPED->Bloco_D()->RegistroD001New()->IND_MOV = imComDados;
          GravaD500();
        }
      } catch (const std::exception& e) {
        GravaLogErro("Inconsistência encontrada na Nota: " + S("NOTA") + " Produto: " + S("CODIGO") + "\r\n" +
                     e.what());
        MudaCursor(false);
      }
      vcl::ProcessMessages();
      ProgressBar2->StepIt();
    }
    GravaLogSis(2, "Carregou os registros dos Blocos C,D e filhos");
  }

  // The block fillers of the ticked boxes, each between its two progress lines.
  auto etapa = [this](bool marcada, const char* carregando, const char* carregou, void (TFrmApurix::*preenche)()) {
    if (!marcada) return;
    GravaLogSis(1, carregando);
    (this->*preenche)();
    GravaLogSis(2, carregou);
  };
  etapa(CbE100->Checked(), "Carregando os registros do Bloco E100 e filhos", "Carregou os registros do Bloco E100 e filhos",
        &TFrmApurix::GravaApuracaoICMS);
  etapa(CbE500->Checked(), "Carregando os registros do Bloco E500", "Carregou os registros do Bloco E500",
        &TFrmApurix::GravaApuracaoIPI);
  etapa(CbK100E->Checked() || cbK100C->Checked(), "Carregando os registros do Bloco K e filhos",
        "Carregou os registros do Bloco K e filhos", &TFrmApurix::GravaBloco_K);
  etapa(CbC400->Checked(), "Carregando os registros Bloco do C400 e filhos", "Carregou os registros Bloco do C400 e filhos",
        &TFrmApurix::GeraCupomFiscal);
  etapa(CbInv->Checked(), "Carregando os registros do Bloco H e filhos", "Carregou os registros do Bloco H e filhos",
        &TFrmApurix::BuscaInventario);
  etapa(Cb1600->Checked(), "Carregando os registros do Bloco 1600", "Carregou os registros do Bloco 1600",
        &TFrmApurix::Grava1600);
  etapa(Cb1601->Checked(), "Carregando os registros do Bloco 1601", "Carregou os registros do Bloco 1601",
        &TFrmApurix::Grava1601);

  GravaLogSis(1, "Carregando os registros do Bloco 1001");
  SPED->Bloco_1()->Registro1001New()->IND_MOV = imComDados;
  {
    auto* r = SPED->Bloco_1()->Registro1010New();
    for (String* s : {&r->IND_EXP, &r->IND_CCRF, &r->IND_COMB, &r->IND_USINA, &r->IND_VA, &r->IND_EE, &r->IND_FORM,
                      &r->IND_AER, &r->IND_GIAF1, &r->IND_GIAF3, &r->IND_GIAF4, &r->IND_REST_RESSARC_COMPL_ICMS})
      *s = "N";
    r->IND_CART = bTemCartao ? "S" : "N";
  }
  GravaLogSis(2, "Carregando os registros do Bloco 1001");

  SPED->DT_INI(dtEntIni->Date());
  SPED->DT_FIN(dtEntFim->Date());
  SPED->Arquivo(EdtLocal->Text() + "/" + EdtArq->Text());
  SPED->IniciaGeracao();
  SPED->WriteBloco_9();
  QryEmpresa->Close();
  SPED->LinhasBuffer(100);
  SPED->SaveFileTXT();
  GravaSaldosCredores();

  GravaLogSis(1, "Conferindo o arquivo");
  ConfereArquivo();
  // The structural checker: registers, hierarchy, counts and the cross-references of block 0.
  try {
    for (const auto& m : EfdVerificaArquivo(EdtLocal->Text() + "/" + EdtArq->Text()))
      GravaLogErro("Estrutura do arquivo: " + m);
  } catch (const std::exception&) {
  }
  GravaLogSis(2, "Conferiu o arquivo");

  GravaLogSis(3, "");
  MudaCursor(false);
  FLstICMSDif.clear();
  slLocate2.clear();
  arquivoGerado_ = true;
  ShowMessage("Arquivo Gerado.");
  Close();
}

void TFrmApurix::CarregaContasContabeis() {
  const String natConta = DBLocalECF("NAT_CONTA"), contaCont = DBLocalECF("CONTA_CONT");
  Abre(*QryCtaNatureza,
       {"SELECT MAX(CONTA_CONTC.CODIGO) AS CONTAC, MAX(CONTA_CONTD.CODIGO) AS CONTAD, NAT_CONTA.CODIGO FROM " +
            natConta + " NAT_CONTA",
        "LEFT JOIN " + contaCont +
            " CONTA_CONTC ON (NAT_CONTA.CONTA_C = CONTA_CONTC.CODIGO AND CONTA_CONTC.CT_RESULT = 'S' AND "
            "CONTA_CONTC.CONTA2 <> '')",
        "LEFT JOIN " + contaCont +
            " CONTA_CONTD ON (NAT_CONTA.CONTA_D = CONTA_CONTD.CODIGO AND CONTA_CONTD.CT_RESULT = 'S' AND "
            "CONTA_CONTD.CONTA2 <> '')",
        "WHERE 1=1", "GROUP BY NAT_CONTA.CODIGO"});
  QryCtaContabil->Close();
  if (BuscaParametro("FIN", 40) == "S")
    Abre(*QryCtaContabil,
         {"SELECT CONTABIL.NUMERO,CONTABIL.CODCLI, MAX(CONTA_CONTC.CODIGO) AS CONTAC, MAX(CONTA_CONTD.CODIGO) AS "
          "CONTAD FROM " +
              DBLocalECF("CONTABIL") + " CONTABIL",
          "LEFT JOIN " + contaCont +
              " CONTA_CONTC ON (CONTABIL.CONTA_C = CONTA_CONTC.CODIGO and CONTA_CONTC.CT_RESULT = 'S' AND "
              "CONTA_CONTC.CONTA2 <> '')",
          "LEFT JOIN " + contaCont +
              " CONTA_CONTD ON (CONTABIL.CONTA_D = CONTA_CONTD.CODIGO and CONTA_CONTD.CT_RESULT = 'S' AND "
              "CONTA_CONTD.CONTA2 <> '')",
          "WHERE 1=1", "GROUP BY CONTABIL.NUMERO,CONTABIL.CODCLI"});
}

// ---------------------------------------------------------------- assessment of ICMS and IPI

void TFrmApurix::ApuracaoICMS_E100(Currency VL_TOT_DEBITOS, Currency VL_TOT_CREDITOS, Currency VL_AJ_DEBITOS,
                                   Currency VL_AJ_CREDITOS) {
  VlTotDebitos += VL_TOT_DEBITOS;
  VlTotCreditos += VL_TOT_CREDITOS;
  VlAjDebitos += VL_AJ_DEBITOS;
  VlAjCreditos += VL_AJ_CREDITOS;
}

void TFrmApurix::ApuracaoIPI_E500(Currency VL_DEB_IPI, Currency VL_CRED_IPI) {
  VlDebIPI += VL_DEB_IPI;
  VlCredIPI += VL_CRED_IPI;
}

String TFrmApurix::BuscaTotalNotaE500(const String& sCFOP, const String& sCST, double vVl_Cont_IPI,
                                      double vVl_Bc_IPI, double vVl_IPI) {
  if (sCFOP.empty() || sCST.empty()) return {};
  for (auto& r : TbE510)
    if (r.CFOP == sCFOP && r.CST_IPI == sCST) {
      r.VL_CONT_IPI += vVl_Cont_IPI;
      r.VL_BC_IPI += vVl_Bc_IPI;
      r.VL_IPI += vVl_IPI;
      return {};
    }
  TbE510.push_back({Copy(sCFOP, 1, 8), Copy(sCST, 1, 3), vVl_Cont_IPI, vVl_Bc_IPI, vVl_IPI});
  return {};
}

void TFrmApurix::GravaApuracaoICMS() {
  TBloco_E& e = *SPED->Bloco_E();
  e.RegistroE001New()->IND_MOV = imComDados;
  auto* e100 = e.RegistroE100New();
  e100->DT_INI = dtEntIni->Date();
  e100->DT_FIN = dtEntFim->Date();
  // The credit balance of the month before is one more credit; a negative result is the balance
  // carried to the next month.
  const Currency anterior = SaldoCredorAnterior("SLD_ICMS", *EdtSldICMS);
  const Currency saldo = (VlTotDebitos + VlAjDebitos) - (VlTotCreditos + VlAjCreditos + anterior);
  const Currency devido = saldo > Currency() ? saldo : Currency();
  auto* e110 = e.RegistroE110New();
  e110->VL_TOT_DEBITOS = VlTotDebitos;
  e110->VL_AJ_DEBITOS = VlAjDebitos;
  e110->VL_TOT_CREDITOS = VlTotCreditos;
  e110->VL_AJ_CREDITOS = VlAjCreditos;
  e110->VL_SLD_CREDOR_ANT = anterior;
  e110->VL_SLD_APURADO = devido;
  e110->VL_ICMS_RECOLHER = devido;
  e110->VL_SLD_CREDOR_TRANSPORTAR = saldo < Currency() ? Currency() - saldo : Currency();
  SldCredorICMS = e110->VL_SLD_CREDOR_TRANSPORTAR;
  if (saldo > Currency()) {
    auto* e116 = e.RegistroE116New();
    e116->COD_OR = "000";
    e116->VL_OR = saldo;
    e116->DT_VCTO = ProximoDiaUtil(10, true, true, dtEntFim->Date());
    e116->COD_REC = "144910014";
    e116->IND_PROC = opNenhum;
    int a, m, d;
    DecodeDate(dtEntFim->Date(), a, m, d);
    e116->MES_REF = PadLeft(IntToStr(m), 2, U'0') + IntToStr(a);
  }
}

void TFrmApurix::GravaApuracaoIPI() {
  TBloco_E& e = *SPED->Bloco_E();
  e.RegistroE001New()->IND_MOV = imComDados;
  auto* e500 = e.RegistroE500New();
  e500->DT_INI = dtEntIni->Date();
  e500->DT_FIN = dtEntFim->Date();
  e500->IND_APUR = iaMensal;
  for (const auto& r : TbE510) {
    auto* e510 = e.RegistroE510New();
    e510->CFOP = r.CFOP;
    e510->CST_IPI = r.CST_IPI;
    e510->VL_CONT_IPI = Currency(r.VL_CONT_IPI);
    e510->VL_BC_IPI = Currency(r.VL_BC_IPI);
    e510->VL_IPI = Currency(r.VL_IPI);
  }
  auto* e520 = e.RegistroE520New();
  e520->VL_SD_ANT_IPI = SaldoCredorAnterior("SLD_IPI", *EdtSldIPI);
  e520->VL_DEB_IPI = VlDebIPI;
  e520->VL_CRED_IPI = VlCredIPI;
  const Currency credor = VlCredIPI + e520->VL_SD_ANT_IPI - VlDebIPI;
  if (credor >= Currency()) {
    e520->VL_SC_IPI = credor;
  } else {
    e520->VL_SD_IPI = Currency() - credor;
  }
  SldCredorIPI = e520->VL_SC_IPI;
}


Currency TFrmApurix::SaldoCredorAnterior(const char* coluna, const TEdit& digitado) {
  if (VXDatabase1->Connected()) {
    std::unique_ptr<TVXQuery> q(NovaConsulta());
    Abre(*q, {String("SELECT ") + coluna + " FROM SPED_SALDO", "WHERE EMPRESA = " + AspasSimples(GetEmpPat()),
              "AND MES = " + AspasSimples(AnoMes(dtEntIni->Date(), -1))});
    if (!q->IsEmpty() && !q->FieldByName(coluna)->IsNull()) return Currency(q->FieldByName(coluna)->AsFloat());
  }
  Currency valor;
  LeSaldoDigitado(digitado.Text(), valor);
  return valor;
}

void TFrmApurix::GravaSaldosCredores() {
  if ((!SldCredorICMS && !SldCredorIPI) || !VXDatabase1->Connected()) return;
  auto valor = [](const std::optional<Currency>& v) { return v ? LiteralSql(*v) : String("NULL"); };
  const String empresa = AspasSimples(GetEmpPat()), mes = AspasSimples(AnoMes(dtEntIni->Date(), 0));
  TVXOperacao op(*VXDatabase1);
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  Abre(*q, {"DELETE FROM SPED_SALDO", "WHERE EMPRESA = " + empresa, "AND MES = " + mes});
  Abre(*q, {"INSERT INTO SPED_SALDO (EMPRESA, MES, SLD_ICMS, SLD_IPI)",
            "VALUES (" + empresa + ", " + mes + ", " + valor(SldCredorICMS) + ", " + valor(SldCredorIPI) + ")"});
  VXDatabase1->Commit();
}

}  // namespace apurix
