#include "FuncaoFat/Numeracao.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Negocio.h"
#include "Funcoes/Parametros.h"
#include "VXDatabase.h"
#include "vcl/uidriver.h"

namespace FuncaoFat {

thread_local String vPedidoFat;

namespace {

using namespace Funcoes;
using namespace Funcoes::negocio;

String Seis(int64_t n) { return vcl::PadLeft(vcl::IntToStr(n), 6, U'0'); }

// A whole number above 0, or -1.
int64_t Inteiro(const String& texto) {
  int64_t n = 0;
  return vcl::TryStrToInt(vcl::Trim(texto), n) && n > 0 ? n : -1;
}

void Avisa(const String& texto) { vcl::UIDriver().MessageBox(texto, "Quelvo ERP", vcl::MB_ICONINFORMATION); }

// The numbers of one series on one connection.
struct Serie {
  TVXDatabase& db;
  String serie;
  bool controle;  // invoice numbers carry the series

  Serie(TVXDatabase* conexao, const String& s)
      : db(conexao ? *conexao : DadosFuncoes().Database()),
        serie(s),
        controle(CampoEmpresa(db, "EMP_CONTR_SERIE") == "S") {}

  // The number text as used on invoices.
  String Texto(int64_t n) const { return controle ? Seis(n) + serie : Seis(n); }

  // The greatest number taken; 0 when none or when the query fails (the skip over invoices and the
  // claims move on from there).
  int64_t Maior() {
    try {
      auto r =
          bd::Abre(db, "SELECT MAX(NUMERO) FROM " + DBLocal("NOTA_NUMERO") + " WHERE SERIE = :S", {{"S", serie}}, 1);
      return r.Vazio() ? 0 : int64_t(Num(r.Linhas[0][0]));
    } catch (const vcl::EDatabaseError&) {
      return 0;
    }
  }

  // Whether an invoice of the series has the number, written with or without the series.
  bool Faturada(int64_t n) {
    return !bd::Abre(db,
                     "SELECT FATURA FROM " + DBLocal("NOTA") + " WHERE (FATURA = :F OR FATURA = :FS) AND SERIE = :S",
                     {{"F", Seis(n)}, {"FS", Seis(n) + serie}, {"S", serie}}, 1)
                .Vazio();
  }

  bool Tomada(int64_t n) {
    return !bd::Abre(db, "SELECT NUMERO FROM " + DBLocal("NOTA_NUMERO") + " WHERE NUMERO = :N AND SERIE = :S",
                     {{"N", n}, {"S", serie}}, 1)
                .Vazio();
  }

  // Takes the number: false when another station holds it.
  bool Toma(int64_t n) {
    bool ok = false;
    Autonomo(db, [&](TVXDatabase& con) {
      try {
        bd::Executa(con, "INSERT INTO " + DBLocal("NOTA_NUMERO") + " (NUMERO, SERIE) VALUES (:N, :S)",
                    {{"N", n}, {"S", serie}});
        ok = true;
      } catch (const vcl::EDbError& e) {
        if (!Conflito(e)) throw;
      }
    });
    return ok;
  }

  void Libera(int64_t n) {
    Autonomo(db, [&](TVXDatabase& con) {
      bd::Executa(con, "DELETE FROM " + DBLocal("NOTA_NUMERO") + " WHERE NUMERO = :N AND SERIE = :S",
                  {{"N", n}, {"S", serie}});
    });
  }

  // The first number from n on that is not invoiced (when olhaNotas) and that this call takes. The
  // number `proprio` counts as taken by the caller when its row exists already (a reservation made
  // for the order at packing).
  int64_t TomaAPartirDe(int64_t n, bool olhaNotas, int64_t proprio = -1) {
    for (int tentativa = 0; tentativa < kMaxTentativas; ++tentativa) {
      while (olhaNotas && Faturada(n)) ++n;
      if (Toma(n) || n == proprio) return n;
      n = std::max(n, Maior()) + 1;
    }
    throw vcl::EDatabaseError("Não foi possível obter o número da Nota Fiscal.");
  }

  // Whether the packing lines of another order carry the number text.
  bool EmbaladaParaOutro(const String& texto) {
    return !bd::Abre(db,
                     "SELECT NOTAFISCAL FROM " + DBLocal("PEDIDO3") +
                         " WHERE NOTAFISCAL = :NF AND NUMERO <> :P AND QTDE > 0",
                     {{"NF", texto}, {"P", vcl::Trim(vPedidoFat)}}, 1)
                .Vazio();
  }

