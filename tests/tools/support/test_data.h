// Test inputs made on the spot, the same on every run: pseudo-random bytes,
// synthetic text, runs, and a sequence in which no byte pair repeats (so
// that every code of its stream is a byte code).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace qrz::test {

std::vector<std::uint8_t> randomBytes(std::size_t size, std::uint32_t seed);
// Words of a small made-up vocabulary in sentences and lines, with numbers.
std::vector<std::uint8_t> syntheticText(std::size_t size, std::uint32_t seed);
// Runs of one byte value each, of lengths 1..maxRun.
std::vector<std::uint8_t> byteRuns(std::size_t size, std::size_t maxRun, std::uint32_t seed);
// The first `size` bytes (at most 65536) of a de Bruijn sequence of order 2
// over 256 symbols: no two positions start the same byte pair.
std::vector<std::uint8_t> distinctPairs(std::size_t size);
// The pieces one after the other, as one input.
std::vector<std::uint8_t> joined(std::initializer_list<std::vector<std::uint8_t>> pieces);

}  // namespace qrz::test
