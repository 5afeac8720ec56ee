/*
 * Two separate ciphers live here. The encrypt and decrypt overloads end in their
 * pointer-and-length forms, which check the input, pass it to the current host and wrap the answer
 * in a DataBlock. des_setkey and des_run work on one shared DesRounds; the stored native key is
 * not applied by itself but has to be handed to des_setkey.
 */
#include "app/util/DESUtil.h"

#include <cstring>
#include <optional>
#include <span>

#include "app/util/DesRounds.h"
#include "host/Host.h"

namespace {

constexpr DesVariant kNativeVariant{true, true, false};

DesRounds& nativeRounds() {
    static DesRounds rounds(kNativeVariant);
    return rounds;
}

std::string& nativeKeySetting() {
    static std::string key;
    return key;
}

std::unique_ptr<DataBlock> toBlock(const std::optional<host::Bytes>& bytes) {
    // An empty answer also becomes null, so a caller cannot tell it from a failure.
    if (!bytes || bytes->empty()) return nullptr;
    return std::make_unique<DataBlock>(bytes->data(), static_cast<unsigned int>(bytes->size()));
}

}  // namespace

std::unique_ptr<DataBlock> DESUtil::encrypt(const void* bytes, int length) {
    host::Host* device = host::current();
    if (bytes == nullptr || length < 1 || device == nullptr) return nullptr;
    return toBlock(device->encryptProtocol(std::span(static_cast<const uint8_t*>(bytes), static_cast<size_t>(length))));
}

std::unique_ptr<DataBlock> DESUtil::encrypt(const DataBlock& block) {
    return encrypt(block.bytes(), static_cast<int>(block.size()));
}

std::unique_ptr<DataBlock> DESUtil::encrypt(const std::string& bytes) {
    return encrypt(bytes.data(), static_cast<int>(bytes.size()));
}

std::unique_ptr<DataBlock> DESUtil::decrypt(const void* bytes, int length) {
    host::Host* device = host::current();
    // Unlike encrypt, a length of 0 is let through and the host decides.
    if (bytes == nullptr || length < 0 || device == nullptr) return nullptr;
    return toBlock(device->decryptProtocol(std::span(static_cast<const uint8_t*>(bytes), static_cast<size_t>(length))));
}

std::unique_ptr<DataBlock> DESUtil::decrypt(const DataBlock* block) {
    if (block == nullptr) return nullptr;
    // An empty block may have a null data pointer; this address gets it past the null check above,
    // with length 0.
    static const uint8_t kNothing = 0;
    return decrypt(block->size() > 0 ? block->bytes() : &kNothing, static_cast<int>(block->size()));
}

void DESUtil::des_setkey(const char* key) {
    DesRounds::Block block{};
    // Exactly one block is copied, with no look for a terminator, so key must have that many
    // readable bytes.
    std::memcpy(block.data(), key, block.size());
    nativeRounds().setKey(block);
}

void DESUtil::des_run(char* out, const char* in, bool decrypt) {
    DesRounds::Block block{};
    std::memcpy(block.data(), in, block.size());
    // The input was copied and out is written last, which is what lets both be the same buffer.
    const DesRounds::Block result = nativeRounds().run(block, decrypt);
    std::memcpy(out, result.data(), result.size());
}

const std::string& DESUtil::nativeKey() { return nativeKeySetting(); }

void DESUtil::setNativeKey(const std::string& key) { nativeKeySetting() = key; }
