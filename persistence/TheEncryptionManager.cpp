/*
 * Turns the save text into Base64 over AES blocks and back again. Encryption sets up a context,
 * feeds it the text, lets the final call add the padding and then encodes the result; decryption
 * decodes first and runs the same two cipher steps in reverse. The overloads without a key text
 * forward to those that take one. Failure comes back as an empty optional, and the decrypting side
 * also fills in the reason. The calls share no state except the constant key text.
 */
#include "persistence/TheEncryptionManager.hpp"

#include <openssl/evp.h>

#include <climits>

#include "persistence/SaveKeySetting.hpp"

namespace game {

// Built during static initialisation, so a static object in another source file must not encrypt
// or decrypt in its constructor: this string may not exist yet. Changing any of its first 16 bytes
// makes existing save files undecryptable.
const std::string TheEncryptionManager::KEY_FOR_ENCRYPTION = build_setting::kSaveKey;

namespace {

// AES-128 takes exactly 16 key bytes. OpenSSL gets only a pointer to them, without a length, so
// the size has to be checked before the call.
constexpr std::size_t kKeyBytes = 16;
constexpr std::size_t kBlockBytes = 16;

// Only a view in the type OpenSSL expects: nothing is copied, and the pointer lasts no longer than
// the text behind it.
const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// The padding sign '=' is left out on purpose, so one in the middle of the text is refused.
bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters for each group of three bytes begun: 16 bytes give 4 * (18 / 3) = 24.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

// OpenSSL's decoder is lenient about what follows the padding, so the text is checked here first.
std::optional<std::string> Base64Decode(std::string_view text, std::string& error) {
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        compact.push_back(c);
    }
    // At most two signs count as padding; a third reaches the letter check below and fails there.
    // An empty text passes with zero bytes, and DecryptData then refuses it.
    std::size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
    bool valid = compact.size() % 4 == 0 && compact.size() <= INT_MAX;
    for (std::size_t i = 0; valid && i < compact.size() - padding; ++i) valid = IsBase64Letter(compact[i]);
    if (!valid) {
        error = "not Base64 text";
        return std::nullopt;
    }
    std::string bytes(compact.size() / 4 * 3, '\0');
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(compact),
                                        static_cast<int>(compact.size()));
    if (decoded < 0) {
        error = "not Base64 text";
        return std::nullopt;
    }
    // EVP_DecodeBlock counts padding as decoded zero bytes. For 16 encrypted bytes the 24
    // characters end in "==", it returns 18, and taking off 2 restores 16.
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    return bytes;
}

}  // namespace

void TheEncryptionManager::CipherDeleter::operator()(evp_cipher_ctx_st* context) const { EVP_CIPHER_CTX_free(context); }

TheEncryptionManager::Cipher TheEncryptionManager::CreateRijndaelManaged(std::string_view keyText, bool encrypt) {
    if (keyText.size() < kKeyBytes) return nullptr;
    Cipher cipher(EVP_CIPHER_CTX_new());
    if (!cipher) return nullptr;
    // ECB uses no initialisation vector; PKCS#7 padding is OpenSSL's default.
    const int ok = encrypt ? EVP_EncryptInit_ex(cipher.get(), EVP_aes_128_ecb(), nullptr, Bytes(keyText), nullptr)
                           : EVP_DecryptInit_ex(cipher.get(), EVP_aes_128_ecb(), nullptr, Bytes(keyText), nullptr);
    // Returning here still frees the context, because the smart pointer already owns it.
    if (ok != 1) return nullptr;
    return cipher;
}

std::optional<std::string> TheEncryptionManager::EncryptData(std::string_view toEncrypt) {
    return EncryptData(toEncrypt, KEY_FOR_ENCRYPTION);
}

std::optional<std::string> TheEncryptionManager::DecryptData(std::string_view toDecrypt, std::string& error) {
    return DecryptData(toDecrypt, KEY_FOR_ENCRYPTION, error);
}

std::optional<std::string> TheEncryptionManager::EncryptData(std::string_view toEncrypt, std::string_view keyText) {
    const Cipher cipher = CreateRijndaelManaged(keyText, true);
    // Leaves room for one more block, so neither the length passed to OpenSSL nor the padded total
    // can overflow an int.
    if (!cipher || toEncrypt.size() > INT_MAX - kBlockBytes) return std::nullopt;
    std::string encrypted(toEncrypt.size() + kBlockBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(encrypted.data());
    int written = 0;
    int last = 0;
    // The update writes whole blocks and the final call writes the padded rest. A text of 20 bytes
    // gives 16 + 16 = 32; one of 32 bytes gives 32 + 16 = 48, since padding is added even to a
    // full block.
    if (EVP_EncryptUpdate(cipher.get(), out, &written, Bytes(toEncrypt), static_cast<int>(toEncrypt.size())) != 1 ||
        EVP_EncryptFinal_ex(cipher.get(), out + written, &last) != 1) {
        return std::nullopt;
    }
    encrypted.resize(static_cast<std::size_t>(written + last));
    return Base64Encode(encrypted);
}

std::optional<std::string> TheEncryptionManager::DecryptData(std::string_view toDecrypt, std::string_view keyText,
                                                             std::string& error) {
    const Cipher cipher = CreateRijndaelManaged(keyText, false);
    if (!cipher) {
        error = "the save key is shorter than 16 bytes";
        return std::nullopt;
    }
    const std::optional<std::string> encrypted = Base64Decode(toDecrypt, error);
    if (!encrypted) return std::nullopt;
    if (encrypted->empty() || encrypted->size() % kBlockBytes != 0) {
        error = "encrypted data is not a whole number of blocks";
        return std::nullopt;
    }
    // OpenSSL asks for one spare block of output room when decrypting with padding; the real
    // length is known only after the final call.
    std::string text(encrypted->size() + kBlockBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(text.data());
    int written = 0;
    int last = 0;
    // The update holds back the last block until the final call has checked and removed its
    // padding. With 32 encrypted bytes holding 20 of text, written is 16 and last is 4.
    if (EVP_DecryptUpdate(cipher.get(), out, &written, Bytes(*encrypted), static_cast<int>(encrypted->size())) != 1 ||
        EVP_DecryptFinal_ex(cipher.get(), out + written, &last) != 1) {
        error = "wrong key or damaged data (bad padding)";
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(written + last));
    return text;
}

}  // namespace game