  // The number reserved at packing for the order being invoiced; -1 when none.
  int64_t DoPedido() {
    const String pedido = vcl::Trim(vPedidoFat);
    if (pedido.empty()) return -1;
    auto r = bd::Abre(db, "SELECT NOTAFISCAL FROM " + DBLocal("PEDIDO3") + " WHERE NUMERO = :P AND QTDE > 0",
                      {{"P", pedido}}, 1);
    if (r.Vazio()) return -1;
    const String nf = Txt(r.Linhas[0][0]);
    return nf.empty() ? -1 : Inteiro(vcl::Copy(nf, 1, 6));
  }
};

}  // namespace

String ProximaNotaFiscal(const String& Serie_, bool SemDialogo, TVXDatabase* Conexao) {
  const bool dialogo = !SemDialogo && vcl::Trim(BuscaParametro("FAT", 330)) != "N";
  Serie s(Conexao, vcl::Trim(Serie_));

  // The suggestion: the order's packed number, else the counter; passing over invoiced numbers.
  const int64_t doPedido = s.DoPedido();
  const int64_t sugerido =
      doPedido > 0 ? s.TomaAPartirDe(doPedido, true, doPedido) : s.TomaAPartirDe(s.Maior() + 1, true);
  int64_t reservado = sugerido;

  String candidato = Seis(sugerido);
  if (dialogo) candidato = InputBoxNota("Faturamento", "Número da Nota Fiscal", candidato);

  // Every candidate, the suggestion included, is checked again after each dialog.
  for (;;) {
    const int64_t t = Inteiro(candidato);
    String aviso;
    if (t < 0) {
      aviso = "Número da Nota Fiscal inválido.";
    } else if (s.Faturada(t)) {
      aviso = "Número da Nota Fiscal já Existente.";
    } else if (s.EmbaladaParaOutro(s.Texto(t))) {
      aviso = "Número da Nota Fiscal já reservado.";
      candidato = Seis(reservado);
    } else if (t == reservado) {
      break;
    } else if (s.Tomada(t)) {
      aviso = "Número da Nota Fiscal já reservado.";
    } else if (!Acessa("TfmFatImpressao", 'A', "1", "")) {
      candidato = Seis(reservado);
    } else if (!s.Toma(t)) {
      aviso = "Número da Nota Fiscal já reservado.";
    } else {
      String texto =
          "ALTERAÇÃO DA SEQUÊNCIA DA NOTA. DIGITADA : " + vcl::IntToStr(t) + ", SUGERIDA: " + vcl::IntToStr(reservado);
      if (!vcl::Trim(vSupervisor).empty()) texto += " LIBERADO POR: " + vSupervisor;
      s.Libera(reservado);
      reservado = t;
      GeraLog("DIGITAÇÃO DA NOTA", texto, oplAlteracao, vcl::IntToStr(t));
      break;
    }
    if (!aviso.empty()) Avisa(aviso);
    InputBoxNota("Faturamento", "Numero da Nota Fiscal", candidato);
  }
  return s.Texto(reservado);
}

String ReservaNotaFiscal(const String& Serie_, TVXDatabase* Conexao) {
  Serie s(Conexao, Serie_);
  return s.Texto(s.TomaAPartirDe(s.Maior() + 1, true));
}

void DeletaNumeroNotaFiscal(const String& Numero, TVXDatabase* Conexao) {
  TVXDatabase& db = Conexao ? *Conexao : DadosFuncoes().Database();
  const bool controle = CampoEmpresa(db, "EMP_CONTR_SERIE") == "S";
  const String serie = controle ? vcl::Trim(vcl::Copy(Numero, 7, 3)) : CampoEmpresa(db, "EMP_SERIENF");
  const int64_t n = Inteiro(controle ? vcl::Copy(Numero, 1, 6) : Numero);
  if (n > 0) Serie(&db, serie).Libera(n);
}

String ProximaNota(const String& Serie_, TVXDatabase* Conexao) {
  Serie s(Conexao, vcl::Trim(Serie_));
  return Seis(s.TomaAPartirDe(s.Maior() + 1, false));
}

void AtualizaNota(const String& NovoNumero, const String& Anterior, const String& Serie_, TVXDatabase* Conexao) {
  const int64_t novo = vcl::StrToInt(vcl::Trim(NovoNumero));
  const int64_t anterior = vcl::StrToInt(vcl::Trim(Anterior));
  if (novo == anterior) return;
  Serie s(Conexao, Serie_);
  Autonomo(s.db, [&](TVXDatabase& con) {
    const String t = DBLocal("NOTA_NUMERO");
    bd::Executa(con, "DELETE FROM " + t + " WHERE SERIE = :S AND (NUMERO > :N OR NUMERO = :A)",
                {{"S", s.serie}, {"N", novo}, {"A", anterior}});
    if (bd::Abre(con, "SELECT NUMERO FROM " + t + " WHERE NUMERO = :N AND SERIE = :S", {{"N", novo}, {"S", s.serie}}, 1)
            .Vazio())
      bd::Executa(con, "INSERT INTO " + t + " (NUMERO, SERIE) VALUES (:N, :S)", {{"N", novo}, {"S", s.serie}});
  });
}

void VoltaNota(const String& Numero, const String& Serie_, TVXDatabase* Conexao) {
  const int64_t n = Inteiro(Numero);
  if (n > 0) Serie(Conexao, Serie_).Libera(n);
}

}  // namespace FuncaoFat
