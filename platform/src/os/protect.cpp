#include "vcl/protect.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "vcl/paths.h"

namespace vcl {

namespace {

constexpr const char* kPrefixo = "vxp1:";
constexpr size_t kChave = 32, kNonce = 12, kTag = 16;

String ChaveDoUsuario() {
  const String arquivo = UserDir() + "chave.dat";
  String chave;
  if (TryReadFileBytes(arquivo, chave) && chave.size() == kChave) return chave;
  chave.assign(kChave, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(chave.data()), int(kChave)) != 1)
    throw Exception("Não foi possível gerar a chave de proteção do usuário");
  ForceDirectories(ExcludeTrailingPathDelimiter(UserDir()));
  WriteFileBytes(arquivo, chave, true);
  return chave;
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

String Base64(const String& b) {
  String out(4 * ((b.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(b.data()),
                          int(b.size()));
  out.resize(size_t(n));
  return out;
}

bool DeBase64(const String& t, String& out) {
  if (t.empty() || t.size() % 4) return false;
  out.assign(3 * t.size() / 4 + 1, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(t.data()),
                          int(t.size()));
  if (n < 0) return false;
  size_t pad = t.size() >= 2 && t[t.size() - 1] == '=' ? (t[t.size() - 2] == '=' ? 2 : 1) : 0;
  out.resize(size_t(n) - pad);
  return true;
}

}  // namespace

bool IsProtectedUserData(const String& stored) { return stored.rfind(kPrefixo, 0) == 0; }

String ProtectUserData(const String& clear) {
  const String chave = ChaveDoUsuario();
  String nonce(kNonce, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), int(kNonce));
  Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  String cifrado(clear.size() + 16, '\0');
  int n = 0, fim = 0;
  String tag(kTag, '\0');
  auto u = [](const String& s) { return reinterpret_cast<const unsigned char*>(s.data()); };
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(chave), u(nonce)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cifrado.data()), &n, u(clear), int(clear.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cifrado.data()) + n, &fim) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTag), tag.data()) != 1)
    throw Exception("Não foi possível proteger o valor");
  cifrado.resize(size_t(n + fim));
  return kPrefixo + Base64(nonce + cifrado + tag);
}

String UnprotectUserData(const String& stored) {
  if (!IsProtectedUserData(stored)) return stored;
  String bruto;
  if (!DeBase64(stored.substr(5), bruto) || bruto.size() < kNonce + kTag) return {};
  const String chave = ChaveDoUsuario();
  const String nonce = bruto.substr(0, kNonce), tag = bruto.substr(bruto.size() - kTag),
               cifrado = bruto.substr(kNonce, bruto.size() - kNonce - kTag);
  auto u = [](const String& s) { return reinterpret_cast<const unsigned char*>(s.data()); };
  Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  String claro(cifrado.size() + 16, '\0');
  int n = 0, fim = 0;
  String t = tag;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(chave), u(nonce)) != 1 ||
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()), &n, u(cifrado), int(cifrado.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTag), t.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()) + n, &fim) != 1)
    return {};
  claro.resize(size_t(n + fim));
  return claro;
}

}  // namespace vcl
