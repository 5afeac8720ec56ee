#pragma once

#include <memory>
#include <string>

#include "app/util/DataBlock.h"

// The protocol cipher, which the platform host runs (its key is the host's setting), and a small native block
// cipher of the DES family that only a developer test uses. The native cipher numbers bits from the low bit of each
// byte, writes S-box outputs low bit first and does not exchange the halves after the last round, so it is not the
// published cipher and never serves the protocol. Its key is a setting too; nothing is built in.
class DESUtil {
public:
    // The enciphered bytes; null for no bytes, a length below 1, or when the host cannot encipher.
    static std::unique_ptr<DataBlock> encrypt(const void* bytes, int length);
    static std::unique_ptr<DataBlock> encrypt(const DataBlock& block);
    static std::unique_ptr<DataBlock> encrypt(const std::string& bytes);
    // The deciphered bytes; null for null bytes or when the host cannot decipher.
    static std::unique_ptr<DataBlock> decrypt(const void* bytes, int length);
    static std::unique_ptr<DataBlock> decrypt(const DataBlock* block);

    // The native cipher: process-wide round keys, one caller at a time, des_setkey before des_run.
    static void des_setkey(const char* key);
    // Enciphers or deciphers 8 bytes; out may equal in.
    static void des_run(char* out, const char* in, bool decrypt);

    // The native cipher's configured key (empty unless set); the developer test passes its own.
    static const std::string& nativeKey();
    static void setNativeKey(const std::string& key);
};
