// The EFD ICMS/IPI writer component: settings, the blocks in layout order and one generation.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "apurix/bloco_0.h"
#include "apurix/bloco_9.h"
#include "apurix/bloco_b.h"
#include "apurix/bloco_1.h"
#include "apurix/bloco_c.h"
#include "apurix/bloco_d.h"
#include "apurix/bloco_e.h"
#include "apurix/bloco_g.h"
#include "apurix/bloco_h.h"
#include "apurix/bloco_k.h"
#include "vcl/classes.h"

namespace apurix {

class TEfdComponent : public vcl::TComponent {
public:
  using TComponent::TComponent;
};

// Block 0 line hooks, published by the component; setting one also sets the block's.
class TEventsBloco_0 : public vcl::TComponent {
public:
  TEventsBloco_0(vcl::TComponent* AOwner, TBloco_0* ABloco);
  ~TEventsBloco_0() override { FOwner = nullptr; }
  vcl::TComponent* FOwner;
#define EFD_EVENTO_0(N)                                                          \
  const TWriteRegistroEvent& N() const { return N##_; }                          \
  void N(TWriteRegistroEvent e) { N##_ = e; if (bloco_) bloco_->N = std::move(e); }
  EFD_EVENTO_0(OnBeforeWriteRegistro0000) EFD_EVENTO_0(OnBeforeWriteRegistro0200)
  EFD_EVENTO_0(OnBeforeWriteRegistro0206) EFD_EVENTO_0(OnBeforeWriteRegistro0500)
  EFD_EVENTO_0(OnBeforeWriteRegistro0600) EFD_EVENTO_0(OnBeforeWriteRegistro0990)
  EFD_EVENTO_0(OnWriteRegistro0000) EFD_EVENTO_0(OnWriteRegistro0200) EFD_EVENTO_0(OnWriteRegistro0206)
  EFD_EVENTO_0(OnWriteRegistro0500) EFD_EVENTO_0(OnWriteRegistro0600) EFD_EVENTO_0(OnWriteRegistro0990)
  EFD_EVENTO_0(OnAfterWriteRegistro0000) EFD_EVENTO_0(OnAfterWriteRegistro0200)
  EFD_EVENTO_0(OnAfterWriteRegistro0206) EFD_EVENTO_0(OnAfterWriteRegistro0500)
  EFD_EVENTO_0(OnAfterWriteRegistro0600) EFD_EVENTO_0(OnAfterWriteRegistro0990)
#undef EFD_EVENTO_0
private:
  TBloco_0* bloco_;
  TWriteRegistroEvent OnBeforeWriteRegistro0000_, OnBeforeWriteRegistro0200_, OnBeforeWriteRegistro0206_,
      OnBeforeWriteRegistro0500_, OnBeforeWriteRegistro0600_, OnBeforeWriteRegistro0990_, OnWriteRegistro0000_,
      OnWriteRegistro0200_, OnWriteRegistro0206_, OnWriteRegistro0500_, OnWriteRegistro0600_, OnWriteRegistro0990_,
      OnAfterWriteRegistro0000_, OnAfterWriteRegistro0200_, OnAfterWriteRegistro0206_, OnAfterWriteRegistro0500_,
      OnAfterWriteRegistro0600_, OnAfterWriteRegistro0990_;
};
class TEventsBloco_B : public vcl::TComponent {
public:
  explicit TEventsBloco_B(vcl::TComponent* AOwner) : TComponent(AOwner), FOwner(AOwner) {}
  ~TEventsBloco_B() override { FOwner = nullptr; }
  vcl::TComponent* FOwner;
};

class TEfdApurix : public TEfdComponent, public IEfdDonoBlocoC {
public:
  explicit TEfdApurix(vcl::TComponent* AOwner = nullptr);
  ~TEfdApurix() override;

  // ---- settings
  const String& Path() const { return path_; }
  void Path(const String& v);
  const String& Arquivo() const { return arquivo_; }
  void Arquivo(const String& v);
  int LinhasBuffer() const { return txt_->LinhasBuffer(); }
  void LinhasBuffer(int v) { txt_->LinhasBuffer(v); }
  const String& Delimitador() const { return delimitador_; }
  void Delimitador(const String& v);
  bool ReplaceDelimitador() const { return replaceDelimitador_; }
  void ReplaceDelimitador(bool v);
  bool TrimString() const { return trimString_; }
  void TrimString(bool v);
  const String& CurMascara() const { return curMascara_; }
  void CurMascara(const String& v);
  const TErrorEvent& OnError() const { return onError_; }
  void OnError(TErrorEvent v);
  TDateTime DT_INI() const { return dtIni_; }
  void DT_INI(TDateTime v);
  TDateTime DT_FIN() const { return dtFin_; }
  void DT_FIN(TDateTime v);
  std::vector<String>& Conteudo() { return txt_->Conteudo; }
  bool Inicializado() const { return inicializado_; }

  // ---- blocks and sub-components
  TBloco_0* Bloco_0() const { return bloco0_.get(); }
  TBloco_B* Bloco_B() const { return blocoB_.get(); }
  TBloco_C* Bloco_C() const { return blocoC_.get(); }
  TBloco_D* Bloco_D() const { return blocoD_.get(); }
  TBloco_E* Bloco_E() const { return blocoE_.get(); }
  TBloco_G* Bloco_G() const { return blocoG_.get(); }
  TBloco_H* Bloco_H() const { return blocoH_.get(); }
  TBloco_K* Bloco_K() const { return blocoK_.get(); }
  TBloco_1* Bloco_1() const { return bloco1_.get(); }
  TEventsBloco_D* EventsBloco_D() const { return eventosD_; }
  TEventsBloco_E* EventsBloco_E() const { return eventosE_; }
  TBloco_9* Bloco_9() const { return bloco9_.get(); }
  TEventsBloco_0* EventsBloco_0() const { return eventos0_; }
  TEventsBloco_B* EventsBloco_B() const { return eventosB_; }
  TEventsBloco_C* EventsBloco_C() const { return eventosC_; }
  TChecksBloco_C* ChecksBloco_C() const { return checksC_; }
  TEventsBloco_C* EventosBlocoC() const override { return eventosC_; }
  TChecksBloco_C* ChecagensBlocoC() const override { return checksC_; }

  // ---- generation
  void IniciaGeracao();
  void CancelaGeracao();
  void SaveFileTXT();
  void WriteBloco_0();
  void WriteBloco_B();
  void WriteBloco_C(bool FechaBloco);
  void WriteBloco_D();
  void WriteBloco_E();
  void WriteBloco_G();
  void WriteBloco_H();
  void WriteBloco_K();
  void WriteBloco_1();
  void WriteBloco_9();

private:
  std::vector<TEfdSPED*> Blocos() const;  // layout order 0, B, C, D, E, G, H, K, 1, 9
  void Entrada(const String& reg, int qtd);
  void Contagem(const String& reg, int qtd) { if (qtd > 0) Entrada(reg, qtd); }
  void Termina(TEfdSPED& b);
  void LimpaTodos();

  std::unique_ptr<TEfdTXTClass> txt_;
  std::unique_ptr<TBloco_0> bloco0_;
  std::unique_ptr<TBloco_1> bloco1_;
  std::unique_ptr<TBloco_B> blocoB_;
  std::unique_ptr<TBloco_C> blocoC_;
  std::unique_ptr<TBloco_D> blocoD_;
  std::unique_ptr<TBloco_E> blocoE_;
  std::unique_ptr<TBloco_G> blocoG_;
  std::unique_ptr<TBloco_H> blocoH_;
  std::unique_ptr<TBloco_K> blocoK_;
  std::unique_ptr<TBloco_9> bloco9_;
  TEventsBloco_0* eventos0_ = nullptr;
  TEventsBloco_B* eventosB_ = nullptr;
  TEventsBloco_C* eventosC_ = nullptr;
  TChecksBloco_C* checksC_ = nullptr;
  TEventsBloco_D* eventosD_ = nullptr;
  TEventsBloco_E* eventosE_ = nullptr;
  String path_, arquivo_, delimitador_, curMascara_;
  bool replaceDelimitador_ = false, trimString_ = false, inicializado_ = false;
  TErrorEvent onError_;
  TDateTime dtIni_ = 0, dtFin_ = 0;
};

}  // namespace apurix
