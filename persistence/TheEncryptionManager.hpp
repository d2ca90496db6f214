#pragma once
// The save file's cipher: Base64(AES-128-ECB with PKCS#7 padding(UTF-8 text)), no initialisation vector. The
// key is the first 16 bytes of the key text; further bytes are ignored.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_cipher_ctx_st;

namespace game {

class TheEncryptionManager {
  public:
    /// The key text of the save file, from the build setting SPEARSTAND_SAVE_KEY.
    static const std::string KEY_FOR_ENCRYPTION;

    struct CipherDeleter {
        void operator()(evp_cipher_ctx_st* context) const;
    };
    using Cipher = std::unique_ptr<evp_cipher_ctx_st, CipherDeleter>;

    /// A fresh AES-128-ECB context with PKCS#7 padding for one encryption or decryption; null when the key text
    /// is shorter than 16 bytes (no cipher can be set up). Nothing is cached between calls.
    static Cipher CreateRijndaelManaged(std::string_view keyText, bool encrypt);

    /// Standard Base64 (no line breaks) of the encrypted text; empty when no cipher can be set up.
    static std::optional<std::string> EncryptData(std::string_view toEncrypt);
    /// The decrypted text; empty with the reason in `error` when the text is not Base64, does not decrypt with
    /// the key or has bad padding. White space in the Base64 text (a trailing line break) is ignored.
    static std::optional<std::string> DecryptData(std::string_view toDecrypt, std::string& error);

    // The same with a key text of the caller's choosing.
    static std::optional<std::string> EncryptData(std::string_view toEncrypt, std::string_view keyText);
    static std::optional<std::string> DecryptData(std::string_view toDecrypt, std::string_view keyText,
                                                  std::string& error);
};

}  // namespace game
