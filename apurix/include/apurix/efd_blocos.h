// Layout enumerations and codes of the EFD ICMS/IPI file, the opening-register base,
// the writers' exceptions and the owning record list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "apurix/efd_txt.h"

namespace apurix {

class EEfdSPEDException : public vcl::Exception {
public:
  using Exception::Exception;
};
class EEfdApurixException : public EEfdSPEDException {
public:
  using EEfdSPEDException::EEfdSPEDException;
};
// Reading the last element of an empty list, or any index outside it.
class EEfdListError : public vcl::EOutOfRange {
public:
  using EOutOfRange::EOutOfRange;
};

// Owning list of records: New appends, Items reads and replaces, Clear frees. Most records own
// several child lists that stay empty, so an empty list holds no vector (one pointer per list).
template <class T>
class TEfdLista {
  using Itens = std::vector<std::unique_ptr<T>>;

public:
  template <class... A>
  T* New(A&&... a) {
    if (!itens_) itens_ = std::make_unique<Itens>();
    itens_->push_back(std::make_unique<T>(std::forward<A>(a)...));
    return itens_->back().get();
  }
  int Count() const { return itens_ ? int(itens_->size()) : 0; }
  T* Items(int i) const {
    if (i < 0 || i >= Count())
      throw EEfdListError("Índice da lista fora dos limites (" + std::to_string(i) + ")");
    return (*itens_)[size_t(i)].get();
  }
  void Items(int i, std::unique_ptr<T> v) {
    Items(i);
    (*itens_)[size_t(i)] = std::move(v);
  }
  T* operator[](int i) const { return Items(i); }
  T* Last() const { return Items(Count() - 1); }
  void Clear() { itens_.reset(); }
  // Drops the items for which fora(item) is true; answers how many.
  template <class P>
  int RemoveSe(P fora) {
    if (!itens_) return 0;
    const auto n = itens_->size();
    std::erase_if(*itens_, [&](const std::unique_ptr<T>& i) { return fora(*i); });
    return int(n - itens_->size());
  }
  auto begin() const { return Lista().begin(); }
  auto end() const { return Lista().end(); }

private:
  const Itens& Lista() const {
    static const Itens vazia;
    return itens_ ? *itens_ : vazia;
  }
  std::unique_ptr<Itens> itens_;
};

// ---- enumerations; the ordinal is part of the data model
enum TEfdIndMov : uint8_t { imComDados, imSemDados };
enum TEfdVersaoLeiauteApurix : uint8_t {
  vlVersao100, vlVersao101, vlVersao102, vlVersao103, vlVersao104, vlVersao105, vlVersao106, vlVersao107,
  vlVersao108, vlVersao109, vlVersao110, vlVersao111, vlVersao112, vlVersao113, vlVersao114, vlVersao115,
  vlVersao116
};
enum TEfdCodFin : uint8_t { raOriginal, raSubstituto };
enum TEfdIndAtiv : uint8_t { atIndustrial, atOutros };
enum TEfdIndOper : uint8_t { tpEntradaAquisicao, tpSaidaPrestacao };
enum TEfdIndEmit : uint8_t { edEmissaoPropria, edTerceiros };
enum TEfdIndOperST : uint8_t { toCombustiveisLubrificantes, toLeasingVeiculos };
enum TEfdDoctoArrecada : uint8_t { daEstadualArrecadacao, daGNRE };
enum TEfdDoctoImporta : uint8_t { diImportacao, diSimplificadaImport };
enum TEfdIndMovFisica : uint8_t { mfSim, mfNao };
enum TEfdTipoBaseMedicamento : uint8_t {
  bmCalcTabeladoSugerido, bmCalMargemAgregado, bmCalListNegativa, bmCalListaPositiva, bmCalListNeutra
};
enum TEfdTipoProduto : uint8_t { tpSimilar, tpGenerico, tpMarca };
enum TEfdTipoArmaFogo : uint8_t { tafPermitido, tafRestrito };
enum TEfdIndRec : uint8_t { trPropria, trTerceiro };
enum TEfdTipoVeiculo : uint8_t { tvEmbarcacao, tvEmpuradorRebocador };
enum TEfdTipoNavegacao : uint8_t { tnInterior, tnCabotagem };
enum TEfdNaturezaFrete : uint8_t { nfNegociavel, nfNaoNegociavel };
enum TEfdTipoFaturamentoDocumentoEletronico : uint8_t {
  tfdeFaturamentoNormal, tfdeFaturamentoCentralizado, tfdeCofaturamento
};
enum TEfdIndicadorFormaPagto : uint8_t { fpgPrePago, fpgPosPago };
enum TEfdMovimentoST : uint8_t { mstSemOperacaoST, mstComOperacaoST };
enum TEfdMovimentoDIFAL : uint8_t { mDifalSemOperacaoICMS, mDifalComOperacaoICMS };
enum TEfdApuracaoIPI : uint8_t { iaMensal, iaDecendial, iaNenhum };
enum TEfdTipoAjuste : uint8_t { ajDebito, ajCredito };
enum TEfdIndProp : uint8_t { piInformante, piInformanteNoTerceiro, piTerceiroNoInformante };
enum TEfdIndTipoLeiaute : uint8_t { itlSimplificado, itlCompleto, itlRestritoSaldoEstoque };
enum TEfdIndEstoque : uint8_t {
  estPropInformantePoder, estPropInformanteTerceiros, estPropTerceirosInformante
};
enum TEfdTipoDocto : uint8_t {
  docDeclaracaoExportacao, docDeclaracaoSimplesExportacao, docDeclaracaoUnicaExportacao
};
enum TEfdExportacao : uint8_t { exDireta, exIndireta };
enum TEfdMedicao : uint8_t { medAnalogico, medDigital };

enum TEfdIndPerfil : uint8_t { pfPerfilA, pfPerfilB, pfPerfilC, pfPerfilD, pfNenhum };
enum TEfdTipoItem : uint8_t {
  tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado, tiSubproduto,
  tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos, tiOutrosInsumos, tiOutras
};
enum TEfdCodSit : uint8_t {
  sdRegular, sdExtempRegular, sdCancelado, sdCanceladoExtemp, sdDoctoDenegado, sdDoctoNumInutilizada,
  sdFiscalCompl, sdExtempCompl, sdRegimeEspecNEsp
};
enum TEfdIndPgto : uint8_t { tpVista, tpPrazo, tpOutros, tpSemPagamento, tpNenhum };
enum TEfdIndFrt : uint8_t {
  tfPorContaEmitente, tfPorContaDestinatario, tfPorContaTerceiros, tfProprioPorContaRemetente,
  tfProprioPorContaDestinatario, tfSemCobrancaFrete, tfNenhum
};
enum TEfdTipoFreteRedespacho : uint8_t { frSemRedespacho, frPorContaEmitente, frPorContaDestinatario, frOutros, frNenhum };
enum TEfdOrigemProcesso : uint8_t { opSefaz, opJusticaFederal, opJusticaEstadual, opSecexRFB, opOutros, opNenhum };
enum TEfdTipoTransporte : uint8_t {
  ttRodoviario, ttFerroviario, ttRodoFerroviario, ttAquaviario, ttDutoviario, ttAereo, ttOutros
};
enum TEfdIndVeicOper : uint8_t { tovVozuvPConcess, tovFaturaDireta, tovVozuvDireta, tovVozuvDConcess, tovVozuvOutros };
enum TEfdTipoTitulo : uint8_t { tcDuplicata, tcCheque, tcPromissoria, tcRecibo, tcOutros };
enum TEfdTipoTarifa : uint8_t { tipExp, tipEnc, tipCI, tipOutra };
enum TEfdTpAssinante : uint8_t {
  assNenhum, assComercialIndustrial, assPodrPublico, assResidencial, assPublico, assSemiPublico, assOutros
};
enum TEfdIndReceita : uint8_t {
  recServicoPrestado, recCobrancaDebitos, recVozuvMerc, recServicoPrePago, recOutrasProprias,
  recTerceiroCoFaturamento, recTerceiroOutras
};
enum TEfdServicoPrestado : uint8_t {
  spTelefonia, spComunicacaoDados, spTVAssinatura, spAcessoInternet, spMultimidia, spOutros
};
enum TEfdOrigemDocto : uint8_t { odPorcessoJudicial, odProcessoAdminist, odPerDcomp, odDocumentoFiscal, odOutros };
enum TEfdMovimentoBens : uint8_t { mbcSI, mbcIM, mbcIA, mbcCI, mbcMC, mbcBA, mbcAT, mbcPE, mbcOT };
enum TEfdMotInv : uint8_t {
  miFinalPeriodo, miMudancaTributacao, miBaixaCadastral, miRegimePagamento, miDeterminacaoFiscos,
  miControleMercadoriaSujeitaST
};
enum TEfdConhecEmbarque : uint8_t {
  ceAWB, ceMAWB, ceHAWB, ceCOMAT, ceRExpressas, ceEtiqREspressas, ceHrExpressas, ceAV7, ceBL, ceMBL, ceHBL,
  ceCTR, ceDSIC, ceComatBL, ceRWB, ceHRWB, ceTifDta, ceCP2, ceNaoIATA, ceMNaoIATA, ceHNaoIATA, ceCOutros
};
enum TEfdClasseConsumo : uint8_t {
  ccComercial, ccConsumoProprio, ccIluminacaoPublica, ccIndustrial, ccPoderPublico, ccResidencial, ccRural,
  ccServicoPublico
};
enum TEfdTpLigacao : uint8_t { tlNenhum, tlMonofasico, tlBifasico, tlTrifasico };
enum TEfdGrupoTensao : uint8_t {
  gtNenhum, gtA1, gtA2, gtA3, gtA3a, gtA4, gtAS, gtB107, gtB108, gtB209, gtB2Rural, gtB2Irrigacao, gtB3,
  gtB4a, gtB4b
};
enum TEfdDispositivo : uint8_t { cdaFormSeguranca, cdaFSDA, cdaNFe, cdaFormContinuo, cdaBlocos, cdaJogosSoltos };
enum TEfdIndicadorDeducao : uint8_t { tidCompensacaoISS, tidBeneficioFiscal, tidDecisaoAdministrativa, tidOutros };
enum TEfdIndicadorProcesso : uint8_t { tipSefin, tipJusticaFederal, tipJusticaEstadual, tipOutros };
enum TEfdIndicadorObrigacao : uint8_t { tioISSProprio, tioISSSubstituto, tioISSUniprofissionais };
enum TEfdFinalidadeEmissaoDocumentoEletronico : uint8_t {
  fedcNaoDefinida, fedcNormal, fedcSubstituicao, fedcNormalComAjuste
};
enum TEfdIndicadorDestinatarioAcessante : uint8_t {
  iedaContribuinteICMS, iedaContribuinteIsentoInscricaoCadastroICMS, iedaNaoContribuinte
};
enum TEfdFinEmissaoFaturaEletronica : uint8_t { ffcNaoDefinida, ffcNormal, ffcSubstituicao, ffcAjuste };
// C176 reimbursement motive: ordinal 0 has no code, 1..6 and 9 their digit, 7 and 8 none.
enum TMotivoRessarcimentoC176 : uint8_t {
  mrNenhum, mrMotivo1, mrMotivo2, mrMotivo3, mrMotivo4, mrMotivo5, mrMotivo6, mrMotivo7, mrMotivo8, mrMotivo9
};

// Base of every opening register (0001, B001, C001, ... 9001).
class TOpenBlocos : public TEfdRegistro {
public:
  TEfdIndMov IND_MOV = imSemDados;
};

// ---- text helpers of the block writers
String ConverteTexto(const String& ATexto);               // the text unchanged
bool EhSomenteDigitos(std::string_view ATexto);           // not empty, only "0".."9"
String RemoveSeparadores(std::string_view ATexto);        // without blanks and ( ) , - . /

// ---- conversions
String VersaoLeiauteToStr(int AValue);
String IndPerfilToStr(int AValue);
String CodSitToStr(TEfdCodSit AValue);
String GrupoTensaoToStr(TEfdGrupoTensao AValue);
String IndOperToStr(TEfdIndOper AValue);
String IndPrePagoToStr(TEfdIndicadorFormaPagto AValue);
String TipoFaturamentoToStr(TEfdTipoFaturamentoDocumentoEletronico AValue);
String IndEmitMaisUmToStr(TEfdIndEmit AValue);
String MovimentoBensToStr(TEfdMovimentoBens AValue);
String FinEmissaoFaturaToStr(int AValue);
String MotivoRessarcimentoToStr(TMotivoRessarcimentoC176 AValue);
String IndDeducaoToStr(TEfdIndicadorDeducao AValue);
String IndProcessoToStr(TEfdIndicadorProcesso AValue);
String IndObrigacaoToStr(TEfdIndicadorObrigacao AValue);
int TpLigacaoToInt(TEfdTpLigacao AValue);
String FinalidadeEmissaoToStr(int AValue);
int IndDestinatarioToInt(int AValue);
String CstPisToStr(int AIndex);
String CstCofinsToStr(int AIndex);
String CstIpiToStr(int AIndex);
String TipoItemToStr(TEfdTipoItem AValue);
// Freight and payment codes by period start (C100 and D100 tables differ).
String IndFrtC100ToStr(TEfdIndFrt AValue, TDateTime DT_INI);
String IndFrtD100ToStr(TEfdIndFrt AValue, TDateTime DT_INI);
String IndPgtoToStr(TEfdIndPgto AValue, TDateTime DT_INI);

}  // namespace apurix
