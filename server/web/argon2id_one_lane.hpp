#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace web {

// Argon2id, version 1.3, for one lane, with the block compression on 256-bit vectors (AVX2). Debian's
// libargon2 is built without vector code; this one hashes in under half its time, which is what
// lets logins use every core. It gives the same bytes as libargon2 and libsodium for every input
// (the tests compare all three).
//
// `memory` holds at least oneLaneMemoryBytes(memoryKiB), 16-byte aligned; the caller keeps it
// between hashes. False when the parameters are out of range or this processor lacks the vector
// instructions (the caller then uses libargon2).
bool argon2idOneLane(std::string_view secret, const std::uint8_t* salt, std::size_t saltBytes,
                     std::uint32_t passes, std::uint32_t memoryKiB, std::uint8_t* out, std::size_t outBytes,
                     void* memory);

std::size_t oneLaneMemoryBytes(std::uint32_t memoryKiB);

// Whether argon2idOneLane can run here: the processor has the vector instructions and nothing
// turned the code off.
bool oneLaneAvailable();
// Turns the vector code off, so every hash takes libargon2's path as on a processor without AVX2
// (tests and measurements compare the two); true turns it back on where the processor allows.
void useOneLane(bool on);

}  // namespace web
