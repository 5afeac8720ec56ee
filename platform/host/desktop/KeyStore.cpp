#include "desktop/KeyStore.h"

#include <nettle/gcm.h>

#include "core/Log.h"
#include "desktop/OwnerFile.h"

namespace host {

namespace {

gcm_aes256_ctx makeContext(const std::vector<std::uint8_t>& key, const std::uint8_t* nonce) {
    gcm_aes256_ctx context;
    gcm_aes256_set_key(&context, key.data());
    gcm_aes256_set_iv(&context, KeyStore::kNonceSize, nonce);
    const std::uint8_t format = KeyStore::kFormat;
    gcm_aes256_update(&context, 1, &format);
    return context;
}

// Tags are compared without an early exit.
bool sameTag(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint8_t difference = 0;
    for (std::size_t i = 0; i < KeyStore::kTagSize; ++i) difference |= a[i] ^ b[i];
    return difference == 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> KeyStore::loadOrCreate() const {
    const std::string path = root_ + "/" + kKeyFileName;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (auto stored = OwnerFile::read(path, kKeySize)) {
            if (stored->size() != kKeySize) {
                engine::logError("[Host]key store file %s is damaged; secrets cannot be opened", path.c_str());
                return std::nullopt;
            }
            OwnerFile::restrict(path);
            return stored;
        }
        auto fresh = OwnerFile::randomBytes(kKeySize);
        if (!fresh) return std::nullopt;
        if (OwnerFile::create(path, *fresh)) return fresh;
    }
    engine::logError("[Host]no key store in %s", root_.c_str());
    return std::nullopt;
}

const std::vector<std::uint8_t>* KeyStore::key() {
    if (!key_) key_ = loadOrCreate();
    return key_ ? &*key_ : nullptr;
}

std::optional<std::vector<std::uint8_t>> KeyStore::seal(std::span<const std::uint8_t> plain) {
    std::lock_guard lock(mutex_);
    const std::vector<std::uint8_t>* secret = key();
    auto nonce = OwnerFile::randomBytes(kNonceSize);
    if (!secret || !nonce) return std::nullopt;
    std::vector<std::uint8_t> out{kFormat};
    out.insert(out.end(), nonce->begin(), nonce->end());
    out.resize(1 + kNonceSize + plain.size() + kTagSize);
    gcm_aes256_ctx context = makeContext(*secret, nonce->data());
    gcm_aes256_encrypt(&context, plain.size(), out.data() + 1 + kNonceSize, plain.data());
    gcm_aes256_digest(&context, kTagSize, out.data() + 1 + kNonceSize + plain.size());
    return out;
}

std::optional<std::vector<std::uint8_t>> KeyStore::unseal(std::span<const std::uint8_t> sealed) {
    if (sealed.size() < 1 + kNonceSize + kTagSize || sealed[0] != kFormat) return std::nullopt;
    std::lock_guard lock(mutex_);
    const std::vector<std::uint8_t>* secret = key();
    if (!secret) return std::nullopt;
    const std::size_t length = sealed.size() - 1 - kNonceSize - kTagSize;
    const std::uint8_t* body = sealed.data() + 1 + kNonceSize;
    std::vector<std::uint8_t> plain(length);
    gcm_aes256_ctx context = makeContext(*secret, sealed.data() + 1);
    gcm_aes256_decrypt(&context, length, plain.data(), body);
    std::uint8_t tag[kTagSize];
    gcm_aes256_digest(&context, kTagSize, tag);
    if (!sameTag(tag, body + length)) return std::nullopt;
    return plain;
}

}  // namespace host
